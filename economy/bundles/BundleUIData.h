#pragma once
// BundleUIData: the data the bundle store window ("BundleUI", layer "HUD") opens with; Focus is
// the bundle to show first, null for none.

#include <memory>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

class BundleInfo;

struct BundleUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "BundleUI";
  static constexpr const char* LAYER_NAME = "HUD";
  explicit BundleUIData(std::shared_ptr<const BundleInfo> pFocus = nullptr) : Focus(std::move(pFocus)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  const std::shared_ptr<const BundleInfo> Focus;
};

}  // namespace vyk::quillon
