/*
 * Answers gear and skill queries for one mercenary and estimates the power and carry capacity it
 * could reach. The gear queries read a map keyed by slot index, so finding a slot by gear id means
 * a scan. The estimate runs in a static function that sees the mercenary only through
 * IPlayerMercenary; it combines the player's shared inventory and gear with the game tables and
 * measures a simulated mercenary built from them.
 */
#include "data/core/NewMercenaryData.h"

#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "data/core/UnitGameData.h"
#include "records/TableLookup.h"

namespace vyk::quillon {

namespace {
constexpr int32_t UNIT_OBTAINABLE = 7;
// Both the last tier tried and the result when the player holds them all.
constexpr int32_t HIGHEST_TIER = 4;
}  // namespace

// A null map is replaced by a new empty one, so the queries can dereference Gear and SkillLevels
// without a test. A map that is passed in stays shared with the caller, and changes on either side
// show on both.
NewMercenaryData::NewMercenaryData(int32_t pMercId, LevelProgressData pProgress, GearMap pGear,
                                   SkillLevelMap pSkillLevels, MercenaryStatus pState)
    : MercId(pMercId),
      Progress(pProgress),
      State(pState),
      Gear(pGear ? std::move(pGear) : std::make_shared<std::map<int32_t, network::servermessages::DocumentGearData>>()),
      SkillLevels(pSkillLevels ? std::move(pSkillLevels) : std::make_shared<std::map<int32_t, int32_t>>()) {}

bool NewMercenaryData::HasGearAssignedToSlotIndex(int32_t pSlotIndex) const { return Gear->contains(pSlotIndex); }

int64_t NewMercenaryData::GetGearIdAssignedToSlotIndex(int32_t pSlotId) const {
  auto found = Gear->find(pSlotId);
  return found == Gear->end() ? -1 : found->second.UId;
}

// Ids come in ascending slot order, but empty slots leave no gap, so a position in the list is not
// a slot index.
std::vector<int64_t> NewMercenaryData::GetGearIDs() const {
  std::vector<int64_t> ids;
  for (const auto& [slot, gear] : *Gear) ids.push_back(gear.UId);
  return ids;
}

bool NewMercenaryData::HasGearEquipped(int64_t pGearUniqueId) const { return GetSlotIndexOfGear(pGearUniqueId) != -1; }

const std::map<int32_t, int64_t>& NewMercenaryData::GetAllGearBySlotIndex() const {
  // Clearing the shared view invalidates iterators a caller still holds from an earlier call.
  gearView.clear();
  for (const auto& [slot, gear] : *Gear) gearView.emplace(slot, gear.UId);
  return gearView;
}

// Scans slots in ascending order, so the lowest slot wins if an id occurs twice.
int32_t NewMercenaryData::GetSlotIndexOfGear(int64_t pGearUniqueId) const {
  for (const auto& [slot, gear] : *Gear) {
    if (gear.UId == pGearUniqueId) return slot;
  }
  return -1;
}

int64_t NewMercenaryData::GetSkillLevel(int32_t pSkill) const {
  auto found = SkillLevels->find(pSkill);
  return found == SkillLevels->end() ? 0 : found->second;
}

std::array<double, 2> NewMercenaryData::GetPotentialStats() const {
  auto* container = library::GameContainer::Container();
  auto gameData = container != nullptr ? container->TryResolve<IGameData>() : nullptr;
  auto dataCenter = container != nullptr ? container->TryResolve<library::IDataCenter>() : nullptr;
  if (!gameData || !dataCenter) throw std::logic_error("NewMercenaryData: no game data or data centre is bound");
  // No power calculator is passed on here, so the estimate runs with a null one.
  return GetPotentialStats(*gameData, *dataCenter);
}

std::array<double, 2> NewMercenaryData::GetPotentialStats(const IGameData& pGameData, library::IDataCenter& pDataCenter,
                                                          IArmyPowerCalculator* pPowerCalculator) const {
  return PotentialStatsOf(*this, pGameData, pDataCenter, pPowerCalculator);
}

std::array<double, 2> NewMercenaryData::PotentialStatsOf(const IPlayerMercenary& pMercenary, const IGameData& pGameData,
                                                         library::IDataCenter& pDataCenter,
                                                         IArmyPowerCalculator* pPowerCalculator) {
  const int32_t MercId = pMercenary.MercenaryId();
  const auto Level = [&pMercenary] { return pMercenary.Level(); };
  std::array<double, 2> stats{};
  const auto inventory = pDataCenter.GetData<InventorySharedData>(InventorySharedData::KEY);
  const auto gear = pDataCenter.GetData<GearSharedData>(GearSharedData::KEY);
  const auto mercenaries = pGameData.Mercenaries();
  const auto units = pGameData.Unit();
  if (!mercenaries || !units) throw GameDataLoadError("NewMercenaryData: the mercenary or unit table is not loaded");
  const data::MercenaryData* definition = mercenaries->GetMercenaryFromId(MercId);
  if (definition == nullptr) ThrowKeyNotFound(MercenariesGameData::TABLE_NAME, std::to_string(MercId));

  // Starts at the top because the loop changes it only on finding a tier the player lacks.
  int32_t tier = HIGHEST_TIER;
  for (int32_t candidate = 1; candidate <= HIGHEST_TIER; ++candidate) {
    const data::UnitData& vehicle = units->GetVehicleByClassThenTier(definition->VehicleRole, candidate);
    if (!inventory || !inventory->DoesPlayerHaveObtainable(UNIT_OBTAINABLE, vehicle.UnitId)) {
      // The tier before the first gap counts: a player holding tiers 1, 2 and 4 stops at candidate
      // 3 and gets tier 2.
      tier = candidate - 1;
      break;
    }
  }
  // Lacking tier 1 leaves 0 here, which is raised to 1.
  tier = std::max(tier, 1);
  // This is 0 when the progression has no row for the mercenary's level.
  const int64_t amount = mercenaries->GetMaxUnitCapacityForMercenary(MercId, Level());

  SimMercenary simulated(*definition, Level(), pGameData, &pMercenary, false);
  if (gear) simulated.EquipAllGear(pMercenary, pGameData, *gear);
  simulated.AssignTroopsOfTier(tier, amount, pGameData);

  // Reads the unit id from the simulated mercenary, so the troops have to be assigned first.
  const int64_t carry = GameUtil::GetUnitCarryCapacity(simulated.unit.unitId, amount, &pGameData, &pDataCenter);
  stats[0] = GameUtil::GetMercenaryPower(simulated, &pDataCenter, pPowerCalculator);
  stats[1] = static_cast<double>(carry);
  return stats;
}

void NewMercenaryData::UpdateWithDeprecatedData(const MercenaryServerDataDEPRECATED* pData) {
  if (pData == nullptr) throw std::invalid_argument("NewMercenaryData: no old-form mercenary record to take over");
  MercId = pData->MercId;
  Progress = LevelProgressData(pData->Progress.Level, pData->Progress.Xp);
  State = pData->State;
  // Refills the existing map instead of replacing the pointer, so other holders of this map see
  // the new levels too.
  SkillLevels->clear();
  for (const auto& [skill, level] : pData->SkillLevels) (*SkillLevels)[skill] = level;
}

}  // namespace vyk::quillon
