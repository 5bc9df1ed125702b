#pragma once
// IBlobManager: typed per-player saves (blobs) under string keys, each a versioned storage
// record (app/services/BlobStorage.h) kept as JSON text.
//
//   GetData<T>(key)            the saved value, or T{} when the key has no text.
//   GetDataStorage<R>(key)     the whole record, or null when the key has no text; a
//                              compressed record comes back decoded.
//   SaveData<T>(key, value)    saves the value in a StorageData<T> carrying the cached version
//                              (a storage record passed as value is saved as it is).
//   SaveDataStorage<R>(record) saves the record under its own Key, raising its version.
//   GetStringData(key)         the cached text (an empty text when there is none, or, for a
//                              store that reads through, what its backing storage holds).
//   IsReady / IsDataReady      the concrete store's readiness and its finished start-up load.
//
// Guarantees:
//   - Texts are decoded on pool threads; a text that cannot be decoded fails the read's task
//     with a BlobReadError naming the key (GetData included: its task never stays pending).
//   - A save writes a version above every version this store wrote for the key before, so two
//     saves in flight never write the same version.
//   - SaveData with a cached text that cannot be read as StorageData<T> throws a BlobReadError
//     at once and writes nothing.
//
// Callers use the store from the main thread.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "app/services/BlobStorage.h"
#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "core/JsonHelpers.h"

namespace vyk::quillon {

// A blob text that cannot be read as the record asked for: the message names the key and the
// reason. The text itself stays as it is.
class BlobReadError : public std::runtime_error {
 public:
  BlobReadError(const std::string& pKey, const std::string& pReason)
      : std::runtime_error("The blob '" + pKey + "' cannot be read: " + pReason), key(pKey) {}
  const std::string& Key() const { return key; }

 private:
  std::string key;
};

class IBlobManager {
 public:
  virtual ~IBlobManager() = default;
  virtual std::shared_ptr<library::ITask<std::string>> GetStringData(const std::string& pKey) = 0;
  virtual bool IsReady() = 0;
  virtual bool IsDataReady() = 0;

  template <class R>
  std::shared_ptr<library::ITask<std::shared_ptr<R>>> GetDataStorage(const std::string& pKey) {
    static_assert(std::is_base_of_v<IStorage, R>);
    return GetStringData(pKey)->ThenRun([pKey](const std::string& pText) -> std::shared_ptr<R> {
      if (pText.empty()) return nullptr;
      try {
        auto record = library::JsonHelpers::DefaultSerializationHelper().DeserializeJson<std::shared_ptr<R>>(pText);
        if constexpr (std::is_base_of_v<CompressedStorageDataBase, R>) {
          if (record) record->LoadCompressedData();
        }
        return record;
      } catch (const std::exception& error) {
        throw BlobReadError(pKey, error.what());
      }
    });
  }

  template <class T>
  std::shared_ptr<library::ITask<T>> GetData(const std::string& pKey) {
    auto result = BlobTaskRunner().template CreateDummyTask<T>();
    GetDataStorage<StorageData<T>>(pKey)
        ->ThenRun([result](const std::shared_ptr<StorageData<T>>& pRecord) { result->Set(pRecord ? pRecord->Data() : T{}); })
        ->RecoverWith([result](std::exception_ptr pError) { result->SetException(pError); });
    return result;
  }

  template <class R>
  std::shared_ptr<library::ITask<void>> SaveDataStorage(std::shared_ptr<R> pStorage) {
    static_assert(std::is_base_of_v<IStorage, R>);
    std::shared_ptr<IStorage> record = pStorage;
    return SaveStorageRecord(record, [pStorage] {
      return library::JsonHelpers::DefaultSerializationHelper().SerializeJson(*pStorage, true);
    });
  }

  template <class T>
  std::shared_ptr<library::ITask<void>> SaveData(const std::string& pKey, T pData) {
    if constexpr (IsStorageRecord<T>::value) {
      return SaveDataStorage(std::move(pData));
    } else {
      std::shared_ptr<StorageData<T>> record;
      if (auto cached = GetCachedStringData(pKey); cached && !cached->empty()) {
        try {
          record = library::JsonHelpers::DefaultSerializationHelper().DeserializeJson<std::shared_ptr<StorageData<T>>>(*cached);
        } catch (const std::exception& error) {
          throw BlobReadError(pKey, std::string(error.what()) + " (the save is refused, so the stored text stays)");
        }
      }
      if (record) {
        record->SetData(std::move(pData));
      } else {
        record = std::make_shared<StorageData<T>>(pKey, std::move(pData));
      }
      return SaveDataStorage(std::move(record));
    }
  }

 protected:
  template <class T>
  struct IsStorageRecord : std::false_type {};
  template <class T>
  struct IsStorageRecord<std::shared_ptr<T>> : std::is_base_of<IStorage, T> {};

  virtual library::ITaskRunner& BlobTaskRunner() = 0;
  virtual std::optional<std::string> GetCachedStringData(const std::string& pKey) = 0;
  // The version step and the backing write of a save; pSerialize writes the record's text as it
  // is when called (after the version was set).
  virtual std::shared_ptr<library::ITask<void>> SaveStorageRecord(std::shared_ptr<IStorage> pRecord,
                                                                  std::function<std::string()> pSerialize) = 0;
};

}  // namespace vyk::quillon
