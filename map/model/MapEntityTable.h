#pragma once
// MapEntityTable: a table of map entities by MapEntityId that enumerates them in insertion order.
//
// Guarantees:
//   - Iteration visits the entities in the order their ids were first inserted; assigning to a
//     present id keeps its place; an erased id inserted again goes last.
//   - Look-up, insertion and erasure are O(1) on average; erased slots are compacted away once
//     they outnumber the live ones.
//   - Its nodes come from a pool the table owns: once the table has held n entities, emptying it
//     and filling it again with up to n entities allocates nothing.
//   - Null entities are never stored.
//
// Main thread only.

#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "map/model/IMapEntity.h"

namespace vyk::quillon::map {

class MapEntityTable {
 public:
  struct Slot {
    MapEntityId id;
    MapEntityPtr entity;  // none for an erased slot
  };

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Slot;
    using difference_type = std::ptrdiff_t;
    using pointer = const Slot*;
    using reference = const Slot&;
    Iterator(const std::pmr::vector<Slot>* pSlots, size_t pAt) : slots(pSlots), at(pAt) { Skip(); }
    const Slot& operator*() const { return (*slots)[at]; }
    const Slot* operator->() const { return &(*slots)[at]; }
    Iterator& operator++() {
      ++at;
      Skip();
      return *this;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.at == b.at; }

   private:
    void Skip() {
      while (at < slots->size() && !(*slots)[at].entity) ++at;
    }
    const std::pmr::vector<Slot>* slots;
    size_t at;
  };

  MapEntityTable() : slots(&pool), index(&pool) {}
  MapEntityTable(const MapEntityTable&) = delete;
  MapEntityTable& operator=(const MapEntityTable&) = delete;

  Iterator begin() const { return Iterator(&slots, 0); }
  Iterator end() const { return Iterator(&slots, slots.size()); }
  size_t size() const { return index.size(); }
  bool empty() const { return index.empty(); }
  bool contains(const MapEntityId& pId) const { return index.count(pId) != 0; }

  // The entity under the id, or none.
  MapEntityPtr Find(const MapEntityId& pId) const {
    auto it = index.find(pId);
    return it == index.end() ? nullptr : slots[it->second].entity;
  }
  void Insert(const MapEntityId& pId, MapEntityPtr pEntity) {
    if (!pEntity) return;
    auto [it, added] = index.try_emplace(pId, static_cast<uint32_t>(slots.size()));
    if (added) {
      slots.push_back({pId, std::move(pEntity)});
    } else {
      slots[it->second].entity = std::move(pEntity);
    }
  }
  // Removes the id; answers the entity it held, or none.
  MapEntityPtr Erase(const MapEntityId& pId) {
    auto it = index.find(pId);
    if (it == index.end()) return nullptr;
    MapEntityPtr removed = std::move(slots[it->second].entity);
    index.erase(it);
    if (slots.size() > 32 && index.size() * 2 < slots.size()) Compact();
    return removed;
  }
  void clear() {
    index.clear();
    slots.clear();
  }
  void reserve(size_t pCount) {
    index.reserve(pCount);
    slots.reserve(pCount);
  }

 private:
  void Compact() {
    size_t write = 0;
    for (size_t read = 0; read < slots.size(); ++read) {
      if (!slots[read].entity) continue;
      if (write != read) slots[write] = std::move(slots[read]);
      index[slots[write].id] = static_cast<uint32_t>(write);
      ++write;
    }
    slots.resize(write);
  }

  std::pmr::unsynchronized_pool_resource pool;
  std::pmr::vector<Slot> slots;
  std::pmr::unordered_map<MapEntityId, uint32_t, std::hash<MapEntityId>> index;
};

}  // namespace vyk::quillon::map
