#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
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

// The files kept beside the preferences file ("PlayerPrefs.json.corrupt-...").
std::vector<fs::path> KeptCopies(const fs::path& pFolder) {
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(pFolder)) {
    if (entry.path().filename().string().starts_with("PlayerPrefs.json.corrupt-")) kept.push_back(entry.path());
  }
  return kept;
}

TEST_F(PlayerPrefsTest, EntriesOfTheWrongKindAreDroppedButTheFileAsItWasIsKept) {
  const std::string stored = R"({"version":1,"entries":{
      "Level":{"type":"int","value":12},
      "Volume":{"type":"float","value":0.5},
      "Language":{"type":"string","value":"FR"},
      "TextForInt":{"type":"int","value":"12"},
      "ListForFloat":{"type":"float","value":[1.5]},
      "PastInt32":{"type":"int","value":4294967296},
      "BelowInt32":{"type":"int","value":-2147483649},
      "PastInt64":{"type":"int","value":18446744073709551615},
      "PastFloat":{"type":"float","value":1e300},
      "FloatForInt":{"type":"int","value":2.5}}})";
  Write(File(), stored);
  // The good entries load; none of the bad ones turns into a value (no wrap-around to -1 or 0).
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "FR");
  for (const char* dropped : {"TextForInt", "ListForFloat", "PastInt32", "BelowInt32", "PastInt64", "PastFloat",
                              "FloatForInt"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(dropped)) << dropped;
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].text, HasSubstr("7 unreadable entries"));

  // The file stays in place and a copy of its bytes is kept beside it before anything is saved.
  EXPECT_EQ(Read(File()), stored);
  const auto kept = KeptCopies(folder);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Read(kept[0]), stored);
  EXPECT_THAT(errors[0].text, HasSubstr("a copy of the file was kept as '" + kept[0].string() + "'"));

  // The quit writes what was read; the copy still holds what was dropped, and the next start reads
  // a clean file without another copy.
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  engine->RaiseApplicationQuit();
  const auto written = nlohmann::json::parse(Read(File()));
  EXPECT_EQ(written["entries"].size(), 3u);
  EXPECT_EQ(Read(kept[0]), stored);
  errors.clear();
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 12);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(KeptCopies(folder).size(), 1u);
}

TEST_F(PlayerPrefsTest, AFileLargerThanTheLimitIsRefusedUnreadAndMovedAside) {
  // A valid file padded with spaces: at the limit it loads, one byte more and it is refused.
  const std::string body = R"({"version":1,"entries":{"A":{"type":"int","value":5}}})";
  const std::string atLimit = body + std::string(PlayerPrefs::MAX_FILE_BYTES - body.size(), ' ');
  Write(File(), atLimit);
  EXPECT_EQ(PlayerPrefs::GetInt("A"), 5);
  EXPECT_TRUE(errors.empty());

  for (const uintmax_t size : {PlayerPrefs::MAX_FILE_BYTES + 1, uintmax_t{32} * 1024 * 1024}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    errors.clear();
    const std::string tooLarge = body + std::string(size - body.size(), ' ');
    Write(File(), tooLarge);
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].text, HasSubstr("is too large (" + std::to_string(size) + " bytes"));
    const auto kept = KeptCopies(folder);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fs::file_size(kept[0]), size);
    EXPECT_TRUE(Read(kept[0]) == tooLarge);
    EXPECT_THAT(errors[0].text, HasSubstr("kept as '" + kept[0].string() + "'"));
    // The first save writes a fresh file; the refused one lives on.
    PlayerPrefs::SetInt("B", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("B"), 2);
    EXPECT_EQ(fs::file_size(kept[0]), size);
  }
}

// Save writes only a file that the next start reads back: a store whose file would pass the
// limit (by its raw size or by what its text becomes escaped) is refused with an error, the file
// on disk, and with it the device's identity, stays as it was and the changes stay unsaved.
TEST_F(PlayerPrefsTest, SaveNeverWritesAFileTheNextStartWouldRefuse) {
  PlayerPrefs::SetString("OSIdentifier", "device-1");
  PlayerPrefs::SetString("Big", "");
  ASSERT_TRUE(PlayerPrefs::Save());
  const uintmax_t emptySize = fs::file_size(File());
  const size_t room = PlayerPrefs::MAX_FILE_BYTES - emptySize;  // the largest value that still fits
  PlayerPrefs::SetString("Big", std::string(room, 'x'));
  ASSERT_TRUE(PlayerPrefs::Save());
  ASSERT_EQ(fs::file_size(File()), PlayerPrefs::MAX_FILE_BYTES);
  const std::string atLimit = Read(File());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("Big").size(), room) << "a file of exactly the limit is read back";
  ASSERT_TRUE(errors.empty());

  struct Case {
    const char* what;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"one byte past the limit", std::string(room + 1, 'x')},
      {"small, but six bytes a character once escaped", std::string(PlayerPrefs::MAX_FILE_BYTES / 6 + 1, '\x01')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    PlayerPrefs::SetString("Big", c.value);
    EXPECT_FALSE(PlayerPrefs::Save());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].text, HasSubstr("Preferences were not saved: they would take"));
    EXPECT_THAT(errors[0].text, HasSubstr("more than the " + std::to_string(PlayerPrefs::MAX_FILE_BYTES)));
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(Read(File()) == atLimit) << "the previous file is kept";
    // The next start finds what was saved before, identity included.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("OSIdentifier"), "device-1");
    EXPECT_EQ(PlayerPrefs::GetString("Big").size(), room);
    EXPECT_TRUE(KeptCopies(folder).empty()) << "nothing was refused at the start";
  }
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeKeptAsideIsNotSavedOver) {
  // Every name a copy could take in the seconds around the load is taken already.
  const auto plant = [&] {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    for (int second = -1; second <= 10; ++second) {
      const std::string base =
          "PlayerPrefs.json.corrupt-" + fmt::format("{:%Y%m%dT%H%M%SZ}", now + std::chrono::seconds(second));
      Write(folder / base, "planted");
      for (int n = 2; n <= 100; ++n) Write(folder / (base + "-" + std::to_string(n)), "planted");
    }
  };
  const std::string wrongKind = R"({"version":1,"entries":{"A":{"type":"int","value":5},"B":{"type":"int","value":"x"}}})";
  const std::string corrupt = "{\"entries\": [";
  for (const std::string& stored : {wrongKind, corrupt}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    plant();
    errors.clear();
    Write(File(), stored);
    PlayerPrefs::Reload();
    // The readable entries still load; the file is named and kept.
    EXPECT_EQ(PlayerPrefs::GetInt("A", 7), stored == wrongKind ? 5 : 7);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].text, HasSubstr("could not be kept aside (no free name); it is kept and not saved over"));
    // Nothing is written over it: not by a save, not at quit.
    PlayerPrefs::SetInt("C", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    engine->RaiseApplicationQuit();
    EXPECT_EQ(Read(File()), stored);
  }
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
