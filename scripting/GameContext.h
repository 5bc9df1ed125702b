#pragma once
// GameContext: the services every script command reaches through its process; one per scripting
// manager, filled from the service container when the manager initialises (a service that is not
// bound stays null, and the commands that need it do nothing).
//
// The clocks are injectable so that waits can be driven by tests: FixedTime is the engine's
// fixed-step clock (seconds of scaled time at the latest fixed step), UtcNowTicks the device's
// UTC clock in 100-nanosecond ticks.
//
// Services that higher layers bind late, or bind again (the window manager, the small interfaces
// of scripting/commands that the features above implement), are looked up when a command needs
// them: Find<T>() asks the container the context was filled from (the process-wide container when
// it has none) at every call, so a command always reaches the service bound now.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "app/flow/IGameContextManager.h"
#include "app/flow/IGameFlowManager.h"
#include "app/services/IBlobManager.h"
#include "app/services/IGameData.h"
#include "app/services/IInputBlockerManager.h"
#include "app/services/IScriptingManager.h"
#include "assets/input/IFingerGesturesController.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "logic/actions/INewsManager.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/IObjectiveManager.h"
#include "net/IQuillonServerConnection.h"
#include "net/startup/ITolvManager.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

class WindowUIManager;

struct GameContext {
  std::shared_ptr<library::IMainLoopUtility> MainLoopUtility;
  std::shared_ptr<IScriptingManager> ScriptingManager;
  std::shared_ptr<library::IGameContextManager> ContextManager;
  std::shared_ptr<IGameData> GameData;
  std::shared_ptr<library::IDataCenter> DataCenter;
  std::shared_ptr<library::INotificationCenter> NotificationCenter;
  std::shared_ptr<IGameFlowManager> GameFlowManager;
  std::shared_ptr<IFingerGesturesController> MainBaseGestureController;
  std::shared_ptr<IFingerGesturesController> MapGestureController;
  std::shared_ptr<network::IQuillonServerConnection> ServerConnection;
  std::shared_ptr<IConditionEvaluator> ConditionEvaluator;
  std::shared_ptr<IBlobManager> BlobManager;
  std::shared_ptr<IInputBlockerManager> InputBlockerManager;
  std::shared_ptr<IObjectiveManager> ObjectiveManager;
  std::shared_ptr<ITolvManager> TOLVManager;
  std::shared_ptr<INewsManager> NewsManager;

  std::function<float()> FixedTime;
  std::function<int64_t()> UtcNowTicks;

  // The ids the two gesture sets are bound under.
  static constexpr std::string_view BASE_GESTURES_ID = "base_gesture_controller";
  static constexpr std::string_view MAP_GESTURES_ID = "map_gesture_controller";

  // Takes every bound service of the container and the default clocks, and keeps the container
  // for the later look-ups.
  void Inject(di::Container& pContainer);
  // The default clocks where none is set.
  void UseDefaultClocks();

  // The service bound to T now; null when there is none (or no container).
  template <class T>
  std::shared_ptr<T> Find() const {
    di::Container* from = LookupContainer();
    return from != nullptr ? from->TryResolve<T>() : nullptr;
  }
  // The window manager bound now (kept between reads until it is replaced or gone).
  WindowUIManager* WindowManager();
  void SetContainer(di::Container* pContainer) { container = pContainer; }

 private:
  di::Container* LookupContainer() const;

  di::Container* container = nullptr;
  std::weak_ptr<WindowUIManager> windowManager;
};

}  // namespace vyk::quillon
