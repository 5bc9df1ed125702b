// Work handed from real worker threads to the main loop, through the real main-loop
// utility stepped by the engine frame by frame.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "core/AsynchronousDelegate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::library {
namespace {

// The real utility, telling the test each time another thread queued main-thread work.
class SignallingMainLoopUtility : public MainLoopUtility {
 public:
  using MainLoopUtility::MainLoopUtility;
  void RunOnMainThread(std::function<void()> pAction) override {
    const bool queued = !IsMainThread();
    MainLoopUtility::RunOnMainThread(std::move(pAction));
    if (queued && onQueued) onQueued();
  }
  std::function<void()> onQueued;
};

class MainThreadHandOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<EngineHeartbeat>();
    utility = std::make_shared<SignallingMainLoopUtility>(heartbeat, heartbeat, 1000);
    utility->onQueued = [this] { Signal(); };
    runner = std::make_unique<TaskRunner>(utility);
  }
  void TearDown() override { utility->Dispose(); }

  // Steps frames until pDone holds; between frames it waits (on a condition, not a clock)
  // until a worker has handed something over.
  void FramesUntil(const std::function<bool()>& pDone, int pMaxFrames = 1000) {
    for (int frame = 0; frame < pMaxFrames && !pDone(); ++frame) {
      {
        std::unique_lock<std::mutex> guard(lock);
        handedOver.wait(guard, [&] { return pending > 0; });
        pending = 0;
      }
      engine.Step(1.0f / 30);
    }
  }

 public:
  // Called on the worker thread after it queued main-thread work (or let a job go).
  void Signal() {
    {
      std::lock_guard<std::mutex> guard(lock);
      ++pending;
    }
    handedOver.notify_all();
  }

 protected:
  engine::Engine engine;
  EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<SignallingMainLoopUtility> utility;
  std::unique_ptr<TaskRunner> runner;
  std::mutex lock;
  std::condition_variable handedOver;
  int pending = 0;
};

TEST_F(MainThreadHandOverTest, APoolResultReachesAMainThreadContinuationInALaterFrame) {
  const auto mainId = std::this_thread::get_id();
  std::thread::id continuationThread;
  int shown = 0;
  int framesBefore = -1;
  auto gate = runner->CreateDummyTask();
  auto shownTask = gate->ThenRun([] { return 6; })
                       ->ThenRun([](const int& pValue) { return pValue * 7; })
                       ->ThenRunInMainThread([&](const int& pValue) {
                         continuationThread = std::this_thread::get_id();
                         shown = pValue;
                         framesBefore = engine.time().frameCount();
                       });
  gate->Done();
  FramesUntil([&] { return shownTask->IsFinished(); });
  EXPECT_EQ(shown, 42);
  EXPECT_EQ(continuationThread, mainId);
  EXPECT_GE(framesBefore, 1);  // ran inside a frame's step, not inside Done
}

TEST_F(MainThreadHandOverTest, AFailedPoolStepIsRecoveredOnTheMainThread) {
  std::string recovered;
  auto task = runner->RunTask([]() -> int { throw std::runtime_error("decode failed"); })
                  ->RecoverInMainThreadWith([&](std::exception_ptr pError) {
                    try {
                      std::rethrow_exception(pError);
                    } catch (const std::exception& e) {
                      recovered = e.what();
                    }
                    return -1;
                  });
  FramesUntil([&] { return task->IsFinished(); });
  EXPECT_EQ(recovered, "decode failed");
  EXPECT_EQ(task->Result(), -1);
}

TEST_F(MainThreadHandOverTest, AnAsynchronousDelegateCallsBackOnTheMainThread) {
  std::atomic<bool> workRan{false};
  std::thread::id callbackThread;
  bool called = false;
  auto job = AsynchronousDelegate::Create(
      utility,
      [&] { workRan = true; },
      [&](AsynchronousDelegate& pSelf) {
        called = std::any_cast<int>(pSelf.Data()) == 5;
        callbackThread = std::this_thread::get_id();
      },
      5);
  job->Start();
  job.reset();  // keeps itself alive until the callback
  FramesUntil([&] { return called; });
  EXPECT_TRUE(workRan.load());
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

TEST_F(MainThreadHandOverTest, AFailingAsynchronousDelegateNeverCallsBack) {
  // The job's data signals when the job is destroyed, which happens once the worker has let
  // it go after the failure. A callback queued by mistake would keep the job alive and
  // signal through the utility instead; either way the frames stepped then show it.
  struct SignalsWhenDestroyed {
    explicit SignalsWhenDestroyed(MainThreadHandOverTest* pTest) : test(pTest) {}
    SignalsWhenDestroyed(const SignalsWhenDestroyed&) = delete;
    ~SignalsWhenDestroyed() { test->Signal(); }
    MainThreadHandOverTest* test;
  };
  bool called = false;
  auto job = AsynchronousDelegate::Create(
      utility, [] { throw std::runtime_error("work failed"); }, [&](AsynchronousDelegate&) { called = true; },
      std::make_shared<SignalsWhenDestroyed>(this));
  job->Start();
  job.reset();
  FramesUntil([] { return false; }, 1);
  engine.Step(1.0f / 30);
  EXPECT_FALSE(called);
}

TEST_F(MainThreadHandOverTest, ContinuationsHandedOverAfterDisposalAreDropped) {
  auto gate = runner->CreateDummyTask();
  bool ran = false;
  auto last = gate->ThenRunInMainThread([&] { ran = true; });
  utility->Dispose();
  std::thread([&] { gate->Done(); }).join();
  engine.Step(1.0f / 30);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(last->IsFinished());
}

}  // namespace
}  // namespace vyk::library
