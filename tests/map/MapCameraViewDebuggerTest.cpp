// The map camera's view outline: the four ground points of the viewport corners, drawn as a
// closed loop in the debug-shape pass, and nothing while the camera sees the horizon.

#if defined(VYK_DEBUG)

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "map/tools/MapCameraViewDebugger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

TEST(MapCameraViewDebuggerTest, ACameraLookingDownOutlinesItsGroundRectangleInCornerOrder) {
  engine::Engine loop;
  engine::Screen::SetResolution(1280, 720);
  engine::GameObject* object = engine::GameObject::Create("MapCamera");
  object->transform()->SetPosition({3, 10, -2});
  object->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));  // straight down, screen up = +z
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = 60;
  auto* debugger = object->AddComponent<MapCameraViewDebugger>();

  // Half the ground height seen from 10 up with 60 degrees: 10 tan 30; the width by 16:9.
  const float h = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
  const float w = h * 1280.0f / 720.0f;
  const std::vector<engine::Vector3> expected{{3 - w, 0, -2 - h}, {3 - w, 0, -2 + h}, {3 + w, 0, -2 + h}, {3 + w, 0, -2 - h}};
  const auto outline = debugger->ViewOutline();
  ASSERT_TRUE(outline.has_value());
  ASSERT_EQ(outline->size(), 4U);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR((*outline)[i].x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR((*outline)[i].y, 0.0f, 1e-4f) << i;
    EXPECT_NEAR((*outline)[i].z, expected[i].z, 1e-3f) << i;
  }

  loop.DrawGizmos();
  const auto& shapes = engine::Gizmos::LastPass();
  ASSERT_EQ(shapes.size(), 4U) << "four lines, back to the first point";
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shapes[i].kind, engine::GizmoShape::Kind::Line);
    EXPECT_NEAR(shapes[i].a.x, expected[i].x, 1e-3f);
    EXPECT_NEAR(shapes[i].b.z, expected[(i + 1) % 4].z, 1e-3f);
  }

  // Looking at the horizon: the upper corners never reach the ground, nothing is drawn.
  object->transform()->SetRotation(engine::Quaternion::Euler(10, 0, 0));
  EXPECT_FALSE(debugger->ViewOutline().has_value());
  loop.DrawGizmos();
  EXPECT_TRUE(engine::Gizmos::LastPass().empty());
}

}  // namespace
}  // namespace vyk::quillon

#endif  // VYK_DEBUG
