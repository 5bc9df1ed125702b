#pragma once
// TechLevelTable and TechLevelColumn: the level information table of one technology and its
// level column, which lists the technology's level ids, one cell per level row in order, each
// cell holding the column's reference ("ColumnRef") and the level id ("Value") and marked as
// changing.
//
// Main thread only.

#include <memory>

#include "binding/views/InfoTableColumns.h"
#include "records/TechDataStorage.h"

namespace vyk::quillon {

class TechLevelTable final : public engine::Cloneable<TechLevelTable, TypedInfoTableBase<data::TechData>> {};

class TechLevelColumn final : public engine::Cloneable<TechLevelColumn, InfoColumnBase<data::TechData>> {
 public:
  std::shared_ptr<InfoTableColumn> CalculateSingleColumn(int32_t pLevel, const data::TechData& pData) override;
};

}  // namespace vyk::quillon
