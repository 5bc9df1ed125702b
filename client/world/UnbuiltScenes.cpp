/*
 * Passes each listed scene name to the engine's scene manager as a declared unbuilt scene.
 */
#include "client/world/UnbuiltScenes.h"

#include <string>

#include "platform/engine/SceneManager.h"

namespace vyk::quillon {

void UnbuiltScenes::Declare() {
  for (std::string_view name : NAMES) engine::SceneManager::DeclareUnbuiltScene(std::string(name));
}

}  // namespace vyk::quillon
