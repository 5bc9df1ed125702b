#pragma once
// UITextTimer: a label-only countdown over the real-time clock (Time::Default().RealTime()) with
// a completion callback.
//
// What holds:
// - Running while EndTimeStamp is not -1. Each frame the remaining real time is shown; at or
//   below zero the timer clears: it stops (EndTimeStamp -1, no callback kept), then runs the
//   callback it held, so a callback that starts the timer again keeps its new countdown. Stop
//   does the same.
// - The label changes at most once per second of real time: a refresh passes only when real
//   time is strictly after the next refresh time, which it moves one second on. It shows
//   TimeStringFormat with days {0}, hours {1}, minutes {2}, seconds {3} of the time, rounded to
//   the millisecond.
//
// Main thread only; frame work only while the object is active and the component enabled.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

class UITextTimer final : public engine::Cloneable<UITextTimer> {
 public:
  UITextTimer() = default;
  // A copy keeps the label (the copy's own) and the format; it is not running and holds no
  // callback of the original.
  UITextTimer(const UITextTimer& pOther) : Cloneable(pOther), TimeLabel(pOther.TimeLabel), TimeStringFormat(pOther.TimeStringFormat) {}
  UITextTimer& operator=(const UITextTimer&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(TimeLabel, pMap); }

  engine::Ref<engine::Text> TimeLabel;
  std::string TimeStringFormat = "{0:D2}d:{1:D2}h:{2:D2}m:{3:D2}s";
  float EndTimeStamp = -1;
  float nextUpdateTimestamp = 0;
  std::function<void()> TimerCallback;

  void SetTimer(float pTotalTime, std::function<void()> pCallback);
  // A duration measured from an earlier real-time moment.
  void SetTimer(float pTotalTime, float pReceivedTime, std::function<void()> pCallback);
  void Stop() { Clear(); }
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  bool IsRunning() const { return EndTimeStamp != -1; }

 protected:
  void Update() override;

 private:
  void SetTime(float pTimeRemaining);
  void Clear();
};

}  // namespace vyk::quillon
