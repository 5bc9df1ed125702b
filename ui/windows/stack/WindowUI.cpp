/*
 * Turns the stack's calls and the engine's callbacks into a window's protected hooks, and keeps
 * the flags that decide which of them still run. Data comes first: StackSetData settles isSetup,
 * which the wake-up reads to choose between preparing the window and switching it off. Engine
 * callbacks reach the Early methods either through the helper's events or directly, and IsRelayed
 * keeps the two routes from both handling one callback. Pooling, quitting and destruction can each
 * tear the window down, and they share hasBeenTornDown.
 */
#include "ui/windows/stack/WindowUI.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>

#include "app/runtime/SceneComponentBase.h"
#include "log/Debug.h"
#include "log/Demangle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "ui/windows/stack/WindowUIExecutionHelper.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

void WindowUIBase::StackSetData(std::shared_ptr<WindowUIData> pData, WindowUIAssetProvider* pAssetProvider) {
  hasBeenTornDown = false;
  if (!pData) {
    // Opening without data still counts as set up, so the first activation wakes the window
    // instead of switching it off. Setup is not run.
    isSetup = true;
    return;
  }
  // AcceptData gets its own copy of the pointer, so pData is still there for the error message
  // when the result is null.
  std::shared_ptr<WindowUIData> accepted = AcceptData(pData);
  if (!accepted) {
    // The opener passed another window's kind of data: the window keeps none, is not set up and
    // says so, rather than showing an empty window that cannot close itself.
    const engine::GameObject* object = gameObject();
    const WindowUIData& given = *pData;
    Debug::LogError("WindowUI", "The window " + (object ? object->name() : std::string("(no object)")) +
                                    " does not take data of type " + Demangle(typeid(given).name()) + " (scene " +
                                    pData->WindowSceneName() + "): it is not set up.");
    windowData = nullptr;
    isSetup = false;
    return;
  }
  isSetup = true;
  // Data and provider are stored before Setup runs, because Setup overrides read them from these
  // fields.
  windowData = std::move(accepted);
  assetProvider = pAssetProvider;
  Setup();
}

// Null without data, and also when the data's stack is not a WindowUIStack, so callers test the
// result.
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

// Neither step clears windowData, so both hooks can still read the data the window was opened
// with.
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

// The stack is told first, then the subscribers run, and they run even when the window has no
// stack.
void WindowUIBase::WindowInCompleted() {
  if (windowData) {
    if (WindowUIStack* stack = Stack()) stack->WindowInPlace(this);
  }
  onWindowPushed.Run();
}

void WindowUIBase::WindowOutCompleted() {
  if (windowData) {
    if (WindowUIStack* stack = Stack()) stack->WindowClosed(this);
  }
  onWindowPopped.Run();
}

bool WindowUIBase::IsRelayed() const {
  const auto* helper = GetComponent<WindowUIExecutionHelper>();
  // A helper counts only if the object it reports is this one. Otherwise the window's own
  // callbacks must run the hooks, or nobody would.
  return helper != nullptr && helper->WindowObject() == gameObject();
}

void WindowUIBase::SetupExecutionHelper(WindowUIExecutionHelper* pHelper) {
  // Subscribing to the same helper twice would run each hook twice per callback.
  if (pHelper == nullptr || pHelper == executionHelper.ref.Get()) return;
  UnsubscribeHelper();
  executionHelper.ref = pHelper;
  ConnectHelper(*pHelper, true);
}

void WindowUIBase::UnsubscribeHelper() {
  WindowUIExecutionHelper* helper = executionHelper.ref.Get();
  executionHelper.ref = nullptr;
  if (helper != nullptr) ConnectHelper(*helper, false);
}

void WindowUIBase::ConnectHelper(WindowUIExecutionHelper& pHelper, bool pSubscribe) {
  using Event = library::LightweightAction<>;
  // One table serves both directions, so whatever is subscribed is also unsubscribed. The delegate
  // is built anew each time, so removal relies on it matching the earlier one by object and
  // method.
  const std::pair<Event*, void (WindowUIBase::*)()> hooks[] = {
      {&pHelper.EarlyAwake, &WindowUIBase::EarlyAwake},
      {&pHelper.EarlyStart, &WindowUIBase::EarlyStart},
      {&pHelper.EarlyWhenEnabled, &WindowUIBase::EarlyWhenEnabled},
      {&pHelper.EarlyWhenDisabled, &WindowUIBase::EarlyWhenDisabled},
      {&pHelper.EarlyOnDestroy, &WindowUIBase::EarlyOnDestroy},
      {&pHelper.EarlyOnApplicationQuit, &WindowUIBase::EarlyOnApplicationQuit},
  };
  for (const auto& [event, hook] : hooks) {
    const auto subscriber = Event::SimpleDelegate::From(this, hook);
    if (pSubscribe) {
      event->Subscribe(subscriber);
    } else {
      event->Unsubscribe(subscriber);
    }
  }
}

void WindowUIBase::Awake() {
  if (!IsRelayed()) EarlyAwake();
}
void WindowUIBase::Start() {
  if (!IsRelayed()) EarlyStart();
}
void WindowUIBase::OnEnable() {
  if (!IsRelayed()) EarlyWhenEnabled();
}
void WindowUIBase::OnDisable() {
  if (!IsRelayed()) EarlyWhenDisabled();
}
void WindowUIBase::OnApplicationQuit() {
  if (!IsRelayed()) EarlyOnApplicationQuit();
}

// Unlike the other callbacks, this one does not ask IsRelayed. If the helper's event came first,
// destroyHandled is already set and the hook returns at once.
void WindowUIBase::OnDestroy() {
  // Destroyed before its helper (or without one): the helper must not call it again.
  EarlyOnDestroy();
  UnsubscribeHelper();
}

// Relies on StackSetData having run before the object's first activation, since isSetup is the
// only sign that a stack owns the window.
void WindowUIBase::EarlyAwake() {
  if (!isSetup) {
    // Created active without a stack (its scene opened on its own, or the loaded template).
    gameObject()->SetActive(false);
    StartBootIfPlayedAlone();
    return;
  }
  transitioner = GetComponent<WindowUITransitioner>();
  // The transitioner is initialised before WindowAwake, so that the hook can already use it.
  if (WindowUITransitioner* found = transitioner.Get()) found->Initialize();
  WindowAwake();
}

void WindowUIBase::EarlyOnDestroy() {
  if (destroyHandled) return;
  destroyHandled = true;
  TearDownOnce();
  WindowDestroyed();
}

void WindowUIBase::TearDownOnce() {
  // A window that was never set up has nothing to tear down but is marked all the same. On quit
  // followed by destruction, the first call runs TearDown and the second finds the flag set.
  if (!hasBeenTornDown && isSetup) TearDown();
  hasBeenTornDown = true;
}

#if defined(VYK_DEBUG)
namespace {
constexpr const char* DEBUG_FILTER = "WindowUI";

engine::Routine WaitFrames(int pFrames) {
  for (int i = 0; i < pFrames; ++i) co_await engine::WaitForNextFrame{};
}

// The parameters are taken by value because the routine resumes frames after its caller returned,
// when references could dangle.
engine::Routine BootWindowScene(engine::Scene pWindowScene, std::string pBootSceneName) {
  co_await WaitFrames(2);
  // Only a window scene played on its own boots: the one the engine made active.
  if (!(engine::SceneManager::GetActiveScene() == pWindowScene) || pWindowScene.name() == pBootSceneName) co_return;
  // Snapshot of the roots before the boot scene loads. Roots missing from it later count as made
  // during the boot.
  const std::vector<engine::GameObject*> remembered = pWindowScene.GetRootGameObjects();
  const engine::AsyncOperationPtr load = engine::SceneManager::LoadSceneAsync(pBootSceneName, engine::LoadSceneMode::Additive);
  engine::Scene boot = engine::SceneManager::GetSceneByName(pBootSceneName);
  while (!boot.IsValid() || !(engine::SceneManager::GetActiveScene() == boot)) {
    if (!boot.IsValid()) boot = engine::SceneManager::GetSceneByName(pBootSceneName);
    // Gives up only when no load was started or it finished with an error. While the load is still
    // running, the loop looks the scene up again every two frames.
    if (!boot.IsValid() && (!load || (load->isDone() && !load->error().empty()))) {
      Debug::LogError(DEBUG_FILTER, "The boot scene " + pBootSceneName + " did not load: the window is not booted.");
      co_return;
    }
    if (boot.IsValid()) engine::SceneManager::SetActiveScene(boot);
    co_await WaitFrames(2);
  }
  for (engine::GameObject* root : boot.GetRootGameObjects()) {
    if (auto* bootScene = root->GetComponent<IWindowUIBootScene>()) {
      bootScene->BootWindow();
      break;
    }
  }
  // The window's scene may be gone by the time BootWindow returns, and then there is nothing to
  // move or unload.
  if (!pWindowScene.IsValid()) co_return;
  for (engine::GameObject* root : pWindowScene.GetRootGameObjects()) {
    // The remembered pointers are only compared, not followed, so roots destroyed in the meantime
    // do no harm. Moving comes before the unload, which would take the new objects along with the
    // scene.
    if (std::find(remembered.begin(), remembered.end(), root) == remembered.end()) {
      engine::SceneManager::MoveGameObjectToScene(root, boot);
    }
  }
  engine::AsyncOperationPtr unload = engine::SceneManager::UnloadSceneAsync(pWindowScene);
  while (unload && !unload->isDone()) co_await engine::WaitForNextFrame{};
}
}  // namespace
#endif

void WindowUIBase::StartBootIfPlayedAlone() {
#if defined(VYK_DEBUG)
  // A scene's objects wake while it is being built, before the engine makes it active: whether
  // the window's scene is the active scene is asked when the routine starts its work.
  if (BootSceneName.empty()) return;
  // The window has just switched itself off, so the routine runs on an object of its own.
  engine::GameObject* host = engine::GameObject::Create("WindowUIBoot");
  host->AddComponent<library::SceneComponentBase>()->StartCoroutine(BootWindowScene(gameObject()->scene(), BootSceneName));
#endif
}

}  // namespace vyk::quillon
