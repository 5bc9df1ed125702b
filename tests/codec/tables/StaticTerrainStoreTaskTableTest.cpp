// The static terrain, item store, generic store and repeatable task tables:
// golden vectors worked out by hand, value records always written, the store
// category without 0, map entries without values, absent array elements,
// runs of list fields, boostable members that keep their value when the
// message holds another class, malformed files, protoc fixtures both ways and
// the key table rows with their map entries.
#include <any>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codec/model/KeyListsC.h"
#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "tests/codec/tables/TableFixtureSupport.h"

#if VYK_CODEC_TABLE_MIRROR
#include "GameTablesC.pb.h"
#endif

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using testing::Hex;
using testing::ToHex;
using Model = quillon::serialization::QuillonProtobufSerializerInternal;
namespace entries = quillon::serialization::entries;

// Covers four table families that differ in what they write for default values, with Good()
// supplying sample store articles. Terrain vectors are written even at zero, store categories have
// no member 0, generic store entries may have a key without a value, and task members hold
// boostables by shared pointer. Encoding rows are followed by reads of similar bytes, then by
// failures, fixture files and finally access by key through DecodeKey and EncodeKey. Reading a
// boostable depends on what the target already holds, so MergeRecord is used where a prior value
// matters.
StoreGood Good(int32_t itemId) {
  StoreGood good;
  good.ItemId = itemId;
  return good;
}

TEST(StaticTerrainTables, GoldenVectorsAndShapes) {
  ExpectGolden({
      {"an object at the origin still carries position, rotation and scale",
       [] { return EncodeTable(StaticTerrainData{}); }, "0a 00 12 00 1a 00"},
      {"values come first, then tiles, id and kind",
       [] {
         StaticTerrainData terrain;
         // 10.5F is 41280000 as IEEE bits, sent low byte first after tag 0d; the other two parts
         // are 0 and left out, which makes the position five bytes long. Rotation and scale follow
         // as 12 00 and 1a 00 although nothing set them.
         terrain.Position = library::SerializableVector3(10.5F, 0.0F, 0.0F);
         terrain.OverlappedTiles = std::vector<library::SerializablePoint2D>{{4, 5}, {}};
         terrain.TerrainId = 12;
         terrain.TerrainType = StaticTerrainData::StaticTerrainType::RelicCitySlot;
         return EncodeTable(terrain);
       },
       "0a 05 0d 00 00 28 41 12 00 1a 00 22 04 08 04 10 05 22 00 28 0c 30 01"},
      {"a fresh storage writes its map size alone", [] { return EncodeTable(StaticTerrainDataStorage{}); },
       "1a 00"},
      {"a metadata entry with key 0 and no value writes the key alone",
       [] {
         StaticTerrainDataStorage storage;
         storage.terrainMetaData.emplace();
         // The map had to be made present first; using -> on an empty optional is undefined. The
         // entry writes 08 00 and no field 2, and the map size 1a 00 closes the storage as it does
         // for a fresh one.
         storage.terrainMetaData->try_emplace(0, std::nullopt);
         return EncodeTable(storage);
       },
       "12 02 08 00 1a 00"},
      {"metadata texts when present, an empty one with length 0",
       [] { return EncodeTable(StaticTerrainMetaData{std::string("t"), std::string(), 12}); },
       "0a 01 74 12 00 18 0c"},
  });

  // Zero bytes: no sequence, no map, a map size of 0 by 0.
  const auto empty = DecodeHex<StaticTerrainDataStorage>("");
  EXPECT_FALSE(empty.TerrainData.has_value());
  EXPECT_FALSE(empty.terrainMetaData.has_value());
  EXPECT_EQ(empty.MapSize, library::SerializablePoint2D(0, 0));

  // A value record starts from the current value: a second position field
  // overrides only the parts it holds.
  const auto merged = DecodeHex<StaticTerrainData>("0a 0a 0d 00 00 28 41 15 00 00 80 3f 0a 05 0d 00 00 80 3f");
  EXPECT_EQ(merged.Position, library::SerializableVector3(1.0F, 1.0F, 0.0F));
  EXPECT_FALSE(merged.OverlappedTiles.has_value());
  // Field 2 occurs on both sides of the map size and still builds one map. 12 02 08 00 has no
  // value field, while 12 04 08 0c 12 00 has one of length 0; the first reads as absent, the
  // second as a present record.
  const auto map = DecodeHex<StaticTerrainDataStorage>("12 02 08 00 1a 04 08 01 10 02 12 04 08 0c 12 00");
  EXPECT_FALSE(map.terrainMetaData->at(0).has_value());
  EXPECT_TRUE(map.terrainMetaData->at(12).has_value());
  EXPECT_EQ(map.MapSize, library::SerializablePoint2D(1, 2));
  EXPECT_EQ(DecodeHex<StaticTerrainData>("30 01").TerrainType, StaticTerrainData::StaticTerrainType::RelicCitySlot);

  // A kind outside the known members is refused instead of stored. In the third row the tag 08 is
  // field 1 as a varint where a vector needs a length, and in the last the size claims four bytes
  // but two are left.
  ExpectFailures({
      {"a terrain kind of 2", Decoder<StaticTerrainDataStorage>(), Hex("0a 02 30 02"), "no member numbered 2"},
      {"terrain id 12 listed twice", Decoder<StaticTerrainDataStorage>(), Hex("12 02 08 0c 12 02 08 0c"),
       "repeats a key"},
      {"a position as a varint", Decoder<StaticTerrainDataStorage>(), Hex("0a 02 08 01"), "arrived as varint"},
      {"a map size cut short", Decoder<StaticTerrainDataStorage>(), Hex("1a 04 08 01"), "runs past"},
  });
}

TEST(StoreTables, GoldenVectors) {
  ExpectGolden({
      {"item 5 in the main store at half price",
       [] {
         StoreGood good = Good(5);
         good.InMainStore = true;
         good.Discount = 0.5F;
         return EncodeTable(good);
       },
       "08 05 18 01 2d 00 00 00 3f"},
      {"every field of an article",
       [] {
         // The initialiser follows the declaration order of the members, so moving or inserting
         // one in StoreGood changes what this row sets. -0.25F ends in be because the sign bit is
         // in the last byte of a little-endian float.
         StoreGood good{2000000000, StoreCategory::Currency, true, -7, -0.25F, std::string("s"), 12};
         return EncodeTable(good);
       },
       "08 80 a8 d6 b9 07 10 05 18 01 20 f9 ff ff ff ff ff ff ff ff 01 2d 00 00 80 be 32 01 73 38 0c"},
      {"a negative zero discount is skipped", [] {
         StoreGood good;
         // -0.0F compares equal to 0.0F, so a skip rule that compares with zero drops it, while
         // one that looked at the bits would write it. NaN in the next row is unequal to
         // everything, zero included, and therefore goes out as 7fc00000, low byte first.
         good.Discount = -0.0F;
         return EncodeTable(good);
       }, ""},
      {"a NaN discount is written", [] {
         StoreGood good;
         good.Discount = std::numeric_limits<float>::quiet_NaN();
         return EncodeTable(good);
       }, "2d 00 00 c0 7f"},
      {"category Invalid is the ten-byte varint of -1",
       [] { return EncodeTable(StoreData{StoreCategory::Invalid, std::nullopt}); },
       "08 ff ff ff ff ff ff ff ff ff 01"},
      {"category 0 writes no field 1", [] { return EncodeTable(StoreData{}); }, ""},
      {"an absent tab between two others is dropped",
       [] {
         StoreGameDataStorage storage;
         storage.Categories = std::vector<std::optional<StoreData>>{StoreData{StoreCategory::Account, std::nullopt},
                                                                     std::nullopt,
                                                                     StoreData{StoreCategory::War, std::nullopt}};
         return EncodeTable(storage);
       },
       "0a 02 08 01 0a 02 08 04"},
      {"an absent article is dropped",
       [] {
         StoreData tab{StoreCategory::Speedups, std::vector<std::optional<StoreGood>>{std::nullopt, Good(3)}};
         return EncodeTable(tab);
       },
       "08 02 12 02 08 03"},
  });

  std::string out;
  StoreGood wrong;
  // 7 is the number of no member. The writer checks this itself and throws, so such a category
  // does not reach a file. Category 0 is different: it is taken as unset and skipped.
  wrong.StoreTab = static_cast<StoreCategory>(7);
  EXPECT_THROW(out = EncodeTable(wrong), CodecError);
}

TEST(StoreTables, ShapesAndFailures) {
  EXPECT_FALSE(DecodeHex<StoreGameDataStorage>("").Categories.has_value());
  const auto tabs = DecodeHex<StoreGameDataStorage>("0a 02 08 01 0a 02 08 04");
  ASSERT_EQ(tabs.Categories->size(), 2U);
  EXPECT_EQ((*tabs.Categories)[1]->CategoryType, StoreCategory::War);
  EXPECT_FALSE((*tabs.Categories)[0]->Items.has_value());

  const auto good = DecodeHex<StoreGood>("08 05 18 01 2d 00 00 00 3f");
  EXPECT_EQ(good.ItemId, 5);
  EXPECT_TRUE(good.InMainStore);
  EXPECT_EQ(good.Discount, 0.5F);
  // No category field came, so the member keeps 0, a state that exists in memory only; an explicit
  // 0 on the wire is refused, as the failure rows below show.
  EXPECT_EQ(good.StoreTab, StoreCategory{});
  EXPECT_FALSE(good.StickerSpriteName.has_value());
  // Field 9 is unknown: skipped, the rest read.
  const auto unknown = DecodeHex<StoreGood>("08 05 48 07 20 0a");
  EXPECT_EQ(unknown.ItemId, 5);
  EXPECT_EQ(unknown.Price, 10);
  EXPECT_EQ(DecodeHex<StoreData>("08 ff ff ff ff ff ff ff ff ff 01").CategoryType, StoreCategory::Invalid);

  // The articles sit two levels deep, in a tab (0a) and in its field 2 (12), and a fault there
  // must still fail the whole read. 18 02 is refused as a bool and not taken as true, and 2d 00 00
  // has two of the four bytes of a float.
  ExpectFailures({
      {"a tab of category 0", Decoder<StoreGameDataStorage>(), Hex("0a 02 08 00"), "no member numbered 0"},
      {"an article on tab 6", Decoder<StoreGameDataStorage>(), Hex("0a 04 12 02 10 06"), "no member numbered 6"},
      {"an article flag of 2", Decoder<StoreGameDataStorage>(), Hex("0a 04 12 02 18 02"), "bool"},
      {"a discount as a varint", Decoder<StoreGameDataStorage>(), Hex("0a 04 12 02 28 01"), "arrived as varint"},
      {"a discount cut short", Decoder<StoreGameDataStorage>(), Hex("0a 05 12 03 2d 00 00"), "truncated"},
  });
}

TEST(GenericStoreTables, GoldenVectorsAndShapes) {
  ExpectGolden({
      {"a store entry with key 0 and no value carries field 1",
       [] {
         StoreGenericStorage storage;
         storage.storeGenericById.try_emplace(0, std::nullopt);
         return EncodeTable(storage);
       },
       "0a 02 08 00"},
      {"a dynamic inventory with an empty list carries only its key",
       [] {
         StoreGenericStorage storage;
         storage.dynamicInventoryByName.try_emplace("a", std::vector<StoreDynamicInventory>{});
         return EncodeTable(storage);
       },
       "12 03 0a 01 61"},
      {"a dynamic offer with its boostable long (payload on field 200)",
       [] {
         StoreDynamicInventory offer;
         offer.Reference = std::string("r");
         offer.BoostableLong = std::make_shared<BoostableLong>();
         // 9000000000 does not fit in 32 bits and takes the five bytes 80 b4 c4 c3 21. The tag c2
         // 0c is 66 + 12 * 128 = 1602 = 200 * 8 + 2, field 200 with a length. The class payload
         // comes before the base text 0a 00, which is written even when empty.
         offer.BoostableLong->Value = 9000000000LL;
         return EncodeTable(offer);
       },
       "0a 01 72 32 0b c2 0c 06 08 80 b4 c4 c3 21 0a 00"},
      {"a fixed offer: lists, texts and its discount in field order",
       [] {
         StoreStaticInventory offer;
         offer.obtainables = {Obtainable{1, 2, 3}};
         offer.costs = {Obtainable{}};
         offer.SalesDiscount = 0.75F;
         offer.DisplayPackageRef = std::string("p");
         return EncodeTable(offer);
       },
       "0a 06 08 01 10 02 18 03 12 00 2d 00 00 40 3f 32 01 70"},
      {"a fresh store writes nothing", [] { return EncodeTable(StoreGenericData{}); }, ""},
  });

  const auto empty = DecodeHex<StoreGenericStorage>("");
  EXPECT_TRUE(empty.storeGenericById.empty());
  EXPECT_TRUE(empty.dynamicInventoryByName.empty());

  const auto entries = DecodeHex<StoreGenericStorage>("0a 02 08 00 12 03 0a 01 61");
  EXPECT_FALSE(entries.storeGenericById.at(0).has_value());
  EXPECT_FALSE(entries.dynamicInventoryByName.at("a").has_value());

  // Two runs of field 5 around a field 6 make one list in stream order.
  const auto runs = DecodeHex<StoreGenericData>("2a 03 1a 01 61 32 00 2a 03 1a 01 62");
  ASSERT_EQ(runs.staticInventory.size(), 2U);
  EXPECT_EQ(runs.staticInventory[0].Condition, "a");
  EXPECT_EQ(runs.staticInventory[1].Condition, "b");
  EXPECT_EQ(runs.randomInventory.size(), 1U);
  EXPECT_TRUE(runs.staticInventory[0].obtainables.empty());

  // A dynamic offer whose field 6 holds an integer payload keeps its number.
  StoreDynamicInventory offer;
  offer.BoostableLong = std::make_shared<BoostableLong>();
  offer.BoostableLong->Value = 4;
  // The tag a2 06 is 34 + 6 * 128 = 802, field 100 with a length, which is the integer payload.
  // The member is a long, so 08 03 does not apply to it and 4 stays.
  MergeRecord(Hex("32 07 a2 06 02 08 03 0a 00"), offer);
  EXPECT_EQ(offer.BoostableLong->Value, 4);

  // An integer key that is not sent counts as 0, so 0a 00 twice is key 0 twice. A text key has no
  // such default, and leaving it out is an error of its own. In the last row field 6 claims five
  // bytes at the very end of its record.
  ExpectFailures({
      {"store id 3 twice", Decoder<StoreGenericStorage>(), Hex("0a 02 08 03 0a 02 08 03"), "repeats a key"},
      {"two store entries without a key both stand for id 0", Decoder<StoreGenericStorage>(), Hex("0a 00 0a 00"),
       "repeats a key"},
      {"dynamic inventory \"a\" twice", Decoder<StoreGenericStorage>(), Hex("12 03 0a 01 61 12 03 0a 01 61"),
       "repeats a key"},
      {"a dynamic inventory without its name", Decoder<StoreGenericStorage>(), Hex("12 02 12 00"), "no key"},
      {"a store value as a varint", Decoder<StoreGenericStorage>(), Hex("0a 04 08 01 10 01"), "arrived as varint"},
      {"a boostable long with two payload lengths past its end", Decoder<StoreGenericStorage>(),
       Hex("12 07 0a 01 61 12 02 32 05"), "runs past"},
  });
}

TEST(TaskTables, BoostableMembersKeepTheirValueForAnotherClass) {
  ExpectGolden({
      {"a task's simultaneous count as an integer boostable",
       [] {
         TaskData task;
         task.NumberSimultaneous = Int(3);
         return EncodeTable(task);
       },
       "2a 07 a2 06 02 08 03 0a 00"},
      {"a fresh task writes nothing", [] { return EncodeTable(TaskData{}); }, ""},
      {"texts in field order",
       [] { return EncodeTable(TaskData{std::string("r"), std::nullopt, std::string(), std::string("c"), {}, {}}); },
       "0a 01 72 1a 00 22 01 63"},
  });
  EXPECT_TRUE(DecodeHex<TaskGameDataStorage>("").repeatableTasks.empty());

  // In field 6 the payload a2 06 00 is empty, but it still matters: it names the integer class and
  // leaves the value 0. Without it the base text "x" alone would create nothing.
  const auto read = DecodeHex<TaskData>("2a 07 a2 06 02 08 03 0a 00 32 06 a2 06 00 0a 01 78");
  ASSERT_TRUE(read.NumberSimultaneous && read.ContentLevel);
  EXPECT_EQ(read.NumberSimultaneous->Value, 3);
  EXPECT_EQ(read.ContentLevel->Value, 0);
  EXPECT_EQ(read.ContentLevel->BoostableBy, "x");

  // A float payload (field 300) in field 5: the member keeps its record, base
  // fields included.
  TaskData task;
  // before shares ownership with the task, so comparing the pointers later tells whether the
  // record was replaced. e2 12 is 98 + 18 * 128 = 2402, field 300 with a length; the text "y" (79)
  // sent along with the float is dropped too.
  const auto before = Int(3, "kept");
  task.NumberSimultaneous = before;
  MergeRecord(Hex("2a 0b 0a 01 79 e2 12 05 0d 00 00 80 3f"), task);
  EXPECT_EQ(task.NumberSimultaneous, before);
  EXPECT_EQ(task.NumberSimultaneous->Value, 3);
  EXPECT_EQ(task.NumberSimultaneous->BoostableBy, "kept");

  // An absent member stays absent for another class or for no class at all.
  const auto other = DecodeHex<TaskData>("2a 08 e2 12 05 0d 00 00 80 3f");
  EXPECT_FALSE(other.NumberSimultaneous);
  // 32 03 0a 01 78 has a base text but no payload field, so there is no class to create an object
  // from. With an integer object already in place, as in the next case, the same bytes do update
  // its text.
  EXPECT_FALSE(DecodeHex<TaskData>("32 03 0a 01 78").ContentLevel);

  // A base-only message read into an integer member updates it.
  TaskData merged;
  merged.ContentLevel = Int(5);
  MergeRecord(Hex("32 03 0a 01 78"), merged);
  EXPECT_EQ(merged.ContentLevel->Value, 5);
  EXPECT_EQ(merged.ContentLevel->BoostableBy, "x");

  // Occurrences of field 5 that name the integer class go on filling the
  // record the member holds, each adding its boost id after the others; the
  // record is neither replaced nor copied at each occurrence.
  std::string occurrences;
  // Each round adds id 7 through 10 07 with an empty payload, and only the message after the loop
  // sets the value, to 9. Copying the growing id list at each occurrence would make the work grow
  // with the square of the count.
  for (int i = 0; i < 20000; ++i) occurrences += Hex("2a 05 a2 06 00 10 07");
  occurrences += Hex("2a 05 a2 06 02 08 09");
  TaskData filled;
  const auto held = Int(1);
  filled.NumberSimultaneous = held;
  MergeRecord(occurrences, filled);
  EXPECT_EQ(filled.NumberSimultaneous, held);
  EXPECT_EQ(held->Value, 9);
  // With parentheses this is 20000 elements of value 7; braces would make a vector of the two
  // numbers.
  EXPECT_EQ(held->boostIds, std::vector<int32_t>(20000, 7));
  // Without a prior record the first occurrence creates one, and the second has to find and fill
  // it, or the ids would be 8 alone.
  const auto fresh = DecodeHex<TaskData>("2a 05 a2 06 00 10 07 2a 05 a2 06 00 10 08");
  ASSERT_TRUE(fresh.NumberSimultaneous);
  EXPECT_EQ(fresh.NumberSimultaneous->boostIds, (std::vector<int32_t>{7, 8}));

  // The family's exact-class rule still holds on writing.
  struct Bigger : BoostableInt {};
  TaskData subclass;
  subclass.NumberSimultaneous = std::make_shared<Bigger>();
  std::string out;
  EXPECT_THROW(out = EncodeTable(subclass), CodecError);

  // In the first row a2 06 opens the integer payload but no length follows. a0 06 is 32 + 6 * 128
  // = 800, the same field 100 as a varint. 0d is the reference, field 1, as fixed32.
  ExpectFailures({
      {"a boostable cut short", Decoder<TaskGameDataStorage>(), Hex("0a 04 2a 02 a2 06"), "truncated"},
      {"a boostable payload as a varint", Decoder<TaskGameDataStorage>(), Hex("0a 05 2a 03 a0 06 01"),
       "arrived as varint"},
      {"a reference as fixed32", Decoder<TaskGameDataStorage>(), Hex("0a 05 0d 00 00 00 00"), "arrived as fixed32"},
  });
}

TEST(StaticTerrainStoreTaskTables, Fixtures) {
  const auto terrain = DecodeFixture<StaticTerrainDataStorage>("static_terrain");
  ASSERT_EQ(terrain.TerrainData->size(), 2U);
  const StaticTerrainData& placed = (*terrain.TerrainData)[0];
  EXPECT_EQ(placed.Position, library::SerializableVector3(10.5F, 0.0F, -3.25F));
  EXPECT_EQ(placed.Rotation, library::SerializableVector3(0.0F, 90.0F, 0.0F));
  ASSERT_EQ(placed.OverlappedTiles->size(), 3U);
  EXPECT_EQ((*placed.OverlappedTiles)[2], library::SerializablePoint2D(-1, 7));
  EXPECT_EQ(placed.TerrainType, StaticTerrainData::StaticTerrainType::RelicCitySlot);
  EXPECT_FALSE((*terrain.TerrainData)[1].OverlappedTiles.has_value());
  EXPECT_FALSE(terrain.terrainMetaData->at(0).has_value());
  EXPECT_EQ(terrain.terrainMetaData->at(12)->TemplateName, "relic_slot");
  EXPECT_EQ(terrain.terrainMetaData->at(12)->DisplayPackageGroupReference, std::string());
  EXPECT_EQ(terrain.terrainMetaData->begin()->first, 0);  // file order
  EXPECT_EQ(terrain.MapSize, library::SerializablePoint2D(1200, 800));
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(StaticTerrainDataStorage)>("static_terrain", terrain);

  const auto store = DecodeFixture<StoreGameDataStorage>("store");
  ASSERT_EQ(store.Categories->size(), 3U);
  const StoreData& invalid = *(*store.Categories)[0];
  EXPECT_EQ(invalid.CategoryType, StoreCategory::Invalid);
  EXPECT_EQ((*invalid.Items)[0]->Discount, 0.5F);
  EXPECT_EQ((*invalid.Items)[1]->StoreTab, StoreCategory::Speedups);
  // This tab came without a category field; an explicit 0 would have made the read fail.
  EXPECT_EQ((*store.Categories)[1]->CategoryType, StoreCategory{});
  const StoreGood& full = *(*(*store.Categories)[2]->Items)[0];
  EXPECT_EQ(full.Price, -7);
  EXPECT_EQ(full.Discount, -0.25F);
  EXPECT_EQ(full.UnlockLevel, 12);
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(StoreGameDataStorage)>("store", store);

  const auto generic = DecodeFixture<StoreGenericStorage>("store_generic");
  EXPECT_FALSE(generic.storeGenericById.at(0).has_value());
  const StoreGenericData& market = *generic.storeGenericById.at(31);
  ASSERT_EQ(market.staticInventory.size(), 2U);
  EXPECT_EQ(market.staticInventory[0].obtainables[0].Amount, 5000000000LL);
  EXPECT_EQ(market.staticInventory[0].SalesDiscount, 0.75F);
  EXPECT_EQ(market.randomInventory[1].ProbabilityTree, std::string());
  EXPECT_FALSE(market.randomInventory[1].Calendar.has_value());
  EXPECT_EQ(market.costToRefreshDynamicInventory[0].Amount, 50);
  const auto& slots = *generic.dynamicInventoryByName.at("bm_slots");
  ASSERT_EQ(slots.size(), 2U);
  // The pointer is null when an offer has no boostable, as for the second slot, so it is checked
  // before Value is read.
  ASSERT_TRUE(slots[0].BoostableLong);
  EXPECT_EQ(slots[0].BoostableLong->Value, 9000000000LL);
  EXPECT_EQ(slots[0].BoostableLong->boostIds, (std::vector<int32_t>{4, 0}));
  EXPECT_FALSE(slots[1].BoostableLong);
  EXPECT_FALSE(generic.dynamicInventoryByName.at("").has_value());
  EXPECT_EQ(generic.dynamicInventoryByName.at("defaults")->size(), 1U);
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(StoreGenericStorage)>("store_generic", generic);

  const auto tasks = DecodeFixture<TaskGameDataStorage>("tasks");
  ASSERT_EQ(tasks.repeatableTasks.size(), 3U);
  EXPECT_EQ(tasks.repeatableTasks[0].NumberSimultaneous->Value, 3);
  EXPECT_EQ(tasks.repeatableTasks[0].NumberSimultaneous->boostIds, (std::vector<int32_t>{17}));
  EXPECT_EQ(tasks.repeatableTasks[0].ContentLevel->Value, 0);
  EXPECT_EQ(tasks.repeatableTasks[1].Calendar, std::string());
  EXPECT_FALSE(tasks.repeatableTasks[2].Reference.has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(TaskGameDataStorage)>("tasks", tasks);
}

// Decodes one message by key, starting from existing; an empty any means that there is nothing to
// start from. The reader views bytes, which must therefore live until the call returns; a
// temporary from Hex() in the argument list does.
std::any DecodeKey(int32_t key, std::any existing, const std::string& bytes) {
  WireReader reader(bytes);
  return Model::Deserialize(key, std::move(existing), reader);
}

// Encodes one value by key; the any has to hold the type that belongs to that key. The inner block
// destroys the writer before out is returned.
std::string EncodeKey(int32_t key, const std::any& value) {
  std::string out;
  {
    WireWriter writer(out);
    Model::Serialize(key, value, writer);
  }
  return out;
}

TEST(StaticTerrainStoreTaskKeys, EveryRecordAndEntryHasItsKey) {
  // 338 to 340 are the map entries tested further down. 169 and 171 have no type check below, so
  // this loop is the only place that touches them; the streamed type name helps to find a failing
  // row.
  for (const int32_t key : {167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 338, 339,
                            340}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<StaticTerrainMetaData>(), 167);
  EXPECT_EQ(Model::GetKeyImpl<StaticTerrainData>(), 168);
  EXPECT_EQ(Model::GetKeyImpl<StaticTerrainDataStorage>(), 170);
  EXPECT_EQ(Model::GetKeyImpl<StoreData>(), 172);
  EXPECT_EQ(Model::GetKeyImpl<StoreGood>(), 173);
  EXPECT_EQ(Model::GetKeyImpl<StoreGameDataStorage>(), 174);
  EXPECT_EQ(Model::GetKeyImpl<StoreGenericStorage>(), 175);
  EXPECT_EQ(Model::GetKeyImpl<StoreGenericData>(), 176);
  EXPECT_EQ(Model::GetKeyImpl<StoreRandomInventory>(), 177);
  EXPECT_EQ(Model::GetKeyImpl<StoreStaticInventory>(), 178);
  EXPECT_EQ(Model::GetKeyImpl<StoreDynamicInventory>(), 179);
  EXPECT_EQ(Model::GetKeyImpl<TaskGameDataStorage>(), 180);
  EXPECT_EQ(Model::GetKeyImpl<TaskData>(), 181);

  StoreGood good = Good(5);
  good.InMainStore = true;
  good.Discount = 0.5F;
  EXPECT_EQ(ToHex(EncodeKey(173, good)), "08 05 18 01 2d 00 00 00 3f");
  EXPECT_EQ(ToHex(EncodeKey(168, StaticTerrainData{})), "0a 00 12 00 1a 00");

  // 338: key 0 always written, an absent value not; a value as a nested message.
  EXPECT_EQ(ToHex(EncodeKey(338, entries::Int32ToStaticTerrainMetaData(0, std::nullopt))), "08 00");
  // The absent group reference leaves no 12 00 inside the value, which is what tells it from an
  // empty one. The nested length 05 is 3 bytes of text and 2 for the terrain id.
  EXPECT_EQ(ToHex(EncodeKey(338, entries::Int32ToStaticTerrainMetaData(
                                     12, StaticTerrainMetaData{std::string("t"), std::nullopt, 12}))),
            "08 0c 12 05 0a 01 74 18 0c");
  const auto meta = std::any_cast<entries::Int32ToStaticTerrainMetaData>(
      DecodeKey(338, {}, Hex("08 0c 12 02 18 01 12 03 0a 01 74")));
  EXPECT_EQ(meta.first, 12);
  EXPECT_EQ(meta.second->TerrainId, 1);  // the second field 2 fills the same record
  EXPECT_EQ(meta.second->TemplateName, "t");

  // 339: key 0 with no value, and back.
  EXPECT_EQ(ToHex(EncodeKey(339, entries::Int32ToStoreGeneric(0, std::nullopt))), "08 00");
  const auto store = std::any_cast<entries::Int32ToStoreGeneric>(DecodeKey(339, {}, Hex("08 00")));
  EXPECT_EQ(store.first, 0);
  EXPECT_FALSE(store.second.has_value());
  const auto filled = std::any_cast<entries::Int32ToStoreGeneric>(DecodeKey(339, {}, Hex("08 1f 12 02 10 1f")));
  EXPECT_EQ(filled.second->Id, 31);

  // 340: an empty list writes the key alone and reads back as no list; each
  // field 2 appends one offer.
  EXPECT_EQ(ToHex(EncodeKey(340, entries::StringToStoreDynamicInventories(std::string("a"),
                                                                          std::vector<StoreDynamicInventory>{}))),
            "0a 01 61");
  EXPECT_FALSE(std::any_cast<entries::StringToStoreDynamicInventories>(DecodeKey(340, {}, Hex("0a 01 61")))
                   .second.has_value());
  // The key 0a 01 61 stands between two offers, and the second offer has no fields. The last line
  // writes the same entry back with the key first, so the bytes differ from those read.
  const auto offers = std::any_cast<entries::StringToStoreDynamicInventories>(
      DecodeKey(340, {}, Hex("12 02 0a 00 0a 01 61 12 00")));
  EXPECT_EQ(offers.first, "a");
  ASSERT_EQ(offers.second->size(), 2U);
  EXPECT_EQ((*offers.second)[0].Reference, std::string());
  EXPECT_EQ(ToHex(EncodeKey(340, offers)), "0a 01 61 12 02 0a 00 12 00");
}

}  // namespace
}  // namespace vyk::codec
