#pragma once
// The tech tree table ("TechTree.bytes"): each tree's reference, the name of
// its graph layout file, the technology type it shows and its presentation.
// Unlike a technology, a tree of type 0 writes no type.
//
// Fresh state: the storage holds an empty list; a tree has every member
// absent or 0.

#include <cstdint>
#include <optional>
#include <vector>

#include "records/DisplayPackageData.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct TechTreeData {
  Text Reference;
  Text XGMLFileName;  // the tree's XGML graph file
  int32_t TechType = 0;
  std::optional<DisplayPackageData> DisplayPackage;
};

struct TechTreeDataStorage {
  std::vector<TechTreeData> techTrees;
};

}  // namespace vyk::quillon::data
