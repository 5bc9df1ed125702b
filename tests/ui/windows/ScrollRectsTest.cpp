// Scroll rects inside scroll rects (who takes a drag, and the hand-over mid-gesture), the snapping
// scroll rect, the scroll position listeners and the interaction throttle.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/input/InteractionThrottle.h"
#include "ui/windows/layout/HorizontalSnappingScrollRect.h"
#include "ui/windows/layout/InnerScrollRect.h"
#include "ui/windows/layout/ScrollingRectListener.h"
#include "ui/windows/layout/UIScrollRayCatcher.h"

namespace vyk::quillon {
namespace {

using Type = InnerScrollRect::InnerScrollType;

// A scroll rect of pView over a content of pContent under pParent; T is its kind.
template <class T>
T* MakeScroll(engine::GameObject* pParent, engine::Vector2 pView, engine::Vector2 pContent, bool pVertical, bool pHorizontal) {
  // Objects from CreateUI carry a RectTransform, which is what allows the static casts here. A
  // null parent makes the view a root; to nest lists, callers pass the content object of the outer
  // one as the parent.
  auto* view = engine::GameObject::CreateUI("View");
  if (pParent != nullptr) view->transform()->SetParent(pParent->transform(), false);
  static_cast<engine::RectTransform*>(view->transform())->SetSizeDelta(pView);
  auto* content = engine::GameObject::CreateUI("Content");
  content->transform()->SetParent(view->transform(), false);
  static_cast<engine::RectTransform*>(content->transform())->SetSizeDelta(pContent);
  auto* scroll = view->AddComponent<T>();
  scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
  scroll->vertical = pVertical;
  scroll->horizontal = pHorizontal;
  return scroll;
}

// Only the movement is filled in and the position keeps its default. Use it for calls that depend
// on the delta; At, further down, is the counterpart for calls that compare positions.
engine::PointerEventData Delta(float pDx, float pDy) {
  engine::PointerEventData data;
  data.delta = {pDx, pDy};
  return data;
}

TEST(InnerScrollRectTest, CrossAxisListsPassDragsAlongTheOtherAxis) {
  struct Case {
    const char* name;
    engine::Vector2 innerContent;  // the inner row is 300 x 100
    engine::Vector2 delta;
    bool passes;
  };
  // The larger part of the movement picks the axis, and a row passes on whatever is not along its
  // own. The last case moves along the row's axis, but 200 of content in a view of 300 leaves
  // nothing to scroll, so it passes as well.
  const std::vector<Case> cases = {
      {"mostly vertical", {900, 100}, {3, 10}, true},
      {"mostly horizontal", {900, 100}, {10, 3}, false},
      {"content fits", {200, 100}, {10, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    auto* page = MakeScroll<engine::ScrollRect>(nullptr, {300, 600}, {300, 2000}, true, false);
    auto* row = MakeScroll<InnerScrollRect>(page->content()->gameObject(), {300, 100}, c.innerContent, false, true);
    // Preparing for a possible drag is the step that looks up the parent scroll rect, so it has to
    // come before the drag begins.
    row->OnInitializePotentialDrag(Delta(0, 0));
    EXPECT_EQ(row->ParentScrollRect.Get(), page);
    row->OnBeginDrag(Delta(c.delta.x, c.delta.y));
    EXPECT_EQ(row->isPassingEventData, c.passes);
    // The x is negated because the row starts at its left end and can only move on when dragged
    // left: (10, 3) becomes (-100, 30). The page starts at its top, so the positive y moves it
    // down its content. The ratio of the axes stays the same, and with it the choice made at the
    // start.
    row->OnDrag(Delta(-c.delta.x * 10, c.delta.y * 10));
    EXPECT_EQ(page->verticalNormalizedPosition() < 1.0f, c.passes) << "the page scrolled";
    EXPECT_EQ(row->horizontalNormalizedPosition() > 0.0f, !c.passes) << "the row scrolled";
    row->OnEndDrag(Delta(0, 0));
    // The end of the drag must reach whichever list was moving, so neither may be left in a drag,
    // in passing and in non-passing cases alike.
    EXPECT_FALSE(page->isDragging());
    EXPECT_FALSE(row->isDragging());
  }
}

TEST(InnerScrollRectTest, TheSharedAxisRulesDecideWhoTakesADrag) {
  // Both vertical; v is the inner view's distance from its top (0 top, 1 bottom); d > 0 drags up.
  struct Case {
    Type type;
    float innerPosition;  // vertical normalised position of the inner list
    float outerPosition;  // and of the outer list
    float dy;
    bool passes;
  };
  // Both positions run from 1 at the top to 0 at the bottom, and a positive dy moves a list
  // towards 0. The two Priority types treat both directions alike: the preferred list moves until
  // it reaches its end. The two First types depend on direction: OuterFirst prefers the outer list
  // going up and leaves the downward drag to the inner one, while InnerFirst keeps the upward drag
  // and offers the downward one to the outer list if that can still move.
  const std::vector<Case> cases = {
      {Type::InnerPriority, 0.5f, 0.5f, 10, false},  // the inner list moves first
      {Type::InnerPriority, 0.0f, 0.5f, 10, true},   // at its bottom, the outer list takes over
      {Type::InnerPriority, 0.0f, 0.5f, -10, false},
      {Type::InnerPriority, 1.0f, 0.5f, -10, true},  // at its top, dragging down passes
      {Type::OuterPriority, 0.5f, 0.5f, 10, true},   // the outer list while it can move
      {Type::OuterPriority, 0.5f, 0.0f, 10, false},  // the outer list at its end
      {Type::OuterFirst, 0.5f, 0.5f, 10, true},
      {Type::OuterFirst, 0.5f, 0.0f, 10, false},
      {Type::OuterFirst, 0.5f, 0.5f, -10, false},    // unasked: the inner list moves
      {Type::InnerFirst, 0.5f, 0.5f, 10, false},
      {Type::InnerFirst, 0.5f, 0.5f, -10, true},     // asked: the outer list can move
      {Type::InnerFirst, 0.5f, 1.0f, -10, false},    // the outer list at its top
      {Type::OuterPriority, 0.5f, 0.5f, 0, false},   // no movement passes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " inner " << c.innerPosition << " outer "
                                    << c.outerPosition << " dy " << c.dy);
    // A fresh engine for each case keeps the lists of one case out of the next.
    engine::Engine engine;
    auto* outer = MakeScroll<engine::ScrollRect>(nullptr, {300, 600}, {300, 2000}, true, false);
    outer->SetVerticalNormalizedPosition(c.outerPosition);
    auto* inner = MakeScroll<InnerScrollRect>(outer->content()->gameObject(), {300, 300}, {300, 900}, true, false);
    inner->SetVerticalNormalizedPosition(c.innerPosition);
    inner->EventPassType = c.type;
    // No drag is started here, so the parent has to be looked up by hand before the passing rule
    // can consult it.
    inner->CheckForParent();
    EXPECT_EQ(inner->DeterminePassing(0, c.dy), c.passes);
  }
}

TEST(InnerScrollRectTest, TheDragChangesHandsMidGestureWithoutMovingThatFrame) {
  engine::Engine engine;
  auto* outer = MakeScroll<engine::ScrollRect>(nullptr, {300, 600}, {300, 2000}, true, false);
  outer->SetVerticalNormalizedPosition(0.5f);
  auto* inner = MakeScroll<InnerScrollRect>(outer->content()->gameObject(), {300, 300}, {300, 900}, true, false);
  inner->EventPassType = Type::InnerPriority;
  // The inner list hides 900 - 300 = 600 units, so 0.01 leaves about 6 to go. The first drag of 30
  // is more than enough to reach the end, yet the list is not there when the drag begins and so
  // takes it.
  inner->SetVerticalNormalizedPosition(0.01f);
  inner->OnInitializePotentialDrag(Delta(0, 0));
  inner->OnBeginDrag(Delta(0, 3));
  EXPECT_FALSE(inner->isPassingEventData);
  inner->OnDrag(Delta(0, 30));  // the inner list reaches its bottom
  EXPECT_EQ(inner->verticalNormalizedPosition(), 0.0f);
  // The outer position is noted before the hand-over, to compare it both in that frame and in the
  // one after.
  const float outerBefore = outer->verticalNormalizedPosition();
  // The rule is asked again on each drag event. The inner list is now at 0 and the finger still
  // moves up, so the answer changes to passing. This event is spent on ending one drag and
  // beginning the other.
  inner->OnDrag(Delta(0, 30));  // hands over: the inner list ends its drag, the outer begins
  EXPECT_TRUE(inner->isPassingEventData);
  EXPECT_FALSE(inner->isDragging());
  EXPECT_TRUE(outer->isDragging());
  EXPECT_EQ(outer->verticalNormalizedPosition(), outerBefore) << "nothing moves in the frame of the hand-over";
  // With the roles settled, the same movement now scrolls the outer list.
  inner->OnDrag(Delta(0, 30));
  EXPECT_LT(outer->verticalNormalizedPosition(), outerBefore);
  // At its bottom the inner list has room to move the other way, so InnerPriority claims the drag
  // back and the outer drag must be ended.
  inner->OnDrag(Delta(0, -30));  // back down: the inner list takes it again
  EXPECT_FALSE(inner->isPassingEventData);
  EXPECT_FALSE(outer->isDragging());
  EXPECT_TRUE(inner->isDragging());
  inner->OnEndDrag(Delta(0, 0));
  EXPECT_FALSE(inner->isDragging());
}

TEST(InnerScrollRectTest, AnOuterListWhoseContentFitsAsksTheListAboveIt) {
  engine::Engine engine;
  auto* top = MakeScroll<engine::ScrollRect>(nullptr, {300, 600}, {300, 2000}, true, false);
  top->SetVerticalNormalizedPosition(0.5f);
  // The middle list shows 400 of content in a view of 500, so it can never move itself and its
  // answer depends on the list above it.
  auto* middle = MakeScroll<InnerScrollRect>(top->content()->gameObject(), {300, 500}, {300, 400}, true, false);
  middle->EventPassType = Type::OuterPriority;
  auto* inner = MakeScroll<InnerScrollRect>(middle->content()->gameObject(), {300, 200}, {300, 900}, true, false);
  inner->EventPassType = Type::OuterPriority;
  inner->SetVerticalNormalizedPosition(0.5f);
  inner->CheckForParent();
  EXPECT_EQ(inner->ParentScrollRect.Get(), middle);
  // The parent is itself an InnerScrollRect, so both fields name the same object, once under each
  // type.
  EXPECT_EQ(inner->ParentInnerScrollRect.Get(), middle);
  EXPECT_TRUE(inner->DeterminePassing(0, 10)) << "the top list can still move";
  // With the top list at its bottom end, no list above can follow an upward drag, so the inner
  // list keeps it even though it prefers to pass.
  top->SetVerticalNormalizedPosition(0);
  EXPECT_FALSE(inner->DeterminePassing(0, 10)) << "at the top of the chain the answer is no";
}

// Five pages of 100 in a view of 100.
HorizontalSnappingScrollRect* Pages(engine::Engine& pEngine, int pCount = 5) {
  // Built inactive so that the content and its pages are complete before the pager is first
  // enabled. One step is run after that, so callers get a pager that has been through a frame.
  auto* view = engine::GameObject::CreateUI("Pager");
  view->SetActive(false);
  static_cast<engine::RectTransform*>(view->transform())->SetSizeDelta({100, 100});
  auto* content = engine::GameObject::CreateUI("Content");
  content->transform()->SetParent(view->transform(), false);
  // Five pages make 500 units, of which 400 are hidden, so one page is 100 / 400 = 0.25 of the
  // scroll position.
  static_cast<engine::RectTransform*>(content->transform())->SetSizeDelta({100.0f * static_cast<float>(pCount), 100});
  // The pages are not laid out; the even snap positions expected by the tests do not depend on
  // where they stand.
  for (int i = 0; i < pCount; ++i) engine::GameObject::CreateUI("Page")->transform()->SetParent(content->transform(), false);
  auto* pager = view->AddComponent<HorizontalSnappingScrollRect>();
  pager->SetContent(static_cast<engine::RectTransform*>(content->transform()));
  pager->vertical = false;
  view->SetActive(true);
  pEngine.Step(0.02f);
  return pager;
}

// Only the pointer position is filled in, for the begin and end of a pager drag, whose difference
// gives the flick its direction.
engine::PointerEventData At(float pX, float pY) {
  engine::PointerEventData data;
  data.position = {pX, pY};
  return data;
}

TEST(HorizontalSnappingScrollRectTest, PagesGetEvenSnapPositionsAndSetJumpsAtOnce) {
  engine::Engine engine;
  HorizontalSnappingScrollRect* pager = Pages(engine);
  // With n pages the positions are i / (n - 1), so five pages lie 0.25 apart. A single page,
  // checked at the end of this test, has to give one position of 0 without dividing by zero.
  EXPECT_THAT(pager->snapPositionList(), ::testing::ElementsAre(0, 0.25f, 0.5f, 0.75f, 1));
  std::vector<int32_t> goals;
  pager->OnGoalSetCallback = [&](int32_t pGoal) { goals.push_back(pGoal); };
  pager->Set(2);
  EXPECT_EQ(pager->horizontalNormalizedPosition(), 0.5f);
  // The callback still receives the index as it was asked for, 9, although the position does not
  // change.
  pager->Set(9);
  EXPECT_EQ(pager->horizontalNormalizedPosition(), 0.5f) << "out of range: it stays";
  EXPECT_THAT(goals, ::testing::ElementsAre(2, 9));
  EXPECT_EQ(Pages(engine, 1)->snapPositionList(), std::vector<float>{0});
}

TEST(HorizontalSnappingScrollRectTest, AFlickMovesOnePageInItsDirectionAndAFlickOffTheEndSetsNoGoal) {
  struct Case {
    float start;
    engine::Vector2 to;
    int32_t goal;
  };
  // The movement is scaled to length one and its x rounded to a whole step. (-10, 100) gives about
  // -0.1, which rounds to 0 and picks the nearest page. The step is added to the page nearest the
  // start: 0.3 is closest to page 1 at 0.25, so a step on leads to 2. From page 4 a step on would
  // be 5, which is reported as -1.
  const std::vector<Case> cases = {
      {0.5f, {-100, 0}, 3},   // to the left: one page on
      {0.5f, {100, 0}, 1},    // to the right: one page back
      {0.5f, {-10, 100}, 2},  // mostly vertical: the nearest page
      {1.0f, {-100, 0}, -1},  // on from the last page: out of range
      {0.3f, {-100, -100}, 2},  // a diagonal's x of -0.707 rounds to -1
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    HorizontalSnappingScrollRect* pager = Pages(engine);
    pager->SetHorizontalNormalizedPosition(c.start);
    std::vector<int32_t> goals;
    pager->OnGoalSetCallback = [&](int32_t pGoal) { goals.push_back(pGoal); };
    pager->OnBeginDrag(At(500, 500));
    // Only a tenth of a second passes between press and release, so a move of about 100 units
    // counts as a flick.
    engine.Step(0.1f);
    // No drag event comes in between, so the pager is still at the start position when it picks
    // its page.
    pager->OnEndDrag(At(500 + c.to.x, 500 + c.to.y));
    // Exactly one goal is reported for each flick, and a flick off the end reports -1 instead of
    // staying silent.
    EXPECT_THAT(goals, ::testing::ElementsAre(c.goal)) << c.start << " " << c.to.x;
    EXPECT_FALSE(pager->isMomentum());
  }
}

TEST(HorizontalSnappingScrollRectTest, ASlowReleaseCoastsThenApproachesTheNearestPage) {
  engine::Engine engine;
  HorizontalSnappingScrollRect* pager = Pages(engine);
  pager->OnBeginDrag(At(500, 500));
  // Half a second of holding makes the release too slow for a flick, so the pager coasts first
  // instead of turning a page.
  engine.Step(0.5f);
  // The content hides 400 units, so 120 to the left is 0.3 of the way.
  pager->OnDrag(Delta(-120, 0));  // to 0.3
  // The speed is fixed by hand to keep the coast short: page 2 would become nearest only past
  // 0.375, which is 30 units further on.
  pager->SetVelocity({-20, 0});
  pager->OnEndDrag(At(380, 500));
  EXPECT_TRUE(pager->isMomentum());
  // While it coasts there is no goal yet; the page is chosen when the momentum has ended.
  EXPECT_EQ(pager->goalIndex(), -1);
  // The step limit, 8 seconds of engine time, turns a pager that never settles into a failed check
  // instead of an endless loop.
  for (int i = 0; i < 400 && pager->isMomentum(); ++i) engine.Step(0.02f);
  EXPECT_FALSE(pager->isMomentum());
  // The goal has to be read now, because it goes back to -1 as soon as the page is reached.
  const int32_t goal = pager->goalIndex();
  EXPECT_EQ(goal, 1) << "the page nearest to where it coasted";
  for (int i = 0; i < 400 && pager->goalIndex() >= 0; ++i) engine.Step(0.02f);
  EXPECT_EQ(pager->goalIndex(), -1);
  EXPECT_NEAR(pager->horizontalNormalizedPosition(), 0.25f, 1e-3) << "it lands on the page";
}

TEST(ScrollingRectListenerTest, RangesMapTheScrollPositionByTheirMetric) {
  engine::Engine engine;
  auto* listener = engine::GameObject::CreateUI("Listener")->AddComponent<ScrollingRectListenerHeight>();
  struct Case {
    ScrollRangeType metric;
    float from, to, position, size;
    float expected;
  };
  // Inverted metrics count from the other end, so a position of 0.9 is 0.1 into the range 0 to
  // 0.2, which is a half. Pixel ends are taken as a share of the size: 200 of 1000 is 0.2, and a
  // position of 0.1 is again a half. Results beyond the range are held at 0 or 1. A range whose
  // ends are equal gives 0 and must not divide by its length.
  const std::vector<Case> cases = {
      {ScrollRangeType::NormalizedPositionInverted, 0, 0.2f, 1, 1000, 0},
      {ScrollRangeType::NormalizedPositionInverted, 0, 0.2f, 0.9f, 1000, 0.5f},
      {ScrollRangeType::NormalizedPositionInverted, 0, 0.2f, 0.7f, 1000, 1},
      {ScrollRangeType::Pixel, 0, 200, 0.1f, 1000, 0.5f},
      {ScrollRangeType::Pixel, 0, 200, 0.3f, 1000, 1},
      {ScrollRangeType::Pixel, 0, 200, 0.3f, 0, 0},  // no size: both ends at 0
      {ScrollRangeType::PixelInverted, 0, 200, 0.9f, 1000, 0.5f},
      {ScrollRangeType::NormalizedPosition, 0.4f, 0.4f, 0.9f, 1000, 0},
  };
  for (const Case& c : cases) {
    listener->ListenMetric = c.metric;
    EXPECT_NEAR(listener->GetLerpValue(c.from, c.to, c.position, c.size), c.expected, 1e-5)
        << static_cast<int>(c.metric) << " at " << c.position;
  }
  // A number that is no known metric throws instead of being mapped by some default.
  listener->ListenMetric = static_cast<ScrollRangeType>(9);
  EXPECT_THROW(listener->GetNormalizedListenValue(1, 1), std::out_of_range);
}

TEST(ScrollingRectListenerTest, AHeightFollowsTheScrollSmoothlyAndKeepsItsWidth) {
  engine::Engine engine;
  auto* scroll = MakeScroll<engine::ScrollRect>(nullptr, {300, 300}, {300, 1300}, true, false);
  auto* header = engine::GameObject::CreateUI("Header");
  auto* rect = static_cast<engine::RectTransform*>(header->transform());
  rect->SetSizeDelta({250, 300});
  header->SetActive(false);
  auto* listener = header->AddComponent<ScrollingRectListenerHeight>();
  listener->TargetScroll = scroll;
  // Reset comes first, so that the values set below are the ones in force when the header is
  // activated.
  listener->Reset();
  listener->ListenMetric = ScrollRangeType::NormalizedPositionInverted;
  listener->ListenFrom = 0;
  listener->ListenTo = 0.2f;
  listener->FromHeight = 300;
  listener->ToHeight = 100;
  listener->TransitionTime = 0.5f;
  header->SetActive(true);
  // Counted from the top, 0.9 is 0.1, halfway through 0 to 0.2, so the height aimed at is halfway
  // from 300 to 100, which is 200. The target is set within this call; the rectangle follows only
  // as the engine steps.
  scroll->SetVerticalNormalizedPosition(0.9f);  // the middle of the range
  ASSERT_TRUE(listener->target.has_value());
  EXPECT_NEAR(listener->target->y, 200, 1e-3);
  // One step is a tenth of the transition time, so the height must have left 300 without having
  // arrived at 200.
  engine.Step(0.05f);
  const float early = rect->sizeDelta().y;
  EXPECT_LT(early, 300);
  EXPECT_GT(early, 200);
  // Sixty steps are 3 seconds, six times the transition time. The approach is gradual, so the
  // check allows half a unit.
  for (int i = 0; i < 60; ++i) engine.Step(0.05f);
  EXPECT_NEAR(rect->sizeDelta().y, 200, 0.5f);
  EXPECT_EQ(rect->sizeDelta().x, 250);
  header->SetActive(false);
  // Back at the top the target would be 300, so an unchanged 200 shows that the scroll event was
  // not heard.
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(listener->target->y, 200, 1e-3) << "a disabled listener hears nothing";
}

// A panel that slides as its list scrolls: the anchored position follows the lerp of its two
// positions by the mapped pair, smoothly and whole (both axes), and the editor's operations put it
// at either end or store its current place as one.
TEST(ScrollingRectListenerTest, APositionFollowsBothAxesSmoothlyAndItsEndsCanBeTakenAndStored) {
  engine::Engine engine;
  auto* scroll = MakeScroll<engine::ScrollRect>(nullptr, {300, 300}, {1300, 1300}, true, true);
  auto* panel = engine::GameObject::CreateUI("Panel");
  auto* rect = static_cast<engine::RectTransform*>(panel->transform());
  panel->SetActive(false);
  auto* listener = panel->AddComponent<ScrollingRectListenerPosition>();
  listener->TargetScroll = scroll;
  listener->Reset();
  EXPECT_EQ(listener->TargetTransform.Get(), rect) << "the editor's reset takes the own rectangle";
  listener->FromPosition = {0, 0};
  listener->ToPosition = {100, -40};
  listener->TransitionTime = 0.3f;
  panel->SetActive(true);
  // Each axis is mapped by itself, and no range is set here because the default one passes the
  // position straight through: 0.25 of 100 is 25 and 0.5 of -40 is -20.
  scroll->SetNormalizedPosition({0.25f, 0.5f});
  ASSERT_TRUE(listener->target.has_value());
  EXPECT_NEAR(listener->target->x, 25, 1e-3);
  EXPECT_NEAR(listener->target->y, -20, 1e-3);
  engine.Step(0.05f);
  EXPECT_GT(rect->anchoredPosition().x, 0);
  EXPECT_LT(rect->anchoredPosition().x, 25) << "it glides, not jumps";
  for (int i = 0; i < 80; ++i) engine.Step(0.05f);
  EXPECT_NEAR(rect->anchoredPosition().x, 25, 0.5f);
  EXPECT_NEAR(rect->anchoredPosition().y, -20, 0.5f);
  // This places the panel at its end at once. No step follows, so what is read back is what the
  // call itself wrote.
  listener->AssumeToPosition();
  // The extra parentheses are needed because the preprocessor would otherwise split the macro's
  // arguments at the comma inside the braces.
  EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{100, -40}));
  rect->SetAnchoredPosition({7, 9});
  listener->SetFromAsCurrent();
  EXPECT_EQ(listener->FromPosition, (engine::Vector2{7, 9}));
  listener->AssumeFromPosition();
  EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{7, 9}));
}

TEST(ScrollingRectListenerTest, AColourFollowsTheVerticalPositionOfARectThatScrollsBothWays) {
  engine::Engine engine;
  auto* scroll = MakeScroll<engine::ScrollRect>(nullptr, {300, 300}, {1300, 1300}, true, true);
  auto* object = engine::GameObject::CreateUI("Backdrop");
  object->SetActive(false);
  // The image is added before the listener's Reset, which looks for the graphic on the same
  // object.
  auto* image = object->AddComponent<engine::Image>();
  auto* listener = object->AddComponent<ScrollRectListenerColor>();
  listener->TargetScroll = scroll;
  listener->Reset();
  EXPECT_EQ(listener->graphic.Get(), image);
  listener->FromColor = {0, 0, 0, 1};
  listener->ToColor = {1, 1, 1, 1};
  object->SetActive(true);
  // The two axes are given different values so that following the horizontal one would show as 1.
  // Unlike the height and the position, the colour changes within the call, without a step.
  scroll->SetNormalizedPosition({1, 0.5f});
  EXPECT_NEAR(image->color().x, 0.5f, 1e-5);
  // Despite its name this applies the end colour, white here, so the red part becomes 1.
  listener->AssumeToHeight();
  EXPECT_NEAR(image->color().x, 1, 1e-5);
}

// A window template holding the scroll parts, copied as the window stacks copy their templates:
// a finger on the copy (through the UI's pointer dispatch) moves the copy's own lists, and the
// copy's listeners and pages are its own; what a drag or a listener of the template was doing
// stays with the template.
TEST(CopiedScrollPartsTest, ACopiedWindowsScrollPartsActOnTheirOwnParts) {
  engine::Engine engine;
  // The resolution is shared state, not part of this engine object, which is why it is put back at
  // the end for the tests that follow.
  engine::Screen::SetResolution(1000, 1000);
  auto* window = engine::GameObject::CreateUI("Window");
  window->SetActive(false);
  window->AddComponent<engine::Canvas>()->Refresh();
  window->AddComponent<engine::GraphicRaycaster>();
  // A vertical page holding a horizontal row of cards, and a surface over the page that hands
  // its drags to it.
  auto* page = MakeScroll<engine::ScrollRect>(window, {300, 600}, {300, 2000}, true, false);
  page->gameObject()->SetName("Page");
  auto* row = MakeScroll<InnerScrollRect>(page->content()->gameObject(), {300, 100}, {900, 100}, false, true);
  row->gameObject()->SetName("Row");
  // MakeScroll adds no graphics, so the row needs an image of its own for a press to hit it.
  row->gameObject()->AddComponent<engine::Image>();
  // References and state set by hand as if a drag were under way: the copy has to turn the
  // reference to its own page but start without the passing flag.
  row->ParentScrollRect = page;
  row->isPassingEventData = true;  // a drag of the template in progress
  auto* surface = engine::GameObject::CreateUI("Surface");
  surface->transform()->SetParent(window->transform(), false);
  static_cast<engine::RectTransform*>(surface->transform())->SetSizeDelta({100, 100});
  // Moved 400 to the side, clear of the 300 wide page, so a press on the surface cannot land on
  // the row.
  static_cast<engine::RectTransform*>(surface->transform())->SetAnchoredPosition({400, 0});
  surface->AddComponent<engine::Image>();
  surface->AddComponent<UIScrollRayCatcher>()->scrollRect = page;
  // A header that shrinks and fades as the page scrolls.
  auto* header = engine::GameObject::CreateUI("Header");
  header->transform()->SetParent(window->transform(), false);
  static_cast<engine::RectTransform*>(header->transform())->SetSizeDelta({300, 300});
  auto* headerImage = header->AddComponent<engine::Image>();
  // The header is a later sibling of the page, and as a raycast target it could take the press
  // meant for the row.
  headerImage->SetRaycastTarget(false);
  auto* height = header->AddComponent<ScrollingRectListenerHeight>();
  height->TargetScroll = page;
  height->TargetTransform = static_cast<engine::RectTransform*>(header->transform());
  height->FromHeight = 300;
  height->ToHeight = 100;
  // A leftover target that must not travel with the copy, or the copied header would head for it
  // without any scrolling.
  height->target = engine::Vector2{1, 2};
  auto* fade = header->AddComponent<ScrollRectListenerColor>();
  fade->TargetScroll = page;
  fade->graphic = headerImage;
  fade->FromColor = {1, 1, 1, 1};
  fade->ToColor = {0, 0, 0, 1};
  // A pager of three cards, its pages named in the editor.
  auto* pager = MakeScroll<HorizontalSnappingScrollRect>(window, {100, 100}, {300, 100}, false, true);
  pager->gameObject()->SetName("Pager");
  for (int i = 0; i < 3; ++i) {
    auto* card = engine::GameObject::CreateUI("Card" + std::to_string(i));
    card->transform()->SetParent(pager->content(), false);
    // The pages are listed explicitly, so the copy also has to redirect each entry of a list, not
    // just single references.
    pager->Items.emplace_back(card->transform());
  }
  // If the copy kept this function, any goal it set would fail the test, in addition to the direct
  // check for emptiness below.
  pager->OnGoalSetCallback = [](int32_t) { ADD_FAILURE() << "the template's goal listener heard the copy"; };

  engine::GameObject* copy = engine::Instantiate(window);
  ASSERT_NE(copy, nullptr) << "the template copies";
  auto* copyPage = copy->transform()->Find("Page")->gameObject()->GetComponent<engine::ScrollRect>();
  auto* copyRow = copy->transform()->Find("Page/Content/Row")->gameObject()->GetComponent<InnerScrollRect>();
  auto* copyHeader = copy->transform()->Find("Header")->gameObject();
  auto* copyPager = copy->transform()->Find("Pager")->gameObject()->GetComponent<HorizontalSnappingScrollRect>();
  auto* copyCatcher = copy->transform()->Find("Surface")->gameObject()->GetComponent<UIScrollRayCatcher>();
  ASSERT_NE(copyRow, nullptr);
  EXPECT_EQ(copyRow->ParentScrollRect.Get(), copyPage);
  EXPECT_FALSE(copyRow->isPassingEventData) << "the template's hand-over is not the copy's";
  EXPECT_EQ(copyCatcher->scrollRect.Get(), copyPage);
  auto* copyHeight = copyHeader->GetComponent<ScrollingRectListenerHeight>();
  EXPECT_EQ(copyHeight->TargetScroll.Get(), copyPage);
  EXPECT_EQ(copyHeight->TargetTransform.Get(), copyHeader->transform());
  EXPECT_FALSE(copyHeight->target.has_value()) << "the copy follows no target of the template's";
  EXPECT_EQ(copyHeader->GetComponent<ScrollRectListenerColor>()->graphic.Get(), copyHeader->GetComponent<engine::Image>());
  EXPECT_FALSE(copyPager->OnGoalSetCallback) << "the goal listener belongs to the template's owner";
  ASSERT_EQ(copyPager->Items.size(), 3u);
  // A matching count would not be enough, since entries could still point at the template's cards;
  // each must lie under the copy's own content.
  for (const auto& item : copyPager->Items) EXPECT_TRUE(item->IsChildOf(copyPager->content())) << item->name();

  copy->SetActive(true);
  engine.Step(0.02f);
  EXPECT_EQ(copyPager->snapPositionList(), (std::vector<float>{0, 0.5f, 1}));
  // A mostly vertical drag on the copy's row scrolls the copy's page; the template stays put.
  engine::PointerEventDispatcher finger;
  const engine::Vector2 onRow = vyk::testing::UIProbe::Centre(*copyRow->gameObject());
  // If the press would hit nothing, the test stops here instead of failing later in checks about
  // scrolling.
  ASSERT_FALSE(engine::EventSystem::RaycastAll(onRow).empty());
  finger.Press(onRow);
  // 3 across against 30 up is mostly vertical, so the horizontal row passes the drag to the page.
  finger.Move(onRow + engine::Vector2{3, 30});
  finger.Move(onRow + engine::Vector2{6, 60});
  EXPECT_TRUE(copyRow->isPassingEventData);
  EXPECT_TRUE(copyPage->isDragging());
  finger.Release(onRow + engine::Vector2{6, 60});
  EXPECT_FALSE(copyPage->isDragging());
  // Kept so that the later drag on the surface can be shown to scroll the same page further.
  const float afterRow = copyPage->verticalNormalizedPosition();
  EXPECT_LT(afterRow, 1.0f) << "the copy's page scrolled";
  EXPECT_EQ(copyRow->horizontalNormalizedPosition(), 0.0f) << "the row did not";
  EXPECT_EQ(page->verticalNormalizedPosition(), 1.0f) << "the template's page did not";
  // The copy's listeners heard the copy's page.
  ASSERT_TRUE(copyHeight->target.has_value());
  // The fade runs from white to black, so a red part below 1 means that the copy's colour moved,
  // while the template's image must still be fully white.
  EXPECT_LT(copyHeader->GetComponent<engine::Image>()->color().x, 1.0f);
  EXPECT_EQ(headerImage->color().x, 1.0f);
  // A drag on the copy's surface goes to the copy's page as well.
  const engine::Vector2 onSurface = vyk::testing::UIProbe::Centre(*copyCatcher->gameObject());
  finger.Press(onSurface);
  // The catcher forwards the drag to its page and reports that it is intercepting until the
  // release.
  finger.Move(onSurface + engine::Vector2{0, 40});
  EXPECT_TRUE(copyCatcher->isIntercepting());
  EXPECT_TRUE(copyPage->isDragging());
  finger.Release(onSurface + engine::Vector2{0, 40});
  EXPECT_FALSE(copyCatcher->isIntercepting());
  EXPECT_LT(copyPage->verticalNormalizedPosition(), afterRow);
  EXPECT_EQ(page->verticalNormalizedPosition(), 1.0f);
  engine::Screen::ResetToDefaults();
}

// The throttle reads real time from the engine's clock, so an engine has to exist and the tests
// set its time directly instead of waiting.
class ClockedTest : public ::testing::Test {
 protected:
  engine::Engine engine;
};

TEST_F(ClockedTest, AThrottleLetsOneActionRunPerDelayOfRealTime) {
  engine.time().SetRealtimeSinceStartup(10);
  InteractionThrottle throttle(1);
  // The first action runs at 10 and, with a delay of 1, sets the next moment to 11.
  EXPECT_TRUE(throttle.CanRun());
  // 10.5 is refused. Had the refusal started a new delay, the next moment would be 11.5 and the
  // request at 11.2 would fail too.
  engine.time().SetRealtimeSinceStartup(10.5);
  EXPECT_FALSE(throttle.CanRun());
  engine.time().SetRealtimeSinceStartup(11.2);
  EXPECT_TRUE(throttle.CanRun()) << "the refusal did not move the next moment";
  // The run at 11.2 moved the next moment to 12.2, so a second request at the same time is
  // refused.
  EXPECT_FALSE(throttle.CanRun());
}

}  // namespace
}  // namespace vyk::quillon
