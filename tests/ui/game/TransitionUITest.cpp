// The base/map transition screen on the real window stacks: it covers the screen, replaces the
// current game context through the context factory while covered, tells the map what to focus
// on, uncovers the screen and closes; busy and refused switches end without covering for ever.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/BasicContext.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/IGameContextFactory.h"
#include "app/flow/TransitionNotifications.h"
#include "platform/engine/CanvasGroup.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/IMapTransitionFocus.h"
#include "ui/game/TransitionUI.h"
#include "tests/support/DeveloperLines.h"

namespace vyk::quillon::gametest {
namespace {

using library::Point2D;

// A context whose start can be held until the test lets it finish; the map form records the
// focus it was given.
class HeldContext final : public library::BasicContext, public IMapTransitionFocus {
 public:
  // The hold is fixed when the context is made. A held context stays in its start until Release()
  // is called.
  explicit HeldContext(std::string pName, bool pHold) : BasicContext(std::move(pName)), hold(pHold) {}
  // A focus call overwrites the note of an earlier one, and the text tells which call came with
  // which values: army 5000000001 at cell 3,9 gives "army 5000000001 3,9". An empty note means
  // that no focus was asked for.
  void FocusOnArmy(int64_t pArmyId, Point2D pCell) override { focus = "army " + std::to_string(pArmyId) + " " + Text(pCell); }
  void FocusOnLocation(Point2D pCell) override { focus = "cell " + Text(pCell); }
  static std::string Text(Point2D pCell) { return std::to_string(pCell.x) + "," + std::to_string(pCell.y); }
  void FocusOnPlayerBase() override { focus = "base"; }
  void Release() {
    // The hold is lifted first, so a context released before its start runs straight through. If
    // it is already waiting, the start ends here; the flag is cleared before that, so a second
    // Release() does nothing.
    hold = false;
    if (waiting) {
      waiting = false;
      OnStartDone();
    }
  }
  std::string focus;

 protected:
  void OnStart() override {
    if (hold) {
      // Returning without OnStartDone() leaves the start open, and the context manager is not idle
      // for that long.
      waiting = true;
      return;
    }
    OnStartDone();
  }

 private:
  bool hold;
  bool waiting = false;
};

class Factory final : public IGameContextFactory {
 public:
  std::shared_ptr<library::IGameContext> CreatePlayerBaseContext() override { return Make("MainBaseContext"); }
  std::shared_ptr<library::IGameContext> CreateMapContext() override {
    // A null context stands for a map that cannot be made, the case in which the screen has to
    // recover.
    return makesMap ? Make("MapContext") : nullptr;
  }
  std::shared_ptr<HeldContext> Make(const std::string& pName) {
    // holdNext is read at this moment, so changing it later does not affect a context already
    // made. The list keeps the contexts alive, which lets a test look at one after the manager has
    // dropped it.
    made.push_back(std::make_shared<HeldContext>(pName, holdNext));
    return made.back();
  }
  std::vector<std::shared_ptr<HeldContext>> made;
  bool holdNext = false;
  bool makesMap = true;
};

class TransitionTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    contexts = std::make_shared<library::GameContextManager>(h.heartbeat);
    container.BindInstance<library::IGameContextManager>(contexts);
    container.BindInstance<IGameContextFactory>(factory);
    // The first context comes from the factory too, so made already has one entry before a test
    // starts. Counts in the tests include it.
    contexts->PushContext(factory->Make("MainBaseContext"));
    Settle(4);
    // The tests start from an idle manager, since a busy one refuses the switch that most of them
    // are about.
    ASSERT_TRUE(contexts->IsIdle());
    for (const auto* key : {&TransitionNotifications::TRANSITION_IN, &TransitionNotifications::TRANSITION_TO_MAP,
                            &TransitionNotifications::TRANSITION_TO_BASE, &TransitionNotifications::TRANSITION_OUT}) {
      // Strips the common prefix, so that a test can compare short names such as TRANSITION_IN.
      const std::string name = key->OriginalValue().substr(std::string("VYK.Quillon.TransitionNotifications.").size());
      // The name is noted with the frame in which it was heard, so tests can check the distance
      // between two notices as well as their order.
      h.bus->AddListener(*key, library::NotifyDelegate<>([this, name] { heard.push_back({name, frame}); }));
    }
  }
  void TearDown() override {
    // The fixture gives up its share of the manager before the base fixture is taken down, since
    // the manager was built on that fixture's heartbeat.
    contexts.reset();
    GameWindowFixture::TearDown();
  }
  void Frame() {
    // Counted before the step, so a notice heard during the step carries the new number. Settle()
    // does not advance this counter.
    ++frame;
    h.Frame(0.1f);
  }
  // Looks through the whole layer and not just at its top. Null means that the screen has not
  // opened yet or has closed, and the loops below use it as their condition.
  TransitionUI* Screen() const {
    WindowUIStack* system = windows->SystemStack();
    const LayerData* layer =
        WindowUIStackHelper::FindLayer(TransitionUIData::LAYER, system->GetStackLayerIndexMap(), system->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* screen = dynamic_cast<TransitionUI*>(window.Get())) return screen;
    }
    return nullptr;
  }
  // Opens the screen and steps until it is there (at most 20 frames).
  TransitionUI* Open(std::shared_ptr<TransitionUIData> pData) {
    windows->SystemStack()->OpenWindow(std::move(pData));
    // The window appears some frames after the request, so the steps are counted and limited; a
    // screen that does not open gives null instead of an endless loop.
    for (int i = 0; i < 20 && Screen() == nullptr; ++i) Frame();
    return Screen();
  }
  // Steps until the screen has closed (at most pFrames frames); true when it did.
  bool RunUntilClosed(int pFrames = 60) {
    for (int i = 0; i < pFrames && Screen() != nullptr; ++i) Frame();
    return Screen() == nullptr;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& entry : heard) out.push_back(entry.first);
    return out;
  }
  // Gives the frame of the first notice with this name, or -1 when it was not heard. Waiting loops
  // test for that -1.
  int FrameOf(const std::string& pName) const {
    for (const auto& entry : heard) {
      if (entry.first == pName) return entry.second;
    }
    return -1;
  }

  std::shared_ptr<library::GameContextManager> contexts;
  std::shared_ptr<Factory> factory = std::make_shared<Factory>();
  std::vector<std::pair<std::string, int>> heard;
  int frame = 0;
};

TEST_F(TransitionTest, EachTargetSwitchesTheContextFocusesTheMapAndAnnouncesInToOutInOrder) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<TransitionUIData>()> data;
    const char* context;
    const char* to;
    const char* focus;
  };
  // The cases run on the same manager, one after the other: the first goes from the base to the
  // map, the next two replace a map by a new map, and the last returns to the base. The army id is
  // larger than 32 bits, so a shortened id would show in the focus text.
  const Case cases[] = {
      {"a map cell", [] { return std::make_shared<TransitionUIData>(Point2D(4, -7)); }, "MapContext", "TRANSITION_TO_MAP",
       "cell 4,-7"},
      {"a march", [] { return std::make_shared<TransitionUIData>(int64_t{5000000001}, TransitionTarget::MarchingArmy, Point2D(3, 9)); },
       "MapContext", "TRANSITION_TO_MAP", "army 5000000001 3,9"},
      {"the map without a target",
       [] { return std::make_shared<TransitionUIData>(TransitionContext::Map); }, "MapContext", "TRANSITION_TO_MAP", "base"},
      {"the base with a map point (kept, unused)",
       [] { return std::make_shared<TransitionUIData>(TransitionContext::PlayerBase, false, Point2D(8, 8)); },
       "MainBaseContext", "TRANSITION_TO_BASE", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    // Contexts pile up in the factory over the cases, so the number made is compared with the
    // count before this one.
    const size_t before = factory->made.size();
    TransitionUI* screen = Open(c.data());
    ASSERT_NE(screen, nullptr);
    // By the time the screen can be found it has already announced the move-in, and nothing else.
    EXPECT_EQ(Names(), (std::vector<std::string>{"TRANSITION_IN"}));
    EXPECT_FLOAT_EQ(screen->InTime(), TransitionUI::SCENE_MOVE_IN_TIME) << "the scene's tween length";
    EXPECT_FLOAT_EQ(screen->OutTime(), TransitionUI::SCENE_MOVE_OUT_TIME);
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_EQ(Names(), (std::vector<std::string>{"TRANSITION_IN", c.to, "TRANSITION_OUT"}));
    EXPECT_EQ(FrameOf("TRANSITION_OUT"), FrameOf(c.to) + 1) << "the move-out starts in the next frame";
    ASSERT_EQ(factory->made.size(), before + 1);
    EXPECT_EQ(factory->made.back()->GetName(), c.context);
    EXPECT_EQ(factory->made.back()->focus, c.focus);
    EXPECT_EQ(contexts->GetCurrentContextName(), std::optional<std::string>(c.context));
    EXPECT_EQ(contexts->ContextCount(), 1) << "replaced, not pushed";
  }
}

TEST_F(TransitionTest, TheCoverFadesInOverTheMoveInAndOutOverTheMoveOut) {
  TransitionUI* screen = Open(std::make_shared<TransitionUIData>(TransitionContext::Map));
  ASSERT_NE(screen, nullptr);
  auto* cover = screen->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(cover, nullptr);
  float highest = 0;
  std::vector<int32_t> phases;
  // The screen is looked up again before the pointer is used, because it is gone once the window
  // has closed. The frame limit ends the loop if that does not happen.
  while (Screen() != nullptr && frame < 80) {
    // Notes a phase when it differs from the last one, so a move-in of several frames gives a
    // single 1 in the list.
    if (phases.empty() || phases.back() != screen->Phase()) phases.push_back(screen->Phase());
    highest = std::max(highest, cover->alpha());
    Frame();
  }
  EXPECT_EQ(highest, 1.0f) << "fully covered at the end of the move-in";
  EXPECT_EQ(phases, (std::vector<int32_t>{-1, 1, -1, 0, -1})) << "created, moving in, switching, moving out, done";
}

TEST_F(TransitionTest, SetUpWhileTheContextManagerIsBusyItClosesWithoutMovingInOrSwitching) {
  // The flag is set around this one context, so the context made here is held while later ones
  // would start normally.
  factory->holdNext = true;
  auto held = factory->Make("Elsewhere");
  factory->holdNext = false;
  contexts->PushContext(held);
  Settle(2);
  // The pushed context is still in its start, which is what makes the manager busy when the screen
  // is set up.
  ASSERT_FALSE(contexts->IsIdle());
  const size_t made = factory->made.size();
  windows->SystemStack()->OpenWindow(std::make_shared<TransitionUIData>(TransitionContext::Map));
  // The check in the loop is skipped while there is no screen; this flag keeps the test from
  // passing when the screen did not open at all.
  bool seen = false;
  for (int i = 0; i < 30; ++i) {
    Frame();
    if (TransitionUI* screen = Screen()) {
      seen = true;
      EXPECT_NE(screen->Phase(), 1) << "frame " << i << ": it must not move in";
    }
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(Screen(), nullptr);
  // A close that has not happened yet (here: a screen outside any stack) still never moves in.
  auto* root = engine::GameObject::CreateUI(TransitionUIData::SCENE_NAME);
  // The object stays inactive while the template is built and the data is set, so that the screen
  // has its data when it is switched on.
  root->SetActive(false);
  TransitionUI::BuildTemplate(root);
  auto* lone = root->GetComponent<TransitionUI>();
  lone->StackSetData(std::make_shared<TransitionUIData>(TransitionContext::Map), nullptr);
  root->SetActive(true);
  for (int i = 0; i < 10; ++i) {
    Frame();
    EXPECT_NE(lone->Phase(), 1) << "frame " << i;
  }
  // Shows that the screen was really set up, so the phase checks above did not pass merely because
  // it was not running.
  EXPECT_TRUE(lone->IsInitialized());
  engine::DestroyImmediate(root);
  // The manager can finish its step from here on. The frames that follow show that no switch is
  // made up for afterwards.
  held->Release();
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"TRANSITION_IN", "TRANSITION_IN"})) << "one from each screen, nothing more";
  EXPECT_EQ(factory->made.size(), made) << "no context was made";
  EXPECT_EQ(contexts->GetCurrentContextName(), std::optional<std::string>("Elsewhere"));
}

TEST_F(TransitionTest, ASwitchRefusedWhenTheMoveInEndsMovesOutAndClosesWithoutTheSwitchNotice) {
  TransitionUI* screen = Open(std::make_shared<TransitionUIData>(TransitionContext::Map));
  ASSERT_NE(screen, nullptr);
  // The move-in begins within a few frames of opening. The test has to catch it under way, since
  // the manager must turn busy after the screen found it idle.
  for (int i = 0; i < 3 && screen->Phase() != 1; ++i) Frame();
  ASSERT_EQ(screen->Phase(), 1);
  // Another context step begins while the screen moves in.
  factory->holdNext = true;
  auto held = factory->Make("Elsewhere");
  factory->holdNext = false;
  contexts->PushContext(held);
  accounttest::LogCapture log;
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Names(), (std::vector<std::string>{"TRANSITION_IN", "TRANSITION_OUT"}));
  // The line is expected exactly when the build writes ordinary log lines; in a build without them
  // it has to be absent.
  EXPECT_EQ(log.Text().find("could not switch the context") != std::string::npos, ::vyk::testing::kWritesOrdinaryLines)
      << log.Text();
  // The held step is finished so that the manager is free again. The second half then fails for
  // want of a map context and not because of a busy manager.
  held->Release();
  Settle(4);
  EXPECT_EQ(contexts->GetCurrentContextName(), std::optional<std::string>("Elsewhere"));

  // No map context to be made: the same recovery.
  heard.clear();
  factory->makesMap = false;
  ASSERT_NE(Open(std::make_shared<TransitionUIData>(TransitionContext::Map)), nullptr);
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Names(), (std::vector<std::string>{"TRANSITION_IN", "TRANSITION_OUT"}));
}

TEST_F(TransitionTest, ASwitchLongerThanTheMoveOutStartsTheMoveOutAtItsEndAndClosesAtTheNextStep) {
  // Set before the screen opens, so that the map context made at the end of the move-in is the one
  // held.
  factory->holdNext = true;
  TransitionUI* screen = Open(std::make_shared<TransitionUIData>(Point2D(1, 1)));
  ASSERT_NE(screen, nullptr);
  while (factory->made.size() < 2 && frame < 40) Frame();
  // Two contexts: the base from SetUp and the map made for this switch.
  ASSERT_EQ(factory->made.size(), 2u) << "the map context was made at the end of the move-in";
  factory->holdNext = false;
  // The map takes a second to start, twice the move-out's length.
  for (int i = 0; i < 10; ++i) Frame();
  // Ten frames of 0.1 s have passed and the map's start is still open, so the screen stays in its
  // waiting phase.
  EXPECT_EQ(screen->Phase(), -1) << "still covered";
  EXPECT_GT(screen->TimeElapsed(), screen->OutTime()) << "the elapsed time kept running while waiting";
  factory->made.back()->Release();
  while (FrameOf("TRANSITION_OUT") < 0 && frame < 80) Frame();
  ASSERT_GE(FrameOf("TRANSITION_OUT"), 0);
  EXPECT_EQ(screen->Phase(), 0);
  Frame();
  // The elapsed time had already run past the move-out's length during the wait, so the move-out
  // has no time left and ends one step after it began.
  EXPECT_EQ(screen->Phase(), -1) << "the move-out ended at the next step";
  ASSERT_TRUE(RunUntilClosed(10));
}

TEST(TransitionUIDataRowsTest, EachConstructorFillsItsFields) {
  struct Row {
    TransitionUIData data;
    TransitionContext transition;
    bool closeToHud;
    TransitionTarget target;
    Point2D point;
    int64_t targetId;
  };
  // The constructors differ in what they fill in. A point alone means the map with that location
  // as target, while an id with a target also closes to the HUD without being told to. Fractions
  // are cut toward zero: (-1.7, 2.9) becomes (-1, 2), where rounding down would give -2.
  const Row rows[] = {
      {TransitionUIData(TransitionContext::Map), TransitionContext::Map, false, TransitionTarget::None, {}, 0},
      {TransitionUIData(TransitionContext::PlayerBase, true), TransitionContext::PlayerBase, true, TransitionTarget::None, {}, 0},
      {TransitionUIData(TransitionContext::PlayerBase, false, Point2D(2, 3)), TransitionContext::PlayerBase, false,
       TransitionTarget::Location, Point2D(2, 3), 0},
      {TransitionUIData(int64_t{-9}, TransitionTarget::PlayerBase, Point2D(5, 6)), TransitionContext::Map, true,
       TransitionTarget::PlayerBase, Point2D(5, 6), -9},
      {TransitionUIData(Point2D(-4, 0)), TransitionContext::Map, false, TransitionTarget::Location, Point2D(-4, 0), 0},
      {TransitionUIData(Point2D(7, 7), true), TransitionContext::Map, true, TransitionTarget::Location, Point2D(7, 7), 0},
      {TransitionUIData(engine::Vector2(-1.7f, 2.9f), true), TransitionContext::Map, true, TransitionTarget::Location,
       Point2D(-1, 2), 0},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    const Row& row = rows[i];
    EXPECT_EQ(row.data.Transition(), row.transition);
    EXPECT_EQ(row.data.CloseUISToHud(), row.closeToHud);
    EXPECT_EQ(row.data.AfterTransitionTarget(), row.target);
    EXPECT_EQ(row.data.MapPoint(), row.point);
    EXPECT_EQ(row.data.TargetID(), row.targetId);
    EXPECT_EQ(row.data.WindowSceneName(), "TransitionUI");
    EXPECT_EQ(row.data.WindowStackLayer(), "System");
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest
