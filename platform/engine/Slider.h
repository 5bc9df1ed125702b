#pragma once
// Slider: a UI control holding a number between a minimum and a maximum.
//
// What holds:
// - value is always within [minValue, maxValue] (with wholeNumbers, also rounded to the
//   nearest whole number, halves to even); setting the bounds clamps it again.
// - SetValue raises onValueChanged with the new value only when the stored value changed;
//   SetValueWithoutNotify never raises it.
// - normalizedValue is (value - min) / (max - min), 0 when the bounds are equal.
//
// Main thread only.

#include <algorithm>
#include <cmath>

#include "platform/engine/Component.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {

class Slider : public Cloneable<Slider, Selectable> {
 public:
  UIEvent<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const { return value_; }

  void SetMinValue(float pValue) {
    minValue_ = pValue;
    SetValue(value_);
  }
  void SetMaxValue(float pValue) {
    maxValue_ = pValue;
    SetValue(value_);
  }
  void SetWholeNumbers(bool pValue) {
    wholeNumbers_ = pValue;
    SetValue(value_);
  }
  void SetValue(float pValue) { Set(pValue, true); }
  void SetValueWithoutNotify(float pValue) { Set(pValue, false); }

  float normalizedValue() const {
    const float span = maxValue_ - minValue_;
    return span == 0 ? 0.0f : (value_ - minValue_) / span;
  }
  void SetNormalizedValue(float pValue) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(pValue, 0.0f, 1.0f)); }

 private:
  void Set(float pValue, bool pNotify) {
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    float next = std::clamp(pValue, low, high);
    if (wholeNumbers_) next = std::nearbyint(next);
    if (next == value_) return;
    value_ = next;
    if (pNotify) onValueChanged.Invoke(value_);
  }

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace vyk::engine
