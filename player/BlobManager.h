#pragma once
// BlobManager: the base of the blob stores (app/services/IBlobManager.h): the memory cache of blob texts
// and the version step of every save, over a backing storage that a concrete store supplies.
//
// Guarantees:
//   - Every access to the cache holds its lock only for that access; backing-storage calls are
//     made after it is released.
//   - UpdateCache refuses an empty text; ShouldUpdateCacheWith accepts a record only when the
//     cached text is missing, empty or JSON null, or reads as a record of a lower version.
//   - A save takes the record's version at the call and writes max(that, the highest version
//     this store wrote for the key) + 1, so saves in flight never reuse a version.
//   - A read of a key missing from the cache asks the backing storage only when the store was
//     made with pRetrieveDataIfNotCached; otherwise it completes at once with no text.
//
// Thread safety: the cache and the version table are locked; the rest follows the concrete store.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>

#include "app/startup/BaseGameManager.h"
#include "player/BlobDebugLog.h"
#include "app/services/IBlobManager.h"
#include "app/runtime/ITaskRunner.h"

namespace vyk::quillon {

class BlobManager : public BaseGameManager, public IBlobManager {
 public:
  BlobManager(std::shared_ptr<library::ITaskRunner> pTaskRunner, bool pRetrieveDataIfNotCached);
  ~BlobManager() override;

  std::shared_ptr<library::ITask<std::string>> GetStringData(const std::string& pKey) override;
  std::optional<std::string> GetCachedStringData(const std::string& pKey) override;
  bool ShouldUpdateCacheWith(const std::string& pKey, const IStorage* pRecord);
  void ClearCache();
  const std::shared_ptr<library::ITaskRunner>& TaskRunner() const { return taskRunner; }
  // The version read from a blob text as a storage record; nullopt for JSON null; throws for
  // text that is no record.
  static std::optional<int64_t> ReadVersion(const std::string& pText);

 protected:
  // Work that runs on pool threads and calls back into this store enters the gate for as long
  // as it runs. Closing waits for work inside to leave; work that comes later fails instead of
  // touching a store that is being destroyed.
  class PoolWorkGate {
   public:
    // Throws std::runtime_error once the gate is closed.
    std::shared_lock<std::shared_mutex> Enter() const;
    void Close();

   private:
    mutable std::shared_mutex lock;
    bool open = true;
  };
  const std::shared_ptr<PoolWorkGate>& WorkGate() const { return workGate; }
  // The most-derived destructor calls this first, so no pool work reaches a half-destroyed store.
  void CloseToPoolWork() { workGate->Close(); }

  // Sets the key's cached text; false (and nothing changed) for an empty text.
  virtual bool UpdateCache(const std::string& pKey, const std::string& pText);
  virtual std::shared_ptr<library::ITask<std::string>> InternalDataRetrieval(const std::string& pKey) = 0;
  // Writes a ready text under a key (no save path uses it).
  virtual std::shared_ptr<library::ITask<void>> InternalDataStoring(const std::string& pKey, const std::string& pText) = 0;
  // The write step of a save: the record (version already raised) and its text.
  virtual std::shared_ptr<library::ITask<void>> InternalDataStoring(std::shared_ptr<IStorage> pRecord,
                                                                    const std::string& pText) = 0;

  library::ITaskRunner& BlobTaskRunner() override { return *taskRunner; }
  std::shared_ptr<library::ITask<void>> SaveStorageRecord(std::shared_ptr<IStorage> pRecord,
                                                          std::function<std::string()> pSerialize) override;

 private:
  std::shared_ptr<PoolWorkGate> workGate = std::make_shared<PoolWorkGate>();
  std::shared_ptr<library::ITaskRunner> taskRunner;
  bool retrieveDataIfNotCached;
  std::mutex saveLock;
  std::mutex cacheLock;
  std::map<std::string, std::string> cachedData;
  std::map<std::string, int64_t> highestWritten;
#if defined(DEBUG_BLOB)
  BlobDebugLog blobDebug;
#endif
};

}  // namespace vyk::quillon
