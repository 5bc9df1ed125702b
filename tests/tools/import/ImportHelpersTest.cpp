// The helpers importers share: boost groups, row runs, properties and numbered column pairs.
#include <gtest/gtest.h>

#include "records/CSVToJSONUtil.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/tables/BoostsJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using quillon::data::ItemValueType;
using Util = vyk::import::CSVToJSONUtil;

CSVData BoostGroups(std::vector<std::vector<std::string>> pRows) {
  pRows.insert(pRows.begin(), {"Reference", "Boost"});
  return Table(pRows, "BoostGroup.tsv");
}

TEST(BoostGroups, IdsInRowOrder) {
  CSVDataBag bag;
  // The rows of A lie apart, with B and C between them, and their boosts run third, second, first.
  // Collecting just one adjacent run, or sorting the names, would give a different answer.
  bag.Add("BoostGroup.tsv", BoostGroups({{"B", "x"}, {"B", "y"}, {"C", "z"}, {"A", "third"}, {"B", "w"}, {"B", "q"},
                                         {"B", "r"}, {"B", "s"}, {"A", "second"}, {"B", "t"}, {"B", "u"}, {"A", "first"}}));
  EXPECT_EQ(Util::GetBoostIds("A", bag),
            (std::vector<int32_t>{Util::GetStringHash("third"), Util::GetStringHash("second"),
                                  Util::GetStringHash("first")}));
  // An unknown group is an error and not an empty list, so a mistyped group name is noticed.
  EXPECT_EQ(FailureOf([&] { Util::GetBoostIds("None", bag); }),
            "Asked for a Cell that didn't exist in file: [BoostGroup.tsv] name: [None], column: [Reference]");
}

TEST(BoostGroups, RepeatedPairsStop) {
  CSVDataBag good;
  // The same boost in two groups is allowed; what may not repeat is the pair of group and boost.
  good.Add("BoostGroup.tsv", BoostGroups({{"A", "x"}, {"B", "x"}}));
  EXPECT_NO_THROW(BoostsJSONData::ValidateBoostsData(good));
  CSVDataBag bad;
  bad.Add("BoostGroup.tsv", BoostGroups({{"A", "x"}, {"A", "y"}, {"A", "x"}, {"B", "y"}, {"B", "y"}}));
  EXPECT_EQ(FailureOf([&] { BoostsJSONData::ValidateBoostsData(bad); }),
            "Boosts Groups contain duplicate data! [A, x] (line 4) [B, y] (line 6) in BoostGroup.tsv");
  CSVDataBag none;
  // A bag without the table passes: there is nothing to check.
  EXPECT_NO_THROW(BoostsJSONData::ValidateBoostsData(none));
}

TEST(ImportHelpers, RowRunsAndPresence) {
  // Tank rows are 1, 2 and 4, with a Jeep at 3. The last two rows are shorter than the header and
  // have no Other cell.
  const CSVData table = Table({{"Name", "Other"}, {"Tank_1", "a"}, {"Tank_2", ""}, {"Jeep_1"}, {"Tank_3"}});
  int32_t first = -1;
  int32_t last = -1;
  // Finds the first unbroken run of names starting with Tank, so the answer is 1 to 2 and row 4 is
  // left out.
  Util::GetFirstLastRowIndexes("Name", "Tank", table, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  // No match sets both to 0. That is the header row, so it cannot be mistaken for a data row, but
  // a caller has to test for it before looping.
  Util::GetFirstLastRowIndexes("Name", "Bike", table, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
  EXPECT_TRUE(Util::HasValueUnderHeader(table, "Other", 1));
  // An empty cell and, below, an absent column both count as having no value; neither is an error.
  EXPECT_FALSE(Util::HasValueUnderHeader(table, "Other", 2));
  EXPECT_FALSE(Util::HasValueUnderHeader(table, "Missing", 1));
  EXPECT_TRUE(Util::HasValuesUnderHeaders(table, {"Name", "Other"}, 1));
  EXPECT_FALSE(Util::HasValuesUnderHeaders(table, {"Name", "Missing"}, 1));
  // With no headers to check, the answer is true.
  EXPECT_TRUE(Util::HasValuesUnderHeaders(table, {}, 2));
}

TEST(ImportHelpers, Properties) {
  const CSVData table = Table({{"Key", "Value"}, {"speed", "50%"}, {"count", "3"}, {"empty", ""}}, "P.tsv");
  // EXPECT_EQ compares floats exactly, so the expected value is spelled as a product and not as a
  // rounded decimal.
  EXPECT_EQ(Util::GetPropertyAsFloat(table, "Key", "Value", "speed"), 50.0F * 0.01F);
  EXPECT_EQ(Util::GetPropertyAsInt(table, "Key", "Value", "count"), 3);
  // With a default given, a missing key and an empty value both fall back to it. Without one, each
  // stops with its own message.
  EXPECT_EQ(Util::GetPropertyAsFloat(table, "Key", "Value", "missing", 2.5F), 2.5F);
  EXPECT_EQ(Util::GetPropertyAsInt(table, "Key", "Value", "empty", 9), 9);
  EXPECT_EQ(FailureOf([&] { Util::GetPropertyAsFloat(table, "Key", "Value", "missing"); }),
            "Could not find propety key [missing] in Column [Key] in file [P.tsv]");
  // The row in this message is the table index with the header as 0, so [3] is the fourth line.
  EXPECT_EQ(FailureOf([&] { Util::GetPropertyAsInt(table, "Key", "Value", "empty"); }),
            "Could not find propety value under [Value] in row [3] in file [P.tsv]");
}

TEST(ImportHelpers, ItemValueKinds) {
  const std::vector<std::string> headers = {"ValueType1", "ValueAmount1", "ValueType2", "ValueAmount2",
                                            "ValueType3", "ValueAmount3", "ValueType4", "ValueAmount4"};
  struct Case {
    std::vector<std::string> row;
    ItemValueType type;
  };
  // The kind follows from the set of keys in the row. Boost with Time is a Boost, but Boost with
  // BaseValue, PerLevelValue and MaxLevel is Gear; Time alone counts as an Amount, and a row
  // without keys is a Consumable.
  const Case cases[] = {
      {{"Boost", "SpeedBoost", "Time", "1h"}, ItemValueType::Boost},
      {{"Boost", "b", "BaseValue", "1", "PerLevelValue", "2", "MaxLevel", "5"}, ItemValueType::Gear},
      {{"Time", "2h"}, ItemValueType::Amount},
      {{"Amount", "10"}, ItemValueType::Amount},
      {{"ResourceType", "Food", "ResourceAmount", "10"}, ItemValueType::Resource},
      {{"Percent", "5%"}, ItemValueType::Percent},
      {{"Tree", "Loot"}, ItemValueType::ProbabilityTree},
      {{}, ItemValueType::Consumable},
  };
  for (const Case& c : cases) {
    const CSVData table = Table({headers, c.row});
    EXPECT_EQ(Util::GetItemValueType(table, 1), c.type) << (c.row.empty() ? "" : c.row[0]);
  }
  const CSVData table = Table({headers, {"Time", "2h"}, {}, {"Amount", "3,000,000,000"}}, "Items.tsv");
  // A time is turned into seconds: 2 * 3600 = 7200.
  EXPECT_EQ(Util::GetItemAmountValue(table, 1), 7200);
  // 3,000,000,000 is above the 32-bit maximum of 2,147,483,647, so the amount has to be carried in
  // 64 bits.
  EXPECT_EQ(Util::GetItemAmountValue(table, 3), 3000000000LL);
  // Index 2 is reported as row 3: this message counts from 1, unlike the property messages.
  EXPECT_EQ(FailureOf([&] { Util::GetItemAmountValue(table, 2); }),
            "could not Find Key [Amount] under headers [ValueType#] in row 3 of Items.tsv");
}

TEST(ImportHelpers, ItemResourceAndGearValues) {
  CSVDataBag bag;
  bag.Add("ResourceIDs.tsv", Table({{"Type", "Id"}, {"Food", "7"}}));
  const CSVData table = Table({{"ValueType1", "ValueAmount1", "ValueType2", "ValueAmount2"},
                               {"ResourceType", "Food", "ResourceAmount", "-2,147,483,648"},
                               {"MaxLevel", "4294967301"},
                               {"ResourceType", "Food", "ResourceAmount", "4294967297"},
                               {"ResourceType", "Food", "ResourceAmount", "2147483648"}},
                              "Items.tsv");
  // The lowest 32-bit number, with thousands separators, is still accepted.
  const auto amount = Util::GetItemResourceValue(table, bag, 1);
  EXPECT_EQ(amount.ResourceType, 7);
  EXPECT_EQ(amount.Amount, -2147483648LL);
  // An amount outside 32 bits stops with its cell instead of keeping its low bits.
  EXPECT_EQ(FailureOf([&] { Util::GetItemResourceValue(table, bag, 3); }),
            "Items.tsv:4:ValueAmount2: Resource amount does not fit a 32-bit INT! (value \"4294967297\", expected a whole number from -2,147,483,648 to 2,147,483,647)");
  // 2147483648 is one above the upper limit, so the bound itself is tested and not just a far
  // larger value.
  EXPECT_NE(FailureOf([&] { Util::GetItemResourceValue(table, bag, 4); }), "");
  // 4294967301 is 2^32 + 5. The gear level keeps the low 32 bits and gives 5, where a resource
  // amount of that size is refused.
  EXPECT_EQ(Util::GetItemGearMaxLevel(table, 2), 5);
  EXPECT_EQ(Util::GetItemValue(table, "ResourceType", 1), "Food");
}

TEST(ImportHelpers, BuildingBenefits) {
  const CSVData table = Table({{"Benefit_ID_1", "Benefit_Value_1", "Benefit_ID_2", "Benefit_Value_2"},
                               {"Storage", "1,000", "Speed", "25%"}});
  // Speed is in the second numbered pair, so the search has to go on past Benefit_ID_1.
  EXPECT_TRUE(Util::HasBuildingBenefit(table, "Speed", 1));
  EXPECT_FALSE(Util::HasBuildingBenefit(table, "Gold", 1));
  // The last argument is what comes back when the row lacks the benefit. Storage is there, so -1
  // is not used; Gold is not, so the last check gets its 1.5.
  EXPECT_EQ(Util::GetBuildingBenefitAsInt(table, "Storage", 1, -1), 1000);
  EXPECT_EQ(Util::GetBuildingBenefitAsPercent(table, "Speed", 1, 0.0F), 25.0F * 0.01F);
  EXPECT_EQ(Util::GetBuildingBenefitAsFloat(table, "Gold", 1, 1.5F), 1.5F);
}

}  // namespace
}  // namespace vyk::import
