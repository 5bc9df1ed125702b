#pragma once
// AlliancePendingJoinSharedData: the record of the player's pending alliance joins (the player's
// applications and the invitations received, the applications to the player's alliance and the
// invitations it sent). One record stands under four data-centre keys; the container of a key is
// signalled when the list that key names changes. The badge service listens to all four.
//
// Main thread only.

#include "core/TypeName.h"

namespace vyk::quillon {

class AlliancePendingJoinSharedData {
 public:
  static constexpr const char* PERSONAL_APPLICATIONS_KEY = "AlliancePendingJoinSharedData.Personal.Applications";
  static constexpr const char* PERSONAL_INVITATIONS_KEY = "AlliancePendingJoinSharedData.Personal.Invitations";
  static constexpr const char* ALLIANCE_APPLICATIONS_KEY = "AlliancePendingJoinSharedData.Alliance.Applications";
  static constexpr const char* ALLIANCE_INVITATIONS_KEY = "AlliancePendingJoinSharedData.Alliance.Invitations";
  virtual ~AlliancePendingJoinSharedData() = default;
};
VYK_TYPE_NAME(AlliancePendingJoinSharedData, "VYK.Quillon.AlliancePendingJoinSharedData")

}  // namespace vyk::quillon
