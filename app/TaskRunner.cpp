/*
 * Runs queued work on a shared thread pool under a concurrency limit, hands other work to the main
 * loop, and carries each task's outcome to its continuations. TaskRunnerCore owns the queue and
 * the running count under one lock, and every runnable that returns from the pool triggers another
 * look at the queue. A task finishes once: it takes its continuation lists out under its own lock,
 * then starts, fails or completes those continuations with the lock released. Outcomes that need
 * no user code travel through an explicit CompletionStack instead of recursion. Enqueuing alone
 * starts nothing; TryRunningAnyTask has to follow it.
 */
#include "app/TaskRunner.h"

#include <deque>
#include <utility>

#include "app/TaskThreadPool.h"
#include "core/CollectionErrors.h"
#include "core/IMainLoopUtility.h"

namespace vyk::library {

namespace task_internal {

namespace {

// A chain of main-thread continuations completed on the main thread runs nested, one
// inside the other. Beyond this depth further hand-overs are run by the outermost
// hand-over instead, still before it returns, so a long chain cannot exhaust the stack.
constexpr int kMaxNestedMainThreadRuns = 64;

thread_local int mainThreadRunDepth = 0;
// Points at the outermost run's local queue and is null whenever no such run is active on this
// thread.
thread_local std::deque<std::shared_ptr<IRunnable>>* deferredMainThreadRuns = nullptr;

// Runs pRunnable and, if this is the outermost call on the thread, also whatever deeper calls
// deferred. With the limit at 64, sixty-four runs can nest; a hand-over made inside the 64th goes
// into the outermost call's queue.
void RunNestedOnMainThread(const std::shared_ptr<IRunnable>& pRunnable) {
  std::deque<std::shared_ptr<IRunnable>> deferred;
  const bool outermost = mainThreadRunDepth == 0;
  if (outermost) deferredMainThreadRuns = &deferred;
  ++mainThreadRunDepth;
  // Undoes the bookkeeping even when Run throws. It is declared after the queue, so it is
  // destroyed first and the thread-local pointer is cleared before the queue it refers to goes
  // away.
  struct Restore {
    bool outermost;
    ~Restore() {
      --mainThreadRunDepth;
      if (outermost) deferredMainThreadRuns = nullptr;
    }
  } restore{outermost};
  pRunnable->Run();
  if (outermost) {
    // The depth is back to 1 here, so a deferred runnable can nest deeply again and may append to
    // this same queue. That is why the entry is moved out and popped before it runs, and why
    // emptiness is tested anew each time.
    while (!deferred.empty()) {
      std::shared_ptr<IRunnable> next = std::move(deferred.front());
      deferred.pop_front();
      next->Run();
    }
  }
}

}  // namespace

TaskRunnerCore::TaskRunnerCore(std::shared_ptr<IMainLoopUtility> pMainLoopUtility, int32_t pMaxThreads)
    : threadLimit(pMaxThreads), mainLoopUtility(std::move(pMainLoopUtility)) {}

int32_t TaskRunnerCore::RunningTasksCount() const {
  std::lock_guard<std::mutex> guard(lock);
  return runningTasksCount;
}

void TaskRunnerCore::EnqueueRunnable(std::shared_ptr<IRunnable> pRunnable) {
  std::lock_guard<std::mutex> guard(lock);
  queuedTasks.push_back(std::move(pRunnable));
}

// Moves queued runnables to the pool in FIFO order while slots are free. With a limit of 2 and
// three queued, two are posted and the third waits until OnRunnableReturned frees a slot.
void TaskRunnerCore::TryRunningAnyTask() {
  std::lock_guard<std::mutex> guard(lock);
  while (!queuedTasks.empty() && runningTasksCount < threadLimit) {
    std::shared_ptr<IRunnable> runnable = std::move(queuedTasks.front());
    queuedTasks.pop_front();
    ++runningTasksCount;
    // The lambda shares ownership of the core, so the lock and counter still exist when the
    // runnable returns.
    TaskThreadPool::Shared().Post([core = shared_from_this(), runnable = std::move(runnable)]() mutable {
      runnable->Run();
      // Lets go of the runnable before its slot is given back, so this reference does not keep it
      // alive while the next one starts.
      runnable.reset();
      core->OnRunnableReturned();
    });
  }
}

void TaskRunnerCore::OnRunnableReturned() {
  {
    // The inner scope matters: TryRunningAnyTask takes the same non-recursive mutex and would
    // deadlock if it were still held.
    std::lock_guard<std::mutex> guard(lock);
    --runningTasksCount;
  }
  TryRunningAnyTask();
}

// Without a main loop utility the runnable is dropped, not queued.
void TaskRunnerCore::RunInMainThread(std::shared_ptr<IRunnable> pRunnable) {
  if (!mainLoopUtility) return;
  // Deferring is valid only on the thread that owns the queue, and the depth is thread-local, so a
  // worker thread sees 0 and goes straight to the main loop utility.
  if (mainThreadRunDepth >= kMaxNestedMainThreadRuns && deferredMainThreadRuns != nullptr &&
      mainLoopUtility->IsMainThread()) {
    deferredMainThreadRuns->push_back(std::move(pRunnable));
    return;
  }
  mainLoopUtility->RunOnMainThread([runnable = std::move(pRunnable)] { RunNestedOnMainThread(runnable); });
}

// Takes over both lists, leaving the caller's pointers null; either may be null on entry.
void TaskRunnerCore::StartTasks(TaskListPtr& pMainList, TaskListPtr& pWorkerList) {
  TaskListPtr workers = std::move(pWorkerList);
  TaskListPtr mains = std::move(pMainList);
  if (workers) {
    // Workers are queued first because main-thread tasks may run inside the loop below and enqueue
    // work of their own, which then lines up behind these. The lock is released before that loop
    // since such tasks can call back into the runner.
    std::lock_guard<std::mutex> guard(lock);
    for (auto& task : *workers) queuedTasks.push_back(std::move(task));
  }
  if (mains) {
    for (auto& task : *mains) RunInMainThread(std::move(task));
  }
  if (workers) TryRunningAnyTask();
}

void TaskRunnerCore::StartTask(const std::shared_ptr<BaseTaskInternal>& pTask, bool pInMainThread) {
  if (pInMainThread) {
    RunInMainThread(pTask);
  } else {
    EnqueueRunnable(pTask);
    TryRunningAnyTask();
  }
}

// ----- BaseTaskInternal -----

bool BaseTaskInternal::IsFinished() const {
  std::lock_guard<std::mutex> guard(locker);
  return isFinished;
}

// Null means either success or not finished yet, so the value is conclusive only once the task has
// finished.
std::exception_ptr BaseTaskInternal::Exception() const {
  std::lock_guard<std::mutex> guard(locker);
  return exception;
}

std::string BaseTaskInternal::FailureReport() const {
#if defined(VYK_DEBUG)
  const std::exception_ptr failure = Exception();
  if (!failure) return {};
  std::string message;
  // An exception_ptr cannot be inspected directly; rethrowing it is the way to reach the message.
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message = "unknown failure";
  }
  return message + "\n" + "\n Task created at:\n" + creationStackTrace;
#else
  return {};
#endif
}

void BaseTaskInternal::Wait() {
  std::unique_lock<std::mutex> guard(locker);
  // The predicate covers both a task that finished before the call and spurious wake-ups.
  finishedCondition.wait(guard, [this] { return isFinished; });
}

// Completes this task and everything that follows from it without running user code; pass null for
// success.
void BaseTaskInternal::FinishTask(std::exception_ptr pException) {
  CompletionStack stack;
  if (pException) {
    CompleteWithFailure(std::move(pException), stack);
  } else {
    CompleteWithSuccess(stack);
  }
  Drain(stack);
}

// The caller must hold locker. The first completion wins; later ones get false and leave
// pDependants untouched. Setting the flag and taking the lists in one locked step means a
// continuation is either in the lists taken here or sees isFinished in AddContinuation, so none is
// lost.
bool BaseTaskInternal::MarkFinishedLocked(std::exception_ptr pException, Dependants& pDependants) {
  if (isFinished) return false;
  isFinished = true;
  exception = std::move(pException);
  pDependants = std::move(lists);
  lists = Dependants{};
  return true;
}

void BaseTaskInternal::CompleteWithFailure(std::exception_ptr pException, CompletionStack& pStack) {
  Dependants dependants;
  {
    std::lock_guard<std::mutex> guard(locker);
    if (!MarkFinishedLocked(pException, dependants)) return;
  }
  // Called with the lock released, because continuations started from here may run at once and
  // query this task, which would lock the same mutex again.
  AfterCompletion(dependants, std::move(pException), pStack);
}

void BaseTaskInternal::CompleteWithSuccess(CompletionStack& pStack) {
  Dependants dependants;
  {
    std::lock_guard<std::mutex> guard(locker);
    if (!MarkFinishedLocked(nullptr, dependants)) return;
  }
  AfterCompletion(dependants, nullptr, pStack);
}

namespace {
// Pushes one completion per task so that the list's first task is on top of the stack.
void PushCompletions(CompletionStack& pStack, TaskListPtr& pList, CompletionStep::Kind pKind,
                     const std::exception_ptr& pException) {
  if (!pList) return;
  // For a list A, B this pushes B and then A. A is popped first, and whatever its completion
  // pushes lands above B, so A's descendants are dealt with before B.
  for (auto it = pList->rbegin(); it != pList->rend(); ++it) {
    pStack.push_back(CompletionStep{pKind, std::move(*it), pException, nullptr, nullptr});
  }
  pList.reset();
}
}  // namespace

void BaseTaskInternal::AfterCompletion(Dependants& pDependants, std::exception_ptr pException,
                                       CompletionStack& pStack) {
  finishedCondition.notify_all();
  DropParent();
  const std::shared_ptr<BaseTaskInternal> self = shared_from_this();
  // Every child gets its parent before any is started, since a started child can already be
  // running on another thread by the next statement.
  for (TaskListPtr* list : {&pDependants.toRunInWorkerThread, &pDependants.toRunInMainThread,
                            &pDependants.toRecoverInWorkerThread, &pDependants.toRecoverInMainThread,
                            &pDependants.toRecoverWithResultInWorkerThread, &pDependants.toRecoverWithResultInMainThread}) {
    if (*list) {
      for (const auto& child : **list) child->HoldParent(self);
    }
  }
  // Steps are pushed in reverse so that they are taken in the order a recursive walk
  // would take them: main-thread list before worker list, each in registration order.
  if (pException) {
    // On failure the recovery tasks start, while plain continuations fail with the same exception
    // and their actions are skipped.
    runner->StartTasks(pDependants.toRecoverInMainThread, pDependants.toRecoverInWorkerThread);
    if (pDependants.toRecoverWithResultInMainThread || pDependants.toRecoverWithResultInWorkerThread) {
      // Pushed first and so popped last: these tasks start only after the plain continuations
      // below, with their descendants, have been handled. The step carries self merely to reach
      // the runner.
      pStack.push_back(CompletionStep{CompletionStep::Kind::StartLists, self, nullptr,
                                      std::move(pDependants.toRecoverWithResultInMainThread),
                                      std::move(pDependants.toRecoverWithResultInWorkerThread)});
    }
    PushCompletions(pStack, pDependants.toRunInWorkerThread, CompletionStep::Kind::Fail, pException);
    PushCompletions(pStack, pDependants.toRunInMainThread, CompletionStep::Kind::Fail, pException);
  } else {
    // On success the roles swap: plain continuations start, and recovery tasks complete without
    // running, the with-result kinds by taking over the parent's result.
    runner->StartTasks(pDependants.toRunInMainThread, pDependants.toRunInWorkerThread);
    PushCompletions(pStack, pDependants.toRecoverWithResultInWorkerThread, CompletionStep::Kind::PassParentResult,
                    nullptr);
    PushCompletions(pStack, pDependants.toRecoverWithResultInMainThread, CompletionStep::Kind::PassParentResult,
                    nullptr);
    PushCompletions(pStack, pDependants.toRecoverInWorkerThread, CompletionStep::Kind::Succeed, nullptr);
    PushCompletions(pStack, pDependants.toRecoverInMainThread, CompletionStep::Kind::Succeed, nullptr);
  }
}

void BaseTaskInternal::Drain(CompletionStack& pStack) {
  while (!pStack.empty()) {
    // The step is moved out and popped before use because completing its task pushes onto the same
    // stack. The loop keeps call depth flat: a thousand chained failures take a thousand turns,
    // not a thousand nested frames.
    CompletionStep step = std::move(pStack.back());
    pStack.pop_back();
    switch (step.kind) {
      case CompletionStep::Kind::Fail:
        step.task->CompleteWithFailure(step.exception, pStack);
        break;
      case CompletionStep::Kind::Succeed:
        step.task->CompleteWithSuccess(pStack);
        break;
      case CompletionStep::Kind::PassParentResult:
        step.task->CompleteFromParentResult(pStack);
        break;
      case CompletionStep::Kind::StartLists:
        step.task->runner->StartTasks(step.mainList, step.workerList);
        break;
    }
  }
}

// Registers pChild while this task is pending, or settles it immediately if the task has finished.
// The test and the insertion share one lock with MarkFinishedLocked.
void BaseTaskInternal::AddContinuation(std::shared_ptr<BaseTaskInternal> pChild, ContinuationKind pKind) {
  std::exception_ptr failure;
  {
    std::lock_guard<std::mutex> guard(locker);
    if (!isFinished) {
      TaskListPtr* list = nullptr;
      switch (pKind) {
        case ContinuationKind::ThenInWorkerThread: list = &lists.toRunInWorkerThread; break;
        case ContinuationKind::ThenInMainThread: list = &lists.toRunInMainThread; break;
        case ContinuationKind::RecoverInWorkerThread: list = &lists.toRecoverInWorkerThread; break;
        case ContinuationKind::RecoverInMainThread: list = &lists.toRecoverInMainThread; break;
        case ContinuationKind::RecoverWithResultInWorkerThread: list = &lists.toRecoverWithResultInWorkerThread; break;
        case ContinuationKind::RecoverWithResultInMainThread: list = &lists.toRecoverWithResultInMainThread; break;
      }
      // Lists are created on first use; a null list means there are no continuations of that kind.
      if (!*list) *list = std::make_unique<TaskList>();
      (*list)->push_back(std::move(pChild));
      return;
    }
    // Copied under the lock and used after it is released, as starting or finishing the child can
    // run other code.
    failure = exception;
  }
  // The parent is finished: start, fail or finish the continuation at once.
  pChild->HoldParent(shared_from_this());
  const bool inMainThread = pKind == ContinuationKind::ThenInMainThread ||
                            pKind == ContinuationKind::RecoverInMainThread ||
                            pKind == ContinuationKind::RecoverWithResultInMainThread;
  // For example, ThenInMainThread on a failed parent finishes the child with the parent's
  // exception, whereas RecoverInMainThread on the same parent starts it.
  switch (pKind) {
    case ContinuationKind::ThenInWorkerThread:
    case ContinuationKind::ThenInMainThread:
      if (failure) {
        pChild->FinishTask(failure);
      } else {
        runner->StartTask(pChild, inMainThread);
      }
      break;
    case ContinuationKind::RecoverInWorkerThread:
    case ContinuationKind::RecoverInMainThread:
      if (failure) {
        runner->StartTask(pChild, inMainThread);
      } else {
        pChild->FinishTask(nullptr);
      }
      break;
    case ContinuationKind::RecoverWithResultInWorkerThread:
    case ContinuationKind::RecoverWithResultInMainThread:
      if (failure) {
        runner->StartTask(pChild, inMainThread);
      } else {
        // FinishTask would complete the child without the parent's result, so the child fills a
        // local stack itself and that stack is drained here.
        CompletionStack stack;
        pChild->CompleteFromParentResult(stack);
        Drain(stack);
      }
      break;
  }
}

// ----- Lazy, dummy and group tasks -----

void LazyTaskInternal::Run(std::function<void()> pAction) {
  if (!pAction) throw std::runtime_error("Informed action is null.");
  {
    std::lock_guard<std::mutex> guard(locker);
    // An action can be set only once, so a second call throws before anything is enqueued again.
    if (actionToRun) throw std::runtime_error("Lazy task was already started.");
    actionToRun = std::move(pAction);
  }
  // The action is stored before the task is enqueued, since a worker may pick it up immediately.
  runner->EnqueueRunnable(shared_from_this());
  runner->TryRunningAnyTask();
}

// Blocks its thread until every task in the group has finished, even after one has failed.
void TaskGroupWaitInternal::Run() {
  std::vector<std::exception_ptr> failures;
  failures.reserve(tasks.size());
  bool anyFailed = false;
  for (const auto& task : tasks) {
    task->Wait();
    std::exception_ptr failure = task->Exception();
    anyFailed = anyFailed || failure != nullptr;
    // Successful tasks add a null entry, so positions match the group: if only the second of three
    // fails, the list is null, failure, null. An empty group succeeds.
    failures.push_back(std::move(failure));
  }
  FinishTask(anyFailed ? std::make_exception_ptr(TaskWaitAggregateException(std::move(failures))) : nullptr);
}

void ThrowNullExceptionArgument() {
  throw ArgumentError("Value cannot be null. Parameter name: pException");
}

}  // namespace task_internal

// ----- TaskRunner -----

TaskRunner::TaskRunner(std::shared_ptr<IMainLoopUtility> pMainLoopUtility, int32_t pMaxThreads)
    : core(std::make_shared<task_internal::TaskRunnerCore>(std::move(pMainLoopUtility), pMaxThreads)) {}

// The methods here only forward to the core, which posted work also owns, so that work can outlive
// this object.
int32_t TaskRunner::ThreadLimit() const { return core->ThreadLimit(); }

int32_t TaskRunner::RunningTasksCount() const { return core->RunningTasksCount(); }

void TaskRunner::EnqueueRunnable(std::shared_ptr<IRunnable> pRunnable) { core->EnqueueRunnable(std::move(pRunnable)); }

void TaskRunner::TryRunningAnyTask() { core->TryRunningAnyTask(); }

void TaskRunner::RunInMainThread(std::shared_ptr<IRunnable> pRunnable) { core->RunInMainThread(std::move(pRunnable)); }

}  // namespace vyk::library
