#pragma once
// BoostManager: mirrors the player's and the alliance's boosts and the timed boosts that the
// game server grants, and publishes them as the boost record (BoostSharedData::KEY).
//
//   - Start-up (routine, RegularManager, level 5): listens for BoostsUpdatedNetResponse and
//     UpdateAllianceDataNetPush, asks for the boosts once and finishes when that request has
//     ended, whatever its outcome (an error reply counts as no reply).
//   - A GetBoostsNetResponse replaces the player table and, when it carries the array, the
//     timed list; a BoostsUpdatedNetResponse merges its deltas into the player table (nothing
//     is removed) and replaces the timed list the same way; an alliance push replaces the
//     alliance table. Each announces the record's change once. A push without alliance or
//     without boosts is logged and changes nothing.
//   - Every timed boost id has one expiry trigger, armed for the remaining time of the last
//     timed boost of that id; when it fires, the finished timed boosts leave the list and
//     their ids leave both tables (announced when any went).
//   - GetUpdatedBoosts asks again; its task ends with the reply's boosts, or fails (error
//     reply, time-out) with the tables as they were.
//
// Main thread only: listeners, continuations and triggers all run there.

#include <memory>
#include <unordered_map>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "economy/boosts/BoostSharedDataInternal.h"
#include "economy/boosts/IBoostManager.h"
#include "economy/production/TriggerTime.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/AlliancesMessages.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "player/IPlayerDocumentManager.h"

namespace vyk::quillon::boosts {

class BoostManager final : public BaseGameManager, public IBoostManager, public di::IDisposable {
 public:
  BoostManager(std::shared_ptr<library::ITaskRunner> pTaskRunner,
               std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
               std::shared_ptr<library::IDataCenter> pDataCenter,
               std::shared_ptr<IPlayerDocumentManager> pPlayerDocumentManager,
               std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
               std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility = nullptr);
  ~BoostManager() override;

  static const std::vector<MethodDeclaration<BoostManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void ResetManager();
  void Dispose() override;

  std::shared_ptr<library::ITask<std::vector<data::Boost>>> GetUpdatedBoosts() override;
  const std::shared_ptr<library::DataContainer<BoostSharedData>>& SharedData() const override { return container; }

  void SetTimedBoosts(const std::optional<std::vector<network::servermessages::TemporaryBoostData>>& pRecords);
  void OnTimedBoostExpired(int32_t pId);
  void UpdatePlayerBoostsFromPlayerDoc();

  // The armed expiry triggers by boost id.
  const std::unordered_map<int32_t, std::unique_ptr<TriggerTime>>& TimedBoostCachedExpirationDates() const {
    return timedBoostCachedExpirationDates;
  }

 private:
  void HandleBoosts(const std::shared_ptr<network::servermessages::GetBoostsNetResponse>& pReply);
  void OnBoostsUpdated(const std::shared_ptr<network::servermessages::BoostsUpdatedNetResponse>& pPush);
  void OnAllianceUpdated(const std::shared_ptr<network::servermessages::UpdateAllianceDataNetPush>& pPush);
  void Listen(bool pOn);
  void Announce();

  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IPlayerDocumentManager> playerDocumentManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<BoostSharedDataInternal> internalData;
  std::shared_ptr<library::DataContainer<BoostSharedData>> container;
  std::unordered_map<int32_t, std::unique_ptr<TriggerTime>> timedBoostCachedExpirationDates;
  // Triggers disposed from their own action, destroyed once that action has returned.
  std::vector<std::unique_ptr<TriggerTime>> retiredTriggers;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool listening = false;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::BoostsUpdatedNetResponse> updatedListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::UpdateAllianceDataNetPush> allianceListener;
};
VYK_TYPE_NAME(BoostManager, "VYK.Quillon.Boosts.BoostManager")

}  // namespace vyk::quillon::boosts
