#pragma once
// TaskRunnerDebugger: a developer component that exercises the task runner on its own, outside
// the game's start-up. It brings up its own heartbeat, main-loop utility and task runner, and
// computes a Fibonacci number slowly (one 50 ms pause per step) on pool threads in three ways:
//   AllAtOnce       one pool task, result shown by a main-thread continuation;
//   OneTaskPerStep  one pool task per step chained with ThenRun, result shown the same way;
//   Blocking        one pool task whose Result is read on the main thread, which stalls the
//                   frame until the work ends.
// A spinner label turns one step every 0.25 s of frame time, so a stalled main thread shows.
//
// What holds:
//   - The input is read as a 32-bit integer (surrounding blanks and one sign allowed). Any
//     other input makes the pressed action throw TaskRunnerDebuggerInputError before anything
//     is started or shown.
//   - Input 0 or below shows "0" (OneTaskPerStep then chains no step); input 10 shows "55".
//     Sums wrap at 64 bits instead of overflowing (Fib(93) and above wrap).
//   - The result labels are weak references: a continuation that arrives after the label (or
//     the component) was destroyed shows nothing and touches nothing.
//   - The pause is a replaceable sleeper, so a developer command or test can run the same
//     scenarios without waiting 50 ms per step; PendingWork is the pool-side end of the last
//     press, safe to wait for on the main thread (it needs no main-thread work).
//
// Headless, the immediate-mode GUI row (input field and the three buttons) is built by the
// developer scene TaskRunnerTestScreen as UI widgets bound to these members and actions.
//
// Developer builds only (VYK_DEBUG). Main thread only, except the sleeper, which pool threads
// call.

#if defined(VYK_DEBUG)

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "app/runtime/SceneComponentBase.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::library {

class EngineHeartbeat;

class TaskRunnerDebuggerInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TaskRunnerDebugger final : public SceneComponentBase {
 public:
  using Sleeper = std::function<void(std::chrono::milliseconds)>;

  struct FibData {
    int64_t fibA = 0;
    int64_t fibB = 0;
  };

  static constexpr std::chrono::milliseconds STEP_PAUSE{50};
  static constexpr float SPINNER_INTERVAL = 0.25f;
  static constexpr std::array<std::string_view, 4> markers = {"|", "\\", "-", "/"};
  static constexpr std::string_view PROCESSING = "Processing...";

  // Labels set in the scene.
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> marker;
  // The input field's text.
  std::string inputText;

  // The pause of one step; the default sleeps the calling pool thread.
  void SetSleeper(Sleeper pSleeper);

  // The three buttons.
  void AllAtOnce();
  void OneTaskPerStep();
  void Blocking();

  std::shared_ptr<ITaskRunner> Runner() const { return runner; }
  EngineHeartbeat* Heartbeat() const { return heartbeat; }
  // The pool-side end of the last press; null before the first.
  std::shared_ptr<ITask<void>> PendingWork() const { return pendingWork; }
  int32_t SpinnerIndex() const { return index; }

  // Fib(n) with Fib(1) = Fib(2) = 1 after n pauses; 0 without a pause for n below 1.
  static int64_t SlowFibonacci(int32_t pN, const Sleeper& pSleep);
  // The input as a 32-bit integer; throws TaskRunnerDebuggerInputError.
  static int32_t ParseInput(std::string_view pInput);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(const std::string& pText) const;
  // Shows pValue in the label, on the main thread, unless the label is gone.
  static void ShowResult(const engine::Ref<engine::Text>& pLabel, int64_t pValue);

  EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<ITaskRunner> runner;
  std::shared_ptr<ITask<void>> pendingWork;
  Sleeper sleeper;
  float timer = 0.0f;
  int32_t index = 0;
};

}  // namespace vyk::library

#endif  // VYK_DEBUG
