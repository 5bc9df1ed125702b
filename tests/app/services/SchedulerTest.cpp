/*
 * Drives the schedulers with a clock and a main loop that the tests move by hand. A scheduled call
 * waits until its delay has passed, and an update of the loop then runs what is due. Time must
 * therefore advance before the updates are invoked, which is the order Frame keeps. An optional
 * tag marks a pending call, so that it can be cancelled and a second call under the same tag is
 * refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/AshveldScheduler.h"
#include "app/runtime/DefaultScheduler.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/app/FakeTime.h"

namespace vyk::library {
namespace {

using testing::FakeTime;

// Keeps the update subscribers in a public action, so a test can invoke one step itself and count
// who is still subscribed.
class SteppedLoop : public testing::FakeMainLoop {
 public:
  void SubscribeOnUpdate(const UpdateDelegate& pSubscriber) override { updates.Subscribe(pSubscriber); }
  void UnsubscribeOnUpdate(const UpdateDelegate& pSubscriber) override { updates.Unsubscribe(pSubscriber); }
  LightweightAction<> updates;
};

class SchedulerTest : public ::testing::Test {
 protected:
  void Frame(float pDelta) {
    time.Advance(pDelta);
    loop->updates.Invoke();
  }
  FakeTime time;
  std::shared_ptr<SteppedLoop> loop = std::make_shared<SteppedLoop>();
  // Built from loop and the address of time, so both must stay declared above it.
  DefaultScheduler scheduler{loop, &time};
  std::vector<std::string> calls;
};

TEST_F(SchedulerTest, CallsRunInDeadlineOrderOnceTheirDeadlinePassed) {
  scheduler.Schedule(0.3f, [&] { calls.push_back("late"); });
  scheduler.Schedule(0.1f, [&] { calls.push_back("early"); });
  scheduler.Schedule(0.0f, std::any(7), [&](const std::any& p) {
    calls.push_back("param" + std::to_string(std::any_cast<int>(p)));
  });
  scheduler.Schedule(0.1f, [&] { calls.push_back("early2"); });
  EXPECT_TRUE(calls.empty());
  Frame(0.1f);  // 0.1 is not strictly later than the deadlines of 0.1
  EXPECT_EQ(calls, (std::vector<std::string>{"param7"}));
  Frame(0.1f);
  // The clock is now about 0.4 past the start, beyond the 0.3 deadline of "late", which was
  // registered first but runs last.
  Frame(0.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"param7", "early", "early2", "late"}));
}

TEST_F(SchedulerTest, APendingTagRefusesASecondCall) {
  int first = 0, second = 0;
  scheduler.Schedule(5, [&] { ++first; }, "tag");
  scheduler.Schedule(1, [&] { ++second; }, "tag");
  // After 2 the refused call would have been due with its delay of 1; after 6 in total the first
  // call, with its delay of 5, runs.
  Frame(2);
  Frame(4);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  scheduler.Schedule(1, [&] { ++second; }, "tag");  // free again after the call ran
  Frame(2);
  EXPECT_EQ(second, 1);

  int untagged = 0;
  scheduler.Schedule(0, [&] { ++untagged; });
  scheduler.Schedule(0, [&] { ++untagged; });
  Frame(1);
  EXPECT_EQ(untagged, 2);
}

TEST_F(SchedulerTest, ACallbackCannotRescheduleUnderItsOwnTag) {
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    // The tag is still held while its callback runs, so this call is refused and runs stays at 1;
    // the tag is free once the callback has returned.
    scheduler.Schedule(0, again, "self");
  };
  scheduler.Schedule(0, again, "self");
  Frame(1);
  Frame(1);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(scheduler.IsTagPending("self"));
}

TEST_F(SchedulerTest, CancelRemovesTheCallAndFreesItsTag) {
  bool ran = false;
  scheduler.Schedule(1, [&] { ran = true; }, "t");
  scheduler.Cancel("t");
  // Cancelling without a tag or with an unknown one must leave the scheduler usable.
  scheduler.Cancel(std::nullopt);
  scheduler.Cancel("unknown");
  bool replacement = false;
  scheduler.Schedule(1, [&] { replacement = true; }, "t");
  Frame(2);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(replacement);
}

TEST_F(SchedulerTest, AThrowingCallbackLeavesTheStepButFreesItsTag) {
  scheduler.Schedule(0.1f, [] { throw std::runtime_error("callback failed"); }, "t");
  scheduler.Schedule(0.2f, [&] { calls.push_back("next"); });
  time.Advance(1);
  // Both calls are due in this step, but the exception leaves it before "next" is reached; that
  // call stays pending and runs in the following step.
  EXPECT_THROW(loop->updates.Invoke(), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(scheduler.IsTagPending("t"));
  Frame(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"next"}));
}

TEST_F(SchedulerTest, DisposeStopsTheSteps) {
  scheduler.Schedule(0, [&] { calls.push_back("never"); });
  scheduler.Dispose();
  Frame(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(loop->updates.Count(), 0);
}

TEST(AshveldSchedulerTest, ResetDropsPendingCallsAndFreesTags) {
  FakeTime time;
  auto loop = std::make_shared<SteppedLoop>();
  quillon::AshveldScheduler scheduler(loop, &time);
  int runs = 0;
  scheduler.Schedule(1, [&] { ++runs; }, "t");
  scheduler.Reset();
  EXPECT_EQ(scheduler.Scheduler().PendingCount(), 0);
  scheduler.Schedule(1, [&] { runs += 10; }, "t");
  time.Advance(2);
  loop->updates.Invoke();
  // 10 means that only the second call ran: the dropped one would have added 1, and a tag still
  // held would have refused the second.
  EXPECT_EQ(runs, 10);
  EXPECT_EQ(quillon::AshveldScheduler::RESET_FLAGS, 3);
  EXPECT_EQ(quillon::AshveldScheduler::RESET_PRIORITY, 2147483647);
}

}  // namespace
}  // namespace vyk::library
