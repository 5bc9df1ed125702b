#include "platform/engine/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace vyk::engine {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::nanoseconds;

// A loop on a hand-driven clock: each frame's work takes workNanos, each sleep wakes
// lateNanos(frame) after the time it was asked for. Returns every frame's start.
struct Loop {
  int64_t workNanos = 1'000'000;
  int64_t (*lateNanos)(int64_t) = [](int64_t) -> int64_t { return 0; };

  std::vector<Clock::time_point> Run(int pFrames, int (*pRate)(int64_t)) const {
    Clock::time_point now{};
    FramePacer pacer(now);
    std::vector<Clock::time_point> starts;
    for (int64_t k = 0; k < pFrames; ++k) {
      starts.push_back(now);
      now += nanoseconds(workNanos);
      const Clock::time_point next = pacer.NextFrameStart(now, pRate(k));
      if (next > now) now = next + nanoseconds(lateNanos(k));
    }
    return starts;
  }
};

int Thirty(int64_t) { return 30; }

TEST(FramePacerTest, TheMeanIntervalIsTheTargetsWhateverTheWorkAndTheSleepsOvershoot) {
  struct Case {
    const char* name;
    int64_t workNanos;
    int64_t (*lateNanos)(int64_t);
  };
  const std::vector<Case> cases = {
      {"no overshoot", 1'000'000, [](int64_t) -> int64_t { return 0; }},
      {"every sleep 80 us late", 1'000'000, [](int64_t) -> int64_t { return 80'000; }},
      {"jittered sleeps", 500'000, [](int64_t k) -> int64_t { return (k * 7919) % 2'000'000; }},
      {"heavy frames", 30'000'000, [](int64_t) -> int64_t { return 100'000; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Loop loop{c.workNanos, c.lateNanos};
    const int frames = 30 * 600;  // ten minutes at 30 per second
    const auto starts = loop.Run(frames + 1, Thirty);
    // Frame k starts within one sleep's overshoot of k / 30 s: the schedule never drifts.
    for (int64_t k = 0; k <= frames; ++k) {
      const int64_t deadline = k * 1'000'000'000 / 30;
      const int64_t start = std::chrono::duration_cast<nanoseconds>(starts[static_cast<size_t>(k)].time_since_epoch()).count();
      ASSERT_GE(start, deadline) << "frame " << k;
      ASSERT_LE(start - deadline, 2'000'000) << "frame " << k;
    }
  }
}

TEST(FramePacerTest, AFrameLateByLessThanAnIntervalIsCaughtUpAndALongOneStartsANewSchedule) {
  // Frame 10's work takes 40 ms (7 ms past the next deadline): frame 11 starts at once and
  // frame 12 is on the old schedule again.
  Clock::time_point now{};
  FramePacer pacer(now);
  const auto at = [](int64_t pFrame) { return Clock::time_point(nanoseconds(pFrame * 1'000'000'000 / 30)); };
  for (int64_t k = 0; k < 10; ++k) now = pacer.NextFrameStart(now + std::chrono::milliseconds(1), 30);
  EXPECT_EQ(now, at(10));
  now += std::chrono::milliseconds(40);
  const auto eleventh = pacer.NextFrameStart(now, 30);
  EXPECT_EQ(eleventh, at(11)) << "the deadline has passed: no sleep";
  EXPECT_LT(eleventh, now);
  EXPECT_EQ(pacer.NextFrameStart(now + std::chrono::milliseconds(1), 30), at(12));
  // A frame of a whole second (a scene load): the next frame starts at its end, and the ones
  // after it a full interval apart, with no burst to make up the lost time.
  now = at(12) + std::chrono::seconds(1);
  const auto afterLoad = pacer.NextFrameStart(now, 30);
  EXPECT_EQ(afterLoad, now);
  const auto next = pacer.NextFrameStart(afterLoad + std::chrono::milliseconds(1), 30);
  EXPECT_EQ(next - afterLoad, nanoseconds(33'333'333));
}

TEST(FramePacerTest, AChangeOfRateStartsANewScheduleAtTheLastDeadlineAndNoRateMeansAtOnce) {
  Clock::time_point now{};
  FramePacer pacer(now);
  for (int k = 0; k < 3; ++k) now = pacer.NextFrameStart(now + std::chrono::milliseconds(1), 30);
  const Clock::time_point third = now;
  EXPECT_EQ(third, Clock::time_point(nanoseconds(100'000'000)));
  // From the third frame's start, frames 50 ms apart.
  EXPECT_EQ(pacer.NextFrameStart(third + std::chrono::milliseconds(1), 20), third + std::chrono::milliseconds(50));
  EXPECT_EQ(pacer.NextFrameStart(third + std::chrono::milliseconds(51), 20), third + std::chrono::milliseconds(100));
  // No target: the next frame starts when the last one ends.
  const Clock::time_point end = third + std::chrono::milliseconds(101);
  EXPECT_EQ(pacer.NextFrameStart(end, 0), end);
  EXPECT_EQ(pacer.NextFrameStart(end + std::chrono::milliseconds(1), -5), end + std::chrono::milliseconds(1));
  // A target again: counted from the last frame's start.
  const Clock::time_point restart = end + std::chrono::milliseconds(1);
  EXPECT_EQ(pacer.NextFrameStart(restart + std::chrono::milliseconds(2), 10), restart + std::chrono::milliseconds(100));
}

// A rate that does not divide a second: 7 per second is 142857142.857... ns a frame, and frame
// 7000 starts exactly 1000 s in (no rounding adds up).
TEST(FramePacerTest, DeadlinesAreExactMultiplesOfTheIntervalWithoutDrift) {
  Clock::time_point now{};
  FramePacer pacer(now);
  for (int k = 0; k < 7000; ++k) now = pacer.NextFrameStart(now + nanoseconds(10), 7);
  EXPECT_EQ(now, Clock::time_point(std::chrono::seconds(1000)));
}

}  // namespace
}  // namespace vyk::engine
