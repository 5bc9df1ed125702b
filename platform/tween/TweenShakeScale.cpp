/*
 * Shakes an object's scale with a sine wave, and stops an object's tweens on request. Shake
 * records the rest scale and starts the tween; Sample computes the scale from that stored rest, so
 * offsets do not add up from frame to frame. Kill works through the base Tween, whatever the
 * derived type.
 */
#include "platform/tween/TweenShakeScale.h"

#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::tween {

TweenShakeScale* TweenShakeScale::Shake(engine::GameObject* pObject, float pDuration, engine::Vector3 pStrength,
                                        int32_t pVibrato, float pRandomness, bool pFadeOut) {
  if (pObject == nullptr) return nullptr;
  auto* tween = pObject->GetComponent<TweenShakeScale>();
  if (tween == nullptr) tween = pObject->AddComponent<TweenShakeScale>();
  // Must precede the read of localScale: a read in mid-shake would take a displaced scale as rest.
  // Completing also raises the old shake's callbacks.
  if (tween->isPlaying()) tween->Complete();
  tween->rest = pObject->transform()->localScale();
  tween->strength = pStrength;
  tween->vibrato = pVibrato;
  tween->randomness = pRandomness;
  tween->fadeOut = pFadeOut;
  tween->duration = pDuration;
  tween->style = Style::Once;
  tween->SetDirection(Direction::Forward);
  tween->SetProgress(0);
  tween->PlayForward();
  return tween;
}

void TweenShakeScale::Sample(float pProgress) {
  engine::Transform* target = transform();
  if (target == nullptr) return;
  // The sine of whole turns is not exactly 0 in float, so the ends write rest directly.
  if (pProgress >= 1.0f || pProgress <= 0.0f) {
    target->SetLocalScale(rest);
    return;
  }
  const float wave = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(vibrato) * pProgress);
  // With vibrato 10 and progress 0.025, wave is 1 and amplitude 0.975, so a strength of 0.2 adds
  // 0.195.
  const float amplitude = fadeOut ? 1.0f - pProgress : 1.0f;
  target->SetLocalScale(rest + strength * (wave * amplitude));
}

int32_t Kill(engine::GameObject* pObject, bool pComplete) {
  if (pObject == nullptr) return 0;
  int32_t stopped = 0;
  const engine::Ref<engine::GameObject> object(pObject);
  for (Tween* tween : pObject->GetComponents<Tween>()) {
    // A callback raised by Complete may have destroyed the object.
    if (object.Get() == nullptr) break;
    const engine::Ref<Tween> held(tween);
    if (held.Get() == nullptr || !tween->isPlaying()) continue;
    ++stopped;
    if (pComplete) {
      tween->Complete();
    } else {
      tween->Stop();
    }
  }
  return stopped;
}

}  // namespace vyk::tween
