#pragma once
// The small markers of the battlefield's scene objects.
//
//   BattlefieldCollisionSender  an empty marker: only an object that carries it sets off trigger
//                               volumes and interactibles.
//   BattlefieldRecyclable       a pooled scenery object that goes back to the battle object pools
//                               by itself. When enabled its timer restarts and runs only with
//                               AutoStart; when disabled it is reset and armed (time scale 1).
//                               Every frame the timer grows by the scaled frame time x the time
//                               scale; once it reaches RecycleTimer while a replay director exists,
//                               the object goes back to the pools under its object's name (which
//                               deactivates it; without pools it is only deactivated). Without a
//                               director the timer keeps running. StopTimer holds it.
//   BattleSceneSpecifier        marks the battle scene (no data, no behaviour): it sits on the
//                               replay scene's root object.
//
// Main thread only.

#include <memory>

#include "platform/engine/Component.h"

namespace vyk::quillon {

class BattleAssetManager;

class BattlefieldCollisionSender final : public engine::Cloneable<BattlefieldCollisionSender> {};

class BattleSceneSpecifier final : public engine::Cloneable<BattleSceneSpecifier> {};

class BattlefieldRecyclable final : public engine::Cloneable<BattlefieldRecyclable> {
 public:
  float RecycleTimer = 60.0f;
  bool AutoStart = false;
  // The battle object pools (from the game container at creation when unset).
  std::shared_ptr<BattleAssetManager> Pools;

  void StopTimer() { timeScale = 0.0f; }
  float Timer() const { return timer; }
  float TimeScale() const { return timeScale; }
  // Back to the pools now (or deactivated without pools).
  void Recycle();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float timeScale = 1.0f;
  float timer = 0.0f;
};

}  // namespace vyk::quillon
