#pragma once
// BaseWindowScenes: the scenes of the player base's windows, registered with the engine's scene
// manager under their window scene names, so that the window stacks' asset provider loads them
// as it loads any window scene. Each scene's first root carries the window.
// It also stores the content template of the note a zone's unlock pops up (ZoneUnlockedNote).
//
// Main thread only.

#include <string>
#include <vector>

namespace vyk::quillon {

struct BaseWindowScenes {
  // Registers (again) every scene and answers their names in registration order; a later
  // registration of a name replaces the earlier one.
  static std::vector<std::string> Register();
};

}  // namespace vyk::quillon
