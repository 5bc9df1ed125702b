// The ping watchdog on a hand-moved clock: when it pings, when it gives up, what counts as
// a sign of life, and how it starts again.
#include <gtest/gtest.h>

#include <thread>

#include "net/ConnectionTimeoutController.h"
#include "net/QuillonServerConnection.h"
#include "tests/net/NetTestSupport.h"

namespace vyk::nettest {
namespace {

using Transport = library::AbstractServerConnection<MessageContainer>;

// A transport that is always connected and keeps what it is given.
class SilentTransport final : public Transport {
 public:
  bool Reconnect() override { return true; }
  bool Connect(std::string_view) override { return true; }
  void Disconnect() override {}
  bool IsConnected() const override { return true; }
  bool IsTryingToConnect() const override { return false; }
  bool SendMessage(const MessageContainer&) override { return true; }
};

class PingWatchdogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    connection = std::make_unique<QuillonServerConnection>(loop, std::make_shared<SilentTransport>(), clock);
    watchdog = std::make_unique<ConnectionTimeoutController>(*connection, loop, time);
    watchdog->SetTimeoutSettings(3.0f, 5.0f);
    watchdog->SubscribePingTimeout(ConnectionTimeoutController::TimeoutDelegate([this] { ++timeouts; }));
  }
  void TearDown() override {
    watchdog.reset();
    connection.reset();
  }

  // Moves the clock to `pSeconds` after the start and runs one frame.
  void FrameAt(float pSeconds) {
    time->realTime = kStart + pSeconds;
    loop->Frame();
  }
  // A message arrives from the socket thread.
  void MessageArrives() {
    std::thread socket([this] { watchdog->ProcessMessageReceived(); });
    socket.join();
  }
  // Every ping goes through the connection's SendMessage, which numbers it.
  int Pings() const { return connection->NextMessageId(); }

  static constexpr float kStart = 100.0f;
  std::shared_ptr<FakeMainLoopUtility> loop = std::make_shared<FakeMainLoopUtility>();
  std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::unique_ptr<QuillonServerConnection> connection;
  std::unique_ptr<ConnectionTimeoutController> watchdog;
  int timeouts = 0;
};

TEST_F(PingWatchdogTest, PingsAfterTheQuietIntervalAndGivesUpAfterThePongWait) {
  time->realTime = kStart;
  watchdog->Start();
  FrameAt(0.0f);
  struct Step {
    float at;
    int pings;
    int timeouts;
    bool running;
  };
  const Step steps[] = {
      {2.9f, 0, 0, true},  // quiet for less than 3 s
      {3.0f, 1, 0, true},  // one ping
      {3.5f, 1, 0, true},  // no second ping while waiting
      {7.9f, 1, 0, true},
      {8.0f, 1, 1, false},  // 3 + 5 s: dead, and stopped
      {20.0f, 1, 1, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    FrameAt(s.at);
    EXPECT_EQ(Pings(), s.pings);
    EXPECT_EQ(timeouts, s.timeouts);
    EXPECT_EQ(watchdog->IsRunning(), s.running);
  }
}

TEST_F(PingWatchdogTest, AnyMessageRestartsTheQuietTime) {
  time->realTime = kStart;
  watchdog->Start();
  FrameAt(0.0f);
  FrameAt(3.0f);
  ASSERT_EQ(Pings(), 1);
  EXPECT_EQ(watchdog->State(), ConnectionTimeoutController::PingPongState::WaitingPong);
  MessageArrives();  // the reply at 4 s
  FrameAt(4.0f);
  EXPECT_EQ(watchdog->State(), ConnectionTimeoutController::PingPongState::WillPing);
  FrameAt(6.9f);
  EXPECT_EQ(Pings(), 1);
  FrameAt(7.0f);  // next ping 3 s after the reply
  EXPECT_EQ(Pings(), 2);
  FrameAt(11.9f);
  EXPECT_EQ(timeouts, 0);
  FrameAt(12.0f);
  EXPECT_EQ(timeouts, 1);
}

TEST_F(PingWatchdogTest, PushesEverySecondNeverLetItPing) {
  time->realTime = kStart;
  watchdog->Start();
  FrameAt(0.0f);
  for (int second = 1; second <= 60; ++second) {
    MessageArrives();
    // Several frames per second; the arrival is taken on the first of them.
    for (float part : {0.0f, 0.4f, 0.8f}) FrameAt(static_cast<float>(second) + part);
  }
  EXPECT_EQ(Pings(), 0);
  EXPECT_EQ(timeouts, 0);
  EXPECT_TRUE(watchdog->IsRunning());
  // When the pushes stop, the quiet time counts from the last one (taken at 60 s).
  FrameAt(62.9f);
  EXPECT_EQ(Pings(), 0);
  FrameAt(63.0f);
  EXPECT_EQ(Pings(), 1);
}

TEST_F(PingWatchdogTest, StartAfterPingTimeoutCountsTheQuietTimeAfresh) {
  time->realTime = kStart;
  watchdog->Start();
  FrameAt(0.0f);
  FrameAt(3.0f);
  FrameAt(8.0f);
  ASSERT_EQ(timeouts, 1);
  ASSERT_FALSE(watchdog->IsRunning());
  // Long after the timeout; without Start nothing happens at all.
  FrameAt(30.0f);
  EXPECT_EQ(Pings(), 1);
  time->realTime = kStart + 40.0f;
  watchdog->Start();
  EXPECT_EQ(watchdog->State(), ConnectionTimeoutController::PingPongState::WillPing);
  FrameAt(40.0f);
  EXPECT_EQ(Pings(), 1) << "the old quiet time is forgotten";
  EXPECT_EQ(timeouts, 1);
  FrameAt(42.9f);
  EXPECT_EQ(Pings(), 1);
  FrameAt(43.0f);
  EXPECT_EQ(Pings(), 2);
  FrameAt(47.9f);
  EXPECT_EQ(timeouts, 1);
  FrameAt(48.0f);
  EXPECT_EQ(timeouts, 2);
}

TEST_F(PingWatchdogTest, ResumeAfterALongPausePingsAtOnceAndTimesOutOnTheNextFrame) {
  time->realTime = kStart;
  watchdog->Start();
  FrameAt(0.0f);
  loop->Pause(true);
  time->realTime = kStart + 60.0f;
  loop->Pause(false);
  EXPECT_EQ(Pings(), 1);
  EXPECT_EQ(timeouts, 0);
  FrameAt(60.0f);
  EXPECT_EQ(timeouts, 1);
}

TEST_F(PingWatchdogTest, StopAndDisabledChecksSendNothing) {
  time->realTime = kStart;
  watchdog->Start();
  FrameAt(0.0f);
  watchdog->Stop();
  FrameAt(10.0f);
  EXPECT_EQ(Pings(), 0);
  watchdog->Start();
  FrameAt(10.0f);
  watchdog->SetClientTimeoutDisable(true);
  FrameAt(30.0f);
  EXPECT_EQ(Pings(), 0);
  // Clearing the switch restarts the quiet time.
  watchdog->SetClientTimeoutDisable(false);
  FrameAt(31.0f);
  FrameAt(33.9f);
  EXPECT_EQ(Pings(), 0);
  FrameAt(34.0f);
  EXPECT_EQ(Pings(), 1);
}

}  // namespace
}  // namespace vyk::nettest
