#pragma once
// Selectable: the base of the UI controls a player can press or switch (buttons, toggles). It
// holds the interactable state and the control's look per state; what a press does is the
// control's own.
//
// What holds:
// - The state is Disabled while the control is not interactable, Pressed while a pointer is
//   down on it, Normal otherwise. Each change of state (a press, its release, a change of the
//   interactable flag, enabling) runs DoStateTransition; enabling and disabling transition at
//   once (disabling to Normal).
// - The colour-tint transition cross-fades the target graphic (none: nothing) to the state's
//   colour of the colour block times its multiplier, over the block's fade duration on unscaled
//   time, alpha included.
// - A copy (Instantiate) whose target graphic lies in the copied subtree tints the copy of it.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"

namespace vyk::engine {

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

struct ColorBlock {
  Vector4 normalColor{1, 1, 1, 1};
  Vector4 highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Vector4 pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Vector4 selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Vector4 disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  Vector4 ColorOf(SelectionState pState) const;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };

  Transition transition = Transition::ColorTint;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool pValue);
  // Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& pValue) { colors_ = pValue; }
  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* pGraphic) { targetGraphic_ = pGraphic; }
  SelectionState currentSelectionState() const;

  void OnPointerDown(const PointerEventData& pEventData) override;
  void OnPointerUp(const PointerEventData& pEventData) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& pOther);

  // Shows the look of a state; the base runs the colour tint.
  virtual void DoStateTransition(SelectionState pState, bool pInstant);
  void OnEnable() override { DoStateTransition(currentSelectionState(), true); }
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool isPointerDown_ = false;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
};

}  // namespace vyk::engine
