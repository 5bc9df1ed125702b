#pragma once
// Button: a UI button with a click event.
//
// What holds:
// - A pointer click (OnPointerClick) with the left button on a button that is enabled, on an
//   object active in the hierarchy, and interactable raises onClick; anything else is ignored.
// - Click() is the press of a player's finger: a left-button pointer click; it says whether the
//   button could be pressed (a derived button may handle the click its own way).
// - A submit (OnSubmit, a press without a pointer) raises onClick under the same conditions
//   and shows the pressed state, which returns to the current state after the colour block's
//   fade duration (unscaled time; at once on an inactive object).
// - Code that must run the listeners regardless calls onClick.Invoke() (see UIEvent.h for the
//   delivery rules).
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
 public:
  Button() = default;

  UIEvent<> onClick;

  // A left-button pointer click; false when the button cannot be pressed.
  bool Click() {
    const bool pressable = IsInteractable();
    OnPointerClick(PointerEventData{});
    return pressable;
  }

  void OnPointerClick(const PointerEventData& pEventData) override {
    if (pEventData.button != InputButton::Left) return;
    Press();
  }
  void OnSubmit(const BaseEventData& pEventData) override;

 protected:
  // Raises onClick when the button can be pressed.
  void Press() {
    if (IsInteractable()) onClick.Invoke();
  }

 private:
  // Returns the submit's pressed look to the current state after pDuration of unscaled time.
  Routine FinishSubmit(float pDuration);
};

}  // namespace vyk::engine
