#pragma once
// BattlefieldGroupPositioner: a team's start marker on a battlefield tile. Its box volume (from
// PositionRandomizer) receives the entities of its team and army position, scattered on the
// replay's channel 1; its preferred path tag is added to those entities' path followers.
//
// Guarantees:
//   - GetPreferredPath is the first tag of ClosestPath when one is set (none when that path has no
//     tags), else PreferredPath (the tile template's name of the closest path's tag).
//   - SetToGroundPosition (an editing aid) moves the marker onto what a ray finds from 5 m above it
//     straight down over 100 m, against the default ray layers; without a hit it stays.
//   - ParsePosition reads "Front", "Middle", "Rear" or "Any" (exact) or the numbers 0 to 3;
//     anything else throws std::invalid_argument naming the text.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "combat/battlefield/BasicPath.h"
#include "combat/battlefield/PositionRandomizer.h"
#include "records/Enumerations.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class BattlefieldGroupPositioner final : public PositionRandomizer {
 public:
  int32_t TeamId = 0;
  HeroArmyPosition Position = HeroArmyPosition::Any;
  // The path nearest the marker (may be empty) and, without one, the tag of the closest path.
  engine::Ref<BasicPath> ClosestPath;
  std::string PreferredPath;

  int32_t GetTeamId() const { return TeamId; }
  HeroArmyPosition GetPosition() const { return Position; }
  std::string GetPreferredPath() const;
  void SetToGroundPosition();
  engine::Vector3 GetWorldPosition() const;

  static HeroArmyPosition ParsePosition(const std::string& pText);
};

}  // namespace vyk::quillon
