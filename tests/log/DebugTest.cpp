/*
 * Drives the static Debug logger and checks which lines reach its sink and what the filter
 * registry answers. The fixture routes the output into lines_, so a test acts on Debug and then
 * counts and compares what arrived. Debug's state outlives a test, which is why filters are
 * cleared before and after each one. Ordinary lines are expected to arrive only where VYK_DEBUG is
 * defined; errors are expected in both builds.
 */
#include "log/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace vyk {
namespace {

struct Line {
  LogLevel level;
  std::string filter;
  std::string text;
};

class DebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::ClearFilters();
    old_ = Debug::SetSink([this](LogLevel l, std::string_view f, std::string_view t) {
      lines_.push_back({l, std::string(f), std::string(t)});
    });
  }
  void TearDown() override {
    // The installed sink captures this, so it must be replaced before the fixture is destroyed.
    Debug::SetSink(old_);
    Debug::ClearFilters();
  }
  std::vector<Line> lines_;
  Debug::Sink old_;
};

TEST_F(DebugTest, ErrorsIgnoreDisabledFilters) {
  Debug::AddFilter("Net", false);
  Debug::LogError("Net", "boom");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].level, LogLevel::Error);
  EXPECT_EQ(lines_[0].filter, "Net");
  EXPECT_EQ(lines_[0].text, "boom");
}

TEST_F(DebugTest, DisabledFilterSilencesOrdinaryLines) {
  Debug::AddFilter("Net", false);
  Debug::Log("Net", "hidden");
  Debug::LogWarning("Net", "hidden");
  EXPECT_TRUE(lines_.empty());
  Debug::SetFilterIsEnabled("Net", true);
  // Only this line may arrive: the two hidden ones were dropped, not held back until the filter
  // was enabled.
  Debug::Log("Net", "shown");
#if defined(VYK_DEBUG)
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].text, "shown");
#else
  EXPECT_TRUE(lines_.empty());
#endif
}

TEST_F(DebugTest, WouldWriteAnswersAsTheLineItselfWouldBeTreated) {
  Debug::AddFilter("Net", false);
  EXPECT_FALSE(Debug::WouldWrite(LogLevel::Log, "Net"));
  EXPECT_FALSE(Debug::WouldWrite(LogLevel::Warning, "Net"));
  EXPECT_TRUE(Debug::WouldWrite(LogLevel::Error, "Net")) << "errors ignore the filters";
  Debug::SetFilterIsEnabled("Net", true);
#if defined(VYK_DEBUG)
  EXPECT_TRUE(Debug::WouldWrite(LogLevel::Log, "Net"));
  EXPECT_TRUE(Debug::WouldWrite(LogLevel::Log, "NotYetRegistered")) << "its first line registers it enabled";
  EXPECT_FALSE(Debug::HasFilter("NotYetRegistered")) << "asking registers nothing";
  // The minimum level and the only-list are set back within the test because TearDown does not
  // name them. The checks between are EXPECTs, which carry on after a failure, so the resets are
  // still reached.
  Debug::SetMinimumLevel(LogLevel::Warning);
  EXPECT_FALSE(Debug::WouldWrite(LogLevel::Log, "Net"));
  EXPECT_TRUE(Debug::WouldWrite(LogLevel::Warning, "Net"));
  Debug::SetMinimumLevel(LogLevel::Log);
  Debug::SetOnlyFilters(std::vector<std::string>{"Other"});
  EXPECT_FALSE(Debug::WouldWrite(LogLevel::Log, "Net"));
  Debug::SetOnlyFilters(std::nullopt);
#else
  EXPECT_FALSE(Debug::WouldWrite(LogLevel::Log, "Net")) << "the shipped build writes no ordinary lines";
#endif
}

TEST_F(DebugTest, FirstUseRegistersFilterAndDuplicateAddIsAnError) {
  Debug::LogError("Fresh", "x");
  EXPECT_TRUE(Debug::HasFilter("Fresh"));
  EXPECT_TRUE(Debug::IsFilterEnabled("Fresh"));
  // Drops the line from the first use, so the count below covers just the duplicate AddFilter.
  lines_.clear();
  Debug::AddFilter("Fresh");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].text, "The filter Fresh is already present. Cannot add a filter multiple times.");
}

TEST_F(DebugTest, UnknownFilterQueriesReportAndAnswerFalse) {
  EXPECT_FALSE(Debug::IsFilterEnabled("Nope"));
  Debug::SetFilterIsEnabled("Nope", true);
  ASSERT_EQ(lines_.size(), 2u);
  for (const auto& line : lines_) {
    EXPECT_EQ(line.text, "The filter Nope is not found. Use AddFilter() first.");
  }
  EXPECT_FALSE(Debug::HasFilter("Nope"));
}

TEST_F(DebugTest, FilterNamesKeepRegistrationOrder) {
  Debug::AddFilter("b");
  Debug::AddFilter("a");
  Debug::AddFilter("c");
  // Sorting the names would give a, b, c instead.
  EXPECT_EQ(Debug::GetFilterNames(), (std::vector<std::string>{"b", "a", "c"}));
}

}  // namespace
}  // namespace vyk
