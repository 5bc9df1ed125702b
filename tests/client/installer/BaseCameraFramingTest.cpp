// The base camera of the player base scene the client builds, framed through the bus: a start
// request puts the focus at its screen point at the asked distance, and the stop request gives the
// view seen before back.
#include "tests/client/installer/BaseSceneAmbienceFixture.h"

#include <gtest/gtest.h>

#include "base/scene/BaseCameraNotifications.h"
#include "map/camera/AbstractCameraController.h"

namespace vyk::quillon {
namespace {

using namespace ambiencetesting;

class BaseCameraFramingTest : public BaseSceneAmbienceTest {
 protected:
  // pFrames frames, the camera put on its computed pose after each (no easing).
  void Frames(map::AbstractCameraController* pController, int pFrames) {
    for (int i = 0; i < pFrames; ++i) {
      engine.Step(0.05F);
      pController->SnapToAggregatedView();
    }
  }
};

TEST_F(BaseCameraFramingTest, AStartRequestFramesTheFocusAtItsScreenPointAndTheStopGivesTheViewBack) {
  auto* controller = dynamic_cast<map::AbstractCameraController*>(assets->SceneSpecifier()->CameraController());
  ASSERT_NE(controller, nullptr);
  engine::Camera* camera = controller->MainCamera();
  ASSERT_NE(camera, nullptr);
  assets->ActivateScene();
  Frames(controller, 3);
  const engine::Vector3 before = controller->AggregatedView().Position;
  const float distance = controller->CurrentIntent().CameraOffsetDistance;

  // A ground point away from the view's centre, asked for at a quarter of the screen's width.
  const engine::Vector3 focus = controller->CurrentIntent().ViewTarget + engine::Vector3{6.0F, 0.0F, 4.0F};
  const engine::Vector3 onScreen{0.25F * static_cast<float>(camera->pixelWidth()), 0.5F * static_cast<float>(camera->pixelHeight()), 0.0F};
  const engine::Vector3 seenBefore = camera->WorldToScreenPoint(focus);
  ASSERT_GT(std::abs(seenBefore.x - onScreen.x) + std::abs(seenBefore.y - onScreen.y), 20.0F) << "the focus starts elsewhere";
  notifications->Notify(BaseCameraNotifications::START_FRAMING, focus, engine::Vector2{0.25F, 0.5F}, distance);
  Frames(controller, 3);
  const engine::Vector3 seen = camera->WorldToScreenPoint(focus);
  EXPECT_NEAR(seen.x, onScreen.x, 1.0F);
  EXPECT_NEAR(seen.y, onScreen.y, 1.0F);

  notifications->Notify(BaseCameraNotifications::STOP_FRAMING);
  Frames(controller, 1);
  const engine::Vector3 after = controller->AggregatedView().Position;
  EXPECT_NEAR(after.x, before.x, 1e-3F);
  EXPECT_NEAR(after.y, before.y, 1e-3F);
  EXPECT_NEAR(after.z, before.z, 1e-3F);
}

}  // namespace
}  // namespace vyk::quillon
