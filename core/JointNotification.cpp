/*
 * Counts one arrival and, under the same lock hold, compares the counts and runs the callback.
 */
#include "core/JointNotification.h"

namespace vyk::library {

void JointNotification::UpdateCounter() {
  std::lock_guard<std::recursive_mutex> guard(lockObject);
  ++currentListenCount;
  if (currentListenCount >= maxListenCount && Callback.Count() > 0) Callback.Invoke();
}

}  // namespace vyk::library
