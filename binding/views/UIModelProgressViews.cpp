/*
 * Turns context numbers into progress figures and slider positions. The progress view reads its
 * inputs on a context change, writes the states before and after the gain at once, and then lets
 * Update move the current state between them until isFilled is set; all three go through
 * FillContext. The slider views read their keys on a context change and hand the number to
 * SetSliderValue, which sets it directly or, in the tweening view, may leave it to Update. The
 * flexible slider first reduces two numbers to a ratio and then uses the tweening it inherits.
 */
#include "binding/views/UIModelProgressViews.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/Time.h"
#include "core/SaturatingCast.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

namespace {
// A 64-bit value as it is, a 32-bit one widened, anything else 0.
int64_t GetLong(UIModelContextBase& pContext, const std::string& pKey) {
  library::Value value;
  if (!pContext.SearchWithKey(pKey, value, true)) return 0;
  if (const int64_t* wide = value.GetIf<int64_t>()) return *wide;
  if (const int32_t* narrow = value.GetIf<int32_t>()) return *narrow;
  return 0;
}

// A list of 64-bit values, or of 32-bit values widened; anything else is empty.
std::vector<int64_t> GetLongArray(UIModelContextBase& pContext, const std::string& pKey) {
  library::Value value;
  std::vector<int64_t> out;
  if (!pContext.SearchWithKey(pKey, value, true)) return out;
  const library::ValueListPtr& list = value.AsList();
  if (!list) return out;
  const bool allWide = std::all_of(list->begin(), list->end(), [](const library::Value& v) { return v.Is<int64_t>(); });
  const bool allNarrow = std::all_of(list->begin(), list->end(), [](const library::Value& v) { return v.Is<int32_t>(); });
  // A list that mixes both widths passes neither test and is dropped whole. Past this line one
  // test held for all entries, so the GetIf used below cannot return null.
  if (!allWide && !allNarrow) return out;
  out.reserve(list->size());
  for (const library::Value& entry : *list) {
    out.push_back(allWide ? *entry.GetIf<int64_t>() : static_cast<int64_t>(*entry.GetIf<int32_t>()));
  }
  return out;
}
}  // namespace

// --- progress values --------------------------------------------------------------------------

int64_t UIModelProgressValuesView::ProgressValue::Value() const {
  // With a maximum of 100, a value of 45.9 gives 45 and 130 gives 100. The cast saturates because
  // the largest 64-bit maximum rounds up as a float to a number that no longer fits.
  return library::SaturatingCast<int64_t>(std::trunc(std::min(value, static_cast<float>(maxValue))));
}

void UIModelProgressValuesView::ProgressValue::SetNextMaxValue(int64_t pMax) {
  // The comparison is strict: a value of exactly 100 against a maximum of 100 finishes the walk
  // with a full bar and no increment.
  if (value > static_cast<float>(pMax)) {
    value -= static_cast<float>(pMax);
    ++Increments;
  } else {
    HasFinished = true;
  }
  // Set in both branches, so a walk that runs out of maxima still reports the last one.
  maxValue = pMax;
}

UIModelProgressValuesView::ProgressValue UIModelProgressValuesView::GetProgressValue(int64_t pBase, int64_t pGain,
                                                                                     float pGainProgress,
                                                                                     const std::vector<int64_t>& pMaxima) {
  ProgressValue progress;
  // Example: base 80, gain 150, full progress and maxima 100 and 200 start at 230. The first
  // maximum leaves 130 with one increment, the second finishes, so the result is 130 of 200. With
  // 100 as the only maximum, 130 of 100 remains, a progress of 1.3.
  progress.value = static_cast<float>(pBase) + static_cast<float>(pGain) * pGainProgress;
  for (const int64_t maximum : pMaxima) {
    if (progress.HasFinished) break;
    progress.SetNextMaxValue(maximum);
  }
  return progress;
}

void UIModelProgressValuesView::QuickSetup() {
  if (Target.Get() == nullptr) Target = GetComponent<UIModelContextBase>();
}

void UIModelProgressValuesView::FillContext(const std::string& pPrefix, float pGainProgress) {
  UIModelContextBase* target = Target.Get();
  if (target == nullptr) return;
  const ProgressValue progress = GetProgressValue(originalAmount, gainAmount, pGainProgress, maxAmounts);
  target->SetValue(pPrefix + NUMBER_KEY, baseNumber + progress.Increments);
  target->SetValue(pPrefix + INCREMENT_KEY, progress.Increments);
  target->SetValue(pPrefix + HAS_INCREMENT_KEY, progress.Increments > 0);
  target->SetValue(pPrefix + AMOUNT_KEY, progress.Value());
  target->SetValue(pPrefix + MAX_AMOUNT_KEY, progress.MaxValue());
  target->SetValue(pPrefix + AMOUNT_OF_MAX_TEXT_KEY,
                   GameText::FormatGet("DIVIDE_SYMBOL", GameText::GetAmountStringOf(progress.Value()),
                                       GameText::GetAmountStringOf(progress.MaxValue())));
  // value is not capped: past the last step this exceeds 1.
  target->SetValue(pPrefix + PROGRESS_KEY, progress.Progress());
}

void UIModelProgressValuesView::RecalculateCurrent() {
  if (FillTime <= currentTime) {
    currentTime = FillTime;
    isFilled = true;
  }
  // A FillTime of 0 counts as complete at once, which also avoids dividing 0 by 0.
  const float progress = FillTime == 0 ? 1.0f : currentTime / FillTime;
  FillContext(CURRENT_PREFIX, progress);
}

void UIModelProgressValuesView::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  if (context == nullptr || BaseNumberKey.empty() || OriginalAmountKey.empty() || GainAmountKey.empty() ||
      MaxAmountsListKey.empty()) {
    return;
  }
  int32_t number = 0;
  if (!context->SearchWithKey(BaseNumberKey, number, true)) number = 0;
  const int64_t original = GetLong(*context, OriginalAmountKey);
  const int64_t gain = GetLong(*context, GainAmountKey);
  // This test must stay ahead of the assignments below, or a repeated context change would restart
  // a running fill.
  if (number == baseNumber && original == originalAmount && gain == gainAmount) return;
  baseNumber = number;
  originalAmount = original;
  gainAmount = gain;
  maxAmounts = GetLongArray(*context, MaxAmountsListKey);
  currentTime = 0;
  isFilled = false;
  FillContext(ORIGINAL_PREFIX, 0);
  FillContext(FINAL_PREFIX, 1);
  // Writes the current state in the same call, so it does not show the previous fill until the
  // next Update. With a FillTime of 0 it is already the final state.
  RecalculateCurrent();
}

void UIModelProgressValuesView::Update() {
  if (isFilled) return;
  // Writes first and adds the time afterwards. With a FillTime of 1 and frames of 0.5 seconds,
  // three updates write progress 0, 0.5 and 1, and the third ends the fill.
  RecalculateCurrent();
  currentTime += library::Time::Default().DeltaTime();
}

// --- sliders ----------------------------------------------------------------------------------

void UIModelSliderView::QuickSetup() {
  if (SliderComponent.Get() == nullptr) SliderComponent = GetComponent<engine::Slider>();
}

void UIModelSliderView::SetAtOnce(float pValue) {
  tweening = false;
  if (engine::Slider* slider = SliderComponent.Get()) slider->SetValue(pValue);
}

void UIModelSliderView::SetSliderValue(float pT) {
  engine::Slider* slider = SliderComponent.Get();
  if (slider == nullptr) return;
  // A tween starts from what the slider shows now, so a value arriving in mid-tween continues from
  // there without a jump.
  const float current = slider->value();
  bool tween = false;
  switch (Tween) {
    case TweenSettings::None:
      break;
    case TweenSettings::BiDirectional:
      tween = true;
      break;
    case TweenSettings::UpwardsOnly:
      // At 0.4, a new 0.7 tweens while 0.2 or an equal 0.4 is set at once; DownwardsOnly mirrors
      // this.
      tween = pT > current;
      break;
    case TweenSettings::DownwardsOnly:
      tween = pT < current;
      break;
    case TweenSettings::InstantInverse:
      // For example, 0.3 sets -0.7, and 1 or more sets 0.
      SetAtOnce(std::min(pT, 1.0f) - 1.0f);
      return;
  }
  if (!tween) {
    SetAtOnce(pT);
    return;
  }
  tweening = true;
  tweenFrom = current;
  tweenTo = pT;
  // The delay is counted from this zero, so it applies anew to each tween.
  tweenElapsed = 0;
}

void UIModelSliderView::Update() {
  if (!tweening) return;
  engine::Slider* slider = SliderComponent.Get();
  if (slider == nullptr) {
    tweening = false;
    return;
  }
  tweenElapsed += library::Time::Default().DeltaTime();
  if (tweenElapsed < TweenDelay) return;
  // With a delay of 0.5 and a duration of 2, 1.5 seconds elapsed give 0.5. A duration of 0 or less
  // jumps to the end once the delay is over.
  const float progress = TweenDuration > 0 ? std::min(1.0f, (tweenElapsed - TweenDelay) / TweenDuration) : 1.0f;
  slider->SetValue(tweenFrom + (tweenTo - tweenFrom) * progress);
  if (progress >= 1.0f) tweening = false;
}

void UIModelSliderView::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  if (context == nullptr) return;
  float t = 0;
  if (context->SearchWithKey(Key, t, EnableRecursiveSearch)) SetSliderValue(t);
}

void UIModelSliderMaximumView::QuickSetup() {
  if (SliderComponent.Get() == nullptr) SliderComponent = GetComponent<engine::Slider>();
}

void UIModelSliderMaximumView::SetSliderValue(float pT) {
  engine::Slider* slider = SliderComponent.Get();
  if (slider == nullptr) return;
  slider->SetMaxValue(pT);
  // Pulls the value between 0 and the new maximum: 80 becomes 50 under a maximum of 50. The min
  // and max keep the bounds in order for a negative maximum, as std::clamp requires.
  slider->SetValue(std::clamp(slider->value(), std::min(0.0f, pT), std::max(0.0f, pT)));
}

void UIModelSliderMaximumView::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  if (context == nullptr) return;
  float t = 0;
  if (context->SearchWithKey(Key, t, EnableRecursiveSearch)) SetSliderValue(t);
}

float UIModelFlexibleSliderView::Ratio(int64_t pValue, int64_t pMaximum) {
  // The division is done in floats, so a maximum of 0 gives an infinity that the clamp turns into
  // 0 or 1, or NaN for 0 over 0, which the clamp would let through.
  const float ratio = static_cast<float>(pValue) / static_cast<float>(pMaximum);
  // 0 over 0 has no ratio: the bar shows empty.
  if (std::isnan(ratio)) return 0.0f;
  return std::clamp(ratio, 0.0f, 1.0f);
}

void UIModelFlexibleSliderView::HandleContextChanged() {
  // Does not call the slider view's own handler, which would put the raw Key value on the slider
  // instead of the ratio.
  UIModelContextBase* context = GetModel();
  engine::Slider* slider = SliderComponent.Get();
  if (context == nullptr || slider == nullptr) return;
  int64_t maximum = 0;
  int64_t value = 0;
  if (!context->SearchWithKey(MaxValueKey, maximum, EnableRecursiveSearch)) return;
  if (!context->SearchWithKey(Key, value, EnableRecursiveSearch)) return;
  // Whole numbers are switched off because on a range of 0 to 1 they would leave only empty and
  // full. The range is set before the value that relies on it.
  slider->SetWholeNumbers(false);
  slider->SetMaxValue(1);
  SetSliderValue(Ratio(value, maximum));
}

}  // namespace vyk::quillon
