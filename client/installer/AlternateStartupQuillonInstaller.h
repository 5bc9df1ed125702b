#pragma once
// AlternateStartupQuillonInstaller: the game installer in its developer variant, which can start
// the client without player base or map and then open one window in isolation. It inherits the
// game installer's bindings, kickoff and service table.
//
// What holds:
//   - Only StartupType::WindowsOnlyOnline changes behaviour. With any other type
//     PostInstallBindings does nothing (no capability tracking, no start values, the background
//     setting left alone) and ContinueSetup only stores the boot action.
//   - With WindowsOnlyOnline, PostInstallBindings lets the application run in the background,
//     and ContinueSetup shows the developer start-up screen (StartDebugStartup: the copy of
//     "Debug/DebugStartupUI", its choices bound as IDebugStartup). Once the developer confirms
//     it (or its count-down ends), the screen's object is deactivated, this installer's
//     declaration (the routine job "BootWindow", after "AltStart") is registered with the
//     start-up manager and the reduced start-up starts
//     (InitializationManager::StartGameLoadingNoBaseOrMap), once. Without the start-up manager
//     in the container ContinueSetup logs an error and shows nothing.
//   - The BootWindow job calls the boot action (if any) once with the player-base window stack
//     of the window manager (null when no window manager is bound), waits one frame and ends.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <functional>
#include <vector>

#include "app/services/IWindowUIStack.h"
#include "app/startup/StartupDeclarations.h"
#include "client/installer/QuillonInstaller.h"

namespace vyk::quillon {

class AlternateStartupQuillonInstaller : public engine::Cloneable<AlternateStartupQuillonInstaller, QuillonInstaller>,
                                         public IDeclaresStartupMethods {
 public:
  AlternateStartupQuillonInstaller() = default;
  // A copy takes the start-up type; the boot action comes with its own ContinueSetup.
  AlternateStartupQuillonInstaller(const AlternateStartupQuillonInstaller& pOther)
      : Cloneable(pOther), IDeclaresStartupMethods(pOther), startupType(pOther.startupType) {}

  enum class StartupType : int32_t {
    FullGameOpenWindow = 0,
    WindowsOnlyOnline = 1,
    WindowsOnlyOffline = 2,
    FullGameOffline = 3,
  };
  using BootAction = std::function<void(IWindowUIStack*)>;

  void SetStartupType(StartupType pStartupType) { startupType = pStartupType; }
  StartupType GetStartupType() const { return startupType; }

  void PostInstallBindings() override;
  void SetupWindowsOnlyOnline();
  void ContinueSetup(BootAction pBootAction);
  // The BootWindow job.
  engine::Routine AfterInit();

  const BootAction& GetBootAction() const { return bootAction; }
  bool HasContinued() const { return continued; }

  static const std::vector<MethodDeclaration<AlternateStartupQuillonInstaller>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

 private:
  // Shows the developer start-up screen; its confirmation starts the reduced start-up.
  void ShowDeveloperStartup();

  StartupType startupType = StartupType::FullGameOpenWindow;
  BootAction bootAction;
  bool continued = false;
};

VYK_TYPE_NAME(AlternateStartupQuillonInstaller, "VYK.Quillon.AlternateStartupQuillonInstaller")

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
