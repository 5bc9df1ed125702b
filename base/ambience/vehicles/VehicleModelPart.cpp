/*
 * Animates the parts of a vehicle model from the state on its VehicleModelController. The
 * controller never calls the parts: each one reads it in its own Update and does nothing while the
 * reference is empty. Reset wires a part to the controller above it, and the copy constructors
 * move such references over to the copied model.
 */
#include "base/ambience/vehicles/VehicleModelPart.h"

#include <algorithm>

#include "base/ambience/vehicles/VehicleModelController.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EulerAngles.h"

namespace vyk::quillon {

namespace {

// Without a running engine the frame time is 0, so propellers and wheels turn by an angle of 0.
float FrameTime() {
  const engine::Engine* engine = engine::Engine::Current();
  return engine != nullptr ? engine->time().deltaTime() : 0.0f;
}

}  // namespace

VehicleModelPart::VehicleModelPart(const VehicleModelPart& pOther) : Component(pOther), Controller(pOther.Controller) {
  // Outside a copy run there is no map to wait for, and the reference stays as copied.
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) Controller = pMap.CopyOfAs(Controller.Get());
  });
}

VehicleModelDriver::VehicleModelDriver(const VehicleModelDriver& pOther) : Cloneable(pOther), DriverObject(pOther.DriverObject) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) DriverObject = pMap.CopyOf(DriverObject.Get());
  });
}

// lodSwitcher is not taken over; Awake looks it up through the copy's Controller.
VehicleModelWheel::VehicleModelWheel(const VehicleModelWheel& pOther)
    : Cloneable(pOther),
      RevolutionsPerSecond(pOther.RevolutionsPerSecond),
      EnableTurning(pOther.EnableTurning),
      MaxTurningAngle(pOther.MaxTurningAngle),
      RevolutionsTarget(pOther.RevolutionsTarget),
      TurnTarget(pOther.TurnTarget) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    RevolutionsTarget = pMap.CopyOfAs(RevolutionsTarget.Get());
    TurnTarget = pMap.CopyOfAs(TurnTarget.Get());
  });
}

// The part must already sit below the controller's object, or there is nothing to find.
void VehicleModelPart::Reset() { Controller = gameObject()->GetComponentInParent<VehicleModelController>(true); }

void VehicleModelDriver::Reset() {
  VehicleModelPart::Reset();
  // Without a child, DriverObject keeps its earlier value.
  if (engine::Transform* first = transform()->GetChild(0)) DriverObject = first->gameObject();
}

void VehicleModelDriver::Update() {
  VehicleModelController* controller = Controller.Get();
  engine::GameObject* driver = DriverObject.Get();
  if (controller == nullptr || driver == nullptr) return;
  // Compared first, so SetActive is called only when the state changes and not every frame.
  if (driver->activeSelf() != controller->ShowDriver) driver->SetActive(controller->ShowDriver);
}

void VehicleModelGun::Update() {
  VehicleModelController* controller = Controller.Get();
  engine::Transform* target = controller != nullptr ? controller->GetAimTarget() : nullptr;
  if (target == nullptr) return;
  const engine::Vector3 position = transform()->position();
  const engine::Vector3 d = (target->position() - position).normalized();
  // LockVertical keeps the gun level: a target at offset (3, 4, 0) gives d = (0.6, 0.8, 0) and
  // look = (0.6, 0, 0). The shorter vector does no harm, as LookAt needs only the direction.
  const engine::Vector3 look{LockHorizontal ? 0.0f : d.x, LockVertical ? 0.0f : d.y, LockHorizontal ? 0.0f : d.z};
  // Both locks: the look point is the gun itself, and LookAt keeps the rotation.
  transform()->LookAt(position + look, engine::Vector3::up());
}

void VehicleModelPropeller::Update() {
  VehicleModelController* controller = Controller.Get();
  if (controller == nullptr || !controller->IsMoving) return;
  // MIN_SPEED is a lower limit, so a model set moving at speed 0 still turns its propeller.
  const float angle = std::max(controller->Speed, MIN_SPEED) * RevolutionsPerSecond * FrameTime();
  const engine::Vector3 axis = controller->transform()->TransformDirection(engine::Vector3::up());
  const engine::Quaternion turned = transform()->rotation() * engine::Quaternion::AngleAxis(angle, axis);
  // Only the turn about the world's vertical axis is kept; pitch and roll are set to 0, so the
  // propeller stays level and no tilt builds up over the frames.
  transform()->SetRotation(engine::Quaternion::Euler(0, engine::EulerAngles(turned).y, 0));
}

void VehicleModelWheel::Reset() {
  VehicleModelPart::Reset();
  // With a child, the rolling goes to the first child and this transform is kept as TurnTarget, so
  // the two rotations do not overwrite each other. Without one, the object itself rolls.
  if (transform()->childCount() > 0) {
    TurnTarget = transform();
    RevolutionsTarget = transform()->GetChild(0);
  } else {
    TurnTarget = nullptr;
    RevolutionsTarget = transform();
  }
}

void VehicleModelWheel::Awake() {
  // Looked up once, so Controller has to be set by now. With no LOD group the wheel spins at every
  // level of detail.
  if (VehicleModelController* controller = Controller.Get()) lodSwitcher = controller->GetComponent<engine::LODGroup>();
}

void VehicleModelWheel::Update() {
  VehicleModelController* controller = Controller.Get();
  // Speed alone decides here; IsMoving is not read, so stopping the wheels takes a speed of 0.
  if (controller == nullptr || controller->Speed <= 0) return;
  if (engine::LODGroup* lod = lodSwitcher.Get(); lod != nullptr && lod->currentLOD() > MAX_SPINNING_LOD) return;
  engine::Transform* spinning = RevolutionsTarget.Get();
  if (spinning == nullptr) return;
  const float angle = RevolutionsPerSecond * controller->Speed * FrameTime();
  // Multiplying on the right turns the wheel about its own x axis, whichever way the vehicle
  // faces.
  spinning->SetRotation(spinning->rotation() * engine::Quaternion::AngleAxis(angle, engine::Vector3::right()));
}

// ps is not copied, as it would hold the original's particle systems; the copy collects its own in
// its first Update.
VehicleModelWheelFX::VehicleModelWheelFX(const VehicleModelWheelFX& pOther)
    : Cloneable(pOther), particleFX(pOther.particleFX), controller(pOther.controller), upperSpeedCapValue(pOther.upperSpeedCapValue) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    controller = pMap.CopyOfAs(controller.Get());
    for (auto& effect : particleFX) effect = pMap.CopyOf(effect.Get());
  });
}

void VehicleModelWheelFX::Update() {
  VehicleModelController* rig = controller.Get();
  if (rig == nullptr) return;  // without a controller the effects are left as they are
  // Once a system has been found the list is kept, and later changes to particleFX are not picked
  // up.
  if (ps.empty()) {
    for (const engine::Ref<engine::GameObject>& entry : particleFX) {
      engine::GameObject* object = entry.Get();
      engine::ParticleSystem* system = object != nullptr ? object->GetComponent<engine::ParticleSystem>() : nullptr;
      if (system != nullptr) ps.emplace_back(system);
    }
  }
  // With a cap of 20, speed 5 gives 0.25 and speed 30 gives 1; a negative speed gives 0. The test
  // on the cap avoids a division by zero and a clamp with reversed bounds.
  clampedValue = upperSpeedCapValue > 0 ? std::clamp(rig->Speed, 0.0f, upperSpeedCapValue) / upperSpeedCapValue : 0.0f;
  for (const engine::Ref<engine::ParticleSystem>& entry : ps) {
    // Replaces the whole start colour with white, so only the opacity follows the speed.
    if (engine::ParticleSystem* system = entry.Get()) system->main.startColor = engine::Color{1, 1, 1, clampedValue};
  }
}

}  // namespace vyk::quillon
