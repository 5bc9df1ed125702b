/*
 * Carries a press from the optional prompt through the click event to the unlock that follows the
 * last answer. PreSubmit filters the press and leads to Submit, which takes locks before it
 * invokes the click event, collects the resulting tasks and attaches continuations that end in
 * OnServerTaskCompleted. For ThisButton and WholeScreen the lock is the flag isLocked_, changed
 * through Lock and Release; for CustomLocks the counts live in the shared locks, and
 * OnCustomLockDidChange turns their changes into the same two calls. currentSubmit identifies the
 * latest submit, so that answers and delays of older ones can be told apart.
 */
#include "ui/windows/input/AshButton.h"

#include <algorithm>
#include <exception>

#include "app/devtools/AutomatedAutoPlay.h"
#include "app/runtime/GameContainer.h"
#include "app/services/ScriptingTag.h"
#include "app/services/IGameData.h"
#include "app/services/ITelemetryManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/SceneObjectExtensions.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/RectTransform.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

namespace {
constexpr const char* DEBUG_FILTER = "Utility";
}  // namespace

// The run-time state (isLocked_, hasInit, registeredToLocks, tasks, currentSubmit) is left at its
// defaults, so a copy of a locked button starts unlocked and registers its own listener in its own
// Init. LocksToRespect copies shared pointers: original and copy follow the same locks.
AshButton::AshButton(const AshButton& pOther)
    : engine::Cloneable<AshButton, DepressingButton>(pOther),
      OnReceivedResponse(pOther.OnReceivedResponse),
      LocksToRespect(pOther.LocksToRespect),
      LockMode(pOther.LockMode),
      DoRunResponseCallbacksOnFailedTask(pOther.DoRunResponseCallbacksOnFailedTask),
      OfflineButtonLockTimeout(pOther.OfflineButtonLockTimeout),
      ButtonLockGraphics(pOther.ButtonLockGraphics),
      ScreenLockGraphics(pOther.ScreenLockGraphics),
      doConfirmActionThroughPromptUI(pOther.doConfirmActionThroughPromptUI),
      useModelContext(pOther.useModelContext),
      ConfirmationPromptTitleLocID(pOther.ConfirmationPromptTitleLocID),
      ConfirmationPromptDescriptionLocID(pOther.ConfirmationPromptDescriptionLocID),
      ConfirmationPromptMainButtonLocID(pOther.ConfirmationPromptMainButtonLocID),
      modelContext(pOther.modelContext),
      modelContextConfirmationPromptTitleKey(pOther.modelContextConfirmationPromptTitleKey),
      modelContextConfirmationPromptDescriptionKey(pOther.modelContextConfirmationPromptDescriptionKey) {
  // Without this step, locking the copy would show and hide the original's graphics, and its
  // prompt would read the original's model context.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    for (auto* graphics : {&ButtonLockGraphics, &ScreenLockGraphics}) {
      if (engine::GameObject* original = graphics->Get()) *graphics = pMap.CopyOf(original);
    }
    modelContext = pMap.CopyOfAs(modelContext.Get());
  });
}

// Does its work once; Awake, PreSubmit and Submit all call it, so whichever comes first does the
// set-up. A service may stay null, so each use below checks its pointer first.
void AshButton::Init() {
  if (hasInit) return;
  hasInit = true;
  if (!engine::Application::isPlaying()) return;
  if (di::Container* container = library::GameContainer::Container()) {
    mainLoopUtility = container->TryResolve<library::IMainLoopUtility>();
    notificationCenter = container->TryResolve<library::INotificationCenter>();
    telemetryManager = container->TryResolve<ITelemetryManager>();
    gameData = container->TryResolve<IGameData>();
    windowUIManager = std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
  }
  tasks.clear();
  // These are the gesture sets of the stack that is current at this moment; they are not fetched
  // again when the stack changes.
  if (windowUIManager) gestures = windowUIManager->GetFingerGesturesControllerForStack(windowUIManager->CurrentGameStack());
  if (LockMode == LockingMode::CustomLocks) {
    if (LocksToRespect.empty()) {
      LockMode = LockingMode::ThisButton;
    } else {
      RegisterToLocks(true);
    }
  }
}

// The flag keeps registration and removal paired. Removal works with a freshly built listener
// because the lock finds its entry by equality, not by identity.
void AshButton::RegisterToLocks(bool pRegister) {
  if (registeredToLocks == pRegister) return;
  registeredToLocks = pRegister;
  const auto listener = AshButtonLock::ValueListener::From(this, &AshButton::OnCustomLockDidChange);
  for (const auto& lock : LocksToRespect) {
    if (!lock) continue;
    if (pRegister) {
      lock->RegisterVariableChangeListener(listener);
    } else {
      lock->UnregisterVariableChangeListener(listener);
    }
  }
}

void AshButton::Awake() {
  Init();
  DepressingButton::Awake();
}

void AshButton::OnEnable() {
  if (isLocked_) Release(true, false);
  DepressingButton::OnEnable();
}

void AshButton::OnDestroy() {
  // Unregistering comes first: the forced release below sets the shared locks to 0, and that
  // change must not come back into this button through OnCustomLockDidChange.
  RegisterToLocks(false);
  if (isLocked_) Release(true, true);
  DepressingButton::OnDestroy();
}

void AshButton::PreSubmit() {
  // A hidden button (its object inactive in the hierarchy, or the button switched off) takes no
  // press; a locked one ignores it.
  if (isLocked_ || !isActiveAndEnabled()) return;
  // The automated play tool records the press under the nearest script tag at or above the
  // button, when the scripts announced it (developer builds only).
  AutomatedAutoPlay::HandleScriptingTagButtonPressed(gameObject()->GetComponentInParent<ScriptingTag>());
  Init();
  PlayButtonAudio();
  if (!doConfirmActionThroughPromptUI) {
    Submit();
    return;
  }
  // The fixed text IDs are the fallback: a model context replaces one only when its search for the
  // matching key succeeds, so title and description can come from different sources.
  std::string titleId = ConfirmationPromptTitleLocID;
  std::string descriptionId = ConfirmationPromptDescriptionLocID;
  if (useModelContext) {
    if (UIModelContextBase* context = modelContext.Get()) {
      std::string found;
      if (context->SearchWithKey(modelContextConfirmationPromptTitleKey, found, true)) titleId = found;
      if (context->SearchWithKey(modelContextConfirmationPromptDescriptionKey, found, true)) descriptionId = found;
    }
  }
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get(titleId, true),
                                               GameText::Get(descriptionId, true), true);
  // The prompt can outlive the button, hence the checked reference. No lock is taken while the
  // prompt is open; Submit takes it when the positive button is pressed. Without a window manager
  // or a current stack, no prompt opens and nothing is submitted.
  const engine::Ref<AshButton> self(this);
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get(ConfirmationPromptMainButtonLocID, true),
                                     [self] {
                                       if (AshButton* button = self.Get()) button->Submit();
                                     }));
  if (windowUIManager) {
    if (IWindowUIStack* stack = windowUIManager->CurrentGameStack()) stack->OpenWindow(std::make_shared<PromptUIData>(config));
  }
}

// An executant wired to two listeners is returned twice. Submit then takes two counts for it but
// finds one task, and gives the surplus count back.
std::vector<ExecuteServerMessageFunction*> AshButton::ServerExecutants() const {
  std::vector<ExecuteServerMessageFunction*> executants;
  for (int i = 0; i < onClick.GetPersistentEventCount(); ++i) {
    if (!onClick.GetPersistentListenerState(i)) continue;
    if (auto* executant = dynamic_cast<ExecuteServerMessageFunction*>(onClick.GetPersistentTarget(i))) {
      executants.push_back(executant);
    }
  }
  return executants;
}

void AshButton::Submit() {
  Init();
  const std::vector<ExecuteServerMessageFunction*> executants = ServerExecutants();
  const engine::Ref<AshButton> self(this);
  // Held as references because the click event may destroy an executant. One that is gone is
  // skipped when the tasks are collected, while its count is still part of taken and is settled
  // with the rest.
  std::vector<engine::Ref<ExecuteServerMessageFunction>> wired;
  for (ExecuteServerMessageFunction* executant : executants) {
    // A task left from an earlier press is not this press's.
    executant->SetCachedTask(nullptr);
    wired.emplace_back(executant);
    OnServerTaskCreated(executant);
  }
  const int32_t taken = static_cast<int32_t>(executants.size());
  handedOver.clear();
  inClickEvent = true;
  // The locks are already held here, so an exception must return them or the button would stay
  // locked with no task left to answer. The button is looked up again because a listener may have
  // destroyed it before the throw.
  try {
    onClick.Invoke();
  } catch (...) {
    if (AshButton* button = self.Get()) {
      button->inClickEvent = false;
      button->handedOver.clear();
      button->GiveBack(taken);
    }
    throw;
  }
  // The click event may have destroyed the button.
  if (self.Get() == nullptr) return;
  inClickEvent = false;

  std::vector<ExecuteServerMessageFunction*> live;
  for (const auto& executant : wired) {
    if (ExecuteServerMessageFunction* found = executant.Get()) live.push_back(found);
  }
  // This must precede the handed-over tasks, since it empties the list first. A task that an
  // executant keeps and a listener also hands over is then counted once.
  GetAllTasksToWaitForFromCallbacks(live);
  for (auto& task : handedOver) {
    if (task && std::find(tasks.begin(), tasks.end(), task) == tasks.end()) tasks.push_back(std::move(task));
  }
  handedOver.clear();
  // Example with CustomLocks: two executants take 2 counts on each lock, one of them produces a
  // task and listeners hand over two more. Then waited is 3 and each lock gets 1 more count. Had
  // there been one task in all, 1 count would go back.
  const int32_t waited = static_cast<int32_t>(tasks.size());
  // One count per task waited for: the counts of executants without a task of their own go back,
  // the tasks handed over by listeners take theirs.
  if (waited == 0) {
    GiveBack(taken);
  } else if (IsCustom()) {
    if (taken > waited) GiveBack(taken - waited);
    for (int32_t i = taken; i < waited; ++i) {
      for (const auto& lock : LocksToRespect) {
        if (lock) lock->AddTaskToLock(1);
      }
    }
  } else if (!isLocked_) {
    Lock();
  }

  if (notificationCenter) notificationCenter->Notify(BUTTON_CLICKED, gameObject());
  // Marks this button as the one whose OnReceivedResponse belongs to the coming unlock. Other
  // buttons that follow the same shared locks, but have not submitted, unlock without running
  // theirs.
  isResponsibleForButtonLock = true;
  responsibleSubmitFailed = false;

  if (telemetryManager && gameData) {
    if (const auto globalTypes = gameData->GlobalTypeGameData()) {
      std::string telemetryName;
      if (globalTypes->TryGetTelemetryButtonName(*gameObject(), telemetryName)) {
        ITelemetryManager::EventData data;
        data["Name"] = library::Value(telemetryName);
        telemetryManager->SendData("ButtonPress", data);
      }
    }
  }

  // The state is filled in and made current before any continuation is attached, because
  // OnServerTaskCompleted compares against both totalTaskCount and currentSubmit, possibly during
  // the attaching loop.
  auto submit = std::make_shared<SubmitState>();
  submit->totalTaskCount = waited;
  currentSubmit = submit;
  // A task that has answered already continues inside the registration and may clear the list.
  const std::vector<std::shared_ptr<library::ITask<void>>> waitedFor = tasks;
  // The continuations hold no reference to their task: a task keeps its continuations until it
  // answers, so a task that never answers would otherwise keep itself (and all it holds) alive.
  for (const auto& task : waitedFor) {
    task->ThenRunInMainThread([self, submit] {
      if (AshButton* button = self.Get()) button->OnServerTaskCompleted(false, submit);
    });
    task->RecoverInMainThreadWith([self, submit](std::exception_ptr pError) {
      if (AshButton* button = self.Get()) button->OnServerTaskCompleted(pError != nullptr, submit);
    });
  }

  // With no task there is no answer to unlock the button, so a timer stands in for it: a time-out
  // of 2 keeps the button locked for 2 seconds after the submit.
  if (waited == 0 && OfflineButtonLockTimeout > 0) {
    auto start = [&](bool pForce) {
      engine::Routine routine = ReleaseAfterDelay(self, submit, OfflineButtonLockTimeout, pForce);
      if (mainLoopUtility) {
        mainLoopUtility->StartRoutine(std::move(routine));
      } else {
        StartCoroutine(std::move(routine));
      }
    };
    if (LockMode == LockingMode::CustomLocks) {
      // Each lock starts its own forced delay. The first to finish zeroes all the locks and clears
      // currentSubmit, so the others no longer match their submit and end without effect.
      for (const auto& lock : LocksToRespect) {
        if (!lock) continue;
        lock->AddTaskToLock(1);
        start(true);
      }
    } else {
      Lock();
      start(false);
    }
  }
}

// Replaces the previous submit's list. An executant whose cached task is still null after the
// click event sent nothing to wait for, and executants that share a task add it once.
void AshButton::GetAllTasksToWaitForFromCallbacks(const std::vector<ExecuteServerMessageFunction*>& pExecutants) {
  tasks.clear();
  for (ExecuteServerMessageFunction* executant : pExecutants) {
    const auto& task = executant->CachedTask();
    if (task && std::find(tasks.begin(), tasks.end(), task) == tasks.end()) tasks.push_back(task);
  }
}

void AshButton::WaitFor(std::shared_ptr<library::ITask<void>> pTask) {
  if (inClickEvent && pTask) handedOver.push_back(std::move(pTask));
}

// Takes the lock provisionally, before a task exists. Two executants raise each shared lock by 2,
// while the single lock of the other modes is taken by the first and left alone by the second.
void AshButton::OnServerTaskCreated(ExecuteServerMessageFunction* /*taskCreator*/) {
  if (LockMode == LockingMode::CustomLocks) {
    for (const auto& lock : LocksToRespect) {
      if (lock) lock->AddTaskToLock(1);
    }
  } else if (!isLocked_) {
    Lock();
  }
}

// In CustomLocks each count is returned on every lock. In the other modes any positive count
// releases the one lock whole, so callers there pass everything they took. No response callback is
// requested, since nothing was answered.
void AshButton::GiveBack(int32_t pCount) {
  if (pCount <= 0) return;
  if (LockMode == LockingMode::CustomLocks) {
    for (int32_t i = 0; i < pCount; ++i) {
      for (const auto& lock : LocksToRespect) {
        if (lock) lock->ReleaseTaskFromLock(1);
      }
    }
  } else {
    Release(false, false);
  }
}

void AshButton::OnServerTaskCompleted(bool pFailed, const std::shared_ptr<SubmitState>& pSubmit) {
  ++pSubmit->tasksReturned;
  if (pFailed) pSubmit->failed = true;
  if (LockMode == LockingMode::CustomLocks) {
    // A forced release has zeroed the locks since: this submit's counts are gone already.
    if (pSubmit->voided) return;
    // Must be set before the counts go back: the last one can bring the locks to 0 and lead
    // through OnCustomLockDidChange into Release, which reads this flag.
    if (pSubmit == currentSubmit && pSubmit->failed) responsibleSubmitFailed = true;
    for (const auto& lock : LocksToRespect) {
      if (lock) lock->ReleaseTaskFromLock(1);
    }
    return;
  }
  // With three tasks the first two answers only count up and the third releases. One failure among
  // them marks the whole submit failed, whatever the order of the answers.
  if (pSubmit != currentSubmit || pSubmit->tasksReturned < pSubmit->totalTaskCount) return;
  Release(false, !pSubmit->failed || DoRunResponseCallbacksOnFailedTask);
  tasks.clear();
}

// The reported value is ignored because it concerns one lock only: with two locks at 0 and 2 the
// button stays locked. Acting only when the held state differs from isLocked_ makes repeated
// changes harmless.
void AshButton::OnCustomLockDidChange(const int32_t& /*lockValue*/) {
  if (LockMode != LockingMode::CustomLocks) return;
  const bool held = std::any_of(LocksToRespect.begin(), LocksToRespect.end(),
                                [](const auto& lock) { return lock && lock->ConcatenatedValue() > 0; });
  if (!held && isLocked_) {
    Release(false, true);
  } else if (held && !isLocked_) {
    Lock();
  }
}

void AshButton::Lock() {
  if (isLocked_) return;
  if (LockMode == LockingMode::WholeScreen) {
    DetachScreenLockGraphicsAndAttachToRootCanvas();
    // Remembers exactly which sets are disabled here, so that the release enables those same ones.
    screenLockedGestures = gestures;
    for (const auto& set : screenLockedGestures) {
      if (set) set->Disable(SCREEN_LOCK_REASON);
    }
  } else if (engine::GameObject* graphics = ButtonLockGraphics.Get()) {
    graphics->SetActive(true);
  }
  isLocked_ = true;
}

void AshButton::UndoLockLook() {
  if (LockMode == LockingMode::WholeScreen) {
    ReattachScreenLockGraphics();
    // The list is taken out and then cleared, since a moved-from vector has no guaranteed content;
    // a second release therefore cannot enable the sets twice.
    const auto sets = std::move(screenLockedGestures);
    screenLockedGestures.clear();
    for (const auto& set : sets) {
      if (set) set->Enable(SCREEN_LOCK_REASON);
    }
  } else if (engine::GameObject* graphics = ButtonLockGraphics.Get()) {
    graphics->SetActive(false);
  }
}

// The forced path works even on an unlocked button and cuts off the current submit. The ordinary
// path needs a held lock and runs the callback only for a button that is responsible for it.
void AshButton::Release(bool pForce, bool pDoRunCallback) {
  if (pForce) {
    // The last submit is over: its later answers and delayed releases change nothing, and (the
    // shared locks being zeroed) give nothing back.
    if (currentSubmit) currentSubmit->voided = true;
    currentSubmit = nullptr;
    if (LockMode == LockingMode::CustomLocks) {
      for (const auto& lock : LocksToRespect) {
        if (lock) lock->SetValue(0);
      }
    }
    isResponsibleForButtonLock = false;
    if (pDoRunCallback) OnReceivedResponse.Invoke();
    // Checked again because zeroing the shared locks above can already have unlocked the button
    // through its listener.
    if (isLocked_) UndoLockLook();
    isLocked_ = false;
    return;
  }
  if (!isLocked_) return;
  if (isResponsibleForButtonLock) {
    // Cleared before the callback, so that a release made from inside it does not run the callback
    // a second time. isLocked_ is still true at that point, so a press made from the callback is
    // ignored.
    isResponsibleForButtonLock = false;
    // Only CustomLocks looks at the failure here, because its release comes from the lock
    // listener, which knows nothing of the tasks. In the other modes OnServerTaskCompleted has
    // already worked the failure into pDoRunCallback.
    const bool failed = LockMode == LockingMode::CustomLocks && responsibleSubmitFailed;
    if (pDoRunCallback && (!failed || DoRunResponseCallbacksOnFailedTask)) OnReceivedResponse.Invoke();
  }
  isLocked_ = false;
  UndoLockLook();
}

// Static, with the reference and the submit taken by value, so the coroutine keeps its own copies
// across the wait and does not touch a destroyed button.
engine::Routine AshButton::ReleaseAfterDelay(engine::Ref<AshButton> pButton, std::shared_ptr<SubmitState> pSubmit,
                                             float pDelay, bool pForce) {
  co_await engine::WaitForSeconds{pDelay};
  AshButton* button = pButton.Get();
  // A later submit holds locks of its own.
  if (button == nullptr || button->currentSubmit != pSubmit) co_return;
  button->Release(pForce, true);
}

void AshButton::DetachScreenLockGraphicsAndAttachToRootCanvas() {
  engine::GameObject* cover = ScreenLockGraphics.Get();
  if (cover == nullptr) return;
  cover->SetActive(true);
  auto* canvas = cover->GetComponent<engine::Canvas>();
  engine::Canvas* root = UIUtils::RootCanvasOf(cover);
  // The cover needs a canvas of its own and a different root to move to. Otherwise it is hidden
  // again and stays in place, while Lock still disables the gestures and locks the button.
  if (canvas == nullptr || root == nullptr || canvas == root) {
    cover->SetActive(false);
    return;
  }
  auto* rect = dynamic_cast<engine::RectTransform*>(cover->transform());
  cover->transform()->SetParent(root->transform(), false);
  // As last sibling the cover lies above the root's other children, and the anchors from 0 to 1
  // stretch it with the root whatever its size.
  cover->transform()->SetAsLastSibling();
  if (rect != nullptr) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({1, 1});
    rect->SetAnchoredPosition({0, 0});
  }
}

void AshButton::ReattachScreenLockGraphics() {
  engine::GameObject* cover = ScreenLockGraphics.Get();
  if (cover == nullptr) return;
  // A cover that was never moved out is only hidden. One that was moved goes directly under the
  // button, even if it sat deeper in the hierarchy before.
  if (cover->transform()->parent() != transform()) cover->transform()->SetParent(transform(), true);
  cover->SetActive(false);
}

void AshButton::LogFullHierarchyPath() const {
  Debug::Log(DEBUG_FILTER, library::SceneObjectExtensions::GetTransformPath(gameObject(), 50));
}

}  // namespace vyk::quillon
