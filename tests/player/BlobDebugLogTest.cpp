// The blob store's developer log: nothing before it is initialised, its line format, the cache
// dump and the file it saves.
#include "player/BlobDebugLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vyk::quillon {
namespace {

class BlobDebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    if (tz) oldTz = tz;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    folder = std::filesystem::temp_directory_path() / ("vyk-blob-debug-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    if (oldTz) {
      ::setenv("TZ", oldTz->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
    std::filesystem::remove_all(folder);
  }
  std::optional<std::string> oldTz;
  std::filesystem::path folder;
};

// 2026-12-27 13:04:05.007 UTC.
const BlobDebugLog::Clock::time_point kNow{std::chrono::milliseconds(1798376645007LL)};

TEST_F(BlobDebugLogTest, NothingIsKeptOrWrittenBeforeItIsInitialised) {
  BlobDebugLog log;
  log.LogBlobDebugInfo("early", kNow);
  EXPECT_EQ(log.Text(), "");
  EXPECT_FALSE(log.SaveBlobDebugInfo(7, {}, folder, kNow).has_value());
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(BlobDebugLogTest, LinesCacheDumpAndSavedFileHaveTheirFormat) {
  BlobDebugLog log;
  log.InitializeBlobDebug();
  log.LogBlobDebugInfo("saved Hero", kNow);
  EXPECT_EQ(log.Text(), "13:04:05.007\nsaved Hero\n" + std::string(44, '#') + "\n\n");
  const std::map<std::string, std::string> cache = {{"b", "{}"}, {"a", "[1]"}};
  EXPECT_EQ(BlobDebugLog::DumpCachedDebugInfo(cache), "\nCached Data:\n\nKey: a\nData:\n[1]\n\nKey: b\nData:\n{}\n\n");
  const auto path = log.SaveBlobDebugInfo(42, cache, folder, kNow);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->filename(), "debug_blob_user_42_13_04_05_007.txt");
  std::ifstream in(*path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), log.Text() + BlobDebugLog::DumpCachedDebugInfo(cache));
  log.ResetBlobDebugInfo();
  EXPECT_EQ(log.Text(), "");
}

}  // namespace
}  // namespace vyk::quillon
