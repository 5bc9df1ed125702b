#pragma once
// ProjectileFlight: the flight step of the projectiles this client builds by code. It is one
// action of the projectile's sequence: it lets go of the source the projectile was placed at
// (its FollowTarget) and flies the projectile at Speed units per second of scaled time to its
// impact marker on the target, turned along its way; the step ends on the marker (the
// projectile's hit). The flight is bounded: it ends after MaxSeconds even when the marker runs
// away faster than the projectile, and at once for a projectile without a marker.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class ProjectileFlight final : public engine::Cloneable<ProjectileFlight, SequenceAction> {
 public:
  static constexpr float ARRIVAL_DISTANCE = 0.05f;

  // Set in the template.
  float Speed = 20.0f;
  float MaxSeconds = 5.0f;

  std::string GetDefaultDisplayName() const override { return "Projectile Flight"; }
  engine::Routine Execution() override;
};

}  // namespace vyk::quillon
