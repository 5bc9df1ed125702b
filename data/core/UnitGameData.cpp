/*
 * Takes over a decoded unit table and answers look-ups with pointers or references into its own
 * storage. The constructor gathers the present rows in file order, then indexes them by role and
 * tier; the other look-ups scan that list. Results stay valid only as long as this object lives.
 */
#include "data/core/UnitGameData.h"

#include "records/CSVToJSONUtil.h"
#include "data/core/TableIndex.h"

namespace vyk::quillon {

UnitGameData::UnitGameData(data::UnitGameDataStorage pStorage) : storage(std::move(pStorage)) {
  // The storage member is already in its final place here, so the collected addresses hold. Empty
  // rows are dropped, which spares each look-up a null check.
  if (storage.units) {
    for (const auto& unit : *storage.units) {
      if (unit) units.push_back(&*unit);
    }
  }
  BuildLookups();
}

std::shared_ptr<const UnitGameData> UnitGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const UnitGameData>(DecodeTableFile<data::UnitGameDataStorage>(pBinaryData));
}

void UnitGameData::BuildLookups() {
  // Needs units to be filled. Clearing first makes a repeated call rebuild the index instead of
  // adding to old entries.
  vehicleDataByRoleThenTier.clear();
  for (const data::UnitData* unit : units) {
    vehicleDataByRoleThenTier[static_cast<int32_t>(unit->Role)][unit->Tier] = unit;
  }
}

const data::UnitData& UnitGameData::GetVehicleByClassThenTier(int32_t unitClass, int32_t unitTier) const {
  auto role = vehicleDataByRoleThenTier.find(unitClass);
  if (role != vehicleDataByRoleThenTier.end()) {
    auto tier = role->second.find(unitTier);
    if (tier != role->second.end()) return *tier->second;
  }
  throw UnitLookupError(UNKNOWN_CLASS_AND_TIER);
}

const data::UnitData* UnitGameData::GetUnitDataById(int32_t pId) const {
  for (const data::UnitData* unit : units) {
    if (unit->UnitId == pId) return unit;
  }
  return nullptr;
}

const data::UnitData* UnitGameData::GetUnitDataByName(std::string_view pReference) const {
  return GetUnitDataById(CSVToJSONUtil::GetStringHash(pReference));
}

std::vector<const data::UnitData*> UnitGameData::GetUnitsByCategory(data::UnitCategory pCategory) const {
  std::vector<const data::UnitData*> found;
  for (const data::UnitData* unit : units) {
    if (unit->Category == pCategory) found.push_back(unit);
  }
  return found;
}

}  // namespace vyk::quillon
