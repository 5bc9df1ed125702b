#include "net/startup/ProtectedCredentialStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "diag/Debug.h"

namespace vyk::quillon {
namespace {

constexpr std::string_view kFilter = DebugFilterConsts::NETWORK;

bool WriteAll(int pFd, std::string_view pValue) {
  const char* data = pValue.data();
  size_t left = pValue.size();
  while (left > 0) {
    const ssize_t written = ::write(pFd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

ProtectedCredentialStorage::ProtectedCredentialStorage(std::filesystem::path pPersistentDataPath)
    : folder(pPersistentDataPath.empty() ? std::filesystem::path() : pPersistentDataPath / FOLDER_NAME) {}

void ProtectedCredentialStorage::CheckKey(std::string_view pKey) {
  if (pKey.empty()) throw std::invalid_argument("credential key is empty");
  for (const char c : pKey) {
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
  return ::chmod(folder.c_str(), S_IRWXU) == 0;
}

std::optional<std::string> ProtectedCredentialStorage::Get(std::string_view pKey) const {
  const std::filesystem::path path = PathOf(pKey);
  if (folder.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

bool ProtectedCredentialStorage::Set(std::string_view pKey, std::string_view pValue) {
  const std::filesystem::path path = PathOf(pKey);
  if (!EnsureFolder()) {
    Debug::LogError(kFilter, "Protected storage folder cannot be used; credential not stored.");
    return false;
  }
  const std::filesystem::path temporary = path.string() + ".tmp";
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    Debug::LogError(kFilter, std::string("Credential could not be written: ") + std::strerror(errno));
    return false;
  }
  // The mode given to open is masked by the umask; set it exactly.
  bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, pValue) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    Debug::LogError(kFilter, std::string("Credential could not be written: ") + std::strerror(errno));
    ::unlink(temporary.c_str());
  }
  return ok;
}

bool ProtectedCredentialStorage::Delete(std::string_view pKey) {
  const std::filesystem::path path = PathOf(pKey);
  if (folder.empty()) return true;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return !std::filesystem::exists(path, ec);
}

}  // namespace vyk::quillon
