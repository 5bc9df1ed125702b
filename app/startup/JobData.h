#pragma once
// JobData: one job of the start-up job graph (app/startup/DependencyLoader.h), and the record of one
// started job.
//
// A job is named, has a loading level (0 to 5 in the program), the names of the jobs it waits
// for (a copy of the names given at registration, in their order) and a body: a routine
// creator (a routine job) or an action (a synchronous job). A job with neither runs as a
// synchronous job with an empty body. Two jobs are the same job when their names are equal
// (ordinal).

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

namespace vyk::quillon {

using JobRoutineCreator = std::function<engine::Routine()>;
using JobAction = std::function<void()>;

class IJobData {
 public:
  virtual ~IJobData() = default;
  virtual const std::string& Name() const = 0;
  virtual int32_t LoadingLevel() const = 0;
  virtual const std::vector<std::string>& Dependencies() const = 0;
};

class JobData final : public IJobData {
 public:
  static constexpr int32_t DEFAULT_LOADING_LEVEL = 0;
  static constexpr size_t DEPENDENCY_CAPACITY = 8;

  JobData(std::string pName, std::vector<std::string> pDependencies, JobRoutineCreator pRoutineCreator,
          JobAction pSynchronousJob, int32_t pLoadingLevel)
      : name(std::move(pName)),
        loadingLevel(pLoadingLevel),
        RoutineCreator(std::move(pRoutineCreator)),
        SynchronousJob(std::move(pSynchronousJob)) {
    dependencies.reserve(DEPENDENCY_CAPACITY);
    dependencies = std::move(pDependencies);
  }

  const std::string& Name() const override { return name; }
  int32_t LoadingLevel() const override { return loadingLevel; }
  const std::vector<std::string>& Dependencies() const override { return dependencies; }
  std::vector<std::string>& MutableDependencies() { return dependencies; }
  bool IsRoutineJob() const { return static_cast<bool>(RoutineCreator); }

  friend bool operator==(const JobData& a, const JobData& b) { return a.name == b.name; }

 private:
  std::string name;
  int32_t loadingLevel;
  std::vector<std::string> dependencies;

 public:
  JobRoutineCreator RoutineCreator;
  JobAction SynchronousJob;
};

class IJobExecutionData {
 public:
  using Clock = std::chrono::system_clock;
  virtual ~IJobExecutionData() = default;
  virtual const IJobData& Data() const = 0;
  virtual Clock::time_point StartTimeUtc() const = 0;
  // Seconds from start to finish; -1 until the job finishes.
  virtual float Duration() const = 0;
  // The failure that ended the job's body, or null.
  virtual std::exception_ptr Error() const = 0;
};

}  // namespace vyk::quillon
