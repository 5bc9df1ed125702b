#pragma once
// SceneLoader: loads one named scene additively, at most once, and hands out its root scene
// objects (or a component found on them) as a task; later it unloads the scene.
//
// Guarantees:
//   - One loader loads its scene once: requests made while the load runs wait for it and are
//     answered in the same frame as the request that started it; a request after the load is
//     answered inside the call (the routine's first step runs at once).
//   - The state goes NotStarted -> Loading -> Loaded -> Unloaded and never back: a request
//     after UnloadScene fails ("Could not load parent objects from scene '<name>'." or the
//     component message), and so does a request whose scene failed to load or has no root
//     object. Failures are reported only through the returned task.
//   - The state is Loading from the moment a load starts, also for a synchronous load that
//     waits one frame, so a second request in that frame never starts a second load.
//   - UnloadScene while the load is still running ends it as Unloaded: the scene is unloaded
//     as soon as it has loaded, and the waiting requests fail.
//   - The loader may be destroyed while a load runs: the routine keeps what it needs, and the
//     tasks are still completed. A routine runner that is gone (the main-loop utility could not
//     start the routine) fails the request at once.
//
// Main thread only. The scene load is asynchronous in the engine's sense and is observed once
// per frame by a routine on the main-loop utility.
//
//   auto loader = std::make_shared<SceneLoader>(mainLoop, "LoadingScreen");
//   loader->LoadParentObjectComponent<LoadingView>(true)
//       ->ThenRunInMainThread([](LoadingView* pView) { pView->Show(); });

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/runtime/TaskRunner.h"
#include "core/IMainLoopUtility.h"
#include "core/TypeName.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace vyk::library {

// The failure of a scene request (no root objects, no such component, loader unloaded).
class SceneLoaderException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SceneLoader {
 public:
  enum class InternalState : int32_t { NotStarted = 0, Loading = 1, Loaded = 2, Unloaded = 3 };
  using RootObjects = std::vector<engine::GameObject*>;

  SceneLoader(std::shared_ptr<IMainLoopUtility> pMainLoopUtility, std::string pSceneName);

  const std::string& SceneName() const { return shared->sceneName; }
  InternalState State() const { return shared->state; }

  // The scene's root objects, once loaded (the task fails when there are none).
  std::shared_ptr<ITask<RootObjects>> LoadSceneParentObjects(bool pIsAsync);

  // The first component of type T found on the root objects, in root order.
  template <class T>
  std::shared_ptr<ITask<T*>> LoadParentObjectComponent(bool pIsAsync) {
    auto task = taskRunner.CreateDummyTask<T*>();
    std::string message = "Could not load component '" + std::string(ShortTypeName<T>()) +
                          "' from parent objects in the scene '" + shared->sceneName + "'.";
    Start(pIsAsync, [task, message](const RootObjects& pRoots) {
      if (T* component = FindParentComponent<T>(pRoots)) {
        task->Set(component);
        return;
      }
      task->SetException(std::make_exception_ptr(SceneLoaderException(message)));
    });
    return task;
  }

  // The T component of the first root object, in order, that has one; none when none has one.
  template <class T>
  static T* FindParentComponent(const RootObjects& pRootObjects) {
    for (engine::GameObject* root : pRootObjects) {
      if (root == nullptr) continue;
      if (T* component = root->GetComponent<T>()) return component;
    }
    return nullptr;
  }

  // Starts unloading the scene (when it is loaded) and ends the loader; always true.
  bool UnloadScene();

  // The scene's root objects when this loader has loaded it and it is still loaded; else empty.
  RootObjects GetRootObjects(engine::Scene pScene) const;

  // The short name of T used in failure messages: the last part of its declared full name, or
  // of its C++ name when it declares none.
  template <class T>
  static std::string ShortTypeName() {
    if constexpr (HasTypeName<T>) {
      return LastSegment(TypeNameOf<T>(), '.');
    } else {
      return LastSegment(DemangledName(typeid(T).name()), ':');
    }
  }

 private:
  struct Shared {
    std::string sceneName;
    InternalState state = InternalState::NotStarted;
    engine::Scene scene;  // the scene this loader loaded
  };
  using RootsCallback = std::function<void(const RootObjects&)>;

  void Start(bool pIsAsync, RootsCallback pCallback);
  static engine::Routine LoadRoutine(std::shared_ptr<Shared> pShared, std::shared_ptr<bool> pStarted, bool pIsAsync,
                                     RootsCallback pCallback);
  static RootObjects RootsOf(const Shared& pShared);
  static void UnloadLoadedScene(Shared& pShared);
  static std::string LastSegment(std::string_view pName, char pSeparator);
  static std::string DemangledName(const char* pMangled);

  std::shared_ptr<IMainLoopUtility> mainLoopUtility;
  TaskRunner taskRunner;
  std::shared_ptr<Shared> shared;
};

}  // namespace vyk::library
