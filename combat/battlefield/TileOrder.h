#pragma once
// TileOrder: one node of an environment's tile order, a tree of tile template paths with run and
// selection rules. Rolling the root appends the paths of one pass through the tree to a queue.
// The invoke counters live in the tree, so a limit counts over every roll of one tree.
//
// Guarantees:
//   - FromJson reads one object per node ("invokeLimit", "runType", "selectionType", "weight",
//     "tilePath", "nodes", "tags"), member names without regard to case, enumerations by number
//     or name; missing members keep their defaults. Text that is not such a tree, a member of the
//     wrong kind, an unknown enumeration or nesting deeper than MAX_DEPTH throws TileOrderError
//     naming the fault.
//   - GetRandom walks from the last node to the first; Shuffle is the descending swap pass; both
//     draw floats from the given generator only.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/IRandom.h"

namespace vyk::quillon {

class TileOrderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TileOrder {
  enum class RunType : int32_t { AllNodes = 0, OneNode = 1 };
  enum class SelectionType : int32_t { Sequence = 0, Random = 1 };
  static constexpr int MAX_DEPTH = 32;

  int32_t invokeLimit = -1;
  RunType runType = RunType::AllNodes;
  SelectionType selectionType = SelectionType::Sequence;
  float weight = 1;
  std::string tilePath;
  std::vector<std::shared_ptr<TileOrder>> nodes;
  std::vector<std::string> tags;
  int32_t invokeCount = 0;

  static std::shared_ptr<TileOrder> FromJson(std::string_view pText);

  bool Roll(library::IRandom& pRandom, std::vector<std::string>& pOutput);
  // The node, then each child's subtree in order.
  void RunActionOnNodes(const std::function<void(TileOrder&)>& pAction);

  static std::shared_ptr<TileOrder> GetRandom(const std::vector<std::shared_ptr<TileOrder>>& pNodes,
                                              library::IRandom& pRandom);
  static void Shuffle(std::vector<std::shared_ptr<TileOrder>>& pList, library::IRandom& pRandom);
};

}  // namespace vyk::quillon
