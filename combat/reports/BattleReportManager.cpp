/*
 * Turns a report id into a simulated combat report. GetSimulatedReport answers from memory or
 * queues the caller under the id, fetches the context, asks the store whether the battle was
 * counted, and hands over to Simulate. Simulate caches the report and completes the queued tasks,
 * while the failure paths end in Fail, which passes the error to the same tasks. Both remove the
 * queue entry, and that is what lets a later request fetch again.
 */
#include "combat/reports/BattleReportManager.h"

#include <utility>

#include "app/runtime/FrameRoutines.h"
#include "app/runtime/TaskRunner.h"
#include "core/JsonObjectExtensions.h"
#include "net/MessageUtil.h"
#include "net/messages/BattlesMessages.h"
#include "log/Debug.h"
#include "player/DatabaseUtil.h"

namespace vyk::quillon {

using network::servermessages::BaseResponseMessage;
using network::servermessages::BattleReportNetRequest;
using network::servermessages::BattleReportNetResponse;

// Members are initialised in the order the class declares them: the task runner copies
// pMainLoopUtility before mainLoopUtility moves from it. Declaring mainLoopUtility ahead of
// taskRunner would hand the runner an empty pointer.
BattleReportManager::BattleReportManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                         std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                         std::shared_ptr<ISharedScriptingManager> pSharedScriptingManager,
                                         std::string pDatabasePath)
    : serverConnection(std::move(pServerConnection)),
      taskRunner(std::make_shared<library::TaskRunner>(pMainLoopUtility, 1)),
      sharedScriptingManager(std::move(pSharedScriptingManager)),
      mainLoopUtility(std::move(pMainLoopUtility)) {
  if (pDatabasePath.empty()) pDatabasePath = DatabaseUtil::GetDatabasePath(DATABASE);
  battleReportDatabase =
      std::make_shared<AsyncStringKeyedDatabaseCache<StoredReport>>(std::move(pDatabasePath), taskRunner, MAX_CACHE);
}

BattleReportManager::~BattleReportManager() { *alive = false; }

std::shared_ptr<library::ITask<bool>> BattleReportManager::HasLocalBattleReport(const std::string& pId) {
  return battleReportDatabase->Contains(pId);
}

std::shared_ptr<library::ITask<void>> BattleReportManager::PutLocalBattleReport(const std::string& pId,
                                                                                const StoredReport& pReport) {
  return battleReportDatabase->Put(pId, pReport);
}

std::shared_ptr<library::ITask<library::ValueDictionaryPtr>> BattleReportManager::GetBattleReport(const std::string& pId) {
  auto result = taskRunner->CreateDummyTask<library::ValueDictionaryPtr>();
  if (!serverConnection) {
    // Reported through the task instead of thrown, so callers handle a missing connection like any
    // other failed fetch.
    result->SetException(std::make_exception_ptr(BattleReportError("There is no server connection to fetch battle reports.")));
    return result;
  }
  auto request = std::make_shared<BattleReportNetRequest>();
  request->ReportId = pId;
  // The continuations capture the result and the id but not the manager, so the task can still
  // finish after the manager is gone.
  serverConnection->SendMessageTask(request, false)
      ->ThenRunInMainThread([result, pId](const std::shared_ptr<BaseResponseMessage>& pReply) {
        auto reply = network::MessageUtil::ValidateResponse<BattleReportNetResponse>(pReply);
        if (!reply->Report.is_object()) throw BattleReportError("The battle report " + pId + " holds no context.");
        result->Set(library::JsonObjectExtensions::ToDictionary(reply->Report));
      })
      ->RecoverInMainThreadWith([result](std::exception_ptr pError) {
        // The check keeps an error raised after the result was set from finishing the task a
        // second time.
        if (!result->IsFinished()) result->SetException(pError);
      });
  return result;
}

std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> BattleReportManager::GetSimulatedReport(
    const std::string& pId) {
  auto result = taskRunner->CreateDummyTask<std::shared_ptr<SimCombatReport>>();
  if (auto cached = cachedReports.find(pId); cached != cachedReports.end()) {
    // Delivered a frame later all the same: callers see one order whether cached or not.
    mainLoopUtility->StartRoutine(library::FrameRoutines::DelayAfterOneFrame(
        [result, report = cached->second] { result->Set(report); }));
    return result;
  }
  // The caller is queued before the fetch starts, so even a fetch that fails at once finds a task
  // to give its error to. Three calls for one id before the reply make one fetch and complete
  // three tasks.
  auto& queue = waiting[pId];
  queue.push_back(result);
  if (queue.size() > 1) return result;  // the fetch in flight answers this request too
  // The pointer expires when the manager's alive member is destroyed; the continuations below test
  // it before they touch anything through this.
  std::weak_ptr<bool> weak = alive;
  GetBattleReport(pId)
      ->ThenRunInMainThread([this, weak, pId](const library::ValueDictionaryPtr& pContext) {
        if (weak.expired()) return;
        // The store holds the ids whose objective events were already counted on this device.
        // The store's work runs on the worker: its continuations keep the store alive till then,
        // should the manager go first.
        battleReportDatabase->Contains(pId)
            ->ThenRunInMainThread([this, weak, pId, pContext, store = battleReportDatabase](bool pCounted) {
              // An id absent from the store means the battle was not counted yet, hence the
              // negation.
              if (!weak.expired()) Simulate(pId, pContext, !pCounted);
            })
            ->RecoverInMainThreadWith([this, weak, pId, pContext, store = battleReportDatabase](std::exception_ptr) {
              // Not knowing whether they were counted, count nothing rather than twice.
              if (!weak.expired()) Simulate(pId, pContext, false);
            });
      })
      ->RecoverInMainThreadWith([this, weak, pId](std::exception_ptr pError) {
        if (!weak.expired()) Fail(pId, pError);
      });
  return result;
}

// Without a scripting manager no report comes about, and the waiting tasks fail just as they do
// when the script returns none.
void BattleReportManager::Simulate(const std::string& pId, const library::ValueDictionaryPtr& pContext,
                                   bool pCountObjectives) {
  std::shared_ptr<SimCombatReport> report;
  try {
    if (sharedScriptingManager) {
      report = pCountObjectives ? sharedScriptingManager->RunCombat(*pContext)
                                : sharedScriptingManager->ResimulateCombat(*pContext);
    }
  } catch (...) {
    Fail(pId, std::current_exception());
    return;
  }
  if (!report) {
    Fail(pId, std::make_exception_ptr(BattleReportError("The battle report " + pId + " could not be simulated again.")));
    return;
  }
  // The id is stored only after a successful run, so a failed simulation leaves the battle
  // uncounted and the next attempt can still count it. The row carries nothing but the id, because
  // only its presence is asked for.
  if (pCountObjectives) {
    auto counted = std::make_shared<network::servermessages::BattleReport>();
    counted->ReportId = pId;
    battleReportDatabase->Put(pId, counted)->RecoverWith([store = battleReportDatabase](std::exception_ptr) {
      Debug::LogWarning("BattleReport", "A counted battle report id was not stored; it may count again.");
    });
  }
  // Caching comes before the tasks complete, so a listener that asks for the same id again is
  // served from memory instead of starting a new fetch.
  Cache(pId, report);
  // The whole entry is taken out of the map first; a listener that calls GetSimulatedReport may
  // then change waiting without disturbing the loop.
  auto node = waiting.extract(pId);
  if (node.empty()) return;
  for (const auto& task : node.mapped()) task->Set(report);
}

void BattleReportManager::Fail(const std::string& pId, std::exception_ptr pError) {
  auto node = waiting.extract(pId);
  if (node.empty()) return;
  for (const auto& task : node.mapped()) {
    if (!task->IsFinished()) task->SetException(pError);
  }
}

// Eviction goes by when an id was first cached, not by its last use: with a limit of 8, the ninth
// id drops the first, however recently that was read. Callers still holding the dropped report
// keep it alive through their own pointer.
void BattleReportManager::Cache(const std::string& pId, const std::shared_ptr<SimCombatReport>& pReport) {
  auto [entry, added] = cachedReports.insert_or_assign(pId, pReport);
  if (!added) return;  // already queued: an id is queued once
  queuedIds.push_back(pId);
  // Each call adds at most one id, so removing one is enough to get back to the limit. The map
  // entry goes first because its key is read from the front of the queue.
  if (queuedIds.size() > queueLimit) {
    cachedReports.erase(queuedIds.front());
    queuedIds.pop_front();
  }
}

}  // namespace vyk::quillon
