// The layout fitting and scroll view helpers: uniform scale then refit, the screen reference, the
// width from a reference height (32-bit rule, screens of no height), contents kept in bounds, the
// diamond clamp, scrolling to the start, centring an item, and the carousel scale and fade.

#include <optional>
#include <vector>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/ScrollRect.h"
#include "tests/ui/game/widgets/WidgetFixture.h"
#include "ui/game/widgets/CenterItemInScrollRect.h"
#include "ui/game/widgets/OffsetContentsAtBounds.h"
#include "ui/game/widgets/ScaleFromViewportDistance.h"
#include "ui/game/widgets/ScreenReference.h"
#include "ui/game/widgets/ScrollDiamondizer.h"
#include "ui/game/widgets/ScrollToTopOnEnable.h"
#include "ui/game/widgets/SetWidthBaseOnReferenceHeight.h"
#include "ui/game/widgets/UniformScaleToFitThenRefit.h"

namespace vyk::quillon::testing {
namespace {

using engine::Vector2;

// The tests below build real UI objects through the inherited helpers, set a component's public
// fields, and then start it by a direct call, by an engine frame, or by a resize or reparent it
// must notice itself. Where no Frames call stands between a change and its check, the component
// has to react during the change, so adding a frame there would weaken the test.
class LayoutHelpersTest : public WidgetFixture {};

// The scale is the element's size over the target's on the leading axis, clamped to minScale and
// maxScale. The refit then divides the element's other side by that scale, so the target fills it
// once scaled. In the first case 300 / 600 gives 0.5, and the height becomes 200 / 0.5 = 400. The
// ScaleOnly types stop before the refit and leave the size at 600 x 100.
TEST_F(LayoutHelpersTest, UniformScaleFillsOneAxisThenRefitsTheOther) {
  struct Case {
    FitType fit;
    float minScale;
    float maxScale;
    float scale;
    // The rect before scaling, so what appears is size times scale: the second case shows 600 x
    // 0.6 = 360 across an element 300 wide.
    Vector2 size;
  };
  const std::vector<Case> cases = {
      {FitType::HorizontalThenVertical, 0.5f, 1, 0.5f, {600, 400}},
      {FitType::HorizontalThenVertical, 0.6f, 1, 0.6f, {600, 200 / 0.6f}},  // clamped: overflows horizontally
      {FitType::None, 0.5f, 1.5f, 1.5f, {600, 100}},                        // maxScale, never resized
      {FitType::VerticalThenHorizontal, 0.5f, 1, 1, {300, 100}},            // 2 clamped to 1
      {FitType::VerticalThenHorizontal, 0.5f, 3, 2, {150, 100}},
      {FitType::HorizontalScaleOnly, 0.5f, 1, 0.5f, {600, 100}},
      {FitType::VerticalScaleOnly, 0.1f, 1, 1, {600, 100}},
  };
  for (const Case& c : cases) {
    engine::GameObject* element = MakeSized("Element", {300, 200});
    engine::GameObject* target = MakeSized("Target", {600, 100}, element);
    RectOf(target)->SetAnchoredPosition({11, 13});
    auto* fitter = element->AddComponent<UniformScaleToFitThenRefit>();
    fitter->fitType = c.fit;
    fitter->minScale = c.minScale;
    fitter->maxScale = c.maxScale;
    fitter->fitTargets = {RectOf(target), nullptr};  // a missing target is skipped
    // This single call must settle both axes, since the checks on the scale and on the refitted
    // height follow with no vertical layout pass.
    fitter->SetLayoutHorizontal();
    EXPECT_FLOAT_EQ(target->transform()->localScale().x, c.scale) << static_cast<int>(c.fit);
    EXPECT_FLOAT_EQ(target->transform()->localScale().z, c.scale);
    EXPECT_NEAR(RectOf(target)->rect().width, c.size.x, 1e-3) << static_cast<int>(c.fit);
    EXPECT_NEAR(RectOf(target)->rect().height, c.size.y, 1e-3) << static_cast<int>(c.fit);
  }
  // A change of the element's own size refits at once.
  engine::GameObject* element = MakeSized("Element", {300, 200});
  engine::GameObject* target = MakeSized("Target", {600, 100}, element);
  auto* fitter = element->AddComponent<UniformScaleToFitThenRefit>();
  fitter->fitType = FitType::HorizontalThenVertical;
  fitter->fitTargets = {RectOf(target)};
  // No layout call follows, so the resize itself has to trigger the fit: 480 / 600 = 0.8, and the
  // height is refitted to 200 / 0.8 = 250.
  RectOf(element)->SetSizeDelta({480, 200});
  EXPECT_FLOAT_EQ(target->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(RectOf(target)->rect().height, 250);
  // A width of 0 would be the divisor of the horizontal scale, so the 0.8 from the previous fit
  // has to survive the update.
  RectOf(target)->SetSizeDelta({0, 100});
  fitter->UpdateAllRects();
  EXPECT_FLOAT_EQ(target->transform()->localScale().x, 0.8f) << "a target of no width keeps its scale";
}

// The expected sizes follow from a 1920 x 1080 canvas with the Offset added once to each side. The
// untouched Offset accounts for the 2 in 1922 x 1082, and the explicit 10 gives 1930 x 1090. With
// a LayoutElement on the same object the result goes into the preferred sizes and the rect is left
// alone.
TEST_F(LayoutHelpersTest, TheScreenReferenceCoversTheCanvasPlusItsOffset) {
  engine::GameObject* canvas = MakeCanvas();
  canvas->AddComponent<engine::CanvasScaler>();
  engine::GameObject* plain = MakeSized("Plain", {10, 10}, canvas);
  auto* reference = plain->AddComponent<ScreenReference>();
  engine::GameObject* laidOut = MakeSized("LaidOut", {10, 10}, canvas);
  auto* element = laidOut->AddComponent<engine::LayoutElement>();
  auto* second = laidOut->AddComponent<ScreenReference>();
  second->Offset = 10;
  Frames(1);
  EXPECT_FLOAT_EQ(RectOf(plain)->rect().width, 1922);
  EXPECT_FLOAT_EQ(RectOf(plain)->rect().height, 1082);
  EXPECT_FLOAT_EQ(element->preferredWidth(), 1930);
  EXPECT_FLOAT_EQ(element->preferredHeight(), 1090);
  EXPECT_FLOAT_EQ(RectOf(laidOut)->rect().width, 10) << "a layout element is sized through its preferences";
  // Covering the canvas resizes the rect again from inside the resize callback. The count must
  // therefore grow by exactly one, which shows that the component's own write does not start
  // another run.
  const int runs = reference->executions;
  RectOf(plain)->SetSizeDelta({5, 5});  // its own resize runs it again, once
  EXPECT_EQ(reference->executions, runs + 1);
  EXPECT_FLOAT_EQ(RectOf(plain)->rect().width, 1922);

  // Without a scaler to measure there is no reference size, so the object keeps its 10 x 10 until
  // it gets a parent that has one.
  engine::GameObject* loose = MakeSized("Loose", {10, 10});  // no canvas scaler above
  loose->AddComponent<ScreenReference>();
  Frames(1);
  EXPECT_FLOAT_EQ(RectOf(loose)->rect().width, 10);
  // Moved under the canvas, it finds the canvas and covers it at once, without a frame.
  loose->transform()->SetParent(canvas->transform(), false);
  EXPECT_FLOAT_EQ(RectOf(loose)->rect().width, 1922);
  EXPECT_FLOAT_EQ(RectOf(loose)->rect().height, 1082);
}

// The width is reference x ratio x width / height, with the multiplication done before the integer
// division. For a 1280 x 720 screen, 1080 x 1280 / 720 = 1920. In the wrapping case 100000 x 30000
// = 3000000000 exceeds the signed range and becomes 3000000000 - 4294967296 = -1294967296.
// Widening the arithmetic to 64 bits would break that case.
TEST_F(LayoutHelpersTest, TheWidthAtAReferenceHeightUsesThirtyTwoBitIntegers) {
  struct Case {
    int32_t reference;
    float ratio;
    int32_t width;
    int32_t height;
    // An empty value means that no width can be computed, which keeps a height of 0 distinct from
    // a computed width of 0.
    std::optional<float> expected;
  };
  const std::vector<Case> cases = {
      {1080, 1, 2340, 1080, 2340},
      {1080, 1, 1280, 720, 1920},
      {1080, 0.5f, 1280, 720, 960},
      {1000, 1, 1001, 3, 333666},              // 333666.67 truncated
      {100000, 1, 30000, 1, -1294967296.0f},   // the product wraps
      {1080, 1, 1920, 0, std::nullopt},        // no height: no width
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetWidthBaseOnReferenceHeight::WidthFor(c.reference, c.ratio, c.width, c.height), c.expected)
        << c.width << "x" << c.height;
  }
  // With a screen height of 0 the element's minWidth stays at -1, the value a layout element uses
  // for "not set", so the sizer must skip the write instead of storing 0.
  for (const auto& [height, expected] : std::vector<std::pair<int, float>>{{1080, 2340}, {0, -1}}) {
    engine::Screen::SetResolution(2340, height);
    engine::GameObject* object = MakeUI("Sized");
    auto* element = object->AddComponent<engine::LayoutElement>();
    auto* sizer = object->AddComponent<SetWidthBaseOnReferenceHeight>();
    sizer->FixedHeightReference = 1080;
    sizer->Reset();
    Frames(1);
    EXPECT_FLOAT_EQ(element->minWidth(), expected) << height;
  }
}

// Each bound counts only when its flag is set, and the contents move opposite to the overshoot. In
// the last case x = -20 is 20 below 0, so 5 becomes 25, while y = 260 is 60 above 200, so 7
// becomes -53. With no flags set, even a scroll of 900 moves nothing.
TEST_F(LayoutHelpersTest, ContentsStayStillInsideTheBoundsAndArePushedBackByTheOvershoot) {
  struct Case {
    bool lowX, highX, lowY, highY;
    Vector2 scrolled;
    Vector2 expected;
  };
  const Vector2 initial{5, 7};
  const std::vector<Case> cases = {
      {false, false, true, false, {0, -30}, {5, 37}},   // below the low y bound 0: up by 30
      {false, false, true, false, {0, 30}, {5, 7}},     // inside: still
      {false, true, false, false, {130, 0}, {-25, 7}},  // beyond the high x bound 100
      {false, false, false, false, {-900, 900}, {5, 7}},
      {true, false, false, true, {-20, 260}, {25, -53}},
  };
  for (const Case& c : cases) {
    engine::GameObject* self = MakeUI("Self");
    engine::GameObject* scrolling = MakeUI("Scrolling");
    engine::GameObject* contents = MakeUI("Contents");
    // This has to come before the first UpdatePosition, because the position found there is the
    // base to which later corrections are added.
    RectOf(contents)->SetAnchoredPosition(initial);
    auto* offset = self->AddComponent<OffsetContentsAtBounds>();
    offset->ScrollingRoot = RectOf(scrolling);
    offset->ContentsRoot = RectOf(contents);
    offset->LowBounds = {0, 0};
    offset->HighBounds = {100, 200};
    offset->isBoundByLowX = c.lowX;
    offset->isBoundByHighX = c.highX;
    offset->isBoundByLowY = c.lowY;
    offset->isBoundByHighY = c.highY;
    offset->UpdatePosition();  // records the initial position
    RectOf(scrolling)->SetAnchoredPosition(c.scrolled);
    // The correction is worked out from the recorded base, not from wherever the contents stand
    // now.
    offset->UpdatePosition();
    EXPECT_EQ(RectOf(contents)->anchoredPosition(), c.expected) << c.scrolled.x << "," << c.scrolled.y;
  }
}

class ScrollHelpersTest : public WidgetFixture {
 protected:
  // Builds a scroll view whose content hangs from the view's upper left corner. With anchors and
  // pivot all at (0, 1), the anchored position {0, 0} is the start of the list, scrolling down
  // raises y and scrolling right lowers x. The tests' arithmetic depends on this placement.
  engine::ScrollRect* MakeScroll(Vector2 pView, Vector2 pContent, bool pHorizontal, bool pVertical) {
    engine::GameObject* view = MakeSized("Scroll", pView);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = pHorizontal;
    scroll->vertical = pVertical;
    engine::GameObject* content = MakeSized("Content", pContent, view);
    RectOf(content)->SetAnchorMin({0, 1});
    RectOf(content)->SetAnchorMax({0, 1});
    RectOf(content)->SetPivot({0, 1});
    RectOf(content)->SetAnchoredPosition({0, 0});
    scroll->SetContent(RectOf(content));
    return scroll;
  }
};

TEST_F(ScrollHelpersTest, TheDiamondClampKeepsTheValueWithinTheSpanAtItsReference) {
  struct Case {
    float reference;
    float value;
    bool changed;
    float result;
  };
  const std::vector<Case> cases = {
      {0.9f, 0.3f, true, 0.4f},     {0.9f, 0.4005f, false, 0.4005f},  {0.9f, 0.3995f, false, 0.3995f},
      {0.9f, 0.398f, true, 0.4f},   {0.9f, 0.61f, true, 0.6f},        {0.5f, 0.0f, false, 0.0f},
      {0.5f, 1.0f, false, 1.0f},    {0.0f, 0.7f, true, 0.5f},         {1.0f, 0.2f, true, 0.5f},
  };
  for (const Case& c : cases) {
    float value = c.value;
    EXPECT_EQ(ScrollDiamondizer::DiamondClamp(c.reference, value), c.changed) << c.reference << " " << c.value;
    EXPECT_FLOAT_EQ(value, c.result) << c.reference << " " << c.value;
  }
  EXPECT_FLOAT_EQ(ScrollDiamondizer::BUFFER, 0.001f);
}

// The larger coordinate acts as the reference and the other one is clamped to its span. Size is
// measured from 0, not from the middle: 0.1 and 0.9 are both 0.4 away from 0.5, yet x is the one
// that moves. In the tie, 0.95 allows 0.45 to 0.55, so y drops to 0.55.
TEST_F(ScrollHelpersTest, BoundToTheScrollViewTheSmallerCoordinateMoves) {
  struct Case {
    Vector2 scrolled;
    Vector2 result;
  };
  const std::vector<Case> cases = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}},
      {{0.1f, 0.9f}, {0.4f, 0.9f}},    // the vertical has the larger magnitude: x moves
      {{0.9f, 0.1f}, {0.9f, 0.4f}},
      {{0.95f, 0.95f}, {0.95f, 0.55f}},  // a tie: the vertical one moves
      {{0.3f, 0.6f}, {0.3f, 0.6f}},
  };
  for (const Case& c : cases) {
    engine::ScrollRect* scroll = MakeScroll({100, 100}, {400, 400}, true, true);
    auto* diamond = scroll->gameObject()->AddComponent<ScrollDiamondizer>();
    diamond->Reset();
    // Setting the position below raises this event, and the handler writes a corrected position
    // back to the same scroll view. A corrected pair such as (0.4, 0.9) already lies on the edge
    // of its span, so clamping it again changes nothing.
    scroll->onValueChanged.AddPersistentListener(diamond, [](ScrollDiamondizer& d, Vector2 v) { d.OnScrolled(v); });
    scroll->SetNormalizedPosition(c.scrolled);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.result.x, 1e-5) << c.scrolled.x << "," << c.scrolled.y;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.result.y, 1e-5) << c.scrolled.x << "," << c.scrolled.y;
  }
}

TEST_F(ScrollHelpersTest, ReEnablingAListShowsItsStartAgain) {
  engine::ScrollRect* scroll = MakeScroll({100, 100}, {100, 800}, false, true);
  scroll->gameObject()->AddComponent<ScrollToTopOnEnable>();
  // Set after the component was added, so that the reset can come only from switching the object
  // off and on. The x of 30 must return to 0 too, although the view scrolls vertically alone.
  scroll->content()->SetAnchoredPosition({30, 340});
  scroll->gameObject()->SetActive(false);
  scroll->gameObject()->SetActive(true);
  EXPECT_EQ(scroll->content()->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(ScrollHelpersTest, CentringAnItemSetsTheVerticalPositionOnlyWhenAsked) {
  engine::ScrollRect* scroll = MakeScroll({100, 100}, {100, 500}, false, true);
  engine::GameObject* item = MakeSized("Item", {100, 50}, scroll->content()->gameObject());
  // Anchored to the content's upper edge, the item's y of -250 is its pivot's distance down from
  // the top of the list.
  RectOf(item)->SetAnchorMin({0.5f, 1});
  RectOf(item)->SetAnchorMax({0.5f, 1});
  RectOf(item)->SetAnchoredPosition({0, -250});
  auto* centre = scroll->gameObject()->AddComponent<CenterItemInScrollRect>();
  centre->ScrollRect = scroll;
  centre->ItemRoot = scroll->content();
  centre->CenterItem(RectOf(item));
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "no axis set: nothing moves";
  centre->Vertical = true;
  // |y| - V x 0.5 = 250 - 50 = 200 of the 400 the content can move: 1 - 0.5.
  centre->CenterItem(RectOf(item));
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
  // The wanted point in the view moves from its middle to its top, and the point on the item from
  // its pivot to its upper edge. The distance shrinks to 250 - 25 = 225, and the position becomes
  // 1 - 0.5625 = 0.4375.
  centre->ItemNormalPositionOnClick = 0;
  centre->ItemAnchor = 1;
  // The item's upper edge (25 above its pivot) to the view's top: 225 of 400.
  centre->CenterItem(RectOf(item));
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1 - 225.0f / 400);
}

// Closeness t falls from 1 at the middle to 0 at the threshold. The scale runs from 0.8 to 1 and
// the alpha from MinOpacity to 1. At x = 125, t = 1 - 125 / 250 = 0.5, giving 0.8 + 0.2 x 0.5 =
// 0.9 and 0.2 + 0.8 x 0.5 = 0.6. The side does not matter, and beyond the threshold the values
// stay at their minimum.
TEST_F(ScrollHelpersTest, ACarouselItemShrinksAndFadesWithItsDistanceFromTheMiddle) {
  struct Case {
    float x;
    float scale;
    float alpha;
  };
  // A view 400 wide and items 100 wide: the threshold is 200 + 50.
  const std::vector<Case> cases = {{0, 1, 1}, {125, 0.9f, 0.6f}, {-125, 0.9f, 0.6f}, {250, 0.8f, 0.2f}, {900, 0.8f, 0.2f}};
  for (const Case& c : cases) {
    engine::ScrollRect* scroll = MakeScroll({400, 100}, {2000, 100}, true, false);
    engine::GameObject* holder = MakeSized("Holder", {400, 100}, scroll->gameObject());
    engine::GameObject* item = MakeSized("Item", {100, 100}, holder);
    // Kept inactive while the fields and position are filled in, so that activation is the step
    // that computes the first scale and alpha from finished settings.
    item->SetActive(false);
    item->AddComponent<engine::CanvasGroup>();
    auto* carousel = item->AddComponent<ScaleFromViewportDistance>();
    carousel->ParentScrollView = scroll;
    carousel->DoFade = true;
    carousel->MinOpacity = 0.2f;
    RectOf(item)->SetAnchoredPosition({c.x, 0});
    item->SetActive(true);
    EXPECT_FLOAT_EQ(carousel->DistanceThreshold(), 250);
    EXPECT_NEAR(item->transform()->localScale().x, c.scale, 1e-5) << c.x;
    EXPECT_FLOAT_EQ(item->transform()->localScale().z, 1);
    EXPECT_NEAR(item->GetComponent<engine::CanvasGroup>()->alpha(), c.alpha, 1e-5) << c.x;
  }
  // The scroll view's value change updates it.
  engine::ScrollRect* scroll = MakeScroll({400, 100}, {2000, 100}, true, false);
  engine::GameObject* item = MakeSized("Item", {100, 100}, scroll->content()->gameObject());
  RectOf(item)->SetAnchorMin({0, 0.5f});
  RectOf(item)->SetAnchorMax({0, 0.5f});
  RectOf(item)->SetAnchoredPosition({200, 0});  // at the view's middle while the content is at its start
  item->SetActive(false);
  auto* carousel = item->AddComponent<ScaleFromViewportDistance>();
  carousel->ParentScrollView = scroll;
  item->SetActive(true);
  EXPECT_NEAR(item->transform()->localScale().x, 1, 1e-5);
  // The content can travel 2000 - 400 = 1600, so this fraction shifts the item 125 off the middle
  // and halves its closeness.
  scroll->SetHorizontalNormalizedPosition(125.0f / 1600);  // the content moves 125 left
  EXPECT_NEAR(item->transform()->localScale().x, 0.9f, 1e-5);
  engine::DestroyImmediate(item);
  scroll->SetHorizontalNormalizedPosition(0.5f);  // nothing calls into the destroyed item
}

// The zero threshold is a case of its own: an item exactly at the middle counts as fully close,
// and an item at any other distance as fully away.
TEST_F(ScrollHelpersTest, ClosenessIsOneAtTheMiddleAndNoThresholdNeverDividesByZero) {
  struct Case {
    float distance;
    float threshold;
    float t;
  };
  const std::vector<Case> cases = {{0, 250, 1}, {125, 250, 0.5f}, {250, 250, 0}, {300, 250, 0}, {0, 0, 1}, {5, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ScaleFromViewportDistance::Closeness(c.distance, c.threshold), c.t) << c.distance << "/" << c.threshold;
  }
  // A view and an item both 0 wide make the threshold 0 / 2 + 0 / 2 = 0 on a live component.
  engine::GameObject* view = MakeSized("Scroll", {0, 100});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  engine::GameObject* item = MakeSized("Item", {0, 100}, view);
  item->SetActive(false);
  auto* carousel = item->AddComponent<ScaleFromViewportDistance>();
  carousel->ParentScrollView = scroll;
  // At closeness 1 this ramp yields 2, which would give a scale of 0.8 + 0.2 x 2 = 1.2 if it were
  // not limited to 1.
  carousel->ScaleValueRamp = engine::AnimationCurve::Linear(0, 0, 1, 2);  // beyond 1: clamped
  item->SetActive(true);
  EXPECT_FLOAT_EQ(carousel->DistanceThreshold(), 0);
  EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1);
  RectOf(item)->SetAnchoredPosition({3, 0});
  // Moving the item is not a scroll, so the update is called by hand. At distance 3 with threshold
  // 0 the closeness is 0, which leaves the minimum scale of 0.8.
  carousel->UpdateCanvasGroup({});
  EXPECT_FLOAT_EQ(item->transform()->localScale().x, 0.8f);
}

}  // namespace
}  // namespace vyk::quillon::testing
