// Boostable numbers raised by the published boost record and by explicit lists, and the
// aggregation of boosts by id.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "core/DataCenter.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BoostableUtil.h"
#include "data/core/GameUtil.h"

namespace vyk::quillon {
namespace {

using data::Boost;

// Feeds known boosts to BoostableUtil::GetValue and GameUtil::GetAggregateAppliedBoosts and
// compares the results with sums worked out by hand. A test calls Publish first, then fills the
// returned record; GetValue finds that same record through the center. The other GetValue form
// takes an explicit list of boosts and needs no center. Both forms add the flat amounts to the
// number, multiply by one plus the summed fractions, and drop the rest when the result is an
// integer.
class BoostsTest : public ::testing::Test {
 protected:
  // Registers the record and hands back the same shared object, so boosts set on it after this
  // call are visible to readers of the center.
  std::shared_ptr<BoostSharedData> Publish() {
    auto boosts = std::make_shared<BoostSharedData>();
    center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
    return boosts;
  }
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
};

TEST_F(BoostsTest, PlayerBoostWinsOverAllianceAndAnIdListedTwiceCountsTwice) {
  auto boosts = Publish();
  boosts->SetPlayerBoost(Boost(7, 10, 0.1F));
  boosts->SetAllianceBoost(Boost(7, 1000, 5.0F));  // shadowed by the player's boost of id 7
  boosts->SetAllianceBoost(Boost(8, 1, 0.0F));
  // The fractions are summed, not compounded: id 7 listed twice gives 1 + 0.1 + 0.1 = 1.2.
  // Compounding would give 120 * 1.21 = 145.2 and so 145.
  const data::BoostableLong number(100, {7, 7}, "Player");
  EXPECT_EQ(BoostableUtil::GetValue(number, *center), 144);  // (100 + 20) * 1.2

  // The alliance's boost 8 still counts because the player has no boost with that id. The product
  // is 111 * 1.1 = 122.1, cut to 122.
  const data::BoostableLong withAlliance(100, {7, 8, 9}, "Player");
  EXPECT_EQ(BoostableUtil::GetValue(withAlliance, *center), 122) << "(100 + 10 + 1) * 1.1: 8 from the alliance, 9 held by nobody";
}

TEST_F(BoostsTest, ListRuleAppliesEveryMatchingBoostInDoublePrecision) {
  const data::BoostableLong number(100, {7, 7}, "Player");
  // Each listed id picks up each entry that has that id, so two listings times two entries make
  // four applications: 4 * 10 flat and 4 * 0.1 in the fraction.
  const std::vector<Boost> list = {Boost(7, 10, 0.1F), Boost(7, 10, 0.1F)};
  EXPECT_EQ(BoostableUtil::GetValue(number, list), 196);  // (100 + 40) * 1.4
  // Id 3 matches no entry in the list, so the number comes back unraised.
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableLong(100, {3}, "Player"), list), 100);
  EXPECT_EQ(BoostableUtil::GetValue(std::shared_ptr<const data::BoostableLong>(), list), 0);
  // Single precision would give 16777217 * 1 = 16777216; the list rule keeps the unit.
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableLong(16777216, {1}, ""), {Boost(1, 1, 0.0F)}), 16777217);
}

TEST_F(BoostsTest, ValueFormsTruncateTowardZeroInSinglePrecision) {
  auto boosts = Publish();
  boosts->SetPlayerBoost(Boost(1, 0, 0.5F));
  boosts->SetPlayerBoost(Boost(2, 0, -0.5F));
  struct Case {
    int32_t id;
    int32_t intValue;
    int32_t expectedInt;
    float expectedFloat;
  };
  // The rows cover a raise (3 * 1.5 = 4.5, cut to 4), a reduction (3 * 0.5 = 1.5, cut to 1), a
  // negative number, and an id without a boost. The negative row separates truncation from
  // flooring: -1.5 must become -1, while a floor would give -2.
  const Case cases[] = {{1, 3, 4, 4.5F}, {2, 3, 1, 1.5F}, {2, -3, -1, -1.5F}, {5, 3, 3, 3.0F}};
  for (const auto& c : cases) {
    EXPECT_EQ(BoostableUtil::GetValue(data::BoostableInt(c.intValue, {c.id}, "Player"), *center), c.expectedInt)
        << c.id << " " << c.intValue;
    // The float form uses the same product but keeps its fractional part.
    EXPECT_EQ(BoostableUtil::GetValue(data::BoostableFloat(static_cast<float>(c.intValue), {c.id}, "Player"), *center),
              c.expectedFloat);
  }
  // Single precision: 16777217 is not a float, so the long form loses the unit.
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableLong(16777217, {5}, ""), *center), 16777216);
}

TEST_F(BoostsTest, OutOfRangeResultsSaturate) {
  auto boosts = Publish();
  boosts->SetPlayerBoost(Boost(1, 0, 1.0F));
  // A NaN fraction turns the whole product into NaN, which no range comparison catches, so it
  // needs its own outcome: 0.
  boosts->SetPlayerBoost(Boost(2, 0, std::numeric_limits<float>::quiet_NaN()));
  // Doubling the largest int32_t leaves the range. C++ leaves an out-of-range conversion from
  // floating point to integer undefined, so the result has to be clamped before the cast.
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableInt(std::numeric_limits<int32_t>::max(), {1}, ""), *center),
            std::numeric_limits<int32_t>::max());
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableLong(std::numeric_limits<int64_t>::min(), {1}, ""), *center),
            std::numeric_limits<int64_t>::min());
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableLong(5, {2}, ""), *center), 0) << "NaN";
  // The list form computes in double precision, yet it needs the same clamp at the int64_t limit.
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableLong(std::numeric_limits<int64_t>::max(), {1}, ""),
                                    std::vector<Boost>{Boost(1, 0, 1.0F)}),
            std::numeric_limits<int64_t>::max());
}

TEST_F(BoostsTest, WithoutARecordOrANumberNothingIsRaisedOrDereferenced) {
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableLong(42, {7}, "Player"), *center), 42);
  EXPECT_EQ(BoostableUtil::GetValue(std::shared_ptr<const data::BoostableInt>(), *center), 0);
  // This check must stay ahead of the GetDataContainer call below, which creates the container
  // that is expected to be absent here.
  EXPECT_EQ(center->FindContainer(BoostSharedData::KEY), nullptr) << "reading publishes nothing";
  // A container made by a subscriber before the publisher holds no record yet.
  center->GetDataContainer<BoostSharedData>(BoostSharedData::KEY);
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableFloat(2.5F, {7}, "Player"), *center), 2.5F);
  EXPECT_TRUE(GameUtil::GetAggregateAppliedBoosts(center.get()).empty());
  auto boosts = Publish();
  EXPECT_EQ(boosts->GetBoostedNumber(std::shared_ptr<const data::BoostableFloat>()), 0.0F);
}

TEST_F(BoostsTest, AggregatesByIdInFirstSeenOrder) {
  const std::vector<Boost> input = {Boost(1, 5, 0.1F), Boost(2, 0, 0.2F), Boost(1, 7, 0.05F)};
  // Id 1 keeps its first position and collects 5 + 7 = 12; its second entry adds to the first and
  // makes no new one.
  const auto aggregated = GameUtil::GetAggregateAppliedBoosts(input);
  ASSERT_EQ(aggregated.size(), 2U);
  // The expected fraction repeats the float addition, so the comparison does not depend on how a
  // literal 0.15F is rounded.
  EXPECT_EQ(aggregated[0], Boost(1, 12, 0.1F + 0.05F));
  EXPECT_EQ(aggregated[1], Boost(2, 0, 0.2F));
  EXPECT_EQ(input[0], Boost(1, 5, 0.1F)) << "the input is not changed";

  auto boosts = Publish();
  boosts->SetAllianceBoost(Boost(3, 1, 0.0F));
  boosts->SetPlayerBoost(Boost(4, 2, 0.0F));
  boosts->SetPlayerBoost(Boost(3, 4, 0.0F));
  std::vector<Boost> all;
  // Player boosts come first, in the order they were set, then alliance boosts, even though the
  // alliance boost was set before them. Both entries of id 3 are listed.
  boosts->GetAllAppliedBoosts(all);
  EXPECT_EQ(all, (std::vector<Boost>{Boost(4, 2, 0.0F), Boost(3, 4, 0.0F), Boost(3, 1, 0.0F)}));
  // Aggregation adds the player's and the alliance's amounts for id 3, 4 + 1 = 5. This differs
  // from GetValue, where the player's boost hides the alliance's.
  EXPECT_EQ(GameUtil::GetAggregateAppliedBoosts(center.get()),
            (std::vector<Boost>{Boost(4, 2, 0.0F), Boost(3, 5, 0.0F)}));
}

TEST(BoostableNumberTest, BoostIdsViewIsOneObjectThatSeesLaterAdditions) {
  data::BoostableLong number(1, {3}, "Player");
  const std::vector<int32_t>& first = number.GetBoostIds();
  // Growing the vector may move its elements, but the reference names the vector itself and so
  // stays valid.
  number.boostIds.push_back(4);
  EXPECT_EQ(&number.GetBoostIds(), &first);
  EXPECT_EQ(first, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(static_cast<int64_t>(number), 1);
  EXPECT_EQ(data::BoostableInt::NumberType, "System.Int32");
  EXPECT_EQ(data::BoostableFloat().BoostableBy, "");
}

}  // namespace
}  // namespace vyk::quillon
