// The table helpers: the map grid's area queries, level look-ups, and reading display package
// values as durations, flags and scaled numbers.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <set>
#include <vector>

#include "core/Value.h"
#include "data/core/DataGrid.h"
#include "data/core/DataHelper.h"
#include "data/core/DictionaryJsonConverter.h"
#include "data/core/GroupedLootData.h"
#include "data/core/DictionaryExtensions.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "platform/engine/Application.h"

namespace vyk::quillon {
namespace {

using library::Point2D;
using library::Rectangle;

// Small helpers are checked one by one on values built in the tests, mostly at their edges: areas
// off the map, repeated ids, missing keys, badly formed text and results too large for their type.
// Most helpers keep no state between calls. The exception is the data path helper, which depends
// on the streaming folder held by the engine's Application; that folder has to be set before the
// helper is built.
TEST(DataGridTest, AreasReadTheCellsTheyCoverAndEachRowOnce) {
  DataGrid<int> grid(Point2D(16, 16), DataGrid<int>::DEFAULT_GRID_SIZE);
  grid.AddElementToGrid(1, 0, 0);
  grid.AddElementToGrid(2, 1, 1);
  grid.AddElementToGrid(3, 2, 2);
  grid.AddElementToGrid(2, 0, 1);  // one row in two cells
  grid.AddElementToGrid(1, 0, 0);  // twice in one cell
  struct Case {
    Rectangle area;
    std::set<int> expected;
  };
  // Cells are 16 tiles wide, so 32 tiles from the origin cover cells 0 and 1 on each axis and miss
  // row 3 in cell (2, 2). An area that starts below zero is cut to the grid, and the one reaching
  // INT32_MAX must neither overflow nor walk cells that do not exist.
  const Case cases[] = {
      {Rectangle(Point2D(0, 0), Point2D(32, 32)), {1, 2}},
      {Rectangle(Point2D(8, 8), Point2D(16, 16)), {1}},
      {Rectangle(Point2D(8, 8), Point2D(4, 4)), {}},
      {Rectangle(Point2D(-100, -100), Point2D(200, 200)), {1, 2, 3}},
      {Rectangle(Point2D(0, 0), Point2D(INT32_MAX, INT32_MAX)), {1, 2, 3}},
  };
  for (const auto& c : cases) {
    std::vector<int> output;
    grid.GetDataInTileArea(c.area, output);
    // Comparing as sets hides order and repeats, so the size check after it is what catches a row
    // reported twice.
    EXPECT_EQ(std::set<int>(output.begin(), output.end()), c.expected);
    EXPECT_EQ(output.size(), c.expected.size()) << "each row once";
  }
  // The grid has 256 cells on a side, so the last index is 255: -5 becomes 0 and 300 becomes 255.
  EXPECT_EQ(grid.GetClampedCellPoint(-5, 300), Point2D(0, 255));
  // Removal takes a tile while adding takes a cell: tile 40 / 16 is cell 2, where row 3 was put.
  // The second call finds it gone and answers false.
  EXPECT_TRUE(grid.RemoveElementFromGrid(3, 40, 40));
  EXPECT_FALSE(grid.RemoveElementFromGrid(3, 40, 40));
  // Integer division would turn -1 / 16 into 0 and hit cell (0, 0), where row 1 really is. The
  // sign has to be checked on the tile, before dividing.
  EXPECT_FALSE(grid.RemoveElementFromGrid(1, -1, 0)) << "a tile off the map";
  // Tile 4096 lies in cell 256, one past the last.
  EXPECT_FALSE(grid.RemoveElementFromGrid(1, 16 * 256, 0)) << "a tile off the map";
  grid.AddElementToGrid(9, 256, 0);  // a cell off the grid is ignored
  // A cell width of zero is refused at construction, since tile coordinates are divided by it.
  EXPECT_THROW(DataGrid<int>(Point2D(0, 16), Point2D(4, 4)), std::invalid_argument);
}

TEST(GenericLevelEntityTest, TheFirstLevelOfAnIdWins) {
  struct Level : GenericLevelData {
    int value = 0;
  };
  GenericLevelEntity<Level> levels;
  // The inner braces fill the GenericLevelData base with the id, and the number after them is the
  // value. Id 2 appears twice, and the search must stop at the row holding 20.
  levels.Levels = {Level{{1}, 10}, Level{{2}, 20}, Level{{2}, 30}};
  ASSERT_NE(levels.GetLevelDataByID(2), nullptr);
  EXPECT_EQ(levels.GetLevelDataByID(2)->value, 20);
  EXPECT_EQ(levels.GetLevelDataByID(3), nullptr);
}

TEST(DisplayPackageValuesTest, DurationsFlagsAndScales) {
  data::DisplayPackageData package;
  package.contents.emplace("t", std::string("120"));
  package.contents.emplace("b", std::string("TRUE"));
  package.contents.emplace("bad", std::string("yes"));
  package.contents.emplace("none", std::nullopt);
  EXPECT_FLOAT_EQ(DisplayPackageDataExtensions::GetAsTime(package, "t"), 120.0F);
  EXPECT_FLOAT_EQ(DisplayPackageDataExtensions::GetAsTime(package, "missing"), 0.0F);
  // A key that is present without a value reads like a missing one, as zero and not as an error.
  EXPECT_FLOAT_EQ(DisplayPackageDataExtensions::GetAsTime(package, "none"), 0.0F);
  EXPECT_TRUE(DisplayPackageDataExtensions::GetAsBool(package, "b"));
  EXPECT_FALSE(DisplayPackageDataExtensions::GetAsBool(package, "missing"));
  // Absent and malformed are kept apart: a missing flag is false, but a text that is no boolean
  // throws.
  EXPECT_THROW(DisplayPackageDataExtensions::GetAsBool(package, "bad"), DisplayValueFormatError);
  struct Case {
    const char* value;
    float seconds;
  };
  // "1d 2h" is 86400 + 7200 and "2h30m" is 7200 + 1800, so the space is optional. In "30m 2h" the
  // 30 counts as hours and the 2 as minutes: 108000 + 120 = 108120.
  const Case cases[] = {{"1d 2h", 93600.0F}, {"2h30m", 9000.0F}, {"90s", 90.0F}, {"30m 2h", 108120.0F}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(DisplayPackageDataExtensions::ParseTime(c.value), c.seconds) << c.value;
  // A trailing number without a unit is an error, not a count of seconds.
  EXPECT_THROW(DisplayPackageDataExtensions::ParseTime("1d 2"), DisplayValueFormatError);
  EXPECT_THROW(DisplayPackageDataExtensions::ParseTime("xd"), DisplayValueFormatError);
  EXPECT_GT(DisplayPackageDataExtensions::ParseTime("99999999999999999d"), 0.0F) << "saturates";

  // The growth is applied once for each level after the first. At level 3, Compound gives 10 * 2 *
  // 2 = 40 and LinearAdd below gives 10 + 2 * 2 = 14.
  EXPECT_EQ(DisplayUtilities::Scale(3, 10, 2, "Compound"), 40);
  EXPECT_EQ(DisplayUtilities::Scale(3, 10, 2, "LinearAdd"), 14);
  // Absolute ignores the level and cuts the fraction off, so 10.9 gives 10. A mode name that is
  // not known is treated the same way.
  EXPECT_EQ(DisplayUtilities::Scale(3, 10.9F, 2, "Absolute"), 10);
  EXPECT_EQ(DisplayUtilities::Scale(3, 10.9F, 2, "Other"), 10);
  // The level minus one no longer fits 32 bits, and the result must not wrap. The exact sum is 1 -
  // 2 * 2147483649 = -4294967297; the expected value is the nearest single-precision float.
  EXPECT_EQ(DisplayUtilities::Scale(INT32_MIN, 1, 2, "LinearAdd"), -4294967296LL);
  // This is 10 to the 99th power, far beyond 64 bits, so the result stops at the largest value.
  EXPECT_EQ(DisplayUtilities::Scale(100, 1, 10, "Compound"), INT64_MAX);
}

TEST(DictionaryExtensionsTest, ConversionsLookUpsAndDefaults) {
  library::ValueDictionary values;
  values.insert_or_assign("one", library::Value(int32_t{1}));
  values.insert_or_assign("letters", library::Value(std::string("abc")));
  bool flag = false;
  // The stored integer 1 is converted to true, so the types need not match exactly.
  EXPECT_TRUE(DictionaryExtensions::TryGetValueAs(&values, std::string("one"), flag));
  EXPECT_TRUE(flag);
  int32_t number = 7;
  EXPECT_FALSE(DictionaryExtensions::TryGetValueAs(&values, std::string("letters"), number));
  // A failed conversion still writes the output: the 7 set above is replaced by 0. A caller cannot
  // keep its own default in the variable across a failed call.
  EXPECT_EQ(number, 0);
  EXPECT_FALSE(DictionaryExtensions::TryGetValueAs(&values, std::string("missing"), number));
  EXPECT_FALSE(DictionaryExtensions::TryGetValueAs(static_cast<const library::ValueDictionary*>(nullptr),
                                                   std::string("one"), number));

  const std::map<std::string, int> table = {{"a", 1}};
  EXPECT_EQ(DictionaryExtensions::Lookup(table, std::string("a")), 1);
  try {
    DictionaryExtensions::Lookup(table, std::string("b"));
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "The key 'b' was not present in the dictionary.");
  }
  EXPECT_EQ(DictionaryExtensions::AsFunc(table)("a"), 1);
  EXPECT_EQ(DictionaryExtensions::GetOrElse(table, std::string("b"), 5), 5);
  int calls = 0;
  // The default would also return 1 on its first call, so the result alone proves nothing; the
  // counter below shows that it did not run.
  EXPECT_EQ(DictionaryExtensions::GetOrElse(table, std::string("a"), [&calls] { return ++calls; }), 1);
  EXPECT_EQ(calls, 0) << "the default is made only on a miss";
  EXPECT_EQ(LinqExtensions::RepeatSequence(std::vector<int>{1, 2}, 3), (std::vector<int>{1, 2, 1, 2, 1, 2}));
  // A negative count gives an empty sequence, not an error.
  EXPECT_TRUE(LinqExtensions::RepeatSequence(std::vector<int>{1}, -1).empty());
  EXPECT_EQ(LinqExtensions::Flatten(std::vector<std::vector<int>>{{1}, {}, {2, 3}}), (std::vector<int>{1, 2, 3}));
}

TEST(GroupedLootDataTest, KeepsFormulasAndGroupsInTheOrderGiven) {
  using Loot = GroupedLootData<int>;
  data::Map<std::string, std::vector<int>> groups;
  // "rare" goes in before "common", the reverse of alphabetical order. The check on the first
  // group below therefore fails if a sorted map ever takes the place of this one.
  groups.try_emplace("rare", std::vector<int>{7, 8});
  groups.try_emplace("common", std::vector<int>{1});
  const Loot loot({Loot::ScoredFormula(10, "a*2"), Loot::ScoredFormula(3, "b")}, groups);
  ASSERT_EQ(loot.formulaList.size(), 2u);
  EXPECT_EQ(loot.formulaList[0].Score, 10);
  EXPECT_EQ(loot.formulaList[1].Formula, "b");
  EXPECT_EQ(loot.groups.begin()->first, "rare");
  EXPECT_EQ(loot.groups.at("rare"), (std::vector<int>{7, 8}));
}

class UnitSheets final : public GameDataHelper::DataHelper {
 public:
  // InitDataPath is called from this constructor because virtual calls made while the base is
  // being constructed do not reach the overrides below.
  UnitSheets() { InitDataPath(); }
  std::string FileExtension() const override { return ".json"; }
  std::string DefaultPath() const override { return "Design/Units"; }
};

TEST(DataHelperTest, PathsJoinTheStreamingFolderTheHelpersFolderAndItsExtension) {
  // This has to come before UnitSheets is built, because its constructor sets up the data path.
  engine::Application::SetStreamingAssetsPath("/app/StreamingAssets");
  const UnitSheets sheets;
  EXPECT_EQ(sheets.DataPath(), "/app/StreamingAssets/Design/Units");
  struct Case {
    const char* name;
    const char* filePath;
  };
  // An extension is looked for in the last part of the path alone: the dot in "v1.2/units" belongs
  // to the folder and stays. With several dots just the last piece is replaced, so
  // "archive.tar.gz" becomes "archive.tar.json".
  const Case cases[] = {
      {"units.csv", "/app/StreamingAssets/Design/Units/units.json"},
      {"units", "/app/StreamingAssets/Design/Units/units.json"},
      {"v1.2/units.tsv", "/app/StreamingAssets/Design/Units/v1.2/units.json"},
      {"v1.2/units", "/app/StreamingAssets/Design/Units/v1.2/units.json"},
      {"archive.tar.gz", "/app/StreamingAssets/Design/Units/archive.tar.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(sheets.GetFilePath(c.name), c.filePath) << c.name;
  EXPECT_EQ(sheets.GetFileNameWithExtension("units"), "units.json");
  // Joined as plain text, as the asset manager addresses streaming assets.
  EXPECT_EQ(sheets.GetStreamingAssetPath("units"), "/app/StreamingAssetsDesign/Unitsunits.json");
  EXPECT_EQ(sheets.GetWWWStreamingAssetPath("units"), sheets.GetStreamingAssetPath("units"));
  EXPECT_EQ(GameDataHelper::DataHelper::Combine("a/", "b"), "a/b");
  // A second path that is absolute replaces the first instead of being appended to it.
  EXPECT_EQ(GameDataHelper::DataHelper::Combine("a", "/abs"), "/abs");
  // The dot is added when the new extension comes without one.
  EXPECT_EQ(GameDataHelper::DataHelper::ChangeExtension("a/b.txt", "bytes"), "a/b.bytes");
  // The path is static state, so it is not left pointing at /app for the tests that run later.
  engine::Application::SetStreamingAssetsPath("");
}

TEST(DictionaryJsonConverterTest, ReadsObjectsAsNestedDictionariesAndNeverWrites) {
  EXPECT_TRUE(DictionaryJsonConverter::CanConvert(di::TypeId::Of<library::ValueDictionaryPtr>()));
  // The converter handles the shared pointer type, not the dictionary type itself.
  EXPECT_FALSE(DictionaryJsonConverter::CanConvert(di::TypeId::Of<library::ValueDictionary>()));
  EXPECT_FALSE(DictionaryJsonConverter::CanConvert(di::TypeId::Of<std::string>()));
  EXPECT_FALSE(DictionaryJsonConverter::CanWrite());
  const auto read = DictionaryJsonConverter::ReadJsonText(R"({"name":"Ivo","power":12,"tags":[1,"x"],"gear":{"slot":2}})");
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->at("name").GetIf<std::string>(), nullptr);
  EXPECT_EQ(*read->at("name").GetIf<std::string>(), "Ivo");
  // Whole numbers are read as 64-bit integers, so asking the value for another integer type would
  // not find it.
  ASSERT_NE(read->at("power").GetIf<int64_t>(), nullptr);
  EXPECT_EQ(*read->at("power").GetIf<int64_t>(), 12);
  ASSERT_NE(read->at("gear").AsDictionary(), nullptr);
  EXPECT_EQ(*read->at("gear").AsDictionary()->at("slot").GetIf<int64_t>(), 2);
  ASSERT_NE(read->at("tags").AsList(), nullptr);
  EXPECT_EQ(read->at("tags").AsList()->size(), 2u);
  // The outermost value must be an object; an array is refused even though it is valid JSON.
  EXPECT_ANY_THROW(DictionaryJsonConverter::ReadJsonText("[1,2]"));
  EXPECT_ANY_THROW(DictionaryJsonConverter::ReadJsonText("{\"a\":"));
  // Text nested 100000 deep has to end in an exception and not in an exhausted stack.
  EXPECT_ANY_THROW(DictionaryJsonConverter::ReadJsonText(std::string(100000, '[') + std::string(100000, ']')));
  // Writing throws, in line with CanWrite answering false.
  EXPECT_THROW(DictionaryJsonConverter::WriteJson(read), std::logic_error);
}

}  // namespace
}  // namespace vyk::quillon
