/*
 * Checks path filtering and joining, wildcard translation, file operations on disk and the string
 * helpers against fixed expectations. The tests that touch the disk share a fixture that gives
 * them a new folder under the system's temporary directory and removes it afterwards; they build
 * their trees with its writer and compare contents through its reader. The other tests are plain
 * calls on literals. Translated wildcards are also fed to the path filter as regular expressions,
 * so the two are tested as a pair.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/CollectionErrors.h"
#include "core/FilePaths.h"
#include "core/FileSystem.h"
#include "core/ParamsUtil.h"
#include "core/StringExtensions.h"

namespace vyk::library {
namespace {

namespace fs = std::filesystem;

class TempFolder : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests running at the same time out of one
    // another's folders. An id can come round again, so leftovers under the same name are removed
    // before the folder is created.
    root = fs::temp_directory_path() /
           ("vyk_files_" + std::to_string(::getpid()) + "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    std::error_code ignored;
    // A test may take permissions away, so they are given back before the tree is removed. The
    // error code keeps a failed permission change or removal from throwing out of the teardown.
    for (auto& entry : fs::recursive_directory_iterator(root, ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root, ignored);
  }
  void Write(const fs::path& relative, const std::string& content = "x") {
    fs::create_directories((root / relative).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the content is on
    // disk before the next call reads, copies or lists the file. An existing file is replaced.
    std::ofstream(root / relative) << content;
  }
  std::string Read(const fs::path& relative) {
    // Binary mode keeps the bytes as they are, which the encoding checks rely on. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(root / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root;
};

TEST(FilePathsFilter, NormalisesSeparatorsAndMatchesCaseInsensitively) {
  const std::vector<std::string> paths{"a\\b.txt", "c/d.TXT", "e/f.png"};
  // The pattern is searched for in the path after "\" has become "/", and the result holds the
  // normalised path, in source order. Hence "a\b.txt" comes back as "a/b.txt", and "c/d.TXT" keeps
  // its own case.
  EXPECT_EQ(FilePaths::FilterByPattern(paths, {"\\.txt$"}), (std::vector<std::string>{"a/b.txt", "c/d.TXT"}));
  // A doubled backslash in a pattern stands for a separator.
  EXPECT_EQ(FilePaths::FilterByPattern(paths, {"a\\\\b"}), std::vector<std::string>{"a/b.txt"});
  // The third argument lists patterns to leave out. It ignores case too, so "Temp" drops
  // "a/temp/x.txt" although "txt" matches it.
  EXPECT_EQ(FilePaths::FilterByPattern({"a/temp/x.txt", "a/keep/y.txt"}, {"txt"}, std::vector<std::string>{"Temp"}),
            std::vector<std::string>{"a/keep/y.txt"});
  EXPECT_EQ(FilePaths::FilterByPattern({"a/x.txt"}, {"txt"}, std::vector<std::string>{""}),
            std::vector<std::string>{"a/x.txt"});
  // Several patterns matching one path give it once; blank patterns are skipped.
  EXPECT_EQ(FilePaths::FilterByPattern(paths, {"b", "  ", "txt"}), (std::vector<std::string>{"a/b.txt", "c/d.TXT"}));
  EXPECT_THROW(FilePaths::FilterByPattern(paths, {"(unclosed"}), ArgumentError);
  // A backtracking search could split the run of "a" between the two nested repeats in a number of
  // ways that doubles with each letter, and "$x" makes all of them fail. The call has to come back
  // with no match.
  EXPECT_TRUE(FilePaths::FilterByPattern({"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!"}, {"(a+)+$x"}).empty());  // bounded
}

TEST(FilePathsJoin, CombineAndRelative) {
  EXPECT_EQ(FilePaths::Combine("a", {"b", "c.txt"}), "a/b/c.txt");
  // An absolute part discards what stands before it: "a" is dropped and "c" is joined to "/abs".
  EXPECT_EQ(FilePaths::Combine("a", {"/abs", "c"}), "/abs/c");
  EXPECT_EQ(FilePaths::GetRelativePath("/data/x/y/z.tsv", "/data/x"), "y/z.tsv");
  // The trailing separator of the base adds no level, so one step up from "/data/x/" is enough.
  EXPECT_EQ(FilePaths::GetRelativePath("/data/q.tsv", "/data/x/"), "../q.tsv");
}

TEST(WildcardPatterns, EveryOtherCharacterIsLiteral) {
  EXPECT_EQ(FileSystem::WildcardToRegex("Data/*.tsv"), "Data/.*\\.tsv");
  // "?" becomes ".", the backslash becomes "/", and the brackets and the plus sign are escaped so
  // that they lose their regular expression meaning.
  EXPECT_EQ(FileSystem::WildcardToRegex("a(1)?\\b+[c]"), "a\\(1\\)./b\\+\\[c\\]");
  const std::vector<std::string> paths{"Data/x.tsv", "Data/xtsv", "Data/(y).tsv", "Data/ay.tsv"};
  EXPECT_EQ(FilePaths::FilterByPattern(paths, {FileSystem::WildcardToRegex("Data/*.tsv")}),
            (std::vector<std::string>{"Data/x.tsv", "Data/(y).tsv", "Data/ay.tsv"}));
  // Unescaped, "(y)" would be a group that matches any "y", and "Data/ay.tsv" would be found as
  // well.
  EXPECT_EQ(FilePaths::FilterByPattern(paths, {FileSystem::WildcardToRegex("(y)")}),
            std::vector<std::string>{"Data/(y).tsv"});
  EXPECT_TRUE(FileSystem::MatchesWildcard("table.tsv", "*.tsv"));
  EXPECT_TRUE(FileSystem::MatchesWildcard("a.b.c", "a*c"));
  EXPECT_TRUE(FileSystem::MatchesWildcard("abc", "a?c"));
  // The wildcard has to cover the whole name, unlike the filter's search: "a?" leaves the "c" of
  // "abc" over.
  EXPECT_FALSE(FileSystem::MatchesWildcard("abc", "a?"));
  EXPECT_FALSE(FileSystem::MatchesWildcard("table.tsvx", "*.tsv"));
}

TEST_F(TempFolder, GetFilesAndFoldersByPattern) {
  Write("Data/x.tsv");
  Write("Data/x.tsv.meta");
  Write("Data/sub/y.TSV");
  Write("Data/sub/z.txt");
  Write("Data/deep/er/w.tsv");
  Write("Other/q.tsv");
  const std::string pattern = (root / "Data").string() + "/*.tsv";
  // "*" also spans separators, so files at any depth under Data are found, and "y.TSV" shows that
  // case is ignored. With false as the second argument the ".meta" file is left out.
  auto found = FileSystem::GetFilesAndFoldersByPattern(pattern, false);
  std::set<std::string> names;
  for (auto& path : found) names.insert(fs::relative(path, root).string());
  EXPECT_EQ(names, (std::set<std::string>{"Data/x.tsv", "Data/sub/y.TSV", "Data/deep/er/w.tsv"}));
  auto withMeta = FileSystem::GetFilesAndFoldersByPattern(pattern, true);
  EXPECT_EQ(withMeta.size(), 4u);  // x.tsv.meta matches ".tsv" anywhere
  auto folders = FileSystem::GetFilesAndFoldersByPattern((root / "Data").string() + "/*", false);
  // Files first, then the folders at any depth.
  EXPECT_EQ(folders.back(), (root / "Data/sub").string());
  EXPECT_NE(std::find(folders.begin(), folders.end(), (root / "Data/deep/er").string()), folders.end());
}

// Only "*" and "?" are wildcards: the other characters of a folder or file name are matched as
// they stand, so a folder whose name holds "+", "(", "[" or "." finds its files, and "." stands
// for itself alone.
TEST_F(TempFolder, GetFilesAndFoldersByPatternMatchesTheOtherCharactersAsTheyStand) {
  Write("C++ data (1) [v2]/x.tsv");
  // This name differs from the first only where the dot stands, so it would be found if "."
  // matched any character.
  Write("C++ data (1) [v2]/x_tsv");
  const std::string pattern = (root / "C++ data (1) [v2]").string() + "/*.tsv";
  std::set<std::string> names;
  for (auto& path : FileSystem::GetFilesAndFoldersByPattern(pattern, false)) names.insert(fs::path(path).filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"x.tsv"}));
}

TEST_F(TempFolder, DeleteCreateListAndCopy) {
  Write("a/one.txt", "1");
  Write("a/b/two.txt", "2");
  Write("a/b/c/three.log", "3");
  // The expectation is a vector, so the order counts too: "a/b/two.txt" sorts before "a/one.txt".
  EXPECT_EQ(FileSystem::ListFilesRecursive(root.string(), "*.txt"),
            (std::vector<std::string>{(root / "a/b/two.txt").string(), (root / "a/one.txt").string()}));
  // The pattern is matched against the folder's own name and not its path, so "?" finds "a/b/c"
  // through "c".
  EXPECT_EQ(FileSystem::ListDirectoriesRecursive(root.string(), "?"),
            (std::vector<std::string>{(root / "a").string(), (root / "a/b").string(), (root / "a/b/c").string()}));

  EXPECT_THROW(FileSystem::CopyDirectory((root / "missing").string(), (root / "x").string(), true), DirectoryNotFoundError);
  try {
    FileSystem::CopyDirectory("/no/such/folder", (root / "x").string(), true);
  } catch (const DirectoryNotFoundError& e) {
    EXPECT_EQ(std::string(e.what()), "Source directory does not exist or could not be found: /no/such/folder");
  }
  // The target already holds an older "one.txt", which the copy must overwrite. The last argument
  // decides whether subfolders are copied, so with false "copy/b" does not appear.
  Write("copy/one.txt", "old");
  FileSystem::CopyDirectory((root / "a").string(), (root / "copy").string(), false);
  EXPECT_EQ(Read("copy/one.txt"), "1");
  EXPECT_FALSE(fs::exists(root / "copy/b"));
  FileSystem::CopyDirectory((root / "a").string(), (root / "copy2").string(), true);
  EXPECT_EQ(Read("copy2/b/c/three.log"), "3");

  // Without an encoding no file is created at all.
  FileSystem::CreateFile((root / "n.txt").string(), "hé", std::nullopt);
  EXPECT_FALSE(fs::exists(root / "n.txt"));
  FileSystem::CreateFile((root / "n.txt").string(), "hé", TextEncoding::UTF8);
  EXPECT_EQ(Read("n.txt"), "h\xc3\xa9");
  FileSystem::CreateFile((root / "n.txt").string(), "hé", TextEncoding::UTF16LE);
  // The length is given because the expected text holds zero bytes, where a plain literal would
  // end. "é" is U+00E9, stored as E9 00, and no byte order mark comes first.
  EXPECT_EQ(Read("n.txt"), std::string("h\0\xe9\0", 4));
  FileSystem::CreateFile((root / "n.txt").string(), "h", TextEncoding::UTF8WithBOM);
  EXPECT_EQ(Read("n.txt"), "\xEF\xBB\xBFh");

  // Deleting must also work on a file its owner may not write to.
  fs::permissions(root / "a/one.txt", fs::perms::owner_write, fs::perm_options::remove);
  FileSystem::DeleteAtPath((root / "a/one.txt").string());
  EXPECT_FALSE(fs::exists(root / "a/one.txt"));
  FileSystem::DeleteAtPath("");
  // Deleting something that does not exist is no error; an exception here would fail the test.
  FileSystem::DeleteAtPath((root / "nothing").string());
  FileSystem::DeleteFolderAtPathRecursive((root / "nothing").string(), true);
  const std::vector<std::string> both{(root / "a").string(), (root / "copy").string()};
  FileSystem::DeleteAtPaths(&both);
  FileSystem::DeleteAtPaths(nullptr);
  EXPECT_FALSE(fs::exists(root / "a"));
  EXPECT_FALSE(fs::exists(root / "copy"));

  EXPECT_EQ(FileSystem::GetLastDirectoryOrFileName("a/b/c.txt"), "c.txt");
  EXPECT_EQ(FileSystem::GetLastDirectoryOrFileName("a\\b"), "b");
  EXPECT_EQ(FileSystem::GetLastDirectoryOrFileName("a/b/"), "");
  EXPECT_EQ(FileSystem::GetLastDirectoryOrFileName("plain"), "plain");
}

TEST(StringExtensions, ReplaceAllNeverRescansItsReplacements) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  };
  // "Value" occurs inside "ValuePercent", and "a" inside "aa", so a search that went back over its
  // own replacement would never finish. Matches are taken from the left without overlap: "aaaa"
  // holds "aa" twice and gives "bb".
  const Case cases[] = {{"{Value} and {Value}", "Value", "ValuePercent", "{ValuePercent} and {ValuePercent}"},
                        {"aaa", "a", "aa", "aaaaaa"},
                        {"aaaa", "aa", "b", "bb"},
                        {"no match", "x", "y", "no match"},
                        {"keep", "", "z", "keep"},
                        {"", "a", "b", ""},
                        {"abcabc", "abc", "", ""}};
  for (const Case& c : cases) {
    std::string text = c.text;
    StringExtensions::ReplaceAll(text, c.from, c.to);
    EXPECT_EQ(text, c.expected) << c.text << " / " << c.from;
  }
}

TEST(StringExtensions, CapitalizeAndBuilderHelpers) {
  EXPECT_EQ(StringExtensions::Capitalize("hELLO"), "Hello");
  EXPECT_EQ(StringExtensions::Capitalize(""), "");
  EXPECT_EQ(StringExtensions::Capitalize(std::nullopt), "");
  EXPECT_EQ(StringExtensions::Capitalize("x"), "X");

  // The index says where in the text the prefix must begin; 1 skips the brace. The last argument
  // turns on ignoring case.
  EXPECT_TRUE(StringExtensions::StartsWith("{LocId:12}", 1, "locid:", true));
  EXPECT_FALSE(StringExtensions::StartsWith("{LocId:12}", 1, "locid:", false));
  EXPECT_FALSE(StringExtensions::StartsWith("Loc", 0, "LocId:", false));
  EXPECT_TRUE(StringExtensions::StartsWith("Loc", 0, "", false));
  // A start beyond the end or below zero gives false instead of reading outside the text.
  EXPECT_FALSE(StringExtensions::StartsWith("Loc", 5, "c", false));
  EXPECT_FALSE(StringExtensions::StartsWith("Loc", -1, "L", false));

  std::string builder = "some long text";
  const size_t capacity = builder.capacity();
  StringExtensions::Clear(builder);
  EXPECT_TRUE(builder.empty());
  // Clearing keeps the buffer, so a reused builder need not allocate again.
  EXPECT_EQ(builder.capacity(), capacity);

  EXPECT_EQ(ParamsUtil::Array<int>(1, 2, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(ScenesListAttribute(true).IncludeInactive());
}

}  // namespace
}  // namespace vyk::library
