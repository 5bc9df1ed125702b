#include "economy/devtools/MockStoreDebugMenu.h"

#if defined(VYK_DEBUG)

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IWindowUIManager.h"
#include "economy/store/StoreMockUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/GUI.h"

namespace vyk::quillon {

void MockStoreDebugMenu::Draw(float pScreenWidth) {
  const int frame = library::Time::Default().CurrentFrame();
  if (*deactivated) {
    *deactivated = false;
    active = false;
  }
  if (!active || frame > lastDrawnFrame + 1) {
    active = true;
    OnPageEnabled();
  }
  lastDrawnFrame = frame;
  engine::GUI::Label(TITLE, pScreenWidth);
}

void MockStoreDebugMenu::OnPageEnabled() {
  if (!hasStarted) {
    hasStarted = true;
    return;
  }
  DebugMenuController::HideMenu();
  auto windows = windowUIManager.lock();
  if (!windows && library::GameContainer::Container() != nullptr) {
    windows = library::GameContainer::Container()->TryResolve<IWindowUIManager>();
  }
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  std::weak_ptr<bool> flag = deactivated;
  stack->OpenWindow(std::make_shared<StoreMockUIData>([flag] {
    if (const auto held = flag.lock()) *held = true;
  }));
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
