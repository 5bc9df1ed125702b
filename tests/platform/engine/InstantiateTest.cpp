#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestSupport.h"

namespace vyk::engine::testing {
namespace {

using ::testing::HasSubstr;

class Crate : public Cloneable<Crate> {
 public:
  explicit Crate(int pWeight) : weight(pWeight) {}
  void Awake() override { ++awakes; }
  int weight;
  int awakes = 0;
};

class Unique : public Component {};

using InstantiateTest = EngineTest;

TEST_F(InstantiateTest, CopiesTheSubtreeWithComponentsAndPlacement) {
  auto* original = GameObject::Create("Crate");
  original->SetLayer(5);
  original->SetTag("Loot");
  original->AddComponent<Crate>(7)->weight = 9;
  original->transform()->SetLocalPosition({1, 2, 3});
  auto* lid = GameObject::Create("Lid");
  lid->transform()->SetParent(original->transform());
  lid->transform()->SetLocalPosition({0, 1, 0});
  lid->SetActive(false);

  GameObject* copy = Instantiate(original);
  EXPECT_EQ(copy->name(), "Crate(Clone)");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_TRUE(copy->CompareTag("Loot"));
  ASSERT_NE(copy->GetComponent<Crate>(), nullptr);
  EXPECT_NE(copy->GetComponent<Crate>(), original->GetComponent<Crate>());
  EXPECT_EQ(copy->GetComponent<Crate>()->weight, 9);
  // The copied counter (1, from the original's Awake) plus the copy's own Awake, once.
  EXPECT_EQ(original->GetComponent<Crate>()->awakes, 1);
  EXPECT_EQ(copy->GetComponent<Crate>()->awakes, 2);
  EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
  Transform* copiedLid = copy->transform()->Find("Lid");
  ASSERT_NE(copiedLid, nullptr);
  EXPECT_EQ(copiedLid->gameObject()->name(), "Lid");
  EXPECT_FALSE(copiedLid->gameObject()->activeSelf());
  EXPECT_EQ(copiedLid->position(), Vector3(1, 3, 3));

  // Under a parent without keeping world placement: local values are reused.
  auto* shelf = GameObject::Create("Shelf");
  shelf->transform()->SetLocalPosition({100, 0, 0});
  GameObject* placed = Instantiate(original, shelf->transform());
  EXPECT_EQ(placed->transform()->parent(), shelf->transform());
  EXPECT_EQ(placed->transform()->position(), Vector3(101, 2, 3));
  GameObject* kept = Instantiate(original, shelf->transform(), true);
  EXPECT_EQ(kept->transform()->position(), Vector3(1, 2, 3));

  // The component form returns the copy's matching component.
  Crate* copiedCrate = Instantiate(original->GetComponent<Crate>());
  ASSERT_NE(copiedCrate, nullptr);
  EXPECT_EQ(copiedCrate->weight, 9);
  EXPECT_NE(copiedCrate->gameObject(), original);
}

TEST_F(InstantiateTest, ObjectWithAnUncopyableComponentIsNotCopied) {
  auto* original = GameObject::Create("Special");
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(original->transform());
  child->AddComponent<Unique>();
  const int before = engine->ObjectCount();
  try {
    Instantiate(original);
    FAIL() << "expected a logic_error";
  } catch (const std::logic_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("Unique"));
  }
  EXPECT_EQ(engine->ObjectCount(), before);
  Frames(1);
  EXPECT_EQ(GameObject::Find("Special(Clone)"), nullptr);
}

}  // namespace
}  // namespace vyk::engine::testing
