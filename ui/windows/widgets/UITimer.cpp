/*
 * Drives a countdown from Update, which derives the remaining time afresh from the stored stamps
 * on each refresh, so nothing accumulates between frames. Two clocks are at work: game time
 * decides when a refresh is due, while UTC decides how much time is left. A refresh moves the bar,
 * then the label, then raises OnTimerUpdated; one that finds the time used up goes through Stop
 * instead.
 */
#include "ui/windows/widgets/UITimer.h"

#include <fmt/format.h>

#include "app/runtime/Time.h"
#include "core/StringFormat.h"
#include "data/text/GameText.h"
#include "log/Debug.h"

namespace vyk::quillon {

namespace {
// An empty function means the system clock.
std::function<UITimer::TimePoint()>& ClockOverride() {
  static std::function<UITimer::TimePoint()> clock;
  return clock;
}
}  // namespace

void UITimer::SetClock(std::function<TimePoint()> pClock) { ClockOverride() = std::move(pClock); }

UITimer::TimePoint UITimer::UtcNow() { return ClockOverride() ? ClockOverride()() : Clock::now(); }

void UITimer::SetTimer(TimePoint pStartTimeStamp, TimePoint pEndTimeStamp) {
  StartTimeStamp = pStartTimeStamp;
  EndTimeStamp = pEndTimeStamp;
}

void UITimer::SetTimer(TimePoint pStartTimeStamp, TimePoint pEndTimeStamp, Span pOffset) {
  SetTimer(pStartTimeStamp, pEndTimeStamp);
  Offset = pOffset;
}

void UITimer::Show() {
  gameObject()->SetActive(true);
  // At game time 50 with an interval of 1 the slot becomes 49, so the next Update already finds a
  // full interval passed.
  lastUpdateTimestamp = library::Time::Default().Time() - UpdateInterval;
}

void UITimer::Hide() { gameObject()->SetActive(false); }

void UITimer::Stop() {
  if (HideWhenFinished) Hide();
  // Cleared before the event, so a listener that calls SetTimer keeps its new period.
  StartTimeStamp.reset();
  EndTimeStamp.reset();
  Offset.reset();
  if (engine::Slider* slider = TimerSlider.Get()) slider->SetValue(InvertProgress ? 0.0f : 1.0f);
  OnTimerComplete.Invoke();
}

std::string UITimer::FormatTimeParts(const std::string& pFormat, int64_t pWholeSeconds) {
  // Days do not wrap: 93784 seconds give 1 day, 2 hours, 3 minutes, 4 seconds.
  const int64_t days = pWholeSeconds / 86400;
  const int32_t hours = static_cast<int32_t>((pWholeSeconds / 3600) % 24);
  const int32_t minutes = static_cast<int32_t>((pWholeSeconds / 60) % 60);
  const int32_t secs = static_cast<int32_t>(pWholeSeconds % 60);
  return library::StringFormat::Format(pFormat, days, hours, minutes, secs);
}

std::string UITimer::FormatRemaining(Span pRemaining, const std::string& pFormat, const std::string& pLocStringID) {
  using namespace std::chrono;
  std::string text;
  if (!pFormat.empty()) {
    // The cast drops the fraction: 59.9 seconds show as 59.
    text = FormatTimeParts(pFormat, duration_cast<seconds>(pRemaining).count());
  } else {
    text = GameText::GetTimeAmountStringFrom(duration_cast<seconds>(pRemaining).count());
  }
  if (!pLocStringID.empty()) text = GameText::FormatGet(pLocStringID, text);
  return text;
}

void UITimer::Update() {
  const float now = library::Time::Default().Time();
  if (now - lastUpdateTimestamp < UpdateInterval) return;
  // Advanced even when not running, so idle time leaves no backlog of slots.
  lastUpdateTimestamp += UpdateInterval;
  if (!IsRunning()) return;
  TimePoint current = UtcNow();
  if (Offset) current += *Offset;
  const Span remaining = InvertTime ? current - *StartTimeStamp : *EndTimeStamp - current;
  if (remaining <= Span::zero()) {
    Stop();
    return;
  }
  if (engine::Slider* slider = TimerSlider.Get()) {
    const Span total = *EndTimeStamp - *StartTimeStamp;
    if (total == Span::zero()) {
      // A period without length has no fraction to show: the bar takes its end value.
      slider->SetValue(InvertProgress ? 0.0f : 1.0f);
    } else {
      // Floating-point durations keep the quotient from being truncated to a whole number; 25 of
      // 100 seconds left gives 0.25, or 0.75 on the bar without InvertProgress.
      const double fraction = std::chrono::duration<double>(remaining) / std::chrono::duration<double>(total);
      slider->SetValue(static_cast<float>(InvertProgress ? fraction : 1.0 - fraction));
    }
  }
  if (engine::Text* label = TimeLabel.Get()) {
    try {
      label->SetText(FormatRemaining(remaining, TimeStringFormat, LocStringID));
    } catch (const library::FormatException& failure) {
      if (!formatFailureLogged) {
        Debug::LogError("UI", fmt::format("The timer '{}' cannot use its time format: {}", name(), failure.what()));
        formatFailureLogged = true;
      }
    }
  }
  OnTimerUpdated.Invoke();
}

}  // namespace vyk::quillon
