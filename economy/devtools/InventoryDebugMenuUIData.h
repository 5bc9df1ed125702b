#pragma once
// InventoryDebugMenuUIData: the data of the developer inventory window (scene
// "InventoryDebugMenuUI", layer "Popup"), opened by the developer menu's "Inventory" page.

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

struct InventoryDebugMenuUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "InventoryDebugMenuUI";
  static constexpr const char* LAYER_NAME = "Popup";
  InventoryDebugMenuUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

}  // namespace vyk::quillon
