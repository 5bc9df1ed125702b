// TableMap: insertion order, refusal of a present key, look-ups through
// growth, and keys whose plain hashes collide.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "records/TableMap.h"

namespace vyk::quillon::data {
namespace {

// Walks the map in its iteration order, so comparing the result checks the order as well as the
// set of keys.
template <class M>
std::vector<typename M::key_type> Keys(const M& map) {
  std::vector<typename M::key_type> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(TableMap, KeepsInsertionOrderAndRefusesAPresentKey) {
  TableMap<std::string, int> map;
  EXPECT_TRUE(map.try_emplace("b", 1).second);
  EXPECT_TRUE(map.try_emplace("a", 2).second);
  const auto again = map.try_emplace("b", 9);
  EXPECT_FALSE(again.second);
  EXPECT_EQ(again.first->second, 1);  // the present value is kept
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "a"}));
  map["c"] = 3;
  // Overwriting leaves a in its second place; only the new key c goes to the end.
  map.insert_or_assign("a", 5);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(map.at("a"), 5);
  EXPECT_THROW(map.at("missing"), std::out_of_range);
}

TEST(TableMap, LooksUpTextKeysWithoutMakingAString) {
  TableMap<std::string, int> map{{"LOC_A", 1}, {"LOC_B", 2}};
  EXPECT_TRUE(map.contains(std::string_view("LOC_B")));
  EXPECT_EQ(map.find("LOC_A")->second, 1);
  EXPECT_EQ(map.find(std::string_view("LOC_C")), map.end());
  EXPECT_EQ(map.count("LOC_A"), 1U);
}

TEST(TableMap, FindsEveryKeyThroughGrowth) {
  // Multiples of 4096 share their low bits: a map indexing by the raw value
  // would pile them into one run of slots.
  TableMap<int32_t, int32_t> map;
  // The largest key, 19999 * 4096 = 81915904, still fits in int32_t.
  for (int32_t i = 0; i < 20000; ++i) {
    ASSERT_TRUE(map.try_emplace(i * 4096, i).second);
  }
  for (int32_t i = 0; i < 20000; ++i) {
    ASSERT_EQ(map.at(i * 4096), i);
  }
  EXPECT_FALSE(map.contains(1));
  // Key 28672 already holds 7; the loop below would meet -1 in its place if the refused insert had
  // written.
  EXPECT_FALSE(map.try_emplace(4096 * 7, -1).second);
  int32_t expected = 0;
  // The values went in as 0, 1, 2 and so on, so a plain counter shows that growth kept the order.
  for (const auto& [key, value] : map) ASSERT_EQ(value, expected++);
}

TEST(TableMap, ReservedCopiedAndMovedMapsStayWhole) {
  TableMap<int64_t, std::string> map;
  map.reserve(1000);
  // Fills exactly the 1000 entries reserved, -500 to 499; the insert of key 1000 after the move is
  // the first beyond them.
  for (int64_t i = -500; i < 500; ++i) map.try_emplace(i, std::to_string(i));
  TableMap<int64_t, std::string> copy = map;
  EXPECT_EQ(copy, map);
  TableMap<int64_t, std::string> moved = std::move(copy);
  EXPECT_EQ(moved.at(-500), "-500");
  EXPECT_EQ(moved.size(), 1000U);
  moved.try_emplace(1000, "new");
  EXPECT_EQ(Keys(moved).back(), 1000);
  moved.clear();
  EXPECT_TRUE(moved.empty());
  EXPECT_FALSE(moved.contains(0));
  // A cleared map has to take new keys again, and the look-up must find them among whatever
  // storage it kept.
  moved[3] = "three";
  EXPECT_EQ(moved.at(3), "three");
}

}  // namespace
}  // namespace vyk::quillon::data
