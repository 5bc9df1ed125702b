// The local condition evaluation: one logic per condition type, any or all of a set.

#include <gtest/gtest.h>

#include <map>

#include "logic/conditions/LocalConditionEvaluator.h"

namespace vyk::quillon {
namespace {

// Runs condition sets held in memory through the evaluators and checks the verdicts, the collected
// failures and the cached tree context. Conditions built here are stored by name in a provider,
// which the evaluator under test shares through a shared_ptr. Verdicts depend on which logics are
// registered, so registration has to come before the evaluations that rely on them. The second
// test registers its logic midway to show the same set changing from pass to fail.
data::Condition Make(std::string pType, std::string pOperation = "Equal", float pValue = 1) {
  data::Condition condition;
  condition.Type = std::move(pType);
  condition.ValueOperation = std::move(pOperation);
  condition.Value = pValue;
  return condition;
}

class Provider final : public IConditionProvider {
 public:
  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const override {
    auto found = sets.find(pReference);
    // An unknown name gives a null pointer, not an empty set.
    return found == sets.end() ? nullptr : found->second;
  }
  void Add(const std::string& pName, bool pAny, std::vector<data::Condition> pConditions) {
    auto set = std::make_shared<data::ConditionData>();
    set->Reference = pName;
    set->SucceedOnAny = pAny;
    set->conditions = std::move(pConditions);
    // Adding a name again replaces the earlier set.
    sets[pName] = set;
  }
  std::map<std::string, std::shared_ptr<const data::ConditionData>> sets;
};

class Local final : public AbstractConditionEvaluator {
 public:
  explicit Local(std::shared_ptr<Provider> pProvider) : provider(std::move(pProvider)) {}
  const IConditionProvider* ConditionProvider() const override { return provider.get(); }
  std::shared_ptr<Provider> provider;
};

class LevelFour final : public ILevelConditionContext {
 public:
  int32_t Level() const override { return 4; }
};

TEST(LocalConditionEvaluatorTest, AnyAllAndTheFailureCollection) {
  // "Unregistered" has no logic behind it. It is skipped in both modes: it does not make "any
  // none" succeed, nor does it make "all pass" fail.
  auto provider = std::make_shared<Provider>();
  provider->Add("any", true, {Make("Unregistered"), Make("Chance"), Make("Always")});
  provider->Add("any none", true, {Make("Chance"), Make("Unregistered")});
  provider->Add("all", false, {Make("Always"), Make("Chance"), Make("CombatRound", "Equal", 2), Make("Unregistered")});
  // With an empty context the round compares as 1, so Equal 1 passes here while Equal 2 fails in
  // "all".
  provider->Add("all pass", false, {Make("Always"), Make("Unregistered"), Make("CombatRound", "Equal", 1)});
  provider->Add("level", false, {Make("Level", "GreaterThanOrEqual", 4)});
  Local evaluator(provider);
  for (auto logic : {ConditionLogic::Always(), ConditionLogic::Chance(), ConditionLogic::CombatRound(),
                     ConditionLogic::MatchEndResult(), ConditionLogic::ContextEntityLevel()}) {
    evaluator.RegisterLogic(logic);
  }
  EXPECT_TRUE(evaluator.Evaluate("unknown", {}));
  EXPECT_TRUE(evaluator.Evaluate("any", {}));
  EXPECT_FALSE(evaluator.Evaluate("any none", {}));
  EXPECT_FALSE(evaluator.Evaluate("all", {}));
  EXPECT_TRUE(evaluator.Evaluate("all pass", {}));
  std::vector<data::Condition> failed;
  // Of the four conditions in "all", Always passes and Unregistered is skipped, which leaves
  // Chance and CombatRound, gathered in set order.
  EXPECT_FALSE(evaluator.Evaluate("all", {}, &failed));
  ASSERT_EQ(failed.size(), 2u) << "with a collection every failing condition is gathered";
  EXPECT_EQ(failed[0].Type, std::optional<std::string>("Chance"));
  EXPECT_EQ(failed[1].Type, std::optional<std::string>("CombatRound"));
  LevelFour level;
  ConditionContext withLevel;
  // The context holds plain pointers, so level and map must outlive the calls that use them.
  withLevel.level = &level;
  EXPECT_TRUE(evaluator.Evaluate("level", withLevel));
  EXPECT_TRUE(evaluator.Evaluate("level", {})) << "a context without a level passes";
  auto map = library::Value::NewDictionary();
  map.AsDictionary()->insert_or_assign("Value", library::Value(1));
  // The set is added after the evaluator was built, and is still found because both share one
  // provider.
  provider->Add("match", false, {Make("MatchEndResult", "Equal", 1)});
  ConditionContext withMap;
  withMap.map = &map;
  EXPECT_TRUE(evaluator.Evaluate("match", withMap));
  // Unlike the level condition, this one fails when its context part is absent.
  EXPECT_FALSE(evaluator.Evaluate("match", {}));
}

TEST(LocalConditionEvaluatorTest, TheTreeEvaluatorSetsItsContextFirst) {
  auto provider = std::make_shared<Provider>();
  provider->Add("set", false, {Make("Chance")});
  ProbabilityTreeConditionEvaluator evaluator(provider);
  auto node = std::make_shared<data::ProbabilityTreeData>();
  data::ProbabilityData generated;
  generated.Type = "Item";
  generated.Reference = "gem";
  EXPECT_TRUE(evaluator.Evaluate("set", node, {generated, generated})) << "no logic registered: nothing fails";
  EXPECT_EQ(evaluator.CachedContext().CurrentNodeData(), node);
  // The same entry passed twice counts twice.
  EXPECT_EQ(evaluator.CachedContext().CountGeneratedData("Item", "gem"), 2);
  EXPECT_EQ(evaluator.CachedContext().CountGeneratedData("item", "gem"), 0) << "exact comparisons";
  evaluator.RegisterLogic(ConditionLogic::Chance());
  IProbabilityTreeConditionEvaluator& tree = evaluator;
  EXPECT_FALSE(tree.Evaluate("set", node, {}));
  // The empty list of the last call replaced the cached entries, so the count drops from 2 to 0.
  EXPECT_EQ(evaluator.CachedContext().CountGeneratedData("Item", "gem"), 0);
}

}  // namespace
}  // namespace vyk::quillon
