#include "logic/conditions/LocalConditionEvaluator.h"

#include <functional>

namespace vyk::quillon {

void AbstractConditionEvaluator::RegisterLogic(std::shared_ptr<const IEvaluationLogic> pLogic) {
  if (pLogic) evalLogicMap.insert_or_assign(pLogic->ConditionType(), std::move(pLogic));
}

bool AbstractConditionEvaluator::Evaluate(const std::string& pConditionReference, const ConditionContext& pContext) const {
  return Evaluate(pConditionReference, pContext, nullptr);
}

bool AbstractConditionEvaluator::Evaluate(const std::string& pConditionReference, const ConditionContext& pContext,
                                          std::vector<data::Condition>* pFailedConditions) const {
  const IConditionProvider* provider = ConditionProvider();
  const auto set = provider ? provider->GetConditionData(pConditionReference) : nullptr;
  if (!set) return true;
  static const std::vector<data::Condition> none;
  const auto& conditions = set->conditions ? *set->conditions : none;
  auto logicOf = [this](const data::Condition& pCondition) -> const IEvaluationLogic* {
    auto found = evalLogicMap.find(pCondition.Type.value_or(""));
    return found == evalLogicMap.end() ? nullptr : found->second.get();
  };
  if (set->SucceedOnAny) {
    for (const auto& condition : conditions) {
      const auto* logic = logicOf(condition);
      if (logic && logic->Evaluate(condition, pContext)) return true;
    }
    return false;
  }
  bool passed = true;
  for (const auto& condition : conditions) {
    const auto* logic = logicOf(condition);
    if (logic == nullptr || logic->Evaluate(condition, pContext)) continue;
    if (pFailedConditions == nullptr) return false;
    pFailedConditions->push_back(condition);
    passed = false;
  }
  return passed;
}

bool ProbabilityTreeConditionEvaluator::Evaluate(const std::string& pConditionReference,
                                                 std::shared_ptr<const data::ProbabilityTreeData> pCurrentBranch,
                                                 const std::vector<data::ProbabilityData>& pGeneratedData) {
  cachedContext.SetData(std::move(pCurrentBranch), pGeneratedData);
  ConditionContext context;
  context.tree = &cachedContext;
  return AbstractConditionEvaluator::Evaluate(pConditionReference, context, nullptr);
}

namespace {

class FunctionLogic final : public IEvaluationLogic {
 public:
  using Body = std::function<bool(const data::Condition&, const ConditionContext&)>;
  FunctionLogic(std::string pType, Body pBody) : type(std::move(pType)), body(std::move(pBody)) {}
  std::string ConditionType() const override { return type; }
  bool Evaluate(const data::Condition& pCondition, const ConditionContext& pContext) const override {
    return body(pCondition, pContext);
  }

 private:
  std::string type;
  Body body;
};

std::shared_ptr<const IEvaluationLogic> Logic(std::string pType, FunctionLogic::Body pBody) {
  return std::make_shared<const FunctionLogic>(std::move(pType), std::move(pBody));
}

}  // namespace

std::shared_ptr<const IEvaluationLogic> ConditionLogic::Always() {
  return Logic("Always", [](const data::Condition&, const ConditionContext&) { return true; });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::Chance() {
  return Logic("Chance", [](const data::Condition&, const ConditionContext&) { return false; });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::CombatRound() {
  return Logic("CombatRound", [](const data::Condition& pCondition, const ConditionContext&) { return pCondition.Evaluate(1); });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::MatchEndResult() {
  return Logic("MatchEndResult", [](const data::Condition& pCondition, const ConditionContext& pContext) {
    float value = 0;
    if (pContext.map != nullptr && pContext.map->AsDictionary()) {
      auto found = pContext.map->AsDictionary()->find("Value");
      if (found != pContext.map->AsDictionary()->end()) value = found->second.TryToSingle().value_or(0);
    }
    return pCondition.Evaluate(value);
  });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::ContextEntityLevel() {
  return Logic("Level", [](const data::Condition& pCondition, const ConditionContext& pContext) {
    return pContext.level == nullptr || pCondition.Evaluate(static_cast<float>(pContext.level->Level()));
  });
}

}  // namespace vyk::quillon
