#pragma once
// Small widgets placed in the editor and driven by their windows:
//   UIAccordionIndicator  an arrow that turns half a turn from a fixed start when its section
//                         opens (from 0) or closes (from 180 degrees), over 0.3 s
//   UISlider              a slider that reports the end of a drag (OnDidEndEditing with its
//                         value); a value changed by code raises nothing. A press and every
//                         drag step of the pressing pointer move the value to the pointer's
//                         place along the slider's width (left edge the minimum, right edge the
//                         maximum, clamped); a slider without width keeps its value.
//   AmountNote            a numeric badge: hidden at 0, the single-digit sprite up to 9, the
//                         double-digit one above; "!" with the green sprite when waiting
//
// Main thread only.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class UIAccordionIndicator final : public engine::Cloneable<UIAccordionIndicator> {
 public:
  static constexpr float DUARTION = 0.3f;
  static constexpr engine::Vector3 ROTATION_SETTING{0, 0, 180};

  void OnValueChanged(bool pState);
  static float GetStateValue(bool pState) { return pState ? 0.0f : 1.0f; }
};

class UISlider final : public engine::Cloneable<UISlider, engine::Slider>, public engine::IDragHandler {
 public:
  using UISliderValueDidChangeEvent = engine::UIEvent<float>;
  UISliderValueDidChangeEvent OnDidEndEditing;

  bool IsEditing() const { return isEditing; }
  void OnPointerDown(const engine::PointerEventData& pEventData) override;
  void OnPointerUp(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& pEventData) override;

 private:
  void MoveToPointer(const engine::PointerEventData& pEventData);
  bool isEditing = false;
};

class AmountNote final : public engine::Cloneable<AmountNote> {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> AmountLabel;
  std::string SingleDigitRedIconSprite;
  std::string DoubleDigitRedIconSprite;
  std::string GreenIconSprite;

  // A copy shows its badge on the copy's own icon and label.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(Icon, pMap);
    engine::RemapToCopy(AmountLabel, pMap);
  }

  void SetAvailble(int32_t pAmount);
  void SetCompletedWaiting();

 private:
  void Shown(bool pShown);
};

}  // namespace vyk::quillon
