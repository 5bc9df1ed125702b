// The radar's records (countdowns on the real-time clock, expiry per record kind, list kinds)
// and the deployment contexts over marches, rallies and rally member armies, on a hand-set clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/GenericAllianceData.h"
#include "app/services/GenericPlayerData.h"
#include "social/radar/DeploymentContext.h"
#include "social/radar/RadarData.h"
#include "tests/app/FakeTime.h"

namespace vyk::quillon {
namespace {

using library::ElapsedTime;
using library::Point2D;
using library::testing::FakeTime;
using Type = RadarBaseData::RadarDataType;

// --- records ---------------------------------------------------------------------------------------

TEST(RadarRecords, ACountdownEndsStrictlyAfterItsEndAndNeverReadsBelowZero) {
  FakeTime clock;
  // A start other than zero shows that the countdown runs from the moment it is created and not
  // from the clock's zero.
  clock.realTime = 100;
  // `remaining` is the time left at creation, `advance` is how far the clock then moves, and the
  // last two are what the countdown must answer.
  struct Case {
    float remaining;
    float advance;
    float reads;
    bool expired;
  };
  // The end itself does not count as expired: 10 s left after 10 s reads 0 and is still running,
  // and after 10.5 s it reads 0 and is expired. A countdown created with -5 is expired at once,
  // yet it also reads 0. Reading 0 is therefore no proof of expiry; callers have to ask IsExpired.
  for (const Case& c : {Case{0, 0, 0, false}, Case{0, 0.01f, 0, true}, Case{-5, 0, 0, true}, Case{10, 4, 6, false},
                        Case{10, 10, 0, false}, Case{10, 10.5f, 0, true}}) {
    // Every case gets its own copy of the clock, so the advances do not add up. It is declared
    // before the countdown that takes it and so outlives it.
    FakeTime at = clock;
    RadarTimeData time(30, c.remaining, RadarTimeType::Attack, at);
    at.realTime += c.advance;
    EXPECT_FLOAT_EQ(time.GetCurrentRemainingTime(), c.reads) << c.remaining << " after " << c.advance;
    EXPECT_EQ(time.IsExpired(), c.expired) << c.remaining << " after " << c.advance;
    // The total is kept as given: neither the passing time nor a negative remaining time changes
    // it.
    EXPECT_FLOAT_EQ(time.TotalTime, 30);
  }
}

TEST(RadarRecords, EachTimeKindHasItsPrefixAndOthersNone) {
  FakeTime clock;
  // The kinds are written as numbers, so reordering the enum breaks this test even if every name
  // still exists. 10 and -1 lie outside the known kinds and must give an empty prefix. The text
  // ids are compared letter by letter, so they have to stay spelled as they are here.
  const std::vector<std::pair<int, std::string>> cases{
      {0, "PLAYER_ATTACKING_IN_TEXT"}, {1, "REENFORCING_IN_TEXT"},   {2, "SCOUTING_IN_TEXT"},
      {3, "ARRIVING_IN_TEXT"},         {4, "COLLECTING_IN_TEXT"},    {5, "RESTING_ARMY_STATE_TEXT"},
      {6, "RALLY_ENDS_IN_TEXT"},       {7, "RALLY_ATTACKING_IN_TEXT"}, {8, "JOINING_IN_TEXT"},
      {9, "RETURNING_IN_TEXT"},        {10, ""},                     {-1, ""}};
  for (const auto& [value, prefix] : cases) {
    EXPECT_EQ(RadarTimeData(1, 1, static_cast<RadarTimeType>(value), clock).TimePrefixTextID, prefix) << value;
  }
}

TEST(RadarRecords, EachRecordExpiresWithTheCountdownItsKindNames) {
  FakeTime clock;
  // Both helpers create countdowns at clock time 0. When the clock is set to 5, `soon` ended 4 s
  // ago and `late` has 95 s left.
  const auto soon = [&clock] { return RadarTimeData(10, 1, RadarTimeType::Move, clock); };
  const auto late = [&clock] { return RadarTimeData(10, 100, RadarTimeType::Move, clock); };
  // The kinds with two countdowns appear in both orders to show which one counts. A rally given
  // (soon, late) is still alive and one given (late, soon) is expired, so the second decides;
  // attacks on a resource behave the same way. An occupied tile does not expire although its
  // countdown is over, and the plain base record has no countdown at all.
  std::vector<std::pair<std::shared_ptr<RadarBaseData>, bool>> records{
      {std::make_shared<RadarRallyData>(1, RadarPlayerData(), RadarPlayerData(), std::vector<RadarRallyArmyData>{}, 5,
                                        RadarCommanderData(), 0, 0.0f, soon(), late()),
       false},
      {std::make_shared<RadarRallyData>(2, RadarPlayerData(), RadarPlayerData(), std::vector<RadarRallyArmyData>{}, 5,
                                        RadarCommanderData(), 0, 0.0f, late(), soon()),
       true},
      {std::make_shared<RadarAttackData>(3, RadarPlayerData(), std::vector<RadarUnitData>{}, RadarCommanderData(), 0, soon()), true},
      {std::make_shared<RadarReenforceData>(4, RadarPlayerData(), std::vector<RadarUnitData>{}, soon()), true},
      {std::make_shared<RadarScoutData>(5, RadarPlayerData(), soon()), true},
      {std::make_shared<RadarOccupyTileData>(6, std::vector<RadarUnitData>{}, RadarCommanderData(), 0, soon(),
                                             RadarTileLocationData()),
       false},
      {std::make_shared<RadarAttackResourceData>(7, std::vector<RadarUnitData>{}, RadarCommanderData(), 0, soon(), late(),
                                                 RadarTileLocationData()),
       false},
      {std::make_shared<RadarAttackResourceData>(8, std::vector<RadarUnitData>{}, RadarCommanderData(), 0, late(), soon(),
                                                 RadarTileLocationData()),
       true},
      {std::make_shared<RadarAttackNPCData>(9, RadarTileLocationData(), std::vector<RadarUnitData>{}, RadarCommanderData(), 0,
                                            soon()),
       true},
      {std::make_shared<RadarReturningArmyData>(10, std::vector<RadarUnitData>{}, RadarCommanderData(), 0, soon()), true},
      {std::make_shared<RadarReturningScoutData>(11, soon()), true},
      {std::make_shared<RadarBaseData>(12, Type::Attack), false},
  };
  // Set only after the records exist, because the countdowns start at the moment they are built.
  clock.realTime = 5;
  for (const auto& [record, expired] : records) EXPECT_EQ(record->IsExpired(), expired) << record->UniqueID;
  // The index is the position in the list above, so inserting a record there shifts these checks.
  EXPECT_EQ(records[0].first->GetItemType(), Type::Rally);
  EXPECT_EQ(records[7].first->GetItemType(), Type::AttackResource);
  // Cast answers with null when the record is of another class, so a caller can use it as a test
  // of the kind.
  EXPECT_NE(records[2].first->Cast<RadarAttackData>(), nullptr);
  EXPECT_EQ(records[2].first->Cast<RadarScoutData>(), nullptr) << "another record class";
}

// --- deployment contexts -----------------------------------------------------------------------

// A march with settable fields; its kind is chosen by the class.
class March : public virtual army::IArmyData {
 public:
  // Takes total before remaining. The clock is passed by reference, so a march made earlier
  // follows when the test moves it.
  March(FakeTime& pClock, float pTotal, float pRemaining) : time(pTotal, pRemaining, pClock) {}
  army::ArmyDataStatus DataStatus() const override { return army::ArmyDataStatus::Valid; }
  // Differs from the owner's id, 5, so mixing up army and owner would show in the id checks.
  int64_t ArmyId() const override { return 7; }
  bool IsOwnedByPlayer() const override { return true; }
  bool IsReturning() const override { return returning; }
  const std::shared_ptr<GenericPlayerData>& Owner() const override { return owner; }
  const std::optional<std::vector<army::DetailedMercenaryData>>& DeprecatedMercenaryData() const override { return deprecated; }
  const std::shared_ptr<std::vector<std::shared_ptr<NewMercenaryData>>>& MercenaryData() const override { return mercenaries; }
  army::ArmyJourneyStatus JourneyStatus() const override { return status; }
  Point2D FromLocation() const override { return {1, 2}; }
  Point2D ToLocation() const override { return to; }
  army::MapVector CurrentLocation() const override { return at; }
  army::MapVector Direction() const override { return {}; }
  const library::ElapsedTime& ElapsedTime() const override { return time; }

  library::ElapsedTime time;
  bool returning = false;
  // The owner starts without an alliance, which lets the first test read the empty tag and then
  // add an alliance to the same object.
  std::shared_ptr<GenericPlayerData> owner = std::make_shared<GenericPlayerData>(5, "Ada", 3, 1, nullptr);
  std::optional<std::vector<army::DetailedMercenaryData>> deprecated;
  std::shared_ptr<std::vector<std::shared_ptr<NewMercenaryData>>> mercenaries;
  army::ArmyJourneyStatus status = army::ArmyJourneyStatus::InProgress;
  Point2D to{12, 345};
  // One positive and one negative fraction separate the ways of rounding: cutting toward zero
  // gives (10, -3), rounding down would give (10, -4) and rounding to the nearest (11, -4).
  army::MapVector at{10.9f, -3.7f};
};
// An attack by type alone; Target returns the owner merely to have an object to refer to, and the
// time kind test does not look at it.
class AttackMarch final : public March, public army::IAttackPlayerArmyData {
 public:
  using March::March;
  const std::shared_ptr<GenericPlayerData>& Target() const override { return owner; }
};
class ReinforceMarch final : public March, public army::IReinforcementArmyData {
 public:
  using March::March;
  const std::shared_ptr<GenericPlayerData>& Target() const override { return owner; }
};

TEST(DeploymentContexts, AMarchReadsItsOwnerTimesCellAndKind) {
  FakeTime clock;
  // 4 s left of 10 means 6 s have passed, which gives the fraction 0.6 expected below.
  auto march = std::make_shared<March>(clock, 10, 4);
  ArmyDeploymentContext row(march);
  EXPECT_EQ(row.GetOwnerID(), 5);
  // A march has no separate leader, so the owner's id answers both questions.
  EXPECT_EQ(row.GetLeaderID(), 5);
  EXPECT_EQ(row.GetOwnerName(), "Ada");
  EXPECT_EQ(row.GetOwnerAllianceTag(), "") << "an owner without an alliance";
  // A march names its destination cell as its target, and the target id stays 0 because no player
  // stands behind that name.
  EXPECT_EQ(row.GetTargetName(), Point2D(12, 345).ToString());
  EXPECT_EQ(row.GetTargetID(), 0);
  EXPECT_EQ(row.GetDeploymentPower(), 0);
  // The list pointer is still null here, and the row must count that as 0 instead of following it.
  EXPECT_EQ(row.GetRallyMercCount(), 0) << "no mercenary list";
  EXPECT_EQ(row.GetCurrentPosition(), Point2D(10, -3)) << "truncated toward zero";
  EXPECT_FLOAT_EQ(row.GetRemainingTime(), 4);
  EXPECT_FLOAT_EQ(row.GetElapsePercentage(), 0.6f);
  // The row is not rebuilt: 3 s later the same object reads 1 s left and 9 of 10 s passed.
  clock.realTime = 3;
  EXPECT_FLOAT_EQ(row.GetRemainingTime(), 1) << "the same row follows its countdown";
  EXPECT_FLOAT_EQ(row.GetElapsePercentage(), 0.9f);
  // Null, not an empty list, marks a subject that has no member armies; callers must check for it
  // before going through them.
  EXPECT_EQ(row.GetRallyArmies(), nullptr);
  EXPECT_TRUE(row.Is<army::IArmyData>());
  EXPECT_FALSE(row.Is<IRallyData>());
  EXPECT_FALSE(row.Is<army::IAttackPlayerArmyData>());

  // The alliance is added to the owner after the row was made. The row must read it on each call,
  // since a tag copied at construction would still be empty.
  march->owner->Alliance = std::make_shared<GenericAllianceData>();
  march->owner->Alliance->Tag = "TAG";
  EXPECT_EQ(row.GetOwnerAllianceTag(), "TAG");
  // The vector holds three null pointers, so the count has to come from its size without touching
  // the entries.
  march->mercenaries = std::make_shared<std::vector<std::shared_ptr<NewMercenaryData>>>(3);
  EXPECT_EQ(row.GetRallyMercCount(), 3);
}

TEST(DeploymentContexts, AMarchTimeKindFollowsItsJourneyAndKind) {
  FakeTime clock;
  using S = army::ArmyJourneyStatus;
  struct Case {
    const char* name;
    std::shared_ptr<March> march;
    S status;
    bool returning;
    RadarTimeType kind;
  };
  // The first two cases show the order of the checks: a returning attack is Return, not Attack, so
  // the way home wins over the kind. Arrived, waiting for a rally and staying share Encamp.
  // Pending and in a rally have no time kind of their own and end up as Move.
  const std::vector<Case> cases{
      {"an attack", std::make_shared<AttackMarch>(clock, 1, 1), S::InProgress, false, RadarTimeType::Attack},
      {"a returning attack", std::make_shared<AttackMarch>(clock, 1, 1), S::InProgress, true, RadarTimeType::Return},
      {"a reinforcement", std::make_shared<ReinforceMarch>(clock, 1, 1), S::InProgress, false, RadarTimeType::Reinforce},
      {"another march", std::make_shared<March>(clock, 1, 1), S::InProgress, false, RadarTimeType::Move},
      {"arrived", std::make_shared<March>(clock, 1, 1), S::ArrivedAndHandled, false, RadarTimeType::Encamp},
      {"waiting for a rally", std::make_shared<March>(clock, 1, 1), S::PendingRallyStart, false, RadarTimeType::Encamp},
      {"staying", std::make_shared<March>(clock, 1, 1), S::Staying, false, RadarTimeType::Encamp},
      {"gathering", std::make_shared<March>(clock, 1, 1), S::Gathering, false, RadarTimeType::Collect},
      {"pending", std::make_shared<March>(clock, 1, 1), S::Pending, false, RadarTimeType::Move},
      {"in a rally", std::make_shared<March>(clock, 1, 1), S::InRally, false, RadarTimeType::Move},
  };
  for (const Case& c : cases) {
    // The status and the returning flag are set before the context is made, so the result does not
    // depend on when the context reads them.
    c.march->status = c.status;
    c.march->returning = c.returning;
    EXPECT_EQ(ArmyDeploymentContext(c.march).GetRemainingTimeType(), c.kind) << c.name;
  }
}

// The target player, the raider and the bare cell are separate fields, so the attack test can take
// them away one by one and watch the row fall back to the next.
class Rally final : public IRallyData {
 public:
  int64_t RallyId() const override { return 1; }
  const std::shared_ptr<IRallyPlayerData>& Leader() const override { return leader; }
  const std::shared_ptr<IRallyAllianceData>& AttackingAlliance() const override { return alliance; }
  // Stays 0 throughout, so the ids 9 and 77 expected of the row can only come from the target
  // player and the raider.
  int64_t TargetID() const override { return 0; }
  const network::servermessages::MarchCoord& TargetCoord() const override { return targetCoord; }
  const std::shared_ptr<IRallyPlayerData>& TargetPlayer() const override { return targetPlayer; }
  const std::shared_ptr<IRallyPlayerData>& TargetRaider() const override { return targetRaider; }
  const library::ElapsedTime& StartTime() const override { return start; }
  const std::optional<library::ElapsedTime>& AttackTime() const override { return attack; }
  const Armies& RallyArmies() const override { return armies; }
  const Armies& EnemyArmies() const override { return enemies; }
  // The two counts differ, so a row that swapped its own and the enemy's mercenaries would be
  // found out.
  int32_t rallyMercCount() const override { return 6; }
  int32_t enemyMercCount() const override { return 4; }
  // Not zero on purpose: the row is expected to show 0, and a zero here could not tell whether
  // this value had been used.
  int64_t power() const override { return 99; }
  std::shared_ptr<LoadTask> LazyLoadPlayerInfo(library::ITaskRunner&, std::shared_ptr<IUserProfileManager>,
                                               std::shared_ptr<IScanManager>, int32_t) override {
    return nullptr;
  }

  std::shared_ptr<IRallyPlayerData> leader;
  std::shared_ptr<IRallyAllianceData> alliance;
  network::servermessages::MarchCoord targetCoord;
  std::shared_ptr<IRallyPlayerData> targetPlayer;
  std::shared_ptr<IRallyPlayerData> targetRaider;
  ElapsedTime start{0, 0};
  std::optional<ElapsedTime> attack;
  Armies armies;
  Armies enemies;
};

// Lets the caller choose the cell, because the position checks need a known start and end for the
// way between leader and target.
std::shared_ptr<IRallyPlayerData> PlayerAt(int64_t pId, int32_t pX, int32_t pY, std::shared_ptr<IRallyAllianceData> pAlliance = nullptr) {
  return std::make_shared<rally::RallyPlayerData>(pId, library::SerializablePoint2D(pX, pY), std::move(pAlliance),
                                                  "P" + std::to_string(pId));
}

TEST(DeploymentContexts, ARallyGathersUntilItsAttackCountdownTakesOver) {
  FakeTime clock;
  auto rally = std::make_shared<Rally>();
  // The constructor takes only the alliance's id; the tag arrives through RetrieveProfile, so
  // without that call there would be no tag to compare.
  auto allianceOf = [](const std::string& pTag) {
    auto alliance = std::make_shared<rally::RallyAllianceData>(3);
    alliance->RetrieveProfile("A", pTag, 0, 0);
    return alliance;
  };
  rally->leader = PlayerAt(5, 10, 10);
  rally->alliance = allianceOf("OWN");
  rally->targetPlayer = PlayerAt(9, 20, 30, allianceOf("FOE"));
  // Both countdowns run at once here. Gathering has 20 s left of 60 and must win as long as it has
  // not ended, even though the attack countdown is already set.
  rally->start = ElapsedTime(60, 20, clock);
  rally->attack = ElapsedTime(40, 40, clock);
  RallyDeploymentContext row(rally);
  EXPECT_EQ(row.GetTargetName(), "P9");
  EXPECT_EQ(row.GetTargetID(), 9);
  EXPECT_EQ(row.GetOwnerAllianceTag(), "OWN");
  EXPECT_EQ(row.GetTargetAllianceTag(), "FOE");
  EXPECT_EQ(row.GetRallyMercCount(), 6);
  EXPECT_EQ(row.GetEnemyMercCount(), 4);
  EXPECT_EQ(row.GetDeploymentPower(), 0) << "never the rally's own power";
  EXPECT_EQ(row.GetRemainingTimeType(), RadarTimeType::RallyGather) << "gathering although the attack countdown exists";
  EXPECT_FLOAT_EQ(row.GetRemainingTime(), 20);
  EXPECT_FLOAT_EQ(row.GetTotalTime(), 60);
  // 20 s left of 60 gives about 0.67 passed. The fraction belongs to the gathering countdown; the
  // attack countdown, with 40 left of 40, would give 0.
  EXPECT_FLOAT_EQ(row.GetElapsePercentage(), 1.0f - 20.0f / 60.0f);
  EXPECT_EQ(row.GetCurrentPosition(), Point2D(10, 10)) << "the leader's cell while gathering";

  // Attack phase: p = 0.25 gives 2.5 and 5 cells of the way; 2.5 goes to the even 2.
  clock.realTime = 30;
  // Made after the clock was moved to 30, so it starts counting there with 30 s left. Gathering
  // had only 20 s and is over by now.
  rally->attack = ElapsedTime(40, 30, clock);  // restarted: 10 s elapsed of 40
  EXPECT_EQ(row.GetRemainingTimeType(), RadarTimeType::RallyAttack);
  EXPECT_FLOAT_EQ(row.GetRemainingTime(), 30);
  // The way runs from the leader at (10, 10) to the target at (20, 30), so a quarter of it is
  // added to the leader's cell.
  EXPECT_EQ(row.GetCurrentPosition(), Point2D(12, 15));

  // With no target player the row turns to the raider for its name, id and destination. The
  // fraction stays 0.25, since the clock has not moved.
  rally->targetPlayer = nullptr;
  rally->targetRaider = PlayerAt(77, 14, 10);
  EXPECT_EQ(row.GetTargetName(), "P77");
  EXPECT_EQ(row.GetTargetID(), 77);
  EXPECT_EQ(row.GetTargetAvatar(), "") << "a raider has no head-shot";
  EXPECT_EQ(row.GetCurrentPosition(), Point2D(11, 10)) << "0.25 x 4 = 1";

  // With neither player nor raider left, the name is empty and the id 0, but the rally still has a
  // cell to go to. From x = 10 toward 50, a quarter of 40 is 10, which gives 20.
  rally->targetRaider = nullptr;
  rally->targetCoord.Coord = {50, 10};
  EXPECT_EQ(row.GetTargetName(), "");
  EXPECT_EQ(row.GetTargetID(), 0);
  EXPECT_EQ(row.GetCurrentPosition(), Point2D(20, 10)) << "heads for its own target cell, not the realm's corner";
}

TEST(DeploymentContexts, ARallyWithoutAttackCountdownKeepsGatheringAndAZeroTotalGivesNoFraction) {
  FakeTime clock;
  auto rally = std::make_shared<Rally>();
  rally->leader = PlayerAt(5, 3, 4);
  // Total and remaining are both 0, so a fraction of passed time would divide 0 by 0; the row has
  // to answer 0 itself.
  rally->start = ElapsedTime(0, 0, clock);
  RallyDeploymentContext row(rally);
  // The gathering countdown is long over, but `attack` was never set. The end of gathering alone
  // does not start the attack phase, so the kind and the leader's cell stay as they were.
  clock.realTime = 100;
  EXPECT_EQ(row.GetRemainingTimeType(), RadarTimeType::RallyGather);
  EXPECT_FLOAT_EQ(row.GetRemainingTime(), 0);
  EXPECT_FLOAT_EQ(row.GetElapsePercentage(), 0) << "total 0: no division by zero";
  EXPECT_EQ(row.GetCurrentPosition(), Point2D(3, 4));
  // A rally always hands out its list, even an empty one as here, while a march answers null.
  ASSERT_NE(row.GetRallyArmies(), nullptr);
  EXPECT_TRUE(row.Is<IRallyData>());
}

TEST(DeploymentContexts, ARallyMemberArmyHidesItsTargetAndJoinsThenEncamps) {
  FakeTime clock;
  // The army carries a power of 5000, two mercenary entries and an owner without an alliance. With
  // 4 s left of 10 it has covered 0.6 of the way from (0, 0) to (-10, 21).
  auto army = std::make_shared<rally::RallyDetailedArmyData>(
      600, PlayerAt(8, 0, 0), ElapsedTime(10, 4, clock), IRallyDetailedArmyData::Mercenaries(2),
      library::SerializablePoint2D(0, 0), library::SerializablePoint2D(-10, 21), 5000);
  RallyArmyDeploymentContext row(army);
  // The target and both alliance tags show the placeholder, while the owner's id stays readable.
  EXPECT_EQ(row.GetTargetName(), "???");
  EXPECT_EQ(row.GetOwnerAllianceTag(), "???");
  EXPECT_EQ(row.GetTargetAllianceTag(), "???");
  // The army's own 5000 is not passed on: the row reports 0, as the march and rally rows do.
  EXPECT_EQ(row.GetDeploymentPower(), 0);
  EXPECT_EQ(row.GetEnemyMercCount(), 0);
  EXPECT_EQ(row.GetRallyMercCount(), 2);
  EXPECT_EQ(row.GetOwnerID(), 8);
  EXPECT_EQ(row.GetRemainingTimeType(), RadarTimeType::RallyJoin);
  // The 12.6 tells cutting from rounding, since the nearest cell would be 13.
  EXPECT_EQ(row.GetCurrentPosition(), Point2D(-6, 12)) << "(-6.0, 12.6) truncated toward zero";
  // Exactly 0 s are left now, and the army already counts as encamped. This edge differs from
  // RadarTimeData, which is not yet expired at 0.
  clock.realTime = 4;
  EXPECT_EQ(row.GetRemainingTimeType(), RadarTimeType::Encamp);
}

TEST(DeploymentContexts, RowsSortByRemainingTimeAlone) {
  FakeTime clock;
  std::vector<std::shared_ptr<IDeploymentContext>> rows;
  // The two equal times are there on purpose: ties are where a comparison that is not strict would
  // go wrong.
  for (float remaining : {5.0f, 1.0f, 3.0f, 1.0f}) {
    rows.push_back(std::make_shared<ArmyDeploymentContext>(std::make_shared<March>(clock, 10, remaining)));
  }
  // std::sort needs a strict ordering. If Earlier answered true for two equal rows, the sort's
  // behaviour would be undefined.
  std::sort(rows.begin(), rows.end(), IDeploymentContext::Earlier);
  std::vector<float> times;
  for (const auto& row : rows) times.push_back(row->GetRemainingTime());
  // The clock never moves in this test, so the times can be compared exactly. The order of the two
  // equal rows is left open, as std::sort does not keep it.
  EXPECT_EQ(times, (std::vector<float>{1, 1, 3, 5}));
  // Checks the three-way comparison on the sorted rows: 1 against 1 is zero, 1 against 3 is
  // negative and 5 against 3 is positive, the same order that Earlier gives.
  EXPECT_EQ(rows[0]->CompareTo(*rows[1]), 0);
  EXPECT_LT(rows[1]->CompareTo(*rows[2]), 0);
  EXPECT_GT(rows[3]->CompareTo(*rows[2]), 0);
  EXPECT_FALSE(IDeploymentContext::Earlier(rows[0], rows[0])) << "irreflexive";
}

}  // namespace
}  // namespace vyk::quillon
