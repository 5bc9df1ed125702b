#pragma once
// ProtectedCredentialStorage: the device's protected storage for credentials (the game
// server's auth key under "AUTH_KEY"), kept apart from the plain preferences.
//
// Each key is one file in the folder "credentials" of the persistent data folder; the folder
// is made readable only by the user (0700) and each file too (0600), whatever the process's
// umask. A write goes to a temporary file (created exclusively, no link followed, synced) that
// is renamed over the old one, so a key's file is always either the old or the new value.
// Values are never logged.
//
// Keys are names of letters, digits and '_' only; any other key is refused (std::invalid_argument),
// so a key can never name a path outside the folder.
//
// Failures: a value that cannot be written leaves the old one and returns false (an error is
// logged without the value); a missing file reads as no value, and so does an unreadable one
// (a folder in its place, no permission), with an error naming the file.
//
// Main thread only (no lock).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vyk::quillon {

class ProtectedCredentialStorage {
 public:
  static constexpr std::string_view FOLDER_NAME = "credentials";

  // pPersistentDataPath: the persistent data folder; empty means "no storage" (every write
  // fails, every read finds nothing).
  explicit ProtectedCredentialStorage(std::filesystem::path pPersistentDataPath);

  std::optional<std::string> Get(std::string_view pKey) const;
  bool Has(std::string_view pKey) const { return Get(pKey).has_value(); }
  bool Set(std::string_view pKey, std::string_view pValue);
  // True when the key holds no value afterwards.
  bool Delete(std::string_view pKey);

  // The file of a key (for tests that check its permissions).
  std::filesystem::path PathOf(std::string_view pKey) const;

 private:
  static void CheckKey(std::string_view pKey);
  bool EnsureFolder() const;

  std::filesystem::path folder;
};

}  // namespace vyk::quillon
