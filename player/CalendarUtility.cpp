#include "player/CalendarUtility.h"

namespace vyk::quillon {

using std::chrono::milliseconds;

CalendarUtility::CalendarUtility(OffsetSource pServerOffset, DeviceClock pDeviceNow)
    : serverOffset(std::move(pServerOffset)), deviceNow(pDeviceNow ? std::move(pDeviceNow) : DeviceClock(&Clock::now)) {}

int64_t CalendarUtility::GetCurrentTick(const data::CalendarData* pCalendar) const {
  if (pCalendar == nullptr) return -1;
  const int64_t serverNow =
      std::chrono::duration_cast<milliseconds>(deviceNow().time_since_epoch() + Offset()).count();
  if (serverNow < pCalendar->StartTimeMillisecondsEpochUTC) return -1;
  const int64_t period = pCalendar->DurationMilliseconds + pCalendar->RepeatCooldownMilliseconds;
  if (period <= 0) return 0;
  return (serverNow - pCalendar->StartTimeMillisecondsEpochUTC) / period;
}

CalendarUtility::Clock::time_point CalendarUtility::GetStartTimeForCalendarTick(const data::CalendarData* pCalendar,
                                                                                int64_t pTick) const {
  if (pCalendar == nullptr || pTick < 0) return Min();
  if (pTick > pCalendar->RepeatNumber) return Max();
  const int64_t period = pCalendar->DurationMilliseconds + pCalendar->RepeatCooldownMilliseconds;
  const int64_t serverStart = pCalendar->StartTimeMillisecondsEpochUTC + pTick * period;
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(milliseconds(serverStart) - Offset()));
}

CalendarUtility::Clock::time_point CalendarUtility::GetEndTimeForCalendarTick(const data::CalendarData* pCalendar,
                                                                              int64_t pTick) const {
  const auto start = GetStartTimeForCalendarTick(pCalendar, pTick);
  if (start == Min() || start == Max()) return start;
  return start + std::chrono::duration_cast<Clock::duration>(milliseconds(pCalendar->DurationMilliseconds));
}

}  // namespace vyk::quillon
