// The session start-up against a local server that turns hostile once the connection is
// proven: frames nested 100,000 deep, a login never answered, a connection that falls silent
// after its login. Each scenario is a mode of the local server (tools/localserver --mode);
// the clocks are the harness's, stepped 0.1 s per frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/net/LocalStartupServer.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/StartupGraphHarness.h"
#include "tools/localserver/StartupScript.h"

namespace vyk::nettest {
namespace {

using localserver::StartupMode;
using quillon::nettest::StartupGraphHarness;
using quillon::nettest::StartupGraphOptions;

class HostileServerLoopbackTest : public ::testing::Test {
 protected:
  void TearDown() override {
    graph.reset();
    std::filesystem::remove_all(dataDir);
  }

  void Make(Server& pServer) {
    StartupGraphOptions options;
    options.configUrl = pServer.ConfigUrl();
    options.ipEchoUrl = pServer.IpUrl();
    graph = std::make_unique<StartupGraphHarness>(dataDir, options);
    graph->WatchTraffic(pServer.protocol);
    graph->connection->SetActivityLog([this](std::string_view pLine) { activity.emplace_back(pLine); });
    graph->connection->SubscribeMalformedMessageOccured(IQuillonServerConnection::EventDelegate([this] { ++malformed; }));
    graph->connection->SubscribeMessageReceivedEvent(IQuillonServerConnection::MessageReceivedDelegate(
        [this](const std::shared_ptr<BaseResponseMessage>&) { ++received; }));
    graph->Start();
  }
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) { return graph->RunUntil(pDone, pMaxFrames); }
  double ClockSeconds() const {
    return std::chrono::duration<double>(graph->clock->Now().time_since_epoch()).count();
  }
  ptrdiff_t Find(const std::string& pPrefix, ptrdiff_t pFrom = 0) const {
    return nettest::FirstLineStartingWith(activity, pPrefix, pFrom);
  }

  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("vyk-hostile-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<StartupGraphHarness> graph;
  std::vector<std::string> activity;
  std::atomic<int> malformed{0};
  int received = 0;
};

TEST_F(HostileServerLoopbackTest, DeeplyNestedFramesAreMalformedAndTheSessionGoesOn) {
  // The first login is followed by frames nested 100,000 deep: in a free JSON member, in a
  // wrong-typed member, in the "$type" (LZF-compressed). Each used to overflow the socket
  // thread's stack (the first copying the value, the others describing it for the error). The
  // first malformed frame disconnects, so how many of them are read before the close varies.
  Server server(Opts(StartupMode::DeepNesting));
  Make(server);
  ASSERT_TRUE(RunUntil([&] { return graph->restarts >= 1 && graph->Ready(); }));
  EXPECT_GE(malformed.load(), 1);
  // The malformed frames restart the session once; the next login gets plain answers.
  EXPECT_EQ(graph->restartReasons, std::vector<int32_t>{10000});
  EXPECT_EQ(server.protocol.Received("AuthNetRequest").size(), 2u);
  EXPECT_TRUE(graph->login->IsLoggedIn());
  EXPECT_TRUE(graph->serverTime->IsInitialized());
}

TEST_F(HostileServerLoopbackTest, DeeplyNestedRemoteConfigurationIsUnreadableAndFetchedAgain) {
  // The chosen section is copied whole: nested 100,000 deep, the copy overflowed the stack.
  Server server(Opts(StartupMode::Normal));
  server.configOverride = [&](int pRequest) -> std::optional<localserver::HttpAnswer> {
    if (pRequest > 1) {
      return localserver::HttpAnswer{200, "application/json",
                                     localserver::StartupScript::RemoteConfiguration(server.tcpPort->load()).dump()};
    }
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    return localserver::HttpAnswer{200, "application/json",
                                   R"({"android":{"version":{"default":{"url":"127.0.0.1:1","extra":)" + deep + "}}}}"};
  };
  Make(server);
  ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));
  EXPECT_EQ(server.configRequests.load(), 2);
  EXPECT_EQ(graph->connectionStartup->ChosenEndpoint().port, server.server->TcpPort());
}

TEST_F(HostileServerLoopbackTest, UnansweredLoginFailsAfterItsRequestLifeWithNoTrafficAtAll) {
  Server server(Opts(StartupMode::SilentLogin));
  Make(server);
  ASSERT_TRUE(RunUntil([&] { return server.protocol.Received("AuthNetRequest").size() == 1; }));
  const double loginSent = ClockSeconds();
  const int receivedAtLogin = received;
  ASSERT_TRUE(RunUntil([&] { return graph->restarts >= 1; }));
  const double waited = ClockSeconds() - loginSent;
  // Nothing at all arrived in between, and the login ended on the clock after its 12 s life.
  EXPECT_EQ(received, receivedAtLogin);
  EXPECT_GE(waited, 12.0);
  EXPECT_LT(waited, 13.0);
  EXPECT_EQ(graph->connection->LastDisconnectReason(), "a request got no answer within 12 s");
  EXPECT_FALSE(graph->loginStep->LoginResponse());
  EXPECT_FALSE(graph->login->IsLoggedIn());
  EXPECT_EQ(graph->restartReasons, std::vector<int32_t>{10000});
  // The start-up then tries again from the connect step: a new connection logs in again.
  ASSERT_TRUE(RunUntil([&] { return server.protocol.Received("AuthNetRequest").size() == 2; }));
  EXPECT_EQ(server.protocol.Received("PingNetRequest").size(), 2u);  // one ping proof per connection
}

TEST_F(HostileServerLoopbackTest, ServerSilentAfterLoginIsPingedDroppedAndReconnectedTo) {
  Server server(Opts(StartupMode::Stall));
  Make(server);
  ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));
  ASSERT_TRUE(RunUntil([&] { return graph->restarts >= 1; }));
  // The watchdog's ping (after the connect's ping proof) went unanswered; 8 s of silence
  // dropped the connection, and the start-up restarted on it.
  const ptrdiff_t watchdogPing = Find("ping sent", Find("ping answered") + 1);
  ASSERT_GE(watchdogPing, 0);
  const ptrdiff_t drop = Find("dropped: ", watchdogPing);
  ASSERT_GE(drop, 0);
  EXPECT_EQ(activity[static_cast<size_t>(drop)],
            "dropped: no sign of life from the server for 8 s (a ping went unanswered)");
  EXPECT_EQ(graph->restartReasons, std::vector<int32_t>{10000});
  EXPECT_EQ(server.protocol.Received("PingNetRequest").size(), 2u);  // the proof, then the watchdog's
  // The client connects again and logs in on the new connection.
  ASSERT_TRUE(RunUntil([&] { return server.protocol.Received("AuthNetRequest").size() == 2; }));
  EXPECT_GT(Find("connecting to 127.0.0.1:", drop), drop);
  EXPECT_GT(Find("connected to 127.0.0.1:", drop), drop);
}

}  // namespace
}  // namespace vyk::nettest
