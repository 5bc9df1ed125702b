#pragma once
// ICheatManager: the developer service's view for other features. Its probability tree executor
// draws over the game data and the condition evaluator with the process-wide default generator;
// it exists once the service's start-up job has run (null before, and again after a reset).
//
// Main thread only.

#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "core/Delegate.h"
#include "logic/cheats/ISimventory.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class ProbabilityTreeExecutor;
struct SimMercenary;

class ICheatManager {
 public:
  using GrantObtainablesDelegate = library::Delegate<void(const std::vector<data::Obtainable>&)>;

  virtual ~ICheatManager() = default;
  // Raised with the list at the start of every GrantObtainables (nothing in the client listens).
  virtual void SubscribeOnGrantObtainables(const GrantObtainablesDelegate& /*pHandler*/) {}
  virtual void UnsubscribeOnGrantObtainables(const GrantObtainablesDelegate& /*pHandler*/) {}
  // (The member shares the class's name; the class is named in full.)
  virtual std::shared_ptr<::vyk::quillon::ProbabilityTreeExecutor> ProbabilityTreeExecutor() const = 0;
  // The simulated inventory the mission simulation and the cheats share: made once, at the
  // service's first start-up, and kept for the process (null before, and from a service that
  // keeps none).
  virtual std::shared_ptr<ISimventory> GetSimventory() const { return nullptr; }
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
  // Gives the simulated mercenary that much experience through the developer requests: the
  // experience item is given, then used on the mercenary; on success the simulated mercenary
  // gains the experience and the task (pDummyTask when given) succeeds. A give request that timed
  // out or lost its connection is tried again after 1 to 3 seconds; any other failure (an error
  // reply among them) fails the task, as does a failed use request.
  virtual std::shared_ptr<library::ITask<void>> GrantMercenaryExperience(const std::shared_ptr<SimMercenary>& /*pSimMerc*/,
                                                                         int64_t /*pExp*/,
                                                                         std::shared_ptr<library::IDummyTask<void>> /*pDummyTask*/ = nullptr) {
    return nullptr;
  }
  // Raises an owned mercenary's skill one level at a time up to the target (within the skill's
  // maximum), granting each level's cost first; a target at or below the current level succeeds
  // at once without a request. The task fails with the first failure, for a mercenary the player
  // does not hold, a skill the mercenary lacks, and when a paid level did not raise the skill.
  virtual std::shared_ptr<library::ITask<void>> UpgradeMercenarySkill(int32_t /*pMercenaryId*/, int32_t /*pSkillId*/,
                                                                      int32_t /*pTargetLevel*/) {
    return nullptr;
  }
};

}  // namespace vyk::quillon
