#pragma once
// IFPSCounter: a frames-per-second meter that is fed once per frame and reads the average of
// its last finished interval.
//
// Main thread only (it reads the frame's time).

namespace vyk::library {

class IFPSCounter {
 public:
  virtual ~IFPSCounter() = default;

  // Counts the current frame; closes the interval when its time is used up.
  virtual void UpdateFPS() = 0;
  // Starts a new interval and clears the reading (it reads 0 until that interval has passed).
  virtual void Reset() = 0;
  // The average frame rate of the last finished interval (0 before the first one).
  virtual float GetFramePerSec() const = 0;
  // Seconds over which the counter averages.
  virtual float GetUpdateInterval() const = 0;
};

}  // namespace vyk::library
