// The map tile table read from a small file: level picks, resource ranges, camp variants, menu
// buttons and their conditions; the neutral army JSON table.
#include "data/core/MapTileGameData.h"

#include <gtest/gtest.h>

#include <limits>

#include "codec/tables/TableCodec.h"
#include "records/MapResourceData.h"
#include "data/core/MapNeutralArmyGameData.h"

namespace vyk::quillon {
namespace {

// Sets the two fields shared by the tile records used here. The result is a pointer to a mutable
// record, so a caller can fill in type-specific fields, such as a resource type or a camp's Count,
// before storing it.
template <class Tile>
std::shared_ptr<Tile> Tile_(int32_t pLevel, std::string pTemplate) {
  auto tile = std::make_shared<Tile>();
  tile->Level = pLevel;
  tile->TemplateName = std::move(pTemplate);
  return tile;
}

std::shared_ptr<data::ResourceTileData> Resource(int32_t pType, int32_t pLevel, std::string pTemplate) {
  auto tile = Tile_<data::ResourceTileData>(pLevel, std::move(pTemplate));
  tile->TileResourceType = pType;
  return tile;
}

std::shared_ptr<const MapTileGameData> Tiles() {
  data::MapTileGameDataStorage storage;
  // The levels ascend and leave gaps, so a request such as 4 or 7 falls between two entries and
  // has to settle on the lower one.
  storage.baseTileList = {Tile_<data::TileDataBase>(1, "base_1"), Tile_<data::TileDataBase>(5, "base_5"),
                          Tile_<data::TileDataBase>(10, "base_10")};
  // The order matters: type 0 stands at positions 0 and 2, type 2 at positions 1 and 3, so the two
  // ranges overlap and each holds one entry of the other type. Sorting this list by type or level
  // would change the results the range test expects.
  storage.resourceTileList = {Resource(0, 1, "food_1"), Resource(2, 1, "metal_1"), Resource(0, 5, "food_5"),
                              Resource(2, 3, "metal_3")};
  auto camp = Tile_<data::RandomTileData>(1, "camp_{0}");
  camp->Count = 3;
  storage.npcTileList = {camp};
  storage.MarchingArmyTile = Tile_<data::TileDataBase>(0, "march");
  storage.MapTileMenuButtons.emplace();
  (*storage.MapTileMenuButtons)["player_base"].emplace()["own"] = std::vector<std::string>{"btn_enter", "btn_boost"};
  storage.MapButtonConditionsByEntityThenButton.emplace();
  (*storage.MapButtonConditionsByEntityThenButton)["resource"].emplace()["btn_gather"] =
      std::vector<std::string>{"cond_free_march"};
  // The table is encoded and then loaded through Create, so the tests also cover the round trip
  // through the table codec, not just the lookups.
  return MapTileGameData::Create(codec::EncodeTable(storage));
}

TEST(MapTileGameDataTest, BaseTilesPickTheHighestLevelNotAbove) {
  const auto tiles = Tiles();
  struct Case {
    int32_t level;
    const char* expected;  // nullptr for none
  };
  // Level 4 stays on base_1 because base_5 is above it, and 99 takes the last entry, base_10.
  // Level 0 and the smallest int32_t lie below the first entry, so there is nothing to pick.
  const Case cases[] = {{0, nullptr}, {1, "base_1"}, {4, "base_1"}, {5, "base_5"},
                        {7, "base_5"}, {99, "base_10"}, {std::numeric_limits<int32_t>::min(), nullptr}};
  for (const auto& c : cases) {
    const auto tile = tiles->GetBaseTileData(c.level);
    if (c.expected == nullptr) {
      EXPECT_EQ(tile, nullptr) << c.level;
    } else {
      ASSERT_NE(tile, nullptr) << c.level;
      EXPECT_EQ(tile->TemplateName, c.expected) << c.level;
    }
  }
}

TEST(MapTileGameDataTest, ResourceRangesRunFromTheFirstToTheLastEntryOfTheirType) {
  const auto tiles = Tiles();
  // The first entry of type 0 has level 1, so a request for level 0 ends before anything is
  // picked.
  EXPECT_EQ(tiles->GetResourceTileData(0, 0), nullptr);
  // Entries of another type inside a type's range are walked like its own.
  EXPECT_EQ(tiles->GetResourceTileData(0, 1)->TemplateName, "metal_1");
  // The range of type 0 covers food_1, metal_1 and food_5. With a limit of 9 none of them stops
  // the walk, so its last entry wins; metal_3 lies after the range and is not reached.
  EXPECT_EQ(tiles->GetResourceTileData(0, 9)->TemplateName, "food_5");
  // The walk of type 2 starts at metal_1 and ends at metal_3, passing food_5 (level 5).
  EXPECT_EQ(tiles->GetResourceTileData(2, 4)->TemplateName, "metal_1") << "stops at food_5, level 5 > 4";
  // With a limit of 9 the walk passes food_5 and ends on metal_3. The last entry reached is the
  // answer, even though its level 3 is lower than the 5 just passed.
  EXPECT_EQ(tiles->GetResourceTileData(2, 9)->TemplateName, "metal_3");
  EXPECT_EQ(tiles->GetResourceTileData(4, 9), nullptr) << "a type without entries";
}

TEST(MapTileGameDataTest, CampVariantsNeverDivideByZeroOrOverflow) {
  const auto tiles = Tiles();
  const auto camp = tiles->GetArmyCampTileData(3);
  ASSERT_NE(camp, nullptr);
  struct Case {
    int32_t count;
    int32_t randomisation;
    int32_t variant;
  };
  // For a positive count the expected variant is the size of the remainder plus 1: 4 with count 3
  // leaves 1 and gives 2, while 2 gives 3. The smallest int32_t has no positive counterpart in 32
  // bits; its magnitude 2147483648 leaves 2, hence 3. A count of zero or below gives variant 1.
  const Case cases[] = {{3, 0, 1},  {3, 3, 1},  {3, -3, 1}, {3, 4, 2}, {3, 2, 3},
                        {0, 7, 1},  {-2, 7, 1}, {3, std::numeric_limits<int32_t>::min(), 3}};
  for (const auto& c : cases) {
    data::RandomTileData tile;
    tile.Count = c.count;
    EXPECT_EQ(MapTileGameData::GetVariantNumber(tile, c.randomisation), c.variant) << c.count << " " << c.randomisation;
  }
  // The camp has Count 3, so randomisation 4 selects variant 2, which takes the place of {0} in
  // the template name.
  EXPECT_EQ(MapTileGameData::GetVariantTemplateName(*camp, 4), "camp_2");
}

TEST(MapTileGameDataTest, ButtonsAndConditionsWithTheirMisses) {
  const auto tiles = Tiles();
  EXPECT_EQ(tiles->GetMenuButtons("player_base", "own"), (std::vector<std::string>{"btn_enter", "btn_boost"}));
  EXPECT_TRUE(tiles->GetMenuButtons("player_base", "other").empty());
  EXPECT_TRUE(tiles->GetMenuButtons("camp", "own").empty());
  EXPECT_EQ(tiles->GetButtonConditions("resource", "btn_gather"), (std::vector<std::string>{"cond_free_march"}));
  // Bound as a reference because its address is compared below; a copy would have an address of
  // its own and the comparison would fail.
  const auto& none = tiles->GetButtonConditions("resource", "btn_other");
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(&tiles->GetButtonConditions("camp", "btn_gather"), &none) << "one shared empty list";
}

TEST(MapTileGameDataTest, AbsentTilesReadAsFreshEntries) {
  data::MapTileGameDataStorage storage;
  storage.baseTileList = {nullptr, Tile_<data::TileDataBase>(3, "base_3")};
  const auto tiles = MapTileGameData::Create("");
  EXPECT_EQ(tiles->GetStationaryArmyData()->Level, 0) << "no stationary tile in the file";
  EXPECT_EQ(tiles->GetBaseTileData(5), nullptr);
  EXPECT_EQ(tiles->GetArmyCampTileData(5), nullptr);
  // A list element the table holds without a record (not writable to a file) is a fresh entry.
  const MapTileGameData inMemory(storage);
  // The null element acts as an entry of level 0, so it satisfies a request for level 0. A request
  // for level 4 goes on past it to base_3.
  ASSERT_NE(inMemory.GetBaseTileData(0), nullptr);
  EXPECT_EQ(inMemory.GetBaseTileData(0)->Level, 0);
  EXPECT_EQ(inMemory.GetBaseTileData(4)->TemplateName, "base_3");
}

TEST(MapNeutralArmyGameDataTest, ReadsTheJsonTableAndFindsTheFirstOfAnId) {
  const auto table = MapNeutralArmyGameData::Create(R"({"neutralArmyDataArray": [
      {"id": 4, "name": "Raiders", "tribe": 2, "level": 7},
      null,
      {"id": 4, "name": "Second", "level": 1},
      {"id": 5, "extra": true}]})");
  ASSERT_NE(table->GetNeutralArmyData(4), nullptr);
  EXPECT_EQ(table->GetNeutralArmyData(4)->Name, "Raiders");
  EXPECT_EQ(table->GetNeutralArmyData(4)->Level, 7);
  // The row with id 5 has no name and stays an empty optional, distinct from an empty string; its
  // unrecognised member "extra" does not make the load fail.
  EXPECT_EQ(table->GetNeutralArmyData(5)->Name, std::nullopt);
  EXPECT_EQ(table->GetNeutralArmyData(6), nullptr);
  // Three kinds of bad input end in the same exception type: a member of the wrong kind, an object
  // where the array belongs, and text that is not JSON.
  EXPECT_THROW(MapNeutralArmyGameData::Create(R"({"neutralArmyDataArray": [{"id": "x"}]})"), JsonTableError);
  EXPECT_THROW(MapNeutralArmyGameData::Create(R"({"neutralArmyDataArray": {}})"), JsonTableError);
  EXPECT_THROW(MapNeutralArmyGameData::Create("not json"), JsonTableError);
}

TEST(MapResourceDataTest, ConstructorKeepsItsArguments) {
  const data::MapResourceData level(3, data::ResourceAmount{5000, 2}, 1.5F, "loot_metal");
  EXPECT_EQ(level.Level, 3);
  EXPECT_EQ(level.Resource.Amount, 5000);
  EXPECT_EQ(level.Resource.ResourceType, 2);
  EXPECT_EQ(level.GatherRatePerSecond, 1.5F);
  EXPECT_EQ(level.LootRef, "loot_metal");
}

}  // namespace
}  // namespace vyk::quillon
