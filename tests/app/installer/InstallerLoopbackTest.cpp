// The client as the run command starts it: the game installer with the shipped built-in
// resources, on a hand-stepped engine, against the local server over real loopback sockets.
// Each case checks a piece the client binds: what it shows and logs, through the installer.
//
// Every frame is 0.1 s of engine time; between frames the socket and HTTP threads get a slice
// of real time (a yield loop, never a sleep). The pass conditions are states of the client,
// never elapsed wall time.

#include <gtest/gtest.h>

#include "tests/app/installer/InstallerTestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/device/AndroidOBBDownloader.h"
#include "app/services/AshveldAssetManager.h"
#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/LoadingNotifications.h"
#include "app/flow/LoadingPrompts.h"
#include "app/flow/LoadingSceneHandler.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/installer/QuillonInstaller.h"
#include "core/DataCenter.h"
#include "core/ResourceManager.h"
#include "core/NotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "diag/Debug.h"
#include "net/MessageTypeRegistry.h"
#include "net/startup/StartupMessages.h"
#include "app/startup/IServerConnectionStartupManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "tests/support/TestPlatformSettings.h"
#include "tests/net/LocalStartupServer.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;
using Stage = QuillonInstaller::KickoffStage;

// Runs a whole client inside the test process and judges it by its log lines, its scene objects
// and the process-wide state it leaves. StartClient brings up the local server, the engine and the
// container, then binds the services through the installer component. RunUntil steps frames until
// a state holds, and the case then reads the container, PlayerPrefs or the captured log. Much of
// that state outlives a fixture object, so both SetUp and TearDown reset it and no case depends on
// the order of the others.
class InstallerLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AndroidOBBDownloader::ResetState();
    library::ScriptableVariableDatabase::SetInstance(nullptr);
    // The process id and the case name keep test processes that run side by side out of each
    // other's files. The remove_all below clears what an earlier process with the same id may have
    // left.
    folder = fs::temp_directory_path() / ("vyk-installer-loopback-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The update case counts on a device with no stored game version. A 2 left over from another
    // run would meet half of its wait condition before any download.
    engine::PlayerPrefs::DeleteAll();
    // Lines may come from the socket thread as well.
    oldSink = Debug::SetLineSink([this](const LogLine& pLine) {
      // LogCount reads the same vector on the test thread, so writer and reader share this mutex.
      std::lock_guard guard(logLock);
      logLines.emplace_back(pLine.message);
    });
  }

  void TearDown() override {
    // The client ends while its server is still there, and the log sink stays in place until both
    // are gone, so lines written during the shutdown still find a live fixture.
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    // The test's sink captures this, so it has to be replaced before the fixture object is
    // destroyed.
    Debug::SetLineSink(oldSink);
    library::ScriptableVariableDatabase::SetInstance(nullptr);
    library::ScriptableVariableDatabase::SetResourceLoader(nullptr);
    engine::PlayerPrefs::DeleteAll();
    AndroidOBBDownloader::ResetState();
    engine::Application::ResetToDefaults();
    engine::Screen::ResetToDefaults();
    // With an error code, remove_all reports a failed delete here instead of throwing out of
    // TearDown.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // The client's start-up against a local server of the given mode, as app/main does it.
  void StartClient(localserver::StartupMode pMode, const std::string& pResources = VYK_CLIENT_RESOURCES_DIR) {
    StartClient(::vyk::nettest::Opts(pMode), pResources, "");
  }
  void StartClient(const localserver::StartupScriptOptions& pServer, const std::string& pResources,
                   const std::string& pBundles) {
    // The server comes first because the session settings below take their URLs from it.
    server = std::make_unique<::vyk::nettest::Server>(pServer);
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto settings = std::make_shared<GameSettings>();
    settings->builtInResourcesFolder = pResources;
    settings->builtInBundlesFolder = pBundles;
    // The game data tables the start-up loads (it stops at GAME_DATA_LOADED without them).
    settings->assetBundleFolder = std::string(VYK_SAMPLE_DATA_DIR) + "/bundles";
    settings->platformSettings = testing::TestPlatformSettings();
    auto session = std::make_shared<SessionStartupSettings>();
    session->gameAppConfigUrl = server->ConfigUrl();
    session->ipEchoUrl = server->IpUrl();
    // Credentials go into the folder of this case, which TearDown deletes, so a login written by
    // one case is not found by the next.
    session->credentialFolder = folder.string();
    session->deviceId = "headless-device";
    // The scene object holds the component and the fixture only borrows the pointer, which must
    // not be used after the engine is gone.
    installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(session);
    installer->SetContainer(container.get());
    // The listener has to be set before InstallBindings, whose rows it watches. At the
    // ITolvManager row it resolves the scripted platform and prepares the guest answer to
    // AutoLogin, so the platform must be resolvable by then and the answer is ready before the
    // first frame is stepped.
    installer->SetRowListener([this](const ServiceTableRow& pRow) {
      if (pRow.Contract != "ITolvManager") return;
      auto platform = container->Resolve<sdk::ScriptedPlatformSdk>();
      sdk::TolvLoginData guest;
      guest.VykId = 1;
      guest.AccessKey = "session-key";
      guest.DeviceId = "headless-device";
      guest.LoginType = "Guest";
      platform->ScriptLoginSuccess("AutoLogin", sdk::SocialAccountTypes::Guest, guest);
    });
    // Runs last, when the settings, the session, the container and the listener are in place. The
    // cases then drive the start-up on by stepping frames.
    installer->InstallBindings();
  }

  // Whichever limit comes first ends the wait: 3000 frames are 300 s of engine time and, at 2 ms
  // of real time after each frame, take at least 6 s, while the failsafe stops at 30 s. False
  // means that the state was not reached, so callers assert on the result.
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(30));
  }

  // An initialization manager that is not bound yet counts as "not finished", so this can be
  // polled from the first frame on.
  bool JobFinished(const std::string& pJob) const {
    auto manager = container->TryResolve<IInitializationManager>();
    return manager && manager->InitializationLoader().IsJobFinished(pJob);
  }

  // Null as long as the loading scene or its handler does not exist; callers check before they
  // read the labels.
  static LoadingSceneHandler* LoadingScreen() {
    auto* root = engine::GameObject::Find(LoadingScreenScene::SCENE_NAME);
    return root != nullptr ? root->GetComponent<LoadingSceneHandler>() : nullptr;
  }

  // Looks the prompt up afresh by its object name at each call, so a wait can begin before the
  // object exists.
  static LoadingUpdateMaintenancePrompt* UpdateMaintenancePrompt() {
    auto* object = engine::GameObject::Find("UpdateMaintenancePrompt");
    return object != nullptr ? object->GetComponent<LoadingUpdateMaintenancePrompt>() : nullptr;
  }

  bool Logged(const std::string& pPart) { return LogCount(pPart) > 0; }
  // Counts lines, not occurrences: a line that holds the text twice adds one. The mutex is not
  // recursive, so a caller must not hold logLock.
  int LogCount(const std::string& pPart) {
    std::lock_guard guard(logLock);
    int count = 0;
    for (const auto& line : logLines) {
      if (line.find(pPart) != std::string::npos) ++count;
    }
    return count;
  }

  static void WriteFile(const fs::path& pPath, const std::string& pText) {
    fs::create_directories(pPath.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns. Binary mode keeps the bytes as given.
    std::ofstream(pPath, std::ios::binary) << pText;
  }

  fs::path folder;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  // Borrowed from the scene object made in StartClient; null before that call.
  QuillonInstaller* installer = nullptr;
  // Guards logLines, which the log sink fills from more than one thread.
  std::mutex logLock;
  std::vector<std::string> logLines;
  // The sink that was active before the case, put back in TearDown.
  Debug::LineSink oldSink;
};

// --- the variable database ----------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, TheShippedVariableDatabaseCarriesTheStartValuesToTheLoadingScreen) {
  // Set before the client starts, since the start-up copies the version into the AppVersion
  // variable.
  engine::Application::SetVersion("2.7.1");
  StartClient(localserver::StartupMode::Normal);
  // Waiting for Failed as well ends a broken start-up at once, and the next line prints its reason
  // instead of a bare timeout.
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started || installer->Stage() == Stage::Failed; }));
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();

  std::string version;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<std::string>("AppVersion", version));
  EXPECT_EQ(version, "2.7.1");
  // Starts as true, so the check for false below passes only if the lookup really wrote the value.
  bool isDebug = true;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<bool>("IsDebug", isDebug));
  EXPECT_FALSE(isDebug);
  auto* screen = LoadingScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->versionLabel, nullptr);
  // The label puts a "v" before the variable's value: 2.7.1 becomes v2.7.1.
  EXPECT_EQ(screen->versionLabel->text(), "v2.7.1");
  EXPECT_FALSE(Logged("Could not find asset named [Variable Database]"));
}

TEST_F(InstallerLoopbackTest, TheResourcePoolsCallWhoWaitsOnceTheirStartupJobHasRun) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  auto pools = container->Resolve<library::IResourceManager>();
  int called = 0;
  // The counter has to end at exactly 1, so both a lost callback and a repeated one fail the case.
  pools->InvokeWhenInitialized(library::IResourceManager::Callback([&] { ++called; }));
  ASSERT_TRUE(RunUntil([&] { return JobFinished(library::ResourceManager::JOB_NAME); }));
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(pools->IsInitialized());
}

TEST_F(InstallerLoopbackTest, TheShippedVariableDatabaseMirrorsTheStartupNotifications) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  auto bus = container->Resolve<library::INotificationCenter>();
  // The type is spelled out because the mirrored variable is looked up as int32_t below.
  bus->Notify(LoadingNotifications::STARTUP_HALTED, int32_t{10000});
  bus->Notify(LoadingNotifications::STARTUP_TOLV_ERROR, std::string("platform unreachable"));
  // One frame passes before the variables are read, so the case does not demand that the mirroring
  // happens inside Notify.
  engine->Step(0.1f);

  // The mirrored variables are listed under the notification's key.
  const std::string halted = LoadingNotifications::STARTUP_HALTED.OriginalValue();
  int32_t reason = 0;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<int32_t>(halted, reason));
  EXPECT_EQ(reason, 10000);
  std::vector<std::shared_ptr<library::NotificationCenterParametersScriptableVariable>> parameters;
  // A second variable sits under the same key and holds the whole parameter list; the requested
  // type decides which of the two is found. One argument to Notify gives a list of one element,
  // equal to the 10000 read above.
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariables(halted, parameters));
  ASSERT_EQ(parameters.size(), 1u);
  ASSERT_EQ(parameters[0]->GetValue().size(), 1u);
  EXPECT_EQ(parameters[0]->GetValue()[0], library::Value(int32_t{10000}));
  std::string message;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<std::string>(LoadingNotifications::STARTUP_TOLV_ERROR.OriginalValue(), message));
  EXPECT_EQ(message, "platform unreachable");
}

TEST_F(InstallerLoopbackTest, WithoutTheResourcesFolderTheDatabaseIsMissingAndSaidSo) {
  // SetUp creates only the parent folder, so this path does not exist. The start-up must still
  // reach Started: a missing database costs the start values, not the client.
  StartClient(localserver::StartupMode::Normal, (folder / "no-resources").string());
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  std::string version;
  EXPECT_FALSE(library::ScriptableVariableDatabase::TryGetVariable<std::string>("AppVersion", version));
  ASSERT_NE(LoadingScreen(), nullptr);
  EXPECT_EQ(LoadingScreen()->versionLabel->text(), "");
}

TEST(BuiltInResourceTest, ANameNeverLeavesTheResourcesFolder) {
  const std::string resources = VYK_CLIENT_RESOURCES_DIR;
  // The control for the refusals below: folder and name are good, so a refusal there comes from
  // the name and not from a wrong resources path.
  EXPECT_TRUE(QuillonInstaller::ReadBuiltInResource(resources, "Variable Database").has_value());
  // The names cover an empty one, a climb through the parent, an absolute path and a plain miss.
  // If the folder is itself called resources, the second name leads back to the very file read
  // above, so checking only that the file exists would let it through.
  for (const char* name : {"", "../resources/Variable Database", "/etc/passwd", "missing"}) {
    EXPECT_FALSE(QuillonInstaller::ReadBuiltInResource(resources, name).has_value()) << name;
  }
  EXPECT_FALSE(QuillonInstaller::ReadBuiltInResource("", "Variable Database").has_value());
}

// --- the halts ----------------------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, AMaintenanceLoginHaltsTheStartupAndShowsTheMaintenancePrompt) {
  StartClient(localserver::StartupMode::Maintenance);
  ASSERT_TRUE(RunUntil([&] {
    // The object can be missing, or present but not yet on, during the first frames, so the wait
    // tests for both.
    auto* prompt = UpdateMaintenancePrompt();
    return prompt != nullptr && prompt->State() == LoadingUpdateMaintenancePrompt::STATE_ON;
  })) << "the maintenance prompt never showed";
  const auto& view = UpdateMaintenancePrompt()->View();
  EXPECT_TRUE(view.IsShown());
  EXPECT_EQ(view.Title(), "MAINTENANCE_TITLE");
  // The sample texts have no maintenance message: the text service's missing-text form names it.
  EXPECT_NE(view.Message().find("MAINTENANCE_MESSAGE"), std::string::npos) << view.Message();
  // Maintenance gives the player nothing to press, unlike the update prompt in the next case.
  EXPECT_TRUE(view.VisibleButtonLabels().empty());
  // The expected line is built from the message on screen, so the log and the prompt have to agree
  // word for word.
  EXPECT_TRUE(Logged("Maintenance prompt shown: [MAINTENANCE_TITLE] " + view.Message()));
  EXPECT_TRUE(Logged("The start-up halts"));
}

TEST_F(InstallerLoopbackTest, AnUpdateRequiredLoginShowsTheUpdatePromptWithItsButton) {
  StartClient(localserver::StartupMode::UpdateRequired);
  ASSERT_TRUE(RunUntil([&] {
    auto* prompt = UpdateMaintenancePrompt();
    return prompt != nullptr && prompt->State() == LoadingUpdateMaintenancePrompt::STATE_ON;
  })) << "the update prompt never showed";
  const auto& view = UpdateMaintenancePrompt()->View();
  EXPECT_EQ(view.Title(), "UPDATE_REQUIRED_TITLE");
  EXPECT_NE(view.Message().find("UPDATE_REQUIRED_MESSAGE_GENERIC"), std::string::npos) << view.Message();
  // Compares the whole list, so an extra button fails the case as well as a missing one.
  EXPECT_EQ(view.VisibleButtonLabels(), std::vector<std::string>{"UPDATE_BUTTON"});
  EXPECT_TRUE(Logged("Update prompt shown: [UPDATE_REQUIRED_TITLE] " + view.Message()));
  EXPECT_TRUE(Logged("The start-up halts"));
  // Holds as soon as one of the two jobs is unfinished. Both finished would mean that the start-up
  // had run through in spite of the halt.
  EXPECT_FALSE(JobFinished("ALL_LOADING_LEVELS_COMPLETE") && JobFinished("APP_AND_MAINTENANCE_UP_TO_DATE"));
}

// --- the live game update -----------------------------------------------------------------------

// The server offers game data version 2 from a folder it serves over HTTP; the device has never
// updated. The client downloads the changed bundle and the manifest over HTTP, re-caches the
// kept one from its built-in folder, stores the version, resets its assets (the next pass loads
// the manifest again) and goes on; the next pass finds the version current.
TEST_F(InstallerLoopbackTest, ANewerGameDataVersionIsDownloadedStoredAndTheStartupGoesOn) {
  const fs::path served = folder / "served";
  // Against the built-in manifest below, game_data goes from v1 to v2 and must be downloaded,
  // while art stays at a1 and is kept. That is the "1 bundle(s) to download, 1 kept" expected in
  // the log.
  WriteFile(served / "Android" / "Android", R"({"bundles":{"game_data":"v2","art":"a1"}})");
  // Only the changed bundle is put on the server; there is no art file here to download.
  WriteFile(served / "Android" / "game_data", "game data, version 2");
  const fs::path bundles = folder / "bundles";
  WriteFile(bundles / "Android" / "Android", R"({"bundles":{"game_data":"v1","art":"a1"}})");
  // The kept bundle needs an entry in the built-in folder, and an empty directory serves as one
  // here.
  fs::create_directories(bundles / "Android" / "art");
  auto options = ::vyk::nettest::Opts(localserver::StartupMode::Normal);
  options.gameDataFolder = served;
  options.gameDataVersion = 2;
  StartClient(options, VYK_CLIENT_RESOURCES_DIR, bundles.string());

  ASSERT_TRUE(RunUntil([&] {
    // Both conditions are needed: the version is stored during the update, but the start-up still
    // has to go through the pass that follows the reset. A device that was never updated reads as
    // 0.
    return engine::PlayerPrefs::GetInt(AshveldAssetManager::STORED_GAME_VERSION_KEY, 0) == 2 &&
           JobFinished("APP_AND_MAINTENANCE_UP_TO_DATE");
  })) << "stored version " << engine::PlayerPrefs::GetInt(AshveldAssetManager::STORED_GAME_VERSION_KEY, 0);

  // A lower bound, so further requests do not fail the case. The server counts on its own side,
  // hence the atomic load.
  EXPECT_GE(server->gameDataRequests.load(), 3) << "the manifest, the changed bundle and the manifest again";
  auto cache = container->Resolve<engine::BundleCache>();
  EXPECT_EQ(cache->CachedHash("game_data"), "v2");
  EXPECT_EQ(cache->CachedHash("art"), "a1");
  // The manifest is cached under the game data version, here 2, and not under a hash of its own as
  // the bundles are.
  EXPECT_EQ(cache->CachedHash("Android"), "2");
  EXPECT_EQ(container->Resolve<ILiveUpdateManager>()->InternalState(), LiveUpdateState::Done);
  // Exactly once: the pass after the reset must find version 2 current and not announce a second
  // update.
  EXPECT_EQ(LogCount("Game update to version 2: 1 bundle(s) to download, 1 kept."), 1);
  EXPECT_TRUE(Logged("Game update done: version 2 stored."));
  EXPECT_FALSE(Logged("The game update failed"));
  // The assets were reset: the manifest was loaded again for the pass after the update.
  EXPECT_GE(LogCount("Bundle manifest loaded: 2 bundles."), 2);
}

TEST_F(InstallerLoopbackTest, WithoutOfferedGameDataNothingIsDownloadedOrStored) {
  const fs::path bundles = folder / "bundles";
  // The client has a manifest of its own, so the zero requests below come from the server offering
  // nothing and not from a client without bundles.
  WriteFile(bundles / "Android" / "Android", R"({"bundles":{"game_data":"v1"}})");
  StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), VYK_CLIENT_RESOURCES_DIR, bundles.string());
  ASSERT_TRUE(RunUntil([&] { return JobFinished("APP_AND_MAINTENANCE_UP_TO_DATE"); }));
  EXPECT_EQ(server->gameDataRequests.load(), 0);
  // HasKey tells "never stored" from a stored 0, which GetInt with a default of 0 could not.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(AshveldAssetManager::STORED_GAME_VERSION_KEY));
  // This text begins both the "to version" and the "done" line of the previous case, so one check
  // rules out both.
  EXPECT_FALSE(Logged("Game update"));
}

}  // namespace
}  // namespace vyk::quillon
