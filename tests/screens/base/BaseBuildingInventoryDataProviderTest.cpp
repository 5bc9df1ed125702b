// The layout editor's tray lists on hand-made tables: which building types are listed and with
// which count, the condition rows, the costs, the props and the rebuilds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/Time.h"
#include "base/PlayerBaseManager.h"
#include "base/scene/BasePropHandler.h"
#include "core/DataCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "records/StringUtil.h"
#include "screens/base/editor/BaseBuildingInventoryDataProvider.h"
#include "tests/app/NullGameData.h"
#include "platform/engine/GameObject.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Feeds hand-made building, condition and variable tables, together with fake slots and holdings,
// to the tray's providers and reads back the entries they format. Setup gives a provider the
// static tables and the data center. Slots and holdings reach it through containers in that
// center, so a test changes a fake's fields and then creates the container again to announce the
// change. The conditions are answered by an evaluator bound in the container. Entries are looked
// up afresh after each change, since a rebuild replaces what the list shows.
constexpr int32_t FIELD = 3;
constexpr int32_t HQ_SLOT = 4;
constexpr int32_t FARM = 40, HQ = 41, FOB = 42, WALL = 43, LOCKED = 44, CHAINED = 45, LOCKED_WALL = 46;

// Makes a building with level 1 alone. The filter tag follows from pMoveable, "Defense" for
// movable rows and "Economy" for the rest, so checking a tab also checks which kind of building
// marked it.
data::BuildingData Row(int32_t pType, int32_t pSlotType, bool pMoveable, std::string pName, std::string pCondition = "",
                       int32_t pDuration = 60, std::vector<data::Obtainable> pCosts = {}) {
  data::BuildingData row;
  row.Type = pType;
  row.SlotType = pSlotType;
  row.Moveable = pMoveable;
  row.DebugName = std::move(pName);
  // The display package, the level map and the requirement are optional, so each has to be created
  // before anything is written into it.
  row.DisplayPackage.emplace();
  row.DisplayPackage->contents.try_emplace("FilterTag", std::string(pMoveable ? "Defense" : "Economy"));
  row.dataByLevel.emplace();
  data::BuildingLevelData level;
  level.LevelID = 1;
  level.RequirementToUpgrade.emplace();
  level.RequirementToUpgrade->Duration = pDuration;
  // An empty name leaves the condition unset, which makes a row without a condition different from
  // one that names an empty condition.
  if (!pCondition.empty()) level.RequirementToUpgrade->Condition = std::move(pCondition);
  level.RequirementToUpgrade->costs = std::move(pCosts);
  row.dataByLevel->insert_or_assign(1, level);
  return row;
}

// Each name in pOthers becomes a link to another row, with the target's reference in SubType.
// Without names the row has an empty list and counts as a leaf.
data::ConditionData ConditionRow(std::string pReference, std::vector<std::string> pOthers = {}) {
  data::ConditionData row;
  row.Reference = pReference;
  row.conditions.emplace();
  for (auto& other : pOthers) {
    data::Condition link;
    link.Type = "OtherConditionIsTrue";
    link.SubType = std::move(other);
    row.conditions->push_back(link);
  }
  return row;
}

class TrayTables final : public testing::NullGameData {
 public:
  // The base supply is the one thing that varies between tests. With the default of 3, movable
  // types count 3.
  explicit TrayTables(int64_t pBaseSupply = 3) {
    data::BuildingDataStorage buildings;
    // The rows differ in one respect at a time: the farm has a cost of 100 and no build time,
    // while the headquarters and the forward operating base are told apart by slot type. The walls
    // use slot type 13, for which Slots reports nothing free, so their count can come only from
    // the supply.
    buildings.buildings = std::vector<data::BuildingData>{
        Row(FARM, FIELD, false, "Farm", "", 0, {{1, 0, 100}}),
        Row(HQ, HQ_SLOT, false, "Hq"),
        Row(FOB, StringUtil::GetStringHash("ForwardOperatingBase"), false, "Fob"),
        Row(WALL, FIELD + 10, true, "Wall"),
        Row(LOCKED, FIELD, false, "Locked", "NeverMet"),
        Row(CHAINED, FIELD, false, "Chained", "Both"),
        Row(LOCKED_WALL, FIELD + 10, true, "LockedWall", "NeverMet"),
    };
    buildingTable = std::make_shared<BuildingGameData>(std::move(buildings));
    data::ConditionDataStorage conditions;
    conditions.conditionsByRef.insert_or_assign("NeverMet", ConditionRow("NeverMet"));
    // Covers the four ways a link can end: a leaf that holds, a leaf that fails, a row that links
    // to itself and a name with no row. Only the two leaves should become condition rows.
    conditions.conditionsByRef.insert_or_assign("Both", ConditionRow("Both", {"Met", "NeverMet", "Loop", "Missing"}));
    conditions.conditionsByRef.insert_or_assign("Met", ConditionRow("Met"));
    // Links to itself, so a walk that did not remember the rows it had visited would never end.
    conditions.conditionsByRef.insert_or_assign("Loop", ConditionRow("Loop", {"Loop"}));
    conditionTable = std::make_shared<ConditionGameData>(std::make_shared<const data::ConditionDataStorage>(std::move(conditions)));
    data::GameVariablesDataStorage variables;
    variables.PlayerVariableByName.insert_or_assign(
        "BaseSupply", data::PlayerVariable("BaseSupply", 1, std::make_shared<data::BoostableLong>(pBaseSupply, std::vector<int32_t>{}, "Player")));
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
  }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const ConditionGameData> Conditions() const override { return conditionTable; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }
  std::shared_ptr<const BuildingGameData> buildingTable;
  std::shared_ptr<const ConditionGameData> conditionTable;
  std::shared_ptr<const GameVariablesGameData> variableTable;
};

// Conditions named "Met" hold; every other fails.
class Evaluator final : public IConditionEvaluator {
 public:
  // Throws so that code under test that asks for the fluid context fails loudly and does not run
  // on with a made-up one.
  SimFluidContext& Context() override { throw std::logic_error("no fluid context"); }
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>&) override { return pCondition == "Met"; }
  // The failure list is left untouched, so a caller learns the result from the return value alone.
  bool EvaluateCondition(const std::string& pCondition, Failures*) override { return pCondition == "Met"; }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return false; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return false; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return false; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return false; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
};

// The field has `free` slots in the slot table and none in the scene; the headquarters' slot
// type has one in the scene.
class Slots final : public PlayerBaseSlotSharedData {
 public:
  std::shared_ptr<IPlayerBaseSlot> GetSlot(int32_t) const override { return nullptr; }
  void GetAllSlots(std::vector<std::shared_ptr<IPlayerBaseSlot>>&) const override {}
  std::shared_ptr<IPlayerBaseSlot> GetSlotOfType(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<IPlayerBaseSlot>> GetSlotsOfType(int32_t pSlotType) const override {
    // One null slot is enough, because the number of slots in the scene is what the test relies
    // on. Code that dereferenced the element would crash here.
    if (pSlotType == HQ_SLOT) return {nullptr};
    return {};
  }
  int32_t GetAvailableSlotOfType(int32_t) const override { return -1; }
  // The free count applies to the field alone. Any other slot type, the walls' included, has none.
  int32_t GetAvailableSlotCountForType(int32_t pSlotType) const override { return pSlotType == FIELD ? free : 0; }
  // Changing this announces nothing. A test has to create the slot container again before a
  // provider can react.
  int32_t free = 2;
};

class Holdings final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  // Returns the amount of the first matching entry, or 0 when none matches, so something not held
  // reads the same as something used up.
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    for (const auto& entry : held) {
      if (entry.Type == pType && entry.SubType == pSubType) return entry.Amount;
    }
    return 0;
  }
  // Appends to the output and does not clear it, so entries already in the caller's vector stay.
  void GetObtainablesForType(int32_t pType, std::vector<data::Obtainable>& pOutput) const override {
    for (const auto& entry : held) {
      if (entry.Type == pType) pOutput.push_back(entry);
    }
  }
  // The first entry pays the farm's cost, 150 held against 100 needed. The second is the prop of
  // subtype 5, owned three times.
  std::vector<data::Obtainable> held{{1, 0, 150}, {10, 5, 3}};
};

class BaseBuildingInventoryDataProviderTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    container.BindInstance<IConditionEvaluator>(std::make_shared<Evaluator>());
    BindingFixture::SetUp();
    // The expected labels "Supply" and "Instant" come from these texts, so a label that used the
    // bare key would fail.
    UseTexts({{"SUPPLY", "Supply"}, {"INSTANT_TEXT", "Instant"}});
    center->CreateDataContainer<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY, slots);
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, holdings);
  }
  // Searches the current list by building type and returns null when the type is not listed. The
  // lookup uses find because an entry need not have a "Type" key.
  library::ValueDictionaryPtr Entry(int32_t pType) const {
    for (const auto& entry : provider.FormattedDisplayData()) {
      const auto type = entry->find("Type");
      if (type != entry->end() && type->second == Value(pType)) return entry;
    }
    return nullptr;
  }
  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<TrayTables> tables = std::make_shared<TrayTables>();
  std::shared_ptr<Slots> slots = std::make_shared<Slots>();
  std::shared_ptr<Holdings> holdings = std::make_shared<Holdings>();
  // Declared last and so destroyed first, before the center, the tables and the shared data it was
  // set up with.
  BaseBuildingInventoryDataProvider provider;
};

TEST_F(BaseBuildingInventoryDataProviderTest, WhichTypesAreListed_AndWithWhichCount) {
  provider.Setup(center, tables);
  EXPECT_EQ(provider.DataType(), "BaseBuildings");
  EXPECT_EQ(Entry(HQ), nullptr) << "its slot type is in the scene";
  EXPECT_EQ(Entry(FOB), nullptr) << "forward operating bases are never listed";
  // Count and availability are separate columns because they can disagree: the locked wall counts
  // the full supply of 3 and still cannot be built.
  struct Case {
    int32_t type;
    int32_t count;
    const char* label;
    bool available;
  } cases[] = {
      {FARM, 2, "2", true},        // two free slots, costs held
      {WALL, 3, "Supply", true},   // movable: the base supply, whatever the slots
      {LOCKED, 0, "0", false},     // its condition fails
      {CHAINED, 0, "0", false},    // one of its linked conditions fails
      {LOCKED_WALL, 3, "Supply", false},  // movable: the supply counts, the condition still fails
  };
  for (const auto& c : cases) {
    const auto entry = Entry(c.type);
    // Fatal, since the lines below dereference the entry. The streamed type tells which row was
    // missing.
    ASSERT_NE(entry, nullptr) << c.type;
    EXPECT_EQ(entry->at("InventoryCount"), Value(c.count)) << c.type;
    EXPECT_EQ(entry->at("InventoryLabel"), Value(std::string(c.label))) << c.type;
    EXPECT_EQ(entry->at("Level"), Value(int32_t{1}));
    EXPECT_EQ(entry->at("Available"), Value(c.available)) << c.type;
  }
  EXPECT_EQ(Entry(FARM)->at("Available"), Value(true));
  // The farm's duration is 0, which shows the instant text in place of a formatted time.
  EXPECT_EQ(Entry(FARM)->at("BuildTime"), Value(std::string("Instant")));
  // The row uses the default duration of 60. The expectation calls the same formatter, so it does
  // not depend on how the time is worded.
  EXPECT_EQ(Entry(LOCKED)->at("BuildTime"), Value(GameText::GetTimeAmountStringFrom(60)));
  EXPECT_EQ(Entry(LOCKED)->at("Available"), Value(false));
  // The tag is a prefix followed by the row's debug name, so renaming a row in the table changes
  // it too.
  EXPECT_EQ(Entry(FARM)->at("AvailableScriptingTag"), Value(std::string("Available_Farm")));
  EXPECT_EQ(Entry(FARM)->at("UnavailableScriptingTag"), Value(std::string("Unavailable_Farm")));
  EXPECT_EQ(Entry(FARM)->at("FilterTag"), Value(std::string("Economy")));
}

TEST_F(BaseBuildingInventoryDataProviderTest, ConditionRowsFollowTheirLinks_AndCostRowsTellWhatIsHeld) {
  provider.Setup(center, tables);
  const auto chained = Entry(CHAINED);
  ASSERT_NE(chained, nullptr);
  EXPECT_EQ(chained->at("MeetsAllConditions"), Value(false));
  const auto rows = chained->at("Conditions").AsList();
  ASSERT_TRUE(rows);
  // Fatal, because both rows are indexed next.
  ASSERT_EQ(rows->size(), 2U) << "the two leaves; the loop and the missing row add none";
  // The rows keep the order of the links in "Both", so "Met" is first and "NeverMet" second.
  EXPECT_EQ(rows->at(0).AsDictionary()->at("RequirementMet"), Value(true));
  EXPECT_EQ(rows->at(1).AsDictionary()->at("RequirementMet"), Value(false));
  EXPECT_EQ(rows->at(0).AsDictionary()->at("ShowGoto"), Value(false));

  const auto costs = Entry(FARM)->at("Costs").AsList();
  ASSERT_TRUE(costs);
  ASSERT_EQ(costs->size(), 1U);
  const auto cost = costs->at(0).AsDictionary();
  EXPECT_EQ(cost->at("AmountOwned"), Value(int64_t{150}));
  EXPECT_EQ(cost->at("AmountNeeded"), Value(int64_t{100}));
  // 150 held covers the 100 needed, so the colour is positive. The change to 50 below turns both
  // the colour and the availability around.
  EXPECT_EQ(cost->at("HasEnoughColorID"), Value(std::string("PositiveColor")));
  EXPECT_EQ(cost->at("RequirementMet"), Value(true));

  // Replaces the whole list, so the prop is gone as well. Nothing is announced until the container
  // is created again on the next line.
  holdings->held = {{1, 0, 50}};
  center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, holdings);
  // The entry is fetched again, since the one read earlier may describe the state before the
  // rebuild.
  const auto poorer = Entry(FARM)->at("Costs").AsList()->at(0).AsDictionary();
  EXPECT_EQ(poorer->at("HasEnoughColorID"), Value(std::string("NegativeColor"))) << "an inventory change rebuilds the list";
  EXPECT_EQ(Entry(FARM)->at("Available"), Value(false));
}

TEST_F(BaseBuildingInventoryDataProviderTest, PropsFollowTheBuildings_AndAMarkedTabStaysMarked) {
  provider.Setup(center, tables);
  const auto& list = provider.FormattedDisplayData();
  ASSERT_FALSE(list.empty());
  // Props come after all buildings, so the last entry is the prop and needs no search.
  const auto prop = list.back();
  EXPECT_EQ(prop->at("SubType"), Value(int32_t{5}));
  EXPECT_EQ(prop->at("InventoryCount"), Value(int32_t{3}));
  EXPECT_EQ(prop->at("Available"), Value(true));
  // Held by reference, so the later checks see the tags as they are after the rebuild and not a
  // copy from before it.
  const auto& tags = provider.FilterTagsWithConstructables();
  EXPECT_NE(std::find(tags.begin(), tags.end(), "Economy"), tags.end());
  EXPECT_NE(std::find(tags.begin(), tags.end(), "Defense"), tags.end());

  slots->free = 0;
  // The holdings are emptied without being announced. The slot container created next triggers the
  // rebuild, and with no free slot the farm counts 0.
  holdings->held.clear();
  center->CreateDataContainer<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY, slots);
  EXPECT_EQ(Entry(FARM)->at("InventoryCount"), Value(int32_t{0})) << "a slot change rebuilds the list";
  EXPECT_NE(std::find(tags.begin(), tags.end(), "Economy"), tags.end()) << "the tab stays marked";

  // The list itself survives the purge, so the farm can still be found. Its count stays 0 although
  // 5 slots are free by then, which proves that the provider no longer listens.
  provider.Purge();
  slots->free = 5;
  center->CreateDataContainer<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY, slots);
  EXPECT_EQ(Entry(FARM)->at("InventoryCount"), Value(int32_t{0})) << "purged: no more rebuilds";
}

TEST_F(BaseBuildingInventoryDataProviderTest, ThePropsListCountsTheOwnedProps) {
  BasePropsInventoryDataProvider props;
  props.Setup(center, tables);
  EXPECT_EQ(props.DataType(), "BaseProps");
  // Two things are held but one entry is expected, because only holdings of type 10 are props.
  // Adding subtype 6 below makes it two.
  ASSERT_EQ(props.FormattedDisplayData().size(), 1U);
  EXPECT_EQ(props.FormattedDisplayData()[0]->at("InventoryCount"), Value(int64_t{3}));
  holdings->held.push_back({10, 6, 1});
  center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, holdings);
  EXPECT_EQ(props.FormattedDisplayData().size(), 2U);
}

// Without base supply no movable type can be placed; its label still names the supply.
TEST_F(BaseBuildingInventoryDataProviderTest, WithoutBaseSupplyEveryMovableTypeCountsNone) {
  // A supply of 0 replaces the default of 3. The fixture makes a new provider for each test, so no
  // tab is still marked from an earlier, richer setup.
  provider.Setup(center, std::make_shared<TrayTables>(0));
  for (const int32_t type : {WALL, LOCKED_WALL}) {
    const auto entry = Entry(type);
    ASSERT_NE(entry, nullptr) << type;
    EXPECT_EQ(entry->at("InventoryCount"), Value(int32_t{0})) << type;
    EXPECT_EQ(entry->at("InventoryLabel"), Value(std::string("Supply"))) << type;
    EXPECT_EQ(entry->at("Available"), Value(false)) << type;
  }
  const auto& tags = provider.FilterTagsWithConstructables();
  // Only movable rows have the "Defense" tag, so nothing else in the tables could mark this tab.
  EXPECT_EQ(std::find(tags.begin(), tags.end(), "Defense"), tags.end()) << "no movable type to build: its tab is not marked";
}

// The props the base holds count against the owned ones: the base's prop events rebuild the
// prop entries as props are placed and removed.
TEST_F(BaseBuildingInventoryDataProviderTest, PlacedPropsCountAgainstTheOwnedOnes) {
  auto manager = std::make_shared<PlayerBaseManager>(PlayerBaseManager::Services{}, library::Time::Default());
  // Bound before Setup, so the provider can find the manager and count the props that are already
  // placed.
  container.BindInstance<IPlayerBaseManager>(manager);
  std::vector<engine::GameObject*> placed;
  // Saves a prop of subtype 5 with the manager and gives the handler the id it returns, which ties
  // the object to its saved record. The object is remembered for the clean-up at the end.
  const auto place = [&] {
    auto* prop = engine::GameObject::Create("Prop")->AddComponent<BasePropHandler>();
    placed.push_back(prop->gameObject());
    prop->SetInstanceId(manager->SaveNewProp(5, "Props/Crate", prop->gameObject(), "base"));
  };
  place();
  place();
  provider.Setup(center, tables);
  // Reads the last entry on each call, so every check sees the list as the latest prop event left
  // it.
  const auto prop = [&] { return provider.FormattedDisplayData().back(); };
  ASSERT_EQ(prop()->at("SubType"), Value(int32_t{5}));
  EXPECT_EQ(prop()->at("InventoryCount"), Value(int32_t{1})) << "three owned, two placed";
  EXPECT_EQ(prop()->at("InventoryLabel"), Value(int32_t{1}));
  EXPECT_EQ(prop()->at("Available"), Value(true));
  // Placed after Setup, so the count can only fall to 0 through the manager's event. No data
  // container is created again here.
  place();
  EXPECT_EQ(prop()->at("InventoryCount"), Value(int32_t{0})) << "the third placed";
  EXPECT_EQ(prop()->at("Available"), Value(false));
  ASSERT_NE(Entry(FARM), nullptr) << "the buildings are kept";
  // Destroyed at once and not at the end of a frame, so the next check already sees 3 owned less 2
  // placed, which is 1.
  engine::DestroyImmediate(placed.back());
  // Taken off the list so that the loop at the end does not destroy the same object twice.
  placed.pop_back();
  EXPECT_EQ(prop()->at("InventoryCount"), Value(int32_t{1})) << "a removed prop counts again";
  // Purged before the remaining props are destroyed, so their removal no longer causes rebuilds.
  provider.Purge();
  for (engine::GameObject* object : placed) engine::DestroyImmediate(object);
}

}  // namespace
}  // namespace vyk::quillon
