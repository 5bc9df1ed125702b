/*
 * Checks the repeating timer, the real-time countdown and the elapsed-time fraction against clocks
 * the tests move by hand. For the timer, a frame advances the fake time and then invokes the
 * loop's update list, which the timer joins on Start and leaves on Pause, Stop or destruction. One
 * test uses the real engine and the global main-loop utility instead, to cover the timer's
 * defaults.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/runtime/CountdownTime.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/ElapsedTime.h"
#include "app/runtime/Timer.h"
#include "tests/app/FakeMainLoop.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/app/FakeTime.h"

namespace vyk::library {
namespace {

using testing::FakeTime;

// A main loop whose update list the test steps by hand.
class SteppedLoop : public testing::FakeMainLoop {
 public:
  void SubscribeOnUpdate(const UpdateDelegate& pSubscriber) override { updates.Subscribe(pSubscriber); }
  void UnsubscribeOnUpdate(const UpdateDelegate& pSubscriber) override { updates.Unsubscribe(pSubscriber); }
  void Step() { updates.Invoke(); }
  // Public so that tests can count subscriptions as well as step them.
  LightweightAction<> updates;
};

class TimerTest : public ::testing::Test {
 protected:
  // Advances the clock one frame and steps the update list; returns the fire count so far.
  int Frame(float pDelta) {
    // The clock moves before the step, because the timer works out the passed time when it is
    // stepped.
    time.Advance(pDelta);
    loop->Step();
    return fires;
  }
  void Listen(Timer& pTimer) {
    pTimer.SubscribeElapsed(Timer::TimerElapsed([this](Timer&) { ++fires; }));
  }

  FakeTime time;
  std::shared_ptr<SteppedLoop> loop = std::make_shared<SteppedLoop>();
  int fires = 0;
};

TEST_F(TimerTest, FiresWhenTheRemainingTimeReachesZero) {
  Timer timer(1.0f, time, loop);
  Listen(timer);
  EXPECT_EQ(timer.TimeElapsed(), -1);
  timer.Start();
  std::vector<int> counts;
  for (int i = 0; i < 8; ++i) counts.push_back(Frame(0.25f));
  // Quarter seconds are exact in binary, so the remaining time hits 0 on frames 4 and 8 without
  // rounding drift.
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2}));
}

TEST_F(TimerTest, ALongFrameFiresOncePerStepUntilCaughtUp) {
  Timer timer(1.0f, time, loop);
  Listen(timer);
  timer.Start();
  EXPECT_EQ(Frame(3.5f), 1);
  // One fire per step: 1 - 3.5 = -2.5, then the interval is added back, giving -1.5. The next
  // frames fire at -1.51 and -0.52, which leaves 0.48, so the last frame does not fire.
  EXPECT_FLOAT_EQ(timer.TimeRemainingUntilElapsed(), -1.5f);
  EXPECT_EQ(Frame(0.01f), 2);
  EXPECT_EQ(Frame(0.01f), 3);
  EXPECT_GT(timer.TimeRemainingUntilElapsed(), 0);
  EXPECT_EQ(Frame(0.01f), 3);
}

TEST_F(TimerTest, AnIntervalOfZeroFiresEveryStep) {
  Timer timer(0.0f, time, loop);
  Listen(timer);
  timer.Start();
  Frame(0.1f);
  Frame(0.1f);
  // Adding back an interval of 0 leaves the remaining time at or below 0, so each step fires.
  EXPECT_EQ(Frame(0.1f), 3);
}

TEST_F(TimerTest, ShorteningTheIntervalFiresAtOnce) {
  Timer timer(10.0f, time, loop);
  Listen(timer);
  timer.Start();
  Frame(5.0f);
  timer.SetIntervalSeconds(2.0f);  // remaining 5 - 8 = -3: fires, then -1
  EXPECT_EQ(fires, 1);
  EXPECT_FLOAT_EQ(timer.TimeRemainingUntilElapsed(), -1.0f);
  EXPECT_EQ(Frame(0.001f), 2);
}

TEST_F(TimerTest, PauseKeepsProgressStopResetsAndStartTwiceStepsOnce) {
  Timer timer(1.0f, time, loop);
  Listen(timer);
  timer.Start();
  timer.Start();  // still one subscription
  Frame(0.5f);
  EXPECT_FLOAT_EQ(timer.GetTimeActiveStartToStop(), 0.5f);
  timer.Pause();
  Frame(5.0f);
  EXPECT_EQ(fires, 0);
  timer.Start();
  // The half second from before the pause still counts, so another 0.5 completes the interval; the
  // 5 seconds spent paused do not.
  EXPECT_EQ(Frame(0.5f), 1);
  timer.Stop();
  EXPECT_EQ(timer.TimeElapsed(), -1);
  EXPECT_EQ(timer.GetTimeActiveStartToStop(), 0);
  EXPECT_EQ(timer.TimeRemainingUntilElapsed(), 1.0f);
  EXPECT_EQ(loop->updates.Count(), 0);
}

TEST_F(TimerTest, AFailingSubscriberMakesTheTimerFireAgainNextStep) {
  Timer timer(1.0f, time, loop);
  bool fail = true;
  timer.SubscribeElapsed(Timer::TimerElapsed([&](Timer&) {
    ++fires;
    if (fail) throw std::runtime_error("listener failed");
  }));
  timer.Start();
  time.Advance(1.0f);
  EXPECT_THROW(loop->Step(), std::runtime_error);
  fail = false;
  // The exception left the step before the interval was added back, so the remaining time is still
  // used up and the next short frame fires again.
  EXPECT_EQ(Frame(0.01f), 2);
}

TEST_F(TimerTest, ADestroyedTimerLeavesTheUpdateList) {
  {
    Timer timer(1.0f, time, loop);
    timer.Start();
    EXPECT_EQ(loop->updates.Count(), 1);
  }
  EXPECT_EQ(loop->updates.Count(), 0);
  Frame(1.0f);  // nothing left to call into
}

// On the engine: a timer made without a source or a utility reads the engine's scaled clock and
// is stepped by the single main-loop utility's update list; it stands still at time scale 0.
TEST(TimerOnTheEngineTest, TheDefaultTimerFollowsScaledTimeOnTheMainLoop) {
  engine::Engine engine;
  auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<EngineHeartbeat>();
  // The utility is global, so one left behind by earlier code is removed before this test installs
  // its own.
  MainLoopUtility::Destroy();
  MainLoopUtility::Create(heartbeat, heartbeat);
  int fires = 0;
  {
    Timer timer(1.0f);
    timer.SubscribeElapsed(Timer::TimerElapsed([&](Timer&) { ++fires; }));
    timer.Start();
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
      engine.Step(0.25f);
      counts.push_back(fires);
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(timer.TimeElapsed(), 0.0f);
    engine.time().SetTimeScale(0);
    for (int i = 0; i < 8; ++i) engine.Step(0.25f);
    EXPECT_EQ(fires, 1);
    // Eight frames at scale 0 add no active time, so it stays at the four quarter seconds from
    // before.
    EXPECT_FLOAT_EQ(timer.GetTimeActiveStartToStop(), 1.0f);
    engine.time().SetTimeScale(1);
    for (int i = 0; i < 4; ++i) engine.Step(0.25f);
    EXPECT_EQ(fires, 2);
  }
  // The utility was created with a component of this local engine, so it is taken down before the
  // engine goes out of scope.
  MainLoopUtility::Destroy();
}

TEST(CountdownTimeTest, CountsDownOnRealTime) {
  FakeTime time;
  CountdownTime countdown(10.0f, time);
  time.scale = 0;  // the time scale does not matter
  time.realTime += 4;
  EXPECT_FLOAT_EQ(countdown.Remaining(), 6);
  EXPECT_FLOAT_EQ(countdown.TotalDuration(), 10);
  EXPECT_FALSE(countdown.IsFinished());
  time.realTime += 8;
  EXPECT_FLOAT_EQ(countdown.Remaining(), 0);
  EXPECT_TRUE(countdown.IsFinished());
  // After 4 + 8 = 12 seconds the remaining time stops at 0, while the total grows from 10 to the
  // time really spent.
  EXPECT_FLOAT_EQ(countdown.TotalDuration(), 12);
}

TEST(ElapsedTimeTest, ElapsedAndFractionFollowTheTotal) {
  struct Case {
    float total, remaining, after, elapsed, fraction;
  };
  // Elapsed starts at total minus remaining and then follows real time. In the second row 10 - 4 +
  // 5 = 11 passes the total, and only the fraction is capped, at 1.
  const std::vector<Case> cases = {
      {10, 4, 0, 6, 0.6f},
      {10, 4, 5, 11, 1.0f},
      {10, 15, 0, 0, 0.0f},  // remaining clamped to the total
      {10, -3, 0, 10, 1.0f},  // clamped to 0
      {0, 5, 0, 0, 1.0f},    // no total: finished, not a division by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.total << "/" << c.remaining << "+" << c.after);
    FakeTime time;
    ElapsedTime elapsed(c.total, c.remaining, time);
    time.realTime += c.after;
    EXPECT_FLOAT_EQ(elapsed.Elapsed(), c.elapsed);
    EXPECT_FLOAT_EQ(elapsed.ElapsedPercentage(), c.fraction);
  }
}

}  // namespace
}  // namespace vyk::library
