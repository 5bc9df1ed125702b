#pragma once
// MapEntityWorldInfoData: the data a map entity's nameplate opens with: the world-space window
// "MapEntityWorldInfo" on the "Info" layer of the stack over the entity's scene object, following
// the map camera (CameraSharedData::MAP_KEY), pooled for reuse.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/services/IWindowUIStack.h"
#include "assets/loaders/CameraSharedData.h"

namespace vyk::quillon::map {

class IMapEntity;

struct MapEntityWorldInfoData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "MapEntityWorldInfo";
  static constexpr const char* LAYER_NAME = "Info";
  explicit MapEntityWorldInfoData(std::shared_ptr<IMapEntity> pEntity)
      : entity(std::move(pEntity)), CameraKey(CameraSharedData::MAP_KEY) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  bool EnablePooling() const override { return true; }

  std::shared_ptr<IMapEntity> entity;
  std::string CameraKey;
};

}  // namespace vyk::quillon::map
