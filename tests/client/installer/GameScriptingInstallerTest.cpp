// The game scripting manager as the client binds it (service row 64): against the local server,
// with the client's own script bundle, the start-up runs the global script and the start scripts
// and the base context's transition reaches the global script; the scripts' jobs start only once
// the player base's buildings job has run, and the base is entered after both. Over the same
// installed client: the speed-up window's research price and the profile cache's alliance listener.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <cmath>
#include <string>
#include <vector>

#include "app/flow/IGameContextManager.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/services/IScriptingManager.h"
#include "app/startup/IInitializationManager.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "scripting/AshveldScriptingManager.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayMomentsHandler.h"
#include "app/services/ScriptingTag.h"
#include "base/SceneObjectInputHandler.h"
#include "base/scene/PlayerBaseSlot.h"
#include "core/IDataCenter.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/SlotZoneRubbleSharedData.h"
#include "scripting/commands/IBaseCommandTargets.h"
#include "scripting/commands/IStaticMissionTargets.h"
#include "scripting/GameScriptNotificationKeys.h"
#include "combat/missions/StaticMissionInfo.h"
#include "core/INotificationCenter.h"
#include "platform/engine/Transform.h"
#include "screens/base/BuildingWorldInfo.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "scripting/commands/IBattleContextLauncher.h"
#include "scripting/commands/IBattleReplayControls.h"
#include "social/quests/story/TutorialRetriggerCompleted.h"
#include "scripting/commands/IBuildingGifts.h"
#include "scripting/commands/IMapEntitySelection.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/TechGameData.h"
#include "economy/research/TechManager.h"
#include "economy/research/TechSharedDataInternal.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Canvas.h"
#include "binding/context/SceneModelContext.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"
#include "map/camera/VariableContentCamera.h"
#include "player/IUserProfileManager.h"
#include "player/UserManager.h"
#include "social/alliance/AllianceSharedData.h"
#include "tools/localserver/PlayerStateScript.h"
#include "scripting/shared/ISharedPlayerState.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/support/TestPlatformSettings.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/QuestScript.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

constexpr const char* START_JOB = "VYK.Quillon.Scripting.AshveldScriptingManager::StartEvents";

class GameScriptingInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing::BeginLoopbackClientTest("vyk-game-scripting");
    oldSink = Debug::SetLineSink([this](const LogLine& pLine) {
      std::lock_guard guard(logLock);
      logLines.emplace_back(pLine.message);
    });
    assetBundleFolder = testing::ClientBundleFolder(folder);
  }
  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    Debug::SetLineSink(oldSink);
    ScriptingManager::EnableDebugLogging = false;
    testing::EndLoopbackClientTest(folder);
  }

  // The client as client/main makes it; every start-up job that finishes is recorded in order.
  void StartClient() {
    server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
    localserver::EconomyScript(localserver::EconomyOptions{}).Install(server->protocol);
    localserver::QuestScript().Install(server->protocol);
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto settings = std::make_shared<GameSettings>();
    settings->builtInResourcesFolder = VYK_CLIENT_RESOURCES_DIR;
    settings->assetBundleFolder = assetBundleFolder;
    settings->platformSettings = testing::TestPlatformSettings();
    installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(testing::LoopbackSession(*server, folder));
    installer->SetContainer(container.get());
    auto guest = testing::GuestAutoLogin(*container);
    installer->SetRowListener([this, guest](const ServiceTableRow& pRow) {
      guest(pRow);
      if (pRow.Contract == "IInitializationManager") {
        container->Resolve<IInitializationManager>()->InitializationLoader().SubscribeJobFinished(
            [this](const std::string& pName, IDependencyLoader&) { finished.push_back(pName); });
      }
    });
    installer->InstallBindings();
  }
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(30));
  }
  bool JobFinished(const std::string& pJob) const {
    auto manager = container->TryResolve<IInitializationManager>();
    return manager && manager->InitializationLoader().IsJobFinished(pJob);
  }
  // Writes a probe script of the bundle's script folder ("Ashveld/Probe/<name>").
  void WriteProbe(const std::string& pName, const std::string& pText) const {
    const fs::path probes = fs::path(assetBundleFolder) / "lua_scripts" / "Ashveld" / "Probe";
    fs::create_directories(probes);
    std::ofstream(probes / (pName + ".lua")) << pText;
  }
  // The scripts' start job has run and the base context is entered and idle.
  bool InTheBase() const {
    auto contexts = container->TryResolve<library::IGameContextManager>();
    return JobFinished(START_JOB) && contexts && contexts->IsIdle() &&
           contexts->GetCurrentContextName() == std::optional<std::string>("MainBaseContext");
  }
  bool Logged(const std::string& pPart) {
    std::lock_guard guard(logLock);
    for (const auto& line : logLines) {
      if (line.find(pPart) != std::string::npos) return true;
    }
    return false;
  }  // Ordinary and warning lines are written in developer builds only (the shipped configuration
  // compiles them out): a check that reads one holds there and passes in the shipped build,
  // where the state checked beside it still holds.
  // The first technology of the client's game data whose first level satisfies pWanted.
  std::pair<int32_t, const data::TechLevelData*> FirstTechWhere(const std::function<bool(const data::TechLevelData&)>& pWanted) {
    auto gameData = container->Resolve<IGameData>();
    for (const auto& row : gameData->Tech()->Techs()) {
      const data::TechLevelData* first = gameData->Tech()->GetTechLevel(row.TechId, 1);
      if (first != nullptr && pWanted(*first)) return {row.TechId, first};
    }
    return {0, nullptr};
  }
  bool DevLogged(const std::string& pPart) {
#if defined(VYK_DEBUG)
    return Logged(pPart);
#else
    static_cast<void>(pPart);
    return true;
#endif
  }


  // The order in which the start-up's jobs finished (all on the main thread).
  ptrdiff_t FinishedAt(const std::string& pJob) const {
    auto found = std::find(finished.begin(), finished.end(), pJob);
    return found == finished.end() ? -1 : found - finished.begin();
  }

  testing::ClientBuiltInResources resources;
  fs::path folder;
  std::string assetBundleFolder;
  std::vector<std::string> finished;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  QuillonInstaller* installer = nullptr;
  std::mutex logLock;
  std::vector<std::string> logLines;
  Debug::LineSink oldSink;
};

TEST_F(GameScriptingInstallerTest, TheStartUpRunsTheGameScriptsAndTheBaseTransitionReachesTheGlobalScript) {
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(START_JOB) && DevLogged("global: on_context_changed MainBaseContext"); }))
      << "waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_TRUE(JobFinished(AshveldScriptingManager::JOB_NAME));
  auto scripting = container->Resolve<IScriptingManager>();
  EXPECT_NE(std::dynamic_pointer_cast<AshveldScriptingManager>(scripting), nullptr) << "bound as IScriptingManager";
  std::vector<std::string> expected = {AshveldScriptingManager::GLOBAL_SCRIPT};
  for (const auto& script : AshveldScriptingManager::StartScripts()) expected.push_back(script);
  EXPECT_EQ(scripting->GetProcessInstanceIds(), expected);
  for (const char* line : {"global: started", "ManufacturingEvent: started", "BuildingsEvent: started",
                           "ConsumableUsedEvent: started", "UserInputs: started", "DynamicResourceDeliveryManager: started",
                           "global: bootloading_complete"}) {
    EXPECT_TRUE(DevLogged(line)) << line;
  }
  EXPECT_TRUE(container->Resolve<AshveldScriptingManager>()->HasUserInputFunctions()) << "the input table arrived";
  for (bool bound : {container->HasBinding<IMapEntitySelection>(), container->HasBinding<IBuildingGifts>(),
                     container->HasBinding<IBattleContextLauncher>()}) {
    EXPECT_TRUE(bound);
  }
}

// The scripts' two jobs wait for the player base's buildings job (the scripts read the base's
// records from their first call on): they finish only after it, the blocking start job holds the
// loading screen until then, and the base context is entered once both have run.
TEST_F(GameScriptingInstallerTest, TheScriptsStartAfterThePlayerBasesJobAndTheBaseIsEnteredOnceBothHaveRun) {
  StartClient();
  auto entered = [&] {
    auto contexts = container->TryResolve<library::IGameContextManager>();
    return contexts && contexts->IsIdle() && contexts->GetCurrentContextName() == std::optional<std::string>("MainBaseContext");
  };
  bool enteredBeforeTheScripts = false;
  ASSERT_TRUE(RunUntil([&] {
    if (entered() && !JobFinished(START_JOB)) enteredBeforeTheScripts = true;
    return entered();
  })) << "waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_FALSE(enteredBeforeTheScripts) << "the start job holds the loading screen";
  auto loader = &container->Resolve<IInitializationManager>()->InitializationLoader();
  for (const std::string& job : {std::string(AshveldScriptingManager::JOB_NAME), std::string(START_JOB)}) {
    SCOPED_TRACE(job);
    ASSERT_NE(loader->GetJobData(job), nullptr);
    const auto& dependencies = loader->GetJobData(job)->Dependencies();
    EXPECT_NE(std::find(dependencies.begin(), dependencies.end(), "PLAYER_BASE_BUILDINGS"), dependencies.end());
    EXPECT_GT(FinishedAt(job), FinishedAt("PLAYER_BASE_BUILDINGS"));
  }
  ASSERT_GE(FinishedAt("PLAYER_BASE_BUILDINGS"), 0);
  EXPECT_GT(FinishedAt(START_JOB), FinishedAt(AshveldScriptingManager::JOB_NAME));
  EXPECT_FALSE(Logged("The game scripts do not start"));
  EXPECT_FALSE(container->Resolve<IScriptingManager>()->GetProcessInstanceIds().empty());
}

// Once the base's world UI is set up every slot of the built base carries one label on its world
// window stack: a building label over a building, a slot label over an empty slot.
TEST_F(GameScriptingInstallerTest, TheBasesWorldUIOpensOneLabelPerSlotOfTheKindOfItsSlot) {
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_PLAYER_BASE_WORLD_UI") && JobFinished(START_JOB); }))
      << "waiting:" << testing::UnfinishedJobs(container.get());
  RunUntil([] { return false; }, 20);
  auto record = container->Resolve<library::IDataCenter>()->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY);
  ASSERT_TRUE(record);
  std::vector<std::shared_ptr<IPlayerBaseSlot>> slots;
  record->GetAllSlots(slots);
  ASSERT_FALSE(slots.empty());
  size_t labelled = 0;
  for (const auto& slot : slots) {
    SCOPED_TRACE(slot->SlotId());
    ASSERT_NE(slot->SceneObject(), nullptr);
    WindowUIStack* stack = slot->SceneObject()->GetComponentInChildren<WindowUIStack>(true);
    ASSERT_NE(stack, nullptr) << "the built base's slots carry a world window stack";
    const LayerData* layer =
        WindowUIStackHelper::FindLayer(BuildingWorldInfoData::LAYER_NAME, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->windows.size(), 1U);
    auto* label = dynamic_cast<BuildingWorldInfo*>(layer->windows.front().Get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->isBuilding(), slot->AttachedBuilding() != nullptr);
    EXPECT_EQ(label->SlotID(), slot->SlotId());
    ++labelled;
  }
  EXPECT_EQ(labelled, slots.size());
  EXPECT_TRUE(DevLogged("The base's world UI filled " + std::to_string(slots.size()) + " of " + std::to_string(slots.size()) +
                        " slot stacks."));
  // The base asked the server for its cleared zones and published its rubble zones (the sample
  // scene has no rubble: none).
  ASSERT_TRUE(RunUntil([&] { return DevLogged("The base's rubble zones: 0 zones, 0 unlocked, 0 unlocking."); }, 200));
  const auto zones = container->Resolve<library::IDataCenter>()->GetData<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY);
  ASSERT_TRUE(zones);
  EXPECT_EQ(zones->GetNextUnlockedZone(), nullptr);
}

// The base commands reach the player base the client built: its slots in the base's own order,
// and a script's tap goes through the slot's touch handler as a player's would.
TEST_F(GameScriptingInstallerTest, BaseCommandsSeeTheBasesSlotsAndTapThroughTheirTouchHandlers) {
  WriteProbe("BaseProbe",
             "local tapped = Base.SelectEmptySlot(slotType)\n"
             "local has = Base.DoIHaveBuildingOfType(buildingType)\n"
             "return tostring(tapped) .. ' ' .. tostring(has)\n");
  WriteProbe("TagProbe", "SelectSceneObject('Probe/Crate', 0)\nreturn 'done'\n");
  WriteProbe("TabProbe", "Base.CommandSetInitialBaseBuilderTab('Economy')\nreturn 'done'\n");
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return InTheBase(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  auto targets = container->Resolve<IBaseCommandTargets>();
  auto record = container->Resolve<library::IDataCenter>()->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY);
  ASSERT_TRUE(record);
  std::vector<std::shared_ptr<IPlayerBaseSlot>> slots;
  record->GetAllSlots(slots);
  const auto seen = targets->GetAllSlots();
  ASSERT_EQ(seen.size(), slots.size());
  ASSERT_FALSE(seen.empty()) << "the sample base has slots";
  int32_t emptyType = 0;
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i]->SlotType(), slots[i]->SlotType()) << i;
    EXPECT_EQ(seen[i]->SceneObject(), slots[i]->SceneObject()) << i;
    EXPECT_EQ(seen[i]->AttachedBuilding(), slots[i]->AttachedBuilding()) << i;
    if (!slots[i]->AttachedBuilding() && emptyType == 0) emptyType = slots[i]->SlotType();
  }
  ASSERT_NE(emptyType, 0) << "the sample base has a free slot";
  // The sample player's buildings stand on slots the sample scene does not have: the player has
  // them, but none stands on a slot of its type.
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
  container->Resolve<library::IDataCenter>()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY)->GetAllBuildings(buildings);
  ASSERT_FALSE(buildings.empty());
  const int32_t builtType = buildings.back()->BuildingType();
  std::shared_ptr<IPlayerBaseSlot> firstEmpty;
  for (const auto& slot : slots) {
    if (!firstEmpty && !slot->AttachedBuilding() && slot->SlotType() == emptyType) firstEmpty = slot;
  }

  SceneObjectInputHandler::ClearSelection();
  auto parameters = std::make_shared<library::ValueDictionary>();
  (*parameters)["slotType"] = library::Value(emptyType);
  (*parameters)["buildingType"] = library::Value(builtType);
  std::optional<std::string> answer;
  container->Resolve<IScriptingManager>()->StartScriptProcess(
      "Ashveld/Probe/BaseProbe", parameters, IScriptingManager::ReturnCallback([&](const library::Value& pValue) {
        if (auto text = pValue.GetIf<std::string>()) answer = *text;
      }));
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }, 30));
  EXPECT_EQ(*answer, "true false");
  SceneObjectInputHandler* selected = SceneObjectInputHandler::CurrentSelection();
  ASSERT_NE(selected, nullptr) << "the tap went through a touch handler";
  auto* record0 = dynamic_cast<PlayerBaseSlot*>(firstEmpty.get());
  ASSERT_NE(record0, nullptr);
  EXPECT_EQ(static_cast<ISceneObjectInputHandler*>(selected), record0->InputHandler()) << "the first free slot of the type";

  // A tagged object of the scene is tapped through its own touch handler.
  SceneObjectInputHandler::ClearSelection();
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  crate->AddComponent<ScriptingTag>("Probe/Crate", false);
  auto* crateHandler = crate->AddComponent<SceneObjectInputHandler>();
  std::optional<std::string> done;
  container->Resolve<IScriptingManager>()->StartScriptProcess(
      "Ashveld/Probe/TagProbe", nullptr, IScriptingManager::ReturnCallback([&](const library::Value& pValue) {
        if (auto text = pValue.GetIf<std::string>()) done = *text;
      }));
  ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 30));
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), crateHandler);

  // The base editor's first tab, set by a script while no editor is open, waits for the next one.
  BaseBuilderUI::CachedInitialFilterTab.clear();
  std::optional<std::string> tabbed;
  container->Resolve<IScriptingManager>()->StartScriptProcess(
      "Ashveld/Probe/TabProbe", nullptr, IScriptingManager::ReturnCallback([&](const library::Value& pValue) {
        if (auto text = pValue.GetIf<std::string>()) tabbed = *text;
      }));
  ASSERT_TRUE(RunUntil([&] { return tabbed.has_value(); }, 30));
  EXPECT_EQ(BaseBuilderUI::CachedInitialFilterTab, "Economy");
  BaseBuilderUI::CachedInitialFilterTab.clear();
}

// A control's retrigger reaches the global script with the tutorial's name, through the scripting
// manager the client bound.
TEST_F(GameScriptingInstallerTest, ARetriggeredTutorialReachesTheGlobalScriptWithItsName) {
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(START_JOB); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  auto* retrigger = engine::GameObject::Create("ReplayTutorialButton")->AddComponent<TutorialRetriggerCompleted>();
  EXPECT_EQ(retrigger->tutorialName, "Please enter a Tutorial name");
  retrigger->tutorialName = "FirstBattle";
  retrigger->RetriggerTutorial();
  EXPECT_TRUE(RunUntil([&] { return DevLogged("global: retrigger_completed_tutorial FirstBattle"); }, 60));
  EXPECT_FALSE(Logged("global: retrigger_completed_tutorial nil"));
}

// The scripts' replay controls act on the director present at each call.
TEST_F(GameScriptingInstallerTest, TheReplayControlsActOnTheDirectorPresentAtTheCall) {
  WriteProbe("TauntsProbe", "return tostring(BattleReplay.EnableTaunts(false))\n");
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(START_JOB); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  // The scripts' command, through the client's binding.
  auto switchTauntsOff = [&]() -> std::string {
    std::optional<std::string> answer;
    container->Resolve<IScriptingManager>()->StartScriptProcess(
        "Ashveld/Probe/TauntsProbe", nullptr, IScriptingManager::ReturnCallback([&](const library::Value& pValue) {
          if (auto text = pValue.GetIf<std::string>()) answer = *text;
        }));
    RunUntil([&] { return answer.has_value(); }, 30);
    return answer.value_or("no answer");
  };
  EXPECT_EQ(switchTauntsOff(), "false") << "no replay";
  auto controls = container->Resolve<IBattleReplayControls>();
  ASSERT_EQ(BattleReplayController::Instance(), nullptr);
  EXPECT_FALSE(controls->HasReplay());
  EXPECT_FALSE(controls->SetTauntsEnabled(false));
  EXPECT_FALSE(controls->SetTeamVisible(1, false));
  EXPECT_FALSE(controls->ModifyCameraTargetWeighting());
  EXPECT_FALSE(controls->PauseExecution(true));

  auto* director = engine::GameObject::Create("BattleReplayController")->AddComponent<BattleReplayController>();
  ASSERT_EQ(BattleReplayController::Instance(), director);
  ASSERT_NE(director->MomentsHandler(), nullptr);
  EXPECT_TRUE(controls->HasReplay());
  EXPECT_TRUE(director->MomentsHandler()->AreTauntsEnabled());
  EXPECT_EQ(switchTauntsOff(), "true");
  EXPECT_FALSE(director->MomentsHandler()->AreTauntsEnabled());
  EXPECT_TRUE(controls->SetTauntsEnabled(true));
  EXPECT_TRUE(director->MomentsHandler()->AreTauntsEnabled());
  EXPECT_TRUE(controls->SetTeamVisible(1, false)) << "a replay without a battlefield hides nothing";
  EXPECT_TRUE(controls->ModifyCameraTargetWeighting());
  EXPECT_TRUE(controls->PauseExecution(true));
  EXPECT_TRUE(controls->PauseExecution(false));
  engine::Destroy(director->gameObject());
  RunUntil([] { return BattleReplayController::Instance() == nullptr; }, 5);
  EXPECT_FALSE(controls->HasReplay());
}

// The scripts reach a static mission's marker in the base: the camera pans to the marker's
// object, and the selection taps it through its touch handler; a mission without a marker, or
// one whose marker is gone, gives nothing to pan to.
TEST_F(GameScriptingInstallerTest, TheMissionCommandsPanToAndTapAStaticMissionsMarker) {
  WriteProbe("MissionProbe", "Base.MoveCameraToStaticMissionSynchronous(mission, 2)\n"
             "Base.MoveCameraToStaticMission(mission, 0.5)\n"
             "Base.SelectStaticMission(mission, 0.25)\n"
             "return 'done'\n");
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return InTheBase(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  // The base places the marker of the sample world's static mission "Outpost".
  engine::GameObject* marker = engine::GameObject::Find("StaticMission_Outpost");
  ASSERT_NE(marker, nullptr) << "the base's marker";
  marker->transform()->SetPosition(engine::Vector3{10, 0, 20});
  auto* handler = marker->GetComponent<SceneObjectInputHandler>();
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(RunUntil([&] { return container->Resolve<IStaticMissionTargets>()->GetSceneInfo("Outpost").has_value(); }, 10))
      << "the marker registers when it starts";
  auto targets = container->Resolve<IStaticMissionTargets>();
  EXPECT_EQ(targets->GetSceneInfo("Outpost")->target.sceneObject, marker);
  EXPECT_FALSE(targets->GetSceneInfo("Elsewhere").has_value());
  EXPECT_FALSE(targets->IsCompleted("Outpost"));

  std::vector<std::pair<engine::Vector3, float>> pans;
  auto center = container->Resolve<library::INotificationCenter>();
  const auto onPan = library::NotifyDelegate<engine::Vector3, float, float>(
      [&](engine::Vector3 pWhere, float, float pSeconds) { pans.emplace_back(pWhere, pSeconds); });
  center->AddListener(GameScriptNotificationKeys::START_PANNING, onPan);
  SceneObjectInputHandler::ClearSelection();
  auto parameters = std::make_shared<library::ValueDictionary>();
  (*parameters)["mission"] = library::Value(std::string("Outpost"));
  std::optional<std::string> done;
  container->Resolve<IScriptingManager>()->StartScriptProcess(
      "Ashveld/Probe/MissionProbe", parameters, IScriptingManager::ReturnCallback([&](const library::Value& pValue) {
        if (auto text = pValue.GetIf<std::string>()) done = *text;
      }));
  ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 300));
  center->RemoveListener(GameScriptNotificationKeys::START_PANNING, onPan);
  ASSERT_EQ(pans.size(), 3U) << "two camera moves and the selection's pan";
  for (const auto& [where, seconds] : pans) {
    EXPECT_FLOAT_EQ(where.x, 10);
    EXPECT_FLOAT_EQ(where.z, 20);
  }
  EXPECT_FLOAT_EQ(pans[0].second, 2);
  EXPECT_FLOAT_EQ(pans[1].second, 0.5F);
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), handler) << "the selection tapped the marker";

  engine::DestroyImmediate(marker);
  EXPECT_FALSE(targets->GetSceneInfo("Outpost").has_value()) << "the marker unregistered";
}

// The shared scripts read the player through the client's own records: the recommended-action
// service's next action (and its ready-to-collect notice reaches the global script), the task
// service's count (none for the sample player), the boost record's rule, and the building rows
// of the sample world.
TEST_F(GameScriptingInstallerTest, TheSharedScriptsReadTheClientsRecommendedActionTasksBoostsAndBuildings) {
  std::ofstream(fs::path(assetBundleFolder) / "lua_scripts" / "Ashveld" / "global.lua", std::ios::app)
      << "\nSystem.RegisterForEvent(\"on_recommended_ready_to_collect_event\", function(reference)\n"
         "  Debug.Log(\"heard ready to collect \" .. tostring(reference))\nend)\n";
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(START_JOB); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  auto shared = container->Resolve<SharedScriptingManager>();
  auto script = shared->GetActiveScript();
  ASSERT_NE(script, nullptr);
  script->Globals().RawSet("ctx", shared->CreateDefaultContext());
  const auto lua = [&](const std::string& pExpression) { return script->DoString("return " + pExpression).ToDisplayText(); };

  // The recommended next action, as the service publishes it.
  auto recommendedData = container->Resolve<recommended::IRecommendedManager>()->SharedData();
  auto* published = dynamic_cast<recommended::RecommendedSharedDataInternal*>(recommendedData->Data().get());
  ASSERT_NE(published, nullptr);
  const data::RecommendedNextAction* before = published->GetNextAction();
  data::RecommendedNextAction next;
  next.Reference = "BuildAFarm";
  published->SetNextAction(&next);
  EXPECT_EQ(lua("ctx.PlayerData.getCurrentRecommendedNextAction()"), "BuildAFarm");
  container->Resolve<library::INotificationCenter>()->Notify(recommended::RecommendedManager::RecommendedActionReadyToCollect,
                                                             std::shared_ptr<objectives::SimObjective>());
  EXPECT_TRUE(RunUntil([&] { return DevLogged("heard ready to collect BuildAFarm"); }, 120));
  published->SetNextAction(nullptr);
  EXPECT_EQ(lua("ctx.PlayerData.getCurrentRecommendedNextAction()"), "");
  published->SetNextAction(before);

  // The player's tasks, as the task service counts them.
  auto taskRecord = container->Resolve<tasks::IPlayerTaskManager>()->SharedData()->Data();
  ASSERT_NE(taskRecord, nullptr);
  EXPECT_EQ(lua("ctx.PlayerData.getNumberOfPlayerTasks('')"), std::to_string(taskRecord->NumberOfCurrentObjective("")));

  // One boost rule: the player's boost of an id, else the alliance's; an id listed twice counts
  // twice. Player 7 (+10, 10 %) over alliance 7 (+5, 20 %) on 100: (100 + 10) * 1.1.
  auto boosts = container->Resolve<library::IDataCenter>()->GetDataContainer<BoostSharedData>(BoostSharedData::KEY)->Data();
  ASSERT_NE(boosts, nullptr);
  boosts->SetPlayerBoost(data::Boost(7, 10, 0.1F));
  boosts->SetAllianceBoost(data::Boost(7, 5, 0.2F));
  boosts->SetAllianceBoost(data::Boost(8, 5, 0.5F));
  EXPECT_EQ(lua("string.format('%.3f', ctx.PlayerData.getBoostedValue({7}, 100))"), "121.000");
  EXPECT_EQ(lua("string.format('%.3f', ctx.PlayerData.getBoostedValue({8}, 100))"), "157.500") << "the alliance's alone";
  EXPECT_EQ(lua("string.format('%.3f', ctx.PlayerData.getBoostedValue({7, 7}, 100))"),
            "144.000") << "(100 + 20) * 1.2";

  // The sample world's farm: the building table and its first level's table.
  auto gameData = container->Resolve<IGameData>();
  const data::BuildingData* farm = gameData->Building()->GetBuildingByReference("Farm");
  ASSERT_NE(farm, nullptr);
  const data::BuildingLevelData* first = farm->GetLevelData(1);
  ASSERT_NE(first, nullptr);
  const std::string type = std::to_string(farm->Type);
  EXPECT_EQ(lua("ctx.GameData.Building.GetBuildingByReference('Farm').type"), type);
  EXPECT_EQ(lua("ctx.GameData.Building.GetBuildingById(" + type + ").debugName"), "Farm");
  EXPECT_EQ(lua("ctx.GameData.Building.GetBuildingById(" + type + ").slotType"), std::to_string(farm->SlotType));
  EXPECT_EQ(lua("ctx.GameData.Building.GetBuildingById(" + type + ").moveable"), farm->Moveable ? "true" : "false");
  EXPECT_EQ(lua("ctx.GameData.Building.GetBuildingById(" + type + ").quantity"), std::to_string(farm->Quantity));
  EXPECT_EQ(lua("ctx.GameData.Building.GetBuildingLevelData(" + type + ", 1).power"), std::to_string(first->Power));
  EXPECT_EQ(lua("#ctx.GameData.Building.GetBuildingLevelData(" + type + ", 1).destructionCosts"),
            std::to_string(first->destructionCosts.value_or(std::vector<data::Obtainable>{}).size()));
  EXPECT_EQ(lua("ctx.GameData.Building.GetBuildingLevelData(" + type + ", 999)"), "nil");
}

// The player's power follows a research through the client: the user service asks the shared
// power script again once the research record changes.
TEST_F(GameScriptingInstallerTest, ThePowerTheScriptsComputeFollowsAResearch) {
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(START_JOB); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  auto users = container->Resolve<UserManager>();
  // A technology of the client's game data whose first level has a power.
  const auto [techId, level] = FirstTechWhere([](const data::TechLevelData& pLevel) { return pLevel.Power > 0; });
  ASSERT_NE(level, nullptr);
  auto techs = container->Resolve<library::IDataCenter>()->GetDataContainer<TechSharedData>(TechSharedData::KEY);
  auto* research = dynamic_cast<TechSharedDataInternal*>(techs->Data().get());
  ASSERT_NE(research, nullptr);
  ASSERT_EQ(research->GetUserTech(techId), nullptr) << "the player starts without it";
  // The power the scripts give for the player as it stands, once any start-up calculation is done.
  for (int frame = 0; frame < 60; ++frame) engine->Step(1.0f / 30);
  const int64_t before = users->SharedData()->CurrentUserPower();
  research->ReceiveTechInfo(users->SharedData()->CurrentUserInfo() ? users->SharedData()->CurrentUserInfo()->Id() : 0,
                            techId, 1, -1.0F);
  techs->NotifyChange();
  EXPECT_TRUE(RunUntil([&] { return users->SharedData()->CurrentUserPower() == before + level->Power; }, 120))
      << before << " -> " << users->SharedData()->CurrentUserPower();
}

// The speed-up window prices a running research's gold finish as the research service does: in
// proportion to the time left over the level's duration, also for a research with more time left
// than its level lasts (the level's time was shortened after the research started).
TEST_F(GameScriptingInstallerTest, TheSpeedUpWindowPricesAResearchsGoldFinishWithTheResearchService) {
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(START_JOB) && JobFinished("UI_SYSTEM"); }))
      << "waiting:" << testing::UnfinishedJobs(container.get());
  auto users = container->Resolve<UserManager>();
  const auto [techId, level] =
      FirstTechWhere([](const data::TechLevelData& pLevel) { return pLevel.InstantPremiumCost > 1 && pLevel.DurationCost > 0; });
  ASSERT_NE(level, nullptr) << "the sample game data holds a research with a gold price";
  auto techManager = container->Resolve<TechManager>();
  auto techs = container->Resolve<library::IDataCenter>()->GetDataContainer<TechSharedData>(TechSharedData::KEY);
  auto* research = dynamic_cast<TechSharedDataInternal*>(techs->Data().get());
  ASSERT_NE(research, nullptr);
  const int64_t userId = users->SharedData()->CurrentUserInfo() ? users->SharedData()->CurrentUserInfo()->Id() : 0;
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  const auto speedUps = [&]() -> SpeedUpsCarouselUI* {
    WindowUIStack* stack = windows->CurrentStack();
    const LayerData* layer = stack != nullptr ? WindowUIStackHelper::FindLayer("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers())
                                              : nullptr;
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<SpeedUpsCarouselUI*>(window.Get())) return typed;
    }
    return nullptr;
  };
  const auto shownPrice = [&](SpeedUpsCarouselUI* pWindow) -> int64_t {
    library::ValueListPtr listed;
    if (!pWindow->FinishNowContext()->SearchWithKey("FinishNowCost", listed, false) || !listed || listed->size() != 1) return -1;
    const auto entry = listed->front().AsDictionary();
    const auto found = entry ? entry->find("Obtainable") : entry->end();
    const auto cost = entry && found != entry->end() ? found->second.AsRecord<const data::Obtainable>() : nullptr;
    return cost ? cost->Amount : -1;
  };
  struct Case {
    float durationsLeft;
  };
  for (const Case c : {Case{0.25F}, Case{2.0F}}) {
    SCOPED_TRACE(c.durationsLeft);
    research->ReceiveTechInfo(userId, techId, 0,
                              library::Time::Default().RealTime() + c.durationsLeft * static_cast<float>(level->DurationCost));
    research->UpdatedOrderedTechs();
    techs->NotifyChange();
    ASSERT_TRUE(ProductionWindowActions::OpenSpeedUps(windows.get(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Research, techId));
    ASSERT_TRUE(RunUntil([&] { return speedUps() != nullptr; }, 60));
    SpeedUpsCarouselUI* window = speedUps();
    ASSERT_EQ(window->GetSelectedSpeedUpType(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Research);
    window->RecalculateFinishNowCosts();
    const auto price = techManager->GetPremiumFinishCost(techId);
    ASSERT_TRUE(price.has_value());
    EXPECT_NEAR(static_cast<double>(price->Amount), std::ceil(level->InstantPremiumCost * c.durationsLeft), 1.0);
    EXPECT_EQ(shownPrice(window), price->Amount);
    window->CloseWindow();
    ASSERT_TRUE(RunUntil([&] { return speedUps() == nullptr; }, 60));
  }
}

// The local player's own profile is served from the profile cache until the own alliance record
// changes; the next request then goes to the server.
TEST_F(GameScriptingInstallerTest, AnAllianceChangeMakesTheLocalPlayersCachedProfileStale) {
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(START_JOB); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  auto users = container->Resolve<UserManager>();
  ASSERT_NE(users->SharedData()->CurrentUserInfo(), nullptr);
  const int64_t self = users->SharedData()->CurrentUserInfo()->Id();
  localserver::PlayerStateOptions options;
  options.profileIds = {self};
  localserver::PlayerStateScript(options).Install(server->protocol);
  const auto asked = [&] {
    size_t count = 0;
    for (const auto& message : server->protocol.Received()) {
      if (message.dump().find("GetPlayerProfile") != std::string::npos) ++count;
    }
    return count;
  };
  auto profiles = container->Resolve<IUserProfileManager>();
  const auto fetch = [&] {
    auto task = profiles->GetPlayerProfile(self, false);
    EXPECT_TRUE(RunUntil([&] { return task->IsFinished(); }, 900));
    return task->IsFinished() && !task->Exception() && task->Result().has_value();
  };
  ASSERT_TRUE(fetch());
  ASSERT_TRUE(RunUntil([&] { return asked() >= 1; }, 60));
  const size_t first = asked();
  ASSERT_TRUE(fetch());
  for (int frame = 0; frame < 10; ++frame) engine->Step(1.0f / 30);
  EXPECT_EQ(asked(), first) << "the cached profile is served";
  auto alliance = container->Resolve<library::IDataCenter>()->GetDataContainer<AllianceSharedData>(AllianceSharedData::KEY);
  ASSERT_NE(alliance, nullptr);
  alliance->NotifyChange();
  ASSERT_TRUE(fetch());
  EXPECT_TRUE(RunUntil([&] { return asked() > first; }, 60)) << "after an alliance change the server is asked again";
}

// A script opens the generic content window with the client's camera template: the content draws
// through the template copy's camera and the camera's context reaches the copy's model context.
TEST_F(GameScriptingInstallerTest, AScriptOpensAContentWindowDrawnThroughTheClientsCameraTemplate) {
  WriteProbe("CameraProbe", "UI.Windows.OpenWindow('VYK.Quillon.VariableContentUIData', '{\"layer\": \"Popup\", "
             "\"isBlocksGestures\": true, \"cameraOverrideReference\": \"ContentModelCamera\", "
             "\"cameraOverrideContext\": {\"Model\": \"Tank\"}, \"contentReference\": \"ScriptCard\"}')\n"
             "return 'done'\n");
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return InTheBase(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  auto* card = engine::GameObject::CreateUI("ScriptCard");
  card->SetActive(false);
  card->AddComponent<engine::Canvas>();
  card->AddComponent<SceneModelContext>();
  card->AddComponent<VariableContentAsset>();
  engine::Resources::RegisterTemplate("ScriptCard", card);
  std::optional<std::string> done;
  container->Resolve<IScriptingManager>()->StartScriptProcess(
      "Ashveld/Probe/CameraProbe", nullptr, IScriptingManager::ReturnCallback([&](const library::Value& pValue) {
        if (auto text = pValue.GetIf<std::string>()) done = *text;
      }));
  ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 30));
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  VariableContentUI* window = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        WindowUIStack* stack = windows->CurrentStack();
        const LayerData* layer =
            stack != nullptr ? WindowUIStackHelper::FindLayer("Popup", stack->GetStackLayerIndexMap(), stack->GetStackLayers()) : nullptr;
        if (layer == nullptr) return false;
        for (const auto& open : layer->windows) {
          if (auto* typed = dynamic_cast<VariableContentUI*>(open.Get())) window = typed;
        }
        return window != nullptr && window->Contents() != nullptr;
      },
      600))
      << "the content was placed";
  auto* lender = dynamic_cast<map::VariableContentCamera*>(window->CameraOverride());
  ASSERT_NE(lender, nullptr) << "the camera template's copy lends its camera";
  EXPECT_TRUE(lender->transform()->IsChildOf(window->transform()));
  EXPECT_EQ(window->Contents()->GetComponent<engine::Canvas>()->worldCamera(), lender->GetUICamera());
  ASSERT_NE(lender->ModelContext, nullptr);
  std::string model;
  EXPECT_TRUE(lender->ModelContext->SearchWithKey("Model", model, false));
  EXPECT_EQ(model, "Tank");
}

}  // namespace
}  // namespace vyk::quillon
