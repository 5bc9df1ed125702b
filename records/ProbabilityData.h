#pragma once
// ProbabilityData: one result drawn from a probability tree (the drawn leaf's
// `Type`, `Reference` and `Value`). The trees themselves live in
// "ProbabilityTree.bytes"; lists of drawn results are stored by the marchless
// mission table. A fresh result holds absent texts and 0.

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct ProbabilityData {
  Text Type;
  Text Reference;
  float Value = 0.0F;

  friend bool operator==(const ProbabilityData&, const ProbabilityData&) = default;
};

// A probability row with the chance of drawing it.
struct ProbabilityChanceData : ProbabilityData {
  float Chance = 0.0F;
};

}  // namespace vyk::quillon::data
