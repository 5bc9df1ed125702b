/*
 * Ties scene objects to the events of the one replay director, which may come to life later than
 * they do. A component's start leaves a callback with the controller, which adds the six handlers
 * once a director exists; destruction takes them off again. The event object waits for the
 * finished set-up instead, runs its load actions, and then its start actions at once or at the
 * combat start. Both give their callbacks a weak reference to a life token, because the
 * controller's queues can outlive them.
 */
#include "combat/replay/BattleReplayComponent.h"

#include "combat/replay/BattleReplayController.h"

namespace vyk::quillon {
namespace {

using Plain = library::ActionSet<>::Action;
using Executed = BattleReplayController::ExecutedAction;
using Death = library::ActionSet<BattlefieldEntity*>::Action;

}  // namespace

BattleReplayComponent::BattleReplayComponent() = default;

BattleReplayComponent::BattleReplayComponent(const BattleReplayComponent& pOther) : Cloneable(pOther) {}

BattleReplayComponent::~BattleReplayComponent() = default;

void BattleReplayComponent::Start() {
  std::weak_ptr<int> alive = life;
  // With a director already awake the callback runs inside this call, so the handlers can be
  // attached before Start returns.
  BattleReplayController::RegisterOnInstanceCreation([this, alive] {
    if (!alive.expired()) Subscribe();
  });
}

void BattleReplayComponent::OnDestroy() {
  Unsubscribe();
  life.reset();
}

void BattleReplayComponent::Subscribe() {
  BattleReplayController* director = BattleReplayController::Instance();
  // The flag keeps a second call from adding the handlers again, which would run them twice for
  // one event.
  if (!director || subscribed) return;
  subscribed = true;
  director->OnCombatStart = director->OnCombatStart + Plain::From(this, &BattleReplayComponent::OnCombatStart);
  director->OnCombatReset = director->OnCombatReset + Plain::From(this, &BattleReplayComponent::OnCombatReset);
  director->OnCombatComplete = director->OnCombatComplete + Plain::From(this, &BattleReplayComponent::OnCombatComplete);
  director->OnEntitySpawnComplete =
      director->OnEntitySpawnComplete + Plain::From(this, &BattleReplayComponent::OnEntitySpawnComplete);
  director->OnExecuteLog = director->OnExecuteLog + Executed::From(this, &BattleReplayComponent::OnExecuteLog);
  director->OnEntityDeath = director->OnEntityDeath + Death::From(this, &BattleReplayComponent::OnEntityDeath);
}

void BattleReplayComponent::Unsubscribe() {
  BattleReplayController* director = BattleReplayController::Instance();
  if (!subscribed || !director) return;
  subscribed = false;
  // The action taken off is built anew, so it has to name the same object and method as the one
  // added in Subscribe.
  director->OnCombatStart = director->OnCombatStart - Plain::From(this, &BattleReplayComponent::OnCombatStart);
  director->OnCombatReset = director->OnCombatReset - Plain::From(this, &BattleReplayComponent::OnCombatReset);
  director->OnCombatComplete = director->OnCombatComplete - Plain::From(this, &BattleReplayComponent::OnCombatComplete);
  director->OnEntitySpawnComplete =
      director->OnEntitySpawnComplete - Plain::From(this, &BattleReplayComponent::OnEntitySpawnComplete);
  director->OnExecuteLog = director->OnExecuteLog - Executed::From(this, &BattleReplayComponent::OnExecuteLog);
  director->OnEntityDeath = director->OnEntityDeath - Death::From(this, &BattleReplayComponent::OnEntityDeath);
}

void BattleReplayEvent::Invoke(const SceneEvent& pEvent) {
  // Looping over a copy lets an action change the scene event while it runs; growing the vector
  // itself in mid-loop would invalidate the iterators.
  const SceneEvent snapshot = pEvent;
  for (const auto& action : snapshot) {
    if (action) action();
  }
}

void BattleReplayEvent::OnEnable() {
  std::weak_ptr<int> alive = life;
  BattleReplayController::RegisterOnLoadComplete([this, alive] {
    if (!alive.expired()) BattleReplayLoadCompleteCallback();
  });
}

void BattleReplayEvent::OnDestroy() {
  if (listeningToStart) {
    if (BattleReplayController* director = BattleReplayController::Instance()) {
      director->OnCombatStart =
          director->OnCombatStart - library::ActionSet<>::Action::From(this, &BattleReplayEvent::OnCombatStartEventHandler);
    }
    listeningToStart = false;
  }
  life.reset();
}

void BattleReplayEvent::BattleReplayLoadCompleteCallback() {
  Invoke(OnLoadComplete);
  BattleReplayController* director = BattleReplayController::Instance();
  if (!director) return;
  // An object enabled in mid-battle gets here after the start event has passed, so its actions run
  // now instead of waiting for it.
  if (director->HasCombatStarted()) {
    Invoke(OnCombatStart);
  } else if (!listeningToStart) {
    // Each enabling registers this callback again, so it can run more than once before the combat
    // starts; the flag keeps it to one handler.
    listeningToStart = true;
    director->OnCombatStart =
        director->OnCombatStart + library::ActionSet<>::Action::From(this, &BattleReplayEvent::OnCombatStartEventHandler);
  }
}

void BattleReplayEvent::OnCombatStartEventHandler() { Invoke(OnCombatStart); }

void BattleReplayEvent::YieldCombatToPlay() {
  if (BattleReplayController* director = BattleReplayController::Instance()) director->YieldCombatPlayExecutionStart();
}

void BattleReplayEvent::RequestCombatToPlay() {
  if (BattleReplayController* director = BattleReplayController::Instance()) director->RequestCombatPlayExecutionStart();
}

}  // namespace vyk::quillon
