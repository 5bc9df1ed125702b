/*
 * Builds the columns of a technology's level table from its level rows, ignoring the requested
 * level. Level ids become one cell per row; the boosts go to BoostColumns as one list per level,
 * in row order. Without rows the level column is empty.
 */
#include "screens/economy/research/TechLevelTable.h"

#include "screens/base/InfoLevelTable.h"

namespace vyk::quillon {

std::shared_ptr<InfoTableColumn> TechLevelColumn::CalculateSingleColumn(int32_t /*pLevel*/, const data::TechData& pData) {
  auto column = std::make_shared<InfoTableColumn>();
  if (!pData.Levels) return column;
  for (const data::TechLevelData& level : *pData.Levels) {
    auto cell = std::make_shared<library::ValueDictionary>();
    (*cell)["ColumnRef"] = library::Value(ColumnRef());
    (*cell)["Value"] = library::Value(level.LevelId);
    column->AddEntry(std::move(cell), true);
  }
  return column;
}

std::vector<std::shared_ptr<InfoTableColumn>> TechBoostColumn::GetColumns(int32_t /*pLevel*/, const data::TechData& pData) {
  std::vector<const std::vector<data::Boost>*> boosts;
  if (pData.Levels) {
    // Stores addresses, not copies, so the rows must stay unchanged until BoostColumns returns.
    for (const data::TechLevelData& level : *pData.Levels) boosts.push_back(&level.GetBoosts());
  }
  return BoostColumns(boosts, true);
}

}  // namespace vyk::quillon
