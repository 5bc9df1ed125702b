/*
 * Evaluates a named probability tree in two ways: Generate draws random results from it, and
 * GenerateChances works out the chance of each leaf without drawing. Both look up the root, accept
 * only a branch there, choose one script context for the whole walk and recurse into nested
 * branches. On each branch the children are first filtered by their conditions, and the weights
 * are taken from those that remain. The executor keeps no results between calls, but evaluating
 * conditions writes to the script context.
 */
#include "logic/probability/ProbabilityTreeExecutor.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/VykRandom.h"

namespace vyk::quillon {

// The data and the evaluator may be null: without data the results are empty, and without an
// evaluator conditions are ignored. The random generator is dereferenced by Generate and must be
// set for it.
ProbabilityTreeExecutor::ProbabilityTreeExecutor(std::shared_ptr<const ProbabilityTreeGameData> pGameData,
                                                 std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                                                 std::shared_ptr<library::IRandom> pRandom)
    : conditionEvaluator(std::move(pConditionEvaluator)),
      probabilityTreeData(std::move(pGameData)),
      randomGenerator(std::move(pRandom)) {}

// The default generator is not owned here, so its shared pointer gets a deleter that does nothing;
// the usual one would delete an object this class did not allocate.
ProbabilityTreeExecutor::ProbabilityTreeExecutor(const IGameData& pGameData,
                                                 std::shared_ptr<IConditionEvaluator> pConditionEvaluator)
    : ProbabilityTreeExecutor(pGameData.Probability(), std::move(pConditionEvaluator),
                              std::shared_ptr<library::IRandom>(&library::VykRandom::Default(), [](library::IRandom*) {})) {}

// The caller's context takes precedence; the evaluator's own is used only when none is given. The
// result can be null when there is no evaluator.
std::shared_ptr<IScriptTable> ProbabilityTreeExecutor::ContextFor(std::shared_ptr<IScriptTable> pContext) {
  if (pContext || !conditionEvaluator) return pContext;
  return conditionEvaluator->GetLuaContext();
}

// The pointers returned point into pBranch and do not keep the tree alive; the public methods hold
// the root for the length of the walk.
ProbabilityTreeExecutor::Eligible ProbabilityTreeExecutor::EligibleChildren(const data::ProbabilityBranch& pBranch,
                                                                            const std::shared_ptr<IScriptTable>& pContext) {
  Eligible eligible;
  eligible.children.reserve(pBranch.children.size());
  for (const auto& child : pBranch.children) {
    if (!child) continue;
    // An empty condition counts as none, so the child is eligible without an evaluation.
    if (child->Condition && !child->Condition->empty() && conditionEvaluator) {
      // Set before the evaluation so that the condition can read which child it is judging. It is
      // not reset, so after the loop "Target" still names the last child that had a condition.
      if (pContext) pContext->Set("Target", library::Value(child->Reference.value_or("")));
      if (!conditionEvaluator->EvaluateCondition(*child->Condition, pContext)) continue;
    }
    eligible.children.push_back(child.get());
  }
  // Taken after the filter, so a refused child is not among the weights that the others are
  // measured against.
  eligible.weight = ProbabilityTreeGameData::SumWeights(eligible.children, pBranch);
  return eligible;
}

std::vector<data::ProbabilityData> ProbabilityTreeExecutor::Generate(const std::string& pTreeName,
                                                                     std::shared_ptr<IScriptTable> pContext) {
  std::vector<data::ProbabilityData> output;
  auto root = probabilityTreeData ? probabilityTreeData->GetTree(pTreeName) : nullptr;
  const auto* branch = dynamic_cast<const data::ProbabilityBranch*>(root.get());
  // An unknown tree gives an empty list, and so does a root that is a lone leaf or a plain node.
  if (branch == nullptr) return output;
  // One budget for the whole call, passed down by reference: nested branches draw on the same
  // count, so nesting does not multiply the limit.
  int64_t passesLeft = ProbabilityTreeGameData::MAX_DRAW_PASSES;
  Generate(*branch, output, ContextFor(std::move(pContext)), passesLeft);
  return output;
}

void ProbabilityTreeExecutor::Generate(const data::ProbabilityBranch& pBranch, std::vector<data::ProbabilityData>& pOutput,
                                       const std::shared_ptr<IScriptTable>& pContext, int64_t& pPassesLeft) {
  Eligible eligible = EligibleChildren(pBranch, pContext);
  // The children are moved because they are not needed here afterwards; the weight is a separate
  // field and stays readable.
  ProbabilityTreeGameData::DrawPasses(pBranch, std::move(eligible.children), eligible.weight, *randomGenerator, pPassesLeft,
                                      [&](const data::ProbabilityTreeData& pDrawn) {
                                        if (const auto* leaf = dynamic_cast<const data::ProbabilityLeaf*>(&pDrawn)) {
                                          pOutput.push_back(data::ProbabilityData{leaf->Type, leaf->Reference, leaf->Value});
                                        } else if (const auto* nested =
                                                       dynamic_cast<const data::ProbabilityBranch*>(&pDrawn)) {
                                          // Recursing inside the callback puts a nested branch's
                                          // results at the point where it was drawn. A plain node
                                          // that is drawn adds nothing.
                                          Generate(*nested, pOutput, pContext, pPassesLeft);
                                        }
                                      });
}

ProbabilityChanceResult ProbabilityTreeExecutor::GenerateChances(const std::string& pTreeName,
                                                                 std::shared_ptr<IScriptTable> pContext) {
  ProbabilityChanceResult result;
  auto root = probabilityTreeData ? probabilityTreeData->GetTree(pTreeName) : nullptr;
  const auto* branch = dynamic_cast<const data::ProbabilityBranch*>(root.get());
  if (branch == nullptr) return result;
  // The walk starts at 1.0, so chances are fractions of one, not of a hundred.
  GenerateChances(*branch, result, ContextFor(std::move(pContext)), 1.0F);
  return result;
}

// Walks depth first and visits each eligible child once, so it needs no pass budget. pPercent is
// the share with which this branch itself is reached.
void ProbabilityTreeExecutor::GenerateChances(const data::ProbabilityBranch& pBranch, ProbabilityChanceResult& pResult,
                                              const std::shared_ptr<IScriptTable>& pContext, float pPercent) {
  // Summed in 64 bits and held within the 32-bit range, whatever the table's counts.
  const int64_t maxAmount = int64_t{pResult.maxAmountReturn} + int64_t{pBranch.Count} - 1;
  // A nested branch takes the place of one result and gives Count of its own, so entering it adds
  // Count - 1: a Count of 3 raises the total by 2.
  pResult.maxAmountReturn = static_cast<int32_t>(
      std::clamp<int64_t>(maxAmount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  const Eligible eligible = EligibleChildren(pBranch, pContext);
  const auto count = static_cast<int32_t>(eligible.children.size());
  const float weight = static_cast<float>(eligible.weight);
  for (const auto* child : eligible.children) {
    const auto childWeight = static_cast<float>(child->Weight);
    if (const auto* leaf = dynamic_cast<const data::ProbabilityLeaf*>(child)) {
      float chance = 0;
      if (pBranch.Duplicates || pBranch.Count <= count) {
        if (child->Weight >= 1) {
          // With weights 1 and 3 and a share of 0.5, the second leaf gets 3 / 4 * 0.5 = 0.375.
          chance = childWeight / weight * pPercent;
        } else if (eligible.weight == 0) {
          // When the eligible weights sum to 0 the share is split evenly: four children of a
          // branch reached with 1.0 get 0.25 each.
          chance = pPercent / static_cast<float>(count);
        } else {
          // A leaf without weight among weighted ones gets no entry at all, rather than one with
          // chance 0.
          continue;
        }
      } else {
        // More draws than children and no duplicates: with a Count of 5 and three children, each
        // leaf keeps the full share of the branch.
        chance = pPercent;
      }
      data::ProbabilityChanceData entry;
      entry.Type = leaf->Type;
      entry.Reference = leaf->Reference;
      entry.Value = leaf->Value;
      entry.Chance = chance;
      // Entries are not merged: a reference found under two branches appears twice, each time with
      // its own chance.
      pResult.chances.push_back(std::move(entry));
    } else if (const auto* nested = dynamic_cast<const data::ProbabilityBranch*>(child)) {
      if (pBranch.Duplicates || pBranch.Count < count) {
        if (child->Weight >= 1) {
          // Shares multiply on the way down: weight 1 of 4 passes on 0.25, and a leaf with half
          // the weight in there ends at 0.125.
          GenerateChances(*nested, pResult, pContext, childWeight / weight * pPercent);
        } else if (eligible.weight == 0) {
          GenerateChances(*nested, pResult, pContext, pPercent / static_cast<float>(count));
        }
      } else {
        // The share is passed on undivided here, but a branch without weight is still left out
        // when its siblings have some.
        if (eligible.weight != 0 && child->Weight < 1) continue;
        GenerateChances(*nested, pResult, pContext, pPercent);
      }
    }
  }
}

}  // namespace vyk::quillon
