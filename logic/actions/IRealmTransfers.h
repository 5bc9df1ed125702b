#pragma once
// IRealmTransfers: moving the player's base to another realm. The realm service implements it;
// the task ends when the transfer flow is over: at once when the player declines, has no usable
// transfer item or must leave the alliance first, else with the transfer reply. It fails on an
// error reply, a connection failure and a time-out, and when the confirmation cannot be shown.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

class IRealmTransfers {
 public:
  virtual ~IRealmTransfers() = default;
  virtual std::shared_ptr<library::ITask<void>> TransferRealms(int32_t pRealmId) = 0;
};

}  // namespace vyk::quillon
