#pragma once
// IStorePurchases: the generic store purchase the server actions send. The store service
// implements it; the task completes with the server's reply and fails on an error reply, a
// connection failure and a time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "net/NetCallbacks.h"

namespace vyk::quillon {

class IStorePurchases {
 public:
  virtual ~IStorePurchases() = default;
  virtual std::shared_ptr<network::ResponseTask> BuyItem(int32_t pStoreId, int32_t pDynamicIndex, int32_t pStoreItemIndex,
                                                         int64_t pAmount) = 0;
};

}  // namespace vyk::quillon
