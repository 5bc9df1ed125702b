/*
 * Moves each rubble zone of the base between locked, unlocking and unlocked as server replies
 * arrive. InitZoneRubbles pairs scene handlers with slots, registers for replies and asks for the
 * current state; the reply handlers then change the records. Taps and unlock keys change no zone:
 * a tap raises notifications and opens a window, a key only sends a request. The controller and
 * the published record share one map object, so readers see its changes at once, and NotifyChanged
 * republishes the record after replies.
 */
#include "base/scene/SlotZoneRubble.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/runtime/Time.h"
#include "log/Debug.h"
#include "app/services/ScriptingTag.h"
#include "base/PlayerBaseSelectionSharedData.h"
#include "data/core/SlotZoneGameData.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "app/services/IWindowUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#if defined(VYK_DEBUG)
#include "net/messages/DeveloperMessages.h"
#endif

namespace vyk::quillon {

namespace sm = network::servermessages;

namespace {
using ZoneDelegate = library::NotifyDelegate<int32_t>;
using StateChangeDelegate = zones::RequirementVerifier::StateChangeEvent::SimpleDelegate;

void SetRenderers(engine::Transform* pRoot, bool pEnabled) {
  if (pRoot == nullptr) return;
  for (engine::Renderer* renderer : pRoot->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(pEnabled);
}
}  // namespace

// --- scene ---------------------------------------------------------------------------------------

void SlotZoneRubbleHandler::Awake() {
  if (engine::Transform* graphics = rubbleGraphics.Get()) graphics->gameObject()->SetActive(true);
  if (engine::Transform* cleaned = cleanedRubbleGraphics.Get()) cleaned->gameObject()->SetActive(true);
  Tag();
}

// Set the id before InitZoneRubbles: the controller keys its map by the id it finds then, and a
// later change does not move the record.
void SlotZoneRubbleHandler::SetZoneId(int32_t pZoneId) {
  zoneId = pZoneId;
  Tag();
}

// Reuses a tag already on the object, so repeated calls leave one tag with the latest id; zone 7
// gives "player_base_slot_rubble_7".
void SlotZoneRubbleHandler::Tag() {
  auto* tag = gameObject()->GetComponent<ScriptingTag>();
  if (tag == nullptr) tag = gameObject()->AddComponent<ScriptingTag>();
  tag->SetTagId(TAG_PREFIX + std::to_string(zoneId));
}

// --- one zone ------------------------------------------------------------------------------------

SlotZoneRubble::SlotZoneRubble(SlotZoneRubbleHandler* pHandler, std::vector<std::shared_ptr<PlayerBaseSlot>> pSlots)
    : Handler(pHandler), playerBaseSlots(std::move(pSlots)), zoneId(pHandler != nullptr ? pHandler->ZoneId() : 0) {
  // Must precede Reset, which ends in EnableRubble and switches the input handler on. With a null
  // handler the id is 0 and only the slots are switched.
  if (pHandler != nullptr) inputHandler = pHandler->gameObject()->GetComponent<SlotZoneRubbleInputHandler>();
  Reset();
}

// Linking waits for make_shared because the input handler keeps only a weak pointer. The caller
// must hold the result: once its last owner lets go, taps find no zone.
std::shared_ptr<SlotZoneRubble> SlotZoneRubble::Create(SlotZoneRubbleHandler* pHandler, std::vector<std::shared_ptr<PlayerBaseSlot>> pSlots) {
  auto rubble = std::make_shared<SlotZoneRubble>(pHandler, std::move(pSlots));
  if (SlotZoneRubbleInputHandler* input = rubble->InputHandler()) input->SetRubble(rubble);
  return rubble;
}

// pInputData, if not null, must point to a SceneObjectInputData, since the cast checks nothing.
// The local shared pointer keeps the zone alive for the whole call, even if a listener drops it
// from the map.
void SlotZoneRubbleInputHandler::OnSelected(const void* pInputData, bool pSelected) {
  const auto zone = Rubble();
  if (!zone) return;
  const SceneObjectInputData input =
      pInputData != nullptr ? *static_cast<const SceneObjectInputData*>(pInputData) : SceneObjectInputData::Empty();
  // Written before any notification goes out, so listeners that read the selection find the new
  // one.
  if (const auto& center = Services().dataCenter) {
    if (auto selection = center->GetData<PlayerBaseSelectionSharedData>(PlayerBaseSelectionSharedData::DATA_KEY)) {
      selection->SetRubbleSelection(zone, input, pSelected);
    }
  }
  library::INotificationCenter* notifications = NotificationCenter();
  if (notifications == nullptr) return;
  notifications->Notify(PlayerBaseNotifications::ZONE_RUBBLE_SELECTION, input, std::shared_ptr<const ISlotZoneRubble>(zone), pSelected);
  if (pSelected) {
    if (const auto& windows = Services().windowUIManager) {
      if (IWindowUIStack* stack = windows->CurrentGameStack()) stack->OpenWindow(std::make_shared<UnlockZoneUIData>(zone->ZoneId()));
    }
  }
  notifications->Notify(PlayerBaseNotifications::RESET_SELECTION);
}

// Reset, StartUnlocking and FinishUnlocking each write both state fields, which keeps a zone from
// being unlocking and unlocked at once. The invalid stamp is -1 and IsUnlocking tests for 0 or
// more, so -1 reads as not unlocking.
void SlotZoneRubble::Reset() {
  isUnlocked = false;
  unlockingTimestamp = static_cast<float>(INVALID_TIMESTAMP);
  EnableRubble(true);
}

// pFinishTimestamp is in seconds on the RealTime clock; a negative value would read as locked.
// Graphics and slots are left as they are, so this expects a zone whose rubble still stands.
void SlotZoneRubble::StartUnlocking(float pFinishTimestamp) {
  unlockingTimestamp = pFinishTimestamp;
  isUnlocked = false;
}

void SlotZoneRubble::FinishUnlocking() {
  unlockingTimestamp = static_cast<float>(INVALID_TIMESTAMP);
  isUnlocked = true;
  EnableRubble(false);
}

void SlotZoneRubble::InstantUnlock() { FinishUnlocking(); }

void SlotZoneRubble::EnableRubble(bool pEnableRubble) {
  // Slots come first because they need no handler: they are switched even when the method returns
  // early below.
  for (const auto& slot : playerBaseSlots) {
    if (slot) slot->EnableSlot(!pEnableRubble);
  }
  SlotZoneRubbleHandler* handler = Handler.Get();
  if (handler == nullptr) return;
  // Without separate rubble graphics, the renderers under the handler's own transform stand in for
  // them. The cleaned graphics must come second: if they sit under that transform, this call has
  // just set them the opposite way and the next one restores them.
  SetRenderers(handler->RubbleGraphics() != nullptr ? handler->RubbleGraphics() : handler->transform(), pEnableRubble);
  if (handler->CleanedRubbleGraphics() != nullptr) SetRenderers(handler->CleanedRubbleGraphics(), !pEnableRubble);
  // A cleared zone cannot be tapped.
  if (SlotZoneRubbleInputHandler* input = inputHandler.Get()) input->Enable(pEnableRubble);
}

// The input handler is unlinked first, while the reference to it is still held. Slots and graphics
// keep their last state, ZoneId() falls back to the id copied at construction, and a second call
// finds nothing left to do.
void SlotZoneRubble::Dispose() {
  if (SlotZoneRubbleInputHandler* input = inputHandler.Get()) input->SetRubble(nullptr);
  inputHandler = nullptr;
  Handler = nullptr;
  playerBaseSlots.clear();
}

// --- the published record ------------------------------------------------------------------------

std::shared_ptr<ISlotZoneRubble> SlotZoneRubbleSharedDataInternal::GetZoneRubble(int32_t pZoneId) const {
  const auto found = slotZoneRubbles->find(pZoneId);
  return found == slotZoneRubbles->end() ? nullptr : found->second;
}

// Picks the unlocking zone with the smallest finish stamp, or null if there is none: with zone 3
// ending at 120 and zone 5 at 90, zone 5. The map runs in ascending id and the comparison is
// strict, so a tie goes to the lower id.
std::shared_ptr<ISlotZoneRubble> SlotZoneRubbleSharedDataInternal::GetNextUnlockedZone() const {
  std::shared_ptr<SlotZoneRubble> next;
  for (const auto& [id, zone] : *slotZoneRubbles) {
    if (zone && zone->IsUnlocking() && (!next || zone->UnlockingTimestamp() < next->UnlockingTimestamp())) next = zone;
  }
  return next;
}

// Appends in ascending zone id without clearing pOutput, so a caller that reuses a vector must
// empty it first.
void SlotZoneRubbleSharedDataInternal::GetZoneRubbles(std::vector<std::shared_ptr<ISlotZoneRubble>>& pOutput) const {
  for (const auto& [id, zone] : *slotZoneRubbles) pOutput.push_back(zone);
}

// --- the controller ------------------------------------------------------------------------------

SlotZoneRubbleController::SlotZoneRubbleController(std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                                   std::shared_ptr<library::IDataCenter> pDataCenter,
                                                   std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                                   std::shared_ptr<IGameData> pGameData)
    : notificationCenter(std::move(pNotificationCenter)),
      serverConnection(std::move(pServerConnection)),
      gameData(std::move(pGameData)),
      dataCenter(std::move(pDataCenter)),
      sharedData(std::make_shared<SlotZoneRubbleSharedDataInternal>(slotZoneRubbles)),
      unlockedZonesListener(decltype(unlockedZonesListener)::From(this, &SlotZoneRubbleController::OnUnlockedZonesReply)),
      unlockStartedListener(decltype(unlockStartedListener)::From(this, &SlotZoneRubbleController::OnUnlockStartedReply)),
      zoneUnlockedListener(decltype(zoneUnlockedListener)::From(this, &SlotZoneRubbleController::OnZoneUnlockedReply)) {
  // The record can take the map in the initializer list because slotZoneRubbles is declared before
  // sharedData and so already exists.
  if (dataCenter) {
    sharedDataContainer = dataCenter->CreateDataContainer<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY, sharedData);
    requirementVerifier = std::make_unique<zones::RequirementVerifier>(dataCenter);
    requirementVerifier->StateChange.Subscribe(StateChangeDelegate::From(this, &SlotZoneRubbleController::RequirementStateChangedEventHandler));
  }
  if (notificationCenter) {
    notificationCenter->AddListener(PlayerBaseNotifications::UNLOCK_ZONE, ZoneDelegate::From(this, &SlotZoneRubbleController::OnUnlockZone));
    notificationCenter->AddListener(PlayerBaseNotifications::INSTANT_UNLOCK_ZONE,
                                    ZoneDelegate::From(this, &SlotZoneRubbleController::OnInstantUnlockZone));
    notificationCenter->AddListener(PlayerBaseNotifications::DEBUG_SPEED_UP_UNLOCK_ZONE,
                                    ZoneDelegate::From(this, &SlotZoneRubbleController::OnDebugSpeedUpUnlockZone));
  }
}

SlotZoneRubbleController::~SlotZoneRubbleController() { Dispose(); }

// Runs once: the destructor calls it too, and the flag ends that later call. The delegates are
// bound to this object, so they must be removed before it goes.
void SlotZoneRubbleController::Dispose() {
  if (disposed) return;
  disposed = true;
  if (notificationCenter) {
    try {
      notificationCenter->RemoveListener(PlayerBaseNotifications::UNLOCK_ZONE,
                                         ZoneDelegate::From(this, &SlotZoneRubbleController::OnUnlockZone));
      notificationCenter->RemoveListener(PlayerBaseNotifications::INSTANT_UNLOCK_ZONE,
                                         ZoneDelegate::From(this, &SlotZoneRubbleController::OnInstantUnlockZone));
      notificationCenter->RemoveListener(PlayerBaseNotifications::DEBUG_SPEED_UP_UNLOCK_ZONE,
                                         ZoneDelegate::From(this, &SlotZoneRubbleController::OnDebugSpeedUpUnlockZone));
    } catch (const std::logic_error&) {
      // The bus was disposed first: its listeners went with it.
    }
  }
  UnregisterReplies();
  if (requirementVerifier) {
    try {
      requirementVerifier->Dispose();
    } catch (const std::logic_error&) {
      // The data centre was disposed first.
    }
    requirementVerifier.reset();
  }
}

void SlotZoneRubbleController::RegisterReplies() {
  if (listening || !serverConnection) return;
  serverConnection->RegisterMessageListener<sm::GetUnlockedZonesNetResponse>(unlockedZonesListener);
  serverConnection->RegisterMessageListener<sm::ZoneUnlockStartedNetResponse>(unlockStartedListener);
  serverConnection->RegisterMessageListener<sm::ZoneUnlockedNetResponse>(zoneUnlockedListener);
  listening = true;
}

// listening becomes true only after serverConnection was found non-null, so the pointer needs no
// test here.
void SlotZoneRubbleController::UnregisterReplies() {
  if (!listening) return;
  listening = false;
  serverConnection->UnregisterMessageListener<sm::GetUnlockedZonesNetResponse>(unlockedZonesListener);
  serverConnection->UnregisterMessageListener<sm::ZoneUnlockStartedNetResponse>(unlockStartedListener);
  serverConnection->UnregisterMessageListener<sm::ZoneUnlockedNetResponse>(zoneUnlockedListener);
}

// A slot joins the zone only if the scene lists its handler here, the game data puts it in the
// same zone and pBaseSlots holds it. If zone 4's handler lists slots 11 and 12 but the data puts
// 12 in zone 5, only slot 11 can be returned.
std::vector<std::shared_ptr<PlayerBaseSlot>> SlotZoneRubbleController::GetBaseSlotsForRubble(const SlotZoneRubbleHandler& pRubbleHandler,
                                                                                             const PlayerBaseSlotMap& pBaseSlots) const {
  std::vector<std::shared_ptr<PlayerBaseSlot>> slots;
  const auto zones = gameData ? gameData->SlotZone() : nullptr;
  if (!zones) return slots;
  for (const auto& handler : pRubbleHandler.SlotHandlers()) {
    if (!handler) continue;
    const int32_t slotId = handler->SlotId();
    const data::SlotZoneData* zone = zones->GetZoneDataForSlotId(slotId);
    if (zone == nullptr || zone->Id != pRubbleHandler.ZoneId()) continue;
    const auto* slot = pBaseSlots.TryGet(slotId);
    if (slot != nullptr && *slot) slots.push_back(*slot);
  }
  return slots;
}

void SlotZoneRubbleController::InitZoneRubbles(const std::vector<SlotZoneRubbleHandler*>& pRubbleHandlers, const PlayerBaseSlotMap& pBaseSlots) {
  // Old records are disposed before new ones are made: done later, Dispose would cut the link that
  // Create has just set on a reused handler. The map is cleared, not replaced, because the
  // published record points at this same object.
  for (const auto& [id, zone] : *slotZoneRubbles) zone->Dispose();
  slotZoneRubbles->clear();
  const auto zones = gameData ? gameData->SlotZone() : nullptr;
  for (SlotZoneRubbleHandler* handler : pRubbleHandlers) {
    if (handler == nullptr || !zones || zones->GetZoneData(handler->ZoneId()) == nullptr) continue;
    (*slotZoneRubbles)[handler->ZoneId()] = SlotZoneRubble::Create(handler, GetBaseSlotsForRubble(*handler, pBaseSlots));
  }
  // Listeners go in before the request, so that its reply finds them. Until it comes, the new
  // zones count as locked.
  RegisterReplies();
  if (serverConnection) serverConnection->SendMessage(std::make_shared<sm::GetUnlockedZonesNetRequest>());
}

std::shared_ptr<SlotZoneRubble> SlotZoneRubbleController::GetZoneRubble(int32_t pZoneId) const {
  const auto found = slotZoneRubbles->find(pZoneId);
  return found == slotZoneRubbles->end() ? nullptr : found->second;
}

// The notification listeners and the requirement verifier stay, so InitZoneRubbles can start
// again; with the map empty, unlock keys send nothing meanwhile.
void SlotZoneRubbleController::Uninitialize() {
  UnregisterReplies();
  for (const auto& [id, zone] : *slotZoneRubbles) zone->Dispose();
  slotZoneRubbles->clear();
}

void SlotZoneRubbleController::NotifyChanged() {
  if (sharedDataContainer) sharedDataContainer->SetData(sharedData);
}

void SlotZoneRubbleController::OnUnlockedZonesReply(const std::shared_ptr<sm::GetUnlockedZonesNetResponse>& pReply) {
  if (!pReply) return;
  // The reply is taken as the full picture: zones it does not list stay locked, and without a list
  // all of them do.
  for (const auto& [id, zone] : *slotZoneRubbles) zone->Reset();
  const float now = library::Time::Default().RealTime();
  if (pReply->UnlockedZones) {
    for (const sm::UnlockedZoneServerData& entry : *pReply->UnlockedZones) {
      const auto zone = GetZoneRubble(entry.ZoneId);
      if (!zone) continue;
      // No time left means the zone is already cleared. Otherwise the remainder becomes a point on
      // the local clock: with now at 100 and 30 seconds left, the stamp is 130.
      if (entry.TimeToUnlockCompletion.Milliseconds <= 0) {
        zone->InstantUnlock();
      } else {
        zone->StartUnlocking(now + entry.TimeToUnlockCompletion.Seconds());
      }
    }
  }
  CheckZonesUnlockRequirements();
  size_t unlocked = 0;
  size_t unlocking = 0;
  for (const auto& [id, zone] : *slotZoneRubbles) {
    unlocked += zone->IsUnlocked() ? 1 : 0;
    unlocking += zone->IsUnlocking() ? 1 : 0;
  }
  Debug::Log(LOG_FILTER, fmt::format("The base's rubble zones: {} zones, {} unlocked, {} unlocking.", slotZoneRubbles->size(), unlocked, unlocking));
  NotifyChanged();
}

void SlotZoneRubbleController::OnUnlockZone(int32_t pZoneId) { RequestUnlock(pZoneId, false); }
void SlotZoneRubbleController::OnInstantUnlockZone(int32_t pZoneId) { RequestUnlock(pZoneId, true); }

// Nothing is marked here: the zone stays locked until the server answers, so a request that is
// turned down leaves nothing to undo.
void SlotZoneRubbleController::RequestUnlock(int32_t pZoneId, bool pInstant) {
  const auto zone = GetZoneRubble(pZoneId);
  if (!zone || zone->IsUnlocked() || zone->IsUnlocking() || !serverConnection) return;
  if (pInstant) {
    serverConnection->SendMessage(std::make_shared<sm::InstantUnlockZoneNetRequest>(pZoneId));
  } else {
    serverConnection->SendMessage(std::make_shared<sm::UnlockZoneNetRequest>(pZoneId));
  }
}

void SlotZoneRubbleController::OnUnlockStartedReply(const std::shared_ptr<sm::ZoneUnlockStartedNetResponse>& pReply) {
  // The zone id comes from the request attached to the reply, so a reply that carries no
  // UnlockZoneNetRequest is dropped.
  const auto request = pReply ? std::dynamic_pointer_cast<sm::UnlockZoneNetRequest>(pReply->Request) : nullptr;
  if (!request) return;
  const auto zone = GetZoneRubble(request->ZoneId);
  if (!zone) return;
  // CompletionTime is used as time remaining, not as a moment: 60 seconds at a clock reading of
  // 200 gives 260.
  zone->StartUnlocking(pReply->CompletionTime.Seconds() + library::Time::Default().RealTime());
  if (notificationCenter) notificationCenter->Notify(PlayerBaseNotifications::ZONE_UNLOCKING_STARTED, std::shared_ptr<const ISlotZoneRubble>(zone));
  NotifyChanged();
}

void SlotZoneRubbleController::OnZoneUnlockedReply(const std::shared_ptr<sm::ZoneUnlockedNetResponse>& pReply) {
  if (!pReply) return;
  const auto zone = GetZoneRubble(pReply->ZoneId);
  if (!zone) return;
  // The state changes before the announcements, so ZoneUnlocked and ZONE_UNLOCKED listeners meet a
  // zone that is already unlocked, with its slots enabled.
  zone->FinishUnlocking();
  ZoneUnlocked.Invoke(zone, pReply->StorageBuilding);
  if (notificationCenter) notificationCenter->Notify(PlayerBaseNotifications::ZONE_UNLOCKED, std::shared_ptr<const ISlotZoneRubble>(zone));
  NotifyChanged();
}

void SlotZoneRubbleController::OnDebugSpeedUpUnlockZone([[maybe_unused]] int32_t pZoneId) {
#if defined(VYK_DEBUG)
  // Developer builds only: the server finishes the unlock's timer.
  const auto zone = GetZoneRubble(pZoneId);
  if (!zone || !zone->IsUnlocking() || !serverConnection) return;
  serverConnection->SendMessage(
      std::make_shared<sm::DebugFinishTimerNetRequest>(int64_t{pZoneId}, sm::TimerType::UnlockZone),
      network::SuccessCallback([this](const std::shared_ptr<sm::SuccessNetResponse>& pReply) {
        const auto request = pReply ? std::dynamic_pointer_cast<sm::DebugFinishTimerNetRequest>(pReply->Request) : nullptr;
        if (!request) return;
        // The zone is looked up afresh because the map may have been rebuilt since the request,
        // and IsUnlocking is tested again because a ZoneUnlockedNetResponse may have finished it
        // first. The id was widened to 64 bits for sending, hence the cast.
        const auto finished = GetZoneRubble(static_cast<int32_t>(request->TimerId));
        if (!finished || !finished->IsUnlocking()) return;
        finished->FinishUnlocking();
        NotifyChanged();
      }));
#endif
}

void SlotZoneRubbleController::RequirementStateChangedEventHandler(zones::RequirementVerifier&, zones::TriggerMask) {
  CheckZonesUnlockRequirements();
}

void SlotZoneRubbleController::CheckZonesUnlockRequirements() {
  const auto zones = gameData ? gameData->SlotZone() : nullptr;
  if (!zones || !requirementVerifier) return;
  for (const auto& [id, zone] : *slotZoneRubbles) {
    if (zone->IsUnlocked() || zone->IsUnlocking()) continue;
    const data::SlotZoneData* row = zones->GetZoneData(id);
    // The outcome is for the zone's windows to read; the controller keeps nothing of it.
    if (row != nullptr && row->Requirement) static_cast<void>(requirementVerifier->IsSlotZoneUnlockRequirementMet(*row->Requirement));
  }
}

}  // namespace vyk::quillon
