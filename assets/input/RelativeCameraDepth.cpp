#include "assets/input/RelativeCameraDepth.h"

#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void RelativeCameraDepth::Update() {
  if (!TargetCameraReference) return;
  if (engine::Camera* own = gameObject()->GetComponent<engine::Camera>()) own->depth = TargetCameraReference->depth + Offset;
}

}  // namespace vyk::quillon
