#pragma once
// MapResource and MapResourceArmyInfo: a resource field and the army gathering it.
//
// Guarantees:
//   - A field is occupied unless both the army id and the player id are 0 or less.
//   - Expected loot is the smaller of the army's capacity and the field's amount at loot start.
//   - RemainingOccupationTime counts down on the process-wide real time from the moment the info
//     was made and never goes below 0; a newer record with the same army and player keeps the
//     first info (the countdown is not restarted).
//   - LootingPercentage is 1 - remaining / total; with a total of 0 or less (or not a number)
//     the looting is complete (1).
//   - CurrentResourceAmount = amount at loot start - looted amount, the loot truncated toward
//     zero with saturation.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/runtime/ITime.h"
#include "map/model/GenericMapEntity.h"

namespace vyk::quillon::map {

class MapResourceSceneHandler;

class MapResourceArmyInfo final : public IMapResourceArmyInfo {
 public:
  MapResourceArmyInfo(int64_t pArmyId, int64_t pPlayerId, std::string pPlayerName, float pExpectedLoot,
                      float pRemainingSeconds, float pTotalSeconds, library::ITime* pTime = nullptr);

  int64_t ArmyId() const override { return armyId; }
  int64_t PlayerId() const override { return playerId; }
  const std::string& PlayerName() const override { return playerName; }
  float LootingPercentage() const override;
  float CurrentLootedAmount() const override { return LootingPercentage() * expectedLoot; }
  float ExpectedLootedAmount() const override { return expectedLoot; }
  float RemainingOccupationTime() const override;
  float TotalOccupationTime() const override { return totalSeconds; }

  bool Equals(const MapResourceArmyInfo& pOther) const {
    return armyId == pOther.armyId && playerId == pOther.playerId;
  }
  int32_t GetHashCode() const;

 private:
  int64_t armyId;
  int64_t playerId;
  std::string playerName;
  float remainingSeconds;
  float totalSeconds;
  float expectedLoot;
  library::ITime* time;
  float timestamp;
};

class MapResource final : public GenericMapEntity, public IMapResourceEntity {
 public:
  MapResource(int64_t pId, int32_t pRealm, int32_t pResourceType, library::Point2D pLocation, int64_t pLootAmount,
              int32_t pLevel, int64_t pArmyId, int64_t pPlayerId, std::string pPlayerName, AllianceDisplayPtr pAlliance,
              int64_t pArmyLootCapacity, float pRemainingSeconds, float pTotalSeconds);

  int32_t ResourceType() const override { return resourceType; }
  int32_t Level() const override { return level; }
  int64_t CurrentResourceAmount() const override;
  AllianceDisplayPtr AllianceDisplayData() const override { return alliance; }
  std::shared_ptr<const IMapResourceArmyInfo> OccupyingArmyInfo() const override { return army; }
  bool IsOccupied() const override { return army != nullptr; }
  int64_t InitialResourceCount() const { return initialResourceCount; }

  void SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper* pGridMapper) override;
  void UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper) override;

 private:
  int32_t resourceType;
  int32_t level;
  AllianceDisplayPtr alliance;
  std::shared_ptr<MapResourceArmyInfo> army;
  int64_t initialResourceCount;
};

}  // namespace vyk::quillon::map
