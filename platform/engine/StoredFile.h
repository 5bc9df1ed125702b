#pragma once
// StoredFile: reading and replacing the files the client keeps in its persistent data folder
// (preferences, credentials, exported records).
//
// Read guarantees:
//   - A file that does not exist reads as Missing (no error).
//   - Anything else that cannot be read whole (a folder in its place, no read permission, an
//     I/O error) reads as Unreadable with an error text that names the file and the reason,
//     e.g. "'/data/PlayerPrefs.json' could not be read: Is a directory". It never throws and
//     never touches the file.
//
// Replace guarantees:
//   - The text goes to a temporary file beside the target ("<name>.tmp"), created exclusively
//     and without following a link (a link or file planted there makes the write fail rather
//     than write through it), written whole, synced to the disk, then renamed over the target:
//     a reader sees the old content or the new one, never a part.
//   - Private files are made readable and writable by the user only (0600, whatever the
//     umask); others get the usual 0666 less the umask.
//   - On failure it returns false with the reason (naming the file) in pError when given; the
//     target is untouched and no temporary file is left.
//
// Private folders and files (the persistent data folder holds preferences, private messages and
// credentials):
//   - MakePrivateFolder creates the folder (and its parents) when missing and gives the folder
//     itself the mode 0700, an existing one too; false with the reason when it cannot.
//   - MakePrivateFile creates a missing file empty with the mode 0600, and gives an existing
//     regular file that mode; it never follows a link at the path (false then).
//
// Thread safety: any thread; two writers of the same file must not run at once.

#include <filesystem>
#include <string>
#include <string_view>

namespace vyk::engine {

class StoredFile {
 public:
  enum class Status { Read, Missing, Unreadable };
  enum class Access { Shared, Private };

  struct ReadResult {
    Status status = Status::Missing;
    std::string content;  // the file's bytes when Read
    std::string error;    // the reason when Unreadable
  };

  static ReadResult Read(const std::filesystem::path& pPath);
  static bool Replace(const std::filesystem::path& pPath, std::string_view pContent, std::string* pError = nullptr,
                      Access pAccess = Access::Shared);
  static bool MakePrivateFolder(const std::filesystem::path& pPath, std::string* pError = nullptr);
  static bool MakePrivateFile(const std::filesystem::path& pPath, std::string* pError = nullptr);
};

}  // namespace vyk::engine
