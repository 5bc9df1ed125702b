#pragma once
// MathEx: 64-bit minimum and maximum, bilinear blends, clamping of grid points
// and tolerant comparison. FastMath: 3D vector arithmetic in place (no new
// values, for per-frame steering). VectorExtensions, Vector3Extensions: small
// conversions and a rotation about a pivot. All stateless.
//
// Every lerp clamps its parameter to [0, 1] first. The blends take their
// corners in the order top-left, bottom-left, top-right, bottom-right and blend
// across (x) before down (y). A colour is any type with float members r, g, b, a.

#include <cmath>
#include <cstdint>

#include "core/Point2D.h"
#include "core/SaturatingCast.h"
#include "platform/engine/Math.h"

namespace vyk::library {

struct MathEx {
  static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
  static int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }

  static float Lerp(float a, float b, float t) {
    t = Clamp01(t);
    return a + (b - a) * t;
  }

  template <typename Colour>
    requires requires(Colour c) {
      c.r;
      c.g;
      c.b;
      c.a;
    }
  static Colour Lerp(const Colour& a, const Colour& b, float t) {
    Colour out = a;
    out.r = Lerp(a.r, b.r, t);
    out.g = Lerp(a.g, b.g, t);
    out.b = Lerp(a.b, b.b, t);
    out.a = Lerp(a.a, b.a, t);
    return out;
  }

  static float BilliniarLerp(float topLeft, float bottomLeft, float topRight, float bottomRight, engine::Vector2 p) {
    return Lerp(Lerp(topLeft, topRight, p.x), Lerp(bottomLeft, bottomRight, p.x), p.y);
  }

  template <typename Colour>
  static Colour BilliniarLerp(const Colour& topLeft, const Colour& bottomLeft, const Colour& topRight,
                              const Colour& bottomRight, engine::Vector2 p) {
    return Lerp(Lerp(topLeft, topRight, p.x), Lerp(bottomLeft, bottomRight, p.x), p.y);
  }

  static Point2D Clamp(Point2D p, Point2D min, Point2D max) {
    return {ClampCoordinate(p.x, min.x, max.x), ClampCoordinate(p.y, min.y, max.y)};
  }

  static bool Approximately(float a, float b, float interval) { return std::fabs(a - b) <= interval; }
  static bool Approximately(engine::Vector2 a, engine::Vector2 b, float interval) {
    return Approximately(a.x, b.x, interval) && Approximately(a.y, b.y, interval);
  }

  static bool IsValid(float v) { return !std::isnan(v) && !std::isinf(v); }

 private:
  static float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
  static int32_t ClampCoordinate(int32_t v, int32_t min, int32_t max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
  }
};

struct FastMath {
  static void Add(engine::Vector3& a, const engine::Vector3& b) {
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
  }
  static void Subtract(engine::Vector3& a, const engine::Vector3& b) {
    a.x -= b.x;
    a.y -= b.y;
    a.z -= b.z;
  }
  static void Multiply(engine::Vector3& a, float m) {
    a.x *= m;
    a.y *= m;
    a.z *= m;
  }
  static void Divide(engine::Vector3& a, float d) {
    a.x /= d;
    a.y /= d;
    a.z /= d;
  }
  static float MagnitudeSqr(const engine::Vector3& a) { return a.x * a.x + a.y * a.y + a.z * a.z; }
  static float Magnitude(const engine::Vector3& a) { return std::sqrt(MagnitudeSqr(a)); }
  // A zero vector stays unchanged.
  static void Normalize(engine::Vector3& a) {
    const float magnitude = Magnitude(a);
    if (magnitude > 0.0f) Divide(a, magnitude);
  }
};

struct VectorExtensions {
  static engine::Vector3 Clamp01(engine::Vector3 v) {
    auto c = [](float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); };
    return {c(v.x), c(v.y), c(v.z)};
  }
  static engine::Vector3 AsPositive(engine::Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
  static bool IsValid(engine::Vector3 v) { return MathEx::IsValid(v.x) && MathEx::IsValid(v.y) && MathEx::IsValid(v.z); }
  // Each coordinate truncated towards zero (saturating beyond the integer range).
  static Point2D ToPoint2D(engine::Vector2 v) { return {SaturatingCast<int32_t>(v.x), SaturatingCast<int32_t>(v.y)}; }
};

struct Vector3Extensions {
  static engine::Vector3 RotateAroundPivot(engine::Vector3 point, engine::Vector3 pivot, engine::Quaternion rotation) {
    return rotation * (point - pivot) + pivot;
  }
};

}  // namespace vyk::library
