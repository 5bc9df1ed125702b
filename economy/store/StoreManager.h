#pragma once
// StoreManager: the item store's purchase of an item.
//
//   - BuyItemRequest(item, quantity, currency) gives a task that completes (no result) when the
//     server accepted the purchase, and fails on an error reply, a connection failure or a
//     time-out. With the currency "Gold" and gold confirmations on (a generic store manager whose
//     DontShowGoldConfirmPopup is false) the player confirms first: the request goes out only on
//     "CONFIRM_TEXT"; a declined or closed prompt leaves the task pending, so nothing chained to
//     it runs. Any other currency, confirmations off or no game stack to ask on sends at once.
//   - A window manager not given is taken from the game container at the first purchase.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "net/IQuillonServerConnection.h"

namespace vyk::quillon {

class IWindowUIManager;
class StoreGenericManager;

class StoreManager {
 public:
  StoreManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
               std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<IWindowUIManager> pWindows,
               std::shared_ptr<StoreGenericManager> pGenericStores);
  virtual ~StoreManager() = default;

  virtual std::shared_ptr<library::ITask<void>> BuyItemRequest(int32_t pItemId, int32_t pItemQuantity,
                                                               const std::string& pResourceType = "");

 private:
  void Send(int32_t pItemId, int32_t pItemQuantity, const std::shared_ptr<library::IDummyTask<void>>& pTask);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<IWindowUIManager> windows;
  std::shared_ptr<StoreGenericManager> genericStores;
};

}  // namespace vyk::quillon
