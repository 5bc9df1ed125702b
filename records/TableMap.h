#pragma once
// TableMap<K, V>: the insertion-ordered map of game data records.
//
// A game data file lists its map entries in an order that its writer keeps
// (writing a decoded table gives the entries back in file order), and a
// loaded table is looked up by key millions of times but almost never
// changed. TableMap is built for that: entries live in one vector in
// insertion order, and an open-addressing index of entry positions finds
// them. A 50,000-entry table costs two growing arrays instead of two heap
// nodes per entry.
//
// Guarantees:
// - Iteration visits entries in the order they were first inserted.
//   `try_emplace` of a key already present changes nothing and reports false
//   (the table readers turn that into their duplicate-key failure).
// - Look-up and insertion are O(1) on average; keys of std::string type can
//   be looked up by std::string_view or const char* without making a string.
// - Unlike library::OrderedMap, insertion may move the entries: references,
//   pointers and iterators into the map are invalidated by any insertion
//   (reserve ahead when building). There is no erase; tables are rebuilt,
//   not edited.
// - Keys must not be changed through an iterator (the index would lose them).
//
//   TableMap<std::string, int> m;
//   m.try_emplace("b", 1); m.try_emplace("a", 2);   // order: b, a
//   for (auto& [key, value] : m) { ... }

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace vyk::quillon::data {

namespace detail {

template <class K>
struct TableMapHash {
  template <class Q>
  std::size_t operator()(const Q& key) const noexcept {
    return std::hash<K>()(key);
  }
};
template <>
struct TableMapHash<std::string> {
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>()(key); }
};

template <class K>
struct TableMapEqual {
  template <class Q>
  bool operator()(const K& a, const Q& b) const noexcept {
    return a == b;
  }
};
template <>
struct TableMapEqual<std::string> {
  bool operator()(const std::string& a, std::string_view b) const noexcept { return a == b; }
};

}  // namespace detail

template <class K, class V>
class TableMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using size_type = std::size_t;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  TableMap() = default;
  TableMap(std::initializer_list<value_type> entries) {
    reserve(entries.size());
    for (const value_type& entry : entries) try_emplace(entry.first, entry.second);
  }

  iterator begin() noexcept { return m_entries.begin(); }
  iterator end() noexcept { return m_entries.end(); }
  const_iterator begin() const noexcept { return m_entries.begin(); }
  const_iterator end() const noexcept { return m_entries.end(); }
  const_iterator cbegin() const noexcept { return m_entries.begin(); }
  const_iterator cend() const noexcept { return m_entries.end(); }

  size_type size() const noexcept { return m_entries.size(); }
  bool empty() const noexcept { return m_entries.empty(); }

  void clear() noexcept {
    m_entries.clear();
    m_slots.clear();
  }

  // Room for `count` entries without moving entries or rebuilding the index.
  void reserve(size_type count) {
    m_entries.reserve(count);
    const size_type slots = SlotsFor(count);
    if (slots > m_slots.size()) Rebuild(slots);
  }

  template <class Q>
  iterator find(const Q& key) {
    const size_type at = Locate(key);
    return at == kNone ? end() : begin() + static_cast<std::ptrdiff_t>(at);
  }
  template <class Q>
  const_iterator find(const Q& key) const {
    const size_type at = Locate(key);
    return at == kNone ? end() : begin() + static_cast<std::ptrdiff_t>(at);
  }
  template <class Q>
  bool contains(const Q& key) const {
    return Locate(key) != kNone;
  }
  template <class Q>
  size_type count(const Q& key) const {
    return contains(key) ? 1 : 0;
  }

  // Throws std::out_of_range when absent.
  template <class Q>
  V& at(const Q& key) {
    const size_type i = Locate(key);
    if (i == kNone) throw std::out_of_range("TableMap::at: no such key");
    return m_entries[i].second;
  }
  template <class Q>
  const V& at(const Q& key) const {
    const size_type i = Locate(key);
    if (i == kNone) throw std::out_of_range("TableMap::at: no such key");
    return m_entries[i].second;
  }

  template <class... A>
  std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
    return Insert(key, [&] { return value_type(std::piecewise_construct, std::forward_as_tuple(key),
                                               std::forward_as_tuple(std::forward<A>(args)...)); });
  }
  template <class... A>
  std::pair<iterator, bool> try_emplace(K&& key, A&&... args) {
    return Insert(key, [&] { return value_type(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                                               std::forward_as_tuple(std::forward<A>(args)...)); });
  }
  template <class... A>
  std::pair<iterator, bool> emplace(const K& key, A&&... args) {
    return try_emplace(key, std::forward<A>(args)...);
  }
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    auto result = try_emplace(key, std::forward<M>(value));
    if (!result.second) result.first->second = std::forward<M>(value);
    return result;
  }

  V& operator[](const K& key) { return try_emplace(key).first->second; }
  template <class Q>
    requires(!std::is_same_v<std::remove_cvref_t<Q>, K> && std::is_constructible_v<K, const Q&>)
  V& operator[](const Q& key) {
    const size_type i = Locate(key);
    if (i != kNone) return m_entries[i].second;
    return try_emplace(K(key)).first->second;
  }

  friend bool operator==(const TableMap& a, const TableMap& b) { return a.m_entries == b.m_entries; }

 private:
  static constexpr size_type kNone = static_cast<size_type>(-1);

  // A slot holds 0 (free) or the entry's position + 1 in its low half and the
  // high half of the key's hash in its high half, so most probes that miss
  // never touch an entry.
  static size_type SlotsFor(size_type count) {
    size_type slots = 8;
    while (slots < count * 2) slots <<= 1U;
    return slots;
  }

  template <class Q>
  static uint64_t HashOf(const Q& key) {
    uint64_t h = static_cast<uint64_t>(detail::TableMapHash<K>()(key));
    h ^= h >> 31U;
    h *= 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29U;
    return h;
  }

  template <class Q>
  size_type Locate(const Q& key) const {
    if (m_slots.empty()) return kNone;
    const uint64_t h = HashOf(key);
    const uint64_t tag = h >> 32U;
    const size_type mask = m_slots.size() - 1;
    for (size_type pos = static_cast<size_type>(h) & mask;; pos = (pos + 1) & mask) {
      const uint64_t slot = m_slots[pos];
      if (slot == 0) return kNone;
      if ((slot >> 32U) == tag) {
        const size_type i = static_cast<size_type>(slot & 0xFFFFFFFFU) - 1;
        if (detail::TableMapEqual<K>()(m_entries[i].first, key)) return i;
      }
    }
  }

  template <class Make>
  std::pair<iterator, bool> Insert(const K& key, Make&& make) {
    if ((m_entries.size() + 1) * 2 > m_slots.size()) {
      Rebuild(m_slots.empty() ? 8 : m_slots.size() * 2);
    }
    const uint64_t h = HashOf(key);
    const uint64_t tag = h >> 32U;
    const size_type mask = m_slots.size() - 1;
    size_type pos = static_cast<size_type>(h) & mask;
    for (;; pos = (pos + 1) & mask) {
      const uint64_t slot = m_slots[pos];
      if (slot == 0) break;
      if ((slot >> 32U) == tag) {
        const size_type i = static_cast<size_type>(slot & 0xFFFFFFFFU) - 1;
        if (detail::TableMapEqual<K>()(m_entries[i].first, key)) {
          return {begin() + static_cast<std::ptrdiff_t>(i), false};
        }
      }
    }
    if (m_entries.size() >= 0xFFFFFFFFU) throw std::length_error("TableMap: too many entries");
    m_entries.push_back(make());  // may throw: the index is not touched yet
    m_slots[pos] = (tag << 32U) | static_cast<uint64_t>(m_entries.size());
    return {begin() + static_cast<std::ptrdiff_t>(m_entries.size() - 1), true};
  }

  void Rebuild(size_type slots) {
    std::vector<uint64_t> fresh(slots, 0);
    const size_type mask = slots - 1;
    for (size_type i = 0; i < m_entries.size(); ++i) {
      const uint64_t h = HashOf(m_entries[i].first);
      size_type pos = static_cast<size_type>(h) & mask;
      while (fresh[pos] != 0) pos = (pos + 1) & mask;
      fresh[pos] = ((h >> 32U) << 32U) | static_cast<uint64_t>(i + 1);
    }
    m_slots = std::move(fresh);
  }

  std::vector<value_type> m_entries;
  std::vector<uint64_t> m_slots;
};

}  // namespace vyk::quillon::data
