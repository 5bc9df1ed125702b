/*
 * Runs the same slow Fibonacci calculation in three ways to show how the task runner behaves.
 * Awake must come first, since it builds the runner that the button actions use without a check.
 * Each action parses the input, shows the progress text, starts the work and stores it in
 * pendingWork before the result is shown. Pool work captures only copies of the number and the
 * sleeper, never the component, so it does not depend on the component's lifetime.
 */
#include "app/devtools/TaskRunnerDebugger.h"

#if defined(VYK_DEBUG)

#include <charconv>
#include <limits>
#include <thread>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "platform/engine/Engine.h"

namespace vyk::library {

namespace {

void SleepFor(std::chrono::milliseconds pPause) { std::this_thread::sleep_for(pPause); }

// Signed overflow is undefined in C++, so the addition is done unsigned, where it wraps.
int64_t WrappingSum(int64_t pA, int64_t pB) {
  return static_cast<int64_t>(static_cast<uint64_t>(pA) + static_cast<uint64_t>(pB));
}

}  // namespace

// An empty sleeper selects the default, since calling an empty std::function on a pool thread
// would throw.
void TaskRunnerDebugger::SetSleeper(Sleeper pSleeper) { sleeper = pSleeper ? std::move(pSleeper) : Sleeper(SleepFor); }

void TaskRunnerDebugger::Awake() {
  SceneComponentBase::Awake();
  // Keeps a sleeper that was set before waking.
  if (!sleeper) sleeper = SleepFor;
  heartbeat = gameObject()->AddComponent<EngineHeartbeat>();
  // The order matters: the utility is created on the heartbeat, and the runner below takes the
  // utility's instance.
  MainLoopUtility::Create(heartbeat, this, MainLoopUtility::RECOMMENDED_CALLBACK_COUNT);
  runner = std::make_shared<TaskRunner>(MainLoopUtility::Instance(), std::numeric_limits<int32_t>::max());
}

void TaskRunnerDebugger::Update() {
  if (timer < 0.0f) {
    index = (index + 1) % static_cast<int32_t>(markers.size());
    if (engine::Text* label = marker.Get()) label->SetText(std::string(markers[static_cast<std::size_t>(index)]));
    // Adding the interval instead of resetting keeps the overshoot: at -0.02 the next step is due
    // after 0.23 s. After a long stall the timer stays negative, and the spinner catches up by one
    // step per frame.
    timer += SPINNER_INTERVAL;
  }
  timer -= gameObject()->engine().time().deltaTime();
}

int32_t TaskRunnerDebugger::ParseInput(std::string_view pInput) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!pInput.empty() && blank(pInput.front())) pInput.remove_prefix(1);
  while (!pInput.empty() && blank(pInput.back())) pInput.remove_suffix(1);
  const auto formatError = [&] {
    return TaskRunnerDebuggerInputError("Input string was not in a correct format: \"" + std::string(pInput) + "\"");
  };
  std::string_view digits = pInput;
  if (!digits.empty() && digits.front() == '+') {
    // from_chars rejects a leading '+', so it is removed here; the digit test that follows keeps
    // "+-7" from being read as -7.
    digits.remove_prefix(1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') throw formatError();
  }
  // from_chars takes one leading '-' itself and nothing else but digits.
  int32_t value = 0;
  const char* last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, value);
  if (error == std::errc::result_out_of_range) {
    throw TaskRunnerDebuggerInputError("Value was either too large or too small for an Int32: \"" +
                                       std::string(pInput) + "\"");
  }
  // from_chars stops at the first character it cannot use, so comparing end with last is what
  // rejects input such as "12a".
  if (digits.empty() || error != std::errc() || end != last) throw formatError();
  return value;
}

// b holds the current number and a the one before. For 4 the pair goes (0,1), (1,1), (1,2), (2,3),
// and 3 is returned after four pauses.
int64_t TaskRunnerDebugger::SlowFibonacci(int32_t pN, const Sleeper& pSleep) {
  if (pN < 1) return 0;
  int64_t a = 0;
  int64_t b = 1;
  while (true) {
    pSleep(STEP_PAUSE);
    if (pN <= 1) return b;
    --pN;
    const int64_t next = WrappingSum(a, b);
    a = b;
    b = next;
  }
}

void TaskRunnerDebugger::Show(const std::string& pText) const {
  if (engine::Text* label = text.Get()) label->SetText(pText);
}

void TaskRunnerDebugger::ShowResult(const engine::Ref<engine::Text>& pLabel, int64_t pValue) {
  if (engine::Text* label = pLabel.Get()) label->SetText(std::to_string(pValue));
}

void TaskRunnerDebugger::AllAtOnce() {
  const int32_t n = ParseInput(inputText);
  Show(std::string(PROCESSING));
  const Sleeper sleep = sleeper;
  auto work = runner->RunTask([n, sleep] { return SlowFibonacci(n, sleep); });
  pendingWork = work;
  // Captures a copy of the label reference and calls a static method, so the continuation does not
  // need the component to be alive.
  work->ThenRunInMainThread([label = text](const int64_t& pResult) { ShowResult(label, pResult); });
}

void TaskRunnerDebugger::OneTaskPerStep() {
  const int32_t n = ParseInput(inputText);
  Show(std::string(PROCESSING));
  const Sleeper sleep = sleeper;
  // After k steps fibA is Fib(k): from {0,1}, four steps give {1,1}, {1,2}, {2,3}, {3,5}, and 3 is
  // shown. The whole chain is built during the press, so a large input creates that many tasks at
  // once.
  std::shared_ptr<ITask<FibData>> chain = runner->RunTask([] { return FibData{0, 1}; });
  for (int32_t step = 0; step < n; ++step) {
    chain = chain->ThenRun([sleep](const FibData& pData) {
      sleep(STEP_PAUSE);
      return FibData{pData.fibB, WrappingSum(pData.fibA, pData.fibB)};
    });
  }
  // Stores the last pool step, not the main-thread continuation; waiting on the main thread for
  // the latter could never end.
  pendingWork = chain;
  chain->ThenRunInMainThread([label = text](const FibData& pData) { ShowResult(label, pData.fibA); });
}

void TaskRunnerDebugger::Blocking() {
  const int32_t n = ParseInput(inputText);
  Show(std::string(PROCESSING));
  const Sleeper sleep = sleeper;
  auto work = runner->RunTask([n, sleep] { return SlowFibonacci(n, sleep); });
  pendingWork = work;
  const int64_t result = work->Result();  // stalls this frame until the pool thread is done
  // Called directly, because this code is already on the main thread.
  ShowResult(text, result);
}

}  // namespace vyk::library

#endif  // VYK_DEBUG
