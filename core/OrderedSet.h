#pragma once
// OrderedSet<K>: a hash set that enumerates its keys in the order they were first inserted.
//
// The same guarantees as OrderedMap (core/OrderedMap.h): insertion order, erase keeps the
// order of the rest, O(1) average operations, references to keys valid until that key is
// erased, iterators invalidated by insertions and by erasures other than through the
// iterator that erase() returns. Keys are immutable once inserted.

#include <initializer_list>
#include <memory>
#include <utility>

#include "core/OrderedMap.h"

namespace vyk::library {

namespace detail {
template <class K>
struct SelfKey {
  const K& operator()(const K& k) const noexcept { return k; }
};
}  // namespace detail

template <class K, class Hash = detail::OrderedHash<K>, class Equal = detail::OrderedEqual<K>>
class OrderedSet : public detail::OrderedStore<K, const K, detail::SelfKey<K>, Hash, Equal> {
  using Base = detail::OrderedStore<K, const K, detail::SelfKey<K>, Hash, Equal>;

 public:
  using key_type = K;
  using value_type = K;
  using typename Base::const_iterator;
  using iterator = typename Base::const_iterator;

  OrderedSet() = default;
  OrderedSet(std::initializer_list<K> keys) {
    for (const K& k : keys) insert(k);
  }
  template <class It>
  OrderedSet(It first, It last) {
    for (; first != last; ++first) insert(*first);
  }

  const_iterator begin() const { return Base::begin(); }
  const_iterator end() const { return Base::end(); }

  // Adds key at the end when absent; true when it was added (HashSet.Add).
  std::pair<const_iterator, bool> insert(const K& key) {
    auto r = this->FindOrAppend(key, [&] { return std::make_unique<const K>(key); });
    return {r.first, r.second};
  }
  std::pair<const_iterator, bool> insert(K&& key) {
    auto r = this->FindOrAppend(key, [&] { return std::make_unique<const K>(std::move(key)); });
    return {r.first, r.second};
  }
  bool Add(const K& key) { return insert(key).second; }
  template <class Q>
  bool Remove(const Q& key) {
    return this->erase(key) == 1;
  }

  template <class Q>
  const_iterator find(const Q& key) const {
    return Base::find(key);
  }

  // Equal when both hold the same keys in the same order.
  friend bool operator==(const OrderedSet& a, const OrderedSet& b) {
    if (a.size() != b.size()) return false;
    auto ib = b.begin();
    for (const K& k : a) {
      if (!Equal()(k, *ib)) return false;
      ++ib;
    }
    return true;
  }
};

}  // namespace vyk::library
