/*
 * Covers gift cooldowns, bundle sales and the start-up declarations of four economy services. The
 * gift tests feed cooldowns in from the player document and from server replies, then let frames
 * run the sweep that removes finished ones and notifies. The bundle tests build a list from
 * calendars and sale conditions, then buy through a fake store whose answer arrives when it is
 * pumped; callbacks, notices and telemetry are collected in fields. A purchase needs the server
 * connection, so several tests differ only in whether the reconnect succeeds and whether the
 * inventory section can be fetched. The last test compares declared jobs with the client's job
 * table.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/IServerConnectionStartupManager.h"
#include "core/NotificationCenter.h"
#include "data/core/BundleGameData.h"
#include "data/core/CalendarGameData.h"
#include "economy/bundles/BundleManager.h"
#include "economy/gifts/GiftingManager.h"
#include "player/ICalendarManager.h"
#include "player/PlayerDocumentManager.h"
#include "player/StandaloneLeaderboardManager.h"
#include "tests/app/FakeTime.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/support/FakeTolvManager.h"
#include "tools/localserver/EconomyScript.h"

namespace vyk::quillon {
namespace {

using economytest::FakePlayerDocument;
using economytest::FakeServerTime;
using PlayerDoc = network::playerdocument::protobuf::PlayerBaseDocumentDTOProto;
using namespace network::servermessages;
using Answer = testing::FakeTolvManager::PurchaseAnswer;

TEST(GiftingSharedDataTest, IdsPrefixesAndTheSweep) {
  library::testing::FakeTime time;
  GiftingSharedDataInternal gifts(&time);
  // Slots 1 and 12 are chosen because "building_slot_1" is also the beginning of
  // "building_slot_12". The look-up has to match up to the underscore after the number, or slot 1
  // would return both entries.
  gifts.UpdateGiftCooldown(GiftingUtil::GetGiftingIdForBuildingAtSlot(1, "T"), "T", 10.0F, 1);
  gifts.UpdateGiftCooldown(GiftingUtil::GetGiftingIdForBuildingAtSlot(12, "T"), "T", 20.0F, 2);
  gifts.UpdateGiftCooldown(GiftingSharedData::GetGiftingIdForRelicCity(40, 3, "U"), "U", -1.0F, 3);
  EXPECT_EQ(GiftingUtil::GetGiftingIdForBuildingAtSlot(12, "T"), "building_slot_12_T");
  EXPECT_EQ(GiftingSharedData::GetGiftingIdForRelicCity(40, 3, "U"), "relic_city_3-40_U") << "realm first";
  std::vector<GiftingSharedData::Cooldown> slotOne;
  GiftingUtil::GetGiftingCooldownsForBuildingAtSlot(1, gifts, slotOne);
  ASSERT_EQ(slotOne.size(), 1U) << "slot 1 does not see slot 12";
  EXPECT_EQ(slotOne[0]->TimerId(), 1);
  EXPECT_TRUE(GiftingUtil::IsBuildingGiftingId("building_slot_12_T"));
  EXPECT_FALSE(GiftingUtil::IsBuildingGiftingId("relic_city_3-40_U"));

  // The sweep returns whether it removed something. The end times are 10, 20 and -1: the first
  // sweep removes -1, the one at time 15 removes 10, and the next finds nothing, leaving slot 12
  // with end time 20.
  EXPECT_TRUE(gifts.SweepFinished()) << "the past cooldown goes at once";
  EXPECT_EQ(gifts.Count(), 2U);
  time.realTime = 15.0F;
  EXPECT_TRUE(gifts.SweepFinished());
  EXPECT_FALSE(gifts.SweepFinished());
  EXPECT_NE(gifts.GetGiftingCooldown("building_slot_12_T"), nullptr);
}

class GiftingManagerTest : public ::testing::Test {
 protected:
  // A test that needs a document or scripted options has to prepare them before this call, because
  // InitializeInventory reads the document. The counter subscribes first, so that a notification
  // during that reading would be seen.
  void Start(localserver::EconomyOptions pOptions = {}) {
    localserver::EconomyScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    manager = std::make_shared<GiftingManager>(harness.connection, harness.mainLoop, harness.dataCenter, nullptr, nullptr,
                                               document, serverTime, nullptr, harness.taskRunner);
    harness.dataCenter->RegisterOnDataChanged<GiftingSharedData>(
        GiftingSharedData::KEY,
        library::DataContainer<GiftingSharedData>::Callback([this](const std::shared_ptr<GiftingSharedData>&) { ++changes; }));
    manager->InitializeInventory();
  }
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<FakePlayerDocument> document = std::make_shared<FakePlayerDocument>();
  std::shared_ptr<FakeServerTime> serverTime = std::make_shared<FakeServerTime>();
  std::shared_ptr<GiftingManager> manager;
  int changes = 0;
};

TEST_F(GiftingManagerTest, DocumentCooldownsInThePastAreSweptWithOneNotification) {
  document->document = std::make_shared<PlayerDoc>();
  auto& section = document->document->giftCoolDowns.emplace();
  network::playerdocument::protobuf::GiftCooldownDTOProto past;
  past.key = "building_slot_3_daily";
  // Relative to the fake server clock, one second in the past; the other entry lies 600,000 ms,
  // ten minutes, ahead.
  past.cooldown = serverTime->nowMs - 1000;
  network::playerdocument::protobuf::GiftCooldownDTOProto future = past;
  future.key = "building_slot_4_daily";
  future.cooldown = serverTime->nowMs + 600'000;
  section.coolDowns = {past, future};
  Start();
  EXPECT_EQ(changes, 0) << "reading the document notifies nothing";
  auto kept = manager->Gifts()->GetGiftingCooldown("building_slot_4_daily");
  ASSERT_NE(kept, nullptr);
  // The document entry carries a key and an end time but no timer id was set, so it reads as 0.
  EXPECT_EQ(kept->TimerId(), 0);
  // The past entry is removed by the sweep of a frame, not while the document is read. The second
  // frame has nothing left to remove, so the counter must stay at 1.
  harness.Frame();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(manager->Gifts()->GetGiftingCooldown("building_slot_3_daily"), nullptr);
  harness.Frame();
  EXPECT_EQ(changes, 1);
}

TEST_F(GiftingManagerTest, CollectingYieldsTheGiftAndAppliesTheCooldownsAnErrorFailsTheRequest) {
  localserver::EconomyOptions options;
  options.gift = {1, 0, 250, 0.0F};
  Start(options);
  // The building's id appears in the cooldown's key: a request for 12 stores
  // "building_slot_12_daily", taken from the reply.
  auto task = manager->RequestGiftsForBuilding(12);
  ASSERT_TRUE(harness.Finish(task));
  ASSERT_EQ(task->Exception(), nullptr);
  EXPECT_EQ(task->Result(), (std::vector<data::Obtainable>{{1, 0, 250}}));
  EXPECT_NE(manager->Gifts()->GetGiftingCooldown("building_slot_12_daily"), nullptr);
  // The reply's cooldowns, then the server's cooldown push: one notification each.
  ASSERT_TRUE(harness.RunUntil([&] { return changes == 2; }));

  // Replaces the scripted answer for this request with an error; clazz names the request that the
  // error belongs to.
  harness.protocol.SetHandler("AcquireGiftsForBuildingNetRequest", [](const nlohmann::ordered_json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
         {"errorCode", 500}, {"errorMsg", "no"}, {"clazz", "AcquireGiftsForBuildingNetRequest"}})};
  });
  // The notifications so far are remembered, so the final check is about what the two refused
  // requests add, which must be nothing.
  const int before = changes;
  auto refused = manager->RequestGiftsForBuilding(13);
  ASSERT_TRUE(harness.Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr) << "an error reply fails the task";
  // The relic city's gifts the same way.
  harness.protocol.SetHandler("AcquireGiftsForRelicCityNetRequest", [](const nlohmann::ordered_json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
         {"errorCode", 500}, {"errorMsg", "no"}, {"clazz", "AcquireGiftsForRelicCityNetRequest"}})};
  });
  auto city = manager->RequestGiftsForRelicCity(network::servermessages::RelicCityId(40, 3), {"daily"});
  ASSERT_TRUE(harness.Finish(city));
  EXPECT_NE(city->Exception(), nullptr);
  EXPECT_EQ(manager->Gifts()->GetGiftingCooldown("building_slot_13_daily"), nullptr);
  // A few more frames run before comparing, since a wrong notification could come after the tasks
  // have finished.
  harness.RunUntil([] { return false; }, 3);
  EXPECT_EQ(changes, before) << "an error reply leaves the table as it was";
}

TEST_F(GiftingManagerTest, AFailedInstantResetCollectsNothing) {
  localserver::EconomyOptions options;
  options.failing = {"InstantBuildingGiftResetCooldownNetRequest"};
  Start(options);
  // This call returns no task, so the outcome is read from the requests that the server received.
  manager->RequestInstantCooldownCompletion(12);
  ASSERT_TRUE(harness.WaitForRequests(1, "InstantBuildingGiftResetCooldownNetRequest"));
  // Shows that something does not happen, so it has to give the collecting request time to be sent
  // before checking that there is none.
  harness.RunUntil([] { return false; }, 10);
  EXPECT_TRUE(harness.protocol.Received("AcquireGiftsForBuildingNetRequest").empty());
  EXPECT_EQ(manager->GetCountForType("Noticeable.Other"), 0);
}

TEST_F(GiftingManagerTest, ASuccessfulInstantResetCollects) {
  Start();
  manager->RequestInstantCooldownCompletion(12);
  // The reset is followed by a collect request for the same building without another call by the
  // test.
  ASSERT_TRUE(harness.WaitForRequests(1, "AcquireGiftsForBuildingNetRequest"));
  EXPECT_EQ(harness.protocol.Received("AcquireGiftsForBuildingNetRequest")[0]["uniqueBuildingId"], 12);
}

// The bundle list, the purchase across a disconnection and the purchase notice.
class StartupManager final : public IServerConnectionStartupManager {
 public:
  const std::optional<sdk::TolvAppConfigData>& TolvAppConfig() const override { return config; }
  int32_t ConnectionTryCount() const override { return 0; }
  // Counts the attempt, starts the reconnect if one is set, then yields for at most 300 steps
  // until the connection is up. With both functions left empty it ends without a connection, which
  // is how a failed reconnect is played. The test of connected before the call is needed, because
  // calling an empty std::function throws.
  engine::Routine ReconnectToServer() override {
    ++reconnects;
    if (reconnect) reconnect();
    for (int i = 0; connected && !connected() && i < 300; ++i) co_yield nullptr;
  }
  // Keeps just the latest value. It starts as true, so a purchase has to switch it off and every
  // outcome has to switch it back on.
  void SetRestartOnDisconnect(bool pRestart) override { restart = pRestart; }
  std::optional<sdk::TolvAppConfigData> config;
  std::function<void()> reconnect;
  std::function<bool()> connected;
  int reconnects = 0;
  bool restart = true;
};

class Calendars final : public ICalendarManager {
 public:
  Calendars() : utility([] { return std::chrono::milliseconds(0); }) {}
  const quillon::CalendarUtility& CalendarUtility() const override { return utility; }
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Subscribe(pHandler); }
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Unsubscribe(pHandler); }
  // Notes every name before answering, so a test can check which calendars were consulted and in
  // what order. Without a table every calendar counts as inactive.
  bool IsActive(const std::string& pCalendarName) const override {
    asked.push_back(pCalendarName);
    return table && utility.IsActive(table->GetFromReference(pCalendarName));
  }
  quillon::CalendarUtility utility;
  CalendarTickedEvent ticked;
  std::shared_ptr<const CalendarGameData> table;
  // Mutable because IsActive is const but has to add to it.
  mutable std::vector<std::string> asked;
};

class BundleData final : public quillon::testing::NullGameData {
 public:
  BundleData() {
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    data::CalendarGameDataStorage calendars;
    // "open" began a second ago and lasts a day; "later" begins a day from now, so it is inactive
    // unless the clock in use runs ahead.
    calendars.calendars.push_back(data::CalendarData::FromSeconds("open", now - 1000, 86400, 1, 0));
    calendars.calendars.push_back(data::CalendarData::FromSeconds("later", now + 86'400'000, 86400, 1, 0));
    calendarTable = std::make_shared<CalendarGameData>(std::move(calendars));
    data::BundleGameDataStorage bundles;
    // The two product ids are derived from the bundle id: "a" sells as "a.regular" or "a.sale",
    // which lets a test tell from the id which one was chosen.
    auto bundle = [](std::string pId, std::string pCalendar, std::string pSaleCalendar, std::string pSaleCondition) {
      data::BundleDefinitionData definition;
      definition.BundleId = pId;
      definition.TolvId = pId + ".regular";
      definition.SaleTolvId = pId + ".sale";
      definition.Calendar = pCalendar;
      definition.SaleCalendar = pSaleCalendar;
      definition.SaleCondition = pSaleCondition;
      definition.obtainables = {{1, 0, 1000}};
      definition.premiumObtainables = {{1, 2, 50}};
      return definition;
    };
    // One row for each case: "a" is on sale, "b" has an open sale calendar but a false condition,
    // and "c" has an open sale while its regular calendar has not begun.
    bundles.bundleDefinition = {bundle("a", "open", "open", "yes"), bundle("b", "open", "open", "no"),
                                bundle("c", "later", "open", "yes")};
    bundleTable = std::make_shared<BundleGameData>(std::move(bundles));
  }
  std::shared_ptr<const CalendarGameData> Calendar() const override { return calendarTable; }
  std::shared_ptr<const BundleGameData> Bundles() const override { return bundleTable; }
  std::shared_ptr<const CalendarGameData> calendarTable;
  std::shared_ptr<const BundleGameData> bundleTable;
};

class BundleManagerTest : public ::testing::Test {
 protected:
  // The verdicts and the calendar table are set before the manager is created; the list itself is
  // not built until a test calls InitializeBundleManager.
  BundleManagerTest() {
    conditions->verdicts = {{"yes", true}, {"no", false}};
    // Taken from a temporary game data object: the shared pointer keeps the table alive after it.
    // The manager gets its own BundleData with the same rows.
    calendars->table = BundleData().calendarTable;
    // The store fake and the manager must share one notification center, or the notice of a
    // completed purchase would not reach the manager.
    tolv->purchaseNotices = notifications;
    manager = std::make_shared<BundleManager>(harness.dataCenter, std::make_shared<BundleData>(), calendars, conditions, tolv,
                                              notifications, nullptr, harness.connection, startup, harness.mainLoop, document);
    // Rewards to be shown are announced rather than returned, so each announcement is stored with
    // its reason for later checks.
    notifications->AddListener(GameNotifications::SHOW_IMPORTANT_REWARDS,
                               library::NotifyDelegate<std::string, std::vector<data::Obtainable>>(
                                   [this](std::string pReason, std::vector<data::Obtainable> pList) {
                                     shown.emplace_back(pReason, pList);
                                   }));
  }
  // Inside the class this method's name hides the alias Answer, so the parameter type is written
  // in full. Answer::Success in the tests still finds the alias, because a name before :: is not
  // looked up among functions.
  void Answer(testing::FakeTolvManager::PurchaseAnswer pAnswer) { tolv->bundleAnswer = pAnswer; }
  // Pump lets the store give its answer; the frames after it let notices and callbacks that wait
  // for a frame run.
  void Settle() {
    tolv->Pump();
    harness.RunUntil([] { return false; }, 5);
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<library::INotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<quillon::testing::TableConditionEvaluator> conditions = std::make_shared<quillon::testing::TableConditionEvaluator>();
  std::shared_ptr<testing::FakeTolvManager> tolv = std::make_shared<testing::FakeTolvManager>();
  std::shared_ptr<StartupManager> startup = std::make_shared<StartupManager>();
  std::shared_ptr<Calendars> calendars = std::make_shared<Calendars>();
  std::shared_ptr<FakePlayerDocument> document = std::make_shared<FakePlayerDocument>();
  std::shared_ptr<BundleManager> manager;
  std::vector<std::pair<std::string, std::vector<data::Obtainable>>> shown;
  std::vector<std::string> successes, failures;
  int cancels = 0;
};

TEST_F(BundleManagerTest, TheListHoldsActiveBundlesWithTheirSaleProducts) {
  manager->InitializeBundleManager();
  const auto& bundles = manager->Bundles()->GetBundles();
  ASSERT_EQ(bundles.size(), 2U) << "c's regular calendar is not active, whatever its sale";
  EXPECT_EQ(bundles[0]->ServerData.TolvId, "a.sale");
  EXPECT_TRUE(bundles[0]->ServerData.OnSale);
  EXPECT_EQ(bundles[1]->ServerData.TolvId, "b.regular") << "sale condition false: the regular product";
  EXPECT_FALSE(bundles[1]->ServerData.OnSale);
  EXPECT_EQ(manager->Bundles()->GetOnSaleBundle(), bundles[0]);
  EXPECT_EQ(manager->Bundles()->GetBundleById("b"), bundles[1]);
  // Bundles "a" and "b" each ask for their regular and then their sale calendar, both "open",
  // which makes four; "c" stops after "later".
  EXPECT_EQ(calendars->asked, (std::vector<std::string>{"open", "open", "open", "open", "later"}))
      << "the calendar service decides, and an inactive bundle's sale calendar is not looked at";
}

TEST(BundleInfoTest, TheCountdownOfTheCurrentIntervalOnTheServersClock) {
  // The server runs a day and a half ahead of the device.
  class AheadServerTime final : public servertime::IServerTimeManager {
   public:
    void SubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
    void UnsubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
    Clock::time_point GetCurrentServerTime() const override { return Clock::now() + difference; }
    int64_t GetCurrentServerEpochTime() const override { return 0; }
    Clock::time_point GetClientTimeFromServerEpoch(int64_t pEpoch) const override {
      return Clock::time_point(std::chrono::milliseconds(pEpoch));
    }
    std::chrono::milliseconds GetClientServerTimeDifference() const override { return difference; }
    std::chrono::milliseconds difference{0};
  };
  const BundleData data;
  AheadServerTime serverTime;
  // Just the id is filled in; calendars are found through the game data by that id, which is why
  // an unknown id yields no countdown.
  const auto info = [](std::string pId) {
    network::servermessages::BundleServerData server;
    server.BundleId = std::move(pId);
    return BundleInfo(server);
  };
  const BundleInfo c = info("c");
  EXPECT_FALSE(c.GetBundleElapse(data, serverTime).has_value()) << "its regular calendar starts tomorrow";
  // The last argument selects the sale calendar. It does not depend on the regular one, so "c" has
  // a sale countdown while its regular countdown is absent.
  const auto sale = c.GetBundleElapse(data, serverTime, true);
  ASSERT_TRUE(sale.has_value()) << "its sale calendar is open";
  EXPECT_NEAR(sale->Total(), 86400.0f, 1.0f);
  // The calendar began one second before the data was built: 86400 - 1 = 86399, with 5 seconds of
  // tolerance for a slow run.
  EXPECT_NEAR(sale->Remaining(), 86399.0f, 5.0f);
  // "later" begins 24 hours ahead and lasts 24, so 36 hours puts the clock 12 hours into it, and
  // 12 hours or 43200 seconds remain.
  serverTime.difference = std::chrono::hours(36);
  const auto regular = c.GetBundleElapse(data, serverTime);
  ASSERT_TRUE(regular.has_value()) << "on the server's clock tomorrow has come";
  EXPECT_NEAR(regular->Remaining(), 43200.0f, 5.0f);
  EXPECT_FALSE(info("unknown").GetBundleElapse(data, serverTime).has_value());
  EXPECT_FALSE(c.GetBundleElapse(quillon::testing::NullGameData(), serverTime).has_value()) << "no tables";
}

TEST_F(BundleManagerTest, APurchaseWhileConnectedCallsBackAndEveryOutcomeRestoresTheRestart) {
  harness.Connect();
  manager->InitializeBundleManager();
  const auto bundle = manager->Bundles()->GetBundleById("a");
  // Checks the restart switch between the purchase call and Settle, while the store's answer is
  // still pending; after Settle it would already be on again.
  const auto buy = [&] {
    manager->PurchaseBundle(*bundle, [&](const std::string& p) { successes.push_back(p); },
                            [&](const std::string& p) { failures.push_back(p); }, [&] { ++cancels; });
    EXPECT_FALSE(startup->restart) << "off while the store is up";
  };
  // The store keeps one prepared answer, so it has to be set before each purchase.
  Answer(Answer::Success);
  buy();
  Settle();
  EXPECT_EQ(successes, (std::vector<std::string>{"a.sale"}));
  EXPECT_TRUE(startup->restart);
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].first, "Bundle");
  EXPECT_EQ(shown[0].second, (std::vector<data::Obtainable>{{1, 2, 50}, {1, 0, 1000}})) << "premium first";

  Answer(Answer::Failure);
  buy();
  Settle();
  EXPECT_EQ(failures, (std::vector<std::string>{"Payment refused"}));
  EXPECT_TRUE(startup->restart) << "switched on again after a failure";
  Answer(Answer::Cancel);
  buy();
  Settle();
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(startup->restart) << "and after a cancel";
  // Still the one entry from the successful purchase: a refusal and a cancel must not show
  // rewards.
  EXPECT_EQ(shown.size(), 1U);
}

TEST_F(BundleManagerTest, APurchaseWhileDisconnectedWaitsForTheReconnectOrDrops) {
  // The connection is not opened in this test, so the success from the store first has to go
  // through a reconnect.
  manager->InitializeBundleManager();
  const auto bundle = manager->Bundles()->GetBundleById("b");
  Answer(Answer::Success);
  // The reconnect fails: neither callback, the restart is back on.
  manager->PurchaseBundle(*bundle, [&](const std::string& p) { successes.push_back(p); },
                          [&](const std::string& p) { failures.push_back(p); }, [&] { ++cancels; });
  Settle();
  EXPECT_EQ(startup->reconnects, 1);
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(startup->restart);
  // Showing the contents hangs on the store's notice and not on the callbacks, so it happens even
  // though neither success nor failure was reported.
  EXPECT_EQ(shown.size(), 1U) << "the contents are shown on the platform's notice";

  // The reconnect works: the success waits for the inventory section, which this document
  // service cannot fetch, so the failure callback runs instead.
  startup->reconnect = [this] { harness.connection->Connect("127.0.0.1", harness.server->TcpPort()); };
  startup->connected = [this] { return harness.connection->IsConnected(); };
  manager->PurchaseBundle(*bundle, [&](const std::string& p) { successes.push_back(p); },
                          [&](const std::string& p) { failures.push_back(p); }, [&] { ++cancels; });
  // Settle would be too short here, because the reconnect takes an open number of frames; the test
  // runs until the callback has come.
  tolv->Pump();
  ASSERT_TRUE(harness.RunUntil([&] { return !failures.empty(); }));
  EXPECT_EQ(startup->reconnects, 2);
  EXPECT_TRUE(harness.connection->IsConnected());
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(startup->restart);
}

// With the player document service over the connection: the success after the reconnect waits
// for the server's "inventory" section and then calls back, once.
TEST_F(BundleManagerTest, APurchaseAfterAWorkingReconnectCallsBackOnceTheInventoryIsFetched) {
  // A real document service replaces the fake one, which has no task to offer. The fixture's
  // manager holds the fake, so a new manager has to be created with the real service.
  auto documents = std::make_shared<PlayerDocumentManager>(harness.connection, harness.taskRunner, *harness.dataCenter);
  manager = std::make_shared<BundleManager>(harness.dataCenter, std::make_shared<BundleData>(), calendars, conditions, tolv,
                                            notifications, nullptr, harness.connection, startup, harness.mainLoop, documents);
  manager->InitializeBundleManager();
  const auto bundle = manager->Bundles()->GetBundleById("b");
  ASSERT_NE(bundle, nullptr);
  Answer(Answer::Success);
  startup->reconnect = [this] { harness.connection->Connect("127.0.0.1", harness.server->TcpPort()); };
  startup->connected = [this] { return harness.connection->IsConnected(); };
  // Guards the premise: if the connection were already open, the purchase would succeed without a
  // reconnect and the test would prove nothing about the wait.
  ASSERT_FALSE(harness.connection->IsConnected());
  manager->PurchaseBundle(*bundle, [&](const std::string& p) { successes.push_back(p); },
                          [&](const std::string& p) { failures.push_back(p); }, [&] { ++cancels; });
  tolv->Pump();
  // Waits for either callback, so that a wrong failure is reported by the checks below and does
  // not have to run into the time limit.
  ASSERT_TRUE(harness.RunUntil([&] { return !successes.empty() || !failures.empty(); }));
  EXPECT_EQ(successes, (std::vector<std::string>{"b.regular"}));
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(startup->reconnects, 1);
  EXPECT_TRUE(startup->restart);
  const auto fetches = harness.protocol.Received("PlayerDocumentNetRequest");
  // One fetch, limited to the one section the purchase depends on; a full document request or a
  // second fetch would fail here.
  ASSERT_EQ(fetches.size(), 1U);
  EXPECT_EQ(fetches[0]["sections"], nlohmann::ordered_json::array({"inventory"}));
  EXPECT_NE(documents->playerDoc(), nullptr) << "the fetched document is merged before the callback";
}

// The platform's notice of a completed purchase: a listed bundle's product sends its telemetry
// and shows its contents; any other product (a premium-currency package) is ignored.
TEST_F(BundleManagerTest, ACompletedPurchaseOfAListedProductSendsItsTelemetryOthersAreIgnored) {
  // Keeps the calls that a purchase is expected to make in three lists and ignores the other two
  // overloads, so unrelated telemetry does not disturb the counts.
  class Recorded final : public ITelemetryManager {
   public:
    void SendData(const std::string&, const library::Value&) override {}
    void SendData(const std::string& pMetricName, EventData& pData) override { data.emplace_back(pMetricName, pData); }
    void PreLoginSendData(const std::string&, const EventData&) override {}
    void SendPurchaseData(const std::string& pCurrency, double pValue, int32_t pQuantity, const EventData& pPayload) override {
      purchases.push_back({pCurrency, pValue, pQuantity, pPayload});
    }
    void SetUserData(const EventData& pData) override { user.push_back(pData); }
    struct Purchase {
      std::string currency;
      double value;
      int32_t quantity;
      EventData payload;
    };
    std::vector<std::pair<std::string, EventData>> data;
    std::vector<Purchase> purchases;
    std::vector<EventData> user;
  };
  auto telemetry = std::make_shared<Recorded>();
  manager = std::make_shared<BundleManager>(harness.dataCenter, std::make_shared<BundleData>(), calendars, conditions, tolv,
                                            notifications, telemetry, harness.connection, startup, harness.mainLoop, document);
  manager->InitializeBundleManager();
  sdk::TolvStoreData store;
  store.CurrencyCode = "EUR";
  // 4.5 is exact as a float and as a double, so the comparison with the recorded double below
  // holds after the conversion.
  store.StorePrice = 4.5f;
  tolv->storeData["a.sale"] = store;

  notifications->Notify(TolvNotifications::PurchaseKey(), std::string("gems.100"));
  // "a" is on sale, so its listed product is "a.sale". The notice is matched against the product
  // currently listed, which makes the regular id as foreign as the gem package.
  notifications->Notify(TolvNotifications::PurchaseKey(), std::string("a.regular"));
  harness.RunUntil([] { return false; }, 3);
  EXPECT_TRUE(telemetry->data.empty()) << "no listed bundle sells these products";
  EXPECT_TRUE(shown.empty());

  notifications->Notify(TolvNotifications::PurchaseKey(), std::string("a.sale"));
  harness.RunUntil([] { return false; }, 3);
  ASSERT_EQ(telemetry->data.size(), 1U);
  EXPECT_EQ(telemetry->data[0].first, "BundlePurchase");
  const auto& payload = telemetry->data[0].second;
  ASSERT_EQ(payload.size(), 3U);
  EXPECT_EQ(payload.at("Name").ToString(), "a");
  // Unpacks the list in the telemetry value. Entries of another type, and a value that is no list,
  // are skipped, so a wrong payload shows up as a shorter list in the comparison.
  const auto obtainables = [](const library::Value& pList) {
    std::vector<data::Obtainable> list;
    if (pList.AsList()) {
      for (const auto& entry : *pList.AsList()) {
        if (const auto* obtainable = entry.Unbox<data::Obtainable>()) list.push_back(*obtainable);
      }
    }
    return list;
  };
  EXPECT_EQ(obtainables(payload.at("PremiumItems")), (std::vector<data::Obtainable>{{1, 2, 50}}));
  EXPECT_EQ(obtainables(payload.at("Items")), (std::vector<data::Obtainable>{{1, 0, 1000}}));
  ASSERT_EQ(telemetry->purchases.size(), 1U);
  EXPECT_EQ(telemetry->purchases[0].currency, "EUR");
  EXPECT_DOUBLE_EQ(telemetry->purchases[0].value, 4.5);
  EXPECT_EQ(telemetry->purchases[0].quantity, 1);
  EXPECT_EQ(telemetry->purchases[0].payload.at("Name").ToString(), "a");
  // The user record is separate from the two purchase reports and carries a single property, which
  // marks the player as a buyer.
  ASSERT_EQ(telemetry->user.size(), 1U);
  ASSERT_EQ(telemetry->user[0].size(), 1U);
  EXPECT_EQ(telemetry->user[0].at("has_purchased").TryToInt32(), std::optional<int32_t>(1));
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].first, "Bundle");
  // The popup joins both lists with the premium items in front, whereas the telemetry above keeps
  // them apart.
  EXPECT_EQ(shown[0].second, (std::vector<data::Obtainable>{{1, 2, 50}, {1, 0, 1000}}));
}

// A tick of a calendar a bundle uses evaluates the conditions again; other calendars leave the
// list as it is.
TEST_F(BundleManagerTest, OnlyTheTickOfABundlesCalendarRebuildsTheList) {
  manager->InitializeBundleManager();
  ASSERT_FALSE(manager->Bundles()->GetBundleById("b")->ServerData.OnSale);
  // Changing the verdict announces nothing, so the list keeps its old answer until a tick makes it
  // evaluate again. That is what tells an ignored tick from a handled one.
  conditions->verdicts["no"] = true;
  calendars->ticked.Invoke("elsewhere", 1);
  EXPECT_FALSE(manager->Bundles()->GetBundleById("b")->ServerData.OnSale) << "a calendar no bundle uses";
  // "c" is not in the list, yet its calendar must be watched: otherwise a bundle could not enter
  // the list when its calendar begins.
  calendars->ticked.Invoke("later", 1);
  // Fetched again after the tick, because a rebuild may replace the entries and an earlier pointer
  // would then show the old state.
  const auto b = manager->Bundles()->GetBundleById("b");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->ServerData.OnSale) << "c's calendar ticked: the whole list is evaluated again";
  EXPECT_EQ(b->ServerData.TolvId, "b.sale");
}

}  // namespace
}  // namespace vyk::quillon

#include "app/startup/DeclaredStartupJobs.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/research/TechManager.h"

namespace vyk::quillon {
namespace {

// Each service declares its start-up job and reset exactly as the client's table names them.
void ExpectDeclaredAsInTheTable(const std::string& pClass, IDeclaresStartupMethods& pManager) {
  // Goes through the methods that a service declares and compares each start-up job with the table
  // row of the same class and method. Rows are looked up from the declarations, so the check finds
  // a declared job that the table lacks; the count at the end catches a service that declares no
  // job or more than one.
  const StartupDeclarations declarations = pManager.GetStartupDeclarations();
  int jobs = 0;
  for (const DeclaredMethod& method : declarations.Methods) {
    SCOPED_TRACE(pClass + "::" + method.MethodName);
    if (method.Initializing) {
      ++jobs;
      const DeclaredStartupJob* row = nullptr;
      for (const auto& candidate : DeclaredStartupJobs::Jobs()) {
        if (candidate.ClassName == pClass && candidate.Method == method.MethodName) row = &candidate;
      }
      // Without a row the comparisons below would dereference null. The ASSERT leaves this helper,
      // so the remaining methods of that service go unchecked, while the other services are still
      // examined.
      ASSERT_NE(row, nullptr);
      // A row without a declared name expects the default, made of the full type name, "::" and
      // the method name. If a name is expected but the job has none, the empty string makes the
      // comparison fail instead of throwing.
      const std::string name = row->HasDeclaredName ? method.Initializing->JobName().value_or(std::string())
                                                    : declarations.TypeFullName + "::" + method.MethodName;
      EXPECT_EQ(name, std::string(row->JobName));
      EXPECT_EQ(static_cast<int32_t>(method.Initializing->Flags()), row->Flags);
      EXPECT_EQ(method.Initializing->LoadingLevel(), row->LoadingLevel);
      EXPECT_EQ(method.Initializing->Dependencies(),
                std::vector<std::string>(row->DeclaredDependencies.begin(), row->DeclaredDependencies.end()));
      EXPECT_EQ(method.IsRoutine(), row->IsRoutine);
    }
    if (method.Resetting) {
      EXPECT_EQ(static_cast<int32_t>(method.Resetting->Flags()), 3);
      EXPECT_EQ(method.Resetting->Priority(), 0);
    }
  }
  EXPECT_EQ(jobs, 1);
}

TEST(EconomyStartupJobsTest, TheFourServicesDeclareTheTablesJobs) {
  // The services are built from null pointers because just their declarations are read. This holds
  // only as long as the constructors, the destructors and GetStartupDeclarations do not use those
  // dependencies.
  TechManager tech(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  InventoryManager inventory(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  GiftingManager gifts(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  BundleManager bundles(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  ExpectDeclaredAsInTheTable("TechManager", tech);
  ExpectDeclaredAsInTheTable("InventoryManager", inventory);
  ExpectDeclaredAsInTheTable("GiftingManager", gifts);
  ExpectDeclaredAsInTheTable("BundleManager", bundles);
}

}  // namespace
}  // namespace vyk::quillon
