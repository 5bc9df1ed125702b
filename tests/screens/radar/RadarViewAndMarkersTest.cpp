// The radar's view (limits, tweens, pan and pinch, fades), its markers (scale, visibility, travel
// lines, wonder), the off-screen arrows (angles, corner angles, edge points, visibility) and the
// selected-entity panel (bars, reset, gestures), on hand-built objects with a hand-set clock. The
// panel's and the markers' controls are pressed on the radar window (RadarWindowTest.cpp).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "assets/input/FingerGesturesController.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/RendererVisibility.h"
#include "screens/radar/RadarEntities.h"
#include "screens/radar/RadarEntitySelected.h"
#include "screens/radar/RadarOffscreenArrows.h"
#include "screens/radar/RadarViewHandler.h"
#include "social/radar/RadarManager.h"
#include "tests/app/FakeTime.h"
#include "tests/binding/BindingFixture.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"

namespace vyk::quillon {
namespace {

// Notes the data of a window that is asked for and shows nothing, so code that opens windows can
// run without scenes.
class RecordingStack final : public IWindowUIStack {
 public:
  void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back(pWindowData); }
  std::vector<std::shared_ptr<WindowUIData>> opened;
};

// Window manager with one recording stack for the game and one for the system. There is no world
// UI manager, so WorldUIManager gives null, and closing to the HUD is only counted.
class RecordingWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* CurrentGameStack() override { return &game; }
  // The interface asks for a changeable stack from a const method, and here the stack is a plain
  // member, which is const inside such a method. The cast bridges the two.
  IWindowUIStack* SystemStack() const override { return const_cast<RecordingStack*>(&system); }
  void CloseCurrentToHUD() override { ++closedToHud; }
  RecordingStack game;
  RecordingStack system;
  int closedToHud = 0;
};

// Common ground for the tests below: services in the container, a hand-set clock, and builders for
// a view and for markers. The objects are wired in code, without a scene.
class RadarFixture : public testing::BindingFixture {
 protected:
  void SetUp() override {
    container.BindInstance<library::IDataCenter>(dataCenter);
    container.BindInstance<library::INotificationCenter>(bus);
    container.BindInstance<IWindowUIManager>(windows);
    // Bound under the radar's own id. The panel tests look at this same object to see whether a
    // selection holds the gestures.
    container.BindInstance<IFingerGesturesController>(gestures, IFingerGesturesController::RADAR_ID);
    // The base set-up runs last, after the services are bound, unlike the usual order of calling
    // the base first.
    BindingFixture::SetUp();
  }

  // A view over a 0..768 realm: reference zoom 60, zooms 15 .. 540, margins 20 / 30 / 40 / 50.
  RadarViewHandler* MakeView() {
    engine::GameObject* object = MakeUI("RadarView");
    auto* view = object->AddComponent<RadarViewHandler>();
    engine::GameObject* cameraObject = engine::GameObject::Create("RadarCamera");
    // The camera is a child of the view and sits 10 units in front of it. It is orthographic, so
    // its size can be compared directly with the zoom value.
    cameraObject->transform()->SetParent(object->transform(), false);
    cameraObject->transform()->SetLocalPosition({0, 0, -10});
    view->MapCamera = cameraObject->AddComponent<engine::Camera>();
    view->MapCamera->orthographic = true;
    view->ReferenceZoomValue = 60;
    // A larger value shows more of the map. MinZoomValue is therefore the largest number, the
    // farthest view, and MaxZoomValue the smallest, the closest view. Swapping them by their names
    // would turn the limits round.
    view->MinZoomValue = 540;
    view->BaseZoomValue = 60;
    view->MaxZoomValue = 15;
    view->TiledArea = {0, 768};
    // The order is left, top, right, bottom. Seen at the reference zoom, x may run from -20 to 808
    // and y from -50 to 798.
    view->PaddingLTRB = {20, 30, 40, 50};
    view->MoveInputWeight = 0.5F;
    view->ZoomInputWeight = 10;
    view->TweenSpeed = 100;
    // With the hand-set clock a tween moves only when a test advances the time and calls Step.
    view->time = &clock;
    view->notificationCenter = bus;
    // Init comes after the fields, because it checks them: a reference zoom of 0 is refused there.
    view->Init();
    return view;
  }

  // Builds a marker of the given kind with one body and one rim sprite, and connects it to the
  // view. It is placed under root, so a test must set root first. Other parts, such as labels or a
  // travel line, are added by the test that needs them.
  template <class T>
  T* MakeMarker(RadarViewHandler* pView, const std::string& pName = "Marker") {
    engine::GameObject* object = MakeUI(pName, root);
    auto* marker = object->AddComponent<T>();
    marker->ColoredSprites.emplace_back(MakeUI("Body", object)->AddComponent<engine::SpriteRenderer>());
    marker->ColoredSpritesDark.emplace_back(MakeUI("Rim", object)->AddComponent<engine::SpriteRenderer>());
    // Measured as a multiple of the reference zoom: with a reference of 60, a threshold of 2 means
    // the marker shows up to a zoom of 120.
    marker->ZoomShowThreshold = 2;
    // As with the view's limits, the names run against the numbers: Min is the upper bound, 1, and
    // Max the lower, 0.25.
    marker->SelectedZoomMin = 1;
    marker->SelectedZoomMax = 0.25F;
    marker->time = &clock;
    // Last, once the sprites and thresholds are in place. From here on the marker listens to the
    // view's zoom.
    marker->Init(pView, bus, windows, nullptr);
    return marker;
  }

  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(nullptr);
  std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
  // Made without any input components. The tests need only its enabled state, which the panel
  // switches.
  std::shared_ptr<FingerGesturesController> gestures = FingerGesturesController::FromComponents({});
  library::testing::FakeTime clock;
  // Null until a test or a derived fixture sets it. MakeMarker uses it as the parent.
  engine::GameObject* root = nullptr;
};

// --- view ---------------------------------------------------------------------------------------

class RadarViewTest : public RadarFixture {};

// Each row asks for a view and gives the position and zoom that must come out. It covers both ends
// of the zoom and the margins on the four sides.
TEST_F(RadarViewTest, ZoomsAndCentresStayWithinTheirLimitsAtBothEnds) {
  RadarViewHandler* view = MakeView();
  // The last row shows how the rules combine. At zoom 300 the margins are 300 / 60 = 5 times as
  // wide, so the left bound is -100 and the bottom one -250. The way to the farthest view is half
  // done, (300 - 60) / (540 - 60) = 0.5, so both move halfway to 384: (-100 + 384) / 2 = 142 and
  // (-250 + 384) / 2 = 67.
  struct Case {
    float x, y, zoom;
    float wantX, wantY, wantZoom;
  } cases[] = {
      {100, 100, 1, 100, 100, 15},           // zoom below the closest: the closest
      {100, 100, 9999, 384, 384, 540},       // beyond the farthest: the centre of the realm
      {-999, -999, 60, -20, -50, 60},        // left and bottom margins at the reference zoom
      {9999, 9999, 60, 808, 798, 60},        // right (40) and top (30) margins
      {-999, 9999, 30, -10, 783, 30},        // margins scale with the zoom below the reference
      {-999, -999, 300, 142, 67, 300},      // halfway out: pulled halfway towards the centre
  };
  for (const Case& c : cases) {
    // The fourth argument makes the change immediate, so the result can be read without any
    // frames.
    view->SetRadarView(c.x, c.y, c.zoom, true, nullptr);
    EXPECT_NEAR(view->GetViewCoord().x, c.wantX, 0.01F) << c.x << "," << c.y << " @" << c.zoom;
    EXPECT_NEAR(view->GetViewCoord().y, c.wantY, 0.01F) << c.x << "," << c.y << " @" << c.zoom;
    EXPECT_FLOAT_EQ(view->ViewZoomValue(), c.wantZoom);
    EXPECT_FLOAT_EQ(view->MapCamera->orthographicSize, c.wantZoom) << "the camera follows";
  }
  // The middle of the tiled area from 0 to 768, whatever view was set last.
  EXPECT_EQ(view->GetMapCenterCoord(), (library::Point2D{384, 384}));
}

// Starts far out, at zoom 240, and asks for a target even farther out. The tween must first zoom
// in to the reference zoom, then move sideways, and report its arrival one time.
TEST_F(RadarViewTest, ATweenFromBeyondTheReferenceZoomsInInPlaceFirstThenTravelsAndCallsBackOnce) {
  RadarViewHandler* view = MakeView();
  view->SetRadarView(384, 384, 240, true, nullptr);
  int arrived = 0;
  // The zoom of 500 sets the bounds for the goal, but not the zoom it ends with. At 500 the margin
  // is about 166.7 and one twelfth of the free range is left, so x is held at about 338 and not at
  // the 300 asked for.
  view->SetRadarView(300, 300, 500, false, [&] { ++arrived; });
  EXPECT_FLOAT_EQ(view->Goal().z, 60) << "a tween never ends beyond the reference zoom";
  const float goalX = view->Goal().x;
  EXPECT_GT(goalX, 300) << "the goal keeps to the bounds of the zoom asked for";
  EXPECT_FLOAT_EQ(view->ViewZoomValue(), 240) << "nothing moves before the frames";
  // Time is advanced before each Step, because a step moves by the time that has passed.
  clock.Advance(0.1F);
  view->Step();
  EXPECT_FLOAT_EQ(view->GetViewCoord().x, 384) << "zooming in first, in place";
  // The speed grows with the zoom: 240 / 60 x 100 x 0.1 = 40, so the first frame goes from 240 to
  // 200.
  EXPECT_NEAR(view->ViewZoomValue(), 240 - 240.0F / 60 * 100 * 0.1F, 0.01F);
  // The limit of 400 frames ends the loop even if the tween never finishes. The check after the
  // loop then fails and the test does not hang.
  for (int i = 0; i < 400 && view->IsTweening(); ++i) {
    clock.Advance(0.1F);
    view->Step();
    // While the zoom is above 60, x may not have moved. Once it is down to 60, the sideways travel
    // is allowed.
    if (view->ViewZoomValue() > 60) {
      EXPECT_FLOAT_EQ(view->GetViewCoord().x, 384);
    }
  }
  EXPECT_FALSE(view->IsTweening());
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(view->GetViewCoord().x, goalX, 0.01F);
  EXPECT_FLOAT_EQ(view->ViewZoomValue(), 60);
  // One more frame after the arrival, to catch a callback that fires again on an idle view.
  clock.Advance(0.1F);
  view->Step();
  EXPECT_EQ(arrived, 1) << "the callback runs once";
}

// Checks pan and pinch with a free view, then with a marker selected, and then after that marker
// has been destroyed.
TEST_F(RadarViewTest, PanAndPinchFollowTheirRulesAndWaitWhileAMarkerIsSelected) {
  RadarViewHandler* view = MakeView();
  view->SetRadarView(200, 200, 30, true, nullptr);
  // The map is turned against the screen, so both inputs feed both axes: x gains (4 + 2) x 0.25 =
  // 1.5 and y gains (2 - 4) x 0.25 = -0.5. The factor shrinks with the zoom, which keeps a drag
  // finer in a close view.
  view->UpdatePosition(4, 2);  // k = 0.5 x 30 / 60 = 0.25: (+1.5, -0.5)
  EXPECT_FLOAT_EQ(view->GetViewCoord().x, 201.5F);
  EXPECT_FLOAT_EQ(view->GetViewCoord().y, 199.5F);
  // One unit of pinch changes the zoom by the weight of 10, and a positive pinch goes closer: 30 -
  // 10 = 20.
  view->UpdateZoom(1);
  EXPECT_FLOAT_EQ(view->ViewZoomValue(), 20);
  // Has to be set before MakeMarker, which hangs the marker under it.
  root = MakeUI("Entities");
  auto* marker = MakeMarker<RadarEmptyBookmarkEntity>(view);
  marker->SetPosition(250, 250);
  // The cast gives the event its payload as a pointer to the base type. The tests raise this event
  // in that form for the various kinds of marker.
  bus->Notify(RadarNotifications::RADAR_ENTITY_SELECTED, static_cast<RadarBaseEntity*>(marker));
  view->UpdatePosition(4, 2);
  view->UpdateZoom(1);
  EXPECT_FLOAT_EQ(view->GetViewCoord().x, 201.5F) << "no pan while a marker is selected";
  EXPECT_FLOAT_EQ(view->ViewZoomValue(), 20);
  // Only now does time pass. The two checks before this saw the input ignored, and this step shows
  // the view moving by itself from 201.5 towards the marker at 250.
  clock.Advance(0.1F);
  view->Step();
  EXPECT_GT(view->GetViewCoord().x, 201.5F) << "the view follows the selected marker";
  // The marker goes away without any message that it was deselected. The view has to notice that
  // its selection no longer exists, or the input would stay blocked for good.
  engine::DestroyImmediate(marker->gameObject());
  view->UpdateZoom(-1);
  EXPECT_GT(view->ViewZoomValue(), 20) << "a destroyed selection no longer holds the input";
}

// Three immediate changes, of which two alter the zoom. The second moves the centre alone and must
// stay silent.
TEST_F(RadarViewTest, TheZoomEventIsRaisedOnlyOnARealChange) {
  RadarViewHandler* view = MakeView();
  std::vector<float> heard;
  int owner = 0;
  // The address of the local serves as the key of the subscription. Subscribing after MakeView
  // keeps the view's own set-up out of the list.
  view->ZoomCallback.Subscribe(&owner, [&](float pScale) { heard.push_back(pScale); });
  view->SetRadarView(100, 100, 30, true, nullptr);
  view->SetRadarView(120, 100, 30, true, nullptr);
  view->SetRadarView(120, 100, 120, true, nullptr);
  // The event carries the zoom divided by the reference: 30 / 60 = 0.5 and 120 / 60 = 2.
  EXPECT_EQ(heard, (std::vector<float>{0.5F, 2.0F}));
}

TEST_F(RadarViewTest, FadesRunEitherWayAndTintTheViewsOwnMaterialCopies) {
  // The second argument is the zoom with alpha 0, the third the one with alpha 1. So (5 - 10) / (2
  // - 10) = 0.625, and with the bounds swapped (5 - 2) / (10 - 2) = 0.375.
  EXPECT_FLOAT_EQ(RadarViewHandler::GetAlphaValueFromBounds(5, 10, 2), 0.625F) << "fading out when zooming out";
  EXPECT_FLOAT_EQ(RadarViewHandler::GetAlphaValueFromBounds(5, 2, 10), 0.375F) << "fading in when zooming out";
  // With equal bounds the division would be by zero, so the fade becomes a hard step at the bound.
  EXPECT_FLOAT_EQ(RadarViewHandler::GetAlphaValueFromBounds(4, 4, 4), 1) << "equal bounds: 1 at the bound";
  EXPECT_FLOAT_EQ(RadarViewHandler::GetAlphaValueFromBounds(3.9F, 4, 4), 0) << "and 0 below it";

  // Built by hand and not with MakeView, because the surfaces and fade bounds must be set before
  // Init. It has no camera, so setting the view must work without one.
  engine::GameObject* object = MakeUI("RadarView");
  auto* view = object->AddComponent<RadarViewHandler>();
  auto shared = std::make_shared<engine::Material>("Zone");
  // The alpha starts at 1 and the three colour parts differ, so a tint that overwrote the colour,
  // or changed the shared material, would be noticed.
  shared->SetColor(RadarViewHandler::TINT_COLOR, {1, 0.5F, 0.25F, 1});
  auto* zone = MakeUI("Zone", object)->AddComponent<engine::SpriteRenderer>();
  zone->SetSharedMaterialObject(shared);
  view->ZoneTexture = zone;
  view->ZoneBaseAlpha = 0.5F;
  // Fully visible up to zoom 10 and gone from 30 on: the map graphics fade when zooming out. The
  // server buttons further down have their bounds the other way round and fade in.
  view->MapGraphicsAlpha1Zoom = 10;
  view->MapGraphicsAlpha0Zoom = 30;
  auto* group = MakeUI("Servers", object)->AddComponent<engine::CanvasGroup>();
  view->ServerButtonGroups.emplace_back(group);
  view->ServerButtonAlpha1Zoom = 100;
  view->ServerButtonAlpha0Zoom = 50;
  view->ReferenceZoomValue = 20;
  view->MinZoomValue = 200;
  // The range from 5 to 200 leaves both zooms used here, 20 and 75, untouched by the limits.
  view->MaxZoomValue = 5;
  view->notificationCenter = bus;
  view->Init();
  view->SetRadarView(0, 0, 20, true, nullptr);
  ASSERT_NE(view->ZoneMaterial(), nullptr);
  EXPECT_NE(view->ZoneMaterial(), shared.get()) << "a private copy";
  EXPECT_EQ(zone->sharedMaterialObject().get(), view->ZoneMaterial()) << "installed on the surface";
  // At zoom 20 the fade is (20 - 30) / (10 - 30) = 0.5, and it is multiplied with the base alpha
  // of 0.5, giving 0.25.
  EXPECT_FLOAT_EQ(view->ZoneMaterial()->GetColor(RadarViewHandler::TINT_COLOR).a, 0.5F * 0.5F);
  EXPECT_FLOAT_EQ(view->ZoneMaterial()->GetColor(RadarViewHandler::TINT_COLOR).g, 0.5F) << "colour kept";
  EXPECT_FLOAT_EQ(shared->GetColor(RadarViewHandler::TINT_COLOR).a, 1) << "the shared material is left alone";
  // Zoom 20 lies below the 50 at which the buttons begin to appear, and the result is held at 0
  // instead of going negative.
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->interactable()) << "a hidden server button takes no input";
  view->SetRadarView(0, 0, 75, true, nullptr);
  // Halfway between the bounds: (75 - 50) / (100 - 50) = 0.5. The group takes input again although
  // it is not fully opaque.
  EXPECT_FLOAT_EQ(group->alpha(), 0.5F);
  EXPECT_TRUE(group->interactable());
}

// Two settings in which a formula of the view would divide by zero: a reference zoom of 0, and a
// farthest zoom equal to the reference.
TEST_F(RadarViewTest, AReferenceZoomOfZeroIsRefusedAtInitAndAnEqualMinimumIsFine) {
  // Created before Init, so that the error logged there is captured.
  testing::ErrorCapture errors;
  engine::GameObject* object = MakeUI("RadarView");
  auto* view = object->AddComponent<RadarViewHandler>();
  view->ReferenceZoomValue = 0;
  view->notificationCenter = bus;
  view->Init();
  EXPECT_FALSE(errors.errors.empty()) << "the refusal is logged";
  // Neither an immediate view nor a pan may have an effect after the refusal. The zoom stays at 0,
  // and the scale reads 1 so that markers still get a usable factor.
  view->SetRadarView(10, 10, 10, true, nullptr);
  view->UpdatePosition(1, 1);
  EXPECT_FLOAT_EQ(view->ViewZoomValue(), 0) << "the view stays still";
  EXPECT_FLOAT_EQ(view->GetZoom(), 1);

  RadarViewHandler* equal = MakeView();
  // Now the farthest zoom equals the reference. The request for 500 ends at 60, and the pull
  // towards the centre, whose range is 60 - 60 = 0, must not be applied.
  equal->MinZoomValue = 60;
  equal->SetRadarView(100, 100, 500, true, nullptr);
  EXPECT_FLOAT_EQ(equal->ViewZoomValue(), 60);
  EXPECT_NEAR(equal->GetViewCoord().x, 100, 0.01F) << "no pull at the reference zoom itself";
}

// --- markers ------------------------------------------------------------------------------------

class RadarMarkerTest : public RadarFixture {
 protected:
  // The view comes first because the markers connect to it, and root because they are placed under
  // it.
  void SetUp() override {
    RadarFixture::SetUp();
    view = MakeView();
    root = MakeUI("Entities");
  }
  RadarViewHandler* view = nullptr;
};

TEST_F(RadarMarkerTest, AMarkerScalesWithTheZoomAndShowsUpToItsThresholdIncluded) {
  auto* marker = MakeMarker<RadarEmptyBookmarkEntity>(view);
  struct Case {
    float zoom;
    // The threshold of 2 times 60 makes 120 the last zoom that still shows the marker. The final
    // row goes from hidden back to shown, so a marker that is switched off must keep listening to
    // the zoom.
    bool shown;
  } cases[] = {{30, true}, {120, true}, {121, false}, {15, true}};
  for (const Case& c : cases) {
    view->SetRadarView(100, 100, c.zoom, true, nullptr);
    const float z = c.zoom / 60;
    // Only x and y are scaled. The marker grows as the view moves out, which keeps its size on the
    // screen the same.
    EXPECT_EQ(marker->transform()->localScale(), (engine::Vector3{z, z, 1})) << c.zoom;
    EXPECT_EQ(marker->gameObject()->activeSelf(), c.shown) << c.zoom;
  }
  // The event would otherwise go on calling a marker that is finished.
  marker->Dispose();
  EXPECT_EQ(view->ZoomCallback.Count(), 0U) << "a disposed marker leaves the zoom event";
}

// Covers the direction of a travel line, how far it is filled, and what happens on arrival, with
// no travel time and with no distance.
TEST_F(RadarMarkerTest, TravelLinesTurnByTheMapAngleAndEmptyTowardsTheArrival) {
  struct Case {
    library::Point2D to;
    float angle;
  } cases[] = {{{20, 10}, 225}, {{0, 10}, 45}, {{10, 20}, 315}, {{10, 0}, 135}};
  // The results equal the mathematical angle plus 225, brought back below 360. For (10, 0) that is
  // 0 + 225, for (-10, 0) it is 180 + 225 - 360 = 45.
  for (const Case& c : cases) {
    EXPECT_NEAR(RadarArmyBaseEntity::GetAngle(c.to - library::Point2D{10, 10}), c.angle, 0.01F) << c.to.ToString();
  }
  auto* march = MakeMarker<RadarMarchEntity>(view);
  // MakeMarker gives a body and a rim only, so the line and its slider are added here. The slider
  // sits under the line and hides with it.
  engine::GameObject* line = MakeUI("ArmyRoot", march->gameObject());
  march->ArmyRoot = dynamic_cast<engine::RectTransform*>(line->transform());
  engine::GameObject* slider = MakeUI("ArmySlider", line);
  march->ArmySlider = slider->AddComponent<engine::Slider>();
  march->ArmySliderRect = dynamic_cast<engine::RectTransform*>(slider->transform());
  // Arguments are start, end, moment of arrival and total travel time. With 30 of 40 seconds to go
  // the slider stands at 0.75, so it runs empty as the army gets nearer.
  march->SetSelf({10, 10}, {20, 10}, clock.realTime + 30, 40);
  EXPECT_TRUE(march->IsAt(20, 10)) << "the marker stands on the end cell";
  EXPECT_FLOAT_EQ(march->ArmySlider->value(), 0.75F);
  EXPECT_EQ(march->Allegiance, DeploymentAllegiance::YOU);
  EXPECT_EQ(march->MainColor(), march->SelfColor);
  // The arrow points to where the army is now, not to the marker's end cell: 20 - 0.75 x (20 - 10)
  // = 12.5.
  const engine::Vector2 present = march->GetOffScreenArrowObjectPos();
  EXPECT_FLOAT_EQ(present.x, 12.5F) << "three quarters of the way still to go";
  // Half a second past the arrival. The line is hidden by the update, not by the clock itself.
  clock.Advance(30.5F);
  march->UpdateArmyProgress();
  EXPECT_FALSE(line->activeSelf()) << "arrived: the line hides";
  // The same marker is used again after its line was hidden, so setting a new travel has to show
  // the line. The last argument says whether the army is an ally's, and false makes it an enemy.
  march->SetOther({10, 10}, {10, 30}, clock.realTime + 5, 0, false);
  EXPECT_TRUE(line->activeSelf());
  EXPECT_FLOAT_EQ(march->ArmySlider->value(), 0) << "a travel time of 0 keeps the slider at 0";
  EXPECT_EQ(march->Allegiance, DeploymentAllegiance::ENEMY);
  // Start and end are the same cell. The time stamp becomes -1, and the position is not set to (3,
  // 3).
  march->SetSelf({3, 3}, {3, 3}, clock.realTime + 5, 10);
  EXPECT_FLOAT_EQ(march->ArrivalTimeStamp, -1) << "no travel: no line";
  EXPECT_TRUE(march->IsAt(10, 30)) << "and the marker stays where it stood";
}

TEST_F(RadarMarkerTest, TheWonderStandsAtTheMapCentreInItsColoursAndZoomGoalsClamp) {
  // A span that is not whole. Its integer part is 767, and 767 / 2 in integers gives 383, where
  // rounding up first would have given 384.
  view->TiledArea = {0, 767.9F};
  auto* wonder = MakeUI("Wonder", root)->AddComponent<RadarWonderEntity>();
  // The wonder is given no cell by the test. SetUp works it out from the view's area, so the area
  // has to be changed before this call.
  wonder->SetUp(view, bus, windows, nullptr);
  EXPECT_TRUE(wonder->IsAt(383, 383)) << "integer part of the span, halved toward zero";
  EXPECT_EQ(wonder->gotoPoint, (library::Point2D{383, 383}));
  EXPECT_EQ(wonder->MainColor(), (RadarColor{0, 1, 1, 1}));
  EXPECT_EQ(wonder->DarkColor(), (RadarColor{0, 0.4F, 0.4F, 1}));
  auto* marker = MakeMarker<RadarEmptyBookmarkEntity>(view);
  // The goal is held between 0.25 and 1: a huge value gives 1, 0.5 passes unchanged, and 0.1 is
  // raised to 0.25.
  EXPECT_FLOAT_EQ(marker->GetZoomGoal(std::numeric_limits<float>::max()), 1);
  EXPECT_FLOAT_EQ(marker->GetZoomGoal(0.5F), 0.5F);
  EXPECT_FLOAT_EQ(marker->GetZoomGoal(0.1F), 0.25F);
}

// The kinds no scene of the radar holds a template for: each copies from a template of its own
// (its parts remapped into the copy) and its setter works on the copy alone.
TEST_F(RadarMarkerTest, ScoutAndBlobMarkersCopyFromTheirTemplatesAndSetOnlyTheCopy) {
  auto* scout = MakeMarker<RadarScoutEntity>(view, "ScoutTemplate");
  engine::GameObject* line = MakeUI("ArmyRoot", scout->gameObject());
  scout->ArmyRoot = dynamic_cast<engine::RectTransform*>(line->transform());
  engine::GameObject* slider = MakeUI("ArmySlider", line);
  scout->ArmySlider = slider->AddComponent<engine::Slider>();
  scout->ArmySliderRect = dynamic_cast<engine::RectTransform*>(slider->transform());
  // Create makes the new marker from the template and connects it to the view. The template's
  // references to its own parts must come to point at the matching parts of the copy, or both
  // would move the same slider.
  auto* scoutCopy = RadarBaseEntity::Create<RadarScoutEntity>(scout, root->transform(), view, bus, windows, nullptr);
  ASSERT_NE(scoutCopy, nullptr);
  ASSERT_NE(scoutCopy, scout);
  ASSERT_NE(scoutCopy->ArmySlider.Get(), scout->ArmySlider.Get()) << "the copy's slider is its own";
  // Two steps up from the slider, past the line, lies the marker. This shows that the slider
  // belongs to the copy's own tree and is not merely a different object.
  EXPECT_EQ(scoutCopy->ArmySlider->gameObject()->transform()->parent()->parent(), scoutCopy->transform());
  // The copy is given the hand-set clock before SetOther, which needs the current time to work out
  // how much of the travel is left.
  scoutCopy->time = &clock;
  // 10 of 20 seconds are left, hence 0.5 on the slider below. Here the last argument is true,
  // which makes the army an ally's.
  scoutCopy->SetOther({10, 10}, {10, 20}, clock.realTime + 10, 20, true);
  EXPECT_TRUE(scoutCopy->IsAt(10, 20));
  EXPECT_EQ(scoutCopy->Allegiance, DeploymentAllegiance::ALLY);
  EXPECT_FLOAT_EQ(scoutCopy->ArmySlider->value(), 0.5F);
  EXPECT_FLOAT_EQ(scout->ArmySlider->value(), 0) << "the template's line is untouched";

  auto* blob = MakeMarker<RadarBlobEntity>(view, "BlobTemplate");
  blob->AmountLabel = MakeUI("Amount", blob->gameObject())->AddComponent<engine::Text>();
  auto* blobCopy = RadarBaseEntity::Create<RadarBlobEntity>(blob, root->transform(), view, bus, windows, nullptr);
  ASSERT_NE(blobCopy, nullptr);
  ASSERT_NE(blobCopy->AmountLabel.Get(), blob->AmountLabel.Get());
  // The amount comes first, then the cell. Seven digits are enough to need two separators.
  blobCopy->Set(1234567, 5, 6);
  EXPECT_EQ(blobCopy->AmountLabel->text(), "1,234,567") << "grouped, no decimals";
  EXPECT_TRUE(blobCopy->IsAt(5, 6));
  EXPECT_EQ(blob->AmountLabel->text(), "");
}

// --- off-screen arrows --------------------------------------------------------------------------

class RadarArrowTest : public RadarFixture {
 protected:
  // The view is centred on (384, 384) at the reference zoom, so the direction of an arrow follows
  // from a marker's offset from that cell.
  void SetUp() override {
    RadarFixture::SetUp();
    view = MakeView();
    view->SetRadarView(384, 384, 60, true, nullptr);
    root = MakeUI("Entities");
  }
  // Builds the arrow handler with two halves of the given size. The object stays inactive until
  // its fields are assigned, so the handler does not start up with parts missing. The icon
  // template stays inactive, as it is there only to be copied.
  RadarOffscreenArrowHandler* MakeHandler(engine::Vector2 pHalf) {
    engine::GameObject* object = MakeUI("Arrows");
    object->SetActive(false);
    auto* handler = object->AddComponent<RadarOffscreenArrowHandler>();
    handler->viewHandler = view;
    for (auto* part : {&handler->TopRoot, &handler->BottomRoot}) {
      auto* rect = dynamic_cast<engine::RectTransform*>(MakeUI("Half", object)->transform());
      rect->SetSizeDelta(pHalf);
      *part = rect;
    }
    engine::GameObject* icon = MakeUI("ArrowTemplate", object);
    icon->SetActive(false);
    auto* template_ = icon->AddComponent<RadarOffscreenArrowIcon>();
    template_->ArrowRect = dynamic_cast<engine::RectTransform*>(icon->transform());
    handler->ArrowTemplate = template_;
    object->SetActive(true);
    return handler;
  }
  // Gives a marker its arrow object, placed on the body sprite because being seen by the camera is
  // a matter of that renderer. Both links, arrow to marker and marker to arrow, are set before
  // CheckStatus, which looks at them.
  RadarOffScreenArrowObject* Arrowed(RadarBaseEntity* pMarker) {
    auto* arrow = pMarker->ColoredSprites[0]->gameObject()->AddComponent<RadarOffScreenArrowObject>();
    arrow->RadarEntity = pMarker;
    pMarker->offScreenArrowObject = arrow;
    arrow->CheckStatus();
    return arrow;
  }
  // Reads where the icon is pinned, as a share of the border area from 0 to 1. Without an icon it
  // gives (-1, -1), which no border point can equal.
  engine::Vector2 Anchor(RadarOffscreenArrowHandler* pHandler, RadarOffScreenArrowObject* pArrow) {
    RadarOffscreenArrowIcon* icon = pHandler->IconOf(pArrow);
    return icon != nullptr ? icon->Rect()->anchorMin() : engine::Vector2{-1, -1};
  }
  RadarViewHandler* view = nullptr;
};

TEST_F(RadarArrowTest, TheArrowAngleIsTheMapAnglePlus45AndCornersComeFromTheHalves) {
  // The results are the mathematical angle plus 45, kept within 0 to 360. For (1, -1) that is -45
  // + 45 = 0, and for (0, -1) it is -90 + 45 = -45, which becomes 315.
  EXPECT_NEAR(RadarOffscreenArrowHandler::GetAngle({1, 0}), 45, 0.01F);
  EXPECT_NEAR(RadarOffscreenArrowHandler::GetAngle({0, 1}), 135, 0.01F);
  EXPECT_NEAR(RadarOffscreenArrowHandler::GetAngle({-1, 0}), 225, 0.01F);
  EXPECT_NEAR(RadarOffscreenArrowHandler::GetAngle({1, -1}), 0, 0.01F);
  EXPECT_NEAR(RadarOffscreenArrowHandler::GetAngle({0, -1}), 315, 0.01F);
  // Two halves of 400 x 200 stacked on each other make a 400 x 400 square, so its corners lie on
  // the diagonals at 45, 135, 225 and 315.
  RadarOffscreenArrowHandler* handler = MakeHandler({400, 200});  // W = 2H: a square half
  // The corner angles are worked out by the handler during a frame, so they are read after one has
  // passed.
  Frame();
  ASSERT_TRUE(handler->IsInited());
  EXPECT_NEAR(handler->crossAngle1, 45, 0.01F);
  EXPECT_NEAR(handler->crossAngle2, 135, 0.01F);
  EXPECT_NEAR(handler->crossAngle3, 225, 0.01F);
  EXPECT_NEAR(handler->crossAngle4, 315, 0.01F);
}

// Goes through the reasons for an arrow to appear or vanish: position, visibility to the camera,
// the marker's own state, its wish for an arrow, and its destruction.
TEST_F(RadarArrowTest, ArrowsPinToTheBorderTowardsUnseenMarkersOnly) {
  RadarOffscreenArrowHandler* handler = MakeHandler({400, 200});
  Frame();
  auto* up = MakeMarker<RadarEmptyBookmarkEntity>(view, "Up");
  RadarOffScreenArrowObject* upArrow = Arrowed(up);
  // The offset is (50, 50). An arrow at 90 degrees meets the border in the middle of the top edge,
  // anchor (0.5, 1).
  up->SetPosition(434, 434);  // map angle 45: g = 90, straight up on the screen
  EXPECT_NEAR(Anchor(handler, upArrow).x, 0.5F, 1e-3F);
  EXPECT_NEAR(Anchor(handler, upArrow).y, 1, 1e-3F);
  auto* down = MakeMarker<RadarEmptyBookmarkEntity>(view, "Down");
  RadarOffScreenArrowObject* downArrow = Arrowed(down);
  // The offset (-50, -50) has a map angle of 225, plus 45 makes 270: the middle of the bottom
  // edge, anchor (0.5, 0).
  down->SetPosition(334, 334);  // g = 270
  EXPECT_NEAR(Anchor(handler, downArrow).x, 0.5F, 1e-3F);
  EXPECT_NEAR(Anchor(handler, downArrow).y, 0, 1e-3F);
  auto* centre = MakeMarker<RadarEmptyBookmarkEntity>(view, "Centre");
  RadarOffScreenArrowObject* centreArrow = Arrowed(centre);
  centre->SetPosition(384, 384);
  // The icon exists but is switched off. At the centre the offset is (0, 0), which has no
  // direction to point in.
  ASSERT_NE(handler->IconOf(centreArrow), nullptr);
  EXPECT_FALSE(handler->IconOf(centreArrow)->gameObject()->activeSelf()) << "at the centre: no arrow";
  EXPECT_TRUE(handler->IconOf(upArrow)->gameObject()->activeSelf());
  // Seen by the camera: no arrow; out of view again: the arrow at once.
  engine::RendererVisibility::SetVisible(up->ColoredSprites[0].Get(), true);
  EXPECT_FALSE(handler->IconOf(upArrow)->gameObject()->activeSelf());
  engine::RendererVisibility::SetVisible(up->ColoredSprites[0].Get(), false);
  EXPECT_TRUE(handler->IconOf(upArrow)->gameObject()->activeSelf());
  // Zoomed out past the marker's threshold the marker hides, and its arrow with it; zoomed back in,
  // the arrow returns.
  view->SetRadarView(384, 384, 121, true, nullptr);
  // Checked first, so that the missing arrow can be put down to the hidden marker. The zoom of 121
  // is just past the limit of 2 x 60.
  ASSERT_FALSE(up->gameObject()->activeSelf());
  EXPECT_FALSE(handler->IconOf(upArrow)->gameObject()->activeSelf()) << "a hidden marker shows no arrow";
  view->SetRadarView(384, 384, 60, true, nullptr);
  EXPECT_TRUE(handler->IconOf(upArrow)->gameObject()->activeSelf());
  up->SetArrowActive(false);
  EXPECT_FALSE(handler->IconOf(upArrow)->gameObject()->activeSelf()) << "a marker that wants none shows none";
  // Announced again: still one icon each.
  const size_t icons = handler->IconCount();
  // The request makes the arrow objects announce themselves again. The handler must recognise
  // those it has, or each request would add another icon.
  bus->Notify(RadarNotifications::REQUEST_OFFSCREEN_ARROW);
  EXPECT_EQ(handler->IconCount(), icons);
  // The arrow object sits on a child of the marker and is destroyed with it, so its icon has to be
  // removed as well.
  engine::DestroyImmediate(down->gameObject());
  EXPECT_EQ(handler->IconCount(), icons - 1) << "an icon goes with its object";
}

// The arrow object is made while no handler exists to hear of it. When a handler starts up it must
// ask for the objects already there.
TEST_F(RadarArrowTest, AnArrowObjectMadeBeforeTheHandlerIsTakenInAndOneWithoutMarkerNeverShows) {
  auto* early = MakeMarker<RadarEmptyBookmarkEntity>(view, "Early");
  RadarOffScreenArrowObject* arrow = Arrowed(early);
  early->SetPosition(500, 384);
  engine::GameObject* lone = MakeUI("Lone", root);
  auto* orphan = lone->AddComponent<RadarOffScreenArrowObject>();
  // An arrow object that was never linked to a marker. Checking its status must give false and not
  // fail on the missing link.
  orphan->CheckStatus();
  EXPECT_FALSE(orphan->GetStatus()) << "no marker: never an arrow";
  RadarOffscreenArrowHandler* handler = MakeHandler({400, 200});
  // No frame is run after MakeHandler, so the earlier object has to be taken in as soon as the
  // handler is activated.
  ASSERT_NE(handler->IconOf(arrow), nullptr) << "the request brought the earlier object in";
  EXPECT_TRUE(handler->IconOf(arrow)->gameObject()->activeSelf());
}

// --- selected-entity panel ----------------------------------------------------------------------

class RadarPanelTest : public RadarFixture {
 protected:
  // The panel is kept inactive while its parts are assigned and activated last. It reacts to the
  // selection event on the bus, and the tests call its timer update by hand.
  void SetUp() override {
    RadarFixture::SetUp();
    engine::GameObject* object = MakeUI("Panel");
    object->SetActive(false);
    panel = object->AddComponent<RadarEntitySelected>();
    panel->SelectRoot = MakeUI("SelectRoot", object);
    panel->TitleLabel = MakeUI("Title", object)->AddComponent<engine::Text>();
    panel->InfoRoot = MakeUI("Info", object);
    panel->CompactInfoRoot = MakeUI("Compact", object);
    panel->RegularInfoRoot = MakeUI("Regular", object);
    panel->Slider1Root = MakeUI("Slider1Root", object);
    panel->Slider1.TimeBar = MakeUI("Slider1", object)->AddComponent<engine::Slider>();
    panel->Slider1.YouFill = MakeUI("YouFill", object);
    panel->Slider1.EnemyFill = MakeUI("EnemyFill", object);
    panel->Slider1Label = MakeUI("Slider1Label", object)->AddComponent<engine::Text>();
    panel->ButtonsRoot = MakeUI("Buttons", object);
    panel->CenterButtonRoot = MakeUI("Center", object);
    panel->LeftButtonRoot = MakeUI("Left", object);
    panel->RegularLevelLabel = MakeUI("RegularLevel", object)->AddComponent<engine::Text>();
    panel->time = &clock;
    object->SetActive(true);
  }
  RadarEntitySelected* panel = nullptr;
};

// Follows one bar through its states: running, at its moment, with a total of 0, and set up when
// the moment has already passed.
TEST_F(RadarPanelTest, BarCountdownsEmptyTowardsTheirMomentAndAZeroTotalShowsZero) {
  // Arguments are allegiance, text pattern, moment, total and the text for the end. 10 of 40
  // seconds are left, so the bar stands at 0.25.
  panel->SetSlider1Timer(DeploymentAllegiance::YOU, "{0}", 10, 40, "done");
  EXPECT_FLOAT_EQ(panel->Slider1.TimeBar->value(), 0.25F);
  EXPECT_TRUE(panel->Slider1.YouFill->activeSelf());
  EXPECT_FALSE(panel->Slider1.EnemyFill->activeSelf());
  // The clock alone changes nothing. UpdateTimers compares it with the moment, then swaps the
  // label and fills the bar.
  clock.Advance(10);
  panel->UpdateTimers();
  EXPECT_EQ(panel->Slider1Label->text(), "done") << "at the moment: done";
  EXPECT_FLOAT_EQ(panel->Slider1.TimeBar->value(), 1);
  panel->SetSlider1Timer(DeploymentAllegiance::ENEMY, "{0}", clock.realTime + 5, 0, "");
  EXPECT_FLOAT_EQ(panel->Slider1.TimeBar->value(), 0) << "a total of 0 divides nothing";
  // Checked on its own because 0 / 0 gives a value that is not a number, which a slider could
  // carry on without any error.
  EXPECT_FALSE(std::isnan(panel->Slider1.TimeBar->value()));
  // One second too late. The time left is held at 0 rather than shown as -1, and the final text
  // waits for the next update.
  panel->SetSlider1Timer(DeploymentAllegiance::ALLY, "{0}", clock.realTime - 1, 10, "past");
  EXPECT_EQ(panel->Slider1Label->text(), GameText::GetTimeStringFrom(0)) << "set up past its moment: 0 left";
  EXPECT_FLOAT_EQ(panel->Slider1.TimeBar->value(), 0) << "and an empty bar";
  panel->UpdateTimers();
  EXPECT_EQ(panel->Slider1Label->text(), "past") << "from the next frame: done";
  EXPECT_FLOAT_EQ(panel->Slider1.TimeBar->value(), 1);
  // A bar needs a side to take its colour from, so NONE is refused. The value 7 below stands for
  // one outside the enumeration, which must throw too and not fall back on some colour.
  EXPECT_THROW(panel->SetSlider1(DeploymentAllegiance::NONE, "", 0), std::out_of_range);
  EXPECT_THROW(panel->GetColorForAllegiance(static_cast<DeploymentAllegiance>(7)), std::out_of_range);
}

// Selects a second marker while the first is still shown. The panel must clear what the first one
// filled in, and must not hold the gestures a second time.
TEST_F(RadarPanelTest, ASelectionHoldsTheGesturesOnceAndResetsTheBlocks) {
  root = MakeUI("Entities");
  RadarViewHandler* view = MakeView();
  auto* first = MakeMarker<RadarMarchEntity>(view, "March");
  auto* second = MakeMarker<RadarResourceEntity>(view, "Resource");
  // A travel that is still running, with 100 of 200 seconds to go, so the march has something for
  // the information block and the bar.
  first->SetSelf({0, 0}, {5, 0}, 100, 200);
  bus->Notify(RadarNotifications::RADAR_ENTITY_SELECTED, static_cast<RadarBaseEntity*>(first));
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_TRUE(panel->InfoRoot->activeSelf()) << "a march fills the information block";
  EXPECT_TRUE(panel->Slider1Root->activeSelf());
  // The panel takes the gestures away while it is open, so that dragging on it does not move the
  // map beneath.
  EXPECT_FALSE(gestures->IsEnabled());
  bus->Notify(RadarNotifications::RADAR_ENTITY_SELECTED, static_cast<RadarBaseEntity*>(second));
  EXPECT_FALSE(panel->InfoRoot->activeSelf()) << "the tile shows no block the march had";
  EXPECT_FALSE(panel->Slider1Root->activeSelf());
  // A single close must be enough after two selections. If each selection added its own hold, the
  // gestures would stay off here.
  panel->OnClose();
  EXPECT_TRUE(gestures->IsEnabled()) << "the reason was held once and given back once";
  EXPECT_FALSE(panel->IsOpen());
}

// A base's panel gives its level in whole numbers with group separators; a tile set by its cell
// alone shows the food icon only.
TEST_F(RadarPanelTest, ABasesLevelReadsGroupedAndATileWithoutTypeShowsFood) {
  root = MakeUI("Entities");
  RadarViewHandler* view = MakeView();
  auto* base = MakeMarker<RadarPlayerBaseEntity>(view, "Base");
  // The level is the fourth argument. A large number is used so that the group separators show up
  // in the label.
  base->SetSelf(10, 20, "name", 1234567, "", 0, 5, nullptr);
  bus->Notify(RadarNotifications::RADAR_ENTITY_SELECTED, static_cast<RadarBaseEntity*>(base));
  ASSERT_TRUE(panel->IsOpen());
  // The word in front comes from the game's texts, so the check holds in whatever language is
  // loaded.
  EXPECT_EQ(panel->RegularLevelLabel->text(), GameText::Get(GameTextID::LEVEL_SHORT_TEXT) + " 1,234,567");
  EXPECT_TRUE(panel->RegularInfoRoot->activeSelf());
  panel->OnClose();

  auto* tile = MakeMarker<RadarResourceEntity>(view, "Tile");
  // The loop goes over the addresses of the fields, so that assigning through the pointer sets the
  // tile's own icons.
  for (auto* icon : {&tile->FoodIcon, &tile->MetalIcon, &tile->OilIcon, &tile->EnergyIcon, &tile->MoneyIcon}) {
    *icon = MakeUI("Icon", tile->gameObject());
  }
  // Starts from the opposite of what is expected, metal on and food off, so the setter must switch
  // both and cannot pass by doing nothing.
  tile->MetalIcon->SetActive(true);
  tile->FoodIcon->SetActive(false);
  tile->SetNeutralNoResourceType({7, 8});
  EXPECT_TRUE(tile->FoodIcon->activeSelf());
  // The four other icons must be off as well, since a tile shows one resource at a time.
  for (auto* icon : {&tile->MetalIcon, &tile->OilIcon, &tile->EnergyIcon, &tile->MoneyIcon}) {
    EXPECT_FALSE((*icon)->activeSelf());
  }
  EXPECT_TRUE(tile->IsAt(7, 8));
}

}  // namespace
}  // namespace vyk::quillon
