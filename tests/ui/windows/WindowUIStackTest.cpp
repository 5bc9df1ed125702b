// The window stack on real window scenes: layers, each verb's commands, the per-frame pass, deletes,
// activation, the queries, the command pools and the safe handling of failed loads, early
// completions and unknown layers.

#include "ui/windows/stack/WindowUIStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/windows/WindowTestSupport.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "tests/support/DeveloperLines.h"

namespace vyk::quillon {
namespace {

using testing::Journal;
using testing::LogCapture;
using testing::TestData;
using testing::TestWindow;

// Drives a window stack over registered test scenes and checks three things: what a verb queues,
// which windows are left once the queue has run, and which journal and event lines appeared on the
// way. In a typical test a verb puts commands into the queue of one layer, Queue reads them before
// a frame has passed, and Settle or Frame lets the stack work them off. The journal and the event
// list keep growing, so a test clears them when it wants the lines of its last step alone. A scene
// has to be registered before a window can be opened from it.
std::shared_ptr<TestData> Data(const std::string& pScene, const std::string& pLayer = "HUD", bool pPooling = false) {
  return std::make_shared<TestData>(pScene, pLayer, pPooling);
}

// Keeps the order of the input, which is bottom window first. A null entry becomes a marker text,
// so the list keeps its length and a failed comparison stays readable.
std::vector<std::string> Names(const std::vector<TestWindow*>& pWindows) {
  std::vector<std::string> names;
  for (const TestWindow* window : pWindows) names.push_back(window != nullptr ? window->WindowSceneName() : "<gone>");
  return names;
}

class WindowUIStackTest : public ::testing::Test, public testing::WindowFixture {
 protected:
  void SetUp() override {
    for (const char* name : {"A", "B", "C", "D"}) testing::RegisterWindowScene(name);
    // The second argument leaves the window's in-transition unfinished until a test calls FinishIn
    // on it.
    testing::RegisterWindowScene("Held", true);
  }
};

// --- commands and pools ---------------------------------------------------------------------

TEST(WindowCommandTest, CountsCompletionsPerKindAndPoolsHandOutFreeRecords) {
  CommandPool<TransitionCommand> pool;
  TransitionCommand* first = pool.Get();
  EXPECT_TRUE(first->IsDisposed());
  // Get does not reserve the record; SetData does. A caller has to set the data before its next
  // Get, or both would work on the same record.
  EXPECT_EQ(pool.Get(), first) << "two Gets without SetData hand out the same free record";
  first->SetData(TransitionCommandType::CrossForward);
  EXPECT_FALSE(first->IsDisposed());
  EXPECT_NE(pool.Get(), first);

  // A cross needs two completions, one for the leaving and one for the arriving window: after the
  // first the count is 1 of 2, after the second 2 of 2.
  first->SetOperationCompleted();
  EXPECT_FALSE(first->IsCommandCompleted()) << "a cross waits for both windows";
  first->SetOperationCompleted();
  EXPECT_TRUE(first->IsCommandCompleted());
  EXPECT_FALSE(first->IsCommandInProgress()) << "completions before the start are counted all the same";

  // Reusing the record sets the count of 2 left by the cross back to 0, so the Show is completed
  // by its own single completion and not by old ones.
  first->SetData(TransitionCommandType::Show);
  EXPECT_EQ(first->OperationCompleteCount(), 0);
  first->SetOperationCompleted();
  EXPECT_TRUE(first->IsCommandCompleted());

  LayerData layer("L", false);
  // The pause count stops at zero: 0 - 1 stays 0, and the next +1 gives 1. An unpaired unpause
  // therefore cannot cancel a later pause.
  layer.UpdatePause(-1);
  EXPECT_EQ(layer.pauseCount, 0);
  layer.UpdatePause(1);
  EXPECT_EQ(layer.pauseCount, 1);
}

// --- layers -----------------------------------------------------------------------------------

TEST_F(WindowUIStackTest, BuildsItsLayersOnceEachInTheirFirstPlace) {
  // The position in this list is the stacking order, lowest layer first, so index 1 below is HUD
  // and index 2 is Popup.
  EXPECT_EQ(WindowUIStackHelper::GetStackLayers(stack->GetStackLayers()), (std::vector<std::string>{"Low", "HUD", "Popup"}));
  EXPECT_FALSE(stack->GetStackLayers()[1].isShownWhenCovered);
  EXPECT_TRUE(stack->GetStackLayers()[2].isShownWhenCovered);
  LogCapture log;
  // Layer names are matched by case, so "hud" is not HUD. OpenWindow still issues its preload, add
  // and transition, and each is dropped with its own log line, hence the 3 below.
  stack->OpenWindow(Data("A", "hud"));
  EXPECT_FALSE(WindowUIStackHelper::LayerExists("hud", stack->GetStackLayerIndexMap()));
  EXPECT_TRUE(Queue("HUD").empty());
  EXPECT_EQ(log.CountContaining(" -- Popup"), ::vyk::testing::DevLines(3u)) << "each dropped command names the stack's layers";
}

TEST_F(WindowUIStackTest, OpenWindowQueuesPreloadAddCrossAndShowsTheWindowSetUpWhileInactive) {
  stack->OpenWindow(Data("A"));
  // The order matters: the preload starts the load, the add waits for the loaded window, and the
  // transition needs that window in the layer.
  EXPECT_EQ(Queue("HUD"), (std::vector<CommandType>{CommandType::Preload, CommandType::Add, CommandType::Transition}));
  EXPECT_TRUE(Journal().empty()) << "a verb only queues";
  Settle("HUD");
  const auto windows = Windows("HUD");
  ASSERT_EQ(windows.size(), 1u);
  TestWindow* a = windows[0];
  EXPECT_EQ(a->gameObject()->name(), "A");
  EXPECT_EQ(a->transform()->parent(), stack->transform());
  EXPECT_TRUE(a->gameObject()->activeInHierarchy());
  // Setup comes before Awake because the copy receives its data while inactive, so the window can
  // already use that data when it wakes.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Cached WindowRoot", "Setup A", "Awake A", "In A"}));
  // The third event carries no window name. The layer was empty, so the cross had no leaving
  // window, yet that half is reported too and the cross reaches its two completions.
  EXPECT_EQ(events, (std::vector<std::string>{"Stack:HUD:0:A", "Stack:HUD:1:A", "Stack:HUD:2:", "Stack:HUD:2:A"}));
  // The template stays inactive in the provider's scene; the loaded scene is gone.
  EXPECT_TRUE(provider->HasWindowTemplate("A"));
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("A").IsValid());
}

TEST_F(WindowUIStackTest, TheTopWindowOfALayerIsItsLastWindowAndAnEmptyOrUnknownLayerHasNone) {
  // Querying through a const reference to the interface checks that GetTopWindow is open to
  // callers that hold nothing more than that.
  const IWindowUIStack& asSeen = *stack;
  EXPECT_EQ(asSeen.GetTopWindow("HUD"), nullptr);
  TestWindow* a = OpenAndSettle(Data("A"));
  EXPECT_EQ(asSeen.GetTopWindow("HUD"), a);
  TestWindow* b = OpenAndSettle(Data("B"));
  TestWindow* popup = OpenAndSettle(Data("C", "Popup"));
  EXPECT_EQ(asSeen.GetTopWindow("HUD"), b) << "the top of that layer, not of the stack";
  EXPECT_EQ(asSeen.GetTopWindow("Popup"), popup);
  EXPECT_EQ(asSeen.GetTopWindow("Low"), nullptr);
  EXPECT_EQ(asSeen.GetTopWindow("hud"), nullptr);
  EXPECT_EQ(asSeen.GetTopWindow(""), nullptr);
  EXPECT_NE(a, b);
}

TEST_F(WindowUIStackTest, OpeningTwiceStacksTwoInstancesAndShuffleOpenReplacesTheExistingOne) {
  TestWindow* first = OpenAndSettle(Data("A"));
  TestWindow* second = OpenAndSettle(Data("A"));
  EXPECT_EQ(Windows("HUD").size(), 2u);
  EXPECT_NE(first, second);
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "a covered window of a plain layer is deactivated";
  EXPECT_TRUE(second->gameObject()->activeSelf());

  OpenAndSettle(Data("B"));
  Journal().clear();
  stack->ShuffleOpen(Data("A"));
  // The delete is queued ahead of the three open commands. The layer goes from A, A, B to A, B
  // when the upper A leaves, and then to A, B, A. The cross at the end moves B out, since B is the
  // top by then.
  EXPECT_EQ(Queue("HUD"), (std::vector<CommandType>{CommandType::Delete, CommandType::Preload, CommandType::Add,
                                                     CommandType::Transition}));
  Settle("HUD");
  EXPECT_EQ(Names(Windows("HUD")), (std::vector<std::string>{"A", "B", "A"})) << "the upper A went, a new one is on top";
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Out A"), 0) << "the shuffled window leaves without its out-transition";
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Out B"), 1);
}

TEST_F(WindowUIStackTest, ShuffleOpenBehindAPendingAddDeletesThatWindowOnceItArrives) {
  stack->OpenWindow(Data("A"));
  // No window A exists yet at this call, only its pending add. The delete is queued behind that
  // add and finds its window when it runs, so one A is left instead of two.
  stack->ShuffleOpen(Data("A"));
  EXPECT_EQ(Queue("HUD"), (std::vector<CommandType>{CommandType::Preload, CommandType::Add, CommandType::Transition,
                                                     CommandType::Delete, CommandType::Preload, CommandType::Add,
                                                     CommandType::Transition}));
  Settle("HUD");
  EXPECT_EQ(Windows("HUD").size(), 1u);
}

TEST_F(WindowUIStackTest, CloseWindowOfACoveredWindowHidesTheTopDeletesItAndShowsTheTopAgain) {
  TestWindow* a = OpenAndSettle(Data("A"));
  OpenAndSettle(Data("B"));
  Frame();
  Journal().clear();
  stack->CloseWindow(a);
  // The window counts as closing from the call on, before any of the queued commands has run.
  EXPECT_TRUE(stack->IsClosing(a));
  // Both transitions belong to B, the top window: it is hidden, A is deleted beneath it, and B is
  // shown again. A is covered and has no out-transition of its own, which is why the journal has
  // no "Out A".
  EXPECT_EQ(Queue("HUD"), (std::vector<CommandType>{CommandType::Transition, CommandType::Delete, CommandType::Transition}));
  Settle("HUD");
  EXPECT_EQ(Names(Windows("HUD")), (std::vector<std::string>{"B"}));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Out B", "In B", "TearDown A"})) << "destruction comes at the frame's end";
}

// One delete verb run on a layer holding A, B, C from the bottom up. The names in left are the
// windows that remain, bottom first, and showQueued tells whether the verb queues a show behind
// its deletes.
struct DeleteCase {
  const char* name;
  std::function<void(WindowUIStack&)> verb;
  std::vector<std::string> left;
  bool showQueued;
};

TEST_F(WindowUIStackTest, DeleteVerbsLeaveTheLayerAsTheirKindSays) {
  // CloseTo removes windows from the top down to the named one, which goes too if the flag is
  // true: B leaves A, B without it and A with it. A name that is not found empties the layer, and
  // the show is queued all the same, whereas CloseAll queues none.
  const std::vector<DeleteCase> cases = {
      {"CloseTopWindow", [](WindowUIStack& s) { s.CloseTopWindow("HUD"); }, {"A", "B"}, true},
      {"CloseTo B", [](WindowUIStack& s) { s.CloseTo("B", "HUD", false); }, {"A", "B"}, true},
      {"CloseTo B inclusive", [](WindowUIStack& s) { s.CloseTo("B", "HUD", true); }, {"A"}, true},
      {"CloseTo a name not there", [](WindowUIStack& s) { s.CloseTo("Z", "HUD", false); }, {}, true},
      {"CloseAll", [](WindowUIStack& s) { s.CloseAll("HUD"); }, {}, false},
      {"CloseTopOfAllStacks", [](WindowUIStack& s) { s.CloseTopOfAllStacks(); }, {"A", "B"}, true},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, windows left by one case would lie under the next: after CloseTopWindow
    // the second case would start from A, B, A, B, C.
    stack->ResetStack();
    for (const char* name : {"A", "B", "C"}) OpenAndSettle(Data(name));
    c.verb(*stack);
    const auto queued = Queue("HUD");
    // Two transitions are the hide before the deletes and the show after them; a single one is the
    // hide alone.
    EXPECT_EQ(std::count(queued.begin(), queued.end(), CommandType::Transition), c.showQueued ? 2 : 1);
    Settle("HUD");
    EXPECT_EQ(Names(Windows("HUD")), c.left);
  }
}

TEST_F(WindowUIStackTest, LoopDeletesReportEveryWindowAndTheLastThroughTheCompletion) {
  for (const char* name : {"A", "B", "C"}) OpenAndSettle(Data(name));
  events.clear();
  stack->CloseAll("HUD");
  Settle("HUD");
  // Deletion runs from the top down. C, the only shown window, first reports the end of its
  // out-transition with 2, then each window reports its removal with 3.
  EXPECT_EQ(events, (std::vector<std::string>{"Stack:HUD:2:C", "Stack:HUD:3:C", "Stack:HUD:3:B", "Stack:HUD:3:A"}));
}

// With no window in the layer nobody would report a completion, so the stack has to finish such
// commands itself or the layer would stall. A single frame is enough for both.
TEST_F(WindowUIStackTest, ShowAndHideOfAnEmptyLayerCompleteInTheFrameTheyStart) {
  stack->QueueTransitionCommand(TransitionCommandType::Show, "Low");
  stack->QueueTransitionCommand(TransitionCommandType::Hide, "Low");
  Frame();
  EXPECT_TRUE(Queue("Low").empty());
}

TEST_F(WindowUIStackTest, AStackableLayerKeepsCoveredWindowsShown) {
  // Popup is shown when covered, so A stays active under B, unlike a covered window in HUD.
  TestWindow* a = OpenAndSettle(Data("A", "Popup"));
  OpenAndSettle(Data("B", "Popup"));
  EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(WindowUIStackTest, AWaitingTransitionStopsItsLayerOnlyAndOthersRunOn) {
  stack->OpenWindow(Data("Held"));
  // Settle cannot be used here, because the queue does not empty until FinishIn is called. Waiting
  // for the window to arrive gets past the load, and the two frames after that show the transition
  // staying at the head.
  FramesUntil([&] { return !Windows("HUD").empty(); });
  TestWindow* held = Windows("HUD")[0];
  Frame(2);
  EXPECT_EQ(Queue("HUD"), (std::vector<CommandType>{CommandType::Transition}));
  OpenAndSettle(Data("A", "Popup"));
  EXPECT_EQ(Windows("Popup").size(), 1u) << "layers do not wait for each other";
  held->FinishIn();
  Frame();
  EXPECT_TRUE(Queue("HUD").empty());
}

// A completion that reaches the head before it was started used to leave the layer's queue stuck.
TEST_F(WindowUIStackTest, ACompletionBeforeTheStartDoesNotStallTheLayer) {
  TestWindow* a = OpenAndSettle(Data("A"));
  // While the layer is paused the Show stays queued and unstarted, so the completion sent below is
  // sure to arrive first. It must still count, or B's commands would never get their turn behind
  // the Show.
  WindowUIStackHelper::Pause("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
  stack->QueueTransitionCommand(TransitionCommandType::Show, "HUD");
  stack->OpenWindow(Data("B"));
  stack->WindowInPlace(a);  // reaches the queued Show before the stack has started it
  WindowUIStackHelper::Unpause("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
  Settle("HUD");
  EXPECT_EQ(Names(Windows("HUD")), (std::vector<std::string>{"A", "B"}));
}

TEST_F(WindowUIStackTest, ACompletionForAnUnknownLayerOnlyRaisesTheEvent) {
  auto stray = std::make_shared<TestData>("A", "Nowhere");
  TestWindow* a = OpenAndSettle(Data("A"));
  // The window stays in HUD, but its data now names a layer the stack does not have. WindowInPlace
  // reads the layer from the data, so it finds no command to complete and just raises the event.
  a->StackSetData(stray, provider.get());
  events.clear();
  stack->WindowInPlace(a);
  EXPECT_EQ(events, (std::vector<std::string>{"Stack:Nowhere:2:A"}));
}

TEST_F(WindowUIStackTest, VerbsThatLookTheirLayerUpLogAndQueueNothingForAnUnknownLayer) {
  LogCapture log;
  // These verbs look the layer up before they queue, so each logs one line for the whole call,
  // three in all. OpenWindow above logged once per dropped command instead.
  stack->ShuffleOpen(Data("A", "Nowhere"));
  stack->ShuffleReplaceTop(Data("A", "Nowhere"));
  stack->CloseWindowIncludeFutures("A", "Nowhere");
  EXPECT_EQ(log.CountContaining("no layer 'Nowhere'; nothing is queued"), 3u);
  for (const LayerData& layer : stack->GetStackLayers()) EXPECT_TRUE(layer.commands.empty());
}

// A window whose scene cannot be loaded used to keep its Add waiting and the layer stalled forever.
TEST_F(WindowUIStackTest, AMissingWindowSceneDropsItsAddOnceLoggedAndALaterRequestRetries) {
  LogCapture log;
  stack->OpenWindow(Data("Missing"));
  stack->OpenWindow(Data("A"));
  Settle("HUD");
  EXPECT_EQ(Names(Windows("HUD")), (std::vector<std::string>{"A"})) << "the layer went on past the failed window";
  // The second request fails like the first but adds no second report. The failure itself is not
  // final: once the scene is registered, the next request loads it.
  stack->OpenWindow(Data("Missing"));
  Settle("HUD");
  EXPECT_EQ(log.CountContaining("asset 'Missing' is not available"), 1u) << "one failure report per name";

  testing::RegisterWindowScene("Missing");
  OpenAndSettle(Data("Missing"));
  EXPECT_EQ(Names(Windows("HUD")), (std::vector<std::string>{"A", "Missing"}));
}

// The scene loads, but its only object has no window component. That is handled like a scene that
// is not available: the add is dropped with the same report and the queue empties.
TEST_F(WindowUIStackTest, ASceneWithoutAWindowAnswersNoWindow) {
  engine::SceneManager::RegisterScene("Bare", [](engine::Scene) { engine::GameObject::Create("Nothing"); });
  LogCapture log;
  stack->OpenWindow(Data("Bare"));
  Settle("HUD");
  EXPECT_TRUE(Windows("HUD").empty());
  EXPECT_TRUE(Queue("HUD").empty());
  EXPECT_EQ(log.CountContaining("asset 'Bare' is not available"), 1u);
}

TEST_F(WindowUIStackTest, AnInactiveStackHoldsItsQueuesAndRunsThemBeforeTheShowsOfItsActivation) {
  TestWindow* a = OpenAndSettle(Data("A"));
  stack->SetStackActive(false);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  stack->OpenWindow(Data("B"));
  // Ten frames are far more than a load needs in these tests, so the count staying at 1 shows that
  // the queue is held and not merely slow.
  Frame(10);
  EXPECT_EQ(Windows("HUD").size(), 1u);
  Journal().clear();
  stack->SetStackActive(true);
  // B's three commands keep their place and the show of the activation is appended behind them. By
  // the time it runs, B is the top window, so B is the one shown.
  EXPECT_EQ(Queue("HUD"), (std::vector<CommandType>{CommandType::Preload, CommandType::Add, CommandType::Transition,
                                                     CommandType::Transition}));
  Settle("HUD");
  EXPECT_EQ(Names(Windows("HUD")), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(Windows("HUD")[1]->gameObject()->activeSelf());
}

TEST_F(WindowUIStackTest, ATornDownStackDestroysWindowsThatArriveLater) {
  stack->OpenWindow(Data("A"));
  Frame();  // the load is under way
  stack->TearDown();
  // The load finishes during these frames, after the tear-down. The late window is destroyed
  // without being given its data, so no "Setup A" is written.
  Frame(10);
  EXPECT_TRUE(Windows("HUD").empty());
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Setup A"), 0);
  // The argument includes inactive objects, so a hidden leftover under the stack would be found as
  // well.
  EXPECT_EQ(stack->gameObject()->GetComponentsInChildren<TestWindow>(true).size(), 0u);
}

TEST_F(WindowUIStackTest, WindowsAreNumberedAcrossLayersFromTheBottom) {
  // The third argument is the number of order values each window takes. Starting from 10, the low
  // window takes 10 and 11, the HUD window 12 and 13, and the popup starts at 14. The index counts
  // windows from 0 across the layers, which gives the popup 2.
  testing::RegisterWindowScene("Two", false, 2);
  stack->WindowOrderMin = 10;
  TestWindow* low = OpenAndSettle(Data("Two", "Low"));
  TestWindow* hud = OpenAndSettle(Data("Two", "HUD"));
  TestWindow* popup = OpenAndSettle(Data("Two", "Popup"));
  EXPECT_EQ(low->lastOrder, 10);
  EXPECT_EQ(hud->lastOrder, 12);
  EXPECT_EQ(popup->lastOrder, 14);
  EXPECT_EQ(popup->lastIndex, 2);
}

// --- queries ------------------------------------------------------------------------------------

TEST_F(WindowUIStackTest, QueriesSearchFromTheHighestLayerAndTheTopWindowDown) {
  TestWindow* lowA = OpenAndSettle(Data("A", "Low"));
  TestWindow* hudA1 = OpenAndSettle(Data("A", "HUD"));
  TestWindow* hudA2 = OpenAndSettle(Data("A", "HUD"));
  const auto& map = stack->GetStackLayerIndexMap();
  const auto& layers = stack->GetStackLayers();
  EXPECT_EQ(WindowUIStackHelper::FindWindow("A", layers), hudA2);
  EXPECT_TRUE(WindowUIStackHelper::IsOnTop(hudA2, map, layers));
  EXPECT_FALSE(WindowUIStackHelper::IsOnTop(lowA, map, layers)) << "a higher layer holds a window";
  // IsShown looks at covering within the window's own layer, whereas IsOnTop also looks at the
  // layers above. The window in Low is therefore shown without being on top, and the lower HUD
  // window is neither.
  EXPECT_TRUE(WindowUIStackHelper::IsShown(lowA, map, layers));
  EXPECT_FALSE(WindowUIStackHelper::IsShown(hudA1, map, layers));
  EXPECT_EQ(WindowUIStackHelper::GetWindowCount("", &map, layers), 3);
  EXPECT_EQ(WindowUIStackHelper::GetWindowCount("HUD", &map, layers), 2);
  EXPECT_EQ(WindowUIStackHelper::GetWindowCount("Nowhere", &map, layers), 0);
  EXPECT_EQ(WindowUIStackHelper::GetTop(layers), hudA2);
  const std::vector<std::string> onlyLow = {"Low"};
  EXPECT_EQ(WindowUIStackHelper::GetTop(&onlyLow, layers), lowA);
  // A null list of layers yields no window; it does not mean all layers, as the overload without a
  // list does.
  EXPECT_EQ(WindowUIStackHelper::GetTop(nullptr, layers), nullptr);
  EXPECT_EQ(WindowUIStackHelper::GetTop(std::string(), map, layers), nullptr);
  // The list starts with an old entry to show that it is cleared even when the layer is unknown
  // and the call returns false.
  std::vector<IWindowUI*> list = {lowA};
  EXPECT_FALSE(WindowUIStackHelper::GetWindowList(list, "Nowhere", map, layers));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(WindowUIStackHelper::GetWindowList(list, "HUD", map, layers));
  EXPECT_EQ(list, (std::vector<IWindowUI*>{hudA2, hudA1}));
  WindowUIStackHelper::GetShownList(list, layers);
  // The two lists run in opposite directions: GetWindowList goes from the top window down,
  // GetShownList from the lowest layer up. The covered HUD window is left out here.
  EXPECT_EQ(list, (std::vector<IWindowUI*>{lowA, hudA2}));
  // A filter passes over the upper window.
  EXPECT_EQ(WindowUIStackHelper::FindWindow("A", layers, [&](const WindowUIData& d) { return &d == hudA1->WindowData().get(); }),
            hudA1);
}

TEST_F(WindowUIStackTest, PausingEveryLayerOnceNeverGoesBelowZero) {
  auto& layers = stack->GetStackLayers();
  const auto& map = stack->GetStackLayerIndexMap();
  // Unpausing at zero must leave no debt. With a count of -1 the single Pause below would only
  // reach 0, and the window would open in spite of it.
  WindowUIStackHelper::Unpause("", map, layers);
  for (const LayerData& layer : layers) EXPECT_EQ(layer.pauseCount, 0);
  WindowUIStackHelper::Pause("", map, layers);
  stack->OpenWindow(Data("A"));
  Frame(10);
  EXPECT_TRUE(Windows("HUD").empty());
  int updates = 0;
  // The callback runs once per call, not once for each of the three layers.
  WindowUIStackHelper::Unpause("", map, layers, [&] { ++updates; });
  EXPECT_EQ(updates, 1);
  Settle("HUD");
  EXPECT_EQ(Windows("HUD").size(), 1u);
}

// --- pools --------------------------------------------------------------------------------------

TEST_F(WindowUIStackTest, PoolsStayFlatOverAHundredOpenAndCloseCycles) {
  std::vector<size_t> sizesAfterFirst;
  for (int cycle = 0; cycle < 100; ++cycle) {
    TestWindow* window = OpenAndSettle(Data("A", "HUD", true));
    ASSERT_NE(window, nullptr);
    stack->CloseWindow(window);
    Settle("HUD");
    ASSERT_TRUE(Windows("HUD").empty());
    // The first cycle may grow the pools, so its sizes are the baseline. In the 99 cycles after it
    // each command has to take a freed record; one that was not given back would make a pool grow.
    if (cycle == 0) sizesAfterFirst = stack->CommandPoolSizes();
  }
  EXPECT_EQ(stack->CommandPoolSizes(), sizesAfterFirst);
  EXPECT_EQ(provider->Windows().CachedCount("A"), 2u) << "the template and one spare";
  // The spare copy is kept under the stack, outside the layer's windows, so it is the one child
  // counted here.
  EXPECT_EQ(stack->gameObject()->GetComponentsInChildren<TestWindow>(true).size(), 1u);
}

}  // namespace
}  // namespace vyk::quillon
