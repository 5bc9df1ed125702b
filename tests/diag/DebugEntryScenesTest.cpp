// Entry components of developer scenes and the message-debugger base, run against the local
// server over loopback with a real connection and login service.
#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "app/runtime/Time.h"
#include "core/DataCenter.h"
#include "core/UserSharedData.h"
#include "diag/testing/BaseMessageDebugger.h"
#include "diag/testing/DebugEntryScenes.h"
#include "net/MessageTypeRegistry.h"
#include "net/QuillonServerConnection.h"
#include "net/ServerConnectionSettings.h"
#include "net/startup/LoginManager.h"
#include "net/startup/ProtectedCredentialStorage.h"
#include "net/startup/StartupMessages.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/LocalUserRecord.h"

namespace vyk::quillon::debug {
namespace {

namespace ls = vyk::localserver;

class DebugEntrySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dataDir);
    // Read before the path is changed, so that TearDown can put back what was there.
    previousDataPath = engine::Application::persistentDataPath();
    network::servermessages::RegisterStartupMessages(network::MessageTypeRegistry::Default());
    engine::Application::SetPersistentDataPath(dataDir.string());
    // Comes after the path change, so the preferences in memory are those of the test's own folder
    // and not ones read earlier.
    engine::PlayerPrefs::Reload();
    heartbeat = engine::GameObject::Create("_Heartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    taskRunner = std::make_shared<library::TaskRunner>(mainLoop);
    auto settings = std::make_shared<ServerConnectionSettings>(false, std::nullopt, ConnectionType::Tcp);
    // The time object is not this pointer's to free, so the deleter does nothing; the usual one
    // would delete an object owned elsewhere.
    std::shared_ptr<library::ITime> engineTime(&library::Time::Default(), [](library::ITime*) {});
    connection = std::make_shared<network::QuillonServerConnection>(mainLoop, settings, engineTime);
    login = std::make_shared<login::LoginManager>(
        connection, std::make_shared<ProtectedCredentialStorage>(dataDir), taskRunner);
    container.BindInstance<network::IQuillonServerConnection>(connection);
    container.BindInstance<login::ILoginManager>(login);
  }
  // Takes things down in reverse: the login uses the connection, and the connection uses the main
  // loop. The preferences are deleted while the path still points at the test folder, and read
  // again once the old path is back.
  void TearDown() override {
    login->Dispose();
    connection->Dispose();
    mainLoop->Dispose();
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetPersistentDataPath(previousDataPath);
    engine::PlayerPrefs::Reload();
    std::filesystem::remove_all(dataDir);
  }
  // Checks before each step, so it stops on the first frame where pDone holds. A step advances the
  // engine by 0.1 s but takes at least 5 ms of real time, which the sockets need; 600 frames are
  // 60 s of engine time and at least 3 s on the clock.
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 600) {
    for (int i = 0; i < pMaxFrames; ++i) {
      if (pDone()) return true;
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
      while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
      engineInstance.Step(0.1f);
    }
    return pDone();
  }
  // The condition is never met, so exactly pCount steps run, each with its real-time wait.
  void Frames(int pCount) { RunUntil([] { return false; }, pCount); }

  std::string previousDataPath;
  // The process id and the test's name keep parallel runs apart, for example
  // vyk-entry-4711-MessageDebuggerAddressesAndPorts for process 4711. The initializer runs while
  // the fixture is being built, when gtest already has a current test.
  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("vyk-entry-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  engine::Engine engineInstance;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::TaskRunner> taskRunner;
  std::shared_ptr<network::QuillonServerConnection> connection;
  std::shared_ptr<login::LoginManager> login;
  di::Container container;
};

TEST_F(DebugEntrySceneTest, WipesThePreferencesLogsInOnceAndRunsAfterTheLogin) {
  nettest::Server server(nettest::Opts(ls::StartupMode::Normal));
  // Planted so that the wipe can be seen: both keys must be gone after Inject.
  engine::PlayerPrefs::SetString("language", "de");
  engine::PlayerPrefs::SetInt("__LogDebugDetailsSettings__", 1);

  auto* scene = engine::GameObject::Create("Entry")->AddComponent<UIGeneralDebugEntryScene>();
  scene->ipAddress = "127.0.0.1";
  scene->TCPPort = server.server->TcpPort();
  scene->WebPort = 1;  // a web socket is not asked for
  scene->userDeviceId = "entry-device";
  int runs = 0;
  // Subscribed before Inject, which starts the work, so no raise of Run can be missed.
  scene->Run.Subscribe(DebugEntrySceneBase::RunEvent::SimpleDelegate([&] { ++runs; }));
  scene->Inject(container);

  EXPECT_FALSE(engine::PlayerPrefs::HasKey("language"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("__LogDebugDetailsSettings__"));
  EXPECT_TRUE(engine::Application::runInBackground());
  EXPECT_EQ(scene->ConnectionHost(), "127.0.0.1");
  EXPECT_EQ(scene->ServerConnection(), connection);

  // The test makes no Connect call before this; Inject has started the connection, and the frames
  // carry it through the login.
  ASSERT_TRUE(RunUntil([&] { return runs == 1; }));
  auto auth = server.protocol.Received("AuthNetRequest");
  ASSERT_EQ(auth.size(), 1u);
  // A missing key gives an empty JSON value, so the comparison fails instead of throwing.
  EXPECT_EQ(auth[0].value("vykSessionKey", nlohmann::ordered_json()), "entry-device");
  EXPECT_FALSE(scene->IsReadyToLogin());

  // A second connection does not log in again, and Run is not run again.
  connection->Disconnect();
  Frames(3);
  connection->Connect("127.0.0.1", server.server->TcpPort());
  ASSERT_TRUE(RunUntil([&] { return connection->IsConnected(); }));
  // That nothing happens cannot be waited for with a condition, so ten frames give a second login
  // time to show itself.
  Frames(10);
  EXPECT_EQ(server.protocol.Received("AuthNetRequest").size(), 1u);
  EXPECT_EQ(runs, 1);
}

TEST_F(DebugEntrySceneTest, TheTransportFollowsTheSettingsOrTheSwitch) {
  // general picks the component type. For it the webSocket column is its own switch; for the plain
  // scene it is what the bound settings say.
  struct Case {
    const char* what;
    bool general;
    bool webSocket;
    std::string host;
    int32_t port;
  };
  const Case cases[] = {
      {"settings say TCP", false, false, "127.0.0.1", 1},
      {"settings say web socket", false, true, "ws://127.0.0.1", 2},
      {"switch off", true, false, "127.0.0.1", 1},
      {"switch on", true, true, "ws://127.0.0.1", 2},
  };
  for (const auto& c : cases) {
    // Each case's own connection tries a closed loopback port.
    auto own = std::make_shared<network::QuillonServerConnection>(
        mainLoop, std::make_shared<ServerConnectionSettings>(false, std::nullopt, ConnectionType::Tcp),
        std::shared_ptr<library::ITime>(&library::Time::Default(), [](library::ITime*) {}));
    di::Container local;
    local.BindInstance<network::IQuillonServerConnection>(own);
    local.BindInstance<login::ILoginManager>(login);
    local.BindInstance<IServerConnectionSettings>(std::make_shared<ServerConnectionSettings>(
        false, std::nullopt, c.general || !c.webSocket ? ConnectionType::Tcp : ConnectionType::WebSocket));
    auto* object = engine::GameObject::Create(c.what);
    DebugEntrySceneBase* scene = nullptr;
    if (c.general) {
      auto* general = object->AddComponent<UIGeneralDebugEntryScene>();
      general->useWebSockets = c.webSocket;
      scene = general;
    } else {
      scene = object->AddComponent<UIDebugEntryScene>();
    }
    scene->ipAddress = "127.0.0.1";
    // The two ports differ, so the expected number shows which transport was picked.
    scene->TCPPort = 1;
    scene->WebPort = 2;
    scene->Inject(local);
    EXPECT_EQ(scene->ConnectionHost(), c.host) << c.what;
    EXPECT_EQ(scene->ConnectionPort(), c.port) << c.what;
    engine::Destroy(object);
    // Steps a frame after the destroy, so the scene is gone before the connection it uses is
    // disposed.
    Frames(1);
    own->Dispose();
  }
  Frames(1);
}

using common::BaseMessageDebugger;

// Adds nothing, so the tests meet the base class's own addresses, ports and login steps.
class ProbeDebugger final : public BaseMessageDebugger {};

TEST_F(DebugEntrySceneTest, MessageDebuggerAddressesAndPorts) {
  auto* debugger = engine::GameObject::Create("Debugger")->AddComponent<ProbeDebugger>();
  debugger->ipAddress = "host";
  EXPECT_EQ(debugger->GetConnectionIP(ConnectionType::Tcp), "host");
  EXPECT_EQ(debugger->GetConnectionIP(ConnectionType::WebSocket), "ws://host");
  EXPECT_EQ(debugger->GetConnectionIP(ConnectionType::Undefined), "host");
  EXPECT_EQ(debugger->GetConnectionPort(ConnectionType::Tcp), 4200);
  EXPECT_EQ(debugger->GetConnectionPort(ConnectionType::WebSocket), 8080);
  EXPECT_EQ(debugger->GetConnectionPort(ConnectionType::Undefined), -1);
}

TEST_F(DebugEntrySceneTest, MessageDebuggerLogsInOnTheFrameAfterConnectingAndNotifiesOnce) {
  nettest::Server server(nettest::Opts(ls::StartupMode::Normal));
  // The debugger's address and port are its own: route its TCP port to the local server.
  class Routed final : public BaseMessageDebugger {
   public:
    int32_t port = 0;
    // Ignores the connection type, so whichever transport the debugger picks is led to the local
    // server's TCP port.
    int32_t GetConnectionPort(ConnectionType) const override { return port; }
  };
  auto* debugger = engine::GameObject::Create("Debugger")->AddComponent<Routed>();
  debugger->ipAddress = "127.0.0.1";
  debugger->port = server.server->TcpPort();
  debugger->userDeviceId = "debugger-7";
  int logins = 0;
  debugger->OnLogin.Subscribe(library::LightweightAction<>::SimpleDelegate([&] { ++logins; }));
  debugger->Inject(container);
  debugger->Init();

  // The connected event comes first; the login request only on a later frame.
  ASSERT_TRUE(RunUntil([&] { return connection->IsConnected(); }));
  // Holds because RunUntil looks before it steps: it returns as soon as the connection is up,
  // before a further frame could send the login.
  EXPECT_TRUE(server.protocol.Received("AuthNetRequest").empty());
  ASSERT_TRUE(RunUntil([&] { return logins == 1; }));
  auto auth = server.protocol.Received("AuthNetRequest");
  ASSERT_EQ(auth.size(), 1u);
  EXPECT_EQ(auth[0].value("deviceId", std::string()), "debugger-7");

  debugger->NotifyLoginEvent();
  EXPECT_EQ(logins, 1) << "OnLogin is raised once per component";
}

TEST_F(DebugEntrySceneTest, MessageDebuggerWithAKnownUserNotifiesWithoutConnecting) {
  EXPECT_EQ(BaseMessageDebugger::GetUserId(), 0) << "no data centre";
  // The data centre is one shared instance, so the Destroy at the end keeps user 42 out of later
  // tests. The checks here are EXPECT rather than ASSERT, so a failing one does not skip it.
  library::DataCenter::Create();
  auto* debugger = engine::GameObject::Create("Debugger")->AddComponent<ProbeDebugger>();
  debugger->Inject(container);
  EXPECT_EQ(BaseMessageDebugger::GetUserId(), 0) << "no user record";
  EXPECT_FALSE(debugger->HasLogged());
  library::DataCenter::Instance()->CreateDataContainer<UserSharedData>(
      UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(42));
  EXPECT_EQ(BaseMessageDebugger::GetUserId(), 42);
  int logins = 0;
  debugger->OnLogin.Subscribe(library::LightweightAction<>::SimpleDelegate([&] { ++logins; }));
  debugger->Init();
  // Raised inside Init itself, with no frame stepped: a known user id stands for a finished login.
  EXPECT_EQ(logins, 1);
  EXPECT_FALSE(connection->IsTryingToConnect());
  EXPECT_FALSE(connection->IsConnected());
  debugger->NotifyLoginEvent();
  debugger->CheckLoginStatus();
  EXPECT_EQ(logins, 1) << "a second notification raises nothing";
  library::DataCenter::Destroy();
}

}  // namespace
}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
