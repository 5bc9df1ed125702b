// The backpack sorter: sort options as chains of keys, cards without a key, ties falling through
// to the next key, the fixed text collation, the published option lists and the option cycling,
// and a backpack publishing through its sorter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/BackpackBase.h"
#include "binding/lists/BackpackSorter.h"
#include "data/core/DisplayPackageGameData.h"
#include "records/CSVToJSONUtil.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

using library::Value;
using library::ValueDictionaryPtr;
using Dir = BackpackSortByDirection;

// A card named by "name" with the given entries.
ValueDictionaryPtr Card(const std::string& pName, std::vector<std::pair<std::string, Value>> pEntries = {}) {
  auto card = std::make_shared<library::ValueDictionary>();
  (*card)["name"] = Value(pName);
  // Entries are written after the name, so an entry called "name" would replace it.
  for (auto& [key, value] : pEntries) (*card)[key] = std::move(value);
  return card;
}

// Turns a card list into something that compares and prints easily. It needs cards that have a
// "name", because at() throws on a missing key.
std::vector<std::string> Names(const std::vector<ValueDictionaryPtr>& pCards) {
  std::vector<std::string> names;
  for (const auto& card : pCards) names.push_back(card->at("name").ToString());
  return names;
}

// The order of the keys matters: the first decides and a later one is consulted on a tie. An empty
// display text means the published option gets no "SortDisplay".
BackpackSortOption Option(std::vector<BackpackSortBy> pKeys, std::string pName = "SORT", std::string pDisplay = {}) {
  BackpackSortOption option;
  option.SortNameLoc = std::move(pName);
  option.SortDisplay = std::move(pDisplay);
  option.SortByList = std::move(pKeys);
  return option;
}

// Overrides the display packages alone and inherits the rest from the null game data.
class DisplayGameData final : public testing::NullGameData {
 public:
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const DisplayPackageGameData> packages;
};

class BackpackSorterTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageData power;
    power.contents = data::DisplayPackageContents{{"Icon", std::string("icon_power")}};
    // Packages are stored under the hash of their name, so the text "SortPower" in an option's
    // SortDisplay can be resolved to this one.
    storage.generalPackages[CSVToJSONUtil::GetStringHash("SortPower")] = power;
    gameData->packages = std::make_shared<DisplayPackageGameData>(std::move(storage));
    // Bound before the sorter component is added, so the game data is already available when the
    // sorter is created.
    container.BindInstance<IGameData>(gameData);
    holder = MakeUI("Sorted");
    context = holder->AddComponent<SceneModelContext>();
    sorter = holder->AddComponent<BackpackSorter>();
  }

  std::vector<std::string> Sorted(std::vector<ValueDictionaryPtr> pCards) {
    // The sort works in place on this function's own copy of the list; the caller's list keeps its
    // order.
    sorter->SortDataList(pCards);
    return Names(pCards);
  }

  std::shared_ptr<DisplayGameData> gameData = std::make_shared<DisplayGameData>();
  engine::GameObject* holder = nullptr;
  SceneModelContext* context = nullptr;
  BackpackSorter* sorter = nullptr;
};

// One key, each direction, cards of one kind (with some lacking the key): the resulting order.
struct KeyCase {
  const char* what;
  Dir direction;
  std::vector<std::pair<std::string, Value>> cards;  // name, value (null: no key)
  std::vector<std::string> expected;
};

// A missing value ranks above all others, so it ends last when ascending and first when
// descending. The two 64-bit values are 2^53 + 1 and 2^53, which would be equal as doubles. Among
// the texts, "alpha", "Alpha" and "ALPHA" tie without case, and the first differing letter then
// decides with lower case in front.
TEST_F(BackpackSorterTest, OneKeyOrdersCardsOfEachKindWithMissingValuesAboveTheRest) {
  const std::vector<KeyCase> cases = {
      {"integers ascending, missing last", Dir::Accending,
       {{"a", Value(30)}, {"b", Value()}, {"c", Value(10)}, {"d", Value(20)}},
       {"c", "d", "a", "b"}},
      {"integers descending, missing first", Dir::Descending,
       {{"a", Value(30)}, {"b", Value()}, {"c", Value(10)}, {"d", Value(20)}},
       {"b", "a", "d", "c"}},
      {"64-bit values beyond the float range stay exact", Dir::Accending,
       {{"a", Value(int64_t{9007199254740993})}, {"b", Value(int64_t{9007199254740992})}},
       {"b", "a"}},
      {"floats, with a NaN above every number", Dir::Accending,
       {{"a", Value(0.75f)}, {"n", Value(std::numeric_limits<float>::quiet_NaN())}, {"b", Value(-2.5f)}, {"c", Value(0.5f)}},
       {"b", "c", "a", "n"}},
      {"booleans, false first", Dir::Accending,
       {{"t", Value(true)}, {"f", Value(false)}, {"m", Value()}},
       {"f", "t", "m"}},
      {"text ignores case first, lower before upper on a tie", Dir::Accending,
       {{"B", Value("Beta")}, {"a", Value("alpha")}, {"A", Value("Alpha")}, {"z", Value("zeta")}, {"x", Value("ALPHA")}},
       {"a", "A", "x", "B", "z"}},
      {"text descending", Dir::Descending,
       {{"b", Value("b")}, {"a", Value("a")}, {"c", Value("C")}},
       {"c", "b", "a"}},
      {"a shorter prefix comes first", Dir::Accending,
       {{"long", Value("Tank II")}, {"short", Value("tank")}},
       {"short", "long"}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the option of the previous case; with one option in the list, index 0 is the one
    // that sorts.
    sorter->SortOptionList = {Option({BackpackSortBy{"value", c.direction}})};
    std::vector<ValueDictionaryPtr> cards;
    for (const auto& [name, value] : c.cards) {
      // A null here leaves the key out of the card altogether. A key that is present but holds
      // null is covered by the next test.
      cards.push_back(value.IsNull() ? Card(name) : Card(name, {{"value", value}}));
    }
    EXPECT_EQ(Sorted(cards), c.expected);
  }
}

TEST_F(BackpackSorterTest, ANullValueCountsAsMissingAndPathsReachNestedCards) {
  auto nested = [](const std::string& pName, Value pProgress) {
    auto info = std::make_shared<library::ValueDictionary>();
    // Leaves an "objectiveInfo" dictionary without "progress", so the path breaks off at its last
    // step.
    if (!pProgress.IsNull()) (*info)["progress"] = std::move(pProgress);
    return Card(pName, {{"objectiveInfo", Value(info)}});
  };
  // The slash steps into the nested dictionary. "none" lacks the last step and "bare" lacks the
  // first; both count as missing, so they tie, come first in a descending key and keep their given
  // order. After them come 0.9 and 0.2.
  sorter->SortOptionList = {Option({BackpackSortBy{"objectiveInfo/progress", Dir::Descending}})};
  EXPECT_EQ(Sorted({nested("low", Value(0.2f)), nested("none", Value()), Card("bare"), nested("high", Value(0.9f))}),
            (std::vector<std::string>{"none", "bare", "high", "low"}));
  // A null stored under the key ranks just like an absent key: above 1, so last when ascending.
  sorter->SortOptionList = {Option({BackpackSortBy{"value", Dir::Accending}})};
  EXPECT_EQ(Sorted({Card("null", {{"value", Value()}}), Card("one", {{"value", Value(1)}})}),
            (std::vector<std::string>{"one", "null"}));
}

// Level 5 puts y in front. The other three share level 2, so the title decides: "Armor", then
// "Tank", then w without a title. Each key applies its own direction, here descending followed by
// ascending.
TEST_F(BackpackSorterTest, ATieOnTheFirstKeyFallsThroughToTheSecond) {
  sorter->SortOptionList = {Option({BackpackSortBy{"level", Dir::Descending}, BackpackSortBy{"title", Dir::Accending}})};
  EXPECT_EQ(Sorted({Card("x", {{"level", Value(2)}, {"title", Value("Tank")}}),
                    Card("y", {{"level", Value(5)}, {"title", Value("Zebra")}}),
                    Card("z", {{"level", Value(2)}, {"title", Value("Armor")}}),
                    Card("w", {{"level", Value(2)}})}),
            (std::vector<std::string>{"y", "z", "x", "w"})) << "w lacks the second key: last in an ascending key";
}

// Standard sort algorithms need a consistent order, and comparing different kinds pair by pair can
// easily break it. The test checks the rules over all triples of 12 values, which include a
// missing one, a NaN, a dictionary and a list.
TEST_F(BackpackSorterTest, MixedKindsUnderOneKeyStillGiveAStrictWeakOrder) {
  const std::vector<Value> values = {Value(), Value(true), Value(false), Value(3), Value(int64_t{-7}), Value(2.5),
                                     Value(std::numeric_limits<double>::quiet_NaN()), Value("b"), Value("B"), Value("a"),
                                     Value::NewDictionary(), Value::NewList()};
  std::vector<ValueDictionaryPtr> cards;
  for (size_t i = 0; i < values.size(); ++i) {
    // The index serves as the card's name; the failure messages below print the same indexes.
    cards.push_back(values[i].IsNull() ? Card(std::to_string(i)) : Card(std::to_string(i), {{"v", values[i]}}));
  }
  for (Dir direction : {Dir::Accending, Dir::Descending}) {
    const BackpackSortBy by{"v", direction};
    const auto less = [&](size_t a, size_t b) { return by.Compare(cards[a], cards[b]) < 0; };
    // Equal means that neither comes first, which is how a sort sees it. The values themselves
    // need not be the same.
    const auto equal = [&](size_t a, size_t b) { return !less(a, b) && !less(b, a); };
    for (size_t a = 0; a < cards.size(); ++a) {
      // A card must not come before itself. This also covers NaN, which is unequal to itself under
      // the built-in operators.
      EXPECT_FALSE(less(a, a)) << a;
      EXPECT_EQ(by.Compare(cards[a], cards[a]), 0);
      for (size_t b = 0; b < cards.size(); ++b) {
        // Swapping the cards must give the exact negation, so the size of the result has to match
        // as well as its sign.
        EXPECT_EQ(by.Compare(cards[a], cards[b]), -by.Compare(cards[b], cards[a])) << a << " " << b;
        for (size_t c = 0; c < cards.size(); ++c) {
          // If a comes before b and b before c, a must come before c, or the result of a sort
          // would depend on which pairs it happened to compare.
          if (less(a, b) && less(b, c)) {
          EXPECT_TRUE(less(a, c)) << a << b << c;
        }
          // Ties must carry over as well: if a ties with b and b with c, then a ties with c.
          // Without this, cards could not be grouped into ranks.
          if (equal(a, b) && equal(b, c)) {
          EXPECT_TRUE(equal(a, c)) << a << b << c;
        }
        }
      }
    }
  }
}

// Letters are compared without case first, and case decides only between texts that are otherwise
// equal. The rule is fixed in code so that a list has the same order on each machine.
TEST_F(BackpackSorterTest, TheTextCollationDoesNotFollowTheMachineLocale) {
  // 'B' is 66 and 'a' is 97, so the case has to be ignored to put "apple" first.
  EXPECT_LT(BackpackSortBy::CompareText("apple", "Banana"), 0) << "bytes alone would put 'B' first";
  EXPECT_LT(BackpackSortBy::CompareText("abc", "ABC"), 0);
  EXPECT_GT(BackpackSortBy::CompareText("ABC", "abc"), 0);
  EXPECT_EQ(BackpackSortBy::CompareText("Tank", "Tank"), 0);
  // '_' is 95, between 'A' at 65 and 'a' at 97. It comes before letters when they are folded to
  // lower case; folding to upper case would put it after them.
  EXPECT_LT(BackpackSortBy::CompareText("_x", "a"), 0) << "'_' sorts by its code point before letters";
  // The two bytes encode one character with code point 233, above 'z' at 122. Read as a signed
  // char, the first byte would be negative and sort in front.
  EXPECT_LT(BackpackSortBy::CompareText("z", "\xc3\xa9"), 0) << "non-ASCII text by code point after ASCII";
}

// No option means no key to compare by, so even cards that have sortable values stay where they
// are.
TEST_F(BackpackSorterTest, WithoutOptionsTheListStaysAsGiven) {
  EXPECT_EQ(Sorted({Card("c", {{"v", Value(3)}}), Card("a", {{"v", Value(1)}}), Card("b")}),
            (std::vector<std::string>{"c", "a", "b"}));
  // With an empty option list there is no valid index to move to, so the index stays 0.
  sorter->SetSort(4);
  EXPECT_EQ(sorter->CurrentSortIndex(), 0);
  Value published;
  EXPECT_FALSE(context->SearchWithKey("SortOptionList", published, false)) << "nothing is published without options";
}

TEST_F(BackpackSorterTest, OptionsArePublishedAndCycled) {
  // Both results go to the same context, where they stay apart under the keys "SortOptionList" and
  // "CurrentSortOption".
  sorter->SortOptionListContext = context;
  sorter->CurrentSortOptionContext = context;
  sorter->SortOptionList = {Option({BackpackSortBy{"power", Dir::Descending}}, "SORT_POWER", "SortPower"),
                            Option({BackpackSortBy{"level", Dir::Accending}}, "SORT_LEVEL"),
                            Option({BackpackSortBy{"title", Dir::Accending}}, "SORT_NAME")};
  int changes = 0;
  // Counts the announcements, so the test can tell publishing from a change of sort.
  sorter->SortChanged.AddListener([&] { ++changes; });
  engine.Step(1.0f / 30);  // Start runs the first-use set-up

  library::ValueListPtr list;
  ASSERT_TRUE(context->SearchWithKey("SortOptionList", list, false));
  ASSERT_EQ(list->size(), 3u);
  const auto first = (*list)[0].AsDictionary();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->at("SortName").ToString(), "SORT_POWER");
  EXPECT_EQ(first->at("SortIndex").ToInt32(), 0);
  EXPECT_TRUE(first->at("SortSelected").ToBoolean());
  // The display text was given as a package name and is published as the package's contents, which
  // is why it is read back through TextsOf.
  const auto* icon = data::DisplayPackageData::TextsOf(first->at("SortDisplay"));
  ASSERT_NE(icon, nullptr);
  const auto second = (*list)[1].AsDictionary();
  EXPECT_FALSE(second->at("SortSelected").ToBoolean());
  EXPECT_EQ(second->count("SortDisplay"), 0u) << "no display name, no key";
  // The first publication is not a change of sort, so listeners hear nothing of it.
  EXPECT_EQ(changes, 0);

  // The three steps below go from index 0 to 1, to 2 and back to 0, with one announcement each.
  sorter->NextSort();
  sorter->NextSort();
  EXPECT_EQ(sorter->CurrentSortIndex(), 2);
  sorter->NextSort();
  EXPECT_EQ(sorter->CurrentSortIndex(), 0) << "after the last option comes the first";
  EXPECT_EQ(changes, 3);
  // 5 lies past the last of the three options and is brought into range, ending at 2.
  sorter->SetSort(5);
  EXPECT_EQ(sorter->CurrentSortIndex(), 2);
  ValueDictionaryPtr current;
  ASSERT_TRUE(context->SearchWithKey("CurrentSortOption", current, false));
  EXPECT_EQ(current->at("SortName").ToString(), "SORT_NAME");
  EXPECT_TRUE(current->at("SortSelected").ToBoolean());
  // The list is fetched again to read what is published now. The selected flag has to move along
  // with the index, from entry 0 to entry 2.
  ASSERT_TRUE(context->SearchWithKey("SortOptionList", list, false));
  EXPECT_TRUE((*list)[2].AsDictionary()->at("SortSelected").ToBoolean());
  EXPECT_FALSE((*list)[0].AsDictionary()->at("SortSelected").ToBoolean());

  // A sort menu entry names its option by "SortIndex", found inside the entry's values too.
  engine::GameObject* entry = MakeUI("Entry", holder);
  auto* entryContext = entry->AddComponent<SceneModelContext>();
  sorter->SetSort(entryContext);
  EXPECT_EQ(sorter->CurrentSortIndex(), 2) << "an entry without the key changes nothing";
  // The published entry is a dictionary that carries "SortIndex" 1. It is stored one level down,
  // under "Option", so the sorter has to look inside the context's values to find it.
  entryContext->SetValue("Option", (*list)[1]);
  sorter->SetSort(entryContext);
  EXPECT_EQ(sorter->CurrentSortIndex(), 1);
  // Returns to the first option from index 1.
  sorter->ResetSort();
  EXPECT_EQ(sorter->CurrentSortIndex(), 0);
}

// Stepping on from the single option wraps straight back to it. The index cannot show that
// anything happened, so the test looks at the announcement and the published list.
TEST_F(BackpackSorterTest, OneOptionKeepsIndexZeroButStillRepublishesAndAnnounces) {
  sorter->SortOptionListContext = context;
  sorter->SortOptionList = {Option({BackpackSortBy{"level", Dir::Accending}}, "ONLY")};
  int changes = 0;
  sorter->SortChanged.AddListener([&] { ++changes; });
  sorter->NextSort();
  EXPECT_EQ(sorter->CurrentSortIndex(), 0);
  EXPECT_EQ(changes, 1);
  // The published list is wiped so that its return after the next step proves a new publication
  // rather than the old one still lying there.
  context->SetValue("SortOptionList", Value());
  sorter->NextSort();
  library::ValueListPtr list;
  EXPECT_TRUE(context->SearchWithKey("SortOptionList", list, false) && list && list->size() == 1);
  EXPECT_EQ(changes, 2);
}

// A backpack that publishes the cards it is given.
class HandBackpack final : public engine::Cloneable<HandBackpack, BackpackBase> {
 public:
  std::vector<ValueDictionaryPtr> cards;
  // Counts how often the list was built, which shows whether a change of sort reached the
  // backpack.
  int builds = 0;

 protected:
  // Starting takes the same route as a rebuild, so both are counted and both publish the current
  // cards.
  void OnStartPopulating() override { OnSetCustomDataPopulation(); }
  void OnSetCustomDataPopulation() override {
    ++builds;
    // The cards are handed over in their original order; sorting them is left to the assigned
    // sorter.
    SetData(cards);
  }
};

TEST_F(BackpackSorterTest, ABackpackPublishesThroughItsSorterAndRebuildsWhenTheSortChanges) {
  // Shares its object and context with the sorter. The sorter's own two contexts stay unset here,
  // and sorting does not need them.
  auto* backpack = holder->AddComponent<HandBackpack>();
  backpack->Context = context;
  backpack->CurrentBackpackKey = "Current";
  backpack->ListKey = "Items";
  backpack->Sorter = sorter;
  backpack->cards = {Card("b", {{"level", Value(2)}}), Card("c", {{"level", Value(3)}}), Card("a", {{"level", Value(1)}})};
  // One key in opposite directions, so a switch of option shows up as an exactly reversed list.
  sorter->SortOptionList = {Option({BackpackSortBy{"level", Dir::Accending}}), Option({BackpackSortBy{"level", Dir::Descending}})};
  // Reads the names back from the context, not from the backpack, and returns an empty list if
  // nothing has been published.
  const auto published = [&] {
    library::ValueListPtr list;
    std::vector<std::string> names;
    if (context->SearchWithKey("Items", list, false) && list) {
      for (const Value& item : *list) names.push_back(item.AsDictionary()->at("name").ToString());
    }
    return names;
  };
  // The first build. The cards go in as b, c, a and are published by ascending level as a, b, c.
  backpack->StartPopulating();
  EXPECT_EQ(published(), (std::vector<std::string>{"a", "b", "c"}));
  // The test does not call the backpack here: the sorter's announcement alone triggers the second
  // build, now with the descending option.
  sorter->NextSort();
  EXPECT_EQ(backpack->builds, 2);
  EXPECT_EQ(published(), (std::vector<std::string>{"c", "b", "a"}));
  // Ending must detach the backpack from the sorter. The next step still changes the option, but
  // the build count stays at 2.
  backpack->EndPopulating();
  sorter->NextSort();
  EXPECT_EQ(backpack->builds, 2) << "an ended backpack no longer listens";
}

}  // namespace
}  // namespace vyk::quillon
