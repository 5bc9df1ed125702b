#pragma once
// Scene components that follow a replay.
//
// BattleReplayComponent: the base of scene objects that follow the replay's events. When it
// starts it waits for the director; once the director exists its OnCombatStart, OnCombatReset,
// OnCombatComplete, OnEntitySpawnComplete, OnExecuteLog and OnEntityDeath follow the director's
// events of the same names. Destroyed, it leaves those events again (when the director is still
// there). OnClearBattlefield and OnCombatStop are hooks for derived components and follow no
// event.
//
// BattleReplayEvent: the replay's load and combat start as scene events. Enabled, it waits for the
// director's set-up to complete; then OnLoadComplete runs, and OnCombatStart runs at once when
// the combat has already started, else at the combat start. YieldCombatToPlay holds the combat
// start (one more yield request), RequestCombatToPlay asks for it.
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "combat/replay/BattleReplayCombatHandler.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class BattlefieldEntity;
class BattleReplayController;

class BattleReplayComponent : public engine::Cloneable<BattleReplayComponent> {
 public:
  BattleReplayComponent();
  // A copy follows the director's events on its own once it starts.
  BattleReplayComponent(const BattleReplayComponent& pOther);
  ~BattleReplayComponent() override;

  virtual void OnEntityDeath(BattlefieldEntity* pEntity) { (void)pEntity; }
  virtual void OnExecuteLog(const BattleReplayCombatHandler::EventHandlerWrapper* pEvent) { (void)pEvent; }
  virtual void OnClearBattlefield() {}
  virtual void OnEntitySpawnComplete() {}
  virtual void OnCombatComplete() {}
  virtual void OnCombatReset() {}
  virtual void OnCombatStop() {}
  virtual void OnCombatStart() {}

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  bool subscribed = false;
  // Alive while the component is: a director's queued callback holds it weakly.
  std::shared_ptr<int> life = std::make_shared<int>(0);
};

class BattleReplayEvent final : public engine::Cloneable<BattleReplayEvent> {
 public:
  using SceneEvent = std::vector<std::function<void()>>;

  BattleReplayEvent() = default;
  // A copy keeps the scene events and waits for the director on its own.
  BattleReplayEvent(const BattleReplayEvent& pOther)
      : Cloneable(pOther), OnLoadComplete(pOther.OnLoadComplete), OnCombatStart(pOther.OnCombatStart) {}

  SceneEvent OnLoadComplete;
  SceneEvent OnCombatStart;

  void BattleReplayLoadCompleteCallback();
  void OnCombatStartEventHandler();
  void YieldCombatToPlay();
  void RequestCombatToPlay();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static void Invoke(const SceneEvent& pEvent);
  bool listeningToStart = false;
  std::shared_ptr<int> life = std::make_shared<int>(0);
};

}  // namespace vyk::quillon
