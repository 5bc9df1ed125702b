#pragma once
// BattlefieldManager: the battlefield of the replay scene, holding its environment controller.
// The director waits for SetupEnvironment during its set-up and disposes the manager when it is
// destroyed.
//
// Guarantees:
//   - SetupEnvironment lays the environment out through the controller; its failures (thrown by
//     the controller) reach the awaiting set-up. Without a controller it fails naming it.
//   - Dispose destroys the controller's tiles and pools; it may run more than once.
//
// Main thread only.

#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldEnvironmentSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class BattleReplayController;

class BattlefieldManager final : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<BattlefieldEnvironmentController> EnvironmentController;

  engine::Routine SetupEnvironment(BattleReplayController* pDirector, BattlefieldEnvironmentSettings pSettings);
  BattlefieldEnvironmentController* GetEnvironmentController() const { return EnvironmentController.Get(); }
  void Dispose();

 private:
  BattleReplayController* battleReplayController = nullptr;
};

}  // namespace vyk::quillon
