#include "player/FileBlobManager.h"

#include "log/Debug.h"
#include "platform/engine/StoredFile.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vyk::quillon {

namespace fs = std::filesystem;

FileBlobManager::FileBlobManager(std::string pBaseFolderPath, std::shared_ptr<library::ITaskRunner> pTaskRunner)
    : BlobManager(std::move(pTaskRunner), true), baseFolderPath(std::move(pBaseFolderPath)) {}

FileBlobManager::FileBlobManager(std::string pBaseFolderPath, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                 int64_t pUserId)
    : FileBlobManager(std::move(pBaseFolderPath), std::move(pTaskRunner)) {
  userId = pUserId;
  CreateUserDirectory();
}

FileBlobManager::FileBlobManager(std::string pBaseFolderPath, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                 std::shared_ptr<library::IDataCenter> pDataCenter)
    : FileBlobManager(std::move(pBaseFolderPath), std::move(pTaskRunner)) {
  dataCenter = std::move(pDataCenter);
  userChanged = library::DataContainer<UserSharedData>::Callback::From(this, &FileBlobManager::OnUserChanged);
  if (dataCenter) dataCenter->RegisterOnDataChanged<UserSharedData>(UserSharedData::KEY, userChanged);
}

FileBlobManager::~FileBlobManager() {
  CloseToPoolWork();
  Dispose();
}

const std::vector<MethodDeclaration<FileBlobManager>>& FileBlobManager::StartupMethods() {
  static const std::vector<MethodDeclaration<FileBlobManager>> table = {
      {"InitializeManager", &FileBlobManager::InitializeManager,
       InitializingMethodAttribute("BLOB_MANAGER_READY", InitializingFlag::Nothing, 0, {}), std::nullopt},
      {"ResetManager", &FileBlobManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void FileBlobManager::Dispose() {
  try {
    if (dataCenter) dataCenter->UnregisterOnDataChanged<UserSharedData>(UserSharedData::KEY, userChanged);
  } catch (const std::logic_error&) {
    // The centre was disposed first: it dropped its subscribers with it.
  }
  dataCenter.reset();
}

void FileBlobManager::OnUserChanged(std::shared_ptr<UserSharedData> pUser) {
  auto info = pUser ? pUser->CurrentUserInfo() : nullptr;
  if (!info) return;
  {
    std::lock_guard guard(stateLock);
    userId = info->Id();
  }
  CreateUserDirectory();
}

void FileBlobManager::ResetManager() {
  ClearCache();
  std::lock_guard guard(stateLock);
  userId = -1;
  isDataLoaded = false;
}

bool FileBlobManager::IsReady() {
  std::lock_guard guard(stateLock);
  return userId >= 0;
}

bool FileBlobManager::IsDataReady() {
  std::lock_guard guard(stateLock);
  return isDataLoaded;
}

std::string FileBlobManager::UserFolderPath() const {
  std::lock_guard guard(stateLock);
  return userFolderPath;
}

void FileBlobManager::CreateUserDirectory() {
  std::string folder;
  {
    std::lock_guard guard(stateLock);
    userFolderPath = (fs::path(baseFolderPath) / std::to_string(userId)).string();
    folder = userFolderPath;
  }
  std::string error;
  if (!engine::StoredFile::MakePrivateFolder(folder, &error)) Debug::LogError("Blobs", error);
}

std::string FileBlobManager::FileNameOf(const std::string& pKey) {
  if (pKey.empty()) throw std::invalid_argument("A blob key must not be empty.");
  if (pKey == ".") return "%2E";
  if (pKey == "..") return "%2E%2E";
  std::string name;
  for (unsigned char c : pKey) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '.' || c == '-';
    if (plain) {
      name.push_back(static_cast<char>(c));
    } else {
      name += fmt::format("%{:02X}", c);
    }
  }
  // The file writer's temporary files end in ".tmp": a key's file never does.
  if (name.ends_with(".tmp")) name.replace(name.size() - 4, 1, "%2E");
  return name;
}

void FileBlobManager::GetFileLock(const std::string& pFileName) {
  std::unique_lock guard(fileLock);
  fileReleased.wait(guard, [&] { return !lockedFileNameSet.contains(pFileName); });
  lockedFileNameSet.insert(pFileName);
}

void FileBlobManager::ReleaseFileLock(const std::string& pFileName) {
  {
    std::lock_guard guard(fileLock);
    lockedFileNameSet.erase(pFileName);
  }
  fileReleased.notify_all();
}

std::shared_ptr<library::ITask<std::string>> FileBlobManager::InternalDataRetrieval(const std::string& pKey) {
  std::string folder;
  {
    std::lock_guard guard(stateLock);
    if (userId < 0) {
      auto failed = TaskRunner()->CreateDummyTask<std::string>();
      failed->SetException(std::make_exception_ptr(
          std::runtime_error("Cannot retrieve the blob with key '" + pKey + "'. User Id was not set up.")));
      return failed;
    }
    folder = userFolderPath;
  }
  return TaskRunner()->RunTask([this, gate = WorkGate(), folder, pKey]() -> std::string {
    const auto inside = gate->Enter();
    const std::string name = FileNameOf(pKey);
    FileLock held(*this, name);
    const fs::path path = fs::path(folder) / name;
    if (!fs::exists(path)) return std::string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("The blob file '" + path.string() + "' cannot be opened.");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("The blob file '" + path.string() + "' cannot be read.");
    {
      std::lock_guard guard(stateLock);
      isDataLoaded = true;
    }
    return text.str();
  });
}

std::shared_ptr<library::ITask<void>> FileBlobManager::Store(const std::string& pKey, std::shared_ptr<IStorage> pRecord,
                                                             const std::string& pText) {
  std::string folder;
  {
    std::lock_guard guard(stateLock);
    if (userId < 0) {
      auto failed = TaskRunner()->CreateDummyTask();
      failed->Done(std::make_exception_ptr(
          std::runtime_error("Cannot save the blob with key '" + pKey + "'. User Id was not set up.")));
      return failed;
    }
    folder = userFolderPath;
  }
  return TaskRunner()->RunTask([this, gate = WorkGate(), folder, pKey, pRecord, pText] {
    const auto inside = gate->Enter();
    const std::string name = FileNameOf(pKey);
    FileLock held(*this, name);
    const fs::path path = fs::path(folder) / name;
    // Written whole and synced, through a temporary file that is never a link, readable by the
    // user only. No blob file name ends in ".tmp" (FileNameOf), so no key's file is ever another
    // key's temporary file.
    std::string error;
    if (!engine::StoredFile::Replace(path, pText, &error, engine::StoredFile::Access::Private)) {
      throw std::runtime_error("The blob file '" + path.string() + "' cannot be written: " + error);
    }
    if (!pRecord || ShouldUpdateCacheWith(pKey, pRecord.get())) UpdateCache(pKey, pText);
  });
}

std::shared_ptr<library::ITask<void>> FileBlobManager::InternalDataStoring(std::shared_ptr<IStorage> pRecord,
                                                                           const std::string& pText) {
  const std::string key = pRecord->Key();
  return Store(key, std::move(pRecord), pText);
}

std::shared_ptr<library::ITask<void>> FileBlobManager::InternalDataStoring(const std::string& pKey, const std::string& pText) {
  return Store(pKey, nullptr, pText);
}

}  // namespace vyk::quillon
