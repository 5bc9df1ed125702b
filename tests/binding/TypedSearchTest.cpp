// The typed reads of a model context: the key, path and depth-first searches with their
// conversions, the type search and the type test, the typed action walk, the free path walk,
// and records found through the bases they declare.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CollectionErrors.h"
#include "records/DisplayPackageData.h"
#include "records/Enumerations.h"
#include "tests/binding/BindingFixture.h"
#include "binding/context/ModelContextUtil.h"
#include "binding/context/UIModelContextProxy.h"

namespace vyk::quillon {
namespace {

// Fills a context's store with small nested dictionaries, runs one typed read at a time and checks
// both the returned flag and the value left in the output argument. A failed read is expected to
// overwrite that output with a default, so several tests start it at some other value. Entries go
// in through Fill, which writes the store directly, or through SetValue, which also feeds the
// display copy that the type search reads for displayable types. The small record types declare
// their bases through RecordBases, which lets a stored record be found as one of those bases.
struct TaggedRecord {
  int tag = 7;
};
struct BaseRecord {
  int id = 0;
};
// A record whose base sits after another one, so finding it as the base moves the address.
struct DerivedRecord : TaggedRecord, BaseRecord {
  int extra = 0;
};
// Adds no fields; it puts BaseRecord two steps away, so finding a leaf as BaseRecord has to follow
// the base lists of two records.
struct LeafRecord : DerivedRecord {};

}  // namespace
}  // namespace vyk::quillon

// A specialization must stand in a namespace that encloses its template, so the test's namespaces
// are closed before it and reopened afterwards. It must also come before the first use that would
// instantiate the template for this record.
template <>
struct vyk::library::RecordBases<vyk::quillon::DerivedRecord> {
  using type = TypeList<vyk::quillon::TaggedRecord, vyk::quillon::BaseRecord>;
};
// Names only the direct base. TaggedRecord and BaseRecord are reached through DerivedRecord's own
// list, so they are not repeated here.
template <>
struct vyk::library::RecordBases<vyk::quillon::LeafRecord> {
  using type = TypeList<vyk::quillon::DerivedRecord>;
};

namespace vyk::quillon {
namespace {

using library::Value;
using library::ValueDictionary;

using testing::Dict;

// A package of these texts; its contents view outlives it (the view shares the texts).
data::DisplayPackageData PackageOf(std::initializer_list<std::pair<const char*, const char*>> pTexts) {
  data::DisplayPackageData package;
  // With a repeated key the last text wins.
  for (const auto& [key, text] : pTexts) package.contents.insert_or_assign(key, std::string(text));
  return package;
}

class TypedSearchTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    context = MakeUI("Panel")->AddComponent<UIModelContextBase>();
  }
  // The store becomes exactly these entries (written as they are, no path writes).
  void Fill(const std::shared_ptr<ValueDictionary>& pEntries) {
    // Entries are merged into the store: an equal key is overwritten and other keys stay. A test
    // that needs an empty store must clear it first, while the record test relies on "leaf"
    // surviving a second Fill.
    for (const auto& [key, value] : *pEntries) context->GetBlackboardObject()->insert_or_assign(key, value);
  }

  UIModelContextBase* context = nullptr;
};

// One search of the edge-case table: the store, the key, the mode (or the three-argument
// form), and what an int read, a text read and a found flag give.
struct SearchCase {
  const char* name;
  // A function rather than a dictionary, so each case builds its own store at the moment it runs
  // and shares no nested dictionary with another case.
  std::function<std::shared_ptr<ValueDictionary>()> store;
  std::string key;
  int mode;  // -1: three-argument search with recursion, else a KeySearchType
  bool found;
  // What the output must hold after the search, including after a failed one, where the table
  // expects 0.
  int32_t value;
};

TEST_F(TypedSearchTest, IntSearchEdgeCases) {
  const auto text = [] {
    auto t = std::make_shared<library::StringDictionary>();
    t->insert_or_assign("b", "12");
    return t;
  };
  // Two traces show the path rule. For "x/a/b" the walk enters x, finds no key "a" there, joins
  // the rest to "a/b" and reads 3. For "a/b" over {a: 5, b: 7}, a is a number that cannot be
  // entered, so the walk stays at the top and reads b as 7. The recursive cases differ by depth: a
  // "k" holding "abc" inside x still lets y's 1 be found, but the same text at the starting level
  // ends the search.
  const std::vector<SearchCase> cases = {
      {"a top-level key holding '/' wins over the path",
       [] { return Dict({{"a", Value(Dict({{"b", 2}}))}, {"a/b", 1}}); }, "a/b", -1, true, 1},
      {"a/b through a nested dictionary", [] { return Dict({{"a", Value(Dict({{"b", 2}}))}}); }, "a/b",
       static_cast<int>(KeySearchType::Path), true, 2},
      {"a/b joined when a is no key", [] { return Dict({{"x", Value(Dict({{"a/b", 3}}))}}); }, "x/a/b",
       static_cast<int>(KeySearchType::Path), true, 3},
      {"a holding a number leaves the walk where it was",
       [] { return Dict({{"a", 5}, {"b", 7}}); }, "a/b", static_cast<int>(KeySearchType::Path), true, 7},
      {"a/b through a text dictionary", [text] { return Dict({{"a", Value(text())}}); }, "a/b", -1, true, 12},
      {"a/b through a package's contents view", [] { return Dict({{"a", PackageOf({{"b", "12"}}).ContentsView()}}); },
       "a/b", -1, true, 12},
      {"a/b/c joined inside a contents view", [] { return Dict({{"a", PackageOf({{"b/c", "6"}}).ContentsView()}}); },
       "a/b/c", static_cast<int>(KeySearchType::Path), true, 6},
      {"a/b/c inside a contents view goes on in the same texts",
       [] { return Dict({{"a", PackageOf({{"b", "x"}, {"c", "8"}}).ContentsView()}}); }, "a/b/c",
       static_cast<int>(KeySearchType::Path), true, 8},
      {"b found recursively in a contents view", [] { return Dict({{"a", PackageOf({{"b", "13"}}).ContentsView()}}); },
       "b", static_cast<int>(KeySearchType::Recursive), true, 13},
      {"null asked as int", [] { return Dict({{"k", Value()}}); }, "k", -1, false, 0},
      {"5,000,000,000 does not fit an int", [] { return Dict({{"k", int64_t{5'000'000'000}}}); }, "k", -1, false, 0},
      {"2.5 rounds to even", [] { return Dict({{"k", 2.5f}}); }, "k", -1, true, 2},
      {"3.5 rounds to even", [] { return Dict({{"k", 3.5f}}); }, "k", -1, true, 4},
      {"an enum member gives its number",
       [] { return Dict({{"k", Value::FromEnum(HeroArmyPosition::Rear, "Rear")}}); }, "k", -1, true, 2},
      {"smart finds a key only nested, by the third attempt",
       [] { return Dict({{"x", Value(Dict({{"k", 4}}))}}); }, "k", static_cast<int>(KeySearchType::Smart), true, 4},
      {"smart tries the path after a top-level value that does not convert",
       [] { return Dict({{"a/b", "abc"}, {"a", Value(Dict({{"b", 1}}))}}); }, "a/b",
       static_cast<int>(KeySearchType::Smart), true, 1},
      {"a failed nested match ends only its own walk",
       [] { return Dict({{"x", Value(Dict({{"k", "abc"}}))}, {"y", Value(Dict({{"k", 1}}))}}); }, "k",
       static_cast<int>(KeySearchType::Recursive), true, 1},
      {"a failed match where the walk started ends the walk",
       [] { return Dict({{"k", "abc"}, {"y", Value(Dict({{"k", 1}}))}}); }, "k",
       static_cast<int>(KeySearchType::Recursive), false, 0},
      {"an unknown mode", [] { return Dict({{"k", 1}}); }, "k", 9, false, 0},
  };
  for (const SearchCase& c : cases) {
    // Needed because Fill merges: a "k" or "a/b" left by an earlier case could otherwise answer
    // this one.
    context->GetBlackboardObject()->clear();
    Fill(c.store());
    // No case expects -99, so a search that returns false without writing its output fails the
    // value check.
    int32_t value = -99;
    // A negative mode picks the overload that takes a recursion flag; the others pass the store
    // and the mode explicitly. The cast lets 9 through as a mode with no matching search, which
    // must find nothing.
    const bool found = c.mode < 0 ? context->SearchWithKey(c.key, value, true)
                                  : context->SearchWithKey(c.key, value, &context->Blackboard(),
                                                           static_cast<KeySearchType>(c.mode));
    // All cases share these two checks, so the name is what tells which row failed.
    EXPECT_EQ(found, c.found) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }
}

TEST_F(TypedSearchTest, ConversionsOfBooleansEnumsAndReferences) {
  Fill(Dict({{"upper", "TRUE"},
             {"yes", "yes"},
             {"none", Value()},
             {"number", 3},
             {"position", Value::FromEnum(HeroArmyPosition::Middle, "Middle")}}));
  bool flag = false;
  EXPECT_TRUE(context->SearchWithKey("upper", flag, false));
  EXPECT_TRUE(flag);
  // The flag is true from the read before, so the next check shows that a text which is no boolean
  // resets it to false.
  EXPECT_FALSE(context->SearchWithKey("yes", flag, false));
  EXPECT_FALSE(flag);
  // A null value is a null reference, and no value type.
  library::ValueDictionaryPtr dictionary = Dict({});
  // Succeeds where an int read of null fails. The pointer starts at an empty dictionary, so
  // finding it null afterwards proves that the read wrote it.
  EXPECT_TRUE(context->SearchWithKey("none", dictionary, false));
  EXPECT_EQ(dictionary, nullptr);
  // Nothing converts to an enumeration; an enumeration converts to its number and its name.
  HeroArmyPosition position = HeroArmyPosition::Any;
  // The number 3 is refused, and the output moves from Any to Front, the default a failed read
  // leaves for this enumeration.
  EXPECT_FALSE(context->SearchWithKey("number", position, false));
  EXPECT_EQ(position, HeroArmyPosition::Front);
  // FromEnum stored both the member and its name, so this one entry answers the enumeration read
  // here and the text read below.
  EXPECT_TRUE(context->SearchWithKey("position", position, false));
  EXPECT_EQ(position, HeroArmyPosition::Middle);
  std::string name;
  EXPECT_TRUE(context->SearchWithKey("position", name, false));
  EXPECT_EQ(name, "Middle");
  // The change record reads its value through the same conversion.
  int32_t unboxed = 0;
  EXPECT_TRUE(BlackboardValueEventData::Modified(Value("41")).UnBoxValueAs(unboxed));
  EXPECT_EQ(unboxed, 41);
  // A record of a missing value converts to nothing and resets the 41 read just before to 0.
  EXPECT_FALSE(BlackboardValueEventData::NonExistent().UnBoxValueAs(unboxed));
  EXPECT_EQ(unboxed, 0);
  // An empty key or an empty store answers false at once.
  EXPECT_FALSE(context->SearchWithKey("", unboxed, true));
  // "number" held 3 until here, so the false answer below comes from the emptied store and not
  // from an unknown key.
  context->GetBlackboardObject()->clear();
  EXPECT_FALSE(context->SearchWithKey("number", unboxed, true));
}

TEST_F(TypedSearchTest, ARecordIsFoundAsEveryBaseItDeclaresButTheTypeTestStaysExact) {
  auto leaf = std::make_shared<LeafRecord>();
  leaf->id = 11;
  Fill(Dict({{"leaf", Value::Record(leaf)}}));

  std::shared_ptr<BaseRecord> asBase;
  // An ASSERT, because the lines below dereference the pointer.
  ASSERT_TRUE(context->SearchWithKey("leaf", asBase, false));  // through DerivedRecord
  // BaseRecord lies behind TaggedRecord inside the leaf, so its address differs from the leaf's
  // own. Comparing with the static_cast result proves that the search adjusted the pointer instead
  // of reinterpreting it.
  EXPECT_EQ(asBase.get(), static_cast<BaseRecord*>(leaf.get()));
  EXPECT_EQ(asBase->id, 11);
  std::shared_ptr<TaggedRecord> asTagged;
  // The conversion is static and works on a bare value, without a store or a key.
  EXPECT_TRUE(UIModelContextBase::ConvertTo(Value::Record(leaf), asTagged));
  EXPECT_EQ(asTagged->tag, 7);
  std::shared_ptr<LeafRecord> asLeaf;
  EXPECT_TRUE(context->SearchForType(asLeaf));
  EXPECT_EQ(asLeaf, leaf);

  // A base record is not found as one of its derived types.
  Fill(Dict({{"base", Value::Record(std::make_shared<BaseRecord>())}}));
  std::shared_ptr<DerivedRecord> asDerived;
  // The base lists lead from a record to its bases, so nothing leads from BaseRecord down to
  // DerivedRecord.
  EXPECT_FALSE(context->SearchWithKey("base", asDerived, false));

  EXPECT_TRUE(context->IsValueForKeyOfType<std::shared_ptr<LeafRecord>>("leaf"));
  // The same key was found as BaseRecord by the search above; the type test ignores declared bases
  // and compares the stored type alone.
  EXPECT_FALSE(context->IsValueForKeyOfType<std::shared_ptr<BaseRecord>>("leaf"));
  EXPECT_FALSE(context->IsValueForKeyOfType<Value>("leaf"));  // nothing stored is exactly an object
  EXPECT_FALSE(context->IsValueForKeyOfType<int32_t>("absent"));
}

TEST_F(TypedSearchTest, TheTypeSearchPrefersTheTopLevelAndReadsTheDisplayCopyForDisplayables) {
  // The nested 3 is stored before the top-level 4, so reading 4 below shows that depth decides and
  // not the order of writing.
  context->SetValue("nested", Value(Dict({{"m", 3}})));
  context->SetValue("z", 4);
  int32_t number = 0;
  EXPECT_TRUE(context->SearchForType(number));
  EXPECT_EQ(number, 4);
  // Displayable types come from the display copy only.
  context->GetBlackboardObject()->insert_or_assign("hidden", 2.5);
  double real = 0;
  EXPECT_FALSE(context->SearchForType(real));
  // Other types come from the store, nested ones found depth first.
  auto base = std::make_shared<BaseRecord>();
  // The record sits two dictionaries below "deep", under x and then r, so a search of the first
  // nested level alone would miss it.
  context->SetValue("deep", Value(Dict({{"x", Value(Dict({{"r", Value::Record(base)}}))}})));
  std::shared_ptr<BaseRecord> found;
  EXPECT_TRUE(context->SearchForType(found));
  EXPECT_EQ(found, base);
  HeroArmyPosition position = HeroArmyPosition::Any;
  EXPECT_FALSE(context->SearchForType(position));
  EXPECT_EQ(position, HeroArmyPosition::Front);
}

TEST_F(TypedSearchTest, TheTypedActionWalkSeesDictionariesThenTheirEntries) {
  Fill(Dict({{"a", Value(Dict({{"b", 1}}))}, {"c", "two"}, {"d", Value()}}));
  std::vector<std::string> objects;
  context->RunActionOnData<Value>([&](const std::string& pKey, const Value&) { objects.push_back(pKey); }, nullptr,
                                  true);
  // "a" is reported as a dictionary before its entry "b", and only then does the walk go on to
  // "c".
  EXPECT_EQ(objects, (std::vector<std::string>{"a", "b", "c"}));  // null is no object
  std::vector<std::string> ints;
  context->RunActionOnData<int32_t>([&](const std::string& pKey, const int32_t&) { ints.push_back(pKey); }, nullptr,
                                    false);
  // The only int, b, lies inside a and needs recursion, and the text "two" is not converted as a
  // key search would try to do.
  EXPECT_TRUE(ints.empty());  // no conversion, no recursion
  context->RunActionOnData<int32_t>([&](const std::string& pKey, const int32_t&) { ints.push_back(pKey); }, nullptr,
                                    true);
  // The list was still empty after the walk without recursion, so "b" comes from this walk alone.
  EXPECT_EQ(ints, (std::vector<std::string>{"b"}));
  context->RunActionOnData<int32_t>(nullptr, nullptr, true);  // no action: nothing
}

TEST_F(TypedSearchTest, TheFreePathWalk) {
  auto text = std::make_shared<library::StringDictionary>();
  text->insert_or_assign("b", "12");
  auto store = Dict({{"a", Value(text)}, {"x", Value(Dict({{"y/z", 5}}))},
                     {"p", PackageOf({{"b", "21"}}).ContentsView()}});
  int32_t value = -1;
  EXPECT_TRUE(ModelContextUtil::SearchDictionaryWithPath("a/b", value, store.get()));
  EXPECT_EQ(value, 12);
  EXPECT_TRUE(ModelContextUtil::SearchDictionaryWithPath("p/b", value, store.get()));
  EXPECT_EQ(value, 21);
  EXPECT_FALSE(ModelContextUtil::SearchDictionaryWithPath("p/q", value, store.get()));
  // x has no key "y", so the rest of the path is joined and matched as the single key "y/z".
  EXPECT_TRUE(ModelContextUtil::SearchDictionaryWithPath("x/y/z", value, store.get()));
  EXPECT_EQ(value, 5);
  // The failed walk also replaces the 5 read just before with 0.
  EXPECT_FALSE(ModelContextUtil::SearchDictionaryWithPath("x/q", value, store.get()));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(ModelContextUtil::SearchDictionaryWithPath("a/b", value, nullptr));
  // Checked while compiling, so a change to the type comparison stops the build instead of failing
  // a test run.
  static_assert(UIModelContextBase::IsTypeSame<int32_t, int32_t>());
  static_assert(!UIModelContextBase::IsTypeSame<int32_t, int64_t>());
}

TEST_F(TypedSearchTest, AProxyForwardsTheTypedReadsBothWays) {
  auto* proxy = MakeUI("Proxy")->AddComponent<UIModelContextProxy>();
  int32_t number = 0;
  // A typed read needs a watched context; before one is set the proxy throws instead of answering
  // false.
  EXPECT_THROW(proxy->SearchForType(number), library::NullReferenceError);
  proxy->SetWatchedContext(context);
  context->SetValue("x", Value(Dict({{"k", 4}})));
  // The dictionary argument is null, yet the value comes from the watched context's store. "k"
  // exists only inside x, so Smart has to get past the top level to find it.
  EXPECT_TRUE(proxy->SearchWithKey("k", number, nullptr, KeySearchType::Smart));
  EXPECT_EQ(number, 4);
  // Written through the proxy and read back from the context, which shows that both work on one
  // store.
  proxy->SetValue("n", 6);
  EXPECT_TRUE(context->SearchWithKey("n", number, false));
  EXPECT_EQ(number, 6);
  EXPECT_TRUE(proxy->SearchForType(number));
  EXPECT_EQ(number, 6);
  std::vector<std::string> keys;
  proxy->RunActionOnData<int32_t>([&](const std::string& pKey, const int32_t&) { keys.push_back(pKey); }, nullptr,
                                  true);
  // The walk enters x and reports its "k" before it reaches the top-level "n", while the type
  // search above prefers "n".
  EXPECT_EQ(keys, (std::vector<std::string>{"k", "n"}));
}

}  // namespace
}  // namespace vyk::quillon
