// The mesh element: vertex placement (matrix without translation), default vertex values, the
// owned material copy, merged models, the geometry it hands the canvas at run and edit time, and
// the edit-time material and texture.

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Shader.h"
#include "tests/ui/game/widgets/WidgetFixture.h"
#include "ui/game/widgets/MeshUI.h"

namespace vyk::quillon::testing {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// Builds a mesh of one triangle with just positions and indices. The uv, colour, normal and
// tangent arrays stay empty, so a test that needs them fills them in itself, and the others run on
// the element's default vertex values.
std::shared_ptr<engine::Mesh> Triangle(Vector3 pA, Vector3 pB, Vector3 pC) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices = {pA, pB, pC};
  mesh->triangles = {0, 1, 2};
  return mesh;
}

class MeshUITest : public WidgetFixture {
 protected:
  MeshUI* MakeElement() { return MakeUI("MeshUI")->AddComponent<MeshUI>(); }
};

// Positions are multiplied by 100 on their way from model to canvas units, so 0.5 becomes 50. In
// the last case a quarter turn about z takes (0.5, 0.5) to (-0.5, 0.5), and the offset of 5 leaves
// no trace, giving (-50, 50, 50).
TEST_F(MeshUITest, VerticesAreScaledAndTurnedByTheMatrixButNeverMoved) {
  MeshUI* element = MakeElement();
  struct Case {
    Matrix4x4 matrix;
    Vector3 expected;
  };
  const std::vector<Case> cases = {
      {Matrix4x4::identity(), {50, 50, 50}},
      {Matrix4x4::Translate({7, -3, 900}), {50, 50, 50}},  // translation ignored
      {Matrix4x4::Scale({2, 1, 1}), {100, 50, 50}},
      {Matrix4x4::TRS({5, 5, 5}, Quaternion::Euler(0, 0, 90), Vector3::one()), {-50, 50, 50}},
  };
  for (const Case& c : cases) {
    // The same element is reused, so each call also has to replace the previous vertices; the
    // count of 3 checked next would grow if they were appended.
    element->SetModel(Triangle({0.5f, 0.5f, 0.5f}, {0, 0, 0}, {1, 0, 0}), nullptr, c.matrix);
    ASSERT_EQ(element->meshVerts.size(), 3u);
    const Vector3 at = element->meshVerts[0].position;
    EXPECT_NEAR(at.x, c.expected.x, 1e-3);
    EXPECT_NEAR(at.y, c.expected.y, 1e-3);
    EXPECT_NEAR(at.z, c.expected.z, 1e-3);
  }
}

// Each optional array is read per vertex, and a missing entry falls back to the default: white,
// normal z of -1, tangent (1, .., -1) and uv 0. A channel may be shorter than the vertex list, so
// its length has to be checked for each index.
TEST_F(MeshUITest, AMeshWithoutOptionalArraysGivesDefaultVertexValues) {
  MeshUI* element = MakeElement();
  auto bare = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  element->SetModel(bare, nullptr, Matrix4x4::identity());
  ASSERT_EQ(element->meshVerts.size(), 3u);
  for (const engine::UIVertex& vertex : element->meshVerts) {
    EXPECT_EQ(vertex.color, (engine::Color32{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(vertex.normal.z, -1);
    EXPECT_FLOAT_EQ(vertex.tangent.x, 1);
    EXPECT_FLOAT_EQ(vertex.tangent.w, -1);
    EXPECT_FLOAT_EQ(vertex.uv0.x, 0);
  }
  auto full = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  full->uv = {{0.25f, 0.5f}, {1, 1}, {0, 1}};
  full->uv2 = {{0.75f, 0.125f}};  // only the first vertex has a second channel
  full->SetColors32({{10, 20, 30, 40}, {1, 2, 3, 4}, {5, 6, 7, 8}});
  full->normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  full->tangents = {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
  // The quarter turn about x makes the check meaningful: a normal of (0, 1, 0) that was turned
  // along with the positions would end with y = 0.
  element->SetModel(full, nullptr, Matrix4x4::TRS({}, Quaternion::Euler(90, 0, 0), Vector3::one()));
  const engine::UIVertex& first = element->meshVerts[0];
  EXPECT_FLOAT_EQ(first.uv0.x, 0.25f);
  EXPECT_FLOAT_EQ(first.uv0.y, 0.5f);
  EXPECT_FLOAT_EQ(first.uv1.x, 0.75f);
  EXPECT_FLOAT_EQ(element->meshVerts[1].uv1.x, 0) << "no second channel entry: the default stays";
  EXPECT_EQ(first.color, (engine::Color32{10, 20, 30, 40}));
  EXPECT_FLOAT_EQ(first.normal.y, 1) << "normals are not turned";
  EXPECT_FLOAT_EQ(first.tangent.z, 1);
}

// SetModel clones the given material and sets the shader on the clone, so a source shared with
// other objects is not altered. SetMeshAndMaterial takes the other route and uses the caller's
// material directly, with no clone and no change of shader.
TEST_F(MeshUITest, TheElementOwnsACopyOfTheModelsMaterialAndReleasesItForTheNext) {
  MeshUI* element = MakeElement();
  auto source = std::make_shared<engine::Material>("Tank");
  element->SetModel(Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), source, Matrix4x4::identity());
  // Held weakly because a shared pointer here would itself keep the clone alive, and the later
  // check that it has expired could not succeed.
  const std::weak_ptr<engine::Material> firstCopy = element->internalMaterial();
  ASSERT_FALSE(firstCopy.expired());
  EXPECT_NE(firstCopy.lock(), source);
  EXPECT_EQ(element->material(), firstCopy.lock());
  ASSERT_NE(element->material()->shader(), nullptr);
  EXPECT_EQ(element->material()->shader()->name(), "Custom/UI/DefaultWithCull");
  EXPECT_EQ(source->shader(), nullptr) << "the source is left as it was";

  // The same source is passed again, yet a fresh clone is made and the old one dropped. The
  // vertices are replaced as well: x = 2 becomes 200 at index 0.
  element->SetModel(Triangle({2, 0, 0}, {3, 0, 0}, {2, 1, 0}), source, Matrix4x4::identity());
  EXPECT_TRUE(firstCopy.expired()) << "the first copy is gone";
  ASSERT_EQ(element->meshVerts.size(), 3u);
  EXPECT_FLOAT_EQ(element->meshVerts[0].position.x, 200);
  EXPECT_EQ(element->meshTriangles, (std::vector<int>{0, 1, 2}));

  auto shared = std::make_shared<engine::Material>("Shared");
  element->SetMeshAndMaterial(Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), shared, Matrix4x4::identity());
  EXPECT_EQ(element->material(), shared) << "used as it is";
  EXPECT_EQ(element->internalMaterial(), nullptr);
  EXPECT_EQ(shared->shader(), nullptr);

  element->Clear();
  EXPECT_TRUE(element->meshVerts.empty());
  EXPECT_FALSE(element->hasOwnMaterial());
}

TEST_F(MeshUITest, DestroyingTheElementWhileRunningReleasesItsCopy) {
  MeshUI* element = MakeElement();
  // The source material is a temporary and the test keeps no strong reference to the clone, so if
  // it outlives the object, something on the element's side still holds it.
  element->SetModel(Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), std::make_shared<engine::Material>("M"), Matrix4x4::identity());
  const std::weak_ptr<engine::Material> copy = element->internalMaterial();
  engine::DestroyImmediate(element->gameObject());
  EXPECT_TRUE(copy.expired());
}

// Merging bakes each model's placement into its vertices, translation included, unlike the matrix
// handed to SetModel directly. The models follow one another in child order, and the second
// model's indices are shifted by the 3 vertices before it, turning 0, 1, 2 into 3, 4, 5.
TEST_F(MeshUITest, ModelsBelowARootAreMergedWithTheirPlacementInactiveOnesIncluded) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  root->transform()->SetLocalPosition({5, 0, 0});
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->transform()->SetParent(root->transform(), false);
  body->transform()->SetLocalPosition({1, 0, 0});
  body->AddComponent<engine::MeshFilter>()->SetSharedMesh(Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
  auto material = std::make_shared<engine::Material>("Body");
  body->AddComponent<engine::MeshRenderer>()->SetSharedMaterialObject(material);
  engine::GameObject* hidden = engine::GameObject::Create("Hidden");
  hidden->transform()->SetParent(root->transform(), false);
  // The scale applies before the root's offset, so z = 1 becomes 2 and then 200 on the canvas,
  // while x stays 0 until the root adds its 5.
  hidden->transform()->SetLocalScale({2, 2, 2});
  hidden->AddComponent<engine::MeshFilter>()->SetSharedMesh(Triangle({0, 0, 1}, {1, 0, 1}, {0, 1, 1}));
  hidden->SetActive(false);

  EXPECT_FLOAT_EQ(MeshUI::GetTRSBetweenTransforms(root->transform(), body->transform()).MultiplyPoint({}).x, 6)
      << "the root's own placement is included";

  MeshUI* element = MakeElement();
  element->SetModels(root);
  ASSERT_EQ(element->meshVerts.size(), 6u);
  EXPECT_FLOAT_EQ(element->meshVerts[0].position.x, 600);  // (0 + 1 + 5) x 100
  EXPECT_FLOAT_EQ(element->meshVerts[3].position.x, 500);  // the inactive child: (0 x 2 + 5) x 100
  EXPECT_FLOAT_EQ(element->meshVerts[3].position.z, 200);
  EXPECT_EQ(element->meshTriangles, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The hidden model has no renderer, so the body's material is the one available to copy.
  EXPECT_EQ(element->internalMaterial()->name(), "Body");
}

TEST_F(MeshUITest, AsTheModelViewOfAListItemItShowsTheTemplatesModel) {
  // The unit and building list items (turntables) reach their model views as IMeshModelView.
  engine::GameObject* model = engine::GameObject::Create("Tank");
  // The filter sits on the template itself and not on a child, so the search for meshes must
  // include the root object.
  model->AddComponent<engine::MeshFilter>()->SetSharedMesh(Triangle({0.5f, 0, 0}, {1, 0, 0}, {0, 1, 0}));
  model->AddComponent<engine::MeshRenderer>()->SetSharedMaterialObject(std::make_shared<engine::Material>("Tank"));
  MeshUI* element = MakeElement();
  IMeshModelView* view = element;
  view->SetModel(model);
  ASSERT_EQ(element->meshVerts.size(), 3u);
  EXPECT_FLOAT_EQ(element->meshVerts[0].position.x, 50);
  EXPECT_EQ(element->meshTriangles, (std::vector<int>{0, 1, 2}));
  ASSERT_NE(element->internalMaterial(), nullptr);
  EXPECT_EQ(element->internalMaterial()->name(), "Tank");
}

// The element's own arrays reach the canvas when a frame rebuilds the dirty geometry. A triangle
// with an index outside the vertex list is dropped whole: of the nine indices, 0, 9, 1 goes
// because there are just 4 vertices, and six remain.
TEST_F(MeshUITest, WhileRunningTheCanvasGetsTheModelsVerticesAndTriangles) {
  MeshUI* element = MakeElement();
  auto mesh = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  mesh->vertices.push_back({1, 1, 0});
  mesh->triangles = {0, 1, 2, 2, 1, 3, 0, 9, 1};  // the last triangle names no vertex
  element->SetModel(mesh, nullptr, Matrix4x4::identity());
  EXPECT_TRUE(element->verticesDirty()) << "a new model marks the geometry";
  Frames(1);
  EXPECT_EQ(element->meshVertices().size(), 4u);
  EXPECT_EQ(element->meshIndices(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
  EXPECT_FLOAT_EQ(element->meshVertices()[3].position.y, 100);
  EXPECT_EQ(element->mainTexture(), engine::Graphic::whiteTexture()) << "a material without a texture";
  auto textured = std::make_shared<engine::Material>("Textured");
  textured->SetMainTexture(engine::Texture2D::Create("Skin", 2, 2));
  // The texture is read through the element's clone of this material, so cloning has to carry the
  // main texture over. The check follows without a frame.
  element->SetModel(mesh, textured, Matrix4x4::identity());
  EXPECT_EQ(element->mainTexture()->name(), "Skin");
}

// At edit time the model passed in does not reach the canvas. A cube stands in for it, with 6
// faces of 4 vertices (24) and 2 triangles each (36 indices), its colours repeating through eight
// tints by vertex index.
TEST_F(MeshUITest, AtEditTimeThePreviewIsATintedCubeWithTheCheckeredMaterial) {
  // Must come before the element is made, since its isInApplication flag is checked as false
  // straight after creation.
  engine::Application::SetEditMode(true);
  MeshUI* element = MakeElement();
  element->PreviewAdjustmentX = 2;
  EXPECT_FALSE(element->isInApplication);
  element->SetModel(Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), nullptr, Matrix4x4::identity());
  Frames(1);
  const std::vector<engine::UIVertex>& vertices = element->meshVertices();
  ASSERT_EQ(vertices.size(), 24u);
  const engine::Color32 tints[8] = {{255, 255, 255, 255}, {175, 255, 255, 255}, {255, 175, 255, 255}, {255, 255, 175, 255},
                                    {255, 255, 255, 255}, {255, 175, 175, 255}, {175, 255, 175, 255}, {175, 175, 255, 255}};
  for (size_t i = 0; i < vertices.size(); ++i) EXPECT_EQ(vertices[i].color, tints[i % 8]) << i;
  // A cube corner at 0.5 times 100 times the adjustment of 2 gives 100. The absolute value keeps
  // the check independent of which corner comes first.
  EXPECT_FLOAT_EQ(std::fabs(vertices[0].position.x), 100) << "the cube stretched twice along x";
  EXPECT_EQ(element->meshIndices().size(), 36u);
  EXPECT_EQ(element->material(), MeshUI::GetEditorMaterial());
  EXPECT_EQ(engine::GameObject::Find("Cube"), nullptr) << "the preview cube is gone";

  const auto& editor = MeshUI::GetEditorMaterial();
  EXPECT_EQ(editor, MeshUI::GetEditorMaterial()) << "made once";
  EXPECT_EQ(editor->displayName(), "EditorDefault");
  EXPECT_TRUE(editor->hideAndDontSave);
  EXPECT_EQ(editor->shader()->name(), "Custom/UI/DefaultWithCull");
}

// The texture is 7 x 7 squares of 15 pixels, 105 a side. A pixel is black when x / 15 + y / 15, in
// integer division, is even, and white when it is odd. Column 52 and row 52, the middle ones, are
// red whatever the square: (52, 52) would be black by the rule, since 3 + 3 is even. Pixel (51,
// 53) is next to both lines and keeps its square's colour, so the lines are one pixel wide.
TEST_F(MeshUITest, TheCheckeredTextureHasRedCentreLinesOnFifteenPixelSquares) {
  const auto texture = MeshUI::GetCheckeredTexture();
  ASSERT_EQ(texture->width(), 105);
  ASSERT_EQ(texture->height(), 105);
  EXPECT_TRUE(texture->hideAndDontSave);
  // The pixels are uploaded once after they have been set, not after each change.
  EXPECT_EQ(texture->applyCount(), 1);
  const engine::Color red{1, 0, 0, 1};
  struct Case {
    int x;
    int y;
    engine::Color color;
  };
  const std::vector<Case> cases = {
      {52, 0, red},    {0, 52, red},   {52, 52, red},  {104, 52, red},
      {0, 0, engine::Color::black()},   {14, 14, engine::Color::black()},  // 0 + 0: even
      {15, 0, engine::Color::white()},  {0, 29, engine::Color::white()},   // 1 + 0, 0 + 1: odd
      {30, 15, engine::Color::white()}, {104, 104, engine::Color::black()},  // 2 + 1; 6 + 6
      {51, 53, engine::Color::black()},                                       // 3 + 3: even
  };
  for (const Case& c : cases) EXPECT_EQ(texture->GetPixel(c.x, c.y), c.color) << c.x << "," << c.y;
}

}  // namespace
}  // namespace vyk::quillon::testing
