#pragma once
// ProbabilityTreeExecutor: draws from the probability trees of the game data, and computes for
// display the chance of each leaf.
//
// A draw is exact: children are taken in stored order; a child whose condition fails (asked of
// the condition evaluator, with the reference of the child under "Target" of the context) takes
// no part; W is the sum of the eligible weights; each of the branch's Count passes draws
// r = Range(0, W) from the generator the executor was made with and takes the first eligible
// child c with c.Weight greater than or equal to r, subtracting each passed child's weight from
// r. Without Duplicates a drawn child leaves the list. A drawn branch is drawn from at once into
// the same output, so its results stand where it was drawn. The same tree, conditions and seed
// always give the same results.
//
// The context of a call is a script table: the caller's, else a fresh one from the evaluator
// (its fluid context's values); an executor without an evaluator ignores every condition.
//
// Guarantees beyond the draw rule:
//   - W is summed in 64 bits; a negative weight or weights beyond the 32-bit range throw
//     ProbabilityTreeError before anything is drawn from that branch.
//   - One draw makes at most ProbabilityTreeGameData::MAX_DRAW_PASSES passes over all its
//     branches; a Count that would take it further throws ProbabilityTreeError naming the branch
//     before that branch draws anything. The chances' maxAmountReturn stops at the 32-bit range.
//   - A missing tree, or a tree whose root is not a branch, draws nothing and has no chances.
//   - The generator's position is the only state a draw changes.
//
// Main thread only; the generator must not be shared with another thread.

#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "app/services/ISharedConditionScripting.h"
#include "core/IRandom.h"
#include "records/ProbabilityData.h"
#include "records/ProbabilityTreeDataStorage.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "logic/conditions/IConditionEvaluator.h"

namespace vyk::quillon {

struct ProbabilityChanceResult {
  std::vector<data::ProbabilityChanceData> chances;
  int32_t maxAmountReturn = 1;
};

class ProbabilityTreeExecutor {
 public:
  ProbabilityTreeExecutor(std::shared_ptr<const ProbabilityTreeGameData> pGameData,
                          std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                          std::shared_ptr<library::IRandom> pRandom);
  // Over the game data's probability table and the process-wide default generator.
  ProbabilityTreeExecutor(const IGameData& pGameData, std::shared_ptr<IConditionEvaluator> pConditionEvaluator);

  std::vector<data::ProbabilityData> Generate(const std::string& pTreeName,
                                              std::shared_ptr<IScriptTable> pContext = nullptr);
  ProbabilityChanceResult GenerateChances(const std::string& pTreeName, std::shared_ptr<IScriptTable> pContext = nullptr);
  // The evaluator the draws ask (null: conditions are ignored); callers set its fluid context
  // for the draws they make.
  const std::shared_ptr<IConditionEvaluator>& GetConditionEvaluator() const { return conditionEvaluator; }

 private:
  struct Eligible {
    std::vector<const data::ProbabilityTreeData*> children;
    int32_t weight = 0;
  };
  Eligible EligibleChildren(const data::ProbabilityBranch& pBranch, const std::shared_ptr<IScriptTable>& pContext);
  std::shared_ptr<IScriptTable> ContextFor(std::shared_ptr<IScriptTable> pContext);
  void Generate(const data::ProbabilityBranch& pBranch, std::vector<data::ProbabilityData>& pOutput,
                const std::shared_ptr<IScriptTable>& pContext, int64_t& pPassesLeft);
  void GenerateChances(const data::ProbabilityBranch& pBranch, ProbabilityChanceResult& pResult,
                       const std::shared_ptr<IScriptTable>& pContext, float pPercent);

  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<const ProbabilityTreeGameData> probabilityTreeData;
  std::shared_ptr<library::IRandom> randomGenerator;
};

}  // namespace vyk::quillon
