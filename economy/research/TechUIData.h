#pragma once
// TechUIData: the research tree window's data (scene "TechUI", layer "HUD", pooled). Made
// without arguments it opens on the tree selection; TechUIData(type) goes straight to the tree
// of that type.

#include <cstdint>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

struct TechUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "TechUI";
  static constexpr const char* LAYER_NAME = "HUD";
  TechUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  explicit TechUIData(int32_t pOpenToTechTreeRef) : TechUIData() {
    doesOpenToSpecificTechTree = true;
    initialTechTreeRef = pOpenToTechTreeRef;
  }
  bool EnablePooling() const override { return true; }
  bool doesOpenToSpecificTechTree = false;
  int32_t initialTechTreeRef = 0;
};

}  // namespace vyk::quillon
