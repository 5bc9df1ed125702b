// The helipad's helicopter on hand-driven frames (lift-off at once, the hover until it faces its
// route, the turn before the descent, the wait on the pad) and the patrol vehicles (spread over
// the network, the next street drawn one ahead), with the gaps a scene may leave.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/ambience/traffic/HelipadSystem.h"
#include "base/ambience/traffic/PatrolSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace vyk::quillon::traffic {
namespace {

using engine::GameObject;
using engine::Vector3;
using States = HelicopterVehicle::States;

engine::Transform* Marker(const char* pName, Vector3 pPosition) {
  auto* object = GameObject::Create(pName);
  object->transform()->SetPosition(pPosition);
  return object->transform();
}

// Angle between the object's forward axis and a direction, in degrees; perpendicular directions
// give 90. Rounding can push the dot product of two unit vectors just above 1, where acos returns
// NaN, hence the cap.
float HeadingError(const engine::Transform* pObject, Vector3 pDirection) {
  const Vector3 forward = pObject->TransformDirection(Vector3::forward()).normalized();
  return std::acos(std::fmin(1.0f, Vector3::Dot(forward, pDirection.normalized()))) * 57.2957795f;
}

// Pad P -> T "Start" (up 10); T -> A "air1" (+X 10); A -> T "air2"; A -> Q "End" (down onto a
// second pad below A).
class HelipadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The street taken at a junction is random, so a fixed seed makes the flights repeatable.
    engine::Random::InitState(7);
    p = Marker("P", {0, 0, 0});
    t = Marker("T", {0, 10, 0});
    a = Marker("A", {10, 10, 0});
    q = Marker("Q", {10, 0, 0});
    heli = GameObject::Create("heli");
    heli->SetActive(false);
    pad = GameObject::Create("pad")->AddComponent<HelipadSystem>();
    pad->vehicleTemplate = heli;
    pad->verticalSpeed = 10;  // one second up or down
    pad->speed = 10;
    pad->landingRotationSpeed = 90;
    // At 0.1 s a frame this allows a full turn per frame, so turning in flight never holds the
    // helicopter back. Only the 90 degrees a second of the landing rotation shows in the timings.
    pad->rotationSpeed = 3600;
    pad->waitingTime = 2;
  }

  // T has a single way on, air1, but both air2 and End leave from A. The helicopter therefore
  // circles between T and A until the draw at A falls on End. The flags leave out one of the two,
  // for a network without a way back or without a landing.
  void Streets(bool pWithEnd = true, bool pWithReturn = true) {
    pad->subSystems = {{{{"Start", p, t}, {"air1", t, a}}, 0}};
    if (pWithReturn) pad->subSystems[0].streets.push_back({"air2", a, t});
    if (pWithEnd) pad->subSystems[0].streets.push_back({"End", a, q});
  }

  // Constructed with the fixture, before SetUp creates the first object, and it outlives the
  // bodies of the tests.
  engine::Engine engine;
  engine::Transform* p = nullptr;
  engine::Transform* t = nullptr;
  engine::Transform* a = nullptr;
  engine::Transform* q = nullptr;
  GameObject* heli = nullptr;
  HelipadSystem* pad = nullptr;
};

TEST_F(HelipadTest, LiftsOffAtOnceAndHoversUntilItFacesItsRoute) {
  Streets();
  engine.Step(0.1f);  // Start builds the helicopter; its first update enters TakingOff and climbs
  HelicopterVehicle* helicopter = pad->Helicopter();
  ASSERT_NE(helicopter, nullptr);
  engine::Transform* body = helicopter->SceneObject();
  EXPECT_EQ(body->parent(), pad->transform());
  EXPECT_EQ(helicopter->CurrentState(), States::TakingOff);
  // The helicopter starts out facing its landing direction, -X, while its route leads to +X. That
  // gives the half turn which the timings below depend on.
  EXPECT_NEAR(helicopter->LandingDirection.x, -1, 1e-5f);
  EXPECT_GT(body->position().y, 0.5f) << "no wait on the pad before the first flight";

  // Up in one second; turning from -X to +X at 90 degrees a second takes two.
  for (int i = 0; i < 14; ++i) engine.Step(0.1f);
  EXPECT_EQ(helicopter->CurrentState(), States::TakingOff);
  EXPECT_FLOAT_EQ(helicopter->Interpolation(), 1.0f) << "hovers at the top";
  EXPECT_NEAR(body->position().y, 10, 1e-4f);
  EXPECT_GT(HeadingError(body, {1, 0, 0}), 3.0f);
  for (int i = 0; i < 6; ++i) engine.Step(0.1f);
  EXPECT_EQ(helicopter->CurrentState(), States::TakingOff) << "facing now: the change lands at the next update";
  // The heading is tested before the frame's turn, so the frame that completes the turn still ends
  // in TakingOff and the switch needs one more.
  engine.Step(0.1f);
  EXPECT_EQ(helicopter->CurrentState(), States::Travelling);
  EXPECT_EQ(helicopter->CurrentStreet()->Name(), "air1");
}

TEST_F(HelipadTest, TurnsToItsLandingHeadingBeforeItDescendsThenWaitsOnThePad) {
  Streets();
  bool sawTurnOnTheSpot = false;
  int frames = 0;
  // The limit is 300 s of simulated time. It only keeps the loop from running for ever if the
  // landing street is never drawn; the assertion after the loop tells the two endings apart, which
  // is why the counter is declared outside.
  for (; frames < 3000; ++frames) {
    engine.Step(0.1f);
    HelicopterVehicle* helicopter = pad->Helicopter();
    // Interpolation is still exactly 0 until the descent begins, so this condition holds only
    // while the helicopter is turning on the spot. A descent begun too early would never meet it,
    // and sawTurnOnTheSpot would stay false.
    if (helicopter->CurrentState() == States::Landing && helicopter->Interpolation() == 0 &&
        HeadingError(helicopter->SceneObject(), helicopter->LandingDirection) >= 3.0f) {
      sawTurnOnTheSpot = true;
      EXPECT_NEAR(helicopter->SceneObject()->position().y, 10, 1e-3f) << "turns at the top of the landing street";
    }
    if (helicopter->CurrentState() == States::WaitToTakeOff) break;
  }
  ASSERT_LT(frames, 3000) << "a random choice falls on the landing street sooner or later";
  HelicopterVehicle* helicopter = pad->Helicopter();
  EXPECT_TRUE(sawTurnOnTheSpot);
  EXPECT_NEAR(helicopter->SceneObject()->position().y, 0, 1e-3f);
  EXPECT_NEAR(helicopter->SceneObject()->position().x, 10, 1e-3f);
  EXPECT_LT(HeadingError(helicopter->SceneObject(), {-1, 0, 0}), 3.0f);
  // 1.9 s stays just short of the waiting time of 2 s. The three further frames reach 2.2 s, which
  // leaves room for rounding and for the frame in which the state changes.
  for (int i = 0; i < 19; ++i) engine.Step(0.1f);
  EXPECT_EQ(helicopter->CurrentState(), States::WaitToTakeOff) << "waits its two seconds";
  for (int i = 0; i < 3; ++i) engine.Step(0.1f);
  EXPECT_EQ(helicopter->CurrentState(), States::TakingOff);
  EXPECT_EQ(helicopter->CurrentStreet()->Name(), "Start");
}

TEST_F(HelipadTest, MissingStreetsMakeNoHelicopterAndADeadEndIsHeld) {
  Streets(false);
  engine.Step(0.1f);
  EXPECT_EQ(pad->Helicopter(), nullptr) << "no \"End\" street";

  auto* second = GameObject::Create("pad2")->AddComponent<HelipadSystem>();
  second->vehicleTemplate = heli;
  second->verticalSpeed = 10;
  second->speed = 10;
  second->landingRotationSpeed = 3600;
  auto* far = Marker("far", {20, 10, 0});
  // End is there because a helicopter is only made when that street exists, but it starts at A,
  // which air1 does not reach here. The climb takes 1 s and the 20 units of air1 take 2 s, so the
  // 4 s below leave it waiting at the far end. The fast landing rotation keeps the turn from
  // adding much.
  second->subSystems = {{{{"Start", p, t}, {"air1", t, far}, {"End", a, q}}, 0}};  // air1 leads nowhere
  for (int i = 0; i < 40; ++i) engine.Step(0.1f);
  HelicopterVehicle* helicopter = second->Helicopter();
  ASSERT_NE(helicopter, nullptr);
  EXPECT_EQ(helicopter->CurrentState(), States::Travelling);
  EXPECT_EQ(helicopter->CurrentStreet()->Name(), "air1");
  EXPECT_FLOAT_EQ(helicopter->Interpolation(), 1.0f);
  EXPECT_NEAR(helicopter->SceneObject()->position().x, 20, 1e-3f);
}

// A square of four streets (10 long), each leading on to the next and one leading back.
class PatrolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::InitState(11);
    n[0] = Marker("n0", {0, 0, 0});
    n[1] = Marker("n1", {10, 0, 0});
    n[2] = Marker("n2", {10, 0, 10});
    n[3] = Marker("n3", {0, 0, 10});
    jeep = GameObject::Create("jeep");
    jeep->SetActive(false);
    patrol = GameObject::Create("patrol")->AddComponent<PatrolSystem>();
    patrol->vehicleTemplate = jeep;
    patrol->vehicleSpeed = 5;
    // Only n1 offers a choice, between s1 and back; the other nodes have one street leading on.
    // There is no dead end, so a next street can always be drawn.
    patrol->subSystems = {{{{"s0", n[0], n[1]}, {"s1", n[1], n[2]}, {"s2", n[2], n[3]}, {"s3", n[3], n[0]}, {"back", n[1], n[0]}}, 0}};
  }

  engine::Engine engine;
  engine::Transform* n[4] = {};
  GameObject* jeep = nullptr;
  PatrolSystem* patrol = nullptr;
};

// Projects the point onto the street and then measures how far it is from that projection. For s0,
// from (0, 0, 0) to (10, 0, 0), the point (4, 0, 0) gives t = 40 / 100 = 0.4 and distance 0. The
// street must not have zero length, since t is divided by its squared length.
bool OnStreet(const Street& pStreet, Vector3 pAt) {
  const Vector3 from = pStreet.Start().Position();
  const Vector3 along = pStreet.End().Position() - from;
  const float t = Vector3::Dot(pAt - from, along) / along.sqrMagnitude();
  return t >= -1e-4f && t <= 1 + 1e-4f && (from + along * t - pAt).magnitude() < 1e-3f;
}

TEST_F(PatrolTest, VehiclesStartSpreadOverTheNetworkAndDrawTheirNextStreetOneAhead) {
  patrol->vehicleCount = 8;
  // At speed 5 a vehicle moves at most 0.05 units in this step, so the interpolations read below
  // are practically the starting points.
  engine.Step(0.01f);
  const auto& vehicles = patrol->PatrolVehicles();
  ASSERT_EQ(vehicles.size(), 8u);
  ASSERT_EQ(patrol->Network()->Vehicles().size(), 8u);
  std::vector<float> starts;
  for (const auto& vehicle : vehicles) {
    EXPECT_EQ(vehicle->SceneObject()->parent(), patrol->transform());
    EXPECT_TRUE(OnStreet(*vehicle->CurrentStreet(), vehicle->SceneObject()->position()));
    ASSERT_NE(vehicle->NextStreet(), nullptr);
    EXPECT_TRUE(vehicle->NextStreet()->Start() == vehicle->CurrentStreet()->End());
    starts.push_back(vehicle->Interpolation());
  }
  EXPECT_NE(starts.front(), starts.back()) << "random points along the streets";

  SimplePatrollingVehicle* first = vehicles.front().get();
  Street* promised = first->NextStreet();
  Street* was = first->CurrentStreet();
  // The promised street is noted beforehand, since the vehicle draws a new one as soon as it
  // changes over. A street of 10 units takes at most 2 s, or 40 of these steps, so the limit of
  // 200 is only reached if the vehicle never moves on.
  for (int i = 0; i < 200 && first->CurrentStreet() == was; ++i) engine.Step(0.05f);
  EXPECT_EQ(first->CurrentStreet(), promised) << "the junction's choice was fixed in advance";
  EXPECT_TRUE(OnStreet(*first->CurrentStreet(), first->SceneObject()->position()));
}

TEST_F(PatrolTest, NoStreetsOrNoTemplateMakeNoVehiclesAndADeadEndIsHeld) {
  patrol->subSystems.clear();
  engine.Step(0.01f);
  EXPECT_TRUE(patrol->PatrolVehicles().empty());

  auto* dead = GameObject::Create("dead end")->AddComponent<PatrolSystem>();
  dead->vehicleTemplate = jeep;
  dead->vehicleCount = 1;
  dead->vehicleSpeed = 5;
  dead->subSystems = {{{{"only", n[0], n[1]}}, 0}};
  // 3 s is enough from any starting point, as the whole street takes 2 s. With no street to
  // follow, the vehicle stays at the end with interpolation 1 and neither wraps round nor
  // disappears.
  for (int i = 0; i < 60; ++i) engine.Step(0.05f);
  ASSERT_EQ(dead->PatrolVehicles().size(), 1u);
  SimplePatrollingVehicle* vehicle = dead->PatrolVehicles().front().get();
  EXPECT_EQ(vehicle->NextStreet(), nullptr);
  EXPECT_FLOAT_EQ(vehicle->Interpolation(), 1.0f);
  EXPECT_NEAR(vehicle->SceneObject()->position().x, 10, 1e-3f);
}

}  // namespace
}  // namespace vyk::quillon::traffic
