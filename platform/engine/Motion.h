#pragma once
// Motion: the engine's turning helper for moving objects (its smoothing, SmoothDamp, is in
// Interpolation.h).
//
// RotateTowards turns the direction pCurrent towards pTarget by at most pMaxRadiansDelta (in the
// plane the two span) and changes its length towards pTarget's by at most pMaxMagnitudeDelta. A
// zero-length argument moves straight towards pTarget as a point by pMaxMagnitudeDelta; opposite
// directions turn about an axis perpendicular to pCurrent.
//
// Plain values; nothing allocates.

#include "platform/engine/Interpolation.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

Vector3 RotateTowards(Vector3 pCurrent, Vector3 pTarget, float pMaxRadiansDelta, float pMaxMagnitudeDelta);

}  // namespace vyk::engine
