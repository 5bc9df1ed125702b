// The logistics ("Logistics.bytes") and manufacturing ("Manufacturing.bytes")
// tables: golden vectors worked out from the wire rules (checked with a small
// independent encoder), boostable members that must come back as the subtype
// they are declared as, absent against empty collections, 64-bit counts,
// index 0, malformed files, protoc fixtures both ways and the key table rows.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codec/model/KeyListsB.h"
#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "tests/codec/tables/TableFixtureSupport.h"

#if VYK_CODEC_TABLE_MIRROR
#include "GameTablesB.pb.h"
#endif

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using testing::Hex;
using testing::ToHex;
using Model = quillon::serialization::QuillonProtobufSerializerInternal;
namespace entries = quillon::serialization::entries;

TEST(LogisticsTables, GoldenVectors) {
  ExpectGolden({
      {"an empty table is the empty file", [] { return EncodeTable(LogisticsGameDataStorage{}); }, ""},
      {"a row without scan cost writes no field 4; band ends travel as float subtypes, field 300 first",
       [] {
         // The tag e2 12 is field 300 with a length. For From it wraps 0d 00 00 20 40, the float
         // 2.5, and 0a 00 behind it is the empty BoostableBy, 10 bytes in all. Two such bands and
         // the reference make a row of 27 bytes, 0x1b, and the entry has 32, 0x20.
         LogisticsGameDataStorage storage;
         LogisticsData row;
         row.Reference = "a";
         row.From = Float(2.5F);
         row.To = Float(-1.0F);
         storage.logisticsMap.try_emplace("a", row);
         return EncodeTable(storage);
       },
       "0a 20 0a 01 61 12 1b 0a 01 61 12 0a e2 12 05 0d 00 00 20 40 0a 00 1a 0a e2 12 05 0d 00 00 80 bf 0a 00"},
      {"a float of 0 keeps its subtype field, of length 0",
       [] {
         LogisticsData row;
         // The value 0 itself is skipped, but the field 300 around it must stay. It alone tells
         // the reader that this is a float; without it the read fails with an invalid cast, as
         // ReadShapes checks.
         row.MarchSpeedMod = Float(0.0F);
         return EncodeTable(row);
       },
       "2a 05 e2 12 00 0a 00"},
      {"an empty scan cost list writes nothing",
       [] {
         LogisticsData row;
         // The list is present but has no elements, and a repeated field writes one field per
         // element, so nothing is left. It reads back as an absent list.
         row.ScanCost = std::vector<Obtainable>{};
         return EncodeTable(row);
       },
       ""},
      {"a scan cost element of zeros is a field of length 0",
       [] {
         LogisticsData row;
         // One element made only of zeros still takes a field of length 0. Leaving it out would
         // change the number of elements in the list.
         row.ScanCost = std::vector<Obtainable>{Obtainable{}};
         return EncodeTable(row);
       },
       "22 00"},
      {"a row stored without a record writes its key alone",
       [] {
         LogisticsGameDataStorage storage;
         storage.logisticsMap.try_emplace("k", std::nullopt);
         return EncodeTable(storage);
       },
       "0a 03 0a 01 6b"},
  });
}

TEST(ManufacturingTables, GoldenVectors) {
  ExpectGolden({
      {"an absent shop map writes nothing", [] { return EncodeTable(ManufacturingDataStorage{}); }, ""},
      {"merchandise: a nested obtainable, float time, long bulk limit, a count above 32 bits",
       [] {
         ManufacturingMerchandise item;
         item.Obtainable = Obtainable{4, 0, 0};
         item.CostInSecondsPerOrder = Float(0.5F);
         // A long limit travels in field 200, tag c2 0c, while a float uses field 300. The value 3
         // is the 08 03 inside, and the name b follows it as 0a 01 62.
         item.BulkOrderLimit = Long(3, "b");
         // 6000000000 is above the 32-bit limit of 4294967295, so a count cut to 32 bits on the
         // way would not give the five bytes 80 f8 82 ad 16.
         item.NumPerPremium = 6000000000;
         item.Condition = "c";
         return EncodeTable(item);
       },
       "0a 02 08 04 12 0a e2 12 05 0d 00 00 00 3f 0a 00 1a 08 c2 0c 02 08 03 0a 01 62 30 80 f8 82 ad 16 3a 01 63"},
      {"merchandise under index 0 writes key field 0; a fresh merchandise is a value of length 0",
       [] {
         ManufacturingDataStorage storage;
         // This map is optional and has to be created before an entry goes in, unlike
         // logisticsMap, which is a plain member.
         storage.manufacturingByName.emplace();
         ManufacturingData shop;
         shop.Reference = "s";
         shop.merchandiseByIndex.emplace();
         // The merchandise writes no field of its own, yet the entry keeps both parts: 08 00 for
         // the index and 12 00 for the record. Without the 12 00 the entry would read back as an
         // index with no record.
         shop.merchandiseByIndex->try_emplace(0, ManufacturingMerchandise{});
         storage.manufacturingByName->try_emplace("s", shop);
         return EncodeTable(storage);
       },
       "0a 0e 0a 01 73 12 09 0a 01 73 12 04 08 00 12 00"},
      {"a shop without merchandise writes only its reference",
       [] {
         ManufacturingDataStorage storage;
         storage.manufacturingByName.emplace();
         ManufacturingData shop;
         shop.Reference = "e";
         storage.manufacturingByName->try_emplace("e", shop);
         return EncodeTable(storage);
       },
       "0a 08 0a 01 65 12 03 0a 01 65"},
      {"NumPerPremium 0 writes no field 6", [] { return EncodeTable(ManufacturingMerchandise{}); }, ""},
  });
}

TEST(LogisticsManufacturingTables, ReadShapes) {
  EXPECT_TRUE(DecodeHex<LogisticsGameDataStorage>("").logisticsMap.empty());
  // The two tables differ on empty input: logisticsMap is an empty map, while the shop map has no
  // value at all.
  EXPECT_FALSE(DecodeHex<ManufacturingDataStorage>("").manufacturingByName.has_value());

  const auto logistics = DecodeHex<LogisticsGameDataStorage>(
      "0a 20 0a 01 61 12 1b 0a 01 61 12 0a e2 12 05 0d 00 00 20 40 0a 00 1a 0a e2 12 05 0d 00 00 80 bf 0a 00");
  const auto& row = *logistics.logisticsMap.at("a");
  EXPECT_EQ(row.Reference, "a");
  // The band ends are pointers that stay null when their field does not come, so the test stops
  // here before it reads Value through them.
  ASSERT_TRUE(row.From && row.To);
  EXPECT_EQ(row.From->Value, 2.5F);
  EXPECT_EQ(row.To->Value, -1.0F);
  EXPECT_FALSE(row.ScanCost.has_value());
  EXPECT_EQ(row.MarchSpeedMod, nullptr);

  const auto shops = DecodeHex<ManufacturingDataStorage>("0a 0e 0a 01 73 12 09 0a 01 73 12 04 08 00 12 00");
  const auto& shop = *shops.manufacturingByName->at("s");
  ASSERT_TRUE(shop.merchandiseByIndex.has_value());
  const auto& item = *shop.merchandiseByIndex->at(0);
  // The record came with length 0, so every member checked here must have its fresh state: no
  // obtainable, no cost lists and a count of 0.
  EXPECT_FALSE(item.Obtainable.has_value());
  EXPECT_FALSE(item.costPerOrder.has_value());
  EXPECT_FALSE(item.premiumCostPerOrder.has_value());
  EXPECT_EQ(item.NumPerPremium, 0);

  const auto bare = DecodeHex<ManufacturingDataStorage>("0a 08 0a 01 65 12 03 0a 01 65");
  EXPECT_FALSE(bare.manufacturingByName->at("e")->merchandiseByIndex.has_value());

  const auto big = DecodeHex<ManufacturingMerchandise>(
      "0a 02 08 04 12 0a e2 12 05 0d 00 00 00 3f 0a 00 1a 08 c2 0c 02 08 03 0a 01 62 30 80 f8 82 ad 16 3a 01 63");
  EXPECT_EQ(big.NumPerPremium, 6000000000);
  EXPECT_EQ(big.Obtainable, (Obtainable{4, 0, 0}));
  EXPECT_EQ(big.CostInSecondsPerOrder->Value, 0.5F);
  EXPECT_EQ(big.BulkOrderLimit->Value, 3);
  EXPECT_EQ(big.BulkOrderLimit->BoostableBy, "b");
  EXPECT_EQ(big.Condition, "c");

  // Two runs of the cost list around another field are one list, first run first.
  const auto runs = DecodeHex<ManufacturingMerchandise>("22 02 08 01 30 02 22 02 08 02 2a 00");
  // The bytes hold a cost of type 1, then the count as field 6, then a cost of type 2. The second
  // run must extend the list and not start it again.
  ASSERT_EQ(runs.costPerOrder->size(), 2U);
  EXPECT_EQ((*runs.costPerOrder)[1].Type, 2);
  // 2a 00 is an element of length 0 and still counts as one obtainable.
  ASSERT_EQ(runs.premiumCostPerOrder->size(), 1U);

  // A boostable member is read from its subtype field, and the result must match the declared
  // class. A float in BulkOrderLimit fails as a long in the time does, and so does a band end that
  // names no subtype. For rows and shops a missing text key is an error, while a missing index
  // counts as 0 and clashes only with another 0.
  ExpectFailures({
      {"a band end that is an int", Decoder<LogisticsGameDataStorage>(),
       Hex("0a 0a 0a 01 61 12 05 12 03 a2 06 00"), "invalid cast"},
      {"a band end with no subtype field", Decoder<LogisticsGameDataStorage>(),
       Hex("0a 09 0a 01 61 12 04 12 02 0a 00"), "invalid cast"},
      {"a bulk limit that is a float", Decoder<ManufacturingMerchandise>(),
       Hex("1a 03 e2 12 00"), "invalid cast"},
      {"a time that is a long", Decoder<ManufacturingMerchandise>(), Hex("12 03 c2 0c 00"), "invalid cast"},
      {"the same row reference twice", Decoder<LogisticsGameDataStorage>(),
       Hex("0a 03 0a 01 61 0a 03 0a 01 61"), "repeats a key"},
      {"a row entry without its key", Decoder<LogisticsGameDataStorage>(), Hex("0a 02 12 00"), "no key"},
      {"the same shop twice", Decoder<ManufacturingDataStorage>(), Hex("0a 03 0a 01 61 0a 03 0a 01 61"),
       "repeats a key"},
      {"a shop entry without its key", Decoder<ManufacturingDataStorage>(), Hex("0a 02 12 00"), "no key"},
      {"the same merchandise index twice", Decoder<ManufacturingData>(), Hex("12 02 08 01 12 02 08 01"),
       "repeats a key"},
      {"two merchandise entries without a key both stand for index 0", Decoder<ManufacturingData>(),
       Hex("12 00 12 00"), "repeats a key"},
      {"NumPerPremium as fixed32", Decoder<ManufacturingMerchandise>(), Hex("35 00 00 00 00"), "arrived as"},
      {"a scan cost cut short", Decoder<LogisticsData>(), Hex("22 05 08 01"), ""},
  });
}

TEST(LogisticsManufacturingTables, BaseFieldsBeforeTheSubtypeAreKept) {
  // BoostableBy "x" and boost id 9 arrive before field 300.
  const auto row = DecodeHex<LogisticsData>("2a 0d 0a 01 78 10 09 e2 12 05 0d 00 00 c0 3f");
  // The writer puts field 300 first, so the golden vectors do not reach this order. Here the class
  // becomes known only after 0a 01 78 and 10 09 have been read, and those values must be carried
  // over into the float.
  ASSERT_NE(row.MarchSpeedMod, nullptr);
  EXPECT_EQ(row.MarchSpeedMod->BoostableBy, "x");
  EXPECT_EQ(row.MarchSpeedMod->boostIds, (std::vector<int32_t>{9}));
  EXPECT_EQ(row.MarchSpeedMod->Value, 1.5F);
}

// A band end of a class derived from BoostableFloat is no exact float: the
// write fails instead of dropping what the subclass adds.
struct ScaledFloat : BoostableFloat {};
// Plays the same part for a long. It adds no member, so the class alone must be enough for the
// writer to refuse it.
struct CappedLong : BoostableLong {};

TEST(LogisticsManufacturingTables, OnlyExactBoostableClassesAreWritten) {
  LogisticsData row;
  // A pointer to the derived class converts to the member's type without a cast, so the compiler
  // accepts it and only a check at run time can tell the classes apart.
  row.To = std::make_shared<ScaledFloat>();
  EXPECT_THROW(EncodeTable(row), CodecError);
  ManufacturingMerchandise item;
  item.BulkOrderLimit = std::make_shared<CappedLong>();
  // EXPECT_THROW would check the type alone; the catch block also looks at the message.
  // ADD_FAILURE marks the test as failed when the write returns normally.
  try {
    EncodeTable(item);
    ADD_FAILURE() << "no failure";
  } catch (const CodecError& error) {
    EXPECT_NE(std::string(error.what()).find("unexpected subtype"), std::string::npos) << error.what();
  }
}

TEST(LogisticsManufacturingTables, Fixtures) {
  const auto logistics = DecodeFixture<LogisticsGameDataStorage>("logistics");
  ASSERT_EQ(logistics.logisticsMap.size(), 4U);
  EXPECT_EQ(logistics.logisticsMap.begin()->first, "near");  // file order
  const auto& near = *logistics.logisticsMap.at("near");
  EXPECT_EQ(near.From->Value, 0.0F);
  EXPECT_EQ(near.To->Value, 1000.0F);
  EXPECT_EQ(near.To->BoostableBy, "logistics_range");
  // The ids include -1, so a reader that treated them as unsigned or dropped negative ones would
  // fail here.
  EXPECT_EQ(near.To->boostIds, (std::vector<int32_t>{7, -1}));
  ASSERT_EQ(near.ScanCost->size(), 2U);
  EXPECT_EQ((*near.ScanCost)[0], (Obtainable{1, 2, 50}));
  EXPECT_EQ((*near.ScanCost)[1], (Obtainable{3, 0, 0}));
  EXPECT_EQ(near.MarchSpeedMod->Value, 1.5F);
  const auto& far = *logistics.logisticsMap.at("far");
  EXPECT_EQ(far.To->Value, -1.0F);
  EXPECT_FALSE(far.ScanCost.has_value());
  EXPECT_EQ(far.MarchSpeedMod, nullptr);
  // Two different gaps are checked side by side: the row under the empty key has a record whose
  // Reference never came, while the row unset has a key and no record.
  ASSERT_TRUE(logistics.logisticsMap.at("").has_value());
  EXPECT_FALSE(logistics.logisticsMap.at("")->Reference.has_value());
  EXPECT_FALSE(logistics.logisticsMap.at("unset").has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(LogisticsGameDataStorage)>("logistics", logistics);

  const auto manufacturing = DecodeFixture<ManufacturingDataStorage>("manufacturing");
  ASSERT_EQ(manufacturing.manufacturingByName->size(), 2U);
  const auto& forge = *manufacturing.manufacturingByName->at("forge");
  ASSERT_EQ(forge.merchandiseByIndex->size(), 2U);
  const auto& first = *forge.merchandiseByIndex->at(0);
  EXPECT_EQ(first.Obtainable, (Obtainable{4, 12, 1}));
  EXPECT_EQ(first.CostInSecondsPerOrder->Value, 30.5F);
  EXPECT_EQ(first.CostInSecondsPerOrder->BoostableBy, "manufacturing_speed");
  EXPECT_EQ(first.BulkOrderLimit->Value, 5000000000);
  EXPECT_EQ(*first.costPerOrder, (std::vector<Obtainable>{{1, 0, 100}, {1, 1, 20}}));
  EXPECT_EQ(*first.premiumCostPerOrder, (std::vector<Obtainable>{{2, 0, 5}}));
  EXPECT_EQ(first.NumPerPremium, 10);
  EXPECT_EQ(first.Condition, "cond_forge");
  // An index may be negative: it is a plain key, not a position in a list, and -2 must be found as
  // it stands.
  const auto& second = *forge.merchandiseByIndex->at(-2);
  EXPECT_EQ(second.NumPerPremium, 6000000000);
  // The condition came as an empty text, so it equals std::string(); an absent one would not.
  EXPECT_EQ(second.Condition, std::string());
  EXPECT_EQ(second.BulkOrderLimit, nullptr);
  EXPECT_FALSE(manufacturing.manufacturingByName->at("empty_shop")->merchandiseByIndex.has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(ManufacturingDataStorage)>("manufacturing", manufacturing);
}

TEST(LogisticsManufacturingKeys, EveryRecordAndEntryHasItsKey) {
  for (const int32_t key : {114, 115, 116, 117, 118, 314, 315, 316}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<LogisticsGameDataStorage>(), 114);
  EXPECT_EQ(Model::GetKeyImpl<ManufacturingDataStorage>(), 118);
  EXPECT_EQ(Model::GetKeyImpl<ManufacturingMerchandise>(), 117);

  // 314 and 316: a string key written when present; 315: key 0 always written.
  std::string out;
  {
    WireWriter writer(out);
    LogisticsData row;
    row.Reference = "r";
    Model::Serialize(314, entries::StringToLogistics(std::string("r"), row), writer);
    // A text key without a value writes nothing, so this entry is 12 00 alone. The number key 0 in
    // the next call is written as 08 00. These are the last four bytes of the expected output.
    Model::Serialize(316, entries::StringToManufacturing(std::nullopt, ManufacturingData{}), writer);
    Model::Serialize(315, entries::Int32ToMerchandise(0, std::nullopt), writer);
  }
  EXPECT_EQ(ToHex(out), "0a 01 72 12 03 0a 01 72 12 00 08 00");
  {
    // A second field 2 fills the same record; unknown fields are skipped; the last key wins.
    const std::string bytes = Hex("08 01 12 02 30 07 18 05 12 03 3a 01 63 08 02");
    WireReader reader(bytes);
    // The bytes give index 1, a record with count 7, an unused field 3, a second record part with
    // condition c, and then index 2. The result has both record members under index 2.
    const auto entry = std::any_cast<entries::Int32ToMerchandise>(Model::Deserialize(315, {}, reader));
    EXPECT_EQ(entry.first, 2);
    EXPECT_EQ(entry.second->NumPerPremium, 7);
    EXPECT_EQ(entry.second->Condition, "c");
  }
  {
    const std::string bytes = Hex("0a 01 6b");
    WireReader reader(bytes);
    // Only the key comes in these bytes, so the entry has no shop, which differs from a fresh shop
    // written as 12 00. The any_cast must name this exact entry type or it throws.
    const auto entry = std::any_cast<entries::StringToManufacturing>(Model::Deserialize(316, {}, reader));
    EXPECT_EQ(entry.first, "k");
    EXPECT_FALSE(entry.second.has_value());
  }
}

}  // namespace
}  // namespace vyk::codec
