#pragma once
// The task classes behind ITask (app/runtime/ITask.h); made only by a task runner.
//
// State: each task keeps one atomic word: its list of continuations (the last registered
// first, linked through the tasks themselves) and three flags: claimed (a completion has
// begun), finished (its result or failure is readable) and waited-for. Registering a
// continuation on a pending task is one compare-and-swap onto that word; a completion
// claims the word and takes the list in one compare-and-swap, writes its result or failure,
// then publishes "finished" with a plain store, before it hands any continuation on. A
// registration or a wait that finds the word claimed spins until it is finished (a few
// stores away, never user code). Failures and pass-through completions travel down a
// chain through an explicit work stack (one per thread, shared by nested completions), in
// the same depth-first order a recursive walk would take, so a chain of any length
// completes without deep recursion; a pending chain that is dropped is released the same
// way.
//
// Cost: a task is one block (the task, its callable, its control block), taken from the
// making thread's block cache (app/runtime/TaskBlockPool.h). A linked continuation holds
// its own reference, which the parent's completion takes over; it never refers to its
// parent: what it reads of it is copied when the parent completes. A thread that waits for
// a task makes the task's waiting primitive then, and only then. Tasks count their
// runner's shared state through the thread's credit (CoreCredit below), so making and
// releasing a task takes no atomic operation for it on the threads that use it most.
//
// Main-thread hand-over: a main-thread continuation that a task's completion hands over on
// the main thread runs inside that call; when the task is itself the main-thread step
// being run and completes at the end of its own Run, the continuation runs next in the
// same loop instead, so a chain of main-thread steps runs one after the other, never
// nested, still before the call that started the chain returns.
//
// Pool hand-over: when a task run on a pool thread completes at the end of its own Run and
// its one continuation is pool work of a runner without a thread limit, that continuation
// runs next on the same thread, in a loop (never nested), without the runner's queue or the
// pool's. The same thread also takes the first runnable its runner dispatches as it returns.
// Neither happens while the task's own code can still run, so no code waits on this thread
// for work left to it.
//
// Thread affinity: any thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/runtime/TaskBlockPool.h"
#include "app/runtime/TaskWaitAggregateException.h"

#include "log/StackTrace.h"

namespace vyk::library {

class IMainLoopUtility;

namespace task_internal {

// The one operation the runner's worker queue and main-thread hand-over execute.
class IRunnable {
 public:
  virtual ~IRunnable() = default;
  virtual void Run() = 0;
};

enum class ContinuationKind : uint8_t {
  ThenInWorkerThread,
  ThenInMainThread,
  RecoverInWorkerThread,
  RecoverInMainThread,
  RecoverWithResultInWorkerThread,
  RecoverWithResultInMainThread,
};

class TaskRunnerCore;

// The per-thread credit of references to one runner core: references taken from the core's
// count in batches (or released into it) and handed out or taken back by this thread alone,
// so that making and releasing a task costs no atomic operation. Only a core's home thread
// (the one that made its TaskRunner) and pool threads running its work hold credit; a pool
// thread returns it when its work item ends, the home thread when the TaskRunner is
// destroyed there, any thread when it moves to another core or ends.
struct CoreCredit {
  TaskRunnerCore* core;
  int64_t balance;
  bool closed;  // the thread is ending: no more credit
};
extern constinit thread_local CoreCredit tCoreCredit;
inline constexpr int64_t kCoreCreditBatch = 256;

void AcquireCoreSlow(TaskRunnerCore* pCore);
void ReleaseCoreSlow(TaskRunnerCore* pCore) noexcept;
// Returns the calling thread's credit to its core.
void FlushCoreCredit() noexcept;

inline void AcquireCore(TaskRunnerCore* pCore) {
  CoreCredit& credit = tCoreCredit;
  if (credit.core == pCore && credit.balance > 0) {
    --credit.balance;
    return;
  }
  AcquireCoreSlow(pCore);
}

inline void ReleaseCore(TaskRunnerCore* pCore) noexcept {
  CoreCredit& credit = tCoreCredit;
  if (credit.core == pCore && credit.balance < 2 * kCoreCreditBatch) {
    ++credit.balance;
    return;
  }
  ReleaseCoreSlow(pCore);
}

// A counted reference to a runner core; the core ends with its last reference.
class CoreReference {
 public:
  CoreReference() = default;
  // Takes a new reference to pCore.
  static CoreReference To(TaskRunnerCore* pCore) {
    AcquireCore(pCore);
    return CoreReference(pCore);
  }
  CoreReference(const CoreReference& pOther) : core(pOther.core) {
    if (core != nullptr) AcquireCore(core);
  }
  CoreReference(CoreReference&& pOther) noexcept : core(std::exchange(pOther.core, nullptr)) {}
  CoreReference& operator=(CoreReference pOther) noexcept {
    std::swap(core, pOther.core);
    return *this;
  }
  ~CoreReference() {
    if (core != nullptr) ReleaseCore(core);
  }

  TaskRunnerCore* get() const { return core; }
  TaskRunnerCore* operator->() const { return core; }

 private:
  friend class TaskRunnerCore;
  // Adopts one reference already counted.
  explicit CoreReference(TaskRunnerCore* pAdopted) : core(pAdopted) {}

  TaskRunnerCore* core = nullptr;
};

// The shared state of a task runner: its worker queue, its count of running tasks and
// its main-loop utility. Tasks keep it alive for as long as they can still schedule work.
class TaskRunnerCore {
 public:
  // The first reference, the TaskRunner's.
  static CoreReference Make(std::shared_ptr<IMainLoopUtility> pMainLoopUtility, int32_t pMaxThreads);

  int32_t ThreadLimit() const { return threadLimit; }
  int32_t RunningTasksCount() const;

  // Appends to the worker queue; starts nothing.
  void EnqueueRunnable(std::shared_ptr<IRunnable> pRunnable);
  // Hands queued runnables to the pool while fewer than ThreadLimit are running.
  void TryRunningAnyTask();
  // Runs at once when called on the main thread, else queues for the next per-frame step;
  // dropped while the main-loop utility is being disposed.
  void RunInMainThread(std::shared_ptr<IRunnable> pRunnable);
  // Starts one continuation on its thread kind.
  void StartTask(std::shared_ptr<BaseTaskInternal>&& pTask, bool pInMainThread);
  // As StartTask for the one worker continuation of pParent, when pParent is completing at
  // the end of its own Run on a pool thread: the continuation then takes pParent's place on
  // this thread (it runs next, without a queue, a lock or a wake-up) when the runner has
  // no thread limit; otherwise it is started as StartTask does.
  void StartFollowing(std::shared_ptr<BaseTaskInternal>&& pTask, const IRunnable& pParent);
  // On a pool thread: runs pRunnable, then what it handed over to this thread, in turn.
  void RunOnPoolThread(std::shared_ptr<IRunnable> pRunnable);

  // Called by the TaskRunner as it is destroyed: no thread takes new credit on the core, and
  // the calling thread returns its own.
  void Orphan() noexcept;

 private:
  friend void AcquireCoreSlow(TaskRunnerCore* pCore);
  friend void ReleaseCoreSlow(TaskRunnerCore* pCore) noexcept;
  friend void FlushCoreCredit() noexcept;

  TaskRunnerCore(std::shared_ptr<IMainLoopUtility> pMainLoopUtility, int32_t pMaxThreads);
  ~TaskRunnerCore();
  // Whether the calling thread may hold credit on this core.
  bool MayHoldCredit() const;
  // Subtracts pCount references; the last one deletes the core.
  void Unreference(int64_t pCount) noexcept;

  // Under the lock: what TryRunningAnyTask does.
  void DispatchLocked();
  // On a pool thread: runs the first dispatched runnable.
  void RunOneDispatched();
  void OnRunnableReturned();

  // Every reference, and every reference held as a thread's credit.
  std::atomic<int64_t> references{1};
  std::atomic<bool> orphaned{false};
  const std::thread::id homeThread;
  mutable std::mutex lock;
  std::deque<std::shared_ptr<IRunnable>> queuedTasks;
  // Handed to the pool, in dispatch order; each pool work item takes the first.
  std::deque<std::shared_ptr<IRunnable>> dispatchedTasks;
  // Set while any runnable is on the pool (the pool work does not own the core).
  CoreReference keepAliveWhileRunning;
  int32_t runningTasksCount = 0;
  const int32_t threadLimit;
  std::shared_ptr<IMainLoopUtility> mainLoopUtility;
};

// One deferred step of a completion walk.
struct CompletionStep {
  enum class Kind : uint8_t {
    Fail,              // fails the task with the exception, without running it
    Succeed,           // finishes the task successfully, without running it
    PassParentResult,  // a result recovery passes its parent's result on
    QueueInWorker,     // appends the task to its runner's worker queue
    RunInMain,         // hands the task to the main thread
    Dispatch,          // lets the task's runner start queued work
  };
  Kind kind;
  std::shared_ptr<BaseTaskInternal> task;
  std::exception_ptr exception;
};

class BaseTaskInternal : public IRunnable, public virtual ITask<void> {
 public:
  explicit BaseTaskInternal(CoreReference pRunner) : runner(std::move(pRunner)) {
#if defined(VYK_DEBUG)
    creationFrames = StackTrace::Capture(1);
#endif
  }

  // Developer builds: the call stack where the task was made; empty in other builds.
  const std::string& CreationStackTrace() const override {
#if defined(VYK_DEBUG)
    std::call_once(creationStackTraceNamed, [this] { creationStackTrace = StackTrace::Describe(creationFrames); });
    return creationStackTrace;
#else
    static const std::string none;
    return none;
#endif
  }
  // Developer builds, for a failed task: the failure's message, "\n", the failure's own stack
  // trace (C++ failures carry none: an empty line), "\n Task created at:\n" and the creation
  // stack. Empty for a task that has not failed, and in other builds.
  std::string FailureReport() const override;
  // Developer builds: a task that ends failed while nothing ever read its failure (no
  // continuation, no Exception, Wait, Result or FailureReport) logs its failure report as an
  // error line when it is destroyed, so that a lost failure is seen.
  ~BaseTaskInternal() override;

  bool IsFinished() const override;
  std::exception_ptr Exception() const override;
  void Wait() override;

  // Completes the task; successfully for a null failure. Only the first completion counts.
  void FinishTask(std::exception_ptr pException);

  // Registers a continuation built for this task (see the registration rule in ITask.h).
  template <class Child>
  void AddContinuation(const std::shared_ptr<Child>& pChild, ContinuationKind pKind) {
    BaseTaskInternal* const child = pChild.get();
    child->kindAsContinuation = pKind;
    MarkObserved();
    // Linked, the child keeps itself alive until the list is taken or released.
    child->linkedSelf = pChild;
    if (!TryLink(child)) StartLate(child);
  }

  const CoreReference& Runner() const { return runner; }

  // Asks the processor for the two cache lines of this task's last registered continuation,
  // which a chain reaches one step later (made on another thread, or out of the caches).
  void PrefetchContinuation() const {
    const auto* next = reinterpret_cast<const char*>(state.load(std::memory_order_relaxed) & ~kFlags);
    if (next == nullptr) return;
    __builtin_prefetch(next, 1);
    __builtin_prefetch(next + kTaskBlockClassSize, 1);
  }

  // Completion steps, used by the completion walk.
  void CompleteWithFailure(std::exception_ptr pException);
  void CompleteWithSuccess();
  // A result recovery that its parent's success completes passes the parent's result on;
  // every other task simply succeeds.
  virtual void CompleteFromParentResult() { CompleteWithSuccess(); }

  // A continuation that reads its parent (its result or its failure) takes a copy of what
  // it reads when the parent completes, before it is started, failed or finished; it holds
  // no reference to the parent at any time, so neither a pending nor a completed chain is a
  // chain of references from child to parent. pParent is finished.
  virtual void TakeFromParent(BaseTaskInternal& /*pParent*/) {}

 private:
  // Declared first, so that what a parent's completion touches of a continuation shares the
  // block's first cache line with the control block.
  std::atomic<uintptr_t> state{0};
  // As a continuation linked into a pending parent's list: the parent's reference to this
  // task (the task's own, taken back by whoever unlinks it), the one registered before it,
  // and its kind.
  std::shared_ptr<BaseTaskInternal> linkedSelf;
  BaseTaskInternal* registeredBefore = nullptr;
  ContinuationKind kindAsContinuation = ContinuationKind::ThenInWorkerThread;

 protected:
  // The state word's flags; the rest of the word is the top of the continuation list.
  static constexpr uintptr_t kClaimed = 1;
  static constexpr uintptr_t kFinished = 2;
  static constexpr uintptr_t kWaitedFor = 4;
  static constexpr uintptr_t kFlags = kClaimed | kFinished | kWaitedFor;

  // The thread's completion walk: steps pushed above pBase are taken until none is left.
  static std::vector<CompletionStep>& Steps();
  static void Drain(size_t pBase);

  // Begins the completion: true, with the state word as it was (the continuation list and
  // the waited-for flag), for the first completion only. The caller then writes the result
  // or failure and calls Publish.
  bool Claim(uintptr_t& pClaimedState);
  // Makes the task finished, wakes its waiters and hands its continuations on (started at
  // once, or as steps of the thread's completion walk).
  void Publish(uintptr_t pClaimedState, const std::exception_ptr& pException);
  // The state word once it is no longer claimed by a completion in progress.
  uintptr_t SettledState() const;
  // pCompleting: called by this task's completion (not by a late registration).
  void HandOnSingle(std::shared_ptr<BaseTaskInternal>&& pChild, const std::exception_ptr& pException,
                    bool pCompleting);
  void StartMain(std::shared_ptr<BaseTaskInternal>&& pChild, bool pCompleting);
  void StartWorker(std::shared_ptr<BaseTaskInternal>&& pChild, bool pCompleting);

  // Written by the completion before it publishes "finished"; read only after it.
  std::exception_ptr exception;
  CoreReference runner;
#if defined(VYK_DEBUG)
  // Taken when the task is made, named the first time they are asked for.
  StackTrace::Frames creationFrames;
  mutable std::once_flag creationStackTraceNamed;
  mutable std::string creationStackTrace;
  // Whether anything has read (or taken on, as a continuation) this task's outcome.
  mutable std::atomic<bool> observed{false};
#endif
  void MarkObserved() const {
#if defined(VYK_DEBUG)
    observed.store(true, std::memory_order_relaxed);
#endif
  }

 private:
  // Made by the first Wait on a pending task; notified by the completion.
  struct Waiter {
    std::mutex lock;
    std::condition_variable finished;
  };

  BaseTaskInternal* AsInternal() override { return this; }
  // Pushes pChild onto the list of this pending task; false when the task is finished or
  // finishing.
  bool TryLink(BaseTaskInternal* pChild);
  // For a continuation registered once this task is finished: starts, fails or finishes it
  // at once, as the completion would have.
  void StartLate(BaseTaskInternal* pChild);
  void HandOnList(BaseTaskInternal* pFirst, const std::exception_ptr& pException);

  std::atomic<Waiter*> waiter{nullptr};
};

template <class T>
class BaseResultTaskInternal : public BaseTaskInternal, public virtual ITask<T> {
 public:
  using BaseTaskInternal::BaseTaskInternal;

  T Result() override {
    Wait();
    if (exception) std::rethrow_exception(exception);
    return storedResult;
  }

  // Read only once the task is finished.
  const T& StoredResult() const { return storedResult; }

  // Completes the task with a result. Only the first completion counts: a later one
  // neither replaces the result nor turns a failure into a success.
  void TaskFinished(T pResult) {
    const size_t base = Steps().size();
    CompleteWithResult(std::move(pResult));
    Drain(base);
  }

  void CompleteWithResult(T pResult) {
    uintptr_t claimed = 0;
    if (!this->Claim(claimed)) return;
    storedResult = std::move(pResult);
    this->Publish(claimed, nullptr);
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
  TaskInternal(CoreReference pRunner, std::function<void()> pAction)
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
  ResultTaskInternal(CoreReference pRunner, std::function<T()> pFunc)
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

// The tasks that continuations and RunTask make: the callable is stored in the task itself
// (one heap block per task, whatever it captures). An empty callable (a null std::function
// or function pointer) runs nothing, as an empty action of TaskInternal does.
template <class F>
bool IsEmptyCallable(const F& pCallable) {
  if constexpr (std::is_constructible_v<bool, const F&>) {
    return !static_cast<bool>(pCallable);
  } else {
    return false;
  }
}

template <class F>
class CallableTaskInternal final : public BaseTaskInternal {
 public:
  template <class G>
  CallableTaskInternal(CoreReference pRunner, G&& pAction)
      : BaseTaskInternal(std::move(pRunner)), actionToRun(std::forward<G>(pAction)) {}
  void Run() override {
    FinishTask(Guarded([&] {
      if (!IsEmptyCallable(actionToRun)) actionToRun();
    }));
  }

 private:
  F actionToRun;
};

template <class R, class F>
class CallableResultTaskInternal final : public BaseResultTaskInternal<R> {
 public:
  template <class G>
  CallableResultTaskInternal(CoreReference pRunner, G&& pFunc)
      : BaseResultTaskInternal<R>(std::move(pRunner)), funcToRun(std::forward<G>(pFunc)) {}
  void Run() override {
    R value{};
    std::exception_ptr failure = Guarded([&] {
      if (!IsEmptyCallable(funcToRun)) value = funcToRun();
    });
    if (failure) {
      this->FinishTask(failure);
    } else {
      this->TaskFinished(std::move(value));
    }
  }

 private:
  F funcToRun;
};

// The parent of a continuation made by ITask<T> is a BaseResultTaskInternal<T>.
template <class T>
T ParentResult(BaseTaskInternal& pParent) {
  return static_cast<BaseResultTaskInternal<T>&>(pParent).StoredResult();
}

template <class TParam>
class ParameteredTaskInternal : public BaseTaskInternal {
 public:
  ParameteredTaskInternal(CoreReference pRunner, std::function<void(const TParam&)> pAction)
      : BaseTaskInternal(std::move(pRunner)), actionToRun(std::move(pAction)) {}
  void Run() override {
    FinishTask(Guarded([&] { actionToRun(parameter); }));
  }
  void TakeFromParent(BaseTaskInternal& pParent) override {
    if (!pParent.Exception()) parameter = ParentResult<TParam>(pParent);
  }

 private:
  std::function<void(const TParam&)> actionToRun;
  TParam parameter{};
};

template <class TParam, class TResult>
class ParameteredResultTaskInternal : public BaseResultTaskInternal<TResult> {
 public:
  ParameteredResultTaskInternal(CoreReference pRunner,
                                std::function<TResult(const TParam&)> pFunc)
      : BaseResultTaskInternal<TResult>(std::move(pRunner)), funcToRun(std::move(pFunc)) {}
  void Run() override {
    TResult value{};
    std::exception_ptr failure = Guarded([&] { value = funcToRun(parameter); });
    if (failure) {
      this->FinishTask(failure);
    } else {
      this->TaskFinished(std::move(value));
    }
  }
  void TakeFromParent(BaseTaskInternal& pParent) override {
    if (!pParent.Exception()) parameter = ParentResult<TParam>(pParent);
  }

 private:
  std::function<TResult(const TParam&)> funcToRun;
  TParam parameter{};
};

class RecoveryTaskInternal : public BaseTaskInternal {
 public:
  RecoveryTaskInternal(CoreReference pRunner, std::function<void(std::exception_ptr)> pAction)
      : BaseTaskInternal(std::move(pRunner)), recoveryAction(std::move(pAction)) {}
  void Run() override {
    std::exception_ptr failure = std::move(parentFailure);
    FinishTask(Guarded([&] {
      if (failure) recoveryAction(failure);
    }));
  }
  void TakeFromParent(BaseTaskInternal& pParent) override { parentFailure = pParent.Exception(); }

 private:
  std::function<void(std::exception_ptr)> recoveryAction;
  std::exception_ptr parentFailure;
};

template <class T>
class RecoveryResultTaskInternal : public BaseResultTaskInternal<T> {
 public:
  RecoveryResultTaskInternal(CoreReference pRunner, std::function<T(std::exception_ptr)> pFunc)
      : BaseResultTaskInternal<T>(std::move(pRunner)), recoveryAction(std::move(pFunc)) {}
  void Run() override {
    T value{};
    std::exception_ptr parentFailure = std::move(this->parentFailureTaken);
    std::exception_ptr failure = Guarded([&] {
      if (parentFailure) value = recoveryAction(parentFailure);
    });
    if (failure) {
      this->FinishTask(failure);
    } else {
      this->TaskFinished(std::move(value));
    }
  }
  void CompleteFromParentResult() override { this->CompleteWithResult(std::move(parentResult)); }
  void TakeFromParent(BaseTaskInternal& pParent) override {
    parentFailureTaken = pParent.Exception();
    if (!parentFailureTaken) parentResult = ParentResult<T>(pParent);
  }

 private:
  std::function<T(std::exception_ptr)> recoveryAction;
  std::exception_ptr parentFailureTaken;
  T parentResult{};
};

class LazyTaskInternal : public TaskInternal, public ILazyTask<void> {
 public:
  explicit LazyTaskInternal(CoreReference pRunner) : TaskInternal(std::move(pRunner), nullptr) {}
  using TaskInternal::Run;
  void Run(std::function<void()> pAction) override;
  // Set once by its maker: what Run queues.
  void SetSelf(const std::shared_ptr<BaseTaskInternal>& pSelf) { self = pSelf; }

 private:
  std::atomic<bool> started{false};
  std::weak_ptr<BaseTaskInternal> self;
};

template <class T>
class LazyResultTaskInternal : public ResultTaskInternal<T>, public ILazyTask<T> {
 public:
  explicit LazyResultTaskInternal(CoreReference pRunner)
      : ResultTaskInternal<T>(std::move(pRunner), nullptr) {}
  using ResultTaskInternal<T>::Run;
  void Run(std::function<T()> pAction) override {
    if (!pAction) throw std::runtime_error("Func to be run is null.");
    if (started.exchange(true, std::memory_order_acq_rel)) throw std::runtime_error("Lazy task was already started.");
    this->funcToRun = std::move(pAction);
    this->runner->EnqueueRunnable(self.lock());
    this->runner->TryRunningAnyTask();
  }
  void SetSelf(const std::shared_ptr<BaseTaskInternal>& pSelf) { self = pSelf; }

 private:
  std::atomic<bool> started{false};
  std::weak_ptr<BaseTaskInternal> self;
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
  TaskGroupWaitInternal(CoreReference pRunner, std::vector<std::shared_ptr<ITask<void>>> pTasks)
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
    auto child = MakeTask<CallableTaskInternal<std::decay_t<F>>>(self->Runner(), std::forward<F>(pAction));
    self->AddContinuation(child, kind);
    return std::shared_ptr<ITask<void>>(std::move(child));
  } else {
    auto child =
        MakeTask<CallableResultTaskInternal<R, std::decay_t<F>>>(self->Runner(), std::forward<F>(pAction));
    self->AddContinuation(child, kind);
    return std::shared_ptr<ITask<R>>(std::move(child));
  }
}

template <class F>
std::shared_ptr<ITask<void>> ITask<void>::Recover(F&& pAction, bool pInMainThread) {
  using namespace task_internal;
  BaseTaskInternal* self = AsInternal();
  auto child = MakeTask<RecoveryTaskInternal>(self->Runner(),
                                             std::function<void(std::exception_ptr)>(std::forward<F>(pAction)));
  self->AddContinuation(child, pInMainThread ? ContinuationKind::RecoverInMainThread
                                              : ContinuationKind::RecoverInWorkerThread);
  return std::shared_ptr<ITask<void>>(std::move(child));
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
  const ContinuationKind kind =
      pInMainThread ? ContinuationKind::ThenInMainThread : ContinuationKind::ThenInWorkerThread;
  if constexpr (std::is_void_v<R>) {
    auto child = MakeTask<ParameteredTaskInternal<T>>(
        self->Runner(), std::function<void(const T&)>(std::forward<F>(pAction)));
    self->AddContinuation(child, kind);
    return std::shared_ptr<ITask<void>>(std::move(child));
  } else {
    auto child = MakeTask<ParameteredResultTaskInternal<T, R>>(
        self->Runner(), std::function<R(const T&)>(std::forward<F>(pAction)));
    self->AddContinuation(child, kind);
    return std::shared_ptr<ITask<R>>(std::move(child));
  }
}

template <class T>
template <class F>
auto ITask<T>::RecoverWithResult(F&& pAction, bool pInMainThread) {
  using namespace task_internal;
  BaseResultTaskInternal<T>* self = AsResultInternal();
  auto child = MakeTask<RecoveryResultTaskInternal<T>>(
      self->Runner(), std::function<T(std::exception_ptr)>(std::forward<F>(pAction)));
  self->AddContinuation(child, pInMainThread ? ContinuationKind::RecoverWithResultInMainThread
                                              : ContinuationKind::RecoverWithResultInWorkerThread);
  return std::shared_ptr<ITask<T>>(std::move(child));
}

}  // namespace vyk::library
