/*
 * Closes or resets the entity's window stack and switches its IComponentEnabler as the object
 * passes between pool and game, caching both parts.
 */
#include "map/scene/MapEntityPoolHandler.h"

#include "platform/engine/GameObject.h"

namespace vyk::quillon::map {

void MapEntityPoolHandler::Awake() { cachedComponentEnabler = GetComponent<IComponentEnabler>(); }

WindowUIStack* MapEntityPoolHandler::UIStack() {
  // The flag, not the pointer, marks the search as done, so an object without a stack is searched
  // only once.
  if (!lookedUpStack) {
    lookedUpStack = true;
    cachedUIStack = GetComponentInChildren<WindowUIStack>(true);
  }
  return cachedUIStack;
}

void MapEntityPoolHandler::SetEnablerState(bool pEnabled) {
  if (cachedComponentEnabler == nullptr) cachedComponentEnabler = GetComponent<IComponentEnabler>();
  if (cachedComponentEnabler != nullptr && cachedComponentEnabler->IsEnabled() != pEnabled) {
    cachedComponentEnabler->Enable(pEnabled);
  }
}

void MapEntityPoolHandler::PrepareForReturningToPool() {
  if (HandleUIStack) {
    if (WindowUIStack* stack = UIStack()) {
      if (stack->GetStackLayerIndexMap().count(INFO_LAYER) != 0) stack->CloseAll(INFO_LAYER);
    }
  }
  SetEnablerState(false);
}

void MapEntityPoolHandler::Reset() {
  SetEnablerState(false);
  // A stack that UIStack() has not looked up yet is left alone here.
  if (HandleUIStack && lookedUpStack && cachedUIStack != nullptr) cachedUIStack->ResetStack();
}

}  // namespace vyk::quillon::map
