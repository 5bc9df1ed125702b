#pragma once
// VirtualCameraShake: raises the noise gains of the virtual camera on its object while a shake
// time runs. On its first frame it takes the camera and its noise component and remembers the
// gains it found; each frame, with ShakeTime above 0, ShakeTime falls by the frame time and the
// gains are CameraShakeAmplitudeGain and CameraShakeFrequencyGain; otherwise ShakeTime is 0 and
// the remembered gains are back. Without a noise component it does nothing.
//
// Main thread only.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class VirtualCameraShake final : public engine::Cloneable<VirtualCameraShake> {
 public:
  float ShakeTime = 0.0f;
  float CameraShakeAmplitudeGain = 5.0f;
  float CameraShakeFrequencyGain = 5.0f;

  void SetShakeTime(float pTime) { ShakeTime = pTime; }
  engine::VirtualCamera* virtualCamera() const { return camera.Get(); }
  float originalAmplitudeGain() const { return amplitudeGain; }
  float originalFrequencyGain() const { return frequencyGain; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::VirtualCamera> camera;
  engine::Ref<engine::CameraNoise> noise;
  float amplitudeGain = 0.0f;
  float frequencyGain = 0.0f;
};

}  // namespace vyk::quillon
