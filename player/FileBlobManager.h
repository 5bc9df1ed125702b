#pragma once
// FileBlobManager: the blob store without a server copy: each blob text is one file, named by
// its key, in a folder of the local user (<base folder>/<user id>). It reads a key from its
// file when the key is not cached, and writes every save to the key's file.
//
// Guarantees:
//   - A key never names a path: every byte outside [A-Za-z0-9_.-] is percent-encoded (%XX,
//     upper-case hex), and the names "." and ".." are written "%2E" and "%2E%2E"; a name that
//     would end in ".tmp" has that dot written "%2E" (the writer's temporary files end so).
//     Other keys keep their file names.
//   - A save goes through engine::StoredFile::Replace: a temporary file created exclusively
//     without following a link, written whole and synced, then renamed over the key's file, so
//     the file always holds either the old or the new text; a failed write fails the save's
//     task. Blob files are readable by the user only (0600), in a folder of mode 0700.
//   - Accesses to one key's file run one after another; other keys proceed in parallel.
//   - While no user id is set, reads and saves fail at once ("... User Id was not set up.").
//   - A missing file reads as no text; a read that fails fails its task.
//
// Job BLOB_MANAGER_READY (level 0, no flags, no dependencies) does nothing; a reset clears the
// cache, the user id and the loaded flag. File work runs on pool threads of the task runner.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "core/IDataCenter.h"
#include "core/TypeName.h"
#include "core/UserSharedData.h"
#include "platform/di/IDisposable.h"
#include "player/BlobManager.h"

namespace vyk::quillon {

class FileBlobManager final : public BlobManager, public di::IDisposable {
 public:
  FileBlobManager(std::string pBaseFolderPath, std::shared_ptr<library::ITaskRunner> pTaskRunner);
  FileBlobManager(std::string pBaseFolderPath, std::shared_ptr<library::ITaskRunner> pTaskRunner, int64_t pUserId);
  // Follows the current user of the user record.
  FileBlobManager(std::string pBaseFolderPath, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                  std::shared_ptr<library::IDataCenter> pDataCenter);
  ~FileBlobManager() override;

  static const std::vector<MethodDeclaration<FileBlobManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager() {}
  void ResetManager();
  void Dispose() override;

  bool IsReady() override;
  bool IsDataReady() override;

  // The file name of a key (see above).
  static std::string FileNameOf(const std::string& pKey);
  std::string UserFolderPath() const;
  void CreateUserDirectory();

 protected:
  std::shared_ptr<library::ITask<std::string>> InternalDataRetrieval(const std::string& pKey) override;
  std::shared_ptr<library::ITask<void>> InternalDataStoring(const std::string& pKey, const std::string& pText) override;
  std::shared_ptr<library::ITask<void>> InternalDataStoring(std::shared_ptr<IStorage> pRecord,
                                                            const std::string& pText) override;

 private:
  void GetFileLock(const std::string& pFileName);
  void ReleaseFileLock(const std::string& pFileName);
  // Holds a file name's exclusion for its scope, also when the access fails.
  struct FileLock {
    FileLock(FileBlobManager& pStore, std::string pName) : store(pStore), name(std::move(pName)) { store.GetFileLock(name); }
    ~FileLock() { store.ReleaseFileLock(name); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileBlobManager& store;
    std::string name;
  };
  void OnUserChanged(std::shared_ptr<UserSharedData> pUser);
  std::shared_ptr<library::ITask<void>> Store(const std::string& pKey, std::shared_ptr<IStorage> pRecord,
                                              const std::string& pText);

  std::string baseFolderPath;
  std::shared_ptr<library::IDataCenter> dataCenter;
  mutable std::mutex stateLock;
  std::string userFolderPath;
  int64_t userId = -1;
  bool isDataLoaded = false;
  std::mutex fileLock;
  std::condition_variable fileReleased;
  std::set<std::string> lockedFileNameSet;
  library::DataContainer<UserSharedData>::Callback userChanged;
};
VYK_TYPE_NAME(FileBlobManager, "VYK.Quillon.FileBlobManager")

}  // namespace vyk::quillon
