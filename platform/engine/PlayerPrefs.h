#pragma once
// PlayerPrefs: the local key-value preferences, kept in one JSON file
// ("PlayerPrefs.json") in Application::persistentDataPath().
//
// Each key holds one value of one kind (32-bit integer, float or string);
// setting a key replaces its value and kind. A getter returns the default
// when the key is missing or holds another kind.
//
// Guarantees:
// - The file is read on first use (and again after the persistent data
//   folder changes, or after Reload); changes live in memory until Save.
// - Save writes the whole store to "PlayerPrefs.json.tmp" (created exclusively,
//   no link followed, synced) and renames it over the file, so the file on disk
//   is always either the old or the new store (StoredFile::Replace). A failed
//   write leaves the old file, logs an error and returns false.
// - A missing file loads as empty. Nothing the player had is lost to a bad
//   file; an error is logged each time:
//   - a corrupt file (not JSON, not our layout) or one larger than
//     MAX_FILE_BYTES (refused unread) loads as empty and moves aside to a
//     dated name beside it ("PlayerPrefs.json.corrupt-<UTC time>[-n]");
//   - a file with entries of the wrong kind (text for an int, a list for a
//     float, an int past 32 bits, a float past the float range) loads its
//     other entries; a copy of the file as it was is written under such a
//     name and the store counts as changed, so the next Save (or the quit)
//     writes the entries that were read;
//   - when the file cannot be kept aside, it stays where it is and is not
//     saved over, as an unreadable one.
// - A file that cannot be read (a folder in its place, no read permission)
//   loads as empty with an error naming the file and the reason, and is kept:
//   Save refuses to write over it (false, error logged) until a Reload reads it.
// - Quitting the application (Engine::RaiseApplicationQuit) saves only when
//   something changed since the last load or save, so an unreadable file is
//   never replaced behind the user's back.
// - Without a persistent data folder the store lives in memory only and
//   Save returns false.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace vyk::engine {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  static constexpr std::string_view FILE_NAME = "PlayerPrefs.json";
  // The largest file that is read as preferences.
  static constexpr uintmax_t MAX_FILE_BYTES = 16u * 1024u * 1024u;

  static int32_t GetInt(std::string_view pKey, int32_t pDefault = 0);
  static void SetInt(std::string_view pKey, int32_t pValue);
  static float GetFloat(std::string_view pKey, float pDefault = 0.0f);
  static void SetFloat(std::string_view pKey, float pValue);
  static std::string GetString(std::string_view pKey, std::string_view pDefault = {});
  static void SetString(std::string_view pKey, std::string_view pValue);
  static bool HasKey(std::string_view pKey);
  static void DeleteKey(std::string_view pKey);
  static void DeleteAll();
  // Writes the store to its file; false (and an error logged) on failure.
  static bool Save();

  // True when something changed since the last load or save.
  static bool HasUnsavedChanges();
  // Forgets the in-memory store (unsaved changes included); the next access
  // reads the file again.
  static void Reload();
  // The file's full path; empty without a persistent data folder.
  static std::string FilePath();
};

}  // namespace vyk::engine
