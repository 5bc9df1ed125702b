// The game data records, enumerations and record-valued map entries in the
// codec's key table: every key these tables define has a codec, family keys
// return the subtype the data names, and the value keys behave as their
// per-key readers must.
#include <any>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "codec/model/TableEntryPairs.h"
#include "codec/tables/TableCodec.h"
#include "tests/codec/CodecTestSupport.h"

namespace vyk::quillon::serialization {
namespace {

using Model = QuillonProtobufSerializerInternal;
using vyk::codec::CodecError;
using vyk::codec::WireReader;
using vyk::codec::WireWriter;
using vyk::codec::testing::Hex;
using vyk::codec::testing::ToHex;
namespace gd = vyk::quillon::data;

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

TEST(TableKeys, EveryKeyOfTheseTablesHasACodec) {
  const int32_t keys[] = {20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,
                          36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  77,  78,
                          81,  82,  85,  86,  87,  88,  89,  95,  96,  97,  102, 103, 104, 105, 106, 119,
                          120, 127, 128, 129, 130, 131, 132, 133, 134, 146, 156, 157, 158, 159, 160, 161,
                          169, 171, 187, 188, 278, 280, 281, 282, 283, 284, 285, 287, 289, 291, 292, 296,
                          297, 298, 301, 302, 303, 306, 309, 322, 323, 333, 334, 335, 336, 337, 342, 343,
                          346};
  for (const int32_t key : keys) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  // Codec names match the key table, so GetKeyImpl finds every record by its descriptor.
  EXPECT_EQ(Model::GetKeyImpl<gd::GameText::TextData>(), 86);
  EXPECT_EQ(Model::GetKeyImpl<gd::requirement::Resource>(), 95);
  EXPECT_EQ(Model::GetKeyImpl<gd::SkillDataRoot>(), 161);
  EXPECT_EQ(Model::GetKeyImpl<gd::SkillActionData>(), 159);
  EXPECT_EQ(Model::GetKeyImpl<gd::PlayerBoostItemData>(), 105);
  EXPECT_EQ(Model::GetKeyImpl<gd::RandomTileData>(), 119);
  EXPECT_EQ(Model::GetKeyImpl<gd::BoostableFloat>(), 43);
}

TEST(TableKeys, RecordKeysDecodeEmptyBodiesToFreshRecords) {
  const auto storage = std::any_cast<gd::BuildingDataStorage>(DecodeKey(49, {}, ""));
  EXPECT_FALSE(storage.buildings.has_value());
  const auto resource = std::any_cast<gd::requirement::Resource>(DecodeKey(95, {}, ""));
  EXPECT_EQ(resource.ResourceType, -1);
  // An empty body read into a given record leaves it unchanged.
  gd::Obtainable given{1, 2, 3};
  EXPECT_EQ(std::any_cast<gd::Obtainable>(DecodeKey(26, given, "")), given);
  // A value of another type is a cast failure, both ways.
  EXPECT_THROW(DecodeKey(26, gd::Boost{}, ""), CodecError);
  EXPECT_THROW(EncodeKey(26, gd::Boost{}), CodecError);
}

TEST(TableKeys, FamilyKeysReturnTheSubtypeTheDataNames) {
  auto number = std::make_shared<gd::BoostableLong>();
  number->Value = 5;
  const std::string bytes = EncodeKey(43, std::shared_ptr<gd::BoostableNumber>(number));
  EXPECT_EQ(ToHex(bytes), "c2 0c 02 08 05 0a 00");
  const auto back = std::any_cast<std::shared_ptr<gd::BoostableNumber>>(DecodeKey(43, {}, bytes));
  EXPECT_EQ(dynamic_cast<const gd::BoostableLong&>(*back).Value, 5);

  const auto item = std::any_cast<std::shared_ptr<gd::PlayerItemData>>(DecodeKey(105, {}, Hex("08 07 c2 25 00")));
  EXPECT_EQ(typeid(*item), typeid(gd::ProbabilityTreeItemData));
  EXPECT_EQ(item->ItemId, 7);
  EXPECT_EQ(typeid(*std::any_cast<std::shared_ptr<gd::TileDataBase>>(DecodeKey(119, {}, ""))),
            typeid(gd::TileDataBase));
  EXPECT_THROW(EncodeKey(159, std::shared_ptr<gd::SkillScaleData>()), CodecError);
}

TEST(TableKeys, BountySaveDataIsOnlyReadIntoAGivenInstance) {
  EXPECT_THROW(DecodeKey(21, {}, ""), CodecError);
  EXPECT_THROW(DecodeKey(21, {}, Hex("08 03")), CodecError);
  const auto filled = std::any_cast<gd::BountySaveData>(DecodeKey(21, gd::BountySaveData(1, 2), Hex("10 09 18 01")));
  EXPECT_EQ(filled.l, 1);
  EXPECT_EQ(filled.s, 9);
  EXPECT_EQ(ToHex(EncodeKey(21, gd::BountySaveData(-1, 4))), "08 ff ff ff ff ff ff ff ff ff 01 10 04");
}

TEST(TableKeys, EnumerationsAcceptExactlyTheirNumbers) {
  EXPECT_THROW(DecodeKey(171, {}, Hex("08 00")), CodecError);
  EXPECT_EQ(std::any_cast<gd::StoreCategory>(DecodeKey(171, {}, Hex("08 ff ff ff ff ff ff ff ff ff 01"))),
            gd::StoreCategory::Invalid);
  EXPECT_EQ(static_cast<int32_t>(std::any_cast<gd::UnitRole>(DecodeKey(188, {}, Hex("08 ff 01")))), 255);
  // The existing value never changes the result, but must be an enumeration or int32.
  EXPECT_EQ(std::any_cast<gd::FrequencyType>(DecodeKey(291, gd::FrequencyType::Date, Hex("08 03"))),
            gd::FrequencyType::Temporary);
  EXPECT_THROW(DecodeKey(291, std::string("Date"), Hex("08 03")), CodecError);
  EXPECT_EQ(std::any_cast<gd::ItemValueType>(DecodeKey(309, int32_t{7} - 1, Hex("08 06"))),
            gd::ItemValueType::ProbabilityTree);
  EXPECT_THROW(DecodeKey(309, {}, Hex("08 07")), CodecError);
  EXPECT_THROW(DecodeKey(187, {}, Hex("08 02")), CodecError);
  EXPECT_EQ(std::any_cast<gd::StaticTerrainData::StaticTerrainType>(DecodeKey(169, {}, Hex("08 01"))),
            gd::StaticTerrainData::StaticTerrainType::RelicCitySlot);
  EXPECT_EQ(std::any_cast<gd::RuleConditionType>(DecodeKey(292, {}, Hex("08 07"))),
            gd::RuleConditionType::FrequentShieldTimeFrame);
  EXPECT_EQ(ToHex(EncodeKey(301, gd::GachaModifierType::Percentage)), "08 01");
  EXPECT_EQ(ToHex(EncodeKey(171, int32_t{3})), "08 03");
  EXPECT_THROW(EncodeKey(171, gd::StoreCategory{}), CodecError);
}

TEST(TableKeys, RecordValuedEntriesFollowTheEntryRules) {
  // 297: key 0 always written; an absent package leaves the key alone.
  EXPECT_EQ(ToHex(EncodeKey(297, entries::Int32ToDisplayPackage(0, std::nullopt))), "08 00");
  const auto package = std::any_cast<entries::Int32ToDisplayPackage>(
      DecodeKey(297, {}, Hex("08 05 12 05 0a 03 0a 01 61 12 00")));
  EXPECT_EQ(package.first, 5);
  EXPECT_FALSE(package.second->contents.at("a").has_value());
  // A second field 2 fills the same record.
  EXPECT_EQ(std::any_cast<entries::Int32ToDisplayPackage>(DecodeKey(297, {}, Hex("12 05 0a 03 0a 01 61 12 05 0a 03 0a 01 62")))
                .second->contents.size(),
            2U);
  EXPECT_THROW(DecodeKey(297, entries::Int32ToString(1, std::nullopt), ""), CodecError);

  // 343: the list is created at its first field 2 and appended to by every run.
  const auto costs = std::any_cast<entries::Int32ToObtainables>(DecodeKey(343, {}, Hex("12 02 08 01 08 04 12 00")));
  EXPECT_EQ(costs.first, 4);
  EXPECT_EQ(*costs.second, (std::vector<gd::Obtainable>{{1, 0, 0}, {0, 0, 0}}));
  EXPECT_FALSE(std::any_cast<entries::Int32ToObtainables>(DecodeKey(343, {}, Hex("08 04"))).second.has_value());

  // 306 and 335: family values; 335 refuses a message of another subtype.
  const auto scale = std::any_cast<entries::StringToSkillScale>(DecodeKey(306, {}, Hex("0a 01 6b 12 03 e2 12 00")));
  EXPECT_EQ(typeid(*scale.second), typeid(gd::SkillBoostData));
  EXPECT_THROW(DecodeKey(335, {}, Hex("0a 01 6b 12 03 e2 12 00")), CodecError);

  // 283: a map value whose inner keys repeat fails.
  EXPECT_THROW(DecodeKey(283, {}, Hex("08 01 12 02 08 02 12 02 08 02")), CodecError);
  // 330: one Boost record per list element, in order.
  entries::StringToBoosts boosts(std::string("g"), std::vector<gd::Boost>{{1, 0, 0.0F}, {0, 0, 0.0F}});
  EXPECT_EQ(ToHex(EncodeKey(330, boosts)), "0a 01 67 12 02 08 01 12 00");
  EXPECT_EQ(std::any_cast<entries::StringToBoosts>(DecodeKey(330, {}, Hex("0a 01 67 12 02 08 01 12 00")))
                .second->size(),
            2U);
  // 346 round trip.
  entries::Int32ToMercenaryLevel level(3, gd::MercenaryLevelData{2147483648LL, 0, std::string()});
  const std::string bytes = EncodeKey(346, level);
  EXPECT_EQ(ToHex(bytes), "08 03 12 08 08 80 80 80 80 08 1a 00");
  EXPECT_EQ(std::any_cast<entries::Int32ToMercenaryLevel>(DecodeKey(346, {}, bytes)).second->expForNextLevel,
            2147483648LL);
}

}  // namespace
}  // namespace vyk::quillon::serialization
