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
//   GetActiveGiftbarAssociatedWithCalendar
//                             the first running gift bar (in table order of the rows on that
//                             calendar) that the gift bar shared data holds
//   GetMostRelevantCalendar   the featured event: among the events whose calendar is active now,
//                             the one with the least remaining time of its current interval (the
//                             earlier event in the list on equal times); none when none is active
//   PopulateMostRelevantModelContext
//                             writes "calendarEvent" into the context: for the featured event
//                             "featuredTimeLeft" (its interval countdown), "featuredDisplay" (the
//                             display package named like the calendar, when there is one) and,
//                             with a running gift bar of the event's row, "featuredMyGiftBarPoints"
//                             (64-bit); an empty dictionary when nothing is featured
//   PopulatePlayerRank        asks the leaderboard service for the local player's standing on
//                             the board and, on the main thread, writes the rank key (0 while
//                             the score is below 0.1) and the points key (the score truncated
//                             toward zero, saturated at the 64-bit ends, NaN reading 0); an empty
//                             key is not written. No board, or a board without a unique id:
//                             none, the context untouched. A failed request fails the returned
//                             task and writes nothing. An answer arriving after the context is
//                             destroyed, or once the caller's wanted check says no, writes
//                             nothing (the task still passes the standing on).
//   PopulateElapsedTimer      "timeLeft" = the countdown of the calendar's current active
//                             interval; the context is left as it is while the calendar is not
//                             active
//
// Missing tables, rows and shared records give no event and no leaderboard; nothing here fails
// for them. An exception of the condition evaluator reaches the caller. The rows are the game
// data's own and live as long as it does. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "logic/actions/ILeaderboardManager.h"

#include "records/CalendarGameDataStorage.h"
#include "records/GiftBarGameDataStorage.h"
#include "records/LeaderboardGameDataStorage.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class IGameData;
class IConditionEvaluator;
class CalendarUtility;
class IGiftbarInstance;
class UIModelContextBase;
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
  static std::shared_ptr<const IGiftbarInstance> GetActiveGiftbarAssociatedWithCalendar(const std::string& pCalReference,
                                                                                        library::IDataCenter* pDataCenter,
                                                                                        const IGameData* pGameData);
  static std::shared_ptr<CalendarEventData> GetMostRelevantCalendar(library::IDataCenter* pDataCenter,
                                                                    const IGameData* pGameData,
                                                                    const CalendarUtility& pCalUtil,
                                                                    IConditionEvaluator* pConditionEvaluator);
  static void PopulateMostRelevantModelContext(UIModelContextBase* pContext, library::IDataCenter* pDataCenter,
                                               const IGameData* pGameData, const CalendarUtility& pCalUtil,
                                               IConditionEvaluator* pConditionEvaluator);
  // The same, as the HUDs call it with their leaderboard service: the featured event needs no
  // standing, so the service is not asked.
  static void PopulateMostRelevantModelContext(UIModelContextBase* pContext, library::IDataCenter* pDataCenter,
                                               const IGameData* pGameData, ILeaderboardManager* /*pLeaderboardManager*/,
                                               const CalendarUtility& pCalUtil, IConditionEvaluator* pConditionEvaluator) {
    PopulateMostRelevantModelContext(pContext, pDataCenter, pGameData, pCalUtil, pConditionEvaluator);
  }
  // Whether the caller still wants an answer that arrives later (an empty check: always).
  using StillWanted = std::function<bool()>;
  static std::shared_ptr<library::ITask<LeaderboardRankScore>> PopulatePlayerRank(
      const std::shared_ptr<const standalone::StandaloneLeaderboard>& pStandaloneLb, UIModelContextBase* pModelContext,
      const std::string& pRankKey, const std::string& pPointsKey, ILeaderboardManager* pLeaderboardManager,
      StillWanted pStillWanted = {});
  static std::shared_ptr<library::ITask<LeaderboardRankScore>> PopulatePlayerRank(
      const std::string& pCalReference, UIModelContextBase* pModelContext, const std::string& pRankKey,
      const std::string& pPointsKey, library::IDataCenter* pDataCenter, const IGameData* pGameData,
      ILeaderboardManager* pLeaderboardManager, StillWanted pStillWanted = {});
  static void PopulateElapsedTimer(const data::CalendarData* pCalData, UIModelContextBase* pModelContext,
                                   const CalendarUtility& pCalUtil);
  // The score as whole points: truncated toward zero, saturated at the 64-bit ends, NaN 0.
  static int64_t ScoreToPoints(double pScore);

  static constexpr const char* TIME_LEFT_KEY = "timeLeft";
  static constexpr const char* CALENDAR_EVENT_KEY = "calendarEvent";
  static constexpr const char* FEATURED_TIME_LEFT_KEY = "featuredTimeLeft";
  static constexpr const char* FEATURED_DISPLAY_KEY = "featuredDisplay";
  static constexpr const char* FEATURED_GIFT_BAR_POINTS_KEY = "featuredMyGiftBarPoints";
};

}  // namespace vyk::quillon
