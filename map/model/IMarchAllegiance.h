#pragma once
// IMarchAllegiance: what a march's line colour needs to know of the armies, rallies and alliance
// of the local player. The armies, rally and alliance services implement it; without one every
// answer is false.
//
// Main thread only.

#include <cstdint>

#include "core/Point2D.h"

namespace vyk::quillon::map {

class IMarchAllegiance {
 public:
  virtual ~IMarchAllegiance() = default;
  // Whether any army of the rally belongs to the player (false for an unknown rally).
  virtual bool IsMemberInRally(int64_t pPlayerId, int64_t pRallyId) const = 0;
  // Whether the player is a member of the local player's alliance.
  virtual bool IsUserAnAlly(int64_t pPlayerId) const = 0;
  // Whether one of the local player's own reinforcement armies stays at the cell.
  virtual bool HasStayingReinforcementAt(library::Point2D pCell) const = 0;
};

}  // namespace vyk::quillon::map
