#include "scripting/GameContext.h"

#include <chrono>

#include "platform/engine/Engine.h"

namespace vyk::quillon {

void GameContext::Inject(di::Container& pContainer) {
  if (!MainLoopUtility) MainLoopUtility = pContainer.TryResolve<library::IMainLoopUtility>();
  if (!ScriptingManager) ScriptingManager = pContainer.TryResolve<IScriptingManager>();
  if (!ContextManager) ContextManager = pContainer.TryResolve<library::IGameContextManager>();
  if (!GameData) GameData = pContainer.TryResolve<IGameData>();
  if (!DataCenter) DataCenter = pContainer.TryResolve<library::IDataCenter>();
  if (!NotificationCenter) NotificationCenter = pContainer.TryResolve<library::INotificationCenter>();
  if (!GameFlowManager) GameFlowManager = pContainer.TryResolve<IGameFlowManager>();
  UseDefaultClocks();
}

void GameContext::UseDefaultClocks() {
  if (!FixedTime) {
    FixedTime = [] {
      engine::Engine* current = engine::Engine::Current();
      return current ? current->time().fixedTime() : 0.0f;
    };
  }
  if (!UtcNowTicks) {
    UtcNowTicks = [] {
      using namespace std::chrono;
      return duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(system_clock::now().time_since_epoch()).count();
    };
  }
}

}  // namespace vyk::quillon
