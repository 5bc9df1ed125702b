#pragma once
// InventoryDebugMenu: the "Inventory" page of the developer debug menu: an id field, an amount
// field (valid at 0 and above, "1" at first) and three buttons: "Add Goods" only checks the amount
// (nothing is granted or sent), "Toggle Equipment Spawn Loop" flips a flag nothing reads, and
// "Show Debug Menu UI" opens a new developer inventory window on the current game stack.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>
#include <string>

#include "app/devtools/DebugMenuController.h"
#include "app/devtools/IntFieldHelper.h"

namespace vyk::quillon {

class IWindowUIManager;

class InventoryDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Inventory";
  static constexpr const char* HEADER = "A D D   G O O D S";
  static constexpr const char* ADD_BUTTON = "Add Goods";
  static constexpr const char* SPAWN_BUTTON = "Toggle Equipment Spawn Loop";
  static constexpr const char* SHOW_BUTTON = "Show Debug Menu UI";

  // Without a window manager given, the game container's is used when the window opens.
  explicit InventoryDebugMenu(std::weak_ptr<IWindowUIManager> pWindows);
  void Draw(float pScreenWidth) override;
  void AddGoods() {}
  bool AreValidInput() const { return inventoryAmount.IsValid(); }

  std::string inventoryId = "Enter Inventory Item Name";
  IntFieldHelper inventoryAmount;
  bool isSpawningHeroes = false;

 private:
  std::weak_ptr<IWindowUIManager> windowUIManager;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
