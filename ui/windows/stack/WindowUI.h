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
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "ui/windows/stack/WindowUITransitioner.h"
#include "ui/windows/stack/WindowUITypes.h"

namespace vyk::quillon {

class WindowUIStack;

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
  void SubscribeOnWindowPushed(WindowCallback pCallback) override { onWindowPushed.push_back(std::move(pCallback)); }
  void SubscribeOnWindowPopped(WindowCallback pCallback) override { onWindowPopped.push_back(std::move(pCallback)); }

  // Asks the window's stack to close it.
  virtual void CloseWindow();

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
  void Start() override { WindowStart(); }
  void OnEnable() override { WindowWhenEnabled(); }
  void OnDisable() override { WindowWhenDisabled(); }
  void OnDestroy() override;
  void OnApplicationQuit() override;

  std::shared_ptr<WindowUIData> windowData;
  WindowUIAssetProvider* assetProvider = nullptr;

 private:
  void TearDownOnce();

  bool isSetup = false;
  bool hasBeenTornDown = false;
  engine::Ref<WindowUITransitioner> transitioner;
  std::vector<WindowCallback> onWindowPushed;
  std::vector<WindowCallback> onWindowPopped;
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
