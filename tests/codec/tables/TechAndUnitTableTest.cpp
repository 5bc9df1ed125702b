// The technology, tech tree and unit tables and the key-value storage
// records: golden vectors worked out by hand (the technology type written at
// 0, role flags unchecked, the unit category's three numbers), constructor
// collections, boostable members that keep their value for another class,
// malformed files, protoc fixtures both ways and the key table rows.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "codec/records/KeyValueStorageRecords.h"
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

// The existing value decides how the bytes land: an empty std::any leaves the codec to make the
// record itself, a filled one is read into, so members the bytes do not name keep their value. The
// key tests below use both forms.
std::any DecodeKey(int32_t key, std::any existing, const std::string& bytes) {
  WireReader reader(bytes);
  return Model::Deserialize(key, std::move(existing), reader);
}

std::string EncodeKey(int32_t key, const std::any& value) {
  std::string out;
  {
    // The writer has a block of its own so that it is destroyed before out is returned; whatever
    // its destructor still does to out is then part of the result.
    WireWriter writer(out);
    Model::Serialize(key, value, writer);
  }
  return out;
}

// The defaults of the two enums are not alike: a default unit has role None, which is 0, but
// category Trap, while category None is -1. Passing UnitCategory::None therefore adds bytes to the
// encoding and passing Trap adds none.
UnitData UnitWith(UnitRole role, UnitCategory category) {
  UnitData unit;
  unit.Role = role;
  unit.Category = category;
  return unit;
}

// Optional members are written by presence, not by content: an empty string or display package
// that is set gives a tag and length 0, as in 12 00, while std::nullopt gives nothing. Plain
// numbers other than the technology type are dropped at 0.
TEST(TechTables, GoldenVectors) {
  ExpectGolden({
      {"a technology of defaults is its type 0 alone", [] { return EncodeTable(TechData{}); }, "18 00"},
      {"a technology in field order",
       [] {
         TechData tech;
         // A tag is field * 8 + wire type, so 32 is field 6 with a length and 25 is field 4 as
         // fixed32. The building holds 3 and 5 and its third number, 0, is left out; 1000 becomes
         // e8 07 (0x68 + 7 * 128). Y stays 0, so field 5 is missing.
         tech.TechId = 1;
         tech.TechName = std::string("n");
         tech.X = 1.5F;
         tech.UnlockBuildingConditions = {requirement::Building{3, 5, 0}};
         tech.UnlockTechConditions = {requirement::Technology{1000, 1}};
         tech.Levels = std::vector<TechLevelData>{TechLevelData{}};
         tech.Levels->front().LevelId = 1;
         tech.DisplayPackage = DisplayPackageData{};
         tech.oldEnumMapping.try_emplace("Old", 3);  // never written
         return EncodeTable(tech);
       },
       "08 01 12 01 6e 18 00 25 00 00 c0 3f 32 04 08 03 10 05 3a 05 08 e8 07 10 01 42 02 08 01 4a 00"},
      {"a negative technology type is a ten-byte varint",
       [] {
         TechData tech;
         // The 32-bit number is sign-extended to 64 bits before it is written; 64 bits in groups
         // of seven need ten bytes, nine ff and a final 01.
         tech.TechType = -1;
         return EncodeTable(tech);
       },
       "18 ff ff ff ff ff ff ff ff ff 01"},
      {"a level: resources (type 0 written), conditions (an empty one too) and boosts",
       [] {
         TechLevelData level;
         // 3600 is 90 1c: 0x10 + 28 * 128. In the same way the amount 500 is f4 03: 116 + 3 * 128.
         // The boost's two zeros leave only its id, 08 04.
         level.DurationCost = 3600;
         level.ResourceRequirements = std::vector<requirement::Resource>{{0, 500}};
         level.conditions = {"a", ""};
         level.boosts = {Boost{4, 0, 0.0F}};
         return EncodeTable(level);
       },
       "10 90 1c 1a 05 08 00 10 f4 03 32 01 61 32 00 3a 02 08 04"},
      {"an absent technology between two is dropped",
       [] {
         TechDataStorage storage;
         // The gap leaves no trace in the bytes, so reading them back gives two technologies and
         // the third one moves to index 1.
         storage.techs = std::vector<std::optional<TechData>>{TechData{}, std::nullopt, TechData{}};
         return EncodeTable(storage);
       },
       "0a 02 18 00 0a 02 18 00"},
      {"a tech tree of defaults is the empty message", [] { return EncodeTable(TechTreeData{}); }, ""},
      {"a tech tree skips type 0",
       [] { return EncodeTable(TechTreeData{std::string("r"), std::string(), 0, std::nullopt}); },
       "0a 01 72 12 00"},
      {"a tech tree with a type and a display package",
       [] { return EncodeTable(TechTreeData{std::nullopt, std::nullopt, 2, DisplayPackageData{}}); },
       "18 02 22 00"},
  });
}

TEST(TechTables, ShapesAndFailures) {
  // The two storages differ on an empty message: the technology list is optional and stays absent,
  // while the tree list is a plain vector and is merely empty.
  EXPECT_FALSE(DecodeHex<TechDataStorage>("").techs.has_value());
  EXPECT_TRUE(DecodeHex<TechTreeDataStorage>("").techTrees.empty());

  const auto tech = DecodeHex<TechData>("18 00");
  EXPECT_TRUE(tech.UnlockBuildingConditions.empty());
  EXPECT_TRUE(tech.UnlockTechConditions.empty());
  EXPECT_FALSE(tech.Levels.has_value());
  EXPECT_FALSE(tech.DisplayPackage.has_value());
  EXPECT_EQ(DecodeHex<TechData>("18 05 18 07").TechType, 7);  // the last one wins

  // A level without fields 6 and 7 keeps its empty lists, and has no
  // resource list while field 3 is missing.
  const auto level = DecodeHex<TechLevelData>("08 01");
  EXPECT_TRUE(level.conditions.empty());
  EXPECT_TRUE(level.boosts.empty());
  EXPECT_FALSE(level.ResourceRequirements.has_value());
  // These are the bytes of the golden level above, read in the other direction; the empty second
  // condition has to survive as an entry of its own.
  const auto full = DecodeHex<TechLevelData>("10 90 1c 1a 05 08 00 10 f4 03 32 01 61 32 00 3a 02 08 04");
  EXPECT_EQ(full.DurationCost, 3600);
  EXPECT_EQ((*full.ResourceRequirements)[0].ResourceType, 0);
  EXPECT_EQ((*full.ResourceRequirements)[0].Amount, 500);
  EXPECT_EQ(full.conditions, (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(full.boosts[0].id, 4);

  // All the inputs go through a storage, so the bad bytes sit one or two messages deep and the
  // error has to come up from there. For example 1d is field 3 with wire type 5, where the type is
  // a varint, and 42 06 announces a level of six bytes with two left.
  ExpectFailures({
      {"a technology type as fixed32", Decoder<TechDataStorage>(), Hex("0a 05 1d 00 00 00 00"), "arrived as fixed32"},
      {"a layout position as a varint", Decoder<TechDataStorage>(), Hex("0a 02 20 01"), "arrived as varint"},
      {"a condition as a varint", Decoder<TechDataStorage>(), Hex("0a 04 42 02 30 01"), "arrived as varint"},
      {"a display package entry repeated", Decoder<TechTreeDataStorage>(),
       Hex("0a 0c 22 0a 0a 03 0a 01 61 0a 03 0a 01 61"), "repeats a key"},
      {"a level cut short", Decoder<TechDataStorage>(), Hex("0a 04 42 06 08 01"), "runs past"},
  });
}

TEST(UnitTables, RolesCategoriesAndBoostables) {
  ExpectGolden({
      {"role Vehicle (15)", [] { return EncodeTable(UnitWith(UnitRole::Vehicle, UnitCategory::Trap)); }, "18 0f"},
      {"role 0 and category Trap write nothing", [] { return EncodeTable(UnitData{}); }, ""},
      {"category None is the ten-byte varint of -1",
       [] { return EncodeTable(UnitWith(UnitRole::None, UnitCategory::None)); },
       "20 ff ff ff ff ff ff ff ff ff 01"},
      {"role 3 has no name and is written as it is",
       [] { return EncodeTable(UnitWith(static_cast<UnitRole>(3), UnitCategory::Vehicle)); }, "18 03 20 01"},
      {"gathering carries its float payload on field 300",
       [] {
         // The tag e2 12 is 300 * 8 + 2 = 2402, and its five bytes hold 1.25 as a fixed32. The
         // payload comes before the empty field 1 (0a 00), so the order here is not the numeric
         // one.
         UnitData unit;
         unit.Gathering = std::make_shared<BoostableFloat>();
         unit.Gathering->Value = 1.25F;
         return EncodeTable(unit);
       },
       "32 0a e2 12 05 0d 00 00 a0 3f 0a 00"},
      {"tier, texts and damaged results in field order",
       [] {
         UnitData unit;
         // Tags from field 16 on need two bytes: 82 01 is 130, field 16, and 92 01 is 146, field
         // 18. A result of defaults is still written with length 0, which keeps the number of
         // entries.
         unit.Tier = 2;
         unit.NameTextID = std::string("N");
         unit.DescriptionTextID = std::string();
         unit.damagedResults = {Obtainable{1, 2, 30}, Obtainable{}};
         return EncodeTable(unit);
       },
       "40 02 82 01 01 4e 8a 01 00 92 01 06 08 01 10 02 18 1e 92 01 00"},
  });

  EXPECT_FALSE(DecodeHex<UnitGameDataStorage>("").units.has_value());
  const auto fresh = DecodeHex<UnitData>("08 01");
  EXPECT_TRUE(fresh.damagedResults.empty());
  // A missing category reads as Trap because that member is 0; None has to be on the wire to be
  // seen.
  EXPECT_EQ(fresh.Category, UnitCategory::Trap);
  EXPECT_FALSE(fresh.Speed);
  EXPECT_EQ(static_cast<int32_t>(DecodeHex<UnitData>("18 03").Role), 3);
  // This varint has only five bytes, the unsigned 32-bit form of -1; it must give the same role as
  // the sign-extended ten-byte form would.
  EXPECT_EQ(static_cast<int32_t>(DecodeHex<UnitData>("18 ff ff ff ff 0f").Role), -1);  // any flags
  EXPECT_EQ(DecodeHex<UnitData>("20 ff ff ff ff ff ff ff ff ff 01").Category, UnitCategory::None);
  EXPECT_EQ(DecodeHex<UnitData>("20 01").Category, UnitCategory::Vehicle);

  // Field 6 holding an integer payload (field 100) leaves Gathering as it was.
  UnitData unit;
  unit.Gathering = std::make_shared<BoostableFloat>();
  unit.Gathering->Value = 1.25F;
  const auto before = unit.Gathering;
  MergeRecord(Hex("32 05 a2 06 02 08 03"), unit);
  // Comparing the pointers shows that the object itself was left in place, not replaced by a new
  // one with an equal value.
  EXPECT_EQ(unit.Gathering, before);
  EXPECT_EQ(unit.Gathering->Value, 1.25F);
  EXPECT_FALSE(DecodeHex<UnitData>("32 05 a2 06 02 08 03").Gathering);
  // ... and the other members take an integer payload.
  const auto speed = DecodeHex<UnitData>("2a 05 a2 06 02 08 03 72 05 a2 06 02 08 09");
  // 2a is field 5 and 72 is field 14; in both, a2 06 is the tag of field 100 (802 = 100 * 8 + 2)
  // that carries the integer.
  EXPECT_EQ(speed.Speed->Value, 3);
  EXPECT_EQ(speed.Initiative->Value, 9);
  // The reverse mismatch: a float payload on field 300 does not fit the integer Speed, so the
  // member stays null and nothing is thrown.
  EXPECT_FALSE(DecodeHex<UnitData>("2a 08 e2 12 05 0d 00 00 80 3f").Speed);

  std::string out;
  // Categories are checked when writing too, in contrast to role 3 above, which goes through in
  // both directions.
  EXPECT_THROW(out = EncodeTable(UnitWith(UnitRole::None, static_cast<UnitCategory>(2))), CodecError);
  // The -2 takes ten bytes as well, so with its tag the unit is 0b, eleven bytes long. In the last
  // case 2a 04 asks for four bytes where the unit has one left.
  ExpectFailures({
      {"category 2", Decoder<UnitGameDataStorage>(), Hex("0a 02 20 02"), "no member numbered 2"},
      {"category -2", Decoder<UnitGameDataStorage>(), Hex("0a 0b 20 fe ff ff ff ff ff ff ff ff 01"),
       "no member numbered -2"},
      {"a speed as a varint", Decoder<UnitGameDataStorage>(), Hex("0a 02 28 01"), "arrived as varint"},
      {"a boostable nested past its unit", Decoder<UnitGameDataStorage>(), Hex("0a 03 2a 04 08"), "runs past"},
  });
}

TEST(KeyValueStorageRecords, TestAndJsonStorage) {
  namespace kvs = quillon::network::servermessages::protobuf::kvs;
  // A test record with an empty query carries 0A 00.
  EXPECT_EQ(ToHex(EncodeKey(191, kvs::Test{std::string(), std::nullopt})), "0a 00");
  // An absent query writes nothing, so the reader can tell it from an empty one.
  EXPECT_EQ(ToHex(EncodeKey(191, kvs::Test{})), "");
  // The fields arrive as 2, 1 and then 3; the order must not matter, and field 3 must not disturb
  // the two strings.
  const auto test = std::any_cast<kvs::Test>(DecodeKey(191, {}, Hex("12 01 74 0a 00 18 05")));
  EXPECT_EQ(test.query, std::string());
  EXPECT_EQ(test.testString, "t");
  // The abstract JSON storage reads only into a record it is given: nothing can be created or
  // written through its key.
  EXPECT_TRUE(Model::HasCodec(192));
  // The empty std::any is the point of this call: there is no record to read into.
  EXPECT_THROW(DecodeKey(192, {}, Hex("0a 00")), CodecError);
  EXPECT_THROW(EncodeKey(192, kvs::Test{}), CodecError);
}

TEST(TechAndUnitTables, Fixtures) {
  const auto techs = DecodeFixture<TechDataStorage>("techs");
  // The sizes are asserted, not expected, because the lines after them index into the lists and a
  // short list would be read out of bounds.
  ASSERT_EQ(techs.techs->size(), 3U);
  const TechData& logistics = *(*techs.techs)[0];
  EXPECT_EQ(logistics.TechId, 1001);
  EXPECT_EQ(logistics.X, 1.5F);
  EXPECT_EQ(logistics.Y, -2.0F);
  ASSERT_EQ(logistics.UnlockBuildingConditions.size(), 2U);
  EXPECT_EQ(logistics.UnlockTechConditions[0].TechId, 1000);
  ASSERT_EQ(logistics.Levels->size(), 2U);
  const TechLevelData& first = (*logistics.Levels)[0];
  // Seven billion does not fit into 32 bits, so a narrowed amount would show here.
  EXPECT_EQ((*first.ResourceRequirements)[1].Amount, 7000000000LL);
  EXPECT_EQ(first.conditions, (std::vector<std::string>{"hq_3", ""}));
  // Exact comparison works because the fixture's four bytes are the float nearest to 0.05, the
  // same value as the literal.
  EXPECT_EQ(first.boosts[0].percent, 0.05F);
  EXPECT_FALSE((*logistics.Levels)[1].ResourceRequirements.has_value());
  EXPECT_EQ(logistics.DisplayPackage->contents.at("LocNameReference"), "TECH_1001");
  EXPECT_EQ((*techs.techs)[1]->TechType, 0);
  EXPECT_EQ((*techs.techs)[2]->TechType, -1);
  EXPECT_TRUE((*techs.techs)[2]->DisplayPackage->contents.empty());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(TechDataStorage)>("techs", techs);

  const auto trees = DecodeFixture<TechTreeDataStorage>("tech_trees");
  ASSERT_EQ(trees.techTrees.size(), 3U);
  EXPECT_EQ(trees.techTrees[0].XGMLFileName, "economy.xgml");
  // A tree's type is not limited to known or positive numbers.
  EXPECT_EQ(trees.techTrees[1].TechType, -4);
  EXPECT_FALSE(trees.techTrees[1].XGMLFileName.has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(TechTreeDataStorage)>("tech_trees", trees);

  const auto units = DecodeFixture<UnitGameDataStorage>("units");
  ASSERT_EQ(units.units->size(), 3U);
  const UnitData& buggy = *(*units.units)[0];
  EXPECT_EQ(buggy.Role, UnitRole::Vehicle);
  EXPECT_EQ(buggy.Category, UnitCategory::Vehicle);
  EXPECT_EQ(buggy.Speed->Value, 120);
  EXPECT_EQ(buggy.Speed->boostIds, (std::vector<int32_t>{7}));
  EXPECT_EQ(buggy.Gathering->Value, 1.25F);
  EXPECT_EQ(buggy.Health->Value, 900);
  // Initiative is present with value 0, which is not the same as the missing Speed of the third
  // unit, a null pointer.
  EXPECT_EQ(buggy.Initiative->Value, 0);
  EXPECT_EQ(buggy.DescriptionTextID, std::string());
  ASSERT_EQ(buggy.damagedResults.size(), 2U);
  EXPECT_EQ(static_cast<int32_t>((*units.units)[1]->Role), 3);
  EXPECT_EQ((*units.units)[1]->Category, UnitCategory::None);
  EXPECT_FALSE((*units.units)[2]->Speed);
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(UnitGameDataStorage)>("units", units);
}

TEST(TechAndUnitKeys, EveryRecordHasItsKey) {
  // The keys 187 and 188 belong to the two enums, which have no fields of their own and are
  // covered by the round trips below.
  for (const int32_t key : {182, 183, 184, 185, 186, 187, 188, 189, 190, 191}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<TechData>(), 182);
  EXPECT_EQ(Model::GetKeyImpl<TechLevelData>(), 183);
  EXPECT_EQ(Model::GetKeyImpl<TechDataStorage>(), 184);
  EXPECT_EQ(Model::GetKeyImpl<TechTreeData>(), 185);
  EXPECT_EQ(Model::GetKeyImpl<TechTreeDataStorage>(), 186);
  EXPECT_EQ(Model::GetKeyImpl<UnitData>(), 189);
  EXPECT_EQ(Model::GetKeyImpl<UnitGameDataStorage>(), 190);

  EXPECT_EQ(ToHex(EncodeKey(182, TechData{})), "18 00");
  EXPECT_EQ(ToHex(EncodeKey(189, UnitWith(UnitRole::Vehicle, UnitCategory::None))),
            "18 0f 20 ff ff ff ff ff ff ff ff ff 01");
  // Top-level unit roles take any number; categories only -1, 0 and 1.
  EXPECT_EQ(ToHex(EncodeKey(188, static_cast<UnitRole>(3))), "08 03");
  EXPECT_EQ(static_cast<int32_t>(std::any_cast<UnitRole>(DecodeKey(188, {}, Hex("08 03")))), 3);
  EXPECT_EQ(ToHex(EncodeKey(187, UnitCategory::None)), "08 ff ff ff ff ff ff ff ff ff 01");
  EXPECT_EQ(std::any_cast<UnitCategory>(DecodeKey(187, {}, Hex("08 01"))), UnitCategory::Vehicle);
  EXPECT_THROW(EncodeKey(187, static_cast<UnitCategory>(2)), CodecError);
  EXPECT_THROW(DecodeKey(187, {}, Hex("08 02")), CodecError);

  // A record read through its key fills the record it is given.
  TechTreeData given;
  given.Reference = std::string("kept");
  // The bytes hold only field 3, so the reference can come from nowhere but the given record.
  // DecodeKey receives a copy in its std::any, and the merged record is the returned one.
  const auto tree = std::any_cast<TechTreeData>(DecodeKey(185, given, Hex("18 02")));
  EXPECT_EQ(tree.Reference, "kept");
  EXPECT_EQ(tree.TechType, 2);
}

}  // namespace
}  // namespace vyk::codec
