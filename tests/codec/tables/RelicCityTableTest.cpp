// The relic city tables ("RelicCity.bytes", "RelicCityMap.bytes"): golden
// vectors computed independently from the wire rules, the 64-bit safe
// period, the location and covered cells that are written also at (0, 0),
// gift maps that stay absent until their first entry, boost lists, cell
// keys, duplicate and missing keys, protoc fixtures both ways and the key
// table rows.
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codec/model/KeyListsA.h"
#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "tests/codec/tables/TableFixtureSupport.h"

#if VYK_CODEC_TABLE_MIRROR
#include "GameTablesA.pb.h"
#endif

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using library::SerializablePoint2D;
using testing::Hex;
using testing::ToHex;
using Model = quillon::serialization::QuillonProtobufSerializerInternal;
namespace entries = quillon::serialization::entries;

// Pins the byte layout of the relic city and relic city map records from both sides. Encoding rows
// pair a small record with the exact hex it must give, then much the same byte strings are decoded
// to show which state each one restores, above all absent against empty. Fixture files are then
// decoded and handed to the protoc comparison, and the last test goes through Model, mainly by
// numeric key. Hex strings used by both the encoding and the reading test must change together.
TEST(RelicCityTables, GoldenVectors) {
  ExpectGolden({
      {"a fresh storage writes nothing", [] { return EncodeTable(RelicCityGameDataStorage{}); }, ""},
      {"a fresh map storage writes nothing", [] { return EncodeTable(RelicCityMapDataStorage{}); }, ""},
      {"a safe period of 2^32 (low 32 bits zero) is written",
       [] {
         RelicCityData city;
         // The four low groups of seven bits are zero (80 80 80 80) and the last byte gives 16 <<
         // 28 = 2^32. A zero test on a value cut to 32 bits would see 0 and skip the field.
         city.SafePeriodMilliseconds = int64_t{1} << 32;
         return EncodeTable(city);
       },
       "20 80 80 80 80 10"},
      {"a city row in field order",
       [] { return EncodeTable(RelicCityData{-5, std::string("r"), std::string(), 86400000, {}, {}}); },
       "08 fb ff ff ff ff ff ff ff ff 01 12 01 72 1a 00 20 80 b8 99 29"},
      {"a placement at (0, 0) still writes its location, with length 0",
       [] { return EncodeTable(RelicCityMapData{}); }, "1a 00"},
      {"every covered cell is its own field 4, (0, 0) as one of length 0",
       [] {
         RelicCityMapData city;
         // Tag 22 opens a new field 4 for each cell. The cell (0, 0) has nothing to write inside,
         // yet dropping it would shorten the list and lose a covered cell.
         city.OverlappedTiles = std::vector<SerializablePoint2D>{{0, 0}, {1, 2}};
         return EncodeTable(city);
       },
       "1a 00 22 00 22 04 08 01 10 02"},
      {"a cell whose city id is 0 writes both fields",
       [] {
         RelicCityMapDataStorage storage;
         // The key is the first coordinate * 65536 plus the second, here 5 * 65536 + 3 = 327683,
         // sent as 83 80 14. The city id 0 still follows as 10 00.
         storage.mapCoordToRelicCityId.try_emplace(RelicCityMapDataStorage::CellKey(5, 3), 0);
         return EncodeTable(storage);
       },
       "12 06 08 83 80 14 10 00"},
      {"a wrapped cell key is a negative int32",
       [] {
         RelicCityMapDataStorage storage;
         // 65535 * 65536 + 2 = 4294901762 does not fit in int32 and wraps to -65534. A negative
         // int32 is sign-extended to 64 bits and takes ten varint bytes, so the entry is 1 + 10 +
         // 2 = 13 (0d) bytes long.
         storage.mapCoordToRelicCityId.try_emplace(RelicCityMapDataStorage::CellKey(65535, 2), 9);
         return EncodeTable(storage);
       },
       "12 0d 08 82 80 fc ff ff ff ff ff ff 01 10 09"},
      {"a boosts list is one Boost record per field 2",
       [] {
         RelicCityGameDataStorage storage;
         // Inside a boost zeros are left out, so the first one shrinks to 08 01 while the second
         // keeps three fields. The entry length 12 is 18: 3 bytes of key, then 4 and 11 for the
         // boosts.
         storage.playerBoostsByName.try_emplace("p", std::vector<Boost>{{1, 0, 0.0F}, {2, 5, 0.5F}});
         return EncodeTable(storage);
       },
       "1a 12 0a 01 70 12 02 08 01 12 09 08 02 10 05 1d 00 00 00 3f"},
      {"an empty boosts list writes its key alone",
       [] {
         RelicCityGameDataStorage storage;
         storage.allianceBoostsByName.try_emplace("a", std::vector<Boost>{});
         return EncodeTable(storage);
       },
       "22 03 0a 01 61"},
      {"the three gift maps; a cooldown of 0 is written",
       [] {
         RelicCityGiftData gift;
         gift.cooldownByGiftTree.emplace();
         gift.cooldownByGiftTree->try_emplace("t", 0);
         gift.instantClaimCooldownCostsByGiftTree.emplace();
         // The obtainable's middle member is 0 and skipped, leaving 08 01 18 0a. The cooldown 0
         // above and the empty condition below are entry values, and those are written as 10 00
         // and 12 00.
         gift.instantClaimCooldownCostsByGiftTree->try_emplace("t", std::vector<Obtainable>{{1, 0, 10}});
         gift.giftConditionByGiftTree.emplace();
         gift.giftConditionByGiftTree->try_emplace("t", std::string());
         return EncodeTable(gift);
       },
       "0a 05 0a 01 74 10 00 12 09 0a 01 74 12 04 08 01 18 0a 1a 05 0a 01 74 12 00"},
      {"gift maps that are present but empty write nothing",
       [] {
         RelicCityGiftData gift;
         gift.cooldownByGiftTree.emplace();
         gift.instantClaimCooldownCostsByGiftTree.emplace();
         gift.giftConditionByGiftTree.emplace();
         RelicCityGameDataStorage storage;
         // The gift setting has no bytes of its own, but as a present entry value it still appears
         // as 12 00. Reading it gives absent maps, so present-but-empty does not survive a round
         // trip.
         storage.giftsByName.try_emplace("g", gift);
         return EncodeTable(storage);
       },
       "12 05 0a 01 67 12 00"},
  });
}

TEST(RelicCityTables, ReadShapes) {
  const auto empty = DecodeHex<RelicCityGameDataStorage>("");
  EXPECT_TRUE(empty.relicCityById.empty());
  EXPECT_TRUE(empty.giftsByName.empty());
  EXPECT_TRUE(empty.playerBoostsByName.empty());
  EXPECT_TRUE(empty.allianceBoostsByName.empty());
  const auto emptyMap = DecodeHex<RelicCityMapDataStorage>("");
  EXPECT_TRUE(emptyMap.relicCityById.empty());
  EXPECT_TRUE(emptyMap.mapCoordToRelicCityId.empty());

  EXPECT_EQ(DecodeHex<RelicCityData>("20 80 80 80 80 10").SafePeriodMilliseconds, int64_t{1} << 32);
  const auto city = DecodeHex<RelicCityData>("08 fb ff ff ff ff ff ff ff ff 01 12 01 72 1a 00 20 80 b8 99 29");
  EXPECT_EQ(city.Id, -5);
  EXPECT_EQ(city.Calendar, std::string());
  EXPECT_FALSE(city.GenerationTree.has_value());

  // A gift setting without fields keeps its three maps absent.
  const auto plain = DecodeHex<RelicCityGameDataStorage>("12 05 0a 01 67 12 00");
  const RelicCityGiftData& gift = *plain.giftsByName.at("g");
  EXPECT_FALSE(gift.cooldownByGiftTree.has_value());
  EXPECT_FALSE(gift.instantClaimCooldownCostsByGiftTree.has_value());
  EXPECT_FALSE(gift.giftConditionByGiftTree.has_value());
  // The entry for "u" comes after field 3, so field 2 occurs in two separate places and still
  // fills one map.
  const auto full = DecodeHex<RelicCityGiftData>(
      "0a 05 0a 01 74 10 00 12 09 0a 01 74 12 04 08 01 18 0a 1a 05 0a 01 74 12 00 12 03 0a 01 75");
  EXPECT_EQ(full.cooldownByGiftTree->at("t"), 0);
  EXPECT_EQ(*full.instantClaimCooldownCostsByGiftTree->at("t"), (std::vector<Obtainable>{{1, 0, 10}}));
  EXPECT_FALSE(full.instantClaimCooldownCostsByGiftTree->at("u").has_value());  // no field 2: absent list
  EXPECT_EQ(full.giftConditionByGiftTree->at("t"), std::string());

  // Boosts: an empty list reads back absent; two elements in order.
  const auto boosts = DecodeHex<RelicCityGameDataStorage>(
      "1a 12 0a 01 70 12 02 08 01 12 09 08 02 10 05 1d 00 00 00 3f 22 03 0a 01 61");
  ASSERT_TRUE(boosts.playerBoostsByName.at("p").has_value());
  EXPECT_EQ(*boosts.playerBoostsByName.at("p"), (std::vector<Boost>{{1, 0, 0.0F}, {2, 5, 0.5F}}));
  EXPECT_FALSE(boosts.allianceBoostsByName.at("a").has_value());

  // Placement: location at (0, 0); covered cells, (0, 0) included, over two runs.
  const auto origin = DecodeHex<RelicCityMapData>("1a 00");
  EXPECT_EQ(origin.Location, (SerializablePoint2D{0, 0}));
  EXPECT_FALSE(origin.OverlappedTiles.has_value());
  // Field 1 (08 09) stands between the first two cells. A reader that began a new list at each run
  // would lose (1, 0).
  const auto runs = DecodeHex<RelicCityMapData>("22 02 08 01 08 09 22 02 08 02 22 00");
  EXPECT_EQ(runs.RelicCityId, 9);
  EXPECT_EQ(*runs.OverlappedTiles, (std::vector<SerializablePoint2D>{{1, 0}, {2, 0}, {0, 0}}));

  const auto cells = DecodeHex<RelicCityMapDataStorage>("12 06 08 83 80 14 10 00 12 0d 08 82 80 fc ff ff ff ff ff ff 01 10 09");
  EXPECT_EQ(cells.mapCoordToRelicCityId.at(RelicCityMapDataStorage::CellKey(5, 3)), 0);
  EXPECT_EQ(cells.mapCoordToRelicCityId.at(RelicCityMapDataStorage::CellKey(65535, 2)), 9);
  // 4294901762 - 2^32 = -65534. The next pair shows that the parts are added and not or-ed: -1 *
  // 65536 + -1 = -65537, where an or would give -1.
  EXPECT_EQ(RelicCityMapDataStorage::CellKey(65535, 2), -65534);
  EXPECT_EQ(RelicCityMapDataStorage::CellKey(-1, -1), -65537);

  // A key counts as repeated even when the values differ, as with 7 sent once bare and once with
  // 12 00. A text key has no default, so an entry without field 1 is refused; 12 02 12 00 holds a
  // value only. In the last row 18 is field 3 as a varint, while a location has to be
  // length-delimited.
  ExpectFailures({
      {"a second entry for a city id already read", Decoder<RelicCityGameDataStorage>(),
       Hex("0a 02 08 07 0a 04 08 07 12 00"), "repeats a key"},
      {"a gifts entry without its reference", Decoder<RelicCityGameDataStorage>(), Hex("12 02 12 00"), "no key"},
      {"a boosts entry without its reference", Decoder<RelicCityGameDataStorage>(), Hex("1a 02 12 00"), "no key"},
      {"an alliance boosts reference twice", Decoder<RelicCityGameDataStorage>(), Hex("22 03 0a 01 61 22 03 0a 01 61"),
       "repeats a key"},
      {"a gift tree twice in one cooldown map", Decoder<RelicCityGiftData>(),
       Hex("0a 05 0a 01 74 10 01 0a 05 0a 01 74 10 02"), "repeats a key"},
      {"a cost entry without its gift tree", Decoder<RelicCityGiftData>(), Hex("12 00"), "no key"},
      {"a condition entry without its gift tree", Decoder<RelicCityGiftData>(), Hex("1a 03 12 01 63"), "no key"},
      {"a second placement for a map id", Decoder<RelicCityMapDataStorage>(), Hex("0a 02 08 01 0a 02 08 01"),
       "repeats a key"},
      {"a cell twice", Decoder<RelicCityMapDataStorage>(), Hex("12 04 08 01 10 02 12 04 08 01 10 03"),
       "repeats a key"},
      {"a location as a varint", Decoder<RelicCityMapData>(), Hex("18 01"), "arrived as varint"},
  });
}

TEST(RelicCityTables, Fixtures) {
  const auto cities = DecodeFixture<RelicCityGameDataStorage>("relic_cities");
  ASSERT_EQ(cities.relicCityById.size(), 3U);
  const RelicCityData& north = *cities.relicCityById.at(1083525931);
  EXPECT_EQ(north.Reference, "RELIC_CITY_NORTH");
  EXPECT_EQ(north.SafePeriodMilliseconds, 4294967296LL);
  EXPECT_EQ(north.AttackCondition, "cond_relic_attack");
  // Two different kinds of nothing: city -20 has a record whose text is empty, while key 0 is in
  // the map without a record. at() would throw if the key itself were not there.
  EXPECT_EQ(cities.relicCityById.at(-20)->Reference, std::string());
  EXPECT_FALSE(cities.relicCityById.at(0).has_value());
  const RelicCityGiftData& gifts = *cities.giftsByName.at("gifts_north");
  EXPECT_EQ(gifts.cooldownByGiftTree->at("tree_gift_a"), 0);
  EXPECT_EQ(gifts.cooldownByGiftTree->at("tree_gift_b"), 86400);
  ASSERT_EQ(gifts.instantClaimCooldownCostsByGiftTree->at("tree_gift_a")->size(), 2U);
  EXPECT_EQ((*gifts.instantClaimCooldownCostsByGiftTree->at("tree_gift_a"))[1], (Obtainable{2, 3, 5000000000LL}));
  EXPECT_FALSE(gifts.instantClaimCooldownCostsByGiftTree->at("tree_gift_b").has_value());
  EXPECT_EQ(gifts.giftConditionByGiftTree->at("tree_gift_b"), std::string());
  EXPECT_FALSE(gifts.giftConditionByGiftTree->at("tree_gift_c").has_value());
  EXPECT_FALSE(cities.giftsByName.at("gifts_plain")->cooldownByGiftTree.has_value());
  EXPECT_FALSE(cities.giftsByName.at("gifts_gone").has_value());
  EXPECT_EQ(*cities.playerBoostsByName.at("boosts_north"), (std::vector<Boost>{{3, 100, 0.0F}, {4, 0, 0.15F}}));
  EXPECT_FALSE(cities.playerBoostsByName.at("boosts_empty").has_value());
  EXPECT_EQ(*cities.allianceBoostsByName.at("boosts_north"), (std::vector<Boost>{{9, -5, -0.5F}}));
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(RelicCityGameDataStorage)>("relic_cities", cities);

  const auto map = DecodeFixture<RelicCityMapDataStorage>("relic_city_map");
  const RelicCityMapData& placed = *map.relicCityById.at(1);
  EXPECT_EQ(placed.RelicCityGdId, 1083525931);
  EXPECT_EQ(placed.Location, (SerializablePoint2D{120, 340}));
  EXPECT_EQ(*placed.OverlappedTiles, (std::vector<SerializablePoint2D>{{120, 340}, {0, 0}, {121, 0}}));
  EXPECT_FALSE(map.relicCityById.at(0)->OverlappedTiles.has_value());
  EXPECT_EQ(map.mapCoordToRelicCityId.at(RelicCityMapDataStorage::CellKey(120, 340)), 1);
  // Cell key 0 is the cell (0, 0), and the city id stored there is 0 too; at() proves that the
  // entry exists and was not taken for an unset one.
  EXPECT_EQ(map.mapCoordToRelicCityId.at(0), 0);
  EXPECT_EQ(map.mapCoordToRelicCityId.at(RelicCityMapDataStorage::CellKey(65535, 2)), 1);
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(RelicCityMapDataStorage)>("relic_city_map", map);
}

TEST(RelicCityKeys, EveryRecordAndEntryHasItsKey) {
  for (const int32_t key : {151, 152, 153, 154, 155, 328, 329, 331}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<RelicCityGameDataStorage>(), 151);
  EXPECT_EQ(Model::GetKeyImpl<RelicCityMapData>(), 155);

  std::string out;
  {
    WireWriter writer(out);
    RelicCityData city;
    city.Id = 3;
    // Entry key 0 is written as 08 00; the city follows as a nested field 2 of two bytes, its only
    // non-zero member being Id 3.
    Model::Serialize(328, entries::Int32ToRelicCity(0, city), writer);
  }
  EXPECT_EQ(ToHex(out), "08 00 12 02 08 03");
  {
    // A second field 2 fills the same gift setting; the maps of both survive.
    const std::string bytes = Hex("12 07 0a 05 0a 01 74 10 04 12 05 1a 03 0a 01 74 0a 01 67");
    WireReader reader(bytes);
    // The key 0a 01 67 comes last in these bytes, so the reader cannot rely on it preceding the
    // value. any_cast throws unless Deserialize returned exactly this entry type.
    const auto entry = std::any_cast<entries::StringToRelicCityGift>(Model::Deserialize(329, {}, reader));
    EXPECT_EQ(entry.first, "g");
    EXPECT_EQ(entry.second->cooldownByGiftTree->at("t"), 4);
    EXPECT_FALSE(entry.second->giftConditionByGiftTree->at("t").has_value());
  }
  {
    // The location read twice keeps what the first gave; the cells append.
    const std::string bytes = Hex("12 04 1a 02 08 04 12 06 1a 02 10 06 22 00 08 02");
    WireReader reader(bytes);
    const auto entry = std::any_cast<entries::Int32ToRelicCityMap>(Model::Deserialize(331, {}, reader));
    EXPECT_EQ(entry.first, 2);
    // The first field 3 sends only 4 for one coordinate, the second only 6 for the other; starting
    // from a fresh point each time would give (0, 6).
    EXPECT_EQ(entry.second->Location, (SerializablePoint2D{4, 6}));
    EXPECT_EQ(entry.second->OverlappedTiles->size(), 1U);
  }
}

}  // namespace
}  // namespace vyk::codec
