#pragma once
// PlayerBaseManager: the player base service. It owns the run-time model of the base: one record
// per building (keyed by its unique id), one per slot (keyed by slot id), the props of the scene
// and the layout record (the blob "base_prefs"), and publishes the buildings, slots and selection
// as the three base records of the data centre.
//
// Start-up job "PLAYER_BASE_BUILDINGS" (level 3, after the base scene, the game data, the live
// update, the blob store and the player document): reads the layout, registers the scene's slots,
// places them and the props from the layout, turns the buildings section of the player document
// (read once) into building records, loads one model per building and waits until every model
// request has ended, then registers the reply listeners and starts the frame step. The base is
// announced (TransitionNotifications::TRANSITION_TO_BASE) by the game flow once its context is
// current, not by this job: the job ends while the loading screen is still up, before the game
// scripts listen for the change of context.
//
// Guarantees:
//   - A model request that cannot be answered (no template, a level-0 building that is not under
//     construction, no player document) ends at once, so the job always finishes; each building
//     type without a model is logged once.
//   - Document completion times (server epoch milliseconds) become client-clock seconds against
//     the server time now; a document's 0 lands before the clock's start (no timer). One entry per
//     slot: of two, the later wins.
//   - Commands send their request and raise their notification at once; a refused command (no
//     such building, a timer running) sends and raises nothing. An error reply fails the task of
//     its request, and the objectives are told only of a construction or upgrade the server
//     accepted.
//   - Replies: a construction or upgrade reply starts the timer of a building of the map (a
//     negative remaining time counts as none left); a speed-up reply moves the running timer
//     (upgrade first) and never starts one; a demolition reply starts the demolition timer of an
//     idle building (whole seconds); a relocation reply moves the building to a registered slot;
//     an instant demolition removes the building at once. A construction the server accepts on a
//     fixed slot that holds no building (a resource slot's construction, a rebuild from the
//     information window) puts the new building there at once, level 0 with its timer running
//     and its level-1 model on the slot, as a construction at the layout editor's cursor does;
//     the task of ConstructBuilding completes with the reply once that is done.
//   - Frame step: an upgrade whose end is strictly before the clock completes (level + 1, the new
//     model asked for; BUILDING_UPGRADED or, at level 1, BUILDING_CONSTRUCTED raised and the
//     document flush sent once the model is in; a level without a model announces nothing); a
//     demolition that has ended removes the building (BUILDING_DEMOLISHED, flush). Slot
//     registrations of a frame are announced once. The selection is dropped once the camera
//     moves away from the focus it panned to.
//   - A building demolished in the layout editor (a movable one) loses its slot's layout entry
//     when the server reports it demolished, not before.
//   - Reset (session and game): listeners removed, models destroyed, selection cleared, created
//     slots destroyed and all slots dropped, frame step stopped; the layout and props stay.
//
// Main thread only: replies, task continuations, model callbacks and the frame step run there.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "app/runtime/ITime.h"
#include "app/services/IBlobManager.h"
#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "base/BuildingCommands.h"
#include "base/IPlayerBaseManager.h"
#include "base/PlayerBaseSelectionSharedData.h"
#include "base/PlayerBaseSharedDataInternal.h"
#include "base/SceneObjectInputHandler.h"
#include "base/scene/SlotZoneRubble.h"
#include "base/model/BasePlayerPrefs.h"
#include "base/scene/IBuildingAssetManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/OperationTracker.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/conditions/IObjectiveManager.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/BuildingsMessages.h"
#include "net/messages/DeveloperMessages.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "ui/game/INoticeableSource.h"
#include "player/IPlayerDocumentManager.h"

namespace vyk::quillon {

class IConditionEvaluator;
class PlayerBaseSlotHandler;

class PlayerBaseManager final : public BaseGameManager,
                                public IPlayerBaseManager,
                                public IBuildingCommands,
                                public INoticeableSource,
                                public di::IDisposable {
 public:
  static constexpr const char* SAVE_KEY = "base_prefs";
  static constexpr const char* JOB_NAME = "PLAYER_BASE_BUILDINGS";
  static constexpr const char* BUILDING_SUPPLY_NOTICE = "Noticeable.BuildingSupplyAvailable";
  static constexpr float BREAK_OFF_DISTANCE = 1.0F;

  struct Services {
    std::shared_ptr<network::IQuillonServerConnection> serverConnection;
    std::shared_ptr<library::INotificationCenter> notificationCenter;
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
    std::shared_ptr<IBuildingAssetManager> assetManager;
    std::shared_ptr<IObjectiveManager> objectiveManager;
    std::shared_ptr<IBlobManager> blobManager;
    std::shared_ptr<IPlayerDocumentManager> documentManager;
    std::shared_ptr<servertime::IServerTimeManager> timeManager;
    std::shared_ptr<library::ITaskRunner> taskRunner;
    std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  };

  PlayerBaseManager(Services pServices, const library::ITime& pTime);
  ~PlayerBaseManager() override;
  PlayerBaseManager(const PlayerBaseManager&) = delete;
  PlayerBaseManager& operator=(const PlayerBaseManager&) = delete;

  static const std::vector<MethodDeclaration<PlayerBaseManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializePlayerBaseBuildings();
  void ResetManager();

  // --- IPlayerBaseManager -------------------------------------------------------------------------
  library::LightweightAction<>& BuildingsDataLoaded() override { return buildingsDataLoaded; }
  BuildingEvent& BuildingObjectLoaded() override { return buildingObjectLoaded; }
  BuildingEvent& BuildingConstructed() override { return buildingConstructed; }
  BuildingEvent& BuildingUpgraded() override { return buildingUpgraded; }
  library::LightweightAction<>& PropInstanceRegistered() override { return propInstanceRegistered; }
  library::LightweightAction<>& PropInstanceUnregistered() override { return propInstanceUnregistered; }

  std::shared_ptr<IPlayerBaseBuilding> GetBuildingAttachedToSlot(int32_t pSlotId) const override;
  std::shared_ptr<IPlayerBaseBuilding> TryGetConstructedBuildingByUniqueID(int64_t pUniqueId) const override;
  std::shared_ptr<network::ResponseTask> ConstructBuilding(int32_t pBuildingTypeId, int32_t pSlotId, bool pInstant) override;
  std::shared_ptr<BuildingTask> ConstructDynamicBuilding(const data::BuildingData& pBuilding, int32_t pSlotId,
                                                         engine::GameObject* pReference) override;
  void SaveBuildingPrefs(int32_t pSlotId, engine::GameObject* pReference) override;
  std::shared_ptr<MoveableObjectPrefs> GetBuildingPref(int32_t pSlotId) const override;
  void RemoveBuildingPrefs(int32_t pSlotId) override;
  void RegisterProp(BasePropHandler* pProp) override;
  void UnregisterProp(BasePropHandler* pProp) override;
  SceneObjectInputHandler* InstantiateProp(const std::string& pTemplateName) override;
  int64_t SaveNewProp(int32_t pDefinitionId, const std::string& pTemplateName, engine::GameObject* pObject,
                      const std::string& pGraphId) override;
  void EditProp(int64_t pPropId, engine::GameObject* pObject, const std::string& pGraphId) override;
  void RemoveProp(int64_t pPropId) override;
  std::shared_ptr<MoveableObjectPrefs> GetPropPref(int64_t pPropId) const override;
  std::vector<BasePropHandler*> GetBasePropInstances() const override;
  void DemolishBuilding(int64_t pUniqueId, bool pInstant) override;
  void RelocateBuilding(int64_t pUniqueId, int32_t pDestinationSlotId) override;
  using IPlayerBaseManager::SpeedUpBuilding;
  void SpeedUpBuilding(int64_t pUniqueId, const std::vector<data::ItemAmount>& pItems) override;
  void GetManufacturingBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput, bool pIncludeRepair) const override;

  // --- IBuildingCommands --------------------------------------------------------------------------
  std::shared_ptr<network::ResponseTask> UpgradeBuilding(int64_t pUniqueId, bool pInstant) override;
  std::shared_ptr<network::ResponseTask> FinishFreeBuildingConstruction(int64_t pBuildingId) override;
  // The one-item speed-up of both interfaces.
  void SpeedUpBuilding(int64_t pUniqueId, const data::ItemAmount& pItem) override {
    SpeedUpBuilding(pUniqueId, std::vector<data::ItemAmount>{pItem});
  }

  // --- noticeable source --------------------------------------------------------------------------
  int32_t GetCountForType(const std::string& pNoticeName) override;
  const ContextItems& GetContextItemsForType(const std::string& pNoticeName) override;

  // --- state, reachable for the tests of their rules ---------------------------------------------
  const std::shared_ptr<PlayerBaseSharedDataInternal>& SharedData() const { return sharedData; }
  std::shared_ptr<PlayerBaseSlot> GetSlot(int32_t pSlotId) const;
  std::shared_ptr<PlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const;
  size_t SlotCount() const { return baseSlotInstancesByUid->size(); }
  SlotZoneRubbleController* ZoneRubbles() const { return zoneRubbleController.get(); }

  // Builds the buildings of the document (one per slot) and asks for their models; the tracker
  // counts the model requests that have not ended.
  void ProcessPlayerBaseSetup(const std::vector<network::playerdocument::protobuf::BuildingInstanceDTOProto>& pBuildings);
  bool HaveModelsLoaded() const { return buildingTracker.HaveOperationsFinished(); }
  void RegisterBaseSlot(PlayerBaseSlotHandler* pHandler);
  void CreateSlotIfNonExistent(int32_t pSlotId);
  void SetupPlayerBaseSlots();
  void InitializeBaseProps();
  void InitializeServerListeners();
  void UninitializeServerListeners();
  void OnUpgradeBuildingReply(const std::shared_ptr<network::servermessages::UpgradeBuildingNetResponse>& pReply);
  void OnSpeedupBuildingReply(const std::shared_ptr<network::servermessages::SpeedupBuildingNetResponse>& pReply);
  void OnDemolishBuildingReply(const std::shared_ptr<network::servermessages::DemolishBuildingNetResponse>& pReply);
  void OnRelocateBuildingReply(const std::shared_ptr<network::servermessages::RelocateBuildingNetResponse>& pReply);
  void OnRetrieveSetupReply(const std::shared_ptr<network::servermessages::RetrievePlayerBaseSetupNetResponse>&) {}
  void Update();

  void Dispose() override;

 private:
  using BuildingInstanceDTOProto = network::playerdocument::protobuf::BuildingInstanceDTOProto;

  engine::Routine SetupPlayerBase();
  engine::Routine RequestAndLoadPlayerBuildings();
  void SetupSlotPositions();
  void PlaceFromLayout(engine::Transform* pTarget, const MoveableObjectPrefs& pEntry) const;
  library::SerializableVector3 RelativePosition(engine::GameObject* pObject) const;
  PlayerBaseSceneSpecifier* SceneRoot() const;
  engine::Transform* SceneRootTransform() const;
  engine::Transform* SlotsParent() const;
  void DestroyAllBuildings();
  void ResetBaseSlots();
  void AttachBuildingToSlot(const std::shared_ptr<PlayerBaseBuilding>& pBuilding, bool pIgnoreSceneObject);
  bool LoadModel(const std::shared_ptr<PlayerBaseBuilding>& pBuilding, int32_t pLevel, void (PlayerBaseManager::*pCallback)(engine::GameObject*, int64_t));
  void BuildingSceneObjectLoadedCallback(engine::GameObject* pObject, int64_t pUniqueId);
  void AttachLoadedModel(engine::GameObject* pObject, int64_t pUniqueId);
  // The construction request; its task passes the reply on once the construction is reported
  // and, for a fixed slot (pOnFixedSlot), the new building is recorded there.
  std::shared_ptr<network::ResponseTask> SendConstruction(int32_t pBuildingTypeId, int32_t pSlotId, bool pInstant,
                                                          bool pOnFixedSlot);
  // A construction the server accepted on a free fixed slot: the new building (the reply's id,
  // level 0, its timer running) stands on the slot with its level-1 model.
  void RecordFixedSlotConstruction(const network::servermessages::UpgradeBuildingNetResponse& pReply, int32_t pSlotId);
  void ConstructionLoadedCallback(engine::GameObject* pObject, int64_t pUniqueId);
  void UpgradeLoadedCallback(engine::GameObject* pObject, int64_t pUniqueId);
  bool SetModel(engine::GameObject* pObject, int64_t pUniqueId, std::shared_ptr<PlayerBaseBuilding>& pBuilding);
  void RepairSlotPose(const std::shared_ptr<PlayerBaseBuilding>& pBuilding);
  void CheckBuildingUpgrade(const std::shared_ptr<PlayerBaseBuilding>& pBuilding);
  // The events, the notification and the flush once the model of a building's new level has loaded.
  void AnnounceCompletion(const std::shared_ptr<PlayerBaseBuilding>& pBuilding, bool pConstructed);
  bool RemoveBuilding(const std::shared_ptr<PlayerBaseBuilding>& pBuilding);
  void RaiseDemolished(const std::shared_ptr<PlayerBaseBuilding>& pBuilding);
  void OnInstantDemolished(const std::shared_ptr<network::servermessages::SuccessNetResponse>& pReply);
  void OnDebugFinished(const std::shared_ptr<network::servermessages::SuccessNetResponse>& pReply);
  void OnDebugSpeedUpUpgrade(int64_t pUniqueId);
  void OnDebugSpeedUpDemolish(int64_t pUniqueId);
  void OnPanningStarted(engine::Vector3 pPosition);
  void OnSelectionChanged(ClickData pClickData);
  void SpeedUpdate(int64_t pBuildingId, float pUpgradeTime, float pDemolitionTime);
  const data::BuildingData* BuildingRow(int32_t pBuildingType) const;
  // "Farm, type 1963910821" where the type's row has a name, else "type 1963910821".
  std::string TypeName(int32_t pType) const;
  // The objectives hear of a building of the type reaching pLevel + 1 (the premium costs for an
  // instant upgrade); a construction also counts as one.
  void ReportUpgrade(int32_t pBuildingType, int32_t pLevel, bool pInstant, bool pConstruction = false);
  // A new building at level 1: the upgrade report and the construction event.
  void ReportConstruction(int32_t pBuildingType);
  // Starts or ends the construction visuals of the building's slot (nothing when no slot is
  // registered for it).
  void StartBuildingConstructionAnimation(const PlayerBaseBuilding& pBuilding, bool pImmediate);
  void FinishBuildingConstructionAnimation(const PlayerBaseBuilding& pBuilding, bool pImmediate);
  float FromRemaining(network::RelativeTime pRemaining) const;
  float FromCompletion(int64_t pCompletionMs, int64_t pServerNowMs) const;
  void MaxLevelEffect(const std::shared_ptr<PlayerBaseBuilding>& pBuilding);
  void NotifyBuildings();
  void NotifySelection();
  void NotifySlots();
  void RaiseBuilding(const PlayerBaseNotifications::BuildingKey& pKey, const std::shared_ptr<PlayerBaseBuilding>& pBuilding);
  void FlushServerData();
  void SaveLayout();

  Services services;
  const library::ITime& time;

  library::LightweightAction<> buildingsDataLoaded;
  BuildingEvent buildingObjectLoaded;
  BuildingEvent buildingConstructed;
  BuildingEvent buildingUpgraded;
  library::LightweightAction<> propInstanceRegistered;
  library::LightweightAction<> propInstanceUnregistered;

  std::shared_ptr<BasePlayerPrefs> basePrefs = std::make_shared<BasePlayerPrefs>();
  std::shared_ptr<PlayerBaseSlotMap> baseSlotInstancesByUid = std::make_shared<PlayerBaseSlotMap>();
  std::shared_ptr<PlayerBaseBuildingMap> baseBuildingInstancesByUid = std::make_shared<PlayerBaseBuildingMap>();
  std::vector<engine::Ref<BasePropHandler>> basePropInstances;
  std::vector<std::shared_ptr<PlayerBaseBuilding>> auxiliarBuildingList;
  ContextItems noticeableList;

  std::shared_ptr<PlayerBaseSharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<PlayerBaseSharedData>> sharedDataContainer;
  std::shared_ptr<PlayerBaseSlotSharedDataInternal> slotSharedData;
  std::shared_ptr<library::DataContainer<PlayerBaseSlotSharedData>> slotSharedDataContainer;
  // The rubble zones over the scene's slots, filled once the scene's slots are registered.
  std::unique_ptr<SlotZoneRubbleController> zoneRubbleController;
  std::shared_ptr<PlayerBaseSelectionSharedDataInternal> selectionSharedData;
  std::shared_ptr<library::DataContainer<PlayerBaseSelectionSharedData>> selectionSharedDataContainer;
  BuildingCommands commands;

  library::OperationTracker<int64_t> buildingTracker;
  std::set<int32_t> typesWithoutModel;
  bool keepTrack = false;
  engine::Vector3 focus;
  float previousMagnitude = 3.4028235e38F;
  bool slotsChangeScheduled = false;
  bool listening = false;
  bool listeningKeys = false;
  bool updating = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  network::IQuillonServerConnection::ListenerCallback<network::servermessages::RetrievePlayerBaseSetupNetResponse> setupListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::RelocateBuildingNetResponse> relocateListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::UpgradeBuildingNetResponse> upgradeListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::DemolishBuildingNetResponse> demolishListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::SpeedupBuildingNetResponse> speedupListener;
  library::IHeartbeat::UpdateDelegate updateDelegate;
  library::Delegate<void(ClickData)> selectionHandler;
};
VYK_TYPE_NAME(PlayerBaseManager, "VYK.Quillon.PlayerBase.PlayerBaseManager")

}  // namespace vyk::quillon
