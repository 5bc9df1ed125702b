#pragma once
// EventsBackpack: the events card list, a list container any window's scene may hold. While it
// runs it asks the standalone leaderboard service for the open leaderboards and then lists the
// live events of the game data, one card each.
//
//   - Every start and every selector or sorter change sets the root state key to "Loading" and
//     asks for the open leaderboards, unless a fetch is already under way.
//   - The answer is taken only while the list still runs and its fetch is the one under way: an
//     event is carded when it has no leaderboard, its leaderboard's condition holds or the open
//     ids hold its leaderboard's reference, and the time filter accepts it (the display package
//     named like the calendar passes DisplayFilterList; an active event when IsActive; an
//     inactive one within its "PreviewTime" of its next start when IsPreview, otherwise when
//     IsInactive; an ended calendar's next start counts as the largest float). The state is then
//     "Default" with at least one card, else "Empty".
//   - A "PreviewTime" that is no duration is logged and counts as 0.
//   - An answer arriving after the list stopped builds nothing, but ends the fetch: the next
//     start asks again. A failed fetch builds no cards and leaves "Loading"; the next start asks
//     again.
//   - Card: "Context" (the event), "Display" (the package's contents, left out without a
//     package), "intervalRef", "isActive", "timeLeft" (the active interval's countdown while
//     active, the countdown to the next start otherwise; none when there is no next start).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/services/IGameData.h"
#include "binding/lists/Backpack.h"
#include "binding/lists/BackpackBase.h"
#include "core/IDataCenter.h"
#include "logic/actions/CalendarEventUtility.h"
#include "player/CalendarUtility.h"

namespace vyk::quillon {

class IConditionEvaluator;
namespace servertime {
class IServerTimeManager;
}
namespace standalone {
class IStandaloneLeaderboardManager;
}

class EventsBackpack final : public engine::Cloneable<EventsBackpack, BackpackBase> {
 public:
  static constexpr const char* STATE_LOADING = "Loading";
  static constexpr const char* STATE_DEFAULT = "Default";
  static constexpr const char* STATE_EMPTY = "Empty";

  EventsBackpack() = default;
  EventsBackpack(const EventsBackpack& pOther);

  // Scene settings.
  std::string BackpackStateKey = "State";
  bool IsActive = true;
  bool IsPreview = true;
  bool IsInactive = false;
  std::vector<DisplayEntry> DisplayFilterList;

  // Services; what is not set is resolved from the service container when populating starts.
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<standalone::IStandaloneLeaderboardManager> standaloneLeaderboardManager;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;

  const std::vector<library::ValueDictionaryPtr>& Cards() const { return eventsContexti; }
  bool IsLoading() const { return loading; }

  void StartLoading();
  void OnLeaderboardsFetch(const std::vector<std::string>& pLeaderboards);
  bool HasPastFilter(const CalendarEventData& pEvent) const;
  // The package's "PreviewTime" in seconds: 0 without a package or value; a value of no time
  // form is logged and read as 0.
  static float PreviewSeconds(const data::DisplayPackageData* pPackage);
  library::ValueDictionaryPtr ToContext(const std::shared_ptr<CalendarEventData>& pEvent) const;

 protected:
  void OnStartPopulating() override;
  void OnEndPopulating() override {}
  void OnSetCustomDataPopulation() override { StartLoading(); }

 private:
  std::unique_ptr<CalendarUtility> calendarUtility;
  std::shared_ptr<library::ITask<void>> loadingTask;
  // A fetch is under way (set before it is asked for, so an answer given at once finds it), and
  // the number of the latest one.
  bool loading = false;
  uint64_t fetchNumber = 0;
  std::vector<library::ValueDictionaryPtr> eventsContexti;
};

}  // namespace vyk::quillon
