#pragma once
// UIInitializationHelper: brings the window system up during start-up. It is not a manager and is
// not bound in the service container: the start-up manager makes one (through the container, so
// that Inject runs) when it initialises and registers its declarations:
//
//   LoadUISystem       job "UI_SYSTEM", level 0: names the UI image shaders, loads the window
//                      stacks scene "WindowStacks" into "GameUI" through the window system's
//                      loader (checked once per frame), initialises the manager and binds it as the
//                      single IWindowUIManager; one frame later it ends.
//   PreloadUIs         job "PRELOAD_UI" after UI_SYSTEM, level 1: preloads the windows "MainHud",
//                      "MapHud" and "NotificationUI" in three consecutive frames, in that order.
//   LoadGameHuds       job "GAME_HUDS" after UI_SYSTEM, GAME_DATA_LOADED, FEED_MANAGER_READY and
//                      OBJECTIVES_MANAGER_READY, level 2: puts the stacks into their initial state.
//   SetupUpBaseWorldUI job "UI_PLAYER_BASE_WORLD_UI" after PLAYER_BASE_BUILDINGS and UI_SYSTEM,
//                      level 3: sets up the base's world-space UI at every start.
//   ResetUIForSessionUpdate  session reset, priority 0: the next start sets the HUD stacks to their
//                      initial state again.
//   ResetUIForGameDataUpdate game reset, priority 0: drops the localised texts so that they load
//                      again with the new game data.
// All four jobs have flags 0 (so they also wait for LIVE_UPDATE_ARTIFICIAL_DEPENDENCY) and end one
// frame after their work.
//
// Guarantees:
//   - The three flags (window system loaded, HUDs set, windows preloaded) live as long as the
//     helper (the process): after a restart the window system is not loaded again and the windows
//     are not preloaded again; only the session reset clears the HUD flag.
//   - Without a window system loader (IWindowUISystemLoader) UI_SYSTEM logs an error and ends with
//     nothing bound; a load that fails (no manager) is logged the same way and is tried again at
//     the next start. The jobs that need the window manager skip their work, with a warning, while
//     none is bound.
//   - Right after it binds the window manager, the window system load runs the named-action
//     binder the installer gave (SetNamedActionBinder), which binds the general action table
//     that hypertext links run; without a binder nothing more is bound.
//
// Main thread only (job bodies and reset callbacks run there).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IWindowUIManager.h"
#include "app/startup/StartupDeclarations.h"
#include "core/TypeName.h"
#include "platform/di/Container.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class UIInitializationHelper final : public IDeclaresStartupMethods {
 public:
  static constexpr const char* WINDOW_STACKS_SCENE = "WindowStacks";
  static constexpr const char* UI_HOLDER_SCENE = "GameUI";
  static constexpr const char* GREYSCALE_SHADER = "UI/UIGreyscale";
  static constexpr const char* DESATURATION_SHADER = "UI/UIDesaturation";
  static constexpr const char* DEFAULT_SHADER = "UI/Default";
  static constexpr const char* DEBUG_LOG_FILTER = "Initialization";
  // The windows preloaded at start-up, in order.
  static const std::vector<std::string>& PreloadedWindows();

  static const std::vector<MethodDeclaration<UIInitializationHelper>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void Inject(di::Container& pContainer);
  // Binds the general named-action table into the container (the named actions sit above this
  // library); run once the window manager is bound.
  using NamedActionBinder = std::function<void(di::Container&)>;
  void SetNamedActionBinder(NamedActionBinder pBinder) { namedActionBinder = std::move(pBinder); }

  engine::Routine LoadUISystem();
  engine::Routine LoadGameHuds();
  engine::Routine PreloadUIs();
  engine::Routine SetupUpBaseWorldUI();
  void ResetUIForSessionUpdate();
  void ResetUIForGameDataUpdate();

  bool IsUISystemLoaded() const { return isUISystemLoaded; }
  bool IsHudLoaded() const { return isHudLoaded; }
  bool AreUIsPreloaded() const { return areUIsPreloaded; }
  // Seconds of real time the last window system load took (diagnostics).
  float LastUISystemLoadSeconds() const { return lastLoadSeconds; }

 private:
  std::shared_ptr<IWindowUIManager> WindowManager() const;

  di::Container* container = nullptr;
  NamedActionBinder namedActionBinder;
  bool isUISystemLoaded = false;
  bool isHudLoaded = false;
  bool areUIsPreloaded = false;
  float lastLoadSeconds = 0.0f;
};

VYK_TYPE_NAME(UIInitializationHelper, "VYK.Quillon.UIInitializationHelper")

}  // namespace vyk::quillon
