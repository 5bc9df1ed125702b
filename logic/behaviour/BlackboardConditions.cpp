/*
 * Tests typed conditions on the tree's blackboard and lets a decorator enter its child only when
 * they hold. Process asks the typed ProcessConditions, which runs AllHold over its Conditions;
 * each item's Compare fetches and converts both sides, then hands them to the CompareValues of its
 * type. No result is kept here, so every entry reads the blackboard afresh.
 */
#include "logic/behaviour/BlackboardConditions.h"

#include <cctype>

#include "logic/behaviour/BehaviourTreeBase.h"

namespace vyk::quillon::behaviourtree {

template <class T>
bool BlackboardValueCondition::ConditionItem<T>::Compare(BehaviourTreeBase& pBlackboardHolder) const {
  auto* blackboard = pBlackboardHolder.Blackboard;
  if (blackboard == nullptr || Key.empty()) return false;
  library::Value found;
  // Ends before any conversion, so an absent value never passes as a default such as 0.
  if (!blackboard->SearchWithKey(Key, found, true)) return false;
  // The blackboard value is read as text first, as the reference value is written.
  std::string text;
  // A value without a text form goes on as empty text. For float, text that does not convert
  // counts as 0 and so is LessThan a reference of 5.
  if (!found.TryConvertTo(text)) text.clear();
  return CompareValues(CastBlackboardValue(library::Value(text)), CastBlackboardValue(library::Value(StringValueComparingTo)));
}

// Compare is defined here and not in the header, so an item type whose Compare is called from
// another source file needs its own line.
template struct BlackboardValueCondition::ConditionItem<bool>;
template struct BlackboardValueCondition::ConditionItem<float>;
template struct BlackboardValueCondition::ConditionItem<std::string>;

void BlackboardValueCondition::Process() {
  if (ProcessConditions()) {
    // The node stays Processing until the child reports; Initialize registered for that before
    // Process ran.
    ActivateChildAndEnter();
  } else {
    Finish(false);
  }
}

namespace {
template <class Items>
bool AllHold(const Items& pItems, BehaviourTreeBase* pTree) {
  bool all = true;
  // Compare stands left of "&& all", so it also runs after a false item. Without a tree every item
  // is false.
  for (const auto& item : pItems) all = (pTree != nullptr && item.Compare(*pTree)) && all;
  return all;
}
}  // namespace

bool BlackboardBoolValueCondition::BoolConditionItem::CompareValues(const bool& pVal1, const bool& pVal2) const {
  if (Comparison == BlackboardComparison::Equals) return pVal1 == pVal2;
  LogNonsensicalComparisonError();
  return false;
}

bool BlackboardNumberValueCondition::NumberConditionItem::CompareValues(const float& pVal1, const float& pVal2) const {
  switch (Comparison) {
    case BlackboardComparison::Equals: return pVal1 == pVal2;
    case BlackboardComparison::LessThan: return pVal1 < pVal2;
    case BlackboardComparison::LessThanOrEqualTo: return pVal1 <= pVal2;
    case BlackboardComparison::MoreThan: return pVal1 > pVal2;
    case BlackboardComparison::MoreThanOrEqualTo: return pVal1 >= pVal2;
  }
  LogNonsensicalComparisonError();
  return false;
}

bool BlackboardStringValueCondition::StringConditionItem::CompareValues(const std::string& pVal1,
                                                                        const std::string& pVal2) const {
  if (Comparison != BlackboardComparison::Equals) {
    LogNonsensicalComparisonError();
    return false;
  }
  if (pVal1.size() != pVal2.size()) return false;
  for (size_t i = 0; i < pVal1.size(); ++i) {
    // tolower needs a value in the unsigned char range; a negative char would be undefined
    // behaviour. "Door" equals "dOOR".
    if (std::tolower(static_cast<unsigned char>(pVal1[i])) != std::tolower(static_cast<unsigned char>(pVal2[i]))) {
      return false;
    }
  }
  return true;
}

bool BlackboardBoolValueCondition::ProcessConditions() { return AllHold(Conditions, ParentBehaviourTree()); }
bool BlackboardNumberValueCondition::ProcessConditions() { return AllHold(Conditions, ParentBehaviourTree()); }
bool BlackboardStringValueCondition::ProcessConditions() { return AllHold(Conditions, ParentBehaviourTree()); }

}  // namespace vyk::quillon::behaviourtree
