// The dynamic agents service and its agents on a code-built navigation mesh, on hand-driven
// frames: ids, failed spawns, graphics, despawns and resets, walks through points (one way,
// patrol, a second list), the end of a walk, the stuck test, walkable area masks, the vehicle
// rig, pre-placed agents and the gate.
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/ScriptingTag.h"
#include "base/ambience/agents/DynamicAgent.h"
#include "base/ambience/agents/DynamicAgentsManager.h"
#include "base/ambience/agents/DynamicGateController.h"
#include "base/ambience/vehicles/VehicleModelController.h"
#include "core/DataCenter.h"
#include "platform/di/Container.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;
using engine::Vector3;

class DynamicAgentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The container is registered globally before any agent is created, and the manager is bound
    // in it so that agents can find it.
    library::GameContainer::SetDiContainer(&container);
    container.BindInstance<IDynamicAgentsManager>(manager);
    // Area 3 gets a name so that the mask test can expect bit 3. TearDown resets the names, since
    // they are kept outside the fixture.
    engine::NavMesh::SetAreaName(3, "Road");
    GameObject* floor = GameObject::Create("Floor");
    auto* surface = floor->AddComponent<engine::NavMeshSurface>();
    surface->size = engine::Vector2(100, 100);
    // The walker: a navigation agent and a dynamic agent, kept inactive as a template.
    walker = GameObject::Create("Walker");
    walker->SetActive(false);
    auto* navigation = walker->AddComponent<engine::NavMeshAgent>();
    // At speed 10 a frame of 0.1 s covers 1 unit, so the 30 units to the last point take about 30
    // frames. The high acceleration makes the start-up time negligible.
    navigation->speed = 10;
    navigation->acceleration = 1000;
    walker->AddComponent<DynamicAgent>();
    engine::Resources::RegisterTemplate("Agents/Walker", walker);
    GameObject* truck = GameObject::Create("Truck");
    truck->SetActive(false);
    truck->AddComponent<VehicleModelController>();
    // Both paths lead to the same truck object, so any difference between the two graphics comes
    // from the name alone.
    engine::Resources::RegisterTemplate("TruckFlying", truck);
    engine::Resources::RegisterTemplate("TruckFly", truck);
    // The tag marks this object as the parent of spawned agents; the Agent helper searches below
    // it.
    parent = Point("Parent", Vector3(), DynamicAgentsManager::DYNAMIC_AGENTS_PARENT_TAG);
    home = Point("Home", Vector3(0, 0, 0));
    // The points lie in a line at x = 10, 20 and 30, so a position or destination can be
    // recognised by x alone.
    for (int i = 0; i < 3; ++i) points.push_back(Point("P", Vector3(10.0F * static_cast<float>(i + 1), 0, 0)));
  }
  void TearDown() override {
    engine::Resources::ClearTemplates();
    engine::NavMesh::ResetAreaNames();
    // The container is a member of the fixture and dies with it, so the global pointer is cleared
    // here.
    library::GameContainer::SetDiContainer(nullptr);
  }
  engine::Transform* Point(const char* pName, Vector3 pPosition, const char* pTag = nullptr) {
    GameObject* object = GameObject::Create(pName);
    object->transform()->SetPosition(pPosition);
    if (pTag != nullptr) object->AddComponent<ScriptingTag>(pTag);
    return object->transform();
  }
  void Frames(int pCount, float pDelta = 0.1F) {
    for (int i = 0; i < pCount; ++i) engine.Step(pDelta);
  }
  // Inactive agents are included and destroyed ones skipped, so a null result is how the tests
  // recognise a despawned agent. Pre-placed agents outside the parent are not found.
  DynamicAgent* Agent(int32_t pId) {
    for (DynamicAgent* agent : parent->gameObject()->GetComponentsInChildren<DynamicAgent>(true)) {
      if (agent->uniqueID == pId && !agent->IsDestroyed()) return agent;
    }
    return nullptr;
  }
  // The agent must still exist, as the result of Agent is used without a test for null.
  Vector3 Position(int32_t pId) { return Agent(pId)->transform()->position(); }

  engine::Engine engine;
  di::Container container;
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  // Members are initialised in order of declaration, so center has to stay above the manager that
  // is built from it.
  std::shared_ptr<DynamicAgentsManager> manager = std::make_shared<DynamicAgentsManager>(nullptr, center, nullptr);
  GameObject* walker = nullptr;
  engine::Transform* parent = nullptr;
  engine::Transform* home = nullptr;
  std::vector<engine::Transform*> points;
};

// Both failures return -1 and leave the counter alone: the successful spawns around them get 1 and
// 2, the placed agent gets 3 and the next spawn 4.
TEST_F(DynamicAgentsTest, IdsCountFromOne_AFailedSpawnUsesNone_AndPrePlacedAgentsShareTheCounter) {
  EXPECT_EQ(manager->Spawn("Agents/Walker", home, ""), 1);
  EXPECT_EQ(manager->Spawn("", home, ""), -1) << "no template path";
  // The floor is 100 by 100, so a point at x = 500 lies far outside it.
  engine::Transform* offMesh = Point("Off", Vector3(500, 0, 0));
  EXPECT_EQ(manager->Spawn("Agents/Walker", offMesh, ""), -1) << "off the mesh";
  EXPECT_EQ(manager->Spawn("Agents/Walker", home, ""), 2);
  // One frame lets the destruction of the failed instance finish before the agents are counted.
  Frames(1);
  EXPECT_EQ(parent->gameObject()->GetComponentsInChildren<DynamicAgent>(true).size(), 2U) << "the failed instance was destroyed";

  GameObject* placed = Point("Placed", Vector3(5, 0, 5))->gameObject();
  placed->AddComponent<engine::NavMeshAgent>();
  auto* agent = placed->AddComponent<DynamicAgent>();
  manager->InitializePreSpawnedDynamicAgent(agent);
  EXPECT_EQ(agent->uniqueID, 3);
  EXPECT_FALSE(agent->AutoDespawn());
  EXPECT_EQ(manager->Spawn("Agents/Walker", home, ""), 4);
  EXPECT_TRUE(Agent(1)->GetNavMeshAgent() != nullptr);
  EXPECT_FALSE(Agent(1)->AutoDespawn()) << "initialised with both despawn flags off";
  EXPECT_FALSE(Agent(1)->despawnIfPointNotFound);
}

// "TruckFlying" contains "Flying" and is raised by 3.5, while "TruckFly" does not and stays at the
// agent's origin.
TEST_F(DynamicAgentsTest, GraphicsNamedFlyingFloatAboveTheAgent) {
  const int32_t flying = manager->Spawn("Agents/Walker", home, "TruckFlying");
  const int32_t fly = manager->Spawn("Agents/Walker", home, "TruckFly");
  auto* high = Agent(flying)->GetComponentInChildren<VehicleModelController>();
  auto* low = Agent(fly)->GetComponentInChildren<VehicleModelController>();
  ASSERT_NE(high, nullptr);
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(high->transform()->localPosition(), Vector3(0, 3.5F, 0));
  EXPECT_EQ(low->transform()->localPosition(), Vector3());
}

TEST_F(DynamicAgentsTest, AOneWayWalkEndsAtItsLastPoint_IdleOrDespawned) {
  const int32_t idle = manager->Spawn("Agents/Walker", home, "");
  int stopped = 0;
  const library::Delegate<void()> onStop([&] { ++stopped; });
  Agent(idle)->StoppedMoving.Subscribe(onStop);
  manager->MoveTo(idle, points, false);
  // Sixty frames are 6 s, about twice the time the walk needs. The stop event must still have
  // fired only once.
  Frames(60);
  EXPECT_NEAR(Position(idle).x, 30, 0.01);
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(Agent(idle)->readyToMove);

  const int32_t leaving = manager->Spawn("Agents/Walker", home, "");
  // The flag is set before the walk begins. With it the agent disappears at the last point, and
  // its id leaves the manager's table too.
  manager->SetAutoDespawWhenFinishPath(leaving, true);
  manager->MoveTo(leaving, points, false);
  Frames(60);
  EXPECT_EQ(Agent(leaving), nullptr);
  EXPECT_FALSE(manager->HasAgent(leaving));
}

TEST_F(DynamicAgentsTest, APatrolLoops_AndASecondListStartsAtItsFirstPoint) {
  const int32_t id = manager->Spawn("Agents/Walker", home, "");
  manager->MoveTo(id, points, true);
  std::vector<float> visited;
  // The destination is sampled after each frame and noted only when it changes. The limit of 200
  // frames ends the loop if the patrol stalls.
  for (int frame = 0; frame < 200 && visited.size() < 5; ++frame) {
    Frames(1);
    const float x = Agent(id)->GetNavMeshAgent()->destination().x;
    if (visited.empty() || visited.back() != x) visited.push_back(x);
  }
  EXPECT_EQ(visited, (std::vector<float>{10, 20, 30, 10, 20}));

  // The patrol was heading for index 1 (x = 20) when it got this list of a single point. The index
  // has to go back to 0, or it would point past the end.
  manager->MoveTo(id, std::vector<engine::Transform*>{points[2]}, false);
  EXPECT_EQ(Agent(id)->destinationPointIndex, 0);
  Frames(60);
  EXPECT_NEAR(Position(id).x, 30, 0.01) << "the one point of the new list, no read past its end";
}

// Wandering picks each new destination around the agent, on the ground plane, within its range.
TEST_F(DynamicAgentsTest, AWanderingAgentPicksPointsAroundItselfOnTheGround) {
  engine::Transform* start = Point("Start", Vector3(40, 0, 30));
  const int32_t id = manager->Spawn("Agents/Walker", start, "");
  DynamicAgent* agent = Agent(id);
  ASSERT_NE(agent, nullptr);
  agent->SetRandomMovement(3.0F);
  std::vector<Vector3> picks;
  for (int frame = 0; frame < 400 && picks.size() < 6; ++frame) {
    // The position is taken before the frame because the new destination is chosen during it,
    // around the place where the agent stood.
    const Vector3 at = Position(id);
    Frames(1);
    const Vector3 goal = Agent(id)->GetNavMeshAgent()->destination();
    if (picks.empty() || (goal - picks.back()).magnitude() > 1e-4F) {
      picks.push_back(goal);
      EXPECT_FLOAT_EQ(goal.y, 0.0F) << "on the ground plane";
      const Vector3 offset = goal - at;
      // The 1.1 is slack: the agent may move up to 10 × 0.1 = 1 unit within the frame, plus a
      // small margin.
      EXPECT_LE(std::sqrt(offset.x * offset.x + offset.z * offset.z), 3.0F + 1.1F) << "within the range of where it stood";
    }
  }
  ASSERT_GE(picks.size(), 3U) << "it keeps wandering";
  // At most six picks are collected, each at most about 3 from where the agent stood, so the bound
  // is 3 × 6 + 1 = 19 from the start.
  for (const Vector3& goal : picks) EXPECT_LT((goal - Vector3(40, 0, 30)).magnitude(), 3.0F * 6 + 1) << "around its start";
}

TEST_F(DynamicAgentsTest, AStuckWalkerIsDespawned_AnIdleOneNever) {
  const int32_t stuck = manager->Spawn("Agents/Walker", home, "");
  const int32_t idle = manager->Spawn("Agents/Walker", home, "");
  // Auto despawn is on for the idle agent as well, so its survival shows that the flag alone does
  // not remove an agent that never set out.
  manager->SetAutoDespawWhenFinishPath(idle, true);
  // A stopped navigation agent does not move even with a destination, so the walker is ready to
  // move yet stays in place.
  Agent(stuck)->GetNavMeshAgent()->isStopped = true;
  manager->MoveTo(stuck, points[0]);
  // The test's first round began idle: its 1 s pause ends, then 5 s of watching.
  Frames(55);
  EXPECT_NE(Agent(stuck), nullptr) << "5.5 s";
  // The total is now 70 frames, or 7 s, which is past the 1 s pause plus 5 s of watching.
  Frames(15);
  EXPECT_EQ(Agent(stuck), nullptr) << "5 s ready without moving 0.5";
  Frames(100);
  EXPECT_NE(Agent(idle), nullptr) << "not ready to move: never stuck";
}

// The island has a surface of its own, so the target lies on a mesh, but no path leads there from
// the floor.
TEST_F(DynamicAgentsTest, NoPathDespawnsOrWarnsAsSet) {
  GameObject* island = GameObject::Create("Island");
  island->transform()->SetPosition(Vector3(300, 0, 0));
  island->AddComponent<engine::NavMeshSurface>();
  engine::Transform* far = Point("Far", Vector3(300, 0, 0));
  const int32_t warned = manager->Spawn("Agents/Walker", home, "");
  manager->MoveTo(warned, far);
  // No frame has run since MoveTo, so the missing path is dealt with inside the call. Without the
  // flag the agent stays and is not ready to move.
  EXPECT_NE(Agent(warned), nullptr);
  EXPECT_FALSE(Agent(warned)->readyToMove);
  const int32_t gone = manager->Spawn("Agents/Walker", home, "");
  // With this flag the same failure removes the agent and its id during the MoveTo call.
  manager->SetDespanwIfPathNotFound(gone, true);
  manager->MoveTo(gone, far);
  EXPECT_FALSE(manager->HasAgent(gone));
}

TEST_F(DynamicAgentsTest, WalkableAreasSetOneBitPerName_AnUnknownNameBit31) {
  const int32_t id = manager->Spawn("Agents/Walker", home, "");
  // "Walkable" is area 0 and "Road" area 3, so the mask is 1 + 8 = 9.
  manager->SetWalkableAreas(id, {"Walkable", "Road"});
  EXPECT_EQ(Agent(id)->GetNavMeshAgent()->areaMask, (1 << 0) | (1 << 3));
  manager->SetWalkableAreas(id, {"Lava"});
  // The new mask replaces the old one, so bits 0 and 3 are gone. Bit 31 is the sign bit of an int,
  // hence the comparison as unsigned.
  EXPECT_EQ(static_cast<uint32_t>(Agent(id)->GetNavMeshAgent()->areaMask), 1U << 31);
}

TEST_F(DynamicAgentsTest, AVehicleRigDrivesAtFourTimesTheAgentsSpeedWhileWalking) {
  const int32_t id = manager->Spawn("Agents/Walker", home, "TruckFly");
  auto* rig = Agent(id)->GetComponentInChildren<VehicleModelController>();
  manager->MoveTo(id, points[0]);
  EXPECT_TRUE(rig->GetMoving());
  // The agent's speed of 10 times 4 gives 40, and it is set by MoveTo itself, before any frame
  // runs.
  EXPECT_FLOAT_EQ(rig->GetSpeed(), 40);
  // The point is 10 units away, about 1 s of driving, so after 3 s the rig must have been told to
  // stop.
  Frames(30);
  EXPECT_FALSE(rig->GetMoving());
  EXPECT_FLOAT_EQ(rig->GetSpeed(), 0);
}

TEST_F(DynamicAgentsTest, AResetDestroysAutoDespawningAgents_TheirIdsAreForgottenAtTheNextOperation) {
  const int32_t kept = manager->Spawn("Agents/Walker", home, "");
  const int32_t dropped = manager->Spawn("Agents/Walker", home, "");
  manager->SetAutoDespawWhenFinishPath(dropped, true);
  // The reset removes only agents whose auto despawn flag is on, so the first one, with the flag
  // off, survives.
  manager->ResetManager();
  Frames(1);
  EXPECT_NE(Agent(kept), nullptr);
  EXPECT_EQ(Agent(dropped), nullptr);
  EXPECT_EQ(manager->RegisteredIds(), (std::vector<int32_t>{kept, dropped})) << "the table keeps the destroyed agent";
  // Using the id of a destroyed agent moves nothing, but it makes the manager drop the stale entry
  // from its table.
  manager->MoveTo(dropped, points[0]);
  EXPECT_EQ(manager->RegisteredIds(), (std::vector<int32_t>{kept}));
  manager->Despawn(dropped);
  // Neither the forgotten id nor 77, which was never handed out, may have any effect.
  manager->Despawn(77);
  EXPECT_EQ(manager->Spawn("Agents/Walker", home, ""), 3) << "the counter is never reset";
}

TEST_F(DynamicAgentsTest, FinishingAllMovementDespawnsEveryAgent_AndAgentsRegisteredTwiceGoOnce) {
  const int32_t first = manager->Spawn("Agents/Walker", home, "");
  GameObject* placed = Point("Placed", Vector3(5, 0, 5))->gameObject();
  placed->AddComponent<engine::NavMeshAgent>();
  auto* agent = placed->AddComponent<DynamicAgent>();
  manager->InitializePreSpawnedDynamicAgent(agent);
  // Registering the agent again gives it a second id: the table then holds 2 and 3 for it, and the
  // agent itself keeps the later one.
  manager->InitializePreSpawnedDynamicAgent(agent);
  EXPECT_EQ(agent->uniqueID, 3) << "two ids for one agent";
  manager->FinishMovementOfAllAgents();
  Frames(1);
  EXPECT_EQ(Agent(first), nullptr);
  // The first despawn destroys the placed agent under one of its ids. The other id stays in the
  // table until something uses it.
  EXPECT_TRUE(manager->RegisteredIds().size() == 1U) << "the second id of the placed agent, forgotten at its next use";
  manager->FinishMovementOfAllAgents();  // no destroyed subscriber is called
}

TEST_F(DynamicAgentsTest, AGateStaysOpenUntilTheLastVehicleLeaves) {
  GameObject* gateObject = GameObject::Create("Gate");
  auto* trigger = gateObject->AddComponent<engine::BoxShapeCollider>();
  trigger->SetIsTrigger(true);
  // The trigger reaches 2 units from the gate on each axis. Cars wait at z = 50 with a radius of
  // 0.5, so they are far outside until a test moves them.
  trigger->size = Vector3(4, 4, 4);
  auto* animator = gateObject->AddComponent<engine::Animator>();
  auto* gate = gateObject->AddComponent<DynamicGateController>();
  gate->animator = animator;
  const auto vehicle = [&](const char* pName) {
    GameObject* car = GameObject::Create(pName);
    car->AddComponent<engine::Rigidbody>();
    car->AddComponent<engine::SphereCollider>()->SetRadius(0.5F);
    car->transform()->SetPosition(Vector3(0, 0, 50));
    return car;
  };
  GameObject* a = vehicle("A");
  GameObject* b = vehicle("B");
  a->transform()->SetPosition(Vector3());
  b->transform()->SetPosition(Vector3());
  // Trigger entries are noticed when a frame runs, so each move of a car is followed by one.
  Frames(1);
  EXPECT_EQ(gate->amountOfVehicles, 2);
  EXPECT_EQ(animator->GetBool("OpenGate"), true);
  a->transform()->SetPosition(Vector3(0, 0, 50));
  Frames(1);
  // One car has left and one remains, so the gate must stay open; it closes only when the count
  // reaches 0.
  EXPECT_EQ(animator->GetBool("OpenGate"), true);
  b->transform()->SetPosition(Vector3(0, 0, 50));
  Frames(1);
  EXPECT_EQ(gate->amountOfVehicles, 0);
  EXPECT_EQ(animator->GetBool("OpenGate"), false);
  // An extra exit with nobody inside must not push the count to -1, as the next car would then
  // bring it only to 0 and the gate would not see a vehicle.
  gate->OnTriggerExit(nullptr);
  EXPECT_EQ(gate->amountOfVehicles, 0) << "never below 0";
}

}  // namespace
}  // namespace vyk::quillon

namespace vyk::quillon {
namespace {

// The trail begins with 2 points and each step of 0.26 s adds one, so eight steps give 2 + 8 = 10.
TEST(DynamicTrailTest, TenPointsAfterEightEmissions_ThenItKeepsTen) {
  engine::Engine engine;
  GameObject* smoke = GameObject::Create("Smoke");
  auto* line = smoke->AddComponent<engine::LineRenderer>();
  auto* trail = smoke->AddComponent<DynamicTrail>();
  engine.Step(0.01F);  // starts with 2 points
  EXPECT_EQ(line->positionCount(), 2);
  for (int i = 0; i < 8; ++i) engine.Step(0.26F);
  EXPECT_EQ(trail->CurrentNumberOfPoints(), 10);
  EXPECT_TRUE(trail->AllPointsAdded());
  // Four more steps show the upper limit: the trail goes on running but the line keeps 10 points.
  for (int i = 0; i < 4; ++i) engine.Step(0.26F);
  EXPECT_EQ(line->positionCount(), 10);
  EXPECT_GT(line->GetPosition(9).y, 0) << "the old points rose";
}

}  // namespace
}  // namespace vyk::quillon
