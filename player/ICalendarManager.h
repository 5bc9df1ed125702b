#pragma once
// ICalendarManager: the least of the calendar service the player state uses: the shared
// calendar utility (its clock offset follows the server time) and CalendarTicked, raised at
// each repetition start of every calendar with the calendar's reference and the repetition
// index, and whether a calendar (by reference) is active now. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/LightweightAction.h"
#include "records/LeaderboardGameDataStorage.h"
#include "player/CalendarUtility.h"

namespace vyk::quillon {

class ICalendarManager {
 public:
  using CalendarTickedEvent = library::LightweightAction<const std::string&, int32_t>;

  virtual ~ICalendarManager() = default;
  virtual const quillon::CalendarUtility& CalendarUtility() const = 0;
  virtual void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) = 0;
  virtual void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) = 0;
  // False for a name no calendar row bears.
  virtual bool IsActive(const std::string& pCalendarName) const { (void)pCalendarName; return false; }
};

// The least of the game data the leaderboards read: the standalone leaderboard rows in table
// order and the calendar rows by reference.
class IStandaloneLeaderboardGameData {
 public:
  virtual ~IStandaloneLeaderboardGameData() = default;
  virtual const std::vector<data::LeaderboardStandaloneData>& GetStandaloneLeaderboards() const = 0;
  // The first standalone row whose Calendar equals the reference, or null.
  virtual const data::LeaderboardStandaloneData* GetStandaloneLeaderboardByCalendar(const std::string& pCalendar) const = 0;
  virtual const data::CalendarData* GetCalendarFromReference(const std::string& pReference) const = 0;
};

}  // namespace vyk::quillon
