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
class IGameData;

class AllianceResearchTable final : public engine::Cloneable<AllianceResearchTable, TypedInfoTableBase<data::AllianceResearch>> {
 public:
  AllianceResearchTable() = default;
  // A copy fills the copy of its display context (a context outside the copied subtree stays).
  AllianceResearchTable(const AllianceResearchTable& pOther);

  // The levels of the research a context names ("ID" and "Level"); nothing when either is
  // missing or the game data has no such research. The research's display package goes into
  // DisplayContext when the scene sets one.
  void SetLevelTable(UIModelContextBase* pContext);
  engine::Ref<UIModelContextBase> DisplayContext;

 protected:
  void OnInit() override;

 private:
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
};

// The level numbers of a research: one entry per level record, in the records' order, each
// "ColumnRef" (the column's reference) and "Value" (the level), each marked as a change.
class AllianceResearchLevelColumn final : public engine::Cloneable<AllianceResearchLevelColumn, InfoColumnBase<data::AllianceResearch>> {
 public:
  std::shared_ptr<InfoTableColumn> CalculateSingleColumn(int32_t pLevel, const data::AllianceResearch& pResearch) override;
};

class AllianceResearchBoostColumn final : public engine::Cloneable<AllianceResearchBoostColumn, InfoColumnBase<data::AllianceResearch>> {
 public:
  std::vector<std::shared_ptr<InfoTableColumn>> GetColumns(int32_t pLevel, const data::AllianceResearch& pData) override;
  // The boosts' display packages: the game data's unless set.
  std::shared_ptr<const DisplayPackageGameData> Packages;
};

}  // namespace vyk::quillon
