// The developer manufacturing window: one row per merchandise, the quantity from the slider, the
// producing state and the affordability of an order.
#include <gtest/gtest.h>

// A developer window: only developer builds have its scene.
#if defined(VYK_DEBUG)

#include <memory>
#include <string>

#include "logic/actions/BaseWindowUIData.h"
#include "platform/engine/Button.h"
#include "screens/economy/production/ConstructionCarouselUI.h"

#include "data/core/GlobalTypeGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/text/GameText.h"
#include "economy/production/DebugManufacturingUIData.h"
#include "economy/production/ManufacturingSharedData.h"
#include "platform/engine/Slider.h"
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"
#include "screens/economy/production/DebugManufacturingUI.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "ui/game/GenericListPopupUI.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

// The shop "works": merchandise 0 makes unit (3, 1), merchandise 1 unit (3, 2); each order costs
// 3 of resource (1, 5) and 30 s; at most 10 orders at once.
class WorksGameData final : public testing::NullGameData {
 public:
  // Both tables are filled as local storage objects and then moved into shared const tables, so
  // nothing can alter them after construction and the two getters return the same instance on each
  // call.
  WorksGameData() {
    data::ManufacturingData shop;
    shop.Reference = "works";
    // The map member starts without a value, so it has to be given one before the loop reaches
    // through it with try_emplace.
    shop.merchandiseByIndex.emplace();
    for (int32_t index = 0; index < 2; ++index) {
      data::ManufacturingMerchandise unit;
      // The fields are type, sub type and amount. The sub type is one more than the index, which
      // keeps the two apart in the tests: a recorded order carries the index, while a running
      // production names the sub type. Index 1 gives {3, 2, 1}.
      unit.Obtainable = data::Obtainable{3, index + 1, 1};
      // With 10 of the resource held, three orders cost 9 and are covered, while ten cost 30 and
      // are not.
      unit.costPerOrder = std::vector<data::Obtainable>{{1, 5, 3}};
      unit.CostInSecondsPerOrder = std::make_shared<data::BoostableFloat>(30.0F, std::vector<int32_t>{}, "");
      unit.BulkOrderLimit = std::make_shared<data::BoostableLong>(10, std::vector<int32_t>{}, "");
      // Gold (1, 9): 4 for every 2 units.
      unit.premiumCostPerOrder = std::vector<data::Obtainable>{{1, 9, 4}};
      // The gold price is per group of units: 6 units are 3 groups of 2, at 4 gold each, so 12.
      unit.NumPerPremium = 2;
      shop.merchandiseByIndex->try_emplace(index, unit);
    }
    data::ManufacturingDataStorage shops;
    shops.manufacturingByName.emplace();
    shops.manufacturingByName->try_emplace("works", shop);
    shopTable = std::make_shared<const ManufacturingGameData>(std::move(shops));
    data::GlobalTypeGameDataStorage typeStorage;
    // The table keeps both directions, so id 1 and the name "Resource" are entered in each map and
    // resolve to each other.
    typeStorage.typeById.insert_or_assign(1, std::string("Resource"));
    typeStorage.idByType.insert_or_assign("Resource", 1);
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(std::move(typeStorage));
  }
  std::shared_ptr<const ManufacturingGameData> Manufacturing() const override { return shopTable; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const ManufacturingGameData> shopTable;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
};

class DebugManufacturingUITest : public GameWindowFixture {
 protected:
  // Everything the window reads is bound or published here, before a test opens it. The fixture
  // keeps the concrete fakes as members, so a test can still change the held amounts or the queues
  // while the window is open.
  void SetUp() override {
    GameWindowFixture::SetUp();
    manufacturing::ProductionWindowScenes::Register();
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<manufacturing::IManufacturingManager>(manager);
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventory));
    // 900 is the building id that Open() passes and that recorded orders carry. The 4 returns in
    // the queue key "building_slot_4" used by the producing test.
    base->buildings.push_back(std::make_shared<economytest::FakeBuilding>(7, 1, 900, 4));
    h.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, std::shared_ptr<PlayerBaseSharedData>(base));
    // The container is kept because changing the queue data and announcing the change are two
    // steps: the producing test updates the data and then calls NotifyChange on this container.
    queuesContainer = h.dataCenter->CreateDataContainer<manufacturing::ManufacturingSharedData>(
        manufacturing::ManufacturingSharedData::KEY, std::shared_ptr<manufacturing::ManufacturingSharedData>(queues));
  }
  // Returns the window found on top of the "HUD" layer once it has settled, or null if it is not
  // there, which is why each test asserts the result before using it.
  DebugManufacturingUI* Open() {
    Stack()->OpenWindow(std::make_shared<DebugManufacturingUIData>("Works", 900, "works"));
    Settle();
    return Top<DebugManufacturingUI>("HUD");
  }
  // A press on a control of a row, as a player's tap does.
  static bool Press(DebugManufacturingItemUI* pRow, const char* pControl) {
    // A missing control, one without a button and a refused click all give false. True means only
    // that the click was taken: an order the player cannot afford still returns true, so tests
    // look at the manager's orders as well.
    engine::Transform* found = pRow->transform()->Find(pControl);
    auto* button = found != nullptr ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->Click();
  }
  static std::string Key(UIModelContextBase* pContext, const char* pKey) {
    Value value;
    return pContext != nullptr && pContext->SearchWithKey(pKey, value, false) ? value.ToString() : "<none>";
  }

  std::shared_ptr<WorksGameData> gameData = std::make_shared<WorksGameData>();
  std::shared_ptr<productiontest::RecordingManager> manager = std::make_shared<productiontest::RecordingManager>();
  // The player starts with 10 of resource (1, 5) and no gold, so the gold price is uncovered until
  // a test adds some.
  std::shared_ptr<productiontest::CountedInventory> inventory = std::make_shared<productiontest::CountedInventory>(
      std::initializer_list<std::pair<const std::pair<int32_t, int32_t>, int64_t>>{{{1, 5}, 10}});
  std::shared_ptr<economytest::FakePlayerBase> base = std::make_shared<economytest::FakePlayerBase>();
  // Held by its concrete type because the test feeds it through UpdateManufacturing, while the
  // container publishes it under the shared base type.
  std::shared_ptr<manufacturing::ManufacturingSharedDataInternal> queues = std::make_shared<manufacturing::ManufacturingSharedDataInternal>();
  std::shared_ptr<library::DataContainer<manufacturing::ManufacturingSharedData>> queuesContainer;
};

// The slider runs from 0 to 1 over the bulk limit of 10, so 0.3 selects 3 and 1.0 selects 10. At 0
// the quantity is raised to 1.
TEST_F(DebugManufacturingUITest, TheSliderChoosesBetweenOneAndTheBulkLimitAndAnUnaffordableOrderSendsNothing) {
  DebugManufacturingUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto rows = window->Rows();
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0]->selectedQuantity, 1) << "a slider at 0 still orders one";
  EXPECT_EQ(Key(rows[0]->Context(), "TimeCost"), GameText::GetTimeStringFrom(30));
  rows[0]->QuantitySlider()->SetValue(1.0F);
  EXPECT_EQ(rows[0]->selectedQuantity, 10) << "the base bulk limit";
  EXPECT_EQ(Key(rows[0]->Context(), "BulkOrderSelection"), "10");
  // The time grows with the quantity: 10 orders of 30 s are 300 s.
  EXPECT_EQ(Key(rows[0]->Context(), "TimeCost"), GameText::GetTimeStringFrom(300));
  ASSERT_TRUE(Press(rows[0], DebugManufacturingItemUI::BUILD_BUTTON));
  EXPECT_TRUE(manager->orders.empty()) << "30 of the resource needed, 10 held";
  // Three orders need 9 of the 10 held, so the same button now sends.
  rows[0]->QuantitySlider()->SetValue(0.3F);
  EXPECT_EQ(rows[0]->selectedQuantity, 3);
  ASSERT_TRUE(Press(rows[0], DebugManufacturingItemUI::BUILD_BUTTON));
  ASSERT_EQ(manager->orders.size(), 1U);
  // The order holds the building id, the merchandise index, the quantity and whether it is
  // instant. A plain build is not instant.
  EXPECT_EQ(manager->orders[0], (productiontest::RecordingManager::Order{900, 0, 3, false}));
}

// The window's resource strip lists what its cost cells show, each cell registered with this
// window's own strip.
TEST_F(DebugManufacturingUITest, TheResourceStripShowsTheResourceTheCostsNeed) {
  DebugManufacturingUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto* strip = window->GetComponent<ResourcesForLocalCostsDisplayer>();
  ASSERT_NE(strip, nullptr);
  const auto rows = window->Rows();
  ASSERT_FALSE(rows.empty());
  auto* cell = rows[0]->GetComponentInChildren<ResourceForLocalCost>();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Displayer(), strip) << "the cell of this window registers with this window's strip";
  // Without this check an empty strip would pass the loop below without comparing anything.
  ASSERT_FALSE(strip->ResourcesToShow().empty());
  // Both merchandise cost resource (1, 5). The gold price (1, 9) must not appear among the
  // entries, since it is not part of the plain order's cost.
  for (const data::Obtainable& shown : strip->ResourcesToShow()) {
    EXPECT_EQ(shown.Type, 1);
    EXPECT_EQ(shown.SubType, 5) << "the resource of the costs";
  }
  // Only the presence of the list under its key is tested here; its entries were checked through
  // the strip itself.
  library::ValueListPtr written;
  EXPECT_TRUE(window->GetComponent<UIModelContextBase>()->SearchWithKey(ResourcesForLocalCostsDisplayer::COST_RESOURCES_KEY,
                                                                        written, false));
}

TEST_F(DebugManufacturingUITest, OnlyTheProducedMerchandiseShowsProducingAndAChangeClearsTheSelection) {
  DebugManufacturingUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto rows = window->Rows();
  // Joins the names of all active children of the state object. Two states shown at once would
  // give a run-together name and none would give an empty string, so a comparison with one name
  // also proves that it is the only one shown.
  const auto stateShown = [](DebugManufacturingItemUI* pRow) {
    engine::Transform* states = pRow->transform()->Find(DebugManufacturingItemUI::STATE);
    std::string shown;
    for (int i = 0; states != nullptr && i < states->childCount(); ++i) {
      if (states->GetChild(i)->gameObject()->activeSelf()) shown += states->GetChild(i)->gameObject()->name();
    }
    return shown;
  };
  Settle();
  EXPECT_EQ(stateShown(rows[0]), "DefaultState");
  ASSERT_TRUE(Press(rows[0], DebugManufacturingItemUI::SELECT_TOGGLE));
  EXPECT_EQ(Key(rows[0]->Context(), "State"), "IsSelectedState");
  // The context key has already changed right after the press; the visible children are compared
  // after further frames.
  Settle(2);
  EXPECT_EQ(stateShown(rows[0]), "IsSelectedState") << "the row shows that it is chosen";
  EXPECT_EQ(Key(window->GetComponent<UIModelContextBase>(), "ProductionState"), "DefaultState");
  // The produced obtainable is (3, 2), which is merchandise 1, so the second row has to show
  // producing and the first must not.
  queues->UpdateManufacturing("building_slot_4", 100.0F, 60.0F, 1, data::Obtainable{3, 2, 4}, {});
  // No frames run between the notification and the next checks: the keys have to be right as soon
  // as this call returns.
  queuesContainer->NotifyChange();
  EXPECT_EQ(Key(window->GetComponent<UIModelContextBase>(), "ProductionState"), "IsProducingState");
  EXPECT_FALSE(rows[0]->isSelected) << "a manufacturing change clears every selection";
  EXPECT_EQ(Key(rows[0]->Context(), "State"), "DefaultState");
  EXPECT_EQ(Key(rows[1]->Context(), "State"), "IsProducingState") << "the row of the produced sub type";
  Settle(2);
  EXPECT_EQ(stateShown(rows[1]), "IsProducingState");
  EXPECT_EQ(stateShown(rows[0]), "DefaultState");
}

TEST_F(DebugManufacturingUITest, BuildNowAsksWithThePremiumCostAndOrdersInstantlyOnlyWhenItIsCovered) {
  DebugManufacturingUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto rows = window->Rows();
  // 0.6 of the limit of 10 is 6, an even number, so the price per 2 units divides without a
  // remainder.
  rows[1]->QuantitySlider()->SetValue(0.6F);
  ASSERT_EQ(rows[1]->selectedQuantity, 6);
  // Presses the build-now control and returns the data of the popup it opened, or null. The data
  // belongs to that popup, so each step below opens a new one instead of reusing a pointer from
  // before.
  const auto popupFor = [this](DebugManufacturingItemUI* pRow) -> GenericListPopupUIData* {
    if (!Press(pRow, DebugManufacturingItemUI::BUILD_NOW_BUTTON)) return nullptr;
    Settle();
    GenericListPopupUI* popup = Top<GenericListPopupUI>("Popup");
    return popup != nullptr ? popup->Data() : nullptr;
  };
  // The two buttons, in order: cancel, then yes.
  enum Button { Cancel = 0, Yes = 1 };
  // Runs the callback of the popup's data directly, without clicking a drawn button. A missing
  // button makes at() throw, which fails the test.
  const auto press = [](GenericListPopupUIData& pPopup, Button pButton) { pPopup.ButtonList.at(pButton).OnClickCallback(); };

  GenericListPopupUIData* popup = popupFor(rows[1]);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TitleText, GameText::Get("USE_PREMIUM_CURRENCY"));
  EXPECT_EQ(popup->DescriptionText, GameText::Get("USE_PREMIUM_CURRENCY_CONFIRMATION"));
  EXPECT_TRUE(popup->ShowDefaultCloseButton);
  ASSERT_EQ(popup->ContentList.size(), 1U);
  ASSERT_EQ(popup->ContentList[0]->count("Amount"), 1U);
  EXPECT_EQ(popup->ContentList[0]->at("Amount").ToString(), "12") << "4 gold for every 2 of the 6 units";
  EXPECT_EQ(popup->ContentList[0]->at("SubType").ToString(), "9");

  ASSERT_EQ(popup->ButtonList.size(), 2U);
  EXPECT_EQ(popup->ButtonList[Cancel].Text, GameText::Get("CANCEL"));
  EXPECT_EQ(popup->ButtonList[Yes].Text, GameText::Get("YES"));
  // Cancel closes the popup and orders nothing.
  press(*popup, Cancel);
  Settle();
  EXPECT_EQ(Top<GenericListPopupUI>("Popup"), nullptr);
  EXPECT_TRUE(manager->orders.empty());

  // No gold held: yes tests the premium cost and sends nothing.
  popup = popupFor(rows[1]);
  ASSERT_NE(popup, nullptr);
  press(*popup, Yes);
  EXPECT_TRUE(manager->orders.empty());

  // Exactly the price of 12 is put in the inventory, so holding just enough has to count as
  // covered.
  inventory->held[{1, 9}] = 12;
  popup = popupFor(rows[1]);
  ASSERT_NE(popup, nullptr);
  press(*popup, Yes);
  ASSERT_EQ(manager->orders.size(), 1U);
  EXPECT_EQ(manager->orders[0], (productiontest::RecordingManager::Order{900, 1, 6, true})) << "instant, for the chosen quantity";
}


// The developer entry point: the production carousel of a building opens the developer window of
// that building's shop.
TEST_F(DebugManufacturingUITest, TheProductionCarouselOfABuildingOpensItsDeveloperWindow) {
  // The carousel is opened for the same building and shop that Open() uses, and the developer
  // window is reached by a press alone. Its two rows show that the shop's name was passed on.
  Stack()->OpenWindow(std::make_shared<ConstructionCarouselUIData>(
      "Works", ConstructionCarouselUIData::ListKind::Production, "works", 900, 4));
  Settle();
  auto* carousel = Top<manufacturing::ConstructionCarouselUI>(ConstructionCarouselUIData::LAYER_NAME);
  ASSERT_NE(carousel, nullptr);
  engine::Transform* control = carousel->transform()->Find(manufacturing::ConstructionCarouselUI::DEBUG_MANUFACTURING_BUTTON);
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->gameObject()->GetComponent<engine::Button>()->Click());
  Settle();
  DebugManufacturingUI* window = Top<DebugManufacturingUI>(DebugManufacturingUIData::LAYER_NAME);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Rows().size(), 2U) << "the rows of the building's shop";
}

}  // namespace
}  // namespace vyk::quillon::gametest

#endif  // VYK_DEBUG
