// The locate and track widget: the edge and ellipse rules, the target of each mode, the fade and
// input of the widget, the distance label and the tap, on hand-driven updates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runtime/EngineHeartbeat.h"
#include "assets/loaders/CameraSharedData.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "map/model/MapNotifications.h"
#include "map/model/MapPlayerSharedDataInternal.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/map/LocateTrackWidget.h"

namespace vyk::quillon {
namespace {

constexpr float kEps = 1e-3F;

class LocateTrackWidgetTest : public ::testing::Test {
 protected:
  // The resolution is global state, so TearDown puts it back for the tests that run afterwards.
  void SetUp() override { engine::Screen::SetResolution(1600, 900); }
  void TearDown() override { engine::Screen::ResetToDefaults(); }

  LocateTrackWidget* Make(LocateTrackWidget::LocateModeType pMode) {
    mapCameraObject = engine::GameObject::Create("MapCamera");
    // Turned 90 degrees about x, the camera looks straight down, so the ground point it sees has
    // the same x and z as the camera itself.
    mapCameraObject->transform()->SetRotation(engine::Quaternion::Euler(90.0F, 0.0F, 0.0F));
    auto* mapCamera = mapCameraObject->AddComponent<engine::Camera>();
    // The camera and player records are published before the widget exists, so it finds both when
    // it starts.
    center->CreateDataContainer<CameraSharedData>(CameraSharedData::MAP_KEY, std::make_shared<CameraSharedDataInternal>(mapCamera));
    player = std::make_shared<map::MapPlayerSharedDataInternal>();
    center->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, player);
    // The HUD canvas, seen by a camera of its own 10 units in front of it.
    engine::GameObject* uiCamera = engine::GameObject::Create("UICamera");
    uiCamera->transform()->SetPosition({0.0F, 0.0F, -10.0F});
    auto* camera = uiCamera->AddComponent<engine::Camera>();
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>()->SetWorldCamera(camera);
    engine::GameObject* object = engine::GameObject::CreateUI("Locate");
    object->transform()->SetParent(canvas->transform(), false);
    object->GetComponent<engine::RectTransform>()->SetSizeDelta({4.0F, 2.0F});
    // The object stays inactive while the widget is added and wired, so its start-up does not run
    // before the mode, the two centres and the child parts are set. Activating it earlier would
    // start it with empty fields.
    object->SetActive(false);
    auto* widget = object->AddComponent<LocateTrackWidget>();
    widget->LocateMode = pMode;
    widget->dataCenter = center;
    widget->notificationCenter = bus;
    engine::GameObject* root = engine::GameObject::CreateUI("OnTrack");
    root->transform()->SetParent(object->transform(), false);
    widget->OnTrackRoot = root->GetComponent<engine::RectTransform>();
    widget->TrackCanvasGroup = object->AddComponent<engine::CanvasGroup>();
    engine::GameObject* label = engine::GameObject::CreateUI("Distance");
    label->transform()->SetParent(object->transform(), false);
    widget->DistanceLabel = label->AddComponent<engine::Text>();
    // The UI camera looks straight at the widget.
    uiCamera->transform()->SetPosition(object->transform()->position() + engine::Vector3{0.0F, 0.0F, -10.0F});
    object->SetActive(true);
    // One frame is enough to run the start-up; after it the tests call UpdateTrack themselves.
    loop.Step(1.0F / 30);
    return widget;
  }
  void LookDownAt(float pX, float pZ) { mapCameraObject->transform()->SetPosition({pX, 50.0F, pZ}); }

  // Members are built in the order of declaration: the heartbeat's object is created after the
  // engine, and the notification centre takes the heartbeat as its argument. Moving the centre
  // above the heartbeat would hand it an uninitialized pointer.
  engine::Engine loop;
  library::EngineHeartbeat* heartbeat =
      engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(heartbeat);
  // Empty until Make has run, as is the map camera object; a test has to call Make before it
  // touches either.
  std::shared_ptr<map::MapPlayerSharedDataInternal> player;
  engine::GameObject* mapCameraObject = nullptr;
};

TEST(LocateTrackGeometryTest, EdgeAndEllipsePointsAtTheirAngles) {
  struct Case {
    float angle;
    engine::Vector2 edge;
  };
  // The box is 2 wide and 1 high, and results are fractions of each side. At 45 degrees the ray
  // meets the top at half the height, 0.5 to the right of the centre; 0.5 / 2 = 0.25, so x is 0.75
  // and y is 1. At 10 degrees it meets the right side first, at y = 0.5 + 0.176. The angles 180
  // and -180 must give the same point.
  const Case cases[] = {
      {0.0F, {1.0F, 0.5F}},   {90.0F, {0.5F, 1.0F}},  {-90.0F, {0.5F, 0.0F}},
      {180.0F, {0.0F, 0.5F}}, {-180.0F, {0.0F, 0.5F}}, {45.0F, {0.75F, 1.0F}},
      {-135.0F, {0.25F, 0.0F}}, {10.0F, {1.0F, 0.5F + std::tan(10.0F * 0.017453292F)}},
  };
  for (const Case& c : cases) {
    const engine::Vector2 p = LocateTrackWidget::GetNormalPositionOnEdge(2.0F, 1.0F, c.angle);
    EXPECT_NEAR(p.x, c.edge.x, kEps) << c.angle;
    EXPECT_NEAR(p.y, c.edge.y, kEps) << c.angle;
  }
  // On a circle the point is half the diameter away: 0.5 * cos 45 = 0.3536 from the centre on both
  // axes.
  const engine::Vector2 circle = LocateTrackWidget::GetNormalPositionOnEllipse(3.0F, 3.0F, 45.0F);
  EXPECT_NEAR(circle.x, 0.5F + 0.3536F, kEps);
  EXPECT_NEAR(circle.y, 0.5F + 0.3536F, kEps);
  const engine::Vector2 top = LocateTrackWidget::GetNormalPositionOnEllipse(3.0F, 1.0F, 90.0F);
  // Compared exactly, so the tiny remainder of a cosine at 90 degrees must not show in the result.
  EXPECT_EQ(top.x, 0.5F);
  EXPECT_EQ(top.y, 1.0F);
}

TEST_F(LocateTrackWidgetTest, TheCentreModeAimsAtTheRealmsCentreAndHidesWhenItIsInView) {
  LocateTrackWidget* widget = Make(LocateTrackWidget::LocateModeType::MapCenter);
  // The base is set to a cell far from the centre to show that this mode takes no notice of it:
  // the point stays at (384, 384).
  player->SetPlayerBaseCell({10, 10});
  center->GetDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY)->NotifyChange();
  EXPECT_EQ(widget->LocatePoint(), (library::Point2D{384, 384}));

  // Straight above the target: hidden, no input.
  LookDownAt(384.0F, 384.0F);
  widget->UpdateTrack();
  // Hiding is done through the canvas group, which must also stop taking input, or an invisible
  // widget would catch taps. The label is still updated while hidden.
  EXPECT_EQ(widget->TrackCanvasGroup->alpha(), 0.0F);
  EXPECT_FALSE(widget->TrackCanvasGroup->interactable());
  EXPECT_FALSE(widget->TrackCanvasGroup->blocksRaycasts());
  EXPECT_EQ(widget->DistanceLabel->text(), "0.0");

  // Far away: shown, pointing along the border toward it (+x on the map is +x on screen).
  LookDownAt(100.0F, 384.0F);
  widget->UpdateTrack();
  EXPECT_EQ(widget->TrackCanvasGroup->alpha(), 1.0F);
  EXPECT_TRUE(widget->TrackCanvasGroup->interactable());
  // The target lies straight to the right, angle 0, so the anchor is in the middle of the right
  // edge. The distance is 384 - 100 = 284.
  EXPECT_NEAR(widget->OnTrackRoot->anchorMin().x, 1.0F, kEps);
  EXPECT_NEAR(widget->OnTrackRoot->anchorMin().y, 0.5F, 0.05F);
  EXPECT_EQ(widget->DistanceLabel->text(), "284.0");

  // One decimal with thousands separators, wrapped by a text when one is named.
  LookDownAt(384.0F + 12.34F, 384.0F);
  widget->MinimumAlpha = 0.5F;
  widget->AlphaFadeStart = -5.0F;
  widget->AlphaFadeDistance = 5.0F;
  widget->UpdateTrack();
  EXPECT_EQ(widget->DistanceLabel->text(), "12.3");
}

TEST_F(LocateTrackWidgetTest, TheBaseModeFollowsTheBaseAndATapMovesTheCamera) {
  LocateTrackWidget* widget = Make(LocateTrackWidget::LocateModeType::PlayerBase);
  // Before a base is known the point is the default cell (0, 0), and it follows the record after
  // the change signal.
  EXPECT_EQ(widget->LocatePoint(), (library::Point2D{0, 0})) << "unknown until the base is";
  player->SetPlayerBaseCell({50, 60});
  center->GetDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY)->NotifyChange();
  EXPECT_EQ(widget->LocatePoint(), (library::Point2D{50, 60}));
  // Starts at a cell that no case expects, so a notification that never arrives cannot pass for
  // the right one.
  library::Point2D moved{-1, -1};
  bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                   library::NotifyDelegate<library::Point2D>([&](library::Point2D p) { moved = p; }));
  // The result is checked straight after the call with no frame stepped in between, so the
  // notification has to be delivered at once.
  widget->OnMoveToLocation();
  EXPECT_EQ(moved, (library::Point2D{50, 60}));
  // A map camera looking above the horizon keeps the last ground point: nothing breaks.
  LookDownAt(50.0F, 60.0F);
  // This first update, straight above the base, supplies the ground point that the next one falls
  // back on. Turned 30 degrees upward, the camera's view never meets the ground, and the distance
  // stays 0.0 because the old point is still in use.
  widget->UpdateTrack();
  mapCameraObject->transform()->SetRotation(engine::Quaternion::Euler(-30.0F, 0.0F, 0.0F));
  widget->UpdateTrack();
  EXPECT_EQ(widget->DistanceLabel->text(), "0.0");
}

}  // namespace
}  // namespace vyk::quillon
