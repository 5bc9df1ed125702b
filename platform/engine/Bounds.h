#pragma once
// Bounds: an axis-aligned box given by its centre and its extents (half its size).
//   Encapsulate(b) grows the box to the smallest one enclosing both. Transformed(m) is the
//   axis-aligned box enclosing the eight corners carried by a transform's local-to-world mapping.
//
// A renderer's world box (Renderer::bounds) is its localBounds carried this way by its object's
// transform; headless, localBounds is set by whoever builds the object (an empty box at the
// origin until then).
//
// Plain values.

#include <algorithm>

#include "platform/engine/Math.h"

namespace vyk::engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 pCenter, Vector3 pSize) : center(pCenter), extents(pSize * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 pMin, Vector3 pMax) {
    extents = (pMax - pMin) * 0.5f;
    center = pMin + extents;
  }
  void Encapsulate(Vector3 pPoint) {
    const Vector3 lo = min();
    const Vector3 hi = max();
    SetMinMax({std::min(lo.x, pPoint.x), std::min(lo.y, pPoint.y), std::min(lo.z, pPoint.z)},
              {std::max(hi.x, pPoint.x), std::max(hi.y, pPoint.y), std::max(hi.z, pPoint.z)});
  }
  void Encapsulate(const Bounds& pOther) {
    Encapsulate(pOther.min());
    Encapsulate(pOther.max());
  }
};

}  // namespace vyk::engine
