#pragma once
// AshButtonLock: a shared lock counter that several game buttons respect together (lock mode
// CustomLocks of AshButton). Value counts the tasks pending under the lock; a lock may sit under a
// superseding lock, whose count (and that of every lock above it) holds the buttons of this one too.
//
// What holds:
// - AddTaskToLock raises Value by one; ReleaseTaskFromLock lowers it by one, never below 0 (at 0
//   it writes 0 again, so its listeners hear 0 once more). The amounts are not used.
// - A change of any lock above reaches the listeners of this lock as a change event of this lock
//   carrying this lock's own value; a listener reads ConcatenatedValue to see the whole chain.
//   The lock follows the lock above while it has at least one listener of its own (the link
//   climbs the chain), and lets it go when its last listener leaves.
// - SupersedingValue sums the values above (this lock's own not included); ConcatenatedValue adds
//   this lock's own. A chain that comes back to a lock already counted stops there.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ScriptableVariable.h"

namespace vyk::quillon {

class AshButtonLock : public library::IntScriptableVariable {
 public:
  explicit AshButtonLock(std::string pName, std::shared_ptr<AshButtonLock> pSupersedingLock = nullptr)
      : IntScriptableVariable(std::move(pName)), _supersedingLock(std::move(pSupersedingLock)) {}

  const std::shared_ptr<AshButtonLock>& SupersedingLock() const { return _supersedingLock; }
  int32_t SupersedingValue() const;
  int32_t ConcatenatedValue() const { return SupersedingValue() + GetValue(); }

  void AddTaskToLock(int32_t taskAmount);
  void ReleaseTaskFromLock(int32_t taskAmount);
  // The listener a lock keeps on its superseding lock: writes max(0, Value) back to this lock,
  // which raises this lock's own change event. The argument is not used.
  void SetValueFromParent(const int32_t& parentVal);
  // Registers (true) or unregisters (false) SetValueFromParent on the superseding lock.
  void ToggleRegisterToParents(bool pToggle);

  using IntScriptableVariable::RegisterVariableChangeListener;
  using IntScriptableVariable::UnregisterVariableChangeListener;
  void RegisterVariableChangeListener(const ValueListener& pListener) override;
  void UnregisterVariableChangeListener(const ValueListener& pListener) override;

 private:
  ValueListener ParentListener() { return ValueListener::From(this, &AshButtonLock::SetValueFromParent); }

  std::shared_ptr<AshButtonLock> _supersedingLock;
  // The value listeners registered on this lock (each once).
  std::vector<ValueListener> listeners;
};

}  // namespace vyk::quillon
