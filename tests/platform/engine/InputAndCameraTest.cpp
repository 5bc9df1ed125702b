// The engine's input layer, the transform's changed flag and look rotation, cameras and the
// virtual-camera brain, the animator and the vibration counter.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { engine = std::make_unique<Engine>(); }
  void Frame(std::vector<TouchPoint> pFingers) {
    Input::SetTouches(std::move(pFingers));
    engine->Step(1.0f / 30);
  }
  std::unique_ptr<Engine> engine;
};

TEST_F(InputTest, FedFingersBecomeTheNextFramesTouchesWithDerivedPhasesAndMovements) {
  Input::SetTouches({{7, 10, 20}});
  EXPECT_EQ(Input::touchCount(), 0) << "fed touches wait for the next frame";
  engine->Step(1.0f / 30);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetTouch(0).deltaPosition == Vector2(0, 0));

  engine->Step(1.0f / 30);  // the same set stays in force
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Frame({{3, 0, 0}, {7, 13, 16}});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_TRUE(Input::GetTouch(1).deltaPosition == Vector2(3, -4));

  Frame({{3, 0, 0}});
  ASSERT_EQ(Input::touchCount(), 1);
  Frame({{7, 13, 16}});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "a finger lifted and put down again starts anew";
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "an index out of range reads a default touch";
  EXPECT_EQ(Input::GetTouch(-1).fingerId, 0);
}

TEST_F(InputTest, MouseAndAxesArePlainValuesAndTheStateDiesWithTheEngine) {
  EXPECT_FALSE(Input::mousePresent());
  EXPECT_TRUE(Input::multiTouchEnabled());
  Input::SetMousePresent(true);
  Input::SetMouseButton(1, true);
  Input::SetMouseButton(9, true);
  Input::SetMousePosition({4, 5, 6});
  Input::SetAxis("Mouse ScrollWheel", 0.5f);
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(9));
  EXPECT_TRUE(Input::mousePosition() == Vector3(4, 5, 0));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);

  engine.reset();
  EXPECT_FALSE(Input::mousePresent()) << "no engine: nothing pressed";
  EXPECT_EQ(Input::touchCount(), 0);
  engine = std::make_unique<Engine>();
  EXPECT_FALSE(Input::GetMouseButton(1)) << "a new engine starts with no input";
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

using TransformChangeTest = InputTest;

TEST_F(TransformChangeTest, TheChangedFlagIsSetByEveryPlacementChangeAndReachesTheChildren) {
  auto* parent = GameObject::Create("Parent");
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  EXPECT_TRUE(parent->transform()->hasChanged()) << "set when made";
  struct Change {
    const char* name;
    void (*apply)(Transform*);
  };
  const Change changes[] = {
      {"local position", [](Transform* t) { t->SetLocalPosition({1, 0, 0}); }},
      {"local rotation", [](Transform* t) { t->SetLocalRotation(Quaternion::Euler(0, 10, 0)); }},
      {"local scale", [](Transform* t) { t->SetLocalScale({2, 2, 2}); }},
      {"position", [](Transform* t) { t->SetPosition({0, 3, 0}); }},
      {"rotation", [](Transform* t) { t->SetRotation(Quaternion::identity()); }},
      {"look at", [](Transform* t) { t->LookAt({5, 5, 5}); }},
  };
  for (const auto& c : changes) {
    parent->transform()->SetHasChanged(false);
    child->transform()->SetHasChanged(false);
    c.apply(parent->transform());
    EXPECT_TRUE(parent->transform()->hasChanged()) << c.name;
    EXPECT_TRUE(child->transform()->hasChanged()) << c.name << " reaches the child";
  }
  parent->transform()->SetHasChanged(false);
  child->transform()->SetHasChanged(false);
  child->transform()->SetLocalPosition({0, 1, 0});
  EXPECT_FALSE(parent->transform()->hasChanged()) << "a child's change does not reach its parent";
  engine->Step(1.0f / 30);
  EXPECT_TRUE(child->transform()->hasChanged()) << "only cleared by hand";
}

TEST(QuaternionTest, LookRotationTurnsTheForwardAxisOntoTheDirection) {
  struct Case {
    Vector3 forward;
    Vector3 up;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
      {{1, 2, 3}, {0, 1, 0}}, {{0, 1, 0}, {0, 1, 0}},  {{-3, -1, 0.5f}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(q * Vector3::forward() == c.forward.normalized()) << ToString(c.forward) << " -> " << ToString(q);
    // Up stays in the plane of forward and the asked-for up, on its side (unless parallel).
    const Vector3 up = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0.0f, 1e-5);
    if (Vector3::Cross(c.up, c.forward).sqrMagnitude() > 1e-6f) {
      EXPECT_GT(Vector3::Dot(up, c.up), 0.0f) << ToString(c.forward);
    }
  }
  EXPECT_TRUE(Quaternion::LookRotation({0, 0, 0}) == Quaternion::identity());
  EXPECT_TRUE(Quaternion::LookRotation({1, 0, 0}) == Quaternion::Euler(0, 90, 0));
}

using DeviceStandInsTest = InputTest;

TEST_F(DeviceStandInsTest, CamerasAreListedWhileEnabledAndActiveInCreationOrder) {
  auto* a = GameObject::Create("A")->AddComponent<Camera>();
  auto* b = GameObject::Create("B")->AddComponent<Camera>();
  auto* c = GameObject::Create("C")->AddComponent<Camera>();
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, b, c}));
  b->SetEnabled(false);
  c->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a}));
}

TEST_F(DeviceStandInsTest, TheBrainFollowsTheVirtualCameraSwitchedOnLast) {
  auto* brain = GameObject::Create("Main")->AddComponent<VirtualCameraBrain>();
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  auto* first = GameObject::Create("First")->AddComponent<VirtualCamera>();
  auto* second = GameObject::Create("Second")->AddComponent<VirtualCamera>();
  EXPECT_EQ(brain->ActiveVirtualCamera(), second);
  first->SetEnabled(false);
  first->SetEnabled(true);
  EXPECT_EQ(brain->ActiveVirtualCamera(), first);
  first->SetEnabled(false);
  EXPECT_EQ(brain->ActiveVirtualCamera(), second);
}

TEST_F(DeviceStandInsTest, AnimatorRecordsTriggersAndVibrationsAreCountedPerEngine) {
  auto* animator = GameObject::Create("Animated")->AddComponent<Animator>();
  animator->SetTrigger("Hit");
  animator->SetTrigger("Hit");
  EXPECT_EQ(animator->triggers(), (std::vector<std::string>{"Hit", "Hit"}));
  Handheld::Vibrate();
  Handheld::Vibrate();
  EXPECT_EQ(Handheld::vibrationCount(), 2);
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_EQ(Handheld::vibrationCount(), 0);
}

}  // namespace
}  // namespace vyk::engine
