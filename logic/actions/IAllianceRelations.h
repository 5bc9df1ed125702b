#pragma once
// IAllianceRelations: the local player's alliance as the radial menu's ownership tests read it:
// the alliance id (none outside an alliance) and whether a player is one of its members. The
// alliance service implements it.
//
// Main thread only.

#include <cstdint>
#include <optional>

namespace vyk::quillon {

class IAllianceRelations {
 public:
  virtual ~IAllianceRelations() = default;
  virtual std::optional<int64_t> OwnAllianceId() const = 0;
  virtual bool IsUserAnAlly(int64_t pPlayerId) const = 0;
};

}  // namespace vyk::quillon
