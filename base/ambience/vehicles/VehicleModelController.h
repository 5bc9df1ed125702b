#pragma once
// VehicleModelController: the component on a vehicle model instance that holds the model's
// renderers and its driving looks: whether the driver shows, whether the vehicle is moving, its
// speed and the direction it drives in (stored normalised; a zero direction stays zero).
//
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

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

  bool ShowsDriver() const { return showDriver; }
  bool IsMoving() const { return moving; }
  float Speed() const { return speed; }
  engine::Vector3 VelocityDirection() const { return velocityDirection; }

 private:
  bool showDriver = false;
  bool moving = false;
  float speed = 0;
  engine::Vector3 velocityDirection;
};

}  // namespace vyk::quillon
