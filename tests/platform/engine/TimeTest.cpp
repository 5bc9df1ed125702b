#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace vyk::engine::testing {
namespace {

class FixedCounter : public Component {
 public:
  void FixedUpdate() override {
    ++count;
    seenDelta = Engine::Require().time().deltaTime();
  }
  int count = 0;
  float seenDelta = 0;
};

struct FixedCase {
  const char* name;
  double fixedDelta;
  double timeScale;
  std::vector<float> frames;
  std::vector<int> countsAfterEachFrame;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const FixedCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.name); }

class FixedUpdateTest : public EngineTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedUpdateTest, CountsFixedStepsCrossedByScaledTime) {
  const auto& c = GetParam();
  engine->time().SetFixedDeltaTime(c.fixedDelta);
  engine->time().SetTimeScale(c.timeScale);
  auto* counter = GameObject::Create("Physics")->AddComponent<FixedCounter>();
  std::vector<int> counts;
  for (float dt : c.frames) {
    engine->Step(dt);
    counts.push_back(counter->count);
  }
  EXPECT_EQ(counts, c.countsAfterEachFrame);
  if (counter->count > 0) {
    EXPECT_FLOAT_EQ(counter->seenDelta, static_cast<float>(c.fixedDelta));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedUpdateTest,
    ::testing::Values(
        // 0.01 s frames reach each 0.02 s boundary every second frame.
        FixedCase{"HalfStepFrames", 0.02, 1.0, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 1, 2}},
        // A long frame catches up with several steps at once; an empty frame adds none.
        FixedCase{"LongFrameCatchesUp", 0.25, 1.0, {0.125f, 1.0f, 0.0f, 0.125f}, {0, 4, 4, 5}},
        // Half time scale: 0.5 s frames advance scaled time by 0.25 s.
        FixedCase{"HalfTimeScale", 0.25, 0.5, {0.5f, 0.5f, 0.25f}, {1, 2, 2}},
        // Time scale 0 stops fixed steps.
        FixedCase{"Paused", 0.25, 0.0, {1.0f, 1.0f}, {0, 0}}),
    [](const auto& pInfo) { return std::string(pInfo.param.name); });

using EngineTimeTest = EngineTest;

TEST_F(EngineTimeTest, FrameValuesFollowScaleAndUnscaledDelta) {
  auto& t = engine->time();
  t.SetTimeScale(0.5);
  engine->Step(0.5f);
  engine->Step(0.25f);
  EXPECT_EQ(t.frameCount(), 2);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(t.deltaTime(), 0.125f);
  EXPECT_FLOAT_EQ(t.time(), 0.375f);
  EXPECT_FLOAT_EQ(t.unscaledTime(), 0.75f);
  EXPECT_FLOAT_EQ(t.realtimeSinceStartup(), 0.75f);
  EXPECT_FLOAT_EQ(t.timeScale(), 0.5f);

  t.SetTimeScale(-1);  // negative scales count as 0
  EXPECT_FLOAT_EQ(t.timeScale(), 0.0f);
  t.SetFixedDeltaTime(0);  // ignored
  EXPECT_FLOAT_EQ(t.fixedDeltaTime(), 0.02f);

  t.SetMaximumDeltaTime(0.1);
  engine->Step(3.0f);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
}

TEST_F(EngineTimeTest, InjectedClockDrivesRealTimeEvenWithinAFrame) {
  auto& t = engine->time();
  double now = 100.0;
  t.SetRealtimeSinceStartup(2.0);
  t.SetClock([&] { return now; });
  EXPECT_DOUBLE_EQ(t.realtimeSinceStartupAsDouble(), 2.0);
  now += 1.5;
  EXPECT_DOUBLE_EQ(t.realtimeSinceStartupAsDouble(), 3.5);
  engine->Step(10.0f);  // the frame length does not move a real clock
  EXPECT_DOUBLE_EQ(t.realtimeSinceStartupAsDouble(), 3.5);
  t.SetRealtimeSinceStartup(0.0);
  EXPECT_DOUBLE_EQ(t.realtimeSinceStartupAsDouble(), 0.0);
  t.SetClock(nullptr);  // back to hand-driven time at the same value
  now += 50;
  EXPECT_DOUBLE_EQ(t.realtimeSinceStartupAsDouble(), 0.0);
  engine->Step(0.5f);
  EXPECT_DOUBLE_EQ(t.realtimeSinceStartupAsDouble(), 0.5);
}

TEST_F(EngineTimeTest, QuitFlagIsSetFromApplicationAndClearedByANewEngine) {
  EXPECT_FALSE(Engine::IsQuitRequested());
  Application::Quit();
  EXPECT_TRUE(Engine::IsQuitRequested());
  EXPECT_EQ(engine->Run(100), 0);  // a requested quit ends the loop before any frame
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_FALSE(Engine::IsQuitRequested());
  EXPECT_THROW(Engine second, std::logic_error);
}

}  // namespace
}  // namespace vyk::engine::testing
