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
//     a run, at the next ResetToBeginning or at the next skip of all actions, whichever comes
//     first; they are then dropped. OnSequenceComplete listeners run at every completed run and
//     stay.
//   - Runs and action routines start on the main-loop utility once the service container is
//     available (resolved through GameContainer, whose cache keeps it until the container is
//     replaced), and keep running when the driver's object is deactivated or the driver disabled; before
//     the container exists they run on the driver's own component. Disabling the driver stops
//     only the routines on its own component; destroying it (or quitting) stops every routine it
//     started, wherever it runs.
//   - `routines` holds the handles of the routines the driver started; the handles of ended
//     routines are dropped at each run's completion, so a looping driver's list stays short.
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
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ActionSet.h"
#include "core/IMainLoopUtility.h"
#include "logic/behaviour/SceneInterfaces.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class SequenceDriver final : public engine::Cloneable<SequenceDriver>, public behaviourtree::ISequenceDriver {
 public:
  using Callback = std::function<void()>;

  SequenceDriver() = default;
  SequenceDriver(const SequenceDriver& pOther);
  ~SequenceDriver() override;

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
  // As SkipAllActions, each action applying its end result at once.
  SequenceDriver* SkipAllActionsWithExecution();
  SequenceDriver* ResetToBeginning();
  // Stops every routine the driver started, then resets it.
  void ResetToBeginningAction();
  void ClearAllRoutines();

  void SetPaused(bool pPaused) { paused = pPaused; }
  void TogglePaused() { paused = !paused; }
  bool IsPaused() const { return paused; }
  bool IsRunning() const { return runningActions; }
  int GetCurrentActionIndex() const { return currentActionIndex; }
  // The handles kept (tests and diagnostics).
  const std::vector<engine::Coroutine>& Routines() const { return routines; }

  // List editing while building scenes.
  std::vector<engine::Ref<SequenceAction>>& GetSequence() { return Sequence; }
  void AddAction(SequenceAction* pAction) { Sequence.emplace_back(pAction); }
  // Appends a step of kind T on a child object of its own named pName (a UI object under a
  // driver on a UI object), as the scenes built in code make their sequences.
  template <class T>
  T* AddStep(std::string pName) {
    engine::GameObject* object = dynamic_cast<engine::RectTransform*>(transform()) != nullptr
                                     ? engine::GameObject::CreateUI(std::move(pName))
                                     : engine::GameObject::Create(std::move(pName));
    object->transform()->SetParent(transform(), false);
    T* step = object->AddComponent<T>();
    AddAction(step);
    return step;
  }
  // Destroys the action's object (at once outside play) and removes the entry; an index
  // outside the list does nothing.
  void RemoveAction(int pIndex);
  void RemoveInvalidEntries();
  // Destroys every action's object, first to last, and empties the list.
  void Purge();
  // Destroys the object of every active sequence action in the loaded scenes that has no driver
  // on its own object or above it.
  static void RemoveOrphaned();

  // The main-loop utility routines start on; none before the service container exists.
  static std::shared_ptr<library::IMainLoopUtility> MainLoopUtil();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  engine::Routine RunActions();
  engine::Routine PlayOnEnable();
  // Starts the routine made by pMake on the main loop, else on this component; an empty handle
  // when neither can run it.
  template <class Make>
  engine::Coroutine StartRoutine(Make pMake);
  void StopRoutine(const engine::Coroutine& pHandle);
  void DropHandle(const engine::Coroutine& pHandle);
  void PruneEndedRoutines();
  void RunCurrentCompletion();
  SequenceDriver* AddOneShot(Callback pCallback);
  template <class Skip>
  SequenceDriver* SkipFromCurrent(Skip pSkip);

  std::vector<Callback> OnCurrentSequenceComplete;
  std::vector<engine::Coroutine> routines;
  // The utility the kept handles run on, so that they can be stopped after it is gone from the
  // container.
  std::weak_ptr<library::IMainLoopUtility> routineUtil;
  bool paused = false;
  bool runningActions = false;
  int currentActionIndex = 0;
  bool collectActions = false;
};

}  // namespace vyk::quillon
