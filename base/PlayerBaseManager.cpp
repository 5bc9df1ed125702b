/*
 * Builds and keeps the player's base: slots, the buildings standing on them, decorative props and
 * the saved layout that places them. The start-up job reads the layout, registers and places the
 * scene's slots, then creates buildings from the player document and waits until their model
 * requests have ended. Buildings and slots live in two maps keyed by id, which are also handed to
 * the shared data other code reads. Models arrive through callbacks that look the building up
 * again by id, since it may have left meanwhile. Layout edits change the preferences in memory and
 * then save them whole. A reset empties both maps so that the job can run again.
 */
#include "base/PlayerBaseManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "base/ambience/LightmapUtil.h"
#include "base/editor/BaseBuilderCollider.h"
#include "base/scene/BaseCameraNotifications.h"
#include "base/scene/BasePropHandler.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "data/core/BuildingGameData.h"
#include "data/core/SlotGameData.h"
#include "log/Debug.h"
#include "logic/actions/GameFunctionMap.h"
#include "net/MessageUtil.h"
#include "net/messages/PlayerDocumentMessages.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "player/PlayerDocumentProtobufDataExtensions.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

namespace sm = network::servermessages;

namespace {
constexpr const char* LOG_FILTER = "PlayerBase";
}  // namespace

// pServices is moved into services first, and commands then reads the member, not the parameter.
// Members initialise in the order the class declares them, so services has to be declared ahead of
// commands.
PlayerBaseManager::PlayerBaseManager(Services pServices, const library::ITime& pTime)
    : services(std::move(pServices)),
      time(pTime),
      commands(services.serverConnection, services.dataCenter, services.taskRunner),
      setupListener(decltype(setupListener)::From(this, &PlayerBaseManager::OnRetrieveSetupReply)),
      relocateListener(decltype(relocateListener)::From(this, &PlayerBaseManager::OnRelocateBuildingReply)),
      upgradeListener(decltype(upgradeListener)::From(this, &PlayerBaseManager::OnUpgradeBuildingReply)),
      demolishListener(decltype(demolishListener)::From(this, &PlayerBaseManager::OnDemolishBuildingReply)),
      speedupListener(decltype(speedupListener)::From(this, &PlayerBaseManager::OnSpeedupBuildingReply)),
      updateDelegate(library::IHeartbeat::UpdateDelegate::From(this, &PlayerBaseManager::Update)),
      selectionHandler(library::Delegate<void(ClickData)>::From(this, &PlayerBaseManager::OnSelectionChanged)) {
  SceneObjectInputHandler::OnSelectionChanged().Add(selectionHandler);
  // The map is passed by pointer. DestroyAllBuildings and ResetBaseSlots empty the maps in place
  // instead of replacing them, so whoever keeps the pointer goes on seeing the current contents.
  sharedData = std::make_shared<PlayerBaseSharedDataInternal>(baseBuildingInstancesByUid, services.gameData);
  sharedData->SetConditionEvaluator(services.conditionEvaluator);
  sharedData->SetDataCenter(services.dataCenter);
  selectionSharedData = std::make_shared<PlayerBaseSelectionSharedDataInternal>();
  slotSharedData = std::make_shared<PlayerBaseSlotSharedDataInternal>(baseSlotInstancesByUid, services.gameData);
  if (services.dataCenter) {
    sharedDataContainer = services.dataCenter->CreateDataContainer<PlayerBaseSharedData>(
        PlayerBaseSharedData::DATA_KEY, std::shared_ptr<PlayerBaseSharedData>(sharedData));
    selectionSharedDataContainer = services.dataCenter->CreateDataContainer<PlayerBaseSelectionSharedData>(
        PlayerBaseSelectionSharedData::DATA_KEY, std::shared_ptr<PlayerBaseSelectionSharedData>(selectionSharedData));
    slotSharedDataContainer = services.dataCenter->CreateDataContainer<PlayerBaseSlotSharedData>(
        PlayerBaseSlotSharedData::DATA_KEY, std::shared_ptr<PlayerBaseSlotSharedData>(slotSharedData));
  }
  zoneRubbleController = std::make_unique<SlotZoneRubbleController>(services.notificationCenter, services.dataCenter,
                                                           services.serverConnection, services.gameData);
  if (auto& bus = services.notificationCenter) {
#if defined(VYK_DEBUG)
    // The developer finish of a timer exists in developer builds only.
    bus->AddListener(PlayerBaseNotifications::DEBUG_SPEED_UP_DEMOLISH_BUILDING,
                     library::NotifyDelegate<int64_t>::From(this, &PlayerBaseManager::OnDebugSpeedUpDemolish));
    bus->AddListener(PlayerBaseNotifications::DEBUG_SPEED_UP_UPGRADE_BUILDING,
                     library::NotifyDelegate<int64_t>::From(this, &PlayerBaseManager::OnDebugSpeedUpUpgrade));
#endif
    bus->AddListener(BaseCameraNotifications::PANNING_STARTED_TO,
                     library::NotifyDelegate<engine::Vector3>::From(this, &PlayerBaseManager::OnPanningStarted));
    // Dispose checks this flag, so the listeners are taken off once even though Dispose can run
    // both on its own and again from the destructor.
    listeningKeys = true;
  }
}

PlayerBaseManager::~PlayerBaseManager() {
  *alive = false;
  Dispose();
  // The selection event is reached through a static function and so does not belong to this
  // manager. The handler points at this object and must be removed before it goes; Dispose leaves
  // it on.
  SceneObjectInputHandler::OnSelectionChanged().Remove(selectionHandler);
}

// May be called more than once: the frame subscription and the bus listeners each have a flag that
// is cleared on the first pass. Buildings and slots are not touched here; ResetManager is what
// empties them.
void PlayerBaseManager::Dispose() {
  UninitializeServerListeners();
  if (zoneRubbleController) zoneRubbleController->Dispose();
  if (updating) {
    services.mainLoopUtility->UnsubscribeOnUpdate(updateDelegate);
    updating = false;
  }
  if (auto& bus = services.notificationCenter; bus && listeningKeys) {
    listeningKeys = false;
    try {
      bus->RemoveListener(PlayerBaseNotifications::DEBUG_SPEED_UP_DEMOLISH_BUILDING,
                          library::NotifyDelegate<int64_t>::From(this, &PlayerBaseManager::OnDebugSpeedUpDemolish));
      bus->RemoveListener(PlayerBaseNotifications::DEBUG_SPEED_UP_UPGRADE_BUILDING,
                          library::NotifyDelegate<int64_t>::From(this, &PlayerBaseManager::OnDebugSpeedUpUpgrade));
      bus->RemoveListener(BaseCameraNotifications::PANNING_STARTED_TO,
                          library::NotifyDelegate<engine::Vector3>::From(this, &PlayerBaseManager::OnPanningStarted));
    } catch (const std::logic_error&) {
      // The centre was disposed first (teardown order): nothing listens any more.
    }
  }
}

const std::vector<MethodDeclaration<PlayerBaseManager>>& PlayerBaseManager::StartupMethods() {
  // Each row carries one attribute and leaves the other empty: the first method runs as the
  // initializing job with the names it depends on, the second on any reset.
  static const std::vector<MethodDeclaration<PlayerBaseManager>> table = {
      {"InitializePlayerBaseBuildings", &PlayerBaseManager::InitializePlayerBaseBuildings,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::Nothing, 3,
                                   {"PLAYER_BASE_SCENE", "GAME_DATA_LOADED", "LIVE_GAME_UP_TO_DATE", "BLOB_MANAGER_READY",
                                    "PLAYER_DOCUMENT_FETCH"}),
       std::nullopt},
      {"ResetManager", &PlayerBaseManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// --- start-up -------------------------------------------------------------------------------------

engine::Routine PlayerBaseManager::InitializePlayerBaseBuildings() {
  // A refusal ends the job here, before anything is loaded and without FinishInitialization.
  if (!PrepareForInitialization(false, false)) co_return;
  if (services.blobManager) {
    // The layout must be in memory before SetupPlayerBase, because slots and props are placed from
    // basePrefs. Without a blob manager the preferences already held are used.
    auto layout = services.blobManager->GetData<BasePlayerPrefs>(SAVE_KEY);
    while (!layout->IsFinished()) co_await engine::WaitForNextFrame{};
    // A failed read fails the job with the read's failure.
    basePrefs = std::make_shared<BasePlayerPrefs>(layout->Result());
  }
  co_await SetupPlayerBase();
  // The listeners go on before the wait for the models, so a server reply that comes in during
  // that wait already has its handler.
  InitializeServerListeners();
  co_await RequestAndLoadPlayerBuildings();
  // The flag keeps the manager to one frame subscription; ResetManager clears it together with the
  // subscription, so the next run of the job subscribes again.
  if (services.mainLoopUtility && !updating) {
    services.mainLoopUtility->SubscribeOnUpdate(updateDelegate);
    updating = true;
  }
  size_t models = 0;
  for (const auto& [id, building] : *baseBuildingInstancesByUid) models += building->SceneObject() != nullptr ? 1 : 0;
  Debug::Log(LOG_FILTER, fmt::format("The player base holds {} slots and {} buildings, {} with their models.",
                                     baseSlotInstancesByUid->size(), baseBuildingInstancesByUid->size(), models));
  FinishInitialization();
}

engine::Routine PlayerBaseManager::SetupPlayerBase() {
  if (PlayerBaseSceneSpecifier* root = SceneRoot()) {
    // Order matters: positions and rubble zones work on the slot map, which this call fills.
    // Without a scene root the whole block is skipped, and the routine still waits one frame.
    SetupPlayerBaseSlots();
    SetupSlotPositions();
    InitializeBaseProps();
    for (engine::GameObject* lit : root->ObjectsToBeLightmapped()) LightmapUtil::SetLightmaps(lit, services.gameData.get());
    // The rubble zones over the registered slots; the server says which are cleared.
    if (zoneRubbleController) zoneRubbleController->InitZoneRubbles(root->gameObject()->GetComponentsInChildren<SlotZoneRubbleHandler>(true), *baseSlotInstancesByUid);
  }
  co_await engine::WaitForNextFrame{};
}

engine::Routine PlayerBaseManager::RequestAndLoadPlayerBuildings() {
  // A fresh tracker drops the operations of an earlier load, so the wait below concerns the
  // buildings of this set-up only.
  buildingTracker = library::OperationTracker<int64_t>();
  const auto document = services.documentManager ? services.documentManager->playerDoc() : nullptr;
  static const std::vector<BuildingInstanceDTOProto> none;
  // Without a document there are no buildings to wait for: the set-up runs on an empty list.
  ProcessPlayerBaseSetup(document && document->buildings ? document->buildings->buildings : none);
  while (!buildingTracker.HaveOperationsFinished()) co_await engine::WaitForNextFrame{};
}

PlayerBaseSceneSpecifier* PlayerBaseManager::SceneRoot() const {
  return services.assetManager ? services.assetManager->SceneSpecifier() : nullptr;
}

engine::Transform* PlayerBaseManager::SceneRootTransform() const {
  PlayerBaseSceneSpecifier* root = SceneRoot();
  return root != nullptr ? root->transform() : nullptr;
}

engine::Transform* PlayerBaseManager::SlotsParent() const {
  PlayerBaseSceneSpecifier* root = SceneRoot();
  return root != nullptr ? root->SlotsParent() : nullptr;
}

void PlayerBaseManager::SetupPlayerBaseSlots() {
  engine::Transform* parent = SlotsParent();
  if (parent == nullptr) return;
  for (PlayerBaseSlotHandler* handler : parent->gameObject()->GetComponentsInChildren<PlayerBaseSlotHandler>(true)) {
    RegisterBaseSlot(handler);
    // ResetBaseSlots destroys the objects of handlers without this mark. Slots found in the scene
    // therefore survive a reset and can be registered again by the next start, while copies made
    // from the template are rebuilt.
    handler->IsSceneSlot = true;
  }
  NotifySlots();
}

// Counterpart of RelativePosition. With an unrotated, unscaled root at (10, 0, 5), a stored (2, 0,
// 3) puts the target at (12, 0, 8), and saving it from there gives (2, 0, 3) again. Only the
// position passes through the root: the rotation is saved from rotation() and set back with no
// conversion, so both sides must stay that way.
void PlayerBaseManager::PlaceFromLayout(engine::Transform* pTarget, const MoveableObjectPrefs& pEntry) const {
  engine::Transform* root = SceneRootTransform();
  if (pTarget == nullptr || root == nullptr) return;
  // The stored position is in the root's frame: read back through the root's whole transform.
  pTarget->SetPosition(root->TransformPoint(pEntry.position.ToVector3()));
  pTarget->SetRotation(pEntry.rotation.ToQuaternion());
}

library::SerializableVector3 PlayerBaseManager::RelativePosition(engine::GameObject* pObject) const {
  engine::Transform* root = SceneRootTransform();
  const engine::Vector3 world = pObject->transform()->position();
  // With no scene root the world position is returned unchanged, while PlaceFromLayout does
  // nothing in that case.
  return root != nullptr ? root->InverseTransformPoint(world) : world;
}

// Applies the stored layout to the registered slots. RegisterBaseSlot returns early for a slot it
// already knows, so this pass is what places such a slot. Slots without an entry keep the place
// they have.
void PlayerBaseManager::SetupSlotPositions() {
  for (const auto& [id, slot] : *baseSlotInstancesByUid) {
    const auto* entry = basePrefs->slotPrefsById.TryGet(id);
    if (entry != nullptr && *entry && slot->Handler() != nullptr) PlaceFromLayout(slot->Handler()->transform(), **entry);
  }
}

void PlayerBaseManager::RegisterBaseSlot(PlayerBaseSlotHandler* pHandler) {
  if (pHandler == nullptr) return;
  const auto table = services.gameData ? services.gameData->Slots() : nullptr;
  // The value -1 stands for a missing row, and a missing game data table is treated the same way.
  const int32_t type = table ? table->GetSlotType(pHandler->SlotId()) : -1;
  // The first handler registered for an id stays; a later one with the same id is ignored and
  // schedules no announcement.
  if (baseSlotInstancesByUid->contains(pHandler->SlotId())) return;
  // A slot without a row is not kept, but its registration is still announced with the frame's.
  slotsChangeScheduled = true;
  if (type == -1) return;
  baseSlotInstancesByUid->insert_or_assign(pHandler->SlotId(), std::make_shared<PlayerBaseSlot>(type, pHandler));
  if (const auto* entry = basePrefs->slotPrefsById.TryGet(pHandler->SlotId()); entry != nullptr && *entry) {
    PlaceFromLayout(pHandler->transform(), **entry);
  }
}

// Makes a slot for a building whose slot the scene does not contain, by copying the scene root's
// general slot. It can end without a slot, when there is no scene, no template or no row for the
// id, so callers still have to check GetSlot.
void PlayerBaseManager::CreateSlotIfNonExistent(int32_t pSlotId) {
  if (baseSlotInstancesByUid->contains(pSlotId)) return;
  PlayerBaseSceneSpecifier* root = SceneRoot();
  engine::GameObject* slotTemplate = root != nullptr ? root->GeneralSlot() : nullptr;
  if (slotTemplate == nullptr) return;
  engine::GameObject* copy = engine::Instantiate(slotTemplate);
  copy->SetActive(true);
  copy->transform()->SetParent(root->SlotsParent(), true);
  auto* handler = copy->GetComponent<PlayerBaseSlotHandler>();
  if (handler == nullptr) {
    engine::DestroyImmediate(copy);
    return;
  }
  // The id has to be set before registration, which uses it for the row look-up, as the map key
  // and to find the stored position.
  handler->SetSlotId(pSlotId);
  RegisterBaseSlot(handler);
  // Registration gives no result, so the map is asked instead. An id without a row was not kept,
  // and its copy would otherwise stay in the scene with nothing to track it.
  if (!baseSlotInstancesByUid->contains(pSlotId)) engine::DestroyImmediate(copy);
}

// Replaces the base's buildings with those of the list. An empty list is valid: the old buildings
// go, no operation is registered and the notifications are still sent.
void PlayerBaseManager::ProcessPlayerBaseSetup(const std::vector<BuildingInstanceDTOProto>& pBuildings) {
  // One entry per slot, the later one winning, in the order the slots first appear.
  library::OrderedMap<int32_t, network::servermessages::PlayerDocBuildingsSection::BuildingDocData> bySlot;
  for (const auto& entry : pBuildings) {
    bySlot.insert_or_assign(entry.slot, PlayerDocumentProtobufDataExtensions::ToBuildingInstanceData(entry));
  }
  DestroyAllBuildings();
  // The clock is read once, so the timers of all buildings are measured from the same moment.
  // Without a time manager that moment is 0.
  const int64_t serverNow = services.timeManager ? services.timeManager->GetCurrentServerEpochTime() : 0;
  for (const auto& [slot, entry] : bySlot) {
    const float upgrade = FromCompletion(entry.upgradeCompletionTime, serverNow);
    const float demolition = FromCompletion(entry.destroyCompletionTime, serverNow);
    // The slot must exist before AttachBuildingToSlot below, which silently does nothing for an
    // unknown slot.
    CreateSlotIfNonExistent(slot);
    // The slot number doubles as the unique id, so the building on slot 12 has id 12. That is why
    // the list was first reduced to one entry per slot.
    auto building = std::make_shared<PlayerBaseBuilding>(int64_t{slot}, slot, entry.buildingType, entry.currentLevel,
                                                         upgrade, demolition);
    baseBuildingInstancesByUid->insert_or_assign(building->UniqueId(), building);
    // The model has not been requested yet, so the slot is told to ignore the scene object.
    // SetModel attaches the building a second time once the model is there.
    AttachBuildingToSlot(building, true);
    // A building at level 0 with its upgrade running is under first construction and has no model
    // to load. One at level 3 being upgraded loads its level 3 model. Level 0 without an upgrade
    // enters the block too, but LoadModel turns it down and its operation ends at once.
    if (!building->IsBeingUpgraded() || building->BuildingLevel() != 0) {
      // Registered ahead of the request, so the operation is known to the tracker even if the
      // callback were to run before LoadModel returns.
      buildingTracker.RegisterOperation(building->UniqueId());
      // A model that cannot be made ends its operation at once: the job never waits for it.
      if (!LoadModel(building, building->BuildingLevel(), &PlayerBaseManager::BuildingSceneObjectLoadedCallback)) {
        buildingTracker.FinishOperation(building->UniqueId());
      }
    }
    if (building->IsBeingUpgraded()) {
      StartBuildingConstructionAnimation(*building, true);
    }
    MaxLevelEffect(building);
  }
  // Started after the loop, when every operation of this set-up has been registered.
  buildingTracker.StartOperations();
  buildingsDataLoaded.Invoke();
  NotifyBuildings();
}

// Returns whether a model request was accepted, not whether a model is there; the object comes
// later through pCallback. On false the callback is not to be expected, so a caller that tracks
// the load must end its operation itself. Levels below 1 are refused without asking the asset
// manager.
bool PlayerBaseManager::LoadModel(const std::shared_ptr<PlayerBaseBuilding>& pBuilding, int32_t pLevel,
                                  void (PlayerBaseManager::*pCallback)(engine::GameObject*, int64_t)) {
  bool loaded = false;
  if (services.assetManager && pLevel >= 1) {
    std::weak_ptr<bool> weak = alive;
    loaded = services.assetManager->LoadBuilding(
        pBuilding->BuildingType(), pLevel,
        [this, weak, pCallback](engine::GameObject* pObject, int64_t pUniqueId) {
          // The weak pointer expires when the manager's own alive pointer is destroyed with it. A
          // model that comes after that has no owner, so it is destroyed here, and this must not
          // be used.
          if (weak.expired()) {
            engine::DestroyImmediate(pObject);
            return;
          }
          (this->*pCallback)(pObject, pUniqueId);
        },
        pBuilding->UniqueId());
  }
  // The set remembers the types already reported. If type 7 fails at level 1 and again at level 2,
  // insert succeeds only the first time and one warning is written.
  if (!loaded && typesWithoutModel.insert(pBuilding->BuildingType()).second) {
    Debug::LogWarning(LOG_FILTER, fmt::format("No model for buildings of type {} (level {}).", pBuilding->BuildingType(), pLevel));
  }
  return loaded;
}

// Takes over a loaded model. If the id is no longer in the map, the model is destroyed, false is
// returned and pBuilding is left as it was. Otherwise the building receives the model before the
// slot is attached, because this time the slot does take the scene object into account.
bool PlayerBaseManager::SetModel(engine::GameObject* pObject, int64_t pUniqueId, std::shared_ptr<PlayerBaseBuilding>& pBuilding) {
  const auto* found = baseBuildingInstancesByUid->TryGet(pUniqueId);
  if (found == nullptr) {
    engine::DestroyImmediate(pObject);
    return false;
  }
  pBuilding = *found;
  pBuilding->SetSceneObject(pObject);
  AttachBuildingToSlot(pBuilding, false);
  buildingObjectLoaded.Invoke(pBuilding);
  return true;
}

// For loads the start-up job does not wait for: the model is set or destroyed as SetModel decides,
// and neither the tracker nor the slot's pose is touched.
void PlayerBaseManager::AttachLoadedModel(engine::GameObject* pObject, int64_t pUniqueId) {
  std::shared_ptr<PlayerBaseBuilding> building;
  SetModel(pObject, pUniqueId, building);
}

// Each path through this callback must end the operation, or RequestAndLoadPlayerBuildings would
// wait forever.
void PlayerBaseManager::BuildingSceneObjectLoadedCallback(engine::GameObject* pObject, int64_t pUniqueId) {
  std::shared_ptr<PlayerBaseBuilding> building;
  if (!SetModel(pObject, pUniqueId, building)) {
    // The building left the map meanwhile: its request has ended all the same.
    buildingTracker.FinishOperation(pUniqueId);
    return;
  }
  RepairSlotPose(building);
  FinishBuildingConstructionAnimation(*building, false);
  buildingTracker.FinishOperation(building->UniqueId());
}

// Gives a place to a slot that has none, using the collider of its building to find a spot on the
// grid, and saves it. The next start then finds an entry and places the slot from the layout.
void PlayerBaseManager::RepairSlotPose(const std::shared_ptr<PlayerBaseBuilding>& pBuilding) {
  const auto slot = GetSlot(pBuilding->SlotId());
  engine::GameObject* slotObject = slot ? slot->SceneObject() : nullptr;
  engine::GameObject* model = pBuilding->SceneObject();
  if (slotObject == nullptr || model == nullptr) return;
  const auto* entry = basePrefs->slotPrefsById.TryGet(pBuilding->SlotId());
  // A stored position of exactly zero counts as no position. The slot must also really stand at
  // the world origin, within 0.00001, so a slot the scene has placed elsewhere is left alone.
  const bool unplaced = entry == nullptr || !*entry || (*entry)->position == library::SerializableVector3{};
  if (!unplaced || slotObject->transform()->position().magnitude() >= 0.00001F) return;
  auto* collider = model->GetComponentInParent<BaseBuilderCollider>(true);
  if (collider == nullptr) collider = model->GetComponentInChildren<BaseBuilderCollider>(true);
  if (collider == nullptr) return;
  // The recovery works on the model, but the slot is what should move. Say it leaves the model at
  // (4, 0, 6) with a local position of zero before: the slot goes to (4, 0, 6), and as its child
  // the model would be carried on to (8, 0, 12). Putting the local position back returns it to (4,
  // 0, 6).
  const engine::Vector3 local = model->transform()->localPosition();
  collider->RecoverFromOutsideGrid();
  const engine::Vector3 placed = model->transform()->position();
  slotObject->transform()->SetPosition(placed);
  model->transform()->SetLocalPosition(local);
  SaveBuildingPrefs(pBuilding->SlotId(), slotObject);
}

// A building whose slot is not registered stays in the map unattached; no error is raised.
void PlayerBaseManager::AttachBuildingToSlot(const std::shared_ptr<PlayerBaseBuilding>& pBuilding, bool pIgnoreSceneObject) {
  if (auto slot = GetSlot(pBuilding->SlotId())) slot->AttachBuilding(pBuilding, pIgnoreSceneObject);
}

void PlayerBaseManager::MaxLevelEffect(const std::shared_ptr<PlayerBaseBuilding>& pBuilding) {
  const data::BuildingData* row = BuildingRow(pBuilding->BuildingType());
  // With a maximum of 10 in the row, level 9 returns here and levels 10 and above get the effect.
  // A type without a row has no known maximum and gets none.
  if (row == nullptr || pBuilding->BuildingLevel() < row->GetMaxLevel()) return;
  if (auto slot = GetSlot(pBuilding->SlotId())) slot->ActivateMaxLevelVFX();
}

// --- reset ----------------------------------------------------------------------------------------

void PlayerBaseManager::DestroyAllBuildings() {
  for (const auto& [id, building] : *baseBuildingInstancesByUid) {
    // The slot lets go before the building is destroyed, so it does not keep a destroyed building
    // attached. The map is cleared after the loop, since erasing inside it would disturb the
    // iteration. A model still loading finds no entry later and is destroyed by SetModel.
    if (auto slot = GetSlot(building->SlotId()); slot && slot->IsThereBuildingAttached()) slot->DetachBuilding();
    building->DestroyBuilding();
  }
  baseBuildingInstancesByUid->clear();
}

void PlayerBaseManager::ResetBaseSlots() {
  for (const auto& [id, slot] : *baseSlotInstancesByUid) {
    PlayerBaseSlotHandler* handler = slot->Handler();
    if (handler != nullptr && !handler->IsSceneSlot) engine::DestroyImmediate(handler->gameObject());
    slot->Dispose();
  }
  baseSlotInstancesByUid->clear();
}

// Brings the manager back to where the start-up job can run again. Buildings go before slots,
// because DestroyAllBuildings finds the slots through the map that ResetBaseSlots empties. The bus
// listeners, the selection handler and the layout in memory are kept.
void PlayerBaseManager::ResetManager() {
  UninitializeServerListeners();
  DestroyAllBuildings();
  selectionSharedData->ResetSelection();
  if (zoneRubbleController) zoneRubbleController->Uninitialize();
  ResetBaseSlots();
  if (updating) {
    services.mainLoopUtility->UnsubscribeOnUpdate(updateDelegate);
    updating = false;
  }
  keepTrack = false;
  ResetInitialization();
}

// --- look-ups -------------------------------------------------------------------------------------

const data::BuildingData* PlayerBaseManager::BuildingRow(int32_t pBuildingType) const {
  const auto table = services.gameData ? services.gameData->Building() : nullptr;
  return table ? table->GetBuildingByType(pBuildingType) : nullptr;
}

std::shared_ptr<PlayerBaseSlot> PlayerBaseManager::GetSlot(int32_t pSlotId) const {
  const auto* found = baseSlotInstancesByUid->TryGet(pSlotId);
  return found != nullptr ? *found : nullptr;
}

std::shared_ptr<PlayerBaseBuilding> PlayerBaseManager::GetBuilding(int64_t pUniqueId) const {
  const auto* found = baseBuildingInstancesByUid->TryGet(pUniqueId);
  return found != nullptr ? *found : nullptr;
}

std::shared_ptr<IPlayerBaseBuilding> PlayerBaseManager::GetBuildingAttachedToSlot(int32_t pSlotId) const {
  const auto slot = GetSlot(pSlotId);
  return slot ? slot->AttachedBuilding() : nullptr;
}

std::shared_ptr<IPlayerBaseBuilding> PlayerBaseManager::TryGetConstructedBuildingByUniqueID(int64_t pUniqueId) const {
  return GetBuilding(pUniqueId);
}

void PlayerBaseManager::GetManufacturingBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput,
                                                  bool pIncludeRepair) const {
  sharedData->GetManufacturingBuildings(pOutput, pIncludeRepair);
}

int32_t PlayerBaseManager::GetCountForType(const std::string& pNoticeName) {
  if (pNoticeName != BUILDING_SUPPLY_NOTICE) return 0;
  try {
    return sharedData->GetNumberOfAvailableConstructions(services.dataCenter.get());
  } catch (const std::exception&) {
    return 0;
  }
}

const INoticeableSource::ContextItems& PlayerBaseManager::GetContextItemsForType(const std::string&) {
  // The list is emptied on each call and returned by reference, so the result is empty for any
  // name and must not outlive the manager.
  noticeableList.clear();
  return noticeableList;
}

// --- layout ---------------------------------------------------------------------------------------

void PlayerBaseManager::SaveLayout() {
  // The whole layout is written under one key, so each save covers slots and props alike,
  // including changes made earlier but not yet saved.
  if (services.blobManager) services.blobManager->SaveData(SAVE_KEY, *basePrefs);
}

void PlayerBaseManager::SaveBuildingPrefs(int32_t pSlotId, engine::GameObject* pReference) {
  if (pReference == nullptr) return;
  const library::SerializableVector3 position = RelativePosition(pReference);
  const library::SerializableVector4 rotation = pReference->transform()->rotation();
  // An existing entry is changed in place, so a pointer obtained from GetBuildingPref shows the
  // new pose. A missing or null entry is replaced by a new one.
  if (auto* entry = basePrefs->slotPrefsById.TryGet(pSlotId); entry != nullptr && *entry) {
    (*entry)->position = position;
    (*entry)->rotation = rotation;
  } else {
    basePrefs->slotPrefsById.insert_or_assign(pSlotId, std::make_shared<BuildingPrefs>(position, rotation));
  }
  SaveLayout();
}

std::shared_ptr<MoveableObjectPrefs> PlayerBaseManager::GetBuildingPref(int32_t pSlotId) const {
  const auto* entry = basePrefs->slotPrefsById.TryGet(pSlotId);
  // The entry itself is shared, not a copy. Changing it alters the layout in memory, and the
  // change reaches storage with the next SaveLayout.
  return entry != nullptr ? *entry : nullptr;
}

void PlayerBaseManager::RemoveBuildingPrefs(int32_t pSlotId) {
  // Saves only if there was something to erase, unlike RemoveProp, which writes the layout in
  // either case.
  if (basePrefs->slotPrefsById.erase(pSlotId) > 0) SaveLayout();
}

void PlayerBaseManager::RegisterProp(BasePropHandler* pProp) {
  // Each call adds an entry without looking for an earlier one, and UnregisterProp takes out the
  // first match only, so the calls have to come in pairs.
  basePropInstances.emplace_back(pProp);
  propInstanceRegistered.Invoke();
}

void PlayerBaseManager::UnregisterProp(BasePropHandler* pProp) {
  const auto at = std::find_if(basePropInstances.begin(), basePropInstances.end(),
                               [pProp](const engine::Ref<BasePropHandler>& pEntry) { return pEntry.Get() == pProp; });
  if (at != basePropInstances.end()) basePropInstances.erase(at);
  // Sent even when the prop was not in the list, so listeners should read the list again and not
  // count events.
  propInstanceUnregistered.Invoke();
}

std::vector<BasePropHandler*> PlayerBaseManager::GetBasePropInstances() const {
  std::vector<BasePropHandler*> props;
  for (const auto& prop : basePropInstances) {
    // An entry can outlast its prop; its reference then gives null and is left out, so callers
    // receive live pointers only.
    if (BasePropHandler* live = prop.Get()) props.push_back(live);
  }
  return props;
}

SceneObjectInputHandler* PlayerBaseManager::InstantiateProp(const std::string& pTemplateName) {
  SceneObjectInputHandler* handler = nullptr;
  if (!pTemplateName.empty()) {
    if (engine::GameObject* found = engine::Resources::LoadTemplate(pTemplateName)) {
      engine::GameObject* copy = engine::Instantiate(found);
      copy->SetActive(true);
      handler = copy->GetComponent<SceneObjectInputHandler>();
      if (handler == nullptr) {
        // A template without an input handler cannot serve as a prop. Its copy is destroyed, and
        // handler is still null, which leads to the placeholder below.
        engine::DestroyImmediate(copy);
      } else {
        LightmapUtil::SetLightmaps(copy, services.gameData.get());
      }
    }
  }
  if (handler == nullptr) {
    // A placeholder cube stands where the template is missing: a prop of one cell like any
    // other, so the layout editor still moves, saves and deletes it.
    engine::GameObject* cube = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
    cube->AddComponent<BaseBuilderCollider>()->SetDimensions({1.0F, 0.0F, 1.0F});
    handler = cube->AddComponent<BasePropHandler>();
  }
  if (engine::Transform* parent = SlotsParent()) handler->transform()->SetParent(parent, true);
  return handler;
}

void PlayerBaseManager::InitializeBaseProps() {
  while (!basePropInstances.empty()) {
    BasePropHandler* first = basePropInstances.front().Get();
    // The entry leaves the list before its object is destroyed, and the front is read anew each
    // time round. The list may therefore change during the destruction, for example through
    // UnregisterProp, without breaking the loop.
    basePropInstances.erase(basePropInstances.begin());
    if (first != nullptr) engine::DestroyImmediate(first->gameObject());
  }
  basePropInstances.clear();
  for (const auto& [id, entry] : basePrefs->propPrefByUid) {
    if (!entry) continue;
    SceneObjectInputHandler* handler = InstantiateProp(entry->templateName);
    if (handler == nullptr) continue;
    PlaceFromLayout(handler->transform(), *entry);
    // The prop gets the id of its saved entry back, which EditProp and RemoveProp need to find
    // that entry.
    if (auto* moveable = dynamic_cast<IMoveableObject*>(handler)) moveable->SetInstanceId(id);
  }
}

int64_t PlayerBaseManager::SaveNewProp(int32_t pDefinitionId, const std::string& pTemplateName, engine::GameObject* pObject,
                                       const std::string&) {
  const int64_t id = basePrefs->GenerateInstanceId();
  auto entry = std::make_shared<PropPrefs>();
  entry->instanceId = id;
  entry->definitionId = pDefinitionId;
  entry->templateName = pTemplateName;
  entry->districtId = 0;
  // Without an object the entry is still stored and saved, with the position and rotation a new
  // PropPrefs starts with. The returned id is the key for later edits.
  if (pObject != nullptr) {
    entry->position = RelativePosition(pObject);
    entry->rotation = pObject->transform()->rotation();
  }
  basePrefs->propPrefByUid.insert_or_assign(id, std::move(entry));
  SaveLayout();
  return id;
}

void PlayerBaseManager::EditProp(int64_t pPropId, engine::GameObject* pObject, const std::string&) {
  auto* entry = basePrefs->propPrefByUid.TryGet(pPropId);
  // Editing needs an existing entry and an object; otherwise nothing is changed and nothing is
  // saved.
  if (entry == nullptr || !*entry || pObject == nullptr) return;
  (*entry)->position = RelativePosition(pObject);
  (*entry)->rotation = pObject->transform()->rotation();
  SaveLayout();
}

void PlayerBaseManager::RemoveProp(int64_t pPropId) {
  basePrefs->propPrefByUid.erase(pPropId);
  SaveLayout();
}

std::shared_ptr<MoveableObjectPrefs> PlayerBaseManager::GetPropPref(int64_t pPropId) const {
  const auto* entry = basePrefs->propPrefByUid.TryGet(pPropId);
  return entry != nullptr ? *entry : nullptr;
}

// The slot's construction visuals of a building, when its slot is registered.
void PlayerBaseManager::StartBuildingConstructionAnimation(const PlayerBaseBuilding& pBuilding, bool pImmediate) {
  auto slot = GetSlot(pBuilding.SlotId());
  if (!slot) return;
  // This test decides only about the log line. StartConstruction is called for any registered
  // slot, with or without a handler for the visuals.
  if (slot->Handler() != nullptr && slot->Handler()->ConstructionAnimationHandler() != nullptr) {
    Debug::Log(LOG_FILTER, fmt::format("The construction visuals of slot {} start{}.", pBuilding.SlotId(), pImmediate ? " at once" : ""));
  }
  slot->StartConstruction(pImmediate);
}

void PlayerBaseManager::FinishBuildingConstructionAnimation(const PlayerBaseBuilding& pBuilding, bool pImmediate) {
  if (auto slot = GetSlot(pBuilding.SlotId())) slot->FinishConstruction(pImmediate);
}

}  // namespace vyk::quillon
