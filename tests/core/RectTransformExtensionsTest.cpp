/*
 * Checks layout helpers for UI rectangles on small trees of engine elements, comparing anchors,
 * offsets and corners with values worked out by hand. World corners show whether an element really
 * stayed in place, since its anchors and offsets can change while its picture does not. Later
 * cases convert positions between elements with different anchors, using the default screen, whose
 * centre is (960, 540). Most helpers tolerate a null element, but the two that change anchors
 * throw.
 */
#include "core/RectTransformExtensions.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace vyk::library {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// The tolerance absorbs float rounding in the anchor and corner arithmetic.
void ExpectNear(Vector2 pActual, Vector2 pExpected) {
  EXPECT_NEAR(pActual.x, pExpected.x, 1e-3f);
  EXPECT_NEAR(pActual.y, pExpected.y, 1e-3f);
}
void ExpectNear(Vector3 pActual, Vector3 pExpected) {
  EXPECT_NEAR(pActual.x, pExpected.x, 1e-3f);
  EXPECT_NEAR(pActual.y, pExpected.y, 1e-3f);
  EXPECT_NEAR(pActual.z, pExpected.z, 1e-3f);
}

class RectTransformExtensionsTest : public testing::Test {
 protected:
  // Screen settings are global, so they are reset before each test; otherwise one test's changes
  // could shift the positions expected by the next.
  void SetUp() override { engine::Screen::ResetToDefaults(); }

  // A new element has centred anchors and a size of 100 x 100, which the tests below use as the
  // sign that nothing changed. Without a parent it stays a root.
  static RectTransform* Ui(const std::string& pName, RectTransform* pParent = nullptr) {
    auto* rect = dynamic_cast<RectTransform*>(GameObject::CreateUI(pName)->transform());
    if (pParent) rect->SetParent(pParent, false);
    return rect;
  }
  // A 200 x 100 panel centred on the origin.
  static RectTransform* Panel() {
    RectTransform* panel = Ui("Panel");
    panel->SetSizeDelta({200, 100});
    return panel;
  }
  // Index 0 is the lower-left corner and index 2 the upper-right one.
  static Vector3 Corner(const RectTransform* pRect, int pIndex) {
    Vector3 corners[4];
    pRect->GetWorldCorners(corners);
    return corners[pIndex];
  }

  engine::Engine engine;
};

TEST_F(RectTransformExtensionsTest, AnchorToCornersKeepsThePlaceAndThenStretchesWithTheParent) {
  RectTransform* panel = Panel();
  RectTransform* child = Ui("Child", panel);
  child->SetSizeDelta({50, 20});
  child->SetAnchoredPosition({10, 5});  // offsetMin (-15, -5), offsetMax (35, 15)
  const Vector3 lowerLeft = Corner(child, 0);
  const Vector3 upperRight = Corner(child, 2);

  RectTransformExtensions::AnchorToCorners(child);
  // Each anchor is the corner's distance from the parent's lower-left corner as a share of the
  // parent's size: x is (100 - 15) / 200 = 0.425 and y is (50 - 5) / 100 = 0.45. The upper anchor
  // gives 135 / 200 = 0.675 and 65 / 100 = 0.65.
  ExpectNear(child->anchorMin(), {0.425f, 0.45f});
  ExpectNear(child->anchorMax(), {0.675f, 0.65f});
  // With the anchors on the corners no offset remains, so the size now depends on the parent
  // alone.
  ExpectNear(child->offsetMin(), {0, 0});
  ExpectNear(child->offsetMax(), {0, 0});
  ExpectNear(Corner(child, 0), lowerLeft);
  ExpectNear(Corner(child, 2), upperRight);

  panel->SetSizeDelta({400, 200});
  // The anchors span 0.25 of the width and 0.2 of the height, so a 400 x 200 parent gives 100 x
  // 40.
  EXPECT_NEAR(child->rect().width, 100, 1e-3f);  // a quarter of the parent's width
  EXPECT_NEAR(child->rect().height, 40, 1e-3f);
}

TEST_F(RectTransformExtensionsTest, AnchorToCornersAndStretchToParentNeedAnArgumentAndAUiParent) {
  // Both helpers have the same signature, so one loop runs the shared argument checks on each,
  // with new elements every time.
  for (auto* operation : {&RectTransformExtensions::AnchorToCorners, &RectTransformExtensions::StretchToParent}) {
    try {
      operation(nullptr);
      ADD_FAILURE() << "expected an argument-null error";
    } catch (const ArgumentNullError& e) {
      EXPECT_EQ(e.ParamName(), "transform");
    }
    // A root element, one under a plain object and one under an empty rectangle are left alone.
    RectTransform* root = Ui("Root");
    root->SetAnchoredPosition({3, 4});
    RectTransform* underPlain = Ui("UnderPlain");
    // This parent exists but has no rectangle to measure against, so it counts like having no
    // parent.
    underPlain->SetParent(GameObject::Create("Plain")->transform(), false);
    RectTransform* empty = Ui("Empty");
    empty->SetSizeDelta({0, 0});
    RectTransform* underEmpty = Ui("UnderEmpty", empty);
    for (RectTransform* rect : {root, underPlain}) {
      operation(rect);
      ExpectNear(rect->anchorMin(), {0.5f, 0.5f});
      ExpectNear(rect->anchorMax(), {0.5f, 0.5f});
      ExpectNear(rect->sizeDelta(), {100, 100});
    }
    ExpectNear(root->anchoredPosition(), {3, 4});
    // The empty parent is checked for AnchorToCorners alone, because that helper divides by the
    // parent's size. The offset of -50 is half of the untouched 100.
    if (operation == &RectTransformExtensions::AnchorToCorners) {
      operation(underEmpty);  // offsets cannot become fractions of an empty rectangle
      ExpectNear(underEmpty->anchorMin(), {0.5f, 0.5f});
      ExpectNear(underEmpty->offsetMin(), {-50, -50});
    }
  }
}

TEST_F(RectTransformExtensionsTest, StretchToParentReachesOneUnitBeyondTheUpperRightCorner) {
  RectTransform* panel = Panel();
  RectTransform* child = Ui("Child", panel);
  // An off-centre pivot shows that the result does not depend on it.
  child->SetPivot({0.2f, 0.7f});
  RectTransformExtensions::StretchToParent(child);
  ExpectNear(child->anchorMin(), {0, 0});
  ExpectNear(child->anchorMax(), {1, 1});
  ExpectNear(child->offsetMin(), {0, 0});
  // The offset of (1, 1) puts the upper-right corner at (100 + 1, 50 + 1), while the lower-left
  // one meets the parent's corner exactly.
  ExpectNear(child->offsetMax(), {1, 1});
  ExpectNear(Corner(child, 0), {-100, -50, 0});
  ExpectNear(Corner(child, 2), {101, 51, 0});
}

TEST_F(RectTransformExtensionsTest, SetSizeGrowsAroundThePivot) {
  struct Case {
    Vector2 pivot;
    Vector2 anchorMin, anchorMax;
    // The lower-left corner moves by -pivot times the growth and the upper-right one by (1 -
    // pivot) times it. For pivot (0.25, 0.75) that is (-10, -15) and (30, 5).
    Vector3 lowerLeftShift, upperRightShift;  // for growing by (40, 20)
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-20, -10, 0}, {20, 10, 0}},  // equally on both sides
      {{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0, 0}, {40, 20, 0}},            // right and up only
      {{1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-40, -20, 0}, {0, 0, 0}},          // left and down only
      {{0.25f, 0.75f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-10, -15, 0}, {30, 5, 0}},
      {{0.5f, 0.5f}, {0, 0}, {1, 1}, {-20, -10, 0}, {20, 10, 0}},  // stretched: the parent's share is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pivot " << c.pivot.x << "," << c.pivot.y << " anchors " << c.anchorMin.x
                                    << "-" << c.anchorMax.x);
    RectTransform* panel = Panel();
    RectTransform* child = Ui("Child", panel);
    child->SetAnchorMin(c.anchorMin);
    child->SetAnchorMax(c.anchorMax);
    child->SetPivot(c.pivot);
    // These offsets make a 60 x 40 element with centred anchors, but 260 x 140 with stretched
    // ones, where the parent's 200 x 100 is added. The new size is therefore built from the
    // measured one.
    child->SetOffsetMin({-30, -20});
    child->SetOffsetMax({30, 20});
    const Rect before = child->rect();
    const Vector3 lowerLeft = Corner(child, 0);
    const Vector3 upperRight = Corner(child, 2);
    const Vector3 pivotPlace = child->position();

    RectTransformExtensions::SetSize(child, before.size() + Vector2{40, 20});
    EXPECT_NEAR(child->rect().width, before.width + 40, 1e-3f);
    EXPECT_NEAR(child->rect().height, before.height + 20, 1e-3f);
    ExpectNear(Corner(child, 0), lowerLeft + c.lowerLeftShift);
    ExpectNear(Corner(child, 2), upperRight + c.upperRightShift);
    ExpectNear(child->position(), pivotPlace);  // the pivot stays where it was
    DestroyImmediate(panel->gameObject());
  }
}

TEST_F(RectTransformExtensionsTest, SetWidthAndSetHeightKeepTheOtherSide) {
  RectTransform* rect = Ui("Bar");
  rect->SetSizeDelta({60, 30});
  RectTransformExtensions::SetWidth(rect, 90);
  ExpectNear(rect->rect().size(), {90, 30});
  RectTransformExtensions::SetHeight(rect, 10);
  ExpectNear(rect->rect().size(), {90, 10});
  // A null element is ignored here, whereas AnchorToCorners throws for it.
  RectTransformExtensions::SetSize(nullptr, {1, 1});  // nothing
}

TEST_F(RectTransformExtensionsTest, BorderPositionsAreInAnchoredCoordinates) {
  RectTransform* panel = Panel();
  RectTransform* rect = Ui("Card", panel);
  rect->SetSizeDelta({100, 50});
  rect->SetPivot({0.25f, 0.5f});
  rect->SetAnchoredPosition({10, 20});  // local rect (-25, -25, 100, 50)
  // Each expected value is the anchored position plus a point of the local rect: left is 10 - 25 =
  // -15, right 10 + 75 = 85, top 20 + 25 = 45 and bottom 20 - 25 = -5. Side borders use the middle
  // height, 20, and the top and bottom ones the middle of the width, 10 - 25 + 50 = 35, which is
  // not the pivot's x.
  struct Case {
    const char* name;
    Vector2 (*get)(const RectTransform*);
    Vector2 expected;
  };
  const Case cases[] = {
      {"top left", &RectTransformExtensions::GetTopLeftPosition, {-15, 45}},
      {"bottom right", &RectTransformExtensions::GetBottomRightPosition, {85, -5}},
      {"left", &RectTransformExtensions::GetLeftBorderPosition, {-15, 20}},
      {"right", &RectTransformExtensions::GetRightBorderPosition, {85, 20}},
      {"top", &RectTransformExtensions::GetTopBorderPosition, {35, 45}},
      {"bottom", &RectTransformExtensions::GetBottomBorderPosition, {35, -5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(c.get(rect), c.expected);
    // Without an element the getters return the origin and do not throw.
    ExpectNear(c.get(nullptr), {0, 0});
  }
}

TEST_F(RectTransformExtensionsTest, RelativeAnchorPositionAndTransformBetweenElements) {
  RectTransform* canvas = Ui("Canvas");
  engine::Canvas* component = canvas->gameObject()->AddComponent<engine::Canvas>();
  RectTransform* to = Ui("Target", canvas);  // centred anchors
  to->SetAnchoredPosition({100, 50});
  RectTransform* from = Ui("Source", canvas);  // anchored at the screen's lower-left corner
  from->SetAnchorMin({0, 0});
  from->SetAnchorMax({0, 0});
  from->SetAnchoredPosition({300, 200});  // screen point (300, 200)

  // From the screen's centre, the source is at (-660, -340): that is where it is in to's anchored coordinates.
  ExpectNear(RectTransformExtensions::GetRelativeAnchorPosition(from, to), {-660, -340});
  // The target's pivot is at screen point (1060, 590), so the source lies at (-760, -390) from it.
  // Adding the target's own anchored position (100, 50) gives (-660, -340).
  ExpectNear(RectTransformExtensions::Transform(from, {300, 200}, to), {-660, -340});
  // Moving the point by (5, -10) moves the result by the same amount.
  ExpectNear(RectTransformExtensions::Transform(from, {305, 190}, to), {-655, -350});
  // The other way round: the target, seen from the lower-left anchored source.
  ExpectNear(RectTransformExtensions::GetRelativeAnchorPosition(to, from), {1060, 590});

  // A scaled canvas: screen pixels are twice the canvas units.
  component->SetScaleFactor(2);
  component->Refresh();
  // The source's 300 and 200 canvas units become 600 and 400 pixels. Measured from the screen's
  // centre and divided by the scale, that is (600 - 960) / 2 = -180 and (400 - 540) / 2 = -70.
  ExpectNear(from->position(), {600, 400, 0});
  ExpectNear(RectTransformExtensions::GetRelativeAnchorPosition(from, to), {-180, -70});

  // A target seen edge-on converts to (0, 0): only its anchored position remains.
  to->SetLocalRotation(Quaternion::Euler(90, 0, 0));
  ExpectNear(RectTransformExtensions::GetRelativeAnchorPosition(from, to), {100, 50});
  // A null source also leaves the target's anchored position, while a null target has none to give
  // and yields the origin.
  ExpectNear(RectTransformExtensions::GetRelativeAnchorPosition(nullptr, to), {100, 50});
  ExpectNear(RectTransformExtensions::GetRelativeAnchorPosition(from, nullptr), {0, 0});
}

}  // namespace
}  // namespace vyk::library
