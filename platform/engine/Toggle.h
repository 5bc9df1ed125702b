#pragma once
// Toggle: a UI switch with an on state and a value-changed event.
//
// SetIsOn changes the state and raises onValueChanged with the new state when it changed.
// Code that must raise the event without changing the state calls onValueChanged.Invoke(v).
//
// Main thread only.

#include "platform/engine/Selectable.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {

class Toggle final : public Cloneable<Toggle, Selectable> {
 public:
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool pValue) {
    if (isOn_ == pValue) return;
    isOn_ = pValue;
    onValueChanged.Invoke(pValue);
  }

 private:
  bool isOn_ = false;
};

}  // namespace vyk::engine
