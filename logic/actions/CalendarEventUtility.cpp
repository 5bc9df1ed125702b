/*
 * Joins three game data tables by calendar reference and turns the result into values for UI
 * contexts. The event list works from table rows alone, while the two active lookups start from
 * the same rows but ask the shared data for the running instance, so an event can exist with
 * nothing running behind it. The featured event is picked from that list by its remaining time and
 * written as one dictionary. Player standings arrive later through a task, so that path has to
 * cope with a context that has gone in the meantime.
 */
#include "logic/actions/CalendarEventUtility.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "data/core/CalendarGameData.h"
#include "data/core/GiftBarGameData.h"
#include "data/core/LeaderboardGameData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "app/runtime/ElapsedTime.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/DisplayPackageGameData.h"
#include "player/CalendarUtility.h"
#include "player/GiftbarSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

namespace {
// Reads an unset text as empty, so rows without a calendar all share one key. The result is a
// reference to the row's own text or to the static, so it must not outlive the row.
const std::string& TextOf(const data::Text& pText) {
  static const std::string empty;
  return pText ? *pText : empty;
}
}  // namespace

std::vector<std::shared_ptr<CalendarEventData>> CalendarEventUtility::GetEventListEntries(
    library::IDataCenter* /*pDataCenter*/, const IGameData* pGameData, IConditionEvaluator* pConditionEvaluator) {
  std::vector<std::shared_ptr<CalendarEventData>> events;
  if (pGameData == nullptr) return events;
  std::vector<std::string> noted;
  std::unordered_map<std::string, const data::LeaderboardStandaloneData*> leaderboards;
  std::unordered_map<std::string, const data::GiftBarData*> giftBars;
  // Keeps the order of first sight, which the unordered maps cannot give, and lists a calendar
  // once even when both tables name it. Leaderboards on A and B followed by gift bars on B and C
  // give A, B, C.
  const auto note = [&noted](const std::string& pCalendar) {
    for (const std::string& calendar : noted) {
      if (calendar == pCalendar) return;
    }
    noted.push_back(pCalendar);
  };
  if (const auto table = pGameData->Leaderboard()) {
    for (const data::LeaderboardStandaloneData* row : table->GetStandaloneLeaderboards()) {
      const std::string& calendar = TextOf(row->Calendar);
      // Once a calendar has its leaderboard, the conditions of its later rows are not evaluated. A
      // row whose condition fails claims nothing, so a later row on the same calendar can still be
      // chosen.
      if (leaderboards.contains(calendar)) continue;
      // No evaluator: no condition can be judged, so no leaderboard is live.
      if (pConditionEvaluator == nullptr || !pConditionEvaluator->EvaluateCondition(TextOf(row->Condition),
                                                                            static_cast<IConditionEvaluator::Failures*>(nullptr))) {
        continue;
      }
      leaderboards.emplace(calendar, row);
      note(calendar);
    }
  }
  if (const auto table = pGameData->GiftBar()) {
    for (const data::GiftBarData& row : table->GetGiftBars()) {
      const std::string& calendar = TextOf(row.Calendar);
      // emplace keeps the existing entry and reports false for a repeated calendar, so the first
      // row stays and the calendar has already been noted.
      if (!giftBars.emplace(calendar, &row).second) continue;
      note(calendar);
    }
  }
  const auto calendars = pGameData->Calendar();
  if (!calendars) return events;
  for (const std::string& reference : noted) {
    const data::CalendarData* calendar = calendars->GetFromReference(reference);
    if (calendar == nullptr) continue;
    const auto leaderboard = leaderboards.find(reference);
    const auto giftBar = giftBars.find(reference);
    // At least one of the two rows is set, because a reference is noted only after it has entered
    // one of the maps.
    events.push_back(std::make_shared<CalendarEventData>(calendar, leaderboard == leaderboards.end() ? nullptr : leaderboard->second,
                                                         giftBar == giftBars.end() ? nullptr : giftBar->second));
  }
  return events;
}

std::shared_ptr<const standalone::StandaloneLeaderboard> CalendarEventUtility::GetActiveLeaderboardAssociatedWithCalendar(
    const std::string& pCalReference, library::IDataCenter* pDataCenter, const IGameData* pGameData) {
  if (pDataCenter == nullptr || pGameData == nullptr) return nullptr;
  const auto table = pGameData->Leaderboard();
  const auto shared =
      pDataCenter->GetData<standalone::StandaloneLeaderboardSharedData>(standalone::StandaloneLeaderboardSharedData::KEY);
  if (!table || !shared) return nullptr;
  for (const data::LeaderboardStandaloneData* row : table->GetStandaloneLeaderboards()) {
    // A row whose board is not running does not end the search. Row conditions are not evaluated
    // here, so the board found may belong to another row than the one the event list chose for
    // this calendar.
    if (TextOf(row->Calendar) != pCalReference) continue;
    // The shared data answers a board only while it is active.
    if (auto running = shared->GetActiveLeaderboard(TextOf(row->Reference))) return running;
  }
  return nullptr;
}

std::shared_ptr<const IGiftbarInstance> CalendarEventUtility::GetActiveGiftbarAssociatedWithCalendar(
    const std::string& pCalReference, library::IDataCenter* pDataCenter, const IGameData* pGameData) {
  if (pDataCenter == nullptr || pGameData == nullptr) return nullptr;
  const auto table = pGameData->GiftBar();
  const auto shared = pDataCenter->GetData<GiftbarSharedData>(GiftbarSharedData::KEY);
  if (!table || !shared) return nullptr;
  for (const data::GiftBarData& row : table->GetGiftBars()) {
    if (TextOf(row.Calendar) != pCalReference) continue;
    // Later rows on the calendar get their turn when this one has no running bar, unlike in the
    // event list, which settles on the first row.
    if (auto running = shared->GetActiveGiftBar(TextOf(row.Reference))) return running;
  }
  return nullptr;
}

std::shared_ptr<CalendarEventData> CalendarEventUtility::GetMostRelevantCalendar(library::IDataCenter* pDataCenter,
                                                                                 const IGameData* pGameData,
                                                                                 const CalendarUtility& pCalUtil,
                                                                                 IConditionEvaluator* pConditionEvaluator) {
  std::shared_ptr<CalendarEventData> featured;
  float least = std::numeric_limits<float>::max();
  for (auto& event : GetEventListEntries(pDataCenter, pGameData, pConditionEvaluator)) {
    const auto interval = pCalUtil.GetCurrentCalendarIntervalElapsedTime(event->Calendar);
    if (!interval) continue;
    const float remaining = interval->Remaining();
    // The strict comparison keeps the earlier event on a tie: with 300, 120 and 120 remaining, the
    // second event wins. Moving it out of the temporary list is fine, as that slot is not read
    // again.
    if (remaining < least) {
      least = remaining;
      featured = std::move(event);
    }
  }
  return featured;
}

void CalendarEventUtility::PopulateMostRelevantModelContext(UIModelContextBase* pContext, library::IDataCenter* pDataCenter,
                                                            const IGameData* pGameData, const CalendarUtility& pCalUtil,
                                                            IConditionEvaluator* pConditionEvaluator) {
  if (pContext == nullptr) return;
  // A fresh dictionary replaces the previous one as a whole, so keys of an earlier featured event
  // cannot linger.
  auto dictionary = std::make_shared<library::ValueDictionary>();
  if (const auto featured = GetMostRelevantCalendar(pDataCenter, pGameData, pCalUtil, pConditionEvaluator)) {
    // The selection returns only the event, so the interval is asked for again; if it has ended in
    // between, the countdown key is left out.
    if (const auto interval = pCalUtil.GetCurrentCalendarIntervalElapsedTime(featured->Calendar)) {
      dictionary->insert_or_assign(FEATURED_TIME_LEFT_KEY,
                                   library::Value::Record(std::make_shared<const library::ElapsedTime>(*interval)));
    }
    if (const auto packages = pGameData != nullptr ? pGameData->DisplayPackages() : nullptr) {
      const data::DisplayPackageData& package = packages->GetFromName(TextOf(featured->Calendar->Reference));
      // Empty contents count as no package, and the key stays absent.
      if (!package.GetContents().empty()) dictionary->insert_or_assign(FEATURED_DISPLAY_KEY, package.ContentsView());
    }
    if (featured->GiftBar != nullptr && pDataCenter != nullptr) {
      const auto giftBars = pDataCenter->GetData<GiftbarSharedData>(GiftbarSharedData::KEY);
      const auto running = giftBars ? giftBars->GetActiveGiftBar(TextOf(featured->GiftBar->Reference)) : nullptr;
      // Looks up the event's own row rather than searching the calendar. An absent key means no
      // running bar, which keeps it distinct from a bar with 0 points.
      if (running) dictionary->insert_or_assign(FEATURED_GIFT_BAR_POINTS_KEY, library::Value(running->PlayerPoints()));
    }
  }
  pContext->SetValue(CALENDAR_EVENT_KEY, library::Value(std::move(dictionary)));
}

int64_t CalendarEventUtility::ScoreToPoints(double pScore) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for NaN and for
  // values outside the 64-bit range.
  if (std::isnan(pScore)) return 0;
  // The bound is 2^63, one above the largest int64_t, which a double cannot hold exactly; hence >=
  // and not >. Within the bounds 12.9 gives 12 and -3.7 gives -3.
  if (pScore >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (pScore <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(pScore);
}

std::shared_ptr<library::ITask<LeaderboardRankScore>> CalendarEventUtility::PopulatePlayerRank(
    const std::shared_ptr<const standalone::StandaloneLeaderboard>& pStandaloneLb, UIModelContextBase* pModelContext,
    const std::string& pRankKey, const std::string& pPointsKey, ILeaderboardManager* pLeaderboardManager,
    StillWanted pStillWanted) {
  if (!pStandaloneLb || pStandaloneLb->LeaderboardUniqueId.empty() || pLeaderboardManager == nullptr) return nullptr;
  auto standing = pLeaderboardManager->GetPlayerRankScore(pStandaloneLb->LeaderboardUniqueId);
  // Callers must expect a null task as well as a failed one.
  if (!standing) return nullptr;
  // The context belongs to a scene object that may be gone by the time the answer arrives.
  engine::Ref<UIModelContextBase> context(pModelContext);
  // The keys are captured by value because the caller's strings may be gone when the answer
  // arrives.
  return standing->ThenRunInMainThread(
      [context, pRankKey, pPointsKey, wanted = std::move(pStillWanted)](const LeaderboardRankScore& pScore) {
        UIModelContextBase* live = context.Get();
        // The context is tested first, so the caller's check is not run for a destroyed one.
        if (live != nullptr && (!wanted || wanted())) {
          // The two keys follow different thresholds: a score of 0.05 shows rank 0 and 0 points,
          // while 0.5 shows the real rank beside 0 points.
          if (!pRankKey.empty()) live->SetValue(pRankKey, library::Value(pScore.Score < 0.1 ? int64_t{0} : pScore.Rank));
          if (!pPointsKey.empty()) live->SetValue(pPointsKey, library::Value(ScoreToPoints(pScore.Score)));
        }
        return pScore;
      });
}

std::shared_ptr<library::ITask<LeaderboardRankScore>> CalendarEventUtility::PopulatePlayerRank(
    const std::string& pCalReference, UIModelContextBase* pModelContext, const std::string& pRankKey,
    const std::string& pPointsKey, library::IDataCenter* pDataCenter, const IGameData* pGameData,
    ILeaderboardManager* pLeaderboardManager, StillWanted pStillWanted) {
  // The board is resolved once, at the time of the call; with none running, the null board makes
  // the other overload return null without asking the service.
  return PopulatePlayerRank(GetActiveLeaderboardAssociatedWithCalendar(pCalReference, pDataCenter, pGameData),
                            pModelContext, pRankKey, pPointsKey, pLeaderboardManager, std::move(pStillWanted));
}

void CalendarEventUtility::PopulateElapsedTimer(const data::CalendarData* pCalData, UIModelContextBase* pModelContext,
                                                const CalendarUtility& pCalUtil) {
  if (pModelContext == nullptr) return;
  if (const auto interval = pCalUtil.GetCurrentCalendarIntervalElapsedTime(pCalData)) {
    // Written directly on the context as a copy of the interval, not inside the featured event's
    // dictionary.
    pModelContext->SetValue(TIME_LEFT_KEY, library::Value::Record(std::make_shared<const library::ElapsedTime>(*interval)));
  }
}

}  // namespace vyk::quillon
