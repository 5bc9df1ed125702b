#pragma once
// VehicleModelController: the rig of a vehicle model, on the model's root. Whoever shows the model
// sets its state (moving, speed, direction of travel, driver shown, aim target); the setters only
// store, and the parts (VehicleModelPart.h) read the state in their next frame.
//
//   GetVelocityDirection   the stored direction (normalised; a zero one stays zero), or the
//                          object's forward axis while none was ever set
//   OnEnable               in a running battle replay (BattleReplayPresence) the shadow plane
//                          hides and the renderers keep their shadows; elsewhere the plane shows
//                          and every listed renderer stops casting shadows (gone ones skipped)
//   Reset                  the set-up of a model built by code or authored: shadowPlain = the
//                          child "shadow"; vehicleRenderers = every renderer below on objects
//                          switched on within the model (the root's own flag aside, so a hidden
//                          code-built model can be set up) whose object is a direct child (not
//                          the plane) or is named "wheel..."
//
// Main thread only.

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class VehicleModelController : public engine::Cloneable<VehicleModelController> {
 public:
  static constexpr const char* SHADOW_PLANE_NAME = "shadow";
  static constexpr const char* WHEEL_PREFIX = "wheel";

  bool IsMoving = false;
  float Speed = 10;
  std::optional<engine::Vector3> VelocityDirection;
  engine::Ref<engine::Transform> AimTarget;
  bool ShowDriver = false;
  std::vector<engine::Ref<engine::Renderer>> vehicleRenderers;
  engine::Ref<engine::GameObject> shadowPlain;

  VehicleModelController() = default;
  // A copy of a model lists the copy's own renderers and shadow plane (the aim target stays).
  VehicleModelController(const VehicleModelController& pOther);

  void SetMoving(bool pIsMoving) { IsMoving = pIsMoving; }
  bool GetMoving() const { return IsMoving; }
  void SetSpeed(float pSpeed) { Speed = pSpeed; }
  float GetSpeed() const { return Speed; }
  void SetVelocityDirection(engine::Vector3 pVelocityDirection) { VelocityDirection = pVelocityDirection.normalized(); }
  engine::Vector3 GetVelocityDirection() const;
  void SetShowDriver(bool pShow) { ShowDriver = pShow; }
  bool GetShowDriver() const { return ShowDriver; }
  void SetAimTarget(engine::Transform* pAimTarget) { AimTarget = pAimTarget; }
  engine::Transform* GetAimTarget() const { return AimTarget.Get(); }

  void Reset();

 protected:
  void OnEnable() override;
};

}  // namespace vyk::quillon
