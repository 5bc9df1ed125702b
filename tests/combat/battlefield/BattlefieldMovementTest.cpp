// Moving battlefield models: chasing the path point, far snaps, falling and landing, flying, and
// the neighbour search of the flocking rules.

#include <gtest/gtest.h>

#include <vector>

#include "combat/battlefield/BasicPath.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldMovementController.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/battlefield/Flocking.h"
#include "core/Delegate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::testing {
namespace {

using engine::Vector3;

// The layer index 8 is used in two forms: floors take it as it is, while the controllers'
// TargetLayer needs the bit mask 1 << 8 = 256.
constexpr int GROUND_LAYER = 8;
constexpr float DT = 1.0f / 30;

// A still path point: a one-waypoint path on a tile.
class Movement : public ::testing::Test {
 protected:
  // Layer names are set through a static call and not on the fixture's engine, so TearDown has to
  // undo this for the tests that follow.
  void SetUp() override { engine::LayerMask::SetLayerName(GROUND_LAYER, "Ground"); }
  void TearDown() override { engine::LayerMask::SetLayerName(GROUND_LAYER, ""); }

  // The tile gets a single path of weight 1 with a single waypoint, so the follower has no other
  // point to choose and the target is known exactly.
  BattlefieldEnvironmentTile* TileWithPoint(Vector3 pPoint) {
    auto* tile = engine::GameObject::Create("Tile")->AddComponent<BattlefieldEnvironmentTile>();
    engine::GameObject* pathObject = engine::GameObject::Create("Path");
    auto* path = pathObject->AddComponent<BasicPath>();
    engine::GameObject* waypoint = engine::GameObject::Create("Waypoint");
    waypoint->transform()->SetPosition(pPoint);
    path->Waypoints.push_back(waypoint->transform());
    tile->WeightedPaths.push_back({1, path});
    return tile;
  }
  // Order matters here: the follower is added and attached to its tile before CollectOwnComponents
  // runs, so the controller can find it. With pMoving false the follower is attached but stands
  // still.
  BattlefieldMovementController* Model(Vector3 pAt, Vector3 pTarget, bool pMoving = true) {
    engine::GameObject* unit = engine::GameObject::Create("Unit");
    unit->transform()->SetPosition(pAt);
    auto* follower = unit->AddComponent<BattlefieldPathFollower>();
    follower->AttachTo(TileWithPoint(pTarget));
    follower->EnableMovement(pMoving);
    auto* controller = unit->AddComponent<BattlefieldMovementController>();
    controller->CollectOwnComponents();
    controller->TargetLayer = 1 << GROUND_LAYER;
    return controller;
  }
  // pCentre is the middle of the box, so the surface models stand on is at pCentre.y + pSize.y /
  // 2. A centre at 1.5 with height 1 puts it at y = 2.
  engine::BoxShapeCollider* Ground(Vector3 pCentre, Vector3 pSize) {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->SetLayer(GROUND_LAYER);
    floor->transform()->SetPosition(pCentre);
    auto* box = floor->AddComponent<engine::BoxShapeCollider>();
    box->size = pSize;
    return box;
  }
  // Counts OnGrounded calls. The action is bound to the object's address, so the counter must stay
  // in place for as long as the model is stepped.
  struct Landings {
    int count = 0;
    void On() { ++count; }
  };
  engine::Engine engine;
};

// Three separate reasons to stand still: a stopped follower, no follower, and the controller's own
// switch. The last model is switched on again and must then move, which shows that the switch was
// what held it.
TEST_F(Movement, NothingMovesWithoutAMovingPathFollower) {
  BattlefieldMovementController* stopped = Model(Vector3(0, 0, 0), Vector3(0, 0, 10), false);
  stopped->Step(DT);
  EXPECT_EQ(stopped->transform()->position(), Vector3(0, 0, 0));
  EXPECT_FALSE(stopped->IsMovementEnabled());

  BattlefieldMovementController* orphan = Model(Vector3(5, 0, 0), Vector3(5, 0, 10));
  orphan->PathFollower = nullptr;
  orphan->Step(DT);
  EXPECT_EQ(orphan->transform()->position(), Vector3(5, 0, 0));

  BattlefieldMovementController* off = Model(Vector3(9, 0, 0), Vector3(9, 0, 10));
  off->SetMovementEnabled(false);
  off->Step(DT);
  EXPECT_EQ(off->transform()->position(), Vector3(9, 0, 0));
  off->SetMovementEnabled(true);
  off->Step(DT);
  EXPECT_GT(off->transform()->position().z, 0.0f);
}

TEST_F(Movement, ThirtyUnitsAwayIsNearAndBeyondSnapsToThePathHeight) {
  // Ground under both models at y = 2 (its top face); the target stands at y = 7.
  Ground(Vector3(0, 1.5f, 0), Vector3(200, 1, 200));
  // The 5 units of height make the distance measure matter. For 30 the z gap is sqrt(900 - 25) =
  // 29.58 and for 30.01 it is 29.59, so a purely horizontal measure would call both cases near.
  struct Case {
    const char* name;
    float distance;
    float expectedHeight;
  };
  const std::vector<Case> cases = {
      {"exactly 30: near, on the ground contact", 30, 2},
      {"just beyond: far, at the path height", 30.01f, 7},
  };
  for (const Case& c : cases) {
    // A model on the ground; the target c.distance away along z and 5 units up (distance in 3D).
    const float dz = std::sqrt(c.distance * c.distance - 25);
    BattlefieldMovementController* model = Model(Vector3(0, 2, 0), Vector3(0, 7, dz));
    model->Step(DT);
    EXPECT_NEAR(model->transform()->position().y, c.expectedHeight, 1e-4) << c.name;
    // The far model must count as grounded too, although it ends at y = 7, 5 units above the
    // floor's top face.
    EXPECT_TRUE(model->IsGrounded()) << c.name;
    engine::Destroy(model->gameObject());
    // A step of zero length lets the queued destruction run without advancing time, so the next
    // case starts without the old model.
    engine.Step(0);
  }
}

TEST_F(Movement, AModelOffTheEdgeFallsKeepsItsSpeedAndLandsOnce) {
  // Ground with its top at y = 0; the target lies ahead (near, under 30 units), low enough not to
  // hold a falling model up.
  engine::BoxShapeCollider* ledge = Ground(Vector3(0, -0.5f, -24), Vector3(20, 1, 52));
  BattlefieldMovementController* model = Model(Vector3(0, 0, 0), Vector3(0, -20, 5));
  Landings landings;
  // The sum is a new action set, so it has to be assigned back for the handler to be registered.
  model->OnGrounded = model->OnGrounded + library::ActionSet<>::Action::From(&landings, &Landings::On);
  model->Step(DT);
  ASSERT_TRUE(model->IsGrounded());
  ASSERT_TRUE(model->CachedControlledSpeed().has_value());

  // Off the edge: take the ledge away to make the probe miss.
  ledge->SetEnabled(false);
  // Taken while still grounded, as the reference for the drag check. One airborne step may take
  // 0.1 / 30, or 1/300, of this speed.
  const float speed = *model->CachedControlledSpeed();
  const float before = model->transform()->position().y;
  model->Step(DT);
  EXPECT_FALSE(model->IsGrounded());
  EXPECT_NEAR(*model->CachedControlledSpeed(), speed - speed * 0.1f * DT, 1e-5) << "Drag x dt of the speed is lost";
  EXPECT_LT(model->transform()->position().y, before) << "gravity pulls it down";
  for (int frame = 0; frame < 75; ++frame) {  // 2.5 s: deep enough, still within 30 units
    model->Step(DT);
    ASSERT_GE(model->transform()->position().y, -20.0f - 1e-4f) << "never below the target's height";
  }
  // This covers the first step as well: a model that begins on the ground does not report a
  // landing for it.
  EXPECT_EQ(landings.count, 0);
  EXPECT_NEAR(model->transform()->position().y, -20, 1e-4);

  // Ground again: the model lands once.
  Ground(model->transform()->position() + Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  model->Step(DT);
  // The second step on the same floor must not raise the event again, so the count below stays at
  // 1.
  model->Step(DT);
  EXPECT_TRUE(model->IsGrounded());
  EXPECT_EQ(landings.count, 1);
}

TEST_F(Movement, FlyingModelsHalveVerticalSteeringKeepWorldUpAndNeverLand) {
  BattlefieldMovementController* flyer = Model(Vector3(0, 10, 0), Vector3(0, 10, 5));
  flyer->InitializePosition(true);
  Landings landings;
  flyer->OnGrounded = flyer->OnGrounded + library::ActionSet<>::Action::From(&landings, &Landings::On);
  // A neighbour straight below pushes the flyer up; only half of that push is chased.
  BattlefieldMovementController* below = Model(Vector3(0, 9.5f, 0), Vector3(0, 9.5f, 0), false);
  // This model is not stepped in the test, so the position the separation rule reads is set
  // directly.
  below->UpdatePositionImmediate(Vector3(0, 9.5f, 0));
  auto* separation = flyer->gameObject()->AddComponent<Seperation>();
  flyer->Rules = {separation};
  // Fixes the start at y = 10, the point from which the expected value below is computed.
  flyer->UpdatePositionImmediate(Vector3(0, 10, 0));

  // Separation from a member 0.5 below with radii 1 + 1 and min distance 1: 3 - 0.5 = 2.5 up.
  flyer->Step(DT);
  // The plain chase of the target raised by half the push.
  Vector3 velocity;
  // Half of the 2.5 push is 1.25, so the chased point is y = 11.25. The velocity starts at zero
  // because this is the flyer's first step.
  const Vector3 expected = engine::SmoothDamp(Vector3(0, 10, 0), Vector3(0, 10 + 1.25f, 5), velocity, 0.5f, DT);
  EXPECT_NEAR(flyer->transform()->position().y, expected.y, 1e-4);
  const Vector3 up = flyer->transform()->rotation() * Vector3::up();
  EXPECT_GT(up.y, 0.99f) << "world up";
  for (int frame = 0; frame < 60; ++frame) flyer->Step(DT);
  EXPECT_EQ(landings.count, 0);
}

// A group member with members under it, and a rule that rejects a chosen candidate.
class Group final : public IBoid {
 public:
  // Points the base class at this object's own vector, so later changes to members are seen by the
  // search. A copy would still point at the source's vector, which is why copying is deleted.
  Group() { boidMembers = &members; }
  Group(const Group&) = delete;
  void SetPosition(engine::Vector3 pPosition) { boidPosition = pPosition; }
  std::vector<IBoid*> members;
};
class Rejects final : public engine::Cloneable<Rejects, SteeringRule> {
 public:
  // Compares by address. While rejected is null no target matches it, so the rule accepts
  // everything.
  bool IsInfluencial(const IBoid&, const IBoid& pTarget) const override { return &pTarget != rejected; }
  const IBoid* rejected = nullptr;
};

TEST_F(Movement, TheNeighbourSearchDropsARejectedGroupWithItsMembers) {
  BattlefieldMovementController* self = Model(Vector3::zero(), Vector3(0, 0, 1));
  BattlefieldMovementController* vehicleA = Model(Vector3(1, 0, 0), Vector3(1, 0, 1));
  BattlefieldMovementController* vehicleB = Model(Vector3(2, 0, 0), Vector3(2, 0, 1));
  BattlefieldMovementController* loner = Model(Vector3(3, 0, 0), Vector3(3, 0, 1));
  // Takes both vehicles out of the registry as single members, so the search reaches them through
  // entity.
  vehicleA->SetIndependence(false);
  vehicleB->SetIndependence(false);
  Group entity;
  entity.members = {vehicleA, vehicleB};
  // Group is a plain local object, so it is registered by hand. It must be removed again before
  // the test ends, or the registry would keep a pointer to a dead object.
  BoidUtility::AddBoid(&entity);
  auto* accepts = self->gameObject()->AddComponent<SteeringRule>();
  auto* rejects = self->gameObject()->AddComponent<Rejects>();
  // One accepting rule comes before the rejecting one, so the second search shows that a single
  // rejection is enough to drop a candidate.
  self->Rules = {accepts, rejects};

  EXPECT_EQ(self->GetRelevantBoids(), (std::vector<IBoid*>{self, loner, vehicleA, vehicleB}))
      << "grouped members stand in for their group";
  rejects->rejected = &entity;
  EXPECT_EQ(self->GetRelevantBoids(), (std::vector<IBoid*>{self, loner})) << "the group goes with all its members";
  BoidUtility::RemoveBoid(&entity);

  // Sampled after entity has left the registry, so the differences below come from SetIndependence
  // alone.
  const size_t registered = BoidUtility::GetBoidInstances().size();
  loner->SetIndependence(true);
  EXPECT_EQ(BoidUtility::GetBoidInstances().size(), registered) << "the same value changes nothing";
  loner->SetIndependence(false);
  EXPECT_EQ(BoidUtility::GetBoidInstances().size(), registered - 1);
  vehicleA->SetIndependence(false);
  EXPECT_EQ(BoidUtility::GetBoidInstances().size(), registered - 1);
}

TEST_F(Movement, TheFirstStepAfterEnablingStartsFromTheModel) {
  BattlefieldMovementController* model = Model(Vector3(0, 0, 0), Vector3(0, 0, 10));
  model->Step(DT);
  model->SetEnabled(false);
  // Moved while disabled, so the cached position and the transform now disagree: x is near 0 in
  // one and 4 in the other. The tolerance of 0.1 leaves room for one step's pull back towards the
  // path at x = 0.
  model->transform()->SetPosition(Vector3(4, 0, 0));
  model->SetEnabled(true);
  model->Step(DT);
  EXPECT_NEAR(model->transform()->position().x, 4, 0.1) << "read from the model, not the old cached point";
}

TEST_F(Movement, SpawnAndRegroundingProbeTheGround) {
  Ground(Vector3(0, 0.5f, 0), Vector3(20, 1, 20));  // top at y = 1
  // The model starts inside the slab, which spans y = 0 to 1, and its path lies at -4, so a result
  // of 1 can come only from the ground contact.
  BattlefieldMovementController* low = Model(Vector3(0, 0.5f, 0), Vector3(0, -4, 0));
  low->InitializePosition(false);
  EXPECT_NEAR(low->transform()->position().y, 1, 1e-4) << "spawned on the contact";
  // Here the contact at 1 is below the path at 3, and the higher of the two wins.
  BattlefieldMovementController* high = Model(Vector3(1, 2, 0), Vector3(1, 3, 0));
  high->GroundMe();
  EXPECT_NEAR(high->transform()->position().y, 3, 1e-4) << "never under the path height";
  // The slab's top at y = 1 lies under this model as well, but a flying spawn takes the path
  // height of 8.
  BattlefieldMovementController* flyer = Model(Vector3(2, 5, 0), Vector3(2, 8, 0));
  flyer->InitializePosition(true);
  EXPECT_NEAR(flyer->transform()->position().y, 8, 1e-4);
}

}  // namespace
}  // namespace vyk::quillon::testing
