#pragma once
// ILevelConditionEvaluator: whether a condition set holds for something at a given level, as the
// simulated mercenary asks of a computer-controlled mercenary's skills. The client's condition
// evaluator (logic/) implements it: the level is set in the evaluation context for that
// evaluation only, and the empty set name holds.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace vyk::quillon {

class ILevelConditionEvaluator {
 public:
  virtual ~ILevelConditionEvaluator() = default;
  virtual bool EvaluateAtLevel(const std::string& pCondition, int32_t pLevel) = 0;
};

}  // namespace vyk::quillon
