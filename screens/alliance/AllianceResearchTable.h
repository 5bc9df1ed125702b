#pragma once
// AllianceResearchTable and AllianceResearchBoostColumn: the level information table of one
// alliance research and its boost columns. A level's boosts are its player boosts followed by its
// alliance boosts (a level stored without a record has none); the columns are those of the
// building table's boost column (screens/base/InfoLevelTable.h), each entry carrying the level's
// boost as its context data.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ui/TypedInfoTableBase.h"
#include "binding/views/InfoTableColumns.h"
#include "records/AllianceGameDataStorage.h"

namespace vyk::quillon {

class DisplayPackageGameData;

class AllianceResearchTable final : public engine::Cloneable<AllianceResearchTable, TypedInfoTableBase<data::AllianceResearch>> {};

class AllianceResearchBoostColumn final : public engine::Cloneable<AllianceResearchBoostColumn, InfoColumnBase<data::AllianceResearch>> {
 public:
  std::vector<std::shared_ptr<InfoTableColumn>> GetColumns(int32_t pLevel, const data::AllianceResearch& pData) override;
  // The boosts' display packages: the game data's unless set.
  std::shared_ptr<const DisplayPackageGameData> Packages;
};

}  // namespace vyk::quillon
