#pragma once
// ContributionTracker: the proposed contributions of the player to one alliance research, before
// they are sent as one request (research id and, per cost index, the number of contributions).
//
//   SetCurrent(id, level)  makes the research current; its cost targets are those of level + 1
//                          (none at the maximum level); the proposals survive only when the same
//                          research stays current (so they apply, index by index, to the new
//                          level's cost targets)
//   GetPointsForIndex(i)   count × the boosted points one contribution brings at the player's
//                          level ("PlayerLevel"), multiplied as 32-bit floats and truncated toward
//                          zero; 0 without proposals for i, without cost targets, for i out of the
//                          targets or without a cost row at that level
//   GetAdditionalPointsForCostIndex(id, i), GetTotalAdditionalPointsForCost(id)
//                          the same for the current research only (0 for any other id)
//   Contribute(i)          one more proposal for i; RemoveContribution(i) one fewer (an index
//                          reaching 0 leaves the map)
//   GetContributionsMap()  the live proposal map: one object for the tracker's life, so every
//                          holder sees later changes and emptying it empties it for all
//   Clear()                no current research (id -1, no cost targets) and no proposals
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/IDataCenter.h"
#include "core/OrderedMap.h"
#include "records/AllianceGameDataStorage.h"

namespace vyk::quillon {

class IGameData;

class ContributionTracker {
 public:
  using ContributionMap = library::OrderedMap<int32_t, int32_t>;

  ContributionTracker() : CurrentResearchContributeCountMap(std::make_shared<ContributionMap>()) {}

  void Init(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IDataCenter> pDataCenter);
  void SetCurrent(int32_t pResearchId, int32_t pResearchLevel);
  int64_t GetAdditionalPointsForCostIndex(int32_t pResearchId, int32_t pIndex) const;
  int64_t GetPointsForIndex(int32_t pIndex) const;
  int64_t GetTotalAdditionalPointsForCost(int32_t pResearchId) const;
  void Contribute(int32_t pIndex);
  void RemoveContribution(int32_t pIndex);
  void ClearContributions() { CurrentResearchContributeCountMap->clear(); }
  int32_t GetContributionsForIndex(int32_t pIndex) const;
  const std::shared_ptr<ContributionMap>& GetContributionsMap() const { return CurrentResearchContributeCountMap; }
  void Clear();

  bool HasCurrentResearch() const { return hasCurrentResearch; }
  int32_t CurrentResearchID() const { return currentResearchID; }
  const std::vector<data::AllianceResearchCostTarget>& CurrentResearchCostTargets() const { return costTargets; }

 private:
  std::shared_ptr<IGameData> trackerGameData;
  std::shared_ptr<library::IDataCenter> trackerDataCenter;
  bool hasCurrentResearch = false;
  int32_t currentResearchID = -1;
  std::vector<data::AllianceResearchCostTarget> costTargets;
  const std::shared_ptr<ContributionMap> CurrentResearchContributeCountMap;
};

}  // namespace vyk::quillon
