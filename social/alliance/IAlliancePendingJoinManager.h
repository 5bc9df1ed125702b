#pragma once
// IAlliancePendingJoinManager: the requests that create or settle pending alliance joins, and the
// badge source of the four pending-join badges. The operations check no rank, permission or
// membership: the callers do. The lists change only through the server's pushes, never through
// a reply to these requests.
//
// Main thread only.

#include <cstdint>

#include "ui/game/INoticeableSource.h"

namespace vyk::quillon {

class IAlliancePendingJoinManager : public INoticeableSource {
 public:
  ~IAlliancePendingJoinManager() override = default;
  virtual void PlayerSendApplication(int64_t pAllianceId) = 0;
  virtual void PlayerWithrawApplication(int64_t pAllianceId) = 0;
  virtual void PlayerAcceptInvite(int64_t pAllianceId) = 0;
  virtual void PlayerRejectInvite(int64_t pAllianceId) = 0;
  virtual void AllianceSendInvite(int64_t pAllianceId, int64_t pPlayerId) = 0;
  virtual void AllianceWithdrawInvite(int64_t pAllianceId, int64_t pPlayerId) = 0;
  virtual void AllianceAcceptApplication(int64_t pAllianceId, int64_t pPlayerId) = 0;
  virtual void AllianceRejectApplication(int64_t pAllianceId, int64_t pPlayerId) = 0;
  // Whether the player has applied to, or been invited by, the local player's alliance.
  virtual bool DoesPlayerHaveAnApplicationWithAlliance(int64_t pPlayerId) const = 0;
  virtual bool DoesPlayerHaveAnInvitationFromAlliance(int64_t pPlayerId) const = 0;
};

}  // namespace vyk::quillon
