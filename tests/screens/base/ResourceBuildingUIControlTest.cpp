// The construction controls of an empty resource slot and its list of building types, on hand-made
// tables: the gates (queue, condition, costs), the quantity, the list's rebuilds and the window
// opened after a build.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/Time.h"
#include "app/services/IWindowUIManager.h"
#include "base/IPlayerBaseManager.h"
#include "binding/context/UIModelContextBase.h"
#include "core/CollectionErrors.h"
#include "core/DataCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "screens/base/ResourceBuildingListDataProvider.h"
#include "screens/base/ResourceBuildingUIControl.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"
#include "tests/economy/EconomyTestSupport.h"

namespace vyk::quillon {
namespace {

using economytest::FakeBuilding;
using library::Value;

// FIELD is the slot type under test, and FIELD + 1 serves below as a foreign slot type. SLOT
// differs from the slots of the other buildings in these tests, except where a building is
// attached to it on purpose.
constexpr int32_t FIELD = 3;
constexpr int32_t FARM = 40;
constexpr int32_t MINE = 41;
constexpr int32_t SLOT = 9;

// Farm and mine stand on the field; the farm's level 1 takes 90 s, 100 of (1, 0) and 20 gold
// (1, 2), and the condition "FarmUnlocked"; the mine's has no condition and no costs.
class FieldTables final : public testing::NullGameData {
 public:
  // pQueue becomes the player's limit on simultaneous building actions. The fixture passes 1, so a
  // single running upgrade is enough to fill the queue.
  explicit FieldTables(int64_t pQueue) {
    data::GameVariablesDataStorage variables;
    variables.PlayerVariableByName.insert_or_assign(
        "MaxSimulataneousBuildingActions",
        data::PlayerVariable("MaxSimulataneousBuildingActions", 1,
                             std::make_shared<data::BoostableLong>(pQueue, std::vector<int32_t>{}, "Player")));
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
    data::BuildingDataStorage buildings;
    // The list is empty of even a vector until emplace() is called, so this has to come before the
    // first push_back. The same holds for dataByLevel and RequirementToUpgrade below.
    buildings.buildings.emplace();
    for (int32_t type : {FARM, MINE}) {
      data::BuildingData row;
      row.Type = type;
      row.SlotType = FIELD;
      row.dataByLevel.emplace();
      // Level 1 is what an empty slot builds. Level 2 gives a standing level 1 building a next
      // level, whose 600 s the progress test reads back as the total duration.
      for (int32_t level : {1, 2}) {
        data::BuildingLevelData data;
        data.LevelID = level;
        data.RequirementToUpgrade.emplace();
        data.RequirementToUpgrade->Duration = level == 1 ? 90 : 600;
        // Requirements are left unset on the mine so that a test can close one gate at a time: a
        // mine can be stopped by the queue but not by a condition or a price.
        if (type == FARM && level == 1) {
          data.RequirementToUpgrade->Condition = "FarmUnlocked";
          // An entry reads type, subtype, amount, so {1, 0, 100} is 100 of (1, 0). Normal and
          // premium prices sit in separate lists, and GetCosts picks one of them by its flag.
          data.RequirementToUpgrade->costs = std::vector<data::Obtainable>{{1, 0, 100}};
          data.RequirementToUpgrade->premiumCosts = std::vector<data::Obtainable>{{1, 2, 20}};
        }
        row.dataByLevel->insert_or_assign(level, data);
      }
      buildings.buildings->push_back(row);
    }
    // This row belongs to slot type 4. The list test expects exactly two rows, so it fails if the
    // provider stops filtering by slot type.
    data::BuildingData elsewhere;
    elsewhere.Type = 50;
    elsewhere.SlotType = FIELD + 1;
    buildings.buildings->push_back(elsewhere);
    buildingTable = std::make_shared<BuildingGameData>(std::move(buildings));
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const GameVariablesGameData> variableTable;
  std::shared_ptr<const BuildingGameData> buildingTable;
};

// A single flag answers every condition and upgrade question, which lets a test flip the condition
// gate between two calls without touching the tables.
class Conditions final : public IConditionEvaluator {
 public:
  // Throwing makes a test fail loudly if the code under test ever starts to need the fluid
  // context, where a dummy object would hide it.
  SimFluidContext& Context() override { throw std::logic_error("no fluid context"); }
  bool EvaluateCondition(const std::string&, const std::shared_ptr<IScriptTable>&) override { return met; }
  bool EvaluateCondition(const std::string&, Failures*) override { return met; }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return met; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return met; }
  // The pair is stored before the answer is given, so a test can check which type and level were
  // asked about even when the answer is no.
  bool EvaluateUpgrade(int32_t pType, int32_t pLevel, Failures*) override {
    asked.emplace_back(pType, pLevel);
    return met;
  }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  bool met = true;
  std::vector<std::pair<int32_t, int32_t>> asked;
};

class Held final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  // The nested conditional reads as a small table: (1, 0) gives food, (1, 2) gives gold and
  // everything else gives 0, so an unexpected cost counts as not held.
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    return pType == 1 && pSubType == 0 ? food : pType == 1 && pSubType == 2 ? gold : 0;
  }
  // 150 lies between the price of one farm (100) and of two (200), so the quantity alone decides
  // whether the food suffices.
  int64_t food = 150;
  // With no gold, the farm's premium price of 20 is never covered. The tests rely on this to show
  // that the instant gate does not look at the gold.
  int64_t gold = 0;
};

// The base service's construct call and the published slots.
class Base final : public IPlayerBaseManager, public PlayerBaseSlotSharedData {
 public:
  struct Slot final : IPlayerBaseSlot {
    int32_t SlotId() const override { return id; }
    int32_t SlotType() const override { return FIELD; }
    std::shared_ptr<IPlayerBaseBuilding> AttachedBuilding() const override { return building; }
    engine::GameObject* SceneObject() const override { return nullptr; }
    int32_t id = SLOT;
    std::shared_ptr<IPlayerBaseBuilding> building;
  };
  // No response task is handed back, so nothing here ever reports a finished build. The tests call
  // HandleBuildSuccess themselves, and the recorded call is what they check.
  std::shared_ptr<network::ResponseTask> ConstructBuilding(int32_t pType, int32_t pSlotId, bool pInstant) override {
    built.push_back({pType, pSlotId, pInstant});
    return nullptr;
  }
  std::shared_ptr<IPlayerBaseBuilding> GetBuildingAttachedToSlot(int32_t) const override { return nullptr; }
  // Another slot id yields null even while a slot is set, so a lookup with the wrong id looks the
  // same as a missing slot.
  std::shared_ptr<IPlayerBaseSlot> GetSlot(int32_t pSlotId) const override { return slot && slot->id == pSlotId ? slot : nullptr; }
  void GetAllSlots(std::vector<std::shared_ptr<IPlayerBaseSlot>>&) const override {}
  std::shared_ptr<IPlayerBaseSlot> GetSlotOfType(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<IPlayerBaseSlot>> GetSlotsOfType(int32_t) const override { return {}; }
  int32_t GetAvailableSlotOfType(int32_t) const override { return -1; }
  int32_t GetAvailableSlotCountForType(int32_t) const override { return 0; }
  struct Build {
    int32_t type, slot;
    bool instant;
    // The defaulted comparison lets a test compare the whole call history with one braced list,
    // which also catches surplus calls.
    bool operator==(const Build&) const = default;
  };
  std::vector<Build> built;
  std::shared_ptr<Slot> slot;
};

// The manager is its own stack: CurrentGameStack returns this object, so a window opened through
// the manager's current stack ends up in `opened`.
class OpenedWindows final : public IWindowUIManager, public IWindowUIStack {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* CurrentGameStack() override { return this; }
  void OpenWindow(std::shared_ptr<WindowUIData> pData) override { opened.push_back(std::move(pData)); }
  std::vector<std::shared_ptr<WindowUIData>> opened;
};

class ResourceBuildingUIControlTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    // The three containers feed different gates: the record supplies running upgrades and building
    // counts, the holdings supply the cost check, and the base supplies the slot looked up after a
    // build.
    center->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, record);
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, held);
    center->CreateDataContainer<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY, base);
    container.BindInstance<library::IDataCenter>(center);
    container.BindInstance<IGameData>(tables);
    container.BindInstance<IConditionEvaluator>(conditions);
    container.BindInstance<IPlayerBaseManager>(base);
    container.BindInstance<IWindowUIManager>(windows);
    // The base fixture is set up last, so the containers and bindings above are already in place
    // when its SetUp runs.
    BindingFixture::SetUp();
  }
  UIModelContextBase* Selected(int32_t pType) {
    auto* target = MakeUI("Selected")->AddComponent<UIModelContextBase>();
    // This shared_ptr constructor shares ownership of the whole table while pointing at one row
    // inside it. The row is not copied, and it stays valid as long as the context holds the
    // record.
    target->SetContextData(Value::Record(std::shared_ptr<const data::BuildingData>(tables->buildingTable,
                                                                                 tables->buildingTable->GetBuildingByType(pType))));
    return target;
  }
  template <typename T>
  T Read(UIModelContextBase* pContext, const std::string& pKey) {
    // The value starts out as T's default, so a missing key returns a defined value after the
    // failure is recorded. EXPECT is needed because ASSERT cannot be used in a function that
    // returns a value.
    T value{};
    EXPECT_TRUE(pContext->SearchWithKey(pKey, value, false)) << pKey;
    return value;
  }

  // A new fixture object is made for each test, so flags, holdings and recorded calls changed in
  // one test do not reach the next.
  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<FieldTables> tables = std::make_shared<FieldTables>(1);
  std::shared_ptr<Conditions> conditions = std::make_shared<Conditions>();
  std::shared_ptr<Held> held = std::make_shared<Held>();
  std::shared_ptr<Base> base = std::make_shared<Base>();
  std::shared_ptr<economytest::FakePlayerBase> record = std::make_shared<economytest::FakePlayerBase>();
  std::shared_ptr<OpenedWindows> windows = std::make_shared<OpenedWindows>();
};

TEST_F(ResourceBuildingUIControlTest, QuantityTwoDoublesCostsAndTime_ButNotTheAffordability) {
  ResourceBuildingUIControl controls(SLOT);
  auto* farm = Selected(FARM);
  // The quantity multiplies each entry of the chosen list: 2 x 100 of (1, 0) for the normal price,
  // and 2 x 20 of (1, 2) for the premium one.
  EXPECT_EQ(*controls.GetCosts(farm, false, 2), (std::vector<data::Obtainable>{{1, 0, 200}}));
  EXPECT_EQ(*controls.GetCosts(farm, true, 2), (std::vector<data::Obtainable>{{1, 2, 40}}));
  controls.SetupMainDisplay(farm, 2);
  EXPECT_EQ(Read<int32_t>(farm, "SelectedQuantity"), 2);
  // One farm takes 90 s, so two are shown as 180 s.
  EXPECT_EQ(Read<std::string>(farm, "SelectedTime"), GameText::GetTimeAmountStringFrom(180));
  EXPECT_TRUE(Read<bool>(farm, "CanAfford")) << "150 food cover one farm's 100";
  EXPECT_TRUE(Read<bool>(farm, "CanAffordPremium")) << "queue free, condition met, whatever the gold";
  // Here the quantity does scale the cost check, unlike CanAfford in the context above: 1 x 100
  // fits into 150, while 2 x 100 does not.
  EXPECT_TRUE(controls.DoesMeetRequirements(farm, 1));
  EXPECT_FALSE(controls.DoesMeetRequirements(farm, 2)) << "200 food are more than held";
  // Calling back() on an empty vector is undefined, hence the stop here. The pair below shows that
  // the question concerns level 1 even though a quantity of 2 was in play.
  ASSERT_FALSE(conditions->asked.empty());
  EXPECT_EQ(conditions->asked.back(), (std::pair<int32_t, int32_t>{FARM, 1}));
}

TEST_F(ResourceBuildingUIControlTest, TheGatesAreTheRowTheQueueTheConditionAndTheCosts) {
  ResourceBuildingUIControl controls(SLOT);
  auto* farm = Selected(FARM);
  auto* mine = Selected(MINE);
  // No data is set on this context, so the controls find no building row in it and both gates must
  // answer false.
  auto* empty = MakeUI("Empty")->AddComponent<UIModelContextBase>();
  struct Case {
    const char* label;
    bool conditionMet;
    bool queueBusy;
    UIModelContextBase* target;
    bool normal;
    bool instant;
  } cases[] = {
      {"farm, all met", true, false, farm, true, true},
      {"farm, condition unmet", false, false, farm, false, false},
      {"mine has no condition", false, false, mine, true, true},
      {"a full queue", true, true, mine, false, false},
      {"no building row", true, false, empty, false, false},
  };
  // The arguments are type, level, id and slot. The building stands on slot 2, so it blocks the
  // controls through the shared queue and not by occupying their slot.
  auto busy = std::make_shared<FakeBuilding>(MINE, 1, 77, 2);
  for (const auto& c : cases) {
    conditions->met = c.conditionMet;
    // An end of 1000 makes the building count as upgrading, which fills the queue of 1, while -1
    // leaves it idle. The same object therefore serves the busy and the free cases.
    busy->upgradeEnd = c.queueBusy ? 1000.0F : -1.0F;
    // The controls were made before the loop and must see each change, so the gates have to read
    // the record and the condition at every call and keep no earlier answer.
    record->buildings = {busy};
    EXPECT_EQ(controls.DoesMeetRequirements(c.target, 1), c.normal) << c.label;
    // The first case expects true although no gold is held and the farm's premium price is 20: the
    // instant gate covers row, queue and condition, and leaves the price out.
    EXPECT_EQ(controls.CanConstructInstant(c.target, 1), c.instant) << c.label;
  }
}

TEST_F(ResourceBuildingUIControlTest, AnyUpgradeInTheBaseIsTheConstructionInProgress) {
  ResourceBuildingUIControl controls(SLOT);
  EXPECT_FALSE(controls.IsConstructionInProgress());
  // Without a running upgrade the result is null and not a zero time, so callers have to test the
  // pointer before they use it.
  EXPECT_EQ(controls.GetConstructionTimeRemaining(nullptr), nullptr);
  EXPECT_EQ(controls.GetConstructionInstance(), Value(false));
  auto elsewhere = std::make_shared<FakeBuilding>(FARM, 1, 77, 2);
  // The end is a point on the real-time clock and not a duration, so it has to be built from the
  // current time to leave 30 s.
  elsewhere->upgradeEnd = library::Time::Default().RealTime() + 30.0F;
  record->upgrading = elsewhere;
  EXPECT_TRUE(controls.IsConstructionInProgress()) << "a building on another slot";
  EXPECT_EQ(controls.GetConstructionInstance(), Value(true));
  const library::ElapsedTime* remaining = controls.GetConstructionTimeRemaining(nullptr);
  ASSERT_NE(remaining, nullptr);
  // The building is at level 1, so the total comes from level 2 (600 s) and not from the 90 s of
  // level 1. With 30 s left, 570 s count as elapsed.
  EXPECT_EQ(remaining->Total(), 600.0F) << "the duration of the building's next level";
  // The clock keeps running between setting the end and reading it, so the remaining time is
  // compared with a tolerance of one second.
  EXPECT_NEAR(remaining->Remaining(), 30.0F, 1.0F);
  EXPECT_THROW(controls.BuildingID(), library::NotSupportedError) << "the controls build on a slot and name no building";
}

TEST_F(ResourceBuildingUIControlTest, TryBuildConstructsOnTheSlot_AndTheWindowOpensOnlyOnAnAttachedBuilding) {
  ResourceBuildingUIControl controls(SLOT);
  // TryBuild reports true although the fake returns no response task, so its result says that the
  // call was made, not that the building was finished.
  EXPECT_TRUE(controls.TryBuild(Selected(MINE), true, 1));
  EXPECT_FALSE(controls.TryBuild(MakeUI("Empty")->AddComponent<UIModelContextBase>(), false, 1));
  // A single entry proves that the context without a row never reached the manager. The last field
  // shows that the instant flag is passed on unchanged.
  EXPECT_EQ(base->built, (std::vector<Base::Build>{{MINE, SLOT, true}}));
  EXPECT_TRUE(controls.CloseWindowOnBuildSuccess());

  // The slot is looked up again on every call, so the same controls go through three stages here:
  // no slot, a bare slot, and a slot with a building.
  controls.HandleBuildSuccess();
  EXPECT_TRUE(windows->opened.empty()) << "no slot";
  base->slot = std::make_shared<Base::Slot>();
  controls.HandleBuildSuccess();
  EXPECT_TRUE(windows->opened.empty()) << "a slot without its building";
  // Level 0 already counts: an attached building is what opens the window, whatever level it has
  // reached.
  base->slot->building = std::make_shared<FakeBuilding>(MINE, 0, 1234, SLOT);
  controls.HandleBuildSuccess();
  // The count covers all three calls, so a window wrongly opened by one of the first two would
  // show up here as well.
  ASSERT_EQ(windows->opened.size(), 1U);
  const auto* info = dynamic_cast<const InfoUIData*>(windows->opened[0].get());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ID, 1234);
  EXPECT_EQ(info->BuildingType, MINE);
  EXPECT_TRUE(info->IsInfoState);
}

TEST_F(ResourceBuildingUIControlTest, TheListHoldsTheSlotTypesBuildings_AndFollowsTheBaseRecord) {
  auto provider = std::make_shared<ResourceBuildingListDataProvider>(FIELD, SLOT);
  EXPECT_EQ(provider->DataType(), "ResourceBuilding");
  int updates = 0;
  // The listener is added before Setup, so updates raised during Setup may already be counted. The
  // checks below therefore compare with an earlier reading and not with a fixed number.
  provider->OnDisplayDataUpdated.AddListener([&] { ++updates; });
  provider->Setup(center, tables);
  // The rows are fetched anew at each call, because a rebuild may replace them and a row kept from
  // before would show the old count. at() throws on a missing row or key.
  const auto count = [&](size_t pIndex) {
    return provider->FormattedDisplayData().at(pIndex)->at("InventoryCount");
  };
  ASSERT_EQ(provider->FormattedDisplayData().size(), 2U) << "the other slot type's building is left out";
  EXPECT_EQ(provider->FormattedDisplayData()[0]->at("Type"), Value(FARM));
  EXPECT_EQ(provider->FormattedDisplayData()[1]->at("Type"), Value(MINE));
  EXPECT_EQ(count(1), Value(int32_t{0}));
  EXPECT_TRUE(provider->FormattedDisplayData()[0]->at("Context").AsRecord<data::BuildingData>() != nullptr);
  // The pointer is borrowed from the provider, which holds the controls, so it must not be used
  // longer than the provider lives.
  auto* controls = dynamic_cast<ResourceBuildingUIControl*>(provider->ConstructionControls().get());
  ASSERT_NE(controls, nullptr);
  EXPECT_EQ(controls->SlotId(), SLOT);

  // Both buildings are mines, one at level 3 and one at level 0, and the mine is row 1. Its count
  // goes from 0 to 2.
  record->buildings = {std::make_shared<FakeBuilding>(MINE, 3, 1, 1), std::make_shared<FakeBuilding>(MINE, 0, 2, 2)};
  // The reading is taken after the record was edited, so the rise checked below can come only from
  // publishing the container again under the same key.
  const int before = updates;
  center->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, record);
  EXPECT_GT(updates, before) << "a change of the base record rebuilds the list";
  EXPECT_EQ(count(1), Value(int32_t{2})) << "buildings of any level count";

  provider->Purge();
  // The reading is taken after Purge, so an update raised by Purge itself would not disturb the
  // check. Publishing again must then leave the count exactly as it is.
  const int purged = updates;
  center->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, record);
  EXPECT_EQ(updates, purged) << "a purged list no longer follows the record";
}

}  // namespace
}  // namespace vyk::quillon
