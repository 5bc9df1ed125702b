// The loading screen as a player meets it in a whole loopback start-up with the client's scripts
// and the built-in boot texts the client ships: the line that says what the start-up is doing,
// and the screen's return when the server pushes a new game data version into a running game.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/client/installer/BaseHudLoopbackFixture.h"

#include "app/flow/LoadingNotifications.h"
#include "app/flow/LoadingPrompts.h"
#include "app/flow/LoadingSceneHandler.h"
#include "app/startup/ErrorResponse.h"
#include "core/INotificationCenter.h"
#include "data/text/TinyGameText.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/CoreMessages.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "tools/localserver/ProductionScript.h"
#include "tools/localserver/StartupScript.h"

namespace vyk::quillon {
namespace {

class LoadingScreenLoopbackTest : public BaseHudLoopbackTest {
 protected:
  void SetUp() override {
    BaseHudLoopbackTest::SetUp();
    // The boot texts are the ones the client ships among its built-in resources.
    previousResources = engine::Resources::Folder();
    engine::Resources::SetFolder(std::string(VYK_SAMPLE_DATA_DIR) + "/resources");
    TinyGameText::ClearLanguageCache();
  }
  void TearDown() override {
    BaseHudLoopbackTest::TearDown();
    TinyGameText::ClearLanguageCache();
    engine::Resources::SetFolder(previousResources);
  }

  // The client's start-up with its scripts and the production answers; each frame until the
  // loading screen has come and gone, the loading line it shows when it differs from the last.
  void StartAndWatchTheLoadingLine() {
    const std::filesystem::path bundles = folder / "bundles";
    std::filesystem::copy(assetBundleFolder, bundles, std::filesystem::copy_options::recursive);
    std::filesystem::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", std::filesystem::copy_options::recursive);
    assetBundleFolder = bundles.string();
    StartClient(localserver::StartupMode::Normal);
    localserver::ProductionScript().Install(server->protocol);
    ASSERT_TRUE(WatchTheLoadingLineUntilTheScreenGoes()) << testing::UnfinishedJobs(container.get());
  }

  bool WatchTheLoadingLineUntilTheScreenGoes() {
    bool screenSeen = false;
    return RunUntil([&] {
      LoadingSceneHandler* screen = LoadingScreen();
      if (screen == nullptr) return screenSeen;
      screenSeen = true;
      if (screen->messageText != nullptr && screen->messageText->enabled() &&
          (shown.empty() || shown.back() != screen->messageText->text())) {
        shown.push_back(screen->messageText->text());
      }
      return false;
    }, 100000);
  }

  std::string Shown() const {
    std::string all;
    for (const std::string& line : shown) all += " [" + line + "]";
    return all;
  }

  static LoadingIssuePrompt* IssuePrompt() {
    auto* object = engine::GameObject::Find("LoadingIssuePrompt");
    return object != nullptr ? object->GetComponent<LoadingIssuePrompt>() : nullptr;
  }

  std::string previousResources;
  std::vector<std::string> shown;
};

// Each line the loading screen shows is a text of the shipped boot texts, never a bare key,
// and it follows the start-up's phases up to the base.
TEST_F(LoadingScreenLoopbackTest, TheLoadingLineSaysWhatTheStartUpDoesInTheShippedTexts) {
  ASSERT_NO_FATAL_FAILURE(StartAndWatchTheLoadingLine());
  ASSERT_FALSE(shown.empty());
  const std::set<std::string> keys = {"FETCHING_APP_CONFIG",  "NO_INTERNET_CONNECTION", "CONNECTING_TO_SERVER",
                                      "RETRY_CONNECTION",     "LOGGING_IN",             "CHECKING_SERVER_STATUS",
                                      "LOADING_PLAYER_BASE",  "LOADING_SYSTEMS",        "UPDATING_GAME_ASSETS",
                                      "CACHING_ASSETS",       "DOWNLOADING_ASSETS"};
  // The texts of the phases a start-up against a reachable server passes through.
  const std::set<std::string> texts = {"Fetching the game's configuration", "Connecting to the server", "Logging in",
                                       "Checking the server's status",      "Loading the game",         "Loading your base"};
  for (const std::string& line : shown) {
    EXPECT_FALSE(keys.contains(line)) << "a bare key:" << Shown();
    EXPECT_TRUE(texts.contains(line)) << line << " among" << Shown();
  }
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Logging in"), shown.end()) << Shown();
  EXPECT_EQ(shown.back(), "Loading your base") << Shown();
}

// A new game data version pushed while the player is in the base restarts the client for it:
// the loading screen comes back with the halt's prompt, the update's error is published once,
// and the start-up logs in again and reaches the base, where the prompt goes.
TEST_F(LoadingScreenLoopbackTest, AGameDataUpdatePushedInTheBaseRestartsTheClientBehindTheLoadingScreen) {
  ASSERT_NO_FATAL_FAILURE(StartAndWatchTheLoadingLine());
  ASSERT_EQ(server->protocol.Received("AuthNetRequest").size(), 1u);

  auto bus = container->Resolve<library::INotificationCenter>();
  std::vector<int32_t> halts;
  // The server's errors (it answers the requests no script here handles with one).
  std::vector<int32_t> errors;
  bus->AddListener(LoadingNotifications::STARTUP_HALTED,
                   library::NotifyDelegate<int32_t>([&](int32_t pReason) { halts.push_back(pReason); }));
  bus->AddListener(ErrorNotifications::ERROR, library::NotifyDelegate<ErrorResponse>(
                                                  [&](const ErrorResponse& pError) { errors.push_back(pError.ErrorCode); }));
  localserver::StartupScript::PushGameDataUpdate(server->protocol, "2");
  // The push follows the answer to the client's next ping (its watchdog sends one on a quiet line).
  container->Resolve<network::IQuillonServerConnection>()->SendMessage(
      std::make_shared<network::servermessages::PingNetRequest>());

  ASSERT_TRUE(RunUntil([&] { return IssuePrompt() != nullptr && IssuePrompt()->View().IsShown(); }, 100000))
      << "the loading screen came back with its prompt";
  EXPECT_NE(LoadingScreen(), nullptr);
  EXPECT_EQ(halts, std::vector<int32_t>{-1000});
  EXPECT_EQ(std::count(errors.begin(), errors.end(), -1000), 1) << "the update's error, published";
  EXPECT_EQ(IssuePrompt()->View().Title(), "Connection lost");
  EXPECT_NE(IssuePrompt()->View().Message().find("-1000"), std::string::npos) << IssuePrompt()->View().Message();

  shown.clear();
  ASSERT_TRUE(WatchTheLoadingLineUntilTheScreenGoes()) << testing::UnfinishedJobs(container.get());
  EXPECT_EQ(server->protocol.Received("AuthNetRequest").size(), 2u) << "logged in again";
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Logging in"), shown.end()) << Shown();
  EXPECT_EQ(halts.size(), 1u);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), -1000), 1);
}

}  // namespace
}  // namespace vyk::quillon
