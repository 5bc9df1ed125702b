/*
 * Drives the map's progress tracker, its march slot panels and the built scene against in-memory
 * records, then reads back what they write into their model contexts. The fixture binds fakes for
 * the services and puts the base, tech, army and rally records into one data centre. A test fills
 * the records first and then makes the tracker. Later edits to a record reach a live tracker once
 * the matching container's NotifyChange is called. Effects that leave the tracker are checked
 * through recorders for commands, opened windows and notifications.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "log/Debug.h"
#include "app/runtime/Time.h"
#include "binding/context/IModelContextServices.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/TweenGroup.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameVariablesGameData.h"
#include "economy/research/TechSharedDataInternal.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/actions/ITechManager.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/armies/ArmySharedData.h"
#include "screens/map/ProgressTrackerDeploymentSlots.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "social/radar/DeploymentViews.h"
#include "map/armies/RallyData.h"
#include "map/model/MapNotifications.h"
#include "net/messages/SharedMessages.h"
#include "screens/map/ProgressTracker.h"
#include "logic/actions/GameWindowUIData.h"
#include "screens/map/ProgressTrackerScene.h"
#include "screens/map/ProgressTrackerUI.h"
#include "binding/views/StatefulObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Button.h"
#include "tests/binding/BindingFixture.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/support/LocalUserRecord.h"

namespace vyk::quillon {
namespace {

using army::ArmyJourneyStatus;
using army::DetailedArmyData;
using economytest::FakeBuilding;
using library::Value;
using network::servermessages::ElapsedTimeData;
using network::servermessages::MarchData;
using network::servermessages::MarchIntent;

// The id that makes a record the player's own: the user record in the data centre carries it,
// March puts it on the army's owner, and a rally counts as the player's when its leader has it.
constexpr int64_t kLocal = 4242;

// Builds an army of the local player, under way unless a case says otherwise. The status decides
// whether it is listed: InProgress takes a slot, while Pending, Completed and PendingRallyStart
// are left out.
DetailedArmyData March(int64_t pId, ArmyJourneyStatus pStatus = ArmyJourneyStatus::InProgress) {
  DetailedArmyData data;
  data.ArmyId = pId;
  data.Intent = MarchIntent::Attack;
  data.StartLocation = {0, 0};
  data.EndLocation = {10, 0};
  data.Status = pStatus;
  data.TimeToArrive = std::make_shared<ElapsedTimeData>(10000, network::RelativeTime(8000));
  data.Owner = std::make_shared<GenericPlayerData>(kLocal, "Me", 1, 0, nullptr);
  data.March = std::make_shared<MarchData>();
  // The intent is kept twice, on the army and on its march data, and the two are set alike.
  data.March->Intent = MarchIntent::Attack;
  return data;
}

// A rally with a leader and a start countdown of a case's choice.
class Rally final : public IRallyData {
 public:
  // A rally with pStartLeft above zero is still gathering and can take a slot; one with 0 has run
  // out and is left out. The other accessors answer with null, zero or empty values.
  Rally(int64_t pId, int64_t pLeader, float pStartLeft) : id(pId), start(100.0F, pStartLeft) {
    leader = std::make_shared<rally::RallyPlayerData>(pLeader, library::SerializablePoint2D(1, 1), nullptr, "L");
  }
  int64_t RallyId() const override { return id; }
  const std::shared_ptr<IRallyPlayerData>& Leader() const override { return leader; }
  const std::shared_ptr<IRallyAllianceData>& AttackingAlliance() const override { return alliance; }
  int64_t TargetID() const override { return 0; }
  const network::servermessages::MarchCoord& TargetCoord() const override { return coord; }
  const std::shared_ptr<IRallyPlayerData>& TargetPlayer() const override { return nobody; }
  const std::shared_ptr<IRallyPlayerData>& TargetRaider() const override { return nobody; }
  const library::ElapsedTime& StartTime() const override { return start; }
  const std::optional<library::ElapsedTime>& AttackTime() const override { return attack; }
  const Armies& RallyArmies() const override { return armies; }
  const Armies& EnemyArmies() const override { return armies; }
  int32_t rallyMercCount() const override { return 0; }
  int32_t enemyMercCount() const override { return 0; }
  int64_t power() const override { return 0; }
  std::shared_ptr<LoadTask> LazyLoadPlayerInfo(library::ITaskRunner&, std::shared_ptr<IUserProfileManager>,
                                               std::shared_ptr<IScanManager>, int32_t) override {
    return nullptr;
  }
  int64_t id;
  std::shared_ptr<IRallyPlayerData> leader;
  std::shared_ptr<IRallyAllianceData> alliance;
  // The accessors hand out references, so even the null answers need a member to refer to;
  // returning a temporary there would leave the caller with a dangling reference.
  std::shared_ptr<IRallyPlayerData> nobody;
  network::servermessages::MarchCoord coord;
  library::ElapsedTime start;
  std::optional<library::ElapsedTime> attack;
  Armies armies;
};

// Hands out the list as it stands, with other leaders' rallies and run-out ones included, so the
// code under test has to do the filtering itself.
class Rallies final : public RallySharedData {
 public:
  // Appends to the caller's vector without clearing it, so entries already there stay in front.
  void GetRallies(std::vector<std::shared_ptr<IRallyData>>& pRally) const override {
    pRally.insert(pRally.end(), list.begin(), list.end());
  }
  std::shared_ptr<IRallyData> GetRally(int64_t) const override { return nullptr; }
  std::vector<std::shared_ptr<IRallyData>> list;
};

// Marches and rallies as "ID" (the record's id) and "Kind".
class IdConverters final : public IGameObjectConverters {
 public:
  // Tries the record as an army first, then as a rally. A record that is neither gives an empty
  // dictionary, not null, so a lookup of "ID" fails there but the entry itself exists.
  library::ValueDictionaryPtr ToModelContext(const Value& pRecord) const override {
    auto entry = std::make_shared<library::ValueDictionary>();
    if (auto march = pRecord.AsRecord<army::IArmyData>()) {
      entry->insert_or_assign("ID", Value(march->ArmyId()));
      entry->insert_or_assign("Kind", Value(std::string("march")));
    } else if (auto rally = pRecord.AsRecord<IRallyData>()) {
      entry->insert_or_assign("ID", Value(rally->RallyId()));
      entry->insert_or_assign("Kind", Value(std::string("rally")));
    }
    return entry;
  }
};

// One recorder for both command interfaces. The free finishes note the id they were given, in call
// order; the other commands leave no trace. The null tasks mean a caller gets nothing to wait on.
class Commands final : public IBuildingCommands, public ITechManager {
 public:
  std::shared_ptr<network::ResponseTask> UpgradeBuilding(int64_t, bool) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> FinishFreeBuildingConstruction(int64_t pId) override {
    buildings.push_back(pId);
    return nullptr;
  }
  std::shared_ptr<library::ITask<void>> UpgradeTech(int32_t) override { return nullptr; }
  std::shared_ptr<library::ITask<void>> UpgradeTechNow(int32_t) override { return nullptr; }
  bool IsTechQueueBusy() const override { return false; }
  void FinishTechForFree(int32_t pId) override { techs.push_back(pId); }
  std::vector<int64_t> buildings;
  std::vector<int32_t> techs;
};

// Google Test builds a new fixture for each test, so records, recorders and bindings start fresh
// there. Within one test they are shared, and a test that loops over cases has to reset what it
// changed.
class ProgressTrackerTest : public testing::BindingFixture {
 protected:
  // Sets the defaults the tests count with: three builders, one research, four marches and
  // free-finish windows of 300 s. All bindings and data containers exist before a test calls Make.
  void SetUp() override {
    Variables({{"MaxSimulataneousBuildingActions", 3},
               {"MaxSimultaneousResearchActions", 1},
               {"MaxMarches", 4},
               {"FinishForFreeBuildingSeconds", 300},
               {"FinishForFreeResearchSeconds", 300}});
    BindingFixture::SetUp();
    notifications = std::make_shared<library::NotificationCenter>(heartbeat);
    container.BindInstance<library::IDataCenter>(center);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<library::INotificationCenter>(notifications);
    container.BindInstance<IWindowUIManager>(windows);
    container.BindInstance<IPlayerBaseManager>(base);
    // The same object is bound under both interfaces, so building and research finishes end up in
    // one place, commands->buildings and commands->techs.
    container.BindInstance<IBuildingCommands>(commands);
    container.BindInstance<ITechManager>(commands);
    container.BindInstance<IConditionEvaluator>(evaluator);
    container.BindInstance<IGameObjectConverters>(converters);
    baseContainer = center->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY,
                                                                      std::shared_ptr<PlayerBaseSharedData>(base));
    techContainer = center->CreateDataContainer<TechSharedData>(TechSharedData::KEY, std::shared_ptr<TechSharedData>(techs));
    armyContainer = center->CreateDataContainer<army::ArmySharedData>(army::ArmySharedData::KEY,
                                                                      std::shared_ptr<army::ArmySharedData>(armies));
    rallyContainer = center->CreateDataContainer<RallySharedData>(RallySharedData::KEY, std::shared_ptr<RallySharedData>(rallies));
    center->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(kLocal));
    // Meets the research condition by default, which gives every test one research slot until the
    // condition is cleared.
    evaluator->met = {"ResearchLevel1"};
  }
  // Replaces the whole table instead of merging into it: a name missing from pValues is gone
  // afterwards, so a test has to repeat the values it still needs. The empty boost list keeps the
  // values plain. A live tracker sees the new numbers at its next rebuild, not at this call.
  void Variables(const std::map<std::string, int64_t>& pValues) {
    data::GameVariablesDataStorage variables;
    for (const auto& [name, value] : pValues) {
      variables.PlayerVariableByName.insert_or_assign(
          name, data::PlayerVariable(name, 1, std::make_shared<data::BoostableLong>(value, std::vector<int32_t>{}, "")));
    }
    gameData->variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
  }
  // Adds the components while the object is inactive, so that the enabling runs at the last
  // SetActive, when the context exists and Setup is filled in. Adding them to an active object
  // would enable the tracker with a default setup.
  ProgressTracker* Make(ProgressTrackerSetup pSetup = {}) {
    engine::GameObject* object = MakeUI("Tracker");
    object->SetActive(false);
    // Each call points the fixture at the newest context, so List and Count read the tracker made
    // last. Before the first tracker the pointer is null and neither may be called.
    context = object->AddComponent<UIModelContextBase>();
    ProgressTracker* tracker = object->AddComponent<ProgressTracker>();
    tracker->Setup = pSetup;
    object->SetActive(true);
    return tracker;
  }
  // Gives null when the key was never written, which differs from a written but empty list. The
  // pointer is the list the tracker stored, so comparing two results tells whether it was rebuilt
  // in between.
  library::ValueListPtr List(const char* pKey) {
    Value value;
    if (!context->SearchWithKey(pKey, value, false)) return nullptr;
    return value.AsList();
  }
  int32_t Count(const char* pKey) {
    // Starts at -1 so that a key nobody wrote can't pass for a count of zero.
    int32_t count = -1;
    context->SearchWithKey(pKey, count, false);
    return count;
  }
  // Compares as text, and at() throws for a missing index or key, so a malformed entry fails the
  // test instead of reading as empty.
  static std::string At(const library::ValueListPtr& pList, size_t pIndex, const char* pKey) {
    return pList->at(pIndex).AsDictionary()->at(pKey).ToString();
  }
  // Adds a busy building whose end is an absolute time, pSecondsLeft from the moment of the call.
  // It only edits the record: a tracker that already exists learns of it after
  // baseContainer->NotifyChange().
  std::shared_ptr<FakeBuilding> Upgrading(int64_t pId, float pSecondsLeft, int32_t pSlot = 1) {
    auto building = std::make_shared<FakeBuilding>(economytest::ShopGameData::BARRACKS, 1, pId, pSlot);
    building->upgradeEnd = library::Time::Default().RealTime() + pSecondsLeft;
    base->buildings.push_back(building);
    return building;
  }
  // Frames of a quarter second.
  void Seconds(float pSeconds) {
    // The number of steps is cut to a whole one: 1.5 s gives 6 steps and 300 s gives 1200, while
    // 1.6 s would also give 6.
    for (int i = 0; i < static_cast<int>(pSeconds * 4.0F); ++i) engine.Step(0.25F);
  }
  // The entry's own context, as the list view would bind it.
  UIModelContextBase* EntryContext(const library::ValueListPtr& pList, size_t pIndex) {
    // Makes a new object for each entry and copies nothing from the tracker but the entry's
    // values, so the handlers can find their ids only in the entry itself.
    UIModelContextBase* entry = MakeUI("Entry")->AddComponent<UIModelContextBase>();
    entry->SetValues(pList->at(pIndex).AsDictionary());
    return entry;
  }

  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<productiontest::ProductionGameData> gameData = std::make_shared<productiontest::ProductionGameData>();
  std::shared_ptr<library::NotificationCenter> notifications;
  std::shared_ptr<economytest::RecordingWindows> windows = std::make_shared<economytest::RecordingWindows>();
  std::shared_ptr<economytest::FakePlayerBase> base = std::make_shared<economytest::FakePlayerBase>();
  std::shared_ptr<Commands> commands = std::make_shared<Commands>();
  std::shared_ptr<productiontest::SetEvaluator> evaluator = std::make_shared<productiontest::SetEvaluator>();
  std::shared_ptr<IdConverters> converters = std::make_shared<IdConverters>();
  std::shared_ptr<TechSharedDataInternal> techs = std::make_shared<TechSharedDataInternal>();
  std::shared_ptr<army::ArmySharedDataInternal> armies = std::make_shared<army::ArmySharedDataInternal>();
  std::shared_ptr<Rallies> rallies = std::make_shared<Rallies>();
  std::shared_ptr<library::DataContainer<PlayerBaseSharedData>> baseContainer;
  std::shared_ptr<library::DataContainer<TechSharedData>> techContainer;
  std::shared_ptr<library::DataContainer<army::ArmySharedData>> armyContainer;
  std::shared_ptr<library::DataContainer<RallySharedData>> rallyContainer;
  // Not owned: the context lives on the tracker's object and goes with it. It stays readable when
  // only the tracker component is destroyed.
  UIModelContextBase* context = nullptr;
};

// The capacity fixes the number of entries and the busy buildings fill them from the front. With 3
// builders and 2 busy there are two used and one open; with 2 builders and 4 busy the last two
// buildings get no entry; with no builders the list is empty.
TEST_F(ProgressTrackerTest, ConstructionSlotsFollowTheCapacityAndTheRecordsOrder) {
  struct Case {
    int64_t capacity;
    int busy;
    size_t entries;
    int used;
    int32_t idleConstruction;
  };
  for (const Case& c : {Case{3, 2, 3, 2, 1}, Case{2, 4, 2, 2, 0}, Case{0, 2, 0, 0, 0}}) {
    SCOPED_TRACE(c.capacity);
    // The fixture outlives each case, so the buildings of the case before have to go first.
    base->buildings.clear();
    Variables({{"MaxSimulataneousBuildingActions", c.capacity}, {"MaxSimultaneousResearchActions", 1}});
    for (int i = 0; i < c.busy; ++i) Upgrading(100 + i, 1000.0F, i + 1);
    ProgressTracker* tracker = Make();
    const auto slots = List(ProgressTracker::BASE_SLOTS_KEY);
    // The list has to be there even for a capacity of 0, where it is empty but not null.
    ASSERT_TRUE(slots);
    ASSERT_EQ(slots->size(), c.entries);
    for (size_t i = 0; i < slots->size(); ++i) {
      EXPECT_EQ(At(slots, i, "SlotType"), "Construction");
      EXPECT_EQ(At(slots, i, "SlotState"), static_cast<int>(i) < c.used ? "SlotUsed" : "SlotOpen");
    }
    if (c.used > 0) {
      EXPECT_EQ(slots->at(0).AsDictionary()->at("SlotContent").AsDictionary()->at("UniqueID"), Value(int64_t{100}))
          << "the first busy building of the record first";
    }
    // The count joins both groups. For the first case that is 3 - 2 = 1 builder plus 1 research,
    // so 2; for the second, more busy buildings than builders give 0, not -2, plus 1.
    EXPECT_EQ(Count(ProgressTracker::BASE_IDLE_COUNT), c.idleConstruction + 1) << "plus the one idle research slot";
    // Takes the whole object away before the next case edits the shared records, so that one
    // tracker at a time listens to them.
    engine::DestroyImmediate(tracker->gameObject());
  }
}

// The research ends 1000 s from now and no time is stepped here, so it is still running at both
// readings.
TEST_F(ProgressTrackerTest, ResearchSlotsNeedTheFirstResearchCondition) {
  techs->ReceiveTechInfo(1, economytest::EconomyGameData::TECH, 0, library::Time::Default().RealTime() + 1000.0F);
  techs->UpdatedOrderedTechs();
  Make();
  auto slots = List(ProgressTracker::TECH_SLOTS_KEY);
  ASSERT_EQ(slots->size(), 1U);
  EXPECT_EQ(At(slots, 0, "SlotState"), "SlotUsed");
  EXPECT_EQ(slots->at(0).AsDictionary()->at("SlotContent").AsDictionary()->at("TechID"),
            Value(int32_t{economytest::EconomyGameData::TECH}));
  EXPECT_EQ(Count(ProgressTracker::BASE_IDLE_COUNT), 3) << "three idle builders, no idle research";

  // Clearing the condition signals nothing by itself; the change of the tech container is what
  // makes the tracker ask again.
  evaluator->met.clear();
  techContainer->NotifyChange();
  slots = List(ProgressTracker::TECH_SLOTS_KEY);
  EXPECT_TRUE(slots->empty()) << "research is locked";
  // A locked research slot isn't idle. Counted as one it would make 4, three builders and one
  // research.
  EXPECT_EQ(Count(ProgressTracker::BASE_IDLE_COUNT), 3);
}

// Of five marches only 1 and 2 are under way. Of three rallies, 71 has another leader and 72 has
// no countdown left, which leaves 70. Two marches and one rally use three of four slots, and the
// rest is filled with an open entry of type "March".
TEST_F(ProgressTrackerTest, DeploymentsListMarchesThenGatheringRalliesLedByThePlayerThenOpenSlots) {
  armies->UpdatePersonalArmies({March(1), March(2), March(3, ArmyJourneyStatus::Pending),
                                March(4, ArmyJourneyStatus::Completed), March(5, ArmyJourneyStatus::PendingRallyStart)},
                               true, {0, 0});
  rallies->list = {std::make_shared<Rally>(70, kLocal, 30.0F), std::make_shared<Rally>(71, 999, 30.0F),
                   std::make_shared<Rally>(72, kLocal, 0.0F)};
  Make();
  auto slots = List(ProgressTracker::DEPLOYMENTS_SLOTS_KEY);
  ASSERT_EQ(slots->size(), 4U);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"March", "SlotUsed"}, {"March", "SlotUsed"}, {"Rally", "SlotUsed"}, {"March", "SlotOpen"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(At(slots, i, "SlotType"), expected[i].first) << i;
    EXPECT_EQ(At(slots, i, "SlotState"), expected[i].second) << i;
  }
  EXPECT_EQ(slots->at(2).AsDictionary()->at("SlotContent").AsDictionary()->at("ID"), Value(int64_t{70}));
  EXPECT_EQ(Count(ProgressTracker::DEPLOYMENTS_IDLE_COUNT), 1);

  // A rally change rebuilds the list; the capacity is read again.
  Variables({{"MaxMarches", 2}});
  // The variable table has no signal of its own, so any record change does to make the tracker
  // read the capacity again. The two marches now fill both slots and the rally, being listed after
  // them, is cut.
  rallyContainer->NotifyChange();
  slots = List(ProgressTracker::DEPLOYMENTS_SLOTS_KEY);
  ASSERT_EQ(slots->size(), 2U) << "the rally no longer fits";
  // Three rows against a capacity of two give 0 idle, not -1.
  EXPECT_EQ(Count(ProgressTracker::DEPLOYMENTS_IDLE_COUNT), 0);
}

// The state is "Army" whenever the second flag is off, "Manufacturing" when only the second is on,
// and isn't written at all when both are on. "ShowingCityItems" takes the value of the first flag.
TEST_F(ProgressTrackerTest, ContentStateFollowsTheHiddenGroups) {
  struct Case {
    bool city, manufacture;
    const char* state;
  };
  for (const Case& c : {Case{false, true, "Manufacturing"}, Case{true, false, "Army"}, Case{false, false, "Army"},
                        Case{true, true, nullptr}}) {
    ProgressTracker* tracker = Make(ProgressTrackerSetup{c.city, c.manufacture, true});
    std::string state;
    // Every case gets a new context from Make, so a state written in an earlier case can't be
    // found here.
    const bool written = context->SearchWithKey("ContentState", state, false);
    EXPECT_EQ(written, c.state != nullptr);
    if (c.state != nullptr) {
      EXPECT_EQ(state, c.state);
    }
    // Starts as the opposite of the expected value, so a key that was never written fails the
    // check.
    bool showingCity = !c.city;
    context->SearchWithKey("ShowingCityItems", showingCity, false);
    EXPECT_EQ(showingCity, c.city);
    engine::DestroyImmediate(tracker->gameObject());
  }
}

// The trigger is due one second after the upgrade enters the free-finish window. With 600 s left
// and a window of 300 s that is 600 - 300 + 1 = 301 s from now.
TEST_F(ProgressTrackerTest, AnUpgradeIsRebuiltWhenItEntersTheFreeFinishWindow) {
  Upgrading(100, 600.0F);  // 10 min left, a 5 min window
  ProgressTracker* tracker = Make();
  const float now = library::Time::Default().RealTime();
  ASSERT_TRUE(tracker->ConstructionTrigger()->IsRunning());
  EXPECT_NEAR(tracker->ConstructionTrigger()->TriggerTimeStamp(), now + 301.0F, 0.01F);
  // Kept as a pointer: the comparisons below ask whether it is still the same list, not whether
  // the contents are equal.
  auto before = List(ProgressTracker::BASE_SLOTS_KEY);
  // Stops one second short of the trigger, with 300 s left on the upgrade.
  Seconds(300.0F);
  EXPECT_EQ(List(ProgressTracker::BASE_SLOTS_KEY), before) << "not yet";
  Seconds(1.5F);
  auto after = List(ProgressTracker::BASE_SLOTS_KEY);
  EXPECT_NE(after, before) << "rebuilt 5 min and 1 s later";
  // After 301.5 s the upgrade has 298.5 s left, which is inside the 300 s window, so the rebuilt
  // entry carries the flag.
  EXPECT_EQ(after->at(0).AsDictionary()->at("SlotContent").AsDictionary()->at("IsFreeFinishable"), Value(true));
  EXPECT_FALSE(tracker->ConstructionTrigger()->IsRunning()) << "inside the window nothing is armed";

  // A later upgrade arms its own moment; an earlier one replaces a later pending one.
  Upgrading(101, 1000.0F, 2);
  baseContainer->NotifyChange();
  // 1000 - 300 + 1 = 701 s. Building 100 is already inside the window and adds no moment of its
  // own.
  EXPECT_NEAR(tracker->ConstructionTrigger()->TriggerTimeStamp(), library::Time::Default().RealTime() + 701.0F, 0.01F);
  Upgrading(102, 400.0F, 3);
  baseContainer->NotifyChange();
  // 400 - 300 + 1 = 101 s, which comes before the pending 701 s and takes its place.
  EXPECT_NEAR(tracker->ConstructionTrigger()->TriggerTimeStamp(), library::Time::Default().RealTime() + 101.0F, 0.01F);
  Upgrading(103, 900.0F, 4);
  // Four buildings are busy now, so the capacity rises to 4 to give the new one an entry too. The
  // window is passed again because the call replaces the whole table.
  Variables({{"MaxSimulataneousBuildingActions", 4}, {"FinishForFreeBuildingSeconds", 300}});
  baseContainer->NotifyChange();
  // The new upgrade would ask for 900 - 300 + 1 = 601 s, which is after the pending 101 s.
  EXPECT_NEAR(tracker->ConstructionTrigger()->TriggerTimeStamp(), library::Time::Default().RealTime() + 101.0F, 0.01F)
      << "a later moment keeps the earlier pending one";
}

// Each handler gets only the entry's context and has to tell from it what it was pressed on. The
// five entries cover a building, a research, a march, a rally and an open slot.
TEST_F(ProgressTrackerTest, EntryActionsReadTheirIdsAndDoNothingWithoutThem) {
  // The building and march ids don't fit into 32 bits, so an id that passes through an int32_t on
  // the way would show up as a wrong value below.
  Upgrading(int64_t{5} << 40, 1000.0F);
  techs->ReceiveTechInfo(1, economytest::EconomyGameData::TECH, 0, library::Time::Default().RealTime() + 1000.0F);
  techs->UpdatedOrderedTechs();
  armies->UpdatePersonalArmies({March(int64_t{7} << 33)}, true, {0, 0});
  rallies->list = {std::make_shared<Rally>(70, kLocal, 30.0F)};
  ProgressTracker* tracker = Make();
  auto construction = EntryContext(List(ProgressTracker::BASE_SLOTS_KEY), 0);
  auto research = EntryContext(List(ProgressTracker::TECH_SLOTS_KEY), 0);
  auto deployments = List(ProgressTracker::DEPLOYMENTS_SLOTS_KEY);
  auto march = EntryContext(deployments, 0);
  auto rally = EntryContext(deployments, 1);
  // One busy building out of three builders leaves index 1 as the first open slot, an entry
  // without content.
  auto open = EntryContext(List(ProgressTracker::BASE_SLOTS_KEY), 1);

  tracker->FreeFinish(construction);
  tracker->FreeFinish(research);
  tracker->FreeFinish(march);
  tracker->FreeFinish(rally);
  tracker->FreeFinish(open);
  // Five presses, one command each for the building and the research. The march, the rally and the
  // open slot reach neither list.
  EXPECT_EQ(commands->buildings, (std::vector<int64_t>{int64_t{5} << 40}));
  EXPECT_EQ(commands->techs, (std::vector<int32_t>{economytest::EconomyGameData::TECH}));

  using Kind = SpeedUpsCarouselUIData::SpeedUpTargetTypes;
  // The windows are recorded in the order of this loop, which is why the expected list below can
  // be matched by index.
  for (auto* entry : {construction, research, march, rally, open}) tracker->OnSpeedUpButtonClicked(entry);
  ASSERT_EQ(windows->game.opened.size(), 3U) << "the rally and the open slot open nothing";
  const std::vector<std::pair<Kind, int64_t>> expected = {
      {Kind::Building, int64_t{5} << 40}, {Kind::Research, economytest::EconomyGameData::TECH}, {Kind::March, int64_t{7} << 33}};
  for (size_t i = 0; i < expected.size(); ++i) {
    // The recorder holds the common base type, so the cast also checks that the right kind of
    // window data was opened.
    auto data = std::dynamic_pointer_cast<SpeedUpsCarouselUIData>(windows->game.opened[i]);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->SpeedUpType, expected[i].first);
    EXPECT_EQ(data->FocusTarget, expected[i].second) << "a march id above 32 bits still focuses";
  }

  // Emptied so that the counts below start with the rally's window alone.
  windows->game.opened.clear();
  tracker->OpenRallyDetails(rally);
  ASSERT_EQ(windows->game.opened.size(), 1U);
  auto details = std::dynamic_pointer_cast<VariableContentUIData>(windows->game.opened[0]);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->layer, "StackablePopup");
  tracker->OpenRallyDetails(open);
  EXPECT_EQ(windows->game.opened.size(), 1U) << "no content: nothing opens";
  // The march's content has an "ID" just as the rally's has, so the presence of an id can't be
  // enough to open the details.
  tracker->OpenRallyDetails(march);
  EXPECT_EQ(windows->game.opened.size(), 1U) << "a march's content is no rally's: nothing opens";
}

// The entry names a slot, not a building: the handler looks for the building on that slot and
// opens the list with its id and slot, 900 and 6. Slot 7 has no building, so that press opens
// nothing.
TEST_F(ProgressTrackerTest, TheManufacturingGoToOpensTheBuildingsListAndNeedsAnAttachedBuilding) {
  auto barracks = std::make_shared<FakeBuilding>(economytest::ShopGameData::BARRACKS, 1, 900, 6);
  base->buildings.push_back(barracks);
  ProgressTracker* tracker = Make();
  UIModelContextBase* entry = MakeUI("Entry")->AddComponent<UIModelContextBase>();
  entry->SetValue("BuildingSlotID", Value(int32_t{7}));
  tracker->OnGoToManufacturingClicked(entry);
  EXPECT_TRUE(windows->game.opened.empty()) << "no building on slot 7";
  entry->SetValue("BuildingSlotID", Value(int32_t{6}));
  auto shop = std::make_shared<economytest::ShopGameData>();
  // Swapped after the tracker was made, so it is built on the fixture's data and only the second
  // press reads the shop's.
  tracker->InjectedServices().gameData = shop;
  tracker->OnGoToManufacturingClicked(entry);
  ASSERT_EQ(windows->game.opened.size(), 1U);
  auto data = std::dynamic_pointer_cast<ConstructionCarouselUIData>(windows->game.opened[0]);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->ManufacturingReference, "barracks");
  EXPECT_EQ(data->BuildingUID, 900);
  EXPECT_EQ(data->SlotID, 6);
}

// Goes through the three ways a move can end: with no tween group, with an active group that
// reports back later, and with an inactive group. The closed counter rises once per finished close
// and not when a close merely starts.
TEST_F(ProgressTrackerTest, OpeningAndClosingFollowTheTweenAndTheSelectionMenuClosesItAtOnce) {
  ProgressTracker* tracker = Make();
  int closed = 0;
  tracker->OnTrackerDidClose->AddListener([&] { ++closed; });
  // No tween group: every open and close completes at once.
  tracker->OpenTracker();
  EXPECT_TRUE(tracker->IsShowing);
  EXPECT_FALSE(tracker->IsAnimating);

  // An active group without tweens completes in the frame after the play.
  engine::GameObject* tweenObject = MakeUI("Tween", tracker->gameObject());
  tracker->MenuTween = tweenObject->AddComponent<TweenGroup>();
  tracker->CloseTracker();
  EXPECT_TRUE(tracker->IsAnimating);
  tracker->OpenTracker();
  EXPECT_TRUE(tracker->IsAnimating) << "a plain open while closing is ignored";
  // The end of the animation arrives by frame, so the tracker is still animating until these have
  // run.
  Frame();
  Frame();
  EXPECT_FALSE(tracker->IsAnimating);
  // Shows that the open sent during the close was dropped and not kept for later; otherwise the
  // panel would be showing again.
  EXPECT_FALSE(tracker->IsShowing);
  EXPECT_EQ(closed, 1);

  // The panel is closed here, so the toggle opens it.
  tracker->ToggleTracker();
  Frame();
  Frame();
  EXPECT_TRUE(tracker->IsShowing);
  // The cast gives the payload the type Canvas*, which a bare nullptr wouldn't have. The tracker
  // closes without needing an actual canvas.
  notifications->Notify(map::MapNotifications::SELECTION_MENU_SHOWN, static_cast<engine::Canvas*>(nullptr));
  EXPECT_TRUE(tracker->IsAnimating) << "the selection menu closes the panel";
  Frame();
  Frame();
  EXPECT_FALSE(tracker->IsShowing);
  EXPECT_EQ(closed, 2);

  // An inactive group never reports: the panel completes at once instead of staying animating.
  tweenObject->SetActive(false);
  tracker->OpenTracker();
  EXPECT_FALSE(tracker->IsAnimating);
  EXPECT_TRUE(tracker->IsShowing);
  // The base screen's notification is a second one beside the map's, and the tracker answers both.
  // With the group inactive the close is finished before Notify returns.
  notifications->Notify(PlayerBaseNotifications::SELECTION_MENU_SHOWN, static_cast<engine::Canvas*>(nullptr));
  EXPECT_FALSE(tracker->IsShowing);
  EXPECT_EQ(closed, 3);
}

// Only the component is destroyed, not its object, so the context survives and can still be read.
// A tracker that still listened would put a new list in place of the first.
TEST_F(ProgressTrackerTest, ADestroyedTrackerNoLongerListens) {
  ProgressTracker* tracker = Make();
  auto first = List(ProgressTracker::BASE_SLOTS_KEY);
  engine::DestroyImmediate(tracker);
  baseContainer->NotifyChange();
  EXPECT_EQ(List(ProgressTracker::BASE_SLOTS_KEY), first);
  // Has no check after it: the call only has to return with the tracker gone.
  notifications->Notify(map::MapNotifications::SELECTION_MENU_SHOWN, static_cast<engine::Canvas*>(nullptr));
}

// A base record whose busy list fails on its first reading, as a record half-way through a
// start-up may; it counts every reading.
class FailingOnceBase final : public PlayerBaseSharedData {
 public:
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t) const override { return nullptr; }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>&) const override {}
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
  // Counts before it throws, so a failed reading is counted as well. The list is left untouched,
  // which after the first failure reads as a base with no busy building.
  void GetAllBusyBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>&) const override {
    ++readings;
    if (failures > 0) {
      --failures;
      throw std::runtime_error("the base is not set up yet");
    }
  }
  // The counters are mutable because the readings are const. One failure means the first reading
  // throws and every later one succeeds.
  mutable int32_t failures = 1;
  mutable int32_t readings = 0;
};

// An enabling that stopped in its first callback and a later one that finished leave nothing
// behind once the tracker is gone: a change of the base then reaches no freed tracker.
TEST_F(ProgressTrackerTest, AnEnablingThatFailedHalfWayLeavesNoListenerOnceTheTrackerIsGone) {
  // Doesn't use Make, since the exception would leave it at the last SetActive and the test would
  // never get its tracker. The steps are the same otherwise.
  auto record = std::make_shared<FailingOnceBase>();
  // Replaces the record before the tracker exists, so that the very first enabling meets the
  // failing reading.
  baseContainer->SetData(record);
  engine::GameObject* object = MakeUI("Tracker");
  object->SetActive(false);
  context = object->AddComponent<UIModelContextBase>();
  object->AddComponent<ProgressTracker>();
  try {
    object->SetActive(true);
  } catch (const std::runtime_error&) {
    // the first enabling fails in its first callback
  }
  // Proves that the first enabling reached the record and failed there; without this the rest
  // would test an ordinary start.
  ASSERT_EQ(record->failures, 0);
  // An enabling runs only on a change from inactive to active, so the object is switched off
  // first. The list below then shows that the second one got through.
  object->SetActive(false);
  object->SetActive(true);
  ASSERT_NE(List(ProgressTracker::BASE_SLOTS_KEY), nullptr);
  engine::DestroyImmediate(object);
  // Taken after the destruction, so readings made while the tracker ends don't count. From here on
  // a single further reading means that a listener stayed behind.
  const int32_t readings = record->readings;
  baseContainer->NotifyChange();
  EXPECT_EQ(record->readings, readings);
}

// At the client's teardown the bus and the data centre may go first: the tracker's own end then
// fails nothing.
TEST_F(ProgressTrackerTest, ATrackerDestroyedAfterTheBusAndTheDataCentreEndsWithoutAnError) {
  // The order matters: the bus goes first, then the data centre, and the tracker last, so anything
  // it still wants to take back meets services that are already disposed.
  ProgressTracker* tracker = Make();
  std::vector<std::string> errors;
  // The sink holds a reference to the local list, so the old sink has to be back in place before
  // the test returns.
  auto oldSink = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  notifications->Dispose();
  center->Dispose();
  engine::DestroyImmediate(tracker->gameObject());
  Debug::SetSink(oldSink);
  // The message after the check is evaluated only when the check fails, so front() isn't called on
  // an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The march slot panels: each a deployment row, filled with the player's marches under way and
// own gathering rallies, then open up to "MaxMarches", then locked; a march leaving the list
// tells the player it has returned.
TEST_F(ProgressTrackerTest, TheMarchSlotPanelsShowRowsThenOpenThenLockedAndAReturnIsAnnounced) {
  // "{0}" is where the announcement puts the place, and the test compares against the filled-in
  // text.
  UseTexts({{"DEPLOYMENT_RETURNED_NOTIFICATION", "Back from {0}"}});
  std::vector<std::string> announced;
  notifications->AddListener(NotificationUI::NOTIFICATION_UI_NOTIFY_RAW,
                             library::NotifyDelegate<std::string, std::string, bool>(
                                 [&](std::string pBody, std::string pTitle, bool pNow) {
                                   // Joins body, title and the flag into one string, so a single
                                   // comparison covers all three.
                                   announced.push_back(pBody + "|" + pTitle + (pNow ? "|now" : ""));
                                 }));
  engine::GameObject* holder = MakeUI("Slots");
  // Kept inactive until all panels and detail objects are registered, so the slots are enabled
  // with complete lists.
  holder->SetActive(false);
  auto* slots = holder->AddComponent<ProgressTrackerDeploymentSlots>();
  holder->AddComponent<UIModelContextBase>();
  std::vector<UIDeploymentModelView*> panels;
  // Six panels against a capacity of four, which leaves two that can only be locked. Panel and
  // detail object share an index, and the toggles below rely on that.
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* panel = MakeUI("Slot" + std::to_string(i), holder);
    panels.push_back(panel->AddComponent<UIDeploymentModelView>());
    slots->DeploymentSlots.emplace_back(panel);
    slots->displayObject.emplace_back(MakeUI("Detail" + std::to_string(i), panel));
  }
  holder->SetActive(true);
  armies->UpdatePersonalArmies({March(1), March(2), March(3, ArmyJourneyStatus::Pending),
                                March(4, ArmyJourneyStatus::PendingRallyStart)},
                               true, {0, 0});
  // Only rally 9 counts: 10 is led by another player and 11 has no countdown left.
  rallies->list = {std::make_shared<Rally>(9, kLocal, 50.0F), std::make_shared<Rally>(10, kLocal + 1, 50.0F),
                   std::make_shared<Rally>(11, kLocal, 0.0F)};
  // Handed its dependencies directly, with null for the last two. The panels read below are
  // already filled when it returns.
  slots->Init(center, gameData, nullptr, nullptr);
  const auto state = [&](size_t pIndex) {
    std::string value;
    panels[pIndex]->SearchWithKey(ProgressTrackerDeploymentSlots::SLOT_STATE_KEY, value, false);
    return value;
  };
  // Marches 1 and 2 and rally 9 make three used panels, the capacity of 4 adds one open, and the
  // remaining two are locked.
  const std::vector<std::string> expected{"SlotUsed", "SlotUsed", "SlotUsed", "SlotOpen", "SlotLocked", "SlotLocked"};
  for (size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(state(i), expected[i]) << i;
  EXPECT_TRUE(panels[0]->IsContext<army::IArmyData>());
  EXPECT_EQ(panels[1]->Context()->GetDeploymentAs<army::IArmyData>()->ArmyId(), 2);
  ASSERT_TRUE(panels[2]->IsContext<IRallyData>()) << "the gathering rally the player leads, after the marches";
  EXPECT_EQ(panels[2]->Context()->GetDeploymentAs<IRallyData>()->RallyId(), 9);
  EXPECT_TRUE(announced.empty()) << "no return at the first refreshes";

  // March 2 comes home: the panels shift and the player hears of it once.
  armies->RemovePersonalArmies({2, 3, 4});
  // Removes three armies, but 3 and 4 were never shown in a panel, so only march 2 counts as
  // returned.
  armyContainer->NotifyChange();
  Frame();
  ASSERT_EQ(announced.size(), 1u);
  // Nothing follows the bar: the title is empty and the flag for showing it at once is off.
  EXPECT_EQ(announced[0], "Back from " + library::Point2D(0, 0).ToString() + "|");
  EXPECT_EQ(state(1), "SlotUsed") << "the rally moves up";
  // One march and one rally are left, so panels 0 and 1 are used and panel 2 falls within the
  // capacity of 4 as open.
  EXPECT_EQ(state(2), "SlotOpen");
  EXPECT_TRUE(panels[2]->IsContext<IRallyData>()) << "a slot that turns open keeps its old row";

  // More rows than "MaxMarches": every panel with a row is used.
  armies->UpdatePersonalArmies({March(1), March(5), March(6), March(7), March(8)}, true, {0, 0});
  armyContainer->NotifyChange();
  Frame();
  // Five marches and rally 9 make six rows, one for each panel. Here the capacity only divides
  // open from locked; it doesn't cut rows as the tracker's own list does.
  for (size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(state(i), "SlotUsed") << i;
  ASSERT_EQ(announced.size(), 1u) << "nothing left the list";

  slots->ToggleStateDisplay(2);
  EXPECT_FALSE(slots->displayObject[2]->activeSelf());
  slots->ToggleStateDisplay(2);
  EXPECT_TRUE(slots->displayObject[2]->activeSelf());
  // Index 6 is one past the last panel, and no objects were registered for the display of the
  // second call. Both only have to return.
  slots->ToggleStateDisplay(6);
  slots->ToggleStateDisplayAvailable(0);
}

// A press on the control at pPath below pRoot; false when there is none or it is hidden.
bool Press(engine::GameObject* pRoot, const std::string& pPath) {
  // Find gives null for a path that doesn't exist, and then there is no button either; a button
  // that was found therefore proves that control can be used in the last line. The result is also
  // false when the click itself isn't taken.
  engine::Transform* control = pRoot->transform()->Find(pPath);
  auto* button = control != nullptr ? control->gameObject()->GetComponent<engine::Button>() : nullptr;
  return button != nullptr && control->gameObject()->activeInHierarchy() && button->Click();
}

// The capacity is 1 plus whatever the boost with id 77 adds. A boost of 2 makes it 3, so slots 1
// and 2 change from locked to open, and clearing the boosts takes them back.
TEST_F(ProgressTrackerTest, TheHudsMarchSlotsOpenAndLockAsABoostOfMaxMarchesComesAndGoes) {
  constexpr int32_t kMarchBoost = 77;
  data::GameVariablesDataStorage variables;
  variables.PlayerVariableByName.insert_or_assign(
      "MaxMarches", data::PlayerVariable("MaxMarches", 1,
                                         std::make_shared<data::BoostableLong>(1, std::vector<int32_t>{kMarchBoost}, "")));
  gameData->variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
  auto boosts = std::make_shared<BoostSharedData>();
  // The fixture has no boosts record, so the test adds one, before the scene is built.
  auto boostContainer = center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  engine::GameObject* root = ProgressTrackerScene::BuildInto(MakeUI("Holder"))->gameObject();
  // The deployment group isn't the default one and its slots start only once it is shown, hence
  // the tab and the frames that follow.
  ASSERT_TRUE(Press(root, "Tabs/DeploymentTab"));
  for (int i = 0; i < 3; ++i) Frame();
  const auto slotState = [root](int pSlot) {
    engine::Transform* holder = root->transform()->Find("Content/DeploymentSlot/Slot" + std::to_string(pSlot) + "/State");
    // A slot that isn't there yields "none", so the comparison names the gap instead of failing on
    // a null pointer.
    return holder != nullptr ? holder->gameObject()->GetComponent<StatefulObject>()->CurrentStateName() : std::string("none");
  };
  const auto states = [&] { return std::vector<std::string>{slotState(0), slotState(1), slotState(2), slotState(3)}; };
  EXPECT_EQ(states(), (std::vector<std::string>{"SlotOpen", "SlotLocked", "SlotLocked", "SlotLocked"}));
  // Only the boosts record changes: two more marches may leave.
  boosts->SetPlayerBoost(data::Boost(kMarchBoost, 2, 0.0F));
  // The variable table stays as it is. The slots have to follow the boosts record itself, or they
  // would keep the old capacity.
  boostContainer->NotifyChange();
  Frame();
  EXPECT_EQ(states(), (std::vector<std::string>{"SlotOpen", "SlotOpen", "SlotOpen", "SlotLocked"}));
  boosts->Clear();
  boostContainer->NotifyChange();
  Frame();
  EXPECT_EQ(states(), (std::vector<std::string>{"SlotOpen", "SlotLocked", "SlotLocked", "SlotLocked"})) << "the boost ended";
}

// Works the built scene the way a player does, by pressing controls found by path. It needs the
// exact object names of the scene, so renaming one there breaks the lookups here.
TEST_F(ProgressTrackerTest, TheHudsSlotPanelSwitchesGroupsByItsTabsAndItsSlotsActFromTheirControls) {
  UseTexts({{"DEPLOYMENT_RETURNED_NOTIFICATION", "Back from {0}"}});
  std::vector<std::string> announced;
  notifications->AddListener(NotificationUI::NOTIFICATION_UI_NOTIFY_RAW,
                             library::NotifyDelegate<std::string, std::string, bool>(
                                 [&](std::string pBody, std::string, bool) { announced.push_back(pBody); }));
  Upgrading(100, 600.0F);
  armies->UpdatePersonalArmies({March(1), March(2)}, true, {0, 0});
  engine::GameObject* holder = MakeUI("Holder");
  ProgressTrackerUI* panel = ProgressTrackerScene::BuildInto(holder);
  ASSERT_NE(panel, nullptr);
  engine::GameObject* root = panel->gameObject();
  Frame();
  ASSERT_NE(root->transform()->Find("Content/DeploymentSlot"), nullptr);
  const auto shown = [panel] {
    std::string state;
    // Reads the state the panel writes, while groupShown looks at the objects themselves. Both are
    // checked, since a right state could still leave the wrong group visible.
    panel->SlotContext->SearchWithKey(ProgressTrackerUI::SLOT_STATE_KEY, state, false);
    return state;
  };
  EXPECT_EQ(shown(), "ConstructionSlot") << "the default group";

  const auto groupShown = [root](const char* pGroup) {
    return root->transform()->Find(std::string("Content/") + pGroup)->gameObject()->activeSelf();
  };
  EXPECT_TRUE(groupShown("ConstructionSlot"));
  EXPECT_FALSE(groupShown("DeploymentSlot")) << "only the chosen group is shown";
  ASSERT_TRUE(Press(root, "Tabs/DeploymentTab"));
  // A group shown for the first time starts its slots over the next frames.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(shown(), "DeploymentSlot");
  EXPECT_TRUE(groupShown("DeploymentSlot"));
  EXPECT_FALSE(groupShown("ConstructionSlot"));
  EXPECT_FALSE(groupShown("ManufacturingSlot"));
  EXPECT_TRUE(panel->IsShowing());
  ASSERT_TRUE(Press(root, "Tabs/DeploymentTab"));
  // The same tab works as a switch: pressed while its group is open it hides the panel, and the
  // toggle button then brings it back.
  EXPECT_FALSE(panel->IsShowing()) << "the open tab hides the panel";
  ASSERT_TRUE(Press(root, "ToggleButton"));
  EXPECT_TRUE(panel->IsShowing());

  // The march slots: two marches of the player's.
  int32_t idle = -1;
  auto* slots = root->transform()->Find("Content/DeploymentSlot")->gameObject()->GetComponent<UIModelContextBase>();
  ASSERT_TRUE(slots->SearchWithKey(ProgressTrackerDeploymentSlots::IDLE_KEY, idle, false));
  EXPECT_EQ(idle, 2) << "two of the four marches the player may send are free";
  const auto slotState = [root](const std::string& pSlot) {
    engine::Transform* holder = root->transform()->Find("Content/" + pSlot + "/State");
    return holder != nullptr ? holder->gameObject()->GetComponent<StatefulObject>()->CurrentStateName() : std::string("none");
  };
  EXPECT_EQ(slotState("DeploymentSlot/Slot0"), "SlotUsed");
  EXPECT_EQ(slotState("DeploymentSlot/Slot1"), "SlotUsed");
  EXPECT_EQ(slotState("DeploymentSlot/Slot2"), "SlotOpen");
  // Two marches out of four use slots 0 and 1, slots 2 and 3 are open, and index 4 is the first
  // one past the capacity.
  EXPECT_EQ(slotState("DeploymentSlot/Slot4"), "SlotLocked") << "beyond the marches the player may send";
  EXPECT_FALSE(root->transform()->Find("Content/DeploymentSlot/Slot0/Name")->gameObject()->GetComponent<engine::Text>()->text().empty())
      << "a used panel names its march";
  for (const char* slot : {"ConstructionSlot/BuilderSlot", "ConstructionSlot/TechSlot"}) {
    std::string written;
    root->transform()->Find(std::string("Content/") + slot)->gameObject()->GetComponent<UIModelContextBase>()->SearchWithKey(
        "SlotState", written, false);
    EXPECT_FALSE(written.empty()) << slot;
    // Expects no particular state, only that the visible one equals the written one, so the check
    // holds whichever state the slot is in.
    EXPECT_EQ(slotState(slot), written) << slot << " shows the state its slot writes";
  }
  ASSERT_TRUE(Press(root, "Content/DeploymentSlot/Slot1/DetailButton"));
  EXPECT_TRUE(root->transform()->Find("Content/DeploymentSlot/Slot1/Detail")->gameObject()->activeSelf());
  EXPECT_FALSE(root->transform()->Find("Content/DeploymentSlot/Slot0/Detail")->gameObject()->activeSelf()) << "its own panel only";
  // Slot 3 is one of the open ones. Press needs the button to be visible, so this also shows that
  // an open slot offers it.
  ASSERT_TRUE(Press(root, "Content/DeploymentSlot/Slot3/AvailableButton"));
  EXPECT_TRUE(root->transform()->Find("Content/DeploymentSlot/Slot3/Available")->gameObject()->activeSelf());
  armies->RemovePersonalArmies({2});
  armyContainer->NotifyChange();
  Frame();
  EXPECT_EQ(announced, (std::vector<std::string>{"Back from " + library::Point2D(0, 0).ToString()})) << "a returned march is announced";
  EXPECT_EQ(slotState("DeploymentSlot/Slot1"), "SlotOpen") << "the returned march's panel opens";

  // The base group: the open research slot's go-to opens the research tree.
  ASSERT_TRUE(Press(root, "Tabs/ConstructionTab"));
  Frame();
  EXPECT_EQ(shown(), "ConstructionSlot");
  EXPECT_TRUE(groupShown("ConstructionSlot"));
  EXPECT_FALSE(groupShown("DeploymentSlot"));
  EXPECT_TRUE(root->transform()->Find("Content/ConstructionSlot/BuilderSlot/SpeedUpButton") != nullptr);
  ASSERT_TRUE(Press(root, "Content/ConstructionSlot/TechSlot/Buttons/GoToButton"));
  // The first window of this test: none of the presses on tabs, detail or available buttons opened
  // one.
  ASSERT_EQ(windows->game.opened.size(), 1U);
  EXPECT_NE(std::dynamic_pointer_cast<TechUIData>(windows->game.opened[0]), nullptr);
  // Find still reaches hidden objects by path, so it is the activity check in Press that turns
  // this into false.
  EXPECT_FALSE(Press(root, "Content/ConstructionSlot/TechSlot/Buttons/ToggleDisplayButton")) << "hidden while no research runs";
}

}  // namespace
}  // namespace vyk::quillon
