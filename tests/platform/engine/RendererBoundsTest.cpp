/*
 * Checks three things about renderers: the world box computed from the local box and the object's
 * transform, the growth of a box to enclose others, and the sorting fields. The tests that need
 * objects hold a local Engine, create a GameObject, change its MeshRenderer and read the result
 * back. Instantiate is then used to show that changed values carry over to the copy.
 */
#include <gtest/gtest.h>

#include "platform/engine/Bounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

TEST(RendererBoundsTest, TheWorldBoxEnclosesTheLocalBoxCarriedByTheTransform) {
  Engine loop;
  GameObject* object = GameObject::Create("box");
  auto* mesh = object->AddComponent<MeshRenderer>();
  mesh->localBounds = Bounds({1, 0, 0}, {2, 2, 4});  // x 0..2, y -1..1, z -2..2
  // No transform has been set yet, so the world centre equals the local one.
  EXPECT_EQ(Vector3(1, 0, 0), mesh->bounds().center);

  struct Case {
    Vector3 position;
    float yaw;
    Vector3 scale;
    Vector3 min;
    Vector3 max;
  };
  const Case cases[] = {
      {{10, 0, 0}, 0, {1, 1, 1}, {10, -1, -2}, {12, 1, 2}},
      // A quarter turn about y maps local x onto -z and local z onto x.
      {{0, 0, 0}, 90, {1, 1, 1}, {-2, -1, -2}, {2, 1, 0}},
      {{0, 5, 0}, 0, {2, 1, 0.5F}, {0, 4, -1}, {4, 6, 1}},
  };
  // One object serves all the cases, so each case sets position, rotation and scale; otherwise the
  // last case's values would leak in.
  for (const Case& c : cases) {
    object->transform()->SetPosition(c.position);
    object->transform()->SetRotation(Quaternion::Euler(0, c.yaw, 0));
    object->transform()->SetLocalScale(c.scale);
    // Third case: scaling gives x 0..4, y -1..1, z -1..1, then moving up by 5 gives y 4..6.
    const Bounds world = mesh->bounds();
    EXPECT_EQ(c.min, world.min()) << ToString(world.min());
    EXPECT_EQ(c.max, world.max()) << ToString(world.max());
  }
  // A copy keeps the box.
  GameObject* copy = Instantiate(object);
  EXPECT_EQ(Vector3(2, 2, 4), copy->GetComponent<MeshRenderer>()->localBounds.size());
}

TEST(RendererBoundsTest, EncapsulateGrowsToTheSmallestEnclosingBox) {
  Bounds box({0, 0, 0}, {2, 2, 2});
  // A box is given as centre and size, so this one spans x 4..6. The result runs from -1 to 6 and
  // takes in the gap between 1 and 4.
  box.Encapsulate(Bounds({5, 0, 0}, {2, 2, 2}));
  EXPECT_EQ(Vector3(-1, -1, -1), box.min());
  EXPECT_EQ(Vector3(6, 1, 1), box.max());
  // A point below the box moves only the lower y, from -1 to -3.
  box.Encapsulate(Vector3{0, -3, 0});
  EXPECT_EQ(Vector3(-1, -3, -1), box.min());
}

}  // namespace
}  // namespace vyk::engine

namespace vyk::engine {
namespace {

TEST(RendererSortingTest, ARendererStartsOnTheDefaultLayerAndACopyKeepsItsLayerAndOrder) {
  Engine loop;
  auto* object = GameObject::Create("mesh");
  auto* renderer = object->AddComponent<MeshRenderer>();
  EXPECT_EQ(renderer->sortingLayerName, "Default");
  EXPECT_EQ(renderer->sortingOrder, 0);
  renderer->sortingLayerName = "Effects";
  renderer->sortingOrder = -3;
  // Both fields were moved off their defaults first, so a copy that started afresh would fail
  // here.
  auto* copy = Instantiate(object)->GetComponent<MeshRenderer>();
  EXPECT_EQ(copy->sortingLayerName, "Effects");
  EXPECT_EQ(copy->sortingOrder, -3);
}

}  // namespace
}  // namespace vyk::engine
