// The conversions chosen by declared type, the item lists with their display packages, and the
// typed operations of the pooled item list, the carousel and the backpack selector.
#include <gtest/gtest.h>

#include "records/Obtainable.h"
#include "tests/binding/BindingFixture.h"
#include "binding/context/DisplayableDispatch.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/BackpackSelector.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICarousel.h"

namespace vyk::quillon {
namespace {

using library::Value;

// The single "Icon" entry is what the tests below look for, so each package can be told from
// another by its file name.
data::DisplayPackageData Package(const std::string& pIcon) {
  data::DisplayPackageData package;
  package.contents.insert_or_assign("Icon", pIcon);
  return package;
}

using DispatchTest = testing::BindingFixture;

// The argument's static type selects the conversion, so the same object can give different
// dictionaries depending on how the caller declares it.
TEST_F(DispatchTest, TheDeclaredTypeChoosesTheConversion) {
  // A scalar has no members to list, so it is wrapped under the one key "Value": 5 becomes
  // {"Value": 5}. The empty string and 2.5 below follow the same rule.
  EXPECT_EQ(*UIModelContextBase::ToDisplayableTypeGeneric(int32_t{5}),
            (library::ValueDictionary{{"Value", Value(5)}}));
  EXPECT_EQ(UIModelContextBase::ToDisplayableTypeGeneric(std::string())->at("Value"), Value(""));
  EXPECT_EQ(UIModelContextBase::ToDisplayableTypeGeneric(2.5)->at("Value"), Value(2.5));
  // A package declared as a package gives its contents; declared as a general object, its members.
  const data::DisplayPackageData package = Package("a.png");
  // The contents become the top level of the result, so "Icon" is reached directly and not through
  // a "Display" key.
  EXPECT_EQ(UIModelContextBase::ToDisplayableTypeGeneric(package)->at("Icon"), Value("a.png"));
  auto boxed = std::make_shared<data::Obtainable>(data::Obtainable{3, 7, 50});
  // Declared as a general value, the record is read through its members. The third field of {3, 7,
  // 50} is the amount, and it arrives as a 64-bit integer.
  const auto reflected = UIModelContextBase::ToDisplayableTypeGeneric(Value::Record(boxed));
  EXPECT_EQ(reflected->at("Amount"), Value(int64_t{50}));
  EXPECT_TRUE(UIModelContextBase::ToDisplayableTypeGeneric(Value(Value::Record(std::make_shared<data::DisplayPackageData>(package))))
                  ->empty());  // no member table: no contents either
  // Dictionaries are copied, object ones without their null values.
  auto values = std::make_shared<library::ValueDictionary>();
  values->insert_or_assign("a", 1);
  // This null entry must not reach the copy, so the comparison below expects "a" alone.
  values->insert_or_assign("none", Value());
  const auto copy = UIModelContextBase::ToDisplayableTypeGeneric(values);
  // This compares the pointers: the result must be a dictionary of its own, so that changing it
  // leaves the source as it was.
  EXPECT_NE(copy, values);
  EXPECT_EQ(*copy, (library::ValueDictionary{{"a", Value(1)}}));
  auto text = std::make_shared<library::StringDictionary>();
  text->insert_or_assign("k", "v");
  // Texts are held as general values after the copy, so a string dictionary can be read like the
  // other results.
  EXPECT_EQ(UIModelContextBase::ToDisplayableTypeGeneric(text)->at("k"), Value("v"));
}

// The element type of the declared vector decides how each entry is converted, and an input
// without elements still gives a list that can be dereferenced, not a null pointer.
TEST_F(DispatchTest, ListsByDeclaredType) {
  const std::vector<data::DisplayPackageData> packages = {Package("a.png"), Package("b.png")};
  const auto converted = UIModelContextBase::ToDisplayableTypeListGeneric(packages);
  ASSERT_EQ(converted->size(), 2u);
  EXPECT_EQ((*converted)[1].AsDictionary()->at("Icon"), Value("b.png"));
  const std::vector<std::shared_ptr<data::Obtainable>> none;
  EXPECT_TRUE(UIModelContextBase::ToDisplayableTypeListGeneric(none)->empty());
  // A list declared as a general value gives no items.
  auto list = std::make_shared<library::ValueList>(library::ValueList{Value(1)});
  // The value holds a list of one element at run time, but the declared type is the general value,
  // so the result is empty.
  EXPECT_TRUE(UIModelContextBase::ToDisplayableTypeListGeneric(Value(list))->empty());
  EXPECT_TRUE(UIModelContextBase::ToDisplayableTypeListGeneric(int32_t{3})->empty());
}

TEST_F(DispatchTest, ItemsWithTheirPackagesAndAShortPackageList) {
  const std::vector<std::shared_ptr<data::Obtainable>> items = {
      std::make_shared<data::Obtainable>(data::Obtainable{1, 2, 3}),
      std::make_shared<data::Obtainable>(data::Obtainable{4, 5, 6})};
  // Two items meet one package here. Index 0 takes "x.png" and index 1 lies past the end, which
  // must give an empty "Display" and not an error.
  const auto byIndex = UIModelContextBase::ToDisplayableType(items, std::vector<data::DisplayPackageData>{Package("x.png")});
  ASSERT_EQ(byIndex->size(), 2u);
  const auto& first = *(*byIndex)[0].AsDictionary();
  EXPECT_EQ(first.at("Amount"), Value(int64_t{3}));
  EXPECT_EQ(first.at("Display").AsDictionary()->at("Icon"), Value("x.png"));
  // "Context" carries the item itself, so a view can get back from its dictionary to the object it
  // shows.
  EXPECT_EQ(first.at("Context"), Value::Record(items[0]));
  // Past the end of the package list: the empty package.
  EXPECT_TRUE((*byIndex)[1].AsDictionary()->at("Display").AsDictionary()->empty());

  // In this form the package is computed from the item and not found by position. The second
  // item's Type is 4, so its icon text is "4".
  const auto byFunction = UIModelContextBase::ToDisplayableType(
      items, std::function<data::DisplayPackageData(const std::shared_ptr<data::Obtainable>&)>(
                 [](const std::shared_ptr<data::Obtainable>& pItem) { return Package(std::to_string(pItem->Type)); }));
  EXPECT_EQ((*byFunction)[1].AsDictionary()->at("Display").AsDictionary()->at("Icon"), Value("4"));
  EXPECT_TRUE(UIModelContextBase::ToDisplayableType(std::vector<std::shared_ptr<data::Obtainable>>{},
                                                    std::vector<data::DisplayPackageData>{})
                  ->empty());
}

// A list whose first child is the item template (a model context on its top object).
class ListTest : public testing::BindingFixture {
 protected:
  // The template is made before any other child of the root, because the list takes its first
  // child as the template. The empty-state object is made outside the root, so it does not count
  // among the items.
  void SetUp() override {
    BindingFixture::SetUp();
    root = MakeUI("List");
    engine::GameObject* itemTemplate = MakeUI("Item", root);
    itemTemplate->AddComponent<SceneModelContext>();
    list = root->AddComponent<UIArray>();
    list->EmptyStateRoot = MakeUI("Empty");
    // The counter lets a test tell which operations raise the event: mapping does, appending does
    // not.
    list->OnDataChange.AddListener([this] { ++changes; });
  }
  using MapOne = std::function<void(UIModelContextBase*, const int32_t&, int32_t)>;
  // Stores each element under "v" in its item's context, where ValueOf reads it back. The
  // callback's third argument, the running number, is ignored here.
  void Map(const std::vector<int32_t>& pData) {
    list->MapData<int32_t, UIModelContextBase>(pData, MapOne([](UIModelContextBase* pItem, const int32_t& pValue, int32_t) {
                                                 pItem->SetValue("v", pValue);
                                               }));
  }
  // The start value -1 is one that no test maps, so it cannot be mistaken for a mapped element.
  static int32_t ValueOf(engine::GameObject* pItem) {
    int32_t value = -1;
    pItem->GetComponent<UIModelContextBase>()->SearchWithKey("v", value, false);
    return value;
  }

  engine::GameObject* root = nullptr;
  UIArray* list = nullptr;
  int changes = 0;
};

// Going from eight elements to five gives back the first three items. The old items 3 to 7 become
// the new items 0 to 4, so after[0] is before[3] and now shows 10.
TEST_F(ListTest, MappingFewerElementsRecyclesFromTheFront) {
  Map({0, 1, 2, 3, 4, 5, 6, 7});
  // This has to be a copy taken before the next mapping, since it is the only record of which
  // object stood at which position.
  const auto before = list->GetItems();
  ASSERT_EQ(before.size(), 8u);
  Map({10, 11, 12, 13, 14});
  const auto after = list->GetItems();
  ASSERT_EQ(after.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(after[i], before[i + 3]) << i;  // the last five are reused in order
    EXPECT_EQ(ValueOf(after[i]), 10 + static_cast<int32_t>(i));
  }
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(before[i]->activeSelf()) << i;
  EXPECT_EQ(list->PooledCount(), 3u);
  EXPECT_FALSE(list->EmptyStateRoot.Get()->activeSelf());
  // An empty mapping is still a mapping: it clears the list, shows the empty state and raises the
  // event, which makes three events for the three calls.
  Map({});
  EXPECT_EQ(list->CollectionCount(), 0);
  EXPECT_TRUE(list->EmptyStateRoot.Get()->activeSelf());
  EXPECT_EQ(changes, 3);
}

// The callback receives the number of items including the one just added. The first append to an
// empty list gets 1, and after a mapping of three the next two get 4 and 5.
TEST_F(ListTest, AppendingCountsFromOneAndLeavesTheEmptyStateAndEventAlone) {
  std::vector<int32_t> counts;
  const auto record = std::function<void(UIModelContextBase*, const int32_t&, int32_t)>(
      [&](UIModelContextBase*, const int32_t&, int32_t pCount) { counts.push_back(pCount); });
  list->AppendData<int32_t, UIModelContextBase>(7, record);
  EXPECT_EQ(counts, (std::vector<int32_t>{1}));
  // The mapping replaces what the list held, so the item appended before does not add to the later
  // counts; otherwise they would start at 5.
  Map({1, 2, 3});
  counts.clear();
  list->AppendData<int32_t, UIModelContextBase>(std::vector<int32_t>{8, 9}, record);
  EXPECT_EQ(counts, (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(changes, 1);  // the mapping only
}

// The item is filled and handed to the caller, who must give it back with Recycle. Until then the
// count, the mapping and the visit of all items pass it by.
TEST_F(ListTest, AnAvailableItemIsNoPartOfTheListUntilRecycled) {
  engine::GameObject* loose = list->MapAvailableItem<int32_t, UIModelContextBase>(
      42, std::function<void(UIModelContextBase*, const int32_t&)>(
              [](UIModelContextBase* pItem, const int32_t& pValue) { pItem->SetValue("v", pValue); }));
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(list->CollectionCount(), 0);
  // Mapping looks for items to use, and the one handed out must not be among them, or its 42 would
  // be overwritten.
  Map({1, 2});
  EXPECT_EQ(ValueOf(loose), 42);  // untouched by the mapping
  EXPECT_TRUE(loose->activeSelf());
  int32_t seen = 0;
  list->RunActionOnItems<UIModelContextBase>(
      std::function<void(UIModelContextBase*, int32_t)>([&](UIModelContextBase*, int32_t) { ++seen; }));
  EXPECT_EQ(seen, 2);
  list->Recycle(loose);
  EXPECT_FALSE(loose->activeSelf());
}

TEST_F(ListTest, TheCarouselsLastAvailableIndexAndTheSelectorsValues) {
  Map({0, 1, 2, 3, 4, 5, 6});
  // The marks are set out of order and the highest index, 6, is marked false. Only a search for
  // the highest matching index gives 5; items 0, 3 and 4 have no "open" at all.
  const std::vector<std::pair<int32_t, bool>> marks = {{5, true}, {2, true}, {6, false}, {1, false}};
  const auto items = list->GetItems<UIModelContextBase>();
  for (size_t i = 0; i < items.size(); ++i) items[i]->SetValue("Index", static_cast<int32_t>(i));
  auto* carousel = MakeUI("Carousel")->AddComponent<UICarousel>();
  carousel->ItemsContainer = list;
  // Before any item has the key, nothing can match and the answer is -1.
  EXPECT_EQ(carousel->GetLastAvailableItemIndex<bool>("open", true), -1);
  for (const auto& [index, open] : marks) items[static_cast<size_t>(index)]->SetValue("open", open);
  EXPECT_EQ(carousel->GetLastAvailableItemIndex<bool>("open", true), 5);

  auto* selector = MakeUI("Selector")->AddComponent<BackpackSelector>();
  // With nothing selected, the argument comes back as the fallback.
  EXPECT_EQ(selector->GetValue<int32_t>(-1), -1);
  // The two selected values differ in integer width. The single getter takes the first, 4, and the
  // list getter converts both to 64 bits.
  selector->selected = {Value(4), Value(int64_t{9})};
  EXPECT_EQ(selector->GetValue<int32_t>(-1), 4);
  EXPECT_EQ(selector->GetValueList<int64_t>(), (std::vector<int64_t>{4, 9}));
}

}  // namespace
}  // namespace vyk::quillon
