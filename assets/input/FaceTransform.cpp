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
  own->SetHasChanged(false);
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
  hasAssignedListener = false;
}

void FaceTransform::ChangeTarget(FaceTransformTarget* pTarget) {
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
  engine::Transform* own = transform();
  own->LookAt(own->position() + current->LookAt, current->Up);
}

void FaceTransform::LateUpdate() {
  engine::Transform* own = transform();
  if (!own->hasChanged()) return;
  FaceTarget();
  own->SetHasChanged(false);
}

}  // namespace vyk::quillon
