#include "ui/windows/stack/WindowUI.h"

#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

namespace {
// Runs one-shot callbacks: the list is taken out first, so a callback may subscribe again.
void RunOnce(std::vector<IWindowUI::WindowCallback>& pCallbacks) {
  std::vector<IWindowUI::WindowCallback> once = std::move(pCallbacks);
  pCallbacks.clear();
  for (const auto& callback : once) {
    if (callback) callback();
  }
}
}  // namespace

void WindowUIBase::StackSetData(std::shared_ptr<WindowUIData> pData, WindowUIAssetProvider* pAssetProvider) {
  isSetup = true;
  hasBeenTornDown = false;
  if (!pData) return;
  windowData = AcceptData(std::move(pData));
  assetProvider = pAssetProvider;
  Setup();
}

WindowUIStack* WindowUIBase::Stack() const {
  return windowData ? dynamic_cast<WindowUIStack*>(windowData->WindowStack()) : nullptr;
}

void WindowUIBase::StackSetActive(bool pIsActive) {
  if (pIsActive) {
    WindowActivate();
  } else {
    WindowDeactivate();
  }
}

void WindowUIBase::WindowActivate() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void WindowUIBase::WindowDeactivate() {
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void WindowUIBase::ReturnToWindowPool() {
  TearDown();
  OnReturnToWindowPool();
  // Torn down now: its later destruction must not tear it down again.
  hasBeenTornDown = true;
}

bool WindowUIBase::HasBeenDestroyed() const {
  return IsDestroyed() || gameObject() == nullptr || gameObject()->IsDestroyed();
}

void WindowUIBase::CloseWindow() {
  if (WindowUIStack* stack = Stack()) stack->CloseWindow(this);
}

void WindowUIBase::WindowInCompleted() {
  if (windowData) {
    if (WindowUIStack* stack = Stack()) stack->WindowInPlace(this);
  }
  RunOnce(onWindowPushed);
}

void WindowUIBase::WindowOutCompleted() {
  if (windowData) {
    if (WindowUIStack* stack = Stack()) stack->WindowClosed(this);
  }
  RunOnce(onWindowPopped);
}

void WindowUIBase::Awake() {
  if (!isSetup) {
    // Created active without a stack (its scene opened on its own, or the loaded template).
    gameObject()->SetActive(false);
    return;
  }
  transitioner = GetComponent<WindowUITransitioner>();
  if (WindowUITransitioner* found = transitioner.Get()) found->Initialize();
  WindowAwake();
}

void WindowUIBase::TearDownOnce() {
  if (!hasBeenTornDown && isSetup) TearDown();
  hasBeenTornDown = true;
}

void WindowUIBase::OnDestroy() {
  TearDownOnce();
  WindowDestroyed();
}

void WindowUIBase::OnApplicationQuit() { TearDownOnce(); }

}  // namespace vyk::quillon
