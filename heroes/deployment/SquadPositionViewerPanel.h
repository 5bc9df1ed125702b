#pragma once
// SquadPositionViewerPanel: the panel that shows a squad as vehicles in the small 3D battlefield
// of the squad windows. Each mercenary is a vehicle driving from a spawn point into its row's lane
// on the player's side (and, when the player may see them, the enemy squad on the other side);
// over the lanes it shows which lanes each mercenary targets. With the privilege
// "CustomizeCombatPositions" (a privilege without a condition is refused) the player picks spots and moves
// mercenaries between lanes; without it only the middle lane keeps an empty spot and nothing moves.
//
// Guarantees:
//   - SetSquad shows exactly the given squad: entries still shown are moved (not re-created),
//     each affected row is repositioned once, and the targeting cycle starts 0.3 s later.
//   - Lane target lists: a friend is listed once per lane, an enemy once per entry; the count
//     text is empty at 0.
//   - GetMercPosition of an id not shown is none (hosts skip it).
//   - Every routine the panel starts on the main-loop utility is stopped at ClearUI and when the
//     panel is destroyed; those owned by the panel stop when its object is deactivated.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "heroes/deployment/MercPositionLanes.h"
#include "heroes/deployment/PositionedMercContainer.h"
#include "heroes/deployment/SquadUIPanel.h"
#include "platform/engine/Coroutine.h"

namespace vyk::quillon {

class SquadPositionViewerPanel final : public engine::Cloneable<SquadPositionViewerPanel, SquadUIPanel> {
 public:
  static constexpr const char* PRIVILEGE = "CustomizeCombatPositions";
  static constexpr float CAMERA_LERP_SPEED = 8;
  static constexpr float CAMERA_STOP_DISTANCE = 0.001f;
  static constexpr float TARGETING_STEP = 1.5f;
  static constexpr float SET_SQUAD_TARGETING_DELAY = 0.3f;
  static constexpr float SEND_OFF_SPEED = 95;
  static constexpr float SEND_OFF_ACCELERATION = 60;
  static constexpr float SEND_OFF_REVERSE_SPEED = 10;
  static constexpr float SEND_OFF_DISTANCE = 40;
  static constexpr float VEHICLE_MODEL_SPEED = 25;

  SquadPositionViewerPanel() = default;
  SquadPositionViewerPanel(const SquadPositionViewerPanel& pOther);
  ~SquadPositionViewerPanel() override;

  engine::Ref<engine::Transform> CamPivot;
  engine::Ref<MercPositionLanesContainer> PlayerPositionLanesContainer;
  engine::Ref<MercPositionLanesContainer> EnemyPositionLanesContainer;
  engine::Ref<engine::GameObject> PlayerMercTemplate;
  engine::Ref<engine::GameObject> EnemyMercTemplate;
  engine::Ref<UIDraggableObject> DraggableObjectTemplate;

  std::map<int32_t, std::shared_ptr<MercPositionUIEntry>> PlayerSquadUIEntries;
  std::vector<std::shared_ptr<MercPositionUIEntry>> EnemySquadUIEntries;
  std::map<int32_t, engine::Ref<engine::GameObject>> InstantiatedWorldMercs;
  std::vector<std::pair<engine::Ref<MercPositionLane>, std::vector<std::shared_ptr<MercPositionUIEntry>>>> SquadMercsByLaneContainer;
  engine::Ref<PositionedMercSpot> SpotBeingEdited;
  bool PlayerCanEditMercPositions = false;
  bool PlayerCanViewEnemies = false;
  engine::Coroutine SquadTargetDisplayRoutine;
  engine::Coroutine CamLerpRoutine;

  // The deployment window's set-up: the enemy flag, then the base set-up.
  void Setup(std::shared_ptr<IMercenaryManager> pMercManager, std::shared_ptr<IGameData> pGameData, bool pCanViewEnemies);
  using SquadUIPanel::Setup;

  void SelfInitialize() override;
  void DeactivateTemplates() override;
  void SetSquad(const std::vector<SimMercenaryPtr>& pSquad) override;
  void OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) override {
    OnAssignedMercToSquad(pMerc, SquadPosition::Any, true);
  }
  void OnAssignedMercToSquad(const SimMercenaryPtr& pMerc, SquadPosition pDesiredPosition, bool pPositionMercsInLane);
  void OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) override { OnUnassignedMercToSquad(pMerc, true); }
  void OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc, bool pRearrange);
  void RemoveMercFromSquad(int32_t pMercID, bool pRearrange);
  void MoveMercToPosition(int32_t pMercID, SquadPosition pNewPosition, bool pRepositionLanes);
  std::optional<SquadPosition> GetMercPosition(int32_t pMercID) const;
  void UpdateTroopVisualization(const std::vector<SimMercenary>& pMercs);
  void UpdateTroopVisualizationForMerc(const SimMercenary& pMerc);
  void RepositionAllMercs();
  void SetupEnemyDisplay(std::shared_ptr<std::vector<SimMercenaryPtr>> pEnemies);
  void OnDeploy();
  void ClearUI() override;
  void OnSelectedLane(SquadPosition pPosition);
  void OnSelectedMercSpot(UIModelContextBase* pSpotContext);
  void OnClickedTroopSlot(UIModelContextBase* pSlotContext);
  void DeselectSpot();
  void OnEndEditing();
  void ResetCamera();
  void OnFocusTarget(engine::Vector3 pPosition);
  void BeginDisplayingTargettingForSquad(float pDelay);
  void InterruptTargettingDisplay();
  void BeginDisplayingTargettingForLane(UIModelContextBase* pLaneContext);
  void BeginDisplayingTargettingForMerc(PositionedMercContainer* pContainer);
  library::ValueListPtr GenerateGraphData(const SimMercenary& pMerc) const;
  void HandleMercDragStart(int32_t pMercID, UIDraggableObject* pDraggable);
  void HandleMercDragEndSuccess(const SimMercenaryPtr& pMerc, UIModelContextBase* pTargetContext);
  void HandleMercDragFail(int32_t pMercID);

  // The entries of a lane, in the order they joined it.
  std::vector<std::shared_ptr<MercPositionUIEntry>>& LaneList(MercPositionLane* pLane);

 protected:
  void Update() override;
  void OnEnable() override;

 private:
  std::shared_ptr<MercPositionUIEntry> CreateNewMercPositionUIEntry(const SimMercenaryPtr& pMerc,
                                                                    MercPositionLanesContainer* pLanes);
  void CreateNewFriendlyMercPositionUIEntry(const SimMercenaryPtr& pMerc);
  std::shared_ptr<MercPositionUIEntry> CreateNewEnemyMercPositionUIEntry(const SimMercenaryPtr& pMerc);
  void SetupMercVehicleModel(const std::shared_ptr<MercPositionUIEntry>& pEntry);
  void RemoveWorldMerc(PositionedMercContainer* pContainer);
  // Warps the vehicle to a random spawn point of the side's lanes.
  static void PlaceAtSpawnPoint(PositionedMercContainer* pVehicle, const MercPositionLanesContainer* pLanes);
  void SetLaneTargetsDisplayForMerc(const SimMercenary& pMerc, bool pIsEnemy);
  void RemoveLaneTargetsDisplayForMerc(const SimMercenary& pMerc, bool pIsEnemy);
  std::vector<MercPositionLane*> TargetLanesOf(const SimMercenary& pMerc, bool pIsEnemy) const;
  void ClearPlayer();
  void ClearEnemies();
  void StartOnMainLoop(engine::Routine pRoutine);
  void StopMainLoopRoutines();
  const data::MercenaryData* RowOf(int32_t pMercID) const;

  engine::Routine PositionMercsInLaneWhenReady(engine::Ref<MercPositionLanesContainer> pLanes, SquadPosition pRow,
                                               bool pHardReset);
  void PositionMercsInLane(MercPositionLanesContainer* pLanes, SquadPosition pRow);
  engine::Routine BeginDisplayingTargettingForSquadAfterDelay(float pDelay);
  engine::Routine TrySetupEnemyDisplay(std::shared_ptr<std::vector<SimMercenaryPtr>> pEnemies);
  engine::Routine VisualizeMercPositionData(int32_t pMercID, engine::Ref<UIDraggableObject> pDraggable);
  engine::Routine LerpToTarget(engine::Ref<engine::Transform> pPivot, engine::Vector3 pTarget);

  // The main-loop routines this panel started; stopped at tear-down.
  std::vector<engine::Coroutine> mainLoopRoutines;
  std::shared_ptr<std::vector<SimMercenaryPtr>> enemyList;
  bool initialized = false;
};

}  // namespace vyk::quillon
