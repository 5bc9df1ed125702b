/*
 * Works out which occurrence of a repeating calendar is running, when the next one starts and
 * whether one is active. All comparisons are made in server time, which is the device clock plus
 * an offset, in Unix milliseconds. A period is the duration plus the cooldown, and most queries
 * rest on one function that counts the occurrences started by a given moment. Arithmetic saturates
 * at the 64-bit limits, and those limits also serve as answers for "no such time".
 */
#include "player/CalendarUtility.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>
#include <string>

#include <fmt/format.h>

#include "data/text/TimeUtil.h"
#include "log/Debug.h"

namespace vyk::quillon {

using std::chrono::milliseconds;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

int64_t Add(int64_t pA, int64_t pB) {
  int64_t result = 0;
  if (!__builtin_add_overflow(pA, pB, &result)) return result;
  // A sum overflows only when both operands have the same sign, so the sign of pB alone tells the
  // direction.
  return pB > 0 ? kMax : kMin;
}

int64_t Sub(int64_t pA, int64_t pB) {
  int64_t result = 0;
  if (!__builtin_sub_overflow(pA, pB, &result)) return result;
  // A difference overflows only when the signs differ: subtracting a negative runs past the top,
  // subtracting a positive past the bottom.
  return pB < 0 ? kMax : kMin;
}

int64_t Mul(int64_t pA, int64_t pB) {
  int64_t result = 0;
  if (!__builtin_mul_overflow(pA, pB, &result)) return result;
  // Overflow rules out a zero operand, so equal signs mean a product that is too large and unequal
  // signs one that is too small.
  return (pA < 0) == (pB < 0) ? kMax : kMin;
}

void LogUncountable(const data::CalendarData& pCalendar, int64_t pPeriod) {
  static std::mutex lock;
  static std::set<std::string> logged;
  const std::string reference = pCalendar.Reference.value_or(std::string());
  std::lock_guard guard(lock);
  // Each reference is reported once per process; calendars without a reference share the empty one
  // and so a single warning.
  if (!logged.insert(reference).second) return;
  Debug::LogWarning("Calendar", fmt::format("The calendar \"{}\" has the period {} ms; it counts as one occurrence.",
                                            reference, pPeriod));
}

// A device-clock time point of Unix milliseconds, clamped to what the clock can represent.
CalendarUtility::Clock::time_point TimePointOf(int64_t pMilliseconds) {
  using Duration = CalendarUtility::Clock::duration;
  // Converting to a finer clock unit multiplies the value and could overflow, so the bound is
  // taken in milliseconds first. A nanosecond clock gives 9223372036854 ms.
  const auto limit = std::chrono::duration_cast<milliseconds>(Duration::max()).count();
  if (pMilliseconds >= limit) return CalendarUtility::Max();
  if (pMilliseconds <= -limit) return CalendarUtility::Min();
  return CalendarUtility::Clock::time_point(std::chrono::duration_cast<Duration>(milliseconds(pMilliseconds)));
}

}  // namespace

CalendarUtility::CalendarUtility(OffsetSource pServerOffset, DeviceClock pDeviceNow)
    : serverOffset(std::move(pServerOffset)), deviceNow(pDeviceNow ? std::move(pDeviceNow) : DeviceClock(&Clock::now)) {}

void CalendarUtility::SetTimeSpan(milliseconds pTimeDifference) {
  // The fixed value replaces the former offset source, whose later changes are no longer seen.
  serverOffset = [pTimeDifference] { return pTimeDifference; };
}

void CalendarUtility::SetTimeDifferenceInSeconds(float pTimeDifferenceInSecs) {
  const double ms = static_cast<double>(pTimeDifferenceInSecs) * 1000.0;
  int64_t value = 0;
  // Casting NaN or an out-of-range double to an integer is undefined, so these cases are settled
  // before the cast. The bound 9.2e18 lies just inside the 64-bit range; 1.5 s takes the last
  // branch and gives 1500.
  if (std::isnan(ms)) {
    value = 0;
  } else if (ms >= 9.2e18) {
    value = kMax;
  } else if (ms <= -9.2e18) {
    value = kMin;
  } else {
    value = static_cast<int64_t>(ms);
  }
  SetTimeSpan(milliseconds(value));
}

int64_t CalendarUtility::ServerNowMilliseconds() const {
  const int64_t device = std::chrono::duration_cast<milliseconds>(deviceNow().time_since_epoch()).count();
  return Add(device, Offset().count());
}

int64_t CalendarUtility::GetServerTimestamp(int64_t pClientTimestampMillisecs) const {
  return Add(pClientTimestampMillisecs, Offset().count());
}

int64_t CalendarUtility::Period(const data::CalendarData& pCalendar) const {
  const int64_t period = Add(pCalendar.DurationMilliseconds, pCalendar.RepeatCooldownMilliseconds);
  if (period <= 0) LogUncountable(pCalendar, period);
  return period;
}

// Counts the occurrences started up to and including pUntil, capped at RepeatNumber. With start
// 1000, duration 600, cooldown 400 and RepeatNumber 3, the moment 999 gives 0, 1000 and 1999 give
// 1, 2000 gives 2 and 9000 gives 3.
int64_t CalendarUtility::GetTicksUntilServerTimestamp(const data::CalendarData* pCalendar, int64_t pUntil) const {
  if (pCalendar == nullptr) return 0;
  const int64_t start = pCalendar->StartTimeMillisecondsEpochUTC;
  const int64_t repeats = pCalendar->RepeatNumber;
  if (pUntil < start) return 0;
  const int64_t period = Period(*pCalendar);
  // A period of zero or less cannot be divided by, so such a calendar counts as one occurrence
  // from its start on.
  const int64_t count = period <= 0 ? 1 : Add(Sub(pUntil, start) / period, 1);
  return std::min(count, repeats);
}

int64_t CalendarUtility::GetTicksUntil(const data::CalendarData* pCalendar, int64_t pUntilClientTimestampMillisecs) const {
  return GetTicksUntilServerTimestamp(pCalendar, GetServerTimestamp(pUntilClientTimestampMillisecs));
}

int64_t CalendarUtility::GetTicksSinceServerTimestamp(const data::CalendarData* pCalendar, int64_t pSince) const {
  // Counts starts after pSince up to now: in the calendar above, since 1500 and now 3200 give 3 -
  // 1 = 2.
  return GetTicksUntilServerTimestamp(pCalendar, ServerNowMilliseconds()) - GetTicksUntilServerTimestamp(pCalendar, pSince);
}

int64_t CalendarUtility::GetTicksSince(const data::CalendarData* pCalendar, int64_t pSinceClientTimestampMillisecs) const {
  return GetTicksSinceServerTimestamp(pCalendar, GetServerTimestamp(pSinceClientTimestampMillisecs));
}

// Zero-based index of the latest occurrence started, also during its cooldown. It is -1 before the
// start or for a null calendar, and stays at RepeatNumber - 1 once the last one has begun.
int64_t CalendarUtility::GetCurrentTick(const data::CalendarData* pCalendar) const {
  return GetTicksUntilServerTimestamp(pCalendar, ServerNowMilliseconds()) - 1;
}

int64_t CalendarUtility::GetNextTickInMillisecs(const data::CalendarData* pCalendar, int32_t pFutures) const {
  if (pCalendar == nullptr) return kMax;
  const int64_t now = ServerNowMilliseconds();
  const int64_t start = pCalendar->StartTimeMillisecondsEpochUTC;
  if (now < start) return Sub(start, now);
  const int64_t period = Period(*pCalendar);
  if (period <= 0) return kMax;
  const int64_t elapsed = Sub(now, start);
  const int64_t running = elapsed / period;
  const int64_t remainder = elapsed % period;
  // running is not capped, so this holds during the last occurrence and at any later time: nothing
  // follows.
  if (Add(running, 1) >= pCalendar->RepeatNumber) return kMax;
  // With start 1000, period 1000, five repeats and now 2300, the remainder is 300, so the next
  // start is 700 ms away; pFutures 1 gives 1700.
  return Sub(Mul(period, static_cast<int64_t>(pFutures) + 1), remainder);
}

int64_t CalendarUtility::GetPreviousTickInMillisecs(const data::CalendarData* pCalendar) const {
  if (pCalendar == nullptr) return kMin;
  const int64_t now = ServerNowMilliseconds();
  const int64_t start = pCalendar->StartTimeMillisecondsEpochUTC;
  const int64_t period = Period(*pCalendar);
  if (period <= 0) return Sub(start, now);
  const int64_t tick = GetCurrentTick(pCalendar);
  // For a started calendar the result is zero or negative: now 2300 in the same calendar gives
  // 1000 + 1000 - 2300 = -300.
  return Sub(Add(start, Mul(tick, period)), now);
}

float CalendarUtility::GetNextTickInSecs(const data::CalendarData* pCalendar, int32_t pFutures) const {
  const int64_t ms = GetNextTickInMillisecs(pCalendar, pFutures);
  // The "no next occurrence" marker is mapped to FLT_MAX before any conversion could turn it into
  // an ordinary number of seconds.
  return ms == kMax ? FLT_MAX : TimeUtil::FromMillisecondsToSeconds(ms);
}

float CalendarUtility::GetPreviousTickInSecs(const data::CalendarData* pCalendar) const {
  const int64_t ms = GetPreviousTickInMillisecs(pCalendar);
  return ms == kMax ? FLT_MAX : TimeUtil::FromMillisecondsToSeconds(ms);
}

std::optional<library::ElapsedTime> CalendarUtility::GetNextTickElapsedTime(const data::CalendarData* pCalendar,
                                                                            int32_t pFutures) const {
  if (pCalendar == nullptr) return std::nullopt;
  const int64_t next = GetNextTickInMillisecs(pCalendar, pFutures);
  if (next == kMax) return std::nullopt;
  const int64_t period = Add(pCalendar->DurationMilliseconds, pCalendar->RepeatCooldownMilliseconds);
  const float total = static_cast<float>(Mul(period, static_cast<int64_t>(pFutures) + 1)) * 0.001F;
  const float remaining = static_cast<float>(next) * 0.001F;
  return library::ElapsedTime(total, remaining, countdownTime ? *countdownTime : library::Time::Default());
}

std::optional<library::ElapsedTime> CalendarUtility::GetCurrentCalendarIntervalElapsedTime(
    const data::CalendarData* pCalendar) const {
  if (pCalendar == nullptr || !IsActive(pCalendar)) return std::nullopt;
  const int64_t previous = GetPreviousTickInMillisecs(pCalendar);
  const float total = static_cast<float>(pCalendar->DurationMilliseconds) * 0.001F;
  // previous is minus the time already run, so adding it to the duration leaves the rest: 600 -
  // 300 = 300 ms, or 0.3 s.
  const float remaining = static_cast<float>(Add(pCalendar->DurationMilliseconds, previous)) * 0.001F;
  return library::ElapsedTime(total, remaining, countdownTime ? *countdownTime : library::Time::Default());
}

CalendarUtility::Clock::time_point CalendarUtility::GetStartEndTimeForTick(const data::CalendarData* pCalendar,
                                                                           int64_t pTick, bool pIsEndTime) const {
  if (pCalendar == nullptr || pTick < 0) return Min();
  if (pTick >= pCalendar->RepeatNumber) return Max();
  const int64_t period = Period(*pCalendar);
  int64_t ms = Add(pCalendar->StartTimeMillisecondsEpochUTC, period <= 0 ? 0 : Mul(pTick, period));
  if (pIsEndTime) ms = Add(ms, pCalendar->DurationMilliseconds);
  // Subtracting the offset turns server time back into device time, the reverse of
  // GetServerTimestamp: a server time of 3000 with offset 500 is 2500 on the device.
  return TimePointOf(Sub(ms, Offset().count()));
}

bool CalendarUtility::IsActive(const data::CalendarData* pCalendar) const {
  if (pCalendar == nullptr) return false;
  const int64_t now = ServerNowMilliseconds();
  const int64_t start = pCalendar->StartTimeMillisecondsEpochUTC;
  if (now < start) return false;
  // A next start no further away than the cooldown means the current occurrence is over. With
  // duration 600 and cooldown 400, 700 ms to go is active and 400 is not. The last occurrence gets
  // kMax here and is decided by its end time below.
  if (GetNextTickInMillisecs(pCalendar, 0) <= pCalendar->RepeatCooldownMilliseconds) return false;
  const int64_t tick = GetCurrentTick(pCalendar);
  // A RepeatNumber of 0 caps the count at 0, which gives tick -1 and an inactive calendar.
  if (tick < 0 || tick >= pCalendar->RepeatNumber) return false;
  const int64_t period = Period(*pCalendar);
  const int64_t end = Add(Add(start, period <= 0 ? 0 : Mul(tick, period)), pCalendar->DurationMilliseconds);
  return now <= end;
}

}  // namespace vyk::quillon
