/*
 * Switches between named states by activating the objects of the matching entries and deactivating
 * the others. SetState does the switching; the default, next and random variants only choose a
 * name and force it through. The current state is held as a copy of an entry, and its index is
 * found again by name when asked for.
 */
#include "binding/views/StatefulObject.h"

#include "core/Utf16.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

// A valid state survives being disabled and enabled again; the default is applied only when there
// is none.
void StatefulObject::OnEnable() {
  if (!currentState || !currentState->IsValid()) SetToDefaultState();
}

bool StatefulObject::SetState(const std::string& pState, bool pForce) {
  // Without force, asking for the current state leaves the objects untouched.
  if (!pForce && currentState && currentState->StateName == pState) return true;
  // Emptied first, so that after the loop it tells whether any entry matched.
  currentState.reset();
  for (size_t i = stateEntries.size(); i-- > 0;) {
    const StateEntry& entry = stateEntries[i];
    // An entry without a name never matches, so its object is switched off by every pass.
    const bool match = !entry.StateName.empty() && entry.StateName == pState;
    // The lowest index of a shared name is met last.
    if (match) currentState = entry;
    if (engine::GameObject* object = entry.StateObject.Get()) object->SetActive(match);
  }
  if (currentState) return true;
  // On false, no state is current and the entries' objects are off. With the fallback on, true may
  // mean that the default was applied instead of the requested state.
  if (!SetDefaultStateOnBadStateRequest || library::EqualsIgnoreCaseAscii(pState, defaultStateName)) return false;
  // The default's own request cannot come back here: its name equals itself.
  return SetState(defaultStateName, pForce);
}

void StatefulObject::SetToDefaultState() {
  if (defaultStateName.empty()) {
    if (stateEntries.empty()) return;
    // The first entry's name is stored, so it stays the default for later calls.
    defaultStateName = stateEntries.front().StateName;
  }
  SetState(defaultStateName, true);
}

bool StatefulObject::SetToNextState() {
  if (stateEntries.empty()) return false;
  const int count = static_cast<int>(stateEntries.size());
  // With no current state the index is -1, which leads to entry 0; with 3 entries, index 2 wraps
  // to 0.
  const int next = (GetCurrentStateIndex() + 1) % count;
  return SetState(stateEntries[static_cast<size_t>(next)].StateName, true);
}

bool StatefulObject::SetToRandomState() {
  if (stateEntries.empty()) return false;
  const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(stateEntries.size()));
  return SetState(stateEntries[static_cast<size_t>(pick)].StateName, true);
}

bool StatefulObject::HasState(const std::string& pState) const {
  for (const StateEntry& entry : stateEntries) {
    if (entry.StateName == pState) return true;
  }
  return false;
}

bool StatefulObject::IsEntry(const engine::GameObject* pSceneObject) const {
  // An entry whose object is gone also yields null, so a null argument would match it without this
  // check.
  if (pSceneObject == nullptr) return false;
  for (const StateEntry& entry : stateEntries) {
    if (entry.StateObject.Get() == pSceneObject) return true;
  }
  return false;
}

// Callers may pass any index; GetCurrentState relies on -1 giving null.
const StatefulObject::StateEntry* StatefulObject::GetStateFromIndex(int pIndex) const {
  if (pIndex < 0 || pIndex >= static_cast<int>(stateEntries.size())) return nullptr;
  return &stateEntries[static_cast<size_t>(pIndex)];
}

const StatefulObject::StateEntry* StatefulObject::GetStateFromName(const std::string& pStateName) const {
  for (size_t i = stateEntries.size(); i-- > 0;) {
    if (stateEntries[i].StateName == pStateName) return &stateEntries[i];
  }
  return nullptr;
}

int StatefulObject::GetCurrentStateIndex() const {
  if (!currentState) return -1;
  // Searched from the end, so a shared name gives its highest index: with A, A, B and A current
  // the result is 1, and the next state is B.
  for (size_t i = stateEntries.size(); i-- > 0;) {
    const std::string& name = stateEntries[i].StateName;
    if (!name.empty() && name == currentState->StateName) return static_cast<int>(i);
  }
  return -1;
}

const StatefulObject::StateEntry* StatefulObject::GetCurrentState() const { return GetStateFromIndex(GetCurrentStateIndex()); }

const std::string& StatefulObject::CurrentStateName() const {
  // Outlives the call, so a reference can be returned even without a current state.
  static const std::string none;
  return currentState ? currentState->StateName : none;
}

std::vector<std::string> StatefulObject::GetStateNames() const {
  std::vector<std::string> names;
  names.reserve(stateEntries.size());
  for (const StateEntry& entry : stateEntries) names.push_back(entry.StateName);
  return names;
}

// Replaces the entries with the target's direct children, in sibling order, each named after its
// object. The first becomes the default; no state is applied here.
void StatefulObject::SetupValuesFromTarget(engine::GameObject* pTarget) {
  if (pTarget == nullptr) return;
  pTarget->SetActive(true);
  stateEntries.clear();
  engine::Transform* root = pTarget->transform();
  for (int i = 0; i < root->childCount(); ++i) {
    engine::GameObject* child = root->GetChild(i)->gameObject();
    stateEntries.push_back({child->name(), engine::Ref<engine::GameObject>(child)});
  }
  defaultStateName = stateEntries.empty() ? std::string() : stateEntries.front().StateName;
}

}  // namespace vyk::quillon
