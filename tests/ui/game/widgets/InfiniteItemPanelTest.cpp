// The infinite item panel: its instance count, the refresh arithmetic (relative position, index
// heads, shown and hidden instances), wrapping, limits and content size, scrolling to an entry,
// the path predicate, the viewport watcher, the runaway content, and the bound list view that
// feeds it.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/ScrollRect.h"
#include "tests/ui/game/widgets/WidgetFixture.h"
#include "ui/game/widgets/InfiniteItem.h"
#include "ui/game/widgets/InfiniteItemPanel.h"
#include "ui/game/widgets/InfiniteItemPanelUtil.h"
#include "ui/game/widgets/OnRectTransformChanged.h"

namespace vyk::quillon::testing {
namespace {

using library::Value;
using library::ValueDictionaryPtr;

// The defaults give the arithmetic used by most expectations below: a step is 50 + 10 = 60, and a
// viewport of 300 holds five steps. A test changes just the field it is about, so altering a
// default here shifts the expected numbers in every test that builds a panel from {}.
struct PanelSetup {
  bool vertical = true;
  engine::Vector2 viewport{100, 300};
  float minSizeReference = 50;
  float spacing = 10;
  int grid = 0;  // columns of a grid layout; 0 for a column or row layout
  engine::RectOffset padding;
  engine::ScrollRect::MovementType movement = engine::ScrollRect::MovementType::Elastic;
  int wrapAt = 0;
  bool inCanvas = true;
};

// Builds a scroll view with content, template and panel, and keeps pointers to the parts.
// MakePanel overwrites these pointers, so after a second call in the same test they name the
// newest panel, and anything a test held from the earlier one no longer matches them.
class InfiniteItemPanelTest : public WidgetFixture {
 protected:
  // The objects are built from the outside in: view, content, template, then panel. The panel is
  // returned with Init already called but without data, so a test can look at the bare instances
  // before it calls SetData.
  InfiniteItemPanel* MakePanel(const PanelSetup& pSetup) {
    engine::GameObject* canvasObject = pSetup.inCanvas ? MakeCanvas() : nullptr;
    view = MakeSized("Scroll", pSetup.viewport, canvasObject);
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->vertical = pSetup.vertical;
    scroll->horizontal = !pSetup.vertical;
    scroll->movementType = pSetup.movement;
    watcher = view->AddComponent<OnRectTransformChanged>();
    content = MakeSized("Content", pSetup.viewport, view);
    // Anchor and pivot sit on the edge where the list starts: top centre for a column, left middle
    // for a row. Position 0 therefore shows the start of the list, and later entries come into
    // view with a growing y or a falling x. The expected signs in all the scrolling tests rest on
    // this.
    const engine::Vector2 anchor = pSetup.vertical ? engine::Vector2{0.5f, 1} : engine::Vector2{0, 0.5f};
    RectOf(content)->SetAnchorMin(anchor);
    RectOf(content)->SetAnchorMax(anchor);
    RectOf(content)->SetPivot(anchor);
    RectOf(content)->SetAnchoredPosition({0, 0});
    scroll->SetContent(RectOf(content));

    engine::GameObject* templateObject = MakeSized("Entry", {50, 50}, canvasObject);
    templateObject->AddComponent<SceneModelContext>();
    templateObject->AddComponent<engine::CanvasGroup>();
    itemTemplate = templateObject->AddComponent<InfiniteItem>();
    itemTemplate->MinSizeReference = pSetup.minSizeReference;
    itemTemplate->Reset();
    // The listener holds its own shared pointer to the counter, so a later MakePanel gives the new
    // template a fresh counter without leaving the old listener with a dangling one. Copies of the
    // template count into the same number, which makes it the total over all instances of one
    // panel.
    switchCount = std::make_shared<int>(0);
    itemTemplate->OnSwitchData.AddPersistentListener(itemTemplate, [count = switchCount](InfiniteItem&) { ++*count; });
    // The template is only a pattern for the copies. It is switched off after it is fully set up,
    // and the instance count test checks that it stays so.
    templateObject->SetActive(false);

    engine::GameObject* panelObject = MakeSized("Panel", pSetup.viewport, content);
    // The panel object stays inactive until its scroll view, viewport, layout group and template
    // are assigned, so its activation finds them all in place.
    panelObject->SetActive(false);
    engine::LayoutGroup* group = nullptr;
    // A grid setting wins over the vertical flag when the layout group is chosen, but the flag
    // still sets the scroll direction and the anchors. The grid tests leave it at true, so their
    // rows run downwards.
    if (pSetup.grid > 0) {
      auto* grid = panelObject->AddComponent<engine::GridLayoutGroup>();
      grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
      grid->constraintCount = pSetup.grid;
      grid->spacing = {pSetup.spacing, pSetup.spacing};
      group = grid;
    } else if (pSetup.vertical) {
      auto* column = panelObject->AddComponent<engine::VerticalLayoutGroup>();
      column->spacing = pSetup.spacing;
      group = column;
    } else {
      auto* row = panelObject->AddComponent<engine::HorizontalLayoutGroup>();
      row->spacing = pSetup.spacing;
      group = row;
    }
    group->padding = pSetup.padding;
    panel = panelObject->AddComponent<InfiniteItemPanel>();
    panel->Scroll = scroll;
    panel->ViewportRect = RectOf(view);
    panel->PanelLayoutGroup = group;
    panel->Template = itemTemplate;
    panel->WrapAtCount = pSetup.wrapAt;
    panelObject->SetActive(true);
    panel->Init();
    return panel;
  }

  // Each entry carries its own position under "Index", so EntryOf can read back from an instance
  // which entry the panel gave it.
  static std::vector<ValueDictionaryPtr> Entries(int pCount) {
    std::vector<ValueDictionaryPtr> entries;
    for (int i = 0; i < pCount; ++i) entries.push_back(Dict({{"Index", Value(i)}}));
    return entries;
  }
  std::vector<InfiniteItem*> Instances() const { return panel->Collection()->Items(); }
  // The entry an instance shows (-1 for an empty one) and whether it is shown.
  static int EntryOf(InfiniteItem* pItem) {
    const auto& board = pItem->ModelContext->Blackboard();
    const auto found = board.find("Index");
    return found == board.end() ? -1 : found->second.ToInt32();
  }
  // Being shown is judged by the canvas group's alpha, not by the object's active state. A hidden
  // instance stays in the collection and keeps its index.
  static bool Shown(InfiniteItem* pItem) { return pItem->ItemCanvasGroup->alpha() == 1; }
  // Axis 0 is x and axis 1 is y. The value is the panel's own offset, called rel in the notes
  // below, and not the position of the content.
  float PanelAlong(int pAxis) const { return InfiniteItemPanelUtil::GetAlongAxis(RectOf(panel->gameObject()), pAxis); }

  engine::GameObject* view = nullptr;
  engine::GameObject* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  OnRectTransformChanged* watcher = nullptr;
  InfiniteItem* itemTemplate = nullptr;
  InfiniteItemPanel* panel = nullptr;
  std::shared_ptr<int> switchCount;
};

// The count is the viewport length divided by the step, rounded up, plus 2, times the entries per
// step. 290 / 60 = 4.83 gives 5 + 2 = 7, and a grid of three gives 7 x 3 = 21. Without a canvas
// the length counts as 0, which leaves just the 2 spare ones.
TEST_F(InfiniteItemPanelTest, TheInstancesCoverTheViewportWithASpareStepOnEachSide) {
  struct Case {
    engine::Vector2 viewport;
    float reference;
    float spacing;
    int grid;
    bool inCanvas;
    float step;
    int instances;
  };
  const std::vector<Case> cases = {
      {{100, 300}, 50, 10, 0, true, 60, 7},   // 5 steps + 2
      {{100, 300}, 2, 0, 0, true, 10, 32},    // the smallest step is 10
      {{100, 290}, 50, 10, 0, true, 60, 7},   // ceil(4.83) + 2
      {{100, 300}, 50, 10, 0, false, 60, 2},  // outside any canvas: size 0
      {{100, 300}, 50, 10, 3, true, 60, 21},  // three per step
  };
  for (const Case& c : cases) {
    PanelSetup setup;
    setup.viewport = c.viewport;
    setup.minSizeReference = c.reference;
    setup.spacing = c.spacing;
    setup.grid = c.grid;
    setup.inCanvas = c.inCanvas;
    MakePanel(setup);
    EXPECT_FLOAT_EQ(panel->ScrollingAxis()->MinItemSize, c.step) << c.reference;
    EXPECT_EQ(panel->GetInstanceCount(), c.instances) << c.reference << " " << c.viewport.y;
    EXPECT_EQ(static_cast<int>(Instances().size()), c.instances);
    EXPECT_FALSE(itemTemplate->gameObject()->activeSelf()) << "the template stays inactive";
    // Before SetData there is nothing to show, so a fresh copy must not flash the template's look
    // on screen.
    for (InfiniteItem* item : Instances()) EXPECT_FALSE(Shown(item)) << "copies start hidden";
  }
}

// The panel follows the content in whole steps. With p the content position and m the remainder of
// p / 60, its offset is m - p + 60. At p = 150, m is 30 and the offset -60, so the instances stay
// on step boundaries while the content itself moves smoothly.
TEST_F(InfiniteItemPanelTest, AVerticalPanelRefreshesEveryInstanceFromTheEntryThatFallsOnIt) {
  MakePanel({});
  panel->SetData(Entries(10));
  std::vector<InfiniteItem*> items = Instances();
  ASSERT_EQ(items.size(), 7u);
  // At position 0: rel = 60, the absolute head -1: the first instance is hidden.
  EXPECT_FLOAT_EQ(PanelAlong(1), 60);
  EXPECT_FALSE(Shown(items[0]));
  EXPECT_EQ(EntryOf(items[0]), -1);
  // The head is -1, so instance i shows entry i - 1. The six instances after the first show
  // entries 0 to 5.
  for (size_t i = 1; i < items.size(); ++i) {
    EXPECT_TRUE(Shown(items[i])) << i;
    EXPECT_EQ(EntryOf(items[i]), static_cast<int>(i) - 1) << i;
  }
  // The content length fits the data: 10 x 60 - 10.
  EXPECT_FLOAT_EQ(RectOf(content)->rect().height, 590);
  // The limit is the content length less the viewport: 590 - 300 = 290. At that position the last
  // entry's end meets the viewport's end.
  EXPECT_FLOAT_EQ(panel->ScrollingAxis()->TopLimit, 600 - 300 - 10);

  // Scrolled to 150 (moved by code: the scroll view raises its value change at the next frame):
  // rel = 30 - 150 + 60 = -60, the absolute head 1.
  RectOf(content)->SetAnchoredPosition({0, 150});
  Frames(1);
  EXPECT_FLOAT_EQ(PanelAlong(1), -60);
  EXPECT_EQ(EntryOf(items[0]), 1);
  EXPECT_EQ(EntryOf(items[1]), 2);
  EXPECT_TRUE(Shown(items[0]));

  // Near the end: entries beyond the data are hidden.
  RectOf(content)->SetAnchoredPosition({0, 290});
  Frames(1);
  items = Instances();
  int shown = 0;
  for (InfiniteItem* item : items) {
    if (Shown(item)) {
      ++shown;
      EXPECT_LT(EntryOf(item), 10);
    } else {
      EXPECT_EQ(EntryOf(item), -1);
    }
  }
  EXPECT_EQ(EntryOf(items[0]), 3);  // rel = 50 - 290 + 60 = -180: the head is 3
  EXPECT_EQ(shown, 7);
}

// A row mirrors the column's signs: the spare step is subtracted instead of added, and the
// content's range is -290 to 0 instead of 0 to 290. A change to the column arithmetic needs its
// mirrored counterpart here.
TEST_F(InfiniteItemPanelTest, AHorizontalPanelMovesLeftToRevealLaterEntries) {
  PanelSetup setup;
  setup.vertical = false;
  setup.viewport = {300, 100};
  MakePanel(setup);
  panel->SetData(Entries(10));
  EXPECT_FLOAT_EQ(PanelAlong(0), -60) << "m - p - step at position 0";
  EXPECT_FALSE(Shown(Instances()[0]));
  EXPECT_FLOAT_EQ(panel->ScrollingAxis()->BottomLimit, 300 - 600 + 10);
  EXPECT_FLOAT_EQ(panel->ScrollingAxis()->TopLimit, 0);
  RectOf(content)->SetAnchoredPosition({-150, 0});
  Frames(1);
  // m = -30: rel = -30 + 150 - 60 = 60, k = 1.
  EXPECT_FLOAT_EQ(PanelAlong(0), 60);
  EXPECT_EQ(EntryOf(Instances()[0]), 1);
}

// The absolute head of a column is -rel / 60, rounded and multiplied by the entries per step. The
// relative head is that number modulo the count, brought into 0 to count - 1. For rel 180 and four
// entries: -3, then 1. With no data it is 0, which avoids a division by zero.
TEST_F(InfiniteItemPanelTest, IndexHeadsRoundHalvesToEvenAndWrapNonNegative) {
  PanelSetup setup;
  MakePanel(setup);
  const InfiniteItemPanelAxisInfo& axis = *panel->ScrollingAxis();
  struct Case {
    float rel;
    int count;
    int setCount;
    int absolute;
    int relative;
  };
  // The halves matter because 1.5 and 2.5 both round to 2, while rounding halves upwards would
  // give 2 and 3. In the row with three per step, -120 is two steps, so the head is 2 x 3 = 6.
  const std::vector<Case> cases = {
      {60, 10, 1, -1, 9},     // -1 step
      {-60, 10, 1, 1, 1},
      {-90, 10, 1, 2, 2},     // 1.5 rounds to 2
      {-150, 10, 1, 2, 2},    // 2.5 rounds to 2
      {-210, 10, 1, 4, 4},    // 3.5 rounds to 4
      {-660, 10, 1, 11, 1},   // beyond the data
      {60, 0, 1, -1, 0},      // no data
      {-120, 7, 3, 6, 6},     // three per step
      {180, 4, 1, -3, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InfiniteItemPanelUtil::FindAbsoluteIndexHead(c.rel, c.count, 60, axis, c.setCount), c.absolute) << c.rel;
    EXPECT_EQ(InfiniteItemPanelUtil::FindRelativeIndexHead(c.rel, c.count, 60, axis, c.setCount), c.relative) << c.rel;
  }
}

// A panel wraps when WrapAtCount is at least 1 and the data holds at least that many entries. With
// 4, three entries do not wrap and four do. Zero and negative values turn wrapping off, however
// long the list is.
TEST_F(InfiniteItemPanelTest, WrappingRepeatsTheEntriesInBothDirections) {
  struct Case {
    int wrapAt;
    int count;
    bool wraps;
  };
  const std::vector<Case> cases = {{1, 1, true}, {1, 3, true}, {0, 50, false}, {-2, 50, false}, {4, 3, false}, {4, 4, true}};
  for (const Case& c : cases) {
    PanelSetup setup;
    setup.wrapAt = c.wrapAt;
    setup.movement = engine::ScrollRect::MovementType::Unrestricted;
    MakePanel(setup);
    panel->SetData(Entries(c.count));
    EXPECT_EQ(panel->IsWrapping(), c.wraps) << c.wrapAt << " " << c.count;
    InfiniteItem* first = Instances()[0];
    EXPECT_EQ(Shown(first), c.wraps) << "the instance before the first entry shows only when wrapping";
    if (c.wraps) {
      // The head is -1 at position 0, and -1 modulo the count is the last entry. A single entry is
      // its own predecessor: -1 mod 1 = 0.
      EXPECT_EQ(EntryOf(first), c.count - 1);
    }
  }
  PanelSetup setup;
  setup.wrapAt = 4;
  setup.movement = engine::ScrollRect::MovementType::Unrestricted;
  MakePanel(setup);
  panel->SetData(Entries(4));
  std::vector<int> shown;
  for (InfiniteItem* item : Instances()) shown.push_back(EntryOf(item));
  // Seven instances starting at head -1 run through four entries: -1 mod 4 = 3, then 0, 1, 2, 3
  // and round again to 0 and 1. The same entry may thus be on two instances at once.
  EXPECT_EQ(shown, (std::vector<int>{3, 0, 1, 2, 3, 0, 1}));
  RectOf(content)->SetAnchoredPosition({0, -300});  // far above the start: still entries
  Frames(1);
  for (InfiniteItem* item : Instances()) EXPECT_TRUE(Shown(item));
  EXPECT_EQ(EntryOf(Instances()[0]), 2) << "rel 360: k = -6, -6 mod 4 = 2";
}

TEST_F(InfiniteItemPanelTest, AnEmptyListHidesEveryInstanceAndTheContentIsThePaddingAlone) {
  PanelSetup setup;
  setup.padding.top = 5;
  setup.padding.bottom = 7;
  MakePanel(setup);
  // The panel is filled first, so that the empty list has to clear instances that were really
  // showing something.
  panel->SetData(Entries(3));
  panel->SetData({});
  for (InfiniteItem* item : Instances()) {
    EXPECT_FALSE(Shown(item));
    EXPECT_TRUE(item->ModelContext->Blackboard().empty());
  }
  // 5 + 7 = 12. The formula for a filled list would subtract one spacing and give 0 x 60 - 10 + 12
  // = 2, so an empty list needs its own case.
  EXPECT_FLOAT_EQ(RectOf(content)->rect().height, 12);

  PanelSetup unrestricted;
  unrestricted.movement = engine::ScrollRect::MovementType::Unrestricted;
  MakePanel(unrestricted);
  panel->SetData(Entries(20));
  // Twenty entries would need 20 x 60 - 10 = 1190, yet the content keeps the length it was made
  // with.
  EXPECT_FLOAT_EQ(RectOf(content)->rect().height, 300) << "an unrestricted view keeps its content size";
}

// The switch counter shows how much work a refresh does. Hidden instances count too: at position 0
// the first of the seven shows nothing, and the total is still 7.
TEST_F(InfiniteItemPanelTest, ASecondRefreshAtTheSamePlaceDoesNothingUntilDataOrViewportChange) {
  MakePanel({});
  panel->SetData(Entries(10));
  const int afterData = *switchCount;
  EXPECT_EQ(afterData, 7) << "every instance is refilled";
  // The position has not moved since SetData, so the same head comes out and no instance is filled
  // again. This matters because the scroll view can report a value change many times on one step.
  panel->OnUpdatedScroll({});
  EXPECT_EQ(*switchCount, afterData);
  panel->AppendData(Entries(2));
  // The head is unchanged here as well, but new data must get past that shortcut, or instances
  // would go on showing the old list.
  EXPECT_EQ(*switchCount, afterData + 7);
  EXPECT_EQ(panel->DataList().size(), 12u);

  // 600 / 60 = 10 steps plus 2 gives 12 instances. The watcher on the view brings the resize to
  // the panel, which is why a frame must pass first. The counter rises by exactly 12, so a resize
  // that refilled the instances twice would fail.
  RectOf(view)->SetSizeDelta({100, 600});  // the viewport grows: 10 + 2 instances
  Frames(1);
  EXPECT_EQ(panel->GetInstanceCount(), 12);
  EXPECT_EQ(Instances().size(), 12u);
  EXPECT_EQ(*switchCount, afterData + 7 + 12);
}

// An unrestricted scroll view does not hold its content back by itself, so the panel has to do it.
// For ten entries the range is 0 to 290: 5000 is brought back to 290 and -70 to 0.
TEST_F(InfiniteItemPanelTest, AnUnrestrictedPanelThatDoesNotWrapStaysWithinItsLimits) {
  PanelSetup setup;
  setup.movement = engine::ScrollRect::MovementType::Unrestricted;
  MakePanel(setup);
  panel->SetData(Entries(10));
  // A speed is set first so that the check below can see it being stopped. If it were left
  // running, it would push the content past the limit again in the next frame.
  scroll->SetVelocity({0, 300});
  RectOf(content)->SetAnchoredPosition({0, 5000});
  Frames(1);
  EXPECT_FLOAT_EQ(RectOf(content)->anchoredPosition().y, panel->ScrollingAxis()->TopLimit);
  EXPECT_EQ(scroll->velocity().y, 0) << "the motion stops";
  RectOf(content)->SetAnchoredPosition({0, -70});
  Frames(1);
  EXPECT_FLOAT_EQ(RectOf(content)->anchoredPosition().y, 0);
}

// The bound is 2^31, and reaching it exactly already counts as too far, as the first case shows.
// Around that size neighbouring floats are 256 apart, so steps of 60 can no longer be told from
// each other.
TEST_F(InfiniteItemPanelTest, ARunawayContentIsBroughtBack) {
  struct Case {
    engine::ScrollRect::MovementType movement;
    int wrapAt;
    float position;
  };
  const std::vector<Case> cases = {
      {engine::ScrollRect::MovementType::Unrestricted, 1, 2147483648.0f},
      {engine::ScrollRect::MovementType::Unrestricted, 1, -3.0e9f},
      {engine::ScrollRect::MovementType::Unrestricted, 1, 1.0e12f},
  };
  for (const Case& c : cases) {
    PanelSetup setup;
    setup.movement = c.movement;
    // Wrapping is needed here, because a panel that does not wrap would be pulled back by its
    // limits long before it got this far.
    setup.wrapAt = c.wrapAt;
    MakePanel(setup);
    panel->SetData(Entries(5));
    RectOf(content)->SetAnchoredPosition({0, c.position});
    Frames(1);
    const float y = RectOf(content)->localPosition().y;
    EXPECT_LT(std::fabs(y), 2147483648.0f) << c.position;
    EXPECT_EQ(scroll->normalizedPosition().x, 0);
    // Being back in range is not enough: every instance must also hold an entry again, so the
    // heads are worked out from the new position.
    for (InfiniteItem* item : Instances()) EXPECT_GE(EntryOf(item), 0) << "a wrapping panel keeps showing entries";
  }
  PanelSetup just;
  just.movement = engine::ScrollRect::MovementType::Unrestricted;
  just.wrapAt = 1;
  MakePanel(just);
  panel->SetData(Entries(5));
  RectOf(content)->SetAnchoredPosition({0, 2.0e9f});  // below 2^31: left alone
  Frames(1);
  EXPECT_FLOAT_EQ(RectOf(content)->anchoredPosition().y, 2.0e9f);
}

// The target for a column is padding + step index x 60 - listNormal x viewport + itemNormal x 60.
// The first normal picks a point of the viewport and the second a point of the entry, both from 0
// at the start to 1 at the end.
TEST_F(InfiniteItemPanelTest, ScrollingToAnEntryBringsItsPointToTheViewportsPoint) {
  PanelSetup grid;
  grid.grid = 3;
  MakePanel(grid);
  panel->SetData(Entries(7));
  EXPECT_EQ(panel->ItemsAlongScrollAxis(), 3);
  // The axis counts steps, not entries: 7 / 3 rounded up is 3. Likewise entry 5 is on step 5 / 3 =
  // 1 in whole numbers, hence the target of 60.
  EXPECT_EQ(panel->ScrollingAxis()->lastDataCount, 3) << "7 entries in rows of 3";
  scroll->SetVelocity({0, 100});
  panel->SetScrollToDataIndex(5, 0, 0);
  EXPECT_FLOAT_EQ(RectOf(content)->anchoredPosition().y, 60) << "entry 5 is on step 1";
  EXPECT_EQ(scroll->velocity().y, 0);

  PanelSetup column;
  column.padding.top = 4;
  MakePanel(column);
  panel->SetData(Entries(20));
  struct Case {
    int index;
    float listNormal;
    float itemNormal;
    float target;
  };
  // The middle row centres entry 3: 4 + 180 - 150 + 30 = 64. The last one puts the end of entry 10
  // on the end of the viewport: 4 + 600 - 300 + 60 = 364.
  const std::vector<Case> cases = {
      {3, 0, 0, 4 + 180},
      {3, 0.5f, 0.5f, 4 + 180 - 150 + 30},
      {10, 1, 1, 4 + 600 - 300 + 60},
  };
  for (const Case& c : cases) {
    panel->SetScrollToDataIndex(c.index, c.listNormal, c.itemNormal);
    EXPECT_FLOAT_EQ(RectOf(content)->anchoredPosition().y, c.target) << c.index;
  }
  // 33 is not the target of any entry, so a jump by mistake would show. The index 20 equals the
  // count and is the first one past the end.
  RectOf(content)->SetAnchoredPosition({0, 33});
  for (int index : {-1, 20, 99}) {
    panel->SetScrollToDataIndex(index, 0, 0);
    EXPECT_FLOAT_EQ(RectOf(content)->anchoredPosition().y, 33) << index;
  }
  const auto match = InfiniteItemPanelUtil::ConstructExistsByPathAndReferenceFunc("Name", "seven");
  panel->SetData({Dict({{"Name", Value(std::string("one"))}}), Dict({{"Name", Value(std::string("seven"))}})});
  EXPECT_TRUE(panel->HasDataMatch(match));
  panel->ScrollToDataMatch(match, 0, 0);
  // "seven" is the second entry, index 1, so the padding of 4 and one step of 60 lead to it.
  EXPECT_FLOAT_EQ(RectOf(content)->anchoredPosition().y, 4 + 60);
  RectOf(content)->SetAnchoredPosition({0, 0});
  panel->ScrollToDataMatch(InfiniteItemPanelUtil::ConstructExistsByPathAndReferenceFunc("Name", "eight"), 0, 0);
  EXPECT_FLOAT_EQ(RectOf(content)->anchoredPosition().y, 0) << "no match leaves the position";
  panel->SetData({});
  EXPECT_FALSE(panel->HasDataMatch(match));
}

// For a row the target is -60 x index + listNormal x 300, then held within the limits. Entry 9
// asks for -540 and gets -290; entry 2 at the centre asks for -120 + 150 = 30 and gets 0; entry 5
// at the centre gets -150 unchanged.
TEST_F(InfiniteItemPanelTest, AHorizontalPanelScrollsLeftToAnEntryWithinItsLimits) {
  struct Case {
    int index;
    float listNormal;
    float x;
  };
  // Limits -290 to 0 for ten entries of 60 in a 300-wide viewport.
  const std::vector<Case> cases = {{3, 0, -180}, {0, 1, 0}, {9, 0, -290}, {2, 0.5f, 0}, {5, 0.5f, -150}};
  PanelSetup setup;
  setup.vertical = false;
  setup.viewport = {300, 100};
  MakePanel(setup);
  panel->SetData(Entries(10));
  for (const Case& c : cases) {
    panel->SetScrollToDataIndex(c.index, c.listNormal, 0);
    EXPECT_FLOAT_EQ(RectOf(content)->anchoredPosition().x, c.x) << c.index;
  }
}

// Each part of the path but the last must lead to a dictionary, and the last to a text that equals
// the reference exactly, case included. A missing key, a number or a text met too early means no
// match and not an error.
TEST_F(InfiniteItemPanelTest, ThePathPredicateFollowsKeysThroughNestedDictionaries) {
  struct Case {
    std::string path;
    ValueDictionaryPtr entry;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"a/b", Dict({{"a", Value(Dict({{"b", Value(std::string("x"))}}))}}), true},
      {"a/b", Dict({{"a", Value(Dict({{"b", Value(5)}}))}}), false},          // a number
      {"a/b", Dict({{"a", Value(std::string("x"))}}), false},                  // a text before the end
      {"a/b", Dict({{"a", Value(Dict({{"c", Value(std::string("x"))}}))}}), false},
      {"a/b", Dict({{"a", Value(Dict({{"b", Value(std::string("X"))}}))}}), false},  // ordinal
      {"a/b", Dict({{"a", Value(Dict({{"b", Value()}}))}}), false},           // none
      {"a", Dict({{"a", Value(std::string("x"))}}), true},
      {"", Dict({{"", Value(std::string("x"))}}), false},                      // no keys: never
      {"a/b/c", Dict({{"a", Value(Dict({{"b", Value(Dict({{"c", Value(std::string("x"))}}))}}))}}), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InfiniteItemPanelUtil::ConstructExistsByPathAndReferenceFunc(c.path, "x")(c.entry), c.matches) << c.path;
  }
  // An entry may be null, and the predicate answers false for it, so a search can run over a list
  // that has gaps.
  EXPECT_FALSE(InfiniteItemPanelUtil::ConstructExistsByPathAndReferenceFunc("a", "x")(nullptr));
}

// Rotation and scale are compared once a frame against the values of the frame before, and only
// when IsCheckingRotAndScale is set. Each change is reported once: the frame after the scaling
// brings nothing new.
TEST_F(InfiniteItemPanelTest, TheViewportWatcherReportsSizeChangesAndOnlyLaterRotationOrScale) {
  engine::GameObject* object = MakeSized("Watched", {10, 10});
  auto* watched = object->AddComponent<OnRectTransformChanged>();
  watched->IsCheckingRotAndScale = true;
  std::vector<engine::RectTransform*> reports;
  watched->ChangedEvent.AddListener([&](engine::RectTransform* pRect) { reports.push_back(pRect); });
  Frames(1);
  EXPECT_TRUE(reports.empty()) << "the first check only records";
  object->transform()->SetLocalScale({2, 2, 2});
  Frames(1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], RectOf(object));
  Frames(1);
  EXPECT_EQ(reports.size(), 1u);
  object->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 30));
  Frames(1);
  EXPECT_EQ(reports.size(), 2u);
  RectOf(object)->SetSizeDelta({20, 10});
  Frames(1);
  EXPECT_EQ(reports.size(), 3u);
  // Nothing about the rectangle differs here; MarkChanged alone is enough to get a report in the
  // next frame.
  watched->MarkChanged();
  Frames(1);
  EXPECT_EQ(reports.size(), 4u);
}

// The panel listens to two objects that outlive it, so it has to take its listeners off both. The
// scroll view's count is compared with its earlier value, since others may listen there, while the
// watcher must end with none.
TEST_F(InfiniteItemPanelTest, ADestroyedPanelLeavesTheScrollViewAndTheWatcher) {
  MakePanel({});
  panel->SetData(Entries(10));
  const int listeners = scroll->onValueChanged.listenerCount();
  engine::DestroyImmediate(panel->gameObject());
  EXPECT_EQ(scroll->onValueChanged.listenerCount(), listeners - 1);
  EXPECT_EQ(watcher->ChangedEvent.listenerCount(), 0);
  // Moving the content and resizing the view are the two events the panel used to answer. A
  // listener left behind would be called in these frames with a panel that is gone.
  RectOf(content)->SetAnchoredPosition({0, 120});
  RectOf(view)->SetSizeDelta({100, 400});
  Frames(2);  // nothing calls into the destroyed panel
}

// Data takes the whole path here: a list set under "Heroes" in the context on the content reaches
// the view on the panel object below it, which hands the entries to the panel. No test code calls
// SetData.
TEST_F(InfiniteItemPanelTest, TheBoundListViewFeedsThePanelFromItsModelKey) {
  MakePanel({});
  engine::GameObject* owner = panel->gameObject();
  auto* context = content->AddComponent<SceneModelContext>();  // the window's context above the list
  // The owner is switched off while the view gets its key, so the view becomes active with the key
  // already known.
  owner->SetActive(false);
  auto* listView = owner->AddComponent<UICollectionInfiniteView>();
  listView->Key = "Heroes";
  listView->QuickSetup();
  owner->SetActive(true);
  auto list = std::make_shared<library::ValueList>();
  for (int i = 0; i < 4; ++i) list->push_back(Value(Dict({{"Index", Value(i)}})));
  context->SetValue("Heroes", Value(list));
  Frames(1);
  EXPECT_EQ(panel->DataList().size(), 4u);
  EXPECT_EQ(EntryOf(Instances()[1]), 0);
  EXPECT_EQ(EntryOf(Instances()[4]), 3);
  // With four entries and head -1, instance 5 falls on entry 4, one past the end.
  EXPECT_FALSE(Shown(Instances()[5]));
}

}  // namespace
}  // namespace vyk::quillon::testing
