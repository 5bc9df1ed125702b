/*
 * Moves a vector towards a target, limiting the change of direction and the change of length
 * separately.
 */
#include "platform/engine/Motion.h"

#include <algorithm>
#include <cmath>

namespace vyk::engine {

Vector3 RotateTowards(Vector3 pCurrent, Vector3 pTarget, float pMaxRadiansDelta, float pMaxMagnitudeDelta) {
  const float currentLength = pCurrent.magnitude();
  const float targetLength = pTarget.magnitude();
  // A vector this short has no usable direction, so the step runs along the straight line and only
  // the magnitude limit applies.
  if (currentLength < 1e-6f || targetLength < 1e-6f) {
    const Vector3 toTarget = pTarget - pCurrent;
    const float distance = toTarget.magnitude();
    if (distance <= pMaxMagnitudeDelta || distance == 0) return pTarget;
    return pCurrent + toTarget / distance * pMaxMagnitudeDelta;
  }
  const Vector3 from = pCurrent / currentLength;
  const Vector3 to = pTarget / targetLength;
  const float cosine = std::clamp(Vector3::Dot(from, to), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  // From (2, 0, 0) to (0, 0, 4) with limits 0.5 and 1, the length becomes 3 and the result is
  // about (2.63, 0, 1.44).
  const float length = currentLength + std::clamp(targetLength - currentLength, -pMaxMagnitudeDelta, pMaxMagnitudeDelta);
  if (angle <= pMaxRadiansDelta || angle < 1e-6f) return to * length;
  // The unit vector perpendicular to from, towards to, in the plane the two span.
  Vector3 perpendicular = to - from * cosine;
  // Opposite vectors span no plane, so an axis is picked; right steps in when the vector lies
  // along up.
  if (perpendicular.sqrMagnitude() < 1e-12f) {
    perpendicular = Vector3::Cross(from, Vector3::up());
    if (perpendicular.sqrMagnitude() < 1e-12f) perpendicular = Vector3::Cross(from, Vector3::right());
  }
  perpendicular = perpendicular.normalized();
  const float turn = std::max(0.0f, pMaxRadiansDelta);
  return (from * std::cos(turn) + perpendicular * std::sin(turn)) * length;
}

}  // namespace vyk::engine
