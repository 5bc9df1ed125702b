#pragma once
// TimeUtil: time conversions of the client. Server times are 64-bit milliseconds since the Unix
// epoch (1970-01-01 00:00:00 UTC); client clock times are float seconds; a duration reduces to
// its most significant unit for the time-ago and duration texts.
//
// Guarantees:
//   - Every conversion is defined for every input: products and sums that would leave the
//     32- or 64-bit range saturate (a float beyond the range gives the nearest limit, NaN 0)
//     instead of overflowing.
//   - A month is the average Gregorian month (2629746 s), a year the average Gregorian year
//     (31556952 s).
//
// Pure functions, any thread (the local time zone is read from the C library).

#include <chrono>
#include <cstdint>

namespace vyk::quillon {

class TimeUtil {
 public:
  using Clock = std::chrono::system_clock;
  using DateTime = std::chrono::time_point<Clock, std::chrono::milliseconds>;

  static constexpr int32_t MillisecondsInSecond = 1000;
  static constexpr int32_t SecondsInMinute = 60;
  static constexpr int32_t SecondsInHour = 3600;
  static constexpr int32_t SecondsInDay = 86400;
  static constexpr int32_t SecondsInWeek = 604800;
  static constexpr int32_t SecondsInAverageGregorianMonth = 2629746;
  static constexpr int32_t SecondsInAverageGregorianYear = 31556952;

  enum class TimeUnit : int32_t { NONE = 0, SECONDS = 1, MINUTES = 2, HOURS = 3, DAYS = 4, WEEKS = 5, MONTHS = 6, YEARS = 7 };

  // The epoch plus the milliseconds, as a UTC time.
  static DateTime FromEpochTimeInMilliseconds(int64_t pUnixTime);
  // The same instant as the device's local wall-clock time (its offset from UTC applied).
  static DateTime UnixTimeStampToDateTime(int64_t pUnixTimeStamp);
  static int64_t GetEpochTimeInMilliseconds(DateTime pDateTimeUtc);
  // (pDateTime - epoch in milliseconds - pUnixTime) / 1000, truncated toward zero.
  static int64_t GetTimePastBetweenInSeconds(int64_t pUnixTime, DateTime pDateTime);
  static float FromMillisecondsToSeconds(int64_t pMilliseconds);
  static DateTime GetDateTimeFromUtcNow(float pDelta);
  static std::chrono::milliseconds GetTimespanFromSeconds(float pSeconds);

  static TimeUnit GetSignificantTimeUnitOf(int32_t pSeconds);
  static TimeUnit GetSignificantTimeAmount(int32_t pSeconds, int32_t& pTime);
  // The unit's length in seconds; 2147483647 for a value outside the enumeration.
  static int32_t GetSecondsInTimeUnit(TimeUnit pTimeUnit);
  // The next point at which a time-ago grouping of pSeconds changes.
  static int32_t GetNextTimeDivision(int32_t pSeconds, TimeUnit pMinimum);
};

}  // namespace vyk::quillon
