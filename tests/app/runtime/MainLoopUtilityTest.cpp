#include "app/runtime/MainLoopUtility.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/FrameRoutines.h"
#include "app/runtime/SingletonHolder.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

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

// The GUI heartbeat calls its GUI subscribers in the engine's immediate-mode pass, and its leak
// report lists them beside the three update events.
TEST(GuiHeartbeatTest, GuiSubscribersRunInTheGuiPassAndAreListedWhenLeft) {
  engine::Engine engine;
  engine::GameObject* object = engine::GameObject::Create("DebugMenu");
  auto* heartbeat = object->AddComponent<EngineGuiHeartbeat>();
  std::vector<std::string> calls;
  heartbeat->SubscribeOnLateUpdate(Sub([&] { calls.push_back("late"); }));
  const IGUIHeartbeat::GuiDelegate gui([&] { calls.push_back("gui"); });
  heartbeat->SubscribeOnGui(gui);
  engine.Step(1.0f / 30);
  EXPECT_EQ(calls, (std::vector<std::string>{"late", "gui"}));
  heartbeat->UnsubscribeOnGui(gui);
  calls.clear();
  engine.Step(1.0f / 30);
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));

  auto* menu = engine::GameObject::Create("OtherMenu")->AddComponent<EngineGuiHeartbeat>();
  menu->SubscribeOnGui(IGUIHeartbeat::GuiDelegate([] {}));
  WarningCapture capture;
  engine::DestroyImmediate(menu->gameObject());
#if defined(VYK_DEBUG)
  ASSERT_EQ(capture.warnings.size(), 1u);
  EXPECT_NE(capture.warnings[0].find("Delegate List for EngineGuiHeartbeat.OnGui"), std::string::npos)
      << capture.warnings[0];
#endif
}

TEST_F(HeartbeatTest, DestroyingWithoutSubscribersWritesNothing) {
  WarningCapture capture;
  heartbeat->SubscribeOnApplicationPaused(IHeartbeat::PauseDelegate([](bool) {}));  // not listed
  engine::DestroyImmediate(object);
  EXPECT_TRUE(capture.warnings.empty());
}

// The holder of the permanent scene object keeps its object through a scene load while the
// application runs, and publishes its transform for other permanent objects.
TEST(SingletonHolderTest, ThePermanentObjectOutlivesASceneLoad) {
  engine::Engine engine;
  engine::SceneManager::RegisterScene("SingletonHolderNextScene", [](engine::Scene) { engine::GameObject::Create("NextRoot"); });
  engine::GameObject* object = engine::GameObject::Create("_SingletonHolder");
  auto* holder = object->AddComponent<SingletonHolder>();
  engine::GameObject* plain = engine::GameObject::Create("Plain");
  engine::Ref<engine::GameObject> kept(object);
  engine::Ref<engine::GameObject> dropped(plain);
  EXPECT_EQ(holder->sceneObject(), object);
  EXPECT_EQ(SingletonHolder::PermanentSceneObjectParent(), object->transform());
  engine::SceneManager::LoadSceneAsync("SingletonHolderNextScene");
  engine.Step(1.0f / 30);
  engine.Step(1.0f / 30);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "SingletonHolderNextScene");
  EXPECT_EQ(dropped.Get(), nullptr);
  ASSERT_EQ(kept.Get(), object);
  EXPECT_EQ(SingletonHolder::PermanentSceneObjectParent(), kept->transform());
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

// The utility's late, fixed and pause lists follow the heartbeat's events, and its low-memory
// list the platform's warning; none of them is reached once the utility is disposed.
TEST_F(MainLoopUtilityTest, ItsOwnListsFollowTheHeartbeatAndTheLowMemoryWarning) {
  std::vector<std::string> calls;
  int fixed = 0;
  utility->SubscribeOnLateUpdate(Sub([&] { calls.push_back("late"); }));
  utility->SubscribeOnFixedUpdate(Sub([&] { ++fixed; }));
  utility->SubscribeOnApplicationPaused(IHeartbeat::PauseDelegate([&](bool p) {
    calls.push_back(p ? "paused" : "resumed");
  }));
  utility->SubscribeOnLowMemoryWarning(IMainLoopUtility::LowMemoryDelegate([&] { calls.push_back("low memory"); }));
  engine.Step(0.1f);  // several fixed steps of 0.02 s
  EXPECT_GE(fixed, 4);
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  engine.RaiseLowMemory();
  EXPECT_EQ(calls, (std::vector<std::string>{"late", "paused", "resumed", "low memory"}));

  utility->Dispose();
  calls.clear();
  fixed = 0;
  engine.Step(0.1f);
  engine.SetApplicationPaused(true);
  engine.RaiseLowMemory();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(fixed, 0);
}

// The leak listing names each update list that still has subscribers, and only those.
TEST_F(MainLoopUtilityTest, TheLeakListingNamesTheUpdateListsLeft) {
  EXPECT_EQ(utility->GetAllDelegatesListText(), "");
  {
    WarningCapture capture;
    utility->PrintLeakedDelegates();
    EXPECT_TRUE(capture.warnings.empty());
  }
  utility->SubscribeOnUpdate(Sub([] {}));
  utility->SubscribeOnFixedUpdate(Sub([] {}));
  utility->SubscribeOnApplicationPaused(IHeartbeat::PauseDelegate([](bool) {}));  // not listed
  const std::string listing = utility->GetAllDelegatesListText();
  EXPECT_EQ(listing.rfind("Delegate List for MainLoopUtility.OnUpdateEvent\n\t", 0), 0u) << listing;
  EXPECT_NE(listing.find("\nDelegate List for MainLoopUtility.OnFixedUpdateEvent\n\t"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("OnLateUpdateEvent"), std::string::npos) << listing;
  WarningCapture capture;
  utility->PrintLeakedDelegates();
#if defined(VYK_DEBUG)
  ASSERT_EQ(capture.warnings.size(), 1u);
  EXPECT_NE(capture.warnings[0].find(listing), std::string::npos);
#endif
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

// A scaled delay stands still while the time scale is 0; a real-time delay does not.
TEST_F(MainLoopUtilityTest, DelayAfterTimeWaitsOnScaledOrRealTime) {
  bool scaled = false;
  bool realtime = false;
  engine.time().SetTimeScale(0);
  utility->StartRoutine(FrameRoutines::DelayAfterTime(0.2f, [&] { scaled = true; }, false));
  utility->StartRoutine(FrameRoutines::DelayAfterTime(0.2f, [&] { realtime = true; }, true));
  Frame();
  EXPECT_FALSE(realtime);
  for (int i = 0; i < 9; ++i) Frame();  // 0.33 s of real time, none of game time
  EXPECT_TRUE(realtime);
  EXPECT_FALSE(scaled);
  engine.time().SetTimeScale(1);
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_TRUE(scaled);
}

// With a positive delay each action is followed by a wait, the last one included: the callback
// comes one delay after the last action.
TEST_F(MainLoopUtilityTest, RepeatingWithADelayWaitsAfterEveryAction) {
  std::vector<int> calls;
  std::vector<int> framesAt;
  int frames = 0;
  utility->StartRoutine(FrameRoutines::Repeating(
      2, 0.25f,
      [&](int i) {
        calls.push_back(i);
        framesAt.push_back(frames);
      },
      [&] {
        calls.push_back(-1);
        framesAt.push_back(frames);
      }));
  EXPECT_EQ(calls, (std::vector<int>{0}));  // the first action inside StartRoutine
  while (calls.size() < 3 && frames < 100) {
    ++frames;
    engine.Step(0.05f);
  }
  EXPECT_EQ(calls, (std::vector<int>{0, 1, -1}));
  ASSERT_EQ(framesAt.size(), 3u);
  EXPECT_EQ(framesAt[0], 0);
  EXPECT_GE(framesAt[1], 5);  // 0.25 s of 0.05 s frames
  EXPECT_GE(framesAt[2] - framesAt[1], 5);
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
