#include <gtest/gtest.h>

#include <string>

#include "social/feed/ChatTextFilter.h"

namespace vyk::quillon::feed {
namespace {

struct EmojiCase {
  const char* name;
  std::string input;
  std::string expected;
};

// Expected bytes of the valid texts from python3 (str.encode with "surrogatepass", then the
// characters of categories Cs and Cn and those above U+FFFF removed, unicodedata 14.0).
TEST(ChatTextFilterTest, RemoveEmojisDropsSurrogatesAndUnassignedCharacters) {
  const EmojiCase cases[] = {
      {"ASCII kept", "\x61\x62\x63\x20\x31\x32\x33", "\x61\x62\x63\x20\x31\x32\x33"},
      {"assigned U+0377 kept, unassigned U+0378 dropped", "\x61\xCD\xB7\xCD\xB8\x62", "\x61\xCD\xB7\x62"},
      {"U+0870 assigned in 14.0, U+088F not", "\xE0\xA1\xB0\xE0\xA2\x8F", "\xE0\xA1\xB0"},
      {"last Hangul U+D7FB kept, U+D7FC..D7FF dropped", "\xED\x9F\xBB\xED\x9F\xBC\xED\x9F\xBF\x21", "\xED\x9F\xBB\x21"},
      {"noncharacters U+FDD0, U+FFFE, U+FFFF dropped", "\x78\xEF\xB7\x90\xEF\xBF\xBE\xEF\xBF\xBF\x79", "\x78\x79"},
      {"private use U+E000 and U+FFFD kept", "\xEE\x80\x80\xEF\xBF\xBD", "\xEE\x80\x80\xEF\xBF\xBD"},
      {"U+10000 and an emoji are surrogate pairs: dropped", "\x61\xF0\x90\x80\x80\x62\xF0\x9F\x98\x80\x63",
       "\x61\x62\x63"},
      {"lone high and low surrogates dropped", "\x61\xED\xA0\x80\x62\xED\xBF\xBF\x63", "\x61\x62\x63"},
      {"a surrogate pair written as two sequences dropped", "\x5B\xED\xA0\xBD\xED\xB8\x80\x5D", "\x5B\x5D"},
      {"U+FFFC kept, U+FFF0 dropped", "\xEF\xBF\xBC\xEF\xBF\xB0", "\xEF\xBF\xBC"},
      {"Korean and Cyrillic text kept", "\xEC\x95\x88\xEB\x85\x95\x20\xD0\xBF\xD1\x80\xD0\xB8",
       "\xEC\x95\x88\xEB\x85\x95\x20\xD0\xBF\xD1\x80\xD0\xB8"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChatTextFilter::RemoveEmojis(c.input), c.expected) << c.name;
  }
}

// Bytes that are not UTF-8 become one U+FFFD per lead byte and its continuation bytes, so what
// is sent is always UTF-8.
TEST(ChatTextFilterTest, RemoveEmojisReplacesBytesThatAreNotUtf8) {
  const EmojiCase cases[] = {
      {"stray continuation byte", "a\x80" "b", "a\xEF\xBF\xBD" "b"},
      {"overlong NUL", "\xC0\x80", "\xEF\xBF\xBD"},
      {"byte FF", "\xFF", "\xEF\xBF\xBD"},
      {"truncated sequence at the end", "a\xE2\x82", "a\xEF\xBF\xBD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD"},
      {"truncated surrogate", "\xED\xA0", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChatTextFilter::RemoveEmojis(c.input), c.expected) << c.name;
  }
}

// Every "<size>" or "<size=...>" tag gets the number between its "=" and the next ">" as the
// platform's 32-bit integer parse reads it (blanks around and a sign allowed; anything else, and
// a number beyond 32 bits, reads as 0), clamped to 30..80.
TEST(ChatTextFilterTest, RemoveBBCodeClampsTheNumberOfEverySizeTag) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"<size=abc>x", "<size=30>x"},
      {"<size>x", "<size=30>x"},
      {"<size=-5>x", "<size=30>x"},
      {"<size= 40>x", "<size=40>x"},
      {"<size=40 >x", "<size=40>x"},
      {"<size=99999999999>x", "<size=30>x"},
      {"<size=2147483647>x", "<size=80>x"},
      {"<size=2147483648>x", "<size=30>x"},
      {"<size=-2147483648>x", "<size=30>x"},
      {"<size=200>big</size>", "<size=80>big</size>"},
      {"<size=+55>x", "<size=55>x"},
      {"<size=4 0>x", "<size=30>x"},
      {"a<size=90>b<size=35>c<size=90>", "a<size=80>b<size=35>c<size=80>"},
      {"<size=<size=50>x", "<size=30>x"},
      {"<size=50\n>x", "<size=50\n>x"},
      {"<size=50", "<size=50"},
      {"<SIZE=200>x", "<SIZE=200>x"},
      {"<sizes=200>", "<sizes=200>"},
      {"no tags", "no tags"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChatTextFilter::RemoveBBCode(c.input), c.expected) << c.input;
  }
}

TEST(ChatTextFilterTest, AReceivedMessageKeepsOnlyClampedSizeTagsLive) {
  const std::string J = "\xE2\x81\xA0";  // the word joiner after an escaped "<"
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"<size=200>big</size>", "<size=80>big</size>"},
      {"<size=5>small</size>", "<size=30>small</size>"},
      {"<size=40>fine</size>", "<size=40>fine</size>"},
      {"<color=red>red</color>", "<" + J + "color=red>red<" + J + "/color>"},
      {"<hyperlink:Kick(1)>x</hyperlink>", "<" + J + "hyperlink:Kick(1)>x<" + J + "/hyperlink>"},
      {"<HyperLink:Kick(1)>x", "<" + J + "HyperLink:Kick(1)>x"},
      {"<b><i>x</i></b>", "<" + J + "b><" + J + "i>x<" + J + "/i><" + J + "/b>"},
      {"<SIZE=900>x", "<" + J + "SIZE=900>x"},
      {"<size=+5>x", "<size=30>x"},
      {"<size=>x", "<size=30>x"},
      {"<size=50 x", "<" + J + "size=50 x"},
      {"a < b", "a <" + J + " b"},
      {"<", "<" + J},
      {"<" + J + "color=red>", "<" + J + "color=red>"},
      {"<size=99999999999999>x", "<size=30>x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChatTextFilter::CleanReceived(c.input), c.expected) << c.input;
    EXPECT_EQ(ChatTextFilter::CleanReceived(c.expected), c.expected) << "twice: " << c.input;
  }
}

}  // namespace
}  // namespace vyk::quillon::feed
