#pragma once
// Boid: a member of the flock that does not move itself, a fixed obstacle that movers keep away
// from. Each time it is enabled it takes its transform's position (cachedPosition) and joins the
// registry; each time it is disabled (and so before it is destroyed) it leaves it. Its velocity
// is zero, its position cachedPosition + offset as of that enabling, its radius `radius`: moved
// while enabled it keeps repelling from where it was until it is enabled again.
//
// Main thread only.

#include "combat/battlefield/Flocking.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class Boid : public engine::Cloneable<Boid>, public IBoid {
 public:
  float radius = 1;
  engine::Vector3 offset;

  engine::Vector3 CachedPosition() const { return cachedPosition; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Vector3 cachedPosition;
};

}  // namespace vyk::quillon
