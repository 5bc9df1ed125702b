#pragma once
// Promise-style task objects: the one way asynchronous work is expressed in the client.
//
// A task runs once and finishes once: with success (and, for ITask<T>, a result) or with a
// failure carried as a std::exception_ptr. Continuations chained onto a task are tasks
// themselves:
//   - ThenRun / ThenRunInMainThread run after the task succeeds, on a pool thread or on the
//     main thread. A callable taking no argument may return nothing (ITask<>) or a value
//     (ITask<R>); on ITask<T> a callable may also take the parent's result.
//   - RecoverWith / RecoverInMainThreadWith run only when the task fails and receive the
//     failure. On ITask<T> a recovery that returns a value replaces the result (ITask<T>).
//
// Guarantees:
//   - A failure skips every ordinary continuation down the chain: each of them fails with
//     the same exception object, without running, until a recovery takes it.
//   - After a success, recoveries finish without running; a result recovery passes the
//     parent's result on, so continuations chained after a recovery run in both cases.
//   - A continuation registered at any moment, also while the parent is completing on
//     another thread, is started, failed or finished exactly once.
//   - A continuation handed to the main thread runs inside the call that hands it over
//     when that call is made on the main thread (completing a hand-completed task on the
//     main thread runs its main-thread continuations before Set/Done returns); from any
//     other thread it is queued for the main loop's next per-frame step.
//   - The first completion counts: a second Done, Set or SetException changes nothing.
//
// Not guaranteed: the order in which pool continuations run among themselves.
//
// Never call Wait() or Result() on the main thread for a task whose completion needs
// main-thread work (a main-thread continuation, a task completed by main-thread code):
// it would never return.
//
// Every task is made by a task runner (app/runtime/TaskRunner.h):
//
//   runner.RunTask([] { return Decode(); })
//       ->ThenRunInMainThread([](const Table& pTable) { Publish(pTable); })
//       ->RecoverInMainThreadWith([](std::exception_ptr pError) { Report(pError); });

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace vyk::library {

namespace task_internal {
class BaseTaskInternal;
template <class T>
class BaseResultTaskInternal;
}  // namespace task_internal

template <class T = void>
class ITask;

// A task without a result.
template <>
class ITask<void> {
 public:
  virtual ~ITask() = default;

  virtual bool IsFinished() const = 0;
  // The failure; null while pending and after success.
  virtual std::exception_ptr Exception() const = 0;
  // Blocks the calling thread until the task is finished (also when it failed).
  virtual void Wait() = 0;
  // Developer builds: where the task was made, and the report of its failure (the failure's
  // message, "\n", the failure's stack trace, "\n Task created at:\n", the creation stack).
  // Empty in other builds; the report is empty unless the task failed.
  virtual const std::string& CreationStackTrace() const = 0;
  virtual std::string FailureReport() const = 0;

  // pAction: () -> void gives ITask<>; () -> R gives ITask<R>. Runs on a pool thread.
  template <class F>
  auto ThenRun(F&& pAction);
  // As ThenRun, on the main thread.
  template <class F>
  auto ThenRunInMainThread(F&& pAction);
  // pAction: (std::exception_ptr) -> void. Runs on a pool thread, only after a failure.
  template <class F>
  std::shared_ptr<ITask<void>> RecoverWith(F&& pAction);
  // As RecoverWith, on the main thread.
  template <class F>
  std::shared_ptr<ITask<void>> RecoverInMainThreadWith(F&& pAction);

 protected:
  template <class F>
  auto Then(F&& pAction, bool pInMainThread);
  template <class F>
  std::shared_ptr<ITask<void>> Recover(F&& pAction, bool pInMainThread);

 private:
  friend class task_internal::BaseTaskInternal;
  virtual task_internal::BaseTaskInternal* AsInternal() = 0;
};

// A task with a result of type T (default-constructible and copyable).
template <class T>
class ITask : public virtual ITask<void> {
 public:
  // Waits for the task; rethrows its failure (the same exception object), else the result.
  virtual T Result() = 0;

  // pAction: (const T&) -> void or -> R, or any callable of no argument (as on ITask<>).
  template <class F>
  auto ThenRun(F&& pAction);
  template <class F>
  auto ThenRunInMainThread(F&& pAction);
  // pAction: (std::exception_ptr) -> T gives a result recovery (ITask<T>) whose value
  // replaces the result after a failure; (std::exception_ptr) -> void a plain one (ITask<>).
  template <class F>
  auto RecoverWith(F&& pAction);
  template <class F>
  auto RecoverInMainThreadWith(F&& pAction);

 private:
  template <class F>
  auto ThenWithResult(F&& pAction, bool pInMainThread);
  template <class F>
  auto RecoverWithResult(F&& pAction, bool pInMainThread);

  friend class task_internal::BaseResultTaskInternal<T>;
  virtual task_internal::BaseResultTaskInternal<T>* AsResultInternal() = 0;
};

// A task whose work is given later, once.
template <class T = void>
class ILazyTask;

template <>
class ILazyTask<void> : public virtual ITask<void> {
 public:
  // Queues the work on a pool thread. Throws "Informed action is null." for an empty
  // action and "Lazy task was already started." when work was given before.
  virtual void Run(std::function<void()> pAction) = 0;
};

template <class T>
class ILazyTask : public virtual ITask<T> {
 public:
  // Throws "Func to be run is null." / "Lazy task was already started.".
  virtual void Run(std::function<T()> pAction) = 0;
};

// A task that other code completes by hand (server requests, loads, platform calls).
template <class T = void>
class IDummyTask;

template <>
class IDummyTask<void> : public virtual ITask<void> {
 public:
  // Completes the task: successfully when pException is null, else with that failure.
  virtual void Done(std::exception_ptr pException = nullptr) = 0;
};

template <class T>
class IDummyTask : public virtual ITask<T> {
 public:
  virtual void Set(T pValue) = 0;
  // Throws vyk::library::ArgumentError naming "pException" for a null failure and leaves
  // the task pending.
  virtual void SetException(std::exception_ptr pException) = 0;
};

}  // namespace vyk::library

// The task classes and the definitions of the templates above.
#include "app/runtime/TaskInternal.h"
