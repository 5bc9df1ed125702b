#pragma once
// StorePurchases: the generic stores' purchase request. BuyItem sends one buy-store-item request
// for the item at (store, dynamic index, item index); its task completes with the reply and fails
// on an error reply, a connection failure and a time-out. The stores' own contents are not kept
// here.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <utility>

#include "logic/actions/IStorePurchases.h"
#include "net/IQuillonServerConnection.h"

namespace vyk::quillon {

class StorePurchases final : public IStorePurchases {
 public:
  explicit StorePurchases(std::shared_ptr<network::IQuillonServerConnection> pServerConnection)
      : serverConnection(std::move(pServerConnection)) {}
  std::shared_ptr<network::ResponseTask> BuyItem(int32_t pStoreId, int32_t pDynamicIndex, int32_t pStoreItemIndex,
                                                 int64_t pAmount) override;

 private:
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
};

}  // namespace vyk::quillon
