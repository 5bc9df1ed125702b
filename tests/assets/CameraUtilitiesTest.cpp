// The small camera components: the shake's circle, the relative depth, the authoring resets, the
// oblique projection and the billboard facing a camera, on hand-driven frames.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/input/CameraDolly.h"
#include "assets/input/CameraFacing.h"
#include "assets/input/CameraShake.h"
#include "assets/input/ObliqueCamera.h"
#include "assets/input/RelativeCameraDepth.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraProjection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

// Drives the small camera components on a real engine loop, with frames advanced only by explicit
// Step calls or with the component's own method called directly. Each test creates its engine
// first, then builds objects, sets the inputs and reads the outcome from the transform, camera or
// projection. This constant is the tolerance for results that go through trigonometry or division;
// values that are copied, zeroed or exact in binary are compared for equality instead.
constexpr float kEps = 1e-4F;

TEST(CameraUtilitiesTest, AShakeStaysInsideItsCircleKeepsZAndResetsOnDisable) {
  engine::Engine loop;
  // A fixed seed makes the engine generator's draws the same on every run.
  engine::Random::InitState(3);
  auto* shake = engine::GameObject::Create("shake")->AddComponent<CameraShake>();
  shake->transform()->SetLocalPosition({0.0F, 0.0F, 4.0F});
  shake->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0F, 0.0F, 30.0F));
  loop.Step(0.1F);
  EXPECT_EQ(shake->transform()->localPosition().x, 0.0F) << "not shaking yet";
  shake->Enable();
  bool moved = false;
  for (int i = 0; i < 50; ++i) {
    loop.Step(0.1F);
    const engine::Vector3 at = shake->transform()->localPosition();
    // Compares squared lengths, so the tolerance applies to the square: 0.0625 + 0.0001 allows a
    // radius of about 0.2502.
    EXPECT_LE(at.x * at.x + at.y * at.y, 0.25F * 0.25F + kEps);
    EXPECT_EQ(at.z, 4.0F);
    // Latched over the 50 frames, because a shake that never moved would also pass the circle
    // check.
    moved = moved || at.x != 0.0F;
  }
  EXPECT_TRUE(moved);
  shake->Disable();
  // Disabling goes to the local origin, not back to the starting pose: the z of 4 kept while
  // shaking is cleared too.
  EXPECT_EQ(shake->transform()->localPosition().sqrMagnitude(), 0.0F);
  // This is a quaternion component, not an angle: the 30 degree roll set above made it sin(15°),
  // about 0.259.
  EXPECT_EQ(shake->transform()->localRotation().z, 0.0F);
  loop.Step(0.1F);
  EXPECT_EQ(shake->transform()->localPosition().sqrMagnitude(), 0.0F);
}

TEST(CameraUtilitiesTest, ARelativeDepthFollowsItsTarget) {
  engine::Engine loop;
  auto* target = engine::GameObject::Create("target")->AddComponent<engine::Camera>();
  target->depth = 3.0F;
  engine::GameObject* object = engine::GameObject::Create("own");
  auto* own = object->AddComponent<engine::Camera>();
  auto* relative = object->AddComponent<RelativeCameraDepth>();
  relative->TargetCameraReference = target;
  relative->Offset = -0.5F;
  loop.Step(0.1F);
  EXPECT_EQ(own->depth, 2.5F);
  // Changing the target after the first frame shows that the depth is worked out again on a later
  // step: 10 - 0.5 = 9.5.
  target->depth = 10.0F;
  loop.Step(0.1F);
  EXPECT_EQ(own->depth, 9.5F);
}

// The authoring resets: a relative depth targets the nearest camera among its parents (not its
// own, none without one), a rig's viewer is the camera on its own object.
TEST(CameraUtilitiesTest, TheResetsTakeTheNearestParentCameraAndTheRigsOwnCamera) {
  engine::Engine loop;
  engine::GameObject* far = engine::GameObject::Create("far");
  far->AddComponent<engine::Camera>();
  engine::GameObject* near = engine::GameObject::Create("near");
  near->transform()->SetParent(far->transform(), false);
  auto* nearest = near->AddComponent<engine::Camera>();
  // Has no camera, so the search must climb past the immediate parent to reach the nearest one.
  engine::GameObject* plain = engine::GameObject::Create("plain");
  plain->transform()->SetParent(near->transform(), false);
  engine::GameObject* object = engine::GameObject::Create("own");
  object->transform()->SetParent(plain->transform(), false);
  // A camera on the object itself, which the search must pass over.
  object->AddComponent<engine::Camera>();
  auto* relative = object->AddComponent<RelativeCameraDepth>();
  relative->Reset();
  EXPECT_EQ(relative->TargetCameraReference.Get(), nearest);
  object->transform()->SetParent(nullptr, false);
  // The target still holds the earlier camera here, so the reset has to clear it, not just skip
  // the assignment.
  relative->Reset();
  EXPECT_EQ(relative->TargetCameraReference.Get(), nullptr) << "no parent camera: none";

  engine::GameObject* rig = engine::GameObject::Create("rig");
  auto* dolly = rig->AddComponent<CameraDolly>();
  dolly->Reset();
  EXPECT_EQ(dolly->Viewer.Get(), nullptr);
  auto* viewer = rig->AddComponent<engine::Camera>();
  dolly->Reset();
  EXPECT_EQ(dolly->Viewer.Get(), viewer);
}

TEST(CameraUtilitiesTest, AnObliqueOffsetShiftsTheNearPlaneWindow) {
  engine::Engine loop;
  engine::GameObject* object = engine::GameObject::Create("camera");
  // Kept inactive while it is assembled, so SetCameraFOV is already true when the object becomes
  // active.
  object->SetActive(false);
  auto* camera = object->AddComponent<engine::Camera>();
  auto* oblique = object->AddComponent<ObliquePerspectiveCamera>();
  oblique->SetCameraFOV = true;
  object->SetActive(true);
  // All 16 entries are compared below, including the depth terms, so the far plane of 1000 matters
  // as much as the field of view.
  const engine::Matrix4x4 symmetric = engine::CameraProjection::Perspective(camera->fieldOfView, camera->aspect(),
                                                                            camera->nearClipPlane, 1000.0F);
  loop.Step(0.1F);
  // (0, 0) gives the symmetric projection back.
  auto* projection = object->GetComponent<engine::CameraProjection>();
  ASSERT_NE(projection, nullptr);
  ASSERT_TRUE(projection->HasCustomProjection());
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(projection->projectionMatrix().m[r][c], symmetric.m[r][c], kEps) << r << c;
  }
  // (50, 0): the window moves 0.5 to the left: (r + l) / (r - l) = -1 / w.
  oblique->PerspectiveOffset = {50.0F, 0.0F};
  oblique->Apply();
  const float n = camera->nearClipPlane;
  // A perspective matrix has m[0][0] = 2n / (r - l), so this recovers the window's width. Moving
  // both edges by -0.5 turns r + l from 0 into -1 and leaves r - l alone, which is why m[0][0]
  // must not change.
  const float w = 2.0F * n / symmetric.m[0][0];
  EXPECT_NEAR(projection->projectionMatrix().m[0][2], -1.0F / w, kEps);
  EXPECT_NEAR(projection->projectionMatrix().m[1][2], 0.0F, kEps);
  EXPECT_NEAR(projection->projectionMatrix().m[0][0], symmetric.m[0][0], kEps) << "same field of view";
  // The authoring command gives the camera its own projection back and leaves the component on.
  oblique->ResetCamera();
  EXPECT_FALSE(projection->HasCustomProjection());
  EXPECT_EQ(object->GetComponent<ObliquePerspectiveCamera>(), oblique);
  EXPECT_STREQ(ObliquePerspectiveCamera::RESET_CAMERA_COMMAND, "Reset Camera and Remove Component");
}

TEST(CameraUtilitiesTest, ABillboardStaysParallelToTheCamerasImagePlane) {
  engine::Engine loop;
  engine::GameObject* cameraObject = engine::GameObject::Create("world");
  // Turned about two axes, so a board that followed only the heading or only the tilt would fail.
  cameraObject->transform()->SetRotation(engine::Quaternion::Euler(30.0F, 45.0F, 0.0F));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  cameraObject->AddComponent<Camera3D>();
  auto* board = engine::GameObject::Create("board")->AddComponent<CameraFacing>();
  loop.Step(0.1F);
  ASSERT_EQ(board->referenceCamera.Get(), camera) << "the Camera3D camera is found";
  const engine::Vector3 forward = board->transform()->rotation() * engine::Vector3::forward();
  const engine::Vector3 back = camera->transform()->rotation() * engine::Vector3::back();
  // For unit vectors a dot product within 1e-4 of 1 means the directions agree to about 0.8
  // degrees.
  EXPECT_NEAR(engine::Vector3::Dot(forward, back), 1.0F, kEps);
  board->reverseFace = true;
  board->axis = CameraFacing::Axis::right;
  // Called directly, so the new settings take effect without another frame. With the right axis
  // chosen, the board's up must line up with the camera's right.
  board->FaceCamera(camera);
  const engine::Vector3 up = board->transform()->rotation() * engine::Vector3::up();
  EXPECT_NEAR(engine::Vector3::Dot(up, camera->transform()->rotation() * engine::Vector3::right()), 1.0F, kEps);
}

}  // namespace
}  // namespace vyk::quillon
