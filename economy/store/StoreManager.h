#pragma once
// StoreManager: the item store. The server says which goods are on offer; they are filed by the
// item store table's categories into StoreSharedData ("StoreSharedData"), and items are bought
// one purchase at a time for gold.
//
//   - Start-up (RegularManager, level 5, after PLAYER_DOCUMENT_FETCH): the offer listener and
//     one GetStoreItemsNetRequest, waited for (a failed request still ends the job; the lists
//     stay empty). GET_STORE_ITEMS_REQUEST asks again at any time.
//   - An offer reply clears the six lists, files every id the table knows (repeats kept, the
//     reply's keys ignored) and notifies once.
//   - BuyItemRequest(item, quantity, currency): with exactly "Gold" and confirmations on (the
//     generic stores' DontShowGoldConfirmPopup false) the player confirms first, whatever the
//     amount; otherwise it sends at once. A success raises BUY_ITEM_REQUEST_SUCCESS, then
//     completes the task. An error reply, a time-out, a lost connection, a declined or closed
//     confirmation fail the task (a declined one with PurchaseCancelledError), so a continuation chained for success never runs and nothing
//     waits forever. A gold purchase that needs a confirmation while there is no current game stack
//     to show it on is refused (an error line, nothing sent, the task failed with PurchaseCancelledError
//     NO_CONFIRMATION_STACK): gold is never spent unconfirmed.
//   - Reset: six empty lists (no notification), the offer listener off.
//   - Dispose: both listeners off. The destructor does the same, so no listener outlives the
//     service; a bus or connection disposed before it (teardown) dropped its listeners already.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "app/services/IGameData.h"
#include "app/services/IStoreGenericManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "economy/store/StoreSharedData.h"
#include "logic/actions/ServerRelayFunctionMap.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/StoreMessages.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class IWindowUIManager;

class StoreManager : public BaseGameManager, public di::IDisposable {
 public:
  // The failure of a gold purchase refused because no game stack could show its confirmation.
  static constexpr const char* NO_CONFIRMATION_STACK = "no game window stack to confirm the gold purchase on";

  StoreManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
               std::shared_ptr<library::INotificationCenter> pNotificationCenter,
               std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
               std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<IWindowUIManager> pWindows = nullptr,
               std::shared_ptr<IStoreGenericManager> pGenericStores = nullptr);
  ~StoreManager() override;

  static const std::vector<MethodDeclaration<StoreManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void ResetManager();
  // Stops listening to the server and the notification bus (before those are disposed).
  void Dispose() override;

  virtual std::shared_ptr<library::ITask<void>> BuyItemRequest(int32_t pItemId, int32_t pItemQuantity,
                                                       const std::string& pResourceType = "");
  void OnNotificatedGetStoreItemsRequest();
  void OnGetStoreItemsNetResponse(const std::shared_ptr<network::servermessages::GetStoreItemsNetResponse>& pMsg);

  const std::shared_ptr<StoreSharedDataInternal>& SharedData() const { return storeSharedData; }

 private:
  void Send(int32_t pItemId, int32_t pItemQuantity, const std::shared_ptr<library::IDummyTask<void>>& pTask);
  void Listen(bool pOn);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<IWindowUIManager> windows;
  std::shared_ptr<IStoreGenericManager> genericStores;
  std::shared_ptr<StoreSharedDataInternal> storeSharedData;
  std::shared_ptr<library::DataContainer<StoreSharedData>> storeDataContainer;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool listening = false;
  bool disposed = false;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::GetStoreItemsNetResponse> offerListener;
};
VYK_TYPE_NAME(StoreManager, "VYK.Quillon.StoreManager")

}  // namespace vyk::quillon
