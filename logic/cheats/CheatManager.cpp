#include "logic/cheats/CheatManager.h"

#include "log/Debug.h"
#include "logic/probability/ProbabilityTreeExecutor.h"

namespace vyk::quillon {

CheatManager::CheatManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IConditionEvaluator> pConditionEvaluator)
    : gameData(std::move(pGameData)), conditionEvaluator(std::move(pConditionEvaluator)) {}

const std::vector<MethodDeclaration<CheatManager>>& CheatManager::StartupMethods() {
  static const std::vector<MethodDeclaration<CheatManager>> table = {
      {"InitializeManager", &CheatManager::InitializeManager,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::Nothing, 2,
                                   {"BLOB_MANAGER_READY", "OBJECTIVES_MANAGER_READY", "SHARED_SCRIPTING_READY"}),
       std::nullopt},
      {"Reset", &CheatManager::Reset, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void CheatManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  if (gameData) {
    probabilityTreeExecutor = std::make_shared<::vyk::quillon::ProbabilityTreeExecutor>(*gameData, conditionEvaluator);
  } else {
    Debug::LogError("Cheats", "No game data is bound: the probability tree executor is not made.");
  }
  FinishInitialization();
}

void CheatManager::Reset() {
  probabilityTreeExecutor.reset();
  ResetInitialization();
}

}  // namespace vyk::quillon
