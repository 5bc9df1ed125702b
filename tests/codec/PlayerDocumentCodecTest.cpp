// The player document: the root with its modelled sections, protoc-encoded
// fixtures read and written back byte for byte, and the section rules.
#include <gtest/gtest.h>

#include <utility>

#include "codec/DocumentCodec.h"
#include "codec/documents/DocumentDescriptors.h"
#include "codec/documents/PlayerDocumentBuilders.h"
#include "codec/engine/RecordCodec.h"
#include "codec/records/ExtensionStore.h"
#include "codec/records/KeyValueStorageRecords.h"
#include "tests/codec/CodecTestSupport.h"

namespace vyk::codec {
namespace {

using namespace vyk::quillon::network::playerdocument::protobuf;
using testing::Fixture;
using testing::Hex;
using testing::ToHex;
using namespace builders;

// The content of fixtures/player_document_full.txtpb, written out by hand.
PlayerBaseDocumentDTOProto ExpectedFullDocument() {
  // Four tests share this record: one compares it with the decoder's output, the others feed it to
  // the encoder. A value changed here has to change in the fixture as well, or the decoding and
  // the byte comparisons both fail.
  PlayerBaseDocumentDTOProto d;
  d.version = 7;
  d.userId = 123456789;
  // Sections are optionals, so each one needs `emplace()` before its members are set. A section
  // left out here, such as mercenaries or army, must read as absent and not as an empty record.
  d.profile.emplace();
  d.profile->name = "Ada";
  d.profile->avatar = 3;
  d.profile->level = 21;
  d.profile->language = 1;
  d.location.emplace();
  d.location->realmId = 4;
  d.location->x = -12;
  d.location->y = 250;

  d.tech.emplace();
  TechInstanceDTOProto t1;
  t1.techId = 101;
  t1.levelWhenDone = 2;
  t1.completionTime = 1767225600000;
  TechInstanceDTOProto t2;
  t2.techId = 102;
  t2.levelWhenDone = 5;
  t2.timerId = 9001;
  d.tech->techList = {t1, t2};

  d.boosts.emplace();
  // 4294967301 is 2^32 + 5, so an id squeezed through 32 bits would come back as 5 and break the
  // comparison. The second boost has a zero in the middle and the first a zero percent, which
  // covers numbers that are sent although they are 0.
  d.boosts->playerBoosts = {Boost(4294967301, 50, 0.0F), Boost(2, 0, 0.25F)};
  d.boosts->allianceBoosts = {Boost(3, -10, 1.5F)};
  TemporaryBoostDataDTOProto tb;
  tb.itemId = 501;
  tb.startTime = 1000;
  tb.endTime = 2000;
  tb.boostData = Boost(4, 1, 0.125F);
  d.boosts->temporaryBoosts = {tb};

  d.inventory.emplace();
  d.inventory->stackables.emplace();
  d.inventory->stackables->items = {Item(1, 0, 15000), Item(0, 42, 3)};
  d.inventory->gear = {Gear(7, 70001, 1, 0), Gear(8, 70002, 3, 250, 7)};
  ProductionDataDTOProto p1;
  p1.mainType = 1;
  p1.hourlyProductionRate = 1.5;
  p1.snapshotTime = 1767225600000;
  p1.boostIds = {3, 4};
  // The second entry shares mainType 1 with the first and leaves the rate, the snapshot time and
  // the boost ids at their defaults, so it must come back with an empty id list and not with the
  // ids of its neighbour.
  ProductionDataDTOProto p2;
  p2.mainType = 1;
  p2.subType = 2;
  d.inventory->production = {p1, p2};
  EnergyChargeDTOProto e;
  e.id = 1;
  e.time = 1767225000000;
  d.inventory->energyLastRechargeMap = {e};

  d.giftCoolDowns.emplace();
  GiftCooldownDTOProto g;
  g.key = "daily_gift";
  g.cooldown = 1767229200000;
  d.giftCoolDowns->coolDowns = {g};

  d.stores.emplace();
  StoreDataDTOProto s;
  s.key = 3;
  s.createdTime = 1767000000000;
  StoreDynamicInventoryDTOProto s1;
  s1.key = 1;
  s1.inventoryId = "inv_a";
  StoreDynamicInventoryDTOProto s2;
  s2.key = 2;
  // An empty text that is set, next to the filled one above. The first entry in turn leaves
  // timesPurchased at its default.
  s2.inventoryId = "";
  s2.timesPurchased = 2;
  s.dynamicInventory = {s1, s2};
  d.stores->stores = {s};

  d.payouts.emplace();
  // The empty text in the middle is an element of its own. If the codec dropped empty strings, the
  // list would come back with two payouts and "p3" would move to index 1.
  d.payouts->payouts = {"p1", "", "p3"};

  d.manufacturing.emplace();
  ManufacturingDataDTOProto m;
  m.manufacturingId = "m_1";
  m.totalTimeInMs = 60000;
  m.remainingTimeInMs = 30000;
  m.startTime = 1767225570000;
  m.manufacturingObtainable = Item(7, 3, 10);
  m.premiumCost = {Item(1, 5, 20)};
  d.manufacturing->manufacturingQueues = {m};

  d.buildings.emplace();
  BuildingInstanceDTOProto b1;
  b1.buildingType = 1;
  b1.currentLevel = 5;
  BuildingInstanceDTOProto b2;
  b2.buildingType = 2;
  b2.currentLevel = 1;
  b2.slot = 14;
  b2.lastCollectTimestamp = 1767225600000;
  b2.upgradeCompletionTime = 1767229200000;
  b2.destroyCompletionTime = 1767232800000;
  d.buildings->buildings = {b1, b2};

  // Present with nothing set. The section still writes its required number, so it comes out as a
  // field holding 08 00.
  d.power.emplace();
  // The same record type as `inventory`, in a member of its own. It has gear but no stackables, so
  // a reader that mixed up the two members would fail the comparison.
  d.assignedInventory.emplace();
  d.assignedInventory->gear = {Gear(9, 70003, 1, 1)};
  return d;
}

TEST(PlayerDocumentCodec, DecodesEveryModelledSectionOfAProtocEncodedDocument) {
  const auto result = DecodePlayerDocument(Fixture("player_document_full"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  EXPECT_EQ(result.value(), ExpectedFullDocument());
}

// Equal bytes ask for more than equal content: the field order, the zeros that are written and the
// ones left out all have to match protoc. Both sides go through ToHex so that a mismatch prints as
// readable hex.
TEST(PlayerDocumentCodec, EncoderReproducesProtocBytesExactly) {
  EXPECT_EQ(ToHex(EncodePlayerDocument(ExpectedFullDocument())),
            ToHex(Fixture("player_document_full")));
}

TEST(PlayerDocumentCodec, DecodeBinaryBodyRoutesMessageTypeTwo) {
  const auto result = DecodeBinaryBody(2, Fixture("player_document_full"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  // The decoded body is a variant, and `std::get` throws if the message type led to another
  // document kind. In the other direction the type number is not passed in: the encoder derives it
  // from the document it is given.
  EXPECT_EQ(std::get<PlayerBaseDocumentDTOProto>(result.value()), ExpectedFullDocument());
  EXPECT_EQ(EncodeBinaryBody(BinaryDocument(ExpectedFullDocument())).messageType, 2);
}

TEST(PlayerDocumentCodec, EmptyBodyHasNoSectionsAndZeroIds) {
  // An empty body is valid input and not an error. The header of field 50 in the last check is 50
  // * 8 + 0 = 400, which as a varint is 90 03: the low seven bits 0x10 with the continuation bit
  // set, then 3.
  const auto result = DecodePlayerDocument("");
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.value(), PlayerBaseDocumentDTOProto{});
  EXPECT_FALSE(result.value().tech.has_value());
  // userId (1) and version (50: header 90 03) are required numbers.
  EXPECT_EQ(ToHex(EncodePlayerDocument(result.value())), "08 00 90 03 00");
}

TEST(PlayerDocumentCodec, BodyWithOnlyTechHasOnlyTheTechSection) {
  const auto result = DecodePlayerDocument(Fixture("player_document_tech_only"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  const auto& d = result.value();
  ASSERT_TRUE(d.tech.has_value());
  ASSERT_EQ(d.tech->techList.size(), 1U);
  EXPECT_EQ(d.tech->techList[0].techId, 5);
  EXPECT_EQ(d.tech->techList[0].timerId, 0);
  EXPECT_EQ(d.userId, 0);
  EXPECT_EQ(d.version, 0);
  // Names the sections other than tech, so a field number routed to the wrong member shows up
  // here. The ids above read as 0 because plain numbers have no absent state.
  EXPECT_FALSE(d.profile || d.location || d.boosts || d.mercenaries || d.alliance ||
               d.inventory || d.giftCoolDowns || d.stores || d.payouts || d.manufacturing ||
               d.achievements || d.oneTimeRewards || d.army || d.buildings || d.power ||
               d.objectives || d.giftBars || d.tasks || d.leaderBoards || d.assignedInventory);
  EXPECT_TRUE(d.Extensions.empty());
}

TEST(PlayerDocumentCodec, ZeroLengthSectionsArePresentAndEmpty) {
  const auto result = DecodePlayerDocument(Fixture("player_document_empty_sections"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  const auto& d = result.value();
  // Presence comes from the field header alone: a section of length 0 creates the record even
  // though no member follows. An absent section would leave the optional empty.
  ASSERT_TRUE(d.boosts.has_value());
  EXPECT_TRUE(d.boosts->playerBoosts.empty());
  EXPECT_TRUE(d.boosts->allianceBoosts.empty());
  EXPECT_TRUE(d.boosts->temporaryBoosts.empty());
  // Field 9 and field 28 fill their own members.
  ASSERT_TRUE(d.inventory.has_value());
  ASSERT_TRUE(d.inventory->stackables.has_value());
  EXPECT_TRUE(d.inventory->stackables->items.empty());
  EXPECT_TRUE(d.inventory->gear.empty());
  ASSERT_TRUE(d.assignedInventory.has_value());
  ASSERT_EQ(d.assignedInventory->gear.size(), 1U);
  EXPECT_FALSE(d.assignedInventory->stackables.has_value());
  // Written back, the empty boosts section stays a zero-length field 5.
  EXPECT_NE(ToHex(EncodePlayerDocument(d)).find("2a 00"), std::string::npos);
}

TEST(PlayerDocumentCodec, TechnologyWithoutTimerIsWrittenWithoutFieldFour) {
  // The lengths in the expected bytes follow from the missing timer. The entry has three fields of
  // two bytes, so 0a is followed by 06, and the section adds that header and length, so 22 is
  // followed by 08. A timer field would raise both.
  TechInstanceDTOProto t;
  t.techId = 1;
  PlayerBaseDocumentDTOProto d;
  d.tech.emplace();
  d.tech->techList.push_back(t);
  // 4 tech { 1 techList { 1 1, 2 0, 3 0 } }: no field 4 (20 ..) inside.
  EXPECT_EQ(ToHex(EncodePlayerDocument(d)), "08 00 22 08 0a 06 08 01 10 00 18 00 90 03 00");
}

TEST(PlayerDocumentCodec, BoostWithZeroPercentStillCarriesFieldThree) {
  // The percent is a 32-bit float, hence the header 1d = 3 * 8 + 5 and four value bytes. Leaving
  // it out at zero, as is done for optional numbers, would no longer match protoc's bytes.
  const std::string bytes = EncodeRecord(Boost(1, 0, 0.0F));
  EXPECT_EQ(ToHex(bytes), "08 01 10 00 1d 00 00 00 00");
}

TEST(PlayerDocumentCodec, ProductionRateIsFixed64AndBoostIdsReadPackedOrUnpacked) {
  const auto unpacked = DecodeRecord<ProductionDataDTOProto>(Fixture("production_unpacked"));
  const auto packed = DecodeRecord<ProductionDataDTOProto>(Fixture("production_packed"));
  EXPECT_EQ(unpacked.boostIds, (std::vector<int64_t>{3, 4}));
  EXPECT_EQ(packed, unpacked);
  EXPECT_EQ(unpacked.hourlyProductionRate, 1.5);
  // Written back never packed: two varint fields 5, and 1.5 as fixed64
  // (header 19, bytes 00 00 00 00 00 00 f8 3f).
  EXPECT_EQ(ToHex(EncodeRecord(packed)), ToHex(Fixture("production_unpacked")));
  // The line above compares with the fixture, this one with literal bytes, so a fixture
  // regenerated with other content is noticed too. The ids 3 and 4 each get their own header 28 =
  // 5 * 8 + 0.
  EXPECT_EQ(ToHex(EncodeRecord(packed)), "08 01 10 02 19 00 00 00 00 00 00 f8 3f 20 0a 28 03 28 04");
}

TEST(PlayerDocumentCodec, GearAssigneeIsWrittenOnlyWhenSet) {
  // An assignee of 0 counts as not set and writes no field 5, while 7 adds 28 07. The four fields
  // before it are the same in both results.
  EXPECT_EQ(ToHex(EncodeRecord(Gear(1, 2, 3, 4, 0))), "08 01 10 02 18 03 20 04");
  EXPECT_EQ(ToHex(EncodeRecord(Gear(1, 2, 3, 4, 7))), "08 01 10 02 18 03 20 04 28 07");
}

TEST(PlayerDocumentCodec, StackablesThatComeTwiceMergeIntoOneList) {
  // inventory section: 1 {items A, items B} twice -> four items in order.
  const std::string items = Hex("0a 06 08 01 10 01 18 01") + Hex("0a 06 08 01 10 02 18 02");
  // The length is cast to a single byte, which is a complete varint only below 128. Here the two
  // items take 8 bytes each, so the length is 16 and the whole stack is 18 bytes.
  const std::string stack = "\x0a" + std::string(1, static_cast<char>(items.size())) + items;
  const auto section = DecodeRecord<PlayerDocInventorySectionDTOProto>(stack + stack);
  ASSERT_TRUE(section.stackables.has_value());
  ASSERT_EQ(section.stackables->items.size(), 4U);
  // The order is A, B, A, B: index 1 is still B of the first field and index 2 is A of the second.
  // Replacing the list would leave two items, and sorting would put the equal ones together.
  EXPECT_EQ(section.stackables->items[1].subType, 2);
  EXPECT_EQ(section.stackables->items[2].subType, 1);
}

TEST(PlayerDocumentCodec, UnknownSectionsAndFieldsComeBackAfterTheKnownOnes) {
  const auto result = DecodePlayerDocument(Fixture("player_document_extras"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  const auto& d = result.value();
  EXPECT_EQ(d.userId, 99);
  EXPECT_EQ(d.version, 3);
  const auto kept = d.Extensions.Fields();
  ASSERT_EQ(kept.size(), 3U);
  EXPECT_EQ(kept[0].number, 8U);
  EXPECT_EQ(kept[1].number, 25U);
  EXPECT_EQ(kept[2].number, 60U);
  EXPECT_EQ(kept[2].wireType, 5U);
  // Known fields in number order (1, 4, 50), then 8, 25 and 60 as they came:
  // 8 = 40 07, 25 {1: 2, 2: "m"} = ca 01 05 08 02 12 01 6d, 60 fixed32 = e5 03 + 4 bytes.
  const std::string expected = Fixture("player_document_extras_known") +
                               Hex("40 07 ca 01 05 08 02 12 01 6d e5 03 78 56 34 12");
  EXPECT_EQ(ToHex(EncodePlayerDocument(d)), ToHex(expected));
  // Writing may move unknown fields behind the known ones, but reading the result gives an equal
  // record, so a second round trip changes nothing more.
  EXPECT_EQ(DecodePlayerDocument(EncodePlayerDocument(d)).value(), d);
  // The store as the records hand it out: the kept fields, or null for a record that kept
  // none unless it is asked to create one; a store made that way holds nothing.
  EXPECT_EQ(quillon::network::GetExtensionObject(d), &d.Extensions);
  // `d` is a const reference, so the calls with a create flag work on a copy that can be changed.
  auto copy = d;
  EXPECT_EQ(quillon::network::GetExtensionObject(copy, false), &copy.Extensions);
  PlayerDocInventorySectionDTOProto fresh;
  EXPECT_EQ(quillon::network::GetExtensionObject(fresh, false), nullptr);
  EXPECT_EQ(quillon::network::GetExtensionObject(std::as_const(fresh)), nullptr);
  quillon::network::ExtensionStore* made = quillon::network::GetExtensionObject(fresh, true);
  // The store is the record's own member and not a separate object, so the pointer is valid as
  // long as `fresh` is.
  ASSERT_EQ(made, &fresh.Extensions);
  EXPECT_TRUE(made->empty());
  // Once the store holds a field, the call that does not create returns it too. An empty store and
  // no store look the same to that call.
  made->Append(Hex("40 2a"));
  EXPECT_EQ(quillon::network::GetExtensionObject(fresh, false), &fresh.Extensions);
  // The key-value storage records keep no unknown fields, so they have no store.
  static_assert(!quillon::network::HasExtensionStore<quillon::network::servermessages::protobuf::kvs::Test>);
  static_assert(quillon::network::HasExtensionStore<PlayerDocInventorySectionDTOProto>);
}

TEST(PlayerDocumentCodec, HandBuiltDocumentWithUnknownFieldsRoundTrips) {
  PlayerBaseDocumentDTOProto d = ExpectedFullDocument();
  // Append takes a whole encoded field, header included. The numbers used here are ones the
  // records do not model, since a known number would be read into its member and the comparison at
  // the end would fail.
  d.Extensions.Append(Hex("40 2a"));                       // field 8 = 42
  d.inventory->gear[0].Extensions.Append(Hex("32 01 78"));  // field 6 = "x"
  d.boosts->playerBoosts[1].Extensions.Append(Hex("21 01 02 03 04 05 06 07 08"));
  const auto again = DecodePlayerDocument(EncodePlayerDocument(d));
  ASSERT_TRUE(again.ok()) << again.error().message;
  EXPECT_EQ(again.value(), d);
}

}  // namespace
}  // namespace vyk::codec
