#pragma once
// GraphicsUtil: 2D polygon tests (which tiles a terrain polygon covers).
//
// A polygon is its points in order, closed from the last back to the first.
// A rectangle is any axis-aligned rectangle type that gives xMin, yMin, xMax
// and yMax (as members or as methods); containment is half-open: xMin <= x <
// xMax and yMin <= y < yMax.

#include <span>

#include "platform/engine/Math.h"

namespace vyk::library {

namespace detail {
template <typename R>
float RectXMin(const R& r) {
  if constexpr (requires { r.xMin(); }) return r.xMin(); else return r.xMin;
}
template <typename R>
float RectYMin(const R& r) {
  if constexpr (requires { r.yMin(); }) return r.yMin(); else return r.yMin;
}
template <typename R>
float RectXMax(const R& r) {
  if constexpr (requires { r.xMax(); }) return r.xMax(); else return r.xMax;
}
template <typename R>
float RectYMax(const R& r) {
  if constexpr (requires { r.yMax(); }) return r.yMax(); else return r.yMax;
}
}  // namespace detail

struct GraphicsUtil {
  // Even-odd crossing test; a horizontal edge never counts as a crossing.
  static bool IsPointInPolygon(std::span<const engine::Vector2> points, engine::Vector2 p) {
    bool inside = false;
    if (points.empty()) return false;
    size_t j = points.size() - 1;
    for (size_t i = 0; i < points.size(); j = i++) {
      const engine::Vector2 a = points[i];
      const engine::Vector2 b = points[j];
      if ((a.y < p.y && p.y <= b.y) || (b.y < p.y && p.y <= a.y)) {
        const float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
        if (x < p.x) inside = !inside;
      }
    }
    return inside;
  }

  template <typename Rect>
  static bool IsAnyPointContainedInRect(const Rect& rect, std::span<const engine::Vector2> points) {
    for (const engine::Vector2& p : points) {
      if (detail::RectXMin(rect) <= p.x && p.x < detail::RectXMax(rect) && detail::RectYMin(rect) <= p.y &&
          p.y < detail::RectYMax(rect)) {
        return true;
      }
    }
    return false;
  }

  // A rectangle corner inside the polygon, or a polygon point inside the rectangle.
  template <typename Rect>
  static bool DoesRectIntersectPolygon(const Rect& rect, std::span<const engine::Vector2> points) {
    const float x0 = detail::RectXMin(rect), y0 = detail::RectYMin(rect);
    const float x1 = detail::RectXMax(rect), y1 = detail::RectYMax(rect);
    const engine::Vector2 corners[] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    for (const engine::Vector2& corner : corners) {
      if (IsPointInPolygon(points, corner)) return true;
    }
    return IsAnyPointContainedInRect(rect, points);
  }
};

}  // namespace vyk::library
