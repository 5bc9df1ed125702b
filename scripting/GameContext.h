#pragma once
// GameContext: the services every script command reaches through its process; one per scripting
// manager, filled from the service container when the manager initialises (a service that is not
// bound stays null, and the commands that need it do nothing).
//
// The clocks are injectable so that waits can be driven by tests: FixedTime is the engine's
// fixed-step clock (seconds of scaled time at the latest fixed step), UtcNowTicks the device's
// UTC clock in 100-nanosecond ticks.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "app/flow/IGameContextManager.h"
#include "app/flow/IGameFlowManager.h"
#include "app/services/IGameData.h"
#include "app/services/IScriptingManager.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

struct GameContext {
  std::shared_ptr<library::IMainLoopUtility> MainLoopUtility;
  std::shared_ptr<IScriptingManager> ScriptingManager;
  std::shared_ptr<library::IGameContextManager> ContextManager;
  std::shared_ptr<IGameData> GameData;
  std::shared_ptr<library::IDataCenter> DataCenter;
  std::shared_ptr<library::INotificationCenter> NotificationCenter;
  std::shared_ptr<IGameFlowManager> GameFlowManager;

  std::function<float()> FixedTime;
  std::function<int64_t()> UtcNowTicks;

  // Takes every bound service of the container and the default clocks.
  void Inject(di::Container& pContainer);
  // The default clocks where none is set.
  void UseDefaultClocks();
};

}  // namespace vyk::quillon
