// Ray casts against colliders on named layers, and the smoothing and turning helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::engine::testing {
namespace {

void ExpectNear(Vector3 pActual, Vector3 pExpected, const char* pWhat, float pTolerance = 1e-4f) {
  EXPECT_NEAR(pActual.x, pExpected.x, pTolerance) << pWhat;
  EXPECT_NEAR(pActual.y, pExpected.y, pTolerance) << pWhat;
  EXPECT_NEAR(pActual.z, pExpected.z, pTolerance) << pWhat;
}

class Casts : public ::testing::Test {
 protected:
  void SetUp() override { LayerMask::SetLayerName(GROUND, "Ground"); }
  void TearDown() override { LayerMask::SetLayerName(GROUND, ""); }
  static constexpr int GROUND = 8;
  Engine engine;
};

TEST_F(Casts, LayerNamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), GROUND);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
  EXPECT_EQ(LayerMask::GetMask({"Default", "Ground", "Nowhere"}), (1 << 0) | (1 << GROUND));
  EXPECT_EQ(LayerMask::LayerToName(40), "");
}

TEST_F(Casts, TheNearestHitOnAMaskedLayerWins) {
  GameObject* floor = GameObject::Create("Floor");
  floor->SetLayer(GROUND);
  auto* box = floor->AddComponent<BoxShapeCollider>();
  box->size = Vector3(10, 1, 10);  // top face at y = 0.5
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition(Vector3(0, 3, 0));
  ball->AddComponent<SphereCollider>()->SetRadius(1);  // top at y = 4, on layer Default

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit, 20, Physics::ALL_LAYERS));
  EXPECT_NEAR(hit.distance, 6, 1e-4);
  EXPECT_EQ(hit.sphere, ball->GetComponent<SphereCollider>());
  EXPECT_EQ(hit.collider, nullptr);
  ExpectNear(hit.normal, Vector3::up(), "sphere top");

  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit, 20, LayerMask::GetMask({"Ground"})));
  EXPECT_EQ(hit.collider, box);
  ExpectNear(hit.point, Vector3(0, 0.5f, 0), "box top");
  ExpectNear(hit.normal, Vector3::up(), "box top normal");

  EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit, 9.4f, LayerMask::GetMask({"Ground"})))
      << "out of reach";
  EXPECT_FALSE(Physics::Raycast(Vector3(20, 10, 0), Vector3::down(), hit, 20, Physics::ALL_LAYERS)) << "beside both";
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::up(), hit, 20, Physics::ALL_LAYERS)) << "behind the ray";
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::down(), hit, 20, LayerMask::GetMask({"Ground"})))
      << "a ray from inside does not hit that shape";

  ball->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit, 20, Physics::ALL_LAYERS));
  EXPECT_EQ(hit.collider, box) << "an inactive object's collider takes no part";
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit, 20, Physics::ALL_LAYERS));
}

TEST_F(Casts, ATurnedScaledBoxGivesItsSurfaceNormal) {
  // A ramp: a flat box turned 45 degrees about x; a ray straight down meets its slope.
  GameObject* ramp = GameObject::Create("Ramp");
  ramp->transform()->SetRotation(Quaternion::Euler(-45, 0, 0));
  ramp->transform()->SetLocalScale(Vector3(4, 2, 4));
  ramp->AddComponent<BoxShapeCollider>()->size = Vector3(1, 0.1f, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit, 10, Physics::ALL_LAYERS));
  const Vector3 expectedNormal = Quaternion::Euler(-45, 0, 0) * Vector3::up();
  ExpectNear(hit.normal, expectedNormal, "slope normal");
  // The upper face lies 0.1 (half thickness 0.05 x scale 2) along the normal from the centre; on
  // the vertical line through the centre that is 0.1 / cos 45 above it.
  EXPECT_NEAR(hit.point.y, 0.1f / std::cos(3.14159265f / 4), 1e-4);
}

TEST(SmoothDampTest, ACriticallyDampedChaseThatNeverOvershoots) {
  Vector3 velocity;
  // One step of 0.1 s from 0 to 10 over a smooth time of 1 (the spring's closed form, by hand).
  const Vector3 first = SmoothDamp(Vector3::zero(), Vector3(10, 0, 0), velocity, 1, 0.1f);
  EXPECT_NEAR(first.x, 0.1726340616503439, 1e-5);
  EXPECT_NEAR(velocity.x, 3.275788646116552, 1e-5);

  Vector3 position;
  velocity = Vector3::zero();
  float last = 0;
  for (int frame = 0; frame < 300; ++frame) {
    position = SmoothDamp(position, Vector3(10, 0, 0), velocity, 0.5f, 1.0f / 30);
    ASSERT_GE(position.x, last) << "monotonic, frame " << frame;
    ASSERT_LE(position.x, 10.0f) << "never past the target, frame " << frame;
    last = position.x;
  }
  EXPECT_NEAR(position.x, 10, 1e-3);

  velocity = Vector3::zero();
  const Vector3 capped = SmoothDamp(Vector3::zero(), Vector3(100, 0, 0), velocity, 1, 0.1f, 2);
  EXPECT_LE(capped.x, 2 * 0.1f + 1e-5f) << "the speed cap bounds one step";
  velocity = Vector3(1, 0, 0);
  ExpectNear(SmoothDamp(Vector3(3, 0, 0), Vector3(10, 0, 0), velocity, 1, 0), Vector3(3, 0, 0), "no time, no move");
}

TEST(RotateTowardsTest, TurnsByAtMostTheAngleAndStepsTheLength) {
  struct Case {
    const char* name;
    Vector3 current, target;
    float radians, magnitude;
    Vector3 expected;
  };
  const std::vector<Case> cases = {
      {"half a radian of a right angle", {0, 0, 1}, {5, 0, 0}, 0.5f, 0, {0.479425538604203f, 0, 0.8775825618903728f}},
      {"within reach: the target's direction", {0, 0, 1}, {1, 0, 1}, 1.0f, 0, {0.70710678f, 0, 0.70710678f}},
      {"length kept at 2", {0, 0, 2}, {3, 0, 0}, 10, 0, {2, 0, 0}},
      {"length steps by 0.5", {0, 0, 2}, {0, 0, 5}, 0, 0.5f, {0, 0, 2.5f}},
      {"from zero moves as a point", {0, 0, 0}, {0, 3, 0}, 1, 1, {0, 1, 0}},
  };
  for (const Case& c : cases) ExpectNear(RotateTowards(c.current, c.target, c.radians, c.magnitude), c.expected, c.name);
  // Opposite directions still turn, by the angle asked, keeping the length.
  const Vector3 turned = RotateTowards(Vector3(0, 0, 1), Vector3(0, 0, -1), 0.5f, 0);
  EXPECT_NEAR(turned.magnitude(), 1, 1e-5);
  EXPECT_NEAR(std::acos(Vector3::Dot(turned, Vector3(0, 0, 1))), 0.5f, 1e-4);
}

}  // namespace
}  // namespace vyk::engine::testing

namespace vyk::engine::testing {
namespace {

TEST(EngineRandomTest, ASeedRepeatsTheSequenceAndDrawsStayInRange) {
  Random::InitState(42);
  std::vector<float> first;
  for (int i = 0; i < 8; ++i) first.push_back(Random::value());
  Random::InitState(42);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::value(), first[static_cast<size_t>(i)]) << i;
  Random::InitState(43);
  EXPECT_NE(Random::value(), first[0]) << "another seed, another sequence";
  for (int i = 0; i < 2000; ++i) {
    const float f = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
    const int32_t n = Random::Range(0, 360);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 360) << "the upper end is never drawn";
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);
}

}  // namespace
}  // namespace vyk::engine::testing
