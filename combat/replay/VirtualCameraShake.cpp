/*
 * Switches a camera's noise gains between a shake pair and the pair read at the start, driven by a
 * countdown that callers refill.
 */
#include "combat/replay/VirtualCameraShake.h"

#include "platform/engine/Engine.h"

namespace vyk::quillon {

void VirtualCameraShake::Start() {
  camera = GetComponent<engine::VirtualCamera>();
  noise = camera.Get() != nullptr ? camera->Noise() : nullptr;
  if (engine::CameraNoise* found = noise.Get()) {
    amplitudeGain = found->AmplitudeGain;
    frequencyGain = found->FrequencyGain;
  }
}

void VirtualCameraShake::Update() {
  engine::CameraNoise* gains = noise.Get();
  if (gains == nullptr) return;
  // Tested before the subtraction, so the frame that uses up the time still shakes: 0.02 s at
  // 0.016 s per frame shakes for two frames.
  if (ShakeTime > 0.0f) {
    engine::Engine* engine = engine::Engine::Current();
    ShakeTime -= engine ? engine->time().deltaTime() : 0.0f;
    gains->AmplitudeGain = CameraShakeAmplitudeGain;
    gains->FrequencyGain = CameraShakeFrequencyGain;
  } else {
    ShakeTime = 0.0f;
    gains->AmplitudeGain = amplitudeGain;
    gains->FrequencyGain = frequencyGain;
  }
}

}  // namespace vyk::quillon
