/*
 * Passes a target's orientation on to its followers: the target's LateUpdate refreshes LookAt and
 * Up and raises OnChange, which calls FaceTarget on each subscribed follower. The rotation is
 * computed once in the target and shared, so many followers cost one LookRotation per change.
 */
#include "assets/input/FaceTransform.h"

#include "platform/engine/Transform.h"

namespace vyk::quillon {

void FaceTransformTarget::LateUpdate() {
  engine::Transform* own = transform();
  if (!own->hasChanged()) return;
  const engine::Quaternion rotation = own->rotation();
  LookAt = rotation * engine::Vector3::forward();
  Up = rotation * engine::Vector3::up();
  OnChange.Invoke();
  // Cleared after OnChange, so a change a listener makes to this transform meanwhile is not
  // announced separately.
  own->SetHasChanged(false);
}

engine::Quaternion FaceTransformTarget::FacingRotation() const {
  const auto same = [](engine::Vector3 a, engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  // Exact comparison on purpose: even a tiny change to LookAt or Up, which are public, must
  // recompute both cached rotations.
  if (!facingKnown || !same(facingLookAt, LookAt) || !same(facingUp, Up)) {
    facing = engine::Quaternion::LookRotation(LookAt, Up);
    facingStored = facing.normalized();
    facingLookAt = LookAt;
    facingUp = Up;
    facingKnown = true;
  }
  return facing;
}

void FaceTransform::AddListener() {
  FaceTransformTarget* current = target.Get();
  if (current == nullptr || hasAssignedListener) return;
  current->OnChange.Subscribe(library::MulticastDelegate<>::Callable::From(this, &FaceTransform::FaceTarget));
  hasAssignedListener = true;
}

void FaceTransform::RemoveListener() {
  FaceTransformTarget* current = target.Get();
  if (current != nullptr && hasAssignedListener) {
    current->OnChange.Unsubscribe(library::MulticastDelegate<>::Callable::From(this, &FaceTransform::FaceTarget));
  }
  // Cleared even when the target is already destroyed; otherwise AddListener would refuse to
  // subscribe to the next target.
  hasAssignedListener = false;
}

void FaceTransform::ChangeTarget(FaceTransformTarget* pTarget) {
  // Must run before the assignment, while target still names the object that holds the
  // subscription.
  RemoveListener();
  target = pTarget;
  AddListener();
  FaceTarget();
}

void FaceTransform::FaceTarget() {
  FaceTransformTarget* current = target.Get();
  if (current == nullptr || gameObject() == nullptr) {
    RemoveListener();
    return;
  }
  // Looking at (own position + LookAt) with Up as up is the target's facing, wherever the object
  // stands. Already facing it exactly: nothing to set (and no change flagged).
  const engine::Quaternion facing = current->FacingRotation();
  engine::Transform* own = transform();
  if (own->parent() == nullptr) {
    // A root stores the rotation it is given, normalised: compare with that.
    const engine::Quaternion stored = current->StoredFacingRotation();
    const engine::Quaternion now = own->localRotation();
    if (now.x == stored.x && now.y == stored.y && now.z == stored.z && now.w == stored.w) return;
  }
  own->SetRotation(facing);
}

void FaceTransform::LateUpdate() {
  engine::Transform* own = transform();
  if (!own->hasChanged()) return;
  FaceTarget();
  // Cleared last because SetRotation in FaceTarget can raise the flag again, which would repeat
  // this work every frame.
  own->SetHasChanged(false);
}

}  // namespace vyk::quillon
