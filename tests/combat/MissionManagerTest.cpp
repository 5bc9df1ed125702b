// The live mission manager: one instance at a time, and the current mission's troop spots and
// enemies as the mission deployment opens them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/missions/BountySharedData.h"
#include "combat/missions/MissionManager.h"
#include "combat/missions/Simventory.h"
#include "data/core/GlobalTypeGameData.h"
#include "logic/cheats/ICheatManager.h"
#include "core/DataCenter.h"
#include "data/core/MarchlessPvEGameData.h"
#include "tests/app/NullGameData.h"
#include "logic/conditions/IObjectiveManager.h"
#include "logic/actions/MapWindowUIData.h"
#include "logic/actions/ModelContextFunctionMap.h"
#include "platform/engine/GameObject.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/binding/BindingFixture.h"
#include "tests/combat/MissionServicesSupport.h"

namespace vyk::quillon {
namespace {

// Binds the game data and a recording window manager into the base fixture's container, where the
// manager and the game functions can find them. The manager is a single live instance, so a test
// must destroy the one it made before it ends, or the next test's manager would be the later one
// and be destroyed.
class MissionManagerTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    container.BindInstance<IGameData>(tables);
    container.BindInstance<IWindowUIManager>(windows);
  }
  // Gives the manager an object of its own. Call it only while no other manager lives: a later
  // manager's object is destroyed, and the returned raw pointer would then dangle.
  MissionManager* Make(const std::string& pName) { return MakeUI(pName)->AddComponent<MissionManager>(); }
  // A mission granting a tier-2 spot of 40 troops and a spot without configuration, against Ada
  // at level 2 with 30 assault vehicles in group 1.
  static MarchlessSim::Mission Mission() {
    MarchlessSim::Mission mission;
    data::MarchlessTroopConfiguration tier;
    tier.Tier = 2;
    // The second spot has no configuration and a count of 0, which lets a test check that such a
    // spot keeps its place in the list.
    mission.playerTroops = {MarchlessSim::PlayerTroop(tier, int64_t{40}), MarchlessSim::PlayerTroop(std::nullopt, int64_t{0})};
    SimPartySaveData party;
    party.name = "raiders";
    SimMercenarySaveData ada;
    // Mercenaries and units are identified by the hash of their reference, so the expectations
    // compare with testing::Hash as well.
    ada.id = testing::Hash("Ada");
    ada.level = 2;
    ada.savedUnit = SimUnitSaveData{testing::Hash("assault_1"), 30};
    party.savedMercenariesByArmyGroup[1] = {ada};
    // The party is optional in a mission; the deployment test below clears it to get a mission
    // that is not set up.
    mission.enemyParty = party;
    return mission;
  }

  std::shared_ptr<testing::HeroGameData> tables = std::make_shared<testing::HeroGameData>();
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
};

TEST_F(MissionManagerTest, OneManagerLivesAtATimeAndALaterOneIsDestroyed) {
  EXPECT_EQ(MissionManager::instance(), nullptr);
  MissionManager* first = Make("Missions");
  EXPECT_EQ(MissionManager::instance(), first);
  engine::GameObject* secondObject = MakeUI("MoreMissions");
  // The handle is taken before the component is added, since the raw pointer could not be used to
  // ask whether the object still exists once it is destroyed.
  const engine::Ref<engine::GameObject> second(secondObject);
  secondObject->AddComponent<MissionManager>();
  // The later manager's object is checked only after a frame has run, which gives a deferred
  // destruction time to happen.
  Frame();
  EXPECT_EQ(MissionManager::instance(), first);
  EXPECT_EQ(second.Get(), nullptr) << "the later manager's object is destroyed";
  // Immediate destruction clears the instance within the call, so it can be checked without
  // another frame, and a new manager can then take the place.
  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(MissionManager::instance(), nullptr);
  MissionManager* next = Make("Missions");
  EXPECT_EQ(MissionManager::instance(), next);
  engine::DestroyImmediate(next->gameObject());
}

TEST_F(MissionManagerTest, TheMissionDeploymentCarriesTheCurrentMissionsSpotsAndEnemies) {
  MissionManager* manager = Make("Missions");
  auto table = MakeGameFunctionTable<ModelContextFunctionMap>();
  // The call comes before any mission is chosen and must leave the window stack empty. The size of
  // 1 checked after the second call relies on this.
  table->Call("DeployMission", nullptr);
  EXPECT_TRUE(windows->stack.commands.empty()) << "no mission picked";
  manager->UpdateCurrentMission(Mission());
  table->Call("DeployMission", nullptr);
  ASSERT_EQ(windows->stack.commands.size(), 1U);
  // The window command carries its data through a base pointer; the cast proves that the
  // deployment window got the data type it reads.
  const auto deployment = std::dynamic_pointer_cast<NewDeploymentUIData>(windows->stack.commands[0].data);
  ASSERT_NE(deployment, nullptr);
  EXPECT_EQ(deployment->DeployReason, DeployReason::Mission);
  ASSERT_EQ(deployment->PresetLoadoutSpots.size(), 2U);
  EXPECT_EQ(deployment->PresetLoadoutSpots[0].data->Tier, 2);
  EXPECT_EQ(deployment->PresetLoadoutSpots[0].number, 40);
  // A spot without configuration is carried over with empty data instead of being dropped, so the
  // positions still match the mission's troop list.
  EXPECT_FALSE(deployment->PresetLoadoutSpots[1].data.has_value());
  ASSERT_EQ(deployment->SimEnemies.size(), 1U);
  // The enemies come from the saved party: Ada in group 1 becomes one enemy with her level and her
  // unit's amount of 30.
  EXPECT_EQ(deployment->SimEnemies[0].mercenaryId, testing::Hash("Ada"));
  EXPECT_EQ(deployment->SimEnemies[0].level, 2);
  EXPECT_EQ(deployment->SimEnemies[0].unit.amount, 30);

  auto unset = Mission();
  // Clearing the optional party after copying the mission leaves everything else as before, so an
  // empty enemy list can only come from the missing party.
  unset.enemyParty.reset();
  manager->UpdateCurrentMission(unset);
  EXPECT_TRUE(manager->CurrentMissionEnemies().empty()) << "a party not set up yet has no enemies";
  engine::DestroyImmediate(manager->gameObject());
}


// --- the mission list and a won mission ---------------------------------------------------------

// An objective at a fixed progress and target.
class Progress final : public MarchlessSim::IChallengeObjective {
 public:
  // An objective counts as reached when current is at least target: 7 of 6 is reached, 4 of 5 is
  // not.
  Progress(int64_t pCurrent, int64_t pTarget) : current(pCurrent), target(pTarget) {}
  int64_t CurrentProgress() const override { return current; }
  int64_t ScaledTarget() const override { return target; }
  int64_t current;
  int64_t target;
};

// Records each event with what the fluid context holds while it is raised; throws when told to.
class RecordingObjectives final : public IObjectiveManager {
 public:
  struct Report {
    std::string event;
    int64_t progress;
    library::Value value;
    library::Value name;
    // Only the presence of a target is kept, taken as "not null" while the event runs.
    bool hasTarget;
    size_t depth;
  };
  SimFluidContext& FluidContext() override { return context; }
  void EvaluateEvent(const std::string& pEventName, int64_t pProgress) override {
    reports.push_back({pEventName, pProgress, context.Get(SimFluidContext::Key::Value), context.Get(SimFluidContext::Key::Name),
                       !context.Get(SimFluidContext::Key::Target).IsNull(), context.Depth()});
    // The report is stored before the throw, so a failing event still leaves its record behind.
    if (throws) throw std::runtime_error("objective failure");
  }
  void UnRegister(const std::vector<std::shared_ptr<ISimulatedObjective>>& pObjectives) override {
    // Appends over all calls in the order given, so a test can compare the sequence and would
    // notice an objective that is missing or handed in twice.
    unregistered.insert(unregistered.end(), pObjectives.begin(), pObjectives.end());
  }
  SimFluidContext context;
  std::vector<Report> reports;
  std::vector<std::shared_ptr<ISimulatedObjective>> unregistered;
  bool throws = false;
};

// The first two values are the same for every reward; the tests tell rewards apart by the amount
// alone.
data::Obtainable Gold(int64_t pAmount) { return data::Obtainable{1, 2, pAmount}; }

// Each challenge is a pair of its objectives and its reward, and each objective a pair of current
// progress and target. So {{{5, 5}, {7, 6}}, 10} is one challenge with objectives at 5 of 5 and 7
// of 6 that pays 10.
MarchlessSim::Mission NamedMission(const std::string& pReference, int32_t pLevel,
                                   const std::vector<std::pair<std::vector<std::pair<int64_t, int64_t>>, int64_t>>& pChallenges) {
  data::MarchlessMission row;
  row.Reference = pReference;
  MarchlessSim::Mission mission(row, pLevel);
  for (const auto& [objectives, reward] : pChallenges) {
    MarchlessSim::SimChallenge challenge;
    // All challenges of one mission get the same reference, "raid_challenge" for "raid", so they
    // can be told apart only by position, objectives and reward.
    challenge.reference = pReference + "_challenge";
    challenge.rewards = {Gold(reward)};
    // The objectives are shared pointers, so every copy of the mission refers to the same
    // objective objects.
    for (const auto& [current, target] : objectives) challenge.objectives.push_back(std::make_shared<Progress>(current, target));
    mission.challenges.push_back(challenge);
  }
  return mission;
}

// An objective of a definition: its event type, data reference and condition, and its target.
class DefinedObjective final : public MarchlessSim::IChallengeObjective {
 public:
  DefinedObjective(std::string pType, std::string pReference, std::string pCondition, int64_t pTarget)
      : type(std::move(pType)), reference(std::move(pReference)), condition(std::move(pCondition)), target(pTarget) {}
  // The progress stays at 0 because this objective serves only the script record, which is checked
  // for the definition and the target.
  int64_t CurrentProgress() const override { return 0; }
  int64_t ScaledTarget() const override { return target; }
  std::string ObjectiveType() const override { return type; }
  std::string ObjectiveDataReference() const override { return reference; }
  std::string Condition() const override { return condition; }
  std::string type, reference, condition;
  int64_t target;
};

// The mission as the shared scripts read it: its own values, and each challenge with the reward
// tree of its definition (empty when the marchless table lacks it) and its objectives in order.
TEST(MarchlessMissionScriptRecordTest, ChallengesCarryTheirDefinitionsRewardTreeAndTheirObjectives) {
  class MarchlessTables final : public testing::NullGameData {
   public:
    MarchlessTables() {
      data::MarchlessPvEData rows;
      data::MarchlessChallenge challenge;
      challenge.Reference = "raid_challenge";
      challenge.RewardTree = "RaidTree";
      // One challenge is known to the table. A mission challenge with another reference has no
      // definition, and that is the second case of the test.
      rows.challengesByName.insert_or_assign("raid_challenge", challenge);
      table = std::make_shared<const MarchlessPvEGameData>(std::move(rows));
    }
    std::shared_ptr<const MarchlessPvEGameData> Marchless() const override { return table; }
    std::shared_ptr<const MarchlessPvEGameData> table;
  };
  // The mission starts without challenges, and the test adds its own below, because NamedMission
  // would make objectives without a type, reference or condition.
  MarchlessSim::Mission mission = NamedMission("raid", 3, {});
  mission.seed = 77;
  mission.generatorId = 5;
  MarchlessSim::SimChallenge known;
  known.reference = "raid_challenge";
  known.objectives = {std::make_shared<DefinedObjective>("KillUnits", "Pikes", "", 10),
                      std::make_shared<DefinedObjective>("WinBattle", "Mill", "VipOrRich", 8000000000LL)};
  MarchlessSim::SimChallenge unknown;
  unknown.reference = "nowhere";
  mission.challenges = {known, unknown};

  // The tables are a temporary that is gone after this statement, so the record must hold its own
  // copy of the reward tree that is read below.
  const BountyMissionRecord record = mission.ToScriptRecord(MarchlessTables());
  EXPECT_EQ(record.reference, "raid");
  EXPECT_EQ(record.level, 3);
  EXPECT_EQ(record.seed, 77);
  EXPECT_EQ(record.generatorId, 5);
  ASSERT_EQ(record.challenges.size(), 2u);
  EXPECT_EQ(record.challenges[0].rewardTree, "RaidTree");
  ASSERT_EQ(record.challenges[0].objectives.size(), 2u);
  EXPECT_EQ(record.challenges[0].objectives[1].objectiveType, "WinBattle");
  EXPECT_EQ(record.challenges[0].objectives[1].dataReference, "Mill");
  EXPECT_EQ(record.challenges[0].objectives[1].condition, "VipOrRich");
  EXPECT_EQ(record.challenges[0].objectives[1].scaledTarget, 8000000000LL);
  EXPECT_EQ(record.challenges[0].objectives[0].objectiveType, "KillUnits");
  // A challenge without a definition stays in the record at its position, with an empty reward
  // tree, rather than being left out.
  EXPECT_EQ(record.challenges[1].rewardTree, "");
  EXPECT_TRUE(record.challenges[1].objectives.empty());
}

// The manager's simulation draws a generator's missions: Quantity runs of its mission tree, one
// mission per "MarchlessMission" result, each set up at a level drawn from LevelMin ... LevelMax
// - 1 by the manager's generator, with no draw for an empty range. Seeded with 5489, that
// generator's first outputs are 3499211612, 581869302, 3890346734 and 3586334585; over the
// three levels 5, 6, 7 each output x draws 5 + floor(3x / 2^32): 7, 5, 7, 7.
TEST_F(MissionManagerTest, TheSimulationDrawsAGeneratorsMissionsAtLevelsOfItsRange) {
  // The fixed seed is static and so outlives any one manager. It is set before the manager is made
  // and lifted after Initialize, so that it is in place for this set-up but does not reach the
  // managers of later tests.
  MissionManager::FixSeed(5489U);
  MissionManager* manager = Make("Missions");
  manager->SetGameData(std::make_shared<missiontest::MissionGameData>());
  manager->Initialize();
  MissionManager::FixSeed(std::nullopt);
  ASSERT_NE(manager->marchSim(), nullptr);
  // The quantity and both level limits are wrapped by missiontest::Number because the row does not
  // hold plain integers.
  const auto generator = [](const char* pTree, int32_t pQuantity, int32_t pMin, int32_t pMax) {
    data::MarchlessGenerator row;
    row.Reference = "Camp";
    row.MissionTree = std::string(pTree);
    row.Quantity = missiontest::Number(pQuantity);
    row.LevelMin = missiontest::Number(pMin);
    row.LevelMax = missiontest::Number(pMax);
    return row;
  };
  // Keeps the order in which the missions were drawn, since the expected levels depend on it.
  const auto levels = [](const std::vector<MarchlessSim::Mission>& pMissions) {
    std::vector<int32_t> out;
    for (const auto& mission : pMissions) out.push_back(mission.level);
    return out;
  };
  struct Case {
    const char* tree;
    int32_t quantity, minimum, maximum;
    // The expected levels also fix the number of missions: an empty list means that the tree gave
    // no mission at all.
    std::vector<int32_t> levels;
  };
  // In this order, on one generator: the equal range draws nothing, so the first range run
  // takes the first output.
  for (const Case& c : std::vector<Case>{{"raids", 2, 7, 7, {7, 7}},
                                         {"raids", 1, 5, 8, {7}},
                                         {"loot", 3, 5, 8, {}},
                                         {"raids", 3, 5, 8, {5, 7, 7}},
                                         {"raids", 1, 9, 4, {9}}}) {
    SCOPED_TRACE(std::string(c.tree) + " " + std::to_string(c.minimum) + ".." + std::to_string(c.maximum));
    const data::MarchlessGenerator row = generator(c.tree, c.quantity, c.minimum, c.maximum);
    const auto missions = manager->marchSim()->GenerateMissions(&row);
    // The list also shows what was not drawn. The 5..8 run takes the first output and gives 7, the
    // "loot" run takes none, and so the next run goes on with the second to fourth outputs and
    // gives 5, 7, 7. The reversed range 9..4 is empty and gives its minimum, 9. Reordering the
    // cases would change these numbers.
    EXPECT_EQ(levels(missions), c.levels);
    for (const auto& mission : missions) {
      EXPECT_EQ(mission.Reference(), "Raid");
      // This must be a fatal check, because the next line reads through the optional party.
      ASSERT_TRUE(mission.IsSetup());
      EXPECT_EQ(mission.enemyParty->savedMercenariesByArmyGroup.at(1).size(), 2U) << "two of Bo";
      ASSERT_EQ(mission.challenges.size(), 1U);
      EXPECT_EQ(mission.challenges[0].rewards.size(), 1U) << "the challenge's rewards are drawn";
    }
  }
  // This form looks the generator up by name, while the loop above passes the row itself.
  EXPECT_TRUE(manager->marchSim()->GenerateMissions("Nowhere").empty()) << "an unknown generator gives none";
  engine::DestroyImmediate(manager->gameObject());
}

TEST_F(MissionManagerTest, TheMissionListIsTheBountyRecordsAndLoadingInitialisesOnce) {
  auto center = std::make_shared<library::DataCenter>();
  // LoadMission gets no data centre as an argument, so the one it reads must be in the container
  // before it is called.
  container.BindInstance<library::IDataCenter>(center);
  MissionManager* manager = Make("Missions");
  EXPECT_TRUE(manager->CurrentMissionComplete()) << "true at creation";
  // This first load runs while the centre has no bounty container yet; it must still initialise
  // the manager and leave the list empty.
  manager->LoadMission();
  EXPECT_TRUE(manager->IsInitialized()) << "loading before start initialises";
  EXPECT_TRUE(manager->Missions().empty()) << "no bounty record published";
  auto bounty = std::make_shared<BountySharedDataInternal>();
  bounty->SetMissions({NamedMission("raid", 3, {}), NamedMission("siege", 5, {})});
  // The concrete type is needed for SetMissions, but the container is registered under the base
  // type, because that is the type it is looked up by.
  center->CreateDataContainer<BountySharedData>(BountySharedData::KEY, std::shared_ptr<BountySharedData>(bounty));
  // A repeated load reads the records again although the manager is already initialised.
  manager->LoadMission();
  ASSERT_EQ(manager->Missions().size(), 2U);
  EXPECT_EQ(manager->Missions()[0].Reference(), "raid");
  EXPECT_EQ(manager->Missions()[1].level, 5);
  // The list holds two missions at this point, so this shows that a null centre clears it and does
  // not leave the earlier missions standing.
  manager->GenerateMissions(nullptr);
  EXPECT_TRUE(manager->Missions().empty()) << "without a data centre there are none";
  engine::DestroyImmediate(manager->gameObject());
}

// A won mission: the rewards of the challenges whose objectives all reached their targets, in
// challenge order; the event counts them with the context set, in a step closed afterwards.
TEST_F(MissionManagerTest, AWonMissionAnswersTheCompletedChallengesRewardsAndReportsTheirCount) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::vector<std::pair<int64_t, int64_t>>, int64_t>> challenges;  // objectives, reward
    std::vector<int64_t> rewards;
  };
  // In the first case the challenges stand at 5 of 5 with 7 of 6, at 4 of 5, and at 1 of 1. The
  // first and third are complete, so the rewards are 10 and 30 and the reported count is 2. In the
  // second case one objective at 4 of 5 denies the reward of 20 although its neighbour is at 5 of
  // 5. A challenge without objectives has nothing left to reach and pays its 40.
  const std::vector<Case> cases = {
      {"two of three", {{{{5, 5}, {7, 6}}, 10}, {{{4, 5}}, 20}, {{{1, 1}}, 30}}, {10, 30}},
      {"none", {{{{0, 5}}, 10}, {{{4, 5}, {5, 5}}, 20}}, {}},
      {"a challenge without objectives", {{{}, 40}}, {40}},
      {"no challenges", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new recorder for each case starts with no reports and a context at depth 1, which the
    // checks below count on.
    auto objectives = std::make_shared<RecordingObjectives>();
    MissionManager* manager = Make("Missions");
    manager->SetObjectiveManager(objectives);
    const auto mission = NamedMission("raid", 4, c.challenges);
    auto bounty = std::make_shared<BountySharedDataInternal>();
    // The list gets a copy of the mission, so its removal cannot rest on the two being the same
    // object. The other mission has the same level and shows that only the won one goes.
    bounty->SetMissions({NamedMission("other", 4, {}), mission});
    auto center = std::make_shared<library::DataCenter>();
    center->CreateDataContainer<BountySharedData>(BountySharedData::KEY, std::shared_ptr<BountySharedData>(bounty));
    // The centre is passed in directly here, so this test needs no data centre in the container.
    manager->GenerateMissions(center);
    manager->UpdateCurrentMission(mission);

    std::vector<int64_t> amounts;
    // MissionComplete is called once per case, in the loop's header, because it also reports the
    // event and takes the mission off the list.
    for (const auto& reward : manager->MissionComplete()) amounts.push_back(reward.Amount);
    EXPECT_EQ(amounts, c.rewards);
    // The report is made even when no challenge was completed; its progress is then 0.
    ASSERT_EQ(objectives->reports.size(), 1U);
    const auto& report = objectives->reports[0];
    EXPECT_EQ(report.event, "MarchlessMission");
    EXPECT_EQ(report.progress, static_cast<int64_t>(c.rewards.size()));
    // The fluid context holds the count as a 32-bit value, while the progress argument is 64 bits
    // wide.
    EXPECT_EQ(report.value, library::Value(static_cast<int32_t>(c.rewards.size())));
    EXPECT_EQ(report.name, library::Value(std::string("raid")));
    EXPECT_TRUE(report.hasTarget);
    // The context stands at depth 1 when idle; the event sees 2 while its step is open, and the
    // depth is 1 again afterwards.
    EXPECT_EQ(report.depth, 2U) << "inside a step of its own";
    EXPECT_EQ(objectives->context.Depth(), 1U) << "the step is closed";
    ASSERT_EQ(manager->Missions().size(), 1U) << "the won mission leaves the list";
    EXPECT_EQ(manager->Missions()[0].Reference(), "other");
    EXPECT_TRUE(manager->CurrentMissionComplete());
    // The manager is destroyed inside the loop, since the next case could not make its own while
    // this one lives.
    engine::DestroyImmediate(manager->gameObject());
  }
}

TEST_F(MissionManagerTest, AFailingReportClosesTheStepAndWithoutAMissionNothingIsReported) {
  auto objectives = std::make_shared<RecordingObjectives>();
  MissionManager* manager = Make("Missions");
  manager->SetObjectiveManager(objectives);
  // This call must come before a mission is chosen. It gives no rewards, and the empty report list
  // shows that it raises no event with a count of 0 either.
  EXPECT_TRUE(manager->MissionComplete().empty());
  EXPECT_TRUE(objectives->reports.empty()) << "no current mission";
  objectives->throws = true;
  manager->UpdateCurrentMission(NamedMission("raid", 1, {{{{1, 1}}, 10}}));
  // The failure of the objective service reaches the caller and is not swallowed, but the step
  // must still be closed on the way out.
  EXPECT_THROW(manager->MissionComplete(), std::runtime_error);
  EXPECT_EQ(objectives->context.Depth(), 1U);
  // The name was set only within the step, so finding it null confirms that the step itself was
  // removed, not just that the depth is right.
  EXPECT_TRUE(objectives->context.Get(SimFluidContext::Key::Name).IsNull()) << "the step's values are gone";
  engine::DestroyImmediate(manager->gameObject());
}

// Every challenge's objectives leave the objective service, complete or not.
TEST_F(MissionManagerTest, AWonMissionUnregistersTheObjectivesOfEveryChallenge) {
  auto objectives = std::make_shared<RecordingObjectives>();
  MissionManager* manager = Make("Missions");
  manager->SetObjectiveManager(objectives);
  // The first challenge has 5 of 5 but only 1 of 6, the second 4 of 4, the third 0 of 1. Only the
  // second is complete, so the single reward is 20 and the reported count is 1, while all four
  // objectives must be unregistered.
  const auto mission = NamedMission("raid", 4, {{{{5, 5}, {1, 6}}, 10}, {{{4, 4}}, 20}, {{{0, 1}}, 30}});
  manager->UpdateCurrentMission(mission);
  const auto rewards = manager->MissionComplete();
  ASSERT_EQ(rewards.size(), 1U);
  EXPECT_EQ(rewards[0].Amount, 20);
  std::vector<std::shared_ptr<ISimulatedObjective>> all;
  for (const auto& challenge : mission.challenges) all.insert(all.end(), challenge.objectives.begin(), challenge.objectives.end());
  // This compares pointers in order. It works although the manager was given the mission by value
  // or reference, because copies of a mission share their objectives.
  EXPECT_EQ(objectives->unregistered, all);
  ASSERT_EQ(objectives->reports.size(), 1U);
  EXPECT_EQ(objectives->reports[0].progress, 1);
  engine::DestroyImmediate(manager->gameObject());
}

// The simulation is made on the developer service's simulated inventory at start-up, once; the
// component's object becomes an active scene root.
class InventoryCheats final : public ICheatManager {
 public:
  explicit InventoryCheats(std::shared_ptr<ISimventory> pInventory) : inventory(std::move(pInventory)) {}
  // This service has no tree executor to offer; the test is about the inventory only. The full
  // namespace is needed because the method hides the type of the same name.
  std::shared_ptr<::vyk::quillon::ProbabilityTreeExecutor> ProbabilityTreeExecutor() const override { return nullptr; }
  std::shared_ptr<ISimventory> GetSimventory() const override { return inventory; }
  std::shared_ptr<ISimventory> inventory;
};

class TypeTables final : public testing::NullGameData {
 public:
  TypeTables() {
    data::GlobalTypeGameDataStorage storage;
    // These are the type ids that the simulated inventory can look up in this test.
    storage.idByType = {{"Mercenary", 2}, {"Gear", 4}, {"MarchlessMission", 8}};
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(storage);
  }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
};

TEST_F(MissionManagerTest, TheSimulationRunsOnTheCheatServicesInventoryAndTheManagerBecomesARoot) {
  auto inventory = std::make_shared<Simventory>(std::make_shared<TypeTables>());
  auto objectives = std::make_shared<RecordingObjectives>();
  // Neither service is handed to the manager directly, so both must be in the container before it
  // is set up.
  container.BindInstance<ICheatManager>(std::make_shared<InventoryCheats>(inventory));
  container.BindInstance<IObjectiveManager>(objectives);
  engine::GameObject* parent = MakeUI("Parent");
  engine::GameObject* object = MakeUI("Missions", parent);
  // The object starts inactive and under a parent, so that the later checks for an active root
  // show a change made by the set-up.
  object->SetActive(false);
  MissionManager* manager = object->AddComponent<MissionManager>();
  EXPECT_EQ(manager->marchSim(), nullptr) << "not before start";
  manager->Initialize();
  ASSERT_NE(manager->marchSim(), nullptr);
  // The pointers are compared, so the simulation must use this very inventory and not a copy or
  // one of its own.
  EXPECT_EQ(manager->marchSim()->simventory(), inventory);
  EXPECT_EQ(manager->marchSim()->simObjectives(), objectives) << "the container's objective service";
  // The set-up leaves this value in the context outside any event: it must be a list, present even
  // while the inventory is empty.
  const library::Value owned = objectives->context.Get(SimFluidContext::Key::Value);
  ASSERT_NE(owned.AsList(), nullptr);
  EXPECT_TRUE(owned.AsList()->empty()) << "the inventory's owned mercenaries: none yet";
  EXPECT_EQ(object->transform()->parent(), nullptr);
  EXPECT_TRUE(object->activeSelf());
  const auto simulation = manager->marchSim();
  manager->Initialize();
  // The same pointer shows that the second Initialize kept the simulation, so state gathered in it
  // is not lost.
  EXPECT_EQ(manager->marchSim(), simulation) << "a second set-up changes nothing";
  // The object is a root by now, so destroying the former parent would no longer take it along and
  // each has to be destroyed on its own.
  engine::DestroyImmediate(object);
  engine::DestroyImmediate(parent);
}

}  // namespace
}  // namespace vyk::quillon
