// Golden JSON of the vocabulary groups: member order ("$type", own members, inherited ones,
// "id" last), lower-cased and declared wire names, declared defaults on missing members, null
// lists, integer dictionary keys, RelativeTime strictness, exact classes, secrets in the log.
// The expected texts are written by hand from the wire rules.
#include <gtest/gtest.h>

#include "core/Point2D.h"

#include <memory>
#include <string>

#include "net/JsonMessageProcessor.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/AlliancesMessages.h"
#include "net/messages/ApplicationsMessages.h"
#include "net/messages/BattlesMessages.h"
#include "net/messages/BuildingsMessages.h"
#include "net/messages/DeveloperMessagePolicy.h"
#include "net/messages/DeveloperMessages.h"
#include "net/messages/FeedMessages.h"
#include "net/messages/MarchesMessages.h"
#include "net/messages/MercenariesMessages.h"
#include "net/messages/ProductionMessages.h"
#include "net/messages/ProfilesMessages.h"
#include "net/messages/RalliesMessages.h"
#include "net/messages/ScansMessages.h"
#include "net/messages/StoreMessages.h"
#include "net/messages/TasksMessages.h"

namespace vyk::nettest {
namespace {

using namespace vyk::quillon::network;
using namespace vyk::quillon::network::servermessages;
using library::OrderedMap;

// Each test names a message class and its own members as raw JSON, and the helpers here wrap them
// in the envelope. Write goes from object to text and is compared with Expected; Read and Fails go
// from text to object. GoogleTest builds a new fixture for each test, so no processor state passes
// from one test to the next.
class VocabularyGolden : public ::testing::Test {
 protected:
  // The text stops with the envelope and the "data" object both still open, so every caller has to
  // add "}}" at the end. The module name comes from the processor because it is part of "$type"
  // and must match what the processor writes.
  std::string Tag(const std::string& pClass) const {
    return R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.)" + pClass + ", " + processor.ModuleName() + "\"";
  }
  // The envelope text of a message whose own members are pMembers ("" for none), id -1.
  std::string Expected(const std::string& pClass, const std::string& pMembers) const {
    // The comma depends on pMembers. With "\"buildingId\":77" the tail is
    // ,"buildingId":77,"id":-1}} and with "" it is only ,"id":-1}}.
    return Tag(pClass) + (pMembers.empty() ? "" : "," + pMembers) + R"(,"id":-1}})";
  }
  // A failed write becomes the text "<failed>", so the comparison reports a mismatch instead of
  // reading an empty optional.
  std::string Write(std::shared_ptr<BaseMessage> pMessage) const {
    return processor.SerializeJsonMessage(MessageContainer(std::move(pMessage))).value_or("<failed>");
  }
  // Null means either that the text could not be read or that the message is not a T, so tests
  // assert on the pointer before using it. T may be a base of the class named in pClass. No "id"
  // is added; a test that needs one puts it in pMembers.
  template <class T>
  std::shared_ptr<T> Read(const std::string& pClass, const std::string& pMembers) const {
    auto container = processor.DeserializeJsonMessage(Tag(pClass) + (pMembers.empty() ? "" : "," + pMembers) + "}}");
    if (!container) return nullptr;
    return std::dynamic_pointer_cast<T>(container->Data);
  }
  // pMembers must not be empty, since a comma is written before it in any case. The result does
  // not say why reading failed, so the text should be wrong in just the one point under test.
  bool Fails(const std::string& pClass, const std::string& pMembers) const {
    return processor.DeserializeJsonMessage(Tag(pClass) + "," + pMembers + "}}") == nullptr;
  }

  JsonMessageProcessor processor;
};

TEST_F(VocabularyGolden, Alliances) {
  EXPECT_EQ(Write(std::make_shared<PromoteAllianceMemberNetRequest>(5, 6, 3)),
            Expected("PromoteAllianceMemberNetRequest", R"("allianceId":5,"targetMemberId":6,"targetRank":3)"));
  // A whole floating-point value keeps its ".0" on the wire: 1500.0, not 1500.
  EXPECT_EQ(Write(std::make_shared<SetAllianceRequirementsNetRequest>(1500.0)),
            Expected("SetAllianceRequirementsNetRequest", R"("minPlayerPower":1500.0)"));
  // With no own members, "id" follows "$type" directly.
  EXPECT_EQ(Write(std::make_shared<QuitAllianceMemberNetRequest>()), Expected("QuitAllianceMemberNetRequest", ""));

  // Members are keyed by player id; the key and the record's userId are separate values.
  auto push = Read<UpdateAllianceDataNetPush>(
      "UpdateAllianceDataNetPush",
      R"("alliance":{"allianceId":9,"alliancePower":1.5,"members":{"42":{"userId":7,"userLocation":{"x":3,"y":4}}},"boosts":{"11":{"id":11,"additive":5000000000,"percent":0.25}}})");
  ASSERT_NE(push, nullptr);
  ASSERT_NE(push->Alliance, nullptr);
  EXPECT_EQ(push->Id, -1);
  EXPECT_FLOAT_EQ(push->Alliance->AlliancePower, 1.5F);
  // These are ASSERTs because the lines below dereference the optional and the iterator, which is
  // undefined when the list is null or the key is absent.
  ASSERT_TRUE(push->Alliance->Members.has_value());
  ASSERT_TRUE(push->Alliance->Members->contains(42));
  EXPECT_EQ(push->Alliance->Members->find(42)->second.UserId, 7);
  EXPECT_EQ(push->Alliance->Members->find(42)->second.UserLocation, library::Point2D(3, 4));
  // 5000000000 does not fit in 32 bits, so this holds only while the member is 64-bit from reader
  // to record.
  EXPECT_EQ(push->Alliance->Boosts->find(11)->second.additive, 5000000000);
  EXPECT_FALSE(push->Alliance->OwnedRelicCityIds.has_value());  // absent list: null
  EXPECT_EQ(push->Alliance->Requirements, nullptr);             // absent record: null

  // Integer dictionary keys are canonical decimal text.
  EXPECT_TRUE(Fails("GetAllianceMemberListNetResponse", R"("allianceMemberMap":{"07":{}})"));
  // Text that is not a number fails the whole message; the entry is not skipped.
  EXPECT_TRUE(Fails("GetAllianceMemberListNetResponse", R"("allianceMemberMap":{"x":{}})"));
  // This key is one above INT64_MAX (9223372036854775807). It has to fail rather than wrap round
  // to a negative id.
  EXPECT_TRUE(Fails("GetAllianceMemberListNetResponse", R"("allianceMemberMap":{"9223372036854775808":{}})"));
  // A minus sign and a lone zero are canonical, so both keys are accepted, and the empty records
  // are filled from defaults.
  auto members = Read<GetAllianceMemberListNetResponse>("GetAllianceMemberListNetResponse",
                                                        R"("allianceMemberMap":{"-3":{},"0":{}})");
  ASSERT_NE(members, nullptr);
  EXPECT_EQ(members->AllianceMemberMap->size(), 2U);
}

TEST_F(VocabularyGolden, ProfilesKeepListOrderAndANullProfile) {
  // The ids are out of order, so sorting them anywhere on the way would change the text.
  EXPECT_EQ(Write(std::make_shared<GetPlayerProfilesNetRequest>(std::vector<int64_t>{3, 1, 2})),
            Expected("GetPlayerProfilesNetRequest", R"("playerIds":[3,1,2])"));
  // The text carries its own "id", so the reply has 4 and not the -1 that a missing "id" leaves.
  auto reply = Read<GetPlayerProfileNetResponse>("GetPlayerProfileNetResponse", R"("profile":null,"id":4)");
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->Profile, nullptr);
  EXPECT_EQ(reply->Id, 4);
}

TEST_F(VocabularyGolden, FeedRequestsWriteOwnMembersFirstAndNullCategories) {
  // A null list is written as null, not left out. INT64_MAX must keep all its digits; passing
  // through a double would round it up to 9223372036854775808.
  EXPECT_EQ(Write(std::make_shared<RealmFeedGetItemsNetRequest>(0, INT64_MAX, 1, std::nullopt)),
            Expected("RealmFeedGetItemsNetRequest",
                     R"("startId":0,"endId":9223372036854775807,"limit":1,"categories":null)"));
  EXPECT_EQ(Write(std::make_shared<PlayerFeedGetChatItemsNetRequest>(77, 1, 2, 3, std::vector<int32_t>{400})),
            Expected("PlayerFeedGetChatItemsNetRequest",
                     R"("conversari":77,"startId":1,"endId":2,"limit":3,"categories":[400])"));
  // The constructor takes the recipient first; the wire keeps declaration order.
  EXPECT_EQ(Write(std::make_shared<PlayerFeedPostNetRequest>(5, "hi \"you\"")),
            Expected("PlayerFeedPostNetRequest", R"("message":"hi \"you\"","recipient":5)"));
  // Here too the constructor order (report, target, comment) differs from the wire order, where
  // "target" comes first.
  EXPECT_EQ(Write(std::make_shared<ShareBattleReportToPlayerNetRequest>("r1", 8, "look")),
            Expected("ShareBattleReportToPlayerNetRequest", R"("target":8,"reportId":"r1","comment":"look")"));
}

TEST_F(VocabularyGolden, FeedBodiesKeepTheirObjectAndReadTheCategoryLeniently) {
  // A body as raw JSON, with the category that must be read from it.
  struct Case {
    const char* body;
    int32_t category;
  };
  // An integer and integer text are both taken: 301 gives 301, "302" gives 302. Other text, a
  // fraction, a missing member and a value above the 32-bit maximum of 2147483647 all give 0, and
  // the message is still read.
  for (const Case& c : {Case{R"({"category":301,"Name":"x"})", 301}, Case{R"({"category":"302"})", 302},
                        Case{R"({"category":"abc"})", 0}, Case{R"({"category":1.5})", 0}, Case{R"({"other":1})", 0},
                        Case{R"({"category":"99999999999"})", 0}}) {
    SCOPED_TRACE(c.body);
    // The added "}" closes only the "item" object; Read closes "data" and the envelope.
    auto push = Read<FeedItemNetResponse>("FeedItemNetResponse", std::string(R"("item":{"id":5,"body":)") + c.body + "}");
    ASSERT_NE(push, nullptr);
    ASSERT_NE(push->Item, nullptr);
    ASSERT_NE(push->Item->Body, nullptr);
    EXPECT_EQ(push->Item->Body->Category, c.category);
    // The raw object stays as it arrived, including "Name" and a category that was sent as text,
    // even where Category became 0.
    EXPECT_EQ(push->Item->Body->RawData, Json::parse(c.body));
  }
  // The leniency covers only the category. A body that is an array instead of an object fails the
  // whole message.
  EXPECT_TRUE(Fails("FeedItemNetResponse", R"("item":{"body":[1]})"));
}

TEST_F(VocabularyGolden, PostRepliesAreTheirOwnClassForListeners) {
  // Listeners are keyed by the exact class: a post reply is a FeedItemNetResponse by
  // inheritance but never of that exact class.
  auto reply = Read<FeedItemNetResponse>("AllianceFeedPostNetResponse", R"("item":null)");
  ASSERT_NE(reply, nullptr);
  // Descriptors are compared by address, so a class must hand out the same descriptor object on
  // each call. A copy with equal contents would fail here.
  EXPECT_EQ(&reply->Descriptor(), &AllianceFeedPostNetResponse::JsonDescriptor());
  EXPECT_NE(&reply->Descriptor(), &FeedItemNetResponse::JsonDescriptor());
  EXPECT_TRUE(MessageTypeRegistry::DerivesFrom(reply->Descriptor(), FeedItemNetResponse::JsonDescriptor()));
}

TEST_F(VocabularyGolden, PublicMessageSampleData) {
  // The two-argument constructor also fills in sample data: one unnumbered record and a list of
  // five numbered from 0, so index 4 is the last.
  PublicMessage message("n", "s");
  EXPECT_EQ(message.ExtraData.Data1, "data");
  ASSERT_TRUE(message.AllData.has_value());
  ASSERT_EQ(message.AllData->size(), 5U);
  EXPECT_EQ((*message.AllData)[4].Data1, "data 4");
  EXPECT_EQ((*message.AllData)[4].Data2, "test 4");
  // The default constructor leaves the list null, not empty.
  EXPECT_FALSE(PublicMessage().AllData.has_value());
}

TEST_F(VocabularyGolden, TasksUseLowerCaseMembersAndFlattenRewards) {
  auto reply = Read<GetInProgressTasksNetResponse>(
      "GetInProgressTasksNetResponse",
      R"("inProgress":[{"taskReference":"t","objectiveInstance":"o","rewards":{"inventoryByType":{"2":{"9":5,"1":6},"1":{"3":7}}},"completed":true},{"taskReference":"u"}])");
  ASSERT_NE(reply, nullptr);
  ASSERT_EQ(reply->inProgress->size(), 2U);
  // The conversion is made from the record as read, and the rewards pointer it yields is set even
  // when the text had no rewards, as the second task shows below.
  const InProgressTaskServerData task = (*reply->inProgress)[0].ToNonDeprecated();
  EXPECT_EQ(task.taskReference, "t");
  EXPECT_TRUE(task.completed);
  ASSERT_NE(task.rewards, nullptr);
  // Each result joins the outer key, the inner key and the value: {"2":{"9":5,"1":6},"1":{"3":7}}
  // gives (2,9,5), (2,1,6) and (1,3,7). Neither level is in ascending order, so a sorted map would
  // change the result.
  const auto obtainables = task.rewards->GetObtainables();
  ASSERT_EQ(obtainables.size(), 3U);
  EXPECT_EQ(obtainables[0], (quillon::data::Obtainable{2, 9, 5}));  // the server's order, not sorted
  EXPECT_EQ(obtainables[1], (quillon::data::Obtainable{2, 1, 6}));
  EXPECT_EQ(obtainables[2], (quillon::data::Obtainable{1, 3, 7}));
  // Missing rewards: an empty reward; a null map: no obtainables, never a failure.
  const InProgressTaskServerData bare = (*reply->inProgress)[1].ToNonDeprecated();
  ASSERT_NE(bare.rewards, nullptr);
  EXPECT_TRUE(bare.rewards->GetObtainables().empty());
  EXPECT_TRUE(TaskReward(std::nullopt).GetObtainables().empty());
  EXPECT_TRUE(ServerInventoryByType().GetObtainables().empty());
  EXPECT_EQ(Write(std::make_shared<ClaimOneTimeRewardsNetRequest>("ref")),
            Expected("ClaimOneTimeRewardsNetRequest", R"("reward":"ref")"));
}

TEST_F(VocabularyGolden, RelativeTimeIsAnIntegerOfMillisecondsOnly) {
  auto good = Read<UpdatePlayerInventoryNetResponse>(
      "UpdatePlayerInventoryNetResponse", R"("updatedInventory":{"1":{"2":{"quantity":3,"elapsedTimeInMilliseconds":1500}}})");
  ASSERT_NE(good, nullptr);
  // The lookups are chained without a check against end(), so keys 1 and 2 must both be present in
  // the text above.
  const QuantityData& quantity = good->UpdatedInventory->find(1)->second.find(2)->second;
  EXPECT_EQ(quantity.ElapsedTimeInMilliseconds.Milliseconds, 1500);
  EXPECT_FLOAT_EQ(quantity.ElapsedTimeInMilliseconds.Seconds(), 1.5F);
  // A fraction, quoted digits, null and an object are each refused, and the refusal fails the
  // whole message. A missing member is a different case and takes its declared default.
  for (const char* bad : {"1.5", "\"1500\"", "null", "{}"}) {
    SCOPED_TRACE(bad);
    // The three braces close the quantity record, the inner map and the outer map; Fails adds the
    // last two.
    EXPECT_TRUE(Fails("UpdatePlayerInventoryNetResponse",
                      std::string(R"("updatedInventory":{"1":{"2":{"elapsedTimeInMilliseconds":)") + bad + "}}}"));
  }
  // 32-bit changes on the resource push.
  EXPECT_TRUE(Fails("ResourceTransactionNetPush", R"("deltas":{"1":{"2":5000000000}})"));
}

TEST_F(VocabularyGolden, MarchesAndTheirRecords) {
  std::vector<HeroArmy> units(1);
  units[0].HeroId = 4;
  units[0].Troops = std::vector<Platoon>{Platoon(2, 10)};
  units[0].Position = HeroArmyPosition::Rear;
  // Enums go out as numbers: Rear as 2 and Gather as 3.
  EXPECT_EQ(Write(std::make_shared<PlayerSendArmyNetRequest>(false, units, 5, library::SerializablePoint2D(12, 34),
                                                             MarchIntent::Gather)),
            Expected("PlayerSendArmyNetRequest",
                     R"("isAttachedCommander":false,"units":[{"heroId":4,"troops":[{"unitType":2,"quantity":10}],"position":2}],"kingdomId":5,"destination":{"x":12,"y":34},"intent":3)"));
  // A quantity past 32 bits keeps its full value and the "any row" position is sent as its number.
  std::vector<HeroArmy> big(1);
  big[0].HeroId = 7;
  big[0].Troops = std::vector<Platoon>{Platoon(3, 5'000'000'000)};
  big[0].Position = HeroArmyPosition::Any;
  EXPECT_EQ(Write(std::make_shared<PlayerSendArmyNetRequest>(false, big, 5, library::SerializablePoint2D(1, 2),
                                                             MarchIntent::Gather)),
            Expected("PlayerSendArmyNetRequest",
                     R"("isAttachedCommander":false,"units":[{"heroId":7,"troops":[{"unitType":3,"quantity":5000000000}],"position":3}],"kingdomId":5,"destination":{"x":1,"y":2},"intent":3)"));
  // The constructor taking x and y gives the same "destination" object as the one taking a point.
  // Null units are written as null, not as an empty list.
  EXPECT_EQ(Write(std::make_shared<PlayerSendArmyNetRequest>(false, std::nullopt, 5, 12, 34, MarchIntent::Gather)),
            Expected("PlayerSendArmyNetRequest",
                     R"("isAttachedCommander":false,"units":null,"kingdomId":5,"destination":{"x":12,"y":34},"intent":3)"));
  // The text form names the hero of each unit, the realm, the cell and the intent by name.
  std::vector<HeroArmy> two(2);
  two[0].HeroId = 4;
  two[1].HeroId = 9;
  // The text begins with "SendArmyFromBaseNetRequest", which is not the class name, and it leaves
  // out isAttachedCommander.
  EXPECT_EQ(PlayerSendArmyNetRequest(false, two, 5, 12, 34, MarchIntent::Gather).ToString(),
            "[SendArmyFromBaseNetRequest: Units=[4, 9], KingdomId=5, Destination=" +
                library::Point2D(12, 34).ToString() + ", Intent=Gather]");
  // Null units print as [] here, although the wire form writes null.
  EXPECT_EQ(PlayerSendArmyNetRequest(false, std::nullopt, 0, -1, 7, MarchIntent::ReinforceRelicCity).ToString(),
            "[SendArmyFromBaseNetRequest: Units=[], KingdomId=0, Destination=" + library::Point2D(-1, 7).ToString() +
                ", Intent=ReinforceRelicCity]");
  // A value with no enumerator has no name to print, so the number itself appears.
  EXPECT_EQ(PlayerSendArmyNetRequest(false, std::nullopt, 1, 0, 0, static_cast<MarchIntent>(42)).ToString(),
            "[SendArmyFromBaseNetRequest: Units=[], KingdomId=1, Destination=" + library::Point2D(0, 0).ToString() +
                ", Intent=42]");
  // Status 6 is a number of ArmyJourneyStatus. It is unrelated to MarchIntent, where Gather is 3.
  auto marches = Read<MarchesNetResponse>("MarchesNetResponse", R"("inbound":null,"outbound":[{"armyId":8,"status":6}])");
  ASSERT_NE(marches, nullptr);
  EXPECT_FALSE(marches->Inbound.has_value());
  ASSERT_EQ(marches->Outbound->size(), 1U);
  EXPECT_EQ((*marches->Outbound)[0].ArmyId, 8);
  EXPECT_EQ((*marches->Outbound)[0].Status, ArmyJourneyStatus::Gathering);
  // The text has no "march", so the record pointer stays null.
  EXPECT_EQ((*marches->Outbound)[0].March, nullptr);
  // An empty object still creates the record, with defaults inside; only null or a missing member
  // leaves the pointer null.
  auto idle = Read<GetIdleMarchStatusNetResponse>("GetIdleMarchStatusNetResponse", R"("status":{})");
  ASSERT_NE(idle, nullptr);
  ASSERT_NE(idle->status, nullptr);
  EXPECT_EQ(idle->status->startedAt, 0);
  // The four integers pair up as (1,2) for the top left and (3,4) for the bottom right.
  EXPECT_EQ(Write(std::make_shared<MapForViewNetRequest>(1, 2, 3, 4)),
            Expected("MapForViewNetRequest", R"("topLeft":{"x":1,"y":2},"bottomRight":{"x":3,"y":4})"));
  // The intent travels as its number, so inserting an enumerator earlier in the list would shift
  // this one and change its meaning on the wire.
  EXPECT_EQ(static_cast<int32_t>(MarchIntent::ReinforceRelicCity), 10);
}

TEST_F(VocabularyGolden, RalliesKeepTheDeclaredLetterCase) {
  // The message is written from a copy, so this also shows that copying keeps the members.
  KickRallyMemberNetRequest kick(3, 4);
  EXPECT_EQ(Write(std::make_shared<KickRallyMemberNetRequest>(kick)),
            Expected("KickRallyMemberNetRequest", R"("memberId":3,"rallyId":4)"));
  // Only the first letter of a member name is lower-cased: RallyID becomes "rallyID", while
  // RallyId above becomes "rallyId".
  auto removed = Read<OutgoingRallyRemovedNetPush>("OutgoingRallyRemovedNetPush", R"("rallyID":12)");
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->RallyID, 12);
  // Both spellings can occur in one message, here "playerID" beside "marchId".
  EXPECT_EQ(Write(std::make_shared<KickReinforcementNetRequest>(1, 2)),
            Expected("KickReinforcementNetRequest", R"("playerID":1,"marchId":2)"));
  // Three different numbers, so two swapped constructor arguments would show.
  JoinRallyNetResponse joined(7, 8, 9);  // (userId, rallyId, armyId)
  EXPECT_EQ(joined.UserId, 7);
  EXPECT_EQ(joined.RallyId, 8);
  EXPECT_EQ(joined.ArmyId, 9);
}

TEST_F(VocabularyGolden, ScansWriteOwnMembersBeforeTheBaseMembers) {
  // "infoKeys", "authorizeCosts" and "costsCondition" are inherited. They follow "realmId" and
  // "coord", and the empty condition is still written.
  EXPECT_EQ(Write(std::make_shared<MapTileScanNetRequest>(3, library::SerializablePoint2D(7, 9), std::nullopt, false, "")),
            Expected("MapTileScanNetRequest",
                     R"("realmId":3,"coord":{"x":7,"y":9},"infoKeys":null,"authorizeCosts":false,"costsCondition":"")"));
  // The constructor taking x and y must give the same text as the one taking a point.
  EXPECT_EQ(Write(std::make_shared<MapTileScanNetRequest>(3, 7, 9, std::nullopt, false, "")),
            Write(std::make_shared<MapTileScanNetRequest>(3, library::SerializablePoint2D(7, 9), std::nullopt, false, "")));
  EXPECT_EQ(Write(std::make_shared<EditBookmarkNetRequest>(5, "n")),
            Expected("EditBookmarkNetRequest", R"("bookmarkID":5,"newNote":"n")"));
  // The same three inherited members follow the own "allianceId", in the same order as in the tile
  // scan.
  EXPECT_EQ(Write(std::make_shared<AllianceScanNetRequest>(6, std::vector<std::string>{"Power"}, true, "c")),
            Expected("AllianceScanNetRequest",
                     R"("allianceId":6,"infoKeys":["Power"],"authorizeCosts":true,"costsCondition":"c")"));
  // Content is a map of maps whose innermost values are free JSON, so the nested null must survive
  // as a null.
  auto scan = Read<ScanNetResponse>("ScanNetResponse", R"("content":{"Power":{"Total":[1,{"a":null}]}})");
  ASSERT_NE(scan, nullptr);
  EXPECT_EQ(scan->Content->find("Power")->second.find("Total")->second, Json::parse(R"([1,{"a":null}])"));
}

TEST_F(VocabularyGolden, BuildingsUseTheirDeclaredWireNamesAndDefaults) {
  // The wire name is declared, not derived from the C++ member, which is BuildingServerId. The
  // upgrade request below calls its building id "playerBuildingId".
  EXPECT_EQ(Write(std::make_shared<DemolishBuildingNetRequest>(77)), Expected("DemolishBuildingNetRequest", R"("buildingId":77)"));
  EXPECT_EQ(Write(std::make_shared<UpgradeBuildingNetRequest>(77)),
            Expected("UpgradeBuildingNetRequest", R"("playerBuildingId":77)"));
  // An empty map is written as {}; null is kept for a map that is absent.
  EXPECT_EQ(Write(std::make_shared<SpeedupBuildingNetRequest>(3, OrderedMap<int32_t, int32_t>())),
            Expected("SpeedupBuildingNetRequest", R"("slot":3,"items":{})"));
  // A declared wire name read in other letter case still fills the member.
  auto demolish = Read<DemolishBuildingNetRequest>("DemolishBuildingNetRequest", R"("BuildingId":78)");
  ASSERT_NE(demolish, nullptr);
  EXPECT_EQ(demolish->BuildingServerId, 78);
  // In this record "playerBuildingId" fills BuildingServerId, and "buildingId" fills
  // BuildingTypeId. In the demolish request "buildingId" is the server id, so the same wire name
  // has two meanings.
  auto upgrade = Read<UpgradeBuildingNetResponse>("UpgradeBuildingNetResponse", R"("building":{"playerBuildingId":5,"buildingId":2,"timeToDemolitionCompletion":0})");
  ASSERT_NE(upgrade, nullptr);
  ASSERT_NE(upgrade->Building, nullptr);
  EXPECT_EQ(upgrade->Building->BuildingServerId, 5);
  EXPECT_EQ(upgrade->Building->BuildingTypeId, 2);
  // The upgrade time is missing from the text and takes its declared default, the 32-bit minimum.
  // The demolition time is sent as 0, which must replace the default.
  EXPECT_EQ(upgrade->Building->TimeToUpgradeCompletion.Milliseconds, -2147483648LL);
  EXPECT_EQ(upgrade->Building->TimeToDemolitionCompletion.Milliseconds, 0);
  // The minimum is spelled as a subtraction because 2147483648 does not fit in a 32-bit int, so
  // negating that literal would not give an int.
  UpgradeBuildingNetResponse built(5, 1, 2, 3, -2147483647 - 1, 1999);
  ASSERT_NE(built.Building, nullptr);
  EXPECT_EQ(built.Building->SlotId, 1);
  EXPECT_EQ(built.Building->TimeToUpgradeCompletion.Milliseconds, -2147483648LL);
  EXPECT_EQ(built.Building->TimeToDemolitionCompletion.Milliseconds, 1999);
  EXPECT_EQ(built.Building->TimeSinceLastCollect.Milliseconds, 0);
  // The text holds both lists, and UnlockedZones must be filled from "unlockedZoneList" (zone 2),
  // not from "unlockedZones" (zone 1), although the latter matches the member's name.
  auto zones = Read<GetUnlockedZonesNetResponse>(
      "GetUnlockedZonesNetResponse", R"("unlockedZones":[{"zoneId":1}],"unlockedZoneList":[{"zoneId":2,"timeToUnlockCompletion":-5}])");
  ASSERT_NE(zones, nullptr);
  ASSERT_EQ(zones->UnlockedZones->size(), 1U);
  EXPECT_EQ((*zones->UnlockedZones)[0].ZoneId, 2);
  // Negative times are valid and keep their sign.
  EXPECT_EQ((*zones->UnlockedZones)[0].TimeToUnlockCompletion.Milliseconds, -5);
}

TEST_F(VocabularyGolden, ProductionDeclaredDefaults) {
  auto reply = Read<UpgradeUserTechNetResponse>("UpgradeUserTechNetResponse", R"("updatedTech":{"techId":4})");
  ASSERT_NE(reply, nullptr);
  ASSERT_NE(reply->UpdatedTech, nullptr);
  EXPECT_EQ(reply->UpdatedTech->TechId, 4);
  // -1 is the declared default of this member. A read without it and a default-constructed record
  // must agree.
  EXPECT_EQ(reply->UpdatedTech->TimeUntilCompletion.Milliseconds, -1);
  EXPECT_EQ(UserTech().TimeUntilCompletion.Milliseconds, -1);
  // 9007199254740993 is 2^53 + 1, which a double cannot hold; it lies halfway between two doubles
  // and rounds to the even one, ...992.
  GetLeaderboardStandingNetResponse standing(3, int64_t{9007199254740993}, 1);
  EXPECT_EQ(standing.Score, 9007199254740992.0);  // the 64-bit score converted to double
}

TEST_F(VocabularyGolden, MercenariesWriteIntegerKeysAsText) {
  // JSON object keys have to be text, so 5001 is quoted while its value stays a number.
  EXPECT_EQ(Write(std::make_shared<UseMercXpItemsNetRequest>(12, OrderedMap<int64_t, int64_t>{{5001, 3}})),
            Expected("UseMercXpItemsNetRequest", R"("mercId":12,"items":{"5001":3})"));
  // The last digit, 3, would be lost if the value passed through a double on its way out.
  EXPECT_EQ(Write(std::make_shared<SetMercGearNetRequest>(1, OrderedMap<int32_t, int64_t>{{0, 9007199254740993}})),
            Expected("SetMercGearNetRequest", R"("mercId":1,"slotConfig":{"0":9007199254740993})"));
  auto broken = Read<GearBreakdownNetResponse>("GearBreakdownNetResponse", R"("items":null)");
  ASSERT_NE(broken, nullptr);
  EXPECT_FALSE(broken->Items.has_value());
  // Each gear entry is a map from member name to JSON value, so its members are looked up by wire
  // name and compared as Json.
  auto gear = Read<GetUserGearNetResponse>("GetUserGearNetResponse", R"("gear":[{"uid":5,"id":2,"assignee":7}])");
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ((*gear->Gear)[0].find("assignee")->second, Json(7));
}

TEST_F(VocabularyGolden, DeveloperMessages) {
  // The timer type goes out as its number, 4 for UnlockZone.
  EXPECT_EQ(Write(std::make_shared<DebugFinishTimerNetRequest>(14, TimerType::UnlockZone)),
            Expected("DebugFinishTimerNetRequest", R"("timerId":14,"timerType":4)"));
  OrderedMap<int32_t, OrderedMap<int32_t, int64_t>> give;
  // operator[] creates the inner map on first use, so no separate insert is needed.
  give[1][3] = 500;
  EXPECT_EQ(Write(std::make_shared<DebugGiveItemsNetRequest>(give)),
            Expected("DebugGiveItemsNetRequest", R"("giveItems":{"1":{"3":500}})"));
  // The second argument goes out as "tolvId"; the name is part of the wire format.
  EXPECT_EQ(Write(std::make_shared<DebugPurchaseBundleNetRequest>("t1", "p1")),
            Expected("DebugPurchaseBundleNetRequest", R"("transactionId":"t1","tolvId":"p1")"));
  auto registerObjectives = std::make_shared<DebugRegisterPlayerObjectivesNetRequest>(
      OrderedMap<std::string, std::vector<std::string>>{{"Source", {"a"}}});
  // Request is set on purpose to a real message: it is not a wire member, and the expected text
  // must not contain it.
  registerObjectives->Request = std::make_shared<PingNetRequest>();
  EXPECT_EQ(Write(registerObjectives),
            Expected("DebugRegisterPlayerObjectivesNetRequest", R"("objectives":{"Source":["a"]})"));
  // The balance comes before the status in this constructor.
  DebugPurchaseBundleNetResponse purchase("t", 5, true);  // (transactionId, balance, status)
  EXPECT_TRUE(purchase.status);
  EXPECT_EQ(purchase.balance, 5);
  EXPECT_EQ(DebugRetrieveMapTileStateNetResponse("Occupied").State->Type, "Occupied");
  // The battle report's one-line text: every member with its label, in declaration order.
  DebugBattleReport report;
  report.BattleId = 9;
  report.AttackerUserId = 1;
  report.DefenderUserId = 2;
  report.VictorUserId = 1;
  report.AttackerForces = "af";
  report.DefenderForces = "df";
  report.AttackerResults = "ar";
  report.DefenderResults = "dr";
  report.PositionX = 3;
  report.PositionY = -4;
  report.Date = "2020-01-02T03:04:05Z";
  report.AttackerHero = "ah";
  report.DefenderHero = "dh";
  report.AttackerCommander = "ac";
  report.DefenderCommander = "dc";
  EXPECT_EQ(report.ToString(),
            "BattleReport BattleId: 9 AttackerUserId: 1 DefenderUserId: 2 VictorUserId: 1 AttackerForces: af "
            "DefenderForces: df AttackerResults: ar DefenderResults: dr PositionX: 3 PositionY: -4 "
            "Date: 2020-01-02T03:04:05Z AttackerHero: ah DefenderHero: dh AttackerCommander: ac DefenderCommander: dc");
}

TEST_F(VocabularyGolden, OnlyDeveloperBuildsSendDeveloperMessages) {
  DebugAddGearNetRequest developer(3);
  PingNetRequest ping;
  GetUserPowerNetRequest power;
  EXPECT_FALSE(MaySendMessage(developer, false));
  EXPECT_TRUE(MaySendMessage(developer, true));
  EXPECT_TRUE(MaySendMessage(ping, false));
  EXPECT_TRUE(MaySendMessage(power, false));
  // The one-argument form uses the build's own setting, so the expected value is the constant and
  // the test holds in both kinds of build.
  EXPECT_EQ(MaySendMessage(developer), IS_DEVELOPER_BUILD);
}

TEST_F(VocabularyGolden, AccountMessagesAndSecretsInTheLog) {
  EXPECT_EQ(Write(std::make_shared<PushNotificationCheckNetRequest>(42)),
            Expected("PushNotificationCheckNetRequest", R"("userId":42)"));
  EXPECT_EQ(Write(std::make_shared<BulkSubscribePushNotificationsNetRequest>(std::vector<int32_t>{3, 7})),
            Expected("BulkSubscribePushNotificationsNetRequest", R"("notificationIds":[3,7])"));
  auto kvs = Read<PlayerKvsGetAllNetResponse>("PlayerKvsGetAllNetResponse", R"("kvs":null)");
  ASSERT_NE(kvs, nullptr);
  EXPECT_FALSE(kvs->Kvs.has_value());
  BindFacebookRequest bind("fb", "token-1", "key-2");
  // The wire text carries the token and the key in full; only the log rendering may hide them.
  EXPECT_EQ(Write(std::make_shared<BindFacebookRequest>(bind)),
            Expected("BindFacebookRequest", R"("facebookId":"fb","facebookToken":"token-1","authKey":"key-2")"));
  // The two values must be missing from the log, while "facebookId" must still be there. Without
  // that last check an empty log text would pass.
  const std::string logged = processor.RenderForLog(bind);
  EXPECT_EQ(logged.find("token-1"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("key-2"), std::string::npos) << logged;
  EXPECT_NE(logged.find("\"facebookId\":\"fb\""), std::string::npos) << logged;
}

TEST_F(VocabularyGolden, BattleEventTexts) {
  BattleComplete complete;
  complete.Winner = 1;
  complete.Tick = 30;
  EXPECT_EQ(complete.ToString(), "Winner: 1 Tick: 30");
  BattleReach reach;
  reach.Source = 2;
  reach.Position.x = 1.5F;
  reach.Position.y = -2.0F;
  reach.Tick = 4;
  // Coordinates print with one decimal, so -2.0F appears as -2.0 and not as -2.
  EXPECT_EQ(reach.ToString(), "Reach Source: 2 Position (1.5, -2.0) Tick: 4");
  BattleProjectileBlocked blocked;
  blocked.IsBlockerDepleted = true;
  // The bool prints as "True" with a capital, and some labels have no colon. The text is compared
  // exactly, so both must stay.
  EXPECT_EQ(blocked.ToString(), "Attack Source: 0 Target 0 Projectile 0 Blocker 0 IsBlockerDepleted True Tick: 0");
  // The call goes through the base type and must still give the derived text, which requires
  // ToString to be virtual.
  const BattleEvent& base = complete;
  EXPECT_EQ(base.ToString(), "Winner: 1 Tick: 30");
  // The report member is free JSON.
  auto report = Read<BattleReportNetResponse>("BattleReportNetResponse", R"("report":{"Seed":3,"Sides":[{"a":1}]})");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->Report, Json::parse(R"({"Seed":3,"Sides":[{"a":1}]})"));
}

TEST_F(VocabularyGolden, ApplicationsAndAllianceMarches) {
  auto push = Read<AllianceInboundMarchRemovedNetPush>("AllianceInboundMarchRemovedNetPush", R"("allianceID":3,"marchID":4)");
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(push->AllianceID, 3);
  EXPECT_EQ(push->MarchID, 4);
  // An empty list is not a null list: the optional has a value, and that value has no elements.
  auto empty = Read<PlayerAllianceApplicationsNetPush>("PlayerAllianceApplicationsNetPush", R"("applications":[])");
  ASSERT_NE(empty, nullptr);
  ASSERT_TRUE(empty->Applications.has_value());
  EXPECT_TRUE(empty->Applications->empty());
  auto research = Read<AllianceResearchNetPush>("AllianceResearchNetPush", R"("research":{"order":{"2":17,"1":5}})");
  ASSERT_NE(research, nullptr);
  ASSERT_NE(research->Research, nullptr);
  // A sorted map would put key 1 first.
  EXPECT_EQ(research->Research->Order->begin()->first, 2);  // kept in the server's order
  EXPECT_EQ(research->Research->Order->begin()->second, 17);
}

}  // namespace
}  // namespace vyk::nettest
