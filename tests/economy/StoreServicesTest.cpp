/*
 * Runs the generic store manager and the item store manager against a scripted local server over a
 * loopback connection. StoreData supplies the same tables to both fixtures; one reads its results
 * by walking the published model tree by key, the other through shared data, recorded prompts and
 * success notifications. Replies arrive while the harness is pumped, so tests wait for a request
 * count, a finished task or the changes counter, which rises with each published update. Where
 * nothing should happen, they pump a few more rounds first and then check that the counts stayed
 * the same.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "data/core/BoostSharedData.h"
#include "data/core/StoreGameData.h"
#include "data/core/StoreGenericGameData.h"
#include "economy/inventory/InventorySharedDataInternal.h"
#include "economy/store/StoreGenericManager.h"
#include "economy/store/StoreManager.h"
#include "records/CSVToJSONUtil.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/EconomyScript.h"

namespace vyk::quillon {
namespace {

using library::Value;
using library::ValueDictionaryPtr;

constexpr int32_t GOLD = 2;  // the resource id of "Gold" in the economy game data
constexpr int32_t RESOURCE = 1;
constexpr int32_t SPEEDUP_A = 501;
constexpr int32_t SPEEDUP_B = 502;
constexpr int32_t RESOURCE_ITEM = 503;
constexpr int32_t BOOST_ID = 77;

// Wall-clock milliseconds since the epoch, used to place calendar starts relative to the moment
// the test runs.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

data::Obtainable Gold(int64_t pAmount) { return data::Obtainable{RESOURCE, GOLD, pAmount}; }

// The economy data with an item store (two speed-ups and one resource item) and two generic
// stores: "MainShop" (open: condition "always", calendar "open"; one random slot on the calendar
// "slotcal" selling "Deal" with a limit of 3 boosted by BOOST_ID; static rows Gold 100 on a 0.25
// sale and Gold 100 on a 0.3 sale) and "ClosedShop" (condition never met).
class StoreData final : public economytest::EconomyGameData {
 public:
  StoreData() {
    // The base calendars are copied and extended, then put into a new table, so those that came
    // with the economy data stay available.
    data::CalendarGameDataStorage calendars = calendarTable->Storage();
    // Each added calendar began one second ago and runs for 86400 seconds, a full day, so it is
    // active for as long as a test takes. "unused" is named by no store, slot or sale, which lets
    // a test send a tick that concerns nobody.
    calendars.calendars.push_back(data::CalendarData::FromSeconds("open", NowMs() - 1000, 86400, 1, 0));
    calendars.calendars.push_back(data::CalendarData::FromSeconds("slotcal", NowMs() - 1000, 86400, 1, 0));
    calendars.calendars.push_back(data::CalendarData::FromSeconds("sale", NowMs() - 1000, 86400, 1, 0));
    calendars.calendars.push_back(data::CalendarData::FromSeconds("unused", NowMs() - 1000, 86400, 1, 0));
    calendarTable = std::make_shared<CalendarGameData>(std::move(calendars));

    data::StoreGameDataStorage goods;
    // Categories and Items are optional lists, so each has to be created before anything can be
    // pushed into it. Every category gets a tab, even those that stay without goods.
    goods.Categories.emplace();
    for (const auto category : StoreSharedDataInternal::GetEnumValues()) {
      data::StoreData tab;
      tab.CategoryType = category;
      tab.Items.emplace();
      goods.Categories->push_back(tab);
    }
    // Files a good under the tab of its category. A category without a tab would be passed over
    // silently, so the tabs have to be built first.
    const auto addGood = [&goods](data::StoreCategory pCategory, int32_t pId) {
      for (auto& tab : *goods.Categories) {
        if (tab->CategoryType != pCategory) continue;
        data::StoreGood good;
        good.ItemId = pId;
        good.StoreTab = pCategory;
        good.Price = 100;
        good.Discount = 1.0F;
        tab->Items->push_back(good);
      }
    };
    addGood(data::StoreCategory::Speedups, SPEEDUP_A);
    addGood(data::StoreCategory::Speedups, SPEEDUP_B);
    addGood(data::StoreCategory::Resource, RESOURCE_ITEM);
    storeTable = std::make_shared<StoreGameData>(goods);

    data::StoreGenericStorage stores;
    data::StoreGenericData main;
    main.Reference = "MainShop";
    // The id is the hash of the reference. Tests compute the same hash to address the store in
    // server offers and purchases.
    main.Id = CSVToJSONUtil::GetStringHash("MainShop");
    main.Calendar = "open";
    main.Condition = "always";
    data::StoreRandomInventory slot;
    slot.Calendar = "slotcal";
    main.randomInventory.push_back(slot);
    // The second rate is not exact in binary. Worked out in double, 100 * (1 - 0.3F) is about
    // 69.9999988, which truncation would turn into 69, whereas the expected price is 70. The first
    // rate gives exactly 75.
    for (const float sale : {0.25F, 0.3F}) {
      data::StoreStaticInventory row;
      row.obtainables = {data::Obtainable{0, SPEEDUP_A, 1}};
      row.costs = {Gold(100)};
      row.SalesCalendar = "sale";
      row.SalesDiscount = sale;
      main.staticInventory.push_back(row);
    }
    stores.storeGenericById.insert_or_assign(main.Id, main);
    data::StoreGenericData closed;
    closed.Reference = "ClosedShop";
    closed.Id = CSVToJSONUtil::GetStringHash("ClosedShop");
    // The calendar is open here as well, so the unmet condition alone keeps this store out of the
    // list.
    closed.Calendar = "open";
    closed.Condition = "never";
    stores.storeGenericById.insert_or_assign(closed.Id, closed);
    data::StoreDynamicInventory deal;
    deal.Reference = "Deal";
    deal.obtainables = {data::Obtainable{0, SPEEDUP_B, 2}};
    deal.costs = {Gold(40)};
    // The base limit is 3 and grows with the boost BOOST_ID. The fixture sets that boost to 2,
    // which makes the effective limit 5.
    deal.BoostableLong = std::make_shared<data::BoostableLong>(3, std::vector<int32_t>{BOOST_ID}, "");
    // Dynamic rows are looked up by name: an offer from the server says "Deal" plus an index into
    // this vector, so index 0 is the one valid row.
    stores.dynamicInventoryByName.insert_or_assign("Deal", std::vector<data::StoreDynamicInventory>{deal});
    genericTable = std::make_shared<StoreGenericGameData>(std::move(stores));
  }

  std::shared_ptr<const StoreGameData> Store() const override { return storeTable; }
  std::shared_ptr<const StoreGenericGameData> StoreGeneric() const override { return genericTable; }

  std::shared_ptr<const StoreGameData> storeTable;
  std::shared_ptr<const StoreGenericGameData> genericTable;
};

// Holds no timer: a tick happens when a test invokes ticked itself, which makes the refetch tests
// independent of real time.
class Calendars final : public ICalendarManager {
 public:
  Calendars() : utility([] { return std::chrono::milliseconds(0); }) {}
  const quillon::CalendarUtility& CalendarUtility() const override { return utility; }
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Subscribe(pHandler); }
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Unsubscribe(pHandler); }
  quillon::CalendarUtility utility;
  CalendarTickedEvent ticked;
};

// Keeps every event with its payload.
class KeptTelemetry final : public ITelemetryManager {
 public:
  void SendData(const std::string& pMetricName, const Value& pData) override { sent.emplace_back(pMetricName, pData); }
  // This overload records just the name, with a null value in place of the payload. A test that
  // inspects costs depends on the event coming through the overload above.
  void SendData(const std::string& pMetricName, EventData&) override { sent.emplace_back(pMetricName, Value()); }
  void PreLoginSendData(const std::string&, const EventData&) override {}
  void SendPurchaseData(const std::string&, double, int32_t, const EventData&) override {}
  void SetUserData(const EventData&) override {}
  std::vector<std::pair<std::string, Value>> sent;
};

// A null dictionary and a missing key both give a null Value, so lookups can be nested without
// checking each level. A test cannot tell the two cases apart from the result.
Value Member(const ValueDictionaryPtr& pDictionary, const std::string& pKey) {
  if (!pDictionary) return Value();
  const auto found = pDictionary->find(pKey);
  return found != pDictionary->end() ? found->second : Value();
}

// Returns -1 for a missing or empty list, a value that none of the expected prices can match.
int64_t FirstAmount(const Value& pList) {
  const auto& list = pList.AsList();
  if (!list || list->empty()) return -1;
  return Member((*list)[0].AsDictionary(), "Amount").ToInt64();
}

// Steps at most ten times and does not pump the harness, so a routine that waited for a network
// reply would still be unfinished afterwards.
void Drive(engine::Routine& pRoutine) {
  for (int i = 0; i < 10 && !pRoutine.IsDone(); ++i) pRoutine.Step();
}

class GenericStoreTest : public ::testing::Test {
 protected:
  // Order matters here: the script is installed before connecting so that it can answer from the
  // first request, the shared data exists before the manager is built, and the change callback is
  // registered before initialization so that the first publication is counted. With pInitialize
  // false the manager exists but has not asked for a store map, and changes stays at 0.
  void Start(localserver::EconomyOptions pOptions = {}, bool pInitialize = true) {
    localserver::EconomyScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    harness.dataCenter->CreateDataContainer<InventorySharedData>(
        InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(std::make_shared<InventorySharedDataInternal>()));
    auto boosts = std::make_shared<BoostSharedData>();
    boosts->UpdateBoost(data::Boost(BOOST_ID, 2, 0.0F));
    harness.dataCenter->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
    // Just this one condition passes, so "MainShop" is open and "ClosedShop", which asks for
    // "never", is not.
    conditions->met = {"always"};
    manager = std::make_shared<StoreGenericManager>(harness.dataCenter, gameData, calendars, serverTime, harness.connection,
                                                    conditions, telemetry);
    harness.dataCenter->RegisterOnDataChanged<StoreGenericSharedData>(
        StoreGenericSharedData::KEY, library::DataContainer<StoreGenericSharedData>::Callback(
                                         [this](const std::shared_ptr<StoreGenericSharedData>&) { ++changes; }));
    if (pInitialize) {
      routine = manager->InitializeManager();
      Drive(routine);
      // The routine can end before the map has arrived, so the harness is pumped until the first
      // publication. Tests that initialize here therefore start counting from changes == 1.
      ASSERT_TRUE(harness.RunUntil([&] { return changes == 1; }));
    }
  }
  ValueDictionaryPtr Stores() const {
    return Member(manager->InternalData()->ModelContext(), "StoresModelContext").AsDictionary();
  }
  // The index counts the stores in the published list, not those in the table. An index past the
  // end gives null.
  ValueDictionaryPtr OpenStore(size_t pIndex) const {
    const auto list = Member(Stores(), "Stores").AsList();
    return list && pIndex < list->size() ? (*list)[pIndex].AsDictionary() : nullptr;
  }
  // Slot offers come first in the inventory and static rows follow, so the index of a static row
  // shifts with the number of valid slot offers.
  static ValueDictionaryPtr Offer(const ValueDictionaryPtr& pStore, size_t pIndex) {
    const auto list = Member(pStore, "StoreInventory").AsList();
    return list && pIndex < list->size() ? (*list)[pIndex].AsDictionary() : nullptr;
  }
  static size_t OfferCount(const ValueDictionaryPtr& pStore) {
    const auto list = Member(pStore, "StoreInventory").AsList();
    return list ? list->size() : 0;
  }

  // The folder is declared before the harness that uses its path, so it is created first and
  // removed last.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<StoreData> gameData = std::make_shared<StoreData>();
  std::shared_ptr<Calendars> calendars = std::make_shared<Calendars>();
  std::shared_ptr<economytest::FakeServerTime> serverTime = std::make_shared<economytest::FakeServerTime>();
  std::shared_ptr<productiontest::SetEvaluator> conditions = std::make_shared<productiontest::SetEvaluator>();
  std::shared_ptr<KeptTelemetry> telemetry = std::make_shared<KeptTelemetry>();
  // Empty until Start runs; one test uses this to start the fixture just once inside a loop.
  std::shared_ptr<StoreGenericManager> manager;
  engine::Routine routine;
  int changes = 0;
};

localserver::EconomyOptions SlotOffers() {
  localserver::EconomyOptions options;
  const int32_t main = CSVToJSONUtil::GetStringHash("MainShop");
  // The random slot's offer, then offers in no slot of the table (-1, past the only slot) and
  // one naming no dynamic rows.
  options.storeOffers = {{main, "Deal", 0, 0}, {main, "Deal", -1, 0}, {main, "Deal", 1, 0}, {main, "Nothing", 0, 0}};
  return options;
}

// Without a server map, a refresh must neither publish nor build a partly filled tree. The lookup
// by name does not depend on the map, but it still gives null for a name the table does not hold.
TEST_F(GenericStoreTest, BeforeTheFirstMapARefreshChangesNothing) {
  Start({}, false);
  manager->RefreshStores();
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(manager->InternalData()->ModelContext()->empty());
  EXPECT_EQ(manager->InternalData()->CurrentStoreMap(), nullptr);
  // The context by name still answers, with its static offers only.
  EXPECT_EQ(OfferCount(manager->GetModelContextForStore("MainShop")), 2U);
  EXPECT_EQ(manager->GetModelContextForStore("NoSuchShop"), nullptr);
}

TEST_F(GenericStoreTest, TheTreeListsOpenStoresWithSalesLimitsAndSlots) {
  Start(SlotOffers());
  ASSERT_EQ(Member(Stores(), "Stores").AsList()->size(), 1U) << "the closed store is left out";
  EXPECT_TRUE(Member(Stores(), "DealsInventory").AsList()->empty());
  const auto store = OpenStore(0);
  EXPECT_EQ(Member(store, "StoreReference").ToString(), "MainShop");
  // One slot offer (the others lie outside the slots or name no rows), then the two static rows.
  ASSERT_EQ(OfferCount(store), 3U);
  const auto deal = Offer(store, 0);
  // The pair DynamicIndex and StoreItemIndex identifies an offer, and BuyItem takes the same two
  // numbers. A static row has -1 as its slot.
  EXPECT_EQ(Member(deal, "DynamicIndex").ToInt64(), 0);
  EXPECT_EQ(Member(deal, "StoreItemIndex").ToInt64(), 0);
  EXPECT_EQ(Member(deal, "LimitAvailable").ToInt64(), 5) << "3 plus a boost of 2";
  EXPECT_EQ(Member(deal, "LimitUsed").ToInt64(), 0);
  EXPECT_FALSE(Member(deal, "LimitReached").ToBoolean());
  EXPECT_EQ(Member(deal, "LimitRemaining").ToInt64(), 5);
  EXPECT_EQ(Member(deal, "BoostValue").ToInt64(), 2);
  EXPECT_EQ(Member(deal, "BoostState").ToString(), "HasBoost");
  EXPECT_FALSE(Member(deal, "DynamicTime").IsNull()) << "the slot calendar is active";
  EXPECT_EQ(Member(deal, "Cost").ToInt64(), 40);

  struct SaleCase {
    size_t offer;
    int64_t price;
  };
  // Offers 1 and 2 are the static rows at 25 and 30 percent off: 100 becomes 75 and 70, while
  // OriginalPrice stays at 100.
  for (const SaleCase& sale : {SaleCase{1, 75}, SaleCase{2, 70}}) {
    SCOPED_TRACE(sale.offer);
    const auto row = Offer(store, sale.offer);
    EXPECT_EQ(Member(row, "DynamicIndex").ToInt64(), -1);
    // Static rows are numbered from 0 on their own, so with one slot offer ahead of them, offer 1
    // is row 0 and offer 2 is row 1.
    EXPECT_EQ(Member(row, "StoreItemIndex").ToInt64(), static_cast<int64_t>(sale.offer - 1));
    EXPECT_EQ(FirstAmount(Member(row, "Price")), sale.price);
    EXPECT_EQ(FirstAmount(Member(row, "OriginalPrice")), 100);
    EXPECT_EQ(Member(row, "Cost").ToInt64(), sale.price);
    EXPECT_TRUE(Member(row, "IsPremiumPurchase").ToBoolean());
    EXPECT_FALSE(Member(row, "Affordability").ToBoolean()) << "the player owns no gold";
    EXPECT_FALSE(Member(row, "SalesTime").IsNull());
    EXPECT_TRUE(Member(row, "LimitAvailable").IsNull()) << "a static row has no limit";
  }
  // A closed store still gives its context by name.
  EXPECT_NE(manager->GetModelContextForStore("ClosedShop"), nullptr);
}

// The effective limit is 5, the base of 3 plus the boost of 2. Four used leaves 1, five leaves 0,
// and seven also leaves 0 where plain subtraction would give -2. LimitUsed still shows the real
// count of 7.
TEST_F(GenericStoreTest, LimitsAtAndAboveTheirEnd) {
  struct LimitCase {
    int64_t amount;
    bool reached;
    int64_t remaining;
  };
  for (const LimitCase& limit : {LimitCase{4, false, 1}, LimitCase{5, true, 0}, LimitCase{7, true, 0}}) {
    SCOPED_TRACE(limit.amount);
    auto map = std::make_shared<StoreMap>();
    (*map)[CSVToJSONUtil::GetStringHash("MainShop")] = {network::servermessages::StoreItemServerData("Deal", 0, 0, limit.amount)};
    // Starts in the first pass and is skipped in the later ones. Leaving out initialization keeps
    // a server reply from replacing the map that is set by hand below.
    if (!manager) Start({}, false);
    manager->InternalData()->SetCurrentStoreMap(map);
    // Setting the map is followed by an explicit refresh, which rebuilds the tree that the next
    // lines read.
    manager->RefreshStores();
    const auto deal = Offer(OpenStore(0), 0);
    EXPECT_EQ(Member(deal, "LimitReached").ToBoolean(), limit.reached);
    EXPECT_EQ(Member(deal, "LimitRemaining").ToInt64(), limit.remaining);
    EXPECT_EQ(Member(deal, "LimitUsed").ToInt64(), limit.amount);
  }
}

TEST_F(GenericStoreTest, TheGoldPromptThresholdIsStrict) {
  Start({}, false);
  EXPECT_FALSE(manager->ShowPremiumCurrencyPrompt(100)) << "equal to the threshold";
  EXPECT_TRUE(manager->ShowPremiumCurrencyPrompt(101));
  // The player's choice wins over any amount, so even a price far above the threshold of 100 no
  // longer asks.
  manager->SetDontShowGoldConfirmPopup(true);
  EXPECT_FALSE(manager->ShowPremiumCurrencyPrompt(1'000'000));
  manager->Reset();
  EXPECT_TRUE(manager->DontShowGoldConfirmPopup()) << "kept across a reset";
}

TEST_F(GenericStoreTest, OnlyAStoreOrSlotCalendarTickRefetchesTheMap) {
  Start(SlotOffers());
  // This first request comes from the initialization, so the counts below start at one.
  ASSERT_EQ(harness.protocol.Received("GetStoresNetRequest").size(), 1U);
  calendars->ticked.Invoke("unused", 1);
  // The condition is never true, so this pumps the harness for its full allowance of 5 and gives
  // an unwanted request the chance to show up before the count is checked.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(harness.protocol.Received("GetStoresNetRequest").size(), 1U);
  // This calendar belongs to the random slot and the next one to the store itself; each tick must
  // cause exactly one more request.
  calendars->ticked.Invoke("slotcal", 2);
  ASSERT_TRUE(harness.WaitForRequests(2, "GetStoresNetRequest"));
  calendars->ticked.Invoke("open", 3);
  ASSERT_TRUE(harness.WaitForRequests(3, "GetStoresNetRequest"));
  manager->Reset();
  calendars->ticked.Invoke("open", 4);
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(harness.protocol.Received("GetStoresNetRequest").size(), 3U) << "a reset stops listening";
}

TEST_F(GenericStoreTest, APurchaseReplacesTheMapAndReportsTheTableCosts) {
  Start(SlotOffers());
  const int32_t main = CSVToJSONUtil::GetStringHash("MainShop");
  // Buys one of the offer in slot 0, row 0, the same indexes the tree shows for the deal.
  auto task = manager->BuyItem(main, 0, 0, 1);
  ASSERT_TRUE(harness.Finish(task));
  ASSERT_EQ(task->Exception(), nullptr);
  // The first change came from the initialization and the second from this purchase. Reading the
  // tree before it would still show the old count of 0.
  ASSERT_TRUE(harness.RunUntil([&] { return changes == 2; }));
  EXPECT_EQ(Member(Offer(OpenStore(0), 0), "LimitUsed").ToInt64(), 1) << "the server counted the purchase";
  ASSERT_EQ(telemetry->sent.size(), 1U);
  EXPECT_EQ(telemetry->sent[0].first, "GenericStorePurchase");
  const auto cost = Member(telemetry->sent[0].second.AsDictionary(), "Cost").AsList();
  ASSERT_TRUE(cost && cost->size() == 1U);

  // A static row's telemetry carries the row's own cost, before the sale.
  auto bought = manager->BuyItem(main, -1, 1, 1);
  ASSERT_TRUE(harness.Finish(bought));
  ASSERT_TRUE(harness.RunUntil([&] { return telemetry->sent.size() == 2U; }));
  const auto staticCost = Member(telemetry->sent[1].second.AsDictionary(), "Cost").AsList();
  ASSERT_TRUE(staticCost && staticCost->size() == 1U);
  // Unbox gives a pointer, so a cost entry of another type is caught by the null check before its
  // amount is read.
  const auto* entry = (*staticCost)[0].Unbox<data::Obtainable>();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Amount, 100);
}

TEST_F(GenericStoreTest, AnErrorReplyFailsThePurchaseAndTouchesNothing) {
  localserver::EconomyOptions options = SlotOffers();
  options.failing = {"BuyStoreItemNetRequest"};
  Start(options);
  auto task = manager->BuyItem(CSVToJSONUtil::GetStringHash("MainShop"), 0, 0, 1);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
  // Extra pumping lets a late publication or telemetry event arrive before the checks that there
  // was none. The change count of 1 is the one from the initialization.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(telemetry->sent.empty());
  EXPECT_EQ(Member(Offer(OpenStore(0), 0), "LimitUsed").ToInt64(), 0);
}

TEST_F(GenericStoreTest, AFailedStoreMapLeavesTheStoresUnpublished) {
  localserver::EconomyOptions options;
  options.failing = {"GetStoresNetRequest"};
  // Initialization is left out of Start because that helper waits for a first publication, which a
  // failing map request does not bring.
  Start(options, false);
  routine = manager->InitializeManager();
  Drive(routine);
  EXPECT_TRUE(manager->IsInitialized()) << "the job does not wait for the map";
  ASSERT_TRUE(harness.WaitForRequests(1, "GetStoresNetRequest"));
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(manager->InternalData()->CurrentStoreMap(), nullptr);
}

// --- the item store -------------------------------------------------------------------------

class ItemStoreTest : public ::testing::Test {
 protected:
  // Builds both managers but does not initialize the item store, since purchases work without a
  // fetched offer. The generic manager gets null for its calendars, server time, conditions and
  // telemetry, as it is needed here just to decide whether a gold price asks for confirmation.
  void Start(localserver::EconomyOptions pOptions = {}) {
    localserver::EconomyScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    generic = std::make_shared<StoreGenericManager>(harness.dataCenter, gameData, nullptr, nullptr, harness.connection,
                                                    nullptr, nullptr);
    manager = std::make_shared<StoreManager>(harness.connection, notifications, harness.dataCenter, gameData,
                                             harness.taskRunner, windows, generic);
    harness.dataCenter->RegisterOnDataChanged<StoreSharedData>(
        StoreSharedData::KEY,
        library::DataContainer<StoreSharedData>::Callback([this](const std::shared_ptr<StoreSharedData>&) { ++changes; }));
    // Successful purchases are logged by item id, so tests can check both that the notice came and
    // that it came before the task's continuation.
    notifications->AddListener(StoreNotifications::BUY_ITEM_REQUEST_SUCCESS,
                               library::NotifyDelegate<int32_t, int32_t>([this](int32_t pItem, int32_t) {
                                 succeeded.push_back(pItem);
                               }));
  }
  // The index counts every window opened since the test began, because the list is not cleared
  // between purchases. A window that is not a prompt gives null.
  std::shared_ptr<PromptConfig> Prompt(size_t pIndex) {
    if (pIndex >= windows->game.opened.size()) return nullptr;
    auto prompt = std::dynamic_pointer_cast<PromptUIData>(windows->game.opened[pIndex]);
    return prompt ? prompt->config : nullptr;
  }
  // Runs the button's action without closing the prompt. A test that needs the close as well calls
  // closeCallback itself, and the config must not be null.
  static void Press(const std::shared_ptr<PromptConfig>& pConfig, PromptButtonType pType) {
    for (const auto& button : pConfig->buttons) {
      if (button.type == pType && button.action) button.action();
    }
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<StoreData> gameData = std::make_shared<StoreData>();
  std::shared_ptr<library::INotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<economytest::RecordingWindows> windows = std::make_shared<economytest::RecordingWindows>();
  std::shared_ptr<StoreGenericManager> generic;
  std::shared_ptr<StoreManager> manager;
  std::vector<int32_t> succeeded;
  int changes = 0;
};

// Two reply groups name five items. The table, not the group key, decides the category: both
// groups together give three speed-ups and one resource item, and 999 is dropped because the table
// does not hold it.
TEST_F(ItemStoreTest, TheOfferIsFiledByTheTablesCategories) {
  localserver::EconomyOptions options;
  // The reply's keys play no part; repeats are kept; an unknown id is skipped.
  options.storeItems = {{3, {SPEEDUP_A, SPEEDUP_A, 999}}, {9, {SPEEDUP_B, RESOURCE_ITEM}}};
  Start(options);
  auto routine = manager->InitializeManager();
  // The routine is stepped in turn with harness frames so that the reply can arrive while it
  // waits. The bound of 3000 ends the loop if no reply ever comes.
  for (int i = 0; i < 3000 && !routine.IsDone(); ++i) {
    harness.Frame();
    routine.Step();
  }
  ASSERT_TRUE(manager->IsInitialized());
  ASSERT_TRUE(harness.RunUntil([&] { return changes == 1; }));
  const auto& data = *manager->SharedData();
  std::vector<int32_t> speedups;
  for (const auto& good : data.GetCategoryItems(data::StoreCategory::Speedups)) speedups.push_back(good.ItemId);
  EXPECT_EQ(speedups, (std::vector<int32_t>{SPEEDUP_A, SPEEDUP_A, SPEEDUP_B}));
  EXPECT_EQ(data.GetCategoryItems(data::StoreCategory::Resource).size(), 1U);
  EXPECT_EQ(data.StoreItemMap().size(), 6U) << "all six categories, each possibly empty";
  EXPECT_TRUE(data.GetCategoryItems(data::StoreCategory::War).empty());

  // The notification alone must trigger a second fetch and a second publication, with no direct
  // call to the manager.
  notifications->Notify(StoreNotifications::GET_STORE_ITEMS_REQUEST);
  ASSERT_TRUE(harness.WaitForRequests(2, "GetStoreItemsNetRequest"));
  ASSERT_TRUE(harness.RunUntil([&] { return changes == 2; }));

  // A reset empties the lists but keeps an entry for each of the six categories.
  manager->ResetManager();
  EXPECT_TRUE(manager->SharedData()->GetCategoryItems(data::StoreCategory::Speedups).empty());
  EXPECT_EQ(manager->SharedData()->StoreItemMap().size(), 6U);
  EXPECT_EQ(changes, 2) << "a reset notifies nothing";
}

TEST_F(ItemStoreTest, AGoldPurchaseConfirmsFirstAndSucceedsBeforeTheTaskCompletes) {
  Start();
  auto task = manager->BuyItemRequest(SPEEDUP_A, 1, "Gold");
  const auto prompt = Prompt(0);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->promptType, PromptType::PremiumCurrency);
  harness.RunUntil([] { return false; }, 5);
  EXPECT_TRUE(harness.protocol.Received("BuyItemNetRequest").empty()) << "nothing goes out before the answer";
  bool successSeenFirst = false;
  // The continuation is attached before the button is pressed and compares the log at the moment
  // it runs. If the task completed ahead of the success notice, the flag would stay false.
  task->ThenRunInMainThread([&] { successSeenFirst = succeeded == std::vector<int32_t>{SPEEDUP_A}; });
  Press(prompt, PromptButtonType::Positive);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(task->Exception(), nullptr);
  // The continuation runs on the main thread and may come after the task has finished, so the
  // harness is pumped until the flag is set.
  ASSERT_TRUE(harness.RunUntil([&] { return successSeenFirst; }));
}

TEST_F(ItemStoreTest, OtherCurrenciesAndSwitchedOffConfirmationsSendAtOnce) {
  Start();
  // The currency name is compared exactly: "gold" in lower case is treated like any other currency
  // and brings up no prompt.
  for (const std::string currency : {"", "gold"}) {
    auto task = manager->BuyItemRequest(SPEEDUP_B, 1, currency);
    ASSERT_TRUE(harness.Finish(task));
    EXPECT_EQ(task->Exception(), nullptr);
  }
  generic->SetDontShowGoldConfirmPopup(true);
  auto gold = manager->BuyItemRequest(SPEEDUP_B, 2, "Gold");
  ASSERT_TRUE(harness.Finish(gold));
  EXPECT_TRUE(windows->game.opened.empty());
  // Two purchases from the loop and one in gold make three requests, with no window opened for any
  // of them.
  EXPECT_EQ(harness.protocol.Received("BuyItemNetRequest").size(), 3U);
}

TEST_F(ItemStoreTest, ADeclinedClosedOrRefusedPurchaseEndsAsFailed) {
  localserver::EconomyOptions options;
  options.failing = {"BuyItemNetRequest"};
  Start(options);
  auto cancelled = manager->BuyItemRequest(SPEEDUP_A, 1, "Gold");
  Press(Prompt(0), PromptButtonType::Negative);
  // The close callback arrives after the answer was already given, so it has to leave the failed
  // task as it is and not end it a second time.
  Prompt(0)->closeCallback();  // the prompt closes after its button
  ASSERT_TRUE(cancelled->IsFinished());
  EXPECT_NE(cancelled->Exception(), nullptr);

  auto closed = manager->BuyItemRequest(SPEEDUP_A, 1, "Gold");
  // The first prompt is still in the list, so this one has index 1. Closing it without pressing a
  // button counts as a refusal.
  Prompt(1)->closeCallback();
  // The task is already finished without any pumping, so a refusal ends it right inside the
  // callback.
  ASSERT_TRUE(closed->IsFinished());
  EXPECT_NE(closed->Exception(), nullptr);
  EXPECT_TRUE(harness.protocol.Received("BuyItemNetRequest").empty());

  bool ranSuccess = false;
  // An empty currency skips the prompt, so this purchase does reach the server and fails by its
  // error reply, not by the player's choice.
  auto refused = manager->BuyItemRequest(SPEEDUP_A, 1, "");
  refused->ThenRunInMainThread([&] { ranSuccess = true; });
  ASSERT_TRUE(harness.Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr);
  // Gives the continuation time to run in case it was queued by mistake; it must run after a
  // success alone.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_FALSE(ranSuccess);
  EXPECT_TRUE(succeeded.empty());
}

TEST_F(ItemStoreTest, AGoldPurchaseWithNoStackToConfirmOnIsRefused) {
  Start();
  // Without a game stack there is nowhere to show the prompt. The purchase then has to fail, since
  // sending it would spend gold the player did not agree to.
  windows->hasGameStack = false;
  bool ranSuccess = false;
  auto gold = manager->BuyItemRequest(SPEEDUP_A, 1, "Gold");
  gold->ThenRunInMainThread([&] { ranSuccess = true; });
  ASSERT_TRUE(harness.Finish(gold));
  ASSERT_NE(gold->Exception(), nullptr);
  try {
    // Rethrowing is the way to look at the type inside an exception_ptr. Both the type and the
    // message matter, as they set this case apart from a server error.
    std::rethrow_exception(gold->Exception());
  } catch (const PurchaseCancelledError& e) {
    EXPECT_STREQ(e.what(), StoreManager::NO_CONFIRMATION_STACK);
  } catch (...) {
    ADD_FAILURE() << "a refused purchase fails as cancelled";
  }
  harness.RunUntil([] { return false; }, 5);
  EXPECT_FALSE(ranSuccess);
  EXPECT_TRUE(harness.protocol.Received("BuyItemNetRequest").empty()) << "gold is never spent unconfirmed";
  EXPECT_TRUE(succeeded.empty());

  // Purchases that need no confirmation still go out without a stack.
  auto other = manager->BuyItemRequest(SPEEDUP_B, 1, "");
  ASSERT_TRUE(harness.Finish(other));
  EXPECT_EQ(other->Exception(), nullptr);
  // With confirmations switched off, no prompt is needed, so the missing stack no longer blocks a
  // gold purchase.
  generic->SetDontShowGoldConfirmPopup(true);
  auto unconfirmed = manager->BuyItemRequest(SPEEDUP_B, 1, "Gold");
  ASSERT_TRUE(harness.Finish(unconfirmed));
  EXPECT_EQ(unconfirmed->Exception(), nullptr);
  // The two later purchases account for both requests; the refused one sent nothing.
  EXPECT_EQ(harness.protocol.Received("BuyItemNetRequest").size(), 2U);
}

}  // namespace
}  // namespace vyk::quillon
