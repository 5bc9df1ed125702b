// The bundle store window over the real window stacks: the cards built from the bundle list
// (prices, countdowns, display lists), the focus, the rebuild on a change of the player's records,
// the purchase through the waiting prompt with a second one refused and late results dropped,
// and the promoted-bundle widget; the contents and sale popups no opener opens (the sale popup
// buys through the scripted account platform).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/views/StatefulObject.h"
#include "data/core/BundleGameData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/PlayerHoldings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "platform/engine/Button.h"
#include "platform/engine/EngineMessages.h"
#include "platform/engine/ScrollRect.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "screens/economy/store/BundleItemsUI.h"
#include "screens/economy/store/BundleOnSaleUI.h"
#include "screens/economy/store/BundleUI.h"
#include "ui/game/TitleBar.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

// In seconds, the unit of the calendar lengths below. The calendar start is in milliseconds, so
// the two must not be mixed.
constexpr int64_t DAY = 86400;

// Game data with two calendars and three bundles, chosen so that each bundle meets a different
// case of the countdown rule. The other tables come from the base class.
class BundleTables final : public quillon::testing::NullGameData {
 public:
  BundleTables() {
    // The start is taken from the real clock, so the remaining times shrink while a test runs.
    // Tests therefore compare them with bounds and not with exact values.
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    data::CalendarGameDataStorage calendars;
    // Both started a minute ago: "week" ends in a little under 8 days, "day" in under one.
    calendars.calendars.push_back(data::CalendarData::FromSeconds("week", now - 60'000, 8 * DAY, 1, 0));
    // After the minute already gone, "week" has 691,140 seconds left, above the seven-day limit of
    // 604,800, and "day" has 86,340, below it.
    calendars.calendars.push_back(data::CalendarData::FromSeconds("day", now - 60'000, DAY, 1, 0));
    calendarTable = std::make_shared<CalendarGameData>(std::move(calendars));
    data::BundleGameDataStorage bundles;
    // Derives both product ids from the bundle id: "sale" gives "sale.regular" and "sale.sale".
    // The records added in the fixture use the same spelling and have to follow a change here.
    auto bundle = [](std::string pId, std::string pCalendar, bool pPremium) {
      data::BundleDefinitionData definition;
      definition.BundleId = pId;
      definition.TolvId = pId + ".regular";
      definition.SaleTolvId = pId + ".sale";
      definition.Calendar = pCalendar;
      // Every bundle has a sale calendar, on sale or not. What puts a bundle on sale is its record
      // in the fixture, not this definition.
      definition.SaleCalendar = "day";
      definition.obtainables = {{1, 0, 1000}};
      if (pPremium) definition.premiumObtainables = {{1, 2, 50}};
      return definition;
    };
    bundles.bundleDefinition = {bundle("sale", "week", true), bundle("long", "week", true), bundle("short", "day", false)};
    bundleTable = std::make_shared<BundleGameData>(std::move(bundles));
  }
  std::shared_ptr<const CalendarGameData> Calendar() const override { return calendarTable; }
  std::shared_ptr<const BundleGameData> Bundles() const override { return bundleTable; }
  std::shared_ptr<const CalendarGameData> calendarTable;
  std::shared_ptr<const BundleGameData> bundleTable;
};

// A bundle service under the test's control: it counts rebuild requests, notes purchases and keeps
// their callbacks, and answers nothing by itself.
class ScriptedBundles final : public IBundleManager {
 public:
  void SetupSharedData() override {
    ++rebuilds;
    // The container is set only in the fixture's SetUp, hence the null check. Listeners run inside
    // this call, so a test can look at the rebuilt cards straight after the change that caused
    // them.
    if (container) container->NotifyChange();
  }
  void PurchaseBundle(const BundleInfo& pBundleInfo, TextCallback pSuccessCallback, TextCallback pFailedCallback,
                      std::function<void()> pCancelledCallback) override {
    // Notes the bundle id, such as "long", and not the product id "long.regular".
    bought.push_back(pBundleInfo.ServerData.BundleId);
    // The callbacks are stored and not called, so a purchase stays open until the test picks an
    // outcome. A later purchase overwrites them, so only the latest one can be answered.
    success = std::move(pSuccessCallback);
    failure = std::move(pFailedCallback);
    cancel = std::move(pCancelledCallback);
  }
  // The fixture hands this same record to the data container. Tests edit it here directly, and
  // listeners learn of the edit only when a container is notified.
  std::shared_ptr<BundleSharedDataInternal> record = std::make_shared<BundleSharedDataInternal>();
  std::shared_ptr<library::DataContainer<BundleSharedData>> container;
  int rebuilds = 0;
  std::vector<std::string> bought;
  TextCallback success, failure;
  std::function<void()> cancel;
};

class BundleUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    InventoryWindowScenes::Register();
    container.BindInstance<IGameData>(tables);
    container.BindInstance<servertime::IServerTimeManager>(serverTime);
    container.BindInstance<IBundleManager>(bundles);
    // The order of these records is the order of the cards: "sale" is card 0, "long" card 1 and
    // "short" card 2. The focus and press tests rely on these indexes.
    bundles->record->AddBundles({"sale", "sale.sale", true});
    bundles->record->AddBundles({"long", "long.regular", false});
    bundles->record->AddBundles({"short", "short.regular", false});
    bundles->container = h.dataCenter->CreateDataContainer<BundleSharedData>(BundleSharedData::KEY, bundles->record);
  }
  // Without an argument the window opens with no bundle to focus on. The result can be null, so
  // tests assert on it first.
  BundleUI* Open(std::shared_ptr<const BundleInfo> pFocus = nullptr) {
    Stack()->OpenWindow(std::make_shared<BundleUIData>(std::move(pFocus)));
    Settle();
    return Top<BundleUI>("HUD");
  }
  static std::vector<library::ValueDictionaryPtr> Cards(BundleUI* pWindow) {
    library::ValueListPtr list;
    std::vector<library::ValueDictionaryPtr> out;
    // A missing list and a null list both give an empty result, so a test that needs cards has to
    // check the size before indexing.
    if (!pWindow->Context()->SearchWithKey("ItemList", list, false) || !list) return out;
    // The entry is dereferenced without a check: every element of "ItemList" has to be a
    // dictionary.
    for (const auto& card : *list) out.push_back(*card.GetIf<library::ValueDictionaryPtr>());
    return out;
  }
  // A card's context of the test's own, as the pooled list item gives it to its buy control.
  UIModelContextBase* CardContext(const library::ValueDictionaryPtr& pCard) {
    auto* context = engine::GameObject::CreateUI("Card")->AddComponent<SceneModelContext>();
    context->SetValues(pCard);
    return context;
  }

  // These are created together with the fixture object, before SetUp runs, so SetUp can bind them
  // and fill the record.
  std::shared_ptr<BundleTables> tables = std::make_shared<BundleTables>();
  std::shared_ptr<economytest::FakeServerTime> serverTime = std::make_shared<economytest::FakeServerTime>();
  std::shared_ptr<ScriptedBundles> bundles = std::make_shared<ScriptedBundles>();
};

TEST_F(BundleUITest, CardsCarryPricesCountdownsAndDisplayListsByTheSaleAndTheSevenDayRule) {
  BundleUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(bundles->rebuilds, 1) << "set-up asks for the list once";
  const auto cards = Cards(window);
  ASSERT_EQ(cards.size(), 3U);
  const auto has = [](const library::ValueDictionaryPtr& pCard, const char* pKey) { return pCard->contains(pKey); };
  // flag and text read the key without checking for it, so they suit only keys the card must have.
  // For optional keys the test asks has.
  const auto flag = [](const library::ValueDictionaryPtr& pCard, const char* pKey) { return *pCard->at(pKey).GetIf<bool>(); };
  const auto text = [](const library::ValueDictionaryPtr& pCard, const char* pKey) { return *pCard->at(pKey).GetIf<std::string>(); };
  const auto remaining = [](const library::ValueDictionaryPtr& pCard) {
    return pCard->at("Time").AsRecord<const library::ElapsedTime>()->Remaining();
  };

  // On sale, regular interval beyond seven days: the sale's countdown, "Hastime", no "HasTime".
  EXPECT_TRUE(flag(cards[0], "HasSale"));
  // "Hastime" and "HasTime" are two separate keys that differ in one capital. A card on sale whose
  // regular interval is long carries the first and lacks the second.
  EXPECT_TRUE(flag(cards[0], "Hastime"));
  EXPECT_FALSE(has(cards[0], "HasTime"));
  ASSERT_TRUE(has(cards[0], "Time"));
  // This tells the two calendars apart: the sale's "day" has at most 86,340 seconds left, while
  // the regular "week" would give about 691,140.
  EXPECT_LT(remaining(cards[0]), static_cast<float>(DAY));
  EXPECT_EQ(text(cards[0], "Price"), BundleUI::MISSING_PRICE) << "no platform record for the sale product";
  EXPECT_EQ(text(cards[0], "OriginalPrice"), BundleUI::MISSING_PRICE);

  // Not on sale, beyond seven days: no countdown at all.
  EXPECT_FALSE(flag(cards[1], "HasSale"));
  EXPECT_FALSE(has(cards[1], "Time"));
  EXPECT_FALSE(has(cards[1], "HasTime"));
  EXPECT_FALSE(has(cards[1], "Hastime"));
  EXPECT_FALSE(has(cards[1], "OriginalPrice"));
  EXPECT_TRUE(flag(cards[1], "HasPremiumItems"));
  EXPECT_TRUE(has(cards[1], "PremiumObtainables"));

  // Within seven days: "Time" and "HasTime"; no premium list: false and no key.
  EXPECT_TRUE(flag(cards[2], "HasTime"));
  // About 86,340 seconds remained when the tables were built. The bound of 86,280 leaves a minute
  // for the test to get here.
  EXPECT_GT(remaining(cards[2]), static_cast<float>(DAY - 120));
  EXPECT_FALSE(flag(cards[2], "HasPremiumItems"));
  EXPECT_FALSE(has(cards[2], "PremiumObtainables"));
  EXPECT_TRUE(flag(cards[2], "HasItems"));
  library::ValueListPtr items = *cards[2]->at("Obtainables").GetIf<library::ValueListPtr>();
  EXPECT_EQ(items->size(), 1U);
  EXPECT_EQ(cards[2]->at("BundleInfo").AsRecord<const BundleInfo>()->ServerData.BundleId, "short");
}

TEST_F(BundleUITest, TheFocusIsFoundOnceAndScrolledToAfterTheDelayAndAFocusNotOnOfferScrollsNothing) {
  // "short" is the third record, hence index 2 below.
  BundleUI* window = Open(bundles->record->GetBundleById("short"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->FocusIndex(), 2);
  // The index is known once the window is open, but the scroll follows after a delay, so a longer
  // settle is needed before checking it.
  Settle(30);
  EXPECT_EQ(window->ScrolledToIndex(), 2);
  window->CloseWindow();
  Settle();

  // This bundle is built by hand and never added to the record, so no card matches it and both
  // indexes stay at -1.
  auto stranger = std::make_shared<const BundleInfo>(network::servermessages::BundleServerData{"gone", "gone.regular", false});
  window = Open(stranger);
  ASSERT_NE(window, nullptr);
  Settle(30);
  EXPECT_EQ(window->FocusIndex(), -1);
  EXPECT_EQ(window->ScrolledToIndex(), -1);
}

TEST_F(BundleUITest, AChangeOfTheInventoryRebuildsTheListAndTheCardsAndJumpsToTheTop) {
  BundleUI* window = Open();
  ASSERT_NE(window, nullptr);
  // The counts are taken after opening, because opening already asks for one rebuild. The checks
  // below look only at what the change adds.
  const int rebuilds = bundles->rebuilds;
  const int resets = window->ScrollResets();
  ASSERT_NE(window->BundleScrollRect(), nullptr);
  // Moves the list away from the top first. Otherwise the final position check could pass without
  // any reset.
  window->BundleScrollRect()->SetVerticalNormalizedPosition(0.0F);
  bundles->record->ClearBundlesList();
  bundles->record->AddBundles({"long", "long.regular", false});
  // Editing the record told nobody; this notification of a different container, the inventory,
  // starts the rebuild. The checks follow without a settle, so the whole chain has to run within
  // the call.
  h.dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY)->NotifyChange();
  EXPECT_EQ(bundles->rebuilds, rebuilds + 1);
  EXPECT_EQ(Cards(window).size(), 1U);
  EXPECT_EQ(window->ItemsArray()->CollectionCount(), 1) << "one pooled card per bundle";
  EXPECT_EQ(window->ScrollResets(), resets + 1);
  EXPECT_FLOAT_EQ(window->BundleScrollRect()->verticalNormalizedPosition(), 1.0F) << "back at the top";
  // The raw pointer may dangle once the window has closed. The Ref gives null for a destroyed
  // window, so the reset count is read only if the object still exists.
  const engine::Ref<BundleUI> open(window);
  window->CloseWindow();
  Settle();
  bundles->container->NotifyChange();
  EXPECT_EQ(bundles->rebuilds, rebuilds + 1) << "no handler after the window closed";
  if (BundleUI* still = open.Get()) {
    EXPECT_EQ(still->ScrollResets(), resets + 1);
  }
}

// The shown cards of the window's pooled list, in list order.
std::vector<engine::GameObject*> ShownCards(BundleUI* pWindow) {
  // A null content root gives an empty list, and inactive pooled cards are skipped. Index n is
  // therefore the nth visible card, which need not be the nth child.
  std::vector<engine::GameObject*> out;
  engine::Transform* content = pWindow->ItemRootRect();
  for (int32_t i = 0; content != nullptr && i < content->childCount(); ++i) {
    engine::GameObject* card = content->GetChild(i)->gameObject();
    if (card->activeSelf()) out.push_back(card);
  }
  return out;
}

// Clicks a card's control the way a player could. It returns false if the control is missing, has
// no button, is hidden by itself or a parent, or if the click is not accepted.
bool Press(engine::GameObject* pCard, const char* pControl) {
  engine::Transform* control = pCard->transform()->Find(pControl);
  auto* button = control != nullptr ? control->gameObject()->GetComponent<engine::Button>() : nullptr;
  // The button test must come first: a button that is not null implies a control that is not null,
  // which the next term dereferences.
  return button != nullptr && control->gameObject()->activeInHierarchy() && button->Click();
}

TEST_F(BundleUITest, ABuyOpensTheWaitingPromptARunningPurchaseRefusesASecondAndEveryOutcomeClosesThePrompt) {
  BundleUI* window = Open();
  ASSERT_NE(window, nullptr);
  const auto cards = Cards(window);
  // The card data exists as soon as the window opens, but the pooled card objects need a little
  // longer before they can be pressed.
  Settle(2);
  ASSERT_EQ(ShownCards(window).size(), 3U);
  ASSERT_TRUE(Press(ShownCards(window)[1], BundleItem::BUY_BUTTON_NAME));
  Settle();
  ASSERT_EQ(Layer<PromptUI>("Popup").size(), 1U);
  EXPECT_EQ(bundles->bought, (std::vector<std::string>{"long"}));
  EXPECT_TRUE(window->IsInPurchaseProcess());
  // Asks for "sale" while "long" is still unanswered. The refusal shows in the purchase list,
  // which keeps its single entry.
  window->BundleItemGetClick(*cards[0]->at("BundleInfo").AsRecord<const BundleInfo>(), nullptr, nullptr);
  EXPECT_EQ(bundles->bought.size(), 1U) << "a second purchase while one runs is refused";

  // Ends the running purchase through the stored callback. Until this call the window counts as
  // buying and would refuse the next press.
  bundles->success("long.regular");
  Settle();
  EXPECT_FALSE(window->IsInPurchaseProcess());
  EXPECT_TRUE(Layer<PromptUI>("Popup").empty()) << "success closes the waiting prompt";

  ASSERT_TRUE(Press(ShownCards(window)[0], BundleItem::BUY_BUTTON_NAME));
  Settle();
  ASSERT_EQ(Layer<PromptUI>("Popup").size(), 1U);
  bundles->cancel();
  Settle();
  EXPECT_TRUE(Layer<PromptUI>("Popup").empty()) << "a cancel closes it too";

  // This context has no "BundleInfo", so OnBuyClicked has nothing to buy: no prompt opens and the
  // list keeps its two purchases, "long" and "sale".
  auto* noBundle = engine::GameObject::CreateUI("Empty")->AddComponent<SceneModelContext>();
  window->OnBuyClicked(noBundle);
  Settle();
  EXPECT_TRUE(Layer<PromptUI>("Popup").empty()) << "a card without its bundle does nothing";
  EXPECT_EQ(bundles->bought.size(), 2U);
}

TEST_F(BundleUITest, AResultAfterTheWindowClosedIsDropped) {
  BundleUI* window = Open();
  ASSERT_NE(window, nullptr);
  int calls = 0;
  // Both callbacks raise the same counter, so a final 0 proves that neither the success nor the
  // failure got through.
  window->BundleItemGetClick(*bundles->record->GetBundles()[0], [&calls](const std::string&) { ++calls; },
                             [&calls](const std::string&) { ++calls; });
  window->CloseWindow();
  Settle();
  // The service still holds the callbacks after the window has closed. Calling them must neither
  // touch the closed window nor reach the caller's functions.
  bundles->failure("late");
  bundles->success("late");
  EXPECT_EQ(calls, 0);
}

TEST_F(BundleUITest, ThePromotedWidgetShowsTheBundleOnSaleKeepsItsTimeWithoutOneAndOpensTheWindowFocused) {
  engine::GameObject* widget = engine::GameObject::CreateUI("Promoted");
  auto* context = widget->AddComponent<SceneModelContext>();
  auto* promoted = widget->AddComponent<PromotedBundleUI>();
  // Gives the widget time to look for a bundle on sale and write its result to the context on the
  // same object.
  Settle(2);
  bool shown = false;
  ASSERT_TRUE(context->SearchWithKey("HasBundle", shown, false));
  EXPECT_TRUE(shown);
  ASSERT_NE(promoted->CurrentBundle(), nullptr);
  EXPECT_EQ(promoted->CurrentBundle()->ServerData.BundleId, "sale");
  Value time;
  ASSERT_TRUE(context->SearchWithKey("Time", time, false));

  promoted->ItemGetClick();
  Settle();
  BundleUI* window = Top<BundleUI>("HUD");
  ASSERT_NE(window, nullptr);
  // Index 0 is the card of "sale", the bundle the widget was showing when it was pressed.
  EXPECT_EQ(window->FocusIndex(), 0);

  // Leaves only a bundle that is not on sale, so the widget has nothing to promote after the
  // notification.
  bundles->record->ClearBundlesList();
  bundles->record->AddBundles({"long", "long.regular", false});
  bundles->container->NotifyChange();
  ASSERT_TRUE(context->SearchWithKey("HasBundle", shown, false));
  EXPECT_FALSE(shown);
  EXPECT_TRUE(context->SearchWithKey("Time", time, false)) << "the previous countdown stays";
  engine::DestroyImmediate(widget);
  // There is nothing to compare here. The notification would reach a destroyed widget if it were
  // still subscribed, so getting past this line is the check.
  bundles->container->NotifyChange();
}

TEST_F(BundleUITest, ACardWithEitherListKeyTakesItsCardState) {
  for (const bool withItems : {true, false}) {
    engine::GameObject* card = engine::GameObject::CreateUI("Card");
    auto* context = card->AddComponent<SceneModelContext>();
    // The value is false on purpose: the presence of the key decides the card state, not what it
    // holds.
    if (withItems) context->SetValue("HasPremiumItems", Value(false));
    auto* states = card->AddComponent<StatefulObject>();
    states->stateEntries = {{"Idle", engine::GameObject::CreateUI("Idle")}, {BundleItem::CARD_STATE, engine::GameObject::CreateUI("Card")}};
    states->defaultStateName = "Idle";
    auto* item = card->AddComponent<BundleItem>();
    // The context and the states are set before the first settle, so the item already has them
    // when it picks its state.
    item->modelContext = context;
    item->statefulObject = states;
    Settle(2);
    // Compares two booleans, so it covers both rounds: with the key the card state must be taken,
    // and without it the default "Idle" must remain.
    EXPECT_EQ(states->CurrentStateName() == BundleItem::CARD_STATE, withItems) << withItems;
  }
}

TEST_F(BundleUITest, TheContentsPopupTitlesItselfMarksAPurchaseFromItsButtonAndLeavesNoListener) {
  Stack()->OpenWindow(std::make_shared<BundleItemsUIData>(bundles->record->GetBundleById("long")));
  Settle();
  BundleItemsUI* popup = Top<BundleItemsUI>("Popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->Title.Get(), nullptr);
  EXPECT_EQ(popup->Title.Get()->Title(), BundleItemsUI::TITLE_TEXT);
  ASSERT_NE(popup->ButtonPurchased.Get(), nullptr);
  popup->ButtonPurchased.Get()->Click();
  EXPECT_TRUE(popup->IsInPurchaseProcess) << "the scene's buy control";
  // The outcome is delivered by calling the popup's handler directly. A failure has to clear the
  // flag, or the next purchase could not start from a clean state.
  popup->OnPurchaseFailedCallback("declined");
  EXPECT_FALSE(popup->IsInPurchaseProcess);
  popup->BundleItemPurchasedButtonGetClick();
  popup->OnPurchaseSuccessCallback("long.regular");
  EXPECT_FALSE(popup->IsInPurchaseProcess);
  ASSERT_NE(popup->BundleScrollRect.Get(), nullptr);
  // Scrolls to the bottom first, so that the 1.0 below can only come from ResetScrollRects.
  popup->BundleScrollRect.Get()->SetVerticalNormalizedPosition(0.0F);
  popup->ResetScrollRects();
  EXPECT_FLOAT_EQ(popup->BundleScrollRect.Get()->verticalNormalizedPosition(), 1.0F);
  const int rebuilds = bundles->rebuilds;
  bundles->container->NotifyChange();
  EXPECT_EQ(bundles->rebuilds, rebuilds) << "its handler of the bundle list does nothing";
  popup->CloseWindow();
  Settle();
  EXPECT_EQ(Top<BundleItemsUI>("Popup"), nullptr);
  // Notifies once more after the popup has closed; a listener left behind would run on a closed
  // popup here.
  bundles->container->NotifyChange();
}

TEST_F(BundleUITest, TheSalePopupBuysOnceAtATimeStraightFromThePlatformAndDropsResultsAfterItClosed) {
  using Answer = sdk::ScriptedPlatformSdk::Answer;
  Stack()->OpenWindow(std::make_shared<BundleOnSaleUIData>());
  Settle();
  BundleOnSaleUI* popup = Top<BundleOnSaleUI>("Popup");
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> succeeded;
  int failed = 0;
  const auto onSuccess = [&succeeded](const std::string& pId) { succeeded.push_back(pId); };
  const auto onFailure = [&failed] { ++failed; };

  // Scripts the answer for one BuyProduct call only. It arrives while the frames run further down,
  // which leaves time to try a second purchase in between.
  h.platformSdk->SetAnswerOnce("BuyProduct", {Answer{"PaySuccessCallBack", "sale.sale"}});
  popup->BundleItemGetClick("sale.sale", 0, onSuccess, onFailure);
  EXPECT_TRUE(popup->IsInPurchaseProcess);
  popup->BundleItemGetClick("long.regular", 0, onSuccess, onFailure);
  // Runs frames so that the scripted answer reaches the popup. The callbacks are not called from
  // within BundleItemGetClick itself.
  h.Frames(2);
  EXPECT_EQ(succeeded, (std::vector<std::string>{"sale.sale"})) << "the second request was refused";
  EXPECT_FALSE(popup->IsInPurchaseProcess);
  EXPECT_TRUE(bundles->bought.empty()) << "not through the bundle service";

  // The failure callback takes no argument, so the caller cannot tell a cancel from another
  // failure.
  h.platformSdk->SetAnswerOnce("BuyProduct", {Answer{"PayFailedCallBack", R"({"ErrorCode":2})"}});
  popup->BundleItemGetClick("long.regular", 0, onSuccess, onFailure);
  h.Frames(2);
  EXPECT_EQ(failed, 1) << "a cancel calls the failure callback";
  EXPECT_FALSE(popup->IsInPurchaseProcess);

  // A purchase still running when the popup closes calls nothing afterwards.
  popup->BundleItemGetClick("long.regular", 0, onSuccess, onFailure);
  popup->CloseButtonGetClick();
  Settle();
  EXPECT_EQ(Top<BundleOnSaleUI>("Popup"), nullptr);
  // No answer was scripted for this last purchase, so it is still open. The result is posted by
  // hand, as a platform answer that arrives when the popup is already gone.
  engine::EngineMessages::Post("VYKSdkHandler", "PaySuccessCallBack", "long.regular");
  h.Frames(2);
  // Both totals are unchanged from before the popup closed: one success and one cancel.
  EXPECT_EQ(succeeded.size(), 1U);
  EXPECT_EQ(failed, 1);
}

TEST_F(BundleUITest, APressOnACardsBuyControlBuysThatCardsBundleAndFullCardsTakeTheirLook) {
  BundleUI* window = Open();
  ASSERT_NE(window, nullptr);
  Settle(2);
  const auto cards = ShownCards(window);
  ASSERT_EQ(cards.size(), 3U) << "one pooled card per bundle";
  ASSERT_TRUE(Press(cards[1], BundleItem::BUY_BUTTON_NAME));
  Settle();
  EXPECT_EQ(bundles->bought, (std::vector<std::string>{"long"})) << "the second card buys the second bundle";
  ASSERT_EQ(Layer<PromptUI>("Popup").size(), 1U);
  // The first purchase has to finish before the next press, because the window takes one purchase
  // at a time.
  bundles->success("long.regular");
  Settle();
  // The cards are looked up again and not taken from the earlier list, since pooled objects may
  // have been reassigned meanwhile.
  ASSERT_TRUE(Press(ShownCards(window)[2], BundleItem::BUY_BUTTON_NAME));
  Settle();
  EXPECT_EQ(bundles->bought, (std::vector<std::string>{"long", "short"}));
  bundles->cancel();
  Settle();

  // "sale" and "long" hold premium items, "short" has items only.
  for (engine::GameObject* card : ShownCards(window)) {
    auto* looks = card->transform()->Find(BundleItem::STATES_NAME)->gameObject()->GetComponent<StatefulObject>();
    // "short" is expected in this state too: its "HasPremiumItems" is false, but the key is there,
    // and that is enough.
    EXPECT_EQ(looks->CurrentStateName(), BundleItem::CARD_STATE) << card->name();
  }
}

// What a card shows: its price and, on sale, the regular price and the sale's mark.
TEST_F(BundleUITest, ACardShowsItsPriceAndOnSaleItsRegularPriceAndTheSalesMark) {
  BundleUI* window = Open();
  ASSERT_NE(window, nullptr);
  Settle(2);
  const auto cards = ShownCards(window);
  ASSERT_EQ(cards.size(), 3U);
  // Returns "(none)" when the path or the text component is missing. An empty result therefore
  // means a label that exists and is blank, as expected for a bundle not on sale.
  const auto label = [](engine::GameObject* pRoot, const std::string& pPath) {
    engine::Transform* found = pRoot->transform()->Find(pPath);
    auto* text = found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("(none)");
  };
  for (engine::GameObject* card : cards) EXPECT_EQ(label(card, BundleItem::PRICE), BundleUI::MISSING_PRICE) << "no platform record";
  EXPECT_EQ(label(cards[0], BundleItem::ORIGINAL_PRICE), BundleUI::MISSING_PRICE) << "on sale: the regular price too";
  EXPECT_EQ(label(cards[1], BundleItem::ORIGINAL_PRICE), "") << "not on sale";
  const auto saleShown = [](engine::GameObject* pCard) {
    engine::Transform* mark = pCard->transform()->Find(std::string(BundleItem::SALE_MARK) + "/Mark");
    // A missing mark also counts as not shown. The positive check on the first card proves that
    // the path is right, so the negative one on the second has meaning.
    return mark != nullptr && mark->gameObject()->activeSelf();
  };
  EXPECT_TRUE(saleShown(cards[0]));
  EXPECT_FALSE(saleShown(cards[1]));
}

TEST_F(BundleUITest, ThePromotedWidgetPlacedOnAHudOpensTheBundleWindowFocusedFromAPress) {
  engine::GameObject* hud = engine::GameObject::CreateUI("Hud");
  engine::GameObject* widget = PromotedBundleUI::BuildInto(hud);
  ASSERT_EQ(widget->transform()->parent(), hud->transform());
  Settle(2);
  bool shown = false;
  ASSERT_TRUE(widget->GetComponent<UIModelContextBase>()->SearchWithKey("HasBundle", shown, false));
  EXPECT_TRUE(shown);
  ASSERT_TRUE(widget->GetComponent<engine::Button>()->Click());
  Settle();
  BundleUI* window = Top<BundleUI>("HUD");
  ASSERT_NE(window, nullptr) << "the press opens the bundle window";
  EXPECT_EQ(window->FocusIndex(), 0) << "focused on the bundle on sale";
  // Destroys the widget along with its parent, so that it does not stay behind listening to the
  // bundle list.
  engine::DestroyImmediate(hud);
}

}  // namespace
}  // namespace vyk::quillon::gametest
