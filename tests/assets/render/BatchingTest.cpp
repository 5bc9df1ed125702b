// Render batching: where each object's part lies in the merged arrays, hidden and inactive
// objects, refused objects, and the manager's once-per-frame upload into alternating meshes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/render/BatchingGroup.h"
#include "assets/render/BatchingManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"
#include "tests/app/FakeMainLoop.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;
using engine::Vector3;

// Vertex i lies at (i, 0, 0), so a merged position tells which vertex it came from. The second
// texture coordinates are all (1, 1) to stand out from zeros, and the indices are taken unchecked
// so that tests can pass bad ones.
GameObject* MeshObject(int pVertices, std::vector<int32_t> pTriangles, Vector3 pPosition = {}) {
  auto mesh = std::make_shared<engine::Mesh>();
  for (int i = 0; i < pVertices; ++i) mesh->vertices.push_back(Vector3(static_cast<float>(i), 0, 0));
  mesh->uv2.assign(static_cast<size_t>(pVertices), engine::Vector2(1, 1));
  mesh->triangles = std::move(pTriangles);
  auto* object = GameObject::Create("Part");
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  object->transform()->SetPosition(pPosition);
  return object;
}

// Compares each axis with a tolerance, because positions that went through a transform may carry
// small rounding errors.
void ExpectNear(Vector3 pActual, Vector3 pExpected) {
  EXPECT_NEAR(pActual.x, pExpected.x, 1e-4f);
  EXPECT_NEAR(pActual.y, pExpected.y, 1e-4f);
  EXPECT_NEAR(pActual.z, pExpected.z, 1e-4f);
}

TEST(BatchingGroupTest, ObjectsFollowEachOther_IndicesAreRaised_AndUnusedSlotsCollapse) {
  engine::Engine engine;
  BatchingGroup group(16, 8);
  auto* first = MeshObject(4, {0, 1, 2, 0, 2, 3});
  auto* second = MeshObject(6, {0, 1, 2, 3, 4, 5}, Vector3(10, 0, 0));
  // Scale and position both differ from the defaults, so a merge that ignored either would put the
  // vertices elsewhere.
  second->transform()->SetLocalScale(Vector3(2, 2, 2));
  group.AddObjects({first, second});
  ASSERT_EQ(group.Objects().size(), 2u);
  EXPECT_EQ(group.Objects()[1].vertexIndex, 4);
  // Counts index entries, not triangles: the first object's two triangles fill entries 0 to 5.
  // TriangleCount below counts whole triangles, 12 / 3 = 4.
  EXPECT_EQ(group.Objects()[1].trianglesIndex, 6);
  EXPECT_EQ(group.VertexCount(), 10);
  EXPECT_EQ(group.TriangleCount(), 4);
  // The second object's own indices 0 to 5 are raised by its vertexIndex of 4, giving 4 to 9.
  // Without that they would point at the first object's vertices.
  EXPECT_EQ(std::vector<int32_t>(group.Triangles.begin() + 6, group.Triangles.begin() + 12),
            (std::vector<int32_t>{4, 5, 6, 7, 8, 9}));
  // Capacity is 16 vertices, so the last is 15. A triangle with all corners on one vertex has no
  // area, which lets the full array be drawn without stray shapes.
  EXPECT_EQ(group.Triangles[12], 15) << "past the objects: the last vertex";
  // Sized by the capacity, 8 triangles of 3 indices, and not by the 4 triangles in use.
  EXPECT_EQ(group.Triangles.size(), 24u);
  // The second object's vertex 3, (3, 0, 0), scaled by 2 and moved by 10.
  ExpectNear(group.Vertices[7], Vector3(16, 0, 0));
  // Default flags: texture coordinates and normals, no second texture coordinates.
  EXPECT_EQ(group.UV.size(), 16u);
  // Also sized to the capacity of 16 rather than to the 10 vertices in use, so it runs parallel to
  // the vertex array.
  EXPECT_EQ(group.Normals.size(), 16u);
  EXPECT_TRUE(group.UV2.empty());
  EXPECT_TRUE(group.ContainsSceneObject(second));
}

TEST(BatchingGroupTest, InactiveAndHiddenObjectsMoveAway_AndAnUpdateBringsThemBack) {
  engine::Engine engine;
  BatchingGroup group(8, 4);
  auto* object = MeshObject(3, {0, 1, 2}, Vector3(1, 2, 3));
  object->SetActive(false);
  group.AddObject(object);
  // An inactive object is still merged and keeps its slots, but lies 300 units along x: 1 + 300 =
  // 301.
  ExpectNear(group.Vertices[0], Vector3(301, 2, 3));
  object->SetActive(true);
  group.UpdateObject(object);
  ExpectNear(group.Vertices[0], Vector3(1, 2, 3));
  group.HideObject(object);
  // Vertex 1 belongs at x = 1 + 1 = 2. After the two calls it is found at 602, 600 units away.
  group.HideObject(object);
  ExpectNear(group.Vertices[1], Vector3(602, 2, 3));
  object->transform()->SetPosition(Vector3(0, 0, 0));
  // The update works from the transform again and drops the hiding offset: vertex 2 lands at 0 + 2
  // = 2. Hiding therefore does not outlast an update.
  group.UpdateAllObjects();
  ExpectNear(group.Vertices[2], Vector3(2, 0, 0));
}

TEST(BatchingGroupTest, ObjectsThatDoNotFitOrIndexPastTheirVerticesAreRefused) {
  engine::Engine engine;
  BatchingGroup group(6, 2, BatchFlags::All);
  // Three vertices allow indices 0 to 2. Once raised, a 3 would reach into the slots of whatever
  // object came next.
  EXPECT_FALSE(group.AddObject(MeshObject(3, {0, 1, 3}))) << "an index past its vertices";
  EXPECT_FALSE(group.AddObject(MeshObject(3, {0, 1, -1})));
  EXPECT_FALSE(group.AddObject(GameObject::Create("No mesh")));
  // Accepted after three refusals, and takes 4 of the 6 vertices and 1 of the 2 triangles. The
  // next two cases rely on these amounts.
  EXPECT_TRUE(group.AddObject(MeshObject(4, {0, 1, 2})));
  // Only the vertices are too many here, 4 + 3 = 7 against 6; the triangles would just fit.
  EXPECT_FALSE(group.AddObject(MeshObject(3, {0, 1, 2}))) << "past the vertex capacity";
  // The reverse case: 4 + 2 = 6 vertices fit exactly, but 1 + 2 = 3 triangles exceed 2.
  EXPECT_FALSE(group.AddObject(MeshObject(2, {0, 1, 1, 0, 1, 1}))) << "past the triangle capacity";
  EXPECT_EQ(group.Objects().size(), 1u);
  // Walks used and unused slots alike, so a refused object that had left its indices behind would
  // show up if they were too high.
  for (const int32_t index : group.Triangles) EXPECT_LT(index, 6);
  EXPECT_EQ(group.UV2[0].x, 1.0f) << "All keeps the second texture coordinates";
}

TEST(BatchingManagerTest, ChangesOfAFrameAreUploadedOnce_IntoTheMeshNotOnDisplay) {
  engine::Engine engine;
  auto mainLoop = std::make_shared<library::testing::FakeMainLoop>();
  BatchingManager manager(mainLoop);
  auto group = std::make_shared<BatchingGroup>(8, 4);
  auto* part = MeshObject(3, {0, 1, 2});
  group->AddObject(part);
  auto* drawn = manager.BatchToOneObject("Batched", group, "Props", true);
  auto* filter = drawn->GetComponent<engine::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(drawn->GetComponent<engine::MeshRenderer>()->sharedMaterial(), "Props");
  const auto& groups = manager.RenderGroups();
  ASSERT_EQ(groups.size(), 1u);
  // Batching fills mesh A and shows it at once, before the first late update.
  EXPECT_EQ(filter->sharedMesh(), groups[0].meshA);
  EXPECT_EQ(groups[0].meshA->triangles, group->Triangles);

  manager.OnLateUpdate();
  // The first late update already switches to mesh B, so from here on A is the one off display.
  EXPECT_EQ(filter->sharedMesh(), groups[0].meshB);
  // Taken after the switch, so the next check sees only what a late update without changes adds.
  const int uploadsB = groups[0].meshB->vertexUploads;
  manager.OnLateUpdate();
  EXPECT_EQ(groups[0].meshB->vertexUploads, uploadsB) << "nothing changed: no upload";

  part->transform()->SetPosition(Vector3(5, 0, 0));
  manager.UpdateObject(part);
  // Two updates of one part within a frame must still cost a single upload, hence the + 1 below.
  manager.UpdateObject(part);
  // B is on display, so A is due for the next upload and its counter is the one to watch.
  const int uploadsA = groups[0].meshA->vertexUploads;
  manager.OnLateUpdate();
  EXPECT_EQ(groups[0].meshA->vertexUploads, uploadsA + 1);
  EXPECT_EQ(filter->sharedMesh(), groups[0].meshA);
  ExpectNear(groups[0].meshA->vertices[0], Vector3(5, 0, 0));
  // This object belongs to no batch. Nothing is checked afterwards; the call only has to get
  // through.
  manager.UpdateObject(GameObject::Create("Elsewhere"));
  manager.Dispose();
  // The group entry is read after the disposal, so it must still be there, with its mesh emptied.
  EXPECT_TRUE(groups[0].meshA->vertices.empty());
}

// The drawing object's renderer receives and casts shadows by the one flag, whatever the engine's
// defaults are.
TEST(BatchingManagerTest, TheDrawingObjectReceivesAndCastsShadowsByItsFlag) {
  engine::Engine engine;
  auto mainLoop = std::make_shared<library::testing::FakeMainLoop>();
  BatchingManager manager(mainLoop);
  // Testing both values means a renderer left at its defaults fails one of the two passes.
  for (const bool shadows : {false, true}) {
    SCOPED_TRACE(shadows);
    // A new group for each pass, while the manager is shared and holds both batches by the end.
    auto group = std::make_shared<BatchingGroup>(8, 4);
    group->AddObject(MeshObject(3, {0, 1, 2}));
    auto* renderer = manager.BatchToOneObject("Batched", group, "", shadows)->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->receiveShadows, shadows);
    EXPECT_EQ(renderer->shadowCastingMode, shadows ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off);
    EXPECT_EQ(renderer->sharedMaterial(), "") << "no material given: none set";
  }
  manager.Dispose();
}

}  // namespace
}  // namespace vyk::quillon
