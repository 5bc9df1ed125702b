// The client as the run command starts it: the game installer with the shipped built-in
// resources, on a hand-stepped engine, against the local server over real loopback sockets.
// Each case checks a piece the client binds: what it shows and logs, through the installer.
//
// Every frame is 0.1 s of engine time; between frames the socket and HTTP threads get a slice
// of real time (a yield loop, never a sleep). The pass conditions are states of the client,
// never elapsed wall time.

#include <gtest/gtest.h>

#include "social/feed/BattleReportFeedItem.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "tools/localserver/QuestScript.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "logic/cheats/ICheatManager.h"
#include "records/CSVToJSONUtil.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/device/AndroidOBBDownloader.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/IndirectAsset.h"
#include "assets/loaders/BattleAssetManager.h"
#include "assets/loaders/CommanderAssetManager.h"
#include "assets/loaders/MapAssetManager.h"
#include "app/devtools/DebugMenuController.h"
#include "economy/devtools/ResourcesDebugMenu.h"
#include "economy/inventory/IInventoryManager.h"
#include "map/tools/MapDebugMenu.h"
#include "tools/localserver/DeveloperGrantsScript.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"
#include "data/core/ItemGameData.h"
#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "records/ItemGameDataStorage.h"
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "screens/economy/inventory/InventoryDebugMenuXpUI.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "records/CSVToJSONUtil.h"
#include "logic/cheats/ICheatManager.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "data/core/GlobalTypeGameData.h"
#include "assets/input/IFingerGesturesController.h"
#include "diag/devtools/SceneGizmoDebugMenu.h"
#include "platform/engine/GUI.h"
#include "map/model/MapManager.h"
#include "map/model/MapNotifications.h"
#include "map/scene/MapDraggableSceneHandler.h"
#include "map/scene/MapTeleportDraggableColorChanger.h"
#include "map/model/MapSharedData.h"
#include "app/services/IWindowUIManager.h"
#include <fmt/format.h>
#include "map/model/MapSelectionSharedData.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "tools/localserver/MapWorldScript.h"
#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/LoadingNotifications.h"
#include "app/flow/LoadingPrompts.h"
#include "app/flow/LoadingSceneHandler.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/runtime/MainLoopUtility.h"
#include "base/PlayerBaseManager.h"
#include "base/scene/BuildingAssetManager.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "client/installer/QuillonInstaller.h"
#include "client/world/DefaultPlayerBaseScene.h"
#include "platform/engine/Particles.h"
#include "client/installer/DebugMenuServices.h"
#include "core/DataCenter.h"
#include "records/BuildingDataStorage.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BoostableUtil.h"
#include "economy/boosts/BoostManager.h"
#include "economy/production/ManufacturingManager.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "economy/research/TechManager.h"
#include "economy/store/GachaManager.h"
#include "economy/store/StoreGenericManager.h"
#include "economy/store/StoreManager.h"
#include "data/core/StoreGameData.h"
#include "data/core/StoreGenericGameData.h"
#include "logic/actions/IStorePurchases.h"
#include "logic/actions/IRallyLookup.h"
#include "economy/bundles/BundleManager.h"
#include "economy/inventory/InventoryManager.h"
#include "heroes/MercenaryManager.h"
#include "map/armies/IdleMarchManager.h"
#include "screens/hud/NoticeableManager.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "social/alliance/AllianceManager.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/map/MapHud.h"
#include "data/core/GameUtil.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "binding/context/IModelContextServices.h"
#include "data/core/IPlayerSquad.h"
#include "binding/context/UIModelViewUtils.h"
#include "map/armies/ArmyManager.h"
#include "map/armies/RallyManager.h"
#include "map/armies/ScanManager.h"
#include "map/armies/BookmarkManager.h"
#include "social/radar/RadarManager.h"
#include "map/armies/RealmManager.h"
#include "map/armies/RelicCityManager.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/StartupScript.h"
#include "tools/localserver/GameProtocol.h"
#include "diag/devtools/DebugStartupUI.h"
#include "net/startup/IDebugStartup.h"
#include "player/IPlayerDocumentManager.h"
#include "player/PlayerDocumentSharedData.h"
#include "net/startup/ServerLoginStartupManager.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/FeedManager.h"
#include "social/feed/MiniChatManager.h"
#include "net/messages/ApplicationsMessages.h"
#include "data/core/DecorationGameData.h"
#include "data/core/DeviceScalerData.h"
#include "data/core/GameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/SlotGameData.h"
#include "diag/device/DeviceScalerManager.h"
#include "diag/devtools/NetworkMessageMonitor.h"
#include "platform/sdk/CrashSdk.h"
#include "tests/support/DiagnosticsServer.h"
#include "tools/localserver/DiagnosticsScript.h"
#include "tools/localserver/LocalServer.h"
#include "tools/localserver/ProductionScript.h"
#include "app/services/ITelemetryManager.h"
#include "codec/tables/TableCodec.h"
#include "records/CalendarGameDataStorage.h"
#include "player/ICalendarManager.h"
#include "core/ResourceManager.h"
#include "records/GameVariablesDataStorage.h"
#include "net/startup/IAppUpdateManager.h"
#include "platform/sdk/SocialSdk.h"
#include "core/NotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "assets/audio/ScriptableToAudioMap.h"
#include "assets/audio/VYKAudioScene.h"
#include "assets/audio/VYKMusicSystem.h"
#include "app/flow/BasicContext.h"
#include "assets/audio/VYKMusicSource.h"
#include "assets/audio/VYKMusicStack.h"
#include "assets/audio/VYKSoundEffectSystem.h"
#include "app/startup/ErrorResponse.h"
#include "app/startup/InitializationUtil.h"
#include "log/Debug.h"
#include "net/MessageTypeRegistry.h"
#include "net/startup/StartupMessages.h"
#include "app/startup/IServerConnectionStartupManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "screens/economy/boosts/BonusDetailsUI.h"
#include "app/services/ItemListDataProvider.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/ManufacturingUIControl.h"
#include "screens/economy/research/ResearchUI.h"
#include "ui/game/PromptUI.h"
#include "ui/game/SettingUI.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "app/runtime/Time.h"
#include "data/core/TechGameData.h"
#include "logic/actions/ErrorMessageFunctionMap.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "tools/localserver/EconomyScript.h"
#include "social/notifications/AshveldDeviceNotificationScheduler.h"
#include "social/notifications/DeviceNotificationManager.h"
#include "tests/support/TestPlatformSettings.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/BundleFixtures.h"
#include "base/ambience/LightmapUtil.h"
#include "base/ambience/scenery/GeneralComponentEnabler.h"
#include "tests/support/DeveloperLines.h"
#include "tests/support/TestTexts.h"
#include "data/text/StaticGameText.h"
#include "data/core/ManufacturingGameData.h"
#include "data/text/GameText.h"
#include "screens/economy/boosts/TimedBoostsWidget.h"
#include "screens/economy/production/IConstructionUIControl.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "logic/actions/BaseWindowUIData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICarousel.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;
using Stage = QuillonInstaller::KickoffStage;

// The engine's built-in resources folder set to the client's for a scope, then restored.
using BuiltInResources = testing::ClientBuiltInResources;

class InstallerLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing::BeginLoopbackClientTest("vyk-installer-loopback");
    // Lines may come from the socket thread as well.
    oldSink = Debug::SetLineSink([this](const LogLine& pLine) {
      std::lock_guard guard(logLock);
      logLines.emplace_back(pLine.message);
    });
  }

  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    Debug::SetLineSink(oldSink);
    testing::EndLoopbackClientTest(folder);
  }

  // The client's start-up against a local server of the given mode, as client/main does it.
  void StartClient(localserver::StartupMode pMode, const std::string& pResources = VYK_CLIENT_RESOURCES_DIR) {
    StartClient(::vyk::nettest::Opts(pMode), pResources, "");
  }
  void StartClient(const localserver::StartupScriptOptions& pServer, const std::string& pResources,
                   const std::string& pBundles) {
    server = std::make_unique<::vyk::nettest::Server>(pServer);
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto settings = std::make_shared<GameSettings>();
    settings->builtInResourcesFolder = pResources;
    settings->builtInBundlesFolder = pBundles;
    // The game data tables the start-up loads (it stops at GAME_DATA_LOADED without them).
    settings->assetBundleFolder = assetBundleFolder;
    settings->crashReportUrl = crashReportUrl;
    settings->platformSettings = testing::TestPlatformSettings();
    settings->developerStartContext = startContext;
    auto session = testing::LoopbackSession(*server, folder);
    installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(session);
    installer->SetContainer(container.get());
    installer->SetRowListener([auto_login = testing::GuestAutoLogin(*container), this](const ServiceTableRow& pRow) {
      auto_login(pRow);
      if (rowListener) rowListener(pRow);
    });
    // The first scene's audio object, made where and when client/main makes it.
    if (withFirstSceneAudio) installer->CreateFirstSceneAudio();
    installer->InstallBindings();
  }

  // The folder the asset manager reads its bundles (and the game data tables) from.
  std::string assetBundleFolder = std::string(VYK_SAMPLE_DATA_DIR) + "/bundles";

  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(30));
  }

  bool JobFinished(const std::string& pJob) const {
    auto manager = container->TryResolve<IInitializationManager>();
    return manager && manager->InitializationLoader().IsJobFinished(pJob);
  }

  static LoadingSceneHandler* LoadingScreen() {
    auto* root = engine::GameObject::Find(LoadingScreenScene::SCENE_NAME);
    return root != nullptr ? root->GetComponent<LoadingSceneHandler>() : nullptr;
  }

  static LoadingUpdateMaintenancePrompt* UpdateMaintenancePrompt() {
    auto* object = engine::GameObject::Find("UpdateMaintenancePrompt");
    return object != nullptr ? object->GetComponent<LoadingUpdateMaintenancePrompt>() : nullptr;
  }

  bool Logged(const std::string& pPart) { return LogCount(pPart) > 0; }
  // Ordinary and warning lines are written in developer builds only (the shipped configuration
  // compiles them out): a check that reads one holds there and passes in the shipped build,
  // where the state checked beside it still holds.
  bool DevLogged(const std::string& pPart) {
#if defined(VYK_DEBUG)
    return Logged(pPart);
#else
    static_cast<void>(pPart);
    return true;
#endif
  }
  bool DevLogCount(const std::string& pPart, int pCount) {
#if defined(VYK_DEBUG)
    return LogCount(pPart) == pCount;
#else
    static_cast<void>(pPart);
    static_cast<void>(pCount);
    return true;
#endif
  }
  int LogCount(const std::string& pPart) {
    std::lock_guard guard(logLock);
    int count = 0;
    for (const auto& line : logLines) {
      if (line.find(pPart) != std::string::npos) ++count;
    }
    return count;
  }

  // The client reads the sample game data with these game variables added.
  void UseGameVariables(const std::map<std::string, std::string>& pVariables) {
    const fs::path tables = folder / "tables";
    fs::copy(fs::path(VYK_SAMPLE_DATA_DIR) / "bundles", tables, fs::copy_options::recursive);
    const fs::path file = tables / "game_data" / "GlobalVariables.bytes";
    std::ifstream in(file, std::ios::binary);
    auto variables = codec::DecodeTable<data::GameVariablesDataStorage>(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    in.close();
    ASSERT_TRUE(variables) << variables.error().message;
    for (const auto& [name, value] : pVariables) variables.value().Variables[name] = value;
    WriteFile(file, codec::EncodeTable(variables.value()));
    assetBundleFolder = tables.string();
  }

  // The client reads the sample game data with these calendars in place of the sample's.
  void UseCalendars(std::vector<data::CalendarData> pCalendars) {
    const fs::path tables = folder / "tables";
    fs::copy(fs::path(VYK_SAMPLE_DATA_DIR) / "bundles", tables, fs::copy_options::recursive);
    data::CalendarGameDataStorage storage;
    storage.calendars = std::move(pCalendars);
    WriteFile(tables / "game_data" / "Calendar.bytes", codec::EncodeTable(storage));
    assetBundleFolder = tables.string();
  }

  static void WriteFile(const fs::path& pPath, const std::string& pText) {
    fs::create_directories(pPath.parent_path());
    std::ofstream(pPath, std::ios::binary) << pText;
  }

  fs::path folder;
  // Where the crash reports go (none by default).
  std::string crashReportUrl;
  // The developer start context of the game settings (none by default).
  std::string startContext;
  // Whether the start-up makes the first scene's audio object as the client does.
  bool withFirstSceneAudio = false;
  // Called after the guest login's listener for every bound row.
  std::function<void(const ServiceTableRow&)> rowListener;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  QuillonInstaller* installer = nullptr;
  std::mutex logLock;
  std::vector<std::string> logLines;
  Debug::LineSink oldSink;
};

// --- the variable database ----------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, TheShippedVariableDatabaseCarriesTheStartValuesToTheLoadingScreen) {
  engine::Application::SetVersion("2.7.1");
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started || installer->Stage() == Stage::Failed; }));
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();

  std::string version;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<std::string>("AppVersion", version));
  EXPECT_EQ(version, "2.7.1");
  bool isDebug = true;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<bool>("IsDebug", isDebug));
  EXPECT_FALSE(isDebug);
  auto* screen = LoadingScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->versionLabel, nullptr);
  EXPECT_EQ(screen->versionLabel->text(), "v2.7.1");
  EXPECT_FALSE(Logged("Could not find asset named [Variable Database]"));
  // The post-install step made the model contexts' shared services from this container.
  EXPECT_TRUE(DevLogged("The model contexts' game systems are initialised."));
  ASSERT_NE(UIModelContextBase::GameSystems(), nullptr);
  EXPECT_EQ(UIModelContextBase::GameSystems()->GameData(), container->TryResolve<IGameData>());
  // ... the alliance and idle-march services among them.
  ASSERT_NE(UIModelContextBase::GameSystems()->AllianceManager(), nullptr);
  EXPECT_EQ(UIModelContextBase::GameSystems()->AllianceManager(),
            std::static_pointer_cast<IAllianceManager>(container->Resolve<AllianceManager>()));
  EXPECT_NE(UIModelContextBase::GameSystems()->IdleMarchManager(), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<army::IdleMarchManager>(UIModelContextBase::GameSystems()->IdleMarchManager()),
            std::dynamic_pointer_cast<army::IdleMarchManager>(container->Resolve<IIdleMarchCommands>()));
  EXPECT_TRUE(library::UIDisplayConversions::ToDisplayableTypeGeneric);
  // ... and gave the display conversion the member tables of the game data's records.
  auto level = std::make_shared<data::BuildingLevelData>();
  level->Power = 7;
  const auto members = library::UIDisplayConversions::ToDisplayableTypeGeneric(library::Value::Record(level));
  ASSERT_TRUE(members);
  EXPECT_EQ(members->at("Power"), library::Value(7));
}

TEST_F(InstallerLoopbackTest, TheResourcePoolsCallWhoWaitsOnceTheirStartupJobHasRun) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  auto pools = container->Resolve<library::IResourceManager>();
  int called = 0;
  pools->InvokeWhenInitialized(library::IResourceManager::Callback([&] { ++called; }));
  ASSERT_TRUE(RunUntil([&] { return JobFinished(library::ResourceManager::JOB_NAME); }));
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(pools->IsInitialized());
}

// The feed row template service runs its job and the bound creator makes the built-in rows.
TEST_F(InstallerLoopbackTest, TheFeedRowTemplatesLoadInTheirJobAndTheCreatorMakesTheNamedRows) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_FEED_TEMPLATES"); }));
  auto manager = container->Resolve<feed::FeedEventTemplateManager>();
  EXPECT_TRUE(manager->IsInitialized());
  ASSERT_NE(manager->Definition(), nullptr);
  EXPECT_GT(manager->Definition()->TemplateCount(), 1);
  auto creator = container->Resolve<feed::IFeedEventTemplateCreator>();
  EXPECT_EQ(creator, std::static_pointer_cast<feed::IFeedEventTemplateCreator>(manager->ItemCreator));
  data::DisplayPackageData package;
  package.contents.insert_or_assign("Template", std::string("BattleReportFeedItem"));
  engine::GameObject* list = engine::GameObject::CreateUI("FeedList");
  EXPECT_NE(dynamic_cast<feed::BattleReportFeedItem*>(creator->CreateItem(&package, list->transform())), nullptr);
  EXPECT_NE(dynamic_cast<feed::GenericFeedItem*>(creator->CreateItem(nullptr, list->transform())), nullptr);
}

// --- the game data tables ------------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, TheBoundGameDataPublishesItsTablesAndPlayerVariablesReadBoosted) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(GameData::JOB_NAME) && JobFinished(GameData::MAP_JOB_NAME); }));
  auto gameData = container->Resolve<IGameData>();
  ASSERT_NE(gameData->GameVariables(), nullptr);
  EXPECT_EQ(gameData->GameVariables()->GetMarchSpeedPerTile(), 1.25F);
  ASSERT_NE(gameData->DeviceScalerData(), nullptr);
  EXPECT_EQ(gameData->DeviceScalerData()->GetEntriesByReference().at("SM-G9").ShadowDistance, "40") << "inherited";
  EXPECT_EQ(gameData->Slots()->GetSlotsOfType(3), (std::vector<int32_t>{1, 3}));
  ASSERT_NE(gameData->Decoration(), nullptr);
  EXPECT_NE(gameData->Decoration()->GetDataGrid(), nullptr);
  EXPECT_NE(gameData->RelicCity()->MapData(), nullptr) << "the map step gave the relic cities their placements";

  auto center = container->Resolve<library::IDataCenter>();
  EXPECT_EQ(PlayerVariableUtil::GetValue("MaxQueue", *gameData, *center), 2) << "no boost record yet";
  auto boosts = std::make_shared<BoostSharedData>();
  boosts->SetPlayerBoost(data::Boost(1, 1, 1.0F));
  center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  EXPECT_EQ(PlayerVariableUtil::GetValue("MaxQueue", *gameData, *center), 6);  // (2 + 1) * 2
}

#if defined(VYK_DEBUG)
// The developer menu's "Resources" page: one field per resource type of the loaded game data; the
// amounts entered (those not 0) go to the server in one grant, a field that is no whole number
// blocks the grant, and "10000 Each Please!" grants 10000 of every type.
TEST_F(InstallerLoopbackTest, TheResourcesPageGrantsTheEnteredAmountsThroughTheServer) {
  StartClient(localserver::StartupMode::Normal);
  // The server's grants join its held inventory, which it pushes after each.
  const localserver::EconomyScript economy;
  economy.Install(server->protocol);
  localserver::DeveloperGrantsScript grants;
  grants.SetInventory([economy](const std::vector<localserver::ScriptedHolding>& pGoods) { return economy.Grant(pGoods); });
  grants.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; })) << installer->StartupFailureText();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(GameData::JOB_NAME); }));
  const auto titles = DebugMenuController::SubMenuTitles();
  ASSERT_NE(std::find(titles.begin(), titles.end(), ResourcesDebugMenu::TITLE), titles.end());
  auto pass = [](const std::function<void()>& pScript) {
    pScript();
    engine::GUI::BeginPass();
    EXPECT_TRUE(DebugMenuController::DrawSubMenu(ResourcesDebugMenu::TITLE, 400));
    engine::GUI::EndPass();
    std::vector<std::string> fields;
    for (const auto& element : engine::GUI::LastPassElements()) {
      if (element.kind == "text") fields.push_back(element.text);
    }
    return fields;
  };
  const auto fields = pass([] {});
  const auto types = container->Resolve<IGameData>()->GlobalTypeGameData()->GetResourceTypes();
  ASSERT_FALSE(types.empty());
  ASSERT_EQ(fields.size(), types.size()) << "one field per resource type";
  EXPECT_EQ(fields[0], "0");
  pass([] { engine::GUI::ScriptTyping(0, "x1"); });
  pass([] { engine::GUI::ScriptPress(ResourcesDebugMenu::ADD_BUTTON); });
  RunUntil([] { return false; }, 20);
  EXPECT_TRUE(server->protocol.Received("DebugGrantResourcesNetRequest").empty()) << "a field that is no number blocks it";
  EXPECT_EQ(pass([] {})[0], "x1") << "and keeps the text";
  pass([] { engine::GUI::ScriptTyping(0, "0"); });
  pass([] { engine::GUI::ScriptPress(ResourcesDebugMenu::ADD_BUTTON); });
  RunUntil([] { return false; }, 20);
  EXPECT_TRUE(server->protocol.Received("DebugGrantResourcesNetRequest").empty()) << "all 0: nothing to grant";
  pass([] { engine::GUI::ScriptTyping(0, "500"); });
  EXPECT_NE(engine::GUI::keyboardControl(), 0) << "the typed field has the focus";
  EXPECT_EQ(pass([] { engine::GUI::ScriptPress(ResourcesDebugMenu::ADD_BUTTON); })[0], "500");
  EXPECT_EQ(engine::GUI::keyboardControl(), 0) << "the button clears the focus";
  ASSERT_TRUE(RunUntil([&] { return server->protocol.Received("DebugGrantResourcesNetRequest").size() == 1; }));
  const auto granted = server->protocol.Received("DebugGrantResourcesNetRequest")[0]["resources"];
  ASSERT_EQ(granted.size(), 1U);
  EXPECT_EQ(granted[0]["amount"].get<int64_t>(), 500);
  EXPECT_EQ(granted[0]["resourceType"].get<int32_t>(),
            container->Resolve<IGameData>()->GlobalTypeGameData()->GetResourceIdFromTypeName(types[0]));
  // The pushed inventory reaches the client's published inventory (resources are of type 1).
  const int32_t resourceId = container->Resolve<IGameData>()->GlobalTypeGameData()->GetResourceIdFromTypeName(types[0]);
  auto held = [&] {
    const auto inventory = container->Resolve<library::IDataCenter>()->GetData<InventorySharedData>(InventorySharedData::KEY);
    return inventory ? inventory->GetObtainableQuantity(1, resourceId) : -1;
  };
  ASSERT_TRUE(RunUntil([&] { return held() == 500; })) << held();
  EXPECT_EQ(pass([] {})[0], "0") << "the fields went back to 0";
  pass([] { engine::GUI::ScriptPress(ResourcesDebugMenu::LOTS_BUTTON); });
  ASSERT_TRUE(RunUntil([&] { return server->protocol.Received("DebugGrantResourcesNetRequest").size() == 2; }));
  const auto lots = server->protocol.Received("DebugGrantResourcesNetRequest")[1]["resources"];
  ASSERT_EQ(lots.size(), types.size());
  for (const auto& entry : lots) EXPECT_EQ(entry["amount"].get<int64_t>(), 10000);
}
#endif

#if defined(VYK_DEBUG)
// The developer menu's "Map Tile State" page asks the local server what stands on a cell: a cell
// off the map (x = 768) sends nothing; x = 767 sends and shows "..." until the answer's type.
TEST_F(InstallerLoopbackTest, TheMapTileStatePageAsksTheServerForACellOnTheMap) {
  localserver::MapWorldScript world(localserver::MapWorldScript::SampleWorld(1001));
  StartClient(localserver::StartupMode::Normal);
  world.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; })) << installer->StartupFailureText();
  auto pass = [](const std::function<void()>& pScript) {
    pScript();
    engine::GUI::BeginPass();
    EXPECT_TRUE(DebugMenuController::DrawSubMenu(DebugMenuServices::MAP_TILE_PAGE, 400));
    engine::GUI::EndPass();
    auto labels = engine::GUI::LastPassLabels();
    if (labels.empty()) labels.emplace_back("<nothing drawn>");
    return labels;
  };
  pass([] {});
  pass([] {
    engine::GUI::ScriptTyping(1, "768");
    engine::GUI::ScriptTyping(2, "0");
  });
  pass([] { engine::GUI::ScriptPress(map::MapDebugMenu::RETRIEVE_BUTTON); });
  RunUntil([] { return false; }, 20);
  EXPECT_TRUE(server->protocol.Received("DebugRetrieveMapTileStateNetRequest").empty()) << "768 is off the map";
  pass([] { engine::GUI::ScriptTyping(1, "767"); });
  pass([] { engine::GUI::ScriptPress(map::MapDebugMenu::RETRIEVE_BUTTON); });
  EXPECT_EQ(pass([] {}).back(), "...") << "waiting for the answer";
  ASSERT_TRUE(RunUntil([&] { return server->protocol.Received("DebugRetrieveMapTileStateNetRequest").size() == 1; }));
  const auto asked = server->protocol.Received("DebugRetrieveMapTileStateNetRequest")[0];
  EXPECT_EQ(asked["x"].get<int32_t>(), 767);
  EXPECT_EQ(asked["y"].get<int32_t>(), 0);
  EXPECT_EQ(asked["kingdomId"].get<int32_t>(), 0);
  ASSERT_TRUE(RunUntil([&] { return pass([] {}).back() != "..."; }));
  EXPECT_EQ(pass([] {}).back(), "Empty") << "nothing stands on the map's corner";
  EXPECT_EQ(map::MapBuildingDebugGUI::PanelPosition(engine::Vector2(10, 10), 1280, 720), engine::Vector2(0, 600));
}
#endif

#if defined(VYK_DEBUG)
// The bound cheat service grants obtainables with one developer give-items request, amounts summed
// by type and sub type; its task ends with the reply. The inventory page is on the menu.
TEST_F(InstallerLoopbackTest, TheCheatServiceGrantsObtainablesInOneRequest) {
  localserver::DeveloperGrantsScript grantsScript;
  StartClient(localserver::StartupMode::Normal);
  grantsScript.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; })) << installer->StartupFailureText();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(GameData::JOB_NAME); })) << "connected and logged in";
  const auto titles = DebugMenuController::SubMenuTitles();
  EXPECT_NE(std::find(titles.begin(), titles.end(), InventoryDebugMenu::TITLE), titles.end());
  auto cheats = container->Resolve<ICheatManager>();
  // Every grant announces its list first, the empty one too.
  auto count = std::make_shared<std::vector<size_t>>();
  const ICheatManager::GrantObtainablesDelegate listener(
      [count](const std::vector<data::Obtainable>& pList) { count->push_back(pList.size()); });
  cheats->SubscribeOnGrantObtainables(listener);
  auto none = cheats->GrantObtainables({});
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->IsFinished()) << "nothing to grant: nothing sent";
  auto task = cheats->GrantObtainables({data::Obtainable{0, 41, 3}, data::Obtainable{1, 0, 5}, data::Obtainable{0, 41, 2}});
  cheats->UnsubscribeOnGrantObtainables(listener);
  EXPECT_EQ(*count, (std::vector<size_t>{0, 3}));
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(RunUntil([&] { return task->IsFinished(); }));
  EXPECT_EQ(task->Exception(), nullptr) << task->FailureReport();
  const auto sent = server->protocol.Received("DebugGiveItemsNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["giveItems"]["0"]["41"].get<int64_t>(), 5) << "summed by type and sub type";
  EXPECT_EQ(sent[0]["giveItems"]["1"]["0"].get<int64_t>(), 5);
  EXPECT_EQ(grantsScript.GivenItems(0, 41), 5);
  // The developer log of item-use signals, on the heartbeat's object from the start.
  container->Resolve<library::INotificationCenter>()->Notify(InventoryNotifications::SIGNAL_ITEM_USED,
                                                               data::ItemUseCase::SpeedUp, std::string("41"));
  EXPECT_TRUE(RunUntil([&] { return Logged("Item Use: SpeedUp, parameter: 41"); }));
}

TEST_F(InstallerLoopbackTest, TheCheatServiceGivesExperienceThroughTheServerAndRaisesOnlyHeldMercenariesSkills) {
  localserver::DeveloperGrantsScript grantsScript;
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(localserver::ArmiesOptions{}).Install(server->protocol);
  grantsScript.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return installer->Stage() == Stage::Started && JobFinished("VYK.Quillon.Mercenary.MercenaryManager::InitializeManager");
  })) << installer->StartupFailureText();
  const auto gameData = container->Resolve<IGameData>();
  const auto rows = gameData->Mercenaries()->GetMercenaries();
  ASSERT_FALSE(rows.empty());
  auto cheats = container->Resolve<ICheatManager>();

  // Experience: the item is given, then used on the mercenary; the simulated one gains it.
  // (The sample tables have no vehicle for a full simulated mercenary: its id and level do.)
  auto sim = std::make_shared<SimMercenary>();
  sim->mercenaryId = rows[0]->Id;
  sim->level = 1;
  const int64_t before = sim->exp + sim->level * 1000000LL;
  auto experience = cheats->GrantMercenaryExperience(sim, 40);
  ASSERT_NE(experience, nullptr);
  ASSERT_TRUE(RunUntil([&] { return experience->IsFinished(); }));
  EXPECT_EQ(experience->Exception(), nullptr) << experience->FailureReport();
  const std::string item = std::to_string(CSVToJSONUtil::GetStringHash("MercExpGoofyHackToGrantExperience"));
  const auto given = server->protocol.Received("DebugGiveItemsNetRequest");
  ASSERT_EQ(given.size(), 1U);
  EXPECT_EQ(given[0]["giveItems"]["0"][item].get<int64_t>(), 40);
  const auto used = server->protocol.Received("UseMercXpItemsNetRequest");
  ASSERT_EQ(used.size(), 1U);
  EXPECT_EQ(used[0]["mercId"].get<int32_t>(), rows[0]->Id);
  EXPECT_EQ(used[0]["items"][item].get<int64_t>(), 40);
  EXPECT_GT(sim->exp + sim->level * 1000000LL, before) << "the simulated mercenary took the experience";

  // Skills: a mercenary the player does not hold fails without a request.
  auto notHeld = cheats->UpgradeMercenarySkill(-3, 1, 5);
  ASSERT_NE(notHeld, nullptr);
  ASSERT_TRUE(notHeld->IsFinished());
  EXPECT_NE(notHeld->Exception(), nullptr);
  EXPECT_TRUE(server->protocol.Received("UpgradeMercSkillNetRequest").empty());
}

TEST_F(InstallerLoopbackTest, TheExperiencePackPanelOfTheSampleDataSendsNothingForItHasNoExperiencePack) {
  localserver::DeveloperGrantsScript grantsScript;
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(localserver::ArmiesOptions{}).Install(server->protocol);
  grantsScript.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished(GameData::JOB_NAME); })) << installer->StartupFailureText();
  constexpr std::array<data::ItemUseCase, 1> uses{data::ItemUseCase::AddHeroXP};
  const auto packs = container->Resolve<IGameData>()->Items()->GetItemsForUsesOf<data::PlayerAmountItemData>(uses);
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  const auto window = [&]() -> InventoryDebugMenuUI* {
    const LayerData* layer = WindowUIStackHelper::FindLayer("Popup", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& open : layer->windows) {
      if (auto* typed = dynamic_cast<InventoryDebugMenuUI*>(open.Get())) return typed;
    }
    return nullptr;
  };
  stack->OpenWindow(std::make_shared<InventoryDebugMenuUIData>());
  ASSERT_TRUE(RunUntil([&] { return window() != nullptr; }, 60));
  auto* panel = window()->GetComponentInChildren<InventoryDebugMenuXpUI>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(packs.empty()) << "the sample item table holds no experience pack";
  ASSERT_NE(panel->CurrentXPLabel.Get(), nullptr);
  EXPECT_EQ(panel->CurrentXPLabel->text(), "");
  const size_t givenBefore = server->protocol.Received("DebugGiveItemsNetRequest").size();
  panel->OnIncreaseXPButtonPressed();
  panel->OnAddSelected();
  for (int i = 0; i < 10; ++i) engine->Step(0.05f);
  EXPECT_EQ(server->protocol.Received("DebugGiveItemsNetRequest").size(), givenBefore);
  EXPECT_TRUE(server->protocol.Received("UseMercXpItemsNetRequest").empty());
}

TEST_F(InstallerLoopbackTest, TheCheatServiceAddsGearAndHiresMercenariesOnlyAfterEveryGrantSucceeded) {
  localserver::DeveloperGrantsScript grantsScript;
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(localserver::ArmiesOptions{}).Install(server->protocol);
  grantsScript.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; })) << installer->StartupFailureText();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(GameData::JOB_NAME); })) << "connected and logged in";
  const auto mercenaries = container->Resolve<IGameData>()->Mercenaries();
  ASSERT_NE(mercenaries, nullptr);
  const auto rows = mercenaries->GetMercenaries();
  ASSERT_GE(rows.size(), 1U) << "the sample game data has a mercenary";
  const auto intelOf = [](const data::MercenaryData* pRow) { return pRow->Acquisition ? pRow->Acquisition->requiredIntel : 0; };
  auto cheats = container->Resolve<ICheatManager>();

  // Gear only: no give request, one gear request per piece whatever the amounts.
  auto gearOnly = cheats->GrantObtainables({data::Obtainable{4, 301, 7}, data::Obtainable{4, 302, 0}});
  ASSERT_NE(gearOnly, nullptr);
  ASSERT_TRUE(RunUntil([&] { return gearOnly->IsFinished(); }));
  EXPECT_EQ(gearOnly->Exception(), nullptr) << gearOnly->FailureReport();
  EXPECT_TRUE(server->protocol.Received("DebugGiveItemsNetRequest").empty());
  EXPECT_EQ(grantsScript.AddedGear(), (std::vector<int32_t>{301, 302}));

  // Two mercenary entries: their intel summed in the one give request, then one hire each, in order.
  const data::MercenaryData* mercenary = rows[0];
  ASSERT_GT(intelOf(mercenary), 0);
  auto hired = cheats->GrantObtainables({data::Obtainable{2, mercenary->Id, 1}, data::Obtainable{1, 0, 4},
                                         data::Obtainable{2, mercenary->Id, 9}, data::Obtainable{4, 303, 1}});
  ASSERT_TRUE(RunUntil([&] { return hired->IsFinished(); }));
  EXPECT_EQ(hired->Exception(), nullptr) << hired->FailureReport();
  const auto given = server->protocol.Received("DebugGiveItemsNetRequest");
  ASSERT_EQ(given.size(), 1U);
  EXPECT_EQ(given[0]["giveItems"]["3"][std::to_string(mercenary->Id)].get<int64_t>(), 2 * intelOf(mercenary))
      << "the intel of both, whatever the amounts";
  EXPECT_EQ(given[0]["giveItems"]["1"]["0"].get<int64_t>(), 4);
  EXPECT_FALSE(given[0]["giveItems"].contains("2")) << "a mercenary is never given as such";
  const auto hires = server->protocol.Received("InstantHireMercNetRequest");
  ASSERT_EQ(hires.size(), 2U);
  EXPECT_EQ(hires[0]["mercId"].get<int32_t>(), mercenary->Id);
  EXPECT_EQ(hires[1]["mercId"].get<int32_t>(), mercenary->Id);
  EXPECT_EQ(grantsScript.AddedGear(), (std::vector<int32_t>{301, 302, 303}));

  // A refused gear request fails the grant and nobody is hired.
  auto refused = cheats->GrantObtainables({data::Obtainable{2, mercenary->Id, 1}, data::Obtainable{4, -5, 1}});
  ASSERT_TRUE(RunUntil([&] { return refused->IsFinished(); }));
  EXPECT_NE(refused->Exception(), nullptr);
  EXPECT_EQ(server->protocol.Received("InstantHireMercNetRequest").size(), 2U);

  // An unknown mercenary fails before anything is sent.
  const size_t givenBefore = server->protocol.Received("DebugGiveItemsNetRequest").size();
  auto unknown = cheats->GrantObtainables({data::Obtainable{2, -77, 1}, data::Obtainable{1, 0, 1}});
  ASSERT_TRUE(unknown->IsFinished());
  EXPECT_NE(unknown->Exception(), nullptr);
  EXPECT_EQ(server->protocol.Received("DebugGiveItemsNetRequest").size(), givenBefore);
}
#endif

TEST_F(InstallerLoopbackTest, TheShippedVariableDatabaseMirrorsTheStartupNotifications) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  auto bus = container->Resolve<library::INotificationCenter>();
  bus->Notify(LoadingNotifications::STARTUP_HALTED, int32_t{10000});
  bus->Notify(LoadingNotifications::STARTUP_TOLV_ERROR, std::string("platform unreachable"));
  engine->Step(0.1f);

  // The mirrored variables are listed under the notification's key.
  const std::string halted = LoadingNotifications::STARTUP_HALTED.OriginalValue();
  int32_t reason = 0;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<int32_t>(halted, reason));
  EXPECT_EQ(reason, 10000);
  std::vector<std::shared_ptr<library::NotificationCenterParametersScriptableVariable>> parameters;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariables(halted, parameters));
  ASSERT_EQ(parameters.size(), 1u);
  ASSERT_EQ(parameters[0]->GetValue().size(), 1u);
  EXPECT_EQ(parameters[0]->GetValue()[0], library::Value(int32_t{10000}));
  std::string message;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<std::string>(LoadingNotifications::STARTUP_TOLV_ERROR.OriginalValue(), message));
  EXPECT_EQ(message, "platform unreachable");
}

TEST_F(InstallerLoopbackTest, WithoutTheResourcesFolderTheDatabaseIsMissingAndSaidSo) {
  StartClient(localserver::StartupMode::Normal, (folder / "no-resources").string());
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  std::string version;
  EXPECT_FALSE(library::ScriptableVariableDatabase::TryGetVariable<std::string>("AppVersion", version));
  ASSERT_NE(LoadingScreen(), nullptr);
  EXPECT_EQ(LoadingScreen()->versionLabel->text(), "");
}

TEST(BuiltInResourceTest, ANameNeverLeavesTheResourcesFolder) {
  const std::string resources = VYK_CLIENT_RESOURCES_DIR;
  EXPECT_TRUE(QuillonInstaller::ReadBuiltInResource(resources, "Variable Database").has_value());
  for (const char* name : {"", "../resources/Variable Database", "/etc/passwd", "missing"}) {
    EXPECT_FALSE(QuillonInstaller::ReadBuiltInResource(resources, name).has_value()) << name;
  }
  EXPECT_FALSE(QuillonInstaller::ReadBuiltInResource("", "Variable Database").has_value());
}

// --- the device notifications ------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, TheBoundSchedulerKeepsOneDeviceNotificationPerRunningUpgrade) {
  StartClient(localserver::StartupMode::Normal);
  const std::string schedulerJob = "VYK.Quillon.Device.AshveldDeviceNotificationScheduler::Initialize";
  ASSERT_TRUE(RunUntil([&] { return JobFinished(std::string(DeviceNotificationManager::JOB_NAME)) && JobFinished(schedulerJob); }));
  auto manager = container->Resolve<DeviceNotificationManager>();
  ASSERT_NE(manager->Handler(), nullptr);
  auto bus = container->Resolve<library::INotificationCenter>();

  class Upgrading final : public IPlayerBaseBuilding {
   public:
    explicit Upgrading(float pEnd) : end(pEnd) {}
    int32_t BuildingType() const override { return 1; }
    int32_t BuildingLevel() const override { return 2; }
    int64_t UniqueId() const override { return 42; }
    float UpgradeTimestamp() const override { return end; }
    float end;
  };
  const float now = library::Time::Default().RealTime();
  bus->Notify(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED,
              std::shared_ptr<const IPlayerBaseBuilding>(std::make_shared<Upgrading>(now + 3600.0f)));
  const auto* live = manager->Handler()->Find("Building_42");
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->NotificationType(), AshveldDeviceNotificationScheduler::BUILDING_UPGRADE_ID);
  EXPECT_GT(live->FireDate(), std::chrono::system_clock::now() + std::chrono::minutes(59));
  EXPECT_TRUE(DevLogged("Notification \"Building_42\" scheduled for"));

  bus->Notify(PlayerBaseNotifications::BUILDING_UPGRADED,
              std::shared_ptr<const IPlayerBaseBuilding>(std::make_shared<Upgrading>(-1.0f)));
  EXPECT_EQ(manager->Handler()->Find("Building_42"), nullptr);
  EXPECT_TRUE(DevLogged("Notification \"Building_42\" cancelled"));
}

TEST_F(InstallerLoopbackTest, TheInstalledClientsFixedTextLabelsWriteThroughTheHypertextWriter) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  ASSERT_NE(container->TryResolve<IHypertextLabelFactory>(), nullptr);
  testing::UseTexts({{"HELP_LINK", "Open <hyperlink:OpenHelp>help</hyperlink>"}});
  auto* object = engine::GameObject::CreateUI("HelpLabel");
  auto* label = object->AddComponent<engine::Text>();
  object->SetActive(false);
  object->AddComponent<StaticGameText>()->TextID = "HELP_LINK";
  object->SetActive(true);
  EXPECT_EQ(label->text(), "Open help");
}

// --- the halts ----------------------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, AMaintenanceLoginHaltsTheStartupAndShowsTheMaintenancePrompt) {
  StartClient(localserver::StartupMode::Maintenance);
  ASSERT_TRUE(RunUntil([&] {
    auto* prompt = UpdateMaintenancePrompt();
    return prompt != nullptr && prompt->State() == LoadingUpdateMaintenancePrompt::STATE_ON;
  })) << "the maintenance prompt never showed";
  const auto& view = UpdateMaintenancePrompt()->View();
  EXPECT_TRUE(view.IsShown());
  EXPECT_EQ(view.Title(), "MAINTENANCE_TITLE");
  // The sample texts' maintenance message, the end of the maintenance on a line of its own.
  EXPECT_EQ(view.Message().rfind("The game is down for maintenance. Please come back later.\n", 0), 0u) << view.Message();
  EXPECT_EQ(view.Message().find("TEXT ID DOESN'T EXIST"), std::string::npos) << view.Message();
  EXPECT_TRUE(view.VisibleButtonLabels().empty());
  EXPECT_TRUE(DevLogged("Maintenance prompt shown: [MAINTENANCE_TITLE] " + view.Message()));
  EXPECT_TRUE(DevLogged("The start-up halts"));
}

TEST_F(InstallerLoopbackTest, AnUpdateRequiredLoginShowsTheUpdatePromptWithItsButton) {
  StartClient(localserver::StartupMode::UpdateRequired);
  ASSERT_TRUE(RunUntil([&] {
    auto* prompt = UpdateMaintenancePrompt();
    return prompt != nullptr && prompt->State() == LoadingUpdateMaintenancePrompt::STATE_ON;
  })) << "the update prompt never showed";
  const auto& view = UpdateMaintenancePrompt()->View();
  EXPECT_EQ(view.Title(), "UPDATE_REQUIRED_TITLE");
  EXPECT_EQ(view.Message(), "A new version of the game is out: update it to go on playing.");
  EXPECT_EQ(view.VisibleButtonLabels(), std::vector<std::string>{"UPDATE_BUTTON"});
  EXPECT_TRUE(DevLogged("Update prompt shown: [UPDATE_REQUIRED_TITLE] " + view.Message()));
  EXPECT_TRUE(DevLogged("The start-up halts"));
  EXPECT_FALSE(JobFinished("ALL_LOADING_LEVELS_COMPLETE") && JobFinished("APP_AND_MAINTENANCE_UP_TO_DATE"));
}

// The game variables naming the store build give the update prompt the platform's text, with the
// installed and the latest version in it.
TEST_F(InstallerLoopbackTest, AnUpdateRequiredLoginNamesTheLatestVersionFromTheBuildGameVariables) {
  engine::Application::SetVersion("2.7.1");
  ASSERT_NO_FATAL_FAILURE(UseGameVariables({{"AndroidBuildNumber", "130"}, {"AndroidBuildVersion", "2.8.0"}}));

  StartClient(localserver::StartupMode::UpdateRequired);
  ASSERT_TRUE(RunUntil([&] {
    auto* prompt = UpdateMaintenancePrompt();
    return prompt != nullptr && prompt->State() == LoadingUpdateMaintenancePrompt::STATE_ON;
  })) << "the update prompt never showed";
  const auto& context = container->Resolve<IAppUpdateManager>()->GetModelContext();
  EXPECT_EQ(context.value("currentVersion", ""), "2.7.1");
  EXPECT_EQ(context.value("latestVersion", ""), "2.8.0");
  // The platform's message of the sample texts, with both versions put in.
  const auto& view = UpdateMaintenancePrompt()->View();
  EXPECT_EQ(view.Message(), "Version 2.8.0 is out (this is 2.7.1): update the game to go on playing.");
}

// --- telemetry ----------------------------------------------------------------------------------

// The game data's telemetry address (the local server's "/telemetry") receives the client's
// records, with the logged-in user in them.
TEST_F(InstallerLoopbackTest, TelemetryRecordsReachTheAddressOfTheGameVariables) {
  ::vyk::testing::DiagnosticsServer telemetryServer;
  auto& diagnostics = telemetryServer.diagnostics;
  const std::string address = telemetryServer.Url("/telemetry");
  ASSERT_NO_FATAL_FAILURE(UseGameVariables({{"telemetryClientUrl", address}}));
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; })) << installer->StartupFailureText();
  ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.Telemetry.TelemetryManager::InitializeManager"); }));

  ITelemetryManager::EventData payload{{"Name", library::Value(std::string("Castle"))}};
  container->Resolve<ITelemetryManager>()->SendData("ButtonPress", payload);
  ASSERT_TRUE(RunUntil([&] { return !diagnostics.Records("/telemetry").empty(); })) << "no record reached " << address;
  const auto record = diagnostics.Records("/telemetry").at(0);
  EXPECT_EQ(record["metricName"], "ButtonPress");
  EXPECT_EQ(record["payload"]["Name"], "Castle");
  EXPECT_NE(record["userId"], 0) << "the logged-in user";
  EXPECT_EQ(record["realm"], 0) << "no map player record in this client";
  EXPECT_TRUE(DevLogged("Telemetry records go to " + address));
}

// The social-network SDK of the client hears telemetry's events once it has initialised: the
// creation event waits for it, the loading events follow.
TEST_F(InstallerLoopbackTest, TelemetryEventsReachTheClientsSocialSdk) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  auto social = container->Resolve<sdk::ScriptedSocialSdk>();
  ASSERT_TRUE(RunUntil([&] {
    const auto& events = social->AppEvents();
    return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.name == "TelemetryManagerCreated"; });
  })) << "the creation event never reached the social SDK";
  EXPECT_TRUE(social->IsInitialized());
  const auto& events = social->AppEvents();
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) {
    return e.name == "Loading" && e.parameters.contains("Event") && !e.valueToSum;
  }));
}

// --- the live game update -----------------------------------------------------------------------

// Version 0 of the bundles is built in, version 1 is served over HTTP: its game_data holds one more
// table file, its texts are the same. Answers the two game_data hashes.
std::pair<std::string, std::string> WriteBundleVersions(const fs::path& pFolder) {
  std::map<std::string, std::string> tables;
  for (const auto& entry : fs::directory_iterator(fs::path(VYK_SAMPLE_DATA_DIR) / "bundles" / "game_data")) {
    std::ifstream in(entry.path(), std::ios::binary);
    tables[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::map<std::string, std::string> texts = {{"Text_XX.bytes", "texts, unchanged"}};
  const fs::path builtIn = pFolder / "bundles" / "Android";
  const fs::path served = pFolder / "served" / "Android";
  const std::string v0 = ::vyk::testing::WriteBundle(builtIn, "game_data", tables);
  const std::string textsHash = ::vyk::testing::WriteBundle(builtIn, "texts", texts);
  ::vyk::testing::WriteManifestBundle(builtIn, "Android", {{"game_data", v0}, {"texts", textsHash}});
  tables["Marker.bytes"] = "version 1";
  const std::string v1 = ::vyk::testing::WriteBundle(served, "game_data", tables);
  ::vyk::testing::WriteBundle(served, "texts", texts);
  ::vyk::testing::WriteManifestBundle(served, "Android", {{"game_data", v1}, {"texts", textsHash}});
  return {v0, v1};
}

// Anything left of a download that did not finish.
bool HasPartialDownloads(const fs::path& pCache) {
  if (!fs::exists(pCache)) return false;
  for (const auto& entry : fs::recursive_directory_iterator(pCache)) {
    if (entry.path().filename().string().rfind(".partial", 0) == 0) return true;
  }
  return false;
}

// A fresh device: the server offers version 1. The client downloads the changed bundle over HTTP
// into the bundle cache of its data folder (file by file, each checked), re-caches the kept one
// from its built-in folder, caches the manifest, stores the version, and its next pass reads the
// manifest and the game data from the cache. A second run of the client downloads nothing.
TEST_F(InstallerLoopbackTest, ANewerBundleVersionIsDownloadedIntoTheCache_AndTheGameDataReadFromIt) {
  const auto [v0, v1] = WriteBundleVersions(folder);
  auto options = ::vyk::nettest::Opts(localserver::StartupMode::Normal);
  options.gameDataFolder = folder / "served";
  options.gameDataVersion = 1;
  StartClient(options, VYK_CLIENT_RESOURCES_DIR, (folder / "bundles").string());

  ASSERT_TRUE(RunUntil([&] {
    return engine::PlayerPrefs::GetInt(AshveldAssetManager::VERSION_KEY, 0) == 1 && JobFinished("GAME_DATA_LOADED");
  })) << "stored version " << engine::PlayerPrefs::GetInt(AshveldAssetManager::VERSION_KEY, 0);

  auto cache = container->Resolve<engine::BundleCache>();
  EXPECT_EQ(cache->Folder(), folder / QuillonInstaller::BUNDLE_CACHE_FOLDER);
  ASSERT_TRUE(cache->CachedFolder("game_data", v1).has_value());
  EXPECT_TRUE(fs::is_regular_file(*cache->CachedFolder("game_data", v1) / "Marker.bytes"));
  EXPECT_FALSE(cache->CachedFolder("game_data", v0).has_value()) << "the changed bundle is not re-cached";
  EXPECT_TRUE(cache->CachedManifest("Android", 1).has_value());
  EXPECT_FALSE(HasPartialDownloads(cache->Folder()));
  EXPECT_EQ(container->Resolve<ILiveUpdateManager>()->InternalState(), LiveUpdateState::Done);
  EXPECT_TRUE(DevLogCount("Game update to version 1: 1 bundle(s) to download, 1 kept.", 1));
  EXPECT_TRUE(DevLogged("Game update: 1 kept bundle(s) cached from the built-in folder."));
  EXPECT_TRUE(DevLogged("Game update: 1 bundle(s) downloaded into the bundle cache"));
  EXPECT_TRUE(DevLogged("Bundle manifest of version 1 loaded from the cache: 2 bundles."));
  EXPECT_TRUE(DevLogged("Loading all assets from game_data bundle (bundle cache: " + cache->Folder().string()));
  EXPECT_FALSE(Logged("The game update failed"));
  const int fetched = server->gameDataRequests.load();
  EXPECT_GE(fetched, 4) << "the manifest bundle, the changed bundle's index and files";

  // The next run of the client on this device: the version is current, nothing is fetched, and
  // the game data still comes from the cache.
  ::vyk::quillon::testing::TearDownInstalledClient(container, engine);
  {
    std::lock_guard guard(logLock);
    logLines.clear();
  }
  StartClient(options, VYK_CLIENT_RESOURCES_DIR, (folder / "bundles").string());
  ASSERT_TRUE(RunUntil([&] { return JobFinished("GAME_DATA_LOADED"); }));
  EXPECT_EQ(server->gameDataRequests.load(), 0);
  EXPECT_FALSE(Logged("Game update to version"));
  EXPECT_TRUE(DevLogged("Loading all assets from game_data bundle (bundle cache: "));
}

// Damaged downloads and a bundle server that is gone: the update fails, the stored version stays
// absent, and nothing of the changed bundle enters the cache.
TEST_F(InstallerLoopbackTest, DamagedOrUnreachableBundlesFailTheUpdate_LeavingTheVersionAndTheCache) {
  const auto [v0, v1] = WriteBundleVersions(folder);
  struct Case {
    const char* name;
    localserver::BundleFault fault;
    bool serverGone;
  };
  for (const Case& test : {Case{"corrupt", localserver::BundleFault::Corrupt, false},
                           Case{"truncate", localserver::BundleFault::Truncate, false},
                           Case{"missing", localserver::BundleFault::Missing, false},
                           Case{"server gone", localserver::BundleFault::None, true}}) {
    SCOPED_TRACE(test.name);
    auto options = ::vyk::nettest::Opts(localserver::StartupMode::Normal);
    options.gameDataFolder = folder / "served";
    options.gameDataVersion = 1;
    options.bundleFault = test.fault;
    StartClient(options, VYK_CLIENT_RESOURCES_DIR, (folder / "bundles").string());
    if (test.serverGone) {
      // The login names a bundle address where nothing listens.
      auto gone = options;
      gone.httpPort = 1;
      localserver::StartupScript(gone).Install(server->protocol);
    }
    ASSERT_TRUE(RunUntil([&] { return Logged("The game update failed"); }));
    auto cache = container->Resolve<engine::BundleCache>();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(AshveldAssetManager::VERSION_KEY));
    EXPECT_FALSE(cache->CachedFolder("game_data", v1).has_value());
    EXPECT_FALSE(cache->CachedManifest("Android", 1).has_value());
    EXPECT_FALSE(HasPartialDownloads(cache->Folder()));
    EXPECT_NE(container->Resolve<ILiveUpdateManager>()->InternalState(), LiveUpdateState::Done);
    // The next pass tries again; with no game data offered any more the start-up goes on, with
    // the built-in bundles.
    localserver::StartupScript(::vyk::nettest::Opts(localserver::StartupMode::Normal)).Install(server->protocol);
    ASSERT_TRUE(RunUntil([&] { return JobFinished("GAME_DATA_LOADED"); }));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(AshveldAssetManager::VERSION_KEY));
    EXPECT_TRUE(DevLogged("Loading all assets from game_data bundle (built-in: "));
    ::vyk::quillon::testing::TearDownInstalledClient(container, engine);
    server.reset();
    {
      std::lock_guard guard(logLock);
      logLines.clear();
    }
    engine::PlayerPrefs::DeleteAll();
    fs::remove_all(folder / QuillonInstaller::BUNDLE_CACHE_FOLDER);
  }
}

TEST_F(InstallerLoopbackTest, WithoutOfferedGameDataNothingIsDownloadedOrStored) {
  const fs::path bundles = folder / "bundles";
  WriteFile(bundles / "Android" / "Android", R"({"bundles":{"game_data":"v1"}})");
  StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), VYK_CLIENT_RESOURCES_DIR, bundles.string());
  ASSERT_TRUE(RunUntil([&] { return JobFinished("APP_AND_MAINTENANCE_UP_TO_DATE"); }));
  EXPECT_EQ(server->gameDataRequests.load(), 0);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(AshveldAssetManager::VERSION_KEY));
  EXPECT_FALSE(Logged("Game update"));
}

// --- indirect asset references ------------------------------------------------------------------

// Bundle art named by an indirect reference waits for the asset manager the installer bound, loads
// through it (counted there per asset) and goes back through it; built-in art comes from the
// client's resources.
TEST_F(InstallerLoopbackTest, IndirectReferencesLoadBundleArtThroughTheBoundAssetManager) {
  const fs::path builtIn = folder / "bundles" / "Android";
  const std::string art = ::vyk::testing::WriteBundle(builtIn, "art", {{"hero_01.png", "hero pixels"}});
  ::vyk::testing::WriteManifestBundle(builtIn, "Android", {{"art", art}});
  assetBundleFolder = builtIn.string();
  StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), VYK_CLIENT_RESOURCES_DIR,
              (folder / "bundles").string());
  const IndirectTexture hero("Assets/Art/Heroes/hero_01.png", "art");
  std::shared_ptr<engine::Texture2D> answer;
  bool answered = false;
  hero.LoadAsync([&](std::shared_ptr<engine::Texture2D> pTexture) {
    answer = std::move(pTexture);
    answered = true;
  });
  ASSERT_TRUE(RunUntil([&] { return answered; }));
  EXPECT_TRUE(JobFinished(AshveldAssetManager::JOB_NAME));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->bytes(), "hero pixels");
  auto assets = container->Resolve<AshveldAssetManager>();
  EXPECT_EQ(assets->AssetReferenceCount("hero_01"), 1);
  hero.Unload();
  engine->Step(0.1f);
  EXPECT_EQ(assets->AssetReferenceCount("hero_01"), 0);
  EXPECT_EQ(hero.LoadedAsset(), nullptr);
  IndirectAssetBase::ClearAllReferences();
}

// Commander models come through row 36's loader from the bound asset manager, a fresh copy per
// load, and go back through it; row 38's battle pools register their start-up job.
TEST_F(InstallerLoopbackTest, CommanderModelsAndBattlePoolsComeFromTheirBoundLoaders) {
  const fs::path builtIn = folder / "bundles" / "Android";
  const std::string heroes = ::vyk::testing::WriteBundle(builtIn, "heroes", {{"commander_07.prefab", "model"}});
  ::vyk::testing::WriteManifestBundle(builtIn, "Android", {{"heroes", heroes}});
  assetBundleFolder = builtIn.string();
  StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), VYK_CLIENT_RESOURCES_DIR,
              (folder / "bundles").string());
  ASSERT_TRUE(RunUntil([&] { return JobFinished(AshveldAssetManager::JOB_NAME); }));
  auto commanders = container->Resolve<ICommanderAssetManager>();
  std::vector<engine::GameObject*> copies;
  for (int i = 0; i < 2; ++i) commanders->LoadCommander("commander_07", [&](engine::GameObject* pCopy) { copies.push_back(pCopy); });
  engine::GameObject* missing = reinterpret_cast<engine::GameObject*>(1);
  bool missingAnswered = false;
  commanders->LoadCommander("commander_unknown", [&](engine::GameObject* pCopy) {
    missing = pCopy;
    missingAnswered = true;
  });
  ASSERT_TRUE(RunUntil([&] { return copies.size() == 2 && missingAnswered; }));
  ASSERT_NE(copies[0], nullptr);
  EXPECT_NE(copies[0], copies[1]);
  EXPECT_EQ(missing, nullptr) << "a model no bundle holds answers none";
  auto assets = container->Resolve<AshveldAssetManager>();
  EXPECT_EQ(assets->AssetReferenceCount("commander_07"), 2);
  commanders->UnloadCommander("commander_07");
  commanders->UnloadCommander("commander_07");
  EXPECT_EQ(assets->AssetReferenceCount("commander_07"), 0);

  auto battle = container->Resolve<BattleAssetManager>();
  EXPECT_EQ(container->Resolve<IBattleAssetManager>().get(), static_cast<IBattleAssetManager*>(battle.get()));
  // Its job waits at level 5 (behind managers this client does not have yet): registered there.
  auto job = container->Resolve<IInitializationManager>()->InitializationLoader().GetJobData(
      ".BattleAssetManager::InitializeSystem");
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->LoadingLevel(), 5);
}

// Row 37's map loader takes its templates from the client's built-in resources and answers
// every load: an instance where a template is found, none where the tables give no name.
TEST_F(InstallerLoopbackTest, TheMapLoaderAnswersFromTheBuiltInResources) {
  const fs::path resources = folder / "resources";
  fs::copy(VYK_CLIENT_RESOURCES_DIR, resources, fs::copy_options::recursive);
  ::vyk::testing::WriteBytes(resources / "Debug" / "Map" / "map_teleport_draggable_template.prefab", "marker");
  // The engine's built-in resources are the client's resources folder, as client/main sets them.
  const std::string previousResources = engine::Resources::Folder();
  engine::Resources::SetFolder(resources.string());
  struct Restore {
    std::string folder;
    ~Restore() { engine::Resources::SetFolder(folder); }
  } restore{previousResources};
  StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), resources.string(), "");
  ASSERT_TRUE(RunUntil([&] { return JobFinished("GAME_DATA_LOADED"); }));
  auto map = container->Resolve<IMapAssetManager>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<MapAssetManager>(map), container->Resolve<MapAssetManager>());
  engine::GameObject* marker = nullptr;
  map->LoadTeleportPlacement([&](engine::GameObject* pInstance) { marker = pInstance; });
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->activeSelf());
  bool answered = false;
  engine::GameObject* base = reinterpret_cast<engine::GameObject*>(1);
  map->LoadBase(1, [&](engine::GameObject* pInstance) {
    base = pInstance;
    answered = true;
  });
  ASSERT_TRUE(RunUntil([&] { return answered; }));
  EXPECT_EQ(base, nullptr) << "the sample world has no map tiles";
  map->ReturnAsset(marker);
  engine::GameObject* again = nullptr;
  map->LoadTeleportPlacement([&](engine::GameObject* pInstance) { again = pInstance; });
  EXPECT_EQ(again, marker) << "the pooled marker comes back";
  // The map lights what it makes with the game data's baked lightmaps, through the bound applier.
  EXPECT_NE(std::dynamic_pointer_cast<LightmapApplier>(container->Resolve<ILightmapApplier>()), nullptr);
  // The logical map scene is its start-up job at level 5 (behind managers this client lacks).
  auto job = container->Resolve<IInitializationManager>()->InitializationLoader().GetJobData(MapAssetManager::JOB_NAME);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->LoadingLevel(), 5);
}

// --- diagnostics (rows 20, 83 and 93) -----------------------------------------------------------

// The telemetry, device scaling and crash rows are bound; the device row is in force after the
// game data; the crash reports reach their address; and no output of the session (the log, the
// crash reports and keys, the message monitor's file) holds the auth key or the access key.
TEST_F(InstallerLoopbackTest, ASessionsDiagnosticOutputsHoldNoLoginKey) {
  ::vyk::testing::DiagnosticsServer reports;
  auto& diagnostics = reports.diagnostics;
  crashReportUrl = reports.Url("/crash");
#if defined(VYK_DEBUG)
  debug::NetworkMessageMonitor::Clear();
#endif
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("APP_AND_MAINTENANCE_UP_TO_DATE") && !diagnostics.Records("/crash").empty(); }))
      << installer->StartupFailureText();

  const auto& bound = installer->BoundRows();
  for (int32_t row : {20, 83, 93}) EXPECT_NE(std::find(bound.begin(), bound.end(), row), bound.end()) << row;
  auto scaler = container->Resolve<library::device::DeviceScalerManager>();
  ASSERT_TRUE(RunUntil([&] { return scaler->IsInitialized(); }));
  EXPECT_TRUE(scaler->CurrentSettings().has_value()) << "a row is in force after the game data";

  auto crash = container->Resolve<sdk::CrashSdk>();
  EXPECT_NE(crash->CustomKey("Request History").find("AuthNetRequest"), std::string::npos);
  std::string everything;
  {
    std::lock_guard guard(logLock);
    for (const auto& line : logLines) everything += line + "\n";
  }
  for (const auto& record : diagnostics.Records("/crash")) everything += record.dump() + "\n";
  for (const auto& [key, value] : crash->CustomKeys()) everything += key + "=" + value + "\n";
#if defined(VYK_DEBUG)
  std::ifstream monitorFile(debug::NetworkMessageMonitor::SessionFileName(), std::ios::binary);
  ASSERT_TRUE(monitorFile.good());
  const std::string monitor((std::istreambuf_iterator<char>(monitorFile)), std::istreambuf_iterator<char>());
  EXPECT_NE(monitor.find("\"authKey\": \"***\""), std::string::npos) << "the login pair is recorded, masked";
  everything += monitor;
  debug::NetworkMessageMonitor::Clear();
#endif
  EXPECT_EQ(everything.find("local-auth-key"), std::string::npos);
  EXPECT_EQ(everything.find("session-key"), std::string::npos);
}

// --- the settings window ------------------------------------------------------------------------

#if defined(VYK_DEBUG)
// The developer start-up as client/main runs it: the screen copied from its template binds its
// choices, and the session start-up logs in as the chosen user (the server answers each device
// with its own user id) without the account platform.
TEST_F(InstallerLoopbackTest, TheDeveloperStartupScreensUserIsWhoTheSessionLogsInAs) {
  std::shared_ptr<debug::IDebugStartup> bound;
  rowListener = [&](const ServiceTableRow& pRow) {
    if (pRow.Contract != "IServerLoginStartupManager") return;
    engine::PlayerPrefs::SetString(debug::DebugStartupUI::PREFKEY_CONNECTION_USER, "dev_42");
    engine::PlayerPrefs::SetString(debug::DebugStartupUI::PREFKEY_CONNECTION_ISTOLVLOGIN, "False");
    // The developer's endpoint is the one connected to: this test's server.
    engine::PlayerPrefs::SetString(debug::DebugStartupUI::PREFKEY_CONNECTION_IP, "127.0.0.1");
    engine::PlayerPrefs::SetInt(debug::DebugStartupUI::PREFKEY_CONNECTION_PORT,
                                static_cast<int32_t>(server->server->TcpPort()));
    debug::DebugStartupUI* screen = installer->StartDebugStartup(nullptr);
    ASSERT_NE(screen, nullptr);
    bound = container->TryResolve<debug::IDebugStartup>();
    screen->OnConnectNowClicked();
  };
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return bound != nullptr; }));
  std::shared_ptr<UserSharedData> user;
  ASSERT_TRUE(RunUntil([&] {
    auto center = container->TryResolve<library::IDataCenter>();
    user = center ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
    return user && user->CurrentUserInfo();
  }));
  EXPECT_EQ(user->CurrentUserInfo()->Id(), localserver::StartupScript::StableUserId("dev_42"));
  EXPECT_NE(user->CurrentUserInfo()->Id(), localserver::StartupScript::StableUserId("headless-device"));
  EXPECT_EQ(installer->StartupUI(), nullptr) << "the screen removed itself";
  // A logout forgets the chosen user.
  std::dynamic_pointer_cast<initialization::ServerLoginStartupManager>(
      container->Resolve<initialization::IServerLoginStartupManager>())
      ->LogoutUser();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(debug::DebugStartupUI::PREFKEY_CONNECTION_USER));
}
#endif

TEST_F(InstallerLoopbackTest, TheSettingsWindowOpensOnTheClientsGameStackWithThePlayersAccount) {
  StartClient(localserver::StartupMode::Normal);
  std::shared_ptr<library::IDataCenter> center;
  ASSERT_TRUE(RunUntil([&] {
    center = container->TryResolve<library::IDataCenter>();
    const auto user = center ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
    return JobFinished("UI_SYSTEM") && JobFinished(GameData::JOB_NAME) && GameText::IsInitialized() && user &&
           user->CurrentUserInfo();
  }));
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  const auto top = [&]<class T>(const char* pLayer, T*) -> std::vector<T*> {
    std::vector<T*> out;
    const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer != nullptr) {
      for (const auto& window : layer->windows) {
        if (auto* typed = dynamic_cast<T*>(window.Get())) out.push_back(typed);
      }
    }
    return out;
  };
  const auto prompts = [&] { return top(PromptUIData::LAYER_NAME, static_cast<PromptUI*>(nullptr)); };
  const auto frames = [&](int pCount) {
    for (int i = 0; i < pCount; ++i) engine->Step(1.0f / 30);
  };

  stack->ShuffleOpen(std::make_shared<SettingUIData>());
  ASSERT_TRUE(RunUntil([&] { return !top(SettingUIData::LAYER_NAME, static_cast<SettingUI*>(nullptr)).empty(); }, 60));
  SettingUI* window = top(SettingUIData::LAYER_NAME, static_cast<SettingUI*>(nullptr)).back();
  const auto user = center->GetData<UserSharedData>(UserSharedData::KEY)->CurrentUserInfo();
  std::string name;
  window->Model()->SearchWithKey("PlayerName", name, false);
  EXPECT_EQ(name, user->Name());
  int64_t platformId = 0;
  ASSERT_TRUE(window->Model()->SearchWithKey("VYKID", platformId, false));
  EXPECT_EQ(platformId, user->VYKId());
  std::string symbol;
  window->Model()->SearchWithKey("currentSymbol", symbol, false);
  EXPECT_FALSE(symbol.empty()) << "the loaded language";

  // Binding GameCenter: confirmed, then refused at once by the platform service.
  window->OnGameCenterBind();
  frames(10);
  ASSERT_EQ(prompts().size(), 1u);
  PromptUI* confirm = prompts().back();
  ASSERT_EQ(confirm->Buttons().size(), 2u);
  confirm->Buttons().back()->OnClicked();  // the positive one, shown last
  frames(20);
  ASSERT_EQ(prompts().size(), 1u) << "the waiting prompt is closed, the error shown";
  EXPECT_TRUE(prompts().back()->IsCloseButtonShown());
  EXPECT_EQ(prompts().back()->Buttons().size(), 1u);
  prompts().back()->Buttons()[0]->OnClicked();
  frames(10);
  EXPECT_TRUE(prompts().empty());

  // A cancelled Facebook login shows nothing once its waiting prompt is gone.
  container->Resolve<sdk::ScriptedSocialSdk>()->ScriptLoginCancelled();
  window->OnFacebookLogin();
  EXPECT_TRUE(RunUntil([&] { return prompts().empty() && engine::GameObject::Find(PromptUIData::SCENE_NAME) == nullptr; }, 200));

  // Saving the language loads its texts, stores it and asks for the shutdown.
  window->OnClickLanguageSave();
  ASSERT_TRUE(RunUntil([&] { return !prompts().empty(); }, 200));
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), symbol);
  EXPECT_TRUE(prompts().back()->IsCloseButtonShown());
  EXPECT_EQ(prompts().back()->Buttons().size(), 1u);

  // The resolution: 1920 x 1080 to 720.
  engine::Screen::SetResolution(1920, 1080);
  window->OnSetResolution(720);
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingUI::RESOLUTION_PREFERENCE), 720);
}

// --- audio ----------------------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, TheAudioDatabaseJobFollowsTheAssetManager_PlaysByNameBeforeItAreSilent) {
  withFirstSceneAudio = true;
  StartClient(localserver::StartupMode::Normal);
  const std::string job = InitializationUtil::DefaultJobName("VYK.Quillon.VYKAudio", "PreloadDatabase");
  bool earlyPlayTried = false;
  bool beforeAssets = false;
  ASSERT_TRUE(RunUntil([&] {
    VYKAudio* audio = VYKAudio::instance();
    if (audio && !audio->IsInitialized() && !earlyPlayTried) {
      VYKAudio::PlayEvent("UI_Click");
      earlyPlayTried = true;
    }
    if (JobFinished(job) && !JobFinished(AshveldAssetManager::JOB_NAME)) beforeAssets = true;
    return JobFinished(job);
  }));
  EXPECT_TRUE(earlyPlayTried);
  EXPECT_FALSE(beforeAssets);
  EXPECT_FALSE(Logged("could not find an id of")) << "a play before the database logs nothing";
  auto data = container->Resolve<IInitializationManager>()->InitializationLoader().GetJobData(job);
  ASSERT_NE(data, nullptr);
  EXPECT_NE(std::find(data->Dependencies().begin(), data->Dependencies().end(), "ASHVELD_ASSET_MANAGER"),
            data->Dependencies().end());

  VYKAudio* audio = VYKAudio::instance();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->IsInitialized());
  EXPECT_EQ(container->TryResolve<VYKAudio>().get(), audio);
  EXPECT_TRUE(DevLogged("Audio systems up: 4 systems, 3 players, mixer AudioMixer"));
  EXPECT_TRUE(DevLogged("Audio database loaded: 4 events, 1 preloaded at start-up"));
  EXPECT_TRUE(DevLogged("Mixer MusicVolume = 0 dB (setting 1)"));
  EXPECT_TRUE(DevLogged("Mixer SoundFXVolume = 0 dB (setting 1)"));
  ASSERT_TRUE(RunUntil([&] { return audio->ClipPreloader().IsPreloaded("UI_Click"); }));
  auto* sfx = audio->PlayerFor(SoundCategory::SFX);
  ASSERT_NE(sfx, nullptr);
  VYKAudio::PlayEvent("UI_Click");
  auto* effects = dynamic_cast<VYKSoundEffectSystem*>(sfx);
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->oneShotSource()->history(), (std::vector<std::string>{"ui_click"}));
  // The map of row 94 is bound and disposed with the container.
  EXPECT_NE(container->TryResolve<ScriptableToAudioMap>(), nullptr);
}

// The audio object is made before the installer binds anything, as in the client: its players hold
// the shipped database's volume variables (not stand-ins of their own), and no false "missing
// database" line is written.
TEST_F(InstallerLoopbackTest, TheFirstScenesAudioReadsTheShippedVariableDatabase) {
  withFirstSceneAudio = true;
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started || installer->Stage() == Stage::Failed; }));
  EXPECT_FALSE(Logged("Could not find asset named [Variable Database]"));
  auto* root = engine::GameObject::Find(VYKAudioScene::OBJECT_NAME);
  ASSERT_NE(root, nullptr);
  auto* music = root->GetComponentInChildren<VYKMusicSystem>(true);
  ASSERT_NE(music, nullptr);
  std::vector<std::shared_ptr<library::ScriptableVariable<float>>> shipped;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariables<float>(VYKAudioScene::MUSIC_VOLUME, shipped));
  ASSERT_FALSE(shipped.empty());
  EXPECT_EQ(std::static_pointer_cast<library::ScriptableVariable<float>>(music->volumeVariable), shipped.front());
}

TEST_F(InstallerLoopbackTest, TheFirstScenesContextMusicFollowsTheBaseAndTheMapContexts) {
  withFirstSceneAudio = true;
  StartClient(localserver::StartupMode::Normal);
  const std::string job = InitializationUtil::DefaultJobName("VYK.Quillon.VYKAudio", "PreloadDatabase");
  ASSERT_TRUE(RunUntil([&] { return JobFinished(job) && VYKAudio::instance() && VYKAudio::instance()->IsInitialized(); }));
  auto* follower = VYKAudio::instance()->gameObject()->GetComponentInChildren<VYKPushAudioByGameContext>();
  ASSERT_NE(follower, nullptr);
  auto* musicSource = VYKAudio::instance()->gameObject()->GetComponentInChildren<VYKMusicSource>();
  ASSERT_NE(musicSource, nullptr);
  auto requested = [&]() -> std::string {
    auto event = musicSource->NextEvent() ? musicSource->NextEvent() : musicSource->currentEvent();
    return event ? event->name() : std::string();
  };
  auto contexts = container->Resolve<library::IGameContextManager>();
  // One step at a time: the manager takes a new step only once the last has ended.
  auto next = [&](const std::function<void()>& pStep) {
    ASSERT_TRUE(RunUntil([&] { return contexts->IsIdle(); }, 120));
    pStep();
  };
  next([&] { contexts->PushContext(std::make_shared<library::BasicContext>("MainBaseContext")); });
  ASSERT_TRUE(RunUntil([&] { return requested() == "Music_Base"; }, 120));
  EXPECT_EQ(follower->CurrentMusic(), VYKAudio::instance()->GetAudioEvent("Music_Base"));
  next([&] { contexts->ReplaceContext(std::make_shared<library::BasicContext>("MapContext")); });
  ASSERT_TRUE(RunUntil([&] { return requested() == "Music_Map"; }, 120));
  next([&] { contexts->PushContext(std::make_shared<library::BasicContext>("BattleContext")); });
  ASSERT_TRUE(RunUntil([&] { return follower->CurrentMusic() == nullptr; }, 120)) << "no music of its own";
  next([&] { contexts->PopContext(); });
  ASSERT_TRUE(RunUntil([&] { return follower->CurrentMusic() != nullptr; }, 120));
  EXPECT_EQ(requested(), "Music_Map");
}

// --- boosts and manufacturing ---------------------------------------------------------------------

namespace production {

constexpr const char* BOOST_JOB = "VYK.Quillon.Boosts.BoostManager::InitializeManager";
constexpr const char* MANUFACTURING_JOB = "VYK.Quillon.Manufacturing.ManufacturingManager::InitializeInventory";

}  // namespace production

TEST_F(InstallerLoopbackTest, TheBoundBoostAndManufacturingServicesLoad_ATimedBoostExpiresAndADocumentQueueEndsHere) {
  StartClient(localserver::StartupMode::Normal);
  localserver::ProductionOptions options;
  options.boosts = {{1, 5, 0.5F}, {2, 1, 0.0F}};
  options.timedBoosts = {{9001, {1, 5, 0.5F}, 2000, 1000}};
  localserver::ProductionScript(options).Install(server->protocol);
  // The boosts load first; the queues wait for the objective engine, which waits for the blobs.
  ASSERT_TRUE(RunUntil([&] { return JobFinished(production::BOOST_JOB); }));

  auto center = container->Resolve<library::IDataCenter>();
  auto boosts = BoostableUtil::GetBoostData(*center);
  ASSERT_NE(boosts, nullptr);
  EXPECT_EQ(boosts, container->Resolve<boosts::IBoostManager>()->SharedData()->Data());
  EXPECT_EQ(boosts->PlayerBoosts().size(), 2U);
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableInt(10, {1}, "Player"), *center), 22);
  EXPECT_TRUE(DevLogged("Boosts: 2 of the player, 0 of the alliance, 1 timed."));
  ASSERT_TRUE(RunUntil([&] { return boosts->GetTimedBoosts().empty(); }, 100));
  EXPECT_FALSE(boosts->PlayerBoosts().contains(1)) << "the expired boost's id left the table";
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableInt(10, {1}, "Player"), *center), 10);
  EXPECT_TRUE(DevLogged("Timed boost 1 expired"));

  ASSERT_TRUE(RunUntil([&] { return JobFinished(production::MANUFACTURING_JOB); }));
  // The sample document's queue ended long before the server's now: it completes in the first frame.
  ASSERT_TRUE(RunUntil([&] { return !server->protocol.Received("FinishManufacturingsNetRequest").empty(); }, 100));
  EXPECT_TRUE(DevLogged("Manufacturing: 1 queues from the player document."));
  EXPECT_TRUE(DevLogged("Manufacturing: 1 queues ended here; finish request sent."));
  auto queues = center->GetData<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY);
  ASSERT_NE(queues, nullptr);
  EXPECT_TRUE(queues->GetAllManufacturing().empty());
}

// The quest services against the local server's quest script: the objective engines and the
// calendars start, the sample document's server objective of an unknown reference is skipped and
// logged, and the recommended actions wait for the player base's jobs.
TEST_F(InstallerLoopbackTest, TheQuestServicesStartAndTheRecommendedActionsWaitForThePlayerBase) {
  StartClient(localserver::StartupMode::Normal);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("OBJECTIVES_MANAGER_READY") && JobFinished("OBJECTIVES_MANAGER_SERVER_READY") &&
           JobFinished("CALENDAR_MANAGER_READY");
  }));
  EXPECT_TRUE(DevLogged("calendars armed (server offset"));
  EXPECT_TRUE(DevLogged("names the unknown objective \"obj_collect_food\"; skipped."));
  auto objectives = container->Resolve<objectives::ObjectiveManager>();
  EXPECT_TRUE(objectives->IsInitialized());
}

// The base comes up in a whole start-up over the client's built-in tables (slots 1 to 3, building
// types 100 and 101): the scene is loaded and its slots of the table registered, the sample
// document's buildings are kept (their types have no model here, so none is attached), the jobs
// that wait for the buildings run, and the farm's upgrade (8 s from the document's fetch, as the
// run's server says) completes on the client clock without a model: announced and flushed all
// the same.
TEST_F(InstallerLoopbackTest, TheBaseJobsBringTheSampleBaseUpAndItsWaitingJobsRun) {
  // The base scene waits for the static missions, which follow the shared scripts.
  assetBundleFolder = testing::ClientBundleFolder(folder);
  StartClient(localserver::StartupMode::Normal);
  server->protocol.SetRebaseBuildingTimers(true);
  std::vector<std::string> upgraded;
  auto bus = container->Resolve<library::INotificationCenter>();
  bus->AddListener(PlayerBaseNotifications::BUILDING_UPGRADED,
                   library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>>(
                       [&upgraded](std::shared_ptr<const IPlayerBaseBuilding> pBuilding) {
                         upgraded.push_back(std::to_string(pBuilding->UniqueId()));
                       }));
  ASSERT_TRUE(RunUntil([&] { return JobFinished("PLAYER_BASE_SCENE") && JobFinished(PlayerBaseManager::JOB_NAME); }));
  auto manager = container->Resolve<PlayerBaseManager>();
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_EQ(manager->SlotCount(), 3u) << "the scene's slots that the table knows";
  ASSERT_NE(manager->GetBuilding(0), nullptr);
  EXPECT_EQ(manager->GetBuildingAttachedToSlot(0), nullptr) << "no model for its type";
  ASSERT_TRUE(manager->GetBuilding(14)->IsBeingUpgraded());
  auto baseAssets = container->Resolve<BuildingAssetManager>();
  ASSERT_NE(baseAssets->SceneSpecifier(), nullptr);
  // Hiding the base stops its moving decoration; showing it again restarts what was running.
  // The sample units' models are among the built-in templates, inactive.
  for (std::string_view name : DefaultPlayerBaseScene::VEHICLE_TEMPLATES) {
    engine::GameObject* model = engine::Resources::LoadTemplate(name);
    ASSERT_NE(model, nullptr) << name;
    EXPECT_FALSE(model->activeSelf()) << name;
  }
  engine::Transform* ambience = baseAssets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::AMBIENCE_NAME);
  ASSERT_NE(ambience, nullptr);
  auto* ambienceSwitch = ambience->gameObject()->GetComponent<GeneralComponentEnabler>();
  auto* smoke = ambience->GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(ambienceSwitch, nullptr);
  ASSERT_NE(smoke, nullptr);
  baseAssets->ActivateScene();  // as the base context does when it starts
  ASSERT_TRUE(smoke->isEmitting());
  baseAssets->DeactivateScene();
  EXPECT_FALSE(ambienceSwitch->IsEnabled());
  EXPECT_TRUE(smoke->isPaused());
  baseAssets->ActivateScene();
  EXPECT_TRUE(ambienceSwitch->IsEnabled());
  EXPECT_TRUE(smoke->isEmitting());
  const auto loader = &container->Resolve<IInitializationManager>()->InitializationLoader();
  // Every registered job that waits for the buildings runs once its other dependencies have.
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& job : loader->GetJobData()) {
      const auto& dependencies = job->Dependencies();
      if (std::find(dependencies.begin(), dependencies.end(), PlayerBaseManager::JOB_NAME) == dependencies.end()) continue;
      const bool ready = std::all_of(dependencies.begin(), dependencies.end(),
                                     [&](const std::string& pDependency) { return loader->IsJobFinished(pDependency); });
      if (ready && !loader->IsJobFinished(job->Name())) return false;
    }
    return !upgraded.empty();
  }, 30000));
  EXPECT_EQ(upgraded, std::vector<std::string>{"14"}) << "the farm";
  EXPECT_EQ(manager->GetBuilding(14)->BuildingLevel(), 2);
  EXPECT_TRUE(RunUntil([&] { return !server->protocol.Received("PlayerDocFlushNetRequest").empty(); }));
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
  manager->SharedData()->GetAllBuildings(buildings);
  EXPECT_EQ(buildings.size(), 2u) << "the sample document's buildings";
  for (const auto& building : buildings) EXPECT_EQ(building->SceneObject(), nullptr) << building->UniqueId();
  EXPECT_TRUE(DevLogged("The player base holds 3 slots and 2 buildings, 0 with their models."));
  EXPECT_TRUE(DevLogged("Building 14 (type 1963910821) reached level 2: BUILDING_UPGRADED."));
}

// A calendar of two-second occurrences (1 s active, 1 s pause) ticks within a short run: the
// bound calendar service announces each occurrence once, one after the other, and (in developer
// builds) the log names each one it announced. The calendars count on the device clock, so this
// waits (frame by frame, bounded) for two real ticks.
TEST_F(InstallerLoopbackTest, AShortPeriodCalendarTicksInTheRunAndEachOccurrenceIsAnnouncedOnce) {
  UseCalendars({data::CalendarData::FromSeconds("QuickTick", 1709251200000, 1, std::numeric_limits<int32_t>::max(), 1)});
  StartClient(localserver::StartupMode::Normal);
  localserver::QuestScript().Install(server->protocol);
  // The service is bound during the start-up; it is heard from the frame it is there, before its
  // first timer can run out. The list is held by the subscription too: the service may outlive
  // this body.
  std::shared_ptr<ICalendarManager> calendars;
  ASSERT_TRUE(RunUntil([&] { return (calendars = container->TryResolve<ICalendarManager>()) != nullptr; }));
  auto announced = std::make_shared<std::vector<int64_t>>();
  calendars->SubscribeCalendarTicked(ICalendarManager::CalendarTickedEvent::SimpleDelegate(
      [announced](const std::string& pReference, int32_t pTick) {
        if (pReference == "QuickTick") announced->push_back(pTick);
      }));
  ASSERT_TRUE(RunUntil([&] { return announced->size() >= 2; }, 100000));
  for (size_t i = 1; i < announced->size(); ++i) {
    EXPECT_EQ((*announced)[i], (*announced)[i - 1] + 1) << "each occurrence once";
  }
  EXPECT_TRUE(DevLogged("1 calendars armed (server offset"));
  const std::string tick = "Calendar \"QuickTick\" ticked: occurrence ";
  std::vector<int64_t> logged;
  {
    std::lock_guard guard(logLock);
    for (const auto& line : logLines) {
      const auto at = line.find(tick);
      if (at == std::string::npos) continue;
      const int64_t occurrence = std::stoll(line.substr(at + tick.size()));
      if (occurrence >= announced->front() && occurrence <= announced->back()) logged.push_back(occurrence);
    }
  }
  EXPECT_EQ(logged, ::vyk::testing::kWritesOrdinaryLines ? *announced : std::vector<int64_t>{});
}

TEST_F(InstallerLoopbackTest, AManufacturingErrorReplyFailsTheStartAndLeavesTheQueues) {
  StartClient(localserver::StartupMode::Normal);
  localserver::ProductionOptions options;
  options.failing = {"StartManufacturingForBuildingNetRequest"};
  localserver::ProductionScript(options).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(production::MANUFACTURING_JOB); }));
  auto manager = container->Resolve<manufacturing::IManufacturingManager>();
  auto task = manager->StartManufacturingForBuilding(12, 0, 5);
  ASSERT_TRUE(RunUntil([&] { return task->IsFinished(); }));
  EXPECT_NE(task->Exception(), nullptr);
  auto queues = container->Resolve<library::IDataCenter>()->GetData<manufacturing::ManufacturingSharedData>(
      manufacturing::ManufacturingSharedData::KEY);
  EXPECT_EQ(queues->GetManufacturing("building_slot_12"), nullptr);
}

// --- marches and mercenaries ----------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, TheBoundArmyAndMercenaryServicesLoadTheServersMarchesAndTheRoster) {
  localserver::ArmiesOptions armies;
  armies.outbound = nlohmann::ordered_json::array({localserver::ArmiesScript::March(9002, 1, 1, 10, 10, 14, 18, 60000, 20000),
                                                   localserver::ArmiesScript::March(9004, 1, 7, 10, 10, 14, 18, 60000, 20000)});
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(armies).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("VYK.Quillon.Army.ArmyManager::InitializeManager") &&
           JobFinished("VYK.Quillon.Mercenary.MercenaryManager::InitializeManager");
  }));
  auto armyManager = container->Resolve<army::IArmyManager>();
  ASSERT_TRUE(RunUntil([&] { return armyManager->SharedData()->Data()->HasArmyData(9002); }));
  EXPECT_FALSE(armyManager->SharedData()->Data()->HasArmyData(9004)) << "a scout is not recorded";
  EXPECT_TRUE(DevLogged("Armies: 0 incoming and 2 outgoing marches from the server, 1 recorded."));
  EXPECT_TRUE(DevLogged("Mercenaries: "));
  auto roster = container->Resolve<library::IDataCenter>()->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  EXPECT_EQ(roster, container->Resolve<mercenary::IMercenaryManager>()->SharedData()->Data());

  // The squad list reads the bound mercenary service's squads, in defensive order.
  auto squadRoster = container->Resolve<ISquadRoster>();
  EXPECT_EQ(std::dynamic_pointer_cast<mercenary::MercenaryManager>(squadRoster), container->Resolve<mercenary::MercenaryManager>());
  std::vector<std::shared_ptr<const IPlayerSquad>> squads;
  squadRoster->GetPlayerSquads(squads);
  ASSERT_FALSE(squads.empty()) << "the sample player's mercenaries make the first squad";
  const auto squadList = UIModelViewUtils::ToDisplayableType(squads, *squadRoster, nullptr);
  ASSERT_EQ(squadList->size(), squads.size());
  for (size_t index = 0; index < squads.size(); ++index) {
    const auto& entry = *(*squadList)[index].AsDictionary();
    EXPECT_EQ(entry.at("Priority"), library::Value(static_cast<int32_t>(index)));
    std::vector<std::shared_ptr<const IPlayerMercenary>> members;
    squads[index]->GetAllSquadMercenaries(members, *squadRoster);
    EXPECT_EQ(entry.at("Mercs").AsList()->size(), members.size());
  }

  // The speed-up list finds the installed march entries: the march under way is its one entry.
  SpeedUpTargetListDataProvider speedUps;
  speedUps.Setup(container->Resolve<library::IDataCenter>(), container->Resolve<IGameData>(),
                 SpeedUpTargetListDataProvider::SpeedUpTargetTypes::March);
  ASSERT_EQ(speedUps.FormattedDisplayData().size(), 1U);
  EXPECT_EQ(speedUps.FormattedDisplayData()[0]->at("UniqueID"), library::Value(int64_t{9002}));
}

TEST_F(InstallerLoopbackTest, TheSharedGameSystemsConvertAServerMarchWithTheBoundGameObjectConverters) {
  localserver::ArmiesOptions armies;
  armies.outbound = nlohmann::ordered_json::array({localserver::ArmiesScript::March(9002, 1, 1, 10, 10, 14, 18, 60000, 20000)});
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(armies).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.Army.ArmyManager::InitializeManager"); }));
  auto armyManager = container->Resolve<army::IArmyManager>();
  ASSERT_TRUE(RunUntil([&] { return armyManager->SharedData()->Data()->HasArmyData(9002); }));

  ASSERT_NE(UIModelContextBase::GameSystems(), nullptr);
  const auto converters = UIModelContextBase::GameSystems()->GameObjectConverters();
  ASSERT_NE(converters, nullptr) << "the installer binds the game-object converters";
  EXPECT_EQ(converters, container->TryResolve<IGameObjectConverters>());
  EXPECT_EQ(converters->ToModelContext(library::Value(9002)), nullptr) << "no converter takes a number";

  // The server's march, converted by its kind: the march converter's keys, and the owner's
  // profile (asked of the server by the converter) arriving later in the shared owner entry.
  const auto march = armyManager->SharedData()->Data()->GetArmyData<army::IArmyData>(9002);
  ASSERT_NE(march, nullptr);
  const auto entry = converters->ToModelContext(library::Value::Record(march));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->at("ID"), library::Value(int64_t{9002}));
  EXPECT_EQ(entry->at("JourneyStatus").GetKind(), library::Value::Kind::String);
  EXPECT_EQ(entry->at("ElapsedTime").GetKind(), library::Value::Kind::Record);
  const auto owner = entry->at("Owner").AsDictionary();
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->at("ID"), library::Value(int64_t{1}));
  ASSERT_TRUE(RunUntil([&] { return owner->contains("VipRank"); })) << "the owner's profile reaches the entry";
  EXPECT_TRUE(owner->contains("Avatar"));
}

TEST_F(InstallerLoopbackTest, TheBoundRallyAndScanServicesLoadTheServersRalliesAndAnswerAScan) {
  localserver::ArmiesOptions armies;
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  armies.outboundRallies = nlohmann::ordered_json::array({localserver::ArmiesScript::Rally(
      8000, 101, 1, 0, now - 60000, now + 240000, 77, 30, 30,
      nlohmann::ordered_json::array(
          {localserver::ArmiesScript::RallyMarch(9100, 101, 1, 12, 12, 30, 30, now - 60000, now + 240000, 5200, {3})}))});
  armies.scanContent = {{"BasicInfo", {{"OwnerId", 77}}}};
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(armies).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.ScanManager::InitializeManager"); }));
  ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.Rally.RallyManager::InitializeManager"); }));
  auto rallies = container->Resolve<IRallyManager>();
  ASSERT_TRUE(RunUntil([&] { return rallies->GetRallyByID(8000) != nullptr; }));
  EXPECT_EQ(rallies->GetRallyByID(8000)->power(), 5200);
  EXPECT_TRUE(DevLogged("Rallies: 1 recorded."));
  // The radar's rally rows and the deployment window read the same rallies through the lookup.
  const auto lookup = container->Resolve<IRallyLookup>();
  const auto info = lookup->GetRallyInfo(8000);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->MercCount, rallies->GetRallyByID(8000)->rallyMercCount());
  EXPECT_EQ(info->TargetCell, library::Point2D(30, 30));
  EXPECT_FALSE(lookup->GetRallyInfo(8001).has_value()) << "a rally the service does not hold";
  EXPECT_EQ(container->Resolve<library::IDataCenter>()->GetData<RallySharedData>(RallySharedData::KEY),
            rallies->SharedData()->Data());
  auto scans = container->Resolve<IScanManager>();
  auto scan = scans->ScanPlayer(77, {"BasicInfo"}, false, false, "");
  ASSERT_TRUE(RunUntil([&] { return scan->HasInfoLoaded("BasicInfo"); }));
  EXPECT_EQ(scan->GetData<int64_t>("BasicInfo", "OwnerId"), 77);
}

// The idle march job waits for the shared scripts, so the bundle folder carries the client's
// scripts.
TEST_F(InstallerLoopbackTest, TheBoundIdleMarchRealmRelicCityAndBookmarkServicesRunTheirJobsAndAnswer) {
  const fs::path bundles = folder / "bundles";
  fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
  fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
  assetBundleFolder = bundles.string();
  localserver::ArmiesOptions armies;
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  armies.idleMarchStartedAt = now - 600000;
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(armies).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("VYK.Quillon.IdleMarch.IdleMarchManager::InitializeInventory") &&
           JobFinished("VYK.Quillon.RealmManager::InitializeInventory") &&
           JobFinished("VYK.Quillon.RelicCityManager::InitializeInventory") &&
           JobFinished("VYK.Quillon.BookmarkManager::InitializeManager");
  }));
  auto center = container->Resolve<library::IDataCenter>();
  const auto idle = center->GetData<IdleMarchSharedData>(IdleMarchSharedData::KEY);
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle.get(), &container->Resolve<army::IdleMarchManager>()->SharedData());
  ASSERT_TRUE(RunUntil([&] { return idle->IsPerformingIdleMarch(); }));
  EXPECT_GE(idle->GetIdleMarchElapsedTime(), 590);
  // The run's lines: the idle march state and the relic city count of the map data.
  EXPECT_TRUE(DevLogged("Idle march: out for ")) << "the march started 600 s ago";
  EXPECT_TRUE(DevLogged("Relic city map: 2 cities placed."));

  auto realms = container->Resolve<IRealmManager>()->RequestRealms(true);
  ASSERT_TRUE(RunUntil([&] { return realms->IsFinished(); }));
  ASSERT_EQ(realms->Exception(), nullptr);
  EXPECT_EQ(realms->Result().size(), 2U);
  EXPECT_EQ(container->Resolve<IRealmTransfers>(), std::static_pointer_cast<IRealmTransfers>(container->Resolve<IRealmManager>()));

  // The realm's two relic cities: the client's map places each where the local server has it,
  // and each has its design row. (Neither built-in calendar is active now: both are inactive.)
  auto relics = container->Resolve<IRelicCityManager>();
  std::set<std::pair<int32_t, int32_t>> listed;
  for (const bool active : {true, false}) {
    for (const auto& id : relics->GetAllCitiesInState(1, active)) listed.insert({id.ReferenceId, id.RealmId});
  }
  EXPECT_EQ(listed, (std::set<std::pair<int32_t, int32_t>>{{1, 1}, {2, 1}}));
  EXPECT_FALSE(Logged("has no design row"));
  auto cities = relics->GetRelicCities({RelicCityId(2, 1), RelicCityId(1, 1)});
  ASSERT_TRUE(RunUntil([&] { return cities->IsFinished(); }));
  ASSERT_EQ(cities->Exception(), nullptr);
  ASSERT_EQ(cities->Result().size(), 2U);
  const auto placements = container->Resolve<IGameData>()->RelicCity();
  ASSERT_NE(placements, nullptr);
  for (const auto& city : cities->Result()) {
    ASSERT_TRUE(city.id && city.location);
    SCOPED_TRACE(city.id->referenceId);
    const data::RelicCityMapData* placed = placements->GetCityMapData(city.id->referenceId);
    ASSERT_NE(placed, nullptr) << "the server's city is on the client's map";
    EXPECT_EQ(placed->Location.x, city.location->x);
    EXPECT_EQ(placed->Location.y, city.location->y);
    EXPECT_NE(placements->GetCityByGdRef(placed->RelicCityGdId), nullptr) << "and has its design row";
  }

  container->Resolve<library::INotificationCenter>()->Notify(BookmarkNotifications::CREATE_EMPTY_TILE_BOOKMARK,
                                                            library::Point2D{20, 21}, std::string("camp"));
  auto bookmarks = container->Resolve<BookmarkManager>();
  ASSERT_TRUE(RunUntil([&] { return bookmarks->SharedData().GetBookmarkList().size() == 1; }));
  EXPECT_EQ(center->GetData<BookmarkSharedData>(BookmarkSharedData::KEY)->GetBookmarkList()[0].Note, "camp");

  // The radar service publishes its record, which nothing fills.
  auto radar = container->Resolve<RadarManager>();
  auto radarRecord = center->GetData<RadarSharedData>(RadarSharedData::DATA_KEY);
  ASSERT_EQ(radarRecord, std::static_pointer_cast<RadarSharedData>(radar->SharedData()));
  EXPECT_TRUE(radarRecord->GetIncomingList().empty());
  EXPECT_TRUE(radarRecord->GetLocateList()->empty());
}

// --- inventory, research, gifts and bundles -------------------------------------------------------

// The economy's start-up jobs log what they read: the bundle job waits for the calendars, the
// objectives and the shared scripts, so the bundle folder carries the client's scripts.
TEST_F(InstallerLoopbackTest, TheEconomyJobsLogTheirEntryCountsOnceTheirDependenciesHaveRun) {
  const fs::path bundles = folder / "bundles";
  fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
  fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
  assetBundleFolder = bundles.string();
  StartClient(localserver::StartupMode::Normal);
  localserver::EconomyOptions economy;
  // A research the server answers with no time left ends on the client at the next frame.
  economy.researchSeconds = 0;
  localserver::EconomyScript(economy).Install(server->protocol);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_FALSE(Logged("Bundles: ")) << "not before the calendars, the objectives and the scripts";
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("INVENTORY_MANAGER_READY") && JobFinished("TECH_READY") && JobFinished("CALENDAR_MANAGER_READY") &&
           JobFinished("OBJECTIVES_MANAGER_READY") && JobFinished("SHARED_SCRIPTING_READY") &&
           JobFinished("VYK.Quillon.Bundle.BundleManager::InitializeBundleManager");
  }));
  // The sample player document's counts.
  EXPECT_EQ(container->Resolve<InventoryManager>()->Inventory()->Count(), 5u);
  EXPECT_EQ(container->Resolve<TechManager>()->Techs()->Count(), 2u);
  EXPECT_TRUE(container->Resolve<TechManager>()->Techs()->OrderedTechs().empty());
  EXPECT_TRUE(container->Resolve<BundleManager>()->Bundles()->GetBundles().empty());
  EXPECT_TRUE(DevLogged("Inventory: 5 entries from the player document."));
  EXPECT_TRUE(DevLogged("Research: 2 technologies from the player document, 0 running."));
  EXPECT_TRUE(DevLogged("Gifts: 1 cooldowns from the player document."));
  EXPECT_TRUE(DevLogged("Bundles: 0 on offer."));
  const auto bundleJob = container->Resolve<IInitializationManager>()->InitializationLoader().GetJobData(
      "VYK.Quillon.Bundle.BundleManager::InitializeBundleManager");
  ASSERT_NE(bundleJob, nullptr);
  for (const char* dependency : {"CALENDAR_MANAGER_READY", "OBJECTIVES_MANAGER_READY", "SHARED_SCRIPTING_READY"}) {
    EXPECT_NE(std::find(bundleJob->Dependencies().begin(), bundleJob->Dependencies().end(), dependency),
              bundleJob->Dependencies().end())
        << dependency;
  }

  const auto techs = container->Resolve<IGameData>()->Tech();
  ASSERT_NE(techs, nullptr);
  ASSERT_FALSE(techs->Techs().empty());
  auto research = container->Resolve<TechManager>()->UpgradeTech(techs->Techs().front().TechId);
  ASSERT_TRUE(RunUntil([&] { return research->IsFinished(); }));
  ASSERT_EQ(research->Exception(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return !server->protocol.Received("PlayerDocFlushNetRequest").empty(); }));
  EXPECT_TRUE(DevLogCount("Research completed here; player document flush sent.", 1));
}

// The bound stores fetch their offers once their jobs run: the item store files the server's
// goods by the table's categories when asked again, the generic stores keep the server's store
// map and log the open ones, and a purchase through the store buttons' service brings the
// server's new count; an error reply fails it and keeps the map. The gift bars fetch their list
// at start-up and a gacha draw yields the server's items; a refused draw fails.
TEST_F(InstallerLoopbackTest, TheBoundStoresGachaAndGiftBarsAskTheServerAndFailOnItsErrors) {
  const fs::path bundles = folder / "bundles";
  fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
  fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
  assetBundleFolder = bundles.string();
  StartClient(localserver::StartupMode::Normal);
  // The sample table's store "black_market" (id 31) has two random slots.
  constexpr int32_t STORE = 31;
  localserver::EconomyOptions economy;
  economy.storeOffers = {{STORE, "bm_slots", 0, 0}, {STORE, "bm_slots", 1, 4}};
  economy.gachaItems = std::map<int32_t, std::map<int32_t, int64_t>>{{1, {{0, 250}}}};
  economy.giftbars = {{"SpringBar", 1, 1, 10}};
  localserver::EconomyScript(economy).Install(server->protocol);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("STORE_GENERIC_MANAGER_READY") && JobFinished("VYK.Quillon.StoreManager::InitializeManager") &&
           JobFinished("VYK.Quillon.Giftbar.GiftbarManager::InitializeManager");
  })) << installer->StartupFailureText();
  // The gift bars asked the server once; the draws go to it as well.
  EXPECT_EQ(server->protocol.Received("GetCurrentGiftbarsNetRequest").size(), 1U);
  EXPECT_TRUE(DevLogged("Gift bars active: "));
  auto draw = container->Resolve<IGachaManager>()->RunGacha("AnyGacha");
  ASSERT_TRUE(RunUntil([&] { return draw->IsFinished(); }));
  ASSERT_EQ(draw->Exception(), nullptr);
  EXPECT_EQ(*draw->Result(), (std::vector<data::Obtainable>{{1, 0, 250}}));

  // The first good of the item store table in a valid category (the store lists no other).
  std::optional<data::StoreGood> good;
  for (const auto category : StoreSharedDataInternal::GetEnumValues()) {
    if (category == data::StoreCategory::Invalid) continue;
    try {
      const auto listed = container->Resolve<IGameData>()->Store()->GetStoreGoods(category, false);
      if (!good && listed && !listed->empty()) good = listed->front();
    } catch (const std::exception&) {
      // the table has no such category
    }
  }
  ASSERT_TRUE(good.has_value());
  localserver::EconomyOptions items = economy;
  items.storeItems = {{1, {good->ItemId, good->ItemId, 424242}}};
  localserver::EconomyScript(items).Install(server->protocol);
  const auto itemStore = container->Resolve<StoreManager>();
  container->Resolve<library::INotificationCenter>()->Notify(StoreNotifications::GET_STORE_ITEMS_REQUEST);
  ASSERT_TRUE(RunUntil([&] { return itemStore->SharedData()->GetCategoryItems(good->StoreTab).size() == 2U; }))
      << "the repeat is kept and the unknown id left out";
  EXPECT_TRUE(DevLogged("Item store: 2 goods on offer ("));

  auto stores = container->Resolve<StoreGenericManager>();
  const auto amountOf = [&](size_t pIndex) -> int64_t {
    const auto& map = stores->InternalData()->CurrentStoreMap();
    if (!map || !map->contains(STORE) || map->at(STORE).size() <= pIndex) return -1;
    return map->at(STORE)[pIndex].Amount;
  };
  ASSERT_TRUE(RunUntil([&] { return amountOf(1) == 4; }));
  EXPECT_TRUE(DevLogged("Stores open: "));

  auto purchases = container->Resolve<IStorePurchases>();
  auto bought = purchases->BuyItem(STORE, 0, 0, 1);
  ASSERT_TRUE(RunUntil([&] { return bought->IsFinished(); }));
  ASSERT_EQ(bought->Exception(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return amountOf(0) == 1; }));

  items.failing = {"BuyStoreItemNetRequest", "GachaNetRequest"};
  localserver::EconomyScript(items).Install(server->protocol);
  auto refused = purchases->BuyItem(STORE, 1, 1, 1);
  ASSERT_TRUE(RunUntil([&] { return refused->IsFinished(); }));
  EXPECT_NE(refused->Exception(), nullptr);
  EXPECT_EQ(amountOf(1), 4);
  auto refusedDraw = container->Resolve<IGachaManager>()->RunGacha("AnyGacha");
  ASSERT_TRUE(RunUntil([&] { return refusedDraw->IsFinished(); }));
  EXPECT_NE(refusedDraw->Exception(), nullptr);
}

// --- alliance and feed -----------------------------------------------------------------------------

// A realm chat line from player 77.
localserver::ScriptedFeedItem RealmChat(int64_t pId, const std::string& pText) {
  localserver::ScriptedFeedItem item;
  item.id = pId;
  item.timestampMs = 1'000 * pId;
  item.category = 200;
  item.sender = 77;
  item.body = {{"category", 200}, {"message", pText}, {"player", {{"id", 77}, {"name", "P"}}}};
  return item;
}

TEST_F(InstallerLoopbackTest, TheBoundAllianceAndFeedServicesLogTheAlliancePagesAndPushesButNoMessageText) {
  const int64_t me = localserver::StartupScript::StableUserId("headless-device");
  localserver::SocialOptions social;
  social.localPlayerId = me;
  social.allianceId = 42;
  social.tag = "TAG";
  social.members = {{me, "Me", 5, 10}, {6'000'000'007, "Far", 1, 5}};
  social.researchLevels = {{3, 1}};
  social.feeds["Realm"] = {RealmChat(1, "first words of the realm"), RealmChat(2, "second words of the realm")};
  // The feed reads its filters from the engine's built-in resources, as client/main sets them.
  const BuiltInResources resources;
  StartClient(localserver::StartupMode::Normal);
  localserver::SocialScript(social).Install(server->protocol);
  // The feed's start waits for the objectives.
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("ALLIANCE_MANAGER_READY") && JobFinished("FEED_MANAGER_READY"); }));
  auto alliance = container->Resolve<AllianceManager>();
  ASSERT_NE(alliance->GetMyAllianceInfoFromSharedData(), nullptr);
  EXPECT_EQ(alliance->GetMyAllianceInfoFromSharedData()->AllianceId, 42);
  EXPECT_EQ(alliance->GetMyAllianceInfoFromSharedData()->Tag, "TAG");
  ASSERT_NE(alliance->GetMyAllianceMembersListFromSharedData(), nullptr);
  EXPECT_EQ(alliance->GetMyAllianceMembersListFromSharedData()->size(), 2u);
  EXPECT_TRUE(DevLogged("Alliance 42 [TAG]: 2 members known, 0 researches."));
  // The bound mini chat starts after the feed (its lines are tested against the local server
  // beside the mini chat itself).
  ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.MiniChatManager::InitializeManager"); }));
  EXPECT_EQ(container->Resolve<feed::IMiniChatManager>().get(),
            static_cast<feed::IMiniChatManager*>(container->Resolve<feed::MiniChatManager>().get()));
  auto feed = container->Resolve<feed::FeedManager>();
  // Callbacks may outlive this body until the container is torn down.
  auto paged = std::make_shared<bool>(false);
  auto pushes = std::make_shared<int>(0);
  ASSERT_TRUE(feed->GetLatestFeeds(feed::FeedGroup::Realm(7), 10, [paged](auto) { *paged = true; }));
  // Short frames: the page's reply timer counts game time, which the usual 0.1 s frames run many
  // times faster than the server thread answers on a loaded machine.
  ASSERT_TRUE(testing::RunFramesUntil(*engine, [&] { return *paged; }, 20'000, std::chrono::seconds(30), 0.005f));
  // The realm's page reaches the server for the mini chat's read or this one (or both, as they
  // race); a read after the first may be answered from the store.
#if defined(VYK_DEBUG)
  {
    std::lock_guard guard(logLock);
    EXPECT_GE(std::count_if(logLines.begin(), logLines.end(), [](const std::string& pLine) {
                return pLine.find("Feed page [Category=Realm, SubCategory=") != std::string::npos &&
                       pLine.find("]: 2 events, range [1 -> 2].") != std::string::npos;
              }),
              1);
  }
#endif
  feed->SubscribeFeedEventReceived(feed::FeedManager::ReceivedDelegate([pushes](const auto&) { ++*pushes; }));
  feed->PostRealmMessage("a post the log never shows");
  ASSERT_TRUE(RunUntil([&] { return *pushes == 1; }));
  EXPECT_TRUE(DevLogged("Feed push [Category=Realm, SubCategory=7, Filtering=]: event 1000000 of category 200."));
  // The alliance's research comes with its own reply after the alliance.
  ASSERT_TRUE(RunUntil([&] { return !alliance->SharedData()->GetAllianceResearchList().empty(); }));
  EXPECT_EQ(alliance->SharedData()->GetAllianceResearchList().size(), 1u);
  EXPECT_TRUE(DevLogged("Alliance research: 1 researches known."));
  // The services' own lines hold no player's text; the message monitor's copies of whole
  // messages ("Sent ...", "Received ...") are a developer build's.
  std::lock_guard guard(logLock);
  for (const auto& line : logLines) {
    if (line.starts_with("Sent ") || line.starts_with("Received ")) continue;
    for (const char* text : {"words of the realm", "post the log never shows"}) {
      EXPECT_EQ(line.find(text), std::string::npos) << line;
    }
  }
}

TEST_F(InstallerLoopbackTest, TheBoundDonationServiceMirrorsTheOpenRequestsAndAnswersTheBadgeService) {
  const int64_t me = localserver::StartupScript::StableUserId("headless-device");
  localserver::SocialOptions social;
  social.localPlayerId = me;
  social.allianceId = 42;
  social.members = {{me, "Me", 5, 10}, {77, "Ally", 1, 5}};
  social.donationRequests = {{77, 1, 0, 100, 3'600'000, {{1, {{1, 500}}}}}, {me, 1, 1, 101, 7'200'000, {{1, {{1, 5}}}}}};
  StartClient(localserver::StartupMode::Normal);
  localserver::SocialScript(social).Install(server->protocol);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.AllianceDonationRequestManager::InitializeManager"); }));
  auto donations = container->Resolve<IAllianceDonationRequestManager>();
  EXPECT_EQ(donations.get(),
            static_cast<IAllianceDonationRequestManager*>(container->Resolve<AllianceDonationRequestManager>().get()));
  EXPECT_EQ(donations->GetCountForType("Noticeable.AllianceDonationRequests"), 2);
  EXPECT_TRUE(DevLogged("Alliance donation requests: 2 open after the start-up list."));
  // A submission comes back as the server's push.
  auto task = container->Resolve<IAllianceDonations>()->RequestDonation(1, 2);
  ASSERT_TRUE(RunUntil([&] { return donations->GetCountForType("Noticeable.AllianceDonationRequests") == 3; }));
  EXPECT_EQ(task->Exception(), nullptr);
}

TEST_F(InstallerLoopbackTest, JoiningAnAllianceFetchesTheRalliesThroughTheBoundRallyService) {
  StartClient(localserver::StartupMode::Normal);
  localserver::SocialScript().Install(server->protocol);
  localserver::ArmiesScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("ALLIANCE_MANAGER_READY") && JobFinished("VYK.Quillon.Rally.RallyManager::InitializeManager");
  }));
  auto request = std::make_shared<network::servermessages::AllianceApplicationNetRequest>();
  request->AllianceId = 42;
  container->Resolve<network::IQuillonServerConnection>()->SendMessage(request);
  // The stream keeps the client's order: a rally request after the application is the join's.
  const auto fetchedAfterTheJoin = [&] {
    bool applied = false;
    for (const auto& message : server->protocol.Received()) {
      const auto name = localserver::GameProtocol::ClassNameOf(message);
      if (name == "AllianceApplicationNetRequest") applied = true;
      if (applied && name == "RalliesNetRequest") return true;
    }
    return false;
  };
  ASSERT_TRUE(RunUntil(fetchedAfterTheJoin));
}

// --- named actions ---------------------------------------------------------------------------------

// The overlay opens on the current game stack once the HUD stacks are set up and becomes the
// Instance: the "PlayNotification" action and the bus keys show their texts on its panel.
TEST_F(InstallerLoopbackTest, ThePlayNotificationActionShowsItsTextOnTheOverlayOfTheCurrentGameStack) {
  // The HUD stacks wait for the feed, which reads its filters from the built-in resources (as
  // client/main sets them) and waits for the objectives.
  const BuiltInResources resources;
  StartClient(localserver::StartupMode::Normal);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(std::string(NotificationOverlayOpener::JOB_NAME)) && GameText::IsInitialized(); }));
  EXPECT_TRUE(JobFinished("GAME_HUDS")) << "the overlay opens on the stacks the HUD job has set up";
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  NotificationOverlayUI* overlay = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    const LayerData* layer = WindowUIStackHelper::FindLayer(NotificationUIData::LAYER_NAME, stack->GetStackLayerIndexMap(),
                                                            stack->GetStackLayers());
    if (layer == nullptr || layer->windows.empty()) return false;
    overlay = dynamic_cast<NotificationOverlayUI*>(layer->windows.back().Get());
    return overlay != nullptr && overlay->Model() && NotificationUI::Instance() == overlay->Model();
  }, 120));
  EXPECT_TRUE(DevLogged("The notification overlay opens on the current game stack."));
  EXPECT_FALSE(NotificationOverlayUI::OpenOn(*stack)) << "one overlay per stack";
  UIModelContextBase* panel = overlay->NotificationsContext();
  ASSERT_NE(panel, nullptr);
  const auto shown = [&](const char* pKey) {
    std::string value;
    return panel->SearchWithKey(pKey, value, false) ? value : std::string("<none>");
  };

  auto actions = container->Resolve<IGameFunctionMap>();
  actions->Call("PlayNotification(SHARED_REPORT)");
  ASSERT_TRUE(RunUntil([&] { return shown("MessageText") != "<none>"; }, 30));
  EXPECT_EQ(shown("MessageText"), GameText::Get("SHARED_REPORT", true));
  EXPECT_EQ(shown("NotificationType"), "Notification");
  EXPECT_EQ(shown("TitleText"), "<none>");

  auto bus = container->Resolve<library::INotificationCenter>();
  bus->Notify(NotificationUI::NOTIFICATION_UI_NOTIFY_RAW, std::string("The base is ready."), std::string("Base"), true);
  ASSERT_TRUE(RunUntil([&] { return shown("MessageText") == "The base is ready."; }, 30));
  EXPECT_EQ(shown("TitleText"), "Base");
}

TEST_F(InstallerLoopbackTest, TheBoundGeneralActionsOpenWindowsAndAResearchButtonFailsOnTheErrorReply) {
  StartClient(localserver::StartupMode::Normal);
  localserver::EconomyOptions economy;
  economy.failing = {"UpgradeUserTechNetRequest"};
  localserver::EconomyScript(economy).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished("TECH_READY") && GameText::IsInitialized(); }));
  auto actions = container->TryResolve<IGameFunctionMap>();
  ASSERT_NE(actions, nullptr) << "the window system load binds the general table";
  EXPECT_EQ(std::static_pointer_cast<IGameFunctionMap>(container->Resolve<GameFunctionMap>()), actions);
  EXPECT_NE(std::dynamic_pointer_cast<ErrorMessageFunctionMap>(container->TryResolve<IErrorMessageFunctionMap>()), nullptr)
      << "the error responses' reactions";
  // The panels' quest actions reach the quest services, "PlayNotification" the overlay.
  EXPECT_EQ(std::dynamic_pointer_cast<tasks::PlayerTaskManager>(container->TryResolve<IPlayerTaskCollector>()),
            container->Resolve<tasks::PlayerTaskManager>());
  EXPECT_EQ(std::dynamic_pointer_cast<recommended::RecommendedManager>(container->TryResolve<IRecommendedActionCollector>()),
            container->Resolve<recommended::RecommendedManager>());
  EXPECT_NE(std::dynamic_pointer_cast<NotificationPlayer>(container->TryResolve<INotificationPlayer>()), nullptr);
  actions->Call("PlayNotification(SHARED_REPORT)");  // no overlay yet: nothing

  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  const auto settingsOpen = [&] {
    const LayerData* layer =
        WindowUIStackHelper::FindLayer(SettingUIData::LAYER_NAME, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return false;
    for (const auto& window : layer->windows) {
      if (dynamic_cast<SettingUI*>(window.Get()) != nullptr) return true;
    }
    return false;
  };
  actions->Call("OpenSettings");
  EXPECT_TRUE(RunUntil(settingsOpen, 60));

  auto* panel = engine::GameObject::CreateUI("ResearchPanel");
  auto* context = panel->AddComponent<UIModelContextBase>();
  const auto techs = container->Resolve<IGameData>()->Tech();
  ASSERT_NE(techs, nullptr);
  ASSERT_FALSE(techs->Techs().empty()) << "the sample game data holds technologies";
  context->SetValue("TechID", library::Value(techs->Techs().front().TechId));
  auto* button = panel->AddComponent<ExecuteServerMessageFunction>();
  button->FunctionName = "ResearchTech";
  button->Context = context;
  button->Execute();
  auto task = button->CachedTask();
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(RunUntil([&] { return task->IsFinished(); }));
  EXPECT_NE(task->Exception(), nullptr) << "the error reply fails the button's task";
  EXPECT_EQ(server->protocol.Received("UpgradeUserTechNetRequest").size(), 1U);
}

}  // namespace
}  // namespace vyk::quillon

// --- the world map (row 44) -----------------------------------------------------------------------

namespace vyk::quillon {
namespace {

TEST_F(InstallerLoopbackTest, TheBoundMapServiceSetsUpWithTheBaseCellAndHandsItToTheArmies) {
  localserver::MapWorldScript world(localserver::MapWorldScript::SampleWorld(1001));
  world.SetUser(1001, std::pair<int32_t, int32_t>{10, 12});
  StartClient(localserver::StartupMode::Normal);
  world.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(map::MapManager::JOB_NAME); }))
      << installer->StartupFailureText();
  auto manager = container->Resolve<map::MapManager>();
  EXPECT_EQ(container->Resolve<map::IMapManager>().get(), static_cast<map::IMapManager*>(manager.get()));
  EXPECT_EQ(container->Resolve<army::IPlayerBaseLocation>().get(), static_cast<army::IPlayerBaseLocation*>(manager.get()));
  EXPECT_TRUE(DevLogged("MAP_MANAGER_SETUP: player base cell (10, 12) from "));
  EXPECT_EQ(manager->GetPlayerBaseLocation(), library::Point2D(10, 12));
  auto record = container->Resolve<library::IDataCenter>()->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetPlayerBaseCell(), library::Point2D(10, 12));
  // The rally service of row 39 is handed the same map service.
  auto rallies = std::dynamic_pointer_cast<rally::RallyManager>(container->Resolve<IRallyManager>());
  ASSERT_NE(rallies, nullptr);
  EXPECT_EQ(rallies->MapManager().get(), static_cast<map::IMapManager*>(manager.get()));
}

// The marker the bound map service makes from the shipped (bare) template can be held and dragged:
// a finger on it holds the map's bound gesture set, and its tint shows where it stands.
TEST_F(InstallerLoopbackTest, TheBoundMapServicesTeleportMarkerHoldsTheMapGesturesWhilePressed) {
  const fs::path resources = folder / "resources";
  fs::copy(VYK_CLIENT_RESOURCES_DIR, resources, fs::copy_options::recursive);
  ::vyk::testing::WriteBytes(resources / "Debug" / "Map" / "map_teleport_draggable_template.prefab", "marker");
  const std::string previousResources = engine::Resources::Folder();
  engine::Resources::SetFolder(resources.string());
  struct Restore {
    std::string folder;
    ~Restore() { engine::Resources::SetFolder(folder); }
  } restore{previousResources};
  localserver::MapWorldScript world(localserver::MapWorldScript::SampleWorld(1001));
  world.SetUser(1001, std::pair<int32_t, int32_t>{10, 12});
  StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), resources.string(), "");
  world.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(map::MapManager::JOB_NAME); })) << installer->StartupFailureText();
  auto manager = container->Resolve<map::MapManager>();
  const auto& marker = manager->TeleportDraggableEntity();
  ASSERT_NE(marker, nullptr);
  auto* handler = marker->SceneObject()->GetComponent<map::MapDraggableSceneHandler>();
  ASSERT_NE(handler, nullptr) << "the bare template got its drag component";
  EXPECT_EQ(marker->SceneHandler(), handler);
  auto* tint = marker->SceneObject()->GetComponentInChildren<map::MapTeleportDraggableColorChanger>(true);
  ASSERT_NE(tint, nullptr);

  container->Resolve<library::INotificationCenter>()->Notify(map::MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION,
                                                             library::Point2D(200, 300));
  EXPECT_TRUE(marker->SceneObject()->activeSelf());
  EXPECT_TRUE(marker->IsAvailableToTeleport());
  EXPECT_EQ(tint->InterpolationFactor(), 2.0F) << "green at once";
  auto gestures = container->Resolve<IFingerGesturesController>(QuillonInstaller::MAP_GESTURE_CONTROLLER_ID);
  ASSERT_TRUE(gestures->IsEnabled());
  handler->OnPointerDown({});
  EXPECT_FALSE(gestures->IsEnabled()) << "the map's own gesture set is held";
  handler->OnPointerUp({});
  EXPECT_TRUE(gestures->IsEnabled());
  handler->OnPointerDown({});
  container->Resolve<library::INotificationCenter>()->Notify(map::MapNotifications::RESET_SELECTION);
  EXPECT_FALSE(marker->SceneObject()->activeSelf());
  EXPECT_TRUE(gestures->IsEnabled()) << "hidden with the finger still down: the map moves again";
#if defined(VYK_DEBUG)
  // The developer menu's gizmo page: off, it only offers its toggle; on, it runs the pass.
  const auto pages = DebugMenuController::SubMenuTitles();
  EXPECT_NE(std::find(pages.begin(), pages.end(), SceneGizmoDebugMenu::TITLE), pages.end());
  auto pass = [](const std::function<void()>& pScript) {
    pScript();
    engine::GUI::BeginPass();
    EXPECT_TRUE(DebugMenuController::DrawSubMenu(SceneGizmoDebugMenu::TITLE, 400));
    engine::GUI::EndPass();
    std::vector<std::string> drawn;
    for (const auto& element : engine::GUI::LastPassElements()) drawn.push_back(element.text);
    return drawn;
  };
  EXPECT_EQ(pass([] {}), std::vector<std::string>{SceneGizmoDebugMenu::DRAW_TOGGLE});
  const auto drawn = pass([] { engine::GUI::ScriptPress(SceneGizmoDebugMenu::DRAW_TOGGLE); });
  ASSERT_EQ(drawn.size(), 4U);
  EXPECT_EQ(drawn[1].rfind("Lines: ", 0), 0U);
  EXPECT_EQ(drawn[3].rfind("Wire spheres: ", 0), 0U);
#endif
}

// The bound map scene takes a finger on its ground through its camera: the map service selects
// the touched cell, and a second touch there ends the selection.
TEST_F(InstallerLoopbackTest, AFingerOnTheBoundMapScenesGroundSelectsTheTouchedCell) {
  localserver::MapWorldScript world(localserver::MapWorldScript::SampleWorld(1001));
  world.SetUser(1001, std::pair<int32_t, int32_t>{10, 12});
  StartClient(localserver::StartupMode::Normal);
  world.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(map::MapManager::JOB_NAME); })) << installer->StartupFailureText();
  auto assets = container->Resolve<IMapAssetManager>();
  ASSERT_NE(assets->SceneSpecifier(), nullptr);
  assets->ActivateScene();  // as the map context does when it starts
  engine::Camera* camera = assets->SceneSpecifier()->CameraController()->MainCamera();
  ASSERT_NE(camera, nullptr);
  auto selection = container->Resolve<library::IDataCenter>()->GetData<map::MapSelectionSharedData>(
      map::MapSelectionSharedData::KEY);
  ASSERT_NE(selection, nullptr);
  const auto touch = [&](engine::Vector3 pGround) {
    const engine::Vector3 point = camera->WorldToScreenPoint(pGround);
    engine::Input::SetTouches({{0, point.x, point.y}});
    engine->Step(0.1f);
    engine::Input::SetTouches({});
    engine->Step(0.1f);
  };
  touch({386.4F, 0.0F, 389.7F});
  EXPECT_TRUE(selection->IsGroundSelected());
  EXPECT_EQ(selection->SelectedCell(), library::Point2D(386, 389));
  // The selection pans the camera to the cell; a finger lifted while it moves lands elsewhere.
  engine::Vector3 last{-1.0F, -1.0F, -1.0F};
  ASSERT_TRUE(RunUntil([&] {
    const engine::Vector3 now = camera->transform()->position();
    const bool still = (now - last).magnitude() < 1e-5F;
    last = now;
    return still;
  }, 300));
  touch({386.4F, 0.0F, 389.7F});
  EXPECT_FALSE(selection->HasSelection());
  engine::Input::ResetInputState();
}

}  // namespace
}  // namespace vyk::quillon

// --- the rewards popup -------------------------------------------------------------------------------

#include "screens/economy/inventory/RewardListUI.h"
#include "base/MainHUDData.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/PlayerStateScript.h"
#include "player/StandaloneLeaderboardManager.h"

namespace vyk::quillon {
namespace {

TEST_F(InstallerLoopbackTest, ALeaderboardPayoutShowsTheRewardsPopupWhichClosesItselfAfterItsTimeout) {
  StartClient(localserver::StartupMode::Normal);
  // The leaderboard service claims the payout at its start; the reply carries two rewards.
  localserver::PlayerStateOptions state;
  state.readyForPayout = {"weekly"};
  state.rewards["weekly"] = nlohmann::ordered_json::parse(
      R"([{"type": 1, "subType": 0, "amount": 1500}, {"type": 1, "subType": 2, "amount": 3}])");
  localserver::PlayerStateScript(state).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && GameText::IsInitialized(); }));
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  // The rewards wait for the HUD; this start stops before the base context opens it.
  stack->OpenWindow(std::make_shared<MainHUDData>());
  const auto popups = [&] {
    std::vector<RewardListUI*> out;
    const LayerData* layer =
        WindowUIStackHelper::FindLayer(RewardListUIData::LAYER_NAME, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer != nullptr) {
      for (const auto& window : layer->windows) {
        if (auto* popup = dynamic_cast<RewardListUI*>(window.Get())) out.push_back(popup);
      }
    }
    return out;
  };
  ASSERT_TRUE(RunUntil([&] { return !popups().empty() && popups().front()->IsShowingWindow(); }))
      << "claims sent: " << server->protocol.Received("ClaimLeaderBoardRewardNetRequest").size();
  ASSERT_EQ(popups().size(), 1U);
  RewardListUI* popup = popups().front();

  // What it shows: one entry per reward, in order, with its amount text, and the award state.
  // The first listed entry (the list's items are copies of its template "Item").
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText("RewardListUI/Rewards/Item(Clone)/Count"), "1500");
  std::vector<std::string> counts;
  for (engine::GameObject* item : popup->ItemCollection()->GetItems()) {
    engine::Transform* label = item->transform()->Find("Count");
    ASSERT_NE(label, nullptr);
    counts.push_back(label->gameObject()->GetComponent<engine::Text>()->text());
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"1500", "3"}));
  std::string shownState;
  ASSERT_TRUE(popup->Context()->SearchWithKey(RewardListUI::STATE_CONTEXT_KEY, shownState, false));
  EXPECT_EQ(shownState, "AwardState");

  // Ten seconds of real time after its window-in it closes itself.
  EXPECT_TRUE(popup->IsTimerRunning());
  const float shownAt = library::Time::Default().RealTime();
  ASSERT_TRUE(RunUntil([&] { return popups().empty(); }, 300));
  EXPECT_GE(library::Time::Default().RealTime() - shownAt, 10.0F);
  EXPECT_LT(library::Time::Default().RealTime() - shownAt, 11.0F);
}

}  // namespace
}  // namespace vyk::quillon

// --- the production windows -------------------------------------------------------------------------

namespace vyk::quillon {
namespace {

TEST_F(InstallerLoopbackTest, TheResearchWindowShowsItsTechnologyFollowsTheResearchAndSendsTheFreeFinish) {
  StartClient(localserver::StartupMode::Normal);
  localserver::EconomyScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished("TECH_READY") && GameText::IsInitialized(); }));
  const auto techs = container->Resolve<IGameData>()->Tech();
  ASSERT_NE(techs, nullptr);
  ASSERT_FALSE(techs->Techs().empty()) << "the sample game data holds technologies";
  const int32_t techId = techs->Techs().front().TechId;
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  const auto research = [&]() -> ResearchUI* {
    const LayerData* layer =
        WindowUIStackHelper::FindLayer(ResearchUIData::LAYER_NAME, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<ResearchUI*>(window.Get())) return typed;
    }
    return nullptr;
  };
  stack->OpenWindow(std::make_shared<ResearchUIData>(techId));
  ASSERT_TRUE(RunUntil([&] { return research() != nullptr; }, 60));
  ResearchUI* window = research();
  const auto read = [&](const char* pKey) {
    std::string text;
    window->ModelContext()->SearchWithKey(pKey, text, false);
    return text;
  };
  int32_t shownId = -1;
  ASSERT_TRUE(window->ModelContext()->SearchWithKey("TechID", shownId, false));
  EXPECT_EQ(shownId, techId);
  EXPECT_FALSE(read("TechState").empty());
  EXPECT_NE(read("ResearchProgressState"), "ResearchInProgress");

  // A research started elsewhere reaches the window through the research record.
  container->Resolve<TechManager>()->UpgradeTech(techId);
  ASSERT_TRUE(RunUntil([&] { return read("ResearchProgressState") == "ResearchInProgress" ||
                                    read("ResearchProgressState") == "ResearchFinishFree"; }, 300))
      << read("ResearchProgressState");
  float progress = -1.0F;
  ASSERT_TRUE(window->ModelContext()->SearchWithKey("ResearchProgress", progress, false));
  EXPECT_GE(progress, 0.0F);

  // The window's free finish goes out through the research service.
  window->OnFinishFreeClicked();
  ASSERT_TRUE(RunUntil([&] { return !server->protocol.Received("SpeedupTechNetRequest").empty(); }, 300));
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return research() == nullptr; }, 60));
}

TEST_F(InstallerLoopbackTest, TheBonusDetailsPopupOpensWithItsSampleRows) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && GameText::IsInitialized(); }));
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  stack->OpenWindow(std::make_shared<boosts::BonusDetailsUIData>());
  boosts::BonusDetailsUI* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    const LayerData* layer = WindowUIStackHelper::FindLayer(boosts::BonusDetailsUIData::LAYER_NAME,
                                                            stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return false;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<boosts::BonusDetailsUI*>(window.Get())) popup = typed;
    }
    return popup != nullptr;
  }, 60));
  ASSERT_NE(popup->HeaderCollection(), nullptr);
  EXPECT_GE(popup->HeaderCollection()->Count(), 3U);
  EXPECT_LE(popup->HeaderCollection()->Count(), 5U);
  for (auto* row : popup->ItemCollection()->Items()) {
    EXPECT_EQ(row->BonusValueLabel()->text(), "+77.45%");
    EXPECT_TRUE(row->gameObject()->activeSelf());
  }
}

}  // namespace
}  // namespace vyk::quillon

namespace vyk::quillon {
namespace {

// A building's list as the manufacturing list writes it: one merchandise without costs.
class OneMerchandiseList final : public ItemListDataProvider {
 public:
  std::string DataType() const override { return "Manufacture"; }
};

TEST_F(InstallerLoopbackTest, TheConstructionCarouselStartsAnOrderAndShowsTheQueueTheServerPushes) {
  StartClient(localserver::StartupMode::Normal);
  localserver::ProductionScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished(production::MANUFACTURING_JOB); }));
  auto center = container->Resolve<library::IDataCenter>();
  constexpr int64_t BUILDING = 12;
  auto list = std::make_shared<OneMerchandiseList>();
  list->ConstructionControls = std::make_shared<manufacturing::ManufacturingUIControl>(
      container->Resolve<manufacturing::IManufacturingManager>(), center, BUILDING, static_cast<int32_t>(BUILDING));
  auto merchandise = std::make_shared<data::ManufacturingMerchandise>();
  merchandise->Obtainable = data::Obtainable{3, 1, 1};
  merchandise->CostInSecondsPerOrder = std::make_shared<data::BoostableFloat>(2.0F, std::vector<int32_t>{}, "");
  merchandise->costPerOrder = std::vector<data::Obtainable>{};
  auto entry = std::make_shared<library::ValueDictionary>();
  entry->insert_or_assign("Context", library::Value::Record(merchandise));
  entry->insert_or_assign("MerchandiseIndex", library::Value(0));
  entry->insert_or_assign("MaxQuantity", library::Value(int64_t{3}));
  entry->insert_or_assign("LockedState", library::Value(std::string("DefaultState")));
  list->SetFormattedDisplayData({entry});

  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  const auto carousel = [&]() -> manufacturing::ConstructionCarouselUI* {
    const LayerData* layer = WindowUIStackHelper::FindLayer("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<manufacturing::ConstructionCarouselUI*>(window.Get())) return typed;
    }
    return nullptr;
  };
  stack->OpenWindow(manufacturing::ConstructionCarouselWindowData("Workshop", list));
  ASSERT_TRUE(RunUntil([&] { return carousel() != nullptr && carousel()->HasStartedUp(); }, 60));
  EXPECT_EQ(carousel()->SelectedIndex(), 0);
  manufacturing::ConstructionCarouselUI* window = carousel();
  const auto state = [&] {
    std::string text;
    window->ScreenContext()->SearchWithKey("ScreenState", text, false);
    return text;
  };
  EXPECT_EQ(state(), "Manufacture");

  window->OnBuildButtonPressed();
  ASSERT_TRUE(RunUntil([&] { return state() == "ConstructionInProgressState"; }, 100));
  const auto starts = server->protocol.Received("StartManufacturingForBuildingNetRequest");
  ASSERT_EQ(starts.size(), 1U);
  EXPECT_EQ(starts[0].value("amount", 0), 3) << starts[0].dump();
  EXPECT_TRUE(window->IsWaitingForJobEnd());
  // The manufacturing controls never close the window when the queue ends.
  ASSERT_TRUE(RunUntil([&] { return !window->IsWaitingForJobEnd(); }, 200));
  EXPECT_EQ(carousel(), window);
}

#if defined(VYK_DEBUG)
// The developer start context "map": the start-up enters the player base, then the transition
// screen replaces it with the map context; it asks the local server for the view around the base,
// and the entities of that view land in the published map record and are counted by type in the
// log. Its start windows are on the map stack.
TEST_F(InstallerLoopbackTest, TheDeveloperMapStartContextAsksForTheViewAroundTheBaseAndCountsItsEntities) {
  localserver::MapWorldScript world(localserver::MapWorldScript::SampleWorld(1001));
  world.SetUser(1001, std::pair<int32_t, int32_t>{10, 12});
  startContext = "map";
  // The player base is entered once every blocking job has run, the scripts' start among them:
  // the client's script bundle and built-in resources, as client/main has them.
  assetBundleFolder = testing::ClientBundleFolder(folder);
  const BuiltInResources resources;
  StartClient(localserver::StartupMode::Normal);
  world.Install(server->protocol);
  auto current = [&] {
    auto contexts = container->TryResolve<library::IGameContextManager>();
    return contexts && contexts->IsIdle() ? contexts->GetCurrentContextName() : std::nullopt;
  };
  ASSERT_TRUE(RunUntil([&] { return current() == std::optional<std::string>("MapContext"); }))
      << installer->StartupFailureText() << "; waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_EQ(container->Resolve<library::IGameContextManager>()->ContextCount(), 1) << "the map replaced the player base";
  EXPECT_TRUE(DevLogged("Developer start context: opening the transition to the map."));
  // The camera pans to the base; the view last asked for is the one around it once the published
  // record holds what the server has in that area (counted independently of the client).
  auto record = container->Resolve<library::IDataCenter>()->GetData<map::MapSharedData>(map::MapSharedData::KEY);
  ASSERT_NE(record, nullptr);
  const std::vector<map::MapEntityType> types = {map::MapEntityType::PlayerBase, map::MapEntityType::StationaryArmy,
                                                 map::MapEntityType::Resource, map::MapEntityType::NeutralArmyCamp,
                                                 map::MapEntityType::RelicCity};
  std::map<map::MapEntityType, size_t> expected;
  nlohmann::ordered_json area;
  auto holdsTheLastView = [&] {
    const auto requests = server->protocol.Received("MapForViewNetRequest");
    if (requests.empty()) return false;
    area = requests.back();
    const auto view = world.ViewOf(area["topLeft"]["x"], area["topLeft"]["y"], area["bottomRight"]["x"],
                                   area["bottomRight"]["y"]);
    expected = {{map::MapEntityType::PlayerBase, view.BaseBuildings.size()},
                {map::MapEntityType::StationaryArmy, view.StationaryArmies.size()},
                {map::MapEntityType::Resource, view.ResourceBuildings.size()},
                {map::MapEntityType::NeutralArmyCamp, view.NeutralArmyCamps.size()},
                {map::MapEntityType::RelicCity, view.RelicCities.size()}};
    for (const auto type : types) {
      std::vector<map::MapEntityPtr> entities;
      record->GetEntities(entities, type);
      if (entities.size() != expected[type]) return false;
    }
    return expected[map::MapEntityType::PlayerBase] > 0 && DevLogged("Map view (update type 0");
  };
  auto counts = [&] {
    std::string text;
    for (const auto type : types) {
      std::vector<map::MapEntityPtr> entities;
      record->GetEntities(entities, type);
      text += fmt::format(" {} {}/{}", map::ToString(type), entities.size(), expected[type]);
    }
    return text;
  };
  ASSERT_TRUE(RunUntil(holdsTheLastView)) << area.dump() << counts();
  const int32_t left = area["topLeft"]["x"], top = area["topLeft"]["y"];
  const int32_t right = area["bottomRight"]["x"], bottom = area["bottomRight"]["y"];
  EXPECT_TRUE(left <= 10 && 10 < right && top <= 12 && 12 < bottom) << "around the base: " << area.dump();
  EXPECT_TRUE(DevLogged(fmt::format("Map view request: cells ({}, {}) to ({}, {})", left, top, right, bottom)));
  // The log counts that view's entities by type, in type order.
  std::string byType;
  size_t total = 0;
  for (const auto type : types) {
    if (expected[type] == 0) continue;
    total += expected[type];
    byType += fmt::format("{}{} {}", byType.empty() ? "" : ", ", expected[type], map::ToString(type));
  }
  EXPECT_GT(expected[map::MapEntityType::Resource] + expected[map::MapEntityType::NeutralArmyCamp], 0u);
  // The realm's relic cities lie in that view, each at the cell the client's relic city map places
  // it: the view's records of them are kept, under their map ids.
  EXPECT_EQ(world.ViewOf(left, top, right, bottom).RelicCities.size(), 2U);
  std::vector<map::MapEntityPtr> cities;
  record->GetEntities(cities, map::MapEntityType::RelicCity);
  std::set<std::pair<int32_t, int32_t>> cells;
  for (const auto& city : cities) cells.insert({city->Location().x, city->Location().y});
  EXPECT_EQ(cells, (std::set<std::pair<int32_t, int32_t>>{{4, 5}, {30, 30}}));
  EXPECT_FALSE(Logged("relic cities at cells without map data dropped"));
  EXPECT_TRUE(DevLogged(fmt::format("{} entities: {}", total, byType))) << byType;
  auto windows = container->Resolve<IWindowUIManager>();
  ASSERT_TRUE(RunUntil([&] {
    return windows->HasWindow(windows->MapStack(), "MapHud") && windows->HasWindow(windows->MapStack(), "NotificationUI") &&
           windows->HasWindow(windows->MapStack(), "CoverContextUI");
  }));
  // The HUD the installer registered shows the cell at the centre of the map camera's view.
  MapHud* hud = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    hud = nullptr;
    auto* manager = dynamic_cast<WindowUIManager*>(windows.get());
    WindowUIStack* stack = manager != nullptr ? manager->MapStack() : nullptr;
    const LayerData* layer = stack != nullptr ? WindowUIStackHelper::FindLayer(map::MapHUDData::LAYER_NAME,
                                                                               stack->GetStackLayerIndexMap(),
                                                                               stack->GetStackLayers())
                                              : nullptr;
    if (layer != nullptr) {
      for (const auto& window : layer->windows) {
        if (auto* each = dynamic_cast<MapHud*>(window.Get())) hud = each;
      }
    }
    return hud != nullptr && hud->MapCamera() != nullptr &&
           hud->CenterCell() == GameUtil::GetCenterGridCell(hud->MapCamera()) && !(hud->CenterCell() == library::Point2D{});
  }));
  EXPECT_TRUE(hud->MapCamera()->gameObject()->activeInHierarchy()) << "the shown HUD switched the map camera on";
  // The map scene's weather and the logistics ring around the base (sized by the tests' logistics
  // table), each logged once.
  EXPECT_TRUE(DevLogCount("Map weather: 3 x 3 squares in 2 rings over 768 units.", 1));
  EXPECT_TRUE(DevLogCount("Logistics ring scale: (", 1)) << LogCount("Logistics ring scale");
  EXPECT_TRUE(DevLogCount("COORD_TEXT \"", 1));
}
#endif

}  // namespace
}  // namespace vyk::quillon

#include "combat/replay/BattleContext.h"
#include "screens/combat/reports/BattleLogUI.h"
#include "core/Point2D.h"
#include "records/GlobalTypeGameDataStorage.h"
#include "data/core/GameUtil.h"
#include "platform/engine/Handheld.h"
#include "tools/localserver/BattleReportScript.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

// The battle log window over the client's battle report service and shared scripts.
class BattleLogWindowTest : public InstallerLoopbackTest {
 protected:
  void StartWithScripts() {
    // The sample's suspect-combat margin is deliberately no number; a fight needs one.
    UseGameVariables({{"SuspectCombatMargin", "0.5"}});
    const fs::path bundles = folder / "bundles";
    fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
    fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
    // The combat module's armies need the empty troop type "Nothing" among the global types.
    const fs::path types = bundles / "game_data" / "GlobalType.bytes";
    std::ifstream in(types, std::ios::binary);
    auto storage = codec::DecodeTable<data::GlobalTypeGameDataStorage>(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    in.close();
    ASSERT_TRUE(storage) << storage.error().message;
    storage.value().idByType["Nothing"] = 11;
    storage.value().typeById[11] = "Nothing";
    WriteFile(types, codec::EncodeTable(storage.value()));
    assetBundleFolder = bundles.string();
    StartClient(localserver::StartupMode::Normal);
    localserver::BattleReportScript().Install(server->protocol);
    ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished("SHARED_SCRIPTING_READY"); }));
    auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
    ASSERT_NE(windows, nullptr);
    stack = windows->CurrentStack();
    ASSERT_NE(stack, nullptr);
    container->Resolve<library::INotificationCenter>()->AddListener(
        BattleLogUI::PLAYER_VIEWED_OUTCOME, library::NotifyDelegate<>([this] { ++outcomesViewed; }));
  }
  BattleLogUI* Open(std::string pId, ReportType pType) {
    stack->OpenWindow(std::make_shared<BattleLogUIData>(std::move(pId), pType));
    return WaitForWindow();
  }
  // The battle log window that came up last.
  BattleLogUI* WaitForWindow() {
    BattleLogUI* window = nullptr;
    RunUntil([&] {
      const LayerData* layer = WindowUIStackHelper::FindLayer(BattleLogUIData::LAYER_NAME, stack->GetStackLayerIndexMap(),
                                                              stack->GetStackLayers());
      if (layer == nullptr) return false;
      for (const auto& open : layer->windows) {
        if (auto* typed = dynamic_cast<BattleLogUI*>(open.Get()); typed && typed->IsSetup()) window = typed;
      }
      return window != nullptr;
    }, 120);
    if (!window) {
      for (const auto& layer : stack->GetStackLayers()) {
        std::string names;
        for (const auto& open : layer.windows) names += open.Get() ? open->gameObject()->name() + " " : "gone ";
        ADD_FAILURE() << "layer " << layer.layerName << ": " << names << " commands " << layer.commands.size() << " paused " << layer.pauseCount;
      }
      std::lock_guard guard(logLock);
      for (const auto& line : logLines) {
        if (line.find("E [") != std::string::npos || line.find("W [") != std::string::npos) ADD_FAILURE() << line;
      }
    }
    return window;
  }
  static std::string State(BattleLogUI* pWindow) {
    std::string state;
    pWindow->ModelContext()->SearchWithKey(BattleLogUI::STATE_KEY, state, false);
    return state;
  }

  WindowUIStack* stack = nullptr;
  int outcomesViewed = 0;
};

TEST_F(BattleLogWindowTest, AServerBattleIsFetchedSimulatedAgainAndShown) {
  StartWithScripts();
  BattleLogUI* window = Open("sample-raid", ReportType::Battle);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(State(window), BattleLogUI::LOADING);
  ASSERT_TRUE(RunUntil([&] { return State(window) != BattleLogUI::LOADING; }, 600));
  EXPECT_EQ(State(window), BattleLogUI::SHOWN);
  if (State(window) != BattleLogUI::SHOWN) {
    std::lock_guard guard(logLock);
    for (const auto& line : logLines) {
      if (line.find("battle") != std::string::npos || line.find("Battle") != std::string::npos) ADD_FAILURE() << line;
    }
  }
  EXPECT_FALSE(server->protocol.Received("BattleReportNetRequest").empty());
  UIModelContextBase* context = window->ModelContext();
  std::string id;
  ASSERT_TRUE(context->SearchWithKey("BattleReportId", id, false));
  EXPECT_EQ(id, "sample-raid");
  bool synchronous = true;
  ASSERT_TRUE(context->SearchWithKey("IsSynchronousCombat", synchronous, false));
  EXPECT_FALSE(synchronous);
  bool viewable = false;
  ASSERT_TRUE(context->SearchWithKey("ViewBattleEnabled", viewable, false));
  EXPECT_TRUE(viewable) << "both sides have armies";
  library::Value attacker;
  EXPECT_TRUE(context->SearchWithKey("attacker", attacker, false)) << "the report's display dictionary is copied in";
  EXPECT_FALSE(context->Blackboard().contains("LastInteractedPlayer")) << "the service holds none";
  EXPECT_EQ(outcomesViewed, 1);
  ASSERT_NE(window->ShownReport(), nullptr);

  // A local fight's window shows the latest combat at once: here the battle just simulated.
  BattleLogUI* bounty = Open("MissionReport", ReportType::Bounty);
  ASSERT_NE(bounty, nullptr);
  ASSERT_TRUE(RunUntil([&] { return State(bounty) != BattleLogUI::LOADING; }, 120));
  EXPECT_EQ(State(bounty), BattleLogUI::SHOWN);
  ASSERT_TRUE(bounty->ModelContext()->SearchWithKey("IsSynchronousCombat", synchronous, false));
  EXPECT_TRUE(synchronous);
  EXPECT_EQ(outcomesViewed, 1) << "only the fetch path raises the outcome-viewed notification";
}

TEST_F(BattleLogWindowTest, AFailedFetchLeavesLoadingForTheErrorAndShowsNoEarlierCombat) {
  StartWithScripts();
  // An earlier battle is the latest combat: the failed window must neither offer nor replay it.
  BattleLogUI* earlier = Open("sample-raid", ReportType::Battle);
  ASSERT_NE(earlier, nullptr);
  ASSERT_TRUE(RunUntil([&] { return State(earlier) != BattleLogUI::LOADING; }, 600));
  ASSERT_EQ(State(earlier), BattleLogUI::SHOWN);
  std::vector<int32_t> errors;
  container->Resolve<library::INotificationCenter>()->AddListener(
      ErrorNotifications::ERROR,
      library::NotifyDelegate<ErrorResponse>([&](const ErrorResponse& pError) {
        // Only the window's own errors: other start-up services' requests this test server does not
        // answer (blob writes) report theirs meanwhile.
        if (pError.Clazz == ErrorResponse::LOCAL_ERROR_CLASS || pError.Clazz == "BattleReportNetRequest") {
          errors.push_back(pError.ErrorCode);
        }
      }));
  BattleLogUI* window = Open("no-such-report", ReportType::Battle);
  ASSERT_NE(window, nullptr);
  // While the report is fetched nothing is offered for viewing (the latest combat is another one).
  bool viewable = false;
  ASSERT_TRUE(RunUntil([&] {
    return window->ModelContext()->SearchWithKey("ViewBattleEnabled", viewable, false) || State(window) != BattleLogUI::LOADING;
  }, 600));
  EXPECT_FALSE(viewable) << "nothing to view before the report is there";
  ASSERT_TRUE(RunUntil([&] { return State(window) != BattleLogUI::LOADING; }, 600));
  EXPECT_EQ(State(window), BattleLogUI::FAILED);
  EXPECT_EQ(window->ShownReport(), nullptr);
  library::Value attacker;
  EXPECT_FALSE(window->ModelContext()->SearchWithKey("attacker", attacker, false));
  ASSERT_TRUE(window->ModelContext()->SearchWithKey("ViewBattleEnabled", viewable, false));
  EXPECT_FALSE(viewable);
  EXPECT_EQ(outcomesViewed, 1) << "only the earlier window's";
  // Pressing view battle replays nothing and shows the connection error.
  // (The start-up may still enter the player base meanwhile: only a battle context counts.)
  auto contexts = container->Resolve<library::IGameContextManager>();
  errors.clear();
  window->OpenBattleReplay();
  for (int i = 0; i < 10; ++i) {
    engine->Step(1.0f / 30);
    EXPECT_FALSE(contexts->IsCurrentContextOfType<BattleContext>()) << "no replay context was pushed";
  }
  EXPECT_EQ(errors, (std::vector<int32_t>{BattleLogUI::CONNECTION_ERROR_CODE}));
}

// The shown report's controls: the location goes to the report's cell on the map (a context
// without a parsable coordinate goes nowhere), the video plays the victory video.
TEST_F(BattleLogWindowTest, TheLocationControlGoesToTheReportsCellAndTheVideoControlPlaysTheVictoryVideo) {
  StartWithScripts();
  BattleLogUI* window = Open("sample-raid", ReportType::Battle);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return State(window) != BattleLogUI::LOADING; }, 600));
  ASSERT_EQ(State(window), BattleLogUI::SHOWN);
  UIModelContextBase* context = window->ModelContext();
  std::string coordinate;
  ASSERT_TRUE(context->SearchWithKey("LocationCoord", coordinate, true));
  EXPECT_FALSE(library::Point2D::TryParseFromString(coordinate)) << "the sample raid names no map tile: " << coordinate;
  const library::Point2D untouched = GameUtil::CachedMapGoToLocation();
  EXPECT_FALSE(window->OnBattleLocationClicked()) << "a report without a map tile goes nowhere";
  EXPECT_EQ(GameUtil::CachedMapGoToLocation(), untouched);

  struct Case {
    const char* coordinate;
  };
  for (const Case c : {Case{"X:3 Y:4"}, Case{"[12"}, Case{""}}) {
    context->SetValue("LocationCoord", library::Value(std::string(c.coordinate)));
    EXPECT_FALSE(window->OnBattleLocationClicked()) << c.coordinate;
    EXPECT_EQ(GameUtil::CachedMapGoToLocation(), untouched) << c.coordinate << ": no go-to";
  }
  context->SetValue("LocationCoord", library::Value(library::Point2D(12, 34).ToString()));
  EXPECT_TRUE(window->OnBattleLocationClicked());
  EXPECT_EQ(GameUtil::CachedMapGoToLocation(), library::Point2D(12, 34)) << "the map is asked to go to the report's cell";

  const size_t before = engine::Handheld::moviesPlayed().size();
  window->PlayVideo();
  const auto movies = engine::Handheld::moviesPlayed();
  ASSERT_EQ(movies.size(), before + 1);
  EXPECT_EQ(movies.back(), std::string(BattleLogUI::VIDEO_NAME) + ".mov");
}

}  // namespace
}  // namespace vyk::quillon

namespace vyk::quillon {
namespace {

// The speed-up window the construction carousel's openers open (the client's one opener), over a
// manufacturing queue the server pushes: it lists the queue, focuses it, lists the sample speed-up
// item and sends its use for that queue.
TEST_F(InstallerLoopbackTest, TheSpeedUpWindowListsARunningQueueAndSendsAnItemUseForIt) {
  StartClient(localserver::StartupMode::Normal);
  localserver::ProductionOptions options;
  options.secondsPerPiece = 1000;
  options.speedUpRemainingMs = 500'000;
  localserver::ProductionScript(options).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished(production::MANUFACTURING_JOB) &&
                                    GameText::IsInitialized(); }));
  auto manager = container->Resolve<manufacturing::IManufacturingManager>();
  auto start = manager->StartManufacturingForBuilding(12, 0, 3);
  auto center = container->Resolve<library::IDataCenter>();
  const auto queue = [&] {
    auto queues = center->GetData<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY);
    return queues ? queues->GetManufacturing("building_slot_12") : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return start->IsFinished() && queue() != nullptr; }, 200));
  const int32_t made = queue()->ManufacturingObtainable().SubType;

  auto windows = container->Resolve<IWindowUIManager>();
  ASSERT_TRUE(ProductionWindowActions::OpenSpeedUps(windows.get(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Manufacturing, made));
  auto manager2 = std::dynamic_pointer_cast<WindowUIManager>(windows);
  WindowUIStack* stack = manager2->CurrentStack();
  const auto speedUps = [&]() -> SpeedUpsCarouselUI* {
    const LayerData* layer = WindowUIStackHelper::FindLayer("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<SpeedUpsCarouselUI*>(window.Get())) return typed;
    }
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return speedUps() != nullptr; }, 60));
  SpeedUpsCarouselUI* window = speedUps();
  EXPECT_EQ(window->GetSelectedSpeedUpType(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Manufacturing);
  int32_t focused = 0;
  ASSERT_TRUE(window->Carousel()->GetMainDisplay()->SearchWithKey("UniqueID", focused, false));
  EXPECT_EQ(focused, made);
  std::string state;
  window->FinishNowContext()->SearchWithKey("FinishNowState", state, false);
  EXPECT_EQ(state, "DisabledState") << "a manufacturing queue has no free finish";

  ASSERT_FALSE(window->SortedSpeedUpItems().empty()) << "the sample game data holds a speed-up item";
  UIArray* items = window->SpeedupItemsArray();
  ASSERT_NE(items, nullptr);
  const auto entries = items->GetItems<UIModelContextBase>();
  ASSERT_EQ(entries.size(), window->SortedSpeedUpItems().size());
  const int32_t itemId = window->SortedSpeedUpItems().front()->ItemId;
  entries.front()->SetValue("UseAmount", library::Value(int32_t{2}));
  window->UseSpeedUpItem(entries.front());
  // The sample item's amount far exceeds the queue's remaining time: the player confirms the
  // over-speed-up warning first.
  const auto prompts = [&] {
    std::vector<PromptUI*> out;
    for (WindowUIStack* each : {manager2->CurrentStack(), manager2->SystemStack()}) {
      const LayerData* layer = each != nullptr ? WindowUIStackHelper::FindLayer(PromptUIData::LAYER_NAME, each->GetStackLayerIndexMap(),
                                                                                each->GetStackLayers())
                                               : nullptr;
      if (layer == nullptr) continue;
      for (const auto& open : layer->windows) {
        if (auto* typed = dynamic_cast<PromptUI*>(open.Get())) out.push_back(typed);
      }
    }
    return out;
  };
  ASSERT_TRUE(RunUntil([&] { return !prompts().empty(); }, 60));
  EXPECT_TRUE(server->protocol.Received("SpeedUpManufacturingWithItemsNetRequest").empty()) << "nothing before the answer";
  ASSERT_FALSE(prompts().back()->Buttons().empty());
  prompts().back()->Buttons().back()->OnClicked();  // the positive one, shown last
  ASSERT_TRUE(RunUntil([&] { return !server->protocol.Received("SpeedUpManufacturingWithItemsNetRequest").empty(); }, 300));
  const auto sent = server->protocol.Received("SpeedUpManufacturingWithItemsNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_NE(sent[0].dump().find("building_slot_12"), std::string::npos) << sent[0].dump();
  EXPECT_NE(sent[0].dump().find(std::to_string(itemId)), std::string::npos) << sent[0].dump();
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return speedUps() == nullptr; }, 60));

  // A window still open when the client shuts down lets its list go after the data centre.
  ASSERT_TRUE(ProductionWindowActions::OpenSpeedUps(windows.get(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Manufacturing, made));
  EXPECT_TRUE(RunUntil([&] { return speedUps() != nullptr; }, 60));
}

// The construction carousel opened by name, as the radial menu opens it: the window makes the
// building's production list from the shop of its data and starts an order over it.
TEST_F(InstallerLoopbackTest, TheConstructionCarouselOpenedByItsShopNameListsTheShopsMerchandise) {
  StartClient(localserver::StartupMode::Normal);
  localserver::ProductionScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished(production::MANUFACTURING_JOB); }));
  const auto shops = container->Resolve<IGameData>()->Manufacturing();
  ASSERT_NE(shops, nullptr);
  std::string shopName;
  size_t merchandise = 0;
  for (const auto& [name, shop] : shops->manufacturingByName) {
    if (shop && !shop->GetMerchandise().empty()) {
      shopName = name;
      merchandise = shop->GetMerchandise().size();
      break;
    }
  }
  ASSERT_FALSE(shopName.empty()) << "the sample game data holds a shop";
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  WindowUIStack* stack = windows->CurrentStack();
  stack->OpenWindow(std::make_shared<ConstructionCarouselUIData>("Workshop", ConstructionCarouselUIData::ListKind::Production,
                                                                 shopName, 12, 12));
  const auto carousel = [&]() -> manufacturing::ConstructionCarouselUI* {
    const LayerData* layer = WindowUIStackHelper::FindLayer("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<manufacturing::ConstructionCarouselUI*>(window.Get())) return typed;
    }
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return carousel() != nullptr && carousel()->HasStartedUp(); }, 60));
  manufacturing::ConstructionCarouselUI* window = carousel();
  int32_t count = 0;
  ASSERT_TRUE(window->ScreenContext()->SearchWithKey("CarouselItemCount", count, false));
  EXPECT_EQ(static_cast<size_t>(count), merchandise);
  IConstructionUIControl* controls = window->Steps()->WindowControls();
  ASSERT_NE(controls, nullptr);
  EXPECT_EQ(controls->BuildingID(), 12) << "the building's manufacturing controls";
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return carousel() == nullptr; }, 60));
}

// The HUD's timed-boosts panel on a scene object of the running client follows the boost record
// the server's boosts fill, and empties when the timed boost expires.
TEST_F(InstallerLoopbackTest, TheTimedBoostsPanelShowsTheServersTimedBoostUntilItExpires) {
  StartClient(localserver::StartupMode::Normal);
  localserver::ProductionOptions options;
  options.timedBoosts = {{9001, {1, 5, 0.5F}, 4000, 3000}};
  localserver::ProductionScript(options).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(production::BOOST_JOB); }));
  engine::GameObject* panel = engine::GameObject::CreateUI("TimedBoosts");
  auto* context = panel->AddComponent<SceneModelContext>();
  auto* widget = panel->AddComponent<boosts::TimedBoostsWidget>();
  const auto shown = [&]() -> size_t {
    library::ValueListPtr list;
    return context->SearchWithKey("timedBoosts", list, false) && list ? list->size() : 0;
  };
  EXPECT_EQ(shown(), 1U);
  EXPECT_EQ(widget->CachedBoosts().size(), 1U);
  int32_t hidden = -1;
  EXPECT_TRUE(context->SearchWithKey("HiddenTimedBoostCount", hidden, false));
  EXPECT_EQ(hidden, 0);
  ASSERT_TRUE(RunUntil([&] { return shown() == 0; }, 300)) << "the boost expired";
  engine::Destroy(panel);
}

}  // namespace
}  // namespace vyk::quillon

#if defined(VYK_DEBUG)
#include "combat/devtools/BattleReportDebug.h"

namespace vyk::quillon {
namespace {

TEST_F(BattleLogWindowTest, TheDeveloperReportComponentOpensAnEmptyBattleLog) {
  StartWithScripts();
  engine::GameObject::Create("BattleReportDebug")->AddComponent<BattleReportDebug>();
  BattleLogUI* window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->ReportId(), "");
  EXPECT_EQ(window->GetReportType(), ReportType::Battle);
  // The empty id names no battle: the server's error reply ends the loading.
  ASSERT_TRUE(RunUntil([&] { return State(window) != BattleLogUI::LOADING; }, 600));
  EXPECT_EQ(State(window), BattleLogUI::FAILED);
}

}  // namespace
}  // namespace vyk::quillon
#endif  // VYK_DEBUG

namespace vyk::quillon {
namespace {

// The leaderboard service knows the game data's standalone leaderboards: an open instance the
// server names (its id begins with a row's reference) is published with the row's reference; an
// id that begins with no reference is left out.
TEST_F(InstallerLoopbackTest, TheStandaloneLeaderboardsOfTheGameDataArePublishedFromTheServersOpenList) {
  StartClient(localserver::StartupMode::Normal);
  localserver::PlayerStateOptions state;
  state.openLeaderboards = {"NOT_A_BOARD_1", "LB_POWER_week7"};
  localserver::PlayerStateScript(state).Install(server->protocol);
  const std::string job = "VYK.Quillon.Standalone.StandaloneLeaderboardManager::InitializeManager";
  ASSERT_TRUE(RunUntil([&] { return JobFinished(job); })) << installer->StartupFailureText();
  EXPECT_FALSE(server->protocol.Received("GetLeaderboardsNetRequest").empty());
  auto manager = container->Resolve<standalone::IStandaloneLeaderboardManager>();
  ASSERT_NE(manager->SharedData(), nullptr);
  ASSERT_NE(manager->SharedData()->Data(), nullptr);
  const auto latest = manager->SharedData()->Data()->GetLatestStandaloneLeaderboards();
  ASSERT_EQ(latest.size(), 1u);
  EXPECT_EQ(latest[0]->Reference, "LB_POWER");
  EXPECT_EQ(latest[0]->LeaderboardUniqueId, "LB_POWER_week7");
  EXPECT_EQ(latest[0]->ObjectivesId, "leaderboard:LB_POWER_week7");
}

}  // namespace
}  // namespace vyk::quillon

// --- error routing -----------------------------------------------------------------------------

#include "records/CSVToJSONUtil.h"
#include "records/DisplayPackageDataStorage.h"
#include "app/startup/ErrorResponseManager.h"
#include "scripting/shared/ISharedPlayerState.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "core/UserSharedData.h"

namespace vyk::quillon {
namespace {

// The shared scripts' "PlayerData" is the client's own: the state bound for the shared logic reads
// the records this client's services publish (the logged-in user, the research record once the
// research service has published it).
TEST_F(InstallerLoopbackTest, TheSharedScriptsPlayerStateReadsTheRecordsThisClientPublishes) {
  StartClient(localserver::StartupMode::Normal);
  std::shared_ptr<library::IDataCenter> center;
  std::shared_ptr<IUserInfo> user;
  ASSERT_TRUE(RunUntil([&] {
    center = container->TryResolve<library::IDataCenter>();
    const auto record = center ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
    user = record ? record->CurrentUserInfo() : nullptr;
    return user && !user->Name().empty() && container->HasBinding<ISharedPlayerState>();
  }, 600)) << (user ? "user " + std::to_string(user->Id()) + " '" + user->Name() + "'" : std::string("no user"));
  auto state = container->Resolve<ISharedPlayerState>();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->GetPlayerId(), user->Id());
  EXPECT_EQ(state->GetName(), user->Name());
  EXPECT_EQ(state->GetAvatarId(), user->Avatar());
  // The level and VIP rank: the profile section of the player document, once it is fetched (the
  // start-up's own fetch does not ask for it).
  EXPECT_EQ(state->GetPlayerLevel(), 0);
  const auto sample = localserver::GameProtocol::SamplePlayerDocument();
  ASSERT_TRUE(sample.profile.has_value());
  auto fetch = container->Resolve<IPlayerDocumentManager>()->UpdateDocument(std::vector<std::string>{"profile"});
  ASSERT_TRUE(RunUntil([&] { return fetch->IsFinished(); }, 600));
  ASSERT_EQ(fetch->Exception(), nullptr);
  EXPECT_EQ(state->GetPlayerLevel(), sample.profile->level);
  EXPECT_EQ(state->GetVipLevel(), sample.profile->vipRank);
  EXPECT_NE(state->GetPlayerLevel(), 0);
  // The idle march: the record the bound idle-march service publishes is the one read.
  EXPECT_EQ(state->GetIdleMarchChoice(), std::nullopt);
  auto idleMarch = std::dynamic_pointer_cast<army::IdleMarchManager>(container->Resolve<IIdleMarchCommands>());
  ASSERT_NE(idleMarch, nullptr);
  // The service's own record, written here as the service writes it.
  auto& record = const_cast<army::IdleMarchSharedDataInternal&>(idleMarch->SharedData());
  data::DisplayPackageData option;
  option.contents["ObtainableReference"] = std::string("Gold_Tree");
  record.CurrentDisplayPackage = std::make_shared<const data::DisplayPackageData>(option);
  record.IdleMarchServerTimestamp = 1;
  const auto choice = state->GetIdleMarchChoice();
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->choice, "Gold_Tree");
  EXPECT_TRUE(choice->isIdle);
}

// An error reply of the server reaches the reaction its code's display package names, once the
// start-up has processed the errors queued while the game data loaded. The processing job waits on
// the player base's buildings job and the game HUDs (which wait for the feed's filters, a built-in
// resource): the client's bundles, its script bundle among them, and its built-in resources.
TEST_F(InstallerLoopbackTest, AnErrorReplyOfTheServerReachesTheReactionOfItsCode) {
  const BuiltInResources resources;
  // The game data names the reaction of error code 7777: write its error to the error log.
  const fs::path tables = testing::ClientBundleFolder(folder);
  const fs::path file = tables / "game_data" / "DisplayPackages.bytes";
  std::ifstream in(file, std::ios::binary);
  auto packages = codec::DecodeTable<data::DisplayPackageDataStorage>(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  in.close();
  ASSERT_TRUE(packages) << packages.error().message;
  data::DisplayPackageData reaction;
  reaction.contents["Function"] = std::string("PrintLogError");
  packages.value().generalPackages[CSVToJSONUtil::GetStringHash("7777")] = reaction;
  WriteFile(file, codec::EncodeTable(packages.value()));
  assetBundleFolder = tables.string();

  StartClient(localserver::StartupMode::Normal);
  // The leaderboard request of the start-up is answered with the error.
  server->protocol.SetHandler("GetLeaderboardsNetRequest", [](const nlohmann::ordered_json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
         {"errorCode", 7777},
         {"errorMsg", "SCRIPTED_FAILURE"},
         {"clazz", "GetLeaderboardsNetRequest"}})};
  });
  ASSERT_TRUE(RunUntil([&] { return Logged("Error 7777 (GetLeaderboardsNetRequest): SCRIPTED_FAILURE"); }))
      << "processed: " << JobFinished(ErrorResponseManager::PROCESS_QUEUED_ERRORS_JOB)
      << "; waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_TRUE(JobFinished(ErrorResponseManager::PROCESS_QUEUED_ERRORS_JOB));
}

}  // namespace
}  // namespace vyk::quillon

// --- device notifications ----------------------------------------------------------------------

#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/notifications/LocalNotifications.h"
#include "player/IUserProfileManager.h"
#include "app/services/IBlobManager.h"

namespace vyk::quillon {
namespace {

class UpgradingBuilding final : public IPlayerBaseBuilding {
 public:
  int32_t BuildingType() const override { return 1; }
  int32_t BuildingLevel() const override { return 1; }
  int64_t UniqueId() const override { return 42; }
  float UpgradeTimestamp() const override { return upgradeTimestamp; }
  float upgradeTimestamp = -1.0F;
};

// A building upgrade's notification reaches the device's pending list when the game goes into the
// background, only for a type the player has enabled; coming back withdraws it, and an upgrade
// that has ended leaves nothing to hand over at the next pause.
TEST_F(InstallerLoopbackTest, ABuildingUpgradesNotificationReachesTheDeviceWhenTheGameGoesIntoTheBackground) {
  device::LocalNotifications::Reset();
  StartClient(localserver::StartupMode::Normal);
  // The player has the building-upgrade notifications switched on (research ones off).
  server->protocol.SetHandler("PushNotificationCheckNetRequest", [](const nlohmann::ordered_json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.PushNotificationCheckNetResponse, VYK.Quillon.ServerMessages"},
         {"notifications", {"-1944430017"}}})};
  });
  ASSERT_TRUE(RunUntil([&] {
    auto profiles = container->TryResolve<IUserProfileManager>();
    return JobFinished("VYK.Quillon.Device.AshveldDeviceNotificationScheduler::Initialize") && profiles &&
           profiles->IsNotificationEnabled("-1944430017");
  })) << installer->StartupFailureText();
  device::LocalNotifications::Reset();
  auto bus = container->Resolve<library::INotificationCenter>();
  auto building = std::make_shared<UpgradingBuilding>();
  building->upgradeTimestamp = library::Time::Default().RealTime() + 3600.0F;
  bus->Notify(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, std::shared_ptr<const IPlayerBaseBuilding>(building));
  engine->Step(1.0f / 30);
  EXPECT_TRUE(device::LocalNotifications::Pending().empty()) << "nothing reaches the device in the foreground";
  // The record is kept in the player's blob store for the next session. The save runs on the
  // store's worker, so the blob is read again until the write has landed.
  auto blobs = container->Resolve<IBlobManager>();
  std::string savedText;
  const bool landed = RunUntil(
      [&] {
        auto saved = blobs->GetStringData("DEVICE_NOTIFICATION_DATA");
        if (!saved->IsFinished() || saved->Exception()) return false;
        savedText = saved->Result();
        return savedText.find("\"Building_42\"") != std::string::npos;
      });
  ASSERT_TRUE(landed) << savedText;
  EXPECT_NE(savedText.find("-1944430017"), std::string::npos) << savedText;

  engine->SetApplicationPaused(true);
  engine->Step(1.0f / 30);
  ASSERT_EQ(device::LocalNotifications::Pending().size(), 1u);
  const auto& sent = device::LocalNotifications::Pending().front().Request;
  EXPECT_GT(sent.Delay, std::chrono::minutes(59));
  EXPECT_LE(sent.Delay, std::chrono::minutes(60));
  EXPECT_EQ(sent.Message.find('{'), std::string::npos) << sent.Message;

  engine->SetApplicationPaused(false);
  engine->Step(1.0f / 30);
  EXPECT_TRUE(device::LocalNotifications::Pending().empty()) << "back in the foreground, the device holds nothing";

  // The upgrade ends: its notification is cancelled and the next pause hands nothing over.
  building->upgradeTimestamp = -1.0F;
  bus->Notify(PlayerBaseNotifications::BUILDING_UPGRADED, std::shared_ptr<const IPlayerBaseBuilding>(building));
  engine->SetApplicationPaused(true);
  engine->Step(1.0f / 30);
  EXPECT_TRUE(device::LocalNotifications::Pending().empty());
  engine->SetApplicationPaused(false);
  device::LocalNotifications::Reset();
}

}  // namespace
}  // namespace vyk::quillon

// --- the gold confirmation ---------------------------------------------------------------------

#include "app/services/IStoreGenericManager.h"
#include "data/core/PlayerVariableUtil.h"
#include "economy/store/StoreGenericManager.h"

namespace vyk::quillon {
namespace {

// The client's gold confirmation rule: a spend above the player variable "GoldPromptThreshold"
// asks, one at the threshold does not, and none asks once the player switched the prompt off.
TEST_F(InstallerLoopbackTest, TheBoundGoldConfirmationRuleAsksOnlyAboveTheThreshold) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(GameData::JOB_NAME); })) << installer->StartupFailureText();
  auto store = container->Resolve<IStoreGenericManager>();
  ASSERT_NE(store, nullptr);
  const int64_t threshold = PlayerVariableUtil::GetValue(PlayerVariableUtil::GOLD_PROMPT_THRESHOLD,
                                                         *container->Resolve<IGameData>(),
                                                         *container->Resolve<library::IDataCenter>());
  EXPECT_FALSE(store->ShowPremiumCurrencyPrompt(threshold));
  EXPECT_TRUE(store->ShowPremiumCurrencyPrompt(threshold + 1));
  auto own = std::dynamic_pointer_cast<StoreGenericManager>(store);
  ASSERT_NE(own, nullptr);
  own->SetDontShowGoldConfirmPopup(true);
  EXPECT_FALSE(store->ShowPremiumCurrencyPrompt(threshold + 1000));
}

}  // namespace
}  // namespace vyk::quillon

// --- the attention badges and the player base's HUD -----------------------------------------------

#include "screens/hud/NoticeableManager.h"
#include "data/core/TechSharedData.h"

namespace vyk::quillon {
namespace {

// The bound badge service counts the client's sources once its start-up job has run, publishes
// one record under "Noticeable." and each type, signals a research change through its type alone,
// and names once the types nothing counts yet.
TEST_F(InstallerLoopbackTest, TheBoundBadgeServiceCountsItsSourcesAfterItsJobAndNamesTheTypesWithoutOne) {
  // The job waits for the shared scripts: the bundle folder carries the client's scripts.
  const fs::path bundles = folder / "bundles";
  fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
  fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
  assetBundleFolder = bundles.string();
  StartClient(localserver::StartupMode::Normal);
  const std::string job = "VYK.Quillon.NoticeableManager::InitializeManager";
  const bool finished = RunUntil([&] { return JobFinished(job); }, 30000);
  if (!finished) {
    const auto& loader = container->Resolve<IInitializationManager>()->InitializationLoader();
    for (const auto& entry : loader.GetJobData()) {
      if (entry->Name() != job) continue;
      for (const std::string& dependency : entry->Dependencies()) {
        ADD_FAILURE() << dependency << (loader.IsJobFinished(dependency) ? " finished" : " waits");
      }
    }
  }
  ASSERT_TRUE(finished) << installer->StartupFailureText();
  auto manager = container->Resolve<INoticeableManager>();
  ASSERT_NE(manager, nullptr);
  auto own = std::dynamic_pointer_cast<NoticeableManager>(manager);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->IsInitialized());
  auto center = container->Resolve<library::IDataCenter>();
  const auto record = center->GetData<NoticeableSharedData>(NoticeableSharedData::KEY);
  ASSERT_EQ(record.get(), own->Record().get());
  EXPECT_EQ(center->GetData<NoticeableSharedData>(NoticeableSharedData::CAN_RESEARCH_KEY).get(), record.get());
  // Answered by the bound services.
  for (const char* type : {NoticeableSharedData::RESCUE_MERC_KEY, NoticeableSharedData::GIFT_READY_KEY,
                           NoticeableSharedData::UNREAD_PERSONAL_KEY, NoticeableSharedData::PLAYER_TASKS_KEY,
                           NoticeableSharedData::HAS_REPAIRABLE_KEY, NoticeableSharedData::CAN_RESEARCH_KEY,
                           NoticeableSharedData::HAS_INCOMING_ARMY_KEY, NoticeableSharedData::HAS_OUTGOING_RALLY_KEY,
                           NoticeableSharedData::BUILDING_SUPPLY_AVAILABLE_KEY,
                           NoticeableSharedData::BOUNTY_MISSION_AVAILABLE_KEY}) {
    EXPECT_GE(record->GetCountForType(type), 0) << type;
  }
  // The pending-join service answers its four badges, the donation service its two: every type
  // has a source.
  for (const char* type : {NoticeableSharedData::PERSONAL_APPLICATIONS_KEY, NoticeableSharedData::PERSONAL_INVITES_KEY,
                           NoticeableSharedData::ALLIANCE_APPLICATIONS_KEY, NoticeableSharedData::ALLIANCE_INVITES_KEY,
                           NoticeableSharedData::ALLIANCE_DONATION_REQUESTS_KEY,
                           NoticeableSharedData::ALLIANCE_DONATION_REQUESTS_AVAILABLE_KEY}) {
    EXPECT_GE(record->GetCountForType(type), 0) << type;
  }
#if defined(VYK_DEBUG)
  EXPECT_EQ(LogCount("Badge types without a source"), 0);
#endif

  std::vector<std::string> signalled;
  for (const std::string& type : record->AllKeys) {
    center->RegisterOnDataChanged<NoticeableSharedData>(
        type, library::DataContainer<NoticeableSharedData>::Callback(
                  [&signalled, type](const std::shared_ptr<NoticeableSharedData>&) { signalled.push_back(type); }));
  }
  center->GetDataContainer<TechSharedData>(TechSharedData::KEY)->NotifyChange();
  EXPECT_EQ(signalled, std::vector<std::string>{NoticeableSharedData::CAN_RESEARCH_KEY});

  // Once the flow enters the player base, its context opens the HUD on the base stack.
  auto windows = container->Resolve<IWindowUIManager>();
  ASSERT_NE(windows, nullptr);
  ASSERT_TRUE(RunUntil([&] { return windows->HasWindow(windows->PlayerBaseGameStack(), "MainHud"); }, 30000));
  EXPECT_FALSE(Logged("The window asset 'MainHud' is not available"));
#if defined(VYK_DEBUG)
  EXPECT_EQ(LogCount("The player base opens \"MainHud\" on the player-base stack."), 1);
#endif
}

// The mission services come up in a whole start-up over the client's small sample tables: the
// static missions load an empty state and the bounty service starts with no entries; both jobs
// log what they hold. The sample's global types have no "MarchlessGenerator" (no generator can be
// held) and no "Mercenary" (the cheat service's simulated inventory cannot count yet): both are
// said in the log and nothing fails.
TEST_F(InstallerLoopbackTest, TheMissionServicesStartOverTheBlobStoreAndSayWhatTheSampleLacks) {
  const fs::path bundles = folder / "bundles";
  fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
  fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
  assetBundleFolder = bundles.string();
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript().Install(server->protocol);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("BOUNTY_MANAGER_READY") && JobFinished("STATIC_MISSION_MANAGER_READY"); }))
      << testing::UnfinishedJobs(container.get());
  EXPECT_TRUE(DevLogged("bounty: 0 missions"));
  EXPECT_TRUE(DevLogged("static missions: 0 completed"));
  EXPECT_TRUE(Logged("The global type \"MarchlessGenerator\" is unknown"));
  EXPECT_EQ(container->Resolve<ICheatManager>()->GetSimventory(), nullptr);
  EXPECT_TRUE(DevLogged("The simulated inventory is not made yet"));
  auto statics = container->Resolve<StaticMissionManager>();
  EXPECT_EQ(container->Resolve<IStaticMissionManager>().get(), static_cast<IStaticMissionManager*>(statics.get()));
  EXPECT_TRUE(statics->SharedData()->Data()->IsLoaded());
  EXPECT_FALSE(statics->SharedData()->Data()->IsCompleted("Outpost"));
  auto bounty = container->Resolve<BountyManager>();
  EXPECT_EQ(container->Resolve<IBountyManager>().get(), static_cast<IBountyManager*>(bounty.get()));
  EXPECT_TRUE(bounty->MissionSaveData().empty());
  EXPECT_TRUE(bounty->SharedData()->Data()->GetAllMissions().empty());
}

}  // namespace
}  // namespace vyk::quillon

// --- leaderboards ------------------------------------------------------------------------------

#include "logic/actions/ILeaderboardManager.h"
#include "tools/localserver/LeaderboardScript.h"

namespace vyk::quillon {
namespace {

// The installer binds the leaderboard service; it reads the server's standings and the local
// user's standing over the client's connection.
TEST_F(InstallerLoopbackTest, TheLeaderboardServiceReadsStandingsAndTheLocalStandingFromTheServer) {
  StartClient(localserver::StartupMode::Normal);
  localserver::LeaderboardOptions boards;
  boards.defaultBoard = localserver::LeaderboardScript::SampleBoard(40);
  localserver::LeaderboardScript(boards).Install(server->protocol);
  const std::string job = "VYK.Quillon.Standalone.StandaloneLeaderboardManager::InitializeManager";
  ASSERT_TRUE(RunUntil([&] { return JobFinished(job); })) << installer->StartupFailureText();
  auto manager = container->Resolve<ILeaderboardManager>();
  ASSERT_NE(manager, nullptr);
  auto page = manager->GetLeaderboardParticipants("LB_POWER_week7", 16, 30);
  ASSERT_TRUE(RunUntil([&] { return page->IsFinished(); }));
  ASSERT_EQ(page->Exception(), nullptr);
  ASSERT_EQ(page->Result().size(), 15u);
  EXPECT_EQ(page->Result()[0].ParticipantId, 1016);
  auto mine = manager->GetPlayerRankScore("LB_POWER_week7");
  ASSERT_TRUE(RunUntil([&] { return mine->IsFinished(); }));
  ASSERT_EQ(mine->Exception(), nullptr) << "the user service's record names the local user";
  const auto asked = server->protocol.Received("GetLeaderboardStandingNetRequest");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].value("participant", "").empty());
}

}  // namespace
}  // namespace vyk::quillon
