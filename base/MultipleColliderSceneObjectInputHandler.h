#pragma once
// MultipleColliderSceneObjectInputHandler: the touch handler of an object whose clickable shape is
// made of several colliders, some of them on other scene objects (children of a model).
//
// Guarantees:
//   - At creation each listed collider's object gets a ColliderInputHandler that forwards a click
//     on that collider to this handler's click (with the press camera, press position, the
//     collider's object and the press hit), so it counts as a click on this object. Presses and
//     drags on those colliders are not forwarded by it (they reach this handler only when it is
//     the nearest pointer handler up the collider's parent chain).
//   - Enable switches this object's own collider and every listed one.
//   - Without a list (absent, as it is on a copy: the list names the original's colliders) it is
//     the plain handler.
//
// Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "base/SceneObjectInputHandler.h"
#include "platform/engine/Physics.h"

namespace vyk::quillon {

class MultipleColliderSceneObjectInputHandler : public SceneObjectInputHandler {
 public:
  // Forwards clicks on its object's collider to a parent handler.
  class ColliderInputHandler final : public engine::Cloneable<ColliderInputHandler>,
                                     public engine::IPointerClickHandler {
   public:
    void OnPointerClick(const engine::PointerEventData& pEventData) override;
    engine::Ref<SceneObjectInputHandler> ParentClickHandler;
  };

  void Awake() override {
    SceneObjectInputHandler::Awake();
    ForwardColliderClicks();
  }
  // The creation step, again for a handler whose list was set after it was made; a collider that
  // forwards to this handler already is left as it is.
  void ForwardColliderClicks();
  void Enable(bool pEnabled) override;
  std::unique_ptr<engine::Component> Clone() const override;

  std::optional<std::vector<engine::Ref<engine::Collider>>> colliders;
};

}  // namespace vyk::quillon
