#pragma once
// IInventoryCommands: what the server actions need of the inventory service: using items, and
// whether the player holds a list of costs. The inventory service implements it.
//
//   UseItem / UseItems   send one item-use request (equal ids summed); the task fails on an error
//                        reply, a connection failure and a time-out.
//   TestTransaction      true when the player holds every cost (equal kinds summed first); false
//                        for no costs at all. When short and asked, the insufficient-resources
//                        prompt opens.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/Obtainable.h"
#include "net/NetCallbacks.h"

namespace vyk::quillon {

class IInventoryCommands {
 public:
  virtual ~IInventoryCommands() = default;
  virtual std::shared_ptr<network::ResponseTask> UseItem(int32_t pItemId, int32_t pQuantity) = 0;
  virtual std::shared_ptr<network::ResponseTask> UseItems(const std::vector<data::ItemAmount>& pItems) = 0;
  virtual bool TestTransaction(const std::vector<data::Obtainable>* pCosts, bool pShowInsufficientPrompt) = 0;
};

}  // namespace vyk::quillon
