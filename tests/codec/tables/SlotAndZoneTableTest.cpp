// The slot and slot zone tables: golden vectors worked out by hand, absent
// versus empty arrays and lists, packed and unpacked slot ids, dropped absent
// array elements, malformed files, protoc fixtures both ways and the key
// table rows.
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// Checks slots and slot zones in both directions, with Slot() building sample rows for the tests
// below. The rule behind many cases is that an array element may be absent in memory but has no
// form on the wire: the writer leaves it out, and an array left with no elements reads back as no
// array. Later tests feed broken bytes, compare fixture files with protoc's reading, and reach the
// same records through Model by number, including a read into a record that already holds values.
SlotData Slot(int32_t id, int32_t type = 0, Text condition = std::nullopt) {
  return SlotData{id, type, std::move(condition)};
}

TEST(SlotTables, GoldenVectors) {
  ExpectGolden({
      {"a slot of zeros is the empty message", [] { return EncodeTable(SlotData{}); }, ""},
      {"a slot with a negative type takes a ten-byte varint and an empty condition length 0",
       [] { return EncodeTable(Slot(1, -1, std::string())); },
       "08 01 10 ff ff ff ff ff ff ff ff ff 01 1a 00"},
      {"an absent slot in the middle of the array is dropped",
       [] {
         SlotGameDataStorage storage;
         storage.slots = std::vector<std::optional<SlotData>>{Slot(1), std::nullopt, Slot(2)};
         return EncodeTable(storage);
       },
       "0a 02 08 01 0a 02 08 02"},
      {"a slot of zeros inside the array is an empty element",
       [] {
         SlotGameDataStorage storage;
         // A present element whose members are all zero must keep its place, so it costs two
         // bytes; leaving it out would make it look the same as an absent one.
         storage.slots = std::vector<std::optional<SlotData>>{SlotData{}};
         return EncodeTable(storage);
       },
       "0a 00"},
      {"a zone with every field",
       [] {
         SlotZoneData zone;
         zone.Id = 7;
         zone.Requirement = UnlockRequirement{};
         zone.Requirement->Buildings =
             std::vector<std::optional<requirement::Building>>{requirement::Building{4, 5, 1}};
         zone.SlotIdList = std::vector<int32_t>{11};
         // 250 goes out as fa 01 (122 + 1 * 128) and 3600 as 90 1c (16 + 28 * 128). The
         // requirement before them has length 08: six bytes of building behind a tag and a length.
         zone.PremiumCost = 250;
         zone.UnlockDurationSeconds = 3600;
         zone.NameTextID = std::string("Z");
         return EncodeTable(zone);
       },
       "08 07 12 08 0a 06 08 04 10 05 18 01 18 0b 20 fa 01 28 90 1c 32 01 5a"},
      {"slot 0 of a zone is written as its own field 3",
       [] {
         SlotZoneData zone;
         // A lone member equal to 0 is skipped, but a list element is not: each id gets its own
         // tag 18, and losing 18 00 would move 5 to the second place.
         zone.SlotIdList = std::vector<int32_t>{11, 0, 5};
         return EncodeTable(zone);
       },
       "18 0b 18 00 18 05"},
      {"an empty slot id list writes no field 3",
       [] {
         SlotZoneData zone;
         zone.SlotIdList = std::vector<int32_t>{};
         return EncodeTable(zone);
       },
       ""},
      {"a requirement with three empty arrays is a field 2 of length 0",
       [] {
         SlotZoneData zone;
         zone.Requirement = UnlockRequirement{std::vector<std::optional<requirement::Building>>{},
                                              std::vector<std::optional<requirement::Technology>>{},
                                              std::vector<std::optional<requirement::Resource>>{}};
         return EncodeTable(zone);
       },
       "12 00"},
      {"requirement arrays drop absent elements; resource type 0 is written, -1 is not",
       [] {
         UnlockRequirement requirement;
         requirement.Technologies = std::vector<std::optional<requirement::Technology>>{
             std::nullopt, requirement::Technology{100, 2}};
         // Type 0 is a real type and is written as 08 00, since the unset state is -1. A default
         // Resource thus has nothing to write and becomes 1a 00. The amount 5000000000 needs more
         // than 32 bits and takes the five bytes 80 e4 97 d0 12.
         requirement.Resources = std::vector<std::optional<requirement::Resource>>{
             requirement::Resource{0, 5000000000LL}, std::nullopt, requirement::Resource{}};
         return EncodeTable(requirement);
       },
       "12 04 08 64 10 02 1a 08 08 00 10 80 e4 97 d0 12 1a 00"},
  });
}

TEST(SlotTables, ShapesOfTheReadTables) {
  // Empty files: no array at all, not an empty one.
  EXPECT_FALSE(DecodeHex<SlotGameDataStorage>("").slots.has_value());
  EXPECT_FALSE(DecodeHex<SlotZoneGameDataStorage>("").zones.has_value());

  const auto bare = DecodeHex<SlotZoneData>("08 07");
  EXPECT_FALSE(bare.Requirement.has_value());
  EXPECT_FALSE(bare.SlotIdList.has_value());
  EXPECT_FALSE(bare.NameTextID.has_value());

  // A requirement of length 0 is a requirement whose three arrays are absent.
  const auto empty = DecodeHex<SlotZoneData>("12 00");
  ASSERT_TRUE(empty.Requirement.has_value());
  EXPECT_FALSE(empty.Requirement->Buildings.has_value());
  EXPECT_FALSE(empty.Requirement->Technologies.has_value());
  EXPECT_FALSE(empty.Requirement->Resources.has_value());

  // Slot ids: unpacked, packed, and both in one record appended in file order.
  const std::vector<int32_t> ids{11, 0, 5};
  EXPECT_EQ(*DecodeHex<SlotZoneData>("18 0b 18 00 18 05").SlotIdList, ids);
  EXPECT_EQ(*DecodeHex<SlotZoneData>("1a 03 0b 00 05").SlotIdList, ids);
  // In order: id 1 unpacked, ids 2 and 3 packed in two bytes, the zone's own id 9, then id 4
  // unpacked. The zone id in between must not end or restart the list.
  EXPECT_EQ(*DecodeHex<SlotZoneData>("18 01 1a 02 02 03 08 09 18 04").SlotIdList,
            (std::vector<int32_t>{1, 2, 3, 4}));
  // A packed block's length counts bytes, not ids: 0a is ten bytes holding the single id -3.
  EXPECT_EQ(*DecodeHex<SlotZoneData>("1a 0a fd ff ff ff ff ff ff ff ff 01").SlotIdList,
            (std::vector<int32_t>{-3}));

  // The dropped slot is gone; the others keep their order.
  const auto slots = DecodeHex<SlotGameDataStorage>("0a 02 08 01 0a 02 08 02");
  ASSERT_EQ(slots.slots->size(), 2U);
  EXPECT_EQ((*slots.slots)[0]->Id, 1);
  EXPECT_EQ((*slots.slots)[1]->Id, 2);

  // An id listed twice gives two elements; two runs of field 1 make one array.
  const auto twice = DecodeHex<SlotZoneGameDataStorage>("0a 02 08 01 0a 02 08 01 0a 02 08 03");
  ASSERT_EQ(twice.zones->size(), 3U);
  EXPECT_EQ((*twice.zones)[1]->Id, 1);

  // A second requirement field merges into the requirement already read.
  const auto merged = DecodeHex<SlotZoneData>("12 04 0a 02 08 04 12 04 12 02 08 64");
  // The first field 2 holds only a building and the second only technology 100 (64 in hex);
  // replacing instead of merging would lose the building.
  EXPECT_EQ(merged.Requirement->Buildings->size(), 1U);
  EXPECT_EQ((*merged.Requirement->Technologies)[0]->TechId, 100);

  // Unknown fields are skipped, whatever their wire type.
  const auto skipped = DecodeHex<SlotData>("08 05 25 01 02 03 04 3a 01 78 10 02");
  EXPECT_EQ(skipped.Id, 5);
  EXPECT_EQ(skipped.Type, 2);
  // A resource read without a type keeps "no type" (-1).
  const auto resource = DecodeHex<UnlockRequirement>("1a 02 10 0a");
  EXPECT_EQ((*resource.Resources)[0]->ResourceType, requirement::Resource::kNoResourceType);
}

TEST(SlotTables, MalformedFilesFailClearly) {
  // Lengths bound the reading: 0a 05 08 01 promises five bytes where two are left, and in 0a 02 08
  // 80 the last byte has its continuation bit set with nothing after it. A known field with an
  // unsuitable wire type is an error and is not skipped: 0d is field 1 as fixed32, 18 field 3 as a
  // varint, 15 field 2 as fixed32.
  ExpectFailures({
      {"slot id as fixed32", Decoder<SlotGameDataStorage>(), Hex("0a 05 0d 01 00 00 00"), "arrived as fixed32"},
      {"condition as a varint", Decoder<SlotGameDataStorage>(), Hex("0a 02 18 01"), "arrived as varint"},
      {"a slot longer than the file", Decoder<SlotGameDataStorage>(), Hex("0a 05 08 01"), "runs past"},
      {"a truncated zone id", Decoder<SlotZoneGameDataStorage>(), Hex("0a 02 08 80"), "truncated"},
      {"a packed slot id list cut inside a varint", Decoder<SlotZoneGameDataStorage>(), Hex("0a 03 1a 01 80"),
       "truncated"},
      {"a requirement as fixed32", Decoder<SlotZoneGameDataStorage>(), Hex("0a 05 15 00 00 00 00"),
       "arrived as fixed32"},
      {"field number 0 inside a zone", Decoder<SlotZoneGameDataStorage>(), Hex("0a 02 00 01"), "field number 0"},
  });
}

TEST(SlotTables, Fixtures) {
  const auto slots = DecodeFixture<SlotGameDataStorage>("slots");
  ASSERT_EQ(slots.slots->size(), 3U);
  EXPECT_EQ((*slots.slots)[0]->Condition, "hq_level_2");
  EXPECT_EQ((*slots.slots)[1]->Type, -1);
  EXPECT_EQ((*slots.slots)[1]->Condition, std::string());
  EXPECT_EQ((*slots.slots)[2]->Id, 1);
  EXPECT_FALSE((*slots.slots)[2]->Condition.has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(SlotGameDataStorage)>("slots", slots);

  const auto zones = DecodeFixture<SlotZoneGameDataStorage>("slot_zones");
  ASSERT_EQ(zones.zones->size(), 3U);
  const SlotZoneData& full = *(*zones.zones)[0];
  EXPECT_EQ(*full.SlotIdList, (std::vector<int32_t>{11, 0, -3}));
  EXPECT_EQ(full.PremiumCost, 250);
  EXPECT_EQ(full.UnlockDurationSeconds, 3600);
  EXPECT_EQ((*full.Requirement->Buildings)[0]->Level, 5);
  EXPECT_EQ((*full.Requirement->Technologies)[0]->TechId, 100);
  // Type 0 has to be present in the file to be read as 0, since a resource without a type keeps
  // -1.
  EXPECT_EQ((*full.Requirement->Resources)[0]->ResourceType, 0);
  EXPECT_EQ((*full.Requirement->Resources)[0]->Amount, 5000000000LL);
  EXPECT_EQ((*full.Requirement->Resources)[1]->ResourceType, -1);
  const SlotZoneData& emptyRequirement = *(*zones.zones)[1];
  ASSERT_TRUE(emptyRequirement.Requirement.has_value());
  EXPECT_FALSE(emptyRequirement.Requirement->Buildings.has_value());
  EXPECT_FALSE(emptyRequirement.SlotIdList.has_value());
  EXPECT_EQ(emptyRequirement.NameTextID, std::string());
  EXPECT_FALSE((*zones.zones)[2]->Requirement.has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(SlotZoneGameDataStorage)>("slot_zones", zones);

  // The packed file reads as the same ids; our writer unpacks them.
  const auto packed = DecodeFixture<SlotZoneGameDataStorage>("slot_zones_packed");
  EXPECT_EQ(*(*packed.zones)[0]->SlotIdList, (std::vector<int32_t>{11, 0, -3}));
  // The length 11 is 17 bytes: 2 for the zone id, 2 each for ids 11 and 0, and 11 for -3. Reading
  // and rewriting a packed file therefore keeps the ids but not the bytes.
  EXPECT_EQ(ToHex(EncodeTable(packed)),
            "0a 11 08 07 18 0b 18 00 18 fd ff ff ff ff ff ff ff ff 01");
}

TEST(SlotTableKeys, EveryRecordHasItsKey) {
  using Model = quillon::serialization::QuillonProtobufSerializerInternal;
  for (const int32_t key : {162, 163, 164, 165, 166}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<SlotData>(), 162);
  EXPECT_EQ(Model::GetKeyImpl<SlotGameDataStorage>(), 163);
  EXPECT_EQ(Model::GetKeyImpl<SlotZoneData>(), 164);
  EXPECT_EQ(Model::GetKeyImpl<UnlockRequirement>(), 165);
  EXPECT_EQ(Model::GetKeyImpl<SlotZoneGameDataStorage>(), 166);

  std::string out;
  {
    // The block ends the writer's life before out is read.
    WireWriter writer(out);
    SlotGameDataStorage storage;
    storage.slots = std::vector<std::optional<SlotData>>{Slot(3, 1)};
    Model::Serialize(163, std::any(storage), writer);
  }
  EXPECT_EQ(ToHex(out), "0a 04 08 03 10 01");
  const std::string bytes = Hex("18 0b 1a 01 00");  // the reader views these bytes
  WireReader reader(bytes);
  SlotZoneData given;
  // The bytes hold no field 1, so the 9 set here can only come back if Deserialize fills the
  // passed record instead of starting from a new one.
  given.Id = 9;
  const auto zone = std::any_cast<SlotZoneData>(Model::Deserialize(164, std::any(given), reader));
  EXPECT_EQ(zone.Id, 9);  // read into the record it was given
  EXPECT_EQ(*zone.SlotIdList, (std::vector<int32_t>{11, 0}));
}

}  // namespace
}  // namespace vyk::codec
