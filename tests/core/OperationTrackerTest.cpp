#include "core/OperationTracker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/RetryOperationInterval.h"
#include "core/SequenceStopWatch.h"
#include "platform/engine/Application.h"

namespace vyk::library {
namespace {

using namespace std::chrono_literals;

// A hand-completed task as the tracker sees it.
struct FakeDummyTask {
  bool finished = false;
  std::exception_ptr failure;
  // Counts calls to Done, since finished alone could not reveal a task completed twice.
  int completions = 0;
  bool IsFinished() const { return finished; }
  void Done(std::exception_ptr pException) {
    finished = true;
    failure = pException;
    ++completions;
  }
};

struct ManualClock {
  // Begins well after the epoch, so a start time taken from this clock differs from a default time
  // point.
  std::chrono::system_clock::time_point t = std::chrono::system_clock::time_point() + 1000h;
  OperationTracker<std::string>::NowSource Source() {
    // Captures this, so the clock must outlive the tracker that holds the source.
    return [this] { return t; };
  }
};

TEST(OperationTrackerTest, FinishesWhenStartedAndNothingIsPending) {
  ManualClock clock;
  OperationTracker<std::string> tracker(clock.Source());
  EXPECT_EQ(tracker.TimeElapsedSinceStart(), std::chrono::system_clock::duration::zero());
  // Nothing is pending yet, but an empty tracker does not count as finished before it has been
  // started.
  EXPECT_FALSE(tracker.HaveOperationsFinished());
  tracker.RegisterOperation("A");
  // Registering the same operation again adds nothing: A, A and B leave two remaining tasks, and
  // one finish is enough for A.
  tracker.RegisterOperation("A");
  tracker.RegisterOperation("B");
  EXPECT_EQ(tracker.RemainingTasks().size(), 2u);
  tracker.StartOperations();
  clock.t += 5s;
  tracker.StartOperations();  // the first start stays
  EXPECT_EQ(tracker.TimeElapsedSinceStart(), std::chrono::seconds(5));
  tracker.FinishOperation("A");
  // Z was not registered; finishing it is ignored and B stays pending.
  tracker.FinishOperation("Z");
  EXPECT_FALSE(tracker.HaveOperationsFinished());
  EXPECT_EQ(tracker.LogUnfinishedOperations(), "Unfinished operations: [B]");
  tracker.FinishOperation("B");
  EXPECT_TRUE(tracker.HaveOperationsFinished());
  EXPECT_EQ(tracker.LogUnfinishedOperations(), "Unfinished operations: []");
}

TEST(OperationTrackerTest, FailingBeforeTheStartFinishes) {
  OperationTracker<int32_t> tracker;
  tracker.RegisterOperation(1);
  // Failure ends the whole run even though it has not been started and operation 1 is still open.
  // The open operation stays listed, so the log can tell what was left.
  tracker.FailOperations();
  EXPECT_TRUE(tracker.HaveOperationsFinished());
  EXPECT_FALSE(tracker.AreOperationsStarted());
  EXPECT_EQ(tracker.LogUnfinishedOperations(), "Unfinished operations: [1]");
}

TEST(OperationTrackerTest, TaskedTrackerCompletesItsEndTaskOnce) {
  auto task = std::make_shared<FakeDummyTask>();
  TaskedOperationTracker<std::string, FakeDummyTask> tracker(task);
  tracker.StartOperations();
  EXPECT_TRUE(tracker.HaveOperationsFinished());
  EXPECT_FALSE(task->IsFinished());  // only Finish/Fail complete the end task

  tracker.RegisterOperation("A");
  tracker.RegisterOperation("B");
  tracker.FinishOperation("A");
  EXPECT_FALSE(task->IsFinished());
  tracker.FinishOperation("B");
  EXPECT_TRUE(task->IsFinished());
  EXPECT_EQ(task->failure, nullptr);
  // The end task is already complete. A repeated finish and a late failure may still change the
  // tracker's own state, but they must not reach the task, so completions stays 1 and no exception
  // is stored.
  tracker.FinishOperation("B");
  tracker.FailOperations();
  EXPECT_TRUE(tracker.HaveOperationsFailed());
  EXPECT_EQ(task->failure, nullptr);
  EXPECT_EQ(task->completions, 1);
}

TEST(OperationTrackerTest, TaskedTrackerFailure) {
  auto task = std::make_shared<FakeDummyTask>();
  TaskedOperationTracker<std::string, FakeDummyTask> tracker(task);
  tracker.RegisterOperation("A");
  tracker.FailOperations();
  // Has to stop the test here, because rethrowing a null exception_ptr is undefined.
  ASSERT_NE(task->failure, nullptr);
  try {
    std::rethrow_exception(task->failure);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Operation has failed!");
  }
  // After a failure neither a second failure nor finishing the last operation may complete the
  // task again.
  tracker.FailOperations();
  tracker.StartOperations();
  tracker.FinishOperation("A");
  EXPECT_EQ(task->completions, 1);
}

TEST(RetryOperationIntervalTest, Curve) {
  RetryOperationInterval flat;
  flat.maxInterval = 30;
  for (int32_t n : {0, 1, 7}) EXPECT_EQ(flat.GetInterval(n), 1.0f) << n;  // 0^0 = 1

  // After the maximum come a constant, a factor for n, the constant and the factor for n of the
  // power's base, and the exponent. For n = 3 this gives 1 + 2*3 + 3^2 = 16; for n = 9 it gives
  // 100, which is cut to 30.
  RetryOperationInterval curve{30, 1, 2, 0, 1, 2, 0};  // 1 + 2n + n^2
  EXPECT_EQ(curve.GetInterval(0), 1.0f);
  EXPECT_EQ(curve.GetInterval(1), 4.0f);
  EXPECT_EQ(curve.GetInterval(3), 16.0f);
  EXPECT_EQ(curve.GetInterval(9), 30.0f);  // above the maximum

  // A sum below zero is raised to 0, so a wait is not negative.
  RetryOperationInterval negative{30, -10, 0, 0, 0, 1, 0};  // -10 + 0^1
  EXPECT_EQ(negative.GetInterval(2), 0.0f);

  // The root of a negative number is NaN, which fails ordinary comparisons; the result is then the
  // maximum wait.
  RetryOperationInterval undefined{30, 0, 0, -2, 0, 0.5f, 0};  // (-2)^0.5
  EXPECT_EQ(undefined.GetInterval(1), 30.0f);
}

TEST(SequenceStopWatchTest, MarksAndTotal) {
  auto t = SequenceStopWatch::Clock::time_point() + 1h;
  SequenceStopWatch watch([&] { return t; });
  watch.Start();
  // Each mark reports the time since the one before it, in milliseconds: 1000 us gives 01.00 and
  // the next 1500 us give 01.50, not 02.50.
  t += 1000us;
  watch.Mark("Installer - Basic Setup");
  t += 1500us;
  watch.Mark("Installer - All Managers");
  t += 7ms;  // Finish reports the last mark, not this
  // Names are filled up to 32 columns. The first has 23 characters and gets 9 spaces, the second
  // has 24 and gets 8.
  const std::string pad1(32 - std::string("Installer - Basic Setup").size(), ' ');
  const std::string pad2(32 - std::string("Installer - All Managers").size(), ' ');
  EXPECT_EQ(watch.Text(), "Installer - Basic Setup" + pad1 + "01.00\n" + "Installer - All Managers" + pad2 + "01.50\n");
  watch.Finish(false);
  EXPECT_EQ(watch.Text(), "");
}

TEST(SequenceStopWatchTest, FinishWritesTheReportFile) {
  // The process id keeps test processes running side by side out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("vyk_stopwatch_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The data path is shared by the whole process, so it is saved here and put back at the end.
  const std::string previous = engine::Application::persistentDataPath();
  engine::Application::SetPersistentDataPath(folder.string());

  auto t = SequenceStopWatch::Clock::time_point() + 1h;
  // 1970-01-01 00:00:01 UTC is file time 116444736010000000.
  SequenceStopWatch watch([&] { return t; }, [] { return std::chrono::system_clock::time_point() + 1s; });
  watch.Start();
  t += 12340us;
  watch.Mark("A");
  auto path = watch.Finish(true);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(std::filesystem::path(*path).filename().string(), "game_data_loading_report_116444736010000000.txt");
  std::ifstream file(*path);
  std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // TOTAL is padded like a name, 5 + 27 = 32 columns, and equals the single mark of 12.34 ms. No
  // line break follows it.
  EXPECT_EQ(content, "A" + std::string(31, ' ') + "12.34\n" + "TOTAL" + std::string(27, ' ') + "12.34");
  engine::Application::SetPersistentDataPath(previous);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vyk::library
