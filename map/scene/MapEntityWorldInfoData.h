#pragma once
// MapEntityWorldInfoData: the data a map entity's nameplate opens with: the world-space window
// "MapEntityWorldInfo" on the "Info" layer of the stack over the entity's scene object, following
// the map camera (CameraSharedData::MAP_KEY), pooled for reuse, at the window data's default
// frame rate.
//
// Main thread only.

#include <memory>
#include <string>

#include "assets/loaders/CameraSharedData.h"
#include "logic/actions/AshveldWorldUIData.h"

namespace vyk::quillon::map {

class IMapEntity;

struct MapEntityWorldInfoData final : AshveldWorldUIData {
  static constexpr const char* SCENE_NAME = "MapEntityWorldInfo";
  static constexpr const char* LAYER_NAME = "Info";
  explicit MapEntityWorldInfoData(std::shared_ptr<IMapEntity> pEntity)
      : AshveldWorldUIData(CameraSharedData::MAP_KEY), entity(std::move(pEntity)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  bool EnablePooling() const override { return true; }

  std::shared_ptr<IMapEntity> entity;
};

}  // namespace vyk::quillon::map
