// The item bar: its measures and focus positions, the nearest item to a released strip, the glide,
// the focus states, drags through the scroll view, the transition and the example items.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Random.h"
#include "platform/engine/ScrollRect.h"
#include "tests/ui/game/widgets/WidgetFixture.h"
#include "ui/game/widgets/ExampleBarItem.h"
#include "ui/game/widgets/ItemBarExampleUI.h"
#include "ui/game/widgets/ItemBarTransition.h"
#include "ui/game/widgets/ItemBarUI.h"

namespace vyk::quillon::testing {
namespace {

// An item that notes the focus state it was last given.
class NotedItem final : public engine::Cloneable<NotedItem>, public IBarItem {
 public:
  engine::Transform* GetContentRoot() override { return transform(); }
  void SetInFocus(bool pIsInFocus, bool pAreAnyInFocus, int pDirection) override {
    inFocus = pIsInFocus;
    anyInFocus = pAreAnyInFocus;
    direction = pDirection;
    ++calls;
  }
  bool inFocus = false;
  bool anyInFocus = false;
  int direction = 99;
  int calls = 0;
};

// A null item is a real message here: the bar sends it when a drag begins and no item is in focus
// any more.
class NotedPanel final : public engine::Cloneable<NotedPanel>, public IBarFocusItem {
 public:
  void SetFocusedItem(IBarItem* pItem) override {
    focused = pItem;
    ++calls;
  }
  IBarItem* focused = nullptr;
  int calls = 0;
};

class ItemBarTest : public WidgetFixture {
 protected:
  // A square screen makes the canvas 1920 wide and the padding 1010; a spacing of 103 between five
  // items gives a scrollable width of 2 x 1010 + 4 x 103 - 1920 = 512, so every focus position
  // (50 + 103 i) / 512 is exact in floats.
  void SetUp() override {
    WidgetFixture::SetUp();
    // The resolution must be set before a bar wakes, because the bar takes its measures then. The
    // canvas width is 1920 x width / height, so a square screen gives 1920.
    engine::Screen::SetResolution(1920, 1920);
  }

  // The root stays inactive until all references are set, so the bar wakes with everything it
  // measures. Items are appended to the fixture's list, so a test should call this once; a second
  // call would leave ten of them. Passing false leaves the bar asleep for tests of what happens
  // earlier.
  ItemBarUI* MakeBar(bool pActive = true) {
    engine::GameObject* root = MakeSized("Bar", {1920, 300});
    root->SetActive(false);
    scroll = root->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    engine::GameObject* content = MakeSized("Strip", {100, 300}, root);
    scroll->SetContent(RectOf(content));
    group = content->AddComponent<engine::HorizontalLayoutGroup>();
    group->spacing = 103;
    engine::GameObject* focus = MakeSized("Focus", {10, 10}, root);
    // Both anchors at 0.5 put the focus in the middle of the bar, which is where the bar reads its
    // focus position of 0.5 from.
    RectOf(focus)->SetAnchorMin({0.5f, 0});
    RectOf(focus)->SetAnchorMax({0.5f, 1});
    engine::GameObject* panelObject = MakeUI("FocusPanel", root);
    panel = panelObject->AddComponent<NotedPanel>();
    bar = root->AddComponent<ItemBarUI>();
    bar->ScrollRectangle = scroll;
    bar->BarLayoutGroup = group;
    bar->FocusRoot = RectOf(focus);
    bar->FocusItem = panelObject;
    bar->ReboundSpeed = 512;  // one normalised unit per second
    for (int i = 0; i < 5; ++i) items.push_back(MakeUI("Item" + std::to_string(i), content)->AddComponent<NotedItem>());
    if (pActive) root->SetActive(true);
    return bar;
  }
  // Item i lies 1010 + 103 i from the strip's left end. Less the half width of 960 that leaves 50
  // + 103 i, and 512 is the scrollable width. Item 2 comes out at 256 / 512 = 0.5. Dividing by a
  // power of two loses nothing, so tests may compare with EXPECT_EQ.
  static float Position(int i) { return static_cast<float>(50 + 103 * i) / 512.0f; }

  ItemBarUI* bar = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::HorizontalLayoutGroup* group = nullptr;
  NotedPanel* panel = nullptr;
  std::vector<NotedItem*> items;
};

TEST_F(ItemBarTest, WakeUpMeasuresTheCanvasPadsTheStripAndPlacesEveryItemAtItsFocusPosition) {
  MakeBar();
  EXPECT_FLOAT_EQ(bar->canvasWidth, 1920);
  EXPECT_EQ(bar->paddingAmount, 1010);
  EXPECT_EQ(group->padding.left, 1010);
  EXPECT_EQ(group->padding.right, 1010);
  EXPECT_FLOAT_EQ(bar->focusPosition, 0.5f);
  EXPECT_TRUE(bar->ItemFocusPositions.empty()) << "no list yet: the empty list";

  bar->SetItemList(items, 2);
  ASSERT_EQ(bar->ItemFocusPositions.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bar->ItemFocusPositions[static_cast<size_t>(i)], Position(i)) << i;
  // The speed is turned from canvas units into normalised ones by the scrollable width: 512 / 512
  // = 1.
  EXPECT_FLOAT_EQ(bar->reboundSpeedNormal, 1.0f);
  EXPECT_EQ(bar->ScrollPosition(), Position(2));
  EXPECT_EQ(panel->focused, items[2]);
  // The direction tells an item on which side of the focused one it lies: -1 to the left, 1 to the
  // right, 0 for the focused item itself.
  const int expected[5] = {-1, -1, 0, 1, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(items[static_cast<size_t>(i)]->inFocus, i == 2) << i;
    EXPECT_TRUE(items[static_cast<size_t>(i)]->anyInFocus) << i;
    EXPECT_EQ(items[static_cast<size_t>(i)]->direction, expected[i]) << i;
  }
}

// The item is chosen at the moment of release, and the glide then leads there. The focus panel
// learns of it only on arrival, so FocusChild and the panel's item differ in between.
TEST_F(ItemBarTest, AReleasedStripGlidesToTheNearestItemATieGoingLeft) {
  struct Case {
    float release;
    int nearest;
  };
  // The tie cases are true ties, as the positions and their half-way points are exact: between
  // items 0 and 1 it is 101.5 / 512. Releases beyond the outer items, such as 0 or 1, go to the
  // nearest end item.
  const std::vector<Case> cases = {
      {0.0f, 0},                                   // beyond the left end
      {Position(0), 0},                            // on the first
      {(Position(0) + Position(1)) / 2, 0},        // exactly half-way: the left one
      {(Position(0) + Position(1)) / 2 + 0.001f, 1},
      {Position(1) + 0.01f, 1},
      {(Position(2) + Position(3)) / 2, 2},
      {Position(4), 4},
      {1.0f, 4},                                   // beyond the right end
  };
  MakeBar();
  bar->SetItemList(items, 0);
  for (const Case& c : cases) {
    // Every case starts from a strip at rest on item 0, so that the result of one release does not
    // carry over into the next.
    bar->SetToChild(0);
    // The drag goes in through the scroll view and not through the bar, which also proves that the
    // bar listens to the scroll view's drag events.
    scroll->OnBeginDrag(engine::PointerEventData{});
    EXPECT_TRUE(bar->isDragging);
    EXPECT_EQ(panel->focused, nullptr) << "no item is focused while the finger moves the strip";
    EXPECT_FALSE(items[0]->anyInFocus);
    scroll->SetHorizontalNormalizedPosition(c.release);
    scroll->OnEndDrag(engine::PointerEventData{});
    EXPECT_FALSE(bar->isDragging);
    EXPECT_TRUE(bar->IsMovingIntoFocus);
    EXPECT_EQ(bar->FocusChild, c.nearest) << c.release;
    // At one unit per second the longest glide in the table is half a spacing, 51.5 / 512 or about
    // 0.1, so it takes about a tenth of a second.
    Frames(20);
    EXPECT_FALSE(bar->IsMovingIntoFocus) << c.release;
    EXPECT_EQ(bar->ScrollPosition(), Position(c.nearest)) << c.release;
    EXPECT_EQ(panel->focused, items[static_cast<size_t>(c.nearest)]) << c.release;
  }
}

TEST_F(ItemBarTest, TheGlideMovesOneFrameStepAtATimeAndArrivesWhenTheStepCoversTheRest) {
  MakeBar();
  bar->SetItemList(items, 0);
  scroll->OnBeginDrag(engine::PointerEventData{});
  // The release is at 0.75. Item 3 at 0.701 is 0.049 away and item 4 at 0.902 is 0.152 away, so
  // the strip has to glide to the left.
  scroll->SetHorizontalNormalizedPosition(Position(2) + 0.25f);
  scroll->OnEndDrag(engine::PointerEventData{});
  ASSERT_EQ(bar->FocusChild, 3);  // 0.694 + ... nearer to item 3
  const float start = bar->ScrollPosition();
  const float goal = Position(3);
  Frames(1, 0.01f);  // a step of 0.01
  EXPECT_NEAR(bar->ScrollPosition(), start - 0.01f, 1e-6);
  EXPECT_TRUE(bar->IsMovingIntoFocus);
  EXPECT_EQ(panel->focused, nullptr) << "the focus is set on arrival";
  // About 0.039 is left after the first step. The next frame is made slightly longer than that, so
  // its step would overshoot; the strip must land on the goal exactly and not swing past it.
  const float rest = std::fabs(bar->ScrollPosition() - goal);
  Frames(1, rest + 0.001f);  // one step covers what is left: arrives in that frame
  EXPECT_EQ(bar->ScrollPosition(), goal);
  EXPECT_FALSE(bar->IsMovingIntoFocus);
  EXPECT_EQ(panel->focused, items[3]);

  // No drag was begun, so the bar does not take this as the player's move and puts the strip back
  // in the next frame.
  scroll->SetHorizontalNormalizedPosition(0.9f);  // moved by something else while resting
  Frames(1);
  EXPECT_EQ(bar->ScrollPosition(), goal) << "a resting strip stays pinned to its item";
}

TEST_F(ItemBarTest, EmptyOneItemAndOutOfRangeListsFocusAsTheyShould) {
  MakeBar();
  bar->SetChildrenList({}, 0);
  EXPECT_TRUE(bar->ItemFocusPositions.empty());
  // The answer is 0 even when there are no children, so the index alone does not prove that an
  // item exists.
  EXPECT_EQ(bar->GetChildNearestToFocus(), 0);

  // One item still leaves a scrollable width of 2 x 1010 - 1920 = 100, so its position is finite,
  // and wherever the strip is released it is the nearest.
  bar->SetItemList(std::vector<NotedItem*>{items[0]}, 0);
  ASSERT_EQ(bar->ItemFocusPositions.size(), 1u);
  EXPECT_TRUE(std::isfinite(bar->ItemFocusPositions[0]));
  for (float release : {0.0f, 0.5f, 1.0f}) {
    scroll->SetHorizontalNormalizedPosition(release);
    EXPECT_EQ(bar->GetChildNearestToFocus(), 0) << release;
  }

  for (NotedItem* item : items) item->calls = 0;
  // Index 7 is past the five items. The bar accepts the list but focuses nothing, so the calls
  // reset above must stay at 0.
  bar->SetItemList(items, 7);
  EXPECT_EQ(bar->ScrollPosition(), 0.5f) << "the strip stays at the centre";
  for (NotedItem* item : items) EXPECT_EQ(item->calls, 0) << "no focus state changes";
  // Without a focused item there is nothing to pin the strip to, unlike a resting strip with a
  // valid focus, which returns to its item.
  scroll->SetHorizontalNormalizedPosition(0.3f);
  Frames(3);
  EXPECT_EQ(bar->ScrollPosition(), 0.3f) << "it stays where the finger leaves it";
}

// A destroyed item keeps its slot in the list, so the indices of the others do not shift: index 3
// still means the same item, and directions are still worked out against slot 1.
TEST_F(ItemBarTest, DestroyedItemsAndPanelsAreSkipped) {
  MakeBar();
  bar->SetItemList(items, 0);
  engine::DestroyImmediate(items[1]->gameObject());
  engine::DestroyImmediate(panel->gameObject());
  items[3]->calls = 0;
  bar->SetFocus(1);  // the destroyed one: the others learn that it is focused
  EXPECT_EQ(items[3]->calls, 1);
  EXPECT_EQ(items[3]->direction, 1);
  EXPECT_FALSE(items[3]->inFocus);
  bar->SetFocus(3);
  EXPECT_TRUE(items[3]->inFocus);
}

// Positions and speed depend on the canvas width and the padding. Handing over a list must
// therefore trigger the measuring if the bar has not woken yet, and the later wake-up must not
// throw away that list or its focus.
TEST_F(ItemBarTest, AListGivenBeforeTheWakeUpIsMeasuredFirst) {
  MakeBar(/*pActive=*/false);
  bar->SetItemList(std::vector<NotedItem*>{items[0]}, 0);
  EXPECT_EQ(bar->paddingAmount, 1010);
  ASSERT_EQ(bar->ItemFocusPositions.size(), 1u);
  EXPECT_TRUE(std::isfinite(bar->ItemFocusPositions[0]));
  EXPECT_TRUE(std::isfinite(bar->reboundSpeedNormal));
  bar->gameObject()->SetActive(true);
  EXPECT_EQ(bar->ItemFocusPositions.size(), 1u) << "the wake-up keeps the list it was given";
  EXPECT_EQ(bar->FocusChild, 0);
}

// The width is found by dividing by the screen height, and with a height of 0 it stays 0. Padding
// is then 0 as well, so for one item the scrollable width is 0 too. Both divisions need a guard:
// the position falls back to 0.5 and the speed to 0.
TEST_F(ItemBarTest, AScreenOfNoHeightKeepsTheMeasuresAndNeverDividesByZero) {
  engine::Screen::SetResolution(1920, 0);
  MakeBar();
  EXPECT_EQ(bar->canvasWidth, 0);
  EXPECT_EQ(bar->paddingAmount, 0);
  bar->SetItemList(std::vector<NotedItem*>{items[0]}, 0);
  ASSERT_EQ(bar->ItemFocusPositions.size(), 1u);
  EXPECT_EQ(bar->ItemFocusPositions[0], 0.5f) << "nothing to scroll: the item rests at the centre";
  EXPECT_EQ(bar->reboundSpeedNormal, 0);
  Frames(2);
  EXPECT_EQ(bar->ScrollPosition(), 0.5f);

  auto* transition = MakeUI("Transition")->AddComponent<BasicItemBarTransition>();
  EXPECT_EQ(transition->screenWidth, 0) << "no width from a screen without height";
}

// Progress runs from 0, the select state, to 1, the info state. The strip takes drags at 0 alone,
// so input goes off as soon as the toggle sets a new goal and comes back only on arrival at 0.
TEST_F(ItemBarTest, DragsWorkOnlyInTheSelectStateAndTheTransitionGivesInputBackAtZero) {
  MakeBar();
  auto* transition = bar->gameObject()->AddComponent<BasicItemBarTransition>();
  transition->TransitionSpeed = 2;
  bar->BarTransition = transition;
  bar->SetItemList(items, 1);

  bar->ToggleState();
  EXPECT_EQ(transition->goal, 1);
  EXPECT_FALSE(scroll->enabled()) << "input stops at once";
  // A speed of 2 over 0.25 seconds moves the progress by 0.5, so the transition is caught
  // half-way.
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(transition->progress, 0.5f);
  bar->ToggleState();
  EXPECT_EQ(transition->goal, 1) << "a moving transition ignores the toggle";
  scroll->OnBeginDrag(engine::PointerEventData{});
  EXPECT_FALSE(bar->isDragging);
  // The disabled scroll view already kept the first drag away. Calling the bar directly shows that
  // it checks the state itself too.
  bar->OnBeginDrag();
  EXPECT_FALSE(bar->isDragging) << "no drag outside the select state";
  EXPECT_EQ(panel->focused, items[1]);
  Frames(1, 0.25f);
  EXPECT_TRUE(transition->IsInInfoState());
  EXPECT_FALSE(scroll->enabled()) << "the info state takes no input";

  bar->ToggleState();
  EXPECT_EQ(transition->goal, 0);
  // Two frames bring the progress from 1 to 0; the third shows that it rests there.
  Frames(3, 0.25f);
  EXPECT_TRUE(transition->IsInSelectState());
  EXPECT_TRUE(scroll->enabled()) << "back at 0 the strip takes input again";
  bar->OnBeginDrag();
  EXPECT_TRUE(bar->isDragging);
}

// A curve point holds the value in x and the progress at which it applies in y. Between two points
// the value is interpolated: 0.4 lies half-way from 0.2 to 0.6, so 0 to 10 gives 5. In the
// three-point curve 0.75 is half-way from 10 to -10, which is 0.
TEST_F(ItemBarTest, TransitionCurvesClampAtTheirEndsAndPlaceTheElements) {
  using Points = std::vector<engine::Vector2>;
  struct Case {
    Points curve;
    float progress;
    float value;
  };
  const std::vector<Case> cases = {
      {{{3, 0.5f}}, 0.0f, 3},  {{{3, 0.5f}}, 1.0f, 3},          // one point: everywhere
      {{{0, 0.2f}, {10, 0.6f}}, 0.0f, 0},                        // below the first point
      {{{0, 0.2f}, {10, 0.6f}}, 0.4f, 5},                        // half-way
      {{{0, 0.2f}, {10, 0.6f}}, 0.9f, 10},                       // above the last point
      {{{0, 0}, {10, 0.5f}, {-10, 1}}, 0.75f, 0},                // the second segment
      {{}, 0.5f, 0},                                             // no point at all
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(BasicItemBarTransition::EvaluateCurve(c.curve, c.progress), c.value) << c.progress;
  }

  engine::Screen::SetResolution(1920, 1080);
  engine::GameObject* object = MakeUI("Transition");
  // The object is inactive while roots and curves are assigned, and it reads the screen width when
  // it wakes.
  object->SetActive(false);
  auto* transition = object->AddComponent<BasicItemBarTransition>();
  engine::GameObject* banner = MakeUI("Banner", object);
  engine::GameObject* focus = MakeUI("Focus", object);
  engine::GameObject* info = MakeUI("Info", object);
  RectOf(banner)->SetAnchoredPosition({7, 11});
  RectOf(focus)->SetAnchoredPosition({40, 25});
  transition->BannerRoot = RectOf(banner);
  transition->FocusRoot = RectOf(focus);
  transition->FocusInfoRoot = RectOf(info);
  transition->BannerTween = {{0, 0}, {1, 1}};
  transition->FocusTween = {{0.5f, 0}, {0.25f, 1}};
  transition->FocusInfoTween = {{100, 0}, {300, 1}};
  object->SetActive(true);
  EXPECT_NEAR(transition->screenWidth, 1920.0f * 1920.0f / 1080.0f, 1e-3);
  transition->goal = 1;
  transition->IncrementProgress(0.5f);
  EXPECT_FLOAT_EQ(transition->progress, 0.5f);
  // The banner's curve is a share of the screen width, moved to the left: at half progress it is
  // half a width. Its y stays at the 11 set above, since the transition drives x alone.
  EXPECT_NEAR(RectOf(banner)->anchoredPosition().x, -transition->screenWidth * 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(RectOf(banner)->anchoredPosition().y, 11);
  // The focus root moves by its anchors, half-way from 0.5 to 0.25, and both get the same x so
  // that its width is not stretched. Its x offset of 40 is set to 0, or it would shift the element
  // away from the anchor.
  EXPECT_FLOAT_EQ(RectOf(focus)->anchorMin().x, 0.375f);
  EXPECT_FLOAT_EQ(RectOf(focus)->anchorMax().x, 0.375f);
  EXPECT_FLOAT_EQ(RectOf(focus)->anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(RectOf(info)->anchoredPosition().x, 200);
  // 25 is the height given to the focus root above; the info root was given none of its own.
  EXPECT_FLOAT_EQ(RectOf(info)->anchoredPosition().y, 25);
  transition->IncrementProgress(5);
  EXPECT_EQ(transition->progress, 1) << "progress stays within [0, 1]";
  // The goal decides the direction: the same positive amount now lowers the progress, and the
  // excess is cut off at 0.
  transition->goal = 0;
  transition->IncrementProgress(5);
  EXPECT_EQ(transition->progress, 0);
}

// The item moves its content 50 to the side it lies on and dims it to 0.4 while another item has
// the focus. The x is set outright, not added, so going from -50 to 50 leaves no drift, and y and
// z keep their starting values of 4 and 5.
TEST_F(ItemBarTest, ExampleItemsShowTheFocusContract) {
  struct Case {
    bool inFocus;
    bool any;
    int direction;
    float alpha;
    float x;
  };
  const std::vector<Case> cases = {
      {true, true, 0, 0.0f, 0},     // the focus panel shows it instead
      {false, true, -1, 0.4f, -50}, // left of the focused item
      {false, true, 1, 0.4f, 50},
      {false, false, 0, 1.0f, 0},   // nothing focused
  };
  engine::GameObject* object = MakeUI("Example");
  auto* item = object->AddComponent<ExampleBarItem>();
  item->ItemCanvasGroup = object->AddComponent<engine::CanvasGroup>();
  engine::GameObject* content = MakeUI("Content", object);
  content->transform()->SetLocalPosition({3, 4, 5});
  item->ContentRoot = content->transform();
  for (const Case& c : cases) {
    item->SetInFocus(c.inFocus, c.any, c.direction);
    EXPECT_FLOAT_EQ(item->ItemCanvasGroup->alpha(), c.alpha) << c.direction;
    EXPECT_FLOAT_EQ(content->transform()->localPosition().x, c.x) << c.direction;
    EXPECT_FLOAT_EQ(content->transform()->localPosition().y, 4);
    EXPECT_FLOAT_EQ(content->transform()->localPosition().z, 5);
  }
  auto* focus = MakeUI("FocusPanel")->AddComponent<ExampleFocusItem>();
  // No focused item hides the whole panel, which is what happens during a drag; the next item
  // switches it on again.
  focus->SetFocusedItem(nullptr);
  EXPECT_FALSE(focus->gameObject()->activeSelf());
  focus->SetFocusedItem(item);
  EXPECT_TRUE(focus->gameObject()->activeSelf());
}

// Setting the seed before each fill makes the forty counts repeatable. The loop checks the range
// each time, and the last two checks make sure that both ends, 6 and 9, really occur.
TEST_F(ItemBarTest, TheExampleFillsTheBarWithSixToNineItems) {
  MakeBar();
  engine::GameObject* templateObject = MakeUI("Template");
  templateObject->SetActive(false);
  auto* itemTemplate = templateObject->AddComponent<ExampleBarItem>();
  engine::GameObject* exampleObject = MakeUI("Example");
  auto* example = exampleObject->AddComponent<ItemBarExampleUI>();
  example->ItemTemplate = itemTemplate;
  example->ItemRoot = scroll->content();
  example->ItemBar = bar;
  std::vector<size_t> seen;
  for (int seed = 0; seed < 40; ++seed) {
    engine::Random::InitState(seed);
    if (seed == 0) {
      Frames(1);  // starts: makes the collection and fills
    } else {
      // The flag works as a request: the example sees it in its next frame, rebuilds the items and
      // clears it.
      example->RemakeItems = true;
      Frames(1);
      EXPECT_FALSE(example->RemakeItems);
    }
    const size_t count = bar->ItemList.size();
    EXPECT_GE(count, 6u);
    EXPECT_LE(count, 9u);
    // The collection and the bar's list must agree after each refill. Items left over from an
    // earlier round would make the collection larger.
    EXPECT_EQ(example->TempCollection->Count(), count);
    // The template is inactive, so each copy has to be switched on separately.
    for (ExampleBarItem* made : example->TempCollection->Items()) EXPECT_TRUE(made->gameObject()->activeSelf());
    EXPECT_EQ(bar->FocusChild, 0);
    seen.push_back(count);
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), 6u), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), 9u), seen.end());
}

}  // namespace
}  // namespace vyk::quillon::testing
