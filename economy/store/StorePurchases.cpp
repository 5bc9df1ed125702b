/*
 * Wraps a purchase's ids and amount in a network message and returns the connection's task for it
 * directly, so callers handle the outcome themselves.
 */
#include "economy/store/StorePurchases.h"

#include "net/messages/StoreMessages.h"

namespace vyk::quillon {

std::shared_ptr<network::ResponseTask> StorePurchases::BuyItem(int32_t pStoreId, int32_t pDynamicIndex,
                                                               int32_t pStoreItemIndex, int64_t pAmount) {
  auto request = std::make_shared<network::servermessages::BuyStoreItemNetRequest>(pStoreId, pDynamicIndex,
                                                                                    pStoreItemIndex, pAmount);
  // The move gives up the local reference, so request must not be used after this call.
  return serverConnection->SendMessageTask(std::move(request), true);
}

}  // namespace vyk::quillon
