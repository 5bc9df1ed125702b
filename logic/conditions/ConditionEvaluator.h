#pragma once
// ConditionEvaluator: the client's IConditionEvaluator. It judges nothing itself: each
// operation ends in the shared condition module's call (ISharedConditionScripting), with the set
// name and either a script table or the fluid context. The upgrade and research checks first
// put the level (and the row) into a step of the fluid context; of these the script receives
// "Level" only.
//
// Made once by the installer and initialised with the shared script right after the shared
// script service is made; see IConditionEvaluator.h for its guarantees.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "app/services/ISharedConditionScripting.h"
#include "core/TypeName.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "logic/conditions/IConditionEvaluator.h"

namespace vyk::quillon {

class ConditionEvaluator final : public IConditionEvaluator, public ILevelConditionEvaluator {
 public:
  explicit ConditionEvaluator(std::shared_ptr<IGameData> pGameData) : gameData(std::move(pGameData)) {}
  // With the game data taken from pGameDataSource at the first check that needs it (for
  // installers whose game data is made later than the evaluator).
  explicit ConditionEvaluator(std::function<std::shared_ptr<IGameData>()> pGameDataSource)
      : gameDataSource(std::move(pGameDataSource)) {}

  void Initialize(std::shared_ptr<ISharedConditionScripting> pSharedScriptingManager) {
    sharedScriptingManager = std::move(pSharedScriptingManager);
  }
  bool IsInitialized() const { return sharedScriptingManager != nullptr; }

  SimFluidContext& Context() override { return fluidContext; }
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>& pContext) override;
  bool EvaluateCondition(const std::string& pCondition, Failures* pFailures) override;
  bool EvaluateConditions(const std::vector<std::string>& pConditions, Failures* pFailures) override;
  bool EvaluateUpgrade(const IPlayerBaseBuilding& pBuilding, Failures* pFailures) override;
  bool EvaluateUpgrade(int32_t pBuildingType, int32_t pLevel, Failures* pFailures) override;
  bool EvaluateResearch(int32_t pTechID, int32_t pLevel, Failures* pFailures) override;
  std::shared_ptr<IScriptTable> GetLuaContext() override;
  // ILevelConditionEvaluator: the set with the fluid context's Level set for this evaluation.
  bool EvaluateAtLevel(const std::string& pCondition, int32_t pLevel) override;

  // The object-context forms: the context goes to the script unchanged (a script table, a
  // context injector such as the fluid context, or nothing).
  bool EvaluateCondition(const std::string& pCondition, IScriptContextInjector& pContext, Failures* pFailures);
  bool EvaluateConditions(const std::vector<std::string>& pConditions, IScriptContextInjector& pContext,
                          Failures* pFailures);

 private:
  bool Forward(const std::string& pCondition, IScriptContextInjector& pContext);
  const std::shared_ptr<IGameData>& GameDataHolder();

  std::shared_ptr<IGameData> gameData;
  std::function<std::shared_ptr<IGameData>()> gameDataSource;
  SimFluidContext fluidContext;
  std::shared_ptr<ISharedConditionScripting> sharedScriptingManager;
};

VYK_TYPE_NAME(ConditionEvaluator, "VYK.Quillon.ConditionEvaluator")

}  // namespace vyk::quillon
