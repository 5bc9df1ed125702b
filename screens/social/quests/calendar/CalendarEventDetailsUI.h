#pragma once
// CalendarEventDetailsUI: the details window of one live event (CalendarEventDetailsUIData,
// scene "CalendarEventDetailsUI", layer "HUD"), named by its calendar reference: the event's
// information panel, its leaderboard panel and its gift bar panel, all on the master context.
//
//   - Set-up: title "CALENDAR_EVENTS_DETAILS_TITLE" (back: CloseWindow), "CommanderIcon" (the
//     local commander's head shot, empty without one), "isActive", the values of the display
//     package named like the calendar, "timeLeft" while active, the two panels, the panel keys
//     "State/EventInfo", "State/GiftInfo", "State/RankInfo", and the first panel: while active
//     "GiftInfo" with a gift bar (fallback the same), "RankInfo" with only a leaderboard (the
//     same), "EventInfo" with neither (no fallback); "EventInfo" while not active or without the
//     calendar row.
//   - Leaderboard panel (the first standalone row on the calendar, live when its condition
//     holds): "LeaderboardConditionDescription", "leaderboardActiveObjectives"; with a running
//     board: "leaderboardRankPayouts" (per tier "rankThreshold", "rankPercentile" = Percent x 100
//     as a float rounded half to even, "payout", "rankThresholdUpper" on tiers wider than one
//     position), "myLeaderboardRank" / "myLeaderboardPoints", the rank neighbourhood
//     ("HasRankRange", "RankRange..." for the positions around the player's) and "TopRankRange".
//   - Gift bar panel (the running gift bar of the calendar): "giftBarActiveObjectives",
//     "giftBarThresholds" (per tier "points", "gifts", "IsCollected"), the marks on
//     segmentsArray ("position", "points", "useColor" "White" / "DarkGrey", "showPoints"), and
//     "myGiftBarPoints", "nextGiftBarPoints", "maxGiftBarPoints" with the bar's quotients.
//   - Back: on "EventInfo" with a fallback panel, back to it; otherwise the window closes.
//   - ShowLeaderboardRanking ("RankingButton") opens the leaderboard window five positions above
//     the player's (never above 1), carrying this event's calendar reference.
//   - The scene's panels under "ContentPanels", one shown at a time by "ContentState": "EventInfo"
//     holds the event's name ("Name", the package's "LocNameReference") and the leaderboard's
//     condition ("Condition"); "RankInfo" the player's rank and points ("MyRank", "MyPoints");
//     "GiftInfo" the player's gift points and the next threshold ("MyGiftPoints", "NextGiftPoints").
//   - Leaderboard answers arriving after tear-down (or after the window opened again) are
//     dropped: a closed window's context is never written.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "core/Value.h"
#include "logic/actions/CalendarEventUtility.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ILeaderboardManager.h"
#include "player/CalendarUtility.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class IConditionEvaluator;
namespace servertime {
class IServerTimeManager;
}
namespace objectives {
class IObjectiveManager;
class IObjective;
}  // namespace objectives

class CalendarEventDetailsUI final
    : public engine::Cloneable<CalendarEventDetailsUI, AshveldUI<CalendarEventDetailsUIData>> {
 public:
  static constexpr const char* SCENE_NAME = "CalendarEventDetailsUI";
  static constexpr const char* STATE_KEY = "State";
  static constexpr const char* STATE_CONTENT_KEY = "ContentState";
  static constexpr const char* STATE_FALLBACK_KEY = "StateFallback";
  static constexpr const char* STATE_EVENTINFO = "EventInfo";
  static constexpr const char* STATE_GIFTINFO = "GiftInfo";
  static constexpr const char* STATE_RANKINFO = "RankInfo";

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(CalendarEventDetailsUIData& pData) override;
  void TearDown() override;
  void CloseWindow() override;
  void SetMasterStateString(const std::string& pValue);
  void ShowLeaderboardRanking();

  // Percent x 100, narrowed to a float, rounded to the nearest whole number, halves to even.
  static float RankPercentile(double pPercent);

  // Scene parts.
  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> MasterModelContext;
  engine::Ref<UIArray> segmentsArray;

  bool HasLeaderboard = false;
  bool HasGifts = false;

 protected:
  void SelfInject() override;

 private:
  void BindParts();
  void PopulateModelContext(const data::CalendarData* pCalendar);
  void PopulateLeaderboard(UIModelContextBase& pContext);
  void PopulateGiftBar(UIModelContextBase& pContext);
  void PopulateObjectives(const std::string& pObjectivesKey, const std::vector<data::GiftBarObjectiveData>& pRows,
                          UIModelContextBase& pContext, const std::string& pKey);
  void PopulatePayouts(const std::string& pBoardId);
  void SetRankWidgets(const std::string& pBoardId, const std::optional<LeaderboardRankScore>& pStanding);
  void ShowRankNeighbourhood(int32_t pStart, int32_t pEnd, int32_t pMyRank,
                             const std::vector<LeaderboardParticipantData>& pList);
  void ShowTopThree(const std::vector<LeaderboardParticipantData>& pList);
  int64_t LocalUserId() const;
  // True while the answers of the opening numbered pOpening are still wanted.
  bool Wanted(uint64_t pOpening) const { return pOpening == generation; }

  std::shared_ptr<ILeaderboardManager> leaderboardManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<objectives::IObjectiveManager> objectiveManager;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::string calendarReference;
  CalendarUtility calendarUtility;
  std::vector<library::ValueDictionaryPtr> topRankRangeContextList;
  library::ValueDictionaryPtr topRankRangeContext;
  std::vector<std::shared_ptr<objectives::IObjective>> objectivesGetList;
  // The marks' bounds, kept for the mapping of the threshold items.
  int64_t giftBarMax = 0;
  int32_t giftBarLastIndex = 0;
  // Raised at set-up and tear-down: an answer of an earlier opening finds another number.
  uint64_t generation = 0;
};

}  // namespace vyk::quillon
