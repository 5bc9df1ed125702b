#pragma once
// ObjectiveManager: the client's objective service. Every feature reports a progress-worthy
// action with EvaluateEvent(name, amount) inside a step of the fluid context; the service
//   1. raises "Check out this Objective Event!" with the name, before anything else;
//   2. takes the fluid context's current map, and sends it to telemetry when the objective
//      table tracks the event;
//   3. lets its registry evaluate the event; when any objective took progress, saves the
//      progress of every objective that has a giver under the blob "ClientObjectives"
//      (giver key -> objective reference -> {"currentProgress", "scaledTarget"}).
// Givers (the recommended actions, "Recommended") get their saved objectives back with
// LoadFromGiver after the start-up job "OBJECTIVES_MANAGER_READY" has read the blob; a saved
// reference the objective table no longer holds is skipped and logged.
//
// Saves go through one BlobSaver: one write in flight, the latest state written next, failed
// writes retried with a back-off (1, 2, 4 ... 60 s) rather than at once.
//
// The user-data telemetry objectives (objective table) are registered without a giver at start-up
// and send SetUserData(ReadableName -> 1, or the named context value) on every progress.
//
// This service holds no server objectives: GetObjectivesForKey and GetObjectivesForKeyPrefix
// give empty collections, and its events are never raised.
//
// Main thread only, except event subscription.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/IScheduler.h"
#include "app/services/IBlobManager.h"
#include "app/services/IGameData.h"
#include "app/services/ITelemetryManager.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "platform/di/IDisposable.h"
#include "player/IPlayerPowerCalculator.h"
#include "social/quests/BlobSaver.h"
#include "social/quests/SubscriberList.h"
#include "social/quests/objectives/IObjectiveManager.h"
#include "social/quests/objectives/SimulatedObjectives.h"

namespace vyk::quillon::objectives {

using SavedObjectivesByGiverKey = std::map<std::string, std::map<std::string, SimObjectiveSave>>;

class ObjectiveManager final : public BaseGameManager,
                               public IObjectiveManager,
                               public IUserObjectiveEvents,
                               public di::IDisposable,
                               public std::enable_shared_from_this<ObjectiveManager> {
 public:
  static constexpr std::string_view BlobKey = "ClientObjectives";
  static constexpr std::string_view JOB_NAME = "OBJECTIVES_MANAGER_READY";
  static const library::NotificationKey<std::string> ObjectiveEventNotificationKey;

  ObjectiveManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IBlobManager> pBlobManager,
                   std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                   std::shared_ptr<ITelemetryManager> pTelemetry, std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                   std::shared_ptr<library::IScheduler> pRetryScheduler = nullptr);

  static const std::vector<MethodDeclaration<ObjectiveManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void ResetManager() { ResetInitialization(); }
  // Creates the registry only (developer tools running without the start-up graph).
  void QuickInitializeManager();

  bool IsInitialized() const override { return BaseGameManager::IsInitialized(); }
  void InvokeWhenInitialized(const IInitializableManager::Callback& pCallback) override {
    BaseGameManager::InvokeWhenInitialized(pCallback);
  }

  SimFluidContext& FluidContext() override;
  void EvaluateEvent(const std::string& pEventName, int64_t pProgress) override;
  void Register(const std::shared_ptr<SimObjective>& pObjective) override;
  void UnRegister(const std::shared_ptr<SimObjective>& pObjective) override;
  void Register(const std::vector<std::shared_ptr<SimObjective>>& pObjectives) override;
  void UnRegister(const std::vector<std::shared_ptr<SimObjective>>& pObjectives) override;
  // A SimObjective of the row at the level; the list form unregisters those that are SimObjectives.
  std::shared_ptr<ISimulatedObjective> CreateSimObjective(const data::Objective& pRow, int32_t pLevel) override;
  void UnRegister(const std::vector<std::shared_ptr<ISimulatedObjective>>& pObjectives) override;
  std::shared_ptr<IConditionEvaluator> ConditionEvaluator() override { return conditionEvaluator; }
  std::vector<std::shared_ptr<SimObjective>> LoadFromGiver(const std::shared_ptr<IObjectiveGiver>& pGiver) override;
  ObjectiveList GetObjectivesForKey(const std::string& pSourceKey, ObjectiveList* pOutput) override;
  ObjectivesBySource GetObjectivesForKeyPrefix(const std::string& pSourceKeyPrefix, ObjectivesBySource* pOutput) override;

  void SubscribeSourceObjectivesAdded(const SourceObjectivesAddedHandler& pHandler) override { sourceObjectivesAdded.Subscribe(pHandler); }
  void UnsubscribeSourceObjectivesAdded(const SourceObjectivesAddedHandler& pHandler) override { sourceObjectivesAdded.Unsubscribe(pHandler); }
  void SubscribeObjectiveProgressed(const ObjectiveProgressedHandler& pHandler) override { objectiveProgressed.Subscribe(pHandler); }
  void UnsubscribeObjectiveProgressed(const ObjectiveProgressedHandler& pHandler) override { objectiveProgressed.Unsubscribe(pHandler); }
  void SubscribeObjectiveDiscarded(const ObjectiveDiscardedHandler& pHandler) override { objectiveDiscarded.Subscribe(pHandler); }
  void UnsubscribeObjectiveDiscarded(const ObjectiveDiscardedHandler& pHandler) override { objectiveDiscarded.Unsubscribe(pHandler); }

  // "RenamePlayer" with the new name under Name, in a step of its own.
  void EvaluateRenameEvent(const std::string& pNewName) override;

  void Dispose() override {}

  const SimulatedObjectives* Registry() const { return simulatedObjectives.get(); }
  const SavedObjectivesByGiverKey& LoadedObjectives() const { return loadedObjectivesByGiverKey; }
  BlobSaver& Saver() { return *saver; }

 private:
  void Save();
  void OnUserDataProgress(const std::shared_ptr<SimObjective>& pObjective);

  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<ITelemetryManager> telemetry;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<BlobSaver> saver;
  std::unique_ptr<SimulatedObjectives> simulatedObjectives;
  SavedObjectivesByGiverKey loadedObjectivesByGiverKey;
  std::vector<std::pair<std::shared_ptr<SimObjective>, data::UserDataTelemetryEvent>> userDataEventByObjective;
  library::ValueDictionary currentTelemetryData;
  SubscriberList<const std::string&, const ObjectiveList&> sourceObjectivesAdded{"SourceObjectivesAdded"};
  SubscriberList<const std::shared_ptr<IObjective>&, int64_t> objectiveProgressed{"ObjectiveProgressed"};
  SubscriberList<const std::shared_ptr<IObjective>&> objectiveDiscarded{"ObjectiveDiscarded"};
};
VYK_TYPE_NAME(ObjectiveManager, "VYK.Quillon.Objectives.ObjectiveManager")

}  // namespace vyk::quillon::objectives
