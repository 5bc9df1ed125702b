#pragma once
// Internal to platform/engine: the engine's state and the operations the
// public faces (GameObject, Component, Transform, SceneManager) share.
// Not for use outside this folder.

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/InputState.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace vyk::engine::detail {

inline constexpr std::string_view DEBUG_FILTER = "Engine";

struct SceneData {
  int handle = 0;
  std::string name;
  bool loaded = false;
  bool permanent = false;  // the never-unloaded scene of DontDestroyOnLoad
  std::vector<Transform*> roots;
};

struct CoroutineState {
  enum class Wait { NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, While, Routine, Operation };

  Routine routine;
  Ref<Component> owner;
  bool finished = false;
  bool stopped = false;
  bool stepping = false;
  Wait wait = Wait::NextFrame;
  int armedFrame = 0;
  bool armedInEndOfFrame = false;
  long long armedFixedStep = 0;
  double deadline = 0;
  std::function<bool()> predicate;
  std::shared_ptr<CoroutineState> awaited;
  std::shared_ptr<AsyncOperation> operation;
};

struct SceneOperation {
  AsyncOperationPtr operation;
  bool unload = false;
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  int sceneHandle = 0;  // unloads
  int framesTotal = 1;
  int framesLeft = 1;
};

struct EngineImpl {
  explicit EngineImpl(Engine& pEngine) : engine(pEngine) {}

  Engine& engine;
  EngineTime time;

  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects;
  std::vector<Component*> components;  // creation order; nullptr for released ones
  int callDepth = 0;                   // > 0 while components is being walked

  std::vector<std::unique_ptr<SceneData>> scenes;
  int nextSceneHandle = 1;
  int activeScene = 0;
  int buildingScene = 0;
  int permanentScene = 0;
  std::map<std::string, SceneBuilder, std::less<>> builders;
  std::map<std::string, std::string, std::less<>> armedFailures;
  std::set<std::string, std::less<>> unbuiltScenes;
  std::vector<std::pair<std::string, int>> unbuiltSceneLoads;  // in the order first asked
  int loadFrames = 1;
  std::vector<SceneOperation> sceneOperations;
  std::vector<std::pair<int, SceneLoadedListener>> sceneLoadedListeners;
  int nextSceneLoadedId = 1;

  std::vector<std::shared_ptr<CoroutineState>> routines;
  bool inEndOfFrame = false;
  // Fixed steps run so far; a routine waiting for a fixed step resumes after a later one.
  long long fixedSteps = 0;

  std::vector<Ref<GameObject>> pendingObjectDestroys;
  std::vector<Ref<Component>> pendingComponentDestroys;

  InputState input;
  std::vector<Graphics::BlitRecord> blits;
  std::vector<IntegrationTest::Result> testResults;
  Ref<GameObject> selectedObject;
  int vibrations = 0;
  std::vector<std::string> movies;
  std::vector<MovieRequest> movieRequests;
  std::function<void(const MovieRequest&)> moviePlayback;

  bool paused = false;
  bool focused = true;
  bool quitRaised = false;
  bool tearingDown = false;

  static EngineImpl& Of(Engine& pEngine) { return pEngine.impl(); }
  static EngineImpl& Current() { return Engine::Require().impl(); }

  // Runs one hook of a component, logging whatever it throws.
  template <class F>
  void Guard(Component* pComponent, const char* pHook, F&& pCall);
  void LogHookFailure(const Ref<Component>& pComponent, const std::string& pWho, const char* pHook,
                      const char* pWhat);

  // Objects and the hierarchy.
  GameObject* CreateObject(std::string pName, int pSceneHandle);
  SceneData* FindScene(int pHandle);
  SceneData* TargetScene();
  SceneData& PermanentScene();
  void SetSubtreeScene(GameObject* pObject, int pHandle);
  void RefreshActive(GameObject* pObject);
  void Attach(GameObject* pObject, std::unique_ptr<Component> pComponent, bool pCallHooks);
  void SetEnabled(Component* pComponent, bool pEnabled);
  void DestroyObjectNow(GameObject* pObject);
  void DestroyLater(GameObject* pObject);
  void DestroyLater(Component* pComponent);
  void DestroyComponentChecked(Component* pComponent);
  GameObject* InstantiateUnder(const GameObject& pOriginal, Transform* pParent, bool pWorldPositionStays);
  GameObject* InstantiateAt(const GameObject& pOriginal, Vector3 pPosition, Quaternion pRotation,
                            Transform* pParent);
  void MakePermanent(GameObject* pObject);
  void DestroyComponentNow(Component* pComponent);
  void FlushPendingDestroys();
  void Compact();
  GameObject* CloneTree(const GameObject& pSource, Transform* pParent, int pSceneHandle);

  // Frame phases.
  template <class F>
  void ForEachLiveComponent(F&& pVisit);
  // An application event: pCall(c) on every live component of an active object, guarded
  // under pHook's name, then the component list is compacted.
  template <class F>
  void RaiseApplicationEvent(const char* pHook, F&& pCall);
  void RunStarts();
  void RunFixedSteps();
  void RunUpdates();
  void RunLateUpdates();
  void RunLayoutRebuilds();
  void RunGuiPass();
  // Calls a hook on the enabled, awoken components of an active object, guarded.
  void RaiseHook(GameObject* pObject, const char* pHook, void (Component::*pMethod)());
  // Layout roots marked for rebuild (LayoutRebuilder), in marking order.
  std::vector<Ref<RectTransform>> layoutRebuilds;

  // Routines.
  Coroutine StartRoutine(Component* pOwner, Routine pRoutine);
  void StepRoutine(const std::shared_ptr<CoroutineState>& pState);
  void ArmRoutine(CoroutineState& pState);
  enum class RoutinePass { Frame, FixedStep, EndOfFrame };
  bool IsRoutineReady(CoroutineState& pState, RoutinePass pPass);
  void StopRoutine(CoroutineState& pState);
  void FinishRoutine(CoroutineState& pState);
  void StopRoutinesOf(const GameObject* pObject, const Component* pOnly = nullptr);
  void RunRoutines(RoutinePass pPass);

  // Scenes.
  AsyncOperationPtr QueueLoad(std::string_view pName, LoadSceneMode pMode);
  AsyncOperationPtr QueueUnload(int pHandle, std::string_view pNameForErrors);
  void ProcessSceneOperations();
  void CompleteLoad(SceneOperation& pOperation);
  void CompleteUnload(SceneOperation& pOperation);
  void UnloadSceneNow(int pHandle);
  void FailOperation(AsyncOperation& pOperation, std::string pMessage);
  // Fails a load of a name no builder is registered under: an error, or for a name declared
  // unbuilt a quiet failure that is counted.
  void FailUnregisteredLoad(AsyncOperation& pOperation, std::string_view pName);
  void FinishOperation(AsyncOperation& pOperation);
};

template <class F>
void EngineImpl::Guard(Component* pComponent, const char* pHook, F&& pCall) {
  Ref<Component> keep(pComponent);
  try {
    pCall();
  } catch (const std::exception& e) {
    LogHookFailure(keep, {}, pHook, e.what());
  } catch (...) {
    LogHookFailure(keep, {}, pHook, "unknown exception");
  }
}

template <class F>
void EngineImpl::ForEachLiveComponent(F&& pVisit) {
  ++callDepth;
  const size_t count = components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components[i];
    if (!c || c->destroyed_ || !c->gameObject_ || c->gameObject_->destroying_) continue;
    pVisit(c);
  }
  --callDepth;
}

template <class F>
void EngineImpl::RaiseApplicationEvent(const char* pHook, F&& pCall) {
  ForEachLiveComponent([&](Component* c) {
    if (c->hasCallbacks_ && c->gameObject_->activeInHierarchy_) Guard(c, pHook, [&] { pCall(c); });
  });
  Compact();
}

}  // namespace vyk::engine::detail
