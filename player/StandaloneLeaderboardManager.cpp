/*
 * Asks the server which standalone leaderboards are open, turns the returned ids into instances
 * with a calendar period, and publishes them as shared data. InitializeManager makes the first
 * request and a tick of a calendar in use makes another; both go through
 * RetrieveStandaloneLeaderboards, whose reply replaces the whole list in Rebuild. The same reply
 * may name leaderboards ready for payout: these are claimed at once, and the answer comes back
 * through OnClaim, which announces the rewards.
 */
#include "player/StandaloneLeaderboardManager.h"

#include <fmt/format.h>

#include "net/MessageUtil.h"

namespace vyk::quillon {

const library::NotificationKey<std::vector<data::Obtainable>> GameNotifications::SHOW_REWARDS =
    "VYK.Quillon.GameNotifications.SHOW_REWARDS";

}  // namespace vyk::quillon

namespace vyk::quillon::standalone {

using namespace network::servermessages;

// IsActive runs while the object is still being built, so the members it reads must be declared in
// the class before WasActiveLastUpdate.
StandaloneLeaderboard::StandaloneLeaderboard(std::string pReference, std::string pLeaderboardUniqueId,
                                             int64_t pCalendarTick, Clock::time_point pStart, Clock::time_point pFinish,
                                             std::string pObjectivesReference, Clock::time_point pNow)
    : StartTime(pStart),
      FinishTime(pFinish),
      LeaderboardUniqueId(std::move(pLeaderboardUniqueId)),
      Reference(std::move(pReference)),
      CalendarTick(pCalendarTick),
      WasActiveLastUpdate(IsActive(pNow)),
      ObjectivesId(std::move(pObjectivesReference)) {}

// Looks only at the front of the list, which AddLeaderboard keeps as the highest calendar tick. An
// unknown reference, an empty list or an inactive front instance gives null.
std::shared_ptr<const StandaloneLeaderboard> StandaloneLeaderboardInternalSharedData::GetActiveLeaderboard(
    const std::string& pReference) const {
  auto it = standaloneLeaderboards.find(pReference);
  if (it == standaloneLeaderboards.end() || it->second.empty()) return nullptr;
  const auto& first = it->second.front();
  return first->IsActive(now()) ? first : nullptr;
}

// Gives the front instance per reference whether or not it is active.
std::vector<std::shared_ptr<const StandaloneLeaderboard>> StandaloneLeaderboardInternalSharedData::GetLatestStandaloneLeaderboards()
    const {
  std::vector<std::shared_ptr<const StandaloneLeaderboard>> latest;
  for (const auto& [reference, list] : standaloneLeaderboards) {
    if (!list.empty()) latest.push_back(list.front());
  }
  return latest;
}

// Creates an empty list for an unknown reference, which is why the readers above test for empty
// lists before calling front.
std::vector<std::shared_ptr<const StandaloneLeaderboard>>& StandaloneLeaderboardInternalSharedData::GetInstanceList(
    const std::string& pReference) {
  return standaloneLeaderboards[pReference];
}

// Keeps the list in descending tick order without duplicates: adding tick 6 to 7, 5 gives 7, 6, 5,
// and adding another 5 changes nothing, so the first instance of a tick stays.
void StandaloneLeaderboardInternalSharedData::AddLeaderboard(std::shared_ptr<const StandaloneLeaderboard> pLeaderboard) {
  auto& list = GetInstanceList(pLeaderboard->Reference);
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->CalendarTick < pLeaderboard->CalendarTick) {
      list.insert(it, std::move(pLeaderboard));
      return;
    }
    if ((*it)->CalendarTick == pLeaderboard->CalendarTick) return;
  }
  list.push_back(std::move(pLeaderboard));
}

StandaloneLeaderboardManager::StandaloneLeaderboardManager(std::shared_ptr<IStandaloneLeaderboardGameData> pGameData,
                                                           std::shared_ptr<library::IDataCenter> pDataCenter,
                                                           std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                                           std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                                           std::shared_ptr<ICalendarManager> pCalendarManager)
    : gameData(std::move(pGameData)),
      dataCenter(std::move(pDataCenter)),
      notificationCenter(std::move(pNotificationCenter)),
      calendarManager(std::move(pCalendarManager)),
      serverConnection(std::move(pServerConnection)),
      claimListener(decltype(claimListener)::From(this, &StandaloneLeaderboardManager::OnClaim)),
      tickHandler(ICalendarManager::CalendarTickedEvent::SimpleDelegate::From(this, &StandaloneLeaderboardManager::OnCalendarTicked)) {
  // The clock is passed as a function so that GetActiveLeaderboard judges by the time of the call,
  // on the same clock that MakeInstance uses.
  internalData = std::make_shared<StandaloneLeaderboardInternalSharedData>([this] { return Now(); });
  if (dataCenter) {
    // The container gets the same object that internalData points to, so Rebuild edits the
    // published data in place and only has to announce the change.
    sharedDataContainer = dataCenter->CreateDataContainer<StandaloneLeaderboardSharedData>(
        StandaloneLeaderboardSharedData::KEY, std::shared_ptr<StandaloneLeaderboardSharedData>(internalData));
  }
}

StandaloneLeaderboardManager::~StandaloneLeaderboardManager() {
  *alive = false;
  // The listener and the tick handler are bound to this object and must be removed before it goes.
  if (listening) ResetManager();
}

const std::vector<MethodDeclaration<StandaloneLeaderboardManager>>& StandaloneLeaderboardManager::StartupMethods() {
  static const std::vector<MethodDeclaration<StandaloneLeaderboardManager>> table = {
      {"InitializeManager", &StandaloneLeaderboardManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5, {"CALENDAR_MANAGER_READY"}), std::nullopt},
      {"ResetManager", &StandaloneLeaderboardManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

StandaloneLeaderboard::Clock::time_point StandaloneLeaderboardManager::Now() const {
  return calendarManager ? calendarManager->CalendarUtility().DeviceNow() : StandaloneLeaderboard::Clock::now();
}

engine::Routine StandaloneLeaderboardManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) co_return;
  // Registered before the request below, because its reply can trigger a claim whose answer
  // arrives at this listener.
  serverConnection->RegisterMessageListener<ClaimLeaderBoardRewardNetResponse>(claimListener);
  listening = true;
  auto task = RetrieveStandaloneLeaderboards();
  while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
  // Subscribed only after the first retrieval has finished, so a tick during start-up does not
  // send a second request alongside it.
  if (calendarManager) calendarManager->SubscribeCalendarTicked(tickHandler);
  FinishInitialization();
}

void StandaloneLeaderboardManager::ResetManager() {
  // A reset can come before any start-up, when there is no listener to remove.
  if (listening) serverConnection->UnregisterMessageListener<ClaimLeaderBoardRewardNetResponse>(claimListener);
  listening = false;
  if (calendarManager) calendarManager->UnsubscribeCalendarTicked(tickHandler);
  internalData->ClearData();
  ResetInitialization();
}

std::shared_ptr<library::ITask<std::vector<std::string>>> StandaloneLeaderboardManager::RetrieveStandaloneLeaderboards() {
  std::weak_ptr<bool> weak = alive;
  return serverConnection->SendMessageTask(std::make_shared<GetLeaderboardsNetRequest>(), false)
      ->ThenRunInMainThread([this, weak](const std::shared_ptr<BaseResponseMessage>& pReply) -> std::vector<std::string> {
        auto reply = network::MessageUtil::ValidateResponse<GetLeaderboardsNetResponse>(pReply);
        const auto open = reply->Open.value_or(std::vector<std::string>{});
        // The caller still gets the ids if the manager has gone; only the work on its members is
        // left out.
        if (weak.expired()) return open;
        Rebuild(open);
        if (reply->ReadyForPayout && !reply->ReadyForPayout->empty()) {
          serverConnection->SendMessage(std::make_shared<ClaimLeaderBoardRewardNetRequest>(*reply->ReadyForPayout));
        }
        return open;
      });
}

// Finds the row by prefix, the first match in table order winning: the id `cup_12` belongs to the
// row with reference `cup` and gets the objectives id `leaderboard:cup_12`. An id that fits no row
// gives null, and Rebuild leaves it out.
std::shared_ptr<const StandaloneLeaderboard> StandaloneLeaderboardManager::MakeInstance(const std::string& pUniqueId) const {
  if (!gameData) return nullptr;
  for (const auto& row : gameData->GetStandaloneLeaderboards()) {
    const std::string reference = row.Reference.value_or(std::string());
    // An empty reference has to be skipped, as it is a prefix of any id and would capture them
    // all.
    if (reference.empty() || pUniqueId.rfind(reference, 0) != 0) continue;
    const auto* calendar = gameData->GetCalendarFromReference(row.Calendar.value_or(std::string()));
    const CalendarUtility fallback;
    const CalendarUtility& utility = calendarManager ? calendarManager->CalendarUtility() : fallback;
    // Read once and used for both times, so start and end belong to the same period.
    const int64_t tick = utility.GetCurrentTick(calendar);
    return std::make_shared<StandaloneLeaderboard>(reference, pUniqueId, tick, utility.GetStartTimeForCalendarTick(calendar, tick),
                                                   utility.GetEndTimeForCalendarTick(calendar, tick),
                                                   fmt::format("leaderboard:{}", pUniqueId), Now());
  }
  return nullptr;
}

void StandaloneLeaderboardManager::Rebuild(const std::vector<std::string>& pOpen) {
  internalData->ClearData();
  for (const auto& id : pOpen) {
    if (auto instance = MakeInstance(id)) internalData->AddLeaderboard(std::move(instance));
  }
  // Announced once after the list is complete, also when it ended up empty, so observers are not
  // notified of a half-filled one.
  if (sharedDataContainer) sharedDataContainer->NotifyChange();
}

void StandaloneLeaderboardManager::OnClaim(const std::shared_ptr<ClaimLeaderBoardRewardNetResponse>& pReply) {
  if (!pReply || !pReply->rewards || !notificationCenter) return;
  // Sends a separate notification per leaderboard in the reply, so rewards of several leaderboards
  // are not merged.
  for (const auto& [id, rewards] : *pReply->rewards) notificationCenter->Notify(GameNotifications::SHOW_REWARDS, rewards);
}

void StandaloneLeaderboardManager::OnCalendarTicked(const std::string& pCalendar, int32_t) {
  // Calendars that no standalone row uses cause no request. The returned task is not needed here,
  // as its callback does the rebuild.
  if (gameData && gameData->GetStandaloneLeaderboardByCalendar(pCalendar) != nullptr) RetrieveStandaloneLeaderboards();
}

}  // namespace vyk::quillon::standalone
