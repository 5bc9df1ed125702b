// The engine's input layer, the transform's changed flag and look rotation, cameras and the
// virtual-camera brain, the animator and the vibration counter.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

// Each test gets a fresh Engine, while Input, GameObject and Handheld are reached through static
// calls that take no engine. Making the engine in SetUp is therefore what keeps one test's
// fingers, objects and counters out of the next. The two aliases further down reuse this fixture
// under other suite names.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { engine = std::make_unique<Engine>(); }
  // Feeds the complete set of fingers and runs one frame. The list replaces the previous one, so a
  // finger left out of it counts as lifted.
  void Frame(std::vector<TouchPoint> pFingers) {
    Input::SetTouches(std::move(pFingers));
    engine->Step(1.0f / 30);
  }
  std::unique_ptr<Engine> engine;
};

// Phases and movements come from matching fingers by id between one frame and the next, so the
// test changes both the order and the membership of the set.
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

  // Finger 7 slides from index 0 to index 1 here and is still recognised by its id. Its movement
  // is (13 - 10, 16 - 20) = (3, -4), while finger 3, not seen before, begins.
  Frame({{3, 0, 0}, {7, 13, 16}});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_TRUE(Input::GetTouch(1).deltaPosition == Vector2(3, -4));

  // Only finger 3 is listed in this frame: the lifted finger 7 leaves no entry behind, and its
  // last position is forgotten. That is why it reads as Began below, although it returns to the
  // very spot where it was lifted.
  Frame({{3, 0, 0}});
  ASSERT_EQ(Input::touchCount(), 1);
  Frame({{7, 13, 16}});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "a finger lifted and put down again starts anew";
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "an index out of range reads a default touch";
  EXPECT_EQ(Input::GetTouch(-1).fingerId, 0);
}

// Unlike touches, the mouse buttons, position and axes set here can be read at once, without a
// Step in between.
TEST_F(InputTest, MouseAndAxesArePlainValuesAndTheStateDiesWithTheEngine) {
  EXPECT_FALSE(Input::mousePresent());
  EXPECT_TRUE(Input::multiTouchEnabled());
  Input::SetMousePresent(true);
  Input::SetMouseButton(1, true);
  // Button 9 does not exist: setting it is ignored and reading it gives false, with no error in
  // either direction.
  Input::SetMouseButton(9, true);
  // The z of 6 is dropped, so the position reads back as (4, 5, 0).
  Input::SetMousePosition({4, 5, 6});
  Input::SetAxis("Mouse ScrollWheel", 0.5f);
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(9));
  EXPECT_TRUE(Input::mousePosition() == Vector3(4, 5, 0));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.5f);
  // An axis that was never set reads 0, just like one at rest.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);

  // The input state belongs to the engine. With the engine gone, the static getters still answer,
  // with their resting values, and the engine made next does not inherit button 1 or the wheel
  // value.
  engine.reset();
  EXPECT_FALSE(Input::mousePresent()) << "no engine: nothing pressed";
  EXPECT_EQ(Input::touchCount(), 0);
  engine = std::make_unique<Engine>();
  EXPECT_FALSE(Input::GetMouseButton(1)) << "a new engine starts with no input";
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

// A release is queued like a touch: the first Step makes it readable and the second clears it.
// Code that looks for it has to run in that one frame.
TEST_F(InputTest, AReleasedMouseButtonIsUpForTheOneFrameThatFollows) {
  Input::SetMouseButtonUp(0);
  Input::SetMouseButtonUp(7);  // no such button: nothing
  EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "not before the next frame";
  engine->Step(1.0f / 30);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButtonUp(7));
  engine->Step(1.0f / 30);
  EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "used up by its frame";
}

using TransformChangeTest = InputTest;

// The flag belongs to each transform, but a parent's change also moves its children in the world,
// so it has to spread down the tree and not up.
TEST_F(TransformChangeTest, TheChangedFlagIsSetByEveryPlacementChangeAndReachesTheChildren) {
  auto* parent = GameObject::Create("Parent");
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  EXPECT_TRUE(parent->transform()->hasChanged()) << "set when made";
  struct Change {
    const char* name;
    void (*apply)(Transform*);
  };
  // Each entry sets a value that differs from what the entries before it left behind, for instance
  // identity after the 10 degree turn. The table thus says nothing about assigning an equal value.
  // The lambdas capture nothing, which lets them convert to plain function pointers.
  const Change changes[] = {
      {"local position", [](Transform* t) { t->SetLocalPosition({1, 0, 0}); }},
      {"local rotation", [](Transform* t) { t->SetLocalRotation(Quaternion::Euler(0, 10, 0)); }},
      {"local scale", [](Transform* t) { t->SetLocalScale({2, 2, 2}); }},
      {"position", [](Transform* t) { t->SetPosition({0, 3, 0}); }},
      {"rotation", [](Transform* t) { t->SetRotation(Quaternion::identity()); }},
      {"look at", [](Transform* t) { t->LookAt({5, 5, 5}); }},
  };
  for (const auto& c : changes) {
    // Both flags must be cleared before each change: they stay set until someone clears them, so
    // one left over from the previous entry would satisfy the checks below.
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
  // A frame passing leaves the flag alone, so whoever reacts to it must reset it, or it will react
  // again in every frame.
  engine->Step(1.0f / 30);
  EXPECT_TRUE(child->transform()->hasChanged()) << "only cleared by hand";
}

TEST(QuaternionTest, LookRotationTurnsTheForwardAxisOntoTheDirection) {
  struct Case {
    Vector3 forward;
    Vector3 up;
  };
  // The set covers an axis, the opposite direction, a slanted vector that is not of unit length,
  // and a forward parallel to up, where the two vectors leave the roll undetermined.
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
    // The cross product vanishes when forward and up are parallel, as for (0, 1, 0) with (0, 1,
    // 0), and then there is no side for up to lie on. For (1, 2, 3) it is (3, 0, -1), squared
    // length 10, so the side is checked.
    if (Vector3::Cross(c.up, c.forward).sqrMagnitude() > 1e-6f) {
      EXPECT_GT(Vector3::Dot(up, c.up), 0.0f) << ToString(c.forward);
    }
  }
  // A zero direction cannot be normalised and gives the identity instead.
  EXPECT_TRUE(Quaternion::LookRotation({0, 0, 0}) == Quaternion::identity());
  // A positive turn of 90 degrees about y takes +z onto +x, which fixes the left-handed sense of
  // rotation.
  EXPECT_TRUE(Quaternion::LookRotation({1, 0, 0}) == Quaternion::Euler(0, 90, 0));
}

using DeviceStandInsTest = InputTest;

TEST_F(DeviceStandInsTest, CamerasAreListedWhileEnabledAndActiveInCreationOrder) {
  auto* a = GameObject::Create("A")->AddComponent<Camera>();
  auto* b = GameObject::Create("B")->AddComponent<Camera>();
  auto* c = GameObject::Create("C")->AddComponent<Camera>();
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, b, c}));
  // Two separate ways out of the list: b's component is switched off, while c keeps its component
  // enabled and its object goes inactive.
  b->SetEnabled(false);
  c->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a}));
}

// A 200 x 100 screen (aspect 2) and a 90 degree field of view: tan(45) = 1, so the viewport's
// right edge leaves the camera at 2 units across per unit ahead, its top edge at 1 up.
TEST_F(DeviceStandInsTest, CameraRaysAndScreenPointsFollowTheViewGeometry) {
  // The resolution is changed through static calls, so the size found here is kept and put back at
  // the end for the tests that follow.
  const int width = Screen::width();
  const int height = Screen::height();
  Screen::SetResolution(200, 100);
  auto* camera = GameObject::Create("Eye")->AddComponent<Camera>();
  camera->fieldOfView = 90.0f;
  camera->transform()->SetPosition({0, 10, 0});
  // Pitching by 90 degrees turns forward to -y and the camera's up to +z, while right stays +x.
  // Moving up in the viewport therefore moves the hit point along +z on the ground.
  camera->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // looking straight down
  EXPECT_EQ(camera->pixelWidth(), 200);
  EXPECT_EQ(camera->aspect(), 2.0f);
  const Plane ground(Vector3::up(), Vector3::zero());
  struct Case {
    Vector3 viewport;
    Vector3 ground;  // where the ray meets y = 0
  };
  // From a height of 10, the right edge lands at 2 * 10 = 20 on x and the top edge at 1 * 10 = 10
  // on z, so the corner (1, 1) meets the ground at (20, 0, 10).
  const Case cases[] = {{{0.5f, 0.5f, 0}, {0, 0, 0}},   {{1, 0.5f, 0}, {20, 0, 0}},  {{0, 0.5f, 0}, {-20, 0, 0}},
                        {{0.5f, 1, 0}, {0, 0, 10}},    {{0.5f, 0, 0}, {0, 0, -10}}, {{1, 1, 0}, {20, 0, 10}}};
  for (const Case& c : cases) {
    const Ray ray = camera->ViewportPointToRay(c.viewport);
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-6f);
    float distance = 0;
    ASSERT_TRUE(ground.Raycast(ray, distance)) << ToString(c.viewport);
    const Vector3 hit = ray.GetPoint(distance);
    EXPECT_NEAR(hit.x, c.ground.x, 1e-4f) << ToString(c.viewport);
    EXPECT_NEAR(hit.y, 0.0f, 1e-4f) << ToString(c.viewport);
    EXPECT_NEAR(hit.z, c.ground.z, 1e-4f) << ToString(c.viewport);
    // The way back: ground point (20, 0, 0) becomes pixel (200, 50). Its z is the depth along the
    // viewing axis and not the length of the ray, so the corner (20, 0, 10) also has depth 10,
    // though it is about 24.5 units away.
    const Vector3 screen = camera->WorldToScreenPoint(c.ground);
    EXPECT_NEAR(screen.x, c.viewport.x * 200, 1e-3f) << ToString(c.viewport);
    EXPECT_NEAR(screen.y, c.viewport.y * 100, 1e-3f) << ToString(c.viewport);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f) << "the depth in front of the camera";
    const Ray fromScreen = camera->ScreenPointToRay({c.viewport.x * 200, c.viewport.y * 100, 0});
    // The dot product of two unit vectors is 1 only when they point the same way, so pixel and
    // viewport input have to give the same ray direction.
    EXPECT_NEAR(Vector3::Dot(fromScreen.direction, ray.direction), 1.0f, 1e-6f);
  }
  const Ray near = camera->ViewportPointToRay({0.5f, 0.5f, 0});
  EXPECT_NEAR(near.origin.y, 10.0f - camera->nearClipPlane, 1e-5f) << "rays start on the near plane";
  // The camera looks down from y = 10, so a point at y = 20 lies 10 units behind it. The sign of z
  // is what tells callers that the pixel is not in view.
  EXPECT_LT(camera->WorldToScreenPoint({0, 20, 0}).z, 0.0f) << "behind the camera";
  Screen::SetResolution(width, height);
}

// A camera drawing into the right half of a 200 x 100 screen, its lower 80 rows: its own aspect
// (100 / 80) shapes the view, and screen points are pixels of the whole screen.
TEST_F(DeviceStandInsTest, ACamerasViewportRectangleIsItsPartOfTheScreen) {
  const int width = Screen::width();
  const int height = Screen::height();
  Screen::SetResolution(200, 100);
  auto* camera = GameObject::Create("Eye")->AddComponent<Camera>();
  EXPECT_EQ(camera->rect().width, 1.0f) << "the whole screen by default";
  EXPECT_EQ(camera->rect().height, 1.0f);
  camera->fieldOfView = 90.0f;
  camera->transform()->SetPosition({0, 10, 0});
  camera->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // looking straight down
  // Pixels are divided by the screen size: (100, 0, 100, 80) on 200 x 100 becomes the normalised
  // rectangle (0.5, 0, 0.5, 0.8).
  camera->SetPixelRect(Rect{100, 0, 100, 80});
  EXPECT_FLOAT_EQ(camera->rect().x, 0.5f);
  EXPECT_FLOAT_EQ(camera->rect().height, 0.8f);
  EXPECT_EQ(camera->pixelWidth(), 100);
  EXPECT_EQ(camera->pixelHeight(), 80);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.25f);
  const Plane ground(Vector3::up(), Vector3::zero());
  // The viewport's right edge: 1.25 units across per unit ahead, 10 units down.
  const Ray right = camera->ViewportPointToRay({1, 0.5f, 0});
  float distance = 0;
  ASSERT_TRUE(ground.Raycast(right, distance));
  EXPECT_NEAR(right.GetPoint(distance).x, 12.5f, 1e-4f);
  // The middle of the camera's part is screen pixel (150, 40).
  const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
  // The rectangle's offset is added to the middle of its own size: 100 + 100 / 2 = 150 and 0 + 80
  // / 2 = 40.
  EXPECT_NEAR(centre.x, 150.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 40.0f, 1e-3f);
  const Ray fromScreen = camera->ScreenPointToRay({150, 40, 0});
  EXPECT_NEAR(Vector3::Dot(fromScreen.direction, Vector3::down()), 1.0f, 1e-6f);
  // The rectangle follows a change of resolution; it is kept normalised.
  Screen::SetResolution(400, 200);
  // The same fractions on the larger screen: 0.5 * 400 = 200 and 0.8 * 200 = 160.
  EXPECT_FLOAT_EQ(camera->pixelRect().x, 200.0f);
  EXPECT_FLOAT_EQ(camera->pixelRect().height, 160.0f);
  // It is clipped to the screen; a negative or non-finite side leaves it empty there.
  struct Case {
    const char* what;
    Rect set;
    Rect kept;
  };
  // Clipping works on the edges: x from -0.5 to 0.5 is cut to 0 to 0.5, so the width shrinks along
  // with the moved corner. A bad value empties only its own axis, and the height of 1 survives
  // both the negative width and the x that is not a number.
  const Case cases[] = {
      {"past the right and top edges", {0.75f, 0.5f, 1.0f, 1.0f}, {0.75f, 0.5f, 0.25f, 0.5f}},
      {"left of and below the screen", {-0.5f, -0.25f, 1.0f, 0.5f}, {0.0f, 0.0f, 0.5f, 0.25f}},
      {"a negative width", {0.5f, 0.0f, -0.25f, 1.0f}, {0.5f, 0.0f, 0.0f, 1.0f}},
      {"not a number", {std::nanf(""), 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    camera->SetRect(c.set);
    const Rect kept = camera->rect();
    EXPECT_FLOAT_EQ(kept.x, c.kept.x) << c.what;
    EXPECT_FLOAT_EQ(kept.y, c.kept.y) << c.what;
    EXPECT_FLOAT_EQ(kept.width, c.kept.width) << c.what;
    EXPECT_FLOAT_EQ(kept.height, c.kept.height) << c.what;
  }
  // With no width or height the ratio would be 0 / 0, so aspect() falls back to 1.
  camera->SetRect(Rect{0, 0, 0, 0});
  EXPECT_EQ(camera->aspect(), 1.0f) << "an empty viewport has no shape to divide by";
  Screen::SetResolution(width, height);
}

TEST(PlaneTest, ARaycastReportsTheDistanceAndWhetherThePlaneLiesAhead) {
  // The normal is given with length 3 and still yields true distances, so it is normalised on the
  // way in. Of the point (5, 2, 7) only y matters for a level plane.
  const Plane ground(Vector3::up() * 3.0f, Vector3{5, 2, 7});  // y = 2
  float distance = -1;
  // The direction is normalised too: from y = 10 down to y = 2 is 8 units, where counting in steps
  // of (0, -2, 0) would give 4.
  EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -2, 0}), distance));
  EXPECT_FLOAT_EQ(distance, 8.0f);
  // The distance is written even when the answer is false: negative for a plane behind, 0 for a
  // parallel one. Callers must look at the result before using it.
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), distance)) << "the plane is behind";
  EXPECT_FLOAT_EQ(distance, -8.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), distance)) << "parallel";
  EXPECT_EQ(distance, 0.0f);
  EXPECT_TRUE(Ray({1, 1, 1}, {0, 0, 4}).GetPoint(2) == Vector3(1, 1, 3));
}

TEST_F(DeviceStandInsTest, TheBrainFollowsTheVirtualCameraSwitchedOnLast) {
  auto* brain = GameObject::Create("Main")->AddComponent<VirtualCameraBrain>();
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  auto* first = GameObject::Create("First")->AddComponent<VirtualCamera>();
  auto* second = GameObject::Create("Second")->AddComponent<VirtualCamera>();
  // Being created already counts as being switched on, so the camera added later wins.
  EXPECT_EQ(brain->ActiveVirtualCamera(), second);
  // Switching off and on again renews first's place and puts it ahead of second, which stayed
  // enabled throughout.
  first->SetEnabled(false);
  first->SetEnabled(true);
  EXPECT_EQ(brain->ActiveVirtualCamera(), first);
  // Once the latest camera goes off, the brain falls back to the one that is still enabled instead
  // of to none.
  first->SetEnabled(false);
  EXPECT_EQ(brain->ActiveVirtualCamera(), second);
}

TEST_F(DeviceStandInsTest, AnimatorRecordsTriggersAndVibrationsAreCountedPerEngine) {
  auto* animator = GameObject::Create("Animated")->AddComponent<Animator>();
  animator->SetTrigger("Hit");
  // Repeated triggers are kept as separate entries in call order, so a test can count them.
  animator->SetTrigger("Hit");
  EXPECT_EQ(animator->triggers(), (std::vector<std::string>{"Hit", "Hit"}));
  Handheld::Vibrate();
  Handheld::Vibrate();
  EXPECT_EQ(Handheld::vibrationCount(), 2);
  // The old engine is destroyed before the new one is made, and the count of 2 goes with it.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_EQ(Handheld::vibrationCount(), 0);
}

}  // namespace
}  // namespace vyk::engine
