#pragma once
// BattleReplayProjectiles: the projectile objects this client ships for the battle replay, built
// by code with the replay's scene and stored in the built-in resources under the movement
// template names the game data's projectile rows give ("Ballistic", "Homing"), so that a ranged
// fighter's attack has a projectile to fire. Each is a projectile with its own model context (the
// projectile's look), the follow component that places it at its source, an impact marker and a
// flight sequence of one ProjectileFlight step at its kind's speed.
// A name some bundle or test stored already keeps its template.
//
// Main thread only.

#include <array>
#include <string_view>

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class BattleReplayProjectiles {
 public:
  static constexpr const char* HOLDER_NAME = "ProjectileTemplates";
  static constexpr const char* FLIGHT_NAME = "Flight";
  static constexpr const char* MARKER_NAME = "ImpactMarker";
  struct Kind {
    std::string_view name;
    float speed;
  };
  static constexpr std::array<Kind, 2> KINDS{Kind{"Ballistic", 25.0f}, Kind{"Homing", 15.0f}};

  // Stores the projectile templates under pRoot (kept inactive).
  static void Build(engine::Transform* pRoot);
};

}  // namespace vyk::quillon
