/*
 * Steps a polling requester by hand against a fake clock and fake tasks, so retry pacing and
 * time-outs run without real waiting. Make gives the requester two lambdas: one records each task
 * it hands out in tasks, the other reads now. A test changes the fields of a recorded task, then
 * calls Frame to advance the clock and take one step, and checks Result and the number of tasks.
 */
#include "core/PersistentRequester.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace vyk::library {
namespace {

struct Reply {
  // A virtual function makes Reply polymorphic, which a run-time type check through a Reply
  // pointer needs.
  virtual ~Reply() = default;
};
struct Wanted : Reply {};
struct Other : Reply {};

struct FakeTask {
  bool finished = false;
  std::shared_ptr<Reply> reply;
  bool fail = false;
  bool IsFinished() const { return finished; }
  std::shared_ptr<Reply> Result() {
    if (fail) throw std::runtime_error("connection dropped");
    return reply;
  }
};

class PersistentRequesterTest : public ::testing::Test {
 protected:
  using Requester = PersistentRequester<Wanted, Reply, FakeTask>;
  // Both lambdas capture the fixture, so the requester must not outlive it.
  std::unique_ptr<Requester> Make() {
    return std::make_unique<Requester>(
        [this] {
          tasks.push_back(std::make_shared<FakeTask>());
          return tasks.back();
        },
        [this] { return now; });
  }
  // One frame: the clock advances, then the routine takes its step.
  bool Frame(Requester& pRequester, float pSeconds = 0.1f) {
    now += pSeconds;
    return pRequester.Enumerator.Step();
  }

  float now = 100.0f;
  std::vector<std::shared_ptr<FakeTask>> tasks;
};

TEST_F(PersistentRequesterTest, FirstRequestAtOnceAndRetryOnAnotherReplyType) {
  auto requester = Make();
  EXPECT_TRUE(requester->Enumerator.Step());
  ASSERT_EQ(tasks.size(), 1u);
  tasks[0]->finished = true;
  tasks[0]->reply = std::make_shared<Other>();
  EXPECT_TRUE(Frame(*requester));  // not a Wanted: waits for the pace
  EXPECT_EQ(requester->Result, nullptr);
  // The clock now reads 101.1, which is 1.1 s after the request at 100; the next frame reaches
  // 102.1.
  EXPECT_TRUE(Frame(*requester, 1.0f));
  EXPECT_EQ(tasks.size(), 1u);
  EXPECT_TRUE(Frame(*requester, 1.0f));
  ASSERT_EQ(tasks.size(), 2u);  // 2 s after the first request
  tasks[1]->finished = true;
  tasks[1]->reply = std::make_shared<Wanted>();
  EXPECT_FALSE(Frame(*requester));
  EXPECT_EQ(requester->Result, tasks[1]->reply);
}

TEST_F(PersistentRequesterTest, TimedOutRequestIsAbandonedAndItsLateReplyIgnored) {
  auto requester = Make();
  requester->Enumerator.Step();
  ASSERT_EQ(tasks.size(), 1u);
  // The clock goes to 109 and then 110.5, so the request is 10.5 s old before its reply appears.
  EXPECT_TRUE(Frame(*requester, 9.0f));
  EXPECT_TRUE(Frame(*requester, 1.5f));  // time-out flagged
  tasks[0]->finished = true;
  tasks[0]->reply = std::make_shared<Wanted>();
  EXPECT_TRUE(Frame(*requester));  // the late reply is ignored; a new request goes out
  EXPECT_EQ(requester->Result, nullptr);
  EXPECT_EQ(tasks.size(), 2u);
}

TEST_F(PersistentRequesterTest, FailedRequestEndsTheRoutineWithItsError) {
  auto requester = Make();
  requester->Enumerator.Step();
  tasks[0]->finished = true;
  tasks[0]->fail = true;
  // The exception from Result() passes out through Step to the caller.
  EXPECT_THROW(Frame(*requester), std::runtime_error);
  EXPECT_TRUE(requester->Enumerator.IsDone());
  EXPECT_EQ(requester->Result, nullptr);
}

}  // namespace
}  // namespace vyk::library
