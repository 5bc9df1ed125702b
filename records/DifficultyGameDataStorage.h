#pragma once
// The difficulty table ("Difficulty.bytes"): the difficulty grades, each the
// name of its display package and a ratio. The order of the grades carries
// meaning (the first grade whose ratio reaches a reported ratio wins), so
// the list keeps file order.
//
// Fresh state: the storage holds an empty list; a grade an absent reference
// and a ratio of 0.

#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct DifficultyData {
  Text Reference;  // also the name of the grade's display package
  float Ratio = 0.0F;
};

struct DifficultyGameDataStorage {
  std::vector<DifficultyData> difficulties;
};

}  // namespace vyk::quillon::data
