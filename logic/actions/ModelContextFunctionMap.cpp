/*
 * Binds action names to handlers that read their arguments from a panel's model context and turn
 * them into opened windows, service requests, notifications or map moves. Inject looks up the
 * services, and RegisterContextFunctions fills the name table with lambdas that capture this, so
 * the table must not outlive its object. A handler searches the context by key, checks what it
 * found, and usually ends silently when a key or a needed service is absent; GearBreakdown also
 * throws on an entry of the wrong record kind. Work that finishes later runs on the main thread
 * from captured copies and shared pointers, not from the raw context, which may be gone by then.
 */
#include "logic/actions/ModelContextFunctionMap.h"

#include "logic/actions/CalendarEventUtility.h"
#include "logic/actions/ICurrentMission.h"
#include "logic/actions/MapWindowUIData.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include "app/flow/MapNotifications.h"
#include "app/services/ITelemetryManager.h"
#include "app/services/IWindowUIManager.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/Point2D.h"
#include "core/UserSharedData.h"
#include "records/MercenariesData.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/ConditionFailedPrompt.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/IBattleReportSharing.h"
#include "logic/actions/IGearBreakdown.h"
#include "logic/actions/IInventoryCommands.h"
#include "core/StringFormat.h"
#include "records/GearGameDataStorage.h"
#include "logic/actions/IMarchSelection.h"
#include "data/core/PlayerActivityViews.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/actions/IMercenaryRescuer.h"
#include "logic/actions/IQuestActions.h"
#include "data/core/ItemGameData.h"
#include "player/UserManager.h"

namespace vyk::quillon {

namespace {

// The first of the keys the context holds (a 64-bit value), none when it holds none.
std::optional<int64_t> FirstFound(UIModelContextBase& pContext, std::initializer_list<const char*> pKeys) {
  // The order of the keys is their priority, and a key that is present wins whatever its value:
  // with "PlayerId" = 0 and "UserID" = 7 the result is 0, not 7. Range checks are therefore left
  // to the callers.
  for (const char* key : pKeys) {
    int64_t value = 0;
    if (pContext.SearchWithKey(key, value, true)) return value;
  }
  return std::nullopt;
}

// "ID" when found and above 0.
std::optional<int64_t> PositiveId(UIModelContextBase& pContext) {
  int64_t id = 0;
  if (pContext.SearchWithKey("ID", id, true) && id > 0) return id;
  return std::nullopt;
}

// A cell, or a dictionary holding both "x" and "y".
std::optional<library::Point2D> CellOf(const library::Value& pValue) {
  // The boxed form is tried first; only a value that is no Point2D is read as a dictionary.
  if (const auto* cell = pValue.Unbox<library::Point2D>()) return *cell;
  const auto& dictionary = pValue.AsDictionary();
  if (!dictionary) return std::nullopt;
  const auto x = dictionary->find("x");
  const auto y = dictionary->find("y");
  if (x == dictionary->end() || y == dictionary->end()) return std::nullopt;
  const auto cellX = x->second.TryToInt32();
  const auto cellY = y->second.TryToInt32();
  // One coordinate that does not convert to a 32-bit integer drops the whole cell, rather than
  // letting 0 stand in for it and pointing somewhere else on the map.
  if (!cellX || !cellY) return std::nullopt;
  return library::Point2D(*cellX, *cellY);
}

// The obtainable under "Context", boxed or as a record.
std::optional<data::Obtainable> ObtainableOf(UIModelContextBase& pContext) {
  library::Value value;
  if (!pContext.SearchWithKey("Context", value, true)) return std::nullopt;
  // Both forms are returned as copies, because value is a local and whatever it holds may end with
  // this call.
  if (const auto* boxed = value.Unbox<data::Obtainable>()) return *boxed;
  if (const auto record = value.AsRecordOfKind<data::Obtainable>()) return *record;
  return std::nullopt;
}

// The obtainable type that UseItem insists on; UseItemWithAmountToUse does not compare against it.
constexpr int32_t INVENTORY_ITEM = 0;

// The breakdown of the pieces; its reward list opens only after the server's success reply (a
// refused or failed breakdown opens nothing).
void BreakDown(const std::shared_ptr<IWindowUIManager>& pWindows, const std::shared_ptr<IGearBreakdown>& pGears,
               const std::vector<int64_t>& pGearUniqueIds) {
  // A missing service and a request that was not sent both end here. This is a free function so
  // that the confirmation button in GearBreakdown can call it without holding the table.
  auto sent = pGears ? pGears->BreakDownGear(pGearUniqueIds) : nullptr;
  if (!sent) return;
  sent->ThenRunInMainThread([pWindows](const std::vector<data::Obtainable>& pReceived) {
    // The stack is asked for when the reply arrives, not when the request goes out, since the
    // current stack may have changed in between. The captured pWindows keeps the manager alive
    // until then.
    if (IWindowUIStack* stack = pWindows ? pWindows->CurrentGameStack() : nullptr) {
      stack->OpenWindow(std::make_shared<RewardListUIData>(pReceived));
    }
  });
}

}  // namespace

void ModelContextFunctionMap::Inject(di::Container& pContainer) {
  // TryResolve leaves a field null when the container has no such service, so each handler has to
  // check the services it uses.
  telemetryManager = pContainer.TryResolve<ITelemetryManager>();
  mercenaryRescuer = pContainer.TryResolve<IMercenaryRescuer>();
  userManager = pContainer.TryResolve<UserManager>();
  itemUser = pContainer.TryResolve<IInventoryCommands>();
  recommendedManager = pContainer.TryResolve<IRecommendedActionCollector>();
  playerTaskManager = pContainer.TryResolve<IPlayerTaskCollector>();
  feedManager = pContainer.TryResolve<IBattleReportSharing>();
  mapManager = pContainer.TryResolve<IMarchSelection>();
  gearManager = pContainer.TryResolve<IGearBreakdown>();
  // The base runs last, so anything it sets off already finds the services above in place.
  GameFunctionMap::Inject(pContainer);
}

const library::OrderedMap<std::string, std::vector<std::string>>& ModelContextFunctionMap::ExpectedKeys() {
  // Built once, on the first call, and then handed out by reference. Each string is the key, a
  // space, a colon and the type the value is read as.
  static const library::OrderedMap<std::string, std::vector<std::string>> keys = [] {
    library::OrderedMap<std::string, std::vector<std::string>> made;
    made.insert_or_assign("GoToMarch", std::vector<std::string>{"ID :long"});
    made.insert_or_assign("ReportPlayer", std::vector<std::string>{"PlayerID :long"});
    made.insert_or_assign("MutePlayer", std::vector<std::string>{"PlayerID :long"});
    made.insert_or_assign("UnmutePlayer", std::vector<std::string>{"PlayerID :long"});
    made.insert_or_assign("GoToAlliance", std::vector<std::string>{"AllianceID :long"});
    return made;
  }();
  return keys;
}

void ModelContextFunctionMap::RegisterContextFunctions() {
  // Starting from an empty table keeps a repeated call from piling onto old entries. It also means
  // that an override has to call this version first and add its own names afterwards, or they are
  // wiped.
  registeredContextFunctionMap = {};
  // The virtual actions are bound through their slots, so a derived table's version runs.
  AddContextFunction("OpenGearUpgrade", [this](UIModelContextBase* pContext) { OpenGearUpgrade(pContext); });
  AddContextFunction("OpenHeroDetailUIFromObtainable",
                     [this](UIModelContextBase* pContext) { OpenHeroDetailUIFromObtainable(pContext); });
  AddContextFunction("OpenPlayerProfileUI", [this](UIModelContextBase* pContext) { OpenPlayerProfileUI(pContext); });
  AddContextFunction("UseItem", [this](UIModelContextBase* pContext) { UseItem(pContext); });
  AddContextFunction("UseItemWithAmountToUse", [this](UIModelContextBase* pContext) { UseItemWithAmountToUse(pContext); });
  AddContextFunction("ShareBattleReportWithRealm",
                     [this](UIModelContextBase* pContext) { ShareBattleReportWithRealm(pContext); });
  AddContextFunction("ShareBattleReportWithAlliance",
                     [this](UIModelContextBase* pContext) { ShareBattleReportWithAlliance(pContext); });
  AddContextFunction("ShareBattleReportWithMostRecentPlayer",
                     [this](UIModelContextBase* pContext) { ShareBattleReportWithMostRecentPlayer(pContext); });
  AddContextFunction("OpenRescue", [this](UIModelContextBase* pContext) { OpenRescue(pContext); });
  // The action name differs from the method name here and for "HandleGenericGoTo", so renaming a
  // method must leave the string as it is: panels refer to the string.
  AddContextFunction("OpenMyReinforcements", [this](UIModelContextBase* pContext) { OpenReinforcements(pContext); });
  AddContextFunction("GoToMapLocation", [this](UIModelContextBase* pContext) { GoToMapLocation(pContext); });
  AddContextFunction("HandleGenericGoTo", [this](UIModelContextBase* pContext) { HandleGoTo(pContext); });
  AddContextFunction("GoToMarch", [this](UIModelContextBase* pContext) { GoToMarch(pContext); });
  AddContextFunction("DeployMission", [this](UIModelContextBase*) { DeployMission(); });
  AddContextFunction("CollectRecommendedNextAction",
                     [this](UIModelContextBase* pContext) { CollectRecommendedNextAction(pContext); });
  AddContextFunction("CollectRecommendedPlayerTask", [this](UIModelContextBase*) { CollectRecommendedPlayerTask(); });
  AddContextFunction("ShowEventDetails", [this](UIModelContextBase* pContext) { ShowEventDetails(pContext); });
  AddContextFunction("GearBreakdown", [this](UIModelContextBase* pContext) { GearBreakdown(pContext); });
  AddContextFunction("ReportPlayer", [this](UIModelContextBase* pContext) { ReportPlayer(pContext); });
  AddContextFunction("MutePlayer", [this](UIModelContextBase* pContext) { MutePlayer(pContext); });
  AddContextFunction("UnmutePlayer", [this](UIModelContextBase* pContext) { UnmutePlayer(pContext); });
  AddContextFunction("GoToAlliance", [this](UIModelContextBase* pContext) { GoToAlliance(pContext); });
}

void ModelContextFunctionMap::OpenPlayerProfileUI(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  // A value found under one of these keys is used with any sign, while the "ID" fallback has to be
  // positive. With "userID" = 0 and "ID" = 15 the profile is opened for 0; without any of the five
  // keys it is opened for 15.
  std::optional<int64_t> id = FirstFound(*pContext, {"PlayerId", "TopMemberPlayerID", "userID", "UserID", "playerUserId"});
  if (!id) id = PositiveId(*pContext);
  if (!id) return;
  ShuffleOpenOnCurrent(std::make_shared<PlayerProfileUIData>(*id));
}

void ModelContextFunctionMap::GoToAlliance(UIModelContextBase* pContext) {
  int64_t id = 0;
  if (pContext == nullptr || !pContext->SearchWithKey("AllianceID", id, true) || id < 0) return;
  ShuffleOpenOnCurrent(std::make_shared<AllianceProfileUIData>(id));
}

void ModelContextFunctionMap::ReportPlayer(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  // "ID" is consulted only when none of these keys exists. With "PlayerId" = 0 and "ID" = 9
  // nothing is reported; with "ID" = 9 alone, player 9 is.
  std::optional<int64_t> reported = FirstFound(*pContext, {"PlayerId", "PlayerID", "TopMemberPlayerID", "userID", "UserID"});
  if (reported) {
    if (*reported <= 0) return;  // the first key found decides
  } else {
    reported = PositiveId(*pContext);
    if (!reported) return;
  }
  const auto users = dataCenter ? dataCenter->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  const auto user = users ? users->CurrentUserInfo() : nullptr;
  // A missing user record does not stop the report: the metric is then sent with 0 as the
  // reporting user.
  const int64_t reporter = user ? user->Id() : 0;
  if (telemetryManager) {
    ITelemetryManager::EventData data;
    data.insert_or_assign("ReportedUser", library::Value(*reported));
    data.insert_or_assign("UserReporting", library::Value(reporter));
    telemetryManager->SendData(REPORT_USER_METRIC, data);
  }
  // The prompt does not depend on the metric, so the player gets the acknowledgement even when no
  // telemetry service was resolved.
  if (IWindowUIStack* stack = CurrentGameStack()) {
    stack->OpenWindow(std::make_shared<PromptUIData>(std::make_shared<PromptConfig>(
        PromptType::Normal, GameText::Get("REPORT_PLAYER_TITLE"), GameText::Get("REPORT_PLAYER_CONTENT"), true)));
  }
}

void ModelContextFunctionMap::MutePlayer(UIModelContextBase* pContext) {
  int64_t id = 0;
  // Only this exact key is read, with no fallback and no range check; the user manager receives
  // the number as it was found. UnmutePlayer follows the same rule.
  if (pContext == nullptr || !pContext->SearchWithKey("PlayerID", id, true) || !userManager) return;
  userManager->MutePlayer(id);
}

void ModelContextFunctionMap::UnmutePlayer(UIModelContextBase* pContext) {
  int64_t id = 0;
  if (pContext == nullptr || !pContext->SearchWithKey("PlayerID", id, true) || !userManager) return;
  userManager->UnmutePlayer(id);
}

void ModelContextFunctionMap::UseItem(UIModelContextBase* pContext) {
  if (pContext == nullptr || !itemUser) return;
  const std::optional<data::Obtainable> item = ObtainableOf(*pContext);
  if (!item || item->Type != INVENTORY_ITEM) return;
  // For an inventory item SubType serves as the item id, both in this request and in the record
  // lookup after the reply.
  auto sent = itemUser->UseItem(item->SubType, 1);
  if (!sent) return;
  // After the server accepted only: an error reply runs nothing.
  sent->ThenRunInMainThread([id = item->SubType, data = gameData, notifications = notificationCenter](
                                const std::shared_ptr<network::servermessages::BaseResponseMessage>&) {
    // The record is looked up from the captured game data once the reply is in, so the lambda
    // needs neither this nor the context. An item without a record is used all the same but sends
    // no notification.
    const auto record = data && data->Items() ? data->Items()->GetItem(id) : nullptr;
    if (record && notifications) notifications->Notify(library::NotificationKeys::ON_CONSUMABLE_USED, record->useCaseType);
  });
}

void ModelContextFunctionMap::UseItemWithAmountToUse(UIModelContextBase* pContext) {
  if (pContext == nullptr || !itemUser) return;
  const std::optional<data::Obtainable> item = ObtainableOf(*pContext);
  if (!item) return;
  int32_t amount = 0;
  if (!pContext->SearchWithKey("AmountToUse", amount, true)) amount = 1;
  // The amount is passed on as found, with no lower or upper bound applied here. The result is not
  // followed up, so unlike UseItem this path sends no ON_CONSUMABLE_USED.
  itemUser->UseItem(item->SubType, amount);
}

void ModelContextFunctionMap::OpenRescue(UIModelContextBase* pContext) {
  if (pContext == nullptr || !gameData || !gameData->Mercenaries() || !dataCenter || !mercenaryRescuer) return;
  const auto mercenary = pContext->GetContextData<std::shared_ptr<data::MercenaryData>>();
  if (!mercenary) return;
  // The values are fetched before the request because pContext is a raw pointer that may be dead
  // when the reply comes, whereas the shared dictionary stays alive in the lambda. The cast is
  // unchecked, so the blackboard object has to be a ValueDictionary; the same holds in
  // OpenReinforcements and OpenGearUpgrade.
  auto popup = std::static_pointer_cast<library::ValueDictionary>(pContext->GetBlackboardObject());
  auto sent = mercenaryRescuer->RescueCapturedMercenary(mercenary->Id);
  if (!sent) return;
  // Only a success reply opens the popup; an error reply fails the task and runs nothing.
  sent->ThenRunInMainThread([popup, windows = windowUIManager](bool pRescued) {
    // A reply of false counts as no stack, so it opens nothing, just like a missing window
    // manager.
    IWindowUIStack* stack = pRescued && windows ? windows->CurrentGameStack() : nullptr;
    if (stack != nullptr) stack->OpenWindow(std::make_shared<VariableContentUIData>("Popup", true, "MercRescuedPopup", popup));
  });
}

void ModelContextFunctionMap::OpenReinforcements(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  // The flag is set before the values are taken and the popup opens; after OpenWindow it could
  // come too late for the popup's first read.
  pContext->SetValue("DoDisableWindowNavigationItems", library::Value(false));
  auto values = std::static_pointer_cast<library::ValueDictionary>(pContext->GetBlackboardObject());
  if (IWindowUIStack* stack = CurrentGameStack()) {
    stack->OpenWindow(std::make_shared<VariableContentUIData>("StackablePopup", true, "ReinforcementsPopup", values));
  }
}

void ModelContextFunctionMap::GoToMapLocation(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  library::Value location;
  if (!pContext->SearchWithKey("Location", location, true)) return;
  const std::optional<library::Point2D> cell = CellOf(location);
  if (!cell) return;
  // Already on the map, the camera is moved by notification. The two services are checked
  // separately, so the camera still moves when there is no window manager to close the windows.
  if (GameUtil::IsMapContext()) {
    if (windowUIManager) windowUIManager->CloseCurrentToHUD();
    if (notificationCenter) notificationCenter->Notify(MapNotifications::MAP_CAMERA_MOVE_TO_CELL, *cell);
    return;
  }
  // Off the map the cell travels inside the transition's data, and the window goes on the system
  // stack rather than on the current game stack.
  if (IWindowUIStack* stack = windowUIManager ? windowUIManager->SystemStack() : nullptr) {
    stack->OpenWindow(std::make_shared<TransitionUIData>(*cell));
  }
}

void ModelContextFunctionMap::HandleGoTo(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  // This shared_ptr is built from an empty owner, so it points at the context without owning it:
  // it neither deletes the context nor keeps it alive. It is good only while the raw pointer is,
  // so it must not be stored for later use.
  GameUtil::HandleGoTo(std::shared_ptr<library::IUIModelContext>(std::shared_ptr<library::IUIModelContext>{}, pContext));
}

void ModelContextFunctionMap::CollectRecommendedNextAction(UIModelContextBase* pContext) {
  if (!recommendedManager || pContext == nullptr || pContext->IsDestroyed()) return;
  library::Value objective;
  if (!pContext->SearchWithKey("SimObjective", objective, true)) return;
  // The objective is handed over as an untyped value; its kind is not checked here.
  recommendedManager->CollectRecommendedObjective(objective);
}

void ModelContextFunctionMap::DeployMission() {
  // The mission comes from a static accessor, not from Inject, so it may be null.
  // HasCurrentMission has to be true before the troops and enemies are read.
  const ICurrentMission* mission = ICurrentMission::Instance();
  if (mission == nullptr || !mission->HasCurrentMission()) return;
  auto deployment = std::make_shared<NewDeploymentUIData>();
  deployment->SetMission(mission->CurrentMissionPlayerTroops(), mission->CurrentMissionEnemies());
  ShuffleOpenOnCurrent(std::move(deployment));
}

void ModelContextFunctionMap::ShowEventDetails(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  const auto event = pContext->GetContextData().AsRecord<CalendarEventData>();
  if (!event || event->Calendar == nullptr) return;
  if (IWindowUIStack* stack = CurrentGameStack()) {
    // An event without a reference still opens the window, with an empty string in its place.
    stack->ShuffleOpen(std::make_shared<CalendarEventDetailsUIData>(event->Calendar->Reference.value_or(std::string())));
  }
}

void ModelContextFunctionMap::CollectRecommendedPlayerTask() {
  if (playerTaskManager) playerTaskManager->Collect();
}

void ModelContextFunctionMap::OpenGearUpgrade(UIModelContextBase* pContext) {
  if (pContext == nullptr || pContext->IsDestroyed()) return;
  const auto instance = pContext->GetContextInstanceData<std::shared_ptr<const IGearData>>();
  const auto table = gameData ? gameData->Gear() : nullptr;
  // A non-null record implies that both instance and table are non-null, which is why the lines
  // below use them without further checks.
  const auto record = instance && table ? table->GetGearFromId(instance->GearId()) : nullptr;
  IWindowUIStack* stack = CurrentGameStack();
  if (!record || stack == nullptr) return;
  const data::GearLevelData* level = table->GetLevelData(*record, instance->Level());
  // A missing level entry and a level without a condition both become an empty string, which goes
  // to the evaluator like any other condition.
  const std::string condition = level && level->condition ? *level->condition : std::string();
  // Without an evaluator the condition counts as met and the upgrade window opens.
  if (!conditionEvaluator || conditionEvaluator->EvaluateCondition(condition, nullptr)) {
    auto values = std::static_pointer_cast<library::ValueDictionary>(pContext->GetBlackboardObject());
    stack->ShuffleOpen(std::make_shared<GearUpgradeUIData>(instance->UniqueId(), values));
    return;
  }
  ConditionFailedPrompt(*stack, condition, gameData.get());
}

void ModelContextFunctionMap::OpenHeroDetailUIFromObtainable(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  int32_t id = -1;
  // A missing key and a stored -1 differ: without "SubType" the lookup goes on with id 0, while a
  // found -1 ends the action before any lookup.
  if (!pContext->SearchWithKey("SubType", id, true)) id = 0;
  const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr;
  if (id == -1 || !mercenaries) return;
  const data::MercenaryData* mercenary = mercenaries->GetMercenaryFromId(id, true);
  if (mercenary == nullptr) return;
  ShuffleOpenOnCurrent(std::make_shared<HeroDetailUIData>(mercenary));
}

std::string ModelContextFunctionMap::GetComment(UIModelContextBase* pContext) {
  std::string comment;
  if (pContext == nullptr || pContext->IsDestroyed()) return comment;
  pContext->SearchWithKey("CommentText", comment, true);
  return comment;
}

void ModelContextFunctionMap::ShareBattleReportWithRealm(UIModelContextBase* pContext) {
  std::string report;
  if (pContext == nullptr || pContext->IsDestroyed() || !pContext->SearchWithKey("BattleReportId", report, true)) return;
  if (feedManager) feedManager->PostRealmBattleReport(report, GetComment(pContext));
  // Played without waiting for the outcome of the post, so it does not confirm delivery. The other
  // two shares do the same.
  if (notificationPlayer) notificationPlayer->PlayNotification("SHARED_REPORT", std::nullopt, true);
}

void ModelContextFunctionMap::ShareBattleReportWithAlliance(UIModelContextBase* pContext) {
  std::string report;
  if (pContext == nullptr || pContext->IsDestroyed() || !pContext->SearchWithKey("BattleReportId", report, true)) return;
  if (feedManager) feedManager->PostAllianceBattleReport(report, GetComment(pContext));
  if (notificationPlayer) notificationPlayer->PlayNotification("SHARED_REPORT", std::nullopt, true);
}

void ModelContextFunctionMap::ShareBattleReportWithMostRecentPlayer(UIModelContextBase* pContext) {
  std::string report;
  int64_t player = 0;
  // Both keys are required before anything is posted, so a missing recipient also suppresses the
  // notification.
  if (pContext == nullptr || pContext->IsDestroyed() || !pContext->SearchWithKey("BattleReportId", report, true) ||
      !pContext->SearchWithKey("LastInteractedPlayer", player, true)) {
    return;
  }
  if (feedManager) feedManager->PostPrivateBattleReport(report, player, GetComment(pContext));
  if (notificationPlayer) notificationPlayer->PlayNotification("SHARED_REPORT", std::nullopt, true);
}

void ModelContextFunctionMap::GoToMarch(UIModelContextBase* pContext) {
  int64_t id = 0;
  if (pContext == nullptr || !pContext->SearchWithKey("ID", id, true) || !dataCenter) return;
  const auto marches = dataCenter->GetDataAs<IOutgoingMarchesView>(IOutgoingMarchesView::KEY);
  const auto march = marches ? marches->FindMarch(id) : std::nullopt;
  if (!march) return;
  if (GameUtil::IsMapContext()) {
    // A march on its way is passed by army id together with its cell, while any other march needs
    // only the cell. The transition below makes the same distinction.
    if (march->onItsWay) {
      if (mapManager) mapManager->SelectByArmyID(id, march->cell);
    } else if (notificationCenter) {
      notificationCenter->Notify(MapNotifications::MAP_CAMERA_MOVE_TO_CELL, march->cell);
    }
    return;
  }
  IWindowUIStack* system = windowUIManager ? windowUIManager->SystemStack() : nullptr;
  if (system == nullptr) return;
  if (march->onItsWay) {
    system->OpenWindow(std::make_shared<TransitionUIData>(id, TransitionTarget::MarchingArmy, march->cell));
  } else {
    system->OpenWindow(std::make_shared<TransitionUIData>(march->cell));
  }
}

void ModelContextFunctionMap::GearBreakdown(UIModelContextBase* pContext) {
  library::ValueListPtr items;
  if (pContext == nullptr || !pContext->SearchWithKey("SelectedItems", items, true) || !items || items->empty()) return;
  std::vector<int64_t> ids;
  // group and count share their keys: group holds the one row shown for equal pieces, count how
  // many there are. ids is separate and lists each piece to break down.
  library::OrderedMap<std::string, library::ValueDictionaryPtr> group;
  library::OrderedMap<std::string, int32_t> count;
  bool warning = false;
  // Without a roster the worn check below is skipped, and no piece is held back for being
  // equipped.
  const auto roster = dataCenter ? dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  const size_t total = items->size();
  for (size_t index = 0; index < total; ++index) {
    const auto& item = (*items)[index].AsDictionary();
    if (!item) continue;
    const auto context = item->find("Context");
    // Entries that are no dictionary, or whose "Context" is missing or null, are passed over; only
    // a "Context" that is present but of another kind throws.
    if (context == item->end() || context->second.IsNull()) continue;
    const auto gear = context->second.AsRecordOfKind<data::GearData>();
    if (!gear) {
      // The throw leaves the loop before the popup exists, so one wrong entry stops the whole
      // action and no part of the selection is broken down.
      throw library::InvalidCastException("A selected item's \"Context\" is no gear record: " + context->second.ToDisplayString());
    }
    const auto instanceEntry = item->find("ContextInstance");
    const auto instance =
        instanceEntry == item->end() ? nullptr : instanceEntry->second.AsRecordOfKind<const IGearData>();
    if (!instance) continue;
    if (roster && roster->FindMercWithEquipped(instance->UniqueId())) continue;  // worn: kept
    // Each kept piece adds its own id even when it shares a row: three equal pieces give one row
    // and three ids.
    ids.push_back(instance->UniqueId());
    // The comma keeps the numbers apart: id 1 with rarity 23 gives "1,23" and id 12 with rarity 3
    // gives "12,3", which would both be "123" without it.
    const std::string key = std::to_string(gear->Id) + "," + std::to_string(gear->Rarity);
    // For three pieces of id 7 and rarity 2 the key "7,2" counts 1, 2, 3. Each pass replaces the
    // row, so the one left is a copy of the third piece's entry with "Quantity" 3 and the quantity
    // state.
    const int32_t quantity = ++count[key];
    // The row is a copy because "State" and "Quantity" are written into it; without the copy those
    // keys would end up in the panel's own selected entry.
    auto copy = std::make_shared<library::ValueDictionary>(*item);
    if (quantity > 1) copy->insert_or_assign("State", library::Value(std::string("QuantityState")));
    copy->insert_or_assign("Quantity", library::Value(quantity));
    // The comparison is strict: rarity 3 gives no warning, rarity 4 does. Worn pieces were skipped
    // above, so they cannot trigger it, and one rare piece is enough for the whole selection.
    warning = warning || gear->Rarity > RARITY_LEVEL_WARNING;
    group.insert_or_assign(key, std::move(copy));
  }
  for (const auto& [key, quantity] : count) {
    // A single piece shows no quantity, so the 1 written in the loop is taken out again. at()
    // finds the key because both maps are filled in the same pass.
    if (quantity == 1) group.at(key)->erase("Quantity");
  }
  auto popup = std::make_shared<GenericListPopupUIData>(
      GameText::Get("DISASSEMBLE_GEAR"),
      warning ? GameText::Get("DISASSEMBLE_GEAR_DESCRIPTION") : std::string(), true);
  // Read now because popup is moved away at the end. The cancel button captures this string rather
  // than the popup, which would otherwise hold itself alive through its own button.
  const std::string layer = popup->WindowStackLayer();
  // The popup lies in a stack of the window manager: its buttons hold the manager weakly, so the
  // two never keep each other alive.
  const std::weak_ptr<IWindowUIManager> weakWindows = windowUIManager;
  popup->AddButton(
      GameText::Get("CANCEL"),
      [weakWindows, layer] {
        const auto windows = weakWindows.lock();
        // Closes what lies on the popup's layer. If the manager is already gone, the button does
        // nothing.
        if (IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr) stack->CloseAll(layer);
      },
      "NegativeState");
  // The table may be gone when the player decides: the button holds what the breakdown needs.
  popup->AddButton(
      GameText::Get("BREAKDOWN"),
      [weakWindows, gears = gearManager, ids] {
        const auto windows = weakWindows.lock();
        IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
        // The confirmation is closed before the request is sent. The other way round, a reward
        // list opened by the reply could be the window on top and be closed in its place.
        if (stack != nullptr) stack->CloseTopOfStack();
        BreakDown(windows, gears, ids);
      },
      "");
  // Adds one row per group, not per piece.
  for (const auto& [key, entry] : group) popup->AddContent(entry);
  if (IWindowUIStack* stack = CurrentGameStack()) stack->OpenWindow(std::move(popup));
}

void ModelContextFunctionMap::ProcessGearBreakdown(const std::vector<int64_t>& pGearUniqueIds) {
  // Sends the same request as the "BREAKDOWN" button but asks for no confirmation and does not
  // filter the ids, so worn pieces have to be left out by the caller.
  BreakDown(windowUIManager, gearManager, pGearUniqueIds);
}

}  // namespace vyk::quillon
