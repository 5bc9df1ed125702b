#include "ui/game/animation/SequenceDriver.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

SequenceDriver::SequenceDriver(const SequenceDriver& pOther)
    : Cloneable(pOther),
      PlayWhenEnabled(pOther.PlayWhenEnabled),
      Loop(pOther.Loop),
      AllowOverride(pOther.AllowOverride),
      collectActions(true) {}

void SequenceDriver::Awake() {
  if (!collectActions) return;
  collectActions = false;
  Sequence.clear();
  engine::Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i) {
    if (auto* action = own->GetChild(i)->gameObject()->GetComponent<SequenceAction>()) Sequence.emplace_back(action);
  }
}

SequenceDriver* SequenceDriver::Play() {
  if (runningActions && !AllowOverride) return this;
  runningActions = true;
  if (!isActiveAndEnabled()) {
    // Nothing can run on a switched-off driver: the run ends at once, its actions untouched.
    currentActionIndex = static_cast<int>(Sequence.size());
    runningActions = false;
    OnSequenceComplete.Invoke();
    RunCurrentCompletion();
    return this;
  }
  StartCoroutine(RunActions());
  return this;
}

SequenceDriver* SequenceDriver::AddOneShot(Callback pCallback) {
  if (pCallback) onCurrentSequenceComplete.push_back(std::move(pCallback));
  return this;
}

void SequenceDriver::AddCompletionCallback(const library::Delegate<void()>& pCallback) {
  AddOneShot(Callback([pCallback] { pCallback(); }));
}

void SequenceDriver::RunCurrentCompletion() {
  // Callbacks added by a callback wait for the next completion.
  std::vector<Callback> pending = std::exchange(onCurrentSequenceComplete, {});
  for (Callback& callback : pending) callback();
}

SequenceDriver* SequenceDriver::SkipCurrentAction() {
  if (!runningActions) return this;
  if (currentActionIndex >= 0 && currentActionIndex < static_cast<int>(Sequence.size())) {
    if (SequenceAction* action = Sequence[currentActionIndex].Get()) action->Skip();
  }
  return this;
}

SequenceDriver* SequenceDriver::SkipAllActions() {
  for (size_t i = static_cast<size_t>(std::max(currentActionIndex, 0)); i < Sequence.size(); ++i) {
    if (SequenceAction* action = Sequence[i].Get()) action->Skip();
  }
  currentActionIndex = static_cast<int>(Sequence.size());
  runningActions = false;
  RunCurrentCompletion();
  return this;
}

SequenceDriver* SequenceDriver::ResetToBeginning() {
  for (size_t i = Sequence.size(); i-- > 0;) {
    if (SequenceAction* action = Sequence[i].Get()) action->OnReset();
  }
  currentActionIndex = 0;
  runningActions = false;
  RunCurrentCompletion();
  return this;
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

engine::Routine SequenceDriver::PlayOnEnable() {
  co_await engine::WaitForNextFrame{};
  if (runningActions) SkipAllActions();
  ResetToBeginning();
  PlaySequence();
}

engine::Routine SequenceDriver::RunActions() {
  if (!Loop) {
    for (size_t i = Sequence.size(); i-- > 0;) {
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
    engine::Coroutine execution = entry->StartCoroutine(entry->Execution());
    if (entry->IsBlockingAction()) {
      while (entry.Get() && entry->IsRunning()) {
        waited = true;
        co_await engine::WaitForNextFrame{};
      }
      if (entry.Get()) entry->StopCoroutine(execution);
    }
    while (paused) {
      waited = true;
      co_await engine::WaitForNextFrame{};
    }
  }
  currentActionIndex = static_cast<int>(Sequence.size());
  runningActions = false;
  OnSequenceComplete.Invoke();
  RunCurrentCompletion();
  if (!Loop) co_return;
  if (!waited) co_await engine::WaitForNextFrame{};
  Play();
}

}  // namespace vyk::quillon
