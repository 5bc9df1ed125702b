#pragma once
// AllianceDonationRequestManager: sends the alliance donation requests (asking for a donation,
// giving to another member's request). It keeps no state of its own yet: the requests' lists
// arrive with the alliance's pushes.
//
// Guarantees: every returned task fails on an error reply, a connection failure and a time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "logic/actions/IAllianceDonations.h"
#include "net/IQuillonServerConnection.h"

namespace vyk::quillon {

class AllianceDonationRequestManager final : public IAllianceDonations {
 public:
  explicit AllianceDonationRequestManager(std::shared_ptr<network::IQuillonServerConnection> pConnection);

  std::shared_ptr<library::ITask<void>> RequestDonation(int32_t pRequestId, int32_t pRequestIndex) override;
  std::shared_ptr<library::ITask<void>> DonateToRequest(int64_t pPlayerId, int32_t pRequestId, int32_t pRequestIndex,
                                                        int64_t pCreateTime) override;

 private:
  std::shared_ptr<network::IQuillonServerConnection> connection;
};

}  // namespace vyk::quillon
