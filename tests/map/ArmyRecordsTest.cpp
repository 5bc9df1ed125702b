/*
 * Checks the march records and the store that holds them, with a fake clock and no server or
 * manager. March builds the server's form of a march, and ArmyDataFactory turns it into a record
 * whose class follows the intent and whose position follows the clock. ArmySharedDataInternal
 * takes batches of the same data, files them as personal or alliance marches and marks replaced
 * records invalid, so the tests hold on to old pointers and compare them after an update. Two
 * short tests at the end cover platoon text and radar values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "map/armies/ArmyData.h"
#include "map/armies/ArmySharedData.h"
#include "map/model/RadarRecords.h"
#include "net/messages/SharedMessages.h"
#include "tests/app/FakeTime.h"

namespace vyk::quillon::army {
namespace {

using network::servermessages::ElapsedTimeData;
using network::servermessages::MarchData;
using network::servermessages::MarchingArmyData;
using network::servermessages::MarchingMercenaryData;
using network::servermessages::MarchingMercenaryDetails;
using network::servermessages::MarchingMercenarySkillData;
using Point = library::Point2D;

// With the defaults a march has just left (0, 0) for (10, 0) and takes 10 seconds, so it covers
// one tile a second. The intent is written both to the data itself and to its March part, so the
// two agree.
DetailedArmyData March(int64_t pId, MarchIntent pIntent, Point pFrom = {0, 0}, Point pTo = {10, 0},
                       int64_t pTotalMs = 10000, int64_t pRemainingMs = 10000,
                       ArmyJourneyStatus pStatus = ArmyJourneyStatus::InProgress, int64_t pOwner = 1) {
  DetailedArmyData data;
  data.ArmyId = pId;
  data.Intent = pIntent;
  data.StartLocation = pFrom;
  data.EndLocation = pTo;
  data.Status = pStatus;
  data.TimeToArrive = std::make_shared<ElapsedTimeData>(pTotalMs, network::RelativeTime(pRemainingMs));
  // Owner id 0 leaves the owner out altogether, while -1 still makes an owner object with that id;
  // the alliance tests need both forms.
  if (pOwner != 0) data.Owner = std::make_shared<GenericPlayerData>(pOwner, "Owner", 1, 0, nullptr);
  data.March = std::make_shared<MarchData>();
  data.March->Intent = pIntent;
  return data;
}

class ArmyRecordsTest : public ::testing::Test {
 protected:
  // The default base (0, 0) is also the default start, so an owned march made without further
  // arguments is on its way out.
  std::shared_ptr<ArmyData> Make(const DetailedArmyData& pData, bool pOwned = true, Point pBase = {0, 0}) {
    return ArmyDataFactory::CreateData(pData, pOwned, pBase, time);
  }
  // Records go on reading this clock after they are made: advancing it moves a march without any
  // new data from the server.
  library::testing::FakeTime time;
};

TEST_F(ArmyRecordsTest, TheRecordClassFollowsTheIntentAndIntentsWithoutOneAreSkipped) {
  struct Case {
    MarchIntent intent;
    bool hasRecord;
    bool (*isKind)(const std::shared_ptr<ArmyData>&);
  };
  // The first four intents must give null and not an error; 42 stands for a value the factory has
  // no class for. Reinforcement and ReinforceRelicCity share one kind of record.
  const Case cases[] = {
      {MarchIntent::Standard, false, nullptr},
      {MarchIntent::Scout, false, nullptr},
      {MarchIntent::Supply, false, nullptr},
      {static_cast<MarchIntent>(42), false, nullptr},
      {MarchIntent::Explore, true, [](const auto& r) { return std::dynamic_pointer_cast<IStationaryArmyData>(r) != nullptr; }},
      {MarchIntent::Gather, true,
       [](const auto& r) { return std::dynamic_pointer_cast<IResourceGatheringArmyData>(r) != nullptr; }},
      {MarchIntent::Rally, true, [](const auto& r) { return std::dynamic_pointer_cast<IRallyArmyData>(r) != nullptr; }},
      {MarchIntent::Reinforcement, true,
       [](const auto& r) { return std::dynamic_pointer_cast<IReinforcementArmyData>(r) != nullptr; }},
      {MarchIntent::ReinforceRelicCity, true,
       [](const auto& r) { return std::dynamic_pointer_cast<IReinforcementArmyData>(r) != nullptr; }},
      {MarchIntent::Intel, true,
       [](const auto& r) {
         // Being stationary is not enough for Intel: the second cast makes sure that a plain march
         // of this intent is not taken for a mercenary rescue.
         return std::dynamic_pointer_cast<IStationaryArmyData>(r) != nullptr &&
                std::dynamic_pointer_cast<IMercRescueArmyData>(r) == nullptr;
       }},
      {MarchIntent::AttackRelicCity, true, [](const auto& r) { return std::dynamic_pointer_cast<IAttackRelicCity>(r) != nullptr; }},
  };
  for (const auto& c : cases) {
    const auto record = Make(March(1, c.intent));
    EXPECT_EQ(record != nullptr, c.hasRecord) << static_cast<int>(c.intent);
    if (record) {
      EXPECT_TRUE(c.isKind(record)) << static_cast<int>(c.intent);
    }
  }
}

TEST_F(ArmyRecordsTest, AnAttackWithoutATargetOrWithTargetMinusOneIsARaiderAttack) {
  auto noTarget = March(1, MarchIntent::Attack);
  // Set before the copies are made, so all three marches carry raider data of level 7. The one
  // with target 55 must still become an attack on a player, which shows that the target decides
  // and not the presence of a raider.
  noTarget.Raider = std::make_shared<DetailedRaiderData>();
  noTarget.Raider->Level = 7;
  auto npcTarget = noTarget;
  npcTarget.Target = std::make_shared<GenericPlayerData>(-1, "npc", 0, 0, nullptr);
  auto player = noTarget;
  player.Target = std::make_shared<GenericPlayerData>(55, "enemy", 0, 0, nullptr);
  for (const auto* raider : {&noTarget, &npcTarget}) {
    const auto record = std::dynamic_pointer_cast<IAttackRaiderArmyData>(Make(*raider));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Target()->Level, 7);
  }
  const auto attack = std::dynamic_pointer_cast<AttackPlayerArmyData>(Make(player));
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->Target()->Id, 55);
  // A target found later replaces the one that came with the march, so the record can be completed
  // in place.
  attack->RetrieveTarget(std::make_shared<GenericPlayerData>(56, "scanned", 0, 0, nullptr));
  EXPECT_EQ(attack->Target()->Id, 56);
}

TEST_F(ArmyRecordsTest, TheMarchMovesWithTheClientClockFromTheServersRemainingTime) {
  // 5 of 10 seconds remain, so half of the way to (10, 4) is done. Another 2.5 seconds bring it to
  // three quarters, (7.5, 3), and 100 more are cut off at the destination.
  const auto half = Make(March(1, MarchIntent::Explore, {0, 0}, {10, 4}, 10000, 5000));
  EXPECT_EQ(half->CurrentLocation(), (MapVector{5.0F, 2.0F})) << "half of the journey is behind it";
  time.Advance(2.5F);
  EXPECT_EQ(half->CurrentLocation(), (MapVector{7.5F, 3.0F}));
  time.Advance(100.0F);
  EXPECT_EQ(half->CurrentLocation(), (MapVector{10.0F, 4.0F})) << "it never passes the destination";
  EXPECT_FLOAT_EQ(half->ElapsedTime().Remaining(), 0.0F);

  // Remaining time above the total counts as not started, and below zero as arrived. A total of 0
  // gives 1 whatever remains, which also keeps the division by the total from producing something
  // that is not a number.
  struct Case {
    int64_t totalMs, remainingMs;
    float fraction;
  } clamps[] = {{10000, 20000, 0.0F}, {10000, -5, 1.0F}, {0, 0, 1.0F}, {0, 3000, 1.0F}};
  for (const auto& c : clamps) {
    const auto record = Make(March(2, MarchIntent::Explore, {0, 0}, {10, 0}, c.totalMs, c.remainingMs));
    EXPECT_FLOAT_EQ(record->ElapsedTime().ElapsedPercentage(), c.fraction) << c.totalMs << "/" << c.remainingMs;
    EXPECT_FLOAT_EQ(record->CurrentLocation().x, 10.0F * c.fraction);
  }
}

TEST_F(ArmyRecordsTest, WaitingGatheringAndStayingMarchesStandAtTheirDestination) {
  for (const auto status : {ArmyJourneyStatus::ArrivedAndHandled, ArmyJourneyStatus::PendingRallyStart,
                            ArmyJourneyStatus::Gathering, ArmyJourneyStatus::Staying}) {
    // All 10 seconds are still left, so the clock alone would put these marches at (0, 0); only
    // the status can place them at (8, 6).
    const auto record = Make(March(1, MarchIntent::Gather, {0, 0}, {8, 6}, 10000, 10000, status));
    EXPECT_EQ(record->CurrentLocation(), (MapVector{8.0F, 6.0F})) << static_cast<int>(status);
  }
  // Pending is not one of those statuses, so the same times leave the march at its start.
  const auto pending = Make(March(1, MarchIntent::Gather, {0, 0}, {8, 6}, 10000, 10000, ArmyJourneyStatus::Pending));
  EXPECT_EQ(pending->CurrentLocation(), (MapVector{0.0F, 0.0F}));
}

TEST_F(ArmyRecordsTest, DirectionIsAUnitVectorAndZeroForAMarchThatGoesNowhere) {
  // The way from (1, 1) to (4, 5) is (3, 4) with length 5, which gives (0.6, 0.8).
  const auto record = Make(March(1, MarchIntent::Explore, {1, 1}, {4, 5}));
  EXPECT_FLOAT_EQ(record->Direction().x, 0.6F);
  EXPECT_FLOAT_EQ(record->Direction().y, 0.8F);
  // Start and destination are the same cell, so the length is 0 and must not be divided by.
  const auto still = Make(March(1, MarchIntent::Explore, {3, 3}, {3, 3}));
  EXPECT_EQ(still->Direction(), (MapVector{0.0F, 0.0F}));
}

TEST_F(ArmyRecordsTest, ReturningComparesTheBaseWithTheDestinationOfOutgoingAndTheStartOfIncomingMarches) {
  const Point base{5, 5};
  EXPECT_TRUE(Make(March(1, MarchIntent::Explore, {9, 9}, base), true, base)->IsReturning());
  EXPECT_FALSE(Make(March(1, MarchIntent::Explore, base, {9, 9}), true, base)->IsReturning());
  // For a march of someone else the start is compared: leaving the base means that the visitor is
  // going home, and heading for it means that he is still coming.
  EXPECT_TRUE(Make(March(1, MarchIntent::Attack, base, {9, 9}), false, base)->IsReturning());
  EXPECT_FALSE(Make(March(1, MarchIntent::Attack, {9, 9}, base), false, base)->IsReturning());
}

TEST_F(ArmyRecordsTest, MercenariesComeFromTheFirstArmySkippingEntriesWithoutDetails) {
  auto data = March(1, MarchIntent::Explore);
  // Without armies the result is a null pointer and not an empty list, so callers have to test it
  // before use.
  EXPECT_EQ(Make(data)->MercenaryData(), nullptr) << "no armies";
  // Has an id but no details, so it must be left out of the result without ending the search for
  // the next one.
  MarchingMercenaryData bare;
  bare.Id = 3;
  MarchingMercenaryData detailed;
  detailed.Id = 4;
  detailed.Mercenary = std::make_shared<MarchingMercenaryDetails>();
  detailed.Mercenary->Level = 12;
  detailed.Mercenary->Skills.emplace();
  detailed.Mercenary->Skills->insert_or_assign(7, MarchingMercenarySkillData(7, 3));
  MarchingArmyData first;
  first.Mercenaries = std::vector<MarchingMercenaryData>{bare, detailed};
  MarchingArmyData second;
  second.Mercenaries = std::vector<MarchingMercenaryData>{detailed, detailed};
  // Taking both armies would give three mercenaries; the single one expected below shows that the
  // second army is not read.
  data.March->Armies = std::vector<MarchingArmyData>{first, second};
  const auto mercenaries = Make(data)->MercenaryData();
  ASSERT_NE(mercenaries, nullptr);
  ASSERT_EQ(mercenaries->size(), 1U);
  EXPECT_EQ(mercenaries->at(0)->MercenaryId(), 4);
  EXPECT_EQ(mercenaries->at(0)->Level(), 12);
  EXPECT_EQ(mercenaries->at(0)->Experience(), 0);
  EXPECT_EQ(mercenaries->at(0)->GetSkillLevel(7), 3);
  EXPECT_EQ(mercenaries->at(0)->Status(), MercenaryStatus::Marching);
}

// --- the shared data ---

class ArmySharedDataTest : public ::testing::Test {
 protected:
  // Returns a new vector on each call, because the query appends to what it is given.
  template <class T = IArmyData>
  std::vector<std::shared_ptr<T>> Outgoing() {
    std::vector<std::shared_ptr<T>> out;
    shared.GetAllOutgoing<T>(out);
    return out;
  }
  template <class T = IArmyData>
  std::vector<std::shared_ptr<T>> Incoming() {
    std::vector<std::shared_ptr<T>> out;
    shared.GetAllIncoming<T>(out);
    return out;
  }
  library::testing::FakeTime time;
  // Built from the clock, so it has to stay declared after it.
  ArmySharedDataInternal shared{time};
};

TEST_F(ArmySharedDataTest, AnOutgoingCopyIsNeverReplacedByAnIncomingOneButTheOtherWayRoundItIs) {
  shared.UpdatePersonalArmies({March(1, MarchIntent::Attack)}, true, {0, 0});
  const auto outgoing = shared.GetArmyData<ArmyData>(1);
  // The pointer taken above is compared after this update: the late incoming copy of march 1 must
  // leave the very same record in place, still valid.
  shared.UpdatePersonalArmies({March(1, MarchIntent::Attack)}, false, {0, 0});
  EXPECT_EQ(shared.GetArmyData<ArmyData>(1), outgoing);
  EXPECT_EQ(outgoing->DataStatus(), ArmyDataStatus::Valid);

  shared.UpdatePersonalArmies({March(2, MarchIntent::Attack)}, false, {0, 0});
  const auto incoming = shared.GetArmyData<ArmyData>(2);
  // Here the new copy is the player's own, so it takes the place of the incoming one. Whoever
  // still holds the old record sees it turn Invalid.
  shared.UpdatePersonalArmies({March(2, MarchIntent::Attack)}, true, {0, 0});
  EXPECT_EQ(incoming->DataStatus(), ArmyDataStatus::Invalid);
  EXPECT_TRUE(shared.GetArmyData<ArmyData>(2)->IsOwnedByPlayer());
  EXPECT_EQ(shared.GetArmyData<ArmyData>(2)->DataStatus(), ArmyDataStatus::Valid);
}

TEST_F(ArmySharedDataTest, AllianceBatchesTakeTheirBaseCellFromTheMarchAndRelicReinforcementsCountAsOutgoing) {
  // No base cell is passed for alliance marches. For this incoming batch it is the destination,
  // (20, 20) and (30, 30); for the outgoing batch below it is the start, (4, 4). The relic
  // reinforcement counts as owned although the flag is false, but its base cell still follows the
  // flag.
  shared.UpdateAllianceArmies({March(1, MarchIntent::ReinforceRelicCity, {1, 1}, {20, 20}),
                               March(2, MarchIntent::Attack, {2, 2}, {30, 30})},
                              false);
  const auto relic = shared.GetArmyData<ArmyData>(1);
  const auto attack = shared.GetArmyData<ArmyData>(2);
  EXPECT_TRUE(relic->IsOwnedByPlayer());
  EXPECT_EQ(relic->PlayerBaseLocation(), Point(20, 20));
  EXPECT_FALSE(attack->IsOwnedByPlayer());
  EXPECT_EQ(attack->PlayerBaseLocation(), Point(30, 30));
  shared.UpdateAllianceArmies({March(3, MarchIntent::Attack, {4, 4}, {40, 40})}, true);
  EXPECT_EQ(shared.GetArmyData<ArmyData>(3)->PlayerBaseLocation(), Point(4, 4));
  EXPECT_TRUE(shared.IsAllianceMarch(3));
}

TEST_F(ArmySharedDataTest, AnAllianceMarchWithoutOwnerIsNotStoredAndItsOlderRecordStaysInvalid) {
  shared.UpdateAllianceArmies({March(1, MarchIntent::Attack)}, true);
  const auto older = shared.GetArmyData<ArmyData>(1);
  // The update with owner -1 is refused, but the record held for march 1 is marked invalid all the
  // same. It stays in the store, so a look-up by id can return an invalid record and the status
  // has to be checked.
  shared.UpdateAllianceArmies({March(1, MarchIntent::Attack, {0, 0}, {1, 1}, 1, 1, ArmyJourneyStatus::InProgress, -1)},
                              true);
  EXPECT_EQ(shared.GetArmyData<ArmyData>(1), older);
  EXPECT_EQ(older->DataStatus(), ArmyDataStatus::Invalid);
  shared.UpdateAllianceArmies({March(2, MarchIntent::Attack, {0, 0}, {1, 1}, 1, 1, ArmyJourneyStatus::InProgress, 0)},
                              true);
  EXPECT_FALSE(shared.HasArmyData(2)) << "no owner at all";
}

TEST_F(ArmySharedDataTest, QueriesAppendPersonalBeforeAllianceInMapOrderByTypeAndFilter) {
  // March 6 is an attack and drops out of the reinforcement query by its type. Alliance march 1
  // comes last although its id is the lowest, since the personal marches are listed first.
  shared.UpdatePersonalArmies({March(5, MarchIntent::Reinforcement), March(6, MarchIntent::Attack),
                               March(7, MarchIntent::Reinforcement)},
                              true, {0, 0});
  shared.UpdateAllianceArmies({March(1, MarchIntent::Reinforcement)}, true);
  std::vector<std::shared_ptr<IReinforcementArmyData>> out;
  // Made directly and never stored, so finding it still at the front shows that the query only
  // adds to the vector.
  const auto kept = std::make_shared<ReinforcementArmyData>(March(99, MarchIntent::Reinforcement), true, Point{0, 0}, time);
  out.push_back(kept);
  shared.GetAllOutgoing<IReinforcementArmyData>(out);
  ASSERT_EQ(out.size(), 4U) << "the output is not cleared";
  EXPECT_EQ(out[0], kept);
  EXPECT_EQ(out[1]->ArmyId(), 5);
  EXPECT_EQ(out[2]->ArmyId(), 7);
  EXPECT_EQ(out[3]->ArmyId(), 1);
  // A replaced march keeps its place.
  shared.UpdatePersonalArmies({March(5, MarchIntent::Reinforcement)}, true, {0, 0});
  std::vector<std::shared_ptr<IArmyData>> all;
  // The filter drops 6, which leaves 5 and 7. March 5 is still first although it was just
  // replaced.
  shared.GetPersonalOutgoing<IArmyData>(all, [](const std::shared_ptr<IArmyData>& r) { return r->ArmyId() != 6; });
  ASSERT_EQ(all.size(), 2U);
  EXPECT_EQ(all[0]->ArmyId(), 5);
  // Counts the personal marches 5, 6 and 7 but not the outgoing alliance march 1.
  EXPECT_EQ(shared.GetOutgoingArmyCount(), 3);
}

TEST_F(ArmySharedDataTest, ALookUpOfTheWrongTypeIsNullButTheIdIsKnown) {
  shared.UpdatePersonalArmies({March(3, MarchIntent::Attack)}, true, {0, 0});
  // The march has no target and is therefore a raider attack. A null from a typed look-up can mean
  // the wrong type as well as an unknown id, and HasArmyData tells the two apart.
  EXPECT_EQ(shared.GetArmyData<IAttackPlayerArmyData>(3), nullptr);
  EXPECT_NE(shared.GetArmyData<IAttackRaiderArmyData>(3), nullptr);
  EXPECT_TRUE(shared.HasArmyData(3));
  EXPECT_FALSE(shared.HasArmyData(4));
}

TEST_F(ArmySharedDataTest, RemovalKeepsStatusAndResetMarksEveryHeldRecordInvalid) {
  shared.UpdatePersonalArmies({March(1, MarchIntent::Attack), March(2, MarchIntent::Gather)}, true, {0, 0});
  shared.UpdateAllianceArmies({March(3, MarchIntent::Attack)}, false);
  const auto removed = shared.GetArmyData<ArmyData>(1);
  // Id 77 is not in the store and is passed over without harm to the removal of 1.
  shared.RemovePersonalArmies({1, 77});
  EXPECT_FALSE(shared.HasArmyData(1));
  // Removal alone does not touch the status, so a holder cannot learn from it that the march has
  // left the store; Clear, in contrast, marks personal and alliance records alike.
  EXPECT_EQ(removed->DataStatus(), ArmyDataStatus::Valid);
  const auto gathering = shared.GetArmyData<ArmyData>(2);
  const auto alliance = shared.GetArmyData<ArmyData>(3);
  shared.Clear();
  EXPECT_EQ(gathering->DataStatus(), ArmyDataStatus::Invalid);
  EXPECT_EQ(alliance->DataStatus(), ArmyDataStatus::Invalid);
  EXPECT_TRUE(Outgoing().empty());
  EXPECT_TRUE(Incoming().empty());
}

TEST_F(ArmySharedDataTest, ABaseMoveRewritesOnlyThePersonalRecords) {
  shared.UpdatePersonalArmies({March(1, MarchIntent::Explore, {0, 0}, {9, 9})}, true, {0, 0});
  shared.UpdateAllianceArmies({March(2, MarchIntent::Explore, {3, 3}, {9, 9})}, true);
  // The new base is the destination of both marches. Only the personal one becomes returning,
  // while the alliance march keeps the base cell taken from its start, (3, 3).
  shared.UpdateExistingArmiesWithBaseLocation({9, 9});
  EXPECT_TRUE(shared.GetArmyData<ArmyData>(1)->IsReturning());
  EXPECT_EQ(shared.GetArmyData<ArmyData>(2)->PlayerBaseLocation(), Point(3, 3));
}

TEST(PlatoonTest, TheTextFormKeepsTheFull64BitQuantity) {
  EXPECT_EQ(network::servermessages::Platoon(12, 500).ToString(), "[Platoon: 12, 500]");
  // 5,000,000,000 does not fit in 32 bits; cut to that size it would read 705032704.
  EXPECT_EQ(network::servermessages::Platoon(3, 5'000'000'000).ToString(), "[Platoon: 3, 5000000000]");
}

// The radar's entries take the id first; the value that follows is the amount or the level.
TEST(RadarRecordsTest, TheIdComesFirst) {
  // Both arguments are plain numbers, so swapping them would still compile; the unequal values
  // make a swap visible.
  const map::RadarUnitData unit(7, 250);
  EXPECT_EQ(unit.ID, 7);
  EXPECT_EQ(unit.Amount, 250);
  const map::RadarHeroData hero(12, 3);
  EXPECT_EQ(hero.ID, 12);
  EXPECT_EQ(hero.Level, 3);
  EXPECT_EQ(map::RadarUnitData(), map::RadarUnitData(0, 0));
  // The same two numbers in the other order must not compare equal, so the comparison has to look
  // at each field by itself.
  EXPECT_NE(map::RadarHeroData(1, 2), map::RadarHeroData(2, 1));
}

}  // namespace
}  // namespace vyk::quillon::army
