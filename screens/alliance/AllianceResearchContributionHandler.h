#pragma once
// AllianceResearchContributionHandler: a research panel's contribute buttons (the research window's
// contribution panel). The panel's context names the research ("ID", searched up the contexts); each cost item
// of ContributionsCollection proposes one more contribution to its index when pressed.
//
//   Contribute(item)   nothing without a research; a full item ("BasePoints" plus the proposed
//                      points reach "MaxPoints") gets "PointsIncrement" 1 and takes nothing; an
//                      item the player cannot pay for n contributions gets "CanAfford" false and
//                      takes nothing; otherwise one more proposal, with the item's
//                      "ProposedPoints" (n × "PointsPerContribution", at most "MaxPoints"),
//                      "ProposedContribution" (n × "ContributionAmount") and "PointsIncrement"
//                      (the fill before this proposal), then UpdateResearchContributions
//   UpdateResearchContributions()
//                      with "TotalPointsRequiredToLevelUp" on the panel: "CurrentContributions"
//                      (the proposals) and "PointsIncrement" (server plus proposed points over the
//                      requirement, clamped to 0..1; 0 for a requirement of 0)
//
// The services come from the container when the component is enabled, with the alliance record
// of that moment. Main thread only.

#include <cstdint>
#include <memory>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/ContributionTracker.h"

namespace vyk::quillon {

class AllianceSharedData;
class IGameData;
class ITransactionTester;

class AllianceResearchContributionHandler final : public engine::Cloneable<AllianceResearchContributionHandler> {
 public:
  AllianceResearchContributionHandler() = default;
  // A copy keeps the scene parts only, each the copy's own where it lies in the copied subtree.
  AllianceResearchContributionHandler(const AllianceResearchContributionHandler& pOther);

  engine::Ref<UIModelContextBase> Context;
  engine::Ref<UIArray> ContributionsCollection;

  int32_t researchID();
  void SetResearchID(int32_t pId) { cachedResearchId = pId; }
  ContributionTracker& GetContributionTracker();
  bool GetCurrentResearch();
  void Contribute(UIModelContextBase* pCostItem);
  void UpdateResearchContributions();

  void OnEnable() override;

 private:
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<ITransactionTester> transactionTester;
  std::shared_ptr<AllianceSharedData> allianceData;
  std::shared_ptr<AllianceResearchData> selectedResearch;
  std::unique_ptr<ContributionTracker> tracker;
  int32_t cachedResearchId = 0;
};

}  // namespace vyk::quillon
