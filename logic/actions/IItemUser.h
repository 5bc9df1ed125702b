#pragma once
// IItemUser: using items of the player's inventory, as the panel actions send it. The inventory
// service implements it: one consume request; the task completes with the server's reply and fails
// on an error reply or a connection failure.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "net/NetCallbacks.h"

namespace vyk::quillon {

class IItemUser {
 public:
  virtual ~IItemUser() = default;
  virtual std::shared_ptr<network::ResponseTask> UseItem(int32_t pItemId, int32_t pQuantity) = 0;
};

}  // namespace vyk::quillon
