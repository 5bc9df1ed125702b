// The game installer on the hand-stepped engine (QuillonInstallerFixture.h): the rows of the quests, the
// shared logic, the gift badge, the battle reports and the codex.

#include "tests/client/installer/QuillonInstallerFixture.h"

namespace vyk::quillon {
namespace {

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

namespace vyk::quillon {
namespace {

// Row 93 places the crash log's object in the scene that outlives every scene change; an object
// made beside it belongs to the scene that is loaded.
TEST_F(QuillonInstallerTest, TheCrashLogObjectLivesInTheSceneThatOutlivesSceneChanges) {
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  auto* crashLog = engine::GameObject::Find(crashhandling::CrashLogTemplate::OBJECT_NAME);
  ASSERT_NE(crashLog, nullptr);
  EXPECT_NE(crashLog->GetComponent<crashhandling::CrashLogTemplate>(), nullptr);
  EXPECT_EQ(crashLog->scene().name(), "DontDestroyOnLoad");
  EXPECT_NE(engine::GameObject::Create("SceneBound")->scene().name(), "DontDestroyOnLoad");
}

}  // namespace
}  // namespace vyk::quillon
