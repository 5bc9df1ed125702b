#pragma once
// HeroWindowScenes: the scenes of the hero and gear windows, registered with the engine's scene
// manager under their window scene names (the storage, upgrade, recruit, mercenary centre, hero
// detail and defence windows, and the skill details content "SkillDetailsPopup"), so that
// the window stacks' asset provider loads them as it loads any window scene. Each scene's first
// root carries the window; parts are found by name.
//
// Main thread only.

#include <string>
#include <vector>

namespace vyk::quillon {

struct HeroWindowScenes {
  // Registers (again) every scene and answers their names.
  static std::vector<std::string> Register();
};

}  // namespace vyk::quillon
