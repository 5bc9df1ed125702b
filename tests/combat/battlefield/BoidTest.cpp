// The fixed flock member: its position taken when enabled, its place in the registry, and the
// separation push movers get from it.
#include "combat/battlefield/Boid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;
using engine::Vector3;

size_t Listed(const IBoid* pBoid) {
  const auto& list = BoidUtility::GetBoidInstances();
  return static_cast<size_t>(std::count(list.begin(), list.end(), pBoid));
}

// A mover standing still at a place, for the rules' source.
class Mover final : public IBoid {
 public:
  explicit Mover(Vector3 pPosition) { boidPosition = pPosition; }
};

TEST(BoidTest, MovedWhileEnabledItRepelsFromWhereItWasUntilEnabledAgain) {
  engine::Engine loop;
  auto* object = GameObject::Create("rock");
  object->transform()->SetPosition({3, 0, 0});
  object->SetActive(false);
  auto* boid = object->AddComponent<Boid>();
  boid->offset = {0, 1, 0};
  boid->radius = 2;
  object->SetActive(true);
  EXPECT_EQ(boid->Position(), Vector3(3, 1, 0));
  EXPECT_EQ(boid->Velocity(), Vector3());
  EXPECT_EQ(boid->Radius(), 2.0f);
  EXPECT_EQ(boid->SubBoids(), nullptr);
  EXPECT_EQ(Listed(boid), 1u);

  object->transform()->SetPosition({10, 0, 0});
  EXPECT_EQ(boid->Position(), Vector3(3, 1, 0)) << "not followed while enabled";
  auto* rule = GameObject::Create("rules")->AddComponent<Seperation>();
  const Mover mover({3, 2, 0});  // 1 above the old place
  ASSERT_TRUE(rule->IsInfluencial(mover, *boid));
  Vector3 velocity;
  rule->Influence(mover, velocity, {boid});
  EXPECT_NEAR(velocity.y, 1 + 1 + 2 - 1, 1e-5f) << "pushed up, away from the old place";

  object->SetActive(false);
  EXPECT_EQ(Listed(boid), 0u);
  object->SetActive(true);
  EXPECT_EQ(boid->Position(), Vector3(10, 1, 0));
}

TEST(BoidTest, TheRegistryHoldsItOnceAndLosesItWhenDestroyed) {
  engine::Engine loop;
  auto* object = GameObject::Create("rock");
  auto* boid = object->AddComponent<Boid>();
  BoidUtility::AddBoid(boid);  // a second registration does not list it twice
  EXPECT_EQ(Listed(boid), 1u);
  const IBoid* gone = boid;
  engine::DestroyImmediate(object);
  EXPECT_EQ(Listed(gone), 0u) << "no dangling entry after destruction";
}

}  // namespace
}  // namespace vyk::quillon
