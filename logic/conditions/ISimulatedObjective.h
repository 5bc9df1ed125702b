#pragma once
// ISimulatedObjective: one objective the client evaluates itself, as features below the objective
// engine hold it (the challenges of a marchless mission): its progress, its target and what the
// shared scripts are told of it. The objective engine's own objectives implement it, so a
// feature can hand them back to be unregistered.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace vyk::quillon {

class ISimulatedObjective {
 public:
  virtual ~ISimulatedObjective() = default;
  virtual int64_t CurrentProgress() const = 0;
  virtual int64_t ScaledTarget() const = 0;
  // The objective's localised description with its progress filled in; empty when it has none.
  virtual std::string GetLocalizedDescription() const { return {}; }
  // The objective definition's event type, data reference and condition reference; empty when
  // the definition names none.
  virtual std::string ObjectiveType() const { return {}; }
  virtual std::string ObjectiveDataReference() const { return {}; }
  virtual std::string Condition() const { return {}; }
};

}  // namespace vyk::quillon
