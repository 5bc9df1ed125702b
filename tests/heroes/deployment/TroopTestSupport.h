/*
 * Builds fixed tables in memory and serves them through the game data and inventory interfaces.
 * TroopGameData fills mercenaries and level limits in its constructor, while units and display
 * packages come from RebuildUnits, which a test can call again to take vehicles away.
 * FakeInventory keeps a plain list that Set writes and the queries scan. UnitId ties them
 * together: the same id names a vehicle in the unit table, its package and, through SetUnits, the
 * inventory.
 */
#pragma once
// Game data and an inventory for the troop panel and the deployment window: mercenaries 1 to 12
// (vehicle roles as RoleOf, preferred rows id % 3) on one progression whose every level (1 to
// 20) holds 500 troops (level 9: 999, level 17: 16801171); vehicles of roles 1, 2, 4, 8 at tiers 1 to 3 with unit id role * 10 +
// tier (assault tier 1 is 11), each carrying 3 and with a display package whose "RarityColor" is "rarity_<id>";
// an inventory of units listed in the order they were given.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/UnitGameData.h"
#include "tests/app/NullGameData.h"
#include "tests/heroes/deployment/DeploymentTestSupport.h"

namespace vyk::quillon::deploymenttest {

// The tier takes the last decimal digit, so ids stay distinct only for tiers 0 to 9: role 8 at
// tier 3 gives 83, but role 1 at tier 12 would give 22, like role 2 at tier 2.
inline int32_t UnitId(int32_t pRole, int32_t pTier) { return pRole * 10 + pTier; }

class TroopGameData : public testing::NullGameData {
 public:
  static constexpr int64_t CAPACITY = 500;
  // Level 17: a limit past the integers a float holds exactly.
  static constexpr int64_t LARGE_CAPACITY = 16801171;
  TroopGameData() {
    data::MercenariesData root;
    for (int32_t id = 1; id <= 12; ++id) {
      data::MercenaryData merc;
      merc.Id = id;
      merc.VehicleRole = RoleOf(id);
      merc.PreferredPosition = id % 3;
      merc.TargetPosition = 0;
      merc.Rarity = 1;
      merc.ProgressionId = 1;
      root.mercenaries.push_back(merc);
    }
    data::Map<int32_t, std::optional<data::MercenaryLevelData>> levels;
    // Floats between 2^24 and 2^25 step by 2, so the odd limit of level 17 would come back from a
    // float as 16801172 and the detour would show.
    for (int32_t level = 1; level <= 20; ++level) levels.try_emplace(level, data::MercenaryLevelData{100, level == 9 ? 999 : level == 17 ? LARGE_CAPACITY : CAPACITY, ""});
    root.levelDataByProgressionId.try_emplace(1, std::move(levels));
    mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));
    RebuildUnits();
  }
  // Rebuilds the unit table without the given (role, tier) vehicles.
  void RebuildUnits(std::vector<std::pair<int32_t, int32_t>> pMissing = {}) {
    // Starts from empty storages and swaps in new shared objects at the end. Vehicles left out by
    // one call are back after the next unless named again, and a pointer fetched earlier keeps the
    // old table.
    data::UnitGameDataStorage unitStorage;
    unitStorage.units.emplace();
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageDataStorage::Packages mercs;
    for (int32_t id = 1; id <= 12; ++id) {
      data::DisplayPackageData package;
      package.contents.try_emplace("Name", "merc_" + std::to_string(id));
      mercs.try_emplace(id, package);
    }
    storage.obtainablePackages.try_emplace(2, mercs);
    for (int32_t tier = 1; tier <= 3; ++tier) {
      for (int32_t role : {1, 2, 4, 8}) {
        // Leaves out the unit and its package together: {2, 3} removes 23 from both tables.
        if (std::ranges::find(pMissing, std::pair{role, tier}) != pMissing.end()) continue;
        data::UnitData unit;
        unit.UnitId = UnitId(role, tier);
        unit.Role = static_cast<data::UnitRole>(role);
        unit.Category = data::UnitCategory::Vehicle;
        unit.Tier = tier;
        unit.Load = std::make_shared<data::BoostableInt>(3, std::vector<int32_t>{}, "");
        unitStorage.units->push_back(unit);
        data::DisplayPackageData package;
        package.contents.try_emplace("RarityColor", "rarity_" + std::to_string(unit.UnitId));
        storage.unitPackages.try_emplace(unit.UnitId, package);
      }
    }
    units = std::make_shared<const UnitGameData>(std::move(unitStorage));
    displayPackages = std::make_shared<const DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displayPackages; }

  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const UnitGameData> units;
  std::shared_ptr<const DisplayPackageGameData> displayPackages;
};

// Holds at most one entry per type and subtype as long as entries are added through Set;
// GetObtainableQuantity returns the first match and relies on that.
class FakeInventory final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    for (const auto& held : holdings) {
      if (held.Type == pType && held.SubType == pSubType) return held.Amount;
    }
    return 0;
  }
  // Appends to pOut without clearing it, and passes over entries whose amount is zero or less.
  void GetObtainablesForType(int32_t pType, std::vector<data::Obtainable>& pOut) const override {
    for (const auto& held : holdings) {
      if (held.Type == pType && held.Amount > 0) pOut.push_back(held);
    }
  }
  int64_t GetAllObtainableQuantity(int32_t pType) const override {
    int64_t total = 0;
    for (const auto& held : holdings) total += held.Type == pType ? held.Amount : 0;
    return total;
  }
  // Changes an existing entry in place, so it keeps its position even after being set to 0 and
  // raised again; a new pair goes to the end.
  void Set(int32_t pType, int32_t pSubType, int64_t pAmount) {
    for (auto& held : holdings) {
      if (held.Type == pType && held.SubType == pSubType) {
        held.Amount = pAmount;
        return;
      }
    }
    holdings.push_back(data::Obtainable{pType, pSubType, pAmount});
  }
  void SetUnits(int32_t pUnitId, int64_t pAmount) { Set(7, pUnitId, pAmount); }
  std::vector<data::Obtainable> holdings;
};

}  // namespace vyk::quillon::deploymenttest
