#pragma once
// AdditiveStatefulObject: a state object that can show several of its states at once.
//
// What holds (names matched ordinally):
// - SetState(name) shows every entry of that name and hides all others; the current state
//   becomes the first of them. A name no entry has hides everything, answers false and keeps the
//   current state. Unless forced, asking for the current state answers true and changes nothing.
// - AddState shows one more state beside the ones shown (with none shown it is a forced
//   SetState); a state already shown is refused.
// - RemoveAdditiveState hides a state while at least one other stays shown; the last state
//   cannot be removed. The current state is not changed.
//
// Main thread only.

#include <string>
#include <vector>

#include "binding/views/StatefulObject.h"

namespace vyk::quillon {

class AdditiveStatefulObject final : public engine::Cloneable<AdditiveStatefulObject, StatefulObject> {
 public:
  AdditiveStatefulObject() = default;
  // A copy shows the same states on the copy's own objects.
  AdditiveStatefulObject(const AdditiveStatefulObject& pOther) : Cloneable(pOther), activeStates(pOther.activeStates) {}
  AdditiveStatefulObject& operator=(const AdditiveStatefulObject&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    for (StateEntry& entry : activeStates) entry.StateObject = pMap.CopyOf(entry.StateObject.Get());
  }

  bool SetState(const std::string& pState, bool pForce) override;
  void SetState(const std::string& pState) override { SetState(pState, false); }
  bool AddState(const std::string& pState);
  bool RemoveAdditiveState(const std::string& pState);
  const std::vector<StateEntry>& ActiveStates() const { return activeStates; }

 private:
  bool IsActive(const std::string& pState) const;
  std::vector<StateEntry> activeStates;
  bool isTarget = false;  // scratch of the state walks
};

}  // namespace vyk::quillon
