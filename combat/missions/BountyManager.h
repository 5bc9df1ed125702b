#pragma once
// BountyManager: the bounty missions. They come from the marchless generators the player holds
// (obtainables of the global type "MarchlessGenerator": sub type the generator id, amount the
// number of missions it offers). Per generator it keeps one saved entry per offered mission, a
// level and a seed, in the blob "Bounty" ({"<generator id>":[{"l":level,"s":seed}, ...]}, in
// creation order); from them every mission is generated again, identically, from the
// probability trees, and published as BountySharedData.
//
//   Start-up job BOUNTY_MANAGER_READY (InitializeManager, a frame-stepped routine, level 3, after
//   INVENTORY_MANAGER_READY, BLOB_MANAGER_READY and SHARED_SCRIPTING_READY): reads the blob
//   (entries it cannot take are logged and left out; no blob yet: no entries), refreshes,
//   builds and saves when the refresh changed the entries; then listens to the inventory's
//   generator type and logs "bounty: <n> missions". A failed blob read fails the job.
//   Reset (both resets, priority 0) and Dispose stop listening; a reset keeps the entries.
//
// Refresh (BuildSharedData): per held generator (and per saved generator no longer held, as 0):
// more held than saved appends entries (level: LevelMax, or a draw of LevelMin ... LevelMax
// when LevelMin < LevelMax, both boosted; then the seed, 0 ... 2147483646); fewer held drops
// first the entries whose seeds were marked for removal (walking from the last entry; a marked
// seed matches at most one entry), then entries from the end. A generator the marchless table
// lacks, or an amount above MAX_HELD_MISSIONS, is logged and its entries stay as they are.
//
// Build (BuildMissions): per entry, with Level set to the entry's level in a step of the
// condition evaluator's context, the generator's mission tree is drawn with a generator seeded
// with the entry's seed; the first result's mission is set up with the same draws and rewarded
// with a generator seeded again. A tree that draws nothing, or a result naming no mission, is
// logged and gives no mission; its entry stays.
//
// DoBattle: the enemy side is the mission's party under the display package's
// "PretendPlayerId" (-1 without); the combat JSON carries "optional" {"marchless":1, "bounty":
// the mission's script table}; the mission is marked for removal before the request
// PerformMarchlessCombatNetRequest is sent. With the local simulation the combat runs at once;
// when the server answers, the task completes with that report, and the objective event
// "BountyMission" (progress 1) and the telemetry "BountyMission" follow. The task fails for a
// failed request, an error reply, a combat JSON the scripts could not make, and a local combat
// that gave no report.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/startup/BaseGameManager.h"
#include "combat/missions/BountySharedData.h"
#include "combat/missions/IBountyManager.h"
#include "core/AshveldSharedRandom.h"
#include "core/DataContainer.h"
#include "core/TypeName.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "records/BountySaveData.h"

namespace vyk::library {
class IDataCenter;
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
class InventorySharedData;

class BountyManager final : public BaseGameManager, public IBountyManager, public di::IDisposable {
 public:
  static constexpr const char* BlobKey = "Bounty";
  static constexpr const char* JOB_NAME = "BOUNTY_MANAGER_READY";
  static constexpr const char* GENERATOR_TYPE = "MarchlessGenerator";
  static constexpr const char* OBJECTIVE_EVENT = "BountyMission";
  static constexpr const char* TELEMETRY_EVENT = "BountyMission";
  static constexpr int32_t MAX_SEED = 2147483646;
  // The most missions one generator keeps; a larger held amount is refused.
  static constexpr int64_t MAX_HELD_MISSIONS = 1000;

  using SavedMissions = std::map<int32_t, std::vector<data::BountySaveData>>;

  BountyManager(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                std::shared_ptr<IBlobManager> pBlobManager, std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                std::shared_ptr<ISharedScriptingManager> pSharedScriptingManager,
                std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<IObjectiveManager> pObjectiveManager,
                std::shared_ptr<ITelemetryManager> pTelemetryManager);
  ~BountyManager() override;

  static const std::vector<MethodDeclaration<BountyManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  engine::Routine InitializeManager();
  void Reset();
  void Dispose() override { RemoveListeners(); }

  std::shared_ptr<library::DataContainer<BountySharedData>> SharedData() const override { return sharedData; }
  void MarkForRemoval(const MarchlessSim::Mission& pMission) override;
  std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> DoBattle(const SimPlayerArmy& pPlayerArmy,
                                                                              const MarchlessSim::Mission& pMission,
                                                                              bool pLocalSimulation) override;

  // Returns whether the saved entries changed.
  bool BuildSharedData();
  void BuildMissions();
  void SaveBlob();
  void OnMissionInventoryChanged(const std::shared_ptr<InventorySharedData>& pInventory);

  const SavedMissions& MissionSaveData() const { return internalData->missionSaveData; }
  const std::map<int32_t, std::vector<int32_t>>& MarkedForRemoval() const { return markedForRemoval; }
  // The stored form of the entries and its reading (entries that cannot be taken are logged and
  // left out; a text that is no object gives none).
  static nlohmann::ordered_json ToBlob(const SavedMissions& pSaved);
  static SavedMissions FromBlob(const nlohmann::ordered_json& pBlob);

 private:
  void AddListeners();
  void RemoveListeners();
  std::shared_ptr<InventorySharedData> Inventory();
  void Reported(const MarchlessSim::Mission& pMission, const std::shared_ptr<SimCombatReport>& pReport);

  std::shared_ptr<library::DataContainer<BountySharedData>> sharedData;
  std::shared_ptr<BountySharedDataInternal> internalData = std::make_shared<BountySharedDataInternal>();
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<ISharedScriptingManager> sharedScriptingManager;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<InventorySharedData> inventorySharedData;
  std::string bountyInventoryMajorKey;
  int32_t generatorType = -1;
  std::map<int32_t, std::vector<int32_t>> markedForRemoval;
  library::AshveldSharedRandom random;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<ITelemetryManager> telemetryManager;
  std::map<int32_t, int64_t> generatorsByType;
  library::DataContainer<InventorySharedData>::Callback inventoryListener;
  bool listening = false;
  // Reply continuations hold the service weakly: a shutdown ends them.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};
VYK_TYPE_NAME(BountyManager, "VYK.Quillon.BountyManager")

}  // namespace vyk::quillon
