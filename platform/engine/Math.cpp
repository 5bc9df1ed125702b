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
  const float half = pAngle * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float pX, float pY, float pZ) {
  return AngleAxis(pY, Vector3::up()) * AngleAxis(pX, Vector3::right()) * AngleAxis(pZ, Vector3::forward());
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float dot = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRadToDeg;
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

std::string ToString(Vector2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
std::string ToString(Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
std::string ToString(Quaternion q) {
  return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", q.x, q.y, q.z, q.w);
}

}  // namespace vyk::engine
