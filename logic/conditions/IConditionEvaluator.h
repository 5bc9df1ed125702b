#pragma once
// IConditionEvaluator: the one service through which the client asks whether a condition set
// passes. Every verdict comes from the shared condition module; the evaluator owns the client's
// one fluid context (SimFluidContext), which travels with each evaluation.
//
// Guarantees (ConditionEvaluator):
//   - The empty set name passes; while the condition module is not loaded (or before the
//     evaluator is initialised with the shared script) every named set fails; a script runtime
//     error fails the set.
//   - A failure collection handed in stays as it was: the evaluator never adds to it.
//   - A list passes when every name passes (the empty list too); names after the first failing
//     one are not sent to the script.
//   - The upgrade and research checks leave the fluid context as they found it, also when the
//     evaluation throws.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/services/ISharedConditionScripting.h"
#include "records/ConditionDataStorage.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "logic/conditions/SimFluidContext.h"

namespace vyk::quillon {

class IConditionEvaluator {
 public:
  using Failures = std::vector<data::Condition>;
  virtual ~IConditionEvaluator() = default;

  virtual SimFluidContext& Context() = 0;
  // One set, with the script table as its context when one is given (the fluid context's current
  // values are written into that same table first), else with the fluid context.
  virtual bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>& pContext) = 0;
  virtual bool EvaluateCondition(const std::string& pCondition, Failures* pFailures) = 0;
  virtual bool EvaluateConditions(const std::vector<std::string>& pConditions, Failures* pFailures) = 0;
  // The requirement of the building's next level.
  virtual bool EvaluateUpgrade(const IPlayerBaseBuilding& pBuilding, Failures* pFailures) = 0;
  virtual bool EvaluateUpgrade(int32_t pBuildingType, int32_t pLevel, Failures* pFailures) = 0;
  virtual bool EvaluateResearch(int32_t pTechID, int32_t pLevel, Failures* pFailures) = 0;
  // A fresh script table holding the fluid context's current values; null without a script.
  virtual std::shared_ptr<IScriptTable> GetLuaContext() = 0;
};

}  // namespace vyk::quillon
