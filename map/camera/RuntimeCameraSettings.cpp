#include "map/camera/RuntimeCameraSettings.h"

namespace vyk::quillon::map {

void RuntimeCameraSettings::Reset() {
  if (!Target) Target = GetComponent<engine::Canvas>();
}

void RuntimeCameraSettings::OnEnable() {
  if (engine::Canvas* canvas = Target.Get()) canvas->SetRenderMode(CameraRenderMode);
}

}  // namespace vyk::quillon::map
