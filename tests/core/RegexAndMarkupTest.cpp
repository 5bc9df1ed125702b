// The bounded PCRE2 wrapper and the link mark-up escape.
#include <gtest/gtest.h>

#include <string>

#include "core/Regex.h"
#include "core/TextMarkup.h"

namespace vyk::library {
namespace {

TEST(RegexTest, AVariableLengthLookBehindIsRefusedWithPcresReason) {
  try {
    // The lazy group inside the look-behind can match any number of characters. The constructor
    // has to throw, so reaching FAIL means the pattern was accepted.
    Regex pattern("(?<=<hyperlink:(.*?)>)(.*?)(?=<\\/hyperlink>)");
    FAIL() << "compiled";
  } catch (const RegexError& failure) {
    EXPECT_NE(std::string(failure.what()).find("not fixed length"), std::string::npos) << failure.what();
  }
  EXPECT_NO_THROW(Regex("(?<=<hyperlink:)(.*?)(?=>)"));  // a fixed-length look-behind is fine
}

TEST(RegexTest, GroupsOffsetsCaseAndReplacement) {
  const Regex link("<a:(.*?)>(.*?)</a>", Regex::Caseless);
  const std::string text = "x <A:r1>v1</a> y <a:r2>v2</A>";
  auto first = link.Find(text);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Group(text, 1), "r1");
  EXPECT_EQ(first->Group(text, 2), "v1");
  // Offsets count from the start of the text: "x " takes 0 and 1, so the match begins at 2. It is
  // 12 long and ends at 14, where the next search starts.
  EXPECT_EQ(first->groups[0].first, 2u);
  auto second = link.Find(text, first->groups[0].second);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Group(text, 1), "r2");
  EXPECT_EQ(link.Replace(text, [](const Regex::Match& m, std::string_view t) { return "[" + std::string(m.Group(t, 2)) + "]"; }),
            "x [v1] y [v2]");
  const Regex exact("<a:(.*?)>");
  // Without the Caseless option the capital A must not match.
  EXPECT_FALSE(exact.Find("<A:r>"));
  // An empty match still moves on: every position gets one.
  EXPECT_EQ(Regex("x*").Replace("ab", [](const Regex::Match&, std::string_view) { return "-"; }), "-a-b-");
}

TEST(RegexTest, InvalidUtf8AndRunawayPatternsEndWithoutAMatch) {
  const Regex any("b");
  // The byte 0xFF never occurs in valid UTF-8. The literal is split because the b would otherwise
  // be read as one more digit of the hex escape.
  EXPECT_TRUE(any.Find(std::string("a\xFF" "b")));
  // Catastrophic backtracking hits the match limit and reports no match instead of stalling.
  const Regex runaway("(a+)+$");
  // The closing "!" makes every attempt fail at the end anchor, and a run of 40 letters can be
  // divided among the nested repeats in 2^39 ways.
  const std::string hostile = std::string(40, 'a') + "!";
  EXPECT_FALSE(runaway.Find(hostile));
}

TEST(TextMarkupTest, EscapedLinksReadTheSameButNoLongerParse) {
  struct Case {
    std::string text;
    bool changed;
  };
  const std::vector<Case> cases = {
      {"<hyperlink:Cheat>Bob</hyperlink>", true},
      {"<HyperLink:Cheat>Bob</HYPERLINK>", true},
      {"plain <b>bold</b> < hyperlink:", false},
      {"", false},
  };
  const Regex link("<hyperlink:(.*?)>(.*?)<\\/hyperlink>", Regex::Caseless);
  for (const Case& c : cases) {
    const std::string escaped = TextMarkup::EscapeLinks(c.text);
    EXPECT_EQ(escaped != c.text, c.changed) << c.text;
    EXPECT_FALSE(link.Find(escaped)) << c.text;
    // The word joiner breaks up the opening itself, so even a plain text search no longer finds
    // it.
    EXPECT_EQ(escaped.find("<hyperlink:"), std::string::npos);
    // The word joiner is the only addition.
    std::string stripped = escaped;
    // Each round removes one joiner and searches again from the start, until none is left.
    for (size_t at = stripped.find(TextMarkup::WORD_JOINER); at != std::string::npos;
         at = stripped.find(TextMarkup::WORD_JOINER)) {
      stripped.erase(at, TextMarkup::WORD_JOINER.size());
    }
    EXPECT_EQ(stripped, c.text);
    EXPECT_EQ(TextMarkup::EscapeLinks(escaped), escaped);  // once is enough
  }
}

TEST(TextMarkupTest, EscapedTagsLeaveNoTagLive) {
  const std::string joiner(TextMarkup::WORD_JOINER);
  struct Case {
    std::string text;
    std::string escaped;
  };
  // Unlike EscapeLinks, which leaves "<b>" alone, this puts a joiner after every "<", also where
  // no tag follows, as in "a < b <3".
  const std::vector<Case> cases = {
      {"<color=red>x</color>", "<" + joiner + "color=red>x<" + joiner + "/color>"},
      {"<hyperlink:Cheat>Bob</hyperlink>", "<" + joiner + "hyperlink:Cheat>Bob<" + joiner + "/hyperlink>"},
      {"a < b <3", "a <" + joiner + " b <" + joiner + "3"},
      {"no tags", "no tags"},
      {"<", "<" + joiner},
      {"", ""},
  };
  // What counts as a live tag here: "<" directly followed by a slash or a letter.
  const Regex tag("<[/a-zA-Z]");
  for (const Case& c : cases) {
    const std::string escaped = TextMarkup::EscapeTags(c.text);
    EXPECT_EQ(escaped, c.escaped) << c.text;
    EXPECT_FALSE(tag.Find(escaped)) << c.text;
    // A "<" that already has its joiner must not get a second one, so text may pass through twice.
    EXPECT_EQ(TextMarkup::EscapeTags(escaped), escaped) << c.text;  // once is enough
  }
}

}  // namespace
}  // namespace vyk::library
