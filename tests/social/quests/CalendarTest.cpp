// Calendar arithmetic on a hand-set device clock, and the calendar service's timers on a
// hand-stepped scheduler.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/CalendarUtility.h"
#include "social/quests/calendar/CalendarManager.h"
#include "tests/app/FakeTime.h"
#include "tests/social/quests/QuestTestSupport.h"

namespace vyk::quillon::queststest {
namespace {

using Clock = std::chrono::system_clock;
using std::chrono::milliseconds;
constexpr int64_t S = 1767225600000;  // 2026-01-01 00:00 UTC
constexpr int64_t D = 3600000;        // an hour active
constexpr int64_t C = 7200000;        // two hours of pause
// The time from one start to the next, 10800000 ms or three hours. Occurrence n starts at S + n *
// P.
constexpr int64_t P = D + C;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// The defaults give an hour active and two hours of pause from S, so most tests vary only the
// number of repeats.
data::CalendarData Calendar(int32_t pRepeats, int64_t pStart = S, int64_t pDuration = D, int64_t pCooldown = C) {
  data::CalendarData row;
  row.Reference = std::string("weekly");
  row.StartTimeMillisecondsEpochUTC = pStart;
  row.DurationMilliseconds = pDuration;
  row.RepeatCooldownMilliseconds = pCooldown;
  row.RepeatNumber = pRepeats;
  return row;
}

class CalendarUtilityTest : public ::testing::Test {
 protected:
  void At(int64_t pServerMs) { now = Clock::time_point(milliseconds(pServerMs)); }
  Clock::time_point now = Clock::time_point(milliseconds(S));
  // The second callable reads now at each call, so At moves the time of a utility that is already
  // built.
  CalendarUtility utility{[] { return milliseconds(0); }, [this] { return now; }};
};

TEST_F(CalendarUtilityTest, TicksOffsetsAndActivityAtTheInstantsThatMatter) {
  const auto row = Calendar(3);
  struct Case {
    int64_t at;
    int64_t tick;
    int64_t next;
    int64_t previous;
    bool active;
  };
  // Offsets are relative to the time of asking. The tick is the number of whole periods since S,
  // held at 2 for three repeats and -1 before the start. The previous offset is the current tick's
  // start minus now: at S + 50 * P that is S + 2 * P - (S + 50 * P) = -48 * P. Once the last
  // occurrence has begun there is no next tick, shown as kMax.
  const std::vector<Case> cases = {
      {S - 10, -1, 10, -P + 10, false},         // before the start
      {S, 0, P, 0, true},                       // exactly the start
      {S + D - 1, 0, P - D + 1, -D + 1, true},  // the last active instant
      {S + D, 0, C, -D, false},                 // the end instant is inactive
      {S + P, 1, P, 0, true},                   // the tick of occurrence 1
      {S + 2 * P, 2, kMax, 0, true},            // the last occurrence
      {S + 2 * P + D, 2, kMax, -D, true},       // its end instant still counts
      {S + 2 * P + D + 1, 2, kMax, -D - 1, false},
      {S + 50 * P, 2, kMax, -48 * P, false},  // long after the end
  };
  for (const auto& c : cases) {
    At(c.at);
    EXPECT_EQ(utility.GetCurrentTick(&row), c.tick) << c.at - S;
    EXPECT_EQ(utility.GetNextTickInMillisecs(&row), c.next) << c.at - S;
    EXPECT_EQ(utility.GetPreviousTickInMillisecs(&row), c.previous) << c.at - S;
    EXPECT_EQ(utility.IsActive(&row), c.active) << c.at - S;
  }
  At(S);
  // Counts the starts up to and including the timestamp: S itself gives 1, and a hundred periods
  // on the count stops at the three repeats.
  EXPECT_EQ(utility.GetTicksUntilServerTimestamp(&row, S), 1);
  EXPECT_EQ(utility.GetTicksUntilServerTimestamp(&row, S + 100 * P), 3);
  At(S - 10);
  EXPECT_EQ(utility.GetNextTickInMillisecs(&row, 5), 10) << "the futures do not apply before the start";
}

TEST_F(CalendarUtilityTest, FuturesCountdownsAndDatesOfTicks) {
  const auto row = Calendar(4);
  At(S + 10);
  // The argument skips further ticks. The next start is S + P, one more is S + 2 * P, and 10 ms
  // have already gone.
  EXPECT_EQ(utility.GetNextTickInMillisecs(&row, 1), 2 * P - 10);
  EXPECT_FLOAT_EQ(utility.GetNextTickInSecs(&row, 0), static_cast<float>(P - 10) / 1000.0F);
  library::testing::FakeTime time;
  // The elapsed-time results below count down on this clock, so it is set before they are asked
  // for.
  utility.SetCountdownTime(&time);
  const auto next = utility.GetNextTickElapsedTime(&row, 1);
  ASSERT_TRUE(next.has_value());
  // The total is two full periods, 21600 seconds, and is not shortened by the 10 ms already past.
  EXPECT_FLOAT_EQ(next->Total(), static_cast<float>(2 * P) * 0.001F);
  const auto interval = utility.GetCurrentCalendarIntervalElapsedTime(&row);
  ASSERT_TRUE(interval.has_value());
  EXPECT_FLOAT_EQ(interval->Total(), 3600.0F);
  EXPECT_FLOAT_EQ(interval->Remaining(), 3599.99F);
  At(S + D + 5);
  // At S + D + 5 the calendar is in its pause, so there is no running interval to return.
  EXPECT_FALSE(utility.GetCurrentCalendarIntervalElapsedTime(&row).has_value());
  EXPECT_EQ(utility.GetStartTimeForCalendarTick(&row, 2), Clock::time_point(milliseconds(S + 2 * P)));
  EXPECT_EQ(utility.GetEndTimeForCalendarTick(&row, 2), Clock::time_point(milliseconds(S + 2 * P + D)));
  // With four repeats the ticks are 0 to 3, so 4 is past the end and gives Max, while -1 and a
  // missing row give Min.
  EXPECT_EQ(utility.GetStartTimeForCalendarTick(&row, 4), CalendarUtility::Max());
  EXPECT_EQ(utility.GetStartTimeForCalendarTick(&row, -1), CalendarUtility::Min());
  EXPECT_EQ(utility.GetStartTimeForCalendarTick(nullptr, 0), CalendarUtility::Min());
}

TEST_F(CalendarUtilityTest, TheServerOffsetMovesNowAndTheDeviceDates) {
  const auto row = Calendar(3);
  utility.SetTimeSpan(milliseconds(60000));
  // Server time is device time plus the offset, so a device one minute before S is exactly at the
  // start.
  At(S - 60000);
  EXPECT_EQ(utility.GetServerTimestamp(5), 60005);
  EXPECT_EQ(utility.GetCurrentTick(&row), 0);
  // A date handed back is in device time, so the offset is taken off again.
  EXPECT_EQ(utility.GetStartTimeForCalendarTick(&row, 1), Clock::time_point(milliseconds(S + P - 60000)));
  // The timestamp is a device time too: it means S - 1 on the server, and the start at S lies
  // between it and now.
  EXPECT_EQ(utility.GetTicksSince(&row, S - 60000 - 1), 1);
  utility.SetTimeDifferenceInSeconds(-1.5F);
  EXPECT_EQ(utility.OffsetMilliseconds(), -1500);
}

TEST_F(CalendarUtilityTest, RowsTheArithmeticCannotCountAreSafe) {
  At(S + 5);
  EXPECT_EQ(utility.GetCurrentTick(nullptr), -1);
  EXPECT_EQ(utility.GetNextTickInMillisecs(nullptr), kMax);
  EXPECT_EQ(utility.GetNextTickInSecs(nullptr), FLT_MAX);
  EXPECT_EQ(utility.GetPreviousTickInMillisecs(nullptr), kMin);
  EXPECT_FALSE(utility.IsActive(nullptr));
  const auto none = Calendar(0);
  EXPECT_EQ(utility.GetCurrentTick(&none), -1);
  EXPECT_FALSE(utility.IsActive(&none));
  // A period of 0 or below is one occurrence at the start.
  for (const auto& row : {Calendar(5, S, 0, 0), Calendar(5, S, 10, -20)}) {
    EXPECT_EQ(utility.GetCurrentTick(&row), 0);
    // The second row's period is 10 - 20 = -10. Dividing by zero or by a negative period has to be
    // avoided, so the five repeats are ignored and no next tick exists.
    EXPECT_EQ(utility.GetNextTickInMillisecs(&row), kMax);
    EXPECT_EQ(utility.GetTicksUntilServerTimestamp(&row, S + 1000000), 1);
  }
  // A start near the largest value neither wraps nor throws.
  const auto late = Calendar(1000, kMax - 10, D, C);
  EXPECT_EQ(utility.GetCurrentTick(&late), -1);
  // Before the start the result is simply start minus now, which fits. Adding a period to this
  // start would overflow.
  EXPECT_EQ(utility.GetNextTickInMillisecs(&late), kMax - 10 - (S + 5));
  EXPECT_EQ(utility.GetStartTimeForCalendarTick(&late, 999), CalendarUtility::Max());
  // The device clock cannot go that far; the server offset can.
  utility.SetTimeSpan(milliseconds(kMax - 5 - (S + 5)));
  EXPECT_EQ(utility.GetCurrentTick(&late), 0);
  // The server time is now kMax - 5, five ms after the start, so P - 5 remains although the next
  // start itself lies beyond the largest value.
  EXPECT_EQ(utility.GetNextTickInMillisecs(&late), P - 5);
  const auto early = Calendar(1000, kMin + 10, D, C);
  // From kMin + 10 to kMax is more than a signed 64-bit difference can hold, and the count must
  // still stop at the 1000 repeats.
  EXPECT_EQ(utility.GetTicksUntilServerTimestamp(&early, kMax), 1000);
}

class CalendarManagerTest : public ::testing::Test {
 protected:
  // Tests fill in the calendars and set now before calling this. The recording subscriber is added
  // before InitializeManager, so it is in place when the first timer is armed.
  void Start() {
    manager = std::make_shared<calendar::CalendarManager>(data, loop, nullptr, &time, [this] { return now; });
    manager->SubscribeCalendarTicked(
        ICalendarManager::CalendarTickedEvent::SimpleDelegate([this](const std::string& pRef, int32_t pTick) {
          ticks.emplace_back(pRef, pTick);
        }));
    manager->InitializeManager();
  }
  // Moves both clocks on by the milliseconds and steps the scheduler.
  void Advance(int64_t pMilliseconds) { Advance(pMilliseconds, pMilliseconds); }
  // The device clock and the scheduler's real time apart (a float delay runs out early).
  void Advance(int64_t pDeviceMilliseconds, int64_t pRealMilliseconds) {
    // Both clocks move before the scheduler runs, so a timer that fires already sees the new
    // device time when it works out the tick.
    now += milliseconds(pDeviceMilliseconds);
    time.Advance(static_cast<float>(pRealMilliseconds) / 1000.0F);
    manager->Scheduler().Update();
  }

  std::shared_ptr<QuestGameData> data = std::make_shared<QuestGameData>();
  std::shared_ptr<library::testing::FakeMainLoop> loop = std::make_shared<library::testing::FakeMainLoop>();
  library::testing::FakeTime time;
  Clock::time_point now = Clock::time_point(milliseconds(S - 3600000));
  std::shared_ptr<calendar::CalendarManager> manager;
  std::vector<std::pair<std::string, int32_t>> ticks;
};

TEST_F(CalendarManagerTest, EachTickIsAnnouncedOnceAndTheChainEndsAfterTheLast) {
  // The second calendar ran for one second two hours before S. The fixture starts one hour before
  // S, so it is already over.
  data->calendars.calendars = {Calendar(3, S, 1000, 1000), Calendar(1, S - 7200000, 1000, 0)};
  data->calendars.calendars[1].Reference = std::string("past");
  Start();
  EXPECT_EQ(manager->ArmedCount(), 1U) << "the past one-shot calendar gets no timer";
  Advance(3600000 - 1);
  EXPECT_TRUE(ticks.empty());
  Advance(10);
  EXPECT_EQ(ticks, (std::vector<std::pair<std::string, int32_t>>{{"weekly", 0}}));
  // Float rounding makes a timer fire a little early: it re-arms without announcing.
  for (int i = 0; i < 40; ++i) Advance(100);
  // The loop carries the device clock from S + 9 to S + 4009, past the starts at S + 2000 and S +
  // 4000, which adds ticks 1 and 2 to tick 0.
  EXPECT_EQ(ticks.size(), 3U);
  EXPECT_EQ(ticks[1].second, 1);
  EXPECT_EQ(ticks[2].second, 2);
  EXPECT_EQ(manager->ArmedCount(), 0U);
  EXPECT_TRUE(manager->IsActive("weekly")) << "inside the last occurrence";
}

TEST_F(CalendarManagerTest, ATimerThatRunsOutBeforeItsTickReArmsWithoutAnnouncing) {
  data->calendars.calendars = {Calendar(3, S, 1000, 1000)};
  now = Clock::time_point(milliseconds(S - 10));
  Start();
  // The scheduler's time gains 30 ms while the device stays at S - 10. The timer runs out, but the
  // device clock decides whether the tick has come.
  Advance(0, 30);  // the timer runs while the device clock is still before the tick
  EXPECT_TRUE(ticks.empty());
  EXPECT_EQ(manager->ArmedCount(), 1U);
  Advance(30, 30);
  EXPECT_EQ(ticks, (std::vector<std::pair<std::string, int32_t>>{{"weekly", 0}}));
  Advance(0, 30);
  EXPECT_EQ(ticks.size(), 1U) << "the same tick is not announced twice";
}

TEST_F(CalendarManagerTest, MissedTicksAreAnnouncedOnceWithTheCurrentNumber) {
  data->calendars.calendars = {Calendar(10, S, 1000, 1000)};
  now = Clock::time_point(milliseconds(S + 500));
  Start();
  Advance(7000);  // ticks 1 to 3 fell due while no frame ran
  // At S + 7500 the tick is 7500 / 2000 = 3. It comes once with the current number, ticks 1 and 2
  // are not made up, and tick 0, already running at the start, is not announced.
  EXPECT_EQ(ticks, (std::vector<std::pair<std::string, int32_t>>{{"weekly", 3}}));
  // The time is 1500 ms into occurrence 3, past its active 1000 ms.
  EXPECT_TRUE(manager->IsActive("weekly") == false);
  EXPECT_FALSE(manager->IsActive("missing"));
}

TEST_F(CalendarManagerTest, AThrowingSubscriberIsLoggedAndLaterSubscribersStillHearTheTick) {
  data->calendars.calendars = {Calendar(3, S, 1000, 1000)};
  now = Clock::time_point(milliseconds(S - 10));
  Start();
  int later = 0;
  // Added between the recording subscriber and the counting one, so the count shows that the
  // exception did not end the round.
  manager->SubscribeCalendarTicked(ICalendarManager::CalendarTickedEvent::SimpleDelegate(
      [](const std::string&, int32_t) { throw std::runtime_error("subscriber broke"); }));
  manager->SubscribeCalendarTicked(
      ICalendarManager::CalendarTickedEvent::SimpleDelegate([&](const std::string&, int32_t) { ++later; }));
  Advance(20);
  EXPECT_EQ(ticks.size(), 1U);
  EXPECT_EQ(later, 1);
  manager->ResetManager();
  // Five seconds would take the clock past the starts of ticks 1 and 2, so any timer left over
  // from before the reset would be noticed.
  Advance(5000);
  EXPECT_EQ(ticks.size(), 1U) << "no announcement after a reset until the job runs again";
}

}  // namespace
}  // namespace vyk::quillon::queststest
