#pragma once
// BirdAI: a bird flying a loop of points (PathPointMover): reached within 2 units, turning by the
// frame time, index + 1 back to 0 past the last point. At start it plays its animator's current
// state on every layer from a random normalised time, so the birds of a flock do not beat their
// wings in step.
//
// Main thread only.

#include "base/ambience/agents/PathPointMover.h"
#include "platform/engine/Animator.h"

namespace vyk::quillon {

class BirdAI : public engine::Cloneable<BirdAI, PathPointMover> {
 public:
  BirdAI() { distanceThreshold = 2; }

 protected:
  void Start() override;
  float TurnFactor(float pDeltaTime) const override { return pDeltaTime; }
  void AdvanceIndex() override;
  int MinimumPoints() const override { return 1; }

 private:
  engine::Ref<engine::Animator> anim;
};

}  // namespace vyk::quillon
