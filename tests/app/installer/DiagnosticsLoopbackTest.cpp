// The diagnostics the installer binds (telemetry at row 20, device scaling at row 83, crash
// breadcrumbs at row 93), in a session against the local server: the device row is applied, the
// crash reports reach their address, and no output of the session holds a login key.

#include <gtest/gtest.h>

#include "tests/app/installer/InstallerTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/device/AndroidOBBDownloader.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/installer/QuillonInstaller.h"
#include "app/startup/IInitializationManager.h"
#include "core/ScriptableVariableDatabase.h"
#include "diag/Debug.h"
#include "diag/tools/device/DeviceScalerManager.h"
#include "diag/tools/devtools/NetworkMessageMonitor.h"
#include "diag/tools/reporting/CrashWrapper.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/CrashSdk.h"
#include "platform/sdk/ScriptedTolvManager.h"
#include "tests/net/LocalStartupServer.h"
#include "tools/localserver/DiagnosticsScript.h"
#include "tools/localserver/LocalServer.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;
// Distinctive texts that the test searches for at the end. This one enters through the server's
// options, the other through the guest login.
constexpr const char* AUTH_KEY = "auth-key-4f1c";
constexpr const char* ACCESS_KEY = "access-key-9b2e";

// Returns an empty string if the file can't be opened, so the caller checks that it exists first.
std::string ReadAll(const fs::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DiagnosticsLoopbackTest : public ::testing::Test {
 protected:
  // Cleans up here rather than in the test body, because a failed ASSERT leaves the body early but
  // TearDown still runs. The client goes first, while its server is still up and the log sink is
  // still in place.
  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    Debug::SetLineSink(oldSink);
    library::ScriptableVariableDatabase::SetInstance(nullptr);
    library::ScriptableVariableDatabase::SetResourceLoader(nullptr);
    engine::PlayerPrefs::DeleteAll();
    AndroidOBBDownloader::ResetState();
    engine::Application::ResetToDefaults();
    engine::Screen::ResetToDefaults();
    // Selects the overload that reports errors instead of throwing, so a leftover file can't fail
    // the teardown.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  fs::path folder;
  // Guards the log: the sink takes it for each line, and the test takes it whenever it reads the
  // lines.
  std::mutex logLock;
  std::vector<std::string> log;
  Debug::LineSink oldSink;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
};

TEST_F(DiagnosticsLoopbackTest, ASessionsOutputsHoldNoLoginKey) {
  // These settings are process-wide, so they are also reset at the start in case something earlier
  // changed them.
  AndroidOBBDownloader::ResetState();
  library::ScriptableVariableDatabase::SetInstance(nullptr);
  // The process id keeps test processes running side by side out of each other's folder.
  folder = fs::temp_directory_path() / ("vyk-diagnostics-loopback-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  engine::Application::SetPersistentDataPath(folder.string());
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  engine::PlayerPrefs::DeleteAll();
  // Replaces the sink before the client starts, so start-up lines are captured too, and keeps the
  // old one for TearDown to restore.
  oldSink = Debug::SetLineSink([&](const LogLine& pLine) {
    std::lock_guard guard(logLock);
    log.emplace_back(pLine.formatted);
  });

  // Declared before the report server, whose post handler refers to it, so that it is destroyed
  // after that server.
  localserver::DiagnosticsScript diagnostics([](std::string_view) {});
  localserver::LocalServerOptions reportOptions;
  reportOptions.onHttpPost = [&](const std::string& p, const std::string& b) { return diagnostics.OnPost(p, b); };
  reportOptions.log = [](std::string_view) {};
  localserver::LocalServer reports(reportOptions);
  reports.Start();

  server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal, 60, AUTH_KEY));
  engine = std::make_unique<engine::Engine>();
  LoadingScreenScene::Register();
  container = std::make_unique<di::Container>();
  auto settings = std::make_shared<GameSettings>();
  settings->builtInResourcesFolder = VYK_CLIENT_RESOURCES_DIR;
  settings->assetBundleFolder = std::string(VYK_SAMPLE_DATA_DIR) + "/bundles";
  // Built only after Start(), since the address needs the port on which the report server listens.
  settings->crashReportUrl = "http://127.0.0.1:" + std::to_string(reports.HttpPort()) + "/crash";
  auto session = std::make_shared<SessionStartupSettings>();
  session->gameAppConfigUrl = server->ConfigUrl();
  session->ipEchoUrl = server->IpUrl();
  session->credentialFolder = folder.string();
  session->deviceId = "headless-device";
  auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
  installer->SetGameSettings(settings);
  installer->SetSessionStartupSettings(session);
  installer->SetContainer(container.get());
  // Called during InstallBindings(), so it must be set beforehand. It puts the guest login into
  // the platform service as soon as that row is bound.
  installer->SetRowListener([&](const ServiceTableRow& pRow) {
    if (pRow.Contract != "ITolvManager") return;
    auto platform = std::dynamic_pointer_cast<sdk::ScriptedTolvManager>(container->Resolve<sdk::ITolvManager>());
    sdk::TolvLoginData guest;
    guest.VykId = 1;
    guest.AccessKey = ACCESS_KEY;
    guest.DeviceId = "headless-device";
    guest.LoginType = "Guest";
    platform->SetLogin(guest);
  });
#if defined(VYK_DEBUG)
  // Drops earlier records, so that the file read at the end belongs to this session.
  debug::NetworkMessageMonitor::Clear();
#endif
  installer->InstallBindings();

  auto finished = [&](const std::string& pJob) {
    // The manager may not be bound yet while frames are running. A null result then counts as not
    // finished instead of failing.
    auto manager = container->TryResolve<IInitializationManager>();
    return manager && manager->InitializationLoader().IsJobFinished(pJob);
  };
  // Waits for both the start-up job and a first crash post, because the search below needs output
  // from each. The text streamed after it is built only on failure.
  ASSERT_TRUE(testing::RunFramesUntil(*engine, [&] { return finished("APP_AND_MAINTENANCE_UP_TO_DATE") &&
                                                         !diagnostics.Records("/crash").empty(); },
                                      3000, std::chrono::seconds(30)))
      << installer->StartupFailureText() << " crash posts " << diagnostics.Records("/crash").size() << "\n"
      << [&] {
           std::lock_guard guard(logLock);
           std::string all;
           for (const auto& line : log) all += line + "\n";
           return all;
         }();

  const auto& bound = installer->BoundRows();
  for (int32_t row : {20, 83, 93}) EXPECT_NE(std::find(bound.begin(), bound.end(), row), bound.end()) << row;
  auto scaler = container->Resolve<library::device::DeviceScalerManager>();
  // Scaling can finish later than the start-up job, so it gets its own wait before its settings
  // are read.
  ASSERT_TRUE(testing::RunFramesUntil(*engine, [&] { return scaler->IsInitialized(); }, 3000, std::chrono::seconds(30)));
  EXPECT_TRUE(scaler->CurrentSettings().has_value()) << "a row is in force after the game data";

  auto crash = container->Resolve<sdk::CrashSdk>();
  // Shows that the request history was filled, so that finding no key in it means something.
  EXPECT_NE(crash->CustomKey("Request History").find("AuthNetRequest"), std::string::npos);
  std::string everything;
  {
    // The inner block releases the lock before the slower collecting below.
    std::lock_guard guard(logLock);
    for (const auto& line : log) everything += line + "\n";
  }
  for (const auto& record : diagnostics.Records("/crash")) everything += record.dump() + "\n";
  for (const auto& [key, value] : crash->CustomKeys()) everything += key + "=" + value + "\n";
#if defined(VYK_DEBUG)
  ASSERT_TRUE(fs::exists(debug::NetworkMessageMonitor::SessionFileName()));
  const std::string monitor = ReadAll(debug::NetworkMessageMonitor::SessionFileName());
  // Proves that the login pair reached the monitor and was masked. Without it, the search below
  // would also pass if nothing had been recorded.
  EXPECT_NE(monitor.find("\"authKey\": \"***\""), std::string::npos) << "the login pair is recorded, masked";
  everything += monitor;
  // Cleared only after the file has been read into the collected text.
  debug::NetworkMessageMonitor::Clear();
#endif
  // One search over log lines, crash posts, crash keys and, in debug builds, the monitor file. A
  // single unmasked copy in one of them fails the test.
  EXPECT_EQ(everything.find(AUTH_KEY), std::string::npos);
  EXPECT_EQ(everything.find(ACCESS_KEY), std::string::npos);

}

}  // namespace
}  // namespace vyk::quillon
