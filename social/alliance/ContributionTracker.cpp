/*
 * Counts the contributions made per cost index for one current research and works out the points
 * they add. SetCurrent selects the research and loads the cost targets of its next level;
 * Contribute and RemoveContribution then change the counts. Points are not stored but computed on
 * each query from the counts, the player's level and the boosts, which needs the services given to
 * Init.
 */
#include "social/alliance/ContributionTracker.h"

#include <cmath>
#include <limits>

#include "app/services/IGameData.h"
#include "core/SaturatingCast.h"
#include "data/core/AllianceGameData.h"
#include "data/core/BoostableUtil.h"
#include "data/core/PlayerVariableUtil.h"

namespace vyk::quillon {

void ContributionTracker::Init(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IDataCenter> pDataCenter) {
  trackerGameData = std::move(pGameData);
  trackerDataCenter = std::move(pDataCenter);
}

void ContributionTracker::SetCurrent(int32_t pResearchId, int32_t pResearchLevel) {
  // Compared before the id is overwritten. Setting the same research again, for instance at a new
  // level, reloads the targets but keeps the counts; another research clears them.
  const bool same = hasCurrentResearch && currentResearchID == pResearchId;
  hasCurrentResearch = true;
  currentResearchID = pResearchId;
  costTargets.clear();
  auto alliance = trackerGameData ? trackerGameData->Alliance() : nullptr;
  const data::AllianceResearch* research = alliance ? alliance->GetAllianceResearch(pResearchId) : nullptr;
  if (research != nullptr && pResearchLevel < AllianceGameData::GetMaxLevel(*research)) {
    // Costs belong to the level being worked towards: at level 3 the targets of level 4 are
    // loaded. At the maximum level the list stays empty and points are 0.
    if (const auto* targets = alliance->GetAllianceResearchCostTargets(pResearchId, pResearchLevel + 1)) costTargets = *targets;
  }
  if (!same) CurrentResearchContributeCountMap->clear();
}

int64_t ContributionTracker::GetAdditionalPointsForCostIndex(int32_t pResearchId, int32_t pIndex) const {
  if (!hasCurrentResearch || pResearchId != currentResearchID) return 0;
  return GetPointsForIndex(pIndex);
}

int64_t ContributionTracker::GetPointsForIndex(int32_t pIndex) const {
  const auto found = CurrentResearchContributeCountMap->find(pIndex);
  if (found == CurrentResearchContributeCountMap->end() || costTargets.empty() || pIndex < 0 ||
      static_cast<size_t>(pIndex) >= costTargets.size()) {
    return 0;
  }
  auto alliance = trackerGameData ? trackerGameData->Alliance() : nullptr;
  if (!alliance || !trackerDataCenter) return 0;
  const int64_t level = PlayerVariableUtil::GetValue(PlayerVariableUtil::PLAYER_LEVEL, *trackerGameData, *trackerDataCenter);
  const auto* cost = alliance->GetAllianceResearchCost(costTargets[static_cast<size_t>(pIndex)].CostId, static_cast<int32_t>(level));
  if (cost == nullptr) return 0;  // no cost row at this level: the index brings nothing
  const float perContribution = BoostableUtil::GetValue(cost->PlayerBoostedPointContribution, *trackerDataCenter);
  const float points = static_cast<float>(found->second) * perContribution;
  // The fraction is dropped after multiplying, not per contribution: 3 contributions of 12.5 give
  // 37.5, so 37 rather than 36.
  return library::SaturatingCast<int64_t>(std::trunc(points));
}

int64_t ContributionTracker::GetTotalAdditionalPointsForCost(int32_t pResearchId) const {
  if (!hasCurrentResearch || pResearchId != currentResearchID || costTargets.empty()) return 0;
  int64_t total = 0;
  // Each index is truncated before it is added, so two indexes worth 37.5 total 74, not 75. Counts
  // at indexes beyond the targets add nothing.
  for (size_t i = 0; i < costTargets.size(); ++i) total += GetPointsForIndex(static_cast<int32_t>(i));
  return total;
}

void ContributionTracker::Contribute(int32_t pIndex) {
  auto& map = *CurrentResearchContributeCountMap;
  auto found = map.find(pIndex);
  if (found == map.end()) {
    map.insert_or_assign(pIndex, 1);
  } else if (found->second < std::numeric_limits<int32_t>::max()) {
    // At the largest int32_t the count stays put instead of overflowing.
    ++found->second;
  }
}

void ContributionTracker::RemoveContribution(int32_t pIndex) {
  auto& map = *CurrentResearchContributeCountMap;
  auto found = map.find(pIndex);
  if (found == map.end()) return;
  if (found->second <= 1) {
    // The last contribution removes the entry instead of leaving a 0, so an index taken back looks
    // the same as one never used.
    map.erase(pIndex);
  } else {
    --found->second;
  }
}

int32_t ContributionTracker::GetContributionsForIndex(int32_t pIndex) const {
  const auto found = CurrentResearchContributeCountMap->find(pIndex);
  return found == CurrentResearchContributeCountMap->end() ? 0 : found->second;
}

// The services from Init are kept, so SetCurrent can follow directly.
void ContributionTracker::Clear() {
  hasCurrentResearch = false;
  currentResearchID = -1;
  costTargets.clear();
  CurrentResearchContributeCountMap->clear();
}

}  // namespace vyk::quillon
