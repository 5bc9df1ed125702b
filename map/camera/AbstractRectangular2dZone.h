#pragma once
// AbstractRectangular2dZone: a rectangular zone on the ground with a soft border. The zone is the
// unit square centred on the object's origin in its local x-z plane (local x and z from -0.5 to
// 0.5); the transform gives its place, size and turn, and local height plays no part.
//
// GetZoneEffectiveness(P): 1 inside the square, falling to 0 at BlendZoneSize world units outside
// it (horizontal distance), shaped by ApplyBlendCurve: a + (b - a) t with a = t^p, b = 1 - (1-t)^p
// and p = BlendEffectivenessCurveParam (p = 2: 3t^2 - 2t^3; p = 1: t).
//
// Main thread only.

#include "app/runtime/SceneComponentBase.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Math.h"

namespace vyk::quillon::map {

class AbstractRectangular2dZone : public library::SceneComponentBase {
 public:
  float GetZoneEffectiveness(engine::Vector3 pWorldSpacePoint) const;
  bool IsAffectedByZone(engine::Vector3 pWorldSpacePoint) const { return GetZoneEffectiveness(pWorldSpacePoint) > 0.0F; }
  float ApplyBlendCurve(float t) const;
  // The point with x and z clamped to the bounds' extent, y kept.
  static engine::Vector3 ClampToBoundsXZ(engine::Vector3 pPoint, const engine::Bounds& pBounds);

  // Scene settings.
  float BlendZoneSize = 1.0F;
  float BlendEffectivenessCurveParam = 2.0F;
};

}  // namespace vyk::quillon::map
