#pragma once
// PathPointMover: the shared steps of the decoration that moves along a fixed list of points
// without the navigation mesh (BirdAI flies a loop, ObjectPathFollow drives back and forth).
// It moves straight ahead at moveSpeed every frame and turns toward nextRotation (normalised
// linear interpolation by the kind's turn factor, clamped to [0, 1]; roll removed). Every
// AIM_INTERVAL seconds, the first time at start, it aims at the point at currentIndex and, once
// that point is closer than distanceThreshold, advances the index by the kind's rule. Disabling
// ends the aiming for good; the object still moves on. With fewer points than the kind needs
// (none for a bird, under two for a follower) it stands still.
//
// Main thread only.

#include <limits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class PathPointMover : public engine::Component {
 public:
  static constexpr float AIM_INTERVAL = 0.7f;

  // Set in the scene.
  std::vector<engine::Ref<engine::Transform>> pathPoints;
  float moveSpeed = 1;
  int currentIndex = 0;

  int DirectionSwitch() const { return directionSwitch; }
  bool ContinueRoutine() const { return continueRoutine; }

 protected:
  PathPointMover() = default;
  PathPointMover(const PathPointMover&) = default;

  void Start() override;
  void Update() override;
  void OnDisable() override { continueRoutine = false; }

  // The kind's rules.
  virtual float TurnFactor(float pDeltaTime) const = 0;
  virtual void AdvanceIndex() = 0;
  virtual int MinimumPoints() const = 0;

  bool continueRoutine = false;
  int pathPointLength = 0;
  float nextDistance = std::numeric_limits<float>::infinity();
  float distanceThreshold = 0;
  engine::Quaternion nextRotation{0, 0, 0, 0};
  int directionSwitch = 1;

 private:
  bool HasPath() const { return pathPointLength >= MinimumPoints() && pathPointLength > 0; }
  void Aim();
  engine::Routine AimRoutine();
};

}  // namespace vyk::quillon
