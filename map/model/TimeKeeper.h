#pragma once
// TimeKeeper: a moment on a time source's real time (seconds) and the source it was read from;
// ElapsedTime is the source's real time since that moment.

#include "app/runtime/ITime.h"
#include "app/runtime/Time.h"

namespace vyk::quillon {

struct TimeKeeper {
  float Timestamp = 0.0F;
  library::ITime* Time = nullptr;

  // The process-wide source (or the given one) and its current real time.
  static TimeKeeper Default(library::ITime* pTime = nullptr) {
    library::ITime* source = pTime != nullptr ? pTime : &library::Time::Default();
    return {source->RealTime(), source};
  }
  float Now() const { return Time != nullptr ? Time->RealTime() : Timestamp; }
  float ElapsedTime() const { return Now() - Timestamp; }
};

}  // namespace vyk::quillon
