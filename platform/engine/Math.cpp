/*
 * Builds and compares rotations and formats the math types as text. Euler composes three AngleAxis
 * turns, while LookRotation builds an orthonormal basis and converts it to a quaternion.
 * Degenerate input, such as a zero axis or a zero quaternion, falls back to the identity instead
 * of dividing by zero.
 */
#include "platform/engine/Math.h"

#include <fmt/format.h>

#include <algorithm>
#include <numbers>

namespace vyk::engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Quaternion Quaternion::AngleAxis(float pAngle, Vector3 pAxis) {
  const Vector3 axis = pAxis.normalized();
  if (axis.sqrMagnitude() == 0.0f) return identity();
  // A quaternion stores the half angle: 90 degrees about y gives sin and cos of 45 degrees, so (0,
  // 0.707, 0, 0.707).
  const float half = pAngle * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float pX, float pY, float pZ) {
  // The rightmost factor acts first, so reordering these products changes the rotation.
  return AngleAxis(pY, Vector3::up()) * AngleAxis(pX, Vector3::right()) * AngleAxis(pZ, Vector3::forward());
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q count as one rotation; the cap keeps rounding from pushing
  // acos out of its domain.
  const float dot = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // Near 1 acos magnifies rounding noise, so angles below about 0.16 degrees are reported as 0.
  return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRadToDeg;
}

Quaternion Quaternion::LookRotation(Vector3 pForward, Vector3 pUpwards) {
  const Vector3 f = pForward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(pUpwards, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Up along the forward axis: any perpendicular up serves.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f);
  }
  r = r.normalized();
  const Vector3 u = Vector3::Cross(f, r);
  // The rotation matrix has the columns r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times a component that is well away from zero. Facing (0, 0, -1)
  // with y up gives the diagonal -1, 1, -1: the trace is -1, the m11 branch gets s = 4, and the
  // result is (0, 1, 0, 0), a half turn about y.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

std::string ToString(Vector2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
std::string ToString(Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
std::string ToString(Vector4 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z, v.w); }
std::string ToString(Quaternion q) {
  return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", q.x, q.y, q.z, q.w);
}

}  // namespace vyk::engine
