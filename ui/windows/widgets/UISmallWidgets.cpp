/*
 * Turns input events and setter calls into widget state. The arrow reuses one rotation tween; the
 * slider links press, drag and release through an editing flag; the badge sets visibility before
 * text and sprite.
 */
#include "ui/windows/widgets/UISmallWidgets.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TweenTransform.h"

namespace vyk::quillon {

void UIAccordionIndicator::OnValueChanged(bool pState) {
  // Opening turns from 0 to 180 and closing from 180 to 360, so each turn ends at the angle where
  // the other starts.
  const engine::Vector3 start = ROTATION_SETTING * GetStateValue(pState);
  transform()->SetLocalRotation(engine::Quaternion::Euler(start));
  auto* turn = GetComponent<tween::TweenRotation>();
  if (turn == nullptr) turn = gameObject()->AddComponent<tween::TweenRotation>();
  turn->duration = DUARTION;
  turn->from = start;
  turn->to = start + ROTATION_SETTING;
  turn->ResetToBeginning();
  turn->PlayForward();
}

void UISlider::OnPointerDown(const engine::PointerEventData& pEventData) {
  engine::Slider::OnPointerDown(pEventData);
  isEditing = true;
  // Runs after the base handler, so the pointer's place has the last say on the value.
  MoveToPointer(pEventData);
}

void UISlider::OnDrag(const engine::PointerEventData& pEventData) {
  if (isEditing) MoveToPointer(pEventData);
}

void UISlider::MoveToPointer(const engine::PointerEventData& pEventData) {
  const auto* rect = GetComponent<engine::RectTransform>();
  engine::Vector2 local;
  if (rect == nullptr || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, pEventData.position,
                                                                                           pEventData.pressEventCamera, local)) {
    return;
  }
  const engine::Rect area = rect->rect();
  // The negated test also rejects a NaN width before the division.
  if (!(area.width > 0)) return;
  // With area.x -100, width 200 and local.x 50 this gives 150 / 200 = 0.75.
  SetNormalizedValue((local.x - area.x) / area.width);
}

void UISlider::OnPointerUp(const engine::PointerEventData& pEventData) {
  engine::Slider::OnPointerUp(pEventData);
  if (!isEditing) return;
  // Cleared before the event, so a listener that asks IsEditing gets false.
  isEditing = false;
  OnDidEndEditing.Invoke(value());
}

void AmountNote::Shown(bool pShown) {
  if (engine::Image* icon = Icon.Get()) icon->SetEnabled(pShown);
  if (engine::Text* label = AmountLabel.Get()) label->SetEnabled(pShown);
}

void AmountNote::SetAvailble(int32_t pAmount) {
  Shown(pAmount > 0);
  if (engine::Text* label = AmountLabel.Get()) label->SetText(std::to_string(pAmount));
  if (engine::Image* icon = Icon.Get()) icon->SetSprite(pAmount > 9 ? DoubleDigitRedIconSprite : SingleDigitRedIconSprite);
}

void AmountNote::SetCompletedWaiting() {
  // An earlier amount of 0 may have disabled both parts, so they are enabled again.
  Shown(true);
  if (engine::Text* label = AmountLabel.Get()) label->SetText("!");
  if (engine::Image* icon = Icon.Get()) icon->SetSprite(GreenIconSprite);
}

}  // namespace vyk::quillon
