#pragma once
// The task classes behind ITask (app/ITask.h); made only by a task runner.
//
// Locking: each task has its own lock guarding its state, its result and its continuation
// lists. A completion changes the state and takes the lists out under that lock, then
// releases it before it starts, fails or finishes any continuation, so no two task locks
// are ever held together and a continuation never runs under its parent's lock. Failures
// and pass-through completions travel down a chain through an explicit work stack, in
// the same depth-first order a recursive walk would take, so a chain of any length
// completes without deep recursion.
//
// Thread affinity: any thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/ITask.h"
#include "app/TaskWaitAggregateException.h"

#include "diag/StackTrace.h"

namespace vyk::library {

class IMainLoopUtility;

namespace task_internal {

// The one operation the runner's worker queue and main-thread hand-over execute.
class IRunnable {
 public:
  virtual ~IRunnable() = default;
  virtual void Run() = 0;
};

using TaskList = std::vector<std::shared_ptr<BaseTaskInternal>>;
using TaskListPtr = std::unique_ptr<TaskList>;

// The shared state of a task runner: its worker queue, its count of running tasks and
// its main-loop utility. Tasks keep it alive for as long as they can still schedule work.
class TaskRunnerCore : public std::enable_shared_from_this<TaskRunnerCore> {
 public:
  TaskRunnerCore(std::shared_ptr<IMainLoopUtility> pMainLoopUtility, int32_t pMaxThreads);

  int32_t ThreadLimit() const { return threadLimit; }
  int32_t RunningTasksCount() const;

  // Appends to the worker queue; starts nothing.
  void EnqueueRunnable(std::shared_ptr<IRunnable> pRunnable);
  // Hands queued runnables to the pool while fewer than ThreadLimit are running.
  void TryRunningAnyTask();
  // Runs at once when called on the main thread, else queues for the next per-frame step;
  // dropped while the main-loop utility is being disposed.
  void RunInMainThread(std::shared_ptr<IRunnable> pRunnable);
  // Queues every worker task (list order), hands every main task to the main thread
  // (list order), then dispatches the worker queue once. Both lists are consumed.
  void StartTasks(TaskListPtr& pMainList, TaskListPtr& pWorkerList);
  // Starts one continuation on its thread kind.
  void StartTask(const std::shared_ptr<BaseTaskInternal>& pTask, bool pInMainThread);

 private:
  void OnRunnableReturned();

  mutable std::mutex lock;
  std::deque<std::shared_ptr<IRunnable>> queuedTasks;
  int32_t runningTasksCount = 0;
  const int32_t threadLimit;
  std::shared_ptr<IMainLoopUtility> mainLoopUtility;
};

// The continuation lists a completion takes out of a task.
struct Dependants {
  TaskListPtr toRunInWorkerThread;
  TaskListPtr toRunInMainThread;
  TaskListPtr toRecoverInWorkerThread;
  TaskListPtr toRecoverInMainThread;
  TaskListPtr toRecoverWithResultInWorkerThread;
  TaskListPtr toRecoverWithResultInMainThread;
};

enum class ContinuationKind {
  ThenInWorkerThread,
  ThenInMainThread,
  RecoverInWorkerThread,
  RecoverInMainThread,
  RecoverWithResultInWorkerThread,
  RecoverWithResultInMainThread,
};

// One deferred step of a completion walk.
struct CompletionStep {
  enum class Kind { Fail, Succeed, PassParentResult, StartLists };
  Kind kind;
  std::shared_ptr<BaseTaskInternal> task;
  std::exception_ptr exception;
  TaskListPtr mainList;
  TaskListPtr workerList;
};
using CompletionStack = std::vector<CompletionStep>;

class BaseTaskInternal : public IRunnable,
                         public virtual ITask<void>,
                         public std::enable_shared_from_this<BaseTaskInternal> {
 public:
  explicit BaseTaskInternal(std::shared_ptr<TaskRunnerCore> pRunner) : runner(std::move(pRunner)) {
#if defined(VYK_DEBUG)
    creationStackTrace = StackTrace::Current(1);
#endif
  }

  // Developer builds: the call stack where the task was made; empty in other builds.
  const std::string& CreationStackTrace() const override { return creationStackTrace; }
  // Developer builds, for a failed task: the failure's message, "\n", the failure's own stack
  // trace (C++ failures carry none: an empty line), "\n Task created at:\n" and the creation
  // stack. Empty for a task that has not failed, and in other builds.
  std::string FailureReport() const override;

  bool IsFinished() const override;
  std::exception_ptr Exception() const override;
  void Wait() override;

  // Completes the task; successfully for a null failure. Only the first completion counts.
  void FinishTask(std::exception_ptr pException);

  // Registers a continuation built for this task (see the registration rule in ITask.h).
  void AddContinuation(std::shared_ptr<BaseTaskInternal> pChild, ContinuationKind pKind);

  const std::shared_ptr<TaskRunnerCore>& Runner() const { return runner; }

  // Completion steps, used by the completion walk.
  void CompleteWithFailure(std::exception_ptr pException, CompletionStack& pStack);
  void CompleteWithSuccess(CompletionStack& pStack);
  // A result recovery that its parent's success completes passes the parent's result on;
  // every other task simply succeeds.
  virtual void CompleteFromParentResult(CompletionStack& pStack) { CompleteWithSuccess(pStack); }

  // A continuation that reads its parent holds it only weakly while both are pending (so a
  // never-completed chain holds no cycle), strongly from the parent's completion until its
  // own, and not at all afterwards (so a completed chain is no chain of references).
  virtual void HoldParent(const std::shared_ptr<BaseTaskInternal>& /*pParent*/) {}
  virtual void DropParent() {}

  static void Drain(CompletionStack& pStack);

 protected:
  // Under the lock: marks the task finished and takes its lists. False when it already was.
  bool MarkFinishedLocked(std::exception_ptr pException, Dependants& pDependants);
  // After MarkFinishedLocked and outside the lock: wakes waiters and handles the lists.
  void AfterCompletion(Dependants& pDependants, std::exception_ptr pException, CompletionStack& pStack);

  mutable std::mutex locker;
  std::condition_variable finishedCondition;
  bool isFinished = false;
  std::exception_ptr exception;
  Dependants lists;
  std::shared_ptr<TaskRunnerCore> runner;
  std::string creationStackTrace;

 private:
  BaseTaskInternal* AsInternal() override { return this; }
};

template <class T>
class BaseResultTaskInternal : public BaseTaskInternal, public virtual ITask<T> {
 public:
  using BaseTaskInternal::BaseTaskInternal;

  T Result() override {
    Wait();
    std::lock_guard<std::mutex> guard(locker);
    if (exception) std::rethrow_exception(exception);
    return storedResult;
  }

  T StoredResult() const {
    std::lock_guard<std::mutex> guard(locker);
    return storedResult;
  }

  // Completes the task with a result. Only the first completion counts: a later one
  // neither replaces the result nor turns a failure into a success.
  void TaskFinished(T pResult) {
    CompletionStack stack;
    CompleteWithResult(std::move(pResult), stack);
    Drain(stack);
  }

  void CompleteWithResult(T pResult, CompletionStack& pStack) {
    Dependants dependants;
    {
      std::lock_guard<std::mutex> guard(locker);
      if (!MarkFinishedLocked(nullptr, dependants)) return;
      storedResult = std::move(pResult);
    }
    AfterCompletion(dependants, nullptr, pStack);
  }

 protected:
  T storedResult{};

 private:
  BaseResultTaskInternal<T>* AsResultInternal() override { return this; }
};

// Wraps a body: any error of the user's callable fails the task.
template <class Body>
std::exception_ptr Guarded(Body&& pBody) {
  try {
    pBody();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

class TaskInternal : public BaseTaskInternal {
 public:
  TaskInternal(std::shared_ptr<TaskRunnerCore> pRunner, std::function<void()> pAction)
      : BaseTaskInternal(std::move(pRunner)), actionToRun(std::move(pAction)) {}
  void Run() override {
    FinishTask(Guarded([&] {
      if (actionToRun) actionToRun();
    }));
  }

 protected:
  std::function<void()> actionToRun;
};

template <class T>
class ResultTaskInternal : public BaseResultTaskInternal<T> {
 public:
  ResultTaskInternal(std::shared_ptr<TaskRunnerCore> pRunner, std::function<T()> pFunc)
      : BaseResultTaskInternal<T>(std::move(pRunner)), funcToRun(std::move(pFunc)) {}
  void Run() override {
    T value{};
    std::exception_ptr failure = Guarded([&] {
      if (funcToRun) value = funcToRun();
    });
    if (failure) {
      this->FinishTask(failure);
    } else {
      this->TaskFinished(std::move(value));
    }
  }

 protected:
  std::function<T()> funcToRun;
};

template <class TParam>
class ParameteredTaskInternal : public BaseTaskInternal {
 public:
  ParameteredTaskInternal(std::shared_ptr<TaskRunnerCore> pRunner, std::function<void(const TParam&)> pAction,
                          const std::shared_ptr<BaseResultTaskInternal<TParam>>& pParent)
      : BaseTaskInternal(std::move(pRunner)), actionToRun(std::move(pAction)), parent(pParent) {}
  void Run() override {
    FinishTask(Guarded([&] {
      TParam value = Parent()->Result();
      actionToRun(value);
    }));
  }
  void HoldParent(const std::shared_ptr<BaseTaskInternal>&) override { taskToWaitFor = parent.lock(); }
  void DropParent() override { taskToWaitFor.reset(); }

 private:
  std::shared_ptr<BaseResultTaskInternal<TParam>> Parent() const {
    return taskToWaitFor ? taskToWaitFor : parent.lock();
  }
  std::function<void(const TParam&)> actionToRun;
  std::weak_ptr<BaseResultTaskInternal<TParam>> parent;
  std::shared_ptr<BaseResultTaskInternal<TParam>> taskToWaitFor;
};

template <class TParam, class TResult>
class ParameteredResultTaskInternal : public BaseResultTaskInternal<TResult> {
 public:
  ParameteredResultTaskInternal(std::shared_ptr<TaskRunnerCore> pRunner,
                                std::function<TResult(const TParam&)> pFunc,
                                const std::shared_ptr<BaseResultTaskInternal<TParam>>& pParent)
      : BaseResultTaskInternal<TResult>(std::move(pRunner)), funcToRun(std::move(pFunc)), parent(pParent) {}
  void Run() override {
    TResult value{};
    std::exception_ptr failure = Guarded([&] {
      TParam parameter = Parent()->Result();
      value = funcToRun(parameter);
    });
    if (failure) {
      this->FinishTask(failure);
    } else {
      this->TaskFinished(std::move(value));
    }
  }
  void HoldParent(const std::shared_ptr<BaseTaskInternal>&) override { taskToWaitFor = parent.lock(); }
  void DropParent() override { taskToWaitFor.reset(); }

 private:
  std::shared_ptr<BaseResultTaskInternal<TParam>> Parent() const {
    return taskToWaitFor ? taskToWaitFor : parent.lock();
  }
  std::function<TResult(const TParam&)> funcToRun;
  std::weak_ptr<BaseResultTaskInternal<TParam>> parent;
  std::shared_ptr<BaseResultTaskInternal<TParam>> taskToWaitFor;
};

class RecoveryTaskInternal : public BaseTaskInternal {
 public:
  RecoveryTaskInternal(std::shared_ptr<TaskRunnerCore> pRunner, std::function<void(std::exception_ptr)> pAction,
                       const std::shared_ptr<BaseTaskInternal>& pParent)
      : BaseTaskInternal(std::move(pRunner)), recoveryAction(std::move(pAction)), parent(pParent) {}
  void Run() override {
    FinishTask(Guarded([&] {
      std::shared_ptr<BaseTaskInternal> source = taskToDependOn ? taskToDependOn : parent.lock();
      if (source && source->IsFinished()) {
        if (std::exception_ptr failure = source->Exception()) recoveryAction(failure);
      }
    }));
  }
  void HoldParent(const std::shared_ptr<BaseTaskInternal>&) override { taskToDependOn = parent.lock(); }
  void DropParent() override { taskToDependOn.reset(); }

 private:
  std::function<void(std::exception_ptr)> recoveryAction;
  std::weak_ptr<BaseTaskInternal> parent;
  std::shared_ptr<BaseTaskInternal> taskToDependOn;
};

template <class T>
class RecoveryResultTaskInternal : public BaseResultTaskInternal<T> {
 public:
  RecoveryResultTaskInternal(std::shared_ptr<TaskRunnerCore> pRunner, std::function<T(std::exception_ptr)> pFunc,
                             const std::shared_ptr<BaseResultTaskInternal<T>>& pParent)
      : BaseResultTaskInternal<T>(std::move(pRunner)), recoveryAction(std::move(pFunc)), parent(pParent) {}
  void Run() override {
    T value{};
    std::exception_ptr failure = Guarded([&] {
      std::shared_ptr<BaseResultTaskInternal<T>> source = Parent();
      if (source && source->IsFinished()) {
        if (std::exception_ptr parentFailure = source->Exception()) value = recoveryAction(parentFailure);
      }
    });
    if (failure) {
      this->FinishTask(failure);
    } else {
      this->TaskFinished(std::move(value));
    }
  }
  void CompleteFromParentResult(CompletionStack& pStack) override {
    std::shared_ptr<BaseResultTaskInternal<T>> source = Parent();
    this->CompleteWithResult(source ? source->StoredResult() : T{}, pStack);
  }
  void HoldParent(const std::shared_ptr<BaseTaskInternal>&) override { taskToDependOn = parent.lock(); }
  void DropParent() override { taskToDependOn.reset(); }

 private:
  std::shared_ptr<BaseResultTaskInternal<T>> Parent() const {
    return taskToDependOn ? taskToDependOn : parent.lock();
  }
  std::function<T(std::exception_ptr)> recoveryAction;
  std::weak_ptr<BaseResultTaskInternal<T>> parent;
  std::shared_ptr<BaseResultTaskInternal<T>> taskToDependOn;
};

class LazyTaskInternal : public TaskInternal, public ILazyTask<void> {
 public:
  explicit LazyTaskInternal(std::shared_ptr<TaskRunnerCore> pRunner) : TaskInternal(std::move(pRunner), nullptr) {}
  using TaskInternal::Run;
  void Run(std::function<void()> pAction) override;
};

template <class T>
class LazyResultTaskInternal : public ResultTaskInternal<T>, public ILazyTask<T> {
 public:
  explicit LazyResultTaskInternal(std::shared_ptr<TaskRunnerCore> pRunner)
      : ResultTaskInternal<T>(std::move(pRunner), nullptr) {}
  using ResultTaskInternal<T>::Run;
  void Run(std::function<T()> pAction) override {
    if (!pAction) throw std::runtime_error("Func to be run is null.");
    {
      std::lock_guard<std::mutex> guard(this->locker);
      if (this->funcToRun || started) throw std::runtime_error("Lazy task was already started.");
      this->funcToRun = std::move(pAction);
      started = true;
    }
    this->runner->EnqueueRunnable(this->shared_from_this());
    this->runner->TryRunningAnyTask();
  }

 private:
  bool started = false;
};

inline constexpr const char* kDummyTaskRunMessage = "A Dummy task is not supposed to be run!";

class DummyTaskInternal : public BaseTaskInternal, public IDummyTask<void> {
 public:
  using BaseTaskInternal::BaseTaskInternal;
  void Run() override { FinishTask(std::make_exception_ptr(std::runtime_error(kDummyTaskRunMessage))); }
  void Done(std::exception_ptr pException = nullptr) override { FinishTask(std::move(pException)); }
};

template <class T>
class DummyResultTaskInternal : public BaseResultTaskInternal<T>, public IDummyTask<T> {
 public:
  using BaseResultTaskInternal<T>::BaseResultTaskInternal;
  void Run() override { this->FinishTask(std::make_exception_ptr(std::runtime_error(kDummyTaskRunMessage))); }
  void Set(T pValue) override { this->TaskFinished(std::move(pValue)); }
  void SetException(std::exception_ptr pException) override;
};

// Waits for every task in array order on a pool thread; fails with a
// TaskWaitAggregateException when any of them failed.
class TaskGroupWaitInternal : public BaseTaskInternal {
 public:
  TaskGroupWaitInternal(std::shared_ptr<TaskRunnerCore> pRunner, std::vector<std::shared_ptr<ITask<void>>> pTasks)
      : BaseTaskInternal(std::move(pRunner)), tasks(std::move(pTasks)) {}
  void Run() override;

 private:
  std::vector<std::shared_ptr<ITask<void>>> tasks;
};

void ThrowNullExceptionArgument();

template <class T>
void DummyResultTaskInternal<T>::SetException(std::exception_ptr pException) {
  if (!pException) ThrowNullExceptionArgument();
  this->FinishTask(std::move(pException));
}

template <class F, class... Args>
using InvokeResult = std::invoke_result_t<std::decay_t<F>&, Args...>;

}  // namespace task_internal

// ----- ITask<void> templates -----

template <class F>
auto ITask<void>::ThenRun(F&& pAction) {
  return Then(std::forward<F>(pAction), false);
}

template <class F>
auto ITask<void>::ThenRunInMainThread(F&& pAction) {
  return Then(std::forward<F>(pAction), true);
}

template <class F>
std::shared_ptr<ITask<void>> ITask<void>::RecoverWith(F&& pAction) {
  return Recover(std::forward<F>(pAction), false);
}

template <class F>
std::shared_ptr<ITask<void>> ITask<void>::RecoverInMainThreadWith(F&& pAction) {
  return Recover(std::forward<F>(pAction), true);
}

template <class F>
auto ITask<void>::Then(F&& pAction, bool pInMainThread) {
  using namespace task_internal;
  using R = InvokeResult<F>;
  BaseTaskInternal* self = AsInternal();
  const ContinuationKind kind =
      pInMainThread ? ContinuationKind::ThenInMainThread : ContinuationKind::ThenInWorkerThread;
  if constexpr (std::is_void_v<R>) {
    auto child = std::make_shared<TaskInternal>(self->Runner(), std::function<void()>(std::forward<F>(pAction)));
    self->AddContinuation(child, kind);
    return std::shared_ptr<ITask<void>>(child);
  } else {
    auto child = std::make_shared<ResultTaskInternal<R>>(self->Runner(), std::function<R()>(std::forward<F>(pAction)));
    self->AddContinuation(child, kind);
    return std::shared_ptr<ITask<R>>(child);
  }
}

template <class F>
std::shared_ptr<ITask<void>> ITask<void>::Recover(F&& pAction, bool pInMainThread) {
  using namespace task_internal;
  BaseTaskInternal* self = AsInternal();
  auto child = std::make_shared<RecoveryTaskInternal>(
      self->Runner(), std::function<void(std::exception_ptr)>(std::forward<F>(pAction)), self->shared_from_this());
  self->AddContinuation(child, pInMainThread ? ContinuationKind::RecoverInMainThread
                                             : ContinuationKind::RecoverInWorkerThread);
  return child;
}

// ----- ITask<T> templates -----

template <class T>
template <class F>
auto ITask<T>::ThenRun(F&& pAction) {
  if constexpr (std::is_invocable_v<std::decay_t<F>&, const T&>) {
    return ThenWithResult(std::forward<F>(pAction), false);
  } else {
    return ITask<void>::ThenRun(std::forward<F>(pAction));
  }
}

template <class T>
template <class F>
auto ITask<T>::ThenRunInMainThread(F&& pAction) {
  if constexpr (std::is_invocable_v<std::decay_t<F>&, const T&>) {
    return ThenWithResult(std::forward<F>(pAction), true);
  } else {
    return ITask<void>::ThenRunInMainThread(std::forward<F>(pAction));
  }
}

template <class T>
template <class F>
auto ITask<T>::RecoverWith(F&& pAction) {
  if constexpr (std::is_void_v<task_internal::InvokeResult<F, std::exception_ptr>>) {
    return ITask<void>::RecoverWith(std::forward<F>(pAction));
  } else {
    return RecoverWithResult(std::forward<F>(pAction), false);
  }
}

template <class T>
template <class F>
auto ITask<T>::RecoverInMainThreadWith(F&& pAction) {
  if constexpr (std::is_void_v<task_internal::InvokeResult<F, std::exception_ptr>>) {
    return ITask<void>::RecoverInMainThreadWith(std::forward<F>(pAction));
  } else {
    return RecoverWithResult(std::forward<F>(pAction), true);
  }
}

template <class T>
template <class F>
auto ITask<T>::ThenWithResult(F&& pAction, bool pInMainThread) {
  using namespace task_internal;
  using R = InvokeResult<F, const T&>;
  BaseResultTaskInternal<T>* self = AsResultInternal();
  auto parent = std::static_pointer_cast<BaseResultTaskInternal<T>>(self->shared_from_this());
  const ContinuationKind kind =
      pInMainThread ? ContinuationKind::ThenInMainThread : ContinuationKind::ThenInWorkerThread;
  if constexpr (std::is_void_v<R>) {
    auto child = std::make_shared<ParameteredTaskInternal<T>>(
        self->Runner(), std::function<void(const T&)>(std::forward<F>(pAction)), std::move(parent));
    self->AddContinuation(child, kind);
    return std::shared_ptr<ITask<void>>(child);
  } else {
    auto child = std::make_shared<ParameteredResultTaskInternal<T, R>>(
        self->Runner(), std::function<R(const T&)>(std::forward<F>(pAction)), std::move(parent));
    self->AddContinuation(child, kind);
    return std::shared_ptr<ITask<R>>(child);
  }
}

template <class T>
template <class F>
auto ITask<T>::RecoverWithResult(F&& pAction, bool pInMainThread) {
  using namespace task_internal;
  BaseResultTaskInternal<T>* self = AsResultInternal();
  auto parent = std::static_pointer_cast<BaseResultTaskInternal<T>>(self->shared_from_this());
  auto child = std::make_shared<RecoveryResultTaskInternal<T>>(
      self->Runner(), std::function<T(std::exception_ptr)>(std::forward<F>(pAction)), std::move(parent));
  self->AddContinuation(child, pInMainThread ? ContinuationKind::RecoverWithResultInMainThread
                                             : ContinuationKind::RecoverWithResultInWorkerThread);
  return std::shared_ptr<ITask<T>>(child);
}

}  // namespace vyk::library
