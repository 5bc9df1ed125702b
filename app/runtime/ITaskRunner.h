#pragma once
// ITaskRunner: the maker of every task (app/runtime/ITask.h).
//
//   RunTask(work)            queues work on a pool thread; () -> void gives ITask<>,
//                            () -> R gives ITask<R>.
//   CreateLazyTask<T>()      a pending task whose work is given later with Run.
//   CreateDummyTask<T>()     a pending task completed by hand (Done / Set / SetException).
//   WaitForTasks(tasks)      a task that waits, on a pool thread, for every task given and
//                            fails with TaskWaitAggregateException when any of them failed.
//
// At most ThreadLimit runnables of one runner run on pool threads at once; the others
// wait in the runner's first-in first-out queue. A runner with limit 1 runs its work
// strictly one after another in queue order. Any thread may use a runner.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/runtime/ITask.h"

namespace vyk::library {

class ITaskRunner {
 public:
  virtual ~ITaskRunner() = default;

  virtual int32_t ThreadLimit() const = 0;
  virtual int32_t RunningTasksCount() const = 0;

  template <class F>
  auto RunTask(F&& pWork) {
    using namespace task_internal;
    using R = InvokeResult<F>;
    const CoreReference& core = Core();
    if constexpr (std::is_void_v<R>) {
      auto task = MakeTask<CallableTaskInternal<std::decay_t<F>>>(core, std::forward<F>(pWork));
      core->EnqueueRunnable(task);
      core->TryRunningAnyTask();
      return std::shared_ptr<ITask<void>>(task);
    } else {
      auto task = MakeTask<CallableResultTaskInternal<R, std::decay_t<F>>>(core, std::forward<F>(pWork));
      core->EnqueueRunnable(task);
      core->TryRunningAnyTask();
      return std::shared_ptr<ITask<R>>(task);
    }
  }

  template <class T = void>
  std::shared_ptr<ILazyTask<T>> CreateLazyTask() {
    using namespace task_internal;
    if constexpr (std::is_void_v<T>) {
      auto task = MakeTask<LazyTaskInternal>(Core());
      task->SetSelf(task);
      return std::shared_ptr<ILazyTask<T>>(task);
    } else {
      auto task = MakeTask<LazyResultTaskInternal<T>>(Core());
      task->SetSelf(task);
      return std::shared_ptr<ILazyTask<T>>(task);
    }
  }

  template <class T = void>
  std::shared_ptr<IDummyTask<T>> CreateDummyTask() {
    using namespace task_internal;
    if constexpr (std::is_void_v<T>) {
      return MakeTask<DummyTaskInternal>(Core());
    } else {
      return MakeTask<DummyResultTaskInternal<T>>(Core());
    }
  }

  // The array is copied; it must hold no null entries.
  std::shared_ptr<ITask<void>> WaitForTasks(std::vector<std::shared_ptr<ITask<void>>> pTasks) {
    auto task = task_internal::MakeTask<task_internal::TaskGroupWaitInternal>(Core(), std::move(pTasks));
    Core()->EnqueueRunnable(task);
    Core()->TryRunningAnyTask();
    return task;
  }

 protected:
  virtual const task_internal::CoreReference& Core() const = 0;
};

}  // namespace vyk::library
