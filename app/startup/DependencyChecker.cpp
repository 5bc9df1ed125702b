/*
 * Checks a job graph in two ways, both resolving dependencies by name over the jobs given to the
 * constructor. Verify makes a depth-first walk that stops at the first fault and remembers in
 * visited what it has covered, also between calls. JobsOnCycles keeps its state local and runs one
 * breadth-first search per job.
 */
#include "app/startup/DependencyChecker.h"

#include <deque>
#include <utility>

#include "log/Debug.h"

namespace vyk::quillon {

DependencyChecker::DependencyChecker(const std::vector<std::shared_ptr<JobData>>& pJobs) : jobs(pJobs) {
  // The first job of a name wins, as emplace does not replace. The raw pointers stay valid because
  // jobs shares ownership for the checker's lifetime.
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

std::vector<DependencyChecker::JobOnCycle> DependencyChecker::JobsOnCycles() const {
  std::vector<JobOnCycle> found;
  for (const auto& start : jobs) {
    // Breadth first from the job along its dependencies; reaching it again closes the
    // shortest cycle through it, which the recorded predecessors spell backwards.
    std::unordered_map<const JobData*, const JobData*> reachedFrom;
    std::deque<const JobData*> frontier{start.get()};
    const JobData* closing = nullptr;
    while (!frontier.empty() && closing == nullptr) {
      const JobData* job = frontier.front();
      frontier.pop_front();
      for (const std::string& dependency : job->Dependencies()) {
        const auto next = byName.find(dependency);
        if (next == byName.end()) continue;
        if (next->second == start.get()) {
          closing = job;
          break;
        }
        // Only the first arrival at a job is recorded, which in breadth-first order is a shortest
        // one. It also keeps a job from being queued twice, so a cycle that bypasses the start
        // cannot trap the search.
        if (reachedFrom.try_emplace(next->second, job).second) frontier.push_back(next->second);
      }
    }
    if (closing == nullptr) continue;
    // For A waiting on B, B on C and C on A, closing is C and path becomes A, C, B; read backwards
    // after the leading 'A' it gives B, C, A. A job that names itself gives 'A' -> 'A'.
    std::vector<const JobData*> path{start.get()};
    for (const JobData* step = closing; step != start.get(); step = reachedFrom.at(step)) path.push_back(step);
    std::string cycle = "'" + start->Name() + "'";
    for (auto step = path.rbegin(); step != path.rend(); ++step) cycle += " -> '" + (*step)->Name() + "'";
    found.push_back({start.get(), std::move(cycle)});
  }
  return found;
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
    // An entry of false is a job already walked to its end, so a dependency shared by two jobs is
    // skipped and not taken for a cycle.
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
