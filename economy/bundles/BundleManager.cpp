/*
 * Builds the list of purchasable bundles from game data, calendars and conditions, and carries a
 * purchase from the store screen to the reward notice. One list object, owned by the manager and
 * published through the data container, is cleared and refilled in place, followed by a change
 * notice to its readers. Start-up subscribes to calendar ticks and purchase notices before it
 * fills the list. A purchase then runs along two separate paths: the callbacks given to
 * PurchaseBundle handle the connection and the caller, while the platform's purchase notice drives
 * telemetry and the reward display.
 */
#include "economy/bundles/BundleManager.h"

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "data/core/BundleGameData.h"
#include "data/core/CalendarGameData.h"
#include "player/CalendarUtility.h"
#include "log/Debug.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "net/startup/TolvNotifications.h"
#include "player/StandaloneLeaderboardManager.h"

namespace vyk::quillon {

using namespace network::servermessages;

namespace {

constexpr const char* LOG_FILTER = "Bundles";

}  // namespace

const data::BundleDefinitionData* BundleInfo::GetGameData(const IGameData& pGameData) const {
  const auto bundles = pGameData.Bundles();
  return bundles ? bundles->GetBundleDefinitionData(ServerData.BundleId) : nullptr;
}

std::optional<library::ElapsedTime> BundleInfo::GetBundleElapse(const IGameData& pGameData,
                                                                const servertime::IServerTimeManager& pServerTimeManager,
                                                                bool pIsSaleTime) const {
  const data::BundleDefinitionData* definition = GetGameData(pGameData);
  const auto calendars = pGameData.Calendar();
  if (definition == nullptr || !calendars) return std::nullopt;
  // A bundle without the chosen calendar looks up an empty reference; the other calendar is not
  // used in its place.
  const std::string reference = (pIsSaleTime ? definition->SaleCalendar : definition->Calendar).value_or("");
  // The lambda holds the time manager by reference, which is sound because the utility lives no
  // longer than this call.
  const CalendarUtility utility([&pServerTimeManager] { return pServerTimeManager.GetClientServerTimeDifference(); });
  return utility.GetCurrentCalendarIntervalElapsedTime(calendars->GetFromReference(reference));
}

// The first match in list order wins, so with two bundles on sale the one earlier in game data is
// returned; null when none is.
BundleSharedData::Bundle BundleSharedDataInternal::GetOnSaleBundle() const {
  for (const auto& bundle : bundles) {
    if (bundle->ServerData.OnSale) return bundle;
  }
  return nullptr;
}

BundleSharedData::Bundle BundleSharedDataInternal::GetBundleById(const std::string& pId) const {
  for (const auto& bundle : bundles) {
    if (bundle->ServerData.BundleId == pId) return bundle;
  }
  return nullptr;
}

BundleManager::BundleManager(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                             std::shared_ptr<ICalendarManager> pCalendarManager,
                             std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                             std::shared_ptr<ITolvManager> pTolvManager,
                             std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                             std::shared_ptr<ITelemetryManager> pTelemetry,
                             std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                             std::shared_ptr<IServerConnectionStartupManager> pStartupManager,
                             std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                             std::shared_ptr<IPlayerDocumentManager> pDocumentManager)
    : dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      calendarManager(std::move(pCalendarManager)),
      conditionEvaluator(std::move(pConditionEvaluator)),
      tolvManager(std::move(pTolvManager)),
      notificationCenter(std::move(pNotificationCenter)),
      telemetry(std::move(pTelemetry)),
      serverConnection(std::move(pServerConnection)),
      startupManager(std::move(pStartupManager)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      documentManager(std::move(pDocumentManager)),
      internalData(std::make_shared<BundleSharedDataInternal>()) {
  if (dataCenter) {
    // The container receives the same object as internalData, not a copy, so later edits of the
    // list reach its readers without publishing again. Without a data centre the container stays
    // null and the list still works locally.
    container = dataCenter->CreateDataContainer<BundleSharedData>(BundleSharedData::KEY,
                                                                  std::shared_ptr<BundleSharedData>(internalData));
  }
}

// Pending purchase callbacks test whether this shared pointer has expired, not the bool it holds.
// Keeping another strong copy of it elsewhere would make them run on a destroyed manager.
BundleManager::~BundleManager() {
  *alive = false;
  Listen(false);
}

const std::vector<MethodDeclaration<BundleManager>>& BundleManager::StartupMethods() {
  static const std::vector<MethodDeclaration<BundleManager>> table = {
      {"InitializeBundleManager", &BundleManager::InitializeBundleManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5,
                                   {"CALENDAR_MANAGER_READY", "OBJECTIVES_MANAGER_READY", "SHARED_SCRIPTING_READY"}),
       std::nullopt},
      {"ResetManager", &BundleManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void BundleManager::Listen(bool pOn) {
  // Makes repeated calls harmless: ResetManager, Dispose and the destructor may each switch
  // listening off, and a second start cannot subscribe twice.
  if (listening == pOn) return;
  const auto ticked = ICalendarManager::CalendarTickedEvent::SimpleDelegate::From(this, &BundleManager::CalendarTickedEventHandler);
  const auto purchased = library::NotifyDelegate<std::string>::From(this, &BundleManager::Handle_TolvPurchaseSuccess);
  if (pOn) {
    if (calendarManager) calendarManager->SubscribeCalendarTicked(ticked);
    if (notificationCenter) notificationCenter->AddListener(TolvNotifications::PurchaseKey(), purchased);
  } else {
    if (calendarManager) calendarManager->UnsubscribeCalendarTicked(ticked);
    if (notificationCenter) notificationCenter->RemoveListener(TolvNotifications::PurchaseKey(), purchased);
  }
  listening = pOn;
}

void BundleManager::InitializeBundleManager() {
  if (!PrepareForInitialization(false, false)) return;
  Listen(true);
  SetupSharedData();
  Debug::Log(LOG_FILTER, fmt::format("Bundles: {} on offer.", internalData->GetBundles().size()));
  FinishInitialization();
}

// The list keeps its old entries here; the next initialization clears and refills it.
void BundleManager::ResetManager() {
  Listen(false);
  ResetInitialization();
}

void BundleManager::Dispose() { Listen(false); }

bool BundleManager::IsActive(const data::Text& pCalendar) const {
  // The calendar service owns the rule (server clock, repetitions and their pauses).
  return pCalendar && !pCalendar->empty() && calendarManager && calendarManager->IsActive(*pCalendar);
}

// A missing condition counts as fulfilled, whereas IsActive treats a missing calendar as inactive.
// So a bundle without a calendar is not listed, and one without a sale calendar is not on sale
// even when it has no sale condition. A condition that is set but has no evaluator fails.
bool BundleManager::Evaluate(const data::Text& pCondition) const {
  if (!pCondition || pCondition->empty()) return true;
  return conditionEvaluator && conditionEvaluator->EvaluateCondition(*pCondition, static_cast<IConditionEvaluator::Failures*>(nullptr));
}

void BundleManager::SetupSharedData() {
  // Clearing comes before the game data check, so missing data leaves an empty list rather than a
  // stale one. Entries are shared pointers, so a reader still holding an old one keeps it valid.
  internalData->ClearBundlesList();
  const auto bundles = gameData ? gameData->Bundles() : nullptr;
  if (bundles) {
    for (const auto& bundle : bundles->GetAllBundles()) {
      if (!IsActive(bundle.Calendar) || !Evaluate(bundle.Condition)) continue;
      const bool onSale = IsActive(bundle.SaleCalendar) && Evaluate(bundle.SaleCondition);
      // The product id stored here is both what PurchaseBundle buys and what the purchase notice
      // is matched against. With an active sale calendar and no sale condition, the entry carries
      // SaleTolvId and OnSale true; once the sale calendar ends, the next rebuild stores TolvId
      // and false.
      internalData->AddBundles(BundleServerData(bundle.BundleId.value_or(std::string()),
                                                (onSale ? bundle.SaleTolvId : bundle.TolvId).value_or(std::string()),
                                                onSale));
    }
  }
  if (container) container->NotifyChange();
}

void BundleManager::CalendarTickedEventHandler(const std::string& pCalRef, int32_t) {
  const auto bundles = gameData ? gameData->Bundles() : nullptr;
  // The tick count is ignored because a rebuild reads the current state of every calendar and does
  // not step from the previous list.
  if (bundles && bundles->IsCalendarPartOfBundles(pCalRef)) SetupSharedData();
}

void BundleManager::PurchaseBundle(const BundleInfo& pBundleInfo, TextCallback pSuccessCallback,
                                   TextCallback pFailedCallback, std::function<void()> pCancelledCallback) {
  // Must precede the call to the store, since a connection lost while the store screen is up would
  // otherwise restart the game in the middle of a purchase.
  SetRestart(false);
  auto weak = std::weak_ptr<bool>(alive);
  // Whatever the outcome, the connection may restart the game again once the store is gone.
  auto failed = [this, weak, pFailedCallback](const std::string& pReason) {
    // Only the access to the manager depends on its lifetime; the caller still hears of a failure
    // after the manager is gone. The success path differs and ends silently in that case.
    if (!weak.expired()) SetRestart(true);
    if (pFailedCallback) pFailedCallback(pReason);
  };
  auto cancelled = [this, weak, pCancelledCallback] {
    if (!weak.expired()) SetRestart(true);
    if (pCancelledCallback) pCancelledCallback();
  };
  auto succeeded = [this, weak, pSuccessCallback, pFailedCallback](const std::string& pProduct) {
    if (weak.expired()) return;
    if (serverConnection && serverConnection->IsConnected()) {
      SetRestart(true);
      if (pSuccessCallback) pSuccessCallback(pProduct);
      return;
    }
    auto reconnected = [this, weak, pProduct, pSuccessCallback, pFailedCallback](bool pConnected) {
      if (weak.expired()) return;
      SetRestart(true);
      // No callback here: TryReconnect continues after this returns and closes the connection.
      if (!pConnected) return;
      auto fetch = documentManager ? documentManager->UpdateDocument(std::vector<std::string>{"inventory"}) : nullptr;
      if (!fetch) {
        if (pFailedCallback) pFailedCallback("The inventory could not be fetched.");
        return;
      }
      // These two continuations capture only the caller's callbacks and the product, not the
      // manager, so they need no lifetime check.
      fetch->ThenRunInMainThread([pProduct, pSuccessCallback] {
        if (pSuccessCallback) pSuccessCallback(pProduct);
      });
      fetch->RecoverInMainThreadWith([pFailedCallback](const std::exception_ptr& pFailure) {
        std::string reason = "The inventory could not be fetched.";
        try {
          // Rethrowing is the way to read the message out of an exception_ptr. A failure not
          // derived from std::exception keeps the general text set above.
          std::rethrow_exception(pFailure);
        } catch (const std::exception& e) {
          reason = e.what();
        } catch (...) {
        }
        if (pFailedCallback) pFailedCallback(reason);
      });
    };
    if (mainLoopUtility) mainLoopUtility->StartRoutine(TryReconnect(std::move(reconnected)));
  };
  if (!tolvManager) {
    // Goes through the wrapper rather than the raw callback, so that the restart switched off at
    // the top is switched on again.
    failed("No account platform.");
    return;
  }
  tolvManager->BuyBundlePackage(pBundleInfo.ServerData.TolvId, std::move(succeeded), std::move(failed), std::move(cancelled));
}

engine::Routine BundleManager::TryReconnect(std::function<void(bool)> pCallback) {
  if (startupManager) co_await startupManager->ReconnectToServer();
  if (serverConnection && serverConnection->IsConnected()) {
    serverConnection->StartPing();
    if (pCallback) pCallback(true);
    co_return;
  }
  if (pCallback) pCallback(false);
  // Has to come before Disconnect, because the restart that follows a lost connection happens only
  // while this switch is on.
  SetRestart(true);
  if (serverConnection) serverConnection->Disconnect();
}

void BundleManager::Handle_TolvPurchaseSuccess(std::string pTolvPurchaseId) {
  std::shared_ptr<const BundleInfo> bundle;
  for (const auto& listed : internalData->GetBundles()) {
    if (listed->ServerData.TolvId == pTolvPurchaseId) {
      // The copied pointer keeps the bundle alive even if a rebuild clears the list before this
      // method ends.
      bundle = listed;
      break;
    }
  }
  if (!bundle || !gameData) return;
  const data::BundleDefinitionData* definition = bundle->GetGameData(*gameData);
  if (definition == nullptr) return;
  // One payload serves both the general event and the purchase figure, so the two carry the same
  // name and contents.
  ITelemetryManager::EventData payload;
  payload.insert_or_assign("Name", library::Value(bundle->ServerData.BundleId));
  payload.insert_or_assign("PremiumItems", ObtainableExtensions::ToValueList(definition->premiumObtainables));
  payload.insert_or_assign("Items", ObtainableExtensions::ToValueList(definition->obtainables));
  if (telemetry) {
    telemetry->SendData("BundlePurchase", payload);
    const auto store = tolvManager ? tolvManager->GetStoreData(bundle->ServerData.TolvId) : std::nullopt;
    // Without the platform's store record the price is not known and no purchase figure is sent.
    if (store) telemetry->SendPurchaseData(store->CurrencyCode.value_or(std::string()), store->StorePrice, 1, payload);
    // Set even when the price is unknown, since the purchase itself has taken place.
    ITelemetryManager::EventData user;
    user.insert_or_assign("has_purchased", library::Value(int32_t{1}));
    telemetry->SetUserData(user);
  }
  // A copy, because appending must not alter the game data. Premium items come first: two premium
  // and three ordinary ones give five rewards, with the premium ones at positions 0 and 1.
  std::vector<data::Obtainable> rewards = definition->premiumObtainables;
  rewards.insert(rewards.end(), definition->obtainables.begin(), definition->obtainables.end());
  if (notificationCenter) {
    notificationCenter->Notify(GameNotifications::SHOW_IMPORTANT_REWARDS, std::string("Bundle"), rewards);
  }
}

}  // namespace vyk::quillon
