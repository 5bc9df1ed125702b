#include "platform/engine/StoredFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vyk::engine {
namespace {

std::string Quoted(const std::filesystem::path& pPath) { return "'" + pPath.string() + "'"; }

bool WriteAll(int pFd, std::string_view pContent) {
  const char* data = pContent.data();
  size_t left = pContent.size();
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

StoredFile::ReadResult StoredFile::Read(const std::filesystem::path& pPath) {
  ReadResult result;
  auto unreadable = [&](int pError) {
    result.status = Status::Unreadable;
    result.content.clear();
    result.error = Quoted(pPath) + " could not be read: " + std::strerror(pError);
    return result;
  };
  const int fd = ::open(pPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return result;
    return unreadable(errno);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return unreadable(error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return unreadable(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
  }
  char buffer[8192];
  while (true) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return unreadable(error);
    }
    if (count == 0) break;
    result.content.append(buffer, static_cast<size_t>(count));
  }
  ::close(fd);
  result.status = Status::Read;
  return result;
}

bool StoredFile::Replace(const std::filesystem::path& pPath, std::string_view pContent, std::string* pError,
                         Access pAccess) {
  const std::filesystem::path temporary = pPath.string() + ".tmp";
  auto fail = [&](const std::string& pWhat, int pErrno) {
    if (pError) *pError = pWhat + ": " + std::strerror(pErrno);
    ::unlink(temporary.c_str());
    return false;
  };
  // A temporary file left by an interrupted write is ours to remove; whatever is planted there
  // between this and the exclusive create below makes the create fail.
  ::unlink(temporary.c_str());
  const mode_t mode = pAccess == Access::Private ? (S_IRUSR | S_IWUSR) : (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) {
    const int error = errno;
    if (pError) *pError = Quoted(temporary) + " could not be created: " + std::strerror(error);
    return false;
  }
  // The mode given to open is masked by the umask; a private file gets it exactly.
  bool ok = pAccess != Access::Private || ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  ok = ok && WriteAll(fd, pContent) && ::fsync(fd) == 0;
  const int writeError = errno;
  if (::close(fd) != 0 && ok) return fail(Quoted(temporary) + " could not be written", errno);
  if (!ok) return fail(Quoted(temporary) + " could not be written", writeError);
  if (::rename(temporary.c_str(), pPath.c_str()) != 0) return fail(Quoted(pPath) + " could not be replaced", errno);
  return true;
}

bool StoredFile::MakePrivateFolder(const std::filesystem::path& pPath, std::string* pError) {
  std::error_code ec;
  std::filesystem::create_directories(pPath, ec);
  if (ec || !std::filesystem::is_directory(pPath, ec)) {
    if (pError) *pError = Quoted(pPath) + " could not be created: " + (ec ? ec.message() : "not a folder");
    return false;
  }
  if (::chmod(pPath.c_str(), S_IRWXU) != 0) {
    if (pError) *pError = Quoted(pPath) + " could not be made private: " + std::strerror(errno);
    return false;
  }
  return true;
}

bool StoredFile::MakePrivateFile(const std::filesystem::path& pPath, std::string* pError) {
  const int fd = ::open(pPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    if (pError) *pError = Quoted(pPath) + " could not be opened: " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  const int error = errno;
  ::close(fd);
  if (!ok && pError) *pError = Quoted(pPath) + " could not be made private: " + std::strerror(error);
  return ok;
}

}  // namespace vyk::engine
