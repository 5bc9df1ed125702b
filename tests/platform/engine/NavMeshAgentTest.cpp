// Navigation agents on flat walkable areas, stepped by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Transform.h"

namespace vyk::engine::testing {
namespace {

// Sets up one walkable floor and one agent at the origin, and steps its own engine by fixed
// amounts, so that distances and velocities can be calculated by hand.
class NavMeshAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* floor = GameObject::Create("Floor");
    surface = floor->AddComponent<NavMeshSurface>();
    surface->size = Vector2(100, 100);  // x and z from -50 to 50 at height 0
    GameObject* car = GameObject::Create("Car");
    agent = car->AddComponent<NavMeshAgent>();
  }
  // The default step of 0.1 s is built into the expected numbers: a velocity of 5 moves an agent
  // 0.5 per frame.
  void Frames(int pCount, float pDelta = 0.1f) {
    for (int i = 0; i < pCount; ++i) engine.Step(pDelta);
  }
  Vector3 Position() const { return agent->gameObject()->transform()->position(); }

  // A member, so it exists before SetUp creates the objects. The two pointers below only refer to
  // components that live in it.
  Engine engine;
  NavMeshSurface* surface = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, WalkableAreaAndWarp) {
  EXPECT_TRUE(NavMesh::IsWalkable(Vector3(50, 0, -50))) << "edges are walkable";
  EXPECT_FALSE(NavMesh::IsWalkable(Vector3(50.1f, 0, 0)));
  EXPECT_FALSE(NavMesh::IsWalkable(Vector3(0, 0.6f, 0))) << "beyond the vertical tolerance";
  Vector3 hit;
  // The point hangs 2 above the floor, so a search distance of 5 reaches the area and the 1 used
  // below does not.
  ASSERT_TRUE(NavMesh::SamplePosition(Vector3(3, 2, 4), hit, 5));
  EXPECT_EQ(hit.y, 0);
  EXPECT_FALSE(NavMesh::SamplePosition(Vector3(3, 2, 4), hit, 1));

  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->Warp(Vector3(80, 0, 0)));
  EXPECT_EQ(Position(), Vector3::zero()) << "a refused warp leaves the object";
  // Gives the agent some motion first, so the zero velocity after the accepted warp is seen to
  // come from the warp.
  agent->SetVelocity(Vector3(1, 0, 0));
  EXPECT_TRUE(agent->Warp(Vector3(10, 0, 5)));
  EXPECT_EQ(Position(), Vector3(10, 0, 5));
  EXPECT_EQ(agent->velocity(), Vector3::zero());

  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh()) << "a disabled agent is on no mesh";
  agent->SetEnabled(true);
  surface->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, DestinationsAreAcceptedOnlyOnTheWalkableArea) {
  EXPECT_FALSE(agent->SetDestination(Vector3(70, 0, 0)));
  ASSERT_TRUE(agent->SetDestination(Vector3(3, 7, 4))) << "a point above the area";
  EXPECT_EQ(agent->destination(), Vector3(3, 0, 4)) << "is taken down onto it";
  // Accepting a destination is not yet having a path; until a frame has run it counts as pending.
  EXPECT_FALSE(agent->hasPath());
  ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 20)));
  EXPECT_TRUE(agent->pathPending());
  // The distance is available while the path is still pending.
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 20);
  EXPECT_FALSE(agent->SetDestination(Vector3(0, 0, 90))) << "a refused destination keeps the path";
  EXPECT_EQ(agent->destination(), Vector3(0, 0, 20));
  Frames(1);
  EXPECT_FALSE(agent->pathPending()) << "the path is laid in the next frame";
  EXPECT_EQ(Position(), Vector3::zero()) << "and nothing moved yet";

  agent->Warp(Vector3(0, 0, 0));
  // Writing the transform bypasses the check that Warp makes, which is how the agent gets off the
  // mesh. The destination tried next is walkable, so the refusal can only come from the agent's
  // own position.
  agent->gameObject()->transform()->SetPosition(Vector3(80, 0, 0));
  EXPECT_FALSE(agent->SetDestination(Vector3(0, 0, 0))) << "an agent off the mesh accepts nothing";
}

TEST_F(NavMeshAgentTest, SpeedAccelerationAndStoppingDistance) {
  agent->speed = 5;
  agent->acceleration = 10;
  agent->stoppingDistance = 0.5f;
  ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 10)));
  Frames(1);  // lays the path
  Frames(1);  // 0.1 s: velocity 1, moves 0.1
  EXPECT_NEAR(agent->velocity().z, 1, 1e-5);
  EXPECT_NEAR(Position().z, 0.1f, 1e-5);
  Frames(4);  // velocity capped at the speed after 0.5 s
  EXPECT_NEAR(agent->velocity().z, 5, 1e-5);
  // Five moving frames at velocities 1 to 5 cover 0.1 to 0.5 each, 1.5 in all, leaving 8.5.
  EXPECT_NEAR(agent->remainingDistance(), 10 - (0.1f + 0.2f + 0.3f + 0.4f + 0.5f), 1e-4);
  // Ample time: 8 units remain to the stopping distance, about 16 frames at full speed. The rest
  // shows that the agent stays put.
  Frames(40);
  EXPECT_LE(agent->remainingDistance(), 0.5f + 1e-4f);
  EXPECT_GT(agent->remainingDistance(), 0) << "it stops within the stopping distance, short of the destination";
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  const Vector3 stopped = Position();
  Frames(5);
  EXPECT_EQ(Position(), stopped);
  EXPECT_EQ(Position().x, 0);
}

TEST_F(NavMeshAgentTest, AWrittenVelocityIsTurnedTowardsTheDestination) {
  // Set far above what is reached in the first moving frame, so the acceleration is the limit
  // being measured there.
  agent->speed = 95;
  agent->acceleration = 60;
  agent->SetVelocity(Vector3(0, 0, -10));  // driving backwards first
  ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 40)));
  Frames(1);
  Frames(1);
  EXPECT_NEAR(agent->velocity().z, -4, 1e-4) << "-10 changed by at most 60 × 0.1";
  EXPECT_LT(Position().z, 0);
  Frames(30);
  // The distance left need not be a whole number of steps, so this also pins that the agent lands
  // on the destination without overshooting.
  EXPECT_NEAR(Position().z, 40, 1e-3) << "never past the destination";
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0);
}

TEST_F(NavMeshAgentTest, AStepOffTheAreaIsNotTaken) {
  surface->size = Vector2(10, 10);
  agent->speed = 100;
  agent->acceleration = 1000;
  ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 5)));
  // Written after the destination is set. At this velocity one step of 0.1 s covers 10 units,
  // while the edge is only 5 from the centre.
  agent->SetVelocity(Vector3(100, 0, 0));
  Frames(2);
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, WithoutPositionUpdatesTheObjectStays) {
  agent->speed = 10;
  agent->acceleration = 1000;
  agent->SetUpdatePosition(false);
  ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 10)));
  Frames(3);
  EXPECT_EQ(Position(), Vector3::zero());
  // The first frame lays the path; the next two move 10 × 0.1 = 1 each. The agent's own position
  // advances while the object stays at the origin.
  EXPECT_NEAR(agent->nextPosition().z, 2, 1e-4);
  // Turning updates back on moves the object to the agent's position at once, without waiting for
  // a frame.
  agent->SetUpdatePosition(true);
  EXPECT_NEAR(Position().z, 2, 1e-4);
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0);
}

TEST_F(NavMeshAgentTest, TheObjectFacesItsMotion) {
  agent->speed = 1;
  agent->acceleration = 100;
  ASSERT_TRUE(agent->SetDestination(Vector3(10, 0, 0)));
  // The second frame is the first with motion, and the acceleration of 100 reaches full speed in
  // it, so the object already faces along x.
  Frames(2);
  const Vector3 forward = agent->gameObject()->transform()->rotation() * Vector3::forward();
  EXPECT_NEAR(forward.x, 1, 1e-4);
  agent->updateRotation = false;
  // Puts the object back to facing along z while it still travels along x, so a rotation written
  // by the agent in the next frames would show.
  agent->gameObject()->transform()->SetRotation(Quaternion());
  Frames(2);
  EXPECT_NEAR((agent->gameObject()->transform()->rotation() * Vector3::forward()).z, 1, 1e-4);
}

}  // namespace
}  // namespace vyk::engine::testing
