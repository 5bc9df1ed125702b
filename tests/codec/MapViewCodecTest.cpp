// The map view document: decoding protoc-encoded views, writing them back
// byte for byte, and the member rules of its records.
#include <gtest/gtest.h>

#include "codec/DocumentCodec.h"
#include "tests/codec/CodecTestSupport.h"

namespace vyk::codec {
namespace {

using namespace vyk::quillon::network::servermessages::protobuf;
using testing::Fixture;
using testing::Hex;
using testing::ToHex;

// Checks the map view codec from both directions: bytes are decoded and compared with records, and
// records are encoded and compared with bytes as hex text. The builders put together one full view
// by hand, which stands for the same content as the map_view_full fixture, so the two must change
// together. The remaining tests use bodies of a few bytes to fix one wire rule each, such as
// defaults, absent members, merging and order. No state is shared between tests.
GeneralEntityData Basic(int64_t id, int32_t x, int32_t y) {
  GeneralEntityData b;
  b.EntityId = id;
  b.CellX = x;
  b.CellY = y;
  return b;
}

AllianceDisplayData Alliance(int64_t id, std::string name, std::string tag, int32_t banner,
                             int32_t color) {
  AllianceDisplayData a;
  a.Id = id;
  a.Name = std::move(name);
  a.Tag = std::move(tag);
  a.BannerId = banner;
  a.ColorId = color;
  return a;
}

// The content of fixtures/map_view_full.txtpb, written out by hand.
MapViewData ExpectedFullView() {
  MapViewData v;
  v.UpdateType = 0;
  v.KingdomId = 17;

  MapBaseEntityData b1;
  b1.Basic = Basic(1001, 12, -5);
  b1.PlayerId = 77;
  b1.PlayerName = "Ada";
  b1.BaseLevel = 0;
  // The id is above 2^32, so a decoder that kept only 32 bits would fail the comparison.
  b1.Alliance = Alliance(9000000000, "Night Watch", "NW", 3, 0);
  MapBaseEntityData b2;
  b2.Basic = Basic(1002, 0, 0);
  b2.PlayerId = 78;
  b2.PlayerName = "";
  b2.BaseLevel = 12;
  v.BaseBuildings = {b1, b2};

  ResourceEntityData r1;
  r1.Basic = Basic(2001, 40, 41);
  r1.ResourceType = 2;
  r1.ResourceLevel = 3;
  ResourceEntityData r2;
  // The first resource has only its place, type and level; this one adds the looting members and
  // an alliance, so the list holds both shapes.
  r2.Basic = Basic(2002, 42, 43);
  r2.ResourceLevel = 1;
  r2.ResourceQuantityAtLootStart = 5000;
  r2.PlayerId = 77;
  r2.PlayerName = "Ada";
  r2.ArmyId = 555;
  r2.RemainingTime = 60000;
  r2.TotalTime = 120000;
  r2.LootingArmyCapacity = 2500;
  r2.Alliance = Alliance(1, "A", "AA", 0, 2);
  v.ResourceBuildings = {r1, r2};

  MarchingArmyEntityData m1;
  m1.Basic = Basic(3001, 1, 2);
  m1.ArmyId = 556;
  m1.PlayerId = 77;
  m1.PlayerName = "Ada";
  m1.DestinationY = 9;
  m1.RemainingTime = 4500;
  // 0.5 has an exact binary form, so the records can be compared with plain equality.
  m1.FractionTowardsDestination = 0.5F;
  // The first march leaves RallyId, Intent, DestinationX and Alliance at their defaults and this
  // one sets them, which covers both cases in one list.
  MarchingArmyEntityData m2;
  m2.Basic = Basic(3002, 7, 8);
  m2.ArmyId = 557;
  m2.RallyId = 42;
  m2.Intent = 3;
  m2.PlayerId = -1;
  // UTF-8 bytes for a name with accented letters. The literal is split because a \x escape takes
  // in every hex digit that follows, and the a of "and" would otherwise become part of \x91.
  m2.PlayerName = "\xc3\x91" "and\xc3\xba";
  m2.Alliance = Alliance(2, "", "B", 1, 1);
  m2.DestinationX = -3;
  m2.DestinationY = 4;
  v.MarchingArmies = {m1, m2};

  StationaryArmyEntityData s;
  s.Basic = Basic(4001, 100, 200);
  s.PlayerId = 79;
  s.ArmyId = 600;
  s.PlayerName = "Bo";
  v.StationaryArmies = {s};

  RaiderCampEntityData c1;
  c1.Basic = Basic(5001, 300, 301);
  c1.ArmyId = 700;
  c1.ArmyTypeId = 5;
  c1.Level = 10;
  // Needs more than 32 bits, as does the timestamp of the relic city below.
  c1.Health = 123456789012;
  RaiderCampEntityData c2;
  c2.Basic = Basic(5002, 302, 303);
  c2.ArmyId = 701;
  c2.ArmyTypeId = 6;
  c2.Level = 1;
  c2.Tribe = 4;
  v.NeutralArmyCamps = {c1, c2};

  RelicCityEntityData rc;
  rc.Basic = Basic(6001, 500, 501);
  rc.ReferenceId = 8;
  rc.ProtectedTimestamp = 1767225600000;
  v.RelicCities = {rc};
  return v;
}

// Compares the whole view at once, so a member the decoder drops or puts in the wrong place shows
// up without a check of its own.
TEST(MapViewCodec, DecodesEveryListAndMemberOfAProtocEncodedView) {
  const auto result = DecodeMapView(Fixture("map_view_full"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  EXPECT_EQ(result.value(), ExpectedFullView());
}

// Encodes the hand-built view instead of a decoded one, so a mistake made alike in decoder and
// encoder cannot cancel out.
TEST(MapViewCodec, EncoderReproducesProtocBytesExactly) {
  // The fixture sets exactly the members our writer writes (required ones
  // always, optional ones only when not 0), so the bytes must agree.
  EXPECT_EQ(ToHex(EncodeMapView(ExpectedFullView())), ToHex(Fixture("map_view_full")));
}

TEST(MapViewCodec, DecodeBinaryBodyRoutesMessageTypeOne) {
  const auto result = DecodeBinaryBody(1, Fixture("map_view_full"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  // std::get throws when the variant holds another type, so the alternative is checked first.
  ASSERT_TRUE(std::holds_alternative<MapViewData>(result.value()));
  EXPECT_EQ(std::get<MapViewData>(result.value()), ExpectedFullView());

  // No message type is passed in: the encoder has to find 1 from the type the document holds.
  const BinaryBody body = EncodeBinaryBody(BinaryDocument(ExpectedFullView()));
  EXPECT_EQ(body.messageType, 1);
  EXPECT_EQ(body.body, Fixture("map_view_full"));
}

TEST(MapViewCodec, EmptyBodyIsAFullViewWithNothingInIt) {
  const auto result = DecodeMapView("");
  ASSERT_TRUE(result.ok());
  const MapViewData& v = result.value();
  EXPECT_EQ(v.UpdateType, static_cast<int32_t>(MapViewUpdateType::FullView));
  EXPECT_EQ(v.KingdomId, 0);
  EXPECT_TRUE(v.BaseBuildings.empty());
  EXPECT_TRUE(v.ResourceBuildings.empty());
  EXPECT_TRUE(v.MarchingArmies.empty());
  EXPECT_TRUE(v.StationaryArmies.empty());
  EXPECT_TRUE(v.NeutralArmyCamps.empty());
  EXPECT_TRUE(v.RelicCities.empty());
  // Required numbers are written even when 0.
  EXPECT_EQ(ToHex(EncodeMapView(v)), "08 00 38 00");
}

TEST(MapViewCodec, MarchWithoutRallyReadsZeroAndIsWrittenWithoutFieldThree) {
  // MarchingArmies { ArmyId: 5 }: 22 02 10 05
  const auto result = DecodeMapView(Hex("22 02 10 05"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  const auto& march = result.value().MarchingArmies.at(0);
  EXPECT_EQ(march.RallyId, 0);
  // A message that never arrived stays without a value, unlike the missing number above, which
  // reads as 0.
  EXPECT_FALSE(march.Basic.has_value());
  // Written back: 2 ArmyId, 4 Intent 0, 5 PlayerId 0, 8/9 destination 0,
  // 10 remaining 0, 11 fraction 0.0 as four zero bytes; no 3, no 1, no 6, no 7.
  MapViewData only;
  only.MarchingArmies.push_back(march);
  // The march takes 0x11 = 17 bytes: six varint members of 2 bytes each, then 5 for the fraction.
  // KingdomId, field 7, comes after it as 38 00 because fields go out in number order.
  EXPECT_EQ(ToHex(EncodeMapView(only)),
            "08 00 22 11 10 05 20 00 28 00 40 00 48 00 50 00 5d 00 00 00 00 38 00");
}

TEST(MapViewCodec, UngatheredResourceHasEmptyNameAndIsWrittenWithFieldsOneToFour) {
  // ResourceBuildings { Basic { EntityId: 1 } ResourceType: 2 }: 1a 06 0a 02 08 01 10 02
  const auto result = DecodeMapView(Hex("1a 06 0a 02 08 01 10 02"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  const auto& field = result.value().ResourceBuildings.at(0);
  // A missing name reads as a present but empty string, while a missing alliance has no value at
  // all.
  ASSERT_TRUE(field.PlayerName.has_value());
  EXPECT_EQ(*field.PlayerName, "");
  EXPECT_EQ(field.PlayerId, 0);
  EXPECT_FALSE(field.Alliance.has_value());
  // Takes only Basic and the type from the decoded record, so the expected bytes show what the
  // writer does with members nobody set. The two cells inside Basic are still written as 0
  // although the input held just the EntityId.
  ResourceEntityData fresh;
  fresh.Basic = field.Basic;
  fresh.ResourceType = 2;
  MapViewData only;
  only.ResourceBuildings.push_back(fresh);
  // Basic{1 1, 2 0, 3 0}, 2 2, 3 0, 4 0: nothing from field 5 on.
  EXPECT_EQ(ToHex(EncodeMapView(only)),
            "08 00 1a 0e 0a 06 08 01 10 00 18 00 10 02 18 00 20 00 38 00");
}

TEST(MapViewCodec, BaseWithoutAllianceHasNoAlliance) {
  // One base of 2 bytes: header 10 is field 2 as a varint, the PlayerId, with value 7.
  const auto result = DecodeMapView(Hex("12 02 10 07"));
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.value().BaseBuildings.at(0).Alliance.has_value());
  EXPECT_EQ(result.value().BaseBuildings.at(0).PlayerId, 7);
}

TEST(MapViewCodec, FractionTravelsAsFourBytesOfSinglePrecision) {
  MarchingArmyEntityData march;
  march.FractionTowardsDestination = 0.5F;
  MapViewData v;
  v.MarchingArmies.push_back(march);
  const std::string bytes = EncodeMapView(v);
  // 0.5f is 0x3f000000, little-endian after header (11 << 3) | 5 = 0x5d.
  EXPECT_NE(ToHex(bytes).find("5d 00 00 00 3f"), std::string::npos) << ToHex(bytes);
  EXPECT_EQ(DecodeMapView(bytes).value().MarchingArmies.at(0).FractionTowardsDestination, 0.5F);
}

TEST(MapViewCodec, NegativeCellTakesTenBytesAndReadsBack) {
  MapBaseEntityData base;
  base.Basic = Basic(1, -1, 0);
  MapViewData v;
  v.BaseBuildings.push_back(base);
  const std::string bytes = EncodeMapView(v);
  // A negative int32 is extended to 64 bits before it becomes a varint. At 7 bits a byte, nine ff
  // bytes carry 63 bits and the final 01 carries the last one; the leading 10 is the header of
  // field 2, CellX.
  EXPECT_NE(ToHex(bytes).find("10 ff ff ff ff ff ff ff ff ff 01"), std::string::npos)
      << ToHex(bytes);
  EXPECT_EQ(DecodeMapView(bytes).value().BaseBuildings.at(0).Basic->CellX, -1);
}

TEST(MapViewCodec, UnknownFieldsSurviveADecodeAndAnEncode) {
  const std::string original = Fixture("map_view_extras");
  const auto result = DecodeMapView(original);
  ASSERT_TRUE(result.ok()) << result.error().message;
  const MapViewData& v = result.value();
  EXPECT_EQ(v.UpdateType, 3);
  EXPECT_EQ(v.KingdomId, 6);
  // Field 9 (fixed64) is kept by the root, field 20 (string) by the Basic.
  ASSERT_EQ(v.Extensions.Fields().size(), 1U);
  EXPECT_EQ(v.Extensions.Fields()[0].number, 9U);
  EXPECT_EQ(v.Extensions.Fields()[0].wireType, 1U);
  const auto& basic = *v.BaseBuildings.at(0).Basic;
  // The kept bytes include the header: a2 01 is 162, or 20 * 8 + 2, so field 20 with a length,
  // then 4 bytes of text.
  EXPECT_EQ(ToHex(basic.Extensions.Bytes()), "a2 01 04 6b 65 70 74");
  // The root's fields are written in number order with the kept field 9 last;
  // protoc wrote 9 last too, and the Basic's field 20 after its 1 to 3.
  EXPECT_EQ(ToHex(EncodeMapView(v)), ToHex(original));
  // Decodes the written bytes once more, so the kept fields have to survive a second pass as well.
  EXPECT_EQ(DecodeMapView(EncodeMapView(v)).value(), v);
}

TEST(MapViewCodec, EntityFieldsMergeWhenTheyComeTwice) {
  // Two Basic fields in one base: {1: 5} then {2: 6}; the entity holds both.
  const auto result = DecodeMapView(Hex("12 08 0a 02 08 05 0a 02 10 06"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  // Only the inner message merges. The outer field came once, so there is one base; a second outer
  // field would add another to the list.
  ASSERT_EQ(result.value().BaseBuildings.size(), 1U);
  const auto& basic = *result.value().BaseBuildings[0].Basic;
  // The first Basic brought this id. It would be back to 0 if the second one replaced the entity
  // instead of adding to it.
  EXPECT_EQ(basic.EntityId, 5);
  EXPECT_EQ(basic.CellX, 6);
}

TEST(MapViewCodec, ListSplitIntoRunsKeepsArrivalOrder) {
  // Base {PlayerId 1}, base {PlayerId 2}, KingdomId 9, base {PlayerId 3}, camp, base {PlayerId 4}.
  const auto result =
      DecodeMapView(Hex("12 02 10 01 12 02 10 02 38 09 12 02 10 03 32 02 10 05 12 02 10 04"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  const auto& bases = result.value().BaseBuildings;
  // Four bases must arrive although KingdomId and a camp stand between them; a decoder that began
  // the list anew at each run would hold fewer.
  ASSERT_EQ(bases.size(), 4U);
  for (size_t i = 0; i < bases.size(); ++i) {
    // The ids were sent as 1 to 4, so each equals its position plus one only if arrival order was
    // kept.
    EXPECT_EQ(bases[i].PlayerId, static_cast<int64_t>(i + 1));
  }
  EXPECT_EQ(result.value().KingdomId, 9);
  EXPECT_EQ(result.value().NeutralArmyCamps.at(0).ArmyId, 5);
}

}  // namespace
}  // namespace vyk::codec
