#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>
#include <unistd.h>

#include "EngineTestSupport.h"

namespace vyk::engine::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class PlayerPrefsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder = fs::temp_directory_path() /
             ("vyk-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Application::SetPersistentDataPath(folder.string());
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(folder);
  }
  fs::path File() const { return folder / "PlayerPrefs.json"; }
  std::string Read(const fs::path& pPath) const {
    std::ifstream in(pPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const fs::path& pPath, const std::string& pText) const {
    std::ofstream out(pPath, std::ios::binary);
    out << pText;
  }
  fs::path folder;
};

TEST_F(PlayerPrefsTest, ValuesRoundTripThroughTheFile) {
  PlayerPrefs::SetInt("Level", -2147483647 - 1);
  PlayerPrefs::SetFloat("MusicVolume", 0.1f);
  PlayerPrefs::SetFloat("Odd", std::nanf(""));
  PlayerPrefs::SetString("Language", "DE");
  PlayerPrefs::SetString("Name", "Zoë \"quoted\"");
  EXPECT_FALSE(fs::exists(File()));  // nothing is written before Save
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());

  // The file is plain JSON with typed entries.
  const auto doc = nlohmann::json::parse(Read(File()));
  EXPECT_EQ(doc["entries"]["Level"], (nlohmann::json{{"type", "int"}, {"value", -2147483648LL}}));
  EXPECT_EQ(doc["entries"]["Language"], (nlohmann::json{{"type", "string"}, {"value", "DE"}}));
  EXPECT_EQ(doc["entries"]["Odd"]["value"], "NaN");
  EXPECT_DOUBLE_EQ(doc["entries"]["MusicVolume"]["value"].get<double>(), static_cast<double>(0.1f));

  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume"), 0.1f);  // bit for bit
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("Odd")));
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "DE");
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "Zoë \"quoted\"");
  // A key of another kind answers the default.
  EXPECT_EQ(PlayerPrefs::GetInt("Language", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetString("Missing", "none"), "none");
  EXPECT_TRUE(PlayerPrefs::HasKey("Level"));

  PlayerPrefs::DeleteKey("Level");
  EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("Name"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerPrefsTest, AnUnreadableFileMovesAsideBeforeAnythingWritesThePreferences) {
  for (const std::string& unreadable :
       {std::string("{\"entries\": {\"A\": {\"type\": \"int\", \"val"), std::string(), std::string("[1, 2]"),
        std::string("{\"version\": 1}"), std::string(200'000, '{')}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    errors.clear();
    PlayerPrefs::Reload();
    Write(File(), unreadable);
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].text, HasSubstr("is corrupt; starting with no preferences"));
    // The first save writes a fresh file; the old content lives on beside it under a dated name.
    PlayerPrefs::SetInt("A", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with("PlayerPrefs.json.corrupt-")) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u) << unreadable.substr(0, 40);
    EXPECT_EQ(Read(aside[0]), unreadable);
    EXPECT_THAT(errors[0].text, HasSubstr("kept as '" + aside[0].string() + "'"));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
  }
  // A second unreadable file the same second gets a name of its own.
  Write(File(), "{");
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("A"));
  size_t asideCount = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    asideCount += entry.path().filename().string().starts_with("PlayerPrefs.json.corrupt-") ? 1 : 0;
  }
  EXPECT_EQ(asideCount, 2u);
}

TEST_F(PlayerPrefsTest, FolderInTheFilesPlaceLoadsDefaultsNamesTheFileAndIsKept) {
  fs::create_directory(File());
  fs::create_directory(File() / "inside");
  EXPECT_EQ(PlayerPrefs::GetInt("A", 7), 7);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].text, HasSubstr("'" + File().string() + "' could not be read: Is a directory"));
  // Nothing is written over it: not by a save, not at quit.
  PlayerPrefs::SetInt("A", 1);
  EXPECT_FALSE(PlayerPrefs::Save());
  engine->RaiseApplicationQuit();
  EXPECT_TRUE(fs::is_directory(File() / "inside"));
  EXPECT_FALSE(fs::exists(folder / "PlayerPrefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, FileWithoutReadPermissionLoadsDefaultsNamesTheFileAndIsKept) {
  const std::string stored = R"({"version":1,"entries":{"A":{"type":"int","value":5}}})";
  Write(File(), stored);
  fs::permissions(File(), fs::perms::none);
  fs::permissions(folder, fs::perms::all);
  // In a child process that runs as an ordinary user (root reads any file).
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)) {
          std::_Exit(2);
        }
        PlayerPrefs::Reload();
        const bool defaults = PlayerPrefs::GetInt("A", 7) == 7;
        const bool named = errors.size() == 1 &&
                           errors[0].text.find("'" + File().string() + "' could not be read: Permission denied") !=
                               std::string::npos;
        PlayerPrefs::SetInt("A", 1);
        const bool kept = !PlayerPrefs::Save();
        std::_Exit(defaults && named && kept ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Read(File()), stored);
}

TEST_F(PlayerPrefsTest, BadEntriesAreSkippedAndTheRestKept) {
  Write(File(), R"({"version":1,"entries":{
      "good":{"type":"int","value":3},
      "big":{"type":"int","value":4294967296},
      "wrong":{"type":"string","value":12},
      "odd":"x"}})");
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("big"));
  EXPECT_FALSE(PlayerPrefs::HasKey("wrong"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].text, HasSubstr("3 unreadable"));
}

TEST_F(PlayerPrefsTest, SaveGoesThroughATemporaryFileAndAFailedWriteKeepsTheOldFile) {
  PlayerPrefs::SetString("Key", "old");
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string before = Read(File());
  EXPECT_FALSE(fs::exists(folder / "PlayerPrefs.json.tmp"));

  // A directory in the temporary file's place makes the write fail.
  fs::create_directory(folder / "PlayerPrefs.json.tmp");
  PlayerPrefs::SetString("Key", "new");
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(Read(File()), before);
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(errors.size(), 1u);

  fs::remove(folder / "PlayerPrefs.json.tmp");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("Key"), "new");
}

TEST_F(PlayerPrefsTest, QuitSavesChangesAndAnotherFolderHasItsOwnStore) {
  PlayerPrefs::SetInt("Saved", 1);
  engine->RaiseApplicationQuit();
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("Saved"), 1);

  const fs::path other = folder / "other";
  Application::SetPersistentDataPath(other.string());
  EXPECT_FALSE(PlayerPrefs::HasKey("Saved"));
  EXPECT_EQ(PlayerPrefs::FilePath(), (other / "PlayerPrefs.json").string());

  Application::SetPersistentDataPath("");
  PlayerPrefs::SetInt("Memory", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Memory"), 2);
  EXPECT_FALSE(PlayerPrefs::Save());
}

}  // namespace
}  // namespace vyk::engine::testing
