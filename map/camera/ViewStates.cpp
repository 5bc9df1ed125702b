/*
 * Converts between a live camera's pose and the target, direction and distance form used by the
 * modifier chain. CopyFrom reads a pose in, and TargetRotation turns the modified view back into
 * an orientation.
 */
#include "map/camera/ViewStates.h"

#include "map/camera/AbstractCameraController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

void ViewState::CopyFrom(const engine::Camera& pCamera) {
  const engine::Transform* transform = pCamera.transform();
  const engine::Vector3 position = transform->position();
  const engine::Vector3 forward = transform->rotation() * engine::Vector3::forward();
  // The target comes first because the distance below is measured from it. A camera at height 10
  // looking straight down gets the point beneath it and distance 10.
  ViewTarget = AbstractCameraController::GetPointOnPlane(AbstractCameraController::GroundPlane(),
                                                         engine::Ray(position, forward));
  CameraOffsetDirection = -forward;
  CameraOffsetDistance = (position - ViewTarget).magnitude();
  FieldOfView = pCamera.fieldOfView;
}

std::string ViewState::ToString() const {
  return "[ViewState: ViewTarget=" + engine::ToString(ViewTarget) +
         ", CameraOffsetDirection=" + engine::ToString(CameraOffsetDirection) +
         ", CameraOffsetDistance=" + std::to_string(CameraOffsetDistance) +
         ", FieldOfView=" + std::to_string(FieldOfView) + "]";
}

engine::Quaternion ViewStates::TargetRotation() const {
  // The stored direction runs from the ground to the camera, so it is negated to look along the
  // sight.
  return engine::Quaternion::LookRotation(-Modified.CameraOffsetDirection, engine::Vector3::up());
}

std::string ViewStates::ToString() const {
  return "[ViewStates: Intent=" + Intent.ToString() + ", Modified=" + Modified.ToString() + "]";
}

}  // namespace vyk::quillon::map
