/*
 * Rates how strongly a point belongs to the zone: the gap to the nearest point of a local unit
 * square becomes a world distance, which a blend curve then shapes.
 */
#include "map/camera/AbstractRectangular2dZone.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

// Needs t in 0..1. With p = 2, t = 0.25 gives a = 0.0625, b = 0.4375 and a result of 0.15625.
float AbstractRectangular2dZone::ApplyBlendCurve(float t) const {
  const float p = BlendEffectivenessCurveParam;
  const float a = std::pow(t, p);
  const float b = 1.0F - std::pow(1.0F - t, p);
  return a + (b - a) * t;
}

float AbstractRectangular2dZone::GetZoneEffectiveness(engine::Vector3 pWorldSpacePoint) const {
  const engine::Transform* own = transform();
  const engine::Vector3 local = own->InverseTransformPoint(pWorldSpacePoint);
  // Keeping local.y makes the two points differ only within the square's plane.
  const engine::Vector3 nearest{std::clamp(local.x, -0.5F, 0.5F), local.y, std::clamp(local.z, -0.5F, 0.5F)};
  // The offset to the square turned back into world space (rotation and scale, no translation).
  const engine::Vector3 offset = own->TransformPoint(local) - own->TransformPoint(nearest);
  const float r = std::sqrt(offset.x * offset.x + offset.z * offset.z);
  float t = 1.0F;
  // A border of zero size gives a hard edge and avoids the division.
  if (r > 0.0F) t = BlendZoneSize > 0.0F ? std::clamp(1.0F - r / BlendZoneSize, 0.0F, 1.0F) : 0.0F;
  return ApplyBlendCurve(t);
}

engine::Vector3 AbstractRectangular2dZone::ClampToBoundsXZ(engine::Vector3 pPoint, const engine::Bounds& pBounds) {
  const engine::Vector3 lo = pBounds.min();
  const engine::Vector3 hi = pBounds.max();
  return {std::clamp(pPoint.x, lo.x, hi.x), pPoint.y, std::clamp(pPoint.z, lo.z, hi.z)};
}

}  // namespace vyk::quillon::map
