#pragma once
// StatefulObject: a scene component with named states, each a scene object; setting a state
// shows that state's object and hides every other state's object.
//
// Guarantees:
//   - SetState(name, force): unless forced, a request for the current state's name answers true
//     and changes nothing. Otherwise every entry is switched, from the last to the first: an entry
//     of that name (ordinal, never an empty name) is shown, every other one hidden. Entries that
//     share the name are all shown; the one with the lowest index becomes current. Entries
//     without an object take part in the search; only their missing object is not switched.
//   - A name no entry has leaves every state hidden and no state current, and answers false,
//     unless SetDefaultStateOnBadStateRequest is set: then the answer is that of setting the
//     default state, except when the name is the default's own name in any letter case (no
//     second fallback).
//   - GetCurrentStateIndex, GetCurrentState and GetStateFromName search from the last entry, so
//     for duplicate names they answer the highest index.
//   - SetToNextState and SetToRandomState on a list without entries answer false and change
//     nothing.
//   - Enabling the component with no current state, or one without a name or an object, sets
//     the default state: defaultStateName, which takes the first entry's name when it is empty.
//
// A copy (Instantiate) takes the states, with the state objects inside the copied subtree
// replaced by their copies; its current state is the original's.
//
// Main thread only.

#include <optional>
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
    bool IsValid() const { return !StateName.empty() && StateObject.Get() != nullptr; }
  };

  // Set in the scene.
  std::string defaultStateName;
  std::vector<StateEntry> stateEntries;
  bool SetDefaultStateOnBadStateRequest = false;

  // Whether a state of that name (or the default, when falling back) is now current.
  virtual bool SetState(const std::string& pState, bool pForce);
  virtual void SetState(const std::string& pState) { SetState(pState, false); }
  void SetToDefaultState();
  // The entry after the current one (the first after the last, and without a current state).
  bool SetToNextState();
  bool SetToRandomState();

  bool HasState(const std::string& pState) const;
  bool IsEntry(const engine::GameObject* pSceneObject) const;
  const StateEntry* GetStateFromIndex(int pIndex) const;
  const StateEntry* GetStateFromName(const std::string& pStateName) const;
  int GetCurrentStateIndex() const;
  const StateEntry* GetCurrentState() const;
  // The state shown last; none after a failed request.
  const StateEntry* CurrentState() const { return currentState ? &*currentState : nullptr; }
  // The current state's name; empty without one.
  const std::string& CurrentStateName() const;
  size_t StateCount() const { return stateEntries.size(); }
  const std::vector<StateEntry>& StateEntries() const { return stateEntries; }
  std::vector<std::string> GetStateNames() const;
  // Scene building: one state per direct child of the target, named after it; the default is
  // the first child's name (empty without children). Activates the target.
  void SetupValuesFromTarget(engine::GameObject* pTarget);

 protected:
  void OnEnable() override;
  // For state objects that switch their entries their own way.
  void SetCurrentState(std::optional<StateEntry> pState) { currentState = std::move(pState); }

 private:
  std::optional<StateEntry> currentState;
};

}  // namespace vyk::quillon
