/*
 * Reloads one test scene through a main-loop coroutine, so the caller gets its answer before the
 * loading is done.
 */
#include "diag/testing/TestSceneLoading.h"

#if defined(VYK_DEBUG)

#include <fmt/format.h>

#include "app/runtime/MainLoopUtility.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon::debug {

namespace {

// Takes the name by value because the coroutine outlives the caller's string. The unload is
// awaited before the load, so the old copy is gone first.
engine::Routine Reload(std::string pScene) {
  if (engine::SceneManager::GetSceneByName(pScene).IsValid()) {
    auto unload = engine::SceneManager::UnloadSceneAsync(pScene);
    if (unload) co_await unload;
  }
  auto load = engine::SceneManager::LoadSceneAsync(pScene, engine::LoadSceneMode::Additive);
  if (load) co_await load;
}

}  // namespace

bool ReloadTestScene(const std::string& pScene, std::string_view pWhat, void (*pRegister)()) {
  auto* loop = library::MainLoopUtility::HasInstance() ? library::MainLoopUtility::Instance().get() : nullptr;
  if (loop == nullptr) {
    engine::EngineLog::DeviceDebugLog(fmt::format("Application needs to be running to open the {}!", pWhat));
    return false;
  }
  // Registration comes before the routine, which loads by name.
  pRegister();
  loop->StartRoutine(Reload(pScene));
  return true;
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
