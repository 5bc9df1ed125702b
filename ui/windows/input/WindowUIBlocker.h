#pragma once
// WindowUIBlocker: shows its canvas exactly while the developer debug menu is visible, checked once
// per frame, so the windows under the menu take no touches. The canvas is the child object named
// canvasName (found again whenever the one found is gone, so a copied scene finds its own); nothing
// without one.
//
// Main thread only.

#include <string>

#include "app/devtools/DebugMenuController.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class WindowUIBlocker final : public engine::Cloneable<WindowUIBlocker> {
 public:
  std::string canvasName = "Canvas";

  engine::GameObject* Canvas() {
    if (canvas.Get() == nullptr) {
      engine::Transform* found = transform()->Find(canvasName);
      canvas = found != nullptr ? found->gameObject() : nullptr;
    }
    return canvas.Get();
  }

 protected:
  void Update() override {
    engine::GameObject* shown = Canvas();
    if (shown == nullptr) return;
    const bool visible = DebugMenuController::IsDebugMenuVisible();
    if (shown->activeSelf() != visible) shown->SetActive(visible);
  }

 private:
  engine::Ref<engine::GameObject> canvas;
};

}  // namespace vyk::quillon
