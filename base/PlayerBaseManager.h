#pragma once
// PlayerBaseManager: the player base service. It keeps the player's buildings (one record per
// building, keyed by its unique id) from what the game server sends, publishes them as the base
// record (PlayerBaseSharedData::DATA_KEY in the data centre), sends the building commands and
// applies their replies to the record.
//
// Guarantees:
//   - The "buildings" section of every player document received replaces the buildings: one per
//     slot (of two entries on one slot the later wins), unique id = slot id, completion times
//     (server epoch milliseconds) turned into client-clock seconds against the server time now
//     (a document's 0 lands before the clock's start: no timer; an end that has passed while
//     the clock ran completes at the next frame). The record announces the change once.
//   - UpgradeBuilding of a building that is not the player's, or that has an upgrade or a
//     demolition timer running, sends nothing and gives a task that has already succeeded.
//     Otherwise it raises START_BUILDING_UPGRADE (DO_INSTANT_BUILDING_UPGRADE for the instant
//     upgrade) with the unique id and sends the request; its task completes with the reply and
//     fails on an error reply, a connection failure and a time-out.
//   - An upgrade reply (UpgradeBuildingNetResponse) for a building of the base starts its timer:
//     the client clock now plus the reply's remaining time (now when it has none), then
//     BUILDING_UPGRADE_STARTED. A speed-up reply moves the timer that runs (upgrade first, else
//     demolition) and raises BUILDING_SPEEDUP_APPLIED; it never starts one. Either reply
//     announces the record's change. An error reply reaches neither: the record stays as it was.
//   - Each frame, an upgrade whose end is strictly before the client clock now completes: one
//     level up, no timer, the change announced, BUILDING_UPGRADED raised and the player
//     document flush sent. A demolition that has ended removes the building likewise.
//
// Main thread only: replies, document callbacks and the frame step are delivered there.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "app/runtime/ITime.h"
#include "base/BuildingCommands.h"
#include "base/IPlayerBaseManager.h"
#include "base/PlayerBaseSharedDataInternal.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/BuildingsMessages.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/IDisposable.h"
#include "player/PlayerDocumentSharedData.h"

namespace vyk::quillon {

class PlayerBaseManager final : public IPlayerBaseManager, public IBuildingCommands, public di::IDisposable {
 public:
  static constexpr const char* BUILDINGS_SECTION = "buildings";

  PlayerBaseManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                    std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                    std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                    std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                    std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager, const library::ITime& pTime);
  ~PlayerBaseManager() override;
  PlayerBaseManager(const PlayerBaseManager&) = delete;
  PlayerBaseManager& operator=(const PlayerBaseManager&) = delete;

  // IPlayerBaseManager: the building standing on the slot, or null.
  std::shared_ptr<IPlayerBaseBuilding> GetBuildingAttachedToSlot(int32_t pSlotId) const override;
  // The building of that unique id, or null.
  std::shared_ptr<IPlayerBaseBuilding> TryGetConstructedBuildingByUniqueID(int64_t pUniqueId) const;

  // IBuildingCommands.
  std::shared_ptr<network::ResponseTask> UpgradeBuilding(int64_t pUniqueId, bool pInstant) override;
  std::shared_ptr<network::ResponseTask> FinishFreeBuildingConstruction(int64_t pBuildingId) override;

  // The published record and its container (null without a data centre).
  const std::shared_ptr<PlayerBaseSharedDataInternal>& SharedData() const { return sharedData; }

  // Replaces the buildings with the document's (see above) and announces the change.
  void ProcessPlayerBaseSetup(const std::vector<network::playerdocument::protobuf::BuildingInstanceDTOProto>& pBuildings);
  // The reply listeners and the frame step, reachable for the tests of their rules.
  void OnUpgradeBuildingReply(const std::shared_ptr<network::servermessages::UpgradeBuildingNetResponse>& pReply);
  void OnSpeedupBuildingReply(const std::shared_ptr<network::servermessages::SpeedupBuildingNetResponse>& pReply);
  void Update();

  void Dispose() override;

 private:
  void OnBuildingsSection(const std::shared_ptr<PlayerBaseDocumentDTOProto>& pDocument);
  void SpeedUpdate(int64_t pBuildingId, float pUpgradeTime, float pDemolitionTime);
  float FromRemaining(network::RelativeTime pRemaining) const;
  float FromCompletion(int64_t pCompletionMs, int64_t pServerNowMs) const;
  void NotifyChange();
  void RaiseBuilding(const PlayerBaseNotifications::BuildingKey& pKey, const std::shared_ptr<PlayerBaseBuilding>& pBuilding);
  void FlushServerData();

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  const library::ITime& time;

  std::shared_ptr<PlayerBaseBuildingMap> buildings = std::make_shared<PlayerBaseBuildingMap>();
  std::shared_ptr<PlayerBaseSharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<PlayerBaseSharedData>> sharedDataContainer;
  BuildingCommands commands;
  // The documents' source, held while its callback is registered.
  std::shared_ptr<PlayerDocumentSharedData> documentSource;
  bool listening = false;
  bool updating = false;

  network::IQuillonServerConnection::ListenerCallback<network::servermessages::UpgradeBuildingNetResponse> upgradeListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::SpeedupBuildingNetResponse> speedupListener;
  PlayerDocumentSharedData::SectionCallback sectionCallback;
  library::IHeartbeat::UpdateDelegate updateDelegate;
};
VYK_TYPE_NAME(PlayerBaseManager, "VYK.Quillon.PlayerBase.PlayerBaseManager")

}  // namespace vyk::quillon
