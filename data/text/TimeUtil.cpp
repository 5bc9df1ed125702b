/*
 * Converts between epoch milliseconds, time points and float seconds, and picks the unit in which
 * a duration is best expressed. The unit functions build on each other: the thresholds choose a
 * unit, the table gives its length, and the amount and the next division are derived from both.
 */
#include "data/text/TimeUtil.h"

#include <ctime>
#include <limits>

#include "core/SaturatingCast.h"

namespace vyk::quillon {

namespace {
// Indexed by the numeric value of TimeUnit, so the order must follow the enumeration; entry 0
// belongs to NONE.
constexpr int32_t kUnitSeconds[] = {0, 1, 60, 3600, 86400, 604800, 2629746, 31556952};

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  // A sum can only overflow when both operands have the same sign, so the sign of b alone tells
  // which limit was passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return sum;
}
}  // namespace

TimeUtil::DateTime TimeUtil::FromEpochTimeInMilliseconds(int64_t pUnixTime) {
  return DateTime(std::chrono::milliseconds(pUnixTime));
}

TimeUtil::DateTime TimeUtil::UnixTimeStampToDateTime(int64_t pUnixTimeStamp) {
  const std::time_t seconds = static_cast<std::time_t>(pUnixTimeStamp / 1000);
  std::tm local{};
  int64_t offset = 0;
  // The whole seconds serve only to look up the zone offset; the milliseconds come from the
  // untouched input. If the lookup fails the offset stays 0 and the result is UTC.
  if (localtime_r(&seconds, &local) != nullptr) offset = static_cast<int64_t>(local.tm_gmtoff) * 1000;
  return DateTime(std::chrono::milliseconds(SaturatingAdd(pUnixTimeStamp, offset)));
}

int64_t TimeUtil::GetEpochTimeInMilliseconds(DateTime pDateTimeUtc) { return pDateTimeUtc.time_since_epoch().count(); }

int64_t TimeUtil::GetTimePastBetweenInSeconds(int64_t pUnixTime, DateTime pDateTime) {
  const int64_t now = pDateTime.time_since_epoch().count();
  int64_t difference = 0;
  if (__builtin_sub_overflow(now, pUnixTime, &difference)) {
    // The difference overflows only when the operands have opposite signs, so a negative pUnixTime
    // means the result was too large.
    difference = pUnixTime < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return difference / 1000;
}

float TimeUtil::FromMillisecondsToSeconds(int64_t pMilliseconds) {
  // Whole seconds and remainder are converted separately, so a large count does not lose its
  // milliseconds before the division. 1500 gives 1 + 0.5, and -1500 gives -1 - 0.5.
  return static_cast<float>(pMilliseconds / 1000) + static_cast<float>(pMilliseconds % 1000) / 1000.0F;
}

TimeUtil::DateTime TimeUtil::GetDateTimeFromUtcNow(float pDelta) {
  const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(Clock::now());
  // The offset is held in 32-bit milliseconds, so it is capped at about 24.8 days either way.
  const int32_t delta = library::SaturatingCast<int32_t>(pDelta * 1000.0F);
  return DateTime(std::chrono::milliseconds(SaturatingAdd(now.time_since_epoch().count(), delta)));
}

std::chrono::milliseconds TimeUtil::GetTimespanFromSeconds(float pSeconds) {
  const int32_t whole = library::SaturatingCast<int32_t>(pSeconds);
  // 2.25 splits into 2 and 250, giving 2250 ms. Both parts are limited to 32 bits, so the 64-bit
  // sum cannot overflow.
  const int32_t fraction = library::SaturatingCast<int32_t>((pSeconds - static_cast<float>(whole)) * 1000.0F);
  return std::chrono::milliseconds(static_cast<int64_t>(whole) * 1000 + fraction);
}

TimeUtil::TimeUnit TimeUtil::GetSignificantTimeUnitOf(int32_t pSeconds) {
  // Negative durations also end up here as SECONDS. NONE is never returned, which keeps the
  // divisor in GetSignificantTimeAmount from being 0.
  if (pSeconds < SecondsInMinute) return TimeUnit::SECONDS;
  if (pSeconds < SecondsInHour) return TimeUnit::MINUTES;
  if (pSeconds < SecondsInDay) return TimeUnit::HOURS;
  if (pSeconds < SecondsInWeek) return TimeUnit::DAYS;
  if (pSeconds < SecondsInAverageGregorianMonth) return TimeUnit::WEEKS;
  if (pSeconds < SecondsInAverageGregorianYear) return TimeUnit::MONTHS;
  return TimeUnit::YEARS;
}

TimeUtil::TimeUnit TimeUtil::GetSignificantTimeAmount(int32_t pSeconds, int32_t& pTime) {
  const TimeUnit unit = GetSignificantTimeUnitOf(pSeconds);
  // 7200 falls in HOURS and yields 2; the remainder is dropped.
  pTime = pSeconds / GetSecondsInTimeUnit(unit);
  return unit;
}

int32_t TimeUtil::GetSecondsInTimeUnit(TimeUnit pTimeUnit) {
  const auto index = static_cast<int32_t>(pTimeUnit);
  if (index < 0 || index > 7) return std::numeric_limits<int32_t>::max();
  return kUnitSeconds[index];
}

int32_t TimeUtil::GetNextTimeDivision(int32_t pSeconds, TimeUnit pMinimum) {
  const TimeUnit unit = GetSignificantTimeUnitOf(pSeconds);
  int32_t next = 0;
  if (__builtin_add_overflow(pSeconds, GetSecondsInTimeUnit(unit), &next)) next = std::numeric_limits<int32_t>::max();
  const TimeUnit nextUnit = GetSignificantTimeUnitOf(next);
  const int32_t minimum = GetSecondsInTimeUnit(pMinimum);
  if (pSeconds < minimum) return minimum;
  // Where one more unit crosses into a larger one, the result is the start of that larger unit:
  // 3590 plus 60 is 3650, which counts in hours, so 3600 is returned. A pSeconds of 30 with a
  // minimum of MINUTES has already returned 60 above.
  return nextUnit == unit ? next : GetSecondsInTimeUnit(nextUnit);
}

}  // namespace vyk::quillon
