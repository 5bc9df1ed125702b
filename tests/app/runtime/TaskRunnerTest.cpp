/*
 * Checks how tasks made by a TaskRunner complete, fail, chain and get released, on pool threads
 * and on a simulated main thread. The thread that runs a test body plays the main thread, and
 * main-thread steps reached from a pool thread run when the fake loop is pumped. Many tests hold a
 * chain pending behind a hand-completed dummy task, register the steps, then complete it, so
 * registration cannot race with execution. Plain locals written by pool bodies are read after the
 * task has been seen to finish. The later tests cover very long chains, races between registration
 * and completion, and the lifetime of the runner's shared state.
 */
#include "app/runtime/TaskRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/CollectionErrors.h"
#include "log/Debug.h"
#include "tests/app/FakeMainLoop.h"

namespace vyk::library {
namespace {

using testing::FakeMainLoop;

// An exception_ptr cannot be inspected directly, so the failure is rethrown and caught by
// reference. pError must not be null, because std::rethrow_exception requires a real exception. A
// failure not derived from std::exception leaves this function uncaught.
std::string MessageOf(const std::exception_ptr& pError) {
  try {
    std::rethrow_exception(pError);
  } catch (const std::exception& e) {
    // The text is copied into the returned string, so the caller does not depend on the lifetime
    // of the exception object.
    return e.what();
  }
  return {};
}

// The runner is built from mainLoop, so mainLoop must be declared first; members are destroyed in
// reverse, which ends the runner before the fixture's own hold on the loop.
class TaskRunnerTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeMainLoop> mainLoop = std::make_shared<FakeMainLoop>();
  TaskRunner runner{mainLoop};
  // One shared failure object: comparing exception_ptr values with it proves that the same object
  // was passed along, not merely one with equal text.
  std::exception_ptr error = std::make_exception_ptr(std::runtime_error("E"));
};

TEST_F(TaskRunnerTest, RunTaskRunsOnAPoolThreadAndKeepsItsResult) {
  const auto mainId = std::this_thread::get_id();
  // The body encodes the thread check in its result, 5 for another thread and -1 for the main one,
  // so the assertion itself stays on the test thread.
  auto task = runner.RunTask([&] { return std::this_thread::get_id() != mainId ? 5 : -1; });
  // No Wait comes first: Result blocks until the body has finished, which is why the state can be
  // checked straight afterwards.
  EXPECT_EQ(task->Result(), 5);
  EXPECT_TRUE(task->IsFinished());
  EXPECT_EQ(task->Exception(), nullptr);
}

TEST_F(TaskRunnerTest, AFailingBodyFailsItsTaskAndResultRethrowsTheSameObject) {
  auto task = runner.RunTask([]() -> int { throw std::runtime_error("boom"); });
  // Wait returns normally for a failed task; the failure comes out through Exception or Result.
  task->Wait();
  std::exception_ptr stored = task->Exception();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(MessageOf(stored), "boom");
  try {
    (void)task->Result();
    FAIL() << "Result must rethrow";
  } catch (const std::runtime_error& e) {
    // Both handlers catch by reference and are nested so that the two exceptions are alive
    // together. Their addresses can then be compared; catching by value would compare two copies.
    try {
      std::rethrow_exception(stored);
    } catch (const std::runtime_error& same) {
      EXPECT_EQ(&e, &same);
    }
  }
}

// Developer builds record where each task was made and report a failure with it; other builds
// record and report nothing.
TEST_F(TaskRunnerTest, AFailureReportNamesTheFailureAndWhereTheTaskWasMade) {
  auto failing = runner.CreateDummyTask<void>();
  auto fine = runner.CreateDummyTask<void>();
  // Done with an exception fails a task without a result; Done without arguments completes it
  // successfully.
  failing->Done(std::make_exception_ptr(std::runtime_error("boom")));
  fine->Done();
  const auto& internal = failing;
#if defined(VYK_DEBUG)
  const std::string& created = internal->CreationStackTrace();
  ASSERT_FALSE(created.empty());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
  // means the text begins with the marker, npos that it does not.
  EXPECT_EQ(created.rfind("  at ", 0), 0u) << created;
  EXPECT_GE(std::count(created.begin(), created.end(), '\n'), 2) << "more than the innermost frame";
  // The report is the failure's message, a blank line, the marker line and then the recorded trace
  // unchanged.
  EXPECT_EQ(internal->FailureReport(), "boom\n\n Task created at:\n" + created);
  EXPECT_FALSE(fine->CreationStackTrace().empty());
#else
  EXPECT_TRUE(internal->CreationStackTrace().empty());
  EXPECT_EQ(internal->FailureReport(), "");
#endif
  EXPECT_EQ(fine->FailureReport(), "");
}

// Developer builds: a failure that nothing reads is logged, once, when its last task goes;
// a failure that is read, waited for or taken on by a continuation is not.
TEST_F(TaskRunnerTest, AFailureNothingObservesIsLoggedWhenItsTaskGoes) {
  std::vector<std::string> errors;
  // The sink keeps error lines alone, so logging at other levels cannot disturb the count. It
  // refers to the local vector, so the previous sink has to be put back before this test returns.
  const vyk::Debug::Sink old = vyk::Debug::SetSink([&](vyk::LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == vyk::LogLevel::Error) errors.emplace_back(pText);
  });
  const auto fail = [](const std::shared_ptr<IDummyTask<int>>& pTask, const char* pMessage) {
    pTask->SetException(std::make_exception_ptr(std::runtime_error(pMessage)));
  };
  {
    // Each case sits in its own block because the report is tied to the release of the task:
    // closing the brace drops the last handle, and the next case starts with that line already
    // logged or not.
    auto lost = runner.CreateDummyTask<int>();
    fail(lost, "lost");
  }
  {
    auto read = runner.CreateDummyTask<int>();
    fail(read, "read");
    // Reading the exception is enough to count as observing it, even though the value is merely
    // compared with null.
    EXPECT_NE(read->Exception(), nullptr);
  }
  {
    auto waited = runner.CreateDummyTask<int>();
    fail(waited, "waited");
    EXPECT_THROW(waited->Result(), std::runtime_error);
  }
  {
    auto recovered = runner.CreateDummyTask<int>();
    // The recovery runs inside fail, since that call is made on the main thread. It returns 1, so
    // the recovery task itself succeeds and has no failure of its own to report.
    auto recovery = recovered->RecoverInMainThreadWith([](std::exception_ptr) { return 1; });
    fail(recovered, "recovered");
  }
  {
    // The failure travels to the chain's end, which nothing reads: one line, for the end.
    auto head = runner.CreateDummyTask<int>();
    auto end = head->ThenRunInMainThread([](const int&) {});
    fail(head, "chained");
  }
  {
    auto head = runner.CreateDummyTask<void>();
    auto end = head->ThenRunInMainThread([] {});
    // The same chain without results, failed through Done instead of SetException, to show that
    // both kinds of task pass the duty to report on to the end.
    head->Done(std::make_exception_ptr(std::runtime_error("plain chain")));
  }
  {
    auto fine = runner.CreateDummyTask<int>();
    fine->Set(3);
  }
  // Restored before the assertions, because a failing ASSERT leaves the test at once and would
  // otherwise leave the sink pointing at a dead vector.
  vyk::Debug::SetSink(old);
#if defined(VYK_DEBUG)
  // Of the six cases three report: the lost task and the ends of the two chains. The read, waited
  // for, recovered and successful ones add nothing.
  ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
  // The whole line up to the creation stack: the message, the failure's (empty) stack trace, the
  // creation marker.
  const auto startsWith = [](const std::string& pLine, const std::string& pStart) { return pLine.rfind(pStart, 0) == 0; };
  const std::string unobserved = "A task failed and nothing observed its failure: ";
  EXPECT_TRUE(startsWith(errors[0], unobserved + "lost\n\n Task created at:\n")) << errors[0];
  EXPECT_TRUE(startsWith(errors[1], unobserved + "chained\n\n Task created at:\n")) << errors[1];
  EXPECT_TRUE(startsWith(errors[2], unobserved + "plain chain\n\n Task created at:\n")) << errors[2];
#else
  EXPECT_TRUE(errors.empty());
#endif
}

// Registration on a task that is already finished: what the continuation does at once.
TEST_F(TaskRunnerTest, ContinuationsOfAFinishedTaskAreDecidedAtOnce) {
  auto succeeded = runner.CreateDummyTask<int>();
  succeeded->Set(5);
  auto failed = runner.CreateDummyTask<int>();
  failed->SetException(error);

  // Shared by the four continuations that must not run: two ordinary steps of the failure and two
  // recoveries of the success. It is atomic because the pool variants would touch it from another
  // thread.
  std::atomic<int> calls{0};
  // Main-thread continuation of a success, registered on the main thread: runs inside the call.
  bool ranInline = false;
  succeeded->ThenRunInMainThread([&](const int& pValue) { ranInline = pValue == 5; });
  EXPECT_TRUE(ranInline);

  // Ordinary continuation of a failure: failed with the same object, never run.
  auto skipped = failed->ThenRun([&](const int&) { ++calls; });
  // Checked without waiting: a step that is skipped has no body to queue, so it is already
  // finished when the registering call returns.
  EXPECT_TRUE(skipped->IsFinished());
  EXPECT_EQ(skipped->Exception(), error);
  auto skippedMain = failed->ThenRunInMainThread([&] { ++calls; });
  EXPECT_EQ(skippedMain->Exception(), error);

  // Recovery of a success: finished without running; the result form passes the result on.
  auto plainRecovery = succeeded->RecoverWith([&](std::exception_ptr) { ++calls; });
  EXPECT_TRUE(plainRecovery->IsFinished());
  EXPECT_EQ(plainRecovery->Exception(), nullptr);
  auto resultRecovery = succeeded->RecoverWith([&](std::exception_ptr) { ++calls; return 9; });
  EXPECT_TRUE(resultRecovery->IsFinished());
  // The result is the source's 5 and not the 9 the recovery would have returned.
  EXPECT_EQ(resultRecovery->Result(), 5);

  // Recovery of a failure: started (pool) and given the failure.
  auto recovered = failed->RecoverWith([&](std::exception_ptr pError) { return pError == error ? 7 : -7; });
  // The body returns 7 just when it was given the very object stored in the failed task, so the
  // identity check travels back as the result.
  EXPECT_EQ(recovered->Result(), 7);

  // Pool continuation of a success: queued at once.
  auto queued = succeeded->ThenRun([](const int& pValue) { return pValue * 2; });
  EXPECT_EQ(queued->Result(), 10);
  // Read last, after the pool work started here has been waited for through Result.
  EXPECT_EQ(calls.load(), 0);
}

// Traced: work throws "E", a and b fail with that same object without running, r receives it on a
// pool thread and returns normally, so c counts as following a success and runs on the main
// thread.
TEST_F(TaskRunnerTest, FailureSkipsOrdinaryStepsUntilARecoveryAndTheChainGoesOn) {
  // Keeps every step pending until the whole chain is registered, so each failure has to travel
  // through the chain instead of being decided at registration.
  auto gate = runner.CreateDummyTask();
  std::atomic<int> ordinaryRuns{0};
  std::atomic<bool> recoveryOnPool{false};
  std::exception_ptr seen;
  const auto mainId = std::this_thread::get_id();
  std::thread::id lastThread;
  bool lastRan = false;

  auto work = gate->ThenRun([&] { throw std::runtime_error("E"); });
  auto a = work->ThenRun([&] { ++ordinaryRuns; });
  auto b = a->ThenRun([&] { ++ordinaryRuns; });
  auto r = b->RecoverWith([&](std::exception_ptr pError) {
    seen = pError;
    recoveryOnPool = std::this_thread::get_id() != mainId;
  });
  auto c = r->ThenRunInMainThread([&] {
    lastThread = std::this_thread::get_id();
    lastRan = true;
  });

  gate->Done();
  // The last step needs this thread to run it, so the loop is pumped until it finishes; blocking
  // in Wait here would keep the queued step from running.
  mainLoop->PumpUntil([&] { return c->IsFinished(); });

  EXPECT_EQ(ordinaryRuns.load(), 0);
  EXPECT_EQ(a->Exception(), work->Exception());
  EXPECT_EQ(b->Exception(), work->Exception());
  EXPECT_EQ(seen, work->Exception());
  EXPECT_EQ(MessageOf(seen), "E");
  EXPECT_TRUE(recoveryOnPool.load());
  EXPECT_TRUE(lastRan);
  EXPECT_EQ(lastThread, mainId);
  // A recovery without a result that returns normally ends in success, which is what lets ordinary
  // steps continue after it.
  EXPECT_EQ(r->Exception(), nullptr);
}

TEST_F(TaskRunnerTest, RecoveriesOfASuccessPassTheResultOn) {
  auto source = runner.CreateDummyTask<int>();
  bool recoveryRan = false;
  int received = 0;
  auto recovered = source->RecoverWith([&](std::exception_ptr) {
    recoveryRan = true;
    return -1;
  });
  auto last = recovered->ThenRunInMainThread([&](const int& pValue) { received = pValue; });
  source->Set(5);
  // True as soon as Set returns: the skipped pool recovery has no body to queue, so 5 passes
  // straight through it and the main-thread step runs inside Set.
  EXPECT_TRUE(last->IsFinished());
  EXPECT_FALSE(recoveryRan);
  EXPECT_EQ(received, 5);
}

// The recovery's own "R" replaces the "E" it was given, and the step after it fails with the new
// object. Everything here runs on the main thread, so the results can be read without waiting.
TEST_F(TaskRunnerTest, AFailingRecoveryFailsWithItsOwnError) {
  auto source = runner.CreateDummyTask<int>();
  auto recovered = source->RecoverInMainThreadWith([](std::exception_ptr) -> int { throw std::logic_error("R"); });
  auto after = recovered->ThenRunInMainThread([](const int& pValue) { return pValue; });
  source->SetException(error);
  EXPECT_EQ(MessageOf(recovered->Exception()), "R");
  EXPECT_EQ(after->Exception(), recovered->Exception());
}

TEST_F(TaskRunnerTest, SetOnTheMainThreadQueuesPoolWorkFirstThenRunsMainContinuationsInOrder) {
  auto task = runner.CreateDummyTask<int>();
  std::vector<std::string> order;
  std::atomic<bool> poolRan{false};
  int runningSeenByMain = -1;
  // Registered before the main-thread steps but finished after them: Set queues this body, runs
  // main1 and main2 inline, and only then is the runner asked to start pool work.
  auto pool = task->ThenRun([&](const int&) { poolRan = true; });
  task->ThenRunInMainThread([&](const int& pValue) {
    order.push_back("main1:" + std::to_string(pValue));
    // Queued, but the runner is asked to dispatch only after the hand-over.
    runningSeenByMain = runner.RunningTasksCount();
    EXPECT_FALSE(poolRan.load());
  });
  task->ThenRunInMainThread([&](const int& pValue) { order.push_back("main2:" + std::to_string(pValue)); });
  task->Set(3);
  EXPECT_EQ(order, (std::vector<std::string>{"main1:3", "main2:3"}));
  // The count was taken inside main1, when the pool body was queued but not yet started, so queued
  // work is not counted as running.
  EXPECT_EQ(runningSeenByMain, 0);
  pool->Wait();
  EXPECT_TRUE(poolRan.load());
}

// Each case completes a task twice and expects the second attempt to be ignored without an
// exception. For "Set then Set" the task keeps 1, its ordinary step runs once and its recovery is
// skipped.
TEST_F(TaskRunnerTest, OnlyTheFirstCompletionCounts) {
  struct Case {
    const char* name;
    std::function<void(IDummyTask<int>&, std::exception_ptr)> complete;
    bool failed;
    int result;
  };
  const std::vector<Case> cases = {
      {"Set then Set", [](IDummyTask<int>& t, std::exception_ptr) { t.Set(1); t.Set(2); }, false, 1},
      {"Set then SetException", [](IDummyTask<int>& t, std::exception_ptr e) { t.Set(1); t.SetException(e); }, false, 1},
      {"SetException then Set", [](IDummyTask<int>& t, std::exception_ptr e) { t.SetException(e); t.Set(2); }, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto task = runner.CreateDummyTask<int>();
    int continuationRuns = 0;
    // One step for each outcome shares the counter. Exactly one of them fits the first completion,
    // so a total of 2 would mean that the second completion was acted on as well.
    task->ThenRunInMainThread([&](const int&) { ++continuationRuns; });
    task->RecoverInMainThreadWith([&](std::exception_ptr) { ++continuationRuns; });
    c.complete(*task, error);
    EXPECT_EQ(continuationRuns, 1);
    EXPECT_EQ(task->Exception() != nullptr, c.failed);
    // Result rethrows on a failed task, so it is read for the successful cases alone.
    if (!c.failed) {
      EXPECT_EQ(task->Result(), c.result);
    }
  }

  auto plain = runner.CreateDummyTask();
  plain->Done(error);
  plain->Done();
  EXPECT_EQ(plain->Exception(), error);
  auto success = runner.CreateDummyTask();
  // A null exception given to Done means success, whereas SetException rejects null with an
  // ArgumentError.
  success->Done(nullptr);
  EXPECT_TRUE(success->IsFinished());
  EXPECT_EQ(success->Exception(), nullptr);
}

TEST_F(TaskRunnerTest, SetExceptionWithoutAnErrorThrowsAndLeavesTheTaskPending) {
  auto task = runner.CreateDummyTask<int>();
  try {
    task->SetException(nullptr);
    FAIL() << "expected an argument error";
  } catch (const ArgumentError& e) {
    // The message must contain the name of the offending parameter, so a caller can tell which
    // argument was refused.
    EXPECT_NE(std::string(e.what()).find("pException"), std::string::npos);
  }
  // The argument is rejected before the task changes state, so it can still be completed properly
  // later.
  EXPECT_FALSE(task->IsFinished());
}

TEST_F(TaskRunnerTest, ADummyTaskRefusesToBeRun) {
  auto task = runner.CreateDummyTask<int>();
  // Run is reached through the runnable interface. It does not throw here; it stores the refusal
  // as the task's failure, which is then read straight away.
  std::dynamic_pointer_cast<TaskRunner::IRunnable>(task)->Run();
  EXPECT_EQ(MessageOf(task->Exception()), "A Dummy task is not supposed to be run!");
}

TEST_F(TaskRunnerTest, LazyTasksTakeTheirWorkOnce) {
  auto lazy = runner.CreateLazyTask();
  std::atomic<int> runs{0};
  // Continuations may be registered before the task has any work; this one waits until the
  // accepted Run has finished its body.
  auto after = lazy->ThenRun([&] { ++runs; });
  EXPECT_FALSE(lazy->IsFinished());
  try {
    lazy->Run(nullptr);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Informed action is null.");
  }
  // The refused null did not use up the single start, so this call is accepted. The next one
  // throws and its body is dropped.
  lazy->Run([&] { ++runs; });
  try {
    lazy->Run([&] { ++runs; });
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Lazy task was already started.");
  }
  after->Wait();
  // One increment from the accepted body and one from the continuation; the refused second body
  // would have made it 3.
  EXPECT_EQ(runs.load(), 2);

  auto lazyResult = runner.CreateLazyTask<int>();
  try {
    lazyResult->Run(nullptr);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Func to be run is null.");
  }
  lazyResult->Run([] { return 4; });
  // The refused call leaves the first function in place, so the result is 4 and not 5.
  EXPECT_THROW(lazyResult->Run([] { return 5; }), std::runtime_error);
  EXPECT_EQ(lazyResult->Result(), 4);
}

TEST_F(TaskRunnerTest, GroupWaitReportsEveryFailureInArrayOrder) {
  auto first = runner.CreateDummyTask();
  auto second = runner.CreateDummyTask<int>();
  auto third = runner.RunTask([] {});
  // Tasks with and without results, made by hand or run on the pool, can share a group; the order
  // of this list fixes the order of the reported failures.
  auto group = runner.WaitForTasks({first, second, third});
  first->Done();
  second->SetException(error);
  // Waiting on a failed group does not throw; the combined failure is read from the group's
  // Exception.
  group->Wait();
  ASSERT_NE(group->Exception(), nullptr);
  try {
    std::rethrow_exception(group->Exception());
  } catch (const TaskWaitAggregateException& e) {
    EXPECT_STREQ(e.what(), "One or more Tasks have failed.");
    // There is one slot for each task, with null for a success, so an index identifies the task:
    // here slot 1 holds the failure of second and slots 0 and 2 are null.
    ASSERT_EQ(e.Exceptions().size(), 3u);
    EXPECT_EQ(e.Exceptions()[0], nullptr);
    EXPECT_EQ(e.Exceptions()[1], error);
    EXPECT_EQ(e.Exceptions()[2], nullptr);
  }

  // A group of no tasks has nothing to wait for and ends in success, so Wait must return.
  auto empty = runner.WaitForTasks({});
  empty->Wait();
  EXPECT_EQ(empty->Exception(), nullptr);
}

TEST_F(TaskRunnerTest, ALazyTaskNeverGivenWorkKeepsItsGroupWaiting) {
  auto lazy = runner.CreateLazyTask();
  auto group = runner.WaitForTasks({lazy});
  EXPECT_FALSE(lazy->IsFinished());
  EXPECT_FALSE(group->IsFinished());
  lazy->Run([] {});  // release the pool thread the group holds
  group->Wait();
}

// With one thread allowed, bodies cannot overlap, so queue order becomes execution order: 0, 1, 2.
TEST(TaskRunnerLimitTest, ALimitOfOneRunsQueuedWorkInQueueOrder) {
  auto mainLoop = std::make_shared<FakeMainLoop>();
  TaskRunner serial(mainLoop, 1);
  EXPECT_EQ(serial.ThreadLimit(), 1);
  std::mutex lock;
  std::vector<int> order;
  std::atomic<int> concurrent{0};
  std::atomic<int> maxConcurrent{0};
  std::vector<std::shared_ptr<ITask<>>> tasks;
  for (int i = 0; i < 3; ++i) {
    // The index is captured by value because the loop variable has moved on by the time a queued
    // body runs. The other locals are captured by reference, so all tasks are waited for before
    // they go out of scope.
    tasks.push_back(serial.RunTask([&, i] {
      // Counts the bodies inside this section, including the current one; two overlapping bodies
      // would give 2.
      const int now = ++concurrent;
      maxConcurrent = std::max(maxConcurrent.load(), now);
      {
        std::lock_guard<std::mutex> guard(lock);
        order.push_back(i);
      }
      --concurrent;
    }));
  }
  for (auto& task : tasks) task->Wait();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(maxConcurrent.load(), 1);
}

TEST_F(TaskRunnerTest, WorkerResultsReachTheMainThreadOnlyThroughItsQueue) {
  const auto mainId = std::this_thread::get_id();
  std::thread::id ranOn;
  int value = 0;
  auto gate = runner.CreateDummyTask();
  // Two pool steps: 21 is computed, then doubled to 42, each one starting from the previous
  // result.
  auto computed = gate->ThenRun([] { return 21; })->ThenRun([](const int& pValue) { return pValue * 2; });
  auto shown = computed->ThenRunInMainThread([&](const int& pValue) {
    ranOn = std::this_thread::get_id();
    value = pValue;
  });
  gate->Done();
  computed->Wait();  // pool work only: safe to wait for on the main thread
  EXPECT_FALSE(shown->IsFinished());  // handed over, not yet pumped
  mainLoop->PumpUntil([&] { return shown->IsFinished(); });
  EXPECT_EQ(ranOn, mainId);
  EXPECT_EQ(value, 42);

  // Registered from a pool thread on a finished task: queued, not run on that thread.
  std::shared_ptr<ITask<>> fromWorker;
  bool workerRan = false;
  // The body merely registers the step, so waiting for it on the main thread cannot block on
  // main-thread work. The wait also makes fromWorker readable here.
  runner.RunTask([&] { fromWorker = computed->ThenRunInMainThread([&] { workerRan = true; }); })->Wait();
  EXPECT_FALSE(workerRan);
  mainLoop->PumpUntil([&] { return fromWorker->IsFinished(); });
  EXPECT_TRUE(workerRan);
}

// At 100000 steps, a completion that called the next one from within itself would need a stack
// frame or more per step and could exhaust the stack, so finishing at all is part of the check.
TEST_F(TaskRunnerTest, LongChainsCompleteWithoutDeepRecursion) {
  constexpr int kLength = 100000;
  // Failure through a pending chain of pool steps.
  auto failing = runner.CreateDummyTask();
  std::shared_ptr<ITask<>> tail = failing;
  // Keeping just the newest handle is enough: each pending task owns its continuations, so the
  // first task holds the whole chain.
  for (int i = 0; i < kLength; ++i) tail = tail->ThenRun([] {});
  failing->Done(error);
  EXPECT_EQ(tail->Exception(), error);

  // Success through a pending chain of main-thread steps, completed on the main thread.
  auto source = runner.CreateDummyTask<int>();
  std::shared_ptr<ITask<int>> last = source;
  for (int i = 0; i < kLength; ++i) last = last->ThenRunInMainThread([](const int& pValue) { return pValue + 1; });
  source->Set(0);
  ASSERT_TRUE(last->IsFinished());
  // Starting from 0, each step adds 1, so the final value equals the number of steps that ran.
  EXPECT_EQ(last->Result(), kLength);
}

// Set races with 200 registrations. A step either is in the list when the task completes or finds
// the task already finished; a lost one would hang in Wait, and one started twice would push the
// count above 200. Rounds vary the timing.
TEST_F(TaskRunnerTest, ConcurrentRegistrationStartsEachContinuationExactlyOnce) {
  for (int round = 0; round < 20; ++round) {
    auto task = runner.CreateDummyTask<int>();
    std::atomic<int> runs{0};
    std::vector<std::shared_ptr<ITask<>>> continuations;
    std::mutex lock;
    auto registrar = runner.RunTask([&] {
      for (int i = 0; i < 200; ++i) {
        auto c = task->ThenRun([&](const int&) { ++runs; });
        std::lock_guard<std::mutex> guard(lock);
        continuations.push_back(c);
      }
    });
    task->Set(1);
    // The registrar must be finished before the vector is walked, since it may still be adding to
    // it.
    registrar->Wait();
    for (auto& c : continuations) c->Wait();
    EXPECT_EQ(runs.load(), 200);
  }
}

// Edges of the task's own storage: waiters made on demand, one intrusive continuation list,
// and the per-thread completion walk shared by nested completions.
TEST_F(TaskRunnerTest, EveryWaiterWakesWhetherItCameBeforeOrDuringTheCompletion) {
  for (int round = 0; round < 20; ++round) {
    auto task = runner.CreateDummyTask<int>();
    std::atomic<int> started{0};
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 6; ++i) {
      waiters.emplace_back([&] {
        ++started;
        if (task->Result() == 4) ++woken;
      });
    }
    while (started.load() < 3) std::this_thread::yield();
    // At least three threads have started by now, while the others may call Result during or after
    // the completion, so early and late waiters are both covered.
    task->Set(4);
    for (auto& t : waiters) t.join();
    EXPECT_EQ(woken.load(), 6);
  }
}

TEST_F(TaskRunnerTest, APendingTaskWithAVeryLongContinuationListIsReleasedWithoutRecursion) {
  auto task = runner.CreateDummyTask();
  std::weak_ptr<ITask<>> lastSibling;
  for (int i = 0; i < 100000; ++i) lastSibling = task->ThenRunInMainThread([] {});
  EXPECT_FALSE(lastSibling.expired()) << "the parent's list owns its continuations";
  // Drops the one handle that keeps the task and its siblings alive. Releasing them through nested
  // destructor calls would go 100000 levels deep.
  task.reset();
  EXPECT_TRUE(lastSibling.expired());
}

TEST_F(TaskRunnerTest, APendingChainDroppedBeforeItCompletesIsReleasedWithoutRecursion) {
  std::weak_ptr<ITask<>> last;
  {
    auto root = runner.CreateDummyTask();
    std::shared_ptr<ITask<>> tail = root;
    for (int i = 0; i < 200000; ++i) tail = tail->ThenRun([] {});
    // A weak handle, so watching the end of the chain does not keep it alive. Leaving the block
    // drops tail first, then root, whose release must free all 200000 steps.
    last = tail;
  }
  EXPECT_TRUE(last.expired()) << "dropping the root released the whole pending chain";
}

TEST_F(TaskRunnerTest, MainThreadStepsOfAChainRunOneAfterAnotherNotNested) {
  std::vector<std::uintptr_t> depths;
  auto root = runner.CreateDummyTask();
  std::shared_ptr<ITask<>> tail = root;
  for (int i = 0; i < 20; ++i) {
    tail = tail->ThenRunInMainThread([&depths] {
      int local = 0;
      // The address of a local stands in for stack depth. Nested steps would each sit deeper and
      // record a different address.
      depths.push_back(reinterpret_cast<std::uintptr_t>(&local));
    });
  }
  root->Done();
  ASSERT_TRUE(tail->IsFinished()) << "the chain ran inside Done";
  ASSERT_EQ(depths.size(), 20u);
  EXPECT_EQ(std::count(depths.begin(), depths.end(), depths.front()), 20) << "every step at the same stack depth";
}

TEST_F(TaskRunnerTest, MixedContinuationsOfOneTaskKeepTheWalkOrderAndNestedCompletionsRunInside) {
  struct Case {
    const char* name;
    bool fail;
    std::vector<std::string> expected;
  };
  // With Set(8), then1 completes inner, whose step runs before then2, and the unused recovery
  // passes 8 on. With a failure, both ordinary steps are skipped, so inner stays pending. The
  // source's direct continuations are settled before theirs, which puts "recover" ahead of
  // "skipped1".
  const std::vector<Case> cases = {
      {"success", false, {"then1", "inner", "then2", "recovered-result:8"}},
      {"failure", true, {"recover", "skipped1", "skipped2", "recovered-result:-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = runner.CreateDummyTask<int>();
    auto inner = runner.CreateDummyTask();
    std::vector<std::string> order;
    inner->ThenRunInMainThread([&] { order.push_back("inner"); });
    auto then1 = source->ThenRunInMainThread([&](const int&) {
      order.push_back("then1");
      inner->Done();  // completes another task inside this continuation
    });
    auto then2 = source->ThenRunInMainThread([&](const int&) { order.push_back("then2"); });
    auto plain = source->RecoverInMainThreadWith([&](std::exception_ptr) { order.push_back("recover"); });
    // Adds nothing to the list itself; its outcome shows up through the next step as 8 passed on
    // or as -1 from the recovery.
    auto result = source->RecoverInMainThreadWith([](std::exception_ptr) { return -1; });
    auto after = result->ThenRunInMainThread(
        [&](const int& pValue) { order.push_back("recovered-result:" + std::to_string(pValue)); });
    then1->RecoverInMainThreadWith([&](std::exception_ptr) { order.push_back("skipped1"); });
    then2->RecoverInMainThreadWith([&](std::exception_ptr) { order.push_back("skipped2"); });
    if (c.fail) {
      source->SetException(error);
    } else {
      source->Set(8);
    }
    EXPECT_EQ(order, c.expected);
    EXPECT_TRUE(after->IsFinished());
    EXPECT_TRUE(plain->IsFinished());
  }
}

// Work handed over between pool threads: a body that starts work and waits for it is never
// left waiting for itself, whether the work is its own new task or the continuation of a
// task it completes by hand; a chain of pool steps runs in order on any runner.
bool FinishesInTime(const std::shared_ptr<ITask<>>& pTask) {
  // A real-time failsafe only: the work is a few microseconds long.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!pTask->IsFinished() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  // The state is read again instead of reporting a timeout, so work that finishes right at the
  // deadline still counts.
  return pTask->IsFinished();
}

TEST_F(TaskRunnerTest, APoolBodyThatWaitsForWorkItStartedIsNotLeftWaitingForItself) {
  struct Case {
    const char* name;
    std::function<void(TaskRunner&)> body;
  };
  const std::vector<Case> cases = {
      {"its own new task", [](TaskRunner& pRunner) { EXPECT_EQ(pRunner.RunTask([] { return 3; })->Result(), 3); }},
      {"the continuation of a task it completes",
       [](TaskRunner& pRunner) {
         auto source = pRunner.CreateDummyTask<int>();
         auto next = source->ThenRun([](const int& pValue) { return pValue + 1; });
         // Completing source on a pool thread queues its continuation while this body keeps the
         // thread occupied, so the continuation has to go to another thread or Result below would
         // not return.
         source->Set(1);
         EXPECT_EQ(next->Result(), 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 20; ++round) {
      auto outer = runner.RunTask([&] { c.body(runner); });
      // Polling with a deadline turns a deadlock into a failed assertion instead of a test that
      // hangs.
      ASSERT_TRUE(FinishesInTime(outer)) << "round " << round;
    }
  }
}

// The runner's shared state ends with the last of the TaskRunner and its tasks, whichever
// thread made or released them (the main-loop utility it holds is released with it).
TEST(TaskRunnerLifetimeTest, TheRunnerStateEndsWithItsLastTaskOnAnyThread) {
  struct Case {
    const char* name;
    // The runner is passed by reference to its owner, so a case can destroy it halfway and go on
    // with the tasks it made.
    std::function<void(std::unique_ptr<TaskRunner>&)> use;
  };
  const std::vector<Case> cases = {
      {"tasks made and released on the main thread before the runner",
       [](std::unique_ptr<TaskRunner>& pRunner) {
         auto root = pRunner->CreateDummyTask();
         std::shared_ptr<ITask<>> tail = root;
         for (int i = 0; i < 1000; ++i) tail = tail->ThenRunInMainThread([] {});
         root->Done();
         EXPECT_TRUE(tail->IsFinished());
       }},
      {"a pending task that outlives the runner",
       [](std::unique_ptr<TaskRunner>& pRunner) {
         auto root = pRunner->CreateDummyTask();
         auto next = root->ThenRunInMainThread([] {});
         pRunner.reset();
         auto later = next->ThenRunInMainThread([] {});  // the state is still there
         root->Done();
         EXPECT_TRUE(later->IsFinished());
       }},
      {"a chain finished on the pool after the runner is gone",
       [](std::unique_ptr<TaskRunner>& pRunner) {
         auto root = pRunner->CreateDummyTask();
         std::shared_ptr<ITask<>> tail = root;
         for (int i = 0; i < 1000; ++i) tail = tail->ThenRun([] {});
         pRunner.reset();
         root->Done();
         // Waiting here is possible without pumping because the chain consists of pool steps
         // alone.
         tail->Wait();
         EXPECT_TRUE(tail->IsFinished());
       }},
      {"tasks made on another thread",
       [](std::unique_ptr<TaskRunner>& pRunner) {
         std::thread([&] {
           for (int i = 0; i < 1000; ++i) pRunner->RunTask([] {})->Wait();
         }).join();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto loop = std::make_shared<FakeMainLoop>();
    // The loop object serves as the probe: the runner's state holds it, so this weak handle
    // expires once that state and the test's own handle are both gone.
    std::weak_ptr<FakeMainLoop> watched = loop;
    auto runner = std::make_unique<TaskRunner>(loop);
    c.use(runner);
    // Has no effect for the cases that already destroyed the runner themselves.
    runner.reset();
    loop.reset();
    // A pool thread hands back what it held when its work item ends, just after the task
    // it finished: a real-time failsafe only.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!watched.expired() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(watched.expired());
  }
}

TEST(TaskRunnerHandOverTest, PoolChainsRunInOrderAndReleaseTheirRunnerWithAndWithoutALimit) {
  // One thread, a few threads and practically no limit: the order within a chain must not depend
  // on how many threads may run.
  for (const int32_t limit : {1, 3, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(limit);
    auto loop = std::make_shared<FakeMainLoop>();
    auto runner = std::make_shared<TaskRunner>(loop, limit);
    // Needs no lock, because the steps of a single chain do not overlap and each one happens after
    // its predecessor.
    std::vector<int> order;  // each step runs after the previous one
    auto root = runner->CreateDummyTask();
    std::shared_ptr<ITask<>> tail = root;
    for (int i = 0; i < 1000; ++i) tail = tail->ThenRun([&order, i] { order.push_back(i); });
    std::atomic<bool> lastOnMain{false};
    tail = tail->ThenRunInMainThread([&] { lastOnMain = loop->IsMainThread(); });
    runner.reset();  // the tasks keep the runner's state alive
    root->Done();
    // The final step is queued for the main loop from a pool thread, so this thread has to pump
    // it.
    loop->PumpUntil([&] { return tail->IsFinished(); });
    EXPECT_TRUE(lastOnMain.load());
    // An ASSERT, so the indexing below is not reached with a shorter vector.
    ASSERT_EQ(order.size(), 1000u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(order[i], i);
  }
}

}  // namespace
}  // namespace vyk::library
