#include "core/BadWordFilter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BadWordTest.h"
#include "core/BadWordsData.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

namespace vyk::library {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The file form written by hand from its rules: field 1 (tag 0x0A) with the
// symbol, then one field-2 entry (tag 0x12) per word, each with a one-byte
// length (every fixture string is shorter than 128 bytes).
std::string ListBytes(const std::string& pSymbol, const std::vector<std::string>& pWords) {
  std::string out;
  auto field = [&](char pTag, const std::string& pValue) {
    out += pTag;
    out += static_cast<char>(pValue.size());
    out += pValue;
  };
  field('\x0A', pSymbol);
  for (const std::string& word : pWords) field('\x12', word);
  return out;
}

class BadWordFilterTest : public testing::Test {
 protected:
  void SetUp() override {
    BadWordFilter::Clear();
    oldSink_ = Debug::SetSink([this](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Error) errors.emplace_back(pText);
      if (pLevel == LogLevel::Warning) warnings.emplace_back(pText);
    });
  }
  void TearDown() override {
    Debug::SetSink(oldSink_);
    BadWordFilter::Clear();
  }

  struct Case {
    std::string text;
    std::string expected;
  };
  static void ExpectReplacements(const std::vector<Case>& pCases) {
    for (const Case& c : pCases) {
      EXPECT_EQ(BadWordFilter::ReplaceBadWords(c.text), c.expected) << "text: '" << c.text << "'";
    }
  }

  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  Debug::Sink oldSink_;
};

TEST_F(BadWordFilterTest, HandWrittenListBytesAreWhatTheReaderExpects) {
  // Guards the fixture helper: "fr" with a and b, as the list file holds it.
  EXPECT_EQ(ListBytes("fr", {"a", "b"}), std::string("\x0A\x02" "fr" "\x12\x01" "a" "\x12\x01" "b", 10));
}

TEST_F(BadWordFilterTest, WithoutAListOnlyTheBlanksAtBothEndsGo) {
  EXPECT_FALSE(BadWordFilter::IsInitialized());
  ExpectReplacements({{"", ""}, {"  hello there \t", "hello there"}, {"bad", "bad"}});
}

TEST_F(BadWordFilterTest, LookAlikesRepeatsAndSeparatorsAreMasked) {
  struct ListCase {
    std::vector<std::string> list;
    std::vector<Case> cases;
  };
  const std::vector<ListCase> lists = {
      {{"abc"},
       {
           {"xxabcxx", "xx***xx"},                  // the plain form, inside a word
           {"@bc", "***"},                          // a look-alike
           {"ABC", "***"},                          // the classes hold both cases
           {"say a.b.c now", "say ***** now"},      // separated: the dots go too
           {"say aaabbbccc now", "say ********* now"},
           {"say a b-c_ now", "say ****** now"},   // every separator of the class
           {"/\\bk", "****"},                       // a's two-character look-alike, c's class shared with k
           {"a.b.cd", "a.b.cd"},                    // the separated form needs a separator after the last letter
           {"ab", "ab"},
       }},
      {{"abc(s)"},
       {
           {"xxabcxx", "xxabcxx"},                  // separated-only: no plain form
           {"abc", "***"},                          // the added blanks are the separators
           {"say abc and xabcx", "say *** and x***x"},  // every occurrence of the matched text
       }},
      {{"  WiNd  "},                                 // trimmed and lower-cased
       {
           {"the vvind blows", "the ***** blows"},   // w's two-character look-alike
           {"W1ND", "****"},
       }},
      {{"bow", "elbow"},                            // list order: the second sees the first's stars
       {
           {"elbow", "el***"},
       }},
  };
  for (const ListCase& list : lists) {
    BadWordFilter::Clear();
    BadWordFilter::Initialize(ListBytes("en", list.list));
    ASSERT_EQ(BadWordFilter::PatternCount(), list.list.size()) << list.list[0];
    ExpectReplacements(list.cases);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(BadWordFilterTest, ContainsBadWordsSearchesThePaddedText) {
  BadWordFilter::Initialize(ListBytes("en", {"abc(s)", "dog"}));
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", false},           {"abc", true},       {"xabcx", false},   {"my a.b.c", true},
      {"a b c", true},       {"hotd0gs", true},   {"DOG", true},      {"cat", false},
      {"ab c.", true},       {"d.o.g", true},     {"d.o.gs", false},  // exactly one separator after the last letter
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(BadWordFilter::ContainsBadWords(text), expected) << text;
}

TEST_F(BadWordFilterTest, WithoutAListNothingIsABadWord) {
  EXPECT_FALSE(BadWordFilter::ContainsBadWords("anything at all"));
}

TEST_F(BadWordFilterTest, EntriesExpandToTheLookAlikePattern) {
  // Written out from the expansion rules, letter by letter.
  EXPECT_EQ(BadWordFilter::ExpandBadWordToIncludeIntentionalMisspellings("dh"),
            "([dD][hH])|([ /._-]+[dD]+[ /._-]*[hH]+[ /._-])");
  EXPECT_EQ(BadWordFilter::ExpandBadWordToIncludeIntentionalMisspellings(" D "), "([dD])|([ /._-]+[dD]+[ /._-]*)");
  EXPECT_EQ(BadWordFilter::ExpandBadWordToIncludeIntentionalMisspellings("d(s)h(s)"),
            "[ /._-]+[dD]+[ /._-]*[hH]+[ /._-]");
  EXPECT_EQ(BadWordFilter::ExpandBadWordToIncludeIntentionalMisspellings("d.j"),
            "([dD].[jJ])|([ /._-]+[dD]+[ /._-]*.+[ /._-]*[jJ]+[ /._-])");
  EXPECT_EQ(BadWordFilter::GetLetterVarient("a"), "(?:[aA@\xc3\x80\xc3\xa0\xc3\x81\xc3\xa1\xc3\x82\xc3\xa2\xc3\x83\xc3\xa3"
                                                  "\xc3\x84\xc3\xa4]|[/][\\\\])");
  EXPECT_EQ(BadWordFilter::GetLetterVarient("c"), "(?:[cC\xc3\x87\xc3\xa7\\(]|[kK])");
  EXPECT_EQ(BadWordFilter::GetLetterVarient("k"), "(?:[cC\\(]|[kK])");
  EXPECT_EQ(BadWordFilter::GetLetterVarient("z"), "[zZ2\xc5\xbd\xc5\xbe]");
  EXPECT_EQ(BadWordFilter::GetLetterVarient("Q"), "Q");  // only lower-case letters have pieces
  EXPECT_EQ(BadWordFilter::GetLetterVarient("\xc3\xa9"), "\xc3\xa9");
}

TEST_F(BadWordFilterTest, OtherCharactersKeepTheirPatternMeaning) {
  BadWordFilter::Initialize(ListBytes("en", {"d.g", "(", "x++", "h.t"}));
  EXPECT_EQ(BadWordFilter::PatternCount(), 2u);  // the lone bracket and the double quantifier are no patterns
  EXPECT_EQ(errors.size(), 2u);
  ExpectReplacements({
      {"a dig here", "a *** here"},     // "." is any character
      {"a hut here", "a *** here"},
      {"hat hot", "*******"},           // ".+" may run over the blank up to the last "t"
      {"(x++)", "(x++)"},
  });
}

TEST_F(BadWordFilterTest, AnEntryEmptyAfterTrimmingIsLeftOutAndLogged) {
  BadWordFilter::Initialize(ListBytes("en", {"", "   ", "bad"}));
  ASSERT_TRUE(BadWordFilter::IsInitialized());
  EXPECT_EQ(BadWordFilter::PatternCount(), 1u);
  EXPECT_EQ(warnings.size(), 2u);  // a warning: the shipped lists hold such entries
  EXPECT_FALSE(BadWordFilter::ContainsBadWords("hello"));  // "()|()" would have flagged it
  EXPECT_TRUE(BadWordFilter::ContainsBadWords("so bad"));
  ExpectReplacements({{"  padded  ", "padded"}, {"bad\xff", "***\xff"}});  // invalid UTF-8 in the text is kept
}

TEST_F(BadWordFilterTest, OverlapsResolveInListOrderOnTheTextAsEarlierWordsLeftIt) {
  BadWordFilter::Initialize(ListBytes("en", {"ab", "abc", "aa"}));
  ExpectReplacements({
      {"abc", "**c"},      // "ab" masks first; "abc" is no longer there
      {"xaaab", "x****"},  // "ab" took the last a; "aa" then finds the first two
      {"abab", "****"},
  });
}

TEST_F(BadWordFilterTest, StarsCountUtf16Units) {
  BadWordFilter::Initialize(ListBytes("fr", {"h\xc3\xa9llo", "\xf0\x9d\x84\x9ex"}));
  ExpectReplacements({
      {"h\xc3\xa9llo!", "*****!"},       // é is one unit (two bytes)
      {"a\xf0\x9d\x84\x9ex", "a***"},    // U+1D11E is two units (four bytes)
      {"H\xc3\xa9LLO", "*****"},
  });
}

TEST_F(BadWordFilterTest, InstallsOnlyTheFirstListItAccepts) {
  BadWordFilter::Initialize("");
  EXPECT_THAT(errors, Contains(std::string(BadWordFilter::NO_DATA_ERROR)));
  EXPECT_FALSE(BadWordFilter::IsInitialized());

  EXPECT_THROW(BadWordFilter::Initialize(std::string("\x12\x05" "ab", 4)), BadWordsFormatError);  // truncated entry
  EXPECT_FALSE(BadWordFilter::IsInitialized());

  BadWordFilter::Initialize(ListBytes("en", {"bad"}));
  BadWordFilter::Initialize(ListBytes("fr", {"mal"}));  // a later language's list is ignored
  ExpectReplacements({{"bad mal", "*** mal"}});
}

TEST_F(BadWordFilterTest, AWordThatCannotBeAPatternIsLeftOutAndLogged) {
  BadWordFilter::Initialize(ListBytes("en", {"\xff\xfe", "bad"}));
  EXPECT_EQ(BadWordFilter::PatternCount(), 1u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("Bad word left out (entry 0)"));
  ExpectReplacements({{"bad \xff\xfe", "*** \xff\xfe"}});
}

TEST_F(BadWordFilterTest, LongTextsEndWithinTheMatchLimits) {
  BadWordFilter::Initialize(ListBytes("en", {"abc"}));
  std::string junk;
  for (int i = 0; i < 5000; ++i) junk += "a.";
  EXPECT_TRUE(BadWordFilter::ContainsBadWords(junk + " abc now"));
  // The separators in front belong to the match: the last dot goes too.
  EXPECT_EQ(BadWordFilter::ReplaceBadWords(junk + " abc now"), junk.substr(0, junk.size() - 1) + "***** now");
  EXPECT_FALSE(BadWordFilter::ContainsBadWords(junk));
  EXPECT_TRUE(errors.empty());

  // Nineteen repeatable letters over a long run of the same letter would backtrack for ages:
  // the limits stop that search (logged), and the other patterns still run.
  BadWordFilter::Clear();
  BadWordFilter::Initialize(ListBytes("en", {"aaaaaaaaaaaaaaaaaaab", "zz"}));
  const std::string text = std::string(20000, 'a') + "b zz";
  EXPECT_EQ(BadWordFilter::ReplaceBadWords(text), std::string(20000, 'a') + "b **");
  EXPECT_THAT(errors, Contains(HasSubstr("Bad-word match stopped")));
}

class BadWordTestComponentTest : public BadWordFilterTest {
 protected:
  void SetUp() override {
    BadWordFilterTest::SetUp();
    BadWordFilter::Initialize(ListBytes("en", {"bad"}));
    field = engine::GameObject::CreateUI("Input")->AddComponent<engine::InputField>();
    label = engine::GameObject::CreateUI("Label")->AddComponent<engine::Text>();
    tester = engine::GameObject::Create("BadWordTest")->AddComponent<BadWordTest>();
    tester->input = field;
    tester->text = label;
  }

  engine::Engine engine;
  engine::InputField* field = nullptr;
  engine::Text* label = nullptr;
  BadWordTest* tester = nullptr;
};

TEST_F(BadWordTestComponentTest, TypingShowsTheSanitisedTextFromItsStartOn) {
  field->Type("bad");
  EXPECT_EQ(label->text(), "");  // not started yet
  engine.Step(0.1f);
  EXPECT_EQ(field->onValueChanged.listenerCount(), 1);
  field->SetText("");
  field->Type(" so b");
  EXPECT_EQ(label->text(), "so b");
  field->Type("ad");
  EXPECT_EQ(label->text(), "so ***");
  EXPECT_EQ(field->text(), " so bad");  // the field keeps what was typed
  field->SetText("Bad start");
  EXPECT_EQ(label->text(), "*** start");
}

TEST_F(BadWordTestComponentTest, StopsListeningWhenDestroyedAndSurvivesAMissingLabel) {
  engine.Step(0.1f);
  engine::DestroyImmediate(label->gameObject());
  field->Type("bad");  // no label: ignored
  engine::DestroyImmediate(tester->gameObject());
  EXPECT_EQ(field->onValueChanged.listenerCount(), 0);
  field->Type("more");
  EXPECT_TRUE(errors.empty());
}

TEST_F(BadWordTestComponentTest, MissingInputFieldIsReportedAtStart) {
  tester->input = nullptr;
  engine.Step(0.1f);
  EXPECT_THAT(errors, Contains(HasSubstr("no input field")));
}


// A diagnostic panel copied with its field and label: the copy masks the copy's typing into
// the copy's label, and the original stays with its own.
TEST_F(BadWordTestComponentTest, ACopiedPanelWorksOnItsOwnFieldAndLabel) {
  auto* panel = engine::GameObject::CreateUI("Panel");
  panel->SetActive(false);
  field->transform()->SetParent(panel->transform(), false);
  label->transform()->SetParent(panel->transform(), false);
  tester->transform()->SetParent(panel->transform(), false);
  engine::GameObject* copy = engine::Instantiate(panel);
  ASSERT_NE(copy, nullptr);
  auto* copiedField = copy->transform()->Find("Input")->gameObject()->GetComponent<engine::InputField>();
  auto* copiedLabel = copy->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
  copy->SetActive(true);
  engine.Step(0.1f);
  copiedField->Type("bad");
  EXPECT_EQ(copiedLabel->text(), "***");
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(field->onValueChanged.listenerCount(), 0) << "the copy listens to its own field";
}

}  // namespace
}  // namespace vyk::library
