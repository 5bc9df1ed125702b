#pragma once
// DeployReason: why the player sends a squad somewhere (the deployment window's mode), and
// DeploymentTarget: what the army service needs to know of the map entity a squad is sent to
// (the type number of its map entity id and its cell).

#include <cstdint>

#include "core/Point2D.h"
#include "logic/actions/DeployReason.h"

namespace vyk::quillon::army {

// The deployment window's reason, the same type in every layer.
using ::vyk::quillon::DeployReason;

struct DeploymentTarget {
  // The map entity id's type numbers the army service tells apart.
  static constexpr int32_t PLAYER_BASE = 0;
  static constexpr int32_t STATIONARY_ARMY = 2;
  static constexpr int32_t NEUTRAL_ARMY_CAMP = 4;
  static constexpr int32_t RELIC_CITY = 7;

  int32_t EntityType = -1;
  library::Point2D Location;
};

}  // namespace vyk::quillon::army
