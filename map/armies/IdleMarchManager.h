#pragma once
// IdleMarchManager: the player's idle march: the chosen option (an idle-march display package),
// its reward tiers, the server start time, and the start, end and status requests. Publishes
// IdleMarchSharedData (data/core/IdleMarchSharedData.h) under its KEY from construction.
//
// Guarantees:
//   - GetRewards(option): one tier per condition named by the option's "Times" (split at ","),
//     in that order; a tier's seconds are the first "IdleTime" / "GreaterThanOrEqual" condition's
//     value truncated (0 without one); the "Rewards" tree is drawn with the fluid context's Value
//     at seconds + 1, converted at the player's "IdleMarchLevel". The fluid step is closed also
//     when a draw throws.
//   - SetIdleMarchRewardId(option): the choice is saved under "choice" in the blob "IdleMarch"
//     unless the current option's "ObtainableReference" is the given one already; a failed save
//     (or no blob store) fails the task and sends nothing. The choice is then applied and the
//     start is sent; its reply sets the start time to the server clock now. An error reply, a
//     connection failure or a time-out fails the task and leaves the start time as it was.
//   - EndIdleMarch: the task ends with the reply; an error reply, a connection failure and a
//     time-out fail it and change nothing. An end reply with rewards raises
//     SHOW_IMPORTANT_REWARDS ("IdleMarch") and the telemetry "IdleMarchReturned"; any end reply
//     ends the march (start time 0).
//   - Start-up (routine "VYK.Quillon.IdleMarch.IdleMarchManager::InitializeInventory"): start
//     time 0, the status request (its start time taken when the reply carries one), then the
//     saved choice applied when the blob arrives (initialisation does not wait for it). A reset
//     only resets the initialisation; the published values stay.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IBlobManager.h"
#include "app/services/IGameData.h"
#include "app/services/ITelemetryManager.h"
#include "app/startup/BaseGameManager.h"
#include "binding/context/IModelContextServices.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "data/core/IdleMarchSharedData.h"
#include "logic/actions/IIdleMarchCommands.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/IQuillonServerConnection.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/IDisposable.h"

namespace vyk::quillon {
class ProbabilityTreeExecutor;
}

namespace vyk::quillon::army {

class IdleMarchSharedDataInternal final : public IdleMarchSharedData {
 public:
  explicit IdleMarchSharedDataInternal(std::shared_ptr<servertime::IServerTimeManager> pServerTime)
      : serverTime(std::move(pServerTime)) {}

  std::shared_ptr<const data::DisplayPackageData> GetCurrentIdleDisplay() const override { return CurrentDisplayPackage; }
  std::shared_ptr<const std::vector<IdleMarchRewards>> GetCurrentRewards() const override { return currentRewards; }
  bool IsPerformingIdleMarch() const override { return IdleMarchServerTimestamp > 0; }
  int64_t GetIdleMarchElapsedTime() const override;

  std::shared_ptr<const data::DisplayPackageData> CurrentDisplayPackage;
  int64_t IdleMarchServerTimestamp = 0;
  std::shared_ptr<servertime::IServerTimeManager> serverTime;
  std::shared_ptr<const std::vector<IdleMarchRewards>> currentRewards;
};

class IdleMarchManager final : public BaseGameManager,
                               public IIdleMarchCommands,
                               public IIdleMarchManager,
                               public di::IDisposable {
 public:
  static constexpr const char* IDLE_MARCH_REWARD_KEY = "IdleMarch";
  static constexpr const char* BLOB_KEY = IDLE_MARCH_REWARD_KEY;
  static constexpr const char* CHOICE_KEY = "choice";
  static constexpr const char* REWARDS_CONTEXT = "IdleMarch";
  static constexpr const char* TELEMETRY_EVENT = "IdleMarchReturned";

  IdleMarchManager(std::shared_ptr<network::IQuillonServerConnection> pConnection, std::shared_ptr<IBlobManager> pBlobs,
                   std::shared_ptr<library::INotificationCenter> pNotifications,
                   std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IConditionEvaluator> pConditions,
                   std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                   std::shared_ptr<servertime::IServerTimeManager> pServerTime,
                   std::shared_ptr<ITelemetryManager> pTelemetry);
  ~IdleMarchManager() override;

  static const std::vector<MethodDeclaration<IdleMarchManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeInventory();
  void ResetManager();
  void Dispose() override {}

  std::shared_ptr<library::ITask<void>> SetIdleMarchRewardId(const std::string& pRewardId) override;
  std::shared_ptr<library::ITask<void>> EndIdleMarch() override;
  std::vector<IdleMarchRewards> GetRewards(const std::string& pReference) override;
  const std::string& CurrentRewardId() const override { return *currentRewardId; }

  const IdleMarchSharedDataInternal& SharedData() const { return *sharedData; }
  const std::shared_ptr<library::DataContainer<IdleMarchSharedData>>& Container() const { return container; }

 private:
  const data::DisplayPackageData* FindPackage(const std::string& pReference) const;
  void SetRewardsId(const std::string& pReference);
  void SetTimestamp(int64_t pTimestamp);
  void Start(const std::shared_ptr<library::IDummyTask<void>>& pTask, const std::string& pReference);
  void OnEnded(const std::shared_ptr<network::servermessages::BaseResponseMessage>& pReply);
  ProbabilityTreeExecutor& Executor();

  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<IBlobManager> blobs;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IConditionEvaluator> conditions;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<servertime::IServerTimeManager> serverTime;
  std::shared_ptr<ITelemetryManager> telemetry;
  std::unique_ptr<ProbabilityTreeExecutor> probabilityTreeExecutor;
  std::shared_ptr<IdleMarchSharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<IdleMarchSharedData>> container;
  std::shared_ptr<std::string> currentRewardId = std::make_shared<std::string>();
  // Cleared at destruction, so late continuations of this manager's requests do nothing.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(IdleMarchManager, "VYK.Quillon.IdleMarch.IdleMarchManager")

}  // namespace vyk::quillon::army
