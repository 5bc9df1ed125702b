// The client as the installer builds it, against the local server over loopback: the client's
// own settings give its connection the ping watchdog, so a server that falls silent after the
// login is pinged, dropped and reconnected to.
//
// Frames are 0.1 s of engine time (the watchdog's clock); between frames the socket and HTTP
// threads get a slice of real time (a yield loop, never a sleep). Pass conditions are what the
// client and the server saw, never elapsed wall time.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/device/AndroidOBBDownloader.h"
#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/runtime/MainLoopUtility.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "net/QuillonServerConnection.h"
#include "net/startup/SessionStartupSettings.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "tests/support/TestPlatformSettings.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/net/LocalStartupServer.h"

namespace vyk::quillon {
namespace {

using Stage = QuillonInstaller::KickoffStage;

class ConnectionWatchdogInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AndroidOBBDownloader::ResetState();
    std::filesystem::create_directories(dataDir);
    engine::Application::SetPersistentDataPath(dataDir.string());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
  }

  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    library::ScriptableVariableDatabase::SetInstance(nullptr);
    AndroidOBBDownloader::ResetState();
    engine::Application::ResetToDefaults();
    engine::Screen::ResetToDefaults();
    std::filesystem::remove_all(dataDir);
  }

  // The client's start-up as the client binary makes it, pointed at pServer.
  void StartClient(nettest::Server& pServer, std::shared_ptr<GameSettings> pSettings) {
    auto session = std::make_shared<SessionStartupSettings>();
    session->gameAppConfigUrl = pServer.ConfigUrl();
    session->ipEchoUrl = pServer.IpUrl();
    session->credentialFolder = dataDir.string();
    session->deviceId = "installer-test-device";
    session->http.connectTimeout = std::chrono::milliseconds(2000);
    session->http.totalTimeout = std::chrono::milliseconds(5000);
    installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    if (!pSettings->platformSettings) pSettings->platformSettings = testing::TestPlatformSettings();
    installer->SetGameSettings(std::move(pSettings));
    installer->SetSessionStartupSettings(session);
    installer->SetContainer(container.get());
    installer->SetRowListener([this](const ServiceTableRow& pRow) {
      if (pRow.Contract == "ITolvManager") {
        auto platform = container->TryResolve<sdk::ScriptedPlatformSdk>();
        ASSERT_TRUE(platform);
        sdk::TolvLoginData guest;
        guest.VykId = 1;
        guest.AccessKey = "installer-test-session";
        guest.DeviceId = "installer-test-device";
        guest.LoginType = "Guest";
        platform->ScriptLoginSuccess("AutoLogin", sdk::SocialAccountTypes::Guest, guest);
      }
      if (pRow.Contract == "IQuillonServerConnection") {
        connection = std::dynamic_pointer_cast<network::QuillonServerConnection>(
            container->TryResolve<network::IQuillonServerConnection>());
        ASSERT_TRUE(connection);
        connection->SetActivityLog([this](std::string_view pLine) { activity.emplace_back(pLine); });
      }
    });
    installer->InstallBindings();
  }

  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 4000) {
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(60));
  }

  ptrdiff_t Find(const std::string& pPrefix, ptrdiff_t pFrom = 0) const {
    return nettest::FirstLineStartingWith(activity, pPrefix, pFrom);
  }

  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("vyk-watchdog-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  QuillonInstaller* installer = nullptr;
  std::shared_ptr<network::QuillonServerConnection> connection;
  std::vector<std::string> activity;
};

TEST_F(ConnectionWatchdogInstallerTest, TheClientsSettingsCarryThePingWatchdogsTimeouts) {
  const auto settings = GameSettings::ClientAsset();
  const auto& timeouts = settings->ServerConnection()->TimeoutSettings();
  ASSERT_TRUE(timeouts.has_value());
  EXPECT_EQ(timeouts->ClientPingInterval(), 3.0f);
  EXPECT_EQ(timeouts->ClientPongWait(), 5.0f);
  EXPECT_EQ(settings->ServerConnection()->ConnectionType(), ConnectionType::Tcp);
}

TEST_F(ConnectionWatchdogInstallerTest, ServerSilentAfterLoginIsPingedDroppedAndReconnectedTo) {
  nettest::Server server(nettest::Opts(localserver::StartupMode::Stall));
  StartClient(server, GameSettings::ClientAsset());
  ASSERT_TRUE(RunUntil([&] { return connection != nullptr; })) << installer->StartupFailureText();
  ASSERT_NE(connection->Watchdog(), nullptr);
  // The connect's ping proof is answered; the login is answered, then the server says nothing.
  ASSERT_TRUE(RunUntil([&] { return server.protocol.Received("AuthNetRequest").size() == 1; }))
      << installer->StartupFailureText();
  const ptrdiff_t proofAnswered = Find("ping answered");
  ASSERT_GE(proofAnswered, 0);
  ASSERT_TRUE(RunUntil([&] { return Find("dropped: ", proofAnswered) >= 0; }));
  // The watchdog pinged after the quiet interval, and the silence that followed dropped the
  // connection with its reason.
  const ptrdiff_t watchdogPing = Find("ping sent", proofAnswered);
  const ptrdiff_t drop = Find("dropped: ", proofAnswered);
  ASSERT_GE(watchdogPing, 0);
  EXPECT_LT(watchdogPing, drop);
  EXPECT_EQ(activity[static_cast<size_t>(drop)],
            "dropped: no sign of life from the server for 8 s (a ping went unanswered)");
  EXPECT_EQ(connection->LastDisconnectReason(),
            "no sign of life from the server for 8 s (a ping went unanswered)");
  // The start-up reconnects and logs in again on a new connection.
  ASSERT_TRUE(RunUntil([&] { return server.protocol.Received("AuthNetRequest").size() == 2; }));
  EXPECT_GT(Find("connecting to 127.0.0.1:", drop), drop);
  EXPECT_GT(Find("connected to 127.0.0.1:", drop), drop);
}

}  // namespace
}  // namespace vyk::quillon
