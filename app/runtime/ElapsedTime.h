#pragma once
// ElapsedTime: a countdown that also knows its total duration, so a progress bar can show
// the elapsed fraction of a timer whose remaining time is known when the object is made
// (a server-owned timer received mid-way). The remaining time is clamped into [0, total].
//
//   Elapsed           = real time since creation + (Total - remaining at creation);
//                       not limited to Total
//   ElapsedPercentage = min(Elapsed, Total) / Total, a fraction from 0 to 1; a total of 0
//                       or less reads as finished (1).

#include <algorithm>

#include "app/runtime/CountdownTime.h"

namespace vyk::library {

class ElapsedTime : public CountdownTime {
 public:
  ElapsedTime(float pTotal, float pRemaining, ITime& pTime = Time::Default())
      : CountdownTime(pRemaining, pTime), total(pTotal) {
    remainingAtTimestamp = std::clamp(remainingAtTimestamp, 0.0f, std::max(0.0f, total));
  }

  float Total() const { return total; }
  float Elapsed() const { return ElapsedSinceCreation() + (total - remainingAtTimestamp); }
  float ElapsedPercentage() const {
    if (total <= 0) return 1.0f;
    return std::min(Elapsed(), total) / total;
  }

 private:
  float total;
};

}  // namespace vyk::library
