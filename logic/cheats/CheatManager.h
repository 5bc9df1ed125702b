#pragma once
// CheatManager: the developer service. At its start-up job it builds the probability tree
// executor the chance views and the developer screens draw with (the game data's trees, the
// condition evaluator, the default generator); a reset drops it until the job runs again.
//
//   Start-up job CHEAT_MANAGER_READY: InitializeManager, flags 0, level 2, after
//     BLOB_MANAGER_READY, OBJECTIVES_MANAGER_READY and SHARED_SCRIPTING_READY.
//   Reset callback Reset: both resets, priority 0.
//
// Main thread only.

#include <memory>
#include <vector>

#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "core/TypeName.h"
#include "logic/cheats/ICheatManager.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/di/IDisposable.h"

namespace vyk::quillon {

class CheatManager final : public BaseGameManager, public ICheatManager, public di::IDisposable {
 public:
  static constexpr const char* JOB_NAME = "CHEAT_MANAGER_READY";

  CheatManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IConditionEvaluator> pConditionEvaluator);

  static const std::vector<MethodDeclaration<CheatManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void InitializeManager();
  void Reset();
  // Drops the executor (the service ends with the installer).
  void Dispose() override { probabilityTreeExecutor.reset(); }

  // Through the server connection and the task runner of the game container.
  std::shared_ptr<library::ITask<void>> GrantObtainables(const std::vector<data::Obtainable>& pObtainables) override;

  std::shared_ptr<::vyk::quillon::ProbabilityTreeExecutor> ProbabilityTreeExecutor() const override {
    return probabilityTreeExecutor;
  }

 private:
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<::vyk::quillon::ProbabilityTreeExecutor> probabilityTreeExecutor;
};

VYK_TYPE_NAME(CheatManager, "VYK.Quillon.CheatManager")

}  // namespace vyk::quillon
