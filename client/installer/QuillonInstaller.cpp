#include "client/installer/QuillonInstaller.h"

#include <sys/stat.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "account/FacebookContainer.h"
#include "base/ambience/agents/DynamicAgentsManager.h"
#include "base/ambience/rendering/QuillonLightmapManager.h"
#include "account/TolvManager.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "map/armies/ArmySharedData.h"
#include "app/device/AndroidOBBDownloader.h"
#include "assets/input/FingerGesturesController.h"
#include "assets/render/SceneObjectPools.h"
#include "assets/audio/ScriptableToAudioMap.h"
#include "assets/audio/VYKAudioScene.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/AshveldScriptAssetManager.h"
#include "assets/bundles/IndirectAsset.h"
#include "assets/loaders/BattleAssetManager.h"
#include "assets/loaders/CommanderAssetManager.h"
#include "assets/loaders/MapAssetManager.h"
#include "client/installer/GameContextFactory.h"
#include "base/ambience/LightmapUtil.h"
#include "app/services/LightmapDecoding.h"
#include "app/services/AshveldScheduler.h"
#include "app/startup/ErrorResponseManager.h"
#include "app/device/FPSCounter.h"
#include "app/services/GameColorDefinition.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/LoadingNotifications.h"
#include "app/flow/GameFlowManager.h"
#include "app/flow/UnusedAssetSweep.h"
#include "app/flow/InitializationManager.h"
#include "app/flow/LoadingController.h"
#include "app/flow/UIInitializationHelper.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/startup/ResourceManagerDeclarations.h"
#include "app/device/CPUCapabilityEvaluator.h"
#include "app/device/SystemCapability.h"
#include "app/runtime/TaskRunner.h"
#include "app/runtime/Time.h"
#include "core/BoundedJson.h"
#include "data/text/GameTextInitializationManager.h"
#include "data/core/DeviceScalerData.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/text/LocalizedTexts.h"
#include "client/installer/AssetServices.h"
#include "client/installer/DebugMenuServices.h"
#include "client/installer/LogicServices.h"
#include "client/installer/ScriptingServices.h"
#include "client/installer/HudServices.h"
#include "screens/hud/NoticeableManager.h"
#include "social/feed/MiniChatManager.h"
#include "client/installer/WindowServices.h"
#include "app/device/ExternalInputManager.h"
#include "ui/windows/input/InputBlockerManager.h"
#include "ui/windows/widgets/IUIAppliedEffectsManager.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/game/VariableContentManager.h"
#include "core/DataCenter.h"
#include "core/FileSystem.h"
#include "core/NotificationCenter.h"
#include "core/ResourceManager.h"
#include "core/ScriptableVariableDatabase.h"
#include "core/SequenceStopWatch.h"
#include "logic/actions/ErrorMessageFunctionMap.h"
#include "logic/actions/GameFunctionMap.h"
#include "logic/actions/IArmyReturns.h"
#include "logic/actions/IRallyWithdrawals.h"
#include "logic/actions/IScanRecordLookup.h"
#include "logic/actions/ITransactionTester.h"
#include "logic/cheats/CheatManager.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/Simventory.h"
#include "combat/missions/StaticMissionManager.h"
#include "heroes/GearManager.h"
#include "heroes/MercenaryManager.h"
#include "map/armies/ArmyManager.h"
#include "map/armies/RallyLookup.h"
#include "map/armies/RallyManager.h"
#include "map/armies/ScanManager.h"
#include "social/alliance/AllianceChangeRelay.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AlliancePendingJoinManager.h"
#include "social/alliance/AllianceSharedData.h"
#include "map/model/MapManager.h"
#include "map/scene/MapLogicalScene.h"
#include "map/armies/MarchSpeedUpTargets.h"
#include "logic/conditions/ConditionSceneObjectController.h"
#include "log/Debug.h"
#include "diag/device/DeviceScalerManager.h"
#include "diag/devtools/NetworkMessageMonitor.h"
#include "diag/devtools/DebugStartupUI.h"
#include "platform/engine/Resources.h"
#include "diag/devtools/GameVersionDebugMenu.h"
#include "diag/devtools/SceneGizmoDebugMenu.h"
#include "diag/reporting/CrashSdkReporter.h"
#include "diag/reporting/CrashWrapper.h"
#include "diag/reporting/TelemetryManager.h"
#include "net/ErrorResponseConnectionAdapter.h"
#include "net/QuillonServerConnection.h"
#include "net/startup/AppUpdateManager.h"
#include "net/startup/BundleDownloadTransport.h"
#include "net/startup/InitializationStartupControl.h"
#include "net/startup/LiveUpdateManager.h"
#include "net/startup/LoginManager.h"
#include "platform/engine/StoredFile.h"
#include "social/feed/FeedManager.h"
#include "net/startup/ServerConnectionStartupManager.h"
#include "net/startup/ServerLoginStartupManager.h"
#include "net/startup/ServerTimeManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/AchievementSdk.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "player/PlayerDocumentManager.h"
#include "player/ServerBlobManager.h"
#include "player/StandaloneLeaderboardGameData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "player/UserManager.h"
#include "player/UserProfileManager.h"
#include "scripting/lua/LuaInterpreter.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/notifications/AshveldDeviceNotificationScheduler.h"
#include "social/notifications/DeviceNotificationManager.h"
#include "social/quests/calendar/CalendarManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/objectives/ServerObjectiveManager.h"
#include "social/quests/tasks/AchievementManager.h"
#include "social/quests/tasks/SocialAchievementManager.h"
#include "social/quests/news/NewsManager.h"
#include "social/quests/leaderboards/LeaderboardManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "social/quests/story/CodexManager.h"
#include "combat/battlefield/FXManager.h"
#include "combat/report/CombatReport.h"
#include "client/installer/SocialServices.h"
#include "combat/reports/BattleReportManager.h"
#include "economy/boosts/BoostManager.h"
#include "economy/production/ManufacturingManager.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "map/armies/BookmarkManager.h"
#include "social/radar/RadarManager.h"
#include "screens/radar/RadarRunReport.h"
#include "map/armies/IdleMarchManager.h"
#include "map/armies/RelicCityManager.h"
#include "map/armies/RealmManager.h"
#include "economy/bundles/BundleManager.h"
#include "economy/gifts/GiftbarManager.h"
#include "economy/gifts/GiftingManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/inventory/TransactionTester.h"
#include "economy/store/GachaManager.h"
#include "economy/store/StoreGenericManager.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/TechSharedData.h"
#include "economy/store/StorePurchases.h"
#include "economy/store/StoreManager.h"
#include "economy/devtools/ResourcesDebugMenu.h"
#include "economy/devtools/InventoryNotificationsDebugger.h"
#include "map/tools/DecorationGroupBundlerDebugMenu.h"
#include "map/tools/MapDebugMenu.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "economy/devtools/MockStoreDebugMenu.h"
#include "base/PlayerBaseManager.h"
#include "base/scene/BuildingAssetManager.h"
#include "client/world/DefaultPlayerBaseScene.h"
#include "client/world/UnbuiltScenes.h"
#include "economy/research/TechManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/LabelHyperText.h"

namespace vyk::quillon {

namespace {

// The process-wide time source lives as long as the process: shared without ownership.
std::shared_ptr<library::ITime> DefaultTime() {
  return std::shared_ptr<library::ITime>(&library::Time::Default(), [](library::ITime*) {});
}

template <class T>
std::shared_ptr<T> Unowned(T* pObject) {
  return std::shared_ptr<T>(pObject, [](T*) {});
}

std::shared_ptr<library::IMainLoopUtility> MainLoop(di::Container& pContainer) {
  return pContainer.Resolve<library::IMainLoopUtility>();
}

// Telemetry's user properties go to the social container; it takes flags, so each property is
// handed on as whether its value is set (a true flag, a non-zero number, a non-empty text).
class SocialContainerProperties final : public telemetry::ISocialContainer {
 public:
  explicit SocialContainerProperties(std::shared_ptr<FacebookContainer> pContainer) : container(std::move(pContainer)) {}
  void SetUserProperties(const nlohmann::ordered_json& pProperties) override {
    std::vector<std::pair<std::string, bool>> flags;
    if (!pProperties.is_object()) return;
    for (const auto& [key, value] : pProperties.items()) {
      const bool set = value.is_boolean() ? value.get<bool>()
                       : value.is_number() ? value.get<double>() != 0
                       : value.is_string() ? !value.get<std::string>().empty()
                                           : !value.is_null();
      flags.emplace_back(key, set);
    }
    container->SetUserProperties(flags);
  }

 private:
  std::shared_ptr<FacebookContainer> container;
};


}  // namespace

std::optional<std::string> QuillonInstaller::ReadBuiltInResource(const std::string& pFolder, std::string_view pName) {
  namespace fs = std::filesystem;
  if (pFolder.empty() || pName.empty()) return std::nullopt;
  // A resource name is a path below the folder: never absolute, never leaving it.
  const fs::path relative = fs::path(std::string(pName)).lexically_normal();
  if (relative.is_absolute() || relative.has_root_name() || relative.empty() || *relative.begin() == "..") {
    return std::nullopt;
  }
  return library::FileSystem::ReadAllBytes((fs::path(pFolder) / (relative.string() + ".json")).string());
}

std::string_view ServiceCreationName(ServiceCreation pHow) {
  switch (pHow) {
    case ServiceCreation::Created:
      return "created";
    case ServiceCreation::Resolved:
      return "resolved";
    case ServiceCreation::Lazy:
      return "lazy";
    case ServiceCreation::Given:
      return "given";
  }
  return "unknown";
}

// --- the service table --------------------------------------------------------------------------

const std::vector<ServiceTableRow>& QuillonInstaller::ServiceTable() {
  using How = ServiceCreation;
  constexpr How Created = How::Created;
  constexpr How Resolved = How::Resolved;
  constexpr How Lazy = How::Lazy;
  constexpr How Given = How::Given;
  // Binders are written here, beside their rows; a row without one is not part of this client
  // yet and keeps its place for the issue that brings its class.
  // The crash-reporting SDK, made by the first row that needs it. It initialises itself and sends
  // its reports to the settings' address through a loopback-only poster pumped every frame.
  static const auto CrashReportingSdk = [](QuillonInstaller& pSelf) -> std::shared_ptr<sdk::CrashSdk> {
    const GameSettings* pSettings = pSelf.GetGameSettings().get();
    auto& container = pSelf.RequireContainer();
    if (auto existing = container.TryResolve<sdk::CrashSdk>()) return existing;
    auto crash = std::make_shared<sdk::CrashSdk>();
    crash->MarkInitialized();
    if (pSettings != nullptr) crash->SetReportAddress(pSettings->crashReportUrl);
    auto poster = std::make_shared<diagnostics::ReportPoster>("application/json");
    crash->SetPoster(
        [poster](const std::string& pAddress, const std::string& pBody) { return poster->Post(pAddress, pBody); });
    container.BindInstance<sdk::CrashSdk>(crash);
    auto mainLoop = MainLoop(container);
    const library::IHeartbeat::UpdateDelegate pump([poster] { poster->Pump(); });
    mainLoop->SubscribeOnUpdate(pump);
    pSelf.BindServiceDisposal("CrashSdk", [mainLoop, pump] { mainLoop->UnsubscribeOnUpdate(pump); }, poster);
    return crash;
    };
  static const std::vector<ServiceTableRow> table = {
      {1, "IFingerGesturesController", RADAR_GESTURE_CONTROLLER_ID, "FingerGesturesController", Given, false,
       "given: new, over CloneGestures of the template list",
       [](QuillonInstaller& pSelf) { pSelf.BindGestureController(RADAR_GESTURE_CONTROLLER_ID, CloneGestures(pSelf.gestureTemplates)); }},
      {2, "IFingerGesturesController", MAP_GESTURE_CONTROLLER_ID, "FingerGesturesController", Given, false,
       "given: new, over another CloneGestures of the list",
       [](QuillonInstaller& pSelf) { pSelf.BindGestureController(MAP_GESTURE_CONTROLLER_ID, CloneGestures(pSelf.gestureTemplates)); }},
      {3, "IFingerGesturesController", BASE_GESTURE_CONTROLLER_ID, "FingerGesturesController", Given, false,
       "given: new, over the template list itself (no copies)",
       [](QuillonInstaller& pSelf) { pSelf.BindGestureController(BASE_GESTURE_CONTROLLER_ID, pSelf.gestureTemplates); }},
      {4, "IGameSettings", "", "GameSettings", Given, false, "",
       [](QuillonInstaller& pSelf) {
         if (!pSelf.gameSettings) pSelf.gameSettings = std::make_shared<GameSettings>();
         auto& container = pSelf.RequireContainer();
         container.BindInstance<IGameSettings>(pSelf.gameSettings);
         // The one connection settings record: the connection (row 5) and the session start-up
         // services (rows 23 and 24) all read this one.
         container.BindInstance<IServerConnectionSettings>(pSelf.gameSettings->ServerConnection());
         lua::LuaInterpreter::SetDefaultLimits(pSelf.gameSettings->scriptLimits);
         // The session start-up services read their own settings from the container when
         // they are made (rows 15 to 25 and 57); the record comes with the game settings.
         if (!pSelf.sessionStartupSettings) pSelf.sessionStartupSettings = std::make_shared<SessionStartupSettings>();
         container.BindInstance<SessionStartupSettings>(pSelf.sessionStartupSettings);
       }},
      {5, "IQuillonServerConnection", "", "QuillonServerConnection", Given, false,
       "given: new (main-loop utility, GameSettings::ServerConnection)",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto connection = std::make_shared<network::QuillonServerConnection>(
             MainLoop(container), pSelf.gameSettings->ServerConnection(), DefaultTime());
         container.BindInstance<network::IQuillonServerConnection>(connection);
       }},
      {6, "ITaskRunner", "", "TaskRunner", Given, false, "given: new (main-loop utility, 2147483647)",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         container.BindInstance<library::ITaskRunner>(
             std::make_shared<library::TaskRunner>(MainLoop(container), TASK_RUNNER_THREAD_LIMIT));
       }},
      {7, "IGameContextManager", "", "GameContextManager", Given, false,
       "given: GameContextManager::Create(heartbeat), then its Instance",
       [](QuillonInstaller& pSelf) {
         library::GameContextManager::Create(pSelf.heartBeat.Get());
         pSelf.RequireContainer().BindInstance<library::IGameContextManager>(library::GameContextManager::Instance());
       }},
      {8, "IInitializationManager", "", "InitializationManager", Created, false, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<InitializationManager>();
         pSelf.ConfigureInitializationManager(*manager);
         container.BindInstance<IInitializationManager>(manager);
         // The session start-up steps halt and restart the start-up through this manager.
         container.BindInstance<IStartupControl>(std::make_shared<initialization::InitializationStartupControl>(manager));
       }},
      {9, "IDataCenter", "", "DataCenter", Given, true, "given: DataCenter::Create(), then its Instance",
       [](QuillonInstaller& pSelf) {
         library::DataCenter::Create();
         auto center = library::DataCenter::Instance();
         pSelf.RequireContainer().BindInstance<library::IDataCenter>(center);
         pSelf.BindServiceDisposal("IDataCenter", [center] { center->Dispose(); });
       }},
      {10, "IPlayerDocumentManager", "", "PlayerDocumentManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<PlayerDocumentManager>(container.Resolve<network::IQuillonServerConnection>(),
                                                                     container.Resolve<library::ITaskRunner>(),
                                                                     *container.Resolve<library::IDataCenter>());
         container.BindInstance<IPlayerDocumentManager>(manager);
         pSelf.BindIDisposable<IPlayerDocumentManager>();
       }},
      {11, "FacebookContainer", "", "FacebookContainer", Created, false, "",
       [](QuillonInstaller& pSelf) {
         // The social-network SDK of the headless client is the scripted stand-in; it answers on
         // the engine's frames.
         auto& container = pSelf.RequireContainer();
         auto social = container.TryResolve<sdk::ISocialSdk>();
         if (!social) {
           auto scripted = std::make_shared<sdk::ScriptedSocialSdk>();
           scripted->AnswerEachFrame();
           container.BindInstance<sdk::ScriptedSocialSdk>(scripted);
           container.BindInstance<sdk::ISocialSdk>(scripted);
           social = scripted;
         }
         container.BindInstance<FacebookContainer>(std::make_shared<FacebookContainer>(social));
       }},
      {12, "IAshveldAssetManager", "", "AshveldAssetManager", Created, false, "",
       [](QuillonInstaller& pSelf) {
         // The live update reads the versioning facts, the game data the bundle folders; both
         // go through the engine's bundle cache. A bundle folder given on its own (the client's
         // --bundles) replaces the built-in bundles' folder.
         pSelf.BindBundleCache();
         auto bundleOptions = AssetServices::BuiltInBundleOptions(pSelf.gameSettings->builtInBundlesFolder);
         if (!pSelf.gameSettings->assetBundleFolder.empty()) bundleOptions.bundleFolder = pSelf.gameSettings->assetBundleFolder;
         AssetServices::BindAssetManager(pSelf.RequireContainer(), std::move(bundleOptions));
       }},
      {13, "IGameData", "", "GameData", Resolved, false, "",
       [](QuillonInstaller& pSelf) {
         // Made here, not at its first resolution: the rows after it take it as a constructor
         // argument (the error responses of row 16 its display packages, telemetry of row 20,
         // the objectives, ...), so the first of them would make it anyway; and the same object
         // must be bound under its class and as the error display packages, which a binding
         // made at first resolution cannot offer. Its start-up jobs (GAME_DATA_LOADED) are thus
         // declared at this row, before the job graph starts.
         AssetServices::BindGameData(pSelf.RequireContainer(), true);
       }},
      {14, "IGameFlowManager", "", "GameFlowManager", Resolved, true,
       "before the disposal binding: InitializeManager() (the default game flow is chosen)",
       [](QuillonInstaller& pSelf) {
         auto flows = pSelf.RequireContainer().BindSingleNonLazy<IGameFlowManager, GameFlowManager>();
         flows->InitializeManager();
         pSelf.BindIDisposable<IGameFlowManager>();
       }},
      {15, "ILoginManager", "", "LoginManager", Resolved, false, "",
       [](QuillonInstaller& pSelf) {
         pSelf.RequireContainer().BindSingleNonLazy<login::ILoginManager, login::LoginManager>();
       }},
      {16, "IErrorResponseManager", "", "ErrorResponseManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto adapter = std::make_shared<network::ErrorResponseConnectionAdapter>(
             container.Resolve<network::IQuillonServerConnection>());
         // The reactions the error packages name; the manager finds them when it initialises.
         if (!container.HasBinding<IErrorMessageFunctionMap>()) {
           container.BindInstance<IErrorMessageFunctionMap>(container.Instantiate<ErrorMessageFunctionMap>());
         }
         // The error packages of the game data (row 13).
         auto manager = container.Instantiate<ErrorResponseManager>(
             adapter, container.TryResolve<IErrorDisplayPackages>(), container.TryResolve<library::INotificationCenter>());
         container.BindInstance<IErrorResponseManager>(manager);
         pSelf.BindIDisposable<IErrorResponseManager>();
       }},
      {17, "IBlobManager", "", "ServerBlobManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         // A store the scene's container holds already (tool scenes, tests) is kept.
         if (container.HasBinding<IBlobManager>()) return;
         auto blobs = container.Instantiate<ServerBlobManager>(container.Resolve<network::IQuillonServerConnection>(),
                                                               container.Resolve<library::ITaskRunner>(),
                                                               container.Resolve<library::IDataCenter>(), MainLoop(container));
         container.BindInstance<IBlobManager>(blobs);
         pSelf.BindIDisposable<IBlobManager>();
       }},
      {18, "GameTextInitializationManager", "", "GameTextInitializationManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         container.BindSingleNonLazy<GameTextInitializationManager>();
         pSelf.BindIDisposable<GameTextInitializationManager>();
         // The localised and the boot texts, as the start-up reads them.
         auto texts = std::make_shared<LocalizedTexts>();
         container.BindInstance<ILocalizedTexts>(texts);
         container.BindInstance<IGameText>(texts);
         auto boot = std::make_shared<TinyGameTextService>();
         container.BindInstance<ITinyGameText>(boot);
         container.BindInstance<IBootLabels>(boot);
       }},
      {19, "ITolvManager", "", "TolvManager", Resolved, true,
       "before the disposal binding: SetStoreSettingsData(_storeSettings)",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto settings = pSelf.gameSettings ? pSelf.gameSettings->platformSettings : nullptr;
         if (!settings) {
           Debug::LogWarning(DEBUG_FILTER, "No platform settings were given: the account platform starts without credentials.");
           settings = std::make_shared<const PlatformSettings>(PlatformSettings::WithoutCredentials());
         }
         // The platform SDK of the headless client is the scripted stand-in, reached through the
         // native bridge under the build's bridge class (a stand-in the container holds already
         // is kept).
         auto platformSdk = container.TryResolve<sdk::ScriptedPlatformSdk>();
         if (!platformSdk) {
           platformSdk = sdk::ScriptedPlatformSdk::Install(settings ? settings->bridgeClass : std::string(),
                                                           VYKSdkHandler::Name);
           // The stand-in platform's own support pages.
           platformSdk->ScriptSupportPages("https://support.example.invalid");
           container.BindInstance<sdk::ScriptedPlatformSdk>(platformSdk);
         }
         // The SDK's second bridge (the class the sender and the plugin catalogue reach, answering
         // the receiver "VYKGameSDK") has a stand-in of its own.
         if (!container.HasBinding<sdk::ScriptedGameSdk>()) {
           container.BindInstance<sdk::ScriptedGameSdk>(std::make_shared<sdk::ScriptedGameSdk>(sdk::ScriptedGameSdk{
               sdk::ScriptedPlatformSdk::InstallSecondBridge(settings ? settings->secondBridgeClass : std::string())}));
         }
         auto attribution = container.TryResolve<sdk::IAttributionSdk>();
         if (!attribution) {
           attribution = std::make_shared<sdk::RecordingAttributionSdk>();
           container.BindInstance<sdk::IAttributionSdk>(attribution);
         }
         auto manager = container.Instantiate<TolvManager>(
             container.Resolve<library::ITaskRunner>(), MainLoop(container), container.TryResolve<FacebookContainer>(),
             std::make_shared<AttributionIntegration>(attribution, settings ? settings->attributionDeveloperKey : std::string()),
             container.TryResolve<IErrorResponseManager>(), container.TryResolve<IBlobManager>(),
             container.TryResolve<library::INotificationCenter>(), container.TryResolve<library::IDataCenter>());
         manager->SetPlatformSettings(settings);
         // The platform's crash calls go to the crash-reporting SDK (made here, ahead of row 20).
         auto crashReporter = container.TryResolve<ICrashReporter>();
         if (!crashReporter) {
           crashReporter = std::make_shared<crashhandling::CrashSdkReporter>(CrashReportingSdk(pSelf));
           container.BindInstance<ICrashReporter>(crashReporter);
         }
         manager->SetCrashReporter(crashReporter);
         // The store settings carry the store's public key of the build for the SDK's start.
         auto store = std::make_shared<store::GooglePlayStoreSettings>(pSelf._storeSettings && pSelf._storeSettings->IsSplitBinary());
         if (settings) store->SetStorePublicKey(settings->storePublicKey);
         manager->SetStoreSettingsData(store);
         container.BindInstance<ITolvManager>(manager);
         container.BindInstance<TolvManager>(manager);
         pSelf.BindIDisposable<ITolvManager>();
       }},
      {20, "ITelemetryManager", "", "TelemetryManager", Resolved, true,
       "after it: SetFacebookContainer with row 11; then PreLoginSendData \"TelemetryManagerCreated\" "
       "with \"RunTime\" = seconds since start (single precision)",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto telemetry = std::make_shared<telemetry::TelemetryManager>(
             container.TryResolve<library::ITaskRunner>(), container.TryResolve<IGameData>(), MainLoop(container),
             container.TryResolve<library::IDataCenter>());
         container.Inject(*telemetry);
         // The social-network SDK of row 11 and the attribution SDK of row 19.
         telemetry->SetSdks(CrashReportingSdk(pSelf), container.TryResolve<sdk::ISocialSdk>(),
                            container.TryResolve<sdk::IAttributionSdk>());
         container.BindInstance<ITelemetryManager>(telemetry);
         container.BindInstance<telemetry::TelemetryManager>(telemetry);
         pSelf.BindIDisposable<ITelemetryManager>();
         if (auto facebook = container.TryResolve<FacebookContainer>()) {
           telemetry->SetFacebookContainer(std::make_shared<SocialContainerProperties>(std::move(facebook)));
         }
         const auto* engine = engine::Engine::Current();
         ITelemetryManager::EventData created;
         created.insert_or_assign("RunTime", library::Value(engine != nullptr ? engine->time().realtimeSinceStartup() : 0.0f));
         telemetry->PreLoginSendData("TelemetryManagerCreated", created);
       }},
      {21, "IAppUpdateManager", "", "AppUpdateManager", Resolved, false, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.BindSingleNonLazy<IAppUpdateManager, AppUpdateManager>();
         // The update-required text names the store build of the game variables; the check runs
         // after the game data has loaded (GAME_DATA_LOADED is one of its dependencies).
         std::dynamic_pointer_cast<AppUpdateManager>(manager)->SetBuildNumberVersion(
             [&container]() -> std::optional<std::pair<std::string, std::string>> {
               const auto gameData = container.TryResolve<IGameData>();
               const auto variables = gameData ? gameData->GameVariables() : nullptr;
               std::optional<std::string> number;
               std::optional<std::string> version;
               if (!variables || !variables->GetBuildNumberVersion(number, version)) return std::nullopt;
               return std::make_pair(std::move(*number), std::move(*version));
             });
         // The loading screen's update and maintenance prompt reads what it shows from here.
         container.BindInstance<IAppUpdateStatus>(std::shared_ptr<IAppUpdateStatus>(manager));
       }},
      {22, "ExternalInputManager", "", "ExternalInputManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         WindowServices::BindExternalInputManager(pSelf.RequireContainer());
         pSelf.BindIDisposable<ExternalInputManager>();
       }},
      {23, "IServerConnectionStartupManager", "", "ServerConnectionStartupManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         container.BindInstance<IServerConnectionStartupManager>(
             container.Instantiate<initialization::ServerConnectionStartupManager>());
         pSelf.BindIDisposable<IServerConnectionStartupManager>();
       }},
      {24, "IServerLoginStartupManager", "", "ServerLoginStartupManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         container.BindInstance<initialization::IServerLoginStartupManager>(
             container.Instantiate<initialization::ServerLoginStartupManager>());
         pSelf.BindIDisposable<initialization::IServerLoginStartupManager>();
       }},
      {25, "IServerTimeManager", "", "ServerTimeManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         pSelf.RequireContainer().BindSingleNonLazy<servertime::IServerTimeManager, servertime::ServerTimeManager>();
         pSelf.BindIDisposable<servertime::IServerTimeManager>();
       }},
      {26, "IScheduler", "", "AshveldScheduler", Created, false, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         container.BindInstance<library::IScheduler>(container.Instantiate<AshveldScheduler>(MainLoop(container)));
       }},
      {27, "FeedEventTemplateManager", "", "FeedEventTemplateManager", Created, false, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         container.BindInstance<feed::FeedEventTemplateManager>(container.Instantiate<feed::FeedEventTemplateManager>());
       }},
      {28, "IFeedEventTemplateCreator", "", "FeedEventTemplateCreatorInternal", Given, false,
       "given: the ItemCreator of row 27",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         container.BindInstance<feed::IFeedEventTemplateCreator>(
             container.Resolve<feed::FeedEventTemplateManager>()->ItemCreator);
       }},
      {29, "IConditionEvaluator", "", "ConditionEvaluator", Resolved, false, "kept for row 65",
       [](QuillonInstaller& pSelf) { LogicServices::BindConditionEvaluator(pSelf.RequireContainer()); }},
      {30, "IObjectiveManager", "", "ObjectiveManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         // The client's objective engine: every feature reports its events here.
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<objectives::ObjectiveManager>(
             container.TryResolve<IGameData>(), container.TryResolve<IBlobManager>(),
             container.TryResolve<library::INotificationCenter>(), container.TryResolve<ITelemetryManager>(),
             container.TryResolve<IConditionEvaluator>(), container.TryResolve<library::IScheduler>());
         container.BindInstance<IObjectiveManager>(manager);
         container.BindInstance<objectives::IObjectiveManager>(manager);
         container.BindInstance<objectives::ObjectiveManager>(manager);
         container.BindInstance<IUserObjectiveEvents>(manager);
         pSelf.BindIDisposable<objectives::ObjectiveManager>();
       }},
      {31, "IObjectiveManager", SERVER_OBJECTIVE_ID, "ServerObjectiveManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         // The server's objectives (tasks, achievements, calendar events).
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<objectives::ServerObjectiveManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<IGameData>(),
             container.TryResolve<IPlayerDocumentManager>());
         container.BindInstance<objectives::IObjectiveManager>(manager, SERVER_OBJECTIVE_ID);
         container.BindInstance<objectives::ServerObjectiveManager>(manager);
#if defined(VYK_DEBUG)
         container.BindInstance<objectives::IDebugObjectiveManager>(manager);
#endif
         pSelf.BindIDisposable<objectives::ServerObjectiveManager>();
       }},
      {32, "IUserProfileManager", "", "UserProfileManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto profiles = container.Instantiate<UserProfileManager>(
             container.Resolve<network::IQuillonServerConnection>(), MainLoop(container),
             container.Resolve<library::ITaskRunner>(), container.Resolve<library::IDataCenter>(),
             container.TryResolve<ITolvManager>(), library::Time::Default());
         container.BindInstance<IUserProfileManager>(profiles);
         pSelf.BindIDisposable<IUserProfileManager>();
         // A change of the own alliance record (a record the profile service cannot name) makes
         // the local player's own profile stale; the handler holds the service weakly.
         std::weak_ptr<UserProfileManager> weak = profiles;
         container.Resolve<library::IDataCenter>()->RegisterOnDataChanged<AllianceSharedData>(
             AllianceSharedData::KEY,
             library::DataContainer<AllianceSharedData>::Callback([weak](const std::shared_ptr<AllianceSharedData>&) {
               if (auto manager = weak.lock()) manager->InvalidateLocalPlayerProfile();
             }));
       }},
      {33, "IGearManager", "", "GearManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         // A blob store the scene brought without a start-up job of its own is ready from the start.
         auto blobs = container.TryResolve<IBlobManager>();
         if (auto initialization = container.TryResolve<IInitializationManager>()) {
           auto& loader = initialization->InitializationLoader();
           if (blobs && !loader.GetJobData("BLOB_MANAGER_READY")) loader.RegisterSynchJob("BLOB_MANAGER_READY", [] {}, 0, {});
         }
         // It publishes the gear record from the player document and the server's gear lists.
         auto manager = container.Instantiate<gear::GearManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<library::IDataCenter>(),
             container.TryResolve<IGameData>(), container.TryResolve<library::INotificationCenter>(),
             container.TryResolve<library::IMainLoopUtility>(), std::move(blobs),
             container.TryResolve<IPlayerDocumentManager>());
         container.BindInstance<IGearManager>(manager);
         container.BindInstance<IGearUpgrades>(manager);
         container.BindInstance<IGearBreakdown>(manager);
         container.BindInstance<gear::GearManager>(manager);
         pSelf.BindIDisposable<gear::GearManager>();
       }},
      {34, "IBuildingAssetManager", "", "BuildingAssetManager", Resolved, false, "",
       [](QuillonInstaller& pSelf) {
         // The base scene (built by code, registered here) and the building models of the
         // built-in resources.
         auto& container = pSelf.RequireContainer();
         DefaultPlayerBaseScene::Register();
         auto manager = container.Instantiate<BuildingAssetManager>(container.TryResolve<IGameData>(), MainLoop(container),
                                                                    container.TryResolve<library::IDataCenter>());
         container.BindInstance<IBuildingAssetManager>(manager);
         container.BindInstance<BuildingAssetManager>(manager);
       }},
      {35, "IPlayerBaseManager", "", "PlayerBaseManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         // The base service: the base scene's slots, the buildings of the player document on
         // them, the building commands and timers, the layout blob; published as the base's
         // buildings, slots and selection records, and counted as the base's noticeable source.
         // Made here, not at its first resolution: it is made over its services (no default
         // construction the container could do later), row 59 takes it as a constructor
         // argument, and the same object is bound under four more contracts.
         auto& container = pSelf.RequireContainer();
         PlayerBaseManager::Services services;
         services.serverConnection = container.Resolve<network::IQuillonServerConnection>();
         services.notificationCenter = container.TryResolve<library::INotificationCenter>();
         services.dataCenter = container.Resolve<library::IDataCenter>();
         services.gameData = container.TryResolve<IGameData>();
         services.mainLoopUtility = MainLoop(container);
         services.assetManager = container.TryResolve<IBuildingAssetManager>();
         services.objectiveManager = container.TryResolve<IObjectiveManager>();
         services.blobManager = container.TryResolve<IBlobManager>();
         services.documentManager = container.TryResolve<IPlayerDocumentManager>();
         services.timeManager = container.TryResolve<servertime::IServerTimeManager>();
         services.taskRunner = container.Resolve<library::ITaskRunner>();
         services.conditionEvaluator = container.TryResolve<IConditionEvaluator>();
         auto manager = container.Instantiate<PlayerBaseManager>(std::move(services), library::Time::Default());
         container.BindInstance<IPlayerBaseManager>(manager);
         // The world UI manager opens a slot's labels when a building is constructed on it.
         container.BindInstance<IBaseBuildingEvents>(manager);
         container.BindInstance<IBuildingCommands>(manager);
         // The base's badge source: "Noticeable.BuildingSupplyAvailable".
         container.BindInstance<INoticeableSource>(manager);
         container.BindInstance<PlayerBaseManager>(manager);
         pSelf.BindIDisposable<PlayerBaseManager>();
       }},
      {36, "ICommanderAssetManager", "", "CommanderAssetManager", Lazy, false, "",
       [](QuillonInstaller& pSelf) {
         // Commander models from the bundles, made when first asked for.
         pSelf.RequireContainer().BindSingle<ICommanderAssetManager, CommanderAssetManager>();
       }},
      {37, "IMapAssetManager", "", "MapAssetManager", Created, false, "",
       [](QuillonInstaller& pSelf) {
         // The map's scene objects from the map tables and the built-in resources, lit by the
         // game data's baked lightmaps.
         auto& container = pSelf.RequireContainer();
         container.BindInstance<ILightmapApplier>(std::make_shared<LightmapApplier>(container.TryResolve<IGameData>()));
         auto map = container.BindSingleNonLazy<MapAssetManager>();
         container.BindInstance<IMapAssetManager>(map);
       }},
      {38, "IBattleAssetManager", "", "BattleAssetManager", Created, false, "",
       [](QuillonInstaller& pSelf) {
         // The replay's pools; callers use the class itself.
         auto& container = pSelf.RequireContainer();
         auto battle = container.BindSingleNonLazy<BattleAssetManager>();
         container.BindInstance<IBattleAssetManager>(battle);
       }},
      {39, "IRallyManager", "", "RallyManager", Resolved, true, "kept for row 44",
       [](QuillonInstaller& pSelf) {
         // The alliance services are bound later (row 41 hands them over); the map service
         // comes with row 44.
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<rally::RallyManager>(
             container.Resolve<library::IDataCenter>(), container.Resolve<network::IQuillonServerConnection>(),
             container.TryResolve<servertime::IServerTimeManager>());
         container.BindInstance<IRallyManager>(manager);
         container.BindInstance<IRallyWithdrawals>(manager);
         container.BindInstance<IRallyLookup>(std::make_shared<RallyLookup>(manager));
         container.BindInstance<rally::RallyManager>(manager);
         pSelf.BindIDisposable<IRallyManager>();
       }},
      {40, "AllianceManager", "", "AllianceManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         SocialServices::BindAllianceManager(pSelf.RequireContainer());
         pSelf.BindIDisposable<AllianceManager>();
       }},
      {41, "IArmyManager", "", "ArmyManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         // The alliance questions and the player's base cell come from the alliance and map
         // services when they are bound; without them the player is in no alliance and has no
         // base location.
         auto& container = pSelf.RequireContainer();
         auto alliance = container.TryResolve<army::IAllianceMembership>();
         // Without an alliance service its ready job is a no-op, so the marches still load.
         if (auto initialization = container.TryResolve<IInitializationManager>();
             initialization && !alliance &&
             !initialization->InitializationLoader().GetJobData("ALLIANCE_MANAGER_READY")) {
           initialization->InitializationLoader().RegisterSynchJob("ALLIANCE_MANAGER_READY", [] {}, 5, {});
         }
         auto manager = container.Instantiate<army::ArmyManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::IDataCenter>(),
             container.TryResolve<IGameData>(), container.TryResolve<IObjectiveManager>(),
             std::move(alliance), container.TryResolve<army::IPlayerBaseLocation>());
         container.BindInstance<army::IArmyManager>(manager);
         container.BindInstance<army::ArmyManager>(manager);
         container.BindInstance<IReinforcementKicker>(manager);
         container.BindInstance<IArmyReturns>(manager);
         pSelf.BindIDisposable<army::IArmyManager>();
         if (auto rallies = container.TryResolve<rally::RallyManager>()) {
           rallies->SetAllianceServices(container.TryResolve<army::IAllianceMembership>(),
                                        std::make_shared<AllianceChangeRelay>(container.Resolve<library::IDataCenter>()));
         }
       }},
      {42, "IBoostManager", "", "BoostManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<boosts::BoostManager>(
             container.Resolve<library::ITaskRunner>(), container.Resolve<network::IQuillonServerConnection>(),
             container.Resolve<library::IDataCenter>(), container.TryResolve<IPlayerDocumentManager>(),
             container.TryResolve<servertime::IServerTimeManager>(), MainLoop(container));
         container.BindInstance<boosts::IBoostManager>(manager);
         container.BindInstance<boosts::BoostManager>(manager);
         container.BindInstance<IBoostList>(manager);
         pSelf.BindIDisposable<boosts::IBoostManager>();
       }},
      {43, "ICalendarManager", "", "CalendarManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<calendar::CalendarManager>(
             container.TryResolve<IGameData>(), MainLoop(container), container.TryResolve<servertime::IServerTimeManager>());
         container.BindInstance<ICalendarManager>(manager);
         container.BindInstance<calendar::CalendarManager>(manager);
         pSelf.BindIDisposable<calendar::CalendarManager>();
       }},
      {44, "IMapManager", "", "MapManager", Created, true,
       "after it: the rally manager of row 39 gets SetMapManager with this map manager",
       [](QuillonInstaller& pSelf) {
         // The world map service; the army service of row 41 reads the base cell from it.
         auto& container = pSelf.RequireContainer();
         // A map service the scene's container holds already (tool scenes, tests) is kept.
         if (container.HasBinding<map::IMapManager>()) return;
         map::MapLogicalScene::Register();
         auto manager = container.Instantiate<map::MapManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::IDataCenter>(),
             container.TryResolve<library::INotificationCenter>(), container.TryResolve<IMapAssetManager>(),
             container.TryResolve<IFingerGesturesController>(MAP_GESTURE_CONTROLLER_ID), container.TryResolve<IGameData>(),
             container.Resolve<library::ITaskRunner>(),
             container.TryResolve<initialization::IServerLoginStartupManager>(), MainLoop(container));
         container.BindInstance<map::IMapManager>(manager);
         container.BindInstance<map::MapManager>(manager);
         container.BindInstance<army::IPlayerBaseLocation>(manager);
         container.BindInstance<IMarchSelection>(manager);
         if (auto armies = container.TryResolve<army::ArmyManager>()) armies->SetPlayerBaseLocation(manager);
         if (auto rallies = container.TryResolve<IRallyManager>()) rallies->SetMapManager(manager);
         pSelf.BindIDisposable<map::MapManager>();
       }},
      {45, "IMercenaryManager", "", "MercenaryManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         // A mercenary service the scene's container holds already (tool scenes, tests) is kept.
         if (container.HasBinding<mercenary::IMercenaryManager>()) return;
         // Without an objective engine its ready job is a no-op, so the roster still loads; a blob
         // store the scene brought without a start-up job of its own is ready from the start.
         auto blobs = container.TryResolve<IBlobManager>();
         if (auto initialization = container.TryResolve<IInitializationManager>()) {
           auto& loader = initialization->InitializationLoader();
           if (!container.TryResolve<IObjectiveManager>() && !loader.GetJobData("OBJECTIVES_MANAGER_READY")) {
             loader.RegisterSynchJob("OBJECTIVES_MANAGER_READY", [] {}, 2, {});
           }
           if (blobs && !loader.GetJobData("BLOB_MANAGER_READY")) loader.RegisterSynchJob("BLOB_MANAGER_READY", [] {}, 0, {});
         }
         auto manager = container.Instantiate<mercenary::MercenaryManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::IDataCenter>(),
             container.TryResolve<IObjectiveManager>(), container.TryResolve<IGameData>(), std::move(blobs),
             container.TryResolve<IPlayerDocumentManager>(),
             container.TryResolve<crashhandling::ICrashWrapper>());
         container.BindInstance<mercenary::IMercenaryManager>(manager);
         container.BindInstance<mercenary::MercenaryManager>(manager);
         container.BindInstance<IMercenaryRescuer>(manager);
         container.BindInstance<IMercenarySkillUpgrades>(manager);
         container.BindInstance<ISquadRoster>(manager);
         pSelf.BindIDisposable<mercenary::IMercenaryManager>();
       }},
      {46, "ICheatManager", "", "CheatManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto cheats = std::make_shared<CheatManager>(
             container.TryResolve<IGameData>(), container.TryResolve<network::IQuillonServerConnection>(),
             container.TryResolve<library::ITaskRunner>(), container.TryResolve<library::IMainLoopUtility>(),
             container.TryResolve<IConditionEvaluator>(), container.TryResolve<IMercenarySkillUpgrades>(),
             container.TryResolve<library::IDataCenter>());
         // The simulated inventory of the mission simulation, made at the service's start-up.
         cheats->SetSimventoryFactory([gameData = container.TryResolve<IGameData>()]() -> std::shared_ptr<ISimventory> {
           return std::make_shared<Simventory>(gameData);
         });
         cheats->Inject(container);
         container.BindInstance<CheatManager>(cheats);
         container.BindInstance<ICheatManager>(cheats);
         pSelf.BindIDisposable<ICheatManager>();
       }},
      {47, "TechManager", "", "TechManager", Created, false, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<TechManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<IGameData>(),
             container.Resolve<library::IDataCenter>(), container.TryResolve<IObjectiveManager>(), MainLoop(container),
             container.Resolve<library::ITaskRunner>(), container.TryResolve<IPlayerDocumentManager>(),
             container.TryResolve<servertime::IServerTimeManager>(), container.TryResolve<library::INotificationCenter>());
         container.BindInstance<TechManager>(manager);
         container.BindInstance<ITechManager>(manager);
         // No disposal: the service stops listening when it is destroyed with the container.
       }},
      {48, "IInventoryManager", "", "InventoryManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<InventoryManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::IDataCenter>(),
             container.TryResolve<IGameData>(), container.TryResolve<servertime::IServerTimeManager>(), MainLoop(container),
             container.TryResolve<IPlayerDocumentManager>(), container.TryResolve<library::INotificationCenter>(),
             container.TryResolve<boosts::IBoostManager>());
         container.BindInstance<IInventoryCommands>(manager);
         container.BindInstance<IInventoryManager>(manager);
         container.BindInstance<InventoryManager>(manager);
         container.BindInstance<ITransactionTester>(std::make_shared<TransactionTester>());
         pSelf.BindIDisposable<IInventoryManager>();
       }},
      {49, "StoreManager", "", "StoreManager", Created, false, "",
       [](QuillonInstaller& pSelf) {
         // The item store; the window manager and the generic stores are bound later and looked
         // up at the first purchase.
         auto& container = pSelf.RequireContainer();
         container.BindInstance<StoreManager>(container.Instantiate<StoreManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<library::INotificationCenter>(),
             container.Resolve<library::IDataCenter>(), container.TryResolve<IGameData>(),
             container.Resolve<library::ITaskRunner>()));
         // No disposal: the service stops listening when it is destroyed with the container.
       }},
      {50, "RadarManager", "", "RadarManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         container.BindInstance<RadarManager>(container.Instantiate<RadarManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<library::INotificationCenter>(),
             container.TryResolve<library::IDataCenter>()));
         pSelf.BindIDisposable<RadarManager>();
       }},
      {51, "BookmarkManager", "", "BookmarkManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<BookmarkManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<library::IDataCenter>(),
             container.TryResolve<IBlobManager>(), container.TryResolve<library::INotificationCenter>(),
             MainLoop(container));
         container.BindInstance<BookmarkManager>(manager);
         pSelf.BindIDisposable<BookmarkManager>();
       }},
      {52, "IFeedManager", "", "FeedManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         SocialServices::BindFeedManager(pSelf.RequireContainer());
         pSelf.BindIDisposable<feed::FeedManager>();
         if (pSelf.gameSettings) {
           pSelf.RequireContainer().Resolve<feed::FeedManager>()->EventStorage().SetMaxEventsPerCategory(
               pSelf.gameSettings->feedEventsPerCategory);
         }
       }},
      {53, "IInputBlockerManager", "", "InputBlockerManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         WindowServices::BindInputBlockerManager(pSelf.RequireContainer());
         pSelf.BindIDisposable<InputBlockerManager>();
       }},
      {54, "IVariableContentManager", "", "VariableContentManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         WindowServices::BindVariableContentManager(pSelf.RequireContainer());
         pSelf.BindIDisposable<VariableContentManager>();
       }},
      {55, "IUIAppliedEffectsManager", "", "UIAppliedEffectsManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         WindowServices::BindUIAppliedEffectsManager(pSelf.RequireContainer());
         pSelf.BindIDisposable<IUIAppliedEffectsManager>();
       }},
      {56, "IGameColorDefinition", "", "GameColorDefinition", Given, false, "given: GameColorDefinition::Load()",
       [](QuillonInstaller& pSelf) {
         pSelf.RequireContainer().BindInstance<IGameColorDefinition>(GameColorDefinition::Load());
       }},
      {57, "ILiveUpdateManager", "", "LiveUpdateManager", Resolved, false, "",
       [](QuillonInstaller& pSelf) { pSelf.RequireContainer().BindSingleNonLazy<ILiveUpdateManager, live::LiveUpdateManager>(); }},
      {58, "IGachaManager", "", "GachaManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         // The draws of the gacha carousel and the hero recruit screen.
         auto& container = pSelf.RequireContainer();
         auto manager = std::make_shared<GachaManager>(container.Resolve<network::IQuillonServerConnection>(),
                                                       container.TryResolve<IObjectiveManager>(),
                                                       container.TryResolve<IGameData>(), container.Resolve<library::ITaskRunner>());
         container.BindInstance<IGachaManager>(manager);
         pSelf.BindIDisposable<IGachaManager>();
       }},
      {59, "IManufacturingManager", "", "ManufacturingManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto objectives = container.TryResolve<IObjectiveManager>();
         // Without an objective engine its ready job is a no-op, so the queues still load.
         if (auto initialization = container.TryResolve<IInitializationManager>();
             initialization && !objectives &&
             !initialization->InitializationLoader().GetJobData("OBJECTIVES_MANAGER_READY")) {
           initialization->InitializationLoader().RegisterSynchJob("OBJECTIVES_MANAGER_READY", [] {}, 2, {});
         }
         auto manager = container.Instantiate<manufacturing::ManufacturingManager>(
             container.TryResolve<library::INotificationCenter>(), MainLoop(container),
             container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::IDataCenter>(),
             objectives, container.TryResolve<IGameData>(), container.TryResolve<IPlayerBaseManager>(),
             container.TryResolve<IPlayerDocumentManager>(), container.TryResolve<servertime::IServerTimeManager>());
         container.BindInstance<manufacturing::IManufacturingManager>(manager);
         container.BindInstance<manufacturing::ManufacturingManager>(manager);
         container.BindInstance<IManufactureOrders>(manager);
         pSelf.BindIDisposable<manufacturing::IManufacturingManager>();
         // The speed-up list's march entries come from the army layer.
         container.BindInstance<manufacturing::IMarchSpeedUpTargets>(std::make_shared<army::MarchSpeedUpTargets>());
       }},
      {60, "IGiftingManager", "", "GiftingManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<GiftingManager>(
             container.Resolve<network::IQuillonServerConnection>(), MainLoop(container),
             container.Resolve<library::IDataCenter>(), container.TryResolve<IGameData>(),
             container.TryResolve<IConditionEvaluator>(), container.TryResolve<IPlayerDocumentManager>(),
             container.TryResolve<servertime::IServerTimeManager>(), container.TryResolve<ITelemetryManager>(),
             container.Resolve<library::ITaskRunner>());
         // The relic-city gift badge counts the cities of the alliance record.
         manager->SetOwnedRelicCities([center = container.Resolve<library::IDataCenter>()] {
           return AllianceSharedData::GetOwnedRelicCities(*center);
         });
         container.BindInstance<IGiftingManager>(manager);
         container.BindInstance<GiftingManager>(manager);
         container.BindInstance<IRelicCityGifts>(manager);
         pSelf.BindIDisposable<IGiftingManager>();
       }},
      {61, "IScanManager", "", "ScanManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<ScanManager>(container.Resolve<network::IQuillonServerConnection>(),
                                                           container.Resolve<library::IDataCenter>(), MainLoop(container));
         container.BindInstance<IScanManager>(manager);
         container.BindInstance<IScanRecordLookup>(manager);
         container.BindInstance<ScanManager>(manager);
         pSelf.BindIDisposable<IScanManager>();
       }},
      {62, "IAlliancePendingJoinManager", "", "AlliancePendingJoinManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<AlliancePendingJoinManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::IDataCenter>(),
             container.TryResolve<IGameData>(), container.TryResolve<IObjectiveManager>(),
             container.TryResolve<servertime::IServerTimeManager>(), container.TryResolve<ILevelConditionEvaluator>(),
             container.TryResolve<AllianceManager>(), container.TryResolve<library::INotificationCenter>());
         container.BindInstance<IAlliancePendingJoinManager>(manager);
         container.BindInstance<AlliancePendingJoinManager>(manager);
         pSelf.BindIDisposable<IAlliancePendingJoinManager>();
       }},
      {63, "IAllianceDonationRequestManager", "", "AllianceDonationRequestManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<AllianceDonationRequestManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::IDataCenter>(),
             container.TryResolve<IGameData>(), container.TryResolve<IInventoryManager>());
         container.BindInstance<IAllianceDonationRequestManager>(manager);
         container.BindInstance<IAllianceDonations>(manager);
         container.BindInstance<AllianceDonationRequestManager>(manager);
         pSelf.BindIDisposable<IAllianceDonationRequestManager>();
       }},
      {64, "IScriptingManager", "", "AshveldScriptingManager", Created, true,
       "after it: an AshveldScriptAssetManager over IAshveldAssetManager; the scripting manager's Init with it",
       [](QuillonInstaller& pSelf) {
         // The game scripts over the script texts that row 65 hands to the shared scripting
         // manager too, and the command targets of the services above the scripting bridge.
         auto& container = pSelf.RequireContainer();
         ScriptingServices::BindGameScripting(container);
         pSelf.BindIDisposable<AshveldScriptingManager>();
         ScriptingServices::BindCommandTargets(container);
       }},
      {65, "ISharedScriptingManager", "", "SharedScriptingManager", Created, true,
       "after it: its Init with the same script asset manager; then ConditionEvaluator::Initialize on row 29 "
       "with it",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         // Over the script texts of row 64 (made here when row 64 did not run).
         auto manager = LogicServices::BindSharedScripting(container);
         pSelf.BindServiceDisposal("ISharedScriptingManager", [manager] {
           SimCombatReport::SetFactory(nullptr);  // the combat report factory bound below
           manager->Dispose();
         });
         LogicServices::BindModelContextConverters(container);
         // The combat subsystem builds the reports of the combat module's results.
         CombatReport::Services combat{container.TryResolve<IGameData>(), container.TryResolve<library::IDataCenter>(),
                                       container.TryResolve<IObjectiveManager>(),
                                       container.TryResolve<IConditionEvaluator>()};
         SimCombatReport::SetFactory(CombatReport::MakeFactory(std::move(combat), container.TryResolve<ITelemetryManager>()));
       }},
      {66, "UserManager", "", "UserManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         // A user service the scene's container holds already (tool scenes, tests) is kept.
         if (container.HasBinding<UserManager>()) return;
         // The power comes from the shared scripts of row 65; renames go to the objective engine
         // of row 30.
         auto manager = container.Instantiate<UserManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<login::ILoginManager>(),
             container.Resolve<library::IDataCenter>(), container.TryResolve<IUserObjectiveEvents>(),
             LogicServices::SharedScriptingPower(container), MainLoop(container),
             container.Resolve<library::ITaskRunner>(), container.TryResolve<IBlobManager>());
         manager->SetPlatformServices(container.TryResolve<ITolvManager>(), container.TryResolve<IServerConnectionStartupManager>(),
                                      container.TryResolve<initialization::IServerLoginStartupManager>(),
                                      container.TryResolve<IInitializationManager>());
         // Renames and appearance changes carry the first item of their use from the item table.
         manager->SetItemForUseCase([](int32_t pUseCase) {
           return GameUtil::GetItemForUseCase(static_cast<data::ItemUseCase>(pUseCase), true);
         });
         container.BindInstance<UserManager>(manager);
         pSelf.BindIDisposable<UserManager>();
         // The player base record is a power source the user service cannot name: its changes are
         // handed to it here, for the life of the data centre (the handler holds the service weakly,
         // so a disposed service is never called).
         std::weak_ptr<UserManager> weak = manager;
         container.Resolve<library::IDataCenter>()->RegisterOnDataChanged<PlayerBaseSharedData>(
             PlayerBaseSharedData::KEY,
             library::DataContainer<PlayerBaseSharedData>::Callback([weak](const std::shared_ptr<PlayerBaseSharedData>&) {
               if (auto user = weak.lock()) user->OnPlayerBaseChanged();
             }));
         // So are the research record and the inventory (the units the player holds).
         container.Resolve<library::IDataCenter>()->RegisterOnDataChanged<TechSharedData>(
             TechSharedData::KEY, library::DataContainer<TechSharedData>::Callback([weak](const std::shared_ptr<TechSharedData>&) {
               if (auto user = weak.lock()) user->OnTechChanged();
             }));
         container.Resolve<library::IDataCenter>()->RegisterOnDataChanged<InventorySharedData>(
             InventorySharedData::KEY,
             library::DataContainer<InventorySharedData>::Callback([weak](const std::shared_ptr<InventorySharedData>&) {
               if (auto user = weak.lock()) user->OnUnitInventoryChanged();
             }));
       }},
      {67, "IBundleManager", "", "BundleManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<BundleManager>(
             container.Resolve<library::IDataCenter>(), container.TryResolve<IGameData>(),
             container.TryResolve<ICalendarManager>(), container.TryResolve<IConditionEvaluator>(),
             container.TryResolve<ITolvManager>(), container.TryResolve<library::INotificationCenter>(),
             container.TryResolve<ITelemetryManager>(), container.Resolve<network::IQuillonServerConnection>(),
             container.TryResolve<IServerConnectionStartupManager>(), MainLoop(container),
             container.TryResolve<IPlayerDocumentManager>());
         container.BindInstance<IBundleManager>(manager);
         container.BindInstance<BundleManager>(manager);
         pSelf.BindIDisposable<IBundleManager>();
       }},
      {68, "IPlayerTaskManager", "", "PlayerTaskManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<tasks::PlayerTaskManager>(
             container.Resolve<library::IDataCenter>(), container.TryResolve<IGameData>(),
             container.TryResolve<objectives::IObjectiveManager>(SERVER_OBJECTIVE_ID), container.TryResolve<IBlobManager>(),
             container.TryResolve<ICalendarManager>(), container.TryResolve<servertime::IServerTimeManager>(),
             container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<library::INotificationCenter>(),
             container.TryResolve<IPlayerDocumentManager>(), container.TryResolve<ITelemetryManager>(),
             container.TryResolve<library::IScheduler>());
         container.BindInstance<tasks::IPlayerTaskManager>(manager);
         container.BindInstance<tasks::PlayerTaskManager>(manager);
         container.BindInstance<IPlayerTaskCollector>(manager);
         pSelf.BindIDisposable<tasks::PlayerTaskManager>();
       }},
      {69, "IRecommendedManager", "", "RecommendedManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<recommended::RecommendedManager>(
             container.Resolve<library::IDataCenter>(), container.TryResolve<IGameData>(),
             container.TryResolve<library::INotificationCenter>(), container.TryResolve<objectives::IObjectiveManager>(),
             container.TryResolve<IBlobManager>(), container.Resolve<network::IQuillonServerConnection>(),
             container.TryResolve<ITelemetryManager>(), container.TryResolve<library::IScheduler>());
         container.BindInstance<recommended::IRecommendedManager>(manager);
         container.BindInstance<recommended::RecommendedManager>(manager);
         container.BindInstance<IRecommendedActionCollector>(manager);
         pSelf.BindIDisposable<recommended::RecommendedManager>();
       }},
      {70, "IAchievementManager", "", "AchievementManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<achievement::AchievementManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::IDataCenter>(),
             container.TryResolve<IGameData>(), container.TryResolve<objectives::IObjectiveManager>(SERVER_OBJECTIVE_ID),
             container.TryResolve<library::INotificationCenter>(), container.TryResolve<IPlayerDocumentManager>());
         container.BindInstance<achievement::IAchievementManager>(manager);
         container.BindInstance<achievement::AchievementManager>(manager);
         container.BindInstance<IAchievementObjectiveSource>(manager);
         pSelf.BindIDisposable<achievement::AchievementManager>();
       }},
      {71, "IBattleReportManager", "", "BattleReportManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         // Fetches server battle reports and simulates them again with the shared scripts of row 65;
         // its local store "battle_reports.db" lies in the persistent data folder.
         auto manager = std::make_shared<BattleReportManager>(container.TryResolve<network::IQuillonServerConnection>(),
                                                              MainLoop(container),
                                                              container.TryResolve<ISharedScriptingManager>());
         container.BindInstance<IBattleReportManager>(manager);
         container.BindInstance<BattleReportManager>(manager);
         pSelf.BindServiceDisposal("IBattleReportManager", [manager] { manager->Dispose(); });
       }},
      {72, "IStaticMissionManager", "", "StaticMissionManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         // The fixed camps of the player base; their state lives in the blob "StaticMissionBlob".
         // The base scene waits for its start-up job.
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<StaticMissionManager>(
             container.TryResolve<IGameData>(), container.TryResolve<IBlobManager>(), container.TryResolve<ITelemetryManager>(),
             container.TryResolve<IObjectiveManager>(), container.TryResolve<library::IDataCenter>(),
             container.TryResolve<network::IQuillonServerConnection>(), container.TryResolve<library::INotificationCenter>(),
             container.TryResolve<IConditionEvaluator>(), container.TryResolve<ISharedScriptingManager>(),
             container.TryResolve<library::ITaskRunner>(), container.TryResolve<library::IMainLoopUtility>());
         container.BindInstance<IStaticMissionManager>(manager);
         container.BindInstance<StaticMissionManager>(manager);
         pSelf.BindIDisposable<StaticMissionManager>();
       }},
      {73, "INewsManager", "", "NewsManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         // The news pop-up; the seen items live in the blob store's "NewsBlob".
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<news::NewsManager>(
             container.TryResolve<IGameData>(), container.TryResolve<IBlobManager>(), container.TryResolve<library::IScheduler>());
         container.BindInstance<INewsManager>(manager);
         container.BindInstance<news::NewsManager>(manager);
         pSelf.BindIDisposable<news::NewsManager>();
       }},
      {74, "IMiniChatManager", "", "MiniChatManager", Created, true, "",
       [](QuillonInstaller& pSelf) {
         SocialServices::BindMiniChatManager(pSelf.RequireContainer());
         pSelf.BindIDisposable<feed::MiniChatManager>();
       }},
      {75, "INoticeableManager", "", "NoticeableManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         HudServices::BindNoticeableManager(pSelf.RequireContainer());
         pSelf.BindIDisposable<INoticeableManager>();
       }},
      {76, "IDynamicAgentsManager", "", "DynamicAgentsManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         // The base's walking agents; the game scripts' commands reach them as IDynamicAgents.
         auto& container = pSelf.RequireContainer();
         auto dataCenter = container.TryResolve<library::IDataCenter>();
         auto manager = container.Instantiate<DynamicAgentsManager>(container.TryResolve<IGameData>(), dataCenter,
                                                                    container.TryResolve<ISharedScriptingManager>());
         // The marches' record lives above the base: its changes are heard here for the manager.
         std::weak_ptr<DynamicAgentsManager> weak = manager;
         auto marches = std::make_shared<library::DataContainer<army::ArmySharedData>::Callback>(
             [weak](const std::shared_ptr<army::ArmySharedData>&) {
               if (auto live = weak.lock()) live->OnMarchDataChanged();
             });
         manager->marchListenerHook = [dataCenter, marches](bool pListen) {
           if (!dataCenter) return;
           if (pListen) {
             dataCenter->RegisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, *marches);
           } else {
             dataCenter->UnregisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, *marches);
           }
         };
         container.BindInstance<IDynamicAgentsManager>(manager);
         container.BindInstance<IDynamicAgents>(manager);
         container.BindInstance<DynamicAgentsManager>(manager);
         pSelf.BindIDisposable<DynamicAgentsManager>();
         // Beside the base's agents, its debug lightmap set: injecting it registers its start-up
         // job "LightmapSetup", which runs once the game data is loaded.
         auto lightmaps = container.Instantiate<QuillonLightmapManager>();
         container.BindInstance<IQuillonLightmapManager>(lightmaps);
         container.BindInstance<QuillonLightmapManager>(lightmaps);
       }},
      {77, "ILeaderboardManager", "", "LeaderboardManager", Resolved, false, "",
       [](QuillonInstaller& pSelf) {
         // The server's leaderboards with their caches; it has no reset, so they outlive restarts.
         auto& container = pSelf.RequireContainer();
         auto manager = std::make_shared<LeaderboardManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::ITaskRunner>(),
             container.Resolve<library::IDataCenter>(), container.TryResolve<IObjectiveManager>());
         container.BindInstance<ILeaderboardManager>(manager);
         container.BindInstance<LeaderboardManager>(manager);
       }},
      {78, "IFXManager", "", "FXManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = std::make_shared<FXManager>(MainLoop(container));
         manager->Inject(container);
         container.BindInstance<FXManager>(manager);
         container.BindInstance<IFXManager>(manager);
         pSelf.BindServiceDisposal("IFXManager", [manager] { manager->Dispose(); });
       }},
      {79, "IResourceManager", "", "ResourceManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto mainLoop = MainLoop(container);
         auto manager = container.Instantiate<library::ResourceManager>(*mainLoop);
         container.BindInstance<library::IResourceManager>(manager);
         // The pools' declarations are written beside the start-up machinery; they register
         // here, where the container would have injected the pools.
         auto declarations = std::make_shared<ResourceManagerDeclarations>(*manager);
         if (auto initialization = container.TryResolve<IInitializationManager>()) {
           initialization->RegisterInitializingMethods(*declarations);
         }
         pSelf.BindServiceDisposal("IResourceManager", [manager] { manager->Dispose(); }, declarations);
       }},
      {80, "IStandaloneLeaderboardManager", "", "StandaloneLeaderboardManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         // The leaderboard rows and calendars are read from the game data as it is loaded.
         auto& container = pSelf.RequireContainer();
         if (!container.HasBinding<IStandaloneLeaderboardGameData>()) {
           container.BindInstance<IStandaloneLeaderboardGameData>(
               std::make_shared<StandaloneLeaderboardGameData>(container.TryResolve<IGameData>()));
         }
         auto leaderboards = container.Instantiate<standalone::StandaloneLeaderboardManager>(
             container.TryResolve<IStandaloneLeaderboardGameData>(), container.Resolve<library::IDataCenter>(),
             container.TryResolve<library::INotificationCenter>(), container.Resolve<network::IQuillonServerConnection>(),
             container.TryResolve<ICalendarManager>());
         container.BindInstance<standalone::IStandaloneLeaderboardManager>(leaderboards);
         pSelf.BindIDisposable<standalone::IStandaloneLeaderboardManager>();
       }},
      {81, "IGiftbarManager", "", "GiftbarManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         // The live events' gift bars as the server counts them.
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<GiftbarManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<ICalendarManager>(),
             container.Resolve<library::IDataCenter>(), container.TryResolve<IGameData>());
         container.BindInstance<IGiftbarManager>(manager);
         container.BindInstance<GiftbarManager>(manager);
         pSelf.BindIDisposable<IGiftbarManager>();
       }},
      {82, "IStoreGenericManager", "", "StoreGenericManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         // The generic stores: their published tree, their purchase (the store buttons' server
         // action) and the gold confirmation rule.
         auto& container = pSelf.RequireContainer();
         auto genericStores = container.Instantiate<StoreGenericManager>(
             container.Resolve<library::IDataCenter>(), container.TryResolve<IGameData>(),
             container.TryResolve<ICalendarManager>(), container.TryResolve<servertime::IServerTimeManager>(),
             container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<IConditionEvaluator>(),
             container.TryResolve<ITelemetryManager>());
         container.BindInstance<IStoreGenericManager>(genericStores);
         container.BindInstance<IStorePurchases>(genericStores);
         container.BindInstance<StoreGenericManager>(genericStores);
         pSelf.BindIDisposable<IStoreGenericManager>();
       }},
      {83, "DeviceScalerManager", "", "DeviceScalerManager", Resolved, false, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = AssetServices::MakeDeviceScaler(container);
         container.BindInstance<library::device::DeviceScalerManager>(manager);
         container.BindInstance<IDeviceScalerManager>(manager);
         // The sweep of unused assets unloads aggressively where this device's scaling asks it to.
         std::weak_ptr<library::device::DeviceScalerManager> scaler = manager;
         ResourcesEx::SetAggressiveUnloadSource([scaler] {
           auto live = scaler.lock();
           auto scaling = live ? live->CurrentScalingSettings() : nullptr;
           return scaling && scaling->AggressiveUnload();
         });
       }},
      {84, "ConditionSceneObjectController", "", "ConditionSceneObjectController", Resolved, false, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto controller = std::make_shared<ConditionSceneObjectController>(
             container.TryResolve<library::IDataCenter>(), container.TryResolve<library::INotificationCenter>(),
             container.TryResolve<IConditionEvaluator>());
         controller->Inject(container);
         container.BindInstance<ConditionSceneObjectController>(controller);
         container.BindInstance<IConditionSceneObjectController>(controller);
         // No disposal: the controller unsubscribes when it is destroyed with the container.
       }},
      {85, "ICodexManager", "", "CodexManager", Resolved, false, "",
       [](QuillonInstaller& pSelf) {
         // The codex model over the codex table and the entries' unlock conditions.
         auto& container = pSelf.RequireContainer();
         auto manager = std::make_shared<CodexManager>(container.TryResolve<IGameData>(), container.TryResolve<IConditionEvaluator>());
         container.BindInstance<ICodexManager>(manager);
         container.BindInstance<CodexManager>(manager);
       }},
      {86, "IBountyManager", "", "BountyManager", Resolved, false, "",
       [](QuillonInstaller& pSelf) {
         // The bounty missions of the held marchless generators; their levels and seeds live in the
         // blob "Bounty".
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<BountyManager>(
             container.TryResolve<library::IDataCenter>(), container.TryResolve<IGameData>(),
             container.TryResolve<IBlobManager>(), container.TryResolve<IConditionEvaluator>(),
             container.TryResolve<network::IQuillonServerConnection>(), container.TryResolve<ISharedScriptingManager>(),
             container.TryResolve<library::ITaskRunner>(), container.TryResolve<IObjectiveManager>(),
             container.TryResolve<ITelemetryManager>());
         container.BindInstance<IBountyManager>(manager);
         container.BindInstance<BountyManager>(manager);
         // No disposal: the service stops listening when it is destroyed with the container.
       }},
      {87, "IIdleMarchManager", "", "IdleMarchManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<army::IdleMarchManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<IBlobManager>(),
             container.TryResolve<library::INotificationCenter>(), container.TryResolve<library::IDataCenter>(),
             container.TryResolve<IConditionEvaluator>(), container.TryResolve<IGameData>(),
             container.Resolve<library::ITaskRunner>(), container.TryResolve<servertime::IServerTimeManager>(),
             container.TryResolve<ITelemetryManager>());
         container.BindInstance<IIdleMarchCommands>(manager);
         container.BindInstance<IIdleMarchManager>(manager);
         container.BindInstance<army::IdleMarchManager>(manager);
         pSelf.BindIDisposable<IIdleMarchManager>();
       }},
      {88, "IRelicCityManager", "", "RelicCityManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<army::RelicCityManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<IGameData>(),
             container.TryResolve<ICalendarManager>(), container.Resolve<library::ITaskRunner>(), MainLoop(container));
         container.BindInstance<IRelicCityManager>(manager);
         container.BindInstance<army::RelicCityManager>(manager);
         pSelf.BindIDisposable<IRelicCityManager>();
       }},
      {89, "IRealmManager", "", "RealmManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<army::RealmManager>(
             container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::ITaskRunner>(),
             container.TryResolve<library::IDataCenter>(), container.TryResolve<IGameData>(),
             container.TryResolve<IConditionEvaluator>(), container.TryResolve<IAllianceRelations>(), library::Time::Default());
         container.BindInstance<IRealmManager>(manager);
         container.BindInstance<IRealmTransfers>(manager);
         container.BindInstance<army::RealmManager>(manager);
         pSelf.BindIDisposable<IRealmManager>();
       }},
      {90, "ISocialAchievementManager", "", "SocialAchievementManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         // The device game platform's achievements: the scripted stand-in of the headless client,
         // answering on the engine's frames, unless one is bound already.
         auto platform = container.TryResolve<sdk::IAchievementSdk>();
         if (!platform) {
           auto scripted = std::make_shared<sdk::ScriptedAchievementSdk>();
           scripted->AnswerEachFrame();
           container.BindInstance<sdk::ScriptedAchievementSdk>(scripted);
           container.BindInstance<sdk::IAchievementSdk>(scripted);
           platform = scripted;
         }
         auto manager = container.Instantiate<SocialAchievementManager>(
             container.TryResolve<IGameData>(), container.Resolve<library::IDataCenter>(), platform);
         container.BindInstance<ISocialAchievementManager>(manager);
         container.BindInstance<SocialAchievementManager>(manager);
         pSelf.BindIDisposable<SocialAchievementManager>();
       }},
      {91, "DeviceNotificationManager", "", "DeviceNotificationManager", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto manager = container.Instantiate<DeviceNotificationManager>();
         manager->SetServices(container.TryResolve<IUserProfileManager>(), MainLoop(container),
                              container.TryResolve<IBlobManager>());
         container.BindInstance<DeviceNotificationManager>(manager);
         pSelf.BindIDisposable<DeviceNotificationManager>();
       }},
      {92, "AshveldDeviceNotificationScheduler", "", "AshveldDeviceNotificationScheduler", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto scheduler = container.Instantiate<AshveldDeviceNotificationScheduler>(
             container.TryResolve<library::INotificationCenter>(), container.TryResolve<DeviceNotificationManager>(),
             container.TryResolve<IGameData>(), DefaultTime());
         container.BindInstance<AshveldDeviceNotificationScheduler>(scheduler);
         pSelf.BindIDisposable<AshveldDeviceNotificationScheduler>();
       }},
      {93, "ICrashWrapper", "", "CrashWrapper", Resolved, true, "",
       [](QuillonInstaller& pSelf) {
         auto& container = pSelf.RequireContainer();
         auto wrapper = std::make_shared<crashhandling::CrashWrapper>(
             CrashReportingSdk(pSelf), container.TryResolve<login::ILoginManager>(),
             container.TryResolve<library::INotificationCenter>(),
             container.TryResolve<network::IQuillonServerConnection>(), container.TryResolve<IScriptingManager>());
         container.BindInstance<crashhandling::ICrashWrapper>(wrapper);
         container.BindInstance<crashhandling::CrashWrapper>(wrapper);
         pSelf.BindIDisposable<crashhandling::ICrashWrapper>();
         // The crash log's scene object lives across every scene change.
         engine::GameObject::Create(crashhandling::CrashLogTemplate::OBJECT_NAME)
             ->AddComponent<crashhandling::CrashLogTemplate>();
#if defined(VYK_DEBUG)
         // Developer builds record every matched request and reply pair.
         if (auto connection = std::dynamic_pointer_cast<network::QuillonBaseServerConnection>(
                 container.TryResolve<network::IQuillonServerConnection>())) {
           connection->SetReplyMatchedHook(&debug::NetworkMessageMonitor::MessageReceived);
         }
#endif
       }},
      {94, "ScriptableToAudioMap", "", "ScriptableToAudioMap", Given, true,
       "given: ScriptableToAudioMap::Load(), then its Init()",
       [](QuillonInstaller& pSelf) {
         // The built-in resource from the installer's resources folder (engine resources without one).
         std::shared_ptr<ScriptableToAudioMap> map;
         const auto& settings = pSelf.GetGameSettings();
         if (settings && !settings->builtInResourcesFolder.empty()) {
           if (auto text = ReadBuiltInResource(settings->builtInResourcesFolder, ScriptableToAudioMap::RESOURCE_NAME)) {
             map = ScriptableToAudioMap::FromJson(*text);
           } else {
             Debug::LogError(DEBUG_FILTER, "The built-in resource \"ScriptableToAudioMap\" is missing");
           }
         } else {
           map = ScriptableToAudioMap::Load();
         }
         if (!map) return;
         map->Init();
         pSelf.RequireContainer().BindInstance<ScriptableToAudioMap>(map);
         pSelf.BindIDisposable<ScriptableToAudioMap>();
       }},
      {95, "DisposeInstalledContents", "", "DisposeInstalledContents", Given, true,
       "after it: the gesture controllers of rows 1, 2 and 3 are added to its Gestures, in that order",
       [](QuillonInstaller& pSelf) {
         pSelf.installedContents = std::make_shared<DisposeInstalledContents>();
         pSelf.RequireContainer().BindInstance<DisposeInstalledContents>(pSelf.installedContents);
         pSelf.BindIDisposable<DisposeInstalledContents>();
         for (const auto& controller : pSelf.gestureControllers) pSelf.installedContents->Gestures.push_back(controller);
       }},
  };
  return table;
}

// --- installation -------------------------------------------------------------------------------

QuillonInstaller::~QuillonInstaller() {
  // A kickoff or a loading-scene continuation that is still pending must not reach a destroyed
  // installer.
  *alive = false;
  if (kickoff && library::MainLoopUtility::HasInstance()) library::MainLoopUtility::Instance()->StopRoutine(kickoff);
  // The model contexts' game systems hold this installer's services: they end with it, never
  // at process exit after the statics they use.
  if (gameSystemsInitialized) UIModelContextBase::ResetGameSystems();
  if (installedGoToNavigation && GoToNavigation::Installed() == installedGoToNavigation) GoToNavigation::Install(nullptr);
}

di::Container& QuillonInstaller::RequireContainer() const {
  if (container == nullptr) throw std::logic_error("QuillonInstaller: no service container was set");
  return *container;
}

void QuillonInstaller::InstallBuiltInResources() {
  // The built-in resources the client loads by name (the variable database first of all: the
  // loading scene and the start values read it).
  if (builtInResourcesInstalled || !gameSettings || gameSettings->builtInResourcesFolder.empty()) return;
  builtInResourcesInstalled = true;
  library::ScriptableVariableDatabase::SetResourceLoader(
      [folder = gameSettings->builtInResourcesFolder](std::string_view pName) {
        return ReadBuiltInResource(folder, pName);
      });
}

engine::GameObject* QuillonInstaller::CreateFirstSceneAudio() {
  InstallBuiltInResources();
  return VYKAudioScene::Create();
}

#if defined(VYK_DEBUG)
debug::DebugStartupUI* QuillonInstaller::CreateDebugStartupUI() {
  using debug::DebugStartupUI;
  engine::GameObject* stored = engine::Resources::LoadTemplate(DebugStartupUI::TEMPLATE_PATH);
  if (stored == nullptr) {
    stored = DebugStartupUI::CreateTemplate();
    engine::Resources::RegisterTemplate(DebugStartupUI::TEMPLATE_PATH, stored);
  }
  if (auto* storedScreen = stored->GetComponent<DebugStartupUI>()) {
    if (gameSettings && gameSettings->serverConnection) {
      const auto& endpoints = gameSettings->serverConnection->ServerEndpoints();
      if (!endpoints.empty()) storedScreen->SetDefaultAddress(endpoints.front().address);
    }
    if (gameSettings) {
      storedScreen->SetStreamingAssetsUrl(gameSettings->builtInBundlesFolder);
      storedScreen->SetMonitorAddress(gameSettings->serverMonitorUrl);
    }
  }
  engine::GameObject* copy = library::GameContainer::InstantiateTemplate(stored);
  if (copy == nullptr) return nullptr;
  copy->SetActive(true);
  auto* screen = copy->GetComponent<DebugStartupUI>();
  startupUI = engine::Ref<DebugStartupUI>(screen);
  return screen;
}

engine::GameObject* QuillonInstaller::InitializeHUDFPS(engine::Transform* pParent) {
  const engine::GameObject* stored = engine::Resources::LoadTemplate(HUD_FPS_TEMPLATE_PATH);
  if (stored == nullptr) return nullptr;
  engine::GameObject* copy = library::GameContainer::InstantiateTemplate(stored);
  if (copy != nullptr && pParent != nullptr) copy->transform()->SetParent(pParent, false);
  return copy;
}

void QuillonInstaller::InitializeDebugWindows() { DebugMenuServices::Install(RequireContainer()); }

engine::GameObject* QuillonInstaller::CreateDegubMenuInputBlockingCanvas() {
  return DebugMenuServices::CreateInputBlockingCanvas();
}

debug::DebugStartupUI* QuillonInstaller::StartDebugStartup(std::function<void()> pContinue) {
  auto* screen = CreateDebugStartupUI();
  if (screen == nullptr) {
    Debug::LogError(DEBUG_FILTER, std::string("The developer start-up screen could not be made from \"") +
                                      debug::DebugStartupUI::TEMPLATE_PATH + "\".");
    return nullptr;
  }
  RequireContainer().BindInstance<debug::IDebugStartup>(screen->Choices());
  engine::Ref<engine::GameObject> object(screen->gameObject());
  screen->SetServerDebugMenu([object, continuation = std::move(pContinue)] {
    if (auto* shown = object.Get()) shown->SetActive(false);
    if (continuation) continuation();
  });
  return screen;
}
#endif

void QuillonInstaller::InstallBindings() {
  auto& target = RequireContainer();
  if (installed) throw std::logic_error("QuillonInstaller: InstallBindings runs once");
  installed = true;

  InstallBuiltInResources();
  // The data folder holds the preferences, the credentials and the private messages: the user's
  // only (an existing folder is tightened too), and so is every file and folder the client makes
  // from now on, whichever writer makes it.
  ::umask(S_IRWXG | S_IRWXO);
  if (const std::string& dataFolder = engine::Application::persistentDataPath(); !dataFolder.empty()) {
    std::string error;
    if (!engine::StoredFile::MakePrivateFolder(dataFolder, &error)) Debug::LogError("Initialization", error);
  }

  // 1. The services refer to each other in cycles.
  target.SetCircularDependencyCheck(false);
  // 2. Frame-rate and power policy.
  engine::Application::SetRunInBackground(true);
  engine::Application::SetTargetFrameRate(GameFrameRates::STANDARD_FPS);
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  // 3. Landscape only; the kickoff switches to automatic rotation between the two.
  engine::Screen::SetAutorotateToPortrait(false);
  engine::Screen::SetAutorotateToPortraitUpsideDown(false);
  engine::Screen::SetAutorotateToLandscapeLeft(true);
  engine::Screen::SetAutorotateToLandscapeRight(true);
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  // 4.
  library::GameContainer::SetDiContainer(&target);
  // The flows set the lightmap decoding vector on entering the player base.
  LightmapDecoding::Install(&LightmapUtil::SetLightmapShaderDecodingInstructions);
  // The flows' forced sweep of unused assets goes through the throttled sweep of the assets.
  UnusedAssetSweep::Install([] { ResourcesEx::UnloadUnusedAssets(true); });
  // 5. The heartbeat: a component owned by the engine, bound without ownership.
  heartBeatSceneObject = engine::GameObject::Create(HEARTBEAT_OBJECT_NAME);
  auto* heartbeat = heartBeatSceneObject->AddComponent<library::EngineHeartbeat>();
  heartBeat = engine::Ref<library::EngineHeartbeat>(heartbeat);
  target.BindInstance<library::IHeartbeat>(Unowned<library::IHeartbeat>(heartbeat));
  // The particle effect pool lives as long as the heartbeat's object.
  ParticlePool::Create(heartBeatSceneObject->transform());
  // 6. The main-loop utility first, 7. then the notification centre: the heartbeat calls its
  // last subscriber first, so the centre's per-frame work runs before the utility's.
  library::MainLoopUtility::Create(heartbeat, heartbeat, MAIN_LOOP_CALLBACK_COUNT);
  target.BindInstance<library::IMainLoopUtility>(library::MainLoopUtility::Instance());
  library::NotificationCenter::Create(heartbeat);
  target.BindInstance<library::INotificationCenter>(library::NotificationCenter::Instance());
#if defined(VYK_DEBUG)
  // The item-use signals go to the log, for as long as the heartbeat's object lives.
  heartBeatSceneObject->AddComponent<InventoryNotificationsDebugger>();
#endif
  // 8.
  stage = KickoffStage::WaitingForFirstFrame;
  kickoff = library::MainLoopUtility::Instance()->StartRoutine(KickoffGameStartup());
}

engine::Routine QuillonInstaller::KickoffGameStartup() {
  co_await engine::WaitForEndOfFrame{};
  engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
  ReadStoreSettings();
  stage = KickoffStage::CheckingExpansionFile;
  co_await AndroidOBBDownloader::Run(_storeSettings);
  StartGameLoading();
}

void QuillonInstaller::ReadStoreSettings() {
  if (!storeSettingsText) return;
  try {
    const auto json = library::BoundedJson::Parse<nlohmann::json>(*storeSettingsText);
    auto settings = std::make_shared<store::GooglePlayStoreSettings>();
    if (json.contains("IsSplitBinary")) settings->SetIsSplitBinary(json.at("IsSplitBinary").get<bool>());
    _storeSettings = std::move(settings);
  } catch (const std::exception& failure) {
    // The settings stay as they were; the expansion-file check treats missing settings as a
    // whole build.
    Debug::LogWarning(DEBUG_FILTER, fmt::format("The store settings could not be read: {}", failure.what()));
  }
}

void QuillonInstaller::StartGameLoading() {
  stage = KickoffStage::LoadingScene;
  auto mainLoop = RequireContainer().Resolve<library::IMainLoopUtility>();
  loadingScreenSceneLoader =
      std::make_shared<library::SceneLoader>(mainLoop, InitializationManager::LOADING_SCENE_NAME);
  auto load = loadingScreenSceneLoader->LoadSceneParentObjects(true);
  std::weak_ptr<bool> self = alive;
  load->ThenRunInMainThread([this, self] {
    if (!self.lock() || !*self.lock()) return;
    stage = KickoffStage::SettingUpServices;
    try {
      SetupGameInstances();
      StartGameInitialization();
      stage = KickoffStage::Started;
    } catch (...) {
      FailStartup(std::current_exception());
    }
  });
  // Without the loading scene no service is made and the start-up stops here; say so.
  load->RecoverInMainThreadWith([this, self](std::exception_ptr pFailure) {
    if (!self.lock() || !*self.lock()) return;
    FailStartup(pFailure);
  });
}

void QuillonInstaller::SetupGameInstances() {
  library::SequenceStopWatch stopWatch;
  stopWatch.Start();
  gestureTemplates = GestureTemplates();
  // The scenes the game asks for that this client does not build yet are counted, not faults.
  UnbuiltScenes::Declare();
  boundRows.clear();
  skippedRows.clear();
  disposalRows.clear();
  for (const ServiceTableRow& row : ServiceTable()) {
    if (row.IsBound()) {
      currentRow = &row;
      try {
        row.Bind(*this);
      } catch (...) {
        currentRow = nullptr;
        throw;
      }
      currentRow = nullptr;
      boundRows.push_back(row.Number);
      if (rowListener) rowListener(row);
    } else {
      skippedRows.push_back(row.Number);
      Debug::Log(DEBUG_FILTER, fmt::format("Service row {} ({} as {}{}{}) is not bound: {} is not part of this client yet.",
                                           row.Number, row.Class, row.Contract, row.Id.empty() ? "" : " id ",
                                           row.Id, row.Class));
    }
    if (row.Number == BASIC_SETUP_LAST_ROW) stopWatch.Mark(BASIC_SETUP_MARK);
  }
  stopWatch.Mark(ALL_MANAGERS_MARK);
  setupTimings = stopWatch.Text();
  stopWatch.Finish(false);
  PostInstallBindings();
}

void QuillonInstaller::StartGameInitialization() {
  auto manager = RequireContainer().Resolve<IInitializationManager>();
  auto concrete = std::dynamic_pointer_cast<InitializationManager>(manager);
  if (!concrete) throw std::logic_error("QuillonInstaller: the start-up manager is not an InitializationManager");
  concrete->StartGameLoading();
}

// The general named-action table: bound once the window manager is, so that it is injected with it;
// hypertext links run it through the binding core's interface.
void QuillonInstaller::BindGeneralActionTable(di::Container& pContainer) {
  if (pContainer.HasBinding<GameFunctionMap>()) return;
  // "PlayNotification" plays through the overlay's class-wide entry point.
  if (!pContainer.HasBinding<INotificationPlayer>()) {
    pContainer.BindInstance<INotificationPlayer>(std::make_shared<NotificationPlayer>());
  }
  auto table = pContainer.Instantiate<GameFunctionMap>();
  pContainer.BindInstance<GameFunctionMap>(table);
  pContainer.BindInstance<IGameFunctionMap>(table);
}

void QuillonInstaller::ConfigureInitializationManager(InitializationManager& pManager) {
  if (initializationConfigurator) {
    initializationConfigurator(pManager);
    return;
  }
  // The loading screen's controller takes over the installer's loader of the loading scene,
  // which is up already; the UI start-up helper is made through the container.
  di::Container* target = &RequireContainer();
  pManager.SetLoadingControllerFactory(
      LoadingController::Factory(target->Resolve<library::IMainLoopUtility>(), loadingScreenSceneLoader));
  pManager.SetUIInitializationHelperFactory(
      [target]() -> std::shared_ptr<IDeclaresStartupMethods> {
        auto helper = target->Instantiate<UIInitializationHelper>();
        helper->SetNamedActionBinder(BindGeneralActionTable);
        return helper;
      });
}

void QuillonInstaller::BindBundleCache() {
  auto& target = RequireContainer();
  if (target.HasBinding<engine::BundleCache>()) return;
  auto cache = std::make_shared<engine::BundleCache>();
  cache->SetTransport(std::make_shared<live::BundleDownloadTransport>());
  // Downloaded bundles are kept in the persistent data folder, across runs.
  if (!engine::Application::persistentDataPath().empty()) {
    cache->SetFolder(std::filesystem::path(engine::Application::persistentDataPath()) / BUNDLE_CACHE_FOLDER);
  }
  target.BindInstance<engine::BundleCache>(cache);
  // The engine's bundle requests make progress once per frame.
  auto mainLoop = MainLoop(target);
  const library::IHeartbeat::UpdateDelegate pump([cache] { cache->Pump(); });
  mainLoop->SubscribeOnUpdate(pump);
  BindServiceDisposal("BundleCache", [mainLoop, pump] { mainLoop->UnsubscribeOnUpdate(pump); });
}

void QuillonInstaller::BindServiceDisposal(std::string_view pContract, std::function<void()> pDispose,
                                           std::shared_ptr<void> pKeptAlive) {
  auto& target = RequireContainer();
  target.BindInstance<ServiceDisposal>(std::make_shared<ServiceDisposal>(std::move(pDispose), std::move(pKeptAlive)),
                                       pContract);
  target.BindDisposable<ServiceDisposal>(pContract);
  // Under the row's own contract it is the row's disposal; under another, a helper's.
  if (currentRow != nullptr && currentRow->Contract == pContract) NoteRowDisposal();
}

void QuillonInstaller::NoteRowDisposal() {
  if (currentRow != nullptr) disposalRows.push_back(currentRow->Number);
}

void QuillonInstaller::PostInstallBindings() {
  // 1. The device capability tracking, on the frame heartbeat against the default target. It
  // lives for the process; once the heartbeat is gone the evaluator no longer touches it. The
  // evaluator is made here, but the rating starts once the start-up has shown the player base
  // (STARTUP_RESUMED), or at once in a client without a notification bus: the start-up's frames
  // load the game data and build the scenes behind the loading screen for many rating windows,
  // so rating from here would lower a sound device's CPU rating for the start-up's own work.
  library::SystemCapability::Create(
      heartBeat.Get(), std::make_shared<library::FPSCounter>(library::SystemCapabilityConsts::UPDATE_INTERVAL,
                                                             library::Time::Default()));
  if (auto bus = RequireContainer().TryResolve<library::INotificationCenter>()) {
    std::weak_ptr<bool> self = alive;
    bus->AddListener(LoadingNotifications::STARTUP_RESUMED, library::NotifyDelegate<>([self] {
                       const auto live = self.lock();
                       const auto evaluator = library::SystemCapability::CPUEvaluator();
                       if (!live || !*live || !evaluator || evaluator->IsDisposed()) return;
                       if (!evaluator->IsCalculating()) library::SystemCapability::StartTrackCPUCapability();
                     }));
  } else {
    library::SystemCapability::StartTrackCPUCapability();
  }
  // 2. The model contexts' shared game systems, now that every service is bound.
  UIModelContextBase::InitializeGameSystems();
  gameSystemsInitialized = true;
  // The labels of fixed text ids write through the hypertext writer, so their links are live.
  RequireContainer().BindInstance<IHypertextLabelFactory>(std::make_shared<LabelHyperTextFactory>());
  Debug::Log(DEBUG_FILTER, "The model contexts' game systems are initialised.");
  // 3. The game's go-to navigation: go-to buttons and prompts hand their requests to the
  // navigation script through the game-wide rules.
  installedGoToNavigation = std::make_shared<GameGoTo>();
  GoToNavigation::Install(installedGoToNavigation);
  library::ScriptableVariableDatabase::TrySetVariable<std::string>(APP_VERSION_VARIABLE,
                                                                   engine::Application::version());
  library::ScriptableVariableDatabase::TrySetVariable<bool>(IS_DEBUG_VARIABLE, false);
  library::ScriptableVariableDatabase::TrySetVariable<bool>(IS_EDITOR_VARIABLE, false);
  // 4. The game contexts the flows push at the end of the start-up and the base/map switch
  // makes; a factory bound before (by a test or a tool scene) is kept.
  auto& target = RequireContainer();
  if (!target.HasBinding<IGameContextFactory>()) {
    target.BindInstance<IGameContextFactory>(std::make_shared<GameContextFactory>(target));
  }
#if defined(VYK_DEBUG)
  // 5. The developer debug menu, once every service its pages use is bound.
  InitializeDebugWindows();
  if (gameSettings && !gameSettings->developerStartContext.empty()) {
    StartDeveloperContext(gameSettings->developerStartContext);
  }
#endif
}

#if defined(VYK_DEBUG)
void QuillonInstaller::StartDeveloperContext(const std::string& pName) {
  if (pName != "map") {
    Debug::LogError(DEBUG_FILTER, fmt::format("Developer start context \"{}\" is not one of this client's (map).", pName));
    return;
  }
  auto bus = RequireContainer().TryResolve<library::INotificationCenter>();
  if (!bus) return;
  std::weak_ptr<bool> self = alive;
  bus->AddListener(LoadingNotifications::STARTUP_RESUMED, library::NotifyDelegate<>([this, self] {
                     const auto live = self.lock();
                     if (!live || !*live || developerContextPushed || !library::MainLoopUtility::HasInstance()) return;
                     developerContextPushed = true;
                     library::MainLoopUtility::Instance()->StartRoutine(PushDeveloperContext());
                   }));
}

engine::Routine QuillonInstaller::PushDeveloperContext() {
  std::weak_ptr<bool> self = alive;
  auto& target = RequireContainer();
  auto contexts = target.TryResolve<library::IGameContextManager>();
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(target.TryResolve<IWindowUIManager>());
  if (!contexts || !windows || windows->SystemStack() == nullptr) {
    Debug::LogError(DEBUG_FILTER, "Developer start context: no context stack or no system window stack.");
    co_return;
  }
  while (!contexts->IsIdle()) {
    co_await engine::WaitForNextFrame{};
    const auto live = self.lock();
    if (!live || !*live) co_return;
  }
  // The base and the map replace each other through the transition screen.
  Debug::Log(DEBUG_FILTER, "Developer start context: opening the transition to the map.");
  windows->SystemStack()->OpenWindow(std::make_shared<TransitionUIData>(TransitionContext::Map));
  // Once the map's views arrived, the radar opens on the base cell and logs what it shows.
  if (library::MainLoopUtility::HasInstance()) {
    library::MainLoopUtility::Instance()->StartRoutine(
        RadarRunReport::OpenOnBaseOnceMapped(target.TryResolve<library::IDataCenter>(), windows, 900));
  }
}
#endif

void QuillonInstaller::FailStartup(std::exception_ptr pFailure) {
  startupFailure = pFailure;
  stage = KickoffStage::Failed;
  Debug::LogError(DEBUG_FILTER, fmt::format("The start-up stopped: {}", StartupFailureText()));
}

std::string QuillonInstaller::StartupFailureText() const {
  if (!startupFailure) return {};
  try {
    std::rethrow_exception(startupFailure);
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown failure";
  }
}

std::vector<engine::Component*> QuillonInstaller::GestureTemplates() const {
  return gameSettings ? gameSettings->GestureTemplates() : std::vector<engine::Component*>{};
}

void QuillonInstaller::BindGestureController(std::string_view pId, const std::vector<engine::Component*>& pGestures) {
  auto controller = FingerGesturesController::FromComponents(pGestures);
  RequireContainer().BindInstance<IFingerGesturesController>(controller, pId);
  // Disposed by the installer's own teardown (row 95), in row order.
  gestureControllers.push_back(controller);
}

std::vector<engine::Component*> QuillonInstaller::CloneGestures(const std::vector<engine::Component*>& pGestures) {
  std::vector<engine::Component*> copies;
  copies.reserve(pGestures.size());
  for (engine::Component* gesture : pGestures) {
    if (gesture == nullptr || gesture->gameObject() == nullptr) {
      copies.push_back(nullptr);
      continue;
    }
    // The copy of the template's object holds the copy of the template at the same place.
    const auto originals = gesture->gameObject()->GetAllComponents();
    engine::GameObject* copy = engine::Instantiate(gesture->gameObject());
    const auto cloned = copy->GetAllComponents();
    engine::Component* match = nullptr;
    for (size_t i = 0; i < originals.size() && i < cloned.size(); ++i) {
      if (originals[i] == gesture) match = cloned[i];
    }
    copies.push_back(match);
  }
  return copies;
}

// --- teardown -----------------------------------------------------------------------------------

void QuillonInstaller::DisposeInstalledContents::Dispose() {
  if (disposed) return;
  disposed = true;
  for (const auto& gesture : Gestures) {
    if (gesture) gesture->Dispose();
  }
  if (library::MainLoopUtility::HasInstance()) library::MainLoopUtility::Instance()->Dispose();
  if (library::GameContextManager::HasInstance()) library::GameContextManager::Instance()->Dispose();
  // The CPU rating steps on this installation's heartbeat: it stops with the installation.
  library::SystemCapability::Destroy();
  ParticlePool::DisposeSingleton();
  // The model contexts' shared services came from this container: a next installation makes its own.
  UIModelContextBase::ResetGameSystems();
  DebugMenuServices::Destroy();
}

}  // namespace vyk::quillon
