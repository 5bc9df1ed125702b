// The engine pieces the game window widgets stand on: the scroll rect's content placement, value
// changes for content moved by code, movement kinds and drag events; labels as layout elements and
// the scaled text generator; meshes with tangents, 8-bit colours and combining; the free-geometry
// vertex builder; matrices; the root canvas, canvas group flags, the driven-properties record, the
// built-in UI shaders and textures made by code.

#include <memory>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/DrivenRectTransformTracker.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshEffect.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Text.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace vyk::engine::testing {
namespace {

class UiStandInsTest : public EngineTest {
 protected:
  // The static cast checks nothing: the object must come from GameObject::CreateUI, because using
  // it on a plain transform would be undefined behaviour.
  static RectTransform* RectOf(GameObject* pObject) { return static_cast<RectTransform*>(pObject->transform()); }
  // A 100 x 100 scroll rect over a content of the given size anchored at its upper-left corner.
  ScrollRect* MakeScroll(Vector2 pContentSize) {
    GameObject* view = GameObject::CreateUI("Scroll");
    RectOf(view)->SetSizeDelta({100, 100});
    GameObject* content = GameObject::CreateUI("Content");
    content->transform()->SetParent(view->transform(), false);
    // With both anchors and the pivot at the upper-left corner, an anchored position of (0, 0) is
    // the unscrolled state. Scrolling right makes x negative and scrolling down makes y positive,
    // and the tests' numbers depend on these signs.
    RectOf(content)->SetAnchorMin({0, 1});
    RectOf(content)->SetAnchorMax({0, 1});
    RectOf(content)->SetPivot({0, 1});
    RectOf(content)->SetSizeDelta(pContentSize);
    RectOf(content)->SetAnchoredPosition({0, 0});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(RectOf(content));
    return scroll;
  }
};

TEST_F(UiStandInsTest, TheContentFollowsTheNormalisedPosition) {
  struct Case {
    Vector2 normalized;
    Vector2 anchored;  // the content's place for it
  };
  // The content can travel 500 - 100 = 400 on each axis. So x is -400 * n, while y is 400 * (1 -
  // n) because 1 means the top: (0.5, 0.25) gives (-200, 300).
  const std::vector<Case> cases = {
      {{0, 1}, {0, 0}},        // left and top ends
      {{1, 0}, {-400, 400}},   // right and bottom ends of a 500 x 500 content
      {{0.5f, 0.25f}, {-200, 300}},
  };
  ScrollRect* scroll = MakeScroll({500, 500});
  for (const Case& c : cases) {
    // The content is read back right away, so the setter has to move it without waiting for a
    // frame.
    scroll->SetNormalizedPosition(c.normalized);
    EXPECT_NEAR(scroll->content()->anchoredPosition().x, c.anchored.x, 1e-3) << c.normalized.x;
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, c.anchored.y, 1e-3) << c.normalized.y;
  }
}

TEST_F(UiStandInsTest, ContentMovedByCodeRaisesTheValueChangeAtTheNextLateUpdate) {
  ScrollRect* scroll = MakeScroll({500, 500});
  std::vector<Vector2> events;
  scroll->onValueChanged.AddListener([&](Vector2 v) { events.push_back(v); });
  // This frame shows that building the scroll rect does not count as a move, so the event counted
  // later belongs to the move by code.
  Frames(1);
  EXPECT_TRUE(events.empty()) << "nothing moved";
  // The expected values follow from the travel of 400: x is 100 / 400 = 0.25 and y is 1 - 200 /
  // 400 = 0.5.
  scroll->content()->SetAnchoredPosition({-100, 200});
  EXPECT_TRUE(events.empty()) << "seen at the late update";
  Frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NEAR(events[0].x, 0.25f, 1e-5);
  EXPECT_NEAR(events[0].y, 0.5f, 1e-5);
  Frames(1);
  EXPECT_EQ(events.size(), 1u) << "once per move";

  // A 50 x 50 content in a 100 x 100 view leaves no travel to divide by. The event then carries
  // the fixed start value (0, 1) whatever the distance moved.
  ScrollRect* small = MakeScroll({50, 50});  // nothing to scroll: the event still comes
  std::vector<Vector2> smallEvents;
  small->onValueChanged.AddListener([&](Vector2 v) { smallEvents.push_back(v); });
  small->content()->SetAnchoredPosition({0, 30});
  Frames(1);
  ASSERT_EQ(smallEvents.size(), 1u);
  EXPECT_EQ(smallEvents[0], (Vector2{0, 1}));
}

TEST_F(UiStandInsTest, MovementKindsDecideWhetherTheContentMayLeaveItsBounds) {
  struct Case {
    ScrollRect::MovementType movement;
    float movedTo;      // the content's y, moved by code (its bounds are 0 to 400)
    float keptAt;       // where it is after the late update
    float normalized;   // the vertical normalised position read back
  };
  // The content is 500 high in a view of 100, so its y may run from 0 to 400 and the normalised
  // value is 1 - y / 400. Unrestricted at 600 gives -0.5; clamped, 600 goes back to 400 and reads
  // 0, and -50 goes to 0 and reads 1.
  const std::vector<Case> cases = {
      {ScrollRect::MovementType::Unrestricted, 600, 600, -0.5f},
      {ScrollRect::MovementType::Clamped, 600, 400, 0},
      {ScrollRect::MovementType::Elastic, 600, 400, 0},  // the headless spring returns at once
      {ScrollRect::MovementType::Clamped, -50, 0, 1},
      {ScrollRect::MovementType::Clamped, 100, 100, 0.75f},
  };
  for (const Case& c : cases) {
    ScrollRect* scroll = MakeScroll({100, 500});
    // The content is as wide as the view, and with horizontal movement off as well the case is
    // about the vertical axis alone.
    scroll->horizontal = false;
    scroll->movementType = c.movement;
    // The position is set directly, past any limit; the correction comes with the late update in
    // the next frame, so both checks have to follow that frame.
    scroll->content()->SetAnchoredPosition({0, c.movedTo});
    Frames(1);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, c.keptAt, 1e-3) << static_cast<int>(c.movement) << " " << c.movedTo;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-5) << static_cast<int>(c.movement) << " " << c.movedTo;
  }
  ScrollRect* free = MakeScroll({100, 500});
  // The kind must be set before the position, because the setter itself decides by it whether to
  // clamp; no frame runs in this part.
  free->movementType = ScrollRect::MovementType::Unrestricted;
  free->SetVerticalNormalizedPosition(1.5f);
  EXPECT_FLOAT_EQ(free->verticalNormalizedPosition(), 1.5f) << "an unrestricted position is not clamped";
  free->movementType = ScrollRect::MovementType::Clamped;
  free->SetVerticalNormalizedPosition(1.5f);
  EXPECT_FLOAT_EQ(free->verticalNormalizedPosition(), 1);
}

TEST_F(UiStandInsTest, DragStartAndEndReachTheirListenersOnlyForDragsTheRectTakes) {
  ScrollRect* scroll = MakeScroll({500, 500});
  int begins = 0;
  int ends = 0;
  scroll->onBeginDrag.AddListener([&] { ++begins; });
  scroll->onEndDrag.AddListener([&] { ++ends; });
  // A default event is one the rect takes, so the begin and the end each raise their event once.
  scroll->OnBeginDrag(PointerEventData{});
  scroll->OnEndDrag(PointerEventData{});
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  PointerEventData right;
  right.button = InputButton::Right;
  // The right button is refused, so no drag starts. The end that follows uses an accepted button
  // and still raises nothing, which shows that the end depends on a started drag and not on its
  // own button.
  scroll->OnBeginDrag(right);
  scroll->OnEndDrag(PointerEventData{});  // no drag in progress
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  scroll->SetEnabled(false);
  scroll->OnBeginDrag(PointerEventData{});
  EXPECT_EQ(begins, 1) << "a disabled rect takes no drag";
}

TEST_F(UiStandInsTest, ALabelReportsItsPreferredSizeFromItsLayout) {
  GameObject* object = GameObject::CreateUI("Label");
  RectOf(object)->SetSizeDelta({20, 10});
  auto* label = object->AddComponent<Text>();
  label->SetFontSize(10);
  struct Case {
    std::string text;
    float width;   // widest line unwrapped: 5 per character
    float height;  // lines at width 20, 10 each
  };
  // A width of 20 holds four characters. "ab cd ef" is 8 * 5 = 40 wide unwrapped and breaks into
  // three lines, since "ab cd" would need 25. "abcdef" breaks inside the word into "abcd" and
  // "ef", which with "ab" again makes three lines. The empty text has no line at all, hence height
  // 0.
  const std::vector<Case> cases = {{"", 0, 0}, {"abc", 15, 10}, {"ab cd ef", 40, 30}, {"abcdef\nab", 30, 30}};
  for (const Case& c : cases) {
    label->SetText(c.text);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(RectOf(object)), c.width) << c.text;
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(RectOf(object)), c.height) << c.text;
  }
  EXPECT_EQ(label->layoutPriority(), 0);
  auto* element = object->AddComponent<LayoutElement>();
  // The label still holds "abcdef\nab" and reports 30, so the answer of 7 is not the larger of the
  // two: the element replaces the label's value.
  element->SetPreferredWidth(7);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(RectOf(object)), 7) << "a layout element wins";

  // An area of zero width does not wrap the text here: all four characters stay on one line of 4 *
  // 5 * 2 = 40 pixels.
  const TextLayout scaled = label->GenerateLayout("abcd", {0, 0}, 2);
  EXPECT_FLOAT_EQ(Text::WidestLine(scaled), 40) << "at scale 2 a character is 10 pixels";
  ASSERT_EQ(scaled.lineCount(), 1);
  EXPECT_FLOAT_EQ(scaled.lines[0].height, 20);
  EXPECT_EQ(label->GenerateLayout("", {100, 100}, 1).lineCount(), 0);
  // The width of 10 becomes 20 pixels at scale 2 and a character takes 10, so two fit on a line
  // and "abcd" needs two lines.
  EXPECT_EQ(label->GenerateLayout("abcd", {10, 100}, 2).lineCount(), 2) << "the area is scaled too: 20 pixels";
  EXPECT_TRUE(label->raycastTarget());
}

TEST_F(UiStandInsTest, CombiningMeshesAppliesEachMatrixAndShiftsTheIndices) {
  auto a = std::make_shared<Mesh>();
  a->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Index 7 is beyond the three vertices. The whole second triangle must be dropped, because
  // shifted or kept it would point at nothing or at another mesh's vertices.
  a->triangles = {0, 1, 2, 0, 1, 7};  // the second triangle names no vertex
  a->normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  a->tangents = {{1, 0, 0, -1}, {1, 0, 0, -1}, {1, 0, 0, -1}};
  auto b = std::make_shared<Mesh>();
  b->vertices = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
  b->triangles = {2, 1, 0};
  // Only this mesh has colours and uv, and only the first has normals and tangents. The combined
  // mesh needs every such list at full length, so gaps have to be filled for the mesh that lacks
  // it.
  b->SetColors32({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}});
  b->uv = {{0.5f, 0.5f}, {1, 0}, {0, 1}};

  Mesh combined;
  combined.CombineMeshes({{a, Matrix4x4::Translate({10, 0, 0})},
                          {b, Matrix4x4::TRS({0, 0, 5}, Quaternion::Euler(0, 0, 90), {1, 1, 1})},
                          {nullptr, Matrix4x4::identity()}});
  // Three vertices from each mesh; the null entry is skipped and adds none.
  ASSERT_EQ(combined.vertices.size(), 6u);
  EXPECT_EQ(combined.vertices[1], (Vector3{11, 0, 0}));
  EXPECT_EQ(combined.vertices[4], (Vector3{0, 2, 5})) << "(2, 0, 0) turned a quarter about z";
  // The second mesh's vertices start at 3, so its indices 2, 1, 0 become 5, 4, 3. Their order is
  // kept, as it decides which way the triangle faces.
  EXPECT_EQ(combined.triangles, (std::vector<int32_t>{0, 1, 2, 5, 4, 3}));
  ASSERT_EQ(combined.colors.size(), 6u);
  EXPECT_EQ(combined.colors[0], Color::white()) << "a mesh without colours fills white";
  // Vertex 5 is the second mesh's third vertex. Its 8-bit channels, alpha 128 included, must
  // survive being stored as colours and read back.
  EXPECT_EQ(combined.GetColors32()[5], (Color32{0, 0, 255, 128}));
  ASSERT_EQ(combined.uv.size(), 6u);
  EXPECT_EQ(combined.uv[3], (Vector2{0.5f, 0.5f}));
  ASSERT_EQ(combined.normals.size(), 6u);
  // The second mesh has no normals, so its part is filled with zero vectors.
  EXPECT_EQ(combined.normals[3], (Vector3{0, 0, 0}));
  EXPECT_EQ(combined.normals[0], (Vector3{0, 0, 1}));
  ASSERT_EQ(combined.tangents.size(), 6u);
  // The w of a tangent is a sign and not a part of the direction, so the matrix must leave it
  // alone.
  EXPECT_FLOAT_EQ(combined.tangents[0].w, -1);
  // The largest x, 11, comes from the first mesh and the largest y and z, 2 and 5, from the
  // second, so the bounds must cover both after their matrices.
  EXPECT_EQ(combined.boundsMax, (Vector3{11, 2, 5}));

  Mesh raw;
  // The last argument switches the matrices off, so vertex 1 stays at x 1 and does not move to 11.
  raw.CombineMeshes({{a, Matrix4x4::Translate({10, 0, 0})}}, true, false);
  EXPECT_EQ(raw.vertices[1], (Vector3{1, 0, 0})) << "without matrices the meshes stand as they are";
}

TEST_F(UiStandInsTest, MatricesPlacePointsAsTransformsDo) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({1, 2, 3});
  parent->transform()->SetLocalRotation(Quaternion::Euler(10, 20, 30));
  parent->transform()->SetLocalScale({2, 3, 4});
  const Transform* t = parent->transform();
  // The transform has no parent, so its local values are also its world values and this one matrix
  // must match TransformPoint.
  const Matrix4x4 matrix = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  for (const Vector3 point : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.5f, -2, 7}}) {
    const Vector3 expected = t->TransformPoint(point);
    const Vector3 got = matrix.MultiplyPoint(point);
    EXPECT_NEAR(got.x, expected.x, 1e-4);
    EXPECT_NEAR(got.y, expected.y, 1e-4);
    EXPECT_NEAR(got.z, expected.z, 1e-4);
    // MultiplyVector leaves the translation out. The zero point shows the difference: as a point
    // it lands on (1, 2, 3), as a direction it stays zero.
    const Vector3 direction = matrix.MultiplyVector(point);
    // The expected direction is built by hand, scale before rotation; with unequal scales the
    // reverse order would give another result.
    const Vector3 turned = t->localRotation() * Vector3::Scale(point, t->localScale());
    EXPECT_NEAR(direction.x, turned.x, 1e-4);
    EXPECT_NEAR(direction.y, turned.y, 1e-4);
    EXPECT_NEAR(direction.z, turned.z, 1e-4);
  }
  const Matrix4x4 both = Matrix4x4::Translate({1, 0, 0}) * Matrix4x4::Scale({2, 2, 2});
  // (1, 1, 1) doubles to (2, 2, 2) and then moves to (3, 2, 2). Moving first would give (4, 2, 2),
  // so the right-hand matrix is the one applied first.
  EXPECT_EQ(both.MultiplyPoint({1, 1, 1}), (Vector3{3, 2, 2})) << "scaled first, then moved";
}

// A graphic that builds one triangle of free geometry.
class TriangleGraphic final : public Cloneable<TriangleGraphic, Graphic> {
 protected:
  void OnPopulateMesh(VertexHelper& pHelper) override {
    // The builder is emptied first so that geometry from an earlier fill cannot pile up; the
    // triangle's indices 0 to 2 count on the first vertex added being number 0.
    pHelper.Clear();
    for (const Vector3 at : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}}) {
      UIVertex vertex = UIVertex::simpleVert();
      vertex.position = at;
      pHelper.AddVert(vertex);
    }
    pHelper.AddTriangle(0, 1, 2);
    ++fills;
  }

 public:
  // Raised once per fill, which lets the test tell a rebuild from a frame that left the geometry
  // alone.
  int fills = 0;
};

class IndexCounter final : public Cloneable<IndexCounter, BaseMeshEffect> {
 public:
  void ModifyMesh(VertexHelper& pHelper) override { seen = pHelper.currentIndexCount(); }
  // -1 means the modifier has not run, which differs from having run on a mesh without indices.
  int seen = -1;
};

TEST_F(UiStandInsTest, ACustomGraphicFillsTheBuilderWhenItsGeometryIsDirty) {
  GameObject* object = GameObject::CreateUI("Triangle");
  // The modifier is added before the graphic it changes, so it must be found when the mesh is
  // built and not only when it is added.
  auto* counter = object->AddComponent<IndexCounter>();
  auto* graphic = object->AddComponent<TriangleGraphic>();
  Frames(1);
  EXPECT_EQ(graphic->fills, 1);
  EXPECT_EQ(graphic->meshIndices(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(graphic->meshVertices().size(), 3u);
  // OnPopulateMesh sets only the position; this normal and the white colour below come from
  // UIVertex::simpleVert().
  EXPECT_EQ(graphic->meshVertices()[0].normal, (Vector3{0, 0, -1}));
  EXPECT_EQ(graphic->meshVertices()[0].color, (Color32{255, 255, 255, 255}));
  EXPECT_EQ(counter->seen, 3) << "modifiers see the triangles";
  Frames(1);
  EXPECT_EQ(graphic->fills, 1) << "clean geometry is not rebuilt";
  // Marking the graphic dirty does not have to fill at once: the count is read only after the next
  // frame, which makes exactly one more fill.
  graphic->SetAllDirty();
  Frames(1);
  EXPECT_EQ(graphic->fills, 2);
  EXPECT_EQ(graphic->mainTexture(), Graphic::whiteTexture());

  VertexHelper helper;
  // The helper holds no vertices here, so the triangle is only an entry in the index list, and
  // Clear must empty that list too.
  helper.AddTriangle(0, 1, 2);
  helper.Clear();
  EXPECT_EQ(helper.currentIndexCount(), 0);
}

TEST_F(UiStandInsTest, CanvasGroupsRootCanvasesTrackersShadersAndTextures) {
  GameObject* root = GameObject::CreateUI("Root");
  auto* rootCanvas = root->AddComponent<Canvas>();
  GameObject* nested = GameObject::CreateUI("Nested");
  nested->transform()->SetParent(root->transform(), false);
  auto* inner = nested->AddComponent<Canvas>();
  // The nested canvas looks up through its parents to the topmost one, while the topmost canvas
  // returns itself and not null.
  EXPECT_EQ(inner->rootCanvas(), rootCanvas);
  EXPECT_EQ(rootCanvas->rootCanvas(), rootCanvas);
  EXPECT_FALSE(inner->isRootCanvas());

  auto* group = root->AddComponent<CanvasGroup>();
  EXPECT_TRUE(group->interactable());
  EXPECT_TRUE(group->blocksRaycasts());
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());

  DrivenRectTransformTracker tracker;
  // Driving is recorded per property: claiming the height leaves the width of the same rectangle
  // free, as the two checks below show.
  tracker.Add(group, RectOf(root), DrivenTransformProperties::SizeDeltaY);
  EXPECT_TRUE(tracker.Drives(RectOf(root), DrivenTransformProperties::SizeDeltaY));
  EXPECT_FALSE(tracker.Drives(RectOf(root), DrivenTransformProperties::SizeDeltaX));
  tracker.Clear();
  EXPECT_TRUE(tracker.entries().empty());

  const Shader* culled = Shader::Find("Custom/UI/DefaultWithCull");
  ASSERT_NE(culled, nullptr);
  // Both lookups must return the same shader object, so the constant and the written-out name
  // stand for one entry.
  EXPECT_EQ(culled, Shader::Find(Shader::UI_DEFAULT_WITH_CULL));

  // The texture is 3 wide and 2 high, so x runs from 0 to 2 and y from 0 to 1, and (2, 1) is the
  // last pixel. New pixels start clear.
  const auto texture = Texture2D::Create("Made", 3, 2);
  EXPECT_EQ(texture->GetPixel(2, 1), Color::clear());
  texture->SetPixel(2, 1, Color::white());
  texture->SetPixel(3, 1, Color::white());  // outside: nothing
  EXPECT_EQ(texture->GetPixel(2, 1), Color::white());
  // Reading outside also gives clear, at x 3 and at x -1 alike. It neither wraps to the other edge
  // nor repeats the white pixel beside it.
  EXPECT_EQ(texture->GetPixel(3, 1), Color::clear());
  EXPECT_EQ(texture->GetPixel(-1, 0), Color::clear());
  auto material = std::make_shared<Material>("M");
  material->SetMainTexture(texture);
  // The copy points to the same texture object; the pixels are not duplicated.
  EXPECT_EQ(Material(*material).mainTexture(), texture) << "a copy keeps the texture";
}

}  // namespace
}  // namespace vyk::engine::testing
