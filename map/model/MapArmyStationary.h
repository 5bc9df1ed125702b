/*
 * Holds the owner data of a standing army and leaves placement and scene work to GenericMapEntity.
 * UpdateEntity copies a newer record into the same object, so holders of the entity see the new
 * values.
 */
#pragma once
// MapArmyStationary: an army standing on a cell. Newer records bring its owner, name, army id and
// alliance.
//
// Main thread only.

#include <string>

#include "map/model/GenericMapEntity.h"

namespace vyk::quillon::map {

class MapArmyStationary final : public GenericMapEntity, public IMapStationaryArmyEntity {
 public:
  MapArmyStationary(int64_t pId, int32_t pRealm, int64_t pArmyId, int64_t pPlayerId, std::string pPlayerName,
                    AllianceDisplayPtr pAlliance, library::Point2D pLocation)
      : GenericMapEntity(MapEntityId(pId, MapEntityType::StationaryArmy), pLocation, pRealm),
        playerId(pPlayerId),
        playerName(std::move(pPlayerName)),
        armyId(pArmyId),
        alliance(std::move(pAlliance)) {}

  int64_t PlayerId() const override { return playerId; }
  // The reference follows the entity: its text changes with the next record, so copy it to keep
  // the old name.
  const std::string& PlayerName() const override { return playerName; }
  int64_t ArmyId() const override { return armyId; }
  AllianceDisplayPtr AllianceDisplayData() const override { return alliance; }

  void UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper) override {
    GenericMapEntity::UpdateEntity(pUpdated, pGridMapper);
    // The base has already handled the record here. One of another kind leaves the four fields
    // below as they were.
    const auto* fresh = dynamic_cast<const MapArmyStationary*>(&pUpdated);
    if (fresh == nullptr) return;
    playerId = fresh->playerId;
    playerName = fresh->playerName;
    armyId = fresh->armyId;
    alliance = fresh->alliance;
  }

 private:
  int64_t playerId;
  std::string playerName;
  int64_t armyId;
  AllianceDisplayPtr alliance;
};

}  // namespace vyk::quillon::map
