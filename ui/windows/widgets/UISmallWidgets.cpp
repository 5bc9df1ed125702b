#include "ui/windows/widgets/UISmallWidgets.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TweenTransform.h"

namespace vyk::quillon {

void UIAccordionIndicator::OnValueChanged(bool pState) {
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
}

void UISlider::OnPointerUp(const engine::PointerEventData& pEventData) {
  engine::Slider::OnPointerUp(pEventData);
  if (!isEditing) return;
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
  Shown(true);
  if (engine::Text* label = AmountLabel.Get()) label->SetText("!");
  if (engine::Image* icon = Icon.Get()) icon->SetSprite(GreenIconSprite);
}

}  // namespace vyk::quillon
