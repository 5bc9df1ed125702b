#pragma once
// ProbabilityTreeGameData: the table of probability trees ("ProbabilityTree.bytes"), by tree
// name, shared read-only by every draw (logic/probability/ProbabilityTreeExecutor.h draws with
// conditions and a chosen generator).
//
// GetClientResults is the table's own condition-free draw: every child takes part, each child
// with a condition writes its reference under "Target" of the context (when the context is a
// dictionary), and r is an integer of [0, W) from the given generator (one seeded from the clock
// when none is given). A missing tree logs an error line and answers an empty list.
//
// Guarantees:
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//   - A draw never reads past its tree: the weight sum W is taken in 64 bits, and a negative
//     weight or a sum beyond the 32-bit range fails the draw with ProbabilityTreeError.
//   - A draw is bounded: one draw of a tree makes at most MAX_DRAW_PASSES passes over all its
//     branches (nested ones included); a branch whose Count would take it past that fails the
//     draw with ProbabilityTreeError naming the branch, before that branch draws anything.
//
// Built on a loader pool thread; read on the main thread only; nothing changes after Create.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/IRandom.h"
#include "core/Value.h"
#include "records/ProbabilityData.h"
#include "records/ProbabilityTreeDataStorage.h"

namespace vyk::quillon {

// A tree that cannot be drawn from: a negative weight, or weights beyond the 32-bit range.
class ProbabilityTreeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ProbabilityTreeGameData {
 public:
  using TreeMap = data::TableMap<std::string, std::shared_ptr<data::ProbabilityTreeData>>;
  static constexpr const char* DEBUG_FILTER = "Probability";
  // The most draw passes one draw of a tree makes, over all its branches.
  static constexpr int64_t MAX_DRAW_PASSES = 100000;

  ProbabilityTreeGameData() = default;
  explicit ProbabilityTreeGameData(data::ProbabilityTreeDataStorage pStorage);

  static std::shared_ptr<const ProbabilityTreeGameData> Create(const std::string& pBinaryData);

  // Every tree by name (empty for a file without trees).
  const TreeMap& Trees() const { return trees; }
  // The root of the tree, or null.
  std::shared_ptr<const data::ProbabilityTreeData> GetTree(std::string_view pTreeName) const;

  std::vector<data::ProbabilityData> GetClientResults(std::string_view pTreeName, const library::Value& pContext,
                                                      library::IRandom* pRandom = nullptr) const;
  // The body of the condition-free draw, into pOutput.
  // pPassesLeft: the passes the whole draw may still make (MAX_DRAW_PASSES at its start).
  static void Generate(const library::Value& pContext, const data::ProbabilityBranch& pBranch,
                       std::vector<data::ProbabilityData>& pOutput, library::IRandom& pRandom, int64_t& pPassesLeft);

  // The weight sum of a list of children, checked: a negative weight or a sum beyond the
  // 32-bit range throws ProbabilityTreeError naming the branch.
  static int32_t SumWeights(const std::vector<const data::ProbabilityTreeData*>& pChildren,
                            const data::ProbabilityTreeData& pBranch);
  // The branch's Count passes over its eligible children (in order) and their weight sum: each
  // pass draws r = Range(0, W) and calls pOnDrawn with the first child whose weight is greater
  // than or equal to r (r losing each passed child's weight); without Duplicates the drawn child
  // leaves the list. A pass over an empty list draws nothing. The passes the branch makes are
  // taken from pPassesLeft first; more than it holds throws ProbabilityTreeError.
  static void DrawPasses(const data::ProbabilityBranch& pBranch, std::vector<const data::ProbabilityTreeData*> pEligible,
                         int32_t pWeight, library::IRandom& pRandom, int64_t& pPassesLeft,
                         const std::function<void(const data::ProbabilityTreeData&)>& pOnDrawn);

 private:
  TreeMap trees;
};

}  // namespace vyk::quillon
