#include "combat/replay/FollowTarget.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Interpolation.h"
#include "platform/engine/Physics.h"

namespace vyk::quillon {

using engine::Vector3;

Vector3 FollowTarget::Goal() const {
  engine::Transform* target = Target.Get();
  if (!target) return transform()->position();
  Vector3 goal = target->position() + WorldOffset + target->rotation() * LocalOffset;
  if (AnchorToGround) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(goal + Vector3::up(), Vector3::down(), hit, 100.0f,
                                 engine::LayerMask::GetMask({GROUND_LAYER}))) {
      goal.y = hit.point.y;
    }
  }
  return goal;
}

void FollowTarget::SetPosition() {
  engine::Transform* target = Target.Get();
  if (!target) return;
  velocity = Vector3();
  transform()->SetPosition(Goal());
  if (CopyRotation) transform()->SetRotation(target->rotation());
}

void FollowTarget::LateUpdate() {
  engine::Transform* target = Target.Get();
  if (!target) return;
  const Vector3 goal = Goal();
  if (SmoothDampTime > 0) {
    const float delta = engine::Engine::Require().time().deltaTime();
    transform()->SetPosition(engine::SmoothDamp(transform()->position(), goal, velocity, SmoothDampTime, delta));
  } else {
    transform()->SetPosition(goal);
  }
  if (CopyRotation) transform()->SetRotation(target->rotation());
}

}  // namespace vyk::quillon
