/*
 * Keeps blob texts in a locked map and runs each save as a chain: a read of the key, a version
 * step, serialization, then the concrete store's write. A dummy task handed to the caller at once
 * is completed when that chain ends, in success or failure. The write step enters a shared gate
 * before it touches the store, and the destructor closes that gate.
 */
#include "player/BlobManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/JsonHelpers.h"

namespace vyk::quillon {

BlobManager::BlobManager(std::shared_ptr<library::ITaskRunner> pTaskRunner, bool pRetrieveDataIfNotCached)
    : taskRunner(std::move(pTaskRunner)), retrieveDataIfNotCached(pRetrieveDataIfNotCached) {
#if defined(DEBUG_BLOB)
  blobDebug.InitializeBlobDebug();
#endif
}

BlobManager::~BlobManager() { CloseToPoolWork(); }

std::shared_lock<std::shared_mutex> BlobManager::PoolWorkGate::Enter() const {
  std::shared_lock hold(lock);
  if (!open) throw std::runtime_error("The blob store is gone.");
  return hold;
}

void BlobManager::PoolWorkGate::Close() {
  // The exclusive lock waits until each shared holder has left, so work inside the gate must not
  // close it from its own thread.
  std::unique_lock hold(lock);
  open = false;
}

std::optional<int64_t> BlobManager::ReadVersion(const std::string& pText) {
  auto record = library::JsonHelpers::DefaultSerializationHelper().DeserializeJson<std::shared_ptr<Storage>>(pText);
  if (!record) return std::nullopt;
  return record->Version();
}

bool BlobManager::UpdateCache(const std::string& pKey, const std::string& pText) {
  if (pText.empty()) return false;
  std::lock_guard guard(cacheLock);
  cachedData[pKey] = pText;
  return true;
}

std::optional<std::string> BlobManager::GetCachedStringData(const std::string& pKey) {
  std::lock_guard guard(cacheLock);
  auto it = cachedData.find(pKey);
  if (it == cachedData.end()) return std::nullopt;
  return it->second;
}

void BlobManager::ClearCache() {
  std::lock_guard guard(cacheLock);
  // highestWritten is kept, so versions go on rising for a key saved again after a clear.
  cachedData.clear();
#if defined(DEBUG_BLOB)
  blobDebug.ResetBlobDebugInfo();
#endif
}

std::shared_ptr<library::ITask<std::string>> BlobManager::GetStringData(const std::string& pKey) {
  std::optional<std::string> cached = GetCachedStringData(pKey);
  if (!cached && retrieveDataIfNotCached) return InternalDataRetrieval(pKey);
  auto task = taskRunner->CreateDummyTask<std::string>();
  // Empty text stands for a missing key; it cannot be a cached value, since UpdateCache refuses
  // it.
  task->Set(cached.value_or(std::string()));
  return task;
}

bool BlobManager::ShouldUpdateCacheWith(const std::string& pKey, const IStorage* pRecord) {
  if (pRecord == nullptr) return false;
  const std::optional<std::string> cached = GetCachedStringData(pKey);
  if (!cached || cached->empty()) return true;
  try {
    const auto version = ReadVersion(*cached);
    // An equal version is refused: with 5 cached, a record of version 5 gives false and 6 gives
    // true.
    return !version || *version < pRecord->Version();
  } catch (const std::exception&) {
    return false;
  }
}

std::shared_ptr<library::ITask<void>> BlobManager::SaveStorageRecord(std::shared_ptr<IStorage> pRecord,
                                                                     std::function<std::string()> pSerialize) {
  const int64_t versionAtCall = pRecord->Version();
  const std::string key = pRecord->Key();
#if defined(DEBUG_BLOB)
  blobDebug.LogBlobDebugInfo("Save of '" + key + "' from version " + std::to_string(versionAtCall));
#endif
  auto result = taskRunner->CreateDummyTask();
  // The gate is captured by its own shared pointer, so it outlives the store; nothing may be read
  // through this until Enter has succeeded.
  auto write = [this, gate = workGate, pRecord, pSerialize, versionAtCall, key, result] {
    try {
      const auto inside = gate->Enter();
      // One save's version step and text at a time: two saves of one record object in flight
      // each write the version they took.
      std::string text;
      {
        std::lock_guard step(saveLock);
        int64_t version = 0;
        {
          std::lock_guard guard(cacheLock);
          auto& highest = highestWritten[key];
          // Two saves called at version 4 on a fresh key write max(4, 0) + 1 = 5 and max(4, 5) + 1
          // = 6. The number is used up here, even if serializing or storing fails later.
          version = std::max(versionAtCall, highest) + 1;
          highest = version;
        }
        pRecord->SetVersion(version);
        if (auto* compressed = dynamic_cast<CompressedStorageDataBase*>(pRecord.get())) compressed->SaveCompressedData();
        text = pSerialize();
      }
      // Both locks are released by now, so the store's write can call UpdateCache, which takes the
      // non-recursive cacheLock.
      InternalDataStoring(pRecord, text)
          ->ThenRun([result] { result->Done(); })
          ->RecoverWith([result](std::exception_ptr pError) { result->Done(pError); });
    } catch (...) {
      // A closed gate or a throwing serializer ends here, so the caller's task fails instead of
      // staying pending.
      result->Done(std::current_exception());
    }
  };
  // The read is only a barrier behind earlier reads of the key; its outcome is not used.
  auto read = GetStringData(key);
  read->ThenRun(write);
  read->RecoverWith([write](std::exception_ptr) { write(); });
  return result;
}

}  // namespace vyk::quillon
