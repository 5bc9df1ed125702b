// The gear table ("Gear.bytes") and its abstract family: golden vectors
// computed independently from the wire rules, the subtype field that must
// come first, lists declared as one subtype, the nested level map (empty
// inner maps, key 0), packed and unpacked id arrays, duplicate keys, protoc
// fixtures both ways and the key table rows.
#include <any>
#include <memory>
#include <string>
#include <typeinfo>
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
using testing::Hex;
using testing::ToHex;
using Model = quillon::serialization::QuillonProtobufSerializerInternal;
namespace entries = quillon::serialization::entries;

std::string EncodeFamily(const GearDataWithProperties& record) {
  return ToHex(EncodeFamilyRecord<GearDataWithProperties>(record));
}

TEST(GearTables, GoldenVectors) {
  ExpectGolden({
      {"a fresh storage writes nothing", [] { return EncodeTable(GearGameDataStorage{}); }, ""},
      {"a bare property combination is field 200 holding an empty message",
       [] {
         GearGameDataStorage storage;
         storage.propertyCombos.push_back(std::make_shared<GearPropertyComboData>());
         return EncodeTable(storage);
       },
       "22 03 c2 0c 00"},
      {"property and skill ids of 0 are written",
       [] {
         auto gear = std::make_shared<GearData>();
         gear->properties = {0};
         gear->skillIds = {0};
         GearGameDataStorage storage;
         storage.gear.push_back(gear);
         return EncodeTable(storage);
       },
       "12 07 a2 06 02 50 00 08 00"},
      {"a junk item is field 300, then its properties",
       [] {
         auto junk = std::make_shared<JunkData>();
         junk->Id = 9;
         junk->Experience = 250;
         junk->properties = {4};
         GearGameDataStorage storage;
         storage.junk.push_back(junk);
         return EncodeTable(storage);
       },
       "1a 0a e2 12 05 10 09 20 fa 01 08 04"},
      {"outer key 0 and inner key 0 are written; an empty inner map writes the key alone",
       [] {
         GearGameDataStorage storage;
         storage.levelDataByReference.try_emplace(0, GearGameDataStorage::LevelsByLevel{{0, GearLevelData{}}});
         storage.levelDataByReference.try_emplace(5, GearGameDataStorage::LevelsByLevel{});
         return EncodeTable(storage);
       },
       "0a 08 08 00 12 04 08 00 12 00 0a 02 08 05"},
      {"a combination bonus is a varint and a fixed32",
       [] {
         GearGameDataStorage storage;
         storage.propertyComboBonuses.push_back({10, 1.5F});
         return EncodeTable(storage);
       },
       "2a 07 08 0a 15 00 00 c0 3f"},
      {"display packages by id, an absent one as its key alone",
       [] {
         GearGameDataStorage storage;
         storage.propertyDisplayPackageById.try_emplace(1, DisplayPackageData{});
         storage.slotDisplayPackageById.try_emplace(0, std::nullopt);
         return EncodeTable(storage);
       },
       "32 04 08 01 12 00 3a 02 08 00"},
      {"a gear property travels on its own", [] { return EncodeTable(GearPropertyData{std::string("p"), 0}); },
       "0a 01 70"},
  });

  // A whole family message: the subtype part first, then the base's properties.
  GearData full;
  full.Reference = "g";
  full.Id = 501;
  full.ProgressionId = 11;
  full.DisplayPackage.emplace();
  full.DisplayPackage->contents.try_emplace("Icon", std::string("i"));
  full.skillIds = {7, -1};
  full.properties = {1};
  EXPECT_EQ(EncodeFamily(full),
            "a2 06 22 0a 01 67 10 f5 03 28 0b 4a 0b 0a 09 0a 04 49 63 6f 6e 12 01 69 50 07 50 ff ff ff ff ff ff ff "
            "ff ff 01 08 01");
}

TEST(GearTables, WritingRefusesWhatCannotBeRead) {
  // No record is exactly of the abstract base.
  EXPECT_THROW(EncodeFamilyRecord<GearDataWithProperties>(GearDataWithProperties{}), CodecError);
  GearGameDataStorage absentGear;
  absentGear.gear.push_back(nullptr);
  EXPECT_THROW(EncodeTable(absentGear), CodecError);
  GearGameDataStorage absentCombo;
  absentCombo.propertyCombos.push_back(nullptr);
  EXPECT_THROW(EncodeTable(absentCombo), CodecError);
  GearGameDataStorage absentJunk;
  absentJunk.junk.push_back(nullptr);
  EXPECT_THROW(EncodeTable(absentJunk), CodecError);
}

TEST(GearTables, ReadShapes) {
  const auto empty = DecodeHex<GearGameDataStorage>("");
  EXPECT_TRUE(empty.levelDataByReference.empty());
  EXPECT_TRUE(empty.gear.empty());
  EXPECT_TRUE(empty.junk.empty());
  EXPECT_TRUE(empty.propertyCombos.empty());
  EXPECT_TRUE(empty.propertyComboBonuses.empty());
  EXPECT_TRUE(empty.propertyDisplayPackageById.empty());
  EXPECT_TRUE(empty.slotDisplayPackageById.empty());

  const auto combo = DecodeHex<GearGameDataStorage>("22 03 c2 0c 00");
  ASSERT_EQ(combo.propertyCombos.size(), 1U);
  EXPECT_EQ(typeid(*combo.propertyCombos[0]), typeid(GearPropertyComboData));
  EXPECT_TRUE(combo.propertyCombos[0]->properties.empty());
  EXPECT_EQ(combo.propertyCombos[0]->BonusPercentAdded, 0);

  const auto zeros = DecodeHex<GearGameDataStorage>("12 07 a2 06 02 50 00 08 00");
  EXPECT_EQ(zeros.gear[0]->properties, (std::vector<int32_t>{0}));
  EXPECT_EQ(zeros.gear[0]->skillIds, (std::vector<int32_t>{0}));
  const auto bare = DecodeHex<GearGameDataStorage>("12 03 a2 06 00");
  EXPECT_TRUE(bare.gear[0]->properties.empty());
  EXPECT_TRUE(bare.gear[0]->skillIds.empty());
  EXPECT_FALSE(bare.gear[0]->DisplayPackage.has_value());

  // Packed and unpacked runs of properties are concatenated; skill ids read packed too.
  const auto packed = DecodeHex<GearGameDataStorage>("12 09 a2 06 00 0a 02 05 00 08 07");
  EXPECT_EQ(packed.gear[0]->properties, (std::vector<int32_t>{5, 0, 7}));
  const auto skills = DecodeFamilyRecord<GearDataWithProperties>(Hex("a2 06 04 52 02 07 00"));
  EXPECT_EQ(dynamic_cast<const GearData&>(*skills).skillIds, (std::vector<int32_t>{7, 0}));

  // The family message of the writer's order: the subtype created at its field.
  const auto junk = DecodeFamilyRecord<GearDataWithProperties>(Hex("e2 12 05 10 09 20 fa 01 08 04"));
  ASSERT_EQ(typeid(*junk), typeid(JunkData));
  EXPECT_EQ(dynamic_cast<const JunkData&>(*junk).Experience, 250);
  EXPECT_EQ(junk->properties, (std::vector<int32_t>{4}));

  // Subtype fields inside a subtype part are unknown there and skipped, however deep they nest.
  std::string deep;
  for (int i = 0; i < 200; ++i) {
    std::string length;
    for (size_t n = deep.size();; n >>= 7U) {
      length.push_back(static_cast<char>((n & 0x7FU) | (n >= 0x80U ? 0x80U : 0U)));
      if (n < 0x80U) break;
    }
    deep = Hex("a2 06") + length + deep;
  }
  const auto skipped = DecodeFamilyRecord<GearDataWithProperties>(deep);
  EXPECT_EQ(typeid(*skipped), typeid(GearData));

  // Level map: an outer entry without field 2 has no inner map; key 0 at both levels.
  const auto levels = DecodeHex<GearGameDataStorage>("0a 08 08 00 12 04 08 00 12 00 0a 02 08 05");
  ASSERT_TRUE(levels.levelDataByReference.at(0).has_value());
  ASSERT_TRUE(levels.levelDataByReference.at(0)->at(0).has_value());
  EXPECT_EQ(levels.levelDataByReference.at(0)->at(0)->expForNextLevel, 0);
  EXPECT_FALSE(levels.levelDataByReference.at(5).has_value());

  ExpectFailures({
      {"a family message whose field 1 comes before the subtype field", Decoder<GearGameDataStorage>(),
       Hex("12 05 08 01 a2 06 00"), "cannot create a GearDataWithProperties"},
      {"a family message with an unknown field first", Decoder<GearGameDataStorage>(),
       Hex("12 05 18 01 a2 06 00"), "cannot create a GearDataWithProperties"},
      {"an empty family message", Decoder<GearGameDataStorage>(), Hex("12 00"),
       "cannot create a GearDataWithProperties"},
      {"a gear element that is a junk item", Decoder<GearGameDataStorage>(), Hex("12 03 e2 12 00"), "invalid cast"},
      {"a junk element that is a gear piece", Decoder<GearGameDataStorage>(), Hex("1a 03 a2 06 00"), "invalid cast"},
      {"a combination element that is a junk item", Decoder<GearGameDataStorage>(), Hex("22 03 e2 12 00"),
       "invalid cast"},
      {"a level repeated inside one progression", Decoder<GearGameDataStorage>(),
       Hex("0a 0a 08 01 12 02 08 03 12 02 08 03"), "repeats a key"},
      {"a progression repeated", Decoder<GearGameDataStorage>(), Hex("0a 02 08 01 0a 02 08 01"), "repeats a key"},
      {"a property display package repeated", Decoder<GearGameDataStorage>(), Hex("32 02 08 01 32 02 08 01"),
       "repeats a key"},
      {"a slot display package repeated", Decoder<GearGameDataStorage>(), Hex("3a 02 08 02 3a 02 08 02"),
       "repeats a key"},
      {"a subtype part as a varint", Decoder<GearGameDataStorage>(), Hex("12 03 a0 06 01"), "arrived as varint"},
  });
  EXPECT_THROW(DecodeFamilyRecord<GearDataWithProperties>(""), CodecError);
  EXPECT_THROW(DecodeFamilyRecord<GearDataWithProperties>(Hex("08 01")), CodecError);
}

TEST(GearTables, Fixture) {
  const auto gear = DecodeFixture<GearGameDataStorage>("gear");
  const auto& progression = *gear.levelDataByReference.at(11);
  ASSERT_EQ(progression.size(), 3U);  // the number of levels is the maximum level
  EXPECT_EQ(progression.at(1)->condition, std::string());
  EXPECT_EQ(progression.at(2)->expForNextLevel, 5000000000LL);
  EXPECT_FALSE(progression.at(3).has_value());
  EXPECT_TRUE(gear.levelDataByReference.at(0)->at(0).has_value());
  EXPECT_FALSE(gear.levelDataByReference.at(-4).has_value());

  ASSERT_EQ(gear.gear.size(), 2U);
  const GearData& helm = *gear.gear[0];
  EXPECT_EQ(helm.Reference, "GEAR_HELM");
  EXPECT_EQ(helm.Id, 501);
  EXPECT_EQ(helm.ProgressionId, 11);
  EXPECT_EQ(helm.GearSlotId, 2);
  EXPECT_EQ(helm.DisplayPackage->contents.at("Icon"), "helm_icon");
  EXPECT_EQ(helm.skillIds, (std::vector<int32_t>{7, 0, -1}));
  EXPECT_TRUE(helm.properties.empty());
  EXPECT_FALSE(gear.gear[1]->Reference.has_value());
  ASSERT_EQ(gear.junk.size(), 1U);
  EXPECT_EQ(gear.junk[0]->Experience, 250);
  EXPECT_TRUE(gear.junk[0]->DisplayPackage.has_value());
  ASSERT_EQ(gear.propertyCombos.size(), 2U);
  EXPECT_EQ(gear.propertyCombos[0]->BonusPercentAdded, 15);
  ASSERT_EQ(gear.propertyComboBonuses.size(), 2U);
  EXPECT_EQ(gear.propertyComboBonuses[0].Multiplier, 1.5F);
  EXPECT_EQ(gear.propertyDisplayPackageById.at(1)->contents.at("LocNameReference"), "PROP_ATTACK");
  EXPECT_FALSE(gear.propertyDisplayPackageById.at(0).has_value());
  EXPECT_TRUE(gear.slotDisplayPackageById.at(2)->contents.empty());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(GearGameDataStorage)>("gear", gear);

  // Properties, which protoc cannot put after the subtype part: protoc's
  // parser reads them from our output, on every kind of family element.
  GearGameDataStorage withProperties = gear;
  withProperties.gear[0] = std::make_shared<GearData>(*gear.gear[0]);
  withProperties.gear[0]->properties = {1, 0, -5};
  withProperties.junk[0] = std::make_shared<JunkData>(*gear.junk[0]);
  withProperties.junk[0]->properties = {4};
  withProperties.propertyCombos[0] = std::make_shared<GearPropertyComboData>(*gear.propertyCombos[0]);
  withProperties.propertyCombos[0]->properties = {1, 2};
#if VYK_CODEC_TABLE_MIRROR
  mirror::tables::GearGameDataStorage parsed;
  ASSERT_TRUE(parsed.ParseFromString(EncodeTable(withProperties)));
  ASSERT_EQ(parsed.gear_size(), 2);
  EXPECT_TRUE(parsed.gear(0).has_gear_part());
  EXPECT_EQ(parsed.gear(0).gear_part().id(), 501);
  ASSERT_EQ(parsed.gear(0).properties_size(), 3);
  EXPECT_EQ(parsed.gear(0).properties(1), 0);
  EXPECT_EQ(parsed.gear(0).properties(2), -5);
  EXPECT_EQ(parsed.gear(1).properties_size(), 0);
  EXPECT_TRUE(parsed.junk(0).has_junk_part());
  ASSERT_EQ(parsed.junk(0).properties_size(), 1);
  EXPECT_EQ(parsed.junk(0).properties(0), 4);
  EXPECT_TRUE(parsed.propertycombos(0).has_combo_part());
  ASSERT_EQ(parsed.propertycombos(0).properties_size(), 2);
  EXPECT_EQ(parsed.propertycombos(0).properties(1), 2);
#endif
  // Our own reader takes them back.
  const auto back = DecodeTable<GearGameDataStorage>(EncodeTable(withProperties));
  ASSERT_TRUE(back.ok()) << back.error().message;
  EXPECT_EQ(back.value().gear[0]->properties, (std::vector<int32_t>{1, 0, -5}));
  EXPECT_EQ(back.value().junk[0]->properties, (std::vector<int32_t>{4}));
  EXPECT_EQ(back.value().propertyCombos[0]->properties, (std::vector<int32_t>{1, 2}));

  // protoc's own field order, properties before the part, is refused.
  ExpectFailures({{"properties before the subtype part, as protoc orders them", Decoder<GearGameDataStorage>(),
                   Hex("12 05 08 04 a2 06 00"), "cannot create"}});
}

TEST(GearKeys, EveryRecordFamilyAndEntryHasItsKey) {
  for (const int32_t key : {90, 91, 92, 93, 94, 304, 344}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<GearGameDataStorage>(), 94);
  EXPECT_EQ(Model::GetKeyImpl<GearData>(), 90);
  EXPECT_EQ(Model::GetKeyImpl<JunkData>(), 90);
  EXPECT_EQ(Model::GetKeyImpl<GearPropertyComboData>(), 90);

  // 90: the family key returns the subtype the data names and refuses the bare base.
  {
    const std::string bytes = Hex("c2 0c 02 08 0f 08 01");
    WireReader reader(bytes);
    const auto combo = std::any_cast<std::shared_ptr<GearDataWithProperties>>(Model::Deserialize(90, {}, reader));
    ASSERT_EQ(typeid(*combo), typeid(GearPropertyComboData));
    EXPECT_EQ(dynamic_cast<const GearPropertyComboData&>(*combo).BonusPercentAdded, 15);
    EXPECT_EQ(combo->properties, (std::vector<int32_t>{1}));
  }
  {
    WireReader reader("");
    EXPECT_THROW(Model::Deserialize(90, {}, reader), CodecError);
    std::string out;
    WireWriter writer(out);
    EXPECT_THROW(Model::Serialize(90, std::make_shared<GearDataWithProperties>(), writer), CodecError);
  }

  // 304: one field 2 per inner entry; an empty inner map writes the key alone.
  std::string out;
  {
    WireWriter writer(out);
    Model::Serialize(304, entries::Int32ToGearLevelMap(7, GearGameDataStorage::LevelsByLevel{{1, GearLevelData{5, {}}}}),
                     writer);
    Model::Serialize(304, entries::Int32ToGearLevelMap(7, GearGameDataStorage::LevelsByLevel{}), writer);
  }
  EXPECT_EQ(ToHex(out), "08 07 12 06 08 01 12 02 08 05 08 07");
  {
    const std::string bytes = Hex("12 02 08 01 12 02 08 01");  // the same level twice
    WireReader reader(bytes);
    EXPECT_THROW(Model::Deserialize(304, {}, reader), CodecError);
  }
  // 344: a second field 2 fills the same level row.
  {
    const std::string bytes = Hex("12 02 08 05 12 02 12 00 08 03");
    WireReader reader(bytes);
    const auto entry = std::any_cast<entries::Int32ToGearLevel>(Model::Deserialize(344, {}, reader));
    EXPECT_EQ(entry.first, 3);
    EXPECT_EQ(entry.second->expForNextLevel, 5);
    EXPECT_EQ(entry.second->condition, std::string());
  }
}

}  // namespace
}  // namespace vyk::codec
