/*
 * Keeps each credential as one file in a private folder and holds no state beyond that folder's
 * path. Get, Set and Delete first turn the key into a path through PathOf, which runs CheckKey, so
 * a bad key throws before the disk is touched. Only Set creates the folder; reading and deleting
 * leave a missing one missing.
 */
#include "net/startup/ProtectedCredentialStorage.h"

#include <sys/stat.h>

#include <stdexcept>

#include "log/Debug.h"
#include "platform/engine/StoredFile.h"

namespace vyk::quillon {
namespace {

constexpr std::string_view kFilter = DebugFilterConsts::NETWORK;

}  // namespace

// An empty path stays empty as the mark for no storage; joining it with the folder name would give
// a path relative to the working directory.
ProtectedCredentialStorage::ProtectedCredentialStorage(std::filesystem::path pPersistentDataPath)
    : folder(pPersistentDataPath.empty() ? std::filesystem::path() : pPersistentDataPath / FOLDER_NAME) {}

void ProtectedCredentialStorage::CheckKey(std::string_view pKey) {
  if (pKey.empty()) throw std::invalid_argument("credential key is empty");
  for (const char c : pKey) {
    // Leaving out '.' and '/' rules out names such as "..": "a_1" passes, "a-1" throws.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) throw std::invalid_argument("credential key may hold only letters, digits and '_'");
  }
}

std::filesystem::path ProtectedCredentialStorage::PathOf(std::string_view pKey) const {
  CheckKey(pKey);
  return folder / std::string(pKey);
}

bool ProtectedCredentialStorage::EnsureFolder() const {
  if (folder.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) return false;
  // Runs before each write, so a folder that already existed with wider permissions is narrowed
  // too.
  return ::chmod(folder.c_str(), S_IRWXU) == 0;
}

std::optional<std::string> ProtectedCredentialStorage::Get(std::string_view pKey) const {
  const std::filesystem::path path = PathOf(pKey);
  if (folder.empty()) return std::nullopt;
  engine::StoredFile::ReadResult file = engine::StoredFile::Read(path);
  if (file.status == engine::StoredFile::Status::Unreadable) {
    // The reason names the file only, never its content.
    Debug::LogError(kFilter, "Credential file " + file.error + "; reading it as no value (the file is kept).");
  }
  if (file.status != engine::StoredFile::Status::Read) return std::nullopt;
  return std::move(file.content);
}

bool ProtectedCredentialStorage::Set(std::string_view pKey, std::string_view pValue) {
  const std::filesystem::path path = PathOf(pKey);
  if (!EnsureFolder()) {
    Debug::LogError(kFilter, "Protected storage folder cannot be used; credential not stored.");
    return false;
  }
  std::string error;
  if (!engine::StoredFile::Replace(path, pValue, &error, engine::StoredFile::Access::Private)) {
    Debug::LogError(kFilter, "Credential could not be written: " + error);
    return false;
  }
  return true;
}

bool ProtectedCredentialStorage::Delete(std::string_view pKey) {
  const std::filesystem::path path = PathOf(pKey);
  if (folder.empty()) return true;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  // The answer comes from looking for the file again, not from remove's result, so deleting a key
  // that has no file returns true.
  return !std::filesystem::exists(path, ec);
}

}  // namespace vyk::quillon
