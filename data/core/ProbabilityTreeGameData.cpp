/*
 * Loads named probability trees and draws random results from them. GetClientResults finds the
 * root and starts Generate, which collects a branch's children, has SumWeights total them and lets
 * DrawPasses pick. A drawn leaf becomes a result and a drawn branch goes back into Generate, so
 * results come out depth first in draw order. One pass budget is handed by reference through the
 * whole recursion.
 */
#include "data/core/ProbabilityTreeGameData.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "codec/tables/TableCodec.h"
#include "core/VykRandom.h"
#include "data/core/GameData.h"
#include "log/Debug.h"

namespace vyk::quillon {

ProbabilityTreeGameData::ProbabilityTreeGameData(data::ProbabilityTreeDataStorage pStorage) {
  // A file without trees leaves the map empty, and each lookup then misses.
  if (pStorage.Trees) trees = std::move(*pStorage.Trees);
}

std::shared_ptr<const ProbabilityTreeGameData> ProbabilityTreeGameData::Create(const std::string& pBinaryData) {
  auto decoded = codec::DecodeTable<data::ProbabilityTreeDataStorage>(pBinaryData);
  if (!decoded) throw GameDataLoadError(decoded.error().message);
  return std::make_shared<const ProbabilityTreeGameData>(std::move(decoded).value());
}

std::shared_ptr<const data::ProbabilityTreeData> ProbabilityTreeGameData::GetTree(std::string_view pTreeName) const {
  auto found = trees.find(pTreeName);
  return found == trees.end() ? nullptr : found->second;
}

// Rejects negative weights because the walk in DrawPasses subtracts weights from the roll and
// relies on it never growing.
int32_t ProbabilityTreeGameData::SumWeights(const std::vector<const data::ProbabilityTreeData*>& pChildren,
                                            const data::ProbabilityTreeData& pBranch) {
  int64_t sum = 0;
  for (const auto* child : pChildren) {
    if (child->Weight < 0) {
      throw ProbabilityTreeError("The probability branch '" + pBranch.Reference.value_or("") + "' has the child '" +
                                 child->Reference.value_or("") + "' of negative weight " +
                                 std::to_string(child->Weight));
    }
    sum += child->Weight;
    // Checked after each addition, so the 64-bit sum cannot overflow and the final cast is exact:
    // 2147483647 passes, one more throws.
    if (sum > std::numeric_limits<int32_t>::max()) {
      throw ProbabilityTreeError("The weights of the probability branch '" + pBranch.Reference.value_or("") +
                                 "' add up beyond " + std::to_string(std::numeric_limits<int32_t>::max()));
    }
  }
  return static_cast<int32_t>(sum);
}

// Takes the children by value because drawing without duplicates erases from the list. pWeight
// must be the sum of their weights on entry.
void ProbabilityTreeGameData::DrawPasses(const data::ProbabilityBranch& pBranch,
                                         std::vector<const data::ProbabilityTreeData*> pEligible, int32_t pWeight,
                                         library::IRandom& pRandom, int64_t& pPassesLeft,
                                         const std::function<void(const data::ProbabilityTreeData&)>& pOnDrawn) {
  // Without duplicates a branch stops once every eligible child is drawn.
  const int64_t passes = pEligible.empty() || pBranch.Count <= 0 ? 0
                         : pBranch.Duplicates ? int64_t{pBranch.Count}
                                              : std::min<int64_t>(pBranch.Count, static_cast<int64_t>(pEligible.size()));
  // The passes are charged before the first draw, so a branch over budget adds no results. A
  // branch with Count 5, three children and no duplicates is charged 3. Each nested branch was
  // itself drawn by a charged pass, so the budget also bounds the recursion depth, even if a tree
  // leads back to itself.
  if (passes > pPassesLeft) {
    throw ProbabilityTreeError("The probability branch '" + pBranch.Reference.value_or("") + "' asks for " +
                               std::to_string(pBranch.Count) + " draws; a draw of a tree makes at most " +
                               std::to_string(MAX_DRAW_PASSES));
  }
  pPassesLeft -= passes;
  for (int32_t pass = 0; pass < pBranch.Count && !pEligible.empty(); ++pass) {
    int32_t r = pRandom.Range(0, pWeight);
    for (size_t i = 0; i < pEligible.size(); ++i) {
      const data::ProbabilityTreeData* child = pEligible[i];
      // Walks the children, taking each passed weight off the roll. With weights 30 and 70, a roll
      // of 50 passes the first child, becomes 20 and picks the second; a roll of 30 picks the
      // first.
      if (child->Weight >= r) {
        pOnDrawn(*child);
        if (!pBranch.Duplicates) {
          // Keeps pWeight equal to the sum of the children left: after the 70 is drawn from 30 and
          // 70, the next roll runs up to 30.
          pWeight -= child->Weight;
          pEligible.erase(pEligible.begin() + static_cast<ptrdiff_t>(i));
        }
        break;
      }
      r -= child->Weight;
    }
  }
}

std::vector<data::ProbabilityData> ProbabilityTreeGameData::GetClientResults(std::string_view pTreeName,
                                                                             const library::Value& pContext,
                                                                             library::IRandom* pRandom) const {
  // Declared at function level so that a generator made here outlives the draws that use it
  // through pRandom.
  std::unique_ptr<library::VykRandom> clockSeeded;
  if (pRandom == nullptr) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    // The mask keeps the low 31 bits, so the seed fits an int32_t and is never negative.
    clockSeeded = std::make_unique<library::VykRandom>(static_cast<int32_t>(ticks & 0x7fffffff));
    pRandom = clockSeeded.get();
  }
  std::vector<data::ProbabilityData> output;
  auto root = GetTree(pTreeName);
  if (!root) {
    Debug::LogError(DEBUG_FILTER, "Probability.GetContexlessResults asked for a Tree that didn't exist: [" +
                                      std::string(pTreeName) + "]");
    return output;
  }
  // A root that is a leaf gives no results, since only a branch draws.
  if (const auto* branch = dynamic_cast<const data::ProbabilityBranch*>(root.get())) {
    int64_t passesLeft = MAX_DRAW_PASSES;
    Generate(pContext, *branch, output, *pRandom, passesLeft);
  }
  return output;
}

void ProbabilityTreeGameData::Generate(const library::Value& pContext, const data::ProbabilityBranch& pBranch,
                                       std::vector<data::ProbabilityData>& pOutput, library::IRandom& pRandom,
                                       int64_t& pPassesLeft) {
  std::vector<const data::ProbabilityTreeData*> eligible;
  eligible.reserve(pBranch.children.size());
  for (const auto& child : pBranch.children) {
    if (!child) continue;
    if (child->Condition && !child->Condition->empty() && pContext.AsDictionary()) {
      pContext.AsDictionary()->insert_or_assign("Target", library::Value(child->Reference.value_or("")));
    }
    eligible.push_back(child.get());
  }
  // Summed before the call because the list is moved into DrawPasses in the same argument list.
  const int32_t weight = SumWeights(eligible, pBranch);
  DrawPasses(pBranch, std::move(eligible), weight, pRandom, pPassesLeft,
             [&](const data::ProbabilityTreeData& pDrawn) {
               if (const auto* leaf = dynamic_cast<const data::ProbabilityLeaf*>(&pDrawn)) {
                 pOutput.push_back(data::ProbabilityData{leaf->Type, leaf->Reference, leaf->Value});
               } else if (const auto* branch = dynamic_cast<const data::ProbabilityBranch*>(&pDrawn)) {
                 // Runs in the middle of the parent's draws, so it uses up the same random
                 // sequence and pass budget as the passes the parent still has to make.
                 Generate(pContext, *branch, pOutput, pRandom, pPassesLeft);
               }
             });
}

}  // namespace vyk::quillon
