#pragma once
// VariableContentCamera: a UI camera and a model context that the generic content window borrows:
// it draws through ContentCamera and hands its override values to SetModelContext.
// SetModelContext does nothing without a model context; with pClear the context is cleared
// first, otherwise the values are merged into what it holds. A copy's references point at the
// copies of the objects they named inside the copied template.
//
// Main thread only.

#include "core/Value.h"
#include "platform/engine/Component.h"
#include "ui/game/IVariableContentCamera.h"

namespace vyk::engine {
class Camera;
}

namespace vyk::quillon {

class UIModelContextBase;

namespace map {

class VariableContentCamera final : public engine::Cloneable<VariableContentCamera>, public IVariableContentCamera {
 public:
  VariableContentCamera() = default;
  VariableContentCamera(const VariableContentCamera& pOther);

  void SetModelContext(const library::ValueDictionary& pContext, bool pClear) override;
  engine::Camera* GetUICamera() const { return ContentCamera; }
  engine::Camera* GetContentCamera() const override { return ContentCamera; }
  // Editor set-up: empty fields take the model context of this object and its camera (or the
  // first camera among its children).
  void Reset();

  // Scene settings.
  UIModelContextBase* ModelContext = nullptr;
  engine::Camera* ContentCamera = nullptr;
};

}  // namespace map
}  // namespace vyk::quillon
