#pragma once
// InitializationHelper: the library's own bootstrap for stand-alone scenes, which start the
// main-loop services without the game's installer (the installer does the same work itself,
// in its own order).
//
// Initialize makes, in this order: the permanent scene object "_SingletonHolder" carrying a
// SingletonHolder and an EngineHeartbeat; a frame-rate counter; the notification centre on
// that heartbeat; the main-loop utility (the heartbeat also runs its routines); the device
// capability ratings on the heartbeat and the counter (without starting the CPU tracking); the
// context manager; the data centre. It then registers the log filters "Notification",
// "Utility", "Effects" and "WWW", in that order, each enabled with its default format.
//
// Because the centre subscribes to the heartbeat before the utility here (the installer does it
// the other way round), the heartbeat's per-frame walk runs the utility's lists before the
// centre's delivery under this bootstrap.
//
// Destroy undoes it: the centre, the utility, the device capability evaluator (it stops
// listening to the heartbeat; the ratings stay), the context manager and the data centre are
// destroyed in that order, then the holder's scene object, then every log filter is removed.
// Each step tolerates a service that is already gone.
//
// InitializeDebugMenu(parent) (developer builds) adds a GUI heartbeat to the parent, creates the
// debug menu on it with the default configuration and registers the one page "Log Filters";
// DestroyDebugMenu takes the menu down again (the heartbeat stays on its object).
//
// Main thread only; needs a running engine.
//
//   InitializationHelper::Initialize();
//   ...
//   InitializationHelper::Destroy();

#include <array>
#include <string_view>

namespace vyk::engine {
class GameObject;
}

namespace vyk::library {

class InitializationHelper {
 public:
  static constexpr std::string_view SINGLETON_HOLDER_NAME = "_SingletonHolder";
  static constexpr std::array<std::string_view, 4> LOG_FILTERS = {"Notification", "Utility", "Effects", "WWW"};

  InitializationHelper() = delete;

  static void Initialize();
  static void InitializeComponents();
  static void InitializeLogFilters();
  static void Destroy();
  static void DestroyComponents();
  static void InitializeDebugMenu(engine::GameObject* pParent);
  static void DestroyDebugMenu();
};

}  // namespace vyk::library
