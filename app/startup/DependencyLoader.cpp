/*
 * Runs named jobs in the order their dependencies allow. Jobs are registered while the state is
 * Reset; StartAll or Start then fails those that cannot start and makes a pass that starts each
 * ready one. Synchronous jobs finish inside the pass, while routine jobs are driven by Update and
 * begin another pass when they end. Job bodies and event listeners may call back into the loader,
 * so after such calls runGeneration is compared to notice that Reset has discarded the run.
 */
#include "app/startup/DependencyLoader.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/startup/DependencyChecker.h"
#include "app/startup/LoadingVisualizer.h"
#include "log/Debug.h"

namespace vyk::quillon {

namespace {
// Rethrowing is the way to reach the text behind an exception_ptr; the second handler takes thrown
// values that do not derive from std::exception. pError must not be null.
std::string DescribeError(const std::exception_ptr& pError) {
  try {
    std::rethrow_exception(pError);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}
void ReportMissingDependencies(const std::vector<std::shared_ptr<JobData>>& jobOrder,
                               const std::unordered_map<std::string, size_t>& dependeciesMap,
                               std::unordered_set<std::string>& reportedMissingDependencies);

}  // namespace

DependencyLoader::DependencyLoader(int32_t pMaxSimultaneousJobs, std::function<Clock::time_point()> pUtcNow)
    : utcNow(pUtcNow ? std::move(pUtcNow) : [] { return Clock::now(); }), maxSimultaneousJobs(pMaxSimultaneousJobs) {
  routineProcessor.SubscribeRoutineFinished(
      library::RoutineProcessor::RoutineFinishedCallback::From(this, &DependencyLoader::OnRoutineFinished));
}

DependencyLoader::~DependencyLoader() {
  routineProcessor.UnsubscribeRoutineFinished(
      library::RoutineProcessor::RoutineFinishedCallback::From(this, &DependencyLoader::OnRoutineFinished));
}

// --- registration ---------------------------------------------------------------------------

std::shared_ptr<IJobData> DependencyLoader::Register(const std::string& pName, JobRoutineCreator pCreator,
                                                     JobAction pAction, int32_t pLoadingLevel,
                                                     const Names& pDependencies, bool pOverwrite) {
  // The public registration methods all end here. Null means refused: the loader is not in Reset,
  // the name is empty, or it is taken and pOverwrite is false. Which of pCreator and pAction is
  // set decides later whether the job is started as a routine or run in place.
  if (internalState != DependencyLoaderState::Reset || pName.empty()) return nullptr;
  const auto existing = dependeciesMap.find(pName);
  if (existing != dependeciesMap.end() && !pOverwrite) return nullptr;
  auto job = std::make_shared<JobData>(pName, pDependencies, std::move(pCreator), std::move(pAction), pLoadingLevel);
  if (existing != dependeciesMap.end()) {
    // Replaced in place; the old job leaves the map of its level so per-level counts stay true.
    const auto& old = jobOrder[existing->second];
    dependeciesMapByLoadingLevel[old->LoadingLevel()].erase(pName);
    jobOrder[existing->second] = job;
  } else {
    dependeciesMap.emplace(pName, jobOrder.size());
    jobOrder.push_back(job);
  }
  auto& level = dependeciesMapByLoadingLevel[pLoadingLevel];
  if (level.empty()) level.reserve(16);
  level[pName] = job;
  return job;
}

std::shared_ptr<IJobData> DependencyLoader::RegisterJob(const std::string& pName, JobRoutineCreator pCreator,
                                                        const Names& pDependencies) {
  return Register(pName, std::move(pCreator), nullptr, JobData::DEFAULT_LOADING_LEVEL, pDependencies, false);
}
std::shared_ptr<IJobData> DependencyLoader::RegisterJob(const std::string& pName, JobRoutineCreator pCreator,
                                                        int32_t pLoadingLevel, const Names& pDependencies) {
  return Register(pName, std::move(pCreator), nullptr, pLoadingLevel, pDependencies, false);
}
// The replacement goes to the default loading level, whatever level the old job had, and brings
// its own dependency list. If the name is new, this registers it like RegisterJob.
std::shared_ptr<IJobData> DependencyLoader::OverwriteJob(const std::string& pName, JobRoutineCreator pCreator,
                                                         const Names& pDependencies) {
  return Register(pName, std::move(pCreator), nullptr, JobData::DEFAULT_LOADING_LEVEL, pDependencies, true);
}
std::shared_ptr<IJobData> DependencyLoader::RegisterSynchJob(const std::string& pName, JobAction pAction,
                                                             const Names& pDependencies) {
  return Register(pName, nullptr, std::move(pAction), JobData::DEFAULT_LOADING_LEVEL, pDependencies, false);
}
std::shared_ptr<IJobData> DependencyLoader::RegisterSynchJob(const std::string& pName, JobAction pAction,
                                                             int32_t pLoadingLevel, const Names& pDependencies) {
  return Register(pName, nullptr, std::move(pAction), pLoadingLevel, pDependencies, false);
}
std::shared_ptr<IJobData> DependencyLoader::OverwriteSynchJob(const std::string& pName, JobAction pAction,
                                                              const Names& pDependencies) {
  return Register(pName, nullptr, std::move(pAction), JobData::DEFAULT_LOADING_LEVEL, pDependencies, true);
}

std::shared_ptr<JobData> DependencyLoader::Find(const std::string& pName) const {
  const auto found = dependeciesMap.find(pName);
  return found == dependeciesMap.end() ? nullptr : jobOrder[found->second];
}

// The dependency need not be registered yet; that is checked when a run starts. Naming one the job
// already has changes nothing and still answers true.
bool DependencyLoader::AddDependencyToJob(const std::string& pJobName, const std::string& pDependency) {
  if (internalState != DependencyLoaderState::Reset || pDependency.empty()) return false;
  auto job = Find(pJobName);
  if (!job) return false;
  auto& dependencies = job->MutableDependencies();
  if (std::find(dependencies.begin(), dependencies.end(), pDependency) == dependencies.end()) {
    dependencies.push_back(pDependency);
  }
  return true;
}

// True says that the job exists and may be changed now, not that it had the dependency.
bool DependencyLoader::RemoveDependencyFromJob(const std::string& pJobName, const std::string& pDependency) {
  if (internalState != DependencyLoaderState::Reset) return false;
  auto job = Find(pJobName);
  if (!job) return false;
  auto& dependencies = job->MutableDependencies();
  const auto found = std::find(dependencies.begin(), dependencies.end(), pDependency);
  if (found != dependencies.end()) dependencies.erase(found);
  return true;
}

std::shared_ptr<IJobData> DependencyLoader::GetJobData(const std::string& pJobName) const { return Find(pJobName); }

std::vector<std::shared_ptr<IJobData>> DependencyLoader::GetJobData() const {
  return {jobOrder.begin(), jobOrder.end()};
}

// A record exists from the moment a job starts, but it is handed out only after success, once its
// duration is set. Running and failed jobs give null; the error of a failed one comes from
// GetJobFailure.
std::shared_ptr<const IJobExecutionData> DependencyLoader::GetJobExecutionData(const std::string& pJobName) const {
  if (!jobNamesFinished.contains(pJobName)) return nullptr;
  const auto found = jobsStartedExecData.find(pJobName);
  return found == jobsStartedExecData.end() ? nullptr : found->second;
}

std::exception_ptr DependencyLoader::GetJobFailure(const std::string& pJobName) const {
  if (!jobNamesFailed.contains(pJobName)) return nullptr;
  const auto found = jobsStartedExecData.find(pJobName);
  return found == jobsStartedExecData.end() ? nullptr : found->second->error;
}

int32_t DependencyLoader::GetDependencyLevels() const {
  int32_t highest = 0;
  for (const auto& [level, jobs] : dependeciesMapByLoadingLevel) {
    // Overwriting the last job of a level leaves an empty map behind, which must not count as a
    // level. The result is 0 when there are no jobs.
    if (!jobs.empty()) highest = std::max(highest, level);
  }
  return highest;
}

int32_t DependencyLoader::RunningJobsCount() const {
  // Each finished or failed job also has a start record, and no job is in both sets: 10 started, 6
  // finished and 1 failed leave 3 running.
  return static_cast<int32_t>(jobsStartedExecData.size() - jobNamesFinished.size() - jobNamesFailed.size());
}

// --- running ----------------------------------------------------------------------------------

bool DependencyLoader::StartAll() {
  // Every run begins a fresh developer record of the loading phases, refused or not.
  LoadingVisualizer::Clear();
  // A paused or finished loader may start again without Reset. The records of the earlier run
  // stay, so jobs already started are not run twice and finished ones still satisfy dependencies.
  if (internalState == DependencyLoaderState::Running || internalState == DependencyLoaderState::Pausing) {
    return false;
  }
  // The value -1 switches off the level filter in FailBeforeStart and StartAnyUnblockedJob.
  currentLoadingLevel = -1;
  expectedCompletion = JobCount();
  internalState = DependencyLoaderState::Running;
  FailJobsThatCannotStart();
  StartAnyUnblockedJob();
  // This comes after the first pass, so listeners can hear of started and even finished jobs
  // before they hear that the loader started.
  LoaderStarted.Invoke();
  return true;
}

bool DependencyLoader::Start(int32_t pLoadingLevel) {
  LoadingVisualizer::Clear();
  if (internalState == DependencyLoaderState::Running || internalState == DependencyLoaderState::Pausing) {
    return false;
  }
  const auto level = dependeciesMapByLoadingLevel.find(pLoadingLevel);
  if (level == dependeciesMapByLoadingLevel.end() || level->second.empty()) return false;
  int32_t expected = 0;
  for (const auto& [jobLevel, jobs] : dependeciesMapByLoadingLevel) {
    // Finished jobs add up over successive level runs, so the target includes the lower levels.
    // With 3, 5 and 4 jobs on levels 0, 1 and 2, Start(2) expects 12, of which 8 must come from
    // the levels below.
    if (jobLevel >= 0 && jobLevel <= pLoadingLevel) expected += static_cast<int32_t>(jobs.size());
  }
  expectedCompletion = expected;
  internalState = DependencyLoaderState::Running;
  currentLoadingLevel = pLoadingLevel;
  FailJobsThatCannotStart();
  StartAnyUnblockedJob();
  return true;
}

void DependencyLoader::FailJobsThatCannotStart() {
#if defined(VYK_DEBUG)
  // This only logs, as the answer is dropped; the failures are recorded by the loops below in
  // every build.
  DependencyChecker(jobOrder).Verify();
#endif
  ReportMissingDependencies(jobOrder, dependeciesMap, reportedMissingDependencies);
  for (size_t i = 0; i < jobOrder.size(); ++i) {
    // The job is held by its own pointer because a listener called during the failure may reset
    // the loader and replace the entry in jobOrder. One missing dependency is enough to fail a
    // job, hence the break further down.
    const std::shared_ptr<JobData> job = jobOrder[i];
    for (const std::string& dependency : job->Dependencies()) {
      if (dependeciesMap.contains(dependency)) continue;
      if (!FailBeforeStart(job, "Dependency '" + dependency + "' from '" + job->Name() + "' does not exist!")) return;
      break;
    }
  }
  // A job on a cycle would wait for itself: without this the run would never finish.
  for (const auto& member : DependencyChecker(jobOrder).JobsOnCycles()) {
    // The checker was a temporary and is gone, but jobOrder still owns the job that member.job
    // points to. A job already failed for a missing dependency has a start record and is passed
    // over, so it fails only once.
    if (!FailBeforeStart(Find(member.job->Name()), "Circular dependency detected: " + member.cycle)) return;
  }
}

namespace {

// Logs each dependency on no registered job not in reportedMissingDependencies yet (and adds it
// there), with every job it holds back (directly or through the jobs waiting on it), in
// registration order: "Start-up jobs wait for '<dep>', which no service registers: <job>, <job> ...".
void ReportMissingDependencies(const std::vector<std::shared_ptr<JobData>>& jobOrder,
                               const std::unordered_map<std::string, size_t>& dependeciesMap,
                               std::unordered_set<std::string>& reportedMissingDependencies) {
  // The missing names in the order the jobs name them, each with the jobs that wait on it.
  std::vector<std::string> missing;
  for (const auto& job : jobOrder) {
    for (const std::string& dependency : job->Dependencies()) {
      if (dependeciesMap.contains(dependency) || reportedMissingDependencies.contains(dependency)) continue;
      if (std::find(missing.begin(), missing.end(), dependency) == missing.end()) missing.push_back(dependency);
    }
  }
  for (const std::string& name : missing) {
    // Reset does not clear this set, so starting again after a reset does not repeat the warning
    // for the same name.
    reportedMissingDependencies.insert(name);
    // Everything held back by the name: a fixed point over the jobs in registration order (each
    // pass adds the waiters of what is held already, so the walk ends after at most one pass per job).
    std::unordered_set<std::string> held{name};
    // Take C, B, A registered in that order, where C waits for B, B for A, and A for the missing
    // name. The first pass adds A, the second B, the third C, and one more adds nothing and ends
    // the loop.
    bool grew = true;
    while (grew) {
      grew = false;
      for (const auto& job : jobOrder) {
        if (held.contains(job->Name())) continue;
        const auto& dependencies = job->Dependencies();
        if (std::none_of(dependencies.begin(), dependencies.end(),
                         [&](const std::string& pName) { return held.contains(pName); })) {
          continue;
        }
        held.insert(job->Name());
        grew = true;
      }
    }
    std::string list;
    // Walking jobOrder instead of the unordered set gives a stable order and leaves out the
    // missing name itself, which is in held but is no job.
    for (const auto& job : jobOrder) {
      if (held.contains(job->Name())) list += (list.empty() ? "" : ", ") + job->Name();
    }
    Debug::LogWarning(DependencyLoader::DEBUG_FILTER,
                      "Start-up jobs wait for '" + name + "', which no service registers: " + list);
  }
}

}  // namespace

// Sends the job through RecordStart and RecordFailure, so listeners get the same pair of events as
// for a job that fails while running, and the running count stays right. True lets the caller go
// on, also when the job is on another level or already has a record. False means a listener reset
// the loader, and the caller must stop touching this run.
bool DependencyLoader::FailBeforeStart(const std::shared_ptr<JobData>& pJob, const std::string& pReason) {
  if (currentLoadingLevel != -1 && pJob->LoadingLevel() != currentLoadingLevel) return true;
  if (jobsStartedExecData.contains(pJob->Name())) return true;
  const uint64_t generation = runGeneration;
  auto record = std::make_shared<JobExecutionData>(pJob, 0, utcNow());
  RecordStart(record);
  if (generation != runGeneration) return false;
  RecordFailure(record, std::make_exception_ptr(std::runtime_error(pReason)));
  return generation == runGeneration;
}

// Starts ready jobs in registration order. A synchronous job may unblock one that stands earlier
// in the list, so the walk repeats until a pass completes none: if B waits for A but was
// registered first, the first pass runs A and the second B. Routine jobs need no repeat, since
// their end leads back here.
void DependencyLoader::StartAnyUnblockedJob() {
  // The state alone would not show a reset, because a listener or job body can reset the loader
  // and start a new run at once, leaving it Running again. The number differs even then.
  const uint64_t generation = runGeneration;
  bool ranSynchronousJob = true;
  while (ranSynchronousJob) {
    ranSynchronousJob = false;
    if (internalState != DependencyLoaderState::Running) return;
    // By index: a job body may not register jobs (the graph is running), so the list is stable.
    for (size_t i = 0; i < jobOrder.size(); ++i) {
      // A synchronous job is over before the next check, so the limit is in effect one on routines
      // in progress. Once it is reached, ready synchronous jobs wait too, until a routine ends and
      // a new pass begins.
      if (RunningJobsCount() >= maxSimultaneousJobs) return;
      if (internalState != DependencyLoaderState::Running) break;
      const std::shared_ptr<JobData> job = jobOrder[i];
      if (currentLoadingLevel != -1 && currentLoadingLevel != job->LoadingLevel()) continue;
      if (jobsStartedExecData.contains(job->Name())) continue;
      const auto& dependencies = job->Dependencies();
      // A job without dependencies is ready at once. One that waits for a failed job stays
      // blocked, because failed names never enter jobNamesFinished.
      const bool ready = std::all_of(dependencies.begin(), dependencies.end(),
                                     [&](const std::string& pName) { return jobNamesFinished.contains(pName); });
      if (!ready) continue;

      if (job->RoutineCreator) {
        auto record = std::make_shared<JobExecutionData>(job, 0, utcNow());
        engine::Routine body;
        std::exception_ptr error;
        try {
          // An exception here comes from creating the routine, so there is nothing to hand to the
          // processor and the failure is recorded below. What the routine's body throws is caught
          // in GuardedRoutine.
          body = job->RoutineCreator();
        } catch (...) {
          error = std::current_exception();
        }
        if (!error) {
          const library::RoutineSubstitute handle = routineProcessor.StartRoutine(GuardedRoutine(std::move(body), record));
          record->RoutineId = handle.Id();
          // The finish notice carries only the id, so this map is the way back to the record.
          routineJobsStarted[record->RoutineId] = record;
        }
        RecordStart(record);
        if (generation != runGeneration) return;
        if (error) {
          RecordFailure(record, error);
          if (generation != runGeneration) return;
        }
      } else {
        auto record = std::make_shared<JobExecutionData>(job, 0, utcNow());
        RecordStart(record);
        if (generation != runGeneration) return;
        std::exception_ptr error;
        try {
          // A job with neither a creator nor an action does nothing and counts as finished, so it
          // can serve as a plain meeting point for dependencies.
          if (job->SynchronousJob) job->SynchronousJob();
        } catch (...) {
          error = std::current_exception();
        }
        // A body that reset the graph (a restart begun from inside it) ends the pass.
        if (generation != runGeneration) return;
        if (error) {
          RecordFailure(record, error);
        } else {
          RecordFinish(record);
          // Only success asks for another pass, since a failure unblocks no job.
          ranSynchronousJob = true;
        }
        if (generation != runGeneration) return;
      }
    }
    if (internalState != DependencyLoaderState::Running) return;
  }
}

// Turns an exception of the body into record data: the wrapper itself ends normally, and
// OnRoutineFinished tells failure from success by the error field. Both parameters are taken by
// value so that they live in the coroutine's frame across its suspensions.
engine::Routine DependencyLoader::GuardedRoutine(engine::Routine pBody, std::shared_ptr<JobExecutionData> pRecord) {
  try {
    co_await std::move(pBody);
  } catch (...) {
    pRecord->error = std::current_exception();
  }
}

void DependencyLoader::RecordStart(const std::shared_ptr<JobExecutionData>& pRecord) {
  const std::string name = pRecord->data->Name();
  // Stored before the event, so a listener already sees the job counted as running.
  jobsStartedExecData[name] = pRecord;
  JobStarted.Invoke(name, *this);
}

void DependencyLoader::RecordFinish(const std::shared_ptr<JobExecutionData>& pRecord) {
  // A negative duration means not measured yet; a value already there is kept.
  if (pRecord->duration < 0) {
    pRecord->duration = std::chrono::duration<float>(utcNow() - pRecord->startTimeUtc).count();
  }
  const std::string name = pRecord->data->Name();
  // The name is entered before the event, so a JobFinished listener can already read the job's
  // execution data.
  jobNamesFinished.insert(name);
  JobFinished.Invoke(name, *this);
}

void DependencyLoader::RecordFailure(const std::shared_ptr<JobExecutionData>& pRecord, std::exception_ptr pError) {
  // The error and the failed name are in place before the event, so GetJobFailure answers inside a
  // JobFailed listener. The duration is left untouched.
  pRecord->error = pError;
  const std::string name = pRecord->data->Name();
  jobNamesFailed.insert(name);
  Debug::LogError(DEBUG_FILTER, "Start-up job '" + name + "' failed: " + DescribeError(pError));
  JobFailed.Invoke(name, *this);
}

void DependencyLoader::OnRoutineFinished(uint32_t pRoutineId, library::RoutineProcessor&) {
  const auto found = routineJobsStarted.find(pRoutineId);
  // An id without an entry, such as one whose run was reset, is ignored. The local pointer then
  // keeps the record alive after its entry is erased and while listeners run.
  if (found == routineJobsStarted.end()) return;
  const std::shared_ptr<JobExecutionData> record = found->second;
  routineJobsStarted.erase(found);
  const uint64_t generation = runGeneration;
  if (record->error) {
    RecordFailure(record, record->error);
  } else {
    RecordFinish(record);
  }
  if (generation != runGeneration) return;
  // The ended routine has freed a slot and perhaps unblocked jobs. While the loader is pausing the
  // call returns at once, so the remaining routines run out without new ones starting.
  StartAnyUnblockedJob();
}

void DependencyLoader::Update() {
  if (internalState != DependencyLoaderState::Running && internalState != DependencyLoaderState::Pausing) return;
  // The loader becomes Paused only if it was pausing both before and after the routines ran. A
  // pause requested during this update therefore takes effect in a later one.
  const DependencyLoaderState remembered = internalState;
  const uint64_t generation = runGeneration;
  routineProcessor.Update();
  if (generation != runGeneration) return;
  // This is tested before the pause, so a loader whose last expected job ends while pausing
  // becomes Finished, not Paused. Even a run made up of synchronous jobs alone gets its
  // LoaderFinished event here and not from the start call.
  if (JobsFinishedCount() == expectedCompletion) {
    internalState = DependencyLoaderState::Finished;
    LoaderFinished.Invoke(*this);
    return;
  }
  if (remembered == DependencyLoaderState::Pausing && internalState == DependencyLoaderState::Pausing &&
      routineProcessor.Count() == 0) {
    internalState = DependencyLoaderState::Paused;
    LoaderPaused.Invoke(*this);
  }
}

void DependencyLoader::Pause() {
  // This is only a request, ignored unless the loader is running; Update completes it once no
  // routine is left.
  if (internalState == DependencyLoaderState::Running) internalState = DependencyLoaderState::Pausing;
}

// Discards the progress of the run but keeps the registered jobs and their dependencies, which may
// be changed again from here on. It can be called from inside a job body or listener: the raised
// generation tells the loader methods still on the call stack to stop. The id map is emptied
// before the routines are cleared, so a finish notice arriving during the clearing would find no
// record.
void DependencyLoader::Reset() {
  ++runGeneration;
  internalState = DependencyLoaderState::Reset;
  expectedCompletion = 0;
  jobNamesFinished.clear();
  jobNamesFailed.clear();
  jobsStartedExecData.clear();
  routineJobsStarted.clear();
  routineProcessor.Clear();
}

// --- developer output ------------------------------------------------------------------------

void DependencyLoader::Log(std::string_view pText) {
  Debug::Log(DEBUG_FILTER, "<color=yellow>" + std::string(pText) + "</color>");
}

void DependencyLoader::LogRemainingJobMap() const {
  std::string text = "<color=yellow>Remaining Jobs</color>";
  std::vector<std::string> missing;
  const auto level = dependeciesMapByLoadingLevel.find(currentLoadingLevel);
  for (const auto& job : jobOrder) {
    // The filter applies only if the current level has an entry in the map. For -1, unless a job
    // was registered on that level, the jobs of all levels are listed.
    if (level != dependeciesMapByLoadingLevel.end() && !level->second.contains(job->Name())) continue;
    if (jobNamesFinished.contains(job->Name())) continue;
    text += "\n" + job->Name();
    for (const auto& dependency : job->Dependencies()) {
      text += "\n\t" + dependency;
      // Missing here means not finished: the dependency may be running, blocked, failed or not
      // registered at all.
      if (!jobNamesFinished.contains(dependency) &&
          std::find(missing.begin(), missing.end(), dependency) == missing.end()) {
        missing.push_back(dependency);
      }
    }
  }
  text += "\nDependencies missing";
  for (const auto& dependency : missing) text += "\n" + dependency;
  Debug::Log(DEBUG_FILTER, text);
}

}  // namespace vyk::quillon
