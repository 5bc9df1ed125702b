#pragma once
// SequenceDriverControls: watches the root sequences of a screen so that it can skip them all,
// reset them, and play a closing sequence once they are done.
//
// Guarantees:
//   - Only root sequences stay watched: when the controls are enabled and after each
//     registration, every watched driver that another watched driver plays through a
//     play-other-driver action (that exact kind, depth first, each driver walked once, so a
//     cycle ends) leaves the list.
//   - The all-sequences pass gives its step to every watched driver whose object is active in
//     the hierarchy (the closing sequence only when asked), leaves inactive ones alone and drops
//     empty entries from the list.
//   - SkipToFinish: with DelayBeforeFinishOnSkip below 0 the closing sequence plays at once; with
//     0 in the next frame; with more after that many seconds; a second request during the wait
//     starts no second wait.
//   - OnIsReadyToFinish is raised when the driver registered last (not the closing sequence)
//     completes a run.
//   - The delayed finish runs on the main-loop utility; a disabled or hidden screen does not drop
//     it. Without a utility it runs on the controls' own component.
//
// Main thread only.

#include <memory>
#include <vector>

#include "core/IMainLoopUtility.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon {

class SequenceDriverControls final : public engine::Cloneable<SequenceDriverControls> {
 public:
  using Step = void (SequenceDriverControls::*)(SequenceDriver*);

  SequenceDriverControls() = default;
  SequenceDriverControls(const SequenceDriverControls& pOther);
  ~SequenceDriverControls() override;

  // Set in the scene.
  std::vector<engine::Ref<SequenceDriver>> WatchedRootSequences;
  engine::Ref<SequenceDriver> FinishSequence;
  float DelayBeforeFinishOnSkip = -1;
  engine::UIEvent<> OnSetup;
  engine::UIEvent<> OnReset;
  engine::UIEvent<> OnFinishedAllSequences;
  engine::UIEvent<> OnSkippedToEndState;
  engine::UIEvent<> OnIsReadyToFinish;
  std::shared_ptr<library::IMainLoopUtility> MainLoopUtil;

  void RegisterSequence(SequenceDriver* pDriver);
  void UnregisterSequence(SequenceDriver* pDriver);
  bool IsRunning() const;
  void SkipToFinish();
  void SkipToFinishWithExecution();
  void SkipAllWithExecution();
  void ForceFinish();
  void ForceReset();
  void ResetAllToBeginning();
  void Finish();

  // The per-driver steps of the all-sequences pass.
  void SkipSequence(SequenceDriver* pDriver);
  void SkipSequenceWithExecution(SequenceDriver* pDriver);
  void ResetSequence(SequenceDriver* pDriver);
  void StopSequence(SequenceDriver* pDriver);
  void RunActionOnAllSequences(Step pAction, bool pIncludeFinishSequence);

  bool IsFinishDelayRunning() const { return FinishDelayRoutine.IsRunning(); }
  SequenceDriver* LastSequenceBeforeFinish() const { return cachedLastSequenceBeforeFinish.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void RemoveDependencies();
  void Walk(SequenceDriver* pDriver, std::vector<const SequenceDriver*>& pWalked,
            std::vector<SequenceDriver*>& pRecorded) const;
  bool IsWatched(const SequenceDriver* pDriver) const;
  void StartDelayedFinish();
  void StopDelayedFinish();
  engine::Routine DelayedFinish(float pSeconds);
  void HandleWatchedSequenceDidComplete(SequenceDriver* pDriver);
  void HandleFinishSequenceDidComplete();

  engine::Ref<SequenceDriver> cachedLastSequenceBeforeFinish;
  engine::Coroutine FinishDelayRoutine;
  // The utility the delayed finish was started on (it may not be MainLoopUtil any more).
  std::weak_ptr<library::IMainLoopUtility> finishRunner;
  // The completion watchers this component subscribed, so that none outlives it.
  std::vector<std::pair<engine::Ref<SequenceDriver>, library::ActionSet<>::Action>> subscriptions;
};

}  // namespace vyk::quillon
