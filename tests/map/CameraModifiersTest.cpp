/*
 * Checks how rotation zones, rectangular bounds and release momentum change a camera view, and how
 * the atomic camera actions run and invert. The modifier tests step a real engine so that each
 * Modify call sees a known frame time and finger count, then compare the Intent half of the result
 * (the view that is kept) with the Modified half (the view that is shown). Several tests feed the
 * returned Intent back in as the next target, so their expected values build up from frame to
 * frame. The action tests need no engine: they pass times to Begin and Update by hand and read
 * back what a recording camera logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "assets/input/FingerGesturesController.h"
#include "map/camera/AtomicCameraActions.h"
#include "map/camera/CameraReleaseMomentum.h"
#include "map/camera/CameraRotationZone.h"
#include "map/camera/RectBoundsCameraRestriction.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {
namespace {

constexpr float kEps = 1e-4F;

// Base fixture: owns the engine and builds the inputs that a modifier's Modify takes, a pair of
// view states and a camera.
class CameraModifierTest : public ::testing::Test {
 protected:
  // Touches are set through static calls and are not part of the fixture, so they are cleared here
  // to keep a held finger from reaching the next test.
  void TearDown() override { engine::Input::ResetInputState(); }

  // One frame of pSeconds with pFingers down.
  void Frame(float pSeconds, int pFingers) {
    std::vector<engine::TouchPoint> fingers;
    for (int i = 0; i < pFingers; ++i) fingers.push_back({i, 100.0F + 10.0F * i, 100.0F});
    // The touches must be set before the step, so that the frame being stepped already has the new
    // finger count. Passing 0 fingers sends an empty list, which is how the tests release. Finger
    // positions are the same in each frame; movement comes from the view target instead.
    engine::Input::SetTouches(fingers);
    loop.Step(pSeconds);
  }

  static ViewStates View(engine::Vector3 pTarget) {
    ViewState view;
    view.ViewTarget = pTarget;
    // Normalized so that the dot product of two such directions is the cosine of the angle between
    // them, which the tilt measurement relies on.
    view.CameraOffsetDirection = engine::Vector3{0.0F, 1.0F, -1.0F}.normalized();
    view.CameraOffsetDistance = 10.0F;
    return ViewStates(view);
  }

  engine::Camera* MakeCamera() {
    engine::GameObject* object = engine::GameObject::Create("camera");
    // The 45 degree pitch goes with the offset direction in View, which is equal parts up and
    // back.
    object->transform()->SetRotation(engine::Quaternion::Euler(45.0F, 0.0F, 0.0F));
    return object->AddComponent<engine::Camera>();
  }

  engine::Engine loop;
};

// --- zones ----------------------------------------------------------------------------------

TEST_F(CameraModifierTest, ZoneEffectivenessFallsOverTheBorderAlongTheBlendCurve) {
  auto* zone = engine::GameObject::Create("zone")->AddComponent<CameraRotationZone>();
  zone->transform()->SetPosition({10.0F, 0.0F, 10.0F});
  zone->transform()->SetLocalScale({4.0F, 1.0F, 4.0F});
  zone->BlendZoneSize = 2.0F;
  struct Case {
    const char* name;
    engine::Vector3 point;
    float p;
    float expected;
  };
  // A scale of 4 around 10 makes the zone span 8 to 12 on x and z, and the border of 2 ends at 14.
  // At x = 12.5 a quarter of the border is used up, so t = 0.75 and the curve gives 1.6875 -
  // 0.84375 = 0.84375. The first point is 5 units up, which shows that height does not count.
  const Case cases[] = {
      {"centre", {10, 5, 10}, 2, 1.0F},
      {"inside near the edge", {11.9F, 0, 8.1F}, 2, 1.0F},
      {"half the border out, p = 2", {13, 0, 10}, 2, 0.5F},
      {"a quarter of the border out, p = 2: 3t^2 - 2t^3 at 0.75", {12.5F, 0, 10}, 2, 0.84375F},
      {"a quarter of the border out, p = 1: t", {12.5F, 0, 10}, 1, 0.75F},
      {"at the border width", {14, 0, 10}, 2, 0.0F},
      {"beyond it", {20, 0, 10}, 2, 0.0F},
  };
  for (const Case& c : cases) {
    zone->BlendEffectivenessCurveParam = c.p;
    EXPECT_NEAR(c.expected, zone->GetZoneEffectiveness(c.point), kEps) << c.name;
  }
  // The border is now far wider than the zone itself, yet a point inside still gets full effect.
  // The point at x = 100 is 88 past the edge, beyond even this border.
  zone->BlendZoneSize = 50.0F;
  EXPECT_NEAR(1.0F, zone->GetZoneEffectiveness({11.0F, 0.0F, 11.0F}), kEps) << "inside whatever the border";
  EXPECT_FALSE(zone->IsAffectedByZone({100.0F, 0.0F, 10.0F}));
}

TEST_F(CameraModifierTest, ARotationZoneTiltsOnlyTheShownPoseByTheEffectiveness) {
  auto* zone = engine::GameObject::Create("zone")->AddComponent<CameraRotationZone>();
  zone->transform()->SetLocalScale({4.0F, 1.0F, 4.0F});
  zone->BlendZoneSize = 2.0F;
  zone->RotationEffect = {10.0F, 0.0F, 0.0F};
  engine::Camera* camera = MakeCamera();
  // Returns the angle in degrees between the shown direction before and after the zone. The offset
  // direction has no x part, so a turn about x appears at its full size.
  const auto tilt = [&](engine::Vector3 pTarget) {
    const ViewStates in = View(pTarget);
    const ViewStates out = zone->Modify(in, *camera);
    EXPECT_EQ(in.Intent.CameraOffsetDirection.y, out.Intent.CameraOffsetDirection.y) << "the kept view is not turned";
    const float dot = engine::Vector3::Dot(in.Modified.CameraOffsetDirection, out.Modified.CameraOffsetDirection);
    // Rounding can push the dot product of two unit vectors just above 1, where acos returns NaN,
    // hence the fmin. The angle is also very sensitive to rounding near 0, which is why the checks
    // below allow 0.05 degrees.
    return std::acos(std::fmin(dot, 1.0F)) * 57.29578F;
  };
  EXPECT_NEAR(10.0F, tilt({0.0F, 0.0F, 0.0F}), 0.05F);
  // The zone sits at the origin and ends at x = 2, so 3 is halfway through the border and gets
  // half of the 10 degrees; 5 is past the border's end at 4.
  EXPECT_NEAR(5.0F, tilt({3.0F, 0.0F, 0.0F}), 0.05F);
  EXPECT_NEAR(0.0F, tilt({5.0F, 0.0F, 0.0F}), 0.05F);
}

// --- bounds -----------------------------------------------------------------------------------

TEST_F(CameraModifierTest, BoundsModeOneLimitsTheOvershootAndPullsItBack) {
  auto* bounds = engine::GameObject::Create("bounds")->AddComponent<RectBoundsCameraRestriction>();
  engine::Camera* camera = MakeCamera();
  // One step gives the engine the frame time of 0.05 s that k is computed from.
  loop.Step(0.05F);
  // The share of the overshoot removed in one frame: 0.05 * 1.6 * 5 = 0.4, so 0.6 of it remains.
  const float k = 0.05F * 1.6F * 5.0F;
  // Inside: unchanged.
  ViewStates out = bounds->Modify(View({3.0F, 0.0F, -2.0F}), *camera);
  EXPECT_NEAR(3.0F, out.Intent.ViewTarget.x, kEps);
  EXPECT_NEAR(-2.0F, out.Modified.ViewTarget.z, kEps);
  // Ten units past the maximum x edge: the edge plus 5 (1 - k), on both halves.
  out = bounds->Modify(View({17.0F, 0.0F, 0.0F}), *camera);
  // The 10 units of overshoot are first cut to 5, then pulled back to 3, giving x = 10.
  EXPECT_NEAR(7.0F + 5.0F * (1.0F - k), out.Intent.ViewTarget.x, kEps);
  EXPECT_NEAR(7.0F + 5.0F * (1.0F - k), out.Modified.ViewTarget.x, kEps);
  // Past a corner: each axis on its own.
  out = bounds->Modify(View({8.0F, 0.0F, -9.0F}), *camera);
  // x goes from 1 past to 0.6 past (7.6) and z from 2 past to 1.2 past (-8.2).
  EXPECT_NEAR(7.0F + 1.0F * (1.0F - k), out.Intent.ViewTarget.x, kEps);
  EXPECT_NEAR(-7.0F - 2.0F * (1.0F - k), out.Intent.ViewTarget.z, kEps);
}

TEST_F(CameraModifierTest, BoundsModeTwoIsARubberBandWhileHeldAndSlidesBackOnRelease) {
  EXPECT_EQ(0.5F, RectBoundsCameraRestriction::RubberBand(1.0F));
  EXPECT_EQ(-0.5F, RectBoundsCameraRestriction::RubberBand(-1.0F));
  EXPECT_EQ(0.0F, RectBoundsCameraRestriction::RubberBand(0.0F));
  auto* bounds = engine::GameObject::Create("bounds")->AddComponent<RectBoundsCameraRestriction>();
  bounds->controlMode = RectBoundsCameraRestriction::ControlModeVersion::Two;
  engine::Camera* camera = MakeCamera();
  const float k = 0.05F * 1.6F * 5.0F;

  // Dragging 5 past the edge: shown 2.5 past, kept at 5 past.
  Frame(0.05F, 1);
  ViewStates out = bounds->Modify(View({12.0F, 0.0F, 0.0F}), *camera);
  // The band shows 5 * RubberBand(1) = 2.5 past the edge at 7. Intent keeps the full 5, so the
  // drag itself is not shortened.
  EXPECT_NEAR(9.5F, out.Modified.ViewTarget.x, kEps);
  EXPECT_NEAR(12.0F, out.Intent.ViewTarget.x, kEps);
  // 50 past stays under 5.
  out = bounds->Modify(View({57.0F, 0.0F, 0.0F}), *camera);
  EXPECT_LT(out.Modified.ViewTarget.x, 12.0F);
  EXPECT_GT(out.Modified.ViewTarget.x, 11.0F);
  // Brings the target back to 5 past the edge while still held, so that the release below starts
  // from there and not from 50 past.
  out = bounds->Modify(View({12.0F, 0.0F, 0.0F}), *camera);

  // Release: rubber-banded point (2.5 past) pulled back once; both halves take it.
  Frame(0.05F, 0);
  out = bounds->Modify(View({12.0F, 0.0F, 0.0F}), *camera);
  // 2.5 * 0.6 = 1.5, so the target lands on 8.5; the next frame leaves 0.9 and lands on 7.9.
  const float first = 2.5F * (1.0F - k);
  EXPECT_NEAR(7.0F + first, out.Modified.ViewTarget.x, kEps);
  EXPECT_NEAR(7.0F + first, out.Intent.ViewTarget.x, kEps);
  // The next frame pulls back by (1 - k) again.
  Frame(0.05F, 0);
  // The previous result goes in as the new view, as the slide works on the already reduced
  // overshoot.
  out = bounds->Modify(out, *camera);
  EXPECT_NEAR(7.0F + first * (1.0F - k), out.Intent.ViewTarget.x, kEps);
  // A reset forgets the overshoot: a steady overshoot now counts as growing (rubber band).
  bounds->ResetInterpolators(out.Intent, camera);
  EXPECT_EQ(0.0F, bounds->lastOvershoot.x);
}

// --- momentum ---------------------------------------------------------------------------------

class MomentumTest : public CameraModifierTest {
 protected:
  void SetUp() override {
    momentum = engine::GameObject::Create("momentum")->AddComponent<CameraReleaseMomentum>();
    camera = MakeCamera();
  }
  // One frame with pFingers down at kept target pTarget.
  ViewStates Step(float pSeconds, int pFingers, engine::Vector3 pTarget) {
    // The frame runs first, so Modify sees this frame's touches and duration.
    Frame(pSeconds, pFingers);
    return momentum->Modify(View(pTarget), *camera);
  }
  CameraReleaseMomentum* momentum = nullptr;
  engine::Camera* camera = nullptr;
  using S = CameraReleaseMomentum::LastSwipeState;
};

TEST_F(MomentumTest, AFlickGlidesDecayingUntilItStops) {
  Step(0.05F, 1, {0, 0, 0});
  EXPECT_EQ(S::UserControlled, momentum->State());
  Step(0.05F, 1, {0, 0, 1});
  Step(0.05F, 1, {0, 0, 2});
  // Lifted in the next frame: glide along the last movement, Intent only.
  ViewStates out = Step(0.05F, 0, {0, 0, 2});
  EXPECT_EQ(S::Interpolating, momentum->State());
  // The last movement was 1 unit, so the glide's first step is exp(-0.2) - 0.005, about 0.8137.
  // The exponential alone would never reach zero; the constant part subtracted each frame is what
  // lets the glide end.
  float expected = std::exp(-0.05F * 4.0F) - 0.05F * 0.1F;
  EXPECT_NEAR(2.0F + expected, out.Intent.ViewTarget.z, kEps);
  EXPECT_NEAR(2.0F, out.Modified.ViewTarget.z, kEps);
  out = Step(0.05F, 0, out.Intent.ViewTarget);
  expected = expected * std::exp(-0.05F * 4.0F) - 0.05F * 0.1F;
  EXPECT_NEAR(expected, momentum->Movement().z, kEps);
  int frames = 0;
  // The frame cap keeps a glide that never stops from hanging the test; the check after the loop
  // then reports it.
  while (momentum->State() == S::Interpolating && frames < 2000) {
    out = Step(0.05F, 0, out.Intent.ViewTarget);
    ++frames;
  }
  EXPECT_EQ(S::NotControlled, momentum->State());
  EXPECT_LT(frames, 2000);
}

TEST_F(MomentumTest, APauseBeforeLiftingOrASecondFingerCancelsTheGlide) {
  Step(0.05F, 1, {0, 0, 0});
  Step(0.05F, 1, {0, 0, 1});
  // The movement recorded one frame earlier is too old by the time the finger lifts, so the target
  // stays at 1.
  Step(0.2F, 1, {0, 0, 1});  // rests 0.2 s
  ViewStates out = Step(0.05F, 0, {0, 0, 1});
  EXPECT_EQ(S::NotControlled, momentum->State());
  EXPECT_NEAR(1.0F, out.Intent.ViewTarget.z, kEps);

  Step(0.05F, 1, {0, 0, 0});
  Step(0.05F, 1, {0, 0, 1});
  Step(0.05F, 2, {0, 0, 2});  // pinch
  EXPECT_EQ(S::NotControlled, momentum->State());
  Step(0.05F, 1, {0, 0, 2});  // one finger lifted: a new touch, nothing recorded
  out = Step(0.05F, 0, {0, 0, 2});
  EXPECT_EQ(S::NotControlled, momentum->State()) << "no movement was recorded since the pinch";
  EXPECT_NEAR(2.0F, out.Intent.ViewTarget.z, kEps);
}

TEST_F(MomentumTest, FastMovesAreCappedAndTinyMovesNotRecorded) {
  Step(0.05F, 1, {0, 0, 0});
  Step(0.05F, 1, {0, 0, 30});
  // The 30 unit jump is recorded with its length cut to 14.
  EXPECT_NEAR(14.0F, momentum->Movement().magnitude(), kEps);
  Step(0.05F, 1, {0, 0, 30.005F});  // squared length 2.5e-5: not recorded
  EXPECT_NEAR(14.0F, momentum->Movement().magnitude(), kEps);
  // The last recorded movement was 0.05 s ago + this frame: lifted within 0.1 s, it glides.
  Step(0.04F, 0, {0, 0, 30.005F});
  // The last recorded movement is 0.05 + 0.04 = 0.09 s old at the lift, just inside the 0.1 s
  // limit. The tiny move in between did not replace it.
  EXPECT_EQ(S::Interpolating, momentum->State());
  // A reset clears the movement but keeps the state.
  momentum->ResetInterpolators(View({1, 0, 1}).Intent, camera);
  EXPECT_EQ(S::Interpolating, momentum->State());
  EXPECT_EQ(0.0F, momentum->Movement().magnitude());
}

// --- atomic actions ---------------------------------------------------------------------------

struct RecordingCamera final : IGameCamera {
  // Each call logs one component of its argument, and to_string prints six decimals, so the tests
  // can compare whole lists of strings exactly.
  void PositionCamera(engine::Vector3 p) override { log.push_back("pos " + std::to_string(p.x)); }
  void PanCamera(engine::Vector2 p) override { log.push_back("pan " + std::to_string(p.x)); }
  void RotateCamera(engine::Vector3 p) override { log.push_back("rot " + std::to_string(p.y)); }
  void ZoomCamera(float z) override { log.push_back("zoom " + std::to_string(z)); }
  void SetCameraActive(bool a) override { log.push_back(std::string(name) + (a ? " on" : " off")); }
  std::vector<std::string> log;
  // Printed by SetCameraActive alone, to tell two cameras apart in the switch test.
  const char* name = "cam";
};

TEST(AtomicCameraActionTest, MovesInterpolateTheirChannelsInOrderAndInvert) {
  auto camera = std::make_shared<RecordingCamera>();
  CameraMove move(camera, 2.0F);
  // The channels are set in a different order from the one expected in the log: position,
  // rotation, zoom is the move's own order.
  move.SetZoom(10.0F, 20.0F);
  move.SetPosition({0, 0, 0}, {4, 0, 0});
  move.SetRotation({0, 0, 0}, {0, 350, 0});
  int completed = 0;
  move.Begin(1.0F, [&] { ++completed; });
  move.Update(2.0F);
  // Begun at 1 with a duration of 2, the move is halfway at time 2. The rotation reads 175, so the
  // angle is interpolated as a plain number and does not take the short way round to 350.
  EXPECT_EQ((std::vector<std::string>{"pos 2.000000", "rot 175.000000", "zoom 15.000000"}), camera->log);
  EXPECT_EQ(0, completed);
  camera->log.clear();
  move.Update(5.0F);
  move.Update(6.0F);
  EXPECT_EQ(2, completed) << "each update past the end completes again";
  // Time 5 is past the end at 3, and the position stops at its end value.
  EXPECT_EQ("pos 4.000000", camera->log.front());

  auto inverse = move.GetInverse();
  camera->log.clear();
  inverse->Begin(0.0F, nullptr);
  inverse->Update(0.0F);
  EXPECT_EQ((std::vector<std::string>{"pos 4.000000", "rot 350.000000", "zoom 20.000000"}), camera->log);

  // With no duration, a single update at the begin time already writes the end value and
  // completes.
  CameraMove instant(camera, 0.0F);
  instant.SetPan({0, 0}, {3, 0});
  camera->log.clear();
  instant.Begin(9.0F, [&] { ++completed; });
  instant.Update(9.0F);
  EXPECT_EQ((std::vector<std::string>{"pan 3.000000"}), camera->log);
  EXPECT_EQ(3, completed);
  // A move without channels sends nothing to the camera but still completes once its time has run,
  // here exactly at 1. End also calls the completion callback.
  CameraMove empty(camera, 1.0F);
  camera->log.clear();
  empty.Begin(0.0F, [&] { ++completed; });
  empty.Update(1.0F);
  EXPECT_TRUE(camera->log.empty());
  EXPECT_EQ(4, completed);
  empty.End();
  EXPECT_EQ(5, completed);
}

TEST(AtomicCameraActionTest, LocksSwitchesAndCallbacksInvert) {
  auto gestures = std::make_shared<FingerGesturesController>(std::vector<AbstractGesture*>{});
  CameraLock lock(true, gestures);
  lock.Begin(0.0F, nullptr);
  lock.Update(0.0F);
  EXPECT_FALSE(gestures->IsEnabled());
  auto unlock = lock.GetInverse();
  unlock->Begin(0.0F, nullptr);
  unlock->Update(0.0F);
  EXPECT_TRUE(gestures->IsEnabled()) << "the inverse removes the same reason";

  auto a = std::make_shared<RecordingCamera>();
  auto b = std::make_shared<RecordingCamera>();
  a->name = "a";
  b->name = "b";
  // Each camera has its own log, so the checks cover the order of calls on one camera, not which
  // of the two is switched first.
  CameraSwitch change(a, b);
  int done = 0;
  change.Begin(0.0F, [&] { ++done; });
  change.Update(0.0F);
  auto back = change.GetInverse();
  back->Begin(0.0F, nullptr);
  back->Update(0.0F);
  EXPECT_EQ((std::vector<std::string>{"a off", "a on"}), a->log);
  EXPECT_EQ((std::vector<std::string>{"b on", "b off"}), b->log);
  EXPECT_EQ(1, done);

  int calls = 0;
  CameraCallback callback([&] { ++calls; });
  callback.Begin(0.0F, [&] { ++done; });
  callback.Update(0.0F);
  auto again = callback.GetInverse();
  again->Begin(0.0F, nullptr);
  again->Update(0.0F);
  EXPECT_EQ(2, calls) << "the inverse runs the same action again";
  // Up by one from the switch test's count: the inverse was begun without a completion callback.
  EXPECT_EQ(2, done);
}

}  // namespace
}  // namespace vyk::quillon::map
