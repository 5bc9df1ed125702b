// The codec's type model: its 348-entry type table and the keyed dispatch.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "codec/documents/DocumentDescriptors.h"
#include "codec/engine/RecordCodec.h"
#include "codec/model/EntryPairs.h"
#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "codec/tables/SocialAccountDataStorage.h"
#include "core/SerializablePoint2D.h"
#include "records/BoostableNumber.h"
#include "records/Enumerations.h"
#include "records/GearGameDataStorage.h"
#include "records/ItemGameDataStorage.h"
#include "records/MapTileGameDataStorage.h"
#include "records/ProbabilityTreeDataStorage.h"
#include "records/SkillDataRoot.h"
#include "codec/records/KeyValueStorageRecords.h"
#include "tests/codec/CodecTestSupport.h"

namespace vyk::quillon::serialization {
namespace {

using Model = QuillonProtobufSerializerInternal;
using vyk::codec::CodecError;
using vyk::codec::WireReader;
using vyk::codec::WireWriter;
using vyk::codec::testing::Fixture;
using vyk::codec::testing::ToHex;
namespace sm = vyk::quillon::network::servermessages::protobuf;
namespace pd = vyk::quillon::network::playerdocument::protobuf;

TEST(TypeModel, TableHas348EntriesOver328KeysFrom20To347) {
  const auto& table = Model::KnownTypes();
  EXPECT_EQ(table.size(), 348U);
  std::set<int32_t> keys;
  for (const auto& [name, key] : table) keys.insert(key);
  EXPECT_EQ(keys.size(), 328U);
  EXPECT_EQ(*keys.begin(), 20);
  EXPECT_EQ(*keys.rbegin(), 347);
}

TEST(TypeModel, SubtypesLookUpTheirFamilyBaseKey) {
  const std::pair<const char*, int32_t> cases[] = {
      {"BoostableFloat", 43}, {"GearData", 90},         {"PlayerBoostItemData", 105},
      {"RandomTileData", 119}, {"ProbabilityLeaf", 143}, {"SkillActionData", 159},
      {"BoostableNumber", 43}, {"SkillScaleData", 159},
  };
  for (const auto& [name, key] : cases) {
    EXPECT_EQ(Model::GetKeyImpl(name), key) << name;
  }
}

TEST(TypeModel, KeysOfNamedTypes) {
  EXPECT_EQ(Model::GetKeyImpl("UserManager::SocialAccountDataStorage"), 275);
  EXPECT_EQ(Model::GetKeyImpl("JsonDataStorage"), 192);
  EXPECT_EQ(Model::GetKeyImpl("AssetBundleNameMapping"), 20);
  EXPECT_EQ(Model::GetKeyImpl("pair<int64, int64>"), 347);
  EXPECT_EQ(Model::GetKeyImpl("pair<string, collection of string>"), 277);
  EXPECT_EQ(Model::GetKeyImpl("ItemValueType"), 309);
  // Outside the table: a plain string, a set of strings, a run-time table class.
  EXPECT_EQ(Model::GetKeyImpl("System.String"), -1);
  EXPECT_EQ(Model::GetKeyImpl("HashSet<string>"), -1);
  EXPECT_EQ(Model::GetKeyImpl("MercenariesGameData"), -1);
}

TEST(TypeModel, DocumentRecordsHaveTheirKeys) {
  EXPECT_EQ(Model::GetKeyImpl<sm::GeneralEntityData>(), 193);
  EXPECT_EQ(Model::GetKeyImpl<sm::MapViewData>(), 201);
  EXPECT_EQ(Model::GetKeyImpl<pd::PlayerBaseDocumentDTOProto>(), 202);
  EXPECT_EQ(Model::GetKeyImpl<pd::PlayerDocPowerSectionDTOProto>(), 246);
  EXPECT_EQ(Model::GetKeyImpl<pd::LogEntryDTOProto>(), 265);
  EXPECT_EQ(Model::GetKeyImpl<sm::RelicCityServerDataProto>(), 266);
  EXPECT_EQ(Model::GetKeyImpl<sm::CoordProto>(), 271);
  EXPECT_EQ(Model::GetKeyImpl<sm::kvs::Test>(), 191);
  // Every key of its own type reads and writes the type the table names for it (the subtype
  // keys 0-19 name subtypes that the look-up gives their family's key).
  for (int32_t key = 20; key < Model::kKeyCount; ++key) {
    if (Model::HasCodec(key)) {
      EXPECT_EQ(Model::GetKeyImpl(Model::TypeNameOfKey(key)), key) << key;
    }
  }
  EXPECT_EQ(Model::TypeNameOfKey(0), "BoostableFloat");
  EXPECT_EQ(Model::TypeNameOfKey(19), "SkillActionData");
}

TEST(TypeModel, KeysOutsideTheRangeDoNothing) {
  std::string out;
  {
    WireWriter writer(out);
    Model::Serialize(-1, std::any(sm::MapViewData{}), writer);
    Model::Serialize(348, std::any(sm::MapViewData{}), writer);
  }
  EXPECT_TRUE(out.empty());
  const std::string body = "\x08\x01";
  WireReader reader(body);
  EXPECT_FALSE(Model::Deserialize(-1, {}, reader).has_value());
  EXPECT_FALSE(Model::Deserialize(348, {}, reader).has_value());
  EXPECT_EQ(reader.Remaining(), 2U);
}

TEST(TypeModel, DecodeByKeyReadsTheRestOfTheStream) {
  const std::string body = Fixture("map_view_full");
  WireReader reader(body);
  const std::any value = Model::Deserialize(201, {}, reader);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(std::any_cast<const sm::MapViewData&>(value),
            vyk::codec::DecodeRecord<sm::MapViewData>(body));
  EXPECT_TRUE(reader.AtEnd());

  WireReader empty("");
  const std::any fresh = Model::Deserialize(202, {}, empty);
  EXPECT_EQ(std::any_cast<const pd::PlayerBaseDocumentDTOProto&>(fresh),
            pd::PlayerBaseDocumentDTOProto{});
}

TEST(TypeModel, DecodeByKeyMergesIntoAGivenValue) {
  sm::CoordProto start;
  start.x = 3;
  start.y = 4;
  const std::string body = "\x10\x07";  // y = 7
  WireReader reader(body);
  const auto merged = std::any_cast<sm::CoordProto>(Model::Deserialize(271, std::any(start), reader));
  EXPECT_EQ(merged.x, 3);
  EXPECT_EQ(merged.y, 7);
}

TEST(TypeModel, EncodeByKeyWritesTheRecord) {
  sm::CoordProto coord;
  coord.x = 1;
  std::string out;
  {
    WireWriter writer(out);
    Model::Serialize(271, std::any(coord), writer);
  }
  EXPECT_EQ(ToHex(out), "08 01 10 00");
}

TEST(TypeModel, WrongValueTypesAreCastFailures) {
  std::string out;
  WireWriter writer(out);
  EXPECT_THROW(Model::Serialize(271, std::any(sm::MapViewData{}), writer), CodecError);
  EXPECT_THROW(Model::Serialize(271, std::any(), writer), CodecError);
  EXPECT_TRUE(out.empty());
  WireReader reader("");
  EXPECT_THROW(Model::Deserialize(201, std::any(sm::CoordProto{}), reader), CodecError);
}

TEST(TypeModel, KeysWithoutACodecInThisBuildFailClearly) {
  std::string out;
  WireWriter writer(out);
  try {
    Model::Serialize(26, std::any(sm::MapViewData{}), writer);
    ADD_FAILURE() << "no failure";
  } catch (const CodecError& error) {
    EXPECT_NE(std::string(error.what()).find("Obtainable"), std::string::npos);
  }
  EXPECT_TRUE(Model::HasCodec(192));  // JsonDataStorage: read into a given record only
  EXPECT_TRUE(Model::HasCodec(201));
}

TEST(TypeModel, EveryKeyHasACodec) {
  // Keys 0-19 are the family subtypes' own pairs; 192 the abstract key-value base.
  for (int32_t key = 0; key < Model::kKeyCount; ++key) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
}

std::any DecodeKey(int32_t key, std::any existing, const std::string& body) {
  WireReader reader(body);
  return Model::Deserialize(key, std::move(existing), reader);
}

std::string EncodeKey(int32_t key, const std::any& value) {
  std::string out;
  {
    WireWriter writer(out);
    Model::Serialize(key, value, writer);
  }
  return out;
}

using vyk::codec::testing::Hex;
using vyk::library::SerializablePoint2D;

TEST(TypeModelValueKeys, PointStartsFromTheGivenValue) {
  const auto fresh = std::any_cast<SerializablePoint2D>(DecodeKey(22, {}, ""));
  EXPECT_EQ(fresh, SerializablePoint2D(0, 0));
  const auto merged =
      std::any_cast<SerializablePoint2D>(DecodeKey(22, SerializablePoint2D(3, 4), Hex("10 07")));
  EXPECT_EQ(merged, SerializablePoint2D(3, 7));
  // A member that is 0 is not written; unknown fields are skipped.
  EXPECT_EQ(ToHex(EncodeKey(22, SerializablePoint2D(0, 5))), "10 05");
  EXPECT_EQ(std::any_cast<SerializablePoint2D>(DecodeKey(22, {}, Hex("18 09 08 02"))),
            SerializablePoint2D(2, 0));
}

TEST(TypeModelValueKeys, EntryPairsStartEmptyAndKeepWhatArrives) {
  const auto pair = std::any_cast<entries::Int32ToInt32>(DecodeKey(332, {}, Hex("08 05")));
  EXPECT_EQ(pair, entries::Int32ToInt32(5, 0));
  const auto keyOnly = std::any_cast<entries::StringToStrings>(DecodeKey(277, {}, Hex("0a 02 6b 31")));
  EXPECT_EQ(keyOnly.first, std::optional<std::string>("k1"));
  EXPECT_FALSE(keyOnly.second.has_value());
  EXPECT_THROW(DecodeKey(290, entries::Int32ToInt32(1, 2), ""), CodecError);
  // A given pair is the start value: field 2 replaces a number, adds to a list.
  EXPECT_EQ(std::any_cast<entries::Int32ToInt32>(DecodeKey(332, entries::Int32ToInt32(5, 9), Hex("10 07"))),
            entries::Int32ToInt32(5, 7));
  const auto grown = std::any_cast<entries::Int32ToInt32s>(
      DecodeKey(307, entries::Int32ToInt32s(1, std::vector<int32_t>{2}), Hex("10 03 12 02 04 05")));
  EXPECT_EQ(grown.first, 1);
  EXPECT_EQ(grown.second, (std::optional<std::vector<int32_t>>(std::vector<int32_t>{2, 3, 4, 5})));
}

TEST(TypeModelValueKeys, EntryWritingRules) {
  // Number keys and values always, texts and collections when present.
  EXPECT_EQ(ToHex(EncodeKey(347, entries::Int64ToInt64(0, 0))), "08 00 10 00");
  EXPECT_EQ(ToHex(EncodeKey(279, entries::Int32ToString(0, ""))), "08 00 12 00");
  EXPECT_EQ(ToHex(EncodeKey(279, entries::Int32ToString(0, std::nullopt))), "08 00");
  // A list value: one field 2 per element, never packed; read packed too.
  entries::Int32ToFloats floats(7, std::vector<float>{0.5F, 0.0F});
  EXPECT_EQ(ToHex(EncodeKey(341, floats)), "08 07 15 00 00 00 3f 15 00 00 00 00");
  const auto packed =
      std::any_cast<entries::Int32ToFloats>(DecodeKey(341, {}, Hex("08 07 12 08 00 00 00 3f 00 00 80 3f")));
  EXPECT_EQ(packed.second, (std::vector<float>{0.5F, 1.0F}));
}

TEST(TypeModelValueKeys, NestedMapValuesAreEntryRecordsInEntryRecords) {
  entries::Int32ToInt32ToInt64Map pair;
  pair.first = 1;
  pair.second.emplace();
  (*pair.second)[2][3] = 4;
  const std::string bytes = EncodeKey(305, pair);
  EXPECT_EQ(ToHex(bytes), "08 01 12 08 08 02 12 04 08 03 10 04");
  const auto back = std::any_cast<entries::Int32ToInt32ToInt64Map>(DecodeKey(305, {}, bytes));
  ASSERT_TRUE(back.second.has_value());
  EXPECT_EQ(back.second->at(2).at(3), 4);
  // The same inner key twice fails the decode.
  EXPECT_THROW(DecodeKey(345, {}, Hex("08 01 12 04 08 03 10 04 12 04 08 03 10 05")), CodecError);
}

// --- the subtype keys and the abstract key-value base ---------------------------------------

namespace gd = vyk::quillon::data;

// Hand-computed: field 1 fixed32 1.5f = 0d 00 00 c0 3f; varint 300 = 08 ac 02; int32 -1 as a
// ten-byte varint; a zero value writes nothing.
TEST(TypeModelSubtypeKeys, TheBoostableSubtypesWriteOnlyTheirOwnMessage) {
  auto floating = std::make_shared<gd::BoostableFloat>();
  floating->Value = 1.5f;
  EXPECT_EQ(ToHex(EncodeKey(0, floating)), "0d 00 00 c0 3f");
  auto wide = std::make_shared<gd::BoostableLong>();
  wide->Value = 300;
  wide->BoostableBy = "Player";  // a base member: never part of the subtype message
  EXPECT_EQ(ToHex(EncodeKey(1, wide)), "08 ac 02");
  auto narrow = std::make_shared<gd::BoostableInt>();
  narrow->Value = -1;
  EXPECT_EQ(ToHex(EncodeKey(2, narrow)), "08 ff ff ff ff ff ff ff ff ff 01");
  EXPECT_EQ(EncodeKey(2, std::make_shared<gd::BoostableInt>()), "");
  // The family carries the same message in its subtype field 200 (c2 0c, length 3), then its
  // base field 1, BoostableBy "" (0a 00).
  auto asFamily = std::make_shared<gd::BoostableLong>();
  asFamily->Value = 300;
  EXPECT_EQ(ToHex(EncodeKey(43, std::shared_ptr<gd::BoostableNumber>(asFamily))), "c2 0c 03 08 ac 02 0a 00");

  const auto read = std::any_cast<std::shared_ptr<gd::BoostableLong>>(DecodeKey(1, {}, Hex("08 ac 02 10 05")));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Value, 300);
  // Into a given record: what is not in the message stays.
  auto given = std::make_shared<gd::BoostableFloat>();
  given->BoostableBy = "Alliance";
  const auto filled = std::any_cast<std::shared_ptr<gd::BoostableFloat>>(DecodeKey(0, given, Hex("0d 00 00 c0 3f")));
  EXPECT_EQ(filled, given);
  EXPECT_FLOAT_EQ(filled->Value, 1.5f);
  EXPECT_EQ(filled->BoostableBy, "Alliance");
}

TEST(TypeModelSubtypeKeys, EverySubtypeKeyMakesItsClassAndRefusesAnother) {
  // Each subtype key reads an empty message into a new object of its own class and writes it
  // back without failing.
  for (int32_t key = 0; key < 20; ++key) {
    SCOPED_TRACE(std::string(Model::TypeNameOfKey(key)));
    const std::any made = DecodeKey(key, {}, "");
    ASSERT_TRUE(made.has_value());
    EXPECT_NO_THROW(EncodeKey(key, made));
  }
  EXPECT_THROW(EncodeKey(0, std::make_shared<gd::BoostableLong>()), CodecError);
  EXPECT_THROW(EncodeKey(0, std::shared_ptr<gd::BoostableFloat>()), CodecError);
  EXPECT_THROW(DecodeKey(1, std::make_shared<gd::BoostableFloat>(), ""), CodecError);
  EXPECT_TRUE((std::any_cast<std::shared_ptr<gd::SkillActionData>>(DecodeKey(19, {}, "")) != nullptr));
}

// One filled message per subtype key: the key must make its own class and read its own fields
// (a key mapped to a sibling class reads the bytes into the wrong members or fails), and write
// the same bytes back. Hand-written bodies, field numbers from the table descriptions.
template <class T>
std::shared_ptr<T> Made(const std::any& pValue) {
  auto made = std::any_cast<std::shared_ptr<T>>(pValue);
  EXPECT_NE(made, nullptr);
  EXPECT_EQ(typeid(*made), typeid(T));
  return made ? made : std::make_shared<T>();
}

TEST(TypeModelSubtypeKeys, EachSubtypeKeyReadsAndWritesAFilledRecordOfItsOwnClass) {
  struct Case {
    int32_t key;
    const char* bytes;
    std::function<void(const std::any&)> check;
  };
  const Case cases[] = {
      {3, "0a 01 6a 10 07", [](const std::any& v) {
         auto r = Made<gd::JunkData>(v);
         EXPECT_EQ(r->Reference, "j");
         EXPECT_EQ(r->Id, 7);
       }},
      {4, "08 05", [](const std::any& v) { EXPECT_EQ(Made<gd::GearPropertyComboData>(v)->BonusPercentAdded, 5); }},
      {5, "0a 01 67 10 09", [](const std::any& v) {
         auto r = Made<gd::GearData>(v);
         EXPECT_EQ(r->Reference, "g");
         EXPECT_EQ(r->Id, 9);
       }},
      {6, "0a 01 74 12 01 63", [](const std::any& v) {
         auto r = Made<gd::ProbabilityTreeItemData>(v);
         EXPECT_EQ(r->ProbabilityTree, "t");
         EXPECT_EQ(r->Condition, "c");
       }},
      {7, "0a 00", [](const std::any& v) { EXPECT_TRUE(Made<gd::PlayerBoostItemData>(v)->TemporaryBoost.has_value()); }},
      {8, "0a 00", [](const std::any& v) { EXPECT_TRUE(Made<gd::PlayerResourceItemData>(v)->Resource.has_value()); }},
      {9, "0d 00 00 c0 3f", [](const std::any& v) { EXPECT_EQ(Made<gd::PlayerPercentItemData>(v)->Percent, 1.5F); }},
      {10, "08 0b", [](const std::any& v) { EXPECT_EQ(Made<gd::PlayerAmountItemData>(v)->Amount, 11); }},
      {11, "0a 01 63", [](const std::any& v) { EXPECT_EQ(Made<gd::PlayerConsumableItemData>(v)->Condition, "c"); }},
      {12, "08 03", [](const std::any& v) { EXPECT_EQ(Made<gd::RandomTileData>(v)->Count, 3); }},
      {13, "08 02", [](const std::any& v) { EXPECT_EQ(Made<gd::ResourceTileData>(v)->TileResourceType, 2); }},
      {14, "10 04", [](const std::any& v) { EXPECT_EQ(Made<gd::ProbabilityBranch>(v)->Count, 4); }},
      {15, "0a 01 78", [](const std::any& v) { EXPECT_EQ(Made<gd::ProbabilityLeaf>(v)->Type, "x"); }},
      {16, "0a 01 72 12 00", [](const std::any& v) {
         auto r = Made<gd::SkillConditionData>(v);
         EXPECT_EQ(r->ConditionReference, "r");
         EXPECT_TRUE(r->Target.has_value());
       }},
      {17, "0a 01 66", [](const std::any& v) { EXPECT_EQ(Made<gd::SkillBoostData>(v)->BoostFormula, "f"); }},
      {18, "0a 01 6d", [](const std::any& v) { EXPECT_EQ(Made<gd::SkillModifierData>(v)->Modifier, "m"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " " + std::string(Model::TypeNameOfKey(c.key)));
    const std::any read = DecodeKey(c.key, {}, Hex(c.bytes));
    c.check(read);
    EXPECT_EQ(ToHex(EncodeKey(c.key, read)), c.bytes);
  }
}

TEST(TypeModelSubtypeKeys, JsonDataStorageReadsIntoAGivenRecordAndIsNeverWritten) {
  using JsonDataStorage = vyk::quillon::network::servermessages::protobuf::kvs::JsonDataStorage;
  // Field 1 "{}" (0a 02 7b 7d), then an unknown field 2 that is skipped.
  auto record = std::make_shared<gd::UserManager::SocialAccountDataStorage>();
  const std::any read = DecodeKey(192, std::shared_ptr<JsonDataStorage>(record), Hex("0a 02 7b 7d 10 01"));
  EXPECT_EQ(std::any_cast<std::shared_ptr<JsonDataStorage>>(read).get(), record.get());
  EXPECT_EQ(record->json, std::optional<std::string>("{}"));
  EXPECT_THROW(DecodeKey(192, {}, Hex("0a 02 7b 7d")), CodecError);
  EXPECT_THROW(DecodeKey(192, std::string("not a record"), ""), CodecError);
  EXPECT_THROW(EncodeKey(192, std::shared_ptr<JsonDataStorage>(record)), CodecError);
}

// --- the enumeration keys ----------------------------------------------------------------

// Hand-written bodies: field 1 as a varint (08), a negative number as ten bytes.
template <class E>
int32_t EnumRead(int32_t key, std::any existing, const char* hex) {
  return static_cast<int32_t>(std::any_cast<E>(DecodeKey(key, std::move(existing), Hex(hex))));
}

TEST(TypeModelEnumKeys, EachEnumerationKeyTakesItsMembersAndRefusesTheRest) {
  constexpr const char* kMinusOne = "08 ff ff ff ff ff ff ff ff ff 01";
  EXPECT_EQ(EnumRead<gd::StoreCategory>(171, {}, kMinusOne), -1);  // Invalid
  EXPECT_EQ(EnumRead<gd::StoreCategory>(171, {}, "08 05"), 5);
  // The flags of a unit role pass through whole: Vehicle and Trap together.
  EXPECT_EQ(EnumRead<gd::UnitRole>(188, {}, "08 ff 01"), 255);
  // The given value is checked for its type and never changes the result.
  EXPECT_EQ(EnumRead<gd::FrequencyType>(291, gd::FrequencyType::Date, "08 03"), 3);  // Temporary
  EXPECT_EQ(EnumRead<gd::FrequencyType>(291, int32_t{1}, "08 00"), 0);
  EXPECT_EQ(EnumRead<gd::RuleConditionType>(292, {}, "08 07"), 7);
  EXPECT_EQ(EnumRead<gd::GachaModifierType>(301, {}, "08 01"), 1);
  EXPECT_EQ(EnumRead<gd::ItemValueType>(309, {}, "08 06"), 6);
  EXPECT_EQ(EnumRead<gd::UnitCategory>(187, {}, kMinusOne), -1);
  EXPECT_EQ(EnumRead<gd::StaticTerrainData::StaticTerrainType>(169, {}, "08 01"), 1);

  struct Refused {
    int32_t key;
    const char* hex;
    const char* reason;
  };
  const Refused refused[] = {
      {171, "08 00", "StoreCategory has no member numbered 0"},
      {171, "08 06", "StoreCategory has no member numbered 6"},
      {169, "08 02", "StaticTerrainType has no member numbered 2"},
      {292, "08 08", "RuleConditionType has no member numbered 8"},
      {301, "08 02", "GachaModifierType has no member numbered 2"},
      {309, "08 07", "ItemValueType has no member numbered 7"},
      {291, kMinusOne, "FrequencyType has no member numbered -1"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(std::to_string(r.key) + " " + r.hex);
    try {
      DecodeKey(r.key, {}, Hex(r.hex));
      ADD_FAILURE() << "no failure";
    } catch (const CodecError& error) {
      EXPECT_NE(std::string(error.what()).find(r.reason), std::string::npos) << error.what();
    }
  }
  // A given value of another type is a cast failure before anything is read.
  EXPECT_THROW(DecodeKey(291, std::string("Date"), Hex("08 03")), CodecError);
  EXPECT_THROW(DecodeKey(297, entries::Int32ToInt32(1, 2), ""), CodecError);
  // Writing: the member as field 1; a number that is no member is refused.
  EXPECT_EQ(ToHex(EncodeKey(171, gd::StoreCategory::Invalid)), kMinusOne);
  EXPECT_EQ(ToHex(EncodeKey(188, static_cast<gd::UnitRole>(255))), "08 ff 01");
  EXPECT_THROW(EncodeKey(171, static_cast<gd::StoreCategory>(0)), CodecError);
}

}  // namespace
}  // namespace vyk::quillon::serialization
