/*
 * Tests the item, relic city gift and store purchase actions from the button's panel values to the
 * request the local server receives and the outcome of the returned task. Each test calls Start,
 * which installs the scripted server, optionally connects, builds the services and creates the
 * action table; until then the services and the table are null. Actions run either directly on the
 * table or by name through a pressed button. The tests then drive the harness until the task ends
 * and check the requests, popups, prompts and telemetry recorded by the fixture's shared fakes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "core/NotificationCenter.h"
#include "economy/gifts/GiftingManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/store/StorePurchases.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/ServerRelayFunctionMap.h"
#include "player/StandaloneLeaderboardManager.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/social/quests/QuestTestSupport.h"
#include "tools/localserver/EconomyScript.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using data::Obtainable;
using economytest::EconomyGameData;
using Json = nlohmann::ordered_json;
using library::Value;
using library::ValueDictionary;

constexpr int32_t RESOURCE = 1;
constexpr int32_t FOOD = 0;
// Compared as a whole message, and the same text is expected from the item, gift and store
// actions.
const char* const NO_CONNECTION = "No connection established with server to send messages";

// Wraps the pairs in a shared dictionary, the form in which one entry of an item list is passed.
Value Entry(std::initializer_list<std::pair<const std::string, Value>> pValues) {
  return Value(std::make_shared<ValueDictionary>(pValues));
}

// The inventory and gifting services over the local server's economy script, the server table as
// the container makes it, and the reward popups and telemetry it raises.
class ItemServerActionTest : public ::testing::Test {
 protected:
  // Binds what is the same for every test. The services depend on the server options and are bound
  // later, in Start.
  void SetUp() override {
    scope.BindFrame(harness, windows);
    scope.container.BindInstance<library::INotificationCenter>(notifications);
    scope.container.BindInstance<ITelemetryManager>(telemetry);
    notifications->AddListener(GameNotifications::SHOW_IMPORTANT_REWARDS,
                               library::NotifyDelegate<std::string, std::vector<Obtainable>>(
                                   [shown = shown](std::string pReason, std::vector<Obtainable> pList) {
                                     shown->emplace_back(std::move(pReason), std::move(pList));
                                   }));
  }
  // Kept apart from SetUp so that a test can choose the server's options first. With pConnect
  // false the services are still built, but over a connection that was not opened.
  void Start(localserver::EconomyOptions pOptions = {}, bool pConnect = true) {
    // The script is installed before connecting, so its handlers are in place when the first
    // message arrives.
    localserver::EconomyScript(std::move(pOptions)).Install(harness.protocol);
    if (pConnect) harness.Connect();
    // Both managers share the harness connection, main loop and data center as well as the
    // fixture's document and clock, so they act on one common state.
    inventory = std::make_shared<InventoryManager>(harness.connection, harness.dataCenter, gameData, serverTime,
                                                   harness.mainLoop, document, notifications, nullptr);
    gifts = std::make_shared<GiftingManager>(harness.connection, harness.mainLoop, harness.dataCenter, gameData, nullptr,
                                             document, serverTime, telemetry, harness.taskRunner);
    scope.container.BindInstance<IInventoryCommands>(inventory);
    scope.container.BindInstance<IRelicCityGifts>(gifts);
    scope.container.BindInstance<IStorePurchases>(std::make_shared<StorePurchases>(harness.connection));
    scope.container.BindInstance<IStoreGenericManager>(store);
    // Created last, after the services above have been bound in the container it is instantiated
    // from.
    table = library::GameContainer::Instantiate<ServerRelayFunctionMap>();
  }
  // Borrows the context of a button made from the values, for tests that call the table directly
  // instead of pressing a button by action name.
  static UIModelContextBase* Panel(const ValueDictionary& pValues) {
    return testing::ServerButtonScope::Button("", pValues)->Context;
  }
  static std::string MessageOf(const std::shared_ptr<library::ITask<void>>& pTask) { return testing::TaskMessage(pTask); }
  static ValueDictionary OneItemList() {
    return {{"Items", Value(std::make_shared<library::ValueList>(
                          library::ValueList{Entry({{"ID", Value(11)}, {"quantity", Value(1)}})}))}};
  }
  // The three values the gift action reads. In the request, cityId 40 and realmId 3 become the
  // relicCityId object, and Tree becomes the single element of giftTreeNames.
  static ValueDictionary City() {
    return {{"cityId", Value(40)}, {"realmId", Value(3)}, {"Tree", Value(std::string("daily"))}};
  }
  // Without pCost the "Cost" key is absent altogether, which is a different case from a cost that
  // cannot be read as a number.
  static ValueDictionary StoreItem(bool pPremium, std::optional<Value> pCost) {
    ValueDictionary values{{"StoreId", Value(4)}, {"DynamicIndex", Value(1)}, {"StoreItemIndex", Value(6)},
                           {"IsPremiumPurchase", Value(pPremium)}};
    if (pCost) values.insert_or_assign("Cost", *pCost);
    return values;
  }
  // These counters cover the whole test so far and include requests the server answered with an
  // error, so compare them with a running total.
  size_t Bought() { return harness.protocol.Received("BuyStoreItemNetRequest").size(); }
  size_t Consumed() { return harness.protocol.Received("ConsumeItemsNetRequest").size(); }
  size_t GiftRequests() { return harness.protocol.Received("AcquireGiftsForRelicCityNetRequest").size(); }
  // Counts the "GiftCollected" events from one source. An event without a "Source" entry is passed
  // over, and the end() check has to come before the iterator is read.
  size_t GiftEvents(const std::string& pSource) {
    size_t count = 0;
    for (const auto& [name, event] : telemetry->sent) {
      const auto source = event.find("Source");
      if (name == "GiftCollected" && source != event.end() && source->second.ToString() == pSource) ++count;
    }
    return count;
  }

  // Declaration order matters: the harness needs the folder's path and the notification center
  // needs the harness's heartbeat. Members are destroyed in reverse, so the scope goes first,
  // while the objects bound into it still exist.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<library::INotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<EconomyGameData> gameData = std::make_shared<EconomyGameData>();
  std::shared_ptr<economytest::FakePlayerDocument> document = std::make_shared<economytest::FakePlayerDocument>();
  std::shared_ptr<economytest::FakeServerTime> serverTime = std::make_shared<economytest::FakeServerTime>();
  std::shared_ptr<queststest::RecordingTelemetry> telemetry = std::make_shared<queststest::RecordingTelemetry>();
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
  std::shared_ptr<testing::ThresholdStore> store = std::make_shared<testing::ThresholdStore>();
  std::shared_ptr<std::vector<std::pair<std::string, std::vector<Obtainable>>>> shown =
      std::make_shared<std::vector<std::pair<std::string, std::vector<Obtainable>>>>();
  std::shared_ptr<InventoryManager> inventory;
  std::shared_ptr<GiftingManager> gifts;
  std::shared_ptr<ServerRelayFunctionMap> table;
  testing::ServerButtonScope scope;
};

TEST_F(ItemServerActionTest, UsingAnItemSendsItsIdAndQuantityAndFinishesWithTheReply) {
  localserver::EconomyOptions options;
  // Type 0, item 11, an amount of 9, which covers the 2 used below.
  options.inventory = {{0, 11, 9, 0.0F}};
  Start(options);
  auto task = table->UseItem(Panel({{"ID", Value(11)}, {"quantity", Value(2)}}));
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(MessageOf(task), "");
  const auto sent = harness.protocol.Received("ConsumeItemsNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  // The request maps item ids, written as strings, to quantities.
  EXPECT_EQ(sent[0]["consumeItems"], (Json{{"11", 2}}));
}

TEST_F(ItemServerActionTest, AnErrorReplyFailsBothItemUses) {
  localserver::EconomyOptions options;
  options.inventory = {{0, 11, 9, 0.0F}};
  options.failing = {"ConsumeItemsNetRequest"};
  Start(options);
  // Both uses are started before either is finished, so two requests are under way together and
  // each task has to receive its own error.
  auto one = table->UseItem(Panel({{"ID", Value(11)}, {"quantity", Value(1)}}));
  auto many = table->UseItems(Panel(OneItemList()), "Items");
  ASSERT_TRUE(harness.Finish(one));
  ASSERT_TRUE(harness.Finish(many));
  EXPECT_NE(one->Exception(), nullptr);
  EXPECT_NE(many->Exception(), nullptr);
  EXPECT_EQ(Consumed(), 2U);
}

TEST_F(ItemServerActionTest, WithoutAConnectionEveryItemAndGiftActionFailsAtOnce) {
  Start({}, false);
  // The panels are complete, so the missing connection is the only reason left for these actions
  // to fail.
  auto one = table->UseItem(Panel({{"ID", Value(11)}, {"quantity", Value(1)}}));
  auto many = table->UseItems(Panel(OneItemList()), "Items");
  auto gift = testing::ServerButtonScope::Press("CollectRelicCityGift", City());
  for (const auto& task : {one, many, gift}) {
    ASSERT_TRUE(harness.Finish(task));
    EXPECT_EQ(MessageOf(task), NO_CONNECTION);
  }
}

// Covers what a list turns into: one request with a total per id, or no request at all. A
// selection with nothing to send ends without an error, unlike a missing connection or an error
// reply.
TEST_F(ItemServerActionTest, ItemListsSumEqualIdsAndAnUnreadableEntryDropsTheWholeSelection) {
  localserver::EconomyOptions options;
  options.inventory = {{0, 11, 9, 0.0F}, {0, 12, 9, 0.0F}};
  Start(options);
  auto list = [](std::vector<Value> pEntries) {
    return ValueDictionary{{"Items", Value(std::make_shared<library::ValueList>(std::move(pEntries)))}};
  };
  auto summed = table->UseItems(Panel(list({Entry({{"ID", Value(11)}, {"quantity", Value(1)}}),
                                            Entry({{"ID", Value(12)}, {"quantity", Value(4)}}),
                                            Entry({{"ID", Value(11)}, {"quantity", Value(2)}})})),
                                "Items");
  ASSERT_TRUE(harness.Finish(summed));
  EXPECT_EQ(MessageOf(summed), "");
  auto sent = harness.protocol.Received("ConsumeItemsNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  // Item 11 appears twice, 1 + 2 = 3, and item 12 once with 4. An ordered_json also compares the
  // order of its keys, so 11 has to come before 12.
  EXPECT_EQ(sent[0]["consumeItems"], (Json{{"11", 3}, {"12", 4}}));

  struct Case {
    const char* name;
    ValueDictionary panel;
    const char* key;
  };
  // In the first case the good entry for item 11 is dropped along with the bad one; sending just
  // the readable part would consume something other than what was selected.
  const std::vector<Case> nothing = {
      {"an entry without a quantity, after a good one",
       list({Entry({{"ID", Value(11)}, {"quantity", Value(1)}}), Entry({{"ID", Value(12)}})}), "Items"},
      {"an entry that is no dictionary", list({Value(11)}), "Items"},
      {"an empty list", list({}), "Items"},
      {"no list under the key", list({Entry({{"ID", Value(11)}, {"quantity", Value(1)}})}), "Other"},
  };
  for (const Case& c : nothing) {
    SCOPED_TRACE(c.name);
    auto task = table->UseItems(Panel(c.panel), c.key);
    // Checked without running the harness first: the task has to be complete when the call
    // returns.
    ASSERT_TRUE(task->IsFinished()) << "nothing to send: done at once";
    EXPECT_EQ(MessageOf(task), "");
  }
  // A single item needs both its id and its quantity; with either one absent the action ends
  // quietly and sends nothing.
  for (const ValueDictionary& panel : {ValueDictionary{{"ID", Value(11)}}, ValueDictionary{{"quantity", Value(1)}}}) {
    auto task = table->UseItem(Panel(panel));
    ASSERT_TRUE(task->IsFinished());
    EXPECT_EQ(MessageOf(task), "");
  }
  // The condition is never true, so the harness runs up to its limit. That gives a request sent by
  // mistake the time to arrive before the count is checked.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(Consumed(), 1U) << "only the summed list went out";
}

TEST_F(ItemServerActionTest, ACollectedRelicCityGiftShowsTheRewardsAndReportsThemOnce) {
  localserver::EconomyOptions options;
  options.gift = {RESOURCE, FOOD, 250, 0.0F};
  Start(options);
  // The text in parentheses after the action name has no effect here; the other gift tests press
  // the same action without it.
  auto task = testing::ServerButtonScope::Press("CollectRelicCityGift(ignored)", City());
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(MessageOf(task), "");
  const auto sent = harness.protocol.Received("AcquireGiftsForRelicCityNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["relicCityId"], (Json{{"referenceId", 40}, {"realmId", 3}}));
  EXPECT_EQ(sent[0]["giftTreeNames"], (Json::array({"daily"})));
  // The reward notification is checked after one more frame, because the notification center works
  // from the harness's heartbeat.
  harness.Frame();
  ASSERT_EQ(shown->size(), 1U);
  EXPECT_EQ((*shown)[0].first, "RelicCityGift");
  // The type, sub type and amount set in options.gift arrive in the popup unchanged.
  EXPECT_EQ((*shown)[0].second, (std::vector<Obtainable>{{RESOURCE, FOOD, 250}}));
  // One collected gift leads to two telemetry events under different sources, one from the action
  // and one from the gifting service. Counting without the source would give 2.
  EXPECT_EQ(GiftEvents("Relic City"), 1U);
  EXPECT_EQ(GiftEvents("Building"), 1U) << "the gifting service reports the same rewards itself";
}

TEST_F(ItemServerActionTest, AnEmptyGiftSucceedsQuietlyAndAnErrorReplyFails) {
  Start();
  // Set after Start, so that this handler takes the place of the one the script installed. It
  // answers with a valid response that holds no rewards.
  harness.protocol.SetHandler("AcquireGiftsForRelicCityNetRequest", [](const Json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.AcquireGiftsNetResponse, VYK.Quillon.ServerMessages"},
         {"acquiredObtainables", Json::array()},
         {"giftCooldowns", Json::array()}})};
  });
  auto empty = testing::ServerButtonScope::Press("CollectRelicCityGift", City());
  ASSERT_TRUE(harness.Finish(empty));
  EXPECT_EQ(MessageOf(empty), "");
  harness.Frame();
  EXPECT_TRUE(shown->empty());
  // With no rewards there is nothing to show or report, yet the button's task still counts as a
  // success.
  EXPECT_EQ(GiftEvents("Relic City"), 0U);

  // Replaces the handler again within the same test, so the second press gets an error while the
  // first was answered normally.
  harness.protocol.SetHandler("AcquireGiftsForRelicCityNetRequest", [](const Json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
         {"errorCode", 500},
         {"errorMsg", "no"},
         {"clazz", "AcquireGiftsForRelicCityNetRequest"}})};
  });
  auto refused = testing::ServerButtonScope::Press("CollectRelicCityGift", City());
  ASSERT_TRUE(harness.Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr) << "an error reply fails the button's task";
  harness.Frame();
  EXPECT_TRUE(shown->empty());
  // Both presses reached the server, so the different outcomes come from the replies alone.
  EXPECT_EQ(GiftRequests(), 2U);
}

// A gift panel with a missing value ends in an error, whereas item and store panels with a missing
// value end quietly.
TEST_F(ItemServerActionTest, AGiftPanelMissingAKeyFailsAndSendsNothing) {
  Start();
  for (const char* key : {"cityId", "realmId", "Tree"}) {
    SCOPED_TRACE(key);
    // A fresh copy on each pass, so that exactly one key is missing at a time.
    ValueDictionary panel = City();
    panel.erase(key);
    auto task = testing::ServerButtonScope::Press("CollectRelicCityGift", panel);
    ASSERT_TRUE(task->IsFinished());
    EXPECT_NE(task->Exception(), nullptr);
  }
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(GiftRequests(), 0U);
}

TEST_F(ItemServerActionTest, AStorePurchaseWithoutGoldBuysOneAtOnceWhateverItsCost) {
  Start();
  // A price of 5000 would call for a confirmation in a gold purchase; with the premium flag false
  // it is not considered.
  auto task = testing::ServerButtonScope::Press("BuyGeneralStoreItem", StoreItem(false, Value(int64_t{5000})));
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(MessageOf(task), "");
  EXPECT_TRUE(windows->stack.Prompts().empty());
  const auto sent = harness.protocol.Received("BuyStoreItemNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["storeId"], 4);
  EXPECT_EQ(sent[0]["dynamicIndex"], 1);
  EXPECT_EQ(sent[0]["storeItemIndex"], 6);
  // The panel has no amount; the action itself asks for one.
  EXPECT_EQ(sent[0]["amount"], 1);
}

TEST_F(ItemServerActionTest, AStorePurchaseFailsOnAnErrorReply) {
  localserver::EconomyOptions options;
  options.failing = {"BuyStoreItemNetRequest"};
  Start(options);
  // The price can be left out here because it plays no part in a purchase that is not premium.
  auto refused = testing::ServerButtonScope::Press("BuyGeneralStoreItem", StoreItem(false, std::nullopt));
  ASSERT_TRUE(harness.Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr) << "an error reply fails the button's task";
  EXPECT_EQ(Bought(), 1U);
}

TEST_F(ItemServerActionTest, WithoutAConnectionAStorePurchaseFailsAtOnce) {
  Start({}, false);
  auto task = testing::ServerButtonScope::Press("BuyGeneralStoreItem", StoreItem(false, std::nullopt));
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(MessageOf(task), NO_CONNECTION);
}

// A prompt is expected when the price is above 100, unreadable or absent, so an unknown price
// counts as one to ask about. Turning confirmations off overrides all three.
TEST_F(ItemServerActionTest, AGoldPurchaseAsksFirstUnlessItsPriceIsWithinTheThresholdOrConfirmationsAreOff) {
  Start();
  struct Case {
    const char* name;
    std::optional<Value> cost;
    bool confirmationsOff;
    bool prompt;
  };
  const std::vector<Case> cases = {
      {"above the threshold", Value(int64_t{101}), false, true},
      {"at the threshold", Value(int64_t{100}), false, false},
      {"above, confirmations off", Value(int64_t{5000}), true, false},
      {"a price that is no plain number", Value(std::string("15k")), false, true},
      {"no price", std::nullopt, false, true},
      {"no price, confirmations off", std::nullopt, true, false},
  };
  // Goes up only for cases that buy without asking. Three of the six do, so the server should have
  // seen three purchases by the end.
  size_t bought = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set on every pass, since the store is shared by all cases and would otherwise keep the
    // previous setting.
    store->confirmationsOff = c.confirmationsOff;
    // Prompts from earlier cases stay in the list, so each case is judged by the increase and not
    // by the total.
    const size_t prompts = windows->stack.Prompts().size();
    auto task = testing::ServerButtonScope::Press("BuyGeneralStoreItem", StoreItem(true, c.cost));
    ASSERT_EQ(windows->stack.Prompts().size(), prompts + (c.prompt ? 1 : 0));
    if (c.prompt) {
      const auto prompt = windows->stack.Prompts().back();
      EXPECT_EQ(prompt->promptType, PromptType::PremiumCurrency);
      EXPECT_FALSE(prompt->showCloseButton);
      EXPECT_FALSE(task->IsFinished()) << "waits for the player";
      // The prompt is left unanswered on purpose; its task stays open, and the check after the
      // loop shows that it bought nothing.
      continue;
    }
    ++bought;
    ASSERT_TRUE(harness.Finish(task));
    EXPECT_EQ(MessageOf(task), "");
    EXPECT_EQ(Bought(), bought);
  }
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(Bought(), bought) << "nothing was bought behind an open prompt";
}

TEST_F(ItemServerActionTest, ADeclinedGoldPurchaseSucceedsAConfirmedOneWaitsForItsReply) {
  localserver::EconomyOptions options;
  // Purchases are refused throughout, so a task that ends without an error cannot have gone
  // through the server.
  options.failing = {"BuyStoreItemNetRequest"};
  Start(options);
  // Declined: the cancel button only closes the prompt; closing it finishes the task.
  auto declined = testing::ServerButtonScope::Press("BuyGeneralStoreItem", StoreItem(true, Value(int64_t{500})));
  auto prompt = windows->stack.Prompts().back();
  ASSERT_EQ(prompt->buttons.size(), 2U);
  EXPECT_EQ(prompt->buttons[0].type, PromptButtonType::Negative);
  // Having no action, this button relies on the close callback to end the task.
  EXPECT_EQ(prompt->buttons[0].action, nullptr);
  EXPECT_EQ(prompt->buttons[1].type, PromptButtonType::Positive);
  prompt->closeCallback();
  ASSERT_TRUE(declined->IsFinished());
  EXPECT_EQ(MessageOf(declined), "");

  // Confirmed: the prompt closes at once, but the refused purchase still fails the task.
  auto confirmed = testing::ServerButtonScope::Press("BuyGeneralStoreItem", StoreItem(true, Value(int64_t{500})));
  prompt = windows->stack.Prompts().back();
  // The order matters: confirm first, then close, as the prompt does when its button is pressed.
  // Closing first would take the declined path above.
  prompt->buttons[1].action();
  prompt->closeCallback();
  EXPECT_FALSE(confirmed->IsFinished()) << "closing after the confirmation does not finish the purchase";
  ASSERT_TRUE(harness.Finish(confirmed));
  EXPECT_NE(confirmed->Exception(), nullptr);
  // Only the confirmed purchase was sent; the declined one left no request.
  EXPECT_EQ(Bought(), 1U);
}

// Two ways to end before any request: an incomplete panel finishes without an error, while a
// prompt that cannot be opened fails the task.
TEST_F(ItemServerActionTest, AStorePanelMissingAKeyOrAPromptThatCannotOpenSendsNothing) {
  Start();
  for (const char* key : {"StoreId", "DynamicIndex", "StoreItemIndex"}) {
    SCOPED_TRACE(key);
    // The price of 500 would normally open a prompt. That none appears shows that the keys are
    // checked before the player is asked.
    ValueDictionary panel = StoreItem(true, Value(int64_t{500}));
    panel.erase(key);
    auto task = testing::ServerButtonScope::Press("BuyGeneralStoreItem", panel);
    ASSERT_TRUE(task->IsFinished());
    EXPECT_EQ(MessageOf(task), "");
  }
  EXPECT_TRUE(windows->stack.Prompts().empty());
  // Takes away the current window stack, so there is nowhere to open the confirmation. The
  // purchase must not go ahead unasked in that case.
  windows->current = nullptr;
  auto unasked = testing::ServerButtonScope::Press("BuyGeneralStoreItem", StoreItem(true, Value(int64_t{500})));
  ASSERT_TRUE(unasked->IsFinished());
  EXPECT_NE(unasked->Exception(), nullptr) << "a confirmation that cannot open is no confirmation";
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(Bought(), 0U);
}

}  // namespace
}  // namespace vyk::quillon
