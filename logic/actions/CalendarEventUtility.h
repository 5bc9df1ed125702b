#pragma once
// CalendarEventUtility: the live events the game data defines. A live event is a calendar that
// drives a standalone leaderboard, a gift bar, or both; CalendarEventData is the record of one.
//
//   GetEventListEntries       the events of the game data, whether or not their calendars are
//                             active now: the first standalone leaderboard in table order whose
//                             condition holds becomes its calendar's leaderboard, the first gift
//                             bar of a calendar its gift bar (gift bar conditions are not
//                             evaluated), one event per calendar in the order first noted; a
//                             calendar reference no calendar row bears gives no event
//   GetActiveLeaderboardAssociatedWithCalendar
//                             the first running leaderboard (in table order of the rows on that
//                             calendar) that the leaderboard shared data holds and that is active
//
// Missing tables, rows and shared records give no event and no leaderboard; nothing here fails
// for them. An exception of the condition evaluator reaches the caller. The rows are the game
// data's own and live as long as it does. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "records/CalendarGameDataStorage.h"
#include "records/GiftBarGameDataStorage.h"
#include "records/LeaderboardGameDataStorage.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class IGameData;
class IConditionEvaluator;
namespace standalone {
class StandaloneLeaderboard;
}

struct CalendarEventData {
  CalendarEventData(const data::CalendarData* pCalendar, const data::LeaderboardStandaloneData* pLeaderboard,
                    const data::GiftBarData* pGiftBar)
      : Calendar(pCalendar), Leaderboard(pLeaderboard), GiftBar(pGiftBar) {}
  const data::CalendarData* Calendar;                  // never null in records made here
  const data::LeaderboardStandaloneData* Leaderboard;  // null: no leaderboard
  const data::GiftBarData* GiftBar;                    // null: no gift bar
};

class CalendarEventUtility {
 public:
  static std::vector<std::shared_ptr<CalendarEventData>> GetEventListEntries(library::IDataCenter* pDataCenter,
                                                                             const IGameData* pGameData,
                                                                             IConditionEvaluator* pConditionEvaluator);
  static std::shared_ptr<const standalone::StandaloneLeaderboard> GetActiveLeaderboardAssociatedWithCalendar(
      const std::string& pCalReference, library::IDataCenter* pDataCenter, const IGameData* pGameData);
};

}  // namespace vyk::quillon
