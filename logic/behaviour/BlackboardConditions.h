#pragma once
// The blackboard value conditions: decorators that enter their child only when typed tests on
// the tree's blackboard hold. Every item of Conditions is tested (also after a false one) and the
// results and-ed; an empty list holds. Holding: the child is entered and the node ends as the
// child does; not holding: failure, the child not entered.
//
// One item: Key is searched in the blackboard (recursive search); not found (an empty key, an
// empty blackboard) makes the item false. The found value and StringValueComparingTo are
// converted to T (a value that does not convert counts as T's default: false, 0 or no text) and
// compared:
//
//   Comparison            bool     float    string
//   Equals                ==       ==       equal, ignoring case (ASCII)
//   LessThan ... MoreThanOrEqualTo          float only; nonsensical for the others
//
// A nonsensical comparison makes the item false.
//
// Main thread only.

#include <string>
#include <vector>

#include "core/Value.h"
#include "logic/behaviour/NodeBase.h"

namespace vyk::quillon::behaviourtree {

enum class BlackboardComparison : int32_t { Equals = 0, LessThan = 1, LessThanOrEqualTo = 2, MoreThan = 3, MoreThanOrEqualTo = 4 };

class BlackboardValueConditionBase : public DecoratorNodeBase {
 public:
  using Comparison = BlackboardComparison;
};

class BlackboardValueCondition : public BlackboardValueConditionBase {
 public:
  template <class T>
  struct ConditionItem {
    std::string Key;
    BlackboardComparison Comparison = BlackboardComparison::Equals;
    std::string StringValueComparingTo;
    virtual ~ConditionItem() = default;

    bool Compare(BehaviourTreeBase& pBlackboardHolder) const;
    T CastBlackboardValue(const library::Value& pValue) const {
      T converted{};
      return pValue.TryConvertTo(converted) ? converted : T{};
    }
    virtual bool CompareValues(const T& pVal1, const T& pVal2) const {
      (void)pVal1;
      (void)pVal2;
      return false;
    }
    void LogNonsensicalComparisonError() const {}
  };

  void Process() override;
  virtual bool ProcessConditions() = 0;
};

class BlackboardBoolValueCondition final : public engine::Cloneable<BlackboardBoolValueCondition, BlackboardValueCondition> {
 public:
  struct BoolConditionItem final : ConditionItem<bool> {
    bool CompareValues(const bool& pVal1, const bool& pVal2) const override;
  };
  std::vector<BoolConditionItem> Conditions;
  bool ProcessConditions() override;
};

class BlackboardNumberValueCondition final : public engine::Cloneable<BlackboardNumberValueCondition, BlackboardValueCondition> {
 public:
  struct NumberConditionItem final : ConditionItem<float> {
    bool CompareValues(const float& pVal1, const float& pVal2) const override;
  };
  std::vector<NumberConditionItem> Conditions;
  bool ProcessConditions() override;
};

class BlackboardStringValueCondition final : public engine::Cloneable<BlackboardStringValueCondition, BlackboardValueCondition> {
 public:
  struct StringConditionItem final : ConditionItem<std::string> {
    bool CompareValues(const std::string& pVal1, const std::string& pVal2) const override;
  };
  std::vector<StringConditionItem> Conditions;
  bool ProcessConditions() override;
};

}  // namespace vyk::quillon::behaviourtree
