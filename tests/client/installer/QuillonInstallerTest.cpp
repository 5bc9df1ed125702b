// The game installer on the hand-stepped engine: the binding steps, the kickoff, the service
// table's order, the hand-over to the start-up manager and the teardown.

#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "client/installer/QuillonInstaller.h"
#include "client/installer/DebugMenuServices.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Input.h"
#include "platform/engine/Canvas.h"
#include "assets/render/SceneObjectPools.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "social/quests/calendar/CalendarManager.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/objectives/ServerObjectiveManager.h"
#include "social/quests/tasks/AchievementManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "combat/battlefield/FXManager.h"
#include "combat/report/CombatReport.h"
#include "combat/reports/BattleReportManager.h"
#include "player/DatabaseUtil.h"
#include "data/core/GlobalTypeGameData.h"
#include "diag/device/DeviceScalerManager.h"
#include "diag/reporting/CrashWrapper.h"
#include "diag/reporting/TelemetryManager.h"
#include "platform/sdk/CrashSdk.h"

#include <fmt/format.h>
#include <gtest/gtest.h>


#include "app/services/ISharedConditionScripting.h"
#include <unistd.h>

#include <filesystem>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/device/AndroidOBBDownloader.h"
#include "assets/loaders/BattleAssetManager.h"
#include "assets/loaders/CommanderAssetManager.h"
#include "assets/loaders/MapAssetManager.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "app/flow/BasicContext.h"
#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/GameFlowManager.h"
#include "app/startup/IAppUpdateStatus.h"
#include "app/startup/IErrorResponseManager.h"
#include "app/services/IGameColorDefinition.h"
#include "app/flow/IGameContextFactory.h"
#include "app/runtime/IScheduler.h"
#include "app/runtime/ITaskRunner.h"
#include "app/flow/InitializationManager.h"
#include "app/flow/LoadingNotifications.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/flow/TransitionNotifications.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/SimMercenary.h"
#include "data/text/LocalizedTexts.h"
#include "data/text/GameTextInitializationManager.h"
#include "client/installer/IGameSettings.h"
#include "client/world/UnbuiltScenes.h"
#include "assets/input/IFingerGesturesController.h"
#include "core/DataCenter.h"
#include "core/IResourceManager.h"
#include "core/NotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "log/Debug.h"
#include "net/IQuillonServerConnection.h"
#include "net/startup/IAppUpdateManager.h"
#include "net/startup/ILoginManager.h"
#include "net/startup/IServerLoginStartupManager.h"
#include "net/startup/IServerTimeManager.h"
#include "net/startup/IStartupControl.h"
#include "platform/engine/Application.h"
#include "data/text/IStaticTextTargets.h"
#include "social/notifications/AshveldDeviceNotificationScheduler.h"
#include "social/notifications/DeviceNotificationManager.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "account/FacebookContainer.h"
#include "account/TolvManager.h"
#include "assets/bundles/AshveldScriptAssetManager.h"
#include "scripting/AshveldScriptingManager.h"
#include "scripting/commands/IBaseCommandTargets.h"
#include "scripting/commands/IStaticMissionTargets.h"
#include "scripting/commands/IStoryPlayer.h"
#include "scripting/commands/IVideoPlayer.h"
#include "scripting/commands/IBattleContextLauncher.h"
#include "scripting/commands/IBattleReplayControls.h"
#include "scripting/commands/IBuildingGifts.h"
#include "scripting/commands/IMapEntitySelection.h"
#include "net/startup/ITolvManager.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "player/UserManager.h"
#include "tests/support/TestPlatformSettings.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "player/IPlayerDocumentManager.h"
#include "player/IUserProfileManager.h"
#include "economy/boosts/BoostManager.h"
#include "economy/bundles/BundleManager.h"
#include "economy/gifts/GiftingManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/production/IMarchSpeedUpTargets.h"
#include "economy/production/ManufacturingManager.h"
#include "economy/research/TechManager.h"
#include "heroes/MercenaryManager.h"
#include "map/armies/ArmyManager.h"
#include "map/armies/BookmarkManager.h"
#include "social/radar/RadarManager.h"
#include "map/armies/IdleMarchManager.h"
#include "map/armies/RealmManager.h"
#include "map/armies/RelicCityManager.h"
#include "map/armies/RallyManager.h"
#include "map/armies/ScanManager.h"
#include "map/model/MapManager.h"
#include "player/StandaloneLeaderboardManager.h"
#include "social/quests/leaderboards/LeaderboardManager.h"
#include "scripting/shared/ISharedPlayerState.h"
#include "account/ICrashReporter.h"
#include "app/services/IStoreGenericManager.h"
#include "net/ServerConnectionSettings.h"
#include "social/quests/news/NewsManager.h"
#include "platform/sdk/AchievementSdk.h"
#include "social/quests/tasks/SocialAchievementManager.h"
#include "app/services/IBlobManager.h"
#include "app/runtime/TaskRunner.h"
#include "scripting/lua/LuaInterpreter.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "logic/preview/SkillDemo.h"
#include "binding/context/IBaseBuildingLookup.h"
#include "binding/converters/ICombatCategoryRatios.h"
#include "app/startup/IErrorResponseConnection.h"
#include "logic/actions/IReinforcementKicker.h"
#include "logic/actions/IAllianceCommands.h"
#include "logic/actions/IAllianceDonations.h"
#include "social/alliance/AlliancePendingJoinManager.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "logic/actions/IBattleReportSharing.h"
#include "logic/actions/IBoostList.h"
#include "logic/actions/IInventoryCommands.h"
#include "logic/actions/IMarchSelection.h"
#include "logic/actions/IGearBreakdown.h"
#include "logic/actions/IGearUpgrades.h"
#include "logic/actions/IIdleMarchCommands.h"
#include "logic/actions/IRealmTransfers.h"
#include "logic/actions/IManufactureOrders.h"
#include "logic/actions/IAllianceRelations.h"
#include "logic/actions/IArmyReturns.h"
#include "logic/actions/IRallyLookup.h"
#include "logic/actions/IRallyWithdrawals.h"
#include "logic/actions/IScanRecordLookup.h"
#include "logic/actions/ITransactionTester.h"
#include "logic/actions/IMercenaryRescuer.h"
#include "logic/actions/IMercenarySkillUpgrades.h"
#include "logic/actions/IRelicCityGifts.h"
#include "logic/actions/IQuestActions.h"
#include "binding/context/IModelContextServices.h"
#include "data/core/IPlayerSquad.h"
#include "logic/actions/ITechManager.h"
#include "logic/actions/ITransactionTester.h"
#include "logic/actions/IStorePurchases.h"
#include "economy/gifts/GiftbarManager.h"
#include "economy/store/GachaManager.h"
#include "economy/store/StoreGenericManager.h"
#include "economy/store/StoreManager.h"
#include "base/scene/BuildingAssetManager.h"
#include "ui/game/INoticeableSource.h"
#include "screens/hud/NoticeableManager.h"
#include "base/ambience/agents/DynamicAgentsManager.h"
#include "base/PlayerBaseManager.h"
#include "heroes/GearManager.h"
#include "heroes/IGearManager.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/conditions/IBaseBuildingEvents.h"
#include "logic/cheats/CheatManager.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "logic/conditions/ConditionEvaluator.h"
#include "logic/conditions/ConditionSceneObjectController.h"
#include "data/core/IdleMarchSharedData.h"
#include "data/core/TechSharedData.h"
#include "app/device/ExternalInputManager.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/FeedManager.h"
#include "social/feed/MiniChatManager.h"
#include "ui/game/AshveldWorldUIManager.h"
#include "ui/game/GamePrompts.h"
#include "ui/game/IWorldSelectionMenus.h"
#include "ui/game/IWorldSelections.h"
#include "screens/radial/RadialMenuUI.h"
#include "ui/game/PromptUI.h"
#include "ui/windows/input/InputBlockerManager.h"
#include "ui/game/VariableContentManager.h"
#include "ui/windows/widgets/UIAppliedEffectsManager.h"
#include "ui/windows/stack/WindowUIManager.h"
#if defined(VYK_DEBUG)
#include "app/devtools/DebugMenuController.h"
#include "diag/devtools/GameVersionDebugMenu.h"
#include "platform/engine/GUI.h"
#include "tests/support/TempDataFolder.h"
#include "app/flow/IIntroSequence.h"
#include "social/quests/story/AshveldVideoPlayer.h"
#include "social/quests/story/CodexManager.h"
#include "social/quests/story/IntroSequence.h"
#include "social/quests/story/StoryUtil.h"
#endif

namespace vyk::quillon {
namespace {

using di::TypeId;
using Stage = QuillonInstaller::KickoffStage;

class PlayerBaseContext final : public library::BasicContext {
 public:
  PlayerBaseContext() : BasicContext("PlayerBase") {}
};

class PlayerBaseFactory final : public IGameContextFactory {
 public:
  std::shared_ptr<library::IGameContext> CreatePlayerBaseContext() override {
    ++made;
    return std::make_shared<PlayerBaseContext>();
  }
  int made = 0;
};

// A blob store that is ready at once: the server's store waits for the game login, which no
// server answers here, and the start-up waits for the store.
class ReadyBlobs final : public IBlobManager {
 public:
  explicit ReadyBlobs(std::shared_ptr<library::IMainLoopUtility> pMainLoop) : runner(std::move(pMainLoop)) {}
  std::shared_ptr<library::ITask<std::string>> GetStringData(const std::string&) override {
    auto task = runner.CreateDummyTask<std::string>();
    task->Set(std::string());
    return task;
  }
  bool IsReady() override { return true; }
  bool IsDataReady() override { return true; }

 protected:
  library::ITaskRunner& BlobTaskRunner() override { return runner; }
  std::optional<std::string> GetCachedStringData(const std::string&) override { return std::nullopt; }
  std::shared_ptr<library::ITask<void>> SaveStorageRecord(std::shared_ptr<IStorage>, std::function<std::string()>) override {
    auto task = runner.CreateDummyTask();
    task->Done();
    return task;
  }

 private:
  library::TaskRunner runner;
};

// A disposable that writes its name into a shared log (a gesture set's disposal, recorded).
class RecordingDisposable final : public di::IDisposable {
 public:
  RecordingDisposable(std::string pName, std::vector<std::string>* pLog, bool pThrows = false)
      : name(std::move(pName)), log(pLog), throws(pThrows) {}
  void Dispose() override {
    log->push_back(name);
    if (throws) throw std::runtime_error(name + " failed");
  }
  std::string name;
  std::vector<std::string>* log;
  bool throws;
};

// Lets a test hand the installer gesture controllers.
class TestInstaller final : public QuillonInstaller {
 public:
  void AddGestureController(std::shared_ptr<di::IDisposable> pController) {
    gestureControllers.push_back(std::move(pController));
  }
  int postInstallCalls = 0;
  void PostInstallBindings() override {
    ++postInstallCalls;
    QuillonInstaller::PostInstallBindings();
  }
};

class QuillonInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AndroidOBBDownloader::ResetState();
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    installer = engine::GameObject::Create("SceneContext")->AddComponent<TestInstaller>();
    auto settings = std::make_shared<GameSettings>();
    settings->platformSettings = testing::TestPlatformSettings();
    installer->SetGameSettings(settings);
    installer->SetContainer(container.get());
    installer->SetRowListener([this](const ServiceTableRow& pRow) {
      rows.push_back(pRow.Number);
      for (const auto& hook : rowHooks) hook(pRow);
    });
    bindSubscription = container->SubscribeBind([this](const di::BindInfo& pInfo) {
      binds.push_back(pInfo.contract);
      bindIds.emplace_back(pInfo.id);
    });
  }

  void TearDown() override {
    bindSubscription.Reset();
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    if (!dataFolder.empty()) testing::EndLoopbackClientTest(dataFolder);
    lua::LuaInterpreter::SetDefaultLimits(lua::LuaLimits{});
    library::ScriptableVariableDatabase::SetInstance(nullptr);
    AndroidOBBDownloader::ResetState();
    engine::Application::ResetToDefaults();
    engine::Screen::ResetToDefaults();
  }

  void Step(int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) engine->Step(1.0f / 30);
  }

  // Steps until the kickoff has handed over (or failed); at most pLimit frames.
  void StepUntilStarted(int pLimit = 10) {
    for (int i = 0; i < pLimit && installer->Stage() != Stage::Started && installer->Stage() != Stage::Failed; ++i) {
      Step();
    }
  }

  // A device that updated its assets before (the UI jobs need not wait for a live update): the
  // client installed offline, started and its UI start-up run; the window manager it bound.
  std::shared_ptr<WindowUIManager> StartWithTheWindowSystem() {
    engine::PlayerPrefs::SetInt(AshveldAssetManager::VERSION_KEY, 1);
    InstallOffline();
    StepUntilStarted();
    EXPECT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
    Step(20);
    engine::PlayerPrefs::DeleteKey(AshveldAssetManager::VERSION_KEY);
    return std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
  }

  std::shared_ptr<InitializationManager> StartupManager() {
    return std::dynamic_pointer_cast<InitializationManager>(container->TryResolve<IInitializationManager>());
  }

  // Records the start-up's jobs, notifications and context changes into one log.
  void RecordStartup() {
    rowHooks.push_back([this](const ServiceTableRow& pRow) {
      if (pRow.Number == 7) {
        container->Resolve<library::IGameContextManager>()->SubscribeOnContextStarted(
            [this](const std::string& pName) { log.push_back("context started " + pName); });
      }
      if (pRow.Number == 8) {
        auto& loader = container->Resolve<IInitializationManager>()->InitializationLoader();
        loader.SubscribeJobFinished(
            [this](const std::string& pName, IDependencyLoader&) { log.push_back("job " + pName); });
        loader.SubscribeJobFailed(
            [this](const std::string& pName, IDependencyLoader&) { log.push_back("failed " + pName); });
      }
    });
    auto bus = container->Resolve<library::INotificationCenter>();
    bus->AddListener(LoadingNotifications::STARTUP_RESUMED, [this] { log.push_back("STARTUP_RESUMED"); });
    bus->AddListener(TransitionNotifications::TRANSITION_TO_BASE, [this] { log.push_back("TRANSITION_TO_BASE"); });
  }

  size_t CountOf(const std::string& pEntry) const { return std::count(log.begin(), log.end(), pEntry); }
  ptrdiff_t IndexOf(const std::string& pEntry) const {
    auto found = std::find(log.begin(), log.end(), pEntry);
    return found == log.end() ? -1 : found - log.begin();
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  di::Container::BindSubscription bindSubscription;
  TestInstaller* installer = nullptr;
  // Installs without a server, with a player base factory, blobs that are ready at once and a
  // user service made by hand (it registers no start-up jobs: without a server its blocking job
  // would wait for game data that never comes), so the start-up's services come up offline. The
  // player base itself is not entered offline: the scripts' start, a blocking job, waits for the
  // login (see InstallAgainstTheLocalServer).
  std::shared_ptr<PlayerBaseFactory> InstallOffline() {
    auto factory = std::make_shared<PlayerBaseFactory>();
    container->BindInstance<IGameContextFactory>(factory);
    installer->InstallBindings();
    container->BindInstance<IBlobManager>(std::make_shared<ReadyBlobs>(container->Resolve<library::IMainLoopUtility>()));
    container->BindInstance<UserManager>(
        std::make_shared<UserManager>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    // The roster's start-up holds the loading screen until the player document arrives, which
    // never happens without a server.
    container->BindInstance<mercenary::IMercenaryManager>(
        std::make_shared<mercenary::MercenaryManager>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    // So does the map's set-up, which waits for the game data.
    container->BindInstance<map::IMapManager>(std::make_shared<map::MapManager>(
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    return factory;
  }

  // Installs as client/main does against a local server that lets a guest in and sends the sample
  // player document (so the blob store's and the document's start-up jobs run as in a real start),
  // with the client's built-in resources and bundles (its scripts among them) and a player base
  // factory: the start-up can reach the player base.
  std::shared_ptr<PlayerBaseFactory> InstallAgainstTheLocalServer() {
    dataFolder = testing::BeginLoopbackClientTest("vyk-quillon-installer");
    server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
    resources.emplace();
    auto settings = std::make_shared<GameSettings>();
    settings->platformSettings = testing::TestPlatformSettings();
    settings->builtInResourcesFolder = VYK_CLIENT_RESOURCES_DIR;
    settings->assetBundleFolder = testing::ClientBundleFolder(dataFolder);
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(testing::LoopbackSession(*server, dataFolder));
    rowHooks.push_back(testing::GuestAutoLogin(*container));
    auto factory = std::make_shared<PlayerBaseFactory>();
    container->BindInstance<IGameContextFactory>(factory);
    installer->InstallBindings();
    return factory;
  }

  // Steps frames until pDone answers true (at most pMaxFrames frames and a minute), leaving the
  // loopback traffic a slice of real time after each frame.
  bool StepUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(60), 1.0f / 30);
  }

  // The player base's context is current and the stack has no step in progress.
  bool InThePlayerBase() {
    auto contexts = container->TryResolve<library::IGameContextManager>();
    return contexts && contexts->IsIdle() && contexts->IsCurrentContextOfType<PlayerBaseContext>();
  }

  std::filesystem::path dataFolder;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::optional<testing::ClientBuiltInResources> resources;
  std::vector<std::function<void(const ServiceTableRow&)>> rowHooks;
  std::vector<TypeId> binds;
  std::vector<std::string> bindIds;
  std::vector<int32_t> rows;
  std::vector<std::string> log;
};

// --- the table --------------------------------------------------------------------------------

TEST(QuillonInstallerTable, HoldsRowsOneToNinetyFiveInOrder) {
  const auto& table = QuillonInstaller::ServiceTable();
  ASSERT_EQ(table.size(), 95u);
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].Number, static_cast<int32_t>(i + 1));
    EXPECT_FALSE(table[i].Contract.empty()) << "row " << table[i].Number;
    EXPECT_FALSE(table[i].Class.empty()) << "row " << table[i].Number;
  }
}

TEST(QuillonInstallerTable, RowsWithSpecialRules) {
  const auto& table = QuillonInstaller::ServiceTable();
  auto row = [&](int32_t pNumber) -> const ServiceTableRow& { return table.at(pNumber - 1); };
  // Only the game data, the player-base manager and the commander assets are lazy.
  std::vector<int32_t> lazy;
  for (const auto& entry : table) {
    if (entry.How == ServiceCreation::Lazy) lazy.push_back(entry.Number);
  }
  EXPECT_EQ(lazy, (std::vector<int32_t>{13, 35, 36}));
  // The objective service is bound twice: the single one, and the server's under "Server".
  EXPECT_EQ(row(30).Contract, "IObjectiveManager");
  EXPECT_TRUE(row(30).Id.empty());
  EXPECT_EQ(row(31).Contract, "IObjectiveManager");
  EXPECT_EQ(row(31).Id, "Server");
  EXPECT_EQ(row(31).Class, "ServerObjectiveManager");
  // The three gesture controllers share a contract under their ids.
  EXPECT_EQ(row(1).Id, "radar_gesture_controller");
  EXPECT_EQ(row(2).Id, "map_gesture_controller");
  EXPECT_EQ(row(3).Id, "base_gesture_controller");
  // The leaderboard service is never disposed; the installer's own teardown comes last.
  EXPECT_FALSE(row(77).Disposal);
  EXPECT_TRUE(row(76).Disposal);
  EXPECT_TRUE(row(95).Disposal);
  EXPECT_EQ(row(95).Class, "DisposeInstalledContents");
}

TEST(QuillonInstallerTable, BindsTheServicesThisClientHas) {
  std::vector<int32_t> bound;
  for (const auto& entry : QuillonInstaller::ServiceTable()) {
    if (entry.IsBound()) bound.push_back(entry.Number);
  }
  EXPECT_EQ(bound,
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                  25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53,
                                  54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82,
                                  83, 84, 85, 86, 87, 88,
                                  89, 90, 91, 92, 93, 94, 95}));
}

// --- the binding steps ------------------------------------------------------------------------

TEST_F(QuillonInstallerTest, InstallBindingsSetsThePolicyAndTheThreeMainLoopServices) {
  installer->InstallBindings();

  EXPECT_FALSE(container->IsCircularDependencyCheckEnabled());
  EXPECT_TRUE(engine::Application::runInBackground());
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_FALSE(engine::Screen::autorotateToPortrait());
  EXPECT_FALSE(engine::Screen::autorotateToPortraitUpsideDown());
  EXPECT_TRUE(engine::Screen::autorotateToLandscapeLeft());
  EXPECT_TRUE(engine::Screen::autorotateToLandscapeRight());
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(library::GameContainer::Container(), container.get());

  ASSERT_NE(engine::GameObject::Find(QuillonInstaller::HEARTBEAT_OBJECT_NAME), nullptr);
  ASSERT_NE(ParticlePool::Instance(), nullptr) << "the particle pool is ready";
  EXPECT_EQ(ParticlePool::Instance()->transform()->parent(),
            engine::GameObject::Find(QuillonInstaller::HEARTBEAT_OBJECT_NAME)->transform());
  EXPECT_EQ(binds, (std::vector<TypeId>{TypeId::Of<library::IHeartbeat>(), TypeId::Of<library::IMainLoopUtility>(),
                                        TypeId::Of<library::INotificationCenter>()}));
  EXPECT_EQ(installer->Stage(), Stage::WaitingForFirstFrame);

  // The kickoff waits for the end of the first frame, then rotates automatically.
  Step();
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::AutoRotation);
  EXPECT_NE(installer->Stage(), Stage::WaitingForFirstFrame);
}

TEST_F(QuillonInstallerTest, InstallBindingsNeedsAContainerAndRunsOnce) {
  installer->SetContainer(nullptr);
  EXPECT_THROW(installer->InstallBindings(), std::logic_error);
  installer->SetContainer(container.get());
  installer->InstallBindings();
  EXPECT_THROW(installer->InstallBindings(), std::logic_error);
}

TEST_F(QuillonInstallerTest, NotificationCentreRunsBeforeTheMainLoopUtilityEveryFrame) {
  installer->InstallBindings();
  auto bus = container->Resolve<library::INotificationCenter>();
  auto mainLoop = container->Resolve<library::IMainLoopUtility>();
  const library::NotificationKey<> key{"Test.Installer.ORDER"};
  std::vector<std::string> order;
  bus->AddListener(key, [&] { order.push_back("notification"); });
  // Both are handed over from another thread, so each is delivered by its own per-frame work.
  std::thread worker([&] {
    mainLoop->RunOnMainThread([&] { order.push_back("main-loop action"); });
    bus->Notify(key);
  });
  worker.join();
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"notification", "main-loop action"}));
}

// --- the kickoff ------------------------------------------------------------------------------

TEST_F(QuillonInstallerTest, KickoffLoadsTheLoadingSceneThenBindsTheTableInOrder) {
  installer->InstallBindings();
  binds.clear();
  Step();  // end of the first frame: store settings, expansion check, the scene load starts
  EXPECT_EQ(installer->Stage(), Stage::LoadingScene);
  EXPECT_TRUE(AndroidOBBDownloader::IsDownloaded());
  EXPECT_TRUE(binds.empty()) << "no service is made before the loading scene is up";
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  EXPECT_TRUE(engine::SceneManager::GetSceneByName(InitializationManager::LOADING_SCENE_NAME).IsValid());

  const std::vector<TypeId> expected = {
      TypeId::Of<IFingerGesturesController>(),                      // 1 (radar)
      TypeId::Of<IFingerGesturesController>(),                      // 2 (map)
      TypeId::Of<IFingerGesturesController>(),                      // 3 (base)
      TypeId::Of<IGameSettings>(),                                  // 4
      TypeId::Of<IServerConnectionSettings>(),                      //   its connection settings
      TypeId::Of<SessionStartupSettings>(),                         //   with the game settings
      TypeId::Of<network::IQuillonServerConnection>(),              // 5
      TypeId::Of<library::ITaskRunner>(),                           // 6
      TypeId::Of<library::IGameContextManager>(),                   // 7
      TypeId::Of<IInitializationManager>(),                         // 8
      TypeId::Of<IStartupControl>(),                                //   over the start-up manager
      TypeId::Of<library::IDataCenter>(),                           // 9
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its disposal
      TypeId::Of<IPlayerDocumentManager>(),                         // 10
      TypeId::Of<sdk::ScriptedSocialSdk>(),                         // 11: the social SDK stand-in
      TypeId::Of<sdk::ISocialSdk>(),                                //   as the SDK
      TypeId::Of<FacebookContainer>(),                              //   the container over it
      TypeId::Of<engine::BundleCache>(),                            // 12: the engine's bundle cache
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its pump's disposal
      TypeId::Of<IAshveldAssetManager>(),                           //   the asset manager
      TypeId::Of<IAssetVersioningStatus>(),                         //   its versioning facts
      TypeId::Of<IAssetBundleUpdateTarget>(),                       //   what the live update needs of it
      TypeId::Of<AshveldAssetManager>(),                            //   and its bundle folders
      TypeId::Of<IGameData>(),                                      // 13
      TypeId::Of<GameData>(),                                       //   as its class
      TypeId::Of<IErrorDisplayPackages>(),                          //   the same game data
      TypeId::Of<IGameFlowManager>(),                               // 14
      TypeId::Of<login::ILoginManager>(),                           // 15
      TypeId::Of<IErrorMessageFunctionMap>(),                       //   its reactions
      TypeId::Of<IErrorResponseManager>(),                          // 16
      TypeId::Of<IBlobManager>(),                                   // 17
      TypeId::Of<GameTextInitializationManager>(),                  // 18
      TypeId::Of<ILocalizedTexts>(),                                //   the texts
      TypeId::Of<IGameText>(),                                      //   the same
      TypeId::Of<ITinyGameText>(),                                  //   the boot texts
      TypeId::Of<sdk::ScriptedPlatformSdk>(),                       // 19: the platform SDK stand-in
      TypeId::Of<sdk::IAttributionSdk>(),                           //   the attribution SDK stand-in
      TypeId::Of<sdk::CrashSdk>(),                                  //   the crash SDK first
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its poster's disposal
      TypeId::Of<ICrashReporter>(),                                 //   the platform's crash calls to it
      TypeId::Of<ITolvManager>(),                                   //   the platform service
      TypeId::Of<TolvManager>(),                                    //   as its class
      TypeId::Of<ITelemetryManager>(),                              //   the telemetry service
      TypeId::Of<telemetry::TelemetryManager>(),                    //   and its own class
      TypeId::Of<IAppUpdateManager>(),                              // 21
      TypeId::Of<IAppUpdateStatus>(),                               //   what the update prompt reads
      TypeId::Of<ExternalInputManager>(),                           // 22
      TypeId::Of<IExternalInputManager>(),                          //   as the device status sees it
      TypeId::Of<IServerConnectionStartupManager>(),                // 23
      TypeId::Of<initialization::IServerLoginStartupManager>(),     // 24
      TypeId::Of<servertime::IServerTimeManager>(),                 // 25
      TypeId::Of<library::IScheduler>(),                            // 26
      TypeId::Of<feed::FeedEventTemplateManager>(),                 // 27: the feed row templates
      TypeId::Of<feed::IFeedEventTemplateCreator>(),                // 28: its creator
      TypeId::Of<IConditionEvaluator>(),                            // 29
      TypeId::Of<ConditionEvaluator>(),                             //   as its class
      TypeId::Of<ILevelConditionEvaluator>(),                       //   as the simulated mercenaries' level check
      TypeId::Of<IObjectiveManager>(),                              // 30: the client's objectives
      TypeId::Of<objectives::IObjectiveManager>(),                  //   the whole service
      TypeId::Of<objectives::ObjectiveManager>(),                   //   as its class
      TypeId::Of<IUserObjectiveEvents>(),                           //   as the user service reports
      TypeId::Of<objectives::IObjectiveManager>(),                  // 31: the server's, under "Server"
      TypeId::Of<objectives::ServerObjectiveManager>(),             //   as its class
#if defined(VYK_DEBUG)
      TypeId::Of<objectives::IDebugObjectiveManager>(),             //   its developer cheats
#endif
      TypeId::Of<IUserProfileManager>(),                            // 32
      TypeId::Of<IGearManager>(),                                   // 33: the gear service
      TypeId::Of<IGearUpgrades>(),                                  //   as the server actions see it
      TypeId::Of<IGearBreakdown>(),                                 //   as the panels' breakdown sees it
      TypeId::Of<gear::GearManager>(),                              //   as its class
      TypeId::Of<IBuildingAssetManager>(),                          // 34: the building models
      TypeId::Of<BuildingAssetManager>(),                           //   as its class
      TypeId::Of<IPlayerBaseManager>(),                             // 35: the base service
      TypeId::Of<IBaseBuildingEvents>(),                            //   the world UI's constructed buildings
      TypeId::Of<IBuildingCommands>(),                              //   as the actions' building commands
      TypeId::Of<INoticeableSource>(),                              //   as the base's badge source
      TypeId::Of<PlayerBaseManager>(),                              //   as its class
      TypeId::Of<ICommanderAssetManager>(),                         // 36 (made when first asked for)
      TypeId::Of<ILightmapApplier>(),                               // 37: the baked lightmaps it applies
      TypeId::Of<MapAssetManager>(),                                //   the map's loader
      TypeId::Of<IMapAssetManager>(),                               //   as the map sees it
      TypeId::Of<BattleAssetManager>(),                             // 38
      TypeId::Of<IBattleAssetManager>(),                            //   the marker the table names
      TypeId::Of<IRallyManager>(),                                  // 39
      TypeId::Of<IRallyWithdrawals>(),                              //   as the radial menu sees it
      TypeId::Of<IRallyLookup>(),                                   //   as the radar's rally rows read it
      TypeId::Of<rally::RallyManager>(),                            //   as its class
      TypeId::Of<AllianceManager>(),                                // 40
      TypeId::Of<IAllianceManager>(),                               //   the army services' and model contexts' questions
      TypeId::Of<IAllianceCommands>(),                              //   as the server actions see it
      TypeId::Of<IAllianceRelations>(),                             //   as the radial menu sees it
      TypeId::Of<army::IArmyManager>(),                             // 41
      TypeId::Of<army::ArmyManager>(),                              //   as its class
      TypeId::Of<IReinforcementKicker>(),                           //   as the server actions see it
      TypeId::Of<IArmyReturns>(),                                   //   as the radial menu sees it
      TypeId::Of<boosts::IBoostManager>(),                          // 42
      TypeId::Of<boosts::BoostManager>(),                           //   as its class
      TypeId::Of<IBoostList>(),                                     //   as the boost list pop-up sees it
      TypeId::Of<ICalendarManager>(),                               // 43
      TypeId::Of<calendar::CalendarManager>(),                      //   as its class
      TypeId::Of<map::IMapManager>(),                               // 44
      TypeId::Of<map::MapManager>(),                                //   as its class
      TypeId::Of<army::IPlayerBaseLocation>(),                      //   the army service's base cell
      TypeId::Of<IMarchSelection>(),                                //   as the panels' march go-to sees it
      TypeId::Of<mercenary::IMercenaryManager>(),                   // 45
      TypeId::Of<mercenary::MercenaryManager>(),                    //   as its class
      TypeId::Of<IMercenaryRescuer>(),                              //   as the server actions see it
      TypeId::Of<IMercenarySkillUpgrades>(),                        //   as the skill action sees it
      TypeId::Of<ISquadRoster>(),                                   //   as the squad list sees it
      TypeId::Of<CheatManager>(),                                   // 46
      TypeId::Of<ICheatManager>(),                                  //   as the features see it
      TypeId::Of<TechManager>(),                                    // 47
      TypeId::Of<ITechManager>(),                                   //   as the server actions see it
      TypeId::Of<IInventoryCommands>(),                             // 48: as the server actions see it
      TypeId::Of<IInventoryManager>(),                              //   as the features see it
      TypeId::Of<InventoryManager>(),                               //   as its class
      TypeId::Of<ITransactionTester>(),                             //   the radial menu's cost test
      TypeId::Of<StoreManager>(),                                   // 49: the item store
      TypeId::Of<RadarManager>(),                                   // 50
      TypeId::Of<BookmarkManager>(),                                // 51
      TypeId::Of<feed::FeedManager>(),                              // 52
      TypeId::Of<IBattleReportSharing>(),                           //   as the report sharing sees it
      TypeId::Of<InputBlockerManager>(),                            // 53
      TypeId::Of<IInputBlockerManager>(),                           //   as its callers see it
      TypeId::Of<IWindowUISystemLoader>(),                          //   the window system's loader
      TypeId::Of<IWorldSelectionMenus>(),                           //   the radial menu on map selections
      TypeId::Of<IWorldSelectionFeed>(),                            //   the world windows' selections
      TypeId::Of<radial::IAllianceDataLookup>(),                    //   the radial menu's alliance look-ups
      TypeId::Of<NotificationOverlayOpener>(),                      //   the notification overlay's opening
      TypeId::Of<IGamePrompts>(),                                   //   the game-wide rules' prompts
      TypeId::Of<IStoryPlayer>(),                                   //   the scripts' stories
      TypeId::Of<IVideoPlayer>(),                                   //   the scripts' full-screen videos
      TypeId::Of<VariableContentManager>(),                         // 54
      TypeId::Of<IVariableContentManager>(),                        //   as the script commands see it
      TypeId::Of<UIAppliedEffectsManager>(),                        // 55
      TypeId::Of<IUIAppliedEffectsManager>(),                       //   as the script commands see it
      TypeId::Of<IGameColorDefinition>(),                           // 56
      TypeId::Of<ILiveUpdateManager>(),                             // 57
      TypeId::Of<IGachaManager>(),                                  // 58
      TypeId::Of<manufacturing::IManufacturingManager>(),           // 59
      TypeId::Of<manufacturing::ManufacturingManager>(),            //   as its class
      TypeId::Of<IManufactureOrders>(),                             //   as the server actions see it
      TypeId::Of<manufacturing::IMarchSpeedUpTargets>(),            //   the speed-up list's march entries
      TypeId::Of<IGiftingManager>(),                                // 60
      TypeId::Of<GiftingManager>(),                                 //   as its class
      TypeId::Of<IRelicCityGifts>(),                                //   as the relic city action sees it
      TypeId::Of<IScanManager>(),                                   // 61
      TypeId::Of<IScanRecordLookup>(),                              //   as the radial menu sees it
      TypeId::Of<ScanManager>(),                                    //   as its class
      TypeId::Of<IAlliancePendingJoinManager>(),                    // 62
      TypeId::Of<AlliancePendingJoinManager>(),                     //   as its class
      TypeId::Of<IAllianceDonationRequestManager>(),                // 63
      TypeId::Of<IAllianceDonations>(),                             //   as the server actions see it
      TypeId::Of<AllianceDonationRequestManager>(),                 //   as its class
      TypeId::Of<AshveldScriptAssetManager>(),                      // 64: the script texts
      TypeId::Of<IScriptAssetManager>(),                            //   as the interpreters' source
      TypeId::Of<IScriptingManager>(),                              //   the game scripts
      TypeId::Of<AshveldScriptingManager>(),                        //   as their class
      TypeId::Of<IMapEntitySelection>(),                            //   the game commands' map selection,
      TypeId::Of<IBuildingGifts>(),                                 //   building gifts
      TypeId::Of<IBattleContextLauncher>(),                         //   replay contexts,
      TypeId::Of<IBattleReplayControls>(),                          //   the running replay
      TypeId::Of<IBaseCommandTargets>(),                            //   and the base's slots and tags
      TypeId::Of<IStaticMissionTargets>(),                          //   and the static missions' markers
      TypeId::Of<ISharedPlayerState>(),                             //   the scripts' player state
      TypeId::Of<ISharedScriptingManager>(),                        //   the shared logic
      TypeId::Of<SharedScriptingManager>(),                         //   and its own class
      TypeId::Of<IArmyPowerCalculator>(),                           //   the game data's power calculator
      TypeId::Of<ISharedConditionScripting>(),                      //   its condition module
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its disposal
      TypeId::Of<ICombatCategoryRatios>(),                          //   the converters' combat graph
      TypeId::Of<IBaseBuildingLookup>(),                            //   and the player's buildings
      TypeId::Of<IGameObjectConverters>(),                          //   the game-object converters
#if defined(VYK_DEBUG)
      TypeId::Of<demo::IMercenaryModelContextConverter>(),          //   the preview screens' converter
#endif
      TypeId::Of<UserManager>(),                                    // 66
      TypeId::Of<IBundleManager>(),                                 // 67
      TypeId::Of<BundleManager>(),                                  //   as its class
      TypeId::Of<tasks::IPlayerTaskManager>(),                      // 68
      TypeId::Of<tasks::PlayerTaskManager>(),                       //   as its class
      TypeId::Of<IPlayerTaskCollector>(),                           //   as the panels' actions see it
      TypeId::Of<recommended::IRecommendedManager>(),               // 69
      TypeId::Of<recommended::RecommendedManager>(),                //   as its class
      TypeId::Of<IRecommendedActionCollector>(),                    //   as the panels' actions see it
      TypeId::Of<achievement::IAchievementManager>(),               // 70
      TypeId::Of<achievement::AchievementManager>(),                //   as its class
      TypeId::Of<IAchievementObjectiveSource>(),                    //   as the window manager reads its texts
      TypeId::Of<IBattleReportManager>(),                           // 71
      TypeId::Of<BattleReportManager>(),                            //   as its class
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its disposal
      TypeId::Of<IStaticMissionManager>(),                          // 72
      TypeId::Of<StaticMissionManager>(),                           //   as its class
      TypeId::Of<INewsManager>(),                                   // 73
      TypeId::Of<news::NewsManager>(),                              //   as its class
      TypeId::Of<feed::MiniChatManager>(),                          // 74
      TypeId::Of<feed::IMiniChatManager>(),                         //   as the HUD and the map see it
      TypeId::Of<NoticeableManager>(),                              // 75: the attention badges
      TypeId::Of<INoticeableManager>(),                             //   as the badge views see it
      TypeId::Of<IDynamicAgentsManager>(),                          // 76: the base's walking agents
      TypeId::Of<IDynamicAgents>(),                                 //   as the scripts' commands see them
      TypeId::Of<DynamicAgentsManager>(),                           //   as its class
      TypeId::Of<ILeaderboardManager>(),                            // 77: the server's leaderboards
      TypeId::Of<LeaderboardManager>(),                             //   as the service itself
      TypeId::Of<FXManager>(),                                      // 78
      TypeId::Of<IFXManager>(),                                     //   as effects users see it
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its disposal
      TypeId::Of<library::IResourceManager>(),                      // 79
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its disposal
      TypeId::Of<IStandaloneLeaderboardGameData>(),                 // 80: its game data
      TypeId::Of<standalone::IStandaloneLeaderboardManager>(),      //   the leaderboards
      TypeId::Of<IGiftbarManager>(),                                // 81: the gift bars
      TypeId::Of<GiftbarManager>(),                                 //   as its class
      TypeId::Of<IStoreGenericManager>(),                           // 82: the generic stores
      TypeId::Of<IStorePurchases>(),                                //   as the store purchase
      TypeId::Of<StoreGenericManager>(),                            //   as its class
      TypeId::Of<library::device::DeviceScalerManager>(),           // 83
      TypeId::Of<IDeviceScalerManager>(),                           //   as the loading prompt sees it
      TypeId::Of<ConditionSceneObjectController>(),                 // 84
      TypeId::Of<IConditionSceneObjectController>(),                //   as the game flows see it
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its disposal
      TypeId::Of<ICodexManager>(),                                  // 85: the codex
      TypeId::Of<CodexManager>(),                                   //   as its class
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its disposal
      TypeId::Of<IBountyManager>(),                                 // 86
      TypeId::Of<BountyManager>(),                                  //   as its class
      TypeId::Of<IIdleMarchCommands>(),                             // 87
      TypeId::Of<IIdleMarchManager>(),                              //   as the model contexts see it
      TypeId::Of<army::IdleMarchManager>(),                         //   as its class
      TypeId::Of<IRelicCityManager>(),                              // 88
      TypeId::Of<army::RelicCityManager>(),                         //   as its class
      TypeId::Of<IRealmManager>(),                                  // 89
      TypeId::Of<IRealmTransfers>(),                                //   as the server actions see it
      TypeId::Of<army::RealmManager>(),                             //   as its class
      TypeId::Of<sdk::ScriptedAchievementSdk>(),                    // 90: the platform's achievements
      TypeId::Of<sdk::IAchievementSdk>(),                           //   as the bridge reaches them
      TypeId::Of<ISocialAchievementManager>(),                      //
      TypeId::Of<SocialAchievementManager>(),                       //   as its class
      TypeId::Of<DeviceNotificationManager>(),                      // 91
      TypeId::Of<AshveldDeviceNotificationScheduler>(),             // 92
      TypeId::Of<crashhandling::ICrashWrapper>(),                   // 93
      TypeId::Of<crashhandling::CrashWrapper>(),                    //   and its own class
      TypeId::Of<QuillonInstaller::DisposeInstalledContents>(),     // 95
      TypeId::Of<IHypertextLabelFactory>(),                         // after the table: the fixed-text labels' writer
      TypeId::Of<IGameContextFactory>(),                            //   and the game contexts' factory
  };
  auto names = [](const std::vector<TypeId>& pTypes) {
    std::vector<std::string> texts;
    for (const TypeId& type : pTypes) texts.emplace_back(type.DebugName());
    return texts;
  };
  {
    // Readable when it fails: the first place the two lists part, with a few names either side.
    const auto got = names(binds), want = names(expected);
    size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    if (at < got.size() || at < want.size()) {
      std::string report;
      for (size_t i = at >= 3 ? at - 3 : 0; i < at + 4; ++i) {
        report += fmt::format("  {}: {} | {}\n", i, i < got.size() ? got[i] : "-", i < want.size() ? want[i] : "-");
      }
      ADD_FAILURE() << "bound | expected, parting at " << at << ":\n" << report;
    }
  }
  EXPECT_EQ(binds, expected);
  EXPECT_EQ(rows, installer->BoundRows());
  EXPECT_EQ(installer->BoundRows().size() + installer->SkippedRows().size(), 95u);
  EXPECT_EQ(installer->postInstallCalls, 1);
  // The stopwatch marks the basic set-up and the whole table.
  EXPECT_NE(installer->SetupTimings().find(QuillonInstaller::BASIC_SETUP_MARK), std::string::npos);
  EXPECT_NE(installer->SetupTimings().find(QuillonInstaller::ALL_MANAGERS_MARK), std::string::npos);
  // The default game flow was chosen before the hand-over.
  auto flows = container->Resolve<IGameFlowManager>();
  ASSERT_NE(flows->CurrentFlow(), nullptr);
  EXPECT_EQ(flows->CurrentFlow()->FlowName(), "DefaultGameFlow");
  EXPECT_TRUE(StartupManager()->WasManagerInitialized());
}

// Rows 29, 65 and 84: the one condition evaluator, initialised with the shared script right after
// that service is made, and the condition scene object controller, which the default game flow
// enables once the player base is up.
TEST_F(QuillonInstallerTest, TheConditionServicesAreBoundAndTheControllerIsEnabledAtTheKickoff) {
  auto factory = InstallAgainstTheLocalServer();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  auto evaluator = container->Resolve<ConditionEvaluator>();
  ASSERT_NE(evaluator, nullptr);
  EXPECT_EQ(container->Resolve<IConditionEvaluator>(), std::static_pointer_cast<IConditionEvaluator>(evaluator));
  EXPECT_EQ(container->Resolve<ILevelConditionEvaluator>(), std::static_pointer_cast<ILevelConditionEvaluator>(evaluator));
  EXPECT_TRUE(evaluator->IsInitialized()) << "row 65 hands it the shared script";
  auto controller = container->Resolve<ConditionSceneObjectController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(container->Resolve<IConditionSceneObjectController>().get(),
            static_cast<IConditionSceneObjectController*>(controller.get()));
  EXPECT_EQ(controller->State(), ConditionSceneObjectController::InternalState::Disabled);
  ASSERT_TRUE(StepUntil([&] { return InThePlayerBase(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  ASSERT_EQ(factory->made, 1);
  EXPECT_EQ(controller->State(), ConditionSceneObjectController::InternalState::Enabled);
  // The player state records published in the installer's data centre empty the cache when they
  // change, each under its own type's key.
  auto dataCenter = container->Resolve<library::IDataCenter>();
  auto research = dataCenter->CreateDataContainer<TechSharedData>("TechSharedData", std::make_shared<TechSharedData>());
  auto march = dataCenter->CreateDataContainer<IdleMarchSharedData>("IdleMarchSharedData", std::make_shared<IdleMarchSharedData>());
  auto boosts = dataCenter->GetDataContainer<BoostSharedData>("BoostSharedData");
  for (const std::function<void()>& change : std::vector<std::function<void()>>{
           [&] { research->NotifyChange(); }, [&] { march->NotifyChange(); }, [&] { boosts->NotifyChange(); }}) {
    controller->EvaluateCondition("HQ_5");
    EXPECT_EQ(controller->CachedCount(), 1u);
    change();
    EXPECT_EQ(controller->CachedCount(), 0u);
  }
}

TEST_F(QuillonInstallerTest, FullStartupReachesThePlayerBaseAndAnnouncesItOnce) {
  auto factory = InstallAgainstTheLocalServer();
  RecordStartup();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  ASSERT_TRUE(StepUntil([&] { return InThePlayerBase(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  Step(20);

  EXPECT_EQ(factory->made, 1);
  auto contexts = container->Resolve<library::IGameContextManager>();
  EXPECT_TRUE(contexts->IsCurrentContextOfType<PlayerBaseContext>());
  // The jobs the session steps wait on run first, in their dependency order, and the session
  // start-up begins with the configuration fetch. The closing job runs, and the announcements
  // follow the player base's start, each once.
  const auto texts = IndexOf("job LANAGUAGE_DATA_INITIALIZE");
  const auto sdk = IndexOf("job VYK_SDK_INITIALIZED");
  const auto assets = IndexOf("job ASHVELD_ASSET_MANAGER");
  const auto data = IndexOf("job GAME_DATA_LOADED");
  const auto config = IndexOf("job FETCH_APP_CONFIG_DATA");
  ASSERT_GE(texts, 0);
  EXPECT_GT(sdk, texts);
  ASSERT_GE(assets, 0);
  EXPECT_GT(config, sdk);
  for (const char* job : {"LANAGUAGE_DATA_INITIALIZE", "VYK_SDK_INITIALIZED", "ASHVELD_ASSET_MANAGER",
                          "FETCH_APP_CONFIG_DATA"}) {
    EXPECT_EQ(IndexOf(std::string("failed ") + job), -1) << job;
    EXPECT_EQ(CountOf(std::string("job ") + job), 1u) << job;
  }
  // On a device that never updated, the game data waits for the live game update, which waits
  // for the login: it does not fail, and runs only after that update.
  EXPECT_EQ(IndexOf("failed GAME_DATA_LOADED"), -1);
  ASSERT_GE(data, 0);
  EXPECT_GT(data, IndexOf("job LIVE_GAME_UP_TO_DATE"));
  EXPECT_GE(IndexOf("job LIVE_GAME_UP_TO_DATE"), 0);
  // The player base's buildings are in before the game is entered.
  const auto buildings = IndexOf("job PLAYER_BASE_BUILDINGS");
  ASSERT_GE(buildings, 0);
  const auto closing = IndexOf("job " + std::string(IDependencyLoader::ALL_LOADING_LEVELS_COMPLETE));
  const auto started = IndexOf("context started PlayerBase");
  const auto resumed = IndexOf("STARTUP_RESUMED");
  const auto toBase = IndexOf("TRANSITION_TO_BASE");
  ASSERT_GE(closing, 0);
  EXPECT_GT(closing, buildings);
  ASSERT_GT(started, closing);
  ASSERT_GT(resumed, started);
  EXPECT_GT(toBase, resumed);
  EXPECT_EQ(CountOf("STARTUP_RESUMED"), 1u);
  EXPECT_EQ(CountOf("TRANSITION_TO_BASE"), 1u);
  // The loading screen is closed once the game is shown: its controller is gone and the scene
  // it took over from the installer is unloaded.
  EXPECT_EQ(StartupManager()->GetLoadingController(), nullptr);
  EXPECT_EQ(installer->LoadingScreenSceneLoader()->State(), library::SceneLoader::InternalState::Unloaded);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(InitializationManager::LOADING_SCENE_NAME).IsValid());
}

// The UI start-up loads the window stacks scene through the loader the installer binds and binds
// the window manager; its initial state shows the player-base stack and opens the input blocker's
// window on the system stack (a scene this client does not have yet: logged once, nothing stalls).
TEST_F(QuillonInstallerTest, TheUIStartUpBindsTheWindowManagerWhoseInitialStateOpensTheInputBlocker) {
  // A device that updated its assets before: the UI jobs need not wait for a live update.
  engine::PlayerPrefs::SetInt(AshveldAssetManager::VERSION_KEY, 1);
  std::vector<std::string> errors;
  auto oldSink = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  InstallOffline();
  RecordStartup();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  EXPECT_TRUE(container->HasBinding<IWindowUISystemLoader>());
  EXPECT_TRUE(container->HasBinding<IInputBlockerManager>());
  EXPECT_TRUE(container->HasBinding<ExternalInputManager>());
  Step(20);
  Debug::SetSink(oldSink);
  engine::PlayerPrefs::DeleteKey(AshveldAssetManager::VERSION_KEY);
  // The map's HUD is built by code now: its preload loads it, no error and nothing counted unbuilt.
  for (const std::string& error : errors) EXPECT_EQ(error.find("MapHud"), std::string::npos) << error;
  const auto unbuilt = engine::SceneManager::UnbuiltSceneLoads();
  for (const auto& [name, count] : unbuilt) EXPECT_NE(name, "MapHud") << count;
  // Each scene declared unbuilt really is: one built since is taken out of the list.
  for (std::string_view name : UnbuiltScenes::NAMES) {
    EXPECT_FALSE(engine::SceneManager::IsSceneRegistered(name)) << name << " is built now: take it out of the list";
  }
  ASSERT_GE(IndexOf("job UI_SYSTEM"), 0);
  auto manager = std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->Root(), nullptr);
  EXPECT_EQ(manager->Root()->gameObject()->scene().name(), "GameUI");
  // Both HUDs are preloaded.
  EXPECT_TRUE(manager->Provider()->HasWindowTemplate("MainHud"));
  EXPECT_TRUE(manager->Provider()->HasWindowTemplate("MapHud"));

  manager->SetToInitialState();
  EXPECT_EQ(manager->CurrentGameStack(), manager->PlayerBaseStack());
  WindowUIStack* system = manager->SystemStack();
  const LayerData* blockerLayer =
      WindowUIStackHelper::FindLayer(InputBlockerUIData::LAYER_NAME, system->GetStackLayerIndexMap(), system->GetStackLayers());
  ASSERT_NE(blockerLayer, nullptr);
  ASSERT_EQ(blockerLayer->commands.size(), 3u);
  EXPECT_EQ(static_cast<const AddCommand*>(blockerLayer->commands[1])->WindowData()->WindowSceneName(),
            InputBlockerUIData::SCENE_NAME);
  Step(10);
  EXPECT_TRUE(blockerLayer->commands.empty()) << "the missing window scene does not stall its layer";
}

// An achievement the server confirms reaches the window manager the UI start-up binds: its rewards
// popup is queued on the top-most layer of the current game stack, and the manager asks the bound
// achievement service for its objective text.
TEST_F(QuillonInstallerTest, AnEarnedAchievementQueuesItsRewardsPopupOnTheCurrentGameStack) {
  auto manager = StartWithTheWindowSystem();
  ASSERT_NE(manager, nullptr);
  // The stacks' scene carries the world-space UI manager and the UI's event system.
  EXPECT_NE(dynamic_cast<AshveldWorldUIManager*>(manager->WorldUIManager()), nullptr);
  EXPECT_NE(manager->UIEventSystem(), nullptr);
  EXPECT_EQ(container->TryResolve<IAchievementObjectiveSource>().get(),
            static_cast<IAchievementObjectiveSource*>(container->Resolve<achievement::AchievementManager>().get()));
  manager->SetToInitialState();
  manager->ViewMap();
  data::AchievementData row;
  row.Id = 3;
  row.ObjectiveRef = "BUILD_FARM";
  container->Resolve<library::INotificationCenter>()->Notify(achievement::AchievementManager::AchievementEarnedNotificationKey, row);
  WindowUIStack* map = manager->MapStack();
  const LayerData* topMost = WindowUIStackHelper::FindLayer(WindowUIManager::ACHIEVEMENT_LAYER, map->GetStackLayerIndexMap(),
                                                            map->GetStackLayers());
  ASSERT_NE(topMost, nullptr);
  std::shared_ptr<VariableContentUIData> popup;
  for (const auto* command : topMost->commands) {
    if (const auto* add = dynamic_cast<const AddCommand*>(command)) {
      ASSERT_EQ(popup, nullptr) << "one popup";
      popup = std::dynamic_pointer_cast<VariableContentUIData>(add->WindowData());
    }
  }
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->contentReference, WindowUIManager::ACHIEVEMENT_CONTENT);
  ASSERT_NE(popup->contentContext, nullptr);
  EXPECT_EQ(popup->contentContext->at("objectiveRef").ToString(), "BUILD_FARM");
  EXPECT_EQ(popup->contentContext->at("description").ToString(), "") << "no objective filed for the id";
  EXPECT_FALSE(WindowUIStackHelper::HasWindow(VariableContentUIData::SCENE_NAME, manager->PlayerBaseStack()->GetStackLayers()));
}

#if defined(VYK_DEBUG)
// Developer builds: binding the asset manager adds the debug menu's "Game Version" page, which
// draws the bundle location options and resets the stored assets version through that manager.
TEST_F(QuillonInstallerTest, TheDebugMenuGetsTheGameVersionPageOfTheBoundAssetManager) {

  InstallOffline();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  const auto titles = DebugMenuController::SubMenuTitles();
  ASSERT_NE(std::find(titles.begin(), titles.end(), "Game Version"), titles.end());
  engine::PlayerPrefs::SetInt(AshveldAssetManager::VERSION_KEY, 3);
  engine::PlayerPrefs::SetInt(AshveldAssetManager::BUILD_ID_KEY, 2);
  auto pass = [](const std::function<void()>& pScript) {
    pScript();
    engine::GUI::BeginPass();
    EXPECT_TRUE(DebugMenuController::DrawSubMenu("Game Version", 400));
    engine::GUI::EndPass();
  };
  pass([] {});
  std::vector<std::string> drawn;
  for (const auto& element : engine::GUI::LastPassElements()) drawn.push_back(element.text);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), " Use Alternative Location"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Reset Assets Version"), drawn.end());
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(AshveldAssetManager::VERSION_KEY)) << "nothing pressed yet";
  pass([] { engine::GUI::ScriptPress("Reset Assets Version"); });
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(AshveldAssetManager::VERSION_KEY));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(AshveldAssetManager::BUILD_ID_KEY));
  EXPECT_FALSE(DebugMenuController::DrawSubMenu("No Such Page", 400));
}

// Developer builds: the "Feed" page makes its mock feed server when it first opens (filled, as it
// held no events) and shows its event count.
TEST_F(QuillonInstallerTest, TheFeedPageOpensOnAFilledMockFeedServer) {
  InstallOffline();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  const auto mockFile = std::filesystem::path(engine::Application::persistentDataPath()) / "mock_connection.db";
  std::filesystem::remove(mockFile);
  engine::PlayerPrefs::DeleteKey("__feed_mock_event_count__");
  EXPECT_FALSE(std::filesystem::exists(mockFile)) << "nothing is made before the page opens";
  DebugMenuController::SetDebugMenuVisible(true);
  Step();
  engine::GUI::ScriptPress("Feed");
  Step(2);
  EXPECT_TRUE(std::filesystem::exists(mockFile));
  const auto& labels = engine::GUI::LastPassLabels();
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Feed Count: 6000"), labels.end());
  DebugMenuController::SetDebugMenuVisible(false);
  std::filesystem::remove(mockFile);
}

// Developer builds: the debug-menu step registers the pages in the menu's order under
// "_DebugMenu", and its blocking layer covers the screen exactly while the menu shows; four
// fingers open it, the same gesture closes it again.
TEST_F(QuillonInstallerTest, TheDebugMenuStepRegistersThePagesInOrderAndBlocksInputWhileShown) {
  std::vector<std::string> added;
  const auto previous = Debug::SetSink([&](LogLevel, std::string_view, std::string_view pText) {
    constexpr std::string_view prefix = "Debug menu page added: ";
    if (pText.substr(0, prefix.size()) == prefix) added.emplace_back(pText.substr(prefix.size()));
  });
  InstallOffline();
  StepUntilStarted();
  Debug::SetSink(previous);
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  const std::vector<std::string> order{"Log Filter", "Resources",          "Inventory",    "Map Tile",
                                       "Game Version", "MockStore",        "Settings",     "Metrics",
                                       "Object Enabling", "Automated Autoplay", "Scene Gizmos", "Decoration Bundler",
                                       "Feed"};
  EXPECT_EQ(DebugMenuController::SubMenuTitles(), order);
  EXPECT_EQ(added, order) << "each page named in the log, in order";
  ASSERT_TRUE(DebugMenuController::IsInitialized());
  engine::GameObject* menuObject = engine::GameObject::Find(DebugMenuServices::OBJECT_NAME);
  ASSERT_NE(menuObject, nullptr);
  EXPECT_EQ(DebugMenuController::AvailableMenus()[0].SceneObject->transform()->parent(), menuObject->transform());
  EXPECT_EQ(DebugMenuController::AvailableMenus()[6].SceneObject->name(), "_debug_SettingsDebugMenu");
  engine::GameObject* layer = DebugMenuServices::BlockingLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->name(), "InputBlockingCanvas");
  EXPECT_EQ(layer->GetComponent<engine::Canvas>()->sortingOrder(), 32767);
  EXPECT_FALSE(layer->activeSelf());

  engine::Input::SetTouches({{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}});
  Step(3);
  engine::Input::SetTouches({});
  Step();
  EXPECT_TRUE(DebugMenuController::IsDebugMenuVisible());
  EXPECT_TRUE(layer->activeSelf());
  engine::GUI::ScriptPress("Settings");
  Step(2);
  ASSERT_TRUE(DebugMenuController::IsShowingAnySubMenu());
  EXPECT_TRUE(DebugMenuController::AvailableMenus()[6].SceneObject->activeSelf());
  std::vector<std::string> buttons;
  for (const auto& element : engine::GUI::LastPassElements()) buttons.push_back(element.text);
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Tutorial Enabled"), buttons.end());
  engine::Input::SetKeyHeld(engine::KeyCode::F1, true);
  Step();
  engine::Input::SetKeyHeld(engine::KeyCode::F1, false);
  Step();
  engine::Input::SetKeyHeld(engine::KeyCode::F1, true);
  Step();
  engine::Input::SetKeyHeld(engine::KeyCode::F1, false);
  Step();
  EXPECT_FALSE(DebugMenuController::IsDebugMenuVisible());
  EXPECT_FALSE(layer->activeSelf());
}
#endif

// The game-wide rules tell the player why not through the prompts the installer binds: a Normal
// prompt window queued on the popup layer of the current game stack.
TEST_F(QuillonInstallerTest, TheGameWideRulesPromptsOpenOnTheCurrentGameStack) {
  auto manager = StartWithTheWindowSystem();
  ASSERT_NE(std::dynamic_pointer_cast<GamePrompts>(container->TryResolve<IGamePrompts>()), nullptr);
  ASSERT_NE(manager, nullptr);
  manager->SetToInitialState();
  GameUtil::OpenUnderConstructionPopup();
  WindowUIStack* base = manager->PlayerBaseStack();
  const LayerData* popups =
      WindowUIStackHelper::FindLayer(PromptUIData::LAYER_NAME, base->GetStackLayerIndexMap(), base->GetStackLayers());
  ASSERT_NE(popups, nullptr);
  ASSERT_EQ(popups->commands.size(), 3u);
  auto prompt = std::dynamic_pointer_cast<PromptUIData>(static_cast<const AddCommand*>(popups->commands[1])->WindowData());
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->config->promptType, PromptType::Normal);
  EXPECT_TRUE(prompt->config->showCloseButton);
  ASSERT_EQ(prompt->config->buttons.size(), 1u);
  EXPECT_EQ(prompt->config->buttons[0].type, PromptButtonType::Positive);
}

// The asset manager registers itself when the container makes it, and the start-up manager's
// initialisation registers it again: it is still registered once, so a halt (a game reset)
// runs its reset once. No reset callback of any service is in a list twice.
TEST_F(QuillonInstallerTest, EveryResetCallbackIsRegisteredOnce) {
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  auto manager = StartupManager();
  ASSERT_TRUE(manager);
  auto assets = container->Resolve<AshveldAssetManager>();
  const auto uninitialize = PriorityCallbackList::Action::From(assets.get(), &AshveldAssetManager::UninitializeManager);
  const auto& gameResets = manager->GameResetCallbacks().Entries();
  EXPECT_EQ(std::count_if(gameResets.begin(), gameResets.end(), [&](const auto& pEntry) { return pEntry.second == uninitialize; }),
            1);
  for (const PriorityCallbackList* list : {&manager->GameResetCallbacks(), &manager->SessionResetCallbacks()}) {
    for (const auto& entry : list->Entries()) {
      EXPECT_EQ(std::count_if(list->Entries().begin(), list->Entries().end(),
                              [&](const auto& pOther) { return pOther.second == entry.second; }),
                1);
    }
  }
}

TEST_F(QuillonInstallerTest, TheEffectsManagerDeclaresItsStartUpJobAndResetAndItsResetDestroysItsRoot) {
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  auto effects = container->Resolve<FXManager>();
  ASSERT_TRUE(effects);
  EXPECT_EQ(container->Resolve<IFXManager>().get(), static_cast<IFXManager*>(effects.get()));
  auto manager = StartupManager();
  ASSERT_TRUE(manager);
  const auto& jobs = manager->RegisteredMethodJobs();
  const auto job = std::find_if(jobs.begin(), jobs.end(), [](const InitializingMethodData& pData) {
    return pData.Job && pData.Job->Name() == "VYK.Quillon.FXManager::InitializeSystem";
  });
  ASSERT_NE(job, jobs.end()) << "the declared start-up job is registered";
  EXPECT_EQ(job->Job->LoadingLevel(), 5);
  EXPECT_EQ(job->Flags, InitializingFlag::RegularManager);
  const auto reset = PriorityCallbackList::Action::From(effects.get(), &FXManager::ResetSystem);
  for (const PriorityCallbackList* list : {&manager->GameResetCallbacks(), &manager->SessionResetCallbacks()}) {
    EXPECT_EQ(std::count_if(list->Entries().begin(), list->Entries().end(),
                            [&](const auto& pEntry) { return pEntry.second == reset; }),
              1)
        << "the reset callback, on both resets";
  }

  effects->InitializeSystem();
  ASSERT_TRUE(effects->IsInitialized());
  ASSERT_NE(effects->Root(), nullptr);
  EXPECT_EQ(effects->Root()->gameObject()->name(), "FXManager");
  effects->ResetSystem();
  EXPECT_FALSE(effects->IsInitialized());
  EXPECT_EQ(effects->Root(), nullptr);
}

TEST_F(QuillonInstallerTest, UnreadablePreferencesFileIsNamedAndTheStartupRunsOnDefaults) {
  // A folder in the preferences file's place used to stop the whole start-up with a stream
  // error that named no file.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("vyk-installer-prefs-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const std::filesystem::path prefs = folder / std::string(engine::PlayerPrefs::FILE_NAME);
  std::filesystem::create_directories(prefs / "inside");
  engine::Application::SetPersistentDataPath(folder.string());
  engine::PlayerPrefs::Reload();
  std::vector<std::string> errors;
  auto oldSink = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  auto factory = std::make_shared<PlayerBaseFactory>();
  container->BindInstance<IGameContextFactory>(factory);
  installer->InstallBindings();
  RecordStartup();
  StepUntilStarted();
  Step(20);
  Debug::SetSink(oldSink);

  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  // The asset manager's job reads the stored game version: it ran, on the default.
  EXPECT_GE(IndexOf("job ASHVELD_ASSET_MANAGER"), 0);
  EXPECT_EQ(IndexOf("failed ASHVELD_ASSET_MANAGER"), -1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AshveldAssetManager::VERSION_KEY, -7), -7);
  const std::string named = "'" + prefs.string() + "' could not be read: Is a directory";
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [&](const std::string& pLine) { return pLine.find(named) != std::string::npos; }),
            1);
  EXPECT_TRUE(std::filesystem::is_directory(prefs / "inside"));
  engine::PlayerPrefs::Reload();
  std::filesystem::remove_all(folder);
}

TEST_F(QuillonInstallerTest, RestartDuringTheKickoffAnnouncesTheStartOnce) {
  auto factory = InstallAgainstTheLocalServer();
  RecordStartup();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  // Step until the kickoff has made its player base, then restart before it becomes current.
  ASSERT_TRUE(StepUntil([&] { return factory->made > 0; })) << "waiting:" << testing::UnfinishedJobs(container.get());
  ASSERT_EQ(factory->made, 1);
  auto contexts = container->Resolve<library::IGameContextManager>();
  ASSERT_FALSE(contexts->IsCurrentContextOfType<PlayerBaseContext>());
  StartupManager()->RestartGame();
  ASSERT_TRUE(StepUntil([&] { return factory->made == 2 && InThePlayerBase(); }))
      << "made " << factory->made << "; waiting:" << testing::UnfinishedJobs(container.get());
  Step(60);

  EXPECT_EQ(factory->made, 2) << "the new start-up made a second player base";
  EXPECT_TRUE(contexts->IsCurrentContextOfType<PlayerBaseContext>());
  EXPECT_EQ(CountOf("STARTUP_RESUMED"), 1u);
  EXPECT_EQ(CountOf("TRANSITION_TO_BASE"), 1u);
  EXPECT_EQ(contexts->ContextCount(), 1);
}

// Row 54: the content windows' update service, bound under its interface, with its start-up job
// (level 1) and its reset; an update reaches the content registered under its reference.
TEST_F(QuillonInstallerTest, TheVariableContentManagerIsBoundWithItsStartupJob) {
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  EXPECT_EQ(std::find(installer->SkippedRows().begin(), installer->SkippedRows().end(), 54), installer->SkippedRows().end());
  auto manager = container->TryResolve<VariableContentManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(container->TryResolve<IVariableContentManager>().get(), static_cast<IVariableContentManager*>(manager.get()));
  auto& loader = StartupManager()->InitializationLoader();
  const auto job = loader.GetJobData("VYK.Quillon.VariableContentManager::InitializeManager");
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->LoadingLevel(), 1);
  EXPECT_TRUE(job->Dependencies().empty() ||
              job->Dependencies() == std::vector<std::string>{"LIVE_UPDATE_ARTIFICIAL_DEPENDENCY"})
      << "nothing but the live-update wait";
  int updates = 0;
  manager->RegisterVariableContent("Card", nullptr, [&updates](const library::ValueDictionary&, bool) { ++updates; }, this);
  container->Resolve<IVariableContentManager>()->UpdateContentContext("Card", library::ValueDictionary{});
  EXPECT_EQ(updates, 1);
  manager->UnregisterVariableContent("Card", this);
}

TEST_F(QuillonInstallerTest, LazyRowsAreNotMadeAndUnboundRowsAreSkipped) {
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started);
  // Row 35 (player-base manager) is lazy; of it this client has the building commands, bound
  // at once. Row 36 (commander assets) is lazy and bound: made when first asked for. Row 13
  // (game data) is
  // bound: its start-up job must be there before the start-up runs.
  EXPECT_EQ(std::find(installer->SkippedRows().begin(), installer->SkippedRows().end(), 13),
            installer->SkippedRows().end());
  EXPECT_NE(container->TryResolve<IGameData>(), nullptr);
  // The error responses read their display packages from that same game data; the start-up
  // reads the localised and the boot texts.
  auto data = std::dynamic_pointer_cast<GameData>(container->TryResolve<IGameData>());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<GameData>(container->TryResolve<IErrorDisplayPackages>()), data);
  EXPECT_FALSE(data->AreDisplayPackagesAvailable()) << "nothing loaded yet";
  EXPECT_NE(container->TryResolve<ILocalizedTexts>(), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TinyGameTextService>(container->TryResolve<ITinyGameText>()), nullptr);
  EXPECT_EQ(std::find(installer->SkippedRows().begin(), installer->SkippedRows().end(), 35),
            installer->SkippedRows().end());
  const auto base = container->TryResolve<PlayerBaseManager>();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<PlayerBaseManager>(container->TryResolve<IBuildingCommands>()), base);
  EXPECT_EQ(std::dynamic_pointer_cast<PlayerBaseManager>(container->TryResolve<IPlayerBaseManager>()), base);
  EXPECT_EQ(std::find(installer->SkippedRows().begin(), installer->SkippedRows().end(), 36),
            installer->SkippedRows().end());
  EXPECT_TRUE(container->HasBinding<ICommanderAssetManager>());
  // The only ids used are the gesture sets', row 31's "Server" and those of the disposal
  // holders, named after their rows' contracts.
  std::vector<std::string> ids;
  for (const auto& id : bindIds) {
    if (!id.empty()) ids.push_back(id);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{QuillonInstaller::RADAR_GESTURE_CONTROLLER_ID,
                                           QuillonInstaller::MAP_GESTURE_CONTROLLER_ID,
                                           QuillonInstaller::BASE_GESTURE_CONTROLLER_ID, "IDataCenter",
                                           "BundleCache", "CrashSdk", QuillonInstaller::SERVER_OBJECTIVE_ID,
                                           "ISharedScriptingManager", "IBattleReportManager", "IFXManager", "IResourceManager",
                                           "ConditionSceneObjectController", "ICodexManager"}));
}

struct StoreSettingsCase {
  const char* name;
  std::optional<std::string> text;
  bool hasSettings;
  bool isSplit;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const StoreSettingsCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.name); }

class QuillonInstallerStoreSettingsTest : public QuillonInstallerTest,
                                          public ::testing::WithParamInterface<StoreSettingsCase> {};

TEST_P(QuillonInstallerStoreSettingsTest, UnreadableSettingsAreSwallowedAndTheKickoffGoesOn) {
  const auto& param = GetParam();
  installer->SetStoreSettingsText(param.text);
  installer->InstallBindings();
  StepUntilStarted();
  EXPECT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  ASSERT_EQ(installer->StoreSettings() != nullptr, param.hasSettings);
  if (param.hasSettings) {
    EXPECT_EQ(installer->StoreSettings()->IsSplitBinary(), param.isSplit);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuillonInstallerStoreSettingsTest,
    ::testing::Values(StoreSettingsCase{"none", std::nullopt, false, false},
                      StoreSettingsCase{"whole", std::string(R"({"StoreType":"GOOGLE_PLAY","IsSplitBinary":false})"),
                                        true, false},
                      StoreSettingsCase{"noFlag", std::string("{}"), true, false},
                      StoreSettingsCase{"notJson", std::string("{IsSplitBinary: tru"), false, false},
                      StoreSettingsCase{"wrongType", std::string(R"({"IsSplitBinary":"yes"})"), false, false},
                      StoreSettingsCase{"empty", std::string(""), false, false}),
    [](const ::testing::TestParamInfo<StoreSettingsCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(QuillonInstallerTest, WithoutTheLoadingSceneNoServiceIsMadeAndTheFailureIsKept) {
  engine::SceneManager::FailNextLoad(InitializationManager::LOADING_SCENE_NAME, "scene data missing");
  installer->InstallBindings();
  binds.clear();
  StepUntilStarted();
  EXPECT_EQ(installer->Stage(), Stage::Failed);
  EXPECT_TRUE(binds.empty());
  EXPECT_TRUE(installer->BoundRows().empty());
  EXPECT_NE(installer->StartupFailureText().find("LoadingScreen"), std::string::npos)
      << installer->StartupFailureText();
}

TEST_F(QuillonInstallerTest, AFailingRowStopsTheTableThere) {
  // A web-socket connection is refused by the server connection (row 5): nothing after it.
  auto settings = std::make_shared<GameSettings>();
  settings->serverConnection->connectionType = ConnectionType::WebSocket;
  installer->SetGameSettings(settings);
  installer->InstallBindings();
  StepUntilStarted();
  EXPECT_EQ(installer->Stage(), Stage::Failed);
  EXPECT_EQ(installer->BoundRows(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_FALSE(container->HasBinding<library::ITaskRunner>());
  EXPECT_EQ(installer->postInstallCalls, 0);
  EXPECT_NE(installer->StartupFailureText().find("WebSocket"), std::string::npos) << installer->StartupFailureText();
}

TEST_F(QuillonInstallerTest, DestroyedInstallerIsNotCalledByItsPendingKickoff) {
  installer->InstallBindings();
  Step();  // the scene load is on its way
  engine::DestroyImmediate(installer->gameObject());
  installer = nullptr;
  binds.clear();
  Step(5);
  EXPECT_TRUE(binds.empty());
}

TEST_F(QuillonInstallerTest, PostInstallBindingsWritesTheStartValues) {
  engine::Application::SetVersion("4.2.1");
  library::ScriptableVariableDatabase::SetInstance(library::ScriptableVariableDatabase::LoadFromJson(R"({
    "assets": [ { "name": "AppVersion", "type": "String", "value": "old" },
                { "name": "IsDebug", "type": "Bool", "value": true },
                { "name": "IsEditor", "type": "Bool", "value": true } ],
    "variables": [ "AppVersion", "IsDebug", "IsEditor" ] })"));
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started);

  std::string version;
  bool isDebug = true;
  bool isEditor = true;
  EXPECT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<std::string>("AppVersion", version));
  EXPECT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<bool>("IsDebug", isDebug));
  EXPECT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<bool>("IsEditor", isEditor));
  EXPECT_EQ(version, "4.2.1");
  EXPECT_FALSE(isDebug);
  EXPECT_FALSE(isEditor);
}

TEST_F(QuillonInstallerTest, PostInstallBindingsInstallsTheGameGoToUntilTheInstallerEnds) {
  GoToNavigation::Install(nullptr);
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started);
  ASSERT_NE(dynamic_cast<GameGoTo*>(GoToNavigation::Installed().get()), nullptr);
  engine::DestroyImmediate(installer->gameObject());
  installer = nullptr;
  EXPECT_EQ(GoToNavigation::Installed(), nullptr);
}

// --- gestures ---------------------------------------------------------------------------------

TEST_F(QuillonInstallerTest, CloneGesturesCopiesEachTemplateInOrder) {
  auto* swipeObject = engine::GameObject::Create("Swipe");
  auto* swipe = swipeObject->AddComponent<SwipeGesture>();
  auto* pinchObject = engine::GameObject::Create("Pinch");
  auto* pinch = pinchObject->AddComponent<PinchGesture>();

  const auto first = QuillonInstaller::CloneGestures({swipe, pinch, nullptr});
  const auto second = QuillonInstaller::CloneGestures({swipe, pinch});
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NE(dynamic_cast<SwipeGesture*>(first[0]), nullptr);
  EXPECT_NE(dynamic_cast<PinchGesture*>(first[1]), nullptr);
  EXPECT_EQ(first[2], nullptr);
  // Each call makes copies of its own, none of them the template.
  for (auto* copy : {first[0], first[1], second[0], second[1]}) {
    EXPECT_NE(copy, swipe);
    EXPECT_NE(copy, pinch);
  }
  EXPECT_NE(first[0], second[0]);
  EXPECT_NE(first[0]->gameObject(), swipeObject);
}

// --- teardown ---------------------------------------------------------------------------------

TEST_F(QuillonInstallerTest, TeardownDisposesInRegistrationOrderOnceWithTheInstallersContentsLast) {
  std::vector<std::string> disposals;
  installer->AddGestureController(std::make_shared<RecordingDisposable>("radar", &disposals));
  installer->AddGestureController(std::make_shared<RecordingDisposable>("map", &disposals));
  installer->AddGestureController(std::make_shared<RecordingDisposable>("base", &disposals));
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started);
  auto contents = container->Resolve<QuillonInstaller::DisposeInstalledContents>();
  // The three recorded ones, then the installer's own sets of rows 1 to 3.
  ASSERT_EQ(contents->Gestures.size(), 6u);
  auto dataCenter = container->Resolve<library::IDataCenter>();
  auto mainLoop = library::MainLoopUtility::Instance();
  auto contexts = library::GameContextManager::Instance();

  ASSERT_NE(ParticlePool::Instance(), nullptr);
  container->Dispose();
  EXPECT_EQ(disposals, (std::vector<std::string>{"radar", "map", "base"}));
  EXPECT_TRUE(contents->IsDisposed());
  EXPECT_EQ(ParticlePool::Instance(), nullptr) << "the particle pool goes with the contents";
  // The data centre (row 9) went before the installer's contents, the main-loop utility with
  // them: it drops work handed to it afterwards.
  EXPECT_THROW(dataCenter->Remove("any"), std::logic_error);
  bool ran = false;
  mainLoop->RunOnMainThread([&] { ran = true; });
  EXPECT_FALSE(ran);

  container->Dispose();
  contents->Dispose();
  EXPECT_EQ(disposals.size(), 3u) << "every disposal runs exactly once";
}

TEST_F(QuillonInstallerTest, AGestureDisposalFailureStopsTheInstallersTeardownThere) {
  std::vector<std::string> disposals;
  installer->AddGestureController(std::make_shared<RecordingDisposable>("radar", &disposals, true));
  installer->AddGestureController(std::make_shared<RecordingDisposable>("map", &disposals));
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started);
  auto mainLoop = library::MainLoopUtility::Instance();

  EXPECT_THROW(container->Dispose(), std::runtime_error);
  EXPECT_EQ(disposals, (std::vector<std::string>{"radar"}));
  // The main-loop utility was not reached: it still runs work on the main thread.
  bool ran = false;
  mainLoop->RunOnMainThread([&] { ran = true; });
  EXPECT_TRUE(ran);
}

// Row 46: the developer service declares its start-up job and, once that job's body runs, holds
// the probability tree executor over the installer's game data.
TEST_F(QuillonInstallerTest, RowFortySixDeclaresTheDeveloperServiceJobAndItMakesTheTreeExecutor) {
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  auto cheats = container->TryResolve<CheatManager>();
  ASSERT_NE(cheats, nullptr);
  EXPECT_EQ(container->TryResolve<ICheatManager>(), std::static_pointer_cast<ICheatManager>(cheats));
  auto job = StartupManager()->InitializationLoader().GetJobData(CheatManager::JOB_NAME);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->LoadingLevel(), 2);
  for (const char* dependency : {"BLOB_MANAGER_READY", "OBJECTIVES_MANAGER_READY", "SHARED_SCRIPTING_READY"}) {
    EXPECT_NE(std::find(job->Dependencies().begin(), job->Dependencies().end(), dependency), job->Dependencies().end());
  }
  EXPECT_EQ(cheats->ProbabilityTreeExecutor(), nullptr) << "not before its job";
  cheats->InitializeManager();
  ASSERT_NE(cheats->ProbabilityTreeExecutor(), nullptr);
  EXPECT_TRUE(cheats->IsInitialized());
  // A tree the game data does not hold has no chances.
  EXPECT_TRUE(cheats->ProbabilityTreeExecutor()->GenerateChances("no such tree").chances.empty());
}

// Rows 30, 31, 43 and 68 to 70: the quest services are bound under their contracts (the server's
// objectives under "Server") and declare their start-up jobs; the objective service's own job
// takes the place of the empty one row 59 would otherwise register, and the recommended actions
// wait for jobs that come later in the start-up.
TEST_F(QuillonInstallerTest, TheQuestRowsBindTheirServicesAndDeclareTheirJobs) {
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  auto client = container->TryResolve<objectives::ObjectiveManager>();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(container->TryResolve<IObjectiveManager>().get(), static_cast<IObjectiveManager*>(client.get()));
  EXPECT_EQ(container->TryResolve<IUserObjectiveEvents>().get(), static_cast<IUserObjectiveEvents*>(client.get()));
  auto server = container->TryResolve<objectives::IObjectiveManager>(QuillonInstaller::SERVER_OBJECTIVE_ID);
  ASSERT_NE(server, nullptr);
  EXPECT_NE(dynamic_cast<objectives::ServerObjectiveManager*>(server.get()), nullptr);
  EXPECT_NE(container->TryResolve<ICalendarManager>(), nullptr);
  EXPECT_NE(container->TryResolve<tasks::IPlayerTaskManager>(), nullptr);
  EXPECT_NE(container->TryResolve<recommended::IRecommendedManager>(), nullptr);
  EXPECT_NE(container->TryResolve<achievement::IAchievementManager>(), nullptr);
  EXPECT_NE(dynamic_cast<news::NewsManager*>(container->TryResolve<INewsManager>().get()), nullptr);
  const auto platformAchievements = container->TryResolve<SocialAchievementManager>();
  ASSERT_NE(platformAchievements, nullptr);
  EXPECT_EQ(container->TryResolve<ISocialAchievementManager>().get(),
            static_cast<ISocialAchievementManager*>(platformAchievements.get()));
  struct Job {
    std::string name;
    int32_t level;
    std::vector<std::string> dependencies;
  };
  const std::vector<Job> jobs = {
      {"OBJECTIVES_MANAGER_READY", 2, {"BLOB_MANAGER_READY"}},
      {"OBJECTIVES_MANAGER_SERVER_READY", 0, {"CONNECTION_ESTABLISHED", "GAME_DATA_LOADED", "PLAYER_DOCUMENT_FETCH"}},
      {"CALENDAR_MANAGER_READY", 1, {"SERVER_TIME_MANAGER_READY", "GAME_DATA_LOADED"}},
      {"PLAYER_TASK_MANAGER_READY", 1, {"OBJECTIVES_MANAGER_SERVER_READY", "CALENDAR_MANAGER_READY"}},
      {"VYK.Quillon.Recommended.RecommendedManager::InitializeManager", 5,
       {"OBJECTIVES_MANAGER_READY", "STATIC_MISSION_MANAGER_READY", "PLAYER_BASE_BUILDINGS"}},
      {"VYK.Quillon.Achievement.AchievementManager::InitializeManager", 5, {"OBJECTIVES_MANAGER_SERVER_READY", "UI_SYSTEM"}},
      {"VYK.Quillon.SocialAchievementManager::InitializeManager", 5, {"LOGIN_DONE", "UI_SYSTEM", "PLAYER_DOCUMENT_FETCH"}},
  };
  for (const auto& expected : jobs) {
    auto job = StartupManager()->InitializationLoader().GetJobData(expected.name);
    ASSERT_NE(job, nullptr) << expected.name;
    EXPECT_EQ(job->LoadingLevel(), expected.level) << expected.name;
    for (const auto& dependency : expected.dependencies) {
      EXPECT_NE(std::find(job->Dependencies().begin(), job->Dependencies().end(), dependency), job->Dependencies().end())
          << expected.name << " on " << dependency;
    }
  }
  Step(20);
  EXPECT_FALSE(StartupManager()->InitializationLoader().IsJobFinished(
      "VYK.Quillon.Recommended.RecommendedManager::InitializeManager"))
      << "no server answers here: the jobs it waits on never finish";
}

TEST_F(QuillonInstallerTest, RowSixtyFiveDeclaresTheSharedLogicJobAndItLoadsTheClientsScripts) {
  // The game settings' script limits bound every interpreter the client makes.
  auto settings = std::make_shared<GameSettings>();
  settings->platformSettings = testing::TestPlatformSettings();
  settings->scriptLimits = lua::LuaLimits{300'000'000, 200ull * 1024 * 1024};
  installer->SetGameSettings(settings);
  installer->InstallBindings();
  RecordStartup();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  auto shared = container->TryResolve<SharedScriptingManager>();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(container->TryResolve<ISharedScriptingManager>(), shared);
  // The job of row 65, at level 1, after the asset manager and the game data.
  auto job = StartupManager()->InitializationLoader().GetJobData(SharedScriptingManager::JOB_NAME);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->LoadingLevel(), 1);
  for (const char* dependency : {"ASHVELD_ASSET_MANAGER", "GAME_DATA_LOADED"}) {
    EXPECT_NE(std::find(job->Dependencies().begin(), job->Dependencies().end(), dependency), job->Dependencies().end());
  }
  Step(5);
  EXPECT_EQ(IndexOf(std::string("failed ") + SharedScriptingManager::JOB_NAME), -1);

  // Its body, over a copy of the client's own bundle in the built-in bundle folder.
  const auto folder = std::filesystem::temp_directory_path() / ("vyk-row65-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::copy(VYK_LUA_SCRIPTS_DIR, folder / "lua_scripts", std::filesystem::copy_options::recursive);
  auto assets = container->Resolve<AshveldAssetManager>();
  auto options = assets->AssetOptions();
  options.bundleFolder = folder.string();
  assets->SetOptions(options);
  engine::Routine body = shared->InitializeManager();
  for (int i = 0; i < 50 && body.Step(); ++i) {
  }
  EXPECT_TRUE(shared->IsLoaded());
  ASSERT_NE(shared->GetActiveScript(), nullptr);
  EXPECT_EQ(shared->GetActiveScript()->Limits(), settings->scriptLimits);
  const auto modules = shared->ModuleNames();
  EXPECT_NE(std::find(modules.begin(), modules.end(), "ConditionSystem"), modules.end());
  EXPECT_TRUE(shared->EvaluateCondition(""));
  // The game data's simulated mercenaries reach the same shared power script through the
  // container: 10 troops of a unit the script does not know (1 each) plus ten per level.
  EXPECT_EQ(container->TryResolve<IArmyPowerCalculator>(), std::static_pointer_cast<IArmyPowerCalculator>(shared));
  SimMercenary simulated;
  simulated.mercenaryId = 1;
  simulated.level = 3;
  simulated.unit = SimUnit{5, 10};
  EXPECT_EQ(GameUtil::GetMercenaryPower(simulated), 40.0);
  // The combat module's results become the combat subsystem's reports, kept as the latest one.
  auto fought = shared->RunCombat(std::string(R"({"seed": 4, "attacker": [], "defender": []})"));
  auto report = std::dynamic_pointer_cast<CombatReport>(fought);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(shared->CombatSharedData()->Data()->combatReport, fought);
  EXPECT_EQ(report->Seed(), 4);
  EXPECT_EQ(report->logs.size(), 1u);  // the round mark
  EXPECT_TRUE(report->modelContext->contains("Victory"));
  // Armies need the global types, which this game data lacks: no report, the previous one stays.
  EXPECT_THROW(shared->RunPresetCombat("ScoutParty", "Garrison", 3), GlobalTypeError);
  EXPECT_EQ(shared->CombatSharedData()->Data()->combatReport, fought);
  std::filesystem::remove_all(folder);
}

TEST_F(QuillonInstallerTest, RowSixtyBindsTheGiftBadgeToTheAlliancesRelicCities) {
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  auto gifts = container->TryResolve<IGiftingManager>();
  auto alliance = container->TryResolve<AllianceManager>();
  ASSERT_NE(gifts, nullptr);
  ASSERT_NE(alliance, nullptr);
  EXPECT_EQ(gifts->GetCountForType("Noticeable.GiftReady"), 0) << "no alliance, no relic city";
  auto info = std::make_shared<AllianceInfo>();
  info->AllianceId = 42;
  info->OwnedRelicCityIds = std::make_shared<RelicCityIdList>(
      RelicCityIdList{network::servermessages::RelicCityId(40, 3), network::servermessages::RelicCityId(41, 3)});
  alliance->SharedData()->ReceiveMyAllianceInfo(info);
  EXPECT_EQ(gifts->GetCountForType("Noticeable.GiftReady"), 2) << "both cities' gifts are ready";
  auto gifting = container->TryResolve<GiftingManager>();
  ASSERT_NE(gifting, nullptr);
  gifting->Gifts()->UpdateGiftCooldown(GiftingSharedData::GetGiftingIdForRelicCity(41, 3, "T"), "T", 600.0F, 1);
  EXPECT_EQ(gifts->GetCountForType("Noticeable.GiftReady"), 1);
  alliance->SharedData()->ResetMyAllianceInfo();
  EXPECT_EQ(gifts->GetCountForType("Noticeable.GiftReady"), 0);
}

TEST_F(QuillonInstallerTest, RowSeventyOneBindsTheBattleReportServiceWithItsLocalStore) {
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  auto service = container->TryResolve<BattleReportManager>();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(container->TryResolve<IBattleReportManager>(), std::static_pointer_cast<IBattleReportManager>(service));
  // "battle_reports.db" in the persistent data folder, created with its table.
  EXPECT_EQ(service->DatabasePath(), DatabaseUtil::GetDatabasePath("battle_reports.db"));
  EXPECT_TRUE(std::filesystem::exists(service->DatabasePath()));
  auto held = service->HasLocalBattleReport("sample-raid");
  // The store's question runs on the service's own worker; frames deliver its answer.
  for (int i = 0; i < 100000 && !held->IsFinished(); ++i) {
    Step(1);
    std::this_thread::yield();
  }
  ASSERT_TRUE(held->IsFinished());
  EXPECT_EQ(held->Exception(), nullptr);
  EXPECT_FALSE(held->Result());
  EXPECT_EQ(service->GetLastInteractedPlayer(), -1);
}

}  // namespace
}  // namespace vyk::quillon

namespace vyk::quillon {
namespace {

// Row 85 and the story pieces: the codex service under its contract, the scenes of the codex
// window and the intro, and the scripts' stories and videos, as the installer binds them.
TEST_F(QuillonInstallerTest, TheCodexServiceTheStoryScenesAndTheScriptsStoriesAndVideosAreBound) {
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  EXPECT_EQ(std::find(installer->SkippedRows().begin(), installer->SkippedRows().end(), 85), installer->SkippedRows().end());
  auto codex = container->TryResolve<CodexManager>();
  ASSERT_NE(codex, nullptr);
  EXPECT_EQ(container->TryResolve<ICodexManager>().get(), static_cast<ICodexManager*>(codex.get()));
  const auto root = codex->CreateModelContext();
  ASSERT_TRUE(root->contains("categories")) << "an empty codex before the game data is loaded";
  EXPECT_TRUE(engine::SceneManager::IsSceneRegistered("CodexUI"));
  EXPECT_TRUE(engine::SceneManager::IsSceneRegistered("IntroSequence"));
  EXPECT_NE(std::dynamic_pointer_cast<StoryPlayer>(container->TryResolve<IStoryPlayer>()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<VideoPlayerService>(container->TryResolve<IVideoPlayer>()), nullptr);
  // The intro scene builds its panels.
  engine::SceneManager::LoadScene("IntroSequence", engine::LoadSceneMode::Additive);
  auto* intro = FindInLoadedScenes<IntroSequence>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->RemainingPanels(), IntroSequence::DEFAULT_PANEL_COUNT);
}

}  // namespace
}  // namespace vyk::quillon
