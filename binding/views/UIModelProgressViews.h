#pragma once
// The progress and slider views (all at whole-context changes of their context):
//   UIModelProgressValuesView  an amount that grows by a gain across a ladder of per-step maxima,
//                              written into Target as three moments: "Original/" (before the
//                              gain), "Final/" (after it) and "Current/", which moves from the
//                              first to the second over FillTime seconds of frame time
//   UIModelSliderView          a slider's value from Key, at once or tweened (TweenSettings)
//   UIModelSliderMaximumView   a slider's maximum from Key
//   UIModelFlexibleSliderView  a slider on 0..1 showing Key / MaxValueKey
//
// What holds:
// - The walk is in 32-bit floats: v = base + gain x progress; each maximum m in turn, while the
//   walk is not finished, takes m off v (one increment) when v > m, else finishes it. An empty
//   ladder leaves the maximum 0, and a maximum of 0 reads as progress 1.
// - Unchanged step number, amount and gain write nothing (a changed ladder alone is not
//   noticed); the remembered values start at 0.
// - InstantInverse sets min(t, 1) - 1 (not 1 - t). Tweens run on the frame time of
//   Time::Default(), after their delay; an instant set ends a running tween.
// - A flexible slider with value 0 over maximum 0 shows 0 (a positive value over 0 fills it).
// - Each view has a copy of its own: a copy made with its window or row drives the
//   copied slider or target and listens to the copied context.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Object.h"
#include "platform/engine/Slider.h"

namespace vyk::quillon {

class UIModelProgressValuesView : public engine::Cloneable<UIModelProgressValuesView, UIModelView<UIModelContextBase>> {
 public:
  static constexpr const char* ORIGINAL_PREFIX = "Original/";
  static constexpr const char* CURRENT_PREFIX = "Current/";
  static constexpr const char* FINAL_PREFIX = "Final/";
  static constexpr const char* NUMBER_KEY = "Number";
  static constexpr const char* INCREMENT_KEY = "Increment";
  static constexpr const char* HAS_INCREMENT_KEY = "HasIncrement";
  static constexpr const char* AMOUNT_KEY = "Amount";
  static constexpr const char* MAX_AMOUNT_KEY = "MaxAmount";
  static constexpr const char* AMOUNT_OF_MAX_TEXT_KEY = "AmountOfMaxText";
  static constexpr const char* PROGRESS_KEY = "Progress";

  struct ProgressValue {
    int32_t Increments = 0;
    bool HasFinished = false;
    float value = 0;
    int64_t maxValue = 0;

    // The smaller of value and maxValue, truncated toward zero.
    int64_t Value() const;
    int64_t MaxValue() const { return maxValue; }
    float Progress() const { return maxValue == 0 ? 1.0f : value / static_cast<float>(maxValue); }
    void SetNextMaxValue(int64_t pMax);
  };

  std::string BaseNumberKey;
  std::string OriginalAmountKey;
  std::string GainAmountKey;
  std::string MaxAmountsListKey;
  engine::Ref<UIModelContextBase> Target;
  float FillTime = 0;
  int32_t baseNumber = 0;
  int64_t originalAmount = 0;
  int64_t gainAmount = 0;
  std::vector<int64_t> maxAmounts;
  float currentTime = 0;
  bool isFilled = true;

  // A copy fills the copied target and starts as a view that has read nothing (filled).
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(Target, pMap);
    baseNumber = 0;
    originalAmount = 0;
    gainAmount = 0;
    maxAmounts.clear();
    currentTime = 0;
    isFilled = true;
  }

  static ProgressValue GetProgressValue(int64_t pBase, int64_t pGain, float pGainProgress, const std::vector<int64_t>& pMaxima);
  void HandleContextChanged() override;
  void QuickSetup() override;

 protected:
  void Update() override;

 private:
  void FillContext(const std::string& pPrefix, float pGainProgress);
  void RecalculateCurrent();
};

class UIModelSliderView : public engine::Cloneable<UIModelSliderView, UIModelView<UIModelContextBase>> {
 public:
  enum class TweenSettings : int32_t { None = 0, BiDirectional = 1, UpwardsOnly = 2, DownwardsOnly = 3, InstantInverse = 4 };

  engine::Ref<engine::Slider> SliderComponent;
  std::string Key = "SliderValue";
  TweenSettings Tween = TweenSettings::None;
  float TweenDuration = 1;
  float TweenDelay = 0;

  // A copy drives the copied slider and starts with no tween running.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(SliderComponent, pMap);
    tweening = false;
    tweenFrom = tweenTo = tweenElapsed = 0;
  }
  void SetSliderValue(float pT);
  bool IsTweening() const { return tweening; }
  void HandleContextChanged() override;
  void QuickSetup() override;

 protected:
  void Update() override;

 private:
  void SetAtOnce(float pValue);
  bool tweening = false;
  float tweenFrom = 0;
  float tweenTo = 0;
  float tweenElapsed = 0;
};

class UIModelSliderMaximumView : public engine::Cloneable<UIModelSliderMaximumView, UIModelView<UIModelContextBase>> {
 public:
  engine::Ref<engine::Slider> SliderComponent;
  std::string Key = "SliderMax";

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(SliderComponent, pMap); }

  void SetSliderValue(float pT);
  void HandleContextChanged() override;
  void QuickSetup() override;
};

class UIModelFlexibleSliderView : public engine::Cloneable<UIModelFlexibleSliderView, UIModelSliderView> {
 public:
  std::string MaxValueKey = "SliderMaxValue";

  // value / maximum clamped to 0..1; 0 for 0 over 0.
  static float Ratio(int64_t pValue, int64_t pMaximum);
  void HandleContextChanged() override;
};

}  // namespace vyk::quillon
