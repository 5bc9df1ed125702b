#pragma once
// SequenceDriver: runs an ordered list of sequence actions, each a component on a child object
// of its own. A blocking action is waited for, a non-blocking one is started and runs alongside
// the rest, a skipped action is passed over, and the pause flag holds a run between actions.
//
// Guarantees:
//   - A run whose actions all end at once completes inside the Play() that started it.
//   - Play() during a run does nothing unless AllowOverride is set; a run is never stopped by a
//     play request.
//   - One-shot completion callbacks (AddCompletionCallback) run once: at the next completion of
//     a run, at the next ResetToBeginning or at the next SkipAllActions, whichever comes first;
//     they are then dropped. OnSequenceComplete listeners run at every completed run and stay.
//   - Routines run on the driver's own component: deactivating its object or destroying it
//     stops them; disabling the component stops them too.
//   - Before its first frame, every action's object is switched off (but a running one's); an
//     action's object is active only while the action runs.
//   - A copy (Instantiate) takes its actions from its own children: every sequence action on a
//     direct child, in child order, collected when it wakes; completion listeners are not copied.
//   - A looping run that completed without waiting plays again one frame later, never in the
//     same step.
//
// Main thread only.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ActionSet.h"
#include "logic/behaviour/SceneInterfaces.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class SequenceDriver final : public engine::Cloneable<SequenceDriver>, public behaviourtree::ISequenceDriver {
 public:
  using Callback = std::function<void()>;

  SequenceDriver() = default;
  SequenceDriver(const SequenceDriver& pOther);

  // Set in the scene.
  std::vector<engine::Ref<SequenceAction>> Sequence;
  bool PlayWhenEnabled = false;
  bool Loop = false;
  bool AllowOverride = false;

  // Called at the end of every completed run.
  library::ActionSet<> OnSequenceComplete;

  SequenceDriver* Play();
  void PlaySequence() override { Play(); }
  SequenceDriver* AddCompletionCallback(Callback pCallback) { return AddOneShot(std::move(pCallback)); }
  template <class F>
    requires(std::is_invocable_v<F&> && !std::is_same_v<std::decay_t<F>, Callback> &&
             !std::is_same_v<std::decay_t<F>, library::Delegate<void()>>)
  SequenceDriver* AddCompletionCallback(F&& pCallback) {
    return AddOneShot(Callback(std::forward<F>(pCallback)));
  }
  void AddCompletionCallback(const library::Delegate<void()>& pCallback) override;
  SequenceDriver* SkipCurrentAction();
  SequenceDriver* SkipAllActions();
  SequenceDriver* ResetToBeginning();
  void AddAction(SequenceAction* pAction) { Sequence.emplace_back(pAction); }

  void SetPaused(bool pPaused) { paused = pPaused; }
  bool IsPaused() const { return paused; }
  bool IsRunning() const { return runningActions; }
  int GetCurrentActionIndex() const { return currentActionIndex; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine RunActions();
  engine::Routine PlayOnEnable();
  void RunCurrentCompletion();
  SequenceDriver* AddOneShot(Callback pCallback);

  std::vector<Callback> onCurrentSequenceComplete;
  bool paused = false;
  bool runningActions = false;
  int currentActionIndex = 0;
  bool collectActions = false;
};

}  // namespace vyk::quillon
