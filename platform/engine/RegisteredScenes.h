#pragma once
// The scene names builders are registered under in the running engine (SceneManager), in ordinal
// order: what a tool or a whole-client test walks to see every scene the program can build.
//
// Needs a running Engine (std::logic_error otherwise). Main thread only.

#include <string>
#include <vector>

namespace vyk::engine {

std::vector<std::string> RegisteredSceneNames();

}  // namespace vyk::engine
