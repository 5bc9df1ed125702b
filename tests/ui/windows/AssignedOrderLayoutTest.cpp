// The assigned-order layout groups: one recalculation per frame, inactive layouts served on
// enable, and the stack, grid and flow placements by layout position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/lists/AssignedOrderChild.h"
#include "binding/lists/AssignedOrderLayoutSorter.h"
#include "binding/lists/UIArray.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/RectTransform.h"
#include "ui/windows/layout/AssignedOrderFlowLayout.h"
#include "ui/windows/layout/AssignedOrderGridLayout.h"
#include "ui/windows/layout/AssignedOrderVHLayout.h"

namespace vyk::quillon {
namespace {

engine::RectTransform* Rect(engine::GameObject* pObject) { return dynamic_cast<engine::RectTransform*>(pObject->transform()); }

// Left and top insets from the parent's edges, and the size.
struct Placement {
  float left, top, width, height;
};
Placement PlacementOf(engine::GameObject* pChild) {
  engine::RectTransform* child = Rect(pChild);
  const auto* parent = dynamic_cast<engine::RectTransform*>(child->parent());
  const engine::Rect own = child->rect();
  const engine::Rect outer = parent->rect();
  const engine::Vector3 at = child->localPosition();
  return {at.x + own.x - outer.x, outer.yMax() - (at.y + own.yMax()), own.width, own.height};
}

class AssignedOrderLayoutTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Application::ResetToDefaults(); }

  template <class T>
  T* Group(engine::Vector2 pSize) {
    group = engine::GameObject::CreateUI("Group");
    Rect(group)->SetSizeDelta(pSize);
    return group->AddComponent<T>();
  }
  // A laid-out child with preferred sizes and (with pAssigned) an AssignedOrderChild of that
  // list index.
  engine::GameObject* Child(const std::string& pName, int32_t pListIndex, float pWidth, float pHeight,
                            bool pAssigned = true) {
    engine::GameObject* child = engine::GameObject::CreateUI(pName);
    child->transform()->SetParent(group->transform(), false);
    auto* element = child->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(pWidth);
    element->SetPreferredHeight(pHeight);
    if (pAssigned) child->AddComponent<AssignedOrderChild>()->SetListIndex(pListIndex);
    return child;
  }
  void Frame() { engine.Step(1.0f / 30); }
  static void Expect(engine::GameObject* pChild, Placement pExpected) {
    const Placement got = PlacementOf(pChild);
    EXPECT_NEAR(got.left, pExpected.left, 1e-3) << pChild->name();
    EXPECT_NEAR(got.top, pExpected.top, 1e-3) << pChild->name();
    EXPECT_NEAR(got.width, pExpected.width, 1e-3) << pChild->name();
    EXPECT_NEAR(got.height, pExpected.height, 1e-3) << pChild->name();
  }

  engine::Engine engine;
  engine::GameObject* group = nullptr;
};

// Counts recalculations by watching the order of the siblings change.
TEST_F(AssignedOrderLayoutTest, TenChangesInOneFrameMakeOneRecalculationAtTheEndOfTheFrame) {
  auto* layout = Group<AssignedOrderVerticalLayout>({100, 500});
  layout->childForceExpandHeight = false;
  std::vector<AssignedOrderChild*> children;
  for (int i = 0; i < 10; ++i) children.push_back(Child("c" + std::to_string(i), i, 10, 10)->GetComponent<AssignedOrderChild>());
  Frame();
  Frame();
  EXPECT_FALSE(layout->IsRecalculating());
  for (int i = 0; i < 10; ++i) children[static_cast<size_t>(i)]->SetListIndex(9 - i);
  EXPECT_TRUE(layout->IsRecalculating());
  EXPECT_EQ(group->transform()->GetChild(0)->name(), "c0");  // nothing re-ordered yet
  Frame();
  EXPECT_FALSE(layout->IsRecalculating());
  EXPECT_EQ(group->transform()->GetChild(0)->name(), "c9");
  EXPECT_EQ(layout->ChildHeightOrder(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // The completion marked the layout for rebuild: the next frame places c9 on top.
  Frame();
  Expect(children[9]->gameObject(), {0, 0, 100, 10});
  Expect(children[0]->gameObject(), {0, 90, 100, 10});
}

TEST_F(AssignedOrderLayoutTest, AnInactiveLayoutWaitsForItsEnable) {
  auto* layout = Group<AssignedOrderHorizontalLayout>({300, 50});
  engine::GameObject* a = Child("a", 1, 10, 10);
  engine::GameObject* b = Child("b", 0, 10, 10);
  Frame();
  Frame();
  group->SetActive(false);
  a->GetComponent<AssignedOrderChild>()->SetListIndex(-5);
  EXPECT_TRUE(layout->IsWaitingForEnable());
  EXPECT_FALSE(layout->IsRecalculating());
  EXPECT_EQ(group->transform()->GetChild(0), b->transform());
  group->SetActive(true);
  EXPECT_FALSE(layout->IsWaitingForEnable());
  EXPECT_EQ(group->transform()->GetChild(0), a->transform());  // at once
  EXPECT_TRUE(layout->IsRecalculating());                       // and once more at the end of the frame
  Frame();
  EXPECT_FALSE(layout->IsRecalculating());
}

TEST_F(AssignedOrderLayoutTest, TheSecondUpdateCompletesAScheduleWhoseRoutineWasLost) {
  auto* layout = Group<AssignedOrderVerticalLayout>({100, 100});
  engine::GameObject* a = Child("a", 0, 10, 10);
  Child("b", 1, 10, 10);
  Frame();
  Frame();
  a->GetComponent<AssignedOrderChild>()->SetListIndex(2);
  ASSERT_TRUE(layout->IsRecalculating());
  // Deactivating stops the end-of-frame routine; the schedule stays.
  group->SetActive(false);
  group->SetActive(true);
  EXPECT_TRUE(layout->IsRecalculating());
  Frame();  // the first update only counts
  EXPECT_TRUE(layout->IsRecalculating());
  Frame();  // the second completes it
  EXPECT_FALSE(layout->IsRecalculating());
  EXPECT_EQ(group->transform()->GetChild(1), a->transform());
}

TEST_F(AssignedOrderLayoutTest, EditingRecalculatesAtOnceAndDestroyedLayoutsIgnoreRequests) {
  auto* layout = Group<AssignedOrderVerticalLayout>({100, 100});
  engine::GameObject* a = Child("a", 1, 10, 10);
  Child("b", 0, 10, 10);
  Frame();
  Frame();
  engine::Application::SetEditMode(true);
  a->GetComponent<AssignedOrderChild>()->SetListIndex(-1);
  EXPECT_FALSE(layout->IsRecalculating());
  EXPECT_EQ(group->transform()->GetChild(0), a->transform());
  engine::Application::SetEditMode(false);
  engine::Destroy(layout);
  Frame();
  // The layout is gone: the child finds none and asks nobody.
  a->GetComponent<AssignedOrderChild>()->SetListIndex(5);
  EXPECT_EQ(a->GetComponent<AssignedOrderChild>()->AssignedOrderLayout(), nullptr);
  Frame();
}

TEST_F(AssignedOrderLayoutTest, StacksPlaceByListIndexWhateverTheSiblingOrder) {
  struct Case {
    bool vertical;
    bool forceExpand;
    std::vector<Placement> placements;  // of children with list indexes 2, 0, 1
  };
  const std::vector<Case> cases = {
      {true, false, {{0, 100, 100, 40}, {0, 0, 100, 40}, {0, 50, 100, 40}}},
      {true, true, {{0, 140, 100, 60}, {0, 0, 100, 60}, {0, 70, 100, 60}}},
      {false, false, {{100, 0, 40, 200}, {0, 0, 40, 200}, {50, 0, 40, 200}}},
      {false, true, {{140, 0, 60, 200}, {0, 0, 60, 200}, {70, 0, 60, 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
    engine::HorizontalOrVerticalLayoutGroup* layout = nullptr;
    if (c.vertical) {
      layout = Group<AssignedOrderVerticalLayout>({100, 200});
    } else {
      layout = Group<AssignedOrderHorizontalLayout>({200, 200});
    }
    layout->spacing = 10;
    layout->childForceExpandHeight = c.vertical ? c.forceExpand : true;
    layout->childForceExpandWidth = c.vertical ? true : c.forceExpand;
    std::vector<engine::GameObject*> children = {Child("x", 2, 40, 40), Child("y", 0, 40, 40), Child("z", 1, 40, 40)};
    Frame();
    Frame();
    for (size_t i = 0; i < children.size(); ++i) Expect(children[i], c.placements[i]);
    engine::DestroyImmediate(group);
  }
}

// A template holding an assigned-order stack, its children and a sorter copies whole: the copied
// sorter sorts the copied list, the copied children ask their own copied layout, and the copy
// places its children by their list indexes while the template keeps its own order.
TEST_F(AssignedOrderLayoutTest, ACopiedTemplatesLayoutChildrenAndSorterReferToTheirOwnParts) {
  auto* layout = Group<AssignedOrderVerticalLayout>({100, 200});
  layout->spacing = 10;
  layout->childForceExpandHeight = false;
  layout->childForceExpandWidth = true;
  std::vector<engine::GameObject*> children = {Child("x", 2, 40, 40), Child("y", 0, 40, 40), Child("z", 1, 40, 40)};
  Frame();
  Frame();
  // The sorter and its list sit beside the children, outside the layout.
  engine::GameObject* list = engine::GameObject::CreateUI("List");
  list->transform()->SetParent(group->transform(), false);
  list->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
  auto* sorter = list->AddComponent<AssignedOrderLayoutSorter>();
  sorter->AssignedOrderChildrenArray = list->AddComponent<UIArray>();
  sorter->ItemSortKey = "Order";
  group->SetActive(false);

  engine::GameObject* copy = engine::Instantiate(group);
  ASSERT_NE(copy, nullptr) << "every component has a copy of its own";
  engine::GameObject* copiedList = copy->transform()->Find("List")->gameObject();
  EXPECT_EQ(copiedList->GetComponent<AssignedOrderLayoutSorter>()->AssignedOrderChildrenArray.Get(),
            copiedList->GetComponent<UIArray>());
  EXPECT_EQ(copiedList->GetComponent<AssignedOrderLayoutSorter>()->ItemSortKey, "Order");
  auto* copiedLayout = copy->GetComponent<AssignedOrderVerticalLayout>();
  engine::GameObject* copiedX = copy->transform()->Find("x")->gameObject();
  engine::GameObject* copiedY = copy->transform()->Find("y")->gameObject();
  EXPECT_EQ(copiedX->GetComponent<AssignedOrderChild>()->AssignedOrderLayout(),
            static_cast<IAssignedOrderLayout*>(copiedLayout));
  EXPECT_EQ(copiedX->GetComponent<AssignedOrderChild>()->ListIndex(), 2);
  copy->SetActive(true);
  copiedY->GetComponent<AssignedOrderChild>()->SetListIndex(5);  // y goes last in the copy
  Frame();
  Frame();
  Expect(copy->transform()->Find("z")->gameObject(), {0, 0, 100, 40});
  Expect(copiedX, {0, 50, 100, 40});
  Expect(copiedY, {0, 100, 100, 40});
  EXPECT_EQ(children[1]->GetComponent<AssignedOrderChild>()->ListIndex(), 0) << "the template's child keeps its index";
}

TEST_F(AssignedOrderLayoutTest, AStaleOrderListIsSkippedAndRecalculated) {
  auto* layout = Group<AssignedOrderVerticalLayout>({100, 200});
  layout->childForceExpandHeight = false;
  engine::GameObject* a = Child("a", 0, 10, 40);
  engine::GameObject* b = Child("b", 1, 10, 40);
  engine::GameObject* c = Child("c", 2, 10, 40);
  Frame();
  Frame();
  ASSERT_EQ(layout->ChildHeightOrder().size(), 3u);
  // Hiding a plain child asks nothing of the layout; the placement notices the stale list.
  engine::GameObject* plain = Child("plain", 0, 10, 40, false);
  Frame();
  Frame();
  EXPECT_EQ(layout->ChildHeightOrder().size(), 4u);
  EXPECT_EQ(layout->ChildHeightOrder(), (std::vector<int32_t>{1, 2, 3, 0}));
  Expect(plain, {0, 120, 100, 40});
  plain->SetActive(false);
  layout->RebuildLayoutImmediate();
  EXPECT_TRUE(layout->IsRecalculating());
  // Entries 1 and 2 now name b and c, entry 3 is past the end and skipped, entry 0 is a.
  Expect(b, {0, 0, 100, 40});
  Expect(c, {0, 40, 100, 40});
  Expect(a, {0, 80, 100, 40});
  Frame();
  EXPECT_EQ(layout->ChildHeightOrder(), (std::vector<int32_t>{0, 1, 2}));
  Frame();
  Expect(a, {0, 0, 100, 40});
  Expect(b, {0, 40, 100, 40});
  Expect(c, {0, 80, 100, 40});
}

TEST_F(AssignedOrderLayoutTest, AGridFillsCellsByLayoutPosition) {
  struct Case {
    engine::GridLayoutGroup::Corner corner;
    int constraintCount;
    size_t children;
    std::vector<Placement> placements;  // by list index
  };
  const std::vector<Case> cases = {
      {engine::GridLayoutGroup::Corner::UpperLeft, 3, 7,
       {{0, 0, 10, 10}, {10, 0, 10, 10}, {20, 0, 10, 10}, {0, 10, 10, 10}, {10, 10, 10, 10}, {20, 10, 10, 10}, {0, 20, 10, 10}}},
      {engine::GridLayoutGroup::Corner::UpperRight, 3, 4,
       {{20, 0, 10, 10}, {10, 0, 10, 10}, {0, 0, 10, 10}, {20, 10, 10, 10}}},
      {engine::GridLayoutGroup::Corner::LowerLeft, 3, 4,
       {{0, 10, 10, 10}, {10, 10, 10, 10}, {20, 10, 10, 10}, {0, 0, 10, 10}}},
      {engine::GridLayoutGroup::Corner::UpperLeft, 0, 2, {{0, 0, 10, 10}, {0, 10, 10, 10}}},
  };
  for (const Case& c : cases) {
    auto* grid = Group<AssignedOrderGridLayout>({30, 30});
    grid->cellSize = {10, 10};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = c.constraintCount;
    grid->startCorner = c.corner;
    std::vector<engine::GameObject*> byIndex(c.children);
    // Made in reverse sibling order: the list indexes decide.
    for (size_t i = c.children; i-- > 0;) byIndex[i] = Child("c" + std::to_string(i), static_cast<int32_t>(i), 1, 1);
    Frame();
    Frame();
    for (size_t i = 0; i < c.children; ++i) Expect(byIndex[i], c.placements[i]);
    engine::DestroyImmediate(group);
  }
}

TEST_F(AssignedOrderLayoutTest, AFlowFillsRowsByLayoutPosition) {
  auto* flow = Group<AssignedOrderFlowLayout>({100, 100});
  flow->SpacingX = 0;
  flow->SpacingY = 0;
  engine::GameObject* wide = Child("wide", 2, 60, 10);
  engine::GameObject* first = Child("first", 0, 50, 10);
  engine::GameObject* second = Child("second", 1, 50, 20);
  engine::GameObject* last = Child("last", 3, 101, 10);  // wider than the working width
  Frame();
  Frame();
  Expect(first, {0, 0, 50, 10});
  Expect(second, {50, 0, 50, 20});  // 50 + 50 = 100: still the first row
  Expect(wide, {0, 20, 60, 10});
  Expect(last, {0, 30, 100, 10});
  EXPECT_EQ(flow->_customlayoutHeight, 40);

  // Lower alignment fills from the last layout position backwards, from the bottom.
  flow->childAlignment = engine::TextAnchor::LowerLeft;
  flow->RebuildLayoutImmediate();
  Expect(last, {0, 90, 100, 10});
  Expect(wide, {0, 80, 60, 10});
  Expect(second, {50, 60, 50, 20});
  Expect(first, {0, 70, 50, 10});
}

}  // namespace
}  // namespace vyk::quillon
