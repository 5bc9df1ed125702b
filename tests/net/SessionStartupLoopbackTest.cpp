// The whole session start-up against the local server over loopback: configuration, connect,
// login, clock, version and maintenance check, with each step failing once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "net/startup/SessionStartup.h"
#include "net/startup/StartupUtil.h"
#include "tests/net/NetTestSupport.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LocalServer.h"
#include "tools/localserver/StartupScript.h"

namespace vyk::nettest {
namespace {

using localserver::GameProtocol;
using localserver::ScriptedAction;
using localserver::StartupMode;
using localserver::StartupScript;
using Phase = quillon::SessionStartup::Phase;
using Json = nlohmann::ordered_json;

localserver::StartupScriptOptions Opts(StartupMode pMode, int64_t pMaintenanceSeconds = 60,
                                       std::string pAuthKey = "local-auth-key",
                                       std::optional<int64_t> pServerTime = std::nullopt) {
  localserver::StartupScriptOptions options;
  options.mode = pMode;
  options.maintenanceSeconds = pMaintenanceSeconds;
  options.authKey = std::move(pAuthKey);
  options.serverTimeMs = pServerTime;
  return options;
}

// One local server: game frames through GameProtocol, HTTP through the start-up script,
// with an optional override of the configuration body.
struct Server {
  explicit Server(localserver::StartupScriptOptions pOptions, uint16_t pTcpPort = 0) : script(pOptions) {
    script.Install(protocol);
    auto hook = script.HttpHook(tcpPort);
    localserver::LocalServerOptions options;
    options.tcpPort = pTcpPort;
    options.onTcpReceived = [this](localserver::TcpConnection& c, std::span<const uint8_t> b) { protocol.OnReceived(c, b); };
    options.onHttpGet = [this, hook](const std::string& pPath) -> std::optional<localserver::HttpAnswer> {
      if (pPath == StartupScript::CONFIG_PATH) {
        ++configRequests;
        if (configOverride) return configOverride(configRequests.load());
      }
      return hook(pPath);
    };
    options.log = [](std::string_view) {};
    server = std::make_unique<localserver::LocalServer>(std::move(options));
    server->Start();
    tcpPort->store(server->TcpPort());
  }
  std::string ConfigUrl() const { return "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/config"; }
  std::string IpUrl() const { return "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/ip"; }

  StartupScript script;
  GameProtocol protocol;
  std::shared_ptr<std::atomic<uint16_t>> tcpPort = std::make_shared<std::atomic<uint16_t>>(0);
  std::atomic<int> configRequests{0};
  std::function<std::optional<localserver::HttpAnswer>(int)> configOverride;
  std::unique_ptr<localserver::LocalServer> server;
};

class SessionStartupLoopbackTest : public ::testing::Test {
 protected:
  void TearDown() override {
    session.reset();
    std::filesystem::remove_all(dataDir);
  }

  void Make(const std::string& pConfigUrl, const std::string& pIpUrl,
            std::vector<quillon::ServerEndpoint> pEndpoints = {}) {
    quillon::SessionStartup::Options options;
    options.configUrl = pConfigUrl;
    options.ipEchoUrl = pIpUrl;
    options.endpoints = std::move(pEndpoints);
    options.buildNumber = 120;
    options.loginErrorWait = 2.0f;
    options.persistentDataPath = dataDir.string();
    options.http.connectTimeout = std::chrono::milliseconds(2000);
    options.http.totalTimeout = std::chrono::milliseconds(5000);
    session = std::make_unique<quillon::SessionStartup>(loop, time, tolv, nullptr, options, clock);
    session->SubscribePhaseChanged(
        library::LightweightAction<Phase>::SimpleDelegate([this](Phase p) { phases.push_back(p); }));
    session->Start();
  }

  // One frame: 0.1 s of real time on the session's clock. Between frames it lets the
  // sockets and HTTP threads run (bounded by a failsafe, never timed).
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    const auto failsafe = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < pMaxFrames && std::chrono::steady_clock::now() < failsafe; ++i) {
      time->realTime += 0.1f;
      clock->AdvanceSeconds(0.1);
      loop->Frame();
      if (pDone()) return true;
      // Give the socket and HTTP threads a slice of real time per frame, so a loaded machine
      // does not let the session's client-clock time-outs run ahead of real replies.
      const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
      while (std::chrono::steady_clock::now() < slice) std::this_thread::yield();
    }
    return pDone();
  }
  bool Reached(Phase p) { return std::find(phases.begin(), phases.end(), p) != phases.end(); }

  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("vyk-session-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::shared_ptr<FakeMainLoopUtility> loop = std::make_shared<FakeMainLoopUtility>();
  std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<sdk::ScriptedTolvManager> tolv = std::make_shared<sdk::ScriptedTolvManager>();
  std::unique_ptr<quillon::SessionStartup> session;
  std::vector<Phase> phases;
};

TEST_F(SessionStartupLoopbackTest, NormalStartupReachesReadyAndKeepsTheAuthKeyProtected) {
  Server server(Opts(StartupMode::Normal, 60, "secret-auth-key", 1'700'000'000'000));
  Make(server.ConfigUrl(), server.IpUrl());
  ASSERT_TRUE(RunUntil([&] { return session->CurrentPhase() == Phase::Ready; }));
  EXPECT_EQ(session->ConnectionStartup().ChosenEndpoint().port, server.server->TcpPort());
  EXPECT_TRUE(session->Login().IsLoggedIn());
  EXPECT_EQ(session->Restarts(), 0);

  auto auth = server.protocol.Received("AuthNetRequest");
  ASSERT_EQ(auth.size(), 1u);
  EXPECT_EQ(auth[0]["userIP"], "127.0.0.1");
  EXPECT_EQ(auth[0]["clientBuild"], 120);
  EXPECT_TRUE(auth[0]["vykSessionKey"].is_null());
  EXPECT_EQ(auth[0]["realmIds"], Json::array());

  // The key lives in the protected storage only.
  EXPECT_EQ(session->Credentials().Get("AUTH_KEY"), "secret-auth-key");
  EXPECT_FALSE(std::filesystem::exists(dataDir / "PlayerPrefs.json"));

  // The time pushed during the login drives the clock from then on.
  const int64_t at = session->ServerTime().GetCurrentServerEpochTime();
  EXPECT_GE(at, 1'700'000'000'000);
  EXPECT_LT(at, 1'700'000'000'000 + 60'000);
  time->realTime += 2.5f;
  EXPECT_NEAR(static_cast<double>(session->ServerTime().GetCurrentServerEpochTime() - at), 2500.0, 5.0);
}

TEST_F(SessionStartupLoopbackTest, UnreadableConfigurationIsRetriedWithBackOffThenEnds) {
  Server server(Opts(StartupMode::Normal));
  server.configOverride = [](int) { return localserver::HttpAnswer{200, "text/plain", "this is { not json"}; };
  // Without a configuration the configured endpoint is used.
  Make(server.ConfigUrl(), server.IpUrl(), {quillon::ServerEndpoint("127.0.0.1", server.server->TcpPort())});
  ASSERT_TRUE(RunUntil([&] { return session->CurrentPhase() == Phase::Connecting; }));
  EXPECT_EQ(server.configRequests.load(), quillon::initialization::ServerConnectionStartupManager::MAX_UNREADABLE_CONFIG_ATTEMPTS);
  EXPECT_FALSE(session->ConnectionStartup().GameAppConfigData().has_value());
  // 3 s then 6 s of waiting at 0.1 s a frame: far more than one request per frame.
  EXPECT_GE(time->realTime, 100.0f + 9.0f);
  ASSERT_TRUE(RunUntil([&] { return session->CurrentPhase() == Phase::Ready; }));
}

TEST_F(SessionStartupLoopbackTest, RefusedConnectIsRetriedUntilTheServerListens) {
  Server config(Opts(StartupMode::Normal));
  // A port with nothing listening: taken from a server that is stopped again.
  uint16_t freePort = 0;
  {
    Server probe(Opts(StartupMode::Normal));
    freePort = probe.server->TcpPort();
  }
  config.configOverride = [freePort](int) {
    return localserver::HttpAnswer{200, "application/json", StartupScript::RemoteConfiguration(freePort).dump()};
  };
  Make(config.ConfigUrl(), config.IpUrl());
  ASSERT_TRUE(RunUntil([&] { return session->ConnectionStartup().ConnectionTryCount() >= 2; }));
  EXPECT_NE(session->CurrentPhase(), Phase::LoggingIn);
  Server late(Opts(StartupMode::Normal), freePort);
  ASSERT_TRUE(RunUntil([&] { return session->CurrentPhase() == Phase::Ready; }));
  EXPECT_EQ(late.protocol.Received("AuthNetRequest").size(), 1u);
}

TEST_F(SessionStartupLoopbackTest, LoginErrorDisconnectsAndRestarts) {
  Server server(Opts(StartupMode::Normal));
  server.protocol.Script("AuthNetRequest",
                         {ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                                 {"errorCode", 8},
                                                 {"errorMsg", "NOT_AUTHENTICATED"},
                                                 {"clazz", "AuthNetRequest"}})},
                         GameProtocol::Use::Once);
  Make(server.ConfigUrl(), server.IpUrl());
  std::vector<std::pair<int32_t, std::string>> failures;
  session->Login().SubscribeLoginFailed(quillon::login::LoginManager::LoginFailedEvent::SimpleDelegate(
      [&](int32_t c, const std::string& m) { failures.emplace_back(c, m); }));
  ASSERT_TRUE(RunUntil([&] { return session->CurrentPhase() == Phase::Ready; }));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].first, 8);
  EXPECT_TRUE(Reached(Phase::WaitingForRestart));
  EXPECT_EQ(session->Restarts(), 1);
  EXPECT_EQ(session->LastErrorId(), 10000);
  EXPECT_EQ(server.protocol.Received("AuthNetRequest").size(), 2u);
}

TEST_F(SessionStartupLoopbackTest, MaintenanceHaltsUntilItsEnd) {
  Server server(Opts(StartupMode::Maintenance, 30));
  Make(server.ConfigUrl(), server.IpUrl());
  ASSERT_TRUE(RunUntil([&] { return session->CurrentPhase() == Phase::Halted; }));
  EXPECT_FALSE(Reached(Phase::Ready));
  EXPECT_EQ(session->Login().GetConnectionStatus(), quillon::login::LoginManager::ConnectionStatus::MaintenanceMode);
  EXPECT_TRUE(session->AppUpdate().isMaintenance());
  const auto& context = session->AppUpdate().GetModelContext();
  EXPECT_EQ(context["gameState"], "Maintenance");
  EXPECT_GT(context["TimeRemaining"]["remaining"].get<double>(), 20.0);
  EXPECT_FALSE(context["EndTimeText"].get<std::string>().empty());
  // The server is back by the time the maintenance ends.
  localserver::StartupScript(Opts(StartupMode::Normal)).Install(server.protocol);
  const float haltedAt = time->realTime;
  ASSERT_TRUE(RunUntil([&] { return session->CurrentPhase() == Phase::Ready; }));
  EXPECT_GE(time->realTime - haltedAt, 20.0f);
  EXPECT_EQ(session->Halts(), 1);
}

TEST_F(SessionStartupLoopbackTest, UpdateRequiredHaltsUntilResumed) {
  Server server(Opts(StartupMode::UpdateRequired));
  Make(server.ConfigUrl(), server.IpUrl());
  ASSERT_TRUE(RunUntil([&] { return session->CurrentPhase() == Phase::Halted; }));
  EXPECT_TRUE(session->AppUpdate().isUpdateRequired());
  EXPECT_EQ(session->AppUpdate().GetModelContext()["gameState"], "Required");
  EXPECT_EQ(session->AppUpdate().GetModelContext()["Content"], "UPDATE_REQUIRED_MESSAGE_GENERIC");
  // Stays halted however long it waits.
  RunUntil([] { return false; }, 200);
  EXPECT_EQ(session->CurrentPhase(), Phase::Halted);
  EXPECT_FALSE(Reached(Phase::Ready));
  // Resuming runs the start-up again, which meets the same minimum and halts again.
  session->AppUpdate().ResumeGame();
  ASSERT_TRUE(RunUntil([&] { return session->Halts() == 2; }));
  EXPECT_FALSE(Reached(Phase::Ready));
}

TEST_F(SessionStartupLoopbackTest, MissingClockPushLeavesTheDeviceClock) {
  Server server(Opts(StartupMode::Normal));
  server.protocol.Script("AuthNetRequest", {ScriptedAction::Reply(server.script.LoginReply())}, GameProtocol::Use::Always);
  Make(server.ConfigUrl(), server.IpUrl());
  ASSERT_TRUE(RunUntil([&] { return session->CurrentPhase() == Phase::Ready; }));
  EXPECT_FALSE(session->LoginStep().gotLastReceivedEpochTime);
  const int64_t device = quillon::startup::UtcNowEpochMilliseconds();
  EXPECT_NEAR(static_cast<double>(session->ServerTime().GetCurrentServerEpochTime()), static_cast<double>(device),
              60'000.0);
}

}  // namespace
}  // namespace vyk::nettest
