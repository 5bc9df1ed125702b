#pragma once
// The wait values a RoutineProcessor understands besides another routine's handle.
// Both measure from their construction, not from the moment a routine yields them.
//
//   co_await PauseForSeconds(0.5f, time);   // 0.5 s of the source's scaled time
//   co_await PauseForFrames(2, time);       // two frames of the source's frame counter

#include "app/runtime/ITime.h"
#include "app/runtime/Time.h"

namespace vyk::library {

struct PauseForSeconds {
  explicit PauseForSeconds(float pDuration, ITime& pTime = Time::Default())
      : startTimestamp(pTime.Time()), duration(pDuration), time(&pTime) {}
  bool IsFinished() const { return duration <= time->Time() - startTimestamp; }

  float startTimestamp;
  float duration;
  ITime* time;
};

struct PauseForFrames {
  explicit PauseForFrames(int pDuration, ITime& pTime = Time::Default())
      : startFrame(pTime.CurrentFrame()), duration(pDuration), time(&pTime) {}
  bool IsFinished() const { return time->CurrentFrame() - startFrame >= duration; }

  int startFrame;
  int duration;
  ITime* time;
};

}  // namespace vyk::library
