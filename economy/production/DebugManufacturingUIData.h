#pragma once
// DebugManufacturingUIData: the data of the developer manufacturing window (scene
// "DebugManufacturingUI", layer "HUD"): a title, the building's unique id and the shop of its
// level.

#include <cstdint>
#include <string>

#include "app/services/IWindowUIStack.h"
#include "core/Value.h"

namespace vyk::quillon {

struct DebugManufacturingUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "DebugManufacturingUI";
  static constexpr const char* LAYER_NAME = "HUD";
  DebugManufacturingUIData(std::string pHeaderText, int64_t pBuildingUid, std::string pManufacturingReference)
      : TitleHeaderText(std::move(pHeaderText)), BuildingUid(pBuildingUid), ManufacturingReference(std::move(pManufacturingReference)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  std::string TitleHeaderText;
  int64_t BuildingUid = 0;
  std::string ManufacturingReference;
  library::ValueDictionaryPtr MetaData;
};

}  // namespace vyk::quillon
