/*
 * Carries out the leaf steps of a behaviour tree: recolouring, locking buttons, playing sequences,
 * moving blackboard values and switching objects. A node acts in Process and reports its result
 * through Finish; the ones that need time stay in progress until a later Tick or a completion
 * callback calls Finish. Scene parts are held as references and looked up again at each use, since
 * they may have been destroyed in between. The second half redirects those references when a tree
 * is copied together with the parts it drives.
 */
#include "logic/behaviour/ActionNodes.h"

#include <exception>

#include "logic/behaviour/BehaviourTreeBase.h"

namespace vyk::quillon::behaviourtree {

namespace {
// Finds the interface a scene component implements. The result is null both when there is no
// component and when it lacks the interface, so callers handle the two cases alike.
template <class I>
I* As(const engine::Ref<engine::Component>& pComponent) {
  return dynamic_cast<I*>(pComponent.Get());
}
}  // namespace

void ColorizeGraphic::Process() {
  // A missing target is skipped and the node still succeeds; LerpGraphicColor treats its target
  // the same way.
  if (auto* target = Target.Get()) target->SetColor(Tint);
  Finish(true);
}

void ExecuteCustomFunction::Process() {
  Function.Invoke();
  Finish(true);
}

void ExecuteGameFunction::Process() {
  auto* executant = As<IGameFunctionExecutant>(FunctionMapExecutant);
  if (executant == nullptr) {
    Finish(false);
    return;
  }
  bool succeeded = true;
  // An exception is turned into a failed result so that Finish is still reached; its content is
  // dropped.
  try {
    executant->Execute();
  } catch (...) {
    succeeded = false;
  }
  Finish(succeeded);
}

// Takes the colour the target has now as the start, so a repeated run fades from wherever the last
// one left it.
void LerpGraphicColor::Initialize() {
  progress = 0;
  elapsedTime = 0;
  if (auto* target = Target.Get()) cachedInitialColor = target->color();
}

// The colour is shown before time is added, so progress stays between 0 and 1 whenever it is used.
// With Duration 1 and ticks of 0.4 seconds, the ticks show progress 0, 0.4 and 0.8; elapsedTime is
// then 1.2, and the fourth tick sets Tint and finishes.
void LerpGraphicColor::Tick(float pDeltaTime) {
  auto* target = Target.Get();
  if (elapsedTime > Duration) {
    if (target) target->SetColor(Tint);
    Finish(true);
    return;
  }
  currentColor = engine::Graphic::Lerp(cachedInitialColor, Tint, progress);
  if (target) target->SetColor(currentColor);
  elapsedTime += pDeltaTime;
  progress = elapsedTime / Duration;
}

void LockButtons::Process() {
  if (ButtonLocks.empty()) {
    Finish(false);
    return;
  }
  elapsedTime = 0;
  didLock = true;
  holdingLocks = true;
  lockedLocks.clear();
  for (const auto& reference : ButtonLocks) {
    // Entries that are not button locks are skipped. Only those that took a task are recorded, so
    // Release gives back exactly what was added here.
    if (auto* lock = As<IAshButtonLock>(reference)) {
      lock->AddTaskToLock(1);
      lockedLocks.push_back(reference);
    }
  }
}

void LockButtons::Tick(float pDeltaTime) {
  if (!didLock) return;
  // The time is compared before the tick is added. With the default 0.4 and ticks of 0.25 seconds,
  // the first two bring elapsedTime to 0.5 and the third releases.
  if (elapsedTime > AutoReleaseTimer) {
    Release();
    Finish(true);
  }
  elapsedTime += pDeltaTime;
}

void LockButtons::Release() {
  // Release can be reached from Tick and from OnRunCutShort. The flag makes a second call do
  // nothing, so no lock loses a task that another holder added.
  if (!holdingLocks) return;
  holdingLocks = false;
  for (const auto& reference : lockedLocks) {
    if (auto* lock = As<IAshButtonLock>(reference)) lock->ReleaseTaskFromLock(1);
  }
  lockedLocks.clear();
}

void LockButtons::OnRunCutShort() { Release(); }

void PlaySequence::Process() {
  auto* sequence = As<ISequenceDriver>(Sequence);
  if (sequence == nullptr) {
    Finish(false);
    return;
  }
  // The driver may outlive this node: the callback reaches it through a reference.
  sequence->AddCompletionCallback(library::Delegate<void()>([self = engine::Ref<PlaySequence>(this)] {
    if (auto* node = self.Get()) node->OnSequenceCompleted();
  }));
  // Started only after the callback is in place, so a sequence that completes at once is still
  // noticed.
  sequence->PlaySequence();
}

void PlaySequence::OnSequenceCompleted() {
  // A completion that arrives when the node is not in progress, such as after its run has ended,
  // is ignored.
  if (CurrentExecutionState == ExecutionState::Processing) Finish(true);
}

void PushBlackboardToContext::Process() {
  library::ValueDictionaryPtr dictionary;
  if (ContextToFetchFrom != nullptr) {
    library::Value found;
    if (!FetchFromKey.empty() && ContextToFetchFrom->SearchWithKey(FetchFromKey, found, true)) {
      dictionary = found.AsDictionary();
    }
    // Also reached when the key was found but its value is not a dictionary: the whole blackboard
    // is pushed then.
    if (!dictionary) dictionary = ContextToFetchFrom->BlackboardStore();
  }
  if (ContextToPushTo != nullptr && dictionary) {
    if (PushToKey.empty()) {
      // Loops over a copy, because both contexts may share one store and SetValue could then
      // change the dictionary during the loop.
      for (const auto& [entryKey, entryValue] : library::ValueDictionary(*dictionary)) {
        ContextToPushTo->SetValue(entryKey, entryValue);
      }
    } else {
      ContextToPushTo->SetValue(PushToKey, library::Value(dictionary));
    }
  }
  Finish(true);
}

void SetStatefulObjectState::Process() {
  auto* object = As<IStatefulObject>(StatefulObject);
  if (object == nullptr) {
    Finish(false);
    return;
  }
  object->SetState(DesiredState);
  const auto current = object->CurrentStateName();
  // The state is read back because the object may not have taken the one it was asked for.
  Finish(current && *current == DesiredState);
}

void SetValueToContext::Process() {
  if (auto* tree = ParentBehaviourTree()) tree->SetBlackboardValue(key, library::Value(value));
  Finish(true);
}

void ToggleSceneObjectsActive::Process() {
  for (const auto& reference : ObjectsToToggle) {
    auto* object = reference.Get();
    if (object == nullptr) {
      Finish(false);
      return;
    }
    object->SetActive(ToggleOn);
  }
  Finish(true);
}

// --- copies -----------------------------------------------------------------------------------

namespace {
// A context that is a scene component follows the copy; any other stays.
void RemapContext(library::IUIModelContext*& pContext, const engine::CloneRemap& pMap) {
  auto* component = dynamic_cast<engine::Component*>(pContext);
  if (component == nullptr) return;
  // When the context was not copied along, the cast gives null and the pointer keeps its present
  // value.
  if (auto* copied = dynamic_cast<library::IUIModelContext*>(pMap.CopyOf(component))) pContext = copied;
}
}  // namespace

void ColorizeGraphic::RemapCopiedParts(const engine::CloneRemap& pMap) {
  NodeBase::RemapCopiedParts(pMap);
  engine::RemapToCopy(Target, pMap);
}
void ExecuteGameFunction::RemapCopiedParts(const engine::CloneRemap& pMap) {
  NodeBase::RemapCopiedParts(pMap);
  engine::RemapToCopy(FunctionMapExecutant, pMap);
}
void LerpGraphicColor::RemapCopiedParts(const engine::CloneRemap& pMap) {
  NodeBase::RemapCopiedParts(pMap);
  engine::RemapToCopy(Target, pMap);
}
void LockButtons::RemapCopiedParts(const engine::CloneRemap& pMap) {
  NodeBase::RemapCopiedParts(pMap);
  // Only the configured list needs redirecting, as the copy constructor leaves lockedLocks empty.
  for (auto& lock : ButtonLocks) engine::RemapToCopy(lock, pMap);
}
void PlaySequence::RemapCopiedParts(const engine::CloneRemap& pMap) {
  NodeBase::RemapCopiedParts(pMap);
  engine::RemapToCopy(Sequence, pMap);
}
void PushBlackboardToContext::RemapCopiedParts(const engine::CloneRemap& pMap) {
  NodeBase::RemapCopiedParts(pMap);
  RemapContext(ContextToFetchFrom, pMap);
  RemapContext(ContextToPushTo, pMap);
}
void SetStatefulObjectState::RemapCopiedParts(const engine::CloneRemap& pMap) {
  NodeBase::RemapCopiedParts(pMap);
  engine::RemapToCopy(StatefulObject, pMap);
}
void ToggleSceneObjectsActive::RemapCopiedParts(const engine::CloneRemap& pMap) {
  NodeBase::RemapCopiedParts(pMap);
  for (auto& object : ObjectsToToggle) engine::RemapToCopy(object, pMap);
}

}  // namespace vyk::quillon::behaviourtree
