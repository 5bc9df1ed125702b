#pragma once
// Opening and closing the developer test scenes: each opens additively, afresh when it is already
// loaded, on the main-loop utility.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <string>
#include <string_view>

#include "platform/engine/SceneManager.h"

namespace vyk::quillon::debug {

// Registers the scenes (pRegister), then starts loading pScene afresh (unloaded first when it is
// loaded). False, with a device log line "Application needs to be running to open the <pWhat>!"
// and nothing registered, when no main-loop utility runs.
bool ReloadTestScene(const std::string& pScene, std::string_view pWhat, void (*pRegister)());

// Unloads each scene of pNames that is loaded.
template <class Names>
void UnloadLoadedScenes(const Names& pNames) {
  for (const auto& name : pNames) {
    if (engine::SceneManager::GetSceneByName(name).IsValid()) engine::SceneManager::UnloadSceneAsync(name);
  }
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
