/*
 * Checks rotation conventions, parent and child placement, sibling order and hierarchy lookups on
 * live transforms. Positions and scales are compared with a small tolerance, because quarter turns
 * in floating point do not come out exact. Most placement cases share one parent, at (10,0,0),
 * turned 90 degrees about y and scaled by 2, so the same point (10,0,-2) in the world and (1,0,0)
 * under the parent recurs. Order checks turn the children into a list of names and compare the
 * whole list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Math.h"

namespace vyk::engine::testing {
namespace {

using ::testing::ElementsAre;

// Compares each component on its own, so a failure shows which axis is off.
void ExpectNear(Vector3 pActual, Vector3 pExpected) {
  EXPECT_NEAR(pActual.x, pExpected.x, 1e-5f);
  EXPECT_NEAR(pActual.y, pExpected.y, 1e-5f);
  EXPECT_NEAR(pActual.z, pExpected.z, 1e-5f);
}

// Walks the children by index, so the result shows their sibling order as well as which ones are
// there.
std::vector<std::string> Names(const Transform* pParent) {
  std::vector<std::string> out;
  for (int i = 0; i < pParent->childCount(); ++i) out.push_back(pParent->GetChild(i)->gameObject()->name());
  return out;
}

using TransformTest = EngineTest;

TEST(MathTest, RotationsFollowTheEngineConventions) {
  // A quarter turn about y takes +x to -z (left-handed, y up).
  ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3(1, 0, 0), {0, 0, -1});
  // Euler applies z, then x, then y: (0,0,1) -> z-turn leaves it, x by 90 -> (0,-1,0), y leaves it.
  ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3(0, 0, 1), {0, -1, 0});
  // z by 90 takes +x to +y; then y by 90 leaves +y.
  ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3(1, 0, 0), {0, 1, 0});
  // Turning a vector and then applying the inverse must give it back; three different angles make
  // sure that no axis is left out.
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(90, Vector3::up())), 90.0f, 1e-3f);
  // Vector equality is approximate: a difference of about 0.000001 counts as equal, one of 0.001
  // does not. Equality checks on vectors elsewhere inherit this tolerance.
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
}

TEST_F(TransformTest, WorldPlacementComposesParentPositionRotationAndScale) {
  auto* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalRotation(Quaternion::AngleAxis(90, Vector3::up()));
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("Child");
  child->transform()->SetLocalPosition({1, 0, 0});

  // Keeping local values: (1,0,0) turned to (0,0,-1), doubled, moved by (10,0,0).
  child->transform()->SetParent(parent->transform(), false);
  ExpectNear(child->transform()->position(), {10, 0, -2});
  ExpectNear(child->transform()->localPosition(), {1, 0, 0});
  ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
  ExpectNear(child->transform()->rotation() * Vector3(1, 0, 0), {0, 0, -1});
  // The way back undoes the steps in reverse: subtracting (10,0,0) leaves (0,0,-2), turning back
  // gives (2,0,0), and halving gives (1,0,0).
  ExpectNear(parent->transform()->InverseTransformPoint({10, 0, -2}), {1, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementWhenAsked) {
  auto* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalRotation(Quaternion::AngleAxis(90, Vector3::up()));
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("Child");
  // Places the unparented child where local (1,0,0) under this parent would lie, so the expected
  // local position is easy to see.
  child->transform()->SetLocalPosition({10, 0, -2});

  child->transform()->SetParent(parent->transform(), true);
  ExpectNear(child->transform()->position(), {10, 0, -2});
  ExpectNear(child->transform()->localPosition(), {1, 0, 0});
  // To keep a world scale of 1 under a parent scaled by 2, the local scale becomes 1 / 2 = 0.5.
  ExpectNear(child->transform()->localScale(), {0.5f, 0.5f, 0.5f});
  ExpectNear(child->transform()->lossyScale(), {1, 1, 1});
  // World rotation stays the identity: local is the parent's inverse.
  ExpectNear(child->transform()->rotation() * Vector3(1, 0, 0), {1, 0, 0});
  // The parent's turn takes +x to -z, so its inverse takes +x to +z.
  ExpectNear(child->transform()->localRotation() * Vector3(1, 0, 0), {0, 0, 1});

  // Back to the root, keeping world placement again.
  child->transform()->SetParent(nullptr);
  // The second argument was left out, and the result shows that the default keeps the world
  // placement.
  ExpectNear(child->transform()->localPosition(), {10, 0, -2});
  ExpectNear(child->transform()->localScale(), {1, 1, 1});

  // Setting the world position under a parent moves the local one.
  child->transform()->SetParent(parent->transform(), false);
  // This is the parent's own position, so the child's local offset becomes zero.
  child->transform()->SetPosition({10, 0, 0});
  ExpectNear(child->transform()->localPosition(), {0, 0, 0});
}

TEST_F(TransformTest, SiblingIndicesFollowReparentingAndMoves) {
  auto* parent = GameObject::Create("P");
  // Each child is appended behind the earlier ones and leaves the list of roots, so only P is left
  // there when D is created.
  for (const char* name : {"A", "B", "C"}) GameObject::Create(name)->transform()->SetParent(parent->transform());
  auto* d = GameObject::Create("D");
  EXPECT_EQ(d->transform()->GetSiblingIndex(), 1);  // roots: P, D
  d->transform()->SetParent(parent->transform());
  EXPECT_THAT(Names(parent->transform()), ElementsAre("A", "B", "C", "D"));
  EXPECT_EQ(d->transform()->GetSiblingIndex(), 3);

  d->transform()->SetAsFirstSibling();
  EXPECT_THAT(Names(parent->transform()), ElementsAre("D", "A", "B", "C"));
  // B is taken out first, leaving D, A, C, and then goes in at the last place.
  parent->transform()->Find("B")->SetSiblingIndex(99);  // clamped to the end
  EXPECT_THAT(Names(parent->transform()), ElementsAre("D", "A", "C", "B"));

  // Re-parenting into the same parent keeps the place.
  parent->transform()->Find("A")->SetParent(parent->transform());
  EXPECT_THAT(Names(parent->transform()), ElementsAre("D", "A", "C", "B"));

  Transform* c = parent->transform()->Find("C");
  // Detaching appends C to the roots, behind P, and closes the gap among its former siblings: B
  // moves from index 3 to 2.
  c->SetParent(nullptr);
  EXPECT_THAT(Names(parent->transform()), ElementsAre("D", "A", "B"));
  EXPECT_EQ(c->GetSiblingIndex(), 1);  // roots: P, C
  EXPECT_EQ(parent->transform()->Find("B")->GetSiblingIndex(), 2);
}

TEST_F(TransformTest, RefusesCyclesAndFindsByPath) {
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B");
  auto* c = GameObject::Create("C");
  b->transform()->SetParent(a->transform());
  c->transform()->SetParent(b->transform());

  // C already lies below A through B, so this would close a loop. The call is refused with one
  // logged error and A stays a root.
  a->transform()->SetParent(c->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_EQ(errors.size(), 1u);
  a->transform()->SetParent(a->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);

  // The path is followed one level per slash. That it still resolves also shows that the refused
  // calls left the chain intact.
  EXPECT_EQ(a->transform()->Find("B/C"), c->transform());
  EXPECT_EQ(a->transform()->Find("B/X"), nullptr);
  EXPECT_EQ(a->transform()->Find("C"), nullptr);  // direct children only
  EXPECT_TRUE(c->transform()->IsChildOf(a->transform()));
  // A transform counts as a child of itself, so callers that need a strict descendant must rule
  // out equality separately.
  EXPECT_TRUE(c->transform()->IsChildOf(c->transform()));
  EXPECT_FALSE(a->transform()->IsChildOf(c->transform()));
}

}  // namespace
}  // namespace vyk::engine::testing
