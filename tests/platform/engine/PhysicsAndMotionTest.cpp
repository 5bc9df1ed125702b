// Ray casts against colliders on named layers, and the smoothing and turning helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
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

// Compares component by component, each within pTolerance. A failure is reported at a line inside
// this helper, so pWhat is what tells the calling check apart. The checks are not fatal, and the
// test goes on after one fails.
void ExpectNear(Vector3 pActual, Vector3 pExpected, const char* pWhat, float pTolerance = 1e-4f) {
  EXPECT_NEAR(pActual.x, pExpected.x, pTolerance) << pWhat;
  EXPECT_NEAR(pActual.y, pExpected.y, pTolerance) << pWhat;
  EXPECT_NEAR(pActual.z, pExpected.z, pTolerance) << pWhat;
}

class Casts : public ::testing::Test {
 protected:
  // Layer names are set through static calls and outlive the fixture, so TearDown gives the layer
  // an empty name again.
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
  // An unknown name adds no bit: the mask is 1 + 256 = 257, although NameToLayer answers -1 for
  // "Nowhere".
  EXPECT_EQ(LayerMask::GetMask({"Default", "Ground", "Nowhere"}), (1 << 0) | (1 << GROUND));
  // Layer 40 is past the 32 bits of a mask; asking for its name answers an empty string.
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
  // The ray starts at y = 10 and meets the ball's top at 4 after 6 units; the box top at 0.5 would
  // be 9.5 away.
  EXPECT_NEAR(hit.distance, 6, 1e-4);
  // A hit fills the field for the kind of shape it met and leaves the other null, so code that
  // reads a hit has to look at both.
  EXPECT_EQ(hit.sphere, ball->GetComponent<SphereCollider>());
  EXPECT_EQ(hit.collider, nullptr);
  ExpectNear(hit.normal, Vector3::up(), "sphere top");

  // The same hit object is passed again. The mask now skips the ball, and the ray goes on to the
  // box behind it.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit, 20, LayerMask::GetMask({"Ground"})));
  EXPECT_EQ(hit.collider, box);
  ExpectNear(hit.point, Vector3(0, 0.5f, 0), "box top");
  ExpectNear(hit.normal, Vector3::up(), "box top normal");

  // The box top is 9.5 away, so a reach of 9.4 ends just short of it.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit, 9.4f, LayerMask::GetMask({"Ground"})))
      << "out of reach";
  EXPECT_FALSE(Physics::Raycast(Vector3(20, 10, 0), Vector3::down(), hit, 20, Physics::ALL_LAYERS)) << "beside both";
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::up(), hit, 20, Physics::ALL_LAYERS)) << "behind the ray";
  // The ray starts at the centre of the box, which spans y -0.5 to 0.5.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::down(), hit, 20, LayerMask::GetMask({"Ground"})))
      << "a ray from inside does not hit that shape";

  // The layers are not masked here, so the box can be hit only because the inactive ball no longer
  // stands in front.
  ball->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit, 20, Physics::ALL_LAYERS));
  EXPECT_EQ(hit.collider, box) << "an inactive object's collider takes no part";
  // Disabling the component is enough to take the box out, though its object stays active; with
  // the ball inactive too, nothing is left to hit.
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit, 20, Physics::ALL_LAYERS));
}

TEST_F(Casts, ATurnedScaledBoxGivesItsSurfaceNormal) {
  // A ramp: a flat box turned 45 degrees about x; a ray straight down meets its slope.
  GameObject* ramp = GameObject::Create("Ramp");
  ramp->transform()->SetRotation(Quaternion::Euler(-45, 0, 0));
  // The scale is uneven on purpose of the check: the box becomes 4 x 0.2 x 4, and the reach of the
  // ray's maths must hold in the turned, stretched space.
  ramp->transform()->SetLocalScale(Vector3(4, 2, 4));
  ramp->AddComponent<BoxShapeCollider>()->size = Vector3(1, 0.1f, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit, 10, Physics::ALL_LAYERS));
  // The normal follows the rotation alone: the scale must neither tilt it nor change its length of
  // 1.
  const Vector3 expectedNormal = Quaternion::Euler(-45, 0, 0) * Vector3::up();
  ExpectNear(hit.normal, expectedNormal, "slope normal");
  // The upper face lies 0.1 (half thickness 0.05 x scale 2) along the normal from the centre; on
  // the vertical line through the centre that is 0.1 / cos 45 above it.
  EXPECT_NEAR(hit.point.y, 0.1f / std::cos(3.14159265f / 4), 1e-4);
}

// Records what a trigger tells the components of its object.
class TriggerLog final : public Cloneable<TriggerLog>, public ITriggerListener {
 public:
  // Entries and exits go into one list, so a test can check their order among each other as well
  // as their number.
  void OnTriggerEnter(SphereCollider* pOther) override { events.push_back("+" + pOther->gameObject()->name()); }
  void OnTriggerExit(SphereCollider* pOther) override { events.push_back("-" + pOther->gameObject()->name()); }
  std::vector<std::string> events;
};

// Makes a sphere collider at pAt. With pBody false it gets no Rigidbody, and a trigger box then
// takes no notice of it.
GameObject* Ball(const char* pName, Vector3 pAt, float pRadius, bool pBody = true) {
  GameObject* ball = GameObject::Create(pName);
  ball->transform()->SetPosition(pAt);
  ball->AddComponent<SphereCollider>()->SetRadius(pRadius);
  if (pBody) ball->AddComponent<Rigidbody>();
  return ball;
}

TEST(TriggerBoxTest, SpheresWithABodyEnterAndLeaveATurnedScaledBoxInTheOrderTheyWereEnabled) {
  Engine engine;
  GameObject* gate = GameObject::Create("Gate");
  gate->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  gate->transform()->SetLocalScale(Vector3(2, 2, 2));
  auto* box = gate->AddComponent<BoxShapeCollider>();
  box->size = Vector3(1, 1, 1);  // a 2 m cube turned 45 degrees: its corner reaches sqrt(2) along x
  box->SetIsTrigger(true);
  // The log sits on the gate itself, because a trigger tells the components of its own object.
  auto* log = gate->AddComponent<TriggerLog>();
  GameObject* first = Ball("First", Vector3(1.6f, 0, 0), 0.3f);    // the corner at 1.414 is 0.19 away
  GameObject* second = Ball("Second", Vector3(0, 0, 0), 0.1f);
  Ball("Bodiless", Vector3(0, 0, 0), 0.5f, false);
  // Seen along the diagonal, Far is 1.6 x sqrt(2) = 2.26 from the centre and the cube's face is at
  // 1, so the gap of 1.26 is well over its radius of 0.3.
  GameObject* far = Ball("Far", Vector3(1.6f, 0, 1.6f), 0.3f);
  // Entries are found during a step. First is reported before Second because it was enabled first,
  // although Second lies deeper inside.
  engine.Step(0.02f);
  EXPECT_EQ(log->events, (std::vector<std::string>{"+First", "+Second"})) << "no body, no entry; beyond the box, none";
  EXPECT_EQ(box->Inside(), (std::vector<SphereCollider*>{first->GetComponent<SphereCollider>(), second->GetComponent<SphereCollider>()}));
  engine.Step(0.02f);
  EXPECT_EQ(log->events.size(), 2u) << "staying inside tells nothing";

  // At y = 1.2 with radius 0.3 the sphere reaches down to 0.9, below the top face, so Far now
  // enters.
  far->transform()->SetPosition(Vector3(0, 1.2f, 0));  // the top face at y = 1, radius 0.3
  // The corner at 1.414 is now 0.386 away, more than the radius of 0.3, so First leaves in the
  // same step.
  first->transform()->SetPosition(Vector3(1.8f, 0, 0));
  engine.Step(0.02f);
  EXPECT_EQ(log->events, (std::vector<std::string>{"+First", "+Second", "-First", "+Far"}));

  // No step follows before the check: the exits are sent from within SetActive itself, in the
  // order the spheres are held.
  gate->SetActive(false);
  EXPECT_EQ(log->events, (std::vector<std::string>{"+First", "+Second", "-First", "+Far", "-Second", "-Far"}))
      << "a trigger that goes lets everyone out";
  gate->SetActive(true);
  // Second and Far still overlap the box, so the trigger flag has to go before the next step or
  // both would be reported as entering again.
  box->SetIsTrigger(false);
  engine.Step(0.02f);
  EXPECT_EQ(log->events.size(), 6u) << "a solid box tells nothing";
  EXPECT_TRUE(box->Inside().empty());
}

TEST(RigidbodyTest, ForcesChangeTheVelocityByModeMassAndStepAndAKinematicBodyTakesNone) {
  Engine engine;
  GameObject* crate = GameObject::Create("Crate");
  auto* body = crate->AddComponent<Rigidbody>();
  body->SetMass(2);
  // The earlier mass of 2 must survive this call; the cases below divide by it.
  body->SetMass(0);
  EXPECT_FLOAT_EQ(body->mass(), 2) << "a mass of 0 is ignored";
  struct Case {
    ForceMode mode;
    Vector3 velocity;  // after a push of (10, 0, 0) on 2 kg with a fixed step of 0.02 s
    Vector3 impulse;
  };
  // Force gives 10 x 0.02 / 2 = 0.1 and Acceleration 10 x 0.02 = 0.2; Impulse gives 10 / 2 = 5 and
  // VelocityChange the full 10. The impulse is in each case that velocity times the mass of 2.
  for (const Case& c : {Case{ForceMode::Force, {0.1f, 0, 0}, {0.2f, 0, 0}}, Case{ForceMode::Acceleration, {0.2f, 0, 0}, {0.4f, 0, 0}},
                        Case{ForceMode::Impulse, {5, 0, 0}, {10, 0, 0}}, Case{ForceMode::VelocityChange, {10, 0, 0}, {20, 0, 0}}}) {
    // Velocity and total impulse both add up over calls, so each case starts by clearing them. The
    // push takes effect at once, with no engine step.
    body->SetVelocity(Vector3());
    body->ClearTotalImpulse();
    body->AddForce(Vector3(10, 0, 0), c.mode);
    ExpectNear(body->velocity(), c.velocity, "velocity");
    ExpectNear(body->TotalImpulse(), c.impulse, "impulse");
  }
  // The last case left a velocity of (10, 0, 0). Turning kinematic keeps it, and neither push
  // below may change it.
  body->SetIsKinematic(true);
  body->AddForce(Vector3(0, 100, 0), ForceMode::Impulse);
  body->AddExplosionForce(100, Vector3(0, -1, 0), 10, 0, ForceMode::Impulse);
  ExpectNear(body->velocity(), Vector3(10, 0, 0), "kinematic: unchanged");
}

TEST(RigidbodyTest, AnExplosionPushesAwayFromItsLoweredCentreWithALinearFalloffToItsRadius) {
  Engine engine;
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->SetPosition(Vector3(3, 0, 0));
  auto* body = crate->AddComponent<Rigidbody>();
  // The share of the force is 1 - 3 / 12 = 0.75, so 7.5 of the 10 arrive; with no mass set, the
  // body takes this as a velocity of 7.5.
  body->AddExplosionForce(10, Vector3(0, 0, 0), 12, 0, ForceMode::Impulse);
  ExpectNear(body->velocity(), Vector3(7.5f, 0, 0), "3 m of 12: three quarters of the force, straight away");

  body->SetVelocity(Vector3());
  // The centre (3, 4, 0) lowered by 4 falls on the body at (3, 0, 0). The direction has no length
  // there, and the result must be zero and not a NaN.
  body->AddExplosionForce(10, Vector3(3, 4, 0), 0, 4, ForceMode::Impulse);
  ExpectNear(body->velocity(), Vector3(), "lowered by 4 the centre is the body itself: no direction, no push");
  // Lowered by 4, the centre is at (3, -4, 0), straight below the body. A radius of 0 turns the
  // falloff off, so the distance of 4 costs nothing.
  body->AddExplosionForce(10, Vector3(3, 0, 0), 0, 4, ForceMode::Impulse);
  ExpectNear(body->velocity(), Vector3(0, 10, 0), "lowered below the body: straight up, full force with radius 0");

  body->SetVelocity(Vector3());
  // Carried on past the radius, the falloff would be 1 - 13 / 12, a negative share that pulls the
  // body in; the expected push is zero.
  body->AddExplosionForce(10, Vector3(-10, 0, 0), 12, 0, ForceMode::Impulse);
  ExpectNear(body->velocity(), Vector3(), "13 m away is beyond a 12 m radius");
}

TEST(SmoothDampTest, ACriticallyDampedChaseThatNeverOvershoots) {
  Vector3 velocity;
  // One step of 0.1 s from 0 to 10 over a smooth time of 1 (the spring's closed form, by hand).
  const Vector3 first = SmoothDamp(Vector3::zero(), Vector3(10, 0, 0), velocity, 1, 0.1f);
  // The values follow from a rate of 2 and a decay factor of about 0.81895: the position is 10 -
  // 12 x 0.81895 = 0.1726 and the velocity 4 x 0.81895 = 3.2758. An exact exp(-0.2) = 0.81873
  // would give 0.1752, outside the tolerance.
  EXPECT_NEAR(first.x, 0.1726340616503439, 1e-5);
  EXPECT_NEAR(velocity.x, 3.275788646116552, 1e-5);

  Vector3 position;
  velocity = Vector3::zero();
  float last = 0;
  // 300 frames of 1/30 s are 10 s, or 20 smooth times, enough to settle on the target. The
  // velocity is handed from frame to frame and must not be reset in between.
  for (int frame = 0; frame < 300; ++frame) {
    position = SmoothDamp(position, Vector3(10, 0, 0), velocity, 0.5f, 1.0f / 30);
    ASSERT_GE(position.x, last) << "monotonic, frame " << frame;
    ASSERT_LE(position.x, 10.0f) << "never past the target, frame " << frame;
    last = position.x;
  }
  EXPECT_NEAR(position.x, 10, 1e-3);

  // The velocity is cleared because the call reads it as well as writing it.
  velocity = Vector3::zero();
  // Without the cap, the first step towards 100 would be about 1.73; a speed of 2 allows at most
  // 0.2 in 0.1 s.
  const Vector3 capped = SmoothDamp(Vector3::zero(), Vector3(100, 0, 0), velocity, 1, 0.1f, 2);
  EXPECT_LE(capped.x, 2 * 0.1f + 1e-5f) << "the speed cap bounds one step";
  // Neither a standing velocity of 1 nor the 7 units still to go may move the point when the step
  // is 0.
  velocity = Vector3(1, 0, 0);
  ExpectNear(SmoothDamp(Vector3(3, 0, 0), Vector3(10, 0, 0), velocity, 1, 0), Vector3(3, 0, 0), "no time, no move");
}

TEST(RotateTowardsTest, TurnsByAtMostTheAngleAndStepsTheLength) {
  // The two floats are the largest turn and the largest change of length for one call; either may
  // be 0 to hold that part still.
  struct Case {
    const char* name;
    Vector3 current, target;
    float radians, magnitude;
    Vector3 expected;
  };
  // The first row turns from z towards x by 0.5, giving (sin 0.5, 0, cos 0.5). In the second the
  // target is 0.785 radians away, less than the 1.0 allowed, so the turn stops there. The third
  // allows more than enough turn but no change of length, so 2 stays 2 and does not become 3.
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
  // Opposite vectors do not fix a plane to turn in, so the test checks the length and the angle
  // and leaves the direction open.
  EXPECT_NEAR(turned.magnitude(), 1, 1e-5);
  EXPECT_NEAR(std::acos(Vector3::Dot(turned, Vector3(0, 0, 1))), 0.5f, 1e-4);
}

}  // namespace
}  // namespace vyk::engine::testing

namespace vyk::engine::testing {
namespace {

TEST(EngineRandomTest, ASeedRepeatsTheSequenceAndDrawsStayInRange) {
  // The generator's state is shared by all callers, so any draw between the two seedings and their
  // loops would shift the sequence and break the exact comparison.
  Random::InitState(42);
  std::vector<float> first;
  for (int i = 0; i < 8; ++i) first.push_back(Random::value());
  Random::InitState(42);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::value(), first[static_cast<size_t>(i)]) << i;
  Random::InitState(43);
  EXPECT_NE(Random::value(), first[0]) << "another seed, another sequence";
  for (int i = 0; i < 2000; ++i) {
    // The argument types choose the overload: floats may reach both ends, while integers stop one
    // short of the upper end, so Range(0, 360) gives 0 to 359.
    const float f = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
    const int32_t n = Random::Range(0, 360);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 360) << "the upper end is never drawn";
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
  }
  // An empty or reversed integer range answers its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);
}

}  // namespace
}  // namespace vyk::engine::testing
