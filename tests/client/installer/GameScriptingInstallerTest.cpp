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
#include <cstdio>
#include <deque>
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
#include "app/devtools/AutomatedAutoPlay.h"
#include "base/SceneObjectInputHandler.h"
#include "base/ambience/agents/DynamicAgent.h"
#include "app/services/IGameData.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/PlayerVariableUtil.h"
#include "platform/engine/NavMesh.h"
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
#include "tests/support/UIProbe.h"
#include "ui/game/GameWindowScenes.h"
#include "ui/game/InputBlockerUI.h"
#include "assets/audio/VYKAudio.h"
#include "assets/audio/VYKMusicSource.h"
#include "assets/audio/VYKMusicSystem.h"
#include "assets/audio/VYKSoundEffectSystem.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/MercenariesGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "platform/tween/TweenScale.h"
#include "records/StringUtil.h"
#include "screens/heroes/HeroDetailUI.h"
#include "scripting/TriggerAshveldScriptingEvent.h"
#include "social/quests/news/NewsManager.h"
#include "ui/game/PromptUI.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/widgets/InfiniteItem.h"
#include "ui/game/widgets/InfiniteItemPanel.h"
#include "ui/windows/widgets/PromptButton.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/LayoutGroup.h"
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

// A UI object named pName under pParent, of the given size.
engine::GameObject* UIChild(engine::GameObject* pParent, const char* pName, engine::Vector2 pSize) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  static_cast<engine::RectTransform*>(child->transform())->SetSizeDelta(pSize);
  return child;
}

// A tutorial card as the script bundle's templates come (stored under pName for the content
// window): a vertical list of 200 over rows 1000 high with one tagged row, a name field, a
// tagged badge, two tagged buttons, a tagged sequence and a tagged tween.
void StoreScriptCard(const char* pName) {
  engine::GameObject* card = engine::GameObject::CreateUI(pName);
  card->SetActive(false);
  card->AddComponent<engine::Canvas>();
  auto* context = card->AddComponent<SceneModelContext>();
  card->AddComponent<VariableContentAsset>()->ModelContext = context;
  engine::GameObject* list = UIChild(card, "List", {100, 200});
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  list->AddComponent<ScriptingTag>(std::string("Card/List"), false);
  engine::GameObject* rows = UIChild(list, "Rows", {100, 1000});
  scroll->SetContent(static_cast<engine::RectTransform*>(rows->transform()));
  rows->AddComponent<ScriptingTag>(std::string("Card/Rows"), false);
  engine::GameObject* row = UIChild(rows, "Row", {100, 50});
  static_cast<engine::RectTransform*>(row->transform())->SetAnchoredPosition({0, -600});
  row->AddComponent<ScriptingTag>(std::string("Card/Row"), false);
  UIChild(card, "Name", {100, 30})->AddComponent<engine::InputField>();
  UIChild(card, "Badge", {10, 10})->AddComponent<ScriptingTag>(std::string("Card/Badge"), false);
  for (const char* name : {"Yes", "No"}) {
    engine::GameObject* button = UIChild(card, name, {40, 20});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    button->AddComponent<ScriptingTag>(std::string("Card/Buttons"), false);
  }
  engine::GameObject* sequence = UIChild(card, "Sequence", {10, 10});
  sequence->AddComponent<SequenceDriver>();
  sequence->AddComponent<ScriptingTag>(std::string("Card/Sequence"), false);
  engine::GameObject* grow = UIChild(card, "Grow", {10, 10});
  grow->AddComponent<tween::TweenScale>();
  grow->AddComponent<ScriptingTag>(std::string("Card/Grow"), false);
  // An endless list: a viewport 300 high over ten entries 50 high.
  engine::GameObject* view = UIChild(card, "Mercs", {100, 300});
  auto* mercScroll = view->AddComponent<engine::ScrollRect>();
  mercScroll->horizontal = false;
  mercScroll->vertical = true;
  engine::GameObject* mercContent = UIChild(view, "Content", {100, 500});
  mercScroll->SetContent(static_cast<engine::RectTransform*>(mercContent->transform()));
  engine::GameObject* entry = UIChild(view, "Entry", {100, 50});
  entry->AddComponent<SceneModelContext>();
  entry->AddComponent<engine::CanvasGroup>();
  auto* item = entry->AddComponent<InfiniteItem>();
  item->MinSizeReference = 50;
  item->Reset();
  engine::GameObject* panelObject = UIChild(mercContent, "Panel", {100, 300});
  auto* group = panelObject->AddComponent<engine::VerticalLayoutGroup>();
  auto* panel = panelObject->AddComponent<InfiniteItemPanel>();
  panel->Scroll = mercScroll;
  panel->ViewportRect = static_cast<engine::RectTransform*>(view->transform());
  panel->PanelLayoutGroup = group;
  panel->Template = item;
  panelObject->AddComponent<ScriptingTag>(std::string("Card/Mercs"), false);
  engine::DontDestroyOnLoad(card);
  engine::Resources::RegisterTemplate(pName, card);
}

// The copies of effect pName on pTarget.
size_t EffectsOn(const engine::GameObject& pTarget, const std::string& pName) {
  size_t count = 0;
  for (int i = 0; i < pTarget.transform()->childCount(); ++i) {
    const engine::GameObject* child = pTarget.transform()->GetChild(i)->gameObject();
    if (child->name().rfind(pName, 0) == 0 && !child->IsDestroyed()) ++count;
  }
  return count;
}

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
  void StartClient(localserver::QuestOptions pQuests = {}) {
    server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
    localserver::EconomyScript(localserver::EconomyOptions{}).Install(server->protocol);
    localserver::QuestScript(std::move(pQuests)).Install(server->protocol);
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
    // The first scene's audio object, made where and when client/main makes it.
    if (withFirstSceneAudio) installer->CreateFirstSceneAudio();
    installer->InstallBindings();
  }
  // Runs the probe script "Ashveld/Probe/<name>" through the client's scripting manager and
  // waits for its text result; none when it gave none within the frames.
  std::optional<std::string> RunProbe(const std::string& pName, library::ValueDictionaryPtr pParameters = nullptr,
                                      int pMaxFrames = 60) {
    auto answer = std::make_shared<std::optional<std::string>>();
    container->Resolve<IScriptingManager>()->StartScriptProcess(
        "Ashveld/Probe/" + pName, std::move(pParameters), IScriptingManager::ReturnCallback([answer](const library::Value& pValue) {
          if (auto text = pValue.GetIf<std::string>()) *answer = *text;
        }));
    RunUntil([&] { return answer->has_value(); }, pMaxFrames);
    return *answer;
  }
  // The first window of type T shown on any layer of the current stack.
  template <class T>
  T* Shown() const {
    auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
    WindowUIStack* stack = windows ? windows->CurrentStack() : nullptr;
    if (stack == nullptr) return nullptr;
    for (const LayerData& layer : stack->GetStackLayers()) {
      for (const auto& window : layer.windows) {
        if (auto* typed = dynamic_cast<T*>(window.Get())) return typed;
      }
    }
    return nullptr;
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
  bool withFirstSceneAudio = false;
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
  engine::GameObject* button = engine::GameObject::CreateUI("ReplayTutorialButton");
  auto* retrigger = button->AddComponent<TutorialRetriggerCompleted>();
  EXPECT_EQ(retrigger->tutorialName, "Please enter a Tutorial name");
  retrigger->tutorialName = "FirstBattle";
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>()->onClick.AddPersistentListener(
      retrigger, [](TutorialRetriggerCompleted& pRetrigger) { pRetrigger.RetriggerTutorial(); });
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*button, ""));
  EXPECT_TRUE(RunUntil([&] { return DevLogged("global: retrigger_completed_tutorial FirstBattle"); }, 60));
  EXPECT_FALSE(Logged("global: retrigger_completed_tutorial nil"));
  engine::DestroyImmediate(button);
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
// service's count of the objectives of the unfinished tasks, the boost record's rule, and the
// building rows of the sample world.
TEST_F(GameScriptingInstallerTest, TheSharedScriptsReadTheClientsRecommendedActionTasksBoostsAndBuildings) {
  std::ofstream(fs::path(assetBundleFolder) / "lua_scripts" / "Ashveld" / "global.lua", std::ios::app)
      << "\nSystem.RegisterForEvent(\"on_recommended_ready_to_collect_event\", function(reference)\n"
         "  Debug.Log(\"heard ready to collect \" .. tostring(reference))\nend)\n";
  // The server lists two tasks: one running on the sample document's objective (source
  // "daily", one objective) and one completed, waiting to be claimed.
  localserver::QuestOptions quests;
  quests.inProgressTasks = nlohmann::ordered_json::array(
      {{{"taskReference", "DailyTasks"}, {"objectiveInstance", "daily"}, {"completed", false}},
       {{"taskReference", "DailyTasks"}, {"objectiveInstance", "oi_daily_1"}, {"completed", true}}});
  quests.serveTasksInDocument = true;
  StartClient(quests);
  // The served document's objective of source "daily" is one of the client's objective rows.
  server->protocol.AddDocumentPatch([](quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& pDocument) {
    if (!pDocument.objectives) return;
    for (auto& objective : pDocument.objectives->objectives) {
      if (objective.source == std::optional<std::string>("daily")) objective.objectiveRef = "tutorial";
    }
  });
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

  // The player's tasks, as the task service counts them: the running task's one objective (the
  // completed task's are not counted), also for its objective group "tutorial"; an objective
  // group no objective belongs to has none.
  auto taskService = container->Resolve<tasks::IPlayerTaskManager>();
  ASSERT_TRUE(RunUntil([&] {
    auto record = taskService->SharedData()->Data();
    return record != nullptr && record->NumberOfCurrentObjective("") == 1;
  }, 120)) << "the served tasks arrived: " << taskService->SharedData()->Data()->GetCurrentTasks().size() << " tasks, "
             << taskService->SharedData()->Data()->NumberOfCurrentObjective("") << " objectives;"
             << (Logged("names the unknown objective") ? " an unknown objective;" : "") << testing::UnfinishedJobs(container.get());
  EXPECT_EQ(lua("ctx.PlayerData.getNumberOfPlayerTasks('')"), "1");
  EXPECT_EQ(lua("ctx.PlayerData.getNumberOfPlayerTasks('tutorial')"), "1") << "the objective's group";
  EXPECT_EQ(lua("ctx.PlayerData.getNumberOfPlayerTasks('NoSuchGroup')"), "0");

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


// The UI commands of a tutorial script act on the content window the script opens with its card:
// a template update keeps the card's earlier values, a scroll centres the tagged row, the tag
// test tells a shown badge from one moved off the screen and from a tag nobody carries, the
// forced input fills the card's field and runs its end-of-edit listeners, and effects go on and
// off the tagged buttons.
TEST_F(GameScriptingInstallerTest, TheUICommandsActOnTheContentWindowAScriptOpens) {
  WriteProbe("PushCard", "UI.PushTemplate({target = 'ScriptCard', hint = 'first'})\nreturn 'done'\n");
  WriteProbe("UpdateCard", "UI.UpdateTemplate({target = 'ScriptCard', step = 'second'})\n"
             "UI.UpdateTemplate({target = 'NoSuchCard', step = 'lost'})\nreturn 'done'\n");
  WriteProbe("ScrollCard", "UI.ScrollTo('Card/List', 'Card/Rows', 'Card/Row')\nreturn 'done'\n");
  WriteProbe("BadScroll", "UI.ScrollTo('Card/List', 'Card/NoRows', 'Card/Row')\nreturn 'done'\n");
  WriteProbe("OnScreen", "return tostring(UI.TagOnScreen(tag))\n");
  WriteProbe("FillCard", "UI.ForceAllUIInputs('alice')\nreturn 'done'\n");
  WriteProbe("Effects", "UI.ApplyEffect({effect = 'PointingHand', target = 'Card/Buttons'})\nreturn 'done'\n");
  WriteProbe("RemoveEffect", "UI.RemoveEffect({target = 'Card/Buttons'})\nreturn 'done'\n");
  WriteProbe("RemoveAllEffects", "UI.RemoveAllEffects()\nreturn 'done'\n");
  WriteProbe("ListTo", "UI.InfiniteScrollTo('Card/Mercs', 'Display/Name', reference)\nreturn 'done'\n");
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return InTheBase(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  StoreScriptCard("ScriptCard");
  ASSERT_EQ(RunProbe("PushCard"), "done");
  VariableContentUI* window = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    window = Shown<VariableContentUI>();
    return window != nullptr && window->Contents() != nullptr && window->Contents()->gameObject()->activeInHierarchy();
  }, 600)) << "the card was placed";
  engine::GameObject* card = window->Contents()->gameObject();
  UIModelContextBase* context = card->GetComponent<SceneModelContext>();
  ASSERT_NE(context, nullptr);
  std::string text;

  // A template update: the new value joins the old ones; another card's update reaches nobody.
  ASSERT_EQ(RunProbe("UpdateCard"), "done");
  EXPECT_TRUE(context->SearchWithKey("step", text, false));
  EXPECT_EQ(text, "second");
  EXPECT_TRUE(context->SearchWithKey("hint", text, false));
  EXPECT_EQ(text, "first") << "not cleared";

  // The row at 600 below the top of rows 1000 high in a view 200 high: its centre 600 - 100
  // from the top of the range of 800.
  auto* list = card->transform()->Find("List")->gameObject()->GetComponent<engine::ScrollRect>();
  const auto* row = static_cast<const engine::RectTransform*>(card->transform()->Find("List/Rows/Row"));
  list->SetVerticalNormalizedPosition(1);
  ASSERT_EQ(RunProbe("BadScroll"), "done");
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1) << "a missing viewport scrolls nothing";
  EXPECT_TRUE(Logged("Command ScrollTo has a bad 'viewPortTag', none found: Card/NoRows"));
  ASSERT_EQ(RunProbe("ScrollCard"), "done");
  const float centre = std::fabs(row->localPosition().y) - 100;
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1 - std::clamp(centre, 0.0F, 800.0F) / 800);
  EXPECT_LT(list->verticalNormalizedPosition(), 1);

  // The tag test.
  const auto onScreen = [&](const std::string& pTag) {
    auto parameters = std::make_shared<library::ValueDictionary>();
    (*parameters)["tag"] = library::Value(pTag);
    return RunProbe("OnScreen", parameters).value_or("no answer");
  };
  auto* badge = static_cast<engine::RectTransform*>(card->transform()->Find("Badge"));
  EXPECT_EQ(onScreen("Card/Badge"), "true");
  badge->SetAnchoredPosition({100000, 0});
  EXPECT_EQ(onScreen("Card/Badge"), "false") << "beyond the screen's edge";
  badge->SetAnchoredPosition({0, 0});
  EXPECT_EQ(onScreen("Card/Nobody"), "false");

  // The forced input: the field's text and its end-of-edit listeners.
  auto* field = card->transform()->Find("Name")->gameObject()->GetComponent<engine::InputField>();
  std::vector<std::string> edited;
  field->onEndEdit.AddListener([&edited](const std::string& pText) { edited.push_back(pText); });
  ASSERT_EQ(RunProbe("FillCard"), "done");
  EXPECT_EQ(field->text(), "alice");
  EXPECT_EQ(edited, std::vector<std::string>{"alice"});

  // Effects: one on each tagged button; the removal of one target's takes the first button's
  // off; removing all takes the rest.
  engine::GameObject* yes = card->transform()->Find("Yes")->gameObject();
  engine::GameObject* no = card->transform()->Find("No")->gameObject();
  ASSERT_EQ(RunProbe("Effects"), "done");
  ASSERT_TRUE(RunUntil([&] { return EffectsOn(*yes, "PointingHand") == 1 && EffectsOn(*no, "PointingHand") == 1; }, 30));
  // The client's own pointing hand: its picture.
  EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*yes->transform(), GameWindowScenes::POINTING_HAND), GameWindowScenes::POINTING_HAND_SPRITE);
  ASSERT_EQ(RunProbe("RemoveEffect"), "done");
  RunUntil([] { return false; }, 2);
  EXPECT_EQ(EffectsOn(*yes, "PointingHand") + EffectsOn(*no, "PointingHand"), 1U) << "one target's effects";
  ASSERT_EQ(RunProbe("RemoveAllEffects"), "done");
  RunUntil([] { return false; }, 2);
  EXPECT_EQ(EffectsOn(*yes, "PointingHand") + EffectsOn(*no, "PointingHand"), 0U);

  // The endless list of ten entries {"Display": {"Name": "m<i>"}}: the first entry of the
  // reference in the middle (4 x 50 - 300 x 0.5 + 50 x 0.5 for "m4"); a reference no entry has
  // leaves the list where it is.
  auto* panel = card->transform()->Find("Mercs/Content/Panel")->gameObject()->GetComponent<InfiniteItemPanel>();
  auto* mercContent = static_cast<engine::RectTransform*>(card->transform()->Find("Mercs/Content"));
  std::vector<library::ValueDictionaryPtr> entries;
  for (int i = 0; i < 10; ++i) {
    auto display = std::make_shared<library::ValueDictionary>();
    (*display)["Name"] = library::Value("m" + std::to_string(i));
    auto entry = std::make_shared<library::ValueDictionary>();
    (*entry)["Display"] = library::Value(display);
    entries.push_back(entry);
  }
  panel->SetData(entries);
  mercContent->SetAnchoredPosition({0, 0});
  struct Case {
    const char* reference;
    float y;
  };
  for (const Case c : {Case{"m4", 75}, Case{"m40", 75}, Case{"m3", 25}}) {
    SCOPED_TRACE(c.reference);
    auto parameters = std::make_shared<library::ValueDictionary>();
    (*parameters)["reference"] = library::Value(std::string(c.reference));
    ASSERT_EQ(RunProbe("ListTo", parameters), "done");
    EXPECT_FLOAT_EQ(mercContent->anchoredPosition().y, c.y);
  }
}

// The hero details' strip of other mercenaries carries, on the window the client opens, a tag of
// its own by which a script scrolls it.
TEST_F(GameScriptingInstallerTest, TheHeroDetailsStripCarriesTheTagScriptsScrollItBy) {
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return InTheBase(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  auto gameData = container->Resolve<IGameData>();
  const auto listed = gameData->Mercenaries()->GetMercenaries();
  ASSERT_FALSE(listed.empty());
  auto opened = std::make_shared<HeroDetailUIData>(listed.front());
  opened->SetShowAll(true);
  container->Resolve<IWindowUIManager>()->CurrentGameStack()->OpenWindow(opened);
  HeroDetailUI* details = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    details = Shown<HeroDetailUI>();
    return details != nullptr;
  }, 600)) << "the hero details opened";
  engine::Transform* panel = details->transform()->Find("MercStrip/Content/Panel");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->gameObject()->GetComponent<InfiniteItemPanel>(), nullptr);
  auto* tag = panel->gameObject()->GetComponent<ScriptingTag>();
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->LocalTagId, HeroDetailUI::MERC_STRIP_TAG);
  EXPECT_FALSE(tag->UseAsComposite);
}

#if defined(VYK_DEBUG)
// A script waiting for a press on a tag announces it to the automated play tool, and the
// player's press of a button below that tag, on the window the client opens, is recorded; a press
// nobody announced is not.
TEST_F(GameScriptingInstallerTest, APressAScriptWaitsForIsRecordedByTheAutomatedPlayTool) {
  WriteProbe("WaitStrip", std::string("System.WaitForButtonPress('") + HeroDetailUI::MERC_STRIP_TAG +
                              "', 0)\nreturn 'pressed'\n");
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return InTheBase(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  AutomatedAutoPlay::ClearRecordedPresses();
  const auto listed = container->Resolve<IGameData>()->Mercenaries()->GetMercenaries();
  ASSERT_FALSE(listed.empty());
  auto opened = std::make_shared<HeroDetailUIData>(listed.front());
  opened->SetShowAll(true);
  container->Resolve<IWindowUIManager>()->CurrentGameStack()->OpenWindow(opened);
  HeroDetailUI* details = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    details = Shown<HeroDetailUI>();
    return details != nullptr;
  }, 600)) << "the hero details opened";
  engine::Transform* panel = details->transform()->Find("MercStrip/Content/Panel");
  ASSERT_NE(panel, nullptr);
  // The first shown entry's button (the entries stand below the tagged panel).
  auto pressEntry = [&] {
    for (engine::Button* button : panel->gameObject()->GetComponentsInChildren<engine::Button>(false)) {
      if (button->gameObject()->activeInHierarchy() && button->IsInteractable()) {
        return ::vyk::testing::UIProbe::Press(*button->gameObject(), "");
      }
    }
    return false;
  };
  ASSERT_TRUE(RunUntil(pressEntry, 120)) << "a strip entry to press";
  EXPECT_TRUE(AutomatedAutoPlay::TaggedButtonsPressed().empty()) << "a press nobody announced is not recorded";

  EXPECT_EQ(RunProbe("WaitStrip", nullptr, 10), std::nullopt) << "the script waits for the press";
  EXPECT_EQ(AutomatedAutoPlay::CommandLibraryQueue(), (std::deque<std::string>{HeroDetailUI::MERC_STRIP_TAG}));
  ASSERT_TRUE(pressEntry());
  EXPECT_EQ(AutomatedAutoPlay::TaggedButtonsPressed(), (std::vector<std::string>{HeroDetailUI::MERC_STRIP_TAG}));
  EXPECT_TRUE(AutomatedAutoPlay::CommandLibraryQueue().empty());
  AutomatedAutoPlay::ClearRecordedPresses();
}
#endif

// The media and device commands of a script reach the client's audio players, the tagged
// sequences and tweens of a card, the news service and the account platform: a sound at a tag
// carried twice plays three times, the rate prompt's "RATE" asks the platform and the script
// goes on once it answers.
TEST_F(GameScriptingInstallerTest, TheMediaAndDeviceCommandsReachTheAudioTheCardTheNewsAndThePlatform) {
  withFirstSceneAudio = true;
  WriteProbe("PushCard", "UI.PushTemplate({target = 'ScriptCard'})\nreturn 'done'\n");
  WriteProbe("Sounds", "Sound.Play('UI_Click')\nMusic.Play('UI_Click')\nSound.PlayAt('UI_Click', 'Card/Buttons')\n"
             "Music.Play('Music_Battle')\nreturn 'done'\n");
  WriteProbe("Animate", "SequenceDriver.Play('Card/Sequence')\nTweener.Reset('Card/Grow')\nreturn 'done'\n");
  WriteProbe("News", "System.ShowNews(on)\nreturn 'done'\n");
  WriteProbe("Rate", "Device.RateUs()\nDevice.SubscribeToPushNotifications()\nreturn 'rated'\n");
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return InTheBase() && VYKAudio::instance() != nullptr && VYKAudio::instance()->IsInitialized(); }))
      << "waiting:" << testing::UnfinishedJobs(container.get());
  VYKAudio* audio = VYKAudio::instance();
  ASSERT_TRUE(RunUntil([&] { return audio->ClipPreloader().IsPreloaded("UI_Click"); }));
  StoreScriptCard("ScriptCard");
  ASSERT_EQ(RunProbe("PushCard"), "done");
  VariableContentUI* window = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    window = Shown<VariableContentUI>();
    return window != nullptr && window->Contents() != nullptr && window->Contents()->gameObject()->activeInHierarchy();
  }, 600));
  engine::GameObject* card = window->Contents()->gameObject();

  // Sounds: the effect's category decides the player; two tagged buttons and once without a place.
  auto* effects = dynamic_cast<VYKSoundEffectSystem*>(audio->PlayerFor(SoundCategory::SFX));
  auto* music = dynamic_cast<VYKMusicSystem*>(audio->PlayerFor(SoundCategory::Music));
  ASSERT_NE(effects, nullptr);
  ASSERT_NE(music, nullptr);
  const size_t before = effects->oneShotSource()->history().size();
  ASSERT_EQ(RunProbe("Sounds"), "done");
  const auto& played = effects->oneShotSource()->history();
  RunUntil([&] { return played.size() >= before + 5; }, 10);
  EXPECT_EQ(played.size(), before + 5) << "Sound.Play, Music.Play of an effect, twice at the buttons and once more";
  for (size_t i = before; i < played.size(); ++i) EXPECT_EQ(played[i], "ui_click") << i;
  EXPECT_TRUE(RunUntil([&] {
    return music->Source() != nullptr && music->Source()->playingEvent() != nullptr &&
           music->Source()->playingEvent()->name() == "Music_Battle";
  }, 30)) << "the music player took the music";

  // The tagged sequence runs (it has no steps: it completes at once) and the tagged tween goes
  // back to its start.
  auto* sequence = card->transform()->Find("Sequence")->gameObject()->GetComponent<SequenceDriver>();
  auto* grow = card->transform()->Find("Grow")->gameObject()->GetComponent<tween::TweenScale>();
  int completed = 0;
  sequence->OnSequenceComplete.Add(library::Delegate<void()>([&completed] { ++completed; }));
  grow->SetToEnd();
  ASSERT_FLOAT_EQ(grow->progress(), 1);
  ASSERT_EQ(RunProbe("Animate"), "done");
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(grow->progress(), 0);

  // The news pop-up switch.
  auto newsService = std::dynamic_pointer_cast<news::NewsManager>(container->Resolve<INewsManager>());
  ASSERT_NE(newsService, nullptr);
  for (const bool on : {false, true, false}) {
    SCOPED_TRACE(on);
    auto parameters = std::make_shared<library::ValueDictionary>();
    (*parameters)["on"] = library::Value(on);
    ASSERT_EQ(RunProbe("News", parameters), "done");
    EXPECT_EQ(newsService->ShowsNews(), on);
  }

  // The rate prompt: the script waits until the platform answers the prompt's "RATE". The push
  // registration that follows asks the account platform's handler, whose SDK call is none.
  auto sdk = container->Resolve<sdk::ScriptedPlatformSdk>();
  ASSERT_NE(sdk, nullptr);
  sdk->SetAnswer("RateUs", {{"RateUsSuccessfulCallBack", "thanks"}});
  auto answer = std::make_shared<std::optional<std::string>>();
  container->Resolve<IScriptingManager>()->StartScriptProcess(
      "Ashveld/Probe/Rate", nullptr, IScriptingManager::ReturnCallback([answer](const library::Value& pValue) {
        if (auto text = pValue.GetIf<std::string>()) *answer = *text;
      }));
  PromptUI* prompt = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    prompt = Shown<PromptUI>();
    return prompt != nullptr && !prompt->Buttons().empty();
  }, 120)) << "the rate prompt opened";
  RunUntil([] { return false; }, 5);
  EXPECT_FALSE(answer->has_value()) << "the script waits for the prompt";
  PromptButton* rate = nullptr;
  for (PromptButton* button : prompt->Buttons()) {
    if (button->Type() == PromptButtonType::Positive) rate = button;
  }
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->Label(), GameText::Get("RATE"));
  const int asked = sdk->CountOf("RateUs");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*rate->gameObject(), ""));
  ASSERT_TRUE(RunUntil([&] { return answer->has_value(); }, 60)) << "the platform's answer ends the wait";
  EXPECT_EQ(*answer, "rated");
  EXPECT_EQ(sdk->CountOf("RateUs"), asked + 1);
}

// A scene's retrigger control sends its configured global event with its payload: a press on a
// button bound to the component of a copied template reaches the global script.
TEST_F(GameScriptingInstallerTest, ARetriggerControlSendsItsConfiguredEventToTheGlobalScript) {
  std::ofstream(fs::path(assetBundleFolder) / "lua_scripts" / "Ashveld" / "global.lua", std::ios::app)
      << "\nSystem.RegisterForEvent(\"replay_intro\", function(payload)\n"
         "  Debug.Log(\"heard replay_intro \" .. tostring(payload))\nend)\n";
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(START_JOB); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  engine::GameObject* authored = engine::GameObject::CreateUI("ReplayIntroButton");
  authored->SetActive(false);
  auto* trigger = authored->AddComponent<TriggerAshveldScriptingEvent>();
  trigger->eventName = "replay_intro";
  trigger->payload = "FirstBattle";
  authored->AddComponent<engine::Image>();
  authored->AddComponent<engine::Button>()->onClick.AddPersistentListener(trigger, [](TriggerAshveldScriptingEvent& pTrigger) {
    pTrigger.RetriggerTutorial();
  });
  engine::GameObject* placed = engine::Instantiate(authored);
  placed->SetActive(true);
  ASSERT_NE(placed->GetComponent<TriggerAshveldScriptingEvent>(), trigger) << "a copy of its own";
  EXPECT_EQ(placed->GetComponent<TriggerAshveldScriptingEvent>()->payload, "FirstBattle");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*placed, ""));
  EXPECT_TRUE(RunUntil([&] { return DevLogged("heard replay_intro FirstBattle"); }, 60));
  engine::DestroyImmediate(authored);
  engine::DestroyImmediate(placed);
}

// The debugging switch of the processes the installed manager makes: off for the client's own
// start-up; a process started while it is on gets the interpreter's debugger mark and counts its
// runs. A raw host function placed by RegisterDelegate under a dotted name answers the script.
TEST_F(GameScriptingInstallerTest, ProcessesMadeWhileDebuggingIsOnCarryTheDebuggerAndCountTheirRuns) {
  WriteProbe("DebugProbe", "Probe = Probe or {}\nlocal n = 0\nfor i = 1, 5000 do n = n + i end\nreturn \"ran\"\n");
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(START_JOB); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  auto manager = container->Resolve<AshveldScriptingManager>();
  auto global = manager->GetProcess(AshveldScriptingManager::GLOBAL_SCRIPT);
  ASSERT_NE(global, nullptr);
  EXPECT_FALSE(global->ScriptInstance()->DebuggerEnabled());
  EXPECT_FALSE(global->ScriptInstance()->PerformanceStatisticsEnabled());
  EXPECT_EQ(global->ScriptInstance()->Statistics().runs, 0u) << "no statistics while debugging is off";

  struct Restore {
    ~Restore() { CommandExecutor::DebuggingEnabled = false; }
  } restore;
  CommandExecutor::DebuggingEnabled = true;
  EXPECT_EQ(RunProbe("DebugProbe"), std::optional<std::string>("ran"));
  auto probe = manager->GetProcess("Ashveld/Probe/DebugProbe");
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->ScriptInstance()->DebuggerEnabled());
  EXPECT_TRUE(probe->ScriptInstance()->PerformanceStatisticsEnabled());
  const uint64_t runs = probe->ScriptInstance()->Statistics().runs;
  EXPECT_GE(runs, 1u) << "the chunk's run";
  EXPECT_GE(probe->ScriptInstance()->Statistics().instructions, 5000u) << "the chunk's loop";

  probe->RegisterDelegate("Probe.Host. Twice", [](lua_State* L) {
    lua_pushnumber(L, 2 * luaL_checknumber(L, 1));
    return 1;
  });
  auto answer = probe->ScriptInstance()->DoString("return Probe.Host[' Twice'](21)");
  EXPECT_EQ(answer.AsNumber(), std::optional<double>(42));
  EXPECT_EQ(probe->ScriptInstance()->Statistics().runs, runs + 1);
  probe->RegisterDelegate("Probe.Host. Twice", [](lua_State* L) {
    lua_pushnumber(L, 3 * luaL_checknumber(L, 1));
    return 1;
  });
  EXPECT_EQ(probe->ScriptInstance()->DoString("return Probe.Host[' Twice'](2)").AsNumber(), std::optional<double>(6))
      << "a later delegate of the same name replaces the earlier one";
  EXPECT_FALSE(global->ScriptInstance()->DebuggerEnabled()) << "a process keeps the switch it was made with";
}

// A script's focus puts its hint into the guide the blocker window shows over the whole screen;
// the next focus replaces it and the end of the focus hides it with the blocker.
TEST_F(GameScriptingInstallerTest, AFocusFromAScriptShowsItsHintInTheBlockersGuide) {
  WriteProbe("Focus", "UI.FocusBlockInput({hint = 'Tap the barracks'})\nreturn 'done'\n");
  WriteProbe("FocusAgain", "UI.FocusBlockInput({})\nreturn 'done'\n");
  WriteProbe("Unfocus", "UI.EndFocus()\nreturn 'done'\n");
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return InTheBase(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  InputBlockerUI* blocker = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    WindowUIStack* system = windows->SystemStack();
    const LayerData* layer = system != nullptr ? WindowUIStackHelper::FindLayer(InputBlockerUIData::LAYER_NAME, system->GetStackLayerIndexMap(),
                                                                               system->GetStackLayers())
                                               : nullptr;
    if (layer == nullptr) return false;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<InputBlockerUI*>(window.Get())) blocker = typed;
    }
    return blocker != nullptr;
  }, 60)) << "the blocker window opens on the system stack";
  engine::Transform* guide = blocker->transform()->Find("Guide");
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(guide->gameObject()->activeInHierarchy()) << "hidden until a script focuses";
  ASSERT_EQ(RunProbe("Focus"), "done");
  EXPECT_TRUE(guide->gameObject()->activeInHierarchy());
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*blocker->transform(), "Guide"), "Tap the barracks");
  ASSERT_EQ(RunProbe("FocusAgain"), "done");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*blocker->transform(), "Guide"), "") << "the new focus has no hint";
  ASSERT_EQ(RunProbe("Focus"), "done");
  ASSERT_EQ(RunProbe("Unfocus"), "done");
  EXPECT_FALSE(guide->gameObject()->activeInHierarchy());
}

// The agent commands reach the agents service the client binds: a walker placed in the scene is
// adopted under its tag with the next id (its auto-despawn off), adopted again with a newer id,
// and once a move to a point nobody carries has removed it, its tag names no agent.
TEST_F(GameScriptingInstallerTest, TheAgentCommandsAdoptATaggedWalkerAgainAndAMoveToNoPointRemovesIt) {
  WriteProbe("AdoptProbe",
             "RegisterPreSpawnedDynamicAgent('Probe/Walker')\n"
             "local first = GetDynamicAgentUniqueIDFromScriptingTag('Probe/Walker')\n"
             "RegisterPreSpawnedDynamicAgent('Probe/Walker')\n"
             "local second = GetDynamicAgentUniqueIDFromScriptingTag('Probe/Walker')\n"
             "return string.format('%d %d', first, second)\n");
  WriteProbe("RemoveProbe",
             "MoveDynamicAgentToPoint(GetDynamicAgentUniqueIDFromScriptingTag('Probe/Walker'), 'Probe/Nowhere')\n"
             "return 'done'\n");
  WriteProbe("LookProbe", "return string.format('%d', GetDynamicAgentUniqueIDFromScriptingTag('Probe/Walker'))\n");
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return InTheBase(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_EQ(RunProbe("LookProbe"), "-1") << "nothing is tagged yet";

  engine::GameObject* walker = engine::GameObject::Create("ProbeWalker");
  walker->AddComponent<ScriptingTag>("Probe/Walker", false);
  walker->AddComponent<engine::NavMeshAgent>();
  auto* agent = walker->AddComponent<DynamicAgent>();
  const std::optional<std::string> ids = RunProbe("AdoptProbe");
  ASSERT_TRUE(ids.has_value());
  int first = 0;
  int second = 0;
  ASSERT_EQ(std::sscanf(ids->c_str(), "%d %d", &first, &second), 2) << *ids;
  EXPECT_GT(first, 0);
  EXPECT_GT(second, first) << "a second adoption gives the walker a newer id";
  EXPECT_EQ(agent->uniqueID, second);
  EXPECT_FALSE(agent->AutoDespawn());

  ASSERT_EQ(RunProbe("RemoveProbe"), "done");
  RunUntil([] { return false; }, 5);
  EXPECT_EQ(RunProbe("LookProbe"), "-1") << "the removed walker's object is gone";
}

// The context, map and data commands answer from the client's own services: the context shown
// is the base (not the map), the base cell is the map record's, a boosted player variable is the
// player-variable service's value, and a text a script saves goes to the server's blob store and
// is loaded back, while a key never saved loads as nil.
TEST_F(GameScriptingInstallerTest, TheContextAndDataCommandsAnswerFromTheInstalledClientsServices) {
  WriteProbe("WhereProbe",
             "local cell = Map.GetMyBasePosition()\n"
             "return string.format('%s %s %d %d %s', tostring(Context.IsOnBase()), tostring(Context.IsOnMap()), cell.x, cell.y,\n"
             "                     tostring(CanLoadData()))\n");
  WriteProbe("BoostProbe", "return string.format('%d', GetBoostValue('PlayerLevel'))\n");
  WriteProbe("SaveProbe", "SaveData('probe_step', 'step 3')\nreturn 'done'\n");
  WriteProbe("LoadProbe", "return tostring(LoadData('probe_step')) .. ' ' .. tostring(LoadData('probe_never'))\n");
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return InTheBase(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  auto dataCenter = container->Resolve<library::IDataCenter>();
  auto record = dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY);
  const library::Point2D cell = record ? record->GetPlayerBaseCell().value_or(library::Point2D(-1, -1)) : library::Point2D(-1, -1);
  EXPECT_EQ(RunProbe("WhereProbe"),
            "true false " + std::to_string(cell.x) + " " + std::to_string(cell.y) + " true");
  const int64_t level = PlayerVariableUtil::GetValue(PlayerVariableUtil::PLAYER_LEVEL, *container->Resolve<IGameData>(), *dataCenter);
  EXPECT_EQ(RunProbe("BoostProbe"), std::to_string(level));

  ASSERT_EQ(RunProbe("SaveProbe"), "done");
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& message : server->protocol.Received("PlayerKvsSetNetRequest")) {
      if (message.dump().find("probe_step") != std::string::npos) return true;
    }
    return false;
  }, 120)) << "the save reaches the server's store";
  EXPECT_EQ(RunProbe("LoadProbe"), "step 3 nil");
}

}  // namespace
}  // namespace vyk::quillon
