#pragma once
// CalendarUtility: the arithmetic of repeating calendars (data::CalendarData), on the device
// clock shifted by the server clock offset. A repetition `tick` starts at
//   calendar start + tick x (duration + cooldown)
// (server-clock Unix milliseconds) and lasts the calendar's duration.
//
//   GetCurrentTick(row)                 0 for the first repetition, -1 before the start and
//                                       for a missing row.
//   GetStartTimeForCalendarTick(row, t) the device-clock start; Min() for a missing row or a
//                                       negative tick, Max() for a tick past the repetition
//                                       count.
//   GetEndTimeForCalendarTick(row, t)   the start plus the duration (Min()/Max() as above).
//
// Both clocks are injectable. Any thread (stateless but for the clocks).

#include <chrono>
#include <cstdint>
#include <functional>

#include "data/CalendarGameDataStorage.h"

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

  int64_t GetCurrentTick(const data::CalendarData* pCalendar) const;
  Clock::time_point GetStartTimeForCalendarTick(const data::CalendarData* pCalendar, int64_t pTick) const;
  Clock::time_point GetEndTimeForCalendarTick(const data::CalendarData* pCalendar, int64_t pTick) const;
  Clock::time_point DeviceNow() const { return deviceNow(); }

 private:
  std::chrono::milliseconds Offset() const { return serverOffset ? serverOffset() : std::chrono::milliseconds(0); }

  OffsetSource serverOffset;
  DeviceClock deviceNow;
};

}  // namespace vyk::quillon
