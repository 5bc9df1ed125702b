/*
 * Replaces the active scene with a named boot scene through a coroutine that Awake starts on a
 * separate carrier object; the new scene is loaded before the old one is unloaded.
 */
#include "app/flow/Reboot.h"

#include <algorithm>
#include <vector>

#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace vyk::quillon {

void Reboot::Awake() {
  engine::GameObject* own = gameObject();
  own->SetActive(false);
  const engine::Scene scene = own->scene();
  if (!(scene == engine::SceneManager::GetActiveScene()) || BootSceneName.empty()) return;
  engine::GameObject* carrier = engine::GameObject::Create("RebootRoutineCarrier");
  auto* runner = carrier->AddComponent<library::SceneComponentBase>();
  runner->StartCoroutine(BootRoutine(scene, BootSceneName));
}

// Both parameters are taken by value, so the coroutine keeps its own copies after Awake has
// returned.
engine::Routine Reboot::BootRoutine(engine::Scene pRebootScene, std::string pBootSceneName) {
  co_await engine::WaitForNextFrame{};
  co_await engine::WaitForNextFrame{};
  const std::vector<engine::GameObject*> noted = pRebootScene.GetRootGameObjects();
  engine::SceneManager::LoadScene(pBootSceneName, engine::LoadSceneMode::Additive);
  const engine::Scene boot = engine::SceneManager::GetSceneByName(pBootSceneName);
  // Ending here comes before the active scene is changed and before anything is unloaded.
  if (!boot.IsValid()) {
    Debug::LogError(DEBUG_LOG_FILTER, "The boot scene '" + pBootSceneName + "' could not be loaded.");
    co_return;
  }
  engine::SceneManager::SetActiveScene(boot);
  co_await engine::WaitForNextFrame{};
  co_await engine::WaitForNextFrame{};
  // The roots are read afresh and compared by pointer: with A and B noted and A, B and C present
  // now, C alone is kept.
  for (engine::GameObject* root : pRebootScene.GetRootGameObjects()) {
    if (std::find(noted.begin(), noted.end(), root) == noted.end()) engine::DontDestroyOnLoad(root);
  }
  const engine::AsyncOperationPtr unload = engine::SceneManager::UnloadSceneAsync(pRebootScene);
  while (!unload->isDone()) co_await engine::WaitForNextFrame{};
}

}  // namespace vyk::quillon
