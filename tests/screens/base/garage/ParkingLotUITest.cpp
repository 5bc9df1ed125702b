// The garage window opened through its named action on the real window stacks: the rows in
// unit-table order (an unowned turret left out), the vehicle total, the boosted capacity, the
// rewrite on a change of units, one window for two openings, and the back button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "data/text/GameText.h"
#include "logic/actions/GameFunctionMap.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Transform.h"
#include "screens/base/garage/GarageWindowScenes.h"
#include "screens/base/garage/ParkingLotItem.h"
#include "screens/base/garage/ParkingLotUI.h"
#include "screens/base/garage/VehicleRepairWidget.h"
#include "tests/screens/base/garage/GarageTestSupport.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using namespace garagetest;

struct Row {
  std::string icon;
  std::string amount;
  bool haveAny = false;
  friend bool operator==(const Row&, const Row&) = default;
};

[[maybe_unused]] void PrintTo(const Row& pRow, std::ostream* pOut) {
  *pOut << "{" << pRow.icon << ", " << pRow.amount << ", " << pRow.haveAny << "}";
}

class ParkingLotUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    const auto names = GarageWindowScenes::Register();
    ASSERT_NE(std::find(names.begin(), names.end(), "ParkingLotUI"), names.end());
    container.BindInstance<IGameData>(tables);
    PublishInventory(*h.dataCenter, units, {7});
  }
  ParkingLotUI* Open() {
    auto actions = MakeGameFunctionTable<GameFunctionMap>();
    actions->Call("OpenParkingLotScreen");
    Settle();
    return Top<ParkingLotUI>("StackablePopup");
  }
  static UIModelContextBase* Context(ParkingLotUI* pWindow) { return pWindow->ScreenContext.Get(); }
  static std::vector<Row> Rows(ParkingLotUI* pWindow) {
    std::vector<Row> rows;
    const auto list = Read<library::ValueListPtr>(Context(pWindow), "ParkingLotItemList");
    if (!list) return rows;
    for (const library::Value& value : *list) {
      const auto* row = value.GetIf<library::ValueDictionaryPtr>();
      if (row == nullptr || !*row) continue;
      Row out;
      if (const auto* texts = data::DisplayPackageData::TextsOf((*row)->at("Display"))) {
        const auto icon = texts->find("Icon");
        if (icon != texts->end() && icon->second) out.icon = *icon->second;
      }
      out.amount = (*row)->at("AmountOwned").ToString();
      out.haveAny = (*row)->at("HaveAny").ToBoolean();
      rows.push_back(out);
    }
    return rows;
  }
  std::shared_ptr<GarageTables> tables = std::make_shared<GarageTables>();
  std::shared_ptr<HeldUnits> units = std::make_shared<HeldUnits>();
};

std::string Amount(int64_t pAmount) { return GameText::GetAmountStringOf(pAmount); }

TEST_F(ParkingLotUITest, APlayerWithoutUnitsGetsARowPerTypeButTheTurret_AndNoVehicles) {
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Rows(window), (std::vector<Row>{{"icon_tank", Amount(0), false},
                                            {"icon_jeep", Amount(0), false},
                                            {"icon_mine", Amount(0), false},
                                            {"icon_truck", Amount(0), false}}));
  EXPECT_EQ(Read<int64_t>(Context(window), "TotalVehicles"), 0);
  EXPECT_EQ(Read<int64_t>(Context(window), "GarageCapacity"), BASE_CAPACITY);
}

TEST_F(ParkingLotUITest, OwnedTurretsTrapsAndRolelessVehiclesAreListed_OnlyRoledVehiclesCount) {
  units->held = {{7, JEEP, 12}, {7, TURRET, 3}, {7, MINE, 100}, {7, TRUCK, 7}, {7, TANK, 5}, {9, TANK, 2}};
  PublishInventory(*h.dataCenter, units, {7});
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Rows(window), (std::vector<Row>{{"icon_tank", Amount(5), true},
                                            {"icon_turret", Amount(3), true},
                                            {"icon_jeep", Amount(12), true},
                                            {"icon_mine", Amount(100), true},
                                            {"icon_truck", Amount(7), true}}))
      << "unit-table order, whatever the inventory's";
  EXPECT_EQ(Read<int64_t>(Context(window), "TotalVehicles"), 5 + 3 + 12) << "neither the trap nor the truck without a role";
}

TEST_F(ParkingLotUITest, AChangeOfUnitsRewritesTheKeys_TheBoostShowsWithIt_AndNothingAfterTearDown) {
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  PublishBoost(*h.dataCenter, 60);
  Settle(2);
  EXPECT_EQ(Read<int64_t>(Context(window), "GarageCapacity"), BASE_CAPACITY) << "boosts alone do not reach the window";
  units->held = {{7, TANK, 9}};
  PublishInventory(*h.dataCenter, units, {7});
  Settle(2);
  EXPECT_EQ(Read<int64_t>(Context(window), "TotalVehicles"), 9);
  EXPECT_EQ(Read<int64_t>(Context(window), "GarageCapacity"), BASE_CAPACITY + 60);
  EXPECT_EQ(Rows(window).front(), (Row{"icon_tank", Amount(9), true}));

  const engine::Ref<ParkingLotUI> closed(window);
  window->CloseWindow();
  Settle();
  ASSERT_EQ(Top<ParkingLotUI>("StackablePopup"), nullptr);
  EXPECT_EQ(closed.Get(), nullptr) << "the window is gone";
  // Unsubscribed at tear-down: a change reaches no destroyed window (the sanitizers watch).
  units->held = {{7, TANK, 1}};
  PublishInventory(*h.dataCenter, units, {7});
  Settle(2);
}

TEST_F(ParkingLotUITest, OpeningTwiceLeavesOneWindow_AndTheBackButtonClosesIt) {
  ASSERT_NE(Open(), nullptr);
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Layer<ParkingLotUI>("StackablePopup").size(), 1U);

  ASSERT_NE(window->Title.Get(), nullptr);
  engine::Transform* back = window->Title->transform()->Find("Back");
  ASSERT_NE(back, nullptr);
  auto* button = back->gameObject()->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->OnPointerClick(engine::PointerEventData{});
  Settle();
  EXPECT_EQ(Top<ParkingLotUI>("StackablePopup"), nullptr);
}

TEST_F(ParkingLotUITest, AWindowWithoutTitleBarSetsUpAllTheSame) {
  engine::GameObject* root = engine::GameObject::CreateUI("LooseGarage");
  ParkingLotUI::BuildTemplate(root);
  auto* window = root->GetComponent<ParkingLotUI>();
  engine::DestroyImmediate(window->Title->gameObject());
  window->StackSetData(std::make_shared<ParkingLotUIData>(), nullptr);
  EXPECT_EQ(Rows(window).size(), 4U);
  engine::DestroyImmediate(root);
}

// The garage's tables with the obtainable type names the repair gauge looks up.
class TypedGarageTables final : public GarageTables {
 public:
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types = UnitAndDamagedTypes();
};

class ParkingLotSceneTest : public ParkingLotUITest {
 protected:
  void SetUp() override {
    tables = std::make_shared<TypedGarageTables>();
    ParkingLotUITest::SetUp();
  }
  // The shown items of the window's unit list, in sibling order.
  static std::vector<ParkingLotItem*> Items(ParkingLotUI* pWindow) {
    std::vector<ParkingLotItem*> items;
    engine::Transform* list = pWindow->transform()->Find(ParkingLotUI::ITEM_LIST_KEY);
    if (list == nullptr) return items;
    for (int i = 0; i < list->childCount(); ++i) {
      engine::GameObject* child = list->GetChild(i)->gameObject();
      if (!child->activeSelf()) continue;
      if (auto* item = child->GetComponent<ParkingLotItem>()) items.push_back(item);
    }
    return items;
  }
  // The amount an item's model context holds.
  static std::string ItemAmount(ParkingLotItem* pItem) {
    return Read<std::string>(pItem->GetComponent<UIModelContextBase>(), "AmountOwned");
  }
};

TEST_F(ParkingLotSceneTest, TheUnitListShowsAnItemPerRowWithItsAmount_AndTheRepairGaugeFollowsTheDamagedVehicles) {
  units->held = {{7, TANK, 5}, {7, JEEP, 12}, {9, TANK, 2}};
  PublishInventory(*h.dataCenter, units, {7, 9});
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  std::vector<std::string> shown;
  for (ParkingLotItem* item : Items(window)) {
    ASSERT_NE(item->TextNumber.Get(), nullptr);
    EXPECT_EQ(item->TextNumber->transform()->parent(), item->transform()) << "each item has its own labels";
    shown.push_back(ItemAmount(item));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{Amount(5), Amount(12), Amount(0), Amount(0)}));

  engine::Transform* gauge = window->transform()->Find(ParkingLotUI::REPAIR_WIDGET);
  ASSERT_NE(gauge, nullptr);
  auto* widget = gauge->gameObject()->GetComponent<VehicleRepairWidget>();
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->IsInitialized());
  auto* context = gauge->gameObject()->GetComponent<UIModelContextBase>();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(Read<int64_t>(context, "GarageCapacity"), BASE_CAPACITY);
  EXPECT_EQ(Read<int64_t>(context, "VehicleAmount"), 2);

  units->held = {{7, JEEP, 1}};
  PublishInventory(*h.dataCenter, units, {7, 9});
  Settle(2);
  shown.clear();
  for (ParkingLotItem* item : Items(window)) shown.push_back(ItemAmount(item));
  EXPECT_EQ(shown, (std::vector<std::string>{Amount(0), Amount(1), Amount(0), Amount(0)}));
  EXPECT_EQ(Read<int64_t>(context, "VehicleAmount"), 0);
}

TEST(ParkingLotItemTest, ShowsAKnownUnit_CallsBackWithItself_AndNamesTheRoleImages) {
  engine::Engine engine;
  engine::GameObject* root = engine::GameObject::CreateUI("Item");
  auto* item = root->AddComponent<ParkingLotItem>();
  item->TextName = root->AddComponent<engine::Text>();
  ParkingLotItem* clicked = nullptr;
  item->SetData(data::Platoon(TANK, 12), [&](ParkingLotItem* pItem) { clicked = pItem; });
  EXPECT_EQ(item->GetId(), TANK);
  EXPECT_EQ(item->TextName->text(), "") << "no game data bound: the labels stay";
  item->GetClick();
  EXPECT_EQ(clicked, item);
  for (auto [id, name] : {std::pair{0, "unit_assault"}, std::pair{1, "unit_recon"}, std::pair{2, "unit_strike"},
                          std::pair{3, "unit_heavy"}, std::pair{4, "unit_assault"}, std::pair{-1, "unit_assault"}}) {
    EXPECT_EQ(ParkingLotItem::GetImageNameById(id), name) << id;
  }
  engine::DestroyImmediate(root);
}

}  // namespace
}  // namespace vyk::quillon::gametest
