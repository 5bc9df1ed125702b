#pragma once
// BundleUIData: the data the bundle store window ("BundleUI", layer "HUD") opens with; Focus is
// the bundle to show first, null for none. Declared with the other window data of the named
// actions, so that the windows below the economy open the store too.
//
// BundleItemsUIData ("BundleItemsUI") and BundleOnSaleUIData ("BundleOnSaleUI"), both on the
// layer "Popup": the contents popup of one bundle and the sale popup. No opener of this client
// opens them; their scenes are registered with the other store windows.

#include <memory>

#include "logic/actions/GameWindowUIData.h"

namespace vyk::quillon {

struct BundleItemsUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "BundleItemsUI";
  static constexpr const char* LAYER_NAME = "Popup";
  explicit BundleItemsUIData(std::shared_ptr<const BundleInfo> pData = nullptr) : Data(std::move(pData)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  const std::shared_ptr<const BundleInfo> Data;
};

struct BundleOnSaleUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "BundleOnSaleUI";
  static constexpr const char* LAYER_NAME = "Popup";
  BundleOnSaleUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

}  // namespace vyk::quillon
