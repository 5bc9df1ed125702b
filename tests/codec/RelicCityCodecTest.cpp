// The relic-city document: a protoc-encoded document read and written back
// byte for byte, and the rules of absent and empty members.
#include <gtest/gtest.h>

#include "codec/DocumentCodec.h"
#include "codec/documents/DocumentDescriptors.h"
#include "codec/engine/RecordCodec.h"
#include "tests/codec/CodecTestSupport.h"

namespace vyk::codec {
namespace {

using namespace vyk::quillon::network::servermessages::protobuf;
using testing::Fixture;
using testing::Hex;
using testing::ToHex;

// Shared by the decode and encode tests, both measured against the fixture relic_cities_full, so a
// change here has to go together with a change of that fixture. City a fills its members; city b
// holds the edge cases.
RelicCityServerDataProto ExpectedCities() {
  RelicCityServerCityDataProto a;
  a.id.emplace();
  a.id->referenceId = 11;
  a.id->realmId = 3;
  a.location.emplace();
  a.location->x = 120;
  a.location->y = -7;
  a.allianceId = 4242;
  // Too large for 32 bits, so a narrowed timestamp would fail both tests.
  a.protectedTimestamp = 1767225600000;
  a.rewards.emplace();
  a.rewards->allianceBoostsReference = "relic_alliance_boosts_a";
  a.rewards->playerBoostsReference = "relic_player_boosts_a";
  a.rewards->giftsReference = "relic_gifts_a";
  RaiderProto r1;
  r1.mercId = 31;
  r1.troopType = 2;
  RaiderProto r2;
  // troopType stays unset, so the second raider covers the default value inside a repeated member.
  r2.mercId = 32;
  a.raiders = {r1, r2};

  RelicCityServerCityDataProto b;
  b.id.emplace();
  b.id->referenceId = 12;
  b.id->realmId = 3;
  // Present with default coordinates, which is not the same document as an absent location.
  b.location.emplace();
  b.rewards.emplace();
  // Empty but present: these optional names compare unequal to absent ones, so the decoder must
  // keep the two apart.
  b.rewards->allianceBoostsReference = "";
  b.rewards->playerBoostsReference = "";
  b.rewards->giftsReference = "";

  RelicCityServerDataProto doc;
  doc.cities = {a, b};
  return doc;
}

TEST(RelicCityCodec, DecodesAProtocEncodedDocument) {
  // The 3 is the message type that selects the document, the same number the encoder test expects
  // back.
  const auto result = DecodeBinaryBody(3, Fixture("relic_cities_full"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  EXPECT_EQ(std::get<RelicCityServerDataProto>(result.value()), ExpectedCities());
}

TEST(RelicCityCodec, EncoderReproducesProtocBytesExactly) {
  EXPECT_EQ(ToHex(EncodeRelicCities(ExpectedCities())), ToHex(Fixture("relic_cities_full")));
  EXPECT_EQ(EncodeBinaryBody(BinaryDocument(ExpectedCities())).messageType, 3);
}

TEST(RelicCityCodec, EmptyBodyHasNoCities) {
  const auto result = DecodeRelicCities("");
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(result.value().cities.empty());
  EXPECT_EQ(EncodeRelicCities(result.value()), "");
}

TEST(RelicCityCodec, AbsentAndEmptyRewards) {
  // A city with no field 5 and no field 6: rewards absent, raiders empty.
  auto bare = DecodeRelicCities(Hex("0a 02 18 01"));
  ASSERT_TRUE(bare.ok());
  // 0a 02 opens a city of two bytes, and 18 01 inside it is field 3, allianceId 1.
  EXPECT_FALSE(bare.value().cities.at(0).rewards.has_value());
  EXPECT_TRUE(bare.value().cities.at(0).raiders.empty());
  // A zero-length field 5: rewards present with three absent names.
  auto empty = DecodeRelicCities(Hex("0a 02 2a 00"));
  ASSERT_TRUE(empty.ok());
  const auto& rewards = empty.value().cities.at(0).rewards;
  // Must stop the test here, since the lines below dereference the optional.
  ASSERT_TRUE(rewards.has_value());
  EXPECT_FALSE(rewards->allianceBoostsReference.has_value());
  EXPECT_FALSE(rewards->playerBoostsReference.has_value());
  EXPECT_FALSE(rewards->giftsReference.has_value());
}

TEST(RelicCityCodec, ZeroProtectionIsStillWritten) {
  RelicCityServerCityDataProto city;
  // 3 allianceId 0 and 4 protectedTimestamp 0 are required numbers; the
  // absent id, location and rewards are not written.
  EXPECT_EQ(ToHex(EncodeRecord(city)), "18 00 20 00");
}

TEST(RelicCityCodec, TwoIdsNameTheSameCityWhenBothMembersMatch) {
  RelicCityIdProto a;
  a.referenceId = 1;
  a.realmId = 2;
  RelicCityIdProto b = a;
  EXPECT_TRUE(a.SameCity(b));
  // referenceId still matches, so equality of that member alone must not be enough.
  b.realmId = 3;
  EXPECT_FALSE(a.SameCity(b));
}

}  // namespace
}  // namespace vyk::codec
