#pragma once
// TelemetryManager: the one telemetry service (see app/services/ITelemetryManager.h for the
// fan-out of each call).
//
// Guarantees:
//   - A record reaches the telemetry server only once the main game data are loaded and the
//     game variable "telemetryClientUrl" ("telemetryBotsUrl" for bots) names an address, and
//     only when that address is on the loopback interface (ReportPoster): the address is
//     downloadable data, so any other one gets one warning and no request. A game reset forgets
//     the address, so the next record reads it again.
//   - The record is {"userId", "userName", "realm", "timestamp", "metricName", "payload"}; the
//     timestamp is local time in the round-trip form with seven fractional digits and the UTC
//     offset. It is serialised on a pool thread and posted as "text/plain" from the main thread.
//   - The readable ("pretty") payload of the SDKs: primitive values and texts as they are, a
//     "json" text flattened into it (to MAX_JSON_DEPTH levels), lists of texts as key0, key1 ...,
//     obtainables summed under key-Type-SubType names with key-PrimaryType; other values left out.
//   - Before the first login the records carry id 0 and "<not initialized>"; the realm is the
//     map player record's, 0 while the map has published none.
//
// Main thread only (serialisation runs on a pool thread on a copy).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IGameData.h"
#include "app/services/ITelemetryManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/TypeName.h"
#include "core/UserSharedData.h"
#include "diag/reporting/ReportPoster.h"
#include "diag/reporting/TelemetrySdks.h"
#include "platform/di/IDisposable.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/CrashSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace vyk::quillon::telemetry {

class TelemetryManager final : public BaseGameManager, public ITelemetryManager, public di::IDisposable {
 public:
  static constexpr int MAX_JSON_DEPTH = 16;
  static constexpr const char* NOT_INITIALIZED_NAME = "<not initialized>";
  static const std::vector<std::string>& humanReadableObtainableColumns();

  // For the service container: the services come in Inject.
  TelemetryManager() = default;
  TelemetryManager(std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<IGameData> pGameData,
                   std::shared_ptr<library::IMainLoopUtility> pMainLoop, std::shared_ptr<library::IDataCenter> pDataCenter,
                   bool pIsForBots = false);
  ~TelemetryManager() override;

  static const std::vector<MethodDeclaration<TelemetryManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void Inject(di::Container& pContainer);

  // The SDKs the events go to (any may be absent).
  void SetSdks(std::shared_ptr<sdk::CrashSdk> pCrash, std::shared_ptr<sdk::ISocialSdk> pSocial,
               std::shared_ptr<sdk::IAttributionSdk> pAttribution);
  void SetFacebookContainer(std::shared_ptr<ISocialContainer> pContainer) { facebookContainer = std::move(pContainer); }
  void SendTelemetryAsBot(bool pIsBot) { isBot = pIsBot; }
  void SetInstalledFromStore(bool pFromStore) { installedFromStore = pFromStore; }

  // ITelemetryManager
  void SendData(const std::string& pMetricName, const library::Value& pData) override;
  void SendData(const std::string& pMetricName, EventData& pData) override;
  void PreLoginSendData(const std::string& pMetricName, const EventData& pData) override;
  void SendPurchaseData(const std::string& pCurrencyType, double pCurrencyValue, int32_t pQuantity,
                        const EventData& pPayload) override;
  void SetUserData(const EventData& pData) override;

  void InitializeManager();
  void GameResetEventHandler();
  void Dispose() override;

  EventData MakeAnalyticsPretty(const EventData& pData) const;
  // The value's JSON form as the server record writes it (lists and dictionaries to
  // MAX_JSON_DEPTH levels; records and actions as null).
  static nlohmann::ordered_json ToJson(const library::Value& pValue, int pDepth = 0);

  int64_t CachedPlayerId() const { return cachedPlayerId; }
  const std::string& CachedPlayerName() const { return cachedPlayerName; }
  const std::optional<std::string>& TelemetryServerUrl() const { return telemetryServerUrl; }
  diagnostics::ReportPoster& Poster() { return poster; }

 private:
  void SetTelemetryServerUrl();
  void SendToInternal(const std::string& pMetricName, nlohmann::ordered_json pPayload);
  void MakePrettyInto(const EventData& pData, EventData& pOut, int pDepth) const;
  void AddObtainable(const std::string& pKey, const data::Obtainable& pObtainable, bool pFirst, EventData& pOut) const;
  std::string GetObtainablePayload(const std::string& pKey, const data::Obtainable& pObtainable) const;
  std::string GetSubTypeName(const data::Obtainable& pObtainable) const;
  std::string GetPrettySubTypeName(const data::Obtainable& pObtainable) const;
  void SendAttributionEvents(const std::string& pMetricName, const EventData& pPretty);
  void OnUserSharedDataChanged(std::shared_ptr<UserSharedData> pData);
  void ReadUser(const std::shared_ptr<UserSharedData>& pData);
  static nlohmann::ordered_json ToJson(const EventData& pData);

  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<sdk::CrashSdk> crashSdk;
  std::shared_ptr<sdk::ISocialSdk> socialSdk;
  std::shared_ptr<sdk::IAttributionSdk> attributionSdk;
  std::shared_ptr<ISocialContainer> facebookContainer;
  diagnostics::ReportPoster poster{"text/plain"};
  library::IHeartbeat::UpdateDelegate pump;
  std::vector<std::pair<std::string, EventData>> waitingForSocial;
  bool isBot = false;
  bool installedFromStore = false;
  bool subscribedToUser = false;
  std::optional<std::string> telemetryServerUrl;
  int64_t cachedPlayerId = 0;
  std::string cachedPlayerName = NOT_INITIALIZED_NAME;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

VYK_TYPE_NAME(TelemetryManager, "VYK.Quillon.Telemetry.TelemetryManager")

}  // namespace vyk::quillon::telemetry
