#pragma once
// The garage's windows' code-built scenes, registered with the scene manager for the window
// stacks' asset provider: the garage window "ParkingLotUI".

#include <string>
#include <vector>

namespace vyk::quillon {

class GarageWindowScenes {
 public:
  // Registers the scenes; returns their names.
  static std::vector<std::string> Register();
};

}  // namespace vyk::quillon
