#include "app/runtime/RoutineProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/FakeTime.h"

namespace vyk::library {
namespace {

using testing::FakeTime;

class RoutineProcessorTest : public ::testing::Test {
 protected:
  RoutineProcessorTest() {
    processor.SubscribeRoutineFinished(RoutineProcessor::RoutineFinishedCallback(
        [this](uint32_t pId, RoutineProcessor&) { finished.push_back(pId); }));
  }
  void Log(const std::string& pEntry) { log.push_back(pEntry); }
  // One frame: the clock moves, then the owner steps the processor.
  void Frame(float pDelta = 0.1f) {
    time.Advance(pDelta);
    Log("|");
    processor.Update();
  }

  FakeTime time;
  RoutineProcessor processor;
  std::vector<std::string> log;
  std::vector<uint32_t> finished;
};

TEST_F(RoutineProcessorTest, NothingRunsBeforeTheFirstUpdate) {
  EXPECT_EQ(processor.Count(), 0);
  auto body = [this]() -> engine::Routine {
    Log("a1");
    co_yield nullptr;
    Log("a2");
  };
  RoutineSubstitute handle = processor.StartRoutine(body());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(processor.Count(), 1);
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"|", "a1", "|", "a2"}));
  EXPECT_EQ(finished, (std::vector<uint32_t>{handle.Id()}));
  EXPECT_EQ(processor.Count(), 0);
}

TEST_F(RoutineProcessorTest, ARoutineStartedDuringAnUpdateRunsInALaterPassOfIt) {
  auto child = [this]() -> engine::Routine {
    Log("child");
    co_return;
  };
  auto parent = [this, child]() -> engine::Routine {
    Log("parent");
    processor.StartRoutine(child());
    co_yield nullptr;
  };
  processor.StartRoutine(parent());
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"|", "parent", "child"}));
}

TEST_F(RoutineProcessorTest, AwaitingAnotherRoutineResumesInThePassAfterItFinishes) {
  RoutineSubstitute b;
  auto bBody = [this]() -> engine::Routine {
    Log("b");
    co_return;
  };
  auto aBody = [this, &b, bBody]() -> engine::Routine {
    Log("a1");
    b = processor.StartRoutine(bBody());
    co_await b;
    Log("a2");
  };
  RoutineSubstitute a = processor.StartRoutine(aBody());
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"|", "a1", "b", "a2"}));
  // Both reported at the end of the update, in finishing order.
  EXPECT_EQ(finished, (std::vector<uint32_t>{b.Id(), a.Id()}));
}

TEST_F(RoutineProcessorTest, WaitersAreReleasedInOrderAndAnAwaitedRoutineMustBeFoundRunning) {
  RoutineSubstitute gate;
  auto gateBody = [this]() -> engine::Routine {
    co_yield nullptr;  // still running at the next update
    Log("gate");
  };
  auto waiter = [this, &gate](std::string pName) -> engine::Routine {
    co_await gate;
    Log(pName);
  };
  gate = processor.StartRoutine(gateBody());
  Frame();  // gate yields; it is back in the runnable list
  processor.StartRoutine(waiter("w1"));
  processor.StartRoutine(waiter("w2"));
  // The waiters start after gate in the next update; gate is then stepping, so it is not
  // found running and they are dropped: the dependable way is to start and await in one step.
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"|", "|", "gate"}));
  EXPECT_EQ(processor.Count(), 0);

  log.clear();
  RoutineSubstitute inner;
  auto innerBody = [this]() -> engine::Routine {
    Log("inner");
    co_return;
  };
  auto first = [this, &inner, innerBody]() -> engine::Routine {
    inner = processor.StartRoutine(innerBody());
    co_await inner;
    Log("first");
  };
  auto second = [this, &inner]() -> engine::Routine {
    co_await inner;  // same pass: inner was just started, so it is found running
    Log("second");
  };
  processor.StartRoutine(first());
  processor.StartRoutine(second());
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"|", "inner", "first", "second"}));
}

TEST_F(RoutineProcessorTest, FrameAndSecondWaitsResumeWhenTheyEnd) {
  auto frames = [this](int pCount, std::string pName) -> engine::Routine {
    co_await PauseForFrames(pCount, time);
    Log(pName);
  };
  auto seconds = [this](float pSeconds, std::string pName) -> engine::Routine {
    co_await PauseForSeconds(pSeconds, time);
    Log(pName);
  };
  processor.StartRoutine(frames(0, "f0"));
  processor.StartRoutine(seconds(0, "s0"));
  processor.StartRoutine(frames(1, "f1"));
  processor.StartRoutine(seconds(0.25f, "s0.25"));
  Frame(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"|", "s0", "f0"}));  // seconds released before frames
  EXPECT_EQ(processor.Count(), 2);                                // still waiting
  Frame(0.1f);
  Frame(0.1f);  // 0.2 s since the wait was made: not yet
  Frame(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"|", "s0", "f0", "|", "f1", "|", "|", "s0.25"}));
}

TEST_F(RoutineProcessorTest, AnUnsupportedYieldEndsTheRoutine) {
  auto body = [this]() -> engine::Routine {
    Log("before");
    co_yield 42;
    Log("after");
  };
  RoutineSubstitute handle = processor.StartRoutine(body());
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"|", "before", "|"}));
  EXPECT_EQ(finished, (std::vector<uint32_t>{handle.Id()}));
}

TEST_F(RoutineProcessorTest, CancelAndClearRemoveWithoutAReport) {
  auto waiting = [this]() -> engine::Routine {
    co_await PauseForSeconds(100, time);
    Log("never");
  };
  RoutineSubstitute handle = processor.StartRoutine(waiting());
  EXPECT_FALSE(processor.CancelRoutine(handle.Id() + 1000));
  Frame();
  EXPECT_EQ(processor.Count(), 1);
  EXPECT_TRUE(processor.CancelRoutine(handle.Id()));
  EXPECT_EQ(processor.Count(), 0);
  processor.StartRoutine(waiting());
  processor.Clear();
  Frame();
  EXPECT_EQ(processor.Count(), 0);
  EXPECT_TRUE(finished.empty());
}

TEST_F(RoutineProcessorTest, IdsIncreaseByOneAcrossProcessors) {
  RoutineProcessor other;
  EXPECT_EQ(other.ProcessorId(), processor.ProcessorId() + 1);
  auto empty = []() -> engine::Routine { co_return; };
  RoutineSubstitute first = processor.StartRoutine(empty());
  RoutineSubstitute second = other.StartRoutine(empty());
  EXPECT_EQ(second.Id(), first.Id() + 1);
  EXPECT_EQ(second.ProcessorId(), other.ProcessorId());
  EXPECT_FALSE(first == second);
  EXPECT_TRUE(first == RoutineSubstitute(first));
}

TEST_F(RoutineProcessorTest, AFailingStepLeavesUpdateAndOthersSurvive) {
  auto failing = []() -> engine::Routine {
    throw std::runtime_error("step failed");
    co_return;
  };
  auto steady = [this]() -> engine::Routine {
    for (;;) {
      Log("steady");
      co_yield nullptr;
    }
  };
  processor.StartRoutine(steady());
  processor.StartRoutine(failing());
  time.Advance(0.1f);
  EXPECT_THROW(processor.Update(), std::runtime_error);
  Frame();
  Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "steady"), 2);  // skipped the update after the failure
}

TEST_F(RoutineProcessorTest, APassBoundStopsRoutinesThatNeverLetAnUpdateEnd) {
  int steps = 0;
  auto spinner = [this, &steps]() -> engine::Routine {
    for (;;) {
      ++steps;
      co_await PauseForFrames(0, time);
    }
  };
  processor.StartRoutine(spinner());
  Frame();
  EXPECT_EQ(steps, RoutineProcessor::MAX_PASSES_PER_UPDATE);
  EXPECT_EQ(processor.Count(), 1);
}

}  // namespace
}  // namespace vyk::library
