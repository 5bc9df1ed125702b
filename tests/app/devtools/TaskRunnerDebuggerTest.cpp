// The task runner's developer screen, run headless: its scene, its three scenarios through the
// screen's own buttons, the spinner, and input it must refuse.

#if defined(VYK_DEBUG)

#include "app/devtools/TaskRunnerDebugger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/devtools/TaskRunnerTestScreen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"

namespace vyk::library {
namespace {

using Screen = TaskRunnerTestScreen;

// Counts the pauses instead of taking them.
struct PauseCounter {
  // Atomic because pauses can happen on pool threads, and shared because the debugger may keep the
  // sleeper after this counter has gone out of scope.
  std::shared_ptr<std::atomic<int>> count = std::make_shared<std::atomic<int>>(0);
  TaskRunnerDebugger::Sleeper Sleeper() const {
    return [count = count](std::chrono::milliseconds) { ++*count; };
  }
};

// Holds every pause until Open: pool work stays in progress while the test steps frames.
struct Gate {
  // Guards open. A gate is opened once and never closes again, so a test that wants to hold work a
  // second time needs a new one.
  std::mutex lock;
  std::condition_variable opened;
  bool open = false;
  void Open() {
    {
      // Setting the flag under the lock keeps a waiter from checking it, missing the notification
      // and then sleeping for good.
      std::lock_guard<std::mutex> guard(lock);
      open = true;
    }
    opened.notify_all();
  }
  static TaskRunnerDebugger::Sleeper SleeperOf(const std::shared_ptr<Gate>& pGate) {
    // The sleeper owns a share of the gate, so a test can replace its own pointer while pool
    // threads still use the old one.
    return [pGate](std::chrono::milliseconds) {
      std::unique_lock<std::mutex> guard(pGate->lock);
      // The predicate lets pauses that begin after Open pass at once and sends spurious wake-ups
      // back to waiting.
      pGate->opened.wait(guard, [&] { return pGate->open; });
    };
  }
};

class TaskRunnerDebuggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene has to be registered before it can be loaded by name.
    Screen::Register();
    engine::SceneManager::LoadScene(Screen::SCENE_NAME, engine::LoadSceneMode::Additive);
    debugger = Screen::Find();
    ASSERT_NE(debugger, nullptr);
  }
  void TearDown() override {
    // The order matters: work held at a closed gate would make the Wait below hang, for instance
    // after an assertion ended a test early. The main loop is destroyed only once that work is
    // done. debugger can be null here because TearDown runs even when SetUp failed.
    if (gate) gate->Open();
    if (debugger != nullptr && debugger->PendingWork()) debugger->PendingWork()->Wait();
    MainLoopUtility::Destroy();
  }
  // The placeholder keeps a destroyed label distinct from one that shows an empty text.
  std::string Shown() const { return debugger->text.Get() ? debugger->text.Get()->text() : "<no label>"; }

  engine::Engine engine;
  TaskRunnerDebugger* debugger = nullptr;
  std::shared_ptr<Gate> gate;
};

TEST_F(TaskRunnerDebuggerTest, TheScreenBringsUpItsOwnMainLoop) {
  ASSERT_NE(debugger->Heartbeat(), nullptr);
  EXPECT_EQ(debugger->Heartbeat()->gameObject(), debugger->gameObject());
  ASSERT_TRUE(MainLoopUtility::HasInstance());
  ASSERT_NE(debugger->Runner(), nullptr);
  EXPECT_EQ(debugger->Runner()->ThreadLimit(), 2147483647);
  EXPECT_EQ(Shown(), "");
}

TEST_F(TaskRunnerDebuggerTest, EveryButtonShowsTheSameNumber) {
  struct Case {
    const char* input;
    const char* shown;
    int pauses;  // per scenario
  };
  // A positive n costs n pauses, zero and negatives cost none, and outer whitespace and a plus
  // sign are accepted. For 93 the true sum 12200160415121876738 exceeds the int64_t maximum, and
  // minus 2^64 it gives -6246583658587674878.
  const Case cases[] = {
      {"0", "0", 0}, {"-4", "0", 0}, {"1", "1", 1}, {"2", "1", 2}, {"10", "55", 10}, {" +10\t", "55", 10},
      {"92", "7540113804746346429", 92},
      {"93", "-6246583658587674878", 93},  // the 64-bit sum wraps
  };
  for (const Case& c : cases) {
    // A new counter for each case, so pauses do not add up across inputs.
    PauseCounter pauses;
    const auto results = Screen::RunScenarios(engine, c.input, pauses.Sleeper());
    ASSERT_EQ(results.size(), 3u) << c.input;
    EXPECT_EQ(results[0].button, "All at Once");
    EXPECT_EQ(results[1].button, "One Task Per Step");
    EXPECT_EQ(results[2].button, "Blocking");
    for (const auto& result : results) {
      EXPECT_EQ(result.shown, c.shown) << c.input << " / " << result.button;
    }
    EXPECT_EQ(results[2].frames, 0) << "the blocking read shows the result inside the press";
    // Each of the three buttons does the full work: input 10 makes 30 pauses.
    EXPECT_EQ(*pauses.count, 3 * c.pauses) << c.input;
  }
}

TEST_F(TaskRunnerDebuggerTest, InputThatIsNotAnInt32StartsNothing) {
  PauseCounter pauses;
  struct Case {
    const char* input;
    const char* fault;
  };
  const char* format = "not in a correct format";
  const char* range = "too large or too small";
  // The last two are well-formed numbers one step outside the int32_t limits, so they must report
  // the range fault and not the format fault.
  const Case cases[] = {{"", format},    {"  ", format},  {"abc", format}, {"1.5", format},
                        {"12a", format}, {"++1", format}, {"+-1", format}, {"--1", format},
                        {"1 2", format}, {"2147483648", range}, {"-2147483649", range}};
  for (const Case& c : cases) {
    const auto results = Screen::RunScenarios(engine, c.input, pauses.Sleeper());
    ASSERT_EQ(results.size(), 3u) << c.input;
    for (const auto& result : results) {
      EXPECT_NE(result.shown.find(c.fault), std::string::npos) << "'" << c.input << "': " << result.shown;
    }
  }
  // One counter serves all the cases, so a single pause in any of them would show here.
  EXPECT_EQ(*pauses.count, 0);
  EXPECT_EQ(debugger->PendingWork(), nullptr);
  EXPECT_EQ(Shown(), "") << "a refused press shows nothing, not even the processing text";

  debugger->inputText = "x";
  // Called directly, the handlers throw; through RunScenarios the same fault arrives as the shown
  // text.
  EXPECT_THROW(debugger->AllAtOnce(), TaskRunnerDebuggerInputError);
  EXPECT_THROW(debugger->OneTaskPerStep(), TaskRunnerDebuggerInputError);
  EXPECT_THROW(debugger->Blocking(), TaskRunnerDebuggerInputError);
  EXPECT_EQ(TaskRunnerDebugger::ParseInput("-2147483648"), INT32_MIN);
  EXPECT_EQ(TaskRunnerDebugger::ParseInput("2147483647"), INT32_MAX);
}

TEST_F(TaskRunnerDebuggerTest, TheSpinnerTurnsEveryQuarterSecondOfFrameTime) {
  // 0.125 s frames: the timer goes 0 -> -0.125 (turn) -> 0 -> -0.125 (turn) ...
  const std::vector<std::string> expected = {"", "\\", "\\", "-", "-", "/", "/", "|", "|", "\\"};
  std::vector<std::string> seen;
  for (std::size_t frame = 0; frame < expected.size(); ++frame) {
    // 0.125 is exact in binary, so the timer returns to exactly 0 and no rounding shifts a turn.
    // From the second frame on each mark lasts two frames, and the fifth turn is back at the
    // backslash.
    engine.Step(0.125f);
    seen.push_back(debugger->marker.Get()->text());
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(TaskRunnerDebuggerTest, TheSpinnerKeepsTurningWhileTheWorkRunsOnPoolThreads) {
  gate = std::make_shared<Gate>();
  debugger->SetSleeper(Gate::SleeperOf(gate));
  // The blocking scenario is left out: it would wait at the closed gate on the test's own thread,
  // and nothing could open it.
  for (const bool perStep : {false, true}) {
    debugger->inputText = "10";
    if (perStep) {
      debugger->OneTaskPerStep();
    } else {
      debugger->AllAtOnce();
    }
    EXPECT_EQ(Shown(), "Processing...");
    const int before = debugger->SpinnerIndex();
    for (int frame = 0; frame < 4; ++frame) engine.Step(0.125f);
    EXPECT_EQ(Shown(), "Processing...");
    // Four frames of 0.125 s make half a second, hence two turns. Adding 4 keeps the difference
    // positive across the wrap: from 3 to 1 gives (1 - 3 + 4) % 4 = 2.
    EXPECT_EQ((debugger->SpinnerIndex() - before + 4) % 4, 2) << "two turns in four frames";
    gate->Open();
    debugger->PendingWork()->Wait();
    // The finished work reaches the label only in a later frame. The bound turns a lost result
    // into a failed check instead of an endless loop.
    for (int frame = 0; frame < Screen::MAX_FRAMES_PER_SCENARIO && Shown() == "Processing..."; ++frame) {
      engine.Step(0.125f);
    }
    EXPECT_EQ(Shown(), "55");
    // The opened gate would no longer hold anything, so the next scenario gets a closed one.
    gate = std::make_shared<Gate>();
    debugger->SetSleeper(Gate::SleeperOf(gate));
  }
}

TEST_F(TaskRunnerDebuggerTest, AResultForADestroyedLabelIsDropped) {
  gate = std::make_shared<Gate>();
  debugger->SetSleeper(Gate::SleeperOf(gate));
  debugger->inputText = "3";
  debugger->AllAtOnce();
  // Destroyed while the gate still holds the work, so the result is certain to arrive after the
  // label is gone.
  engine::DestroyImmediate(debugger->text.Get()->gameObject());
  gate->Open();
  debugger->PendingWork()->Wait();
  for (int frame = 0; frame < 3; ++frame) engine.Step(0.125f);  // the continuation runs, touches nothing
  EXPECT_EQ(debugger->text.Get(), nullptr);
}

TEST(TaskRunnerDebuggerFibonacciTest, SlowFibonacciPausesOncePerStep) {
  struct Case {
    int32_t n;
    int64_t value;
    int pauses;
  };
  // The value for 50 does not fit into 32 bits, so this case also covers the 64-bit result.
  const Case cases[] = {{-1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {3, 2, 3}, {10, 55, 10}, {50, 12586269025, 50}};
  for (const Case& c : cases) {
    int pauses = 0;
    // Checks the requested length without sleeping; real pauses would take 2.5 s for n = 50 alone.
    EXPECT_EQ(TaskRunnerDebugger::SlowFibonacci(c.n, [&](std::chrono::milliseconds pPause) {
      EXPECT_EQ(pPause.count(), 50);
      ++pauses;
    }),
              c.value)
        << c.n;
    EXPECT_EQ(pauses, c.pauses) << c.n;
  }
}

}  // namespace
}  // namespace vyk::library

#endif  // VYK_DEBUG
