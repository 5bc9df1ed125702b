// The bounty missions over the local server: the saved levels and seeds follow the held
// generators (added, kept, dropped by marked seed then from the end), the blob "Bounty" holds
// exactly them, the missions are generated again from level and seed, and a battle is fought
// through PerformMarchlessCombatNetRequest with the combat run here.
#include <gtest/gtest.h>

#include "scripting/shared/ISharedScriptingManager.h"

#include <memory>
#include <string>
#include <vector>

#include "combat/missions/BountyManager.h"
#include "tests/combat/MissionServicesSupport.h"

namespace vyk::quillon::missiontest {
namespace {

using Json = nlohmann::ordered_json;
using data::BountySaveData;

const int32_t CAMP = Hash("Camp");

std::string BlobText(const Json& pData, int pVersion = 1) {
  return Json{{"_key", "Bounty"}, {"_version", pVersion}, {"_data", pData}}.dump();
}

localserver::PlayerStateOptions WithBlob(const std::string& pText) {
  localserver::PlayerStateOptions options;
  if (!pText.empty()) {
    options.presetKvs["Bounty"] = pText;
    options.presetKvs["blob"] = R"({"versionByKey":{"Bounty":1}})";
  }
  return options;
}

class BountyManagerTest : public MissionServicesFixture {
 protected:
  explicit BountyManagerTest(localserver::PlayerStateOptions pOptions = {}) : MissionServicesFixture(std::move(pOptions)) {}
  void TearDown() override {
    if (manager) manager->Dispose();
    manager.reset();
    MissionServicesFixture::TearDown();
  }
  void Make() {
    manager = std::make_shared<BountyManager>(harness.dataCenter, gameData, blobs, conditions, harness.connection, scripting,
                                              harness.taskRunner, objectives, telemetry);
  }
  void Initialize() {
    routine = harness.mainLoop->StartRoutine(manager->InitializeManager());
    ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
  }
  std::vector<int32_t> Seeds(int32_t pGenerator) const {
    std::vector<int32_t> seeds;
    for (const BountySaveData& entry : manager->MissionSaveData().at(pGenerator)) seeds.push_back(entry.s);
    return seeds;
  }
  const std::vector<MarchlessSim::Mission>& Missions() const { return manager->SharedData()->Data()->GetAllMissions(); }

  std::shared_ptr<BountyManager> manager;
};

// The blob's stored form, member for member, and its reading: entries it cannot take are left
// out, the others kept in order.
TEST(BountyBlobTest, TheStoredFormIsTheGeneratorIdsWithTheirLevelsAndSeeds) {
  BountyManager::SavedMissions saved;
  saved[-7].emplace_back(3, 42);
  saved[-7].emplace_back(1, 2147483646);
  saved[12].clear();
  EXPECT_EQ(BountyManager::ToBlob(saved).dump(), R"({"-7":[{"l":3,"s":42},{"l":1,"s":2147483646}],"12":[]})");
  const auto read = BountyManager::FromBlob(Json::parse(
      R"({"-7":[{"l":3,"s":42},{"l":1},{"l":2,"s":-1},{"l":2,"s":2147483647},"x",{"l":4,"s":9}],"12":[],"camp":[{"l":1,"s":1}],"5":{}})"));
  ASSERT_EQ(read.size(), 3U);
  ASSERT_EQ(read.at(-7).size(), 2U);
  EXPECT_EQ(read.at(-7)[0].l, 3);
  EXPECT_EQ(read.at(-7)[1].s, 9);
  EXPECT_TRUE(read.at(12).empty());
  EXPECT_TRUE(read.at(5).empty()) << "a generator whose list is no list starts empty";
  EXPECT_TRUE(BountyManager::FromBlob(Json::array()).empty());
}

// Held amounts against saved entries: more appends (level, then seed), equal keeps, fewer drops
// the marked seeds from the last entry back, then entries from the end; every change is saved.
TEST_F(BountyManagerTest, TheSavedEntriesFollowTheHeldGeneratorsAndAreSaved) {
  Start();
  Make();
  Initialize();
  EXPECT_TRUE(manager->MissionSaveData().empty()) << "no blob yet: nothing is built";
  Hold({{CAMP, 3}});
  ASSERT_EQ(manager->MissionSaveData().at(CAMP).size(), 3U);
  for (const BountySaveData& entry : manager->MissionSaveData().at(CAMP)) {
    EXPECT_GE(entry.l, 2);
    EXPECT_LE(entry.l, 5);
    EXPECT_GE(entry.s, 0);
  }
  EXPECT_EQ(Missions().size(), 3U);
  // The server lists a request as received before its handler stores it: until it is stored too.
  ASSERT_TRUE(harness.RunUntil([&] { return Writes("Bounty") == 1 && !Stored("Bounty").empty(); }));
  const Json stored = Json::parse(Stored("Bounty"));
  EXPECT_EQ(stored["_data"], BountyManager::ToBlob(manager->MissionSaveData()));

  Hold({{CAMP, 3}});  // the same amount: nothing changes, nothing is saved
  harness.Frame();
  harness.Frame();
  EXPECT_EQ(Writes("Bounty"), 1U);

  const std::vector<int32_t> seeds = Seeds(CAMP);
  MarchlessSim::Mission middle;
  middle.generatorId = CAMP;
  middle.seed = seeds[1];
  manager->MarkForRemoval(middle);
  MarchlessSim::Mission unknown = middle;
  unknown.seed = -5;
  manager->MarkForRemoval(unknown);
  Hold({{CAMP, 1}});
  EXPECT_EQ(Seeds(CAMP), std::vector<int32_t>{seeds[0]}) << "the marked middle entry goes, then the last";
  EXPECT_EQ(manager->MarkedForRemoval().at(CAMP), std::vector<int32_t>{-5}) << "a seed that matched nothing stays marked";
  EXPECT_EQ(Missions().size(), 1U);
  ASSERT_TRUE(harness.RunUntil([&] { return Writes("Bounty") == 2; }));

  Hold({});
  EXPECT_TRUE(manager->MissionSaveData().at(CAMP).empty()) << "a generator no longer held keeps its key with no entries";
  EXPECT_TRUE(Missions().empty());
}

// Holding 1 with 3 saved entries of which two are marked: both marked entries go and no more.
class MarkedBountyTest : public BountyManagerTest {
 protected:
  MarkedBountyTest()
      : BountyManagerTest(WithBlob(BlobText({{std::to_string(CAMP), {{{"l", 2}, {"s", 10}}, {{"l", 3}, {"s", 20}}, {{"l", 4}, {"s", 30}}}}}))) {}
};

TEST_F(MarkedBountyTest, TwoMarkedSeedsTakeTheirEntriesAndNothingMore) {
  Start();
  Hold({{CAMP, 3}});
  Make();
  Initialize();
  EXPECT_EQ(Seeds(CAMP), (std::vector<int32_t>{10, 20, 30})) << "held as saved: the blob is taken as it is";
  EXPECT_EQ(Missions().size(), 3U);
  harness.Frame();
  EXPECT_EQ(Writes("Bounty"), 0U) << "nothing changed at start-up, nothing saved";
  for (const int32_t seed : {30, 10}) {
    MarchlessSim::Mission fought;
    fought.generatorId = CAMP;
    fought.seed = seed;
    manager->MarkForRemoval(fought);
  }
  Hold({{CAMP, 1}});
  EXPECT_EQ(Seeds(CAMP), std::vector<int32_t>{20});
  EXPECT_TRUE(manager->MarkedForRemoval().at(CAMP).empty());
}

// A level range: LevelMin = LevelMax gives it without a draw; an empty range gives LevelMax; a
// range gives levels within both ends.
TEST_F(BountyManagerTest, LevelsComeFromTheBoostedRange) {
  struct Case {
    int32_t minimum, maximum, low, high;
  };
  for (const Case& c : std::vector<Case>{{5, 5, 5, 5}, {7, 5, 5, 5}, {2, 5, 2, 5}}) {
    SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum));
    gameData->Marchless(c.minimum, c.maximum, "camp_missions");
    if (!manager) {
      Start();
      Make();
      Initialize();
    }
    Hold({});
    Hold({{CAMP, 20}});
    std::set<int32_t> levels;
    for (const BountySaveData& entry : manager->MissionSaveData().at(CAMP)) levels.insert(entry.l);
    EXPECT_EQ(*levels.begin() >= c.low && *levels.rbegin() <= c.high, true);
    if (c.low != c.high) {
      EXPECT_GT(levels.size(), 1U) << "twenty draws over four levels";
    }
    for (const auto& mission : Missions()) EXPECT_TRUE(mission.level >= c.low && mission.level <= c.high);
  }
}

// The same level and seed always give the same mission, enemies and rewards; a tree that draws
// nothing, or a mission the table lacks, leaves its entry saved without a mission.
TEST_F(BountyManagerTest, MissionsAreGeneratedAgainFromLevelAndSeed) {
  LogLines log;
  Start();
  Make();
  Initialize();
  Hold({{CAMP, 4}});
  ASSERT_EQ(Missions().size(), 4U);
  std::vector<MarchlessSim::MissionSaveData> first;
  for (const auto& mission : Missions()) {
    first.push_back(mission.GetSaveData());
    EXPECT_EQ(mission.generatorId, CAMP);
    ASSERT_TRUE(mission.enemyParty.has_value());
    EXPECT_EQ(mission.enemyParty->savedMercenariesByArmyGroup.at(1).size(), 2U) << "two of Bo";
  }
  const auto raid = std::find_if(Missions().begin(), Missions().end(), [](const auto& m) { return m.Reference() == "Raid"; });
  if (raid != Missions().end()) {
    ASSERT_EQ(raid->challenges.size(), 1U);
    EXPECT_EQ(raid->challenges[0].objectives.size(), 1U);
    EXPECT_EQ(raid->challenges[0].rewards.size(), 1U);
    EXPECT_EQ(raid->challenges[0].rewards[0].Amount, 10 * int64_t{raid->level});
  }
  manager->BuildMissions();
  ASSERT_EQ(Missions().size(), 4U);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(Missions()[i].GetSaveData(), first[i]) << i;

  for (const char* tree : {"nothing", "strangers"}) {
    SCOPED_TRACE(tree);
    gameData->Marchless(2, 5, tree);
    manager->BuildMissions();
    EXPECT_TRUE(Missions().empty());
    EXPECT_EQ(manager->MissionSaveData().at(CAMP).size(), 4U) << "the entries stay";
  }
  EXPECT_TRUE(log.Has("\"Nowhere\", which is no mission"));
}

// An enemy party line whose tree draws nothing leaves that member out; the mission is still
// made, with the other members, from its level and seed.
TEST_F(BountyManagerTest, APartyMemberDrawingNothingLeavesTheMissionInPlace) {
  gameData->mercenaries = MercenariesGameData::CreateFromJson(std::string(R"({
      "levelDataByProgressionId": {"7": {"1": {"expForNextLevel": 400, "troopLimit": 50},
                                         "6": {"expForNextLevel": 0, "troopLimit": 100}}},
      "mercenaries": [{"Reference": "Bo", "Id": )") + std::to_string(BO) + R"(, "ProgressionId": 7, "VehicleRole": 1}],
      "partyData": {"raiders": {"PartyName": "raiders",
                                "members": [{"Count": 1, "MercenaryTree": "nothing", "GearTree": "", "TroopTier": 1,
                                             "ArmyGroup": 2},
                                            {"Count": 2, "MercenaryTree": "bo_tree", "GearTree": "", "TroopTier": 1,
                                             "ArmyGroup": 1}]}}})");
  Start();
  Make();
  Initialize();
  Hold({{CAMP, 2}});
  ASSERT_EQ(Missions().size(), 2U) << "no mission is dropped for the empty draw";
  for (const auto& mission : Missions()) {
    ASSERT_TRUE(mission.enemyParty.has_value());
    const auto& groups = mission.enemyParty->savedMercenariesByArmyGroup;
    ASSERT_EQ(groups.size(), 2U);
    EXPECT_EQ(groups.begin()->first, 2) << "the groups in the order the lines made them";
    EXPECT_TRUE(groups.at(2).empty());
    ASSERT_EQ(groups.at(1).size(), 2U);
    EXPECT_EQ(groups.at(1)[0].id, BO);
  }
}

// A held amount past what a generator keeps, and a generator the table lacks, are logged and
// change no entry.
TEST_F(BountyManagerTest, AnAmountPastTheBoundOrAnUnknownGeneratorChangesNothing) {
  LogLines log;
  Start();
  Make();
  Initialize();
  Hold({{CAMP, 2}});
  const std::vector<int32_t> seeds = Seeds(CAMP);
  Hold({{CAMP, int64_t{1} << 32}, {Hash("Elsewhere"), 3}});
  EXPECT_EQ(Seeds(CAMP), seeds);
  EXPECT_FALSE(manager->MissionSaveData().contains(Hash("Elsewhere")));
  EXPECT_TRUE(log.Has("past the 1000 missions"));
  EXPECT_TRUE(log.Has("is not in the marchless table"));
  Hold({{CAMP, BountyManager::MAX_HELD_MISSIONS + 1}});
  EXPECT_EQ(Seeds(CAMP), seeds);
}

// A battle: the combat carries "marchless" and the mission; the mission is marked before the
// request goes out; the task completes once the server answers, with the local report and the
// objective event and telemetry, or with no report without the local simulation.
TEST_F(BountyManagerTest, ABattleIsFoughtHereAndAnsweredByTheServer) {
  Start();
  Make();
  Initialize();
  gameData->Marchless(3, 3, "raids");
  Hold({{CAMP, 1}});
  ASSERT_EQ(Missions().size(), 1U);
  const MarchlessSim::Mission mission = Missions()[0];

  auto battle = manager->DoBattle(PlayerArmy(), mission, true);
  EXPECT_EQ(manager->MarkedForRemoval().at(CAMP), std::vector<int32_t>{mission.seed});
  EXPECT_FALSE(battle->IsFinished()) << "the server has not answered yet";
  ASSERT_TRUE(harness.Finish(battle));
  ASSERT_EQ(battle->Exception(), nullptr) << battle->FailureReport();
  const auto report = std::dynamic_pointer_cast<CombatReport>(battle->Result());
  ASSERT_NE(report, nullptr);
  const auto requests = harness.protocol.Received("PerformMarchlessCombatNetRequest");
  ASSERT_EQ(requests.size(), 1U);
  const Json params = Json::parse(requests[0]["battleParams"].get<std::string>());
  EXPECT_EQ(params["optional"]["marchless"], 1);
  EXPECT_EQ(params["optional"]["bounty"]["reference"], "Raid");
  EXPECT_EQ(params["optional"]["bounty"]["level"], 3);
  EXPECT_EQ(params["optional"]["bounty"]["seed"], mission.seed);
  EXPECT_EQ(params["optional"]["bounty"]["id"], CAMP);
  EXPECT_EQ(report->Seed(), params["seed"].get<int64_t>());
  ASSERT_FALSE(report->finalDefender.empty());
  EXPECT_EQ(report->finalDefender[0].playerId, 55) << "the display package's PretendPlayerId";

  size_t bountyEvents = 0;
  for (const auto& raised : objectives->raised) bountyEvents += raised.name == "BountyMission" && raised.progress == 1 ? 1 : 0;
  EXPECT_EQ(bountyEvents, 1U);
  ASSERT_FALSE(telemetry->sent.empty());
  const auto& [name, data] = telemetry->sent.back();
  EXPECT_EQ(name, "BountyMission");
  EXPECT_EQ(data.at("Mission"), library::Value(std::string("Raid")));
  EXPECT_EQ(data.at("Level"), library::Value(int32_t{3}));
  const int32_t victory = report->LocalPlayerIsVictor() ? report->VictoryType() : 0;
  EXPECT_EQ(data.at("VictoryType"), library::Value(victory));
  EXPECT_EQ(data.contains("TotalExperienceGranted"), report->rewardsByPlayerId.contains(LOCAL));
  EXPECT_EQ(objectives->context.Depth(), 1U) << "the step is closed";

  auto remote = manager->DoBattle(PlayerArmy(), mission, false);
  ASSERT_TRUE(harness.Finish(remote));
  ASSERT_EQ(remote->Exception(), nullptr);
  EXPECT_EQ(remote->Result(), nullptr) << "without the local simulation there is no report";
}

// The shared logic as the client's, except that its local combat gives no report.
class NoLocalReport final : public ISharedScriptingManager {
 public:
  explicit NoLocalReport(std::shared_ptr<ISharedScriptingManager> pReal) : real(std::move(pReal)) {}
  bool EvaluateCondition(const std::string& pCondition, const lua::LuaRef& pContext = {}) override {
    return real->EvaluateCondition(pCondition, pContext);
  }
  bool EvaluateCondition(const std::string& pCondition, ILuaContextInjector& pContext) override {
    return real->EvaluateCondition(pCondition, pContext);
  }
  std::optional<std::vector<SimMercenary>> RequestUnitAssignment(const std::optional<std::vector<SimMercenary>>& pChosen,
                                                                 const std::optional<UnitCounts>& pUnits) override {
    return real->RequestUnitAssignment(pChosen, pUnits);
  }
  void RunTests() override {}
  engine::Routine ReloadScripts(bool pForce) override { return real->ReloadScripts(pForce); }
  std::shared_ptr<SimCombatReport> RunRandomCombat(const library::ValueDictionaryPtr&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunCombat(const std::vector<SimPlayerArmy>&, const std::vector<SimPlayerArmy>&, int32_t) override {
    return nullptr;
  }
  std::shared_ptr<SimCombatReport> RunCombat(const library::ValueDictionary&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunCombat(const std::string&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> ResimulateCombat(const library::ValueDictionary&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunPresetCombat(const std::string&, const std::string&, double) override { return nullptr; }
  std::optional<std::string> CreateCombatJSON(const std::vector<SimPlayerArmy>& pAttackers, const std::vector<SimPlayerArmy>& pDefenders,
                                              int32_t pSeed, const library::ValueDictionaryPtr& pOptions) override {
    return real->CreateCombatJSON(pAttackers, pDefenders, pSeed, pOptions);
  }
  std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>& pArmies) override { return real->CalculatePower(pArmies); }
  std::optional<double> CalculatePlayerPower() override { return real->CalculatePlayerPower(); }
  std::shared_ptr<lua::LuaInterpreter> GetActiveScript() override { return real->GetActiveScript(); }
  std::optional<std::vector<data::Obtainable>> GetIdleMarchRewards(int64_t pTime) override { return real->GetIdleMarchRewards(pTime); }
  std::shared_ptr<ISharedScriptingManager> real;
};

// A local combat that gives no report fails the battle once the server has answered: no success
// path runs (no objective event, no telemetry).
TEST_F(BountyManagerTest, NoLocalReportFailsTheBattle) {
  Start();
  manager = std::make_shared<BountyManager>(harness.dataCenter, gameData, blobs, conditions, harness.connection,
                                            std::make_shared<NoLocalReport>(scripting), harness.taskRunner, objectives, telemetry);
  Initialize();
  gameData->Marchless(3, 3, "raids");
  Hold({{CAMP, 1}});
  ASSERT_EQ(Missions().size(), 1U);
  auto battle = manager->DoBattle(PlayerArmy(), Missions()[0], true);
  ASSERT_TRUE(harness.Finish(battle));
  EXPECT_NE(battle->Exception(), nullptr) << "no report: the battle fails";
  EXPECT_EQ(harness.protocol.Received("PerformMarchlessCombatNetRequest").size(), 1U) << "the fight was sent";
  for (const auto& raised : objectives->raised) EXPECT_NE(raised.name, "BountyMission");
  for (const auto& [name, data] : telemetry->sent) EXPECT_NE(name, "BountyMission");
}

// An error reply fails the battle (and raises nothing); the mission was marked before.
TEST_F(BountyManagerTest, AnErrorReplyFailsTheBattle) {
  localserver::ArmiesOptions armies;
  armies.failing.insert("PerformMarchlessCombatNetRequest");
  Start(armies);
  Make();
  Initialize();
  gameData->Marchless(3, 3, "raids");
  Hold({{CAMP, 1}});
  auto battle = manager->DoBattle(PlayerArmy(), Missions()[0], true);
  ASSERT_TRUE(harness.Finish(battle));
  EXPECT_NE(battle->Exception(), nullptr);
  EXPECT_EQ(manager->MarkedForRemoval().at(CAMP).size(), 1U);
  for (const auto& raised : objectives->raised) EXPECT_NE(raised.name, "BountyMission");
  for (const auto& [name, data] : telemetry->sent) EXPECT_NE(name, "BountyMission");
}

// A server that never answers leaves the battle pending; the mission was marked already.
TEST_F(BountyManagerTest, AStalledServerLeavesTheBattlePending) {
  localserver::ArmiesOptions armies;
  armies.stalled.insert("PerformMarchlessCombatNetRequest");
  Start(armies);
  Make();
  Initialize();
  gameData->Marchless(3, 3, "raids");
  Hold({{CAMP, 1}});
  auto battle = manager->DoBattle(PlayerArmy(), Missions()[0], true);
  ASSERT_TRUE(harness.WaitForRequests(1, "PerformMarchlessCombatNetRequest"));
  for (int i = 0; i < 5; ++i) harness.Frame();
  EXPECT_FALSE(battle->IsFinished());
  EXPECT_EQ(manager->MarkedForRemoval().at(CAMP).size(), 1U) << "marked before the request went out";
}

// Without a connection the battle fails with the request's failure.
TEST_F(BountyManagerTest, NoConnectionFailsTheBattle) {
  Start();
  Make();
  Initialize();
  gameData->Marchless(3, 3, "raids");
  Hold({{CAMP, 1}});
  harness.connection->Disconnect();
  harness.Frame();
  auto battle = manager->DoBattle(PlayerArmy(), Missions()[0], true);
  ASSERT_TRUE(harness.Finish(battle));
  EXPECT_NE(battle->Exception(), nullptr);
}

}  // namespace
}  // namespace vyk::quillon::missiontest
