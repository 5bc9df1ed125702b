#pragma once
// CalendarManager: tells the game when an occurrence of a calendar begins. Its start-up job
// ("CALENDAR_MANAGER_READY") takes the server clock offset and arms one timer per calendar row
// aimed at the row's next tick; when a timer runs out it raises CalendarTicked(reference, tick)
// and arms the timer for the following tick. A calendar whose last occurrence has begun gets no
// timer. IsActive(name) and the shared CalendarUtility answer before the job too (offset 0).
//
// Guarantees:
//   - Each tick is announced once. Timers are armed from the millisecond offset; a timer that
//     runs before its tick (float rounding) re-arms for the rest without announcing, so a tick
//     number is never announced twice. Ticks missed while no frame ran are announced once, with
//     the current number.
//   - The occurrence running at start-up is not announced.
//   - Subscribers are called in subscription order; one that throws is logged and the others
//     are still called. Subscription is safe from any thread.
//   - A reset drops every timer (the subscribers stay); the next start-up arms them again.
//
// Main thread only, except subscription.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/runtime/DefaultScheduler.h"
#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "core/IMainLoopUtility.h"
#include "core/TypeName.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/IDisposable.h"
#include "player/ICalendarManager.h"
#include "social/quests/SubscriberList.h"

namespace vyk::quillon::calendar {

class CalendarManager final : public BaseGameManager, public ICalendarManager, public di::IDisposable {
 public:
  static constexpr std::string_view JOB_NAME = "CALENDAR_MANAGER_READY";

  CalendarManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                  std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager, library::ITime* pTime = nullptr,
                  quillon::CalendarUtility::DeviceClock pDeviceNow = {});

  static const std::vector<MethodDeclaration<CalendarManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();

  const quillon::CalendarUtility& CalendarUtility() const override { return calendarUtility; }
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { calendarTicked.Subscribe(pHandler); }
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override {
    calendarTicked.Unsubscribe(pHandler);
  }
  bool IsActive(const std::string& pCalendarName) const override;

  void Dispose() override {}

  library::DefaultScheduler& Scheduler() { return scheduler; }
  size_t ArmedCount() const { return static_cast<size_t>(scheduler.PendingCount()); }

 private:
  void ScheduleCalendar(const data::CalendarData* pCalendar);
  void CalendarTickedCallback(const std::any& pParameter);
  void OnCalendarTicked(const data::CalendarData& pCalendar, int64_t pTick);

  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  library::DefaultScheduler scheduler;
  quillon::CalendarUtility calendarUtility;
  library::IScheduler::ParameterCallback scheduleCallbackCached;
  // The tick last announced (or running at arming) per calendar row.
  std::unordered_map<const data::CalendarData*, int64_t> announcedTicks;
  SubscriberList<const std::string&, int32_t> calendarTicked{"CalendarTicked"};
};
VYK_TYPE_NAME(CalendarManager, "VYK.Quillon.Calendar.CalendarManager")

}  // namespace vyk::quillon::calendar
