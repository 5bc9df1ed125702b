// The game installer on the hand-stepped engine (QuillonInstallerFixture.h): the condition services, the
// whole start-up to the player base, the UI start-up and the achievement popup.

#include "tests/client/installer/QuillonInstallerFixture.h"

namespace vyk::quillon {
namespace {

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

}  // namespace
}  // namespace vyk::quillon
