#pragma once
// VariableContentCamera: a UI camera and a model context that the generic content window borrows:
// it draws through ContentCamera and hands its override values to SetModelContext.
// SetModelContext does nothing without a model context; with pClear the context is cleared
// first, otherwise the values are merged into what it holds.
//
// Main thread only.

#include "core/Value.h"
#include "platform/engine/Component.h"

namespace vyk::engine {
class Camera;
}

namespace vyk::quillon {

class UIModelContextBase;

namespace map {

class VariableContentCamera final : public engine::Cloneable<VariableContentCamera> {
 public:
  void SetModelContext(const library::ValueDictionary& pContext, bool pClear);
  engine::Camera* GetUICamera() const { return ContentCamera; }
  // Editor set-up: empty fields take the model context of this object and its camera (or the
  // first camera among its children).
  void Reset();

  // Scene settings.
  UIModelContextBase* ModelContext = nullptr;
  engine::Camera* ContentCamera = nullptr;
};

}  // namespace map
}  // namespace vyk::quillon
