#pragma once
// InteractionThrottle: lets a repeated user action run at most once per delay of real time
// (Time::Default): the first action may run at once, and a refused action does not push the next
// allowed moment back.
//
// Main thread only.

#include "app/runtime/Time.h"

namespace vyk::quillon {

class InteractionThrottle {
 public:
  explicit InteractionThrottle(float pDelay) : delay(pDelay), next(library::Time::Default().RealTime()) {}

  bool CanRun() {
    const float now = library::Time::Default().RealTime();
    if (now < next) return false;
    next = now + delay;
    return true;
  }

 private:
  float delay;
  float next;
};

}  // namespace vyk::quillon
