/*
 * Runs a self-renewing chain of timers, one link at a time for each calendar row.
 * InitializeManager records each row's current tick and arms its first timer through
 * ScheduleCalendar. When a timer runs out, CalendarTickedCallback compares the tick with the
 * recorded one, raises the event if it has grown, and arms the next timer. The row's address ties
 * the steps together, as both the timer parameter and the key of announcedTicks, so rows must stay
 * in place while timers are armed.
 */
#include "social/quests/calendar/CalendarManager.h"

#include <cfloat>

#include <fmt/format.h>

#include "data/core/CalendarGameData.h"
#include "log/Debug.h"

namespace vyk::quillon::calendar {

namespace {
constexpr std::string_view kFilter = "Calendar";
}

// The scheduler is built from the mainLoopUtility member, not from the parameter, which has been
// moved from by then. This relies on the member being declared before the scheduler.
CalendarManager::CalendarManager(std::shared_ptr<IGameData> pGameData,
                                 std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                 std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                                 library::ITime* pTime, quillon::CalendarUtility::DeviceClock pDeviceNow)
    : gameData(std::move(pGameData)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      serverTimeManager(std::move(pServerTimeManager)),
      scheduler(mainLoopUtility, pTime),
      calendarUtility({}, std::move(pDeviceNow)) {
  calendarUtility.SetTimeSpan(std::chrono::milliseconds(0));
  scheduleCallbackCached = [this](const std::any& pParameter) { CalendarTickedCallback(pParameter); };
}

const std::vector<MethodDeclaration<CalendarManager>>& CalendarManager::StartupMethods() {
  static const std::vector<MethodDeclaration<CalendarManager>> table = {
      {"InitializeManager", &CalendarManager::InitializeManager,
       InitializingMethodAttribute(std::string(JOB_NAME), InitializingFlag::RegularManager, 1, {"SERVER_TIME_MANAGER_READY"}),
       std::nullopt},
      {"ResetManager", &CalendarManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void CalendarManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  if (serverTimeManager) calendarUtility.SetTimeSpan(serverTimeManager->GetClientServerTimeDifference());
  announcedTicks.clear();
  int32_t armed = 0;
  if (const auto table = gameData ? gameData->Calendar() : nullptr) {
    for (const auto& row : table->GetAllCalendars()) {
      // Recorded before arming, so the callback has a baseline and does not announce the
      // occurrence already running.
      announcedTicks[&row] = calendarUtility.GetCurrentTick(&row);
      const size_t before = static_cast<size_t>(scheduler.PendingCount());
      ScheduleCalendar(&row);
      // ScheduleCalendar returns nothing, so a grown pending count is the sign that the row really
      // got a timer.
      if (static_cast<size_t>(scheduler.PendingCount()) > before) ++armed;
    }
  }
  Debug::Log(kFilter, fmt::format("{} calendars armed (server offset {} ms).", armed, calendarUtility.OffsetMilliseconds()));
  FinishInitialization();
}

void CalendarManager::ResetManager() {
  // Timers and recorded ticks go together, as both hold row addresses.
  scheduler.Clear();
  announcedTicks.clear();
  ResetInitialization();
}

bool CalendarManager::IsActive(const std::string& pCalendarName) const {
  const auto table = gameData ? gameData->Calendar() : nullptr;
  const auto* row = table ? table->GetFromReference(pCalendarName) : nullptr;
  return row != nullptr && calendarUtility.IsActive(row);
}

void CalendarManager::ScheduleCalendar(const data::CalendarData* pCalendar) {
  if (pCalendar == nullptr) return;
  const int64_t milliseconds = calendarUtility.GetNextTickInMillisecs(pCalendar, 0);
  // The maximum value marks a calendar without a further tick; its chain of timers ends here.
  if (milliseconds == std::numeric_limits<int64_t>::max()) return;
  // One millisecond past the tick, so that a timer on time finds the new occurrence begun.
  const double seconds = (static_cast<double>(milliseconds) + 1.0) / 1000.0;
  // The bound keeps the narrowing to float in range. A tick 1500 ms away is scheduled after 1.501
  // s.
  scheduler.Schedule(static_cast<float>(std::min(seconds, static_cast<double>(FLT_MAX))), std::any(pCalendar),
                     scheduleCallbackCached);
}

void CalendarManager::CalendarTickedCallback(const std::any& pParameter) {
  // The cast matches only the exact pointer type that ScheduleCalendar stores; anything else
  // yields null and is ignored.
  const auto* const* row = std::any_cast<const data::CalendarData*>(&pParameter);
  if (row == nullptr || *row == nullptr) return;
  const data::CalendarData& calendar = **row;
  const int64_t tick = calendarUtility.GetCurrentTick(&calendar);
  auto& announced = announcedTicks[&calendar];
  // With 4 recorded, an early timer still reads 4 and only re-arms, while a late one reading 7
  // announces 7 once and skips 5 and 6.
  if (tick > announced) {
    announced = tick;
    OnCalendarTicked(calendar, tick);
  }
  ScheduleCalendar(&calendar);
}

void CalendarManager::OnCalendarTicked(const data::CalendarData& pCalendar, int64_t pTick) {
  const std::string reference = pCalendar.Reference.value_or(std::string());
  Debug::Log(kFilter, fmt::format("Calendar \"{}\" ticked: occurrence {}.", reference, pTick));
  if (calendarTicked.Empty()) return;
  calendarTicked.Invoke(reference, static_cast<int32_t>(pTick));
}

}  // namespace vyk::quillon::calendar
