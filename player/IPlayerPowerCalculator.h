#pragma once
// IPlayerPowerCalculator: the player's power as the shared power script computes it, for the user
// service below the scripting bridge (which implements it). None when the script fails.

#include <optional>
#include <string>

namespace vyk::quillon {

class IPlayerPowerCalculator {
 public:
  virtual ~IPlayerPowerCalculator() = default;
  virtual std::optional<double> CalculatePlayerPower() = 0;
};

// What the user service reports to the objective engine: the rename, with the new name set in the
// objective context's step for the event's conditions.
class IUserObjectiveEvents {
 public:
  virtual ~IUserObjectiveEvents() = default;
  virtual void EvaluateRenameEvent(const std::string& pNewName) = 0;
};

}  // namespace vyk::quillon
