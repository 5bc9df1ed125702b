#pragma once
// VehicleModelController: the component on a vehicle model instance that holds the model's
// renderers and its driving looks: whether the driver shows, whether the vehicle is moving, its
// speed, the direction it drives in (stored normalised; a zero direction stays zero) and the
// transform its turret aims at (none: straight ahead).
//
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
class Renderer;
}

namespace vyk::quillon {

class VehicleModelController : public engine::Cloneable<VehicleModelController> {
 public:
  std::vector<engine::Renderer*> vehicleRenderers;

  void SetShowDriver(bool pShow) { showDriver = pShow; }
  void SetMoving(bool pMoving) { moving = pMoving; }
  void SetSpeed(float pSpeed) { speed = pSpeed; }
  void SetVelocityDirection(engine::Vector3 pDirection) { velocityDirection = pDirection.normalized(); }
  void SetAimTarget(engine::Transform* pTarget) { aimTarget = pTarget; }

  bool ShowsDriver() const { return showDriver; }
  bool IsMoving() const { return moving; }
  float Speed() const { return speed; }
  engine::Vector3 VelocityDirection() const { return velocityDirection; }
  engine::Transform* AimTarget() const { return aimTarget.Get(); }

 private:
  bool showDriver = false;
  bool moving = false;
  float speed = 0;
  engine::Vector3 velocityDirection;
  engine::Ref<engine::Transform> aimTarget;
};

}  // namespace vyk::quillon
