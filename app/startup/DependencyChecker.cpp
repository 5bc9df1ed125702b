#include "app/startup/DependencyChecker.h"

#include <utility>

#include "diag/Debug.h"

namespace vyk::quillon {

DependencyChecker::DependencyChecker(const std::vector<std::shared_ptr<JobData>>& pJobs) : jobs(pJobs) {
  for (const auto& job : jobs) byName.emplace(job->Name(), job.get());
}

void DependencyChecker::Fail(std::string pMessage) {
  Debug::LogError(pMessage);
  errors.push_back(std::move(pMessage));
}

bool DependencyChecker::Verify() {
  for (const auto& job : jobs) {
    if (visited.contains(job->Name())) continue;
    if (!Walk(job->Name())) return false;
  }
  return true;
}

bool DependencyChecker::Verify(const std::string& pStartName) {
  if (!byName.contains(pStartName)) {
    Fail("Dependency " + pStartName + " does not exist!");
    return false;
  }
  if (visited.contains(pStartName)) return true;
  return Walk(pStartName);
}

bool DependencyChecker::Walk(const std::string& pStartName) {
  struct Frame {
    const JobData* job;
    size_t next;
  };
  std::vector<Frame> path;
  path.push_back({byName.at(pStartName), 0});
  visited[pStartName] = true;
  while (!path.empty()) {
    Frame& frame = path.back();
    const auto& dependencies = frame.job->Dependencies();
    if (frame.next == dependencies.size()) {
      visited[frame.job->Name()] = false;  // leaves the current path
      path.pop_back();
      continue;
    }
    const std::string& dependency = dependencies[frame.next++];
    const auto seen = visited.find(dependency);
    if (seen != visited.end()) {
      if (seen->second) {
        Fail("Dependency '" + dependency + "' from '" + frame.job->Name() +
             "' was already visited. Circular dependency detected!");
        return false;
      }
      continue;
    }
    const auto found = byName.find(dependency);
    if (found == byName.end()) {
      Fail("Dependency '" + dependency + "' from '" + frame.job->Name() + "' does not exist!");
      return false;
    }
    visited[dependency] = true;
    path.push_back({found->second, 0});
  }
  return true;
}

}  // namespace vyk::quillon
