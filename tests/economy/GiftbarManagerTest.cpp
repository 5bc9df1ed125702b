/*
 * Runs the gift bar manager against a scripted server: initialisation fetches the bars, pushes
 * change their points, and calendar ticks make it fetch again. Results are read from the manager's
 * internal table, and a counter on the shared data container shows when listeners were notified.
 * The calendars are built around the current time, so whether an instance is active depends on the
 * real clock, while ticks are raised by hand through the calendar fake. Server ticks count from 1
 * and stored calendar ticks from 0, which explains the shift by one between the script and the
 * expected values.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/core/CalendarGameData.h"
#include "data/core/GiftBarGameData.h"
#include "economy/gifts/GiftbarManager.h"
#include "net/messages/AlliancesMessages.h"
#include "tests/app/NullGameData.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/EconomyScript.h"

namespace vyk::quillon {
namespace {

using Clock = std::chrono::system_clock;

// Milliseconds since the epoch on the device's clock. The calendar starts are given relative to
// this, so the tests do not age.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// "SpringBar" on the calendar "spring": hourly repetitions from an hour ago (repetition 0 is
// running now, later ones in the future, earlier ones never were); "OldBar" on "old", long over.
class BarData final : public testing::NullGameData {
 public:
  BarData() {
    data::CalendarGameDataStorage calendars;
    // The running calendar starts one second before construction and has an interval of 3600
    // seconds, so repetition 0 has nearly an hour left, and repetition 4 begins about four hours
    // ahead.
    calendars.calendars.push_back(data::CalendarData::FromSeconds("spring", NowMs() - 1000, 3600, 10, 0));
    calendars.calendars.push_back(data::CalendarData::FromSeconds("old", 1000, 60, 1, 0));
    // No bar refers to this calendar. It lets a test raise a tick that the manager must ignore
    // although the calendar is in the table.
    calendars.calendars.push_back(data::CalendarData::FromSeconds("unused", 1000, 60, 1, 0));
    calendarTable = std::make_shared<CalendarGameData>(std::move(calendars));
    data::GiftBarGameDataStorage bars;
    for (const auto& [name, calendar] : {std::pair{"SpringBar", "spring"}, std::pair{"OldBar", "old"}}) {
      data::GiftBarData bar;
      bar.Reference = name;
      bar.Calendar = calendar;
      bars.giftBars.push_back(bar);
    }
    barTable = std::make_shared<GiftBarGameData>(std::move(bars));
  }
  std::shared_ptr<const CalendarGameData> Calendar() const override { return calendarTable; }
  std::shared_ptr<const GiftBarGameData> GiftBar() const override { return barTable; }
  std::shared_ptr<const CalendarGameData> calendarTable;
  std::shared_ptr<const GiftBarGameData> barTable;
};

class Calendars final : public ICalendarManager {
 public:
  Calendars() : utility([] { return std::chrono::milliseconds(0); }) {}
  const quillon::CalendarUtility& CalendarUtility() const override { return utility; }
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Subscribe(pHandler); }
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Unsubscribe(pHandler); }
  quillon::CalendarUtility utility;
  // Public so that a test can raise a tick with ticked.Invoke; nothing ticks on its own here.
  CalendarTickedEvent ticked;
};

class GiftbarManagerTest : public ::testing::Test {
 protected:
  // The order matters: answers are installed before connecting, and the change counter subscribes
  // before initialisation, so a notification sent by the first load would be counted.
  void Start(localserver::EconomyOptions pOptions) {
    localserver::EconomyScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    manager = std::make_shared<GiftbarManager>(harness.connection, calendars, harness.dataCenter, gameData);
    harness.dataCenter->RegisterOnDataChanged<GiftbarSharedData>(
        GiftbarSharedData::KEY,
        library::DataContainer<GiftbarSharedData>::Callback([this](const std::shared_ptr<GiftbarSharedData>&) { ++changes; }));
    routine = manager->InitializeManager();
    // Steps the routine by hand and runs a frame in between, because the reply it waits for can
    // arrive only while frames run. The limit of 3000 keeps a lost reply from hanging the test.
    for (int i = 0; i < 3000 && !routine.IsDone(); ++i) {
      routine.Step();
      if (!routine.IsDone()) harness.Frame();
    }
    // A failing ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(manager->IsInitialized());
  }
  // Has the server push a message: answers a request no feature here sends with it.
  void Push(const nlohmann::ordered_json& pMessage) {
    // Scripted for one use, so each call arranges its own push and none is repeated by a later
    // request.
    harness.protocol.Script("CheckAllianceNameNetRequest", {localserver::ScriptedAction::Push(pMessage)},
                            localserver::GameProtocol::Use::Once);
    harness.connection->SendMessage(std::make_shared<network::servermessages::CheckAllianceNameNetRequest>());
    // The counter is the total of such requests so far, so the second call waits for two. Arrival
    // of the request does not mean that the client has handled the push; callers run more frames
    // for that.
    ASSERT_TRUE(harness.WaitForRequests(++pushes, "CheckAllianceNameNetRequest"));
  }
  std::vector<int64_t> Ticks(const std::string& pReference) {
    std::vector<int64_t> ticks;
    for (const auto& instance : manager->InternalData()->GetInstanceList(pReference)) ticks.push_back(instance->CalendarTick());
    return ticks;
  }
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<BarData> gameData = std::make_shared<BarData>();
  std::shared_ptr<Calendars> calendars = std::make_shared<Calendars>();
  std::shared_ptr<GiftbarManager> manager;
  engine::Routine routine;
  int changes = 0;
  size_t pushes = 0;
};

// Each row reads bar name, id, server tick, points. The id ends up in the objectives id, as in
// "giftbar:SpringBar:100" for the row with tick 3.
localserver::EconomyOptions Bars() {
  localserver::EconomyOptions options;
  // Server ticks 3, 5, 4 and a second 5 (dropped: the first one stays), one unknown bar and an
  // old bar whose calendar is over.
  options.giftbars = {{"SpringBar", 100, 3, 30}, {"SpringBar", 101, 5, 50}, {"SpringBar", 102, 4, 40},
                      {"SpringBar", 103, 5, 99}, {"NoSuchBar", 104, 1, 1},  {"OldBar", 105, 1, 7}};
  return options;
}

TEST_F(GiftbarManagerTest, InstancesAreKeptNewestFirstOneATick) {
  Start(Bars());
  // Server ticks 3, 5, 4, 5 become 2, 4, 3, 4; sorted downwards with the second 4 dropped, that
  // leaves 4, 3, 2.
  EXPECT_EQ(Ticks("SpringBar"), (std::vector<int64_t>{4, 3, 2}));
  EXPECT_EQ(manager->InternalData()->GetGiftBar("SpringBar", 4)->PlayerPoints(), 50) << "the first of tick 5 stays";
  EXPECT_EQ(manager->InternalData()->GetGiftBar("SpringBar", 2)->ObjectivesId(), "giftbar:SpringBar:100");
  EXPECT_EQ(manager->InternalData()->GetGiftBar("NoSuchBar", 0), nullptr);
  EXPECT_EQ(changes, 0) << "a full list notifies nothing";

  // Only the newest instance counts: SpringBar's tick-4 repetition lies in the future but has
  // not ended; OldBar has ended.
  std::vector<std::shared_ptr<IGiftbarInstance>> given{nullptr};
  // The collection starts with one null entry, so clearing or replacing it would show: the result
  // must be that same vector with SpringBar behind the null.
  auto& active = manager->InternalData()->GetActiveGiftBars(given);
  EXPECT_EQ(&active, &given);
  ASSERT_EQ(given.size(), 2U) << "appended to the given collection";
  EXPECT_EQ(given[1]->Reference(), "SpringBar");
  EXPECT_EQ(manager->InternalData()->GetActiveGiftBar("OldBar"), nullptr);
  EXPECT_NE(manager->InternalData()->GetGiftBar("OldBar", 0), nullptr) << "an ended instance is still stored";
}

TEST_F(GiftbarManagerTest, APointsPushNotifiesOnceAndOnlyForAnActiveBar) {
  Start(Bars());
  // The ended bar is pushed first. Had it been accepted, the counter would reach 2 and its points
  // would read 70 instead of 7.
  Push(localserver::EconomyScript::PointsPush("OldBar", 70));
  Push(localserver::EconomyScript::PointsPush("SpringBar", 77));
  ASSERT_TRUE(harness.RunUntil([&] { return changes == 1; }));
  // The condition is never true, so this simply runs to its limit of 5, which gives a surplus
  // notification the chance to appear.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(manager->InternalData()->GetActiveGiftBar("SpringBar")->PlayerPoints(), 77);
  EXPECT_EQ(manager->InternalData()->GetGiftBar("OldBar", 0)->PlayerPoints(), 7);
}

TEST_F(GiftbarManagerTest, OnlyAGiftBarCalendarTickRefetchesAndAnErrorKeepsTheTable) {
  Start(Bars());
  // The count stays at 1, the fetch made by initialisation.
  calendars->ticked.Invoke("unused", 1);
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(harness.protocol.Received("GetCurrentGiftbarsNetRequest").size(), 1U);
  localserver::EconomyOptions failing = Bars();
  failing.failing = {"GetCurrentGiftbarsNetRequest"};
  // Installing a second script makes the next fetch fail; the first one has already filled the
  // table.
  localserver::EconomyScript(failing).Install(harness.protocol);
  calendars->ticked.Invoke("spring", 2);
  // Waits for the total of two requests, the one from initialisation included. The failed reply
  // must leave the earlier instances in place rather than empty the list.
  ASSERT_TRUE(harness.WaitForRequests(2, "GetCurrentGiftbarsNetRequest"));
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(Ticks("SpringBar"), (std::vector<int64_t>{4, 3, 2}));
  // The reset empties the table and drops the calendar subscription, so the later tick of "spring"
  // sends no third request.
  manager->ResetManager();
  EXPECT_TRUE(Ticks("SpringBar").empty());
  calendars->ticked.Invoke("spring", 3);
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(harness.protocol.Received("GetCurrentGiftbarsNetRequest").size(), 2U) << "a reset stops listening";
}

}  // namespace
}  // namespace vyk::quillon
