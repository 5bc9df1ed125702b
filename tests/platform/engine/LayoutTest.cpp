// The engine's layout stand-in: what elements report, how the groups place their children,
// when rebuilds run, and the dimension-change and children-change hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/FlowLayoutGroup.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/RectTransform.h"

namespace vyk::engine::testing {
namespace {

// The cast gives null for an object whose transform is not a RectTransform, and the callers
// dereference the result unchecked, so pass only objects made with GameObject::CreateUI.
RectTransform* Rect(GameObject* pObject) { return dynamic_cast<RectTransform*>(pObject->transform()); }

// The child's left and top edges as insets from its parent's left and top edges, and its size.
struct Placement {
  // The tests fill this with brace lists such as {0, 50, 40, 40}, so the order of the fields is
  // part of how every expectation reads.
  float left, top, width, height;
};
// Converts from local coordinates, where y grows upwards, to insets from the top left corner. The
// child must already hang below a UI object, because the parent's rectangle is read without a null
// check.
Placement PlacementOf(GameObject* pChild) {
  RectTransform* child = Rect(pChild);
  const auto* parent = dynamic_cast<RectTransform*>(child->parent());
  // The type needs its namespace here, since the helper function Rect above hides the plain name.
  const engine::Rect own = child->rect();
  const engine::Rect outer = parent->rect();
  const Vector3 at = child->localPosition();
  // Rectangles are relative to their own pivot, so the child's position is added before comparing
  // edges. With centred pivots, a 40 × 40 child at (-30, 80) in a 100 × 200 parent gives left -30
  // - 20 + 50 = 0 and top 100 - (80 + 20) = 0. The top is the outer edge minus the inner one, so
  // moving down makes it larger.
  return {at.x + own.x - outer.x, outer.yMax() - (at.y + own.yMax()), own.width, own.height};
}

// Adds builders for a group and its children to the engine fixture, and one check that compares
// all four numbers of a placement.
class LayoutTest : public EngineTest {
 protected:
  // The group has no parent, so its size delta is its full size and the expected numbers can be
  // worked out from pSize alone.
  GameObject* Group(Vector2 pSize) {
    GameObject* group = GameObject::CreateUI("Group");
    Rect(group)->SetSizeDelta(pSize);
    return group;
  }
  // A child with a layout element of these preferred sizes (negative: none).
  GameObject* Child(GameObject* pGroup, const std::string& pName, float pWidth, float pHeight, float pFlexible = -1) {
    GameObject* child = GameObject::CreateUI(pName);
    child->transform()->SetParent(pGroup->transform(), false);
    auto* element = child->AddComponent<LayoutElement>();
    element->SetPreferredWidth(pWidth);
    element->SetPreferredHeight(pHeight);
    // One value serves both axes; left at its default of -1, it gives the child no flexible size,
    // so any growth in a test comes from the group's own settings.
    element->SetFlexibleHeight(pFlexible);
    element->SetFlexibleWidth(pFlexible);
    return child;
  }
  // Uses EXPECT rather than ASSERT, so one run reports every wrong edge, and adds the child's name
  // because many calls share these lines. The tolerance absorbs float rounding.
  static void ExpectPlacement(GameObject* pChild, Placement pExpected) {
    const Placement got = PlacementOf(pChild);
    EXPECT_NEAR(got.left, pExpected.left, 1e-3) << pChild->name();
    EXPECT_NEAR(got.top, pExpected.top, 1e-3) << pChild->name();
    EXPECT_NEAR(got.width, pExpected.width, 1e-3) << pChild->name();
    EXPECT_NEAR(got.height, pExpected.height, 1e-3) << pChild->name();
  }
};

TEST_F(LayoutTest, TheHighestPriorityWinsAndPreferredIsNeverBelowMinimum) {
  GameObject* object = GameObject::CreateUI("Element");
  auto* low = object->AddComponent<LayoutElement>();
  low->SetMinWidth(30);
  low->SetPreferredWidth(50);
  auto* high = object->AddComponent<LayoutElement>();
  // Lifts this element above the first one, which keeps the default priority. Each property is
  // resolved separately: the preferred width comes from here, while the minimum falls through to
  // the lower element.
  high->SetLayoutPriority(2);
  high->SetPreferredWidth(20);
  EXPECT_EQ(LayoutUtility::GetMinWidth(Rect(object)), 30);        // the high one has no minimum
  EXPECT_EQ(LayoutUtility::GetPreferredWidth(Rect(object)), 30);  // 20 raised to the minimum
  EXPECT_EQ(LayoutUtility::GetFlexibleWidth(Rect(object)), 0);
  // A disabled element drops out of the search, so the lower element's 50 shows again; it is above
  // the minimum of 30 and stays as it is.
  high->SetEnabled(false);
  EXPECT_EQ(LayoutUtility::GetPreferredWidth(Rect(object)), 50);
  // A null rectangle is a valid argument and answers 0.
  EXPECT_EQ(LayoutUtility::GetPreferredHeight(nullptr), 0);
}

TEST_F(LayoutTest, AVerticalGroupStacksFromTheTopAndSharesSpareSpace) {
  GameObject* group = Group({100, 200});
  auto* layout = group->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 10;
  layout->childForceExpandHeight = false;
  layout->childForceExpandWidth = false;
  GameObject* a = Child(group, "a", 40, 40);
  GameObject* b = Child(group, "b", 40, 40);
  GameObject* hidden = Child(group, "hidden", 40, 40);
  hidden->SetActive(false);
  GameObject* c = Child(group, "c", 60, 40);
  // Lays the group out at once, so the placements can be checked without stepping the engine.
  layout->RebuildLayoutImmediate();
  // The inactive child is left out entirely: it takes neither a place nor a gap, which is why c
  // follows b directly.
  EXPECT_EQ(layout->rectChildren().size(), 3u);
  ExpectPlacement(a, {0, 0, 40, 40});
  ExpectPlacement(b, {0, 50, 40, 40});
  ExpectPlacement(c, {0, 100, 60, 40});
  // Along the stacking axis sizes add up, 3 × 40 + 2 × 10 = 140; across it the widest child
  // counts, here c with 60.
  EXPECT_EQ(layout->preferredHeight(), 140);
  EXPECT_EQ(layout->preferredWidth(), 60);

  // Force-expand: every child takes a share of the 60 spare units.
  layout->childForceExpandHeight = true;
  layout->RebuildLayoutImmediate();
  // The spare space is 200 - 140 = 60, so each of the three children grows by 20 to 60. The tops
  // then step by 60 + 10, and c ends at 140 + 60 = 200, the group's lower edge.
  ExpectPlacement(a, {0, 0, 40, 60});
  ExpectPlacement(b, {0, 70, 40, 60});
  ExpectPlacement(c, {0, 140, 60, 60});

  // Lower alignment, no expansion: the block sits at the bottom.
  layout->childForceExpandHeight = false;
  layout->childAlignment = TextAnchor::LowerRight;
  layout->RebuildLayoutImmediate();
  // The 140 high block starts at 200 - 140 = 60. Right alignment works per child: a begins at 100
  // - 40 = 60, the wider c at 100 - 60 = 40.
  ExpectPlacement(a, {60, 60, 40, 40});
  ExpectPlacement(c, {40, 160, 60, 40});
}

TEST_F(LayoutTest, AHorizontalGroupWithPaddingAndIgnoredChildren) {
  GameObject* group = Group({200, 50});
  auto* layout = group->AddComponent<HorizontalLayoutGroup>();
  // The first two numbers are the left and right padding and the third is the top, as the expected
  // 5, 3 and the width sum of 10 below show.
  layout->padding = {5, 5, 3, 2};
  layout->spacing = 4;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  GameObject* a = Child(group, "a", 30, 20);
  GameObject* ignored = Child(group, "ignored", 30, 20);
  // Unlike the hidden child of the vertical test, this one stays active; the flag alone takes it
  // out of the placement, the gaps and the size sums.
  ignored->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  GameObject* b = Child(group, "b", 50, 20);
  layout->RebuildLayoutImmediate();
  ExpectPlacement(a, {5, 3, 30, 20});
  // b starts after the left padding, a and one gap: 5 + 30 + 4 = 39.
  ExpectPlacement(b, {39, 3, 50, 20});
  EXPECT_EQ(layout->minWidth(), 10 + 4);  // children without minimum widths
  EXPECT_EQ(layout->preferredWidth(), 10 + 30 + 4 + 50);
}

TEST_F(LayoutTest, AGridFillsCellsFromItsStartCorner) {
  struct Case {
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    std::vector<Placement> cells;  // of the five children, in order
  };
  // Five children in six cells leave the last line short, which shows where filling begins and
  // which way it runs. From the upper right, the fourth child starts the second row at the right
  // edge again; from the lower left along the vertical axis, the second child sits above the
  // first.
  const std::vector<Case> cases = {
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
       {{0, 0, 10, 10}, {12, 0, 10, 10}, {24, 0, 10, 10}, {0, 12, 10, 10}, {12, 12, 10, 10}}},
      {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal,
       {{24, 0, 10, 10}, {12, 0, 10, 10}, {0, 0, 10, 10}, {24, 12, 10, 10}, {12, 12, 10, 10}}},
      {GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Vertical,
       {{0, 12, 10, 10}, {0, 0, 10, 10}, {12, 12, 10, 10}, {12, 0, 10, 10}, {24, 12, 10, 10}}},
  };
  for (const Case& c : cases) {
    // Exactly three columns and two rows fit: 3 × 10 + 2 × 2 = 34 and 2 × 10 + 2 = 22. With no
    // space left over, alignment cannot shift the cells.
    GameObject* group = Group({34, 22});
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->cellSize = {10, 10};
    grid->spacing = {2, 2};
    // The count is fixed along the axis being filled: three columns when filling rows, two rows
    // when filling columns.
    grid->constraint = c.axis == GridLayoutGroup::Axis::Horizontal ? GridLayoutGroup::Constraint::FixedColumnCount
                                                                   : GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = c.axis == GridLayoutGroup::Axis::Horizontal ? 3 : 2;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    std::vector<GameObject*> children;
    // The children state no preferred size, so the 10 × 10 they end up with comes from the cell
    // size.
    for (int i = 0; i < 5; ++i) children.push_back(Child(group, "c" + std::to_string(i), -1, -1));
    grid->RebuildLayoutImmediate();
    for (size_t i = 0; i < children.size(); ++i) ExpectPlacement(children[i], c.cells[i]);
  }
}

TEST_F(LayoutTest, AGridWithAZeroConstraintCountCountsOne) {
  GameObject* group = Group({100, 100});
  auto* grid = group->AddComponent<GridLayoutGroup>();
  grid->cellSize = {10, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 0;
  GameObject* a = Child(group, "a", -1, -1);
  GameObject* b = Child(group, "b", -1, -1);
  grid->RebuildLayoutImmediate();
  ExpectPlacement(a, {0, 0, 10, 10});
  // A count of 0 is treated as one column, so b goes below a instead of beside it, and the minimum
  // height covers two cells.
  ExpectPlacement(b, {0, 10, 10, 10});
  EXPECT_EQ(grid->minHeight(), 20);
}

TEST_F(LayoutTest, AFlowGroupBreaksRowsAtTheWorkingWidth) {
  GameObject* group = Group({100, 100});
  auto* flow = group->AddComponent<FlowLayoutGroup>();
  flow->SpacingX = 10;
  flow->SpacingY = 5;
  GameObject* a = Child(group, "a", 40, 10);
  GameObject* b = Child(group, "b", 50, 20);   // 40 + 10 + 50 = 100: still the first row
  GameObject* c = Child(group, "c", 120, 10);  // wider than the group: narrowed, a row of its own
  GameObject* d = Child(group, "d", 30, 10);
  flow->RebuildLayoutImmediate();
  ExpectPlacement(a, {0, 0, 40, 10});
  ExpectPlacement(b, {50, 0, 50, 20});
  // The second row starts below the tallest child of the first, 20 + 5 = 25, and c is cut from 120
  // to the group's 100. d no longer fits beside it and starts at 25 + 10 + 5 = 40, so the whole
  // content is 40 + 10 = 50 high.
  ExpectPlacement(c, {0, 25, 100, 10});
  ExpectPlacement(d, {0, 40, 30, 10});
  EXPECT_EQ(flow->preferredHeight(), 50);
  EXPECT_EQ(flow->minWidth(), 0);
}

TEST_F(LayoutTest, MarkedLayoutsAreRebuiltAfterTheLateUpdatesOncePerRoot) {
  GameObject* outer = Group({100, 300});
  auto* outerLayout = outer->AddComponent<VerticalLayoutGroup>();
  outerLayout->childForceExpandHeight = false;
  GameObject* inner = Child(outer, "inner", 100, 100);
  auto* innerLayout = inner->AddComponent<VerticalLayoutGroup>();
  innerLayout->childForceExpandHeight = false;
  GameObject* leaf = Child(inner, "leaf", 20, 30);
  // Adding the groups and children is enough to get them laid out in the next frame; no explicit
  // rebuild is asked for.
  Frames(1);
  // The leaf prefers a width of 20 but fills 100, because width expansion was left at its default;
  // only height expansion was turned off.
  ExpectPlacement(leaf, {0, 0, 100, 30});
  // A change deep inside marks the outermost group above it.
  leaf->GetComponent<LayoutElement>()->SetPreferredHeight(45);
  // The query also answers true for a rectangle below the marked group, not just for the group
  // itself.
  EXPECT_TRUE(LayoutRebuilder::IsMarked(Rect(leaf)));
  EXPECT_TRUE(LayoutRebuilder::IsMarked(Rect(outer)));
  // Marking moves nothing yet: the old height of 30 stands until the frame performs the rebuild
  // and clears the mark.
  ExpectPlacement(leaf, {0, 0, 100, 30});
  Frames(1);
  ExpectPlacement(leaf, {0, 0, 100, 45});
  EXPECT_FALSE(LayoutRebuilder::IsMarked(Rect(outer)));
  // A rectangle with no layout around it queues nothing.
  GameObject* alone = GameObject::CreateUI("Alone");
  LayoutRebuilder::MarkLayoutForRebuild(Rect(alone));
  EXPECT_FALSE(LayoutRebuilder::IsMarked(Rect(alone)));
}

// Counts the two hook calls, so a test can tell one call from none or from several.
class DimensionWatcher : public Component {
 public:
  int dimensionChanges = 0;
  int childrenChanges = 0;

 protected:
  void OnRectTransformDimensionsChange() override { ++dimensionChanges; }
  void OnTransformChildrenChanged() override { ++childrenChanges; }
};

TEST_F(LayoutTest, DimensionAndChildrenChangesReachEnabledComponents) {
  GameObject* parent = Group({100, 100});
  auto* parentWatch = parent->AddComponent<DimensionWatcher>();
  GameObject* stretched = GameObject::CreateUI("Stretched");
  stretched->transform()->SetParent(parent->transform(), false);
  Rect(stretched)->SetAnchorMin({0, 0});
  Rect(stretched)->SetAnchorMax({1, 1});
  // Added after the anchors are set, so the counter covers nothing but the parent's later resize.
  auto* stretchedWatch = stretched->AddComponent<DimensionWatcher>();
  GameObject* fixed = GameObject::CreateUI("Fixed");
  fixed->transform()->SetParent(parent->transform(), false);
  auto* fixedWatch = fixed->AddComponent<DimensionWatcher>();
  // The watcher was on the parent before either child arrived, so both attachments were counted.
  EXPECT_EQ(parentWatch->childrenChanges, 2);

  Rect(parent)->SetSizeDelta({150, 100});
  EXPECT_EQ(parentWatch->dimensionChanges, 1);
  EXPECT_EQ(stretchedWatch->dimensionChanges, 1);  // its size follows the parent
  EXPECT_EQ(fixedWatch->dimensionChanges, 0);      // a point-anchored child keeps its size
  Rect(parent)->SetSizeDelta({150, 100});          // no change, no call
  Rect(parent)->SetAnchoredPosition({5, 5});       // moving is no dimension change
  EXPECT_EQ(parentWatch->dimensionChanges, 1);
  parentWatch->SetEnabled(false);
  // The size really changes here, so the unchanged count shows that a disabled component is passed
  // over.
  Rect(parent)->SetSizeDelta({10, 10});
  EXPECT_EQ(parentWatch->dimensionChanges, 1);
  fixed->transform()->SetParent(nullptr, false);
  EXPECT_EQ(parentWatch->childrenChanges, 2);  // disabled
}

// The mode is set through static calls, not on an engine object, so the test ends by resetting it
// and checking that playing is on again.
TEST_F(LayoutTest, TheEditModeFlagTurnsPlayingOff) {
  EXPECT_TRUE(Application::isPlaying());
  Application::SetEditMode(true);
  EXPECT_FALSE(Application::isPlaying());
  EXPECT_TRUE(Application::IsEditMode());
  Application::ResetToDefaults();
  EXPECT_TRUE(Application::isPlaying());
}

}  // namespace
}  // namespace vyk::engine::testing
