// The speed-up window on buildings and marches, and buying an item for gold to use it at once.
#include <gtest/gtest.h>

#include "platform/engine/Button.h"
#include "platform/engine/Slider.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/runtime/Time.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/StoreGameData.h"
#include "app/services/IStoreGenericManager.h"
#include "economy/production/IMarchSpeedUpTargets.h"
#include "map/armies/ArmyData.h"
#include "economy/store/StoreManager.h"
#include "logic/actions/IBuildingCommands.h"
#include "records/ItemGameDataStorage.h"
#include "records/StoreGameDataStorage.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICarousel.h"
#include "ui/game/PromptUI.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using Kind = SpeedUpsCarouselUIData::SpeedUpTargetTypes;

constexpr int32_t BARRACKS = 7;
// 9 << 33 is 77309411328, with its low 32 bits all zero, so a command that narrowed the id would
// record 0 and fail the comparisons.
constexpr int64_t BUILDING_ID = int64_t{9} << 33;

// A null context gives an empty string, so a lookup on an entry that was not found shows up as a
// failed comparison instead of a crash.
std::string Text(UIModelContextBase* pContext, const char* pKey) {
  std::string out;
  if (pContext != nullptr) pContext->SearchWithKey(pKey, out, false);
  return out;
}

// Speed-up items 41 (3600 s) and 42 (600 s), march item 43; item 42 sells for 30 gold. A
// barracks whose level 2 takes 1000 s to reach; a building finishes for free 300 s before its end.
class SpeedUpGameData final : public testing::NullGameData {
 public:
  // Each table is filled in a local storage object and then wrapped in a shared table, which the
  // overrides below hand out. The tests share these numbers, so a changed duration or price shifts
  // the counts and button states they expect.
  SpeedUpGameData() {
    data::ItemGameDataStorage storage;
    storage.items.emplace();
    // Each tuple is item id, seconds and use type. Items 41 and 42 have the same use type and 43 a
    // different one, and the march test expects the window to list 43 alone.
    for (const auto& [id, seconds, use] : {std::tuple{41, 3600, 23}, std::tuple{42, 600, 23}, std::tuple{43, 60, 27}}) {
      auto item = std::make_shared<data::PlayerAmountItemData>();
      item->DataValueType = data::ItemValueType::Amount;
      item->Amount = seconds;
      item->ItemId = id;
      // Together with the item id this forms the inventory key: the fixture holds item 42 under
      // {4, 42}.
      item->ObtainableType = 4;
      item->useCaseType = use;
      storage.items->push_back(item);
    }
    items = std::make_shared<const ItemGameData>(std::move(storage));
    data::GlobalTypeGameDataStorage typeStorage;
    typeStorage.typeById.insert_or_assign(1, std::string("Resource"));
    typeStorage.idByType.insert_or_assign("Resource", 1);
    // Type 1 and resource id 2 make {1, 2} the inventory key for gold, under which the fixture
    // holds 40.
    typeStorage.resourceIdByType.insert_or_assign("Gold", 2);
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(std::move(typeStorage));
    data::StoreGameDataStorage stores;
    stores.Categories.emplace();
    data::StoreData category;
    category.Items.emplace();
    data::StoreGood good;
    // Item 42 is the single good on sale. Item 41 has no offer, so with none owned its entry can
    // show nothing but the disabled button.
    good.ItemId = 42;
    good.Price = 30;
    category.Items->push_back(good);
    stores.Categories->push_back(category);
    storeTable = std::make_shared<const StoreGameData>(stores);
    data::BuildingData building;
    building.Type = BARRACKS;
    building.dataByLevel.emplace();
    // Both levels get a row with the same duration, so the running upgrade from level 1 to level 2
    // finds its current and its next level.
    for (int32_t level = 1; level <= 2; ++level) {
      data::BuildingLevelData row;
      row.LevelID = level;
      row.RequirementToUpgrade.emplace();
      row.RequirementToUpgrade->Duration = 1000;
      building.dataByLevel->try_emplace(level, row);
    }
    data::BuildingDataStorage buildings;
    buildings.buildings = std::vector<data::BuildingData>{building};
    buildingTable = std::make_shared<const BuildingGameData>(std::move(buildings));
    data::GameVariablesDataStorage variables;
    // The limit is a plain 300 with an empty boost list. The finish panel test stands on both
    // sides of it, with 900 seconds left and then 200.
    variables.PlayerVariableByName.insert_or_assign(
        "FinishForFreeBuildingSeconds",
        data::PlayerVariable("FinishForFreeBuildingSeconds", 1, std::make_shared<data::BoostableLong>(300, std::vector<int32_t>{}, "")));
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }
  std::shared_ptr<const GameVariablesGameData> variableTable;
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const StoreGameData> Store() const override { return storeTable; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const ItemGameData> items;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
  std::shared_ptr<const StoreGameData> storeTable;
  std::shared_ptr<const BuildingGameData> buildingTable;
};

// Records the building requests in three separate lists, so a test can tell an item use from an
// upgrade or a free finish. Nothing here changes the building, whose time left stays as the test
// set it.
class Commands final : public IBuildingCommands {
 public:
  std::shared_ptr<network::ResponseTask> UpgradeBuilding(int64_t pUniqueId, bool) override {
    upgrades.push_back(pUniqueId);
    return nullptr;
  }
  std::shared_ptr<network::ResponseTask> FinishFreeBuildingConstruction(int64_t pUniqueId) override {
    freeFinishes.push_back(pUniqueId);
    return nullptr;
  }
  std::vector<int64_t> upgrades;
  std::vector<int64_t> freeFinishes;
  void SpeedUpBuilding(int64_t pUniqueId, const data::ItemAmount& pItem) override { uses.emplace_back(pUniqueId, pItem); }
  std::vector<std::pair<int64_t, data::ItemAmount>> uses;
};

// One march entry (army 77) and the uses asked of it.
class Marches final : public manufacturing::IMarchSpeedUpTargets {
 public:
  // The callback is dropped and the returned unsubscriber does nothing, so this source never
  // announces a change. Tests therefore fill march and more before they open the window.
  std::function<void()> Subscribe(library::IDataCenter&, std::function<void()>) override { return [] {}; }
  void AppendEntries(library::IDataCenter&, const IGameData*, std::vector<library::ValueDictionaryPtr>& pList) const override {
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("QueueBusyType", Value(int32_t{4}));
    // The first entry has the fixed id 77, which the tests pass as the focus, whatever id the army
    // in march has.
    entry->insert_or_assign("UniqueID", Value(int64_t{77}));
    entry->insert_or_assign("TimeRemaining", Value::Record(std::make_shared<library::ElapsedTime>(100.0F, 90.0F)));
    entry->insert_or_assign("ContextInstance", Value::Record<army::IArmyData>(march));
    pList.push_back(entry);
    for (const auto& other : more) {
      // The new entry is a copy, so replacing the id and the instance leaves the first entry as it
      // was, while the busy type and the countdown carry over.
      auto next = std::make_shared<library::ValueDictionary>(*entry);
      next->insert_or_assign("UniqueID", Value(other->ArmyId()));
      next->insert_or_assign("ContextInstance", Value::Record<army::IArmyData>(other));
      pList.push_back(next);
    }
  }
  // The interface takes no count, so each call stands for one item.
  void SpeedUp(int64_t pArmyId, int32_t pItemId) override { uses.emplace_back(pArmyId, pItemId); }
  std::shared_ptr<army::IArmyData> march;
  // Further marches listed after the first.
  std::vector<std::shared_ptr<army::IArmyData>> more;
  std::vector<std::pair<int64_t, int32_t>> uses;
};

// A purchase the test completes by hand.
class Purchases final : public StoreManager {
 public:
  // The base gets null for its first four dependencies; the purchase comes from the override
  // below, which needs just the task runner.
  explicit Purchases(std::shared_ptr<library::ITaskRunner> pRunner) : StoreManager(nullptr, nullptr, nullptr, nullptr, pRunner), runner(pRunner) {}
  std::shared_ptr<library::ITask<void>> BuyItemRequest(int32_t pItemId, int32_t pQuantity, const std::string& pCurrency) override {
    bought.push_back({pItemId, pQuantity, pCurrency});
    // Each purchase replaces pending, so a test has to complete one before it starts the next or
    // it loses its handle on the earlier task.
    pending = runner->CreateDummyTask<void>();
    // The caller sees a plain task, while the test keeps the dummy interface, whose Done ends it
    // with or without an exception.
    return pending;
  }
  struct Buy {
    int32_t item, quantity;
    std::string currency;
  };
  std::vector<Buy> bought;
  std::shared_ptr<library::IDummyTask<void>> pending;
  std::shared_ptr<library::ITaskRunner> runner;
};

// Stands in for the store's decision on whether a gold cost needs a confirmation, with a limit
// that a test can move while the window is open.
class Threshold final : public IStoreGenericManager {
 public:
  library::ValueDictionaryPtr GetModelContextForStore(const std::string&) override { return nullptr; }
  // The comparison is strict and true means the player is asked: a price of 30 passes at the
  // default 100 and is held back at 10. At -1 even a cost of 0 is asked about.
  bool ShowPremiumCurrencyPrompt(int64_t pCost) override {
    asked.push_back(pCost);
    return pCost > threshold;
  }
  int64_t threshold = 100;
  std::vector<int64_t> asked;
};

// Opens the speed-up window over fakes that share one barracks and one inventory. The window reads
// them through the container and the data center, and the tests keep pointers to the same objects
// to change the input and read the recorded calls.
class SpeedUpsBuildingAndMarchTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    manufacturing::ProductionWindowScenes::Register();
    // This fake needs the harness's task runner, so it is made here after the base set-up and not
    // in a member initializer like the others.
    purchases = std::make_shared<Purchases>(h.taskRunner);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IBuildingCommands>(commands);
    container.BindInstance<manufacturing::IMarchSpeedUpTargets>(marches);
    // The key is the concrete StoreManager type, so the fake has to derive from it to take its
    // place.
    container.BindInstance<StoreManager>(purchases);
    container.BindInstance<IStoreGenericManager>(threshold);
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventory));
    barracks = std::make_shared<economytest::FakeBuilding>(BARRACKS, 1, BUILDING_ID, 3);
    // With 900 seconds left, one 600-second item is not enough and two overshoot, which is where
    // the slider bound of two comes from.
    barracks->upgradeEnd = library::Time::Default().RealTime() + 900.0F;
    base->buildings.push_back(barracks);
    // The barracks is listed among the buildings and also set as the running upgrade; both refer
    // to the same object, so moving upgradeEnd later changes both views.
    base->upgrading = barracks;
    h.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, std::shared_ptr<PlayerBaseSharedData>(base));
  }
  // Focuses the timer whose unique id is pFocus and lets the window settle. The result comes from
  // the top of the HUD layer and is null when the window is not there, so the tests assert on it
  // first.
  SpeedUpsCarouselUI* Open(Kind pKind, int64_t pFocus) {
    Stack()->OpenWindow(std::make_shared<SpeedUpsCarouselUIData>("SPEED_UP", pKind, pFocus));
    Settle();
    return Top<SpeedUpsCarouselUI>("HUD");
  }
  // The entry of an item id.
  static UIModelContextBase* EntryOf(SpeedUpsCarouselUI* pWindow, int32_t pItemId) {
    // Entries are matched by the item record they carry, not by position, so sorting does not
    // matter. After an inventory change the tests look the entry up again, because the entries are
    // mapped anew.
    for (auto* entry : pWindow->SpeedupItemsArray()->GetItems<UIModelContextBase>()) {
      const auto item = entry->GetContextData().AsRecordOfKind<const data::PlayerItemData>();
      if (item && item->ItemId == pItemId) return entry;
    }
    return nullptr;
  }

  std::shared_ptr<SpeedUpGameData> gameData = std::make_shared<SpeedUpGameData>();
  std::shared_ptr<Commands> commands = std::make_shared<Commands>();
  std::shared_ptr<Marches> marches = std::make_shared<Marches>();
  std::shared_ptr<Purchases> purchases;
  std::shared_ptr<Threshold> threshold = std::make_shared<Threshold>();
  std::shared_ptr<economytest::FakePlayerBase> base = std::make_shared<economytest::FakePlayerBase>();
  std::shared_ptr<economytest::FakeBuilding> barracks;
  // The start stock is five of item 42 and 40 gold. A test that needs another item or amount
  // writes to held, before opening the window or followed by a NotifyChange.
  std::shared_ptr<productiontest::CountedInventory> inventory = std::make_shared<productiontest::CountedInventory>(
      std::initializer_list<std::pair<const std::pair<int32_t, int32_t>, int64_t>>{{{4, 42}, 5}, {{1, 2}, 40}});
};

// A press on the control at pPath below pRoot.
bool Press(engine::Component* pRoot, const char* pPath) {
  engine::Transform* control = pRoot != nullptr ? pRoot->transform()->Find(pPath) : nullptr;
  auto* button = control != nullptr ? control->gameObject()->GetComponent<engine::Button>() : nullptr;
  // False covers a missing control, a hidden one and a button that refuses the click. A test that
  // must tell these apart checks visibility separately.
  return button != nullptr && control->gameObject()->activeInHierarchy() && button->Click();
}

// Moves an entry's multi-use slider as a finger would, within the range the entry shows.
engine::Slider* MultiUse(UIModelContextBase* pEntry) {
  // This finds the slider and leaves its value alone; the callers move it with SetValue. Null
  // comes back when the entry, the holder or the component is absent.
  engine::Transform* holder = pEntry != nullptr ? pEntry->transform()->Find(SpeedUpsCarouselUI::MULTI_USE_SLIDER_NAME) : nullptr;
  return holder != nullptr ? holder->gameObject()->GetComponent<engine::Slider>() : nullptr;
}

TEST_F(SpeedUpsBuildingAndMarchTest, ABuildingGetsItsItemsThroughTheBuildingCommands) {
  SpeedUpsCarouselUI* window = Open(Kind::Building, BUILDING_ID);
  ASSERT_NE(window, nullptr);
  UIModelContextBase* entry = EntryOf(window, 42);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(MultiUse(entry), nullptr);
  // Two items make 1200 seconds for the 900 left, and the press below still sends them straight to
  // the commands.
  MultiUse(entry)->SetValue(2.0F);
  ASSERT_TRUE(Press(entry, SpeedUpsCarouselUI::USE_BUTTON_NAME));
  ASSERT_EQ(commands->uses.size(), 1U);
  EXPECT_EQ(commands->uses[0].first, BUILDING_ID) << "the 64-bit unique id";
  EXPECT_EQ(commands->uses[0].second, data::ItemAmount(42, 2));
}

TEST_F(SpeedUpsBuildingAndMarchTest, AMarchGetsOneItemPerPressWithoutAWarning) {
  marches->march = std::make_shared<army::ArmyData>(army::DetailedArmyData{}, true, library::Point2D{0, 0});
  // The stock is written before the window opens, so no NotifyChange is needed for the window to
  // see it.
  inventory->held[{4, 43}] = 9;
  SpeedUpsCarouselUI* window = Open(Kind::March, 77);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->SortedSpeedUpItems().size(), 1U);
  EXPECT_EQ(window->SortedSpeedUpItems()[0]->ItemId, 43) << "march items only";
  UIModelContextBase* entry = EntryOf(window, 43);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(MultiUse(entry), nullptr);
  // The slider is pushed to five to show that a march ignores the count: one press must still give
  // exactly one call.
  MultiUse(entry)->SetValue(5.0F);
  ASSERT_TRUE(Press(entry, SpeedUpsCarouselUI::USE_BUTTON_NAME));
  ASSERT_EQ(marches->uses.size(), 1U);
  EXPECT_EQ(marches->uses[0], std::make_pair(marches->march->ArmyId(), 43));
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), nullptr) << "no over-speed-up warning";
}

// With two marches listed, the player taps the second one's item: it becomes the timer worked on,
// and an item used goes to that march.
TEST_F(SpeedUpsBuildingAndMarchTest, TappingATimersItemMakesItTheOneSpedUp) {
  marches->march = std::make_shared<army::ArmyData>(army::DetailedArmyData{}, true, library::Point2D{0, 0});
  army::DetailedArmyData second;
  // The first entry is listed as 77, so 78 tells the two marches apart both in the carousel and in
  // the recorded use.
  second.ArmyId = 78;
  marches->more.push_back(std::make_shared<army::ArmyData>(second, true, library::Point2D{0, 0}));
  inventory->held[{4, 43}] = 9;
  SpeedUpsCarouselUI* window = Open(Kind::March, 77);
  ASSERT_NE(window, nullptr);
  engine::Transform* items = window->transform()->Find(std::string(ItemsCarouselUI::CAROUSEL_NAME) + "/" + UICarousel::ITEMS_NAME);
  ASSERT_NE(items, nullptr);
  // The second march was put in more, which is appended after the first, so it is expected at
  // index 1.
  const auto rows = vyk::testing::UIProbe::ShownChildren(*items);
  ASSERT_EQ(rows.size(), 2U) << "one item per march";
  // The empty path presses the row itself and not a control below it.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*rows[1], "")) << "a timer's item takes a tap";
  Settle(1);
  // Zero matches neither march, so a lookup that left the variable untouched could not pass for
  // the tapped one.
  int64_t chosen = 0;
  ASSERT_TRUE(window->Carousel()->GetMainDisplay()->SearchWithKey("UniqueID", chosen, false));
  EXPECT_EQ(chosen, 78);
  // The item entry is looked up after the tap, so the press goes to the list as it stands for the
  // newly chosen march.
  UIModelContextBase* entry = EntryOf(window, 43);
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(Press(entry, SpeedUpsCarouselUI::USE_BUTTON_NAME));
  ASSERT_EQ(marches->uses.size(), 1U);
  EXPECT_EQ(marches->uses[0], std::make_pair(int64_t{78}, 43)) << "the tapped march";
}

TEST_F(SpeedUpsBuildingAndMarchTest, AnUnownedItemWithAnOfferIsBoughtForGoldAndUsedOnlyAfterThePurchase) {
  // This replaces the five owned by default. With none left, an offer at 30 and 40 gold in hand,
  // the entry turns to buying.
  inventory->held[{4, 42}] = 0;
  inventory->held[{4, 41}] = 1;
  SpeedUpsCarouselUI* window = Open(Kind::Building, BUILDING_ID);
  ASSERT_NE(window, nullptr);
  UIModelContextBase* offered = EntryOf(window, 42);
  ASSERT_NE(offered, nullptr);
  EXPECT_EQ(Text(offered, "UseButtonState"), "BuyAndUseButton") << "none owned, 40 gold covers 30";
  library::ValueDictionaryPtr good;
  ASSERT_TRUE(offered->SearchWithKey("StoreGood", good, false));
  EXPECT_EQ(good->at("Price"), Value(int32_t{30}));
  EXPECT_EQ(Text(EntryOf(window, 41), "UseButtonState"), "UseButton");
  EXPECT_FALSE(Press(offered, SpeedUpsCarouselUI::USE_BUTTON_NAME)) << "none owned: nothing to use";
  EXPECT_TRUE(commands->uses.empty());

  ASSERT_TRUE(Press(offered, SpeedUpsCarouselUI::BUY_AND_USE_BUTTON_NAME));
  ASSERT_EQ(purchases->bought.size(), 1U) << "30 is within the threshold: no confirmation here";
  EXPECT_EQ(purchases->bought[0].item, 42);
  EXPECT_EQ(purchases->bought[0].quantity, 1);
  EXPECT_EQ(purchases->bought[0].currency, "Gold");
  EXPECT_TRUE(commands->uses.empty()) << "nothing is used before the purchase ends";
  // Ending the task with an exception plays the refused purchase. The frame after it gives a
  // follow-up the chance to run, so the empty list of uses means something.
  purchases->pending->Done(std::make_exception_ptr(std::runtime_error("declined")));
  Settle(1);
  EXPECT_TRUE(commands->uses.empty()) << "a failed purchase uses nothing";

  // A second press has to start a new purchase, so the failed one must not leave the button
  // blocked. From here pending is the new task.
  ASSERT_TRUE(Press(offered, SpeedUpsCarouselUI::BUY_AND_USE_BUTTON_NAME));
  purchases->pending->Done();
  Settle(1);
  ASSERT_EQ(commands->uses.size(), 1U);
  EXPECT_EQ(commands->uses[0].second.ItemId, 42) << "600 s of 900 s left: used without a warning";

  // Above the threshold the player confirms first.
  threshold->threshold = 10;
  // 30 is above the lowered limit of 10, so the press opens a prompt and the number of purchases
  // stays at two until it is confirmed.
  ASSERT_TRUE(Press(offered, SpeedUpsCarouselUI::BUY_AND_USE_BUTTON_NAME));
  Settle();
  EXPECT_EQ(purchases->bought.size(), 2U);
  PromptUI* prompt = Top<PromptUI>(PromptUIData::LAYER_NAME);
  ASSERT_NE(prompt, nullptr);
  // The last button is the confirming one. It starts the third purchase, which this test leaves
  // unfinished.
  prompt->Buttons().back()->OnClicked();
  EXPECT_EQ(purchases->bought.size(), 3U);

  // Too little gold: the button is disabled and the buy is refused.
  inventory->held[{1, 2}] = 10;
  // Writing to held tells nobody, so the container has to announce the change before the window
  // compares 10 gold with the price of 30.
  h.dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY)->NotifyChange();
  Settle(1);
  EXPECT_EQ(Text(EntryOf(window, 42), "UseButtonState"), "DisabledButton");
  EXPECT_FALSE(Press(EntryOf(window, 42), SpeedUpsCarouselUI::BUY_AND_USE_BUTTON_NAME));
  EXPECT_FALSE(Press(EntryOf(window, 42), "UseButtons/DisabledButton")) << "shown, but it cannot be pressed";
  // Press is also false for a hidden control, so this check proves that the disabled button was on
  // screen when it refused.
  EXPECT_TRUE(EntryOf(window, 42)->transform()->Find("UseButtons/DisabledButton")->gameObject()->activeInHierarchy());
  EXPECT_EQ(purchases->bought.size(), 3U);
}

TEST_F(SpeedUpsBuildingAndMarchTest, AnEntryShowsOnlyTheControlItsStateNamesAndTheSliderSetsTheCountWithinItsBound) {
  inventory->held[{4, 41}] = 0;
  SpeedUpsCarouselUI* window = Open(Kind::Building, BUILDING_ID);
  ASSERT_NE(window, nullptr);
  // Gives the names of the shown states, each followed by a space, so an exact match also proves
  // that no second button is visible.
  const auto shown = [](UIModelContextBase* pEntry) {
    return ::vyk::testing::UIProbe::ShownStates(*pEntry->transform(), SpeedUpsCarouselUI::USE_BUTTONS_NAME);
  };
  UIModelContextBase* owned = EntryOf(window, 42);
  UIModelContextBase* unowned = EntryOf(window, 41);
  ASSERT_NE(owned, nullptr);
  ASSERT_NE(unowned, nullptr);
  EXPECT_EQ(shown(owned), "UseButton ") << "5 owned";
  EXPECT_EQ(shown(unowned), "DisabledButton ") << "none owned and no offer";
  // The count runs up to what the 900 s left need of the 600 s item: two.
  engine::Slider* multiUse = MultiUse(owned);
  ASSERT_NE(multiUse, nullptr);
  // 900 / 600 is 1.5, rounded up to 2. The time left sets the bound here, since five are owned.
  EXPECT_FLOAT_EQ(multiUse->maxValue(), 2.0F);
  // Three lies beyond the bound, so the slider holds it at two, and two is the count that the
  // press sends.
  multiUse->SetValue(3.0F);
  ASSERT_TRUE(Press(owned, SpeedUpsCarouselUI::USE_BUTTON_NAME));
  ASSERT_EQ(commands->uses.size(), 1U);
  EXPECT_EQ(commands->uses[0], std::make_pair(BUILDING_ID, data::ItemAmount(42, 2))) << "the entry's item, the slider's bounded count";
  EXPECT_FALSE(Press(owned, SpeedUpsCarouselUI::BUY_AND_USE_BUTTON_NAME)) << "an owned item is not bought again";
  EXPECT_FALSE(Press(unowned, SpeedUpsCarouselUI::BUY_AND_USE_BUTTON_NAME));
  EXPECT_FALSE(Press(unowned, SpeedUpsCarouselUI::USE_BUTTON_NAME));
  EXPECT_TRUE(purchases->bought.empty());
  EXPECT_EQ(commands->uses.size(), 1U);

  // The entries are mapped again on an inventory change: each control still acts on its own entry, once.
  h.dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY)->NotifyChange();
  Settle(1);  // the views follow at the frame's end
  // A handler added again without removing the old one would send two uses for this press.
  ASSERT_TRUE(Press(EntryOf(window, 42), SpeedUpsCarouselUI::USE_BUTTON_NAME));
  ASSERT_EQ(commands->uses.size(), 2U) << "one use per press";
  EXPECT_EQ(commands->uses[1].second, data::ItemAmount(42, 1)) << "a new mapping starts from one";

  // The last one used up: the entry offers to buy one, and no longer to use it.
  inventory->held[{4, 42}] = 0;
  h.dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY)->NotifyChange();
  Settle(1);  // the views follow at the frame's end
  // With none owned, the 40 gold still covers the price of 30, so the offer takes the place of the
  // use button.
  EXPECT_EQ(shown(EntryOf(window, 42)), "BuyAndUseButton ");
  EXPECT_FALSE(Press(EntryOf(window, 42), SpeedUpsCarouselUI::USE_BUTTON_NAME));
  EXPECT_EQ(commands->uses.size(), 2U) << "no use of an item the player lacks";
  ASSERT_TRUE(Press(EntryOf(window, 42), SpeedUpsCarouselUI::BUY_AND_USE_BUTTON_NAME));
  ASSERT_EQ(purchases->bought.size(), 1U);
  EXPECT_EQ(purchases->bought[0].item, 42) << "the entry with the offer";
}

TEST_F(SpeedUpsBuildingAndMarchTest, TheFinishPanelShowsTheGoldFinishOutsideTheFreeWindowAndTheFreeFinishInsideIt) {
  const auto finishControl = [](const char* pName) { return std::string(SpeedUpsCarouselUI::FINISH_NOW_NAME) + "/" + pName; };
  // The names come out in the order of this list and not of the scene, so the expected strings do
  // not depend on how the panel is laid out.
  const auto shownControls = [&](SpeedUpsCarouselUI* pWindow) {
    std::string names;
    for (const char* control : {SpeedUpsCarouselUI::FINISH_NOW_BUTTON_NAME, SpeedUpsCarouselUI::FREE_FINISH_BUTTON_NAME,
                                SpeedUpsCarouselUI::FREE_FINISH_DISABLED_NAME, SpeedUpsCarouselUI::FINISH_DISABLED_BUTTON_NAME}) {
      engine::Transform* found = pWindow->transform()->Find(finishControl(control));
      if (found != nullptr && found->gameObject()->activeInHierarchy()) names += std::string(control) + " ";
    }
    return names;
  };
  SpeedUpsCarouselUI* window = Open(Kind::Building, BUILDING_ID);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Text(window->FinishNowContext(), "FinishNowState"), "DisabledState") << "900 s left, 300 s free";
  EXPECT_EQ(shownControls(window), "FinishNowButton FreeFinishDisabled ");
  threshold->threshold = -1;  // any gold confirmation is asked, and accepted below
  ASSERT_TRUE(Press(window, finishControl(SpeedUpsCarouselUI::FINISH_NOW_BUTTON_NAME).c_str()));
  Settle();
  // The prompt is optional here: if one opens it must be the premium currency kind and is
  // accepted, and either way no upgrade request may follow.
  if (PromptUI* prompt = Top<PromptUI>(PromptUIData::LAYER_NAME)) {
    EXPECT_EQ(prompt->Config()->promptType, PromptType::PremiumCurrency);
    prompt->Buttons().back()->OnClicked();  // the positive button comes last
    Settle();
  }
  EXPECT_TRUE(commands->upgrades.empty()) << "no request finishes a running upgrade for gold";
  EXPECT_FALSE(Press(window, finishControl(SpeedUpsCarouselUI::FREE_FINISH_BUTTON_NAME).c_str())) << "outside the free window";
  EXPECT_FALSE(Press(window, finishControl(SpeedUpsCarouselUI::FREE_FINISH_DISABLED_NAME).c_str()));
  EXPECT_TRUE(commands->freeFinishes.empty());
  EXPECT_TRUE(commands->uses.empty());
  // The first window is closed before the end time moves, so the second one starts from the new
  // time left and Open cannot return the old one.
  window->CloseWindow();
  Settle();

  // 200 s left: the free finish replaces the gold one and frees the building.
  barracks->upgradeEnd = library::Time::Default().RealTime() + 200.0F;
  window = Open(Kind::Building, BUILDING_ID);
  ASSERT_NE(window, nullptr);
  // 200 seconds is inside the 300-second limit, so the state turns free and the gold button is
  // gone.
  EXPECT_EQ(Text(window->FinishNowContext(), "FinishNowState"), "FreeState");
  EXPECT_EQ(shownControls(window), "FreeFinishButton ");
  EXPECT_FALSE(Press(window, finishControl(SpeedUpsCarouselUI::FINISH_NOW_BUTTON_NAME).c_str()));
  ASSERT_TRUE(Press(window, finishControl(SpeedUpsCarouselUI::FREE_FINISH_BUTTON_NAME).c_str()));
  // Comparing the whole list proves one request with the full 64-bit id, and that the refused
  // presses before it left nothing behind.
  EXPECT_EQ(commands->freeFinishes, std::vector<int64_t>{BUILDING_ID});
}

}  // namespace
}  // namespace vyk::quillon::gametest
