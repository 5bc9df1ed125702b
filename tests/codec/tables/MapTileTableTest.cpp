// The map tile table ("MapTileData.bytes"): golden vectors worked out by hand
// from the wire rules, the subtype field that alone carries a tile's kind,
// the single army tiles filled in place by a repeated field, lists that keep
// the file's order and grow over separate runs, the nested menu maps, and the
// tiles a writer or reader refuses.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "codec/tables/TableCodec.h"
#include "tests/codec/tables/TableFixtureSupport.h"

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using testing::Hex;

template <class Tile>
std::shared_ptr<Tile> MakeTile(int32_t level, Text templateName = std::nullopt) {
  auto tile = std::make_shared<Tile>();
  tile->Level = level;
  tile->TemplateName = std::move(templateName);
  return tile;
}

TEST(MapTileTables, GoldenVectors) {
  ExpectGolden({
      {"a fresh storage writes nothing", [] { return EncodeTable(MapTileGameDataStorage{}); }, ""},
      {"a default plain base tile is an empty element",
       [] {
         MapTileGameDataStorage storage;
         storage.baseTileList.push_back(std::make_shared<TileDataBase>());
         return EncodeTable(storage);
       },
       "0a 00"},
      {"a default resource tile is field 100 of length 0 and nothing else",
       [] {
         MapTileGameDataStorage storage;
         storage.resourceTileList.push_back(std::make_shared<ResourceTileData>());
         return EncodeTable(storage);
       },
       "12 03 a2 06 00"},
      {"every tile member through the family, the subtype field first",
       [] {
         MapTileGameDataStorage storage;
         storage.baseTileList.push_back(MakeTile<TileDataBase>(1));
         auto resource = MakeTile<ResourceTileData>(1);
         resource->TileResourceType = 2;
         storage.resourceTileList.push_back(resource);
         storage.MarchingArmyTile = MakeTile<TileDataBase>(0, std::string("m"));
         auto camp = MakeTile<RandomTileData>(0);
         camp->Count = 1;
         storage.StationaryArmyTile = camp;
         return EncodeTable(storage);
       },
       "0a 02 08 01 12 07 a2 06 02 08 02 08 01 1a 03 12 01 6d 22 05 c2 0c 02 08 01"},
      {"menu buttons: entity, then state, then one field 2 per button",
       [] {
         MapTileGameDataStorage storage;
         storage.MapTileMenuButtons.emplace();
         storage.MapTileMenuButtons->try_emplace("e").first->second.emplace().try_emplace(
             "s", std::vector<std::string>{"b"});
         return EncodeTable(storage);
       },
       "32 0b 0a 01 65 12 06 0a 01 73 12 01 62"},
  });
}

TEST(MapTileTables, ReadShapes) {
  // A plain tile element stays plain; the empty resource element is a resource tile.
  const auto kinds = DecodeHex<MapTileGameDataStorage>("0a 00 12 03 a2 06 00");
  ASSERT_EQ(kinds.baseTileList.size(), 1U);
  EXPECT_EQ(typeid(*kinds.baseTileList[0]), typeid(TileDataBase));
  ASSERT_EQ(kinds.resourceTileList.size(), 1U);
  EXPECT_EQ(kinds.resourceTileList[0]->TileResourceType, 0);

  // A second run of field 1 after field 2 appends to the same list, in file order.
  const auto runs = DecodeHex<MapTileGameDataStorage>("0a 02 08 01 12 03 a2 06 00 0a 02 08 02");
  ASSERT_EQ(runs.baseTileList.size(), 2U);
  EXPECT_EQ(runs.baseTileList[0]->Level, 1);
  EXPECT_EQ(runs.baseTileList[1]->Level, 2);

  // A repeated army tile field goes on filling the same tile: its kind and
  // resource type from the first, its level from the second.
  const auto army = DecodeHex<MapTileGameDataStorage>("1a 05 a2 06 02 08 04 1a 02 08 07");
  const auto* marching = dynamic_cast<const ResourceTileData*>(army.MarchingArmyTile.get());
  ASSERT_NE(marching, nullptr);
  EXPECT_EQ(marching->TileResourceType, 4);
  EXPECT_EQ(marching->Level, 7);
  EXPECT_EQ(army.StationaryArmyTile, nullptr);

  // A camp element: its count inside field 200, its level after it.
  const auto camps = DecodeHex<MapTileGameDataStorage>("2a 07 c2 0c 02 08 03 08 02");
  ASSERT_EQ(camps.npcTileList.size(), 1U);
  EXPECT_EQ(camps.npcTileList[0]->Count, 3);
  EXPECT_EQ(camps.npcTileList[0]->Level, 2);

  // Menu buttons read back as written; a state without buttons has no list.
  const auto menus = DecodeHex<MapTileGameDataStorage>("32 0b 0a 01 65 12 06 0a 01 73 12 01 62 3a 08 0a 01 65 12 03 0a 01 73");
  EXPECT_EQ(*menus.MapTileMenuButtons->at("e")->at("s"), (std::vector<std::string>{"b"}));
  EXPECT_FALSE(menus.MapButtonConditionsByEntityThenButton->at("e")->at("s").has_value());
}

TEST(MapTileTables, RefusedTiles) {
  struct StrayTile : TileDataBase {};
  struct DerivedResourceTile : ResourceTileData {};
  MapTileGameDataStorage stray;
  stray.baseTileList.push_back(std::make_shared<StrayTile>());
  EXPECT_THROW(EncodeTable(stray), CodecError);
  MapTileGameDataStorage derived;
  derived.MarchingArmyTile = std::make_shared<DerivedResourceTile>();
  EXPECT_THROW(EncodeTable(derived), CodecError);
  MapTileGameDataStorage absent;
  absent.npcTileList.push_back(nullptr);
  EXPECT_THROW(EncodeTable(absent), CodecError);

  ExpectFailures({
      {"a camp element without its subtype field", Decoder<MapTileGameDataStorage>(), Hex("2a 02 08 01"),
       "invalid cast"},
      {"a camp element holding a resource tile", Decoder<MapTileGameDataStorage>(), Hex("2a 03 a2 06 00"),
       "invalid cast"},
      {"an empty resource element", Decoder<MapTileGameDataStorage>(), Hex("12 00"), "invalid cast"},
      {"an entity listed twice", Decoder<MapTileGameDataStorage>(), Hex("32 03 0a 01 65 32 03 0a 01 65"),
       "repeats a key"},
      {"a state listed twice within one entity", Decoder<MapTileGameDataStorage>(),
       Hex("3a 0d 0a 01 65 12 03 0a 01 73 12 03 0a 01 73"), "repeats a key"},
  });
}

}  // namespace
}  // namespace vyk::codec
