// The world object framer on a camera of its own: where it puts the view target, what it gives
// back at the stop, and the orders of start and stop requests.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/scene/BaseCameraNotifications.h"
#include "core/NotificationCenter.h"
#include "map/camera/WorldObjectFramer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {
namespace {

constexpr float kEps = 1e-3F;

void ExpectNear(engine::Vector3 pExpected, engine::Vector3 pActual, float pEps = kEps) {
  EXPECT_NEAR(pExpected.x, pActual.x, pEps);
  EXPECT_NEAR(pExpected.y, pActual.y, pEps);
  EXPECT_NEAR(pExpected.z, pActual.z, pEps);
}

ViewStates View(engine::Vector3 pTarget, float pDistance, float pFieldOfView = 60.0F) {
  ViewState state;
  state.ViewTarget = pTarget;
  state.CameraOffsetDirection = engine::Vector3{0.0F, 0.8F, -0.6F};
  state.CameraOffsetDistance = pDistance;
  state.FieldOfView = pFieldOfView;
  ViewStates views(state);
  views.Modified.ViewTarget.x += 3.0F;  // the modified half differs, so a test sees which half is used
  return views;
}

void ExpectSame(const ViewStates& pExpected, const ViewStates& pActual) {
  for (const auto& [expected, actual] : {std::pair{pExpected.Intent, pActual.Intent}, std::pair{pExpected.Modified, pActual.Modified}}) {
    ExpectNear(expected.ViewTarget, actual.ViewTarget, 0.0F);
    ExpectNear(expected.CameraOffsetDirection, actual.CameraOffsetDirection, 0.0F);
    EXPECT_EQ(expected.CameraOffsetDistance, actual.CameraOffsetDistance);
    EXPECT_EQ(expected.FieldOfView, actual.FieldOfView);
  }
}

class WorldObjectFramerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1600, 900);
    notifications = std::make_shared<library::NotificationCenter>(nullptr);
    engine::GameObject* holder = engine::GameObject::Create("framer");
    holder->SetActive(false);
    framer = holder->AddComponent<WorldObjectFramer>();
    framer->notificationCenter = notifications;
    holder->SetActive(true);
  }
  void TearDown() override { engine::Screen::ResetToDefaults(); }

  // A camera pitched down by pPitch degrees, pDistance units from the ground point pTarget.
  engine::Camera* MakeCamera(engine::Vector3 pTarget, float pDistance, float pPitch) {
    engine::GameObject* object = engine::GameObject::Create("camera");
    const engine::Quaternion rotation = engine::Quaternion::Euler(pPitch, 0.0F, 0.0F);
    object->transform()->SetRotation(rotation);
    object->transform()->SetPosition(pTarget - (rotation * engine::Vector3::forward()) * pDistance);
    return object->AddComponent<engine::Camera>();
  }
  void Start(engine::Vector3 pFocus, engine::Vector2 pAt, float pDistance) {
    notifications->Notify(BaseCameraNotifications::START_FRAMING, pFocus, pAt, pDistance);
  }
  void Stop() { notifications->Notify(BaseCameraNotifications::STOP_FRAMING); }

  engine::Engine loop;
  std::shared_ptr<library::NotificationCenter> notifications;
  WorldObjectFramer* framer = nullptr;
};

TEST_F(WorldObjectFramerTest, ACameraLookingStraightDownCentresTheFocusWithTheIntentsDirectionAndFieldOfView) {
  engine::Camera* camera = MakeCamera({50, 0, 80}, 20.0F, 90.0F);
  Start({60, 0, 90}, {0.5F, 0.5F}, 12.0F);
  const ViewStates before = View({50, 0, 80}, 20.0F, 45.0F);
  const ViewStates framed = framer->Modify(before, *camera);
  EXPECT_EQ(framer->CurrentState(), WorldObjectFramer::State::Framing);
  ExpectNear({60, 0, 90}, framed.Intent.ViewTarget);
  ExpectNear(before.Intent.CameraOffsetDirection, framed.Intent.CameraOffsetDirection, 0.0F);
  EXPECT_EQ(framed.Intent.CameraOffsetDistance, 12.0F);
  EXPECT_EQ(framed.Intent.FieldOfView, 45.0F);
  // The incoming modified half is dropped.
  ExpectNear(framed.Intent.ViewTarget, framed.Modified.ViewTarget, 0.0F);
  EXPECT_EQ(framed.Modified.CameraOffsetDistance, 12.0F);
}

TEST_F(WorldObjectFramerTest, ARaisedFocusLandsOnTheLineOfSightOfItsScreenPoint) {
  engine::Camera* camera = MakeCamera({50, 0, 80}, 30.0F, 55.0F);
  const engine::Vector3 current{50, 0, 80};
  struct Case {
    engine::Vector3 focus;
    engine::Vector2 at;
  };
  const Case cases[] = {{{60, 0, 90}, {0.5F, 0.5F}}, {{60, 6, 90}, {0.5F, 0.5F}}, {{40, 3, 70}, {0.25F, 0.7F}}};
  for (const Case& c : cases) {
    const engine::Vector3 target = WorldObjectFramer::MoveViewToPositionFocusAtNdcPoint(c.focus, c.at, current, *camera);
    // Moving the camera by (target - current) must put the focus on the ray through the point.
    const engine::Vector3 shift = target - current;
    const engine::Vector3 screen{c.at.x * 1600.0F, c.at.y * 900.0F, 0.0F};
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    const engine::Vector3 toFocus = c.focus - (ray.origin + shift);
    const engine::Vector3 off = toFocus - ray.direction * engine::Vector3::Dot(toFocus, ray.direction);
    EXPECT_NEAR(off.magnitude(), 0.0F, 2e-3F) << c.focus.y;
    EXPECT_NEAR(target.y, 0.0F, kEps) << "the target stays on the ground";
  }
  // A focus on the ground is its own ground point: with the point at the centre it becomes the target.
  ExpectNear({60, 0, 90}, WorldObjectFramer::MoveViewToPositionFocusAtNdcPoint({60, 0, 90}, {0.5F, 0.5F}, current, *camera),
             2e-3F);
}

TEST_F(WorldObjectFramerTest, AStopGivesBackTheSavedViewExactlyEvenAfterPanning) {
  engine::Camera* camera = MakeCamera({50, 0, 80}, 20.0F, 60.0F);
  const ViewStates before = View({50, 0, 80}, 20.0F);
  Start({55, 0, 85}, {0.5F, 0.5F}, 10.0F);
  framer->Modify(before, *camera);
  framer->Modify(View({70, 0, 20}, 25.0F), *camera);  // the player pans meanwhile
  Stop();
  EXPECT_EQ(framer->CurrentState(), WorldObjectFramer::State::StopFraming);
  ExpectSame(before, framer->Modify(View({70, 0, 20}, 25.0F), *camera));
  EXPECT_EQ(framer->CurrentState(), WorldObjectFramer::State::NotFraming);
  const ViewStates later = View({1, 0, 2}, 9.0F);
  ExpectSame(later, framer->Modify(later, *camera));  // idle: the view passes through
}

TEST_F(WorldObjectFramerTest, StopsAndStartsInEveryOrder) {
  engine::Camera* camera = MakeCamera({50, 0, 80}, 20.0F, 60.0F);
  const ViewStates first = View({50, 0, 80}, 20.0F);

  // A stop while idle changes nothing.
  Stop();
  EXPECT_EQ(framer->CurrentState(), WorldObjectFramer::State::NotFraming);
  ExpectSame(first, framer->Modify(first, *camera));

  // A stop before the start was applied ends the request without giving back an older view.
  Start({55, 0, 85}, {0.5F, 0.5F}, 10.0F);
  Stop();
  EXPECT_EQ(framer->CurrentState(), WorldObjectFramer::State::NotFraming);
  const ViewStates now = View({20, 0, 30}, 18.0F);
  ExpectSame(now, framer->Modify(now, *camera));

  // Two starts: the view given back is the framed one the step after the second start received.
  Start({55, 0, 85}, {0.5F, 0.5F}, 10.0F);
  const ViewStates framedOnce = framer->Modify(first, *camera);
  Start({65, 0, 95}, {0.5F, 0.5F}, 14.0F);
  EXPECT_EQ(framer->CurrentState(), WorldObjectFramer::State::StartFraming);
  const ViewStates framedTwice = framer->Modify(framedOnce, *camera);
  EXPECT_EQ(framedTwice.Intent.CameraOffsetDistance, 14.0F);
  Stop();
  ExpectSame(framedOnce, framer->Modify(framedTwice, *camera));

  // Disabling and enabling starts idle.
  Start({55, 0, 85}, {0.5F, 0.5F}, 10.0F);
  framer->SetEnabled(false);
  framer->SetEnabled(true);
  ExpectSame(now, framer->Modify(now, *camera));
}

}  // namespace
}  // namespace vyk::quillon::map
