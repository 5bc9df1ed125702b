#pragma once
// Routine: a frame-stepped routine written as a C++20 coroutine, and the wait
// values the engine's scheduler understands.
//
// A Routine is a resumable sequence of steps. Each `co_await x` (or
// `co_yield x`) ends a step and records x as the routine's wait instruction;
// the scheduler that drives the routine reads it through Current() and calls
// Step() again when it decides the wait is over. The Routine itself knows no
// clock and no frame: any scheduler can drive it (the engine's, see
// Component::StartCoroutine, or the application's own routine processor with
// wait values of its own). Any copyable value may be awaited; a scheduler
// that does not understand a value decides what it means.
//
// Guarantees:
// - Nothing runs at construction: the first step runs in the first Step().
// - `co_await otherRoutine` runs the other routine nested inside this one:
//   its first step runs at once, inside the awaiting step; while it is
//   unfinished, Current() is the nested routine's instruction and Step()
//   steps it; the step that finishes it resumes the awaiting routine at once,
//   in the same Step(). An exception thrown by the nested routine is thrown
//   out of the `co_await` into the awaiting routine.
// - Awaiting a value that has an `IsDone()` member returning true does not
//   suspend (an already finished handle costs no step).
// - An exception that leaves the routine's body ends the routine; Step()
//   throws it to the driver once (the driver decides whether to log it).
// - Destroying a Routine destroys its coroutine frame (locals are destroyed;
//   no further code of the body runs). A Routine must not be destroyed while
//   it is inside its own Step().
//
//   Routine Blink(GameObject* pObject) {
//     for (int i = 0; i < 3; ++i) {
//       pObject->SetActive(!pObject->activeSelf());
//       co_await WaitForSeconds{0.5f};
//     }
//   }
//
// Not thread safe: a routine is driven by one thread (the main thread, for
// the engine's scheduler).

#include <any>
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace vyk::engine {

// Resume at the next frame. `co_await WaitForNextFrame{}`; yielding nothing
// (`co_yield nullptr`) means the same to the engine.
struct WaitForNextFrame {};

// Resume once this many seconds of scaled time have passed (never in the
// frame that started the wait).
struct WaitForSeconds {
  float seconds = 0;
};

// Resume once this many seconds of real time have passed (unaffected by the
// time scale; never in the frame that started the wait).
struct WaitForSecondsRealtime {
  float seconds = 0;
};

// Resume at the end of the current frame, after every LateUpdate; a wait
// begun during the end-of-frame pass resumes at the end of the next frame.
struct WaitForEndOfFrame {};

// Resume after the next fixed step (after its FixedUpdate calls, still inside the step: the
// clock reads the fixed step's values); a frame that runs several fixed steps resumes the
// routine after each.
struct WaitForFixedUpdate {};

// Resume in the first later frame in which the predicate is true (checked
// once per frame, from the next frame on).
struct WaitUntil {
  std::function<bool()> predicate;
};

// Resume in the first later frame in which the predicate is false.
struct WaitWhile {
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

 private:
  template <class T>
  struct ValueAwaiter {
    promise_type& promise;
    T value;
    bool await_ready() const {
      if constexpr (requires(const T& v) {
                      { v.IsDone() } -> std::convertible_to<bool>;
                    }) {
        return value.IsDone();
      } else {
        return false;
      }
    }
    void await_suspend(Handle) { promise.instruction = std::move(value); }
    void await_resume() const noexcept {}
  };

  struct NestedAwaiter {
    promise_type& promise;
    std::unique_ptr<Routine> owned;  // the awaited routine when it was handed over by value
    Routine* borrowed = nullptr;     // the awaited routine when it was named
    Routine* Child() { return borrowed ? borrowed : owned.get(); }
    bool await_ready();
    void await_suspend(Handle) { promise.child = Child(); }
    void await_resume();
  };

 public:
  struct promise_type {
    // Declared so that the promise is never built from the coroutine's
    // arguments (member coroutines would offer it their object).
    promise_type() noexcept {}

    std::any instruction;
    Routine* child = nullptr;
    std::exception_ptr childError;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    NestedAwaiter await_transform(Routine&& pRoutine) {
      return NestedAwaiter{*this, std::make_unique<Routine>(std::move(pRoutine)), nullptr};
    }
    NestedAwaiter await_transform(Routine& pRoutine) { return NestedAwaiter{*this, nullptr, &pRoutine}; }
    template <class T>
    ValueAwaiter<std::decay_t<T>> await_transform(T&& pValue) {
      return ValueAwaiter<std::decay_t<T>>{*this, std::forward<T>(pValue)};
    }
    template <class T>
    ValueAwaiter<std::decay_t<T>> yield_value(T&& pValue) {
      return ValueAwaiter<std::decay_t<T>>{*this, std::forward<T>(pValue)};
    }
  };

  // An empty routine: already finished.
  Routine() = default;
  Routine(Routine&& pOther) noexcept : handle_(std::exchange(pOther.handle_, nullptr)) {}
  Routine& operator=(Routine&& pOther) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Runs one step (of the innermost nested routine, when one is awaited).
  // Returns true while the routine is unfinished, false once it has ended.
  // Rethrows, once, an exception that ended the routine.
  bool Step();

  // True for an empty routine and once the body has ended.
  bool IsDone() const { return !handle_ || handle_.done(); }
  explicit operator bool() const { return !IsDone(); }

  // What the routine waits for after its last step: the innermost nested
  // routine's instruction; empty before the first step, after a step that
  // yielded nothing, and after the end.
  const std::any& Current() const;

  // The current instruction as a T, or nullptr when it holds something else.
  template <class T>
  const T* CurrentAs() const {
    return std::any_cast<T>(&Current());
  }

 private:
  explicit Routine(Handle pHandle) : handle_(pHandle) {}
  Handle handle_ = nullptr;
};

}  // namespace vyk::engine
