// The display package table format and the display package importer.
#include <gtest/gtest.h>

#include "records/CSVToJSONUtil.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/importers/DisplayPackageJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/DisplayPackageReader.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using quillon::CSVToJSONUtil;
using Contents = quillon::data::DisplayPackageContents;

// Pairs are written in the order of the columns that fill them. try_emplace keeps the first value
// of a repeated key.
Contents Package(std::vector<std::pair<std::string, std::string>> pPairs) {
  Contents contents;
  for (auto& [key, value] : pPairs) contents.try_emplace(key, value);
  return contents;
}

// Four data rows give three packages: the row whose first cell is empty is skipped along with its
// other cells. The axe row is shorter than the header row, and the cells it lacks count as empty.
TEST(DisplayPackageTables, RowsBecomePackages) {
  const CSVData table = Table({{"Reference", "Icon", "", "Color", "Icon"},
                               {"sword", "", "ignored", "red", "second"},
                               {"", "skipped"},
                               {"shield", "i_shield", "", "", "other"},
                               {"axe"}},
                              "Items.tsv");
  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumn(table);
  ASSERT_EQ(packages.size(), 3u);
  // The reference under the first header; an empty cell leaves its key out; an empty header
  // is ignored; of two equal headers the first column with a cell on the row counts, so an
  // empty first "Icon" leaves the key to the second.
  EXPECT_EQ(packages.at("sword").contents, Package({{"Reference", "sword"}, {"Color", "red"}, {"Icon", "second"}}));
  // Both Icon columns are filled on this row, so i_shield from column 1 wins over the later cell.
  // The empty Color cell gives no key, not a key with an empty value.
  EXPECT_EQ(packages.at("shield").contents, Package({{"Reference", "shield"}, {"Icon", "i_shield"}}));
  EXPECT_EQ(packages.at("axe").contents, Package({{"Reference", "axe"}}));
  // FromRow counts the header as row 0, so 1 is the sword row.
  EXPECT_EQ(DisplayPackageReader::FromRow(table, 1).contents, packages.at("sword").contents);
  const auto byId = DisplayPackageReader::DisplayPackageByFirstColumnAsId(table);
  EXPECT_EQ(byId.at(CSVToJSONUtil::GetStringHash("sword"))->contents, packages.at("sword").contents);
}

// Registered with a short CTest time bound of its own: a reader that searches the header row
// for every cell of every row takes many seconds on this table.
TEST(DisplayPackageWideTables, EachHeaderIsLookedUpOncePerTable) {
  // The size makes the cost visible: searching up to 5000 headers for each of 5000 cells on 40
  // rows is up to a thousand million string comparisons, against 200,000 cell reads when the
  // headers are resolved once. With much smaller numbers a slow reader would pass unnoticed.
  constexpr int kHeaders = 5000;
  constexpr int kRows = 40;
  Rows rows(1);
  rows[0].push_back("Reference");
  // The modulus is 4990, so columns 1 to 4989 are Key1 to Key4989, column 4990 is Key0, and
  // columns 4991 to 4999 are Key1 to Key9 again. That leaves 4990 different keys, or 4991 entries
  // with Reference.
  for (int x = 1; x < kHeaders; ++x) rows[0].push_back("Key" + std::to_string(x % (kHeaders - 10)));
  for (int y = 1; y <= kRows; ++y) {
    std::vector<std::string> row = {"ref" + std::to_string(y)};
    // Each cell holds its own column number, so a value tells which column it was read from: Key1
    // must be 1, not 4991.
    for (int x = 1; x < kHeaders; ++x) row.push_back(std::to_string(x));
    rows.push_back(std::move(row));
  }
  const CSVData table = Table(rows);
  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumn(table);
  ASSERT_EQ(packages.size(), static_cast<size_t>(kRows));
  const auto& contents = packages.at("ref7").contents;
  EXPECT_EQ(contents.size(), static_cast<size_t>(kHeaders - 10 + 1)) << "each repeated header once, plus the reference";
  EXPECT_EQ(contents.at("Key1"), "1") << "a repeated header keeps its first column";
  EXPECT_EQ(contents.at("Reference"), "ref7");
}

TEST(DisplayPackageTables, RepeatedReferencesAndGroups) {
  const CSVData a = Table({{"Ref", "X"}, {"one", "1"}, {"two", "2"}}, "A.tsv");
  const CSVData b = Table({{"Ref", "X"}, {"three", "3"}, {"one", "again"}}, "B.tsv");
  EXPECT_EQ(FailureOf([&] { DisplayPackageReader::DisplayPackageByFirstColumnAsId(std::vector<const CSVData*>{&a, &b}); }),
            "Duplicate Display Package References detected: [one]\nJust like in Highlander, THERE CAN ONLY BE ONE "
            "(B.tsv, line 3)");
  const CSVData groups = Table({{"Ref", "Model"}, {"Forest", "a"}, {"Lake", "w"}, {"Forest", "b"}});
  DisplayPackageReader::GroupsById byId;
  DisplayPackageReader::DisplayPackageGroupsByFirstColumnAsId(groups, byId);
  // A Lake row stands between the two Forest rows, so grouping must not rely on equal references
  // being adjacent. Within a group the packages keep row order.
  const auto& forest = *byId.at(CSVToJSONUtil::GetStringHash("Forest"));
  ASSERT_EQ(forest.size(), 2u);
  EXPECT_EQ(forest[0].contents.at("Model"), "a");
  EXPECT_EQ(forest[1].contents.at("Model"), "b");
}

TEST(DisplayPackageTables, ArrayFormsMergeTheTablesInOrder) {
  const CSVData a = Table({{"Ref", "X"}, {"one", "1"}, {"Forest", "a"}}, "A.tsv");
  const CSVData b = Table({{"Ref", "X"}, {"two", "2"}, {"Lake", "w"}}, "B.tsv");
  const auto byText = DisplayPackageReader::DisplayPackageByFirstColumn(std::vector<const CSVData*>{&a, &b});
  ASSERT_EQ(byText.size(), 4u);
  EXPECT_EQ(byText.at("two").contents.at("X"), "2");
  // Iteration starts with the first row of the first table. A map sorted by its text keys would
  // start with Forest, since capitals sort before small letters.
  EXPECT_EQ(byText.begin()->first, "one");
  const CSVData again = Table({{"Ref", "X"}, {"one", "dup"}}, "C.tsv");
  EXPECT_NE(FailureOf([&] { DisplayPackageReader::DisplayPackageByFirstColumn(std::vector<const CSVData*>{&a, &again}); }),
            "");
  const CSVData c = Table({{"Ref", "X"}, {"Forest", "b"}}, "D.tsv");
  // Forest in two tables is no duplicate here: the second table's package is appended to the group
  // that the first one began.
  const auto groups = DisplayPackageReader::DisplayPackageGroupsByFirstColumnAsId(std::vector<const CSVData*>{&a, &c});
  const auto& forest = *groups.at(CSVToJSONUtil::GetStringHash("Forest"));
  ASSERT_EQ(forest.size(), 2u);
  EXPECT_EQ(forest[0].contents.at("X"), "a");
  EXPECT_EQ(forest[1].contents.at("X"), "b");
  EXPECT_EQ(DisplayPackageReader::DisplayPackageGroupsByFirstColumnAsId(a).size(), 2u);
}

// The tables the importer needs beyond the ones a test gives.
using NamedRows = std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>>;

// Populate looks up the standard type names and fails when one is absent, so each bag gets
// Global_Types.tsv first. The outer keys 1, 2 and 3 in the tests below are the Ids of Resource,
// Mercenary and MercenaryIntel from these rows.
CSVDataBag Bag(const NamedRows& pTables) {
  CSVDataBag bag;
  bag.Add("Global_Types.tsv",
          Table({{"Id", "Type"}, {"0", "InventoryItem"}, {"1", "Resource"}, {"2", "Mercenary"}, {"3", "MercenaryIntel"},
                 {"4", "Gear"}, {"5", "Junk"}, {"6", "MarchlessGenerator"}, {"7", "Unit"}, {"8", "MarchlessMission"}}));
  for (const auto& [name, rows] : pTables) bag.Add(name, Table(rows, name));
  return bag;
}

TEST(DisplayPackageImport, ObtainablePackages) {
  CSVDataBag bag = Bag({
      {"Mercenaries_DisplayPackage.tsv", {{"Ref", "Portrait"}, {"Hero", "p"}}},
      {"Generic_Obtainable.tsv", {{"Type", "SubType"}, {"Gems", "blue"}, {"Gems", "nopackage"}}},
      {"Generic_ObtainableDisplayPackage.tsv", {{"SubType", "Icon"}, {"blue", "i_blue"}}},
      {"PropsDisplayPackage.tsv", {{"Reference", "Prefab"}, {"Tree", "t"}}},
      {"ResourceIDs.tsv", {{"Type", "Id"}, {"Food", "7"}, {"", ""}}},
      {"Resources_DisplayPackage.tsv", {{"Reference", "Icon"}, {"Food", "i_food"}}},
  });
  DisplayPackageJSONData data;
  data.Populate(bag);
  const int32_t hero = CSVToJSONUtil::GetStringHash("Hero");
  // Mercenary and MercenaryIntel get equal, separate packages from the one table.
  EXPECT_EQ(data.obtainablePackages.at(2)->at(hero)->contents, data.obtainablePackages.at(3)->at(hero)->contents);
  EXPECT_NE(&*data.obtainablePackages.at(2)->at(hero), &*data.obtainablePackages.at(3)->at(hero));
  // Gems is not among the global types, so the hash of its name serves as its outer key.
  const auto& gems = *data.obtainablePackages.at(CSVToJSONUtil::GetStringHash("Gems"));
  EXPECT_EQ(gems.at(CSVToJSONUtil::GetStringHash("blue"))->contents.at("Icon"), "i_blue");
  // A generic subtype without a row gets an empty package.
  EXPECT_TRUE(gems.at(CSVToJSONUtil::GetStringHash("nopackage"))->contents.empty());
  EXPECT_EQ(data.obtainablePackages.at(10)->at(CSVToJSONUtil::GetStringHash("Tree"))->contents.at("Prefab"), "t");
  // A resource's package is there twice: general by its name's id, obtainable by its Id.
  const int32_t food = CSVToJSONUtil::GetStringHash("Food");
  EXPECT_EQ(data.generalPackages.at(food)->contents.at("Icon"), "i_food");
  // The outer 1 is the Id of Resource and the inner 7 is Food's Id in ResourceIDs.tsv. The row
  // with empty Type and Id adds nothing and causes no failure.
  EXPECT_EQ(data.obtainablePackages.at(1)->at(7)->contents, data.generalPackages.at(food)->contents);
}

TEST(DisplayPackageImport, BuildingsAndSingleTables) {
  CSVDataBag bag = Bag({
      {"BuildingDisplayPackage.tsv", {{"Reference", "Prefab"}, {"Farm", "f"}, {"Unlisted", "u"}}},
      {"BuildingInfo.tsv", {{"buildings"}, {"Farm"}, {"Mine"}, {""}}},
      {"BoostDisplayPackage.tsv", {{"Reference", "Name"}, {"Shared", "boost"}}},
      {"TechDisplayPackage.tsv", {{"Reference", "Name"}, {"Shared", "tech"}}},
  });
  DisplayPackageJSONData data;
  data.Populate(bag);
  // A building needs both a package and a listing: Unlisted has no row in BuildingInfo.tsv, Mine
  // is listed but has no package, and the empty listing is skipped. Mine is left out without a
  // failure, whereas a resource without a package stops the import.
  ASSERT_EQ(data.buildingPackages.size(), 1u);
  EXPECT_EQ(data.buildingPackages.at(CSVToJSONUtil::GetStringHash("Farm"))->contents.at("Prefab"), "f");
  // The same reference in two single-table fields is fine.
  EXPECT_EQ(data.boostPackages.at(CSVToJSONUtil::GetStringHash("Shared"))->contents.at("Name"), "boost");
  EXPECT_EQ(data.techPackages.at(CSVToJSONUtil::GetStringHash("Shared"))->contents.at("Name"), "tech");
}

TEST(DisplayPackageImport, Failures) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> tables;
    std::string message;
  };
  const Case cases[] = {
      {"one reference in two general tables",
       {{"MiscUIDisplayData.tsv", {{"Ref", "T"}, {"Same", "a"}}}, {"ErrorCode_DisplayPackage.tsv", {{"Code", "T"}, {"Same", "b"}}}},
       "Duplicate Display Package References detected: [Same]\nJust like in Highlander, THERE CAN ONLY BE ONE "
       "(ErrorCode_DisplayPackage.tsv, line 2)"},
      {"a resource without a general package",
       {{"ResourceIDs.tsv", {{"Type", "Id"}, {"Wood", "2"}}}},
       "Display packages: the resource [Wood] of ResourceIDs.tsv (line 2) has no display package in the general tables"},
      {"a generic pair listed twice",
       {{"Generic_Obtainable.tsv", {{"Type", "SubType"}, {"Gems", "a"}, {"Gems", "a"}}}},
       "Display packages: the generic obtainable [Gems, a] is listed twice in Generic_Obtainable.tsv (line 3)"},
      {"a building listed twice",
       {{"BuildingDisplayPackage.tsv", {{"Reference"}, {"Farm"}}}, {"BuildingInfo.tsv", {{"buildings"}, {"Farm"}, {"Farm"}}}},
       "Display packages: the building [Farm] is listed twice in BuildingInfo.tsv (line 3)"},
  };
  for (const Case& c : cases) {
    CSVDataBag bag = Bag(c.tables);
    DisplayPackageJSONData data;
    EXPECT_EQ(FailureOf([&] { data.Populate(bag); }), c.message) << c.what;
  }
  // A standard obtainable type the global types lack.
  CSVDataBag bare;
  DisplayPackageJSONData data;
  // An empty bag resolves no type at all, so the name in the message is that of the first type
  // looked up, and the importer stops there.
  EXPECT_EQ(FailureOf([&] { data.Populate(bare); }),
            "CSVDataBag was requested a GlobalTypeFromName with a bad name, type does not exist: [InventoryItem] (expected a Type of (no design table Global_Types.tsv below TSVs) or (no design table Generic_Obtainable.tsv below TSVs))");
}

}  // namespace
}  // namespace vyk::import
