#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/device/CPUCapabilityEvaluator.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/device/FPSCounter.h"
#include "app/flow/InitializationHelper.h"
#include "app/device/SystemCapability.h"
#include "log/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "tests/app/FakeTime.h"

namespace vyk::library {
namespace {

using Power = SystemCapability::Power;
using Change = std::pair<Power, Power>;

// A heartbeat whose per-frame event a test fires by hand.
class FakeHeartbeat final : public IHeartbeat {
 public:
  void SubscribeOnUpdate(const UpdateDelegate& pSubscriber) override { onUpdate.Subscribe(pSubscriber); }
  void UnsubscribeOnUpdate(const UpdateDelegate& pSubscriber) override { onUpdate.Unsubscribe(pSubscriber); }
  void SubscribeOnLateUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnLateUpdate(const UpdateDelegate&) override {}
  void SubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void SubscribeOnApplicationPaused(const PauseDelegate&) override {}
  void UnsubscribeOnApplicationPaused(const PauseDelegate&) override {}

  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) onUpdate.Invoke();
  }
  int32_t Subscribers() const { return onUpdate.Count(); }

  LightweightAction<> onUpdate;
};

// A counter whose reading the test sets; it records the calls made to it.
class ScriptedCounter final : public IFPSCounter {
 public:
  void UpdateFPS() override { ++updates; }
  void Reset() override { ++resets; }
  float GetFramePerSec() const override { return reading; }
  float GetUpdateInterval() const override { return SystemCapabilityConsts::UPDATE_INTERVAL; }

  float reading = 0;
  int updates = 0;
  int resets = 0;
};

class DeviceCapabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SystemCapability::Destroy();
    SystemCapability::CPUCapabilityHasChanged().Subscribe(listener);
  }
  void TearDown() override {
    SystemCapability::CPUCapabilityHasChanged().Unsubscribe(listener);
    SystemCapability::Destroy();
    engine::SystemInfo::ResetToDefaults();
    engine::Application::ResetToDefaults();
  }

  // Creates the service on the fake heartbeat with the scripted counter and forgets the
  // change that creation raises.
  void CreateScripted() {
    SystemCapability::Create(&heartbeat, counter);
    changes.clear();
  }

  // Creates the service on the fake heartbeat with a real counter on pTime.
  void CreateOnCounter(testing::FakeTime& pTime) {
    SystemCapability::Create(&heartbeat, std::make_shared<FPSCounter>(SystemCapabilityConsts::UPDATE_INTERVAL, pTime));
  }

  // Whole rating windows of frames (each frame measured while the scripted reading is above 0).
  void Windows(int pCount) { heartbeat.Frames(pCount * kWindow); }

  static constexpr int kWindow = SystemCapabilityConsts::RATING_WINDOW_FRAMES;
  FakeHeartbeat heartbeat;
  std::shared_ptr<ScriptedCounter> counter = std::make_shared<ScriptedCounter>();
  std::vector<Change> changes;
  SystemCapability::CapabilityChanged::SimpleDelegate listener =
      SystemCapability::CapabilityChanged::SimpleDelegate([this](Power pBefore, Power pAfter) {
        changes.emplace_back(pBefore, pAfter);
      });
};

// --- the memory rating ----------------------------------------------------------------------------

struct MemoryCase {
  int megabytes;
  Power expected;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const MemoryCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.megabytes); }

class DeviceCapabilityMemoryTest : public DeviceCapabilityTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(DeviceCapabilityMemoryTest, RatesTheSystemMemoryAtCreate) {
  engine::SystemInfo::SetSystemMemorySize(GetParam().megabytes);
  SystemCapability::Create(&heartbeat, counter);
  EXPECT_EQ(SystemCapability::Memory(), GetParam().expected) << GetParam().megabytes << " MB";
}

INSTANTIATE_TEST_SUITE_P(Boundaries, DeviceCapabilityMemoryTest,
                         ::testing::Values(MemoryCase{0, Power::Low}, MemoryCase{511, Power::Low},
                                           MemoryCase{512, Power::Medium}, MemoryCase{1023, Power::Medium},
                                           MemoryCase{1024, Power::High}, MemoryCase{4096, Power::High},
                                           MemoryCase{-1, Power::Low}));

TEST_F(DeviceCapabilityTest, TheMemoryRatingIsFixedAtCreateAndRatedAnewByTheNextCreate) {
  engine::SystemInfo::SetSystemMemorySize(2048);
  SystemCapability::Create(&heartbeat, counter);
  engine::SystemInfo::SetSystemMemorySize(256);
  EXPECT_EQ(SystemCapability::Memory(), Power::High);
  SystemCapability::Create(&heartbeat, counter);
  EXPECT_EQ(SystemCapability::Memory(), Power::Low);
}

// --- the CPU rating and its event --------------------------------------------------------------

TEST_F(DeviceCapabilityTest, CreateStoresUnknownSilentlyThenRaisesTheRatingToHigh) {
  SystemCapability::SetCPU(Power::Low);
  changes.clear();
  SystemCapability::Create(&heartbeat, counter);
  // Low -> Unknown is stored without an event; only the evaluator's Unknown -> High is heard.
  EXPECT_EQ(changes, (std::vector<Change>{{Power::Unknown, Power::High}}));
  EXPECT_EQ(SystemCapability::CPU(), Power::High);
  EXPECT_EQ(SystemCapability::FPSCounter(), counter);
  ASSERT_NE(SystemCapability::CPUEvaluator(), nullptr);
  EXPECT_FALSE(SystemCapability::CPUEvaluator()->IsCalculating());
  EXPECT_EQ(heartbeat.Subscribers(), 1);
}

TEST_F(DeviceCapabilityTest, SettingTheCPURatingRaisesTheEventOnlyOnARealChange) {
  struct Step {
    Power value;
    std::vector<Change> heard;
  };
  SystemCapability::SetCPU(Power::Medium);
  changes.clear();
  const std::vector<Step> steps = {
      {Power::Medium, {}},
      {Power::Low, {{Power::Medium, Power::Low}}},
      {Power::Low, {}},
      {Power::Unknown, {{Power::Low, Power::Unknown}}},
      {Power::High, {{Power::Unknown, Power::High}}},
      {Power::High, {}},
  };
  for (const Step& step : steps) {
    changes.clear();
    SystemCapability::SetCPU(step.value);
    EXPECT_EQ(SystemCapability::CPU(), step.value);
    EXPECT_EQ(changes, step.heard) << "set to " << static_cast<int>(step.value);
  }
}

// --- the frame counter ----------------------------------------------------------------------------

TEST(FPSCounterTest, AveragesTheFrameRatesOfEachInterval) {
  testing::FakeTime time;
  FPSCounter counter(0.5f, time);
  EXPECT_EQ(counter.GetUpdateInterval(), 0.5f);
  EXPECT_EQ(counter.GetFramePerSec(), 0.0f);

  // A new counter has no interval left: its first frame alone gives a reading (1 / 0.25 s).
  time.Advance(0.25f);
  counter.UpdateFPS();
  EXPECT_FLOAT_EQ(counter.GetFramePerSec(), 4.0f);

  // The next interval: 0.125 + 0.25 + 0.125 = 0.5 s at 8, 4 and 8 frames per second.
  time.Advance(0.125f);
  counter.UpdateFPS();
  time.Advance(0.25f);
  counter.UpdateFPS();
  EXPECT_FLOAT_EQ(counter.GetFramePerSec(), 4.0f) << "the reading holds until the interval is used up";
  time.Advance(0.125f);
  counter.UpdateFPS();
  EXPECT_FLOAT_EQ(counter.GetFramePerSec(), 20.0f / 3.0f);

  // A frame that overshoots the interval closes it too; the next interval starts whole.
  time.Advance(1.0f);
  counter.UpdateFPS();
  EXPECT_FLOAT_EQ(counter.GetFramePerSec(), 1.0f);
}

TEST(FPSCounterTest, TheTimeScaleIsTakenOutOfTheScaledDelta) {
  testing::FakeTime time;
  time.scale = 2.0f;
  FPSCounter counter(0.5f, time);
  // Twice-speed time: a scaled delta of 0.25 s is a real frame of 0.125 s.
  time.Advance(0.25f);
  counter.UpdateFPS();
  EXPECT_FLOAT_EQ(counter.GetFramePerSec(), 8.0f);
}

TEST(FPSCounterTest, AfterResetTheReadingIsZeroUntilAWholeIntervalHasPassed) {
  testing::FakeTime time;
  FPSCounter counter(0.5f, time);
  time.Advance(0.125f);
  counter.UpdateFPS();
  ASSERT_FLOAT_EQ(counter.GetFramePerSec(), 8.0f);

  counter.Reset();
  EXPECT_EQ(counter.GetFramePerSec(), 0.0f);
  for (int i = 0; i < 3; ++i) {
    time.Advance(0.125f);
    counter.UpdateFPS();
    EXPECT_EQ(counter.GetFramePerSec(), 0.0f) << "frame " << i;
  }
  time.Advance(0.125f);
  counter.UpdateFPS();
  EXPECT_FLOAT_EQ(counter.GetFramePerSec(), 8.0f);
}

TEST(FPSCounterTest, AFrameWithoutElapsedTimeIsNotCounted) {
  struct Case {
    float delta;
    float scale;
  };
  for (const Case c : {Case{0.0f, 1.0f}, Case{0.0f, 0.0f}, Case{-0.1f, 1.0f}}) {
    testing::FakeTime time;
    time.scale = c.scale;
    FPSCounter counter(0.5f, time);
    time.Advance(c.delta);
    counter.UpdateFPS();
    EXPECT_EQ(counter.GetFramePerSec(), 0.0f) << "delta " << c.delta << " scale " << c.scale;
    // The next real frame reads as if the empty one had not been there.
    time.scale = 1.0f;
    time.Advance(0.25f);
    counter.UpdateFPS();
    EXPECT_FLOAT_EQ(counter.GetFramePerSec(), 4.0f) << "delta " << c.delta << " scale " << c.scale;
  }
}

TEST(FPSCounterTest, AZeroIntervalReadsEveryFrame) {
  testing::FakeTime time;
  FPSCounter counter(0.0f, time);
  for (float delta : {0.25f, 0.125f, 0.5f}) {
    time.Advance(delta);
    counter.UpdateFPS();
    EXPECT_FLOAT_EQ(counter.GetFramePerSec(), 1.0f / delta);
  }
}

TEST(FPSCounterTest, AnIntervalThatIsNegativeOrNotFiniteIsRefused) {
  testing::FakeTime time;
  for (float interval : {-0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_THROW(FPSCounter(interval, time), std::invalid_argument) << interval;
  }
}

// --- the CPU evaluation ----------------------------------------------------------------------------

TEST_F(DeviceCapabilityTest, ASteadyTwentyFiveAgainstThirtyLowersTheRatingOnEveryFourthWindowDownToLow) {
  testing::FakeTime time;
  CreateOnCounter(time);
  changes.clear();
  SystemCapability::StartTrackCPUCapability();

  auto frames = [&](int pCount) {
    for (int i = 0; i < pCount; ++i) {
      time.Advance(0.04f);
      heartbeat.Frames(1);
    }
  };
  // The first reading comes once half a second has passed (the thirteenth frame).
  frames(12);
  EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), 0) << "no reading yet";
  frames(kWindow);
  EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), 0) << "the start's window is not judged";
  frames(3 * kWindow);
  EXPECT_EQ(SystemCapability::CPU(), Power::High) << "three dips are tolerated";
  EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), 3);
  frames(kWindow - 1);
  EXPECT_EQ(SystemCapability::CPU(), Power::High) << "a window is judged once it is whole";
  frames(1);
  EXPECT_EQ(SystemCapability::CPU(), Power::Medium) << "the fourth dip lowers the rating";
  EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), 0);
  frames(3 * kWindow);
  EXPECT_EQ(SystemCapability::CPU(), Power::Medium);
  frames(kWindow);
  EXPECT_EQ(SystemCapability::CPU(), Power::Low);
  frames(10 * kWindow);
  EXPECT_EQ(SystemCapability::CPU(), Power::Low);
  EXPECT_EQ(changes, (std::vector<Change>{{Power::High, Power::Medium}, {Power::Medium, Power::Low}}));
}

// Frame times as a run on a loaded machine has them: the seconds after the base shows are slow
// (the scenes are built, the first answers come in), then the game runs at its pace. The start is
// not held against the device; a device that stays slow is still rated down.
TEST_F(DeviceCapabilityTest, ASlowStartUpIsNotHeldAgainstTheDeviceButASlowDeviceIsRatedDown) {
  struct Case {
    const char* name;
    float startSeconds;  // slow frames of 0.1 s for this long
    float thenFrame;     // then frames of this length for 20 s
    Power rating;
  };
  const std::vector<Case> cases = {
      {"a slow second, then 60 per second", 1.0f, 1.0f / 60, Power::High},
      {"three slow seconds, then 60 per second", 3.0f, 1.0f / 60, Power::High},
      {"no slow start, 60 per second", 0.0f, 1.0f / 60, Power::High},
      {"a slow second, then 20 per second", 1.0f, 1.0f / 20, Power::Low},
  };
  for (const Case& c : cases) {
    testing::FakeTime time;
    CreateOnCounter(time);
    SystemCapability::StartTrackCPUCapability();
    for (float passed = 0; passed < c.startSeconds; passed += 0.1f) {
      time.Advance(0.1f);
      heartbeat.Frames(1);
    }
    for (float passed = 0; passed < 20.0f; passed += c.thenFrame) {
      time.Advance(c.thenFrame);
      heartbeat.Frames(1);
    }
    EXPECT_EQ(SystemCapability::CPU(), c.rating) << c.name;
    SystemCapability::Destroy();
  }
}

TEST_F(DeviceCapabilityTest, AReadingIsADipOnlyWhenClearlyBelowTheTarget) {
  struct Case {
    float reading;
    int32_t target;
    bool dip;
  };
  const std::vector<Case> cases = {
      {30.0f, 30, false}, {29.999998f, 30, false}, {29.0f, 30, false}, {28.5f, 30, false},
      {28.49f, 30, true}, {27.0f, 30, true},       {24.0f, 30, true},   {30.01f, 30, false},
      {0.01f, 30, true},  {60.0f, 30, false},      {19.0f, 20, false},  {18.99f, 20, true},
      {0.0f, 0, false},
      // No measurement (no interval over yet, or no time passed) is never a dip.
      {0.0f, 30, false},  {-1.0f, 30, false},
  };
  CreateScripted();
  for (const Case& c : cases) {
    SystemCapability::StartTrackCPUCapability(c.target);
    counter->reading = c.reading;
    Windows(2);  // the start's window, then one judged
    EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), c.dip ? 1 : 0)
        << "reading " << c.reading << " target " << c.target;
  }
}

// The real counter on frame times as a paced loop makes them, each case for 400 whole windows
// (400 seconds of frames at 30 per second) after the start's window. Frame k starts at its
// deadline k / rate plus the case's lateness for it; a loop paced to deadlines never lets
// lateness add up. A loop that sleeps a whole interval after each frame's work (1 ms) runs at
// 29.1 per second, within the margin; one at 28 per second misses the target.
TEST_F(DeviceCapabilityTest, ADeviceThatKeepsItsTargetIsNeverRatedDownAndOneThatMissesItIs) {
  struct Case {
    const char* name;
    double rate;                       // frames per second the loop is paced to
    double (*lateness)(int64_t frame);  // seconds frame k starts after its deadline
    int32_t windowsPerStep;            // judged windows per step down; 0: never rated down
  };
  // A fixed pseudo-random sequence in [0, 1): the same jitter on every run.
  static constexpr auto unit = [](int64_t pFrame) {
    uint64_t x = static_cast<uint64_t>(pFrame) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return static_cast<double>(x >> 11) / 9007199254740992.0;
  };
  const std::vector<Case> cases = {
      {"exactly on the target", 30.0, [](int64_t) { return 0.0; }, 0},
      {"every frame a millisecond longer than the interval", 1.0 / (1.0 / 30 + 0.001), [](int64_t) { return 0.0; }, 0},
      {"jitter of up to two milliseconds", 30.0, [](int64_t k) { return 0.002 * unit(k); }, 0},
      {"jitter of up to ten milliseconds", 30.0, [](int64_t k) { return 0.010 * unit(k); }, 0},
      {"every twentieth frame 20 ms late", 30.0, [](int64_t k) { return k % 20 == 0 ? 0.020 : 0.0; }, 0},
      {"at 60 per second", 60.0, [](int64_t k) { return 0.001 * unit(k); }, 0},
      {"at 28 per second", 28.0, [](int64_t) { return 0.0; }, 4},
      {"at 80 % of the target", 24.0, [](int64_t) { return 0.0; }, 4},
      {"at 80 % of the target with jitter", 24.0, [](int64_t k) { return 0.002 * unit(k); }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeTime time;
    CreateOnCounter(time);
    SystemCapability::StartTrackCPUCapability();
    changes.clear();
    int64_t frame = 0;
    double lastStart = 0;
    // Runs frames until the evaluator has judged pWindows more windows.
    auto windows = [&](int pWindows) {
      for (int judged = 0; judged < pWindows;) {
        ++frame;
        const double start = static_cast<double>(frame) / c.rate + c.lateness(frame);
        time.Advance(static_cast<float>(start - lastStart));
        lastStart = start;
        const int32_t dipsBefore = SystemCapability::CPUEvaluator()->FrameRateDipCount();
        const Power ratingBefore = SystemCapability::CPU();
        heartbeat.Frames(1);
        if (SystemCapability::CPUEvaluator()->FrameRateDipCount() != dipsBefore || SystemCapability::CPU() != ratingBefore) {
          ++judged;
        }
        if (frame > 100000) return;  // a bound: a case that judges nothing fails below
      }
    };
    if (c.windowsPerStep == 0) {
      for (int i = 0; i < 200 * kWindow * 2; ++i) {
        ++frame;
        const double start = static_cast<double>(frame) / c.rate + c.lateness(frame);
        time.Advance(static_cast<float>(start - lastStart));
        lastStart = start;
        heartbeat.Frames(1);
      }
      EXPECT_EQ(SystemCapability::CPU(), Power::High);
      EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), 0);
      EXPECT_TRUE(changes.empty());
    } else {
      windows(c.windowsPerStep - 1);
      EXPECT_EQ(SystemCapability::CPU(), Power::High) << "three dips are tolerated";
      EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), c.windowsPerStep - 1);
      windows(1);
      EXPECT_EQ(SystemCapability::CPU(), Power::Medium) << "the fourth dip lowers the rating one step";
      windows(c.windowsPerStep);
      EXPECT_EQ(SystemCapability::CPU(), Power::Low);
      EXPECT_EQ(changes, (std::vector<Change>{{Power::High, Power::Medium}, {Power::Medium, Power::Low}}));
    }
    SystemCapability::Destroy();
  }
}

// A window of the game may ask the engine for a lower frame rate than the tracking's target (20
// against 30): a device that keeps that rate is not rated down for it; one that misses even that
// rate is. Back at the full rate, the full target holds again.
TEST_F(DeviceCapabilityTest, TheEnginesLowerFrameRateIsTheTargetWhileItHolds) {
  struct Case {
    const char* name;
    int engineRate;
    float frameSeconds;
    Power rating;
  };
  const std::vector<Case> cases = {
      {"a window at 20 per second, kept", 20, 1.0f / 20, Power::High},
      {"a window at 20 per second, at 19.5", 20, 1.0f / 19.5f, Power::High},
      {"a window at 20 per second, missed", 20, 1.0f / 15, Power::Low},
      {"the full rate, at 20 per second", 30, 1.0f / 20, Power::Low},
      {"no engine target, at 20 per second", 0, 1.0f / 20, Power::Low},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Application::SetTargetFrameRate(c.engineRate);
    testing::FakeTime time;
    CreateOnCounter(time);
    SystemCapability::StartTrackCPUCapability();
    for (int i = 0; i < 12 * kWindow; ++i) {
      time.Advance(c.frameSeconds);
      heartbeat.Frames(1);
    }
    EXPECT_EQ(SystemCapability::CPU(), c.rating);
    SystemCapability::Destroy();
  }
  // A window that held the lower rate for some of its frames is judged against that rate.
  engine::Application::SetTargetFrameRate(30);
  testing::FakeTime time;
  CreateOnCounter(time);
  SystemCapability::StartTrackCPUCapability();
  for (int i = 0; i < 2 * kWindow; ++i) {  // the start's window and a good one at 30
    time.Advance(1.0f / 30);
    heartbeat.Frames(1);
  }
  for (int round = 0; round < 8; ++round) {
    engine::Application::SetTargetFrameRate(20);
    for (int i = 0; i < kWindow; ++i) {
      time.Advance(1.0f / 20);
      heartbeat.Frames(1);
    }
    engine::Application::SetTargetFrameRate(30);
    time.Advance(1.0f / 30);
    heartbeat.Frames(1);
  }
  EXPECT_EQ(SystemCapability::CPU(), Power::High);
  EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), 0);
  // Back at the full rate for good, frames at 20 per second miss it.
  for (int i = 0; i < 12 * kWindow; ++i) {
    time.Advance(1.0f / 20);
    heartbeat.Frames(1);
  }
  EXPECT_EQ(SystemCapability::CPU(), Power::Low);
}

// Windows opening and closing switch the engine between 20 and 30 frames per second, at every
// phase of the counter's intervals and the rating's windows, and the device keeps each rate: the
// readings of one rate that the counter still holds after a switch are never judged against the
// other, and the device keeps its rating.
TEST_F(DeviceCapabilityTest, SwitchesBetweenTheGamesFrameRatesAreNoDips) {
  testing::FakeTime time;
  CreateOnCounter(time);
  SystemCapability::StartTrackCPUCapability();
  changes.clear();
  for (int round = 0; round < 60; ++round) {
    for (const int rate : {20, 30}) {
      engine::Application::SetTargetFrameRate(rate);
      // 7 to 80 frames at this rate: every phase against the 15-frame intervals and 30-frame windows.
      const int frames = 7 + (round * 37 + rate) % 74;
      for (int i = 0; i < frames; ++i) {
        time.Advance(1.0f / static_cast<float>(rate));
        heartbeat.Frames(1);
      }
    }
  }
  EXPECT_EQ(SystemCapability::CPU(), Power::High);
  EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), 0);
  EXPECT_TRUE(changes.empty());
}

TEST_F(DeviceCapabilityTest, DipsAddUpAcrossGoodWindows) {
  CreateScripted();
  SystemCapability::StartTrackCPUCapability();
  counter->reading = 20.0f;
  Windows(4);
  counter->reading = 30.0f;
  Windows(20);
  EXPECT_EQ(SystemCapability::CPU(), Power::High);
  EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), 3) << "good windows do not clear the dips";
  counter->reading = 20.0f;
  Windows(1);
  EXPECT_EQ(SystemCapability::CPU(), Power::Medium);
  EXPECT_EQ(changes, (std::vector<Change>{{Power::High, Power::Medium}}));
}

TEST_F(DeviceCapabilityTest, TheRatingNeverDropsBelowLowOrFromUnknownButTheDipsStartOver) {
  for (Power start : {Power::Low, Power::Unknown}) {
    CreateScripted();
    SystemCapability::StartTrackCPUCapability();
    SystemCapability::SetCPU(start);
    changes.clear();
    counter->reading = 1.0f;
    Windows(5);
    EXPECT_EQ(SystemCapability::CPU(), start);
    EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), 0);
    Windows(3);
    EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), 3);
    EXPECT_TRUE(changes.empty());
  }
}

TEST_F(DeviceCapabilityTest, TheFirstIntervalAfterAStartAndAPausedGameAreNoDips) {
  testing::FakeTime time;
  CreateOnCounter(time);
  changes.clear();
  // 60 frames per second from the start: the reading is 0 until half a second has passed.
  SystemCapability::StartTrackCPUCapability();
  for (int i = 0; i < 29; ++i) {
    time.Advance(1.0f / 60);
    heartbeat.Frames(1);
  }
  EXPECT_EQ(SystemCapability::CPU(), Power::High);
  EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), 0);
  // A restart while the game is paused (no time passes): still nothing measured.
  SystemCapability::StartTrackCPUCapability();
  time.scale = 0.0f;
  for (int i = 0; i < 60; ++i) {
    time.Advance(1.0f / 60);
    heartbeat.Frames(1);
  }
  EXPECT_EQ(SystemCapability::CPUEvaluator()->FrameRateDipCount(), 0);
  EXPECT_TRUE(changes.empty());
}

// --- starting and ending the tracking -------------------------------------------------------------

TEST_F(DeviceCapabilityTest, StartTrackingTargetsTheDefaultOrTheGivenRate) {
  CreateScripted();
  auto evaluator = SystemCapability::CPUEvaluator();
  struct Case {
    bool useDefault;
    int32_t rate;
    int32_t expected;
  };
  for (const Case c : {Case{true, 0, SystemCapabilityConsts::DEFAULT_FPS}, Case{false, 20, 20}, Case{false, 60, 60}}) {
    const int resetsBefore = counter->resets;
    if (c.useDefault) {
      SystemCapability::StartTrackCPUCapability();
    } else {
      SystemCapability::StartTrackCPUCapability(c.rate);
    }
    EXPECT_TRUE(evaluator->IsCalculating());
    EXPECT_EQ(evaluator->TargetFpsRate(), c.expected);
    EXPECT_EQ(counter->resets, resetsBefore + 1) << "a start resets the counter";
  }
  EXPECT_EQ(SystemCapabilityConsts::DEFAULT_FPS, 30);
}

TEST_F(DeviceCapabilityTest, ARestartClearsTheDipsAndEndingStopsTheCounting) {
  CreateScripted();
  auto evaluator = SystemCapability::CPUEvaluator();
  SystemCapability::StartTrackCPUCapability();
  counter->reading = 10.0f;
  Windows(4);
  SystemCapability::StartTrackCPUCapability();
  EXPECT_EQ(evaluator->FrameRateDipCount(), 0);
  Windows(4);
  EXPECT_EQ(SystemCapability::CPU(), Power::High) << "three dips since the restart";

  SystemCapability::EndTrackCPUCapability();
  EXPECT_FALSE(evaluator->IsCalculating());
  EXPECT_EQ(evaluator->TargetFpsRate(), 0);
  EXPECT_EQ(evaluator->FrameRateDipCount(), 0);
  const int updates = counter->updates;
  heartbeat.Frames(20);
  EXPECT_EQ(counter->updates, updates) << "an idle evaluator does not feed the counter";
  EXPECT_EQ(SystemCapability::CPU(), Power::High);
  EXPECT_TRUE(changes.empty());
}

TEST_F(DeviceCapabilityTest, TrackingWithoutTheServiceIsRefused) {
  EXPECT_THROW(SystemCapability::StartTrackCPUCapability(), std::logic_error);
  EXPECT_NO_THROW(SystemCapability::EndTrackCPUCapability());
  CreateScripted();
  SystemCapability::Destroy();
  EXPECT_THROW(SystemCapability::StartTrackCPUCapability(25), std::logic_error);
}

// --- creating and destroying ----------------------------------------------------------------------

TEST_F(DeviceCapabilityTest, DestroyStopsTheEvaluationAndKeepsTheRatings) {
  engine::SystemInfo::SetSystemMemorySize(700);
  CreateScripted();
  SystemCapability::StartTrackCPUCapability();
  counter->reading = 10.0f;
  Windows(5);
  ASSERT_EQ(SystemCapability::CPU(), Power::Medium);
  changes.clear();

  SystemCapability::Destroy();
  EXPECT_EQ(heartbeat.Subscribers(), 0);
  EXPECT_EQ(SystemCapability::CPUEvaluator(), nullptr);
  const int updates = counter->updates;
  heartbeat.Frames(40);
  EXPECT_EQ(counter->updates, updates) << "no callback after Destroy";
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(SystemCapability::CPU(), Power::Medium);
  EXPECT_EQ(SystemCapability::Memory(), Power::Medium);
  EXPECT_NO_THROW(SystemCapability::Destroy());
}

TEST_F(DeviceCapabilityTest, ASecondCreateReplacesTheEvaluatorAndTheOldOneStopsListening) {
  CreateScripted();
  SystemCapability::StartTrackCPUCapability();
  FakeHeartbeat second;
  auto secondCounter = std::make_shared<ScriptedCounter>();
  SystemCapability::Create(&second, secondCounter);
  EXPECT_EQ(heartbeat.Subscribers(), 0);
  EXPECT_EQ(second.Subscribers(), 1);
  EXPECT_EQ(SystemCapability::FPSCounter(), secondCounter);
  EXPECT_FALSE(SystemCapability::CPUEvaluator()->IsCalculating()) << "the new evaluator starts idle";
  counter->reading = 1.0f;
  heartbeat.Frames(10);
  EXPECT_EQ(counter->updates, 0);
  EXPECT_EQ(SystemCapability::CPU(), Power::High);
  SystemCapability::Destroy();  // before the local heartbeat goes
  EXPECT_EQ(second.Subscribers(), 0);
}

TEST_F(DeviceCapabilityTest, CreateWithoutAHeartbeatOrACounterIsRefusedAndChangesNothing) {
  engine::SystemInfo::SetSystemMemorySize(2048);
  CreateScripted();
  SystemCapability::SetCPU(Power::Medium);
  engine::SystemInfo::SetSystemMemorySize(100);
  auto evaluator = SystemCapability::CPUEvaluator();
  EXPECT_THROW(SystemCapability::Create(nullptr, counter), std::invalid_argument);
  EXPECT_THROW(SystemCapability::Create(&heartbeat, nullptr), std::invalid_argument);
  EXPECT_EQ(SystemCapability::Memory(), Power::High);
  EXPECT_EQ(SystemCapability::CPU(), Power::Medium);
  EXPECT_EQ(SystemCapability::CPUEvaluator(), evaluator);
  EXPECT_EQ(heartbeat.Subscribers(), 1);
  EXPECT_THROW(CPUCapabilityEvaluator(nullptr, counter), std::invalid_argument);
  EXPECT_THROW(CPUCapabilityEvaluator(&heartbeat, nullptr), std::invalid_argument);
}

TEST_F(DeviceCapabilityTest, TheEvaluatorDisposesOnceAndWhenDestroyed) {
  {
    CPUCapabilityEvaluator evaluator(&heartbeat, counter);
    EXPECT_EQ(heartbeat.Subscribers(), 1);
    evaluator.Dispose();
    evaluator.Dispose();
    EXPECT_TRUE(evaluator.IsDisposed());
    EXPECT_EQ(heartbeat.Subscribers(), 0);
  }
  {
    CPUCapabilityEvaluator evaluator(&heartbeat, counter);
    EXPECT_EQ(heartbeat.Subscribers(), 1);
  }
  EXPECT_EQ(heartbeat.Subscribers(), 0);
}

TEST_F(DeviceCapabilityTest, AnEngineHeartbeatDestroyedFirstIsNotTouchedAgain) {
  engine::Engine engine;
  testing::FakeTime time;
  auto* holder = engine::GameObject::Create("Heartbeat");
  auto* engineHeartbeat = holder->AddComponent<EngineHeartbeat>();
  SystemCapability::Create(engineHeartbeat, counter);
  SystemCapability::StartTrackCPUCapability();
  counter->reading = 10.0f;
  engine.Step(1.0f / 30);
  EXPECT_EQ(counter->updates, 1) << "the engine's frame drives the evaluator";
  engine::Destroy(holder);
  engine.Step(1.0f / 30);
  engine.Step(1.0f / 30);
  // The heartbeat's memory is gone: disposing must not reach for it.
  SystemCapability::Destroy();
  SystemCapability::Create(&heartbeat, counter);
  EXPECT_EQ(heartbeat.Subscribers(), 1);
}

// --- the library bootstrap ------------------------------------------------------------------------

TEST_F(DeviceCapabilityTest, TheLibraryBootstrapRatesTheDeviceWithoutTrackingAndItsTeardownDisposes) {
  engine::Engine engine;
  engine::SystemInfo::SetSystemMemorySize(600);
  SystemCapability::SetCPU(Power::Low);
  changes.clear();
  InitializationHelper::Initialize();
  EXPECT_EQ(SystemCapability::Memory(), Power::Medium);
  EXPECT_EQ(changes, (std::vector<Change>{{Power::Unknown, Power::High}}));
  ASSERT_NE(SystemCapability::CPUEvaluator(), nullptr);
  EXPECT_FALSE(SystemCapability::CPUEvaluator()->IsCalculating());
  ASSERT_NE(SystemCapability::FPSCounter(), nullptr);
  EXPECT_EQ(SystemCapability::FPSCounter()->GetUpdateInterval(), SystemCapabilityConsts::UPDATE_INTERVAL);

  // Tracking on the bootstrap's heartbeat: nothing is measured in the first half second; then
  // a reading of 36 (four fast and three slow frames), then readings of 5: the start's window,
  // then four windows of dips.
  SystemCapability::StartTrackCPUCapability();
  for (int i = 0; i < 4; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(SystemCapability::CPU(), Power::High);
  for (int i = 0; i < 1 + 5 * kWindow; ++i) engine.Step(0.2f);
  EXPECT_EQ(SystemCapability::CPU(), Power::High);
  engine.Step(0.2f);
  EXPECT_EQ(SystemCapability::CPU(), Power::Medium);

  auto evaluator = SystemCapability::CPUEvaluator();
  InitializationHelper::Destroy();
  EXPECT_EQ(SystemCapability::CPUEvaluator(), nullptr);
  EXPECT_TRUE(evaluator->IsDisposed());
  EXPECT_EQ(SystemCapability::CPU(), Power::Medium);
  Debug::ClearFilters();
}

}  // namespace
}  // namespace vyk::library
