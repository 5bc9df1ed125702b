#pragma once
// MapHUDData: the data the map's HUD window opens with: the scene "MapHud" on the "HUD" layer of
// the map stack, at the standard frame rate while it is on top, not pooled. The map context opens
// it when it starts (unless the stack holds one already).
//
// Main thread only.

#include <cstdint>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon::map {

struct MapHUDData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "MapHud";
  static constexpr const char* LAYER_NAME = "HUD";
  MapHUDData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  int32_t ScreenFPS() const override { return GameFrameRates::STANDARD_FPS; }
};

}  // namespace vyk::quillon::map
