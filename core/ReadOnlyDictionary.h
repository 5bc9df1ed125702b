#pragma once
// ReadOnlyDictionary<TKey,TValue>: a read-only view over a dictionary.
//
// It holds the wrapped dictionary by shared reference, not by copy: later
// changes to the wrapped dictionary show through the view. Every reading
// operation is passed on unchanged, with its results and its failures (an
// unknown key in Get is a KeyNotFoundError). Every changing operation fails
// with NotSupportedError("This dictionary is read-only.") before touching the
// wrapped dictionary.
//
// The wrapped type defaults to std::unordered_map; an insertion-ordered map
// serves where the enumeration order matters.

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/CollectionErrors.h"

namespace vyk::library {

template <typename TKey, typename TValue, typename Map = std::unordered_map<TKey, TValue>>
class ReadOnlyDictionary {
 public:
  using map_type = Map;
  using value_type = typename Map::value_type;
  using const_iterator = typename Map::const_iterator;

  // Wraps a new empty dictionary of its own.
  ReadOnlyDictionary() : _dictionary(std::make_shared<Map>()) {}
  explicit ReadOnlyDictionary(std::shared_ptr<Map> pDictionary) : _dictionary(std::move(pDictionary)) {
    if (!_dictionary) _dictionary = std::make_shared<Map>();
  }

  bool ContainsKey(const TKey& pKey) const { return _dictionary->find(pKey) != _dictionary->end(); }

  bool TryGetValue(const TKey& pKey, TValue& pValue) const {
    auto it = _dictionary->find(pKey);
    if (it == _dictionary->end()) {
      pValue = TValue();
      return false;
    }
    pValue = it->second;
    return true;
  }

  const TValue& Get(const TKey& pKey) const {
    auto it = _dictionary->find(pKey);
    if (it == _dictionary->end()) throw KeyNotFoundError("The given key was not present in the dictionary.");
    return it->second;
  }

  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    keys.reserve(_dictionary->size());
    for (const auto& entry : *_dictionary) keys.push_back(entry.first);
    return keys;
  }

  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    values.reserve(_dictionary->size());
    for (const auto& entry : *_dictionary) values.push_back(entry.second);
    return values;
  }

  int32_t Count() const { return static_cast<int32_t>(_dictionary->size()); }
  bool IsReadOnly() const { return true; }

  bool Contains(const std::pair<const TKey, TValue>& pItem) const {
    auto it = _dictionary->find(pItem.first);
    return it != _dictionary->end() && it->second == pItem.second;
  }

  void CopyTo(std::vector<std::pair<TKey, TValue>>& pArray, size_t pIndex) const {
    if (pIndex > pArray.size() || pArray.size() - pIndex < _dictionary->size()) {
      throw ArgumentError("Destination array is not long enough to copy all the items in the collection.");
    }
    for (const auto& entry : *_dictionary) pArray[pIndex++] = {entry.first, entry.second};
  }

  const_iterator begin() const { return _dictionary->cbegin(); }
  const_iterator end() const { return _dictionary->cend(); }

  [[noreturn]] void Add(const TKey&, const TValue&) { ThrowReadOnly(); }
  [[noreturn]] void Add(const std::pair<const TKey, TValue>&) { ThrowReadOnly(); }
  [[noreturn]] bool Remove(const TKey&) { ThrowReadOnly(); }
  [[noreturn]] bool Remove(const std::pair<const TKey, TValue>&) { ThrowReadOnly(); }
  [[noreturn]] void Set(const TKey&, const TValue&) { ThrowReadOnly(); }
  [[noreturn]] void Clear() { ThrowReadOnly(); }

 private:
  [[noreturn]] static void ThrowReadOnly() { throw NotSupportedError("This dictionary is read-only."); }

  std::shared_ptr<Map> _dictionary;
};

}  // namespace vyk::library
