// The stand-alone connection screens of developer scenes, driven through scripted GUI passes
// against the local server over loopback.
#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/runtime/MainLoopUtility.h"
#include "diag/testing/ServerConnectionDebuggers.h"
#include "net/MessageTypeRegistry.h"
#include "net/QuillonServerConnection.h"
#include "net/startup/StartupMessages.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "log/Debug.h"
#include "tests/net/LocalStartupServer.h"
#include "tools/localserver/DeveloperArmyScript.h"

namespace vyk::quillon::debug {
namespace {

namespace ls = vyk::localserver;
using engine::GUI;

// Drives one screen per test against a hand-stepped engine: Make creates the screen, Press scripts
// a button and runs a frame, and RunUntil keeps stepping until a network result arrives. Nothing
// on the screen advances unless a test steps engineInstance.
class ConnectionDebuggerTest : public ::testing::Test {
 protected:
  // The old data path is read before it is replaced, because TearDown has to put it back for
  // whatever runs next in the same process.
  void SetUp() override {
    std::filesystem::create_directories(dataDir);
    previousDataPath = engine::Application::persistentDataPath();
    network::servermessages::RegisterStartupMessages(network::MessageTypeRegistry::Default());
    engine::Application::SetPersistentDataPath(dataDir.string());
    engine::Screen::SetResolution(1000, 800);
  }
  // The order matters: the object is destroyed and one more frame runs while the loop utility, the
  // data path and the folder still exist. The folder goes last, once nothing should write to it.
  // This remove_all overload throws if deletion fails.
  void TearDown() override {
    if (object) engine::Destroy(object);
    engineInstance.Step(0.1f);
    library::MainLoopUtility::Destroy();
    engine::Application::SetPersistentDataPath(previousDataPath);
    std::filesystem::remove_all(dataDir);
  }
  // Address and port are set between AddComponent and the first Step, since Start runs in that
  // frame. Call it once per test: object remembers only the latest screen for TearDown. The engine
  // side keeps the component, so the returned pointer must not be deleted.
  template <class T>
  T* Make(uint16_t pPort) {
    object = engine::GameObject::Create("Debugger");
    auto* screen = object->AddComponent<T>();
    screen->ipAddress = "127.0.0.1";
    screen->port = pPort;
    engineInstance.Step(0.1f);  // Start
    return screen;
  }
  // Checks the condition before each frame, so one that already holds costs no frame, and once
  // more after the last. pFrame is engine time only: 600 frames of 0.1 add 60 seconds to the
  // screen's clock, while 0.0f lets a test wait without moving its timers.
  bool RunUntil(const std::function<bool()>& pDone, float pFrame = 0.1f, int pMaxFrames = 600) {
    for (int i = 0; i < pMaxFrames; ++i) {
      if (pDone()) return true;
      // Loopback traffic needs real time even when pFrame is 0. With 5 ms per turn, the default
      // 600 turns wait at least 3 seconds before giving up.
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
      while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
      engineInstance.Step(pFrame);
    }
    return pDone();
  }
  // The press takes effect in the frame stepped here, so sent text can be checked right after the
  // call, while a reply needs RunUntil. The frame also adds 0.1 seconds of engine time.
  void Press(const std::string& pText) {
    GUI::ScriptPress(pText);
    engineInstance.Step(0.1f);
  }

  std::string previousDataPath;
  // Process id plus test name keeps test processes running side by side out of each other's
  // folders. The running test's info is available here because gtest builds the fixture for that
  // test.
  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("vyk-conndbg-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  engine::Engine engineInstance;
  // Stays null until Make runs, which TearDown checks.
  engine::GameObject* object = nullptr;
};

TEST_F(ConnectionDebuggerTest, TcpScreenConnectsSendsAuthAndShowsTheReply) {
  nettest::Server server(nettest::Opts(ls::StartupMode::Normal));
  auto* screen = Make<TcpServerConnectionDebugger>(server.server->TcpPort());
  EXPECT_EQ(screen->ConnectionStatus(), "Just started");
  EXPECT_EQ(screen->DataSent(), "none");
  // Buttons are collected from the GUI pass of the frame stepped in Make. Comparing whole vectors
  // fixes their order as well as their texts, so an added button fails here too.
  std::vector<std::string> buttons;
  for (const auto& e : GUI::LastPassElements()) {
    if (e.kind == "button") buttons.push_back(e.text);
  }
  EXPECT_EQ(buttons, (std::vector<std::string>{"Connect", "Disconnect", "Auth", "Client Ready for Battle"}));

  Press("Connect");
  ASSERT_TRUE(RunUntil([&] { return screen->ConnectionStatus() == "Connected!"; }));
  Press("Auth");
  EXPECT_NE(screen->DataSent().find("AuthNetRequest"), std::string::npos) << screen->DataSent();
  EXPECT_NE(screen->DataSent().find(R"("deviceId":"dbg")"), std::string::npos) << screen->DataSent();
  // The running platform's name in lower case.
  const std::string platform = MessageSendingDebugger::PlatformName(engine::Application::platform());
  EXPECT_NE(screen->DataSent().find("\"platform\":\"" + platform + "\""), std::string::npos) << screen->DataSent();
  // The check above calls PlatformName on both sides and would accept a wrong spelling, so these
  // fixed pairs pin the actual names.
  for (const auto& [running, name] : {std::pair{engine::RuntimePlatform::Android, "android"},
                                      std::pair{engine::RuntimePlatform::LinuxPlayer, "linuxplayer"},
                                      std::pair{engine::RuntimePlatform::IPhonePlayer, "iphoneplayer"}}) {
    EXPECT_EQ(MessageSendingDebugger::PlatformName(running), name);
  }
  ASSERT_TRUE(RunUntil([&] { return screen->DataReceived() != "none"; }));
  // The clock push before the reply has no listener: only the login reply is shown.
  EXPECT_EQ(screen->DataReceived().rfind("Message VYK.Quillon.Network.ServerMessages.AuthNetResponse\n{", 0), 0u)
      << screen->DataReceived();
  EXPECT_NE(screen->DataReceived().find(R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.AuthNetResponse, )"),
            std::string::npos);
  EXPECT_EQ(screen->DataReceived().find("local-auth-key"), std::string::npos) << "the key is not shown";

  Press("Disconnect");
  ASSERT_TRUE(RunUntil([&] { return screen->ConnectionStatus() == "Disconnected!"; }));
}

TEST_F(ConnectionDebuggerTest, AutomaticBattleRequestsWhileConnected) {
  nettest::Server server(nettest::Opts(ls::StartupMode::Normal));
  auto* screen = Make<TcpServerConnectionDebugger>(server.server->TcpPort());
  screen->automaticallySendMessage = true;
  // With frames of 1 second the sum goes 1, 2, 3. Only the third passes 2.5, so the message leaves
  // there and the sum restarts at 0 rather than keeping the extra 0.5.
  screen->secondsBetweenAutomaticMessages = 2.5f;
  // Not connected: the sum keeps its value.
  engineInstance.Step(1.0f);
  EXPECT_EQ(screen->SecondsSinceLastAutomaticMessage(), 0.0f);
  Press("Connect");
  // The number of frames a connection takes is unpredictable, so they have no duration. Otherwise
  // the sum would start from an unknown value and the arithmetic below would not hold.
  ASSERT_TRUE(RunUntil([&] { return screen->ServerConnection()->IsConnected(); }, 0.0f));
  const float start = screen->SecondsSinceLastAutomaticMessage();
  ASSERT_EQ(start, 0.0f) << "frames of no duration add nothing";
  engineInstance.Step(1.0f);
  engineInstance.Step(1.0f);
  EXPECT_EQ(screen->DataSent(), "none");
  EXPECT_FLOAT_EQ(screen->SecondsSinceLastAutomaticMessage(), 2.0f);
  engineInstance.Step(1.0f);  // 3 > 2.5
  EXPECT_NE(screen->DataSent().find("StartBattleRequest"), std::string::npos) << screen->DataSent();
  EXPECT_EQ(screen->SecondsSinceLastAutomaticMessage(), 0.0f);
  // Frames of 0.1 could add up to another 2.5 seconds while waiting and send a second request,
  // which would make the exact count of 1 unreliable.
  ASSERT_TRUE(RunUntil([&] { return server.protocol.Received("StartBattleRequest").size() == 1; }, 0.0f));

  // With an interval of 0 any frame of positive length is enough, so the two half-second steps
  // send one request each: 1 + 2 = 3. The wait that follows adds no time.
  screen->secondsBetweenAutomaticMessages = 0;
  engineInstance.Step(0.5f);
  engineInstance.Step(0.5f);
  ASSERT_TRUE(RunUntil([&] { return server.protocol.Received("StartBattleRequest").size() == 3; }, 0.0f));
}

TEST_F(ConnectionDebuggerTest, ServerScreenConnectsOverTcpAndShowsThePing) {
  nettest::Server server(nettest::Opts(ls::StartupMode::Normal));
  auto* screen = Make<ServerConnectionDebugger>(server.server->TcpPort());
  Press("Connect");
  ASSERT_TRUE(RunUntil([&] { return screen->ConnectionStatus() == "Connected!"; }));
  Press("Send Ping");
  // The press frame only sends the ping. Its reply must return over loopback and be picked up by a
  // later frame.
  EXPECT_EQ(screen->DataReceived(), "none");
  ASSERT_TRUE(RunUntil([&] { return screen->DataReceived() != "none"; }));
  EXPECT_EQ(screen->DataReceived().rfind("Message VYK.Quillon.Network.ServerMessages.PingNetResponse\n", 0), 0u)
      << screen->DataReceived();
}

// The server answers "Client Ready for Battle" with its battle log. The client reads it, but a
// battle log derives from no reply, so the connection drops it and the screen's listener never
// runs: the received text stays "none" (no error reply either), and the screen goes on showing
// later replies.
TEST_F(ConnectionDebuggerTest, ReadyForBattleGetsTheBattleLogWhichTheScreenNeverShows) {
  nettest::Server server(nettest::Opts(ls::StartupMode::Normal));
  ls::DeveloperArmyScript developer;
  developer.Install(server.protocol);
  // Guards lines, since the sink may be called from a network thread while the test thread
  // searches them.
  std::mutex lock;
  std::vector<std::pair<vyk::LogLevel, std::string>> lines;
  // SetSink returns the previous sink, and the destructor puts it back even when a failed ASSERT
  // leaves the test early. It is declared after lock and lines, so it is destroyed first and the
  // sink never outlives what it captures by reference.
  struct RestoreLog {
    vyk::Debug::Sink old;
    ~RestoreLog() { vyk::Debug::SetSink(std::move(old)); }
  } restore{vyk::Debug::SetSink([&](vyk::LogLevel pLevel, std::string_view pFilter, std::string_view pText) {
    if (pFilter != vyk::DebugFilterConsts::NETWORK) return;
    std::lock_guard guard(lock);
    lines.emplace_back(pLevel, pText);
  })};
  // Polled by RunUntil between frames. It holds the lock only for the search, so the sink can go
  // on logging during the frame that follows.
  auto dropped = [&] {
    std::lock_guard guard(lock);
    return std::any_of(lines.begin(), lines.end(), [](const auto& pLine) {
      return pLine.first == vyk::LogLevel::Warning && pLine.second.find("BattleLogResponse that is not a reply") != std::string::npos;
    });
  };

  auto* screen = Make<ServerConnectionDebugger>(server.server->TcpPort());
  Press("Connect");
  ASSERT_TRUE(RunUntil([&] { return screen->ConnectionStatus() == "Connected!"; }));
  Press("Client Ready for Battle");
  EXPECT_NE(screen->DataSent().find("StartBattleRequest"), std::string::npos) << screen->DataSent();
  ASSERT_TRUE(RunUntil(dropped)) << "the battle log is read and dropped";
  // A few extra frames after the warning give a wrongly delivered battle log the chance to show up
  // before the text is checked.
  for (int i = 0; i < 5; ++i) engineInstance.Step(0.1f);
  EXPECT_EQ(screen->DataReceived(), "none");
  {
    // The block releases the lock before the next Press. Keeping it would deadlock as soon as that
    // frame logged a network line, because the mutex is not recursive.
    std::lock_guard guard(lock);
    for (const auto& [level, text] : lines) EXPECT_NE(level, vyk::LogLevel::Error) << text;
  }
  EXPECT_EQ(server.protocol.Received("StartBattleRequest").size(), 1u);

  // A ping answered afterwards shows that the dropped message left both the connection and the
  // screen's listener working.
  Press("Send Ping");
  ASSERT_TRUE(RunUntil([&] { return screen->DataReceived() != "none"; }));
  EXPECT_EQ(screen->DataReceived().rfind("Message VYK.Quillon.Network.ServerMessages.PingNetResponse\n", 0), 0u)
      << screen->DataReceived();
}

TEST_F(ConnectionDebuggerTest, AFailedConnectionOnlyShowsItsStatus) {
  // No server is started; the test relies on nothing listening on loopback port 1.
  auto* screen = Make<TcpServerConnectionDebugger>(1);
  Press("Connect");
  ASSERT_TRUE(RunUntil([&] { return screen->ConnectionStatus() == "ConnectionAttemptFail!"; }));
}

TEST_F(ConnectionDebuggerTest, LoginScreenShowsTheResultWithTheKeyMasked) {
  // The key is chosen by the test, so the search at the end looks for exactly the value the server
  // hands out.
  nettest::Server server(nettest::Opts(ls::StartupMode::Normal, 60, "secret-key-123"));
  auto* screen = Make<LoginConnectionDebugger>(server.server->TcpPort());
  // No Connect press comes first: this screen connects by itself once it has started.
  ASSERT_TRUE(RunUntil([&] { return screen->ConnectionStatus() == "Connected!"; }));
  Press("Login");
  ASSERT_TRUE(RunUntil([&] { return screen->LoginDataReceived() != "none"; }));
  EXPECT_EQ(screen->LoginDataReceived().rfind("AuthKey *** {", 0), 0u) << screen->LoginDataReceived();
  EXPECT_EQ(screen->LoginDataReceived().find("secret-key-123"), std::string::npos);
}

TEST(LoginConnectionDebuggerTest, TheSentTextIsTheFirstFlatObjectOfAnOrdinaryLoginRequestLine) {
  EXPECT_EQ(LoginConnectionDebugger::StripMessageToJson(R"(x {"a":1,"b":"c"} y {"d":2})"), R"({"a":1,"b":"c"})");
  // A closing brace before the opening one does not make an object, and neither does an opening
  // brace that is never closed; both give empty text.
  EXPECT_EQ(LoginConnectionDebugger::StripMessageToJson("no object }{"), "");
  EXPECT_EQ(LoginConnectionDebugger::StripMessageToJson("{ open"), "");

  engine::Engine engineInstance;
  auto* screen = engine::GameObject::Create("Login")->AddComponent<LoginConnectionDebugger>();
  // The rejected lines come first, while the text is still "none". This one differs from the
  // accepted line at the end only in its log type, so the level alone decides.
  screen->HandleLog(R"([LOGIN_REQUEST] sent {"deviceId":"x"} done)", "", engine::LogType::Warning);
  EXPECT_EQ(screen->LoginDataSent(), "none") << "a warning changes nothing";
  screen->HandleLog(R"([OTHER] sent {"deviceId":"x"} done)", "", engine::LogType::Log);
  EXPECT_EQ(screen->LoginDataSent(), "none");
  screen->HandleLog("[LOGIN_REQUEST] no object", "", engine::LogType::Log);
  EXPECT_EQ(screen->LoginDataSent(), "none");
  screen->HandleLog(R"([LOGIN_REQUEST] sent {"deviceId":"x"} done)", "", engine::LogType::Log);
  EXPECT_EQ(screen->LoginDataSent(), R"({"deviceId":"x"})");
}

}  // namespace
}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
