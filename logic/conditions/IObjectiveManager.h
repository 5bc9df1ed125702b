#pragma once
// IObjectiveManager: what features report to the objective manager: its fluid context (the keys
// an objective condition reads while an event is raised) and raising an event. Declared here,
// below every feature that reports; the objective engine implements it.

#include <cstdint>
#include <string>

#include "logic/conditions/SimFluidContext.h"

namespace vyk::quillon {

class IObjectiveManager {
 public:
  virtual ~IObjectiveManager() = default;
  // The context objective conditions read; the same object as its condition evaluator's context.
  virtual SimFluidContext& FluidContext() = 0;
  // Reports a progress-worthy action to every objective registered for the event.
  virtual void EvaluateEvent(const std::string& pEventName, int64_t pProgress) = 0;
};

}  // namespace vyk::quillon
