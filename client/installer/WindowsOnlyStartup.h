#pragma once
// WindowsOnlyStartup: the scene component of the developer start-up that opens one window in
// isolation. A window whose own scene was started as the active scene calls BootWindow<T>() on
// it; the container calls Inject when it fills the component. In the first frame in which both
// have happened it continues the set-up, once: it looks for the AlternateStartupQuillonInstaller
// of its scene (on each root object in order, the root itself first, then its children,
// inactive ones included; the first found wins) and calls its ContinueSetup with the action that
// opens a T window on a given stack. Without such an installer in the scene it does nothing.
//
// Opening a T window goes through the type-data editor (TypeDataEditorWindow::Open<T>), whose
// returned data object is opened on the stack; the built program's editor never answers, so no
// window opens there. A window played on its own boots its boot scene through the untyped
// IWindowUIBootScene::BootWindow(): that continues the set-up the same way, with no window to
// open (the data type is the editor's to choose).
//
// The container's filling is OnInject (Inject runs it).
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIStack.h"
#include "app/devtools/TypeDataEditorWindow.h"
#include "client/installer/AlternateStartupQuillonInstaller.h"
#include "platform/engine/Component.h"
#include "ui/windows/stack/WindowUI.h"

namespace vyk::quillon {

class WindowsOnlyStartup : public engine::Cloneable<WindowsOnlyStartup>,
                           public library::IContainerInjectable,
                           public IWindowUIBootScene {
 public:
  WindowsOnlyStartup() = default;
  // A copy waits for its own boot and injection.
  WindowsOnlyStartup(const WindowsOnlyStartup& pOther)
      : Cloneable(pOther), library::IContainerInjectable(pOther), IWindowUIBootScene(pOther) {}
  WindowsOnlyStartup& operator=(const WindowsOnlyStartup&) = delete;

  using BootAction = AlternateStartupQuillonInstaller::BootAction;

  // T: the window's data record (a WindowUIData).
  template <class T>
  void BootWindow() {
    bootWindowAction = &WindowsOnlyStartup::OpenTypeWindow<T>;
    hasWindowBooted = true;
  }

  template <class T>
  static void OpenTypeWindow(IWindowUIStack* pStack) {
    TypeDataEditorWindow::Open<T>([pStack](std::shared_ptr<T> pData) {
      if (pStack != nullptr && pData != nullptr) pStack->OpenWindow(pData);
    });
  }

  // IWindowUIBootScene: a window of no known data type.
  void BootWindow() override {
    bootWindowAction = nullptr;
    hasWindowBooted = true;
  }

  void Inject(di::Container& pContainer) override;
  // The injected method: the container has filled the component.
  void OnInject() { hasInjected = true; }

  bool HasInit() const { return hasInit; }

 protected:
  void Update() override;

 private:
  bool hasInit = false;
  bool hasWindowBooted = false;
  bool hasInjected = false;
  BootAction bootWindowAction;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
