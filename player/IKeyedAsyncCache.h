#pragma once
// IKeyedAsyncCache<K,T>: a keyed cache whose operations are tasks (player/AsyncDatabaseCache.h).

#include <cstdint>
#include <memory>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

template <class K, class T>
class IKeyedAsyncCache {
 public:
  virtual ~IKeyedAsyncCache() = default;
  // The stored value, or pDefault when no unexpired row holds the key.
  virtual std::shared_ptr<library::ITask<T>> TryGet(const K& pKey, const T& pDefault) = 0;
  // A value that never expires.
  virtual std::shared_ptr<library::ITask<void>> Put(const K& pKey, const T& pData) = 0;
  virtual std::shared_ptr<library::ITask<void>> Put(const K& pKey, const T& pData, double pDurationInDays) = 0;
  virtual std::shared_ptr<library::ITask<bool>> Contains(const K& pKey) = 0;
  // Every row, expired ones included.
  virtual std::shared_ptr<library::ITask<int32_t>> CachedDataCount() = 0;
  // Deletes the expired rows, then those beyond the row limit.
  virtual std::shared_ptr<library::ITask<void>> Update() = 0;
};

}  // namespace vyk::quillon
