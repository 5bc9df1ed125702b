// The local server's static game data: the login reply names the served folder and version,
// and the HTTP hook answers only regular files inside that folder.

#include "tools/localserver/StartupScript.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace vyk::localserver {
namespace {

namespace fs = std::filesystem;

// Each disk test gets its own small folder tree, with one file to serve surrounded by entries that
// must be refused. StartupScript is then asked for paths in that tree, first directly through
// ReadGameDataFile and then through the hook made from the options. The login reply is checked
// against the same options, since it hands out the address under which the hook answers. The
// bundle faults need no disk: file contents go in and come out as strings.
class StartupScriptGameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's tree. A
    // leftover tree under a reused id has to go first, because create_symlink throws when the link
    // already exists.
    root = fs::temp_directory_path() / ("vyk-gamedata-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Must come before the writes below: an ofstream does not create missing parent folders and
    // would fail silently.
    fs::create_directories(root / "served" / "Android" / "game_data.d");
    std::ofstream(root / "served" / "Android" / "Android") << R"({"bundles":{}})";
    std::ofstream(root / "served" / ".hidden") << "hidden";
    std::ofstream(root / "secret.txt") << "outside";
    // The link's target exists, so a refusal of the link cannot be mistaken for a missing file.
    fs::create_symlink(root / "secret.txt", root / "served" / "Android" / "link");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(StartupScriptGameDataTest, OnlyRegularFilesInsideTheFolderAreServed) {
  const fs::path served = root / "served";
  EXPECT_EQ(StartupScript::ReadGameDataFile(served, "Android/Android"), R"({"bundles":{}})");
  // Both paths with ".." lead to secret.txt, which exists, so a check for existence alone would
  // let them through.
  for (const char* path : {"", "../secret.txt", "Android/../../secret.txt", "/etc/hostname", ".hidden",
                           "Android/link", "Android/game_data.d", "Android/missing"}) {
    EXPECT_FALSE(StartupScript::ReadGameDataFile(served, path).has_value()) << path;
  }
}

TEST_F(StartupScriptGameDataTest, TheLoginReplyOffersTheFolderOnlyWhenOneIsServed) {
  StartupScriptOptions options;
  EXPECT_EQ(StartupScript(options).LoginReply()["staticGameDataUrl"], "");
  EXPECT_EQ(StartupScript(options).LoginReply()["versionNumber"], 0);
  options.gameDataFolder = root / "served";
  options.gameDataVersion = 4;
  options.httpPort = 8123;
  EXPECT_EQ(StartupScript(options).LoginReply()["staticGameDataUrl"], "http://127.0.0.1:8123/gamedata");
  EXPECT_EQ(StartupScript(options).LoginReply()["versionNumber"], 4);

  auto hook = StartupScript(options).HttpHook(std::make_shared<std::atomic<uint16_t>>(0));
  auto answer = hook("/gamedata/Android/Android");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, R"({"bundles":{}})");
  EXPECT_FALSE(hook("/gamedata/../secret.txt").has_value());
  // Cutting "/gamedata" off this path would leave "Android/Android", a file that is served; the
  // prefix has to end at a slash.
  EXPECT_FALSE(hook("/gamedataAndroid/Android").has_value());
}

// The bundle faults touch the bundles' files only, never their indexes or the manifest.
TEST(StartupScriptBundleFaultTest, EachFaultChangesTheFilesButNotTheIndexesOrTheManifest) {
  struct Case {
    const char* text;
    BundleFault fault;
    std::optional<std::string> file;
  };
  // Corrupt keeps the length and changes only the last byte, "abcd" to "abce"; Truncate keeps the
  // first two of four bytes; Missing yields no content at all.
  for (const Case& test : {Case{"none", BundleFault::None, "abcd"}, Case{"corrupt", BundleFault::Corrupt, "abce"},
                           Case{"truncate", BundleFault::Truncate, "ab"},
                           Case{"missing", BundleFault::Missing, std::nullopt}}) {
    SCOPED_TRACE(test.text);
    ASSERT_EQ(ParseBundleFault(test.text), test.fault);
    EXPECT_EQ(StartupScript::ApplyBundleFault(test.fault, "Android/game_data/Items.bytes", "abcd"), test.file);
    EXPECT_EQ(StartupScript::ApplyBundleFault(test.fault, "Android/game_data/bundle.json", "abcd"), "abcd");
    EXPECT_EQ(StartupScript::ApplyBundleFault(test.fault, "Android/Android/AssetBundleManifest.json", "abcd"), "abcd");
  }
  EXPECT_EQ(ParseBundleFault("broken"), std::nullopt);
  // An empty file still changes when corrupted.
  EXPECT_EQ(StartupScript::ApplyBundleFault(BundleFault::Corrupt, "a/b", ""), "x");
}

}  // namespace
}  // namespace vyk::localserver
