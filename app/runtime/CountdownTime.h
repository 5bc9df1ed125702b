#pragma once
// CountdownTime: a countdown computed on demand from real time; it needs no stepping and
// ignores the time scale.
//
//   Remaining     = max(0, remaining at creation - real time since creation)
//   TotalDuration = time run + Remaining: the larger of the time run and the remaining
//                   time given at creation (it keeps growing after the end).

#include <algorithm>

#include "app/runtime/ITime.h"
#include "app/runtime/Time.h"

namespace vyk::library {

class CountdownTime {
 public:
  explicit CountdownTime(float pRemaining, ITime& pTime = Time::Default()) : timeControl(&pTime) {
    Reset(pRemaining);
  }
  virtual ~CountdownTime() = default;

  void Reset(float pRemaining) {
    creationTimestamp = timeControl->RealTime();
    remainingAtTimestamp = pRemaining;
  }

  float ElapsedSinceCreation() const { return timeControl->RealTime() - creationTimestamp; }
  float Remaining() const { return std::max(0.0f, remainingAtTimestamp - ElapsedSinceCreation()); }
  float StartTimestamp() const { return creationTimestamp; }
  float TotalDuration() const { return ElapsedSinceCreation() + Remaining(); }
  bool IsFinished() const { return Remaining() <= 0; }

 protected:
  float creationTimestamp = 0;
  float remainingAtTimestamp = 0;
  ITime* timeControl;
};

}  // namespace vyk::library
