#pragma once
// StoreMockUIData: the data of the developer store mock window (scene "StoreMockUI", layer
// "HUD"); CallBack runs when the window is set up.

#include <functional>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

struct StoreMockUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "StoreMockUI";
  static constexpr const char* LAYER_NAME = "HUD";
  StoreMockUIData() : StoreMockUIData(nullptr) {}
  explicit StoreMockUIData(std::function<void()> pCallBack) : CallBack(std::move(pCallBack)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  const std::function<void()> CallBack;
};

}  // namespace vyk::quillon
