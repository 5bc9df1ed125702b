#pragma once
// ProbabilityTreeJson: reads the JSON view of the probability tree table ("ProbabilityTree.json")
// into a ProbabilityTreeGameData.
//
// The root object holds the trees under "Trees" (or "trees"), a name to node map. A node's class
// comes from its "$type" member when it has one, and only the three node classes may be named
// there ("VYK.Quillon.ProbabilityTreeData", "VYK.Quillon.ProbabilityLeaf",
// "VYK.Quillon.ProbabilityBranch", optionally followed by ", <assembly>"); any other name fails
// the read. Without "$type", a node with "children" or "Count" is a branch, one with "Type" or
// "Value" a leaf, any other a plain node. Members are read by their declared names or with a
// lower-case first letter.
//
// Guarantees: the text is parsed with the bounded JSON reader and the tree walk is bounded in
// depth (MAX_DEPTH); a malformed text, a member of the wrong kind, a disallowed "$type" or a tree
// nested too deep throws ProbabilityTreeJsonError naming the reason, and nothing is built.

#include <memory>
#include <stdexcept>
#include <string_view>

#include "data/core/ProbabilityTreeGameData.h"

namespace vyk::quillon {

class ProbabilityTreeJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ProbabilityTreeJson {
  static constexpr int MAX_DEPTH = 64;
  static std::shared_ptr<const ProbabilityTreeGameData> Read(std::string_view pText);
};

}  // namespace vyk::quillon
