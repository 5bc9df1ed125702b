#pragma once
// SceneManager: scenes loaded by name from registered builders.
//
// A scene is a builder function registered under a name; loading the scene
// makes a new scene and runs the builder with it, and every object the
// builder creates (GameObject::Create, Instantiate) becomes a root of that
// scene. The first scene of an engine (Engine's constructor) is empty.
//
// Guarantees:
// - LoadSceneAsync never completes inside the call: the load completes
//   during the LoadFrameCount()-th frame after it (default 1), at the start
//   of that frame (before FixedUpdate and Update). Then the builder runs,
//   (Single mode) every other scene is unloaded (objects marked with
//   DontDestroyOnLoad survive), the new scene becomes the active scene when
//   it is the only one or the mode is Single, the operation becomes done
//   with progress 1, and its completion callbacks run in the order added.
// - progress rises by equal steps from 0 to 0.9 while loading and is 1 when
//   done.
// - A load fails, with HasFailed() true, an error text (also logged through
//   vyk::Debug::LogError) and no scene left loaded, when the name is not
//   registered (done at once), when its builder throws (the objects built so
//   far are destroyed), or when FailNextLoad armed a failure for that name.
//   A failed operation is done; its completion callbacks still run.
// - A name declared unbuilt (DeclareUnbuiltScene) and not registered fails
//   its loads at once as an unregistered one does, but without the error line:
//   the operation's IsUnbuiltScene() is true and each load asked is counted
//   (UnbuiltSceneLoads). Registering a builder under the name ends that: the
//   builder wins over the declaration.
// - LoadScene loads at once, inside the call (returns an invalid handle on
//   failure).
// - UnloadSceneAsync destroys the scene's objects (OnDisable, OnDestroy)
//   when it completes, after the same number of frames as a load. Unloading
//   a scene that is not loaded fails at once. When the active scene is
//   unloaded, the first remaining scene becomes active.
// - AddCompleted on an operation that is already done calls back at once.
// - The scene-loaded listeners run for every scene that finishes loading (not
//   for failed loads), in the order subscribed, after the scene is loaded and
//   before the operation's own completion callbacks.
// - CreateScene makes an empty, loaded scene at once (no builder, no
//   listeners); MoveGameObjectToScene moves a root object (with its subtree)
//   to the end of another loaded scene's roots. MergeScenes moves every root of a
//   loaded scene, in order, to the end of another loaded scene's roots and then
//   drops the emptied scene at once (an active source hands the active role on as
//   an unload does).
// - Exceptions thrown by completion callbacks are logged and do not stop the
//   other callbacks.
//
// Every call needs a running Engine (std::logic_error otherwise). Main thread
// only.
//
//   SceneManager::RegisterScene("LoadingScreen", [](Scene) {
//     GameObject::Create("LoadingRoot")->AddComponent<LoadingView>();
//   });
//   auto op = SceneManager::LoadSceneAsync("LoadingScreen", LoadSceneMode::Additive);
//   op->AddCompleted([](AsyncOperation& o) { if (!o.HasFailed()) ... });

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Scene.h"

namespace vyk::engine {

class GameObject;
namespace detail {
struct EngineImpl;
}

enum class LoadSceneMode { Single = 0, Additive = 1 };

class AsyncOperation {
 public:
  using Callback = std::function<void(AsyncOperation&)>;

  bool isDone() const { return done_; }
  // Same as isDone(); lets a Routine skip the wait when already done.
  bool IsDone() const { return done_; }
  float progress() const { return progress_; }
  bool HasFailed() const { return failed_; }
  const std::string& error() const { return error_; }
  // A failed load of a scene declared unbuilt (no error line was written).
  bool IsUnbuiltScene() const { return unbuilt_; }
  // The scene loaded (invalid for unloads and failures).
  Scene scene() const { return scene_; }

  // Runs pCallback when the operation completes, or at once when it has.
  void AddCompleted(Callback pCallback);

 private:
  friend class Engine;
  friend class SceneManager;
  friend struct detail::EngineImpl;
  bool done_ = false;
  bool failed_ = false;
  bool unbuilt_ = false;
  float progress_ = 0;
  std::string error_;
  Scene scene_;
  std::vector<Callback> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;
using SceneBuilder = std::function<void(Scene)>;
using SceneLoadedListener = std::function<void(Scene, LoadSceneMode)>;

class SceneManager {
 public:
  SceneManager() = delete;

  // Registers (or replaces) the builder of a scene name.
  static void RegisterScene(std::string pName, SceneBuilder pBuilder);
  static bool IsSceneRegistered(std::string_view pName);
  // Declares a scene name the program asks for but does not build yet (see above).
  static void DeclareUnbuiltScene(std::string pName);
  // True for a declared name that no builder is registered under.
  static bool IsSceneUnbuilt(std::string_view pName);
  // The unbuilt scenes asked for so far, in the order first asked, with the loads asked of each.
  static std::vector<std::pair<std::string, int>> UnbuiltSceneLoads();

  static AsyncOperationPtr LoadSceneAsync(std::string_view pName,
                                          LoadSceneMode pMode = LoadSceneMode::Single);
  static Scene LoadScene(std::string_view pName, LoadSceneMode pMode = LoadSceneMode::Single);
  static AsyncOperationPtr UnloadSceneAsync(std::string_view pName);
  static AsyncOperationPtr UnloadSceneAsync(Scene pScene);

  // The first loaded scene of that name; invalid when none.
  static Scene GetSceneByName(std::string_view pName);
  static Scene GetActiveScene();
  // Makes a loaded scene the one new objects go to; false for an invalid one.
  static bool SetActiveScene(Scene pScene);
  // Loaded scenes, in load order (the never-unloaded scene is not counted).
  static int sceneCount();
  static Scene GetSceneAt(int pIndex);

  // Frames an asynchronous load or unload takes (values below 1 count as 1).
  static void SetLoadFrameCount(int pFrames);
  static int LoadFrameCount();
  // Makes the next load of that name fail with the message when it would
  // complete (a test hook for the failure paths of loaders).
  static void FailNextLoad(std::string pName, std::string pMessage);

  // An empty scene of that name (invalid for an empty name).
  static Scene CreateScene(std::string pName);
  // Moves a root object into a loaded scene; false for a child, a destroyed
  // object or an invalid scene.
  static bool MoveGameObjectToScene(GameObject* pObject, Scene pScene);
  // Moves the source's roots into the destination and drops the source; false (nothing moved)
  // unless both are loaded, distinct, and neither is the never-unloaded scene.
  static bool MergeScenes(Scene pSource, Scene pDestination);
  // The scene-loaded event: the returned id unsubscribes.
  static int SubscribeSceneLoaded(SceneLoadedListener pListener);
  static void UnsubscribeSceneLoaded(int pId);
};

}  // namespace vyk::engine
