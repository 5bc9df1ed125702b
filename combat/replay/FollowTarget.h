#pragma once
// FollowTarget: keeps its object on a target. After every frame's updates, while Target is set,
// the object goes to the target's position plus the world offset plus the local offset turned by
// the target (on the ground when AnchorToGround is set, taking the target's rotation when
// CopyRotation is set), eased over SmoothDampTime seconds when that is above 0, else at once.
//
// Guarantees:
//   - No target: the object stays where it is.
//   - SetPosition places the object at once whatever the smoothing (a jump, not an ease), and
//     forgets the easing velocity.
//   - Ground anchoring casts from 1 unit above the goal straight down over 100 units against the
//     layer "Ground"; without a hit the goal keeps its height.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class FollowTarget : public engine::Cloneable<FollowTarget> {
 public:
  static constexpr const char* GROUND_LAYER = "Ground";

  // Set in the scene (or by code).
  engine::Ref<engine::Transform> Target;
  engine::Vector3 WorldOffset;
  engine::Vector3 LocalOffset;
  bool AnchorToGround = false;
  bool CopyRotation = false;
  float SmoothDampTime = 0;

  void SetTarget(engine::Transform* pTarget) { Target = pTarget; }
  void SetWorldOffset(engine::Vector3 pOffset) { WorldOffset = pOffset; }
  // Places the object on its goal now.
  void SetPosition();
  // Where the object goes: the target's position and offsets (grounded when asked).
  engine::Vector3 Goal() const;

 protected:
  void LateUpdate() override;

 private:
  engine::Vector3 velocity;
};

}  // namespace vyk::quillon
