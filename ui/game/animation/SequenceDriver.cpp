#include "ui/game/animation/SequenceDriver.h"

#include <algorithm>
#include <any>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

// The utility of the current service container, resolved at the first need. A container set
// later (or a utility gone with its container) is resolved again.
struct MainLoopCache {
  const di::Container* container = nullptr;
  std::weak_ptr<library::IMainLoopUtility> utility;
};

MainLoopCache& cachedMainLoopUtil() {
  static MainLoopCache cache;
  return cache;
}

// Steps an action's routine while the action exists: on the main loop nothing else would stop it
// when the action alone is destroyed.
engine::Routine WhileAlive(engine::Ref<SequenceAction> pAction, engine::Routine pInner) {
  while (pAction.Get() != nullptr && pInner.Step()) {
    // The inner routine's wait, handed to the scheduler as it stands.
    co_await std::any(pInner.Current());
  }
}

// Destroys the object at the end of the frame in play, at once outside play.
void DestroyObject(engine::GameObject* pObject) {
  if (engine::Application::isPlaying()) {
    engine::Destroy(pObject);
  } else {
    engine::DestroyImmediate(pObject);
  }
}

}  // namespace

std::shared_ptr<library::IMainLoopUtility> SequenceDriver::MainLoopUtil() {
  if (!library::GameContainer::IsAvailable()) return nullptr;
  MainLoopCache& cache = cachedMainLoopUtil();
  if (cache.container == library::GameContainer::Container()) {
    if (auto known = cache.utility.lock()) return known;
  }
  auto resolved = library::GameContainer::Resolve<library::IMainLoopUtility>();
  if (resolved) {
    cache.container = library::GameContainer::Container();
    cache.utility = resolved;
  }
  return resolved;
}

SequenceDriver::SequenceDriver(const SequenceDriver& pOther)
    : Cloneable(pOther),
      PlayWhenEnabled(pOther.PlayWhenEnabled),
      Loop(pOther.Loop),
      AllowOverride(pOther.AllowOverride),
      collectActions(true) {}

SequenceDriver::~SequenceDriver() {
  // Routines on the main loop would outlive the driver they step through.
  if (auto utility = routineUtil.lock()) {
    for (auto it = routines.rbegin(); it != routines.rend(); ++it) utility->StopRoutine(*it);
  }
}

void SequenceDriver::Awake() {
  if (!collectActions) return;
  collectActions = false;
  Sequence.clear();
  engine::Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i) {
    if (auto* action = own->GetChild(i)->gameObject()->GetComponent<SequenceAction>()) Sequence.emplace_back(action);
  }
}

template <class Make>
engine::Coroutine SequenceDriver::StartRoutine(Make pMake) {
  if (auto utility = MainLoopUtil()) {
    engine::Coroutine handle = utility->StartRoutine(pMake());
    if (handle) {
      routineUtil = utility;
      routines.push_back(handle);
      return handle;
    }
    // A utility without its runner: the driver's own component, when it can run anything.
  }
  if (!gameObject()->activeInHierarchy()) return {};
  engine::Coroutine handle = StartCoroutine(pMake());
  if (handle) routines.push_back(handle);
  return handle;
}

void SequenceDriver::StopRoutine(const engine::Coroutine& pHandle) {
  if (!pHandle) return;
  if (auto utility = routineUtil.lock()) utility->StopRoutine(pHandle);
  StopCoroutine(pHandle);
}

void SequenceDriver::DropHandle(const engine::Coroutine& pHandle) {
  const auto found = std::find(routines.begin(), routines.end(), pHandle);
  if (found != routines.end()) routines.erase(found);
}

void SequenceDriver::PruneEndedRoutines() {
  std::erase_if(routines, [](const engine::Coroutine& pHandle) { return pHandle.IsDone(); });
}

SequenceDriver* SequenceDriver::Play() {
  if (runningActions && !AllowOverride) return this;
  runningActions = true;
  if (!StartRoutine([this] { return RunActions(); })) {
    // Nothing can run on a switched-off driver without the main loop: the run ends at once,
    // its actions untouched.
    currentActionIndex = static_cast<int>(Sequence.size());
    runningActions = false;
    OnSequenceComplete.Invoke();
    RunCurrentCompletion();
  }
  return this;
}

SequenceDriver* SequenceDriver::AddOneShot(Callback pCallback) {
  if (pCallback) OnCurrentSequenceComplete.push_back(std::move(pCallback));
  return this;
}

void SequenceDriver::AddCompletionCallback(const library::Delegate<void()>& pCallback) {
  AddOneShot(Callback([pCallback] { pCallback(); }));
}

void SequenceDriver::RunCurrentCompletion() {
  // Callbacks added by a callback wait for the next completion.
  std::vector<Callback> pending = std::exchange(OnCurrentSequenceComplete, {});
  for (Callback& callback : pending) callback();
}

SequenceDriver* SequenceDriver::SkipCurrentAction() {
  if (!runningActions) return this;
  if (currentActionIndex >= 0 && currentActionIndex < static_cast<int>(Sequence.size())) {
    if (SequenceAction* action = Sequence[currentActionIndex].Get()) action->Skip();
  }
  return this;
}

template <class Skip>
SequenceDriver* SequenceDriver::SkipFromCurrent(Skip pSkip) {
  // An action's skip may skip other drivers; the entries are taken by index each time.
  for (size_t i = static_cast<size_t>(std::max(currentActionIndex, 0)); i < Sequence.size(); ++i) {
    if (SequenceAction* action = Sequence[i].Get()) pSkip(*action);
  }
  currentActionIndex = static_cast<int>(Sequence.size());
  runningActions = false;
  RunCurrentCompletion();
  return this;
}

SequenceDriver* SequenceDriver::SkipAllActions() {
  return SkipFromCurrent([](SequenceAction& pAction) { pAction.Skip(); });
}

SequenceDriver* SequenceDriver::SkipAllActionsWithExecution() {
  return SkipFromCurrent([](SequenceAction& pAction) { pAction.SkipWithExecution(); });
}

SequenceDriver* SequenceDriver::ResetToBeginning() {
  for (size_t i = Sequence.size(); i-- > 0;) {
    if (i < Sequence.size()) {
      if (SequenceAction* action = Sequence[i].Get()) action->OnReset();
    }
  }
  currentActionIndex = 0;
  runningActions = false;
  RunCurrentCompletion();
  return this;
}

void SequenceDriver::ResetToBeginningAction() {
  ClearAllRoutines();
  ResetToBeginning();
}

void SequenceDriver::ClearAllRoutines() {
  const std::vector<engine::Coroutine> kept = routines;
  const auto utility = MainLoopUtil();
  // Handles kept from an earlier utility stop through the one they run on.
  const auto previous = routineUtil.lock();
  for (const auto& runner : {utility, previous == utility ? nullptr : previous}) {
    if (!runner) continue;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) runner->StopRoutine(*it);
  }
  StopAllCoroutines();
  PruneEndedRoutines();
}

void SequenceDriver::RemoveAction(int pIndex) {
  if (pIndex < 0 || pIndex >= static_cast<int>(Sequence.size())) return;
  if (SequenceAction* action = Sequence[static_cast<size_t>(pIndex)].Get()) DestroyObject(action->gameObject());
  Sequence.erase(Sequence.begin() + pIndex);
}

void SequenceDriver::RemoveInvalidEntries() {
  std::erase_if(Sequence, [](const engine::Ref<SequenceAction>& pEntry) { return pEntry.Get() == nullptr; });
}

void SequenceDriver::Purge() {
  while (!Sequence.empty()) RemoveAction(0);
}

void SequenceDriver::RemoveOrphaned() {
  std::vector<engine::GameObject*> orphans;
  for (int s = 0; s < engine::SceneManager::sceneCount(); ++s) {
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(s).GetRootGameObjects()) {
      for (SequenceAction* action : root->GetComponentsInChildren<SequenceAction>(false)) {
        if (action->gameObject()->GetComponentInParent<SequenceDriver>(true) == nullptr) {
          orphans.push_back(action->gameObject());
        }
      }
    }
  }
  for (engine::GameObject* orphan : orphans) {
    if (!orphan->IsDestroyed()) DestroyObject(orphan);
  }
}

void SequenceDriver::Start() {
  for (size_t i = Sequence.size(); i-- > 0;) {
    // A step already running (a play before the first frame) keeps its object.
    if (SequenceAction* action = Sequence[i].Get(); action && !action->IsRunning()) action->gameObject()->SetActive(false);
  }
}

void SequenceDriver::OnEnable() {
  if (PlayWhenEnabled) StartCoroutine(PlayOnEnable());
}

void SequenceDriver::OnDisable() { StopAllCoroutines(); }

void SequenceDriver::OnDestroy() { ClearAllRoutines(); }

void SequenceDriver::OnApplicationQuit() { ClearAllRoutines(); }

engine::Routine SequenceDriver::PlayOnEnable() {
  co_await engine::WaitForNextFrame{};
  // Stopping this routine too: it ends when this step returns.
  StopAllCoroutines();
  if (auto utility = MainLoopUtil()) {
    const std::vector<engine::Coroutine> kept = routines;
    for (const engine::Coroutine& handle : kept) utility->StopRoutine(handle);
  }
  if (runningActions) SkipAllActions();
  ResetToBeginning();
  PlaySequence();
}

engine::Routine SequenceDriver::RunActions() {
  if (!Loop) {
    for (size_t i = Sequence.size(); i-- > 0;) {
      if (i >= Sequence.size()) continue;
      if (SequenceAction* action = Sequence[i].Get()) action->OnReset();
    }
  }
  const size_t count = Sequence.size();
  bool waited = false;
  for (size_t i = 0; i < count && i < Sequence.size(); ++i) {
    engine::Ref<SequenceAction> entry = Sequence[i];
    if (!entry.Get()) continue;
    currentActionIndex = static_cast<int>(i);
    if (entry->IsSkipped()) continue;
    entry->OnStart();
    if (!entry->gameObject()->activeInHierarchy()) entry->gameObject()->SetActive(true);
    const engine::Coroutine execution = StartRoutine([&entry] { return WhileAlive(entry, entry->Execution()); });
    if (entry.Get() && entry->IsBlockingAction()) {
      while (entry.Get() && entry->IsRunning()) {
        waited = true;
        co_await engine::WaitForNextFrame{};
      }
      // A skipped action's remaining steps, its end included, never run.
      StopRoutine(execution);
      DropHandle(execution);
    }
    while (paused) {
      waited = true;
      co_await engine::WaitForNextFrame{};
    }
  }
  currentActionIndex = static_cast<int>(Sequence.size());
  runningActions = false;
  PruneEndedRoutines();
  // A listener may destroy the driver: nothing of it is touched after that.
  const engine::Ref<SequenceDriver> self(this);
  OnSequenceComplete.Invoke();
  if (!self.Get()) co_return;
  RunCurrentCompletion();
  if (!self.Get() || !Loop) co_return;
  if (!waited) co_await engine::WaitForNextFrame{};
  Play();
}

}  // namespace vyk::quillon
