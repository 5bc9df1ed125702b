#pragma once
// PriorityCallbackList: an ordered list of (priority, action) pairs, the reset lists of the
// start-up manager.
//
// Guarantees:
//   - The list stays in ascending priority; an action added is placed before the first entry
//     whose priority is strictly greater, so equal priorities keep the order of adding.
//   - RemoveCalback removes every entry whose action equals the given one (the same method on
//     the same object, core/Delegate.h).
//   - Invoke calls the actions from the first to the last, reading the length anew at each
//     step: an action added during Invoke behind the current place runs in the same Invoke.
//     An action that throws ends the Invoke and the error reaches the caller.
//
// Main thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/Delegate.h"

namespace vyk::quillon {

class PriorityCallbackList {
 public:
  using Action = library::Delegate<void()>;

  explicit PriorityCallbackList(size_t pCapacity = 0) { callbacks.reserve(pCapacity); }

  void AddCalback(int32_t pPriority, const Action& pAction);
  void RemoveCalback(const Action& pAction);
  void Invoke();

  size_t Count() const { return callbacks.size(); }
  const std::vector<std::pair<int32_t, Action>>& Entries() const { return callbacks; }

 private:
  std::vector<std::pair<int32_t, Action>> callbacks;
};

}  // namespace vyk::quillon
