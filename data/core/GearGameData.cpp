/*
 * Indexes the gear and junk rows of a decoded table by id and answers look-ups, random draws and
 * combination bonuses from the two maps and the stored lists. Create decodes the bytes and the
 * constructor fills both maps, so the queries, all const, find them ready. The maps and the lists
 * share ownership of the rows: a row handed out as a shared pointer can outlive the table, while a
 * reference or raw pointer is good only as long as the table lives.
 */
#include "data/core/GearGameData.h"

#include <algorithm>
#include <unordered_set>

#include "core/VykRandom.h"
#include "data/core/TableIndex.h"

namespace vyk::quillon {

GearGameData::GearGameData(data::GearGameDataStorage pStorage) : storage(std::move(pStorage)) {
  GenerateGearById();
  GenerateJunkById();
}

void GearGameData::GenerateGearById() {
  // Cleared first, because on a second run AddUnique would meet the ids of the first run as
  // duplicates.
  gearById.clear();
  for (const auto& gear : storage.gear) {
    // Empty list entries get no map entry, so a look-up never finds an id with a null row.
    if (gear) AddUnique(gearById, gear->Id, std::shared_ptr<const data::GearData>(gear), TABLE_NAME);
  }
}

void GearGameData::GenerateJunkById() {
  junkById.clear();
  for (const auto& junk : storage.junk) {
    if (junk) AddUnique(junkById, junk->Id, std::shared_ptr<const data::JunkData>(junk), TABLE_NAME);
  }
}

std::shared_ptr<const GearGameData> GearGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const GearGameData>(DecodeTableFile<data::GearGameDataStorage>(pBinaryData));
}

std::shared_ptr<const data::GearData> GearGameData::GetGearFromId(int32_t pId) const {
  auto found = gearById.find(pId);
  return found == gearById.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<const data::GearData>> GearGameData::GetGearList() const {
  std::vector<std::shared_ptr<const data::GearData>> list;
  for (const auto& gear : storage.gear) {
    if (gear) list.push_back(gear);
  }
  return list;
}

// The returned reference outlives the local list because storage holds the same rows.
const data::GearData& GearGameData::GetRandomGear(library::IRandom* pRandom) const {
  const auto list = GetGearList();
  if (list.empty()) ThrowKeyNotFound(TABLE_NAME, "any gear (the table holds none)");
  library::IRandom& random = pRandom != nullptr ? *pRandom : library::VykRandom::Default();
  const int32_t index = random.Range(0, static_cast<int32_t>(list.size()));
  // The clamp keeps the index inside the list whatever a supplied generator returns: with 3 rows,
  // a draw of 3 reads row 2.
  return *list[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(list.size()) - 1))];
}

std::shared_ptr<const data::JunkData> GearGameData::GetJunkDataById(int32_t pId) const {
  auto found = junkById.find(pId);
  return found == junkById.end() ? nullptr : found->second;
}

// Null covers an unknown progression, a progression without a level map, an absent level and a
// level stored without data.
const data::GearLevelData* GearGameData::GetLevelData(const data::GearData& pGearData, int32_t pLevel) const {
  auto progression = storage.levelDataByReference.find(pGearData.ProgressionId);
  if (progression == storage.levelDataByReference.end() || !progression->second) return nullptr;
  auto level = progression->second->find(pLevel);
  return level != progression->second->end() && level->second ? &*level->second : nullptr;
}

int32_t GearGameData::GetMaxLevel(const data::GearData& pGearData) const {
  const auto& levels = RequireEntry(storage.levelDataByReference, pGearData.ProgressionId, TABLE_NAME);
  // The number of stored levels, not the highest key: levels 1 to 5 give 5.
  return static_cast<int32_t>(levels.size());
}

int32_t GearGameData::GetMaxLevel(int32_t pGearId) const {
  return GetMaxLevel(*RequireEntry(gearById, pGearId, TABLE_NAME));
}

const data::DisplayPackageData* GearGameData::GetPropertyDisplayPackageById(int32_t pId) const {
  return FindRow(storage.propertyDisplayPackageById, pId);
}

GearGameData::ComboBonus GearGameData::CalculateComboBonuses(const std::vector<int32_t>& pPropertyIDs) const {
  ComboBonus bonus;
  int64_t sum = 0;
  // As a set, an id passed twice counts once.
  const std::unordered_set<int32_t> input(pPropertyIDs.begin(), pPropertyIDs.end());
  for (auto combo = storage.propertyCombos.rbegin(); combo != storage.propertyCombos.rend(); ++combo) {
    // all_of is true for an empty list, so a combination without properties would otherwise always
    // count as complete.
    if (!*combo || (*combo)->properties.empty()) continue;
    const auto& needed = (*combo)->properties;
    const bool complete = std::all_of(needed.begin(), needed.end(), [&](int32_t pId) { return input.contains(pId); });
    if (!complete) continue;
    ++bonus.comboCount;
    // An id needed by two complete combinations is listed twice.
    bonus.successfulProperties.insert(bonus.successfulProperties.end(), needed.begin(), needed.end());
    sum += (*combo)->BonusPercentAdded;
  }
  // Tiers must be in ascending threshold order, since the walk stops at the first one not passed.
  // With thresholds 0, 10 and 30 and multipliers 1, 2 and 3, a sum of 25 gives percentageChance
  // 15, currentExpMultiplier 2 and expMultiplier 3, the next tier's. A sum of 35 passes all three:
  // 5, 3 and 3.
  for (const auto& tier : storage.propertyComboBonuses) {
    if (sum > tier.BonusPercent) {
      bonus.percentageChance = static_cast<int32_t>(sum - tier.BonusPercent);
      bonus.currentExpMultiplier = tier.Multiplier;
      bonus.expMultiplier = tier.Multiplier;
      continue;
    }
    bonus.expMultiplier = tier.Multiplier;
    break;
  }
  return bonus;
}

void GearGameData::GetCombosFromPropertyIds(
    const std::vector<int32_t>& pPropertyIDs, std::vector<std::shared_ptr<const data::GearPropertyComboData>>& pResult) const {
  pResult.clear();
  const std::unordered_set<int32_t> input(pPropertyIDs.begin(), pPropertyIDs.end());
  // The same walk and tests as CalculateComboBonuses, so the order matches its
  // successfulProperties.
  for (auto combo = storage.propertyCombos.rbegin(); combo != storage.propertyCombos.rend(); ++combo) {
    if (!*combo || (*combo)->properties.empty()) continue;
    const auto& needed = (*combo)->properties;
    if (std::all_of(needed.begin(), needed.end(), [&](int32_t pId) { return input.contains(pId); })) {
      pResult.push_back(*combo);
    }
  }
}

bool GearGameData::CombosEqual(const data::GearPropertyComboData& pA, const data::GearPropertyComboData& pB) {
  return pA.BonusPercentAdded == pB.BonusPercentAdded && pA.properties == pB.properties;
}

// Compares by content, so pCombo need not be a row of this table.
bool GearGameData::HasPropertyCombo(const data::GearPropertyComboData& pCombo) const {
  return std::any_of(storage.propertyCombos.begin(), storage.propertyCombos.end(),
                     [&](const auto& pStored) { return pStored && CombosEqual(*pStored, pCombo); });
}

}  // namespace vyk::quillon
