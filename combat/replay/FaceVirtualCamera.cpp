/*
 * Turns a node parallel to the camera's view using only the brain node's rotation, so where the
 * camera stands makes no difference to the result.
 */
#include "combat/replay/FaceVirtualCamera.h"

#include "assets/input/CinematicsUtil.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void FaceVirtualCamera::OnEnable() {
  // A camera that is already assigned takes precedence over the lookup.
  if (MainCamera.Get() == nullptr) MainCamera = CinematicsUtil::mainCamera();
}

void FaceVirtualCamera::Face() {
  engine::VirtualCameraBrain* brain = MainCamera.Get();
  if (brain == nullptr || brain->ActiveVirtualCamera() == nullptr) return;
  const engine::Transform* view = brain->transform();
  engine::Transform* own = transform();
  own->LookAt(own->position() + view->rotation() * engine::Vector3::forward(), view->rotation() * engine::Vector3::up());
}

void FaceVirtualCamera::LateUpdate() {
  if (UpdateEveryFrame) Face();
}

}  // namespace vyk::quillon
