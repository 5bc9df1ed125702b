/*
 * Checks how a building's production window turns the selected merchandise and a quantity into
 * times, costs, affordability and build orders. The merchandise travels as context data on a UI
 * object: the control reads it there, combines it with boosts, inventory and queues from the data
 * center, and writes its results back into the same context under text keys. Builds go to a
 * recording manager, so the tests can inspect the orders. The later tests drive the requirements
 * panel, which fills cost and condition lists in its own context. Data containers are added test
 * by test, because a missing one is itself a case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/DataCenter.h"
#include "data/core/BoostSharedData.h"
#include "data/text/GameText.h"
#include "screens/economy/production/ManufacturingRequirementsUI.h"
#include "screens/economy/production/ManufacturingUIControl.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/binding/BindingFixture.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"

namespace vyk::quillon {
namespace {

using manufacturing::IManufacturingData;
using manufacturing::ManufacturingSharedData;
using manufacturing::ManufacturingSharedDataInternal;
using manufacturing::ManufacturingUIControl;

using productiontest::CountedInventory;
using productiontest::RecordingManager;

// Each test creates its own control with building 12 and slot 4. Those two numbers come back later
// as the BuildingID, as the building of an order and in the queue name "building_slot_4".
class ManufacturingUIControlTest : public testing::BindingFixture {
 protected:
  // The game data is bound before the base set-up runs, so whatever that set-up resolves from the
  // container already finds it.
  void SetUp() override {
    container.BindInstance<IGameData>(gameData);
    BindingFixture::SetUp();
  }
  // Returns a new object on every call, so a test may add costs to its copy without touching
  // another's. The duration reacts to player boost 6 and stays at pSecondsPerOrder when no boost
  // is set.
  std::shared_ptr<data::ManufacturingMerchandise> Merchandise(float pSecondsPerOrder) {
    auto merchandise = std::make_shared<data::ManufacturingMerchandise>();
    merchandise->Obtainable = data::Obtainable{3, 1, 1};
    merchandise->CostInSecondsPerOrder = std::make_shared<data::BoostableFloat>(pSecondsPerOrder, std::vector<int32_t>{6}, "Player");
    merchandise->costPerOrder = std::vector<data::Obtainable>{{2, 5, 3}, {9, 1, 1}};
    merchandise->premiumCostPerOrder = std::vector<data::Obtainable>{{1, 0, 10}};
    merchandise->NumPerPremium = 1;
    return merchandise;
  }
  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<productiontest::ProductionGameData> gameData = std::make_shared<productiontest::ProductionGameData>();
  std::shared_ptr<RecordingManager> manager = std::make_shared<RecordingManager>();
};

TEST_F(ManufacturingUIControlTest, TheSelectedTimeIsTheBoostedDurationRoundedHalvesToEven) {
  auto boosts = std::make_shared<BoostSharedData>();
  // The boost adds half of the base value: 7 * (1 + 0.5) = 10.5 seconds.
  boosts->SetPlayerBoost(data::Boost(6, 0, 0.5F));  // 7 s per order become 10.5 s
  center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  ManufacturingUIControl controls(manager, center, 12, 4);
  auto* target = MakeUI("Selected")->AddComponent<UIModelContextBase>();
  target->SetContextData(library::Value::Record(Merchandise(7.0F)));
  // Rounding comes after multiplying by the quantity. Three orders take 31.5 s and become 32,
  // where rounding each order first would give 30. One order takes 10.5 s and becomes 10, which
  // tells rounding to even from rounding up. Two orders are exactly 21.
  struct Case {
    int32_t quantity;
    int64_t seconds;
  } cases[] = {{3, 32}, {1, 10}, {2, 21}, {0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ManufacturingUIControl::SecondsFor(*Merchandise(7.0F), c.quantity, center.get()), c.seconds) << c.quantity;
  }
  controls.SetupMainDisplay(target, 3);
  std::string time;
  ASSERT_TRUE(target->SearchWithKey("SelectedTime", time, false));
  // The expected text comes from the same formatter, so this checks the number of seconds and not
  // the wording.
  EXPECT_EQ(time, GameText::GetTimeAmountStringFrom(32));
  int64_t building = 0;
  ASSERT_TRUE(target->SearchWithKey("BuildingID", building, false));
  EXPECT_EQ(building, 12);
}

TEST_F(ManufacturingUIControlTest, CostsQueueAndBuildFollowTheContext) {
  // Kept under its internal type because the test needs UpdateManufacturing, while the container
  // is created with the same object seen through its base type.
  auto queues = std::make_shared<ManufacturingSharedDataInternal>();
  center->CreateDataContainer<ManufacturingSharedData>(ManufacturingSharedData::KEY,
                                                       std::shared_ptr<ManufacturingSharedData>(queues));
  ManufacturingUIControl controls(manager, center, 12, 4);
  auto* parent = MakeUI("Carousel")->AddComponent<UIModelContextBase>();
  // The target is a child of the carousel object. The order index is later set on the parent only,
  // so a build succeeds only if the search climbs up.
  auto* target = MakeUI("Selected", parent->gameObject())->AddComponent<UIModelContextBase>();
  auto* empty = MakeUI("Empty")->AddComponent<UIModelContextBase>();

  EXPECT_FALSE(controls.GetCosts(empty, false, 3)) << "no merchandise: no costs";
  EXPECT_FALSE(controls.TryBuild(target, false, 3)) << "no index anywhere: nothing starts";
  target->SetContextData(library::Value::Record(Merchandise(7.0F)));
  const auto costs = controls.GetCosts(target, false, 3);
  ASSERT_TRUE(costs);
  // Each cost is multiplied by the quantity: 3 * 3 = 9 of (2, 5) and 1 * 3 = 3 of (9, 1). The flag
  // in the next check selects the premium costs instead, 10 * 3 = 30.
  EXPECT_EQ(*costs, (std::vector<data::Obtainable>{{2, 5, 9}, {9, 1, 3}})) << "damaged units stay in the costs";
  EXPECT_EQ(*controls.GetCosts(target, true, 3), (std::vector<data::Obtainable>{{1, 0, 30}}));

  parent->SetValue("MerchandiseIndex", library::Value(int32_t{2}));
  EXPECT_TRUE(controls.TryBuild(target, false, 3)) << "the index is found in a parent context";
  EXPECT_TRUE(controls.TryBuild(target, true, 1));
  // The earlier attempt without an index must have left no order, so exactly the two successful
  // ones are recorded, in the order they were made.
  ASSERT_EQ(manager->orders.size(), 2U);
  EXPECT_EQ(manager->orders[0].building, 12);
  EXPECT_EQ(manager->orders[0].index, 2);
  EXPECT_FALSE(manager->orders[0].instant);
  EXPECT_TRUE(manager->orders[1].instant);

  // The queue container exists but holds nothing yet. That means no construction, and null instead
  // of a countdown at zero.
  EXPECT_FALSE(controls.IsConstructionInProgress());
  EXPECT_EQ(controls.GetConstructionTimeRemaining(target), nullptr);
  // Adds a queue for slot 4 with no time left. Progress is judged by the presence of the queue and
  // not by its remaining time, so callers must be ready for a countdown that reads 0.
  queues->UpdateManufacturing("building_slot_4", 10.0F, 0.0F, 1, data::Obtainable{3, 1, 1}, {});
  EXPECT_TRUE(controls.IsConstructionInProgress()) << "an ended queue not yet removed still counts";
  ASSERT_NE(controls.GetConstructionTimeRemaining(target), nullptr);
  EXPECT_EQ(controls.GetConstructionTimeRemaining(target)->Remaining(), 0.0F);
  EXPECT_FALSE(controls.CloseWindowOnBuildSuccess());
}

// Costs per order: 3 of (2, 5) and 1 damaged unit (9, 1); premium: 10 gold (1, 0).
TEST_F(ManufacturingUIControlTest, AffordabilityFollowsTheInventoryForTheQuantity) {
  ManufacturingUIControl controls(manager, center, 12, 4);
  auto* target = MakeUI("Selected")->AddComponent<UIModelContextBase>();
  auto* empty = MakeUI("Empty")->AddComponent<UIModelContextBase>();
  target->SetContextData(library::Value::Record(Merchandise(7.0F)));
  // Runs before the inventory container is created. Missing data must count as not affordable and
  // must not fail.
  EXPECT_FALSE(controls.DoesMeetRequirements(target, 1)) << "no inventory record: nothing is covered";
  // The stock is chosen so that limits are hit exactly: 9 of (2, 5) and 3 of (9, 1) cover three
  // orders, and 20 of (1, 0) cover two instant ones. Having just enough passes.
  center->CreateDataContainer<InventorySharedData>(
      InventorySharedData::KEY, std::make_shared<CountedInventory>(CountedInventory{{{2, 5}, 9}, {{9, 1}, 3}, {{1, 0}, 20}}));
  struct Case {
    UIModelContextBase* target;
    int32_t quantity;
    bool normal;
    bool instant;
  } cases[] = {
      {target, 0, false, false},  // quantity 0 never passes
      {target, 1, true, true},   {target, 2, true, true},   {target, 3, true, false},
      {target, 4, false, false},  // 12 of (2, 5) and 4 damaged units are more than held
      {empty, 1, false, false},   // no merchandise
  };
  for (const auto& c : cases) {
    EXPECT_EQ(controls.DoesMeetRequirements(c.target, c.quantity), c.normal) << c.quantity;
    EXPECT_EQ(controls.CanConstructInstant(c.target, c.quantity), c.instant) << c.quantity;
  }
  // CanAfford follows the normal costs. It is true for quantity 3, although an instant build at
  // that quantity was refused above.
  controls.SetupMainDisplay(target, 3);
  bool canAfford = false;
  ASSERT_TRUE(target->SearchWithKey("CanAfford", canAfford, false));
  EXPECT_TRUE(canAfford);
  library::Value buildNow;
  ASSERT_TRUE(target->SearchWithKey("BuildNowCost", buildNow, false));
  ASSERT_TRUE(buildNow.AsList());
  ASSERT_EQ(buildNow.AsList()->size(), 1U);
  const auto row = buildNow.AsList()->at(0).AsDictionary();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->at("Amount"), library::Value(int64_t{30})) << "the premium cost of three orders";
  EXPECT_FALSE(row->contains("InventoryCount")) << "without inventory amounts";
  // A second set-up on the same target overwrites the earlier values, so the window can call it
  // again whenever the quantity changes.
  controls.SetupMainDisplay(target, 4);
  ASSERT_TRUE(target->SearchWithKey("CanAfford", canAfford, false));
  EXPECT_FALSE(canAfford);
}

TEST_F(ManufacturingUIControlTest, RequirementRowsShowOwnedAndNeededPerCost) {
  center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY,
                                                   std::make_shared<CountedInventory>(CountedInventory{{{2, 5}, 7}}));
  ManufacturingUIControl controls(manager, center, 12, 4);
  auto* target = MakeUI("Selected")->AddComponent<UIModelContextBase>();
  auto merchandise = Merchandise(7.0F);
  // A cost with amount 0 is added to this copy to reach the third display state.
  merchandise->costPerOrder->push_back({4, 4, 0});
  target->SetContextData(library::Value::Record(merchandise));
  engine::GameObject* root = MakeUI("Rows");
  // The single child row is in place before the array component is added. Three rows come out of
  // it, one per cost.
  MakeUI("Row", root)->AddComponent<SceneModelContext>();
  auto* rows = root->AddComponent<UIArray>();
  controls.SetupRequirementUI(target, rows, 2);
  const auto items = rows->GetItems<UIModelContextBase>();
  ASSERT_EQ(items.size(), 3U) << "damaged units are rows here too";
  struct Expected {
    std::string ownedAndNeeded;
    // The flag is text with three values. At quantity 2, owning 7 against 6 gives "True" and 0
    // against 2 gives "False". A need of 0 gives "ZeroAmount", although 0 owned would cover it.
    std::string met;
  } expected[] = {{"7 / 6", "True"}, {"0 / 2", "False"}, {"0 / 0", "ZeroAmount"}};
  for (size_t i = 0; i < items.size(); ++i) {
    std::string text;
    ASSERT_TRUE(items[i]->SearchWithKey("AmountOwnedAndNeeded", text, false)) << i;
    EXPECT_EQ(text, expected[i].ownedAndNeeded) << i;
    ASSERT_TRUE(items[i]->SearchWithKey("RequirementMet", text, false)) << i;
    EXPECT_EQ(text, expected[i].met) << i;
    EXPECT_TRUE(items[i]->GetContextData().AsRecord<data::Obtainable>()) << "the cost is the row's context data";
  }
}

// Reuses the merchandise and game data of the control's fixture, but the panel takes its
// collaborators through public fields. All of them are filled in SetUp, before a test calls Setup
// on the panel.
class ManufacturingRequirementsUITest : public ManufacturingUIControlTest {
 protected:
  void SetUp() override {
    ManufacturingUIControlTest::SetUp();
    gameData->AddCondition("unlock_tanks");
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY,
                                                     std::make_shared<CountedInventory>(CountedInventory{{{2, 5}, 100}}));
    panel.DataCenter = center;
    panel.GameData = gameData;
    panel.ConditionEvaluator = evaluator;
    panel.Context = MakeUI("Panel")->AddComponent<UIModelContextBase>();
  }
  // Searches the context anew on each call, so it returns what the latest Setup wrote. A missing
  // key gives null, which is different from an empty list.
  library::ValueListPtr List(const char* pKey) {
    library::Value list;
    return panel.Context->SearchWithKey(pKey, list, false) ? list.AsList() : nullptr;
  }
  // Adds a damaged unit to the premium costs as well, so both cost lists have one to leave out,
  // and ties the merchandise to a condition the evaluator does not report as met unless a test
  // says so.
  std::shared_ptr<data::ManufacturingMerchandise> Limited(int64_t pBulkLimit) {
    auto merchandise = Merchandise(7.0F);
    merchandise->premiumCostPerOrder->push_back({9, 1, 1});
    merchandise->BulkOrderLimit = std::make_shared<data::BoostableLong>(pBulkLimit, std::vector<int32_t>{}, "");
    merchandise->Condition = "unlock_tanks";
    return merchandise;
  }
  std::shared_ptr<productiontest::SetEvaluator> evaluator = std::make_shared<productiontest::SetEvaluator>();
  manufacturing::ManufacturingRequirementsUI panel;
};

TEST_F(ManufacturingRequirementsUITest, DamagedUnitsAreNoRowsAndABulkOrderHidesTheCondition) {
  panel.Setup(Limited(1), 3);
  ASSERT_TRUE(List("CostsList"));
  ASSERT_EQ(List("CostsList")->size(), 1U) << "the damaged unit cost is left out";
  // Three orders need 3 * 3 = 9 of (2, 5), against the 100 held.
  EXPECT_EQ(List("CostsList")->at(0).AsDictionary()->at("AmountOwnedAndNeeded"), library::Value(std::string("100 / 9")));
  ASSERT_EQ(List("PremiumCostsList")->size(), 1U);
  ASSERT_EQ(List("RequirementsList")->size(), 1U) << "a bulk limit of 1 lists the condition";
  EXPECT_EQ(List("RequirementsList")->at(0).AsDictionary()->at("RequirementMet"), library::Value(false)) << "a condition row's flag is a boolean";
  std::string time;
  ASSERT_TRUE(panel.Context->SearchWithKey("TimeRemaining", time, false));
  // No boost container is created here, so the time is the plain 7 * 3 = 21 seconds.
  EXPECT_EQ(time, GameText::GetTimeAmountStringFrom(21));

  // The bulk limit decides this, not the ordered quantity: both calls order 3, and only the limit
  // goes from 1 to 2.
  panel.Setup(Limited(2), 3);
  EXPECT_TRUE(List("RequirementsList")->empty()) << "a bulk limit of 2 shows no requirement rows, met or not";
  EXPECT_THROW(panel.Setup(nullptr, 1), std::invalid_argument);
}

TEST_F(ManufacturingRequirementsUITest, UnmetConditionRowsComeFirst) {
  gameData->AddCondition("a");
  gameData->AddCondition("b");
  gameData->AddCondition("c");
  evaluator->met = {"a", "c"};
  library::ValueList rows;
  // The input order is a, null, b, c with a and c met. The null entry gives no row, b moves to the
  // front as the unmet one, and a and c keep their relative order.
  panel.BuildRequirementsContext(rows, {gameData->conditions["a"], nullptr, gameData->conditions["b"], gameData->conditions["c"]});
  std::vector<std::string> order;
  for (const auto& row : rows) {
    order.push_back(*row.AsDictionary()->at("Context").AsRecord<data::ConditionData>()->Reference);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

}  // namespace
}  // namespace vyk::quillon
