#pragma once
// IObjectiveManager: what features report to the objective manager: its fluid context (the keys
// an objective condition reads while an event is raised) and raising an event. Declared here,
// below every feature that reports; the objective engine implements it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic/conditions/ISimulatedObjective.h"
#include "logic/conditions/SimFluidContext.h"

namespace vyk::quillon::data {
struct Objective;
}

namespace vyk::quillon {

class IObjectiveManager {
 public:
  virtual ~IObjectiveManager() = default;
  // The context objective conditions read; the same object as its condition evaluator's context.
  virtual SimFluidContext& FluidContext() = 0;
  // Reports a progress-worthy action to every objective registered for the event.
  virtual void EvaluateEvent(const std::string& pEventName, int64_t pProgress) = 0;
  // A simulated objective of the row at the level (progress 0, no giver), not registered; null
  // from a service that keeps no simulated objectives.
  virtual std::shared_ptr<ISimulatedObjective> CreateSimObjective(const data::Objective& /*pRow*/, int32_t /*pLevel*/) {
    return nullptr;
  }
  // Stops tracking the objectives (those the service does not track are passed over).
  virtual void UnRegister(const std::vector<std::shared_ptr<ISimulatedObjective>>& /*pObjectives*/) {}
};

}  // namespace vyk::quillon
