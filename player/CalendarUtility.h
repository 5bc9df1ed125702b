#pragma once
// CalendarUtility: the arithmetic of repeating calendars (data::CalendarData), on the device
// clock shifted by the server clock offset (the server clock minus the device clock). With
// S = the start, D = the duration, C = the cooldown, P = D + C and R = the repeat number,
// occurrence k (0 <= k < R) ticks at S + k*P (server-clock Unix milliseconds), is active for D
// and then pauses for C. "now" is the device clock plus the offset, read afresh by each call.
//
//   GetTicksUntilServerTimestamp(row, T)  occurrences ticked at or before T, at most R
//   GetCurrentTick(row)                   ticks until now - 1 (-1 before S and for no row)
//   GetNextTickInMillisecs(row, f)        ms to the tick of occurrence n + 1 + f (n: the one
//                                         now running), S - now before S; Max64 when none
//   GetPreviousTickInMillisecs(row)       ms (<= 0) to the current occurrence's tick; Min64
//                                         for no row
//   ...InSecs                             the same in float seconds (Max64 -> FLT_MAX)
//   GetNextTickElapsedTime / GetCurrentCalendarIntervalElapsedTime   countdown records
//   GetStartTimeForCalendarTick(row, t)   the device-clock start; Min() for no row or t < 0,
//   GetEndTimeForCalendarTick(row, t)     Max() for t >= R; the end is the start plus D
//   IsActive(row)                         from each tick for D ms (the end instant inactive,
//                                         except in the last occurrence, which includes it)
//
// Rows the arithmetic cannot count are made safe: a period of 0 or below counts as one
// occurrence at S (logged once per calendar), and every sum and product saturates at the 64-bit
// limits instead of wrapping. All arithmetic is signed 64-bit.
//
// Both clocks are injectable. Any thread (stateless but for the clocks and the offset).

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/ITime.h"
#include "records/CalendarGameDataStorage.h"

namespace vyk::quillon {

class CalendarUtility {
 public:
  using Clock = std::chrono::system_clock;
  // The server clock minus the device clock.
  using OffsetSource = std::function<std::chrono::milliseconds()>;
  using DeviceClock = std::function<Clock::time_point()>;

  explicit CalendarUtility(OffsetSource pServerOffset = {}, DeviceClock pDeviceNow = {});

  static Clock::time_point Min() { return Clock::time_point::min(); }
  static Clock::time_point Max() { return Clock::time_point::max(); }

  // A fixed offset from now on (replacing an offset source).
  void SetTimeSpan(std::chrono::milliseconds pTimeDifference);
  void SetTimeDifferenceInSeconds(float pTimeDifferenceInSecs);
  // The countdown records' time source; Time::Default() unless set.
  void SetCountdownTime(library::ITime* pTime) { countdownTime = pTime; }

  int64_t OffsetMilliseconds() const { return Offset().count(); }
  int64_t ServerNowMilliseconds() const;
  int64_t GetServerTimestamp(int64_t pClientTimestampMillisecs) const;

  int64_t GetTicksUntilServerTimestamp(const data::CalendarData* pCalendar, int64_t pUntilServerTimestampMillisecs) const;
  int64_t GetTicksUntil(const data::CalendarData* pCalendar, int64_t pUntilClientTimestampMillisecs) const;
  int64_t GetTicksSinceServerTimestamp(const data::CalendarData* pCalendar, int64_t pSinceTimestampMillisecs) const;
  int64_t GetTicksSince(const data::CalendarData* pCalendar, int64_t pSinceClientTimestampMillisecs) const;
  int64_t GetCurrentTick(const data::CalendarData* pCalendar) const;

  int64_t GetNextTickInMillisecs(const data::CalendarData* pCalendar, int32_t pFutures = 0) const;
  float GetNextTickInSecs(const data::CalendarData* pCalendar, int32_t pFutures = 0) const;
  int64_t GetPreviousTickInMillisecs(const data::CalendarData* pCalendar) const;
  float GetPreviousTickInSecs(const data::CalendarData* pCalendar) const;

  std::optional<library::ElapsedTime> GetNextTickElapsedTime(const data::CalendarData* pCalendar, int32_t pFutures = 0) const;
  std::optional<library::ElapsedTime> GetCurrentCalendarIntervalElapsedTime(const data::CalendarData* pCalendar) const;

  Clock::time_point GetStartEndTimeForTick(const data::CalendarData* pCalendar, int64_t pTick, bool pIsEndTime) const;
  Clock::time_point GetStartTimeForCalendarTick(const data::CalendarData* pCalendar, int64_t pTick) const {
    return GetStartEndTimeForTick(pCalendar, pTick, false);
  }
  Clock::time_point GetEndTimeForCalendarTick(const data::CalendarData* pCalendar, int64_t pTick) const {
    return GetStartEndTimeForTick(pCalendar, pTick, true);
  }

  bool IsActive(const data::CalendarData* pCalendar) const;

  Clock::time_point DeviceNow() const { return deviceNow(); }

 private:
  std::chrono::milliseconds Offset() const { return serverOffset ? serverOffset() : std::chrono::milliseconds(0); }
  int64_t Period(const data::CalendarData& pCalendar) const;

  OffsetSource serverOffset;
  DeviceClock deviceNow;
  library::ITime* countdownTime = nullptr;
};

}  // namespace vyk::quillon
