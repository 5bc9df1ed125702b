/*
 * Answers level condition questions through the condition evaluator, with or without a mercenary
 * as context, and gives the text for a refused condition.
 */
#include "combat/report/MercenaryLevelConditions.h"

#include "app/services/IGameData.h"
#include "data/core/ConditionGameData.h"
#include "scripting/shared/LuaDataExtensions.h"
#include "scripting/shared/SharedConditionScripting.h"

namespace vyk::quillon {

bool MercenaryLevelConditions::Holds(const std::string& pCondition) {
  // The cast names the overload taking a failure list; null means that only the yes or no is
  // wanted.
  return evaluator.EvaluateCondition(pCondition, static_cast<IConditionEvaluator::Failures*>(nullptr));
}

bool MercenaryLevelConditions::HoldsFor(const std::string& pCondition, const SimMercenary& pMercenary) {
  std::shared_ptr<IScriptTable> context;
  // Without an interpreter the context stays null and the condition is evaluated without the
  // mercenary.
  if (interpreter) context = std::make_shared<LuaScriptTable>(LuaDataExtensions::ToLua(pMercenary, *interpreter));
  return evaluator.EvaluateCondition(pCondition, context);
}

std::string MercenaryLevelConditions::Describe(const std::string& pCondition) {
  auto table = gameData.Conditions();
  auto set = table ? table->GetConditionData(pCondition) : nullptr;
  std::string description = set ? ConditionGameData::GetLocalizedDescription(*set) : std::string();
  // A refusal always names its condition, also one without a description.
  return description.empty() ? pCondition : description;
}

}  // namespace vyk::quillon
