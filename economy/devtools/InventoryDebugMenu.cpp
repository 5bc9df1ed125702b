#include "economy/devtools/InventoryDebugMenu.h"

#if defined(VYK_DEBUG)

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "platform/di/Container.h"
#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "platform/engine/GUI.h"

namespace vyk::quillon {

InventoryDebugMenu::InventoryDebugMenu(std::weak_ptr<IWindowUIManager> pWindows) : windowUIManager(std::move(pWindows)) {
  inventoryAmount.Validator = [](int32_t pValue) { return pValue >= 0; };
  inventoryAmount.Set(1);
}

void InventoryDebugMenu::Draw(float pScreenWidth) {
  using engine::GUI;
  GUI::Label(TITLE, pScreenWidth);
  GUI::Space(20);
  GUI::Label(HEADER);
  GUI::Label("ID: ", 30);
  inventoryId = GUI::TextField(inventoryId, 300);
  GUI::Label("Amount: :", 100);
  inventoryAmount.Draw(100);
  if (GUI::Button(ADD_BUTTON, 350)) AddGoods();
  if (GUI::Button(SPAWN_BUTTON, 350)) isSpawningHeroes = !isSpawningHeroes;
  if (GUI::Button(SHOW_BUTTON, 350)) {
    DebugMenuController::HideMenu();
    auto windows = windowUIManager.lock();
    if (!windows && library::GameContainer::Container() != nullptr) {
      windows = library::GameContainer::Container()->TryResolve<IWindowUIManager>();
    }
    IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
    if (stack != nullptr) stack->OpenWindow(std::make_shared<InventoryDebugMenuUIData>());
  }
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
