#pragma once
// StaticMissionPreviewUIData: the window data of the static mission preview (scene
// "StaticMissionPreviewUI", layer "HUD"): the mission it shows. The scene markers open it.

#include <string>
#include <utility>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

struct StaticMissionPreviewUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "StaticMissionPreviewUI";
  static constexpr const char* LAYER_NAME = "HUD";

  explicit StaticMissionPreviewUIData(std::string pMissionRef) : MissionReference(std::move(pMissionRef)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }

  const std::string MissionReference;
};

}  // namespace vyk::quillon
