#pragma once
// BundleManager: the real-money bundles on offer (BundleSharedData, "VYK.Quillon.BundleSharedData")
// and their purchase through the account platform.
//
//   - The list holds the bundles whose calendar is active and whose condition holds, in game-data
//     order; a bundle whose sale calendar is active and sale condition holds is offered with its
//     sale product. It is rebuilt at start-up, on a tick of any calendar a bundle uses and on
//     demand; every rebuild notifies.
//   - PurchaseBundle switches the restart-on-disconnect off while the platform's store screen is
//     up and on again on every outcome (success, failure, cancel). A success while disconnected
//     reconnects and fetches the "inventory" section before calling back; a failed reconnect
//     closes the connection (the game restarts) and calls neither callback.
//   - Every platform purchase ("TOLV.Purchase") of a listed bundle's product sends the purchase
//     telemetry and shows the bundle's contents (SHOW_IMPORTANT_REWARDS, "Bundle").
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "app/services/ITelemetryManager.h"
#include "app/startup/BaseGameManager.h"
#include "app/startup/IServerConnectionStartupManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/StoreMessages.h"
#include "net/startup/IServerTimeManager.h"
#include "net/startup/ITolvManager.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "player/ICalendarManager.h"
#include "player/IPlayerDocumentManager.h"

namespace vyk::quillon {
class IGameData;
namespace data {
struct BundleDefinitionData;
}

class BundleInfo {
 public:
  explicit BundleInfo(network::servermessages::BundleServerData pServerData) : ServerData(std::move(pServerData)) {}
  const data::BundleDefinitionData* GetGameData(const IGameData& pGameData) const;
  // The countdown of the current interval of the bundle's calendar (its sale calendar with
  // pIsSaleTime) on the server's clock: total = the interval's length, remaining = the seconds
  // to its end. None when the bundle, the calendar table or the calendar is missing, or the
  // calendar is not active now.
  std::optional<library::ElapsedTime> GetBundleElapse(const IGameData& pGameData,
                                                      const servertime::IServerTimeManager& pServerTimeManager,
                                                      bool pIsSaleTime = false) const;
  const network::servermessages::BundleServerData ServerData;
};

class BundleSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.BundleSharedData";
  using Bundle = std::shared_ptr<const BundleInfo>;
  virtual ~BundleSharedData() = default;
  virtual const std::vector<Bundle>& GetBundles() const = 0;
  virtual Bundle GetOnSaleBundle() const = 0;
  virtual Bundle GetBundleById(const std::string& pId) const = 0;
};
VYK_TYPE_NAME(BundleSharedData, "VYK.Quillon.BundleSharedData")

class BundleSharedDataInternal final : public BundleSharedData {
 public:
  const std::vector<Bundle>& GetBundles() const override { return bundles; }
  Bundle GetOnSaleBundle() const override;
  Bundle GetBundleById(const std::string& pId) const override;
  void ClearBundlesList() { bundles.clear(); }
  void AddBundles(network::servermessages::BundleServerData pData) {
    bundles.push_back(std::make_shared<const BundleInfo>(std::move(pData)));
  }

 private:
  std::vector<Bundle> bundles;
};

class IBundleManager {
 public:
  using TextCallback = std::function<void(const std::string&)>;
  virtual ~IBundleManager() = default;
  virtual void SetupSharedData() = 0;
  virtual void PurchaseBundle(const BundleInfo& pBundleInfo, TextCallback pSuccessCallback, TextCallback pFailedCallback,
                              std::function<void()> pCancelledCallback) = 0;
};

class BundleManager final : public BaseGameManager, public IBundleManager, public di::IDisposable {
 public:
  BundleManager(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                std::shared_ptr<ICalendarManager> pCalendarManager, std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                std::shared_ptr<ITolvManager> pTolvManager, std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                std::shared_ptr<ITelemetryManager> pTelemetry,
                std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                std::shared_ptr<IServerConnectionStartupManager> pStartupManager,
                std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                std::shared_ptr<IPlayerDocumentManager> pDocumentManager);
  ~BundleManager() override;

  static const std::vector<MethodDeclaration<BundleManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeBundleManager();
  void ResetManager();
  void Dispose() override;

  void SetupSharedData() override;
  void PurchaseBundle(const BundleInfo& pBundleInfo, TextCallback pSuccessCallback, TextCallback pFailedCallback,
                      std::function<void()> pCancelledCallback) override;
  void CalendarTickedEventHandler(const std::string& pCalRef, int32_t pTickCount);
  void Handle_TolvPurchaseSuccess(std::string pTolvPurchaseId);
  engine::Routine TryReconnect(std::function<void(bool)> pCallback);

  const std::shared_ptr<BundleSharedDataInternal>& Bundles() const { return internalData; }

 private:
  bool IsActive(const data::Text& pCalendar) const;
  bool Evaluate(const data::Text& pCondition) const;
  void SetRestart(bool pOn) {
    if (startupManager) startupManager->SetRestartOnDisconnect(pOn);
  }
  void Listen(bool pOn);

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<ICalendarManager> calendarManager;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<ITolvManager> tolvManager;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<ITelemetryManager> telemetry;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<IServerConnectionStartupManager> startupManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<IPlayerDocumentManager> documentManager;
  std::shared_ptr<library::DataContainer<BundleSharedData>> container;
  std::shared_ptr<BundleSharedDataInternal> internalData;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool listening = false;
};
VYK_TYPE_NAME(BundleManager, "VYK.Quillon.Bundle.BundleManager")

}  // namespace vyk::quillon
