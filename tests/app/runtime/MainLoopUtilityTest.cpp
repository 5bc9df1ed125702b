#include "app/runtime/MainLoopUtility.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/FrameRoutines.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::library {
namespace {

using Sub = IHeartbeat::UpdateDelegate;

// Captures warning lines for the duration of a test.
class WarningCapture {
 public:
  WarningCapture() {
    old = Debug::SetSink([this](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Warning) warnings.emplace_back(pText);
    });
  }
  ~WarningCapture() { Debug::SetSink(old); }
  std::vector<std::string> warnings;

 private:
  Debug::Sink old;
};

class HeartbeatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = engine::GameObject::Create("_ContainerHeartbeat");
    heartbeat = object->AddComponent<EngineHeartbeat>();
  }
  void Frame() { engine.Step(1.0f / 30); }

  engine::Engine engine;
  engine::GameObject* object = nullptr;
  EngineHeartbeat* heartbeat = nullptr;
};

TEST_F(HeartbeatTest, EngineFrameCallsReachTheEventsLastSubscribedFirst) {
  std::vector<std::string> calls;
  heartbeat->SubscribeOnUpdate(Sub([&] { calls.push_back("update1"); }));
  heartbeat->SubscribeOnUpdate(Sub([&] { calls.push_back("update2"); }));
  heartbeat->SubscribeOnLateUpdate(Sub([&] { calls.push_back("late"); }));
  heartbeat->SubscribeOnApplicationPaused(IHeartbeat::PauseDelegate([&](bool p) {
    calls.push_back(p ? "paused" : "resumed");
  }));
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"update2", "update1", "late"}));
  calls.clear();
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"paused", "resumed"}));

  int fixed = 0;
  heartbeat->SubscribeOnFixedUpdate(Sub([&] { ++fixed; }));
  engine.Step(0.1f);  // several fixed steps of 0.02 s
  EXPECT_GE(fixed, 4);
}

TEST_F(HeartbeatTest, DestroyingWithSubscribersLeftWritesExactlyOneWarning) {
  WarningCapture capture;
  heartbeat->SubscribeOnUpdate(Sub([] {}));
  heartbeat->SubscribeOnLateUpdate(Sub([] {}));
  engine::DestroyImmediate(object);
#if defined(VYK_DEBUG)
  ASSERT_EQ(capture.warnings.size(), 1u);
  EXPECT_NE(capture.warnings[0].find("Delegate List for EngineHeartbeat._OnUpdate"), std::string::npos);
  EXPECT_NE(capture.warnings[0].find("Delegate List for EngineHeartbeat._OnLateUpdate"), std::string::npos);
#endif
}

TEST_F(HeartbeatTest, DestroyingWithoutSubscribersWritesNothing) {
  WarningCapture capture;
  heartbeat->SubscribeOnApplicationPaused(IHeartbeat::PauseDelegate([](bool) {}));  // not listed
  engine::DestroyImmediate(object);
  EXPECT_TRUE(capture.warnings.empty());
}

class MainLoopUtilityTest : public HeartbeatTest {
 protected:
  void SetUp() override {
    HeartbeatTest::SetUp();
    utility = std::make_shared<MainLoopUtility>(heartbeat, heartbeat, 1000);
  }
  void TearDown() override { utility->Dispose(); }
  std::shared_ptr<MainLoopUtility> utility;
};

struct SelfRemover {
  MainLoopUtility* utility;
  int calls = 0;
  void OnUpdate() {
    ++calls;
    utility->UnsubscribeOnUpdate(Sub::From(this, &SelfRemover::OnUpdate));
  }
};

TEST_F(MainLoopUtilityTest, UpdateListRunsBeforeQueuedActionsAndSubscribersCanLeave) {
  std::vector<std::string> calls;
  SelfRemover remover{utility.get()};
  utility->SubscribeOnUpdate(Sub([&] { calls.push_back("first"); }));
  utility->SubscribeOnUpdate(Sub::From(&remover, &SelfRemover::OnUpdate));
  utility->SubscribeOnUpdate(Sub([&] { calls.push_back("last"); }));
  std::thread([&] {
    utility->RunOnMainThread([&] { calls.push_back("queued1"); });
    utility->RunOnMainThread([&] { calls.push_back("queued2"); });
  }).join();
  EXPECT_TRUE(calls.empty());  // queued from another thread: nothing ran yet
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"last", "first", "queued1", "queued2"}));
  calls.clear();
  Frame();
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"last", "first"}));
}

TEST_F(MainLoopUtilityTest, RunOnMainThreadOnTheMainThreadRunsAtOnce) {
  bool ran = false;
  utility->RunOnMainThread([&] {
    bool inner = false;
    utility->RunOnMainThread([&] { inner = true; });
    ran = inner;
  });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(utility->IsMainThread());
  bool otherThread = true;
  std::thread([&] { otherThread = utility->IsMainThread(); }).join();
  EXPECT_FALSE(otherThread);
}

TEST_F(MainLoopUtilityTest, FailuresLeaveOrDropQueuedActionsAsDocumented) {
  std::vector<std::string> calls;
  bool failUpdate = true;
  utility->SubscribeOnUpdate(Sub([&] {
    if (failUpdate) throw std::runtime_error("update failed");
  }));
  std::thread([&] {
    utility->RunOnMainThread([&] { calls.push_back("a"); });
    utility->RunOnMainThread([&] { throw std::runtime_error("action failed"); });
    utility->RunOnMainThread([&] { calls.push_back("c"); });
  }).join();
  Frame();  // the update list fails: the queue stays
  EXPECT_TRUE(calls.empty());
  failUpdate = false;
  Frame();  // "a" runs, the failing action drops "c"
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(MainLoopUtilityTest, DisposeStopsEverythingOnce) {
  int updates = 0;
  utility->SubscribeOnUpdate(Sub([&] { ++updates; }));
  utility->Dispose();
  EXPECT_FALSE(utility->IsMainThread());
  bool ran = false;
  utility->RunOnMainThread([&] { ran = true; });
  EXPECT_FALSE(ran);
  utility->Dispose();  // nothing more
  Frame();
  EXPECT_EQ(updates, 0);
  EXPECT_FALSE(static_cast<bool>(utility->StartRoutine(FrameRoutines::DelayAfterOneFrame([] {}))));
}

TEST_F(MainLoopUtilityTest, RoutinesRunLaterStepsInLaterFrames) {
  std::vector<int> steps;
  auto counting = [&](int pId) -> engine::Routine {
    steps.push_back(pId * 10 + 1);
    co_yield nullptr;
    steps.push_back(pId * 10 + 2);
    co_yield nullptr;
    steps.push_back(pId * 10 + 3);
  };
  engine::Coroutine stopped = utility->StartRoutine(counting(1));
  engine::Coroutine kept = utility->StartRoutine(counting(2));
  EXPECT_EQ(steps, (std::vector<int>{11, 21}));  // first steps run inside the call
  utility->StopRoutine(stopped);
  Frame();
  Frame();
  EXPECT_EQ(steps, (std::vector<int>{11, 21, 22, 23}));
  EXPECT_TRUE(kept.IsDone());
  utility->StopRoutine(engine::Coroutine());  // no handle: nothing
}

TEST_F(MainLoopUtilityTest, StartRoutineAfterTheRunnerIsGoneReturnsNoHandle) {
  engine::DestroyImmediate(object);
  EXPECT_FALSE(static_cast<bool>(utility->StartRoutine(FrameRoutines::DelayAfterOneFrame([] {}))));
}

TEST(MainLoopUtilityInstanceTest, CreateKeepsTheFirstAndInjectFillsOnlyAnEmptySlot) {
  engine::Engine engine;
  auto* heartbeat = engine::GameObject::Create("hb")->AddComponent<EngineHeartbeat>();
  MainLoopUtility::Destroy();
  MainLoopUtility::Create(heartbeat, heartbeat, 5);
  auto first = MainLoopUtility::Instance();
  ASSERT_NE(first, nullptr);
  MainLoopUtility::Create(heartbeat, heartbeat);
  EXPECT_EQ(MainLoopUtility::Instance(), first);
  MainLoopUtility::Inject(std::make_shared<MainLoopUtility>(nullptr, nullptr, 1));
  EXPECT_EQ(MainLoopUtility::Instance(), first);
  MainLoopUtility::Destroy();
  EXPECT_FALSE(MainLoopUtility::HasInstance());
  EXPECT_FALSE(first->IsMainThread());  // disposed by Destroy
  MainLoopUtility::Destroy();           // nothing to destroy
  auto* heartbeat2 = engine::GameObject::Create("hb2")->AddComponent<EngineHeartbeat>();
  MainLoopUtility::Create(heartbeat2, heartbeat2);
  EXPECT_NE(MainLoopUtility::Instance(), first);
  MainLoopUtility::Destroy();
}

// ----- Ready-made routines, stepped frame by frame -----

TEST_F(MainLoopUtilityTest, FrameRoutinesCallBackAtTheDocumentedStep) {
  struct Case {
    const char* name;
    std::function<engine::Routine(std::function<void()>)> make;
    int expectedFrame;  // frames stepped before the callback ran; 0 = inside StartRoutine
  };
  const std::vector<Case> cases = {
      {"DelayAfterOneFrame", [](auto cb) { return FrameRoutines::DelayAfterOneFrame(cb); }, 1},
      {"DelayAfterFrames(0)", [](auto cb) { return FrameRoutines::DelayAfterFrames(0, cb); }, 0},
      {"DelayAfterFrames(3)", [](auto cb) { return FrameRoutines::DelayAfterFrames(3, cb); }, 3},
      {"WaitForCondition(true)", [](auto cb) { return FrameRoutines::WaitForCondition([] { return true; }, cb); }, 0},
      {"WaitForEndOfFrame", [](auto cb) { return FrameRoutines::WaitForEndOfFrame(cb); }, 1},
      {"Repeating(0, d)", [](auto cb) { return FrameRoutines::Repeating(0, 1.0f, nullptr, cb); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int frames = 0;
    int calledAt = -1;
    utility->StartRoutine(c.make([&] { calledAt = frames; }));
    while (calledAt < 0 && frames < 10) {
      ++frames;
      Frame();
    }
    EXPECT_EQ(calledAt, c.expectedFrame);
  }
}

TEST_F(MainLoopUtilityTest, RepeatingWithoutDelayRunsEverythingInTheFirstStep) {
  std::vector<int> calls;
  utility->StartRoutine(FrameRoutines::Repeating(3, 0, [&](int i) { calls.push_back(i); }, [&] { calls.push_back(-1); }));
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, -1}));
}

TEST_F(MainLoopUtilityTest, WaitForConditionChecksEveryFrame) {
  bool ready = false;
  bool called = false;
  utility->StartRoutine(FrameRoutines::WaitForCondition([&] { return ready; }, [&] { called = true; }));
  Frame();
  Frame();
  EXPECT_FALSE(called);
  ready = true;
  Frame();
  EXPECT_TRUE(called);
}

}  // namespace
}  // namespace vyk::library
