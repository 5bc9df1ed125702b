#pragma once
// UITimer: a countdown between two UTC time stamps (optionally shifted by a clock offset) shown
// in a text label and a progress bar, refreshed at most once per UpdateInterval of game time.
//
// What holds:
// - A refresh is due when game time (the engine's scaled seconds) has moved UpdateInterval past
//   the last refresh slot; each refresh advances the slot by one interval, so after a stall the
//   following frames refresh until the slots have caught up. Show makes the next frame refresh.
// - Running while both time stamps are set. remaining = end - now (now - start with
//   InvertTime); at or below zero the timer stops: it hides when HideWhenFinished, clears the
//   stamps and the offset, puts the bar at its end value (0 when InvertProgress, else 1) and
//   raises OnTimerComplete.
// - The bar shows remaining / total (1 - that without InvertProgress); a period of zero
//   length shows the bar's end value instead of dividing by zero.
// - The label shows TimeStringFormat filled with days {0}, hours {1}, minutes {2} and seconds
//   {3} of remaining (the composite formatter), or without a format the game's duration text
//   of its whole seconds; with LocStringID the localised text of that id with the time as {0}.
//   A malformed format leaves the label as it was and is logged once.
// - Now is the UTC clock, which tests replace (SetClock).
//
// Main thread only; frame work only while the object is active and the component enabled.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class UITimer final : public engine::Cloneable<UITimer> {
 public:
  using Clock = std::chrono::system_clock;
  using TimePoint = Clock::time_point;
  using Span = Clock::duration;

  static constexpr const char* DEFAULT_FORMAT = "{0:D2}d:{1:D2}h:{2:D2}m:{3:D2}s";

  UITimer() = default;
  // A copy of a window template keeps the authored settings and the persistent listeners of its
  // events, pointed at the copy's own bar and label; it is not running until it is set.
  UITimer(const UITimer& pOther)
      : Cloneable(pOther),
        TimerSlider(pOther.TimerSlider),
        TimeLabel(pOther.TimeLabel),
        TimeStringFormat(pOther.TimeStringFormat),
        LocStringID(pOther.LocStringID),
        HideWhenFinished(pOther.HideWhenFinished),
        InvertProgress(pOther.InvertProgress),
        InvertTime(pOther.InvertTime),
        UpdateInterval(pOther.UpdateInterval),
        OnTimerComplete(pOther.OnTimerComplete),
        OnTimerUpdated(pOther.OnTimerUpdated) {}
  UITimer& operator=(const UITimer&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(TimerSlider, pMap);
    engine::RemapToCopy(TimeLabel, pMap);
  }

  engine::Ref<engine::Slider> TimerSlider;
  engine::Ref<engine::Text> TimeLabel;
  std::string TimeStringFormat = DEFAULT_FORMAT;
  std::string LocStringID;
  bool HideWhenFinished = true;
  bool InvertProgress = true;
  bool InvertTime = false;
  float UpdateInterval = 1;
  float lastUpdateTimestamp = 0;
  std::optional<TimePoint> StartTimeStamp;
  std::optional<TimePoint> EndTimeStamp;
  std::optional<Span> Offset;
  engine::UIEvent<> OnTimerComplete;
  engine::UIEvent<> OnTimerUpdated;

  void SetTimer(TimePoint pStartTimeStamp, TimePoint pEndTimeStamp);
  void SetTimer(TimePoint pStartTimeStamp, TimePoint pEndTimeStamp, Span pOffset);
  void Show();
  void Hide();
  void Stop();
  bool IsRunning() const { return StartTimeStamp.has_value() && EndTimeStamp.has_value(); }

  // The UTC clock of every timer; none restores the system clock.
  static void SetClock(std::function<TimePoint()> pClock);
  static TimePoint UtcNow();

  // The label text of a remaining time, by the rules above.
  static std::string FormatRemaining(Span pRemaining, const std::string& pFormat, const std::string& pLocStringID);
  // pFormat with the days {0}, hours {1}, minutes {2} and seconds {3} of a whole number of seconds
  // (throws the format's FormatException).
  static std::string FormatTimeParts(const std::string& pFormat, int64_t pWholeSeconds);

 protected:
  void Update() override;

 private:
  bool formatFailureLogged = false;
};

}  // namespace vyk::quillon
