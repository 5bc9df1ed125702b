/*
 * Drives a coroutine step by step, stepping an awaited nested routine first and carrying
 * exceptions through the promise.
 */
#include "platform/engine/Routine.h"

namespace vyk::engine {

Routine& Routine::operator=(Routine&& pOther) noexcept {
  if (this != &pOther) {
    // The old frame is destroyed before its handle is overwritten, or it would leak.
    if (handle_) handle_.destroy();
    handle_ = std::exchange(pOther.handle_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::Step() {
  if (!handle_ || handle_.done()) return false;
  promise_type& p = handle_.promise();
  if (p.child) {
    bool childRunning = false;
    try {
      childRunning = p.child->Step();
    } catch (...) {
      // Kept until the resume below, where await_resume throws it inside the awaiting body.
      p.childError = std::current_exception();
    }
    if (childRunning) return true;
    // Cleared before resuming, because the body may await another routine and set child again.
    p.child = nullptr;
  }
  p.instruction.reset();
  handle_.resume();
  if (handle_.done()) {
    // The exchange empties the slot, so the driver gets the exception once and later steps return
    // false.
    if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
    return false;
  }
  return true;
}

const std::any& Routine::Current() const {
  static const std::any kNothing;
  if (!handle_ || handle_.done()) return kNothing;
  const promise_type& p = handle_.promise();
  if (p.child) return p.child->Current();
  return p.instruction;
}

bool Routine::NestedAwaiter::await_ready() {
  // The nested routine's first step runs now, inside the awaiting step; an
  // exception it throws leaves the co_await in the awaiting routine.
  return !Child()->Step();
}

void Routine::NestedAwaiter::await_resume() {
  if (promise.childError) std::rethrow_exception(std::exchange(promise.childError, nullptr));
}

}  // namespace vyk::engine
