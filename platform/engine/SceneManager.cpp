/*
 * Builds, tracks and tears down scenes. The static calls work on the running engine's EngineImpl,
 * whose scenes list owns the scene data and whose activeScene names one entry by handle.
 * Asynchronous loads and unloads wait in sceneOperations until ProcessSceneOperations has counted
 * their frames down and runs CompleteLoad or CompleteUnload; LoadScene goes to CompleteLoad
 * directly. Success and failure both end in FinishOperation, which marks the operation done before
 * it runs the callbacks. Handles are plain numbers looked up when used, because builders,
 * listeners and destroy hooks may change the list in between.
 */
#include "platform/engine/SceneManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "log/Debug.h"
#include "platform/engine/EngineImpl.h"
#include "platform/engine/RegisteredScenes.h"
#include "platform/engine/MainThread.h"

namespace vyk::engine {

using detail::EngineImpl;

// ---------------------------------------------------------------------------
// Scene handle

namespace {
// Resolves a handle to its data, or null without an engine, for handle 0, or for a scene whose
// loaded flag is off. The flag is still off while a builder runs, so the handle given to the
// builder reads as invalid, with an empty name and no roots.
const detail::SceneData* LoadedScene(int pHandle) {
  Engine* engine = Engine::Current();
  if (!engine || pHandle == 0) return nullptr;
  const detail::SceneData* s = EngineImpl::Of(*engine).FindScene(pHandle);
  return s && s->loaded ? s : nullptr;
}
}  // namespace

bool Scene::IsValid() const { return LoadedScene(handle_) != nullptr; }

const std::string& Scene::name() const {
  // The static string gives the returned reference something to refer to when there is no scene.
  // Otherwise the reference points into the scene's own data, so copy it before anything that may
  // unload the scene.
  static const std::string kEmpty;
  const auto* s = LoadedScene(handle_);
  return s ? s->name : kEmpty;
}

bool Scene::isLoaded() const { return IsValid(); }

int Scene::rootCount() const {
  const auto* s = LoadedScene(handle_);
  return s ? static_cast<int>(s->roots.size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  if (const auto* s = LoadedScene(handle_)) {
    for (Transform* t : s->roots) {
      // Roots already destroyed but still listed are left out, so the result can be shorter than
      // rootCount(), which counts the whole list.
      if (!t->gameObject()->IsDestroyed()) out.push_back(t->gameObject());
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// AsyncOperation

void AsyncOperation::AddCompleted(Callback pCallback) {
  // An empty std::function would throw when called, so it is never stored.
  if (!pCallback) return;
  if (done_) {
    pCallback(*this);
    return;
  }
  completed_.push_back(std::move(pCallback));
}

// ---------------------------------------------------------------------------
// SceneManager

void SceneManager::RegisterScene(std::string pName, SceneBuilder pBuilder) {
  // Replacing a builder also affects loads already queued, since CompleteLoad looks the builder up
  // only when the load is due. An empty builder is accepted and gives a scene without objects.
  EngineImpl::Current().builders[std::move(pName)] = std::move(pBuilder);
}

bool SceneManager::IsSceneRegistered(std::string_view pName) {
  const auto& builders = EngineImpl::Current().builders;
  return builders.find(pName) != builders.end();
}

std::vector<std::string> RegisteredSceneNames() {
  std::vector<std::string> names;
  for (const auto& entry : EngineImpl::Current().builders) names.push_back(entry.first);
  return names;
}

void SceneManager::DeclareUnbuiltScene(std::string pName) {
  if (!pName.empty()) EngineImpl::Current().unbuiltScenes.insert(std::move(pName));
}

bool SceneManager::IsSceneUnbuilt(std::string_view pName) {
  const auto& impl = EngineImpl::Current();
  // Registering a builder does not remove the declaration, so both sets are checked and the
  // builder wins.
  return impl.unbuiltScenes.find(pName) != impl.unbuiltScenes.end() && impl.builders.find(pName) == impl.builders.end();
}

std::vector<std::pair<std::string, int>> SceneManager::UnbuiltSceneLoads() {
  return EngineImpl::Current().unbuiltSceneLoads;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view pName, LoadSceneMode pMode) {
  VYK_ENGINE_CHECK_MAIN_THREAD();
  return EngineImpl::Current().QueueLoad(pName, pMode);
}

Scene SceneManager::LoadScene(std::string_view pName, LoadSceneMode pMode) {
  auto& impl = EngineImpl::Current();
  detail::SceneOperation op;
  op.operation = std::make_shared<AsyncOperation>();
  op.name = std::string(pName);
  op.mode = pMode;
  // Checked before CompleteLoad, which looks at armed failures first: a failure armed for an
  // unregistered name stays armed here instead of being used up.
  if (impl.builders.find(pName) == impl.builders.end()) {
    impl.FailUnregisteredLoad(*op.operation, pName);
    return {};
  }
  // The operation lives on the stack and never enters the queue, so its frame counters play no
  // part. On failure its scene stays the default, invalid handle.
  impl.CompleteLoad(op);
  return op.operation->scene();
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view pName) {
  auto& impl = EngineImpl::Current();
  // An unknown name becomes the invalid handle, and QueueUnload turns that into a failed
  // operation; the name is passed along only for the error text.
  return impl.QueueUnload(GetSceneByName(pName).handle(), pName);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene pScene) {
  auto& impl = EngineImpl::Current();
  return impl.QueueUnload(pScene.handle(), pScene.name());
}

Scene SceneManager::GetSceneByName(std::string_view pName) {
  for (const auto& s : EngineImpl::Current().scenes) {
    // Names need not be unique, as loading a name twice additively makes two scenes; the first in
    // the list wins.
    if (s->loaded && !s->permanent && s->name == pName) return Scene(s->handle);
  }
  return {};
}

Scene SceneManager::GetActiveScene() {
  auto& impl = EngineImpl::Current();
  const auto* s = impl.FindScene(impl.activeScene);
  return s && s->loaded ? Scene(s->handle) : Scene();
}

bool SceneManager::SetActiveScene(Scene pScene) {
  auto& impl = EngineImpl::Current();
  const auto* s = impl.FindScene(pScene.handle());
  if (!s || !s->loaded || s->permanent) return false;
  impl.activeScene = s->handle;
  return true;
}

int SceneManager::sceneCount() {
  int count = 0;
  for (const auto& s : EngineImpl::Current().scenes) count += (s->loaded && !s->permanent) ? 1 : 0;
  return count;
}

Scene SceneManager::GetSceneAt(int pIndex) {
  int index = 0;
  for (const auto& s : EngineImpl::Current().scenes) {
    if (!s->loaded || s->permanent) continue;
    // The index counts only scenes that pass the filter above. With a permanent scene, A and B in
    // the list, index 0 is A and 1 is B. A negative or too large index matches nothing and gives
    // an invalid handle.
    if (index++ == pIndex) return Scene(s->handle);
  }
  return {};
}

void SceneManager::SetLoadFrameCount(int pFrames) { EngineImpl::Current().loadFrames = std::max(1, pFrames); }

int SceneManager::LoadFrameCount() { return EngineImpl::Current().loadFrames; }

void SceneManager::FailNextLoad(std::string pName, std::string pMessage) {
  // Arming a name again replaces its message. The entry is read when a load completes, so a load
  // already queued can take it.
  EngineImpl::Current().armedFailures[std::move(pName)] = std::move(pMessage);
}

Scene SceneManager::CreateScene(std::string pName) {
  if (pName.empty()) return {};
  auto& impl = EngineImpl::Current();
  auto data = std::make_unique<detail::SceneData>();
  data->handle = impl.nextSceneHandle++;
  data->name = std::move(pName);
  data->loaded = true;
  const int handle = data->handle;
  impl.scenes.push_back(std::move(data));
  // The new scene becomes active only when activeScene names no existing scene; otherwise the
  // active one keeps its role.
  if (!impl.FindScene(impl.activeScene)) impl.activeScene = handle;
  return Scene(handle);
}

bool SceneManager::MoveGameObjectToScene(GameObject* pObject, Scene pScene) {
  auto& impl = EngineImpl::Current();
  detail::SceneData* target = impl.FindScene(pScene.handle());
  if (!pObject || pObject->IsDestroyed() || !target || !target->loaded || target->permanent) return false;
  // Only roots are listed in a scene, so a child cannot be moved on its own.
  if (pObject->Parent() != nullptr) return false;
  // Already there: this counts as success and keeps the object's place among the roots.
  if (pObject->sceneHandle_ == target->handle) return true;
  if (detail::SceneData* old = impl.FindScene(pObject->sceneHandle_)) std::erase(old->roots, pObject->transform());
  target->roots.push_back(pObject->transform());
  // The roots lists and the handles stored in the objects must agree, since a later move finds the
  // old list through sceneHandle_.
  impl.SetSubtreeScene(pObject, target->handle);
  return true;
}

bool SceneManager::MergeScenes(Scene pSource, Scene pDestination) {
  auto& impl = EngineImpl::Current();
  detail::SceneData* source = impl.FindScene(pSource.handle());
  detail::SceneData* target = impl.FindScene(pDestination.handle());
  if (!source || !target || source == target || !source->loaded || !target->loaded || source->permanent ||
      target->permanent) {
    return false;
  }
  // A copy, because MoveGameObjectToScene erases each moved root from source->roots during the
  // walk.
  const std::vector<Transform*> roots = source->roots;
  for (Transform* root : roots) {
    GameObject* object = root->gameObject();
    // Objects already being destroyed stay behind, and UnloadSceneNow drops them from the list.
    if (!object->destroying_) MoveGameObjectToScene(object, pDestination);
  }
  // Nothing is left in it to destroy: the source is gone at once.
  impl.UnloadSceneNow(pSource.handle());
  return true;
}

int SceneManager::SubscribeSceneLoaded(SceneLoadedListener pListener) {
  auto& impl = EngineImpl::Current();
  // An id is used up even for an empty listener, so the caller can unsubscribe it without a
  // special case.
  const int id = impl.nextSceneLoadedId++;
  if (pListener) impl.sceneLoadedListeners.emplace_back(id, std::move(pListener));
  return id;
}

void SceneManager::UnsubscribeSceneLoaded(int pId) {
  // Goes through Engine::Current() so that a subscriber outliving the engine can still
  // unsubscribe; the listeners are gone by then.
  Engine* engine = Engine::Current();
  if (!engine) return;
  std::erase_if(EngineImpl::Of(*engine).sceneLoadedListeners, [&](const auto& p) { return p.first == pId; });
}

// ---------------------------------------------------------------------------
// Loading and unloading

namespace detail {

AsyncOperationPtr EngineImpl::QueueLoad(std::string_view pName, LoadSceneMode pMode) {
  auto operation = std::make_shared<AsyncOperation>();
  // The failure finishes the operation before the caller receives it, so a callback added
  // afterwards runs at once.
  if (builders.find(pName) == builders.end()) {
    FailUnregisteredLoad(*operation, pName);
    return operation;
  }
  SceneOperation op;
  op.operation = operation;
  op.name = std::string(pName);
  op.mode = pMode;
  // The frame count is fixed here; a later SetLoadFrameCount does not change operations already
  // queued.
  op.framesTotal = op.framesLeft = loadFrames;
  sceneOperations.push_back(std::move(op));
  return operation;
}

AsyncOperationPtr EngineImpl::QueueUnload(int pHandle, std::string_view pNameForErrors) {
  auto operation = std::make_shared<AsyncOperation>();
  const SceneData* scene = FindScene(pHandle);
  if (!scene || !scene->loaded || scene->permanent) {
    FailOperation(*operation, fmt::format("Scene '{}' could not be unloaded: it is not loaded", pNameForErrors));
    return operation;
  }
  int others = 0;
  // Counts the loaded scenes that would remain. The permanent scene does not count, so with only
  // it and A loaded, unloading A is refused.
  for (const auto& s : scenes) others += (s->loaded && !s->permanent && s->handle != pHandle) ? 1 : 0;
  if (others == 0) {
    FailOperation(*operation,
                  fmt::format("Scene '{}' could not be unloaded: it is the only loaded scene", scene->name));
    return operation;
  }
  SceneOperation op;
  op.operation = operation;
  op.unload = true;
  op.name = scene->name;
  op.sceneHandle = pHandle;
  op.framesTotal = op.framesLeft = loadFrames;
  sceneOperations.push_back(std::move(op));
  return operation;
}

void EngineImpl::ProcessSceneOperations() {
  // Operations queued by completion callbacks wait for the next frame.
  auto due = std::move(sceneOperations);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before callbacks
  // queue into it.
  sceneOperations.clear();
  std::vector<SceneOperation> waiting;
  for (auto& op : due) {
    --op.framesLeft;
    if (op.framesLeft > 0) {
      // With framesTotal 3, progress is 0.3 after the first frame and 0.6 after the second; the
      // third completes the operation and sets 1. With framesTotal 1 this branch is never taken.
      op.operation->progress_ =
          0.9f * static_cast<float>(op.framesTotal - op.framesLeft) / static_cast<float>(op.framesTotal);
      waiting.push_back(std::move(op));
      continue;
    }
    if (op.unload) {
      CompleteUnload(op);
    } else {
      CompleteLoad(op);
    }
  }
  // Operations still waiting go ahead of those queued during this pass, which keeps the order in
  // which they were asked for.
  waiting.insert(waiting.end(), std::make_move_iterator(sceneOperations.begin()),
                 std::make_move_iterator(sceneOperations.end()));
  sceneOperations = std::move(waiting);
  Compact();
}

void EngineImpl::CompleteLoad(SceneOperation& pOperation) {
  AsyncOperation& operation = *pOperation.operation;
  // An armed failure works once and strikes before the builder runs. The message is composed
  // before the erase because it reads the entry.
  if (auto armed = armedFailures.find(pOperation.name); armed != armedFailures.end()) {
    std::string message = fmt::format("Scene '{}' could not be loaded: {}", pOperation.name, armed->second);
    armedFailures.erase(armed);
    FailOperation(operation, std::move(message));
    return;
  }
  auto builder = builders.find(pOperation.name);
  if (builder == builders.end()) {
    FailUnregisteredLoad(operation, pOperation.name);
    return;
  }
  SceneBuilder build = builder->second;  // a copy: the builder may register scenes
  auto data = std::make_unique<SceneData>();
  const int handle = nextSceneHandle++;
  data->handle = handle;
  data->name = pOperation.name;
  scenes.push_back(std::move(data));
  // Saved and restored because a builder may call LoadScene, which comes back here; the outer
  // scene must be the building one again afterwards.
  const int previousBuilding = buildingScene;
  buildingScene = handle;
  std::string failure;
  try {
    if (build) build(Scene(handle));
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown exception";
  }
  buildingScene = previousBuilding;
  if (!failure.empty()) {
    // Destroys what the builder made before it threw and removes the half-built scene, so
    // callbacks of the failed operation no longer find it.
    UnloadSceneNow(handle);
    FailOperation(operation, fmt::format("Scene '{}' could not be loaded: its builder failed: {}",
                                         pOperation.name, failure));
    return;
  }
  FindScene(handle)->loaded = true;
  if (pOperation.mode == LoadSceneMode::Single) {
    // Handles are collected first because UnloadSceneNow erases from scenes, which would break a
    // loop over that list.
    std::vector<int> others;
    for (const auto& s : scenes) {
      if (s->handle != handle && !s->permanent) others.push_back(s->handle);
    }
    for (int other : others) UnloadSceneNow(other);
    // Set after the unloads, since unloading the active scene hands the role to the first loaded
    // scene in the list.
    activeScene = handle;
  } else if (!FindScene(activeScene)) {
    activeScene = handle;
  }
  // Must be set before FinishOperation, whose callbacks may read scene().
  operation.scene_ = Scene(handle);
  // A listener may subscribe or unsubscribe: walk a copy.
  const auto listeners = sceneLoadedListeners;
  for (const auto& [id, listener] : listeners) {
    try {
      listener(Scene(handle), pOperation.mode);
    } catch (const std::exception& e) {
      Debug::LogError(DEBUG_FILTER, fmt::format("A scene-loaded listener failed: {}", e.what()));
    }
  }
  FinishOperation(operation);
}

void EngineImpl::CompleteUnload(SceneOperation& pOperation) {
  // The scene can vanish while the unload waits, for example through a Single load or MergeScenes;
  // the operation then fails.
  if (!FindScene(pOperation.sceneHandle)) {
    FailOperation(*pOperation.operation,
                  fmt::format("Scene '{}' could not be unloaded: it is not loaded", pOperation.name));
    return;
  }
  UnloadSceneNow(pOperation.sceneHandle);
  FinishOperation(*pOperation.operation);
}

void EngineImpl::UnloadSceneNow(int pHandle) {
  SceneData* scene = FindScene(pHandle);
  if (!scene) return;
  // Cleared first, so handles to the scene already read as invalid while destroy hooks run.
  scene->loaded = false;
  // Destroying a root may destroy other roots through hooks: walk a copy and
  // look each root up again.
  while (true) {
    // Looked up in each round because a hook may unload this same scene and free its data.
    scene = FindScene(pHandle);
    if (!scene || scene->roots.empty()) break;
    GameObject* root = scene->roots.front()->gameObject_;
    if (root->destroying_) {
      scene->roots.erase(scene->roots.begin());  // already on its way out
      continue;
    }
    DestroyObjectNow(root);
  }
  std::erase_if(scenes, [&](const std::unique_ptr<SceneData>& s) { return s->handle == pHandle; });
  if (activeScene == pHandle) {
    // The first loaded, non-permanent scene takes over; 0 remains when there is none.
    activeScene = 0;
    for (const auto& s : scenes) {
      if (s->loaded && !s->permanent) {
        activeScene = s->handle;
        break;
      }
    }
  }
}

// Logs and records the failure before finishing, so callbacks find HasFailed() and error() already
// set.
void EngineImpl::FailOperation(AsyncOperation& pOperation, std::string pMessage) {
  Debug::LogError(DEBUG_FILTER, pMessage);
  pOperation.failed_ = true;
  pOperation.error_ = std::move(pMessage);
  FinishOperation(pOperation);
}

// Expects a name without a builder: it tests only the declaration. A declared name is counted
// instead of logged.
void EngineImpl::FailUnregisteredLoad(AsyncOperation& pOperation, std::string_view pName) {
  if (unbuiltScenes.find(pName) == unbuiltScenes.end()) {
    FailOperation(pOperation, fmt::format("Scene '{}' could not be loaded: it is not registered", pName));
    return;
  }
  // A linear search over a vector keeps the names in the order first asked: loads of A, B, A give
  // (A, 2), (B, 1).
  auto counted = std::find_if(unbuiltSceneLoads.begin(), unbuiltSceneLoads.end(),
                              [&](const auto& pEntry) { return pEntry.first == pName; });
  if (counted == unbuiltSceneLoads.end()) {
    unbuiltSceneLoads.emplace_back(std::string(pName), 1);
  } else {
    ++counted->second;
  }
  pOperation.failed_ = true;
  pOperation.unbuilt_ = true;
  pOperation.error_ = fmt::format("Scene '{}' could not be loaded: it is not built yet", pName);
  FinishOperation(pOperation);
}

void EngineImpl::FinishOperation(AsyncOperation& pOperation) {
  // Set before the callbacks run, so one that calls AddCompleted on this operation is served at
  // once instead of being added to a list nobody walks again.
  pOperation.done_ = true;
  pOperation.progress_ = 1.0f;
  // The callbacks are moved out, so the operation drops them, and whatever they captured, once
  // this call ends.
  auto callbacks = std::move(pOperation.completed_);
  pOperation.completed_.clear();
  for (auto& callback : callbacks) {
    try {
      callback(pOperation);
    } catch (const std::exception& e) {
      Debug::LogError(DEBUG_FILTER, fmt::format("A scene operation's completion callback failed: {}", e.what()));
    } catch (...) {
      Debug::LogError(DEBUG_FILTER, "A scene operation's completion callback failed: unknown exception");
    }
  }
}

}  // namespace detail
}  // namespace vyk::engine
