#pragma once
// The moving pieces of a vehicle model rig, each reading its VehicleModelController every frame:
//
//   VehicleModelDriver     the driver object is active exactly while the controller shows it
//   VehicleModelGun        looks at the aim target along the unlocked axes (both locks, the
//                          default: it keeps its rotation); no target: it stays as it is
//   VehicleModelPropeller  while moving turns max(Speed, 20) * RevolutionsPerSecond degrees a
//                          second about the controller's up axis, keeping only its yaw
//   VehicleModelWheel      spins RevolutionsPerSecond * Speed degrees a second about its
//                          target's own x axis; idle at Speed <= 0 or while the controller's
//                          level-of-detail switcher is above level 2
//   VehicleModelWheelFX    the start colour of its particle systems is white at the speed's
//                          share of upperSpeedCapValue (0 standing, 1 from the cap up)
//
// Reset is the set-up of a model built by code or authored: the part finds the nearest controller
// on its object or above; a driver takes its first child; a wheel with children turns itself and
// spins its first child, one without children spins itself. A controller gone since set-up: the
// part does nothing. A copy of a model refers to the copy's own controller and pieces.
//
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LODGroup.h"
#include "platform/engine/Object.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class VehicleModelController;

class VehicleModelPart : public engine::Component {
 public:
  engine::Ref<VehicleModelController> Controller;

  virtual void Reset();

 protected:
  VehicleModelPart() = default;
  VehicleModelPart(const VehicleModelPart& pOther);
};

class VehicleModelDriver : public engine::Cloneable<VehicleModelDriver, VehicleModelPart> {
 public:
  VehicleModelDriver() = default;
  VehicleModelDriver(const VehicleModelDriver& pOther);
  engine::Ref<engine::GameObject> DriverObject;
  void Reset() override;

 protected:
  void Update() override;
};

class VehicleModelGun : public engine::Cloneable<VehicleModelGun, VehicleModelPart> {
 public:
  bool LockVertical = true;
  bool LockHorizontal = true;

 protected:
  void Update() override;
};

class VehicleModelPropeller : public engine::Cloneable<VehicleModelPropeller, VehicleModelPart> {
 public:
  static constexpr float MIN_SPEED = 20;
  float RevolutionsPerSecond = 50;

 protected:
  void Update() override;
};

class VehicleModelWheel : public engine::Cloneable<VehicleModelWheel, VehicleModelPart> {
 public:
  VehicleModelWheel() = default;
  VehicleModelWheel(const VehicleModelWheel& pOther);
  static constexpr int MAX_SPINNING_LOD = 2;
  float RevolutionsPerSecond = 50;
  bool EnableTurning = false;
  float MaxTurningAngle = 15;
  engine::Ref<engine::Transform> RevolutionsTarget;
  engine::Ref<engine::Transform> TurnTarget;

  void Reset() override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::LODGroup> lodSwitcher;
};

class VehicleModelWheelFX : public engine::Cloneable<VehicleModelWheelFX> {
 public:
  VehicleModelWheelFX() = default;
  // A copy refers to the copy's own controller and effects.
  VehicleModelWheelFX(const VehicleModelWheelFX& pOther);
  std::vector<engine::Ref<engine::GameObject>> particleFX;
  engine::Ref<VehicleModelController> controller;
  float upperSpeedCapValue = 8;

  float ClampedValue() const { return clampedValue; }

 protected:
  void Update() override;

 private:
  float clampedValue = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> ps;
};

}  // namespace vyk::quillon
