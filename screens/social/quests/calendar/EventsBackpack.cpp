/*
 * Lists the live events as cards once the open leaderboards are known. A start resolves the
 * services still unset, builds the calendar utility and asks for the boards; the answer comes back
 * on the main thread, where the events are filtered, turned into dictionaries and published. The
 * loading flag admits one fetch at a time, and a running number ties an answer to its fetch. A
 * change of selector or sorter enters the same path at StartLoading.
 */
#include "screens/social/quests/calendar/EventsBackpack.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "core/ExceptionText.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "data/core/DisplayPackageGameData.h"
#include "log/Debug.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/startup/IServerTimeManager.h"
#include "player/StandaloneLeaderboardManager.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

using library::Value;

namespace {

constexpr std::string_view LOG_FILTER = "Events";

const std::string& TextOf(const data::Text& pText) {
  static const std::string empty;
  return pText ? *pText : empty;
}

// A package without contents is treated as no package, so callers have one case to test. The
// pointer is borrowed from the game data.
const data::DisplayPackageData* PackageOf(const IGameData* pGameData, const std::string& pName) {
  const auto packages = pGameData != nullptr ? pGameData->DisplayPackages() : nullptr;
  if (!packages) return nullptr;
  const data::DisplayPackageData& package = packages->GetFromName(pName);
  return package.GetContents().empty() ? nullptr : &package;
}

}  // namespace

// Needed because the calendarUtility pointer cannot be copied. A copy takes over settings and
// services but starts without cards or a running fetch; a new setting has to be added here or
// copies lose it.
EventsBackpack::EventsBackpack(const EventsBackpack& pOther)
    : Cloneable(pOther),
      BackpackStateKey(pOther.BackpackStateKey),
      IsActive(pOther.IsActive),
      IsPreview(pOther.IsPreview),
      IsInactive(pOther.IsInactive),
      DisplayFilterList(pOther.DisplayFilterList),
      serverTimeManager(pOther.serverTimeManager),
      standaloneLeaderboardManager(pOther.standaloneLeaderboardManager),
      conditionEvaluator(pOther.conditionEvaluator),
      gameData(pOther.gameData),
      dataCenter(pOther.dataCenter) {}

void EventsBackpack::OnStartPopulating() {
  if (di::Container* container = library::GameContainer::Container()) {
    if (!serverTimeManager) serverTimeManager = container->TryResolve<servertime::IServerTimeManager>();
    if (!standaloneLeaderboardManager) {
      standaloneLeaderboardManager = container->TryResolve<standalone::IStandaloneLeaderboardManager>();
    }
    if (!conditionEvaluator) conditionEvaluator = container->TryResolve<IConditionEvaluator>();
    if (!gameData) gameData = container->TryResolve<IGameData>();
    if (!dataCenter) dataCenter = container->TryResolve<library::IDataCenter>();
  }
  // Built once and kept, so a time manager assigned after the first start has no effect on it.
  if (!calendarUtility) {
    const auto timeManager = serverTimeManager;
    calendarUtility = std::make_unique<CalendarUtility>(
        timeManager ? CalendarUtility::OffsetSource([timeManager] { return timeManager->GetClientServerTimeDifference(); })
                    : CalendarUtility::OffsetSource());
  }
  StartLoading();
}

void EventsBackpack::StartLoading() {
  if (!BackpackStateKey.empty()) SetDataToRoot(BackpackStateKey, Value(std::string(STATE_LOADING)));
  // A request made during a fetch needs no second one, since the pending answer filters with the
  // settings in force when it arrives.
  if (loading || !standaloneLeaderboardManager) return;
  loading = true;
  const uint64_t number = ++fetchNumber;
  engine::Ref<EventsBackpack> self(this);
  auto fetch = standaloneLeaderboardManager->RetrieveStandaloneLeaderboards();
  // Without a task no answer will come, so the flag is lowered to let the next start ask again.
  if (!fetch) {
    loading = false;
    return;
  }
  // The reference covers a list destroyed meanwhile, the number an answer that belongs to an older
  // fetch.
  auto handled = fetch->ThenRunInMainThread([self, number](const std::vector<std::string>& pOpen) {
    EventsBackpack* live = self.Get();
    if (live != nullptr && live->fetchNumber == number) live->OnLeaderboardsFetch(pOpen);
  });
  fetch->RecoverInMainThreadWith([self, number](std::exception_ptr pError) {
    Debug::LogWarning(LOG_FILTER, fmt::format("The open leaderboards could not be fetched: {}", library::ExceptionText(pError)));
    EventsBackpack* live = self.Get();
    // The list stays "Loading"; the next start asks again.
    if (live != nullptr && live->fetchNumber == number) {
      live->loading = false;
      live->loadingTask = nullptr;
    }
  });
  // If the answer was already given during the registration above, loading is false by now, and
  // storing the task would leave a finished one behind.
  if (loading && fetchNumber == number) loadingTask = handled;
}

void EventsBackpack::OnLeaderboardsFetch(const std::vector<std::string>& pLeaderboards) {
  if (!loading) return;
  // The fetch is over whether or not its answer is still wanted: a list that stopped meanwhile
  // asks afresh at its next start instead of waiting for ever on a fetch already answered.
  loading = false;
  loadingTask = nullptr;
  if (!IsListening()) return;
  eventsContexti.clear();
  for (const auto& event : CalendarEventUtility::GetEventListEntries(dataCenter.get(), gameData.get(), conditionEvaluator.get())) {
    bool listed = event->Leaderboard == nullptr;
    if (!listed) {
      const std::string& condition = TextOf(event->Leaderboard->Condition);
      // Either test is enough: when the condition fails, an event with board "b1" is still carded
      // if the open ids are {"b1", "b2"}. CalendarEventListUI goes by the condition alone.
      listed = (conditionEvaluator != nullptr &&
                conditionEvaluator->EvaluateCondition(condition, static_cast<IConditionEvaluator::Failures*>(nullptr))) ||
               std::find(pLeaderboards.begin(), pLeaderboards.end(), TextOf(event->Leaderboard->Reference)) != pLeaderboards.end();
    }
    if (listed && HasPastFilter(*event)) eventsContexti.push_back(ToContext(event));
  }
  SetData(eventsContexti);
  if (!BackpackStateKey.empty()) {
    SetDataToRoot(BackpackStateKey, Value(std::string(eventsContexti.empty() ? STATE_EMPTY : STATE_DEFAULT)));
  }
}

bool EventsBackpack::HasPastFilter(const CalendarEventData& pEvent) const {
  if (pEvent.Calendar == nullptr || !calendarUtility) return false;
  const data::DisplayPackageData* package = PackageOf(gameData.get(), TextOf(pEvent.Calendar->Reference));
  if (!BackpackUtil::CheckDisplayFiltered(package, DisplayFilterList)) return false;
  // An active event is settled here by IsActive alone, whatever the two flags for inactive events
  // say.
  if (calendarUtility->IsActive(pEvent.Calendar)) return IsActive;
  const float preview = PreviewSeconds(package);
  const float next = calendarUtility->GetNextTickInSecs(pEvent.Calendar, 0);
  // Equality counts as preview: with a preview of 3600 seconds, a start in 3600 needs IsPreview
  // and one in 3601 needs IsInactive.
  return (preview >= next && IsPreview) || (preview < next && IsInactive);
}

// The failure is caught here so that one malformed value costs that event its preview time and not
// the whole list.
float EventsBackpack::PreviewSeconds(const data::DisplayPackageData* pPackage) {
  if (pPackage == nullptr) return 0.0F;
  try {
    return DisplayPackageDataExtensions::GetAsTime(*pPackage, "PreviewTime");
  } catch (const std::exception& pError) {
    Debug::LogWarning(LOG_FILTER, fmt::format("An event's \"PreviewTime\" is no duration: {}", pError.what()));
    return 0.0F;
  }
}

library::ValueDictionaryPtr EventsBackpack::ToContext(const std::shared_ptr<CalendarEventData>& pEvent) const {
  auto card = std::make_shared<library::ValueDictionary>();
  card->insert_or_assign("Context", Value::Record(pEvent));
  const std::string& reference = TextOf(pEvent->Calendar->Reference);
  if (const data::DisplayPackageData* package = PackageOf(gameData.get(), reference)) {
    // Nested under a key of its own, so package entries cannot collide with the keys set beside
    // it.
    card->insert_or_assign("Display", package->ContentsView());
  }
  card->insert_or_assign("intervalRef", Value(reference));
  const bool active = calendarUtility && calendarUtility->IsActive(pEvent->Calendar);
  card->insert_or_assign("isActive", Value(active));
  if (calendarUtility) {
    const auto timeLeft = active ? calendarUtility->GetCurrentCalendarIntervalElapsedTime(pEvent->Calendar)
                                 : calendarUtility->GetNextTickElapsedTime(pEvent->Calendar, 0);
    if (timeLeft) card->insert_or_assign("timeLeft", Value::Record(std::make_shared<const library::ElapsedTime>(*timeLeft)));
  }
  return card;
}

}  // namespace vyk::quillon
