#pragma once
// InventoryDebugMenu: the "Inventory" page of the developer debug menu: an id field, an amount
// field (valid at 0 and above, "1" at first) and three buttons: "Add Goods" only checks the amount
// (nothing is granted or sent), "Toggle Equipment Spawn Loop" flips a flag nothing reads, and
// "Show Debug Menu UI" opens a new developer inventory window on the current game stack.
// The page is a window (id 1, at (20, 20), 40 smaller than the screen, on half-transparent black)
// whose content is scaled by the menu's default scale.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/devtools/DebugMenuController.h"
#include "app/devtools/IntFieldHelper.h"

namespace vyk::quillon::network::servermessages {
class DebugGiveItemsNetResponse;
class ErrorNetResponse;
}  // namespace vyk::quillon::network::servermessages

namespace vyk::quillon {

class IPlayerMercenary;
class IWindowUIManager;

class InventoryDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Inventory";
  static constexpr const char* HEADER = "A D D   G O O D S";
  static constexpr const char* ADD_BUTTON = "Add Goods";
  static constexpr const char* SPAWN_BUTTON = "Toggle Equipment Spawn Loop";
  static constexpr const char* SHOW_BUTTON = "Show Debug Menu UI";
  static constexpr const char* DEFAULT_ID_TEXT = "Enter Inventory Item Name";
  static constexpr int WINDOW_ID = 1;

  // Without a window manager given, the game container's is used when the window opens.
  explicit InventoryDebugMenu(std::weak_ptr<IWindowUIManager> pWindows);
  void Draw(float pScreenWidth) override;
  // The item ids of the item table (none without game data) go to the two set-up steps.
  void Init(const std::vector<int32_t>& pItemIds);
  // The amount field accepts 0 and above.
  void SetupValidator(const std::vector<int32_t>& pIds);
  // The id text and the amount "1".
  void SetDefaultText(const std::vector<int32_t>& pIds);
  void DrawWindow(int windowId);
  // A row of the title followed by ":" (width 100) and the field, drawn and edited.
  static void DrawInputField(const std::string& title, IntFieldHelper& field, float lineWidth = 200,
                             float lineHeight = 30);
  void AddGoods() {}
  bool AreValidInput() const { return inventoryAmount.IsValid(); }
  void RollFake() {}
  // The page sends nothing, so these have nothing to do.
  void OnDebugGiveItemResponse(const std::shared_ptr<network::servermessages::DebugGiveItemsNetResponse>& /*pReply*/) {}
  void OnErrorNetResponse(const std::shared_ptr<network::servermessages::ErrorNetResponse>& /*pReply*/) {}
  void OnHeroGet(const std::shared_ptr<const IPlayerMercenary>& /*pMercenary*/) {}
  // Logs the number of equipment pieces a retired hero gave.
  void OnRetireItems(size_t pItemCount);

  std::string inventoryId;
  IntFieldHelper inventoryAmount;
  IntFieldHelper gearDefID;
  bool isSpawningHeroes = false;

 private:
  std::weak_ptr<IWindowUIManager> windowUIManager;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
