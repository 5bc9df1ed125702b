#pragma once
// DictionaryExtensions and LinqExtensions: small look-ups over dictionaries and sequences that
// the tables and their callers share.
//
// Guarantees:
//   - TryGetValueAs never throws: a missing dictionary or key, or a value that does not
//     convert (core/Value.h's conversion rules), gives false and T's default.
//   - Lookup throws std::out_of_range "The key '<key>' was not present in the dictionary." for
//     a missing key; GetOrElse never fails and calls its default function only on a miss.
//   - RepeatSequence of a negative count is empty.
//
// Any thread (pure functions over the caller's containers).

#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Value.h"

namespace vyk::quillon {

class DictionaryExtensions {
 public:
  template <class T, class Dictionary, class Key>
  static bool TryGetValueAs(const Dictionary* pDict, const Key& pKey, T& pValue) {
    pValue = T{};
    if (pDict == nullptr) return false;
    auto found = pDict->find(pKey);
    if (found == pDict->end()) return false;
    const library::Value& stored = found->second;
    T converted{};
    if (!stored.TryConvertTo(converted)) return false;
    pValue = std::move(converted);
    return true;
  }

  template <class Dictionary, class Key>
  static const auto& Lookup(const Dictionary& pDict, const Key& pKey) {
    auto found = pDict.find(pKey);
    if (found == pDict.end()) {
      std::ostringstream text;
      text << "The key '" << pKey << "' was not present in the dictionary.";
      throw std::out_of_range(text.str());
    }
    return found->second;
  }

  // A function that looks its argument up in the dictionary (captured, not copied).
  template <class Dictionary>
  static auto AsFunc(const Dictionary& pDict) {
    return [&pDict](const typename Dictionary::key_type& pKey) { return Lookup(pDict, pKey); };
  }

  template <class Dictionary, class Key, class Value>
    requires(!std::is_invocable_v<Value>)
  static auto GetOrElse(const Dictionary& pDict, const Key& pKey, const Value& pDefault) ->
      typename Dictionary::mapped_type {
    auto found = pDict.find(pKey);
    return found == pDict.end() ? typename Dictionary::mapped_type(pDefault) : found->second;
  }

  template <class Dictionary, class Key, class Make>
    requires std::is_invocable_v<Make>
  static auto GetOrElse(const Dictionary& pDict, const Key& pKey, Make&& pDefault) -> typename Dictionary::mapped_type {
    auto found = pDict.find(pKey);
    return found == pDict.end() ? typename Dictionary::mapped_type(pDefault()) : found->second;
  }
};

class LinqExtensions {
 public:
  template <class T>
  static std::vector<T> Flatten(const std::vector<std::vector<T>>& pSource) {
    std::vector<T> out;
    for (const auto& inner : pSource) out.insert(out.end(), inner.begin(), inner.end());
    return out;
  }
  template <class T>
  static std::vector<T> RepeatSequence(const std::vector<T>& pSource, int32_t pTimes) {
    std::vector<T> out;
    for (int32_t i = 0; i < pTimes; ++i) out.insert(out.end(), pSource.begin(), pSource.end());
    return out;
  }
};

// Plain records shared by tables and the import tool.
struct GenericItemCountData {
  int32_t _itemId = 0;
  int32_t _amount = 0;
};
struct GenericLevelInfoData {
  int32_t _lv = 0;
  int32_t _exp = 0;
};
struct GenericFloatData {
  std::string Id;
  float Value = 0.0F;
};

}  // namespace vyk::quillon
