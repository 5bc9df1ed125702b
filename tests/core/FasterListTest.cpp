#include "core/FasterList.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vyk::library {
namespace {

std::vector<int> Items(const FasterList<int>& list) {
  std::vector<int> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

TEST(FasterListGrowth, StartsWithoutStorageAndDoublesFrom32) {
  FasterList<int> list;
  EXPECT_FALSE(list.HasStorage());
  EXPECT_EQ(list.Capacity(), 0);
  EXPECT_THROW(list[0], NullReferenceError);
  for (int i = 0; i < 32; ++i) list.Add(i);
  EXPECT_EQ(list.Capacity(), 32);
  list.Add(32);
  EXPECT_EQ(list.Capacity(), 64);
  EXPECT_EQ(list.Count(), 33);
  EXPECT_EQ(list[32], 32);
  EXPECT_EQ(list[0], 0);
}

TEST(FasterListGrowth, ExactReservationsGrowToAtLeast32ThenDouble) {
  FasterList<int> zero(0);
  EXPECT_TRUE(zero.HasStorage());  // an empty storage is not "no storage"
  EXPECT_EQ(zero.Capacity(), 0);
  zero.Add(1);
  EXPECT_EQ(zero.Capacity(), 32);

  FasterList<int> five(5);
  for (int i = 0; i < 5; ++i) five.Add(i);
  EXPECT_EQ(five.Capacity(), 5);
  five.Add(5);
  EXPECT_EQ(five.Capacity(), 32);
  for (int i = 6; i < 33; ++i) five.Add(i);
  EXPECT_EQ(five.Capacity(), 64);
  EXPECT_EQ(Items(five).back(), 32);

  FasterList<int> forty(40);
  for (int i = 0; i < 41; ++i) forty.Add(i);
  EXPECT_EQ(forty.Capacity(), 80);
  EXPECT_THROW(FasterList<int>(-1), ArgumentError);
}

TEST(FasterListGrowth, PrepareToAddReservesOnlyWhenShort) {
  FasterList<int> list;
  list.PrepareToAdd(3);
  EXPECT_EQ(list.Capacity(), 3);
  list.Add(1);
  list.PrepareToAdd(2);
  EXPECT_EQ(list.Capacity(), 3);
  list.PrepareToAdd(5);
  EXPECT_EQ(list.Capacity(), 6);
  EXPECT_EQ(Items(list), std::vector<int>{1});
}

TEST(FasterListIndexer, ChecksOnlyAgainstCapacity) {
  FasterList<std::string> list;
  list.Add("a");
  list.Add("b");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list[0], "a");  // stale, still readable
  EXPECT_EQ(list[31], "");
  EXPECT_THROW(list[32], IndexOutOfRangeError);
  EXPECT_THROW(list[-1], IndexOutOfRangeError);
  list[5] = "x";  // writing past the count does not change it
  EXPECT_EQ(list.Count(), 0);

  FasterList<std::string> one;
  one.Add("only");
  one.RemoveAt(0);
  EXPECT_EQ(one[0], "");  // the freed slot got the default value
}

TEST(FasterListEdit, TruncateInsertReplace) {
  FasterList<int> list{1, 2, 3};
  list.Truncate(3);
  list.Truncate(7);
  EXPECT_EQ(list.Count(), 3);
  list.Truncate(1);
  EXPECT_EQ(Items(list), std::vector<int>{1});
  EXPECT_EQ(list[2], 3);  // truncated slots keep their contents

  FasterList<int> ins{1, 2, 3};
  ins.Insert(10, 9);
  EXPECT_EQ(Items(ins), (std::vector<int>{1, 2, 3, 9}));
  ins.Insert(1, 7);
  EXPECT_EQ(Items(ins), (std::vector<int>{1, 7, 2, 3, 9}));

  FasterList<int> empty;
  empty.ReplaceWithExpansion(5, 42);
  EXPECT_EQ(Items(empty), (std::vector<int>{0, 0, 0, 0, 0, 42}));

  FasterList<int> eight{1, 2, 3, 4, 5, 6, 7, 8};
  eight.ReplaceWithExpansion(5, 42);
  EXPECT_EQ(Items(eight), (std::vector<int>{1, 2, 3, 4, 5, 42, 7, 8}));

  FasterList<int> far;
  far.ReplaceWithExpansion(70, 1);
  EXPECT_EQ(far.Count(), 71);
  EXPECT_EQ(far.Capacity(), 128);
}

// An argument that is one of the list's own elements is read before the storage grows or
// shifts. Texts show it in every build (growth leaves moved-from texts behind); the
// address sanitizer build also reports the freed storage that the growth cases would read.
TEST(FasterListEdit, OwnElementsAsArguments) {
  struct Case {
    const char* name;
    void (*edit)(FasterList<std::string>&);
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"Add, growing", [](FasterList<std::string>& l) { l.Add(l[0]); }, {"a", "b", "c", "a"}},
      {"Add, with room", [](FasterList<std::string>& l) { l.Reserve(8); l.Add(l[1]); }, {"a", "b", "c", "b"}},
      {"Insert, growing", [](FasterList<std::string>& l) { l.Insert(0, l[2]); }, {"c", "a", "b", "c"}},
      {"Insert, shifting", [](FasterList<std::string>& l) { l.Reserve(8); l.Insert(0, l[1]); }, {"b", "a", "b", "c"}},
      {"Insert at the end, growing", [](FasterList<std::string>& l) { l.Insert(3, l[0]); }, {"a", "b", "c", "a"}},
      {"ReplaceWithExpansion, growing",
       [](FasterList<std::string>& l) { l.ReplaceWithExpansion(4, l[2]); },
       {"a", "b", "c", "", "c"}},
      {"ReplaceWithExpansion in place", [](FasterList<std::string>& l) { l.ReplaceWithExpansion(0, l[0]); },
       {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FasterList<std::string> list{std::string("a"), std::string("b"), std::string("c")};  // full: capacity 3
    c.edit(list);
    std::vector<std::string> items;
    for (int32_t i = 0; i < list.Count(); ++i) items.push_back(list[i]);
    EXPECT_EQ(items, c.expected);
  }
  FasterList<int> ints;
  for (int i = 0; i < 10; ++i) ints.Add(i * 10);
  ints.Insert(0, ints[5]);  // the shift moves 40 into slot 5 before the value is stored
  EXPECT_EQ(ints[0], 50);
  EXPECT_EQ(ints[6], 50);
}

TEST(FasterListEdit, RemovalsAndPop) {
  FasterList<char> list{'a', 'b', 'c'};
  list.RemoveAt(7);
  EXPECT_EQ(list.Count(), 3);
  list.RemoveAtIgnoreOrdering(0);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], 'c');
  EXPECT_EQ(list[1], 'b');
  EXPECT_EQ(list[2], '\0');

  FasterList<int> values{4, 5, 4};
  EXPECT_TRUE(values.Remove(4));
  EXPECT_EQ(Items(values), (std::vector<int>{5, 4}));
  EXPECT_FALSE(values.Remove(9));
  EXPECT_EQ(values.IndexOf(4), 1);
  EXPECT_EQ(values.IndexOf(9), -1);
  EXPECT_TRUE(values.Contains(5));
  EXPECT_EQ(values.Pop(), 4);
  EXPECT_EQ(values.Pop(), 5);
  EXPECT_EQ(values.Pop(), 0);
  EXPECT_EQ(values.Count(), 0);

  FasterList<int> none;
  EXPECT_FALSE(none.Remove(1));
  EXPECT_FALSE(none.Contains(1));
  EXPECT_EQ(none.Pop(), 0);

  FasterList<std::shared_ptr<int>> refs;
  refs.Add(nullptr);
  refs.Add(std::make_shared<int>(1));
  EXPECT_TRUE(refs.Remove(nullptr));
  EXPECT_EQ(refs.Count(), 1);
}

TEST(FasterListEdit, ReverseAndAddRange) {
  FasterList<int> list{1, 2, 3, 4, 5};
  list.Reverse();
  EXPECT_EQ(Items(list), (std::vector<int>{5, 4, 3, 2, 1}));
  FasterList<long long> wide;
  wide.AddRange(list);
  EXPECT_EQ(wide.Count(), 5);
  EXPECT_EQ(wide[0], 5);
  FasterList<int> fromVector(std::vector<int>{7, 8});
  EXPECT_EQ(Items(fromVector), (std::vector<int>{7, 8}));
  EXPECT_EQ(fromVector.Capacity(), 2);
}

TEST(FasterListArray, ToArrayTrimsAndSharesStorage) {
  FasterList<int> empty;
  empty.Add(1);
  empty.Clear();
  EXPECT_TRUE(empty.ToArray().empty());
  EXPECT_FALSE(empty.HasStorage());

  FasterList<int> list{1, 2, 3};
  list.Add(4);
  list.Pop();
  ASSERT_EQ(list.Capacity(), 32);
  auto array = list.ToArray();
  ASSERT_EQ(array.size(), 3u);
  EXPECT_EQ(list.Capacity(), 3);
  EXPECT_EQ(array.data(), &list[0]);
  array[1] = 20;
  EXPECT_EQ(list[1], 20);
}

TEST(FasterListArray, CopyToNeverOverruns) {
  FasterList<int> list{1, 2, 3, 4, 5};
  std::vector<int> small(2, -1);
  list.CopyTo(small, 0);
  EXPECT_EQ(small, (std::vector<int>{1, 2}));
  std::vector<int> offset(4, -1);
  list.CopyTo(offset, 2);
  EXPECT_EQ(offset, (std::vector<int>{-1, -1, 1, 2}));
  list.CopyTo(offset, 4);
  list.CopyTo(offset, 9);
  EXPECT_EQ(offset, (std::vector<int>{-1, -1, 1, 2}));
}

TEST(FasterListSort, StableBubbleSort) {
  FasterList<int> list{3, 1, 2};
  list.Sort([](int a, int b) { return a - b; });
  EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3}));

  struct Item {
    int key = 0;
    int tag = 0;
    bool operator==(const Item&) const = default;
  };
  FasterList<Item> items{{2, 0}, {1, 1}, {2, 2}, {1, 3}, {0, 4}, {2, 5}};
  items.Sort([](const Item&, const Item&) { return 0; });
  for (int i = 0; i < items.Count(); ++i) EXPECT_EQ(items[i].tag, i);
  items.Sort([](const Item& a, const Item& b) { return a.key - b.key; });
  std::vector<int> tags;
  for (int i = 0; i < items.Count(); ++i) tags.push_back(items[i].tag);
  EXPECT_EQ(tags, (std::vector<int>{4, 1, 3, 0, 2, 5}));

  FasterList<int> reversed;
  for (int i = 50; i > 0; --i) reversed.Add(i);
  int calls = 0;
  reversed.Sort([&](int a, int b) {
    ++calls;
    return a - b;
  });
  for (int i = 0; i < 50; ++i) EXPECT_EQ(reversed[i], i + 1);
  EXPECT_GT(calls, 0);

  FasterList<int> single{1};
  single.Sort(FasterList<int>::CompareFunc());  // never called for one element
  FasterList<int> two{2, 1};
  EXPECT_THROW(two.Sort(FasterList<int>::CompareFunc()), std::bad_function_call);
}

TEST(FasterListEnumeration, ValueEnumeratorStates) {
  FasterList<int> list{7, 8};
  auto e = list.GetEnumerator();
  EXPECT_EQ(e.Current(), 0);
  EXPECT_THROW(e.CheckedCurrent(), InvalidOperationError);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.CheckedCurrent(), 7);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), 8);
  EXPECT_FALSE(e.MoveNext());
  EXPECT_THROW(e.CheckedCurrent(), InvalidOperationError);
  list.Add(9);
  EXPECT_FALSE(e.MoveNext());  // finished stays finished
  e.Reset();
  EXPECT_EQ(e.Current(), 8);   // reset keeps `current`
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), 7);
}

TEST(FasterListEnumeration, WalksSeeAppendedElements) {
  FasterList<int> list{1, 2};
  std::vector<int> seen;
  for (auto e = list.GetEnumerator(); e.MoveNext();) {
    seen.push_back(e.Current());
    if (e.Current() < 3) list.Add(e.Current() + 2);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));

  std::vector<int> ranged;
  for (int v : list) {
    ranged.push_back(v);
    if (list.Count() < 6) list.Add(100 + v);
  }
  EXPECT_EQ(ranged, (std::vector<int>{1, 2, 3, 4, 101, 102}));

  FasterList<int> none;
  int count = 0;
  for (int v : none) count += v + 1;
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace vyk::library
