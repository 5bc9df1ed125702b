#pragma once
// The local way of judging a condition set, beside the script-backed evaluator: one evaluation
// logic per condition Type, run against a context. Nothing in the running client creates these
// evaluators or registers a logic; every live verdict comes from the shared condition module.
//
//   AbstractConditionEvaluator::Evaluate: an unknown set passes. With SucceedOnAny, the first
//   condition whose logic passes makes the set pass (conditions without a logic are skipped;
//   none passing fails). Otherwise every condition with a logic must pass; without a failure
//   collection the first failure ends the walk, with one every failing condition is collected.
//
//   ProbabilityTreeConditionEvaluator: the same with its own ProbabilityTreeConditionContext,
//   given the tree node being tested and the results generated so far.
//
// Logics of this file: "Always" (passes), "Chance" (fails), "CombatRound" (Evaluate(1)),
// "MatchEndResult" (the number under Value), "Level" (the Level of an ILevelConditionContext;
// any other context passes), and the combat logics of CombatConditionLogic.h.
//
// Keyed values (Value, Target, Reward) are read from the context's fluid context when it has
// one, else from its map under the key's name.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Value.h"
#include "records/ConditionDataStorage.h"
#include "records/ProbabilityData.h"
#include "records/ProbabilityTreeDataStorage.h"
#include "logic/conditions/ProbabilityTreeConditionContext.h"
#include "logic/conditions/SimFluidContext.h"

namespace vyk::quillon {

class IGameData;

class IConditionProvider {
 public:
  virtual ~IConditionProvider() = default;
  virtual std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pConditionReference) const = 0;
};

class ILevelConditionContext {
 public:
  virtual ~ILevelConditionContext() = default;
  virtual int32_t Level() const = 0;
};

// What a logic is given as its context.
struct ConditionContext {
  const library::Value* map = nullptr;                   // a string-keyed map, or null
  const IProbabilityTreeConditionContext* tree = nullptr;  // the tree draw's context, or null
  const ILevelConditionContext* level = nullptr;          // an entity with a level, or null
  const SimFluidContext* fluid = nullptr;                 // the stepped keyed context, or null

  // The value under the key: the fluid context's when there is one, else the map's entry of
  // the key's name; null when neither has it.
  library::Value Get(SimFluidContext::Key pKey) const;
};

class IEvaluationLogic {
 public:
  virtual ~IEvaluationLogic() = default;
  virtual std::string ConditionType() const = 0;
  virtual bool Evaluate(const data::Condition& pCondition, const ConditionContext& pContext) const = 0;
};

class AbstractConditionEvaluator {
 public:
  virtual ~AbstractConditionEvaluator() = default;
  virtual const IConditionProvider* ConditionProvider() const = 0;

  void RegisterLogic(std::shared_ptr<const IEvaluationLogic> pLogic);
  bool Evaluate(const std::string& pConditionReference, const ConditionContext& pContext) const;
  bool Evaluate(const std::string& pConditionReference, const ConditionContext& pContext,
                std::vector<data::Condition>* pFailedConditions) const;

 private:
  std::unordered_map<std::string, std::shared_ptr<const IEvaluationLogic>> evalLogicMap;
};

// The probability tree draw's local check of a node's condition (the client binds none).
class IProbabilityTreeConditionEvaluator {
 public:
  virtual ~IProbabilityTreeConditionEvaluator() = default;
  virtual bool Evaluate(const std::string& pConditionReference, std::shared_ptr<const data::ProbabilityTreeData> pCurrentBranch,
                        const std::vector<data::ProbabilityData>& pGeneratedData) = 0;
};

class ProbabilityTreeConditionEvaluator final : public AbstractConditionEvaluator, public IProbabilityTreeConditionEvaluator {
 public:
  explicit ProbabilityTreeConditionEvaluator(std::shared_ptr<const IConditionProvider> pConditionProvider)
      : conditionProvider(std::move(pConditionProvider)) {}
  const IConditionProvider* ConditionProvider() const override { return conditionProvider.get(); }
  bool Evaluate(const std::string& pConditionReference, std::shared_ptr<const data::ProbabilityTreeData> pCurrentBranch,
                const std::vector<data::ProbabilityData>& pGeneratedData) override;
  const ProbabilityTreeConditionContext& CachedContext() const { return cachedContext; }

 private:
  std::shared_ptr<const IConditionProvider> conditionProvider;
  ProbabilityTreeConditionContext cachedContext;
};

// The logic of the type "Level": the Level of a context that offers one (an
// ILevelConditionContext); any other context passes.
class ContextEntityLevelEvaluationLogic final : public IEvaluationLogic {
 public:
  std::string ConditionType() const override { return "Level"; }
  bool Evaluate(const data::Condition& pCondition, const ConditionContext& pContext) const override {
    return pContext.level == nullptr || pCondition.Evaluate(static_cast<float>(pContext.level->Level()));
  }
};

// The evaluation logics, one per condition type.
struct ConditionLogic {
  using Body = std::function<bool(const data::Condition&, const ConditionContext&)>;
  // A logic of that type that runs the body.
  static std::shared_ptr<const IEvaluationLogic> Make(std::string pType, Body pBody);

  static std::shared_ptr<const IEvaluationLogic> Always();
  static std::shared_ptr<const IEvaluationLogic> Chance();
  static std::shared_ptr<const IEvaluationLogic> CombatRound();
  static std::shared_ptr<const IEvaluationLogic> MatchEndResult();
  static std::shared_ptr<const IEvaluationLogic> ContextEntityLevel();

  // The combat logics (CombatConditionLogic.cpp). The combatants are the TroopsStats records
  // of a list under Target; a single mercenary is a SimMercenary record under Target. The
  // logics given the game data look mercenary and gear rows up in it.
  static std::shared_ptr<const IEvaluationLogic> CombatStatus();
  static std::shared_ptr<const IEvaluationLogic> EffectTag();
  static std::shared_ptr<const IEvaluationLogic> GearEquipped(std::shared_ptr<const IGameData> pGameData);
  static std::shared_ptr<const IEvaluationLogic> Mercenary(std::shared_ptr<const IGameData> pGameData);
  static std::shared_ptr<const IEvaluationLogic> Position();
  static std::shared_ptr<const IEvaluationLogic> Rarity(std::shared_ptr<const IGameData> pGameData);
  static std::shared_ptr<const IEvaluationLogic> TeamUnitClass();
  static std::shared_ptr<const IEvaluationLogic> TroopsPercentage();
  static std::shared_ptr<const IEvaluationLogic> UnitCategory();
  static std::shared_ptr<const IEvaluationLogic> UnitClass(std::shared_ptr<const IGameData> pGameData);

  // All fifteen, in the order above.
  static std::vector<std::shared_ptr<const IEvaluationLogic>> All(std::shared_ptr<const IGameData> pGameData);
};

}  // namespace vyk::quillon
