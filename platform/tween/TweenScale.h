#pragma once
// TweenScale and Ease: a tween of the local scale of its scene object, from one scale to another
// along an easing curve.
//
// What holds:
// - Sample(p) sets the local scale to from + (to - from) * Evaluate(ease, p), unclamped, so an
//   easing that overshoots (OutBack) passes the end scale on the way and ends exactly on it.
// - Evaluate(Linear, p) = p. Evaluate(OutBack, p) with overshoot s and q = p - 1:
//   q * q * ((s + 1) * q + s) + 1, which is 0 at p = 0 and 1 at p = 1.
// - Begin adds (or reuses) the tween on the object, sets the start and end scales, the duration
//   and the ease, applies the start at once and plays forward from 0.
//
// Main thread only.

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::tween {

enum class Ease { Linear = 0, OutBack = 1 };

float Evaluate(Ease pEase, float pProgress, float pOvershoot = 1.70158f);

class TweenScale final : public engine::Cloneable<TweenScale, Tween> {
 public:
  engine::Vector3 from = engine::Vector3::one();
  engine::Vector3 to = engine::Vector3::one();
  Ease ease = Ease::Linear;
  float overshoot = 1.70158f;

  static TweenScale* Begin(engine::GameObject* pObject, float pDuration, engine::Vector3 pFrom, engine::Vector3 pTo,
                           Ease pEase = Ease::Linear, float pOvershoot = 1.70158f);

 protected:
  void Sample(float pProgress) override;
};

}  // namespace vyk::tween
