// The source registry of an import run and the obtainable columns it builds records from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "records/CSVToJSONUtil.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/tables/CSVDataBag.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using quillon::CSVToJSONUtil;

class SourceRegistry : public ScratchFolder {};

TEST_F(SourceRegistry, ATableIsReadOnceAndShared) {
  WriteFile(root / "TSVs" / "Logic" / "Conditions.tsv", "Reference\nfirst\n");
  CSVDataBag bag(root.string());
  CSVData& first = bag.Conditions();
  // Changing the file after the first request changes nothing for this run.
  WriteFile(root / "TSVs" / "Logic" / "Conditions.tsv", "Reference\nsecond\n");
  CSVData& second = bag.GetCSVData("Conditions.tsv");
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.GetCell("Reference", 1), "first");
}

TEST_F(SourceRegistry, SourcesWithoutFiles) {
  CSVDataBag bag(root.string());
  // A name that can name no file, and a table a world may lack, are empty; the lacking table is
  // named for the run's warning. Any other table not found fails, naming the file and the folder.
  EXPECT_EQ(bag.AllianceStore().width(), 0);
  EXPECT_EQ(bag.AllianceStore().height(), 0);
  EXPECT_EQ(bag.AllianceGifts().height(), 0);
  EXPECT_EQ(bag.AbsentTables(), std::vector<std::string>{"AllianceGifts.tsv"});
  const std::string missing =
      "no design table \"Items.tsv\" in any folder below " + (root / "TSVs").string() + " (the import needs it)";
  EXPECT_EQ(FailureOf([&] { bag.Items(); }), missing);
  EXPECT_EQ(FailureOf([&] { bag.GetCSVData("Items"); }), missing);  // every request, the extension added
  // A registry without a data folder gives an empty table whose first header look-up stops.
  CSVDataBag added;
  EXPECT_EQ(FailureOf([&] { added.Items().GetCell("Reference", 1); }),
            "Could not find header : Reference in (no design table Items.tsv below TSVs)");
  EXPECT_EQ(added.GlobalTypes().DisplayName(), "(no design table Global_Types.tsv below TSVs)");
}

// A registry of the global tables and the own tables of two type words.
CSVDataBag ObtainableBag() {
  CSVDataBag bag;
  bag.Add("Global_Types.tsv", Table({{"Id", "Type"}, {"0", "InventoryItem"}, {"1", "Resource"}, {"4", "Gear"},
                                     {"12", "Currency"}},
                                    "Global_Types.tsv"));
  bag.Add("Generic_Obtainable.tsv", Table({{"Type", "SubType"}, {"Currency", "Gold"}, {"Cosmetic", "Banner"},
                                           {"resource", "Food"}, {"", ""}},
                                          "Generic_Obtainable.tsv"));
  bag.Add("ResourceIDs.tsv", Table({{"Type", "Id"}, {"Food", "7"}, {"Wood", "8"}}, "ResourceIDs.tsv"));
  bag.Add("Items.tsv", Table({{"Reference"}, {"Sword"}}, "Items.tsv"));
  bag.Add("Gear_Definitions.tsv", Table({{"Reference"}, {"Helmet"}}, "Gear_Definitions.tsv"));
  return bag;
}

TEST(ObtainableColumns, TypeAndSubtypeIds) {
  CSVDataBag bag = ObtainableBag();
  struct Case {
    const char* type;
    const char* subType;
    int32_t typeId;
    int32_t subTypeId;
  };
  const Case cases[] = {
      // A resource's subtype is its Id, not the hash of its name.
      {"Resource", "Food", 1, 7},
      {"InventoryItem", "Sword", 0, CSVToJSONUtil::GetStringHash("Sword")},
      // Listed in both tables: the set id wins.
      {"Currency", "Gold", 12, CSVToJSONUtil::GetStringHash("Gold")},
      // Only a generic type: the hash of its name.
      {"Cosmetic", "Banner", CSVToJSONUtil::GetStringHash("Cosmetic"), CSVToJSONUtil::GetStringHash("Banner")},
      // Type word and subtype found on different rows pass.
      {"Cosmetic", "Gold", CSVToJSONUtil::GetStringHash("Cosmetic"), CSVToJSONUtil::GetStringHash("Gold")},
      // Lower-case "resource" is a generic type: its subtype is hashed.
      {"resource", "Food", CSVToJSONUtil::GetStringHash("resource"), CSVToJSONUtil::GetStringHash("Food")},
  };
  for (const Case& c : cases) {
    const auto obtainable = bag.GenerateObtainable(c.type, c.subType, 5);
    EXPECT_EQ(obtainable.Type, c.typeId) << c.type;
    EXPECT_EQ(obtainable.SubType, c.subTypeId) << c.subType;
    EXPECT_EQ(obtainable.Amount, 5);
  }
  const auto relative = bag.GenerateRelativeObtainable("Resource", "Wood", 1.5F);
  EXPECT_EQ(relative.Type, 1);
  EXPECT_EQ(relative.SubType, 8);
  EXPECT_EQ(relative.Multiplier, 1.5F);
}

TEST(ObtainableColumns, Failures) {
  CSVDataBag bag = ObtainableBag();
  EXPECT_EQ(FailureOf([&] { bag.GenerateObtainable("Gear", "Sword", 1); }),
            "Bad Obtainable Gear Data. Item [Sword] does not exist (expected a Reference of Gear_Definitions.tsv)");
  EXPECT_EQ(FailureOf([&] { bag.GenerateObtainable("Currency", "Nothing", 1); }),
            "No idea what the Obtainable Type is: [Currency] (expected a SubType of Generic_Obtainable.tsv)");
  EXPECT_EQ(FailureOf([&] { bag.GetGlobalTypeFromName("Nope"); }),
            "CSVDataBag was requested a GlobalTypeFromName with a bad name, type does not exist: [Nope] (expected a Type of Global_Types.tsv or Generic_Obtainable.tsv)");
  // The empty subtype of an empty generic row passes the check and has no id.
  EXPECT_NE(FailureOf([&] { bag.GenerateObtainable("Currency", "", 1); }).find("GetStringHash just hashed"),
            std::string::npos);
  // A table of a type word that the run lacks stops at its header.
  EXPECT_EQ(FailureOf([&] { bag.GenerateObtainable("Unit", "Tank", 1); }),
            "Asked for a Cell in a Header that didn't exist! FileName: [(no design table Unit.tsv below TSVs)], "
            "Header: [Reference], CellName: [Tank]");
}

TEST(ObtainableColumns, RepeatedGlobalTypeStops) {
  CSVDataBag bag;
  bag.Add("Global_Types.tsv", Table({{"Id", "Type"}, {"0", "A"}, {"1", "A"}}, "Global_Types.tsv"));
  EXPECT_EQ(FailureOf([&] { bag.GetGlobalTypeFromName("A"); }),
            "Global type [A] is listed twice in Global_Types.tsv (line 3)");
}

TEST(ObtainableColumns, TheBoostableFormKeepsTheAmountObject) {
  CSVDataBag bag = ObtainableBag();
  auto amount = std::make_shared<quillon::data::BoostableLong>();
  amount->Value = 40;
  const auto obtainable = bag.GenerateObtainable("Resource", "Food", amount);
  EXPECT_EQ(obtainable.Amount.get(), amount.get());
  EXPECT_EQ(obtainable.Type, 1);
  EXPECT_EQ(obtainable.SubType, 7);
}

}  // namespace
}  // namespace vyk::import
