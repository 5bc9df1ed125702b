#pragma once
// RadialMenuProgressItem: one timer bar of the selection radial menu: a slider with its text,
// an optional info row (value text, value icon, progress text), owner colour states and an
// optional skip button. Once StartTimer is called it counts down by itself on a 0.01 s timer
// (at most once a frame): the bar shows remaining / total, or 1 - that when filling (0 for a
// total of 0), and the item hides itself at the end unless told to stay.
//
//   - The guarded operations (SetInfo, SetSlider, StartTimer, SetAllianceState) do nothing once
//     the item is torn down, and initialise it first (skip button hidden, timer started).
//   - A tick after the bar's slider is gone tears the item down.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/Timer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
class Slider;
class Text;
}  // namespace vyk::engine

namespace vyk::quillon {

class SpriteChanger;
class StatefulObject;
class UIModelContextBase;

class RadialMenuProgressItem final : public engine::Cloneable<RadialMenuProgressItem> {
 public:
  static constexpr float UPDATE_INTERVAL = 0.01F;
  using TimeLabelFormat = std::function<std::string(float pProgress, float pRemainingSeconds)>;

  RadialMenuProgressItem() = default;
  RadialMenuProgressItem(const RadialMenuProgressItem& pOther);
  RadialMenuProgressItem& operator=(const RadialMenuProgressItem&) = delete;
  ~RadialMenuProgressItem() override;

  // Set in the scene.
  engine::Ref<engine::GameObject> InfoRoot;
  engine::Ref<engine::Text> ValueLabel;
  engine::Ref<SpriteChanger> ValueImage;
  engine::Ref<engine::Text> ProgressLabel;
  engine::Ref<UIModelContextBase> skipButton;
  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::Text> SliderLabel;
  std::vector<engine::Ref<StatefulObject>> AllianceStateControllers;

  void Init();
  void SetInfo(TimeLabelFormat pTimeLabelFormatFunc);
  void SetInfo(const std::string& pValueText, const std::string& ValueSpriteName, const std::string& pProgressText);
  void SetInfo(const std::string& pValueText, const std::string& ValueSpriteName, TimeLabelFormat pTimeLabelFormatFunc = {});
  void SetValueSprite(const std::string& pSpriteName);
  void SetSlider(bool pisFillingSlider, const std::string& pSliderText = "");
  void SetSlider(bool pisFillingSlider, TimeLabelFormat pTimeLabelFormatFunc);
  void SetSlider(float pProgress, const std::string& pSliderText = "");
  void StartTimer(float pFinishTimeStamp, float pTotalTime);
  void SetToDisappearAfterFinished(bool pValue) { shouldDisappearAfterFinished = pValue; }
  void SetAllianceState(bool pIsSelf, bool pIsAlly);
  void SetupSkipButton(std::function<void()> pAction);
  void WhenSkipButtonIsClicked();
  void HideInfo();
  void HideSlider();
  void TimeElapsed(library::Timer& pTimer);
  void UpdateTime(float pProgress, float pRemainingTime);
  void TearDown();

  bool IsCounting() const { return isTime; }
  bool HasTornDown() const { return hasTornDown; }

 protected:
  void OnDestroy() override;

 private:
  bool Guard();

  std::unique_ptr<library::Timer> updateTimer;
  library::Timer::TimerElapsed tick;
  float totalTime = 0.0F;
  float finishTimeStamp = 0.0F;
  bool isTime = false;
  bool isFillingSlider = false;
  bool shouldDisappearAfterFinished = true;
  TimeLabelFormat progressTimeLabelFormatFunc;
  TimeLabelFormat sliderTimeLabelFormatFunc;
  bool hasInit = false;
  bool hasTornDown = false;
  std::function<void()> skipButtonAction;
};

}  // namespace vyk::quillon
