#include "app/services/GameTextInitializationManager.h"

#include "diag/Debug.h"

namespace vyk::quillon {

const std::vector<MethodDeclaration<GameTextInitializationManager>>& GameTextInitializationManager::StartupMethods() {
  static const std::vector<MethodDeclaration<GameTextInitializationManager>> table = {
      {"InitializeFromResources", &GameTextInitializationManager::InitializeFromResources,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::ForceIgnoreLiveUpdate, 0), std::nullopt},
      {"Reset", &GameTextInitializationManager::Reset, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

engine::Routine GameTextInitializationManager::InitializeFromResources() {
  if (PrepareForInitialization()) {
    // The headless client ships no built-in text tables: the start-up texts fall back to
    // their ids until the game data brings the localised ones.
    builtInTexts.clear();
    Debug::Log(DEBUG_FILTER, "No built-in text tables in this client; start-up texts show their ids.");
    FinishInitialization();
  }
  co_return;
}

void GameTextInitializationManager::Reset() {
  builtInTexts.clear();
  ResetInitialization();
}

void GameTextInitializationManager::Dispose() { builtInTexts.clear(); }

}  // namespace vyk::quillon
