#pragma once
// FeedWindowScenes: the scenes of the chat and feed windows ("ChatUI", "FeedUI"), built by code
// and registered with the engine's scene manager under their window scene names.
//
// Main thread only.

#include <string>
#include <vector>

namespace vyk::quillon {

struct FeedWindowScenes {
  // Registers (again) every scene; returns the scene names, in registration order.
  static std::vector<std::string> Register();
};

}  // namespace vyk::quillon
