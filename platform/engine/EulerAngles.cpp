#include "platform/engine/EulerAngles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vyk::engine {

Vector3 EulerAngles(Quaternion pRotation) {
  constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
  const Quaternion q = pRotation.normalized();
  const Vector3 f = q * Vector3::forward();
  const Vector3 r = q * Vector3::right();
  const Vector3 u = q * Vector3::up();
  auto wrap = [](float pDegrees) {
    float angle = std::fmod(pDegrees, 360.0f);
    if (angle < 0) angle += 360.0f;
    return angle >= 360.0f ? 0.0f : angle;
  };
  const float sinX = std::clamp(-f.y, -1.0f, 1.0f);
  const float x = std::asin(sinX) * kRadToDeg;
  if (std::fabs(sinX) > 0.99999f) return {wrap(x), wrap(std::atan2(-r.z, r.x) * kRadToDeg), 0.0f};
  return {wrap(x), wrap(std::atan2(f.x, f.z) * kRadToDeg), wrap(std::atan2(r.y, u.y) * kRadToDeg)};
}

}  // namespace vyk::engine
