/*
 * Keeps the store map received from the server and combines it with the game data tables into a
 * model context tree of open stores and their offers. Start-up subscribes to calendar ticks and
 * requests the map; a tick for a calendar used by a store or one of its slots requests it again.
 * Maps from these requests and from purchases pass through ApplyStoreMap, which stores them and
 * has RefreshStores rebuild the tree. Reply handlers check a liveness flag first, because a reply
 * can arrive after the manager is gone.
 */
#include "economy/store/StoreGenericManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "data/core/BoostableUtil.h"
#include "data/core/CalendarGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/StoreGenericGameData.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "economy/inventory/TransactionUtil.h"
#include "log/Debug.h"
#include "net/MessageUtil.h"
#include "net/messages/StoreMessages.h"

namespace vyk::quillon {

namespace sm = network::servermessages;
using library::Value;
using library::ValueDictionary;
using library::ValueList;

namespace {

constexpr const char* LOG_FILTER = "Store";

std::string TextOf(const std::optional<std::string>& pText) { return pText.value_or(std::string()); }

// A missing dictionary or key gives an empty Value and inserts nothing, so the caller can ask for
// the list directly and test the result.
Value Member(const library::ValueDictionaryPtr& pDictionary, const std::string& pKey) {
  if (!pDictionary) return Value();
  const auto found = pDictionary->find(pKey);
  return found != pDictionary->end() ? found->second : Value();
}

}  // namespace

// Sends and subscribes to nothing; that waits for InitializeManager. The tick listener is built
// once and kept as a member so that Listen passes the same delegate to subscribe and unsubscribe.
StoreGenericManager::StoreGenericManager(std::shared_ptr<library::IDataCenter> pDataCenter,
                                         std::shared_ptr<IGameData> pGameData,
                                         std::shared_ptr<ICalendarManager> pCalendarManager,
                                         std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                                         std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                         std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                                         std::shared_ptr<ITelemetryManager> pTelemetryManager)
    : dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      calendarManager(std::move(pCalendarManager)),
      serverTimeManager(std::move(pServerTimeManager)),
      serverConnection(std::move(pServerConnection)),
      conditionEvaluator(std::move(pConditionEvaluator)),
      telemetryManager(std::move(pTelemetryManager)),
      tickListener(decltype(tickListener)::From(this, &StoreGenericManager::OnCalendarUpdate)) {
  // Calendar checks run without a clock offset until InitializeManager sets the difference to the
  // server.
  calendarUtility.SetTimeSpan(std::chrono::milliseconds(0));
  if (dataCenter) {
    // The container shares ownership of internalData itself, so later changes to the map and tree
    // are visible through it and need only NotifyChange. Without a data center sharedData stays
    // null, which RefreshStores checks.
    sharedData = dataCenter->CreateDataContainer<StoreGenericSharedData>(
        StoreGenericSharedData::KEY, std::shared_ptr<StoreGenericSharedData>(internalData));
  }
}

// Destroying the manager releases the only strong reference to the flag, so the weak pointers in
// pending reply handlers expire. Dispose takes the tick listener off, as it points to this object.
StoreGenericManager::~StoreGenericManager() {
  *alive = false;
  Dispose();
}

// The calendar and server time jobs are among the prerequisites because InitializeManager reads
// the clock difference and subscribes to the calendar manager.
const std::vector<MethodDeclaration<StoreGenericManager>>& StoreGenericManager::StartupMethods() {
  static const std::vector<MethodDeclaration<StoreGenericManager>> table = {
      {"InitializeManager", &StoreGenericManager::InitializeManager,
       InitializingMethodAttribute("STORE_GENERIC_MANAGER_READY", InitializingFlag::Nothing, 5,
                                   {"CALENDAR_MANAGER_READY", "SERVER_TIME_MANAGER_READY", "LIVE_GAME_UP_TO_DATE",
                                    "SHARED_SCRIPTING_READY", "PLAYER_DOCUMENT_FETCH"}),
       std::nullopt},
      {"Reset", &StoreGenericManager::Reset, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// The clock offset is set before any calendar is evaluated, and the listener goes on before the
// request, so a tick during the request still leads to a fresh one. Initialization finishes
// without waiting for the reply: the store map may still be null when the manager counts as
// initialized.
engine::Routine StoreGenericManager::InitializeManager() {
  if (!PrepareForInitialization()) co_return;
  if (serverTimeManager) calendarUtility.SetTimeSpan(serverTimeManager->GetClientServerTimeDifference());
  co_await engine::WaitForNextFrame{};
  Listen(true);
  SetupStores();
  FinishInitialization();
}

// Unsubscribing clears the listening flag, which lets a later InitializeManager subscribe again.
// The current store map stays until the next reply replaces it.
void StoreGenericManager::Reset() {
  Listen(false);
  ResetInitialization();
}

// May run more than once, since the destructor calls it too; Listen ignores the repeat.
void StoreGenericManager::Dispose() { Listen(false); }

void StoreGenericManager::Listen(bool pOn) {
  // The flag keeps subscriptions balanced: Reset followed by Dispose unsubscribes once. Without a
  // calendar manager it stays false.
  if (listening == pOn || !calendarManager) return;
  if (pOn) {
    calendarManager->SubscribeCalendarTicked(tickListener);
  } else {
    calendarManager->UnsubscribeCalendarTicked(tickListener);
  }
  listening = pOn;
}

// Asks for the whole store map. With false as the second argument an error arrives as an ordinary
// reply, so the handler sorts replies by type. On a refusal, a wrong type or a failed request it
// only logs, and the present map and tree remain.
void StoreGenericManager::SetupStores() {
  if (!serverConnection) return;
  std::weak_ptr<bool> living = alive;
  serverConnection->SendMessageTask(std::make_shared<sm::GetStoresNetRequest>(), false)
      ->ThenRunInMainThread([this, living](const std::shared_ptr<sm::BaseResponseMessage>& pReply) {
        // Has to precede any use of this, which dangles once the manager is destroyed.
        if (living.expired()) return;
        if (std::dynamic_pointer_cast<sm::ErrorNetResponse>(pReply)) {
          Debug::LogWarning(LOG_FILTER, "The store map request was refused; the stores stay as they were.");
          return;
        }
        auto stores = std::dynamic_pointer_cast<sm::GetStoresNetResponse>(pReply);
        if (!stores) {
          Debug::LogWarning(LOG_FILTER, "The store map request got " + network::MessageUtil::GetMessageName(pReply) + ".");
          return;
        }
        ApplyStoreMap(stores->StoreMap);
      })
      ->RecoverInMainThreadWith([](std::exception_ptr) {
        Debug::LogWarning(LOG_FILTER, "The store map request failed; the stores stay as they were.");
      });
}

// A reply without a map is stored as an empty map, not as null. RefreshStores returns early on
// null, but with an empty map it still publishes the open stores with their static offers.
void StoreGenericManager::ApplyStoreMap(const std::optional<StoreMap>& pMap) {
  internalData->SetCurrentStoreMap(std::make_shared<const StoreMap>(pMap.value_or(StoreMap())));
  RefreshStores();
}

// Looks for the ticked calendar in each store and in each of its random slots. The request covers
// all stores, so the first match sends it and ends the search; a tick that matches nothing costs
// no traffic.
void StoreGenericManager::OnCalendarUpdate(const std::string& pCalendarReference, int32_t) {
  const auto stores = gameData ? gameData->StoreGeneric() : nullptr;
  if (!stores) return;
  for (const auto* store : stores->GetAllStores()) {
    if (store == nullptr) continue;
    bool uses = TextOf(store->Calendar) == pCalendarReference;
    for (const auto& slot : store->GetRandomInventory()) uses = uses || TextOf(slot.Calendar) == pCalendarReference;
    if (uses) {
      SetupStores();
      return;
    }
  }
}

// A missing reference, table or row counts as inactive. A store without a calendar is therefore
// never opened by RefreshStores.
bool StoreGenericManager::IsCalendarActive(const std::optional<std::string>& pCalendar) const {
  const auto calendars = gameData ? gameData->Calendar() : nullptr;
  const data::CalendarData* row = calendars && pCalendar ? calendars->GetFromReference(*pCalendar) : nullptr;
  return row != nullptr && calendarUtility.IsActive(row);
}

// Gives no value for an unknown calendar as well as for an inactive one; callers then store an
// empty Value as the time.
std::optional<library::ElapsedTime> StoreGenericManager::Countdown(const std::optional<std::string>& pCalendar) const {
  const auto calendars = gameData ? gameData->Calendar() : nullptr;
  const data::CalendarData* row = calendars && pCalendar ? calendars->GetFromReference(*pCalendar) : nullptr;
  if (row == nullptr || !calendarUtility.IsActive(row)) return std::nullopt;
  return calendarUtility.GetCurrentCalendarIntervalElapsedTime(row);
}

// Without a table or a name the result is an empty dictionary, so readers of the key still find a
// dictionary there.
Value StoreGenericManager::DisplayPackage(const std::optional<std::string>& pName) const {
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (!packages || !pName) return Value(std::make_shared<ValueDictionary>());
  return Value(UIModelContextBase::ToDisplayableType(packages->GetFromName(*pName)));
}

// Each obtainable is copied because the conversion takes shared pointers. The display list
// therefore does not refer to the caller's vector, which may be a temporary or be changed
// afterwards.
Value StoreGenericManager::DisplayList(const std::vector<data::Obtainable>& pObtainables) const {
  std::vector<std::shared_ptr<data::Obtainable>> list;
  list.reserve(pObtainables.size());
  for (const auto& obtainable : pObtainables) list.push_back(std::make_shared<data::Obtainable>(obtainable));
  return Value(UIModelViewUtils::ToDisplayableType(list, true, dataCenter.get(), nullptr, gameData.get()));
}

// Builds the part that rotating and static offers have in common; GetStoreContext adds the indices
// that identify the offer. SalesTime and SalesDiscount exist only during an active sale, and Cost
// only when the price contains gold, so readers must allow for missing keys.
library::ValueDictionaryPtr StoreGenericManager::GetOfferContext(const std::vector<data::Obtainable>& pObtainables,
                                                                 const std::vector<data::Obtainable>& pCosts,
                                                                 const std::optional<std::string>& pSalesCalendar,
                                                                 float pSalesDiscount,
                                                                 const std::optional<std::string>& pDisplayPackageRef) const {
  auto offer = std::make_shared<ValueDictionary>();
  offer->insert_or_assign("ItemDisplayPackage", DisplayPackage(pDisplayPackageRef));
  offer->insert_or_assign("Obtainables", DisplayList(pObtainables));
  // Stays 0 outside a sale, which makes the price factor 1 and Price equal to OriginalPrice.
  float discount = 0.0F;
  if (pSalesCalendar && !pSalesCalendar->empty() && IsCalendarActive(pSalesCalendar)) {
    discount = pSalesDiscount;
    // Countdown tests the calendar again for itself and may return nothing; SalesTime then holds
    // an empty Value.
    const auto countdown = Countdown(pSalesCalendar);
    offer->insert_or_assign("SalesTime", countdown ? Value::Record(std::make_shared<const library::ElapsedTime>(*countdown))
                                                   : Value());
    offer->insert_or_assign("SalesDiscount", Value(pSalesDiscount));
  }
  offer->insert_or_assign("OriginalPrice", DisplayList(pCosts));
  // The discount is a fraction taken off a copy, since the original costs are shown too. A cost of
  // 100 with a discount of 0.25 is multiplied by 0.75 and becomes 75.
  std::vector<data::Obtainable> price = pCosts;
  data::ObtainableExtensions::Multiply(price, 1.0F - discount);
  offer->insert_or_assign("Price", DisplayList(price));
  const auto types = gameData ? gameData->GlobalTypeGameData() : nullptr;
  const int32_t gold = types ? types->GetResourceIdFromTypeName(TransactionUtil::RESOURCE_GOLD_REFERENCE) : 0;
  // Searches the discounted list, so the Cost stored below is the reduced gold amount. Only the
  // first matching entry counts.
  const auto premium = std::find_if(price.begin(), price.end(), [gold](const data::Obtainable& pEntry) {
    return pEntry.SubType == gold;
  });
  offer->insert_or_assign("IsPremiumPurchase", Value(premium != price.end()));
  // The container is looked up first, so GetData is asked only for a key that has one. Without an
  // inventory the offer counts as not affordable.
  const auto inventory = dataCenter && dataCenter->FindContainer(InventorySharedData::KEY)
                             ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY)
                             : nullptr;
  offer->insert_or_assign("Affordability", Value(inventory != nullptr && inventory->DoesPlayerHaveAtleast(price)));
  if (premium != price.end()) offer->insert_or_assign("Cost", Value(premium->Amount));
  return offer;
}

// Lists the rotating offers of the current store map first, then the static ones from the table.
// It does not test the store's condition or calendar; RefreshStores does that before calling.
library::ValueDictionaryPtr StoreGenericManager::GetStoreContext(const data::StoreGenericData& pStore) const {
  auto context = std::make_shared<ValueDictionary>();
  context->insert_or_assign("StoreReference", Value(TextOf(pStore.Reference)));
  context->insert_or_assign("DisplayPackage", DisplayPackage(pStore.Reference));
  auto inventory = std::make_shared<ValueList>();
  const auto& map = internalData->CurrentStoreMap();
  const auto stores = gameData ? gameData->StoreGeneric() : nullptr;
  // Without a map this is a default iterator that must not be compared; the condition below tests
  // the map first for that reason.
  const auto entry = map ? map->find(pStore.Id) : StoreMap::const_iterator();
  if (map && stores && entry != map->end()) {
    const auto& slots = pStore.GetRandomInventory();
    // Going through slots on the outside puts the offers in slot order, whatever their order in
    // the map, and computes each slot's countdown once.
    for (size_t slot = 0; slot < slots.size(); ++slot) {
      const auto countdown = Countdown(slots[slot].Calendar);
      for (const auto& offer : entry->second) {
        // The sign is tested before the cast, because -1 as size_t would become a huge number. An
        // offer whose index lies beyond the store's slots matches none and is not listed.
        if (offer.dynamicIndex < 0 || static_cast<size_t>(offer.dynamicIndex) != slot) continue;
        // PurchaseId names a group of table rows; an offer whose group is unknown or empty is left
        // out.
        const auto* rows = stores->GetDynamicInventoryFromName(offer.PurchaseId);
        if (rows == nullptr || rows->empty()) continue;
        const auto& row = rows->front();
        auto context = GetOfferContext(row.obtainables, row.costs, row.SalesCalendar, row.SalesDiscount,
                                       row.DisplayPackageRef);
        // The limit includes boosts when a data center is there to evaluate them, otherwise it is
        // the base value. With base 5 and boosted limit 7 the boost is 2 and the state "HasBoost";
        // after 6 purchases 1 remains and the limit is not reached.
        const int64_t limit = dataCenter && row.BoostableLong ? BoostableUtil::GetValue(*row.BoostableLong, *dataCenter)
                                                               : (row.BoostableLong ? row.BoostableLong->Value : 0);
        const int64_t boost = limit - (row.BoostableLong ? row.BoostableLong->Value : 0);
        context->insert_or_assign("StoreId", Value(pStore.Id));
        context->insert_or_assign("DynamicIndex", Value(static_cast<int32_t>(slot)));
        context->insert_or_assign("StoreItemIndex", Value(offer.storeItemIndex));
        context->insert_or_assign("DynamicTime",
                                  countdown ? Value::Record(std::make_shared<const library::ElapsedTime>(*countdown)) : Value());
        context->insert_or_assign("LimitAvailable", Value(limit));
        context->insert_or_assign("LimitUsed", Value(offer.Amount));
        context->insert_or_assign("LimitReached", Value(offer.Amount >= limit));
        // The clamp matters when a boost ends: with 6 bought and the limit back at 5, the
        // difference is -1 but 0 is shown.
        context->insert_or_assign("LimitRemaining", Value(std::max<int64_t>(limit - offer.Amount, 0)));
        context->insert_or_assign("BoostValue", Value(boost));
        context->insert_or_assign("BoostState", Value(boost > 0 ? "HasBoost" : "HasntBoost"));
        inventory->push_back(Value(context));
      }
    }
  }
  const auto& statics = pStore.GetStaticInventory();
  for (size_t index = 0; index < statics.size(); ++index) {
    const auto& row = statics[index];
    auto context = GetOfferContext(row.obtainables, row.costs, row.SalesCalendar, row.SalesDiscount, row.DisplayPackageRef);
    context->insert_or_assign("StoreId", Value(pStore.Id));
    // -1 marks a static offer, whose StoreItemIndex is its position in the static inventory.
    // SendPurchaseTelemetry relies on the same convention, so both must change together.
    context->insert_or_assign("DynamicIndex", Value(-1));
    context->insert_or_assign("StoreItemIndex", Value(static_cast<int32_t>(index)));
    inventory->push_back(Value(context));
  }
  context->insert_or_assign("StoreInventory", Value(inventory));
  return context;
}

// Rebuilds the whole tree from the current map and tables. Until a first map has been applied it
// does nothing and notifies nobody.
void StoreGenericManager::RefreshStores() {
  if (!internalData->CurrentStoreMap()) return;
  auto& tree = internalData->MutableModelContext();
  // The tree is emptied and refilled in place, so the notification comes only at the end, when it
  // is complete.
  tree.clear();
  auto stores = std::make_shared<ValueDictionary>();
  auto open = std::make_shared<ValueList>();
  // The list goes into the dictionary while still empty; both share it by pointer, so the stores
  // pushed below appear in the tree.
  stores->insert_or_assign("Stores", Value(open));
  stores->insert_or_assign("DealsInventory", Value(std::make_shared<ValueList>()));
  tree.insert_or_assign("StoresModelContext", Value(stores));
  std::string summary;
  const auto table = gameData ? gameData->StoreGeneric() : nullptr;
  if (table) {
    for (const auto* store : table->GetAllStores()) {
      if (store == nullptr) continue;
      // A store opens only if its condition holds and its calendar is active. Without an evaluator
      // none opens.
      const bool allowed = conditionEvaluator != nullptr &&
                           conditionEvaluator->EvaluateCondition(TextOf(store->Condition), std::shared_ptr<IScriptTable>());
      if (allowed && IsCalendarActive(store->Calendar)) {
        auto context = GetStoreContext(*store);
        // Read before the context is moved into the list, as the pointer is empty after that. For
        // stores A and B the summary reads like "A (3 offers), B (0 offers)".
        const auto offers = Member(context, "StoreInventory").AsList();
        summary += fmt::format("{}{} ({} offers)", summary.empty() ? "" : ", ", TextOf(store->Reference),
                               offers ? offers->size() : 0U);
        open->push_back(Value(std::move(context)));
      }
    }
  }
  Debug::Log(LOG_FILTER, fmt::format("Stores open: {}.", summary.empty() ? std::string("none") : summary));
  if (sharedData) sharedData->NotifyChange();
}

// Builds a new context at each call and leaves the shared tree alone. The store need not be open;
// an empty or unknown reference gives null.
library::ValueDictionaryPtr StoreGenericManager::GetModelContextForStore(const std::string& pStoreReference) {
  const auto table = gameData ? gameData->StoreGeneric() : nullptr;
  if (!table || pStoreReference.empty()) return nullptr;
  const auto* store = table->GetStoreFromName(pStoreReference);
  return store != nullptr ? GetStoreContext(*store) : nullptr;
}

// A missing connection throws at once instead of returning a failed task, so callers must be ready
// for both. The returned task is the one the handler below is attached to.
std::shared_ptr<network::ResponseTask> StoreGenericManager::BuyItem(int32_t pStoreId, int32_t pDynamicIndex,
                                                                    int32_t pStoreItemIndex, int64_t pAmount) {
  if (!serverConnection) throw std::logic_error("The generic stores have no server connection.");
  // An error reply fails the task: the buttons' server action runs no success path for it.
  auto task = serverConnection->SendMessageTask(
      std::make_shared<sm::BuyStoreItemNetRequest>(pStoreId, pDynamicIndex, pStoreItemIndex, pAmount), true);
  std::weak_ptr<bool> living = alive;
  task->ThenRunInMainThread([this, living, pStoreId, pDynamicIndex, pStoreItemIndex](
                                const std::shared_ptr<sm::BaseResponseMessage>& pReply) {
    if (living.expired()) return;
    auto bought = std::dynamic_pointer_cast<sm::BuyStoreItemNetResponse>(pReply);
    if (!bought) return;
    // The map goes in before the telemetry, which looks a rotating offer up in the current store
    // map and so reads the one just received.
    ApplyStoreMap(bought->StoreMap);
    SendPurchaseTelemetry(pStoreId, pDynamicIndex, pStoreItemIndex);
  });
  return task;
}

// Reports the costs and items as the table lists them, without a sale discount. A static offer is
// addressed by store and position, a rotating one is searched in the store map. An unknown store
// or a static index out of range sends nothing.
void StoreGenericManager::SendPurchaseTelemetry(int32_t pStoreId, int32_t pDynamicIndex, int32_t pStoreItemIndex) {
  const auto table = gameData ? gameData->StoreGeneric() : nullptr;
  if (!telemetryManager || !table) return;
  auto data = std::make_shared<ValueDictionary>();
  if (pDynamicIndex == -1) {
    const auto* store = table->GetStoreFromId(pStoreId);
    if (store == nullptr || pStoreItemIndex < 0 ||
        static_cast<size_t>(pStoreItemIndex) >= store->GetStaticInventory().size()) {
      return;
    }
    const auto& row = store->GetStaticInventory()[static_cast<size_t>(pStoreItemIndex)];
    data->insert_or_assign("Cost", ObtainableExtensions::ToValueList(row.costs));
    data->insert_or_assign("Item", ObtainableExtensions::ToValueList(row.obtainables));
  } else {
    const auto& map = internalData->CurrentStoreMap();
    // As in GetStoreContext, the default iterator is never compared, because the next line tests
    // the map first.
    const auto entry = map ? map->find(pStoreId) : StoreMap::const_iterator();
    if (!map || entry == map->end()) return;
    for (const auto& offer : entry->second) {
      // Both indices must match, since a slot can hold several offers. The first match ends the
      // search.
      if (offer.dynamicIndex != pDynamicIndex || offer.storeItemIndex != pStoreItemIndex) continue;
      std::vector<data::Obtainable> costs;
      std::vector<data::Obtainable> items;
      if (const auto* rows = table->GetDynamicInventoryFromName(offer.PurchaseId)) {
        // Merges the costs and items of all rows in the group into one list each.
        for (const auto& row : *rows) {
          costs.insert(costs.end(), row.costs.begin(), row.costs.end());
          items.insert(items.end(), row.obtainables.begin(), row.obtainables.end());
        }
      }
      data->insert_or_assign("Cost", ObtainableExtensions::ToValueList(costs));
      data->insert_or_assign("Item", ObtainableExtensions::ToValueList(items));
      break;
    }
  }
  telemetryManager->SendData("GenericStorePurchase", Value(data));
}

// True means the player is asked to confirm. The opt-out flag wins over everything else; if the
// services for the threshold check are missing, the prompt is shown as a precaution.
bool StoreGenericManager::ShowPremiumCurrencyPrompt(int64_t pCost) {
  if (dontShowGoldConfirmPopup) return false;
  if (!gameData || !dataCenter) return true;
  return TransactionUtil::PremiumThresholdCheck(pCost, TransactionServices{dataCenter.get(), gameData.get(), nullptr});
}

}  // namespace vyk::quillon
