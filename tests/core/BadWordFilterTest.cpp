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

TEST_F(BadWordFilterTest, MasksEachListedWordAsALiteral) {
  BadWordFilter::Initialize(ListBytes("en", {"bad", "a.b", "ugly", "(", "x+", "  spaced  ", "", "   "}));
  ASSERT_TRUE(BadWordFilter::IsInitialized());
  EXPECT_EQ(BadWordFilter::PatternCount(), 6u);  // the empty and the blank entries are no patterns
  ExpectReplacements({
      {"bad", "***"},
      {"bad apple", "*** apple"},             // at the start
      {"so bad", "so ***"},                   // at the end
      {"BAD Bad bAd", "*** *** ***"},         // letters match either case
      {"badly", "***ly"},                     // inside another word
      {"a.b axb", "*** axb"},                 // "." is a dot, not any character
      {"(smile)", "*smile)"},                 // "(" is a bracket, not a group
      {"xxx+", "xx**"},                       // "+" is a plus, not a repetition
      {"so ugly, so bad!", "so ****, so ***!"},
      {"is spaced out", "is ****** out"},     // the entry's own blanks were trimmed
      {"  padded  ", "padded"},
      {"", ""},
      {"bad\xff", "***\xff"},                 // invalid UTF-8 in the text is kept as it is
  });
}

TEST_F(BadWordFilterTest, OverlapsResolveInListOrderOnTheTextAsEarlierWordsLeftIt) {
  BadWordFilter::Initialize(ListBytes("en", {"ab", "abc", "aa"}));
  ExpectReplacements({
      {"abc", "**c"},    // "ab" masks first; "abc" is no longer there
      {"aaa", "**a"},    // matches do not overlap
      {"abab", "****"},
      {"xaab", "xa**"},  // "ab" took the second a, so "aa" finds nothing
      {"aab", "a**"},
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
  EXPECT_THAT(errors[0], HasSubstr("Bad word left out"));
  ExpectReplacements({{"bad \xff\xfe", "*** \xff\xfe"}});
}

TEST_F(BadWordFilterTest, LongHostileTextStaysQuick) {
  BadWordFilter::Initialize(ListBytes("en", {"aaaaaaaaaaaaaaaaaaab", "b"}));
  const std::string text(20000, 'a');
  EXPECT_EQ(BadWordFilter::ReplaceBadWords(text + "b"), std::string(20000 - 19, 'a') + std::string(20, '*'));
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

}  // namespace
}  // namespace vyk::library
