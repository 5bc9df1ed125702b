/*
 * Checks a switch over two scene objects: SetActive(true) shows the first and hides the second,
 * and SetActive(false) does the reverse. Each test creates an Engine before its GameObjects,
 * drives the switch, then reads the objects' own flags.
 */
#include "app/services/SceneObjectSwitch.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

TEST(SceneObjectSwitchTest, ShowsOneSideAndHidesTheOther) {
  engine::Engine engine;
  auto* on = engine::GameObject::Create("On");
  auto* off = engine::GameObject::Create("Off");
  SceneObjectSwitch toggle{on, off};
  toggle.SetActive(false);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  EXPECT_FALSE(toggle.IsActive());
  toggle.SetActive(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_TRUE(toggle.IsActive());
}

TEST(SceneObjectSwitchTest, IsActiveReadsTheOwnFlagNotTheHierarchy) {
  engine::Engine engine;
  auto* parent = engine::GameObject::Create("Parent");
  auto* on = engine::GameObject::Create("On");
  on->transform()->SetParent(parent->transform());
  SceneObjectSwitch toggle{on, nullptr};
  toggle.SetActive(true);
  // Switching the parent off clears the child's activeInHierarchy but leaves its own flag set, and
  // IsActive follows that own flag.
  parent->SetActive(false);
  EXPECT_FALSE(on->activeInHierarchy());
  EXPECT_TRUE(toggle.IsActive());
}

TEST(SceneObjectSwitchTest, AMissingOrDestroyedSideIsSkipped) {
  engine::Engine engine;
  auto* on = engine::GameObject::Create("On");
  auto* off = engine::GameObject::Create("Off");
  SceneObjectSwitch toggle{on, off};
  engine::DestroyImmediate(on);
  toggle.SetActive(false);  // the destroyed side is not touched
  EXPECT_TRUE(off->activeSelf());
  toggle.SetActive(true);
  EXPECT_FALSE(off->activeSelf());
  // IsActive answers for the on side, so with that object destroyed it stays false even after
  // SetActive(true) has hidden the off side.
  EXPECT_FALSE(toggle.IsActive());
  SceneObjectSwitch empty;
  empty.SetActive(true);
  EXPECT_FALSE(empty.IsActive());
}

}  // namespace
}  // namespace vyk::quillon
