#pragma once
// IRallyWithdrawals: what the radial menu asks of the rally service: whether the local player
// leads a rally, and the withdrawals (for the leader the plain withdrawal cancels the rally; the
// instant one sends nothing for the leader and answers null). The rally service implements it.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

class IRallyWithdrawals {
 public:
  virtual ~IRallyWithdrawals() = default;
  virtual bool IsLeaderOf(int64_t pRallyId) const = 0;
  virtual std::shared_ptr<library::ITask<void>> WithdrawRally(int64_t pRallyId) = 0;
  virtual std::shared_ptr<library::ITask<void>> InstantWithdrawRally(int64_t pArmyId, int64_t pRallyId) = 0;
};

}  // namespace vyk::quillon
