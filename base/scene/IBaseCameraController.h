#pragma once
// IBaseCameraController: the player base's camera as the base names it (the map's aerial camera
// controller implements it): the camera it drives, its scene object, the ground point it looks at
// and the two centring moves.
//   CenterOnWorldPosition makes the position the view target and, for a distance above 0, sets
//   the camera distance; CenterOnGroundPosition makes the view target the ground point the camera
//   sees at the screen position of the given world point.
//
// Main thread only.

#include "platform/engine/Math.h"

namespace vyk::engine {
class Camera;
class GameObject;
}  // namespace vyk::engine

namespace vyk::quillon {

class IBaseCameraController {
 public:
  virtual ~IBaseCameraController() = default;
  virtual engine::Camera* MainCamera() const = 0;
  virtual engine::GameObject* ControllerObject() const = 0;
  virtual engine::Vector3 GetViewTarget() const = 0;
  virtual void CenterOnWorldPosition(engine::Vector3 pWorldPosition, float pCameraDistance) = 0;
  virtual void CenterOnGroundPosition(engine::Vector3 pWorldPosition) = 0;
};

}  // namespace vyk::quillon
