#pragma once
// Selectable: the base of the UI controls a player can press or switch (buttons, toggles). It
// holds the interactable state; what a press does is the control's own.
//
// Main thread only.

#include "platform/engine/Component.h"

namespace vyk::engine {

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool pValue) { interactable_ = pValue; }

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;

 private:
  bool interactable_ = true;
};

}  // namespace vyk::engine
