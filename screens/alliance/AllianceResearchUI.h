#pragma once
// AllianceResearchUI: the alliance research window (AllianceResearchUIData, scene
// "AllianceResearchUI", layer "HUD"). It lists the alliance's researches (AllianceSharedData) in
// the alliance's order, lets the player select one, propose contributions to the cost items of its
// next level and send them, and lets a member whose rank holds "Research_Tech_Order" reorder the
// list.
//
// Window context: "SelectedState" ("NoneSelected" / "ResearchSelected"), "SelectedResearch" (the
// selected item's value map; absent without a selection), "CurrentContributions" (the proposal
// map), "ShowOrderLock" (bool) and "OrderState" ("OrderingActive" / "OrderingInactive").
// Research item: "ID", "DataType", "Level", "Context", "TotalPointsRequiredToLevelUp", "LevelsRemaining",
// "MaxLevel", "LevelState" ("Zero", "Max", "Progress"), "IsMaxLevel", the display package's
// entries, "ThisLevelDesc" (level above 0), "NextLevel" and "NextLevelDesc" (below the maximum),
// "PointsBase", "PointsIncrement", "CostList", "IsSelected", "SelectedState" ("Selected" /
// "Default"). Cost item: "IndexId", "Obtainable", "BasePoints", "MaxPoints", "ProposedPoints",
// "ContributionAmount", "PointsPerContribution", "Display", "PointsBase", "ProposedContribution",
// "CanAfford", "PointsIncrement".
//
// Level descriptions join the texts of the level's player boosts with "\n"; each text is the
// boost's display package "LocDescriptionReference" with the wildcards "{Boost:Additive}",
// "{Boost:Percentage}", "{Boost:AdditiveShowOperation}" and "{Boost:PercentShowOperation}" ("+"
// before a positive amount, nothing otherwise).
//
// Contributions: a proposal for a cost item is taken only while the item is not full and the
// player can pay the whole proposed amount (with the insufficient-funds prompt); taking one back
// needs no test. Contribute sends the proposals of the selected research and clears them; with
// nothing selected or nothing proposed it sends nothing.
//
// Order (OrderTracker): items take the server's order when first seen; the member's moves are kept
// across refreshes, but while the member has no unsent moves a new server order (another member's
// change) is taken as the local order too, so the next sending never writes back a stale order.
// Confirm sends the order when it differs and the rank allows it, else shows the permission prompt;
// closing sends it without a prompt.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/AssignedOrderChild.h"
#include "binding/lists/UIArray.h"
#include "core/OrderedMap.h"
#include "logic/actions/ProfileUIData.h"
#include "records/BoostableNumber.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/ContributionTracker.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class AllianceManager;
class AllianceResearchContributionHandler;
class AllianceResearchTable;
class AllianceSharedData;
class IGamePrompts;
class ILevelConditionEvaluator;
class ITransactionTester;

class AllianceResearchUI final : public engine::Cloneable<AllianceResearchUI, AshveldUI<AllianceResearchUIData>> {
 public:
  static constexpr const char* positiveOperation = "+";
  static constexpr const char* negativeOperation = "";
  static constexpr const char* CONTRIBUTIONS_CONTEXT_KEY = "CurrentContributions";
  static constexpr const char* SELECTED_RESEARCH_CONTEXT_KEY = "SelectedResearch";
  static constexpr const char* SELECTED_RESEARCH_ID_CONTEXT_KEY = "ID";
  static constexpr const char* ORDER_PRIVILEGE = "Research_Tech_Order";
  static constexpr const char* RESEARCH_DATA_TYPE = "AllianceResearch";

  // The local and the last received order of the researches.
  class OrderTracker {
   public:
    // pAdoptServerOrder: a known research takes the server order as its local order too.
    void UpdateChild(AssignedOrderChild* pChild, int32_t pResearchId, int32_t pServerOrder, bool pAdoptServerOrder = false);
    void ShiftOrderUp(int32_t pResearchId);
    void ShiftOrderDown(int32_t pResearchId);
    void Swap(int32_t pResearchId, int32_t pOrder, int32_t pTargetOrder);
    bool GetIDFromOrder(int32_t pOrder, int32_t& pResearchId) const;
    void ChangeOrder(int32_t pResearchId, int32_t pOrder);
    bool IsLocalOrderDifferent() const;
    const library::OrderedMap<int32_t, int32_t>& GetOrderMap();
    void Clear();
    int32_t LocalOrder(int32_t pResearchId) const;

   private:
    library::OrderedMap<int32_t, engine::Ref<AssignedOrderChild>> KeyItemDictionary;
    library::OrderedMap<int32_t, int32_t> KeyOrderDictionary;
    library::OrderedMap<int32_t, int32_t> InitalKeyOrderDictionary;
    library::OrderedMap<int32_t, int32_t> orderKeyDictionary;
  };

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(AllianceResearchUIData& pData) override;
  void TearDown() override;
  void CloseWindow() override;

  void OnAllianceChanged(const std::shared_ptr<AllianceSharedData>& pData);
  void MapResearchData(UIModelContextBase* pItem, const AllianceResearchData& pResearch, int32_t pIndex);
  library::ValueListPtr GetCostContextListForResearch(const AllianceResearchData& pResearch,
                                                      const std::vector<data::AllianceResearchCostTarget>& pCostTargets);
  std::string GetLevelDescription(const data::AllianceResearchLevelData& pLevelData) const;
  std::string TurnBoostListIntoString(const std::vector<data::Boost>& pBoosts) const;
  void SetSelected(int32_t pResearchId, int32_t pLevel, UIModelContextBase* pItem);
  void SetNoneSelected();
  void OnContributionsChanged();

  void OnResearchItemClicked(UIModelContextBase* pItem);
  void OnAddContributionClicked(UIModelContextBase* pCostItem);
  void OnRemoveContributionClicked(UIModelContextBase* pCostItem);
  // Lists the cost items (an empty list: none).
  void MapCostItems(const library::ValueListPtr& pCostList);
  void OnClearContributionClicked();
  void OnContributeClicked();

  void SetOrderingState(bool pOrdering);
  void ShiftOrderUp(UIModelContextBase* pItem);
  void ShiftOrderDown(UIModelContextBase* pItem);
  void ConfirmResearchOrder() { CheckAndSendResearchOrder(true); }
  void CheckAndSendResearchOrder(bool pWithPrompt);

  // Scene parts. The research rows stand in a column left of the screen's middle, each a row's
  // height below the one before, with "UpButton" and "DownButton" at its right end; the
  // contribution panel stands right of the middle, so that neither covers the other.
  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> Context;
  engine::Ref<UIArray> ResearchItemArray;
  // The cost items of the selected research ("CostItemArray", rows "CostItem" carrying a cost
  // item's keys): "AddButton" proposes one more contribution, "RemoveButton" takes one back.
  engine::Ref<UIArray> CostItemArray;
  // The selected research's level table ("LevelTable", columns "Level" and "Boost"), built at
  // each selection and refresh.
  static constexpr const char* LEVEL_TABLE = "LevelTable";
  static constexpr const char* LEVEL_COLUMN = "Level";
  static constexpr const char* BOOST_COLUMN = "Boost";
  AllianceResearchTable* LevelTable() const;
  // The selected research's contribution panel ("ContributionPanel"): rows
  // "ContributionsCollection/ContributionItem" with a "ContributeButton" each, and "SendButton",
  // which sends the panel's proposals and clears them. Hidden with nothing selected; a new
  // research or level starts it afresh.
  static constexpr const char* CONTRIBUTION_PANEL = "ContributionPanel";
  AllianceResearchContributionHandler* ContributionPanel() const;

  ContributionTracker& Contributions() { return contributionTracker; }
  OrderTracker& Orders() { return orderTracker; }
  bool IsResearchReordered() const { return isResearchReordered; }
  int32_t CurrentResearch() const { return currentResearch; }

 protected:
  void SelfInject() override;

 private:
  void Refresh();
  bool HasOrderPermission() const;
  void Subscribe(bool pOn);
  void ShowContributionPanel(UIModelContextBase* pItem);
  void SendPanelContributions(AllianceResearchContributionHandler& pPanel);

  std::shared_ptr<AllianceManager> allianceManager;
  std::shared_ptr<ILevelConditionEvaluator> conditionEvaluator;
  std::shared_ptr<ITransactionTester> transactionTester;
  std::shared_ptr<IGamePrompts> prompts;
  ContributionTracker contributionTracker;
  OrderTracker orderTracker;
  int32_t currentResearch = -1;
  bool hasCurrentResearch = false;
  bool isResearchReordered = false;
  bool subscribed = false;
  int32_t panelResearch = -1;
  int32_t panelLevel = -1;
  // Taken before each mapping: whether a known research takes a new server order as its own.
  bool adoptServerOrder = true;
  std::vector<std::shared_ptr<AllianceResearchData>> allianceResearchData;
};

}  // namespace vyk::quillon
