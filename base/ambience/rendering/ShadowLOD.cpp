#include "base/ambience/rendering/ShadowLOD.h"

#include "base/ambience/vehicles/VehicleModelController.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void ShadowLOD::Start() {
  // Copies the list, so renderers added to the controller later are not switched.
  if (auto* rig = GetComponent<VehicleModelController>()) vehiclePieces = rig->vehicleRenderers;
  engine::Transform* casters = transform()->Find(SHADOW_OBJECTS_NAME);
  shadowCasters = casters != nullptr ? casters->gameObject() : nullptr;
  lodSwitcher = GetComponent<engine::LODGroup>();
}

void ShadowLOD::Update() {
  engine::LODGroup* lod = lodSwitcher.Get();
  if (lod == nullptr) return;
  // Levels 0 and 1 count as near, 2 and above as far.
  const bool far = lod->currentLOD() > MAX_SHADOW_LOD;
  SwitchShadow(!far);
  SwitchLODShadow(far);
}

void ShadowLOD::SwitchShadow(bool pCastShadows) {
  for (const engine::Ref<engine::Renderer>& entry : vehiclePieces) {
    if (engine::Renderer* renderer = entry.Get()) {
      renderer->shadowCastingMode = pCastShadows ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off;
    }
  }
}

void ShadowLOD::SwitchLODShadow(bool pShowShadowObjects) {
  if (engine::GameObject* casters = shadowCasters.Get()) casters->SetActive(pShowShadowObjects);
}

}  // namespace vyk::quillon
