/*
 * Counts down to an end time on the real-time clock and writes the rest to a label. Each Update
 * derives the remaining time from the clock, so uneven frames add no drift. At zero, Clear stops
 * the timer and runs the callback; an end time of -1 means stopped.
 */
#include "ui/windows/widgets/UITextTimer.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "app/runtime/Time.h"
#include "core/SaturatingCast.h"
#include "core/StringFormat.h"
#include "log/Debug.h"
#include "ui/windows/widgets/UITimer.h"

namespace vyk::quillon {

void UITextTimer::SetTimer(float pTotalTime, std::function<void()> pCallback) {
  TimerCallback = std::move(pCallback);
  EndTimeStamp = library::Time::Default().RealTime() + pTotalTime;
  SetTime(pTotalTime);
}

void UITextTimer::SetTimer(float pTotalTime, float pReceivedTime, std::function<void()> pCallback) {
  TimerCallback = std::move(pCallback);
  // pReceivedTime must be on the RealTime clock: received at 100 with a total of 30, the timer
  // ends at 130 and has 25 left at 105.
  EndTimeStamp = pReceivedTime + pTotalTime;
  SetTime(pTotalTime);
}

void UITextTimer::Update() {
  if (EndTimeStamp == -1) return;
  const float remaining = EndTimeStamp - library::Time::Default().RealTime();
  if (remaining <= 0) {
    Clear();
  } else {
    SetTime(remaining);
  }
}

void UITextTimer::SetTime(float pTimeRemaining) {
  const float now = library::Time::Default().RealTime();
  // Limits label writes: after one at 10, calls are ignored until the clock passes 11.
  if (!(now > nextUpdateTimestamp)) return;
  nextUpdateTimestamp = now + 1;
  engine::Text* label = TimeLabel.Get();
  if (label == nullptr) return;
  // The time as a duration rounded to the millisecond (negative times count as none).
  const auto milliseconds = library::RoundToInt<int64_t>(static_cast<double>(pTimeRemaining) * 1000.0);
  // Drops the part below a second: 1.5 s shows as 1, while 1.9996 s has already been rounded to
  // 2000 ms and shows as 2.
  const int64_t whole = milliseconds > 0 ? milliseconds / 1000 : 0;
  try {
    label->SetText(UITimer::FormatTimeParts(TimeStringFormat, whole));
  } catch (const library::FormatException& failure) {
    Debug::LogError("UI", fmt::format("The text timer '{}' cannot use its time format: {}", name(), failure.what()));
  }
}

void UITextTimer::Clear() {
  // Stopped first, so a callback that starts the timer again is not undone here.
  std::function<void()> callback = std::move(TimerCallback);
  TimerCallback = nullptr;
  EndTimeStamp = -1;
  SetTime(0);
  if (callback) callback();
}

}  // namespace vyk::quillon
