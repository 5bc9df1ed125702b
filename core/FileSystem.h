#pragma once
// FileSystem: deleting, creating, listing and copying files and folders, and
// finding them by a wildcard pattern.
//
// All operations are synchronous. Errors of the platform (access denied, a path
// in use) reach the caller unchanged as std::filesystem errors; a missing source
// of CopyDirectory is a DirectoryNotFoundError.
//
// GetFilesAndFoldersByPattern turns a wildcard pattern into a regular
// expression: "*" matches any run of characters, "?" any one character, and
// every other character is literal ("." and "(" in a path match only
// themselves). Listings are sorted so that results do not depend on the order
// the file system returns.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::library {

class DirectoryNotFoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TextEncoding { UTF8, UTF8WithBOM, UTF16LE };

struct FileSystem {
  static constexpr std::string_view META_FILE = ".meta";

  static void DeleteAtPaths(const std::vector<std::string>* pPaths);
  // A folder is deleted with its contents, a file on its own; nothing for an empty path.
  static void DeleteAtPath(std::string_view pPath);
  static void DeleteFolderAtPathRecursive(std::string_view pPath, bool pAlsoDeleteReadonlyFiles);
  // Clears read-only and deletes the file when it exists.
  static void DeleteFile(std::string_view pPath);
  // The bytes of a regular file; none when the path is no regular file or cannot be read.
  static std::optional<std::string> ReadAllBytes(std::string_view pPath);
  // Nothing without an encoding; otherwise replaces the file with the encoded content.
  static void CreateFile(std::string_view pPath, std::string_view pContent, std::optional<TextEncoding> pEncoding);

  static std::vector<std::string> GetFilesAndFoldersByPattern(std::string_view pPathPattern, bool pIncludeMetaFiles);
  // The wildcard pattern as a regular expression (see above).
  static std::string WildcardToRegex(std::string_view pPathPattern);

  static std::vector<std::string> ListFilesRecursive(std::string_view pBasePath, std::string_view pFileType);
  static std::vector<std::string> ListDirectoriesRecursive(std::string_view pBasePath, std::string_view pDirName);
  // The last component of the path; empty when it ends with a separator.
  static std::string GetLastDirectoryOrFileName(std::string_view pPath);
  static void CopyDirectory(std::string_view pSourceDirName, std::string_view pDestDirName, bool pCopySubDirs);

  // Whole-name wildcard match ("*" any run, "?" one character), case-sensitive.
  static bool MatchesWildcard(std::string_view pName, std::string_view pWildcard);
};

}  // namespace vyk::library
