/*
 * Maps an aspect ratio linearly to a camera's field of view, with wider screens getting the
 * smaller angle.
 */
#include "base/ambience/rendering/CameraAspectFit.h"

#include <algorithm>

#include "platform/engine/Screen.h"

namespace vyk::quillon {

void AdjustFovFromAspect::Enforce(float pAspect) {
  engine::Camera* camera = WorldCam.Get();
  if (camera == nullptr) return;
  float aspect = pAspect;
  if (aspect == 0) {
    const int height = engine::Screen::height();
    if (height <= 0) return;  // no screen yet: nothing to fit
    aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(height);
  }
  // For 16:9, t is about 0.615; with MinFov 40 and MaxFov 60 the result is about 47.7.
  const float t = std::clamp((aspect - MIN_ASPECT) / (MAX_ASPECT - MIN_ASPECT), 0.0f, 1.0f);
  camera->fieldOfView = MinFov + (MaxFov - MinFov) * (1.0f - t);
}

}  // namespace vyk::quillon
