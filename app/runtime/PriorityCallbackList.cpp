/*
 * Sorts on insertion, so that running the callbacks is a plain walk from front to back.
 */
#include "app/runtime/PriorityCallbackList.h"

#include <algorithm>

namespace vyk::quillon {

void PriorityCallbackList::AddCalback(int32_t pPriority, const Action& pAction) {
  // With priorities 1, 5, 5 and 9 stored, a new 5 stops at the 9 and goes in before it, behind
  // both equals.
  const auto place = std::find_if(callbacks.begin(), callbacks.end(),
                                  [&](const std::pair<int32_t, Action>& pEntry) { return pEntry.first > pPriority; });
  callbacks.insert(place, {pPriority, pAction});
}

void PriorityCallbackList::RemoveCalback(const Action& pAction) {
  std::erase_if(callbacks, [&](const std::pair<int32_t, Action>& pEntry) { return pEntry.second == pAction; });
}

void PriorityCallbackList::Invoke() {
  for (size_t i = 0; i < callbacks.size(); ++i) {
    // A copy: the action may change the list.
    const Action action = callbacks[i].second;
    if (action) action();
  }
}

}  // namespace vyk::quillon
