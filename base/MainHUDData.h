#pragma once
// MainHUDData: the data the player base's HUD window opens with: the scene "MainHud" on the "HUD"
// layer of the player-base stack, at the standard frame rate while it is on top, not pooled. The
// player-base context opens it when it starts (unless the stack holds one already).
//
// Main thread only.

#include <cstdint>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

struct MainHUDData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "MainHud";
  static constexpr const char* LAYER_NAME = "HUD";
  MainHUDData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  int32_t ScreenFPS() const override { return GameFrameRates::STANDARD_FPS; }
};

}  // namespace vyk::quillon
