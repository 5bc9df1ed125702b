#pragma once
// The alliance and idle-march services as the model contexts' shared game systems hold them.
// The alliance service and the idle-march service implement these.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace vyk::quillon {

class IAllianceManager {
 public:
  virtual ~IAllianceManager() = default;
  virtual bool IsLocalPlayerInAnAlliance() const = 0;
  // True when the local player is in an alliance and the player is one of its members.
  virtual bool IsPlayerAnAlly(int64_t pPlayerId) const = 0;
};

class IIdleMarchManager {
 public:
  virtual ~IIdleMarchManager() = default;
  // The reward the idle march gives (empty before a choice).
  virtual const std::string& CurrentRewardId() const = 0;
};

}  // namespace vyk::quillon
