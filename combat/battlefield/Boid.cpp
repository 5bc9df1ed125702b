/*
 * Fills in position, zero velocity and radius before joining the flock's registry on enable, and
 * leaves it on disable.
 */
#include "combat/battlefield/Boid.h"

#include "platform/engine/Transform.h"

namespace vyk::quillon {

void Boid::OnEnable() {
  cachedPosition = transform()->position();
  boidVelocity = engine::Vector3();
  boidPosition = cachedPosition + offset;
  boidRadius = radius;
  BoidUtility::AddBoid(this);
}

void Boid::OnDisable() { BoidUtility::RemoveBoid(this); }

}  // namespace vyk::quillon
