#pragma once
// ViewStates: the camera view model of the touch cameras.
//   ViewState: a ground point the camera looks at, the unit direction from it toward the camera,
//   the distance along that direction (the zoom) and the vertical field of view in degrees. The
//   camera of a view sits at ViewTarget + CameraOffsetDirection * CameraOffsetDistance and looks
//   back along -CameraOffsetDirection with world up as its up hint.
//   ViewStates: the pair that travels through a camera's modifier chain: Intent (what the player
//   and the controller asked for; kept for the next frame) and Modified (this frame's pose only).
//
// Plain values. Main thread only.

#include <string>

#include "platform/engine/Math.h"

namespace vyk::engine {
class Camera;
}

namespace vyk::quillon::map {

struct ViewState {
  engine::Vector3 ViewTarget;
  engine::Vector3 CameraOffsetDirection{0.0F, 1.0F, 0.0F};
  float CameraOffsetDistance = 0.0F;
  float FieldOfView = 60.0F;

  engine::Vector3 CameraPosition() const { return ViewTarget + CameraOffsetDirection * CameraOffsetDistance; }
  // Takes the view from a live camera: the ground point on the line of its forward ray, the
  // direction back to it, its distance and its field of view.
  void CopyFrom(const engine::Camera& pCamera);
  std::string ToString() const;
};

struct ViewStates {
  ViewStates() = default;
  explicit ViewStates(const ViewState& pState) : Intent(pState), Modified(pState) {}

  engine::Vector3 TargetPosition() const { return Modified.CameraPosition(); }
  engine::Quaternion TargetRotation() const;
  float TargetFieldOfView() const { return Modified.FieldOfView; }
  // "[ViewStates: Intent=..., Modified=...]" (debug output).
  std::string ToString() const;

  ViewState Intent;
  ViewState Modified;
};

}  // namespace vyk::quillon::map
