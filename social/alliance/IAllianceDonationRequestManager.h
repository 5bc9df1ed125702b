#pragma once
// IAllianceDonationRequestManager: the donation request service as the windows and the badge
// service see it: the two player operations (IAllianceDonations) and the two donation badges
// ("Noticeable.AllianceDonationRequests", "Noticeable.AllianceDonationRequestsAvailable").
//
// Main thread only.

#include "logic/actions/IAllianceDonations.h"
#include "ui/game/INoticeableSource.h"

namespace vyk::quillon {

class IAllianceDonationRequestManager : public IAllianceDonations, public INoticeableSource {
 public:
  static constexpr const char* DONATION_REQUESTS_REF = "Noticeable.AllianceDonationRequests";
  static constexpr const char* DONATION_REQUESTS_AVAILABLE_REF = "Noticeable.AllianceDonationRequestsAvailable";
  ~IAllianceDonationRequestManager() override = default;
};

}  // namespace vyk::quillon
