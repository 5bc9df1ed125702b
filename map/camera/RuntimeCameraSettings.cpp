/*
 * Applies a chosen render mode to a canvas from OnEnable; a cloned component first has its canvas
 * reference redirected by a deferred fixup.
 */
#include "map/camera/RuntimeCameraSettings.h"

#include "platform/engine/CloneRemap.h"

namespace vyk::quillon::map {

RuntimeCameraSettings::RuntimeCameraSettings(const RuntimeCameraSettings& pOther)
    : Cloneable(pOther), Target(pOther.Target), CameraRenderMode(pOther.CameraRenderMode) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // Target is read when the fixup runs, and a copy destroyed by then is skipped.
    if (!self.expired()) Target = pMap.CopyOfAs(Target.Get());
  });
}

void RuntimeCameraSettings::Reset() {
  if (!Target) Target = GetComponent<engine::Canvas>();
}

void RuntimeCameraSettings::OnEnable() {
  if (engine::Canvas* canvas = Target.Get()) canvas->SetRenderMode(CameraRenderMode);
}

}  // namespace vyk::quillon::map
