// The requirement and cost panels: condition rows flattened through the conditions they name
// (cycles and missing rows included), the cost rows' amounts and colours, and the building level
// panel's queue-busy rows and keys.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/Time.h"
#include "binding/context/UIModelContextBase.h"
#include "core/DataCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SlotZoneGameData.h"
#include "data/text/GameText.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/SlotZoneRubbleSharedData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "records/CSVToJSONUtil.h"
#include "records/ConditionDataStorage.h"
#include "screens/base/BuildingUpgradeRequirementsUI.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/support/TestTexts.h"

namespace vyk::quillon {
namespace {

using library::Value;

// The building type id and two resource subtypes shared by the tables, the fake inventory and the
// test rows. GOLD and FOOD mean something only together with type 1, the "Resource" type
// registered below, so an obtainable is written as {1, FOOD, amount}.
constexpr int32_t FARM = 4;
constexpr int32_t GOLD = 2;
constexpr int32_t FOOD = 0;

// Makes a link rather than a test of its own: SubType carries the Reference of another condition
// row, which is what lets the rows added to PanelTables form chains, cycles and dangling names.
data::Condition Other(const std::string& pReference) {
  data::Condition condition;
  condition.Type = "OtherConditionIsTrue";
  condition.SubType = pReference;
  return condition;
}

// Holds just enough game data for the panel. The names used here must agree with the text ids in
// SetUp and with the ids the fakes below return, because each display text is reached through a
// chain of lookups.
class PanelTables final : public testing::NullGameData {
 public:
  PanelTables() {
    data::GameVariablesDataStorage variables;
    // The limit of 1 is what the queue test counts on: with no busy building there is room, and a
    // single busy one fills the queue. The key keeps its spelling in both places.
    variables.PlayerVariableByName.insert_or_assign(
        "MaxSimulataneousBuildingActions",
        data::PlayerVariable("MaxSimulataneousBuildingActions", 1, std::make_shared<data::BoostableLong>(1, std::vector<int32_t>{}, "Player")));
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
    data::BuildingData farm;
    farm.Type = FARM;
    farm.DisplayPackage.emplace();
    farm.DisplayPackage->contents["LocNameReference"] = std::string("FARM_NAME");
    data::BuildingDataStorage buildings;
    buildings.buildings = std::vector<data::BuildingData>{farm};
    buildingTable = std::make_shared<const BuildingGameData>(std::move(buildings));
    data::DisplayPackageDataStorage packages;
    // Each package is stored under the hash of its name and holds a text id, not the text. For
    // example "QueueBusyUnlocking" leads to BUSY_UNLOCKING, which SetUp maps to "Clearing
    // {zoneName}".
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"QueueBusyUpgrading", "BUSY_UPGRADING"}, {"QueueBusyDemolishing", "BUSY_DEMOLISHING"}, {"QueueBusyUnlocking", "BUSY_UNLOCKING"}}) {
      data::DisplayPackageData package;
      package.contents["LocNameReference"] = text;
      packages.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash(name), package);
    }
    packageTable = std::make_shared<const DisplayPackageGameData>(std::move(packages));
    data::SlotZoneData zone;
    // Must equal what Zone::ZoneId returns, since the unlock row's "East gate" comes from this
    // row's text id.
    zone.Id = 6;
    zone.NameTextID = "ZONE_SIX";
    data::SlotZoneGameDataStorage zones;
    zones.zones = std::vector<std::optional<data::SlotZoneData>>{zone};
    zoneTable = std::make_shared<const SlotZoneGameData>(std::move(zones));
    data::GlobalTypeGameDataStorage types;
    types.typeById.insert_or_assign(1, std::string("Resource"));
    types.idByType.insert_or_assign("Resource", 1);
    types.resourceIdByType.insert_or_assign("Gold", GOLD);
    // The type needs its full qualification inside this class, because the accessor of the same
    // name below hides it.
    typeTable = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(std::move(types));
  }
  // An unknown reference gives null instead of failing, which is how the flattening test gets its
  // "missing" row.
  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const override {
    auto found = conditions.find(pReference);
    return found != conditions.end() ? found->second : nullptr;
  }
  // With no conditions given, the row's own list is left untouched, which makes it a leaf. Adding
  // the same reference again replaces the entry, while pointers handed out earlier keep the old
  // row.
  void Add(const std::string& pReference, std::vector<data::Condition> pConditions = {}) {
    auto condition = std::make_shared<data::ConditionData>();
    condition->Reference = pReference;
    if (!pConditions.empty()) condition->conditions = std::move(pConditions);
    conditions[pReference] = condition;
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packageTable; }
  std::shared_ptr<const SlotZoneGameData> SlotZone() const override { return zoneTable; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return typeTable; }

  std::map<std::string, std::shared_ptr<const data::ConditionData>> conditions;
  std::shared_ptr<const GameVariablesGameData> variableTable;
  std::shared_ptr<const BuildingGameData> buildingTable;
  std::shared_ptr<const DisplayPackageGameData> packageTable;
  std::shared_ptr<const SlotZoneGameData> zoneTable;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> typeTable;
};

// A level 1 farm whose state is set only through its two end times. They are absolute readings of
// the clock behind Now(), and -1 stands for nothing running.
class Farm final : public IPlayerBaseBuilding {
 public:
  explicit Farm(int64_t pId) : id(pId) {}
  int32_t BuildingType() const override { return FARM; }
  int32_t BuildingLevel() const override { return 1; }
  int64_t UniqueId() const override { return id; }
  float UpgradeTimestamp() const override { return upgradeEnd; }
  float DemolitionTimestamp() const override { return demolitionEnd; }
  int64_t id;
  float upgradeEnd = -1.0F;
  float demolitionEnd = -1.0F;
};

class Base final : public PlayerBaseSharedData {
 public:
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t) const override { return nullptr; }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    pOutput.insert(pOutput.end(), farms.begin(), farms.end());
  }
  // Takes the first upgrading farm in list order without comparing end times, so a test with
  // several upgrades has to list the soonest one first.
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override {
    for (const auto& farm : farms) {
      if (farm->IsBeingUpgraded()) return farm;
    }
    return nullptr;
  }
  std::vector<std::shared_ptr<Farm>> farms;
};

class Zone final : public ISlotZoneRubble {
 public:
  int32_t ZoneId() const override { return 6; }
  float UnlockingTimestamp() const override { return end; }
  float end = -1.0F;
};

class Zones final : public SlotZoneRubbleSharedData {
 public:
  // Null unless the zone is unlocking, so a test starts an unlock just by giving the zone an end
  // time in the future.
  std::shared_ptr<ISlotZoneRubble> GetNextUnlockedZone() const override { return zone->IsUnlocking() ? zone : nullptr; }
  std::shared_ptr<Zone> zone = std::make_shared<Zone>();
};

class Held final : public InventorySharedData {
 public:
  // Derived from the quantity so the two answers can't disagree: food at 100 is held, gold at 0 is
  // not, and an unlisted pair counts as 0.
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    return pType == 1 && pSubType == FOOD ? food : pType == 1 && pSubType == GOLD ? gold : 0;
  }
  int64_t food = 100;
  int64_t gold = 0;
};

class RequirementPanelsTest : public ::testing::Test {
 protected:
  // The fakes are registered under their interface types, yet the fixture keeps pointers to the
  // same objects. A test can therefore change farms, the zone or the holdings after this has run
  // and the panel sees it on its next Setup.
  void SetUp() override {
    testing::UseTexts({{"FARM_NAME", "Farm"}, {"ZONE_SIX", "East gate"}, {"BUSY_UPGRADING", "Upgrading {buildingName}"},
                       {"BUSY_DEMOLISHING", "Tearing down {buildingName}"}, {"BUSY_UNLOCKING", "Clearing {zoneName}"}});
    library::DataCenter::Create();
    center = library::DataCenter::Instance();
    center->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, std::shared_ptr<PlayerBaseSharedData>(base));
    center->CreateDataContainer<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY, std::shared_ptr<SlotZoneRubbleSharedData>(zones));
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(held));
    panel.DataCenter = center;
    panel.GameData = tables;
    panel.ConditionEvaluator = evaluator;
    panel.Context = engine::GameObject::CreateUI("Panel")->AddComponent<UIModelContextBase>();
  }
  // The fixture drops its own reference before the global instance is destroyed, and the texts are
  // cleared because they are held globally and would carry over into the next test.
  void TearDown() override {
    center.reset();
    library::DataCenter::Destroy();
    GameText::Clear();
  }
  library::ValueListPtr List(const char* pKey) const {
    Value list;
    return panel.Context->SearchWithKey(pKey, list, false) ? list.AsList() : nullptr;
  }
  // The two markers keep a key that was never written apart from one holding another type. A
  // boolean or a number reads as "<not text>", so such values need to be read directly.
  std::string Text(const char* pKey) const {
    Value value;
    if (!panel.Context->SearchWithKey(pKey, value, false)) return "<none>";
    const std::string* text = value.GetIf<std::string>();
    return text != nullptr ? *text : "<not text>";
  }
  // Only for condition rows: at() throws when a row has no "Context".
  static std::string Reference(const Value& pRow) {
    const auto condition = pRow.AsDictionary()->at("Context").AsRecord<const data::ConditionData>();
    return condition ? condition->Reference.value_or("") : std::string("<not a condition>");
  }
  static std::string At(const Value& pRow, const char* pKey) {
    const auto row = pRow.AsDictionary();
    auto found = row->find(pKey);
    if (found == row->end()) return "<none>";
    const std::string* text = found->second.GetIf<std::string>();
    return text != nullptr ? *text : "<not text>";
  }
  float Now() const { return library::Time::Default().RealTime(); }

  // Declared first so that it is built before the panel and the fakes and destroyed after them.
  engine::Engine engine;
  std::shared_ptr<library::IDataCenter> center;
  std::shared_ptr<PanelTables> tables = std::make_shared<PanelTables>();
  std::shared_ptr<Base> base = std::make_shared<Base>();
  std::shared_ptr<Zones> zones = std::make_shared<Zones>();
  std::shared_ptr<Held> held = std::make_shared<Held>();
  std::shared_ptr<productiontest::SetEvaluator> evaluator = std::make_shared<productiontest::SetEvaluator>();
  BuildingUpgradeRequirementsUI panel;
};

TEST_F(RequirementPanelsTest, ConditionsNamingOthersStandForTheirLeaves_ACycleAndAMissingRowAddNothing) {
  // root -> (met, branch); branch -> (unmet, root again, a missing row, met again).
  tables->Add("root", {Other("met"), Other("branch")});
  tables->Add("branch", {Other("unmet"), Other("root"), Other("missing"), Other("met")});
  tables->Add("met");
  tables->Add("unmet");
  // Names only itself, so it has no leaf to stand for it and yields no row.
  tables->Add("self", {Other("self")});
  evaluator->met = {"met", "earlier"};
  library::ValueList rows;
  auto earlier = std::make_shared<library::ValueDictionary>();
  earlier->insert_or_assign("Context", Value::Record(tables->GetConditionData("met")));
  // This row's flag is the text "True" while new condition rows carry booleans. The ordering has
  // to understand both, or this row would not land among the met ones.
  earlier->insert_or_assign("RequirementMet", Value(std::string("True")));
  rows.emplace_back(Value(earlier));
  // Named through the base class because the panel's own Setup takes a building row and a level.
  panel.RequirementsUI::Setup();
  panel.BuildRequirementsContext(rows, {tables->GetConditionData("root"), nullptr, tables->GetConditionData("self")});
  ASSERT_EQ(rows.size(), 4U) << "the earlier row and three leaves: met, unmet, met";
  EXPECT_EQ(Reference(rows[0]), "unmet") << "unmet first";
  EXPECT_EQ(rows[0].AsDictionary()->at("RequirementMet"), Value(false)) << "a condition row's flag is a boolean";
  // Compares pointers, so the row must be the very same dictionary and not a rebuilt copy. It
  // comes before the two new met rows because it was in the list first.
  EXPECT_EQ(rows[1].AsDictionary(), earlier) << "the rows already in the list are ordered with the new ones";
  EXPECT_EQ(Reference(rows[2]), "met");
  EXPECT_EQ(rows[2].AsDictionary()->at("RequirementMet"), Value(true));
  EXPECT_EQ(Reference(rows[3]), "met") << "a leaf reached twice is listed twice";
  EXPECT_EQ(rows[2].AsDictionary()->at("ShowGoto"), Value(false));
  EXPECT_NE(At(rows[2], "DescriptionText"), "<none>");
}

TEST_F(RequirementPanelsTest, CostRowsCarryTheirAmountsAndColours) {
  struct Case {
    int64_t needed;
    const char* met;
    const char* colour;
  };
  // With 100 food held, needing 100 is still met and 101 is the first amount that isn't. Needing 0
  // is a third state with no colour key at all, and these flags are texts, unlike those of
  // condition rows.
  const Case cases[] = {{0, "ZeroAmount", "<none>"}, {100, "True", "PositiveColor"}, {101, "False", "NegativeColor"}};
  panel.RequirementsUI::Setup();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.needed);
    const auto row = panel.GetObtainableCostItemContext(data::Obtainable{1, FOOD, c.needed});
    EXPECT_EQ(At(Value(row), "RequirementMet"), c.met);
    EXPECT_EQ(At(Value(row), "RequirementMetColor"), c.colour);
    EXPECT_EQ(At(Value(row), "AmountOwnedAndNeeded"), "100 / " + std::to_string(c.needed));
    EXPECT_EQ(row->at("AmountOwned"), Value(int64_t{100}));
    EXPECT_EQ(row->at("AmountNeeded"), Value(c.needed));
  }
}

TEST_F(RequirementPanelsTest, TheQueueBusyRowsOnlyWhileTheQueueIsFull_OnePerKindInOrder) {
  data::BuildingData row;
  row.Type = FARM;
  data::BuildingLevelData level;
  level.LevelID = 2;
  // One builder and no busy building: the queue has room, even while a zone unlock runs.
  zones->zone->end = Now() + 10.0F;
  panel.Setup(row, level);
  // The list must exist even with nothing in it; a missing key would give null here.
  ASSERT_TRUE(List("RequirementsList"));
  EXPECT_TRUE(List("RequirementsList")->empty());

  auto farm = std::make_shared<Farm>(40);
  farm->upgradeEnd = Now() + 30.0F;
  base->farms = {farm, std::make_shared<Farm>(41)};
  // The end times run against the expected order: the zone ends after 10 seconds, the demolition
  // after 20 and the upgrade after 30, yet the rows come out as upgrade, demolition, unlock. They
  // are ordered by kind, not by time left.
  base->farms[1]->demolitionEnd = Now() + 20.0F;
  panel.Setup(row, level);
  const auto rows = List("RequirementsList");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3U);
  EXPECT_EQ(At(rows->at(0), "RequirementText"), "Upgrading Farm");
  EXPECT_EQ(At(rows->at(1), "RequirementText"), "Tearing down Farm");
  EXPECT_EQ(At(rows->at(2), "RequirementText"), "Clearing East gate");
  for (const Value& busy : *rows) EXPECT_EQ(busy.AsDictionary()->at("RequirementMet"), Value(false));
  const float* remaining = rows->at(0).AsDictionary()->at("TimeRemaining").GetIf<float>();
  ASSERT_NE(remaining, nullptr);
  // The tolerance allows for the clock moving on between setting the end time and building the
  // row.
  EXPECT_NEAR(*remaining, 30.0F, 0.01F);
  EXPECT_EQ(Text("AllRequirementsMet"), "False") << "a busy row is never met";
  EXPECT_EQ(Text("RequirementsAreEmpty"), "False");
}

// Starts from a level with no requirement data, where every summary flag reads "True" and no cost
// is written, then sets up the same panel again with premium costs.
TEST_F(RequirementPanelsTest, AnEmptyLevelIsMetAndAffordable_AndCostIsWrittenOnlyForAGoldPremium) {
  data::BuildingData row;
  row.Type = FARM;
  data::BuildingLevelData level;
  level.LevelID = 2;
  panel.Setup(row, level);
  EXPECT_EQ(Text("RequirementsAreEmpty"), "True");
  EXPECT_EQ(Text("AllRequirementsMet"), "True");
  EXPECT_EQ(Text("CanAfford"), "True");
  EXPECT_EQ(Text("CanAffordGold"), "True");
  EXPECT_EQ(Text("Cost"), "<none>");

  level.RequirementToUpgrade.emplace();
  // Cost takes the gold entry alone: 30, not the 5 food listed before it nor the sum of 35.
  level.RequirementToUpgrade->premiumCosts = std::vector<data::Obtainable>{{1, FOOD, 5}, {1, GOLD, 30}};
  panel.Setup(row, level);
  Value cost;
  ASSERT_TRUE(panel.Context->SearchWithKey("Cost", cost, false));
  // The cost is stored as a 64-bit number, so Text() would only report "<not text>".
  ASSERT_NE(cost.GetIf<int64_t>(), nullptr);
  EXPECT_EQ(*cost.GetIf<int64_t>(), 30);
  EXPECT_EQ(Text("CanAffordGold"), "False") << "no gold held";
  // Premium costs on their own are enough for the level to stop counting as empty.
  EXPECT_EQ(Text("RequirementsAreEmpty"), "False");
}

}  // namespace
}  // namespace vyk::quillon
