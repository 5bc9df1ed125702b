#pragma once
// ActionSet<Args...>: an event whose members form a set. ActionSet<> passes no argument,
// ActionSet<T> one. Lives in core so the bus can use it.
//
// Guarantees:
//   - Each distinct action (delegate identity) is a member at most once; adding it again
//     changes nothing, one removal removes it. Members are called in the order they were
//     added (a member removed and added again moves to the end).
//   - Invoke calls a snapshot of the members: members added or removed during an
//     invocation take effect from the next one.
//   - A nested Invoke on the same thread while the set is invoking does nothing (its
//     arguments are dropped).
//   - The first member that throws ends the invocation silently: the error does not reach
//     the caller and the members after it are not called in this invocation.
//   - Invoke allocates nothing while the members fit the recommended size.
//
// Thread safety: Invoke, Add and Remove take the set's re-entrant lock, so another thread
// that invokes while the set is invoking waits and then runs a full invocation.
//
//   std::shared_ptr<ActionSet<int>> changed;
//   changed = changed + ActionSet<int>::Action::From(this, &Panel::OnChanged);
//   changed->Invoke(3);

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/Delegate.h"
#include "core/OrderedSet.h"
#include "log/Debug.h"

namespace vyk::library {

template <class... Args>
class ActionSet {
 public:
  static_assert(sizeof...(Args) <= 1, "ActionSet passes no argument or one");
  using Action = Delegate<void(Args...)>;

  static constexpr int32_t RECOMMENDED_MAX_ACTIONS = 50;

  explicit ActionSet(int32_t pMaxRecommended = RECOMMENDED_MAX_ACTIONS) : recommendedMaxActions(pMaxRecommended) {
    auxiliarList.reserve(pMaxRecommended > 0 ? static_cast<size_t>(pMaxRecommended) : 0);
  }
  ActionSet(const ActionSet&) = delete;
  ActionSet& operator=(const ActionSet&) = delete;

  int32_t RecommendedMaxActions() const { return recommendedMaxActions; }
  void SetRecommendedMaxActions(int32_t pValue) { recommendedMaxActions = pValue; }
  int32_t InvocationCount() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return static_cast<int32_t>(eventSet.size());
  }

  void Add(const Action& pAction) {
    if (!pAction) return;
    std::lock_guard<std::recursive_mutex> guard(lock);
    eventSet.insert(pAction);
  }
  void Remove(const Action& pAction) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    eventSet.Remove(pAction);
  }

  // The set, made with the recommended size 50 when none is given, with the action added.
  friend std::shared_ptr<ActionSet> operator+(std::shared_ptr<ActionSet> pActionSet, const Action& pAction) {
    if (!pActionSet) pActionSet = std::make_shared<ActionSet>(RECOMMENDED_MAX_ACTIONS);
    pActionSet->Add(pAction);
    return pActionSet;
  }
  // The set, made likewise when none is given, with the action removed.
  friend std::shared_ptr<ActionSet> operator-(std::shared_ptr<ActionSet> pActionSet, const Action& pAction) {
    if (!pActionSet) pActionSet = std::make_shared<ActionSet>(RECOMMENDED_MAX_ACTIONS);
    pActionSet->Remove(pAction);
    return pActionSet;
  }

  void Invoke(Args... pArgs) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (isInvoking) return;
    isInvoking = true;
    auxiliarList.assign(eventSet.begin(), eventSet.end());
    try {
      for (size_t i = 0; i < auxiliarList.size(); ++i) auxiliarList[i](pArgs...);
    } catch (const std::exception& e) {
      Debug::LogWarning("Utility", std::string("An action set member failed: ") + e.what());
    } catch (...) {
      Debug::LogWarning("Utility", "An action set member failed.");
    }
    auxiliarList.clear();
    isInvoking = false;
  }

  // The members in the set's order; empty when there are none.
  std::vector<Action> GetAsMulticastDelegate() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return std::vector<Action>(eventSet.begin(), eventSet.end());
  }

 private:
  mutable std::recursive_mutex lock;
  OrderedSet<Action> eventSet;
  std::vector<Action> auxiliarList;
  bool isInvoking = false;
  int32_t recommendedMaxActions;
};

}  // namespace vyk::library
