#pragma once
// TaskRunner: the client's task runner (ITaskRunner) over the main-loop utility.
//
// Pool work goes to the process-wide task thread pool; main-thread work to the main-loop
// utility's RunOnMainThread, which runs it at once on the main thread and queues it from
// any other thread. The runner's state is shared with the tasks it made, so a task may
// outlive the TaskRunner object that created it.
//
// Thread affinity: any thread.

#include <cstdint>
#include <limits>
#include <memory>

#include "app/runtime/ITaskRunner.h"

namespace vyk::library {

class IMainLoopUtility;

class TaskRunner : public ITaskRunner {
 public:
  using IRunnable = task_internal::IRunnable;
  using BaseTaskInternal = task_internal::BaseTaskInternal;
  template <class T>
  using BaseResultTaskInternal = task_internal::BaseResultTaskInternal<T>;
  using TaskInternal = task_internal::TaskInternal;
  using DummyTaskInternal = task_internal::DummyTaskInternal;
  using LazyTaskInternal = task_internal::LazyTaskInternal;
  using TaskGroupWaitInternal = task_internal::TaskGroupWaitInternal;

  explicit TaskRunner(std::shared_ptr<IMainLoopUtility> pMainLoopUtility,
                      int32_t pMaxThreads = std::numeric_limits<int32_t>::max());
  ~TaskRunner() override;
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  int32_t ThreadLimit() const override;
  int32_t RunningTasksCount() const override;

  // Appends to the worker queue; starts nothing.
  void EnqueueRunnable(std::shared_ptr<IRunnable> pRunnable);
  // Starts queued runnables while fewer than ThreadLimit are running.
  void TryRunningAnyTask();
  // Runs at once on the main thread; queued for the next per-frame step otherwise.
  void RunInMainThread(std::shared_ptr<IRunnable> pRunnable);

 protected:
  const task_internal::CoreReference& Core() const override { return core; }

 private:
  task_internal::CoreReference core;
};

}  // namespace vyk::library
