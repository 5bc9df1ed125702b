/*
 * Checks the arithmetic and context lookups behind a manufacturing panel, without a server. The
 * control reads merchandise and an index from a UI context, boosts and queues from the data
 * center, and passes orders to a manager that merely records them. Its last two constructor
 * arguments are the building's unique id, 12, sent with orders, and its slot, 4, which selects the
 * queue to watch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/DataCenter.h"
#include "data/core/BoostSharedData.h"
#include "data/text/GameText.h"
#include "economy/production/ManufacturingUIControl.h"
#include "tests/ui/binding/BindingFixture.h"
#include "ui/binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using manufacturing::IManufacturingData;
using manufacturing::ManufacturingSharedData;
using manufacturing::ManufacturingSharedDataInternal;
using manufacturing::ManufacturingUIControl;

// Records the orders it is asked for.
class RecordingManager final : public manufacturing::IManufacturingManager {
 public:
  struct Order {
    int64_t building;
    int32_t index;
    int32_t amount;
    bool instant;
  };
  // The null task is deliberate input for the control: TryBuild still has to report true, so its
  // answer means that an order was placed and not that it succeeded.
  std::shared_ptr<network::ResponseTask> StartManufacturingForBuilding(int64_t pBuilding, int32_t pIndex,
                                                                       int32_t pAmount) override {
    orders.push_back({pBuilding, pIndex, pAmount, false});
    return nullptr;
  }
  std::shared_ptr<library::ITask<void>> StartInstantManufacturingForBuilding(int64_t pBuilding, int32_t pIndex,
                                                                            int32_t pAmount) override {
    orders.push_back({pBuilding, pIndex, pAmount, true});
    return nullptr;
  }
  std::shared_ptr<library::ITask<void>> SpeedUpManufacturingWithItems(const std::string&,
                                                                     const library::OrderedMap<int32_t, int64_t>&) override {
    return nullptr;
  }
  std::shared_ptr<library::ITask<void>> SpeedUpManufacturingWithPremium(const std::string&) override { return nullptr; }
  std::vector<Order> orders;
};

class ManufacturingUIControlTest : public testing::BindingFixture {
 protected:
  // Costs are per order and get multiplied by the quantity. The id 6 in the duration's list is
  // what ties it to the player boost set up in the first test.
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
  std::shared_ptr<RecordingManager> manager = std::make_shared<RecordingManager>();
};

TEST_F(ManufacturingUIControlTest, TheSelectedTimeIsTheBoostedDurationRoundedHalvesToEven) {
  auto boosts = std::make_shared<BoostSharedData>();
  // The 0.5 is an addition of half, not a factor: 7 x (1 + 0.5) = 10.5.
  boosts->SetPlayerBoost(data::Boost(6, 0, 0.5F));  // 7 s per order become 10.5 s
  center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  ManufacturingUIControl controls(manager, center, 12, 4);
  auto* target = MakeUI("Selected")->AddComponent<UIModelContextBase>();
  target->SetContextData(library::Value::Record(Merchandise(7.0F)));
  // Rounding comes after the multiplication. Three orders take 31.5 s, which goes to the even 32,
  // while rounding each order first would give 30. One order takes 10.5 s and goes down to the
  // even 10, and two take exactly 21.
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
  EXPECT_EQ(time, GameText::GetTimeAmountStringFrom(32));
  int64_t building = 0;
  ASSERT_TRUE(target->SearchWithKey("BuildingID", building, false));
  EXPECT_EQ(building, 12);
}

TEST_F(ManufacturingUIControlTest, CostsQueueAndBuildFollowTheContext) {
  auto queues = std::make_shared<ManufacturingSharedDataInternal>();
  center->CreateDataContainer<ManufacturingSharedData>(ManufacturingSharedData::KEY,
                                                       std::shared_ptr<ManufacturingSharedData>(queues));
  ManufacturingUIControl controls(manager, center, 12, 4);
  auto* parent = MakeUI("Carousel")->AddComponent<UIModelContextBase>();
  // Created beneath the carousel's object, so a key missing from this context can be looked up in
  // the parent's.
  auto* target = MakeUI("Selected", parent->gameObject())->AddComponent<UIModelContextBase>();
  auto* empty = MakeUI("Empty")->AddComponent<UIModelContextBase>();

  EXPECT_FALSE(controls.GetCosts(empty, false, 3)) << "no merchandise: no costs";
  EXPECT_FALSE(controls.TryBuild(target, false, 3)) << "no index anywhere: nothing starts";
  target->SetContextData(library::Value::Record(Merchandise(7.0F)));
  const auto costs = controls.GetCosts(target, false, 3);
  ASSERT_TRUE(costs);
  // Both entries are multiplied by 3: 3 becomes 9 and 1 becomes 3. The premium list is separate
  // and gives 10 x 3 = 30.
  EXPECT_EQ(*costs, (std::vector<data::Obtainable>{{2, 5, 9}, {9, 1, 3}})) << "damaged units stay in the costs";
  EXPECT_EQ(*controls.GetCosts(target, true, 3), (std::vector<data::Obtainable>{{1, 0, 30}}));

  // Set on the parent alone, while the merchandise sits on the target, so TryBuild has to combine
  // values from two levels.
  parent->SetValue("MerchandiseIndex", library::Value(int32_t{2}));
  EXPECT_TRUE(controls.TryBuild(target, false, 3)) << "the index is found in a parent context";
  EXPECT_TRUE(controls.TryBuild(target, true, 1));
  // The earlier attempt without an index left no order behind, so these two are the whole list.
  ASSERT_EQ(manager->orders.size(), 2U);
  EXPECT_EQ(manager->orders[0].building, 12);
  EXPECT_EQ(manager->orders[0].index, 2);
  EXPECT_FALSE(manager->orders[0].instant);
  EXPECT_TRUE(manager->orders[1].instant);

  EXPECT_FALSE(controls.IsConstructionInProgress());
  EXPECT_EQ(controls.GetConstructionTimeRemaining(target), nullptr);
  // The id uses slot 4, not building 12. The total is 10 seconds and the remaining time 0, and no
  // manager runs here to remove the ended queue, so the control sees it exactly in that state.
  queues->UpdateManufacturing("building_slot_4", 10.0F, 0.0F, 1, data::Obtainable{3, 1, 1}, {});
  EXPECT_TRUE(controls.IsConstructionInProgress()) << "an ended queue not yet removed still counts";
  ASSERT_NE(controls.GetConstructionTimeRemaining(target), nullptr);
  EXPECT_EQ(controls.GetConstructionTimeRemaining(target)->Remaining(), 0.0F);
  EXPECT_FALSE(controls.CloseWindowOnBuildSuccess());
}

}  // namespace
}  // namespace vyk::quillon
