/*
 * Sorts the relic cities of the game data into active and inactive ones by their calendars, and
 * fetches live city data from the server. GetAllCitiesInState works locally and returns ids that
 * can be passed to GetRelicCities, which answers through a task. The two share no stored result,
 * so city data is requested anew on each call with a non-empty list.
 */
#include "map/armies/RelicCityManager.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "app/runtime/FrameRoutines.h"
#include "data/core/CalendarGameData.h"
#include "data/core/RelicCityGameData.h"
#include "log/Debug.h"
#include "net/MessageUtil.h"
#include "net/messages/BinaryDocumentReplies.h"
#include "net/messages/ScansMessages.h"

namespace vyk::quillon::army {

using network::servermessages::GetRelicCitiesNetRequest;
using network::servermessages::GetRelicCitiesNetResponse;
using Cities = std::vector<RelicCityServerCityDataProto>;

namespace {
constexpr std::string_view LOG_FILTER = "RelicCities";
}

RelicCityManager::RelicCityManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                                   std::shared_ptr<IGameData> pGameData, std::shared_ptr<ICalendarManager> pCalendars,
                                   std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                   std::shared_ptr<library::IMainLoopUtility> pMainLoop)
    : connection(std::move(pConnection)),
      gameData(std::move(pGameData)),
      calendars(std::move(pCalendars)),
      taskRunner(std::move(pTaskRunner)),
      mainLoop(std::move(pMainLoop)) {
  // The other services may be null: without game data no cities are listed, and without calendars
  // each listed city is inactive.
  if (!connection || !taskRunner) throw std::invalid_argument("The relic city service needs the connection and task runner.");
}

const std::vector<MethodDeclaration<RelicCityManager>>& RelicCityManager::StartupMethods() {
  static const std::vector<MethodDeclaration<RelicCityManager>> table = {
      {"InitializeInventory", &RelicCityManager::InitializeInventory,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5), std::nullopt},
      {"ResetManager", &RelicCityManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void RelicCityManager::InitializeInventory() {
  if (PrepareForInitialization(false, false)) FinishInitialization();
}

// The realm id does not filter anything; it is only paired with each city id. Each row ends up in
// exactly one of the two states, so at a given moment the active and inactive lists together cover
// the whole table.
std::vector<RelicCityId> RelicCityManager::GetAllCitiesInState(int32_t pRealmId, bool pIsActive) {
  std::vector<RelicCityId> result;
  const auto cities = gameData ? gameData->RelicCity() : nullptr;
  if (!cities) return result;
  const auto calendarTable = gameData->Calendar();
  for (const data::RelicCityMapData& row : cities->GetAllCities()) {
    // Inactive is the default, kept when the design row, its calendar reference, the calendar
    // table or the calendar service is missing.
    bool active = false;
    const data::RelicCityData* design = cities->GetCityByGdRef(row.RelicCityGdId);
    if (design == nullptr) {
      // The insert reports true only the first time an id is added, so repeated calls do not flood
      // the log.
      if (reportedWithoutDesign.insert(row.RelicCityId).second) {
        Debug::LogError(LOG_FILTER, fmt::format("Relic city {} has no design row {}; it counts as inactive.",
                                                row.RelicCityId, row.RelicCityGdId));
      }
    } else if (calendars && calendarTable && design->Calendar) {
      active = calendars->CalendarUtility().IsActive(calendarTable->GetFromReference(*design->Calendar));
    }
    if (active == pIsActive) result.emplace_back(row.RelicCityId, pRealmId);
  }
  return result;
}

std::shared_ptr<library::ITask<Cities>> RelicCityManager::GetRelicCities(const std::vector<RelicCityId>& pRelicCityIds) {
  auto result = taskRunner->CreateDummyTask<Cities>();
  if (pRelicCityIds.empty()) {
    // Callers always hear back later, never inside their own call.
    auto later = [result] { result->Set(Cities{}); };
    // Tries a one-frame delay first, then the main thread queue if the routine was not started,
    // and calls directly only when there is no main loop, so the task is finished on each path.
    if (!mainLoop || !mainLoop->StartRoutine(library::FrameRoutines::DelayAfterOneFrame(later))) {
      if (mainLoop) {
        mainLoop->RunOnMainThread(later);
      } else {
        later();
      }
    }
    return result;
  }
  auto sent = connection->SendMessageTask(std::make_shared<GetRelicCitiesNetRequest>(pRelicCityIds), false);
  sent->ThenRunInMainThread([result](const std::shared_ptr<network::servermessages::BaseResponseMessage>& pReply) {
    // Errors thrown in this callback do not reach the recovery handler on the sent task, so they
    // are caught here and moved into the result.
    try {
      network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
      const auto reply = network::MessageUtil::ThrowExceptionIfNot<GetRelicCitiesNetResponse>(pReply);
      // A reply without city data is a success with an empty list, not a failure.
      result->Set(reply->RelicCityServerData ? reply->RelicCityServerData->cities : Cities{});
    } catch (...) {
      result->SetException(std::current_exception());
    }
  });
  sent->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->SetException(pError); });
  return result;
}

}  // namespace vyk::quillon::army
