// The reference id of the game data: the one-at-a-time hash over UTF-16 units, never 0.
// Expected ids computed with python3 (signed 32-bit wrap-around, sign-copying shifts).
#include <gtest/gtest.h>

#include <string>

#include "records/CSVToJSONUtil.h"

namespace vyk::quillon {
namespace {

TEST(ReferenceIds, KnownTexts) {
  struct Case {
    const char* text;
    int32_t id;
  };
  const Case cases[] = {
      {"abc", -317513893},
      // The unsigned-shift variant would give 1848213767.
      {"Food", 1866040071},
      {"food", -1041515719},
      {"\xC3\x96" "lfeld", -1340553396},
      // U+1F600 is two UTF-16 units (a surrogate pair).
      {"\xF0\x9F\x98\x80", -2009918598},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSVToJSONUtil::GetStringHash(std::string_view(c.text)), c.id) << c.text;
  }
  EXPECT_EQ(CSVToJSONUtil::GetStringHash(std::u16string_view(u"Food")), 1866040071);
  EXPECT_EQ(CSVToJSONUtil::GetStringHash(std::u16string_view(u"\U0001F600")), -2009918598);
}

TEST(ReferenceIds, TextsAreHashedAsGiven) {
  EXPECT_NE(CSVToJSONUtil::GetStringHash("Food"), CSVToJSONUtil::GetStringHash("food"));
  EXPECT_NE(CSVToJSONUtil::GetStringHash("Food"), CSVToJSONUtil::GetStringHash("Food "));
}

TEST(ReferenceIds, TheEmptyTextHasNoId) {
  const std::string expected =
      "GetStringHash just hashed something to 0! This can't happen, we use it as a default. Thing hashed: [] if "
      "this is empty, we cannot use it as an ID, give it a name!";
  try {
    CSVToJSONUtil::GetStringHash(std::string_view());
    FAIL() << "the empty text got an id";
  } catch (const ZeroHashError& failure) {
    EXPECT_EQ(failure.what(), expected);
  }
  EXPECT_THROW(CSVToJSONUtil::GetStringHash(std::u16string_view()), ZeroHashError);
}

}  // namespace
}  // namespace vyk::quillon
