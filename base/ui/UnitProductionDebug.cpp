/*
 * Starts the game data load through the service container and advances a timed phase counter, in
 * two components that share no state; all code after this include exists only under VYK_DEBUG.
 */
#include "base/ui/UnitProductionDebug.h"

#if defined(VYK_DEBUG)

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "core/IMainLoopUtility.h"
#include "platform/engine/Engine.h"

namespace vyk::quillon {

bool UnitProductionDebug::Initialize() {
  di::Container* container = library::GameContainer::Container();
  // A gameData that is already set wins; the container is asked only when the field is empty.
  if (!gameData && container != nullptr) gameData = container->TryResolve<IGameData>();
  const auto loop = container != nullptr ? container->TryResolve<library::IMainLoopUtility>() : nullptr;
  if (!gameData || !loop) return false;
  loop->StartRoutine(gameData->Load());
  return true;
}

void BuildingMenuDebug::Step(float pDeltaTime) {
  counter += pDeltaTime;
  if (counter <= PHASE_SECONDS) return;
  // Time past the limit is dropped, so a single 12-second step advances one phase, not two.
  counter = 0.0F;
  phase = (phase + 1) % PHASE_COUNT;
}

void BuildingMenuDebug::Update() {
  const engine::Engine* current = engine::Engine::Current();
  Step(current != nullptr ? current->time().deltaTime() : 0.0F);
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
