// The engine's log outputs behind Debug, its threaded log-message event, the frame number in
// the details prefix, and the quality settings stand-in.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/QualitySettings.h"

namespace vyk::engine {
namespace {

// Captures what the engine's log event delivers, with the text, type and calling thread of each
// line. The fixture subscribes one handler before the test body runs, and each log test then
// creates its own engine, logs through Debug and inspects the captured entries. The last test
// stands apart and checks the bounds of the quality level.
struct Received {
  std::string text;
  LogType type;
  std::thread::id thread;
};

class EngineLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::ClearFilters();
    // Setting a sink returns the previous one; both are kept so that TearDown can put them back.
    oldSink = Debug::SetSink({});
    oldLineSink = Debug::SetLineSink({});
    token = EngineLog::SubscribeLogMessageReceivedThreaded(
        [this](std::string_view pText, std::string_view, LogType pType) {
          // The handler runs on whichever thread logs, so appending takes the lock. The tests read
          // the list without it, which is sound only because a worker has been joined by then.
          std::lock_guard guard(lock);
          received.push_back({std::string(pText), pType, std::this_thread::get_id()});
        });
  }
  void TearDown() override {
    // The handler captures this fixture, so it has to be removed before the fixture's members go
    // away.
    EngineLog::Unsubscribe(token);
    Debug::SetSink(oldSink);
    Debug::SetLineSink(oldLineSink);
    Debug::EnableLogDetails(false);
    Debug::SetTimeOfDaySource({});
    Debug::ClearFilters();
  }
  std::mutex lock;
  std::vector<Received> received;
  uint64_t token = 0;
  Debug::Sink oldSink;
  Debug::LineSink oldLineSink;
};

TEST_F(EngineLogTest, LinesReachTheEventOnlyWhileAnEngineExists) {
  Debug::AddFilter("Plain", LogFormat(), true);
  Debug::LogError("Plain", "before");
  {
    Engine engine;
    // The subscription exists for all three lines; only this one is logged during an engine's
    // lifetime, so it alone arrives.
    Debug::LogError("Plain", "during");
  }
  Debug::LogError("Plain", "after");
  ASSERT_EQ(received.size(), 1u);
  // The event carries the formatted line: the filter name in brackets, inside a colour tag that is
  // white for a default LogFormat. Lines logged without a filter arrive bare, like "one" below.
  EXPECT_EQ(received[0].text, "<color=#FFFFFFFF>[Plain] during</color>");
  EXPECT_EQ(received[0].type, LogType::Error);
}

TEST_F(EngineLogTest, TheEventRunsOnTheLoggingThread) {
  Engine engine;
  std::thread::id worker;
  std::thread t([&] {
    worker = std::this_thread::get_id();
    Debug::LogError("from a worker");
  });
  // Joining first makes both the worker's id and the received entry ready to read.
  t.join();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].thread, worker);
}

TEST_F(EngineLogTest, UnsubscribedHandlersAndThrowingHandlersAreHarmless) {
  Engine engine;
  const auto throwing = EngineLog::SubscribeLogMessageReceivedThreaded(
      [](std::string_view, std::string_view, LogType) { throw std::runtime_error("handler fault"); });
  // The second handler throws on this line, but the exception must not leave LogError, or the test
  // body would end here.
  Debug::LogError("one");
  // From here on only the throwing handler is left, so "two" is not recorded. TearDown
  // unsubscribes this token again, so a repeated call has to be harmless.
  EngineLog::Unsubscribe(token);
  Debug::LogError("two");
  EngineLog::Unsubscribe(throwing);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].text, "one");
}

TEST_F(EngineLogTest, DetailsNameTheEnginesFrame) {
  Engine engine;
  Debug::EnableLogDetails(true);
  // A fixed time makes the prefix predictable: 1000 ms prints as 00:00:01.000. The frame number is
  // read from the engine, so the test doesn't depend on where counting starts.
  Debug::SetTimeOfDaySource([] { return std::chrono::milliseconds(1000); });
  engine.Step(0.1f);
  engine.Step(0.1f);
  Debug::LogError("x");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].text, "[00:00:01.000 (" + std::to_string(engine.time().frameCount()) + ")] x");
  EXPECT_GE(engine.time().frameCount(), 2);
}

TEST(QualitySettingsTest, LevelsByIndexOnly) {
  QualitySettings::ResetToDefaults();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_TRUE(QualitySettings::SetQualityLevel(2));
  // The default levels are 0 to 2. A refused index, above or below, leaves the earlier choice of 2
  // in place.
  EXPECT_FALSE(QualitySettings::SetQualityLevel(3));
  EXPECT_FALSE(QualitySettings::SetQualityLevel(-1));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  // Without names no index is valid: the level reads -1 and even 0 is refused.
  QualitySettings::SetNames({});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), -1);
  EXPECT_FALSE(QualitySettings::SetQualityLevel(0));
  QualitySettings::ResetToDefaults();
}

}  // namespace
}  // namespace vyk::engine
