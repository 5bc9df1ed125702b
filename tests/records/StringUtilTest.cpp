/*
 * Pins the text helpers of StringUtil with fixed vectors: the 32-bit hash over UTF-16 units, the
 * hashed keys built on it, and the replacement of placeholders in braces. Substitution is driven
 * in two ways, by pairs of key and value and by texts from an IGameTextProvider, for which a class
 * over a plain map stands in. The later tests hold the limits that keep nested or self-naming
 * texts finite, and the separation of threads that substitute at the same time.
 */
#include "records/StringUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/Utf16.h"

namespace vyk::quillon {
namespace {

// Expected ids computed outside this code base (a signed 32-bit emulation of the scheme).
struct HashCase {
  const char* name;
  std::string text;
  int32_t id;
};

// U+00E9 is one UTF-16 unit but two UTF-8 bytes, and U+1F600 is two units but four bytes, so a
// hash that walked the bytes would miss these ids.
const HashCase kHashCases[] = {
    {"empty", "", 0},
    {"abc", "abc", -317513893},
    {"abcd passes a negative intermediate", "abcd", 831971846},
    {"Headquarters", "Headquarters", -1110236352},
    {"Food", "Food", 1866040071},
    {"food differs from Food", "food", -1041515719},
    {"two-byte character", "\xC3\xA9", 2102098517},
    {"supplementary character is a surrogate pair", "\xF0\x9F\x98\x80", -2009918598},
    {"mixed", "\xC3\x96lfeld", -1340553396},
};

TEST(StringUtilTest, ReferenceHashMatchesIndependentVectors) {
  for (const auto& c : kHashCases) {
    EXPECT_EQ(StringUtil::GetStringHash(c.text), c.id) << c.name;
    EXPECT_EQ(StringUtil::GetStringHash(library::ToUtf16(c.text)), c.id) << c.name;
  }
}

// The first step by hand: (0 + 97) * 1025 = 99425, and 99425 xor (99425 >> 6 = 1553) is 98928. The
// running value is not an id until HashEnd has mixed it once more.
TEST(StringUtilTest, StepsOfAbcMatchTheWorkedExample) {
  int32_t h = StringUtil::HashBody(0, u'a');
  EXPECT_EQ(h, 98928);
  h = StringUtil::HashBody(h, u'b');
  EXPECT_EQ(h, 102038009);
  h = StringUtil::HashBody(h, u'c');
  EXPECT_EQ(h, 1486459893);
  EXPECT_EQ(StringUtil::HashEnd(h), -317513893);
}

// The end is exclusive, so 1 to 4 of xabcx is abc. Bounds outside the text are pulled in, here -5
// to 0 and 100 to 5, and a range that is reversed or wholly past the end hashes like the empty
// text, to 0.
TEST(StringUtilTest, RangeOverloadClampsItsBounds) {
  const std::u16string text = u"xabcx";
  EXPECT_EQ(StringUtil::GetStringHash(text, 1, 4), -317513893);
  EXPECT_EQ(StringUtil::GetStringHash(text, -5, 100), StringUtil::GetStringHash(text));
  EXPECT_EQ(StringUtil::GetStringHash(text, 3, 2), 0);
  EXPECT_EQ(StringUtil::GetStringHash(text, 9, 12), 0);
}

TEST(StringUtilTest, Utf8RangeOverloadCountsUnitsNotBytes) {
  // "\u00e9abc\U0001F600": units e9, a, b, c, d83d, de00.
  const std::string text = "\xC3\xA9" "abc" "\xF0\x9F\x98\x80";
  // Counted in bytes, a range from 1 would begin inside the two-byte first character; counted in
  // units, 1 to 4 is exactly abc.
  EXPECT_EQ(StringUtil::GetStringHash(text, 1, 4), -317513893);
  EXPECT_EQ(StringUtil::GetStringHash(text, -5, 100), StringUtil::GetStringHash(text));
  EXPECT_EQ(StringUtil::GetStringHash(text, 0, 1), 2102098517);
  EXPECT_EQ(StringUtil::GetStringHash(text, 4, 4), 0);
  EXPECT_EQ(StringUtil::GetStringHash(text, 4, 6), -2009918598);
  // Every form agrees with the piece-by-piece one.
  int32_t h = 0;
  for (char16_t unit : library::ToUtf16(text)) h = StringUtil::HashBody(h, unit);
  EXPECT_EQ(StringUtil::HashEnd(h), StringUtil::GetStringHash(text));
}

TEST(StringUtilTest, HashedStringComparesByHashOnly) {
  const StringUtil::HashedString a("abc");
  EXPECT_EQ(a.hash, -317513893);
  EXPECT_EQ(a.original, "abc");
  // FromBuilder does not keep its text: original holds a fixed notice instead. The two still
  // compare equal, because original takes no part in the comparison.
  const auto fromBuilder = StringUtil::HashedString::FromBuilder("abc");
  EXPECT_EQ(fromBuilder, a);
  EXPECT_EQ(fromBuilder.original, "available only in debug mode");
  EXPECT_NE(StringUtil::HashedString("abd"), a);
  StringUtil::SubstitutionMap map;
  StringUtil::AddKeyValueToMap(map, "{a}", "1");
  StringUtil::AddKeyValueToMap(map, "{a}", "2");
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.begin()->second, "2");
  EXPECT_EQ(StringUtil::GenerateInformedKeysString(map), "[{a}]");
  EXPECT_EQ(StringUtil::GenerateInformedKeysString(StringUtil::SubstitutionMap{}), "[]");
}

class Provider final : public StringUtil::IGameTextProvider {
 public:
  explicit Provider(std::map<std::string, std::string> pTexts) : texts(std::move(pTexts)) {}
  // Throws std::out_of_range for an unknown key, so the substitution has to ask HasText first; the
  // MISSING case below would otherwise end in that exception.
  std::string GetText(std::string_view pKey) const override { return texts.at(std::string(pKey)); }
  bool HasText(std::string_view pKey) const override { return texts.contains(std::string(pKey)); }

 private:
  std::map<std::string, std::string> texts;
};

TEST(StringUtilTest, KeyedSubstitution) {
  struct Case {
    const char* text;
    std::vector<std::string> keys;
    std::vector<std::string> values;
    const char* expected;
  };
  // What the less plain rows hold: a pair replaces one occurrence, a key must match the
  // placeholder with its braces, and a placeholder left open keeps the entire text unchanged, the
  // closed {a} included. An inserted value is not expanded again, so {LocId:FOO} stays although
  // the provider knows FOO.
  const Case cases[] = {
      {"Level {Level}", {"{Level}"}, {"7"}, "Level 7"},
      {"Level {Level}", {"Level"}, {"7"}, "Level {Level}"},
      {"{0} and {0}", {"{0}"}, {"x"}, "x and {0}"},
      {"Hello {name", {"{name}"}, {"x"}, "Hello {name"},
      {"{a} {b", {"{a}"}, {"x"}, "{a} {b"},
      {"{a{b}", {"{a{b}"}, {"x"}, "x"},
      {"{a{b}", {"{b}"}, {"x"}, "{a{b}"},
      {"{a}{b}", {"{a}", "{b}"}, {"1", "2"}, "12"},
      {"{a}", {"{a}"}, {"{LocId:FOO}"}, "{LocId:FOO}"},
      {"no braces", {"{a}"}, {"x"}, "no braces"},
      {"", {"{a}"}, {"x"}, ""},
      {"{\xC3\xA9} \xC3\xA9", {"{\xC3\xA9}"}, {"e"}, "e \xC3\xA9"},
  };
  const Provider texts(std::map<std::string, std::string>{{"FOO", "bar"}});
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtil::SubstituteString(c.text, c.keys, c.values, &texts), c.expected) << c.text;
  }
  EXPECT_EQ(StringUtil::SubstituteString("{a} {b}", "{a}", "1", "{b}", "2", nullptr), "1 2");
  EXPECT_EQ(StringUtil::SubstituteString("{a} {b}", "{a}", "1", nullptr), "1 {b}");
  const std::map<std::string, std::string> pairs = {{"{a}", "A"}, {"{b}", "B"}};
  EXPECT_EQ(StringUtil::SubstituteString("{b}{a}", pairs, nullptr), "BA");
  // Zero cycles: nothing at all.
  StringUtil::SubstitutionMap none;
  EXPECT_EQ(StringUtil::SubstituteString("abc", none, nullptr, 0), "");
}

TEST(StringUtilTest, LocIdPlaceholders) {
  const Provider texts(std::map<std::string, std::string>{{"FOO", "bar"}, {"SELF", "{LocId:SELF}"}, {"OUTER", "<{LocId:FOO}>"},
                        {"EMPTY", ""}, {"L1", "1{LocId:L2}"}, {"L2", "2{LocId:FOO}"}});
  struct Case {
    const char* text;
    const char* expected;
  };
  // Blanks before the name and its letter case do not matter, and the id ends at the first blank.
  // An unknown or empty id leaves the placeholder in place, whereas a known id with an empty text
  // removes it. SELF names itself until the nesting bound turns it into nothing.
  const Case cases[] = {
      {"{LocId:FOO}", "bar"},
      {"{ LocId:FOO }", "bar"},
      {"{locid:FOO}", "bar"},
      {"{LocId:FOO and more}", "bar"},
      {"{{LocId:FOO}", "bar"},
      {"{LocId:}", "{LocId:}"},
      {"{LocId:MISSING}", "{LocId:MISSING}"},
      {"{LocIdFOO}", "{LocIdFOO}"},
      {"{LocId:SELF}", ""},
      {"a{LocId:OUTER}b", "a<bar>b"},
      {"{LocId:L1}", "12bar"},
      {"{LocId:EMPTY}", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtil::SubstituteString(c.text, &texts), c.expected) << c.text;
  // Without a provider every placeholder stays.
  EXPECT_EQ(StringUtil::SubstituteString("{LocId:FOO}", nullptr), "{LocId:FOO}");
  // The result is the index of the id's first character: the brace is 0, the blank 1, the tab 2,
  // LocId: takes 3 to 8, and X is at 9.
  EXPECT_EQ(StringUtil::GetLocIdStartIndex("{ \tLocId:X}"), 9);
  EXPECT_EQ(StringUtil::GetLocIdStartIndex("{Loc"), -1);
  EXPECT_EQ(StringUtil::GetLocIdStartIndex("{{{"), -1);
}

TEST(StringUtilTest, NestingIsBoundedByTheCycleCount) {
  // T0 names T1, ... T14 names T15 = "end": 15 levels below the text itself.
  std::map<std::string, std::string> chain;
  for (int i = 0; i < 15; ++i) chain["T" + std::to_string(i)] = "{LocId:T" + std::to_string(i + 1) + "}";
  chain["T15"] = "end";
  const Provider texts(chain);
  // A text nested 14 levels deep is still expanded; one level more yields the empty text.
  EXPECT_EQ(StringUtil::SubstituteString("{LocId:T2}", &texts), "end");
  EXPECT_EQ(StringUtil::SubstituteString("{LocId:T1}", &texts), "");
}

TEST(StringUtilTest, TextsThatNameEachOtherManyTimesAreExpandedWithinABudget) {
  // Each level doubles: 2^15 expansions without a bound.
  const Provider texts(std::map<std::string, std::string>{{"A", "x{LocId:A}{LocId:A}"}});
  const std::string result = StringUtil::SubstituteString("{LocId:A}", &texts);
  // Each text put in brings one x, so counting x counts the expansions.
  EXPECT_EQ(std::count(result.begin(), result.end(), 'x'), StringUtil::MAX_LOC_ID_EXPANSIONS);
  EXPECT_NE(result.find("{LocId:A}"), std::string::npos) << "what is left over stays as it is";
  // The budget is per call: the next one has all of it again.
  EXPECT_EQ(StringUtil::SubstituteString("{LocId:A}", &texts), result);
}

// Each thread writes only its own flag, and the flags are read after both joins, so the test adds
// no data race of its own.
TEST(StringUtilTest, EachThreadHasItsOwnScratchState) {
  // Two threads substituting with their own pairs at once never see each other's pairs.
  auto work = [](const std::string& pValue, bool* pOk) {
    for (int i = 0; i < 2000; ++i) {
      if (StringUtil::SubstituteString("<{v}>", "{v}", pValue, nullptr) != "<" + pValue + ">") *pOk = false;
    }
  };
  bool okA = true;
  bool okB = true;
  std::thread a(work, "first", &okA);
  std::thread b(work, "second", &okB);
  a.join();
  b.join();
  EXPECT_TRUE(okA);
  EXPECT_TRUE(okB);
}

TEST(StringUtilTest, StripOutLocCodes) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Blanks around a removed code stay, hence the two in the Farm row. Nested braces go as one
  // piece, and an opening left unclosed takes the rest of the text with it.
  const Case cases[] = {
      {"", ""},
      {"<b>Farm</b> {0} done", "Farm  done"},
      {"{a{b}c}x<i>y</i>", "xy"},
      {"plain", "plain"},
      {"open {never closed", "open "},
      {"<a{b}>c", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtil::StripOutLocCodes(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace vyk::quillon
