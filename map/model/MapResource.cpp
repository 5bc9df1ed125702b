/*
 * Models a resource field whose current amount is computed on demand from elapsed time, with no
 * per-frame update. MapResourceArmyInfo stamps the clock when built; the time left gives the
 * looted share, the share times the expected loot gives the looted amount, and MapResource
 * subtracts that from the starting amount. UpdateEntity swaps the army info when the army or
 * player changes and drops it when the newer record has none.
 */
#include "map/model/MapResource.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/Time.h"
#include "core/SaturatingCast.h"
#include "map/scene/MapSceneHandlers.h"

namespace vyk::quillon::map {

namespace {
// Folds both halves into 32 bits, so that the high half of an id counts too: 0x0000000100000002
// gives 1 ^ 2 = 3.
int32_t HashOf(int64_t pValue) {
  const auto bits = static_cast<uint64_t>(pValue);
  return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}
}  // namespace

// The stamp is read through time, so time must stay declared before timestamp in the class. The
// clock is not owned and has to outlive this object.
MapResourceArmyInfo::MapResourceArmyInfo(int64_t pArmyId, int64_t pPlayerId, std::string pPlayerName,
                                         float pExpectedLoot, float pRemainingSeconds, float pTotalSeconds,
                                         library::ITime* pTime)
    : armyId(pArmyId),
      playerId(pPlayerId),
      playerName(std::move(pPlayerName)),
      remainingSeconds(pRemainingSeconds),
      totalSeconds(pTotalSeconds),
      expectedLoot(pExpectedLoot),
      time(pTime != nullptr ? pTime : &library::Time::Default()),
      timestamp(time->RealTime()) {}

float MapResourceArmyInfo::RemainingOccupationTime() const {
  // With 30 seconds remaining at stamp 100, a clock of 115 leaves 15.
  const float left = remainingSeconds - (time->RealTime() - timestamp);
  return std::isnan(left) ? 0.0F : std::max(0.0F, left);
}

float MapResourceArmyInfo::LootingPercentage() const {
  // Nothing left to wait for: the looting is complete.
  if (!(totalSeconds > 0.0F) || !std::isfinite(totalSeconds)) return 1.0F;
  return 1.0F - RemainingOccupationTime() / totalSeconds;
}

int32_t MapResourceArmyInfo::GetHashCode() const { return HashOf(armyId) ^ HashOf(playerId); }

MapResource::MapResource(int64_t pId, int32_t pRealm, int32_t pResourceType, library::Point2D pLocation,
                         int64_t pLootAmount, int32_t pLevel, int64_t pArmyId, int64_t pPlayerId, std::string pPlayerName,
                         AllianceDisplayPtr pAlliance, int64_t pArmyLootCapacity, float pRemainingSeconds,
                         float pTotalSeconds)
    : GenericMapEntity(MapEntityId(pId, MapEntityType::Resource), pLocation, pRealm),
      resourceType(pResourceType),
      level(pLevel),
      alliance(std::move(pAlliance)),
      initialResourceCount(pLootAmount) {
  if (pArmyId > 0 || pPlayerId > 0) {
    army = std::make_shared<MapResourceArmyInfo>(pArmyId, pPlayerId, std::move(pPlayerName),
                                                 static_cast<float>(std::min(pArmyLootCapacity, pLootAmount)),
                                                 pRemainingSeconds, pTotalSeconds);
  }
}

int64_t MapResource::CurrentResourceAmount() const {
  if (!army) return initialResourceCount;
  // With 15 of 60 seconds left the share is 0.75; an expected loot of 300 then takes 225 from a
  // starting 1000 and leaves 775.
  return initialResourceCount - library::SaturatingCast<int32_t>(army->CurrentLootedAmount());
}

void MapResource::SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper* pGridMapper) {
  GenericMapEntity::SetSceneObject(pSceneObject, pGridMapper);
  engine::GameObject* object = SceneObject();
  if (auto* handler = object ? object->GetComponent<MapResourceSceneHandler>() : nullptr) handler->SetLevel(level);
}

void MapResource::UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper) {
  GenericMapEntity::UpdateEntity(pUpdated, pGridMapper);
  const auto* fresh = dynamic_cast<const MapResource*>(&pUpdated);
  if (fresh == nullptr) return;
  initialResourceCount = fresh->initialResourceCount;
  if (!fresh->army) {
    army.reset();
  } else if (!army || !army->Equals(*fresh->army)) {
    // The info object is shared with the newer record, and its countdown runs from when that
    // record's info was built.
    army = fresh->army;
  }
}

}  // namespace vyk::quillon::map
