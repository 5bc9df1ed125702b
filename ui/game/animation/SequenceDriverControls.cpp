/*
 * Watches a group of drivers and plays FinishSequence when asked to finish, at once or after a
 * delay. Registering a driver hooks a watcher onto its OnSequenceComplete; when the driver
 * registered last completes, OnIsReadyToFinish is raised, but the finish itself still has to be
 * requested. Skips and resets reach the drivers through RunActionOnAllSequences, which applies one
 * step function to each active one. A pending delayed finish is held in FinishDelayRoutine, and
 * the completion of FinishSequence raises OnFinishedAllSequences.
 */
#include "ui/game/animation/SequenceDriverControls.h"

#include <algorithm>
#include <typeinfo>

#include "app/runtime/GameContainer.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "ui/game/animation/SequencePlayOtherDriver.h"

namespace vyk::quillon {

// The subscriptions, the last registered driver and a pending finish are not copied; the copy's
// Awake subscribes to its own FinishSequence.
SequenceDriverControls::SequenceDriverControls(const SequenceDriverControls& pOther)
    : Cloneable(pOther),
      WatchedRootSequences(pOther.WatchedRootSequences),
      FinishSequence(pOther.FinishSequence),
      DelayBeforeFinishOnSkip(pOther.DelayBeforeFinishOnSkip),
      OnSetup(pOther.OnSetup),
      OnReset(pOther.OnReset),
      OnFinishedAllSequences(pOther.OnFinishedAllSequences),
      OnSkippedToEndState(pOther.OnSkippedToEndState),
      OnIsReadyToFinish(pOther.OnIsReadyToFinish),
      MainLoopUtil(pOther.MainLoopUtil) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (engine::Ref<SequenceDriver>& entry : WatchedRootSequences) {
      if (SequenceDriver* driver = entry.Get()) entry = engine::Ref<SequenceDriver>(pMap.CopyOfAs(driver));
    }
    if (SequenceDriver* driver = FinishSequence.Get()) FinishSequence = engine::Ref<SequenceDriver>(pMap.CopyOfAs(driver));
  });
}

SequenceDriverControls::~SequenceDriverControls() {
  // A delayed finish on the main loop would step into a released component; one on this
  // component ends with it.
  if (auto runner = finishRunner.lock(); runner && FinishDelayRoutine) runner->StopRoutine(FinishDelayRoutine);
  // The watchers capture a raw this, so none may stay on a driver that outlives this object. After
  // OnDestroy the list is already empty.
  for (auto& [driver, watcher] : subscriptions) {
    if (SequenceDriver* live = driver.Get()) live->OnSequenceComplete.Remove(watcher);
  }
}

void SequenceDriverControls::Awake() {
  // A utility that is already set, as on a copy, is kept.
  if (!MainLoopUtil) MainLoopUtil = library::GameContainer::Resolve<library::IMainLoopUtility>();
  if (SequenceDriver* finish = FinishSequence.Get()) {
    // This also makes the finish driver the last registered one. Its completion is ignored by
    // HandleWatchedSequenceDidComplete, so readiness is reported only after another driver is
    // registered and completes.
    RegisterSequence(finish);
    library::ActionSet<>::Action listener([this] { HandleFinishSequenceDidComplete(); });
    finish->OnSequenceComplete.Add(listener);
    subscriptions.emplace_back(engine::Ref<SequenceDriver>(finish), listener);
  }
  OnSetup.Invoke();
}

// Entries set in the scene did not pass through RegisterSequence, so they are pruned here.
void SequenceDriverControls::OnEnable() { RemoveDependencies(); }

void SequenceDriverControls::OnDestroy() {
  StopDelayedFinish();
  for (auto& [driver, watcher] : subscriptions) {
    if (SequenceDriver* live = driver.Get()) live->OnSequenceComplete.Remove(watcher);
  }
  subscriptions.clear();
}

bool SequenceDriverControls::IsWatched(const SequenceDriver* pDriver) const {
  return pDriver != nullptr &&
         std::any_of(WatchedRootSequences.begin(), WatchedRootSequences.end(),
                     [pDriver](const engine::Ref<SequenceDriver>& pEntry) { return pEntry.Get() == pDriver; });
}

void SequenceDriverControls::RegisterSequence(SequenceDriver* pDriver) {
  if (pDriver == nullptr) return;
  if (!IsWatched(pDriver)) WatchedRootSequences.emplace_back(pDriver);
  // The latest registration wins, even for a driver that was already watched: after A, B, A, the
  // last one is A.
  cachedLastSequenceBeforeFinish = engine::Ref<SequenceDriver>(pDriver);
  // One more watcher for each registration, also of a driver already watched.
  const engine::Ref<SequenceDriver> watched(pDriver);
  library::ActionSet<>::Action watcher([this, watched] { HandleWatchedSequenceDidComplete(watched.Get()); });
  pDriver->OnSequenceComplete.Add(watcher);
  subscriptions.emplace_back(watched, watcher);
  // The new driver may itself be dropped here, when a watched driver plays it. Its watcher stays
  // attached, but IsWatched then rejects its completions.
  RemoveDependencies();
}

// Only the list entry goes. The watcher stays on the driver until this component is destroyed and
// has no effect while the driver is unwatched.
void SequenceDriverControls::UnregisterSequence(SequenceDriver* pDriver) {
  const auto found = std::find_if(WatchedRootSequences.begin(), WatchedRootSequences.end(),
                                  [pDriver](const engine::Ref<SequenceDriver>& pEntry) { return pEntry.Get() == pDriver; });
  // An empty entry compares equal to a null pDriver, so null is ruled out before erasing.
  if (pDriver != nullptr && found != WatchedRootSequences.end()) WatchedRootSequences.erase(found);
}

bool SequenceDriverControls::IsRunning() const {
  return std::any_of(WatchedRootSequences.begin(), WatchedRootSequences.end(), [](const engine::Ref<SequenceDriver>& pEntry) {
    const SequenceDriver* driver = pEntry.Get();
    return driver != nullptr && driver->IsRunning();
  });
}

// Follows play-other-driver steps depth first and records the watched drivers they reach. pWalked
// ends the recursion when drivers play each other in a circle.
void SequenceDriverControls::Walk(SequenceDriver* pDriver, std::vector<const SequenceDriver*>& pWalked,
                                  std::vector<SequenceDriver*>& pRecorded) const {
  if (pDriver == nullptr || std::find(pWalked.begin(), pWalked.end(), pDriver) != pWalked.end()) return;
  pWalked.push_back(pDriver);
  const std::vector<engine::Ref<SequenceAction>> actions = pDriver->Sequence;
  for (const engine::Ref<SequenceAction>& entry : actions) {
    const SequenceAction* action = entry.Get();
    // Only the play-other-driver kind itself: a derived kind may play its target differently.
    if (action == nullptr || typeid(*action) != typeid(SequencePlayOtherDriver)) continue;
    SequenceDriver* target = static_cast<const SequencePlayOtherDriver*>(action)->GetTargetSequence();
    if (target == nullptr) continue;
    // Recorded before the recursion, because Walk returns early for a driver already walked: with
    // B watched ahead of A, and A playing B, B must still be recorded when A is walked.
    if (IsWatched(target) && std::find(pRecorded.begin(), pRecorded.end(), target) == pRecorded.end()) {
      pRecorded.push_back(target);
    }
    Walk(target, pWalked, pRecorded);
  }
}

// Keeps only the drivers that no other watched driver plays, directly or through others. With A, B
// and C watched, A playing B and B playing C, B and C are recorded and A stays. Empty entries are
// left for RunActionOnAllSequences to remove.
void SequenceDriverControls::RemoveDependencies() {
  std::vector<const SequenceDriver*> walked;
  std::vector<SequenceDriver*> recorded;
  const std::vector<engine::Ref<SequenceDriver>> watched = WatchedRootSequences;
  for (const engine::Ref<SequenceDriver>& entry : watched) Walk(entry.Get(), walked, recorded);
  std::erase_if(WatchedRootSequences, [&recorded](const engine::Ref<SequenceDriver>& pEntry) {
    SequenceDriver* driver = pEntry.Get();
    return driver != nullptr && std::find(recorded.begin(), recorded.end(), driver) != recorded.end();
  });
}

void SequenceDriverControls::RunActionOnAllSequences(Step pAction, bool pIncludeFinishSequence) {
  // A step may run completion callbacks that register or unregister drivers, so the loop works on
  // a copy and empty entries are erased from the real list afterwards.
  const std::vector<engine::Ref<SequenceDriver>> watched = WatchedRootSequences;
  bool sawEmpty = false;
  for (const engine::Ref<SequenceDriver>& entry : watched) {
    SequenceDriver* driver = entry.Get();
    if (driver == nullptr) {
      sawEmpty = true;
      continue;
    }
    // A driver on an inactive object is passed over but stays watched.
    if (!driver->gameObject()->activeInHierarchy()) continue;
    if (driver == FinishSequence.Get() && !pIncludeFinishSequence) continue;
    (this->*pAction)(driver);
  }
  if (sawEmpty) {
    std::erase_if(WatchedRootSequences, [](const engine::Ref<SequenceDriver>& pEntry) { return pEntry.Get() == nullptr; });
  }
}

void SequenceDriverControls::SkipSequence(SequenceDriver* pDriver) {
  if (pDriver) pDriver->SkipAllActions();
}

void SequenceDriverControls::SkipSequenceWithExecution(SequenceDriver* pDriver) {
  if (pDriver) pDriver->SkipAllActionsWithExecution();
}

void SequenceDriverControls::ResetSequence(SequenceDriver* pDriver) {
  if (pDriver) pDriver->ResetToBeginning();
}

void SequenceDriverControls::StopSequence(SequenceDriver* pDriver) {
  if (!pDriver) return;
  pDriver->ResetToBeginning();
  // The flag outlasts the reset: a later Play() starts its first action and then holds until the
  // pause is lifted.
  pDriver->SetPaused(true);
}

void SequenceDriverControls::SkipToFinish() {
  if (WatchedRootSequences.empty()) {
    Finish();
    return;
  }
  RunActionOnAllSequences(&SequenceDriverControls::SkipSequence, false);
  // A delay of -1 finishes inside this call; 0.5 waits half a second first. A repeated call during
  // that wait does not restart it.
  if (DelayBeforeFinishOnSkip < 0) {
    Finish();
  } else if (!FinishDelayRoutine.IsRunning()) {
    StartDelayedFinish();
  }
}

void SequenceDriverControls::SkipToFinishWithExecution() {
  if (!IsRunning()) return;
  StopDelayedFinish();
  RunActionOnAllSequences(&SequenceDriverControls::SkipSequenceWithExecution, false);
  // Raised before the delay is started, so a listener may already have requested a finish; the
  // IsRunning test below then avoids a second one.
  OnSkippedToEndState.Invoke();
  if (DelayBeforeFinishOnSkip > 0 && !FinishDelayRoutine.IsRunning()) StartDelayedFinish();
}

void SequenceDriverControls::SkipAllWithExecution() {
  StopDelayedFinish();
  // Unlike the other skips, this one includes the finish driver.
  RunActionOnAllSequences(&SequenceDriverControls::SkipSequenceWithExecution, true);
}

void SequenceDriverControls::ForceFinish() {
  RunActionOnAllSequences(&SequenceDriverControls::SkipSequenceWithExecution, false);
  // Plays the finish without regard to DelayBeforeFinishOnSkip.
  Finish();
}

void SequenceDriverControls::ResetAllToBeginning() {
  RunActionOnAllSequences(&SequenceDriverControls::ResetSequence, false);
}

void SequenceDriverControls::ForceReset() {
  ResetAllToBeginning();
  OnReset.Invoke();
}

void SequenceDriverControls::Finish() {
  // A finish still waiting is cancelled first, or it would play FinishSequence again later.
  StopDelayedFinish();
  if (SequenceDriver* finish = FinishSequence.Get()) finish->PlaySequence();
}

void SequenceDriverControls::StartDelayedFinish() {
  if (MainLoopUtil) {
    finishRunner = MainLoopUtil;
    FinishDelayRoutine = MainLoopUtil->StartRoutine(DelayedFinish(DelayBeforeFinishOnSkip));
    if (FinishDelayRoutine) return;
  }
  // The main loop gave no handle, so the wait falls back to this component, and clearing the
  // runner records that. On an inactive object no finish is scheduled.
  finishRunner.reset();
  if (gameObject()->activeInHierarchy()) FinishDelayRoutine = StartCoroutine(DelayedFinish(DelayBeforeFinishOnSkip));
}

void SequenceDriverControls::StopDelayedFinish() {
  if (!FinishDelayRoutine) return;
  const engine::Coroutine handle = FinishDelayRoutine;
  FinishDelayRoutine = {};
  if (auto runner = finishRunner.lock()) runner->StopRoutine(handle);
  StopCoroutine(handle);
}

engine::Routine SequenceDriverControls::DelayedFinish(float pSeconds) {
  co_await engine::WaitForSeconds{pSeconds};
  // Cleared before Finish(), whose StopDelayedFinish would otherwise try to stop the very routine
  // that is executing.
  FinishDelayRoutine = {};
  Finish();
}

void SequenceDriverControls::HandleWatchedSequenceDidComplete(SequenceDriver* pDriver) {
  // Completions of the finish driver go to HandleFinishSequenceDidComplete instead.
  if (pDriver == nullptr || !IsWatched(pDriver) || pDriver == FinishSequence.Get()) return;
  if (pDriver == cachedLastSequenceBeforeFinish.Get()) OnIsReadyToFinish.Invoke();
}

void SequenceDriverControls::HandleFinishSequenceDidComplete() {
  // FinishSequence may have been played directly during a delay; dropping the pending finish keeps
  // it from playing again.
  StopDelayedFinish();
  OnFinishedAllSequences.Invoke();
}

}  // namespace vyk::quillon
