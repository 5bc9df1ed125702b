/*
 * Checks the map camera, its chain of modifiers, the panner, the base camera and two small camera
 * components by driving engine objects through a stepped loop. Gestures and focus calls change a
 * kept view, the intent, at once; a loop step passes it through the modifiers and eases the real
 * transform towards the result. The tests therefore tell CurrentIntent, AggregatedView and the
 * transform apart. Components that need fields at wake-up are added to an inactive object that is
 * switched on afterwards. A modifier list is switched off and on once its children exist, so that
 * it gathers them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/PlayerBaseSelectionSharedData.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "log/Debug.h"
#include "map/camera/AbstractCameraController.h"
#include "map/camera/AerialCameraController.h"
#include "base/scene/BaseCameraNotifications.h"
#include "map/camera/CameraModifiersList.h"
#include "map/camera/CameraPanner.h"
#include "map/camera/MapCameraController.h"
#include "map/camera/RuntimeCameraSettings.h"
#include "map/camera/VariableContentCamera.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "binding/context/UIModelContextBase.h"
#include "tests/support/DeveloperLines.h"

namespace vyk::quillon::map {
namespace {

// Absolute tolerance for plain float arithmetic; checks that go through projection or smoothing
// pass a wider one.
constexpr float kEps = 1e-4F;

void ExpectNear(engine::Vector3 pExpected, engine::Vector3 pActual, float pEps = kEps) {
  EXPECT_NEAR(pExpected.x, pActual.x, pEps);
  EXPECT_NEAR(pExpected.y, pActual.y, pEps);
  EXPECT_NEAR(pExpected.z, pActual.z, pEps);
}

// A modifier whose result a test chooses; it writes its tag into a shared journal.
class ScriptedModifier final : public engine::Component, public ICameraModifier {
 public:
  // The tag is logged before the result is built, so a modifier whose result is later dropped
  // still appears in the journal. The shift goes into both the kept and the shown view, while each
  // bad value goes into just one of them, which reveals what the list validates.
  ViewStates Modify(const ViewStates& pViewstate, engine::Camera&) override {
    if (journal != nullptr) journal->push_back(tag);
    ViewStates result = pViewstate;
    result.Intent.ViewTarget.x += shift;
    result.Modified.ViewTarget.x += shift;
    if (badShownFieldOfView) result.Modified.FieldOfView = std::numeric_limits<float>::quiet_NaN();
    if (badKeptFieldOfView) result.Intent.FieldOfView = std::numeric_limits<float>::quiet_NaN();
    if (badDistance) result.Intent.CameraOffsetDistance = std::numeric_limits<float>::infinity();
    return result;
  }
  void ResetInterpolators(const ViewState&, engine::Camera*) override {
    if (journal != nullptr) journal->push_back("reset:" + tag);
  }

  // Not owned, and null means nothing is recorded. A test that sets it must keep the vector alive
  // while the modifier can still be called.
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  // Added to the incoming x, so shifts add up along the chain: three modifiers with 1 take x from
  // 5 to 8.
  float shift = 0.0F;
  bool badShownFieldOfView = false;
  bool badKeptFieldOfView = false;
  bool badDistance = false;
};

// Base fixture of all camera tests: fixed screen, captured warnings, and builders for cameras and
// modifier lists.
class CameraTest : public ::testing::Test {
 protected:
  // The expected numbers rest on these values: 1780 by 1000 gives the aspect ratio 1.78 used for
  // view areas and the panner's offset, and 81 dpi makes the drag's dpi factor exactly 1.
  void SetUp() override {
    engine::Screen::SetResolution(1780, 1000);
    engine::Screen::SetDpi(81.0F);
    oldSink = Debug::SetSink([this](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Warning) warnings.emplace_back(pText);
    });
  }
  // Sink, screen and input are global state that would leak into the next test. The sink also
  // captures this fixture, so it must be replaced before the fixture is destroyed.
  void TearDown() override {
    Debug::SetSink(oldSink);
    engine::Screen::ResetToDefaults();
    engine::Input::ResetInputState();
  }

  // A camera pitched down by pPitch degrees, pDistance units from the ground point pTarget.
  MapCameraController* MakeController(engine::Vector3 pTarget, float pDistance, float pPitch = 60.0F,
                                      CameraModifiersList* pList = nullptr) {
    engine::GameObject* object = engine::GameObject::Create("camera");
    const engine::Quaternion rotation = engine::Quaternion::Euler(pPitch, 0.0F, 0.0F);
    object->transform()->SetRotation(rotation);
    // Steps back from the target against the viewing direction. With pitch 60 and distance 15,
    // forward is (0, -0.866, 0.5), which puts the camera 12.99 above the target and 7.5 behind it
    // in z.
    object->transform()->SetPosition(pTarget - (rotation * engine::Vector3::forward()) * pDistance);
    object->AddComponent<engine::Camera>();
    // The list is set before the controller wakes, as a scene would hold it.
    object->SetActive(false);
    auto* controller = object->AddComponent<MapCameraController>();
    controller->modifiersList = pList;
    object->SetActive(true);
    return controller;
  }

  // The list is already active here, before it has any children, so tests switch it off and on
  // after adding them.
  CameraModifiersList* MakeList() { return engine::GameObject::Create("modifiers")->AddComponent<CameraModifiersList>(); }

  template <class T>
  T* AddChild(CameraModifiersList* pList, const std::string& pName) {
    // Creation order becomes child order, and that is the order in which the modifiers run.
    engine::GameObject* child = engine::GameObject::Create(pName);
    child->transform()->SetParent(pList->transform(), false);
    return child->AddComponent<T>();
  }

  // Declared first and so destroyed last among this fixture's members.
  engine::Engine loop;
  std::vector<std::string> warnings;
  Debug::Sink oldSink;
};

TEST_F(CameraTest, TheFirstViewComesFromTheCameraAndTheDistanceStaysInItsRange) {
  MapCameraController* controller = MakeController({50, 0, 80}, 15.0F);
  ExpectNear({50, 0, 80}, controller->CurrentIntent().ViewTarget);
  EXPECT_NEAR(15.0F, controller->CurrentIntent().CameraOffsetDistance, kEps);
  EXPECT_NEAR(60.0F, controller->CurrentIntent().FieldOfView, kEps);

  struct Case {
    float pinch;
    float distance;
  };
  // Fingers apart (positive) bring the camera closer; the clamp is hard.
  const Case cases[] = {{0.5F, 11.0F}, {1.0F, 10.0F}, {-0.25F, 12.0F}, {-2.0F, 20.0F}};
  // All cases share one controller, so each starts where the last one ended, at 8 units of
  // distance per unit of pinch: 15 - 4 = 11, then 11 - 8 = 3 clamped to 10, then 10 + 2 = 12, then
  // 12 + 16 = 28 clamped to 20.
  for (const Case& c : cases) {
    controller->PinchGestureEventHandler(c.pinch);
    EXPECT_EQ(c.distance, controller->CurrentIntent().CameraOffsetDistance) << c.pinch;
  }
  // The distance is 20 from the last case; a pinch of 1 that was not ignored would bring it to 12.
  controller->SetEnabled(false);
  controller->PinchGestureEventHandler(1.0F);
  EXPECT_EQ(20.0F, controller->CurrentIntent().CameraOffsetDistance) << "disabled: ignored";

  // A camera placed outside the range is pulled back into it.
  MapCameraController* far = MakeController({0, 0, 0}, 40.0F);
  EXPECT_EQ(20.0F, far->CurrentIntent().CameraOffsetDistance);
}

TEST_F(CameraTest, LinearDragsScaleWithDistanceAndTheVerticalAxis) {
  struct Case {
    float distance;
    float dpi;
    engine::Vector3 swipe;
    engine::Vector3 move;
  };
  // 81 / dpi * 0.01 per pixel, times distance * 0.075, 1.4 times along the screen's vertical;
  // dpi 0 counts as 150.
  const Case cases[] = {
      {10.0F, 81.0F, {10, 0, 0}, {0.075F, 0, 0}},
      {20.0F, 81.0F, {10, 0, 0}, {0.15F, 0, 0}},
      {10.0F, 81.0F, {0, 10, 0}, {0, 0, 0.105F}},
      {20.0F, 81.0F, {0, -10, 0}, {0, 0, -0.21F}},
      {10.0F, 0.0F, {10, 0, 0}, {0.0405F, 0, 0}},
      {10.0F, 162.0F, {10, 0, 0}, {0.0375F, 0, 0}},
  };
  // First row: 10 pixels * 0.01 * (10 * 0.075) = 0.075. The vertical rows multiply that by 1.4 to
  // 0.105, and dpi 0 gives 81 / 150 = 0.54, hence 0.0405. A new controller for each row keeps the
  // drags from adding up.
  for (const Case& c : cases) {
    // Set before the controller is made, so the case holds whether the dpi is read at wake-up or
    // at the drag.
    engine::Screen::SetDpi(c.dpi);
    MapCameraController* controller = MakeController({100, 0, 100}, c.distance);
    controller->CurrentPanningMode = AbstractCameraController::PanningMode::Linear;
    controller->SwipeGestureEventHandler(c.swipe);
    ExpectNear(engine::Vector3{100, 0, 100} + c.move, controller->CurrentIntent().ViewTarget, 1e-5F);
  }
  // A camera turned to look along +x moves "up the screen" along +x.
  engine::Screen::SetDpi(81.0F);
  MapCameraController* turned = MakeController({0, 0, 0}, 10.0F);
  // Turned after wake-up: the kept target stays, but the drag must take its direction from the
  // current rotation. The swipe that moved the target 0.105 along z above now moves it along x.
  turned->transform()->SetRotation(engine::Quaternion::Euler(60.0F, 90.0F, 0.0F));
  turned->CurrentPanningMode = AbstractCameraController::PanningMode::Linear;
  const engine::Vector3 before = turned->CurrentIntent().ViewTarget;
  turned->SwipeGestureEventHandler({0, 10, 0});
  ExpectNear(before + engine::Vector3{0.105F, 0, 0}, turned->CurrentIntent().ViewTarget, 1e-5F);
}

TEST_F(CameraTest, PerspectiveDragsKeepTheTouchedGroundUnderTheFinger) {
  MapCameraController* controller = MakeController({100, 0, 100}, 15.0F);
  engine::Camera* camera = controller->MainCamera();
  // Well away from the screen centre at (890, 500), so the result depends on the perspective at
  // the finger and not only on the view's centre.
  const engine::Vector3 touch{600, 300, 0};
  // The swipe carries a difference only, so the finger's position has to be supplied through the
  // input state.
  engine::Input::SetMousePosition(touch);
  // Measured before the swipe, while the camera still stands where it was at the touch.
  const engine::Vector3 grabbed = AbstractCameraController::CalculateGroundPositionAtScreenPoint(touch, camera);
  // The finger moved 3 pixels right and 2 up: the swipe is previous minus current.
  controller->SwipeGestureEventHandler({-3, -2, 0});
  // The swipe changes the kept target; the real transform has not followed yet, which is why the
  // camera is moved by hand below before the ground is measured again.
  const engine::Vector3 moved = controller->CurrentIntent().ViewTarget - engine::Vector3{100, 0, 100};
  // With the camera moved by the same amount, the grabbed ground point is under the new touch.
  camera->transform()->SetPosition(camera->transform()->position() + moved);
  ExpectNear(grabbed, AbstractCameraController::CalculateGroundPositionAtScreenPoint({603, 302, 0}, camera), 2e-3F);
  EXPECT_NE(engine::Vector3::zero(), moved);
  // The pose follows in the same frame.
  ExpectNear(controller->CurrentIntent().CameraPosition(), controller->AggregatedView().Position);
}

TEST_F(CameraTest, ACameraLookingAboveTheHorizonFindsNoGroundButThePlaneLineBehindIt) {
  MapCameraController* controller = MakeController({0, 0, 0}, 15.0F);
  engine::Transform* own = controller->transform();
  own->SetPosition({0, 10, 0});
  own->SetRotation(engine::Quaternion::Euler(-30.0F, 0.0F, 0.0F));
  // Building the controller may have logged something; from here only the ground miss is counted.
  warnings.clear();
  EXPECT_EQ(engine::Vector3::zero(),
            AbstractCameraController::CalculateGroundPositionAtScreenPoint({890, 500, 0}, controller->MainCamera()));
  // The expected count goes through DevLines, and the loop below checks the text of however many
  // warnings there are, even none.
  ASSERT_EQ(::vyk::testing::DevLines(1U), warnings.size());
  // A miss returns the zero vector, which is also a valid ground point at the origin. The warning
  // tells the two apart.
  for (const auto& warning : warnings) EXPECT_EQ(AbstractCameraController::GROUND_MISS_WARNING, warning);
  // Forward (0, 0.5, 0.866): the plane is 20 units behind along the line.
  const engine::Vector3 behind = AbstractCameraController::GetPointOnPlane(
      AbstractCameraController::GroundPlane(), engine::Ray(own->position(), own->rotation() * engine::Vector3::forward()));
  // Height 10 and an upward slope of 0.5 give 10 + 0.5t = 0, so t = -20 and z = -20 * 0.8660254 =
  // -17.3205. The line is followed backwards, where a ray alone would find no hit.
  ExpectNear({0, 0, -17.320508F}, behind);
  // Without a camera the answer is again the zero vector, not a crash.
  EXPECT_EQ(engine::Vector3::zero(), AbstractCameraController::CalculateGroundPositionAtScreenPoint({1, 1, 0}, nullptr));
}

TEST_F(CameraTest, StraightDownTheViewAreaIsCentredOnTheGroundPointAndFocusMovesTheKeptTarget) {
  MapCameraController* controller = MakeController({300, 0, 200}, 10.0F, 90.0F);
  // The area is a rectangle on the ground: its y and height run along world z, so the centre's y
  // is compared with the target's z of 200.
  const engine::Rect area = controller->GetViewArea();
  // Vertical fov 60 at height 10: half height 10 * tan 30 = 5.7735, half width * 1.78.
  EXPECT_NEAR(300.0F, area.x + area.width * 0.5F, kEps);
  EXPECT_NEAR(200.0F, area.y + area.height * 0.5F, kEps);
  EXPECT_NEAR(2 * 5.7735027F, area.height, 1e-3F);
  EXPECT_NEAR(2 * 5.7735027F * 1.78F, area.width, 1e-3F);
  EXPECT_NEAR(300.0F, controller->GetViewAreaCenterPoint().x, kEps);
  EXPECT_NEAR(200.0F, controller->GetViewAreaCenterPoint().y, kEps);

  // The focus moves the target and keeps the distance of 10, so with the camera looking straight
  // down the view's position is 10 above the new point.
  controller->FocusOnPoint({10, 0, 20});
  ExpectNear({10, 0, 20}, controller->GetViewTarget());
  ExpectNear({10, 10, 20}, controller->AggregatedView().Position);
  EXPECT_NEAR(300.0F, controller->GetViewArea().x + controller->GetViewArea().width * 0.5F, kEps)
      << "the area measures the real camera, which has not moved yet";
  // Sixty steps of 0.1 s give the easing 6 s to settle; it approaches the target gradually, hence
  // the wider tolerance of 1e-2.
  for (int i = 0; i < 60; ++i) loop.Step(0.1F);
  EXPECT_NEAR(10.0F, controller->GetViewAreaCenterPoint().x, 1e-2F);
  EXPECT_NEAR(20.0F, controller->GetViewAreaCenterPoint().y, 1e-2F);
}

// A placement (a map prepared out of sight) puts the real camera on the point at once, at rest: the
// first view it measures, and every later one, is centred there.
TEST_F(CameraTest, APlacementPutsTheRealCameraOnThePointAtOnceAndAtRest) {
  MapCameraController* controller = MakeController({300, 0, 200}, 10.0F, 90.0F);
  // Unlike FocusOnPoint above, this needs no steps before the real camera is measured.
  controller->PlaceOnPoint({10, 0, 20});
  ExpectNear({10, 0, 20}, controller->GetViewTarget());
  // The first pass measures before any step has run. The later ones would expose leftover
  // smoothing speed, which would carry the camera off the point again.
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    EXPECT_NEAR(10.0F, controller->GetViewAreaCenterPoint().x, 1e-2F);
    EXPECT_NEAR(20.0F, controller->GetViewAreaCenterPoint().y, 1e-2F);
    loop.Step(0.1F);
  }
}

TEST_F(CameraTest, WithoutModifiersThePoseIsTheKeptViewAndAFarPositionIsEasedNotJumped) {
  MapCameraController* controller = MakeController({0, 0, 0}, 15.0F);
  // Shifts the kept target by 30 at once; the step then moves only the real transform gradually.
  controller->MoveCamera3D({30, 0, 0});
  loop.Step(0.02F);
  // Easing applies to the transform alone: the aggregated view already equals the kept one after
  // this step.
  ExpectNear(controller->CurrentIntent().CameraPosition(), controller->AggregatedView().Position);
  const float x = controller->transform()->position().x;
  EXPECT_GT(x, 0.0F);
  EXPECT_LT(x, 30.0F);
  // The published smoothing after one 0.02 s step toward 30 from rest (computed apart).
  EXPECT_NEAR(30.0F * 0.06156156F, x, 1e-3F);
}

TEST_F(CameraTest, ModifiersRunInChildOrderAndInvalidResultsAreDropped) {
  std::vector<std::string> journal;
  CameraModifiersList* list = MakeList();
  auto* first = AddChild<ScriptedModifier>(list, "first");
  auto* second = AddChild<ScriptedModifier>(list, "second");
  // A child with two modifiers contributes only its first.
  auto* extra = second->gameObject()->AddComponent<ScriptedModifier>();
  auto* third = AddChild<ScriptedModifier>(list, "third");
  // A grandchild is not searched.
  engine::GameObject* deep = engine::GameObject::Create("deep");
  deep->transform()->SetParent(third->transform(), false);
  auto* grandchild = deep->AddComponent<ScriptedModifier>();
  for (auto [m, tag] : {std::pair{first, "a"}, std::pair{second, "b"}, std::pair{extra, "x"}, std::pair{third, "c"},
                        std::pair{grandchild, "g"}}) {
    m->journal = &journal;
    m->tag = tag;
    m->shift = 1.0F;
  }
  // The list gathers its modifiers when it is switched on; without this cycle it would still hold
  // what it found while it was empty.
  list->SetEnabled(false);
  list->SetEnabled(true);
  // Five modifiers exist, but the second one on the same child and the one on the grandchild are
  // left out.
  ASSERT_EQ(3U, list->Modifiers().size());

  engine::GameObject* object = engine::GameObject::Create("camera");
  auto* camera = object->AddComponent<engine::Camera>();
  ViewState view;
  view.ViewTarget = {5, 0, 5};
  view.CameraOffsetDistance = 12.0F;
  ViewStates result = list->EvaluateModifiers(*camera, ViewStates(view));
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), journal);
  // The incoming x of 5 plus a shift of 1 from each of the three gathered modifiers.
  EXPECT_EQ(8.0F, result.Intent.ViewTarget.x);

  struct Case {
    const char* name;
    bool shownFov;
    bool keptFov;
    bool distance;
    float expectedX;
  };
  const Case cases[] = {
      {"NaN shown field of view: dropped", true, false, false, 7.0F},
      {"NaN kept field of view: not caught", false, true, false, 8.0F},
      {"infinite kept distance: dropped", false, false, true, 7.0F},
  };
  // Dropping a result discards everything that modifier did, its shift included: 5 + 1 + 1 = 7
  // instead of 8. The chain goes on from the last accepted view, so the third modifier still adds
  // its share.
  for (const Case& c : cases) {
    second->badShownFieldOfView = c.shownFov;
    second->badKeptFieldOfView = c.keptFov;
    second->badDistance = c.distance;
    result = list->EvaluateModifiers(*camera, ViewStates(view));
    EXPECT_EQ(c.expectedX, result.Intent.ViewTarget.x) << c.name;
  }
  second->badShownFieldOfView = second->badKeptFieldOfView = second->badDistance = false;

  // Inactive modifiers are skipped in the chain but still reset.
  journal.clear();
  // Disabling does not remove a modifier from the list; it is passed over in the chain, yet its
  // interpolators are still reset.
  first->SetEnabled(false);
  list->EvaluateModifiers(*camera, ViewStates(view));
  list->ResetInterpolators(view, camera);
  EXPECT_EQ((std::vector<std::string>{"b", "c", "reset:a", "reset:b", "reset:c"}), journal);

  // A destroyed modifier is dropped: the last entry takes its place.
  first->SetEnabled(true);
  // Removal swaps with the last entry: from a, b, c the c moves into the first slot, which leaves
  // c, b. After a destruction the chain therefore no longer runs in child order.
  engine::DestroyImmediate(first->gameObject());
  journal.clear();
  list->EvaluateModifiers(*camera, ViewStates(view));
  EXPECT_EQ((std::vector<std::string>{"c", "b"}), journal);
}

TEST_F(CameraTest, TheControllerKeepsTheChainsIntent) {
  CameraModifiersList* list = MakeList();
  auto* shifter = AddChild<ScriptedModifier>(list, "shift");
  // Each step feeds the chain's intent back in as the next starting view, so the target goes 0, 2,
  // 4. Were the shift only shown and not kept, the target would stay at 0.
  shifter->shift = 2.0F;
  list->SetEnabled(false);
  list->SetEnabled(true);
  MapCameraController* controller = MakeController({0, 0, 0}, 15.0F, 60.0F, list);
  loop.Step(0.02F);
  loop.Step(0.02F);
  EXPECT_NEAR(4.0F, controller->GetViewTarget().x, kEps);
}

// Adds a panner to the modifier list and listens to its announcements. Tests pass the list to
// MakeController, so the panner works as one link of the camera's chain.
class PannerTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    notifications = std::make_shared<library::NotificationCenter>(nullptr);
    notifications->AddListener(BaseCameraNotifications::PANNING_STARTED_TO,
                               library::NotifyDelegate<engine::Vector3>([this](engine::Vector3 p) { started.push_back(p); }));
    notifications->AddListener(BaseCameraNotifications::STOP_PANNING, library::NotifyDelegate<>([this] { ++stops; }));
    list = MakeList();
    engine::GameObject* child = engine::GameObject::Create("panner");
    // Kept inactive until the notification centre is set, because the panner has to find it there
    // when it wakes.
    child->SetActive(false);
    child->transform()->SetParent(list->transform(), false);
    panner = child->AddComponent<CameraPanner>();
    panner->notificationCenter = notifications;
    child->SetActive(true);
    // The list was enabled before the panner existed, so it must gather its children again.
    list->SetEnabled(false);
    list->SetEnabled(true);
  }

  // Frames(10) advances one second at the default step; the panner's delay is measured in this
  // loop time.
  void Frames(int pCount, float pDelta = 0.1F) {
    for (int i = 0; i < pCount; ++i) loop.Step(pDelta);
  }

  std::shared_ptr<library::NotificationCenter> notifications;
  CameraModifiersList* list = nullptr;
  CameraPanner* panner = nullptr;
  // Holds the announced destination of each pan, with offsets already applied.
  std::vector<engine::Vector3> started;
  // Counts every STOP_PANNING, including those a test raises itself, and not just the panner's
  // own.
  int stops = 0;
};

TEST_F(PannerTest, KeepingTheDistanceAddsTheAspectRatioOffset) {
  MapCameraController* controller = MakeController({50, 0, 50}, 15.0F, 60.0F, list);
  // The distance of -1 asks to keep the present 15, and this is the case in which the aspect ratio
  // offset is added.
  notifications->Notify(BaseCameraNotifications::START_PANNING, engine::Vector3{100, 0, 200}, -1.0F, 1.0F);
  loop.Step(0.02F);
  // a = (1.78 - 1.3) * 2.5 = 1.2, b = 1.2 * (15 - 8.5) * 0.2 = 1.56: 2.76 along (-1, 0, 1).
  ExpectNear({100 - 2.76F, 0, 200 + 2.76F}, controller->GetViewTarget(), 1e-3F);
  ASSERT_EQ(1U, started.size());
  ExpectNear({100 - 2.76F, 0, 200 + 2.76F}, started[0], 1e-3F);
  EXPECT_EQ(0, stops);
  int frames = 0;
  // The frame limit makes a pan that never arrives fail in the checks below instead of hanging the
  // test.
  while (panner->IsPanning() && frames < 500) {
    loop.Step(0.02F);
    ++frames;
  }
  EXPECT_GT(frames, 1) << "the camera travels there by the smoothing";
  // Arrival is judged by the real camera: it may still be a little short of the intended position,
  // but by less than one unit.
  EXPECT_LT((controller->transform()->position() - controller->CurrentIntent().CameraPosition()).sqrMagnitude(), 1.0F);
  EXPECT_EQ(0, stops) << "arrival is followed by the delay";
  // Ten frames are 0.2 s after arrival, still without a stop; six more make 0.32 s, by which time
  // exactly one has come. The delay ends between the two.
  Frames(10, 0.02F);
  EXPECT_EQ(0, stops);
  Frames(6, 0.02F);
  EXPECT_EQ(1, stops);
  EXPECT_FALSE(panner->IsPanning());
  // One more second must bring neither a second stop nor another start.
  Frames(10);
  EXPECT_EQ(1, stops);
  EXPECT_EQ(1U, started.size());
}

TEST_F(PannerTest, AnExplicitDistanceIsUsedAsItIsUntilThePanEnds) {
  MapCameraController* controller = MakeController({50, 0, 50}, 15.0F, 60.0F, list);
  // This configured offset applies to explicit distances too, giving x = 10 + 1 = 11; the aspect
  // ratio offset does not.
  panner->CameraOffset = {1, 0, 0};
  notifications->Notify(BaseCameraNotifications::START_PANNING, engine::Vector3{10, 0, 10}, 30.0F, 1.0F);
  loop.Step(0.02F);
  ExpectNear({11, 0, 10}, controller->GetViewTarget());
  EXPECT_EQ(30.0F, controller->CurrentIntent().CameraOffsetDistance) << "outside the range while panning";
  // Raised by the test itself, which ends the pan. The distance is clamped from 30 to 20 in the
  // following step, not by the notification.
  notifications->Notify(BaseCameraNotifications::STOP_PANNING);
  loop.Step(0.02F);
  EXPECT_EQ(20.0F, controller->CurrentIntent().CameraOffsetDistance) << "clamped again after the pan";
}

TEST_F(PannerTest, APanAlreadyThereEndsAtOnceAndAStopDisarms) {
  MapCameraController* controller = MakeController({50, 0, 50}, 15.0F, 60.0F, list);
  // An explicit 15 equals the present distance and avoids the aspect ratio offset, so the camera
  // is already there. The start is announced all the same, and the stop still waits for the delay.
  notifications->Notify(BaseCameraNotifications::START_PANNING, engine::Vector3{50, 0, 50}, 15.0F, 1.0F);
  loop.Step(0.02F);
  EXPECT_EQ(1U, started.size());
  EXPECT_FALSE(panner->IsPanning());
  // Four frames of 0.1 s are enough to outlast that delay.
  Frames(4);
  EXPECT_EQ(1, stops);

  // Armed while inactive, stopped before it was served: no pan.
  panner->gameObject()->SetActive(false);
  notifications->Notify(BaseCameraNotifications::START_PANNING, engine::Vector3{300, 0, 300}, -1.0F, 1.0F);
  notifications->Notify(BaseCameraNotifications::STOP_PANNING);
  panner->gameObject()->SetActive(true);
  Frames(2);
  // A pan served after reactivation would have moved the target towards 300.
  EXPECT_NEAR(50.0F, controller->GetViewTarget().x, kEps);
}

TEST_F(PannerTest, TheListenersGoWithThePanner) {
  // The fixture's own listeners use other keys, so this name is in the listing only because of the
  // panner.
  EXPECT_NE(std::string::npos, notifications->GetAllListeners().find("START_PANNING"));
  engine::DestroyImmediate(panner->gameObject());
  EXPECT_EQ(std::string::npos, notifications->GetAllListeners().find("START_PANNING"));
  // Raising the keys after the panner is gone reaches nothing of it.
  notifications->Notify(BaseCameraNotifications::START_PANNING, engine::Vector3{1, 0, 1}, -1.0F, 1.0F);
  notifications->Notify(BaseCameraNotifications::STOP_PANNING);
  // The one stop counted is the fixture's listener hearing the line above.
  EXPECT_EQ(1, stops);
}

TEST_F(PannerTest, APannerOutlivingItsNotificationCentreGoesQuietly) {
  // At shutdown the container disposes the centre before the scene's objects are destroyed.
  notifications->Dispose();
  std::vector<std::string> errors;
  // Collects anything above plain log level. It captures a local vector, so the previous sink is
  // put back before that vector goes out of scope.
  const auto previous = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel != LogLevel::Log) errors.emplace_back(pText);
  });
  engine::DestroyImmediate(panner->gameObject());
  Debug::SetSink(previous);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? std::string() : errors.front());
}

// The least a building can be for the selection; its scene object stays null until a test sets
// one.
class TestBuilding final : public IPlayerBaseBuilding {
 public:
  int32_t BuildingType() const override { return 1; }
  int32_t BuildingLevel() const override { return 1; }
  engine::GameObject* SceneObject() const override { return object; }
  engine::GameObject* object = nullptr;
};

// Builds the base camera's controller. The selection is not registered here, so tests that skip
// this step run the controller with no selection container in the data center.
class AerialCameraTest : public CameraTest {
 protected:
  AerialCameraController* MakeAerial(engine::Vector3 pTarget, float pDistance) {
    engine::GameObject* object = engine::GameObject::Create("base camera");
    const engine::Quaternion rotation = engine::Quaternion::Euler(60.0F, 0.0F, 0.0F);
    object->transform()->SetRotation(rotation);
    object->transform()->SetPosition(pTarget - (rotation * engine::Vector3::forward()) * pDistance);
    auto* camera = object->AddComponent<engine::Camera>();
    // Camera and data center are assigned while the object is inactive, so both are in place at
    // wake-up.
    object->SetActive(false);
    auto* controller = object->AddComponent<AerialCameraController>();
    controller->mainCamera = camera;
    controller->dataCenter = dataCenter;
    object->SetActive(true);
    return controller;
  }

  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<PlayerBaseSelectionSharedDataInternal> selection =
      std::make_shared<PlayerBaseSelectionSharedDataInternal>();
};

TEST_F(AerialCameraTest, ASelectedBuildingIsCentredOncePerSelection) {
  dataCenter->CreateDataContainer<PlayerBaseSelectionSharedData>(PlayerBaseSelectionSharedData::KEY, selection);
  AerialCameraController* controller = MakeAerial({0, 0, 0}, 15.0F);
  auto building = std::make_shared<TestBuilding>();
  // Selecting a building that has no scene object yet moves nothing and does not use up the
  // centring: it happens in the first step after the object appears.
  selection->SetSelectedBuilding(building);
  loop.Step(0.02F);
  ExpectNear({0, 0, 0}, controller->GetViewTarget());  // no scene object yet

  building->object = engine::GameObject::Create("barracks");
  building->object->transform()->SetPosition({20, 0, 30});
  loop.Step(0.02F);
  ExpectNear({20, 0, 30}, controller->GetViewTarget(), 1e-3F);

  // Another building without clearing the selection between: not centred again.
  auto other = std::make_shared<TestBuilding>();
  other->object = engine::GameObject::Create("farm");
  other->object->transform()->SetPosition({-40, 0, 5});
  selection->SetSelectedBuilding(other);
  loop.Step(0.02F);
  ExpectNear({20, 0, 30}, controller->GetViewTarget(), 1e-3F);
  // The selection has to be empty during a step for the controller to notice it; only then is the
  // next building centred.
  selection->SetSelectedBuilding(nullptr);
  loop.Step(0.02F);
  selection->SetSelectedBuilding(other);
  loop.Step(0.02F);
  ExpectNear({-40, 0, 5}, controller->GetViewTarget(), 1e-3F);
}

TEST_F(AerialCameraTest, APivotAboveTheGroundIsCentredWhereItIsSeen) {
  AerialCameraController* controller = MakeAerial({0, 0, 0}, 15.0F);
  // Seen from the camera, a pivot 3 units up covers a ground point behind it, not the one below
  // it. The horizontal reach grows from 7.5 to 7.5 * 12.990 / 9.990 = 9.752, so the target lies
  // 2.252 beyond the origin.
  const engine::Vector3 pivot{0, 3, 0};
  controller->CenterOnGroundPosition(pivot);
  // The camera sits at (0, 15 sin 60, -15 cos 60); the line from it through the pivot meets the
  // ground at z = -7.5 + 7.5 * h / (h - 3), h = 12.990381.
  ExpectNear({0, 0, 2.2521650F}, controller->GetViewTarget(), 1e-3F);
}

TEST_F(AerialCameraTest, CenteringKeepsTheZoomForDistancesOfZeroOrLess) {
  AerialCameraController* controller = MakeAerial({0, 0, 0}, 15.0F);
  struct Case {
    float distance;
    float kept;
  };
  const Case cases[] = {{AerialCameraController::SelectedObjectIgnoreFocusDistance, 15.0F},
                        {0.0F, 15.0F},
                        {AerialCameraController::SelectedObjectFocusDistance, 10.0F},
                        {50.0F, 50.0F}};
  // Zero and the ignore constant leave the zoom at 15, while positive distances are taken over as
  // they are, even 50, which lies beyond the upper limit of 20.
  for (const Case& c : cases) {
    controller->CenterOnWorldPosition({5, 0, 6}, c.distance);
    ExpectNear({5, 0, 6}, controller->GetViewTarget());
    EXPECT_EQ(c.kept, controller->CurrentIntent().CameraOffsetDistance) << c.distance;
    // Returns the zoom to 15, so that "kept" means the same in each case.
    controller->CenterOnWorldPosition({5, 0, 6}, 15.0F);
  }
  controller->CenterOnWorldPosition({5, 0, 6}, 50.0F);
  loop.Step(0.02F);
  EXPECT_EQ(20.0F, controller->CurrentIntent().CameraOffsetDistance) << "clamped at the next step";
}

TEST_F(CameraTest, AContentCameraMergesOrReplacesItsContextValues) {
  engine::GameObject* object = engine::GameObject::Create("content");
  auto* context = object->AddComponent<UIModelContextBase>();
  engine::GameObject* lens = engine::GameObject::Create("lens");
  lens->transform()->SetParent(object->transform(), false);
  auto* camera = lens->AddComponent<engine::Camera>();
  auto* content = object->AddComponent<VariableContentCamera>();
  library::ValueDictionary none;
  // The context reference is still empty at this point; Reset below fills it from the object
  // itself and finds the camera on the child.
  content->SetModelContext(none, true);  // no context yet: nothing happens
  content->Reset();
  EXPECT_EQ(context, content->ModelContext);
  EXPECT_EQ(camera, content->GetUICamera());

  library::ValueDictionary first;
  first["Title"] = library::Value(std::string("Map"));
  library::ValueDictionary second;
  second["Count"] = library::Value(int32_t{3});
  // False merges: after both calls Title and Count are present together.
  content->SetModelContext(first, false);
  content->SetModelContext(second, false);
  std::string title;
  int32_t count = 0;
  EXPECT_TRUE(context->SearchWithKey("Title", title, false));
  EXPECT_EQ("Map", title);
  EXPECT_TRUE(context->SearchWithKey("Count", count, false));
  // True clears the context before writing, so Title disappears and only Count remains.
  content->SetModelContext(second, true);
  EXPECT_FALSE(context->SearchWithKey("Title", title, false)) << "cleared first";
  EXPECT_TRUE(context->SearchWithKey("Count", count, false));
}

TEST_F(CameraTest, RuntimeSettingsSetTheCanvasModeAtEverySwitchOn) {
  engine::GameObject* object = engine::GameObject::Create("hud");
  auto* canvas = object->AddComponent<engine::Canvas>();
  // Switched off before the settings are added, so that SetActive(true) below is their first
  // switch-on.
  object->SetActive(false);
  auto* settings = object->AddComponent<RuntimeCameraSettings>();
  EXPECT_EQ(settings->CameraRenderMode, engine::RenderMode::ScreenSpaceCamera) << "the default";
  object->SetActive(true);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay) << "no target yet";
  // Fills the target with the canvas of the same object but does not apply the mode; that takes
  // the off and on that follows.
  settings->Reset();
  EXPECT_EQ(settings->Target.Get(), canvas);
  settings->SetEnabled(false);
  settings->SetEnabled(true);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
  // Whatever changes the mode meanwhile, the next switch-on sets it again.
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  // Neither this assignment nor switching the object off touches the canvas; it keeps WorldSpace
  // until the object is active again. Toggling the object and toggling the component both count as
  // a switch-on.
  settings->CameraRenderMode = engine::RenderMode::ScreenSpaceOverlay;
  object->SetActive(false);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::WorldSpace);
  object->SetActive(true);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
  // A target of another object that is gone: nothing to set, no failure.
  engine::GameObject* other = engine::GameObject::Create("other");
  // The reference does not keep the canvas alive: once the other object is destroyed the target
  // reads as empty, and switching on passes over it.
  settings->Target = other->AddComponent<engine::Canvas>();
  engine::DestroyImmediate(other);
  settings->SetEnabled(false);
  settings->SetEnabled(true);
  EXPECT_FALSE(settings->Target);
}

}  // namespace
}  // namespace vyk::quillon::map
