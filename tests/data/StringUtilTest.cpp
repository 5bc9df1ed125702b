/*
 * Pins the 32-bit string hash to fixed ids across its UTF-8, UTF-16, stepwise and range entry
 * points. The id of "abc" recurs in each test, tying the entry points to one result.
 */
#include "data/StringUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Utf16.h"

namespace vyk::quillon {
namespace {

// Expected ids computed outside this code base (a signed 32-bit emulation of the scheme).
struct HashCase {
  const char* name;
  std::string text;
  int32_t id;
};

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
    // Hashing the converted text must agree with the UTF-8 overload, so non-ASCII input is hashed
    // by UTF-16 unit, not by byte.
    EXPECT_EQ(StringUtil::GetStringHash(library::ToUtf16(c.text)), c.id) << c.name;
  }
}

TEST(StringUtilTest, StepsOfAbcMatchTheWorkedExample) {
  int32_t h = StringUtil::HashBody(0, u'a');
  EXPECT_EQ(h, 98928);
  h = StringUtil::HashBody(h, u'b');
  EXPECT_EQ(h, 102038009);
  h = StringUtil::HashBody(h, u'c');
  EXPECT_EQ(h, 1486459893);
  // The end step is needed: the running value after "c" is not yet the id.
  EXPECT_EQ(StringUtil::HashEnd(h), -317513893);
}

TEST(StringUtilTest, RangeOverloadClampsItsBounds) {
  const std::u16string text = u"xabcx";
  // The end is exclusive: 1 to 4 selects "abc". Reversed or out-of-range bounds select nothing and
  // give 0, the id of empty text.
  EXPECT_EQ(StringUtil::GetStringHash(text, 1, 4), -317513893);
  EXPECT_EQ(StringUtil::GetStringHash(text, -5, 100), StringUtil::GetStringHash(text));
  EXPECT_EQ(StringUtil::GetStringHash(text, 3, 2), 0);
  EXPECT_EQ(StringUtil::GetStringHash(text, 9, 12), 0);
}

}  // namespace
}  // namespace vyk::quillon
