/*
 * Checks how UI rectangles get their size and place from parent, anchors, pivot and offsets, how a
 * canvas fits its root rectangle to the screen, and how screen points map back into a rectangle.
 * Trees of rectangles are built through Ui and Panel, and their local rect and world corners are
 * compared with values worked out by hand. Rectangles follow a changed parent at once, whereas a
 * canvas takes up a new resolution or scale at the next frame or Refresh. On an overlay canvas
 * world units equal pixels, which lets the conversion tests use plain screen coordinates.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"

namespace vyk::engine::testing {
namespace {

// The tolerance is absolute. Floats from 1024 to 2048 lie about 0.00012 apart, so for a coordinate
// such as 1820 it accepts the exact value and nothing beside it.
void ExpectNear(Vector2 pActual, Vector2 pExpected) {
  EXPECT_NEAR(pActual.x, pExpected.x, 1e-4f);
  EXPECT_NEAR(pActual.y, pExpected.y, 1e-4f);
}
void ExpectNear(Vector3 pActual, Vector3 pExpected) {
  EXPECT_NEAR(pActual.x, pExpected.x, 1e-4f);
  EXPECT_NEAR(pActual.y, pExpected.y, 1e-4f);
  EXPECT_NEAR(pActual.z, pExpected.z, 1e-4f);
}
// x and y are the lower-left corner measured from the pivot, not from the centre or the parent: a
// 100 x 100 rectangle with a central pivot starts at (-50, -50).
void ExpectRect(const Rect& pActual, float pX, float pY, float pWidth, float pHeight) {
  EXPECT_NEAR(pActual.x, pX, 1e-4f);
  EXPECT_NEAR(pActual.y, pY, 1e-4f);
  EXPECT_NEAR(pActual.width, pWidth, 1e-4f);
  EXPECT_NEAR(pActual.height, pHeight, 1e-4f);
}

class RectTransformTest : public EngineTest {
 protected:
  // Passing false to SetParent keeps the local settings, so a child starts from the default
  // anchors and size whatever its parent. Without a parent the object stays a root of the scene.
  static RectTransform* Ui(const std::string& pName, RectTransform* pParent = nullptr) {
    GameObject* object = GameObject::CreateUI(pName);
    auto* rect = dynamic_cast<RectTransform*>(object->transform());
    if (pParent) rect->SetParent(pParent, false);
    return rect;
  }
  // A 200 x 100 panel centred on the world origin.
  static RectTransform* Panel() {
    // With the default central pivot the corners lie at (-100, -50) and (100, 50), the base for
    // the expected numbers in the tests below.
    RectTransform* panel = Ui("Panel");
    panel->SetSizeDelta({200, 100});
    return panel;
  }
  // GetWorldCorners fills four corners starting at the lower left; index 2 is the one diagonally
  // opposite, the upper right.
  static Vector3 LowerLeft(const RectTransform* pRect) {
    Vector3 corners[4];
    pRect->GetWorldCorners(corners);
    return corners[0];
  }
  static Vector3 UpperRight(const RectTransform* pRect) {
    Vector3 corners[4];
    pRect->GetWorldCorners(corners);
    return corners[2];
  }
};

TEST_F(RectTransformTest, UiObjectsHaveARectTransformWithTheEngineDefaults) {
  GameObject* object = GameObject::CreateUI("Label");
  auto* rect = dynamic_cast<RectTransform*>(object->transform());
  ASSERT_NE(rect, nullptr);
  // Asking for either type finds the same component, so a UI object has one transform and not two.
  EXPECT_EQ(object->GetComponent<Transform>(), rect);
  EXPECT_EQ(object->GetComponent<RectTransform>(), rect);
  EXPECT_EQ(rect->gameObject(), object);
  EXPECT_EQ(GameObject::Find("Label"), object);  // still a root of the scene
  EXPECT_EQ(rect->GetSiblingIndex(), 0);
  ExpectNear(rect->anchorMin(), {0.5f, 0.5f});
  ExpectNear(rect->anchorMax(), {0.5f, 0.5f});
  ExpectNear(rect->pivot(), {0.5f, 0.5f});
  ExpectNear(rect->sizeDelta(), {100, 100});
  ExpectRect(rect->rect(), -50, -50, 100, 100);
  // A plain object keeps a plain Transform.
  EXPECT_EQ(dynamic_cast<RectTransform*>(GameObject::Create("Plain")->transform()), nullptr);
  DestroyImmediate(object);
  EXPECT_EQ(GameObject::Find("Label"), nullptr);
}

TEST_F(RectTransformTest, RectComesFromTheParentRectAnchorsAndOffsets) {
  RectTransform* panel = Panel();
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, offsetMin, offsetMax;
    Rect rect;                 // expected local rectangle
    Vector2 lowerLeft, upperRight;  // expected world corners
  };
  // The offsets are measured from the anchor points. For "stretch" these are the panel's corners,
  // so the lower left is (-100 + 10, -50 + 20) = (-90, -30) and the upper right (100 - 30, 50 -
  // 40) = (70, 10). That is 160 x 40, and with a central pivot the local rectangle starts at (-80,
  // -20).
  const Case cases[] = {
      // Stretched with insets: size 200-10-30 by 100-20-40.
      {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-30, -40}, {-80, -20, 160, 40}, {-90, -30}, {70, 10}},
      // Point anchor at the parent's upper-right corner, hanging down-left.
      {"corner", {1, 1}, {1, 1}, {1, 1}, {-50, -30}, {0, 0}, {-50, -30, 50, 30}, {50, 20}, {100, 50}},
      // Horizontal stretch, fixed height, pivot at the bottom.
      {"band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 25}, {-100, 0, 200, 25}, {-100, -50}, {100, -25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* child = Ui(c.name, panel);
    child->SetAnchorMin(c.anchorMin);
    child->SetAnchorMax(c.anchorMax);
    child->SetPivot(c.pivot);
    // The offsets come after the pivot, because a change of pivot keeps the anchored position and
    // so shifts the offsets.
    child->SetOffsetMin(c.offsetMin);
    child->SetOffsetMax(c.offsetMax);
    ExpectNear(child->offsetMin(), c.offsetMin);
    ExpectNear(child->offsetMax(), c.offsetMax);
    // A size delta is relative to the span of the anchors and may be negative: "stretch" gives
    // (-40, -60), that much smaller than the panel.
    ExpectNear(child->sizeDelta(), c.offsetMax - c.offsetMin);
    ExpectRect(child->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    ExpectNear(LowerLeft(child), Vector3::FromVector2(c.lowerLeft));
    ExpectNear(UpperRight(child), Vector3::FromVector2(c.upperRight));
  }
}

TEST_F(RectTransformTest, SettersKeepWhatTheEngineKeeps) {
  RectTransform* panel = Panel();
  RectTransform* child = Ui("Child", panel);
  child->SetAnchoredPosition({10, 5});
  child->SetSizeDelta({40, 20});
  // Anchors and pivot keep the anchored position.
  child->SetAnchorMin({0, 0});
  ExpectNear(child->anchoredPosition(), {10, 5});
  child->SetPivot({0, 1});
  ExpectNear(child->anchoredPosition(), {10, 5});
  child->SetAnchorMax({1, 1});
  ExpectNear(child->anchoredPosition(), {10, 5});
  ExpectNear(child->sizeDelta(), {40, 20});

  // offsetMin moves the lower-left corner only, offsetMax the upper-right only.
  const Vector3 upperRight = UpperRight(child);
  // Here the upper right stands at (150, 55): with the pivot at (0, 1) the pivot point is (-90,
  // 55) and the width is 200 + 40. Moving the lower left has to change both size and anchored
  // position to hold that corner still.
  child->SetOffsetMin({3, 4});
  ExpectNear(child->offsetMin(), {3, 4});
  ExpectNear(UpperRight(child), upperRight);
  const Vector3 lowerLeft = LowerLeft(child);
  child->SetOffsetMax({-6, -7});
  ExpectNear(child->offsetMax(), {-6, -7});
  ExpectNear(LowerLeft(child), lowerLeft);
  // The panel's corners plus the offsets: (-100 + 3, -50 + 4), and below (100 - 6, 50 - 7).
  ExpectNear(lowerLeft, {-97, -46, 0});
  ExpectNear(UpperRight(child), {94, 43, 0});
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentRectChanges) {
  RectTransform* panel = Panel();
  RectTransform* badge = Ui("Badge", panel);  // pinned 10 units inside the upper-right corner
  badge->SetAnchorMin({1, 1});
  badge->SetAnchorMax({1, 1});
  badge->SetAnchoredPosition({-10, -10});
  RectTransform* fill = Ui("Fill", panel);  // stretched over the whole panel
  fill->SetAnchorMin({0, 0});
  fill->SetAnchorMax({1, 1});
  fill->SetSizeDelta({0, 0});
  RectTransform* dot = Ui("Dot", fill);  // centred in the fill
  ExpectNear(badge->position(), {90, 40, 0});

  // No frame is run before the checks, so children must follow as soon as the parent changes. The
  // panel's corner moves from (100, 50) to (200, 150), and the badge keeps its 10 units of
  // distance.
  panel->SetSizeDelta({400, 300});
  ExpectNear(badge->anchoredPosition(), {-10, -10});
  ExpectNear(badge->position(), {190, 140, 0});
  ExpectRect(fill->rect(), -200, -150, 400, 300);
  ExpectNear(dot->position(), {0, 0, 0});

  // The pivot point stays at the origin, so the panel now runs from (0, 0) to (400, 300): the
  // badge lands at (390, 290) and the dot at the centre, (200, 150).
  panel->SetPivot({0, 0});  // the panel now extends up-right from the origin
  ExpectNear(badge->position(), {390, 290, 0});
  ExpectNear(dot->position(), {200, 150, 0});
}

TEST_F(RectTransformTest, NonUiParentCountsAsAnEmptyRectangleAtItsOrigin) {
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetLocalPosition({5, 5, 0});
  RectTransform* child = Ui("Child");
  child->SetParent(holder->transform(), false);
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});
  child->SetAnchoredPosition({1, 2});
  // A plain Transform has no extent, so all anchors fall on its origin: stretching adds nothing to
  // the size, and the position is (5 + 1, 5 + 2).
  ExpectRect(child->parentRect(), 0, 0, 0, 0);
  ExpectRect(child->rect(), -50, -50, 100, 100);  // sizeDelta alone
  ExpectNear(child->position(), {6, 7, 0});
}

TEST_F(RectTransformTest, InstantiateCopiesRectTransformsWithTheirSettings) {
  RectTransform* panel = Panel();
  RectTransform* child = Ui("Child", panel);
  // Values unlike the defaults, so a setting lost in the copy is noticed. They give a rectangle of
  // 196 x 44: 200 x 50 between the anchors, less 4 and 6 from the offsets.
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 0.5f});
  child->SetPivot({0.25f, 0.75f});
  child->SetOffsetMin({1, 2});
  child->SetOffsetMax({-3, -4});
  GameObject* copy = Instantiate(panel->gameObject());
  auto* copiedPanel = dynamic_cast<RectTransform*>(copy->transform());
  ASSERT_NE(copiedPanel, nullptr);
  ExpectNear(copiedPanel->sizeDelta(), {200, 100});
  auto* copiedChild = dynamic_cast<RectTransform*>(copy->transform()->Find("Child"));
  ASSERT_NE(copiedChild, nullptr);
  ExpectNear(copiedChild->anchorMax(), {1, 0.5f});
  ExpectNear(copiedChild->pivot(), {0.25f, 0.75f});
  ExpectNear(copiedChild->offsetMin(), {1, 2});
  ExpectNear(copiedChild->offsetMax(), {-3, -4});
  ExpectRect(copiedChild->rect(), child->rect().x, child->rect().y, child->rect().width, child->rect().height);
  EXPECT_EQ(dynamic_cast<RectTransform*>(Instantiate(GameObject::Create("Plain"))->transform()), nullptr);
}

using CanvasTest = RectTransformTest;

// The canvas takes over its rectangle's size and puts its centre at (960, 540), so the lower left
// is world (0, 0) and world positions read as pixels.
TEST_F(CanvasTest, RootCanvasSpansTheScreenAndFollowsResolutionChanges) {
  RectTransform* root = Ui("Canvas");
  Canvas* canvas = root->gameObject()->AddComponent<Canvas>();
  EXPECT_TRUE(canvas->isRootCanvas());
  EXPECT_EQ(canvas->rectTransform(), root);
  ExpectRect(root->rect(), -960, -540, 1920, 1080);
  ExpectNear(root->position(), {960, 540, 0});
  ExpectNear(LowerLeft(root), {0, 0, 0});
  ExpectNear(UpperRight(root), {1920, 1080, 0});

  RectTransform* corner = Ui("Corner", root);  // anchored at the screen's upper-right
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetAnchoredPosition({-100, -50});
  ExpectNear(corner->position(), {1820, 1030, 0});

  Screen::SetResolution(1280, 720);
  Frames(1);
  ExpectRect(root->rect(), -640, -360, 1280, 720);
  ExpectNear(corner->position(), {1180, 670, 0});

  canvas->SetScaleFactor(2);
  // Refusing zero keeps the earlier factor of 2; the screen size is divided by the factor, so zero
  // has no usable result.
  canvas->SetScaleFactor(0);  // refused
  EXPECT_EQ(canvas->scaleFactor(), 2);
  // Applies the new scale without waiting for a frame: 1280 x 720 pixels at factor 2 make a
  // rectangle of 640 x 360 units, while the world corners stay at the screen's pixels.
  canvas->Refresh();
  ExpectRect(root->rect(), -320, -180, 640, 360);
  ExpectNear(UpperRight(root), {1280, 720, 0});
  ExpectNear(corner->position(), {1080, 620, 0});  // 50 units = 100 pixels in from the edge

  canvas->SetPixelPerfect(true);
  EXPECT_TRUE(canvas->pixelPerfect());
}

// A canvas below another canvas keeps the size it was given, here 30 x 40 even after a frame has
// run, since the fitting to the screen is for root canvases.
TEST_F(CanvasTest, NestedCanvasAndNonUiCanvasAreLeftAlone) {
  RectTransform* root = Ui("Canvas");
  root->gameObject()->AddComponent<Canvas>();
  RectTransform* inner = Ui("Inner", root);
  inner->SetSizeDelta({30, 40});
  Canvas* nested = inner->gameObject()->AddComponent<Canvas>();
  EXPECT_FALSE(nested->isRootCanvas());
  Frames(1);
  ExpectRect(inner->rect(), -15, -20, 30, 40);

  Canvas* plain = GameObject::Create("Plain")->AddComponent<Canvas>();
  EXPECT_EQ(plain->rectTransform(), nullptr);
  // With no RectTransform there is no rectangle to set, and this must pass without adding to the
  // errors gathered by the base fixture.
  plain->Refresh();  // nothing to shape
  EXPECT_TRUE(errors.empty());
}

TEST_F(CanvasTest, OverlayScreenPointConversions) {
  RectTransform* root = Ui("Canvas");
  root->gameObject()->AddComponent<Canvas>();
  RectTransform* box = Ui("Box", root);
  box->SetAnchoredPosition({100, 50});  // centre of the screen + (100, 50): world (1060, 590)

  ExpectNear(RectTransformUtility::WorldToScreenPoint({12, 34, 56}), {12, 34});

  Vector2 local{-1, -1};
  // The point lies outside the box, whose left edge is at 1010, and still converts: the test is
  // whether the box's plane is hit, not its area. (1000 - 1060, 600 - 590) gives (-60, 10).
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {1000, 600}, local));
  ExpectNear(local, {-60, 10});
  // The lower and left edges belong to the rectangle; one pixel further left is outside.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {1010, 540}));  // lower-left corner
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {1009, 540}));

  // A box turned a quarter about z sees screen x as its local -y.
  box->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {1070, 590}, local));
  ExpectNear(local, {0, -10});

  // Depth does not move the point; a box seen edge-on cannot be hit.
  box->SetLocalRotation(Quaternion::identity());
  box->SetLocalPosition({box->localPosition().x, box->localPosition().y, 25});
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {1000, 600}, local));
  ExpectNear(local, {-60, 10});
  box->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  // Marker values that must survive, since a failed conversion leaves its output alone.
  local = {7, 7};
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {1000, 600}, local));
  ExpectNear(local, {7, 7});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {1, 1}, local));
}

TEST_F(RectTransformTest, CameraScreenPointConversionsFollowTheCamerasRay) {
  // A camera 10 units in front of a panel at the origin, looking at it along +z.
  GameObject* eye = GameObject::Create("Eye");
  eye->transform()->SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<Camera>();
  RectTransform* panel = Panel();
  panel->SetLocalPosition({3, -2, 0});

  Vector2 local{-1, -1};
  const Vector3 centre = camera->WorldToScreenPoint({3, -2, 0});
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {centre.x, centre.y}, camera, local));
  ExpectNear(local, {0, 0});
  // A point 40 right and 25 up from the panel's centre, taken to the screen and back, must return
  // as just that offset.
  const Vector3 corner = camera->WorldToScreenPoint({3 + 40, -2 + 25, 0});
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {corner.x, corner.y}, camera, local));
  ExpectNear(local, {40, 25});
  Vector3 world;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(panel, {corner.x, corner.y}, camera, world));
  EXPECT_NEAR(world.z, 0.0f, 1e-3f) << "the point lies on the panel's plane, not the screen's";

  // Without a camera the overlay rule holds: the screen point is the world point.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {5, 0}, nullptr, local));
  ExpectNear(local, {2, 2});

  // A panel seen edge-on (the ray through the screen's centre runs along its plane) cannot be
  // hit, and nothing is written.
  panel->SetLocalPosition({0, 0, 0});
  panel->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  const Vector3 middle = camera->WorldToScreenPoint({0, 0, 0});
  local = {7, 7};
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {middle.x, middle.y}, camera, local));
  ExpectNear(local, {7, 7});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {1, 1}, camera, local));
}

}  // namespace
}  // namespace vyk::engine::testing
