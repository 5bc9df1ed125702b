// The cell rules of the design tables, which the game shares: numbers without the locale,
// percentages, durations, flags and enumeration members.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "records/CSVCellRules.h"
#include "records/EnumerationNames.h"

namespace vyk::quillon {
namespace {

using R = CSVCellRules;

// The failure message of a reader, or "" when it read.
template <class F>
std::string FailureOf(F&& pRead) {
  try {
    pRead();
  } catch (const CellFormatError& failure) {
    // Only CellFormatError is turned into text; an exception of another type escapes and fails the
    // test.
    return failure.what();
  }
  // A reader that accepts a bad cell yields "", which then differs from the expected message.
  return {};
}

TEST(CellRules, TrimRemovesSpacesOnly) {
  EXPECT_EQ(R::Trim("  abc  "), "abc");
  EXPECT_EQ(R::Trim("   "), "");
  // The tab at the front stays, and the space at the end goes.
  EXPECT_EQ(R::Trim("\tabc "), "\tabc");
  EXPECT_EQ(R::Trim("a b"), "a b");
}

TEST(CellRules, Integers) {
  struct Case {
    const char* cell;
    // Empty marks a cell that must be refused.
    std::optional<int32_t> value;
  };
  // Commas are dropped wherever they stand, so "1,5,0,0" reads as 1500, and an empty cell is 0.
  // 2147483648 is one past the largest 32-bit value and fails instead of wrapping.
  const Case cases[] = {
      {"", 0},          {"42", 42},          {"+42", 42},          {"-42", -42},         {"1,500", 1500},
      {"1,5,0,0", 1500}, {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", std::nullopt}, {"abc", std::nullopt}, {"1.5", std::nullopt}, {"0x10", std::nullopt},
      {"--1", std::nullopt}, {"+", std::nullopt}, {"1 2", std::nullopt}, {"1e3", std::nullopt},
  };
  for (const Case& c : cases) {
    if (c.value) {
      EXPECT_EQ(R::ReadInt(c.cell), *c.value) << c.cell;
    } else {
      EXPECT_EQ(FailureOf([&] { R::ReadInt(c.cell); }), "failed to be parsed as INT!") << c.cell;
    }
  }
  EXPECT_EQ(R::ReadLong("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(R::ReadLong("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(R::ReadLong("3,000,000,000"), 3000000000LL);
  EXPECT_EQ(R::ReadLong(""), 0);
  // The 64-bit reader reports failures with the same INT text as the 32-bit one.
  EXPECT_EQ(FailureOf([] { R::ReadLong("abc"); }), "failed to be parsed as INT!");
  EXPECT_EQ(FailureOf([] { R::ReadLong("9223372036854775808"); }), "failed to be parsed as INT!");
}

TEST(CellRules, Floats) {
  struct Case {
    const char* cell;
    std::optional<float> value;
  };
  // Unlike the integers, an empty cell fails here. Commas are dropped only before the decimal
  // point: "1,5" is 15, while "1.0,5" is refused. "1e40" is beyond the range of a float.
  const Case cases[] = {
      {"1.5", 1.5F},     {"-0.25", -0.25F},   {"+2", 2.0F},          {"1e3", 1000.0F},      {".5", 0.5F},
      {"1,000.5", 1000.5F}, {"", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
      {"1.0,5", std::nullopt}, {"1,5", 15.0F}, {"abc", std::nullopt}, {"1e40", std::nullopt}, {"0x1p3", std::nullopt},
  };
  for (const Case& c : cases) {
    if (c.value) {
      EXPECT_EQ(R::ReadFloat(c.cell), *c.value) << c.cell;
    } else {
      EXPECT_EQ(FailureOf([&] { R::ReadFloat(c.cell); }), "failed to be parsed as Float!") << c.cell;
    }
  }
}

TEST(CellRules, Percentages) {
  // Without a percent sign the number is taken as it stands, so "50" is 50 and not 0.5.
  EXPECT_EQ(R::ReadPercent("50"), 50.0F);
  EXPECT_EQ(R::ReadPercent("0.5"), 0.5F);
  // The expected value is computed in float in the same way, which allows an exact comparison.
  EXPECT_EQ(R::ReadPercent("50%"), 50.0F * 0.01F);
  // The signs are removed wherever they stand, which leaves 50 to be scaled.
  EXPECT_EQ(R::ReadPercent("%5%0"), 50.0F * 0.01F);
  EXPECT_EQ(FailureOf([] { R::ReadPercent(""); }),
            "GetCell: Asked for a Float, got something that wasn't a float or percent: ");
  EXPECT_EQ(FailureOf([] { R::ReadPercent("abc%"); }),
            "GetCell: Asked for a Float, got something that wasn't a float or percent: abc%");
}

TEST(CellRules, Durations) {
  struct Case {
    const char* cell;
    int32_t seconds;
  };
  // "1d 2h" is 86400 + 7200 = 93600. In "30m 1h" the amounts 30 and 1 meet the units in the order
  // h, m, giving 30 h + 1 min = 108000 + 60 = 108060. 24855 days are the most whole days that fit
  // 32 bits.
  const Case cases[] = {
      {"3600", 3600}, {"-5", -5}, {"1d 2h", 93600}, {"2h30m", 9000}, {"45s", 45}, {"", 0},
      // Amounts pair with the units present, in the order d, h, m, s.
      {"30m 1h", 108060}, {"1d 2h 3m 4s", 93784}, {"24855d", 2147472000},
  };
  for (const Case& c : cases) EXPECT_EQ(R::ReadTimeInSeconds(c.cell), c.seconds) << c.cell;

  const std::string mismatch = "misMatch in Parsing Time to Seconds, amounts != conversion values !!!";
  struct Failure {
    const char* cell;
    std::string message;
  };
  // "1h30" has two amounts for one unit, and "ms" has units without amounts. "1H" fails because
  // units are lower case only, and "1h 2h" because a repeated unit counts once. 24856 days are
  // 2147558400 s, above the limit of 2147483647.
  const Failure failures[] = {
      {"1h30", mismatch},
      {"1H", mismatch},
      {"1h 2h", mismatch},
      {"abc", mismatch},
      {"ms", mismatch},
      {"1.5h", "failed to parse to int for time : 1.5"},
      // 32 bits no longer hold the total.
      {"24856d", "Time in seconds does not fit a 32-bit INT : 24856d"},
      {"2147483647s 1m", "Time in seconds does not fit a 32-bit INT : 2147483647s 1m"},
  };
  for (const Failure& f : failures) EXPECT_EQ(FailureOf([&] { R::ReadTimeInSeconds(f.cell); }), f.message) << f.cell;
}

TEST(CellRules, Flags) {
  EXPECT_TRUE(R::ReadBool("YES", "Yes", "No", false));
  EXPECT_FALSE(R::ReadBool("no", "Yes", "No", false));
  // With the last argument true, text matching neither word reads as false; with false, the same
  // cell fails.
  EXPECT_FALSE(R::ReadBool("maybe", "Yes", "No", true));
  EXPECT_EQ(FailureOf([] { R::ReadBool("maybe", "Yes", "No", false); }), "Cell could not be Parsed to bool ");
  // An empty cell matches neither word and is not taken as false.
  EXPECT_EQ(FailureOf([] { R::ReadBool("", "true", "false", false); }), "Cell could not be Parsed to bool ");
}

TEST(CellRules, EnumerationMembers) {
  using data::StoreCategory;
  using data::UnitRole;
  EXPECT_EQ(R::ReadEnum<UnitRole>("VehicleAssault"), UnitRole::VehicleAssault);
  EXPECT_EQ(R::ReadEnum<UnitRole>("vehiclerecon"), UnitRole::VehicleRecon);
  // Digits read as the member with that value; a number without a member, such as "5" below, is
  // refused.
  EXPECT_EQ(R::ReadEnum<UnitRole>("4"), UnitRole::VehicleStrike);
  // A combination that is itself a member reads; one that is not does not.
  EXPECT_EQ(R::ReadEnum<UnitRole>("VehicleAssault, VehicleRecon,VehicleStrike ,VehicleHeavy"), UnitRole::Vehicle);
  EXPECT_EQ(R::ReadEnum<StoreCategory>("-1"), StoreCategory::Invalid);
  const std::string role = "] to enum of type [VYK.Quillon.Data.UnitRole]! ";
  // Two of the four vehicle names combine to no member, although all four do. A trailing comma
  // leaves an empty name, which fails as well.
  for (const char* cell : {"VehicleAssault,VehicleRecon", "5", "", "Nope", "VehicleAssault,", "1.0"}) {
    EXPECT_EQ(FailureOf([&] { R::ReadEnum<UnitRole>(cell); }), "could not parse [" + std::string(cell) + role)
        << cell;
  }
}

}  // namespace
}  // namespace vyk::quillon
