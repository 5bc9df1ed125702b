/*
 * Checks the arithmetic of obtainables, which are amounts tagged with a type and a sub type, and
 * the inventory records that hold such amounts and let them grow with time. The first tests work
 * on plain values and lists: float and like-kind arithmetic, hashing, text and flattening. The
 * fixture-based tests drive one inventory through a fake clock, so a quantity follows from the
 * stored base, its rate and the clock value the test sets. Updates write the records; handles,
 * queries and cost checks read them back at the current clock time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "core/OrderedMap.h"
#include "economy/inventory/InventorySharedDataInternal.h"
#include "tests/app/FakeTime.h"

namespace vyk::quillon {
namespace {

using data::Obtainable;
// RESOURCE and GEAR go in the type position, FOOD and METAL in the sub type position. RESOURCE and
// METAL are both 1, so only the position tells them apart.
constexpr int32_t RESOURCE = 1;
constexpr int32_t FOOD = 0;
constexpr int32_t METAL = 1;
constexpr int32_t GEAR = 4;

// Multiplication takes the ceiling, so 2.5 becomes 3 and -2.5 becomes -2, while + and - cut off
// the fraction, so -4.1 becomes -4. The math is single precision: 100 * 1.1F rounds to exactly
// 110, where a double product would lie just above it and go up to 111. For the same reason
// 16777217, which is 2^24 + 1, comes back as 16777216 even when multiplied by 1.
TEST(ObtainableFloatTest, MultiplyRoundsUpAndShiftsTruncateTowardZero) {
  struct Case {
    int64_t amount;
    char op;
    float operand;
    int64_t expected;
  } cases[] = {
      {10, '*', 0.25F, 3},  {-10, '*', 0.25F, -2}, {7, '*', 0.5F, 4},   {-7, '*', 0.5F, -3},
      {100, '*', 1.1F, 110}, {5, '+', 0.9F, 5},    {5, '-', 0.9F, 4},   {-5, '+', 0.9F, -4},
      {10, '-', 0.5F, 9},   {16777217, '*', 1.0F, 16777216}, {16777217, '+', 0.0F, 16777216},
  };
  for (const auto& c : cases) {
    const Obtainable value{RESOURCE, FOOD, c.amount};
    // An operator other than '*' and '+' falls through to subtraction.
    const Obtainable result = c.op == '*' ? value * c.operand : c.op == '+' ? value + c.operand : value - c.operand;
    EXPECT_EQ(result, (Obtainable{RESOURCE, FOOD, c.expected})) << c.amount << c.op << c.operand;
    EXPECT_EQ(value.Amount, c.amount) << "the operand is unchanged";
  }
  // Converting NaN or infinity to an integer is undefined in C++, so the multiplication has to
  // settle both itself: NaN gives 0 and positive infinity gives the largest amount.
  EXPECT_EQ((Obtainable{1, 0, 5} * std::numeric_limits<float>::quiet_NaN()).Amount, 0);
  EXPECT_EQ((Obtainable{1, 0, 5} * std::numeric_limits<float>::infinity()).Amount, std::numeric_limits<int64_t>::max());
}

TEST(ObtainableArithmeticTest, LikeKindsCombineAndUnlikeKindsGiveACopyOfTheLeft) {
  const Obtainable food{RESOURCE, FOOD, 100};
  EXPECT_EQ(food + Obtainable(RESOURCE, FOOD, 50), (Obtainable{RESOURCE, FOOD, 150}));
  EXPECT_EQ(food - Obtainable(RESOURCE, FOOD, 150), (Obtainable{RESOURCE, FOOD, -50})) << "no clamping at zero";
  EXPECT_EQ(food * Obtainable(RESOURCE, FOOD, 3), (Obtainable{RESOURCE, FOOD, 300}));
  // The sub types differ, so the 50 is dropped without an error and the sum is just the left side.
  Obtainable copy = food + Obtainable(RESOURCE, METAL, 50);
  EXPECT_EQ(copy, food);
  copy.Amount = 1;
  EXPECT_EQ(food.Amount, 100) << "changing the result leaves the left operand alone";
  const Obtainable big{RESOURCE, FOOD, std::numeric_limits<int64_t>::max()};
  EXPECT_EQ((big + Obtainable(RESOURCE, FOOD, 1)).Amount, std::numeric_limits<int64_t>::min()) << "wraps";
}

TEST(ObtainableArithmeticTest, EqualityHashAndText) {
  const Obtainable a{1, 0, 500};
  EXPECT_EQ(a, (Obtainable{1, 0, 500}));
  // Equal values must hash alike, or hashed containers would miss them.
  EXPECT_EQ(GetHashCode(a), GetHashCode(Obtainable{1, 0, 500}));
  EXPECT_NE(a, (Obtainable{1, 0, 501}));
  EXPECT_EQ(data::ToString(a), "[Type=1, SubType=0, Amount=500]");
  // 7 ^ 9 ^ (low ^ high) of 0x0000000300000005: 7 ^ 9 ^ 6 = 8.
  EXPECT_EQ(GetHashCode(Obtainable{7, 9, 0x0000000300000005LL}), 8);
  // The low and high halves of -1 are both 0xFFFFFFFF and cancel under XOR, leaving 0 ^ 0 ^ 0.
  EXPECT_EQ(GetHashCode(Obtainable{0, 0, -1}), 0) << "both halves all ones";
  EXPECT_EQ((data::ResourceAmount{500, 2}.ToString()), "[Resource: Amount=500, ResourceType=2]");
  // With only an id given, the amount defaults to 1.
  EXPECT_EQ(data::ItemAmount(42).Amount, 1);
}

TEST(ObtainableArithmeticTest, GetEnumerableWalksBothLevelsInOrder) {
  library::OrderedMap<int32_t, library::OrderedMap<int32_t, int64_t>> nested;
  // The keys go in unsorted, 4 before 1 and 2 before 0, so the expected list shows that insertion
  // order counts and not key order.
  nested[4].insert_or_assign(9, 1);
  nested[1].insert_or_assign(2, 5);
  nested[1].insert_or_assign(0, 7);
  nested[3];  // an empty inner table yields nothing
  EXPECT_EQ(data::GetEnumerable(nested), (std::vector<Obtainable>{{4, 9, 1}, {1, 2, 5}, {1, 0, 7}}));
  EXPECT_TRUE(data::GetEnumerable(library::OrderedMap<int32_t, library::OrderedMap<int32_t, int64_t>>{}).empty());
}

// In the first case the walk meets FOOD 7, then METAL 5, then FOOD 10, which joins the FOOD entry
// already placed: 17 and 5, with FOOD in front. A pair whose sum is 0 stays in the list.
TEST(ObtainableListTest, FlattenWalksBackwardsAndKeepsFirstMetOrder) {
  using E = data::ObtainableExtensions;
  struct Case {
    std::vector<Obtainable> input;
    std::vector<Obtainable> expected;
  } cases[] = {
      {{{1, FOOD, 10}, {1, METAL, 5}, {1, FOOD, 7}}, {{1, FOOD, 17}, {1, METAL, 5}}},
      {{{GEAR, 8, 1}, {1, METAL, 5}, {1, FOOD, 10}, {1, FOOD, 7}}, {{1, FOOD, 17}, {1, METAL, 5}, {GEAR, 8, 1}}},
      {{{1, METAL, 5}, {GEAR, 8, 1}, {1, FOOD, 7}}, {{1, FOOD, 7}, {1, METAL, 5}, {GEAR, 8, 1}}},
      {{{1, FOOD, 10}, {1, FOOD, -10}}, {{1, FOOD, 0}}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(E::Flatten(c.input), c.expected);
  std::vector<Obtainable> list{{1, FOOD, 7}, {1, METAL, -7}};
  const auto original = list;
  auto copy = E::AsCopy(list);
  // Multiply changes the list in place and returns that same list; AsCopy is what keeps the source
  // untouched. The amounts 3.5 and -3.5 round up to 4 and -3.
  EXPECT_EQ(&E::Multiply(copy, 0.5F), &copy);
  EXPECT_EQ(copy, (std::vector<Obtainable>{{1, FOOD, 4}, {1, METAL, -3}}));
  EXPECT_EQ(list, original);
  // The results build on each other: 7.9 and -6.1 truncate to 7 and -6, and taking 1.5 from those
  // gives 5.5 and -7.5, which truncate to 5 and -7.
  E::Add(list, 0.9F);
  EXPECT_EQ(list, (std::vector<Obtainable>{{1, FOOD, 7}, {1, METAL, -6}}));
  E::Subtract(list, 1.5F);
  EXPECT_EQ(list, (std::vector<Obtainable>{{1, FOOD, 5}, {1, METAL, -7}}));
}

class InventoryRecordTest : public ::testing::Test {
 protected:
  // Must be declared before the inventory, which is built with its address and reads the clock
  // through it.
  library::testing::FakeTime time;
  InventorySharedDataInternal inventory{&time};
};

TEST_F(InventoryRecordTest, ProducedAmountsGrowWithRealTimeAndTruncate) {
  time.realTime = 100.0F;
  // The last argument is the number of seconds already elapsed at the update, not a clock reading:
  // 1000 + 0.5 * 10 = 1005 at time 100, and 60 seconds later 1000 + 0.5 * 70 = 1035.
  EXPECT_TRUE(inventory.UpdateObtainable(RESOURCE, FOOD, 1000, 0.5F, 10.0F));
  EXPECT_EQ(inventory.GetObtainableQuantity(RESOURCE, FOOD), 1005);
  time.realTime += 60.0F;
  EXPECT_EQ(inventory.GetObtainableQuantity(RESOURCE, FOOD), 1035);

  inventory.UpdateObtainable(RESOURCE, METAL, 10, 0.3F, 0.0F);
  // The produced part is truncated before it is added: -1.5 becomes -1 and 10 - 1 = 9. Truncating
  // the total of 8.5 would give 8.
  inventory.UpdateObtainable(RESOURCE, 2, 10, -0.3F, 0.0F);
  time.realTime += 5.0F;
  EXPECT_EQ(inventory.GetObtainableQuantity(RESOURCE, METAL), 11) << "1.5 truncated";
  EXPECT_EQ(inventory.GetObtainableQuantity(RESOURCE, 2), 9);
}

TEST_F(InventoryRecordTest, AnUpdateKeepsTheRecordAndCountsOnlyBaseOrRateAsChange) {
  // Asking for a handle creates the missing entry, with amount 0 and no growth, which is why
  // ItemExists is true right after.
  auto handle = inventory.GetVolatileObtainable(RESOURCE, FOOD);
  EXPECT_TRUE(inventory.ItemExists(RESOURCE, FOOD));
  std::vector<Obtainable> listed;
  inventory.GetObtainablesForType(RESOURCE, listed);
  EXPECT_TRUE(listed.empty()) << "an empty entry is not listed";
  EXPECT_EQ(handle.Amount(), 0);
  time.realTime = 1000.0F;
  EXPECT_EQ(handle.Amount(), 0) << "an empty entry stays 0 at every moment";

  EXPECT_TRUE(inventory.UpdateObtainable(RESOURCE, FOOD, 50, 1.0F, 0.0F));
  EXPECT_EQ(handle.Amount(), 50) << "the handle sees the update";
  // Base and rate match the stored ones, so the result is false, yet the 20 elapsed seconds are
  // stored and give 50 + 1 * 20 = 70.
  EXPECT_FALSE(inventory.UpdateObtainable(RESOURCE, FOOD, 50, 1.0F, 20.0F)) << "the timestamp alone is no change";
  EXPECT_EQ(handle.Amount(), 70) << "yet the timestamp moved";
  EXPECT_EQ(handle.ToObtainable(), (Obtainable{RESOURCE, FOOD, 70}));
  EXPECT_TRUE(VolatileObtainable::NIL().IsNil());
  EXPECT_EQ(VolatileObtainable::NIL().ToObtainable(), (Obtainable{0, 0, 0}));

  inventory.Clear();
  // This update creates a new record with 5, while the handle still reads the one that Clear
  // dropped.
  inventory.UpdateObtainable(RESOURCE, FOOD, 5, 0.0F, 0.0F);
  EXPECT_EQ(handle.Amount(), 70) << "a handle taken before Clear keeps the old record";
}

TEST_F(InventoryRecordTest, QueriesLeaveOutNonPositiveQuantitiesButSumsAndLookupsKeepThem) {
  inventory.UpdateObtainable(RESOURCE, FOOD, 30, 0.0F, 0.0F);
  inventory.UpdateObtainable(RESOURCE, METAL, -10, 0.0F, 0.0F);
  inventory.UpdateObtainable(GEAR, 8, 1, 0.0F, 0.0F);
  std::vector<Obtainable> listed;
  inventory.GetObtainablesForType(RESOURCE, listed);
  EXPECT_EQ(listed, (std::vector<Obtainable>{{RESOURCE, FOOD, 30}}));
  EXPECT_EQ(inventory.GetObtainableQuantity(RESOURCE, METAL), -10);
  // The sum takes in the negative entry: 30 - 10 = 20, although the listing above left it out.
  EXPECT_EQ(inventory.GetAllObtainableQuantity(RESOURCE), 20);
  EXPECT_EQ(inventory.GetObtainableQuantity(7, 7), 0);
  EXPECT_FALSE(inventory.ItemExists(7, 7)) << "a look-up creates nothing";
  listed.clear();
  // The predicate filters by type and drops GEAR, the null second filter excludes nothing, and
  // METAL is left out for its negative quantity.
  inventory.GetAllObtainables(listed, [](int32_t t) { return t != GEAR; }, nullptr);
  EXPECT_EQ(listed, (std::vector<Obtainable>{{RESOURCE, FOOD, 30}}));
  EXPECT_EQ(inventory.GetIntelForMerc(5), inventory.GetObtainableQuantity(3, 5));

  InventorySharedDataInternal::Assigned assigned;
  assigned[RESOURCE].insert_or_assign(FOOD, 4);
  inventory.SetAssigned(assigned);
  inventory.Clear();
  EXPECT_EQ(inventory.GetAssignedObtainableQuantity(RESOURCE, FOOD), 4) << "Clear keeps the assigned table";
  EXPECT_EQ(InventoryUtil::GetDataKey(1), "InventorySharedData1");
  EXPECT_EQ(InventoryUtil::GetDataKey(7), "InventorySharedData7");
}

// Two costs of 60 each fit into 100 on their own but add up to 120, so the list is refused, while
// 60 + 40 meets the 100 exactly. An empty list is affordable, and so is a cost of 0 or less for a
// pair that is not held, because its quantity counts as 0.
TEST_F(InventoryRecordTest, CostListsAreSummedPerPairBeforeTheyAreCompared) {
  inventory.UpdateObtainable(RESOURCE, FOOD, 100, 0.0F, 0.0F);
  struct Case {
    std::vector<Obtainable> costs;
    bool affordable;
  } cases[] = {
      {{{RESOURCE, FOOD, 100}}, true}, {{{RESOURCE, FOOD, 101}}, false}, {{{RESOURCE, FOOD, 60}, {RESOURCE, FOOD, 60}}, false},
      {{{RESOURCE, FOOD, 60}, {RESOURCE, FOOD, 40}}, true}, {{}, true}, {{{RESOURCE, 9, 0}}, true}, {{{RESOURCE, 9, -5}}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(inventory.DoesPlayerHaveAtleast(c.costs), c.affordable) << c.costs.size();
}

}  // namespace
}  // namespace vyk::quillon
