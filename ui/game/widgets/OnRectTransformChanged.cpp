/*
 * Turns dimension callbacks and a comparison of rotation and scale into at most one event per
 * Update. The callbacks only set a flag, so several changes between two updates are reported
 * together.
 */
#include "ui/game/widgets/OnRectTransformChanged.h"

namespace vyk::quillon {

void OnRectTransformChanged::Invoke() {
  if (rect.Get() == nullptr) rect = dynamic_cast<engine::RectTransform*>(transform());
  ChangedEvent.Invoke(rect.Get());
}

bool OnRectTransformChanged::CheckRotAndScale() {
  if (!recorded) {
    recorded = true;
    if (rect.Get() == nullptr) rect = dynamic_cast<engine::RectTransform*>(transform());
    prevRot = transform()->localRotation();
    prevScale = transform()->localScale();
    return false;
  }
  const engine::Quaternion rotation = transform()->localRotation();
  const engine::Vector3 scale = transform()->localScale();
  const bool rotated = rotation.x != prevRot.x || rotation.y != prevRot.y || rotation.z != prevRot.z || rotation.w != prevRot.w;
  const bool scaled = scale.x != prevScale.x || scale.y != prevScale.y || scale.z != prevScale.z;
  prevRot = rotation;
  prevScale = scale;
  return rotated || scaled;
}

void OnRectTransformChanged::Update() {
  // A set flag skips the rotation and scale check, so a turn made in the same frame is compared,
  // and reported, on the next update.
  if (rectChanged || (IsCheckingRotAndScale && CheckRotAndScale())) {
    // Cleared before Invoke, so a listener that resizes the rectangle marks it again for the next
    // update.
    rectChanged = false;
    Invoke();
  }
}

}  // namespace vyk::quillon
