#pragma once
// TerritoryMapUIData: the data the territory map window opens with: the scene "TerritoryMapUI"
// on the "HUD" layer, no fields of its own.
//
// Main thread only.

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

struct TerritoryMapUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "TerritoryMapUI";
  static constexpr const char* LAYER_NAME = "HUD";
  TerritoryMapUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

}  // namespace vyk::quillon
