// One entry of an item store list over the real window stacks: the discounted price, the use
// buttons of independent and other items, the confirmation asked at most once a second, and the
// purchase for gold (with the insufficient-gold prompt when the player cannot pay).
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "data/core/ItemGameData.h"
#include "data/core/PlayerHoldings.h"
#include "economy/inventory/IInventoryManager.h"
#include "economy/store/StoreManager.h"
#include "economy/store/StoreSharedData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/economy/store/StoreItem.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

constexpr int32_t INDEPENDENT = 21;
constexpr int32_t PLAIN = 22;
constexpr int32_t CONFIRMED = 23;
constexpr int32_t GOLD = 2;  // the economy data's gold resource

// Items 21 (independent), 22 and 23 (independent, asking "CONFIRM_USE" first).
class StoreItems final : public economytest::EconomyGameData {
 public:
  StoreItems() {
    data::ItemGameDataStorage items;
    // The list is optional and starts without a value, so it has to be created before the loop can
    // push through it.
    items.items.emplace();
    for (int32_t id : {INDEPENDENT, PLAIN, CONFIRMED}) {
      auto item = std::make_shared<data::PlayerItemData>();
      item->ItemId = id;
      // True for 21 and 23, which leaves 22 as the one item that must show no use button.
      item->IsIndependent = id != PLAIN;
      item->DebugName = "item_" + std::to_string(id);
      data::DisplayPackageData package;
      package.contents["isUsable"] = std::string("Usable");
      // Only 23 carries this key. Item 21 goes without it, and its use is therefore expected at
      // once, with no prompt.
      if (id == CONFIRMED) package.contents["confirmOnUse"] = std::string("CONFIRM_USE");
      item->DisplayPackage = package;
      items.items->push_back(item);
    }
    itemTable = std::make_shared<ItemGameData>(std::move(items));
  }
};

// Quantities are keyed by a type and a subtype. The tests store items as {0, item id} and gold as
// {1, GOLD}, so an item id and a resource id can't collide.
class Held final : public InventorySharedData {
 public:
  // Derived from the quantity, so the two answers can't disagree; a pair stored with 0 counts as
  // not owned.
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    // A lookup by find leaves the map unchanged: a pair that was never written reads as 0 and
    // gains no entry.
    const auto found = held.find({pType, pSubType});
    return found != held.end() ? found->second : 0;
  }
  std::map<std::pair<int32_t, int32_t>, int64_t> held;
};

// Notes each single use as {item id, quantity} and returns no task, so a caller gets no reply to
// wait for. The other two overrides only satisfy the interface.
class CountingUses final : public IInventoryManager {
 public:
  std::shared_ptr<network::ResponseTask> UseItem(int32_t pItemId, int32_t pQuantity) override {
    uses.emplace_back(pItemId, pQuantity);
    return nullptr;
  }
  std::shared_ptr<network::ResponseTask> UseItems(const std::vector<data::ItemAmount>&) override { return nullptr; }
  int64_t GetCurrentEnergyAmount(int32_t) override { return 0; }
  std::vector<std::pair<int32_t, int32_t>> uses;
};

class RecordingStore final : public StoreManager {
 public:
  // The base gets null for everything but the task runner, which works here because the purchase
  // request is overridden. The runner is also kept to create the pending tasks.
  explicit RecordingStore(std::shared_ptr<library::ITaskRunner> pRunner) : StoreManager(nullptr, nullptr, nullptr, nullptr, pRunner), runner(pRunner) {}
  std::shared_ptr<library::ITask<void>> BuyItemRequest(int32_t pItemId, int32_t pQuantity, const std::string& pCurrency) override {
    // One readable text per purchase, such as "22x1 Gold" for one piece of item 22.
    bought.push_back(std::to_string(pItemId) + "x" + std::to_string(pQuantity) + " " + pCurrency);
    auto task = runner->CreateDummyTask<void>();
    // The same task goes to the caller and into this list, so a test can decide when and how the
    // purchase ends.
    waiting.push_back(task);
    return task;
  }
  std::vector<std::string> bought;
  std::vector<std::shared_ptr<library::IDummyTask<void>>> waiting;
  std::shared_ptr<library::ITaskRunner> runner;
};

class StoreItemTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<IGameData>(gameData);
    // Registers the inventory in the data centre that Entry() later passes to SetData, so it has
    // to exist before the first entry is filled.
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, inventory);
  }
  // Each call makes a new object and overwrites the use and inactive fields, which therefore point
  // at the buttons of the entry built last. A test that still needs the earlier pair must save the
  // pointers first.
  StoreItem* Entry(int32_t pItemId, int32_t pPrice, float pDiscount) {
    engine::GameObject* object = engine::GameObject::CreateUI("Entry");
    object->AddComponent<SceneModelContext>();
    auto* entry = object->AddComponent<StoreItem>();
    use = engine::GameObject::CreateUI("Use");
    // Being a child of the entry's object, the button is copied along with it; the copy test
    // depends on that.
    use->transform()->SetParent(object->transform(), false);
    inactive = engine::GameObject::CreateUI("UseInactive");
    inactive->transform()->SetParent(object->transform(), false);
    entry->UseButtonRoot = use;
    entry->UseButtonInactiveRoot = inactive;
    data::StoreGood good;
    good.ItemId = pItemId;
    good.Price = pPrice;
    good.Discount = pDiscount;
    // Comes after the button roots are assigned, because the tests expect the right button to be
    // visible as soon as Entry() returns.
    entry->SetData(good, h.dataCenter, gameData, h.bus, uses, store);
    return entry;
  }
  static std::string Text(StoreItem* pEntry, const char* pKey) {
    std::string text;
    // The result of the search is dropped: if nothing is written, the empty text comes back and
    // the comparison in the test fails.
    pEntry->GetComponent<UIModelContextBase>()->SearchWithKey(pKey, text, false);
    return text;
  }

  std::shared_ptr<StoreItems> gameData = std::make_shared<StoreItems>();
  std::shared_ptr<Held> inventory = std::make_shared<Held>();
  std::shared_ptr<CountingUses> uses = std::make_shared<CountingUses>();
  // Can use the harness's task runner here because the base class is constructed before this
  // class's members.
  std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>(h.taskRunner);
  engine::GameObject* use = nullptr;
  engine::GameObject* inactive = nullptr;
};

TEST_F(StoreItemTest, ThePriceIsTheDiscountedPriceTruncatedInSinglePrecision) {
  struct Case {
    int32_t price;
    float discount;
    int32_t expected;
  };
  // The discount is a factor on the price, and the fraction is cut off: 100 x 0.333 = 33.3 gives
  // 33, and 3 x 0.5 = 1.5 gives 1 where rounding would give 2.
  for (const Case& c : {Case{100, 0.75F, 75}, Case{100, 0.333F, 33}, Case{1999, 1.0F, 1999}, Case{3, 0.5F, 1}}) {
    StoreItem* entry = Entry(PLAIN, c.price, c.discount);
    EXPECT_EQ(entry->Price(), c.expected) << c.price << " x " << c.discount;
  }
  StoreItem* entry = Entry(PLAIN, 12000, 1.0F);
  EXPECT_EQ(Text(entry, "Price"), "12,000") << "written with thousands separators";
  // This text comes from "isUsable" in the item's display package.
  EXPECT_EQ(Text(entry, "State"), "Usable");
  EXPECT_TRUE(entry->gameObject()->activeSelf());
}

TEST_F(StoreItemTest, OnlyAnIndependentItemShowsAUseButtonAndTheActiveOneOnlyWhileOneIsOwned) {
  StoreItem* independent = Entry(INDEPENDENT, 10, 1.0F);
  EXPECT_FALSE(use->activeSelf());
  EXPECT_TRUE(inactive->activeSelf()) << "none owned: only the inactive button";
  inventory->held[{0, INDEPENDENT}] = 2;
  // Writing to the map tells nobody, so the entry is told by hand to read the new quantity.
  independent->OnInventoryUpdated(inventory);
  EXPECT_TRUE(use->activeSelf());
  EXPECT_FALSE(inactive->activeSelf());
  EXPECT_EQ(Text(independent, "Owned"), "2");

  // With five owned, hidden buttons can only come from the item not being independent.
  inventory->held[{0, PLAIN}] = 5;
  Entry(PLAIN, 10, 1.0F);
  EXPECT_FALSE(use->activeSelf()) << "another item shows neither";
  EXPECT_FALSE(inactive->activeSelf());
}

TEST_F(StoreItemTest, UsingUsesOneOwnedItemAndAConfirmationOpensAtMostOnceASecond) {
  StoreItem* plain = Entry(INDEPENDENT, 10, 1.0F);
  // The handler is called directly, past the hidden button, so it must check for itself that one
  // is owned.
  plain->OnUseClicked();
  EXPECT_TRUE(uses->uses.empty()) << "none owned: nothing used";
  inventory->held[{0, INDEPENDENT}] = 1;
  plain->OnInventoryUpdated(inventory);
  plain->OnUseClicked();
  EXPECT_EQ(uses->uses, (std::vector<std::pair<int32_t, int32_t>>{{INDEPENDENT, 1}})) << "no confirmation text: at once";

  inventory->held[{0, CONFIRMED}] = 3;
  StoreItem* confirmed = Entry(CONFIRMED, 10, 1.0F);
  confirmed->OnUseClicked();
  // Follows the first press with no time passing between them.
  confirmed->OnUseClicked();
  Settle();
  ASSERT_EQ(Layer<PromptUI>("Popup").size(), 1U) << "a second press within the second asks nothing";
  // The one use counted here is the earlier one of item 21.
  EXPECT_EQ(uses->uses.size(), 1U) << "nothing used before the confirmation";
  // Time has to move on past the one-second limit, or the next press would be ignored like the
  // second one.
  Settle(11);
  confirmed->OnUseClicked();
  Settle();
  // The first prompt was never answered or closed, so it is still in the layer and counts too.
  EXPECT_EQ(Layer<PromptUI>("Popup").size(), 2U) << "a press a second later asks again";
}

TEST_F(StoreItemTest, BuyingSendsOnePurchaseForGoldAndAnnouncesItAtOnceOrPromptsWhenThePlayerCannotPay) {
  std::vector<std::pair<int32_t, int32_t>> announced;
  // Kept in a named variable because the same delegate is needed to remove the listener. It holds
  // a reference to the local list, so it must be removed before the test returns.
  const library::NotifyDelegate<int32_t, int32_t> listener(
      [&announced](int32_t pItem, int32_t pQuantity) { announced.emplace_back(pItem, pQuantity); });
  h.bus->AddListener(StoreNotifications::BUY_ITEM_REQUEST, listener);
  StoreItem* entry = Entry(PLAIN, 100, 0.5F);
  // The price is 100 x 0.5 = 50, so this is one short. The entry is not notified: the press itself
  // has to read the current gold.
  inventory->held[{1, GOLD}] = 49;
  entry->OnBuyClicked();
  Settle();
  EXPECT_TRUE(store->bought.empty()) << "49 gold for a price of 50";
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(Layer<PromptUI>("Popup").size(), 1U) << "the insufficient-gold prompt";

  // Exactly the price is enough to buy.
  inventory->held[{1, GOLD}] = 50;
  entry->OnBuyClicked();
  EXPECT_EQ(store->bought, (std::vector<std::string>{std::to_string(PLAIN) + "x1 Gold"}));
  EXPECT_EQ(announced, (std::vector<std::pair<int32_t, int32_t>>{{PLAIN, 1}})) << "before the reply";
  // The purchase is still open up to here, which shows that the announcement did not wait for a
  // reply. The error is handed over as a pointer and is not thrown in the test.
  store->waiting.back()->Done(std::make_exception_ptr(std::runtime_error("refused")));
  h.bus->RemoveListener(StoreNotifications::BUY_ITEM_REQUEST, listener);
}

// An entry copied from its list template shows and hides its own use buttons; the template's
// stay as they were.
TEST_F(StoreItemTest, ACopiedEntryShowsItsOwnUseButtons) {
  // Filled while none is owned, so this entry shows its inactive button and hides the active one.
  StoreItem* entry = Entry(INDEPENDENT, 10, 1.0F);
  engine::GameObject* templateUse = use;
  engine::GameObject* templateInactive = inactive;
  engine::GameObject* copyObject = engine::Instantiate(entry->gameObject());
  auto* copy = copyObject->GetComponent<StoreItem>();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->UseButtonRoot.Get(), nullptr) << "the copy keeps its use button";
  ASSERT_NE(copy->UseButtonInactiveRoot.Get(), nullptr);
  // A reference still pointing at the template's button would have the template's object as its
  // parent.
  EXPECT_EQ(copy->UseButtonRoot->transform()->parent(), copyObject->transform()) << "the copy's own button";
  EXPECT_EQ(copy->UseButtonInactiveRoot->transform()->parent(), copyObject->transform());

  // Changed after the template was filled, and only the copy is filled again below. The template
  // must therefore keep its none-owned look.
  inventory->held[{0, INDEPENDENT}] = 2;
  data::StoreGood good;
  good.ItemId = INDEPENDENT;
  good.Price = 10;
  good.Discount = 1.0F;
  copy->SetData(good, h.dataCenter, gameData, h.bus, uses, store);
  EXPECT_TRUE(copy->UseButtonRoot->activeSelf()) << "two owned: the copy's active use button";
  EXPECT_FALSE(copy->UseButtonInactiveRoot->activeSelf());
  EXPECT_FALSE(templateUse->activeSelf()) << "the template's buttons are not the copy's";
  EXPECT_TRUE(templateInactive->activeSelf());
  EXPECT_EQ(Text(copy, "Owned"), "2");
}

}  // namespace
}  // namespace vyk::quillon::gametest
