/*
 * Scales an object along an easing curve: Begin fills in the tween and starts it, and Sample turns
 * progress into an eased factor through Evaluate.
 */
#include "platform/tween/TweenScale.h"

#include "platform/engine/GameObject.h"

namespace vyk::tween {

float Evaluate(Ease pEase, float pProgress, float pOvershoot) {
  switch (pEase) {
    case Ease::Linear: return pProgress;
    case Ease::OutBack: {
      const float q = pProgress - 1.0f;
      // At progress 0.5 with overshoot 1.70158, q is -0.5 and the result about 1.088, already past
      // the end.
      return q * q * ((pOvershoot + 1.0f) * q + pOvershoot) + 1.0f;
    }
  }
  return pProgress;
}

TweenScale* TweenScale::Begin(engine::GameObject* pObject, float pDuration, engine::Vector3 pFrom, engine::Vector3 pTo,
                              Ease pEase, float pOvershoot) {
  if (pObject == nullptr) return nullptr;
  auto* tween = pObject->GetComponent<TweenScale>();
  if (tween == nullptr) tween = pObject->AddComponent<TweenScale>();
  tween->from = pFrom;
  tween->to = pTo;
  tween->duration = pDuration;
  tween->ease = pEase;
  tween->overshoot = pOvershoot;
  // Samples at once, so the ends and the ease must be set first. A reused tween keeps its style
  // and delay.
  tween->SetProgress(0);
  tween->PlayForward();
  return tween;
}

void TweenScale::Sample(float pProgress) {
  const float t = Evaluate(ease, pProgress, overshoot);
  if (engine::Transform* target = transform()) target->SetLocalScale(from + (to - from) * t);
}

}  // namespace vyk::tween
