#pragma once
// Interpolation helpers with the engine's conventions (Math.h): spherical blending of rotations,
// the shortest rotation between two directions, and critically damped smoothing toward a target.
//
// What holds:
//   - Slerp(a, b, t) clamps t to [0, 1] and blends along the shorter arc (b is negated when
//     a · b < 0); t = 0 gives a, t = 1 gives b (as a rotation). Nearly equal rotations are
//     blended linearly and normalised.
//   - RotateTowards(a, b, maxDegrees) steps from a toward b by at most maxDegrees along the
//     shorter arc and stops exactly at b (a step of 0 or less stays at a).
//   - FromToRotation(from, to) turns the direction of `from` onto that of `to` by the smallest
//     angle; opposite directions turn half a circle about an axis perpendicular to `from`; a zero
//     vector gives the identity.
//   - SmoothDamp moves current toward target with the published critically damped ease:
//     omega = 2 / smoothTime, x = omega * dt, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3),
//     change = current - target (shortened to maxSpeed * smoothTime), temp = (velocity +
//     omega * change) * dt, velocity = (velocity - omega * temp) * e,
//     result = target + (change + temp) * e; a result that would pass the target is the target
//     with velocity 0. smoothTime is at least 0.0001; a dt of 0 or less (or NaN) leaves current
//     and velocity as they are. The vector form works on the whole vector
//     (the speed limit bounds its length).
//
// Plain values; nothing here touches the scene.

#include <limits>

#include "platform/engine/Math.h"

namespace vyk::engine {

Quaternion Slerp(Quaternion pFrom, Quaternion pTo, float pT);
Quaternion FromToRotation(Vector3 pFrom, Vector3 pTo);
Quaternion RotateTowards(Quaternion pFrom, Quaternion pTo, float pMaxDegreesDelta);

float SmoothDamp(float pCurrent, float pTarget, float& pVelocity, float pSmoothTime, float pDeltaTime,
                 float pMaxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(Vector3 pCurrent, Vector3 pTarget, Vector3& pVelocity, float pSmoothTime, float pDeltaTime,
                   float pMaxSpeed = std::numeric_limits<float>::infinity());

}  // namespace vyk::engine
