// The player document's mercenary, alliance, progress, army and leaderboard
// sections (and the records registered beside them): protoc-encoded fixtures
// read into the records written out here by hand and written back byte for
// byte, plus the section rules on hand-made bytes where protoc cannot make
// the input (merged and interleaved fields, mixed packing, malformed values).
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "codec/DocumentCodec.h"
#include "codec/documents/DocumentDescriptors.h"
#include "codec/documents/PlayerDocumentBuilders.h"
#include "codec/documents/SamplePlayerDocument.h"
#include "codec/engine/RecordCodec.h"
#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "tests/codec/CodecTestSupport.h"

namespace vyk::codec {
namespace {

using namespace vyk::quillon::network::playerdocument::protobuf;
using testing::Fixture;
using testing::Hex;
using testing::ToHex;
using namespace builders;

// Decodes a fixture as R and checks that writing it back gives protoc's bytes.
template <class R>
R DecodeFixtureAndCheckBytes(const char* name) {
  // DecodeRecord returns the record itself, with no result to test first. The byte check uses
  // EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a function
  // that returns R. A mismatch is therefore reported under the fixture's name, and the caller
  // still gets the record to compare.
  const std::string bytes = Fixture(name);
  R record = DecodeRecord<R>(bytes);
  EXPECT_EQ(ToHex(EncodeRecord(record)), ToHex(bytes)) << name;
  return record;
}

// ---------------------------------------------------------------- mercenaries

TEST(MercenarySection, ProtocFixtureReadsAndWritesBackByteForByte) {
  const auto section = DecodeFixtureAndCheckBytes<PlayerDocMercenarySectionDTOProto>(
      "mercenary_section");

  PlayerDocMercenarySectionDTOProto expected;
  MercenaryDTOProto hero;
  hero.id = 101;
  hero.level = 12;
  // The second skill has level 0, which must come back as a skill with that level and not vanish
  // from the list.
  hero.skills = {Skill(1, 3), Skill(2, 0)};
  MercenaryGearRefDTOProto g0;
  // The first reference leaves its id at the default and the second sets 2, so the list position
  // and the id differ: index 1 holds id 2.
  g0.gearUid = 70001;
  MercenaryGearRefDTOProto g2;
  g2.id = 2;
  g2.gearUid = 70002;
  hero.gear = {g0, g2};
  hero.xp = 4500;
  hero.unlockedGearSlots = {2, 5, 9};
  MercenaryDTOProto hired;
  // A negative id checks that the sign survives the varint. Skills, gear and slots are left empty
  // here, so nothing from the hero before it may spill over.
  hired.id = -7;
  hired.level = 1;
  hired.assignment = 5;
  expected.mercenaries = {hero, hired};
  IntelBookmarkDTOProto b1;
  b1.mercenaryId = 101;
  b1.coord = Coord(4, 7);
  b1.inProgress = true;
  IntelBookmarkDTOProto b2;
  // Without coord and inProgress this bookmark takes four bytes, 08 66 18 00: the id 102, then the
  // flag written as false.
  b2.mercenaryId = 102;
  expected.intel = {b1, b2};
  EXPECT_EQ(section, expected);
}

TEST(MercenarySection, EmptyRecordsReadAsConstructorValues) {
  const auto section = DecodeRecord<PlayerDocMercenarySectionDTOProto>("");
  EXPECT_TRUE(section.mercenaries.empty());
  EXPECT_TRUE(section.intel.empty());
  // A section holding one field-less mercenary: id, level, xp and status 0.
  const auto one = DecodeRecord<PlayerDocMercenarySectionDTOProto>(Hex("0a 00"));
  // The element count comes from the field header, so 0a 00 adds a mercenary although it carries
  // no bytes. The assertion stops the test before index 0 is read from a list that might be empty.
  ASSERT_EQ(one.mercenaries.size(), 1U);
  EXPECT_EQ(one.mercenaries[0], MercenaryDTOProto{});
  // Written back, every required number is there; status Idle (0) too.
  EXPECT_EQ(ToHex(EncodeRecord(MercenaryDTOProto{})), "08 00 10 00 28 00 38 00");
}

TEST(MercenarySection, UnlockedGearSlotsReadInEveryPackingAndWriteUnpacked) {
  const auto unpacked = DecodeRecord<MercenaryDTOProto>(Fixture("mercenary_slots_unpacked"));
  const auto packed = DecodeRecord<MercenaryDTOProto>(Fixture("mercenary_slots_packed"));
  // One varint field 6 (30 02) followed by a packed field 6 (32 02 05 09).
  const auto mixed =
      DecodeRecord<MercenaryDTOProto>(Hex("08 01 10 02 28 03 30 02 32 02 05 09 38 00"));
  // In the mixed input 30 is field 6 as a varint and 32 is field 6 as a length-delimited block.
  // Both append to the same list in wire order, so 2 is followed by 5 and 9. A packed block that
  // replaced the list would lose the 2.
  EXPECT_EQ(unpacked.unlockedGearSlots, (std::vector<int32_t>{2, 5, 9}));
  EXPECT_EQ(packed, unpacked);
  EXPECT_EQ(mixed, unpacked);
  EXPECT_EQ(ToHex(EncodeRecord(packed)), ToHex(Fixture("mercenary_slots_unpacked")));
  // The packing of the input is not remembered. All three slots come out as single varint fields,
  // 30 02 30 05 30 09, so a document that arrived packed grows when it is written back.
  EXPECT_EQ(ToHex(EncodeRecord(mixed)), "08 01 10 02 28 03 30 02 30 05 30 09 38 00");
}

TEST(MercenarySection, SecondCoordFieldMergesIntoTheFirst) {
  // coord {x 4, y 7}, then coord {y 9}.
  const auto bookmark = DecodeRecord<IntelBookmarkDTOProto>(Hex("12 04 08 04 10 07 12 02 10 09"));
  ASSERT_TRUE(bookmark.coord.has_value());
  // The second coord carries y alone. Reading it into the existing record keeps x at 4 and
  // overwrites y 7 with 9; starting a new record would have reset x to 0.
  EXPECT_EQ(bookmark.coord->x, 4);
  EXPECT_EQ(bookmark.coord->y, 9);
}

TEST(MercenarySection, BookmarkWithoutCoordIsWrittenWithoutFieldTwo) {
  // Field 2 is missing because the optional is empty, while inProgress is a required flag and is
  // written as 18 00 even when false.
  IntelBookmarkDTOProto bookmark;
  bookmark.mercenaryId = 1;
  EXPECT_EQ(ToHex(EncodeRecord(bookmark)), "08 01 18 00");
}

TEST(MercenarySection, UnknownFieldEightComesBackAfterFieldSeven) {
  // field 8 = 5 arrives before the known fields.
  const auto mercenary = DecodeRecord<MercenaryDTOProto>(Hex("40 05 08 01 38 02"));
  EXPECT_EQ(mercenary.id, 1);
  EXPECT_EQ(mercenary.assignment, 2);
  // The store keeps the raw field, header and value together, so it can be written back without
  // knowing what the field means.
  EXPECT_EQ(ToHex(mercenary.Extensions.Bytes()), "40 05");
  // The output is longer than the input: level and xp were not sent, but as required numbers they
  // are written as 10 00 and 28 00. The unknown field moves from the front to the end.
  EXPECT_EQ(ToHex(EncodeRecord(mercenary)), "08 01 10 00 28 00 38 02 40 05");
}

// ---------------------------------------------------------------- alliance

TEST(AllianceSection, ProtocFixtureReadsAndWritesBackByteForByte) {
  const auto section =
      DecodeFixtureAndCheckBytes<PlayerDocAllianceSectionDTOProto>("alliance_section");
  PlayerDocAllianceSectionDTOProto expected;
  AllianceIdentificationDTOProto current;
  current.id = 5;
  // The tag is set to an empty text while the name is left alone. The two checks at the end of the
  // test depend on this difference.
  current.tag = "";
  current.colorId = 3;
  expected.current = current;
  AllianceApplicationDTOProto application;
  application.id = 6;
  application.name = "Iron";
  application.tag = "IRN";
  application.timestamp = 1767225600000;
  expected.applications = {application};
  AllianceInvitationDTOProto i1;
  i1.id = 7;
  i1.name = "Oak";
  i1.tag = "OAK";
  i1.playerId = 8;
  i1.playerName = "Bo";
  AllianceInvitationDTOProto i2;
  i2.id = 9;
  i2.name = "";
  i2.tag = "";
  i2.playerName = "";
  i2.timestamp = 1;
  expected.invitations = {i1, i2};
  EXPECT_EQ(section, expected);
  // A name never sent stays absent; an empty tag is a present, empty text.
  EXPECT_FALSE(section.current->name.has_value());
  EXPECT_EQ(section.current->tag, std::optional<std::string>(""));
}

TEST(AllianceSection, EmptySectionHasNoCurrentAlliance) {
  const auto section = DecodeRecord<PlayerDocAllianceSectionDTOProto>("");
  EXPECT_FALSE(section.current.has_value());
  EXPECT_TRUE(section.applications.empty());
  EXPECT_TRUE(section.invitations.empty());
  // Unlike the army or power section, this one has no required number, so an empty section encodes
  // to no bytes at all.
  EXPECT_EQ(EncodeRecord(section), "");
}

TEST(AllianceSection, IdentityWithAbsentNameAndEmptyTag) {
  AllianceIdentificationDTOProto identity;
  identity.tag = "";
  // No field 2; a zero-length field 3.
  EXPECT_EQ(ToHex(EncodeRecord(identity)), "08 00 1a 00 20 00 28 00");
  // The round trip must keep the two apart. If an absent name were written as a zero-length field,
  // it would come back as a present, empty text.
  const auto back = DecodeRecord<AllianceIdentificationDTOProto>(EncodeRecord(identity));
  EXPECT_FALSE(back.name.has_value());
  EXPECT_EQ(back.tag, std::optional<std::string>(""));
}

TEST(AllianceSection, SecondCurrentFieldMergesIntoTheFirst) {
  // current {id 5, name "abc"}, then current {name "xyz"}.
  const auto section = DecodeRecord<PlayerDocAllianceSectionDTOProto>(
      Hex("0a 07 08 05 12 03 61 62 63 0a 05 12 03 78 79 7a"));
  ASSERT_TRUE(section.current.has_value());
  // The id 5 is kept because the second field does not send one. The name is overwritten and not
  // joined: "xyz", not "abcxyz". Single texts follow the rule that the last value wins, while
  // records merge.
  EXPECT_EQ(section.current->id, 5);
  EXPECT_EQ(section.current->name, std::optional<std::string>("xyz"));
}

TEST(AllianceSection, InvitationsSplitByAnApplicationKeepTheirOrder) {
  // invitation 1, application 9, invitation 2, invitation 3.
  const auto section = DecodeRecord<PlayerDocAllianceSectionDTOProto>(
      Hex("1a 02 08 01 12 02 08 09 1a 02 08 02 1a 02 08 03"));
  // The application in the middle must not end or restart the list. A reader that collects a run
  // of equal headers has to append to what an earlier run left: here the first run has one
  // invitation and the second has two.
  ASSERT_EQ(section.invitations.size(), 3U);
  EXPECT_EQ(section.invitations[0].id, 1);
  EXPECT_EQ(section.invitations[1].id, 2);
  EXPECT_EQ(section.invitations[2].id, 3);
  ASSERT_EQ(section.applications.size(), 1U);
  EXPECT_EQ(section.applications[0].id, 9);
}

// ------------------------------------- gift cool-downs, manufacturing, rewards

TEST(SmallSections, EverySectionWithoutFieldsHasEmptyLists) {
  EXPECT_TRUE(DecodeRecord<PlayerDocGiftCoolDownSectionDTOProto>("").coolDowns.empty());
  EXPECT_TRUE(DecodeRecord<PlayerStoreSectionDTOProto>("").stores.empty());
  EXPECT_TRUE(DecodeRecord<PlayerDocPayoutsSectionDTOProto>("").payouts.empty());
  EXPECT_TRUE(DecodeRecord<PlayerDocManufacturingSectionDTOProto>("").manufacturingQueues.empty());
  EXPECT_TRUE(DecodeRecord<PlayerOneTimeRewardsSectionDTOProto>("").claimed.empty());
  EXPECT_TRUE(DecodeRecord<PlayerDocObjectivesSectionDTOProto>("").objectives.empty());
  EXPECT_TRUE(DecodeRecord<PlayerDocObjectivesSectionDTOProto>("").expiry.empty());
  EXPECT_TRUE(DecodeRecord<PlayerGiftBarSectionDTOProto>("").giftBars.empty());
  EXPECT_TRUE(DecodeRecord<PlayerTasksSectionDTOProto>("").tasks.empty());
  // Stackables is a nested optional record and the other three members are lists, so emptiness is
  // checked in two ways: no value for the first, zero elements for the rest.
  const auto inventory = DecodeRecord<PlayerDocInventorySectionDTOProto>("");
  EXPECT_FALSE(inventory.stackables.has_value());
  EXPECT_TRUE(inventory.gear.empty() && inventory.production.empty() &&
              inventory.energyLastRechargeMap.empty());
  const auto achievements = DecodeRecord<PlayerAchievementsSectionDTOProto>("");
  EXPECT_TRUE(achievements.inProgress.empty());
  EXPECT_TRUE(achievements.completeNotCollected.empty());
  EXPECT_TRUE(achievements.complete.empty());
  // Three lists and no required number, so nothing is written. An empty list gives no field, not a
  // zero-length one.
  EXPECT_EQ(EncodeRecord(achievements), "");
}

TEST(SmallSections, AchievementListsReadPackedAndWriteOneFieldPerId) {
  const auto unpacked = DecodeFixtureAndCheckBytes<PlayerAchievementsSectionDTOProto>(
      "achievements_section");
  EXPECT_EQ(unpacked.inProgress, (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(unpacked.completeNotCollected, (std::vector<int32_t>{11, 12}));
  // The 0 in this list is an element and has to be written as 18 00. Skipping zeros, as is done
  // for optional single numbers, would shorten the list.
  EXPECT_EQ(unpacked.complete, (std::vector<int32_t>{0, -3}));
  const auto packed = DecodeRecord<PlayerAchievementsSectionDTOProto>(Fixture("achievements_packed"));
  EXPECT_EQ(packed, unpacked);
  EXPECT_EQ(ToHex(EncodeRecord(packed)), ToHex(Fixture("achievements_section")));

  PlayerAchievementsSectionDTOProto claimable;
  claimable.completeNotCollected = {11, 12};
  // Each id repeats the header 10 = 2 * 8 + 0, so two ids take four bytes.
  EXPECT_EQ(ToHex(EncodeRecord(claimable)), "10 0b 10 0c");
  // A negative id takes ten bytes.
  PlayerAchievementsSectionDTOProto negative;
  // The value is extended to 64 bits and cut into groups of seven, which makes ten groups. The
  // lowest group of -3 is 0x7d, sent as fd with the continuation bit; eight times ff follow, and
  // 01 holds the last bit.
  negative.complete = {-3};
  EXPECT_EQ(ToHex(EncodeRecord(negative)), "18 fd ff ff ff ff ff ff ff ff 01");
}

TEST(SmallSections, ClaimedRewardsKeepRepeatsAndEmptyTexts) {
  const auto section = DecodeFixtureAndCheckBytes<PlayerOneTimeRewardsSectionDTOProto>(
      "one_time_rewards_section");
  // The claimed rewards are a list and not a set: "welcome" stays in twice and the empty text
  // counts as the third entry.
  EXPECT_EQ(section.claimed, (std::vector<std::string>{"welcome", "welcome", ""}));
  // One zero-length field gives one empty payout. This differs from an empty section, which gives
  // none.
  const auto payouts = DecodeRecord<PlayerDocPayoutsSectionDTOProto>(Hex("0a 00"));
  EXPECT_EQ(payouts.payouts, (std::vector<std::string>{""}));
}

TEST(SmallSections, ManufacturingObtainableIsOptionalOnTheWireAndMerges) {
  ManufacturingDataDTOProto run;
  run.manufacturingId = "m";
  // No field 5 while absent; the list of costs writes nothing while empty.
  EXPECT_EQ(ToHex(EncodeRecord(run)), "0a 01 6d 10 00 18 00 20 00");
  EXPECT_FALSE(DecodeRecord<ManufacturingDataDTOProto>(EncodeRecord(run))
                   .manufacturingObtainable.has_value());
  // 5 {1: 7, 3: 10}, then 5 {2: 3}: one item 7/3/10.
  const auto merged =
      DecodeRecord<ManufacturingDataDTOProto>(Hex("2a 04 08 07 18 0a 2a 02 10 03"));
  // The second field sends the middle number alone, so 7 and 10 from the first stay as they are.
  // The item is the sum of both fields and not the content of the last one.
  ASSERT_TRUE(merged.manufacturingObtainable.has_value());
  EXPECT_EQ(*merged.manufacturingObtainable, Item(7, 3, 10));
}

TEST(SmallSections, ProductionEntriesForTheSameStackAreAllKeptInOrder) {
  // 3 {1: 1, 2: 0, 3: 1.0}, then 3 {1: 1, 2: 0, 3: 2.0}.
  const auto inventory = DecodeRecord<PlayerDocInventorySectionDTOProto>(
      Hex("1a 0d 08 01 10 00 19 00 00 00 00 00 00 f0 3f"
          "1a 0d 08 01 10 00 19 00 00 00 00 00 00 00 40"));
  // Each entry is 13 bytes, hence 0d: two varint fields of two bytes and a nine-byte double. Both
  // have mainType 1 and subType 0, so a container keyed by these two would keep one of them; the
  // list keeps both, with the rates in wire order.
  ASSERT_EQ(inventory.production.size(), 2U);
  EXPECT_EQ(inventory.production[0].hourlyProductionRate, 1.0);
  EXPECT_EQ(inventory.production[1].hourlyProductionRate, 2.0);
}

TEST(SmallSections, GiftCooldownKeyAbsentOrEmpty) {
  GiftCooldownDTOProto absent;
  absent.cooldown = 1;
  EXPECT_EQ(ToHex(EncodeRecord(absent)), "10 01");
  // Copied from the first record so that the cooldown is 1 in both and the key is the one
  // difference. In the bytes that difference is the leading 0a 00.
  GiftCooldownDTOProto empty = absent;
  empty.key = "";
  EXPECT_EQ(ToHex(EncodeRecord(empty)), "0a 00 10 01");
  // Reading back gives a present, empty key for the first and no key for the second, so a caller
  // can tell the two states apart after a round trip.
  EXPECT_EQ(DecodeRecord<GiftCooldownDTOProto>(EncodeRecord(empty)).key,
            std::optional<std::string>(""));
  EXPECT_FALSE(DecodeRecord<GiftCooldownDTOProto>(EncodeRecord(absent)).key.has_value());
}

// ------------------------------------------------------------------- army

MarchCoordDTOProto MarchCoord(std::optional<CoordDTOProto> coord, int64_t playerId,
                              int64_t allianceId) {
  // Builds one end of a march. The parts are independent: passing `std::nullopt` leaves out field
  // 1, and an id of 0 leaves out its own field.
  MarchCoordDTOProto end;
  end.coord = coord;
  end.playerId = playerId;
  end.allianceId = allianceId;
  return end;
}

PlayerDocArmySectionDTOProto ExpectedArmySection() {
  PlayerDocArmySectionDTOProto a;
  // The first march fills every group of fields, down to the gear of a mercenary in an army, so
  // the fixture covers the nested records in one pass. The other marches below leave most of this
  // out.
  MarchDTOProto m;
  m.id = 1001;
  m.pairId = 1002;
  m.userId = 55;
  m.playerName = "Ada";
  m.allianceId = 77;
  m.realmId = 3;
  m.origin = MarchCoord(Coord(10, 20), 55, 0);
  m.destination = MarchCoord(Coord(30, 40), 66, 88);
  m.startTime = 1767225600000;
  m.completionTime = 1767225660000;
  MarchArmyDTOProto army;
  army.playerId = 55;
  AssignedMercenaryDTOProto placed;
  placed.id = 101;
  placed.troopCount = 500;
  placed.troopType = 2;
  // The placed entry and the mercenary record inside it each carry their own id, both 101 here.
  // The codec does not tie them together, so a change to one has to be made to the other by hand.
  MercenaryDTOProto mercenary;
  mercenary.id = 101;
  mercenary.level = 12;
  mercenary.xp = 4500;
  mercenary.assignment = 2;
  placed.mercenary = mercenary;
  GearDTOProto gear;
  gear.id = 7;
  gear.uid = 70001;
  gear.level = 1;
  gear.assignee = 101;
  placed.gear = {gear};
  army.mercenaries = {placed};
  // `emplace()` returns a reference to the new set, which lets the list be assigned in the same
  // statement. The set's gear and mercenary lists stay empty.
  army.obtainables.emplace().stackables = {Item(1, 3, 20)};
  BoostDataDTOProto boost;
  boost.id = 5;
  // 0.5 has an exact binary form, so the comparison with the decoded float needs no tolerance.
  boost.percent = 0.5F;
  army.boosts = {boost};
  army.id = 9;
  m.armies = {army};
  m.intent = 3;
  m.state = 1;
  m.rallyId = 4;
  a.activeMarches = {m};

  MarchDTOProto bare;
  bare.id = 1003;
  // Origin and destination both hold nothing but zeros, yet they differ. The origin has a cell at
  // 0/0 and is written as 3a 06 0a 04 08 00 10 00; the destination has no cell and is written as
  // 42 00. Using the same value for both would lose that case.
  bare.origin = MarchCoord(Coord(0, 0), 0, 0);
  bare.destination = MarchCoordDTOProto{};
  a.completedMarches = {bare};

  RallyDTOProto rally;
  rally.rallyId = 4;
  rally.realmId = 3;
  rally.allianceId = 800;
  rally.leaderId = 66;
  // This march has no origin, destination, name or armies. Its encoded form is 18 bytes long,
  // which matters to the test below that puts a one-byte length in front of it.
  MarchDTOProto joined;
  joined.id = 2001;
  joined.pairId = 2002;
  joined.realmId = 3;
  joined.startTime = 5;
  joined.completionTime = 6;
  joined.intent = 4;
  joined.state = 5;
  joined.rallyId = 4;
  rally.marches = {joined};
  rally.availableSlots = 2;
  rally.creationTime = 100;
  rally.departureTime = 200;
  rally.destination = MarchCoord(Coord(30, 40), 0, 0);
  rally.state = 1;
  a.incomingRallies = {rally};
  // The idle march is an optional record, unlike the march lists, so assigning it is what makes it
  // present.
  IdleMarchDTOProto idle;
  idle.startedAt = 1767225000000;
  a.idleMarch = idle;
  return a;
}

TEST(ArmySection, ProtocFixtureReadsAndWritesBackByteForByte) {
  const auto section = DecodeFixtureAndCheckBytes<PlayerDocArmySectionDTOProto>("army_section");
  EXPECT_EQ(section, ExpectedArmySection());
  // A march without fields 3, 4, 5 and 14; a zero-length destination.
  const MarchDTOProto& bare = section.completedMarches.at(0);
  EXPECT_EQ(bare.userId, 0);
  EXPECT_EQ(bare.playerName, "");
  EXPECT_EQ(bare.allianceId, 0);
  EXPECT_EQ(bare.rallyId, 0);
  // Asserted first, because the checks below go through the optional. The destination exists and
  // its coord does not: presence is tracked separately at each level.
  ASSERT_TRUE(bare.destination.has_value());
  EXPECT_FALSE(bare.destination->coord.has_value());
  EXPECT_EQ(bare.destination->playerId, 0);
  EXPECT_EQ(bare.destination->allianceId, 0);
}

TEST(ArmySection, EmptySectionHasSevenEmptyListsAndNoIdleMarch) {
  const auto section = DecodeRecord<PlayerDocArmySectionDTOProto>("");
  EXPECT_EQ(section, PlayerDocArmySectionDTOProto{});
  EXPECT_FALSE(section.idleMarch.has_value());
  EXPECT_TRUE(section.activeMarches.empty() && section.completedMarches.empty() &&
              section.reinforcements.empty() && section.inboundMarches.empty() &&
              section.rallyPendingMarches.empty() && section.joinedRallyMarches.empty() &&
              section.incomingRallies.empty());
  // Even an empty army section writes its required number in field 1, so it is two bytes long and
  // not zero.
  EXPECT_EQ(ToHex(EncodeRecord(section)), "08 00");
}

TEST(ArmySection, SecondOriginFieldReadsIntoTheFirst) {
  // origin {coord {x 1}, playerId 5}, then origin {coord {y 2}, playerId 6}.
  const auto march = DecodeRecord<MarchDTOProto>(Hex("3a 06 0a 02 08 01 10 05 3a 06 0a 02 10 02 10 06"));
  ASSERT_TRUE(march.origin.has_value());
  // The merge works on two levels. On the outer one playerId 5 is overwritten by 6. On the inner
  // one coord is merged again, so x 1 from the first field and y 2 from the second end up in the
  // same cell.
  EXPECT_EQ(march.origin->playerId, 6);
  ASSERT_TRUE(march.origin->coord.has_value());
  EXPECT_EQ(*march.origin->coord, Coord(1, 2));
}

TEST(ArmySection, ZeroLengthDestinationIsAPresentCoordinateWithoutCell) {
  // Field 8 (wire type 2) of length 0: 0x42 0x00; a march without field 4 has an empty name.
  const auto march = DecodeRecord<MarchDTOProto>(Hex("42 00"));
  ASSERT_TRUE(march.destination.has_value());
  EXPECT_FALSE(march.destination->coord.has_value());
  EXPECT_EQ(march.destination->playerId, 0);
  EXPECT_EQ(march.destination->allianceId, 0);
  // Field 7 was not sent, so the origin stays absent, in contrast to the destination, whose header
  // alone was enough to create it.
  EXPECT_FALSE(march.origin.has_value());
  EXPECT_EQ(march.playerName, "");
  // Written back: the required numbers, then field 8 as the empty record.
  EXPECT_EQ(ToHex(EncodeRecord(march)), "08 00 10 00 30 00 42 00 48 00 50 00 60 00 68 00");
}

TEST(ArmySection, MarchWritingRules) {
  // Fields 3, 4, 5 and 14 left out at 0 / ""; 6, 12 and 13 written at 0.
  EXPECT_EQ(ToHex(EncodeRecord(MarchDTOProto{})), "08 00 10 00 30 00 48 00 50 00 60 00 68 00");
  // Setting the name to "" has no effect on the bytes: for a march, empty and absent are the same,
  // unlike the optional name of an alliance. The rally id 3 does add a field, 70 03, where 70 = 14
  // * 8 + 0.
  MarchDTOProto named;
  named.playerName = "";
  named.rallyId = 3;
  EXPECT_EQ(ToHex(EncodeRecord(named)), "08 00 10 00 30 00 48 00 50 00 60 00 68 00 70 03");
  // A march coordinate: field 1 alone while the ids are 0; nothing without a coord.
  EXPECT_EQ(ToHex(EncodeRecord(MarchCoord(Coord(0, 0), 0, 0))), "0a 04 08 00 10 00");
  EXPECT_EQ(EncodeRecord(MarchCoordDTOProto{}), "");
  EXPECT_EQ(ToHex(EncodeRecord(MarchCoord(std::nullopt, 2, 0))), "10 02");
}

TEST(ArmySection, AMarchInARallyFollowsTheSameRules) {
  const auto section = DecodeRecord<PlayerDocArmySectionDTOProto>(Fixture("army_section"));
  const MarchDTOProto& inRally = section.incomingRallies.at(0).marches.at(0);
  // The same march bytes read as an active march give the same record.
  const std::string alone = EncodeRecord(inRally);
  // 12 is the header of field 2, the active marches. The length is cast to one byte and must stay
  // below 128; this march takes 18 bytes. A longer march in the fixture would need a multi-byte
  // varint here.
  const std::string asActive = "\x12" + std::string(1, static_cast<char>(alone.size())) + alone;
  const auto other = DecodeRecord<PlayerDocArmySectionDTOProto>(asActive);
  ASSERT_EQ(other.activeMarches.size(), 1U);
  EXPECT_EQ(other.activeMarches[0], inRally);
  // Neither field was sent for the march in the rally. The checks show that it gets the same
  // defaults as a march in any other list, with nothing copied from the rally around it.
  EXPECT_EQ(inRally.playerName, "");
  EXPECT_EQ(inRally.userId, 0);
}

// ------------------------------------------ objectives, gift bars and tasks

TEST(ObjectiveSection, ProtocFixtureReadsAndWritesBackByteForByte) {
  const auto section = DecodeFixtureAndCheckBytes<PlayerDocObjectivesSectionDTOProto>(
      "objectives_section");
  // Stops the test before both elements are read by index below.
  ASSERT_EQ(section.objectives.size(), 2U);
  const auto& first = section.objectives[0];
  EXPECT_EQ(first.source, std::optional<std::string>("daily"));
  EXPECT_EQ(first.objectiveRef, std::optional<std::string>("obj_build_3"));
  EXPECT_EQ(first.scaledTarget, 3);
  EXPECT_EQ(first.progress, 1);
  EXPECT_EQ(first.id, 9001);
  // Without its texts: both stay absent.
  EXPECT_FALSE(section.objectives[1].source.has_value());
  EXPECT_FALSE(section.objectives[1].objectiveRef.has_value());
  ASSERT_EQ(section.expiry.size(), 1U);
  // The reference is sent with zero length and so is present and empty, while the texts of the
  // second objective were not sent and have no value.
  EXPECT_EQ(section.expiry[0].ref, std::optional<std::string>(""));
  EXPECT_EQ(section.expiry[0].time, 1767225600000);
}

TEST(ObjectiveSection, ObjectivesSplitByExpiriesAllArriveInWireOrder) {
  // objective id 1, expiry, objective id 2, objective id 3.
  const auto section = DecodeRecord<PlayerDocObjectivesSectionDTOProto>(
      Hex("0a 02 30 01 12 02 10 05 0a 02 30 02 0a 02 30 03"));
  // 0a 02 30 01 is field 1 holding field 6 = 1, and 12 02 10 05 is an expiry with time 5. The
  // expiry interrupts the objectives, and ids 2 and 3 still have to follow id 1 in the same list.
  ASSERT_EQ(section.objectives.size(), 3U);
  EXPECT_EQ(section.objectives[0].id, 1);
  EXPECT_EQ(section.objectives[1].id, 2);
  EXPECT_EQ(section.objectives[2].id, 3);
  ASSERT_EQ(section.expiry.size(), 1U);
  EXPECT_EQ(section.expiry[0].time, 5);
}

TEST(ObjectiveSection, AbsentRequiredTextsAreNotWrittenButNumbersAre) {
  // The headers show which numbers are written: 18, 20, 28 and 30 are fields 3 to 6, and the two
  // texts before them are missing. An absent text cannot be written as a zero-length field, since
  // it would then read back as present.
  EXPECT_EQ(ToHex(EncodeRecord(ObjectiveProgressDTOProto{})), "18 00 20 00 28 00 30 00");
  EXPECT_EQ(ToHex(EncodeRecord(ObjectiveExpiryDTOProto{})), "10 00");
  EXPECT_EQ(ToHex(EncodeRecord(GiftBarDataDTOProto{})), "10 00 18 00 28 00 40 00");
  EXPECT_EQ(ToHex(EncodeRecord(PlayerTaskDTOProto{})), "10 00");
  EXPECT_EQ(ToHex(EncodeRecord(InProgressTaskDTOProto{})), "20 00");
}

TEST(GiftBarSection, ProtocFixtureReadsAndWritesBackByteForByte) {
  const auto section =
      DecodeFixtureAndCheckBytes<PlayerGiftBarSectionDTOProto>("gift_bars_section");
  ASSERT_EQ(section.giftBars.size(), 2U);
  const auto& open = section.giftBars[0];
  EXPECT_EQ(open.source, std::optional<std::string>("event"));
  EXPECT_EQ(open.giftbarReference, std::optional<std::string>("gb_spring"));
  // The time has no absent state of its own. A missing field 7 and a sent 0 both read as 0, so 0
  // means that no closing time is known.
  EXPECT_EQ(open.closedTime, 0);  // field 7 absent
  EXPECT_EQ(open.tickStartingTime, 1767225000000);
  ASSERT_EQ(open.rewards.size(), 2U);
  EXPECT_EQ(open.rewards[0].rewardedTime, 0);  // field 2 absent
  EXPECT_EQ(open.rewards[0].reward, (std::vector<InventoryItemDTOProto>{Item(1, 2, 500)}));
  EXPECT_EQ(open.rewards[1].pointThreshold, 100);
  EXPECT_EQ(open.rewards[1].rewardedTime, 1767226000000);
  const auto& closed = section.giftBars[1];
  // Zero-length on the wire, so it is present and empty. Comparing with a filled optional also
  // fails for an absent value, without reading through it.
  EXPECT_EQ(closed.source, std::optional<std::string>(""));
  EXPECT_EQ(closed.calendarTick, 4);
  EXPECT_EQ(closed.playerPoints, 250);
  EXPECT_EQ(closed.closedTime, 1767000000000);
}

TEST(GiftBarSection, OptionalTimesAndGearUidAreLeftOutAtZero) {
  GiftBarRewardDTOProto step;
  step.pointThreshold = 0;
  // The threshold is written at 0, the rewarded time is not. A time of 9 then adds 10 09 behind it
  // and leaves the first field as it was.
  EXPECT_EQ(ToHex(EncodeRecord(step)), "08 00");
  step.rewardedTime = 9;
  EXPECT_EQ(ToHex(EncodeRecord(step)), "08 00 10 09");
  ObtainableGearDTOProto gear;
  EXPECT_EQ(ToHex(EncodeRecord(gear)), "08 00 18 00 20 00");
  // The uid lands between its neighbours as 10 4d, with 77 = 0x4d, and not at the end: fields come
  // out in number order whichever was set last.
  gear.uid = 77;
  EXPECT_EQ(ToHex(EncodeRecord(gear)), "08 00 10 4d 18 00 20 00");
}

TEST(TaskSection, ProtocFixtureReadsAndWritesBackByteForByte) {
  const auto section = DecodeFixtureAndCheckBytes<PlayerTasksSectionDTOProto>("tasks_section");
  ASSERT_EQ(section.tasks.size(), 2U);
  const auto& daily = section.tasks[0];
  EXPECT_EQ(daily.taskReference, std::optional<std::string>("task_daily"));
  ASSERT_EQ(daily.inProgress.size(), 2U);
  // Without field 3: no reward set. With a zero-length field 3: an empty one.
  EXPECT_FALSE(daily.inProgress[0].rewards.has_value());
  EXPECT_FALSE(daily.inProgress[0].completed);
  // Both running tasks would look alike if an empty reward set were treated as none. The set is
  // compared with a default record to show that it is present and holds nothing.
  ASSERT_TRUE(daily.inProgress[1].rewards.has_value());
  EXPECT_EQ(*daily.inProgress[1].rewards, ObtainableSetDTOProto{});
  EXPECT_TRUE(daily.inProgress[1].completed);

  const auto& weekly = section.tasks[1];
  EXPECT_FALSE(weekly.taskReference.has_value());
  ASSERT_EQ(weekly.inProgress.size(), 1U);
  EXPECT_EQ(weekly.inProgress[0].objectiveInstance, std::optional<std::string>(""));
  ObtainableSetDTOProto rewards;
  rewards.stackables = {Item(1, 0, 1000), Item(0, 42, 1)};
  ObtainableGearDTOProto g1;
  // The first piece of gear leaves uid and xp at 0 and the second sets both, so the fixture has
  // one entry without the optional uid field and one with it.
  g1.subType = 8;
  g1.level = 1;
  ObtainableGearDTOProto g2;
  g2.subType = 9;
  g2.uid = 77;
  g2.level = 2;
  g2.xp = 10;
  rewards.gear = {g1, g2};
  ObtainableMercenaryDTOProto m;
  m.subType = 101;
  m.skills = {Skill(1, 1)};
  m.level = 1;
  rewards.mercenary = {m};
  // The expected set is wrapped in an optional so that missing rewards fail the comparison instead
  // of being read through an empty optional.
  EXPECT_EQ(weekly.inProgress[0].rewards, std::optional<ObtainableSetDTOProto>(rewards));
}

// The whole root around one running task whose `completed` holds `raw`:
// 23 tasks { 1 task { 3 inProgress { 4 completed } } }.
std::string DocumentWithTaskCompleted(uint8_t raw) {
  // ba 01 is the header of field 23, 23 * 8 + 2 = 186. The lengths 06, 04 and 02 are fixed and
  // count exactly one byte for `raw`, so `raw` has to be below 128: a larger byte would announce a
  // continuation that is not there.
  return Hex("ba 01 06 0a 04 1a 02 20") + std::string(1, static_cast<char>(raw));
}

TEST(TaskSection, CompletedIsZeroOrOneAndAnythingElseFailsTheDocument) {
  const auto no = DecodePlayerDocument(DocumentWithTaskCompleted(0));
  ASSERT_TRUE(no.ok()) << no.error().message;
  // The chain goes through the optional section and two lists. The ASSERT above makes sure there
  // is a document, and `at(0)` throws if one of the lists came out empty.
  EXPECT_FALSE(no.value().tasks->tasks.at(0).inProgress.at(0).completed);
  const auto yes = DecodePlayerDocument(DocumentWithTaskCompleted(1));
  ASSERT_TRUE(yes.ok()) << yes.error().message;
  EXPECT_TRUE(yes.value().tasks->tasks.at(0).inProgress.at(0).completed);
  // 2 is a well-formed varint, so the wire format itself has no objection; the bool rule rejects
  // it. The error sits three records deep and still fails the whole document, and no half-read
  // result is returned.
  const auto bad = DecodePlayerDocument(DocumentWithTaskCompleted(2));
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().message.find("bool"), std::string::npos) << bad.error().message;
  // The message has to name the record and the field, since the caller gets one error for the
  // entire document and could not find the place otherwise.
  EXPECT_NE(bad.error().message.find("InProgressTaskDTOProto.completed"), std::string::npos)
      << bad.error().message;
  // Written, completed is always a varint 0 or 1.
  InProgressTaskDTOProto done;
  done.completed = true;
  EXPECT_EQ(ToHex(EncodeRecord(done)), "20 01");
}

// ---------------------------------------------- buildings, power, schedules

TEST(BuildingSection, EmptySectionAndBuildingWithoutTimers) {
  EXPECT_TRUE(DecodeRecord<PlayerDocBuildingsSectionDTOProto>("").buildings.empty());
  const auto building = DecodeRecord<BuildingInstanceDTOProto>(Hex("08 01 10 02 18 03 20 00"));
  // The two completion times were not sent and read as 0. Written back, they are left out again,
  // so the eight bytes come out unchanged.
  EXPECT_EQ(building.upgradeCompletionTime, 0);
  EXPECT_EQ(building.destroyCompletionTime, 0);
  EXPECT_EQ(ToHex(EncodeRecord(building)), "08 01 10 02 18 03 20 00");
  EXPECT_EQ(ToHex(EncodeRecord(PlayerDocPowerSectionDTOProto{})), "08 00");
}

TEST(ScheduleRecords, AbsentTextsAreNotWrittenAndStayAbsent) {
  // 10 and 20 are the numbers in fields 2 and 4. The topic and the data, fields 1 and 3, are
  // optional texts and write nothing until they are set.
  ScheduleDataDTOProto entry;
  EXPECT_EQ(ToHex(EncodeRecord(entry)), "10 00 20 00");
  const auto back = DecodeRecord<ScheduleDataDTOProto>(Hex("10 00 20 00"));
  EXPECT_FALSE(back.topic.has_value());
  EXPECT_FALSE(back.data.has_value());
  ScheduleStorageDTOProto storage;
  // The same entry now gets both texts, one filled and one empty. Its length is 9: three bytes for
  // "t", two for the empty data as 1a 00, and two for each number. The storage then adds nextId as
  // 10 02.
  entry.topic = "t";
  entry.data = "";
  storage.entries = {entry};
  storage.nextId = 2;
  EXPECT_EQ(ToHex(EncodeRecord(storage)), "0a 09 0a 01 74 10 00 1a 00 20 00 10 02");
  EXPECT_EQ(DecodeRecord<ScheduleStorageDTOProto>(EncodeRecord(storage)), storage);
}

// ------------------------------------------------------------ leaderboards

TEST(LeaderBoardSection, ProtocFixtureReadsAndWritesBackByteForByte) {
  const auto section = DecodeFixtureAndCheckBytes<PlayerDocLeaderBoardSectionDTOProto>(
      "leaderboards_section");
  ASSERT_EQ(section.leaderBoards.size(), 2U);
  EXPECT_EQ(section.leaderBoards[0].leaderBoardId, std::optional<std::string>("power"));
  EXPECT_EQ(section.leaderBoards[0].rank, 1);
  // A score of 0 is compared exactly. -2.25 and 1e15 below also have exact double forms, so none
  // of these checks needs a tolerance.
  EXPECT_EQ(section.leaderBoards[0].score, 0.0);
  EXPECT_FALSE(section.leaderBoards[1].leaderBoardId.has_value());
  EXPECT_EQ(section.leaderBoards[1].score, -2.25);
  ASSERT_EQ(section.realmLeaderboards.size(), 1U);
  EXPECT_EQ(section.realmLeaderboards[0].rank, 12);
  EXPECT_EQ(section.realmLeaderboards[0].score, 1e15);
  EXPECT_EQ(section.realmLeaderboards[0].realmId, 3);
  // An empty section has neither list filled. The two lists are separate fields, and entries of
  // one must not turn up in the other.
  EXPECT_TRUE(DecodeRecord<PlayerDocLeaderBoardSectionDTOProto>("").leaderBoards.empty());
  EXPECT_TRUE(DecodeRecord<PlayerDocLeaderBoardSectionDTOProto>("").realmLeaderboards.empty());
}

TEST(LeaderBoardSection, ScoreIsAlwaysEightBytesAndASinglePrecisionScoreIsWidened) {
  // No field 1 while the id is absent; a score of 0 still takes field 3.
  EXPECT_EQ(ToHex(EncodeRecord(PlayerDocLeaderBoardDTOProto{})),
            "10 00 19 00 00 00 00 00 00 00 00");
  const auto widened =
      DecodeRecord<PlayerDocLeaderBoardDTOProto>(Fixture("leaderboard_float_score"));
  // 2.5 is exact in single and in double precision, so widening does not change it. The float form
  // is gone after reading, which is why the record is written with the eight-byte field and does
  // not reproduce the fixture.
  EXPECT_EQ(widened.score, 2.5);
  EXPECT_EQ(widened.rank, 2);
  // Written back as a fixed64 double: 2.5 = 0x4004000000000000.
  EXPECT_EQ(ToHex(EncodeRecord(widened)),
            "0a 05 70 6f 77 65 72 10 02 19 00 00 00 00 00 00 04 40");
  // The realm entry widens too: score 0.1f is the float nearest 0.1, not 0.1.
  const auto realm = DecodeRecord<PlayerDocRealmLeaderBoardDTOProto>(Hex("1d cd cc cc 3d"));
  // 1d = 3 * 8 + 5 marks a four-byte value, where 19 would mark eight. The expected value is
  // widened in the same way, because comparing with the double 0.1 would fail in the lower digits.
  EXPECT_EQ(realm.score, static_cast<double>(0.1F));
}

TEST(LeaderBoardSection, ScoreAsVarintOrLengthDelimitedFailsTheWholeDocument) {
  // 24 leaderBoards { 1 entry { 3 score ... } }.
  for (const char* entry : {"18 05", "1a 00"}) {
    // 18 05 sends the score as a varint and 1a 00 as a zero-length block. Both are valid wire
    // data, but neither is one of the two floating-point forms that the field accepts.
    const std::string inner = Hex(entry);
    // Each level puts its length in front as one byte, which works because the parts are tiny. For
    // 18 05 the section is 0a 02 18 05 and the body ends in c2 01 04 0a 02 18 05, with c2 01 as
    // the header of field 24.
    const std::string section = "\x0a" + std::string(1, static_cast<char>(inner.size())) + inner;
    const std::string body =
        Hex("08 01 c2 01") + std::string(1, static_cast<char>(section.size())) + section;
    const auto result = DecodePlayerDocument(body);
    // `entry` is printed to show which of the two inputs was accepted by mistake. The assertion
    // also keeps `error()` from being called on a successful result.
    ASSERT_FALSE(result.ok()) << entry;
    EXPECT_NE(result.error().message.find("PlayerDocLeaderBoardDTOProto.score"), std::string::npos)
        << result.error().message;
  }
}

TEST(VersionRecord, EmptyGamedataIsNeitherWrittenNorAbsent) {
  // Here the text is a plain string, so empty and absent cannot be told apart: both write nothing
  // and both read as "". This is the opposite of the optional texts in the alliance and schedule
  // records.
  PlayerDocVersionSectionDTOProto version;
  EXPECT_EQ(EncodeRecord(version), "");
  EXPECT_EQ(DecodeRecord<PlayerDocVersionSectionDTOProto>("").gamedata, "");
  version.gamedata = "v1";
  EXPECT_EQ(ToHex(EncodeRecord(version)), "0a 02 76 31");
}

// ----------------------------------------------------------- whole document

// The sample document with the unknown fields the fixture adds, by hand.
PlayerBaseDocumentDTOProto ExpectedAllSections() {
  // The `->` on the sections and `at(0)` on the lists below rely on the sample filling these
  // places. Taking an alliance invitation or the first task's rewards out of the sample would
  // break this function and not just a comparison.
  PlayerBaseDocumentDTOProto d = SamplePlayerDocument();
  d.mercenaries->mercenaries.at(0).Extensions.Append(Hex("40 4d"));          // 8 = 77
  d.alliance->invitations.at(0).Extensions.Append(Hex("3a 04 6e 6f 74 65"));  // 7 = "note"
  d.tasks->tasks.at(0).inProgress.at(0).rewards->Extensions.Append(
      Hex("21 f0 de bc 9a 78 56 34 12"));                                     // 4 fixed64
  d.army->activeMarches.at(0).Extensions.Append(
      Hex("78 ff ff ff ff ff ff ff ff ff 01"));                               // 15 = -1
  d.Extensions.Append(Hex("e5 03 78 56 34 12"));                              // 60 fixed32
  // Appended after field 60, as the fixture has it. The store is written in the order in which it
  // was filled, so swapping these two lines would change the bytes. The header b2 04 is 70 * 8 + 2
  // = 562.
  d.Extensions.Append(Hex("b2 04 05 08 01 12 01 7a"));                        // 70 {1, "z"}
  return d;
}

TEST(WholePlayerDocument, EverySectionDecodesAndReencodesByteForByte) {
  const std::string bytes = Fixture("player_document_all_sections");
  const auto result = DecodePlayerDocument(bytes);
  ASSERT_TRUE(result.ok()) << result.error().message;
  const PlayerBaseDocumentDTOProto& d = result.value();
  // Checked apart from the full comparison below, so that a missing section is reported as such.
  // The assigned inventory is not in the list.
  EXPECT_TRUE(d.profile && d.location && d.tech && d.boosts && d.mercenaries && d.alliance &&
              d.inventory && d.giftCoolDowns && d.stores && d.payouts && d.manufacturing &&
              d.achievements && d.oneTimeRewards && d.army && d.buildings && d.power &&
              d.objectives && d.giftBars && d.tasks && d.leaderBoards);
  EXPECT_EQ(d, ExpectedAllSections());
  EXPECT_EQ(ToHex(EncodePlayerDocument(d)), ToHex(bytes));
  // The first encoding starts from the decoded record, this one from the record built by hand, so
  // it tests the writer without relying on the reader.
  EXPECT_EQ(ToHex(EncodePlayerDocument(ExpectedAllSections())), ToHex(bytes));
}

TEST(WholePlayerDocument, SampleDocumentTravelsAsMessageTypeTwo) {
  const PlayerBaseDocumentDTOProto sample = SamplePlayerDocument(42);
  // Two calls with the same id must give equal documents, so the sample cannot contain clock times
  // or random values. Byte comparisons elsewhere in this file depend on that.
  EXPECT_EQ(sample, SamplePlayerDocument(42));
  EXPECT_EQ(sample.userId, 42);
  // The id given to the sample is used inside the army section as well and not just at the root.
  EXPECT_EQ(sample.army->activeMarches.at(0).userId, 42);
  const BinaryBody frame = EncodeBinaryBody(BinaryDocument(sample));
  EXPECT_EQ(frame.messageType, kPlayerDocumentMessageType);
  // The decoder gets the type and the body exactly as the encoder handed them out, which ties the
  // two sides together without a number written here.
  const auto back = DecodeBinaryBody(frame.messageType, frame.body);
  ASSERT_TRUE(back.ok()) << back.error().message;
  EXPECT_EQ(std::get<PlayerBaseDocumentDTOProto>(back.value()), sample);
  // The sample itself carries no unknown fields at the root; ExpectedAllSections adds them on top.
  EXPECT_TRUE(sample.Extensions.empty());
}

TEST(WholePlayerDocument, SectionsThatComeTwiceMergeAndSectionsAbsentStayAbsent) {
  // 6 mercenaries {1 {id 1}}, then 6 mercenaries {1 {id 2}}: one section, two mercenaries.
  const auto result = DecodePlayerDocument(Hex("32 04 0a 02 08 01 32 04 0a 02 08 02"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  const auto& d = result.value();
  ASSERT_TRUE(d.mercenaries.has_value());
  // Merging a section appends to its lists: the first field leaves id 1, the second adds id 2 at
  // index 1. Replacing the section would leave one mercenary.
  ASSERT_EQ(d.mercenaries->mercenaries.size(), 2U);
  EXPECT_EQ(d.mercenaries->mercenaries[1].id, 2);
  EXPECT_FALSE(d.alliance || d.army || d.achievements || d.leaderBoards);
  // The repeated section was read into its member both times. Treating the second one as surplus
  // would have left its bytes in the store.
  EXPECT_TRUE(d.Extensions.empty());
}

// ------------------------------------------------------------- type model

namespace pd = vyk::quillon::network::playerdocument::protobuf;
using Model = vyk::quillon::serialization::QuillonProtobufSerializerInternal;

TEST(SectionKeys, EveryDocumentKeyHasItsReaderAndWriter) {
  // Both ends of the range are included, which makes 79 keys. EXPECT lets the loop go on, so one
  // run lists every key without a codec.
  for (int32_t key = 193; key <= 271; ++key) {
    EXPECT_TRUE(Model::HasCodec(key)) << key;
  }
  // These fixed numbers tie a record type to the key used by Serialize and Deserialize. If the
  // keys shifted by one, the loop above could still pass, so single types from different parts of
  // the range are pinned as well.
  EXPECT_EQ(Model::GetKeyImpl<pd::PlayerDocMercenarySectionDTOProto>(), 210);
  EXPECT_EQ(Model::GetKeyImpl<pd::IntelBookmarkDTOProto>(), 215);
  EXPECT_EQ(Model::GetKeyImpl<pd::AllianceInvitationDTOProto>(), 219);
  EXPECT_EQ(Model::GetKeyImpl<pd::PlayerAchievementsSectionDTOProto>(), 234);
  EXPECT_EQ(Model::GetKeyImpl<pd::PlayerOneTimeRewardsSectionDTOProto>(), 235);
  EXPECT_EQ(Model::GetKeyImpl<pd::PlayerDocArmySectionDTOProto>(), 236);
  EXPECT_EQ(Model::GetKeyImpl<pd::SkillDTOProto>(), 243);
  EXPECT_EQ(Model::GetKeyImpl<pd::ScheduleStorageDTOProto>(), 247);
  EXPECT_EQ(Model::GetKeyImpl<pd::ScheduleDataDTOProto>(), 248);
  EXPECT_EQ(Model::GetKeyImpl<pd::ObtainableSetDTOProto>(), 258);
  EXPECT_EQ(Model::GetKeyImpl<pd::PlayerDocLeaderBoardSectionDTOProto>(), 261);
  EXPECT_EQ(Model::GetKeyImpl<pd::PlayerDocVersionSectionDTOProto>(), 264);
}

TEST(SectionKeys, RecordsNoDocumentCarriesAreReachedByKey) {
  const std::string skillBytes = Hex("08 03 10 04");
  vyk::codec::WireReader reader(skillBytes);
  // Deserialize returns a `std::any`, and the cast throws if key 243 produced a different record
  // type. The cast therefore checks the type as well as unpacking the value.
  const auto skill = std::any_cast<pd::SkillDTOProto>(Model::Deserialize(243, {}, reader));
  EXPECT_EQ(skill.id, 3);
  EXPECT_EQ(skill.level, 4);

  pd::PlayerDocVersionSectionDTOProto version;
  version.gamedata = "7";
  std::string out;
  {
    // The inner block ends the writer's lifetime before `out` is read.
    vyk::codec::WireWriter writer(out);
    Model::Serialize(264, std::any(version), writer);
  }
  EXPECT_EQ(ToHex(out), "0a 01 37");
  // A section record given to another section's key is a cast failure.
  std::string none;
  vyk::codec::WireWriter writer(none);
  // 236 is the key of the army section, but the value holds a mercenary section. The mismatch has
  // to surface as the codec's own error type, so that callers need not handle `std::bad_any_cast`.
  EXPECT_THROW(Model::Serialize(236, std::any(pd::PlayerDocMercenarySectionDTOProto{}), writer),
               CodecError);
}

}  // namespace
}  // namespace vyk::codec
