#pragma once
// IDependencyLoader: the start-up job graph as the rest of the client sees it. See
// app/startup/DependencyLoader.h for what it guarantees.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/JobData.h"
#include "app/runtime/MulticastDelegate.h"

namespace vyk::quillon {

enum class DependencyLoaderState : int32_t { Reset = 0, Running = 1, Pausing = 2, Paused = 3, Finished = 4 };

class IDependencyLoader {
 public:
  using Names = std::vector<std::string>;
  // (job name, graph)
  using JobEventDelegate = library::Delegate<void(const std::string&, IDependencyLoader&)>;
  using LoaderStartedDelegate = library::Delegate<void()>;
  using LoaderEventDelegate = library::Delegate<void(IDependencyLoader&)>;

  // Well-known job names.
  static constexpr std::string_view GAME_DATA_LOADED = "GAME_DATA_LOADED";
  static constexpr std::string_view LIVE_GAME_UP_TO_DATE = "LIVE_GAME_UP_TO_DATE";
  static constexpr std::string_view APP_AND_MAINTENANCE_UP_TO_DATE = "APP_AND_MAINTENANCE_UP_TO_DATE";
  static constexpr std::string_view LIVE_UPDATE_ARTIFICIAL_DEPENDENCY = "LIVE_UPDATE_ARTIFICIAL_DEPENDENCY";
  static constexpr std::string_view ALL_LOADING_LEVELS_COMPLETE = "ALL_LOADING_LEVELS_COMPLETE";

  virtual ~IDependencyLoader() = default;

  virtual DependencyLoaderState State() const = 0;
  // Registration: null when refused (graph not in Reset, empty name, name taken).
  virtual std::shared_ptr<IJobData> RegisterJob(const std::string& pName, JobRoutineCreator pCreator,
                                                const Names& pDependencies) = 0;
  virtual std::shared_ptr<IJobData> RegisterJob(const std::string& pName, JobRoutineCreator pCreator,
                                                int32_t pLoadingLevel, const Names& pDependencies) = 0;
  // Level 0, replacing a job of the same name in place.
  virtual std::shared_ptr<IJobData> OverwriteJob(const std::string& pName, JobRoutineCreator pCreator,
                                                 const Names& pDependencies) = 0;
  virtual std::shared_ptr<IJobData> RegisterSynchJob(const std::string& pName, JobAction pAction,
                                                     const Names& pDependencies) = 0;
  virtual std::shared_ptr<IJobData> RegisterSynchJob(const std::string& pName, JobAction pAction,
                                                     int32_t pLoadingLevel, const Names& pDependencies) = 0;
  virtual std::shared_ptr<IJobData> OverwriteSynchJob(const std::string& pName, JobAction pAction,
                                                      const Names& pDependencies) = 0;
  virtual bool AddDependencyToJob(const std::string& pJobName, const std::string& pDependency) = 0;
  virtual std::shared_ptr<IJobData> GetJobData(const std::string& pJobName) const = 0;
  // Every job, in registration order.
  virtual std::vector<std::shared_ptr<IJobData>> GetJobData() const = 0;
  // The record of a finished job; null while the job has not finished.
  virtual std::shared_ptr<const IJobExecutionData> GetJobExecutionData(const std::string& pJobName) const = 0;
  virtual bool StartAll() = 0;
  virtual bool Start(int32_t pLoadingLevel) = 0;
  virtual void Pause() = 0;
  virtual void Reset() = 0;
  // Once per frame, by the owner.
  virtual void Update() = 0;

  virtual void SubscribeJobFinished(const JobEventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeJobFinished(const JobEventDelegate& pSubscriber) = 0;
  virtual void SubscribeJobStarted(const JobEventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeJobStarted(const JobEventDelegate& pSubscriber) = 0;
  virtual void SubscribeLoaderStarted(const LoaderStartedDelegate& pSubscriber) = 0;
  virtual void UnsubscribeLoaderStarted(const LoaderStartedDelegate& pSubscriber) = 0;
  virtual void SubscribeLoaderPaused(const LoaderEventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeLoaderPaused(const LoaderEventDelegate& pSubscriber) = 0;
  virtual void SubscribeLoaderFinished(const LoaderEventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeLoaderFinished(const LoaderEventDelegate& pSubscriber) = 0;
  // A job whose body failed, or that can never start (a dependency names no job).
  virtual void SubscribeJobFailed(const JobEventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeJobFailed(const JobEventDelegate& pSubscriber) = 0;

  virtual bool IsJobFinished(const std::string& pJobName) const = 0;
  virtual bool IsJobFailed(const std::string& pJobName) const = 0;
  virtual int32_t JobCount() const = 0;
  virtual int32_t JobsFinishedCount() const = 0;
  virtual int32_t JobsFailedCount() const = 0;
  // -1 while all levels run.
  virtual int32_t CurrentLoadingLevel() const = 0;
  // The highest loading level that has a job; 0 when none has a level above 0.
  virtual int32_t GetDependencyLevels() const = 0;
};

}  // namespace vyk::quillon
