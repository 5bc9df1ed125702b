#pragma once
// AdjustFovFromAspect: fits a camera's field of view to the screen's shape when enabled. The
// aspect (width / height; Enforce(0) reads the screen) is placed between MIN_ASPECT and
// MAX_ASPECT (clamped): the narrowest screens get MaxFov, the widest MinFov, linearly between.
//
// Main thread only.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class AdjustFovFromAspect : public engine::Cloneable<AdjustFovFromAspect> {
 public:
  static constexpr float MIN_ASPECT = 4.0f / 3.0f;
  static constexpr float MAX_ASPECT = 37.0f / 18.0f;
  static constexpr float MEDIUM_ASPECT = 16.0f / 9.0f;

  // Set in the scene.
  engine::Ref<engine::Camera> WorldCam;
  float MinFov = 0;
  float MaxFov = 0;

  void Enforce(float pAspect);
  void Enforce_Narrow() { Enforce(MIN_ASPECT); }
  void EnforceMedium() { Enforce(MEDIUM_ASPECT); }
  void EnforceWide() { Enforce(MAX_ASPECT); }

 protected:
  void OnEnable() override { Enforce(0); }
};

}  // namespace vyk::quillon
