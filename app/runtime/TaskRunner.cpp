#include "app/runtime/TaskRunner.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <utility>

#include "app/runtime/TaskThreadPool.h"
#include "core/CollectionErrors.h"
#include "core/IMainLoopUtility.h"
#include "log/Debug.h"

namespace vyk::library {

namespace task_internal {

namespace {

// A chain of main-thread continuations completed on the main thread runs nested, one
// inside the other. Beyond this depth further hand-overs are run by the outermost
// hand-over instead, still before it returns, so a long chain cannot exhaust the stack.
constexpr int kMaxNestedMainThreadRuns = 8;

thread_local int mainThreadRunDepth = 0;

// The hand-overs the outermost main-thread run takes over, first in first out: a vector
// read from `next` and emptied (keeping its storage) once all are taken, so that handing
// over allocates nothing in the steady state.
struct DeferredRuns {
  std::vector<std::shared_ptr<IRunnable>> runs;
  size_t next = 0;
};
DeferredRuns& DeferredMainThreadRuns() {
  thread_local DeferredRuns deferred;
  return deferred;
}

// Runs pRunnable with pSlot naming it as the one running, releases it, and takes the work
// its completion left in the slot: true when there is some, now in pRunnable.
template <class Slot>
bool RunAndTakeNext(Slot& pSlot, std::shared_ptr<IRunnable>& pRunnable) {
  pSlot.running = pRunnable.get();
  pRunnable->Run();
  pSlot.running = nullptr;
  pRunnable.reset();
  if (!pSlot.next) return false;
  pRunnable = std::move(pSlot.next);
  return true;
}

// The innermost main-thread run on this thread keeps this slot on its stack: the runnable
// whose Run is on the stack, and the one main-thread continuation handed to it by that
// runnable's own completion, at the end of its Run. The continuation runs next, in the
// same loop, rather than inside the finished runnable's completion, so that a chain of
// main-thread steps runs one after the other, not nested.
struct MainThreadSlot {
  const IRunnable* running = nullptr;
  std::shared_ptr<IRunnable> next;
};
thread_local MainThreadSlot* mainThreadSlot = nullptr;

void RunNestedOnMainThread(std::shared_ptr<IRunnable> pRunnable) {
  const bool outermost = mainThreadRunDepth == 0;
  ++mainThreadRunDepth;
  MainThreadSlot slot;
  struct Restore {
    MainThreadSlot* outer;
    ~Restore() {
      mainThreadSlot = outer;
      --mainThreadRunDepth;
    }
  } restore{mainThreadSlot};
  mainThreadSlot = &slot;
  DeferredRuns* const deferred = outermost ? &DeferredMainThreadRuns() : nullptr;
  std::shared_ptr<IRunnable> runnable = std::move(pRunnable);
  for (;;) {
    if (RunAndTakeNext(slot, runnable)) continue;
    if (deferred == nullptr || deferred->next == deferred->runs.size()) break;
    runnable = std::move(deferred->runs[deferred->next++]);
  }
  if (deferred != nullptr) {
    deferred->runs.clear();
    deferred->next = 0;
  }
}

// A pool thread running a runner's work keeps this slot on its stack: the runnable whose
// Run is on the stack, and the one work item handed to this thread to run next (a
// continuation taking its parent's place, or work its runner dispatched as the thread
// returned). Work in the slot is never waited for by code still running on this thread: it
// is filled only after the current runnable's own code has finished.
struct PoolThreadSlot {
  TaskRunnerCore* core = nullptr;
  const IRunnable* running = nullptr;
  // True while the core dispatches on this thread's return.
  bool returning = false;
  std::shared_ptr<IRunnable> next;
};
thread_local PoolThreadSlot* poolThreadSlot = nullptr;

bool IsMainThreadKind(ContinuationKind pKind) {
  return pKind == ContinuationKind::ThenInMainThread || pKind == ContinuationKind::RecoverInMainThread ||
         pKind == ContinuationKind::RecoverWithResultInMainThread;
}

}  // namespace

// ----- Core references -----

constinit thread_local CoreCredit tCoreCredit{nullptr, 0, false};

namespace {

// Returns the thread's credit when the thread ends, and refuses credit after that.
struct CreditAtThreadEnd {
  ~CreditAtThreadEnd() {
    FlushCoreCredit();
    tCoreCredit.closed = true;
  }
};
thread_local int32_t poolWorkDepth = 0;

void WatchThreadEnd() {
  thread_local CreditAtThreadEnd watch;
  (void)watch;
}

}  // namespace

void FlushCoreCredit() noexcept {
  CoreCredit& credit = tCoreCredit;
  TaskRunnerCore* const core = std::exchange(credit.core, nullptr);
  const int64_t balance = std::exchange(credit.balance, 0);
  if (core != nullptr && balance > 0) core->Unreference(balance);
}

void AcquireCoreSlow(TaskRunnerCore* pCore) {
  CoreCredit& credit = tCoreCredit;
  if (!pCore->MayHoldCredit()) {
    pCore->references.fetch_add(1, std::memory_order_relaxed);
    if (credit.core == pCore) FlushCoreCredit();
    return;
  }
  if (credit.core != pCore) {
    FlushCoreCredit();
    WatchThreadEnd();
    credit.core = pCore;
  }
  // The credit is spent: a new batch, one of it taken now.
  pCore->references.fetch_add(kCoreCreditBatch, std::memory_order_relaxed);
  credit.balance += kCoreCreditBatch - 1;
}

void ReleaseCoreSlow(TaskRunnerCore* pCore) noexcept {
  CoreCredit& credit = tCoreCredit;
  if (credit.core == pCore) {
    // Too much credit: a batch goes back. The rest of the credit keeps the count above zero.
    pCore->references.fetch_sub(kCoreCreditBatch, std::memory_order_release);
    credit.balance += 1 - kCoreCreditBatch;
    return;
  }
  if (pCore->MayHoldCredit()) {
    // The released reference becomes this thread's credit.
    FlushCoreCredit();
    WatchThreadEnd();
    credit.core = pCore;
    credit.balance = 1;
    return;
  }
  pCore->Unreference(1);
}

CoreReference TaskRunnerCore::Make(std::shared_ptr<IMainLoopUtility> pMainLoopUtility, int32_t pMaxThreads) {
  return CoreReference(new TaskRunnerCore(std::move(pMainLoopUtility), pMaxThreads));
}

TaskRunnerCore::TaskRunnerCore(std::shared_ptr<IMainLoopUtility> pMainLoopUtility, int32_t pMaxThreads)
    : homeThread(std::this_thread::get_id()), threadLimit(pMaxThreads), mainLoopUtility(std::move(pMainLoopUtility)) {}

TaskRunnerCore::~TaskRunnerCore() = default;

bool TaskRunnerCore::MayHoldCredit() const {
  if (tCoreCredit.closed || orphaned.load(std::memory_order_relaxed)) return false;
  return poolWorkDepth > 0 || std::this_thread::get_id() == homeThread;
}

void TaskRunnerCore::Unreference(int64_t pCount) noexcept {
  if (references.fetch_sub(pCount, std::memory_order_acq_rel) == pCount) delete this;
}

void TaskRunnerCore::Orphan() noexcept {
  orphaned.store(true, std::memory_order_relaxed);
  if (tCoreCredit.core == this) FlushCoreCredit();
}

int32_t TaskRunnerCore::RunningTasksCount() const {
  std::lock_guard<std::mutex> guard(lock);
  return runningTasksCount;
}

void TaskRunnerCore::EnqueueRunnable(std::shared_ptr<IRunnable> pRunnable) {
  std::lock_guard<std::mutex> guard(lock);
  queuedTasks.push_back(std::move(pRunnable));
}

void TaskRunnerCore::TryRunningAnyTask() {
  std::lock_guard<std::mutex> guard(lock);
  DispatchLocked();
}

void TaskRunnerCore::DispatchLocked() {
  while (!queuedTasks.empty() && runningTasksCount < threadLimit) {
    // The pool work holds only this pointer (so posting it allocates nothing); the core
    // keeps itself alive while any of it is outstanding.
    if (runningTasksCount++ == 0) keepAliveWhileRunning = CoreReference::To(this);
    // A pool thread of this core that is returning runs the first of them itself.
    PoolThreadSlot* slot = poolThreadSlot;
    if (slot != nullptr && slot->returning && slot->core == this && !slot->next) {
      slot->next = std::move(queuedTasks.front());
      queuedTasks.pop_front();
      continue;
    }
    dispatchedTasks.push_back(std::move(queuedTasks.front()));
    queuedTasks.pop_front();
    TaskThreadPool::Shared().Post([core = this] { core->RunOneDispatched(); });
  }
}

void TaskRunnerCore::RunOneDispatched() {
  std::shared_ptr<IRunnable> runnable;
  {
    std::lock_guard<std::mutex> guard(lock);
    runnable = std::move(dispatchedTasks.front());
    dispatchedTasks.pop_front();
  }
  RunOnPoolThread(std::move(runnable));
}

void TaskRunnerCore::RunOnPoolThread(std::shared_ptr<IRunnable> pRunnable) {
  PoolThreadSlot slot;
  slot.core = this;
  PoolThreadSlot* const outer = poolThreadSlot;
  poolThreadSlot = &slot;
  ++poolWorkDepth;
  // The work item's credit goes back as it ends (this may end the core).
  struct Restore {
    PoolThreadSlot* outer;
    ~Restore() {
      poolThreadSlot = outer;
      if (--poolWorkDepth == 0) FlushCoreCredit();
    }
  } restore{outer};
  std::shared_ptr<IRunnable> runnable = std::move(pRunnable);
  for (;;) {
    // A continuation that took the finished runnable's place keeps its running count.
    if (RunAndTakeNext(slot, runnable)) continue;
    slot.returning = true;
    OnRunnableReturned();
    slot.returning = false;
    if (!slot.next) break;
    runnable = std::move(slot.next);
  }
}

void TaskRunnerCore::OnRunnableReturned() {
  CoreReference lastReference;
  {
    std::lock_guard<std::mutex> guard(lock);
    --runningTasksCount;
    DispatchLocked();
    if (runningTasksCount == 0) lastReference = std::move(keepAliveWhileRunning);
  }
  // lastReference may be the core's last owner: it is released after the core's last use.
}

void TaskRunnerCore::RunInMainThread(std::shared_ptr<IRunnable> pRunnable) {
  if (!mainLoopUtility) return;
  // On the main thread the utility would run it at once: run it here, without wrapping it.
  if (mainLoopUtility->IsMainThread()) {
    if (mainThreadRunDepth >= kMaxNestedMainThreadRuns) {
      DeferredMainThreadRuns().runs.push_back(std::move(pRunnable));
    } else {
      RunNestedOnMainThread(std::move(pRunnable));
    }
    return;
  }
  mainLoopUtility->RunOnMainThread([runnable = std::move(pRunnable)]() mutable { RunNestedOnMainThread(std::move(runnable)); });
}

void TaskRunnerCore::StartFollowing(std::shared_ptr<BaseTaskInternal>&& pTask, const IRunnable& pParent) {
  PoolThreadSlot* slot = poolThreadSlot;
  // Without a thread limit nothing ever waits in the queue, so the place of the finished
  // runnable passes to its continuation without the queue and without changing the count.
  if (slot != nullptr && slot->running == &pParent && slot->core == this && !slot->next &&
      threadLimit == std::numeric_limits<int32_t>::max()) {
    pTask->PrefetchContinuation();
    slot->next = std::move(pTask);
    return;
  }
  StartTask(std::move(pTask), false);
}

void TaskRunnerCore::StartTask(std::shared_ptr<BaseTaskInternal>&& pTask, bool pInMainThread) {
  if (pInMainThread) {
    RunInMainThread(std::move(pTask));
  } else {
    std::lock_guard<std::mutex> guard(lock);
    queuedTasks.push_back(std::move(pTask));
    DispatchLocked();
  }
}

// ----- BaseTaskInternal -----

namespace {

// Releasing a pending task releases the continuations linked into its list, and those
// release theirs: the outermost release on a thread takes them one by one, so that a long
// pending chain or list is not released as a recursion.
struct PendingRelease {
  bool releasing = false;
  std::vector<std::shared_ptr<BaseTaskInternal>> tasks;
};
PendingRelease& ThreadPendingRelease() {
  thread_local PendingRelease release;
  return release;
}

}  // namespace

BaseTaskInternal::~BaseTaskInternal() {
  delete waiter.load(std::memory_order_acquire);
#if defined(VYK_DEBUG)
  if (exception && !observed.load(std::memory_order_relaxed) &&
      (state.load(std::memory_order_acquire) & kFinished) != 0) {
    Debug::LogError("A task failed and nothing observed its failure: " + FailureReport());
  }
#endif
  const uintptr_t current = state.load(std::memory_order_acquire);
  auto* last = reinterpret_cast<BaseTaskInternal*>(current & ~kFlags);
  if ((current & (kClaimed | kFinished)) != 0 || last == nullptr) return;
  PendingRelease& release = ThreadPendingRelease();
  for (BaseTaskInternal* child = last; child != nullptr;) {
    BaseTaskInternal* before = child->registeredBefore;
    child->registeredBefore = nullptr;
    release.tasks.push_back(std::move(child->linkedSelf));
    child = before;
  }
  if (release.releasing) return;
  release.releasing = true;
  while (!release.tasks.empty()) {
    std::shared_ptr<BaseTaskInternal> task = std::move(release.tasks.back());
    release.tasks.pop_back();
    task.reset();
  }
  release.releasing = false;
}

bool BaseTaskInternal::IsFinished() const { return (state.load(std::memory_order_acquire) & kFinished) != 0; }

std::exception_ptr BaseTaskInternal::Exception() const {
  MarkObserved();
  if ((state.load(std::memory_order_acquire) & kFinished) == 0) return nullptr;
  return exception;
}

std::string BaseTaskInternal::FailureReport() const {
#if defined(VYK_DEBUG)
  MarkObserved();
  const std::exception_ptr failure = Exception();
  if (!failure) return {};
  std::string message;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message = "unknown failure";
  }
  return message + "\n" + "\n Task created at:\n" + CreationStackTrace();
#else
  return {};
#endif
}

uintptr_t BaseTaskInternal::SettledState() const {
  uintptr_t current = state.load(std::memory_order_acquire);
  // A completion that has claimed the word is a few stores away from finishing it.
  while ((current & kClaimed) != 0) {
    std::this_thread::yield();
    current = state.load(std::memory_order_acquire);
  }
  return current;
}

void BaseTaskInternal::Wait() {
  MarkObserved();
  uintptr_t current = state.load(std::memory_order_acquire);
  if ((current & kFinished) != 0) return;
  Waiter* w = waiter.load(std::memory_order_acquire);
  if (w == nullptr) {
    auto made = std::make_unique<Waiter>();
    if (waiter.compare_exchange_strong(w, made.get(), std::memory_order_acq_rel, std::memory_order_acquire)) {
      w = made.release();
    }
  }
  // The flag tells the completion, which takes it with the list, that someone waits.
  for (;;) {
    if ((current & kClaimed) != 0) current = SettledState();
    if ((current & kFinished) != 0) return;
    if ((current & kWaitedFor) != 0) break;
    if (state.compare_exchange_weak(current, current | kWaitedFor, std::memory_order_acq_rel,
                                    std::memory_order_acquire)) {
      break;
    }
  }
  std::unique_lock<std::mutex> guard(w->lock);
  w->finished.wait(guard, [this] { return (state.load(std::memory_order_acquire) & kFinished) != 0; });
}

std::vector<CompletionStep>& BaseTaskInternal::Steps() {
  thread_local std::vector<CompletionStep> steps;
  return steps;
}

void BaseTaskInternal::FinishTask(std::exception_ptr pException) {
  const size_t base = Steps().size();
  if (pException) {
    CompleteWithFailure(std::move(pException));
  } else {
    CompleteWithSuccess();
  }
  Drain(base);
}

bool BaseTaskInternal::Claim(uintptr_t& pClaimedState) {
  uintptr_t current = state.load(std::memory_order_relaxed);
  do {
    if ((current & (kClaimed | kFinished)) != 0) return false;
  } while (!state.compare_exchange_weak(current, kClaimed, std::memory_order_acquire, std::memory_order_relaxed));
  pClaimedState = current;
  return true;
}

void BaseTaskInternal::CompleteWithFailure(std::exception_ptr pException) {
  uintptr_t claimed = 0;
  if (!Claim(claimed)) return;
  exception = std::move(pException);
  Publish(claimed, exception);
}

void BaseTaskInternal::CompleteWithSuccess() {
  uintptr_t claimed = 0;
  if (!Claim(claimed)) return;
  Publish(claimed, nullptr);
}

void BaseTaskInternal::Publish(uintptr_t pClaimedState, const std::exception_ptr& pException) {
  state.store(kFinished, std::memory_order_release);
  if ((pClaimedState & kWaitedFor) != 0) {
    // Made before the flag was set: the waiters check the state under its lock.
    Waiter* w = waiter.load(std::memory_order_acquire);
    { std::lock_guard<std::mutex> guard(w->lock); }
    w->finished.notify_all();
  }
  auto* const last = reinterpret_cast<BaseTaskInternal*>(pClaimedState & ~kFlags);
  if (last == nullptr) return;
  if (last->registeredBefore == nullptr) {
    std::shared_ptr<BaseTaskInternal> child = std::move(last->linkedSelf);
    HandOnSingle(std::move(child), pException, true);
    return;
  }
  // The list, last registered first, turned into registration order.
  BaseTaskInternal* first = nullptr;
  for (BaseTaskInternal* child = last; child != nullptr;) {
    BaseTaskInternal* before = child->registeredBefore;
    child->registeredBefore = first;
    first = child;
    child = before;
  }
  HandOnList(first, pException);
}

// pFirst: the first registered, linked to the next through registeredBefore.
void BaseTaskInternal::HandOnList(BaseTaskInternal* pFirst, const std::exception_ptr& pException) {
  // The list is detached into the thread's step stack, each task once, in registration
  // order, and every link is cut so that no continuation keeps its siblings alive.
  std::vector<CompletionStep>& steps = Steps();
  const size_t listBase = steps.size();
  for (BaseTaskInternal* child = pFirst; child != nullptr;) {
    BaseTaskInternal* next = child->registeredBefore;
    child->registeredBefore = nullptr;
    std::shared_ptr<BaseTaskInternal> owned = std::move(child->linkedSelf);
    owned->TakeFromParent(*this);
    steps.push_back(CompletionStep{CompletionStep::Kind::Fail, std::move(owned), nullptr});
    child = next;
  }
  const size_t listEnd = steps.size();
  auto kindOf = [&](size_t i) { return steps[i].task->kindAsContinuation; };

  // Starts the tasks of the two kinds the way one batch is started: the worker ones are
  // queued (list order), the main-thread ones handed over (list order), then the worker
  // queue is dispatched once. Handing over on the main thread runs the task inside this
  // call, so each is taken out of the stack first (nested walks only push above it).
  auto startNow = [&](ContinuationKind pMain, ContinuationKind pWorker) {
    bool anyWorker = false;
    for (size_t i = listBase; i < listEnd; ++i) {
      if (steps[i].task && kindOf(i) == pWorker) {
        runner->EnqueueRunnable(std::move(steps[i].task));
        anyWorker = true;
      }
    }
    for (size_t i = listBase; i < listEnd; ++i) {
      if (steps[i].task && kindOf(i) == pMain) {
        std::shared_ptr<BaseTaskInternal> task = std::move(steps[i].task);
        runner->RunInMainThread(std::move(task));
      }
    }
    if (anyWorker) runner->TryRunningAnyTask();
  };
  // Moves the tasks of one kind, as steps of pStep, to the top of the stack so that the
  // first of them is taken first.
  std::vector<CompletionStep> later;
  auto pushSteps = [&](ContinuationKind pKind, CompletionStep::Kind pStep, const std::exception_ptr& pFailure) {
    const size_t from = later.size();
    for (size_t i = listBase; i < listEnd; ++i) {
      if (steps[i].task && kindOf(i) == pKind) {
        later.push_back(CompletionStep{pStep, std::move(steps[i].task), pFailure});
      }
    }
    std::reverse(later.begin() + static_cast<std::ptrdiff_t>(from), later.end());
  };

  // Steps are pushed in reverse so that they are taken in the order a recursive walk
  // would take them: main-thread list before worker list, each in registration order.
  if (pException) {
    startNow(ContinuationKind::RecoverInMainThread, ContinuationKind::RecoverInWorkerThread);
    // The result recoveries start as one batch after the failures below: workers queued,
    // main-thread ones handed over, the queue dispatched.
    // The dispatch step holds one of them, for the runner they share.
    for (size_t i = listBase; i < listEnd; ++i) {
      if (steps[i].task && kindOf(i) == ContinuationKind::RecoverWithResultInWorkerThread) {
        later.push_back(CompletionStep{CompletionStep::Kind::Dispatch, steps[i].task, nullptr});
        break;
      }
    }
    pushSteps(ContinuationKind::RecoverWithResultInMainThread, CompletionStep::Kind::RunInMain, nullptr);
    pushSteps(ContinuationKind::RecoverWithResultInWorkerThread, CompletionStep::Kind::QueueInWorker, nullptr);
    pushSteps(ContinuationKind::ThenInWorkerThread, CompletionStep::Kind::Fail, pException);
    pushSteps(ContinuationKind::ThenInMainThread, CompletionStep::Kind::Fail, pException);
  } else {
    startNow(ContinuationKind::ThenInMainThread, ContinuationKind::ThenInWorkerThread);
    pushSteps(ContinuationKind::RecoverWithResultInWorkerThread, CompletionStep::Kind::PassParentResult, nullptr);
    pushSteps(ContinuationKind::RecoverWithResultInMainThread, CompletionStep::Kind::PassParentResult, nullptr);
    pushSteps(ContinuationKind::RecoverInWorkerThread, CompletionStep::Kind::Succeed, nullptr);
    pushSteps(ContinuationKind::RecoverInMainThread, CompletionStep::Kind::Succeed, nullptr);
  }
  steps.resize(listBase);
  for (CompletionStep& step : later) steps.push_back(std::move(step));
}

// The usual case, one continuation: what the walk below does for a list of one.
void BaseTaskInternal::HandOnSingle(std::shared_ptr<BaseTaskInternal>&& pChild, const std::exception_ptr& pException,
                                    bool pCompleting) {
  pChild->TakeFromParent(*this);
  const ContinuationKind kind = pChild->kindAsContinuation;
  const bool inMainThread = IsMainThreadKind(kind);
  std::vector<CompletionStep>& steps = Steps();
  switch (kind) {
    case ContinuationKind::ThenInWorkerThread:
    case ContinuationKind::ThenInMainThread:
      if (pException) {
        steps.push_back(CompletionStep{CompletionStep::Kind::Fail, std::move(pChild), pException});
      } else if (inMainThread) {
        StartMain(std::move(pChild), pCompleting);
      } else {
        StartWorker(std::move(pChild), pCompleting);
      }
      break;
    case ContinuationKind::RecoverInWorkerThread:
    case ContinuationKind::RecoverInMainThread:
      if (pException) {
        if (inMainThread) {
          StartMain(std::move(pChild), pCompleting);
        } else {
          StartWorker(std::move(pChild), pCompleting);
        }
      } else {
        steps.push_back(CompletionStep{CompletionStep::Kind::Succeed, std::move(pChild), nullptr});
      }
      break;
    case ContinuationKind::RecoverWithResultInWorkerThread:
    case ContinuationKind::RecoverWithResultInMainThread:
      if (!pException) {
        steps.push_back(CompletionStep{CompletionStep::Kind::PassParentResult, std::move(pChild), nullptr});
      } else if (inMainThread) {
        steps.push_back(CompletionStep{CompletionStep::Kind::RunInMain, std::move(pChild), nullptr});
      } else {
        steps.push_back(CompletionStep{CompletionStep::Kind::Dispatch, pChild, nullptr});
        steps.push_back(CompletionStep{CompletionStep::Kind::QueueInWorker, std::move(pChild), nullptr});
      }
      break;
  }
}

void BaseTaskInternal::StartMain(std::shared_ptr<BaseTaskInternal>&& pChild, bool pCompleting) {
  // This task's completion at the end of its own main-thread run: the continuation runs
  // next in that run's loop.
  MainThreadSlot* const slot = mainThreadSlot;
  if (pCompleting && slot != nullptr && slot->running == this && !slot->next) {
    pChild->PrefetchContinuation();
    slot->next = std::move(pChild);
    return;
  }
  runner->StartTask(std::move(pChild), true);
}

void BaseTaskInternal::StartWorker(std::shared_ptr<BaseTaskInternal>&& pChild, bool pCompleting) {
  if (pCompleting) {
    runner->StartFollowing(std::move(pChild), *this);
  } else {
    runner->StartTask(std::move(pChild), false);
  }
}

void BaseTaskInternal::Drain(size_t pBase) {
  std::vector<CompletionStep>& steps = Steps();
  while (steps.size() > pBase) {
    CompletionStep step = std::move(steps.back());
    steps.pop_back();
    switch (step.kind) {
      case CompletionStep::Kind::Fail:
        step.task->CompleteWithFailure(step.exception);
        break;
      case CompletionStep::Kind::Succeed:
        step.task->CompleteWithSuccess();
        break;
      case CompletionStep::Kind::PassParentResult:
        step.task->CompleteFromParentResult();
        break;
      case CompletionStep::Kind::QueueInWorker: {
        TaskRunnerCore* core = step.task->runner.get();
        core->EnqueueRunnable(std::move(step.task));
        break;
      }
      case CompletionStep::Kind::RunInMain: {
        CoreReference core = step.task->runner;
        core->RunInMainThread(std::move(step.task));
        break;
      }
      case CompletionStep::Kind::Dispatch:
        step.task->runner->TryRunningAnyTask();
        break;
    }
  }
}

bool BaseTaskInternal::TryLink(BaseTaskInternal* pChild) {
  static_assert(alignof(BaseTaskInternal) > kFlags, "a task's address leaves room for the state word's flags");
  uintptr_t current = state.load(std::memory_order_acquire);
  while ((current & (kClaimed | kFinished)) == 0) {
    pChild->registeredBefore = reinterpret_cast<BaseTaskInternal*>(current & ~kFlags);
    if (state.compare_exchange_weak(current, reinterpret_cast<uintptr_t>(pChild) | (current & kWaitedFor),
                                    std::memory_order_release, std::memory_order_acquire)) {
      return true;
    }
  }
  pChild->registeredBefore = nullptr;
  return false;
}

void BaseTaskInternal::StartLate(BaseTaskInternal* pChild) {
  std::shared_ptr<BaseTaskInternal> child = std::move(pChild->linkedSelf);
  SettledState();  // its failure is readable once it is finished
  const size_t base = Steps().size();
  HandOnSingle(std::move(child), exception, false);
  Drain(base);
}

// ----- Lazy, dummy and group tasks -----

void LazyTaskInternal::Run(std::function<void()> pAction) {
  if (!pAction) throw std::runtime_error("Informed action is null.");
  if (started.exchange(true, std::memory_order_acq_rel)) throw std::runtime_error("Lazy task was already started.");
  actionToRun = std::move(pAction);
  runner->EnqueueRunnable(self.lock());
  runner->TryRunningAnyTask();
}

void TaskGroupWaitInternal::Run() {
  std::vector<std::exception_ptr> failures;
  failures.reserve(tasks.size());
  bool anyFailed = false;
  for (const auto& task : tasks) {
    task->Wait();
    std::exception_ptr failure = task->Exception();
    anyFailed = anyFailed || failure != nullptr;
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
    : core(task_internal::TaskRunnerCore::Make(std::move(pMainLoopUtility), pMaxThreads)) {}

TaskRunner::~TaskRunner() { core->Orphan(); }

int32_t TaskRunner::ThreadLimit() const { return core->ThreadLimit(); }

int32_t TaskRunner::RunningTasksCount() const { return core->RunningTasksCount(); }

void TaskRunner::EnqueueRunnable(std::shared_ptr<IRunnable> pRunnable) { core->EnqueueRunnable(std::move(pRunnable)); }

void TaskRunner::TryRunningAnyTask() { core->TryRunningAnyTask(); }

void TaskRunner::RunInMainThread(std::shared_ptr<IRunnable> pRunnable) { core->RunInMainThread(std::move(pRunnable)); }

}  // namespace vyk::library
