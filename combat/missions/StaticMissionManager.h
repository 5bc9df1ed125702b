#pragma once
// StaticMissionManager: the fixed enemy camps of the player base (rows MarchlessStaticMission of
// the marchless table). A mission's id is the string hash of its reference. A fight that does
// not wipe a camp out saves each enemy's surviving troop fraction; one that does completes the
// mission. The state lives in the blob "StaticMissionBlob" (a compressed storage record of
// StaticMissionSaveData) and is published as StaticMissionSharedData; the scene markers
// (StaticMissionInfo) register here and are kept in step.
//
//   Start-up job STATIC_MISSION_MANAGER_READY (InitializeManager, a frame-stepped routine, level
//   2, after BLOB_MANAGER_READY, OBJECTIVES_MANAGER_READY, CHEAT_MANAGER_READY and
//   GAME_DATA_LOADED): reads the blob (none: an empty state; a record that does not decode is
//   logged and the state starts empty, the stored text is not written over until the next save),
//   then evaluates every marker registered so far. Reset (both resets, priority 0). Dispose
//   writes a queued save at once.
//
// GetEnemies: the party of the row's EnemyParty at EnemyLevel, drawn with a generator seeded
// with the id (the same enemies every time); saved fractions apply (ceil(amount x fraction) in
// single precision) when their count equals the enemy count and each lies in [0, 1]; otherwise
// a TroopPercent other than 1 applies (truncated). Saved fractions that cannot apply are logged.
// An unknown mission or party gives no enemies (logged).
//
// UpdateEnemyTroops: telemetry "StaticMission" every fight; survivors: one fraction per enemy
// (0 for none left) is saved (a save is queued) and false answered; none left: the mission is
// completed (objective event "StaticMissionComplete", markers evaluated, the one-time reward
// claimed with ClaimOneTimeRewardsNetRequest, a save queued, the notification "Check out this
// Static Mission Event, homes!" with the reference) and true answered.
//
// DoBattle: like the bounty battle ("optional" {"marchless": 1}); when the server has answered,
// the enemies that began with troops are matched, in order, with the report's first final
// defending army, the outcome recorded, and the task completed with the report. The task fails
// (nothing recorded) for a failed request, an error reply, an unknown mission or party, a local
// combat without a report, or a final army shorter than the matching needs.
//
// Saves: one blob write 20 frames after the first request; requests in between join it.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/startup/BaseGameManager.h"
#include "combat/missions/IStaticMissionManager.h"
#include "core/DataContainer.h"
#include "core/TypeName.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "player/CompressedStorageData.h"
#include "records/StaticMissionSaveData.h"

namespace vyk::library {
class IDataCenter;
class IMainLoopUtility;
class INotificationCenter;
class ITaskRunner;
}  // namespace vyk::library
namespace vyk::quillon::network {
class IQuillonServerConnection;
}

namespace vyk::quillon {

class IBlobManager;
class IConditionEvaluator;
class IGameData;
class IObjectiveManager;
class ISharedScriptingManager;
class ITelemetryManager;

class StaticMissionManager final : public BaseGameManager, public IStaticMissionManager, public di::IDisposable {
 public:
  static constexpr const char* BlobKey = "StaticMissionBlob";
  static constexpr const char* StaticMissionCompleteEventNotificationKey = "Check out this Static Mission Event, homes!";
  static constexpr const char* JOB_NAME = "STATIC_MISSION_MANAGER_READY";
  static constexpr const char* OBJECTIVE_EVENT = "StaticMissionComplete";
  static constexpr const char* TELEMETRY_EVENT = "StaticMission";
  static constexpr int SAVE_DELAY_FRAMES = 20;

  StaticMissionManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IBlobManager> pBlobManager,
                       std::shared_ptr<ITelemetryManager> pTelemetryManager,
                       std::shared_ptr<IObjectiveManager> pObjectiveManager,
                       std::shared_ptr<library::IDataCenter> pDataCenter,
                       std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                       std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                       std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                       std::shared_ptr<ISharedScriptingManager> pSharedScriptingManager,
                       std::shared_ptr<library::ITaskRunner> pTaskRunner,
                       std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility);

  static const std::vector<MethodDeclaration<StaticMissionManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  engine::Routine InitializeManager();
  void Reset() { ResetInitialization(); }
  void Dispose() override;

  std::vector<SimMercenary> GetEnemies(const std::string& pMissionName) override;
  std::vector<SimMercenary> GetEnemies(int32_t pMissionId) override;
  bool UpdateEnemyTroops(int32_t pMissionId, const std::vector<SimMercenary>& pMercs) override;
  bool UpdateEnemyTroops(const std::string& pMissionName, const std::vector<SimMercenary>& pMercs) override;
  void RegisterInfo(IStaticMissionInfo* pInfo) override;
  void UnRegisterInfo(IStaticMissionInfo* pInfo) override;
  std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> DoBattle(const SimPlayerArmy& pPlayerArmy,
                                                                              const std::string& pStaticMissionRef) override;

  std::shared_ptr<library::DataContainer<StaticMissionSharedData>> SharedData() const { return sharedData; }
  const data::StaticMissionSaveData& SaveData() const { return internalData->SaveData(); }
  bool SaveQueued() const { return saveQueued; }

 private:
  void Save();
  void WriteBlob();
  void CompleteMission(int32_t pMissionId);
  void Evaluate(IStaticMissionInfo* pInfo);
  void EvaluateAll();

  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<ITelemetryManager> telemetryManager;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<ISharedScriptingManager> sharedScriptingManager;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::DataContainer<StaticMissionSharedData>> sharedData;
  std::shared_ptr<StaticMissionSharedDataInternal> internalData = std::make_shared<StaticMissionSharedDataInternal>();
  std::shared_ptr<CompressedStorageData<data::StaticMissionSaveData>> dataStorage;
  std::map<std::string, IStaticMissionInfo*> registeredInfos;
  bool saveQueued = false;
  // Reply continuations and the delayed save hold the service weakly.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};
VYK_TYPE_NAME(StaticMissionManager, "VYK.Quillon.StaticMissionManager")

}  // namespace vyk::quillon
