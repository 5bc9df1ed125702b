#pragma once
// StatefulObject: a scene component with named states, each a scene object; the object of the
// current state is shown and the others hidden.
//
// SetState(name, force): unless forced, nothing when that state is current; otherwise the
// state of that name (ordinal) is shown and every other one hidden. A name no state has changes
// nothing, or switches to the default state when SetDefaultStateOnBadStateRequest is set. The
// default state is defaultStateName, the first state's name when that is empty. Enabling with
// no current state (one with a name and an object) switches to the default state.
//
// A copy (Instantiate) takes the states, with the state objects inside the copied subtree
// replaced by their copies; its current state is the original's.
//
// Main thread only.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class StatefulObject : public engine::Cloneable<StatefulObject> {
 public:
  StatefulObject() = default;
  StatefulObject(const StatefulObject& pOther);

  struct StateEntry {
    std::string StateName;
    engine::Ref<engine::GameObject> StateObject;
  };

  std::string defaultStateName;
  StateEntry currentState;
  std::vector<StateEntry> stateEntries;
  bool SetDefaultStateOnBadStateRequest = false;

  void OnEnable() override;
  // Whether the state was switched to (or already current).
  virtual bool SetState(const std::string& pState, bool pForce);
  virtual void SetState(const std::string& pState) { SetState(pState, false); }
  void SetToDefaultState();

  bool HasState(const std::string& pState) const;
  size_t StateCount() const { return stateEntries.size(); }
  const std::vector<StateEntry>& StateEntries() const { return stateEntries; }
  const std::string& CurrentStateName() const { return currentState.StateName; }
};

}  // namespace vyk::quillon
