// Terminal form of log lines and the outputs behind Debug. Expected texts are written out by
// hand from the ANSI rules (ESC [ 0 m reset, 1 bold, 3 italic, 38;2;r;g;b colour).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/Debug.h"
#include "log/TerminalForm.h"

namespace vyk {
namespace {

// Checks the two halves of log output: TerminalForm turns a tagged line into ANSI or plain text,
// and Debug decides which lines are written and to which output. The conversion tests compare
// whole strings, so the order and number of the resets count as much as the colours. The output
// tests replace Debug's sinks and outputs with recorders for one test at a time. Those settings
// are shared by the whole process, so the fixture must put them back afterwards.
struct FormCase {
  const char* what;
  std::string line;
  // Expected when Render's second argument is true; plain is the expectation for false.
  std::string terminal;
  std::string plain;
};

TEST(TerminalFormTest, EachTagAndControlCharacter) {
  const std::string R = "\x1b[0m";
  // Opening or closing a known tag writes a reset and then the codes of the tags still open, and a
  // line that used codes ends with one more reset. So "<b>x</b>" gives reset, bold, x, reset for
  // the closing tag, reset for the end. In the nested case, closing the inner colour writes
  // 255;255;255 again before "c". A line whose tags are only dropped or kept as text gets no reset
  // at all.
  const FormCase cases[] = {
      {"plain text", "hello", "hello", "hello"},
      {"colour", "<color=#AE94A5FF>x</color>", R + "\x1b[38;2;174;148;165m" + "x" + R + R, "x"},
      {"six-digit colour", "<color=#0A0B0C>x</color>", R + "\x1b[38;2;10;11;12m" + "x" + R + R, "x"},
      {"bold", "<b>x</b>", R + "\x1b[1m" + "x" + R + R, "x"},
      {"italic", "<i>x</i>", R + "\x1b[3m" + "x" + R + R, "x"},
      {"size dropped", "<size=16>x</size>", "x", "x"},
      {"nested: outer colour restored",
       "<color=#FFFFFF>a<color=#000000>b</color>c</color>",
       R + "\x1b[38;2;255;255;255m" + "a" + R + "\x1b[38;2;0;0;0m" + "b" + R + "\x1b[38;2;255;255;255m" + "c" + R + R,
       "abc"},
      {"bold and colour together", "<b><color=#010203>x</color></b>",
       R + "\x1b[1m" + R + "\x1b[1m\x1b[38;2;1;2;3m" + "x" + R + "\x1b[1m" + R + R, "x"},
      {"unknown tag stays", "<u>x</u>", "<u>x</u>", "<u>x</u>"},
      {"named colour stays", "<color=red>x</color>", "<color=red>x</color>", "<color=red>x</color>"},
      {"bad hex stays", "<color=#GG0000>x", "<color=#GG0000>x", "<color=#GG0000>x"},
      {"unopened closing tag stays", "x</b>", "x</b>", "x</b>"},
      {"unterminated tag stays", "<color=#FFFFFF", "<color=#FFFFFF", "<color=#FFFFFF"},
      {"lone angle bracket", "a < b", "a < b", "a < b"},
      {"ESC escaped", "a\x1b[2Jb", "a\\x1B[2Jb", "a\\x1B[2Jb"},
      {"carriage return escaped", "a\rb", "a\\x0Db", "a\\x0Db"},
      {"bell and NUL escaped", std::string("a\a\0b", 4), "a\\x07\\x00b", "a\\x07\\x00b"},
      {"DEL escaped", "a\x7f", "a\\x7F", "a\\x7F"},
      {"C1 CSI escaped", "a\xc2\x9b" "2J", "a\\u009B2J", "a\\u009B2J"},
      {"other two-byte letters kept", "caf\xc3\xa9 \xc2\xa9", "caf\xc3\xa9 \xc2\xa9", "caf\xc3\xa9 \xc2\xa9"},
      {"line feed and tab kept", "a\n\tb", "a\n\tb", "a\n\tb"},
      {"escape inside a tag's text", "<b>\x1b</b>", R + "\x1b[1m" + "\\x1B" + R + R, "\\x1B"},
  };
  // Control characters are escaped in both forms, so the plain text may not carry a raw ESC
  // either.
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalForm::Render(c.line, true), c.terminal) << c.what;
    EXPECT_EQ(TerminalForm::Render(c.line, false), c.plain) << c.what;
  }
}

TEST(TerminalFormTest, DeepNestingIsBoundedAndStaysText) {
  std::string line;
  // No tag is closed here, so the nesting reaches forty.
  for (int i = 0; i < 40; ++i) line += "<b>";
  line += "x";
  const std::string plain = TerminalForm::Render(line, false);
  // The first sixteen open; the rest are text.
  std::string expected;
  // Indices 16 to 39 leave 24 literal tags in front of the x.
  for (int i = 16; i < 40; ++i) expected += "<b>";
  expected += "x";
  EXPECT_EQ(plain, expected);
}

TEST(TerminalFormTest, AnErrorLineIsRedWhateverItsFilterColour) {
  const std::string R = "\x1b[0m";
  const std::string RED = "\x1b[38;2;255;85;85m";
  // Red is written after the codes of the open tags, so it wins over the filter's colour. The line
  // starts with reset and red, opening and closing the tag each repeat that pair, and a bare reset
  // ends it; 1;2;3 never appears.
  EXPECT_EQ(TerminalForm::Render("<color=#010203>x</color>", true, true), R + RED + R + RED + "x" + R + RED + R);
  // Bold survives because red replaces only the colour: its code stands between the reset and the
  // red while the tag is open.
  EXPECT_EQ(TerminalForm::Render("<b>x</b>", true, true), R + RED + R + "\x1b[1m" + RED + "x" + R + RED + R);
  EXPECT_EQ(TerminalForm::Render("plain", true, true), R + RED + "plain" + R);
  EXPECT_EQ(TerminalForm::Render("<color=#010203>x</color>", false, true), "x");  // no colour at all
}

TEST(TerminalFormTest, ColourOnlyOnATerminalWithoutNoColorOrADumbTerminal) {
  struct Case {
    const char* what;
    bool terminal;
    const char* noColor;
    const char* term;
    bool wanted;
  };
  // A null noColor or term stands for a variable that is not set. An empty NO_COLOR does not
  // switch colour off, any other value does, and TERM must equal "dumb" in full.
  const Case cases[] = {
      {"a terminal", true, nullptr, "xterm-256color", true},
      {"a terminal, TERM unset", true, nullptr, nullptr, true},
      {"a pipe", false, nullptr, "xterm", false},
      {"NO_COLOR set", true, "1", "xterm", false},
      {"NO_COLOR set to anything", true, "no", "xterm", false},
      {"NO_COLOR empty counts as unset", true, "", "xterm", true},
      {"a dumb terminal", true, nullptr, "dumb", false},
      {"a terminal named like dumb", true, nullptr, "dumber", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalForm::ColourWantedFor(c.terminal, c.noColor, c.term), c.wanted) << c.what;
  }
}

// Records each written line with a letter for the output it came through: L for ordinary, W for
// warning, E for error.
class DebugOutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::ClearFilters();
    // Each setter returns what was installed before, which TearDown needs to restore it.
    oldSink = Debug::SetSink({});
    oldLineSink = Debug::SetLineSink({});
    // The recorders capture this, so they must be taken out again before the fixture is destroyed.
    oldOutputs = Debug::SetOutputs(Debug::Outputs{
        [this](std::string_view t, const void*) { lines.push_back("L " + std::string(t)); },
        [this](std::string_view t, const void*) { lines.push_back("W " + std::string(t)); },
        [this](std::string_view t, const void* c) {
          lines.push_back("E " + std::string(t));
          contexts.push_back(c);
        }});
  }
  void TearDown() override {
    Debug::SetOutputs(oldOutputs);
    Debug::SetSink(oldSink);
    Debug::SetLineSink(oldLineSink);
    // Level and filter settings go back to fixed values, since SetUp saved no earlier ones.
    Debug::SetMinimumLevel(LogLevel::Log);
    Debug::SetOnlyFilters(std::nullopt);
    Debug::SetQuietFilters({});
    Debug::ClearFilters();
  }
  std::vector<std::string> lines;
  std::vector<const void*> contexts;
  Debug::Sink oldSink;
  Debug::LineSink oldLineSink;
  Debug::Outputs oldOutputs;
};

TEST_F(DebugOutputsTest, EachLevelReachesItsOwnOutputWithTheFinalLine) {
  Debug::AddFilter("Plain", LogFormat(), true);
  // Only the address matters: it must arrive unchanged at the error output.
  int context = 0;
  Debug::LogErrorWrapper("boom", &context, std::string_view("Plain"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "E <color=#FFFFFFFF>[Plain] boom</color>");
  EXPECT_EQ(contexts[0], &context);
#if defined(VYK_DEBUG)
  Debug::Log("Plain", "a");
  Debug::LogWarning("Plain", "b");
  // The error line from above is still in the list, so the two new lines are at index 1 and 2.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "L <color=#FFFFFFFF>[Plain] a</color>");
  EXPECT_EQ(lines[2], "W <color=#FFFFFFFF>[Plain] b</color>");
#endif
}

#if defined(VYK_DEBUG)
TEST_F(DebugOutputsTest, LogControlNarrowsOrdinaryAndWarningLinesOnly) {
  struct Case {
    const char* what;
    LogLevel minimum;
    std::optional<std::vector<std::string>> only;
    std::vector<std::string> expected;  // the levels written for Log(A), Warning(A), Log(B), Error(B), Log(none)
  };
  // With only filter A, the ordinary line of B is dropped, its error still comes through, and so
  // does the last line, which has no filter name. With an unknown filter Z just those two remain.
  // A raised minimum level drops the line without a filter as well.
  const Case cases[] = {
      {"everything", LogLevel::Log, std::nullopt, {"L", "W", "L", "E", "L"}},
      {"warnings and up", LogLevel::Warning, std::nullopt, {"W", "E"}},
      {"errors only", LogLevel::Error, std::nullopt, {"E"}},
      {"only filter A", LogLevel::Log, std::vector<std::string>{"A"}, {"L", "W", "E", "L"}},
      {"only an unknown filter", LogLevel::Log, std::vector<std::string>{"Z"}, {"E", "L"}},
  };
  for (const auto& c : cases) {
    // Settings and recorded lines outlast an iteration, so each case clears the lines and sets
    // both controls.
    lines.clear();
    Debug::SetMinimumLevel(c.minimum);
    Debug::SetOnlyFilters(c.only);
    Debug::Log("A", "1");
    Debug::LogWarning("A", "2");
    Debug::Log("B", "3");
    Debug::LogError("B", "4");
    Debug::Log("", "5");
    std::vector<std::string> levels;
    for (const auto& line : lines) levels.push_back(line.substr(0, 1));
    EXPECT_EQ(levels, c.expected) << c.what;
  }
}

TEST_F(DebugOutputsTest, AQuietFilterIsWrittenOnlyWhenNamed) {
  Debug::SetQuietFilters({"Dump"});
  Debug::Log("Dump", "1");
  Debug::LogWarning("Dump", "2");
  Debug::Log("Other", "3");
  Debug::LogError("Dump", "4");  // errors always
  // Naming the quiet filter lets its ordinary lines through again, and at the same time shuts out
  // Other.
  Debug::SetOnlyFilters(std::vector<std::string>{"Dump"});
  Debug::Log("Dump", "5");
  Debug::Log("Other", "6");
  std::vector<std::string> texts;
  // Joins the level letter with the first character after "] ", so an ordinary line containing
  // "[Other] 3" becomes "L3".
  for (const auto& line : lines) texts.push_back(line.substr(0, 1) + line.substr(line.find("] ") + 2, 1));
  EXPECT_EQ(texts, (std::vector<std::string>{"L3", "E4", "L5"}));
}
#endif

}  // namespace
}  // namespace vyk
