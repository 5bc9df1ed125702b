/*
 * Keeps the client's picture of the world map in step with the server and decides what is selected
 * on it. Camera movement yields view and download areas: the first places scenery, the second
 * becomes a server request whose reply is written into the server entity table. That table's
 * events drive the rest, from loading scene objects and waking location callbacks to repairing the
 * selection. Selection, player base and entity table live in shared objects published through data
 * containers, so a change is stored first and announced after. SetupManager must finish before
 * Update does anything, and ResetManager takes the map apart again for the next set-up.
 */
#include "map/model/MapManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "app/services/IGameData.h"
#include "core/UserSharedData.h"
#include "data/core/GameUtil.h"
#include "data/core/RelicCityGameData.h"
#include "log/Debug.h"
#include "base/scene/BaseCameraNotifications.h"
#include "map/model/EntityDataWrappers.h"
#include "map/model/MapArmyMarching.h"
#include "map/model/MapNeutralArmyCamp.h"
#include "map/model/MapNotifications.h"
#include "map/scene/MapEntityInputHandler.h"
#include "map/scene/MapEntityPresentationHandler.h"
#include "map/scene/MapNameplates.h"
#include "map/scene/MapSceneHandlers.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "platform/di/Container.h"
#include "map/scene/MapSelectionGraphicHandler.h"
#include "platform/engine/Physics.h"
#include "net/MessageUtil.h"
#include "net/messages/BinaryDocumentReplies.h"
#include "net/messages/DeveloperMessages.h"
#include "net/messages/MarchesMessages.h"
#include "net/messages/ScansMessages.h"
#include "net/startup/ServerLoginStartupManager.h"

namespace vyk::quillon::map {

using namespace network::servermessages;

namespace {

constexpr const char* LOG_FILTER = "Map";
// Stands for "no earlier distance" in previousMagnitude: no real distance is greater, so
// TrackSelection cannot break off on its first measurement.
constexpr float LARGEST = std::numeric_limits<float>::max();

// The map is shown, or being started: a selection made as the map starts (the cell a link or a
// transition asked for) outlives the sections that arrive before the start ends.
bool IsMapContextNow() { return GameUtil::IsMapContext() || GameUtil::IsStartingContext(GameUtil::MAP_CONTEXT); }

}  // namespace

// The entity shared data is created before the table controller, which takes a reference to its
// Data(). The published entities and the table the server replies fill are thus the same storage,
// and the order of these members matters.
MapManager::MapManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                       std::shared_ptr<library::IDataCenter> pDataCenter,
                       std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                       std::shared_ptr<IMapAssetManager> pAssetManager,
                       std::shared_ptr<IFingerGesturesController> pGesturesController,
                       std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                       std::shared_ptr<initialization::IServerLoginStartupManager> pLoginStartupManager,
                       std::shared_ptr<library::IMainLoopUtility> pMainLoop)
    : dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      notificationCenter(std::move(pNotificationCenter)),
      serverConnection(std::move(pServerConnection)),
      assetManager(std::move(pAssetManager)),
      mapEntitySharedData(std::make_shared<MapSharedDataInternal>()),
      serverAuthorativeSectionDataController(mapEntitySharedData->Data()),
      mapPlayerSharedData(std::make_shared<MapPlayerSharedDataInternal>()),
      mapSelectionSharedData(std::make_shared<MapSelectionShareDataInternal>()),
      gesturesController(std::move(pGesturesController)),
      taskRunner(std::move(pTaskRunner)),
      serverLoginStartupManager(std::move(pLoginStartupManager)),
      mainLoop(std::move(pMainLoop)) {
  // The containers publish the very objects the manager writes to. Without a data center they stay
  // null, which is why a container is tested before it is told of a change.
  if (dataCenter) {
    mapPlayerDataContainer = dataCenter->CreateDataContainer<MapPlayerSharedData>(
        MapPlayerSharedData::KEY, std::shared_ptr<MapPlayerSharedData>(mapPlayerSharedData));
    mapSelectionDataContainer = dataCenter->CreateDataContainer<MapSelectionSharedData>(
        MapSelectionSharedData::KEY, std::shared_ptr<MapSelectionSharedData>(mapSelectionSharedData));
    mapEntitySharedDataContainer = dataCenter->CreateDataContainer<MapSharedData>(
        MapSharedData::KEY, std::shared_ptr<MapSharedData>(mapEntitySharedData));
  }
  auto& table = serverAuthorativeSectionDataController;
  table.EntitiesAdded.Subscribe(decltype(table.EntitiesAdded)::SimpleDelegate::From(this, &MapManager::OnEntitiesAdded));
  table.EntitiesRemoved.Subscribe(
      decltype(table.EntitiesRemoved)::SimpleDelegate::From(this, &MapManager::OnEntitiesRemoved));
  table.EntitiesUpdated.Subscribe(
      decltype(table.EntitiesUpdated)::SimpleDelegate::From(this, &MapManager::OnEntitiesUpdated));
  table.SectionFullyUpdated.Subscribe(
      decltype(table.SectionFullyUpdated)::SimpleDelegate::From(this, &MapManager::OnSectionFullyUpdated));
  // Made after the manager subscribed: the table's events call their last subscriber first, so
  // a relic city's server data reaches the city the client holds before the manager's handlers
  // (selection, waiting callbacks) look at it.
  decorationDataController = std::make_unique<DecorationDataController>(assetManager, gameData, mainLoop);
  staticTerrainDataController = std::make_unique<StaticTerrainDataController>(
      assetManager, gameData, decorationDataController.get(), clientAuthorativeSectionDataController);
  relicCityDataController = std::make_unique<RelicCityDataController>(
      assetManager, gameData, serverAuthorativeSectionDataController, clientAuthorativeSectionDataController);
  // Notifications are heard from construction on, while server messages wait for SetupManager.
  // Handlers reached from here must therefore cope with a missing marker, camera or grid mapper.
  ListenToNotifications(true);
}

// The shared alive flag goes false before anything is torn down. Delayed loads and reply callbacks
// hold their own copy of it and return without touching the manager once it is gone.
MapManager::~MapManager() {
  *alive = false;
  Dispose();
}

// Hands the start-up framework its entry points into this class: a blocking set-up that waits for
// the three named jobs, and a reset that runs on any kind of reset. The table is a function
// static, so the returned reference stays valid.
const std::vector<MethodDeclaration<MapManager>>& MapManager::StartupMethods() {
  static const std::vector<MethodDeclaration<MapManager>> table = {
      {"SetupManager", &MapManager::SetupManager,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::BlockingManager, 5,
                                   {"MAP_SCENE", "GAME_DATA_LOADED", "LIVE_GAME_UP_TO_DATE"}),
       std::nullopt},
      {"ResetManager", &MapManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, RESET_PRIORITY)},
  };
  return table;
}

// Adds or removes the whole set through one list, so a key added here cannot be forgotten on
// removal. The flag makes a repeated call with the same value do nothing, which keeps a handler
// from being registered twice.
void MapManager::ListenToNotifications(bool pOn) {
  if (!notificationCenter || listeningToNotifications == pOn) return;
  listeningToNotifications = pOn;
  auto& center = *notificationCenter;
  auto toggle = [&](const auto& pKey, auto pDelegate) {
    if (pOn) {
      center.AddListener(pKey, pDelegate);
    } else {
      center.RemoveListener(pKey, pDelegate);
    }
  };
  using library::NotifyDelegate;
  toggle(MapNotifications::MAP_CAMERA_MOVE_TO_CELL, NotifyDelegate<library::Point2D>::From(this, &MapManager::OnMoveToCell));
  toggle(MapNotifications::MAP_CAMERA_MOVE_TO_CELL_NO_SELECT_CHANGE,
         NotifyDelegate<library::Point2D>::From(this, &MapManager::OnMoveToCellNoSelectChange));
  toggle(MapNotifications::MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE,
         NotifyDelegate<library::Point2D, bool>::From(this, &MapManager::OnMoveToCellWithState));
  toggle(MapNotifications::MAP_CAMERA_MOVE_TO_HOME, NotifyDelegate<>::From(this, &MapManager::MoveToHome));
  toggle(MapNotifications::MAP_TELEPORT_TO_POSITION,
         NotifyDelegate<int32_t, library::Point2D, int32_t>::From(this, &MapManager::OnTeleportRequested));
  toggle(MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION,
         NotifyDelegate<library::Point2D>::From(this, &MapManager::OnShowTeleportAtPosition));
  toggle(MapNotifications::RESET_SELECTION, NotifyDelegate<>::From(this, &MapManager::OnSelectionReset));
#if defined(VYK_DEBUG)
  // A developer request: release builds never send it.
  toggle(MapNotifications::DEBUG_SPEED_UP_MARCH, NotifyDelegate<int64_t>::From(this, &MapManager::OnSpeedUpMarch));
#endif
}

// The server-side twin of ListenToNotifications, switched on by SetupManager and off by
// ResetManager and Dispose. A second call with the same value returns at once.
void MapManager::Listen(bool pOn) {
  if (!serverConnection || listening == pOn) return;
  listening = pOn;
  auto& connection = *serverConnection;
  // The type_identity argument carries the message type into the generic lambda as a value, so
  // that one lambda can register or unregister listeners of different types.
  auto toggle = [&](auto pTag, auto pMethod) {
    using Type = typename decltype(pTag)::type;
    const auto callback = network::IQuillonServerConnection::ListenerCallback<Type>::From(this, pMethod);
    if (pOn) {
      connection.RegisterMessageListener<Type>(callback);
    } else {
      connection.UnregisterMessageListener<Type>(callback);
    }
  };
  toggle(std::type_identity<MapForViewNetResponse>{}, &MapManager::OnMapView);
  toggle(std::type_identity<TeleportPlayerBaseNetResponse>{}, &MapManager::OnTeleport);
  toggle(std::type_identity<TransferRealmNetResponse>{}, &MapManager::OnTransferRealm);
  toggle(std::type_identity<MapBaseForUserNetResponse>{}, &MapManager::OnBaseMoved);
}

// The camera controller and grid mapper belong to the scene and are held as plain pointers, so
// they have to be cleared before the scene objects go. The area controller is built on both and is
// replaced whenever they change; with either one null there is none, and no areas are reported.
void MapManager::SetCameraAndGridMapper(IMapCameraController* pCameraController, IMapGridMapper* pGridMapper) {
  cameraController = pCameraController;
  gridMapper = pGridMapper;
  sectionAreaController.reset();
  if (cameraController && gridMapper) {
    sectionAreaController = std::make_unique<MapSectionAreaController>(
        gridMapper, cameraController, MapSectionAreaController::DEFAULT_TRIGGER_AREA_FACTOR,
        MapSectionAreaController::DEFAULT_EXPANDED_AREA_FACTOR);
    sectionAreaController->ViewAreaChanged.Subscribe(
        decltype(sectionAreaController->ViewAreaChanged)::SimpleDelegate::From(this, &MapManager::OnViewAreaChanged));
    sectionAreaController->DownloadAreaChanged.Subscribe(
        decltype(sectionAreaController->DownloadAreaChanged)::SimpleDelegate::From(this,
                                                                                  &MapManager::OnDownloadAreaChanged));
  }
  // Passed on even when null, so the published player data does not keep pointing at the mapper of
  // a scene that was taken down.
  mapPlayerSharedData->SetGridMapper(gridMapper);
}

// Runs as a routine across frames: it binds to the scene, starts listening, finds the player's
// base, then loads the teleport marker. FinishInitialization comes last, so Update does not work
// on a half-built map. Without a scene it ends early and the manager stays uninitialized.
engine::Routine MapManager::SetupManager() {
  if (!PrepareForInitialization(false, false)) co_return;
  MapSceneSpecifier* scene = assetManager ? assetManager->SceneSpecifier() : nullptr;
  if (scene == nullptr) {
    Debug::LogWarning(LOG_FILTER, "Map manager: no map scene; the map stays uninitialized.");
    co_return;
  }
  SetCameraAndGridMapper(scene->CameraController(), scene->GridMapper());
  if (auto* selection = scene->SelectionHandlerObject()) {
    // The published ground selection is the ground cell marker that moves onto the selected cell.
    auto* marker = selection->GetComponent<MapSelectionGraphicHandler>();
    mapSelectionSharedData->SetGroundSelection(marker ? marker->GroundSelectionTransform() : nullptr);
    if (marker && !marker->IsInjected()) marker->Inject(dataCenter);
  }
  // The ground object may be absent; a null handler then leaves the map without ground touches,
  // and set-up goes on.
  engine::GameObject* ground = scene->GroundInputObject();
  SetGroundInputHandler(ground ? ground->GetComponent<ISceneObjectInputHandler>() : nullptr);
  // Listening starts before the waits below, so a base move the server pushes while this routine
  // is suspended still reaches OnBaseMoved.
  Listen(true);
  auto login = std::dynamic_pointer_cast<initialization::ServerLoginStartupManager>(serverLoginStartupManager);
  // The login sequence may already have brought the base cell, which saves a round trip. The cast
  // yields null for another implementation of the interface, and the server is asked then.
  if (login && login->gotBaseLocation) {
    UpdatePlayerBasePosition(login->BaseLocation);
    baseLocationSource = "login";
  } else {
    // The task is polled once a frame instead of blocking the main loop. A failure is not fatal:
    // it is recorded for the log line below and set-up continues.
    auto task = RetrievePlayerBaseLocation(false);
    while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
    baseLocationSource = task->Exception() ? "failed" : "server";
  }
  // The marker comes after the base cell, so that it is made for the realm the server answered.
  if (!teleportDraggableEntity) {
    // Held by shared pointer because the loader's callback may run at once or many frames later,
    // and must not depend on this routine's frame still existing.
    auto arrived = std::make_shared<bool>(false);
    assetManager->LoadTeleportPlacement([this, keep = alive, arrived](engine::GameObject* pObject) {
      *arrived = true;
      // The arrival flag is raised before this test, so the wait below also ends when loading gave
      // no object.
      if (!*keep || pObject == nullptr || teleportDraggableEntity) return;
      // The marker stays hidden until a teleport is asked for and OnShowTeleportAtPosition shows
      // it.
      pObject->SetActive(false);
      MapTeleportDraggable::AddMissingParts(pObject);
      teleportDraggableEntity = std::make_shared<MapTeleportDraggable>(
          pObject, [this](library::Point2D pCell) { return GetMapEntityAtLocation(pCell); },
          MapPlayerSharedData::CurrentRealmOf(dataCenter.get()), gridMapper, gesturesController.get());
    });
    while (!*arrived) co_await engine::WaitForNextFrame{};
  }
  const auto cell = GetPlayerBaseLocation();
  Debug::Log(LOG_FILTER, fmt::format("MAP_MANAGER_SETUP: player base cell {} from {}",
                                     cell ? fmt::format("({}, {})", cell->x, cell->y) : std::string("none"),
                                     baseLocationSource));
  FinishInitialization();
}

// Undoes SetupManager. Listening stops first, so that no late reply refills the table after it is
// cleared, and the marker goes while the grid mapper it was built with is still set. The
// notification listeners stay, because the constructor added them and set-up would not add them
// again.
void MapManager::ResetManager() {
  Listen(false);
  serverAuthorativeSectionDataController.ClearEntities();
  decorationDataController->Clear();
  staticTerrainDataController->Clear();
  relicCityDataController->Clear();
  DropTeleportMarker();
  mapSelectionSharedData->SetGroundSelection(nullptr);
  SetGroundInputHandler(nullptr);
  SetCameraAndGridMapper(nullptr, nullptr);
  viewSequencer.Reset();
  ResetInitialization();
  entityLocationCallbackController.Reset();
}

void MapManager::DropTeleportMarker() {
  if (!teleportDraggableEntity) return;
  // A selection that is the marker goes with it; the next set-up makes a marker for the realm
  // the player is in then.
  if (mapSelectionSharedData->SelectedEntity() == teleportDraggableEntity) ResetMapSelection();
  // The object pointer is taken before the entity is disposed and released, since it can't be
  // asked for afterwards and the object still has to be destroyed.
  engine::GameObject* object = teleportDraggableEntity->SceneObject();
  teleportDraggableEntity->Dispose();
  teleportDraggableEntity.reset();
  if (object != nullptr) engine::Destroy(object);
}

// Cuts the links through which others call into this manager. It can follow ResetManager or run
// twice, as each step first checks whether there is anything to undo.
void MapManager::Dispose() {
  SetGroundInputHandler(nullptr);
  Listen(false);
  ListenToNotifications(false);
}

// ---- per frame ----------------------------------------------------------------------------

void MapManager::Update() {
  // Scene pointers are set part way through set-up, so the frame work waits until all of it is
  // done.
  if (!IsInitialized()) return;
  if (sectionAreaController) sectionAreaController->Update();
  // The table handlers merely set ScheduledNotificationRequested. Announcing from here turns
  // several table changes between two frames into one notification.
  if (mapEntitySharedDataContainer) mapEntitySharedDataContainer->ExecuteScheduledNotification();
  TrackSelection();
}

void MapManager::OnViewAreaChanged(const library::Rectangle& pArea) {
  // The scenery of the new area is placed first; then the callbacks waiting for it.
  decorationDataController->UpdateDecorationData(pArea);
  // Terrain placement is given the decoration controller at construction, and runs after the
  // decorations have been updated for the same area.
  staticTerrainDataController->UpdateStaticTerrainData(pArea);
  entityLocationCallbackController.InvokeCallbacksForPlacedStaticTerrains(*staticTerrainDataController);
}

// ---- entity table events ------------------------------------------------------------------

void MapManager::ResolveNameplates() {
  // Looked up on demand, because the window manager may not be registered yet when the first
  // entities arrive. Each added or updated batch tries again until it is found, then the result is
  // kept.
  if (nameplates) return;
  di::Container* container = library::GameContainer::Container();
  auto windows = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  if (windows) nameplates = std::make_shared<MapNameplates>(std::move(windows));
}

// For each new entity this wakes whoever waits for its cell, schedules its scene object and tells
// the decorations. The selection is repaired after the whole batch, so that it sees the table with
// all new entities handled.
void MapManager::OnEntitiesAdded(const MapSectionDataController::EntityList& pEntities, MapViewUpdateType) {
  ResolveNameplates();
  // The distribution excludes its upper bound; nextafter moves that bound up by one float step so
  // that MAX_LOAD_DELAY itself can be drawn. Random delays spread the loading of a large batch
  // over several frames.
  std::uniform_real_distribution<float> delays(MIN_LOAD_DELAY, std::nextafter(MAX_LOAD_DELAY, LARGEST));
  for (const auto& entity : pEntities) {
    // The callbacks run before the entity's own load is started, so a listener must not count on a
    // scene object being there.
    entityLocationCallbackController.InvokeCallbacksForEntity(entity);
    if (mainLoop) mainLoop->StartRoutine(LoadSceneObject(entity, delays(loadDelays)));
    decorationDataController->EntityAdded(*entity);
  }
  if (mapEntitySharedDataContainer) mapEntitySharedDataContainer->ScheduledNotificationRequested = true;
  UpdateMapSelection(pEntities, false);
  TrySelectPendingArmy();
}

// Loads the scene object for one entity after a delay. The entity is taken by value because the
// routine outlives the call that started it, and the table may have changed by the time it
// resumes.
engine::Routine MapManager::LoadSceneObject(MapEntityPtr pEntity, float pDelay) {
  auto keep = alive;
  co_await engine::WaitForSeconds{pDelay};
  if (!*keep) co_return;
  const MapEntityId id = pEntity->Id();
  // The table is asked again after the wait. An entity removed meanwhile gives null and loads
  // nothing; one replaced meanwhile gives the newer copy, and the object is attached to that.
  auto stored = serverAuthorativeSectionDataController.GetMapEntity(id);
  if (!stored || !assetManager) co_return;
  // Loading may finish later still, so the callback checks the alive flag once more. It holds the
  // stored entity by shared pointer, which keeps it valid until the object arrives.
  IMapAssetManager::Callback attach = [this, keep, stored](engine::GameObject* pObject) {
    if (*keep) AttachSceneObject(stored, pObject);
  };
  switch (id.Type) {
    case MapEntityType::PlayerBase:
      // The id's type alone does not prove the interface. In this case and the similar ones below,
      // an entity whose cast fails is left without an object.
      if (auto base = std::dynamic_pointer_cast<IMapBaseEntity>(stored)) assetManager->LoadBase(base->BaseLevel(), attach);
      break;
    case MapEntityType::MarchingArmy:
      assetManager->LoadMarching(attach);
      break;
    case MapEntityType::StationaryArmy:
      assetManager->LoadStationary(attach);
      break;
    case MapEntityType::Resource:
      if (auto field = std::dynamic_pointer_cast<IMapResourceEntity>(stored)) {
        assetManager->LoadResource(field->ResourceType(), field->Level(), attach);
      }
      break;
    case MapEntityType::NeutralArmyCamp:
      if (auto camp = std::dynamic_pointer_cast<MapNeutralArmyCamp>(stored)) {
        const library::Point2D cell = camp->Location();
        // Packs the cell into one number, so a camp at the same cell gets the same variation each
        // time it is loaded. Cell (3, 5) gives 3 * 65536 + 5 = 196613. The shift is done unsigned
        // because a large x would overflow a signed int.
        const auto variation = static_cast<int32_t>((static_cast<uint32_t>(cell.x) << 16U) + static_cast<uint32_t>(cell.y));
        assetManager->LoadNeutralArmyCamp(camp->NpcLevel(), camp->ArmyTypeId(), variation, attach);
      }
      break;
    // Types without a case, relic cities among them, get no scene object from this routine.
    default:
      break;
  }
}

// Joins a loaded object to its entity. The object is set on the entity first, then the
// presentation, nameplate and touch handler are set up on top of it. A null object, from a failed
// load, leaves the entity without a picture but still in the table.
void MapManager::AttachSceneObject(const MapEntityPtr& pEntity, engine::GameObject* pObject) {
  if (pObject == nullptr) return;
  auto entity = std::dynamic_pointer_cast<GenericMapEntity>(pEntity);
  if (!entity) return;
  entity->SetSceneObject(pObject, gridMapper);
  if (auto* presentation = pObject->GetComponent<MapEntityPresentationHandler>()) presentation->Setup(pEntity);
  entity->SetupNameplate(nameplates);
  AttachEntityInput(pEntity, pObject);
#if defined(VYK_DEBUG)
  const std::string labels = DescribeLabels(pObject);
  Debug::Log(LOG_FILTER, fmt::format("Map entity {} shown by {}{}", pEntity->Id().ToString(), pObject->name(),
                                     labels.empty() ? std::string() : ": " + labels));
#endif
}

// ---- touches ------------------------------------------------------------------------------

ISceneObjectInputHandler::ClickDelegate MapManager::ClickListener(
    void (MapManager::*pMethod)(ISceneObjectInputHandler*, const ClickData&)) {
  // Weak where the manager is shared, so a touch handler that outlives it calls nothing.
  const std::weak_ptr<MapManager> self = weak_from_this();
  // The weak pointer is expired when no shared pointer owns the manager, and the delegate is then
  // bound directly to this.
  if (self.expired()) return ISceneObjectInputHandler::ClickDelegate::From(this, pMethod);
  return ISceneObjectInputHandler::ClickDelegate::FromWeak(self, pMethod);
}

// Moves the click and drag listeners from the old ground to the new one. The old handler is
// released first, so setting the same handler twice does not deliver a click twice. Null leaves no
// ground input.
void MapManager::SetGroundInputHandler(ISceneObjectInputHandler* pHandler) {
  if (ISceneObjectInputHandler* previous = GroundInputHandler()) {
    previous->RemoveObjectClickedEvent(ClickListener(&MapManager::OnGroundClicked));
    previous->RemoveObjectDraggedEvent(ClickListener(&MapManager::OnGroundDragged));
  }
  groundInputHandler = pHandler;
  groundInputObject = pHandler ? pHandler->SceneObject() : nullptr;
  if (ISceneObjectInputHandler* handler = GroundInputHandler()) {
    handler->AddObjectClickedEvent(ClickListener(&MapManager::OnGroundClicked));
    handler->AddObjectDraggedEvent(ClickListener(&MapManager::OnGroundDragged));
  }
}

void MapManager::OnGroundClicked(ISceneObjectInputHandler*, const ClickData& pClickData) {
  if (gridMapper == nullptr) return;
  // With nothing selected, a click on an empty cell selects the ground. With a selection, such a
  // click clears it, while a click on a cell covered by a different base moves the selection to
  // that base.
  FocusOnLocation(gridMapper->GetCell(pClickData.WorldPosition), true);
}

// Dragging the ground drops the selection, so that the camera is not held to it. The teleport
// marker is exempt: the player must be able to move the map while placing it, and deselecting
// would hide it.
void MapManager::OnGroundDragged(ISceneObjectInputHandler*, const ClickData&) {
  const MapEntityPtr selected = mapSelectionSharedData->SelectedEntity();
  if (selected && selected->Id().Type == MapEntityType::TeleportPlacement) return;
  DeSelectMapCell();
}

// Makes the object touchable for this entity. Objects are pooled, so the handler may still carry
// the links of an earlier entity, and all of them are set anew here.
void MapManager::AttachEntityInput(const MapEntityPtr& pEntity, engine::GameObject* pObject) {
  auto* input = pObject->GetComponent<MapEntityInputHandler>();
  if (input == nullptr) {
    // A template without its own touch handler: one over the entity's cells.
    input = pObject->AddComponent<MapEntityInputHandler>();
    if (pObject->GetComponent<engine::Collider>() == nullptr) {
      auto* box = pObject->AddComponent<engine::BoxShapeCollider>();
      const library::Point2D size = pEntity->Size();
      box->center = {0.0F, 0.5F, 0.0F};
      // A size below one is raised to one so that the entity can still be hit: size (2, 2) gives a
      // box 2 by 1 by 2, and size (0, 0) gives 1 by 1 by 1. With a height of 1 and its center at
      // 0.5, the box stands on the object's base level.
      box->size = {static_cast<float>(std::max(size.x, 1)), 1.0F, static_cast<float>(std::max(size.y, 1))};
    }
  }
  input->Inject(notificationCenter, nullptr);
  input->MapEntity = pEntity;
  const auto listener = ClickListener(&MapManager::OnEntityObjectClicked);
  input->RemoveObjectClickedEvent(listener);  // a pooled object keeps its earlier subscription
  input->AddObjectClickedEvent(listener);
}

void MapManager::OnEntityObjectClicked(ISceneObjectInputHandler* pHandler, const ClickData&) {
  auto* input = dynamic_cast<MapEntityInputHandler*>(pHandler);
  // The handler refers to its entity weakly, so a touch on an object whose entity is already gone
  // yields null and is ignored.
  const MapEntityPtr entity = input ? input->MapEntity.lock() : nullptr;
  if (!entity) return;
  // An object back in the pool (or shown for a newer copy of the entity) selects nothing.
  const MapEntityPtr stored = serverAuthorativeSectionDataController.GetMapEntity(entity->Id());
  if (stored != entity || entity->SceneObject() != input->gameObject()) return;
  SelectByMapEntity(stored);
}

// Lets each removed entity give up its scene object, then repairs the selection. The update type
// is passed along so that the entity can take the kind of removal into account.
void MapManager::OnEntitiesRemoved(const MapSectionDataController::EntityList& pEntities, MapViewUpdateType pType) {
  for (const auto& entity : pEntities) {
    // Relic cities are skipped here, so a server removal does not take down the city the client
    // itself holds.
    if (entity->Id().Type == MapEntityType::RelicCity) continue;
    if (auto generic = std::dynamic_pointer_cast<GenericMapEntity>(entity)) generic->RemoveEntity(assetManager, pType);
  }
  if (mapEntitySharedDataContainer) mapEntitySharedDataContainer->ScheduledNotificationRequested = true;
  UpdateMapSelection(pEntities, true);
}

// The entity object already in the table is kept and takes over the new data, so pointers to it
// held by the selection or by touch handlers stay valid through an update.
void MapManager::OnEntitiesUpdated(const MapSectionDataController::UpdatedList& pEntities) {
  ResolveNameplates();
  for (const auto& pair : pEntities) {
    if (auto current = std::dynamic_pointer_cast<GenericMapEntity>(pair.Current)) {
      engine::GameObject* before = current->SceneObject();
      current->UpdateEntity(*pair.Updated, gridMapper);
      // An update may exchange the scene object, for example when the look changes. The nameplate
      // was tied to the old object, so it is set up again in just that case.
      if (current->SceneObject() != before) current->SetupNameplate(nameplates);
    }
    UpdateMapSelection(pair.Current->Id());
  }
  if (mapEntitySharedDataContainer) mapEntitySharedDataContainer->ScheduledNotificationRequested = true;
}

// Finds what stands on a cell by scanning both tables. The client's own table is searched first
// and wins where both cover the cell. Moving entities are passed over, so a march crossing the
// cell is not returned; the result is null for open ground.
MapEntityPtr MapManager::GetMapEntityAtLocation(library::Point2D pCell) {
  for (const auto* table : {&clientAuthorativeSectionDataController, &serverAuthorativeSectionDataController}) {
    for (const auto& slot : table->MapEntityData()) {
      if (slot.entity && !slot.entity->IsMovingEntity() && slot.entity->Contains(pCell)) return slot.entity;
    }
  }
  return nullptr;
}

// Waiting callbacks are invoked by OnEntitiesAdded for server entities and by OnViewAreaChanged
// for placed terrain. ResetManager resets the controller, so callers register again after a reset.
void MapManager::RegisterForEntityAddedAtLocation(library::Point2D pCell, const EntityCallback& pCallback) {
  entityLocationCallbackController.RegisterForEntityAddedAtLocation(pCell, pCallback);
}

void MapManager::UnregisterForEntityAddedAtLocation(library::Point2D pCell, const EntityCallback& pCallback) {
  entityLocationCallbackController.UnregisterForEntityAddedAtLocation(pCell, pCallback);
}

// ---- server traffic -----------------------------------------------------------------------

std::shared_ptr<BaseMessage> MapManager::MakeMapViewRequest(const library::Rectangle& pArea) {
  const library::Point2D topLeft = pArea.TopLeft;
  const library::Point2D bottomRight = pArea.BottomRight();
  return std::make_shared<MapForViewNetRequest>(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void MapManager::OnDownloadAreaChanged(const library::Rectangle& pArea) {
  if (!serverConnection) return;
  auto request = MakeMapViewRequest(pArea);
  Debug::Log(LOG_FILTER, fmt::format("Map view request: cells ({}, {}) to ({}, {})", pArea.TopLeft.x, pArea.TopLeft.y,
                                     pArea.BottomRight().x, pArea.BottomRight().y));
  // The request is made known to the sequencer before it is sent, so a reply cannot arrive for a
  // request it has not heard of.
  viewSequencer.Issue(request.get());
  // The address serves purely as the request's identity. The error callback hands it back without
  // reading through it, so it does not need to keep the request alive.
  const BaseMessage* key = request.get();
  auto keep = alive;
  serverConnection->SendMessage(
      request, network::ErrorCallback([this, keep, key](const std::shared_ptr<ErrorNetResponse>&) {
        // A refused request will bring no view, so the sequencer is told to stop counting on it.
        if (*keep) viewSequencer.Forget(key);
      }),
      network::SuccessCallback([](const std::shared_ptr<SuccessNetResponse>&) {}));
}

// Turns a view reply into entity wrappers and hands them to the server table, whose events then
// call the entity handlers above. Nothing is selected or loaded directly from here.
void MapManager::OnMapView(const std::shared_ptr<MapForViewNetResponse>& pMessage) {
  if (!pMessage || !pMessage->ViewData) return;
  // Replies can arrive out of order while the camera moves. The sequencer judges by the request a
  // reply answers, so that an outdated view does not overwrite a newer one.
  if (!viewSequencer.ShouldApply(pMessage->Request.get())) return;
  MapViewWrapperServices services;
  services.assetManager = assetManager;
  services.dataCenter = dataCenter;
  // Locking the weak pointer gives null when the manager is not shared, whereas shared_from_this
  // would throw.
  services.mapManager = weak_from_this().lock();
  services.allegiance = allegiance;
  services.relicCities = gameData ? gameData->RelicCity().get() : nullptr;
  std::shared_ptr<const protobuf::MapViewData> view = pMessage->ViewData;
  EntityWrapperList wrappers = BuildMapViewWrappers(view, services);
  // The log line comes before the update because the wrappers are moved into the table there and
  // can no longer be counted afterwards.
  Debug::Log(LOG_FILTER, fmt::format("Map view (update type {}, realm {}): {}", view->UpdateType, view->KingdomId,
                                     CountByType(wrappers)));
  serverAuthorativeSectionDataController.UpdateSection(std::move(wrappers),
                                                       static_cast<MapViewUpdateType>(view->UpdateType));
}

// The ordered map lists types by their numeric value, so log lines can be compared. Null wrappers
// count in the total but in no type: three wrappers with one null among them start with "3
// entities", while the type counts add up to 2.
std::string MapManager::CountByType(const EntityWrapperList& pWrappers) {
  std::map<int32_t, int32_t> counts;
  for (const auto& wrapper : pWrappers) {
    if (wrapper) ++counts[static_cast<int32_t>(wrapper->EntityId().Type)];
  }
  std::string byType;
  for (const auto& [type, count] : counts) {
    byType += fmt::format("{}{} {}", byType.empty() ? "" : ", ", count, ToString(static_cast<MapEntityType>(type)));
  }
  return fmt::format("{} entities{}{}", pWrappers.size(), byType.empty() ? "" : ": ", byType);
}

// Gives -1 while there is no data center, no user data or no current user. Callers that compare
// ids must not take that value for a real user.
int64_t MapManager::LocalUserId() const {
  if (!dataCenter) return -1;
  auto users = dataCenter->GetData<UserSharedData>(UserSharedData::KEY);
  auto user = users ? users->CurrentUserInfo() : nullptr;
  return user ? user->Id() : -1;
}

bool MapManager::HasPlayerBaseLocation() const { return mapPlayerSharedData->HasPlayerBaseLocation(); }

std::optional<library::Point2D> MapManager::GetPlayerBaseLocation() const {
  return mapPlayerSharedData->GetPlayerBaseCell();
}

// Removing the listener first means that adding the same one twice still calls it once per move.
void MapManager::AddBaseMovedListener(const MovedListener& pListener) {
  baseMoved.Unsubscribe(pListener);
  baseMoved.Subscribe(pListener);
}

void MapManager::RemoveBaseMovedListener(const MovedListener& pListener) { baseMoved.Unsubscribe(pListener); }

// Login data, server answers, teleports, transfers and pushed moves all set the base cell through
// here. It is stored before anyone is told, so a listener that asks for the base location gets the
// new cell.
void MapManager::UpdatePlayerBasePosition(library::Point2D pCell) {
  mapPlayerSharedData->SetPlayerBaseCell(pCell);
  if (mapPlayerDataContainer) mapPlayerDataContainer->NotifyChange();
  baseMoved.Invoke(pCell);
}

// Answers from the stored location when it can, otherwise asks the server. Failures are put into
// the returned task and not thrown, so the caller has to look at the task's exception.
std::shared_ptr<library::ITask<library::Point2D>> MapManager::RetrievePlayerBaseLocation(bool pForceSpawn) {
  auto result = taskRunner->CreateDummyTask<library::Point2D>();
  const auto location = mapPlayerSharedData->GetPlayerBaseLocation();
  // The cell (-1, -1) is a stored answer without a usable base cell. A stored (12, 7) is returned
  // whatever pForceSpawn says; a stored (-1, -1) is returned when it is false, but sends a new
  // request when it is true.
  if (location && (location->Cell() != library::Point2D(-1, -1) || !pForceSpawn)) {
    result->Set(location->Cell());
    return result;
  }
  if (!serverConnection) {
    result->SetException(std::make_exception_ptr(std::logic_error("The map service has no server connection.")));
    return result;
  }
  auto request = std::make_shared<GetMapBaseForUserNetRequest>();
  request->UserId = LocalUserId();
  request->ForceSpawn = pForceSpawn;
  auto keep = alive;
  serverConnection->SendMessageTask(request, false)
      ->ThenRunInMainThread([this, keep, result](const std::shared_ptr<BaseResponseMessage>& pReply) {
        // An error reply or one of the wrong type throws here. The exception skips the rest and
        // reaches the recovery step below, which passes it to the waiting task.
        network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
        auto reply = network::MessageUtil::ThrowExceptionIfNot<MapBaseForUserNetResponse>(pReply);
        const library::Point2D cell(reply->CellX, reply->CellY);
        // The manager is touched only while it is alive, but the result is set either way, so that
        // whoever waits on the task is released.
        if (*keep) {
          UpdatePlayerBasePosition(cell);
          mapPlayerSharedData->playerCurrentRealm = reply->KingdomId;
        }
        result->Set(cell);
      })
      ->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->SetException(pError); });
  return result;
}

// Only sends the request. The base cell stays as it is until the server confirms the move and
// OnTeleport handles the answer, so a refused teleport needs nothing undone.
void MapManager::OnTeleportRequested(int32_t pRealm, library::Point2D pCell, int32_t pItem) {
  if (!serverConnection) return;
  auto request = std::make_shared<TeleportPlayerBaseNetRequest>();
  request->RealmId = pRealm;
  request->X = pCell.x;
  request->Y = pCell.y;
  request->CostItemId = pItem;
  serverConnection->SendMessage(request);
}

// Handles teleports of other players as well as the local one. Other players' moves are just
// announced; the local player's also updates the stored base cell and runs the teleport
// subscribers before the general notification goes out.
void MapManager::OnTeleport(const std::shared_ptr<TeleportPlayerBaseNetResponse>& pMessage) {
  if (!pMessage) return;
  const library::Point2D cell(pMessage->X, pMessage->Y);
  // Without a grid mapper the center is worked out for cells one unit wide: cell (4, 9) gives the
  // point (4.5, 0, 9.5).
  const engine::Vector3 point = gridMapper ? gridMapper->GetCellCenterPosition(cell)
                                           : engine::Vector3{static_cast<float>(cell.x) + 0.5F, 0.0F,
                                                             static_cast<float>(cell.y) + 0.5F};
  if (pMessage->UserId == LocalUserId()) {
    UpdatePlayerBasePosition(cell);
    OnLocalPlayerDidTeleport.Invoke();
    // No request means the server moved the base by itself. The player did not choose the place,
    // so the camera is taken there and the random teleport is announced.
    if (!pMessage->Request) {
      MoveCameraToPoint(point.x, point.z);
      if (notificationCenter) notificationCenter->Notify(MapNotifications::MAP_RANDOM_TELEPORTATION);
    }
  }
  if (notificationCenter) {
    library::NotificationMetaData data;
    // The world position travels as boxed metadata, so listeners can place an effect without
    // converting the cell themselves.
    data.other = std::make_shared<library::ValueDictionary>();
    (*data.other)["targetPosition"] = library::Value::Box(point);
    notificationCenter->Notify(MapNotifications::MAP_TELEPORT, pMessage->UserId, data);
  }
}

void MapManager::OnTransferRealm(const std::shared_ptr<TransferRealmNetResponse>& pMessage) {
  if (!pMessage) return;
  const int64_t user = LocalUserId();
  // The test for -1 keeps an unknown local user from matching a message that happens to carry the
  // same id.
  if (user == -1 || pMessage->UserId != user) return;
  UpdatePlayerBasePosition({pMessage->X, pMessage->Y});
  mapPlayerSharedData->playerCurrentRealm = pMessage->RealmId;
  // UpdatePlayerBasePosition announced the data before the realm was written, so it is announced
  // again for readers of the realm.
  if (mapPlayerDataContainer) mapPlayerDataContainer->NotifyChange();
  if (miniChat) miniChat->InitMiniChatContents();
}

// The server moved the player's base on its own (a push, answering no request). A reply to this
// client's own question is taken by the request's task in RetrievePlayerBaseLocation.
void MapManager::OnBaseMoved(const std::shared_ptr<MapBaseForUserNetResponse>& pMessage) {
  if (!pMessage || pMessage->Request) return;
  UpdatePlayerBasePosition({pMessage->CellX, pMessage->CellY});
}

void MapManager::OnSpeedUpMarch(int64_t pArmyId) {
  if (!serverConnection) return;
  auto request = std::make_shared<DebugFinishTimerNetRequest>();
  // The march's timer is addressed by the army id; the timer type below tells the server which
  // kind of timer that id belongs to.
  request->TimerId = pArmyId;
  request->TimerType = TimerType::March;
  serverConnection->SendMessage(request, network::SuccessCallback([](const std::shared_ptr<SuccessNetResponse>&) {}));
}

void MapManager::SubscribeOnLocalPlayerDidTeleport(const TeleportDelegate& pDelegate) {
  OnLocalPlayerDidTeleport.Subscribe(pDelegate);
}

void MapManager::UnsubscribeOnLocalPlayerDidTeleport(const TeleportDelegate& pDelegate) {
  OnLocalPlayerDidTeleport.Unsubscribe(pDelegate);
}

// ---- selection and focus ------------------------------------------------------------------

void MapManager::NotifySelection() {
  if (mapSelectionDataContainer) mapSelectionDataContainer->NotifyChange();
}

// Asks for a pan through the camera notification instead of moving the camera directly. The second
// map coordinate becomes world z, as the ground lies in the x-z plane. Clearing previousMagnitude
// makes TrackSelection measure the new movement afresh.
void MapManager::MoveCameraToCell(float pX, float pY) {
  previousMagnitude = LARGEST;
  if (notificationCenter) {
    notificationCenter->Notify(BaseCameraNotifications::START_PANNING, engine::Vector3{pX, 0.0F, pY}, -1.0F, 1.0F);
  }
}

// Goes straight to the camera controller, which TrackSelection uses each frame to follow a march.
// It also restarts the distance measurement, as in MoveCameraToCell.
void MapManager::MoveCameraToPoint(float pX, float pY) {
  previousMagnitude = LARGEST;
  if (cameraController) cameraController->FocusOnPoint(engine::Vector3{pX, 0.0F, pY});
}

// Clears the selection and any awaited army, and publishes the change without sending
// MAP_SELECT_ENTITY or RESET_SELECTION. DeSelectMapCell adds those two.
void MapManager::ResetMapSelection() {
  pendingArmySelectionID = -1;
  OnSelectionReset();  // the teleport marker goes with any selection
  mapSelectionSharedData->Reset();
  NotifySelection();
}

void MapManager::OnShowTeleportAtPosition(library::Point2D pCell) {
  if (!teleportDraggableEntity) return;
  teleportDraggableEntity->ShowAtPosition(pCell);
  // The marker becomes the only selection; nothing else is announced as deselected.
  pendingArmySelectionID = -1;
  // The shared data is reset directly because ResetMapSelection would hide the marker that was
  // just shown.
  mapSelectionSharedData->Reset();
  mapSelectionSharedData->SetSelectedEntity(teleportDraggableEntity);
  NotifySelection();
  if (notificationCenter) notificationCenter->Notify(MapNotifications::MAP_SELECT_ENTITY, MapEntityPtr(teleportDraggableEntity));
}

// Hides the marker, both as the listener for RESET_SELECTION and when called directly.
// DeSelectMapCell reaches it by both ways, so it may run on a marker that is already hidden.
void MapManager::OnSelectionReset() {
  if (teleportDraggableEntity) teleportDraggableEntity->Hide();
}

// The announcing form of the reset: a null entity tells listeners that nothing is selected, and
// RESET_SELECTION follows. The awaited army is forgotten too, so a caller that wants to wait for
// one must set it after this call.
void MapManager::DeSelectMapCell() {
  ResetMapSelection();
  if (notificationCenter) {
    notificationCenter->Notify(MapNotifications::MAP_SELECT_ENTITY, MapEntityPtr{});
    notificationCenter->Notify(MapNotifications::RESET_SELECTION);
  }
}

// Works as a toggle. With entity A selected, choosing A again, a static terrain or null clears the
// selection and picks nothing new; choosing another entity B moves the selection to B without a
// deselect notification. Callers that want A freshly selected have to deselect first.
void MapManager::SelectMapEntity(const MapEntityPtr& pEntity) {
  if (mapSelectionSharedData->HasSelection() &&
      (!pEntity || mapSelectionSharedData->IsMapEntitySelected(pEntity.get()) ||
       pEntity->Id().Type == MapEntityType::StaticTerrain)) {
    DeSelectMapCell();
    return;
  }
  if (!pEntity) return;
  // Any other selection ends the placing of the teleport marker; selecting the marker itself must
  // not hide it.
  if (pEntity != teleportDraggableEntity) OnSelectionReset();
  mapSelectionSharedData->SetSelectedEntity(pEntity);
  NotifySelection();
  const MapEntityType type = pEntity->Id().Type;
  // Armies and terrain are centered on their focus point, which need not lie on a cell. Everything
  // else is panned to by its cell.
  if (type == MapEntityType::StaticTerrain || type == MapEntityType::MarchingArmy ||
      type == MapEntityType::StationaryArmy) {
    MoveCameraToPoint(pEntity->Focus().x, pEntity->Focus().y);
  } else {
    MoveCameraToCell(static_cast<float>(pEntity->Location().x), static_cast<float>(pEntity->Location().y));
  }
  if (notificationCenter) notificationCenter->Notify(MapNotifications::MAP_SELECT_ENTITY, pEntity);
}

// Selects open ground, with the same toggle: if anything is selected already, it is cleared and
// the new cell is not taken. The shared data is set before the notification, so that listeners can
// read the cell from it.
void MapManager::SelectMapGround(library::Point2D pCell) {
  if (mapSelectionSharedData->HasSelection()) {
    DeSelectMapCell();
    return;
  }
  OnSelectionReset();
  mapSelectionSharedData->SetSelectedGroundCell(pCell);
  NotifySelection();
  MoveCameraToCell(static_cast<float>(pCell.x), static_cast<float>(pCell.y));
  if (notificationCenter) notificationCenter->Notify(MapNotifications::MAP_SELECT_GROUND);
}

void MapManager::SelectByMapCell(library::Point2D pCell) {
  auto entity = GetMapEntityAtLocation(pCell);
  if (mapSelectionSharedData->HasSelection()) {
    DeSelectMapCell();
    return;
  }
  // Nothing is selected at this point, so both calls below take their selecting path and not the
  // one that clears.
  MoveCameraToCell(static_cast<float>(pCell.x), static_cast<float>(pCell.y));
  if (entity) {
    SelectMapEntity(entity);
  } else {
    SelectMapGround(pCell);
  }
}

void MapManager::SelectByMapEntity(const MapEntityPtr& pEntity) { SelectMapEntity(pEntity); }

void MapManager::FocusOnEntity(const MapEntityPtr& pEntity) {
  if (!pEntity) return;
  const engine::Vector2 focus = pEntity->Focus();
  // The fraction is cut off to get whole cell coordinates: a focus of (10.5, 4.5) pans to (10, 4).
  MoveCameraToCell(std::trunc(focus.x), std::trunc(focus.y));
  SelectMapEntity(pEntity);
}

// An entity on the cell is selected whatever pSelect says; the flag matters only where none covers
// the cell.
void MapManager::FocusOnLocation(library::Point2D pCell, bool pSelect) {
  if (auto entity = GetMapEntityAtLocation(pCell)) {
    SelectMapEntity(entity);
  } else if (pSelect) {
    SelectByMapCell(pCell);
  }
}

void MapManager::FocusOnPlayerBase() { MoveToHome(); }

void MapManager::PlaceCameraOnPlayerBase() {
  // Where the pan home ends (MoveToHome), so that a pan asked for next has nowhere to go.
  const auto cell = GetPlayerBaseLocation();
  if (!cell || !cameraController) return;
  previousMagnitude = LARGEST;
  cameraController->PlaceOnPoint(engine::Vector3{static_cast<float>(cell->x), 0.0F, static_cast<float>(cell->y)});
}

void MapManager::MoveToHome() {
  const auto cell = GetPlayerBaseLocation();
  if (!cell) return;
  // The selection is dropped before the pan, since TrackSelection would pull the camera back to a
  // selected march on the next frame. No deselect notification is sent on this path.
  mapSelectionSharedData->Reset();
  NotifySelection();
  MoveCameraToCell(static_cast<float>(cell->x), static_cast<float>(cell->y));
}

// Matches on the army id and not on the map entity id. Only the server table is searched, so a
// march outside the downloaded area is not found and the result is null.
std::shared_ptr<GenericMapEntity> MapManager::FindMarchingArmy(int64_t pArmyId) const {
  return serverAuthorativeSectionDataController.Find<MapArmyMarching>(
      [pArmyId](const MapArmyMarching& pArmy) { return pArmy.ArmyId() == pArmyId; });
}

// Selects an army at once if it is on the downloaded map. Otherwise it remembers the id and pans
// to where the army should be, which lets that area be downloaded; OnEntitiesAdded then completes
// the selection through TrySelectPendingArmy.
void MapManager::SelectByArmyID(int64_t pArmyId, library::Point2D pEstimatedCell) {
  // Deselecting first keeps SelectMapEntity from switching the army off if it was already
  // selected.
  DeSelectMapCell();
  if (auto army = FindMarchingArmy(pArmyId)) {
    SelectMapEntity(army);
    return;
  }
  DeSelectMapCell();
  // Has to follow the deselect, which sets the awaited id back to -1.
  pendingArmySelectionID = pArmyId;
  MoveCameraToCell(static_cast<float>(pEstimatedCell.x), static_cast<float>(pEstimatedCell.y));
}

void MapManager::TrySelectPendingArmy() {
  // A negative id means that no army is awaited.
  if (pendingArmySelectionID < 0) return;
  if (auto army = FindMarchingArmy(pendingArmySelectionID)) {
    // The wait ends before the selection is made, so a later batch does not select the army again
    // and switch it off.
    pendingArmySelectionID = -1;
    SelectMapEntity(army);
  }
}

// Brings the selection back in line after entities were added or removed. In turn it handles being
// away from the map, a selected entity that has gone, a selected entity that arrived again, and an
// entity appearing on selected ground.
void MapManager::UpdateMapSelection(const MapSectionDataController::EntityList& pEntities, bool pDeleting) {
  if (!IsMapContextNow()) {
    // Away from the map nothing stays selected, nor waits to be. With nothing selected the reset
    // raises no key: the base's own menus listen to the map's reset and would close.
    if (mapSelectionSharedData->HasSelection()) {
      DeSelectMapCell();
    } else {
      ResetMapSelection();
    }
    return;
  }
  const MapEntityPtr selected = mapSelectionSharedData->SelectedEntity();
  // The marker is not part of the server table, so the lookup below would take it for a removed
  // entity.
  if (selected && selected->Id().Type == MapEntityType::TeleportPlacement) return;
  if (selected && !serverAuthorativeSectionDataController.GetMapEntity(selected->Id())) {
    DeSelectMapCell();
    if (!selected->IsMovingEntity()) {
      // A standing entity has gone, so whatever covers its cell now is selected instead, or the
      // bare ground if nothing does.
      SelectByMapCell(selected->Location());
      return;
    }
    auto march = std::dynamic_pointer_cast<IMapMarchingArmyEntity>(selected);
    if (!march) return;
    // A march that has gone may have reached its goal, so the selection looks for its destination
    // next.
    const library::Point2D destination = march->Destination();
    const MapEntityPtr target = GetMapEntityAtLocation(destination);
    // Set after the deselect above, which would have cleared it. An army being found under this id
    // in a later batch then takes the selection.
    pendingArmySelectionID = selected->Id().Id;
    // For a returning march the destination is not selected; only the awaited id remains.
    if (march->IsMarkedForReturn()) return;
    if (!target) {
      SelectMapGround(destination);
      MoveCameraToCell(static_cast<float>(destination.x), static_cast<float>(destination.y));
      return;
    }
    if (target->Id().Type == MapEntityType::StaticTerrain) return;
    SelectMapEntity(target);
    MoveCameraToCell(static_cast<float>(destination.x), static_cast<float>(destination.y));
    return;
  }
  // A removal can't bring anything new for the two checks below, which deal with entities that
  // have just arrived.
  if (pDeleting) return;
  if (selected) {
    for (const auto& entity : pEntities) {
      if (entity->Id() == selected->Id()) {
        // Without the deselect, selecting the same entity would count as a second click and clear
        // it. The copy is taken from the table, as that is the one being kept up to date.
        DeSelectMapCell();
        SelectMapEntity(serverAuthorativeSectionDataController.GetMapEntity(selected->Id()));
        return;
      }
    }
  }
  if (mapSelectionSharedData->IsGroundSelected()) {
    // If the player had selected the empty cell (5, 5) and a base now covers it, the selection
    // passes from the ground to that base.
    if (auto entity = GetMapEntityAtLocation(mapSelectionSharedData->SelectedCell())) {
      DeSelectMapCell();
      SelectMapEntity(entity);
    }
  }
}

// The form used for one updated entity. If it is the selected one, it is deselected and selected
// again, so that open menus receive fresh notifications; updates of other entities leave the
// selection alone.
void MapManager::UpdateMapSelection(const MapEntityId& pId) {
  if (!IsMapContextNow()) {
    if (mapSelectionSharedData->HasSelection()) {
      DeSelectMapCell();
    } else {
      ResetMapSelection();
    }
    return;
  }
  const MapEntityPtr selected = mapSelectionSharedData->SelectedEntity();
  if (!selected || selected->Id() != pId) return;
  auto stored = serverAuthorativeSectionDataController.GetMapEntity(pId);
  if (!stored) return;
  DeSelectMapCell();
  SelectMapEntity(stored);
}

// Runs each frame. A selected march is followed by the camera; a standing entity or ground cell
// stays put and is dropped when the camera moves away from it.
void MapManager::TrackSelection() {
  const MapEntityPtr selected = mapSelectionSharedData->SelectedEntity();
  if (selected && selected->IsMovingEntity()) {
    MoveCameraToPoint(selected->Focus().x, selected->Focus().y);
    return;
  }
  if (!selected && !mapSelectionSharedData->IsGroundSelected()) return;
  engine::Vector2 target;
  if (selected) {
    target = {std::trunc(selected->Focus().x), std::trunc(selected->Focus().y)};
  } else {
    const library::Point2D cell = mapSelectionSharedData->SelectedCell();
    target = {static_cast<float>(cell.x), static_cast<float>(cell.y)};
  }
  currentCamera = cameraController ? cameraController->GetViewTarget() : engine::Vector3{};
  // Map coordinates are compared with the camera's view target, where the map's y corresponds to
  // world z.
  currentDistance = {target.x + offset.x - currentCamera.x, target.y + offset.y - currentCamera.z};
  const float magnitude = std::sqrt(currentDistance.x * currentDistance.x + currentDistance.y * currentDistance.y);
  // Both conditions are needed. While a pan closes in, say from 6 to 4, the distance shrinks and
  // the selection stays, however far off it is. A growth from 4 to 5 drops it only if 5 exceeds
  // BREAK_OFF_DISTANCE, and a resting camera changes nothing.
  if (magnitude > previousMagnitude && magnitude > BREAK_OFF_DISTANCE) DeSelectMapCell();
  previousMagnitude = magnitude;
}

void MapManager::OnMoveToCell(library::Point2D pCell) {
  // Clears the old selection first, so an entity on the target cell ends up selected even if it
  // was selected before.
  DeSelectMapCell();
  FocusOnLocation(pCell, true);
}

void MapManager::OnMoveToCellNoSelectChange(library::Point2D pCell) { FocusOnLocation(pCell, false); }

void MapManager::OnMoveToCellWithState(library::Point2D pCell, bool pState) {
  DeSelectMapCell();
  FocusOnLocation(pCell, pState && pCell != mapSelectionSharedData->SelectedCell());
}

}  // namespace vyk::quillon::map
