/*
 * Checks a dictionary addressed by two keys and a read-only view over a shared map. The first
 * holds an inner table for each first key, and that table stays after its last entry is removed,
 * so lookups and walks have to treat an empty one as absent. Its enumerators are tied to a change
 * counter and throw once the dictionary has changed under them. The view copies nothing: it shows
 * later edits to the map while refusing edits through itself.
 */
#include "core/MultiKeyDictionary.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "core/ReadOnlyDictionary.h"

namespace vyk::library {
namespace {

using Dic = MultiKeyDictionary<int, std::string, std::string>;

// Drains a fresh enumerator into triples. MoveNext has to succeed before Current is read, hence
// its place in the loop condition. Callers must not rely on the order of first keys.
std::vector<std::tuple<int, std::string, std::string>> Walk(const Dic& dic) {
  std::vector<std::tuple<int, std::string, std::string>> out;
  for (auto e = dic.GetEnumerator(); e.MoveNext();) {
    auto pair = e.Current();
    out.emplace_back(pair.Key1(), pair.Key2(), pair.Value());
  }
  return out;
}

TEST(MultiKeyDictionary, EmptiedFirstKeyStaysButCountsAsAbsent) {
  Dic dic;
  dic.Add(1, "a", "x");
  EXPECT_TRUE(dic.Remove(1, "a"));
  EXPECT_FALSE(dic.ContainsKey(1));
  std::vector<int> keys;
  dic.GetKeys(keys, false);
  EXPECT_TRUE(keys.empty());
  // The flag asks for first keys with empty inner tables too, which is the one way here to see
  // that key 1 is still held.
  dic.GetKeys(keys, true);
  EXPECT_EQ(keys, std::vector<int>{1});
  std::vector<std::string> values;
  dic.GetValues(1, values);
  EXPECT_TRUE(values.empty());
  dic.GetValues(values);
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(Walk(dic).empty());
  // Remove reports false both for an emptied first key and for one that was never added.
  EXPECT_FALSE(dic.Remove(1, "a"));
  EXPECT_FALSE(dic.Remove(7, "q"));
}

TEST(MultiKeyDictionary, DuplicateAddFailsAndSetReplaces) {
  Dic dic;
  dic.Add(1, "a", "x");
  EXPECT_THROW(dic.Add(1, "a", "z"), ArgumentError);
  std::string out;
  EXPECT_TRUE(dic.TryGetValue(1, "a", out));
  EXPECT_EQ(out, "x");
  // The failed Add did not count as a change: an enumerator made before it still works.
  auto e = dic.GetEnumerator();
  EXPECT_THROW(dic.Add(1, "a", "z"), ArgumentError);
  EXPECT_TRUE(e.MoveNext());
  // Set overwrites where Add throws. It also counts as a change, so e must not be advanced after
  // this.
  dic.Set(1, "a", "y");
  EXPECT_EQ(dic.Get(1, "a"), "y");
  EXPECT_TRUE(dic.ContainsKey(1, "a"));
  EXPECT_FALSE(dic.ContainsKey(1, "b"));
}

TEST(MultiKeyDictionary, MissingPairs) {
  Dic dic;
  try {
    dic.Get(3, "zz");
    // FAIL records the failure and returns from the test; it does not throw, so the handler below
    // cannot swallow it.
    FAIL() << "expected KeyNotFoundError";
  } catch (const KeyNotFoundError& e) {
    EXPECT_STREQ(e.what(), "Keys '3' and 'zz' not found.");
  }
  MultiKeyDictionary<std::string, std::string, int> numbers;
  int value = 99;
  // A miss overwrites the output with a default value, so 99 becomes 0; a caller cannot preload a
  // fallback.
  EXPECT_FALSE(numbers.TryGetValue("a", "b", value));
  EXPECT_EQ(value, 0);
  MultiKeyDictionary<const char*, int, int> pointers;
  try {
    // A null pointer key has to print as empty text, since building a std::string from a null
    // pointer is undefined.
    pointers.Get(nullptr, 4);
    FAIL();
  } catch (const KeyNotFoundError& e) {
    EXPECT_STREQ(e.what(), "Keys '' and '4' not found.");
  }
}

TEST(MultiKeyDictionary, EnumerationGroupsByFirstKeyAndSkipsEmptyInnerTables) {
  Dic dic;
  dic.Add(1, "a", "x");
  dic.Add(1, "b", "y");
  dic.Add(2, "c", "z");
  // Added and removed again, to leave first key 3 with an empty inner table that the walk must
  // step over.
  dic.Add(3, "d", "w");
  dic.Remove(3, "d");
  auto triples = Walk(dic);
  ASSERT_EQ(triples.size(), 3u);
  // The two triples of first key 1 are next to each other.
  auto firstOne = std::find_if(triples.begin(), triples.end(), [](auto& t) { return std::get<0>(t) == 1; });
  ASSERT_NE(firstOne, triples.end());
  // Guards the read of the next triple, which would run past the end if key 1's first triple came
  // last.
  ASSERT_NE(firstOne + 1, triples.end());
  EXPECT_EQ(std::get<0>(*(firstOne + 1)), 1);
  // Sets make the comparison independent of the enumeration order.
  std::set<std::string> seconds;
  for (auto& t : triples) seconds.insert(std::get<1>(t));
  EXPECT_EQ(seconds, (std::set<std::string>{"a", "b", "c"}));

  std::vector<std::string> values;
  dic.GetValues(values);
  EXPECT_EQ(values.size(), 3u);
  std::set<std::string> inner;
  dic.GetKeys(1, inner);
  EXPECT_EQ(inner, (std::set<std::string>{"a", "b"}));
  // An absent first key adds nothing and does not clear the container, so "a" and "b" from the
  // previous call remain.
  dic.GetKeys(42, inner);
  EXPECT_EQ(inner.size(), 2u);

  auto e = dic.GetEnumerator();
  while (e.MoveNext()) {
  }
  EXPECT_FALSE(e.MoveNext());  // stays at the end
  e.Reset();
  EXPECT_TRUE(e.MoveNext());
}

TEST(MultiKeyDictionary, AnyChangeInvalidatesEnumerators) {
  struct Change {
    // Names the row in failure messages, as all rows share the same checks.
    const char* name;
    void (*apply)(Dic&);
  };
  // Even a Remove that finds nothing counts as a change, unlike an Add that fails on a duplicate.
  const Change changes[] = {
      {"Remove of nothing", [](Dic& d) { d.Remove(5, "z"); }},
      {"Remove", [](Dic& d) { d.Remove(1, "a"); }},
      {"Add", [](Dic& d) { d.Add(9, "n", "v"); }},
      {"Set", [](Dic& d) { d.Set(1, "a", "same"); }},
      {"Clear", [](Dic& d) { d.Clear(); }},
  };
  // Each change gets its own dictionary, so one row's edit cannot affect the next.
  for (const Change& change : changes) {
    Dic dic;
    dic.Add(1, "a", "x");
    dic.Add(2, "c", "z");
    auto e = dic.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    change.apply(dic);
    try {
      e.MoveNext();
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << change.name;
    } catch (const InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), "Multikey dictionary was changed while enumerating.") << change.name;
    }
    // Reset checks the counter too: a stale enumerator cannot be revived, and a new one has to be
    // made.
    EXPECT_THROW(e.Reset(), InvalidOperationError) << change.name;
    // Current does not look at the counter; the dictionary is unharmed.
    EXPECT_NO_THROW(Walk(dic));
  }
}

TEST(ReadOnlyDictionary, ViewShowsLaterChangesAndRefusesEdits) {
  auto wrapped = std::make_shared<std::unordered_map<std::string, int>>();
  (*wrapped)["a"] = 1;
  ReadOnlyDictionary<std::string, int> view(wrapped);
  EXPECT_EQ(view.Count(), 1);
  (*wrapped)["b"] = 2;
  EXPECT_EQ(view.Count(), 2);
  EXPECT_TRUE(view.ContainsKey("b"));
  EXPECT_EQ(view.Get("b"), 2);
  int out = -1;
  EXPECT_FALSE(view.TryGetValue("zz", out));
  // As above, a miss replaces the old value, here -1, with 0.
  EXPECT_EQ(out, 0);
  EXPECT_THROW(view.Get("zz"), KeyNotFoundError);
  EXPECT_TRUE(view.IsReadOnly());
  // The pair form compares the value as well as the key.
  EXPECT_TRUE(view.Contains({"a", 1}));
  EXPECT_FALSE(view.Contains({"a", 2}));

  // Runs one edit and requires the exact error. An exception of another type is not caught here
  // and fails the test.
  auto expectReadOnly = [](auto&& edit) {
    try {
      edit();
      ADD_FAILURE() << "edit went through";
    } catch (const NotSupportedError& e) {
      EXPECT_STREQ(e.what(), "This dictionary is read-only.");
    }
  };
  expectReadOnly([&] { view.Clear(); });
  expectReadOnly([&] { view.Add("c", 3); });
  expectReadOnly([&] { view.Add(std::pair<const std::string, int>{"c", 3}); });
  expectReadOnly([&] { view.Remove("a"); });
  expectReadOnly([&] { view.Remove(std::pair<const std::string, int>{"a", 1}); });
  expectReadOnly([&] { view.Set("a", 5); });
  // All the refused edits must have left the map as it was: still two entries, and "a" still 1
  // rather than 5.
  EXPECT_EQ(wrapped->size(), 2u);
  EXPECT_EQ(wrapped->at("a"), 1);

  // Copied to an ordered map because an unordered one promises no order; the keys below are sorted
  // for the same reason.
  std::map<std::string, int> walked(view.begin(), view.end());
  EXPECT_EQ(walked, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
  auto keys = view.Keys();
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(view.Values().size(), 2u);

  // A view made without a map still answers, as an empty one.
  ReadOnlyDictionary<int, long long> own;
  EXPECT_EQ(own.Count(), 0);
}

}  // namespace
}  // namespace vyk::library
