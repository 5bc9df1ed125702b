#pragma once
// IMeshModelView: a user-interface element that shows a model template (MeshUI draws it flat in
// the canvas). List items that show a unit or building model reach their model views through it.
//
// Main thread only.

namespace vyk::engine {
class GameObject;
}  // namespace vyk::engine

namespace vyk::quillon {

class IMeshModelView {
 public:
  virtual ~IMeshModelView() = default;
  virtual void SetModel(engine::GameObject* pTemplate) = 0;
};

}  // namespace vyk::quillon
