#pragma once
// AshveldUI<T>: the base of every game window, over the camera-space window base
// CameraSpaceWindow<T> (a covered game window moves out of view and stays active). It adds the game
// services the window reaches (the window manager, the notification bus, the game data, the data
// centre, the shared game logic of the scripts and the error responses, resolved from the service
// container at every set-up; the shared logic's interface belongs to the scripting bridge, a layer
// above this one, so it is only named here and a derived window includes it to use it), the
// blocking of the touch gestures of the window's stack while the window is open, the announcement
// of the window's opening, activation and closing on the notification bus, the in- and
// out-transitions through the window's transitioner (a Push when the stack shows the window, a
// Pop when it closes it; the stack hears of the window in place, or closed, when the transition
// completes, at once without a transitioner), and a delayed start-up that runs once a set time
// after set-up.
//
// A derived window overrides Setup(T&) and calls the base version last (the opening is announced
// once the window is ready), overrides TearDown() and calls the base version last, and closes
// itself with CloseWindow(). Notifications carry the window's scene object name (its scene name):
// ON_SCREEN_WINDOW_OPENED at the end of the base set-up, ON_SCREEN_WINDOW_TOPLAYER at every
// activation, ON_SCREEN_WINDOW_CLOSED in the base tear-down. The closing is announced only for a
// window whose opening was announced (a window handed no data is torn down unannounced), so
// listeners that count open windows never see more closings than openings.
//
// Gesture blocking: the base set-up takes the gesture sets the window manager gives for the
// window's stack (the view the window covers) and runs the block step; a window with
// BlocksGestures disables each of them under its reason (the window's name). The release runs at
// most once per block, at the earliest of CloseWindow, TearDown and the return to the pool, and
// enables exactly the sets the block disabled, under the same reason, so a later change of
// BlocksGestures or of the stack cannot leave a set disabled or enable one twice. A window whose
// stack has no gesture sets (the battle stack) disables nothing; the mark is kept all the same.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "app/startup/IErrorResponseManager.h"
#include "assets/input/IFingerGesturesController.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/NotificationKey.h"
#include "platform/di/Container.h"
#include "ui/windows/stack/CameraSpaceWindow.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

// The shared game logic of the scripts (scripting/shared/ISharedScriptingManager.h).
class ISharedScriptingManager;

template <class T>
class AshveldUI : public CameraSpaceWindow<T> {
 public:
  const std::shared_ptr<WindowUIManager>& windowUIManager() const { return windowUIManagerValue; }
  const std::shared_ptr<library::INotificationCenter>& notificationCenter() const { return notificationCenterValue; }
  const std::shared_ptr<IGameData>& gameData() const { return gameDataValue; }
  const std::shared_ptr<library::IDataCenter>& dataCenter() const { return dataCenterValue; }
  const std::shared_ptr<ISharedScriptingManager>& sharedScriptingManager() const { return sharedScriptingManagerValue; }
  const std::shared_ptr<IErrorResponseManager>& errorResponseManager() const { return errorResponseManagerValue; }

  bool BlocksGestures = false;
  void SetBlockGestures(bool pIsBlocking) { BlocksGestures = pIsBlocking; }
  bool IsBlockingGestures() const { return isBlockingGestures; }
  // Seconds after set-up; each set-up resets it to 0 before Setup runs.
  void SetDelayedStartupTime(float pValue) { delayedSetupTime = pValue; }

  void StackSetData(std::shared_ptr<WindowUIData> pData, WindowUIAssetProvider* pAssetProvider) override {
    delayedSetupTime = 0;
    hasPerformedDelayedStartup = false;
    SelfInject();
    CameraSpaceWindow<T>::StackSetData(std::move(pData), pAssetProvider);
  }

  void CloseWindow() override {
    if (isBlockingGestures) UnblockGestures();
    CameraSpaceWindow<T>::CloseWindow();
  }

 protected:
  AshveldUI() = default;
  // A copy (a window instantiated from its template) takes the editor values only: it holds no
  // services, gesture sets or blocking of its own until it is set up.
  AshveldUI(const AshveldUI& pOther) : CameraSpaceWindow<T>(pOther), BlocksGestures(pOther.BlocksGestures) {}

  // Resolves the window's services; a window that needs more overrides it.
  virtual void SelfInject() { SelfInjectClean(); }
  // Resolves the base services one by one from the service container (none without one).
  void SelfInjectClean() {
    di::Container* container = library::GameContainer::Container();
    if (container == nullptr) return;
    if (auto manager = container->TryResolve<IWindowUIManager>()) {
      windowUIManagerValue = std::dynamic_pointer_cast<WindowUIManager>(manager);
    }
    notificationCenterValue = container->TryResolve<library::INotificationCenter>();
    gameDataValue = container->TryResolve<IGameData>();
    dataCenterValue = container->TryResolve<library::IDataCenter>();
    sharedScriptingManagerValue = container->TryResolve<ISharedScriptingManager>();
    errorResponseManagerValue = container->TryResolve<IErrorResponseManager>();
  }

  // The derived set-up ends here.
  virtual void Setup(T& pData) {
    windowSetupTimeStamp = library::Time::Default().RealTime();
    gestures.clear();
    if (windowUIManagerValue) gestures = windowUIManagerValue->GetFingerGesturesControllerForStack(pData.WindowStack());
    BlockGestures();
    hasAnnouncedOpening = true;
    Notify(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED);
  }

  void TearDown() override {
    if (isBlockingGestures) UnblockGestures();
    if (!hasAnnouncedOpening) return;
    hasAnnouncedOpening = false;
    Notify(library::NotificationKeys::ON_SCREEN_WINDOW_CLOSED);
  }

  void WindowActivate() override {
    Notify(library::NotificationKeys::ON_SCREEN_WINDOW_TOPLAYER);
    CameraSpaceWindow<T>::WindowActivate();
  }

  void OnReturnToWindowPool() override {
    SelfInject();
    if (isBlockingGestures) UnblockGestures();
  }

  // The transitioner's Push, then the window is in place; without a transitioner at once. The
  // completion is set before the transition starts: a transition with nothing to play completes
  // within StartTransition.
  void PerformWindowIn() override { Transition(WindowUITransitioner::TransitionType::Push, true); }
  // The transitioner's Pop, then the window is closed; without a transitioner at once.
  void PerformWindowOut() override { Transition(WindowUITransitioner::TransitionType::Pop, false); }

  // The reason this window disables its gesture sets under.
  virtual std::string GestureBlockReason() const {
    return this->gameObject() != nullptr ? this->gameObject()->name() : std::string();
  }
  virtual void BlockGestures() {
    if (isBlockingGestures) UnblockGestures();
    if (BlocksGestures) {
      blockedReason = GestureBlockReason();
      for (const auto& set : gestures) {
        if (set) set->Disable(blockedReason);
      }
      blockedGestures = gestures;
    }
    isBlockingGestures = true;
  }
  virtual void UnblockGestures() {
    const auto sets = std::move(blockedGestures);
    blockedGestures.clear();
    for (const auto& set : sets) {
      if (set) set->Enable(blockedReason);
    }
    isBlockingGestures = false;
  }

  // Work deferred to a frame after set-up.
  virtual void DelayedStartup() {}

  // A derived per-frame step calls this one first.
  void Update() override {
    if (hasPerformedDelayedStartup || !this->IsSetup()) return;
    if (library::Time::Default().RealTime() - windowSetupTimeStamp > delayedSetupTime) {
      hasPerformedDelayedStartup = true;
      DelayedStartup();
    }
  }

 private:
  void Setup() final {
    if (T* data = this->Data()) Setup(*data);
  }

  void Transition(WindowUITransitioner::TransitionType pType, bool pIn) {
    WindowUITransitioner* transitioner = this->Transitioner();
    if (transitioner == nullptr) {
      if (pIn) {
        this->WindowInCompleted();
      } else {
        this->WindowOutCompleted();
      }
      return;
    }
    const engine::Ref<AshveldUI> self(this);
    transitioner->OnTransitionCompleteCallback = [self, pIn] {
      AshveldUI* window = self.Get();
      if (window == nullptr) return;
      if (pIn) {
        window->WindowInCompleted();
      } else {
        window->WindowOutCompleted();
      }
    };
    transitioner->StartTransition(pType);
  }

  void Notify(const library::NotificationKey<std::string>& pKey) {
    if (notificationCenterValue && this->gameObject() != nullptr) {
      notificationCenterValue->Notify(pKey, this->gameObject()->name());
    }
  }

  std::shared_ptr<WindowUIManager> windowUIManagerValue;
  std::shared_ptr<library::INotificationCenter> notificationCenterValue;
  std::shared_ptr<IGameData> gameDataValue;
  std::shared_ptr<library::IDataCenter> dataCenterValue;
  std::shared_ptr<ISharedScriptingManager> sharedScriptingManagerValue;
  std::shared_ptr<IErrorResponseManager> errorResponseManagerValue;
  // The gesture sets of the window's stack, taken at set-up, and those the block step disabled.
  std::vector<std::shared_ptr<IFingerGesturesController>> gestures;
  std::vector<std::shared_ptr<IFingerGesturesController>> blockedGestures;
  std::string blockedReason;
  float windowSetupTimeStamp = 0;
  float delayedSetupTime = 0;
  bool hasPerformedDelayedStartup = false;
  bool isBlockingGestures = false;
  // The opening of the current set-up was announced and its closing is still owed.
  bool hasAnnouncedOpening = false;
};

}  // namespace vyk::quillon
