#pragma once
// DependencyChecker: checks a job graph for dependency cycles and for dependencies that name
// no registered job.
//
// Verify walks every job not yet visited, depth first, in registration order. A dependency
// on the current path logs "Dependency '<dep>' from '<job>' was already visited. Circular
// dependency detected!"; one that names no job logs "Dependency '<dep>' from '<job>' does
// not exist!". The first failing job ends the check with false. Messages go to the error log
// (they are written whatever the filter's state), and are also kept in Errors() for callers.
//
// The walk keeps its own stack, so a long chain does not deepen the call stack.
//
// JobsOnCycles lists every job that lies on a dependency cycle (the job graph fails those when
// a run starts), each with the shortest cycle through it, written from the job along what it
// waits for: "'A' -> 'B' -> 'C' -> 'A'". It logs nothing.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/startup/JobData.h"

namespace vyk::quillon {

class DependencyChecker {
 public:
  explicit DependencyChecker(const std::vector<std::shared_ptr<JobData>>& pJobs);

  bool Verify();
  // Checks the walk from one job: false when it is not registered (logs "Dependency <name>
  // does not exist!") or its walk fails.
  bool Verify(const std::string& pStartName);

  const std::vector<std::string>& Errors() const { return errors; }

  struct JobOnCycle {
    const JobData* job = nullptr;
    std::string cycle;
  };
  // In registration order; dependencies that name no job are passed over.
  std::vector<JobOnCycle> JobsOnCycles() const;

 private:
  bool Walk(const std::string& pStartName);
  void Fail(std::string pMessage);

  std::vector<std::shared_ptr<JobData>> jobs;
  std::unordered_map<std::string, const JobData*> byName;
  std::unordered_map<std::string, bool> visited;  // true while on the current path
  std::vector<std::string> errors;
};

}  // namespace vyk::quillon
