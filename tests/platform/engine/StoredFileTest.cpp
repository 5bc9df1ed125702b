// Reading and replacing the client's stored files.
#include "platform/engine/StoredFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vyk::engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Gives each test an empty folder of its own and a known umask, and puts both back afterwards.
class StoredFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The umask belongs to the whole process. Fixing it makes the expected modes independent of
    // the user's shell, and the old value must be restored for later tests.
    oldMask = ::umask(022);
  }
  void TearDown() override {
    ::umask(oldMask);
    fs::remove_all(folder);
  }
  // Reads the file without going through the class under test. A missing file gives an empty
  // string, the same as an empty one.
  static std::string Content(const fs::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Uses lstat, so a link would report its own mode and not that of its target. The mask drops the
  // file type bits: 0100644 becomes 0644.
  static unsigned Mode(const fs::path& pPath) {
    struct stat info {};
    ::lstat(pPath.c_str(), &info);
    return info.st_mode & 0777;
  }

  // The process id and test name keep parallel runs apart. The initializer needs a current test,
  // so the fixture can only be built while one is running.
  fs::path folder = fs::temp_directory_path() / ("vyk-stored-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
  mode_t oldMask = 0;
};

TEST_F(StoredFileTest, ReadTellsMissingReadAndUnreadableApart) {
  EXPECT_EQ(StoredFile::Read(folder / "absent").status, StoredFile::Status::Missing);
  // The explicit length keeps the zero byte and what follows; without it the string would end
  // after "a".
  ASSERT_TRUE(StoredFile::Replace(folder / "file", std::string("a\0b", 3)));
  const auto read = StoredFile::Read(folder / "file");
  EXPECT_EQ(read.status, StoredFile::Status::Read);
  EXPECT_EQ(read.content, std::string("a\0b", 3));
  fs::create_directory(folder / "dir");
  const auto dir = StoredFile::Read(folder / "dir");
  EXPECT_EQ(dir.status, StoredFile::Status::Unreadable);
  EXPECT_EQ(dir.error, "'" + (folder / "dir").string() + "' could not be read: Is a directory");
  EXPECT_TRUE(dir.content.empty());
}

TEST_F(StoredFileTest, ReplaceGivesPrivateFilesTheUserOnlyWhateverTheUmask) {
  ::umask(0);
  // With a umask of 0 nothing is masked off, so the 0600 below has to come from the requested
  // access alone.
  ASSERT_TRUE(StoredFile::Replace(folder / "private", "secret", nullptr, StoredFile::Access::Private));
  EXPECT_EQ(Mode(folder / "private"), 0600u);
  ::umask(022);
  ASSERT_TRUE(StoredFile::Replace(folder / "shared", "plain"));
  // The usual 0666 for new files less the umask 022 gives 0644.
  EXPECT_EQ(Mode(folder / "shared"), 0644u);
  EXPECT_FALSE(fs::exists(folder / "shared.tmp"));
}

TEST_F(StoredFileTest, ReplaceFollowsNoLink) {
  // A link in the target's place is replaced by the file; what it pointed at is untouched.
  const fs::path elsewhere = folder / "elsewhere";
  ASSERT_TRUE(StoredFile::Replace(elsewhere, "theirs"));
  fs::create_symlink(elsewhere, folder / "prefs");
  // The new file takes over the name itself; writing through the link would have changed
  // "elsewhere" instead.
  ASSERT_TRUE(StoredFile::Replace(folder / "prefs", "ours"));
  EXPECT_FALSE(fs::is_symlink(folder / "prefs"));
  EXPECT_EQ(Content(folder / "prefs"), "ours");
  EXPECT_EQ(Content(elsewhere), "theirs");
}

// Covers two stages of failure: the temporary file cannot be made, and later it cannot be moved
// over the target. The error names the path that failed in each case.
TEST_F(StoredFileTest, AFailedReplaceKeepsTheOldFileAndNamesIt) {
  ASSERT_TRUE(StoredFile::Replace(folder / "file", "old"));
  fs::create_directory(folder / "file.tmp");  // the temporary file cannot be made
  std::string error;
  EXPECT_FALSE(StoredFile::Replace(folder / "file", "new", &error));
  EXPECT_THAT(error, HasSubstr("'" + (folder / "file.tmp").string() + "' could not be created"));
  EXPECT_EQ(Content(folder / "file"), "old");
  fs::remove(folder / "file.tmp");
  fs::create_directory(folder / "dir");
  fs::create_directory(folder / "dir" / "inside");  // a non-empty folder cannot be renamed over
  EXPECT_FALSE(StoredFile::Replace(folder / "dir", "new", &error));
  EXPECT_THAT(error, HasSubstr("'" + (folder / "dir").string() + "' could not be replaced"));
  // Here the temporary file could be created, so the failed replacement also has to remove it.
  EXPECT_FALSE(fs::exists(folder / "dir.tmp"));
  EXPECT_TRUE(fs::is_directory(folder / "dir" / "inside"));
}

}  // namespace
}  // namespace vyk::engine
