// Named navigation areas, paths over an area mask with their corners, agents walking the corners,
// and the points of a line renderer.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::engine::testing {
namespace {

// An L of two surfaces: the yard (x and z from -5 to 5, area 0) and the road east of it (x from
// 5 to 25, z from -1 to 1, area 3 "Road"), overlapping on the yard's east edge; a pond (area 4)
// south of the yard that no path uses unless asked.
class NavMeshPathTest : public ::testing::Test {
 protected:
  // The area name is set before the road is built with number 3, and both surfaces lie at y = 0.
  // Tests that build further surfaces start from this pair.
  void SetUp() override {
    NavMesh::SetAreaName(3, "Road");
    yard = Surface("Yard", Vector3(0, 0, 0), Vector2(10, 10), 0);
    road = Surface("Road", Vector3(15, 0, 0), Vector2(20, 2), 3);
  }
  // Area names are set through static calls, so the reset keeps "Road" from reaching tests that
  // run later in the same process.
  void TearDown() override { NavMesh::ResetAreaNames(); }
  // The centre comes from the object's position, and the second component of the size runs along
  // z, not y: centre (15, 0, 0) with size (20, 2) covers x 5 to 25 and z -1 to 1.
  NavMeshSurface* Surface(const char* pName, Vector3 pCentre, Vector2 pSize, int pArea) {
    GameObject* object = GameObject::Create(pName);
    object->transform()->SetPosition(pCentre);
    auto* surface = object->AddComponent<NavMeshSurface>();
    surface->size = pSize;
    surface->area = pArea;
    return surface;
  }
  // Steps the engine pCount times; with the default delta, 30 frames are 3 seconds of simulated
  // time.
  void Frames(int pCount, float pDelta = 0.1f) {
    for (int i = 0; i < pCount; ++i) engine.Step(pDelta);
  }

  Engine engine;
  NavMeshSurface* yard = nullptr;
  NavMeshSurface* road = nullptr;
};

TEST_F(NavMeshPathTest, AreasHaveNamesAndMasksChooseTheWalkableOnes) {
  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
  EXPECT_EQ(NavMesh::GetAreaFromName("Road"), 3);
  // An unknown or empty name answers -1, so a caller has to check the result before using it as a
  // shift count for a mask.
  EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
  EXPECT_EQ(NavMesh::GetAreaFromName(""), -1);
  EXPECT_TRUE(NavMesh::IsWalkable(Vector3(20, 0, 0)));
  // Bit n of a mask admits area n, so 1 << 3 admits the road and 1 << 0 the yard.
  EXPECT_TRUE(NavMesh::IsWalkable(Vector3(20, 0, 0), 1 << 3));
  EXPECT_FALSE(NavMesh::IsWalkable(Vector3(20, 0, 0), 1 << 0)) << "the road is not in the mask";
  EXPECT_TRUE(NavMesh::IsWalkable(Vector3(1, 0, 1), 1 << 0));
}

TEST_F(NavMeshPathTest, APathAcrossSurfacesTurnsAtTheirOverlap_AndOneSurfaceIsAStraightSegment) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, 4), Vector3(20, 3, 0), NavMesh::ALL_AREAS, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_EQ(path.corners, (std::vector<Vector3>{Vector3(0, 0, 4), Vector3(5, 0, 0), Vector3(20, 0, 0)}))
      << "start, the middle of the overlap (x 5, z -1 to 1), the destination sampled down";
  // The same path object is used again: its three old corners must be replaced, not appended to,
  // to leave these two.
  ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-4, 0, -4), Vector3(4, 0, 4), NavMesh::ALL_AREAS, path));
  EXPECT_EQ(path.corners, (std::vector<Vector3>{Vector3(-4, 0, -4), Vector3(4, 0, 4)}));
}

TEST_F(NavMeshPathTest, AMaskWithoutTheRoadFindsNoWay) {
  NavMeshPath path;
  // The start is on the yard, which the mask admits, but the destination lies on the road, which
  // it leaves out. A failed call also leaves the path invalid and without corners.
  EXPECT_FALSE(NavMesh::CalculatePath(Vector3(0, 0, 4), Vector3(20, 0, 0), 1 << 0, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
  EXPECT_FALSE(NavMesh::CalculatePath(Vector3(0, 0, 40), Vector3(1, 0, 0), NavMesh::ALL_AREAS, path)) << "a start off the mesh";
  GameObject* pond = GameObject::Create("Pond");
  pond->transform()->SetPosition(Vector3(0, 0, -30));
  // ALL_AREAS admits area 4 as well, so the refusal below comes from the gap between pond and yard
  // and not from the mask.
  pond->AddComponent<NavMeshSurface>()->area = 4;
  EXPECT_FALSE(NavMesh::CalculatePath(Vector3(0, 0, 0), Vector3(0, 0, -30), NavMesh::ALL_AREAS, path)) << "not joined to the yard";
}

TEST_F(NavMeshPathTest, AnAgentWalksTheCornersAndItsRemainingDistanceFollowsThem) {
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition(Vector3(0, 0, 4));
  auto* agent = car->AddComponent<NavMeshAgent>();
  agent->speed = 10;
  // At 1000 the agent reaches its speed of 10 in 0.01 s, so the time spent speeding up hardly
  // counts in the travel time.
  agent->acceleration = 1000;
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, 4), Vector3(20, 0, 0), NavMesh::ALL_AREAS, path));
  ASSERT_TRUE(agent->SetPath(path));
  EXPECT_FALSE(agent->pathPending());
  // The distance is summed along the corners: sqrt(25 + 16) = 6.403 to the turn at x = 5, then 15
  // along the road, 21.403 in all.
  EXPECT_NEAR(agent->remainingDistance(), Vector3::Distance(Vector3(0, 0, 4), Vector3(5, 0, 0)) + 15, 1e-4);
  EXPECT_EQ(agent->path().corners.size(), 3U);
  // About 21.4 units at speed 10 take some 2.14 s; 30 frames give 3 s, so the agent has arrived
  // and must then stay at the last corner.
  Frames(30);
  EXPECT_NEAR(car->transform()->position().x, 20, 1e-3);
  EXPECT_NEAR(car->transform()->position().z, 0, 1e-3);
  EXPECT_NEAR(agent->remainingDistance(), 0, 1e-3);

  // The agent now stands at x = 20, so changing the mask alone, without moving it, takes it off
  // the mesh.
  agent->areaMask = 1 << 0;
  EXPECT_FALSE(agent->isOnNavMesh()) << "on the road, which the mask leaves out";
  EXPECT_FALSE(agent->SetPath(NavMeshPath{})) << "an invalid path is refused";
}

TEST_F(NavMeshPathTest, SetDestinationLaysTheCornersUnderTheAgentsMask) {
  GameObject* car = GameObject::Create("Car");
  auto* agent = car->AddComponent<NavMeshAgent>();
  agent->areaMask = 1 << 0;
  EXPECT_FALSE(agent->SetDestination(Vector3(20, 0, 0))) << "only over the road";
  agent->areaMask = NavMesh::ALL_AREAS;
  ASSERT_TRUE(agent->SetDestination(Vector3(20, 0, 0)));
  // The corners are read after a step, yet they still begin at the origin, where the agent stood
  // when the destination was set.
  Frames(1);
  EXPECT_EQ(agent->path().corners, (std::vector<Vector3>{Vector3(0, 0, 0), Vector3(5, 0, 0), Vector3(20, 0, 0)}));
}

TEST(LineRendererTest, PointsFollowTheirCount) {
  Engine engine;
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 0);
  line->SetPositionCount(2);
  // With a count of 2 the valid indices are 0 and 1, so the next call, with index 2, is the first
  // one outside.
  line->SetPosition(1, Vector3(1, 2, 3));
  line->SetPosition(2, Vector3(9, 9, 9));  // outside: ignored
  EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
  // Reading outside the range answers the zero vector instead of failing.
  EXPECT_EQ(line->GetPosition(5), Vector3());
  // Growing keeps the points already set and fills the new one with zero. It also shows that the
  // ignored write to index 2 was not stored: (9, 9, 9) would appear here.
  line->SetPositionCount(3);
  EXPECT_EQ(line->Positions(), (std::vector<Vector3>{Vector3(), Vector3(1, 2, 3), Vector3()}));
  // The whole list is replaced and the count follows it, from 3 down to 1.
  line->SetPositions({Vector3(4, 4, 4)});
  EXPECT_EQ(line->positionCount(), 1);
  // A negative count is taken as 0.
  line->SetPositionCount(-1);
  EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
}  // namespace vyk::engine::testing
