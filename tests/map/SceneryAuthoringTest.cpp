// The map scene's authoring aids: the random rotation and scale of decoration templates, and the
// debug shapes that the scenery and the camera draw for a developer looking at the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/camera/MapCameraController.h"
#include "map/scenery/DecorationCellOutline.h"
#include "map/scenery/DecorationSpawningData.h"
#include "map/scenery/StaticTerrainAreaShapes.h"
#include "map/scenery/TemplateSpawningData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {
namespace {

// Checks authoring components on live engine objects in three ways: the random rotation and scale
// of templates against draws repeated from the same seed, the copying of a template with
// engine::Instantiate, and the shapes left in Gizmos::LastPass after DrawGizmos. The engine object
// exists before a test creates its first game object. The shape tests share a fixture that resets
// Screen and Input afterwards. Vectors that went through a rotation or projection are compared
// within a tolerance, axis by axis, because float rounding makes exact equality too strict.
void ExpectNear(engine::Vector3 pExpected, engine::Vector3 pActual, float pEps, const std::string& pWhat) {
  EXPECT_NEAR(pExpected.x, pActual.x, pEps) << pWhat;
  EXPECT_NEAR(pExpected.y, pActual.y, pEps) << pWhat;
  EXPECT_NEAR(pExpected.z, pActual.z, pEps) << pWhat;
}

TEST(TemplateSpawningDataTest, TheDefaultsChangeNothingAndTheScalarScalesEveryAxisAlike) {
  engine::Engine loop;
  auto* spawning = engine::GameObject::Create("rock")->AddComponent<TemplateSpawningData>();
  // The object starts turned and three times its size. The call leaves it with no rotation and
  // scale 1, so the drawn values replace what the transform had and are not added to it or
  // multiplied with it.
  spawning->transform()->SetRotation(engine::Quaternion::Euler(10.0F, 20.0F, 30.0F));
  spawning->transform()->SetLocalScale({3.0F, 3.0F, 3.0F});
  spawning->RandomizeRotationAndScale();
  // Forward and up together fix a rotation. Forward alone would not notice a roll around its own
  // axis.
  ExpectNear(engine::Vector3::forward(), spawning->transform()->rotation() * engine::Vector3::forward(), 1e-5F, "forward");
  ExpectNear(engine::Vector3::up(), spawning->transform()->rotation() * engine::Vector3::up(), 1e-5F, "up");
  EXPECT_EQ(spawning->transform()->localScale(), (engine::Vector3{1, 1, 1}));

  spawning->useScaleScalar = true;
  spawning->SetMinScaleScalar(0.8F);
  spawning->SetMaxScaleScalar(1.2F);
  spawning->scaleRange = {{5, 5, 5}, {9, 9, 9}};  // not used with the scalar
  // Each call draws again, so the limits are tried on twenty values instead of one.
  for (int i = 0; i < 20; ++i) {
    spawning->RandomizeRotationAndScale();
    const engine::Vector3 scale = spawning->transform()->localScale();
    EXPECT_GE(scale.x, 0.8F);
    EXPECT_LE(scale.x, 1.2F);
    // Exact equality is right here: one drawn number is used for all three axes. Three separate
    // draws would hardly ever agree.
    EXPECT_EQ(scale.y, scale.x);
    EXPECT_EQ(scale.z, scale.x);
  }
}

TEST(TemplateSpawningDataTest, EachAxisIsOneDrawInItsOwnRangeXThenYThenZ) {
  engine::Engine loop;
  auto* spawning = engine::GameObject::Create("tree")->AddComponent<TemplateSpawningData>();
  // Only y has a real range, so the rotation is a pure yaw and can be rebuilt from a single
  // number.
  spawning->rotationRange = {{0, 0, 0}, {0, 360, 0}};
  spawning->scaleRange = {{1, 2, 3}, {2, 4, 6}};
  engine::Random::InitState(77);
  spawning->RandomizeRotationAndScale();
  const engine::Vector3 scale = spawning->transform()->localScale();
  // The same sequence drawn by hand: three rotation axes, then three scale axes.
  engine::Random::InitState(77);
  // The result is known to be 0, but the call is made because the component makes it too. The
  // sequence has to be followed call by call to reach the same yaw and scales.
  engine::Random::Range(0.0F, 0.0F);
  const float yaw = engine::Random::Range(0.0F, 360.0F);
  engine::Random::Range(0.0F, 0.0F);
  // The braces matter: a braced list is evaluated from left to right, so x, y and z are drawn in
  // that order. As arguments in parentheses the three draws could happen in a different order.
  const engine::Vector3 expectedScale{engine::Random::Range(1.0F, 2.0F), engine::Random::Range(2.0F, 4.0F),
                                      engine::Random::Range(3.0F, 6.0F)};
  EXPECT_EQ(scale, expectedScale);
  ExpectNear(engine::Quaternion::Euler(0.0F, yaw, 0.0F) * engine::Vector3::forward(),
             spawning->transform()->rotation() * engine::Vector3::forward(), 1e-5F, "yaw");
  EXPECT_GE(scale.z, 3.0F);
  EXPECT_LE(scale.z, 6.0F);
}

// A decoration template authored with the placement aids is copied with every aid and its
// settings, and a copy's settings are its own.
TEST(SceneryAuthoringCopyTest, ATemplateCarryingThePlacementAidsCopiesThemWithTheirSettings) {
  engine::Engine loop;
  engine::GameObject* rock = engine::GameObject::Create("Rock");
  rock->SetActive(false);
  engine::GameObject* group = engine::GameObject::Create("Group");
  group->SetActive(false);
  group->AddComponent<DecorationAreaSpecifier>();
  group->AddComponent<DecorationSpawningData>()->Elements.emplace_back(engine::Ref<engine::GameObject>(rock),
                                                                       engine::Vector2{0.25F, 0.75F});
  auto* spawning = group->AddComponent<TemplateSpawningData>();
  spawning->useScaleScalar = true;
  spawning->SetMinScaleScalar(0.8F);
  spawning->rotationRange = {{0, -90, 0}, {0, 90, 0}};
  auto* scaffolding = group->AddComponent<Scaffolding>();
  scaffolding->scaffoldTemplate = rock;
  scaffolding->polygonPoints = {{0, 0}, {0, 2}, {2, 2}};

  // rock is referred to by group's components but is not its child. The copy therefore gets its
  // own components that point to the same rock, and no second rock is made.
  engine::GameObject* copy = engine::Instantiate(group);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetComponent<DecorationAreaSpecifier>(), nullptr);
  const auto* elements = copy->GetComponent<DecorationSpawningData>();
  ASSERT_NE(elements, nullptr);
  ASSERT_EQ(elements->Elements.size(), 1U);
  EXPECT_EQ(elements->Elements[0].Template.Get(), rock) << "the template stays the template";
  EXPECT_EQ(elements->Elements[0].Position, (engine::Vector2{0.25F, 0.75F}));
  auto* copiedSpawning = copy->GetComponent<TemplateSpawningData>();
  ASSERT_NE(copiedSpawning, nullptr);
  EXPECT_TRUE(copiedSpawning->useScaleScalar);
  EXPECT_FLOAT_EQ(copiedSpawning->MinScaleScalar(), 0.8F);
  EXPECT_EQ(copiedSpawning->rotationRange.Maximum(), (engine::Vector3{0, 90, 0}));
  auto* copiedScaffolding = copy->GetComponent<Scaffolding>();
  ASSERT_NE(copiedScaffolding, nullptr);
  EXPECT_EQ(copiedScaffolding->scaffoldTemplate.Get(), rock);
  EXPECT_EQ(copiedScaffolding->polygonPoints.size(), 3U);
  EXPECT_TRUE(copiedScaffolding->GetOverlappedTiles().empty()) << "scaffolding covers no cell";
  // Changed on the copy and read on the source: if the two shared their settings, the source would
  // now show 0.5.
  copiedSpawning->SetMinScaleScalar(0.5F);
  EXPECT_FLOAT_EQ(spawning->MinScaleScalar(), 0.8F) << "the copy's settings are its own";
}

class SceneryGizmoTest : public ::testing::Test {
 protected:
  // Screen and Input keep their state outside the fixture, so the resolution and mouse position of
  // one test would otherwise reach the next. The body of the destructor runs before the members
  // are destroyed, so loop is still alive here.
  ~SceneryGizmoTest() override {
    engine::Screen::ResetToDefaults();
    engine::Input::ResetInputState();
  }
  engine::Engine loop;
};

TEST_F(SceneryGizmoTest, SelectedSceneryOutlinesItsCellAndFootprint) {
  engine::GameObject* piece = engine::GameObject::Create("piece");
  auto* mesh = piece->AddComponent<engine::MeshRenderer>();
  // Centre (1.5, 2, 4) and size (3, 4, 2). With the height dropped from both, the footprint has
  // centre (1.5, 0, 4) and size (3, 0, 2).
  mesh->localBounds = engine::Bounds({1.5F, 2.0F, 4.0F}, {3.0F, 4.0F, 2.0F});
  piece->AddComponent<StaticTerrainRectAreaSpecifier>();

  engine::GameObject* decoration = engine::GameObject::Create("decoration");
  // The negative z tells flooring from truncation: -0.5 floors to cell -1 but would truncate to 0.
  // Cell (12, -1) has its centre at x 12.5 and z -0.5, and the height 0.7 goes down to 0.
  decoration->transform()->SetPosition({12.9F, 0.7F, -0.5F});
  decoration->AddComponent<DecorationAreaSpecifier>();

  loop.DrawGizmos();
  EXPECT_TRUE(engine::Gizmos::LastPass().empty()) << "nothing selected: no outline";

  // The decoration is passed first, yet the piece's outline is expected first. The list says what
  // is selected and does not set the order of drawing.
  loop.DrawGizmos({decoration, piece});
  const auto& shapes = engine::Gizmos::LastPass();
#if defined(VYK_DEBUG)
  // Stops the test if a shape is missing, because the indexing below would then read past the end.
  ASSERT_EQ(shapes.size(), 2U);
  EXPECT_EQ(shapes[0].kind, engine::GizmoShape::Kind::WireCube);
  EXPECT_EQ(shapes[0].a, (engine::Vector3{1.5F, 0.0F, 4.0F})) << "the footprint, flat on the ground";
  EXPECT_EQ(shapes[0].b, (engine::Vector3{3.0F, 0.0F, 2.0F}));
  EXPECT_EQ(shapes[0].color, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(shapes[1].kind, engine::GizmoShape::Kind::WireCube);
  EXPECT_EQ(shapes[1].a, (engine::Vector3{12.5F, 0.0F, -0.5F})) << "the cell (12, -1), on its floor height";
  EXPECT_EQ(shapes[1].b, (engine::Vector3{1.0F, 0.0F, 1.0F}));
  EXPECT_EQ(shapes[1].color, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(engine::Gizmos::color(), engine::Color::white()) << "the decoration sets the colour back";
#else
  EXPECT_TRUE(shapes.empty()) << "release builds draw no outlines";
#endif
}

TEST_F(SceneryGizmoTest, TheCameraMarksTheGroundUnderTheMouse) {
  // Set before the projection below, since the pixel that a scene point falls on depends on the
  // size of the screen.
  engine::Screen::SetResolution(1000, 800);
  engine::GameObject* object = engine::GameObject::Create("camera");
  // Pitched by 90 degrees, the camera looks straight down from a height of 15.
  object->transform()->SetRotation(engine::Quaternion::Euler(90.0F, 0.0F, 0.0F));
  object->transform()->SetPosition({40.0F, 15.0F, 60.0F});
  auto* camera = object->AddComponent<engine::Camera>();
  auto* controller = object->AddComponent<MapCameraController>();
  controller->mainCamera = camera;
  // Works backwards from the answer: the ground point (43, 0, 58) is turned into a pixel, and the
  // controller has to find the same point from that pixel. The point lies 3 and 2 units away from
  // the spot under the camera, (40, 60), so marking the middle of the view would fail.
  const engine::Vector3 screen = camera->WorldToScreenPoint({43.0F, 0.0F, 58.0F});
  // The depth from the projection is left out, as a mouse has none. The controller has to get the
  // distance from where the view meets the ground.
  engine::Input::SetMousePosition({screen.x, screen.y, 0.0F});
  // Nothing is selected, and the sphere is still expected: unlike the scenery outlines, the
  // camera's mark does not depend on the selection.
  loop.DrawGizmos();
  const auto& shapes = engine::Gizmos::LastPass();
#if defined(VYK_DEBUG)
  ASSERT_EQ(shapes.size(), 1U);
  EXPECT_EQ(shapes[0].kind, engine::GizmoShape::Kind::WireSphere);
  EXPECT_EQ(shapes[0].radius, 0.5F);
  // The tolerance is wider than the 1e-5 used for rotations, because the point has gone through
  // the projection and back in float.
  ExpectNear({43.0F, 0.0F, 58.0F}, shapes[0].a, 1e-3F, "under the mouse");
#else
  EXPECT_TRUE(shapes.empty());
#endif
}

}  // namespace
}  // namespace vyk::quillon::map
