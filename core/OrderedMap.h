#pragma once
// OrderedMap<K, V>: a hash map that enumerates its entries in the order they were first
// inserted, for every dictionary whose enumeration order the behaviour depends on.
//
// Guarantees:
//   - Iteration visits entries in insertion order. Assigning to an existing key keeps its
//     place; erasing a key and inserting it again puts it last. Erasing keeps the order of
//     the remaining entries.
//   - Look-up, insertion and erasure are O(1) on average (erase is amortised: erased slots
//     are compacted away once they outnumber the live entries).
//   - References and pointers to entries stay valid until that entry is erased or the map is
//     cleared or destroyed (entries live in their own nodes), like std::unordered_map.
//   - Iterators stay valid across insertions only if no reallocation of the order table
//     happens; treat them as invalidated by any insertion. Erase(it) returns the iterator to
//     the next entry, so erasing while walking with the returned iterator is safe; other
//     iterators are invalidated by an erase. clear() invalidates everything.
//   - Keys of std::string type can be looked up by std::string_view or const char* without
//     making a string.
//
//   OrderedMap<std::string, int> m;
//   m["b"] = 1; m["a"] = 2; m.erase("b"); m["b"] = 3;   // order: a, b
//   for (auto& [key, value] : m) { ... }

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vyk::library {

namespace detail {

// Hash and equality for the ordered containers: transparent for strings.
template <class K>
struct OrderedHash : std::hash<K> {};
template <>
struct OrderedHash<std::string> {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};
template <class K>
struct OrderedEqual : std::equal_to<K> {};
template <>
struct OrderedEqual<std::string> {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

// Insertion-ordered store of nodes. Node must expose the key through KeyOf. The order table
// holds owning node pointers (null for an erased slot); the index maps a reference to the
// key stored in the node to its slot.
template <class K, class Node, class KeyOf, class Hash, class Equal>
class OrderedStore {
  struct RefHash {
    using is_transparent = void;
    std::size_t operator()(std::reference_wrapper<const K> k) const { return Hash()(k.get()); }
    template <class Q>
      requires(!std::is_same_v<std::remove_cvref_t<Q>, std::reference_wrapper<const K>>)
    std::size_t operator()(const Q& q) const {
      return Hash()(q);
    }
  };
  struct RefEqual {
    using is_transparent = void;
    static const K& Get(std::reference_wrapper<const K> k) { return k.get(); }
    template <class Q>
    static const Q& Get(const Q& q) {
      return q;
    }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return Equal()(Get(a), Get(b));
    }
  };
  using Index = std::unordered_map<std::reference_wrapper<const K>, std::size_t, RefHash, RefEqual>;
  using Slots = std::vector<std::unique_ptr<Node>>;

 public:
  template <bool Const>
  class Iterator {
    using SlotsPtr = std::conditional_t<Const, const Slots*, Slots*>;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Node;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const Node*, Node*>;
    using reference = std::conditional_t<Const, const Node&, Node&>;

    Iterator() = default;
    Iterator(SlotsPtr slots, std::size_t pos) : slots_(slots), pos_(pos) { Skip(); }
    template <bool C = Const>
      requires C
    Iterator(const Iterator<false>& other) : slots_(other.slots_), pos_(other.pos_) {}  // NOLINT

    reference operator*() const { return *(*slots_)[pos_]; }
    pointer operator->() const { return (*slots_)[pos_].get(); }
    Iterator& operator++() {
      ++pos_;
      Skip();
      return *this;
    }
    Iterator operator++(int) {
      Iterator copy = *this;
      ++*this;
      return copy;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.pos_ == b.pos_; }

   private:
    template <class, class, class, class, class>
    friend class OrderedStore;
    template <bool>
    friend class Iterator;
    void Skip() {
      while (slots_ != nullptr && pos_ < slots_->size() && !(*slots_)[pos_]) ++pos_;
    }
    SlotsPtr slots_ = nullptr;
    std::size_t pos_ = 0;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  OrderedStore() = default;
  OrderedStore(const OrderedStore& other) { CopyFrom(other); }
  OrderedStore& operator=(const OrderedStore& other) {
    if (this != &other) {
      clear();
      CopyFrom(other);
    }
    return *this;
  }
  OrderedStore(OrderedStore&&) noexcept = default;
  OrderedStore& operator=(OrderedStore&&) noexcept = default;

  iterator begin() { return iterator(&slots_, 0); }
  iterator end() { return iterator(&slots_, slots_.size()); }
  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  std::size_t size() const noexcept { return index_.size(); }
  bool empty() const noexcept { return index_.empty(); }

  void clear() noexcept {
    index_.clear();
    slots_.clear();
  }
  void reserve(std::size_t n) {
    index_.reserve(n);
    slots_.reserve(n);
  }

  template <class Q>
  iterator find(const Q& key) {
    auto it = index_.find(key);
    return it == index_.end() ? end() : iterator(&slots_, it->second);
  }
  template <class Q>
  const_iterator find(const Q& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? end() : const_iterator(&slots_, it->second);
  }
  template <class Q>
  bool contains(const Q& key) const {
    return index_.find(key) != index_.end();
  }
  template <class Q>
  std::size_t count(const Q& key) const {
    return contains(key) ? 1 : 0;
  }

  template <class Q>
  std::size_t erase(const Q& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return 0;
    std::size_t pos = it->second;
    index_.erase(it);
    slots_[pos].reset();
    ++holes_;
    MaybeCompact();
    return 1;
  }
  iterator erase(const_iterator where) {
    std::size_t pos = where.pos_;
    const Node& node = *slots_[pos];
    index_.erase(std::cref(KeyOf()(node)));
    slots_[pos].reset();
    ++holes_;
    // Compaction moves later slots down; the next live entry then sits at the count of live
    // entries before pos.
    std::size_t live_before = pos;
    if (NeedsCompact()) {
      live_before = 0;
      for (std::size_t i = 0; i < pos; ++i) live_before += slots_[i] ? 1 : 0;
      Compact();
    }
    return iterator(&slots_, live_before);
  }
  iterator erase(iterator where) { return erase(const_iterator(where)); }

 protected:
  // Returns the slot of key, appending a node made by make() when absent.
  template <class Q, class Make>
  std::pair<iterator, bool> FindOrAppend(const Q& key, Make&& make) {
    auto it = index_.find(key);
    if (it != index_.end()) return {iterator(&slots_, it->second), false};
    Append(make());
    return {iterator(&slots_, slots_.size() - 1), true};
  }
  void Append(std::unique_ptr<Node> node) {
    // Grow geometrically: reserving one more slot per insertion would make filling the map
    // quadratic.
    if (slots_.size() == slots_.capacity()) {
      slots_.reserve(slots_.capacity() < 8 ? 8 : slots_.capacity() * 2);
    }
    std::size_t pos = slots_.size();
    slots_.push_back(std::move(node));
    try {
      index_.emplace(std::cref(KeyOf()(*slots_.back())), pos);
    } catch (...) {
      slots_.pop_back();
      throw;
    }
  }

 private:
  bool NeedsCompact() const { return holes_ > 8 && holes_ > index_.size(); }
  void MaybeCompact() {
    if (NeedsCompact()) Compact();
  }
  void Compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i]) continue;
      if (out != i) {
        slots_[out] = std::move(slots_[i]);
        index_.find(std::cref(KeyOf()(*slots_[out])))->second = out;
      }
      ++out;
    }
    slots_.resize(out);
    holes_ = 0;
  }
  void CopyFrom(const OrderedStore& other) {
    reserve(other.size());
    for (const Node& node : other) Append(std::make_unique<Node>(node));
  }

  Slots slots_;
  Index index_;
  std::size_t holes_ = 0;
};

template <class K, class V>
struct PairKey {
  const K& operator()(const std::pair<const K, V>& p) const noexcept { return p.first; }
};

}  // namespace detail

template <class K, class V, class Hash = detail::OrderedHash<K>, class Equal = detail::OrderedEqual<K>>
class OrderedMap
    : public detail::OrderedStore<K, std::pair<const K, V>, detail::PairKey<K, V>, Hash, Equal> {
  using Base = detail::OrderedStore<K, std::pair<const K, V>, detail::PairKey<K, V>, Hash, Equal>;

 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using typename Base::const_iterator;
  using typename Base::iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& e : entries) insert_or_assign(e.first, e.second);
  }

  // Inserts when absent; an existing entry keeps its value and place.
  std::pair<iterator, bool> insert(const value_type& entry) {
    return this->FindOrAppend(entry.first, [&] { return std::make_unique<value_type>(entry); });
  }
  std::pair<iterator, bool> insert(value_type&& entry) {
    return this->FindOrAppend(entry.first, [&] { return std::make_unique<value_type>(std::move(entry)); });
  }
  template <class... A>
  std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
    return this->FindOrAppend(key, [&] {
      return std::make_unique<value_type>(std::piecewise_construct, std::forward_as_tuple(key),
                                          std::forward_as_tuple(std::forward<A>(args)...));
    });
  }
  template <class... A>
  std::pair<iterator, bool> emplace(const K& key, A&&... args) {
    return try_emplace(key, std::forward<A>(args)...);
  }

  // Inserts at the end when absent, or assigns in place (keeping the entry's position).
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    auto result = this->FindOrAppend(key, [&] { return std::make_unique<value_type>(key, std::forward<M>(value)); });
    if (!result.second) result.first->second = std::forward<M>(value);
    return result;
  }

  V& operator[](const K& key) { return try_emplace(key).first->second; }
  template <class Q>
    requires(!std::is_same_v<std::remove_cvref_t<Q>, K> && std::is_constructible_v<K, const Q&>)
  V& operator[](const Q& key) {
    auto it = this->find(key);
    if (it != this->end()) return it->second;
    return try_emplace(K(key)).first->second;
  }

  // Throws std::out_of_range when absent.
  template <class Q>
  V& at(const Q& key) {
    auto it = this->find(key);
    if (it == this->end()) throw std::out_of_range("OrderedMap::at: key not found");
    return it->second;
  }
  template <class Q>
  const V& at(const Q& key) const {
    auto it = this->find(key);
    if (it == this->end()) throw std::out_of_range("OrderedMap::at: key not found");
    return it->second;
  }

  // The value under key, or null.
  template <class Q>
  V* TryGet(const Q& key) {
    auto it = this->find(key);
    return it == this->end() ? nullptr : &it->second;
  }
  template <class Q>
  const V* TryGet(const Q& key) const {
    auto it = this->find(key);
    return it == this->end() ? nullptr : &it->second;
  }

  // Equal when both hold the same keys with equal values in the same order.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    if (a.size() != b.size()) return false;
    auto ib = b.begin();
    for (const auto& entry : a) {
      if (!Equal()(entry.first, ib->first) || !(entry.second == ib->second)) return false;
      ++ib;
    }
    return true;
  }
};

}  // namespace vyk::library
