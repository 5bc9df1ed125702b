#pragma once
// The garage's windows' code-built scenes, registered with the scene manager for the window
// stacks' asset provider: the garage window "ParkingLotUI". Register also stores the showcase
// effects the garage's unit rows name in their display packages (GARAGE_EFFECTS, "VFX/Garage_*"):
// a looping particle effect each, pooled by the effects manager.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::quillon {

class GarageWindowScenes {
 public:
  static constexpr std::array<std::string_view, 2> GARAGE_EFFECTS{"VFX/Garage_Exhaust", "VFX/Garage_RotorDust"};

  // Registers the scenes and stores the effects (once); returns the scenes' names.
  static std::vector<std::string> Register();
};

}  // namespace vyk::quillon
