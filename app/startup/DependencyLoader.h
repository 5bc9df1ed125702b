#pragma once
// DependencyLoader: the start-up job graph. Named jobs, each with a body, a loading level and
// the names of the jobs it waits for; a job starts as soon as every job it depends on has
// finished. A synchronous body runs at once, inside the operation that starts it; a routine
// body is stepped once per frame by the graph's own routine processor (from Update) until it
// ends, its first step at the next Update.
//
// Guarantees:
//   - Registration and dependency changes succeed only in Reset; refusals change nothing.
//   - Ready jobs are started in passes over the jobs in registration order; a pass that ran
//     a synchronous job is followed by another pass, so a chain of synchronous jobs runs
//     within the one call that starts it. A job that depends on a routine job starts in the
//     Update in which that routine ends, after its JobFinished.
//   - Pause stops new jobs from starting; running routines go on. The graph becomes Paused
//     (LoaderPaused) in the first Update after the last routine ended, or Finished when the
//     last job finished meanwhile. Start / StartAll resume a Paused or Finished graph without
//     starting a started job again.
//   - Reset drops running routines without JobFinished and clears the run state; registered
//     jobs and their dependencies stay, so the same graph runs again.
//   - JobStarted precedes JobFinished for every job; JobFinished is raised once per run.
//
// Failures are visible, never a silent hang:
//   - A body that throws (a synchronous body, a routine creator or a routine step) fails its
//     job: the error is logged under "Initialization", kept in the job's execution record and
//     reported by JobFailed. The rest of the pass goes on and other running routines are not
//     disturbed. A failed job never finishes, so its dependants never start and the graph
//     does not reach Finished until it is reset; a paused graph still reaches Paused.
//   - When a run starts, every job of the run with a dependency that names no registered job
//     fails at once with "Dependency '<dep>' from '<job>' does not exist!", and then every job
//     of the run on a dependency cycle with "Circular dependency detected: " and the cycle
//     through it ("'A' -> 'B' -> 'C' -> 'A'", each job followed by one it waits for). Their
//     dependants never start. This holds in every build.
//   - Developer builds also run the dependency checker (app/startup/DependencyChecker.h) at every
//     start, which logs the first problem it finds.
//
// Main thread only: registration, start, update, events and job bodies. Subscribing and
// unsubscribing the events may happen from any thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/startup/IDependencyLoader.h"
#include "app/runtime/RoutineProcessor.h"

namespace vyk::quillon {

class DependencyLoader final : public IDependencyLoader {
 public:
  using Clock = IJobExecutionData::Clock;
  static constexpr std::string_view DEBUG_FILTER = "Initialization";

  class JobExecutionData final : public IJobExecutionData {
   public:
    JobExecutionData(std::shared_ptr<JobData> pData, uint32_t pRoutineId, Clock::time_point pStart)
        : data(std::move(pData)), RoutineId(pRoutineId), startTimeUtc(pStart) {}
    const IJobData& Data() const override { return *data; }
    Clock::time_point StartTimeUtc() const override { return startTimeUtc; }
    float Duration() const override { return duration; }
    std::exception_ptr Error() const override { return error; }

   private:
    friend class DependencyLoader;
    std::shared_ptr<JobData> data;

   public:
    uint32_t RoutineId;

   private:
    Clock::time_point startTimeUtc;
    float duration = -1.0f;
    std::exception_ptr error;
  };

  explicit DependencyLoader(int32_t pMaxSimultaneousJobs, std::function<Clock::time_point()> pUtcNow = nullptr);
  ~DependencyLoader() override;
  DependencyLoader(const DependencyLoader&) = delete;
  DependencyLoader& operator=(const DependencyLoader&) = delete;

  DependencyLoaderState State() const override { return internalState; }
  std::shared_ptr<IJobData> RegisterJob(const std::string& pName, JobRoutineCreator pCreator,
                                        const Names& pDependencies) override;
  std::shared_ptr<IJobData> RegisterJob(const std::string& pName, JobRoutineCreator pCreator, int32_t pLoadingLevel,
                                        const Names& pDependencies) override;
  std::shared_ptr<IJobData> OverwriteJob(const std::string& pName, JobRoutineCreator pCreator,
                                         const Names& pDependencies) override;
  std::shared_ptr<IJobData> RegisterSynchJob(const std::string& pName, JobAction pAction,
                                             const Names& pDependencies) override;
  std::shared_ptr<IJobData> RegisterSynchJob(const std::string& pName, JobAction pAction, int32_t pLoadingLevel,
                                             const Names& pDependencies) override;
  std::shared_ptr<IJobData> OverwriteSynchJob(const std::string& pName, JobAction pAction,
                                              const Names& pDependencies) override;
  bool AddDependencyToJob(const std::string& pJobName, const std::string& pDependency) override;
  bool RemoveDependencyFromJob(const std::string& pJobName, const std::string& pDependency);
  std::shared_ptr<IJobData> GetJobData(const std::string& pJobName) const override;
  std::vector<std::shared_ptr<IJobData>> GetJobData() const override;
  std::shared_ptr<const IJobExecutionData> GetJobExecutionData(const std::string& pJobName) const override;
  bool StartAll() override;
  bool Start(int32_t pLoadingLevel) override;
  void Pause() override;
  void Reset() override;
  void Update() override;

  void SubscribeJobFinished(const JobEventDelegate& pSubscriber) override { JobFinished.Subscribe(pSubscriber); }
  void UnsubscribeJobFinished(const JobEventDelegate& pSubscriber) override { JobFinished.Unsubscribe(pSubscriber); }
  void SubscribeJobStarted(const JobEventDelegate& pSubscriber) override { JobStarted.Subscribe(pSubscriber); }
  void UnsubscribeJobStarted(const JobEventDelegate& pSubscriber) override { JobStarted.Unsubscribe(pSubscriber); }
  void SubscribeLoaderStarted(const LoaderStartedDelegate& pSubscriber) override {
    LoaderStarted.Subscribe(pSubscriber);
  }
  void UnsubscribeLoaderStarted(const LoaderStartedDelegate& pSubscriber) override {
    LoaderStarted.Unsubscribe(pSubscriber);
  }
  void SubscribeLoaderPaused(const LoaderEventDelegate& pSubscriber) override { LoaderPaused.Subscribe(pSubscriber); }
  void UnsubscribeLoaderPaused(const LoaderEventDelegate& pSubscriber) override {
    LoaderPaused.Unsubscribe(pSubscriber);
  }
  void SubscribeLoaderFinished(const LoaderEventDelegate& pSubscriber) override {
    LoaderFinished.Subscribe(pSubscriber);
  }
  void UnsubscribeLoaderFinished(const LoaderEventDelegate& pSubscriber) override {
    LoaderFinished.Unsubscribe(pSubscriber);
  }
  void SubscribeJobFailed(const JobEventDelegate& pSubscriber) override { JobFailed.Subscribe(pSubscriber); }
  void UnsubscribeJobFailed(const JobEventDelegate& pSubscriber) override { JobFailed.Unsubscribe(pSubscriber); }

  bool IsJobFinished(const std::string& pJobName) const override { return jobNamesFinished.contains(pJobName); }
  bool IsJobFailed(const std::string& pJobName) const override { return jobNamesFailed.contains(pJobName); }
  bool IsJobStarted(const std::string& pJobName) const { return jobsStartedExecData.contains(pJobName); }
  // Why a failed job of this run failed; null for any other job.
  std::exception_ptr GetJobFailure(const std::string& pJobName) const;
  int32_t JobCount() const override { return static_cast<int32_t>(jobOrder.size()); }
  int32_t JobsFinishedCount() const override { return static_cast<int32_t>(jobNamesFinished.size()); }
  int32_t JobsFailedCount() const override { return static_cast<int32_t>(jobNamesFailed.size()); }
  int32_t CurrentLoadingLevel() const override { return currentLoadingLevel; }
  int32_t GetDependencyLevels() const override;
  // Started and neither finished nor failed.
  int32_t RunningJobsCount() const;

  // Accepts any input (kept for callers that validate names before registering).
  static bool AreDependencyNamesValid(const Names&) { return true; }
  // Developer output: the text in yellow, and the jobs of the current level still to finish
  // with their dependencies, then the dependencies that have not finished.
  static void Log(std::string_view pText);
  void LogRemainingJobMap() const;

  // The jobs by name, in registration order (for the dependency checker).
  const std::vector<std::shared_ptr<JobData>>& Jobs() const { return jobOrder; }

 private:
  std::shared_ptr<IJobData> Register(const std::string& pName, JobRoutineCreator pCreator, JobAction pAction,
                                     int32_t pLoadingLevel, const Names& pDependencies, bool pOverwrite);
  std::shared_ptr<JobData> Find(const std::string& pName) const;
  // At the start of a run: fails every job of the run with a dependency on no job, then every
  // job of the run on a dependency cycle.
  void FailJobsThatCannotStart();
  // Starts and fails a job of the run not started yet; false when a listener reset the graph.
  bool FailBeforeStart(const std::shared_ptr<JobData>& pJob, const std::string& pReason);
  void StartAnyUnblockedJob();
  void RecordStart(const std::shared_ptr<JobExecutionData>& pRecord);
  void RecordFinish(const std::shared_ptr<JobExecutionData>& pRecord);
  void RecordFailure(const std::shared_ptr<JobExecutionData>& pRecord, std::exception_ptr pError);
  void OnRoutineFinished(uint32_t pRoutineId, library::RoutineProcessor& pProcessor);
  static engine::Routine GuardedRoutine(engine::Routine pBody, std::shared_ptr<JobExecutionData> pRecord);

  library::MulticastDelegate<const std::string&, IDependencyLoader&> JobStarted;
  library::MulticastDelegate<const std::string&, IDependencyLoader&> JobFinished;
  library::MulticastDelegate<const std::string&, IDependencyLoader&> JobFailed;
  library::MulticastDelegate<> LoaderStarted;
  library::MulticastDelegate<IDependencyLoader&> LoaderPaused;
  library::MulticastDelegate<IDependencyLoader&> LoaderFinished;

  std::vector<std::shared_ptr<JobData>> jobOrder;
  std::unordered_map<std::string, size_t> dependeciesMap;  // name -> place in jobOrder
  std::map<int32_t, std::unordered_map<std::string, std::shared_ptr<JobData>>> dependeciesMapByLoadingLevel;
  std::unordered_set<std::string> jobNamesFinished;
  std::unordered_set<std::string> jobNamesFailed;
  // The unregistered dependencies already reported: each is said once in the loader's life.
  std::unordered_set<std::string> reportedMissingDependencies;
  std::unordered_map<std::string, std::shared_ptr<JobExecutionData>> jobsStartedExecData;
  std::unordered_map<uint32_t, std::shared_ptr<JobExecutionData>> routineJobsStarted;
  library::RoutineProcessor routineProcessor;
  std::function<Clock::time_point()> utcNow;
  int32_t maxSimultaneousJobs;
  DependencyLoaderState internalState = DependencyLoaderState::Reset;
  int32_t currentLoadingLevel = -1;
  int32_t expectedCompletion = 0;
  // Counts resets, so a pass notices one made by a job body.
  uint64_t runGeneration = 0;
};

}  // namespace vyk::quillon
