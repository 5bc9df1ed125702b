/*
 * Fills the context's empty slots from a service container and answers later look-ups. Inject
 * keeps the container, takes the services and then sets the clocks. WindowManager asks through
 * LookupContainer, which falls back to the process-wide container, so it can answer before Inject
 * has run.
 */
#include "scripting/GameContext.h"

#include <chrono>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "platform/engine/Engine.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

namespace {
template <class T>
void Take(std::shared_ptr<T>& pSlot, di::Container& pContainer, std::string_view pId = {}) {
  // A slot already set stays as it is: a service placed by hand before Inject is not replaced, and
  // a second Inject fills just the slots still empty.
  if (!pSlot) pSlot = pContainer.TryResolve<T>(pId);
}
}  // namespace

void GameContext::Inject(di::Container& pContainer) {
  container = &pContainer;
  Take(MainLoopUtility, pContainer);
  Take(ScriptingManager, pContainer);
  Take(ContextManager, pContainer);
  Take(GameData, pContainer);
  Take(DataCenter, pContainer);
  Take(NotificationCenter, pContainer);
  Take(GameFlowManager, pContainer);
  Take(MainBaseGestureController, pContainer, BASE_GESTURES_ID);
  Take(MapGestureController, pContainer, MAP_GESTURES_ID);
  Take(ServerConnection, pContainer);
  Take(ConditionEvaluator, pContainer);
  Take(BlobManager, pContainer);
  Take(InputBlockerManager, pContainer);
  Take(ObjectiveManager, pContainer);
  Take(TOLVManager, pContainer);
  Take(NewsManager, pContainer);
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
      // The ratio makes a tick 100 ns, so 1.5 s is 15,000,000 ticks, counted from the system
      // clock's epoch.
      return duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(system_clock::now().time_since_epoch()).count();
    };
  }
}

di::Container* GameContext::LookupContainer() const {
  return container != nullptr ? container : library::GameContainer::Container();
}

WindowUIManager* GameContext::WindowManager() {
  if (auto kept = windowManager.lock()) return kept.get();
  if (di::Container* from = LookupContainer()) {
    auto bound = std::dynamic_pointer_cast<WindowUIManager>(from->TryResolve<IWindowUIManager>());
    // A null result leaves the weak pointer empty, so the next call looks again.
    windowManager = bound;
    return bound.get();
  }
  return nullptr;
}

}  // namespace vyk::quillon
