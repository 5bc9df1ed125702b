/*
 * Answers read-only questions about the base by combining two live maps, buildings and slots, with
 * the game data tables. Nothing is cached, so an answer reflects the maps at the moment of the
 * call. The two records meet only through the data centre: the count by slot type and the count of
 * available constructions fetch the slot record there, so it must be published before they can see
 * slots. A missing table or record shortens the answer (zero, -1, no additions) instead of
 * failing.
 */
#include "base/PlayerBaseSharedDataInternal.h"

#include <string>

#include "core/Utf16.h"
#include "data/core/BoostableUtil.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/SlotGameData.h"
#include "logic/conditions/IConditionEvaluator.h"

namespace vyk::quillon {

namespace {
// Matched against an entry's Type in the production rate; SubType then tells which resource it is.
constexpr int32_t RESOURCE_TYPE = 1;
}  // namespace

// --- buildings ------------------------------------------------------------------------------------

std::shared_ptr<IPlayerBaseBuilding> PlayerBaseSharedDataInternal::GetBuilding(int64_t pUniqueId) const {
  // The lookup points at the stored shared_ptr and the return copies it, so a caller can hold a
  // building after it has left the map.
  const auto* found = buildings->TryGet(pUniqueId);
  return found != nullptr ? *found : nullptr;
}

void PlayerBaseSharedDataInternal::GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const {
  for (const auto& [id, building] : *buildings) pOutput.push_back(building);
}

std::shared_ptr<IPlayerBaseBuilding> PlayerBaseSharedDataInternal::GetNextCompletedBuilding() const {
  std::shared_ptr<PlayerBaseBuilding> next;
  for (const auto& [id, building] : *buildings) {
    // A negative timestamp means no upgrade is running; without this skip an idle building would
    // always sort first.
    if (building->UpgradeTimestamp() < 0.0f) continue;
    // The comparison is strict, so of equal ends the first in map order stays: 120, 90, 90 gives
    // the first 90.
    if (!next || next->UpgradeTimestamp() > building->UpgradeTimestamp()) next = building;
  }
  return next;
}

// Appends to pOutput without clearing it, and leaves it untouched when either table is missing.
void PlayerBaseSharedDataInternal::GetManufacturingBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput,
                                                             bool pIncludeRepair) const {
  const auto table = gameData ? gameData->Building() : nullptr;
  const auto shops = gameData ? gameData->Manufacturing() : nullptr;
  if (!table || !shops) return;
  for (const auto& [id, building] : *buildings) {
    const data::BuildingData* row = table->GetBuildingByType(building->BuildingType());
    const data::BuildingLevelData* level = row != nullptr ? row->GetLevelData(building->BuildingLevel()) : nullptr;
    // A null row also ends here, which is why the row can be dereferenced below.
    if (level == nullptr) continue;
    if (!pIncludeRepair && row->DisplayPackage) {
      std::string reference;
      // The package reference is lowered first, so "Repair" and "repair" both exclude the
      // building.
      if (row->DisplayPackage->TryGet("Reference", reference) && library::ToLowerInvariant(reference).find("repair") != std::string::npos) continue;
    }
    if (shops->GetShop(level->ManufacturingReference.value_or(std::string())) != nullptr) pOutput.push_back(building);
  }
}

// Joins buildings to slots by slot id, since the type is read from the slot. pMinimumLevel is
// inclusive: 1 leaves out level-0 buildings.
int32_t PlayerBaseSharedDataInternal::GetBuildingCountForSlotType(int32_t pSlotType, library::IDataCenter* pDataCenter,
                                                                  int32_t pMinimumLevel) const {
  const auto slots =
      pDataCenter ? pDataCenter->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY) : nullptr;
  if (!slots) return 0;
  const auto slotsOfType = slots->GetSlotsOfType(pSlotType);
  int32_t count = 0;
  for (const auto& [id, building] : *buildings) {
    if (building->BuildingLevel() < pMinimumLevel) continue;
    for (const auto& slot : slotsOfType) {
      if (slot && slot->SlotId() == building->SlotId()) ++count;
    }
  }
  return count;
}

// Counts building types, not free slots: a type with three free slots adds 1, and two types
// sharing one free slot add 2. The supply variable is added even when the table or slot record is
// missing.
int32_t PlayerBaseSharedDataInternal::GetNumberOfAvailableConstructions(library::IDataCenter* pDataCenter) const {
  if (!gameData || pDataCenter == nullptr) return 0;
  const auto table = gameData->Building();
  const auto slots = pDataCenter->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY);
  int32_t open = 0;
  if (table && slots) {
    for (const data::BuildingData& row : table->GetBuildings()) {
      const data::BuildingLevelData* first = row.GetConstructionData();
      bool available = first == nullptr;
      if (!available) {
        const std::string condition =
            first->RequirementToUpgrade ? first->RequirementToUpgrade->Condition.value_or(std::string()) : std::string();
        // An empty condition is met; a non-empty one counts as unmet when there is no evaluator.
        available = condition.empty() || (conditionEvaluator && conditionEvaluator->EvaluateCondition(condition, nullptr));
      }
      if (available && !row.Moveable && slots->GetAvailableSlotCountForType(row.SlotType) >= 1) ++open;
    }
  }
  const int64_t supply = PlayerVariableUtil::GetValue(PlayerVariableUtil::BASE_SUPPLY, *gameData, *pDataCenter);
  // Keeps the low 32 bits of the supply: 4294967298 becomes 2, and with 3 open types the result is
  // 5.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(supply))) + open;
}

float PlayerBaseSharedDataInternal::GetProductionRatePerHour(int32_t pResourceType) const {
  const auto table = gameData ? gameData->Building() : nullptr;
  if (!table) return 0.0f;
  float rate = 0.0f;
  // Locked once so the centre stays alive for the whole loop; if it is gone, amounts are computed
  // with an empty boost list.
  const auto center = dataCenter.lock();
  for (const auto& [id, building] : *buildings) {
    if (building->BuildingLevel() < 1) continue;
    const data::BuildingData* row = table->GetBuildingByType(building->BuildingType());
    const data::BuildingLevelData* level = row != nullptr ? row->GetLevelData(building->BuildingLevel()) : nullptr;
    const auto* production = level != nullptr ? level->GetProductionPerHour() : nullptr;
    if (production == nullptr) continue;
    for (const data::BoostableObtainable& entry : *production) {
      if (entry.Type != RESOURCE_TYPE || entry.SubType != pResourceType) continue;
      if (entry.Amount) {
        rate += static_cast<float>(center ? BoostableUtil::GetValue(*entry.Amount, *center)
                                          : BoostableUtil::GetValue(entry.Amount, std::vector<data::Boost>{}));
      }
      // At most one entry per building counts, the first match, even if it has no amount.
      break;
    }
  }
  return rate;
}

// --- slots ----------------------------------------------------------------------------------------

std::shared_ptr<IPlayerBaseSlot> PlayerBaseSlotSharedDataInternal::GetSlot(int32_t pSlotId) const {
  const auto* found = baseSlots->TryGet(pSlotId);
  return found != nullptr ? *found : nullptr;
}

void PlayerBaseSlotSharedDataInternal::GetAllSlots(std::vector<std::shared_ptr<IPlayerBaseSlot>>& pOutput) const {
  for (const auto& [id, slot] : *baseSlots) pOutput.push_back(slot);
}

std::shared_ptr<IPlayerBaseSlot> PlayerBaseSlotSharedDataInternal::GetSlotOfType(int32_t pSlotType) const {
  for (const auto& [id, slot] : *baseSlots) {
    if (slot->SlotType() == pSlotType) return slot;
  }
  return nullptr;
}

std::vector<std::shared_ptr<IPlayerBaseSlot>> PlayerBaseSlotSharedDataInternal::GetSlotsOfType(int32_t pSlotType) const {
  std::vector<std::shared_ptr<IPlayerBaseSlot>> result;
  for (const auto& [id, slot] : *baseSlots) {
    if (slot->SlotType() == pSlotType) result.push_back(slot);
  }
  return result;
}

// Returns the first id in table order that has no registered slot, or -1. With ids 4, 5, 6 and
// slot 4 registered it gives 5. A registered slot is passed over even when it is empty, unlike in
// the available count below.
int32_t PlayerBaseSlotSharedDataInternal::GetAvailableSlotOfType(int32_t pSlotType) const {
  const auto table = gameData ? gameData->Slots() : nullptr;
  if (!table) return -1;
  for (int32_t id : table->GetSlotsOfType(pSlotType)) {
    if (!baseSlots->contains(id)) return id;
  }
  return -1;
}

int32_t PlayerBaseSlotSharedDataInternal::GetUsedSlotsCountForType(int32_t pSlotType) const {
  int32_t used = 0;
  for (const auto& [id, slot] : *baseSlots) {
    if (slot->SlotType() == pSlotType && slot->IsThereBuildingAttached()) ++used;
  }
  return used;
}

// Table total minus occupied slots, so registered empty slots count as available: 5 in the table
// and 2 occupied gives 3. Without a table the total is 0 and the result can be negative.
int32_t PlayerBaseSlotSharedDataInternal::GetAvailableSlotCountForType(int32_t pSlotType) const {
  const auto table = gameData ? gameData->Slots() : nullptr;
  const int32_t total = table ? table->GetSlotCountForType(pSlotType) : 0;
  return total - GetUsedSlotsCountForType(pSlotType);
}

}  // namespace vyk::quillon
