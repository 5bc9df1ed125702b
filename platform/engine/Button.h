#pragma once
// Button: a UI button with a click event.
//
// Click() is the press of a player's finger: it raises onClick only when the
// button is enabled, on an object active in the hierarchy, and interactable,
// and says whether it did. Code that must run the listeners regardless calls
// onClick.Invoke() (see UIEvent.h for the delivery rules).
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {

class Button final : public Cloneable<Button, Selectable> {
 public:
  UIEvent<> onClick;

  // A press; false (and nothing raised) when the button cannot be pressed.
  bool Click() {
    if (!isActiveAndEnabled() || !interactable()) return false;
    onClick.Invoke();
    return true;
  }
};

}  // namespace vyk::engine
