// The building level table's production, unlocked-items and capacity columns over a building
// whose levels name manufacturing shops: what each level shows and which levels count as
// changed, with the bulk-order limits raised by the player's boosts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "binding/context/UIModelContextBase.h"
#include "core/DataCenter.h"
#include "data/core/BoostSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "screens/base/InfoLevelTable.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Computes table columns for buildings with made-up levels and checks each level's entry and its
// change flag. ShopTables gives shops whose items carry a boostable order limit, and Factory makes
// one building level for each shop name. The fixture's Column hands a component those tables and a
// data center, into which Boost can put a player boost beforehand. The production test builds its
// own levels and takes its game data through the dependency container instead.
constexpr int32_t UNIT = 3;
constexpr int32_t HARVESTER = 1;
constexpr int32_t SENTRY = 2;
constexpr int32_t TANK = 4;
constexpr int32_t BULK_BOOST = 77;

// Every item names BULK_BOOST as its boost, so one player boost raises all limits together: an
// additive 5 turns 20 into 25 and 0 into 5.
data::ManufacturingMerchandise Item(int32_t pSubType, int64_t pLimit) {
  data::ManufacturingMerchandise item;
  item.Obtainable = data::Obtainable{UNIT, pSubType, 1};
  item.BulkOrderLimit = std::make_shared<data::BoostableLong>(pLimit, std::vector<int32_t>{BULK_BOOST}, "");
  return item;
}

// "Yard": harvesters (limit 10) and sentries (limit 0 unless boosted); "Works": harvesters
// (10) and tanks (20); "Closed": sentries alone (0).
class ShopTables final : public testing::NullGameData {
 public:
  ShopTables() {
    data::ManufacturingDataStorage shops;
    shops.manufacturingByName.emplace();
    const auto shop = [&](const char* pName, std::vector<data::ManufacturingMerchandise> pItems) {
      data::ManufacturingData row;
      row.Reference = std::string(pName);
      row.merchandiseByIndex.emplace();
      // The list position becomes the merchandise index, so the order given here is the shop's
      // order that the ShowAll check expects.
      for (size_t i = 0; i < pItems.size(); ++i) row.merchandiseByIndex->insert_or_assign(static_cast<int32_t>(i), pItems[i]);
      shops.manufacturingByName->insert_or_assign(pName, row);
    };
    shop("Yard", {Item(HARVESTER, 10), Item(SENTRY, 0)});
    shop("Works", {Item(HARVESTER, 10), Item(TANK, 20)});
    shop("Closed", {Item(SENTRY, 0)});
    manufacturing = std::make_shared<const ManufacturingGameData>(std::move(shops));
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageDataStorage::Packages units;
    // Keyed by UNIT and then by subtype, the same pair that Item puts in its Obtainable. The name
    // is stored as plain text so that Names can read it back and compare it.
    for (const auto& [id, name] : std::vector<std::pair<int32_t, const char*>>{{HARVESTER, "HARVESTER"}, {SENTRY, "SENTRY"}, {TANK, "TANK"}}) {
      data::DisplayPackageData package;
      package.contents["LocNameReference"] = std::string(name);
      units.insert_or_assign(id, package);
    }
    storage.obtainablePackages.insert_or_assign(UNIT, units);
    packages = std::make_shared<const DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const ManufacturingGameData> Manufacturing() const override { return manufacturing; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const ManufacturingGameData> manufacturing;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// Levels 1 to 5 naming no shop, "Yard", "Works", "Closed" and a shop the table lacks.
data::BuildingData Factory(std::vector<std::string> pShops = {"", "Yard", "Works", "Closed", "Missing"}) {
  data::BuildingData building;
  building.dataByLevel.emplace();
  for (size_t i = 0; i < pShops.size(); ++i) {
    data::BuildingLevelData row;
    // Level ids start at 1 while a column's Contents start at 0, so Contents[2] belongs to level
    // 3, "Works" by default.
    row.LevelID = static_cast<int32_t>(i + 1);
    // An empty name leaves the reference unset, which is a different case from "Missing", a
    // reference that is set but finds no shop.
    if (!pShops[i].empty()) row.ManufacturingReference = pShops[i];
    building.dataByLevel->insert_or_assign(row.LevelID, row);
  }
  return building;
}

// Turns a null list into an empty vector, so a test that cares about null has to look at the
// context itself.
std::vector<std::string> Names(const InfoTableEntry& pEntry) {
  std::vector<std::string> names;
  const Value& list = pEntry.Context->at(InfoUnlockedColumn::UNLOCKED_LIST_KEY);
  if (list.IsNull()) return names;
  for (const Value& item : *list.AsList()) names.push_back(item.AsDictionary()->at("LocNameReference").ToString());
  return names;
}

std::vector<bool> Changes(const InfoTableColumn& pColumn) {
  std::vector<bool> changes;
  for (const InfoTableEntry& entry : pColumn.Contents) changes.push_back(entry.HasChange);
  return changes;
}

class InfoLevelColumnsTest : public ::testing::Test {
 protected:
  // Each call makes a component on a new object, so columns in one test share only the tables and
  // the data center.
  template <class C>
  C* Column(InfoColumnContentBehavoir pContent = InfoColumnContentBehavoir::HideSameValues) {
    auto* column = engine::GameObject::Create("Table")->AddComponent<C>();
    column->columnRef = "Ref";
    column->columnContentBehavoir = pContent;
    column->GameData = tables;
    column->DataCenter = center;
    return column;
  }
  // Has to be called before the column is calculated, since it only places the boost in the data
  // center and does not touch columns already made.
  void Boost(int64_t pAdditive) {
    auto boosts = std::make_shared<BoostSharedData>();
    boosts->SetPlayerBoost(data::Boost(BULK_BOOST, pAdditive, 0.0F));
    center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  }

  // Declared first, so the engine exists before the other members and outlives them.
  engine::Engine engine;
  std::shared_ptr<ShopTables> tables = std::make_shared<ShopTables>();
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
};

// By default a level lists only what the level before did not offer. "Works" sells harvesters and
// tanks, but "Yard" already offered the harvester, so level 3 lists the tank alone.
TEST_F(InfoLevelColumnsTest, UnlockedItemsAreTheNewOnesOfEachLevel_WithoutItemsThatCannotBeOrdered) {
  const auto column = Column<InfoUnlockedColumn>()->CalculateSingleColumn(1, Factory());
  ASSERT_EQ(column->Contents.size(), 5U);
  EXPECT_EQ(Names(column->Contents[0]), std::vector<std::string>{}) << "no shop";
  // Checked apart from Names, which gives the same empty vector for a null list and for an empty
  // one.
  EXPECT_TRUE(column->Contents[0].Context->at(InfoUnlockedColumn::UNLOCKED_LIST_KEY).IsNull());
  EXPECT_EQ(Names(column->Contents[1]), std::vector<std::string>{"HARVESTER"}) << "a limit of 0 unlocks nothing";
  EXPECT_EQ(Names(column->Contents[2]), std::vector<std::string>{"TANK"}) << "the harvester is not new";
  EXPECT_EQ(Names(column->Contents[3]), std::vector<std::string>{});
  EXPECT_EQ(Names(column->Contents[4]), std::vector<std::string>{}) << "a shop the table lacks has no merchandise";
  EXPECT_EQ(Changes(*column), (std::vector<bool>{false, true, true, false, false}));
  EXPECT_EQ(column->Contents[2].Context->at("ColumnRef"), Value(std::string("Ref")));

  const auto all = Column<InfoUnlockedColumn>(InfoColumnContentBehavoir::ShowAll)->CalculateSingleColumn(1, Factory());
  EXPECT_EQ(Names(all->Contents[2]), (std::vector<std::string>{"HARVESTER", "TANK"})) << "showing all values, in the shop's order";
  // ShowAll alters what is listed, not what counts as changed: level 3 now shows two names, yet
  // all the flags stay the same.
  EXPECT_EQ(Changes(*all), Changes(*column));
}

TEST_F(InfoLevelColumnsTest, ABoostedBulkLimitUnlocksAnItemAndRaisesTheCapacity) {
  Boost(5);
  const auto unlocked = Column<InfoUnlockedColumn>()->CalculateSingleColumn(1, Factory());
  EXPECT_EQ(Names(unlocked->Contents[1]), (std::vector<std::string>{"HARVESTER", "SENTRY"}));
  // The sentry was already unlocked at level 2, but level 3 ("Works") does not sell it. As only
  // the level just before is compared, it is new again at level 4.
  EXPECT_EQ(Names(unlocked->Contents[3]), std::vector<std::string>{"SENTRY"}) << "compared with the level just before";
  EXPECT_TRUE(unlocked->Contents[3].HasChange);
  const auto capacity = Column<InfoCapacityColumn>()->CalculateSingleColumn(1, Factory());
  // The largest limit of "Works" is 20, and the boost of 5 makes it 25. "Closed" goes from 0 to 5
  // in the same way.
  EXPECT_EQ(capacity->Contents[2].Context->at("Value"), Value(int64_t{25}));
  EXPECT_EQ(capacity->Contents[3].Context->at("Value"), Value(int64_t{5}));
}

TEST_F(InfoLevelColumnsTest, CapacityIsTheLargestLimit_ChangedOnlyWhenItDiffersAndIsAboveZero) {
  const auto column = Column<InfoCapacityColumn>()->CalculateSingleColumn(1, Factory());
  ASSERT_EQ(column->Contents.size(), 5U);
  std::vector<Value> values;
  for (const InfoTableEntry& entry : column->Contents) values.push_back(entry.Context->at("Value"));
  // "Yard" gives the larger of 10 and 0, "Works" the larger of 10 and 20, and "Closed" 0. A level
  // without a shop and one whose shop is missing both give -1, which keeps them apart from a real
  // limit of 0.
  EXPECT_EQ(values, (std::vector<Value>{Value(int64_t{-1}), Value(int64_t{10}), Value(int64_t{20}), Value(int64_t{0}), Value(int64_t{-1})}));
  // Level 4 differs from level 3 (0 against 20) but is not above zero, so it is not flagged.
  EXPECT_EQ(Changes(*column), (std::vector<bool>{false, true, true, false, false}))
      << "a largest limit of 0 and a drop to -1 are no change";
}

// A column has contents only if some level has something to show, and the two columns judge this
// differently for "Closed".
TEST_F(InfoLevelColumnsTest, LevelsWithoutShopsGiveColumnsWithoutEntries) {
  const data::BuildingData none = Factory({"", "Missing", ""});
  EXPECT_FALSE(Column<InfoUnlockedColumn>()->CalculateSingleColumn(1, none)->HasContents());
  EXPECT_FALSE(Column<InfoCapacityColumn>()->CalculateSingleColumn(1, none)->HasContents());
  EXPECT_FALSE(Column<InfoUnlockedColumn>()->CalculateSingleColumn(1, Factory({"Closed"}))->HasContents())
      << "nothing that can be ordered";
  // The limit of 0 is a value the capacity column can show, unlike -1, so this column has contents
  // although the same building unlocks nothing.
  EXPECT_TRUE(Column<InfoCapacityColumn>()->CalculateSingleColumn(1, Factory({"Closed"}))->HasContents());
}

// Levels producing food 100, 100, 250, food 250 and wood 5, nothing, nothing.
TEST_F(InfoLevelColumnsTest, ProductionChangesWithTheListsCountTypeOrAmount) {
  // Each pair is a subtype and an hourly amount; the boost list is empty, so the amounts stay as
  // given.
  const auto produce = [](std::vector<std::pair<int32_t, int64_t>> pItems) {
    std::vector<data::BoostableObtainable> list;
    for (const auto& [subType, amount] : pItems) {
      list.push_back(data::BoostableObtainable{1, subType, std::make_shared<data::BoostableLong>(amount, std::vector<int32_t>{}, "")});
    }
    return list;
  };
  data::BuildingData farm;
  farm.dataByLevel.emplace();
  const std::vector<std::optional<std::vector<data::BoostableObtainable>>> levels{
      produce({{0, 100}}), produce({{0, 100}}), produce({{0, 250}}), produce({{0, 250}, {1, 5}}), std::nullopt, std::nullopt};
  for (size_t i = 0; i < levels.size(); ++i) {
    data::BuildingLevelData row;
    row.LevelID = static_cast<int32_t>(i + 1);
    row.producedPerHour = levels[i];
    farm.dataByLevel->insert_or_assign(row.LevelID, row);
  }
  // The item dictionaries are made by the display conversion over the game data.
  di::Container container;
  // The tables are bound and the container made current before the game systems are initialised,
  // so that the display conversion can find its data.
  container.BindInstance<IGameData>(tables);
  library::GameContainer::SetDiContainer(&container);
  UIModelContextBase::InitializeGameSystems();
  struct Reset {
    // Runs on every way out of the test, a failed ASSERT included. As reset is declared after
    // container, it is destroyed first, and the global pointer is cleared while the container
    // still exists.
    ~Reset() {
      UIModelContextBase::ResetGameSystems();
      library::GameContainer::SetDiContainer(nullptr);
    }
  } reset;
  // Made without Column, so it is handed neither the tables nor the data center directly.
  auto* component = engine::GameObject::Create("Table")->AddComponent<InfoProductionColumn>();
  component->columnRef = "Production";
  const auto column = component->CalculateSingleColumn(1, farm);
  ASSERT_EQ(column->Contents.size(), 6U);
  // Level 1 counts as changed because it produces something with no level before it. Level 2
  // repeats it, level 3 changes the amount from 100 to 250, level 4 grows from one item to two,
  // level 5 loses the list, and level 6 has none either, so it is unchanged.
  EXPECT_EQ(Changes(*column), (std::vector<bool>{true, false, true, true, true, false}));
  const Value& third = column->Contents[2].Context->at(InfoProductionColumn::PRODUCTION_LIST_KEY);
  ASSERT_TRUE(third.AsList());
  EXPECT_EQ(third.AsList()->size(), 1U);
  EXPECT_TRUE(column->Contents[4].Context->at(InfoProductionColumn::PRODUCTION_LIST_KEY).IsNull()) << "no production";

  data::BuildingData idle = farm;
  // Levels 5 and 6 above got entries without producing, because other levels did. With every
  // level's production removed, the column has no contents.
  for (auto& [level, row] : *idle.dataByLevel) row->producedPerHour.reset();
  EXPECT_FALSE(component->CalculateSingleColumn(1, idle)->HasContents());
}

}  // namespace
}  // namespace vyk::quillon
