// PlayerBaseManager: the building commands, the server's replies and the frame step.

#include <fmt/format.h>

#include <limits>

#include "base/PlayerBaseManager.h"
#include "base/scene/BaseCameraNotifications.h"
#include "base/scene/IBaseCameraController.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "core/Value.h"
#include "data/core/BuildingGameData.h"
#include "log/Debug.h"
#include "logic/actions/GameFunctionMap.h"
#include "net/MessageUtil.h"
#include "net/messages/PlayerDocumentMessages.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace sm = network::servermessages;

namespace {
constexpr const char* LOG_FILTER = "PlayerBase";
constexpr const char* UPGRADE_EVENT = "UpgradeBuilding";
constexpr const char* CONSTRUCT_EVENT = "ConstructBuilding";

library::Value ToValueList(const std::vector<data::Obtainable>& pList) {
  auto list = std::make_shared<library::ValueList>();
  for (const auto& entry : pList) list->push_back(library::Value::Box(entry));
  return library::Value(list);
}

// The speed-up request names the building by the low 32 bits of its unique id.
int32_t SpeedupSlotOf(int64_t pUniqueId) {
  // The mask and the unsigned casts drop the high half before narrowing: id 4294967301 (2^32 + 5)
  // gives 5.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(pUniqueId) & 0xFFFFFFFFU));
}
}  // namespace

// --- commands -------------------------------------------------------------------------------------

std::shared_ptr<network::ResponseTask> PlayerBaseManager::UpgradeBuilding(int64_t pUniqueId, bool pInstant) {
  // An unknown building, one already upgrading or one being demolished still goes through
  // commands, which supplies the task, but it raises no notification and reports nothing to the
  // objectives.
  const auto building = GetBuilding(pUniqueId);
  const bool refused = !building || building->IsBeingUpgraded() || building->IsBeingDemolished();
  // The commands read the published record: a refused building gets the succeeded task there,
  // the others their request, whose task fails on an error reply.
  auto task = commands.UpgradeBuilding(pUniqueId, pInstant);
  if (refused) return task;
  if (services.notificationCenter) {
    services.notificationCenter->Notify(
        pInstant ? PlayerBaseNotifications::DO_INSTANT_BUILDING_UPGRADE : PlayerBaseNotifications::START_BUILDING_UPGRADE,
        pUniqueId);
  }
  // The reply may arrive after this manager is gone. The callback holds a weak_ptr to alive and
  // tests it before touching this; holding alive itself would keep it from expiring and defeat the
  // test. The other reply callbacks follow the same pattern.
  std::weak_ptr<bool> weak = alive;
  const int32_t type = building->BuildingType();
  task->ThenRunInMainThread([this, weak, pUniqueId, type, pInstant](const std::shared_ptr<sm::BaseResponseMessage>& pReply) {
    // Only an accepted upgrade counts for the objectives.
    if (weak.expired() || !std::dynamic_pointer_cast<sm::UpgradeBuildingNetResponse>(pReply)) return;
    // The level is read when the reply comes; a record gone by then counts as level 0.
    // OnUpgradeBuildingReply sets the timer without raising the level, so a building going from 3
    // to 4 reads 3 until Update completes it, and ReportUpgrade adds the one.
    const auto current = GetBuilding(pUniqueId);
    ReportUpgrade(type, current ? current->BuildingLevel() : 0, pInstant);
  });
  // The original task is returned, not the continuation chained above, whereas SendConstruction
  // returns its continuation.
  return task;
}

std::shared_ptr<network::ResponseTask> PlayerBaseManager::FinishFreeBuildingConstruction(int64_t pBuildingId) {
  return commands.FinishFreeBuildingConstruction(pBuildingId);
}

std::shared_ptr<network::ResponseTask> PlayerBaseManager::ConstructBuilding(int32_t pBuildingTypeId, int32_t pSlotId,
                                                                            bool pInstant) {
  return SendConstruction(pBuildingTypeId, pSlotId, pInstant, true);
}

// Shared by both construction paths. Either request is answered by an UpgradeBuildingNetResponse;
// any other reply is handed on with nothing reported or recorded, so the caller can judge it.
std::shared_ptr<network::ResponseTask> PlayerBaseManager::SendConstruction(int32_t pBuildingTypeId, int32_t pSlotId,
                                                                           bool pInstant, bool pOnFixedSlot) {
  std::shared_ptr<sm::BaseMessage> request;
  if (pInstant) {
    request = std::make_shared<sm::InstantConstructBuildingNetRequest>(pBuildingTypeId, pSlotId);
  } else {
    request = std::make_shared<sm::ConstructBuildingNetRequest>(pBuildingTypeId, pSlotId);
  }
  auto task = services.serverConnection->SendMessageTask(std::move(request), true);
  std::weak_ptr<bool> weak = alive;
  // The reply passes on unchanged, once the construction is reported and, on a fixed slot, the
  // new building stands there: what the caller chains on sees it.
  return task->ThenRunInMainThread(
      [this, weak, pBuildingTypeId, pSlotId, pOnFixedSlot](const std::shared_ptr<sm::BaseResponseMessage>& pReply) {
        const auto reply = std::dynamic_pointer_cast<sm::UpgradeBuildingNetResponse>(pReply);
        if (weak.expired() || !reply) return pReply;
        ReportConstruction(pBuildingTypeId);
        if (pOnFixedSlot) RecordFixedSlotConstruction(*reply, pSlotId);
        return pReply;
      });
}

void PlayerBaseManager::RecordFixedSlotConstruction(const sm::UpgradeBuildingNetResponse& pReply, int32_t pSlotId) {
  if (!pReply.Building) return;
  const sm::PlayerBuildingServerData& data = *pReply.Building;
  // A building the base knows already, a reply for another slot, or a slot that holds a building.
  if (baseBuildingInstancesByUid->contains(data.BuildingServerId) || data.SlotId != pSlotId) return;
  for (const auto& [id, building] : *baseBuildingInstancesByUid) {
    if (building->SlotId() == pSlotId) return;
  }
  // Zero or negative time left counts as 0, so the timer equals the current clock and
  // CheckBuildingUpgrade ends it once the clock has moved past it. Level 0 with a timer set is
  // what IsBeingConstructed tests; the end of the timer brings level 1.
  const float remaining = data.TimeToUpgradeCompletion.Milliseconds > 0 ? data.TimeToUpgradeCompletion.Seconds() : 0.0F;
  auto created = std::make_shared<PlayerBaseBuilding>(data.BuildingServerId, data.SlotId, data.BuildingTypeId, 0,
                                                      time.RealTime() + remaining, PlayerBaseBuilding::INVALID_TIMESTAMP);
  // Load callbacks receive only the model and a unique id, so the record goes into the map before
  // LoadModel is called.
  baseBuildingInstancesByUid->insert_or_assign(created->UniqueId(), created);
  CreateSlotIfNonExistent(data.SlotId);
  // As at the editor's cursor: the level-1 model stands on the slot at once, quietly; the
  // construction is announced when its timer ends.
  LoadModel(created, 1, &PlayerBaseManager::AttachLoadedModel);
  Debug::Log(LOG_FILTER, fmt::format("Building {} ({}) is being constructed on slot {}.", created->UniqueId(),
                                     TypeName(created->BuildingType()), data.SlotId));
  SceneObjectInputHandler::ClearSelection();
  RaiseBuilding(PlayerBaseNotifications::BUILDING_CONSTRUCTION_STARTED, created);
  NotifyBuildings();
}

// Sends with pOnFixedSlot false, so that this continuation creates the record after giving the
// slot its place. The task yields the new building, or null when the manager is gone, the reply
// carries no building or the base already knows it.
std::shared_ptr<IPlayerBaseManager::BuildingTask> PlayerBaseManager::ConstructDynamicBuilding(const data::BuildingData& pBuilding,
                                                                                              int32_t pSlotId,
                                                                                              engine::GameObject* pReference) {
  std::weak_ptr<bool> weak = alive;
  // Held as a Ref because the reply comes later; Get is tested against null before each use of the
  // object.
  engine::Ref<engine::GameObject> reference = pReference;
  return SendConstruction(pBuilding.Type, pSlotId, false, false)
      ->ThenRunInMainThread([this, weak, pSlotId, reference](const std::shared_ptr<sm::BaseResponseMessage>& pReply)
                                -> std::shared_ptr<IPlayerBaseBuilding> {
        // Both checks throw inside the continuation, one on an error reply and one on a reply of
        // another type, so the code below works with the expected response.
        network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
        const auto reply = network::MessageUtil::ThrowExceptionIfNot<sm::UpgradeBuildingNetResponse>(pReply);
        if (weak.expired() || !reply->Building) return nullptr;
        const sm::PlayerBuildingServerData& data = *reply->Building;
        const float remaining = data.TimeToUpgradeCompletion.Milliseconds > 0 ? data.TimeToUpgradeCompletion.Seconds() : 0.0F;
        const float now = time.RealTime();
        if (engine::GameObject* at = reference.Get()) SaveBuildingPrefs(pSlotId, at);
        std::shared_ptr<PlayerBaseBuilding> created;
        if (!baseBuildingInstancesByUid->contains(data.BuildingServerId)) {
          created = std::make_shared<PlayerBaseBuilding>(data.BuildingServerId, data.SlotId, data.BuildingTypeId, 0,
                                                         now + remaining, PlayerBaseBuilding::INVALID_TIMESTAMP);
          baseBuildingInstancesByUid->insert_or_assign(created->UniqueId(), created);
          CreateSlotIfNonExistent(data.SlotId);
          if (auto slot = GetSlot(pSlotId); slot && slot->Handler() != nullptr) {
            if (engine::GameObject* at = reference.Get()) {
              // The slot takes the reference's position and rotation before LoadModel is called,
              // so a model attached to the slot finds it already in place.
              slot->Handler()->transform()->SetPosition(at->transform()->position());
              slot->Handler()->transform()->SetRotation(at->transform()->rotation());
            }
          }
          // The level-1 model is attached at once and quietly: the construction is announced
          // when its timer ends.
          LoadModel(created, 1, &PlayerBaseManager::AttachLoadedModel);
          SceneObjectInputHandler::ClearSelection();
          RaiseBuilding(PlayerBaseNotifications::BUILDING_CONSTRUCTION_STARTED, created);
        }
        NotifyBuildings();
        return created;
      });
}

// The record does not change here. A timed demolition starts its timer in OnDemolishBuildingReply,
// reached through the registered listener; an instant one is removed in OnInstantDemolished,
// reached through the success callback given with the request. A building with either timer
// running is refused.
void PlayerBaseManager::DemolishBuilding(int64_t pUniqueId, bool pInstant) {
  const auto building = GetBuilding(pUniqueId);
  if (!building || building->IsBeingUpgraded() || building->IsBeingDemolished() || !services.serverConnection) return;
  if (pInstant) {
    std::weak_ptr<bool> weak = alive;
    services.serverConnection->SendMessage(
        std::make_shared<sm::InstantDemolishBuildingNetRequest>(pUniqueId),
        network::SuccessCallback([this, weak](const std::shared_ptr<sm::SuccessNetResponse>& pReply) {
          if (!weak.expired()) OnInstantDemolished(pReply);
        }));
    if (services.notificationCenter) services.notificationCenter->Notify(PlayerBaseNotifications::INSTANT_DEMOLISH_BUILDING, pUniqueId);
  } else {
    services.serverConnection->SendMessage(std::make_shared<sm::DemolishBuildingNetRequest>(pUniqueId));
    if (services.notificationCenter) services.notificationCenter->Notify(PlayerBaseNotifications::DEMOLISH_BUILDING, pUniqueId);
  }
}

// The building keeps its slot until OnRelocateBuildingReply moves it; this only sends and
// announces the request.
void PlayerBaseManager::RelocateBuilding(int64_t pUniqueId, int32_t pDestinationSlotId) {
  if (!GetBuilding(pUniqueId) || !services.serverConnection) return;
  services.serverConnection->SendMessage(std::make_shared<sm::RelocateBuildingNetRequest>(pUniqueId, pDestinationSlotId));
  if (services.notificationCenter) {
    services.notificationCenter->Notify(PlayerBaseNotifications::RELOCATE_BUILDING, pUniqueId, pDestinationSlotId);
  }
}

void PlayerBaseManager::SpeedUpBuilding(int64_t pUniqueId, const std::vector<data::ItemAmount>& pItems) {
  if (!services.serverConnection) return;
  // The map merges entries by item id and the last amount wins: (5, 1) and (5, 2) go out as item 5
  // with amount 2. The count is read before the move, after which the map's content can't be
  // relied on.
  library::OrderedMap<int32_t, int32_t> items;
  for (const data::ItemAmount& item : pItems) items.insert_or_assign(item.ItemId, item.Amount);
  const size_t distinct = items.size();
  services.serverConnection->SendMessage(std::make_shared<sm::SpeedupBuildingNetRequest>(SpeedupSlotOf(pUniqueId), std::move(items)));
  if (!services.notificationCenter) return;
  // The number of distinct ids chooses the notification, not the length of the list. With a single
  // id the last entry is the one whose amount was sent; an empty list is announced as item 0,
  // amount 0.
  if (distinct > 1) {
    services.notificationCenter->Notify(PlayerBaseNotifications::USE_GROUP_OF_SPEEDUP_ITEMS_FOR_BUILDING, pUniqueId, pItems);
  } else {
    services.notificationCenter->Notify(PlayerBaseNotifications::USE_SPEEDUP_ITEM_FOR_BUILDING, pUniqueId,
                                        pItems.empty() ? data::ItemAmount(0, 0) : pItems.back());
  }
}

// --- objective reports ----------------------------------------------------------------------------

void PlayerBaseManager::ReportUpgrade(int32_t pBuildingType, int32_t pLevel, bool pInstant, bool pConstruction) {
  // Reports the level being reached, pLevel + 1, with the costs from that level's row. A missing
  // type or level row still evaluates the event, with an empty name or an empty cost list.
  if (!services.objectiveManager) return;
  const data::BuildingData* row = BuildingRow(pBuildingType);
  const data::BuildingLevelData* next = row != nullptr ? row->GetLevelData(pLevel + 1) : nullptr;
  std::vector<data::Obtainable> costs;
  if (next != nullptr && next->RequirementToUpgrade) {
    costs = pInstant ? next->RequirementToUpgrade->GetPremiumCosts() : next->RequirementToUpgrade->GetCosts();
  }
  SimFluidContext& context = services.objectiveManager->FluidContext();
  // step lives to the end of the function, so both evaluations run while it is held, and the four
  // keys are set before the first of them. A construction evaluates both events with the same
  // context.
  auto step = context.StepUp();
  context.Set(SimFluidContext::Key::Target, library::Value(pBuildingType));
  context.Set(SimFluidContext::Key::Level, library::Value(pLevel + 1));
  context.Set(SimFluidContext::Key::Name, library::Value(row != nullptr ? row->DebugName.value_or(std::string()) : std::string()));
  context.Set(SimFluidContext::Key::Cost, ToValueList(costs));
  services.objectiveManager->EvaluateEvent(UPGRADE_EVENT, 1);
  if (pConstruction) services.objectiveManager->EvaluateEvent(CONSTRUCT_EVENT, 1);
}

// A construction is the step from level 0 to 1, so it counts under the upgrade event too.
void PlayerBaseManager::ReportConstruction(int32_t pBuildingType) { ReportUpgrade(pBuildingType, 0, false, true); }

// --- replies --------------------------------------------------------------------------------------

void PlayerBaseManager::InitializeServerListeners() {
  // The flag lets repeated calls register each listener once. It stays false without a connection,
  // so a later call can still register, and UninitializeServerListeners then returns before it
  // uses the connection.
  if (listening || !services.serverConnection) return;
  auto& connection = *services.serverConnection;
  connection.RegisterMessageListener<sm::RetrievePlayerBaseSetupNetResponse>(setupListener);
  connection.RegisterMessageListener<sm::RelocateBuildingNetResponse>(relocateListener);
  connection.RegisterMessageListener<sm::UpgradeBuildingNetResponse>(upgradeListener);
  connection.RegisterMessageListener<sm::DemolishBuildingNetResponse>(demolishListener);
  connection.RegisterMessageListener<sm::SpeedupBuildingNetResponse>(speedupListener);
  listening = true;
}

void PlayerBaseManager::UninitializeServerListeners() {
  if (!listening) return;
  auto& connection = *services.serverConnection;
  // Mirrors the registration list: a listener added there needs its line here, or it stays
  // registered after the flag turns false.
  connection.UnregisterMessageListener<sm::RetrievePlayerBaseSetupNetResponse>(setupListener);
  connection.UnregisterMessageListener<sm::RelocateBuildingNetResponse>(relocateListener);
  connection.UnregisterMessageListener<sm::UpgradeBuildingNetResponse>(upgradeListener);
  connection.UnregisterMessageListener<sm::DemolishBuildingNetResponse>(demolishListener);
  connection.UnregisterMessageListener<sm::SpeedupBuildingNetResponse>(speedupListener);
  listening = false;
}

// A construction is answered by the same message, so the map may not hold the building; then only
// the change notification goes out. The timer is set before the animation and the notification, so
// their receivers see the new end time.
void PlayerBaseManager::OnUpgradeBuildingReply(const std::shared_ptr<sm::UpgradeBuildingNetResponse>& pReply) {
  if (pReply && pReply->Building) {
    const float timestamp = FromRemaining(pReply->Building->TimeToUpgradeCompletion);
    if (const auto building = GetBuilding(pReply->Building->BuildingServerId)) {
      SceneObjectInputHandler::ClearSelection();
      building->SetUpgradeTimestamp(timestamp);
      StartBuildingConstructionAnimation(*building, false);
      RaiseBuilding(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, building);
    }
  }
  NotifyBuildings();
}

void PlayerBaseManager::OnDemolishBuildingReply(const std::shared_ptr<sm::DemolishBuildingNetResponse>& pReply) {
  if (!pReply) return;
  // The id is taken from the request that the reply answers; -1 marks a request of neither type,
  // for which nothing changes.
  int64_t id = -1;
  if (auto normal = std::dynamic_pointer_cast<sm::DemolishBuildingNetRequest>(pReply->Request)) {
    id = normal->BuildingServerId;
  } else if (auto instant = std::dynamic_pointer_cast<sm::InstantDemolishBuildingNetRequest>(pReply->Request)) {
    id = instant->BuildingServerId;
  }
  if (id < 0) return;
  const auto building = GetBuilding(id);
  // A second reply for the same building finds its demolition timer running and stops here, so the
  // end time is not moved.
  if (!building || building->IsBeingUpgraded() || building->IsBeingDemolished()) return;
  building->SetDemolitionTimestamp(time.RealTime() + static_cast<float>(pReply->RemainingDemolitionTime / 1000));
  RaiseBuilding(PlayerBaseNotifications::BUILDING_DEMOLITION_STARTED, building);
  NotifySelection();
  NotifyBuildings();
}

// The success reply is generic, so the request behind it tells which building it concerns. The
// record's state is checked again because it may have changed between request and reply.
void PlayerBaseManager::OnInstantDemolished(const std::shared_ptr<sm::SuccessNetResponse>& pReply) {
  const auto request = pReply ? std::dynamic_pointer_cast<sm::InstantDemolishBuildingNetRequest>(pReply->Request) : nullptr;
  if (!request) return;
  const auto building = GetBuilding(request->BuildingServerId);
  if (!building || building->IsBeingUpgraded() || building->IsBeingDemolished()) return;
  // Removal fails when the building's slot is unknown; the building then stays in the map and
  // nothing is announced.
  if (!RemoveBuilding(building)) return;
  RaiseDemolished(building);
}

void PlayerBaseManager::OnRelocateBuildingReply(const std::shared_ptr<sm::RelocateBuildingNetResponse>& pReply) {
  if (!pReply) return;
  const auto building = GetBuilding(pReply->BuildingServerId);
  const auto destination = GetSlot(pReply->AfterSlotId);
  if (!building || !destination) return;
  // Runs before SetSlotId: the old slot is found through the building's own slot id, which would
  // name the destination afterwards.
  if (auto current = GetSlot(building->SlotId()); current && current->IsThereBuildingAttached()) current->DetachBuilding();
  building->SetSlotId(pReply->AfterSlotId);
  destination->AttachBuilding(building, false);
  NotifyBuildings();
}

void PlayerBaseManager::OnSpeedupBuildingReply(const std::shared_ptr<sm::SpeedupBuildingNetResponse>& pReply) {
  if (!pReply || !pReply->Building) return;
  SpeedUpdate(pReply->Building->BuildingServerId, FromRemaining(pReply->Building->TimeToUpgradeCompletion),
              FromRemaining(pReply->Building->TimeToDemolitionCompletion));
}

// Takes both new end times and applies the one whose timer runs, testing the upgrade first; the
// other value is ignored, so callers can pass both without knowing which applies. With no timer
// running the record is unchanged, yet the notifications still go out.
void PlayerBaseManager::SpeedUpdate(int64_t pBuildingId, float pUpgradeTime, float pDemolitionTime) {
  const auto building = GetBuilding(pBuildingId);
  if (!building) return;
  if (building->IsBeingUpgraded()) {
    building->SetUpgradeTimestamp(pUpgradeTime);
  } else if (building->IsBeingDemolished()) {
    building->SetDemolitionTimestamp(pDemolitionTime);
  }
  NotifyBuildings();
  RaiseBuilding(PlayerBaseNotifications::BUILDING_SPEEDUP_APPLIED, building);
}

// Requires a running upgrade and no demolition; OnDebugSpeedUpDemolish swaps the two conditions.
// The building's unique id serves as the timer id, which OnDebugFinished reads back from the
// request.
void PlayerBaseManager::OnDebugSpeedUpUpgrade(int64_t pUniqueId) {
  const auto building = GetBuilding(pUniqueId);
  if (!building || !building->IsBeingUpgraded() || building->IsBeingDemolished() || !services.serverConnection) return;
  std::weak_ptr<bool> weak = alive;
  services.serverConnection->SendMessage(
      std::make_shared<sm::DebugFinishTimerNetRequest>(pUniqueId, sm::TimerType::BuildingUpgrade),
      network::SuccessCallback([this, weak](const std::shared_ptr<sm::SuccessNetResponse>& pReply) {
        if (!weak.expired()) OnDebugFinished(pReply);
      }));
}

void PlayerBaseManager::OnDebugSpeedUpDemolish(int64_t pUniqueId) {
  const auto building = GetBuilding(pUniqueId);
  if (!building || building->IsBeingUpgraded() || !building->IsBeingDemolished() || !services.serverConnection) return;
  std::weak_ptr<bool> weak = alive;
  services.serverConnection->SendMessage(
      std::make_shared<sm::DebugFinishTimerNetRequest>(pUniqueId, sm::TimerType::BuildingDemolition),
      network::SuccessCallback([this, weak](const std::shared_ptr<sm::SuccessNetResponse>& pReply) {
        if (!weak.expired()) OnDebugFinished(pReply);
      }));
}

void PlayerBaseManager::OnDebugFinished(const std::shared_ptr<sm::SuccessNetResponse>& pReply) {
  const auto request = pReply ? std::dynamic_pointer_cast<sm::DebugFinishTimerNetRequest>(pReply->Request) : nullptr;
  if (!request) return;
  // Both timers are offered the current time. The running one ends in a later Update, when the
  // clock has passed it, so completion takes the same path as a timer that ran out.
  const float now = time.RealTime();
  SpeedUpdate(request->TimerId, now, now);
}

void PlayerBaseManager::OnPanningStarted(engine::Vector3 pPosition) {
  keepTrack = true;
  focus = pPosition;
  // No distance can exceed the largest float, so the first camera check after this only records
  // the distance and cannot reset the selection.
  previousMagnitude = std::numeric_limits<float>::max();
}

void PlayerBaseManager::OnSelectionChanged(ClickData) {
  NotifySelection();
  if (services.notificationCenter) {
    services.notificationCenter->Notify(GameFunctionMap::CLOSE_INDEPENDENT_MENUS, std::vector<std::string>{});
  }
}

// --- the frame step -------------------------------------------------------------------------------

void PlayerBaseManager::Update() {
  const float now = time.RealTime();
  // One list, kept from frame to frame: it first holds the buildings of the map (a completion's
  // listeners may change the map, which is then not being walked), then, kept in their order,
  // only those whose demolition has ended.
  auxiliarBuildingList.clear();
  for (const auto& [id, building] : *baseBuildingInstancesByUid) auxiliarBuildingList.push_back(building);
  size_t ended = 0;
  for (size_t i = 0; i < auxiliarBuildingList.size(); ++i) {
    std::shared_ptr<PlayerBaseBuilding> building = auxiliarBuildingList[i];
    // A building a listener removed earlier in this step is done with.
    const auto* current = baseBuildingInstancesByUid->TryGet(building->UniqueId());
    if (current == nullptr || *current != building) continue;
    CheckBuildingUpgrade(building);
    if (building->DemolitionTimestamp() >= 0.0F && building->DemolitionTimestamp() < now) {
      // ended is at most i, so the write lands on an entry already copied out and no unread one is
      // lost. With A, B, C and only B and C due, B goes to place 0, C to place 1, and resize
      // leaves those two.
      auxiliarBuildingList[ended++] = std::move(building);
    }
  }
  auxiliarBuildingList.resize(ended);
  for (size_t i = 0; i < auxiliarBuildingList.size(); ++i) {
    const std::shared_ptr<PlayerBaseBuilding> building = auxiliarBuildingList[i];
    if (!RemoveBuilding(building)) continue;
    RaiseDemolished(building);
    FlushServerData();
  }
  auxiliarBuildingList.clear();  // holds no building until the next step; its room stays
  if (keepTrack) {
    PlayerBaseSceneSpecifier* root = SceneRoot();
    if (IBaseCameraController* camera = root != nullptr ? root->CameraController() : nullptr) {
      const float magnitude = (camera->GetViewTarget() - focus).magnitude();
      // Tracking breaks off only when the view is moving away and is already beyond the limit: a
      // distance falling from 9 to 4 keeps the selection, whatever the limit is.
      if (magnitude > previousMagnitude && magnitude > BREAK_OFF_DISTANCE) {
        if (services.notificationCenter) services.notificationCenter->Notify(PlayerBaseNotifications::RESET_SELECTION);
        keepTrack = false;
      }
      previousMagnitude = magnitude;
    }
  }
  if (slotsChangeScheduled) NotifySlots();
}

void PlayerBaseManager::CheckBuildingUpgrade(const std::shared_ptr<PlayerBaseBuilding>& pBuilding) {
  const float now = time.RealTime();
  // A negative timestamp means no timer, and a timer equal to now waits for a later frame. With a
  // timer at 100 and the clock at 100.02, a level 0 building becomes level 1 and counts as
  // constructed.
  if (!(pBuilding->UpgradeTimestamp() >= 0.0F && pBuilding->UpgradeTimestamp() < now)) return;
  // Clears the timer as well as raising the level, which keeps the next frame from completing the
  // same upgrade again. It comes before the level is read, as the new level picks the model and
  // the callback.
  pBuilding->UpgradeBuilding();
  const int32_t level = pBuilding->BuildingLevel();
  auto slot = GetSlot(pBuilding->SlotId());
  if (slot) slot->FinishConstruction(false);
  const bool constructed = level == 1;
  // The announcement is left to the callback, which sets the loaded model first, so listeners find
  // the building with its new model.
  const bool loaded = LoadModel(pBuilding, level,
                                constructed ? &PlayerBaseManager::ConstructionLoadedCallback
                                            : &PlayerBaseManager::UpgradeLoadedCallback);
  NotifyBuildings();
  if (slot) {
    slot->StartUpgradeFX();
    MaxLevelEffect(pBuilding);
  }
  // A level without a model keeps its new level and its change notification; its events, its
  // notification and the flush wait for a model that never comes.
  if (!loaded) Debug::Log(LOG_FILTER, fmt::format("Building {} ({}) reached level {} without a model: nothing announced.",
                                                 pBuilding->UniqueId(), TypeName(pBuilding->BuildingType()), level));
}

std::string PlayerBaseManager::TypeName(int32_t pType) const {
  // The type's name from its row where the table has one ("Farm, type 1963910821"), else its id.
  const data::BuildingData* row = BuildingRow(pType);
  const std::string name = row != nullptr && row->DebugName && !row->DebugName->empty() ? *row->DebugName + ", " : "";
  return fmt::format("{}type {}", name, pType);
}

// A construction invokes both events, constructed first, but sends only its own notification; an
// upgrade has one event and one notification. The flush goes last, after the listeners have been
// called.
void PlayerBaseManager::AnnounceCompletion(const std::shared_ptr<PlayerBaseBuilding>& pBuilding, bool pConstructed) {
  Debug::Log(LOG_FILTER, fmt::format("Building {} ({}) reached level {}: {}.", pBuilding->UniqueId(), TypeName(pBuilding->BuildingType()),
                                     pBuilding->BuildingLevel(), pConstructed ? "BUILDING_CONSTRUCTED" : "BUILDING_UPGRADED"));
  if (pConstructed) {
    buildingConstructed.Invoke(pBuilding);
    buildingUpgraded.Invoke(pBuilding);
    RaiseBuilding(PlayerBaseNotifications::BUILDING_CONSTRUCTED, pBuilding);
  } else {
    buildingUpgraded.Invoke(pBuilding);
    RaiseBuilding(PlayerBaseNotifications::BUILDING_UPGRADED, pBuilding);
  }
  FlushServerData();
}

void PlayerBaseManager::ConstructionLoadedCallback(engine::GameObject* pObject, int64_t pUniqueId) {
  std::shared_ptr<PlayerBaseBuilding> building;
  if (!SetModel(pObject, pUniqueId, building)) return;
  if (auto slot = GetSlot(building->SlotId())) {
    // A slot with a saved layout entry takes its place from it; a slot without one, or with an
    // empty one, stays where it is.
    if (const auto* entry = basePrefs->slotPrefsById.TryGet(building->SlotId()); entry != nullptr && *entry) {
      PlaceFromLayout(slot->Handler() != nullptr ? slot->Handler()->transform() : nullptr, **entry);
    }
    // Skips only a building still under construction, at level 0 with a timer. When
    // CheckBuildingUpgrade started the load, the level is already at least 1, so the slot is
    // finished.
    if (!building->IsBeingUpgraded() || building->BuildingLevel() != 0) slot->FinishConstruction(false);
  }
  AnnounceCompletion(building, true);
}

void PlayerBaseManager::UpgradeLoadedCallback(engine::GameObject* pObject, int64_t pUniqueId) {
  std::shared_ptr<PlayerBaseBuilding> building;
  const auto* found = baseBuildingInstancesByUid->TryGet(pUniqueId);
  // The building may have been removed while its model was loading. No record would own the new
  // model then, so it is destroyed instead of staying in the scene.
  if (found == nullptr) {
    engine::DestroyImmediate(pObject);
    return;
  }
  // Copies the shared_ptr out of the map: a listener called from AnnounceCompletion may erase the
  // entry, and the copy keeps the record alive until the end.
  building = *found;
  building->SetSceneObject(pObject);
  FinishBuildingConstructionAnimation(*building, false);
  AnnounceCompletion(building, false);
}

// pBuilding must not refer to the map's own entry: erase would destroy the shared_ptr it refers to
// while the lines below still use it. The callers here pass their own copy. The slot is looked up
// first, so a failure leaves everything untouched.
bool PlayerBaseManager::RemoveBuilding(const std::shared_ptr<PlayerBaseBuilding>& pBuilding) {
  const auto slot = GetSlot(pBuilding->SlotId());
  if (!slot) return false;
  baseBuildingInstancesByUid->erase(pBuilding->UniqueId());
  if (slot->IsThereBuildingAttached()) slot->DetachBuilding();
  pBuilding->DestroyBuilding();
  return true;
}

// Called after RemoveBuilding has succeeded, so receivers no longer find the building in the map;
// the pointer passed along still gives them its id, type and slot.
void PlayerBaseManager::RaiseDemolished(const std::shared_ptr<PlayerBaseBuilding>& pBuilding) {
  // A movable building demolished in the layout editor loses its slot's place only now that the
  // server has reported it gone.
  const data::BuildingData* row = BuildingRow(pBuilding->BuildingType());
  if (row != nullptr && row->Moveable) RemoveBuildingPrefs(pBuilding->SlotId());
  RaiseBuilding(PlayerBaseNotifications::BUILDING_DEMOLISHED, pBuilding);
  NotifySelection();
  NotifyBuildings();
}

// --- helpers --------------------------------------------------------------------------------------

float PlayerBaseManager::FromRemaining(network::RelativeTime pRemaining) const {
  const float now = time.RealTime();
  // No time left, or a negative one (the field's default), ends at the next frame.
  if (pRemaining.Milliseconds <= 0) return now;
  return now + pRemaining.Seconds();
}

// Subtracting the server's own time leaves a duration, so the server and client clocks need not
// agree. Completion 12500 at server time 10000 leaves 2500 ms; with the client clock at 40 the
// result is 2 + 0.5 + 40 = 42.5.
float PlayerBaseManager::FromCompletion(int64_t pCompletionMs, int64_t pServerNowMs) const {
  int64_t difference = 0;
  // A difference beyond the 64-bit range is no timer, as the smallest value is.
  if (__builtin_sub_overflow(pCompletionMs, pServerNowMs, &difference) ||
      difference == std::numeric_limits<int64_t>::min()) {
    return PlayerBaseBuilding::INVALID_TIMESTAMP;
  }
  return static_cast<float>(difference / 1000) + static_cast<float>(difference % 1000) / 1000.0f + time.RealTime();
}

void PlayerBaseManager::NotifyBuildings() {
  if (sharedDataContainer) sharedDataContainer->NotifyChange();
}

void PlayerBaseManager::NotifySelection() {
  if (selectionSharedDataContainer) selectionSharedDataContainer->NotifyChange();
}

void PlayerBaseManager::NotifySlots() {
  // Cleared before the listeners are called: a slot change that one of them schedules is then kept
  // for a later Update instead of being wiped. However often the flag is set between frames,
  // Update sends one notification for it.
  slotsChangeScheduled = false;
  if (slotSharedDataContainer) slotSharedDataContainer->NotifyChange();
}

void PlayerBaseManager::RaiseBuilding(const PlayerBaseNotifications::BuildingKey& pKey,
                                      const std::shared_ptr<PlayerBaseBuilding>& pBuilding) {
  // The record goes out as a shared_ptr to the const interface: receivers share its ownership but
  // get a read-only view.
  if (services.notificationCenter) services.notificationCenter->Notify(pKey, std::shared_ptr<const IPlayerBaseBuilding>(pBuilding));
}

// Without a connection nothing is sent or logged; no callback is given, so nothing here waits for
// the outcome.
void PlayerBaseManager::FlushServerData() {
  if (!services.serverConnection) return;
  services.serverConnection->SendMessage(std::make_shared<sm::PlayerDocFlushNetRequest>());
  Debug::Log(LOG_FILTER, "The player document flush is sent.");
}

}  // namespace vyk::quillon
