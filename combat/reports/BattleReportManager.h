#pragma once
// BattleReportManager: fetches a battle report's input context from the server
// (BattleReportNetRequest), simulates it again with the shared combat module and keeps the last
// eight simulated reports in memory; owns the local report store "battle_reports.db".
//
// Guarantees:
//   - Every GetBattleReport asks the server. A failed fetch (no connection, the request's
//     time-out, an error reply, a reply of another type, a report that is no JSON object) fails
//     the task with that error; nothing is completed from a local or cached report.
//   - GetSimulatedReport of a cached id completes one frame after the call with the very same
//     report object; nothing is simulated, the eviction order and the latest combat shared data
//     stay as they are.
//   - The first simulation of a report id on this device raises the battle's objective events
//     for the local player and writes the id into the local store; a later one (after eviction,
//     or in a later run) finds the id there and raises none, so a battle counts once. When the
//     store cannot answer, nothing is raised. Every simulation replaces the latest combat shared
//     data like every combat run.
//   - A re-simulation that fails in the script fails the task (BattleReportError) and caches
//     nothing; the outcome is the server's, never invented.
//   - Requests for one id made while its fetch is in flight share that fetch and its result;
//     an id is queued once. When more than QUEUE_LIMIT ids are cached, the oldest leaves.
//   - Callbacks that arrive after the manager is gone do nothing to it (their tasks still end).
//
// Main thread only, apart from the local store's SQL work on the manager's own one-worker task
// runner.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "combat/reports/BattleReportJson.h"
#include "combat/reports/IBattleReportManager.h"
#include "core/IMainLoopUtility.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/SharedMessages.h"
#include "platform/di/IDisposable.h"
#include "player/AsyncDatabaseCache.h"
#include "scripting/shared/ISharedScriptingManager.h"

namespace vyk::quillon {

// A battle report the client could not simulate again or could not read.
class BattleReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BattleReportManager final : public IBattleReportManager, public ::vyk::di::IDisposable {
 public:
  static constexpr const char* DATABASE = "battle_reports.db";
  static constexpr int32_t MAX_CACHE = 100;
  static constexpr size_t QUEUE_LIMIT = 8;
  using StoredReport = std::shared_ptr<network::servermessages::BattleReport>;

  // pDatabasePath: the local store's file; empty: "battle_reports.db" in the persistent data
  // folder. The file is created with its table when it does not exist.
  BattleReportManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                      std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                      std::shared_ptr<ISharedScriptingManager> pSharedScriptingManager, std::string pDatabasePath = {});
  ~BattleReportManager() override;

  std::shared_ptr<library::ITask<bool>> HasLocalBattleReport(const std::string& pId) override;
  std::shared_ptr<library::ITask<library::ValueDictionaryPtr>> GetBattleReport(const std::string& pId) override;
  std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> GetSimulatedReport(const std::string& pId) override;
  void SetLastInteractedPlayer(int64_t pPlayerId) override { lastInteractedPlayer = pPlayerId; }
  int64_t GetLastInteractedPlayer() const override { return lastInteractedPlayer; }
  void Dispose() override { lastInteractedPlayer = -1; }

  // Writes a report into the local store (never expiring); the task ends once it is written.
  std::shared_ptr<library::ITask<void>> PutLocalBattleReport(const std::string& pId, const StoredReport& pReport);
  // The ids of the cached reports, oldest first.
  std::vector<std::string> CachedIds() const { return {queuedIds.begin(), queuedIds.end()}; }
  const std::string& DatabasePath() const { return battleReportDatabase->DatabasePath(); }

 private:
  using ReportTask = library::IDummyTask<std::shared_ptr<SimCombatReport>>;
  void Simulate(const std::string& pId, const library::ValueDictionaryPtr& pContext, bool pCountObjectives);
  void Fail(const std::string& pId, std::exception_ptr pError);
  void Cache(const std::string& pId, const std::shared_ptr<SimCombatReport>& pReport);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<ISharedScriptingManager> sharedScriptingManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  // Shared with the store's pending work, which may outlive the manager.
  std::shared_ptr<AsyncStringKeyedDatabaseCache<StoredReport>> battleReportDatabase;
  // The number of simulated reports kept in memory.
  size_t queueLimit = QUEUE_LIMIT;
  std::deque<std::string> queuedIds;
  std::map<std::string, std::shared_ptr<SimCombatReport>> cachedReports;
  // The requests waiting for the fetch of their id.
  std::map<std::string, std::vector<std::shared_ptr<ReportTask>>> waiting;
  int64_t lastInteractedPlayer = -1;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon
