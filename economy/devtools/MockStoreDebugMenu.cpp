/*
 * Opens a store mock window when its menu page is enabled again after the first time, and
 * deactivates the page's object through a callback handed to the window's data.
 */
#include "economy/devtools/MockStoreDebugMenu.h"

#if defined(VYK_DEBUG)

#include "app/runtime/GameContainer.h"
#include "platform/engine/GameObject.h"
#include "app/services/IWindowUIManager.h"
#include "economy/store/StoreMockUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/GUI.h"

namespace vyk::quillon {

void MockStoreDebugMenu::Draw(float pScreenWidth) { engine::GUI::Label(TITLE, pScreenWidth); }

void MockStoreDebugMenu::OnEnable() {
  if (!hasStarted) {
    hasStarted = true;
    return;
  }
  DebugMenuController::HideMenu();
  auto windows = windowUIManager.lock();
  // The window manager given at construction comes first; the game container is asked only when
  // that one is unset or gone.
  if (!windows && library::GameContainer::Container() != nullptr) {
    windows = library::GameContainer::Container()->TryResolve<IWindowUIManager>();
  }
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  // The window may outlive the page.
  const engine::Ref<MockStoreDebugMenu> self(this);
  stack->OpenWindow(std::make_shared<StoreMockUIData>([self] {
    if (MockStoreDebugMenu* page = self.Get()) page->StoreMockUICloseCallBack();
  }));
}

void MockStoreDebugMenu::StoreMockUICloseCallBack() {
  // Without this the object would stay active, and choosing the page again would not enable it
  // anew.
  if (engine::GameObject* object = gameObject()) object->SetActive(false);
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
