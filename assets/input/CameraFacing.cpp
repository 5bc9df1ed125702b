/*
 * Turns the object each frame by the camera's rotation alone, so it lies parallel to the view
 * plane instead of pointing at the camera's position. OnEnable looks for a camera when none is
 * set, and FaceCamera replaces it at any time. Without a camera, Face leaves the object as it is.
 */
#include "assets/input/CameraFacing.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

engine::Camera* CameraTagged(std::string_view pTag) {
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    if (camera->gameObject()->tag() == pTag) return camera;
  }
  return nullptr;
}

engine::Camera* MainCamera() { return CameraTagged("MainCamera"); }

}  // namespace

engine::Vector3 CameraFacing::AxisVector(Axis pAxis) {
  switch (pAxis) {
    case Axis::up: return engine::Vector3::up();
    case Axis::down: return engine::Vector3::down();
    case Axis::left: return engine::Vector3::left();
    case Axis::right: return engine::Vector3::right();
    case Axis::forward: return engine::Vector3::forward();
    case Axis::back: return engine::Vector3::back();
  }
  return engine::Vector3::up();
}

void CameraFacing::OnEnable() {
  if (referenceCamera) return;
  // This switch wins over findMainCamera and has no fallback: if no camera has the tag, the
  // reference stays empty until the next enable or FaceCamera.
  if (findWorldCamera) {
    referenceCamera = CameraTagged(WORLD_CAMERA_TAG);
  } else if (findMainCamera) {
    referenceCamera = MainCamera();
  } else {
    engine::Camera* marked = nullptr;
    for (engine::Camera* camera : engine::Camera::allCameras()) {
      if (camera->gameObject()->GetComponent<Camera3D>() != nullptr) {
        marked = camera;
        break;
      }
    }
    referenceCamera = marked != nullptr ? marked : MainCamera();
  }
}

void CameraFacing::FaceCamera(engine::Camera* pCamera) {
  SetCameraReference(pCamera);
  Face();
}

void CameraFacing::Update() { Face(); }

void CameraFacing::Face() {
  if (!referenceCamera) return;
  const engine::Quaternion rotation = referenceCamera->transform()->rotation();
  const engine::Vector3 direction = rotation * (reverseFace ? engine::Vector3::forward() : engine::Vector3::back());
  // With an unrotated camera and reverseFace off, an object at p looks at p + back, wherever the
  // camera stands. The up axis is rotated too, so the object rolls with the camera.
  transform()->LookAt(transform()->position() + direction, rotation * AxisVector(axis));
}

}  // namespace vyk::quillon
