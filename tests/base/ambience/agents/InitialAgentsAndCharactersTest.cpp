// Initial player agents (troop data from the agents service once its job ran, the path line) and
// base characters walking their waypoints through their animator's parameters.
#include <gtest/gtest.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "base/ambience/agents/BaseCharacterManager.h"
#include "base/ambience/agents/DynamicAgent.h"
#include "base/ambience/agents/DynamicAgentsManager.h"
#include "base/ambience/agents/InitialPlayerAgent.h"
#include "base/ambience/agents/IWorldEntityDisplay.h"
#include "core/DataCenter.h"
#include "data/core/PlayerHoldings.h"
#include "platform/di/Container.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;
using engine::Vector3;

// Records what an agent pushes to its display. The starting values (None, -1, 99) differ from
// those the tests expect, so a 0 read later proves that a setter ran.
class Display final : public engine::Cloneable<Display>, public IWorldEntityDisplay {
 public:
  void SetDisplayAllegiance(DisplayAllegiance pAllegiance) override { allegiance = pAllegiance; }
  void SetHealth(int64_t pCurrent, int64_t pMax) override {
    current = pCurrent;
    maximum = pMax;
    ++updates;
  }
  void SetPortraits(const std::vector<library::ValueDictionaryPtr>& pList) override { portraits = pList.size(); }
  DisplayAllegiance allegiance = DisplayAllegiance::None;
  int64_t current = -1;
  int64_t maximum = -1;
  size_t portraits = 99;
  int updates = 0;
};

// Inventory data whose unit counts a test edits in place. Only type 7 gets an answer; for another
// type the caller's map stays as it was passed in.
class Troops final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t, int32_t) const override { return false; }
  int64_t GetObtainableQuantity(int32_t, int32_t) const override { return 0; }
  void GetObtainablesForType(int32_t pType, std::unordered_map<int32_t, int64_t>& pOutput) const override {
    if (pType == 7) pOutput = units;
  }
  std::unordered_map<int32_t, int64_t> units;
};

class InitialAgentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library::GameContainer::SetDiContainer(&container);
    container.BindInstance<IDynamicAgentsManager>(manager);
    GameObject::Create("Floor")->AddComponent<engine::NavMeshSurface>()->size = engine::Vector2(100, 100);
    troops->units = {{1, 300}, {2, 200}};
    Publish();
  }
  // The global pointer refers to a member of this fixture, which is destroyed after the test, so
  // it is cleared to keep it from dangling.
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }
  // Stores the same object under the general key and under the key of type 7. Tests change units
  // first and then call this, because editing the map alone tells no listener.
  void Publish() {
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(troops));
    center->CreateDataContainer<InventorySharedData>(InventoryUtil::GetDataKey(7), std::shared_ptr<InventorySharedData>(troops));
  }
  // Builds an army figure that walks at speed 10; display points at the figure built last. The
  // line is optional and is handed over after the agent component was added but before the first
  // frame.
  GameObject* Figure(bool pWithLine) {
    GameObject* figure = GameObject::Create("Army");
    figure->AddComponent<engine::NavMeshAgent>()->speed = 10;
    figure->AddComponent<DynamicAgent>();
    display = figure->AddComponent<Display>();
    auto* agent = figure->AddComponent<InitialPlayerAgent>();
    if (pWithLine) agent->line = figure->AddComponent<engine::LineRenderer>();
    return figure;
  }

  // Members are destroyed in reverse order, so the engine declared first outlives the others, and
  // center has to stand above manager, whose initialiser uses it.
  engine::Engine engine;
  di::Container container;
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<DynamicAgentsManager> manager = std::make_shared<DynamicAgentsManager>(nullptr, center, nullptr);
  std::shared_ptr<Troops> troops = std::make_shared<Troops>();
  Display* display = nullptr;
};

TEST_F(InitialAgentsTest, TroopDataArrivesOnceTheJobRan_AndFollowsTheUnits) {
  Figure(false);
  engine.Step(0.1F);
  EXPECT_EQ(display->allegiance, IWorldEntityDisplay::DisplayAllegiance::Ally);
  EXPECT_EQ(display->updates, 0) << "registered before the initial-agent job";
  manager->InitializeInitialPlayerAgents();
  // The two stacks are summed: 300 + 200 = 500. No frame is stepped after the job, so the figures
  // arrive within the call itself.
  EXPECT_EQ(display->current, 500);
  EXPECT_EQ(display->maximum, 0) << "no defending mercenaries from the scripts";
  EXPECT_EQ(display->portraits, 0U);
  troops->units = {{1, 50}};
  Publish();
  EXPECT_EQ(display->current, 50);
  // The reset takes away the data listener: the next publication would otherwise show 7, but the
  // display keeps its 50.
  manager->ResetInitialPlayerAgents();
  troops->units = {{1, 7}};
  Publish();
  EXPECT_EQ(display->current, 50) << "no listener after a reset";
}

TEST_F(InitialAgentsTest, ThePathLineShowsTheCornersWhileWalking_AndAFigureWithoutLineStillWalks) {
  GameObject* figure = Figure(true);
  engine.Step(0.1F);
  auto* line = figure->GetComponent<engine::LineRenderer>();
  EXPECT_FALSE(line->enabled());
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition(Vector3(10, 0, 0));
  auto* agent = figure->GetComponent<DynamicAgent>();
  manager->InitializePreSpawnedDynamicAgent(agent);
  agent->MoveTo(target->transform());
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(line->Positions(), (std::vector<Vector3>{Vector3(), Vector3(10, 0, 0)}));
  // Thirty frames of 0.1 s make 3 s, ample for 10 units at speed 10; on arrival the line is
  // switched off and emptied.
  for (int i = 0; i < 30; ++i) engine.Step(0.1F);
  EXPECT_FALSE(line->enabled());
  EXPECT_EQ(line->positionCount(), 0);

  GameObject* bare = Figure(false);
  engine.Step(0.1F);
  auto* walker = bare->GetComponent<DynamicAgent>();
  manager->InitializePreSpawnedDynamicAgent(walker);
  walker->MoveTo(target->transform());
  for (int i = 0; i < 30; ++i) engine.Step(0.1F);
  EXPECT_NEAR(bare->transform()->position().x, 10, 0.01);
}

class BaseCharacterTest : public ::testing::Test {
 protected:
  // The waypoints are filled in before the first frame. animator is replaced with each call, so
  // Float reads the character built last.
  BaseCharacterManager* Character(std::vector<Vector3> pWaypoints) {
    GameObject* character = GameObject::Create("Character");
    animator = character->AddComponent<engine::Animator>();
    auto* walker = character->AddComponent<BaseCharacterManager>();
    for (Vector3 point : pWaypoints) {
      GameObject* waypoint = GameObject::Create("Waypoint");
      waypoint->transform()->SetPosition(point);
      walker->WayPoints.emplace_back(waypoint->transform());
    }
    return walker;
  }
  // -99 marks a parameter that was never set, which keeps it apart from a real 0.
  float Float(const char* pName) const { return animator->GetFloat(pName).value_or(-99); }
  engine::Engine engine;
  engine::Animator* animator = nullptr;
};

// The walker keeps a target and the number of the next waypoint. An arrival makes the numbered
// waypoint the target and moves the number on, modulo the count: the first sets target 0 and
// number 1, the second target 1 and number 2, then target 2 and number 0, then target 0 and number
// 1.
TEST_F(BaseCharacterTest, TheFirstArrivalTargetsWaypointZeroAgain_ThenTheLoopWraps) {
  BaseCharacterManager* walker = Character({Vector3(0, 0, 0.1F), Vector3(0, 0, 5), Vector3(5, 0, 0)});
  engine.Step(0.1F);
  EXPECT_EQ(walker->WayPointNumber(), 1) << "within 0.2 of waypoint 0 at once";
  EXPECT_EQ(walker->Target(), walker->WayPoints[0].Get());
  EXPECT_EQ(Float("Run"), 0);
  engine.Step(0.1F);
  EXPECT_EQ(walker->Target(), walker->WayPoints[1].Get());
  EXPECT_EQ(walker->WayPointNumber(), 2);
  engine.Step(0.1F);
  EXPECT_EQ(Float("Run"), 1) << "walking toward waypoint 1";
  walker->transform()->SetPosition(Vector3(0, 0, 5));
  engine.Step(0.1F);
  walker->transform()->SetPosition(Vector3(5, 0, 0));
  engine.Step(0.1F);
  EXPECT_EQ(walker->WayPointNumber(), 1) << "wrapped after the last waypoint";
}

TEST_F(BaseCharacterTest, OneWaypointStands_NoneStands_AndFacingTheTargetKeepsTheTurn) {
  BaseCharacterManager* single = Character({Vector3(0, 0, 0)});
  for (int i = 0; i < 3; ++i) {
    engine.Step(0.1F);
    EXPECT_EQ(Float("Run"), 0);
  }
  Character({});
  engine.Step(0.1F);  // no waypoints: no modulo by zero, it stands
  EXPECT_EQ(Float("Run"), -99);
  (void)single;

  BaseCharacterManager* turner = Character({Vector3(0, 0, 0), Vector3(10, 0, 0)});
  engine.Step(0.1F);
  engine.Step(0.1F);
  engine.Step(0.1F);  // facing +z, the target to the right
  // Each frame closes a tenth of the gap to 1: 0 + 0.1 * 1 = 0.1, then 0.1 + 0.1 * 0.9 = 0.19.
  EXPECT_NEAR(Float("Turn"), 0.1F, 1e-6);
  engine.Step(0.1F);
  EXPECT_NEAR(Float("Turn"), 0.19F, 1e-6);
  // Now the target is straight ahead and the direction is 0. Easing toward 0 would give 0.19 -
  // 0.019 = 0.171, but the value is left as it is.
  turner->transform()->SetRotation(engine::Quaternion::LookRotation(Vector3(1, 0, 0)));
  engine.Step(0.1F);
  EXPECT_NEAR(Float("Turn"), 0.19F, 1e-6) << "facing the target: no decay";
  // The sign matches the up component of the cross product: +z cross +x points up, so a target on
  // the right gives 1.
  EXPECT_EQ(BaseCharacterManager::AngleDir(Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3::up()), 1);
  EXPECT_EQ(BaseCharacterManager::AngleDir(Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3::up()), -1);
  EXPECT_EQ(BaseCharacterManager::AngleDir(Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3::up()), 0);
}

}  // namespace
}  // namespace vyk::quillon
