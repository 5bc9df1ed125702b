// The client as the installer builds it, against the local server over loopback: its data folder
// holds the preferences, the credentials, the feed's private messages and the battle reports, so
// the folder is the user's only (an existing one is tightened at start-up) and so is every file
// the client writes in it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/LoadingScreenScene.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "social/feed/FeedManager.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/TestPlatformSettings.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// Starts a real client on a folder and file whose modes were opened up on purpose, then reads the
// modes back from disk. SetUp makes the folder, StartClient joins server, engine, container and
// installer around it, and RunUntil drives frames until the client has written its database.
// TearDown undoes this from the client outwards: the installed client goes first, then the server
// it talks to, then the folder both were given.
class PrivateDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = testing::BeginLoopbackClientTest("vyk-private-data"); }

  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    testing::EndLoopbackClientTest(folder);
  }

  // The container exists before the installer because SetContainer and the row listener both take
  // it. All setters run before InstallBindings, which is the call that starts the wiring, so a
  // setting added here belongs above that line. No frames are run here; a test that needs later
  // work to finish calls RunUntil.
  void StartClient() {
    server = std::make_unique<nettest::Server>(nettest::Opts(localserver::StartupMode::Normal));
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto settings = std::make_shared<GameSettings>();
    settings->builtInResourcesFolder = VYK_CLIENT_RESOURCES_DIR;
    settings->assetBundleFolder = std::string(VYK_SAMPLE_DATA_DIR) + "/bundles";
    settings->platformSettings = testing::TestPlatformSettings();
    installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(testing::LoopbackSession(*server, folder));
    installer->SetContainer(container.get());
    installer->SetRowListener(testing::GuestAutoLogin(*container));
    installer->InstallBindings();
  }

  // Gives up after 3000 frames or 30 seconds and reports the outcome as a bool, so callers have to
  // assert it.
  bool RunUntil(const std::function<bool()>& pDone) {
    return testing::RunFramesUntil(*engine, pDone, 3000, std::chrono::seconds(30));
  }

  // Uses lstat, so a symbolic link is judged by itself and not by its target. The mask 07777 keeps
  // the permission bits plus setuid, setgid and sticky, and drops the file type. A failed lstat
  // gives 0xFFFF, which fails both kinds of check made below: it differs from 0700, and 0xFFFF &
  // 077 is 077, not 0.
  static unsigned Mode(const fs::path& pPath) {
    struct stat info {};
    return ::lstat(pPath.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 07777) : 0xFFFFu;
  }

  fs::path folder;
  std::unique_ptr<nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  // Borrowed from AddComponent; the fixture never deletes it.
  QuillonInstaller* installer = nullptr;
};

TEST_F(PrivateDataFolderTest, TheDataFolderIsTightenedAtStartUpAndEveryFileTheClientWritesInItIsPrivate) {
  // A folder left by an older client, world-readable, with world-readable files in it.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  // The folder is now 0755. Saving before the client starts makes the file exist already, and its
  // mode is then set to 0644, so it begins with bits the last check rejects: 0644 & 077 = 044.
  engine::PlayerPrefs::SetString("left", "by an older client");
  engine::PlayerPrefs::Save();
  fs::permissions(engine::PlayerPrefs::FilePath(), fs::perms::owner_read | fs::perms::owner_write |
                                                       fs::perms::group_read | fs::perms::others_read);
  StartClient();
  // Read before any RunUntil, so the folder must already be tightened when InstallBindings
  // returns.
  EXPECT_EQ(Mode(folder), 0700u);
  const fs::path feedDatabase = folder / feed::FeedManager::DATABASE_NAME;
  // The database may appear only some frames after start-up, so the scan below waits for it.
  ASSERT_TRUE(RunUntil([&] { return fs::exists(feedDatabase); })) << installer->StartupFailureText();
  engine::PlayerPrefs::SetString("written", "by this client");
  ASSERT_TRUE(engine::PlayerPrefs::Save());

  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files.push_back(entry.path().filename().string());
    EXPECT_EQ(Mode(entry.path()) & 077u, 0u) << entry.path() << " is readable by others";
  }
  // The loop above would pass on an empty folder; requiring these two names proves that it looked
  // at real files.
  for (const std::string& expected : {std::string("PlayerPrefs.json"), std::string(feed::FeedManager::DATABASE_NAME)}) {
    EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected;
  }
}

}  // namespace
}  // namespace vyk::quillon
