// The behaviour tree engine, scene by scene, stepped frame by frame.

#include "logic/behaviour/CompositeNodes.h"
#include "logic/behaviour/DecoratorNodes.h"
#include "logic/behaviour/EventNodes.h"
#include "logic/behaviour/Wait.h"
#include "platform/engine/Input.h"
#include "tests/logic/BehaviourTreeFixture.h"

namespace vyk::quillon {
namespace {

using namespace behaviourtree;
using testing::Scripted;

// The tests add and configure nodes first, then call Enable(), which builds the tree and enters
// its roots, and advance time with Frame(n). Action(parent, ticks, succeeds) adds a scripted leaf:
// with 0 ticks it ends inside its own entry, with 3 it ends on the third frame after it. Its
// entries counter shows how often its parent started it.
class BehaviourTreeTest : public testing::BehaviourTreeFixture {};

TEST_F(BehaviourTreeTest, EmptyCompositesAndTheNodeList) {
  auto* sequencer = Add<Sequencer>(tree);
  auto* selector = Add<Selector>(tree);
  auto* parallel = Add<Parallel>(tree);
  Enable();
  // No frame has run yet, so these results come from the entry made while enabling. The three
  // roots are entered independently: the two that finish do not hold back the third.
  EXPECT_TRUE(Succeeded(sequencer));
  EXPECT_TRUE(Succeeded(selector));
  EXPECT_FALSE(sequencer->gameObject()->activeSelf()) << "a finished node's object is inactive";
  EXPECT_TRUE(Processing(parallel)) << "an empty Parallel never finishes";
  EXPECT_TRUE(parallel->gameObject()->activeSelf());
  // Finished nodes stay in the list; finishing deactivates a node's object but does not unlist it.
  EXPECT_EQ(tree->NodeList, (std::vector<NodeBase*>{sequencer, selector, parallel}));
}

TEST_F(BehaviourTreeTest, SelectorsSucceedAlwaysAndRestartAtTheirFirstChild) {
  auto* repeater = Add<Repeater>(tree);
  repeater->RepeatUntil = Repeater::RepeateMode::DefinedNumberOfTimes;
  repeater->RepeateTimes = 2;
  auto* selector = Add<Selector>(repeater);
  // Both actions fail inside their entry, so one run of the Selector passes through both at once.
  // Two runs therefore leave both counters at 2.
  auto* first = Action(selector, 0, false);
  auto* second = Action(selector, 0, false);
  Enable();
  Frame(3);
  EXPECT_TRUE(Succeeded(selector)) << "every child failed, the Selector still succeeds";
  EXPECT_EQ(first->entries, 2) << "each entry starts at the first child";
  EXPECT_EQ(second->entries, 2);
  EXPECT_TRUE(Succeeded(repeater));
  EXPECT_EQ(tree->NodeList, (std::vector<NodeBase*>{repeater, selector, first, second})) << "depth first, pre-order";
}

TEST_F(BehaviourTreeTest, ASequencerStopsAtItsFirstFailure) {
  auto* sequencer = Add<Sequencer>(tree);
  // The one tick this action needs keeps the Sequencer processing after Enable(). When it ends,
  // the second action is entered and fails within the same frame, so a single Frame() takes the
  // Sequencer to its failure.
  auto* first = Action(sequencer, 1);
  auto* second = Action(sequencer, 0, false);
  auto* third = Action(sequencer);
  Enable();
  EXPECT_TRUE(Processing(sequencer));
  EXPECT_EQ(second->entries, 0);
  Frame();
  EXPECT_TRUE(Succeeded(first));
  EXPECT_EQ(second->entries, 1);
  EXPECT_EQ(third->entries, 0) << "the rest is never entered";
  EXPECT_TRUE(Failed(sequencer));
  EXPECT_EQ(third->GetExecutionState(), NodeBase::ExecutionState::Unprocessed);
}

TEST_F(BehaviourTreeTest, AParallelReportsOnlyWhenEveryChildEnded) {
  auto* parallel = Add<Parallel>(tree);
  auto* failing = Action(parallel, 0, false);
  // The failure is known at enabling, but this child needs three ticks. After two frames the
  // Parallel still waits; the third ends it, and the earlier failure outweighs the success that
  // came last.
  auto* slow = Action(parallel, 3, true);
  Enable();
  EXPECT_TRUE(Failed(failing));
  Frame(2);
  EXPECT_TRUE(Processing(parallel)) << "the slow child still runs";
  Frame();
  EXPECT_TRUE(Succeeded(slow));
  EXPECT_TRUE(Failed(parallel));
}

TEST_F(BehaviourTreeTest, RepeaterModes) {
  struct Case {
    const char* what;
    Repeater::RepeateMode mode;
    int32_t times;
    bool childSucceeds;
    int expectedRuns;  // -1: still running after many frames
  };
  // A count of zero or less sets no limit, while a positive one also caps the two "until" modes.
  // With UntilFirstFail, a count of 3 and a child that succeeds, the awaited failure does not come
  // and the third run ends it; with a count of -1 and a failing child the first run does.
  const Case cases[] = {
      {"defined 3", Repeater::RepeateMode::DefinedNumberOfTimes, 3, false, 3},
      {"defined -1 never stops", Repeater::RepeateMode::DefinedNumberOfTimes, -1, true, -1},
      {"defined 0 never stops", Repeater::RepeateMode::DefinedNumberOfTimes, 0, true, -1},
      {"until fail capped at 3", Repeater::RepeateMode::UntilFirstFail, 3, true, 3},
      {"until fail", Repeater::RepeateMode::UntilFirstFail, -1, false, 1},
      {"until succeed", Repeater::RepeateMode::UntilFirstSucceed, 5, true, 1},
      {"until succeed with failures", Repeater::RepeateMode::UntilFirstSucceed, 4, false, 4},
      {"indefinitely ignores the count", Repeater::RepeateMode::Indefinitely, 2, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* holder = engine::GameObject::Create("tree");
    // The object is inactive while the tree is put together, so the mode, the count and the child
    // are in place when SetActive(true) below builds and enters it.
    holder->SetActive(false);
    auto* ownTree = holder->AddComponent<BehaviourTreeBase>();
    auto* repeater = Add<Repeater>(ownTree);
    repeater->RepeatUntil = c.mode;
    repeater->RepeateTimes = c.times;
    auto* child = Action(repeater, 1, c.childSucceeds);
    holder->SetActive(true);
    // Twenty frames are ample for the finite cases, the longest being four runs of one tick, so an
    // exact count also shows that the Repeater stopped.
    Frame(20);
    if (c.expectedRuns < 0) {
      EXPECT_TRUE(Processing(repeater));
      // One entry at enabling plus one on each of the 20 ticks gives 21.
      EXPECT_EQ(child->entries, 21) << "a child that ends on a tick is entered again at once, ticked from the next frame";
    } else {
      EXPECT_TRUE(Succeeded(repeater)) << "a Repeater always reports success";
      EXPECT_EQ(child->entries, c.expectedRuns);
    }
    // Frame() drives every enabled tree, not just the fixture's, so a Repeater that is still
    // running must go before the next case starts.
    engine::DestroyImmediate(holder);
  }
}

TEST_F(BehaviourTreeTest, ARepeaterOverAChildThatEndsAtOnceRunsItOncePerTick) {
  auto* repeater = Add<Repeater>(tree);
  repeater->RepeatUntil = Repeater::RepeateMode::Indefinitely;
  // With 0 ticks the child ends before its entry returns. Restarting it from there would recurse
  // without end in this mode, so the next run waits for a tick: 1 entry at enabling and 5 from the
  // frames make 6.
  auto* child = Action(repeater, 0, true);
  Enable();
  EXPECT_EQ(child->entries, 1) << "no recursion inside the entry";
  Frame(5);
  EXPECT_EQ(child->entries, 6);
  EXPECT_TRUE(Processing(repeater));
  // A count still ends it, on the tick that reaches it.
  auto* holder = engine::GameObject::Create("counted");
  holder->SetActive(false);
  auto* counted = Add<Repeater>(holder->AddComponent<BehaviourTreeBase>());
  counted->RepeatUntil = Repeater::RepeateMode::DefinedNumberOfTimes;
  counted->RepeateTimes = 3;
  auto* instant = Action(counted, 0, false);
  holder->SetActive(true);
  // More frames than three runs need, so a count of exactly 3 shows that the instant child is not
  // entered again once the limit is reached.
  Frame(5);
  EXPECT_EQ(instant->entries, 3);
  EXPECT_TRUE(Succeeded(counted));
}

TEST_F(BehaviourTreeTest, InvertersAndTheOnlyLinkedChildOfADecorator) {
  auto* overFailure = Add<Inverter>(tree);
  Action(overFailure, 0, false);
  auto* overSuccess = Add<Inverter>(tree);
  auto* linked = Action(overSuccess, 0, true);
  // A decorator links its first child. This one is built as well, but it is not in Children, so it
  // is not entered and its object is inactive.
  auto* second = Action(overSuccess, 0, true);
  Enable();
  EXPECT_TRUE(Succeeded(overFailure));
  EXPECT_TRUE(Failed(overSuccess));
  EXPECT_EQ(overSuccess->Children, std::vector<NodeBase*>{linked});
  EXPECT_EQ(second->entries, 0);
  EXPECT_EQ(second->GetExecutionState(), NodeBase::ExecutionState::Unprocessed);
  EXPECT_FALSE(second->gameObject()->activeSelf());
  // The five are the two Inverters, the action under the first and both actions under the second.
  EXPECT_EQ(tree->NodeList.size(), 5u) << "an unlinked scene child is still built and listed";
}

TEST_F(BehaviourTreeTest, ADecoratorHearsEachRunOfItsChildOnce) {
  auto* press = Add<OnKeyPress>(tree);
  press->Key = engine::KeyCode::Space;
  auto* inverter = Add<Inverter>(press);
  Action(inverter, 0, false);
  Enable();
  int finishes = 0;
  // Registered after Enable() because a build clears completion callbacks, as the rebuild test
  // further down shows.
  inverter->AddOnDidFinish(NodeBase::FinishCallback([&finishes](NodeBase*) { ++finishes; }));
  for (int i = 0; i < 5; ++i) {
    // A key press lasts one frame, so it is set again before each. The child and the Inverter end
    // within that frame, which makes five presses five finishes; a larger number would mean that a
    // run was reported more than once.
    engine::Input::SetKeyDown(engine::KeyCode::Space);
    Frame();
  }
  EXPECT_EQ(finishes, 5);
  EXPECT_TRUE(Succeeded(press)) << "an event node finishes with success when its child ends";
  EXPECT_TRUE(press->gameObject()->activeSelf()) << "and goes on listening";
}

TEST_F(BehaviourTreeTest, WaitFinishesOnTheTickAfterItsDurationIsExceeded) {
  struct Case {
    float duration;
    int ticks;
  };
  // The tick counts fit a strict comparison of the elapsed time with Duration, made before the
  // frame's own time is added. The first tick sees 0, which exceeds -1 but not 0, so a Duration of
  // 0 needs a second tick, and 0.05 is first exceeded on the third.
  for (const Case& c : {Case{0, 2}, Case{-1, 1}, Case{0.05F, 3}}) {
    auto* holder = engine::GameObject::Create("tree");
    holder->SetActive(false);
    auto* wait = Add<Wait>(holder->AddComponent<BehaviourTreeBase>());
    wait->Duration = c.duration;
    holder->SetActive(true);
    // For a Duration of -1 this is Frame(0), so the check below falls right after the entry: even
    // a negative duration needs one tick to finish.
    Frame(c.ticks - 1);
    EXPECT_TRUE(Processing(wait)) << c.duration;
    Frame();
    EXPECT_TRUE(Succeeded(wait)) << c.duration;
    engine::DestroyImmediate(holder);
  }
}

TEST_F(BehaviourTreeTest, KeyPressesWhileTheChildRunsAreIgnored) {
  auto* press = Add<OnKeyPress>(tree);
  press->Key = engine::KeyCode::Space;
  // Two ticks leave room for a press in the middle of a run.
  auto* child = Action(press, 2, true);
  Enable();
  EXPECT_EQ(press->GetExecutionState(), NodeBase::ExecutionState::Unprocessed) << "listening changes no state";
  Frame();
  EXPECT_EQ(child->entries, 0) << "no key yet";
  engine::Input::SetKeyDown(engine::KeyCode::Space);
  Frame();
  EXPECT_EQ(child->entries, 1);
  engine::Input::SetKeyDown(engine::KeyCode::Space);
  Frame();
  EXPECT_EQ(child->entries, 1) << "a press while the child runs is ignored";
  // No key is set for these frames. The child ends, and the press ignored earlier was not stored
  // up to start another run.
  Frame(2);
  EXPECT_TRUE(Succeeded(press));
  engine::Input::SetKeyDown(engine::KeyCode::Space);
  Frame();
  EXPECT_EQ(child->entries, 2) << "a press after it finished runs it again";
}

TEST_F(BehaviourTreeTest, EnablingAgainClearsTheAdoptedBlackboardAndRestartsEveryRoot) {
  auto* blackboard = treeObject->AddComponent<testing::TestBlackboard>();
  // Stored before the first build, so that its survival tells adopting the blackboard from
  // clearing it.
  blackboard->values->insert_or_assign("kept", library::Value(1));
  auto* when = Add<WhenEnabled>(tree);
  auto* action = Action(when);
  auto* wait = Add<Wait>(tree);
  wait->Duration = 100;
  Enable();
  EXPECT_EQ(tree->Blackboard, blackboard);
  EXPECT_EQ(blackboard->clears, 0) << "the first build adopts the values";
  EXPECT_TRUE(blackboard->values->contains("kept"));
  EXPECT_EQ(action->entries, 1);
  // The write goes through the tree and is read from the component, which shows that both use the
  // same values.
  tree->SetBlackboardValue("set", library::Value("x"));
  EXPECT_TRUE(blackboard->values->contains("set"));
  Frame(3);
  // Disabling and enabling builds the tree again. This second build clears the blackboard, so both
  // "kept" and "set" are gone.
  treeObject->SetActive(false);
  treeObject->SetActive(true);
  EXPECT_EQ(blackboard->clears, 1);
  EXPECT_TRUE(blackboard->values->empty());
  EXPECT_EQ(action->entries, 2) << "a root WhenEnabled runs its child at each enabling";
  // The duration of 100 far outlasts the frames run here, so the Wait is still processing in its
  // second run.
  EXPECT_TRUE(Processing(wait));
}

TEST_F(BehaviourTreeTest, ARebuildClearsTheCompletionCallbacksOfARunCutShort) {
  auto* sequencer = Add<Sequencer>(tree);
  auto* wait = Add<Wait>(sequencer);
  // Long enough not to end during the test, so the Sequencer's callback is still registered on the
  // Wait when the tree is disabled.
  wait->Duration = 100;
  Enable();
  EXPECT_EQ(wait->OnDidFinishCount(), 1u);
  treeObject->SetActive(false);  // the run is cut short
  treeObject->SetActive(true);
  // Had the old registration survived, the count would be 2 and the Sequencer would hear one
  // finish twice. The same goes for the tick subscriptions below: with leftovers there would be
  // more than 2.
  EXPECT_EQ(wait->OnDidFinishCount(), 1u) << "only the new run's registration";
  EXPECT_EQ(tree->OnTick->InvocationCount(), 2) << "the Sequencer and its Wait tick";
}

TEST_F(BehaviourTreeTest, StepThroughHoldsActionsUntilAStep) {
  auto* held = Add<Sequencer>(tree, "held");
  auto* one = Add<Wait>(held, "one");
  auto* two = Add<Wait>(held, "two");
  // A negative duration ends a Wait on its first tick, so in the free run the two take one frame
  // each.
  one->Duration = -1;
  two->Duration = -1;
  Enable();
  Frame(2);
  EXPECT_TRUE(Succeeded(held));
  // Switched on while the tree is enabled; a build (as a developer control makes it) holds the
  // actions, while the composite root is entered at once.
  tree->DebugMode = BehaviourTreeBase::ExecutionMode::StepThrough;
  // Building directly keeps the mode just set; disabling and enabling the object would reset it to
  // None, as the end of the test checks.
  tree->BuildTree();
  EXPECT_TRUE(Processing(held));
  // A held action is queued instead of entered. Its object is already active and renamed, but its
  // state does not change until a step releases it.
  EXPECT_EQ(tree->PendingStepCount(), 1u);
  EXPECT_EQ(one->GetExecutionState(), NodeBase::ExecutionState::Unprocessed);
  EXPECT_TRUE(one->gameObject()->activeSelf());
  EXPECT_EQ(one->gameObject()->name(), "Wait _willProcess");
  Frame(3);
  EXPECT_EQ(one->GetExecutionState(), NodeBase::ExecutionState::Unprocessed) << "nothing moves without a step";
  // A step enters the held action but does not finish it; the Wait still needs a tick of its own.
  tree->StepThrough();
  EXPECT_TRUE(Processing(one));
  Frame();
  EXPECT_TRUE(Succeeded(one));
  EXPECT_EQ(two->GetExecutionState(), NodeBase::ExecutionState::Unprocessed);
  // When the first Wait finished, the Sequencer moved on to the second, which was queued in turn.
  // One step therefore releases one action, not the rest of the sequence.
  EXPECT_EQ(tree->PendingStepCount(), 1u);
  EXPECT_EQ(two->gameObject()->name(), "Wait _willProcess");
  tree->StepThrough();
  Frame();
  EXPECT_TRUE(Succeeded(two));
  EXPECT_TRUE(Succeeded(held));
  EXPECT_EQ(one->gameObject()->name(), "Wait _willProcess") << "the name is not restored";
  tree->DebugMode = BehaviourTreeBase::ExecutionMode::StepThrough;
  treeObject->SetActive(false);
  treeObject->SetActive(true);
  EXPECT_EQ(tree->DebugMode, BehaviourTreeBase::ExecutionMode::None) << "enabling resets the mode after the build";
}

}  // namespace
}  // namespace vyk::quillon
