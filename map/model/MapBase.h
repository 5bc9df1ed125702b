#pragma once
// MapBase: a player's base on the map. Its scene handler shows level, name and alliance; a newer
// record with another level loads the template of that level and swaps the objects when it
// arrives (an answer for an older level change, or one arriving after removal, goes straight
// back). A player base equals another player base of the same id.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "map/model/GenericMapEntity.h"

namespace vyk::quillon::map {

class MapBaseSceneHandler;

class MapBase final : public GenericMapEntity, public IMapBaseEntity {
 public:
  MapBase(int64_t pId, int32_t pRealm, int64_t pPlayerId, std::string pPlayerName, int32_t pBaseLevel,
          AllianceDisplayPtr pAlliance, library::Point2D pLocation, std::shared_ptr<IMapAssetManager> pAssetManager);

  int64_t PlayerId() const override { return playerId; }
  const std::string& PlayerName() const override { return playerName; }
  int32_t BaseLevel() const override { return baseLevel; }
  AllianceDisplayPtr AllianceDisplayData() const override { return alliance; }

  void SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper* pGridMapper) override;
  void UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper) override;
  bool EqualsEntity(const IMapEntity& pOther) const override;

  // The colour of a banner colour id read as 0xRRGGBBxx, alpha 1.
  static engine::Color ColorFromInt(int32_t pColorId);

 private:
  void RefreshSceneHandler();

  int64_t playerId;
  std::string playerName;
  int32_t baseLevel;
  AllianceDisplayPtr alliance;
  MapBaseSceneHandler* sceneHandler = nullptr;
  std::shared_ptr<IMapAssetManager> loader;
  uint64_t levelLoads = 0;
};

}  // namespace vyk::quillon::map
