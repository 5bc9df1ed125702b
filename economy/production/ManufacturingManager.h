#pragma once
// ManufacturingManager: mirrors the manufacturing queues that the game server owns, counts them
// down on the client clock, completes them locally and sends the manufacturing commands.
//
//   - Start-up (RegularManager, level 5, after OBJECTIVES_MANAGER_READY and
//     PLAYER_DOCUMENT_FETCH): listens for ManufacturingsUpdatedNetResponse, loads the document's
//     queues (remaining = startTime + totalTimeInMs - server now, saturating, so a queue whose end
//     lies in the past starts finished) and steps every frame.
//   - Each frame the finished queues leave the table; for each, in table order,
//     MANUFACTURING_COMPLETE is raised, then one FinishManufacturingsNetRequest goes out and the
//     change is announced once. A frame without finished queues allocates nothing.
//   - A start reports "Manufacture" to the objectives (target: the merchandise times the amount,
//     cost: the order's cost) when its request succeeds, never on failure; an instant start
//     also raises MANUFACTURING_COMPLETE then. Both read the building and the game data on the
//     main thread. A building or merchandise that cannot be found is logged and not reported
//     (an instant start's task then fails).
//   - An item speed-up rewrites the queue's countdown from the reply; a premium speed-up removes
//     the queue without notification. An error or unexpected reply fails the task and leaves
//     the table as it was.
//
// Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "base/IPlayerBaseManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "economy/production/IManufacturingManager.h"
#include "economy/production/ManufacturingNotifications.h"
#include "economy/production/ManufacturingSharedData.h"
#include "economy/production/ManufacturingUtil.h"
#include "logic/actions/IManufactureOrders.h"
#include "logic/conditions/IObjectiveManager.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/ProductionMessages.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/IDisposable.h"
#include "player/IPlayerDocumentManager.h"

namespace vyk::quillon {
class IGameData;
namespace data {
struct ManufacturingMerchandise;
}
}  // namespace vyk::quillon

namespace vyk::quillon::manufacturing {

class ManufacturingManager final : public BaseGameManager,
                                   public IManufacturingManager,
                                   public IManufactureOrders,
                                   public di::IDisposable {
 public:
  ManufacturingManager(std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                       std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                       std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                       std::shared_ptr<library::IDataCenter> pDataCenter,
                       std::shared_ptr<IObjectiveManager> pObjectiveManager, std::shared_ptr<IGameData> pGameData,
                       std::shared_ptr<IPlayerBaseManager> pPlayerBaseManager,
                       std::shared_ptr<IPlayerDocumentManager> pPlayerDocumentManager,
                       std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                       library::ITime* pTime = nullptr);
  ~ManufacturingManager() override;

  static const std::vector<MethodDeclaration<ManufacturingManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeInventory();
  void ResetManager();
  void Dispose() override;

  std::shared_ptr<network::ResponseTask> StartManufacturingForBuilding(int64_t pBuildingUniqueId,
                                                                       int32_t pManufacturingIndex,
                                                                       int32_t pAmount) override;
  std::shared_ptr<library::ITask<void>> StartInstantManufacturingForBuilding(int64_t pBuildingUniqueId,
                                                                            int32_t pManufacturingIndex,
                                                                            int32_t pAmount) override;
  std::shared_ptr<library::ITask<void>> SpeedUpManufacturingWithItems(
      const std::string& pManufacturingId, const library::OrderedMap<int32_t, int64_t>& pItems) override;
  std::shared_ptr<library::ITask<void>> SpeedUpManufacturingWithPremium(const std::string& pManufacturingId) override;
  // The orders as the server actions send them.
  std::shared_ptr<library::ITask<void>> OrderManufacture(int64_t pBuildingUniqueId, int32_t pMerchandiseIndex,
                                                         int32_t pQuantity) override {
    return StartManufacturingForBuilding(pBuildingUniqueId, pMerchandiseIndex, pQuantity);
  }
  std::shared_ptr<library::ITask<void>> OrderInstantManufacture(int64_t pBuildingUniqueId, int32_t pMerchandiseIndex,
                                                                int32_t pQuantity) override {
    return StartInstantManufacturingForBuilding(pBuildingUniqueId, pMerchandiseIndex, pQuantity);
  }

  const std::shared_ptr<library::DataContainer<ManufacturingSharedData>>& SharedData() const { return container; }
  // The per-frame step (public for the frame loop's delegate).
  void Update();

 private:
  void LoadFromPlayerDocument();
  void OnManufacturingsUpdated(const std::shared_ptr<network::servermessages::ManufacturingsUpdatedNetResponse>& pPush);
  const data::ManufacturingMerchandise* FindMerchandise(const std::shared_ptr<IPlayerBaseBuilding>& pBuilding,
                                                       int32_t pManufacturingIndex) const;
  std::shared_ptr<IPlayerBaseBuilding> FindBuilding(int64_t pBuildingUniqueId) const;
  void ReportManufacture(const data::Obtainable& pItem, const std::optional<std::vector<data::Obtainable>>& pCosts,
                         int64_t pAmount, const std::string& pId, bool pNotify);
  void Announce();
  void Listen(bool pOn);

  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IPlayerBaseManager> playerBaseManager;
  std::shared_ptr<IPlayerDocumentManager> playerDocumentManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<ManufacturingSharedDataInternal> internalData;
  std::shared_ptr<library::DataContainer<ManufacturingSharedData>> container;
  std::vector<std::shared_ptr<ManufacturingSharedDataInternal::ManufacturingData>> auxiliarManufacturingList;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool listening = false;
  bool stepping = false;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::ManufacturingsUpdatedNetResponse>
      updatedListener;
};
VYK_TYPE_NAME(ManufacturingManager, "VYK.Quillon.Manufacturing.ManufacturingManager")

}  // namespace vyk::quillon::manufacturing
