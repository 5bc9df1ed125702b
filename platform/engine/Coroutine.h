#pragma once
// Coroutine: the handle of a routine running on the engine's scheduler
// (returned by Component::StartCoroutine).
//
// A handle is cheap to copy; all copies name the same running routine. An
// empty handle (start refused) is done. `co_await handle` inside another
// routine resumes that routine in the first routine pass after the awaited one
// has ended (at once when it has already ended).

#include <memory>

namespace vyk::engine {

namespace detail {
struct CoroutineState;
struct EngineImpl;
}

class Coroutine {
 public:
  Coroutine() = default;

  // True once the routine has ended, failed or been stopped (and for an
  // empty handle).
  bool IsDone() const;
  bool IsRunning() const { return !IsDone(); }
  explicit operator bool() const { return state_ != nullptr; }
  friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.state_ == b.state_; }

 private:
  friend class Engine;
  friend class Component;
  friend struct detail::EngineImpl;
  explicit Coroutine(std::shared_ptr<detail::CoroutineState> pState) : state_(std::move(pState)) {}
  std::shared_ptr<detail::CoroutineState> state_;
};

}  // namespace vyk::engine
