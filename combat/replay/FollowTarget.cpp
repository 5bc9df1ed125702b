/*
 * Moves a node after its target in the late update: Goal works out the point, SetPosition eases or
 * jumps to it, and LateUpdate then adds the rotation. Goal moves nothing, while SetPosition with
 * damping on also advances the stored easing velocity, so an extra call in a frame is an extra
 * easing step.
 */
#include "combat/replay/FollowTarget.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Interpolation.h"
#include "platform/engine/Physics.h"

namespace vyk::quillon {

using engine::Vector3;

engine::Transform* FollowTarget::CachedTransform() {
  if (cachedTransform.Get() == nullptr) cachedTransform = transform();
  return cachedTransform.Get();
}

Vector3 FollowTarget::Goal() {
  engine::Transform* own = CachedTransform();
  engine::Transform* target = Target.Get();
  if (!target) return own->position();
  Vector3 goal = target->position();
  if (!(WorldOffset == Vector3())) goal += WorldOffset;
  if (!(LocalOffset == Vector3())) goal += target->InverseTransformVector(LocalOffset);
  if (AnchorToGround) {
    engine::RaycastHit hit;
    // With the follower at height 5 the ray starts at 6 and reaches down to -94.
    if (engine::Physics::Raycast(own->position() + Vector3::up(), Vector3::down(), hit, GROUND_RAY_LENGTH,
                                 engine::LayerMask::GetMask({GROUND_LAYER}))) {
      // Only the height is replaced, so on a hit the vertical part of both offsets has no effect.
      goal.y = hit.point.y;
    }
  }
  return goal;
}

void FollowTarget::SetPosition() {
  if (!Target.Get()) return;
  engine::Transform* own = CachedTransform();
  const Vector3 goal = Goal();
  if (SmoothDampTime > 0) {
    engine::Engine* engine = engine::Engine::Current();
    const float delta = engine ? engine->time().deltaTime() : 0.0f;
    own->SetPosition(engine::SmoothDamp(own->position(), goal, velocity, SmoothDampTime, delta));
  } else {
    own->SetPosition(goal);
  }
}

void FollowTarget::LateUpdate() {
  engine::Transform* target = Target.Get();
  if (!target) return;
  SetPosition();
  if (CopyRotation) CachedTransform()->SetRotation(target->rotation());
}

}  // namespace vyk::quillon
