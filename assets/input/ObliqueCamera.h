#pragma once
// ObliquePerspectiveCamera: shifts the near-plane window of the object's camera by
// -PerspectiveOffset x 0.01 (hundredths of a near-plane unit) while keeping its field of view: the
// standard off-centre perspective, a positive offset moving the vanishing point up and right. It
// is applied at start (after resetting the projection when SetCameraFOV is set); an offset of
// (0, 0) gives the symmetric projection back.
//
// The matrix is kept by the camera object's CameraProjection (added when missing).
//
// Main thread only.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"

namespace vyk::quillon {

class ObliquePerspectiveCamera final : public engine::Cloneable<ObliquePerspectiveCamera> {
 public:
  engine::Vector2 PerspectiveOffset;
  bool SetCameraFOV = false;

  void Apply();
  // Authoring: the command "Reset Camera and Remove Component" gives the camera its own
  // projection back (the component itself stays).
  static constexpr const char* RESET_CAMERA_COMMAND = "Reset Camera and Remove Component";
  void ResetCamera();
  // The off-centre projection of a camera's current one, shifted by pOffset (near-plane units).
  static engine::Matrix4x4 Oblique(const engine::Matrix4x4& pProjection, float pNear, float pFar, engine::Vector2 pOffset);

 protected:
  void Start() override { Apply(); }
};

}  // namespace vyk::quillon
