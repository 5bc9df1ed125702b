#pragma once
// The data of the world windows that stand over the player base's slots, following the base
// camera (CameraSharedData::BASE_KEY):
//   - BuildingWorldInfoData: the label over a slot (scene "BuildingWorldInfo", layer "Info"); a
//     slot label (slot id alone: building id and type -1, InfoType Slot) or a building label
//     (slot id, building unique id, building type; InfoType Building). Fixed at construction.
//   - GiftBubbleData: the gift bubble over a building (scene "GiftBubble", layer "Gift").
//
// Main thread only.

#include <cstdint>

#include "assets/loaders/CameraSharedData.h"
#include "ui/game/AshveldWorldUI.h"

namespace vyk::quillon {

struct BuildingWorldInfoData final : AshveldWorldUIData {
  static constexpr const char* SCENE_NAME = "BuildingWorldInfo";
  static constexpr const char* LAYER_NAME = "Info";
  enum class DataInfoType : int32_t { Building = 0, Slot = 1 };

  explicit BuildingWorldInfoData(int32_t pSlotId)
      : AshveldWorldUIData(CameraSharedData::BASE_KEY), SlotID(pSlotId), InfoType(DataInfoType::Slot) {
    Name();
  }
  BuildingWorldInfoData(int32_t pSlotId, int64_t pBuildingId, int32_t pBuildingType)
      : AshveldWorldUIData(CameraSharedData::BASE_KEY),
        SlotID(pSlotId),
        BuildingID(pBuildingId),
        BuildingType(pBuildingType),
        InfoType(DataInfoType::Building) {
    Name();
  }

  const int32_t SlotID;
  const int64_t BuildingID = -1;
  const int32_t BuildingType = -1;
  const DataInfoType InfoType;

 private:
  void Name() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

struct GiftBubbleData final : AshveldWorldUIData {
  static constexpr const char* SCENE_NAME = "GiftBubble";
  static constexpr const char* LAYER_NAME = "Gift";

  GiftBubbleData(int32_t pSlotId, int64_t pBuildingUniqueId)
      : AshveldWorldUIData(CameraSharedData::BASE_KEY), SlotID(pSlotId), BuildingUniqueID(pBuildingUniqueId) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }

  const int32_t SlotID;
  const int64_t BuildingUniqueID;
};

}  // namespace vyk::quillon
