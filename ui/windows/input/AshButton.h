#pragma once
// AshButton: the button of the game's windows. A press runs the actions wired to its click event;
// the server relay executants among them (ExecuteServerMessageFunction) start server requests and
// keep their tasks, and the button stays locked until every such task has answered, so that a
// request is never sent twice by repeated presses. A button may ask for confirmation through a
// prompt first, raises BUTTON_CLICKED at every submit, sends "ButtonPress" telemetry for the
// buttons the game data names, and plays its click sound.
//
// Lock modes: ThisButton locks the button itself (showing ButtonLockGraphics); WholeScreen puts
// the full-screen cover (ScreenLockGraphics) on top of the root canvas and disables the gesture
// sets of the game stack under "ScreenButtonLock"; CustomLocks counts the tasks on shared
// AshButtonLocks that every button respecting them follows (a CustomLocks button without locks
// behaves as ThisButton from Init on).
//
// What holds:
// - A submit takes one lock (ThisButton, WholeScreen) or one count per lock (CustomLocks) for each
//   wired server executant before the click event runs; once the click event has run, the counts
//   are brought to one per distinct task the submit waits for, and each answered task (success or
//   failure) gives one back. A submit that waits for no task releases at once, unless the
//   offline time-out holds the lock for that long (then OnReceivedResponse runs at its end).
//   A listener that sends a request itself hands its task over with WaitFor during the click
//   event; the submit waits for it as for an executant's task.
//   A click event that throws releases what the submit took before the failure goes on.
// - OnReceivedResponse runs once the tasks of this button's own submit have answered, unless one
//   failed and DoRunResponseCallbacksOnFailedTask is off (in every lock mode).
// - A press on a locked button, or on a hidden one (its object inactive in the hierarchy, or the
//   button switched off), is ignored without a sound. A pointer click is taken whatever the
//   pointer button and the interactable flag; the engine's own submit (OnSubmit) runs the click
//   event alone, without locks, confirmation, notification or telemetry.
// - A forced release (when the button is enabled again, or destroyed) unlocks it and undoes its
//   lock look in every mode: the cover goes back under the button and the gesture sets it disabled
//   are enabled again. In CustomLocks it sets every lock to 0.
// - Continuations, recoveries and delayed releases of a destroyed button do nothing; those of an
//   earlier submit do not release a later one (shared locks still get their counts back).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "assets/input/IFingerGesturesController.h"
#include "binding/context/UIModelContextBase.h"
#include "core/NotificationKey.h"
#include "core/NotificationSender.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UIEvent.h"
#include "ui/windows/input/AshButtonLock.h"
#include "ui/windows/input/DepressingButton.h"

namespace vyk::library {
class IMainLoopUtility;
class INotificationCenter;
}  // namespace vyk::library

namespace vyk::quillon {

class ExecuteServerMessageFunction;
class IGameData;
class ITelemetryManager;
class WindowUIManager;

class AshButton final : public engine::Cloneable<AshButton, DepressingButton> {
 public:
  enum class LockingMode : int32_t { CustomLocks = 0, ThisButton = 1, WholeScreen = 2 };

  static constexpr const char* SCREEN_LOCK_REASON = "ScreenButtonLock";
  // Raised with the button's scene object at every submit.
  static inline const library::NotificationKey<engine::GameObject*> BUTTON_CLICKED{
      "VYK.Quillon.AshButton.BUTTON_CLICKED"};

  AshButton() = default;
  AshButton(const AshButton& pOther);

  // Editor fields.
  engine::UIEvent<> OnReceivedResponse;
  std::vector<std::shared_ptr<AshButtonLock>> LocksToRespect;
  LockingMode LockMode = LockingMode::ThisButton;
  bool DoRunResponseCallbacksOnFailedTask = false;
  float OfflineButtonLockTimeout = 0;
  engine::Ref<engine::GameObject> ButtonLockGraphics;
  engine::Ref<engine::GameObject> ScreenLockGraphics;
  bool doConfirmActionThroughPromptUI = false;
  bool useModelContext = false;
  std::string ConfirmationPromptTitleLocID = "WARNING_TEXT";
  std::string ConfirmationPromptDescriptionLocID;
  std::string ConfirmationPromptMainButtonLocID = "OK_TEXT";
  engine::Ref<UIModelContextBase> modelContext;
  std::string modelContextConfirmationPromptTitleKey;
  std::string modelContextConfirmationPromptDescriptionKey;

  bool isLocked() const { return isLocked_; }
  bool DoConfirmActionThroughPromptUI() const { return doConfirmActionThroughPromptUI; }

  void Init();
  // The press through code: as a pointer click (these hide DepressingButton's, see there).
  void ExternalClick() { PreSubmit(); }
  void ExternalSubmit() { PreSubmit(); }
  void OnPointerClick(const engine::PointerEventData& /*pEventData*/) override { PreSubmit(); }

  void Lock();
  void Release(bool pForce, bool pDoRunCallback);
  void OnServerTaskCreated(ExecuteServerMessageFunction* taskCreator);
  void OnCustomLockDidChange(const int32_t& lockValue);
  void LogFullHierarchyPath() const;
  // Called by a listener of the click event of a submit with the task of a request it sent: the
  // submit waits for it (locking as for a server executant's task). Outside a submit's click
  // event (a forwarded click, the engine's own submit) it does nothing.
  void WaitFor(std::shared_ptr<library::ITask<void>> pTask);

  // The tasks of the last submit.
  const std::vector<std::shared_ptr<library::ITask<void>>>& allTasksCurrentlyWaitingFor() const { return tasks; }

 protected:
  void PreSubmit();
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // One submit's answers: shared by its continuations.
  struct SubmitState {
    int32_t tasksReturned = 0;
    int32_t totalTaskCount = 0;
    bool failed = false;
    // A forced release zeroed the shared locks: this submit's counts are gone.
    bool voided = false;
  };

  void Submit();
  void OnServerTaskCompleted(bool pFailed, const std::shared_ptr<SubmitState>& pSubmit);
  // The wired, switched-on server executants of the click event, in order.
  std::vector<ExecuteServerMessageFunction*> ServerExecutants() const;
  void GetAllTasksToWaitForFromCallbacks(const std::vector<ExecuteServerMessageFunction*>& pExecutants);
  // Gives back pCount of the counts a submit took (one lock for ThisButton and WholeScreen).
  void GiveBack(int32_t pCount);
  bool IsCustom() const { return LockMode == LockingMode::CustomLocks && !LocksToRespect.empty(); }
  void RegisterToLocks(bool pRegister);
  void DetachScreenLockGraphicsAndAttachToRootCanvas();
  void ReattachScreenLockGraphics();
  void UndoLockLook();
  static engine::Routine ReleaseAfterDelay(engine::Ref<AshButton> pButton, std::shared_ptr<SubmitState> pSubmit,
                                           float pDelay, bool pForce);

  std::shared_ptr<WindowUIManager> windowUIManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<ITelemetryManager> telemetryManager;
  std::shared_ptr<IGameData> gameData;
  std::vector<std::shared_ptr<IFingerGesturesController>> gestures;
  // The sets the whole-screen lock disabled; enabled again by its release.
  std::vector<std::shared_ptr<IFingerGesturesController>> screenLockedGestures;
  std::vector<std::shared_ptr<library::ITask<void>>> tasks;
  std::shared_ptr<SubmitState> currentSubmit;
  // The tasks listeners handed over during the running click event of a submit.
  std::vector<std::shared_ptr<library::ITask<void>>> handedOver;
  bool inClickEvent = false;
  bool hasInit = false;
  bool registeredToLocks = false;
  bool isLocked_ = false;
  bool isResponsibleForButtonLock = false;
  // A task of this button's own submit failed (CustomLocks, where the release comes from the locks).
  bool responsibleSubmitFailed = false;
};

}  // namespace vyk::quillon
