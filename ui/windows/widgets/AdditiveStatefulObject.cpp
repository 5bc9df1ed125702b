/*
 * Keeps a list of the entries now shown and switches their game objects on and off to match it.
 * SetState rebuilds the list, AddState appends to it and RemoveAdditiveState erases from it.
 * Entries may share an object, so hiding is done before showing.
 */
#include "ui/windows/widgets/AdditiveStatefulObject.h"

#include <algorithm>

namespace vyk::quillon {

bool AdditiveStatefulObject::IsActive(const std::string& pState) const {
  return std::any_of(activeStates.begin(), activeStates.end(), [&](const StateEntry& e) { return e.StateName == pState; });
}

bool AdditiveStatefulObject::SetState(const std::string& pState, bool pForce) {
  // This also leaves added states alone: with "A" current and "B" added, an unforced SetState("A")
  // keeps "B" shown.
  if (!pForce && CurrentState() != nullptr && CurrentState()->StateName == pState) return true;
  activeStates.clear();
  for (const StateEntry& entry : stateEntries) {
    isTarget = entry.StateName == pState;
    if (isTarget) activeStates.push_back(entry);
    // Matching entries are hidden too and shown in a second pass; in a single pass, a later entry
    // sharing the object could hide it again.
    if (engine::GameObject* object = entry.StateObject.Get()) object->SetActive(false);
  }
  for (const StateEntry& entry : activeStates) {
    if (engine::GameObject* object = entry.StateObject.Get()) object->SetActive(true);
  }
  if (activeStates.empty()) return false;
  SetCurrentState(activeStates.front());
  return true;
}

bool AdditiveStatefulObject::AddState(const std::string& pState) {
  if (activeStates.empty()) return SetState(pState, true);
  if (IsActive(pState)) return false;
  for (auto it = stateEntries.rbegin(); it != stateEntries.rend(); ++it) {
    // An entry without an object is not listed as active by this path, though SetState does list
    // it.
    if (it->StateName != pState || it->StateName.empty() || it->StateObject.Get() == nullptr) continue;
    activeStates.push_back(*it);
    it->StateObject.Get()->SetActive(true);
  }
  return true;
}

bool AdditiveStatefulObject::RemoveAdditiveState(const std::string& pState) {
  if (activeStates.size() < 2) return false;
  for (const StateEntry& entry : activeStates) {
    if (entry.StateName != pState) continue;
    if (engine::GameObject* object = entry.StateObject.Get()) object->SetActive(false);
  }
  activeStates.erase(std::remove_if(activeStates.begin(), activeStates.end(),
                                    [&](const StateEntry& e) { return e.StateName == pState; }),
                     activeStates.end());
  // An object shared with a state that stays shown stays shown.
  for (const StateEntry& entry : activeStates) {
    if (engine::GameObject* object = entry.StateObject.Get()) object->SetActive(true);
  }
  return true;
}

}  // namespace vyk::quillon
