#pragma once
// PersistentRequester<T>: a frame-stepped routine that sends a request again and again, at most
// once every CREATE_WAIT seconds of real time and abandoning each after TIMEOUT_WAIT seconds,
// until a reply of the expected type T arrives.
//
// Each attempt: wait (a frame at a time) until CREATE_WAIT has passed since the previous
// request (the first goes out at once), send (taskFunc), then wait each frame while the task is
// unfinished and no time-out was flagged. A finished task with a reply of type T ends the
// routine with Result set; a reply of another type (or none) starts the next attempt. A reply
// that arrives after the time-out was flagged is ignored, and the next request goes out at once.
// A failed request task rethrows its failure out of the routine's step: the routine ends there,
// without Result. A task function that gives no task counts as an unanswered attempt.
//
// TBase is the reply base class and TTask the request task (the server connection's
// ITask<std::shared_ptr<BaseResponseMessage>>: anything with IsFinished() and Result()). The
// owner hands Enumerator to the main loop's routine runner and keeps the requester alive while
// it runs; the routine belongs to the requester and dies with it.
//
// Main thread only; no lock.

#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/Routine.h"

namespace vyk::library {

template <class T, class TBase, class TTask>
class PersistentRequester {
 public:
  static constexpr float CREATE_WAIT = 2.0f;
  static constexpr float TIMEOUT_WAIT = 10.0f;
  using TaskFunc = std::function<std::shared_ptr<TTask>()>;
  // Real time in seconds (Time::Default's RealTime in the client).
  using RealTimeSource = std::function<float()>;

  PersistentRequester(TaskFunc pTaskFunc, RealTimeSource pRealTime)
      : taskFunc(std::move(pTaskFunc)), gameTime(std::move(pRealTime)) {
    taskCreateTime = gameTime() - CREATE_WAIT;
    Enumerator = Begin();
  }
  PersistentRequester(const PersistentRequester&) = delete;
  PersistentRequester& operator=(const PersistentRequester&) = delete;

  std::shared_ptr<T> Result;
  engine::Routine Enumerator;

 private:
  engine::Routine Begin() {
    while (!Result) {
      while (gameTime() - taskCreateTime < CREATE_WAIT) co_await engine::WaitForNextFrame{};
      taskCreateTime = gameTime();
      messageTimeout = false;
      task = taskFunc ? taskFunc() : nullptr;
      while (task && !task->IsFinished() && !messageTimeout) {
        if (gameTime() - taskCreateTime >= TIMEOUT_WAIT) messageTimeout = true;
        co_await engine::WaitForNextFrame{};
      }
      if (task && task->IsFinished() && !messageTimeout) {
        std::shared_ptr<TBase> reply = task->Result();
        if (reply) Result = std::dynamic_pointer_cast<T>(reply);
      }
    }
  }

  TaskFunc taskFunc;
  RealTimeSource gameTime;
  std::shared_ptr<TTask> task;
  float taskCreateTime = 0.0f;
  bool messageTimeout = false;
};

}  // namespace vyk::library
