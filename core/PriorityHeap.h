#pragma once
// PriorityHeap<T>: a binary min-heap; the element that compares lowest comes out first.
//
// Ordering: an element type with `int CompareTo(const T&) const` (or, for a
// pointer element, a pointee with `CompareTo(const Pointee*)`) is ordered by it;
// any other type by operator<. Negative means lower, that is sooner out.
// Equality (Delete, BubbleUpItem) is asked of the given item: `pItem == stored`,
// so a probe item that carries only a tag can find the stored entry with that tag.
//
// Guarantees: Push, Pop and the sifts take O(log n) comparisons and allocate
// nothing while the storage has room. Peek and Pop on an empty heap return the
// default value of T and change nothing. Equal priorities come out in no
// guaranteed order (the heap is not first-in first-out among equals).
// Delete and BubbleUpItem search linearly for the element.
//
// BubbleUpItem only moves an element towards the root: use it after an
// element's key got lower; an element whose key got higher is taken out with
// Delete and pushed again.
//
// No lock: a heap belongs to one thread. It cannot be walked.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/CollectionErrors.h"

namespace vyk::library {

// The three-way comparison a heap uses by default.
template <typename T>
struct HeapCompare {
  int operator()(const T& a, const T& b) const {
    if constexpr (requires { a.CompareTo(b); }) {
      return static_cast<int>(a.CompareTo(b));
    } else if constexpr (std::is_pointer_v<T> && requires { a->CompareTo(b); }) {
      // Pointer elements are never null in a heap; a null receiver counts lowest.
      if (a == nullptr) return b == nullptr ? 0 : -1;
      return static_cast<int>(a->CompareTo(b));
    } else {
      return (a < b) ? -1 : ((b < a) ? 1 : 0);
    }
  }
};

// Position tracking: a policy that lets the heap record each element's index in
// the element itself, so that Delete and BubbleUpItem of a tracked element find
// it at once instead of by a linear search. A tracked element must be stored at
// most once (it has one recorded place). The default tracks nothing.
struct NoHeapTracking {
  template <typename T>
  static void SetIndex(T&, int32_t) {}
  template <typename T>
  static int32_t GetIndex(const T&) {
    return -1;
  }
};

template <typename T, typename Compare = HeapCompare<T>, typename Tracking = NoHeapTracking>
class PriorityHeap {
 public:
  explicit PriorityHeap(int32_t pCapacity = 0, Compare pCompare = Compare()) : compare(std::move(pCompare)) {
    if (pCapacity < 0) throw ArgumentError("Capacity must not be negative.");
    storage.reserve(static_cast<size_t>(pCapacity));
  }

  int32_t Count() const { return static_cast<int32_t>(storage.size()); }

  // Empties the heap; the storage keeps its capacity.
  void Clear() {
    for (T& item : storage) Tracking::SetIndex(item, -1);
    storage.clear();
  }

  void Push(const T& pItem) {
    storage.push_back(pItem);
    Tracking::SetIndex(storage.back(), Count() - 1);
    BubbleUpItemAtIndex(Count() - 1);
  }

  // The lowest element, or the default value when empty.
  T Peek() const { return storage.empty() ? T() : storage.front(); }

  T Pop() {
    if (storage.empty()) return T();
    T result = std::move(storage.front());
    Tracking::SetIndex(result, -1);
    T last = std::move(storage.back());
    storage.pop_back();
    if (!storage.empty()) {
      storage.front() = std::move(last);
      Tracking::SetIndex(storage.front(), 0);
      HeapfyItemAt(0);
    }
    return result;
  }

  // Removes the first element the item declares equal to itself; false when none.
  bool Delete(const T& pItem) {
    const int32_t index = FindItemIndex(pItem);
    if (index < 0) return false;
    Tracking::SetIndex(storage[static_cast<size_t>(index)], -1);
    T last = std::move(storage.back());
    storage.pop_back();
    if (index < Count()) {
      storage[static_cast<size_t>(index)] = std::move(last);
      Tracking::SetIndex(storage[static_cast<size_t>(index)], index);
      if (!BubbleUpItemAtIndex(index)) HeapfyItemAt(index);
    }
    return true;
  }

  // Sifts the item up after its key got lower; nothing when it is not stored.
  void BubbleUpItem(const T& pItem) {
    const int32_t index = FindItemIndex(pItem);
    if (index >= 0) BubbleUpItemAtIndex(index);
  }

 private:
  void HeapfyItemAt(int32_t pItemIndex) {
    const int32_t n = Count();
    int32_t p = pItemIndex;
    while (p < n / 2) {
      int32_t c = 2 * p + 1;
      if (c < n - 1 && compare(storage[static_cast<size_t>(c)], storage[static_cast<size_t>(c + 1)]) > 0) ++c;
      if (compare(storage[static_cast<size_t>(c)], storage[static_cast<size_t>(p)]) >= 0) return;
      std::swap(storage[static_cast<size_t>(p)], storage[static_cast<size_t>(c)]);
      Tracking::SetIndex(storage[static_cast<size_t>(p)], p);
      Tracking::SetIndex(storage[static_cast<size_t>(c)], c);
      p = c;
    }
  }

  int32_t FindItemIndex(const T& pItem) const {
    // A tracked element is found at its recorded place (a tracked element is
    // stored at most once); the scan stays the rule for everything else.
    const int32_t tracked = Tracking::GetIndex(pItem);
    if (tracked >= 0 && tracked < Count() && pItem == storage[static_cast<size_t>(tracked)]) return tracked;
    for (size_t i = 0; i < storage.size(); ++i) {
      if (pItem == storage[i]) return static_cast<int32_t>(i);
    }
    return -1;
  }

  bool BubbleUpItemAtIndex(int32_t pIndex) {
    if (pIndex < 0 || pIndex >= Count()) return false;
    int32_t p = pIndex;
    T x = std::move(storage[static_cast<size_t>(p)]);
    bool moved = false;
    while (p >= 1) {
      const int32_t q = (p - 1) / 2;
      if (compare(storage[static_cast<size_t>(q)], x) <= 0) break;
      storage[static_cast<size_t>(p)] = std::move(storage[static_cast<size_t>(q)]);
      Tracking::SetIndex(storage[static_cast<size_t>(p)], p);
      moved = true;
      p = q;
    }
    storage[static_cast<size_t>(p)] = std::move(x);
    Tracking::SetIndex(storage[static_cast<size_t>(p)], p);
    return moved;
  }

  std::vector<T> storage;
  Compare compare;
};

}  // namespace vyk::library
