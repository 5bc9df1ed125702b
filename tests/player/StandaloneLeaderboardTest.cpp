// The calendar leaderboards against the local server's scripted leaderboards over loopback,
// with game data rows and calendars of the test's own and a hand-set device clock.
#include <gtest/gtest.h>

#include "core/NotificationCenter.h"
#include "player/StandaloneLeaderboardManager.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon::playertest {
namespace {

using standalone::StandaloneLeaderboardManager;
using Clock = std::chrono::system_clock;

// 2026-01-01 00:00:00 UTC in Unix milliseconds.
constexpr int64_t kStartMs = 1767225600000;
// Feeds StandaloneLeaderboardManager from in-memory tables, a hand-set clock and hand-raised
// calendar ticks, while its requests go to the loopback server. A fixture test fills the rows, the
// server options and, where it matters, the clock first, then calls Start, which connects and runs
// the manager's initialization to its end. After that it reads the shared record, moves the clock
// or raises a tick. The last two tests need no server and pass their times straight to an instance
// or a calendar utility.
constexpr int64_t kHourMs = 3600000;

// The lookups hand out pointers into the vectors, and a push_back can move the elements. Rows and
// calendars are therefore filled before the manager is made and left alone afterwards.
class Rows final : public IStandaloneLeaderboardGameData {
 public:
  const std::vector<data::LeaderboardStandaloneData>& GetStandaloneLeaderboards() const override { return rows; }
  // The first match in insertion order wins: with "arena" and "arena_elite" both on "hourly", the
  // answer is the "arena" row. A calendar that no row uses gives null.
  const data::LeaderboardStandaloneData* GetStandaloneLeaderboardByCalendar(const std::string& pCalendar) const override {
    for (const auto& row : rows) {
      if (row.Calendar == pCalendar) return &row;
    }
    return nullptr;
  }
  // Null for an unknown reference is a case the tests use: the row "orphan" names a calendar that
  // is not in the table.
  const data::CalendarData* GetCalendarFromReference(const std::string& pReference) const override {
    for (const auto& calendar : calendars) {
      if (calendar.Reference == pReference) return &calendar;
    }
    return nullptr;
  }
  void AddRow(const std::string& pReference, const std::string& pCalendar) {
    data::LeaderboardStandaloneData row;
    row.Reference = pReference;
    row.Calendar = pCalendar;
    rows.push_back(row);
  }
  std::vector<data::LeaderboardStandaloneData> rows;
  std::vector<data::CalendarData> calendars;
};

// The clock callback captures this, so the object must stay at its address; the fixture keeps it
// behind a shared_ptr. Changing now raises no tick by itself: a test that wants one invokes
// ticked.
class Calendars final : public ICalendarManager {
 public:
  // The server offset is zero, so device time and server time are equal in the fixture tests. The
  // second callback reads now at each call, which lets a test move the clock after Start.
  Calendars() : utility([] { return std::chrono::milliseconds(0); }, [this] { return now; }) {}
  const quillon::CalendarUtility& CalendarUtility() const override { return utility; }
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Subscribe(pHandler); }
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override {
    ticked.Unsubscribe(pHandler);
  }
  Clock::time_point now = Clock::time_point(std::chrono::milliseconds(kStartMs + 30 * 60000));  // 30 min in
  quillon::CalendarUtility utility;
  CalendarTickedEvent ticked;
};

class StandaloneLeaderboardTest : public ::testing::Test {
 protected:
  // Called by each test instead of a SetUp, because the server options have to be complete when
  // the harness is built and the initialization already reads the rows and the clock.
  void Start(localserver::PlayerStateOptions pOptions) {
    harness = std::make_unique<LoopbackHarness>(folder.path, std::move(pOptions));
    harness->Connect();
    bus = std::make_shared<library::NotificationCenter>(harness->heartbeat);
    // Subscribed before the manager exists, so no reward list announced during its initialization
    // is missed.
    bus->AddListener(GameNotifications::SHOW_REWARDS,
                     library::NotifyDelegate<std::vector<data::Obtainable>>(
                         [this](const std::vector<data::Obtainable>& pRewards) { shown.push_back(pRewards); }));
    data::CalendarData hourly;
    hourly.Reference = "hourly";
    hourly.StartTimeMillisecondsEpochUTC = kStartMs;
    // One hour open and one hour of cooldown make a period of two hours: repetition 0 runs from
    // kStartMs to +1 h, repetition 1 from +2 h to +3 h. The default clock, 30 minutes in, lies in
    // repetition 0.
    hourly.DurationMilliseconds = kHourMs;
    hourly.RepeatCooldownMilliseconds = kHourMs;
    hourly.RepeatNumber = 10;
    rows->calendars.push_back(hourly);
    manager = std::make_shared<StandaloneLeaderboardManager>(rows, harness->dataCenter, bus, harness->connection, calendars);
    // The routine moves on only while frames run, so its end is awaited by stepping the harness.
    harness->mainLoop->StartRoutine(manager->InitializeManager());
    ASSERT_TRUE(harness->RunUntil([&] { return manager->IsInitialized(); }));
  }
  // Reverse order of creation: the manager uses the bus and the connection, and the bus was made
  // on the harness's heartbeat. The bus is null if Start ended before making it.
  void TearDown() override {
    manager.reset();
    if (bus) bus->Dispose();
    harness.reset();
  }
  // Asks the manager for its current data at each call, so a check made after a tick doesn't look
  // at a reference kept from before.
  const standalone::StandaloneLeaderboardSharedData& Record() { return *manager->SharedData()->Data(); }

  TempFolder folder;
  std::unique_ptr<LoopbackHarness> harness;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
  std::shared_ptr<Calendars> calendars = std::make_shared<Calendars>();
  std::shared_ptr<StandaloneLeaderboardManager> manager;
  // One entry per notification, in order of arrival, so the tests can tell two lists from one
  // merged list.
  std::vector<std::vector<data::Obtainable>> shown;
};

// "arena_elite_77" begins with both "arena" and "arena_elite", so table order decides and not the
// longest match. "unknown_1" begins with no row's reference and is dropped, which is why three
// open ids give two instances.
TEST_F(StandaloneLeaderboardTest, AnIdTakesTheFirstRowWhoseReferenceItBeginsWith) {
  rows->AddRow("arena", "hourly");
  rows->AddRow("arena_elite", "hourly");
  rows->AddRow("war", "hourly");
  localserver::PlayerStateOptions options;
  options.openLeaderboards = {"arena_elite_77", "war_3", "unknown_1"};
  Start(options);
  const auto latest = Record().GetLatestStandaloneLeaderboards();
  ASSERT_EQ(latest.size(), 2u);
  EXPECT_EQ(latest[0]->Reference, "arena");  // "arena" comes first in the table
  EXPECT_EQ(latest[0]->LeaderboardUniqueId, "arena_elite_77");
  EXPECT_EQ(latest[0]->ObjectivesId, "leaderboard:arena_elite_77");
  EXPECT_EQ(latest[1]->Reference, "war");
  auto active = Record().GetActiveLeaderboard("arena");
  ASSERT_TRUE(active);
  EXPECT_EQ(active->CalendarTick, 0);
  EXPECT_EQ(active->StartTime, Clock::time_point(std::chrono::milliseconds(kStartMs)));
  EXPECT_EQ(active->FinishTime, Clock::time_point(std::chrono::milliseconds(kStartMs + kHourMs)));
  EXPECT_TRUE(active->WasActiveLastUpdate);
  // The row exists, but its only candidate id went to "arena", so there is no instance under this
  // reference.
  EXPECT_FALSE(Record().GetActiveLeaderboard("arena_elite"));
}

// Both ids resolve to the row "arena" and, at 30 minutes in, to tick 0. Reference and tick are
// thus equal, and the later id "arena_2" is left out.
TEST_F(StandaloneLeaderboardTest, OfTwoIdsOfOneRepetitionOnlyTheFirstIsKept) {
  rows->AddRow("arena", "hourly");
  localserver::PlayerStateOptions options;
  options.openLeaderboards = {"arena_1", "arena_2"};
  Start(options);
  const auto latest = Record().GetLatestStandaloneLeaderboards();
  ASSERT_EQ(latest.size(), 1u);
  EXPECT_EQ(latest[0]->LeaderboardUniqueId, "arena_1");
}

// The instance is still listed among the latest; only the active lookup refuses it, since both its
// times are Min and the clock is far past them.
TEST_F(StandaloneLeaderboardTest, ARowWithoutItsCalendarGivesTickMinusOneAndIsNeverActive) {
  rows->AddRow("orphan", "no-such-calendar");
  localserver::PlayerStateOptions options;
  options.openLeaderboards = {"orphan_1"};
  Start(options);
  const auto latest = Record().GetLatestStandaloneLeaderboards();
  ASSERT_EQ(latest.size(), 1u);
  EXPECT_EQ(latest[0]->CalendarTick, -1);
  EXPECT_EQ(latest[0]->StartTime, CalendarUtility::Min());
  EXPECT_EQ(latest[0]->FinishTime, CalendarUtility::Min());
  EXPECT_FALSE(Record().GetActiveLeaderboard("orphan"));
}

TEST_F(StandaloneLeaderboardTest, EachClaimedListIsShownOnceAndATickOfAnUnusedCalendarAsksNothing) {
  rows->AddRow("arena", "hourly");
  localserver::PlayerStateOptions options;
  // "war_0" has no row in the table, yet its reward is claimed and shown like the other: a payout
  // doesn't depend on the game data.
  options.readyForPayout = {"arena_0", "war_0"};
  options.rewards["arena_0"] = nlohmann::ordered_json::array({{{"type", 1}, {"subType", 2}, {"amount", 300}}});
  options.rewards["war_0"] = nlohmann::ordered_json::array(
      {{{"type", 4}, {"subType", 0}, {"amount", 1}}, {{"type", 4}, {"subType", 1}, {"amount", 2}}});
  Start(options);
  EXPECT_TRUE(Record().GetLatestStandaloneLeaderboards().empty());  // nothing open: an empty record
  ASSERT_TRUE(harness->RunUntil([&] { return shown.size() == 2; }));
  // Both ids travel in a single request, in the order the server listed them.
  EXPECT_EQ(harness->protocol.Received("ClaimLeaderBoardRewardNetRequest").front()["leaderBoardIds"],
            (nlohmann::ordered_json{"arena_0", "war_0"}));
  EXPECT_EQ(shown[0], (std::vector<data::Obtainable>{{1, 2, 300}}));
  EXPECT_EQ(shown[1], (std::vector<data::Obtainable>{{4, 0, 1}, {4, 1, 2}}));

  // The unused calendar ticks first. The initialization made request one and "hourly" makes
  // request two, so an answer to "other" would show up as a third.
  calendars->ticked.Invoke("other", 3);
  calendars->ticked.Invoke("hourly", 1);
  ASSERT_TRUE(harness->WaitForRequests(2, "GetLeaderboardsNetRequest"));
  // The wait above ends as soon as two requests are seen; these extra frames give a surplus one
  // time to arrive.
  for (int i = 0; i < 5; ++i) harness->Frame();
  EXPECT_EQ(harness->protocol.Received("GetLeaderboardsNetRequest").size(), 2u);
}

// Both bounds are exclusive: the clock stands at +0 ms, then +1 ms, then +1 h, and only the middle
// one is active. No tick or reload comes between the checks, so activity is judged against the
// clock at the time of the lookup.
TEST_F(StandaloneLeaderboardTest, AtTheExactStartOrFinishAnInstanceIsNotActive) {
  rows->AddRow("arena", "hourly");
  localserver::PlayerStateOptions options;
  options.openLeaderboards = {"arena_1"};
  calendars->now = Clock::time_point(std::chrono::milliseconds(kStartMs));
  Start(options);
  EXPECT_FALSE(Record().GetActiveLeaderboard("arena"));
  EXPECT_EQ(Record().GetLatestStandaloneLeaderboards().size(), 1u);
  calendars->now = Clock::time_point(std::chrono::milliseconds(kStartMs + 1));
  EXPECT_TRUE(Record().GetActiveLeaderboard("arena"));
  calendars->now = Clock::time_point(std::chrono::milliseconds(kStartMs + kHourMs));
  EXPECT_FALSE(Record().GetActiveLeaderboard("arena"));
}

TEST(StandaloneLeaderboardInstanceTest, AnActiveInstanceCountsDownToItsFinishAndAnInactiveOneHasNone) {
  const Clock::time_point start{std::chrono::milliseconds(kStartMs)};
  const Clock::time_point finish = start + std::chrono::hours(1);
  // The last argument is the time WasActiveLastUpdate is judged by; it equals the start, which is
  // outside the exclusive range, hence false.
  const standalone::StandaloneLeaderboard board("arena", "arena_1", 0, start, finish, "arena", start);
  EXPECT_FALSE(board.WasActiveLastUpdate);
  EXPECT_FALSE(board.ElapsedTime(start).has_value());
  EXPECT_FALSE(board.ElapsedTime(finish).has_value());
  const auto countdown = board.ElapsedTime(start + std::chrono::minutes(15));
  ASSERT_TRUE(countdown.has_value());
  // Values are in seconds: the whole hour is 3600, and after 15 minutes 3600 - 900 = 2700 remain.
  EXPECT_FLOAT_EQ(countdown->Total(), 3600.0f);
  EXPECT_FLOAT_EQ(countdown->Remaining(), 2700.0f);
}

// The offset is added to the device time to find the tick, and taken off again when a tick's start
// or end is given as device time. The period is duration plus cooldown, here 1 h + 2 h = 3 h.
TEST(CalendarUtilityTest, TicksAndTimesFollowTheRepetitionsAndTheServerOffset) {
  Clock::time_point now = Clock::time_point(std::chrono::milliseconds(kStartMs - 1));
  CalendarUtility utility([] { return std::chrono::milliseconds(1000); }, [&] { return now; });
  data::CalendarData calendar;
  calendar.StartTimeMillisecondsEpochUTC = kStartMs;
  calendar.DurationMilliseconds = kHourMs;
  calendar.RepeatCooldownMilliseconds = 2 * kHourMs;
  calendar.RepeatNumber = 2;
  // Device time -1 ms plus 1000 ms is 999 ms after the start, so repetition 0 is running.
  EXPECT_EQ(utility.GetCurrentTick(&calendar), 0);  // the server is a second ahead
  // -1001 ms plus 1000 ms is still 1 ms before the start, and no repetition has begun.
  now = Clock::time_point(std::chrono::milliseconds(kStartMs - 1001));
  EXPECT_EQ(utility.GetCurrentTick(&calendar), -1);
  now = Clock::time_point(std::chrono::milliseconds(kStartMs + 3 * kHourMs));
  EXPECT_EQ(utility.GetCurrentTick(&calendar), 1);
  // Tick 1 starts at 3 h on the server, which the device clock shows one second earlier.
  EXPECT_EQ(utility.GetStartTimeForCalendarTick(&calendar, 1), Clock::time_point(std::chrono::milliseconds(kStartMs + 3 * kHourMs - 1000)));
  EXPECT_EQ(utility.GetEndTimeForCalendarTick(&calendar, 1), Clock::time_point(std::chrono::milliseconds(kStartMs + 4 * kHourMs - 1000)));
  // A tick beyond the repetitions lies at the end of time and a negative one at its beginning, so
  // comparisons with either need no special case.
  EXPECT_EQ(utility.GetStartTimeForCalendarTick(&calendar, 3), CalendarUtility::Max());
  EXPECT_EQ(utility.GetStartTimeForCalendarTick(&calendar, -1), CalendarUtility::Min());
  EXPECT_EQ(utility.GetCurrentTick(nullptr), -1);
}

}  // namespace
}  // namespace vyk::quillon::playertest
