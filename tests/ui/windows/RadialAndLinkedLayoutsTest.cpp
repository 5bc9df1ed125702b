// The radial layout's rings, the fitting and reverse stacks, and the elements that copy or
// follow another rectangle's size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/RectTransform.h"
#include "ui/windows/layout/FittingLayouts.h"
#include "ui/windows/layout/LinkedLayoutElements.h"
#include "ui/windows/layout/RadialLayout.h"

namespace vyk::quillon {
namespace {

// The cast gives null for a transform that is not a RectTransform, and callers use the result
// unchecked, so pass only objects made through CreateUI.
engine::RectTransform* Rect(engine::GameObject* pObject) { return dynamic_cast<engine::RectTransform*>(pObject->transform()); }

// A null parent leaves the object at the root. The default size of 100 x 100 matters to later
// tests, which read it back as proof that a rectangle was not touched.
engine::GameObject* UI(const std::string& pName, engine::GameObject* pParent, engine::Vector2 pSize = {100, 100}) {
  engine::GameObject* made = engine::GameObject::CreateUI(pName);
  if (pParent != nullptr) made->transform()->SetParent(pParent->transform(), false);
  Rect(made)->SetSizeDelta(pSize);
  return made;
}

// Only the LayoutElement carries the given numbers; the rectangle itself stays at UI's 100 x 100.
// A test can therefore tell a child sized by its layout from one left alone.
engine::GameObject* Sized(const std::string& pName, engine::GameObject* pParent, float pWidth, float pHeight) {
  engine::GameObject* child = UI(pName, pParent);
  auto* element = child->AddComponent<engine::LayoutElement>();
  element->SetPreferredWidth(pWidth);
  element->SetPreferredHeight(pHeight);
  return child;
}

// Left and top insets from the parent's edges.
engine::Vector2 InsetOf(engine::GameObject* pChild) {
  // The child must have a RectTransform as its parent, because the parent's cast is used without a
  // check.
  engine::RectTransform* child = Rect(pChild);
  const auto* parent = dynamic_cast<engine::RectTransform*>(child->parent());
  const engine::Rect own = child->rect();
  const engine::Rect outer = parent->rect();
  const engine::Vector3 at = child->localPosition();
  // A rect is relative to its own pivot, so adding the local position brings the child's edges
  // into the parent's space. The y axis points up, so the top inset is a subtraction: a parent top
  // at 100 and a child top at 68 give 32. Rotation and scale are not taken into account.
  return {at.x + own.x - outer.x, outer.yMax() - (at.y + own.yMax())};
}

class LayoutHelpersTest : public ::testing::Test {
 protected:
  void Frame() { engine.Step(1.0f / 30); }
  engine::Engine engine;
};

// Items fill one ring from the start angle, then the next ring opens RadiusSpacing further out and
// begins at the start angle again.
TEST_F(LayoutHelpersTest, RadialRingsByDegrees) {
  struct Case {
    const char* what;
    float start, end, spacing;
    std::vector<RadialLayout::PolarCoordinate> coords;
  };
  // A ring holds the arc divided by the spacing, with the end angle itself left out. Equal angles
  // mean a full turn, so 360 / 90 gives four and the sixth item is the second of ring two, at
  // radius 150 and angle 90. From 350 to 10 the end counts as 370, so 20 / 10 gives two, at 350
  // and 360. A spacing of 0 must not divide: each item gets a ring of its own.
  const std::vector<Case> cases = {
      {"four a ring", 0, 0, 90, {{100, 0}, {100, 90}, {100, 180}, {100, 270}, {150, 0}, {150, 90}}},
      {"350 to 10 is a 20 degree arc", 350, 10, 10, {{100, 350}, {100, 360}, {150, 350}, {150, 360}, {200, 350}, {200, 360}}},
      {"no spacing: one a ring", 30, 60, 0, {{100, 30}, {150, 30}, {200, 30}, {250, 30}, {300, 30}, {350, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* group = UI("Radial", nullptr);
    auto* radial = group->AddComponent<RadialLayout>();
    radial->StartAngle = c.start;
    radial->EndAngle = c.end;
    radial->RadialSpacing = c.spacing;
    radial->Radius = 100;
    radial->RadiusSpacing = 50;
    const std::vector<RadialLayout::PolarCoordinate> coords = radial->GetPolarCoords(6);
    // This has to stop the test on a mismatch, since the loop below indexes both lists up to this
    // size.
    ASSERT_EQ(coords.size(), 6u);
    for (size_t i = 0; i < coords.size(); ++i) {
      EXPECT_NEAR(coords[i].radius, c.coords[i].radius, 1e-3) << i;
      EXPECT_NEAR(coords[i].angle, c.coords[i].angle, 1e-3) << i;
    }
    engine::DestroyImmediate(group);
  }
  // The second argument is the lowest angle allowed, and whole turns are added or removed to get
  // there: 10 + 360 = 370, -30 + 360 = 330, and 725 - 720 = 5.
  EXPECT_FLOAT_EQ(RadialLayout::NormalizeAngle(10, 350), 370);
  EXPECT_FLOAT_EQ(RadialLayout::NormalizeAngle(-30, 0), 330);
  EXPECT_FLOAT_EQ(RadialLayout::NormalizeAngle(725, 0), 5);
}

TEST_F(LayoutHelpersTest, JustifiedDistancesDivideTheRingEvenly) {
  engine::GameObject* group = UI("Radial", nullptr);
  auto* radial = group->AddComponent<RadialLayout>();
  radial->StartAngle = 0;
  radial->EndAngle = 90;
  radial->SpacingType = RadialLayout::SpacingTypeEnum::DistanceJustified;
  radial->RadialSpacing = 30;
  // A quarter turn is about 1.571 radians, so the radius is about 61.1. Three whole gaps of 30 fit
  // into 96, and justifying widens each to 96 / 3 = 32, which is 30 degrees.
  radial->Radius = 96.0f / (90.0f / 360.0f * 6.2831855f);  // an arc 96 long: spacing 32
  radial->RadiusSpacing = 10;
  const auto coords = radial->GetPolarCoords(5);
  // Three gaps make four items, at 0, 30, 60 and 90 degrees; unlike the rings by degrees, the end
  // angle is occupied here.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(coords[i].radius, radial->Radius, 1e-3) << i;
    EXPECT_NEAR(coords[i].angle, 30.0f * static_cast<float>(i), 1e-2) << i;
  }
  EXPECT_NEAR(coords[4].radius, radial->Radius + 10, 1e-3);  // opens the next ring
  EXPECT_NEAR(coords[4].angle, 0, 1e-3);
  // Without justifying, the gap stays at 30 units, so the fourth item stops short of the end, at
  // 84.375 degrees.
  radial->SpacingType = RadialLayout::SpacingTypeEnum::Distance;
  const auto plain = radial->GetPolarCoords(5);
  EXPECT_NEAR(plain[3].angle, 90.0f * 90.0f / 96.0f, 1e-2);  // 90 along an arc of 96
}

TEST_F(LayoutHelpersTest, RadialChildrenArePlacedFromTheUpperLeftCorner) {
  engine::GameObject* group = UI("Radial", nullptr, {400, 400});
  auto* radial = group->AddComponent<RadialLayout>();
  radial->RadialSpacing = 90;
  radial->Radius = 100;
  radial->ItemSize = {10, 20};
  radial->isRotatingItems = true;
  // Only the top and bottom padding are set, 5 and 7. They add up to the minimum height of 12 but
  // do not shift the items, as the first child's top inset of 0 shows.
  radial->padding = {0, 0, 5, 7};
  engine::GameObject* first = UI("a", group);
  engine::GameObject* second = UI("b", group);
  radial->RebuildLayoutImmediate();
  // Radius 100 at angle 0 means 100 to the right and 0 down; at angle 90 it means 0 to the right
  // and 100 down. The distance is measured to the item's upper left corner, not to its centre.
  EXPECT_NEAR(InsetOf(first).x, 100, 1e-3);
  EXPECT_NEAR(InsetOf(first).y, 0, 1e-3);
  EXPECT_NEAR(InsetOf(second).x, 0, 1e-3);
  EXPECT_NEAR(InsetOf(second).y, 100, 1e-3);
  EXPECT_EQ(Rect(second)->sizeDelta(), engine::Vector2(10, 20));
  // A rotated item is turned by the negative of its own angle, so the one at 90 degrees gets -90.
  EXPECT_TRUE(Rect(second)->localRotation() == engine::Quaternion::Euler(0, 0, -90));
  EXPECT_EQ(radial->minHeight(), 12);
  EXPECT_EQ(radial->flexibleHeight(), -1);
}

TEST_F(LayoutHelpersTest, AFittingGroupTakesItsChildrensHeight) {
  // The content needs 4 + 6 of padding plus 30 + 40 of children, which is 80. A minimum of 100
  // wins over that, a minimum of 50 does not.
  for (const auto& [minimum, expected] : std::vector<std::pair<float, float>>{{100, 100}, {50, 80}}) {
    // The starting size of 60 x 10 equals none of the expected values, so a rebuild that did
    // nothing would fail on both axes.
    engine::GameObject* group = UI("Fit", nullptr, {60, 10});
    auto* fit = group->AddComponent<SingleFitLayout>();
    fit->padding = {0, 0, 4, 6};
    fit->MinimumHeight = minimum;
    engine::GameObject* a = Sized("a", group, 5, 30);
    Sized("b", group, 7, 40);
    fit->RebuildLayoutImmediate();
    EXPECT_EQ(Rect(group)->sizeDelta().y, expected);
    EXPECT_EQ(Rect(group)->sizeDelta().x, 12);  // 5 + 7, the minimum width being 0
    EXPECT_EQ(Rect(a)->sizeDelta(), engine::Vector2(100, 100));  // children untouched
    engine::DestroyImmediate(group);
  }
}

TEST_F(LayoutHelpersTest, AReverseStackPutsTheLastChildOnTop) {
  engine::GameObject* group = UI("Reverse", nullptr, {50, 200});
  auto* stack = group->AddComponent<ReverseVerticalLayout>();
  // The children must keep their preferred heights for the offsets below to hold: 10 + 20 + 30 and
  // two gaps fill only 64 of the 200 units.
  stack->childForceExpandHeight = false;
  stack->spacing = 2;
  engine::GameObject* a = Sized("a", group, 5, 10);
  engine::GameObject* b = Sized("b", group, 5, 20);
  engine::GameObject* c = Sized("c", group, 5, 30);
  stack->RebuildLayoutImmediate();
  // From the top: c takes 30 and a gap of 2, so b starts at 32; b takes 20 and another gap of 2,
  // so a starts at 54.
  EXPECT_NEAR(InsetOf(c).y, 0, 1e-3);
  EXPECT_NEAR(InsetOf(b).y, 32, 1e-3);
  EXPECT_NEAR(InsetOf(a).y, 54, 1e-3);
  EXPECT_NEAR(Rect(a)->rect().height, 10, 1e-3);
}

TEST_F(LayoutHelpersTest, ALimitedGroupReportsAtMostItsCeiling) {
  engine::GameObject* group = UI("Limited", nullptr, {50, 200});
  auto* limited = group->AddComponent<LimitedVerticalLayoutGroup>();
  limited->preferredMaxHeight = 50;
  Sized("a", group, 5, 40);
  Sized("b", group, 5, 40);
  limited->RebuildLayoutImmediate();
  EXPECT_EQ(limited->preferredHeight(), 50);
  EXPECT_EQ(limited->minHeight(), 0);
  // There is no rebuild after this change, so the ceiling is applied when the height is read. The
  // children's sum of 40 + 40 = 80 was kept whole and shows once the ceiling is above it.
  limited->preferredMaxHeight = 500;
  EXPECT_EQ(limited->preferredHeight(), 80);
}

TEST_F(LayoutHelpersTest, ALinkedElementCopiesItsCappedSize) {
  engine::GameObject* source = UI("Source", nullptr, {350, 40});
  // The source is inactive while the link is added and filled in, so the first copy is made by the
  // activation below with every field already set.
  source->SetActive(false);
  auto* target = UI("Target", nullptr)->AddComponent<engine::LayoutElement>();
  auto* link = source->AddComponent<LinkLayoutElement>();
  link->LinkedTarget = target;
  link->isLinkedHorizontal = true;
  link->isLimitedHorizontal = true;
  link->HorizontalLimit = 200;
  link->isLinkedVertical = true;
  source->SetActive(true);
  // The width of 350 is cut to the limit of 200 and written as both minimum and preferred. The
  // height has no limit switched on and passes as 40.
  EXPECT_EQ(target->minWidth(), 200);
  EXPECT_EQ(target->preferredWidth(), 200);
  EXPECT_EQ(target->preferredHeight(), 40);
  // A resize reaches the target at once, with no frame in between; 150 is below the limit and
  // passes unchanged.
  Rect(source)->SetSizeDelta({150, 60});
  EXPECT_EQ(target->preferredWidth(), 150);
  EXPECT_EQ(target->minHeight(), 60);
}

// A template holding the linked elements copies whole; each copy links its own parts: the copied
// linked element sizes the copied target from the copy's own rectangle (never the template's it
// had cached), the copied scale link sizes the copied target.
TEST_F(LayoutHelpersTest, ACopiedTemplatesLinksReferToTheirOwnParts) {
  engine::GameObject* window = UI("Window", nullptr, {400, 400});
  engine::GameObject* source = UI("Source", window, {120, 40});
  auto* target = UI("Target", window)->AddComponent<engine::LayoutElement>();
  auto* link = source->AddComponent<LinkLayoutElement>();
  link->LinkedTarget = target;
  link->isLinkedHorizontal = true;
  // This also leaves 120 as the preferred width of the template's target, which is compared again
  // at the end.
  link->Execute();  // the template caches its own rectangle
  engine::GameObject* scaled = UI("Scaled", window, {20, 10});
  scaled->transform()->SetLocalScale({2, 2, 1});
  auto* scale = scaled->AddComponent<LinkScaleToSize>();
  scale->Target = Rect(UI("ScaleTarget", window));
  scale->SizeReference = Rect(UI("ScaleReference", window, {5, 5}));
  UI("Fit", window)->AddComponent<SingleFitLayout>()->MinimumHeight = 7;
  UI("Ring", window)->AddComponent<RadialLayout>()->Radius = 9;
  // Copying an inactive window means that the copy's links are run by the explicit Execute calls
  // below.
  window->SetActive(false);

  engine::GameObject* copy = engine::Instantiate(window);
  ASSERT_NE(copy, nullptr) << "every component has a copy of its own";
  engine::GameObject* copiedSource = copy->transform()->Find("Source")->gameObject();
  auto* copiedTarget = copy->transform()->Find("Target")->gameObject()->GetComponent<engine::LayoutElement>();
  auto* copiedLink = copiedSource->GetComponent<LinkLayoutElement>();
  EXPECT_EQ(copiedLink->LinkedTarget.Get(), copiedTarget);
  auto* copiedScale = copy->transform()->Find("Scaled")->gameObject()->GetComponent<LinkScaleToSize>();
  EXPECT_EQ(copiedScale->Target.Get(), copy->transform()->Find("ScaleTarget"));
  EXPECT_EQ(copiedScale->SizeReference.Get(), copy->transform()->Find("ScaleReference"));
  EXPECT_EQ(copy->transform()->Find("Fit")->gameObject()->GetComponent<SingleFitLayout>()->MinimumHeight, 7);
  EXPECT_EQ(copy->transform()->Find("Ring")->gameObject()->GetComponent<RadialLayout>()->Radius, 9);

  // The new width differs from the template's 120, so a copy still reading the cached rectangle
  // would report 120 instead of 80.
  Rect(copiedSource)->SetSizeDelta({80, 40});
  copiedLink->Execute();
  EXPECT_EQ(copiedTarget->preferredWidth(), 80) << "the copy's own rectangle";
  EXPECT_EQ(target->preferredWidth(), 120) << "the template's target is left alone";
  copiedScale->Execute();
  // The copied reference of 5 x 5 times the scale of 2 gives 10 x 10, while the template's own
  // target keeps UI's 100 x 100.
  EXPECT_EQ(Rect(copy->transform()->Find("ScaleTarget")->gameObject())->rect().size(), engine::Vector2(10, 10));
  EXPECT_EQ(scale->Target.Get()->rect().size(), engine::Vector2(100, 100));
}

TEST_F(LayoutHelpersTest, AFixedAspectElementFollowsOneSideAFrameLater) {
  engine::GameObject* object = UI("Square", nullptr, {30, 40});
  auto* aspect = object->AddComponent<FixedAspectLayoutElement>();
  aspect->Aspect = FixedAspectLayoutElement::AspectType::HeightDrivesWidth;
  // The component was added to an active object before Aspect was set; switching off and on
  // enables it again with the chosen side.
  object->SetActive(false);
  object->SetActive(true);
  // Enabling alone sets no size yet: -1 stands until frames have run, and then the height of 40
  // becomes the width.
  EXPECT_EQ(aspect->preferredWidth(), -1);
  Frame();
  Frame();
  EXPECT_EQ(aspect->minWidth(), 40);
  EXPECT_EQ(aspect->preferredWidth(), 40);
}

TEST_F(LayoutHelpersTest, AScaleLinkSizesTheTargetByTheOwnScale) {
  engine::GameObject* object = UI("Scaled", nullptr, {20, 10});
  object->transform()->SetLocalScale({2, 3, 1});
  auto* link = object->AddComponent<LinkScaleToSize>();
  engine::GameObject* target = UI("Target", nullptr);
  link->Target = Rect(target);
  link->Execute();
  // The two scale factors differ so that swapped axes would show: 20 x 2 = 40 and 10 x 3 = 30.
  // With a reference set, its 5 x 5 replaces the own size but the scale stays the object's: 10 x
  // 15.
  EXPECT_EQ(Rect(target)->rect().size(), engine::Vector2(40, 30));
  engine::GameObject* reference = UI("Reference", nullptr, {5, 5});
  link->SizeReference = Rect(reference);
  link->Execute();
  EXPECT_EQ(Rect(target)->rect().size(), engine::Vector2(10, 15));
}

TEST_F(LayoutHelpersTest, TheOneShotRefresherRunsOnlyOnce) {
  engine::GameObject* group = UI("Once", nullptr, {50, 100});
  auto* column = group->AddComponent<engine::VerticalLayoutGroup>();
  column->childForceExpandHeight = false;
  engine::GameObject* child = Sized("a", group, 5, 10);
  auto* refresher = group->AddComponent<UIForceUpdateLayoutGroup>();
  column->RebuildLayoutImmediate();
  Rect(child)->SetAnchoredPosition({0, -500});  // moved away by hand
  column->SetEnabled(false);                     // so only the refresher can put it back
  Frame();
  Frame();
  EXPECT_TRUE(refresher->updated);
  EXPECT_NEAR(InsetOf(child).y, 0, 1e-3);
  Rect(child)->SetAnchoredPosition({0, -500});
  // Enabling the refresher again must not give it a second run, so the child stays where it was
  // moved.
  refresher->SetEnabled(false);
  refresher->SetEnabled(true);
  Frame();
  // An inset beyond 100 is more than the group's whole height, so the child is still outside it.
  EXPECT_GT(InsetOf(child).y, 100);
}

// It is a real component so that the test can destroy it together with its object while the
// watcher still refers to it.
class CountingMatch : public engine::Component, public ICameraViewportMatch {
 public:
  void UpdateToTargetTransform() override { ++asks; }
  int asks = 0;
};

TEST_F(LayoutHelpersTest, TheDimensionWatcherAsksItsMatcher) {
  auto* match = UI("Camera", nullptr)->AddComponent<CountingMatch>();
  engine::GameObject* object = UI("Watched", nullptr);
  auto* watcher = object->AddComponent<UINotifyOnDimensionChange>();
  watcher->SetCameraMatch(match);
  // Setting the matcher asks it once straight away. The changed flag is then cleared, or the next
  // frame would ask again and hide whether an idle frame is quiet.
  EXPECT_EQ(match->asks, 1);
  object->transform()->SetHasChanged(false);
  Frame();
  EXPECT_EQ(match->asks, 1);
  // A new size asks at once, without a frame. The moved position is noticed through the flag
  // instead, once in each frame while it stays set: 2 + 1 + 1 = 4.
  Rect(object)->SetSizeDelta({10, 10});
  EXPECT_EQ(match->asks, 2);
  object->transform()->SetLocalPosition({1, 0, 0});  // the changed flag, never cleared here
  Frame();
  Frame();
  EXPECT_EQ(match->asks, 4);
  engine::DestroyImmediate(match->gameObject());
  Frame();  // the matcher is gone: nobody to ask, no failure
  // The flag is still set, so the last frame did have a reason to ask; it also shows that the
  // watcher leaves the flag for others to clear.
  EXPECT_TRUE(object->transform()->hasChanged());
}

}  // namespace
}  // namespace vyk::quillon
