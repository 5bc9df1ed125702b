// The deployment window's data: the entry points, the target snapshot, the reinforcement count,
// the target scan and the conversion of a scan report into the enemy squad.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/actions/MapWindowUIData.h"
#include "map/armies/DeployReason.h"
#include "tests/heroes/deployment/DeploymentDataFakes.h"
#include "tests/heroes/deployment/DeploymentTestSupport.h"

namespace vyk::quillon::deploymenttest {
namespace {

using library::Point2D;

// The type check runs at compile time, so splitting the enum in two stops the build. The numbers
// are spelled out because inserting or reordering enumerators would still compile while changing
// them.
TEST(DeploymentData, TheArmyServiceAndTheWindowShareOneReasonType) {
  static_assert(std::is_same_v<army::DeployReason, ::vyk::quillon::DeployReason>);
  EXPECT_EQ(static_cast<int32_t>(DeployReason::SetToDefense), 3);
  EXPECT_EQ(static_cast<int32_t>(DeployReason::RallyJoin), 5);
  EXPECT_EQ(static_cast<int32_t>(DeployReason::Scout), 7);
  EXPECT_EQ(static_cast<int32_t>(DeployReason::Trade), 8);
  EXPECT_EQ(static_cast<int32_t>(DeployReason::StaticMission), 11);
}

// Apart from the rally, which builds on SetDeploy, each entry point is tried on a fresh object, so
// a field left over from another one cannot make a check pass.
TEST(DeploymentData, EntryPointsSetTheirReasonAndFields) {
  NewDeploymentUIData defaults;
  EXPECT_EQ(defaults.WindowSceneName(), "NewDeploymentUI");
  EXPECT_EQ(defaults.WindowStackLayer(), "HUD");
  EXPECT_EQ(defaults.ScreenFPS(), 30);
  EXPECT_EQ(defaults.DeployReason, DeployReason::Deploy);
  // -1 means that no count is known yet, which keeps it apart from a scan that found 0
  // reinforcements.
  EXPECT_EQ(defaults.MercsCurrentlyReinforcing(), -1);
  EXPECT_EQ(defaults.RallyId, -1);
  EXPECT_EQ(defaults.RallyTime, -1);
  EXPECT_FALSE(defaults.DeploymentDoesHaveMarchTime);

  // The resource tile is the one row that turns SetDeploy into Collect. Destination and march time
  // must come out alike for all four rows.
  struct Case {
    const char* label;
    std::shared_ptr<IRadialMenuTarget> target;
    DeployReason reason;
  } cases[] = {{"resource tile", std::make_shared<FakeResourceTile>(Point2D(4, 5), 2, 900, 3), DeployReason::Collect},
               {"neutral camp", std::make_shared<FakeTarget>(RadialTargetType::NeutralArmyCamp, Point2D(4, 5)), DeployReason::Deploy},
               {"player base", std::make_shared<FakeTarget>(RadialTargetType::PlayerBase, Point2D(4, 5)), DeployReason::Deploy},
               {"relic city", std::make_shared<FakeTarget>(RadialTargetType::RelicCity, Point2D(4, 5)), DeployReason::Deploy}};
  for (const auto& row : cases) {
    NewDeploymentUIData data;
    data.SetDeploy(2, row.target);
    EXPECT_EQ(data.DeployReason, row.reason) << row.label;
    EXPECT_EQ(data.Destination, Point2D(4, 5)) << row.label;
    EXPECT_TRUE(data.DeploymentDoesHaveMarchTime) << row.label;
  }

  NewDeploymentUIData rally;
  auto camp = std::make_shared<FakeTarget>(RadialTargetType::NeutralArmyCamp, Point2D(4, 5));
  // The order matters: SetRally runs on top of SetDeploy, replaces its reason and moves the
  // destination from (4, 5) to (7, 8), but leaves the stored entity alone.
  rally.SetDeploy(2, camp).SetRally(2, Point2D(7, 8), 300);
  EXPECT_EQ(rally.DeployReason, DeployReason::Rally);
  EXPECT_EQ(rally.MapEntity, camp) << "the target entity stays";
  EXPECT_EQ(rally.Destination, Point2D(7, 8));
  EXPECT_EQ(rally.RallyTime, 300);

  FakeRallies rallies;
  // The first point is where a joining army marches, the second is the rally's own target, which
  // the scan test further down reads. Distinct coordinates show which one was taken.
  rallies.rallies[77] = RallyLookupInfo{4, Point2D(10, 11), Point2D(20, 21)};
  NewDeploymentUIData join;
  join.SetRallyJoin(2, 77, &rallies);
  EXPECT_EQ(join.DeployReason, DeployReason::RallyJoin);
  EXPECT_EQ(join.RallyId, 77);
  EXPECT_EQ(join.Destination, Point2D(10, 11)) << "the leader's base";

  // One spot has number 50, the other keeps its default. Both must arrive, so presets are not
  // filtered by their number.
  std::vector<MissionTroopSpot> spots(2);
  spots[1].number = 50;
  NewDeploymentUIData mission;
  mission.SetMission(spots, {SimMercenary()});
  EXPECT_EQ(mission.DeployReason, DeployReason::Mission);
  EXPECT_EQ(mission.PresetLoadoutSpots.size(), 2U);
  EXPECT_EQ(mission.SimEnemies.size(), 1U);
  EXPECT_FALSE(mission.DeploymentDoesHaveMarchTime);

  // Notes the reference it is asked for and answers three mercenaries, so a size of 3 in
  // SimEnemies shows that its answer was taken over.
  class Missions final : public IStaticMissionEnemies {
   public:
    std::vector<SimMercenary> GetStaticMissionEnemies(const std::string& pRef) override {
      asked = pRef;
      return std::vector<SimMercenary>(3);
    }
    std::string asked;
  } missions;
  NewDeploymentUIData fixed;
  fixed.SetStaticMission("camp_7", &missions);
  EXPECT_EQ(missions.asked, "camp_7");
  EXPECT_EQ(fixed.DeployReason, DeployReason::StaticMission);
  EXPECT_EQ(fixed.StaticMissionRef, "camp_7");
  EXPECT_EQ(fixed.SimEnemies.size(), 3U);
}

TEST(DeploymentData, TheSnapshotTakesTheResourceTileOnlyForCollect) {
  NewDeploymentUIData collect;
  collect.SetDeploy(2, std::make_shared<FakeResourceTile>(Point2D(4, 5), 2, 900, 3));
  // The snapshot reads finished data, so the setters have to come first. Type 2, amount 900 and
  // level 3 are the tile's constructor arguments in that order; realm 2 is the first argument of
  // SetDeploy.
  const DeploymentMapDataContainer tile(collect);
  EXPECT_EQ(tile.DeploymentReason, DeployReason::Collect);
  EXPECT_EQ(tile.ResourceType, 2);
  EXPECT_EQ(tile.ResourceAmount, 900);
  EXPECT_EQ(tile.ResourceTileLevel, 3);
  EXPECT_EQ(tile.RealmID, 2);

  NewDeploymentUIData rally;
  // Same tile as above, but SetRally turns the reason from Collect into Rally. The tile is still
  // the stored entity, so its 900 could be read; amount and type stay 0 because the snapshot goes
  // by the reason.
  rally.SetDeploy(2, std::make_shared<FakeResourceTile>(Point2D(4, 5), 2, 900, 3)).SetRally(2, Point2D(4, 5), 60);
  const DeploymentMapDataContainer other(rally);
  EXPECT_EQ(other.ResourceAmount, 0);
  EXPECT_EQ(other.ResourceType, 0);
  EXPECT_EQ(other.RallyTime, 60);
}

// The tests here share one fake scan service: `record` is the report it answers with, requests are
// kept in `tileScans`, and AnswerAll delivers the pending answers. That lets a test look at the
// state between request and answer.
class DeploymentScans : public SquadFixture {
 protected:
  // Keys are paths into the report, values are raw JSON text. A path left out is absent from the
  // report, which is how the tests describe a scan that found nothing.
  std::shared_ptr<FakeScanReport> Report(std::map<std::string, std::string> pEntries) {
    auto report = std::make_shared<FakeScanReport>();
    report->entries = std::move(pEntries);
    return report;
  }
  FakeScans scans;
};

TEST_F(DeploymentScans, TheReinforcementCountIsMinusOneUntilTheScanAnswers) {
  // Two defenders plus three and one mercenaries in the two reinforcement entries: 2 + 3 + 1 = 6.
  // Counting entries instead of their mercenaries would give 4.
  scans.record = Report({{"ScannedInfo/Defenders", R"([{"Id":1},{"Id":2}])"},
                         {"ScannedInfo/Reinforcements", R"([{"Mercenaries":[{"Id":3},{"Id":4},{"Id":5}]},{"Mercenaries":[{"Id":6}]}])"}});
  NewDeploymentUIData data;
  data.SetReinforce(2, Point2D(8, 9), gameData.get(), dataCenter.get(), &scans);
  EXPECT_EQ(data.MercsCurrentlyReinforcing(), -1);
  EXPECT_FALSE(data.DidScanForReinforcements());
  scans.AnswerAll();
  EXPECT_EQ(data.MercsCurrentlyReinforcing(), 6);
  EXPECT_TRUE(data.DidScanForReinforcements());

  // An answered scan with neither defenders nor reinforcements counts 0, not -1. A fresh object is
  // needed because the first one already holds 6.
  scans.record = Report({});
  NewDeploymentUIData empty;
  empty.SetReinforce(2, Point2D(8, 9), gameData.get(), dataCenter.get(), &scans);
  scans.AnswerAll();
  EXPECT_EQ(empty.MercsCurrentlyReinforcing(), 0);
}

TEST_F(DeploymentScans, OnlyMarchesToAScannableTargetAreScanned) {
  for (DeployReason reason : {DeployReason::Encamp, DeployReason::Reinforce, DeployReason::SetToDefense, DeployReason::Scout,
                              DeployReason::Trade, DeployReason::Rescue, DeployReason::Mission, DeployReason::StaticMission}) {
    NewDeploymentUIData data;
    data.SetDeploy(2, std::make_shared<FakeTarget>(RadialTargetType::PlayerBase, Point2D(4, 5)));
    // Overwritten after SetDeploy, which sets a reason of its own. The target stays a player base,
    // which a plain Deploy does scan, so the reason alone decides that nothing is sent.
    data.DeployReason = reason;
    int called = 0;
    data.ScanTarget(&scans, gameData.get(), dataCenter.get(), nullptr, [&] { ++called; });
    // Skipping the scan must still run the callback, once and before ScanTarget returns, since
    // AnswerAll is not called here. A caller that waits for it would otherwise wait forever.
    EXPECT_EQ(called, 1) << static_cast<int>(reason);
  }
  EXPECT_TRUE(scans.tileScans.empty());

  // Without a target nothing is sent and nothing calls back; a rally to join scans the rally's target.
  scans.record = Report({});
  NewDeploymentUIData lost;
  // Shared by both calls below. It is 0 after the two of them and 1 after AnswerAll, so the single
  // run belongs to the joined rally.
  int called = 0;
  lost.ScanTarget(&scans, gameData.get(), dataCenter.get(), nullptr, [&] { ++called; });
  EXPECT_TRUE(scans.tileScans.empty());
  FakeRallies rallies;
  rallies.rallies[9] = RallyLookupInfo{1, Point2D(1, 1), Point2D(30, 31)};
  NewDeploymentUIData join;
  join.SetRallyJoin(2, 9, &rallies);
  join.ScanTarget(&scans, gameData.get(), dataCenter.get(), &rallies, [&] { ++called; });
  // ASSERT and not EXPECT, because the checks below index element 0.
  ASSERT_EQ(scans.tileScans.size(), 1U);
  EXPECT_EQ(scans.tileScans[0].cell, Point2D(30, 31));
  EXPECT_TRUE(scans.tileScans[0].force);
  EXPECT_TRUE(scans.tileScans[0].authorize);
  EXPECT_EQ(scans.tileScans[0].keys, std::vector<std::string>{"ScannedInfo"});
  EXPECT_EQ(called, 0);
  scans.AnswerAll();
  EXPECT_EQ(called, 1);
}

// A mercenary is identified by MercenaryInfo.Id, not by the entry's outer Id: the defender has
// outer Id 1 and becomes mercenary 4. Its Slot 0 is kept even though the game data prefers row 1
// for it.
TEST_F(DeploymentScans, AReportBecomesTheEnemySquadDefendersFirstAtTheirRows) {
  // Mercenary 4 prefers row 1 (4 % 3), mercenary 5 row 2; row 3 is Any.
  scans.record = Report({{"ScannedInfo/Defenders",
                          R"([{"Id":1,"TroopCount":40,"TroopType":101,"Slot":0,"MercenaryInfo":{"Id":4,"Level":7}}])"},
                         {"ScannedInfo/Power", "5000"},
                         {"ScannedInfo/Reinforcements",
                          R"([{"Power":250,"Mercenaries":[{"Slot":3,"TroopCount":9,"MercenaryInfo":{"Id":5,"Level":2}}]}])"}});
  NewDeploymentUIData data;
  data.SetDeploy(2, std::make_shared<FakeTarget>(RadialTargetType::PlayerBase, Point2D(4, 5)));
  bool done = false;
  data.ScanTarget(&scans, gameData.get(), dataCenter.get(), nullptr, [&] { done = true; });
  scans.AnswerAll();
  ASSERT_TRUE(done);
  ASSERT_EQ(data.SimEnemies.size(), 2U);
  EXPECT_EQ(data.SimEnemies[0].mercenaryId, 4);
  EXPECT_EQ(data.SimEnemies[0].level, 7);
  EXPECT_EQ(data.SimEnemies[0].unit.amount, 40);
  EXPECT_EQ(data.SimEnemies[0].position, 0) << "a scanned row stays";
  EXPECT_EQ(data.SimEnemies[1].mercenaryId, 5);
  EXPECT_EQ(data.SimEnemies[1].position, 2) << "Any becomes the preferred row";
  // ScannedInfo/Power plus the Power of the reinforcement entry: 5000 + 250.
  EXPECT_EQ(data.cachedEnemyPower, 5250);
  EXPECT_EQ(data.ScanData, scans.record);
}

TEST_F(DeploymentScans, AScannedDefenderHasItsScannedSkillsAndGear) {
  // Mercenary 4 has two weapon slots (71) open from level 1 and an armour slot (72) open from
  // level 10, and the skill 29; gear 501 and 502 are weapons, 503 armour, 504 fits no slot.
  gameData->SetGear(4, {{71, 1}, {71, 1}, {72, 10}}, {{501, 71}, {502, 71}, {503, 72}, {504, 73}}, {29});
  scans.record = Report({{"ScannedInfo/Defenders",
                          R"([{"Id":1,"TroopCount":40,"TroopType":101,"Slot":0,"MercenaryInfo":{"Id":4,"Level":7,
                               "Skills":{"30":{"Id":30,"Level":5},"31":{"Id":31,"Level":2}},
                               "Gear":{"0":{"Id":501,"UId":9001,"Level":3},"1":{"Id":503,"UId":9003,"Level":4},
                                       "2":{"Id":504,"UId":9004,"Level":1},"3":{"Id":502,"UId":9002,"Level":6}}}}])"}});
  NewDeploymentUIData data;
  data.SetDeploy(2, std::make_shared<FakeTarget>(RadialTargetType::PlayerBase, Point2D(4, 5)));
  // Without a callback the answer must still fill SimEnemies.
  data.ScanTarget(&scans, gameData.get(), dataCenter.get(), nullptr, nullptr);
  scans.AnswerAll();
  ASSERT_EQ(data.SimEnemies.size(), 1U);
  const SimMercenary& enemy = data.SimEnemies[0];
  // Skill 29 is open from level 1, so its absence shows that the scanned skills replace the
  // table's and are not added to them.
  EXPECT_EQ(enemy.skills, (std::vector<SimMercenarySkill>{{30, 5}, {31, 2}})) << "one skill per scanned skill, at its level, in place of those of its level";
  // In scan order, 501 takes the first slot 71, 503 finds its slot 72 closed until level 10, 504
  // finds no slot 73, and 502 takes the second slot 71. The three values are gear id, level and
  // UId.
  EXPECT_EQ(enemy.GetEquippedGear(), (std::vector<SimMercenaryGear>{{501, 3, 9001}, {502, 6, 9002}}))
      << "each piece in the first free slot it fits; the armour slot is locked at level 7, 504 fits none";
}

TEST_F(DeploymentScans, AnAnswerForDataAlreadyReleasedIsDropped) {
  scans.record = Report({{"ScannedInfo/Power", "5"}});
  // Declared outside the block so that the lambda's reference stays valid if the callback does
  // run; the failure would then be a plain count of 1.
  int called = 0;
  {
    // The data has to go away between request and answer, which is why it lives in the inner block
    // and AnswerAll comes after it.
    auto data = std::make_shared<NewDeploymentUIData>();
    data->SetDeploy(2, std::make_shared<FakeTarget>(RadialTargetType::PlayerBase, Point2D(4, 5)));
    data->ScanTarget(&scans, gameData.get(), dataCenter.get(), nullptr, [&] { ++called; });
  }
  scans.AnswerAll();  // the data is gone: nothing runs (under ASan a use would be reported)
  EXPECT_EQ(called, 0);
}

// The result can be read without AnswerAll, because the lookup is answered during the call. Its
// request differs from the one ScanTarget makes: no keys, and force and authorize off.
TEST_F(DeploymentScans, CheckingForAScanLooksTheRecordUpWithoutSending) {
  NewDeploymentUIData none;
  EXPECT_FALSE(none.CheckHasScanned(&scans, gameData.get(), dataCenter.get()));
  EXPECT_TRUE(scans.tileScans.empty());
  scans.record = Report({{"ScannedInfo/Power", "5"}});
  NewDeploymentUIData data;
  data.SetDeploy(2, std::make_shared<FakeTarget>(RadialTargetType::PlayerBase, Point2D(4, 5), 6));
  EXPECT_TRUE(data.CheckHasScanned(&scans, gameData.get(), dataCenter.get()));
  ASSERT_EQ(scans.tileScans.size(), 1U);
  // Realm 6 comes from the target and 2 was passed to SetDeploy, so the lookup follows the
  // target's realm.
  EXPECT_EQ(scans.tileScans[0].realm, 6);
  EXPECT_TRUE(scans.tileScans[0].keys.empty());
  EXPECT_FALSE(scans.tileScans[0].force);
  EXPECT_FALSE(scans.tileScans[0].authorize);
  EXPECT_EQ(data.DeployTargetScanData, scans.record);
}

}  // namespace
}  // namespace vyk::quillon::deploymenttest
