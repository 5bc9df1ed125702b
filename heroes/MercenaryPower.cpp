/*
 * Turns a mercenary and its level into one power figure. CurrentMax looks up the mercenary's table
 * row and troop capacity, asks StrongestUnlockedUnitOrWeakestUnit which vehicle it would lead, and
 * passes both to GameUtil. The vehicle's tier is not stored anywhere: it is counted from what the
 * role's factory can currently produce. Nothing is cached, so a result reflects the base, boosts
 * and level at the time of the call.
 */
#include "heroes/MercenaryPower.h"

#include <exception>
#include <functional>
#include <map>
#include <string>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/UnitGameData.h"
#include "log/Debug.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "records/EnumerationNames.h"

namespace vyk::quillon {
namespace {

// The unique id of the player-base building that makes each vehicle role's vehicles, by the
// role's member name.
const std::map<std::string, int64_t, std::less<>> buildingsID{
    {"VehicleAssault", 140}, {"VehicleHeavy", 141}, {"VehicleStrike", 142}, {"VehicleRecon", 143}};

// Gives -1 for a role without a factory; the caller tests for a non-negative id before it asks the
// base for the building.
int64_t FactoryOf(int32_t pRole) {
  const auto found = buildingsID.find(EnumMemberName<data::UnitRole>(pRole));
  return found != buildingsID.end() ? found->second : -1;
}

}  // namespace

double MercenaryPower::CurrentMax(const IPlayerMercenary& pMercenary, const IGameData* pGameData, library::IDataCenter* pDataCenter) {
  const auto mercenaries = pGameData ? pGameData->Mercenaries() : nullptr;
  const data::MercenaryData* record = mercenaries ? mercenaries->GetMercenaryFromId(pMercenary.MercenaryId()) : nullptr;
  if (record == nullptr) return 0;
  const int64_t amount = mercenaries->GetMaxUnitCapacityForMercenary(record->Id, pMercenary.Level());
  const data::UnitData* unit = StrongestUnlockedUnitOrWeakestUnit(record->VehicleRole, pGameData, pDataCenter);
  if (unit == nullptr) return 0;
  try {
    // The calculation may throw on incomplete data; the catch turns that into a logged 0, so
    // callers need no handler of their own.
    return GameUtil::GetMercenaryPower(pMercenary, *unit, amount, pGameData, pDataCenter);
  } catch (const std::exception& error) {
    ::vyk::Debug::LogWarning("Heroes", std::string("Hero power: ") + error.what());
    return 0;
  }
}

const data::UnitData* MercenaryPower::StrongestUnlockedUnitOrWeakestUnit(int32_t pRole, const IGameData* pGameData,
                                                                         library::IDataCenter* pDataCenter) {
  const auto units = pGameData ? pGameData->Unit() : nullptr;
  if (!units) return nullptr;
  int32_t tier = 1;
  const int64_t factory = FactoryOf(pRole);
  const auto base = pDataCenter ? pDataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::KEY) : nullptr;
  const auto building = factory >= 0 && base ? base->GetBuilding(factory) : nullptr;
  if (building) {
    // A building was found, so pGameData and pDataCenter are both known to be non-null from here
    // on.
    const auto buildings = pGameData->Building();
    const auto shops = pGameData->Manufacturing();
    const data::BuildingData* row = buildings ? buildings->GetBuildingByType(building->BuildingType()) : nullptr;
    const data::BuildingLevelData* levelRow = row != nullptr ? row->GetLevelData(building->BuildingLevel()) : nullptr;
    const data::ManufacturingData* shop =
        levelRow != nullptr && levelRow->ManufacturingReference && shops ? shops->GetShop(*levelRow->ManufacturingReference) : nullptr;
    const auto boosts = pDataCenter->GetData<BoostSharedData>(BoostSharedData::KEY);
    // With the factory present, counting starts at 0 instead of the default 1, so a missing level
    // row or shop leaves tier 0 and relies on the fallback below.
    tier = 0;
    if (shop != nullptr) {
      // Rows without a bulk-order limit are not counted. Boosted limits of 5, 0 and 2 give tier 2.
      for (const data::ManufacturingMerchandise* merchandise : shop->GetMerchandise()) {
        if (merchandise == nullptr || !merchandise->BulkOrderLimit) continue;
        const int64_t limit = boosts ? boosts->GetBoostedNumber(*merchandise->BulkOrderLimit) : merchandise->BulkOrderLimit->Value;
        if (limit > 0) ++tier;
      }
    }
  }
  // A factory that makes nothing yet (tier 0) or a tier the unit table lacks falls back to tier 1.
  for (const int32_t candidate : {tier, 1}) {
    // A missing tier is reported by an exception, which is swallowed so that the loop can go on.
    // If tier 4 is absent, tier 1 is tried next, and null is returned only when that fails too.
    try {
      return &units->GetVehicleByClassThenTier(pRole, candidate);
    } catch (const std::exception&) {
    }
  }
  return nullptr;
}

}  // namespace vyk::quillon
