#pragma once
// KeyedMemoryCache<K,V>: an in-memory key/value cache with a fixed number of entries and
// an optional lifetime per entry (real seconds of the given time source).
//
// Guarantees:
//   - When full, a new key pushes out the entry that expires soonest (among equal expiries
//     the one put first), even when the new entry would expire sooner.
//   - Putting an existing key replaces its value and lifetime and returns false.
//   - Expired entries stay visible to Get and Contains until Update removes them.
//   - A negative lifetime, or one that overflows, never expires.
// Failures: the constructor throws for a capacity below 1 or a missing time source; Get of
// an absent key throws. The cache is unchanged by a failure.
//
// Not locked: a cache belongs to one thread.

#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "app/runtime/ITime.h"

namespace vyk::library {

template <class K, class V>
class IKeyedCache {
 public:
  virtual ~IKeyedCache() = default;
  virtual int32_t MaxStorage() const = 0;
  virtual int32_t Count() const = 0;
  virtual bool Put(const K& pKey, V pValue) = 0;
  virtual bool Put(const K& pKey, V pValue, float pDurationInSeconds) = 0;
  virtual V Get(const K& pKey) const = 0;
  virtual bool Contains(const K& pKey) const = 0;
  virtual bool Delete(const K& pKey) = 0;
  virtual void Clear() = 0;
  virtual void Update() = 0;
};

template <class K, class V>
class KeyedMemoryCache : public IKeyedCache<K, V> {
 public:
  static constexpr float NEVER_EXPIRES = std::numeric_limits<float>::max();

  KeyedMemoryCache(int32_t pMaxStorage, ITime* pTime) : time(pTime), maxStorage(pMaxStorage) {
    if (pMaxStorage < 1) throw std::invalid_argument("Max Storage should be greater than 0.");
    if (pTime == nullptr) throw std::invalid_argument("Parameter ITime is null.");
  }

  int32_t MaxStorage() const override { return maxStorage; }
  int32_t Count() const override { return static_cast<int32_t>(cacheMap.size()); }

  bool Put(const K& pKey, V pValue) override { return Put(pKey, std::move(pValue), -1); }

  bool Put(const K& pKey, V pValue, float pDurationInSeconds) override {
    const float now = time->RealTime();
    float expiry = NEVER_EXPIRES;
    if (pDurationInSeconds >= 0) {
      const double sum = static_cast<double>(now) + pDurationInSeconds;
      if (sum <= NEVER_EXPIRES) expiry = static_cast<float>(sum);
    }
    bool isNew = true;
    auto found = cacheMap.find(pKey);
    if (found != cacheMap.end()) {
      cacheHeap.erase(found->second.heapPosition);
      cacheMap.erase(found);
      isNew = false;
    } else if (Count() == maxStorage) {
      auto first = cacheHeap.begin();
      cacheMap.erase(first->second);
      cacheHeap.erase(first);
    }
    auto position = cacheHeap.emplace(Order{expiry, now, sequence++}, pKey).first;
    cacheMap.emplace(pKey, Entry{std::move(pValue), position});
    return isNew;
  }

  V Get(const K& pKey) const override {
    auto found = cacheMap.find(pKey);
    if (found == cacheMap.end()) {
      std::ostringstream message;
      message << "Cannot find cached item for key " << pKey;
      throw std::out_of_range(message.str());
    }
    return found->second.value;
  }

  bool Contains(const K& pKey) const override { return cacheMap.count(pKey) != 0; }

  bool Delete(const K& pKey) override {
    auto found = cacheMap.find(pKey);
    if (found == cacheMap.end()) return false;
    cacheHeap.erase(found->second.heapPosition);
    cacheMap.erase(found);
    return true;
  }

  void Clear() override {
    cacheMap.clear();
    cacheHeap.clear();
  }

  void Update() override {
    const float now = time->RealTime();
    while (!cacheHeap.empty() && cacheHeap.begin()->first.expiringTimestamp < now) {
      auto first = cacheHeap.begin();
      cacheMap.erase(first->second);
      cacheHeap.erase(first);
    }
  }

 private:
  // Expiry first, then creation, then put order: a strict weak order with no ties, so the
  // entry put first leaves first among equal timestamps.
  struct Order {
    float expiringTimestamp;
    float creationTimestamp;
    uint64_t sequence;
    bool operator<(const Order& o) const {
      if (expiringTimestamp != o.expiringTimestamp) return expiringTimestamp < o.expiringTimestamp;
      if (creationTimestamp != o.creationTimestamp) return creationTimestamp < o.creationTimestamp;
      return sequence < o.sequence;
    }
  };
  using Heap = std::map<Order, K>;
  struct Entry {
    V value;
    typename Heap::iterator heapPosition;
  };

  ITime* time;
  int32_t maxStorage;
  uint64_t sequence = 0;
  Heap cacheHeap;
  std::unordered_map<K, Entry> cacheMap;
};

}  // namespace vyk::library
