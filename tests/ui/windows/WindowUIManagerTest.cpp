// The window manager over the real "WindowStacks" scene, loaded as the UI start-up loads it: stack
// switching, the initial state, the frame rate, the HUD operations, rewards that wait for the HUD
// and the back key through the external input manager.

#include "ui/windows/stack/WindowUIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/device/ExternalInputManager.h"
#include "app/flow/TransitionNotifications.h"
#include "app/runtime/GameContainer.h"
#include "core/NotificationCenter.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "player/StandaloneLeaderboardManager.h"
#include "tests/ui/windows/WindowTestSupport.h"
#include "ui/windows/input/InputBlockerManager.h"
#include "ui/windows/input/OnDeviceBackKey.h"
#include "ui/windows/input/WindowUIBlocker.h"
#include "ui/windows/stack/IAchievementObjectiveSource.h"
#include "ui/windows/stack/WindowUISystemLoader.h"

namespace vyk::quillon {
namespace {

using testing::Journal;
using testing::TestData;
using testing::TestWindow;

// The notification centre, the input blocker and the external input manager the manager injects.
class WindowUIManagerTest : public ::testing::Test {
 protected:
  // Builds the surroundings in the order the manager needs them: scenes first, then a container
  // holding the three services, then the loader that produces the manager. The container has to be
  // in place and filled before the load, because the manager gets its services by injection.
  void SetUp() override {
    Journal().clear();
    // Covers the windows the tests open themselves and those the manager opens on its own, such as
    // the input blocker and the reward popups.
    for (const char* name : {"MainHud", "MapHud", "Full", "Tutor", "InputBlockerUI", RewardListUIData::SCENE_NAME,
                             VariableContentUIData::SCENE_NAME, WindowUIManager::BUNDLE_SCENE}) {
      testing::RegisterWindowScene(name);
    }
    container = std::make_unique<di::Container>();
    library::GameContainer::SetDiContainer(container.get());
    notifications = std::make_shared<library::NotificationCenter>(nullptr);
    container->BindInstance<library::INotificationCenter>(notifications);
    blocker = std::make_shared<InputBlockerManager>();
    container->BindInstance<IInputBlockerManager>(blocker);
    input = std::make_shared<ExternalInputManager>(nullptr);
    container->BindInstance<ExternalInputManager>(input);

    WindowUISystemLoader loader;
    auto initializer = loader.LoadAsync(WindowStacksScene::SCENE_NAME, "GameUI");
    // The wait is limited to 20 frames, so a load that never finishes fails the assertion below
    // instead of hanging the run.
    for (int i = 0; i < 20 && !initializer->IsDone(); ++i) Frame();
    ASSERT_TRUE(initializer->IsDone());
    // The loader hands back a more general type; a result of another class gives null here and
    // stops the test.
    manager = std::dynamic_pointer_cast<WindowUIManager>(initializer->Result());
    ASSERT_NE(manager, nullptr);
    // Only Init runs here. Each test calls SetToInitialState itself when it needs the starting
    // stacks and the input blocker window.
    manager->Init();
  }
  void TearDown() override {
    // The manager goes first, while the container and its services still exist. The global pointer
    // is then cleared before the container it refers to is destroyed.
    manager.reset();
    library::GameContainer::SetDiContainer(nullptr);
    container.reset();
    // The frame rate is process-wide, so a test that changed it would otherwise affect the next
    // one.
    engine::Application::SetTargetFrameRate(GameFrameRates::STANDARD_FPS);
    Journal().clear();
  }
  void Frame(int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) engine.Step(1.0f / 30);
  }
  // Stacks work through queued commands over several frames. Twelve frames of 1/30 second give 0.4
  // seconds for loads and transitions to finish.
  void Settle(int pFrames = 12) { Frame(pFrames); }
  // Lists the scene names of the windows in a layer, in the layer's own order. A layer the stack
  // doesn't have gives an empty list, just like a layer with no windows, and a destroyed window
  // that is still listed shows as "<gone>" instead of being dereferenced.
  std::vector<std::string> Layer(WindowUIStack* pStack, const std::string& pLayer) const {
    std::vector<std::string> names;
    const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, pStack->GetStackLayerIndexMap(), pStack->GetStackLayers());
    if (layer != nullptr) {
      for (const auto& window : layer->windows) names.push_back(window.Get() != nullptr ? window->WindowSceneName() : "<gone>");
    }
    return names;
  }

  // Declared first so that it is destroyed last: members go in reverse order, and the container,
  // services and manager below must not outlive the engine.
  engine::Engine engine;
  std::unique_ptr<di::Container> container;
  std::shared_ptr<library::NotificationCenter> notifications;
  std::shared_ptr<InputBlockerManager> blocker;
  std::shared_ptr<ExternalInputManager> input;
  std::shared_ptr<WindowUIManager> manager;
};

TEST_F(WindowUIManagerTest, TheStacksSceneLandsInTheHolderSceneWithItsFourStacks) {
  // "GameUI" is the holder name SetUp passed to the loader.
  const engine::Scene holder = engine::SceneManager::GetSceneByName("GameUI");
  ASSERT_TRUE(holder.IsValid());
  ASSERT_NE(manager->Root(), nullptr);
  EXPECT_EQ(manager->Root()->gameObject()->scene(), holder);
  EXPECT_TRUE(manager->Root()->gameObject()->activeSelf());
  // The stacks scene is gone once its root has moved, so the root can only be reached through the
  // holder scene.
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(WindowStacksScene::SCENE_NAME).IsValid());
  for (WindowUIStack* stack : {manager->PlayerBaseStack(), manager->MapStack(), manager->SystemStack(), manager->BattleStack()}) {
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->HasAssetProvider());
    // All four stacks share the manager's one provider, and with it one cache of templates.
    EXPECT_EQ(stack->AssetProvider(), manager->Provider());
  }
  const auto layers = WindowUIStackHelper::GetStackLayers(manager->PlayerBaseStack()->GetStackLayers());
  // A missing "ContextCover" fails here too, since the search would then return the end of the
  // list, which is not before anything. A missing "HUD" is caught by the loop below.
  EXPECT_LT(std::find(layers.begin(), layers.end(), "ContextCover"), std::find(layers.begin(), layers.end(), "HUD"));
  for (const char* needed : {"HUD", "TopMost", "StackablePopup", "Popup"}) {
    EXPECT_NE(std::find(layers.begin(), layers.end(), needed), layers.end()) << needed;
  }
}

TEST_F(WindowUIManagerTest, TheInitialStateShowsTheBaseStackAndOpensTheInputBlockerOnTheSystemStack) {
  // Queues the input blocker as well, which is why its layer is read only after Settle.
  manager->SetToInitialState();
  EXPECT_EQ(manager->CurrentStack(), manager->PlayerBaseStack());
  EXPECT_FALSE(manager->MapStack()->isStackActive());
  EXPECT_FALSE(manager->BattleStack()->isStackActive());
  Settle();
  EXPECT_EQ(Layer(manager->SystemStack(), "InputBlocker"), (std::vector<std::string>{"InputBlockerUI"}));

  int switches = 0;
  std::vector<std::string> heard;
  // Subscribed after the initial state is set, so the counter starts with the first switch the
  // test makes itself.
  manager->SubscribeOnActiveGameStackChanged(library::Delegate<void()>([&] {
    ++switches;
    heard.push_back("first");
  }));
  manager->SubscribeOnActiveGameStackChanged(library::Delegate<void()>([&] { heard.push_back("second"); }));
  // The notification has the same effect as calling ViewMap, and it works inside the call: no
  // frame is stepped before the check.
  notifications->Notify(TransitionNotifications::TRANSITION_TO_MAP);
  EXPECT_EQ(manager->CurrentStack(), manager->MapStack());
  // Exactly two entries also show that one switch calls each subscriber once.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"})) << "the subscribers hear a switch in the order they came";
  manager->ViewBattle();
  EXPECT_EQ(manager->CurrentStack(), manager->BattleStack());
  notifications->Notify(TransitionNotifications::TRANSITION_TO_BASE);
  EXPECT_EQ(manager->CurrentStack(), manager->PlayerBaseStack());
  // To the map, to the battle and back to the base: three switches, whether asked for by
  // notification or by a direct call.
  EXPECT_EQ(switches, 3);

  // Takes effect at once, without a frame. With all four stacks active again the base stack is the
  // one reported as current.
  manager->Reset();
  EXPECT_TRUE(Layer(manager->SystemStack(), "InputBlocker").empty());
  EXPECT_EQ(manager->CurrentStack(), manager->PlayerBaseStack()) << "a reset leaves all four active";
  EXPECT_TRUE(manager->MapStack()->isStackActive());
}

TEST_F(WindowUIManagerTest, TheTopWindowOfTheFrameRateLayersOfTheActiveGameStackSetsTheFrameRate) {
  manager->SetToInitialState();
  Settle();
  // A value none of the checks expects, so the first one passes only if the manager really set the
  // rate.
  engine::Application::SetTargetFrameRate(1);
  manager->PlayerBaseStack()->OpenWindow(std::make_shared<TestData>("MainHud", "HUD"));
  Settle();
  EXPECT_EQ(engine::Application::targetFrameRate(), GameFrameRates::REDUCED_FPS) << "the default of window data";
  // The popup lies above the HUD, so its rate replaces the one "MainHud" asked for.
  manager->PlayerBaseStack()->OpenWindow(std::make_shared<TestData>("Full", "Popup", false, GameFrameRates::LOW_FPS));
  Settle();
  EXPECT_EQ(engine::Application::targetFrameRate(), GameFrameRates::LOW_FPS);

  // The system and battle stacks never change it.
  manager->SystemStack()->OpenWindow(std::make_shared<TestData>("Full", "Popup", false, GameFrameRates::VERY_LOW_FPS));
  manager->BattleStack()->OpenWindow(std::make_shared<TestData>("Full", "Popup", false, GameFrameRates::VERY_LOW_FPS));
  Settle();
  EXPECT_EQ(engine::Application::targetFrameRate(), GameFrameRates::LOW_FPS);

  // Both layers have to be empty for the fallback; closing only the popup would leave the HUD's
  // window to decide.
  manager->PlayerBaseStack()->CloseAll("Popup");
  manager->PlayerBaseStack()->CloseAll("HUD");
  Settle();
  EXPECT_EQ(engine::Application::targetFrameRate(), GameFrameRates::STANDARD_FPS) << "no window: the standard rate";
}

TEST_F(WindowUIManagerTest, HudOperationsWorkOnTheCurrentGameStack) {
  manager->SetToInitialState();
  WindowUIStack* base = manager->PlayerBaseStack();
  base->OpenWindow(std::make_shared<TestData>("MainHud", "HUD"));
  Settle();
  // "MainHud" is open, yet the answer is false: the question is about a window on the HUD layer
  // other than the HUD itself.
  EXPECT_FALSE(manager->HudWindowIsOpen());
  ASSERT_NE(manager->GetCurrentHUD(), nullptr);
  // The queue is checked before a frame runs, so a close command that had been queued would still
  // be there.
  manager->CloseHudWindow();
  EXPECT_TRUE(WindowUIStackHelper::IsCommandQueueIdle("HUD", base->GetStackLayerIndexMap(), base->GetStackLayers()))
      << "only the HUD: nothing to close";
  // Puts a window over the HUD on its own layer and one on each of three further layers, so each
  // closing call below can be seen to empty only its own layers.
  base->OpenWindow(std::make_shared<TestData>("Full", "HUD"));
  base->OpenWindow(std::make_shared<TestData>("Full", "Popup"));
  base->OpenWindow(std::make_shared<TestData>("Full", "StackablePopup"));
  base->OpenWindow(std::make_shared<TestData>("Full", "TopMost"));
  Settle();
  EXPECT_TRUE(manager->HudWindowIsOpen());
  // Empties "Popup" and "StackablePopup" and leaves "TopMost" for CloseNonHUDs.
  manager->CloseAllPopups();
  Settle();
  EXPECT_TRUE(Layer(base, "Popup").empty());
  EXPECT_TRUE(Layer(base, "StackablePopup").empty());
  EXPECT_EQ(Layer(base, "TopMost").size(), 1u);
  manager->CloseNonHUDs();
  // Removes "Full" from the HUD layer and keeps "MainHud" below it.
  manager->CloseHudWindow();
  Settle();
  EXPECT_TRUE(Layer(base, "TopMost").empty());
  EXPECT_EQ(Layer(base, "HUD"), (std::vector<std::string>{"MainHud"}));

  // On the map stack no "MapHud" is open: closing to the HUD empties its HUD layer.
  manager->ViewMap();
  manager->MapStack()->OpenWindow(std::make_shared<TestData>("Full", "HUD"));
  Settle();
  // The map stack's layer holds only "Full". With no "MapHud" to stop at, nothing is kept.
  manager->CloseCurrentToHUD();
  Settle();
  EXPECT_TRUE(Layer(manager->MapStack(), "HUD").empty());
}

TEST_F(WindowUIManagerTest, TheBlockerCanvasIsShownExactlyWhileTheDebugMenuIsVisible) {
  // This local is the blocker's transform in the scene and hides the fixture's input blocker of
  // the same name.
  engine::Transform* blocker = manager->Root()->transform()->Find(WindowStacksScene::DEBUG_MENU_BLOCKER);
  ASSERT_NE(blocker, nullptr);
  auto* component = blocker->gameObject()->GetComponent<WindowUIBlocker>();
  ASSERT_NE(component, nullptr);
  engine::GameObject* canvas = component->Canvas();
  ASSERT_NE(canvas, nullptr);
  // The canvas follows the menu's state when a frame runs, not at the moment the state is set, so
  // each check comes after a frame.
  Frame();
  EXPECT_FALSE(canvas->activeSelf());
  DebugMenuController::SetDebugMenuVisible(true);
  Frame();
#if defined(VYK_DEBUG)
  EXPECT_TRUE(canvas->activeSelf());
#else
  EXPECT_FALSE(canvas->activeSelf()) << "the shipped build has no debug menu to block under";
#endif
  // The visibility is static and would carry over into later tests if it were left on.
  DebugMenuController::SetDebugMenuVisible(false);
  Frame();
  EXPECT_FALSE(canvas->activeSelf());
}

// What a feature sees through the service interface: the map stack, switching to it, and whether a
// window is open on a stack the manager owns.
TEST_F(WindowUIManagerTest, TheServiceInterfaceReachesTheMapStackAndFindsOpenWindows) {
  manager->SetToInitialState();
  // The calls below go through the interface, as a feature's would; the manager itself serves only
  // for comparison.
  IWindowUIManager& windows = *manager;
  ASSERT_EQ(windows.MapStack(), manager->MapStack());
  windows.ViewMap();
  EXPECT_EQ(windows.CurrentGameStack(), windows.MapStack());
  EXPECT_FALSE(manager->PlayerBaseStack()->isStackActive());

  windows.MapStack()->OpenWindow(std::make_shared<TestData>("Full", "Popup"));
  EXPECT_FALSE(windows.HasWindow(windows.MapStack(), "Full")) << "opening only queues";
  Settle();
  struct Case {
    const IWindowUIStack* stack;
    const char* name;
    bool expected;
  };
  // A stack that implements the interface but doesn't belong to the manager. HasWindow has to
  // answer false for it rather than treat it as one of its own.
  struct ForeignStack final : IWindowUIStack {
    void OpenWindow(std::shared_ptr<WindowUIData> /*pWindowData*/) override {}
  } foreign;
  // "Full" is open on the map stack only, so the same name is true there and false on the base
  // stack. "full" shows that case matters, "MapHud" is registered but not open, and
  // "InputBlockerUI" was opened by the initial state. A null stack and a foreign one both give
  // false.
  for (const Case& c : {Case{manager->MapStack(), "Full", true}, Case{manager->MapStack(), "full", false},
                        Case{manager->MapStack(), "MapHud", false}, Case{manager->PlayerBaseStack(), "Full", false},
                        Case{manager->SystemStack(), "InputBlockerUI", true}, Case{nullptr, "Full", false},
                        Case{&foreign, "Full", false}}) {
    EXPECT_EQ(windows.HasWindow(c.stack, c.name), c.expected) << c.name;
  }
  windows.MapStack()->CloseAll("Popup");
  Settle();
  EXPECT_FALSE(windows.HasWindow(windows.MapStack(), "Full"));
}

TEST_F(WindowUIManagerTest, RewardsWaitForTheHudAndForTheTutorialToLeaveTheTop) {
  manager->SetToInitialState();
  WindowUIStack* base = manager->PlayerBaseStack();
  // Sent once, before any HUD exists. The window seen at the end comes from this same request, so
  // the manager has to keep it until it can be shown, even with an empty reward list.
  notifications->Notify(GameNotifications::SHOW_REWARDS, std::vector<data::Obtainable>{});
  Settle();
  EXPECT_TRUE(Layer(base, RewardListUIData::LAYER_NAME).empty()) << "no HUD yet";
  base->OpenWindow(std::make_shared<TestData>("Tutor", "Tutorial"));
  // From here on the HUD is open, so only the tutorial can still hold the rewards back.
  base->OpenWindow(std::make_shared<TestData>("MainHud", "HUD"));
  Settle();
  EXPECT_TRUE(Layer(base, RewardListUIData::LAYER_NAME).empty()) << "the tutorial is on top";
  // Closing the tutorial is enough to release them; no second notification is sent.
  base->CloseAll("Tutorial");
  Settle();
  EXPECT_EQ(Layer(base, RewardListUIData::LAYER_NAME), (std::vector<std::string>{RewardListUIData::SCENE_NAME}));
}

// The important rewards open at once on the current game stack; the popup shows the bundle receipt
// while a bundle window is open on that stack.
TEST_F(WindowUIManagerTest, ImportantRewardsOpenTheirPopupOnTheCurrentStack) {
  manager->SetToInitialState();
  Settle();
  struct Case {
    const char* name;
    bool bundleOpen;
    bool onMap;
    const char* content;
  };
  // The map case comes last because nothing switches back to the base stack afterwards.
  for (const Case& c : {Case{"plain", false, false, WindowUIManager::CENTERED_REWARDS_CONTENT},
                        Case{"bundle", true, false, WindowUIManager::BUNDLE_RECEIPT_CONTENT},
                        Case{"map", false, true, WindowUIManager::CENTERED_REWARDS_CONTENT}}) {
    SCOPED_TRACE(c.name);
    if (c.onMap) manager->ViewMap();
    // Read after the possible switch, so that it is the stack on which the popup is expected.
    WindowUIStack* stack = manager->CurrentStack();
    // The bundle window must be open before the notification, since the content is chosen by what
    // the stack shows at that time.
    if (c.bundleOpen) stack->OpenWindow(std::make_shared<TestData>(WindowUIManager::BUNDLE_SCENE, "Menu"));
    Settle();
    notifications->Notify(GameNotifications::SHOW_IMPORTANT_REWARDS, std::string("UseItem"), std::vector<data::Obtainable>{});
    Settle();
    ASSERT_EQ(Layer(stack, "StackablePopup"), (std::vector<std::string>{VariableContentUIData::SCENE_NAME}));
    IWindowUI* popup = WindowUIStackHelper::FindWindow(VariableContentUIData::SCENE_NAME, stack->GetStackLayers());
    ASSERT_NE(popup, nullptr);
    const auto data = std::dynamic_pointer_cast<VariableContentUIData>(popup->WindowData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->contentReference, c.content);
    EXPECT_FALSE(data->isBlocksGestures);
    ASSERT_NE(data->contentContext, nullptr);
    EXPECT_EQ(data->contentContext->at("reason").ToString(), "UseItem");
    EXPECT_TRUE(data->contentContext->contains("obtainables"));
    // The popup must open on the current stack and nowhere else among these three.
    for (WindowUIStack* other : {manager->PlayerBaseStack(), manager->MapStack(), manager->SystemStack()}) {
      if (other == stack) continue;
      EXPECT_FALSE(WindowUIStackHelper::HasWindow(VariableContentUIData::SCENE_NAME, other->GetStackLayers()));
    }
    // Both layers are emptied for the next case. A popup left open would make two in the layer,
    // and a bundle window left open would change the content chosen.
    stack->CloseAll("StackablePopup");
    stack->CloseAll("Menu");
    Settle();
  }
}

// The achievement's popup opens at once on the current game stack's top-most layer, blocking
// gestures, with the objective text the bound source gives and the rewards without inventory
// amounts; the recommended-rewards and player-task notifications open nothing.
TEST_F(WindowUIManagerTest, AnEarnedAchievementOpensItsRewardsPopupOnTheCurrentStack) {
  // Knows only achievement 7 and gives an empty text for any other, which drives the second case.
  struct Objectives final : IAchievementObjectiveSource {
    std::string GetLocalizedObjective(int32_t pAchievementId) const override {
      return pAchievementId == 7 ? "Build three farms" : "";
    }
  };
  // Bound after SetUp has already run Init, so the manager must look the source up later than
  // that.
  container->BindInstance<IAchievementObjectiveSource>(std::make_shared<Objectives>());
  manager->SetToInitialState();
  Settle();
  struct Case {
    const char* name;
    bool onMap;
    int32_t id;
    const char* description;
  };
  // With id 7 the description is the source's text. With id 8 the source gives an empty string,
  // and the popup must still open, with an empty description.
  for (const Case& c : {Case{"base", false, 7, "Build three farms"}, Case{"map, unknown objective", true, 8, ""}}) {
    SCOPED_TRACE(c.name);
    if (c.onMap) manager->ViewMap();
    WindowUIStack* stack = manager->CurrentStack();
    data::AchievementData row;
    row.Id = c.id;
    row.ObjectiveRef = "FARMS_3";
    data::Obtainable wood;
    wood.Type = 1;
    wood.SubType = 3;
    wood.Amount = 250;
    data::Obtainable gold;
    gold.Type = 1;
    gold.SubType = 9;
    gold.Amount = 5;
    // The order matters: wood is first, and its values are the ones checked below.
    row.rewards = std::vector<data::Obtainable>{wood, gold};
    notifications->Notify(WindowUIRewardNotifications::ACHIEVEMENT_EARNED, row);
    Settle();
    ASSERT_EQ(Layer(stack, WindowUIManager::ACHIEVEMENT_LAYER), (std::vector<std::string>{VariableContentUIData::SCENE_NAME}));
    IWindowUI* popup = WindowUIStackHelper::FindWindow(VariableContentUIData::SCENE_NAME, stack->GetStackLayers());
    ASSERT_NE(popup, nullptr);
    const auto data = std::dynamic_pointer_cast<VariableContentUIData>(popup->WindowData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->contentReference, "CustomRewardsListPopup");
    EXPECT_TRUE(data->isBlocksGestures);
    ASSERT_NE(data->contentContext, nullptr);
    const library::ValueDictionary& context = *data->contentContext;
    EXPECT_EQ(context.at("title").ToString(), "AchievementCompleteTitle");
    EXPECT_EQ(context.at("objectiveRef").ToString(), "FARMS_3");
    EXPECT_EQ(context.at("description").ToString(), c.description);
    EXPECT_NE(context.at("displayPackage").AsDictionary(), nullptr);
    // The rewards arrive as a list of dictionaries in the row's order, so entry 0 is wood with sub
    // type 3 and amount 250.
    const auto rewards = context.at("obtainables").AsList();
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->size(), 2u);
    const auto first = (*rewards)[0].AsDictionary();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->at("SubType").ToInt32(), 3);
    EXPECT_EQ(first->at("Amount").ToInt64(), 250);
    EXPECT_FALSE(first->contains("InventoryCount")) << "no inventory amounts";
    for (WindowUIStack* other : {manager->PlayerBaseStack(), manager->MapStack(), manager->SystemStack()}) {
      if (other == stack) continue;
      EXPECT_FALSE(WindowUIStackHelper::HasWindow(VariableContentUIData::SCENE_NAME, other->GetStackLayers()));
    }
    stack->CloseAll(WindowUIManager::ACHIEVEMENT_LAYER);
    Settle();
  }

  // These two carry the arguments their notifications expect, so a popup could have opened; the
  // loop below shows that none did.
  notifications->Notify(WindowUIRewardNotifications::RECOMMENDED_REWARDS, data::RecommendedNextAction{}, std::string("x"));
  notifications->Notify(WindowUIRewardNotifications::PLAYER_TASK_COMPLETE, std::vector<data::Obtainable>{},
                        std::vector<std::shared_ptr<objectives::IObjective>>{});
  Settle();
  for (WindowUIStack* stack : {manager->PlayerBaseStack(), manager->MapStack(), manager->SystemStack()}) {
    for (const std::string& layer : WindowUIStackHelper::GetStackLayers(stack->GetStackLayers())) {
      // This layer holds the window opened by the initial state and is rightly not empty.
      if (layer == "InputBlocker") continue;
      EXPECT_TRUE(Layer(stack, layer).empty()) << layer;
    }
  }
  // A destroyed manager is never called again.
  manager.reset();
  notifications->Notify(WindowUIRewardNotifications::ACHIEVEMENT_EARNED, data::AchievementData{});
  notifications->Notify(WindowUIRewardNotifications::RECOMMENDED_REWARDS, data::RecommendedNextAction{}, std::string("x"));
  Settle();
}

TEST_F(WindowUIManagerTest, TheBackKeyReachesTheTopWindowsKeysByPriorityAndNotACoveredOne) {
  input->Initialize();
  manager->SetToInitialState();
  WindowUIStack* base = manager->PlayerBaseStack();
  base->OpenWindow(std::make_shared<TestData>("MainHud", "HUD"));
  // Opened second on the same layer, so it covers "MainHud" and becomes the top window.
  base->OpenWindow(std::make_shared<TestData>("Full", "HUD"));
  Settle();
  std::vector<std::string> pressed;
  // The name is captured by copy because the handler is kept by the key and runs long after this
  // call has returned.
  auto addKey = [&](IWindowUI* pWindow, const std::string& pName, int32_t pPriority) {
    auto* key = pWindow->gameObject()->AddComponent<OnDeviceBackKey>();
    key->_priority = pPriority;
    key->OnDeviceBackKeyPressed.push_back([&pressed, pName] { pressed.push_back(pName); });
  };
  const auto& layers = base->GetStackLayers();
  IWindowUI* hud = WindowUIStackHelper::FindWindow("MainHud", layers);
  IWindowUI* full = WindowUIStackHelper::FindWindow("Full", layers);
  // Has the highest number of the three on purpose: if priority were compared across windows,
  // "hud" would win with 9. Among the top window's own keys 5 beats 1, so only "high" runs.
  addKey(hud, "hud", 9);
  addKey(full, "low", 1);
  addKey(full, "high", 5);

  EXPECT_TRUE(manager->CanConsumeBackKeyPress());
  input->DispatchBackKey();
  EXPECT_EQ(pressed, (std::vector<std::string>{"high"})) << "the covered HUD's key is not considered";

  pressed.clear();
  // Goes the whole way from the keyboard instead of calling the dispatch directly.
  engine::Input::SetKeyDown(engine::KeyCode::Escape);
  input->Update();  // what the main loop runs each frame: no key went down yet in this frame
  Frame();
  // The key counts as down after the frame has advanced. The single "high" also shows that the
  // earlier Update dispatched nothing.
  input->Update();
  EXPECT_EQ(pressed, (std::vector<std::string>{"high"}));
}

// A blocker window that only answers whether it blocks.
class BlockingWindow final : public engine::Cloneable<BlockingWindow>, public IInputBlockerWindow {
 public:
  // Set by the test to switch blocking on and off while the rest of the interface does nothing.
  bool blocking = false;
  // The window is itself the component, so it can return itself.
  engine::Component* WindowComponent() override { return this; }
  void SetModelContext(const library::ValueDictionary&, bool) override {}
  void ShowContents(bool) override {}
  void BlockGestures() override {}
  void UnblockGestures() override {}
  void SetNoFocus() override {}
  void SetNoArrows() override {}
  void SetInteractionArea(engine::RectTransform*, float, float, float, float) override {}
  void AddTargetButton(engine::Component*, int32_t) override {}
  void AddScrollRect(engine::Component*) override {}
  bool IsBlocking() const override { return blocking; }
};

TEST_F(WindowUIManagerTest, AnIndependentBackKeyRegistersItselfWhileADependentOneWaitsForTheManager) {
  input->Initialize();
  auto* blockerObject = engine::GameObject::Create("InputBlockerUI");
  auto* blockerWindow = blockerObject->AddComponent<BlockingWindow>();
  // The blocker asks this window whether input is blocked, and at first the answer is no.
  blocker->SetWindow(blockerWindow);

  std::vector<std::string> pressed;
  auto addKey = [&](const std::string& pName, OnDeviceBackKey::ReferenceType pType, bool pOnlyWhenActive, bool pActive) {
    // Set up as a scene's key is: its fields are in place before it wakes.
    auto* object = engine::GameObject::Create(pName);
    // Keeps the key asleep until its type and flags are set; it would otherwise wake with the
    // default values and register, or not, by those.
    object->SetActive(false);
    auto* key = object->AddComponent<OnDeviceBackKey>();
    key->_referenceType = pType;
    key->_onlyWhenActive = pOnlyWhenActive;
    key->_priority = 3;
    key->OnDeviceBackKeyPressed.push_back([&pressed, pName] { pressed.push_back(pName); });
    object->SetActive(true);
    // The key has been awake once, so an independent one is registered even if it is switched off
    // again here. An object that had never been active would not have woken at all.
    object->SetActive(pActive);
    return object;
  };
  using Type = OnDeviceBackKey::ReferenceType;
  // The four live keys and the destroyed one share priority 3, so only type, activity and
  // existence decide the result. The dependent key sits on no window, so the manager has no way to
  // reach it.
  addKey("dependent", Type::Dependent, false, true);
  addKey("active", Type::Independent, true, true);
  addKey("inactive", Type::Independent, true, false);
  addKey("inactive anyway", Type::Independent, false, false);
  auto* gone = addKey("destroyed", Type::Independent, false, true);
  // Removed after it registered, so its entry has to leave the input manager together with the
  // object.
  engine::DestroyImmediate(gone);

  input->DispatchBackKey();
  // One dispatch runs both keys that may consume, in the order they were added. "inactive" needs
  // to be active and is passed over, while "inactive anyway" does not.
  EXPECT_EQ(pressed, (std::vector<std::string>{"active", "inactive anyway"}))
      << "a dependent key is not registered, an inactive one consumes only when it need not be active, a destroyed "
         "one has left";

  pressed.clear();
  // The same keys and the same dispatch as before, so the empty result is due to the blocking
  // alone.
  blockerWindow->blocking = true;
  input->DispatchBackKey();
  EXPECT_TRUE(pressed.empty()) << "no key consumes while the input blocker blocks";
  engine::DestroyImmediate(blockerObject);
}

}  // namespace
}  // namespace vyk::quillon
