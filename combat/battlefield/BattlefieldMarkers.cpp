/*
 * Runs a scenery object's recycle timer: enabling restarts it, each update advances it, and
 * Recycle hands the object to the pools once the time is up.
 */
#include "combat/battlefield/BattlefieldMarkers.h"

#include "app/runtime/GameContainer.h"
#include "assets/loaders/BattleAssetManager.h"
#include "combat/replay/BattleReplayController.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void BattlefieldRecyclable::Awake() {
  // Pools assigned before Awake take precedence over the container's.
  if (Pools) return;
  if (di::Container* container = library::GameContainer::Container()) Pools = container->TryResolve<BattleAssetManager>();
}

void BattlefieldRecyclable::OnEnable() {
  timer = 0.0f;
  timeScale = AutoStart ? 1.0f : 0.0f;
}

void BattlefieldRecyclable::OnDisable() {
  timeScale = 1.0f;
  timer = 0.0f;
}

void BattlefieldRecyclable::Update() {
  timer += engine::Engine::Require().time().deltaTime() * timeScale;
  // Until a director exists the timer keeps growing, so an overdue object recycles on the first
  // update that finds one.
  if (timer >= RecycleTimer && BattleReplayController::Instance() != nullptr) Recycle();
}

void BattlefieldRecyclable::Recycle() {
  engine::GameObject* own = gameObject();
  if (Pools) {
    Pools->ReturnResource(own->name(), own);
  } else {
    own->SetActive(false);
  }
}

}  // namespace vyk::quillon
