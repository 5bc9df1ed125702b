#pragma once
// Motion: the engine's smoothing and turning helpers for moving objects.
//
// SmoothDamp moves pCurrent towards pTarget like a critically damped spring that reaches the target
// in about pSmoothTime seconds, keeping its velocity in pVelocity between calls. The speed is capped
// at pMaxSpeed (infinity: no cap); the result never overshoots the target (when it would, it is the
// target and the velocity is zero). A smooth time below 0.0001 counts as 0.0001; a delta time of 0
// or less leaves the point where it is.
//
// RotateTowards turns the direction pCurrent towards pTarget by at most pMaxRadiansDelta (in the
// plane the two span) and changes its length towards pTarget's by at most pMaxMagnitudeDelta. A
// zero-length argument moves straight towards pTarget as a point by pMaxMagnitudeDelta; opposite
// directions turn about an axis perpendicular to pCurrent.
//
// Plain values; nothing allocates.

#include <limits>

#include "platform/engine/Math.h"

namespace vyk::engine {

Vector3 SmoothDamp(Vector3 pCurrent, Vector3 pTarget, Vector3& pVelocity, float pSmoothTime, float pDeltaTime,
                   float pMaxSpeed = std::numeric_limits<float>::infinity());

Vector3 RotateTowards(Vector3 pCurrent, Vector3 pTarget, float pMaxRadiansDelta, float pMaxMagnitudeDelta);

}  // namespace vyk::engine
