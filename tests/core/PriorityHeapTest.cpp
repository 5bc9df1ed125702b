/*
 * Checks a min-heap of numbers, records and pointers, mostly by popping everything and comparing
 * the order with a sorted list. The heap does not notice when the key of a stored element changes,
 * so a test lowers the key first and then calls BubbleUpItem before it pops. The tracking test
 * adds a policy type through which the heap writes each element's place into the element itself.
 */
#include "core/PriorityHeap.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vyk::library {
namespace {

std::vector<int> Drain(PriorityHeap<int>& heap) {
  std::vector<int> out;
  while (heap.Count() > 0) out.push_back(heap.Pop());
  return out;
}

TEST(PriorityHeap, PopsInAscendingOrderAndDefaultsWhenEmpty) {
  PriorityHeap<int> heap(4);
  // An empty heap answers with a default value, 0 for int and null for a pointer, so callers who
  // store such values must look at Count.
  EXPECT_EQ(heap.Peek(), 0);
  EXPECT_EQ(heap.Pop(), 0);
  for (int v : {5, 3, 8, 1}) heap.Push(v);
  EXPECT_EQ(heap.Peek(), 1);
  EXPECT_EQ(heap.Pop(), 1);
  EXPECT_EQ(heap.Pop(), 3);
  EXPECT_EQ(heap.Pop(), 5);
  EXPECT_EQ(heap.Pop(), 8);
  EXPECT_EQ(heap.Pop(), 0);
  EXPECT_EQ(heap.Count(), 0);
  // The pops on the empty heap must not have lowered the count, or this push would break.
  heap.Push(7);
  EXPECT_EQ(heap.Pop(), 7);
  EXPECT_EQ(heap.Count(), 0);
  EXPECT_THROW(PriorityHeap<int>(-1), ArgumentError);
}

TEST(PriorityHeap, MatchesSortOnRandomInput) {
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937 gen(1234);
  for (int round = 0; round < 20; ++round) {
    // The heap starts with room for 8 and receives up to 299 values, so it also has to grow.
    PriorityHeap<int> heap(8);
    std::vector<int> values;
    const int n = static_cast<int>(gen() % 300);
    for (int i = 0; i < n; ++i) {
      const int v = static_cast<int>(gen() % 50);  // many duplicates
      values.push_back(v);
      heap.Push(v);
    }
    // Delete a few random stored values, as the scheduler and cache do.
    for (int i = 0; i < n / 10; ++i) {
      // With fewer than 10 values n / 10 is 0, so the modulo never sees an empty list. Delete
      // removes one of several equal values, and the list drops one as well.
      const int v = values[gen() % values.size()];
      ASSERT_TRUE(heap.Delete(v));
      values.erase(std::find(values.begin(), values.end(), v));
    }
    std::sort(values.begin(), values.end());
    EXPECT_EQ(Drain(heap), values) << "round " << round;
  }
}

TEST(PriorityHeap, DeleteMovesTheLastElementUpWhenNeeded) {
  PriorityHeap<int> heap(8);
  for (int v : {1, 10, 2, 11, 12, 3, 4}) heap.Push(v);
  // The last element, 4, fills the gap under 10 and has to rise above it; moving it down alone
  // would break the order.
  EXPECT_TRUE(heap.Delete(11));
  EXPECT_EQ(Drain(heap), (std::vector<int>{1, 2, 3, 4, 10, 12}));

  for (int v : {1, 2, 3}) heap.Push(v);
  EXPECT_FALSE(heap.Delete(9));
  EXPECT_EQ(heap.Count(), 3);
  EXPECT_TRUE(heap.Delete(3));  // the last stored element: only removed
  EXPECT_EQ(Drain(heap), (std::vector<int>{1, 2}));
}

// Order and identity are separate here: CompareTo looks at the priority, while operator== looks at
// the tag.
struct Entry {
  std::string tag;
  int due = 0;
  int* liveDue = nullptr;  // when set, the priority is read through it
  int Priority() const { return liveDue ? *liveDue : due; }
  int CompareTo(const Entry& other) const {
    return Priority() < other.Priority() ? -1 : (Priority() > other.Priority() ? 1 : 0);
  }
};
// A probe that carries only a tag finds the stored entry with that tag.
bool operator==(const Entry& probe, const Entry& stored) { return probe.tag == stored.tag; }

TEST(PriorityHeap, EqualityIsDecidedByTheGivenItem) {
  PriorityHeap<Entry> heap(4);
  heap.Push({"a", 5});
  heap.Push({"b", 1});
  heap.Push({"c", 3});
  // The probe's priority of 0 differs from the stored 1, and the entry is still found.
  EXPECT_TRUE(heap.Delete(Entry{"b", 0}));
  EXPECT_EQ(heap.Pop().tag, "c");
  EXPECT_EQ(heap.Pop().tag, "a");
  EXPECT_EQ(heap.Pop().tag, "");
}

TEST(PriorityHeap, BubbleUpAfterLoweringAKey) {
  int keys[5] = {10, 20, 30, 40, 50};
  PriorityHeap<Entry> heap(8);
  for (int i = 0; i < 5; ++i) heap.Push({std::to_string(i), 0, &keys[i]});
  // The key falls from 50 to 5, so the entry has to pass 20 and then 10 to reach the top.
  keys[4] = 5;
  heap.BubbleUpItem(Entry{"4"});
  heap.BubbleUpItem(Entry{"missing"});
  EXPECT_EQ(heap.Count(), 5);
  std::vector<std::string> order;
  while (heap.Count() > 0) order.push_back(heap.Pop().tag);
  EXPECT_EQ(order, (std::vector<std::string>{"4", "0", "1", "2", "3"}));
}

struct Node {
  float f = 0;
  // A null other ranks before any node.
  int CompareTo(const Node* other) const { return other == nullptr ? 1 : (f < other->f ? -1 : (f > other->f ? 1 : 0)); }
};

TEST(PriorityHeap, PointerElementsCompareThroughThePointee) {
  Node a{3}, b{1}, c{2};
  PriorityHeap<Node*> heap(4);
  heap.Push(&a);
  heap.Push(&b);
  heap.Push(&c);
  EXPECT_EQ(heap.Pop(), &b);
  EXPECT_EQ(heap.Pop(), &c);
  EXPECT_EQ(heap.Pop(), &a);
  EXPECT_EQ(heap.Pop(), nullptr);
}

}  // namespace
}  // namespace vyk::library

namespace vyk::library {
namespace {

struct Tracked {
  int key = 0;
  // -1 means that the element is in no heap.
  int32_t slot = -1;
  int CompareTo(const Tracked* other) const { return key < other->key ? -1 : (key > other->key ? 1 : 0); }
};
struct TrackedSlots {
  static void SetIndex(Tracked* t, int32_t i) { t->slot = i; }
  static int32_t GetIndex(const Tracked* t) { return t->slot; }
};

TEST(PriorityHeapTracking, RecordedPlacesFollowEveryMove) {
  std::mt19937 gen(99);
  // The vector gets its full size at once, because the heap keeps pointers into it and a
  // reallocation would leave them dangling.
  std::vector<Tracked> items(200);
  PriorityHeap<Tracked*, HeapCompare<Tracked*>, TrackedSlots> heap(16);
  for (auto& item : items) {
    item.key = static_cast<int>(gen() % 1000);
    heap.Push(&item);
  }
  // Lower some keys and re-sort; delete others; the pops must still come out sorted.
  std::vector<Tracked*> live;
  for (auto& item : items) live.push_back(&item);
  for (int i = 0; i < 60; ++i) {
    Tracked* t = live[gen() % live.size()];
    // Keys are lowered or left equal, since bubbling up moves an element toward the top and could
    // not repair a raised key.
    t->key -= static_cast<int>(gen() % 500);
    heap.BubbleUpItem(t);
  }
  for (int i = 0; i < 40; ++i) {
    const size_t at = gen() % live.size();
    ASSERT_TRUE(heap.Delete(live[at]));
    EXPECT_EQ(live[at]->slot, -1);
    // The slot is -1 by now, so a second delete must find nothing and leave the other elements
    // alone.
    EXPECT_FALSE(heap.Delete(live[at]));
    live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
  }
  std::vector<int> expected;
  for (Tracked* t : live) expected.push_back(t->key);
  std::sort(expected.begin(), expected.end());
  std::vector<int> popped;
  while (heap.Count() > 0) {
    Tracked* t = heap.Pop();
    EXPECT_EQ(t->slot, -1);
    popped.push_back(t->key);
  }
  EXPECT_EQ(popped, expected);
}

}  // namespace
}  // namespace vyk::library
