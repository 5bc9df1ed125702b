/*
 * Keeps a task count that never drops below zero on release, adds up the counts of the locks above
 * it, and listens to its superseding lock only while it has listeners of its own.
 */
#include "ui/windows/input/AshButtonLock.h"

#include <algorithm>
#include <unordered_set>

namespace vyk::quillon {

int32_t AshButtonLock::SupersedingValue() const {
  int32_t sum = 0;
  // Starting with this lock in the set ends a circular chain: if A supersedes B and B supersedes
  // A, A adds B's value and stops. Superseding locks at 2 and 3 give 5.
  std::unordered_set<const AshButtonLock*> counted{this};
  for (const AshButtonLock* lock = _supersedingLock.get(); lock != nullptr && counted.insert(lock).second;
       lock = lock->_supersedingLock.get()) {
    sum += lock->GetValue();
  }
  return sum;
}

void AshButtonLock::AddTaskToLock(int32_t /*taskAmount*/) { SetValue(GetValue() + 1); }

// Stopping at zero matters after a forced release, when late answers of other buttons still give
// counts back.
void AshButtonLock::ReleaseTaskFromLock(int32_t /*taskAmount*/) { SetValue(GetValue() > 0 ? GetValue() - 1 : 0); }

void AshButtonLock::SetValueFromParent(const int32_t& /*parentVal*/) { SetValue(std::max(0, GetValue())); }

void AshButtonLock::ToggleRegisterToParents(bool pToggle) {
  if (!_supersedingLock || _supersedingLock.get() == this) return;
  if (pToggle) {
    _supersedingLock->RegisterVariableChangeListener(ParentListener());
  } else {
    _supersedingLock->UnregisterVariableChangeListener(ParentListener());
  }
}

void AshButtonLock::RegisterVariableChangeListener(const ValueListener& pListener) {
  if (!pListener || std::find(listeners.begin(), listeners.end(), pListener) != listeners.end()) return;
  IntScriptableVariable::RegisterVariableChangeListener(pListener);
  listeners.push_back(pListener);
  // The first listener connects the parent, and removing the last one disconnects it.
  if (listeners.size() == 1) ToggleRegisterToParents(true);
}

void AshButtonLock::UnregisterVariableChangeListener(const ValueListener& pListener) {
  const auto found = std::find(listeners.begin(), listeners.end(), pListener);
  if (found == listeners.end()) return;
  IntScriptableVariable::UnregisterVariableChangeListener(pListener);
  listeners.erase(found);
  if (listeners.empty()) ToggleRegisterToParents(false);
}

}  // namespace vyk::quillon
