/*
 * Decides whether UI input is on by searching every loaded scene's object trees, stopping at the
 * first enabled system.
 */
#include "platform/engine/InputEventSystem.h"

#include "platform/engine/SceneManager.h"

namespace vyk::engine {

bool InputEventSystem::IsUIInputEnabled() {
  bool any = false;
  for (int s = 0; s < SceneManager::sceneCount(); ++s) {
    for (GameObject* root : SceneManager::GetSceneAt(s).GetRootGameObjects()) {
      for (const InputEventSystem* system : root->GetComponentsInChildren<InputEventSystem>(true)) {
        // Set before the enabled test, so that a disabled system still counts as present.
        any = true;
        if (system->isActiveAndEnabled()) return true;
      }
    }
  }
  return !any;
}

}  // namespace vyk::engine
