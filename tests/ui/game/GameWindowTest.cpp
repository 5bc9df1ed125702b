// The game window base, prompt dialogs, the title bar and the pooled item list, on the real
// window stacks with the client's window scenes.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "core/NotificationKey.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tween.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/PromptUI.h"
#include "ui/windows/stack/WindowUITweenTransitioner.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon::gametest {
namespace {

using library::NotificationKeys;

// Drives game windows frame by frame and checks what a player sees and presses. The prompt and
// transition fixtures build on the shared game window fixture: they hand window data to the
// current stack, run frames until the scene is shown, then take the last window of its layer. The
// title bar and list tests need no stack, so they make an engine and build their objects directly.
// Order matters in the stack tests: an opened window can be looked up only after frames have run,
// and a closed one leaves its layer only after more of them.
class PromptTest : public GameWindowFixture {
 protected:
  // The base set-up comes first, since it starts the harness whose bus the listeners are added to.
  void SetUp() override {
    GameWindowFixture::SetUp();
    testing::UseTexts({{"CONFIRM_TEXT", "Confirm"}});
    for (const auto* key : {&NotificationKeys::ON_SCREEN_WINDOW_OPENED, &NotificationKeys::ON_SCREEN_WINDOW_TOPLAYER,
                            &NotificationKeys::ON_SCREEN_WINDOW_CLOSED}) {
      const std::string text = key->OriginalValue();
      // The windows left open are torn down with the engine, after this fixture's members.
      h.bus->AddListener(*key, library::NotifyDelegate<std::string>([lines = announced, text](std::string pName) {
                           // Cuts the common prefix, so a line reads "ON_SCREEN_WINDOW_OPENED
                           // PromptUI". The words come from the key's text and not from the
                           // constant's name: ON_SCREEN_WINDOW_TOPLAYER is recorded as
                           // ON_SCREEN_WINDOW_ON_TOP_LAYER.
                           lines->push_back(text.substr(NotificationKeys::PREFIX.size()) + " " + pName);
                         }));
    }
  }
  // The texts set in SetUp are global, so they are dropped here to keep them out of the next test.
  void TearDown() override {
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // Returns the last prompt on the layer once the frames have run, so with one prompt already open
  // it gives the newer one. The result is null when no prompt is shown, which is why callers
  // assert on it first.
  PromptUI* Open(std::shared_ptr<PromptConfig> pConfig) {
    Stack()->OpenWindow(std::make_shared<PromptUIData>(std::move(pConfig)));
    Settle();
    return Top<PromptUI>(PromptUIData::LAYER_NAME);
  }
  // Shared because each listener keeps its own copy of the pointer: a line announced after the
  // fixture's members are gone still has a vector to go to.
  std::shared_ptr<std::vector<std::string>> announced = std::make_shared<std::vector<std::string>>();
};

TEST_F(PromptTest, ButtonsShowNeutralNegativePositiveInTheirOrderAndAnEmptyTextReadsConfirm) {
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, "Title", "Body", false);
  // Added as positive, negative, neutral, positive, so the expected order differs from the order
  // of adding. The two positives keep their order between themselves, giving maybe, no, first and
  // then the one with the empty text.
  config->AddButton(PromptButtonData(PromptButtonType::Positive, "first", [] {}));
  config->AddButton(PromptButtonData(PromptButtonType::Negative, "no", nullptr));
  config->AddButton(PromptButtonData(PromptButtonType::Neutral, "maybe", nullptr));
  config->AddButton(PromptButtonData(PromptButtonType::Positive, "", [] {}));
  PromptUI* prompt = Open(config);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->TitleText(), "Title");
  EXPECT_EQ(prompt->ContentText(), "Body");
  EXPECT_FALSE(prompt->IsCloseButtonShown());
  std::vector<std::string> labels;
  for (PromptButton* button : prompt->Buttons()) labels.push_back(button->Label());
  EXPECT_EQ(labels, (std::vector<std::string>{"maybe", "no", "first", "Confirm"}));
  // The row holds the hidden template and one button per data, in display order.
  engine::Transform* row = prompt->transform()->Find("Buttons");
  ASSERT_EQ(row->childCount(), 5);
  EXPECT_FALSE(row->GetChild(0)->gameObject()->activeSelf());
  // Child 0 is the template, so button i sits at child i + 1.
  EXPECT_EQ(row->GetChild(1)->gameObject()->GetComponent<PromptButton>(), prompt->Buttons()[0]);
}

// Each button of the client's prompt shows the look of its kind under its label, and the keyboard's
// Return presses the first positive button alone.
TEST_F(PromptTest, EachButtonShowsTheLookOfItsKindAndReturnPressesTheFirstPositiveOne) {
  std::vector<std::string> ran;
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, "T", "C", false);
  config->AddButton(PromptButtonData(PromptButtonType::Positive, "yes", [&] { ran.push_back("yes"); }));
  config->AddButton(PromptButtonData(PromptButtonType::Negative, "no", [&] { ran.push_back("no"); }));
  config->AddButton(PromptButtonData(PromptButtonType::Neutral, "later", [&] { ran.push_back("later"); }));
  config->AddButton(PromptButtonData(PromptButtonType::Positive, "also", [&] { ran.push_back("also"); }));
  PromptUI* prompt = Open(config);
  ASSERT_NE(prompt, nullptr);
  std::vector<std::string> looks;
  for (PromptButton* button : prompt->Buttons()) {
    // Guards the GetChild(0) below: the look is expected as the button's first child, a copy of a
    // template, hence the "(Clone)" in its name.
    ASSERT_GT(button->transform()->childCount(), 0);
    engine::GameObject* first = button->transform()->GetChild(0)->gameObject();
    EXPECT_TRUE(first->activeInHierarchy());
    looks.push_back(first->name());
  }
  EXPECT_EQ(looks, (std::vector<std::string>{"SubAction(Clone)", "NegativeAction(Clone)", "MainAction(Clone)",
                                              "MainAction(Clone)"}));
  // The display order is later, no, yes, also; index 2 is therefore the first positive button and
  // index 1, pressed next, the negative one.
  EXPECT_EQ(prompt->Buttons()[2]->Label(), "yes");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*prompt->Buttons()[1]->gameObject(), ""));
  EXPECT_EQ(ran, (std::vector<std::string>{"no"}));
  // The key stays down over two frames before it is released, so the single "yes" below also shows
  // that holding it does not run the action once per frame.
  engine::Input::SetKeyDown(engine::KeyCode::Return);
  Settle(2);
  engine::Input::SetKeyUp(engine::KeyCode::Return);
  Settle(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"no", "yes"})) << "Return presses the first positive button only";
}

// Every button of a prompt runs its action, if any, then closes the prompt, once: also when the
// action closed it already, and without closing a second prompt the action opened.
TEST_F(PromptTest, EachButtonRunsItsActionThenClosesThePromptOnce) {
  enum class Does { Nothing, ClosesThePrompt, OpensAnother };
  const struct {
    const char* name;
    PromptButtonType type;
    bool hasAction;
    Does does;
  } cases[] = {{"a confirm with an action", PromptButtonType::Positive, true, Does::Nothing},
               {"a cancel without one", PromptButtonType::Negative, false, Does::Nothing},
               {"an action closing the prompt itself", PromptButtonType::Positive, true, Does::ClosesThePrompt},
               {"an action opening another prompt", PromptButtonType::Neutral, true, Does::OpensAnother}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int pressed = 0;
    int closed = 0;
    PromptUI* prompt = nullptr;
    // Counts the closings through the config's close callback, which makes a second close of the
    // same prompt visible as 2.
    auto config = std::make_shared<PromptConfig>(PromptType::Normal, "T", "C", true, [&] { ++closed; });
    std::function<void()> action;
    if (c.hasAction) {
      // The prompt is captured by reference because it is assigned only when Open returns, after
      // this function has been stored in the config. The case's kind is copied.
      action = [&, does = c.does] {
        ++pressed;
        // The button closes the prompt again after this returns; the callback count must still be
        // 1.
        if (does == Does::ClosesThePrompt) prompt->CloseWindow();
        if (does == Does::OpensAnother) {
          Stack()->OpenWindow(std::make_shared<PromptUIData>(std::make_shared<PromptConfig>(PromptType::Normal, "Next", "C", true)));
        }
      };
    }
    // For the case without an action this passes an empty function, which the press has to
    // tolerate.
    config->AddButton(PromptButtonData(c.type, "press", action));
    prompt = Open(config);
    ASSERT_NE(prompt, nullptr);
    // Pressed through the engine button of the copied template.
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*prompt->Buttons()[0]->gameObject(), ""));
    Settle();
    EXPECT_EQ(pressed, c.hasAction ? 1 : 0);
    EXPECT_EQ(closed, 1) << "the prompt closed, its close callback ran once";
    PromptUI* top = Top<PromptUI>(PromptUIData::LAYER_NAME);
    if (c.does == Does::OpensAnother) {
      ASSERT_NE(top, nullptr) << "the prompt the action opened stays";
      EXPECT_EQ(top->TitleText(), "Next");
      // Clears the layer of the prompt the action opened; otherwise a case added after this one
      // would find it on top where it expects none.
      Stack()->CloseAll(PromptUIData::LAYER_NAME);
      Settle();
    } else {
      EXPECT_EQ(top, nullptr);
    }
  }
}

// The close button acts as a cancel: of two negative buttons it runs the first one's action and
// then the prompt closes. The second half repeats the press with the button hidden, where neither
// may happen.
TEST_F(PromptTest, TheCloseButtonRunsTheFirstNegativeActionOnlyAndNothingWhileHidden) {
  std::vector<std::string> ran;
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, "T", "C", true);
  config->AddButton(PromptButtonData(PromptButtonType::Negative, "a", [&] { ran.push_back("a"); }));
  config->AddButton(PromptButtonData(PromptButtonType::Negative, "b", [&] { ran.push_back("b"); }));
  PromptUI* prompt = Open(config);
  ASSERT_NE(prompt, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*prompt->gameObject(), "CloseButton"));
  Settle();
  EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), nullptr);

  auto hidden = std::make_shared<PromptConfig>(PromptType::Normal, "T", "C", false);
  hidden->AddButton(PromptButtonData(PromptButtonType::Negative, "a", [&] { ran.push_back("again"); }));
  PromptUI* second = Open(hidden);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(::vyk::testing::UIProbe::Press(*second->gameObject(), "CloseButton")) << "a hidden close button takes no press";
  Settle();
  // Still the one "a" from the first prompt; a press that got through would have added "again".
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), second);
}

TEST_F(PromptTest, TheOpenCallbackRunsOnceAndTheWindowIsAnnouncedAtEachActivation) {
  int opened = 0;
  IWindowUI* seen = nullptr;
  // The null is the close callback; the open callback after it receives the window that was
  // opened.
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, "T", "C", true, nullptr, [&](IWindowUI* pWindow) {
    ++opened;
    seen = pWindow;
  });
  PromptUI* first = Open(config);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(seen, first);
  EXPECT_TRUE(first->IsBlockingGestures());
  // Covered by another popup and shown again.
  PromptUI* cover = Open(std::make_shared<PromptConfig>(PromptType::Normal, "T2", "C2", true));
  ASSERT_NE(cover, first);
  cover->CloseWindow();
  Settle();
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), first);
  // Being uncovered is an activation but not an opening, so the callback has not run a second
  // time.
  EXPECT_EQ(opened, 1);
  first->CloseWindow();
  // Checked before any frame runs: the gestures are given back by the request itself, not by the
  // later removal of the window.
  EXPECT_FALSE(first->IsBlockingGestures()) << "released at the close request";
  Settle();
  const auto count = [&](const std::string& pLine) { return std::count(announced->begin(), announced->end(), pLine); };
  // Both prompts are announced under the same scene name, so these counts are sums: first and
  // cover each open once and close once.
  EXPECT_EQ(count("ON_SCREEN_WINDOW_OPENED PromptUI"), 2);
  EXPECT_EQ(count("ON_SCREEN_WINDOW_ON_TOP_LAYER PromptUI"), 3) << "first, cover, first again";
  EXPECT_EQ(count("ON_SCREEN_WINDOW_CLOSED PromptUI"), 2);
  // The opening is announced ahead of the first top-layer line, an order listeners can observe.
  EXPECT_EQ(announced->front(), "ON_SCREEN_WINDOW_OPENED PromptUI");
}

// A game window whose template carries a tween transitioner: the stack's show plays its Push and
// its close its Pop (the same tween backwards), and the window is in place, or closed, when each
// ends; a window without a transitioner is in place at once.
class AnimatedWindow final : public engine::Cloneable<AnimatedWindow, AshveldUI<NamedWindowUIData>> {};

// Registers two scenes that differ only in the transitioner and its tween, so the tests can
// compare an animated window with a still one.
class GameWindowTransitionTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    for (const bool animated : {true, false}) {
      // The flag is captured by value because the builder runs when the scene is loaded, long
      // after this loop has ended.
      engine::SceneManager::RegisterScene(animated ? "Animated" : "Still", [animated](engine::Scene) {
        engine::GameObject* root = engine::GameObject::CreateUI(animated ? "Animated" : "Still");
        root->AddComponent<AnimatedWindow>();
        if (!animated) return;
        auto* transitioner = root->AddComponent<WindowUITweenTransitioner>();
        transitioner->TransitionDelay = 0;
        engine::GameObject* panel = engine::GameObject::CreateUI("Panel");
        panel->transform()->SetParent(root->transform(), false);
        auto* scale = panel->AddComponent<tween::Tween>();
        scale->tweenGroup = 1;
        // Half a second spans many frames, which leaves room to look at the window while the tween
        // is still under way.
        scale->duration = 0.5f;
      });
    }
  }
  // Runs frames only until the window appears, five at most, instead of settling: the subscription
  // has to be in place before the Push ends, or its event would be missed. The counter is held by
  // reference and must outlive the window's last push event.
  AnimatedWindow* Open(const char* pScene, int& pPushed) {
    Stack()->OpenWindow(std::make_shared<NamedWindowUIData>(pScene, "Popup"));
    for (int i = 0; i < 5 && Top<AnimatedWindow>("Popup") == nullptr; ++i) h.Frame();
    AnimatedWindow* window = Top<AnimatedWindow>("Popup");
    if (window != nullptr) window->SubscribeOnWindowPushed([&pPushed] { ++pPushed; });
    return window;
  }
};

TEST_F(GameWindowTransitionTest, TheTransitionerPlaysPushAsTheWindowShowsAndPopAsItClosesAndTheStackWaitsForEach) {
  int pushed = 0;
  AnimatedWindow* window = Open("Animated", pushed);
  ASSERT_NE(window, nullptr);
  auto* scale = window->GetComponentInChildren<tween::Tween>(true);
  ASSERT_NE(scale, nullptr);
  // The tween may start a few frames after the window appears, so up to three are allowed before
  // the check.
  for (int i = 0; i < 3 && !scale->isPlaying(); ++i) h.Frame();
  EXPECT_TRUE(scale->isPlaying()) << "the Push plays as the window shows";
  EXPECT_TRUE(scale->isForward());
  EXPECT_EQ(pushed, 0) << "not in place while the Push plays";
  int frames = 0;
  // The bound turns a Push that never ends into a failed check instead of an endless loop.
  for (; frames < 100 && pushed == 0; ++frames) h.Frame();
  EXPECT_EQ(pushed, 1) << "in place once the Push has played";
  EXPECT_FLOAT_EQ(scale->progress(), 1.0f);

  int popped = 0;
  // Subscribed before the close request so that the event cannot be missed.
  window->SubscribeOnWindowPopped([&popped] { ++popped; });
  window->CloseWindow();
  h.Frame();
  EXPECT_TRUE(scale->isPlaying()) << "the Pop plays as the window closes";
  EXPECT_FALSE(scale->isForward()) << "backwards";
  EXPECT_EQ(popped, 0);
  EXPECT_EQ(Top<AnimatedWindow>("Popup"), window) << "the window stays while its Pop plays";
  for (int i = 0; i < 100 && popped == 0; ++i) h.Frame();
  EXPECT_EQ(popped, 1);
  // The popped event comes first; these frames let the stack take the window off its layer before
  // it is looked up.
  Settle();
  EXPECT_EQ(Top<AnimatedWindow>("Popup"), nullptr) << "closed once the Pop has played";

  // Without a transitioner the window is in place in the frame the stack shows it.
  int stillPushed = 0;
  ASSERT_NE(Open("Still", stillPushed), nullptr);
  // A single frame is enough here, where the animated window had to wait for its tween.
  h.Frame();
  EXPECT_EQ(stillPushed, 1);
}

TEST(TitleBarTest, TheTitleIsKeptWithoutAContextAndWrittenIntoOne) {
  // There is no fixture in this test, so the engine is a local, made before the first object is
  // created.
  engine::Engine engine;
  auto* bare = engine::GameObject::CreateUI("Bar")->AddComponent<TitleBar>();
  bare->SetTitle("Settings");
  // The title is read through the class, not through a bar: the bars share it, and the last one
  // set wins, as the final check shows with the second bar.
  EXPECT_EQ(TitleBar::Title(), "Settings");
  // A bar as the client's windows build it, pressed as a player presses it.
  auto* object = engine::GameObject::CreateUI("Bar2");
  // The context is added before the bar is built, to show that BuildInto uses the one it finds
  // rather than adding its own.
  auto* context = object->AddComponent<SceneModelContext>();
  TitleBar* bar = TitleBar::BuildInto(object);
  ASSERT_EQ(bar->GetComponent<UIModelContextBase>(), context) << "the bar's own context is kept";
  EXPECT_TRUE(::vyk::testing::UIProbe::Press(*object, "Back")) << "no callback yet: the press does nothing";
  int backs = 0;
  int closes = 0;
  // The second function is the close callback. Giving one shows the close button and hides the
  // gold area.
  bar->SetData("Store", [&] { ++backs; }, [&] { ++closes; });
  EXPECT_EQ(Read<std::string>(context, "Title"), "Store");
  EXPECT_FALSE(object->transform()->Find("Gold")->gameObject()->activeSelf());
  EXPECT_TRUE(object->transform()->Find("Close")->gameObject()->activeSelf());
  EXPECT_FALSE(::vyk::testing::UIProbe::Press(*object, "Gold")) << "the hidden gold area takes no press";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*object, "Back"));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*object, "Close"));
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(closes, 1);
  // With no close callback the two parts swap back, and the null replaces the earlier back
  // callback. The back button stays pressable, but the count remains at 1.
  bar->SetData("Back only", nullptr);
  EXPECT_TRUE(object->transform()->Find("Gold")->gameObject()->activeSelf());
  EXPECT_FALSE(object->transform()->Find("Close")->gameObject()->activeSelf());
  EXPECT_TRUE(::vyk::testing::UIProbe::Press(*object, "Back"));
  EXPECT_EQ(backs, 1) << "the back callback was replaced by none";
  EXPECT_EQ(TitleBar::Title(), "Back only");
}

// A list under a canvas object whose first child is the item template.
class UIArrayTest : public ::testing::Test {
 protected:
  // The list is built while inactive and switched on last, so its template child and both counts
  // are in place when it initialises. With a start of 2 it has two items by the time this returns,
  // without a call to Initialize.
  UIArray* MakeList(int32_t pStart = 0, int32_t pPreCache = 0) {
    auto* object = engine::GameObject::CreateUI("List");
    object->SetActive(false);
    auto* item = engine::GameObject::CreateUI("Item");
    item->transform()->SetParent(object->transform(), false);
    item->AddComponent<SceneModelContext>();
    auto* list = object->AddComponent<UIArray>();
    list->StartCount = pStart;
    list->PreCacheCount = pPreCache;
    object->SetActive(true);
    return list;
  }
  // Sibling indices in item order. The expected values start at 0, so the items must stand ahead
  // of the template and the spares under the list object.
  static std::vector<int> Positions(UIArray* pList) {
    std::vector<int> out;
    for (engine::GameObject* item : pList->GetItems()) out.push_back(item->transform()->GetSiblingIndex());
    return out;
  }
  // Reads back the "v" that Map writes, so it tells which data each item carries and in what
  // order.
  std::vector<std::string> Shown(UIArray* pList) {
    std::vector<std::string> out;
    for (auto* context : pList->GetItems<UIModelContextBase>()) out.push_back(Read<std::string>(context, "v"));
    return out;
  }
  void Map(UIArray* pList, const std::vector<std::string>& pData) {
    pList->MapData<std::string, UIModelContextBase>(
        pData, [](UIModelContextBase* pItem, const std::string& pValue, int32_t) { pItem->SetValue("v", library::Value(pValue)); });
  }
  // A member, so it exists before a test creates its first object and lasts until the test is
  // over.
  engine::Engine engine;
};

TEST_F(UIArrayTest, MappingFewerElementsRecyclesTheFrontAndReordersTheRest) {
  UIArray* list = MakeList();
  Map(list, {"a", "b", "c", "d", "e"});
  EXPECT_EQ(list->CollectionCount(), 5);
  const auto before = list->GetItems();
  Map(list, {"x", "y", "z"});
  const auto after = list->GetItems();
  // Going from five elements to three retires 5 - 3 = 2 items, taken from the front: the old third
  // item becomes the first and is filled again with "x".
  EXPECT_EQ(after, (std::vector<engine::GameObject*>{before[2], before[3], before[4]}));
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(Positions(list), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(before[0]->activeSelf());
  EXPECT_FALSE(before[1]->activeSelf());
  EXPECT_EQ(list->PooledCount(), 2u);
  // Growing again reuses the spares before making a copy.
  Map(list, {"1", "2", "3", "4"});
  // The fourth element takes one of the two spares, leaving one; no copy is made while a spare is
  // left.
  EXPECT_EQ(list->PooledCount(), 1u);
  EXPECT_EQ(list->CollectionCount(), 4);
  // The item taken from the spares had been switched off and must be switched on again.
  EXPECT_TRUE(list->GetItems()[3]->activeSelf());
}

TEST_F(UIArrayTest, ReversedOrderEmptyStateAndTheChangeEvent) {
  UIArray* list = MakeList();
  list->ReverseSiblingOrder = true;
  auto* empty = engine::GameObject::CreateUI("Empty");
  list->EmptyStateRoot = engine::Ref<engine::GameObject>(empty);
  int changes = 0;
  list->OnDataChange.AddListener([&] { ++changes; });
  Map(list, {"a", "b", "c", "d", "e"});
  Map(list, {"x", "y", "z"});
  // Only the sibling order is reversed: the first element is still item 0 but stands last, at
  // index 2.
  EXPECT_EQ(Positions(list), (std::vector<int>{2, 1, 0}));
  EXPECT_FALSE(empty->activeSelf());
  Map(list, {});
  EXPECT_EQ(list->CollectionCount(), 0);
  EXPECT_TRUE(empty->activeSelf());
  // One event per mapping, three in all; the mapping to an empty list counts too.
  EXPECT_EQ(changes, 3);
}

TEST_F(UIArrayTest, InitialisationPreparesSparesOnceAndAListWithoutTemplateDoesNothing) {
  // Four copies are prepared and two of them put to use, which leaves 4 - 2 = 2 spares.
  UIArray* list = MakeList(2, 4);
  EXPECT_EQ(list->CollectionCount(), 2);
  EXPECT_EQ(list->PooledCount(), 2u);
  EXPECT_FALSE(list->GetTemplate()->activeSelf());
  // Already initialised when it was switched on; a second run must not prepare another four
  // copies.
  list->Initialize();
  EXPECT_EQ(list->CollectionCount(), 2);
  EXPECT_EQ(list->transform()->childCount(), 5) << "the template and four copies";

  // This object has no child to serve as the template, so mapping two elements makes no item and
  // never calls the function.
  auto* bare = engine::GameObject::CreateUI("Bare")->AddComponent<UIArray>();
  int calls = 0;
  bare->MapData<int, UIModelContextBase>({1, 2}, [&](UIModelContextBase*, const int&, int32_t) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(bare->GetItems().empty());
}

TEST_F(UIArrayTest, ACopiedListKeepsItsOwnItemsAndTemplate) {
  UIArray* list = MakeList();
  // The list is filled before it is copied, so that items carried over by mistake would show up in
  // the copy's count.
  Map(list, {"a", "b"});
  engine::GameObject* copy = engine::Instantiate(list->gameObject());
  auto* copied = copy->GetComponent<UIArray>();
  ASSERT_NE(copied, nullptr);
  copied->Initialize();
  // The template has to lie under the copy: a reference still pointing into the original would tie
  // the two lists together.
  EXPECT_TRUE(copied->GetTemplate()->transform()->IsChildOf(copy->transform()));
  EXPECT_EQ(copied->CollectionCount(), 0) << "the original's items are not the copy's";
  Map(copied, {"z"});
  EXPECT_EQ(Shown(copied), (std::vector<std::string>{"z"}));
  // Filling the copy must leave the original's items and their values as they were.
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace vyk::quillon::gametest
