#include "app/flow/SceneLoader.h"

#include <cstdlib>
#include <utility>

#include "log/Demangle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"

namespace vyk::library {

SceneLoader::SceneLoader(std::shared_ptr<IMainLoopUtility> pMainLoopUtility, std::string pSceneName)
    : mainLoopUtility(std::move(pMainLoopUtility)),
      taskRunner(mainLoopUtility),
      shared(std::make_shared<Shared>()) {
  shared->sceneName = std::move(pSceneName);
}

std::shared_ptr<ITask<SceneLoader::RootObjects>> SceneLoader::LoadSceneParentObjects(bool pIsAsync) {
  auto task = taskRunner.CreateDummyTask<RootObjects>();
  std::string message = "Could not load parent objects from scene '" + shared->sceneName + "'.";
  Start(pIsAsync, [task, message](const RootObjects& pRoots) {
    if (pRoots.empty()) {
      task->SetException(std::make_exception_ptr(SceneLoaderException(message)));
    } else {
      task->Set(pRoots);
    }
  });
  return task;
}

void SceneLoader::Start(bool pIsAsync, RootsCallback pCallback) {
  auto started = std::make_shared<bool>(false);
  if (mainLoopUtility) mainLoopUtility->StartRoutine(LoadRoutine(shared, started, pIsAsync, pCallback));
  // The routine's first step runs inside StartRoutine; when it did not run there is nothing
  // to run routines on, and the request fails now instead of waiting for ever.
  if (!*started) pCallback({});
}

engine::Routine SceneLoader::LoadRoutine(std::shared_ptr<Shared> pShared, std::shared_ptr<bool> pStarted,
                                         bool pIsAsync, RootsCallback pCallback) {
  *pStarted = true;
  if (pShared->state == InternalState::NotStarted) {
    pShared->state = InternalState::Loading;
    if (pIsAsync) {
      engine::AsyncOperationPtr operation =
          engine::SceneManager::LoadSceneAsync(pShared->sceneName, engine::LoadSceneMode::Additive);
      if (!operation->isDone()) co_await operation;
      if (!operation->HasFailed()) pShared->scene = operation->scene();
    } else {
      pShared->scene = engine::SceneManager::LoadScene(pShared->sceneName, engine::LoadSceneMode::Additive);
      co_await engine::WaitForNextFrame{};
    }
    if (pShared->state == InternalState::Unloaded) {
      // Unloaded while the load ran: the scene goes again as soon as it is there.
      UnloadLoadedScene(*pShared);
    } else {
      pShared->state = InternalState::Loaded;
    }
  }
  while (pShared->state == InternalState::Loading) co_await engine::WaitForNextFrame{};
  pCallback(RootsOf(*pShared));
}

SceneLoader::RootObjects SceneLoader::RootsOf(const Shared& pShared) {
  if (pShared.state != InternalState::Loaded) return {};
  // Only the scene this loader loaded: a failed load leaves no handle, and another scene of
  // the same name belongs to someone else.
  if (!pShared.scene.IsValid() || !pShared.scene.isLoaded()) return {};
  return pShared.scene.GetRootGameObjects();
}

SceneLoader::RootObjects SceneLoader::GetRootObjects(engine::Scene pScene) const {
  if (shared->state != InternalState::Loaded || !pScene.IsValid() || !pScene.isLoaded()) return {};
  return pScene.GetRootGameObjects();
}

bool SceneLoader::UnloadScene() {
  const bool loading = shared->state == InternalState::Loading;
  shared->state = InternalState::Unloaded;
  // While loading, the load routine unloads the scene once it has arrived.
  if (!loading) UnloadLoadedScene(*shared);
  return true;
}

void SceneLoader::UnloadLoadedScene(Shared& pShared) {
  if (pShared.scene.IsValid() && pShared.scene.isLoaded()) engine::SceneManager::UnloadSceneAsync(pShared.scene);
  pShared.scene = engine::Scene();
}

std::string SceneLoader::LastSegment(std::string_view pName, char pSeparator) {
  const size_t at = pName.rfind(pSeparator);
  return std::string(at == std::string_view::npos ? pName : pName.substr(at + 1));
}

std::string SceneLoader::DemangledName(const char* pMangled) { return Demangle(pMangled); }

}  // namespace vyk::library
