#pragma once
// StoreGenericManager: the generic stores. The server owns the random slots' current offers and
// how often each was bought (the store map); this turns the store table and the map into one
// model-context tree (StoreGenericSharedData under "VYK.Quillon.StoreGenericSharedData"), buys
// offers and answers the gold confirmation rule every gold spend asks.
//
//   - Start-up ("STORE_GENERIC_MANAGER_READY"): calendar tests on server time, the calendar
//     tick listener, one store-map fetch (not waited for).
//   - RefreshStores: nothing before the first store map; then "Stores" holds the context of
//     every open store (condition true and calendar active) in table order, and the container
//     notifies once.
//   - A store context: "StoreReference", "DisplayPackage", "StoreInventory" (random-slot offers
//     slot by slot in the server's order, then the static rows). Offers in no slot of the table
//     (negative or past the last slot) and offers naming no dynamic rows are left out.
//   - BuyItem: an error reply, a time-out or a lost connection fail the task, and leave the map,
//     the tree and the telemetry untouched; a BuyStoreItemNetResponse replaces the map,
//     refreshes and sends "GenericStorePurchase" with the table's costs (before any sale).
//   - Calendar ticks refetch the map only for a store's or a random slot's calendar.
//   - ShowPremiumCurrencyPrompt: cost strictly above "GoldPromptThreshold" (signed 32-bit) and
//     confirmations not switched off (kept for the process's life, never saved or reset).
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/ITelemetryManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/OrderedMap.h"
#include "logic/actions/IStorePurchases.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/SharedMessages.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "player/CalendarUtility.h"
#include "player/ICalendarManager.h"
#include "records/StoreGenericStorage.h"

namespace vyk::quillon {

using StoreMap = library::OrderedMap<int32_t, std::vector<network::servermessages::StoreItemServerData>>;

class StoreGenericSharedDataInternal final : public StoreGenericSharedData {
 public:
  // The server's current offers by store id; null until the first store map arrives.
  const std::shared_ptr<const StoreMap>& CurrentStoreMap() const { return currentStoreMap; }
  void SetCurrentStoreMap(std::shared_ptr<const StoreMap> pMap) { currentStoreMap = std::move(pMap); }
  library::ValueDictionary& MutableModelContext() { return *modelContext; }

 private:
  std::shared_ptr<const StoreMap> currentStoreMap;
};

class StoreGenericManager final : public BaseGameManager,
                                  public IStoreGenericManager,
                                  public IStorePurchases,
                                  public di::IDisposable {
 public:
  StoreGenericManager(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                      std::shared_ptr<ICalendarManager> pCalendarManager,
                      std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                      std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                      std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                      std::shared_ptr<ITelemetryManager> pTelemetryManager);
  ~StoreGenericManager() override;

  static const std::vector<MethodDeclaration<StoreGenericManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void Reset();
  void Dispose() override;

  const std::shared_ptr<library::DataContainer<StoreGenericSharedData>>& SharedData() const { return sharedData; }
  const std::shared_ptr<StoreGenericSharedDataInternal>& InternalData() const { return internalData; }

  std::shared_ptr<network::ResponseTask> BuyItem(int32_t pStoreId, int32_t pDynamicIndex, int32_t pStoreItemIndex,
                                                 int64_t pAmount) override;
  library::ValueDictionaryPtr GetModelContextForStore(const std::string& pStoreReference) override;
  void RefreshStores() override;
  bool ShowPremiumCurrencyPrompt(int64_t pCost) override;
  bool DontShowGoldConfirmPopup() const override { return dontShowGoldConfirmPopup; }
  void SetDontShowGoldConfirmPopup(bool pValue) override { dontShowGoldConfirmPopup = pValue; }

  // Sends GetStoresNetRequest; a valid reply replaces the map and refreshes.
  void SetupStores();
  void OnCalendarUpdate(const std::string& pCalendarReference, int32_t pNumTicks);
  // The calendar tests' clock (tests).
  CalendarUtility& Calendars() { return calendarUtility; }

 private:
  library::ValueDictionaryPtr GetStoreContext(const data::StoreGenericData& pStore) const;
  library::ValueDictionaryPtr GetOfferContext(const std::vector<data::Obtainable>& pObtainables,
                                              const std::vector<data::Obtainable>& pCosts,
                                              const std::optional<std::string>& pSalesCalendar, float pSalesDiscount,
                                              const std::optional<std::string>& pDisplayPackageRef) const;
  bool IsCalendarActive(const std::optional<std::string>& pCalendar) const;
  std::optional<library::ElapsedTime> Countdown(const std::optional<std::string>& pCalendar) const;
  library::Value DisplayPackage(const std::optional<std::string>& pName) const;
  library::Value DisplayList(const std::vector<data::Obtainable>& pObtainables) const;
  void ApplyStoreMap(const std::optional<StoreMap>& pMap);
  void SendPurchaseTelemetry(int32_t pStoreId, int32_t pDynamicIndex, int32_t pStoreItemIndex);
  void Listen(bool pOn);

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<ICalendarManager> calendarManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<ITelemetryManager> telemetryManager;
  CalendarUtility calendarUtility;
  std::shared_ptr<StoreGenericSharedDataInternal> internalData = std::make_shared<StoreGenericSharedDataInternal>();
  std::shared_ptr<library::DataContainer<StoreGenericSharedData>> sharedData;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool dontShowGoldConfirmPopup = false;
  bool listening = false;
  ICalendarManager::CalendarTickedEvent::SimpleDelegate tickListener;
};
VYK_TYPE_NAME(StoreGenericManager, "VYK.Quillon.StoreGenericManager")

}  // namespace vyk::quillon
