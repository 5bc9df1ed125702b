// The UI collection, the pooled item list with its filter hook, the context sorter and the
// filter tree.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "app/services/IScriptingManager.h"
#include "binding/lists/Backpack.h"
#include "binding/lists/BackpackBase.h"
#include "binding/lists/BackpackSelector.h"
#include "binding/lists/BackpackSorter.h"
#include "core/DataCenter.h"
#include "binding/lists/UICarousel.h"
#include "binding/lists/UICollection.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/lists/UIFilterTree.h"
#include "binding/lists/UIFlexibleGridLayout.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Button.h"
#include "tests/support/UIProbe.h"
#include "binding/lists/UIModelContextSorter.h"
#include "binding/views/StatefulObject.h"
#include "platform/engine/Application.h"
#include "tests/binding/BindingFixture.h"
#include "tests/support/ListedInventory.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Common base of the fixtures in this suite. The collections clone a template and hand the clone's
// model context to a mapping action, so the helpers here make templates that carry such a context
// and read the results back. The key "v" links kWriteValue, which stores a number, with ValueOf,
// which reads it, so both must change together.
class ItemListsTest : public testing::BindingFixture {
 protected:
  // The edit mode is set through a static call, and one test switches it on without switching it
  // off again. Resetting the application here keeps that state out of the tests that follow.
  void TearDown() override {
    engine::Application::ResetToDefaults();
    BindingFixture::TearDown();
  }
  // An inactive template with a model context under a container.
  engine::GameObject* MakeTemplate(engine::GameObject* pContainer) {
    engine::GameObject* made = MakeUI("Row", pContainer);
    made->AddComponent<SceneModelContext>();
    // The template stays inactive so that it does not pass for a shown row. A plain collection
    // copies this state into its clones, so a test must not take an inactive clone for a pooled or
    // destroyed one.
    made->SetActive(false);
    return made;
  }
  // The result starts at -1, a number that no test maps, so a lookup that writes nothing cannot be
  // mistaken for a mapped value.
  static int32_t ValueOf(UIModelContextBase* pItem) {
    int32_t value = -1;
    pItem->SearchWithKey("v", value, false);
    return value;
  }
  // Names come in sibling order and include inactive children, so the expected lists that cover a
  // whole container also have to name the template.
  static std::vector<std::string> ChildNames(engine::GameObject* pParent) {
    std::vector<std::string> names;
    for (int i = 0; i < pParent->transform()->childCount(); ++i) names.push_back(pParent->transform()->GetChild(i)->name());
    return names;
  }
};

using MapInt = std::function<void(UIModelContextBase*, const int32_t&, int32_t)>;
// The position, the third argument, is ignored. A test using this action therefore sees which
// element reached which item by the stored number alone.
const MapInt kWriteValue = [](UIModelContextBase* pItem, const int32_t& pValue, int32_t) { pItem->SetValue("v", pValue); };

// Shrinking drops items from the front and reuses those at the back. Mapping two elements onto
// four items destroys items 0 and 1, while the former items 2 and 3 move up and receive 10 and 11.
// A pointer to an early item therefore does not outlive a shorter mapping.
TEST_F(ItemListsTest, ACollectionTrimsFromTheFrontAndAppendsAtTheEnd) {
  engine::GameObject* container = MakeUI("Container");
  engine::GameObject* row = MakeTemplate(container);
  UICollection<UIModelContextBase> list(row, container->transform());
  list.MapData<int32_t>({0, 1, 2, 3}, kWriteValue);
  ASSERT_EQ(list.Count(), 4u);
  const std::vector<UIModelContextBase*> before = list.Items();
  EXPECT_FALSE(before[0]->gameObject()->activeSelf());  // a clone keeps the template's state
  list.MapData<int32_t>({10, 11}, kWriteValue);
  ASSERT_EQ(list.Count(), 2u);
  // The dropped objects are asked before a frame runs, while they can still be read through their
  // plain pointers.
  EXPECT_TRUE(before[0]->gameObject()->IsDestroyed());
  EXPECT_TRUE(before[1]->gameObject()->IsDestroyed());
  EXPECT_EQ(list.ItemList[0].Get(), before[2]);
  EXPECT_EQ(list.ItemList[1].Get(), before[3]);
  EXPECT_EQ(ValueOf(before[2]), 10);
  EXPECT_EQ(ValueOf(before[3]), 11);
  // Outside edit mode the destruction is completed by the frame, so the children are counted only
  // afterwards: four clones less two, plus the template, make three.
  Frame();
  EXPECT_EQ(container->transform()->childCount(), 3);  // the template and two items

  // A position outside the list appends.
  UIModelContextBase* third = list.GetItem(7, true);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(list.ItemList[2].Get(), third);
  // Child 0 is the template and children 1 and 2 are the surviving items, so an item appended at
  // the end has sibling index 3.
  EXPECT_EQ(container->transform()->GetChild(3), third->transform());

  // Map visits what the action appends.
  int visited = 0;
  // The list holds three items when the walk begins and gets a fourth during the first visit. Four
  // visits prove that Map reads the length anew as it goes, so an action that appended on every
  // visit would never let it finish.
  list.Map(std::function<void(UIModelContextBase*)>([&](UIModelContextBase*) {
    if (++visited == 1) list.AppendItem();
  }));
  EXPECT_EQ(visited, 4);

  // Trimming from the end keeps the front item, the opposite choice to the one MapData makes when
  // it shrinks the list.
  list.TrimItemListFromEnd(1);
  EXPECT_EQ(list.ItemList[0].Get(), before[2]);
  EXPECT_EQ(list.Count(), 1u);
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_TRUE(before[2]->gameObject()->IsDestroyed());

  // Without a template nothing can be cloned. AppendItem answers null, and MapData has to stop
  // there without running the action, because kWriteValue dereferences the item it is given.
  UICollection<UIModelContextBase> none(static_cast<UIModelContextBase*>(nullptr), container->transform());
  EXPECT_EQ(none.AppendItem(), nullptr);
  none.MapData<int32_t>({1}, kWriteValue);
  EXPECT_EQ(none.Count(), 0u);
}

TEST_F(ItemListsTest, AReversedCollectionCountsSiblingsFromTheEnd) {
  engine::GameObject* container = MakeUI("Container");
  engine::GameObject* row = MakeTemplate(container);
  // The third argument reverses the sibling order: every new item goes in front of the earlier
  // ones. Three elements give item2, item1, item0, and the template, made first, ends up last. The
  // order of ItemList itself is not reversed.
  UICollection<UIModelContextBase> list(row, container->transform(), true);
  list.MapData<int32_t>({0, 1, 2}, MapInt([](UIModelContextBase* pItem, const int32_t& pValue, int32_t) {
                          pItem->gameObject()->SetName("item" + std::to_string(pValue));
                        }));
  EXPECT_EQ(ChildNames(container), (std::vector<std::string>{"item2", "item1", "item0", "Row"}));
  // Moving item 0 behind the template gives it sibling index 3. Fetching it with the second
  // argument set to true puts it back at index 2, just ahead of the template, so a fetch of this
  // kind also repairs the sibling order.
  list.ItemList[0]->transform()->SetAsLastSibling();
  list.GetItem(0, true);
  EXPECT_EQ(list.ItemList[0]->transform()->GetSiblingIndex(), 2);
}

TEST_F(ItemListsTest, WhileEditingTrimmedItemsGoAtOnce) {
  engine::GameObject* container = MakeUI("Container");
  UICollection<UIModelContextBase> list(MakeTemplate(container), container->transform());
  list.MapData<int32_t>({1, 2}, kWriteValue);
  // Edit mode is switched on after the mapping, so it affects only the clearing. No frame runs
  // before the count, hence the two clones must have left the container by the time Clear returns.
  engine::Application::SetEditMode(true);
  list.Clear();
  EXPECT_EQ(container->transform()->childCount(), 1);
}

// Fixture for the pooled list. The root is inactive while it is put together, so a test can still
// set the pre-cache, the start count or the template's place before Activate lets the list
// initialise itself. The list is given no template explicitly and works from the row under its
// root.
class ItemListTest : public ItemListsTest {
 protected:
  void SetUp() override {
    ItemListsTest::SetUp();
    root = MakeUI("List");
    root->SetActive(false);
    MakeTemplate(root);
    list = root->AddComponent<UIArray>();
  }
  void Activate() { root->SetActive(true); }
  void Map(const std::vector<int32_t>& pData) { list->MapData<int32_t, UIModelContextBase>(pData, kWriteValue); }
  engine::GameObject* root = nullptr;
  UIArray* list = nullptr;
};

// A hundred mappings of changing size must not make more copies than the largest of them needed.
// The pool is what keeps the number down: a shrinking list stores its spare items there and a
// growing one takes them back before cloning.
TEST_F(ItemListTest, ThePoolStaysFlatOverManyRemaps) {
  Activate();
  size_t largest = 0;
  for (int32_t round = 0; round < 100; ++round) {
    // As 7 and 11 share no factor, the sizes run through everything from 0 to 10 in a scattered
    // order: 0, 7, 3, 10, 6, 2 and so on. The list thus grows, shrinks and becomes empty many
    // times.
    const int32_t size = (round * 7) % 11;
    std::vector<int32_t> data;
    // The numbers differ from round to round, 300 to 309 in round 3 for instance, so a reused item
    // still holding its previous number would be noticed.
    for (int32_t i = 0; i < size; ++i) data.push_back(round * 100 + i);
    Map(data);
    largest = std::max(largest, data.size());
    ASSERT_EQ(list->CollectionCount(), size);
    for (int32_t i = 0; i < size; ++i) ASSERT_EQ(ValueOf(list->GetItem<UIModelContextBase>(i)), round * 100 + i);
    ASSERT_EQ(list->PrecachedItems.size(), largest) << "one copy per item beyond the largest list so far";
    // Each copy is either shown or in the pool. After sizes 7 and 3, three items are shown and
    // four are pooled, which again makes seven.
    ASSERT_EQ(static_cast<size_t>(list->CollectionCount()) + list->PooledCount(), largest);
  }
}

TEST_F(ItemListTest, InitialisationMakesThePreCacheAndTheStartItems) {
  // The start items come out of the pre-cache and are not made on top of it: of the four copies
  // two are shown at once and two stay pooled.
  list->PreCacheCount = 4;
  list->StartCount = 2;
  Activate();
  EXPECT_EQ(list->PrecachedItems.size(), 4u);
  EXPECT_EQ(list->CollectionCount(), 2);
  EXPECT_EQ(list->PooledCount(), 2u);
  // Activation has already initialised the list, so a second call must leave the four copies as
  // they are and not make another four.
  list->Initialize();
  EXPECT_EQ(list->PrecachedItems.size(), 4u);
  EXPECT_TRUE(list->HasPrecachedItems());
  EXPECT_EQ(list->GetPrecacheCount(), 4);
}

// A plain list lays its rows one below another from the template's place, a row's height apart,
// after every mapping (shrunk or grown); a row the mapping placed itself keeps its place.
TEST_F(ItemListTest, RowsStandOneBelowAnotherFromTheTemplatesPlace) {
  // The place is set before activation because the rows are laid out from it. With rows 100 high
  // and the template at y 300, three rows stand at 300, 200 and 100.
  root->transform()->GetChild(0)->SetLocalPosition({20, 300, 0});
  Activate();
  const auto places = [&] {
    std::vector<std::pair<float, float>> at;
    for (engine::GameObject* item : list->GetItems()) at.emplace_back(item->transform()->localPosition().x, item->transform()->localPosition().y);
    return at;
  };
  using Places = std::vector<std::pair<float, float>>;
  Map({1, 2, 3});
  EXPECT_EQ(places(), (Places{{20, 300}, {20, 200}, {20, 100}}));
  // Two of the three items survive, and they are laid out from the first place again. Without a
  // new layout they would keep the lower places they had before.
  Map({4, 5});
  EXPECT_EQ(places(), (Places{{20, 300}, {20, 200}}));
  Map({6, 7, 8, 9});
  EXPECT_EQ(places(), (Places{{20, 300}, {20, 200}, {20, 100}, {20, 0}}));
  list->MapData<int32_t, UIModelContextBase>({1, 2}, [](UIModelContextBase* pItem, const int32_t& pValue, int32_t) {
    if (pValue == 2) pItem->transform()->SetLocalPosition({500, 40, 0});
  });
  EXPECT_EQ(places(), (Places{{20, 300}, {500, 40}})) << "a row placed by its mapping keeps its place";
}

TEST_F(ItemListTest, ItemsAreFoundByPositionAndObject) {
  Activate();
  Map({5, 6, 7});
  EXPECT_EQ(ValueOf(list->GetItem<UIModelContextBase>(2)), 7);
  // Three items have positions 0 to 2. The position just past the end and a negative one both give
  // null, so callers can probe without checking the count first.
  EXPECT_EQ(list->GetItem<UIModelContextBase>(3), nullptr);
  EXPECT_EQ(list->GetItem<UIModelContextBase>(-1), nullptr);
  EXPECT_EQ(list->GetIndex(list->GetItems()[1]), 1);
  // The root is a live object that is not an item, so it gets the same -1 as a null pointer.
  EXPECT_EQ(list->GetIndex(root), -1);
  EXPECT_EQ(list->GetIndex(nullptr), -1);
}

TEST_F(ItemListTest, PurgeDataDestroysTheItemsAndPurgeEverythingMade) {
  Activate();
  // Mapping three elements and then one leaves one item shown and two pooled, so that both kinds
  // exist when the two purges are compared.
  Map({1, 2, 3});
  Map({1});
  EXPECT_EQ(list->PooledCount(), 2u);
  const std::vector<engine::GameObject*> shown = list->GetItems();
  list->PurgeData();
  EXPECT_EQ(list->CollectionCount(), 0);
  EXPECT_TRUE(shown[0]->IsDestroyed());
  EXPECT_EQ(list->PooledCount(), 2u);
  Frame();
  // PurgeData left the two pooled copies alone, and this call takes them too. The children are
  // counted with no frame in between, so by its return only the template may be left.
  list->Purge();
  EXPECT_FALSE(list->HasPrecachedItems());
  EXPECT_EQ(root->transform()->childCount(), 1);  // the template alone
  Map({4, 5});  // the pool's destroyed spares are passed over: new copies are made
  EXPECT_EQ(list->CollectionCount(), 2);
  EXPECT_EQ(ValueOf(list->GetItem<UIModelContextBase>(1)), 5);
}

// --- the flexible grid ---------------------------------------------------------------------

class FlexibleGridTest : public ItemListsTest {
 protected:
  void SetUp() override {
    ItemListsTest::SetUp();
    gridObject = MakeUI("Grid");
    gridObject->SetActive(false);
    // The templates are nested: the cell lies in the row and the row lies in the grid. The row is
    // therefore child 0 of the grid, which ShownPerRow depends on.
    engine::GameObject* row = MakeUI("Row", gridObject);
    row->AddComponent<engine::HorizontalLayoutGroup>();
    engine::GameObject* cell = MakeTemplate(row);
    row->SetActive(false);
    grid = gridObject->AddComponent<UIFlexibleGridLayout>();
    // Both templates and the column limit are set while the grid is inactive, because activation
    // already makes the pre-cached cells and needs a row to put them in.
    grid->Template = cell;
    grid->GridRowTemplate = row->GetComponent<engine::HorizontalLayoutGroup>();
    grid->MaxNumColumns = 3;
    grid->EmptyStateRoot = MakeUI("Empty");
  }
  // The number of shown items in each row, rows in sibling order (the template first).
  std::vector<int> ShownPerRow() const {
    std::vector<int> counts;
    // The walk begins at 1 because child 0 is the row template and not a row of the grid.
    for (int i = 1; i < gridObject->transform()->childCount(); ++i) {
      engine::Transform* row = gridObject->transform()->GetChild(i);
      int shown = 0;
      // Only active cells count. A pooled cell stays in its row and is merely switched off, so a
      // plain child count would not show that a row has become empty.
      for (int j = 0; j < row->childCount(); ++j) shown += row->GetChild(j)->gameObject()->activeSelf() ? 1 : 0;
      counts.push_back(shown);
    }
    return counts;
  }
  engine::GameObject* gridObject = nullptr;
  UIFlexibleGridLayout* grid = nullptr;
};

TEST_F(FlexibleGridTest, RowsFillUpAndItemsKeepTheirRow) {
  // The two cells made ahead already open the first row, and the mapping below has to go on
  // filling that row. Seven elements at three to a row then give 3, 3 and 1.
  grid->PreCacheCount = 2;  // made ahead, before any mapping: they go into the first row
  gridObject->SetActive(true);
  EXPECT_EQ(grid->RowCount(), 1);
  EXPECT_EQ(grid->LatestRowChildCount(), 2);
  int changes = 0;
  grid->OnDataChange.AddListener([&] { ++changes; });
  std::vector<int32_t> seven = {0, 1, 2, 3, 4, 5, 6};
  grid->MapData<int32_t, UIModelContextBase>(seven, kWriteValue);
  EXPECT_EQ(ShownPerRow(), (std::vector<int>{3, 3, 1}));
  EXPECT_EQ(grid->RowCount(), 3);
  const std::vector<engine::GameObject*> before = grid->GetItems();
  // Going from seven elements to four pools the first three cells, which are the whole first row.
  // The others are not moved up, so the rows show 0, 3 and 1, and the emptied row remains for
  // reuse.
  grid->MapData<int32_t, UIModelContextBase>({10, 11, 12, 13}, kWriteValue);
  EXPECT_EQ(ShownPerRow(), (std::vector<int>{0, 3, 1}));
  EXPECT_EQ(grid->GetItems(), (std::vector<engine::GameObject*>{before[3], before[4], before[5], before[6]}));
  EXPECT_EQ(ValueOf(grid->GetItem<UIModelContextBase>(3)), 13);
  grid->MapData<int32_t, UIModelContextBase>(seven, kWriteValue);
  EXPECT_EQ(grid->RowCount(), 3);  // the pooled items came back in their rows
  EXPECT_EQ(ShownPerRow(), (std::vector<int>{3, 3, 1}));
  // Seven copies were enough for the whole sequence of seven, four and seven elements, with the
  // two pre-cached ones among them.
  EXPECT_EQ(grid->PrecachedItems.size(), 7u);
  EXPECT_EQ(changes, 0);  // the grid raises no change event
  // The grid still shows seven items here, yet the empty-state object is active as it was made:
  // mapping a grid does not switch it off.
  EXPECT_TRUE(grid->EmptyStateRoot.Get()->activeSelf());
  int32_t appended = 0;
  // The first argument is the element itself. The number passed to the action is the count after
  // appending, 8, and not the new item's position, 7. The new cell takes the second place of the
  // third row, which held one.
  grid->AppendData<int32_t, UIModelContextBase>(
      7, MapInt([&](UIModelContextBase*, const int32_t&, int32_t pCount) { appended = pCount; }));
  EXPECT_EQ(appended, 8);
  EXPECT_EQ(ShownPerRow(), (std::vector<int>{3, 3, 2}));
}

// --- the context sorter ------------------------------------------------------------------

class SorterTest : public ItemListsTest {
 protected:
  void SetUp() override {
    ItemListsTest::SetUp();
    holder = MakeUI("Sorted");
    // SortArray is left unset, so the sorter orders the children of its own object. Children()
    // fills that object with one context per value under the key "k".
    sorter = holder->AddComponent<UIModelContextSorter>();
    sorter->key = "k";
  }
  // One child per value, named by its position; a null value leaves the key out.
  void Children(const std::vector<Value>& pValues) {
    for (size_t i = 0; i < pValues.size(); ++i) {
      engine::GameObject* child = MakeUI("c" + std::to_string(i), holder);
      auto* context = child->AddComponent<SceneModelContext>();
      if (!pValues[i].IsNull()) context->SetValue("k", pValues[i]);
    }
  }
  engine::GameObject* holder = nullptr;
  UIModelContextSorter* sorter = nullptr;
};

// Children are named after their starting position, so each expected list reads as a permutation.
// For 5, 1, 3 and a missing value, ascending order is c3 (counted as 0), c1, c2, c0.
TEST_F(SorterTest, NumericSortsCountMissingValuesAsZero) {
  struct Case {
    const char* what;
    UIModelContextSorter::SortOrder order;
    std::vector<Value> values;
    std::vector<std::string> sorted;
  };
  // The third case needs numbers wider than 32 bits and texts read as numbers: "-2" counts as -2
  // and "x" as 0. Sorted upwards that is -5000000000, -2, 0, 5000000000, or c3, c1, c2, c0.
  const std::vector<Case> cases = {
      {"ascending", UIModelContextSorter::SortOrder::Ascending, {Value(5), Value(1), Value(3), Value()},
       {"c3", "c1", "c2", "c0"}},
      {"descending", UIModelContextSorter::SortOrder::Descending, {Value(5), Value(1), Value(3), Value()},
       {"c0", "c2", "c1", "c3"}},
      {"64-bit and texts", UIModelContextSorter::SortOrder::Ascending,
       {Value(int64_t{5000000000}), Value("-2"), Value("x"), Value(int64_t{-5000000000})}, {"c3", "c1", "c2", "c0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (holder->transform()->childCount() > 0) engine::DestroyImmediate(holder->transform()->GetChild(0)->gameObject());
    // The children of the previous case were removed at once rather than at the next frame.
    // Otherwise they would still be sorted and listed with the new ones, under the same names.
    Children(c.values);
    sorter->Numeric = true;
    sorter->sortOrder = c.order;
    sorter->Sort();
    EXPECT_EQ(ChildNames(holder), c.sorted);
  }
}

TEST_F(SorterTest, TextsSortByTheLocaleAndEmptyOnesGoLast) {
  // The global C++ locale belongs to the whole process. The guard remembers it before the change
  // and puts it back in its destructor, so the skip below and every other way out of the test
  // restore it as well.
  struct GlobalLocale {
    std::locale previous = std::locale();
    ~GlobalLocale() { std::locale::global(previous); }
  } restore;
  try {
    // The constructor throws when the machine does not have the named locale. The test is then
    // skipped, since without that collation its expected order has no basis.
    std::locale::global(std::locale("de_DE.utf8"));
  } catch (const std::exception&) {
    GTEST_SKIP() << "no de_DE.utf8 locale on this machine";
  }
  // By position, c0 is "b", c1 is empty, c2 is "A", c3 has no value, c4 is "c" and c5 is "a".
  Children({Value("b"), Value(""), Value("A"), Value(), Value("c"), Value("a")});
  sorter->Sort();
  // Collation puts "a" and "A" before "b", unlike bytes ("A" < "a" < "b" < "c" ...
  // but "B" < "a"); empty and missing texts keep their order at the end.
  const std::vector<std::string> ascending = ChildNames(holder);
  // The first two places hold "A" and "a", whose order between themselves is left open. Behind
  // them come "b" (c0), "c" (c4), the empty text (c1) and the missing one (c3).
  EXPECT_EQ(std::vector<std::string>(ascending.begin() + 2, ascending.end()),
            (std::vector<std::string>{"c0", "c4", "c1", "c3"}));
  sorter->SetSortDirection("DESCENDING");
  sorter->Sort();
  const std::vector<std::string> descending = ChildNames(holder);
  // Descending order turns round only the real texts: "c" and "b" lead, and the two forms of "a"
  // follow. The empty and missing ones stay at the end as c1, c3, so they are not simply the tail
  // of a reversed ascending list.
  EXPECT_EQ(std::vector<std::string>(descending.begin(), descending.begin() + 2), (std::vector<std::string>{"c4", "c0"}));
  EXPECT_EQ(std::vector<std::string>(descending.begin() + 4, descending.end()), (std::vector<std::string>{"c1", "c3"}));
  // "B" against "a": bytes put "B" first, the German collation after.
  while (holder->transform()->childCount() > 0) engine::DestroyImmediate(holder->transform()->GetChild(0)->gameObject());
  Children({Value("B"), Value("a")});
  // The direction is stored in the sorter and is still descending from the step before, so it has
  // to be set back for this comparison.
  sorter->SetSortDirection("ascending");
  sorter->Sort();
  EXPECT_EQ(ChildNames(holder), (std::vector<std::string>{"c1", "c0"}));
}

TEST_F(SorterTest, TheDirectionWordAndTheKeyFromAContext) {
  const std::vector<std::pair<std::string, UIModelContextSorter::SortOrder>> words = {
      {"descending", UIModelContextSorter::SortOrder::Descending}, {"DeScEnDiNg", UIModelContextSorter::SortOrder::Descending},
      {"ascending", UIModelContextSorter::SortOrder::Ascending},   {"down", UIModelContextSorter::SortOrder::Ascending},
      {"", UIModelContextSorter::SortOrder::Ascending}};
  for (const auto& [word, order] : words) {
    // Each word is applied on top of a descending setting. A word that was merely ignored would
    // leave Descending behind, so "down" and the empty word prove that an unknown text actively
    // selects ascending order.
    sorter->SetSortDirection("descending");
    sorter->SetSortDirection(word);
    EXPECT_EQ(sorter->sortOrder, order) << word;
  }
  Children({Value(2), Value(1)});
  sorter->Numeric = true;
  auto* source = MakeUI("Source")->AddComponent<SceneModelContext>();
  source->SetValue("sortKey", Value("k"));
  // With the key emptied, the context passed to Sort is the one place it can come from: its
  // "sortKey" entry supplies "k", which stays in the sorter after the sort.
  sorter->key.clear();
  sorter->Sort(source);
  EXPECT_EQ(sorter->key, "k");
  EXPECT_EQ(ChildNames(holder), (std::vector<std::string>{"c1", "c0"}));
  // A context without "sortKey" overwrites the key with an empty one and does not keep the last.
  // Sorting without a key leaves the children as they stand, here in the order of the previous
  // sort.
  source->ClearValues();
  sorter->Sort(source);
  EXPECT_TRUE(sorter->key.empty());
  EXPECT_EQ(ChildNames(holder), (std::vector<std::string>{"c1", "c0"}));
}

TEST_F(SorterTest, AnItemListIsSortedInsteadOfTheChildren) {
  engine::GameObject* listRoot = MakeUI("List");
  MakeTemplate(listRoot);
  auto* list = listRoot->AddComponent<UIArray>();
  list->MapData<int32_t, UIModelContextBase>({3, 1, 2}, MapInt([](UIModelContextBase* pItem, const int32_t& pValue, int32_t) {
                                                pItem->SetValue("k", pValue);
                                                pItem->gameObject()->SetName("v" + std::to_string(pValue));
                                              }));
  // The list lives under a different object than the sorter. Once SortArray is set, the rows of
  // that list are ordered, and the template, made first, ends up behind them.
  sorter->SortArray = list;
  sorter->Numeric = true;
  sorter->Sort();
  EXPECT_EQ(ChildNames(listRoot), (std::vector<std::string>{"v1", "v2", "v3", "Row"}));
}

// --- the filter tree -----------------------------------------------------------------------

constexpr const char* kTree = R"({"ID":"root","filterTag":"","subFilters":[
  {"ID":"A","filterTag":"a","subFilters":[{"ID":"A1","filterTag":"a1"},{"ID":"A2","filterTag":"a2"}]},
  {"ID":"B","filterTag":"b","subFilters":[]}]})";

// Fixture for a tree with two layers of tabs, one row for each layer that kTree has below its
// root. A tab needs a model context, which carries its filter, and a stateful object, which shows
// whether it is selected. Tests drive the tree through FilterSelected and read the result from the
// tabs and from ActiveFilters.
class FilterTreeTest : public ItemListsTest {
 protected:
  void SetUp() override {
    ItemListsTest::SetUp();
    treeObject = MakeUI("Tree");
    treeObject->SetActive(false);
    for (int layer = 0; layer < 2; ++layer) {
      engine::GameObject* row = MakeUI("Row" + std::to_string(layer), treeObject);
      engine::GameObject* tab = MakeUI("Tab", row);
      tab->AddComponent<SceneModelContext>();
      engine::GameObject* on = MakeUI("On", tab);
      engine::GameObject* off = MakeUI("Off", tab);
      auto* state = tab->AddComponent<StatefulObject>();
      // The state names given here are the ones that Tabs() reports, so the expected texts such as
      // "A:On" depend on them.
      state->stateEntries = {{"On", on}, {"Off", off}};
      tab->SetActive(false);
      row->AddComponent<UIArray>();
    }
    tree = treeObject->AddComponent<UIFilterTree>();
    // Nothing else in this fixture fills FilterGroups, so the quick setup must run once both rows
    // have their lists. Called before the loop it would have no rows to gather.
    tree->QuickSetup();
    tree->FilterSetupJson = kTree;
    treeObject->SetActive(true);
    // Counts the update events. A tree with an automatic list replaces this listener, and the
    // counter then stays at zero.
    tree->OnFilterUpdate.AddListener([this] { ++updates; });
  }
  UIArray* Row(size_t pLayer) const { return tree->FilterGroups[pLayer].Get(); }
  // Each tab is reported as its name and state joined by a colon, for example "A1:On". This checks
  // the content and the highlighting of a row in one comparison.
  std::vector<std::string> Tabs(size_t pLayer) const {
    std::vector<std::string> out;
    for (engine::GameObject* tab : Row(pLayer)->GetItems()) {
      std::string name;
      tab->GetComponent<UIModelContextBase>()->SearchWithKey("TabName", name, false);
      out.push_back(name + ":" + tab->GetComponent<StatefulObject>()->CurrentStateName());
    }
    return out;
  }
  engine::GameObject* treeObject = nullptr;
  UIFilterTree* tree = nullptr;
  int updates = 0;
};

TEST_F(FilterTreeTest, SetupShowsTheFirstTabOfEachLayer) {
  ASSERT_EQ(tree->FilterGroups.size(), 2u);
  tree->Setup();
  // Setup selects the first filter of the top layer and goes on downwards with the first one
  // beneath it: A, then A1. The second row lists the children of A only, because B is not
  // selected.
  EXPECT_EQ(Tabs(0), (std::vector<std::string>{"A:On", "B:Off"}));
  EXPECT_EQ(Tabs(1), (std::vector<std::string>{"A1:On", "A2:Off"}));
  EXPECT_EQ(tree->ActiveFilters(), (std::vector<std::string>{"a", "a1"}));
  // Starting at -1 keeps a failed lookup from passing. Layers count from 0 at the filters directly
  // below the root, so a tab of the second row carries 1.
  int32_t layer = -1;
  Row(1)->GetItems()[1]->GetComponent<UIModelContextBase>()->SearchWithKey("LayerIndex", layer, false);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(updates, 0);  // Setup raises nothing
  ASSERT_NE(tree->FilterRoot(), nullptr);
  // The link from a filter to its parent is weak and has to be locked before use. Parent and child
  // therefore do not keep each other alive.
  EXPECT_EQ(tree->FilterRoot()->subFilters[0]->subFilters[1]->parent.lock(), tree->FilterRoot()->subFilters[0]);
}

TEST_F(FilterTreeTest, SelectingATabCutsAndRefillsTheSelection) {
  tree->Setup();
  // B has no filters beneath it, so the selection is cut back to the single tag "b" and the row of
  // the second layer is hidden rather than left with the tabs of A.
  tree->FilterSelected(Row(0)->GetItems()[1]->transform());  // B
  EXPECT_EQ(tree->ActiveFilters(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(Tabs(0), (std::vector<std::string>{"A:Off", "B:On"}));
  EXPECT_FALSE(Row(1)->gameObject()->activeSelf());
  EXPECT_EQ(updates, 1);
  // Selecting by tag and layer has the same effect as selecting the tab. As A has children, the
  // selection is refilled downwards with the first of them, a1, and the second row comes back.
  tree->FilterSelected("a", 0);
  EXPECT_EQ(tree->ActiveFilters(), (std::vector<std::string>{"a", "a1"}));
  EXPECT_TRUE(Row(1)->gameObject()->activeSelf());
  // A choice in the lower layer replaces only its own entry: "a" stays in front and "a1" gives way
  // to "a2". This is the third selection, and each one has raised a single event.
  tree->FilterSelected(Row(1)->GetItems()[1]->transform());  // A2
  EXPECT_EQ(tree->ActiveFilters(), (std::vector<std::string>{"a", "a2"}));
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(tree->TryGetTabOfFilterTag("b", 0), Row(0)->GetItems()[1]->transform());
  // The tree has layers 0 and 1. A layer past the end, a negative layer and an unknown tag each
  // give null, so the caller has to test the result before using it.
  EXPECT_EQ(tree->TryGetTabOfFilterTag("b", 2), nullptr);
  EXPECT_EQ(tree->TryGetTabOfFilterTag("b", -1), nullptr);
  EXPECT_EQ(tree->TryGetTabOfFilterTag("zz", 0), nullptr);
  // A tab without a filter in its context selects nothing.
  Row(0)->GetItems()[0]->GetComponent<UIModelContextBase>()->ClearValues();
  tree->FilterSelected(Row(0)->GetItems()[0]->transform());
  EXPECT_EQ(tree->ActiveFilters(), (std::vector<std::string>{"a", "a2"}));
  EXPECT_EQ(updates, 3);
}

TEST_F(FilterTreeTest, ItemsPassOnACommaSeparatedTagCaseIgnored) {
  // Setup reads the text again on each call, so assigning a new one beforehand is enough to
  // replace the two-layer tree of the fixture.
  tree->FilterSetupJson = R"({"subFilters":[{"ID":"Y","filterTag":"y"}]})";
  tree->Setup();
  struct Case {
    const char* what;
    library::ValueDictionaryPtr item;
    bool passes;
  };
  // Tags are compared as whole words between commas, with case ignored: "x,Y" holds "y", while
  // "x,yy" does not. A tag inside the nested "Context" dictionary counts like one on the item
  // itself. The untagged item follows a tagged one to show that no tag is carried over between
  // calls.
  const std::vector<Case> cases = {
      {"x,Y holds y", testing::Dict({{"FilterTag", Value("x,Y")}}), true},
      {"no tag: always shown", testing::Dict({{"Other", Value(1)}}), true},
      {"another tag", testing::Dict({{"FilterTag", Value("x,yy")}}), false},
      {"untagged after a tagged one", testing::Dict({}), true},
      {"a nested tag", testing::Dict({{"Context", Value(testing::Dict({{"FilterTag", Value("z")}}))}}), false},
  };
  std::vector<library::ValueDictionaryPtr> items;
  for (const Case& c : cases) {
    EXPECT_EQ(tree->DoesItemPassFilter("y", *c.item), c.passes) << c.what;
    items.push_back(c.item);
  }
  // Filter takes the failing items out of the vector it is given and keeps the order of the rest.
  // Of the five, cases 0, 1 and 3 remain, which is why the last of them is compared with cases[3].
  tree->Filter(items);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], cases[0].item);
  EXPECT_EQ(items[2], cases[3].item);
  // An empty filter tag asks for nothing, so even the item tagged "x,yy" passes it.
  EXPECT_TRUE(tree->DoesItemPassFilter("", *cases[2].item));
}

TEST_F(FilterTreeTest, TheAutomaticListReplacesEarlierSubscribersAndShowsItsEmptyState) {
  engine::GameObject* listRoot = MakeUI("Items");
  MakeTemplate(listRoot);
  auto* list = listRoot->AddComponent<UIArray>();
  list->EmptyStateRoot = MakeUI("Empty");
  list->MapData<int32_t, UIModelContextBase>({0, 1}, MapInt([](UIModelContextBase* pItem, const int32_t& pValue, int32_t) {
                                                pItem->SetValue("FilterTag", pValue == 0 ? "a1" : "b");
                                              }));
  // The list is assigned before Setup, so that the tree's own handler for it is in place when the
  // first tab is selected.
  tree->AutomaticFilterArrayOnUpdate = list;
  tree->Setup();
  tree->FilterSelected(Row(1)->GetItems()[1]->transform());  // A2: neither item
  EXPECT_EQ(updates, 0) << "replaced by the automatic handler";
  // The active tags are now "a" and "a2", while the items carry "a1" and "b". Both are switched
  // off but remain in the list, so the collection count stays at 2, and it is the lack of visible
  // items that brings up the empty state.
  EXPECT_FALSE(list->GetItems()[0]->activeSelf());
  EXPECT_FALSE(list->GetItems()[1]->activeSelf());
  EXPECT_EQ(list->CollectionCount(), 2);
  EXPECT_TRUE(list->EmptyStateRoot.Get()->activeSelf());
  // The first item matches "a1" again, so it is switched back on without a new mapping, and one
  // visible item is enough to hide the empty state.
  tree->FilterSelected(Row(1)->GetItems()[0]->transform());  // A1
  EXPECT_TRUE(list->GetItems()[0]->activeSelf());
  EXPECT_FALSE(list->EmptyStateRoot.Get()->activeSelf());
}

TEST_F(FilterTreeTest, ASubscribedListFiltersItselfUntilItIsDestroyed) {
  tree->Setup();
  engine::GameObject* listRoot = MakeUI("Items");
  // The list stays inactive until it knows its tree, because it takes up the subscription when it
  // starts.
  listRoot->SetActive(false);
  MakeTemplate(listRoot);
  auto* list = listRoot->AddComponent<UIArray>();
  list->SubscribeToFilter = tree;
  listRoot->SetActive(true);
  list->MapData<int32_t, UIModelContextBase>({0, 1}, MapInt([](UIModelContextBase* pItem, const int32_t& pValue, int32_t) {
                                                pItem->SetValue("FilterTag", pValue == 0 ? "a1" : "b");
                                              }));
  // The active tag is now "b", so the list itself hides the item tagged "a1" and keeps the other.
  // No automatic list is set on the tree here.
  tree->FilterSelected(Row(0)->GetItems()[1]->transform());  // B
  EXPECT_FALSE(list->GetItems()[0]->activeSelf());
  EXPECT_TRUE(list->GetItems()[1]->activeSelf());
  // The list goes at once while the tree lives on, so its handler has to be withdrawn during the
  // destruction. A handler left behind would run on a destroyed object at the next selection.
  engine::DestroyImmediate(listRoot);
  tree->FilterSelected(Row(0)->GetItems()[0]->transform());  // must not reach the destroyed list
  // Both selections also reached the fixture's counter. A subscribed list adds its handler beside
  // the others, unlike the automatic list, which replaces them.
  EXPECT_EQ(updates, 2);
}

TEST_F(FilterTreeTest, ABadOrTooDeepTreeIsRefusedWithAnError) {
  std::string deep = R"({"subFilters":[)";
  std::string close = "]}";
  // The opening and closing parts grow together, so the text remains well-formed JSON however deep
  // it gets. With MAX_FILTER_DEPTH + 2 nested filters only the depth can be the reason for the
  // refusal.
  for (int i = 0; i < UIFilterTree::MAX_FILTER_DEPTH + 2; ++i) {
    deep += R"({"filterTag":"t","subFilters":[)";
    close += "]}";
  }
  deep += close;
  // Each text fails in its own way: no JSON at all, a number where the ID must be a text, an
  // object where the sub-filters must be a list, a list at the top, and nesting beyond the limit.
  const std::vector<std::string> texts = {"not json", R"({"ID":5})", R"({"subFilters":{}})", R"([1,2])", deep};
  for (const std::string& text : texts) {
    // A new capture for every text makes the count apply to that text alone: one refusal reports
    // one error, not one for each level or field.
    testing::ErrorCapture capture;
    EXPECT_EQ(UIFilterTree::ReadTree(text), nullptr) << text.substr(0, 40);
    EXPECT_EQ(capture.errors.size(), 1u);
  }
  // A tree that cannot be read leaves neither a root nor a selection, so code using FilterRoot
  // after Setup has to allow for null.
  tree->FilterSetupJson = "not json";
  testing::ErrorCapture capture;
  tree->Setup();
  EXPECT_TRUE(tree->ActiveFilters().empty());
  EXPECT_EQ(tree->FilterRoot(), nullptr);
}

// --- collection model views -----------------------------------------------------------------

class CollectionViewTest : public ItemListsTest {
 protected:
  void SetUp() override {
    ItemListsTest::SetUp();
    panel = MakeUI("Panel");
    // The context sits on the panel, above the views. The tests write their list there and the
    // views beneath pick it up under their key.
    context = panel->AddComponent<SceneModelContext>();
  }
  // A view of type T under the panel, its item template a child of the view's object.
  template <class T>
  T* AddView(bool pWithArray) {
    engine::GameObject* object = MakeUI("View", panel);
    // The key and the source of items must be in place before the view starts to listen, so the
    // object is switched on only after they are set.
    object->SetActive(false);
    engine::GameObject* itemTemplate = MakeTemplate(object);
    itemTemplate->SetActive(true);  // the view hides it
    auto* view = object->AddComponent<T>();
    view->Key = "List";
    if (pWithArray) {
      // An item list brings its own template under an object of its own. The template under the
      // view's object is then left unassigned and serves to show that the view does not touch it.
      engine::GameObject* listRoot = MakeUI("Array", panel);
      MakeTemplate(listRoot);
      view->ItemArray = listRoot->AddComponent<UIArray>();
    } else {
      view->ItemTemplate = itemTemplate->GetComponent<UIModelContextBase>();
    }
    object->SetActive(true);
    // Only a template that was assigned to the view is hidden by it. With an item list the child
    // stays active, so the expected state is simply pWithArray.
    EXPECT_EQ(itemTemplate->activeSelf(), pWithArray);  // the view hides its own template
    return view;
  }
  static Value List(std::vector<Value> pValues) { return Value(std::make_shared<library::ValueList>(std::move(pValues))); }
  engine::GameObject* panel = nullptr;
  UIModelContextBase* context = nullptr;
};

TEST_F(CollectionViewTest, ADictionaryViewGivesEachItemExactlyItsEntries) {
  auto* view = AddView<UICollectionModelView>(false);
  context->SetValue("List", List({Value(testing::Dict({{"a", Value(1)}, {"b", Value(2)}})), Value(testing::Dict({{"a", Value(3)}})),
                                  Value(testing::Dict({{"c", Value(4)}}))}));
  // A change of the context reaches the view in a frame, so each write is followed by one before
  // the items are read.
  Frame();
  std::vector<UIModelContextBase*> items = view->ShownItems();
  ASSERT_EQ(items.size(), 3u);
  // The blackboard holds exactly the two entries of the dictionary. The view adds no key of its
  // own that a count would reveal.
  EXPECT_EQ(items[0]->Blackboard().size(), 2u);
  // The view has hidden its template, and a clone starts with the template's state, so the view
  // must switch its items on itself.
  EXPECT_TRUE(items[2]->gameObject()->activeSelf());
  // Remapped onto the same items, which keep nothing of their earlier entries.
  context->SetValue("List", List({Value(testing::Dict({{"z", Value(9)}})), Value(testing::Dict({{"y", Value(8)}})),
                                  Value(testing::Dict({{"x", Value(7)}}))}));
  Frame();
  items = view->ShownItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->Blackboard().size(), 1u);
  EXPECT_EQ(items[0]->Blackboard().at("z"), Value(9));
  // A value that is not a list, or no value, keeps the items.
  context->SetValue("List", Value(5));
  Frame();
  context->ClearValue("List");
  Frame();
  EXPECT_EQ(view->ShownItems().size(), 3u);
}

// A view's own items in a container with no layout group stand a row's height apart from the
// template's place, after every mapping: down from a template whose controls stand in the
// screen's upper half, up from one whose controls stand in its lower half, so that each row's
// control keeps a place of its own on the screen.
TEST_F(CollectionViewTest, OwnItemsOfAPlainListStandARowApartTowardTheScreensMiddle) {
  struct Case {
    const char* name;
    float controlAt;  // the template's control, as a share of the screen's height
    float step;
  };
  for (const Case& c : {Case{"controls above the middle", 0.9F, -100.0F}, Case{"controls below the middle", 0.1F, 100.0F}}) {
    auto* view = AddView<UICollectionModelView>(false);
    // The list stands away from the world's origin: its template's place in the world is not
    // its place in the list.
    view->transform()->SetLocalPosition({200, 150, 0});
    engine::GameObject* itemTemplate = view->ItemTemplate->gameObject();
    itemTemplate->transform()->SetLocalPosition({20, 300, 0});
    engine::GameObject* control = MakeUI("Control", itemTemplate);
    control->AddComponent<engine::Button>();
    // The control is placed in screen terms after the template has its local place, because moving
    // the template later would carry the control along. Its share of the height decides the
    // direction: 0.9 is above the middle and sends the rows down, 0.1 sends them up.
    control->transform()->SetPosition({40, static_cast<float>(engine::Screen::height()) * c.controlAt, 0});
    const auto places = [&] {
      std::vector<std::pair<float, float>> at;
      for (UIModelContextBase* item : view->ShownItems()) {
        at.emplace_back(item->transform()->localPosition().x, item->transform()->localPosition().y);
      }
      return at;
    };
    using Places = std::vector<std::pair<float, float>>;
    context->SetValue("List", List({Value(testing::Dict({{"a", Value(1)}})), Value(testing::Dict({{"a", Value(2)}})),
                                    Value(testing::Dict({{"a", Value(3)}}))}));
    Frame();
    // The first row always takes the template's own place. With the control at 0.1 of the height
    // the three rows stand at y 300, 400 and 500; with it at 0.9 they stand at 300, 200 and 100.
    EXPECT_EQ(places(), (Places{{20, 300}, {20, 300 + c.step}, {20, 300 + 2 * c.step}})) << c.name;
    // Shrunk from the front: the items that remain move up to the first places.
    context->SetValue("List", List({Value(testing::Dict({{"a", Value(4)}})), Value(testing::Dict({{"a", Value(5)}}))}));
    Frame();
    EXPECT_EQ(places(), (Places{{20, 300}, {20, 300 + c.step}})) << c.name;
    // A view maps a list that was set before it began to listen. The entry is therefore removed
    // before the next case adds its view, which would otherwise begin with this case's rows.
    context->ClearValue("List");
    engine::DestroyImmediate(view->gameObject());
  }
}

// A list whose template's controls stand in the frame along the screen's edges where the window
// layer puts the controls no builder placed keeps its first row there and lays the others past
// the frame, across each edge the template lies along, then a row apart away from a bottom or top
// edge (toward the middle along a side), so that no row's copy covers a control of the frame.
TEST_F(CollectionViewTest, RowsOfATemplateInTheScreenEdgeFrameStandPastTheFrame) {
  struct Case {
    const char* name;
    float x, y;  // the template's control on the screen
    std::vector<std::pair<float, float>> places;
  };
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // The template stands at (20, 300) in the list, a row (and the jump) is 100, the template's size.
  const std::vector<Case> cases = {
      {"along the left edge, above the middle", 40, height * 0.7F, {{20, 300}, {120, 300}, {120, 200}}},
      {"along the right edge, below the middle", width - 40, height * 0.3F, {{20, 300}, {-80, 300}, {-80, 400}}},
      {"along the bottom edge", width * 0.5F, 40, {{20, 300}, {20, 400}, {20, 500}}},
      {"along the top edge, below the reserved rows", width * 0.5F, height - 60, {{20, 300}, {20, 200}, {20, 100}}},
      {"in the lower-left corner", 40, 40, {{20, 300}, {120, 400}, {120, 500}}},
      {"inside the frame", width * 0.5F, height * 0.7F, {{20, 300}, {20, 200}, {20, 100}}},
  };
  // The band and the reserve are static and shared by every list, so the old values are kept and
  // put back at the end. The checks in between are EXPECTs, which let the test run on to that
  // point when one fails.
  const float band = UIArray::ScreenEdgeBand;
  const float reserve = UIArray::ScreenTopReserve;
  // With a band of 96 a control 40 from an edge stands in the frame. The one 60 below the top lies
  // beyond the 48 that are reserved there and still counts as standing along the top edge.
  UIArray::ScreenEdgeBand = 96;
  UIArray::ScreenTopReserve = 48;
  for (const Case& c : cases) {
    auto* view = AddView<UICollectionModelView>(false);
    view->transform()->SetLocalPosition({200, 150, 0});
    engine::GameObject* itemTemplate = view->ItemTemplate->gameObject();
    itemTemplate->transform()->SetLocalPosition({20, 300, 0});
    engine::GameObject* control = MakeUI("Control", itemTemplate);
    control->AddComponent<engine::Button>();
    control->transform()->SetPosition({c.x, c.y, 0});
    const auto places = [&] {
      std::vector<std::pair<float, float>> at;
      for (UIModelContextBase* item : view->ShownItems()) {
        at.emplace_back(item->transform()->localPosition().x, item->transform()->localPosition().y);
      }
      return at;
    };
    using Places = std::vector<std::pair<float, float>>;
    context->SetValue("List", List({Value(testing::Dict({{"a", Value(1)}})), Value(testing::Dict({{"a", Value(2)}})),
                                    Value(testing::Dict({{"a", Value(3)}}))}));
    Frame();
    EXPECT_EQ(places(), c.places) << c.name;
    // Mapped again, shorter: the items that remain take the first places.
    context->SetValue("List", List({Value(testing::Dict({{"a", Value(4)}})), Value(testing::Dict({{"a", Value(5)}}))}));
    Frame();
    // The mapping shrinks from the front, so the former second and third items remain. They must
    // take over the first two places, the one in the frame included, and not stay where they were.
    EXPECT_EQ(places(), (Places{c.places[0], c.places[1]})) << c.name;
    context->ClearValue("List");
    engine::DestroyImmediate(view->gameObject());
  }
  UIArray::ScreenEdgeBand = band;
  UIArray::ScreenTopReserve = reserve;
}

// The items a window's collection maps in a plain container stand a row apart, as a list's do.
TEST_F(CollectionViewTest, ACollectionsMappedItemsStandARowApart) {
  engine::GameObject* root = MakeUI("Root", nullptr);
  engine::GameObject* itemTemplate = MakeUI("Item", root);
  itemTemplate->AddComponent<SceneModelContext>();
  itemTemplate->transform()->SetLocalPosition({10, 500, 0});
  engine::GameObject* control = MakeUI("Control", itemTemplate);
  control->AddComponent<engine::Button>();
  // At 0.8 of the height the control is in the upper half, so the rows go down from the template's
  // y of 500.
  control->transform()->SetPosition({300, static_cast<float>(engine::Screen::height()) * 0.8F, 0});
  UICollection<UIModelContextBase> collection(itemTemplate, root->transform());
  // The action does nothing, so the places can only come from the layout that the collection makes
  // after mapping.
  collection.MapData<int>({1, 2, 3}, [](UIModelContextBase*, const int&, int32_t) {});
  std::vector<float> heights;
  for (UIModelContextBase* item : collection.Items()) heights.push_back(item->transform()->localPosition().y);
  EXPECT_EQ(heights, (std::vector<float>{500, 400, 300}));
  engine::DestroyImmediate(root);
}

// Two lists whose templates stand in neighbouring cells of the screen's frame (one in the top
// band, one in its corner) would lay their second rows on one spot: the list laid out later goes
// past it, and past a control that stands on one of its spots, so a finger reaches every row.
TEST_F(CollectionViewTest, RowsGoPastTheControlsAndRowsOfTheListsBesideThem) {
  const float band = UIArray::ScreenEdgeBand;
  const float reserve = UIArray::ScreenTopReserve;
  UIArray::ScreenEdgeBand = 96;
  UIArray::ScreenTopReserve = 96;
  const float width = static_cast<float>(engine::Screen::width());
  // At 150 below the top the templates lie past the reserve of 96 and within the band of 96 that
  // follows it, which runs from 96 to 192.
  const float top = static_cast<float>(engine::Screen::height()) - 150;
  struct Box {
    float x0, y0, x1, y1;
  };
  const auto box = [](engine::GameObject* pAt) {
    // Corners 0 and 2 lie opposite each other and serve as the lowest and the highest point. That
    // describes the whole rectangle as long as it is not rotated.
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform*>(pAt->transform())->GetWorldCorners(corners);
    return Box{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  };
  const auto overlap = [](const Box& pA, const Box& pB) {
    // The comparisons are strict, so rectangles that merely touch along an edge do not overlap.
    // Rows 44 high that stand exactly 44 apart depend on this.
    return pA.x0 < pB.x1 && pB.x0 < pA.x1 && pA.y0 < pB.y1 && pB.y0 < pA.y1;
  };
  for (const bool blocker : {false, true}) {
    SCOPED_TRACE(blocker ? "a control on the first list's second spot" : "two lists");
    engine::GameObject* root = MakeUI("Root", nullptr);
    const auto makeList = [&](const char* pName, float pX) {
      engine::GameObject* list = MakeUI(pName, root);
      engine::GameObject* item = MakeUI("Item", list);
      item->AddComponent<SceneModelContext>();
      item->AddComponent<engine::Button>();
      static_cast<engine::RectTransform*>(item->transform())->SetSizeDelta({44, 44});
      item->transform()->SetLocalPosition({pX, top, 0});
      // The collections are held by pointer so that they can be released before the objects they
      // refer to are destroyed.
      return std::make_unique<UICollection<UIModelContextBase>>(item, list->transform());
    };
    // The frame's third cell from the right (rows jump down) and its corner cell (rows jump down
    // and left, onto the same column).
    auto inner = makeList("Inner", width - 48 * 2.4F);
    // The two templates stand 48 * 2 = 96 apart. The inner one is 115.2 from the right edge,
    // outside the side band of 96, and the corner one is 19.2 from it, inside the band, so only
    // the corner list also jumps sideways.
    auto corner = makeList("Corner", width - 48 * 0.4F);
    engine::GameObject* other = nullptr;
    if (blocker) {
      other = MakeUI("Other", root);
      other->AddComponent<engine::Button>();
      static_cast<engine::RectTransform*>(other->transform())->SetSizeDelta({44, 44});
      // This is 96 straight below the inner template, where the second row of the inner list would
      // stand if nothing were there.
      other->transform()->SetLocalPosition({width - 48 * 2.4F, top - 96, 0});
    }
    // The order decides who gives way. The inner list is laid out first and takes its places, and
    // the corner list, laid out afterwards, has to find its way past them.
    inner->MapData<int>({1, 2, 3}, [](UIModelContextBase*, const int&, int32_t) {});
    corner->MapData<int>({1, 2, 3}, [](UIModelContextBase*, const int&, int32_t) {});
    std::vector<engine::GameObject*> rows;
    for (auto* list : {inner.get(), corner.get()}) {
      for (UIModelContextBase* item : list->Items()) rows.push_back(item->gameObject());
    }
    ASSERT_EQ(rows.size(), 6u);
    // The six rows are compared in all 15 pairs, within a list as well as between the two. Rows 0
    // to 2 belong to the inner list and 3 to 5 to the corner list, which is why the messages use
    // the remainder by 3 as the row number.
    for (size_t a = 0; a < rows.size(); ++a) {
      for (size_t b = a + 1; b < rows.size(); ++b) {
        EXPECT_FALSE(overlap(box(rows[a]), box(rows[b])))
            << rows[a]->transform()->parent()->gameObject()->name() << " row " << a % 3 << " covers "
            << rows[b]->transform()->parent()->gameObject()->name() << " row " << b % 3;
      }
      if (other != nullptr) {
        EXPECT_FALSE(overlap(box(rows[a]), box(other))) << "row " << a << " covers the control";
      }
    }
    // The rows of a list still stand a row apart, in its own column.
    const std::vector<UIModelContextBase*> items = inner->Items();
    // The first row is left out because the jump past the frame, and not one row's height,
    // separates it from the second. From the second row on the step is the row height, 44.
    EXPECT_EQ(items[1]->transform()->localPosition().x, items[2]->transform()->localPosition().x);
    EXPECT_EQ(items[1]->transform()->localPosition().y - items[2]->transform()->localPosition().y, 44.0F);
    inner.reset();
    corner.reset();
    engine::DestroyImmediate(root);
  }
  // Rows with no control of their own yet (a grid's rows, filled after they are laid) go past a
  // control by their own rectangles.
  {
    engine::GameObject* root = MakeUI("Root", nullptr);
    engine::GameObject* list = MakeUI("Plain", root);
    engine::GameObject* item = MakeUI("Row", list);
    item->AddComponent<SceneModelContext>();
    // This row has no button of its own, so its own rectangle has to stand for it. The control
    // below stands 50 lower, exactly one row height, where the next place downwards would be.
    static_cast<engine::RectTransform*>(item->transform())->SetSizeDelta({100, 50});
    item->transform()->SetLocalPosition({300, 200, 0});
    engine::GameObject* other = MakeUI("Other", root);
    other->AddComponent<engine::Button>();
    static_cast<engine::RectTransform*>(other->transform())->SetSizeDelta({44, 44});
    other->transform()->SetLocalPosition({300, 150, 0});
    UICollection<UIModelContextBase> rows(item, list->transform());
    rows.MapData<int>({1, 2, 3}, [](UIModelContextBase*, const int&, int32_t) {});
    for (UIModelContextBase* row : rows.Items()) {
      EXPECT_FALSE(overlap(box(row->gameObject()), box(other))) << "a row at " << row->transform()->localPosition().y;
    }
    engine::DestroyImmediate(root);
  }
  // The shared layout settings go back to the values they had before this test.
  UIArray::ScreenEdgeBand = band;
  UIArray::ScreenTopReserve = reserve;
}

// A copy of a panel (a window's copy of its template) lists its items from its own copied
// template, under its own view; the original's template stays hidden and empty-handed.
TEST_F(CollectionViewTest, ACopiedViewMakesItsItemsFromItsOwnTemplate) {
  for (const bool withArray : {false, true}) {
    SCOPED_TRACE(withArray ? "with an array" : "with a template");
    auto* original = AddView<UICollectionModelView>(withArray);
    // Copying the panel copies the context, the view and the array or template together, so the
    // copied view has a counterpart for every part it refers to.
    engine::GameObject* copy = engine::Instantiate(panel);
    auto* view = copy->GetComponentInChildren<UICollectionModelView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view, original);
    // The data goes into the copy's context alone. Items under the original panel would mean that
    // the copied view still used the original's template or list.
    copy->GetComponent<UIModelContextBase>()->SetValue(
        "List", List({Value(testing::Dict({{"a", Value(1)}})), Value(testing::Dict({{"a", Value(2)}}))}));
    Frame();
    const std::vector<UIModelContextBase*> items = view->ShownItems();
    ASSERT_EQ(items.size(), 2u);
    for (UIModelContextBase* item : items) {
      EXPECT_TRUE(item->transform()->IsChildOf(copy->transform())) << "an item of the copy went under the original";
    }
    EXPECT_TRUE(original->ShownItems().empty());
    engine::DestroyImmediate(copy);
    engine::DestroyImmediate(original->gameObject());
  }
}

// A window that fills its list before its views start (the list is already delivered to nobody):
// the view maps it when it starts listening, with or without a frame between.
TEST_F(CollectionViewTest, AListSetBeforeTheViewListensIsMapped) {
  for (const bool frameBetween : {false, true}) {
    for (const bool withArray : {false, true}) {
      SCOPED_TRACE(std::string(frameBetween ? "a frame between, " : "no frame between, ") +
                   (withArray ? "with an array" : "with a template"));
      context->SetValue("List", List({Value(testing::Dict({{"a", Value(1)}})), Value(testing::Dict({{"a", Value(2)}}))}));
      // With a frame, the change has been delivered before any view exists, and the view must
      // fetch the value itself. Without one, the change is still under way when the view starts.
      // Both orders must end with two items, so the list must be neither missed nor shown twice.
      if (frameBetween) Frame();
      auto* view = AddView<UICollectionModelView>(withArray);
      Frame();
      const std::vector<UIModelContextBase*> items = view->ShownItems();
      ASSERT_EQ(items.size(), 2u);
      int32_t second = 0;
      EXPECT_TRUE(items[1]->SearchWithKey("a", second, false));
      EXPECT_EQ(second, 2);
      engine::DestroyImmediate(view->gameObject());
      // Clearing the context and running a frame lets the removal be delivered too, so the next
      // round starts without a leftover list or a pending change.
      context->ClearValues();
      Frame();
    }
  }
}

TEST_F(CollectionViewTest, AGenericViewStoresEachElementAsModelData) {
  auto* view = AddView<UICollectionModelViewGeneric<int32_t>>(false);
  // An element that does not convert to int32_t gets no item, and the following ones close up: the
  // third element lands in the second item. An item's position is thus not always the element's
  // position in the list.
  context->SetValue("List", List({Value(1), Value("not a number"), Value(int64_t{2})}));
  Frame();
  const std::vector<UIModelContextBase*> items = view->ShownItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->Blackboard().at("ModelData"), Value(1));
  EXPECT_EQ(items[1]->Blackboard().at("ModelData"), Value(2));
}

TEST_F(CollectionViewTest, ShrinkingPoolsWithAListAndDestroysWithout) {
  for (bool withArray : {true, false}) {
    SCOPED_TRACE(withArray ? "item list" : "own collection");
    auto* view = AddView<UICollectionModelViewGeneric<int32_t>>(withArray);
    context->SetValue("List", List({Value(1), Value(2), Value(3), Value(4)}));
    Frame();
    const std::vector<UIModelContextBase*> four = view->ShownItems();
    ASSERT_EQ(four.size(), 4u);
    // Held weakly: a destroyed item is gone, and must not be read through its old address.
    const engine::Ref<engine::GameObject> first(four[0]->gameObject());
    context->SetValue("List", List({Value(5), Value(6)}));
    Frame();
    const std::vector<UIModelContextBase*> two = view->ShownItems();
    ASSERT_EQ(two.size(), 2u);
    // Both kinds of storage keep the items at the back. The item that held 3 is now the first and
    // holds 5.
    EXPECT_EQ(two[0], four[2]);
    // An item list puts the dropped item into its pool, alive but switched off, whereas the view's
    // own collection destroys it. The weak reference may already be null by now, so null and a
    // destroyed object both count as gone.
    EXPECT_EQ(first.Get() == nullptr || first.Get()->IsDestroyed(), !withArray);
    if (withArray && first.Get() != nullptr) {
      EXPECT_FALSE(first.Get()->activeSelf());
      EXPECT_EQ(view->ItemArray.Get()->PooledCount(), 2u);
    }
    engine::DestroyImmediate(view->gameObject());
    context->ClearValues();
  }
}

TEST_F(CollectionViewTest, AnArrayViewRemapsAtEveryContextChange) {
  auto* view = AddView<UICollectionArrayModelView>(false);
  const library::ValueDictionaryPtr first = testing::Dict({{"a", Value(1)}});
  context->SetValue("List", List({Value(first)}));
  Frame();
  std::vector<UIModelContextBase*> items = view->ShownItems();
  ASSERT_EQ(items.size(), 1u);
  // The dictionary is stored whole under "ModelData". The plain collection view instead spreads
  // the entries of a dictionary over the item's context.
  EXPECT_EQ(items[0]->Blackboard().at("ModelData"), Value(first));
  items[0]->SetValue("ModelData", Value(0));  // changed behind the view's back
  // A change to an unrelated key is enough to make this view map its list again, which overwrites
  // the 0 set by hand. Values that other code writes under "ModelData" therefore last only until
  // the next change in the context.
  context->SetValue("Unrelated", Value(true));
  Frame();
  EXPECT_EQ(view->ShownItems()[0]->Blackboard().at("ModelData"), Value(first));
}

// A panel that keeps the lists it is handed.
class RecordingInfinitePanel final : public engine::Cloneable<RecordingInfinitePanel, IInfiniteItemPanel> {
 public:
  void SetData(const std::vector<library::ValueDictionaryPtr>& pData) override { data = pData; }
  const std::vector<library::ValueDictionaryPtr>& Data() const { return data; }

 private:
  std::vector<library::ValueDictionaryPtr> data;
};

TEST_F(CollectionViewTest, AnInfiniteViewHandsTheDictionariesToItsPanel) {
  engine::GameObject* object = MakeUI("Infinite", panel);
  object->SetActive(false);
  auto* infinite = object->AddComponent<RecordingInfinitePanel>();
  auto* view = object->AddComponent<UICollectionInfiniteView>();
  view->Key = "List";
  // Nothing else connects the view with its panel, so the quick setup has to run after the panel
  // was added to the same object.
  view->QuickSetup();
  object->SetActive(true);
  // The number is not a dictionary and is passed over, while an empty dictionary is still an item,
  // so two of the three elements reach the panel.
  context->SetValue("List", List({Value(testing::Dict({{"a", Value(1)}})), Value(3), Value(testing::Dict({}))}));
  Frame();
  EXPECT_EQ(infinite->Data().size(), 2u);
  // SetData would replace the kept list. Two entries afterwards show that a value which is not a
  // list is not handed on as an empty one.
  context->SetValue("List", Value(1));
  Frame();
  EXPECT_EQ(infinite->Data().size(), 2u);
}

// --- the carousel -----------------------------------------------------------------------------

class CountingProvider final : public ItemListDataProvider {
 public:
  std::string DataType() const override { return "Sample"; }
  // Counted so that a test can see the carousel purge its provider when it is destroyed.
  void Purge() override { ++purges; }
  int purges = 0;
};

// A scripting manager whose sort script reverses the items, at once or later.
class SortingScripts final : public IScriptingManager {
 public:
  void StartScriptProcess(const std::string& pScriptPath, const library::ValueDictionaryPtr& pParameters,
                          const ReturnCallback& pOnScriptReturnCallback) override {
    paths.push_back(pScriptPath);
    // The items arrive in the parameters under "Items", and the answer is a reversed copy, so the
    // caller's list is left unchanged.
    const library::ValueListPtr items = pParameters->at("Items").AsList();
    auto reversed = std::make_shared<library::ValueList>(items->rbegin(), items->rend());
    // The listeners learn the process id before the answer is given. The caller has no other way
    // to get it, and needs it to stop the process later.
    for (const auto& listener : started) listener("process-1", nullptr);
    if (answerAtOnce) {
      pOnScriptReturnCallback(Value(reversed));
    } else {
      // The callback and the reversed list are captured by value, so a test can run the answer
      // long after this call has returned.
      late = [pOnScriptReturnCallback, reversed] { pOnScriptReturnCallback(Value(reversed)); };
    }
  }
  void StopScriptProcess(const std::string& pId) override { stopped.push_back(pId); }
  void SendGlobalEvent(const std::string&, const std::vector<Value>&) override {}
  void SubscribeOnProcessStarted(const ProcessStartedListener& pListener) override { started.push_back(pListener); }
  void UnsubscribeOnProcessStarted(const ProcessStartedListener& pListener) override {
    // The entry is found by comparing listeners, so unsubscribing works only with a listener equal
    // to the one that was subscribed.
    std::erase(started, pListener);
  }
  bool answerAtOnce = true;
  std::function<void()> late;
  std::vector<std::string> paths;
  std::vector<std::string> stopped;
  std::vector<ProcessStartedListener> started;
};

// Fixture for the carousel, which takes entries from a provider, lists them as items and copies
// the selected one to the main display. The two counters keep apart what the tests must
// distinguish: a new selection and a mere refresh of the display.
class CarouselTest : public ItemListsTest {
 protected:
  void SetUp() override {
    ItemListsTest::SetUp();
    engine::GameObject* root = MakeUI("Carousel");
    root->SetActive(false);
    engine::GameObject* items = MakeUI("Items", root);
    MakeTemplate(items);
    items->AddComponent<UIArray>();
    MakeUI("MainDisplay", root)->AddComponent<SceneModelContext>();
    // The carousel is given no references. It has to find its list and its main display under the
    // root, so both are made before it is switched on.
    carousel = root->AddComponent<UICarousel>();
    root->SetActive(true);
    provider = std::make_shared<CountingProvider>();
    carousel->OnItemSelected.AddListener([this] { ++selections; });
    carousel->OnRefreshMainDisplay.AddListener([this] { ++refreshes; });
  }
  // The optional context is the record by which the carousel recognises an entry again after a
  // refresh. An entry made without one carries only its name.
  static library::ValueDictionaryPtr Entry(const std::string& pName, const Value& pContext = Value()) {
    auto entry = testing::Dict({{"Name", Value(pName)}});
    if (!pContext.IsNull()) entry->insert_or_assign("Context", pContext);
    return entry;
  }
  std::string Shown(const char* pKey = "Name") const {
    std::string out;
    carousel->GetMainDisplay()->SearchWithKey(pKey, out, false);
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (UIModelContextBase* item : carousel->Items()->GetItems<UIModelContextBase>()) {
      std::string name;
      item->SearchWithKey("Name", name, false);
      out.push_back(name);
    }
    return out;
  }
  UICarousel* carousel = nullptr;
  std::shared_ptr<CountingProvider> provider;
  int selections = 0;
  int refreshes = 0;
};

TEST_F(CarouselTest, SetupMapsTheProviderAndSelectsTheFirstItem) {
  provider->SetFormattedDisplayData({Entry("a"), Entry("b")});
  carousel->DefaultCameraReferenceName = "Turntable";
  // The display type is published to the main display as text, and the camera name set on the line
  // before goes with it, so it must be assigned before Setup.
  carousel->Setup(provider, UICarousel::DisplayType::View3D);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Shown(), "a");
  EXPECT_EQ(Shown("MainDisplayState"), "View3D");
  EXPECT_EQ(Shown("3DCameraReference"), "Turntable");
  EXPECT_EQ(selections, 1);
  // The variables begin with the opposite of the expected result, so a lookup that writes nothing
  // makes the checks below fail.
  bool firstSelected = false, secondSelected = true;
  int32_t index = -1;
  carousel->Items()->GetItem<UIModelContextBase>(0)->SearchWithKey("SelectedState", firstSelected, false);
  carousel->Items()->GetItem<UIModelContextBase>(1)->SearchWithKey("SelectedState", secondSelected, false);
  carousel->Items()->GetItem<UIModelContextBase>(1)->SearchWithKey("Index", index, false);
  EXPECT_TRUE(firstSelected);
  EXPECT_FALSE(secondSelected);
  EXPECT_EQ(index, 1);
  carousel->SelectNextItem();
  carousel->SelectNextItem();  // the last stays selected: no event
  EXPECT_EQ(Shown(), "b");
  EXPECT_EQ(selections, 2);
  // Position 7 lies outside the two items and is ignored: the count stays at the two selections
  // made by Setup and by the first step forward.
  carousel->HandleItemSelected(7);
  EXPECT_EQ(selections, 2);
}

TEST_F(CarouselTest, AProviderWithoutDataEmptiesTheCarousel) {
  provider->SetFormattedDisplayData({Entry("a")});
  carousel->Setup(provider);
  ASSERT_EQ(carousel->Items()->CollectionCount(), 1);
  auto empty = std::make_shared<CountingProvider>();
  // The second provider never received data. Setup must remove the item and the display content
  // left by the first one, not merely map nothing over them.
  carousel->Setup(empty);
  EXPECT_EQ(carousel->Items()->CollectionCount(), 0);
  EXPECT_TRUE(carousel->GetMainDisplay()->Blackboard().empty());
}

TEST_F(CarouselTest, EachSetupSubscribesAgainAndADestroyedCarouselNoLonger) {
  provider->SetFormattedDisplayData({Entry("a", Value(testing::Dict({})))});
  carousel->Setup(provider);
  carousel->Setup(provider);
  // The counter is reset because both calls of Setup may already have raised refreshes. From here
  // on it counts only the answers to the next change of data.
  refreshes = 0;
  provider->SetFormattedDisplayData(provider->FormattedDisplayData());
  EXPECT_EQ(refreshes, 2);  // two subscriptions: two refreshes, each keeping the selection
  engine::DestroyImmediate(carousel->gameObject());
  // Although the carousel was set up twice with this provider, destroying it purges the provider a
  // single time.
  EXPECT_EQ(provider->purges, 1);
  provider->SetFormattedDisplayData({Entry("b")});  // reaches no destroyed carousel
  EXPECT_EQ(refreshes, 2);
}

// The selection follows the item context object: a refresh keeps it while a listed item holds
// the selected item's record, and selects the first item once its context left the list.
TEST_F(CarouselTest, ARefreshKeepsASelectionStillListedAndSelectsTheFirstOnceItLeftTheList) {
  // The three records are equal in content but are separate objects. Comparing contents would
  // match the wrong entry, so the carousel has to go by the identity of the record.
  const Value first(testing::Dict({}));
  const Value second(testing::Dict({}));
  const Value third(testing::Dict({}));
  provider->SetFormattedDisplayData({Entry("a", first), Entry("b", second), Entry("c", third)});
  carousel->Setup(provider);
  ASSERT_EQ(Shown(), "a");
  ASSERT_EQ(selections, 1);

  // The same three records again: the selection stays, the main display is refreshed.
  refreshes = 0;
  // The first entry carries the same record under a new name. The display must therefore be read
  // again and show "a2", but as the selection has not changed no selection event is raised.
  provider->SetFormattedDisplayData({Entry("a2", first), Entry("b", second), Entry("c", third)});
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(Shown(), "a2");

  // The list shrinks from the front: the selected item's context is recycled, and no listed
  // item holds its record any more, so the first listed item is selected.
  provider->SetFormattedDisplayData({Entry("b", second), Entry("c", third)});
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(selections, 2);
  // Choosing a new first item raises a selection and no refresh, so the refresh count stays at 1
  // from the step before.
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(Shown(), "b");
  EXPECT_EQ(carousel->GetSelected(), carousel->Items()->GetItem<UIModelContextBase>(0));
  bool firstSelected = false;
  carousel->Items()->GetItem<UIModelContextBase>(0)->SearchWithKey("SelectedState", firstSelected, false);
  EXPECT_TRUE(firstSelected);
}

TEST_F(CarouselTest, TheTabFilterAndTheSortScriptShapeTheItems) {
  engine::GameObject* treeObject = MakeUI("Tabs");
  treeObject->SetActive(false);
  engine::GameObject* row = MakeUI("Row", treeObject);
  MakeTemplate(row);
  row->AddComponent<UIArray>();
  auto* tree = treeObject->AddComponent<UIFilterTree>();
  tree->QuickSetup();
  tree->FilterSetupJson = R"({"subFilters":[{"ID":"Odd","filterTag":"odd"}]})";
  treeObject->SetActive(true);
  // The tab tree, the script manager and the sort script are all in place before Setup, which
  // already filters and sorts the first set of items.
  carousel->TabFilters = tree;
  auto scripts = std::make_shared<SortingScripts>();
  container.BindInstance<IScriptingManager>(std::static_pointer_cast<IScriptingManager>(scripts));
  // The script manager receives the path below the resources folder and without its extension,
  // here "sort/by_name".
  carousel->SortScript = IndirectTextAsset("Assets/Scripts/Resources/sort/by_name.lua");
  const auto tagged = [](const std::string& pName, const char* pTag) {
    auto entry = Entry(pName);
    entry->insert_or_assign("FilterTag", Value(std::string(pTag)));
    return entry;
  };
  provider->SetFormattedDisplayData({tagged("one", "odd"), tagged("two", "even"), tagged("three", "odd")});
  carousel->Setup(provider);
  // The tag "odd" leaves "one" and "three", and the script reverses them. The entry tagged "even"
  // gets no item.
  EXPECT_EQ(Names(), (std::vector<std::string>{"three", "one"}));
  EXPECT_EQ(scripts->paths, (std::vector<std::string>{"sort/by_name"}));
  EXPECT_TRUE(scripts->stopped.empty());
  // The sort process is not stopped inside the call that started it, as the empty list above
  // shows. Two frames are run before the stop is expected.
  Frame();
  Frame();
  EXPECT_EQ(scripts->stopped, (std::vector<std::string>{"process-1"}));
  // A result that comes after the start call is ignored: the filtered order stands.
  scripts->answerAtOnce = false;
  provider->SetFormattedDisplayData({tagged("four", "odd"), tagged("five", "odd")});
  EXPECT_EQ(Names(), (std::vector<std::string>{"four", "five"}));
  // This answer comes after the start call has returned. The refresh that follows starts the
  // script again, which once more does not answer in time, so the filtered order remains both
  // times.
  scripts->late();
  carousel->RefreshContents();
  EXPECT_EQ(Names(), (std::vector<std::string>{"four", "five"}));
}

// --- backpacks -----------------------------------------------------------------------------

// A backpack whose list is ten items with ids 0..9 (the list is rebuilt on every request).
class TenItemBackpack final : public engine::Cloneable<TenItemBackpack, BackpackBase> {
 public:
  int builds = 0;
  int ends = 0;

 protected:
  // Starting takes the same path as a custom population, so a single counter covers every reason
  // for which the list is built.
  void OnStartPopulating() override { OnSetCustomDataPopulation(); }
  void OnEndPopulating() override { ++ends; }
  void OnSetCustomDataPopulation() override {
    ++builds;
    std::vector<library::ValueDictionaryPtr> items;
    for (int32_t id = 0; id < 10; ++id) {
      // Every build makes new dictionaries. A selection cannot be kept by pointer and has to be
      // found again by the item's id.
      auto item = testing::Dict({{"id", Value(id)}});
      // The hook is empty until a test sets one, and calling an empty std::function throws, so it
      // is tested first.
      if (customDataPopulationPerItem) customDataPopulationPerItem(item);
      items.push_back(item);
    }
    SetData(std::move(items));
  }
};

// Fixture for a backpack that publishes its items into one context while its selector publishes
// the selection into another. Click stands for the user's choice, Marked reads the flags on the
// published items, and Count reads the numbers the selector writes.
class BackpackTest : public ItemListsTest {
 protected:
  void SetUp() override {
    ItemListsTest::SetUp();
    panel = MakeUI("Panel");
    context = panel->AddComponent<SceneModelContext>();
    output = MakeUI("Output")->AddComponent<SceneModelContext>();
    backpack = Make("First");
  }
  TenItemBackpack* Make(const std::string& pName) {
    engine::GameObject* object = MakeUI(pName, panel);
    auto* made = object->AddComponent<TenItemBackpack>();
    auto* selector = object->AddComponent<BackpackSelector>();
    selector->SelectedContext = output;
    made->Selector = selector;
    made->Context = context;
    // All backpacks made here share the context and this key, under which the current backpack is
    // registered. Starting one therefore ends the one that was started before it.
    made->CurrentBackpackKey = "Backpack";
    made->ListKey = "Items";
    return made;
  }
  library::ValueListPtr List() const {
    library::ValueListPtr list;
    context->SearchWithKey("Items", list, false);
    return list;
  }
  std::vector<int32_t> Marked() const {
    std::vector<int32_t> out;
    // The list is dereferenced without a check, so a backpack must have been started. Every item
    // must also carry the "Selected" key, because at() throws when a key is missing.
    for (const Value& item : *List()) {
      bool selected = false;
      if (item.AsDictionary()->at("Selected").TryConvertTo(selected) && selected) {
        int32_t id = -1;
        item.AsDictionary()->at("id").TryConvertTo(id);
        out.push_back(id);
      }
    }
    return out;
  }
  int32_t Count(const char* pKey) const {
    int32_t value = -1;
    output->SearchWithKey(pKey, value, false);
    return value;
  }
  // A control's selection of the item with this id.
  void Click(TenItemBackpack* pBackpack, int32_t pId) {
    // Each click comes from a new item that holds nothing but the id, so a second click on the
    // same id can be recognised by that value alone.
    auto* item = MakeUI("Item")->AddComponent<SceneModelContext>();
    item->SetValue("id", Value(pId));
    pBackpack->Selector.Get()->Select(item);
  }
  engine::GameObject* panel = nullptr;
  UIModelContextBase* context = nullptr;
  UIModelContextBase* output = nullptr;
  TenItemBackpack* backpack = nullptr;
};

// A window's copy of its template: the copied backpack publishes into the copy's context and
// follows the copy's selector; the template's context stays untouched.
TEST_F(BackpackTest, ACopiedBackpackPointsAtItsCopysContextSelectorAndSorter) {
  backpack->Sorter = backpack->gameObject()->AddComponent<BackpackSorter>();
  engine::GameObject* copy = engine::Instantiate(panel);
  auto* copied = copy->GetComponentInChildren<TenItemBackpack>(true);
  ASSERT_NE(copied, nullptr);
  auto* copiedContext = copy->GetComponent<UIModelContextBase>();
  // Make() stored pointers to objects of the source panel. Carried over unchanged they would still
  // lead there, and starting the copy would write into the template, so each must be turned to its
  // counterpart in the copy.
  EXPECT_EQ(copied->Context.Get(), copiedContext);
  EXPECT_EQ(copied->Selector.Get(), copied->gameObject()->GetComponent<BackpackSelector>());
  EXPECT_EQ(copied->Sorter.Get(), copied->gameObject()->GetComponent<BackpackSorter>());
  copied->StartPopulating();
  library::ValueListPtr items;
  EXPECT_TRUE(copiedContext->SearchWithKey("Items", items, false) && items && items->size() == 10U);
  EXPECT_EQ(List(), nullptr) << "the template's context was written";
  engine::DestroyImmediate(copy);
}

// A selector and a sorter that publish into a context of the copied panel publish into the
// copy's context: each copy keeps its own selection list, and the template's context stays empty.
TEST_F(BackpackTest, ACopiedSelectorAndSorterPublishIntoTheCopysContexts) {
  BackpackSelector* selector = backpack->Selector.Get();
  selector->SelectMultiple = true;
  // The selection now goes into the panel's own context instead of the separate output. Only a
  // target inside the copied panel has a counterpart that the copy can switch to.
  selector->SelectedContext = context;
  auto* sorter = backpack->gameObject()->AddComponent<BackpackSorter>();
  // A single option is enough: ResetSort needs one that it can publish as the current sort option.
  sorter->SortOptionList = {{"BY_ID", "", {{"id", BackpackSortByDirection::Descending}}}};
  sorter->SortOptionListContext = context;
  sorter->CurrentSortOptionContext = context;
  backpack->Sorter = sorter;
  // Two copies are made because one alone would not reveal state shared among copies. The click
  // below goes to the first only, and the second must still count no selected item.
  engine::GameObject* first = engine::Instantiate(panel);
  engine::GameObject* second = engine::Instantiate(panel);
  for (engine::GameObject* copy : {first, second}) {
    auto* copied = copy->GetComponentInChildren<TenItemBackpack>(true);
    ASSERT_NE(copied, nullptr);
    auto* copiedContext = copy->GetComponent<UIModelContextBase>();
    EXPECT_EQ(copied->Selector.Get()->SelectedContext.Get(), copiedContext);
    EXPECT_EQ(copied->Sorter.Get()->SortOptionListContext.Get(), copiedContext);
    EXPECT_EQ(copied->Sorter.Get()->CurrentSortOptionContext.Get(), copiedContext);
    copied->StartPopulating();
    copied->Sorter.Get()->ResetSort();
  }
  auto* firstList = first->GetComponentInChildren<TenItemBackpack>(true);
  auto* item = MakeUI("Item")->AddComponent<SceneModelContext>();
  item->SetValue("id", Value(int32_t{3}));
  firstList->Selector.Get()->Select(item);
  // A missing list counts as 0, just like an empty one, so a copy in which nothing was ever
  // selected needs no special case.
  const auto selection = [](engine::GameObject* pCopy) {
    library::ValueListPtr list;
    pCopy->GetComponent<UIModelContextBase>()->SearchWithKey("SelectedItems", list, false);
    return list ? list->size() : 0U;
  };
  EXPECT_EQ(selection(first), 1U);
  EXPECT_EQ(selection(second), 0U) << "the copies share no selection list";
  library::ValueDictionaryPtr current;
  EXPECT_TRUE(second->GetComponent<UIModelContextBase>()->SearchWithKey("CurrentSortOption", current, false) && current);
  Value untouched;
  EXPECT_FALSE(context->SearchWithKey("SelectedItems", untouched, false)) << "the template's context was written";
  EXPECT_FALSE(context->SearchWithKey("CurrentSortOption", untouched, false)) << "the template's context was written";
  engine::DestroyImmediate(first);
  engine::DestroyImmediate(second);
}

// The same for an item list's parts: its own root, its filter and its empty state.
TEST_F(ItemListsTest, ACopiedListPointsAtItsCopysRootFilterAndEmptyState) {
  engine::GameObject* panel = MakeUI("Panel");
  auto* list = MakeUI("List", panel)->AddComponent<UIArray>();
  engine::GameObject* root = MakeUI("Root", panel);
  engine::GameObject* empty = MakeUI("Empty", panel);
  auto* filter = MakeUI("Filter", panel)->AddComponent<UIFilterTree>();
  // All three parts lie inside the panel that is copied. The checks look up their counterparts by
  // name under the copy and compare the objects themselves.
  list->OverrideRoot = root->transform();
  list->EmptyStateRoot = empty;
  list->SubscribeToFilter = filter;
  engine::GameObject* copy = engine::Instantiate(panel);
  auto* copied = copy->GetComponentInChildren<UIArray>(true);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->OverrideRoot.Get(), copy->transform()->Find("Root"));
  EXPECT_EQ(copied->EmptyStateRoot.Get(), copy->transform()->Find("Empty")->gameObject());
  EXPECT_EQ(copied->SubscribeToFilter.Get(), copy->transform()->Find("Filter")->gameObject()->GetComponent<UIFilterTree>());
  // Parts outside the copied panel stay the original's.
  engine::GameObject* outside = MakeUI("Outside");
  // The source list is changed and copied once more. The new root is not part of the copied panel
  // and has no counterpart there, so the reference is carried over as it is.
  list->OverrideRoot = outside->transform();
  engine::GameObject* second = engine::Instantiate(panel);
  EXPECT_EQ(second->GetComponentInChildren<UIArray>(true)->OverrideRoot.Get(), outside->transform());
  engine::DestroyImmediate(second);
  engine::DestroyImmediate(copy);
}

// A filter tree copied with its rows (a window copied from its template) shows its tabs on its
// own rows, and a press on a tab of the copy selects it there; the template's rows stay as made.
TEST_F(ItemListsTest, ACopiedFilterTreeShowsAndSelectsTheTabsOfItsOwnRows) {
  engine::GameObject* panel = MakeUI("Panel");
  engine::GameObject* rowObject = MakeUI("Tabs", panel);
  engine::GameObject* tab = MakeUI("Tab", rowObject);
  tab->AddComponent<SceneModelContext>();
  // The press is bound to the tab template, and every tab made from it inherits the binding. In a
  // copied panel a press must find the copied tree and not the one the template was bound under.
  UIFilterTree::SelectOnPress(tab->AddComponent<engine::Button>()->onClick, tab->transform());
  tab->SetActive(false);
  auto* row = rowObject->AddComponent<UIArray>();
  engine::GameObject* shownObject = MakeUI("Shown", panel);
  auto* tree = panel->AddComponent<UIFilterTree>();
  tree->FilterSetupJson = R"({"subFilters":[{"ID":"A","filterTag":"a"},{"ID":"B","filterTag":"b"}]})";
  // The rows are assigned by hand here, as this test runs no quick setup.
  tree->FilterGroups = {engine::Ref<UIArray>(row)};
  tree->AutomaticFilterArrayOnUpdate = shownObject->AddComponent<UIArray>();
  engine::GameObject* copy = engine::Instantiate(panel);
  auto* copiedTree = copy->GetComponent<UIFilterTree>();
  ASSERT_EQ(copiedTree->FilterGroups.size(), 1U);
  EXPECT_EQ(copiedTree->FilterGroups[0].Get(), copy->transform()->Find("Tabs")->gameObject()->GetComponent<UIArray>());
  EXPECT_EQ(copiedTree->AutomaticFilterArrayOnUpdate.Get(), copy->transform()->Find("Shown")->gameObject()->GetComponent<UIArray>());
  copiedTree->Setup();
  engine::Transform* copiedRow = copy->transform()->Find("Tabs");
  // The tab template is inactive and so does not count among the shown children. Two children mean
  // one tab for each of the two filters.
  const std::vector<engine::GameObject*> shown = ::vyk::testing::UIProbe::ShownChildren(*copiedRow);
  ASSERT_EQ(shown.size(), 2U) << "the copy's own row shows a tab per filter";
  EXPECT_TRUE(::vyk::testing::UIProbe::ShownChildren(*rowObject->transform()).empty()) << "the template's row is untouched";
  // Setup has already selected the first filter, A. Pressing the second tab must change the
  // selection to "b", which shows that the press reached the copied tree.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*shown[1], ""));
  EXPECT_EQ(copiedTree->ActiveFilters(), std::vector<std::string>{"b"}) << "the pressed tab is selected";
  engine::DestroyImmediate(copy);
  engine::DestroyImmediate(panel);
}

// A copy of a list that has made and shown items (a window copied after its rows were mapped)
// makes its items from its own template, not from the first child, and takes the copied rows into
// its own pool: it shows exactly the rows it maps, none left over from the original.
TEST_F(ItemListsTest, ACopyOfAFilledListMakesItsRowsFromItsOwnTemplateAndShowsNoStaleRows) {
  engine::GameObject* panel = MakeUI("Panel");
  panel->SetActive(false);
  MakeUI("Header", panel);
  engine::GameObject* row = MakeTemplate(panel);
  auto* list = panel->AddComponent<UIArray>();
  // The header comes first among the children, so the template is named explicitly. The copy must
  // follow this reference, since going by the first child would make it clone the header.
  list->Template = row;
  panel->SetActive(true);
  list->MapData<int32_t, UIModelContextBase>({1, 2, 3}, kWriteValue);
  ASSERT_EQ(list->CollectionCount(), 3);

  engine::GameObject* copy = engine::Instantiate(panel);
  auto* copied = copy->GetComponent<UIArray>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetTemplate(), copy->transform()->Find("Row")->gameObject());
  EXPECT_EQ(copied->PrecachedItems.size(), 3u);
  // Mapping a single element takes one of the three copied rows. The other two must be switched
  // off, or the copy would still show rows of the original.
  copied->MapData<int32_t, UIModelContextBase>({7}, kWriteValue);
  std::vector<engine::GameObject*> shown;
  for (int i = 0; i < copy->transform()->childCount(); ++i) {
    engine::GameObject* child = copy->transform()->GetChild(i)->gameObject();
    // The header is active without being a row, so it is left out by name, and the inactive
    // template drops out by its state.
    if (child->activeSelf() && child->name() != "Header") shown.push_back(child);
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], copied->GetItems()[0]);
  EXPECT_EQ(ValueOf(copied->GetItem<UIModelContextBase>(0)), 7);
  EXPECT_EQ(copied->PrecachedItems.size(), 3u) << "a copied row was reused, no new copy made";
  // The original list keeps its own rows.
  EXPECT_EQ(list->CollectionCount(), 3);
  EXPECT_EQ(ValueOf(list->GetItem<UIModelContextBase>(2)), 3);
  engine::DestroyImmediate(copy);
}

TEST_F(BackpackTest, SingleSelectionTable) {
  struct Case {
    const char* what;
    bool unselectable, selectFirst;
    std::vector<int32_t> clicks;
    std::vector<int32_t> marked;
    int32_t count, total;
  };
  // The last two numbers are the count of selected items and the number that can be selected,
  // which is 1 in single mode however long the list is. In the last case the start selects item 0
  // and the click unselects it. The rebuild that follows must not select the first item a second
  // time.
  const std::vector<Case> cases = {
      {"nothing selected", false, false, {}, {}, 0, 1},
      {"select first", false, true, {}, {0}, 1, 1},
      {"one click", false, false, {4}, {4}, 1, 1},
      {"another click replaces", false, false, {4, 6}, {6}, 1, 1},
      {"again keeps it", false, false, {4, 4}, {4}, 1, 1},
      {"again unselects with Unselectable", true, false, {4, 4}, {}, 0, 1},
      {"select first once per start: unselected, not selected again", true, true, {0}, {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same backpack serves all cases, so the run of the previous one is ended first. This
    // resets its selection and lets SelectFirst apply again at the next start.
    backpack->EndPopulating();
    BackpackSelector* selector = backpack->Selector.Get();
    selector->Unselectable = c.unselectable;
    selector->SelectFirst = c.selectFirst;
    backpack->StartPopulating();
    for (int32_t id : c.clicks) Click(backpack, id);
    EXPECT_EQ(Marked(), c.marked);
    EXPECT_EQ(Count("SelectedCount"), c.count);
    EXPECT_EQ(Count("SelectableTotal"), c.total);
    library::ValueDictionaryPtr published;
    // In single mode the selected item is published as one dictionary, and the entry is missing
    // when nothing is selected. The lookup must therefore succeed exactly when an id is marked.
    EXPECT_EQ(output->SearchWithKey("SelectedItems", published, false), !c.marked.empty());
  }
}

TEST_F(BackpackTest, MultipleSelectionPublishesTheSelectedDictionaries) {
  backpack->Selector.Get()->SelectMultiple = true;
  backpack->StartPopulating();
  for (int32_t id : {2, 5, 7, 9}) Click(backpack, id);
  Click(backpack, 9);  // again: unselected
  EXPECT_EQ(Marked(), (std::vector<int32_t>{2, 5, 7}));
  library::ValueListPtr selected;
  // In multiple mode the same key holds a list rather than a single dictionary, so a reader has to
  // know the mode of the selector.
  ASSERT_TRUE(output->SearchWithKey("SelectedItems", selected, false));
  EXPECT_EQ(selected->size(), 3u);
  EXPECT_EQ(Count("SelectedCount"), 3);
  // All ten items can be selected at the same time in this mode, in contrast to the total of 1 in
  // single mode.
  EXPECT_EQ(Count("SelectableTotal"), 10);
  EXPECT_EQ(backpack->Selector.Get()->GetValueList<int32_t>(), (std::vector<int32_t>{2, 5, 7}));
}

TEST_F(BackpackTest, TheLastBackpackStartedOnAKeyEndsTheOneBefore) {
  backpack->StartPopulating();
  Click(backpack, 3);
  TenItemBackpack* second = Make("Second");
  second->StartPopulating();
  EXPECT_FALSE(backpack->IsListening());
  EXPECT_EQ(backpack->ends, 1);
  EXPECT_TRUE(backpack->Selector.Get()->selected.empty());  // its selection was reset
  // The count is taken after the second backpack took over, so only a rebuild caused by the
  // following click could change it.
  const int builds = backpack->builds;
  Click(backpack, 4);  // the ended backpack no longer rebuilds
  EXPECT_EQ(backpack->builds, builds);
  // A destroyed backpack under the key counts as none.
  engine::DestroyImmediate(second->gameObject());
  TenItemBackpack* third = Make("Third");
  third->StartPopulating();
  EXPECT_TRUE(third->IsListening());
}

TEST_F(BackpackTest, CustomKeysAndEmptyKeys) {
  backpack->StartPopulating();
  int populations = 0;
  backpack->OnDidPopulate.AddListener([&] { ++populations; });
  // Setting the hook builds the list anew at once, without another start, so one population is
  // counted and the items already carry the extra entry.
  backpack->SetCustomDataPopulation([](const library::ValueDictionaryPtr& pItem) { pItem->insert_or_assign("extra", Value(true)); });
  EXPECT_EQ(populations, 1);
  EXPECT_TRUE(List()->front().AsDictionary()->contains("extra"));
  TenItemBackpack* keyless = Make("Keyless");
  // Without a list key there is nowhere to publish the items, and the start is refused: the
  // backpack does not begin to listen.
  keyless->ListKey.clear();
  keyless->StartPopulating();
  EXPECT_FALSE(keyless->IsListening());
  backpack->Selector.Get()->SelectByKey.clear();
  Click(backpack, 1);
  // The second half is reached only if the key exists, because at() would throw otherwise. An item
  // without the flag and one whose flag is false both satisfy the check.
  EXPECT_FALSE(List()->front().AsDictionary()->contains("Selected") &&
               List()->front().AsDictionary()->at("Selected") == Value(true));
}

using FakeInventory = testing::ListedInventory;

// Fixture for the backpack that lists the shared inventory. The inventory is published through a
// data center bound in the container, and replacing it there is how the tests signal a change.
class InventoryBackpackTest : public ItemListsTest {
 protected:
  void SetUp() override {
    ItemListsTest::SetUp();
    // The data center is bound before any backpack is made, so that a backpack can find the
    // inventory when it starts.
    container.BindInstance<library::IDataCenter>(std::static_pointer_cast<library::IDataCenter>(dataCenter));
    panel = MakeUI("Panel");
    context = panel->AddComponent<SceneModelContext>();
    Publish({{0, 1, 5}, {4, 2, 1}, {7, 3, 2}});
  }
  void Publish(std::vector<data::Obtainable> pEntries) {
    // Every call builds a new inventory object and stores it under the same key. A started
    // backpack must therefore follow the key and not hold on to the object it saw first.
    auto inventory = std::make_shared<FakeInventory>();
    inventory->entries = std::move(pEntries);
    dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventory));
  }
  Backpack* Make(const std::string& pName) {
    auto* made = MakeUI(pName, panel)->AddComponent<Backpack>();
    made->Context = context;
    made->CurrentBackpackKey = "Backpack";
    made->ListKey = "Items";
    return made;
  }
  size_t Listed() const {
    library::ValueListPtr list;
    // The null test comes before the size, so a missing list and a null one both count as no
    // items.
    return context->SearchWithKey("Items", list, false) && list ? list->size() : 0;
  }
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  engine::GameObject* panel = nullptr;
  UIModelContextBase* context = nullptr;
};

TEST_F(InventoryBackpackTest, FiltersIncludeOrExcludeAndChangesRebuild) {
  struct Case {
    const char* what;
    std::string collection;
    BackpackFilterType collectionType;
    std::vector<DisplayEntry> display;
    size_t listed;
  };
  // An empty collection name or display list switches that filter off. If a filter matches none of
  // the entries, Include leaves nothing and Exclude leaves everything, so the pairs give 0 and 3
  // for the same inventory.
  const std::vector<Case> cases = {
      {"no filter", "", BackpackFilterType::Include, {}, 3},
      {"include an unknown collection: nothing", "Chests", BackpackFilterType::Include, {}, 0},
      {"exclude an unknown collection: everything", "Chests", BackpackFilterType::Exclude, {}, 3},
      {"include a display value without packages: nothing", "", BackpackFilterType::Include,
       {{BackpackFilterType::Include, "Rarity", {"Epic"}}}, 0},
      {"exclude it: everything", "", BackpackFilterType::Include, {{BackpackFilterType::Exclude, "Rarity", {"Epic"}}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Backpack* backpack = Make("Backpack");
    backpack->CollectionReference = c.collection;
    backpack->CollectionReferenceFilterType = c.collectionType;
    backpack->DisplayFilterList = c.display;
    backpack->StartPopulating();
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(backpack->BackpackInventory().size(), c.listed);
    // Destroyed at once, so that the next case starts with no living backpack registered under the
    // shared key.
    engine::DestroyImmediate(backpack->gameObject());
  }
  Backpack* backpack = Make("Backpack");
  int populations = 0;
  backpack->OnDidPopulate.AddListener([&] { ++populations; });
  backpack->StartPopulating();
  // Replacing the inventory is enough to rebuild the list: the second population comes without
  // another start.
  Publish({{0, 1, 5}});
  EXPECT_EQ(Listed(), 1u);
  EXPECT_EQ(populations, 2);
  // A second backpack on the key ends the first, which no longer follows the inventory.
  Backpack* second = Make("Second");
  second->StartPopulating();
  // Two entries are published, and only the second backpack picks them up. The first one's counter
  // staying at 2 shows that its subscription ended with the takeover.
  Publish({{0, 1, 5}, {1, 1, 1}});
  EXPECT_EQ(populations, 2);
  EXPECT_FALSE(backpack->IsListening());
  EXPECT_EQ(second->BackpackInventory().size(), 2u);
}

TEST(BackpackUtilTest, DisplayEntriesAllMustPass) {
  data::DisplayPackageData package;
  package.contents.insert_or_assign("Rarity", std::string("Epic"));
  // One matching value is enough for an entry, so "Epic" satisfies the pair "Rare" and "Epic".
  // Exclude turns the result round, and the comparison respects case, which makes "epic" fail.
  const DisplayEntry epic{BackpackFilterType::Include, "Rarity", {"Rare", "Epic"}};
  const DisplayEntry notEpic{BackpackFilterType::Exclude, "Rarity", {"Epic"}};
  const DisplayEntry caseMatters{BackpackFilterType::Include, "Rarity", {"epic"}};
  EXPECT_TRUE(BackpackUtil::CheckSingleDisplayFiltered(&package, epic));
  EXPECT_FALSE(BackpackUtil::CheckSingleDisplayFiltered(&package, notEpic));
  EXPECT_FALSE(BackpackUtil::CheckSingleDisplayFiltered(&package, caseMatters));
  // An item without a display package matches nothing. It therefore fails an Include entry and
  // passes an Exclude entry.
  EXPECT_FALSE(BackpackUtil::CheckSingleDisplayFiltered(nullptr, epic));
  EXPECT_TRUE(BackpackUtil::CheckSingleDisplayFiltered(nullptr, notEpic));
  EXPECT_TRUE(BackpackUtil::CheckDisplayFiltered(&package, {}));
  // The first entry passes and the second does not, so the whole list fails. An empty list, as in
  // the line before, has nothing that could fail.
  EXPECT_FALSE(BackpackUtil::CheckDisplayFiltered(&package, {epic, notEpic}));
}

}  // namespace
}  // namespace vyk::quillon
