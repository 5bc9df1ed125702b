#pragma once
// IInventoryCommands: the item use the server actions send. The inventory service implements
// it: one item-use request (equal ids summed) whose task fails on an error reply, a connection
// failure and a time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "records/Obtainable.h"
#include "net/NetCallbacks.h"

namespace vyk::quillon {

class IInventoryCommands {
 public:
  virtual ~IInventoryCommands() = default;
  virtual std::shared_ptr<network::ResponseTask> UseItem(int32_t pItemId, int32_t pQuantity) = 0;
  virtual std::shared_ptr<network::ResponseTask> UseItems(const std::vector<data::ItemAmount>& pItems) = 0;
};

}  // namespace vyk::quillon
