#pragma once
// RecommendedManager: the ordered recommended next actions of the quest tracker. At most one
// action is current: its objectives are registered with the client objective service (giver key
// "Recommended") and advance with ordinary play; when all are complete the action is ready to
// collect, and the player's collection claims its one-time rewards from the server, after which
// the next action becomes current. Actions whose skip condition passes are passed over (silently
// at start-up, offered for collection afterwards). Completed and collected action ids are kept in
// the blob "RecommendedNextActions" (a compressed RecommendedActionDataStorage); the state is
// published as RecommendedSharedData ("VYK.Quillon.RecommendedSharedData").
//
// Guarantees:
//   - A collection sends ClaimOneTimeRewardsNetRequest(reward = the action's reference); only a
//     success reply collects: the id is marked collected, saved, announced ("You got stuff from
//     Recommended Next Actions! Yay!" with the action and the objective's text), sent to
//     telemetry, and the next action is selected. An error reply or a lost request leaves the
//     action ready to collect and unsaved, so the player can collect it again. One claim is in
//     flight at a time; a second collection meanwhile is ignored.
//   - Saves go through one BlobSaver (one write in flight, latest state next, back-off retries).
//   - A stored record that cannot be read or decoded is logged and read as a fresh one.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/IBlobManager.h"
#include "app/services/IRequiresBlobManager.h"
#include "app/services/IGameData.h"
#include "app/services/ITelemetryManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "records/RecommendedActionDataStorage.h"
#include "records/RecommendedGameDataStorage.h"
#include "logic/actions/IQuestActions.h"
#include "net/IQuillonServerConnection.h"
#include "platform/di/IDisposable.h"
#include "player/CompressedStorageData.h"
#include "social/quests/BlobSaver.h"
#include "social/quests/objectives/IObjectiveManager.h"

namespace vyk::quillon::recommended {

using objectives::SimObjective;
using RecommendedActionDataStorage = data::RecommendedManager::RecommendedActionDataStorage;

class RecommendedSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.RecommendedSharedData";
  virtual ~RecommendedSharedData() = default;
  const data::RecommendedNextAction* GetNextAction() const { return nextAction; }
  const std::shared_ptr<SimObjective>& GetCurrentObjective() const { return currentObjective; }
  const std::vector<std::shared_ptr<SimObjective>>& GetNotCollectedList() const { return completedButNotCollectedList; }

 protected:
  const data::RecommendedNextAction* nextAction = nullptr;
  std::shared_ptr<SimObjective> currentObjective;
  std::vector<std::shared_ptr<SimObjective>> completedButNotCollectedList;
};
VYK_TYPE_NAME(RecommendedSharedData, "VYK.Quillon.RecommendedSharedData")

class RecommendedSharedDataInternal final : public RecommendedSharedData {
 public:
  void SetNextAction(const data::RecommendedNextAction* pAction) { nextAction = pAction; }
  void SetCurrentObjective(const std::vector<std::shared_ptr<SimObjective>>& pObjectives);
  void AddToNotCollectedList(const std::shared_ptr<SimObjective>& pObjective);
  void RemoveFromNotCollectedList(const std::shared_ptr<SimObjective>& pObjective);
  void ClearObjectives() { completedButNotCollectedList.clear(); }
};

class IRecommendedManager : public IRequiresBlobManager {
 public:
  virtual const std::shared_ptr<library::DataContainer<RecommendedSharedData>>& SharedData() const = 0;
  virtual void CollectObjective(const std::shared_ptr<SimObjective>& pObjective) = 0;
};

class RecommendedManager final : public BaseGameManager,
                                 public IRecommendedManager,
                                 public IRecommendedActionCollector,
                                 public objectives::IObjectiveGiver,
                                 public di::IDisposable,
                                 public std::enable_shared_from_this<RecommendedManager> {
 public:
  static constexpr std::string_view BlobKey = "RecommendedNextActions";
  static const library::NotificationKey<std::shared_ptr<SimObjective>> RecommendedActionReadyToCollect;
  static const library::NotificationKey<data::RecommendedNextAction, std::string> RecommendedActionCompleteNotificationKey;

  RecommendedManager(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                     std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                     std::shared_ptr<objectives::IObjectiveManager> pObjectiveManager,
                     std::shared_ptr<IBlobManager> pBlobManager,
                     std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                     std::shared_ptr<ITelemetryManager> pTelemetry, std::shared_ptr<library::IScheduler> pRetryScheduler = nullptr);

  static const std::vector<MethodDeclaration<RecommendedManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void ResetManager();

  bool BlobReady() const override { return IsInitialized(); }
  const std::shared_ptr<library::DataContainer<RecommendedSharedData>>& SharedData() const override { return sharedData; }

  const std::string& giverKey() const override;
  void ObjectiveCompleted(const std::shared_ptr<SimObjective>& pObjective, int64_t pNumTimesCompleted) override;
  void CollectObjective(const std::shared_ptr<SimObjective>& pObjective) override;
  // The named action's way in: a value that holds no simulated objective does nothing.
  void CollectRecommendedObjective(const library::Value& pSimObjective) override;

  void Dispose() override {}

  const RecommendedActionDataStorage& Storage() const { return storage; }
  const std::vector<std::shared_ptr<SimObjective>>& CurrentObjectives() const { return currentObjectives; }
  bool IsClaiming() const { return claimInFlight; }

 private:
  void SetNextAction();
  void PutUpForCollection(const data::RecommendedNextAction& pAction);
  void OnProgress(const std::shared_ptr<SimObjective>& pObjective);
  void OnClaimed(const data::RecommendedNextAction& pAction, const std::shared_ptr<SimObjective>& pObjective);
  void Save() { saver->Save(); }
  bool IsSkipped(const data::RecommendedNextAction& pAction) const;

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<objectives::IObjectiveManager> objectiveManager;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<ITelemetryManager> telemetry;
  std::shared_ptr<RecommendedSharedDataInternal> internalData;
  std::shared_ptr<library::DataContainer<RecommendedSharedData>> sharedData;
  std::vector<std::shared_ptr<SimObjective>> currentObjectives;
  std::shared_ptr<CompressedStorageData<RecommendedActionDataStorage>> recommendedActionDataStorage;
  RecommendedActionDataStorage storage;
  std::shared_ptr<BlobSaver> saver;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool loading = false;
  bool claimInFlight = false;
};
VYK_TYPE_NAME(RecommendedManager, "VYK.Quillon.Recommended.RecommendedManager")

}  // namespace vyk::quillon::recommended
