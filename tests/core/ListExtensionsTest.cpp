/*
 * Checks the helpers for removing, adding, walking, padding and reversing on the project's own
 * list and on standard containers, along with range calls for general collections, filling a table
 * from a map, and a pair with two keys. The tests apply a call to a small literal container and
 * compare the whole content afterwards, so element order is checked as well. Lists of the
 * project's own type are copied into a vector first.
 */
#include "core/ListExtensions.h"

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CollectionExtensions.h"
#include "core/KeyValuePair.h"

namespace vyk::library {
namespace {

template <typename T>
std::vector<T> Items(const FasterList<T>& list) {
  return ListExtensions::ToArray(list);
}

TEST(ListExtensionsRemoval, FastRemoveUnlessMovesTheLastIntoTheHole) {
  struct Case {
    const char* name;
    bool (*keep)(int);
    std::vector<int> expected;
  };
  // The predicate says what to keep. For the odd numbers the result is {1, 5, 3}: the last
  // element, 5, ends up in the place of 2, so removal is cheap but does not preserve order.
  const Case cases[] = {
      {"odd", [](int v) { return v % 2 != 0; }, {1, 5, 3}},
      {"always", [](int) { return true; }, {1, 2, 3, 4, 5}},
      {"never", [](int) { return false; }, {}},
  };
  for (const Case& c : cases) {
    FasterList<int> list{1, 2, 3, 4, 5};
    ListExtensions::FastRemoveUnless(list, c.keep);
    EXPECT_EQ(Items(list), c.expected) << c.name;
  }
  FasterList<int> list{1, 2, 3, 4, 5};
  // This form passes the extra value on to the predicate, so the lambda needs no capture. An
  // element moved into a hole must be tested as well: 5 and 4 come from the end and fail the limit
  // too.
  ListExtensions::FastRemoveUnless<int, int>(list, [](int v, int limit) { return v < limit; }, 3);
  EXPECT_EQ(Items(list), (std::vector<int>{1, 2}));
}

TEST(ListExtensionsRemoval, CallbackSeesEachRemovedElementOnceWhileInTheList) {
  FasterList<std::string> list{"a", "b", "c"};
  std::vector<std::string> removed;
  ListExtensions::WithCallbackFastRemoveUnless(
      list, [](const std::string& s) { return s == "c"; },
      [&](const std::string& s) {
        // The callback runs before the element is taken out, so it can still look it up in the
        // list.
        EXPECT_TRUE(list.Contains(s));
        removed.push_back(s);
      });
  // The walk goes forwards: "a" is removed and "c" takes its place and stays, then "b" is removed
  // from the end.
  EXPECT_EQ(removed, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Items(list), std::vector<std::string>{"c"});

  FasterList<int> numbers{1, 2, 3};
  std::vector<int> gone;
  ListExtensions::WithCallbackFastRemoveUnless<int, int>(
      numbers, [](int v, int p) { return v != p; }, 2, [&](int v) { gone.push_back(v); });
  EXPECT_EQ(gone, std::vector<int>{2});
  EXPECT_EQ(Items(numbers), (std::vector<int>{1, 3}));
}

TEST(ListExtensionsWalks, ApplyToFirstAndForEach) {
  FasterList<int> list{1, 4, 6, 8};
  std::vector<int> acted;
  // 6 and 8 are even as well, but the walk acts on 4 alone.
  ListExtensions::ApplyToFirst(list, [](int v) { return v % 2 == 0; }, [&](int v) { acted.push_back(v); });
  EXPECT_EQ(acted, std::vector<int>{4});
  ListExtensions::ApplyToFirst(list, [](int v) { return v > 100; }, [&](int v) { acted.push_back(v); });
  EXPECT_EQ(acted.size(), 1u);
  int sum = 0;
  ListExtensions::ForEach(list, [&](int v) { sum += v; });
  EXPECT_EQ(sum, 19);
}

TEST(ListExtensionsAdd, AddRangeIfReservesForTheWholeSource) {
  FasterList<long long> list;
  std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  ListExtensions::AddRangeIf(list, source, [](long long v) { return v == 7 || v == 3; });
  EXPECT_EQ(Items(list), (std::vector<long long>{3, 7}));
  // Room is made for all ten source elements although only 3 and 7 pass, which leaves at least
  // eight places free.
  EXPECT_GE(list.Capacity() - list.Count(), 8);
  EXPECT_GE(list.Capacity(), 10);

  FasterList<int> withParam;
  ListExtensions::AddRangeIf<int, std::vector<int>, int>(
      withParam, source, [](int v, int p) { return v > p; }, 8);
  EXPECT_EQ(Items(withParam), (std::vector<int>{9, 10}));
}

TEST(ListExtensionsStandard, PadWithRaisesCapacityOnce) {
  std::vector<std::string> list;
  list.reserve(4);
  list.push_back("a");
  list.push_back("b");
  // Two elements and three more need five places, one above the reserved four. The capacity must
  // become exactly 5, where growth by doubling would give 8.
  ListExtensions::PadWith(list, 3, std::string("x"));
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "x", "x", "x"}));
  EXPECT_EQ(list.capacity(), 5u);
  ListExtensions::PadWith(list, 0, std::string("y"));
  // A zero or negative count adds nothing.
  ListExtensions::PadWith(list, -2, std::string("y"));
  EXPECT_EQ(list.size(), 5u);
}

TEST(ListExtensionsStandard, ReverseNoHeapAlloc) {
  std::vector<int> five{1, 2, 3, 4, 5};
  ListExtensions::Reverse_NoHeapAlloc(five);
  EXPECT_EQ(five, (std::vector<int>{5, 4, 3, 2, 1}));
  // Lists of no elements and of one are the limits where there is no pair to swap.
  std::vector<int> empty;
  ListExtensions::Reverse_NoHeapAlloc(empty);
  std::vector<int> one{9};
  ListExtensions::Reverse_NoHeapAlloc(one);
  EXPECT_EQ(one, std::vector<int>{9});
  FasterList<int> fl{1, 2, 3, 4};
  ListExtensions::Reverse_NoHeapAlloc(fl);
  EXPECT_EQ(Items(fl), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_TRUE(ListExtensions::ToArray(FasterList<int>()).empty());
}

TEST(CollectionExtensions, AddRangeAndRemoveRangeCountSuccesses) {
  std::multiset<int> bag{1, 2, 2};
  CollectionExtensions::AddRange(bag, std::vector<short>{3, 2});
  EXPECT_EQ(bag, (std::multiset<int>{1, 2, 2, 2, 3}));
  // One occurrence goes for each value asked for, so a single 2 leaves the bag and two remain. The
  // 9 is not found, and the result counts the two successes, 2 and 3.
  EXPECT_EQ(CollectionExtensions::RemoveRange(bag, std::vector<int>{2, 9, 3}), 2);
  EXPECT_EQ(bag, (std::multiset<int>{1, 2, 2}));

  std::list<std::string> seq{"a"};
  CollectionExtensions::AddRange(seq, std::vector<const char*>{"b", "a"});
  // The list holds "a", "b", "a", so the third "a" finds nothing and is not counted.
  EXPECT_EQ(CollectionExtensions::RemoveRange(seq, std::vector<std::string>{"a", "a", "a"}), 2);
  EXPECT_EQ(seq, std::list<std::string>{"b"});
}

// PopulateFrom needs no more from a table than a Set call taking a name and a value.
struct FakeTable {
  std::map<std::string, int> fields;
  void Set(const std::string& name, int value) { fields[name] = value; }
};

TEST(TableExtensions, PopulateFromSetsNamedFieldsAndKeepsOthers) {
  FakeTable table;
  table.fields = {{"keep", 1}, {"over", 2}};
  TableExtensions::PopulateFrom(table, std::map<std::string, int>{});
  EXPECT_EQ(table.fields.size(), 2u);
  // "over" is replaced, "new" is added, and "keep", which the source does not name, stays.
  TableExtensions::PopulateFrom(table, std::map<std::string, int>{{"over", 5}, {"new", 6}});
  EXPECT_EQ(table.fields, (std::map<std::string, int>{{"keep", 1}, {"new", 6}, {"over", 5}}));
}

TEST(KeyValuePair, HoldsTwoKeysAndAValue) {
  KeyValuePair<int, std::string, double> pair(1, "a", 2.5);
  EXPECT_EQ(pair.Key1(), 1);
  EXPECT_EQ(pair.Key2(), "a");
  EXPECT_EQ(pair.Value(), 2.5);
}

}  // namespace
}  // namespace vyk::library
