#include "platform/engine/FramePacer.h"

namespace vyk::engine {

namespace {
constexpr int64_t kNanosPerSecond = 1'000'000'000;

// The offset of the n-th frame from its anchor, rounded down to whole nanoseconds, in range
// while n / rate stays below 2^63 / 10^9 seconds (some 290 years from the anchor).
std::chrono::nanoseconds FrameOffset(int64_t pFrames, int pRate) {
  return std::chrono::nanoseconds(pFrames / pRate * kNanosPerSecond + pFrames % pRate * kNanosPerSecond / pRate);
}
}  // namespace

FramePacer::Clock::time_point FramePacer::NextFrameStart(Clock::time_point pNow, int pRate) {
  if (pRate <= 0) {
    rate = 0;
    anchor = lastStart = pNow;
    framesSinceAnchor = 0;
    return pNow;
  }
  if (pRate != rate) {
    rate = pRate;
    anchor = lastStart;
    framesSinceAnchor = 0;
  }
  ++framesSinceAnchor;
  Clock::time_point next = anchor + std::chrono::duration_cast<Clock::duration>(FrameOffset(framesSinceAnchor, rate));
  const auto interval = std::chrono::duration_cast<Clock::duration>(FrameOffset(1, rate));
  if (pNow - next > interval) {
    // More than a whole frame behind: a new schedule from now, no burst of short frames.
    anchor = next = pNow;
    framesSinceAnchor = 0;
  }
  lastStart = next;
  return next;
}

}  // namespace vyk::engine
