/*
 * Brings a developer client up far enough to open one window on its own. startupType gates both
 * entry points, so it has to be set before PostInstallBindings and ContinueSetup run. bootAction
 * carries the caller's step from ContinueSetup to AfterInit, which runs later as a start-up job,
 * and continued keeps a repeated confirmation from starting the client twice.
 */
#include "client/installer/AlternateStartupQuillonInstaller.h"

#if defined(VYK_DEBUG)

#include "app/services/IWindowUIManager.h"
#include "app/flow/InitializationManager.h"
#include "log/Debug.h"
#include "platform/engine/Application.h"

namespace vyk::quillon {

const std::vector<MethodDeclaration<AlternateStartupQuillonInstaller>>& AlternateStartupQuillonInstaller::StartupMethods() {
  static const std::vector<MethodDeclaration<AlternateStartupQuillonInstaller>> table = {
      {"AfterInit", &AlternateStartupQuillonInstaller::AfterInit,
       InitializingMethodAttribute("BootWindow", InitializingFlag::Nothing, 0, {"AltStart"}), std::nullopt},
  };
  return table;
}

void AlternateStartupQuillonInstaller::PostInstallBindings() {
  if (startupType == StartupType::WindowsOnlyOnline) SetupWindowsOnlyOnline();
}

void AlternateStartupQuillonInstaller::SetupWindowsOnlyOnline() { engine::Application::SetRunInBackground(true); }

void AlternateStartupQuillonInstaller::ContinueSetup(BootAction pBootAction) {
  bootAction = std::move(pBootAction);
  if (startupType != StartupType::WindowsOnlyOnline) return;
  ShowDeveloperStartup();
}

void AlternateStartupQuillonInstaller::ShowDeveloperStartup() {
  di::Container* services = Container();
  // The cast gives null for a missing manager and for another implementation of the interface
  // alike, so both end in the error below.
  std::shared_ptr<InitializationManager> manager =
      services != nullptr ? std::dynamic_pointer_cast<InitializationManager>(services->TryResolve<IInitializationManager>())
                          : nullptr;
  if (manager == nullptr) {
    vyk::Debug::LogError(DEBUG_FILTER, "The developer start-up needs the start-up manager, which is not bound yet.");
    return;
  }
  engine::Ref<AlternateStartupQuillonInstaller> self(this);
  StartDebugStartup([self, manager] {
    AlternateStartupQuillonInstaller* installer = self.Get();
    if (installer == nullptr || installer->continued) return;
    // Set before the two calls, so a second confirmation returns at the check above. The job is
    // registered before loading starts, so that the run includes it.
    installer->continued = true;
    manager->RegisterInitializingMethods(*installer);
    manager->StartGameLoadingNoBaseOrMap();
  });
}

engine::Routine AlternateStartupQuillonInstaller::AfterInit() {
  di::Container* services = Container();
  std::shared_ptr<IWindowUIManager> windows = services != nullptr ? services->TryResolve<IWindowUIManager>() : nullptr;
  // Calling an empty std::function would throw, hence the check; a stored action must accept a
  // null stack.
  if (bootAction) bootAction(windows != nullptr ? windows->PlayerBaseGameStack() : nullptr);
  co_await engine::WaitForNextFrame{};
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
