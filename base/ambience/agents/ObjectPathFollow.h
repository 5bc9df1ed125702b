#pragma once
// ObjectPathFollow: an object driving back and forth along a line of at least two points
// (PathPointMover): reached within 0.1 units, turning by four times the frame time; past the last
// point it aims at the last one once more and turns back, below the first it aims at point 1.
//
// Main thread only.

#include "base/ambience/agents/PathPointMover.h"

namespace vyk::quillon {

class ObjectPathFollow : public engine::Cloneable<ObjectPathFollow, PathPointMover> {
 public:
  ObjectPathFollow() { distanceThreshold = 0.1f; }

 protected:
  float TurnFactor(float pDeltaTime) const override { return pDeltaTime * 4; }
  void AdvanceIndex() override;
  int MinimumPoints() const override { return 2; }
};

}  // namespace vyk::quillon
