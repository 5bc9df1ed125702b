#include "core/Utf16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vyk::library {
namespace {

std::vector<char16_t> Units(std::string_view s) {
  std::vector<char16_t> out;
  ForEachUtf16Unit(s, [&](char16_t u) { out.push_back(u); });
  return out;
}

TEST(Utf16Test, LengthsAndUnits) {
  EXPECT_EQ(Utf16Length(""), 0U);
  EXPECT_EQ(Utf16Length("a"), 1U);
  EXPECT_EQ(Utf16Length("\xC3\xA9"), 1U);          // é
  EXPECT_EQ(Utf16Length("\xE2\x82\xAC"), 1U);      // €
  EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2U);  // 😀 U+1F600
  EXPECT_EQ(Utf16Length("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 5U);

  EXPECT_EQ(Units("\xF0\x9F\x98\x80"), (std::vector<char16_t>{0xD83D, 0xDE00}));
  EXPECT_EQ(Units("\xE2\x82\xAC"), (std::vector<char16_t>{0x20AC}));
  EXPECT_EQ(ToUtf16("a\xC3\xA9"), u"a\u00E9");
}

TEST(Utf16Test, InvalidUtf8ReadsAsReplacementCharacters) {
  struct Case {
    std::string in;
    std::vector<char16_t> units;
  };
  const Case cases[] = {
      {"\xFF", {0xFFFD}},
      {"a\x80" "b", {'a', 0xFFFD, 'b'}},                // stray continuation byte
      {"\xE2\x82", {0xFFFD}},                          // truncated sequence
      {"\xE2\x82" "a", {0xFFFD, 'a'}},                 // truncated, then ASCII
      {"\xC0\xAF", {0xFFFD}},                          // overlong '/'
      {"\xED\xA0\x80", {0xFFFD}},                      // encoded surrogate
      {"\xF4\x90\x80\x80", {0xFFFD}},                  // above U+10FFFF
      {std::string("a\0b", 3), {'a', 0, 'b'}},         // NUL is a character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Units(c.in), c.units);
    EXPECT_EQ(Utf16Length(c.in), c.units.size());
    // Whatever the input, the conversion back is valid UTF-8 of the same units.
    EXPECT_EQ(ToUtf16(FromUtf16(ToUtf16(c.in))), ToUtf16(c.in));
  }
}

TEST(Utf16Test, FromUtf16ReplacesUnpairedSurrogates) {
  EXPECT_EQ(FromUtf16(u"\U0001F600"), "\xF0\x9F\x98\x80");
  const char16_t lone_high[] = {'a', 0xD83D, 'b', 0};
  EXPECT_EQ(FromUtf16(lone_high), "a\xEF\xBF\xBD" "b");
  const char16_t lone_low[] = {0xDE00, 0};
  EXPECT_EQ(FromUtf16(lone_low), "\xEF\xBF\xBD");
  const char16_t reversed[] = {0xDE00, 0xD83D, 0};
  EXPECT_EQ(FromUtf16(reversed), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf16Test, SubstringByUnits) {
  const std::string text = "a\xF0\x9F\x98\x80" "b\xC3\xA9";  // a 😀 b é: 5 units
  EXPECT_EQ(Utf16Substring(text, 1, 2), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16Substring(text, 3), "b\xC3\xA9");
  EXPECT_EQ(Utf16Substring(text, 5), "");
  EXPECT_EQ(Utf16Substring(text, 0, 0), "");
  EXPECT_EQ(Utf16Substring(text, 1, 1), "\xEF\xBF\xBD") << "half a surrogate pair";
  EXPECT_THROW(Utf16Substring(text, 6), std::out_of_range);
  EXPECT_THROW(Utf16Substring(text, 4, 2), std::out_of_range);
  EXPECT_THROW(Utf16Substring(text, 2, static_cast<std::size_t>(-1)), std::out_of_range);
}

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(Utf16Test, CompareOrdinalUsesUtf16UnitOrder) {
  struct Case {
    std::string a;
    std::string b;
    int sign;
  };
  const Case cases[] = {
      {"", "", 0},
      {"abc", "abc", 0},
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"abc", "ab", 1},
      {"B", "a", -1},                                    // ordinal, not case-insensitive
      {"\xC3\xA9", "\xC3\xAA", -1},                      // é < ê, differing in the second byte
      {"a\xE2\x82\xAC", "a\xF0\x9F\x98\x80", -1},        // € (20AC) < 😀 (D83D ...)
      // A supplementary character (D83D) sorts before U+E000..U+FFFF in UTF-16 order,
      // although its UTF-8 lead byte F0 is greater than EE/EF.
      {"\xF0\x9F\x98\x80", "\xEE\x80\x80", -1},          // 😀 vs U+E000
      {"\xF0\x9F\x98\x80", "\xEF\xBF\xBD", -1},          // 😀 vs U+FFFD
      {"\xEF\xBC\xA1", "\xF0\x90\x80\x80", 1},           // U+FF21 vs U+10000
      {"x\xF0\x9F\x98\x80", "x\xF0\x9F\x98\x81", -1},    // same high surrogate, low differs
      {"\xFF", "\xEF\xBF\xBD", 0},                       // invalid byte reads as U+FFFD
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(CompareOrdinal(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
    EXPECT_EQ(Sign(CompareOrdinal(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
  }
  // Agrees with comparing the UTF-16 strings directly.
  std::vector<std::string> words = {"\xF0\x9F\x98\x80", "\xEE\x80\x80", "z", "\xC3\xA9", "", "e\xCC\x81", "\xEF\xBF\xBF"};
  for (const auto& a : words) {
    for (const auto& b : words) {
      std::u16string ua = ToUtf16(a);
      std::u16string ub = ToUtf16(b);
      EXPECT_EQ(Sign(CompareOrdinal(a, b)), Sign(ua.compare(ub)));
    }
  }
}

TEST(Utf16Test, InvariantCaseChangesAsciiOnly) {
  EXPECT_EQ(ToUpperInvariant("Repair-\xC3\xA9z"), "REPAIR-\xC3\xA9Z");
  EXPECT_EQ(ToLowerInvariant("RePaIR \xC3\x89"), "repair \xC3\x89");
  EXPECT_TRUE(EqualsIgnoreCaseAscii("TrUe", "true"));
  EXPECT_FALSE(EqualsIgnoreCaseAscii("true", "truE "));
}

}  // namespace
}  // namespace vyk::library
