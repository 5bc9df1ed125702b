// The stand-alone feed test client in its scene (FeedSystemDebugInstaller's services) against the
// local server over loopback: connection, login under its device id (the key masked in the log),
// the option wheel, the range checks and the nine requests as the server receives them.

#if defined(VYK_DEBUG)

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/runtime/MainLoopUtility.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "diag/devtools/FeedSystemDebugUI.h"
#include "net/MessageTypeRegistry.h"
#include "net/startup/StartupMessages.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "tests/net/LocalStartupServer.h"
#include "tools/localserver/SocialScript.h"

#include "client/installer/FeedSystemDebugInstaller.h"

namespace vyk::quillon::debug {
namespace {

namespace ls = vyk::localserver;
using engine::GUI;

// Runs the feed client's immediate-mode window without a display: Make builds the services and the
// client, Press and ScriptTyping feed it input, and each engine step draws a pass whose labels the
// tests read back. Results are checked on three sides, namely the captured log, the client's own
// fields and the requests the server has received. The log may be written from other threads, so
// its lines are kept under a lock. Network answers need RunUntil, which leaves real time between
// frames.
class FeedSystemDebugUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dataDir);
    previousDataPath = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dataDir.string());
    network::servermessages::RegisterStartupMessages(network::MessageTypeRegistry::Default());
    engine::Screen::SetResolution(1000, 800);
    // The callback can run on whichever thread logs, hence the lock around the list.
    logToken = engine::EngineLog::SubscribeLogMessageReceivedThreaded(
        [this](std::string_view pText, std::string_view, engine::LogType) {
          std::lock_guard guard(logLock);
          logged.emplace_back(pText);
        });
  }
  void TearDown() override {
    // The callback holds this fixture, so it is unsubscribed before anything it uses goes away.
    engine::EngineLog::Unsubscribe(logToken);
    if (client) engine::Destroy(client->gameObject());
    // One more frame lets the engine carry out the destruction while the client's services still
    // exist.
    engineInstance.Step(0.1f);
    if (auto connection = container.TryResolve<network::IQuillonServerConnection>()) connection->Disconnect();
    // The container goes before the process-wide singletons, which are destroyed so that the next
    // test starts with new ones.
    container.Dispose();
    library::DataCenter::Destroy();
    library::NotificationCenter::Destroy();
    library::MainLoopUtility::Destroy();
    engine::Application::SetPersistentDataPath(previousDataPath);
    std::filesystem::remove_all(dataDir);
  }
  FeedSystemDebugUI* Make(uint16_t pPort) {
    // The bindings must be in the container before Inject resolves the client's services from it.
    auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<FeedSystemDebugInstaller>();
    installer->SetContainer(&container);
    installer->InstallBindings();
    client = engine::GameObject::Create("FeedDebug")->AddComponent<FeedSystemDebugUI>();
    // Port and login name are set before the step below, because Start already begins connecting
    // with them.
    client->serverPort = pPort;
    client->loginName = "feed-dbg";
    client->Inject(container);
    engineInstance.Step(0.1f);  // Start
    return client;
  }
  // Checks before each frame and once more after the last. The default 600 frames are 60 s of
  // engine time but at least 3 s of real time, as each frame waits 5 ms for the socket threads.
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 600) {
    for (int i = 0; i < pMaxFrames; ++i) {
      if (pDone()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      engineInstance.Step(0.1f);
    }
    return pDone();
  }
  bool Logged(const std::string& pLine) {
    std::lock_guard guard(logLock);
    return std::find(logged.begin(), logged.end(), pLine) != logged.end();
  }
  bool LoggedContaining(const std::string& pPart) {
    std::lock_guard guard(logLock);
    return std::any_of(logged.begin(), logged.end(),
                       [&](const std::string& pLine) { return pLine.find(pPart) != std::string::npos; });
  }
  void Press(const std::string& pText) {
    // The press is only scripted here; the step's GUI pass is what consumes it.
    GUI::ScriptPress(pText);
    engineInstance.Step(0.1f);
  }
  std::string SelectedName() {
    // The selected option is the second label of the last pass; with fewer than two labels the
    // name is empty, which matches no option.
    const auto& labels = GUI::LastPassLabels();
    return labels.size() > 1 ? labels[1] : std::string();
  }

  std::string previousDataPath;
  // Process id and test name keep the folders of tests running side by side apart.
  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("vyk-feeddbg-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  engine::Engine engineInstance;
  di::Container container;
  // Owned by its game object, which TearDown destroys.
  FeedSystemDebugUI* client = nullptr;
  uint64_t logToken = 0;
  std::mutex logLock;
  std::vector<std::string> logged;
};

TEST_F(FeedSystemDebugUITest, ConnectsLogsInMaskedAndSendsTheSelectedRequests) {
  nettest::Server server(nettest::Opts(ls::StartupMode::Normal, 60, "secret-feed-key"));
  ls::SocialScript social;
  social.Install(server.protocol);
  Make(server.server->TcpPort());
  EXPECT_TRUE(Logged("Connecting to server..."));
  // Waits for the line's beginning only, so that an unmasked key would fail the checks below
  // instead of running out the wait.
  ASSERT_TRUE(RunUntil([&] { return LoggedContaining("Login successful with auth key "); }));
  EXPECT_TRUE(Logged("Server connection established!"));
  EXPECT_TRUE(Logged("Start login procedure ..."));
  EXPECT_TRUE(Logged("Login successful with auth key ***"));
  EXPECT_FALSE(LoggedContaining("secret-feed-key")) << "the key never reaches the log";
  const auto logins = server.protocol.Received("AuthNetRequest");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["deviceId"], "feed-dbg") << logins[0].dump();

  // Option 0: a global page with the typed range; its reply shows as a placeholder entry.
  EXPECT_EQ(SelectedName(), "GlobalFeedGetItemsNetRequest");
  GUI::ScriptTyping(1, "7");  // End
  engineInstance.Step(0.1f);
  EXPECT_EQ(client->endRange, 7);
  GUI::ScriptTyping(1, "x7");
  engineInstance.Step(0.1f);
  EXPECT_EQ(client->endRange, 7) << "text that is not a number leaves the number";
  Press("Send");
  ASSERT_TRUE(RunUntil([&] { return server.protocol.Received("GlobalFeedGetItemsNetRequest").size() == 1; }));
  const auto page = server.protocol.Received("GlobalFeedGetItemsNetRequest")[0];
  EXPECT_EQ(page["startId"], 0) << page.dump();
  EXPECT_EQ(page["endId"], 7) << page.dump();
  EXPECT_EQ(page["limit"], 1) << page.dump();
  // The server has the request before the client has the reply, so the reply needs its own wait.
  ASSERT_TRUE(RunUntil([&] { return !client->ReceivedServerData().empty(); }));
  // rfind with position 0 finds the prefix only at the very start, so a result of 0 means the text
  // begins with it.
  EXPECT_EQ(client->ReceivedServerData().rfind(std::string(FeedSystemDebugUI::PLACEHOLDER) +
                                                    FeedSystemDebugUI::SEPARATOR,
                                                0),
            0u)
      << client->ReceivedServerData();

  // "<" from option 0 wraps to 8, ">" from 8 back to 0; option 6 posts to the alliance.
  Press("<");
  EXPECT_EQ(client->SelectedOption(), 8);
  // The labels come from the last pass, so another frame is drawn before the new selection is
  // read.
  engineInstance.Step(0.1f);
  EXPECT_EQ(SelectedName(), "PlayerFeedGetLastChatItemsNetRequest");
  Press(">");
  EXPECT_EQ(client->SelectedOption(), 0);
  for (int i = 0; i < 6; ++i) Press(">");
  ASSERT_EQ(client->SelectedOption(), 6);
  engineInstance.Step(0.1f);
  // Clears the 7 typed earlier, so the post is sent from a plain 0 to 0 range.
  client->startRange = 0;
  client->endRange = 0;
  // For this option the first text field is the message.
  GUI::ScriptTyping(0, "hello alliance");
  engineInstance.Step(0.1f);
  Press("Send");
  ASSERT_TRUE(RunUntil([&] { return server.protocol.Received("AllianceFeedPostNetRequest").size() == 1; }));
  EXPECT_EQ(server.protocol.Received("AllianceFeedPostNetRequest")[0]["message"], "hello alliance");
}

// The wheel's selected option is the only bold label, centred; the arrows move the bold to the
// option they select, and the labels drawn after it are back in normal weight.
TEST_F(FeedSystemDebugUITest, TheSelectedOptionAloneIsBoldAndTheArrowsMoveIt) {
  nettest::Server server(nettest::Opts(ls::StartupMode::Normal));
  Make(server.server->TcpPort());
  engineInstance.Step(0.1f);
  const auto boldLabels = [] {
    std::vector<std::string> bold;
    for (const GUI::Element& element : GUI::LastPassElements()) {
      if (element.kind == "label" && element.fontStyle == GUI::FontStyle::Bold) bold.push_back(element.text);
    }
    return bold;
  };
  // The steps build on each other: the opened window at option 0, "<" wrapping to 8, then ">"
  // returning to 0.
  const struct {
    const char* press;
    const char* bold;
  } steps[] = {
      {nullptr, "GlobalFeedGetItemsNetRequest"},
      {"<", "PlayerFeedGetLastChatItemsNetRequest"},
      {">", "GlobalFeedGetItemsNetRequest"},
  };
  for (const auto& step : steps) {
    if (step.press != nullptr) {
      Press(step.press);
      engineInstance.Step(0.1f);
    }
    EXPECT_EQ(boldLabels(), std::vector<std::string>{step.bold}) << (step.press ? step.press : "opened");
    const auto& elements = GUI::LastPassElements();
    const auto chosen = std::find_if(elements.begin(), elements.end(),
                                     [&](const GUI::Element& pElement) { return pElement.text == step.bold; });
    ASSERT_NE(chosen, elements.end());
    EXPECT_EQ(chosen->alignment, GUI::TextAnchor::MiddleCenter);
  }
  // Still the pass of the last step, as no frame has run since the loop.
  const auto& labels = GUI::LastPassElements();
  const auto received = std::find_if(labels.begin(), labels.end(),
                                     [](const GUI::Element& pElement) { return pElement.text == "Received Data:"; });
  ASSERT_NE(received, labels.end());
  EXPECT_EQ(received->fontStyle, GUI::FontStyle::Normal);
  EXPECT_EQ(received->alignment, GUI::TextAnchor::MiddleLeft);
}

TEST_F(FeedSystemDebugUITest, FailedChecksSendNothing) {
  nettest::Server server(nettest::Opts(ls::StartupMode::Normal));
  Make(server.server->TcpPort());
  // Logged in first, so a refused send comes from the checks and not from a missing login.
  ASSERT_TRUE(RunUntil([&] { return LoggedContaining("Login successful with auth key "); }));
  const struct {
    int option, start, end, conversari;
    std::vector<std::string> errors;
  } cases[] = {
      {0, 5, 3, 0, {"Invalid range [5, 3]"}},
      {0, -1, 3, 0, {"Invalid range [-1, 3]"}},
      {3, 0, 3, -2, {"Conversari Id is invalid: -2"}},
      {8, 4, 1, 0, {"Invalid range [4, 1]"}},  // the range check applies where no range is sent
  };
  for (const auto& c : cases) {
    while (client->SelectedOption() != c.option) Press(">");
    // Set on the client directly, past the text fields, so negative and reversed values arrive
    // exactly as listed.
    client->startRange = c.start;
    client->endRange = c.end;
    client->conversariId = c.conversari;
    {
      // Cleared for each case, because the closing failure line is the same in all of them and an
      // earlier one would satisfy the check. The guard's block ends before the send, whose log
      // lines take the same non-recursive mutex.
      std::lock_guard guard(logLock);
      logged.clear();
    }
    // Called directly rather than through the button, so the returned result can be checked too.
    EXPECT_FALSE(client->SendSelectedMessage());
    for (const auto& error : c.errors) EXPECT_TRUE(Logged(error)) << error;
    EXPECT_TRUE(Logged("Could not send message to server.")) << c.option;
  }
  // Ten more frames give a request that slipped through a chance to go out before the server's
  // lists are read.
  for (int i = 0; i < 10; ++i) engineInstance.Step(0.1f);
  EXPECT_TRUE(server.protocol.Received("GlobalFeedGetItemsNetRequest").empty());
  EXPECT_TRUE(server.protocol.Received("PlayerFeedGetChatItemsNetRequest").empty());
  EXPECT_TRUE(server.protocol.Received("PlayerFeedGetLastChatItemsNetRequest").empty());
}

}  // namespace
}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
