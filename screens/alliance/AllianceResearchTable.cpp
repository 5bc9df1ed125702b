#include "screens/alliance/AllianceResearchTable.h"

#include "screens/base/InfoLevelTable.h"

namespace vyk::quillon {

std::vector<std::shared_ptr<InfoTableColumn>> AllianceResearchBoostColumn::GetColumns(int32_t /*pLevel*/, const data::AllianceResearch& pData) {
  std::vector<std::vector<data::Boost>> levels;
  for (const auto& [level, row] : pData.dataByResearchLevel) {
    std::vector<data::Boost> boosts;
    if (row) {
      boosts = row->GetPlayerBoosts();
      boosts.insert(boosts.end(), row->GetAllianceBoosts().begin(), row->GetAllianceBoosts().end());
    }
    levels.push_back(std::move(boosts));
  }
  std::vector<const std::vector<data::Boost>*> lists;
  lists.reserve(levels.size());
  for (const auto& boosts : levels) lists.push_back(&boosts);
  return BoostColumns(lists, true, Packages);
}

}  // namespace vyk::quillon
