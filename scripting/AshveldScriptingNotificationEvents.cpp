/*
 * Listeners on the notification bus and on the inventory record are turned into SendGlobalEvent
 * calls on the scripting manager. ListenToEvents pairs each subscription with a removal stored in
 * unlisteners, which UnlistenToEvents runs. The listeners act at once, except the ready-to-collect
 * one, which starts a routine that polls for the next action. Listeners and routines both use this
 * object through a plain pointer, so the destructor has to end both. Until SetServices is called,
 * the building and ready-to-collect handlers do nothing.
 */
#include "scripting/AshveldScriptingNotificationEvents.h"

#include "app/flow/TransitionNotifications.h"
#include "app/services/IGameData.h"
#include "core/DataContainer.h"
#include "core/NotificationKey.h"
#include "data/core/BuildingGameData.h"
#include "data/core/PlayerHoldings.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "records/AchievementGameDataStorage.h"
#include "records/RecommendedGameDataStorage.h"
#include "scripting/GameScriptNotificationKeys.h"

namespace vyk::quillon::objectives {
class SimObjective;
// The full name the objective service's notifications write for it.
VYK_TYPE_NAME(SimObjective, "VYK.Quillon.Objectives.SimObjective")
}  // namespace vyk::quillon::objectives

namespace vyk::quillon {

namespace {

using library::Value;

// The quest keys, made from the texts their raisers use.
const library::NotificationKey<std::string> OBJECTIVE_EVENT{"Check out this Objective Event!"};
const library::NotificationKey<std::shared_ptr<objectives::SimObjective>> RECOMMENDED_READY_TO_COLLECT{
    "... because we need to over-complicate things with Recommended Next Actions"};
const library::NotificationKey<data::RecommendedNextAction, std::string> RECOMMENDED_COMPLETED{
    "You got stuff from Recommended Next Actions! Yay!"};
const library::NotificationKey<data::AchievementData> ACHIEVEMENT_EARNED{"Achievement Earned!"};

}  // namespace

// The scripting manager is a plain pointer, not owned: it must stay valid as long as a listener or
// check can still reach Send.
AshveldScriptingNotificationEvents::AshveldScriptingNotificationEvents(
    std::shared_ptr<library::INotificationCenter> pNotificationCenter, std::shared_ptr<library::IDataCenter> pDataCenter,
    IScriptingManager* pScriptingManager)
    : notificationCenter(std::move(pNotificationCenter)),
      dataCenter(std::move(pDataCenter)),
      scriptingManager(pScriptingManager) {}

AshveldScriptingNotificationEvents::~AshveldScriptingNotificationEvents() {
  UnlistenToEvents();
  // The checks step on this object: none may outlive it.
  StopReadyToCollectChecks();
}

void AshveldScriptingNotificationEvents::SetServices(std::shared_ptr<IGameData> pGameData,
                                                     std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                                     NextActionSource pNextAction) {
  gameData = std::move(pGameData);
  mainLoopUtility = std::move(pMainLoopUtility);
  nextAction = std::move(pNextAction);
}

void AshveldScriptingNotificationEvents::Send(const std::string& pEventName, std::vector<Value> pParameters) {
  if (scriptingManager != nullptr) scriptingManager->SendGlobalEvent(pEventName, pParameters);
}

void AshveldScriptingNotificationEvents::ListenToEvents() {
  if (listening) return;
  // Set even when there is no centre to subscribe to, so IsListening tells that this method ran,
  // not that a listener exists.
  listening = true;
  library::INotificationCenter* center = notificationCenter.get();
  if (center != nullptr) {
    // Adds the listener and keeps its removal.
    auto listen = [this, center](const auto& pKey, auto pListener) {
      center->AddListener(pKey, pListener);
      // The removal needs the same key and a copy of the same delegate that was added. The key is
      // captured by reference, so pass keys with static lifetime, not temporaries; the bare centre
      // pointer holds because notificationCenter keeps the centre alive.
      unlisteners.push_back([center, &pKey, pListener] { center->RemoveListener(pKey, pListener); });
    };
    using Text = library::NotifyDelegate<std::string>;
    // Builds the listener for keys that carry one string: the event name is copied into the
    // lambda, and the notified name becomes the single parameter.
    auto named = [this](std::string pEvent) {
      return Text([this, pEvent](const std::string& pName) { Send(pEvent, {Value(pName)}); });
    };
    listen(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED, named("on_screen_window_opened"));
    listen(library::NotificationKeys::ON_SCREEN_WINDOW_CLOSED, named("on_screen_window_closed"));
    listen(library::NotificationKeys::ON_SCREEN_WINDOW_TOPLAYER, named("on_screen_window_on_top_layer"));
    listen(library::NotificationKeys::ON_WIDGET_OPENED, named("on_widget_opened"));
    listen(library::NotificationKeys::ON_WIDGET_CLOSED, named("on_widget_closed"));
    listen(library::NotificationKeys::ON_WIDGET_EVENT, named("on_widget_event"));
    listen(TransitionNotifications::TRANSITION_TO_BASE,
           library::NotifyDelegate<>([this] { Send("on_context_changed", {Value(std::string("MainBaseContext"))}); }));
    listen(TransitionNotifications::TRANSITION_TO_MAP,
           library::NotifyDelegate<>([this] { Send("on_context_changed", {Value(std::string("MapContext"))}); }));
    // The name is stored because STOP_PANNING carries none; it is what the end event will report.
    listen(GameScriptNotificationKeys::ON_BUILDING_FOCUS_START, Text([this](const std::string& pName) {
             buildingFocus = pName;
             Send("on_building_focus_start", {Value(pName)});
           }));
    // Sending does not clear the name: after one focus on "Mill", two STOP_PANNING notifications
    // give two end events for "Mill", until another focus start replaces it.
    listen(GameScriptNotificationKeys::STOP_PANNING, library::NotifyDelegate<>([this] {
             if (buildingFocus && !buildingFocus->empty()) Send("on_building_focus_end", {Value(*buildingFocus)});
           }));
    listen(GameScriptNotificationKeys::BUY_ITEM_REQUEST_SUCCESS,
           library::NotifyDelegate<int32_t, int32_t>(
               [this](int32_t pItemId, int32_t) { Send("on_store_item_purchased", {Value(pItemId)}); }));
    listen(OBJECTIVE_EVENT, named("on_objective_event"));
    using BuildingDelegate = library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>>;
    // One delegate serves both keys, so the scripts get the same event for a new building and an
    // upgrade and cannot tell them apart by it.
    const BuildingDelegate onBuilding([this](const std::shared_ptr<const IPlayerBaseBuilding>& pBuilding) {
      OnBuildingEvent(pBuilding);
    });
    listen(PlayerBaseNotifications::BUILDING_CONSTRUCTED, onBuilding);
    listen(PlayerBaseNotifications::BUILDING_UPGRADED, onBuilding);
    listen(RECOMMENDED_READY_TO_COLLECT, library::NotifyDelegate<std::shared_ptr<objectives::SimObjective>>(
                                             [this](const std::shared_ptr<objectives::SimObjective>&) {
                                               OnRecommendedReadyToCollect();
                                             }));
    listen(RECOMMENDED_COMPLETED, library::NotifyDelegate<data::RecommendedNextAction, std::string>(
                                      [this](const data::RecommendedNextAction& pAction, const std::string&) {
                                        Send("on_recommended_event", {Value(pAction.Reference.value_or(""))});
                                      }));
    listen(ACHIEVEMENT_EARNED, library::NotifyDelegate<data::AchievementData>([this](const data::AchievementData& pAchievement) {
             Send("on_achievement_event", {Value(pAchievement.Reference.value_or(""))});
           }));
    listen(GameScriptNotificationKeys::MANUFACTURING_COMPLETE,
           library::NotifyDelegate<std::string, library::ValueDictionaryPtr, int64_t>(
               [this](const std::string& pBuildingId, const library::ValueDictionaryPtr& pObtainable, int64_t pAmount) {
                 Send("on_manufacturing_complete", {Value(pBuildingId), Value(pObtainable), Value(pAmount)});
               }));
    listen(library::NotificationKeys::ON_CONSUMABLE_USED,
           library::NotifyDelegate<int32_t>([this](int32_t pUseCase) { Send("on_consumable_used", {Value(pUseCase)}); }));
    listen(library::NotificationKeys::ON_SKIP_CURRENT_TUTORIAL,
           library::NotifyDelegate<>([this] { Send("on_skip_current_tutorial", {}); }));
  }
  if (dataCenter) {
    const library::DataContainer<InventorySharedData>::Callback onInventory(
        [this](std::shared_ptr<InventorySharedData> pRecord) { OnInventoryChanged(std::move(pRecord)); });
    dataCenter->RegisterOnLateDataChanged<InventorySharedData>(InventorySharedData::KEY, onInventory);
    // Here the removal shares ownership of the data centre. UnlistenToEvents also runs in the
    // destructor, where an exception that escaped would terminate the program, hence the catch.
    unlisteners.push_back([center = dataCenter, onInventory] {
      try {
        center->UnregisterOnLateDataChanged<InventorySharedData>(InventorySharedData::KEY, onInventory);
      } catch (const std::exception&) {
        // A centre disposed before the scripts (at teardown) holds no listener any more.
      }
    });
  }
}

void AshveldScriptingNotificationEvents::UnlistenToEvents() {
  listening = false;
  // The list is moved out first, so the member is already empty while the removals run and a
  // ListenToEvents called meanwhile would fill a fresh one.
  std::vector<std::function<void()>> removals = std::move(unlisteners);
  unlisteners.clear();
  for (const auto& removal : removals) removal();
}

void AshveldScriptingNotificationEvents::StopReadyToCollectChecks() {
  std::vector<engine::Coroutine> checks = std::move(readyToCollectRoutines);
  readyToCollectRoutines.clear();
  if (mainLoopUtility) {
    for (const auto& check : checks) {
      if (check.IsRunning()) mainLoopUtility->StopRoutine(check);
    }
  }
}

// Maps the building to its data row by type and sends the row's DebugName. A missing building,
// game data, table or row sends nothing, whereas a row without a DebugName still sends the event.
void AshveldScriptingNotificationEvents::OnBuildingEvent(const std::shared_ptr<const IPlayerBaseBuilding>& pBuilding) {
  if (!pBuilding || !gameData) return;
  const auto table = gameData->Building();
  const data::BuildingData* row = table ? table->GetBuildingByType(pBuilding->BuildingType()) : nullptr;
  if (row == nullptr) return;
  Send("on_building_event", {Value(row->DebugName.value_or(""))});
}

// Each notification starts its own check: two that arrive while there is no next action leave two
// checks waiting, and each sends the event once one appears.
void AshveldScriptingNotificationEvents::OnRecommendedReadyToCollect() {
  if (!mainLoopUtility) return;
  // Forget the checks that have ended.
  std::erase_if(readyToCollectRoutines, [](const engine::Coroutine& pCheck) { return pCheck.IsDone(); });
  engine::Coroutine check = mainLoopUtility->StartRoutine(WaitForNextAction());
  // A check that is already over when StartRoutine returns needs no stopping later, so it is not
  // stored.
  if (check.IsRunning()) readyToCollectRoutines.push_back(std::move(check));
}

engine::Routine AshveldScriptingNotificationEvents::WaitForNextAction() {
  while (true) {
    const std::string reference = nextAction ? nextAction() : std::string();
    if (!reference.empty()) {
      Send("on_recommended_ready_to_collect_event", {Value(reference)});
      co_return;
    }
    co_await engine::WaitForSeconds{READY_TO_COLLECT_CHECK_SECONDS};
  }
}

// The changed record is not passed on: the scripts learn that the inventory changed, not what
// changed.
void AshveldScriptingNotificationEvents::OnInventoryChanged(std::shared_ptr<InventorySharedData>) {
  Send("on_inventory_changed", {Value(std::string())});
}

}  // namespace vyk::quillon
