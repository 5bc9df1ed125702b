// The general store window over the real window stacks: the store details opened with the
// window, the tree copied into the main context and kept current, the alliance rule, the buy
// button with and without the gold confirmation, and no handler after the window closed.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/IStoreGenericManager.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextKeepUpdated.h"
#include "binding/views/StatefulObject.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/IStorePurchases.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/economy/store/GeneralStoreUI.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "platform/engine/Button.h"
#include "data/text/GameText.h"
#include "platform/engine/Text.h"
#include "ui/game/PromptUI.h"
#include "ui/game/VariableContentUI.h"
#include "ui/windows/widgets/PromptButton.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

// Drives the store window with scripted data: a tree record the tests can rewrite, and one object
// that plays both the store manager and the purchase service. Opening the window, or a change of
// inventory, leads to RefreshStores, whose callback notifies the tree's container, and that
// notification brings the tree into the window's main context. Writing to the record alone
// therefore shows nothing; a test must rewrite it first and then cause a notification. Each test
// builds its data before calling Open, then presses buttons or notifies containers and compares
// the counters and lists the scripted object has kept.
class TreeRecord final : public StoreGenericSharedData {
 public:
  // Empties the inherited dictionary in place and puts a fresh tree in it, whose only entry is the
  // "Name" that Shown reads back. Nobody is notified here; that is left to the container.
  void Set(const std::string& pName) {
    modelContext->clear();
    auto stores = std::make_shared<library::ValueDictionary>();
    stores->insert_or_assign("Name", Value(pName));
    modelContext->insert_or_assign("StoresModelContext", Value(stores));
  }
  // Replaces the whole tree with the caller's front. Shown expects a "Name" entry, so it is of use
  // only with trees made by Set, unless the given front carries one too.
  void SetFront(const library::ValueDictionaryPtr& pFront) {
    modelContext->clear();
    modelContext->insert_or_assign("StoresModelContext", Value(pFront));
  }
};

class ScriptedStores final : public IStoreGenericManager, public IStorePurchases {
 public:
  library::ValueDictionaryPtr GetModelContextForStore(const std::string& pStoreReference) override {
    // Recorded before the lookup, so a name that gets null as its answer still appears in the
    // list; the tests rely on this for "Armour".
    asked.push_back(pStoreReference);
    return pStoreReference == "Weapons" ? weapons : nullptr;
  }
  void RefreshStores() override {
    ++refreshes;
    // Runs inside the call, after the count has gone up, so a listener reached through the
    // callback already sees this refresh counted.
    if (onRefresh) onRefresh();
  }
  bool DontShowGoldConfirmPopup() const override { return confirmationsOff; }
  std::shared_ptr<network::ResponseTask> BuyItem(int32_t pStoreId, int32_t pDynamicIndex, int32_t pStoreItemIndex, int64_t pAmount) override {
    bought.push_back({pStoreId, pDynamicIndex, pStoreItemIndex, pAmount});
    // No task is handed back, so code that buys through this object gets null and must not wait
    // for an answer. What was bought is known from the list alone.
    return nullptr;
  }
  struct Purchase {
    // The field order follows BuyItem's parameters, so {4, -1, 2, 1} reads as store 4, dynamic
    // index -1, item index 2, amount 1.
    int32_t store, dynamic, index;
    int64_t amount;
    bool operator==(const Purchase&) const = default;
  };
  // One dictionary serves the whole test: a test edits its entries in place, and the next request
  // for "Weapons" returns the edited contents.
  library::ValueDictionaryPtr weapons = std::make_shared<library::ValueDictionary>();
  std::function<void()> onRefresh;
  int refreshes = 0;
  bool confirmationsOff = false;
  std::vector<Purchase> bought;
  std::vector<std::string> asked;
};

class GeneralStoreUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    InventoryWindowScenes::Register();
    // The same instance is bound under both interfaces, so refreshes, requests and purchases end
    // up in one place whichever interface the code resolves.
    container.BindInstance<IStoreGenericManager>(stores);
    container.BindInstance<IStorePurchases>(stores);
    // The model context's shared services, as the installer makes them once every service is bound.
    UIModelContextBase::InitializeGameSystems();
    tree->Set("first");
    treeContainer = h.dataCenter->CreateDataContainer<StoreGenericSharedData>(StoreGenericSharedData::KEY, tree);
    // Stands in for the real manager's rebuild of the tree: a refresh ends in a notification of
    // the tree's container. The container is looked up when the callback runs, and has been
    // created by then.
    stores->onRefresh = [this] { treeContainer->NotifyChange(); };
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the shared services go first, while the base fixture they were set
    // up on is still there.
    UIModelContextBase::ResetGameSystems();
    GameWindowFixture::TearDown();
  }
  // Opens the window with the given store name, lets the stack settle and returns the store window
  // on top of the "HUD" layer. The result can be null, so callers assert on it before use.
  GeneralStoreUI* Open(std::string pStore) {
    Stack()->OpenWindow(std::make_shared<GeneralStoreUIData>(std::move(pStore)));
    Settle();
    return Top<GeneralStoreUI>("HUD");
  }
  // Gives the tree name the window holds now, or an empty string when its main context has no
  // tree, so a missing copy fails a comparison instead of crashing.
  static std::string Shown(GeneralStoreUI* pWindow) {
    library::ValueDictionaryPtr stores;
    if (!pWindow->MainContext()->SearchWithKey("StoresModelContext", stores, false) || !stores) return {};
    return *stores->at("Name").GetIf<std::string>();
  }
  // An offer's buy button in a context of the test's own.
  StoreGenericBuyItem* Offer(bool pPremium, bool pComplete = true) {
    engine::GameObject* offer = engine::GameObject::CreateUI("Offer");
    auto* context = offer->AddComponent<SceneModelContext>();
    context->SetValue("StoreId", Value(int32_t{4}));
    context->SetValue("DynamicIndex", Value(int32_t{-1}));
    if (pComplete) context->SetValue("StoreItemIndex", Value(int32_t{2}));
    context->SetValue("IsPremiumPurchase", Value(pPremium));
    engine::GameObject* button = engine::GameObject::CreateUI("Buy");
    button->transform()->SetParent(offer->transform(), false);
    return button->AddComponent<StoreGenericBuyItem>();
  }

  std::shared_ptr<ScriptedStores> stores = std::make_shared<ScriptedStores>();
  std::shared_ptr<TreeRecord> tree = std::make_shared<TreeRecord>();
  std::shared_ptr<library::DataContainer<StoreGenericSharedData>> treeContainer;
};

TEST_F(GeneralStoreUITest, AStoresNameOpensItsDetailsAtOnceAndAnEmptyOrUnknownNameOnlyTheList) {
  GeneralStoreUI* window = Open("Weapons");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(stores->refreshes, 1);
  EXPECT_EQ(Shown(window), "first") << "the refresh's notification filled the main context";
  EXPECT_EQ(stores->asked, (std::vector<std::string>{"Weapons"})) << "the details of the named store were asked for";
  window->CloseWindow();
  // The details popup sits on a layer of its own and is closed separately from the window; left
  // open, it would spoil the loop's check that the layer is empty.
  Stack()->CloseAll("StackablePopup");
  Settle();
  for (const char* name : {"", "Armour"}) {
    ASSERT_NE(Open(name), nullptr);
    // After the empty name the last request is still the "Weapons" of the first opening; after
    // "Armour" it is "Armour", which was asked for but answered with null, so no popup follows.
    EXPECT_EQ(stores->asked.back(), name[0] == '\0' ? "Weapons" : name) << "an empty name asks for nothing";
    EXPECT_TRUE(Layer<engine::Component>("StackablePopup").empty()) << name;
    Top<GeneralStoreUI>("HUD")->CloseWindow();
    Settle();
  }
}

TEST_F(GeneralStoreUITest, TheStoreFrontListsEachStoreWhoseButtonShowsItsOffers) {
  const auto storeContext = [](const std::string& pName) {
    auto store = std::make_shared<library::ValueDictionary>();
    store->insert_or_assign("StoreReference", Value(pName));
    return Value(store);
  };
  auto list = std::make_shared<library::ValueList>(library::ValueList{storeContext("Weapons"), storeContext("Armour")});
  auto front = std::make_shared<library::ValueDictionary>();
  front->insert_or_assign("Stores", Value(list));
  front->insert_or_assign("DealsInventory", Value(std::make_shared<library::ValueList>()));
  // Must come before Open, because the refresh made on opening is what carries this front into the
  // window.
  tree->SetFront(front);
  auto offers = std::make_shared<library::ValueList>();
  for (int32_t index : {0, 1}) {
    auto offer = std::make_shared<library::ValueDictionary>();
    offer->insert_or_assign("StoreId", Value(int32_t{4}));
    offer->insert_or_assign("StoreItemIndex", Value(index));
    offers->push_back(Value(offer));
  }
  stores->weapons->insert_or_assign("StoreReference", Value(std::string("Weapons")));
  stores->weapons->insert_or_assign("StoreInventory", Value(offers));
  GeneralStoreUI* window = Open("");
  ASSERT_NE(window, nullptr);
  // Collects the context of each row by finding the visible buttons of the given name and reading
  // the component on each button's parent. Inactive objects are passed over, which keeps the
  // hidden row template out of the count.
  const auto shownOf = [](engine::Component* pWindow, const char* pButton) {
    std::vector<UIModelContextBase*> rows;
    for (auto* button : pWindow->gameObject()->GetComponentsInChildren<engine::Button>(false)) {
      if (button->gameObject()->name() == pButton) rows.push_back(button->transform()->parent()->gameObject()->GetComponent<UIModelContextBase>());
    }
    return rows;
  };
  const auto entries = shownOf(window, GeneralStoreUI::OPEN_BUTTON);
  ASSERT_EQ(entries.size(), 2u) << "one entry per store, the template hidden";
  EXPECT_EQ(Read<std::string>(entries[0], "StoreReference"), "Weapons");
  EXPECT_EQ(Read<std::string>(entries[1], "StoreReference"), "Armour");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*entries[0]->gameObject(), GeneralStoreUI::OPEN_BUTTON));
  Settle();
  EXPECT_EQ(stores->asked.back(), "Weapons");
  auto* details = Top<VariableContentUI>("StackablePopup");
  ASSERT_NE(details, nullptr) << "the entry's button showed no details";
  const auto shownOffers = shownOf(details, GeneralStoreUI::BUY_BUTTON);
  ASSERT_EQ(shownOffers.size(), 2u) << "one row per offer";
  for (int32_t index : {0, 1}) EXPECT_EQ(Read<int32_t>(shownOffers[index], "StoreItemIndex"), index);
  auto* buyer = shownOffers[1]->transform()->Find(GeneralStoreUI::BUY_BUTTON)->gameObject()->GetComponent<ExecuteServerMessageFunction>();
  ASSERT_NE(buyer, nullptr);
  EXPECT_EQ(buyer->FunctionName, "BuyGeneralStoreItem");
  // Compares pointers, not values: the button must refer to the very context of its row, or
  // pressing it could buy another row's offer.
  EXPECT_EQ(buyer->Context, shownOffers[1]) << "a row's button buys its own offer";

  // The details follow the store record: when it changes (a purchase answered), the popup shows
  // the store's offers as they are now, without being opened again.
  auto now = std::make_shared<library::ValueList>(*offers);
  auto added = std::make_shared<library::ValueDictionary>();
  added->insert_or_assign("StoreId", Value(int32_t{4}));
  added->insert_or_assign("StoreItemIndex", Value(int32_t{2}));
  now->push_back(Value(added));
  // The popup's store is changed behind its back: the entry now points to a new list of three
  // offers, and nothing is shown until the notification below.
  stores->weapons->insert_or_assign("StoreInventory", Value(now));
  auto* keeper = details->GetComponentInChildren<UIModelContextKeepUpdated>(true);
  ASSERT_NE(keeper, nullptr) << "the details popup carries its store follower";
  EXPECT_EQ(keeper->GameDataReference(), "Weapons") << "it read its store's reference at its start";
  // Opening the details has already added requests, so the check is on the difference: exactly one
  // more request per notification.
  const size_t askedBefore = stores->asked.size();
  treeContainer->NotifyChange();
  Settle();
  EXPECT_EQ(stores->asked.size(), askedBefore + 1) << "the popup asked for its store by its reference";
  EXPECT_EQ(stores->asked.back(), "Weapons");
  // The rows are collected afresh, since the contexts gathered earlier describe the popup before
  // the change. The offer added last, with index 2, is expected in the third place.
  const auto current = shownOf(details, GeneralStoreUI::BUY_BUTTON);
  ASSERT_EQ(current.size(), 3u) << "the popup's offers follow the record";
  EXPECT_EQ(Read<int32_t>(current[2], "StoreItemIndex"), 2);
}

TEST_F(GeneralStoreUITest, InventoryChangesRebuildTheTreeAndLeavingTheAllianceReturnsToTheStoreFront) {
  auto alliance = std::make_shared<AllianceSharedDataInternal>();
  alliance->ReceiveMyAllianceInfo(std::make_shared<AllianceInfo>(7, "T", "N", "", 1, "L", 1, 0, 0, 0, RecruitType{}, 0, 1, 0, 1, 10, 0, 0, nullptr));
  auto allianceContainer = h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
  auto inventoryContainer = h.dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY);
  GeneralStoreUI* window = Open("");
  ASSERT_NE(window, nullptr);
  // The record changes silently; the inventory notification then makes the window refresh, and the
  // refresh notifies the tree. That takes the count from 1, made on opening, to 2.
  tree->Set("second");
  inventoryContainer->NotifyChange();
  EXPECT_EQ(stores->refreshes, 2);
  EXPECT_EQ(Shown(window), "second");

  // Set by hand because the window was opened without a store name. Starting from the details
  // state is what makes a return to "StoreFront" visible.
  window->States()->SetState("StoreDetails");
  allianceContainer->NotifyChange();
  EXPECT_EQ(window->States()->CurrentStateName(), "StoreDetails") << "still in an alliance: nothing changes";
  alliance->ResetMyAllianceInfo();
  allianceContainer->NotifyChange();
  EXPECT_EQ(window->States()->CurrentStateName(), "StoreFront");
  // Only the second alliance notification refreshed: the count was 2 after the inventory change
  // and is 3 now, so the one sent while still in the alliance added nothing.
  EXPECT_EQ(stores->refreshes, 3);

  window->CloseWindow();
  Settle();
  // Both containers outlive the window, so a handler left registered would still be called here
  // and raise the count.
  const int before = stores->refreshes;
  inventoryContainer->NotifyChange();
  allianceContainer->NotifyChange();
  EXPECT_EQ(stores->refreshes, before) << "no handler after the window closed";
}

// The deals of the store front: each row's buy button buys its own offer, a premium one only
// after the gold confirmation's "CONFIRM_TEXT" (until confirmations are switched off).
TEST_F(GeneralStoreUITest, APremiumDealBuysOneOnlyAfterTheConfirmationAndAPlainOneAtOnce) {
  const auto deal = [](bool pPremium, std::optional<int32_t> pIndex) {
    auto offer = std::make_shared<library::ValueDictionary>();
    offer->insert_or_assign("StoreId", Value(int32_t{4}));
    offer->insert_or_assign("DynamicIndex", Value(int32_t{-1}));
    // Without a value the key is left out altogether rather than set to some default, which gives
    // the incomplete offer that row 1 presses.
    if (pIndex) offer->insert_or_assign("StoreItemIndex", Value(*pIndex));
    offer->insert_or_assign("IsPremiumPurchase", Value(pPremium));
    return Value(offer);
  };
  auto front = std::make_shared<library::ValueDictionary>();
  front->insert_or_assign("Stores", Value(std::make_shared<library::ValueList>()));
  // The order fixes the row numbers used below: row 0 is plain with index 2, row 1 is premium
  // without an index, row 2 is premium with index 5.
  front->insert_or_assign("DealsInventory", Value(std::make_shared<library::ValueList>(
                                                library::ValueList{deal(false, 2), deal(true, std::nullopt), deal(true, 5)})));
  tree->SetFront(front);
  GeneralStoreUI* window = Open("");
  ASSERT_NE(window, nullptr);
  std::vector<engine::GameObject*> rows;
  for (auto* button : window->gameObject()->GetComponentsInChildren<engine::Button>(false)) {
    if (button->gameObject()->name() == GeneralStoreUI::BUY_BUTTON) rows.push_back(button->transform()->parent()->gameObject());
  }
  ASSERT_EQ(rows.size(), 3U) << "one row per deal";
  const auto buy = [&](size_t pRow) { return ::vyk::testing::UIProbe::Press(*rows[pRow], GeneralStoreUI::BUY_BUTTON); };

  ASSERT_TRUE(buy(0));
  EXPECT_EQ(stores->bought, (std::vector<ScriptedStores::Purchase>{{4, -1, 2, 1}}));
  ASSERT_TRUE(buy(1));
  Settle();
  EXPECT_EQ(stores->bought.size(), 1U) << "an offer without its index does nothing";
  // Row 1 is premium, so a prompt would appear here if the confirmation came before the check for
  // the missing index.
  EXPECT_EQ(Top<PromptUI>("Popup"), nullptr) << "and asks nothing";

  ASSERT_TRUE(buy(2));
  Settle();
  PromptUI* prompt = Top<PromptUI>("Popup");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(stores->bought.size(), 1U) << "nothing bought before the confirmation";
  PromptButton* confirm = nullptr;
  // The button is found by its displayed text, not its position, so the order of the prompt's
  // buttons doesn't matter. Buttons without a label are skipped before their text is read.
  for (PromptButton* button : prompt->Buttons()) {
    if (button->TextLabel.Get() != nullptr && button->TextLabel.Get()->text() == GameText::Get("CONFIRM_TEXT")) confirm = button;
  }
  ASSERT_NE(confirm, nullptr) << "the confirmation's positive button";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*confirm->gameObject(), ""));
  // Checked before settling: the purchase is made by the press itself. The offer's index 5 has
  // survived the detour through the prompt, and the amount is again 1.
  EXPECT_EQ(stores->bought, (std::vector<ScriptedStores::Purchase>{{4, -1, 2, 1}, {4, -1, 5, 1}}));
  Settle();

  // Changed while the window is open, so the setting has to be read at the time of the press for
  // the same row to buy without a prompt.
  stores->confirmationsOff = true;
  ASSERT_TRUE(buy(2));
  EXPECT_EQ(stores->bought.size(), 3U) << "confirmations switched off: bought at once";
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// The scripted "Weapons" store is an empty dictionary here, so the details window opens even for a
// store with nothing to list. A count of exactly one also rules out a second copy on the layer.
TEST_F(GeneralStoreUITest, TheNamedStoresDetailsOpenAsAContentWindowOnTheStackablePopupLayer) {
  ASSERT_NE(Open("Weapons"), nullptr);
  Settle(20);
  const auto contents = Layer<VariableContentUI>("StackablePopup");
  ASSERT_EQ(contents.size(), 1U) << "the details content window is on its layer";
}

}  // namespace
}  // namespace vyk::quillon::gametest
