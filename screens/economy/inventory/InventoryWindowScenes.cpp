/*
 * Registers nine window scenes by calling each window class's own RegisterScene, then returns
 * their scene names in the order of those calls. No state is kept here.
 */
#include "screens/economy/inventory/InventoryWindowScenes.h"

#include "screens/economy/gifts/GiftBubble.h"
#include "screens/economy/inventory/InventoryPopupUI.h"
#include "screens/economy/inventory/InventoryUI.h"
#include "screens/economy/inventory/UseItemsUI.h"
#include "screens/economy/store/BundleItemsUI.h"
#include "screens/economy/store/BundleOnSaleUI.h"
#include "screens/economy/store/BundleUI.h"
#include "screens/economy/store/GachaCarouselUI.h"
#include "screens/economy/store/GeneralStoreUI.h"

namespace vyk::quillon {

std::vector<std::string> InventoryWindowScenes::Register() {
  InventoryUI::RegisterScene();
  InventoryPopupUI::RegisterScene();
  UseItemsUI::RegisterScene();
  GiftBubble::RegisterScene();
  GeneralStoreUI::RegisterScene();
  BundleUI::RegisterScene();
  BundleItemsUI::RegisterScene();
  BundleOnSaleUI::RegisterScene();
  GachaCarouselUI::RegisterScene();
  // This list is written out separately from the calls above, so a scene added to one has to be
  // added to the other, or callers receive names that do not match what was registered.
  return {InventoryUIData::SCENE_NAME, InventoryPopupUIData::SCENE_NAME, UseItemsUIData::SCENE_NAME, GiftBubbleData::SCENE_NAME,
          GeneralStoreUIData::SCENE_NAME, BundleUIData::SCENE_NAME, BundleItemsUIData::SCENE_NAME,
          BundleOnSaleUIData::SCENE_NAME, GachaCarouselUIData::SCENE_NAME};
}

}  // namespace vyk::quillon
