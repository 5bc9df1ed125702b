/*
 * Applies tween progress to an object's position and rotation. TweenPosition and TweenRotation
 * blend stored vectors, while TweenTransform reads its end transforms again in each Sample, so it
 * follows ends that move during the tween. Its rotation goes through Slerp.
 */
#include "platform/tween/TweenTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::tween {
namespace {

// Spherical blend along the shorter arc, t clamped to 0..1; the result is unit length.
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  a = a.normalized();
  b = b.normalized();
  float dot = engine::Quaternion::Dot(a, b);
  // q and -q are the same rotation; a negative dot means the blend would take the long way round,
  // so one side is negated.
  if (dot < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa = 1.0f - t;
  float wb = t;
  // Nearly the same rotation: the straight blend is exact enough and avoids dividing by ~0.
  if (dot < 1.0f - 1e-6f) {
    const float theta = std::acos(std::min(dot, 1.0f));
    const float sinTheta = std::sin(theta);
    // For two rotations 90 degrees apart theta is 45 degrees, and at t = 0.5 both weights are
    // about 0.541.
    wa = std::sin(wa * theta) / sinTheta;
    wb = std::sin(wb * theta) / sinTheta;
  }
  return engine::Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

}  // namespace

void TweenPosition::Sample(float pProgress) {
  engine::Transform* target = transform();
  if (target == nullptr) return;
  if (worldSpace) {
    target->SetPosition(ValueAt(pProgress));
  } else {
    target->SetLocalPosition(ValueAt(pProgress));
  }
}

void TweenRotation::Sample(float pProgress) {
  // Angles are blended as plain numbers: from 350 to 10 the midpoint is 180, not 0.
  if (engine::Transform* target = transform()) target->SetLocalRotation(engine::Quaternion::Euler(ValueAt(pProgress)));
}

TweenTransform* TweenTransform::Begin(engine::GameObject* pObject, float pDuration, engine::Transform* pFrom,
                                      engine::Transform* pTo) {
  auto* tween = Attach<TweenTransform>(pObject, pDuration);
  if (tween == nullptr) return nullptr;
  // Captured before Restart, which samples at once and can already move the object to pFrom.
  tween->startPosition = pObject->transform()->position();
  tween->startRotation = pObject->transform()->rotation();
  tween->from = pFrom;
  tween->to = pTo;
  tween->Restart();
  return tween;
}

void TweenTransform::Sample(float pProgress) {
  engine::Transform* target = transform();
  const engine::Transform* end = to.Get();
  if (target == nullptr || end == nullptr) return;
  const engine::Transform* start = from.Get();
  // Decided anew in each sample: if from is destroyed during the tween, the start falls back to
  // the pose stored by Begin.
  const engine::Vector3 fromPosition = start != nullptr ? start->position() : startPosition;
  const engine::Quaternion fromRotation = start != nullptr ? start->rotation() : startRotation;
  target->SetPosition(engine::Vector3::Lerp(fromPosition, end->position(), pProgress));
  target->SetRotation(Slerp(fromRotation, end->rotation(), pProgress));
}

}  // namespace vyk::tween
