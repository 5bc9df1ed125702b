#pragma once
// IAllianceDonations: the donation requests the server actions send: asking the alliance for one
// of the donation requests of the table, and giving to another member's request. The donation
// service implements it; each task fails on an error reply, a connection failure and a time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

class IAllianceDonations {
 public:
  virtual ~IAllianceDonations() = default;
  virtual std::shared_ptr<library::ITask<void>> RequestDonation(int32_t pRequestId, int32_t pRequestIndex) = 0;
  virtual std::shared_ptr<library::ITask<void>> DonateToRequest(int64_t pPlayerId, int32_t pRequestId,
                                                                int32_t pRequestIndex, int64_t pCreateTime) = 0;
};

}  // namespace vyk::quillon
