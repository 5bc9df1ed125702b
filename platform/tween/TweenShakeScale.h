#pragma once
// TweenShakeScale: a shake of the local scale of its scene object around the scale it had when
// the shake began, and Kill, which ends every running tween of an object.
//
// What holds:
// - Shake(object, duration, strength, vibrato, randomness, fadeOut) adds (or reuses) the shake on
//   the object, takes the object's current local scale as the rest scale and plays forward from
//   0. Sample(p) sets the scale to rest + strength * sin(2 pi * vibrato * p) per axis, the
//   amplitude falling linearly to 0 over the shake when fadeOut is set; at p = 1 the scale is
//   the rest scale exactly. An axis of strength 0 does not move. randomness is kept as given:
//   the headless shake is the same on every run, whatever it says.
// - A shake started on an object whose shake is still running first completes the running one
//   (back to its rest scale), so the new one rests where the first began.
// - Kill(object, complete) stops every playing tween of the object: with complete it first
//   moves each to the end it plays towards and raises its finished callbacks (Tween::Complete);
//   without, each stays where it is. Returns the number of tweens stopped.
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::tween {

class TweenShakeScale final : public engine::Cloneable<TweenShakeScale, Tween> {
 public:
  engine::Vector3 rest = engine::Vector3::one();
  engine::Vector3 strength = engine::Vector3::zero();
  int32_t vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;

  static TweenShakeScale* Shake(engine::GameObject* pObject, float pDuration, engine::Vector3 pStrength, int32_t pVibrato,
                                float pRandomness, bool pFadeOut);

 protected:
  void Sample(float pProgress) override;
};

// Stops the playing tweens of the object (see above); 0 for none.
int32_t Kill(engine::GameObject* pObject, bool pComplete);

}  // namespace vyk::tween
