#pragma once
// Camera3D marks the object whose camera is the 3D camera for CameraFacing.
// CameraFacing: a billboard that stays parallel to a camera's image plane. Every frame with a
// reference camera the object looks at (own position + the camera's rotation applied to (0, 0, -1),
// or (0, 0, 1) with reverseFace) with the camera's rotation applied to the axis vector as up.
// Enabled without a reference it takes, with findWorldCamera, the camera of the object tagged
// "WorldCamera"; else with findMainCamera the main camera; else the camera of the first Camera3D
// object, or the main camera when there is none.
//
// Main thread only.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class Camera3D final : public engine::Cloneable<Camera3D> {};

class CameraFacing final : public engine::Cloneable<CameraFacing> {
 public:
  enum class Axis : int32_t { up = 0, down = 1, left = 2, right = 3, forward = 4, back = 5 };
  static constexpr const char* WORLD_CAMERA_TAG = "WorldCamera";

  engine::Ref<engine::Camera> referenceCamera;
  bool reverseFace = false;
  Axis axis = Axis::up;
  bool findWorldCamera = false;
  bool findMainCamera = false;

  void SetCameraReference(engine::Camera* pCamera) { referenceCamera = pCamera; }
  void FaceCamera(engine::Camera* pCamera);
  static engine::Vector3 AxisVector(Axis pAxis);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Face();
};

}  // namespace vyk::quillon
