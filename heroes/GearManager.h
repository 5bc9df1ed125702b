#pragma once
// GearManager: the gear service. It publishes the player's gear pieces as the record
// GearSharedData (data-centre key "GearSharedData", created empty with the service), sends the
// upgrade and breakdown requests (IGearManager) and keeps the known property combinations in the
// blob "KnownCombos".
//
//   - Start-up (plain job, BlockingManager, level 1, after BLOB_MANAGER_READY and
//     PLAYER_DOCUMENT_FETCH): listens for GetUserGearNetResponse, fills the record from the
//     player document's gear (when there is a document) and announces it, starts the cleaning of
//     the known list, and finishes at once. After start-up only the server's gear lists change
//     the record; each replaces it whole and is announced once. Entries that are no piece, and
//     pieces whose gear id the gear table lacks, are skipped.
//   - Reset (session and game): the listener goes, the record is emptied (no announcement), the
//     service is not initialised until its job runs again.
//   - Upgrade: after a successful reply, the properties of the piece's gear row and of each junk
//     kind fed (once per kind, whatever the count) give the combinations found; those not known
//     yet are saved and then announced with NEW_COMBO. The upgrade leaves the record unchanged.
//   - Breakdown: a successful reply announces the record (unchanged) and ends with the
//     obtainables of its Items.
//   - The known list is only ever changed by one update at a time: updates (and the start-up
//     cleaning) queue, and each reads what the one before saved, so two upgrades in flight
//     never save over each other's combinations. A failed read saves nothing.
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "app/services/IBlobManager.h"
#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "heroes/GearSharedDataInternal.h"
#include "heroes/IGearManager.h"
#include "heroes/KnownCombos.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/MercenariesMessages.h"
#include "platform/di/IDisposable.h"
#include "player/IPlayerDocumentManager.h"

namespace vyk::quillon::gear {

class GearManager final : public BaseGameManager, public IGearManager, public di::IDisposable {
 public:
  static constexpr const char* PREFIX = "VYK.Quillon.GearManager.";
  // The combinations an upgrade found that were not known before, raised after their save.
  static inline const library::NotificationKey<std::vector<data::GearPropertyComboData>> NEW_COMBO{
      std::string(PREFIX) + "NEW_COMBO"};

  GearManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
              std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
              std::shared_ptr<library::INotificationCenter> pNotificationCenter,
              std::shared_ptr<library::IMainLoopUtility> pMainLoop, std::shared_ptr<IBlobManager> pBlobManager,
              std::shared_ptr<IPlayerDocumentManager> pPlayerDocumentManager);
  ~GearManager() override;
  GearManager(const GearManager&) = delete;
  GearManager& operator=(const GearManager&) = delete;

  static const std::vector<MethodDeclaration<GearManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();
  void Dispose() override;

  std::shared_ptr<library::ITask<std::vector<data::Obtainable>>> UpgradeGear(
      int64_t pGearUniqueId, const library::OrderedMap<int32_t, int64_t>& pJunkMap) override;
  std::shared_ptr<library::ITask<std::vector<data::Obtainable>>> BreakDownGear(
      const std::vector<int64_t>& pGearUniqueIds) override;

  const std::shared_ptr<GearSharedDataInternal>& SharedData() const { return sharedData; }
  const std::shared_ptr<library::DataContainer<GearSharedData>>& SharedDataContainer() const { return sharedDataContainer; }
  void OnUserGear(const std::shared_ptr<network::servermessages::GetUserGearNetResponse>& pReply);
  // Whether an update of the known list is queued or running.
  bool IsUpdatingKnownCombos() const;

 private:
  // One queued change of the known list: the start-up cleaning, or the combinations an upgrade
  // found.
  struct ComboWork {
    bool clean = false;
    std::vector<data::GearPropertyComboData> found;
  };
  struct ComboQueue;

  void Listen(bool pOn);
  void Announce();
  void CheckForCombos(int64_t pGearUniqueId, const library::OrderedMap<int32_t, int64_t>& pJunkMap);
  void QueueComboWork(ComboWork pWork);
  static engine::Routine RunComboQueue(std::shared_ptr<ComboQueue> pQueue);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<IPlayerDocumentManager> playerDocumentManager;
  std::shared_ptr<GearSharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<GearSharedData>> sharedDataContainer;
  std::vector<int32_t> upgradeProperties;
  std::shared_ptr<ComboQueue> comboQueue;
  bool listening = false;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::GetUserGearNetResponse> gearListener;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(GearManager, "VYK.Quillon.Gear.GearManager")

}  // namespace vyk::quillon::gear
