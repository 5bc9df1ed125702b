// The connect sequence and the version check against what the server does to a running
// session: a ping that is never answered, a dropped connection with and without the restart,
// the maintenance and online pushes; and the endpoint choice at its ends (developer endpoint,
// no candidate at all). Over loopback, with the start-up run by the job graph.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "tests/net/LocalStartupServer.h"
#include "tests/net/StartupGraphHarness.h"

namespace vyk::nettest {
namespace {


using localserver::GameProtocol;
using localserver::StartupMode;
using localserver::StartupScript;
using quillon::nettest::StartupGraphHarness;
using quillon::nettest::StartupGraphOptions;
namespace q = quillon;


// The developer start-up's choices as the screen would give them.
struct DeveloperChoices final : q::debug::IDebugStartup {
  std::string UserName() override { return user; }
  bool IsTolvLogin() const override { return false; }
  std::string TolvPort() const override { return "9000"; }
  std::string ConnectionUrl() const override { return "127.0.0.1"; }
  int32_t ConnectionPort() const override { return port; }
  void ClearUser() override { user.clear(); }
  void SetUser(const std::string& pId) override { user = pId; }
  std::string user = "dev";
  int32_t port = 0;
};

class SessionStartupPushesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    graph.reset();
    std::filesystem::remove_all(dataDir);
  }
  void Make(Server& pServer, std::vector<q::ServerEndpoint> pEndpoints = {}, bool pWithConfig = true) {
    StartupGraphOptions options;
    if (pWithConfig) options.configUrl = pServer.ConfigUrl();
    options.ipEchoUrl = pServer.IpUrl();
    options.endpoints = std::move(pEndpoints);
    graph = std::make_unique<StartupGraphHarness>(dataDir, options);
  }
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) { return graph->RunUntil(pDone, pMaxFrames); }
  double Remaining() { return graph->appUpdate->GetModelContext()["TimeRemaining"]["remaining"].get<double>(); }

  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("vyk-pushes-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<StartupGraphHarness> graph;
};

TEST_F(SessionStartupPushesTest, AnUnansweredPingReconnectsAfterTwelveSecondsWithoutCountingATry) {
  Server server(Opts(StartupMode::Normal));
  // The first ping gets no answer at all; later ones the usual one.
  server.protocol.Script("PingNetRequest", {}, GameProtocol::Use::Once);
  Make(server);
  graph->Start();
  ASSERT_TRUE(RunUntil([&] { return graph->EverStarted("CONNECTION_ESTABLISHED"); }));
  const float connectStarted = graph->Now();
  ASSERT_TRUE(RunUntil([&] { return graph->EverStarted("LOGIN_DONE"); }));
  EXPECT_GE(graph->Now() - connectStarted, q::initialization::ServerConnectionStartupManager::PING_TIMEOUT);
  EXPECT_EQ(server.protocol.Received("PingNetRequest").size(), 2u);
  EXPECT_EQ(graph->connectionStartup->ConnectionTryCount(), 1);
  ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));
  EXPECT_EQ(graph->restarts, 0);
}

TEST_F(SessionStartupPushesTest, ADroppedConnectionRestartsOnlyWhileTheRestartIsOn) {
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restart on" : "restart off");
    Server server(Opts(StartupMode::Normal));
    Make(server);
    graph->Start();
    ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));
    graph->connectionStartup->SetRestartOnDisconnect(restart);
    graph->connection->Disconnect();
    RunUntil([&] { return graph->restarts > 0; }, 100);
    if (restart) {
      EXPECT_EQ(graph->restartReasons, std::vector<int32_t>{10000});
      ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));
      EXPECT_EQ(server.protocol.Received("AuthNetRequest").size(), 2u);
    } else {
      EXPECT_EQ(graph->restarts, 0);
      EXPECT_EQ(server.protocol.Received("AuthNetRequest").size(), 1u);
    }
    graph.reset();
  }
}

// A reconnect (after an account switch or a purchase) disposes the transport; the connection
// that comes back still has its ping watchdog and still routes malformed frames.
TEST_F(SessionStartupPushesTest, AReconnectKeepsTheWatchdogAndTheMalformedFrameRoute) {
  Server server(Opts(StartupMode::Normal));
  Make(server);
  graph->Start();
  ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));
  ASSERT_NE(graph->connection->Watchdog(), nullptr);
  std::atomic<int> malformed{0};
  graph->connection->SubscribeMalformedMessageOccured(
      q::network::IQuillonServerConnection::EventDelegate([&malformed] { ++malformed; }));

  q::IServerConnectionStartupManager& sequence = *graph->connectionStartup;
  sequence.SetRestartOnDisconnect(false);
  engine::Routine reconnect = sequence.ReconnectToServer();
  EXPECT_FALSE(graph->connection->IsConnected());
  // The proof ping of the new connection is answered, then followed by a frame of an unknown
  // binary type.
  server.protocol.Script("PingNetRequest",
                         {localserver::ScriptedAction::Reply({{"$type", Tag("PingNetResponse")}}),
                          localserver::ScriptedAction::ReplyBinary(9, {})},
                         GameProtocol::Use::Once);
  const size_t pingsBefore = server.protocol.Received("PingNetRequest").size();
  graph->mainLoop->StartRoutine(std::move(reconnect));
  ASSERT_TRUE(RunUntil([&] { return graph->connection->IsConnected(); }, 300));
  EXPECT_NE(graph->connection->Watchdog(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return server.protocol.Received("PingNetRequest").size() > pingsBefore && malformed > 0; },
                       300))
      << "pings " << server.protocol.Received("PingNetRequest").size() << ", malformed " << malformed.load();
  EXPECT_EQ(malformed.load(), 1);
  EXPECT_EQ(graph->restarts, 0);
}

TEST_F(SessionStartupPushesTest, MaintenanceAndOnlinePushesRestartTheRunningSession) {
  Server server(Opts(StartupMode::Normal));
  Make(server);
  graph->Start();
  ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));

  // A maintenance push while playing restarts the game; the next login meets the maintenance.
  StartupScript::BeginMaintenance(server.protocol, 600);
  ASSERT_TRUE(RunUntil([&] { return graph->Halted(); }));
  EXPECT_EQ(graph->restarts, 1);
  EXPECT_EQ(graph->halts, 1);
  EXPECT_TRUE(graph->appUpdate->isMaintenance());
  EXPECT_EQ(graph->appUpdate->GetModelContext()["gameState"], "Maintenance");
  EXPECT_GT(Remaining(), 500.0);

  // A second push during the halt only moves the end.
  StartupScript::BeginMaintenance(server.protocol, 120);
  ASSERT_TRUE(RunUntil([&] { return Remaining() < 200.0; }));
  EXPECT_GT(Remaining(), 60.0);
  EXPECT_TRUE(graph->Halted());
  EXPECT_EQ(graph->halts, 1);
  EXPECT_EQ(graph->restarts, 1);

  // The online push clears the prompt's values and restarts into a normal session.
  int changes = 0;
  graph->appUpdate->SubscribeStatusChanged(library::LightweightAction<>::SimpleDelegate([&] { ++changes; }));
  StartupScript::EndMaintenance(server.protocol, Opts(StartupMode::Normal));
  ASSERT_TRUE(RunUntil([&] { return graph->appUpdate->GetModelContext().empty(); }));
  EXPECT_GE(changes, 1);
  ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));
  EXPECT_TRUE(graph->login->IsLoggedIn());
  EXPECT_EQ(graph->restarts, 2);
  EXPECT_EQ(server.protocol.Received("AuthNetRequest").size(), 3u);
}

TEST_F(SessionStartupPushesTest, TheDeveloperEndpointWinsAndNoCandidateMeansTheLocalDefault) {
  Server server(Opts(StartupMode::Normal));
  // No configuration and no configured endpoint: the built-in default.
  Make(server, {}, /*pWithConfig=*/false);
  const q::ServerEndpoint fallback = graph->connectionStartup->ChooseEndpoint();
  EXPECT_EQ(fallback.address, "127.0.0.1");
  EXPECT_EQ(fallback.port, 4200);
  EXPECT_TRUE(graph->connectionStartup->AvailableEndPoints().empty());
  graph.reset();

  // The configuration names a port nobody listens on, the configured endpoint another one;
  // the developer start-up's endpoint is the last candidate and is the one connected to.
  server.configOverride = [](int) {
    return localserver::HttpAnswer{200, "application/json", StartupScript::RemoteConfiguration(1).dump()};
  };
  Make(server, {q::ServerEndpoint("127.0.0.1", 2)});
  auto choices = std::make_shared<DeveloperChoices>();
  choices->port = static_cast<int32_t>(server.server->TcpPort());
  graph->connectionStartup->SetDebugStartup(choices);
  graph->Start();
  ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));
  const auto& candidates = graph->connectionStartup->AvailableEndPoints();
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(candidates[0].port, 2);
  EXPECT_EQ(candidates[1].port, 1);
  EXPECT_EQ(candidates[2].port, server.server->TcpPort());
  EXPECT_EQ(graph->connectionStartup->ChosenEndpoint().port, server.server->TcpPort());
  EXPECT_EQ(graph->connectionStartup->ConnectionTryCount(), 1);
}

}  // namespace
}  // namespace vyk::nettest
