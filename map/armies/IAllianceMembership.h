#pragma once
// IAllianceMembership: the two questions the army and mercenary services ask of the alliance
// service (which implements this interface above them): whether the local player is in an
// alliance, and whether a player is a member of the local player's alliance.
//
// Main thread only.

#include <cstdint>

namespace vyk::quillon::army {

class IAllianceMembership {
 public:
  virtual ~IAllianceMembership() = default;
  virtual bool IsLocalPlayerInAnAlliance() const = 0;
  virtual bool IsPlayerAnAlly(int64_t pPlayerId) const = 0;
};

}  // namespace vyk::quillon::army
