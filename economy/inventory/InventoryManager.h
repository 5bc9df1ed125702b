#pragma once
// InventoryManager: the one owner of the writable inventory (InventorySharedDataInternal),
// published under "InventorySharedData".
//
//   - Start-up job "INVENTORY_MANAGER_READY" (level 1, after SERVER_TIME_MANAGER_READY and
//     PLAYER_DOCUMENT_FETCH): listens for inventory updates and resource-delta pushes and reads
//     the document's "inventory" section (rates per hour become per second; elapsed time from
//     the production snapshot on the server clock). Reading the document notifies nothing.
//   - An inventory update carries the whole inventory: entries and types it lacks go, the rest
//     is updated in place. The change is announced debounced: 0.4 s after the change, each
//     further change while one is pending halving the wait and restarting the measurement; one
//     notification goes to the whole-inventory listeners and to the per-type containers of the
//     types that changed (only those).
//   - A delta push raises InventoryNotifications::DID_GET_DELTAS and changes nothing.
//   - An item-use reply raises GameNotifications::SHOW_IMPORTANT_REWARDS ("UseItem") with what
//     it gave; 0.5 s later the boosts are refreshed when a used item is a timed boost. An error
//     reply fails the task and does neither.
//   - Reset: listeners off, entries cleared, a pending notification dropped.
//   - A badge source (INoticeableSource) for "Noticeable.HasRepairable".
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/runtime/ITime.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/OrderedMap.h"
#include "economy/inventory/IInventoryManager.h"
#include "economy/inventory/InventorySharedDataInternal.h"
#include "logic/actions/IInventoryCommands.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/PlayerDocInventorySection.h"
#include "net/messages/StoreMessages.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "player/IPlayerDocumentManager.h"
#include "ui/game/INoticeableSource.h"

namespace vyk::quillon {
class IGameData;
namespace boosts {
class IBoostManager;
}

class InventoryManager final : public BaseGameManager,
                               public IInventoryManager,
                               public INoticeableSource,
                               public di::IDisposable {
 public:
  static constexpr float NOTIFY_WAIT = 0.4F;
  static constexpr const char* REPAIRABLE_REF = "Noticeable.HasRepairable";

  InventoryManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                   std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                   std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                   std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                   std::shared_ptr<IPlayerDocumentManager> pDocumentManager,
                   std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                   std::shared_ptr<boosts::IBoostManager> pBoostManager, library::ITime* pTime = nullptr);
  ~InventoryManager() override;

  static const std::vector<MethodDeclaration<InventoryManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  // A frame-stepped routine: it reads the document, waits one frame and finishes.
  engine::Routine InitializeInventory();
  void ResetManager();
  void Dispose() override;

  std::shared_ptr<network::ResponseTask> UseItem(int32_t pItemId, int32_t pQuantity) override;
  std::shared_ptr<network::ResponseTask> UseItems(const std::vector<data::ItemAmount>& pItems) override;
  int64_t GetCurrentEnergyAmount(int32_t pEnergyId) override;
  // The energy's last recharge on the device clock (Unix ms), 0 when none is recorded.
  int64_t GetLastRefreshForEnergy(int32_t pEnergyId) const;

  // Badges: "Noticeable.HasRepairable" is 1 while a damaged result of any unit is held.
  int32_t GetCountForType(const std::string& pNoticeableRef) override;
  // Always the same list, emptied: the inventory's badges carry no context items.
  const ContextItems& GetContextItemsForType(const std::string& pNoticeableRef) override;

  // Both forms of the document's section: the binary record the start-up job reads, and its
  // decoded JSON form. Each replaces the held amounts and the recharge table and notifies nothing;
  // the types whose amounts changed wait for the next notification.
  void UpdateFromPlayerDocument(const network::playerdocument::protobuf::PlayerDocInventorySectionDTOProto& pSection);
  void UpdateFromPlayerDocument(const network::servermessages::PlayerDocInventorySection& pSection);
  void OnUpdatePlayerInventoryNetResponse(
      const std::shared_ptr<network::servermessages::UpdatePlayerInventoryNetResponse>& pUpdate);
  void OnGetPlayerInventoryNetResponse(
      const std::shared_ptr<network::servermessages::GetPlayerInventoryNetResponse>& pReply);
  void OnResourceTransactionNetPush(const std::shared_ptr<network::servermessages::ResourceTransactionNetPush>& pPush);

  const std::shared_ptr<InventorySharedDataInternal>& Inventory() const { return inventoryData; }
  // The per-frame step of a pending change notification (public for the frame loop's delegate).
  void NotifyStep();

 private:
  using ServerInventory =
      library::OrderedMap<int32_t, library::OrderedMap<int32_t, network::servermessages::QuantityData>>;
  static std::pair<float, float> DocumentGrowth(int64_t pServerNow, int64_t pSnapshotTime, double pHourlyRate);
  void MarkChanged(int32_t pType);
  void NotifyInventoryChange();
  void Merge(const ServerInventory& pInventory);
  void ReadRecharges(const std::optional<library::OrderedMap<int32_t, int64_t>>& pMap);
  void Listen(bool pOn);
  void StopNotification();
  void RefreshBoostsAfterUse(const library::OrderedMap<int32_t, int64_t>& pItems);
  int64_t TicksSince(const std::string& pCalendar, int64_t pLastRefreshDeviceMs) const;

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<IPlayerDocumentManager> documentManager;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<boosts::IBoostManager> boostManager;
  library::ITime* time;
  std::shared_ptr<InventorySharedDataInternal> inventoryData;
  std::shared_ptr<library::DataContainer<InventorySharedData>> inventoryDataContainer;
  std::unordered_map<int32_t, int64_t> EnergyRechargeTimeDictionary;
  std::vector<int32_t> changedObtainableTypeSet;  // insertion-ordered set
  std::chrono::milliseconds serverOffset{0};
  float lastNotifyTimestamp = -1.0F;
  float expectedNotifyWait = -1.0F;
  std::optional<float> measuredElapsed;
  bool notifying = false;
  bool listening = false;
  std::vector<std::pair<int32_t, int32_t>> forRemoval;
  std::vector<int32_t> majorKeyRemoval;
  ContextItems noticeableList;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::UpdatePlayerInventoryNetResponse>
      updateListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::ResourceTransactionNetPush> deltaListener;
};
VYK_TYPE_NAME(InventoryManager, "VYK.Quillon.InventoryManager")

}  // namespace vyk::quillon
