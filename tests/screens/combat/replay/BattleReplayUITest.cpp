// The battle replay window over the real window stacks: a battle context pushed on the context
// manager opens it on the battle stack with a sample report from the local server; the window
// chooses the environment (a preset's, else the settings'), plays the intro, has the director made
// and moved under its battlefield root, orders the cameras and releases the combat. Its end closes
// it at once or through the rewards popup, each close announcing "BattleReplayComplete" once.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/device/ExternalInputManager.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/GameContainer.h"
#include "assets/audio/PlayAudioEvent.h"
#include "assets/audio/VYKMusicStack.h"
#include "assets/input/FingerGesturesController.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/replay/BattleContext.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayMomentsHandler.h"
#include "combat/replay/BattlefieldCameraController.h"
#include "combat/replay/UIBattleReplayParticipantPortrait.h"
#include "platform/engine/Button.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "core/NotificationCenter.h"
#include "core/Utf16.h"
#include "data/text/GameText.h"
#include "core/ScriptableVariableDatabase.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Text.h"
#include "screens/combat/replay/BattleReplayUI.h"
#include "screens/combat/replay/UIModelBattleSFXView.h"
#include "tests/combat/BattleReportFixture.h"
#include "tests/support/UIProbe.h"
#include "ui/game/GameWindowScenes.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/windows/input/InputBlockerManager.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "ui/windows/stack/WindowUISystemLoader.h"

namespace vyk::quillon::testing {
namespace {

using vyk::testing::UIProbe;

// Runs the replay window against real window stacks, with simulated time that moves on only when a
// test calls harness.Frame. SetUp binds the services, loads the stacks scene and publishes the
// window manager; Open then pushes a battle context and hands back the window. From there a test
// usually goes through WaitReleased, which ends the loading phase, and PlayUntilCombatEnds or
// PlayToTheEnd, which run the combat. Waits are bounded frame loops, so a replay that gets stuck
// fails an assertion instead of hanging the run. The shared counter announced records the
// completion notices that the closing tests check.
class ReplayWindow : public ReplaySceneFixture {
 protected:
  void SetUp() override {
    ReplaySceneFixture::SetUp();
    // The global container keeps this raw pointer to a fixture member, so TearDown has to clear it
    // before the fixture is destroyed.
    library::GameContainer::SetDiContainer(&container);
    notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
    // The listener is added before any window can open, so no completion notice is missed and a
    // second one would show up as a count of 2.
    notifications->AddListener(BattleReplayUI::REPLAY_COMPLETE, library::NotifyDelegate<>([this] { ++announced; }));
    container.BindInstance<library::INotificationCenter>(notifications);
    container.BindInstance<library::IDataCenter>(std::static_pointer_cast<library::IDataCenter>(dataCenter));
    container.BindInstance<library::IMainLoopUtility>(std::static_pointer_cast<library::IMainLoopUtility>(harness.mainLoop));
    container.BindInstance<IInputBlockerManager>(std::make_shared<InputBlockerManager>());
    container.BindInstance<ExternalInputManager>(std::make_shared<ExternalInputManager>(nullptr));
    // Both gesture controllers are bound under the same interface, and only the id tells the base
    // one from the map one. Each is built from an empty component list.
    container.BindInstance<IFingerGesturesController>(FingerGesturesController::FromComponents({}), WindowUIManager::BASE_GESTURES_ID);
    container.BindInstance<IFingerGesturesController>(FingerGesturesController::FromComponents({}), WindowUIManager::MAP_GESTURES_ID);
    contexts = std::make_shared<library::GameContextManager>(harness.heartbeat);
    container.BindInstance<library::IGameContextManager>(std::static_pointer_cast<library::IGameContextManager>(contexts));
    // The scenes are registered first because the loader below asks for the window stacks scene by
    // its name.
    GameWindowScenes::Register();
    BattleReplayUI::RegisterScene();
    WindowUISystemLoader loader;
    auto initializer = loader.LoadAsync(WindowStacksScene::SCENE_NAME, "GameUI");
    // Loading advances only with frames. Twenty are allowed; after that the assertion stops SetUp,
    // and gtest then skips the test body but still runs TearDown.
    for (int i = 0; i < 20 && !initializer->IsDone(); ++i) harness.Frame();
    ASSERT_TRUE(initializer->IsDone());
    windows = std::dynamic_pointer_cast<WindowUIManager>(initializer->Result());
    ASSERT_NE(windows, nullptr);
    windows->Init();
    // Bound only after Init, so whatever resolves the window manager from the container gets an
    // initialized one.
    container.BindInstance<IWindowUIManager>(std::static_pointer_cast<IWindowUIManager>(windows));
    engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
  }
  void TearDown() override {
    // Contexts go first, while the window manager and the container still exist: each battle
    // context was given a raw pointer to the window manager. The null check covers a SetUp that
    // ended before the contexts were created.
    if (contexts) contexts->Dispose();
    windows.reset();
    library::GameContainer::SetDiContainer(nullptr);
    ReplaySceneFixture::TearDown();
  }

  // Gives null when the simulated report is missing or is not a CombatReport, so each caller
  // checks it before use.
  std::shared_ptr<const CombatReport> SampleReport() {
    return std::dynamic_pointer_cast<const CombatReport>(Simulated("sample-raid"));
  }

  template <class T>
  T* Top(const std::string& pLayer) const {
    // Looks up the layer in the current stack and takes the last window in its list. No stack, no
    // such layer, an empty layer and a last window of another type all give null, which lets Open
    // call this on every frame until the window appears.
    WindowUIStack* stack = windows->CurrentStack();
    if (stack == nullptr) return nullptr;
    const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr || layer->windows.empty()) return nullptr;
    return dynamic_cast<T*>(layer->windows.back().Get());
  }

  // Pushes a battle context for the report and waits for its window.
  BattleReplayUI* Open(const std::shared_ptr<const CombatReport>& pReport,
                       std::optional<BattleReplayController::SetupData> pPreset = std::nullopt) {
    // The context receives a plain pointer to the window manager, which therefore has to outlive
    // it. Setup comes before the push so that the context already has its report and preset when
    // the manager starts it.
    auto battle = std::make_shared<BattleContext>(windows.get(), notifications);
    battle->Setup(pReport, std::move(pPreset));
    contexts->PushContext(battle);
    // At most 50 frames of 0.05 s, so 2.5 s of simulated time. The result is a plain pointer that
    // may be null; tests wrap it in an engine::Ref, which reads as null once the window has been
    // destroyed.
    for (int i = 0; i < 50 && Top<BattleReplayUI>(BattleReplayUIData::WINDOW_LAYER) == nullptr; ++i) harness.Frame(0.05f);
    return Top<BattleReplayUI>(BattleReplayUIData::WINDOW_LAYER);
  }

  // Frames until the window released the combat ("IsLoading" false).
  bool WaitReleased(engine::Ref<BattleReplayUI> pWindow) {
    // Up to 400 frames of 0.05 s, or 20 s of simulated time. A window that closes during loading
    // ends the wait early with false.
    for (int i = 0; i < 400; ++i) {
      if (pWindow.Get() == nullptr) return false;
      // Starts as true on each pass, so a context that does not hold the key yet counts as still
      // loading.
      bool loading = true;
      pWindow->UIModelContext->SearchWithKey("IsLoading", loading, false);
      if (!loading) return true;
      harness.Frame(0.05f);
    }
    return false;
  }

  // The sample report's window, open and past its loading with its director; none when any of
  // these fails.
  engine::Ref<BattleReplayUI> OpenSampleReleased() {
    // Failures come back as an empty Ref because gtest's ASSERT macros return without a value and
    // cannot be used in a function that returns one. The calling test asserts on the Ref instead.
    const auto report = SampleReport();
    if (!report) return {};
    engine::Ref<BattleReplayUI> window(Open(report));
    if (window.Get() == nullptr || !WaitReleased(window) || window->Director() == nullptr) return {};
    return window;
  }

  // Frames until the director's combat has completed (its completion raised), well inside a
  // window's AutoCloseTime of 0.5 s.
  bool PlayUntilCombatEnds(BattleReplayController* pDirector) {
    if (pDirector == nullptr) return false;
    bool ended = false;
    // Kept in a variable because the same action is needed again to take it off the director.
    const auto complete = library::ActionSet<>::Action([&] { ended = true; });
    // Added to the actions already there, not put in their place, so the window still hears of the
    // completion and reacts to it.
    pDirector->OnCombatComplete = pDirector->OnCombatComplete + complete;
    // Stops after the very frame that raised the completion, so a test can still act before the
    // delayed popup: an AutoCloseTime of 0.5 s is ten of these frames. The cap of 6000 frames is
    // 300 s of simulated time.
    for (int i = 0; i < 6000 && !ended; ++i) harness.Frame(0.05f);
    // The action refers to the local variable ended and must not stay on the director after this
    // returns. The comparison with the live instance comes first because the director may have
    // been destroyed during the frames, and then its pointer must not be used.
    if (BattleReplayController::Instance() == pDirector) pDirector->OnCombatComplete = pDirector->OnCombatComplete - complete;
    return ended;
  }

  void PlayToTheEnd(engine::Ref<BattleReplayUI> pWindow) {
    // The Ref is tested before IsClosed on every pass, since a frame may destroy the window. The
    // loop can also stop at a window that is closed but not yet destroyed, which is why callers
    // run one more frame before they expect null.
    for (int i = 0; i < 6000 && pWindow.Get() != nullptr && !pWindow->IsClosed(); ++i) harness.Frame(0.05f);
  }

  // Declared first and so destroyed last, after the notification center, the contexts and the
  // windows that the members below hold.
  di::Container container;
  std::shared_ptr<library::NotificationCenter> notifications;
  std::shared_ptr<library::GameContextManager> contexts;
  std::shared_ptr<WindowUIManager> windows;
  // Starts at 0 for each test, as gtest builds a new fixture object for every one.
  int announced = 0;
};

TEST_F(ReplayWindow, APresetKeepsItsEnvironmentAndTheDirectorPlaysUnderTheWindow) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  // The variable starts at 0.25, so reading 1.0 after opening shows that set-up wrote it and that
  // it was not simply left alone.
  library::ScriptableVariableDatabase::SetInstance(library::ScriptableVariableDatabase::LoadFromJson(
      R"({"assets": [{"name": "LowestArmyHealthPercent", "type": "Float", "value": 0.25}],
          "variables": ["LowestArmyHealthPercent"], "notificationKeyMapping": []})"));
  BattleReplayUI* opened = Open(report, BattleReplayController::SetupData{"Debug/Battlefield/Environments/Canyon", ""});
  ASSERT_NE(opened, nullptr);
  float lowest = 0;
  // The return value is not checked: if the variable cannot be found, lowest stays 0 and the
  // expectation below fails.
  library::ScriptableVariableDatabase::TryGetVariable<float>(BattleReplayController::LOWEST_ARMY_HEALTH_VARIABLE, lowest);
  EXPECT_EQ(lowest, 1.0f) << "set to 1 at set-up";
  // The database instance is global, so it is cleared once the value has been read and does not
  // reach later tests.
  library::ScriptableVariableDatabase::SetInstance(nullptr);
  engine::Ref<BattleReplayUI> window(opened);
  UIModelContextBase* context = window->UIModelContext.Get();
  ASSERT_NE(context, nullptr);
  bool loading = false;
  // Both halves matter: the key has to exist and its value has to be true. A missing key would
  // leave loading at false and fail here.
  EXPECT_TRUE(context->SearchWithKey("IsLoading", loading, false) && loading);
  const auto overlayShown = [&] {
    // Asks about a child of the overlay with activeInHierarchy, so the answer is false when the
    // child, the overlay or anything above them is switched off.
    return window->transform()->Find(std::string(BattleReplayUI::LOADING_OVERLAY) + "/Mark")->gameObject()->activeInHierarchy();
  };
  // A short frame of 0.01 s lets the overlay show while the replay is still far from released.
  harness.Frame(0.01f);
  EXPECT_TRUE(overlayShown()) << "the loading overlay shows while the replay loads";
  int64_t seed = 0;
  EXPECT_TRUE(context->SearchWithKey("seed", seed, false));
  EXPECT_EQ(seed, report->Seed()) << "the report's public values";
  ASSERT_TRUE(window->ChosenSetup());
  EXPECT_EQ(window->ChosenSetup()->environmentName, "Debug/Battlefield/Environments/Canyon");
  EXPECT_EQ(window->ChosenSetup()->startingIntroCameraSequence, "") << "a preset is used unchanged";
  std::string location;
  EXPECT_TRUE(context->SearchWithKey("LocationName", location, false));
  EXPECT_EQ(location, "battlefield_canyon_name");
  library::ValueDictionaryPtr attacker;
  ASSERT_TRUE(context->SearchWithKey("Team1", attacker, false));
  EXPECT_EQ(attacker->at("TeamId").ToInt32(), 1);
  EXPECT_TRUE(attacker->count("Roster") && attacker->count("InitialPower") && attacker->count("FinalPower"));

  ASSERT_TRUE(WaitReleased(window));
  EXPECT_FALSE(overlayShown()) << "released, the overlay goes";
  // The versus panel's texts: the two sides' powers as the report counts them.
  for (const char* power : {"initialAttackerPower", "finalAttackerPower", "initialDefenderPower", "finalDefenderPower"}) {
    library::Value value;
    ASSERT_TRUE(context->SearchWithKey(power, value, false)) << power;
    // Each label object has the same name as the context key it shows, so one string serves for
    // both the value lookup and the path under the versus panel.
    engine::Transform* label = window->transform()->Find(std::string(BattleReplayUI::VERSUS_PANEL) + "/" + power);
    ASSERT_NE(label, nullptr) << power;
    EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text(), value.ToString()) << power;
  }
  BattleReplayController* director = window->Director();
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(director, BattleReplayController::Instance());
  EXPECT_TRUE(director->transform()->IsChildOf(window->BattlefieldManagerRoot.Get())) << "moved under the window";
  library::ValueDictionaryPtr hudDefender;
  // The director has a context of its own for the HUD, apart from the window's context read above,
  // so the team data is checked there too.
  EXPECT_TRUE(director->GetUIContext()->SearchWithKey("Team2", hudDefender, false));
  // The battlefield's camera draws half a step below the window's highest UI camera.
  float highest = 0;
  // Finds the greatest depth among the cameras that still exist, with 0 as the floor. UI cameras
  // at depths 3 and 5, for example, would put the battlefield camera at 4.5, above the first and
  // below the second.
  for (const auto& camera : window->Placement().UICameras) {
    if (camera.Get()) highest = std::max(highest, camera->depth);
  }
  engine::VirtualCameraBrain* brain = director->CameraController()->GetCamera();
  ASSERT_TRUE(brain && brain->OutputCamera());
  EXPECT_FLOAT_EQ(brain->OutputCamera()->depth, highest - 0.5f);
  // Release and the start of combat need not fall in the same frame, so up to 20 frames, 1 s, are
  // allowed between them.
  for (int i = 0; i < 20 && !director->IsCombatPlaying(); ++i) harness.Frame(0.05f);
  EXPECT_TRUE(director->IsCombatPlaying());
}

// A scenario that does not start combat by itself: the window holds the start; the replay's start
// button shows once it has loaded, and the player's press releases the hold and hides it. An
// environment that starts by itself never shows it.
TEST_F(ReplayWindow, AHeldScenarioShowsTheStartButtonWhosePressStartsTheCombat) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  // The path runs through BattlefieldManagerRoot because the director is moved under that root
  // once it is made. The same path serves Find and the simulated press.
  const std::string button = std::string("BattlefieldManagerRoot/BattleReplayController/") +
                             BattleReplayController::START_COMBAT_CONTROL + "/" + BattleReplayController::START_COMBAT_BUTTON;
  struct Case {
    const char* environment;
    bool held;
  };
  // Both environments go through the same steps one after the other, so the second window opens in
  // a scene where a replay has already run and closed.
  for (const Case c : {Case{"Debug/Battlefield/Scenarios/CanyonHold", true}, Case{"Debug/Battlefield/Environments/Dunes", false}}) {
    SCOPED_TRACE(c.environment);
    engine::Ref<BattleReplayUI> window(Open(report, BattleReplayController::SetupData{c.environment, ""}));
    ASSERT_NE(window.Get(), nullptr);
    // Without the rewards popup the end of the combat closes the window by itself, which
    // PlayToTheEnd below relies on.
    window->DoShowRewardsPopupAtEnd = false;
    ASSERT_TRUE(WaitReleased(window));
    // One second of frames gives a combat that starts by itself the time to do so, and makes the
    // held case meaningful: it had the same time and still did not start.
    for (int i = 0; i < 20; ++i) harness.Frame(0.05f);
    BattleReplayController* director = window->Director();
    ASSERT_NE(director, nullptr);
    // The button object has to exist in both cases; only whether it is shown differs.
    engine::Transform* start = window->transform()->Find(button);
    ASSERT_NE(start, nullptr) << "the replay has no start button";
    if (!c.held) {
      EXPECT_TRUE(director->IsCombatPlaying());
      EXPECT_FALSE(start->gameObject()->activeInHierarchy()) << "nothing to start";
    } else {
      EXPECT_FALSE(director->IsCombatPlaying()) << "the window holds the start";
      EXPECT_TRUE(start->gameObject()->activeInHierarchy()) << "the start button shows";
      ASSERT_TRUE(UIProbe::Press(*window->gameObject(), button));
      // Checks activeSelf, so it is the button itself that was switched off and not merely one of
      // its parents. No frame runs in between, so the press has to hide it directly.
      EXPECT_FALSE(start->gameObject()->activeSelf()) << "one press per showing";
      for (int i = 0; i < 5 && !director->IsCombatPlaying(); ++i) harness.Frame(0.05f);
      EXPECT_TRUE(director->IsCombatPlaying()) << "the press released the hold";
      EXPECT_FALSE(UIProbe::Press(*window->gameObject(), button)) << "hidden, it cannot be pressed again";
    }
    PlayToTheEnd(window);
    harness.Frame(0.05f);
    // The window must be gone before the next case, because Open returns whatever replay window is
    // on top of the layer and would otherwise hand back this one.
    ASSERT_EQ(window.Get(), nullptr);
  }
}

// The window's introduction shows the versus panel before the replay loads; the skip control,
// pressed while it shows, ends it at once: the panel goes, the introduction stops and the replay
// goes on loading without waiting out the panel's hold.
TEST_F(ReplayWindow, TheSkipControlEndsTheIntroductionAtOnceAndTheReplayLoads) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  BattleReplayUI* opened = Open(report, BattleReplayController::SetupData{"Debug/Battlefield/Environments/Canyon", ""});
  ASSERT_NE(opened, nullptr);
  engine::Ref<BattleReplayUI> window(opened);
  engine::Transform* versus = window->transform()->Find(BattleReplayUI::VERSUS_PANEL);
  ASSERT_NE(versus, nullptr);
  // Short frames of 0.01 s, 0.2 s at most, catch the panel soon after it appears, while the
  // introduction is still running and there is something to skip.
  for (int i = 0; i < 20 && !versus->gameObject()->activeSelf(); ++i) harness.Frame(0.01f);
  ASSERT_TRUE(versus->gameObject()->activeSelf()) << "the introduction shows the versus panel";
  SequenceDriver* introduction = window->IntroductionSequence.Get();
  ASSERT_NE(introduction, nullptr);
  EXPECT_TRUE(introduction->IsRunning());
  ASSERT_TRUE(UIProbe::Press(*window->gameObject(), BattleReplayUI::SKIP_INTRO_BUTTON));
  // Checked with no frame after the press, so the skip has to take effect within the press itself
  // and not in a later update.
  EXPECT_FALSE(versus->gameObject()->activeSelf()) << "skipped to its end state";
  EXPECT_FALSE(introduction->IsRunning());
  ASSERT_TRUE(WaitReleased(window));
}

TEST_F(ReplayWindow, AnOrdinaryReplayTakesTheSettingsEnvironmentAndTheLocalLeadersIntroThenClosesAtTheEnd) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  engine::Ref<BattleReplayUI> window(Open(report));
  ASSERT_NE(window.Get(), nullptr);
  // Set before the combat can end, since the end then closes the window instead of opening a popup
  // that would wait to be closed.
  window->DoShowRewardsPopupAtEnd = false;
  ASSERT_TRUE(window->ChosenSetup());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // accepts any environment in that folder and does not tie the test to one choice.
  EXPECT_EQ(window->ChosenSetup()->environmentName.rfind("Debug/Battlefield/Environments/", 0), 0u);
  EXPECT_EQ(window->ChosenSetup()->startingIntroCameraSequence, "Attacker") << "the local user leads the attackers";
  ASSERT_TRUE(WaitReleased(window));
  PlayToTheEnd(window);
  harness.Frame(0.05f);
  EXPECT_EQ(announced, 1) << "the end of the combat closes the window once";
  EXPECT_EQ(window.Get(), nullptr) << "closed and gone, the director with it";
  EXPECT_EQ(BattleReplayController::Instance(), nullptr);
}

// The HUD's portrait lists hold one portrait per entity of their team once the replay has loaded,
// each bound to the entity of its index.
TEST_F(ReplayWindow, EachTeamsPortraitListFollowsItsEntitiesInSpawnOrder) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  engine::Ref<BattleReplayUI> window(Open(report));
  ASSERT_NE(window.Get(), nullptr);
  window->DoShowRewardsPopupAtEnd = false;
  ASSERT_TRUE(WaitReleased(window));
  // A few frames after release let the portrait lists fill and their labels and bars take on the
  // entities' values.
  for (int i = 0; i < 5; ++i) harness.Frame(0.05f);
  ASSERT_NE(window->Director(), nullptr);
  BattlefieldManager* field = window->Director()->Battlefield();
  ASSERT_NE(field, nullptr);
  for (const auto& [name, team] : {std::pair{BattleReplayUI::ATTACKER_PORTRAITS, 1}, std::pair{BattleReplayUI::DEFENDER_PORTRAITS, 2}}) {
    SCOPED_TRACE(name);
    std::vector<BattlefieldEntity*> entities;
    field->GetEntities(team, entities);
    ASSERT_FALSE(entities.empty());
    engine::Transform* list = window->transform()->Find(name);
    ASSERT_NE(list, nullptr);
    std::vector<BattlefieldEntity*> followed;
    for (int i = 0; i < list->childCount(); ++i) {
      auto* portrait = list->GetChild(i)->gameObject()->GetComponent<UIBattleReplayParticipantPortrait>();
      // Children with no portrait component and those switched off are passed over, so they
      // neither count as portraits nor shift the expected index.
      if (portrait == nullptr || !portrait->gameObject()->activeSelf()) continue;
      followed.push_back(portrait->targetBattlefieldEntity());
      // Starts at -1 so that a missing key cannot pass for the first portrait, whose expected
      // index is 0: the entity was just added, and a size of 1 less 1 gives 0.
      int32_t index = -1;
      EXPECT_TRUE(portrait->Context->SearchWithKey("Index", index, false));
      EXPECT_EQ(index, static_cast<int32_t>(followed.size()) - 1);
      // The portrait shows its entity's level and live health, as a count and as a bar.
      int32_t level = 0;
      int64_t health = 0;
      float share = -1.0f;
      UIModelContextBase* entity = portrait->targetEntityModelContext();
      ASSERT_NE(entity, nullptr);
      portrait->Context->SearchWithKey("Level", level, false);
      // Health is read from the entity's own context, not the portrait's, so the label and the bar
      // are compared with the source they should follow.
      ASSERT_TRUE(entity->SearchWithKey("CurrentHealth", health, true));
      ASSERT_TRUE(entity->SearchWithKey("HealthPercentage", share, true));
      const engine::Transform& item = *portrait->transform();
      EXPECT_EQ(UIProbe::LabelText(item, BattleReplayUI::PORTRAIT_LEVEL), std::to_string(level));
      EXPECT_EQ(UIProbe::LabelText(item, BattleReplayUI::PORTRAIT_HEALTH), std::to_string(health));
      engine::Transform* bar = item.Find(BattleReplayUI::PORTRAIT_HEALTH_BAR);
      ASSERT_NE(bar, nullptr);
      ASSERT_NE(bar->gameObject()->GetComponent<engine::Slider>(), nullptr);
      EXPECT_FLOAT_EQ(bar->gameObject()->GetComponent<engine::Slider>()->value(), share);
    }
    // Compares the entity pointers in order, so a missing, extra, repeated or swapped portrait
    // fails.
    EXPECT_EQ(followed, entities) << "one portrait per entity, in spawn order";
  }
  // The HUD over the battlefield shows the playback speed, the replay's time and each side's
  // health left.
  UIModelContextBase* hud = window->Director()->GetUIContext();
  ASSERT_NE(hud, nullptr);
  for (const char* key : {"TimeScaleText", "CurrentTime", "Team1Health", "Team2Health"}) {
    SCOPED_TRACE(key);
    std::string shown = UIProbe::LabelText(*hud->transform(), key);
    EXPECT_FALSE(shown.empty());
    // Checked separately because this marker is itself a non-empty string and would pass the test
    // above.
    EXPECT_NE(shown, "(no label)");
  }
  EXPECT_EQ(UIProbe::LabelText(*hud->transform(), "TimeScaleText"), "1x");
}

TEST_F(ReplayWindow, TheHUDCallsTheFightThenEachRoundThenTheEnd) {
  engine::Ref<BattleReplayUI> window = OpenSampleReleased();
  ASSERT_NE(window.Get(), nullptr) << "the sample report's window opens and releases its combat";
  BattleReplayController* director = window->Director();
  // Thirty seconds keep the window from moving on by itself while the closing banner is read.
  window->AutoCloseTime = 30.0f;
  UIModelContextBase* hud = director->GetUIContext();
  ASSERT_NE(hud, nullptr);
  const auto shown = [&](const char* pName) { return UIProbe::LabelText(*hud->transform(), pName); };
  // (No texts are loaded here: a text id with no text is shown as the id itself.)
  const auto words = [](const char* pId) {
    // Falls back to the id in the same way as the labels do, so the expected words hold with or
    // without loaded texts: with none, "FIGHT" stays "FIGHT".
    const std::string text = GameText::Get(pId);
    return text.empty() ? std::string(pId) : text;
  };
  // Before the first round the banner and the count are hidden.
  ASSERT_NE(hud->transform()->Find("HudMessage"), nullptr);
  ASSERT_NE(hud->transform()->Find("RoundNumber"), nullptr);
  EXPECT_TRUE(UIProbe::ShownChildren(*hud->transform()->Find("HudMessage")).empty()) << "no banner before a round";
  EXPECT_TRUE(UIProbe::ShownChildren(*hud->transform()->Find("RoundNumber")).empty()) << "no count before a round";
  // The call to fight shows once the combat starts; the first round's banner follows, with the
  // round under way as a count.
  const auto visible = [&](const char* pName) { return UIProbe::ShownChildren(*hud->transform()->Find(pName)).size() == 1; };
  // Waits for the round count, which is hidden until a round begins, for up to 2000 frames or 100
  // s of simulated time.
  for (int i = 0; i < 2000 && !visible("RoundNumber"); ++i) harness.Frame(0.05f);
  ASSERT_TRUE(visible("RoundNumber")) << "the sample battle starts a round";
  harness.Frame(0.0f);  // a label shown this frame writes its text as it starts
  EXPECT_TRUE(visible("HudMessage"));
  EXPECT_EQ(shown("NameText"), words("FIGHT"));
  // The number read from the count is put into the expected banner text below, so the two displays
  // also have to agree with each other.
  const std::string round = shown("RoundNumber/Text");
  EXPECT_EQ(round, "1");
  EXPECT_EQ(shown("HudMessage/Text"),
            library::ToUpperInvariant(GameText::GetSubstitution(BattleReplayMomentsHandler::NewRoundKeyMoment::ROUND_TEXT_ID,
                                                                {"{index}"}, {round})));
  // The end replaces the round banner.
  ASSERT_TRUE(PlayUntilCombatEnds(director));
  EXPECT_EQ(shown("HudMessage/Text"), library::ToUpperInvariant(words("FINISHED")));
}

TEST_F(ReplayWindow, TheCloseButtonDuringCombatOpensOneRewardsPopupAndItsCloseAnnouncesTheEndOnce) {
  engine::Ref<BattleReplayUI> window = OpenSampleReleased();
  ASSERT_NE(window.Get(), nullptr) << "the sample report's window opens and releases its combat";
  BattleReplayController* director = window->Director();
  // Short, so that the delayed popup would fall due within the frames run after the close button
  // is pressed.
  window->AutoCloseTime = 0.5f;
  // The combat's end starts the delayed popup; the close button opens it at once and drops the
  // delayed one.
  ASSERT_TRUE(PlayUntilCombatEnds(director));
  ASSERT_TRUE(UIProbe::Press(*window->gameObject(), BattleReplayUI::CLOSE_BUTTON)) << "the HUD's close button";
  // Thirty frames are 1.5 s, three times the AutoCloseTime. A delayed popup that had not been
  // dropped would have opened by now and made the count below 2.
  for (int i = 0; i < 30; ++i) harness.Frame(0.05f);
  WindowUIStack* stack = windows->CurrentStack();
  std::vector<IWindowUI*> popups;
  WindowUIStackHelper::GetWindowList(popups, BattleReplayUI::REWARDS_POPUP_LAYER, stack->GetStackLayerIndexMap(),
                                     stack->GetStackLayers());
  ASSERT_EQ(popups.size(), 1u) << "one rewards popup";
  auto* data = dynamic_cast<VariableContentUIData*>(popups.front()->WindowData().get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->contentReference, "BattleReplayRewardsPopup");
  ASSERT_TRUE(data->contentContext);
  EXPECT_TRUE(data->contentContext->at("ShowVictoryResults").ToBoolean());
  EXPECT_TRUE(director->CombatEventHandler()->IsPaused()) << "the timeline waits under the popup";
  // Opening the popup is not yet the end of the replay; the notice comes only when the popup
  // closes and takes the window with it.
  EXPECT_EQ(announced, 0);

  stack->CloseWindow(popups.front());
  for (int i = 0; i < 20 && window.Get() != nullptr; ++i) harness.Frame(0.05f);
  EXPECT_EQ(window.Get(), nullptr) << "the popup's close closes the replay";
  EXPECT_EQ(announced, 1) << "and announces its end";
}

// The window has music of its own: the open copy is on the music stack with the battle's music
// (the template the copies are made from is not), and the window leaves the stack when it closes.
TEST_F(ReplayWindow, TheOpenWindowIsOnTheMusicStackWithTheBattlesMusicUntilItCloses) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  engine::Ref<BattleReplayUI> window(Open(report));
  ASSERT_NE(window.Get(), nullptr);
  auto* music = window->gameObject()->GetComponent<VYKMusicStack>();
  ASSERT_NE(music, nullptr) << "the window's template holds its music";
  EXPECT_EQ(music->eventName, BattleReplayUI::BATTLE_MUSIC);
  // Held as the interface type that the music stack lists. After the window closes this pointer is
  // only compared with the stack's entries and never followed, so it does not matter whether the
  // component still exists.
  const iVYKMusicStackSource* source = music;
  // The component counts as active only once the window is shown, which may take some frames after
  // Open returns.
  for (int i = 0; i < 20 && !music->isActiveAndEnabled(); ++i) harness.Frame(0.05f);
  ASSERT_TRUE(music->isActiveAndEnabled()) << "the window shows";
  EXPECT_EQ(std::count(VYKMusicStack::Stack().begin(), VYKMusicStack::Stack().end(), source), 1);
  EXPECT_EQ(VYKMusicStack::Stack().size(), 1u) << "the cached template is on no stack";
  engine::Transform* close = window->transform()->Find(BattleReplayUI::CLOSE_BUTTON);
  ASSERT_NE(close, nullptr);
  auto* sound = close->gameObject()->GetComponent<PlayUIAudioEvent>();
  ASSERT_NE(sound, nullptr) << "the close button sounds";
  EXPECT_EQ(sound->audioEventName, BattleReplayUI::CLOSE_SOUND);

  ASSERT_TRUE(WaitReleased(window));
  window->AutoCloseTime = 0.5f;
  ASSERT_TRUE(PlayUntilCombatEnds(window->Director()));
  ASSERT_TRUE(UIProbe::Press(*window->gameObject(), BattleReplayUI::CLOSE_BUTTON));
  for (int i = 0; i < 30; ++i) harness.Frame(0.05f);
  WindowUIStack* stack = windows->CurrentStack();
  std::vector<IWindowUI*> popups;
  WindowUIStackHelper::GetWindowList(popups, BattleReplayUI::REWARDS_POPUP_LAYER, stack->GetStackLayerIndexMap(),
                                     stack->GetStackLayers());
  ASSERT_EQ(popups.size(), 1u);
  stack->CloseWindow(popups.front());
  // Either outcome ends the wait, the window destroyed or merely switched off, because the music
  // has to leave the stack in both cases.
  for (int i = 0; i < 20 && window.Get() != nullptr && window->gameObject()->activeInHierarchy(); ++i) harness.Frame(0.05f);
  EXPECT_EQ(std::count(VYKMusicStack::Stack().begin(), VYKMusicStack::Stack().end(), source), 0)
      << "the closed window left the music stack";
}

TEST_F(ReplayWindow, MissingEnvironmentSettingsAreLoggedCloseTheWindowAndPopTheContext) {
  const auto report = SampleReport();
  ASSERT_TRUE(report);
  // Taken before the push, so the final comparison shows that exactly the contexts added by Open
  // were removed again.
  const int32_t before = contexts->ContextCount();
  engine::Ref<BattleReplayUI> window(Open(report, BattleReplayController::SetupData{"Debug/Battlefield/Environments/Nowhere", ""}));
  // Goes on while either the window or the extra context remains, as the two may disappear in
  // different frames. Whether Open returned a window is not asserted, since this one is expected
  // to close by itself.
  for (int i = 0; i < 40 && (window.Get() != nullptr || contexts->ContextCount() != before); ++i) harness.Frame(0.05f);
  EXPECT_EQ(window.Get(), nullptr);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(contexts->ContextCount(), before) << "the battle context is popped";
  EXPECT_EQ(BattleReplayController::Instance(), nullptr) << "no director was asked for";
}

// Needs no fixture, as EventName is called without a view or a scene. The cases cover several
// slashes, where only the last one counts, no slash, which keeps the whole text, and a slash at
// the end, which leaves an empty name.
TEST(BattleSoundView, TheEventIsTheTextAfterTheLastSlash) {
  EXPECT_EQ(UIModelBattleSFXView::EventName("Audio/Battle/sfx_explosion"), "sfx_explosion");
  EXPECT_EQ(UIModelBattleSFXView::EventName("sfx_hit"), "sfx_hit");
  EXPECT_EQ(UIModelBattleSFXView::EventName("ends/"), "");
}

}  // namespace
}  // namespace vyk::quillon::testing
