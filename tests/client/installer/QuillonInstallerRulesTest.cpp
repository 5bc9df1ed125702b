// The game installer on the hand-stepped engine (QuillonInstallerFixture.h): the game-wide rules' prompts,
// the reset callbacks, the preferences, restarts, lazy rows, the store settings, failures and the start
// values.

#include "tests/client/installer/QuillonInstallerFixture.h"

namespace vyk::quillon {
namespace {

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
  EXPECT_EQ(std::dynamic_pointer_cast<TinyGameTextService>(container->TryResolve<IBootLabels>()),
            std::dynamic_pointer_cast<TinyGameTextService>(container->TryResolve<ITinyGameText>()))
      << "one boot text service fills the boot labels";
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
                                           "ISharedScriptingManager", "IBattleReportManager", "IFXManager", "IResourceManager"}));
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

}  // namespace
}  // namespace vyk::quillon
