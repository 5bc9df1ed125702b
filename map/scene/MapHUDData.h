#pragma once
// MapHUDData: the data the map's HUD window opens with: the scene "MapHud" on the "HUD" layer of
// the map stack. The map context opens it when it starts (unless the stack holds one already).
//
// Main thread only.

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon::map {

struct MapHUDData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "MapHud";
  static constexpr const char* LAYER_NAME = "HUD";
  MapHUDData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

}  // namespace vyk::quillon::map
