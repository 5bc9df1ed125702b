#pragma once
// FPSCounter: the frame-rate meter over a time source.
//
// Each UpdateFPS takes one frame off the interval and adds the frame's rate (time scale over
// the scaled delta, that is one over the real frame time) to the sum; when the interval is
// used up, the reading becomes the mean of the frames of that interval and a new interval
// starts. A new counter has no interval left, so its first frame already gives a reading;
// after Reset the reading stays 0 until a whole interval has passed.
//
// A frame in which no time passed (a delta of zero or less, as while the game is paused with
// a time scale of 0) is not counted: its rate would be infinite or undefined and would swamp
// the interval's mean.
//
// Main thread only. The time source must outlive the counter.
//
//   FPSCounter counter(SystemCapabilityConsts::UPDATE_INTERVAL, Time::Default());
//   counter.UpdateFPS();            // once per frame
//   float fps = counter.GetFramePerSec();

#include "app/device/IFPSCounter.h"
#include "app/runtime/ITime.h"

namespace vyk::library {

class FPSCounter final : public IFPSCounter {
 public:
  // Throws std::invalid_argument for an interval that is negative or not finite.
  FPSCounter(float updateInterval, ITime& time);

  void UpdateFPS() override;
  void Reset() override;
  float GetFramePerSec() const override { return fps; }
  float GetUpdateInterval() const override { return updateInterval; }

 private:
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  float fps = 0;
  const float updateInterval;
  ITime* const timeInstance;
};

}  // namespace vyk::library
