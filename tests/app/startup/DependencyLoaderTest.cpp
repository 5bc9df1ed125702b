// The start-up job graph: passes over ready jobs, synchronous and routine bodies, pause and
// reset, the events in their order, failed bodies and unknown dependencies.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup/DependencyChecker.h"
#include "app/startup/DependencyLoader.h"
#include "log/Debug.h"
#include "tests/support/DeveloperLines.h"

namespace vyk::quillon {
namespace {

using Names = std::vector<std::string>;

// A routine that takes pSteps steps (pSteps - 1 frame yields) and counts them.
engine::Routine Steps(int pSteps, int* pTaken) {
  for (int i = 0; i < pSteps; ++i) {
    ++*pTaken;
    // There is no yield after the last step, so the routine ends in the same update as that step.
    // Yielding there would cost one more update before the job could finish.
    if (i + 1 < pSteps) co_yield nullptr;
  }
}

// Never ends, so a job with this body stays running until the graph is reset or destroyed.
engine::Routine Forever() {
  for (;;) co_yield nullptr;
}

// Survives its first update and throws in the second, so the failure comes from stepping the
// routine and not from creating it.
engine::Routine ThrowsAtSecondStep() {
  co_yield nullptr;
  throw std::runtime_error("body failed");
}

// Writes loader events and job bodies into one list, so a test can compare their order with each
// other. Only the member loader is subscribed; loaders that a test creates itself leave no events
// here.
class DependencyLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loader.SubscribeJobStarted(IDependencyLoader::JobEventDelegate(
        [this](const std::string& pName, IDependencyLoader&) { events.push_back("start " + pName); }));
    loader.SubscribeJobFinished(IDependencyLoader::JobEventDelegate(
        [this](const std::string& pName, IDependencyLoader&) { events.push_back("finish " + pName); }));
    loader.SubscribeJobFailed(IDependencyLoader::JobEventDelegate(
        [this](const std::string& pName, IDependencyLoader&) { events.push_back("fail " + pName); }));
    loader.SubscribeLoaderStarted(IDependencyLoader::LoaderStartedDelegate([this] { events.push_back("started"); }));
    loader.SubscribeLoaderPaused(
        IDependencyLoader::LoaderEventDelegate([this](IDependencyLoader&) { events.push_back("paused"); }));
    loader.SubscribeLoaderFinished(
        IDependencyLoader::LoaderEventDelegate([this](IDependencyLoader&) { events.push_back("finished"); }));
  }
  JobAction Record(const std::string& pName) {
    // The name is captured by value because the body runs at start, after the caller's argument is
    // gone.
    return [this, pName] { events.push_back("run " + pName); };
  }

  // The argument is the limit on jobs running at the same time, set high enough here that it holds
  // nothing back.
  DependencyLoader loader{2147483647};
  std::vector<std::string> events;
};

TEST_F(DependencyLoaderTest, AnEmptyGraphFinishesAtTheNextUpdate) {
  EXPECT_TRUE(loader.StartAll());
  // Starting does not finish the graph even when there is nothing to run; that is decided in
  // Update.
  EXPECT_EQ(loader.State(), DependencyLoaderState::Running);
  loader.Update();
  EXPECT_EQ(loader.State(), DependencyLoaderState::Finished);
  EXPECT_EQ(events, (Names{"started", "finished"}));
}

// Registration order is the reverse of what the dependencies allow, so the start has to go over
// the jobs again after each finish until no further job becomes ready. The "started" event comes
// last because it is raised after the synchronous bodies have run.
TEST_F(DependencyLoaderTest, AReversedChainOfSynchronousJobsRunsWithinOneStart) {
  loader.RegisterSynchJob("C", Record("C"), {"B"});
  loader.RegisterSynchJob("B", Record("B"), {"A"});
  loader.RegisterSynchJob("A", Record("A"), {});
  ASSERT_TRUE(loader.StartAll());
  EXPECT_EQ(events, (Names{"start A", "run A", "finish A", "start B", "run B", "finish B", "start C", "run C",
                           "finish C", "started"}));
  EXPECT_EQ(loader.JobsFinishedCount(), 3);
}

TEST_F(DependencyLoaderTest, RoutineJobsStepAtUpdatesAndReleaseTheirDependants) {
  int taken = 0;
  loader.RegisterJob("R", [&] { return Steps(2, &taken); }, {});
  loader.RegisterSynchJob("After", Record("After"), {"R"});
  loader.StartAll();
  EXPECT_EQ(taken, 0);  // first step at the next update
  EXPECT_EQ(events, (Names{"start R", "started"}));
  loader.Update();
  EXPECT_EQ(taken, 1);
  EXPECT_FALSE(loader.IsJobFinished("R"));
  loader.Update();
  EXPECT_EQ(taken, 2);
  // The dependant starts in the update in which the routine ends, after its finish, and the
  // graph finishes in that same update.
  EXPECT_EQ(events, (Names{"start R", "started", "finish R", "start After", "run After", "finish After",
                           "finished"}));
}

TEST_F(DependencyLoaderTest, ExecutionRecordsAppearOnlyOnceAJobHasFinished) {
  int taken = 0;
  loader.RegisterJob("R", [&] { return Steps(2, &taken); }, {});
  loader.StartAll();
  // A job that has started but not finished gives null, so callers must check the record before
  // using it.
  EXPECT_EQ(loader.GetJobExecutionData("R"), nullptr);
  loader.Update();
  loader.Update();
  auto record = loader.GetJobExecutionData("R");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Data().Name(), "R");
  EXPECT_GE(record->Duration(), 0.0f);
}

TEST_F(DependencyLoaderTest, PausingWaitsForRunningRoutinesThenReportsPaused) {
  int taken = 0;
  loader.RegisterJob("R", [&] { return Steps(2, &taken); }, {});
  // "Missing" is an ordinary job registered on the next line, so the chain is R, then "Missing",
  // then "Never".
  loader.RegisterJob("Never", [&] { return Forever(); }, {"Missing"});
  loader.RegisterSynchJob("Missing", Record("Missing"), {"R"});
  loader.StartAll();
  events.clear();
  // R has not taken a step yet and needs two updates, so the loader stays in Pausing through the
  // first of them.
  loader.Pause();
  EXPECT_EQ(loader.State(), DependencyLoaderState::Pausing);
  loader.Update();  // R still runs
  EXPECT_EQ(loader.State(), DependencyLoaderState::Pausing);
  loader.Update();  // R ends; no new job starts while pausing
  EXPECT_EQ(events, (Names{"finish R", "paused"}));
  EXPECT_EQ(loader.State(), DependencyLoaderState::Paused);
  // Resuming starts what became ready and never repeats a started job.
  EXPECT_TRUE(loader.StartAll());
  // "Missing" became ready when R ended during the pause. It now runs within StartAll, and its
  // finish lets "Never" start in the same call.
  EXPECT_TRUE(loader.IsJobFinished("Missing"));
  EXPECT_TRUE(loader.IsJobStarted("Never"));
}

TEST_F(DependencyLoaderTest, TheLastJobFinishingWhilePausingFinishesTheGraph) {
  int taken = 0;
  loader.RegisterJob("R", [&] { return Steps(1, &taken); }, {});
  loader.StartAll();
  loader.Pause();
  loader.Update();
  // With no job left to resume, the end of the run takes precedence over the pause, so the state
  // is Finished and not Paused.
  EXPECT_EQ(loader.State(), DependencyLoaderState::Finished);
}

TEST_F(DependencyLoaderTest, ResetDropsRunningRoutinesSilentlyAndTheGraphRunsAgain) {
  int taken = 0;
  loader.RegisterJob("R", [&] { return Steps(3, &taken); }, {});
  loader.StartAll();
  loader.Update();
  loader.Reset();
  EXPECT_EQ(loader.State(), DependencyLoaderState::Reset);
  loader.Update();
  // The routine had taken one of its three steps before the reset, and the update afterwards must
  // not step it again.
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "finish R"), 0);
  EXPECT_EQ(loader.JobCount(), 1);
  taken = 0;
  loader.StartAll();
  for (int i = 0; i < 3; ++i) loader.Update();
  // The second run asks the job for a new routine and takes all three steps; continuing the old
  // one would have added only two.
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(loader.State(), DependencyLoaderState::Finished);
}

TEST_F(DependencyLoaderTest, RegistrationAndDependencyChangesOnlyInReset) {
  EXPECT_NE(loader.RegisterSynchJob("A", nullptr, {}), nullptr);
  EXPECT_EQ(loader.RegisterSynchJob("A", nullptr, {}), nullptr);  // duplicate
  EXPECT_EQ(loader.RegisterSynchJob("", nullptr, {}), nullptr);
  // No job "B" exists, yet the dependency is accepted: names are not resolved at this point but
  // when a run starts.
  EXPECT_TRUE(loader.AddDependencyToJob("A", "B"));
  EXPECT_TRUE(loader.AddDependencyToJob("A", "B"));  // already present: kept once
  EXPECT_EQ(loader.GetJobData("A")->Dependencies(), (Names{"B"}));
  EXPECT_FALSE(loader.AddDependencyToJob("A", ""));
  EXPECT_FALSE(loader.AddDependencyToJob("Nope", "B"));
  EXPECT_TRUE(loader.RemoveDependencyFromJob("A", "B"));
  // The endless routine keeps the loader out of Reset, so the changes tried below are refused.
  loader.RegisterJob("Long", [] { return Forever(); }, {});
  loader.StartAll();
  EXPECT_FALSE(loader.AddDependencyToJob("A", "Long"));
  EXPECT_EQ(loader.RegisterSynchJob("Late", nullptr, {}), nullptr);
  EXPECT_FALSE(loader.StartAll());  // already running
  // The refused change must leave the list as it was, empty since "B" was removed.
  EXPECT_TRUE(loader.GetJobData("A")->Dependencies().empty());
}

TEST_F(DependencyLoaderTest, StartByLevelRunsOnlyThatLevelAndCountsTheLowerOnes) {
  loader.RegisterSynchJob("L0", Record("L0"), 0, {});
  loader.RegisterSynchJob("L1", Record("L1"), 1, {"L0"});
  EXPECT_FALSE(loader.Start(3));  // no job at that level
  EXPECT_EQ(loader.State(), DependencyLoaderState::Reset);
  // This is the highest level in use and not the number of levels: levels 0 and 1 give 1.
  EXPECT_EQ(loader.GetDependencyLevels(), 1);
  ASSERT_TRUE(loader.Start(0));
  EXPECT_TRUE(loader.IsJobFinished("L0"));
  EXPECT_FALSE(loader.IsJobStarted("L1"));
  loader.Update();
  // A run of one level is finished when the jobs of that level are, although L1 has not started.
  EXPECT_EQ(loader.State(), DependencyLoaderState::Finished);
  // A new level can start from Finished without a reset, and L0's finish from the earlier run
  // still satisfies L1's dependency.
  ASSERT_TRUE(loader.Start(1));
  EXPECT_TRUE(loader.IsJobFinished("L1"));
  EXPECT_EQ(std::count(events.begin(), events.end(), "started"), 0);  // only StartAll raises it
}

TEST_F(DependencyLoaderTest, AnOverwriteReplacesTheJobInPlaceAtLevelZero) {
  loader.RegisterSynchJob("A", Record("A-old"), 3, {"X"});
  loader.RegisterSynchJob("B", Record("B"), {});
  // The new entry takes nothing from the old one but its position: level 3 and the dependency on
  // "X" are gone. Had "X" remained, "A" would fail at the start, since no such job is registered.
  ASSERT_NE(loader.OverwriteSynchJob("A", Record("A-new"), {}), nullptr);
  const auto jobs = loader.GetJobData();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0]->Name(), "A");
  EXPECT_EQ(jobs[0]->LoadingLevel(), 0);
  EXPECT_EQ(loader.GetDependencyLevels(), 0);
  loader.StartAll();
  EXPECT_EQ(events.front(), "start A");
  EXPECT_EQ(events[1], "run A-new");
}

TEST_F(DependencyLoaderTest, TheSimultaneousLimitHoldsJobsBack) {
  DependencyLoader limited(1);
  int a = 0, b = 0;
  limited.RegisterJob("A", [&] { return Steps(2, &a); }, {});
  limited.RegisterJob("B", [&] { return Steps(1, &b); }, {});
  limited.StartAll();
  EXPECT_TRUE(limited.IsJobStarted("A"));
  // B has no dependencies and is ready, but A occupies the only slot until its routine ends.
  EXPECT_FALSE(limited.IsJobStarted("B"));
  limited.Update();
  limited.Update();  // A ends, B starts
  EXPECT_TRUE(limited.IsJobStarted("B"));
  // B was started in the previous update but takes its first step only in this one, so the graph
  // needs three updates for A's two steps and B's one.
  limited.Update();
  EXPECT_EQ(limited.State(), DependencyLoaderState::Finished);
}

// --- failures ----------------------------------------------------------------------------------

TEST_F(DependencyLoaderTest, AThrowingSynchronousBodyFailsItsJobAndThePassGoesOn) {
  loader.RegisterSynchJob("Bad", [] { throw std::runtime_error("broken"); }, {});
  loader.RegisterSynchJob("AfterBad", Record("AfterBad"), {"Bad"});
  loader.RegisterSynchJob("Other", Record("Other"), {});
  // The loader catches what a body throws, so neither the caller nor the jobs later in the pass
  // are affected.
  EXPECT_NO_THROW(loader.StartAll());
  EXPECT_TRUE(loader.IsJobFailed("Bad"));
  EXPECT_FALSE(loader.IsJobFinished("Bad"));
  // A dependant waits for a finish, and a failure is not one, so this job is neither started nor
  // failed.
  EXPECT_FALSE(loader.IsJobStarted("AfterBad"));
  EXPECT_TRUE(loader.IsJobFinished("Other"));
  EXPECT_EQ(loader.JobsFailedCount(), 1);
  // A failed job must give up its running slot, or it would count against the limit on
  // simultaneous jobs.
  EXPECT_EQ(loader.RunningJobsCount(), 0);
  EXPECT_NE(std::find(events.begin(), events.end(), "fail Bad"), events.end());
  // A failed job keeps the graph from finishing, but it can still be paused and reset.
  loader.Update();
  EXPECT_EQ(loader.State(), DependencyLoaderState::Running);
  loader.Pause();
  loader.Update();
  EXPECT_EQ(loader.State(), DependencyLoaderState::Paused);
}

TEST_F(DependencyLoaderTest, AThrowingRoutineFailsOnlyItsOwnJob) {
  int taken = 0;
  loader.RegisterJob("Bad", [] { return ThrowsAtSecondStep(); }, {});
  loader.RegisterJob("Good", [&] { return Steps(3, &taken); }, {});
  loader.RegisterJob("BadCreator", []() -> engine::Routine { throw std::runtime_error("no routine"); }, {});
  loader.StartAll();
  // This creator throws while the job is being started, so the failure is there before any update,
  // whereas "Bad" fails in the second update.
  EXPECT_TRUE(loader.IsJobFailed("BadCreator"));
  EXPECT_NO_THROW(loader.Update());
  EXPECT_NO_THROW(loader.Update());
  EXPECT_TRUE(loader.IsJobFailed("Bad"));
  ASSERT_NE(loader.GetJobData("Good"), nullptr);
  loader.Update();
  // Three updates gave "Good" its three steps, so the failure beside it cost it none.
  EXPECT_EQ(taken, 3);
  EXPECT_TRUE(loader.IsJobFinished("Good"));
}

TEST_F(DependencyLoaderTest, ADependencyOnNoJobFailsTheJobWhenTheRunStarts) {
  loader.RegisterSynchJob("Orphan", Record("Orphan"), {"NOT_REGISTERED"});
  loader.StartAll();
  EXPECT_TRUE(loader.IsJobFailed("Orphan"));
  // The job is reported as started and then failed, without a "run" entry: its body is never
  // called.
  EXPECT_EQ(events, (Names{"start Orphan", "fail Orphan", "started"}));
  // Resuming does not fail it a second time.
  loader.Pause();
  loader.Update();
  events.clear();
  loader.StartAll();
  // The failed job keeps its state through pause and resume, so StartAll raises nothing but its
  // own event.
  EXPECT_EQ(events, (Names{"started"}));
}

// A cycle is found in every build when the run starts: its jobs fail with the cycle named,
// their dependants never start, the rest of the graph runs.
TEST_F(DependencyLoaderTest, JobsOnADependencyCycleFailWhenTheRunStartsNamingTheCycle) {
  loader.RegisterSynchJob("A", Record("A"), {"C"});
  loader.RegisterSynchJob("B", Record("B"), {"A"});
  loader.RegisterSynchJob("C", Record("C"), {"B"});
  loader.RegisterSynchJob("AfterA", Record("AfterA"), {"A"});
  loader.RegisterSynchJob("Self", Record("Self"), {"Self"});
  loader.RegisterSynchJob("Free", Record("Free"), {});
  EXPECT_TRUE(loader.StartAll());
  // The jobs on a cycle fail in registration order before "Free" runs. A job that depends on
  // itself counts as a cycle too, while "AfterA" only waits for one and raises no event.
  EXPECT_EQ(events, (Names{"start A", "fail A", "start B", "fail B", "start C", "fail C", "start Self", "fail Self",
                           "start Free", "run Free", "finish Free", "started"}));
  const auto reason = [&](const std::string& pJob) {
    const std::exception_ptr failure = loader.GetJobFailure(pJob);
    // A job that has not failed gives a null pointer, which must not be passed to
    // rethrow_exception.
    if (!failure) return std::string("(no failure)");
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
  };
  // The path starts at the job asked about and follows its dependencies until it returns there: A
  // needs C, C needs B, and B needs A. The same cycle therefore reads differently for each job on
  // it.
  EXPECT_EQ(reason("A"), "Circular dependency detected: 'A' -> 'C' -> 'B' -> 'A'");
  EXPECT_EQ(reason("B"), "Circular dependency detected: 'B' -> 'A' -> 'C' -> 'B'");
  EXPECT_EQ(reason("C"), "Circular dependency detected: 'C' -> 'B' -> 'A' -> 'C'");
  EXPECT_EQ(reason("Self"), "Circular dependency detected: 'Self' -> 'Self'");
  EXPECT_FALSE(loader.IsJobStarted("AfterA"));
  EXPECT_EQ(loader.GetJobFailure("Free"), nullptr);
  // A, B, C and Self are counted; AfterA never started and so has not failed.
  EXPECT_EQ(loader.JobsFailedCount(), 4);

  // A run of one level fails only that level's jobs on the cycle.
  DependencyLoader levels{2147483647};
  levels.RegisterSynchJob("Low", nullptr, 0, {"High"});
  levels.RegisterSynchJob("High", nullptr, 1, {"Low"});
  // The cycle runs across levels 0 and 1, so it has to be found through "Low" although only "High"
  // belongs to this run.
  EXPECT_TRUE(levels.Start(1));
  EXPECT_TRUE(levels.IsJobFailed("High"));
  EXPECT_FALSE(levels.IsJobStarted("Low"));
}

TEST_F(DependencyLoaderTest, AJobBodyThatResetsTheGraphEndsThePass) {
  // The reset happens while the pass is still going through the jobs. The pass must notice it once
  // the body returns, start nothing more, and not record a finish for the job that did the reset.
  loader.RegisterSynchJob("Resetter", [this] { loader.Reset(); }, {});
  loader.RegisterSynchJob("Next", Record("Next"), {});
  loader.StartAll();
  EXPECT_EQ(loader.State(), DependencyLoaderState::Reset);
  EXPECT_FALSE(loader.IsJobStarted("Next"));
  EXPECT_EQ(loader.JobsFinishedCount(), 0);
}

// A dependency on a job nobody registers is said once in the graph's life, naming every job it
// holds back: the direct waiters and those waiting on them, not the jobs beside them.
TEST_F(DependencyLoaderTest, AnUnregisteredDependencyIsReportedOnceWithEveryJobItHoldsBack) {
  std::vector<std::string> warnings;
  auto oldSink = vyk::Debug::SetLineSink([&](const vyk::LogLine& pLine) {
    // Only the report under test is kept; other log lines written during the run are ignored.
    if (pLine.message.find("which no service registers") != std::string::npos) warnings.emplace_back(pLine.message);
  });
  loader.RegisterSynchJob("Free", Record("Free"), {});
  // Registered before the job it waits for, so the expected text can show that the names follow
  // registration order: Later, Direct, Also.
  loader.RegisterSynchJob("Later", Record("Later"), {"Direct"});
  loader.RegisterSynchJob("Direct", Record("Direct"), {"Free", "Absent"});
  loader.RegisterSynchJob("Also", Record("Also"), {"Absent"});
  loader.RegisterSynchJob("Other", Record("Other"), {"Free"});
  ASSERT_TRUE(loader.StartAll());
  // The report is a warning line, written in developer builds only; what it names holds in all.
  ASSERT_EQ(warnings.size(), ::vyk::testing::DevLines(1u));
  for (const auto& warning : warnings) {
    EXPECT_EQ(warning, "Start-up jobs wait for 'Absent', which no service registers: Later, Direct, Also");
  }
  // "Direct" and "Also" name the absent job themselves and fail; "Later" reaches it only through
  // "Direct" and just never starts.
  EXPECT_TRUE(loader.IsJobFailed("Direct"));
  EXPECT_TRUE(loader.IsJobFailed("Also"));
  EXPECT_FALSE(loader.IsJobStarted("Later")) << "held back by the failed job it waits for";
  EXPECT_TRUE(loader.IsJobFinished("Free"));
  EXPECT_TRUE(loader.IsJobFinished("Other"));
  loader.Reset();
  // The reset clears the failures, so the same jobs fail again in this run, but the record that
  // the warning was given outlives it.
  ASSERT_TRUE(loader.StartAll());
  EXPECT_EQ(warnings.size(), ::vyk::testing::DevLines(1u)) << "a restart does not say it again";
  EXPECT_TRUE(loader.IsJobFailed("Direct"));
  EXPECT_FALSE(loader.IsJobStarted("Later"));
  // The installed sink refers to the local warnings vector, so the earlier sink must be back
  // before this test returns.
  vyk::Debug::SetLineSink(oldSink);
}

// --- the dependency checker --------------------------------------------------------------------

TEST(DependencyCheckerTest, ReportsCyclesAndMissingJobs) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, Names>> jobs;
    bool valid;
    std::string error;
  };
  // In the diamond, A is reached through both B and C and must still pass, so a job seen twice is
  // an error only when it lies on the path being followed. In the cycle, the walk from A goes to
  // C, then B, then A again, which is why the message names 'A' as reached from 'B'.
  const std::vector<Case> cases = {
      {"chain", {{"A", {}}, {"B", {"A"}}, {"C", {"B", "A"}}}, true, ""},
      {"diamond", {{"D", {"B", "C"}}, {"B", {"A"}}, {"C", {"A"}}, {"A", {}}}, true, ""},
      {"cycle", {{"A", {"C"}}, {"B", {"A"}}, {"C", {"B"}}}, false,
       "Dependency 'A' from 'B' was already visited. Circular dependency detected!"},
      {"self", {{"A", {"A"}}}, false, "Dependency 'A' from 'A' was already visited. Circular dependency detected!"},
      {"missing", {{"A", {}}, {"B", {"A", "Z"}}}, false, "Dependency 'Z' from 'B' does not exist!"},
  };
  for (const Case& c : cases) {
    std::vector<std::shared_ptr<JobData>> jobs;
    // The jobs get neither of their two callables, because the check needs only names and
    // dependencies.
    for (const auto& [name, deps] : c.jobs) jobs.push_back(std::make_shared<JobData>(name, deps, nullptr, nullptr, 0));
    DependencyChecker checker(jobs);
    EXPECT_EQ(checker.Verify(), c.valid) << c.name;
    if (!c.valid) {
      // Exactly one error is expected even for the cycle of three jobs, not one for each job on
      // it.
      ASSERT_EQ(checker.Errors().size(), 1u) << c.name;
      EXPECT_EQ(checker.Errors()[0], c.error) << c.name;
    }
  }
  DependencyChecker checker({});
  // Verifying a single name that is not among the jobs also fails. Its message has no job to say
  // it came from and leaves out the quotes that the "missing" case has.
  EXPECT_FALSE(checker.Verify(std::string("X")));
  EXPECT_EQ(checker.Errors().back(), "Dependency X does not exist!");
}

}  // namespace
}  // namespace vyk::quillon
