// The assigned-order child, the child order it feeds, the list sorter and the bound view that
// writes a child's numbers from its context.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/AssignedOrderChild.h"
#include "binding/lists/AssignedOrderLayoutSorter.h"
#include "binding/lists/AssignedOrderLayoutUtil.h"
#include "binding/lists/UIArray.h"
#include "binding/views/UIModelAssignedOrderChildView.h"
#include "platform/engine/RectTransform.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

using library::Value;

// A layout that lays out its active children and counts the recalculations asked of it.
class CountingLayout : public engine::Component, public IAssignedOrderLayout {
 public:
  engine::Transform* LayoutTransfrom() override { return transform(); }
  // Positions in this vector are what the entries of an order list refer to. An inactive child is
  // skipped and so shifts the positions of those after it. The cast yields null for a child whose
  // transform is no RectTransform.
  std::vector<engine::RectTransform*> LayoutChildren() override {
    std::vector<engine::RectTransform*> out;
    for (int i = 0; i < transform()->childCount(); ++i) {
      engine::Transform* child = transform()->GetChild(i);
      if (child->gameObject()->activeSelf()) out.push_back(dynamic_cast<engine::RectTransform*>(child));
    }
    return out;
  }
  // The request is counted and nothing is laid out, so a test can tell exactly how many
  // recalculations a change asked for.
  void MarkContentsChanged() override { ++marks; }
  int marks = 0;
};

// Children go under a group that carries a CountingLayout, which lets one object serve both as the
// layout passed to the utility and as the parent that an AssignedOrderChild looks up.
class AssignedOrderTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    group = MakeUI("Group");
    layout = group->AddComponent<CountingLayout>();
  }
  // A child of the group; with pAssigned an AssignedOrderChild holding the two numbers.
  engine::GameObject* AddChild(const std::string& pName, bool pAssigned, int32_t pListIndex = 0,
                               int32_t pPriority = 0, bool pActive = true) {
    engine::GameObject* child = MakeUI(pName, group);
    // The numbers are set before the active state is applied, so an inactive child holds its
    // numbers too and takes part in the sibling sort.
    if (pAssigned) child->AddComponent<AssignedOrderChild>()->Set(pListIndex, pPriority);
    child->SetActive(pActive);
    return child;
  }
  // Sibling order is the drawing order: a later sibling is drawn over an earlier one.
  std::vector<std::string> SiblingNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < group->transform()->childCount(); ++i) names.push_back(group->transform()->GetChild(i)->name());
    return names;
  }
  // The names of the laid-out children in layout order, read through the order list.
  std::vector<std::string> PlacedNames(const std::vector<int32_t>& pOrder) {
    // The children are read after the recalculation has moved them, since the order entries index
    // the new sibling order. With children b, c, a and order 2, 0, 1 the result is a, b, c.
    const auto children = layout->LayoutChildren();
    std::vector<std::string> names;
    for (int32_t entry : pOrder) {
      // An entry out of range becomes "?", so a bad order list shows up as a failed comparison
      // instead of a read past the end.
      names.push_back(entry >= 0 && entry < static_cast<int32_t>(children.size()) ? children[entry]->name() : "?");
    }
    return names;
  }

  engine::GameObject* group = nullptr;
  CountingLayout* layout = nullptr;
};

// Two results come from one call: siblings are rearranged by priority and then list index, while
// the order list gives placement by list index. For a (index 0, priority 5), b (1, 0) and c (2, 0)
// the siblings become b, c, a. By list index a comes first and now sits at position 2, b at 0 and
// c at 1, which gives the order 2, 0, 1.
TEST_F(AssignedOrderTest, ChildOrderSeparatesPlacementFromDrawing) {
  struct Child {
    std::string name;
    bool assigned;
    int32_t listIndex, priority;
    bool active;
  };
  struct Case {
    const char* what;
    std::vector<Child> children;  // in sibling order before
    std::vector<std::string> siblingsAfter;
    // Entries are positions among the active children after the sibling sort, not before it. In
    // the unassigned case the siblings end as u, b, a, so 1, 2, 0 reads b, a, u.
    std::vector<int32_t> order;
    std::vector<std::string> placed;
  };
  const std::vector<Case> cases = {
      {"list indexes 2, 0, 1, equal priorities",
       {{"a", true, 2, 0, true}, {"b", true, 0, 0, true}, {"c", true, 1, 0, true}},
       {"b", "c", "a"},
       {0, 1, 2},
       {"b", "c", "a"}},
      {"priority 5 draws last but is still placed first",
       {{"a", true, 0, 5, true}, {"b", true, 1, 0, true}, {"c", true, 2, 0, true}},
       {"b", "c", "a"},
       {2, 0, 1},
       {"a", "b", "c"}},
      {"an unassigned laid-out child is placed after and drawn below",
       {{"a", true, 1, 0, true}, {"u", false, 0, 0, true}, {"b", true, 0, 0, true}},
       {"u", "b", "a"},
       {1, 2, 0},
       {"b", "a", "u"}},
      {"inactive children take no position; assigned ones still sort by priority",
       {{"x", true, 0, 2, false}, {"a", true, 1, 0, true}, {"d", false, 0, 0, false}, {"b", true, 2, 1, true}},
       {"d", "a", "b", "x"},
       {0, 1},
       {"a", "b"}},
      {"equal numbers keep their sibling order",
       {{"p", true, 0, 0, true}, {"q", true, 0, 0, true}, {"r", true, 0, 0, true}},
       {"p", "q", "r"},
       {0, 1, 2},
       {"p", "q", "r"}},
      {"negative indexes and priorities sort as signed numbers",
       {{"a", true, 0, 0, true}, {"b", true, -1, -3, true}, {"c", true, INT32_MIN, 0, true}},
       {"b", "c", "a"},
       {1, 0, 2},
       {"c", "b", "a"}},
  };
  // The cases share one group, so it is emptied first. Immediate destruction takes the child out
  // of the parent at once, which is what lets the loop on childCount end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (group->transform()->childCount() > 0) engine::DestroyImmediate(group->transform()->GetChild(0)->gameObject());
    for (const Child& child : c.children) AddChild(child.name, child.assigned, child.listIndex, child.priority, child.active);
    // The 99 stands for leftovers from an earlier pass: the list must be replaced, not appended
    // to.
    std::vector<int32_t> order = {99};
    AssignedOrderLayoutUtil::RecalculateChildOrder(*layout, order);
    EXPECT_EQ(SiblingNames(), c.siblingsAfter);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(PlacedNames(order), c.placed);
    // A second pass over the new sibling order changes nothing.
    std::vector<int32_t> again;
    // The first pass left the siblings sorted, so the same positions must come out again. A sort
    // that swapped equal children would make them flip from one pass to the next.
    AssignedOrderLayoutUtil::RecalculateChildOrder(*layout, again);
    EXPECT_EQ(again, order);
    EXPECT_EQ(SiblingNames(), c.siblingsAfter);
  }
}

// The hierarchy comparison looks at priority and falls back to the list index on a tie; the list
// comparison looks at the list index alone. Index 5 with priority 0 against index 2 with priority
// 1 therefore gives -1 for the hierarchy and 1 for the list.
TEST_F(AssignedOrderTest, ComparisonsAreSignedAndOrderedByPriorityThenIndex) {
  auto* a = AddChild("a", true)->GetComponent<AssignedOrderChild>();
  auto* b = AddChild("b", true)->GetComponent<AssignedOrderChild>();
  struct Case {
    int32_t aIndex, aPriority, bIndex, bPriority;
    // Results are expected as exactly -1, 0 or 1. The extreme values rule out comparing by
    // subtraction: INT32_MIN minus INT32_MAX wraps to 1 in 32 bits, the wrong sign.
    int hierarchy, list;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, 0},   {1, 0, 2, 0, -1, -1}, {5, 1, 2, 0, 1, 1},
      {5, 0, 2, 1, -1, 1},  {INT32_MIN, 0, INT32_MAX, 0, -1, -1}, {0, INT32_MAX, 0, INT32_MIN, 1, 0},
  };
  for (const Case& c : cases) {
    a->Set(c.aIndex, c.aPriority);
    b->Set(c.bIndex, c.bPriority);
    EXPECT_EQ(AssignedOrderLayoutUtil::HeirarchyOrderSort(a, b), c.hierarchy);
    // Swapping the arguments must flip the sign, as a sort may ask about a pair in either
    // direction.
    EXPECT_EQ(AssignedOrderLayoutUtil::HeirarchyOrderSort(b, a), -c.hierarchy);
    EXPECT_EQ(AssignedOrderLayoutUtil::ListOrderSort(a, b), c.list);
  }
}

TEST_F(AssignedOrderTest, ChangesAskTheParentLayoutForARecalculation) {
  engine::GameObject* object = MakeUI("Child", group);
  auto* child = object->AddComponent<AssignedOrderChild>();
  EXPECT_EQ(layout->marks, 2);  // created, enabled
  // Looking up the layout adds no mark: the count of 4 below is the 2 from before plus one for
  // each of the two setters.
  EXPECT_EQ(child->AssignedOrderLayout(), layout);
  child->SetListIndex(4);
  child->SetDrawPriority(2);
  EXPECT_EQ(layout->marks, 4);
  // Both numbers change in one call and cost one request, against two when they are set
  // separately.
  child->Set(1, 1);
  EXPECT_EQ(layout->marks, 5);
  EXPECT_EQ(child->ListIndex(), 1);
  EXPECT_EQ(child->DrawPriority(), 1);
  // Leaving the layout changes its contents as much as joining it, so deactivating asks once and
  // activating asks once more.
  object->SetActive(false);
  EXPECT_EQ(layout->marks, 6);
  object->SetActive(true);
  EXPECT_EQ(layout->marks, 7);

  // A child without a layout above it asks nobody.
  auto* orphan = MakeUI("Orphan")->AddComponent<AssignedOrderChild>();
  orphan->SetListIndex(3);
  // The number is stored even though there is no layout to tell.
  EXPECT_EQ(orphan->AssignedOrderLayout(), nullptr);
  EXPECT_EQ(orphan->ListIndex(), 3);
}

TEST_F(AssignedOrderTest, EnablingTakesTheSiblingIndexWhenAsked) {
  AddChild("first", false);
  AddChild("second", false);
  engine::GameObject* object = MakeUI("Third", group);
  // The object is switched off before the component is added, so the flag is in place before the
  // component is first enabled.
  object->SetActive(false);
  auto* child = object->AddComponent<AssignedOrderChild>();
  child->AssignIndexFromChildIndex = true;
  // The 9 is there to be overwritten: enabling replaces it with the sibling index 2, the third
  // place in the group.
  child->SetListIndex(9);
  object->SetActive(true);
  EXPECT_EQ(child->ListIndex(), 2);
  child->AssignIndexFromChildIndex = false;
  // The object now has sibling index 0. With the flag off, enabling must leave the earlier 2
  // alone.
  object->transform()->SetAsFirstSibling();
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(child->ListIndex(), 2);
}

// The cached layout survives a change of parent, and a fresh lookup happens once the cached one
// has been destroyed.
TEST_F(AssignedOrderTest, TheLayoutStaysCachedAcrossParentsUntilItIsDestroyed) {
  auto* child = AddChild("c", true)->GetComponent<AssignedOrderChild>();
  engine::GameObject* other = MakeUI("Other");
  auto* otherLayout = other->AddComponent<CountingLayout>();
  child->transform()->SetParent(other->transform(), false);
  EXPECT_EQ(child->AssignedOrderLayout(), layout);  // kept although moved
  // Taken before the destruction, and compared below with greater-than, because the exact number
  // of requests made by the new lookup is not part of the rule.
  const int before = otherLayout->marks;
  // The child was moved out beforehand, so it outlives the group and is left with a cache that
  // refers to a destroyed component.
  engine::DestroyImmediate(group);
  // The component went with its group, so the fixture's pointer must not be used again.
  layout = nullptr;
  EXPECT_EQ(child->AssignedOrderLayout(), otherLayout);  // looked up again on the current parent
  child->SetListIndex(1);
  EXPECT_GT(otherLayout->marks, before);
  group = nullptr;
}

TEST_F(AssignedOrderTest, ACopyFindsItsOwnLayout) {
  engine::GameObject* source = AddChild("c", true, 4, 2);
  // The source has its layout resolved before it is copied, so a cache carried over to the copy
  // would show up as the wrong layout below.
  ASSERT_EQ(source->GetComponent<AssignedOrderChild>()->AssignedOrderLayout(), layout);
  engine::GameObject* other = MakeUI("Other");
  auto* otherLayout = other->AddComponent<CountingLayout>();
  engine::GameObject* copy = engine::Instantiate(source, other->transform(), false);
  auto* copied = copy->GetComponent<AssignedOrderChild>();
  EXPECT_EQ(copied->ListIndex(), 4);
  EXPECT_EQ(copied->DrawPriority(), 2);
  // The two numbers are copied, but the layout is found from the copy's own parent.
  EXPECT_EQ(copied->AssignedOrderLayout(), otherLayout);
}

// A list of items, each with a context and (but the last) an AssignedOrderChild.
class AssignedOrderSorterTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    root = MakeUI("List");
    engine::GameObject* itemTemplate = MakeUI("Item", root);
    itemTemplate->AddComponent<SceneModelContext>();
    itemTemplate->AddComponent<AssignedOrderChild>();
    list = root->AddComponent<UIArray>();
    sorter = root->AddComponent<AssignedOrderLayoutSorter>();
    // This fills the sorter's list reference with the UIArray on the same object, which the first
    // test checks before it relies on it.
    sorter->QuickSetup();
  }
  // One item per value; a null value leaves the key out of that item's context.
  void Map(const std::vector<Value>& pValues) {
    list->MapData<Value, UIModelContextBase>(
        pValues, std::function<void(UIModelContextBase*, const Value&, int32_t)>(
                     [](UIModelContextBase* pItem, const Value& pValue, int32_t pIndex) {
                       // Clearing first keeps a "Level" from an earlier call out of an item that
                       // is used again.
                       pItem->ClearValues();
                       if (!pValue.IsNull()) pItem->SetValue("Level", pValue);
                       // A marker that no test value produces: item 0 starts at -100 and item 1 at
                       // -101. A marker still there after a sort shows that the item was not
                       // written.
                       pItem->GetComponent<AssignedOrderChild>()->SetListIndex(-100 - pIndex);
                     }));
  }
  std::vector<int32_t> Indexes() {
    std::vector<int32_t> out;
    // Each item must still have its component here, because one without it yields a null entry.
    for (AssignedOrderChild* child : list->GetItems<AssignedOrderChild>()) out.push_back(child->ListIndex());
    return out;
  }
  engine::GameObject* root = nullptr;
  UIArray* list = nullptr;
  AssignedOrderLayoutSorter* sorter = nullptr;
};

// Ascending writes the value itself and descending writes INT32_MAX minus the value, so a larger
// value gets a smaller index and is placed earlier. In the wrapping case -1 gives INT32_MAX + 1,
// which becomes INT32_MIN, and INT32_MIN gives -1.
TEST_F(AssignedOrderSorterTest, WritesListIndexesFromTheContexts) {
  ASSERT_EQ(sorter->AssignedOrderChildrenArray.Get(), list);
  struct Case {
    const char* what;
    OrderDirection direction;
    // The first is passed to Sort, the second is set on the sorter and used when the first is
    // empty.
    std::string key, itemSortKey;
    std::vector<Value> values;
    std::vector<int32_t> indexes;
  };
  const std::vector<Case> cases = {
      {"descending", OrderDirection::Descending, "Level", "", {Value(3), Value(7), Value(5)},
       {INT32_MAX - 3, INT32_MAX - 7, INT32_MAX - 5}},
      {"ascending, missing key kept", OrderDirection::Ascending, "Level", "", {Value(3), Value(), Value(5)},
       {3, -101, 5}},
      {"empty key takes the item sort key", OrderDirection::Ascending, "", "Level", {Value(8), Value("2")}, {8, 2}},
      {"no key at all does nothing", OrderDirection::Descending, "", "", {Value(8)}, {-100}},
      {"a text that is no number is no value", OrderDirection::Ascending, "Level", "", {Value("high")}, {-100}},
      {"descending wraps", OrderDirection::Descending, "Level", "", {Value(-1), Value(INT32_MIN)},
       {INT32_MIN, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sorter->SortDirection = c.direction;
    sorter->ItemSortKey = c.itemSortKey;
    // Mapping comes before sorting, as it resets the contexts and writes the markers that the sort
    // may overwrite.
    Map(c.values);
    sorter->Sort(c.key);
    EXPECT_EQ(Indexes(), c.indexes);
  }
}

TEST_F(AssignedOrderSorterTest, ItemsWithoutTheComponentAreLeftAlone) {
  Map({Value(1), Value(2)});
  engine::DestroyImmediate(list->GetItems()[0]->GetComponent<AssignedOrderChild>());
  sorter->SortAscending("Level");
  const auto children = list->GetItems<AssignedOrderChild>();
  // The item without the component keeps its slot as null, so positions still match the items; the
  // sort has to step over it and go on to the next.
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0], nullptr);
  EXPECT_EQ(children[1]->ListIndex(), 2);
  sorter->AssignedOrderChildrenArray = nullptr;
  sorter->SortAscending("Level");  // no list: nothing, no failure
}

class AssignedOrderChildViewTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    item = MakeUI("Item");
    context = item->AddComponent<UIModelContextBase>();
    engine::GameObject* object = MakeUI("Order", item);
    // Kept inactive until the key and the component reference are set, so the view is already
    // configured when it is first enabled.
    object->SetActive(false);
    child = object->AddComponent<AssignedOrderChild>();
    view = object->AddComponent<UIModelAssignedOrderChildView>();
    view->Key = "Rank";
    view->QuickSetup();
    object->SetActive(true);
    // Done after enabling, so both numbers start from a known -1 whatever enabling wrote.
    child->Set(-1, -1);
  }
  engine::GameObject* item = nullptr;
  UIModelContextBase* context = nullptr;
  AssignedOrderChild* child = nullptr;
  UIModelAssignedOrderChildView* view = nullptr;
};

TEST_F(AssignedOrderChildViewTest, WritesTheContextNumberIntoTheChild) {
  ASSERT_EQ(view->AssignedOrderComponent.Get(), child);
  struct Case {
    const char* what;
    UIModelAssignedOrderChildView::ChildValueType type;
    Value value;  // null: the key is cleared
    int32_t listIndex, priority;
  };
  // The cases build on each other because the child is not reset. The 7 written by the second case
  // is still expected in the last three, and the priority 2 from the fourth remains in the fifth.
  const std::vector<Case> cases = {
      {"a number as list index", UIModelAssignedOrderChildView::ChildValueType::ListIndex, Value(3), 3, -1},
      {"a text converts", UIModelAssignedOrderChildView::ChildValueType::ListIndex, Value("7"), 7, -1},
      {"a text that is no number", UIModelAssignedOrderChildView::ChildValueType::ListIndex, Value("seven"), 7, -1},
      {"a number as draw priority", UIModelAssignedOrderChildView::ChildValueType::DrawPriority, Value(int64_t{2}), 7, 2},
      {"a missing key", UIModelAssignedOrderChildView::ChildValueType::DrawPriority, Value(), 7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->ValueType = c.type;
    if (c.value.IsNull()) {
      context->ClearValue("Rank");
      // Writing an unrelated key makes sure the context has changed while "Rank" is absent. The
      // child must then keep its numbers and not fall back to zero.
      context->SetValue("Other", 1);
    } else {
      context->SetValue("Rank", c.value);
    }
    // A frame has to pass between the context change and the check, so that the view gets to write
    // the child.
    Frame();
    EXPECT_EQ(child->ListIndex(), c.listIndex);
    EXPECT_EQ(child->DrawPriority(), c.priority);
  }
}

TEST_F(AssignedOrderChildViewTest, FindsTheKeyInNestedDictionaries) {
  // "Rank" is not a key of the context itself but sits inside the dictionary stored under
  // "Context".
  context->SetValue("Context", Value(testing::Dict({{"Rank", Value(12)}})));
  Frame();
  EXPECT_EQ(child->ListIndex(), 12);
  // Without a key the view has nothing to look up, so the 13 is ignored and the child stays at 12.
  view->Key.clear();
  context->SetValue("Context", Value(testing::Dict({{"Rank", Value(13)}})));
  Frame();
  EXPECT_EQ(child->ListIndex(), 12);
}

}  // namespace
}  // namespace vyk::quillon
