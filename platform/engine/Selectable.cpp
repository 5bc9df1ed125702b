#include "platform/engine/Selectable.h"

#include "platform/engine/CloneRemap.h"

namespace vyk::engine {

Vector4 ColorBlock::ColorOf(SelectionState pState) const {
  Vector4 color = normalColor;
  switch (pState) {
    case SelectionState::Normal: color = normalColor; break;
    case SelectionState::Highlighted: color = highlightedColor; break;
    case SelectionState::Pressed: color = pressedColor; break;
    case SelectionState::Selected: color = selectedColor; break;
    case SelectionState::Disabled: color = disabledColor; break;
  }
  return Vector4{color.x * colorMultiplier, color.y * colorMultiplier, color.z * colorMultiplier,
                 color.w * colorMultiplier};
}

Selectable::Selectable(const Selectable& pOther)
    : Component(pOther),
      IPointerDownHandler(pOther),
      IPointerUpHandler(pOther),
      transition(pOther.transition),
      interactable_(pOther.interactable_),
      colors_(pOther.colors_),
      targetGraphic_(pOther.targetGraphic_) {
  CloneRemap::AddFixup([this](const CloneRemap& pMap) {
    if (Graphic* graphic = targetGraphic_.Get()) targetGraphic_ = pMap.CopyOfAs(graphic);
  });
}

SelectionState Selectable::currentSelectionState() const {
  if (!interactable_) return SelectionState::Disabled;
  return isPointerDown_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::SetInteractable(bool pValue) {
  if (interactable_ == pValue) return;
  interactable_ = pValue;
  if (!interactable_) isPointerDown_ = false;
  if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerDown(const PointerEventData& pEventData) {
  if (pEventData.button != InputButton::Left || !IsInteractable()) return;
  isPointerDown_ = true;
  DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerUp(const PointerEventData& pEventData) {
  if (pEventData.button != InputButton::Left || !isPointerDown_) return;
  isPointerDown_ = false;
  DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnDisable() {
  isPointerDown_ = false;
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::DoStateTransition(SelectionState pState, bool pInstant) {
  if (transition != Transition::ColorTint) return;
  if (Graphic* graphic = targetGraphic_.Get()) {
    graphic->CrossFadeColor(colors_.ColorOf(pState), pInstant ? 0.0f : colors_.fadeDuration, true, true);
  }
}

}  // namespace vyk::engine
