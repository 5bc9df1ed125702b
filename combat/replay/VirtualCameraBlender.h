#pragma once
// VirtualCameraBlender: sets the default blend (style and time) of the main camera brain
// (CinematicsUtil::mainCamera) when it is enabled (applyOn 0) or disabled (applyOn 1), and can
// switch its own object off a while after it was enabled.
//
// Guarantees:
//   - Enabling resets disableTimer to 0 (then, with applyOn 0, applies); disabling applies (with
//     applyOn 1) and then resets disableTimer to 0.
//   - Each frame, while disableTimer is below DisableAfterTime, the scaled frame time is added;
//     once the sum exceeds DisableAfterTime the object is deactivated. DisableAfterTime 0 never
//     deactivates anything.
//   - Without a brain Apply does nothing.
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class VirtualCameraBlender : public engine::Cloneable<VirtualCameraBlender> {
 public:
  enum class ApplyOn : int32_t { Enable = 0, Disable = 1 };

  ApplyOn applyOn = ApplyOn::Enable;
  engine::CameraBlendDefinition blendDefinition;
  float DisableAfterTime = 1.0f;
  float disableTimer = 0.0f;

  virtual void Apply();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // One frame of the countdown.
  void StepCountdown();
};

}  // namespace vyk::quillon
