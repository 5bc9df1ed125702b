// The developer storage tools on the temporary data folder: the cache debugger's runs (each from
// a fresh file, newest line on top, a failed read, refused counts), the feed range test's empty range, the feed
// event test's global events.

#if defined(VYK_DEBUG)

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "app/runtime/MainLoopUtility.h"
#include "diag/testing/MockFeedServerConnection.h"
#include "diag/testing/StorageTests.h"
#include "player/DatabaseUtil.h"
#include "social/feed/FeedEventStorage.h"
#include "social/feed/FeedGroup.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TempDataFolder.h"

namespace vyk::quillon::debug {
namespace {

class StorageToolsTest : public ::testing::Test {
 protected:
  // Each case writes its databases into a folder of its own (CTest runs cases side by side), and
  // the folder the process had before is given back afterwards.
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("storage_tools_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dataDir);
    previousDataPath = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dataDir.string());
    token = engine::EngineLog::SubscribeLogMessageReceivedThreaded(
        [this](std::string_view pText, std::string_view, engine::LogType) { logged.emplace_back(pText); });
  }
  void TearDown() override {
    engine::EngineLog::Unsubscribe(token);
    library::MainLoopUtility::Destroy();
    engine::Application::SetPersistentDataPath(previousDataPath);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }
  // Steps frames until the run ends (the workers write to disk); false when it did not within a
  // generous bound.
  bool RunToEnd(AsyncDatabaseCacheDebugger* pDebugger) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < limit) {
      loop.Step(1.0F / 30);
      if (!pDebugger->IsRunningTest()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  engine::Engine loop;
  std::filesystem::path dataDir;
  std::string previousDataPath;
  uint64_t token = 0;
  std::vector<std::string> logged;
};

TEST_F(StorageToolsTest, TheCacheDebuggerReadsBackEveryEntryNewestOnTop) {
  auto* debugger = engine::GameObject::Create("Debugger")->AddComponent<AsyncDatabaseCacheDebugger>();
  loop.Step(1.0F / 30);
  ASSERT_TRUE(library::MainLoopUtility::HasInstance()) << "made for a scene without the game's start-up";
  debugger->threadCountText = "3";
  debugger->dbEntriesText = "4";
  ASSERT_TRUE(debugger->StartTest());
  loop.Step(1.0F / 30);
  // The panel takes no input while a run is on.
  bool startDisabled = false;
  for (const auto& element : engine::GUI::LastPassElements()) {
    if (element.text == "Start") startDisabled = !element.enabled;
  }
  EXPECT_TRUE(startDisabled);
  ASSERT_TRUE(RunToEnd(debugger)) << debugger->TextArea();
  EXPECT_EQ(debugger->TextArea(),
            "Retrieved text: Data entry 3\nRetrieved text: Data entry 2\nRetrieved text: Data entry 1\n"
            "Retrieved text: Data entry 0\n");

  // A second run with no entries starts from a deleted file and reads nothing.
  debugger->dbEntriesText = "0";
  ASSERT_TRUE(debugger->StartTest());
  ASSERT_TRUE(RunToEnd(debugger));
  EXPECT_EQ(debugger->TextArea(), "");
  debugger->dbEntriesText = "1";
  ASSERT_TRUE(debugger->StartTest());
  ASSERT_TRUE(RunToEnd(debugger));
  EXPECT_EQ(debugger->TextArea(), "Retrieved text: Data entry 0\n") << "an earlier run's entries are gone";
}

TEST_F(StorageToolsTest, TheCacheDebuggerShowsAFailedReadAndStopsThere) {
  // A folder that cannot be deleted stands where the cache's file goes: every read fails.
  const std::filesystem::path blocker = dataDir / AsyncDatabaseCacheDebugger::DATABASE;
  std::filesystem::create_directories(blocker / "inside");
  auto* debugger = engine::GameObject::Create("Debugger")->AddComponent<AsyncDatabaseCacheDebugger>();
  loop.Step(1.0F / 30);
  // Typed into the panel's two fields and started with its button, as a developer does.
  engine::GUI::ScriptTyping(0, "2");
  engine::GUI::ScriptTyping(1, "3");
  engine::GUI::ScriptPress("Start");
  loop.Step(1.0F / 30);
  ASSERT_TRUE(debugger->IsRunningTest());
  ASSERT_TRUE(RunToEnd(debugger)) << debugger->TextArea();
  const std::string text = debugger->TextArea();
  EXPECT_EQ(text.rfind("Error: ", 0), 0u) << text;
  EXPECT_EQ(text.find("Retrieved text: "), std::string::npos) << "the run ends at the first failure";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), text.find("Inner Error: ") == std::string::npos ? 1 : 2)
      << text;
  // The panel is usable again.
  bool startEnabled = false;
  loop.Step(1.0F / 30);
  for (const auto& element : engine::GUI::LastPassElements()) {
    if (element.text == "Start") startEnabled = element.enabled;
  }
  EXPECT_TRUE(startEnabled);
}

TEST_F(StorageToolsTest, TheCacheDebuggerRefusesCountsThatCannotRun) {
  auto* debugger = engine::GameObject::Create("Debugger")->AddComponent<AsyncDatabaseCacheDebugger>();
  loop.Step(1.0F / 30);
  const struct {
    const char* threads;
    const char* entries;
  } refused[] = {{"0", "5"}, {"-1", "5"}, {"2", "-3"}, {"abc", "5"}, {"2", ""}, {"2", "1x"}};
  for (const auto& row : refused) {
    debugger->threadCountText = row.threads;
    debugger->dbEntriesText = row.entries;
    logged.clear();
    EXPECT_FALSE(debugger->StartTest()) << row.threads << " / " << row.entries;
    EXPECT_EQ(logged, std::vector<std::string>{AsyncDatabaseCacheDebugger::INVALID});
    EXPECT_FALSE(debugger->IsRunningTest());
  }
}

TEST_F(StorageToolsTest, TheRangeTestMakesItsDatabaseAndLogsTheEmptyRange) {
  const std::filesystem::path file =
      std::filesystem::path(engine::Application::persistentDataPath()) / FeedEventRangeStorageTest::DATABASE;
  std::filesystem::remove(file);
  engine::GameObject::Create("Ranges")->AddComponent<FeedEventRangeStorageTest>();
  loop.Step(1.0F / 30);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(logged, std::vector<std::string>{"[35 -> 80]"});
  // The event test reads a store that does not exist: no event to write, no failure.
  logged.clear();
  engine::GameObject::Create("Events")->AddComponent<FeedEventStorageTest>();
  loop.Step(1.0F / 30);
  for (const std::string& line : logged) EXPECT_NE(line.rfind("FeedEvent ", 0), 0U) << line;
}

// The event test writes the global events of ids 0 to 100 of the feed's store, in ascending id
// order: events of another group, or beyond 100, are left out.
TEST_F(StorageToolsTest, TheEventTestLogsTheStoredGlobalEventsUpToOneHundredInIdOrder) {
  const std::string path = DatabaseUtil::GetDatabasePath(FeedEventStorageTest::DATABASE);
  ASSERT_TRUE(DatabaseUtil::CreateDatabase(path, std::vector<std::string>{feed::FeedEventStorage::CREATE_TABLE}));
  {
    feed::FeedEventStorage storage(path);
    storage.SetPlayerId(0);
    const auto global = feed::FeedGroup::Global();
    ASSERT_TRUE(storage.StoreEvents({
        std::make_shared<MockFeedEvent>(40, global, feed::FeedEventCategory::GlobalAdminMessage),
        std::make_shared<MockFeedEvent>(7, global, feed::FeedEventCategory::GlobalAdminMessage),
        std::make_shared<MockFeedEvent>(12, feed::FeedGroup::Realm(0), feed::FeedEventCategory::RealmChatMessage),
        std::make_shared<MockFeedEvent>(101, global, feed::FeedEventCategory::GlobalAdminMessage),
    }));
  }
  engine::GameObject::Create("Events")->AddComponent<FeedEventStorageTest>();
  loop.Step(1.0F / 30);
  std::vector<std::string> events;
  for (const std::string& line : logged) {
    if (line.rfind("FeedEvent ", 0) == 0) events.push_back(line.substr(0, line.find(' ', 10)));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"FeedEvent 7", "FeedEvent 40"}));
}

}  // namespace
}  // namespace vyk::quillon::debug

#endif
