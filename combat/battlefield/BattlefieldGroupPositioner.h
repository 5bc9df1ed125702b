#pragma once
// BattlefieldGroupPositioner: a team's start marker on a battlefield tile. Its box volume (from
// PositionRandomizer) receives the entities of its team and army position, scattered on the
// replay's channel 1; its preferred path tag is added to those entities' path followers.
//
// Guarantees:
//   - ParsePosition reads "Front", "Middle", "Rear" or "Any" (exact) or the numbers 0 to 3;
//     anything else throws std::invalid_argument naming the text.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "combat/battlefield/PositionRandomizer.h"
#include "records/Enumerations.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class BattlefieldGroupPositioner final : public PositionRandomizer {
 public:
  int32_t TeamId = 0;
  HeroArmyPosition Position = HeroArmyPosition::Any;
  // The tag of the closest path (empty: none).
  std::string PreferredPath;

  int32_t GetTeamId() const { return TeamId; }
  HeroArmyPosition GetPosition() const { return Position; }
  const std::string& GetPreferredPath() const { return PreferredPath; }
  engine::Vector3 GetWorldPosition() const;

  static HeroArmyPosition ParsePosition(const std::string& pText);
};

}  // namespace vyk::quillon
