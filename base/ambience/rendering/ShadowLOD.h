#pragma once
// ShadowLOD: a vehicle model's shadows by detail level. At start it takes the vehicle renderers
// of the VehicleModelController on its object, the child "ShadowObjects" and the level-of-detail
// switcher on its object. Each frame, with a switcher: above level 1 the renderers cast no
// shadows and the cheap shadow objects show; otherwise the renderers cast and the objects hide.
// SwitchShadow does nothing without renderers, SwitchLODShadow nothing without the shadow
// objects; renderers gone since are skipped.
//
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LODGroup.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon {

class ShadowLOD : public engine::Cloneable<ShadowLOD> {
 public:
  static constexpr const char* SHADOW_OBJECTS_NAME = "ShadowObjects";
  static constexpr int MAX_SHADOW_LOD = 1;

  void SwitchShadow(bool pCastShadows);
  void SwitchLODShadow(bool pShowShadowObjects);
  engine::GameObject* ShadowCasters() const { return shadowCasters.Get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Ref<engine::Renderer>> vehiclePieces;
  engine::Ref<engine::GameObject> shadowCasters;
  engine::Ref<engine::LODGroup> lodSwitcher;
};

}  // namespace vyk::quillon
