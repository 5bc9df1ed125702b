#pragma once
// Time: the process-wide time source, Time::Default(), which reads the engine's clock
// (frame count, frame delta, scaled time, real time since start-up, time scale). With no
// engine running every value reads 0 and the scale 1.

#include "app/runtime/ITime.h"

namespace vyk::library {

class Time {
 public:
  static ITime& Default();
  // Real seconds since start-up, rounded down.
  static int GetCurrentTimeStampSec();
  // The engine's scaled time of the current frame.
  static float GetTimeAtStartOfCurrentFrame();
};

}  // namespace vyk::library
