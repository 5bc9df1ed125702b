// The use-items window over the real window stacks in resource mode: the list order, the button
// states and gold costs, one item per press, the progress bar, the one close (popups first) when
// the target is reached, a target of 0, and a purchase that ends after the window closed; in hero
// mode: the list by rarity, the progress, and uses that stop at the first failing level condition.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binding/lists/UIArray.h"
#include "data/core/ItemGameData.h"
#include "data/core/StoreGameData.h"
#include "economy/inventory/IInventoryManager.h"
#include "economy/store/StoreManager.h"
#include "heroes/IMercenaryManager.h"
#include "logic/actions/IQuestActions.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Slider.h"
#include "tests/support/UIProbe.h"
#include "platform/engine/Transform.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/economy/inventory/UseItemsUI.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/PromptUI.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "ui/windows/stack/WindowUISystemLoader.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

// Sub-type of the food resource under obtainable type 1. Gold is sub-type 2 of the same type, so
// {1, FOOD} and {1, 2} in the held map are the food and gold amounts, while keys of type 0 hold
// item counts by item id.
constexpr int32_t FOOD = 0;

// Inventory whose contents are a plain map from (type, sub-type) to amount. Writing to held tells
// nobody, so a test fills it directly before the window opens and goes through Hold once the
// window is up.
class HeldInventory final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  // A pair that was never set counts as 0, so tests name just the amounts they care about. A pair
  // set to 0 reads the same, and DoesPlayerHaveObtainable is then false for both.
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    const auto found = held.find({pType, pSubType});
    return found != held.end() ? found->second : 0;
  }
  std::map<std::pair<int32_t, int32_t>, int64_t> held;
};

// Food items 3, 5 and 7 (and 9, a food item the store does not know) and item 8, which raises
// another resource; the main store sells 3 for 40 gold and 7 outside the main store.
class ItemsGameData final : public economytest::EconomyGameData {
 public:
  ItemsGameData() {
    data::ItemGameDataStorage items;
    items.items.emplace();
    // The ids are not in ascending order, so the order the tests expect, such as 5, 3, 7, has to
    // come from the window's sorting and not from the order of the table.
    for (int32_t id : {7, 3, 5, 8, 9}) {
      auto item = std::make_shared<data::PlayerResourceItemData>();
      item->ItemId = id;
      item->useCaseType = static_cast<int32_t>(data::ItemUseCase::AddResource);
      item->DataValueType = data::ItemValueType::Resource;
      // Each item gives 100 of its resource; the name test relies on that number when it expects
      // "100 food". Item 8 gives resource 2 instead of food, which keeps it out of a window opened
      // for food.
      item->Resource = data::ResourceAmount{100, id == 8 ? 2 : FOOD};
      // Item 5 alone gets a name reference and an icon. The other items have no display package,
      // which is how the icon test gets an entry whose icon must stay hidden.
      if (id == 5) {
        data::DisplayPackageData package;
        package.contents.insert_or_assign("LocNameReference", std::optional<std::string>("ITEM_FOOD_NAME"));
        package.contents.insert_or_assign("Icon", std::optional<std::string>("icon_food"));
        item->DisplayPackage = package;
      }
      items.items->push_back(item);
    }
    itemTable = std::make_shared<ItemGameData>(std::move(items));
    data::StoreGameDataStorage store;
    store.Categories.emplace();
    data::StoreData resources;
    resources.CategoryType = data::StoreCategory::Resource;
    resources.Items.emplace();
    // The prices set the gold thresholds of the tests: 20 gold is short of item 3's 40, and 9 gold
    // is one short of item 5's 10. Item 9 has no good at all, unlike item 7, which has one flagged
    // as outside the main store.
    for (auto [id, main, price] : {std::tuple{3, true, 40}, std::tuple{5, true, 10}, std::tuple{7, false, 5}, std::tuple{8, true, 5}}) {
      data::StoreGood good;
      good.ItemId = id;
      good.StoreTab = data::StoreCategory::Resource;
      good.InMainStore = main;
      good.Price = price;
      resources.Items->push_back(good);
    }
    store.Categories->push_back(resources);
    storeTable = std::make_shared<StoreGameData>(store);
  }
  std::shared_ptr<const StoreGameData> Store() const override { return storeTable; }
  std::shared_ptr<const StoreGameData> storeTable;
};

// Inventory manager that writes down the uses asked for and performs none of them. Held amounts
// therefore stay as they are after a use until the test changes them itself.
class CountingInventoryManager final : public IInventoryManager {
 public:
  // Stores (item id, quantity) in call order, so a test can compare the whole sequence: two
  // presses of one item each give {5, 1}, {5, 1}. The returned task is null, as there is no server
  // reply to wait for.
  std::shared_ptr<network::ResponseTask> UseItem(int32_t pItemId, int32_t pQuantity) override {
    uses.push_back({pItemId, pQuantity});
    return nullptr;
  }
  std::shared_ptr<network::ResponseTask> UseItems(const std::vector<data::ItemAmount>&) override { return nullptr; }
  int64_t GetCurrentEnergyAmount(int32_t) override { return 0; }
  std::vector<std::pair<int32_t, int32_t>> uses;
};

// Purchases completed by the test.
class HandStore final : public StoreManager {
 public:
  // The base class gets null for its first four dependencies, so tests should reach this store
  // through the overridden BuyItemRequest. The runner is kept as well, because the purchase tasks
  // are made from it.
  explicit HandStore(std::shared_ptr<library::ITaskRunner> pRunner) : StoreManager(nullptr, nullptr, nullptr, nullptr, pRunner), runner(pRunner) {}
  // Returns a task that stays open until the test calls Done on it. Each call adds one element to
  // both bought and waiting, so the same index in the two lists means the same purchase.
  std::shared_ptr<library::ITask<void>> BuyItemRequest(int32_t pItemId, int32_t pQuantity, const std::string& pCurrency) override {
    bought.push_back({pItemId, pQuantity, pCurrency});
    auto task = runner->CreateDummyTask<void>();
    waiting.push_back(task);
    return task;
  }
  struct Purchase {
    int32_t item;
    int32_t quantity;
    std::string currency;
  };
  std::vector<Purchase> bought;
  std::vector<std::shared_ptr<library::IDummyTask<void>>> waiting;
  std::shared_ptr<library::ITaskRunner> runner;
};

class UseItemsUITest : public GameWindowFixture {
 protected:
  // The base set-up runs first because the container and the harness h belong to it. The window's
  // scenes and the bindings must be in place before a test calls Open.
  void SetUp() override {
    GameWindowFixture::SetUp();
    InventoryWindowScenes::Register();
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IInventoryManager>(inventoryManager);
    container.BindInstance<StoreManager>(store);
    // The container is kept because it is the means of announcing a change: Hold calls
    // NotifyChange on it after altering the inventory behind it.
    inventoryContainer = h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, inventory);
  }
  void TearDown() override {
    // The process-wide sprite look-up holds the collections a test gave the window stacks.
    TempSpriteSystem::ResetCollection();
    GameWindowFixture::TearDown();
  }
  // Sets an amount and then announces it, in that order, so that a listener reading the inventory
  // during the notification already sees the new value. It replaces the amount and does not add to
  // it.
  void Hold(int32_t pType, int32_t pSubType, int64_t pAmount) {
    inventory->held[{pType, pSubType}] = pAmount;
    inventoryContainer->NotifyChange();
  }
  // Opens the window in resource mode with pTarget as the amount of food to reach, lets the stack
  // settle, and returns the top window of the "HUD" layer. With food already at the target the
  // window closes again, so callers assert on the result first.
  UseItemsUI* Open(int64_t pTarget) {
    Stack()->OpenWindow(std::make_shared<UseItemsUIData>(pTarget, data::Obtainable{1, FOOD, 0}));
    Settle();
    return Top<UseItemsUI>("HUD");
  }
  // Collects the model contexts in list order. The list is rebuilt when the inventory changes, so
  // call this again after Hold instead of keeping pointers from an earlier call.
  static std::vector<UIModelContextBase*> Entries(UseItemsUI* pWindow) {
    std::vector<UIModelContextBase*> out;
    for (engine::GameObject* item : pWindow->ItemCollection()->GetItems()) out.push_back(item->GetComponent<UIModelContextBase>());
    return out;
  }
  // Presses the entry's control at "Buttons/<state>/<control>" as a player would: false when it is
  // hidden or cannot be pressed.
  static bool Press(UIModelContextBase* pEntry, const std::string& pStateAndControl) {
    return vyk::testing::UIProbe::Press(*pEntry->gameObject(), "Buttons/" + pStateAndControl);
  }
  // Names the visible states below "Buttons", each followed by a space. Expected strings therefore
  // end in one, as in "UseButton ", and a second state showing by mistake would make the
  // comparison fail.
  static std::string ShownButtons(UIModelContextBase* pEntry) { return vyk::testing::UIProbe::ShownStates(*pEntry->transform(), "Buttons"); }

  std::shared_ptr<ItemsGameData> gameData = std::make_shared<ItemsGameData>();
  std::shared_ptr<HeldInventory> inventory = std::make_shared<HeldInventory>();
  std::shared_ptr<library::DataContainer<InventorySharedData>> inventoryContainer;
  std::shared_ptr<CountingInventoryManager> inventoryManager = std::make_shared<CountingInventoryManager>();
  // The store can take h.taskRunner in a member initialiser because h comes from the base class,
  // and base classes are constructed before the members of the derived class.
  std::shared_ptr<HandStore> store = std::make_shared<HandStore>(h.taskRunner);
};

// Holds two of item 5 and 20 gold. Item 5 is owned and moves to the front; 3, 7 and 9 follow by
// id. The last one reads as id 0 because its entry was given no values.
TEST_F(UseItemsUITest, OwnedItemsComeFirstThenByIdAndEachEntryShowsHowItCanBeUsed) {
  inventory->held[{0, 5}] = 2;
  inventory->held[{1, 2}] = 20;  // 20 gold
  UseItemsUI* window = Open(1000);
  ASSERT_NE(window, nullptr);
  const auto entries = Entries(window);
  ASSERT_EQ(entries.size(), 4U) << "items 3, 5, 7 and 9; item 8 raises another resource";
  std::vector<int32_t> ids;
  for (auto* entry : entries) ids.push_back(Read<int32_t>(entry, "ItemID"));
  EXPECT_EQ(ids, (std::vector<int32_t>{5, 3, 7, 0})) << "the entry of an item the store does not know gets no values";
  EXPECT_EQ(Read<std::string>(entries[0], "UseButtonState"), "UseButton");
  EXPECT_EQ(Read<int64_t>(entries[0], "Owned"), 2);
  EXPECT_EQ(Read<std::string>(entries[1], "UseButtonState"), "DisabledButton") << "40 gold asked, 20 held";
  EXPECT_EQ(Read<int32_t>(entries[1], "GoldCost"), 40);
  // The point here is that the keys are absent, not that they hold 0 or an empty text, so the test
  // searches the model itself and expects the search to fail.
  Value none;
  EXPECT_FALSE(entries[2]->SearchWithKey("GoldCost", none, false)) << "not sold in the main store: no cost";
  EXPECT_FALSE(entries[2]->SearchWithKey("UseButtonState", none, false));

  // Raises the gold to exactly the price of 40, which shows that an equal amount is enough. The
  // entries are fetched again because the change rebuilt the list.
  Hold(1, 2, 40);
  EXPECT_EQ(Read<std::string>(Entries(window)[1], "UseButtonState"), "BuyAndUseButton") << "rebuilt on the change";
}

// The entry's controls follow its state: an owned item offers use and multi-use only, an unowned
// one sold in the main store a buy-and-use that can be pressed only while the gold covers its price,
// and one the main store does not sell no control at all.
TEST_F(UseItemsUITest, EachEntryOffersOnlyTheControlsOfItsUseButtonState) {
  inventory->held[{0, 5}] = 2;
  inventory->held[{1, 2}] = 20;  // 20 gold; item 3 costs 40
  UseItemsUI* window = Open(1000);
  ASSERT_NE(window, nullptr);
  auto entries = Entries(window);
  ASSERT_EQ(entries.size(), 4U);
  // Earlier checks read the model's state value; these look at which control objects are really
  // visible, so a wrong link between the value and the controls shows up here.
  EXPECT_EQ(ShownButtons(entries[0]), "UseButton ");
  EXPECT_EQ(ShownButtons(entries[1]), "DisabledButton ");
  EXPECT_EQ(ShownButtons(entries[2]), "None ") << "item 7 is sold outside the main store only";
  EXPECT_FALSE(Press(entries[0], "BuyAndUseButton/BuyAndUse")) << "an owned item is not bought again";
  EXPECT_FALSE(Press(entries[1], "UseButton/Use")) << "none of item 3 is owned";
  // The disabled state has a buy-and-use control of its own below it. It is on show, so this press
  // must fail because the control cannot be pressed, not because it is hidden.
  EXPECT_FALSE(Press(entries[1], "DisabledButton/BuyAndUse")) << "the gold is short";
  EXPECT_FALSE(Press(entries[2], "UseButton/Use"));
  EXPECT_FALSE(Press(entries[2], "BuyAndUseButton/BuyAndUse"));
  // The refused presses above must leave no trace: neither a use nor a purchase may have been
  // recorded by the two fakes.
  EXPECT_TRUE(inventoryManager->uses.empty());
  EXPECT_TRUE(store->bought.empty());

  Hold(1, 2, 40);
  Settle();
  entries = Entries(window);
  EXPECT_EQ(ShownButtons(entries[1]), "BuyAndUseButton ") << "the gold now covers the price";
  // This purchase is left open on purpose of the check: only the request matters here, and since
  // its task is never completed, no use of item 3 follows from it.
  ASSERT_TRUE(Press(entries[1], "BuyAndUseButton/BuyAndUse"));
  ASSERT_EQ(store->bought.size(), 1U);
  EXPECT_EQ(store->bought[0].item, 3);

  // Swaps ownership: item 5 drops to 0 and one of item 3 arrives. The expected order turns from 5,
  // 3 to 3, 5, and the 40 gold still held cover item 5's price of 10.
  Hold(0, 5, 0);
  Hold(0, 3, 1);
  Settle();
  entries = Entries(window);
  ASSERT_EQ(Read<int32_t>(entries[0], "ItemID"), 3) << "the owned item moves first";
  EXPECT_EQ(ShownButtons(entries[0]), "UseButton ");
  EXPECT_EQ(ShownButtons(entries[1]), "BuyAndUseButton ") << "item 5, no longer owned, can be bought for its 10 gold";
}

// Each entry shows its item: the name with its amount filled from the item record, the icon, the

// An owned item's entry also buys one more for gold without using it: the store is asked for one,
// paid in gold, while the gold covers the price; short of it, the insufficient-funds prompt opens
// and nothing is bought.
TEST_F(UseItemsUITest, AnOwnedItemsBuyControlBuysOneForGoldOnlyWhileTheGoldCoversItsPrice) {
  inventory->held[{0, 5}] = 2;
  inventory->held[{1, 2}] = 9;  // item 5 costs 10 gold
  UseItemsUI* window = Open(1000);
  ASSERT_NE(window, nullptr);
  UIModelContextBase* five = Entries(window)[0];
  ASSERT_EQ(Read<int32_t>(five, "ItemID"), 5);
  // The press itself succeeds although the gold is short. Unlike buy-and-use, this control stays
  // pressable, and the price is checked once it is pressed, which is what leads to the prompt.
  ASSERT_TRUE(Press(five, "UseButton/Buy"));
  Settle();
  EXPECT_TRUE(store->bought.empty()) << "9 gold do not pay 10";
  EXPECT_NE(Top<PromptUI>("Popup"), nullptr) << "the insufficient-funds prompt";
  // The prompt is closed before the second attempt, so that the purchase below starts with the
  // window free of popups.
  Stack()->CloseAll("Popup");
  Settle();
  // Exactly the price, the smallest amount that pays for item 5. One gold less was refused above,
  // so the two attempts pin the limit from both sides.
  Hold(1, 2, 10);
  Settle();
  ASSERT_TRUE(Press(Entries(window)[0], "UseButton/Buy"));
  ASSERT_EQ(store->bought.size(), 1U);
  EXPECT_EQ(store->bought[0].item, 5);
  EXPECT_EQ(store->bought[0].quantity, 1);
  EXPECT_EQ(store->bought[0].currency, "Gold");
  // Completing the purchase is the moment at which buy-and-use would go on to use the item. The
  // empty list of uses afterwards is what sets this control apart from that one.
  store->waiting[0]->Done();
  EXPECT_TRUE(inventoryManager->uses.empty()) << "a bought item is kept, not used";
  EXPECT_FALSE(Press(Entries(window)[1], "UseButton/Buy")) << "an item not owned offers buy-and-use instead";
}

// owned count on a badge shown only while some are owned, and the gold price. The icon is the
// sprite of that name in the window stacks' icon collections, and hidden while none holds it.
TEST_F(UseItemsUITest, EachEntryShowsTheItemsNameIconOwnedCountAndPrice) {
  // The text has a placeholder in place of a number, so the label "100 food" can come about only
  // if the amount of the item record is filled in.
  quillon::testing::UseTexts({{"ITEM_FOOD_NAME", "{Amount} food"}});
  inventory->held[{0, 5}] = 1200;
  engine::GameObject* stacks = vyk::testing::UIProbe::Find(WindowStacksScene::SCENE_NAME);
  // The holder sits on the same object as the window stacks. A missing scene and a missing
  // component both end in null here, and the assertion below covers the two cases together.
  auto* holder = stacks != nullptr ? stacks->GetComponent<SpriteCollectionHolder>() : nullptr;
  ASSERT_NE(holder, nullptr) << "the window stacks' sprite collections";
  {
    // A first window is opened while no collection exists, to see the icon hidden, and is closed
    // again. The second window then builds its entries with the collection in place. The high
    // target of 100000 keeps both open.
    UseItemsUI* bare = Open(100000);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(vyk::testing::UIProbe::ShownSprite(*Entries(bare)[0]->transform(), "Icon"), "(hidden)")
        << "no collection holds icon_food yet";
    bare->CloseWindow();
    Settle();
  }
  auto icons = std::make_shared<SpriteCollection>();
  icons->assetName = "IconSprites";
  icons->collectionName = "Icons";
  // The sprite wanted stands second, so the look-up has to go by name; taking the first sprite of
  // the collection would show icon_gold and fail the test.
  icons->collection = {"icon_gold", "icon_food"};
  // This reaches a look-up shared by the whole process, which is why the fixture resets it in
  // TearDown; without that, later tests would start with these icons.
  holder->SetCollections({icons});
  UseItemsUI* window = Open(100000);
  ASSERT_NE(window, nullptr);
  const auto entries = Entries(window);
  ASSERT_EQ(entries.size(), 4U);
  // Both helpers take a path below the entry, such as "OwnedBadge/Owned". The path has to exist,
  // because the result of Find is used directly.
  auto part = [](UIModelContextBase* pEntry, const char* pPath) { return pEntry->transform()->Find(pPath)->gameObject(); };
  auto text = [&](UIModelContextBase* pEntry, const char* pPath) { return part(pEntry, pPath)->GetComponent<engine::Text>()->text(); };
  EXPECT_EQ(text(entries[0], "Name"), "100 food") << "item 5's name, its amount from the item record";
  EXPECT_EQ(vyk::testing::UIProbe::ShownSprite(*entries[0]->transform(), "Icon"), "icon_food");
  EXPECT_TRUE(part(entries[0], "OwnedBadge")->activeSelf());
  // The expected text comes from the game's own formatter, so the test does not depend on how 1200
  // is written; it checks that the badge shows the owned amount in that form.
  EXPECT_EQ(text(entries[0], "OwnedBadge/Owned"), GameText::GetAmountStringOf(int64_t{1200}));
  EXPECT_FALSE(part(entries[1], "OwnedBadge")->activeSelf()) << "item 3 is not owned";
  // No gold is held in this test, so item 3 cannot be bought, yet its price is shown all the same.
  EXPECT_EQ(text(entries[1], "GoldCost"), "40");
  EXPECT_EQ(vyk::testing::UIProbe::ShownSprite(*entries[1]->transform(), "Icon"), "(hidden)") << "no icon in item 3's package";
}

// Starts with 250 food of a target of 1000, so the bar must stand at 250 / 1000 = 0.25.
TEST_F(UseItemsUITest, TheMultiUseButtonUsesOneItemInResourceModeAndTheBarShowsTheShare) {
  inventory->held[{0, 5}] = 3;
  inventory->held[{1, FOOD}] = 250;
  UseItemsUI* window = Open(1000);
  ASSERT_NE(window, nullptr);
  EXPECT_FLOAT_EQ(window->AmountBar()->value(), 0.25F);
  UIModelContextBase* entry = Entries(window)[0];
  // A count of 5 is put into the entry's model, which hero mode would honour. In resource mode it
  // must be ignored, so the multi-use press and the plain press are each recorded as one use of
  // item 5.
  entry->SetValue("ItemUseCount", Value(int32_t{5}));
  EXPECT_TRUE(Press(entry, "UseButton/MultiUse"));
  EXPECT_TRUE(Press(entry, "UseButton/Use"));
  EXPECT_EQ(inventoryManager->uses, (std::vector<std::pair<int32_t, int32_t>>{{5, 1}, {5, 1}}));
}

// Food starts at 900, below the target of 1000, so the window stays open long enough for a popup
// to be placed over it.
TEST_F(UseItemsUITest, ReachingTheTargetClosesThePopupsAndTheWindowOnce) {
  inventory->held[{1, FOOD}] = 900;
  UseItemsUI* window = Open(1000);
  ASSERT_NE(window, nullptr);
  Stack()->OpenWindow(std::make_shared<GenericListPopupUIData>("T", "", true));
  Settle();
  ASSERT_FALSE(Layer<engine::Component>("Popup").empty());
  // 1200 goes past the target instead of meeting it exactly, so the close has to depend on
  // reaching at least the target. The notification sent by Hold is what makes the open window look
  // at the amount again.
  Hold(1, FOOD, 1200);
  Settle();
  EXPECT_EQ(Top<UseItemsUI>("HUD"), nullptr);
  EXPECT_TRUE(Layer<engine::Component>("Popup").empty()) << "the popups on its stack closed with it";
}

TEST_F(UseItemsUITest, ATargetOfZeroClosesTheWindowWithoutDividingByZero) {
  // Nothing to make up: a full bar, and the window closes as soon as it is set up.
  Stack()->OpenWindow(std::make_shared<UseItemsUIData>(0, data::Obtainable{1, FOOD, 0}));
  Settle();
  // Open is not used for this window because it is expected to be gone after settling. Opening
  // another one next shows that the stack was not left blocked by a window that closed during its
  // own set-up.
  EXPECT_EQ(Top<UseItemsUI>("HUD"), nullptr);
  EXPECT_NE(Open(1000), nullptr) << "the stack opens the next one as usual";
}

// Follows three purchases through their three endings: success, failure, and success after the
// window is gone. Nothing is owned, so item 3 comes first by id, and the fake store takes no gold,
// so the 100 held cover its price of 40 every time.
TEST_F(UseItemsUITest, BuyAndUseUsesOneItemAfterThePurchaseAndNothingWhenItEndsAfterTheWindowClosed) {
  inventory->held[{1, 2}] = 100;
  UseItemsUI* window = Open(1000);
  ASSERT_NE(window, nullptr);
  UIModelContextBase* three = Entries(window)[0];
  ASSERT_EQ(Read<int32_t>(three, "ItemID"), 3);
  ASSERT_TRUE(Press(three, "BuyAndUseButton/BuyAndUse"));
  ASSERT_EQ(store->bought.size(), 1U);
  EXPECT_EQ(store->bought[0].item, 3);
  EXPECT_EQ(store->bought[0].quantity, 1);
  EXPECT_EQ(store->bought[0].currency, "Gold");
  EXPECT_TRUE(inventoryManager->uses.empty()) << "nothing is used before the purchase succeeds";
  // The use is expected directly after Done, without settling, so the window's follow-up has to
  // run as part of completing the task.
  store->waiting[0]->Done();
  EXPECT_EQ(inventoryManager->uses, (std::vector<std::pair<int32_t, int32_t>>{{3, 1}}));

  ASSERT_TRUE(Press(Entries(window)[0], "BuyAndUseButton/BuyAndUse"));
  ASSERT_EQ(store->waiting.size(), 2U);
  // Passing an exception to Done ends the task as failed. The count of uses stays at the 1 left by
  // the first purchase.
  store->waiting[1]->Done(std::make_exception_ptr(std::runtime_error("declined")));
  EXPECT_EQ(inventoryManager->uses.size(), 1U) << "a failed purchase uses nothing";

  ASSERT_TRUE(Press(Entries(window)[0], "BuyAndUseButton/BuyAndUse"));
  // The window is closed and settled while the third purchase is still open. Completing it
  // afterwards must not reach the closed window, so the number of uses stays at 1.
  window->CloseWindow();
  Settle();
  ASSERT_EQ(store->waiting.size(), 3U);
  store->waiting[2]->Done();
  EXPECT_EQ(inventoryManager->uses.size(), 1U) << "the window was torn down: the late result is dropped";
}

// --- hero mode ---------------------------------------------------------------------------------

constexpr int32_t XP_600 = 31;      // rarity 2, owned
constexpr int32_t XP_100 = 32;      // rarity 4, not owned, sold in the main store
// It is sold in the main store like the two listed items, so the missing rarity is the one reason
// for its absence from the list.
constexpr int32_t XP_PLAIN = 33;    // no rarity: never listed
// With the highest rarity of the four it would head the list if it were let in, so an expected
// list starting with XP_100 also shows that it was left out.
constexpr int32_t XP_UNSOLD = 34;   // rarity 5, not owned, not sold in the main store

// Ada's tables (three levels of 1000, 2000 and 3000 experience; leaving level 1 needs
// "NeedsHQ") and four experience items.
class HeroItemsGameData final : public economytest::EconomyGameData {
 public:
  HeroItemsGameData() {
    auto root = quillon::testing::MercenaryRoot();
    auto& levels = *root.levelDataByProgressionId.at(quillon::testing::Hash("hero"));
    // The condition is written into the level data before the table is encoded below, because the
    // game data object is created from the encoded form. It belongs to level 1 and so matters when
    // a hero is about to leave that level.
    levels.at(1)->condition = std::string("NeedsHQ");
    mercenaryTable = MercenariesGameData::Create(codec::EncodeTable(root));
    unitTable = UnitGameData::Create(codec::EncodeTable(quillon::testing::Units()));
    data::ItemGameDataStorage items;
    items.items.emplace();
    for (auto [id, amount, rarity] : {std::tuple{XP_600, 600, "2"}, std::tuple{XP_100, 100, "4"}, std::tuple{XP_PLAIN, 50, ""},
                                      std::tuple{XP_UNSOLD, 900, "5"}}) {
      auto item = std::make_shared<data::PlayerAmountItemData>();
      item->ItemId = id;
      item->useCaseType = static_cast<int32_t>(data::ItemUseCase::AddHeroXP);
      item->DataValueType = data::ItemValueType::Amount;
      item->Amount = amount;
      data::DisplayPackageData package;
      // An empty rarity leaves the key out of the package altogether, so XP_PLAIN has no rarity
      // entry, which differs from having an empty one.
      if (*rarity != '\0') package.contents["Rarity"] = std::string(rarity);
      item->DisplayPackage = package;
      items.items->push_back(item);
    }
    itemTable = std::make_shared<ItemGameData>(std::move(items));
    data::StoreGameDataStorage store;
    store.Categories.emplace();
    data::StoreData speedups;
    speedups.CategoryType = data::StoreCategory::Speedups;
    speedups.Items.emplace();
    for (auto [id, main] : {std::pair{XP_600, true}, std::pair{XP_100, true}, std::pair{XP_PLAIN, true}, std::pair{XP_UNSOLD, false}}) {
      data::StoreGood good;
      good.ItemId = id;
      good.StoreTab = data::StoreCategory::Speedups;
      good.InMainStore = main;
      good.Price = 30;
      speedups.Items->push_back(good);
    }
    store.Categories->push_back(speedups);
    storeTable = std::make_shared<StoreGameData>(store);
  }
  std::shared_ptr<const StoreGameData> Store() const override { return storeTable; }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaryTable; }
  std::shared_ptr<const UnitGameData> Unit() const override { return unitTable; }
  std::shared_ptr<const StoreGameData> storeTable;
  std::shared_ptr<const MercenariesGameData> mercenaryTable;
  std::shared_ptr<const UnitGameData> unitTable;
};

// Every condition holds except those named failing.
class FailingConditions final : public IConditionEvaluator {
 public:
  // Throws so that a test would stop visibly if the window began to use the fluid context, which
  // this fake cannot provide.
  SimFluidContext& Context() override { throw std::logic_error("no fluid context"); }
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>&) override { return !failing.contains(pCondition); }
  bool EvaluateCondition(const std::string& pCondition, Failures*) override { return !failing.contains(pCondition); }
  // The list form says yes to everything, even to names in failing. Conditions a test wants to
  // fail must therefore be asked about one at a time, through the two EvaluateCondition overloads.
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return true; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return true; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return true; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  // "NeedsHQ" fails from the start, matching the condition put on level 1. Tests that want uses to
  // pass the end of that level clear the set first.
  std::set<std::string> failing{"NeedsHQ"};
};

// Records the experience requests and leaves the hero as it is: after a request the roster still
// shows the old level and experience, so each press in a test is worked out from the same starting
// point.
class ExperienceRequests final : public mercenary::IMercenaryManager {
 public:
  // Returns a null container. The window gets its hero from the MercenarySharedData container that
  // the fixture creates in the data center. The null pointer is a member because the method
  // returns a reference, as is the empty items list below.
  const std::shared_ptr<library::DataContainer<MercenarySharedData>>& SharedData() const override { return none; }
  void AddExperience(int32_t pMercId, int32_t pMercItem, int64_t pCount) override { sent.push_back({pMercId, pMercItem, pCount}); }
  std::shared_ptr<library::ITask<int64_t>> RescueMercenary(const std::vector<network::servermessages::HeroArmy>&, int32_t,
                                                           library::Point2D) override {
    return nullptr;
  }
  std::shared_ptr<library::ITask<bool>> RescueMercenary(int32_t) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> SetMercenaryGear(int32_t, const std::map<int32_t, int64_t>&) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> UpgradeMercenarySkill(int32_t, int32_t, int32_t) override { return nullptr; }
  int32_t GetCountForType(const std::string&) override { return 0; }
  const ContextItems& GetContextItemsForType(const std::string&) override { return items; }
  struct Sent {
    int32_t mercenary;
    int32_t item;
    int64_t count;
    // The comparison lets a test check hero, item and count of a request in a single EXPECT_EQ.
    bool operator==(const Sent&) const = default;
  };
  std::vector<Sent> sent;
  std::shared_ptr<library::DataContainer<MercenarySharedData>> none;
  ContextItems items;
};

class ShownNotifications final : public INotificationPlayer {
 public:
  void PlayNotification(const std::string&, const std::optional<std::string>&, bool) override {}
  // Turns a notification into one text: the body, then "|" and the title if there is one, then "
  // (at once)" if it is forced. "NeedsHQ (at once)" thus states a forced notification without a
  // title. Those sent through PlayNotification are not recorded.
  void PlayNotificationRaw(const std::string& pBody, const std::optional<std::string>& pTitle, bool pForce) override {
    shown.push_back(pBody + (pTitle ? "|" + *pTitle : std::string()) + (pForce ? " (at once)" : ""));
  }
  std::vector<std::string> shown;
};

class UseItemsHeroTest : public GameWindowFixture {
 protected:
  // Nine of XP_600 are put into the inventory before its container is created, so no notification
  // is needed. They make XP_600 the one owned item and set the upper end of the quantity slider.
  void SetUp() override {
    GameWindowFixture::SetUp();
    InventoryWindowScenes::Register();
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<mercenary::IMercenaryManager>(mercenaries);
    container.BindInstance<IConditionEvaluator>(conditions);
    container.BindInstance<INotificationPlayer>(notifications);
    inventory->held[{0, XP_600}] = 9;
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, inventory);
    rosterContainer = h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
  }
  // Puts the hero into the roster at the given level and experience and announces it before
  // opening the window, because the window reads its progress from there. A second call replaces
  // the earlier state.
  UseItemsUI* OpenFor(int32_t pLevel, int64_t pExperience) {
    roster->owned[ADA] = std::make_shared<quillon::testing::CombatRoster::Owned>(ADA, pLevel, pExperience);
    rosterContainer->NotifyChange();
    Stack()->OpenWindow(std::make_shared<UseItemsUIData>(ADA, UseItemsUIData::UseItemsMode::AddHeroXp));
    Settle();
    return Top<UseItemsUI>("HUD");
  }
  // Gives the ids in list order and skips entries whose model has no item id, so an entry without
  // values would not appear in the result as 0.
  static std::vector<int32_t> Listed(UseItemsUI* pWindow) {
    std::vector<int32_t> ids;
    for (engine::GameObject* item : pWindow->ItemCollection()->GetItems()) {
      int32_t id = 0;
      if (item->GetComponent<UIModelContextBase>()->SearchWithKey(UseItemsUI::MODEL_KEY_ITEM_ID, id, false)) ids.push_back(id);
    }
    return ids;
  }
  // Finds an entry by item id, so tests do not depend on its place in the list. Null means that
  // the item is not listed.
  UIModelContextBase* EntryOf(UseItemsUI* pWindow, int32_t pItemId) {
    for (engine::GameObject* item : pWindow->ItemCollection()->GetItems()) {
      auto* entry = item->GetComponent<UIModelContextBase>();
      int32_t id = 0;
      if (entry->SearchWithKey(UseItemsUI::MODEL_KEY_ITEM_ID, id, false) && id == pItemId) return entry;
    }
    return nullptr;
  }

  const int32_t ADA = quillon::testing::Hash("Ada");
  std::shared_ptr<HeroItemsGameData> gameData = std::make_shared<HeroItemsGameData>();
  std::shared_ptr<HeldInventory> inventory = std::make_shared<HeldInventory>();
  std::shared_ptr<quillon::testing::CombatRoster> roster = std::make_shared<quillon::testing::CombatRoster>();
  std::shared_ptr<library::DataContainer<MercenarySharedData>> rosterContainer;
  std::shared_ptr<ExperienceRequests> mercenaries = std::make_shared<ExperienceRequests>();
  std::shared_ptr<FailingConditions> conditions = std::make_shared<FailingConditions>();
  std::shared_ptr<ShownNotifications> notifications = std::make_shared<ShownNotifications>();
};

TEST_F(UseItemsHeroTest, HeroModeListsRatedItemsByRarityAndShowsTheMercenarysProgress) {
  UseItemsUI* window = OpenFor(1, 250);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Listed(window), (std::vector<int32_t>{XP_100, XP_600}))
      << "rarity 4 before 2; no rarity and an unowned item outside the main store are left out";
  int32_t level = 0;
  ASSERT_TRUE(window->MainContext()->SearchWithKey("MercLevel", level, false));
  EXPECT_EQ(level, 1);
  EXPECT_FLOAT_EQ(window->AmountBar()->value(), 0.25F) << "250 of 1000";
  auto* levelLabel = window->transform()->Find("MainContext/MercLevel")->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(levelLabel->text(), "1");

  // Replaces the hero while the window is open. Level 3 is the last one in the table, so there is
  // nothing to divide by and the bar is expected full even with 0 experience.
  roster->owned[ADA] = std::make_shared<quillon::testing::CombatRoster::Owned>(ADA, 3, 0);
  rosterContainer->NotifyChange();
  EXPECT_FLOAT_EQ(window->AmountBar()->value(), 1.0F) << "the highest level";
  // The bar is right immediately after the notification, whereas the label is checked after the
  // window has been given time to settle.
  Settle(2);
  EXPECT_EQ(levelLabel->text(), "3") << "the hero's level label follows the roster";
}

TEST_F(UseItemsHeroTest, TheQuantitySliderRunsUpToTheOwnedCountAndTheMultiUseButtonUsesTheChosenCount) {
  // Two uses of 600 make 1200 and take the hero past the 1000 of level 1. With "NeedsHQ" still
  // failing, the request would be cut to one use and the chosen count could not be seen in it.
  conditions->failing.clear();
  UseItemsUI* window = OpenFor(1, 0);
  ASSERT_NE(window, nullptr);
  UIModelContextBase* entry = EntryOf(window, XP_600);
  ASSERT_NE(entry, nullptr);
  engine::Transform* quantity = entry->transform()->Find("Buttons/UseButton/Quantity");
  ASSERT_NE(quantity, nullptr);
  auto* slider = quantity->gameObject()->GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);
  Settle();
  EXPECT_FLOAT_EQ(slider->maxValue(), 9.0F) << "nine of the item are held";
  slider->SetValue(14.0F);
  EXPECT_FLOAT_EQ(slider->value(), 9.0F) << "no more than are held";
  // The slider can be set to fractions, but a count is whole: 2.4 must arrive in the model as 2.
  slider->SetValue(2.4F);
  int32_t chosen = 0;
  ASSERT_TRUE(entry->SearchWithKey("ItemUseCount", chosen, false)) << "the chosen count reaches the entry's model";
  EXPECT_EQ(chosen, 2);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*entry->gameObject(), "Buttons/UseButton/MultiUse"));
  ASSERT_EQ(mercenaries->sent.size(), 1U);
  EXPECT_EQ(mercenaries->sent[0], (ExperienceRequests::Sent{ADA, XP_600, 2}));
}

TEST_F(UseItemsHeroTest, UsesStopAtTheFirstFailingLevelConditionAndSendOnlyTheUsesBeforeIt) {
  UseItemsUI* window = OpenFor(1, 0);
  ASSERT_NE(window, nullptr);
  UIModelContextBase* entry = EntryOf(window, XP_600);
  ASSERT_NE(entry, nullptr);
  // Three uses of 600: the first leaves 600 of 1000, the second would leave level 1, which needs
  // "NeedsHQ".
  entry->SetValue("ItemUseCount", Value(int32_t{3}));
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*entry->gameObject(), "Buttons/UseButton/MultiUse"));
  ASSERT_EQ(mercenaries->sent.size(), 1U);
  // One use is sent out of the three asked for: 0 + 600 stays below 1000, while 600 + 600 = 1200
  // would leave level 1 and meets the failing condition. The third use is not tried, so there is
  // one notification and not two.
  EXPECT_EQ(mercenaries->sent[0], (ExperienceRequests::Sent{ADA, XP_600, 1}));
  EXPECT_EQ(notifications->shown, (std::vector<std::string>{"NeedsHQ (at once)"})) << "the condition, once, without a title";

  // The first use already stops: nothing is used, 0 is sent.
  window->CloseWindow();
  Settle();
  // Here 900 + 600 = 1500 already passes 1000 with the first use. The request is still sent, with
  // a count of 0, and the condition is shown a second time.
  window = OpenFor(1, 900);
  ASSERT_NE(window, nullptr);
  entry = EntryOf(window, XP_600);
  entry->SetValue("ItemUseCount", Value(int32_t{2}));
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*entry->gameObject(), "Buttons/UseButton/MultiUse"));
  ASSERT_EQ(mercenaries->sent.size(), 2U);
  EXPECT_EQ(mercenaries->sent[1], (ExperienceRequests::Sent{ADA, XP_600, 0}));
  EXPECT_EQ(notifications->shown.size(), 2U);

  // Without a failing condition every use goes through.
  conditions->failing.clear();
  // The entry still has its count of 2 and the hero still has 900 experience, as the fake manager
  // changed nothing. With the condition cleared, both uses are sent and the number of
  // notifications stays at 2.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*entry->gameObject(), "Buttons/UseButton/MultiUse"));
  ASSERT_EQ(mercenaries->sent.size(), 3U);
  EXPECT_EQ(mercenaries->sent[2].count, 2);
  EXPECT_EQ(notifications->shown.size(), 2U);
}

}  // namespace
}  // namespace vyk::quillon::gametest
