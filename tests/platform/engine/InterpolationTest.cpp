#include "platform/engine/Interpolation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vyk::engine {
namespace {

void ExpectQuat(Quaternion pExpected, Quaternion pActual) {
  // q and -q are one rotation.
  const float sign = Quaternion::Dot(pExpected, pActual) < 0.0f ? -1.0f : 1.0f;
  EXPECT_NEAR(pExpected.x, sign * pActual.x, 1e-5f);
  EXPECT_NEAR(pExpected.y, sign * pActual.y, 1e-5f);
  EXPECT_NEAR(pExpected.z, sign * pActual.z, 1e-5f);
  EXPECT_NEAR(pExpected.w, sign * pActual.w, 1e-5f);
}

TEST(InterpolationTest, SlerpBlendsAlongTheShorterArc) {
  const Quaternion quarter = Quaternion::AngleAxis(90.0f, Vector3::up());
  // sin / cos of 22.5 degrees, computed apart.
  ExpectQuat({0.0f, 0.3826834f, 0.0f, 0.9238795f}, Slerp(Quaternion::identity(), quarter, 0.5f));
  ExpectQuat(Quaternion::identity(), Slerp(Quaternion::identity(), quarter, -1.0f));
  ExpectQuat(quarter, Slerp(Quaternion::identity(), quarter, 3.0f));
  // The negated end is the same rotation: the blend still takes the short way (15 degrees).
  const Quaternion thirty = Quaternion::AngleAxis(30.0f, Vector3::up());
  const Quaternion negated{-thirty.x, -thirty.y, -thirty.z, -thirty.w};
  ExpectQuat({0.0f, 0.1305262f, 0.0f, 0.9914449f}, Slerp(Quaternion::identity(), negated, 0.5f));
  // Nearly equal rotations stay unit length.
  const Quaternion tiny = Quaternion::AngleAxis(0.01f, Vector3::right());
  EXPECT_NEAR(Slerp(Quaternion::identity(), tiny, 0.5f).normalized().w, Slerp(Quaternion::identity(), tiny, 0.5f).w,
              1e-7f);
}

TEST(InterpolationTest, FromToRotationTurnsOneDirectionOntoTheOther) {
  struct Case {
    Vector3 from;
    Vector3 to;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 1}}, {{0, 0, 2}, {0, 0, -5}},
      {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, 1, 0}}, {{1, 2, 3}, {-3, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    const Vector3 turned = FromToRotation(c.from, c.to) * c.from.normalized();
    EXPECT_NEAR(turned.x, c.to.normalized().x, 1e-5f);
    EXPECT_NEAR(turned.y, c.to.normalized().y, 1e-5f);
    EXPECT_NEAR(turned.z, c.to.normalized().z, 1e-5f);
  }
  // Forward onto right is a quarter turn about up (left-handed, y up).
  ExpectQuat(Quaternion::AngleAxis(90.0f, Vector3::up()), FromToRotation(Vector3::forward(), Vector3::right()));
  ExpectQuat(Quaternion::identity(), FromToRotation(Vector3::zero(), Vector3::right()));
}

TEST(InterpolationTest, SmoothDampFollowsTheCriticallyDampedEase) {
  // Reference values from the published formula, evaluated apart in double precision.
  float velocity = 0.0f;
  float current = 0.0f;
  const float expected[][2] = {{0.6156156f, 53.625054f}, {1.9122446f, 71.89116f}, {3.3739312f, 72.28439f}};
  for (const auto& step : expected) {
    current = SmoothDamp(current, 10.0f, velocity, 0.1f, 0.02f);
    EXPECT_NEAR(step[0], current, 1e-4f);
    EXPECT_NEAR(step[1], velocity, 1e-3f);
  }
  // The speed limit shortens the change.
  velocity = 0.0f;
  EXPECT_NEAR(0.0307808f, SmoothDamp(0.0f, 10.0f, velocity, 0.1f, 0.02f, 5.0f), 1e-6f);
  EXPECT_NEAR(2.6812527f, velocity, 1e-5f);
  // Passing the target lands on it and stops.
  velocity = 50.0f;
  EXPECT_EQ(10.0f, SmoothDamp(9.99f, 10.0f, velocity, 0.1f, 0.1f));
  EXPECT_EQ(0.0f, velocity);
}

TEST(InterpolationTest, VectorSmoothDampMatchesTheScalarOneAlongAnAxisAndStopsAtTheTarget) {
  Vector3 velocity;
  float scalarVelocity = 0.0f;
  Vector3 current;
  float scalar = 0.0f;
  for (int i = 0; i < 5; ++i) {
    current = SmoothDamp(current, Vector3{0, 0, 10}, velocity, 0.1f, 0.02f);
    scalar = SmoothDamp(scalar, 10.0f, scalarVelocity, 0.1f, 0.02f);
    EXPECT_NEAR(scalar, current.z, 1e-4f);
    EXPECT_EQ(0.0f, current.x);
  }
  velocity = {0, 0, 50};
  const Vector3 landed = SmoothDamp(Vector3{0, 0, 9.99f}, Vector3{0, 0, 10}, velocity, 0.1f, 0.1f);
  EXPECT_EQ(10.0f, landed.z);
  EXPECT_EQ(Vector3::zero(), velocity);
}

}  // namespace
}  // namespace vyk::engine
