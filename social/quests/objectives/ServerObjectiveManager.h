#pragma once
// ServerObjectiveManager: the client's copy of the objectives the game server counts (player
// tasks, achievements, calendar events), grouped by source key. It reads the player document's
// objectives section at start-up ("OBJECTIVES_MANAGER_SERVER_READY") and then applies the
// server's pushes:
//   - progress (UpdatePlayerObjectivesProgressNetResponse): a known objective's progress becomes
//     the pushed progress modulo its target (a target of 0 keeps the pushed progress) and
//     ObjectiveProgressed is raised; an unknown id creates the objective, and the objectives
//     created for one source key are announced once with SourceObjectivesAdded;
//   - removal (RemovePlayerObjectivesNetResponse): known ids are removed, marked discarded and
//     announced with ObjectiveDiscarded; an emptied source key is dropped.
// An objective reference the game data lacks is skipped and logged. The document's objectives
// raise no event. Nothing is saved on the client.
//
// Client evaluation (Register, UnRegister, EvaluateEvent, LoadFromGiver, the fluid context and
// the condition evaluator) is not served: each throws std::logic_error.
//
// Developer builds also send the server's objective cheats (IDebugObjectiveManager).
//
// Main thread only, except event subscription.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/IGameData.h"
#include "core/OrderedMap.h"
#include "core/TypeName.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/TasksMessages.h"
#include "platform/di/IDisposable.h"
#include "player/IPlayerDocumentManager.h"
#include "social/quests/SubscriberList.h"
#include "social/quests/objectives/IDebugObjectiveManager.h"
#include "social/quests/objectives/IObjectiveManager.h"
#include "social/quests/objectives/ObjectiveInstance.h"

namespace vyk::quillon::objectives {

class ServerObjectiveManager final : public BaseGameManager,
                                     public IObjectiveManager,
#if defined(VYK_DEBUG)
                                     public IDebugObjectiveManager,
#endif
                                     public di::IDisposable {
 public:
  static constexpr std::string_view JOB_NAME = "OBJECTIVES_MANAGER_SERVER_READY";
  using TrackingBySource =
      library::OrderedMap<std::string, std::vector<network::servermessages::ObjectiveTrackingData>>;

  ServerObjectiveManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                         std::shared_ptr<IGameData> pGameData, std::shared_ptr<IPlayerDocumentManager> pDocumentManager);
  ~ServerObjectiveManager() override;

  static const std::vector<MethodDeclaration<ServerObjectiveManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();

  bool IsInitialized() const override { return BaseGameManager::IsInitialized(); }
  void InvokeWhenInitialized(const IInitializableManager::Callback& pCallback) override {
    BaseGameManager::InvokeWhenInitialized(pCallback);
  }

  SimFluidContext& FluidContext() override;
  void EvaluateEvent(const std::string& pEventName, int64_t pProgress) override;
  void Register(const std::shared_ptr<SimObjective>& pObjective) override;
  using IObjectiveManager::UnRegister;
  void UnRegister(const std::shared_ptr<SimObjective>& pObjective) override;
  void Register(const std::vector<std::shared_ptr<SimObjective>>& pObjectives) override;
  void UnRegister(const std::vector<std::shared_ptr<SimObjective>>& pObjectives) override;
  std::shared_ptr<IConditionEvaluator> ConditionEvaluator() override;
  std::vector<std::shared_ptr<SimObjective>> LoadFromGiver(const std::shared_ptr<IObjectiveGiver>& pGiver) override;
  ObjectiveList GetObjectivesForKey(const std::string& pSourceKey, ObjectiveList* pOutput) override;
  ObjectivesBySource GetObjectivesForKeyPrefix(const std::string& pSourceKeyPrefix, ObjectivesBySource* pOutput) override;

  void SubscribeSourceObjectivesAdded(const SourceObjectivesAddedHandler& pHandler) override { sourceObjectivesAdded.Subscribe(pHandler); }
  void UnsubscribeSourceObjectivesAdded(const SourceObjectivesAddedHandler& pHandler) override { sourceObjectivesAdded.Unsubscribe(pHandler); }
  void SubscribeObjectiveProgressed(const ObjectiveProgressedHandler& pHandler) override { objectiveProgressed.Subscribe(pHandler); }
  void UnsubscribeObjectiveProgressed(const ObjectiveProgressedHandler& pHandler) override { objectiveProgressed.Unsubscribe(pHandler); }
  void SubscribeObjectiveDiscarded(const ObjectiveDiscardedHandler& pHandler) override { objectiveDiscarded.Subscribe(pHandler); }
  void UnsubscribeObjectiveDiscarded(const ObjectiveDiscardedHandler& pHandler) override { objectiveDiscarded.Unsubscribe(pHandler); }

  void Dispose() override {}

  // The push handlers (registered with the connection by the start-up job).
  void OnProgressPush(const std::shared_ptr<network::servermessages::UpdatePlayerObjectivesProgressNetResponse>& pPush);
  void OnRemovalPush(const std::shared_ptr<network::servermessages::RemovePlayerObjectivesNetResponse>& pPush);
  void ApplyTrackingData(const TrackingBySource& pTracking, bool pIsUpdate, bool pFireAdded);

  size_t SourceCount() const { return playerObjectives.size(); }

#if defined(VYK_DEBUG)
  std::shared_ptr<network::ResponseTask> DebugRegisterObjectives(const std::string& pSourceKey,
                                                                 const std::vector<std::string>& pReferences) override;
  std::shared_ptr<network::ResponseTask> DebugRegisterObjectives(const ReferencesBySource& pObjectives) override;
  std::shared_ptr<network::ResponseTask> DebugEvalObjective(const std::string& pEventName, int64_t pProgress) override;
  std::shared_ptr<network::ResponseTask> DebugRemoveObjectives(const std::string& pSourceKey,
                                                               const std::vector<int64_t>* pIds) override;
#endif

 private:
  void ReadPlayerDocument();
  void StopListening();

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IPlayerDocumentManager> documentManager;
  library::OrderedMap<std::string, library::OrderedMap<int64_t, std::shared_ptr<ObjectiveInstance>>> playerObjectives;
  bool listening = false;
  SubscriberList<const std::string&, const ObjectiveList&> sourceObjectivesAdded{"SourceObjectivesAdded"};
  SubscriberList<const std::shared_ptr<IObjective>&, int64_t> objectiveProgressed{"ObjectiveProgressed"};
  SubscriberList<const std::shared_ptr<IObjective>&> objectiveDiscarded{"ObjectiveDiscarded"};
};
VYK_TYPE_NAME(ServerObjectiveManager, "VYK.Quillon.Objectives.ServerObjectiveManager")

}  // namespace vyk::quillon::objectives
