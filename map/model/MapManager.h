#pragma once
// MapManager: the world map service. It owns the map's model: the server's and the client's
// entity tables, the view-area tracker, the published map records (entities, player base,
// selection) and the selection; it turns table changes into scene objects, answers the entity
// at a cell, and keeps the map in step with the server.
//
// Guarantees:
//   - Start-up job "MAP_MANAGER_SETUP" (flags 23, level 5, after MAP_SCENE, GAME_DATA_LOADED,
//     LIVE_GAME_UP_TO_DATE): takes the camera controller and grid mapper of the map scene, makes
//     the view-area tracker (1.6, 1.2), registers the server listeners, takes the base cell from
//     the login step or asks the server (ForceSpawn false), logs the cell and its source, then
//     finishes. Without a map scene it ends unfinished. A reset undoes all of it except the
//     notification listeners and the base location.
//   - Update works only while initialized: tracker step, at most one change notification of the
//     published entity record per frame, selection tracking.
//   - Every added entity waits its own delay drawn from [0.01, 0.5] s before its scene object is
//     loaded; an entity removed meanwhile gets no load. A loaded object gets the entity's
//     nameplate (for the kinds that have one), opened through the window manager's world-space
//     UI manager, and again whenever an update gives the entity another object.
//   - Each map view request and each applied map view (its records by entity type) is logged.
//   - A map view answer to a request older than the last applied one is dropped (views are never
//     cancelled, so answers can arrive out of order); pushes always apply.
//   - RetrievePlayerBaseLocation answers a known cell at once (also (-1, -1) unless forcing a
//     spawn); otherwise it asks the server; an error reply or a reply of another type fails the
//     task and leaves the record unchanged.
//   - A teleport answer or push for the local user moves the base, raises OnLocalPlayerDidTeleport
//     and, for a push, pans to it and raises MAP_RANDOM_TELEPORTATION; MAP_TELEPORT is raised for
//     every user. A realm transfer for the local user moves the base and sets the realm.
//   - The teleport placement marker is made at each set-up whose template loads, once the base
//     cell is known, for the player's realm then (a template lacking the marker's drag component,
//     collider or tinted tile gets them), and destroyed by the reset; it is shown, alone in the
//     selection, on MAP_SHOW_TELEPORT_AT_POSITION and hidden by every reset of the selection.
//     While a finger holds it the map's gestures are off.
//   - DEBUG_SPEED_UP_MARCH is listened to in developer builds only.
//   - The ground input of the map scene is taken at set-up and let go at reset: a tap on the
//     ground focuses on the tapped cell and selects it (FocusOnLocation with select); a drag on
//     the ground clears the selection unless the teleport marker is the selected entity.
//   - Every entity scene object placed gets the entity touch handler (its template's, or one made
//     with a box collider over the entity's cells) naming its entity; a click on it selects that
//     entity (SelectByMapEntity) while the entity is still the table's under its id.
//   - The scene's selection marker is injected with the data centre at set-up.
//   - As the army service's IPlayerBaseLocation, the moved listeners are called whenever the
//     base cell is stored.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "logic/actions/IMarchSelection.h"
#include "app/runtime/ITaskRunner.h"
#include "app/startup/BaseGameManager.h"
#include "app/startup/StartupDeclarations.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/ISceneObjectInputHandler.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "platform/di/IDisposable.h"
#include "core/MapPlayerSharedData.h"
#include "map/armies/IPlayerBaseLocation.h"
#include "map/model/EntityLocationCallbackController.h"
#include "map/model/IMapManager.h"
#include "map/model/IMapNameplates.h"
#include "map/model/IMarchAllegiance.h"
#include "map/model/IMiniChatContents.h"
#include "map/model/MapPlayerSharedDataInternal.h"
#include "map/model/MapSectionAreaController.h"
#include "map/model/MapSectionDataController.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/MapSharedData.h"
#include "map/model/MapTeleportDraggable.h"
#include "map/model/MapViewSequencer.h"
#include "map/model/RelicCityDataController.h"
#include "map/scenery/DecorationDataController.h"
#include "map/scenery/StaticTerrainDataController.h"
#include "net/IQuillonServerConnection.h"

namespace vyk::quillon {
class IGameData;
class IFingerGesturesController;
namespace initialization {
class IServerLoginStartupManager;
}
namespace network::servermessages {
class MapForViewNetResponse;
class TeleportPlayerBaseNetResponse;
class TransferRealmNetResponse;
class MapBaseForUserNetResponse;
}  // namespace network::servermessages
}  // namespace vyk::quillon

namespace vyk::quillon::map {

class MapManager final : public BaseGameManager,
                         public IMapManager,
                         public IMarchSelection,
                         public army::IPlayerBaseLocation,
                         public std::enable_shared_from_this<MapManager>,
                         public di::IDisposable {
 public:
  static constexpr const char* JOB_NAME = "MAP_MANAGER_SETUP";
  static constexpr int32_t RESET_PRIORITY = 0;
  static constexpr float BREAK_OFF_DISTANCE = 1.0F;
  static constexpr float MIN_LOAD_DELAY = 0.01F;
  static constexpr float MAX_LOAD_DELAY = 0.5F;

  MapManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
             std::shared_ptr<library::IDataCenter> pDataCenter,
             std::shared_ptr<library::INotificationCenter> pNotificationCenter,
             std::shared_ptr<IMapAssetManager> pAssetManager,
             std::shared_ptr<IFingerGesturesController> pGesturesController, std::shared_ptr<IGameData> pGameData,
             std::shared_ptr<library::ITaskRunner> pTaskRunner,
             std::shared_ptr<initialization::IServerLoginStartupManager> pLoginStartupManager,
             std::shared_ptr<library::IMainLoopUtility> pMainLoop);
  ~MapManager() override;
  MapManager(const MapManager&) = delete;
  MapManager& operator=(const MapManager&) = delete;

  static const std::vector<MethodDeclaration<MapManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine SetupManager();
  void ResetManager();

  // IMapManager
  void Update() override;
  MapEntityPtr GetMapEntityAtLocation(library::Point2D pCell) override;
  void RegisterForEntityAddedAtLocation(library::Point2D pCell, const EntityCallback& pCallback) override;
  void UnregisterForEntityAddedAtLocation(library::Point2D pCell, const EntityCallback& pCallback) override;
  void FocusOnEntity(const MapEntityPtr& pEntity) override;
  void FocusOnLocation(library::Point2D pCell, bool pSelect) override;
  void FocusOnPlayerBase() override;
  void PlaceCameraOnPlayerBase() override;
  void SelectByMapEntity(const MapEntityPtr& pEntity) override;
  void SelectByArmyID(int64_t pArmyId, library::Point2D pEstimatedCell) override;
  void SelectByMapCell(library::Point2D pCell) override;
  void SubscribeOnLocalPlayerDidTeleport(const TeleportDelegate& pDelegate) override;
  void UnsubscribeOnLocalPlayerDidTeleport(const TeleportDelegate& pDelegate) override;
  std::shared_ptr<library::ITask<library::Point2D>> RetrievePlayerBaseLocation(bool pForceSpawn) override;
  bool HasPlayerBaseLocation() const override;

  // army::IPlayerBaseLocation
  std::optional<library::Point2D> GetPlayerBaseLocation() const override;
  void AddBaseMovedListener(const MovedListener& pListener) override;
  void RemoveBaseMovedListener(const MovedListener& pListener) override;

  void Dispose() override;

  // The ground's taps and drags come from this handler from now on (null: from none); the
  // previous one is let go first.
  void SetGroundInputHandler(ISceneObjectInputHandler* pHandler);
  ISceneObjectInputHandler* GroundInputHandler() const { return groundInputObject ? groundInputHandler : nullptr; }
  // The map scene's camera and grid (null: none); the start-up job takes them from the map scene,
  // a developer map scene hands them over itself.
  void SetCameraAndGridMapper(IMapCameraController* pCameraController, IMapGridMapper* pGridMapper);

  // The march colours' questions (the rally and alliance services); none: every answer false.
  void SetMarchAllegiance(std::shared_ptr<IMarchAllegiance> pAllegiance) { allegiance = std::move(pAllegiance); }
  // The mini chat refilled after the local player's realm transfer; none: nothing to refill.
  void SetMiniChat(std::shared_ptr<IMiniChatContents> pMiniChat) { miniChat = std::move(pMiniChat); }
  // The nameplates the entities with one open over their scene objects; until set, made over the
  // service container's window manager when the first entities arrive (none without one).
  void SetNameplates(std::shared_ptr<IMapNameplates> pNameplates) { nameplates = std::move(pNameplates); }

  MapSectionDataController& ServerAuthorativeSectionDataController() { return serverAuthorativeSectionDataController; }
  MapSectionDataController& ClientAuthorativeSectionDataController() { return clientAuthorativeSectionDataController; }
  MapSectionAreaController* SectionAreaController() const { return sectionAreaController.get(); }
  const MapViewSequencer& ViewSequencer() const { return viewSequencer; }
  DecorationDataController& Decorations() { return *decorationDataController; }
  StaticTerrainDataController& StaticTerrain() { return *staticTerrainDataController; }
  RelicCityDataController& RelicCities() { return *relicCityDataController; }
  int64_t PendingArmySelectionID() const { return pendingArmySelectionID; }
  // The teleport placement marker; null until its template has loaded.
  const std::shared_ptr<MapTeleportDraggable>& TeleportDraggableEntity() const { return teleportDraggableEntity; }
  // Where the base cell of the last start-up came from ("login", "server", "none").
  const std::string& BaseLocationSource() const { return baseLocationSource; }
  // Seeds the staggered loading delays (tests); unseeded they come from the process-wide source.
  void SeedLoadDelays(uint32_t pSeed) { loadDelays.seed(pSeed); }

  // The map view request of one downloaded area: TopLeft and the first cell outside it.
  static std::shared_ptr<network::servermessages::BaseMessage> MakeMapViewRequest(const library::Rectangle& pArea);
  // "<n> entities: <count> <type>, ..." of the records of one map view, by entity type in type order.
  static std::string CountByType(const EntityWrapperList& pWrappers);

 private:
  void Listen(bool pOn);
  void ListenToNotifications(bool pOn);

  void OnViewAreaChanged(const library::Rectangle& pArea);
  void OnDownloadAreaChanged(const library::Rectangle& pArea);
  void ResolveNameplates();
  void OnMapView(const std::shared_ptr<network::servermessages::MapForViewNetResponse>& pMessage);
  void OnTeleport(const std::shared_ptr<network::servermessages::TeleportPlayerBaseNetResponse>& pMessage);
  void OnTransferRealm(const std::shared_ptr<network::servermessages::TransferRealmNetResponse>& pMessage);
  void OnBaseMoved(const std::shared_ptr<network::servermessages::MapBaseForUserNetResponse>& pMessage);
  void OnTeleportRequested(int32_t pRealm, library::Point2D pCell, int32_t pItem);
  void OnSpeedUpMarch(int64_t pArmyId);
  void OnShowTeleportAtPosition(library::Point2D pCell);
  void OnSelectionReset();
  void DropTeleportMarker();

  void OnEntitiesAdded(const MapSectionDataController::EntityList& pEntities, MapViewUpdateType pType);
  void OnEntitiesRemoved(const MapSectionDataController::EntityList& pEntities, MapViewUpdateType pType);
  void OnEntitiesUpdated(const MapSectionDataController::UpdatedList& pEntities);
  void OnSectionFullyUpdated() {}
  engine::Routine LoadSceneObject(MapEntityPtr pEntity, float pDelay);
  void AttachSceneObject(const MapEntityPtr& pEntity, engine::GameObject* pObject);

  void UpdatePlayerBasePosition(library::Point2D pCell);
  int64_t LocalUserId() const;

  // Touches.
  ISceneObjectInputHandler::ClickDelegate ClickListener(void (MapManager::*pMethod)(ISceneObjectInputHandler*,
                                                                                    const ClickData&));
  void OnGroundClicked(ISceneObjectInputHandler* pHandler, const ClickData& pClickData);
  void OnGroundDragged(ISceneObjectInputHandler* pHandler, const ClickData& pClickData);
  void OnEntityObjectClicked(ISceneObjectInputHandler* pHandler, const ClickData& pClickData);
  void AttachEntityInput(const MapEntityPtr& pEntity, engine::GameObject* pObject);

  // Selection and focus.
  void SelectMapEntity(const MapEntityPtr& pEntity);
  void SelectMapGround(library::Point2D pCell);
  void DeSelectMapCell();
  void ResetMapSelection();
  void MoveCameraToCell(float pX, float pY);
  void MoveCameraToPoint(float pX, float pY);
  void MoveToHome();
  void UpdateMapSelection(const MapSectionDataController::EntityList& pEntities, bool pDeleting);
  void UpdateMapSelection(const MapEntityId& pId);
  void TrySelectPendingArmy();
  void TrackSelection();
  std::shared_ptr<GenericMapEntity> FindMarchingArmy(int64_t pArmyId) const;
  void OnMoveToCell(library::Point2D pCell);
  void OnMoveToCellNoSelectChange(library::Point2D pCell);
  void OnMoveToCellWithState(library::Point2D pCell, bool pState);
  void NotifySelection();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<IMarchAllegiance> allegiance;
  std::shared_ptr<IMiniChatContents> miniChat;
  std::shared_ptr<IMapNameplates> nameplates;
  std::shared_ptr<IMapAssetManager> assetManager;
  std::shared_ptr<MapSharedDataInternal> mapEntitySharedData;
  MapSectionDataController serverAuthorativeSectionDataController;
  MapSectionDataController clientAuthorativeSectionDataController;
  std::unique_ptr<MapSectionAreaController> sectionAreaController;
  IMapCameraController* cameraController = nullptr;
  IMapGridMapper* gridMapper = nullptr;
  ISceneObjectInputHandler* groundInputHandler = nullptr;
  engine::Ref<engine::GameObject> groundInputObject;
  std::shared_ptr<MapPlayerSharedDataInternal> mapPlayerSharedData;
  std::shared_ptr<library::DataContainer<MapPlayerSharedData>> mapPlayerDataContainer;
  std::shared_ptr<MapSelectionShareDataInternal> mapSelectionSharedData;
  std::shared_ptr<library::DataContainer<MapSelectionSharedData>> mapSelectionDataContainer;
  std::shared_ptr<library::DataContainer<MapSharedData>> mapEntitySharedDataContainer;
  std::shared_ptr<IFingerGesturesController> gesturesController;
  EntityLocationCallbackController entityLocationCallbackController;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<initialization::IServerLoginStartupManager> serverLoginStartupManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  std::unique_ptr<DecorationDataController> decorationDataController;
  std::unique_ptr<StaticTerrainDataController> staticTerrainDataController;
  std::unique_ptr<RelicCityDataController> relicCityDataController;
  library::LightweightAction<> OnLocalPlayerDidTeleport{4};
  library::LightweightAction<library::Point2D> baseMoved{4};
  MapViewSequencer viewSequencer;
  std::mt19937 loadDelays{std::random_device{}()};
  std::shared_ptr<MapTeleportDraggable> teleportDraggableEntity;
  int64_t pendingArmySelectionID = -1;
  engine::Vector2 offset{-0.5F, 0.5F};
  engine::Vector2 currentDistance{};
  engine::Vector3 currentCamera{};
  float previousMagnitude = 0;
  bool listening = false;
  bool listeningToNotifications = false;
  std::string baseLocationSource = "none";
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(MapManager, "VYK.Quillon.Map.MapManager")

}  // namespace vyk::quillon::map
