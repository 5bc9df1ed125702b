#pragma once
// OfflineWindowStartup: the scene component of the developer start-up that shows one window
// with no service and no server: a window whose own scene was started as the active scene boots
// it (BootWindow<T>(), or the untyped IWindowUIBootScene::BootWindow() of a window played on its
// own). The boot makes a window cache, a template cache and a window asset provider over the
// two, keeps the provider and initialises the scene's window stack (Stack, set in the scene)
// with it; then it opens a T window on that stack through the type-data editor, which the built
// program does not have (no window opens there, as with WindowsOnlyStartup).
//
// What holds: a boot without a stack makes the provider and initialises nothing; a second boot
// keeps the first provider (the stack holds it). A copy takes the scene's stack (its copy, when
// it was copied with it) and makes its own provider at its own boot.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>

#include "client/installer/WindowsOnlyStartup.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/windows/stack/WindowUI.h"
#include "ui/windows/stack/WindowUIAssetProvider.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

class OfflineWindowStartup final : public engine::Cloneable<OfflineWindowStartup>, public IWindowUIBootScene {
 public:
  OfflineWindowStartup() = default;
  OfflineWindowStartup(const OfflineWindowStartup& pOther) : Cloneable(pOther), IWindowUIBootScene(pOther), stack(pOther.stack) {}
  OfflineWindowStartup& operator=(const OfflineWindowStartup&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) { stack = engine::Ref<WindowUIStack>(pMap.CopyOfAs(stack.Get())); }

  // The scene's window stack.
  engine::Ref<WindowUIStack> stack;

  template <class T>
  void BootWindow() {
    SetupStack();
    WindowsOnlyStartup::OpenTypeWindow<T>(stack.Get());
  }
  // IWindowUIBootScene: a window of no known data type: the stack is set up, nothing opens.
  void BootWindow() override { SetupStack(); }

  WindowUIAssetProvider* Provider() const { return provider.get(); }

 private:
  void SetupStack();

  std::unique_ptr<WindowUIAssetProvider> provider;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
