#pragma once
// WindowUIBase and WindowUI<T>: the window base. A window is a scene object with a window
// component; the stack drives it through IWindowUI and the base turns those calls into hooks:
// Setup / TearDown with the data, the in- and out-transitions (PerformWindowIn / PerformWindowOut,
// which here complete at once), activation and the place in the drawing order (the base takes no
// order number). WindowUI<T> keeps data of type T only (data of another type is kept as null).
//
// Lifecycle: a copy of an inactive template arrives inactive; the stack parents it, gives it its
// data (Setup runs while it is still inactive) and shows it; its first activation wakes it (the
// transitioner on its object is found and initialised, then WindowAwake). A window created active
// without a stack deactivates itself instead. Leaving the stack, a window is destroyed (TearDown
// runs once, from its destruction) or pooled (ReturnToWindowPool runs TearDown and marks the window
// torn down, so that its later destruction does not run TearDown again; the next data clears it).
//
// The window's work on the engine's callbacks (the wake-up above, start, enable, disable,
// destruction, quit) runs in early hooks. A WindowUIExecutionHelper on the window's object relays
// the callbacks to them at the helper's place in the component order; without a helper the
// window's own callbacks run them. Each runs once per callback either way; the destruction hook
// runs once (a window destroyed before its helper runs it from its own destruction).
//
// Developer builds: a window whose scene is played on its own (created active without a stack,
// its scene the active scene two frames later) and that names a BootSceneName boots the game: the boot
// scene is loaded beside it and made active, its first root with an IWindowUIBootScene boots the
// window, the objects the window's scene made since are moved into the boot scene and the
// window's scene is unloaded.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/windows/stack/WindowUITransitioner.h"
#include "ui/windows/stack/WindowUITypes.h"

namespace vyk::quillon {

class WindowUIStack;
class WindowUIExecutionHelper;

// Implemented by developer start-up scenes: boots the game around a window played on its own.
class IWindowUIBootScene {
 public:
  virtual ~IWindowUIBootScene() = default;
  virtual void BootWindow() = 0;
};

class WindowUIBase : public IWindowUI {
 public:
  engine::GameObject* sceneObject() const override { return gameObject(); }
  std::shared_ptr<WindowUIData> WindowData() const override { return windowData; }
  void StackSetData(std::shared_ptr<WindowUIData> pData, WindowUIAssetProvider* pAssetProvider) override;
  int32_t StackSetWindowOrder(int32_t pStartOrder, int32_t /*pWindowIndex*/, int32_t /*pOrderMax*/) override {
    return pStartOrder;
  }
  void StackSetShowWindow() override { PerformWindowIn(); }
  void StackSetCloseWindow() override { PerformWindowOut(); }
  void StackSetActive(bool pIsActive) override;
  void SetWindowCached() override { OnWindowCached(); }
  void ReturnToWindowPool() override;
  bool HasBeenDestroyed() const override;
  void SubscribeOnWindowPushed(WindowCallback pCallback, const engine::Object* pOwner = nullptr) override {
    onWindowPushed.Subscribe(std::move(pCallback), pOwner);
  }
  void UnsubscribeOnWindowPushed(const WindowCallback& pCallback) override { onWindowPushed.Unsubscribe(pCallback); }
  void SubscribeOnWindowPopped(WindowCallback pCallback, const engine::Object* pOwner = nullptr) override {
    onWindowPopped.Subscribe(std::move(pCallback), pOwner);
  }
  void UnsubscribeOnWindowPopped(const WindowCallback& pCallback) override { onWindowPopped.Unsubscribe(pCallback); }

  // Asks the window's stack to close it.
  virtual void CloseWindow();

  // Subscribes the window's early hooks to the helper's events (the helper calls it when created).
  void SetupExecutionHelper(WindowUIExecutionHelper* pHelper);

  // The scene that boots the game when the window's scene is played alone; empty: no boot.
  std::string BootSceneName;

  bool IsSetup() const { return isSetup; }
  bool HasBeenTornDown() const { return hasBeenTornDown; }
  WindowUITransitioner* Transitioner() const { return transitioner.Get(); }
  // The stack that opened the window; none before it has data.
  WindowUIStack* Stack() const;

 protected:
  WindowUIBase() = default;
  WindowUIBase(const WindowUIBase&) = default;

  // Kept, or null when the data is of a kind this window does not take.
  virtual std::shared_ptr<WindowUIData> AcceptData(std::shared_ptr<WindowUIData> pData) { return pData; }

  virtual void OnWindowCached() {}
  virtual void OnReturnToWindowPool() {}
  virtual void WindowAwake() {}
  virtual void WindowStart() {}
  virtual void WindowWhenEnabled() {}
  virtual void WindowWhenDisabled() {}
  virtual void WindowDestroyed() {}
  virtual void Setup() {}
  virtual void TearDown() {}
  virtual void PerformWindowIn() { WindowInCompleted(); }
  virtual void PerformWindowOut() { WindowOutCompleted(); }
  virtual void WindowActivate();
  virtual void WindowDeactivate();

  void WindowInCompleted();
  void WindowOutCompleted();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  std::shared_ptr<WindowUIData> windowData;
  WindowUIAssetProvider* assetProvider = nullptr;

 private:
  void TearDownOnce();
  // Whether a helper on the window's object relays the engine's callbacks.
  bool IsRelayed() const;
  void EarlyAwake();
  void EarlyStart() { WindowStart(); }
  void EarlyWhenEnabled() { WindowWhenEnabled(); }
  void EarlyWhenDisabled() { WindowWhenDisabled(); }
  void EarlyOnDestroy();
  void EarlyOnApplicationQuit() { TearDownOnce(); }
  void UnsubscribeHelper();
  void ConnectHelper(WindowUIExecutionHelper& pHelper, bool pSubscribe);
  void StartBootIfPlayedAlone();

  // The helper the hooks are subscribed to; a copy of the window starts without one.
  struct HelperRef {
    HelperRef() = default;
    HelperRef(const HelperRef& /*pOther*/) {}
    HelperRef& operator=(const HelperRef& /*pOther*/) { return *this; }
    engine::Ref<WindowUIExecutionHelper> ref;
  };
  HelperRef executionHelper;
  bool destroyHandled = false;

  bool isSetup = false;
  bool hasBeenTornDown = false;
  engine::Ref<WindowUITransitioner> transitioner;
  OneShotCallbacks onWindowPushed;
  OneShotCallbacks onWindowPopped;
};

template <class T>
class WindowUI : public WindowUIBase {
 public:
  // The data, when it is of type T.
  T* Data() const { return static_cast<T*>(windowData.get()); }

 protected:
  std::shared_ptr<WindowUIData> AcceptData(std::shared_ptr<WindowUIData> pData) override {
    return std::dynamic_pointer_cast<T>(std::move(pData));
  }
};

}  // namespace vyk::quillon
