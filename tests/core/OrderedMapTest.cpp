/*
 * Checks that the ordered map and set iterate in insertion order while still answering lookups by
 * key. Small cases pin down what moves an entry and what leaves it in place, and further ones
 * cover stable references, erasing during iteration, copying and comparison. Two longer tests
 * apply the same random operations to the container and to a plain vector, whose order serves as
 * the expected result.
 */
#include "core/OrderedMap.h"
#include "core/OrderedSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace vyk::library {
namespace {

// Flattens a map into a vector in iteration order, so a comparison checks the order as well as the
// contents.
template <class Map>
std::vector<std::pair<std::string, int>> Entries(const Map& m) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& [k, v] : m) out.emplace_back(k, v);
  return out;
}
using Entries_t = std::vector<std::pair<std::string, int>>;

TEST(OrderedMapTest, KeepsInsertionOrderThroughEraseAndReinsert) {
  OrderedMap<std::string, int> m;
  m["b"] = 1;
  m["a"] = 2;
  m["c"] = 3;
  EXPECT_EQ(Entries(m), (Entries_t{{"b", 1}, {"a", 2}, {"c", 3}}));
  m["a"] = 20;  // assignment keeps the place
  m.insert_or_assign("b", 10);
  EXPECT_EQ(Entries(m), (Entries_t{{"b", 10}, {"a", 20}, {"c", 3}}));
  EXPECT_EQ(m.erase("b"), 1U);
  EXPECT_EQ(m.erase("b"), 0U);
  EXPECT_EQ(Entries(m), (Entries_t{{"a", 20}, {"c", 3}}));
  m["b"] = 4;  // re-inserted: last
  EXPECT_EQ(Entries(m), (Entries_t{{"a", 20}, {"c", 3}, {"b", 4}}));
  // The key exists, so the returned iterator points to the present entry with 20, and the offered
  // 99 is dropped.
  auto [it, inserted] = m.insert({"a", 99});
  EXPECT_FALSE(inserted);
  EXPECT_EQ(it->second, 20) << "insert does not overwrite";
  EXPECT_EQ(m.size(), 3U);
}

TEST(OrderedMapTest, LookupsAndErrors) {
  OrderedMap<std::string, int> m{{"x", 1}, {"y", 2}};
  // Looks up std::string keys through a string_view, so callers need not build a string for it.
  std::string_view key = "y";
  EXPECT_TRUE(m.contains(key));
  EXPECT_TRUE(m.contains("x"));
  EXPECT_FALSE(m.contains("z"));
  EXPECT_EQ(m.find("z"), m.end());
  EXPECT_EQ(m.at("x"), 1);
  EXPECT_THROW(m.at("z"), std::out_of_range);
  // The three lookups treat an absent key differently: find gives end(), at throws and TryGet
  // returns null. None of them inserts, unlike operator[] below.
  EXPECT_EQ(m.TryGet("z"), nullptr);
  ASSERT_NE(m.TryGet(key), nullptr);
  EXPECT_EQ(*m.TryGet(key), 2);
  EXPECT_EQ(m["z"], 0) << "operator[] inserts a default at the end";
  EXPECT_EQ(Entries(m).back().first, "z");
  const auto& cm = m;
  EXPECT_EQ(cm.at("y"), 2);
  m.clear();
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(m.begin(), m.end());
}

TEST(OrderedMapTest, ReferencesSurviveInsertionsAndOtherErasures) {
  OrderedMap<int, std::string> m;
  m[7] = "seven";
  // Holds the address of the stored value across 1000 insertions and 900 erasures. Callers that
  // keep such pointers depend on values not moving when the order table grows or is compacted.
  std::string* seven = &m[7];
  for (int i = 100; i < 1100; ++i) m[i] = std::to_string(i);
  for (int i = 100; i < 1000; ++i) m.erase(i);  // forces compaction of the order table
  EXPECT_EQ(seven, &m.at(7));
  EXPECT_EQ(*seven, "seven");
  // Key 7 and the keys 1000 to 1099 remain, 1 + 100. Iteration must step from 7 straight to 1000,
  // past whatever the erased entries left behind.
  EXPECT_EQ(m.size(), 101U);
  EXPECT_EQ(m.begin()->first, 7);
  EXPECT_EQ(std::next(m.begin())->first, 1000);
}

TEST(OrderedMapTest, EraseWhileIteratingWithReturnedIterator) {
  OrderedMap<int, int> m;
  for (int i = 0; i < 100; ++i) m[i] = i;
  for (auto it = m.begin(); it != m.end();) {
    if (it->first % 3 != 0) {
      // erase returns the entry after the removed one, so the loop must not advance again in this
      // branch or it would skip an entry untested.
      it = m.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<int> keys;
  for (const auto& [k, v] : m) keys.push_back(k);
  std::vector<int> expected;
  for (int i = 0; i < 100; i += 3) expected.push_back(i);
  EXPECT_EQ(keys, expected);
}

TEST(OrderedMapTest, CopiesAreDeepAndCompareByOrder) {
  OrderedMap<std::string, int> a{{"p", 1}, {"q", 2}};
  OrderedMap<std::string, int> b = a;
  b["p"] = 5;
  EXPECT_EQ(a.at("p"), 1);
  // Writing the old value back makes the maps equal again, as assignment to an existing key does
  // not change its place.
  b["p"] = 1;
  EXPECT_EQ(a, b);
  OrderedMap<std::string, int> c{{"q", 2}, {"p", 1}};
  EXPECT_FALSE(a == c) << "same entries, other order";
  OrderedMap<std::string, int> moved = std::move(b);
  EXPECT_EQ(moved, a);
  // Assigns over a map that already holds entries; the size of 2 shows they were replaced, not
  // added to.
  a = moved;
  EXPECT_EQ(a.size(), 2U);
}

// Random operations against a plain vector model.
TEST(OrderedMapTest, MatchesAModelUnderRandomOperations) {
  // A fixed seed repeats the same sequence on each run, so a reported step number can be
  // reproduced.
  std::mt19937 rng(12345);
  OrderedMap<std::string, int> m;
  Entries_t model;
  auto model_find = [&](const std::string& k) {
    return std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == k; });
  };
  for (int step = 0; step < 5000; ++step) {
    // With only 40 keys over 5000 steps, overwriting, erasing and inserting again all happen
    // often.
    std::string key = std::to_string(rng() % 40);
    key.insert(key.begin(), 'k');  // (not "k" + ...: GCC 12 -Wrestrict false positive at -O3)
    int value = static_cast<int>(rng() % 1000);
    // Two of four outcomes insert, one erases and one looks up, so the map stays well filled while
    // entries keep leaving.
    switch (rng() % 4) {
      case 0:
      case 1: {
        m.insert_or_assign(key, value);
        // The model states the rule: a known key is changed in place, a new one goes to the back.
        auto it = model_find(key);
        if (it == model.end()) {
          model.emplace_back(key, value);
        } else {
          it->second = value;
        }
        break;
      }
      case 2: {
        std::size_t erased = m.erase(key);
        auto it = model_find(key);
        // Compares with the model before the model drops the key; afterwards the lookup result
        // would no longer tell whether it had been there.
        EXPECT_EQ(erased, it == model.end() ? 0U : 1U);
        if (it != model.end()) model.erase(it);
        break;
      }
      case 3:
        EXPECT_EQ(m.contains(key), model_find(key) != model.end());
        break;
    }
    ASSERT_EQ(m.size(), model.size());
    // The size is compared at every step, the full order at every fiftieth to keep the run short.
    // The check after the loop covers the steps since the last one.
    if (step % 50 == 0) {
      ASSERT_EQ(Entries(m), model) << "step " << step;
    }
  }
  EXPECT_EQ(Entries(m), model);
}

TEST(OrderedSetTest, OrderAndUniqueness) {
  OrderedSet<std::string> s;
  EXPECT_TRUE(s.Add("b"));
  EXPECT_TRUE(s.Add("a"));
  // A repeated Add is refused and b keeps the first place, whereas a, removed and inserted again,
  // ends up last.
  EXPECT_FALSE(s.Add("b"));
  EXPECT_TRUE(s.Add("c"));
  EXPECT_TRUE(s.Remove("a"));
  EXPECT_FALSE(s.Remove("a"));
  s.insert("a");
  std::vector<std::string> keys(s.begin(), s.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_TRUE(s.contains(std::string_view("c")));
  EXPECT_EQ(s.size(), 3U);

  // The second 5 is dropped and the first keeps its place, giving 5, 3, 1.
  OrderedSet<int> ints{5, 3, 5, 1};
  std::vector<int> values(ints.begin(), ints.end());
  EXPECT_EQ(values, (std::vector<int>{5, 3, 1}));
  for (auto it = ints.begin(); it != ints.end();) it = (*it == 3) ? ints.erase(it) : std::next(it);
  EXPECT_EQ((std::vector<int>(ints.begin(), ints.end())), (std::vector<int>{5, 1}));
  // Equality depends on order, so {1, 2} and {2, 1} differ although they hold the same elements.
  EXPECT_TRUE((OrderedSet<int>{1, 2}) == (OrderedSet<int>{1, 2}));
  EXPECT_FALSE((OrderedSet<int>{1, 2}) == (OrderedSet<int>{2, 1}));
}

TEST(OrderedSetTest, MatchesAModelUnderRandomOperations) {
  std::mt19937 rng(777);
  OrderedSet<int> s;
  std::vector<int> model;
  for (int step = 0; step < 4000; ++step) {
    int key = static_cast<int>(rng() % 30);
    if (rng() % 2 == 0) {
      bool added = s.Add(key);
      // Read from the model before it is changed, so it tells whether Add should have reported a
      // new element.
      bool absent = std::find(model.begin(), model.end(), key) == model.end();
      EXPECT_EQ(added, absent);
      if (absent) model.push_back(key);
    } else {
      auto it = std::find(model.begin(), model.end(), key);
      EXPECT_EQ(s.Remove(key), it != model.end());
      if (it != model.end()) model.erase(it);
    }
  }
  EXPECT_EQ((std::vector<int>(s.begin(), s.end())), model);
}

}  // namespace
}  // namespace vyk::library
