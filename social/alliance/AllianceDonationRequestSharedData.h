#pragma once
// AllianceDonationRequestSharedData: the record of the alliance's open donation requests, under
// the data-centre key KEY (the plain class name). Its change re-counts the donation badges.
//
// Main thread only.

#include "core/TypeName.h"

namespace vyk::quillon {

class AllianceDonationRequestSharedData {
 public:
  static constexpr const char* KEY = "AllianceDonationRequestSharedData";
  virtual ~AllianceDonationRequestSharedData() = default;
};
VYK_TYPE_NAME(AllianceDonationRequestSharedData, "VYK.Quillon.AllianceDonationRequestSharedData")

}  // namespace vyk::quillon
