#pragma once
// Ray and Plane: a half-line from an origin along a unit direction, and an infinite plane
// through a point with a unit normal.
//
// Plane::Raycast gives, in pEnter, the distance along the ray at which it meets the plane; it is
// true only when that distance is positive (the plane lies ahead). A ray parallel to the plane
// gives 0 and false; a plane behind the ray gives the negative distance and false.

#include <cmath>

#include "platform/engine/Math.h"

namespace vyk::engine {

struct Ray {
  Ray() = default;
  // The direction is normalised.
  Ray(Vector3 pOrigin, Vector3 pDirection) : origin(pOrigin), direction(pDirection.normalized()) {}
  Vector3 GetPoint(float pDistance) const { return origin + direction * pDistance; }

  Vector3 origin;
  Vector3 direction{0, 0, 1};
};

struct Plane {
  // The plane through pPoint with the normal pNormal (normalised).
  Plane(Vector3 pNormal, Vector3 pPoint) : normal(pNormal.normalized()), distance(-Vector3::Dot(normal, pPoint)) {}

  bool Raycast(const Ray& pRay, float& pEnter) const {
    const float along = Vector3::Dot(pRay.direction, normal);
    const float toPlane = -Vector3::Dot(pRay.origin, normal) - distance;
    if (std::fabs(along) < 1e-6f) {
      pEnter = 0.0f;
      return false;
    }
    pEnter = toPlane / along;
    return pEnter > 0.0f;
  }

  Vector3 normal;
  float distance = 0.0f;
};

}  // namespace vyk::engine
