#pragma once
// TechLevelTable and TechLevelColumn: the level information table of one technology and its
// level column, which lists the technology's level ids, one cell per level row in order, each
// cell holding the column's reference ("ColumnRef") and the level id ("Value") and marked as
// changing. TechBoostColumn: the boost columns of the technology's levels (InfoLevelTable.h),
// each entry carrying the level's boost as its context data.
//
// Main thread only.

#include <memory>
#include <vector>

#include "base/ui/TypedInfoTableBase.h"
#include "binding/views/InfoTableColumns.h"
#include "records/TechDataStorage.h"

namespace vyk::quillon {

class TechLevelTable final : public engine::Cloneable<TechLevelTable, TypedInfoTableBase<data::TechData>> {};

class TechBoostColumn final : public engine::Cloneable<TechBoostColumn, InfoColumnBase<data::TechData>> {
 public:
  std::vector<std::shared_ptr<InfoTableColumn>> GetColumns(int32_t pLevel, const data::TechData& pData) override;
};

class TechLevelColumn final : public engine::Cloneable<TechLevelColumn, InfoColumnBase<data::TechData>> {
 public:
  std::shared_ptr<InfoTableColumn> CalculateSingleColumn(int32_t pLevel, const data::TechData& pData) override;
};

}  // namespace vyk::quillon
