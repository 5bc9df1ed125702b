#pragma once
// InfoLevelTable and its columns: the level information table of a building type (rows of
// BuildingData) and the column components on the table's object. Each column covers every level
// row of the type, in the level map's order, each cell holding "ColumnRef" and its values and
// marked changed or not against the level before:
//   - InfoLevelColumn: "Value" the level id; InfoPowerColumn: "Value" the level's power; both
//     always changed.
//   - InfoBoostColumn: one column per boost id met in any level whose boost display package has
//     "ShowInInfoTable" "yes" (any case), in the order first met; its reference and header are
//     the package's "Reference" and "LocNameReference". A cell holds "Boost" (the level's first
//     boost of the id: "id", "additive", "percent"; none without one) and "Display" (the
//     package); it is changed when exactly one of this level and the one before has the boost,
//     or both have it with other values. BoostColumns serves the research table's boost column
//     too, which gives the boost as the entry's context data.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ui/TypedInfoTableBase.h"
#include "binding/views/InfoTableColumns.h"
#include "records/BoostableNumber.h"
#include "records/BuildingDataStorage.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class DisplayPackageGameData;
class IGameData;

class InfoLevelTable final : public engine::Cloneable<InfoLevelTable, TypedInfoTableBase<data::BuildingData>> {};

class InfoLevelColumn final : public engine::Cloneable<InfoLevelColumn, InfoColumnBase<data::BuildingData>> {
 public:
  std::shared_ptr<InfoTableColumn> CalculateSingleColumn(int32_t pLevel, const data::BuildingData& pData) override;
};

class InfoPowerColumn final : public engine::Cloneable<InfoPowerColumn, InfoColumnBase<data::BuildingData>> {
 public:
  std::shared_ptr<InfoTableColumn> CalculateSingleColumn(int32_t pLevel, const data::BuildingData& pData) override;
};

// "ProductionList": the level's production per hour as item dictionaries, none without one;
// changed when exactly one of this level and the one before produces, or both do with another
// count, type, sub-type or amount. No level producing: no entries.
class InfoProductionColumn final : public engine::Cloneable<InfoProductionColumn, InfoColumnBase<data::BuildingData>> {
 public:
  static constexpr const char* PRODUCTION_LIST_KEY = "ProductionList";
  std::shared_ptr<InfoTableColumn> CalculateSingleColumn(int32_t pLevel, const data::BuildingData& pData) override;
};

// The items a level's manufacturing shop unlocks (its "ManufacturingReference"): "UnlockedList"
// the items as their display packages, none when empty. An item whose boosted bulk-order limit
// is 0 or below is not unlocked. The first level lists all its items; a later one, in the shop's
// order, the items the level before lacks (same obtainable type and sub-type) and, only when the
// column shows all values, the others too; changed when a new item appears. No level unlocking
// anything: no entries.
class InfoUnlockedColumn final : public engine::Cloneable<InfoUnlockedColumn, InfoColumnBase<data::BuildingData>> {
 public:
  static constexpr const char* UNLOCKED_LIST_KEY = "UnlockedList";
  std::shared_ptr<InfoTableColumn> CalculateSingleColumn(int32_t pLevel, const data::BuildingData& pData) override;

  // The tables and the boosts, taken from the service container when not set.
  std::shared_ptr<IGameData> GameData;
  std::shared_ptr<library::IDataCenter> DataCenter;
};

// "Value": the largest boosted bulk-order limit of the level's shop (64-bit), -1 without
// merchandise; changed when it differs from the level before and is above 0 (the first level:
// when it has merchandise and a limit above 0). No level with a shop: no entries.
class InfoCapacityColumn final : public engine::Cloneable<InfoCapacityColumn, InfoColumnBase<data::BuildingData>> {
 public:
  std::shared_ptr<InfoTableColumn> CalculateSingleColumn(int32_t pLevel, const data::BuildingData& pData) override;

  std::shared_ptr<IGameData> GameData;
  std::shared_ptr<library::IDataCenter> DataCenter;
};

class InfoBoostColumn final : public engine::Cloneable<InfoBoostColumn, InfoColumnBase<data::BuildingData>> {
 public:
  std::vector<std::shared_ptr<InfoTableColumn>> GetColumns(int32_t pLevel, const data::BuildingData& pData) override;
};

// The boost columns over the levels' boost lists (absent lists have no boost); the packages are
// the game data's, taken from the container when not given.
std::vector<std::shared_ptr<InfoTableColumn>> BoostColumns(const std::vector<const std::vector<data::Boost>*>& pLevels,
                                                           bool pBoostAsContextData,
                                                           std::shared_ptr<const DisplayPackageGameData> pPackages = nullptr);

}  // namespace vyk::quillon
