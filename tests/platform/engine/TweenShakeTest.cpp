// The tween stand-in's completion, kill and scale shake, and the canvas's pixel snap of a point.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenScale.h"
#include "platform/tween/TweenShakeScale.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace vyk::engine::testing {
namespace {

using TweenShakeTest = EngineTest;

// The expected scale is rest + strength * sin(2 pi * 5 * p), where p is the elapsed share of the
// duration; with fade-out the swing is also multiplied by 1 - p.
TEST_F(TweenShakeTest, AShakeSwingsTheScaleAroundItsRestOnTheStrongAxesAndEndsAtRest) {
  auto* object = GameObject::Create("Counter");
  // A rest scale other than 1 shows that the swing is added to the object's own scale: 2 + 0.5 =
  // 2.5 at the peak and 2 - 0.5 = 1.5 at the trough.
  object->transform()->SetLocalScale(Vector3(2, 2, 2));
  auto* shake = tween::TweenShakeScale::Shake(object, 1.0f, Vector3(0.5f, 0.5f, 0), 5, 0, false);
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(shake->isPlaying());
  EXPECT_EQ(shake->rest, Vector3(2, 2, 2));
  Frames(1, 0.05f);  // p = 0.05: sin(2 pi * 5 * 0.05) = 1
  EXPECT_NEAR(object->transform()->localScale().x, 2.5f, 1e-4);
  EXPECT_NEAR(object->transform()->localScale().y, 2.5f, 1e-4);
  // The strength on z is 0, so that axis must not move at all.
  EXPECT_EQ(object->transform()->localScale().z, 2.0f);
  Frames(1, 0.1f);  // p = 0.15: sin(1.5 pi) = -1
  EXPECT_NEAR(object->transform()->localScale().x, 1.5f, 1e-4);
  // These frames add 1 second to the 0.15 already played, well past the duration, so the shake has
  // ended and the scale is back at rest.
  Frames(20, 0.05f);
  EXPECT_FALSE(shake->isPlaying());
  EXPECT_EQ(object->transform()->localScale(), Vector3(2, 2, 2));

  // With fade-out the swing shrinks: at p = 0.45 the wave is 1 again, times 0.55.
  tween::TweenShakeScale::Shake(object, 1.0f, Vector3(1, 0, 0), 5, 90, true);
  Frames(1, 0.45f);
  EXPECT_NEAR(object->transform()->localScale().x, 2.0f + 0.55f, 1e-4);
  EXPECT_EQ(object->transform()->localScale().y, 2.0f);
}

TEST_F(TweenShakeTest, KillCompletesOrStopsThePlayingTweensAndANewShakeRestsWhereTheFirstBegan) {
  auto* object = GameObject::Create("Counter");
  int finished = 0;
  auto* grow = tween::TweenScale::Begin(object, 1.0f, Vector3::one(), Vector3(3, 3, 3));
  grow->AddOnFinished([&] { ++finished; });
  // Halfway from 1 to 3 the scale is 2, so a completing kill and a plain kill leave visibly
  // different results.
  Frames(1, 0.5f);
  // The return value is the number of tweens that were stopped.
  EXPECT_EQ(tween::Kill(object, true), 1);
  EXPECT_EQ(finished, 1) << "completing raises the finished callbacks";
  EXPECT_EQ(object->transform()->localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(tween::Kill(object, true), 0) << "nothing plays any more";

  grow = tween::TweenScale::Begin(object, 1.0f, Vector3::one(), Vector3(3, 3, 3));
  Frames(1, 0.5f);
  EXPECT_EQ(tween::Kill(object, false), 1);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(object->transform()->localScale().x, 2.0f, 1e-4) << "a plain kill leaves it where it is";
  // Another 1.5 seconds would have carried the scale to 3 if the tween were still running.
  Frames(3, 0.5f);
  EXPECT_NEAR(object->transform()->localScale().x, 2.0f, 1e-4);

  object->transform()->SetLocalScale(Vector3::one());
  auto* shake = tween::TweenShakeScale::Shake(object, 1.0f, Vector3(0.5f, 0.5f, 0), 5, 0, false);
  // Stops the shake at its peak, with x and y at 1.5. A rest taken from that scale would be wrong,
  // and repeated shakes would make the object drift.
  Frames(1, 0.05f);
  EXPECT_NE(object->transform()->localScale(), Vector3::one());
  tween::TweenShakeScale::Shake(object, 1.0f, Vector3(0.5f, 0.5f, 0), 5, 0, false);
  EXPECT_EQ(shake->rest, Vector3::one()) << "the running shake was completed first";
  EXPECT_EQ(tween::Kill(nullptr, true), 0);
}

TEST_F(TweenShakeTest, APixelPerfectScreenCanvasSnapsPointsToItsPixels) {
  auto* object = GameObject::CreateUI("Canvas");
  auto* canvas = object->AddComponent<Canvas>();
  const Vector2 point(10.3f, 20.6f);
  // Without a canvas there is no pixel grid, so the point comes back unchanged.
  EXPECT_EQ(RectTransformUtility::PixelAdjustPoint(point, nullptr, nullptr), point);
  EXPECT_EQ(RectTransformUtility::PixelAdjustPoint(point, object->transform(), canvas), point) << "not pixel-perfect";
  canvas->SetPixelPerfect(true);
  // Each coordinate goes to the nearest whole pixel: 10.3 to 10 and 20.6 to 21.
  EXPECT_EQ(RectTransformUtility::PixelAdjustPoint(point, object->transform(), canvas), Vector2(10, 21));
  canvas->SetScaleFactor(2);
  // Rounding happens in screen pixels: 10.3 * 2 = 20.6 becomes 21 and gives 10.5, while 20.6 * 2 =
  // 41.2 becomes 41 and gives 20.5.
  EXPECT_EQ(RectTransformUtility::PixelAdjustPoint(point, object->transform(), canvas), Vector2(10.5f, 20.5f));
  // The pixel-perfect setting is still on, but a canvas in world space does not snap points.
  canvas->SetRenderMode(RenderMode::WorldSpace);
  EXPECT_EQ(RectTransformUtility::PixelAdjustPoint(point, object->transform(), canvas), point);
}

}  // namespace
}  // namespace vyk::engine::testing
