// Birds flying a loop and objects driving back and forth along points, on hand-driven frames:
// the order of the aimed points, the move and turn of every frame, the end of aiming once
// disabled, and standing still without enough points.
#include <gtest/gtest.h>

#include <vector>

#include "base/ambience/agents/BirdAI.h"
#include "base/ambience/agents/ObjectPathFollow.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

std::vector<engine::Ref<engine::Transform>> Points(int pCount, Vector3 pAt) {
  std::vector<engine::Ref<engine::Transform>> points;
  for (int i = 0; i < pCount; ++i) {
    auto* point = GameObject::Create("point");
    point->transform()->SetPosition(pAt);
    points.emplace_back(point->transform());
  }
  return points;
}

// Frames of 0.75 s: one aiming per frame (every 0.7 s), the first in the starting frame.
template <class T>
std::vector<int> AimedIndices(engine::Engine& pEngine, T* pMover, int pAims) {
  std::vector<int> aimed;
  for (int i = 0; i < pAims; ++i) {
    aimed.push_back(pMover->currentIndex);
    pEngine.Step(0.75f);
  }
  return aimed;
}

TEST(PathPointMoverTest, ABirdLoopsAndAFollowerGoesBackAndForth) {
  engine::Engine engine;
  // Every point lies where the standing mover is: each aiming reaches its point.
  auto* bird = GameObject::Create("bird")->AddComponent<BirdAI>();
  bird->moveSpeed = 0;
  bird->pathPoints = Points(4, {});
  auto* car = GameObject::Create("car")->AddComponent<ObjectPathFollow>();
  car->moveSpeed = 0;
  car->pathPoints = Points(4, {});
  std::vector<int> birdAims;
  std::vector<int> carAims;
  for (int i = 0; i < 9; ++i) {
    birdAims.push_back(bird->currentIndex);
    carAims.push_back(car->currentIndex);
    engine.Step(0.75f);
  }
  EXPECT_EQ(birdAims, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
  EXPECT_EQ(carAims, (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 1}));
}

TEST(PathPointMoverTest, ItMovesAheadEveryFrameTurnsTowardItsAimAndKeepsNoRoll) {
  engine::Engine engine;
  auto* car = GameObject::Create("car")->AddComponent<ObjectPathFollow>();
  car->moveSpeed = 2;
  car->pathPoints = Points(1, {100, 0, 0});
  car->pathPoints.push_back(Points(1, {100, 0, 50})[0]);
  car->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
  engine.Step(0.25f);  // starts and aims: factor 4 * 0.25 = 1 faces the target at once
  engine.Step(0.25f);
  const Vector3 forward = car->transform()->rotation() * Vector3::forward();
  EXPECT_NEAR(forward.x, 1, 1e-3f);
  EXPECT_NEAR((car->transform()->rotation() * Vector3::up()).y, 1, 1e-3f) << "the roll is removed";
  const float x = car->transform()->position().x;
  engine.Step(0.25f);
  EXPECT_NEAR(car->transform()->position().x - x, 0.5f, 1e-3f);
}

TEST(PathPointMoverTest, DisabledOnceItStopsAimingForGoodButStillMoves) {
  engine::Engine engine;
  auto* bird = GameObject::Create("bird")->AddComponent<BirdAI>();
  bird->moveSpeed = 0;
  bird->pathPoints = Points(3, {});
  engine.Step(0.75f);
  EXPECT_EQ(bird->currentIndex, 1);
  bird->SetEnabled(false);
  engine.Step(0.75f);
  bird->SetEnabled(true);
  bird->moveSpeed = 1;
  const Vector3 before = bird->transform()->position();
  for (int i = 0; i < 4; ++i) engine.Step(0.75f);
  EXPECT_FALSE(bird->ContinueRoutine());
  EXPECT_EQ(bird->currentIndex, 1) << "no aiming after a re-enable";
  EXPECT_GT((bird->transform()->position() - before).magnitude(), 2.0f);
}

TEST(PathPointMoverTest, TooFewPointsStandStill_TheBirdStartsItsWingsAtARandomTime) {
  engine::Engine engine;
  auto* car = GameObject::Create("car")->AddComponent<ObjectPathFollow>();
  car->pathPoints = Points(1, {5, 0, 0});
  auto* bird = GameObject::Create("bird");
  auto* animator = bird->AddComponent<engine::Animator>();
  animator->AddState("Flap", 100.0f);
  animator->Play("Flap");
  bird->AddComponent<BirdAI>();  // no points at all
  engine::Random::InitState(3);
  engine.Step(0.5f);
  engine.Step(0.5f);
  EXPECT_EQ(car->transform()->position(), Vector3()) << "a follower needs two points";
  EXPECT_EQ(bird->transform()->position(), Vector3());
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.name, "Flap");
  EXPECT_EQ(info.fullPathHash, engine::Animator::StringToHash("Flap"));
  EXPECT_GE(info.normalizedTime, 0.0f);
  EXPECT_LE(info.normalizedTime, 1.0f + 1.0f / 100.0f);
  EXPECT_EQ(animator->playedStates().size(), 2u) << "played again once, from its random time";
}

}  // namespace
}  // namespace vyk::quillon
