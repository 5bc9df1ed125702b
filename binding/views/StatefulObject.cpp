#include "binding/views/StatefulObject.h"

#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

StatefulObject::StatefulObject(const StatefulObject& pOther)
    : Cloneable(pOther),
      defaultStateName(pOther.defaultStateName),
      currentState(pOther.currentState),
      stateEntries(pOther.stateEntries),
      SetDefaultStateOnBadStateRequest(pOther.SetDefaultStateOnBadStateRequest) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (StateEntry& entry : stateEntries) entry.StateObject = pMap.CopyOf(entry.StateObject.Get());
    currentState.StateObject = pMap.CopyOf(currentState.StateObject.Get());
  });
}

void StatefulObject::OnEnable() {
  if (currentState.StateName.empty() || currentState.StateObject.Get() == nullptr) SetToDefaultState();
}

bool StatefulObject::SetState(const std::string& pState, bool pForce) {
  if (!pForce && currentState.StateObject.Get() != nullptr && currentState.StateName == pState) return true;
  const StateEntry* chosen = nullptr;
  for (const StateEntry& entry : stateEntries) {
    if (entry.StateName == pState) {
      chosen = &entry;
      break;
    }
  }
  if (chosen == nullptr) {
    if (SetDefaultStateOnBadStateRequest && !stateEntries.empty()) {
      const std::string fallback = defaultStateName.empty() ? stateEntries.front().StateName : defaultStateName;
      // A default name no state has must not fall back again.
      if (fallback != pState && HasState(fallback)) return SetState(fallback, pForce);
    }
    return false;
  }
  const StateEntry shown = *chosen;
  for (const StateEntry& entry : stateEntries) {
    engine::GameObject* object = entry.StateObject.Get();
    if (object != nullptr && object != shown.StateObject.Get()) object->SetActive(false);
  }
  if (engine::GameObject* object = shown.StateObject.Get()) object->SetActive(true);
  currentState = shown;
  return true;
}

void StatefulObject::SetToDefaultState() {
  if (stateEntries.empty()) return;
  SetState(defaultStateName.empty() ? stateEntries.front().StateName : defaultStateName);
}

bool StatefulObject::HasState(const std::string& pState) const {
  for (const StateEntry& entry : stateEntries) {
    if (entry.StateName == pState) return true;
  }
  return false;
}

}  // namespace vyk::quillon
