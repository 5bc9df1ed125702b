// The production and repair lists of a building's shop: their entries over the game data, the
// inventory and the boosts, and their rebuild on an inventory change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DataCenter.h"
#include "records/GameVariablesDataStorage.h"
#include "records/ManufacturingDataStorage.h"
#include "records/UnitGameDataStorage.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/UnitGameData.h"
#include "screens/economy/production/ManufacturingListDataProvider.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/ProductionTestSupport.h"

namespace vyk::quillon {
namespace {

using library::Value;
using productiontest::CountedInventory;

// The type id of the shop's units. Their damaged forms have type 8, so the two never share an
// inventory entry.
constexpr int32_t UNIT = 7;

// A garage shop of three units (701, 702, 703); each unit has two damaged forms (type 8, sub types
// unit * 10 + 1 and + 2). The second merchandise can make nothing at once (a bulk limit of 0).
class GarageGameData final : public testing::NullGameData {
 public:
  // Fills three tables that have to agree: the shop names units by sub type 701 to 703, the unit
  // table holds the same ids, and each unit points to its damaged forms. Unit 701, for example,
  // has the forms 7011 and 7012.
  GarageGameData() {
    data::ManufacturingData shop;
    shop.Reference = "garage";
    shop.merchandiseByIndex.emplace();
    data::UnitGameDataStorage units;
    units.units.emplace();
    for (int32_t i = 0; i < 3; ++i) {
      data::ManufacturingMerchandise merchandise;
      merchandise.Obtainable = data::Obtainable{UNIT, 701 + i, 1};
      // Gives the limits 10, 0 and 30 for positions 0, 1 and 2. The empty boost list keeps these
      // values as they are, so the tests can expect them unchanged.
      merchandise.BulkOrderLimit = std::make_shared<data::BoostableLong>(i == 1 ? 0 : 10 * (i + 1), std::vector<int32_t>{}, "");
      merchandise.costPerOrder = std::vector<data::Obtainable>{};
      shop.merchandiseByIndex->try_emplace(i, merchandise);
      data::UnitData unit;
      unit.UnitId = 701 + i;
      // Health differs per unit (100, 101, 102), so an entry that was joined with the wrong unit
      // would show up.
      unit.Health = std::make_shared<data::BoostableInt>(100 + i, std::vector<int32_t>{}, "");
      unit.damagedResults = {data::Obtainable{8, (701 + i) * 10 + 1, 1}, data::Obtainable{8, (701 + i) * 10 + 2, 1}};
      units.units->push_back(unit);
    }
    data::ManufacturingDataStorage shops;
    shops.manufacturingByName.emplace();
    shops.manufacturingByName->try_emplace("garage", shop);
    shopTable = std::make_shared<const ManufacturingGameData>(std::move(shops));
    unitTable = std::make_shared<const UnitGameData>(std::move(units));
    data::GameVariablesDataStorage variables;
    // The repair list reports this 40 as its Capacity. It has no boosts either.
    variables.PlayerVariableByName.try_emplace(
        "ArmyHealingCapacity",
        data::PlayerVariable("ArmyHealingCapacity", std::make_shared<data::BoostableLong>(40, std::vector<int32_t>{}, "")));
    variableTable = std::make_shared<const GameVariablesGameData>(std::move(variables));
  }
  std::shared_ptr<const ManufacturingGameData> Manufacturing() const override { return shopTable; }
  std::shared_ptr<const UnitGameData> Unit() const override { return unitTable; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }

 private:
  std::shared_ptr<const ManufacturingGameData> shopTable;
  std::shared_ptr<const UnitGameData> unitTable;
  std::shared_ptr<const GameVariablesGameData> variableTable;
};

template <class T>
T At(const library::ValueDictionaryPtr& pEntry, const char* pKey) {
  // A missing key or a failed conversion marks the test as failed but does not stop it. The second
  // check of the iterator prevents reading past the end, and the caller then gets a default value.
  T out{};
  const auto found = pEntry->find(pKey);
  EXPECT_NE(found, pEntry->end()) << pKey;
  if (found != pEntry->end()) {
    EXPECT_TRUE(found->second.TryConvertTo(out)) << pKey;
  }
  return out;
}

class ManufacturingListTest : public ::testing::Test {
 protected:
  // The container shares the inventory object with the test, so later writes to held are visible
  // through the data center without registering it again.
  void SetUp() override { center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, inventory); }
  // Writes the amount first and notifies second, because a list rebuilds during the notification
  // and would otherwise read the old count.
  void Own(int32_t pType, int32_t pSubType, int64_t pCount) {
    inventory->held[{pType, pSubType}] = pCount;
    center->GetDataContainer<InventorySharedData>(InventorySharedData::KEY)->NotifyChange();
  }

  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  // Four units of 701 are held from the start. They account for the InventoryCount of 4 in the
  // first production entry.
  std::shared_ptr<CountedInventory> inventory = std::make_shared<CountedInventory>(
      std::initializer_list<std::pair<const std::pair<int32_t, int32_t>, int64_t>>{{{UNIT, 701}, 4}});
  std::shared_ptr<GarageGameData> gameData = std::make_shared<GarageGameData>();
};

TEST_F(ManufacturingListTest, TheProductionListHasOneEntryPerMerchandiseInShopOrder) {
  ManufacturingListDataProvider list("garage");
  // Setup already builds the entries, so they can be read straight after it.
  list.Setup(center, gameData);
  EXPECT_EQ(list.DataType(), "Manufacture");
  const auto& entries = list.FormattedDisplayData();
  ASSERT_EQ(entries.size(), 3U);
  struct Row {
    int64_t maxQuantity;
    const char* state;
    int64_t owned;
  };
  // The bulk limit becomes MaxQuantity, and a limit of 0 puts the entry into "LockedState". The
  // third unit is not owned and still gets "DefaultState", so ownership plays no part in the
  // state.
  const Row rows[] = {{10, "DefaultState", 4}, {0, "LockedState", 0}, {30, "DefaultState", 0}};
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At<int32_t>(entries[i], "MerchandiseIndex"), static_cast<int32_t>(i));
    EXPECT_EQ(At<int64_t>(entries[i], "MaxQuantity"), rows[i].maxQuantity);
    EXPECT_EQ(At<std::string>(entries[i], "LockedState"), rows[i].state);
    EXPECT_EQ(At<int64_t>(entries[i], "InventoryCount"), rows[i].owned);
    // The text key "Context" must yield the merchandise record. The obtainable is then reached
    // through it, which also shows that the entries follow the shop's order.
    const auto merchandise = entries[i]->at("Context").AsRecord<data::ManufacturingMerchandise>();
    ASSERT_NE(merchandise, nullptr) << "the merchandise replaces the obtainable under Context";
    EXPECT_EQ(merchandise->Obtainable->SubType, 701 + static_cast<int32_t>(i));
    const auto health = entries[i]->at("DisplayHealth").AsRecord<data::BoostableInt>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->Value, 100 + static_cast<int32_t>(i));
  }

  // An inventory change rebuilds the list and tells the window once.
  int updates = 0;
  // The listener is added after Setup, so the first build is not counted and the expected total
  // starts from 0.
  list.OnDisplayDataUpdated.AddListener([&] { ++updates; });
  Own(UNIT, 703, 9);
  EXPECT_EQ(updates, 1);
  // The entries are fetched again from the list instead of through the earlier reference, since
  // the change has rebuilt them.
  EXPECT_EQ(At<int64_t>(list.FormattedDisplayData()[2], "InventoryCount"), 9);
  // After Purge the inventory still changes and still notifies, but the counter must stay at 1.
  list.Purge();
  Own(UNIT, 703, 1);
  EXPECT_EQ(updates, 1) << "a purged list follows the inventory no longer";
}

// Runs the same shop with different damaged stock. MaxQuantity is the sum over one unit's damaged
// forms, and Occupancy is the sum over the whole shop, repeated in every entry.
TEST_F(ManufacturingListTest, TheRepairListCountsTheDamagedFormsOfEachUnit) {
  struct Case {
    const char* name;
    bool onlyOwned;
    std::vector<std::pair<int32_t, int64_t>> damaged;  // sub type of a damaged form, count
    std::vector<int32_t> indices;                      // the entries' shop positions
    std::vector<int64_t> maxQuantities;
    int64_t occupancy;
  };
  // In the first case 2 of 7021 and 5 of 7022 give unit 702 a quantity of 7. In the last, 1 for
  // unit 701 and 3 for 703 give an occupancy of 4, and unit 702 is listed with 0 because the
  // filter is off. The occupancy of the second case is not compared, as there are no entries.
  const Case cases[] = {
      {"only the second unit damaged", true, {{7021, 2}, {7022, 5}}, {1}, {7}, 7},
      {"none damaged", true, {}, {}, {}, 0},
      {"every unit listed", false, {{7011, 1}, {7032, 3}}, {0, 1, 2}, {1, 0, 3}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing also drops the four healthy units from the fixture. No notification is needed,
    // because the list is created afterwards and reads the stock in its Setup.
    inventory->held.clear();
    for (const auto& [subType, count] : c.damaged) inventory->held[{8, subType}] = count;
    // The last argument decides whether units without damaged forms in stock are left out. With it
    // the indices can have gaps: the only entry of the first case carries index 1, its position in
    // the shop and not in the list.
    ManufacturingRepairListDataProvider list("garage", nullptr, c.onlyOwned);
    list.Setup(center, gameData);
    EXPECT_EQ(list.DataType(), "Repair");
    const auto& entries = list.FormattedDisplayData();
    // Stops the test on a wrong size, since the loop indexes the expected values by the entries'
    // positions.
    ASSERT_EQ(entries.size(), c.indices.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(At<int32_t>(entries[i], "MerchandiseIndex"), c.indices[i]);
      EXPECT_EQ(At<int64_t>(entries[i], "MaxQuantity"), c.maxQuantities[i]);
      // The repair list has a single state, even for an entry whose quantity is 0, unlike the
      // production list with its locked entries.
      EXPECT_EQ(At<std::string>(entries[i], "LockedState"), "RepairState") << "whatever the capacity";
      EXPECT_EQ(At<int64_t>(entries[i], "Capacity"), 40);
      EXPECT_EQ(At<int64_t>(entries[i], "Occupancy"), c.occupancy);
    }
  }
}

TEST_F(ManufacturingListTest, AShopTheTableLacksGivesAnEmptyList) {
  // An empty name is treated like an unknown one: Setup must get through without a shop and leave
  // no entries.
  for (const char* shop : {"", "no such shop"}) {
    ManufacturingListDataProvider production(shop);
    production.Setup(center, gameData);
    EXPECT_TRUE(production.FormattedDisplayData().empty());
    // The filter is off here, so the empty list comes from the missing shop and not from a lack of
    // damaged units.
    ManufacturingRepairListDataProvider repair(shop, nullptr, false);
    repair.Setup(center, gameData);
    EXPECT_TRUE(repair.FormattedDisplayData().empty());
  }
}

}  // namespace
}  // namespace vyk::quillon
