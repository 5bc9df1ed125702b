// The engine parts the player base scene stands on: segment casts, the cube primitive, per-vertex
// colours, the fog switch and routines that wait for a physics step.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace vyk::engine::testing {
namespace {

// A new fixture object is built for every test, so each one gets its own engine.
class SceneGeometry : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(SceneGeometry, LinecastHitsOnlyWhatLiesOnTheSegment) {
  GameObject* floor = GameObject::Create("Floor");
  // Centred on the origin, the box spans x and z from -5 to 5 and y from -0.5 to 0.5.
  floor->AddComponent<BoxShapeCollider>()->size = Vector3(10, 1, 10);  // top face at y = 0.5
  struct Case {
    Vector3 start, end;
    bool hits;
    const char* what;
  };
  const std::vector<Case> cases = {
      {{0, 1.5f, 0}, {0, -1.5f, 0}, true, "crosses the top face"},
      {{0, 3, 0}, {0, 1, 0}, false, "ends above the face"},
      {{0, 1, 0}, {0, 3, 0}, false, "points away"},
      {{20, 1, 0}, {20, -1, 0}, false, "beside the box"},
      {{0, 1, 0}, {0, 1, 0}, false, "a zero-length segment"},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    EXPECT_EQ(Physics::Linecast(c.start, c.end, hit), c.hits) << c.what;
    // The hit is read only where one is expected. Starting at y 1.5, the segment meets the face at
    // 0.5 after a distance of 1.
    if (c.hits) {
      EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f) << c.what;
      EXPECT_NEAR(hit.distance, 1.0f, 1e-4f) << c.what;
    }
  }
  // The mask holds one bit per layer, so layer 8 is chosen by 1 << 8 and not by the number 8.
  floor->SetLayer(8);
  EXPECT_FALSE(Physics::Linecast({0, 1.5f, 0}, {0, -1.5f, 0}, 1 << 0)) << "the mask leaves the floor's layer out";
  EXPECT_TRUE(Physics::Linecast({0, 1.5f, 0}, {0, -1.5f, 0}, 1 << 8));
}

TEST_F(SceneGeometry, TheCubePrimitiveIsAUnitCubeWithRendererAndCollider) {
  GameObject* cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->name(), "Cube");
  auto* filter = cube->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  const auto& mesh = *filter->sharedMesh();
  // Each corner belongs to three faces with different normals, so corners are not shared: 6 faces
  // x 4 vertices = 24, and 6 x 2 triangles x 3 indices = 36.
  ASSERT_EQ(mesh.vertices.size(), 24u);
  EXPECT_EQ(mesh.triangles.size(), 36u);
  EXPECT_EQ(mesh.normals.size(), 24u);
  // Collapses equal positions, so the 24 vertices must come down to the 8 corners of a cube.
  std::set<std::tuple<float, float, float>> corners;
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3 v = mesh.vertices[i];
    corners.insert({v.x, v.y, v.z});
    EXPECT_FLOAT_EQ(std::abs(v.x), 0.5f);
    EXPECT_FLOAT_EQ(std::abs(v.y), 0.5f);
    EXPECT_FLOAT_EQ(std::abs(v.z), 0.5f);
    // Outward: the vertex lies on the positive side of its face's normal.
    EXPECT_FLOAT_EQ(Vector3::Dot(v, mesh.normals[i]), 0.5f) << i;
  }
  EXPECT_EQ(corners.size(), 8u);
  // Every triangle's face normal by the engine's rule (Mesh::RecalculateNormals) points outwards.
  for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
    const Vector3 a = mesh.vertices[static_cast<size_t>(mesh.triangles[t])];
    const Vector3 b = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 1])];
    const Vector3 c = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 2])];
    const Vector3 n = mesh.normals[static_cast<size_t>(mesh.triangles[t])];
    // The order of the three indices decides the direction of the cross product. Swapping two of
    // them would turn the triangle inside out and make this negative, even with correct stored
    // normals.
    EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), n), 0.0f) << t;
  }
  EXPECT_NE(cube->GetComponent<MeshRenderer>(), nullptr);
  auto* box = cube->GetComponent<BoxShapeCollider>();
  ASSERT_NE(box, nullptr);
  // The segment ends at the cube's centre and so crosses the top face at y 0.5.
  EXPECT_TRUE(Physics::Linecast({0, 2, 0}, {0, 0, 0})) << "the collider takes part in casts";
}

TEST_F(SceneGeometry, MeshColoursTravelWithCopies) {
  Mesh mesh;
  mesh.colors = {Color{0, 0.2f, 0, 0.2f}, Color::black()};
  Mesh copy = mesh;
  // Changing the copy must leave the source alone, which shows that the two do not share one
  // colour list.
  copy.colors[0].g = 1;
  EXPECT_FLOAT_EQ(mesh.colors[0].g, 0.2f);
  mesh.Clear();
  EXPECT_TRUE(mesh.colors.empty()) << "clearing a mesh drops its colours";
}

TEST_F(SceneGeometry, FogIsOffUntilSwitchedOn) {
  EXPECT_FALSE(RenderSettings::fog());
  RenderSettings::SetFog(true);
  EXPECT_TRUE(RenderSettings::fog());
  // The switch is static, so the test leaves it off again for whatever runs next in the process.
  RenderSettings::SetFog(false);
  EXPECT_FALSE(RenderSettings::fog());
}

// Has no behaviour of its own; it is there to own the routine.
class Stepper final : public Cloneable<Stepper> {};

// Records an entry before each wait, so the list holds one entry from the start plus one per fixed
// step. The coroutine keeps only the two pointers, so the vector and the engine must still exist
// whenever it is stepped.
Routine CountFixedSteps(std::vector<int>* pFrames, const Engine* pEngine) {
  for (;;) {
    pFrames->push_back(pEngine->time().frameCount());
    co_await WaitForFixedUpdate{};
  }
}

TEST_F(SceneGeometry, ARoutineWaitingForThePhysicsStepResumesAfterEachFixedStep) {
  engine.time().SetFixedDeltaTime(0.02);
  auto* stepper = GameObject::Create("Stepper")->AddComponent<Stepper>();
  std::vector<int> frames;
  stepper->StartCoroutine(CountFixedSteps(&frames, &engine));
  ASSERT_EQ(frames.size(), 1u) << "the first step runs inside the start";
  // Half of the 0.02 interval. The next 0.01 completes it and brings the list to 2, and the 0.04
  // after that holds two intervals, which brings it to 4.
  engine.Step(0.01f);  // no fixed step crossed
  EXPECT_EQ(frames.size(), 1u);
  engine.Step(0.01f);  // one fixed step
  EXPECT_EQ(frames.size(), 2u);
  engine.Step(0.04f);  // two fixed steps in one frame
  EXPECT_EQ(frames.size(), 4u);
}

}  // namespace
}  // namespace vyk::engine::testing
