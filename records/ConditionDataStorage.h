#pragma once
// The condition table ("Conditions.bytes"): every condition set of the game
// under its reference. A set is a list of conditions (a type with an
// optional sub-type, a comparison and a value), whether any one of them
// suffices or all must hold, and the display package describing the set.
// The reader does not compare an entry's key with the set's `Reference`.
//
// Fresh state: the storage holds an empty map; a set holds no display
// package and absent `conditions`; a condition holds zeros and absent texts.

#include "core/TypeName.h"
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/DisplayPackageData.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct Condition {
  Text Type;
  int32_t TypeId = 0;
  Text SubType;
  // "Equal", "GreaterThan", "GreaterThanOrEqual", "LessThan" or "LessThanOrEqual".
  Text ValueOperation;
  float Value = 0.0F;

  // Compares a calculated value with Value by ValueOperation (ordinal, case-sensitive); "Equal"
  // compares the integer parts, both truncated toward zero. Any other operation fails.
  bool Evaluate(float pCalculatedValue) const {
    if (!ValueOperation) return false;
    const std::string& operation = *ValueOperation;
    if (operation == "Equal") return std::trunc(pCalculatedValue) == std::trunc(Value);
    if (operation == "GreaterThan") return pCalculatedValue > Value;
    if (operation == "GreaterThanOrEqual") return pCalculatedValue >= Value;
    if (operation == "LessThan") return pCalculatedValue < Value;
    if (operation == "LessThanOrEqual") return pCalculatedValue <= Value;
    return false;
  }
};

struct ConditionData {
  Text Reference;
  std::optional<DisplayPackageData> DisplayPackage;
  bool SucceedOnAny = false;  // false: every condition must hold
  std::optional<std::vector<::vyk::quillon::data::Condition>> conditions;
};
VYK_TYPE_NAME(ConditionData, "VYK.Quillon.Data.ConditionData")

struct ConditionDataStorage {
  Map<std::string, std::optional<ConditionData>> conditionsByRef;
};

}  // namespace vyk::quillon::data
