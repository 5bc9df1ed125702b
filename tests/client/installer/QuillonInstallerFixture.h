// The fixture of the game installer's tests on the hand-stepped engine (QuillonInstaller*Test.cpp):
// the installer with recording stand-ins for the game context factory, the blob store and the
// disposables.
#pragma once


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
#include "base/ambience/rendering/QuillonLightmapManager.h"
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
#include "app/flow/IIntroSequence.h"
#include "social/quests/story/AshveldVideoPlayer.h"
#include "social/quests/story/CodexManager.h"
#include "social/quests/story/IntroSequence.h"
#include "social/quests/story/StoryUtil.h"
#if defined(VYK_DEBUG)
#include "app/devtools/DebugMenuController.h"
#include "diag/devtools/GameVersionDebugMenu.h"
#include "platform/engine/GUI.h"
#include "tests/support/TempDataFolder.h"
#endif

namespace vyk::quillon::installer_test {

using di::TypeId;
using Stage = QuillonInstaller::KickoffStage;



// A context with no behaviour beyond its name. What matters is that it is a type of its own:
// InThePlayerBase recognises the player base by this type, not by the string.
class PlayerBaseContext final : public library::BasicContext {
 public:
  PlayerBaseContext() : BasicContext("PlayerBase") {}
};

// Stands in for the game's context factory and counts what it hands out, so a test can tell
// whether, and how often, the start-up asked for the player base.
class PlayerBaseFactory final : public IGameContextFactory {
 public:
  // Makes a new context on each call instead of sharing one, so the counter equals the number of
  // contexts requested.
  std::shared_ptr<library::IGameContext> CreatePlayerBaseContext() override {
    ++made;
    return std::make_shared<PlayerBaseContext>();
  }
  // Read through the pointer the install helpers return, which is the same object they bind in the
  // container; 0 means that no player base context was requested.
  int made = 0;
};

// A blob store that is ready at once: the server's store waits for the game login, which no
// server answers here, and the start-up waits for the store.
class ReadyBlobs final : public IBlobManager {
 public:
  // Needs a main loop for its task runner, so it can be built once the container can resolve one;
  // InstallOffline therefore makes it after InstallBindings.
  explicit ReadyBlobs(std::shared_ptr<library::IMainLoopUtility> pMainLoop) : runner(std::move(pMainLoop)) {}
  // Ignores the requested name. The task already has its value when it is returned, so a caller
  // waiting on it does not depend on a server's answer.
  std::shared_ptr<library::ITask<std::string>> GetStringData(const std::string&) override {
    auto task = runner.CreateDummyTask<std::string>();
    task->Set(std::string());
    return task;
  }
  // Both readiness questions are answered yes from construction on, with no state behind them, so
  // a start-up job that polls them has nothing to wait for.
  bool IsReady() override { return true; }
  bool IsDataReady() override { return true; }

 protected:
  // Lends the base class the runner used here, so tasks made on either side run on the same main
  // loop.
  library::ITaskRunner& BlobTaskRunner() override { return runner; }
  // Reports no cached copy for any name, even one that GetStringData has just answered, because
  // nothing is kept between calls.
  std::optional<std::string> GetCachedStringData(const std::string&) override { return std::nullopt; }
  std::shared_ptr<library::ITask<void>> SaveStorageRecord(std::shared_ptr<IStorage>, std::function<std::string()>) override {
    auto task = runner.CreateDummyTask();
    task->Done();
    return task;
  }

 private:
  // Lives as long as the store, since BlobTaskRunner hands out a reference to it.
  library::TaskRunner runner;
};

// A disposable that writes its name into a shared log (a gesture set's disposal, recorded).
class RecordingDisposable final : public di::IDisposable {
 public:
  // The log is borrowed, not copied, so several disposables can write into one vector. With
  // pThrows set, a test can see how the code that disposes a set copes with one failing member.
  RecordingDisposable(std::string pName, std::vector<std::string>* pLog, bool pThrows = false)
      : name(std::move(pName)), log(pLog), throws(pThrows) {}
  // The name is logged before the throw, so a failing disposal is recorded as well. For example,
  // the name "pinch" with throws set adds "pinch" to the log and then throws a runtime_error
  // reading "pinch failed".
  void Dispose() override {
    log->push_back(name);
    if (throws) throw std::runtime_error(name + " failed");
  }
  std::string name;
  // Not owned: the vector must outlive the last Dispose call. The order of its entries is the
  // order of the disposals.
  std::vector<std::string>* log;
  bool throws;
};

// Lets a test hand the installer gesture controllers.
class TestInstaller final : public QuillonInstaller {
 public:
  // Appends to the installer's inherited list, so the controllers stay in the order in which the
  // test added them.
  void AddGestureController(std::shared_ptr<di::IDisposable> pController) {
    gestureControllers.push_back(std::move(pController));
  }
  // Lets a test check that the step ran, and how many times.
  int postInstallCalls = 0;
  // Counts first and then runs the real step, so the installer behaves as usual and the call is
  // counted even if the real step throws.
  void PostInstallBindings() override {
    ++postInstallCalls;
    QuillonInstaller::PostInstallBindings();
  }
};

// SetUp prepares an engine, a container and an installer but installs nothing, so a test can still
// add hooks or bindings. The test then calls one of the install helpers and steps frames by hand.
// Meanwhile the listeners fill rows, binds and bindIds, and RecordStartup, when called, fills log.
// TearDown ends the client and puts the process-wide settings back.
class QuillonInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static state outlives a test, so it is cleared here as well as in TearDown; each test starts
    // from the same point whatever ran before it.
    AndroidOBBDownloader::ResetState();
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    // The component belongs to its game object; the fixture keeps a plain pointer, which must not
    // be used once TearDown has ended the engine.
    installer = engine::GameObject::Create("SceneContext")->AddComponent<TestInstaller>();
    auto settings = std::make_shared<GameSettings>();
    settings->platformSettings = testing::TestPlatformSettings();
    installer->SetGameSettings(settings);
    // The installer gets a plain pointer; the fixture stays the owner of the container.
    installer->SetContainer(container.get());
    // The number is stored before the hooks run, so a hook already finds its own row at the end of
    // rows. The hooks are looked up at each row, so those added after SetUp are called too. A hook
    // must not add to rowHooks while it runs, because that could invalidate this loop.
    installer->SetRowListener([this](const ServiceTableRow& pRow) {
      rows.push_back(pRow.Number);
      for (const auto& hook : rowHooks) hook(pRow);
    });
    // Subscribed before any install, so the installer's own bindings are recorded from the first.
    // Both vectors grow together: binds[i] and bindIds[i] describe the same binding.
    bindSubscription = container->SubscribeBind([this](const di::BindInfo& pInfo) {
      binds.push_back(pInfo.contract);
      bindIds.emplace_back(pInfo.id);
    });
  }

  void TearDown() override {
    // Goes first, while the container it is subscribed to still exists; its callback also writes
    // into this fixture.
    bindSubscription.Reset();
    // Ends the client before the server below it, so the client does not outlive the peer it is
    // connected to.
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    // The folder is set only by InstallAgainstTheLocalServer; after an offline test it is empty
    // and there is nothing to end.
    if (!dataFolder.empty()) testing::EndLoopbackClientTest(dataFolder);
    // From here on, process-wide values go back to their defaults, so limits, variables or screen
    // settings changed by one test don't reach the next.
    lua::LuaInterpreter::SetDefaultLimits(lua::LuaLimits{});
    library::ScriptableVariableDatabase::SetInstance(nullptr);
    AndroidOBBDownloader::ResetState();
    engine::Application::ResetToDefaults();
    engine::Screen::ResetToDefaults();
  }

  // Each frame advances the game by 1/30 s whatever the real time taken, so Step(20) is about 0.67
  // s of game time. A count of 0 does nothing.
  void Step(int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) engine->Step(1.0f / 30);
  }

  // Steps until the kickoff has handed over (or failed); at most pLimit frames.
  void StepUntilStarted(int pLimit = 10) {
    // The stage is checked before each frame, so an installer that has already started or failed
    // costs no frame. The loop also ends quietly at the limit, which is why callers assert the
    // stage afterwards.
    for (int i = 0; i < pLimit && installer->Stage() != Stage::Started && installer->Stage() != Stage::Failed; ++i) {
      Step();
    }
  }

  // A device that updated its assets before (the UI jobs need not wait for a live update): the
  // client installed offline, started and its UI start-up run; the window manager it bound.
  std::shared_ptr<WindowUIManager> StartWithTheWindowSystem() {
    // Must be stored before the install and the first frames, so that the start-up finds a stored
    // assets version.
    engine::PlayerPrefs::SetInt(AshveldAssetManager::VERSION_KEY, 1);
    InstallOffline();
    StepUntilStarted();
    // An EXPECT, since gtest's ASSERT macros return without a value and can't be used in a
    // function that returns one. After a failure the helper carries on, so callers check the
    // returned pointer.
    EXPECT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
    Step(20);
    // Stored preferences are not part of this object, so the key is removed once the start-up has
    // run, leaving no pretended version for the rest of the test.
    engine::PlayerPrefs::DeleteKey(AshveldAssetManager::VERSION_KEY);
    // Gives null when no window manager is bound or when the bound one is of another class.
    return std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
  }

  // Reaches the concrete class behind the bound interface; null when nothing is bound yet or the
  // binding is of another class.
  std::shared_ptr<InitializationManager> StartupManager() {
    return std::dynamic_pointer_cast<InitializationManager>(container->TryResolve<IInitializationManager>());
  }

  // Records the start-up's jobs, notifications and context changes into one log.
  void RecordStartup() {
    // Call this when the notification center can already be resolved but before rows 7 and 8 are
    // reported. The bus is resolved at once, whereas the hook waits for its rows; a hook added
    // after them would record no jobs or contexts.
    rowHooks.push_back([this](const ServiceTableRow& pRow) {
      // The context manager is looked up when this row is reported, not when the hook is added, as
      // it may not be resolvable earlier.
      if (pRow.Number == 7) {
        container->Resolve<library::IGameContextManager>()->SubscribeOnContextStarted(
            [this](const std::string& pName) { log.push_back("context started " + pName); });
      }
      if (pRow.Number == 8) {
        // Taken by reference, so the callbacks are attached to the manager's own loader and not to
        // a copy. Finished jobs are logged as "job " plus the name and failed ones as "failed "
        // plus the name, which keeps the two apart in one log.
        auto& loader = container->Resolve<IInitializationManager>()->InitializationLoader();
        loader.SubscribeJobFinished(
            [this](const std::string& pName, IDependencyLoader&) { log.push_back("job " + pName); });
        loader.SubscribeJobFailed(
            [this](const std::string& pName, IDependencyLoader&) { log.push_back("failed " + pName); });
      }
    });
    // These entries are written without a prefix, so a test searches for the bare notification
    // name. They share the log with jobs and contexts, which makes the order between them
    // testable.
    auto bus = container->Resolve<library::INotificationCenter>();
    bus->AddListener(LoadingNotifications::STARTUP_RESUMED, [this] { log.push_back("STARTUP_RESUMED"); });
    bus->AddListener(TransitionNotifications::TRANSITION_TO_BASE, [this] { log.push_back("TRANSITION_TO_BASE"); });
  }

  // Compares whole entries: with "job A" logged twice, CountOf("job A") is 2 but CountOf("job") is
  // 0.
  size_t CountOf(const std::string& pEntry) const { return std::count(log.begin(), log.end(), pEntry); }
  // Gives the position of the first match, or -1 when there is none. Check for presence before
  // comparing positions: a missing entry (-1) also counts as less than one found at 3.
  ptrdiff_t IndexOf(const std::string& pEntry) const {
    auto found = std::find(log.begin(), log.end(), pEntry);
    return found == log.end() ? -1 : found - log.begin();
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  // Reset by hand in TearDown, ahead of the container.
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
    // The same object the container holds, so its counter shows the requests made during later
    // steps.
    return factory;
  }

  // Installs as client/main does against a local server that lets a guest in and sends the sample
  // player document (so the blob store's and the document's start-up jobs run as in a real start),
  // with the client's built-in resources and bundles (its scripts among them) and a player base
  // factory: the start-up can reach the player base.
  std::shared_ptr<PlayerBaseFactory> InstallAgainstTheLocalServer() {
    // A folder that is not empty also tells TearDown to run the loopback clean-up.
    dataFolder = testing::BeginLoopbackClientTest("vyk-quillon-installer");
    // Started before the session settings are made, since they are built from the running server.
    server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
    resources.emplace();
    // SetGameSettings is called with a whole new object, so the platform settings given in SetUp
    // have to be filled in again here.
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
    // The two limits run separately: 3000 frames of 1/30 s are 100 s of game time, but a slow run
    // can reach the minute first. Callers should assert the result.
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(60), 1.0f / 30);
  }

  // The player base's context is current and the stack has no step in progress.
  bool InThePlayerBase() {
    // The null check comes first, so this can be asked before the install and simply answers
    // false. Idleness is required too, so a context still being entered or left does not count.
    auto contexts = container->TryResolve<library::IGameContextManager>();
    return contexts && contexts->IsIdle() && contexts->IsCurrentContextOfType<PlayerBaseContext>();
  }

  // Stays empty in an offline test.
  std::filesystem::path dataFolder;
  std::unique_ptr<::vyk::nettest::Server> server;
  // Filled before the install and not reset in TearDown, so it lives until the fixture object
  // itself is destroyed, after the client and the server have ended.
  std::optional<testing::ClientBuiltInResources> resources;
  // Run in the order they were added, once for each reported row; a hook picks its moment by the
  // row's number.
  std::vector<std::function<void(const ServiceTableRow&)>> rowHooks;
  std::vector<TypeId> binds;
  std::vector<std::string> bindIds;
  // Row numbers in the order the installer reported them, which lets a test check the order of
  // installation as well as its content.
  std::vector<int32_t> rows;
  // Stays empty unless the test calls RecordStartup or writes to it itself; CountOf and IndexOf
  // read it.
  std::vector<std::string> log;
};


}  // namespace vyk::quillon::installer_test

namespace vyk::quillon {
namespace {

// The fixture's names where the tests are (its context stand-in's name hides the game's own).
using installer_test::PlayerBaseContext;
using installer_test::PlayerBaseFactory;
using installer_test::ReadyBlobs;
using installer_test::RecordingDisposable;
using installer_test::TestInstaller;
using installer_test::QuillonInstallerTest;
using installer_test::Stage;
using installer_test::TypeId;

}  // namespace
}  // namespace vyk::quillon
