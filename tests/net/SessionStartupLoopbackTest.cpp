// The whole session start-up against the local server over loopback, run by the start-up
// manager's job graph with the session services made by the service container: configuration,
// connect, login, clock, version and maintenance check, with each step failing once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "log/Debug.h"
#include "net/messages/PlayerDocumentMessages.h"
#include "net/startup/StartupUtil.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/net/StartupGraphHarness.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LocalServer.h"
#include "tools/localserver/StartupScript.h"

namespace vyk::nettest {
namespace {

using localserver::GameProtocol;
using localserver::ScriptedAction;
using localserver::StartupMode;
using localserver::StartupScript;
using quillon::nettest::StartupGraphHarness;
using quillon::nettest::StartupGraphOptions;
using Json = nlohmann::ordered_json;

// Fixture that owns one start-up graph and one scratch folder per test. The servers are locals of
// the test bodies, so unless a test resets the graph itself, the graph outlives its server and
// goes in TearDown.
class SessionStartupLoopbackTest : public ::testing::Test {
 protected:
  // The graph goes first because it was built on dataDir; deleting the folder under a live graph
  // would pull its files away.
  void TearDown() override {
    graph.reset();
    std::filesystem::remove_all(dataDir);
  }

  // Builds the graph and starts it at once, so scripts and overrides meant for the first requests
  // must be set on the server before this call. With pEndpoints left empty, the server's address
  // has to come from the configuration.
  void Make(const std::string& pConfigUrl, const std::string& pIpUrl,
            std::vector<quillon::ServerEndpoint> pEndpoints = {}) {
    StartupGraphOptions options;
    options.configUrl = pConfigUrl;
    options.ipEchoUrl = pIpUrl;
    options.endpoints = std::move(pEndpoints);
    graph = std::make_unique<StartupGraphHarness>(dataDir, options);
    graph->Start();
  }
  // Runs frames until pDone holds and gives false when pMaxFrames is used up. At 0.1 s a frame the
  // default of 3000 allows 300 s of graph time, so the waits in these tests are counted in frames,
  // not in real seconds.
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) { return graph->RunUntil(pDone, pMaxFrames); }
  bool Ready() { return graph->Ready(); }

  // The process id and the test name keep test processes running side by side out of each other's
  // folder. GoogleTest sets the current test before it constructs the fixture, so the name can be
  // read in this initializer.
  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("vyk-session-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<StartupGraphHarness> graph;
};

TEST_F(SessionStartupLoopbackTest, NormalStartupReachesReadyAndKeepsTheAuthKeyProtected) {
  Server server(Opts(StartupMode::Normal, 60, "secret-auth-key", 1'700'000'000'000));
  Make(server.ConfigUrl(), server.IpUrl());
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));
  EXPECT_EQ(graph->connectionStartup->ChosenEndpoint().port, server.server->TcpPort());
  EXPECT_TRUE(graph->login->IsLoggedIn());
  EXPECT_EQ(graph->restarts, 0);
  EXPECT_EQ(graph->halts, 0);
  EXPECT_EQ(graph->flow->starts, 1);
  // The session steps ran in their order, each once.
  std::vector<std::string> session;
  // The graph starts other jobs too, so the list is cut down to the six session steps. Repeats are
  // kept: a step that ran twice would lengthen the list and fail the comparison.
  for (const std::string& job : graph->started) {
    if (job == "FETCH_APP_CONFIG_DATA" || job == "CONNECTION_ESTABLISHED" || job == "LOGIN_DONE" ||
        job == "LIVE_GAME_UP_TO_DATE" || job == "SERVER_TIME_MANAGER_READY" || job == "APP_AND_MAINTENANCE_UP_TO_DATE")
      session.push_back(job);
  }
  const std::vector<std::string> expected = {"FETCH_APP_CONFIG_DATA", "CONNECTION_ESTABLISHED", "LOGIN_DONE",
                                             "LIVE_GAME_UP_TO_DATE",  "SERVER_TIME_MANAGER_READY",
                                             "APP_AND_MAINTENANCE_UP_TO_DATE"};
  EXPECT_EQ(session, expected);
  EXPECT_TRUE(graph->serverTime->IsInitialized());
  EXPECT_EQ(graph->liveUpdate->InternalState(), quillon::LiveUpdateState::Done);

  auto auth = server.protocol.Received("AuthNetRequest");
  ASSERT_EQ(auth.size(), 1u);
  EXPECT_EQ(auth[0]["userIP"], "127.0.0.1");
  EXPECT_EQ(auth[0]["clientBuild"], 120);
  EXPECT_EQ(auth[0]["deviceId"], "headless-device");
  EXPECT_TRUE(auth[0]["vykSessionKey"].is_null());
  EXPECT_EQ(auth[0]["realmIds"], Json::array());

  // The key lives in the protected storage only.
  EXPECT_EQ(graph->login->GetAuthKey(), "secret-auth-key");
  EXPECT_FALSE(std::filesystem::exists(dataDir / "PlayerPrefs.json"));

  // The time pushed during the login drives the clock from then on.
  const int64_t at = graph->serverTime->GetCurrentServerEpochTime();
  // The pushed time is the lower bound. The clock has run on since the push, and the upper bound
  // leaves a minute for those frames.
  EXPECT_GE(at, 1'700'000'000'000);
  EXPECT_LT(at, 1'700'000'000'000 + 60'000);
  // 25 frames of 0.1 s are 2.5 s, hence the 2500 ms expected below; the 5 ms margin takes up
  // rounding of the frame time.
  for (int i = 0; i < 25; ++i) graph->Frame();
  EXPECT_NEAR(static_cast<double>(graph->serverTime->GetCurrentServerEpochTime() - at), 2500.0, 5.0);
}

TEST_F(SessionStartupLoopbackTest, UnreadableConfigurationIsRetriedWithBackOffThenEnds) {
  Server server(Opts(StartupMode::Normal));
  // The answer has status 200, so the transport succeeds and it is the reading of the body that
  // fails. It is set before Make so that the first request already meets it.
  server.configOverride = [](int) { return localserver::HttpAnswer{200, "text/plain", "this is { not json"}; };
  // Without a configuration the configured endpoint is used.
  Make(server.ConfigUrl(), server.IpUrl(), {quillon::ServerEndpoint("127.0.0.1", server.server->TcpPort())});
  const float start = graph->Now();
  ASSERT_TRUE(RunUntil([&] { return graph->EverStarted("CONNECTION_ESTABLISHED"); }));
  // An exact count: fewer requests would mean giving up early, more would mean that the retries do
  // not end.
  EXPECT_EQ(server.configRequests.load(), quillon::initialization::ServerConnectionStartupManager::MAX_UNREADABLE_CONFIG_ATTEMPTS);
  EXPECT_FALSE(graph->connectionStartup->GameAppConfigData().has_value());
  // 3 s then 6 s of waiting at 0.1 s a frame: far more than one request per frame.
  EXPECT_GE(graph->Now() - start, 9.0f);
  // The start-up still completes, so a configuration that cannot be read does not block the
  // session while an endpoint is configured.
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));
}

TEST_F(SessionStartupLoopbackTest, TheConfigurationIsFetchedOnlyOverHttpsOrFromThisMachine) {
  // The address is a function because the port is known only once the server of that pass is
  // running.
  struct Case {
    const char* name;
    std::string (*address)(uint16_t pPort);
    bool fetched;
  };
  const Case cases[] = {
      // This machine, but not written as its loopback address: plain http there is refused.
      {"a numeric host in another form", [](uint16_t p) { return "http://2130706433:" + std::to_string(p) + "/config"; },
       false},
      {"the loopback address, scheme in capitals",
       [](uint16_t p) { return "HTTP://127.0.0.1:" + std::to_string(p) + "/config"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Server server(Opts(StartupMode::Normal));
    // The configured endpoint lets the start-up reach Ready in the refused case too, so both cases
    // can be checked at the same point.
    Make(c.address(server.server->HttpPort()), server.IpUrl(), {quillon::ServerEndpoint("127.0.0.1", server.server->TcpPort())});
    ASSERT_TRUE(RunUntil([&] { return Ready(); }));
    // The server's own count shows that a refused address is not even requested; the next check
    // shows that no configuration data appears from elsewhere.
    EXPECT_EQ(server.configRequests.load() > 0, c.fetched);
    EXPECT_EQ(graph->connectionStartup->GameAppConfigData().has_value(), c.fetched);
    // Make builds the new harness before the assignment drops the old one. Resetting here keeps
    // two graphs from sharing dataDir and ends this one before its server goes out of scope.
    graph.reset();
  }
}

TEST_F(SessionStartupLoopbackTest, TheGameDataAddressOfALoginCountsOnlyWhenItIsHttpsOrThisMachineAndItsHostListed) {
  Server server(Opts(StartupMode::Normal));
  Make(server.ConfigUrl(), server.IpUrl());
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));
  // The build lists these (the login below is sent without the configuration's hosts).
  graph->settings->gameDataHosts = {"CDN.example.com", "127.0.0.1"};
  struct Case {
    const char* url;
    bool versioned;
  };
  // An address has to pass two tests: https or this machine, and a listed host. The port does not
  // count for the listing (8443 passes). The host must match as a whole: a listed name used as a
  // prefix, as user information before "@", after a backslash or in the path is refused.
  const Case cases[] = {
      {"https://cdn.example.com/gamedata", true},  {"HTTPS://cdn.example.com/gamedata", true},
      {"http://127.0.0.1:9/gamedata", true},       {"http://cdn.example.com/gamedata", false},
      {"HTTP://cdn.example.com/gamedata", false},  {"http://127.0.0.1.example.net/gamedata", false},
      {"/data/gamedata", false},                   {"", false},
      {"https://cdn.example.com:8443/gamedata", true},
      {"https://other.example.org/gamedata", false},
      {"https://cdn.example.com.other.example.org/gamedata", false},
      {"https://cdn.example.com@other.example.org/gamedata", false},
      {"https://other.example.org\\@cdn.example.com/gamedata", false},
      {"https://other.example.org/cdn.example.com", false},
      {"http://localhost:9/gamedata", false},
  };
  // The logins share one running session, so order matters: the fourth case is refused right after
  // three accepted ones, which shows that a refused address also clears the versioning left by an
  // earlier login.
  for (const Case& c : cases) {
    Json reply = server.script.LoginReply();
    reply["staticGameDataUrl"] = c.url;
    reply["versionNumber"] = 9;
    // Used once, so each pass scripts the answer for its own login and leaves nothing for the
    // next.
    server.protocol.Script("AuthNetRequest", {ScriptedAction::Reply(reply)}, GameProtocol::Use::Once);
    auto login = graph->login->Login(quillon::login::LoginParameters{});
    ASSERT_TRUE(RunUntil([&] { return login->IsFinished(); })) << c.url;
    // A refused address does not fail the login; only the versioning stays empty.
    ASSERT_FALSE(login->Exception()) << c.url;
    const auto& versioning = graph->login->CurrentVersioning();
    EXPECT_EQ(versioning.has_value(), c.versioned) << c.url;
    // EXPECT_EQ does not stop the test, so the optional is tested again before it is dereferenced.
    if (versioning && c.versioned) {
      EXPECT_EQ(versioning->DownloadUrl, c.url);
    }
  }
}

// The login reply over the game stream names where the game data (and its scripts) come from:
// only a host the remote configuration lists is taken. The local server's configuration lists
// 127.0.0.1; the same server named "localhost" is another host, refused with an error line.
TEST_F(SessionStartupLoopbackTest, ALoginNamingAGameDataHostTheConfigurationDoesNotListIsRefusedWithAnErrorLine) {
  struct Case {
    const char* host;
    bool versioned;
  };
  for (const Case& c : {Case{"127.0.0.1", true}, Case{"localhost", false}}) {
    SCOPED_TRACE(c.host);
    std::vector<std::string> errors;
    // The sink is installed before the server and the graph exist, so errors from the whole
    // start-up are caught. Lines of other levels are dropped.
    auto old = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Error) errors.emplace_back(pText);
    });
    auto options = Opts(StartupMode::Normal);
    // The served folder lies under dataDir, so TearDown removes it as well.
    options.gameDataFolder = dataDir / "served";
    options.gameDataVersion = 3;
    options.gameDataHost = c.host;
    Server server(options);
    Make(server.ConfigUrl(), server.IpUrl());
    ASSERT_TRUE(RunUntil([&] { return Ready(); }));
    Debug::SetSink(old);
    const auto& versioning = graph->login->CurrentVersioning();
    EXPECT_EQ(versioning.has_value(), c.versioned);
    if (versioning) {
      EXPECT_EQ(versioning->DownloadUrl, StartupScript::GameDataUrl(server.server->HttpPort()));
    }
    // The search covers the start of the message with the quoted host, so a change of that wording
    // in the log has to be made here too.
    const bool refusalLogged =
        std::any_of(errors.begin(), errors.end(), [&](const std::string& pLine) {
          return pLine.find(std::string("The game data host '") + c.host + "' is listed neither") != std::string::npos;
        });
    // Checked in both directions: a refusal without an error line fails, and so does an error line
    // for the accepted host.
    EXPECT_EQ(refusalLogged, !c.versioned);
    graph.reset();
  }
}

TEST_F(SessionStartupLoopbackTest, RefusedConnectIsRetriedUntilTheServerListens) {
  // This server is used for its http answers; the configuration it hands out names another port
  // for the game connection.
  Server config(Opts(StartupMode::Normal));
  // A port with nothing listening: taken from a server that is stopped again.
  uint16_t freePort = 0;
  {
    // The inner scope stops the probe before anyone connects, which leaves its port number known
    // but closed.
    Server probe(Opts(StartupMode::Normal));
    freePort = probe.server->TcpPort();
  }
  config.configOverride = [freePort](int) {
    return localserver::HttpAnswer{200, "application/json", StartupScript::RemoteConfiguration(freePort).dump()};
  };
  Make(config.ConfigUrl(), config.IpUrl());
  // A second try proves that the refused first one was followed by another.
  ASSERT_TRUE(RunUntil([&] { return graph->connectionStartup->ConnectionTryCount() >= 2; }));
  EXPECT_FALSE(graph->EverStarted("LOGIN_DONE"));
  // Listens on the very port that was refused so far, so the next try succeeds without a new
  // configuration.
  Server late(Opts(StartupMode::Normal), freePort);
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));
  EXPECT_EQ(late.protocol.Received("AuthNetRequest").size(), 1u);
  // The retries stay inside the connect step; they do not go through a restart of the game.
  EXPECT_EQ(graph->restarts, 0);
}

TEST_F(SessionStartupLoopbackTest, LoginErrorDisconnectsAndRestarts) {
  Server server(Opts(StartupMode::Normal));
  // Used once: the login after the restart gets the usual reply, which is how the session can
  // reach Ready in the end.
  server.protocol.Script("AuthNetRequest",
                         {ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                                 {"errorCode", 8},
                                                 {"errorMsg", "NOT_AUTHENTICATED"},
                                                 {"clazz", "AuthNetRequest"}})},
                         GameProtocol::Use::Once);
  Make(server.ConfigUrl(), server.IpUrl());
  std::vector<std::pair<int32_t, std::string>> failures;
  graph->login->SubscribeLoginFailed(quillon::login::LoginManager::LoginFailedEvent::SimpleDelegate(
      [&](int32_t c, const std::string& m) { failures.emplace_back(c, m); }));
  // The failed login finishes its job without a reply: the later steps must not report success.
  bool laterStepsSeenWithoutReply = false;
  // The condition also works as a probe while the frames run. The state it looks for would be gone
  // after the restart, so a check after the wait could miss it.
  ASSERT_TRUE(RunUntil([&] {
    if (graph->Loader().IsJobFinished("LOGIN_DONE") && !graph->loginStep->LoginResponse() &&
        graph->Loader().IsJobFinished("APP_AND_MAINTENANCE_UP_TO_DATE"))
      laterStepsSeenWithoutReply = true;
    return graph->restarts == 1 && Ready();
  }));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].first, 8);
  EXPECT_FALSE(laterStepsSeenWithoutReply);
  // The same reason that SessionStartupPushesTest expects after a dropped connection.
  EXPECT_EQ(graph->restartReasons, std::vector<int32_t>{10000});
  EXPECT_EQ(graph->flow->starts, 2);
  EXPECT_EQ(server.protocol.Received("AuthNetRequest").size(), 2u);
  EXPECT_TRUE(graph->login->IsLoggedIn());
}

// A document reply whose body does not decode is a sound frame: its request's task fails with
// the decoder's reason and the session goes on (no disconnection, no restart); the next
// request on the same connection is answered.
TEST_F(SessionStartupLoopbackTest, ADocumentThatDoesNotDecodeFailsItsTaskAndTheSessionStaysUp) {
  Server server(Opts(StartupMode::Normal));
  server.protocol.Script("PlayerDocumentNetRequest", {ScriptedAction::ReplyBinary(2, {0x12, 0x05, 0x08})},
                         GameProtocol::Use::Once);
  Make(server.ConfigUrl(), server.IpUrl());
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));
  // Counting starts once the session is up, so only disconnections caused by the requests below
  // are seen.
  int disconnections = 0;
  graph->connection->SubscribeDisconnected(IQuillonServerConnection::EventDelegate([&] { ++disconnections; }));
  auto ask = [&] {
    return graph->connection->SendMessageTask(
        std::make_shared<PlayerDocumentNetRequest>(std::vector<std::string>{"profile"}), true);
  };
  auto corrupt = ask();
  ASSERT_TRUE(RunUntil([&] { return corrupt->IsFinished(); }));
  // Result() rethrows the task's failure. An exception of another type is not caught here and
  // fails the test through GoogleTest.
  try {
    corrupt->Result();
    ADD_FAILURE() << "the task succeeded";
  } catch (const BinaryDocumentDecodeError& e) {
    EXPECT_NE(std::string(e.what()).find("Player document body cannot be decoded"), std::string::npos) << e.what();
  }
  auto next = ask();
  ASSERT_TRUE(RunUntil([&] { return next->IsFinished(); }));
  // The cast gives null for a reply of another type, so the check below covers the type as well as
  // the document.
  auto reply = std::dynamic_pointer_cast<PlayerDocumentNetResponse>(next->Result());
  ASSERT_TRUE(reply && reply->doc);
  // The condition is never true, so this simply runs 10 frames, about 1 s; the result is ignored
  // on purpose.
  RunUntil([] { return false; }, 10);  // room for a restart, were one coming
  EXPECT_EQ(disconnections, 0);
  EXPECT_EQ(graph->restarts, 0);
  EXPECT_TRUE(graph->connection->IsConnected());
  EXPECT_TRUE(Ready());
}

TEST_F(SessionStartupLoopbackTest, MaintenanceHaltsUntilItsEnd) {
  Server server(Opts(StartupMode::Maintenance, 30));
  Make(server.ConfigUrl(), server.IpUrl());
  ASSERT_TRUE(RunUntil([&] { return graph->Halted(); }));
  EXPECT_EQ(graph->login->GetConnectionStatus(), quillon::login::LoginManager::ConnectionStatus::MaintenanceMode);
  EXPECT_TRUE(graph->appUpdate->isMaintenance());
  const auto& context = graph->appUpdate->GetModelContext();
  EXPECT_EQ(context["gameState"], "Maintenance");
  // The maintenance lasts 30 s; asking for more than 20 allows for the time between the login and
  // this check.
  EXPECT_GT(context["TimeRemaining"]["remaining"].get<double>(), 20.0);
  EXPECT_FALSE(context["EndTimeText"].get<std::string>().empty());
  // The server is back by the time the maintenance ends.
  localserver::StartupScript(Opts(StartupMode::Normal)).Install(server.protocol);
  const float haltedAt = graph->Now();
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));
  // Follows from the more than 20 s that were left at the halt. Nothing here resumes the game: the
  // end of the maintenance starts the second run by itself.
  EXPECT_GE(graph->Now() - haltedAt, 20.0f);
  EXPECT_EQ(graph->halts, 1);
  EXPECT_EQ(graph->flow->starts, 2);
  EXPECT_TRUE(graph->login->IsLoggedIn());
}

TEST_F(SessionStartupLoopbackTest, UpdateRequiredHaltsUntilResumed) {
  Server server(Opts(StartupMode::UpdateRequired));
  Make(server.ConfigUrl(), server.IpUrl());
  ASSERT_TRUE(RunUntil([&] { return graph->Halted(); }));
  EXPECT_TRUE(graph->appUpdate->isUpdateRequired());
  EXPECT_EQ(graph->appUpdate->GetModelContext()["gameState"], "Required");
  EXPECT_EQ(graph->appUpdate->GetModelContext()["Content"], "UPDATE_REQUIRED_MESSAGE_GENERIC");
  // Stays halted however long it waits; the graph never finishes.
  RunUntil([] { return false; }, 300);
  EXPECT_TRUE(graph->Halted());
  EXPECT_FALSE(Ready());
  EXPECT_FALSE(graph->Loader().IsJobFinished("APP_AND_MAINTENANCE_UP_TO_DATE"));
  // Resuming runs the start-up again, which meets the same minimum and halts again.
  graph->appUpdate->ResumeGame();
  // Waits on the counter because Halted() alone could still describe the first halt.
  ASSERT_TRUE(RunUntil([&] { return graph->halts == 2; }));
  EXPECT_FALSE(Ready());
  EXPECT_EQ(server.protocol.Received("AuthNetRequest").size(), 2u);
}

TEST_F(SessionStartupLoopbackTest, MissingClockPushLeavesTheDeviceClock) {
  Server server(Opts(StartupMode::Normal));
  // Replaces the usual login answer with the bare reply, so no clock push goes with it. It holds
  // for repeated logins too.
  server.protocol.Script("AuthNetRequest", {ScriptedAction::Reply(server.script.LoginReply())}, GameProtocol::Use::Always);
  Make(server.ConfigUrl(), server.IpUrl());
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));
  EXPECT_FALSE(graph->loginStep->gotLastReceivedEpochTime);
  const int64_t device = quillon::startup::UtcNowEpochMilliseconds();
  // The margin is wide because the two clocks are read at different moments.
  EXPECT_NEAR(static_cast<double>(graph->serverTime->GetCurrentServerEpochTime()), static_cast<double>(device),
              60'000.0);
}

}  // namespace
}  // namespace vyk::nettest
