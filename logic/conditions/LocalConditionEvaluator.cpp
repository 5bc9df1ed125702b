/*
 * Judges condition sets locally by looking up one logic object per condition type and combining
 * the results. A set is fetched by name from the provider, and each of its conditions is handed
 * with the caller's context to the logic registered for its type. Logics therefore have to be
 * registered before evaluation, as conditions without one are passed over. The factories at the
 * end wrap small functions as such logics.
 */
#include "logic/conditions/LocalConditionEvaluator.h"

#include <functional>

namespace vyk::quillon {

library::Value ConditionContext::Get(SimFluidContext::Key pKey) const {
  // A fluid context takes over completely: a key it lacks is not looked for in the map.
  if (fluid != nullptr) return fluid->Get(pKey);
  const auto& dictionary = map != nullptr ? map->AsDictionary() : nullptr;
  if (!dictionary) return library::Value();
  auto found = dictionary->find(std::string(SimFluidContext::KeyName(pKey)));
  return found == dictionary->end() ? library::Value() : found->second;
}

void AbstractConditionEvaluator::RegisterLogic(std::shared_ptr<const IEvaluationLogic> pLogic) {
  // A later logic of the same type replaces the earlier one, and null is ignored. The move is only
  // a cast here, so reading the type in the same call still sees a valid pointer.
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
  // A missing list is read as empty, which fails under SucceedOnAny and passes otherwise.
  const auto& conditions = set->conditions ? *set->conditions : none;
  auto logicOf = [this](const data::Condition& pCondition) -> const IEvaluationLogic* {
    auto found = evalLogicMap.find(pCondition.Type.value_or(""));
    return found == evalLogicMap.end() ? nullptr : found->second.get();
  };
  if (set->SucceedOnAny) {
    for (const auto& condition : conditions) {
      const auto* logic = logicOf(condition);
      // Failures met in this mode are not reported, even when the caller supplied a collection.
      if (logic && logic->Evaluate(condition, pContext)) return true;
    }
    return false;
  }
  bool passed = true;
  for (const auto& condition : conditions) {
    const auto* logic = logicOf(condition);
    if (logic == nullptr || logic->Evaluate(condition, pContext)) continue;
    if (pFailedConditions == nullptr) return false;
    // If the first and third of three conditions fail, both are appended and the result is false;
    // without a collection the walk ends at the first. Entries already in the collection stay, as
    // it is not cleared here.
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
  // Points at the member, whose contents last until the next call replaces them. Map and fluid
  // stay null, so a logic reading a keyed value gets a null one.
  context.tree = &cachedContext;
  // The qualification is needed because the Evaluate declared in this class hides the inherited
  // overloads.
  return AbstractConditionEvaluator::Evaluate(pConditionReference, context, nullptr);
}

namespace {

class FunctionLogic final : public IEvaluationLogic {
 public:
  using Body = ConditionLogic::Body;
  FunctionLogic(std::string pType, Body pBody) : type(std::move(pType)), body(std::move(pBody)) {}
  std::string ConditionType() const override { return type; }
  bool Evaluate(const data::Condition& pCondition, const ConditionContext& pContext) const override {
    // An empty body would throw std::bad_function_call here, so Make must be given a callable one.
    return body(pCondition, pContext);
  }

 private:
  std::string type;
  Body body;
};

}  // namespace

std::shared_ptr<const IEvaluationLogic> ConditionLogic::Make(std::string pType, Body pBody) {
  return std::make_shared<const FunctionLogic>(std::move(pType), std::move(pBody));
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::Always() {
  return Make("Always", [](const data::Condition&, const ConditionContext&) { return true; });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::Chance() {
  return Make("Chance", [](const data::Condition&, const ConditionContext&) { return false; });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::CombatRound() {
  return Make("CombatRound", [](const data::Condition& pCondition, const ConditionContext&) { return pCondition.Evaluate(1); });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::MatchEndResult() {
  return Make("MatchEndResult", [](const data::Condition& pCondition, const ConditionContext& pContext) {
    // A value that is absent or gives no 32-bit integer is compared as 0. The float conversion is
    // exact only up to 16777216 in magnitude; 16777217 becomes 16777216.
    return pCondition.Evaluate(static_cast<float>(pContext.Get(SimFluidContext::Key::Value).TryToInt32().value_or(0)));
  });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::ContextEntityLevel() {
  return std::make_shared<ContextEntityLevelEvaluationLogic>();
}

}  // namespace vyk::quillon
