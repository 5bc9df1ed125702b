/*
 * Checks how routines are started, resumed, nested, stopped and ended by an exception, with time
 * moved forward by hand. Most tests start a coroutine on a Host component, advance the engine with
 * Frames or Step, and compare counters or the journal with the expected order. The first step runs
 * inside StartCoroutine, so a routine that yields once per frame has run one step more than the
 * frames that followed. The last test leaves the engine out and steps a Routine directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestSupport.h"
#include "platform/engine/Routine.h"

namespace vyk::engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Owner of the routines under test. Its filter name is expected again on the error logged when one
// of them throws.
class Host : public Component {
 public:
  std::string_view DebugFilter() const override { return "AI"; }
};

// Counts its own destruction, to see that a stopped routine's frame is freed.
struct FrameGuard {
  explicit FrameGuard(int* pCount) : count(pCount) {}
  ~FrameGuard() { ++*count; }
  int* count;
};

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  void Note(std::string pText) { journal.push_back(std::move(pText)); }
  // Points to a component that belongs to its game object, so it must not be used once that object
  // is destroyed.
  Host* host = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
  // The captures of a coroutine lambda live in the lambda object, not in the coroutine frame. The
  // lambda therefore has to be a named local that outlives the routine; a temporary would leave
  // the resumed body with a dangling capture.
  auto body = [this]() -> Routine {
    for (int i = 0;; ++i) {
      Note("step" + std::to_string(i));
      co_await WaitForNextFrame{};
    }
  };
  Coroutine handle = host->StartCoroutine(body());
  EXPECT_THAT(journal, ElementsAre("step0"));
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("step0", "step1", "step2"));
  EXPECT_TRUE(handle.IsRunning());
  host->StopCoroutine(handle);
  // The handle reads done as soon as the stop returns, and the extra frame below shows that no
  // further step follows.
  EXPECT_TRUE(handle.IsDone());
  Frames(1);
  EXPECT_EQ(journal.size(), 3u);
}

// Starts one routine from inside Update, the case where a start and the engine's own routine pass
// fall in the same frame.
class StartsInUpdate : public Component {
 public:
  explicit StartsInUpdate(std::vector<std::string>* pJournal) : journal_(pJournal) {}
  void Update() override {
    // Update runs every frame; without this flag each frame would start another routine and add
    // another "first".
    if (started_) return;
    started_ = true;
    StartCoroutine(Body());
  }

 private:
  Routine Body() {
    journal_->push_back("first");
    co_yield nullptr;
    journal_->push_back("second");
  }
  std::vector<std::string>* journal_;
  bool started_ = false;
};

// Waiting routines are resumed after Update, so one started in Update could get a second step in
// the same frame. The test pins that it does not: "first" comes in frame one, "second" in frame
// two.
TEST_F(RoutineTest, RoutineStartedInUpdateResumesNextFrameNotInTheSameOne) {
  GameObject::Create("Starter")->AddComponent<StartsInUpdate>(&journal);
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("first"));
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("first", "second"));
  // The body ran off its end after "second", so it no longer counts as running.
  EXPECT_EQ(engine->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, WaitForSecondsUsesScaledTime) {
  engine->time().SetTimeScale(0.5);
  bool done = false;
  auto body = [&]() -> Routine {
    co_await WaitForSeconds{1.0f};
    done = true;
  };
  host->StartCoroutine(body());
  // 0.5 s frames at scale 0.5: scaled time reaches 1.0 at the fourth frame.
  for (int frame = 1; frame <= 3; ++frame) {
    // Each step adds 0.5 x 0.5 = 0.25 of scaled time, which leaves it at 0.75 after the third.
    engine->Step(0.5f);
    EXPECT_FALSE(done) << "frame " << frame;
  }
  engine->Step(0.5f);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScaleAndZeroWaitsTakeOneFrame) {
  // At scale zero the scaled clock stands still, so only a wait on real time can end: 0.5 + 0.5
  // reaches 1.0 on the second step.
  engine->time().SetTimeScale(0.0);
  int stage = 0;
  auto body = [&]() -> Routine {
    co_await WaitForSecondsRealtime{1.0f};
    stage = 1;
    // A wait of zero still suspends. It ends on the next step although scaled time has not moved.
    co_await WaitForSeconds{0.0f};
    stage = 2;
  };
  host->StartCoroutine(body());
  engine->Step(0.5f);
  EXPECT_EQ(stage, 0);
  engine->Step(0.5f);
  EXPECT_EQ(stage, 1);
  engine->Step(0.5f);
  EXPECT_EQ(stage, 2);
}

// Writes Update and LateUpdate into the journal as markers, so the routine's entries can be placed
// between them.
class LateNoter : public Component {
 public:
  explicit LateNoter(std::vector<std::string>* pJournal) : journal_(pJournal) {}
  void Update() override { journal_->push_back("Update"); }
  void LateUpdate() override { journal_->push_back("LateUpdate"); }

 private:
  std::vector<std::string>* journal_;
};

TEST_F(RoutineTest, FrameOrderOfRoutineWaits) {
  GameObject::Create("Noter")->AddComponent<LateNoter>(&journal);
  bool flag = false;
  auto body = [&]() -> Routine {
    co_await WaitForNextFrame{};
    Note("after Update");
    co_await WaitForEndOfFrame{};
    Note("end of frame");
    co_await WaitForEndOfFrame{};  // begun in the end-of-frame pass: next frame's end
    Note("next end of frame");
    // The predicate captures the flag by reference and so sees the change made between frames.
    // This wait begins at the end of frame two, and the condition is met in frame three, between
    // Update and LateUpdate.
    co_await WaitUntil{[&] { return flag; }};
    Note("condition");
  };
  host->StartCoroutine(body());
  Frames(2);
  flag = true;
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("Update", "after Update", "LateUpdate", "end of frame", "Update", "LateUpdate",
                                   "next end of frame", "Update", "condition", "LateUpdate"));
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsTheRoutineAndFreesIt) {
  int freed = 0;
  int steps = 0;
  auto body = [&]() -> Routine {
    // The loop never leaves its scope, so the guard's destructor runs only when the suspended
    // frame itself is destroyed. The count of 1 straight after the deactivation shows that this
    // happens at once.
    FrameGuard guard(&freed);
    for (;;) {
      ++steps;
      co_yield nullptr;
    }
  };
  Coroutine handle = host->StartCoroutine(body());
  Frames(1);
  EXPECT_EQ(steps, 2);
  host->gameObject()->SetActive(false);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(freed, 1);
  host->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(steps, 2);  // not resumed by reactivation
  EXPECT_EQ(engine->RunningRoutineCount(), 0);

  // Starting on an inactive object is refused and logged.
  host->gameObject()->SetActive(false);
  // The refused start returns a handle that tests false.
  EXPECT_FALSE(host->StartCoroutine(body()));
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsTheRoutine) {
  int steps = 0;
  auto body = [&]() -> Routine {
    for (;;) {
      ++steps;
      co_yield nullptr;
    }
  };
  Coroutine handle = host->StartCoroutine(body());
  Destroy(host->gameObject());
  Frames(3);
  EXPECT_TRUE(handle.IsDone());
  // A bound and not an exact count: one step ran in the start, and one more is allowed before the
  // destruction takes effect.
  EXPECT_LE(steps, 2);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopIt) {
  int steps = 0;
  auto body = [&]() -> Routine {
    for (;;) {
      ++steps;
      co_yield nullptr;
    }
  };
  host->StartCoroutine(body());
  // Routines depend on the object being active, not on the component being enabled: one step in
  // the start plus two frames gives 3.
  host->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(steps, 3);
}

// With zero frames the loop never suspends, so the whole body runs in a single step.
Routine Inner(std::vector<std::string>* pJournal, int pFrames) {
  pJournal->push_back("inner begin");
  for (int i = 0; i < pFrames; ++i) co_await WaitForNextFrame{};
  pJournal->push_back("inner end");
}

TEST_F(RoutineTest, AwaitingANestedRoutineResumesWhenItEnds) {
  auto outer = [this]() -> Routine {
    Note("outer begin");
    // The inner routine begins in the start, waits again in frame one and ends in frame two. The
    // outer one goes on within that same frame, so everything after "inner end" also lands in
    // frame two.
    co_await Inner(&journal, 2);
    Note("outer after inner");
    co_await Inner(&journal, 0);  // finishes in its first step: no wait at all
    Note("outer end");
  };
  host->StartCoroutine(outer());
  EXPECT_THAT(journal, ElementsAre("outer begin", "inner begin"));
  Frames(1);
  EXPECT_EQ(journal.size(), 2u);
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("outer begin", "inner begin", "inner end", "outer after inner", "inner begin",
                                   "inner end", "outer end"));
}

TEST_F(RoutineTest, AwaitingAStartedRoutineHandle) {
  auto outer = [this]() -> Routine {
    // Here the inner routine is scheduled on its own and the outer one waits on its handle. It
    // ends in frame one, but the outer one resumes only in frame two, a frame later than when
    // awaiting the routine directly.
    co_await host->StartCoroutine(Inner(&journal, 1));
    Note("outer resumed");
  };
  host->StartCoroutine(outer());
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("inner begin", "inner end"));
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("inner begin", "inner end", "outer resumed"));
}

// Yields once before throwing, so the exception arises in a resumed step and not inside the start.
Routine Failing() {
  co_yield nullptr;
  throw std::runtime_error("inner failure");
}

TEST_F(RoutineTest, ExceptionsAreLoggedAndEndOnlyThatRoutine) {
  int other = 0;
  auto counting = [&]() -> Routine {
    for (;;) {
      ++other;
      co_yield nullptr;
    }
  };
  Coroutine failing = host->StartCoroutine(Failing());
  host->StartCoroutine(counting());
  Frames(2);
  EXPECT_TRUE(failing.IsDone());
  // One step in the start and two frames, untouched by the failure of its neighbour.
  EXPECT_EQ(other, 3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].filter, "AI");
  EXPECT_THAT(errors[0].text, HasSubstr("inner failure"));

  // A nested routine's exception reaches the awaiting routine, which may catch it.
  auto catching = [this]() -> Routine {
    try {
      co_await Failing();
    } catch (const std::runtime_error& e) {
      Note(std::string("caught ") + e.what());
    }
  };
  host->StartCoroutine(catching());
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("caught inner failure"));
  // Still the one error from before: an exception that is caught is not logged.
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RoutineTest, StoppingItselfOrAllFromInsideAStepIsSafe) {
  // Captured by reference and assigned only after the first step has returned. The yield at the
  // top of the body makes sure the handle is set before the routine uses it to stop itself.
  Coroutine self;
  int after = 0;
  auto body = [&]() -> Routine {
    co_yield nullptr;
    host->StopCoroutine(self);
    ++after;  // the rest of this step still runs
    co_yield nullptr;
    ++after;
  };
  self = host->StartCoroutine(body());
  auto stopsAll = [&]() -> Routine {
    co_yield nullptr;
    // This includes the routine that makes the call; it is gone by the final count too.
    host->StopAllCoroutines();
    co_yield nullptr;
  };
  host->StartCoroutine(stopsAll());
  Frames(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine->RunningRoutineCount(), 0);
}

// The routine type is not tied to the engine: a different driver reads its
// instructions and steps it.
struct PauseForFrames {
  int frames;
};

TEST(RoutineDriverTest, AnotherSchedulerCanDriveARoutine) {
  auto body = []() -> Routine {
    co_yield PauseForFrames{3};
    co_await WaitForSeconds{2.0f};
    co_yield 42;
  };
  Routine r = body();
  // A new routine has run nothing yet, so there is no instruction to read before the first step.
  EXPECT_FALSE(r.Current().has_value());
  ASSERT_TRUE(r.Step());
  ASSERT_NE(r.CurrentAs<PauseForFrames>(), nullptr);
  EXPECT_EQ(r.CurrentAs<PauseForFrames>()->frames, 3);
  ASSERT_TRUE(r.Step());
  EXPECT_FLOAT_EQ(r.CurrentAs<WaitForSeconds>()->seconds, 2.0f);
  ASSERT_TRUE(r.Step());
  EXPECT_EQ(*r.CurrentAs<int>(), 42);
  // The fourth step resumes after the 42 and reaches the end. A false result means finished, while
  // a true one means suspended at a new instruction.
  EXPECT_FALSE(r.Step());
  EXPECT_TRUE(r.IsDone());
  EXPECT_FALSE(r.Step());  // stepping a finished routine is harmless

  Routine failing = Failing();
  EXPECT_TRUE(failing.Step());
  // Without the engine to log it, the exception comes out of Step to the driver, and the routine
  // still counts as done.
  EXPECT_THROW(failing.Step(), std::runtime_error);
  EXPECT_TRUE(failing.IsDone());
  EXPECT_FALSE(failing.Step());
}

}  // namespace
}  // namespace vyk::engine::testing
