/*
 * Averages per-frame rates over an interval; the result stands until the next interval ends or
 * Reset zeroes it.
 */
#include "app/device/FPSCounter.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace vyk::library {

FPSCounter::FPSCounter(float pUpdateInterval, ITime& pTime) : updateInterval(pUpdateInterval), timeInstance(&pTime) {
  if (!std::isfinite(pUpdateInterval) || pUpdateInterval < 0) {
    throw std::invalid_argument("FPSCounter: the update interval must be a finite number of seconds, not less than 0 (got " +
                                std::to_string(pUpdateInterval) + ")");
  }
}

void FPSCounter::UpdateFPS() {
  const float delta = timeInstance->DeltaTime();
  // Keeps a zero delta out of the division below and out of the frame count.
  if (!(delta > 0)) return;
  timeleft -= delta;
  accum += timeInstance->TimeScale() / delta;
  ++frames;
  if (timeleft <= 0) {
    // A mean of rates, not frames over time: 100 and 50 give 75.
    fps = accum / static_cast<float>(frames);
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
  }
}

void FPSCounter::Reset() {
  accum = 0;
  frames = 0;
  timeleft = updateInterval;
  fps = 0;
}

}  // namespace vyk::library
