/*
 * Holds the state that a vehicle model's parts read, and decides how the model casts its shadow.
 * Reset collects the renderers and the shadow plane, and OnEnable acts on that collection, so a
 * model built by code needs Reset before it is enabled. Copying points both at the new model's own
 * objects.
 */
#include "base/ambience/vehicles/VehicleModelController.h"

#include "platform/engine/CloneRemap.h"

#include <string_view>

#include "base/ambience/vehicles/BattleReplayPresence.h"

namespace vyk::quillon {

VehicleModelController::VehicleModelController(const VehicleModelController& pOther)
    : Cloneable(pOther),
      IsMoving(pOther.IsMoving),
      Speed(pOther.Speed),
      VelocityDirection(pOther.VelocityDirection),
      AimTarget(pOther.AimTarget),
      ShowDriver(pOther.ShowDriver),
      vehicleRenderers(pOther.vehicleRenderers),
      shadowPlain(pOther.shadowPlain) {
  // The references still lead to the original here and are exchanged once the copy map is
  // available. The life token covers a copy destroyed before that, when this would dangle.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (engine::Ref<engine::Renderer>& renderer : vehicleRenderers) renderer = pMap.CopyOfAs(renderer.Get());
    shadowPlain = pMap.CopyOf(shadowPlain.Get());
  });
}

engine::Vector3 VehicleModelController::GetVelocityDirection() const {
  if (VelocityDirection) return *VelocityDirection;
  // Computed at each call, so the fallback turns with the model.
  return transform()->TransformDirection(engine::Vector3::forward());
}

void VehicleModelController::OnEnable() {
  engine::GameObject* plane = shadowPlain.Get();
  // Checked at enabling only: a replay that starts later does not change a rig already enabled.
  if (BattleReplayPresence::IsRunning()) {
    if (plane != nullptr) plane->SetActive(false);
    return;
  }
  if (plane != nullptr) plane->SetActive(true);
  for (const engine::Ref<engine::Renderer>& entry : vehicleRenderers) {
    if (engine::Renderer* renderer = entry.Get()) renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
  }
}

namespace {

// Active as far as the model goes: every object from pObject up to the model's root is switched
// on, the root itself aside (a code-built model is set up while it is still hidden).
bool ActiveWithinModel(const engine::Transform* pObject, const engine::Transform* pRoot) {
  // The walk stops before testing the root. A flag for the whole hierarchy would not do, as it is
  // false for everything below a hidden root.
  for (const engine::Transform* t = pObject; t != nullptr && t != pRoot; t = t->parent()) {
    if (!t->gameObject()->activeSelf()) return false;
  }
  return true;
}

}  // namespace

void VehicleModelController::Reset() {
  // Must come before the loop, which compares each owner with shadowPlain to leave the plane out.
  engine::Transform* plane = transform()->Find(SHADOW_PLANE_NAME);
  shadowPlain = plane != nullptr ? plane->gameObject() : nullptr;
  vehicleRenderers.clear();
  for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    engine::GameObject* owner = renderer->gameObject();
    if (!ActiveWithinModel(owner->transform(), transform())) continue;
    const bool directChild = owner->transform()->parent() == transform() && owner != shadowPlain.Get();
    // Admits wheels at any depth: a renderer on "axle/wheel_left" is listed, one on
    // "turret/barrel" is not. The match is case-sensitive.
    const bool wheel = std::string_view(owner->name()).starts_with(WHEEL_PREFIX);
    if (directChild || wheel) vehicleRenderers.emplace_back(renderer);
  }
}

}  // namespace vyk::quillon
