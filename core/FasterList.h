#pragma once
// FasterList<T>: the growable array list of hot paths.
//
// What it guarantees:
// - Growth doubles from 32 slots (a capacity set by Reserve, the capacity
//   constructor or trimming is exact; the next automatic growth doubles it but
//   never goes below 32). Only ToArray (which trims) and Release shrink it.
// - Clear and Truncate are constant time and write nothing into the storage:
//   stale elements stay readable through the indexer, which checks an index only
//   against the capacity, never against the count.
// - RemoveAtIgnoreOrdering, Pop and Add without growth are constant time.
// - GetEnumerator returns a value enumerator; a walk with it allocates nothing.
//   Both the enumerator and the range-for iterators read the count afresh at
//   every step, so elements appended during a walk are visited.
// - Absence is reported, never thrown: Remove false, IndexOf -1, Contains false,
//   Pop the default value.
//
// What it does not do: it has no lock and no change detection; removing during a
// walk shifts the later elements under it.
//
//   FasterList<int> list;
//   list.Add(3); list.Add(1);
//   list.Sort([](int a, int b) { return a - b; });
//   for (auto e = list.GetEnumerator(); e.MoveNext();) Use(e.Current());

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/CollectionErrors.h"

namespace vyk::library {

template <typename T>
class FasterList {
 public:
  // A positive result means `left` belongs after `right`.
  using CompareFunc = std::function<int32_t(const T& left, const T& right)>;
  using value_type = T;

  // Value enumerator: copied by value, allocates nothing.
  class Enumerator {
   public:
    explicit Enumerator(const FasterList* pList) : current(), listReference(pList), next(0) {}

    // The element last moved to, without any check (the default value at first).
    const T& Current() const { return current; }

    // The checked form of the current element: an invalid-operation error before
    // the first move and after the end.
    const T& CheckedCurrent() const {
      if (next < 1) throw InvalidOperationError("Enumeration has either not started or has already finished.");
      return current;
    }

    bool MoveNext() {
      if (next < 0) return false;
      if (next >= listReference->size) {
        next = -1;
        return false;
      }
      current = (*listReference->buffer)[static_cast<size_t>(next)];
      ++next;
      return true;
    }

    // Starts the walk again; `current` is left as it is.
    void Reset() { next = 0; }

   private:
    T current;
    const FasterList* listReference;
    int32_t next;
  };

  // Range-for support: an index walk that compares with the live count.
  template <typename ListT, typename Ref>
  class IndexIterator {
   public:
    struct Sentinel {};
    IndexIterator(ListT* pList, int32_t pIndex) : list(pList), index(pIndex) {}
    Ref operator*() const { return (*list->buffer)[static_cast<size_t>(index)]; }
    IndexIterator& operator++() {
      ++index;
      return *this;
    }
    bool operator==(Sentinel) const { return !list->buffer || index >= list->size; }
    bool operator!=(Sentinel s) const { return !(*this == s); }

   private:
    ListT* list;
    int32_t index;
  };
  using iterator = IndexIterator<FasterList, T&>;
  using const_iterator = IndexIterator<const FasterList, const T&>;

  FasterList() = default;

  explicit FasterList(int32_t pInitialCapacity) { Reserve(pInitialCapacity); }

  // Copies any indexable list (operator[] and size()) in index order.
  template <typename Source>
    requires requires(const Source& s) {
      s[0];
      s.size();
    }
  explicit FasterList(const Source& pInitialData) {
    Reserve(static_cast<int32_t>(pInitialData.size()));
    for (size_t i = 0; i < pInitialData.size(); ++i) Add(static_cast<T>(pInitialData[i]));
  }

  explicit FasterList(std::initializer_list<T> pInitialData) {
    Reserve(static_cast<int32_t>(pInitialData.size()));
    for (const T& item : pInitialData) Add(item);
  }

  Enumerator GetEnumerator() const { return Enumerator(this); }
  iterator begin() { return iterator(this, 0); }
  typename iterator::Sentinel end() { return {}; }
  const_iterator begin() const { return const_iterator(this, 0); }
  typename const_iterator::Sentinel end() const { return {}; }

  int32_t Count() const { return size; }
  bool IsReadOnly() const { return false; }

  // Whether the list has storage at all (an empty storage counts as storage).
  bool HasStorage() const { return buffer.has_value(); }
  // The length of the storage; 0 without storage.
  int32_t Capacity() const { return buffer ? static_cast<int32_t>(buffer->size()) : 0; }

  // Copies as many elements as fit from `arrayIndex` on; never fails for lack of room.
  void CopyTo(std::span<T> array, int32_t arrayIndex) const {
    const int64_t room = static_cast<int64_t>(array.size()) - arrayIndex;
    const int64_t n = std::min<int64_t>(size, room);
    if (n <= 0 || arrayIndex < 0) return;
    for (int64_t i = 0; i < n; ++i) array[static_cast<size_t>(arrayIndex + i)] = (*buffer)[static_cast<size_t>(i)];
  }

  template <typename U>
  void AddRange(const FasterList<U>& original) {
    Reserve(size + original.Count());
    for (int32_t i = 0; i < original.Count(); ++i) Add(static_cast<T>(original[i]));
  }

  void PrepareToAdd(int32_t pNumElementsToBeAdded) {
    if (!buffer) {
      Reserve(pNumElementsToBeAdded);
    } else if (Capacity() - size < pNumElementsToBeAdded) {
      Reserve(size + pNumElementsToBeAdded);
    }
  }

  // Slot i of the storage, checked only against the capacity.
  T& operator[](int32_t i) { return Slot(i); }
  const T& operator[](int32_t i) const { return const_cast<FasterList*>(this)->Slot(i); }

  void Reserve(int32_t pSize) {
    if (pSize < 0) throw ArgumentError("Capacity must not be negative.");
    if (buffer && Capacity() >= pSize) return;
    std::vector<T> fresh(static_cast<size_t>(pSize));
    for (int32_t i = 0; i < size; ++i) fresh[static_cast<size_t>(i)] = std::move((*buffer)[static_cast<size_t>(i)]);
    buffer = std::move(fresh);
  }

  void Reverse() {
    if (!buffer || size < 2) return;
    for (int32_t i = 0; i < size / 2; ++i) {
      std::swap((*buffer)[static_cast<size_t>(i)], (*buffer)[static_cast<size_t>(size - 1 - i)]);
    }
  }

  // Count 0; the storage and its contents stay.
  void Clear() { size = 0; }

  // Drops the storage.
  void Release() {
    buffer.reset();
    size = 0;
  }

  // The argument may be one of the list's own elements (list.Add(list[0])): Add, Insert
  // and ReplaceWithExpansion copy it before they grow or shift the storage.
  T& Add(const T& item) {
    if (!buffer || size == Capacity()) return AddGrowing(T(item));
    T& slot = (*buffer)[static_cast<size_t>(size)];
    slot = item;
    ++size;
    return slot;
  }

  void Insert(int32_t index, const T& item) {
    T copy(item);
    if (!buffer || size == Capacity()) AllocateMore();
    if (index >= size) {
      Add(copy);
      return;
    }
    if (index < 0) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    for (int32_t i = size; i > index; --i) (*buffer)[static_cast<size_t>(i)] = std::move((*buffer)[static_cast<size_t>(i - 1)]);
    (*buffer)[static_cast<size_t>(index)] = std::move(copy);
    ++size;
  }

  void ReplaceWithExpansion(int32_t index, const T& item) {
    if (index < 0) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    T copy(item);
    if (!buffer || size == Capacity()) AllocateMore();
    while (index >= Capacity()) AllocateMore();
    if (index < size) {
      (*buffer)[static_cast<size_t>(index)] = std::move(copy);
      return;
    }
    while (size < index) Add(T());
    Add(copy);
  }

  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  bool Remove(const T& item) {
    if (!buffer) return false;
    const int32_t index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }

  void Truncate(int32_t newsize) {
    if (newsize < size && newsize >= 0) size = newsize;
  }

  void RemoveAt(int32_t index) {
    if (!buffer || index >= size || index < 0) return;
    --size;
    for (int32_t i = index; i < size; ++i) (*buffer)[static_cast<size_t>(i)] = std::move((*buffer)[static_cast<size_t>(i + 1)]);
    (*buffer)[static_cast<size_t>(size)] = T();
  }

  void RemoveAtIgnoreOrdering(int32_t index) {
    if (!buffer || index >= size || index < 0) return;
    --size;
    if (index != size) (*buffer)[static_cast<size_t>(index)] = std::move((*buffer)[static_cast<size_t>(size)]);
    (*buffer)[static_cast<size_t>(size)] = T();
  }

  T Pop() {
    if (!buffer || size == 0) return T();
    --size;
    T last = std::move((*buffer)[static_cast<size_t>(size)]);
    (*buffer)[static_cast<size_t>(size)] = T();
    return last;
  }

  int32_t IndexOf(const T& item) const {
    if (!buffer) return -1;
    for (int32_t i = 0; i < size; ++i) {
      if ((*buffer)[static_cast<size_t>(i)] == item) return i;
    }
    return -1;
  }

  // Trims the storage to the count and returns it: exactly Count() elements, or
  // an empty span (and no storage) for an empty list. The span shares the list's
  // storage until the list next grows.
  std::span<T> ToArray() {
    Trim();
    if (!buffer) return {};
    return std::span<T>(buffer->data(), buffer->size());
  }

  // Stable bubble sort with a moving restart point: a pass followed by another
  // restarts two places before its first swap (or at its own start when it
  // swapped at its first comparison). Equal elements are never swapped. Lists of 0 or 1 elements never call
  // the comparer; an empty comparer fails once there are two elements.
  template <typename Compare>
  void Sort(Compare&& comparer) {
    const int32_t n = size;
    int32_t i = 0;
    int32_t restart = 0;
    bool clean = true;
    while (true) {
      while (i < n - 1) {
        T& left = (*buffer)[static_cast<size_t>(i)];
        T& right = (*buffer)[static_cast<size_t>(i + 1)];
        if (std::invoke(comparer, std::as_const(left), std::as_const(right)) > 0) {
          std::swap(left, right);
          clean = false;
        } else if (clean) {
          restart = i == 0 ? 0 : i - 1;
        }
        ++i;
      }
      if (clean) return;
      i = restart;
      clean = true;
    }
  }

 private:
  T& Slot(int32_t i) {
    if (!buffer) throw NullReferenceError("The list has no storage.");
    if (i < 0 || i >= Capacity()) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    return (*buffer)[static_cast<size_t>(i)];
  }

  // Add when the storage is full; pItem is no longer one of the list's elements.
  T& AddGrowing(T pItem) {
    AllocateMore();
    T& slot = (*buffer)[static_cast<size_t>(size)];
    slot = std::move(pItem);
    ++size;
    return slot;
  }

  void AllocateMore() {
    const int32_t capacity = buffer ? std::max(Capacity() * 2, 32) : 32;
    std::vector<T> fresh(static_cast<size_t>(capacity));
    if (size >= 1) {
      for (size_t i = 0; i < buffer->size(); ++i) fresh[i] = std::move((*buffer)[i]);
    }
    buffer = std::move(fresh);
  }

  void Trim() {
    if (size < 1) {
      buffer.reset();
      return;
    }
    if (size < Capacity()) {
      std::vector<T> fresh(static_cast<size_t>(size));
      for (int32_t i = 0; i < size; ++i) fresh[static_cast<size_t>(i)] = std::move((*buffer)[static_cast<size_t>(i)]);
      buffer = std::move(fresh);
    }
  }

  std::optional<std::vector<T>> buffer;
  int32_t size = 0;
};

}  // namespace vyk::library
