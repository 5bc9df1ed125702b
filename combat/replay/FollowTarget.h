#pragma once
// FollowTarget: keeps its object on a target. After every frame's updates, while Target is set,
// one follow step (SetPosition) runs and, with CopyRotation, the object takes the target's
// rotation.
//
// A follow step: the goal is the target's position plus WorldOffset plus LocalOffset carried from
// world space into the target's local space as a vector (its inverse rotation and scale, no
// translation). With AnchorToGround a ray is cast straight down from 1 unit above the follower's
// own current position, at most 100 units long, against the layer "Ground"; on a hit the goal
// takes the hit's height, otherwise it keeps its own. With SmoothDampTime above 0 the object
// eases toward the goal (critically damped, the easing velocity kept between steps), otherwise it
// stands on the goal.
//
// Guarantees:
//   - No target: the object stays where it is.
//   - SetPosition never turns the object.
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
  static constexpr float GROUND_RAY_LENGTH = 100.0f;

  // Set in the scene (or by code).
  float SmoothDampTime = 0;
  engine::Ref<engine::Transform> Target;
  engine::Vector3 LocalOffset;
  engine::Vector3 WorldOffset;
  bool AnchorToGround = false;
  bool CopyRotation = true;

  void SetTarget(engine::Transform* pTarget) { Target = pTarget; }
  engine::Transform* GetTarget() const { return Target.Get(); }
  void SetWorldOffset(engine::Vector3 pOffset) { WorldOffset = pOffset; }
  void SetLocalOffset(engine::Vector3 pOffset) { LocalOffset = pOffset; }
  void ClearOffsets() {
    WorldOffset = engine::Vector3();
    LocalOffset = engine::Vector3();
  }
  float GetSmoothDampTime() const { return SmoothDampTime; }
  void SetSmoothDampTime(float pTime) { SmoothDampTime = pTime; }
  // One follow step without rotation.
  void SetPosition();
  // Where a follow step goes now: the target's position and offsets (grounded when asked); the
  // object's own position without a target.
  engine::Vector3 Goal();

 protected:
  void LateUpdate() override;
  // The component's own node, looked up once.
  engine::Transform* CachedTransform();

 private:
  engine::Vector3 velocity;
  engine::Ref<engine::Transform> cachedTransform;
};

}  // namespace vyk::quillon
