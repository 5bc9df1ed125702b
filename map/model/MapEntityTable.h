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
    uint32_t* position = nullptr;  // the index's entry for the id (its nodes stay in place)
  };
  static constexpr size_t npos = static_cast<size_t>(-1);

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
  // The position of the id's slot (for SlotAt and Rearrange), or npos.
  size_t SlotOf(const MapEntityId& pId) const {
    auto it = index.find(pId);
    return it == index.end() ? npos : it->second;
  }
  const Slot& SlotAt(size_t pAt) const { return slots[pAt]; }
  size_t SlotCount() const { return slots.size(); }

  // Makes the table hold exactly pEntities, in their order, and moves the entities it held and
  // no longer holds to pRemoved (in table order). pKept[i] is the position of the slot whose
  // entity pEntities[i] already is (it keeps its id), or npos for an entity not in the table,
  // stored under its own Id(). The caller guarantees: no position twice, no null entity, and
  // each new id distinct and absent from the table. Only the index entries of new and dropped
  // ids are hashed.
  void Rearrange(const std::vector<MapEntityPtr>& pEntities, const std::vector<size_t>& pKept,
                 std::vector<MapEntityPtr>& pRemoved) {
    kept.assign(slots.size(), 0);
    rearranged.clear();
    rearranged.reserve(pEntities.size());
    for (size_t i = 0; i < pEntities.size(); ++i) {
      const auto at = static_cast<uint32_t>(rearranged.size());
      if (pKept[i] != npos) {
        Slot& slot = slots[pKept[i]];
        kept[pKept[i]] = 1;
        *slot.position = at;
        rearranged.push_back(std::move(slot));
        continue;
      }
      const MapEntityId id = pEntities[i]->Id();
      auto [it, added] = index.try_emplace(id, at);
      (void)added;
      rearranged.push_back({id, pEntities[i], &it->second});
    }
    for (size_t at = 0; at < slots.size(); ++at) {
      if (kept[at] != 0 || !slots[at].entity) continue;
      index.erase(slots[at].id);
      pRemoved.push_back(std::move(slots[at].entity));
    }
    slots.swap(rearranged);
    rearranged.clear();
  }

  void Insert(const MapEntityId& pId, MapEntityPtr pEntity) {
    if (!pEntity) return;
    auto [it, added] = index.try_emplace(pId, static_cast<uint32_t>(slots.size()));
    if (added) {
      slots.push_back({pId, std::move(pEntity), &it->second});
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
      *slots[write].position = static_cast<uint32_t>(write);
      ++write;
    }
    slots.resize(write);
  }

  std::pmr::unsynchronized_pool_resource pool;
  std::pmr::vector<Slot> slots;
  std::pmr::unordered_map<MapEntityId, uint32_t, std::hash<MapEntityId>> index;
  // Scratch of Rearrange.
  std::pmr::vector<Slot> rearranged{&pool};
  std::vector<char> kept;
};

}  // namespace vyk::quillon::map
