#pragma once
// AllianceWindowScenes: the scenes of the alliance and profile windows, registered with the
// engine's scene manager under their window scene names, so that the window stacks' asset
// provider loads them as it loads any window scene. Each scene's first root carries the window.
//
// Main thread only.

#include <string>
#include <vector>

namespace vyk::quillon {

struct AllianceWindowScenes {
  // Registers (again) every scene; a later registration of a name replaces the earlier one.
  // Returns the scene names, in registration order.
  static std::vector<std::string> Register();
};

}  // namespace vyk::quillon
