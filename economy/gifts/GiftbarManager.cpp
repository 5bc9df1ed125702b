/*
 * Keeps a local table of gift bars in step with the server. RequestGiftbars fetches the list and
 * ApplyList rebuilds the table from it, at start-up and again when a relevant calendar ticks;
 * between fetches, pushes change only the points of an active instance. The table object is shared
 * with the published data container, so it is changed in place and never replaced. Listen and its
 * two flags keep each subscription from being made or removed twice.
 */
#include "economy/gifts/GiftbarManager.h"

#include <fmt/format.h>

#include "data/core/CalendarGameData.h"
#include "data/core/GiftBarGameData.h"
#include "log/Debug.h"
#include "net/MessageUtil.h"

namespace vyk::quillon {

namespace sm = network::servermessages;

namespace {
constexpr const char* LOG_FILTER = "Giftbar";
}  // namespace

GiftbarInstance::GiftbarInstance(std::string pReference, std::vector<sm::GiftbarReward> pRewards, int64_t pCalendarTick,
                                 int64_t pPlayerPoints, Clock::time_point pStartTime, Clock::time_point pExpireTime,
                                 std::string pObjectivesReference, NowSource pNow)
    : reference(std::move(pReference)),
      rewards(std::move(pRewards)),
      playerPoints(pPlayerPoints),
      startTime(pStartTime),
      finishTime(pExpireTime),
      calendarTick(pCalendarTick),
      objectivesId(std::move(pObjectivesReference)),
      now(std::move(pNow)) {}

// The finish time itself no longer counts as active. The start time is not looked at, so an
// instance that has not begun yet is active too.
bool GiftbarInstance::IsActive() const { return (now ? now() : Clock::now()) < finishTime; }

// Walks the list from the newest tick down to the first older one and inserts before it. With
// ticks 7 and 5 stored, a 6 passes 7 and lands before 5, giving 7, 6, 5; a second 5 is refused.
// The insertion invalidates the iterator, hence the immediate return.
bool GiftbarSharedDataInternal::AddGiftbarInstance(std::shared_ptr<GiftbarInstance> pInstance) {
  auto& list = GetInstanceList(pInstance->Reference());
  for (auto at = list.begin(); at != list.end(); ++at) {
    if ((*at)->CalendarTick() == pInstance->CalendarTick()) return false;
    if ((*at)->CalendarTick() < pInstance->CalendarTick()) {
      list.insert(at, std::move(pInstance));
      return true;
    }
  }
  list.push_back(std::move(pInstance));
  return true;
}

// Relies on the order kept by AddGiftbarInstance: the front is the newest tick. When that one has
// ended the result is null, even if an older instance is stored. The lookup uses find, so asking
// for an unknown bar adds no empty list.
std::shared_ptr<GiftbarInstance> GiftbarSharedDataInternal::ActiveInstance(const std::string& pReference) const {
  const auto found = giftbarInstances.find(pReference);
  if (found == giftbarInstances.end() || found->second.empty()) return nullptr;
  const auto& newest = found->second.front();
  return newest->IsActive() ? newest : nullptr;
}

std::vector<std::shared_ptr<IGiftbarInstance>>& GiftbarSharedDataInternal::GetActiveGiftBars(
    std::vector<std::shared_ptr<IGiftbarInstance>>& pOutput) const {
  for (const auto& [reference, list] : giftbarInstances) {
    // The map is sorted by key, so the output follows the bars' references in alphabetical order,
    // not the order of the server's list.
    if (!list.empty() && list.front()->IsActive()) pOutput.push_back(list.front());
  }
  return pOutput;
}

std::vector<std::shared_ptr<IGiftbarInstance>> GiftbarSharedDataInternal::GetActiveGiftBars() const {
  std::vector<std::shared_ptr<IGiftbarInstance>> output;
  GetActiveGiftBars(output);
  return output;
}

std::shared_ptr<IGiftbarInstance> GiftbarSharedDataInternal::GetActiveGiftBar(const std::string& pReference) const {
  return ActiveInstance(pReference);
}

std::shared_ptr<IGiftbarInstance> GiftbarSharedDataInternal::GetGiftBar(const std::string& pReference,
                                                                       int64_t pCalendarTick) const {
  const auto found = giftbarInstances.find(pReference);
  if (found == giftbarInstances.end()) return nullptr;
  for (const auto& instance : found->second) {
    // Ended instances are found as well. The tick asked for must be the stored one: what the
    // server calls tick 4 is found under 3.
    if (instance->CalendarTick() == pCalendarTick) return instance;
  }
  return nullptr;
}

GiftbarManager::GiftbarManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                               std::shared_ptr<ICalendarManager> pCalendarManager,
                               std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                               GiftbarInstance::NowSource pNow)
    : serverConnection(std::move(pServerConnection)),
      calendarManager(std::move(pCalendarManager)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      now(std::move(pNow)),
      pointsListener(decltype(pointsListener)::From(this, &GiftbarManager::OnPointsUpdated)),
      tickListener(decltype(tickListener)::From(this, &GiftbarManager::OnCalendarTicked)) {
  if (dataCenter) {
    // The container gets a pointer to the very object the manager writes, seen through its
    // read-only base.
    sharedData = dataCenter->CreateDataContainer<GiftbarSharedData>(GiftbarSharedData::KEY,
                                                                    std::shared_ptr<GiftbarSharedData>(internalData));
  }
}

GiftbarManager::~GiftbarManager() {
  *alive = false;
  // After a reset both flags are already false, and this call then does nothing.
  Listen(false);
}

const std::vector<MethodDeclaration<GiftbarManager>>& GiftbarManager::StartupMethods() {
  static const std::vector<MethodDeclaration<GiftbarManager>> table = {
      {"InitializeManager", &GiftbarManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5, {"CALENDAR_MANAGER_READY"}), std::nullopt},
      {"ResetManager", &GiftbarManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// Turning on covers the push listener only; the tick listener is subscribed by InitializeManager
// once the first list is in. Turning off removes both.
void GiftbarManager::Listen(bool pOn) {
  if (!pOn) {
    if (listeningToTicks && calendarManager) calendarManager->UnsubscribeCalendarTicked(tickListener);
    listeningToTicks = false;
  }
  if (listeningToPushes != pOn && serverConnection) {
    if (pOn) {
      serverConnection->RegisterMessageListener<sm::UpdatePlayerPointsNetResponse>(pointsListener);
    } else {
      serverConnection->UnregisterMessageListener<sm::UpdatePlayerPointsNetResponse>(pointsListener);
    }
    listeningToPushes = pOn;
  }
}

engine::Routine GiftbarManager::InitializeManager() {
  if (!PrepareForInitialization()) co_return;
  Listen(true);
  // The task is null without a server connection, and the wait below is then skipped. The loop
  // only asks whether the task has finished, not whether it succeeded, so a failed request cannot
  // hold up the start.
  auto task = RequestGiftbars();
  while (task && !task->IsFinished()) co_await engine::WaitForNextFrame{};
  // Subscribed after the wait, so a tick during the first request does not send a second one.
  if (calendarManager && !listeningToTicks) {
    calendarManager->SubscribeCalendarTicked(tickListener);
    listeningToTicks = true;
  }
  FinishInitialization();
}

void GiftbarManager::ResetManager() {
  Listen(false);
  internalData->Clear();
  ResetInitialization();
}

std::shared_ptr<library::ITask<void>> GiftbarManager::RequestGiftbars() {
  if (!serverConnection) return nullptr;
  // The manager owns the only lasting reference to this flag, so the weak copy expires with it and
  // tells a late reply that "this" is gone.
  std::weak_ptr<bool> living = alive;
  auto applied = serverConnection->SendMessageTask(std::make_shared<sm::GetCurrentGiftbarsNetRequest>(), false)
                     ->ThenRunInMainThread([this, living](const std::shared_ptr<sm::BaseResponseMessage>& pReply) {
                       // Validation stands before ApplyList, which begins by clearing the table; a
                       // reply rejected here therefore leaves the old bars in place.
                       const auto list = network::MessageUtil::ValidateResponse<sm::GetCurrentGiftbarsNetResponse>(pReply);
                       if (living.expired()) return;
                       ApplyList(list->Giftbars.value_or(std::vector<sm::GiftbarServerData>()));
                     });
  applied->RecoverInMainThreadWith([](std::exception_ptr) {
    Debug::LogWarning(LOG_FILTER, "The gift bar list request failed; the gift bars stay as they were.");
  });
  return applied;
}

void GiftbarManager::ApplyList(const std::vector<sm::GiftbarServerData>& pBars) {
  internalData->Clear();
  const auto bars = gameData ? gameData->GiftBar() : nullptr;
  const auto calendars = gameData ? gameData->Calendar() : nullptr;
  // The calendar utility supplies the start and end times; without a calendar manager every entry
  // is skipped and the table ends up empty.
  const CalendarUtility* utility = calendarManager ? &calendarManager->CalendarUtility() : nullptr;
  std::string active;
  for (const auto& entry : pBars) {
    const data::GiftBarData* bar = bars ? bars->GetGiftBar(entry.GiftbarReference) : nullptr;
    if (bar == nullptr) continue;
    const data::CalendarData* calendar = calendars && bar->Calendar ? calendars->GetFromReference(*bar->Calendar) : nullptr;
    if (calendar == nullptr || utility == nullptr) continue;
    // The server's tick 1 becomes 0 here, and this lowered value is both stored and used for the
    // start and end times.
    const int64_t tick = entry.CalendarTick - 1;
    internalData->AddGiftbarInstance(std::make_shared<GiftbarInstance>(
        entry.GiftbarReference, entry.Rewards.value_or(std::vector<sm::GiftbarReward>()), tick, entry.PlayerPoints,
        utility->GetStartTimeForCalendarTick(calendar, tick), utility->GetEndTimeForCalendarTick(calendar, tick),
        fmt::format("giftbar:{}:{}", entry.GiftbarReference, entry.Timestamp), now));
  }
  for (const auto& instance : internalData->GetActiveGiftBars()) {
    // The separator is left out while the text is still empty, which gives for example "a (10
    // points), b (20 points)".
    active += fmt::format("{}{} ({} points)", active.empty() ? "" : ", ", instance->Reference(), instance->PlayerPoints());
  }
  Debug::Log(LOG_FILTER, fmt::format("Gift bars active: {}.", active.empty() ? std::string("none") : active));
}

void GiftbarManager::OnPointsUpdated(const std::shared_ptr<sm::UpdatePlayerPointsNetResponse>& pPush) {
  if (!pPush) return;
  auto instance = internalData->ActiveInstance(pPush->GiftbarReference);
  if (!instance) return;
  // The instance is shared, so whoever already holds it sees the new points as well; the
  // notification below tells the others to look again.
  instance->SetPlayerPoints(pPush->PlayerPoints);
  if (sharedData) sharedData->NotifyChange();
}

void GiftbarManager::OnCalendarTicked(const std::string& pCalendarReference, int32_t) {
  const auto bars = gameData ? gameData->GiftBar() : nullptr;
  if (!bars) return;
  for (const auto& bar : bars->GetGiftBars()) {
    // The first bar that follows this calendar is enough: one request brings the whole list, so
    // the loop ends here however many bars share the calendar.
    if (bar.Calendar && *bar.Calendar == pCalendarReference) {
      RequestGiftbars();
      return;
    }
  }
}

}  // namespace vyk::quillon
