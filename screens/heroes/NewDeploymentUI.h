#pragma once
// NewDeploymentUI: the deployment window (scene "NewDeploymentUI", layer "HUD"), in which the
// player puts together the squad that leaves on a march, a rally, a reinforcement, a rescue or a
// mission, gives it troops, sees what it is about to meet, and sends it. The scene is built by
// code (BuildTemplate) and registered by RegisterScene.
//
// Guarantees:
//   - The edited squad is a detached squad (a new one or a clone with id -1): editing never
//     changes a saved squad.
//   - Member limits: a reinforcement holds at most the boosted "MaxMercenariesInReinforcement"
//     less those already at the target (0 while the reinforcement scan has not answered; when it
//     answers the squad is trimmed from the front to the limit), a rally to join the boosted
//     "MaxMercenariesPerRally" less those in the rally, a mission its spots.
//   - Once sent (DidDeploy) every handler returns at once; a failed mission call leaves the
//     window waiting for the player (the back key of the window system closes it).
//   - "State" of the battle information only moves forward from "Unscanned" to "Battle".
//   - Every listener and routine the window starts is removed or stopped at tear-down; answers
//     that come after the window is gone are dropped.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "heroes/deployment/LoadoutSelectionPanel.h"
#include "heroes/deployment/TroopAssignmentPanel.h"
#include "logic/actions/MapWindowUIData.h"
#include "records/DifficultyGameDataStorage.h"
#include "screens/heroes/SquadHandlingUI.h"

namespace vyk::quillon {

class IBountyManager;
class IConditionEvaluator;
class IRallyManager;
class IStaticMissionManager;
class IStoreGenericManager;
class ITransactionTester;
class BoostSharedData;
class IdleMarchSharedData;
class MapPlayerSharedData;
class SimCombatReport;
namespace army {
class IArmyManager;
}
namespace map {
class IMapManager;
}

class NewDeploymentUI final : public engine::Cloneable<NewDeploymentUI, SquadHandlingUI<NewDeploymentUIData>> {
 public:
  static constexpr float DELAYED_STARTUP_TIME = 0.1f;
  static constexpr const char* EnemyGraphKey = "EnemyGraphData";
  static constexpr const char* MISSION_SQUAD_KEY = "MissionLatestSquad";
  static constexpr const char* COMBATIVE_SQUAD_KEY = "CombativeSquadContainer";
  static constexpr const char* TOO_MANY_FOR_MISSION = "Too many mercs for mission!";
  static constexpr const char* MISSION_REPORT_ID = "MissionReport";
  static constexpr float HARD_FIGHT_RATIO = 1.5f;
  static constexpr float EASY_FIGHT_RATIO = 0.85f;
  // What a power the shared logic could not work out (a negative result) shows as; such a
  // power chooses no difficulty band, so neither the carry nor the hard-fight warning follows one.
  static constexpr const char* UNKNOWN_POWER_TEXT = "?";
  // The squad panels of the scene: the march's five slots, and the bounty mission's preset slots.
  static constexpr const char* SQUAD_INFO_PANEL = "SquadInfoPanel";
  static constexpr const char* BOUNTY_INFO_PANEL = "BountyInfoPanel";
  static constexpr float SCAN_LIFETIME = 86400;
  // The cover over a roster entry shown while its mercenary is busy (its press says so).
  static constexpr const char* BUSY_MERC_COVER = "UnavailableView/Unavailable";

  NewDeploymentUI();
  NewDeploymentUI(const NewDeploymentUI& pOther);
  ~NewDeploymentUI() override;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  // Injected.
  std::shared_ptr<IScanRecordLookup> ScanManager;
  std::shared_ptr<map::IMapManager> MapManager;
  std::shared_ptr<army::IArmyManager> ArmyManager;
  std::shared_ptr<IRallyManager> RallyManager;
  std::shared_ptr<IBountyManager> bountyManager;
  std::shared_ptr<IStaticMissionManager> staticMissionManager;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<IStoreGenericManager> storeManager;
  std::shared_ptr<ITransactionTester> transactionTester;
  // Scene parts.
  engine::Ref<::vyk::quillon::LoadoutSelectionPanel> LoadoutSelectionPanel;
  engine::Ref<::vyk::quillon::TroopAssignmentPanel> TroopAssignmentPanel;
  engine::Ref<UIModelContextBase> BattleInfoContext;
  engine::Ref<engine::GameObject> DeploymentTransitionObject;

  DeploymentMapDataContainer WorldData;
  std::vector<SimMercenaryPtr> EnemySimSquad;
  const data::DifficultyData* CurrentBattleDifficulty = nullptr;
  std::vector<SimMercenaryPtr> autoAssignableSimMercs;
  int32_t MaxConcurrentMarches = 0;
  int32_t CurrentMarchTime = 0;
  bool DidDeploy = false;
  bool isInIdleMode = false;
  std::string DeploymentError;
  library::Value DeploymentErrorGoToContext;
  std::vector<data::Obtainable> scanCosts;
  // The rewards of the last mission report (the report's "localRewards", then a completed static
  // mission's own rewards), as display dictionaries.
  library::ValueListPtr ReportRewards;

  // Controls.
  void OnCloseWindowClicked();
  void OnSelectSquad(UIModelContextBase* pSquadItem);
  void OnSelectEmptySquad();
  void OnSelectLane(UIModelContextBase* pLaneItem);
  void OnDidTryToAssignBusyMerc(UIModelContextBase* pMercItem);
  void OnAutoAssignTroops() { TryAutoAssignTroops(true); }
  void OnOpenTroopsPanel();
  void OnScanEnemyPressed();
  void OnDeploy();
  void OnCouldntDeploy();
  void OnDidFinishDeploymentSuccessfully();
  // Whether the battle information shows the button of that state key enabled.
  bool ButtonIsEnabled(const char* pStateKey) const;

  void OnAssignSquadMember(UIModelContextBase* pContext, SquadPosition pAtPosition = SquadPosition::Any) override;
  void OnUnassignSquadMember(UIModelContextBase* pContext) override;
  void OnMercMovedPosition(int32_t pMercID, SquadPosition pPosition) override;
  void OnSelectMercSlot(UIModelContextBase* pContext) override;
  void UpdateGraphData() override {}

  // Editing.
  bool CanAssignSquadMember(int32_t pMemberCount, std::string& pMessage) const;
  void SetSquad(const std::shared_ptr<mercenary::PlayerSquad>& pSquad);
  bool TryRemoveSquadMember(int32_t pMercID);
  bool TryAutoAssignTroops(bool pForce);
  void ToggleBalanceTroopsButton(bool doShow = true);
  void CleanUpUI();
  void OnClosedEditPane();
  void Pan3DView(UIModelContextBase* pItem);
  void OnServerFetchedSquads();
  // The reinforcement target's count as the limit uses it (0 before the scan answered).
  int32_t MercsAlreadyReinforcing() const;

  // Battle information.
  void SetupDeploymentTargetDisplay(NewDeploymentUIData& pData);
  void SetupScan();
  bool SetScanCosts();
  void OnScanEnemyCompleted();
  void SetLastScanTime(const std::shared_ptr<IScanData>& pScanData);
  void UpdatePlayerSquadStats();
  // The enemy list's power; -1 when the shared logic cannot work it out.
  double GetEnemyPower(const std::vector<SimMercenaryPtr>& pEnemies);
  void UpdateDeployButtonState();
  void SetDeployErrorMessage(const std::string& pMessage, const library::Value& pGoToContext);
  void OnBoostDataChanged(std::shared_ptr<BoostSharedData> pData);
  void OnIdleMarchChanged(std::shared_ptr<IdleMarchSharedData> pData);
  void OnMapDataChanged(std::shared_ptr<MapPlayerSharedData> pData);

  // Sending.
  void BeginDeploymentTransition();
  void SaveCombativeSquadForAutoDeploy();
  SimPlayerArmy CreatePlayersArmy();
  void OpenReportScreen(const std::shared_ptr<SimCombatReport>& pReport);

 protected:
  void SelfInject() override;
  void Setup(NewDeploymentUIData& pData) override;
  void TearDown() override;
  void PerformWindowIn() override;
  void PerformWindowOut() override;
  void DelayedStartup() override;
  std::shared_ptr<WindowUIData> AcceptData(std::shared_ptr<WindowUIData> pData) override;

 private:
  void HandleTroopAssignment(int32_t pMercID, const data::UnitData* pUnit, int64_t pDesired, int64_t pMax, int64_t pAvailable);
  void OnTroopsAssignedManually();
  void OnUnitDataChanged(std::shared_ptr<InventorySharedData> pData);
  void OnMercDataChanged(std::shared_ptr<MercenarySharedData> pData);
  void HandleDraggableEntry(UIModelContextBase* pEntry, UIDraggableObject* pDraggable) { HandleDraggableUIEntry(pEntry, pDraggable); }
  void OpenEditPane(UIModelContextBase* pItem, const std::string& pState);
  void ScanTarget();
  // What focusing a rescue march needs once the window is gone.
  struct RescueFocus {
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<map::IMapManager> mapManager;
    std::shared_ptr<WindowUIManager> windows;
  };
  static void FocusRescueMarch(const RescueFocus& pServices, int64_t pArmyId);
  void ShowMissionFailure(const std::string& pPrefix, const std::string& pError);
  void TrimSquadToLimit();
  void Unsubscribe();
  engine::Routine LoadLatestSquad();
  std::string LatestSquadKey() const;
  IWindowUIStack* GameStack() const;
  void Prompt(std::shared_ptr<PromptConfig> pConfig, bool pShuffle = true) const;
  std::vector<SimMercenary> MembersAsValues() const;

  bool subscribed = false;
  engine::Coroutine latestSquadRoutine;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  TroopAssignmentPanel::TroopAssignmentHandler::Callable troopHandler;
};

}  // namespace vyk::quillon
