#pragma once
// FramePacer: the start times of the frames of a loop that holds a target frame rate.
//
// Frames are paced to deadlines counted from a fixed start (the anchor): the n-th frame after
// it starts at anchor + n / rate seconds, in whole nanoseconds of that exact product, so the
// mean frame interval is the rate's interval whatever each frame's work and each sleep's
// overshoot. A sleep that wakes late shortens the next wait by as much; a frame whose work
// runs past its deadline by less than one interval is followed at once, and the schedule
// catches up. Only a frame more than a whole interval behind (a scene load, a stall) starts a
// new schedule at its end, so a long frame is never followed by a burst of short ones. A
// change of rate starts a new schedule at the last deadline.
//
// Pure arithmetic on the times it is handed: the caller reads the clock and sleeps.
//
//   FramePacer pacer(Clock::now());
//   for (;;) {
//     Step();
//     sleep_until(pacer.NextFrameStart(Clock::now(), Application::targetFrameRate()));
//   }

#include <chrono>
#include <cstdint>

namespace vyk::engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The first frame starts at pStart.
  explicit FramePacer(Clock::time_point pStart) : anchor(pStart), lastStart(pStart) {}

  // When the next frame is to start, for a frame that ended at pNow with the target pRate
  // (frames per second; 0 or less: no target, the next frame starts at pNow).
  Clock::time_point NextFrameStart(Clock::time_point pNow, int pRate);

 private:
  Clock::time_point anchor;
  Clock::time_point lastStart;
  int64_t framesSinceAnchor = 0;
  int rate = 0;
};

}  // namespace vyk::engine
