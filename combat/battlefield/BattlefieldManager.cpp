#include "combat/battlefield/BattlefieldManager.h"

namespace vyk::quillon {

engine::Routine BattlefieldManager::SetupEnvironment(BattleReplayController* pDirector,
                                                     BattlefieldEnvironmentSettings pSettings) {
  battleReplayController = pDirector;
  BattlefieldEnvironmentController* controller = EnvironmentController.Get();
  if (!controller) throw BattlefieldEnvironmentError("battlefield: no environment controller");
  co_await controller->Setup(pDirector, std::move(pSettings));
}

void BattlefieldManager::Dispose() {
  if (BattlefieldEnvironmentController* controller = EnvironmentController.Get()) controller->Purge();
  battleReplayController = nullptr;
}

}  // namespace vyk::quillon
