/*
 * Keeps three things in step for a prop: its transform, its grid-snapped target and its entry with
 * the player base manager. The manager is looked up afresh in each method that needs it and may be
 * null, in which case the calls on it are skipped.
 */
#include "base/scene/BasePropHandler.h"

#include "base/IPlayerBaseManager.h"
#include "base/model/BasePlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void BasePropHandler::OnEnable() {
  // Gives Save a target even when no Move or SetPosition came before it.
  SetGridSnappedPosition(transform()->position());
  if (const auto& manager = Services().playerBaseManager) manager->RegisterProp(this);
}

void BasePropHandler::OnDisable() {
  if (const auto& manager = Services().playerBaseManager) manager->UnregisterProp(this);
}

void BasePropHandler::SetInstanceId(int64_t pInstanceId) {
  const auto& manager = Services().playerBaseManager;
  // Must come before the id changes, so the manager still sees the id the prop was registered
  // under.
  if (manager) manager->UnregisterProp(this);
  instanceId = pInstanceId;
  if (manager) manager->RegisterProp(this);
}

void BasePropHandler::SetPosition(engine::Vector3 pPosition) {
  transform()->SetPosition(pPosition);
  SetGridSnappedPosition(pPosition);
}

void BasePropHandler::Move(engine::Vector3 pPosition) {
  SetGridSnappedPosition(pPosition);
  StartGlide(transform(), GLIDE_STOP_DISTANCE);
}

void BasePropHandler::Save(const std::string& pGraphId) {
  // A glide left running could pull the transform off the target after the pose is stored.
  StopGlide();
  transform()->SetPosition(GridSnappedPosition());
  if (const auto& manager = Services().playerBaseManager) manager->EditProp(instanceId, gameObject(), pGraphId);
}

std::shared_ptr<MoveableObjectPrefs> BasePropHandler::GetPref() const {
  const auto& manager = Services().playerBaseManager;
  return manager ? manager->GetPropPref(instanceId) : nullptr;
}

void BasePropHandler::Delete() {
  const auto& manager = Services().playerBaseManager;
  if (!manager || !manager->GetPropPref(instanceId)) return;
  manager->RemoveProp(instanceId);
  engine::Destroy(gameObject());
}

std::optional<data::Obtainable> BasePropHandler::GetAsObtainable() const {
  const auto& manager = Services().playerBaseManager;
  // The cast also gives null for an entry that is not a PropPrefs, so such an entry counts as
  // none.
  const auto entry = manager ? std::dynamic_pointer_cast<PropPrefs>(manager->GetPropPref(instanceId)) : nullptr;
  if (!entry) return std::nullopt;
  constexpr int32_t BUILDING_PROP = 10;
  return data::Obtainable{BUILDING_PROP, entry->definitionId, 1};
}

}  // namespace vyk::quillon
