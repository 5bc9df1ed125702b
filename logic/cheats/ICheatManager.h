#pragma once
// ICheatManager: the developer service's view for other features. Its probability tree executor
// draws over the game data and the condition evaluator with the process-wide default generator;
// it exists once the service's start-up job has run (null before, and again after a reset).
//
// Main thread only.

#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class ProbabilityTreeExecutor;

class ICheatManager {
 public:
  virtual ~ICheatManager() = default;
  // (The member shares the class's name; the class is named in full.)
  virtual std::shared_ptr<::vyk::quillon::ProbabilityTreeExecutor> ProbabilityTreeExecutor() const = 0;
  // Grants the obtainables to the account: one developer give-items request with the amounts
  // summed by type and sub type (a mercenary counts as the intel its rescue needs), one developer
  // gear request per gear piece, and, once all of those have succeeded, one instant hire per
  // mercenary, one after the other. The task completes when everything has finished and fails
  // with the first failure or error reply (an unknown mercenary fails it before anything is
  // sent). Nothing is sent for an empty list (a task that has succeeded). A service that cannot
  // grant gives null.
  virtual std::shared_ptr<library::ITask<void>> GrantObtainables(const std::vector<data::Obtainable>& /*pObtainables*/) {
    return nullptr;
  }
};

}  // namespace vyk::quillon
