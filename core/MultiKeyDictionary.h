#pragma once
// MultiKeyDictionary<K1,K2,TValue>: values stored under a pair of keys.
//
// A table from the first key to an inner table by second key. Beyond look-up by
// the pair it answers questions about one first key alone and enumerates
// (first key, second key, value) triples, grouped by first key.
//
// Guarantees:
// - Errors go to the caller: Add of a pair that has a value is an ArgumentError
//   and changes nothing; the indexer's Get of a missing pair is a
//   KeyNotFoundError ("Keys 'a' and 'b' not found.").
// - Every Add, Set, Remove (also one that removed nothing) and Clear raises a
//   change counter; an enumerator made before a change fails on its next
//   MoveNext or Reset with "Multikey dictionary was changed while enumerating."
// - Removing the last entry of a first key keeps its (empty) inner table until
//   Clear: ContainsKey(k1) is then false and enumeration skips it.
//
// No lock: main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>

#include <fmt/format.h>

#include "core/CollectionErrors.h"
#include "core/KeyValuePair.h"

namespace vyk::library {

namespace detail {
// The text of a key in error messages; an absent key (null pointer, empty
// optional) or a type without a text form gives the empty string.
template <typename K>
std::string KeyText(const K& key) {
  if constexpr (requires { key == nullptr; }) {
    if (key == nullptr) return {};
  }
  if constexpr (fmt::is_formattable<K>::value) {
    return fmt::format("{}", key);
  } else {
    return {};
  }
}

// Adds to an output collection (push_back for sequences, insert for sets).
template <typename Out, typename V>
void AddTo(Out& pOutput, const V& v) {
  if constexpr (requires { pOutput.push_back(v); }) {
    pOutput.push_back(v);
  } else if constexpr (requires { pOutput.Add(v); }) {
    pOutput.Add(v);
  } else {
    pOutput.insert(v);
  }
}
}  // namespace detail

template <typename K1, typename K2, typename TValue>
class MultiKeyDictionary {
 public:
  using Inner = std::unordered_map<K2, TValue>;
  using Outer = std::unordered_map<K1, Inner>;

  class MultiKeyDictionaryEnumerator {
   public:
    explicit MultiKeyDictionaryEnumerator(const MultiKeyDictionary* pDic)
        : multiKeyDic(pDic), changeTrackerId(pDic->changeTracker) {}

    KeyValuePair<K1, K2, TValue> Current() const {
      return KeyValuePair<K1, K2, TValue>(k1Enumerator->first, k2Enumerator->first, k2Enumerator->second);
    }

    bool MoveNext() {
      CheckUnchanged();
      if (isIteratingK2) {
        ++k2Enumerator;
        if (k2Enumerator != k1Enumerator->second.end()) return true;
        isIteratingK2 = false;
      }
      while (true) {
        if (!started) {
          k1Enumerator = multiKeyDic->mapping.begin();
          started = true;
        } else if (k1Enumerator != multiKeyDic->mapping.end()) {
          ++k1Enumerator;
        }
        // An exhausted enumerator stays at the end and keeps answering false.
        if (k1Enumerator == multiKeyDic->mapping.end()) return false;
        k2Enumerator = k1Enumerator->second.begin();
        isIteratingK2 = k2Enumerator != k1Enumerator->second.end();
        if (isIteratingK2) return true;
      }
    }

    // Restarts at the beginning; a changed dictionary keeps the enumerator unusable.
    void Reset() {
      CheckUnchanged();
      started = false;
      isIteratingK2 = false;
    }

    void Dispose() {}

   private:
    void CheckUnchanged() const {
      if (multiKeyDic->changeTracker != changeTrackerId) {
        throw InvalidOperationError("Multikey dictionary was changed while enumerating.");
      }
    }

    const MultiKeyDictionary* multiKeyDic;
    int32_t changeTrackerId;
    typename Outer::const_iterator k1Enumerator{};
    typename Inner::const_iterator k2Enumerator{};
    bool isIteratingK2 = false;
    bool started = false;
  };

  MultiKeyDictionary() = default;

  void Add(const K1& pKey1, const K2& pKey2, const TValue& pValue) { InternalAdd(pKey1, pKey2, pValue, false); }

  // The indexer's set: stores the value, replacing any value of the pair.
  void Set(const K1& pKey1, const K2& pKey2, const TValue& pValue) { InternalAdd(pKey1, pKey2, pValue, true); }

  // The indexer's get.
  const TValue& Get(const K1& pKey1, const K2& pKey2) const {
    const TValue* found = Find(pKey1, pKey2);
    if (found == nullptr) {
      throw KeyNotFoundError("Keys '" + detail::KeyText(pKey1) + "' and '" + detail::KeyText(pKey2) + "' not found.");
    }
    return *found;
  }

  bool TryGetValue(const K1& pKey1, const K2& pKey2, TValue& pValue) const {
    const TValue* found = Find(pKey1, pKey2);
    pValue = found ? *found : TValue();
    return found != nullptr;
  }

  bool ContainsKey(const K1& pKey1, const K2& pKey2) const { return Find(pKey1, pKey2) != nullptr; }

  // True only when the first key has at least one entry.
  bool ContainsKey(const K1& pKey1) const {
    auto it = mapping.find(pKey1);
    return it != mapping.end() && !it->second.empty();
  }

  bool Remove(const K1& pKey1, const K2& pKey2) {
    bool removed = false;
    auto it = mapping.find(pKey1);
    if (it != mapping.end()) removed = it->second.erase(pKey2) > 0;
    Touch();
    return removed;
  }

  void Clear() {
    mapping.clear();
    Touch();
  }

  template <typename Out>
  void GetValues(const K1& pKey1, Out& pOutput) const {
    auto it = mapping.find(pKey1);
    if (it == mapping.end()) return;
    for (const auto& [k2, value] : it->second) detail::AddTo(pOutput, value);
  }

  template <typename Out>
  void GetValues(Out& pOutput) const {
    for (const auto& [k1, inner] : mapping) {
      for (const auto& [k2, value] : inner) detail::AddTo(pOutput, value);
    }
  }

  template <typename Out>
  void GetKeys(Out& pOutput, bool pIncludeEmptyKeys) const {
    for (const auto& [k1, inner] : mapping) {
      if (pIncludeEmptyKeys || !inner.empty()) detail::AddTo(pOutput, k1);
    }
  }

  template <typename Out>
  void GetKeys(const K1& pKey1, Out& pOutput) const {
    auto it = mapping.find(pKey1);
    if (it == mapping.end()) return;
    for (const auto& [k2, value] : it->second) detail::AddTo(pOutput, k2);
  }

  MultiKeyDictionaryEnumerator GetEnumerator() const { return MultiKeyDictionaryEnumerator(this); }

 private:
  const TValue* Find(const K1& pKey1, const K2& pKey2) const {
    auto it = mapping.find(pKey1);
    if (it == mapping.end()) return nullptr;
    auto inner = it->second.find(pKey2);
    return inner == it->second.end() ? nullptr : &inner->second;
  }

  void InternalAdd(const K1& pKey1, const K2& pKey2, const TValue& pValue, bool pReplaceExisting) {
    Inner& inner = mapping[pKey1];
    if (pReplaceExisting) {
      inner.insert_or_assign(pKey2, pValue);
    } else if (!inner.emplace(pKey2, pValue).second) {
      throw ArgumentError("An item with the same key has already been added.");
    }
    Touch();
  }

  // Wraps around on overflow, as the counter only needs to differ.
  void Touch() { changeTracker = static_cast<int32_t>(static_cast<uint32_t>(changeTracker) + 1u); }

  Outer mapping;
  int32_t changeTracker = 0;
};

}  // namespace vyk::library
