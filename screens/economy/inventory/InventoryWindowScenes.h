#pragma once
// InventoryWindowScenes: the scenes of the inventory and store windows, registered with the
// engine's scene manager under their window scene names ("InventoryUI", "InventoryPopupUI",
// "UseItemsUI"), the general store ("GeneralStoreUI", with its content template
// "StoreDetailsPopup"), the bundle windows ("BundleUI", "BundleItemsUI", "BundleOnSaleUI"), the
// gacha carousel ("GachaCarouselUI") and the gift bubble over the base's buildings
// ("GiftBubble"), so that the window stacks' asset provider loads them as it loads any window
// scene. Each scene's first root carries the window; parts are found by name.
//
// Main thread only.

#include <string>
#include <vector>

namespace vyk::quillon {

struct InventoryWindowScenes {
  // Registers (again) every scene and answers their names; a later registration of a name
  // replaces the earlier one.
  static std::vector<std::string> Register();
};

}  // namespace vyk::quillon
