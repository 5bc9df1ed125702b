// Line format of the filtered logger: hash colours, format tags, prefixes and
// the details prefix. Expected colours were computed by hand from the colour
// rule (python3: 31-multiplier hash over UTF-16 units, truncating division,
// v + (255 - v) // 2), never by the code under test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "log/Debug.h"

namespace vyk {
namespace {

// Owned copies of a LogLine, whose text need not last beyond the sink call. The optional filter
// keeps a line logged without a filter apart from one logged under the empty name. The context
// pointer is only compared, never dereferenced.
struct Captured {
  LogLevel level;
  std::optional<std::string> filter;
  std::string message;
  std::string formatted;
  const void* context;
};

// Installs both sinks at once: lines_ receives the structured line with its formatted text, plain_
// the filter and raw message joined by a bar. The sinks capture this and Debug keeps them between
// tests, so TearDown hands back the earlier ones.
class LineFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::ClearFilters();
    oldLineSink_ = Debug::SetLineSink([this](const LogLine& l) {
      lines_.push_back({l.level, l.filter ? std::optional<std::string>(std::string(*l.filter)) : std::nullopt,
                        std::string(l.message), std::string(l.formatted), l.context});
    });
    oldSink_ = Debug::SetSink([this](LogLevel, std::string_view f, std::string_view t) {
      plain_.push_back(std::string(f) + "|" + std::string(t));
    });
  }
  void TearDown() override {
    Debug::SetLineSink(oldLineSink_);
    Debug::SetSink(oldSink_);
    // Details, frame counter and clock are global too; left on, they would put a time prefix on
    // the lines the next test compares.
    Debug::EnableLogDetails(false);
    Debug::SetFrameCounter({});
    Debug::SetTimeOfDaySource({});
    Debug::ClearFilters();
  }
  std::vector<Captured> lines_;
  std::vector<std::string> plain_;
  Debug::LineSink oldLineSink_;
  Debug::Sink oldSink_;
};

struct ColourCase {
  const char* name;
  int32_t hash;
  const char* rgba;
};

TEST(FilterColourTest, DefaultFormatsOfTheStandardFilters) {
  // The AI row shows the rule: 65 * 31 + 73 = 2088. Red is 2088 / 65536 = 0, green 2088 / 256 = 8,
  // blue the low byte 40; moving each halfway to 255 gives 127, 131 and 147, which is #7F8393. The
  // alpha is FF.
  const ColourCase cases[] = {
      {"Utility", 1549674828, "#AE94A5FF"},
      {"Effects", -169275166, "#F488F0FF"},  // negative hash: truncation gives green 88, floor 87
      {"WWW", 86391, "#80A8BBFF"},
      {"Notification", 759553291, "#A2EE85FF"},
      {"Tutorial", 257920894, "#AFC7BEFF"},
      {"AI", 2088, "#7F8393FF"},
      {"NETWORK", -1733499378, "#D6F386FF"},
      {"Initialization", 1061176512, "#9FA1DFFF"},
      {"Server Message Json", -1292165314, "#FD8F9EFF"},
      // Non-ASCII: hashed over UTF-16 units, the emoji as a surrogate pair.
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 16752006, "#FFCEC2FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Debug::GetFilterNameHash(c.name), c.hash);
    auto format = Debug::GetDefaultFormat(c.name);
    // An ASSERT, because the lines below dereference the optional; a missing format ends the whole
    // test, not just this row.
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->hexColour(), c.rgba);
    EXPECT_FALSE(format->isBold());
    EXPECT_FALSE(format->isItalic());
    EXPECT_EQ(format->size(), 0u);
  }
}

TEST(FilterColourTest, HashToColourTruncatesTowardZero) {
  // -169275166 / 256 = -661231.1 -> -661231 (0xFFF5E811 low byte 0x11, lerp 0x88);
  // an arithmetic shift would give -661232 (low byte 0x10, lerp 0x87).
  EXPECT_EQ(Debug::HashToColour3(-169275166).green(), 0x88);
  // -1 / 65536 and -1 / 256 are 0; only blue sees the 0xFF byte.
  const Colour3 minusOne = Debug::HashToColour3(-1);
  EXPECT_EQ(minusOne.rgbHexColour(), "#7F7FFF");
  EXPECT_EQ(Debug::HashToColour3(0).rgbaHexColour(), "#7F7F7FFF");
  EXPECT_EQ(Debug::HashToColour3(INT32_MIN).rgbHexColour(), "#7F7F7F");  // 0x80000000 / 65536 = -32768 -> 0x00
}

TEST(FilterColourTest, LerpHalfwayToMaxStaysBetween127And255) {
  // The distance to 255 is halved rounding down: 1 gives 1 + 127 and 2 gives 2 + 126, both 128, so
  // the mapping cannot be undone. 254 has a distance of 1, which halves to 0, and stays put.
  const std::pair<int, int> cases[] = {{0, 127}, {1, 128}, {2, 128}, {127, 191}, {254, 254}, {255, 255}};
  for (auto [in, out] : cases) {
    EXPECT_EQ(Debug::LerpHalfwayToMax(static_cast<uint8_t>(in)), out) << in;
  }
}

TEST(FilterColourTest, Colour3Spellings) {
  // 0x0A checks that a channel below 16 keeps its leading zero and that hex letters are upper
  // case.
  const Colour3 c(0x0A, 0xB0, 0xFF);
  EXPECT_EQ(c.rgbHexColour(), "#0AB0FF");
  EXPECT_EQ(c.rgbaHexColour(), "#0AB0FFFF");
  EXPECT_EQ(Colour3::white().rgbaHexColour(), "#FFFFFFFF");
}

TEST(FilterColourTest, EmptyNameHasNoDefaultFormat) {
  EXPECT_FALSE(Debug::GetDefaultFormat("").has_value());
}

TEST(LogFormatTest, TagsNestSizeItalicBoldColourFromTheOutsideIn) {
  struct Case {
    LogFormat format;
    const char* expected;
  };
  // The arguments are colour, bold, italic and size. A size of 0 leaves out the size tag, while an
  // absent colour is still written, as white.
  const Case cases[] = {
      {LogFormat(Colour3::white(), true, true, 16),
       "<size=16><i><b><color=#FFFFFFFF>hello</color></b></i></size>"},
      {LogFormat(), "<color=#FFFFFFFF>hello</color>"},
      {LogFormat(Colour3(1, 2, 3), false, true, 0), "<i><color=#010203FF>hello</color></i>"},
      {LogFormat(std::nullopt, true, false, 7), "<size=7><b><color=#FFFFFFFF>hello</color></b></size>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.format.Apply("hello"), c.expected);
}

TEST_F(LineFormatTest, FilteredLineIsPrefixedAndWrappedInTheHashColour) {
  Debug::LogError("Initialization", "Loading done");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].formatted, "<color=#9FA1DFFF>[Initialization] Loading done</color>");
  EXPECT_EQ(lines_[0].message, "Loading done");
  ASSERT_TRUE(lines_[0].filter.has_value());
  EXPECT_EQ(*lines_[0].filter, "Initialization");
  // The three-argument sink still sees the raw message.
  EXPECT_EQ(plain_, (std::vector<std::string>{"Initialization|Loading done"}));
}

TEST_F(LineFormatTest, DetailsComeAfterTheFilterPrefixOnTheMainThread) {
  Debug::SetFrameCounter([] { return 1234; });
  using namespace std::chrono;
  Debug::SetTimeOfDaySource([] { return hours(14) + minutes(3) + seconds(7) + milliseconds(123); });
  Debug::EnableLogDetails(true);  // this (the test's) thread becomes the main thread
  EXPECT_TRUE(Debug::IsLogDetailsEnabled());
  Debug::LogError("Initialization", "Loading done");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].formatted,
            "<color=#9FA1DFFF>[Initialization] [14:03:07.123 (1234)] Loading done</color>");
}

TEST_F(LineFormatTest, DetailsPadAndOtherThreadsReadNA) {
  Debug::SetFrameCounter([] { return 7; });
  using namespace std::chrono;
  Debug::SetTimeOfDaySource([] { return milliseconds(5); });
  Debug::EnableLogDetails(true);
  std::thread worker([] { Debug::LogError("x"); });
  // Joining before the next call fixes the order of the two lines and keeps both threads from
  // appending to lines_ at once. The worker is not the main thread, so NA stands where the frame
  // would be.
  worker.join();
  Debug::LogError("y");
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_EQ(lines_[0].formatted, "[00:00:00.005 (NA)] x");
  EXPECT_EQ(lines_[1].formatted, "[00:00:00.005 (7)] y");
}

TEST_F(LineFormatTest, DetailsOffWritesNoTimeOrFrame) {
  // The counter itself fails the test, so a frame that is read but not printed is caught too.
  Debug::SetFrameCounter([] {
    ADD_FAILURE() << "frame counter read with details off";
    return 0;
  });
  Debug::EnableLogDetails(false);
  EXPECT_FALSE(Debug::IsLogDetailsEnabled());
  Debug::LogError("plain");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].formatted, "plain");
}

TEST_F(LineFormatTest, NoFilterGetsNoPrefixAndNoFormatUnlessOverridden) {
  Debug::LogErrorWrapper("a");
  // The override applies although the line has no filter; neither call registers one.
  Debug::LogErrorWrapper("b", nullptr, std::nullopt, LogFormat(Colour3(0, 0, 0), true));
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_EQ(lines_[0].formatted, "a");
  EXPECT_FALSE(lines_[0].filter.has_value());
  EXPECT_EQ(lines_[1].formatted, "<b><color=#000000FF>b</color></b>");
  EXPECT_TRUE(Debug::GetFilterNames().empty());
}

TEST_F(LineFormatTest, EmptyFilterNameIsAFilterWithoutFormat) {
  // An empty view is a filter with an empty name, unlike nullopt: it gets brackets and is
  // registered, but has no default format and so no colour tag.
  Debug::LogErrorWrapper("text", nullptr, std::string_view(""));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].formatted, "[] text");
  EXPECT_TRUE(Debug::HasFilter(""));
}

TEST_F(LineFormatTest, OverrideFormatReplacesTheFiltersAndContextIsPassedOn) {
  int context = 0;
  // Registering with LogFormat() puts white in place of the hash colour. The later override
  // changes the tags of its own line only, and the filter prefix stays.
  Debug::AddFilter("Server Message Json", LogFormat(), true);
  Debug::LogErrorWrapper("m", &context, std::string_view("Server Message Json"));
  Debug::LogErrorWrapper("m", &context, std::string_view("Server Message Json"),
                         LogFormat(std::nullopt, false, false, 9));
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_EQ(lines_[0].formatted, "<color=#FFFFFFFF>[Server Message Json] m</color>");
  EXPECT_EQ(lines_[1].formatted, "<size=9><color=#FFFFFFFF>[Server Message Json] m</color></size>");
  EXPECT_EQ(lines_[0].context, &context);
  EXPECT_EQ(lines_[0].level, LogLevel::Error);
}

TEST_F(LineFormatTest, ErrorOnUnregisteredFilterRegistersItWithItsColour) {
  Debug::LogErrorWrapper("boom", nullptr, std::string_view("Effects"));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].formatted, "<color=#F488F0FF>[Effects] boom</color>");
  EXPECT_TRUE(Debug::IsFilterEnabled("Effects"));
  lines_.clear();
  // The complaint about the duplicate carries no filter, so it shows neither prefix nor colour,
  // though it names Effects.
  Debug::AddFilter("Effects");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].formatted, "The filter Effects is already present. Cannot add a filter multiple times.");
  EXPECT_FALSE(lines_[0].filter.has_value());
}

TEST_F(LineFormatTest, MisuseErrorsCarryOnlyTheDetailsPrefix) {
  Debug::SetFrameCounter([] { return 3; });
  // 82800000 + 3540000 + 59999 = 86399999 ms, the last millisecond before midnight, where each
  // field of the time is at its maximum.
  Debug::SetTimeOfDaySource([] { return std::chrono::milliseconds(23 * 3'600'000 + 59 * 60'000 + 59'999); });
  Debug::EnableLogDetails(true);
  Debug::SetFilterIsEnabled("Missing", false);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].formatted, "[23:59:59.999 (3)] The filter Missing is not found. Use AddFilter() first.");
}

TEST_F(LineFormatTest, DisabledFilterStillPrintsErrorsInItsFormat) {
  Debug::AddFilter("Tutorial", std::nullopt, false);
  Debug::LogErrorWrapper("e", nullptr, std::string_view("Tutorial"));
  // Adds nothing in either build: where ordinary lines are written, the disabled filter stops this
  // one, so the count stays at the one error.
  Debug::Log("Tutorial", "hidden");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].formatted, "<color=#AFC7BEFF>[Tutorial] e</color>");
}

TEST_F(LineFormatTest, AddFilterWithoutFormatUsesTheDefaultFormat) {
  Debug::AddFilter("Utility", std::nullopt, true);
  Debug::AddFilter("WWW");
  Debug::LogError("Utility", "u");
  Debug::LogError("WWW", "w");
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_EQ(lines_[0].formatted, "<color=#AE94A5FF>[Utility] u</color>");
  EXPECT_EQ(lines_[1].formatted, "<color=#80A8BBFF>[WWW] w</color>");
}

TEST_F(LineFormatTest, FilterNamesAreACopy) {
  Debug::AddFilter("a");
  auto names = Debug::GetFilterNames();
  names.push_back("b");
  names[0] = "z";
  EXPECT_EQ(Debug::GetFilterNames(), (std::vector<std::string>{"a"}));
}

#if defined(VYK_DEBUG)
// Needs VYK_DEBUG, since other builds write no ordinary lines and the count of two could not be
// reached.
TEST_F(LineFormatTest, OrdinaryAndWarningLinesUseTheSameFormat) {
  Debug::Log("AI", "l");
  Debug::LogWarning("AI", "w");
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_EQ(lines_[0].level, LogLevel::Log);
  EXPECT_EQ(lines_[0].formatted, "<color=#7F8393FF>[AI] l</color>");
  EXPECT_EQ(lines_[1].level, LogLevel::Warning);
}
#endif

// The main thread is fixed by the first EnableLogDetails of the process, so this
// runs in a freshly started copy of the test binary.
TEST(LogDetailsMainThreadTest, FirstCallerStaysTheMainThreadForGood) {
  // The threadsafe style starts the binary anew for the child, whereas the default fast style
  // would fork this process and inherit a main thread that earlier tests may have fixed.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pool thread enables details first and has ended by the time the error is logged, so NA is
  // expected in place of frame 1. The line sink points at the local seen and is not restored,
  // because the child process ends in std::exit. Exit code 0 means exactly one line with exactly
  // that text.
  EXPECT_EXIT(
      {
        std::vector<std::string> seen;
        Debug::SetLineSink([&seen](const LogLine& l) { seen.emplace_back(l.formatted); });
        Debug::SetTimeOfDaySource([] { return std::chrono::milliseconds(0); });
        Debug::SetFrameCounter([] { return 1; });
        std::thread pool([] { Debug::EnableLogDetails(true); });
        pool.join();
        Debug::EnableLogDetails(true);  // too late: the main thread is already fixed
        Debug::LogError("from engine thread");
        // The thread that was the main thread is gone: no thread is the main thread now.
        const bool ok = seen.size() == 1 && seen[0] == "[00:00:00.000 (NA)] from engine thread";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vyk
