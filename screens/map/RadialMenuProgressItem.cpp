/*
 * Runs the countdown bar of a radial menu entry. The setters fill the labels and store optional
 * formatters, StartTimer stores the finish time and total, and each timer tick passes through
 * TimeElapsed to UpdateTime, which writes the bar and the texts. Guard stands in front of most
 * setters, so the first one called starts the timer and calls after teardown are ignored. Teardown
 * can come from the tick itself, from OnDestroy or from the destructor.
 */
#include "screens/map/RadialMenuProgressItem.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon {

// Only the scene references are copied. Timer, formatters, skip action and flags start at their
// defaults, so a copy made during a countdown is idle, initialises itself on first use and hides
// at its end unless told otherwise.
RadialMenuProgressItem::RadialMenuProgressItem(const RadialMenuProgressItem& pOther)
    : Cloneable(),
      InfoRoot(pOther.InfoRoot),
      ValueLabel(pOther.ValueLabel),
      ValueImage(pOther.ValueImage),
      ProgressLabel(pOther.ProgressLabel),
      skipButton(pOther.skipButton),
      Slider(pOther.Slider),
      SliderLabel(pOther.SliderLabel),
      AllianceStateControllers(pOther.AllianceStateControllers) {
  // The widgets inside the copied item become the copy's own.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fixup holds a raw pointer to the copy, which may be destroyed before the fixup runs. The
    // expired token then stops it from touching freed memory.
    if (self.expired()) return;
    InfoRoot = pMap.CopyOf(InfoRoot.Get());
    ValueLabel = pMap.CopyOfAs(ValueLabel.Get());
    ValueImage = pMap.CopyOfAs(ValueImage.Get());
    ProgressLabel = pMap.CopyOfAs(ProgressLabel.Get());
    skipButton = pMap.CopyOfAs(skipButton.Get());
    Slider = pMap.CopyOfAs(Slider.Get());
    SliderLabel = pMap.CopyOfAs(SliderLabel.Get());
    for (auto& controller : AllianceStateControllers) controller = pMap.CopyOfAs(controller.Get());
  });
}

RadialMenuProgressItem::~RadialMenuProgressItem() { TearDown(); }

void RadialMenuProgressItem::OnDestroy() { TearDown(); }

// Runs once. The timer starts here and keeps ticking even with no countdown, and TimeElapsed
// returns early until StartTimer sets isTime.
void RadialMenuProgressItem::Init() {
  if (hasInit) return;
  hasInit = true;
  if (UIModelContextBase* skip = skipButton.Get()) skip->gameObject()->SetActive(false);
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  // With no container the main loop stays null and the timer is created with that.
  if (di::Container* container = library::GameContainer::Container()) mainLoop = container->TryResolve<library::IMainLoopUtility>();
  updateTimer = std::make_unique<library::Timer>(UPDATE_INTERVAL, mainLoop);
  // The delegate is kept in a member because TearDown needs the same one to unsubscribe.
  tick = library::Timer::TimerElapsed::From(this, &RadialMenuProgressItem::TimeElapsed);
  updateTimer->SubscribeElapsed(tick);
  updateTimer->Start();
}

// Returns false once the item is torn down, which also keeps Init from being reached again through
// the guarded setters.
bool RadialMenuProgressItem::Guard() {
  if (hasTornDown) return false;
  Init();
  return true;
}

// Shows progress text only: the value is blanked and its icon hidden. The progress label stays
// empty until UpdateTime calls the formatter, so it needs a running countdown.
void RadialMenuProgressItem::SetInfo(TimeLabelFormat pTimeLabelFormatFunc) {
  if (!Guard()) return;
  if (engine::GameObject* info = InfoRoot.Get()) info->SetActive(true);
  progressTimeLabelFormatFunc = std::move(pTimeLabelFormatFunc);
  if (engine::Text* value = ValueLabel.Get()) value->SetText("");
  if (SpriteChanger* image = ValueImage.Get()) image->gameObject()->SetActive(false);
  if (engine::Text* progress = ProgressLabel.Get()) progress->SetText("");
}

void RadialMenuProgressItem::SetInfo(const std::string& pValueText, const std::string& pValueSpriteName,
                                     const std::string& pProgressText) {
  if (!Guard()) return;
  if (engine::GameObject* info = InfoRoot.Get()) info->SetActive(true);
  if (engine::Text* value = ValueLabel.Get()) value->SetText(pValueText);
  SetValueSprite(pValueSpriteName);
  if (engine::Text* progress = ProgressLabel.Get()) progress->SetText(pProgressText);
}

// The formatter replaces any earlier one. Left at its empty default, it makes UpdateTime leave the
// progress label alone.
void RadialMenuProgressItem::SetInfo(const std::string& pValueText, const std::string& pValueSpriteName,
                                     TimeLabelFormat pTimeLabelFormatFunc) {
  if (!Guard()) return;
  if (engine::GameObject* info = InfoRoot.Get()) info->SetActive(true);
  progressTimeLabelFormatFunc = std::move(pTimeLabelFormatFunc);
  if (engine::Text* value = ValueLabel.Get()) value->SetText(pValueText);
  SetValueSprite(pValueSpriteName);
  if (engine::Text* progress = ProgressLabel.Get()) progress->SetText("");
}

// An empty name hides the icon, and a later call with a name shows it again.
void RadialMenuProgressItem::SetValueSprite(const std::string& pSpriteName) {
  SpriteChanger* image = ValueImage.Get();
  if (image == nullptr) return;
  if (pSpriteName.empty()) {
    image->gameObject()->SetActive(false);
    return;
  }
  image->gameObject()->SetActive(true);
  image->SetSprite(pSpriteName, true);
}

// Fixed text for a timed bar: clearing the formatter makes UpdateTime keep the label as set here.
// The bar itself moves only after StartTimer.
void RadialMenuProgressItem::SetSlider(bool pisFillingSlider, const std::string& pSliderText) {
  if (!Guard()) return;
  if (engine::Slider* bar = Slider.Get()) bar->gameObject()->SetActive(true);
  if (engine::Text* label = SliderLabel.Get()) label->SetText(pSliderText);
  isFillingSlider = pisFillingSlider;
  sliderTimeLabelFormatFunc = {};
}

// The label is blank until the first UpdateTime, which StartTimer triggers at once.
void RadialMenuProgressItem::SetSlider(bool pisFillingSlider, TimeLabelFormat pTimeLabelFormatFunc) {
  if (!Guard()) return;
  if (engine::Slider* bar = Slider.Get()) bar->gameObject()->SetActive(true);
  if (engine::Text* label = SliderLabel.Get()) label->SetText("");
  isFillingSlider = pisFillingSlider;
  sliderTimeLabelFormatFunc = std::move(pTimeLabelFormatFunc);
}

// Sets the bar directly, without a countdown. If one is running, its next tick overwrites the
// value.
void RadialMenuProgressItem::SetSlider(float pProgress, const std::string& pSliderText) {
  if (!Guard()) return;
  if (engine::Slider* bar = Slider.Get()) {
    bar->gameObject()->SetActive(true);
    bar->SetValue(pProgress);
  }
  if (engine::Text* label = SliderLabel.Get()) label->SetText(pSliderText);
}

// The finish stamp must be on the same clock as Time's RealTime, and the total in the same unit.
void RadialMenuProgressItem::StartTimer(float pFinishTimeStamp, float pTotalTime) {
  if (!Guard()) return;
  finishTimeStamp = pFinishTimeStamp;
  totalTime = pTotalTime;
  isTime = true;
  // Ticks once immediately, so bar and labels are right before the first interval passes. If the
  // finish time has already passed, the countdown also ends within this call.
  if (updateTimer) TimeElapsed(*updateTimer);
}

void RadialMenuProgressItem::SetAllianceState(bool pIsSelf, bool pIsAlly) {
  if (!Guard()) return;
  // Self is tested first, so an owner flagged as both self and ally gets "SelfState".
  const char* state = pIsSelf ? "SelfState" : (pIsAlly ? "AllyState" : "EnemyState");
  for (auto it = AllianceStateControllers.rbegin(); it != AllianceStateControllers.rend(); ++it) {
    if (StatefulObject* controller = it->Get()) controller->SetState(state);
  }
}

// Does not go through Guard. Init hides the skip button, so call this after the item is
// initialised, or the button is hidden again.
void RadialMenuProgressItem::SetupSkipButton(std::function<void()> pAction) {
  if (UIModelContextBase* skip = skipButton.Get()) skip->gameObject()->SetActive(true);
  skipButtonAction = std::move(pAction);
}

void RadialMenuProgressItem::WhenSkipButtonIsClicked() {
  if (skipButtonAction) skipButtonAction();
}

void RadialMenuProgressItem::HideInfo() {
  if (engine::GameObject* info = InfoRoot.Get()) info->SetActive(false);
}

void RadialMenuProgressItem::HideSlider() {
  if (engine::Slider* bar = Slider.Get()) bar->gameObject()->SetActive(false);
}

void RadialMenuProgressItem::TimeElapsed(library::Timer&) {
  // Tested before isTime, so a lost slider stops the timer even when nothing is counting.
  if (Slider.Get() == nullptr) {
    TearDown();
    return;
  }
  if (!isTime) return;
  // With finish 130, total 60 and clock 115, remaining is 15 and fraction 0.25, so a draining bar
  // shows 0.25 and a filling one 0.75. Past the finish, remaining is held at 0.
  const float remaining = std::max(0.0F, finishTimeStamp - library::Time::Default().RealTime());
  const float fraction = totalTime != 0.0F ? remaining / totalTime : 0.0F;
  UpdateTime(isFillingSlider ? 1.0F - fraction : fraction, remaining);
  // Comes after UpdateTime, so the bar and texts reach their end state even when the item stays
  // visible. Clearing isTime makes later ticks do nothing until StartTimer is called again.
  if (remaining <= 0.0F) {
    gameObject()->SetActive(!shouldDisappearAfterFinished);
    isTime = false;
  }
}

// Formatters receive the progress as drawn, already inverted for a filling bar, plus the remaining
// time. Without a slider formatter the label's current text is written back unchanged.
void RadialMenuProgressItem::UpdateTime(float pProgress, float pRemainingTime) {
  engine::Text* label = SliderLabel.Get();
  const std::string text = sliderTimeLabelFormatFunc ? sliderTimeLabelFormatFunc(pProgress, pRemainingTime)
                                                     : (label != nullptr ? label->text() : std::string());
  if (engine::Slider* bar = Slider.Get()) bar->SetValue(pProgress);
  if (label != nullptr) label->SetText(text);
  if (progressTimeLabelFormatFunc) {
    if (engine::Text* progress = ProgressLabel.Get()) progress->SetText(progressTimeLabelFormatFunc(pProgress, pRemainingTime));
  }
}

void RadialMenuProgressItem::TearDown() {
  // Repeated calls are harmless: the flag lets only the first one through. An item that was never
  // initialised has no timer to stop and is not marked as torn down.
  if (!updateTimer || hasTornDown) return;
  // The timer object stays until the item goes: a tick may be what tears the item down.
  updateTimer->UnsubscribeElapsed(tick);
  updateTimer->Dispose();
  hasTornDown = true;
}

}  // namespace vyk::quillon
