#pragma once
// The probability tree table ("ProbabilityTree.bytes"): the named probability
// trees of the game. A tree is made of nodes of one family, held through
// std::shared_ptr to the base:
// - `ProbabilityBranch` draws `Count` times among its children by their
//   `Weight`; a drawn child stays drawable for the next draw only when
//   `Duplicates` is true;
// - `ProbabilityLeaf` is a result with a `Type` and a `Value`;
// - a plain `ProbabilityTreeData` (neither) is a node of its own.
// Every node has a `Reference`, a `Weight` and a `Condition`. Branches nest to
// any depth; the codec bounds the nesting it reads and writes.
//
// Fresh state: every member 0, false or absent, except a branch's `children`,
// which starts empty. `Tags` starts absent; `Trees` starts absent, and a file
// without trees reads back with no map at all.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct ProbabilityTreeData {
  virtual ~ProbabilityTreeData() = default;

  Text Reference;
  int32_t Weight = 0;
  Text Condition;
};

struct ProbabilityLeaf : ProbabilityTreeData {
  Text Type;
  float Value = 0.0F;
};

struct ProbabilityBranch : ProbabilityTreeData {
  std::vector<std::shared_ptr<ProbabilityTreeData>> children;
  int32_t Count = 0;        // draws made each time the branch is drawn
  bool Duplicates = false;  // a drawn child stays drawable
  // Read by the preview screens only. Written in the order held (the import
  // tool fills it from a set), read back as a list in file order.
  std::optional<std::vector<std::string>> Tags;
};

struct ProbabilityTreeDataStorage {
  std::optional<Map<std::string, std::shared_ptr<ProbabilityTreeData>>> Trees;  // by tree name
};

}  // namespace vyk::quillon::data
