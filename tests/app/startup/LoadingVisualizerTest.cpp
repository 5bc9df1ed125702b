// The loading visualizer: records made and finished by MarkData, metadata, the session file in
// the persistent data folder, import of good and malformed JSON, the time texts (checked
// against values worked out by hand and with python3), and the job graph clearing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "app/startup/BaseGameManager.h"
#include "app/startup/DependencyLoader.h"
#include "app/startup/LoadingVisualizer.h"
#include "platform/engine/Application.h"

namespace vyk::quillon {
namespace {

using SysClock = std::chrono::system_clock;

// 2024-03-05T14:07:09.250Z (python3: datetime(2024,3,5,14,7,9,250000,tzinfo=timezone.utc)).
const SysClock::time_point kMarch5 = SysClock::time_point(std::chrono::milliseconds(1709647629250LL));

// Sets TZ for its lifetime and puts the former value back. The variable belongs to the whole
// process, so objects must be destroyed in reverse order of creation, which nested scopes give.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* pZone) {
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    if (const char* old = std::getenv("TZ")) previous = old;
    setenv("TZ", pZone, 1);
    // The reentrant local-time functions are not required to read TZ again by themselves, so each
    // change is followed by tzset.
    tzset();
  }
  ~ScopedTimeZone() {
    if (previous) {
      setenv("TZ", previous->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> previous;
};

// Opens in binary mode so that line ends are compared as written. A missing file gives an empty
// string.
std::string ReadAll(const std::filesystem::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The visualizer is used through static functions and its records outlive a test, so each test
// installs its own folder and clock and clears the records before and after.
class LoadingVisualizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder = engine::Application::persistentDataPath();
    folder = std::filesystem::temp_directory_path() /
             ("vyk-visualizer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    // Reads the member at each call, so a test moves time forward by adding to now. The lambda
    // captures this fixture, so TearDown has to replace it before the fixture is destroyed.
    LoadingVisualizer::SetClock([this] { return now; });
    LoadingVisualizer::Clear();
  }
  void TearDown() override {
    LoadingVisualizer::Clear();
    LoadingVisualizer::SetClock(nullptr);
    engine::Application::SetPersistentDataPath(previousFolder);
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path SessionFile() const { return folder / (LoadingVisualizer::SESSION_FILE_NAME() + ".json"); }

  // Built before SetUp and destroyed after TearDown, so local time equals UTC except where a test
  // nests another zone.
  ScopedTimeZone utc{"UTC"};
  std::string previousFolder;
  std::filesystem::path folder;
  SysClock::time_point now = kMarch5;
};

TEST_F(LoadingVisualizerTest, TimeTextsMatchTheirFormats) {
  EXPECT_EQ(LoadingVisualizer::FormatMetadataTime(kMarch5), "03/05/2024 02:07:09.250 PM");
  // Midnight and noon are 12 on the twelve-hour clock.
  EXPECT_EQ(LoadingVisualizer::FormatMetadataTime(SysClock::time_point(std::chrono::seconds(1709596800))),
            "03/05/2024 12:00:00.000 AM");
  EXPECT_EQ(LoadingVisualizer::FormatMetadataTime(SysClock::time_point(std::chrono::seconds(1709640000))),
            "03/05/2024 12:00:00.000 PM");
  // The fraction loses its trailing zero, .250 becoming .25, and the offset is written even for
  // UTC.
  EXPECT_EQ(LoadingVisualizer::FormatTimeStamp(kMarch5), "2024-03-05T14:07:09.25+00:00");
  EXPECT_EQ(LoadingVisualizer::FormatTimeStamp(std::nullopt), "0001-01-01T00:00:00");
  // python3: 621355968000000000 + 1709647629 * 10**7 + 2500000
  EXPECT_EQ(LoadingVisualizer::LocalTicks(kMarch5), 638452444292500000LL);
  // A tick is 100 ns and the count starts at year 1, so the Unix epoch itself gives the constant
  // used in the sum above; there, 250 ms add 2500000 ticks.
  EXPECT_EQ(LoadingVisualizer::LocalTicks(SysClock::time_point{}), 621355968000000000LL);
  {
    // POSIX zone strings count westward, so -1:30 means an hour and a half ahead of UTC: 14:07
    // becomes 15:37 and the tick count grows by 5400 seconds.
    ScopedTimeZone plusOneThirty("<+0130>-1:30");
    EXPECT_EQ(LoadingVisualizer::FormatTimeStamp(kMarch5), "2024-03-05T15:37:09.25+01:30");
    EXPECT_EQ(LoadingVisualizer::LocalTicks(kMarch5), 638452444292500000LL + 5400LL * 10000000LL);
    EXPECT_EQ(LoadingVisualizer::ParseTimeStamp("2024-03-05T15:37:09.25+01:30"), kMarch5);
  }
  EXPECT_EQ(LoadingVisualizer::ParseTimeStamp("2024-03-05T14:07:09.25Z"), kMarch5);
  EXPECT_EQ(LoadingVisualizer::ParseTimeStamp("0001-01-01T00:00:00"), std::nullopt);
  // In turn: no time of day, a month past 12, an incomplete offset and a fraction that is not
  // digits.
  for (const char* bad : {"2024-03-05", "2024-13-05T00:00:00", "2024-03-05T14:07:09+1", "2024-03-05T14:07:09.x"}) {
    EXPECT_THROW(LoadingVisualizer::ParseTimeStamp(bad), library::JsonSettingsError) << bad;
  }
}

TEST_F(LoadingVisualizerTest, SessionFileNameIsTheLocalTickCountAtFirstUse) {
  EXPECT_TRUE(std::regex_match(LoadingVisualizer::SESSION_FILE_NAME(), std::regex("LoadingVisualizerData_[0-9]+")));
  EXPECT_EQ(LoadingVisualizer::SESSION_FILE_NAME(), LoadingVisualizer::SESSION_FILE_NAME());
}

TEST_F(LoadingVisualizerTest, MarkDataStartsAndFinishesARecordAndExportsIt) {
  LoadingVisualizer::MarkData("login", 0.0f, "");
  const VisualizerData& started = LoadingVisualizer::Data().find("login")->second;
  EXPECT_EQ(started.message, "Started");
  EXPECT_EQ(started.startTimeStamp, kMarch5);
  EXPECT_EQ(started.endTimeStamp, std::nullopt);
  ASSERT_TRUE(std::filesystem::exists(SessionFile()));

  // Moves the clock from 14:07:09.250 to 14:07:10.750, which gives the end stamp and the
  // "Finished" entry their expected values.
  now += std::chrono::milliseconds(1500);
  LoadingVisualizer::AddMetaData("login", "attempts", 2);
  LoadingVisualizer::AddMetaData("nobody", "attempts", 3);  // no record: ignored
  LoadingVisualizer::MarkData("login", 1.0f, "");
  EXPECT_EQ(LoadingVisualizer::Data().size(), 1u);

  // Compared as a whole text, so it also fixes metadata in order of insertion, two-space indents,
  // 1.0 rather than 1, and no line end after the last brace.
  EXPECT_EQ(ReadAll(SessionFile()), R"({
  "login": {
    "id": "login",
    "progress": 1.0,
    "message": "Finished",
    "startTimeStamp": "2024-03-05T14:07:09.25+00:00",
    "endTimeStamp": "2024-03-05T14:07:10.75+00:00",
    "metadata": {
      "Started": "03/05/2024 02:07:09.250 PM",
      "attempts": 2,
      "Finished": "03/05/2024 02:07:10.750 PM"
    }
  }
})");
}

TEST_F(LoadingVisualizerTest, AnEmptyMessageOnlyBecomesStartedForANewRecordAtZero) {
  LoadingVisualizer::MarkData("a", 0.5f, "");  // new, but not at 0: stays empty, no metadata
  LoadingVisualizer::MarkData("b", 0.0f, "Connecting");
  LoadingVisualizer::MarkData("b", 0.0f, "");  // existing: the empty message replaces the old one
  const auto& a = LoadingVisualizer::Data().find("a")->second;
  const auto& b = LoadingVisualizer::Data().find("b")->second;
  EXPECT_EQ(a.message, "");
  EXPECT_TRUE(a.metadata.empty());
  EXPECT_EQ(b.message, "");
  EXPECT_EQ(b.metadata.size(), 1u);
  EXPECT_TRUE(b.metadata.contains("Connecting"));
}

TEST_F(LoadingVisualizerTest, ImportReplacesTheRecordAndMalformedInputLosesNothing) {
  // 0.25 has an exact binary form, so the progress survives the trip through text unchanged.
  LoadingVisualizer::MarkData("x", 0.25f, "Loading");
  const std::string exported = LoadingVisualizer::ToJson();
  LoadingVisualizer::Clear();
  // Clear empties the records in memory but leaves the session file, which is what makes this
  // import possible.
  ASSERT_TRUE(LoadingVisualizer::ImportFromFile(SessionFile().string()));
  EXPECT_EQ(LoadingVisualizer::ToJson(), exported);
  EXPECT_EQ(LoadingVisualizer::Data().find("x")->second.startTimeStamp, kMarch5);

  // These fail at different depths, from the document itself down to a single field. The record
  // imported above must survive each of them unchanged, so a half-read text may not replace
  // anything.
  for (const char* bad : {"", "[1,2]", "{\"x\": 5}", "{\"x\": {\"startTimeStamp\": \"yesterday\"}}",
                          "{\"x\": {\"metadata\": []}}", "{\"x\": {\"progress\": \"much\"}}", "{"}) {
    EXPECT_FALSE(LoadingVisualizer::ImportFromJson(bad)) << bad;
    EXPECT_EQ(LoadingVisualizer::ToJson(), exported) << bad;
  }
  EXPECT_FALSE(LoadingVisualizer::ImportFromFile((folder / "missing.json").string()));
  EXPECT_EQ(LoadingVisualizer::ToJson(), exported);
}

TEST_F(LoadingVisualizerTest, AFailedExportKeepsTheRecordAndLeavesNoTemporaryFile) {
  // This folder is not created, so the export has nowhere to write, while the record in memory
  // must still be made.
  engine::Application::SetPersistentDataPath((folder / "gone").string());
  LoadingVisualizer::MarkData("x", 0.0f, "");
  EXPECT_EQ(LoadingVisualizer::Data().size(), 1u);
  EXPECT_FALSE(LoadingVisualizer::ExportToJson("named"));
  // Looks at the parent folder, so it catches both a leftover temporary file and a "gone" folder
  // created on the way.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(LoadingVisualizerTest, ManagerObjectsInPlaceOfAnIdDoNothing) {
  struct SomeManager final : BaseGameManager {
    StartupDeclarations GetStartupDeclarations() override { return {}; }
  } manager;
  LoadingVisualizer::MarkData("x", 0.0f, "");
  const std::string before = LoadingVisualizer::ToJson();
  // Removed so that an export caused by either call below would show itself by bringing the file
  // back.
  std::filesystem::remove(SessionFile());
  LoadingVisualizer::MarkData(manager, 1.0f, "Done");
  LoadingVisualizer::AddMetaData(manager, "key", 1);
  EXPECT_EQ(LoadingVisualizer::ToJson(), before);
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));
}

TEST_F(LoadingVisualizerTest, EveryStartOfTheJobGraphClearsTheRecord) {
  DependencyLoader loader(2147483647);
  loader.RegisterSynchJob("A", nullptr, 1, {});
  LoadingVisualizer::MarkData("x", 0.0f, "");
  EXPECT_TRUE(loader.StartAll());
  EXPECT_EQ(LoadingVisualizer::Data().size(), 0u);

  LoadingVisualizer::MarkData("x", 0.0f, "");
  EXPECT_FALSE(loader.StartAll());  // refused while running: cleared all the same
  EXPECT_EQ(LoadingVisualizer::Data().size(), 0u);

  // Without the reset the loader would still be running and would refuse the next start for that
  // reason, not for the missing level.
  loader.Reset();
  LoadingVisualizer::MarkData("x", 0.0f, "");
  EXPECT_FALSE(loader.Start(4));  // no job at that level
  EXPECT_EQ(LoadingVisualizer::Data().size(), 0u);
  LoadingVisualizer::MarkData("x", 0.0f, "");
  EXPECT_TRUE(loader.Start(1));
  EXPECT_EQ(LoadingVisualizer::Data().size(), 0u);
}

}  // namespace
}  // namespace vyk::quillon
