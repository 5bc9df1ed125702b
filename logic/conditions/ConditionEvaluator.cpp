/*
 * Puts condition sets to the shared script manager and returns its verdict. Plain checks pass
 * through Forward with an injector, while a caller's own table is filled from the fluid context
 * and handed over directly. The upgrade, research and level checks first open a step in the fluid
 * context and set their values there, then take the same route. An empty condition passes without
 * the script, and a non-empty one fails until Initialize has supplied a manager.
 */
#include "logic/conditions/ConditionEvaluator.h"

#include "records/BuildingDataStorage.h"
#include "records/TechDataStorage.h"
#include "data/core/TechGameData.h"
#include "data/core/BuildingGameData.h"

namespace vyk::quillon {

// Asks the source only while no game data is held, so a source that answers null is asked again at
// the next check. The result can still be null.
const std::shared_ptr<IGameData>& ConditionEvaluator::GameDataHolder() {
  if (!gameData && gameDataSource) gameData = gameDataSource();
  return gameData;
}

bool ConditionEvaluator::Forward(const std::string& pCondition, IScriptContextInjector& pContext) {
  // Tested before the manager, so an empty condition passes even before Initialize.
  if (pCondition.empty()) return true;
  if (!sharedScriptingManager) return false;
  return sharedScriptingManager->EvaluateCondition(pCondition, pContext);
}

bool ConditionEvaluator::EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>& pContext) {
  if (!pContext) return Forward(pCondition, fluidContext);
  if (pCondition.empty()) return true;
  if (!sharedScriptingManager) return false;
  // Writes the fluid context's values into the caller's own table. The two checks above come
  // first, so a table is left alone when no script call follows.
  fluidContext.InjectCurrentContext(*pContext);
  return sharedScriptingManager->EvaluateCondition(pCondition, pContext);
}

bool ConditionEvaluator::EvaluateCondition(const std::string& pCondition, Failures* /*pFailures*/) {
  return Forward(pCondition, fluidContext);
}

bool ConditionEvaluator::EvaluateCondition(const std::string& pCondition, IScriptContextInjector& pContext,
                                           Failures* /*pFailures*/) {
  return Forward(pCondition, pContext);
}

bool ConditionEvaluator::EvaluateConditions(const std::vector<std::string>& pConditions, Failures* pFailures) {
  return EvaluateConditions(pConditions, fluidContext, pFailures);
}

bool ConditionEvaluator::EvaluateConditions(const std::vector<std::string>& pConditions, IScriptContextInjector& pContext,
                                            Failures* /*pFailures*/) {
  // Stops at the first failure, so later conditions are not sent to the script. An empty list
  // passes.
  for (const auto& condition : pConditions) {
    if (!Forward(condition, pContext)) return false;
  }
  return true;
}

bool ConditionEvaluator::EvaluateUpgrade(const IPlayerBaseBuilding& pBuilding, Failures* pFailures) {
  // Asks about the next level: a building at level 4 is checked against the row for level 5.
  return EvaluateUpgrade(pBuilding.BuildingType(), pBuilding.BuildingLevel() + 1, pFailures);
}

bool ConditionEvaluator::EvaluateUpgrade(int32_t pBuildingType, int32_t pLevel, Failures* pFailures) {
  const auto buildings = GameDataHolder() ? GameDataHolder()->Building() : nullptr;
  if (!buildings) return false;
  const data::BuildingData* building = buildings->GetBuildingByType(pBuildingType);
  if (building == nullptr || !building->dataByLevel) return false;
  auto level = building->dataByLevel->find(pLevel);
  if (level == building->dataByLevel->end() || !level->second) return false;
  // A level row without an upgrade requirement cannot be upgraded to: it fails, as a missing row.
  if (!level->second->RequirementToUpgrade) return false;
  // A requirement without condition text becomes an empty condition, which passes.
  const std::string condition = level->second->RequirementToUpgrade->Condition.value_or("");
  auto step = fluidContext.StepUp();
  fluidContext.Set(SimFluidContext::Key::Level, library::Value(pLevel));
  // The pointer shares ownership of the whole table while pointing at one row, so the row stays
  // valid as long as the record is held.
  fluidContext.Set(SimFluidContext::Key::Target,
                   library::Value::Record(std::shared_ptr<const data::BuildingData>(buildings, building)));
  return EvaluateCondition(condition, pFailures);
}

bool ConditionEvaluator::EvaluateResearch(int32_t pTechID, int32_t pLevel, Failures* pFailures) {
  const auto techs = GameDataHolder() ? GameDataHolder()->Tech() : nullptr;
  const data::TechData* tech = techs ? techs->GetTech(pTechID) : nullptr;
  const data::TechLevelData* level = techs ? techs->GetTechLevel(pTechID, pLevel) : nullptr;
  // Both the tech and its level row must exist. A level with no conditions then passes.
  if (tech == nullptr || level == nullptr) return false;
  auto step = fluidContext.StepUp();
  fluidContext.Set(SimFluidContext::Key::Level, library::Value(pLevel));
  fluidContext.Set(SimFluidContext::Key::Target, library::Value::Record(std::shared_ptr<const data::TechData>(techs, tech)));
  return EvaluateConditions(level->conditions, pFailures);
}

bool ConditionEvaluator::EvaluateAtLevel(const std::string& pCondition, int32_t pLevel) {
  auto step = fluidContext.StepUp();
  fluidContext.Set(SimFluidContext::Key::Level, library::Value(pLevel));
  return EvaluateCondition(pCondition, static_cast<Failures*>(nullptr));
}

std::shared_ptr<IScriptTable> ConditionEvaluator::GetLuaContext() {
  auto table = sharedScriptingManager ? sharedScriptingManager->NewTable() : nullptr;
  // Filled once, from the values current at this call.
  if (table) fluidContext.InjectCurrentContext(*table);
  return table;
}

}  // namespace vyk::quillon
