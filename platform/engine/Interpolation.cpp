/*
 * Blends rotations and eases values toward a target, on plain values without stored state.
 * RotateTowards turns its degree limit into a fraction for Slerp; both SmoothDamp forms share
 * DampFactor and keep their speed in the caller's pVelocity, which must be passed back in on the
 * next call.
 */
#include "platform/engine/Interpolation.h"

#include <algorithm>
#include <cmath>

namespace vyk::engine {

namespace {

constexpr float kMinSmoothTime = 0.0001f;

float DampFactor(float pOmega, float pDeltaTime) {
  const float x = pOmega * pDeltaTime;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

Quaternion RotateTowards(Quaternion pFrom, Quaternion pTo, float pMaxDegreesDelta) {
  const float angle = Quaternion::Angle(pFrom, pTo);
  if (angle == 0.0f) return pTo;
  // Written as a negation so that NaN also stays at pFrom.
  if (!(pMaxDegreesDelta > 0)) return pFrom;
  if (pMaxDegreesDelta >= angle) return pTo;
  // The fraction lies between 0 and 1 here: a 30 degree step over a 90 degree angle gives 1/3.
  return Slerp(pFrom, pTo, pMaxDegreesDelta / angle);
}

Quaternion Slerp(Quaternion pFrom, Quaternion pTo, float pT) {
  const float t = std::clamp(pT, 0.0f, 1.0f);
  float cosine = Quaternion::Dot(pFrom, pTo);
  Quaternion to = pTo;
  // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
  if (cosine < 0.0f) {
    cosine = -cosine;
    to = {-to.x, -to.y, -to.z, -to.w};
  }
  float wFrom = 1.0f - t;
  float wTo = t;
  // Near 1 the sine approaches 0 and the division would break down, so the linear weights stay.
  if (cosine < 0.9995f) {
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    wFrom = std::sin((1.0f - t) * angle) / sine;
    wTo = std::sin(t * angle) / sine;
  }
  return Quaternion{wFrom * pFrom.x + wTo * to.x, wFrom * pFrom.y + wTo * to.y, wFrom * pFrom.z + wTo * to.z,
                    wFrom * pFrom.w + wTo * to.w}
      .normalized();
}

Quaternion FromToRotation(Vector3 pFrom, Vector3 pTo) {
  const Vector3 from = pFrom.normalized();
  const Vector3 to = pTo.normalized();
  if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return Quaternion::identity();
  const float cosine = std::clamp(Vector3::Dot(from, to), -1.0f, 1.0f);
  // For opposite directions both the cross product and 1 + cosine approach 0, leaving nothing to
  // normalise.
  if (cosine < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), from);
    // The first axis vanishes when from lies along the x axis; up is then perpendicular to it.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), from);
    return Quaternion::AngleAxis(180.0f, axis);
  }
  const Vector3 axis = Vector3::Cross(from, to);
  // Half-angle form: (axis, 1 + cos) normalised is the rotation by the angle between them.
  return Quaternion{axis.x, axis.y, axis.z, 1.0f + cosine}.normalized();
}

float SmoothDamp(float pCurrent, float pTarget, float& pVelocity, float pSmoothTime, float pDeltaTime,
                 float pMaxSpeed) {
  if (!(pDeltaTime > 0.0f)) return pCurrent;
  // Keeps omega finite, and keeps an infinite pMaxSpeed from being multiplied by 0, which would
  // give NaN.
  const float smoothTime = std::max(kMinSmoothTime, pSmoothTime);
  const float omega = 2.0f / smoothTime;
  const float e = DampFactor(omega, pDeltaTime);
  const float maxChange = pMaxSpeed * smoothTime;
  const float change = std::clamp(pCurrent - pTarget, -maxChange, maxChange);
  const float target = pCurrent - change;
  // Uses the old velocity, so it must come before the update below. From 0 to 10 at rest with
  // smoothTime 1 and dt 0.5: omega 2, e about 0.368, temp -10, new velocity about 7.37, result
  // about 2.63.
  const float temp = (pVelocity + omega * change) * pDeltaTime;
  pVelocity = (pVelocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // Tests against pTarget, not the shortened target.
  if ((pTarget - pCurrent > 0.0f) == (result > pTarget)) {
    result = pTarget;
    pVelocity = 0.0f;
  }
  return result;
}

Vector3 SmoothDamp(Vector3 pCurrent, Vector3 pTarget, Vector3& pVelocity, float pSmoothTime, float pDeltaTime,
                   float pMaxSpeed) {
  if (!(pDeltaTime > 0.0f)) return pCurrent;
  const float smoothTime = std::max(kMinSmoothTime, pSmoothTime);
  const float omega = 2.0f / smoothTime;
  const float e = DampFactor(omega, pDeltaTime);
  const float maxChange = pMaxSpeed * smoothTime;
  Vector3 change = pCurrent - pTarget;
  const float length = change.magnitude();
  // Scales the whole vector, which keeps its direction; clamping each axis would bend the path.
  if (length > maxChange) change = change / length * maxChange;
  const Vector3 target = pCurrent - change;
  const Vector3 temp = (pVelocity + change * omega) * pDeltaTime;
  pVelocity = (pVelocity - temp * omega) * e;
  Vector3 result = target + (change + temp) * e;
  // Positive when the result lies beyond the target as seen from pCurrent.
  if (Vector3::Dot(pTarget - pCurrent, result - pTarget) > 0.0f) {
    result = pTarget;
    pVelocity = Vector3::zero();
  }
  return result;
}

}  // namespace vyk::engine
