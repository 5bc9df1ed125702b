#pragma once
// UnitGameData ("UnitStatsData.bytes"): the troop types, vehicles that mercenaries lead and
// traps that defend a base, each with its role, category, tier and its figures as boostable
// numbers. The table's own index is by role, then tier (a mercenary leads vehicles of one role,
// one tier at a time); every other look-up walks the file's array.
//
// Guarantees:
//   - GetVehicleByClassThenTier throws UnitLookupError with the table's message for a role or
//     tier it does not know; for a repeated (role, tier) the later unit in file order answers.
//   - The id look-ups answer the first unit in file order with that id, null when none;
//     GetUnitDataByName hashes with the strict reference hash (the empty name throws
//     ZeroHashError).
//   - GetUnitsByCategory answers a new list (empty, never null), in file order.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/UnitGameDataStorage.h"

namespace vyk::quillon {

class UnitLookupError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class UnitGameData {
 public:
  static constexpr const char* UNKNOWN_CLASS_AND_TIER =
      "UnitGameData requested a unit by Class and Tier that it didn't know about. Something is horribly wrong, please "
      "investigate";

  explicit UnitGameData(data::UnitGameDataStorage pStorage);
  // The look-ups point into the table's own storage.
  UnitGameData(const UnitGameData&) = delete;
  UnitGameData& operator=(const UnitGameData&) = delete;
  static std::shared_ptr<const UnitGameData> Create(const std::string& pBinaryData);

  // Rebuilds the role-then-tier index from the units.
  void BuildLookups();

  // The units that have a row, in file order.
  const std::vector<const data::UnitData*>& GetDataList() const { return units; }
  const data::UnitData& GetVehicleByClassThenTier(int32_t unitClass, int32_t unitTier) const;
  const data::UnitData* GetUnitData(int32_t pId) const { return GetUnitDataById(pId); }
  const data::UnitData* GetUnitDataById(int32_t pId) const;
  const data::UnitData* GetUnitDataByName(std::string_view pReference) const;
  std::vector<const data::UnitData*> GetUnitsByCategory(data::UnitCategory pCategory) const;
  size_t RowCount() const { return units.size(); }

  const data::UnitGameDataStorage& Storage() const { return storage; }

 private:
  data::UnitGameDataStorage storage;
  std::vector<const data::UnitData*> units;
  std::unordered_map<int32_t, std::unordered_map<int32_t, const data::UnitData*>> vehicleDataByRoleThenTier;
};

}  // namespace vyk::quillon
