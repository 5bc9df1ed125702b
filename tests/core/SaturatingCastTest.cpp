/*
 * Checks number conversions that must stay defined at the edges: casts that clamp to the target's
 * range and turn NaN into 0, rounding of halves to the even neighbour, and integer sums and
 * products that clamp instead of wrapping. Most tests walk a table of inputs and expected results
 * placed on, just inside and just outside the limits. RoundToInt joins the first two steps, so its
 * cases depend on rounding coming before clamping.
 */
#include "core/SaturatingCast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vyk::library {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SaturatingCastTest, Int32FromDouble) {
  struct Case {
    double in;
    int32_t out;
  };
  // A plain static_cast is undefined for NaN and for values whose whole part does not fit. Inside
  // the range the fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
  const Case cases[] = {
      {kNaN, 0},
      {kInf, INT32_MAX},
      {-kInf, INT32_MIN},
      {2147483648.0, INT32_MAX},    // 2^31
      {2147483647.0, INT32_MAX},    // exactly the maximum
      {2147483647.9, INT32_MAX},    // truncates to the maximum
      {-2147483648.0, INT32_MIN},   // -2^31
      {-2147483649.0, INT32_MIN},   // -2^31 - 1
      {-2147483648.9, INT32_MIN},   // truncates to the minimum
      {1e20, INT32_MAX},
      {-1e20, INT32_MIN},
      {2.9, 2},
      {-2.9, -2},
      {-0.0, 0},
      {0.999999, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturatingCast<int32_t>(c.in), c.out) << c.in;
}

TEST(SaturatingCastTest, OtherWidths) {
  EXPECT_EQ(SaturatingCast<int64_t>(9223372036854775808.0), INT64_MAX);            // 2^63
  // Doubles just below 2^63 lie 1024 apart, so this one must pass unchanged while the next one up
  // is already out of range.
  EXPECT_EQ(SaturatingCast<int64_t>(9223372036854774784.0), 9223372036854774784);  // largest double below 2^63
  EXPECT_EQ(SaturatingCast<int64_t>(-9223372036854775808.0), INT64_MIN);
  EXPECT_EQ(SaturatingCast<int64_t>(-1e300), INT64_MIN);
  EXPECT_EQ(SaturatingCast<int64_t>(kNaN), 0);
  EXPECT_EQ(SaturatingCast<uint8_t>(300.0), 255);
  EXPECT_EQ(SaturatingCast<uint8_t>(-5.0), 0);
  EXPECT_EQ(SaturatingCast<uint8_t>(254.99), 254);
  // UINT64_MAX has no exact double; the nearest is 2^64, one too many, and has to clamp.
  EXPECT_EQ(SaturatingCast<uint64_t>(1.8446744073709552e19), UINT64_MAX);  // 2^64
  EXPECT_EQ(SaturatingCast<int16_t>(-40000.0), INT16_MIN);
  // float input: the largest float below 2^31 is 2147483520.
  EXPECT_EQ(SaturatingCast<int32_t>(2147483520.0F), 2147483520);
  EXPECT_EQ(SaturatingCast<int32_t>(2147483648.0F), INT32_MAX);
  EXPECT_EQ(SaturatingCast<int32_t>(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(SaturatingCastTest, RoundToEvenIsMathRound) {
  struct Case {
    double in;
    double out;
  };
  const Case cases[] = {
      {2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},  {1.5, 2},
      {-0.5, -0}, {2.4, 2},   {2.6, 3},   {-2.6, -3}, {7, 7},    {-7, -7},
      {2.4999999999999996, 2},            // just below a half
      {0.49999999999999994, 0},           // largest double below 0.5
      {4503599627370497.0, 4503599627370497.0},  // 2^52 + 1: already whole
      {4503599627370496.5 - 0.5, 4503599627370496.0},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToEven(c.in), c.out) << c.in;
  // The table cannot show this: -0.0 and 0.0 compare equal, so the sign kept by rounding -0.5 has
  // to be read from the sign bit.
  EXPECT_TRUE(std::signbit(RoundToEven(-0.5)));
  // NaN is unequal even to itself, so it cannot stand in the table either.
  EXPECT_TRUE(std::isnan(RoundToEven(kNaN)));
  EXPECT_EQ(RoundToEven(kInf), kInf);
  EXPECT_EQ(RoundToEven(2.5F), 2.0F);
  EXPECT_EQ(RoundToEven(-1.5F), -2.0F);
}

TEST(SaturatingCastTest, RoundToIntRoundsThenSaturates) {
  EXPECT_EQ(RoundToInt<int32_t>(2.5), 2);
  EXPECT_EQ(RoundToInt<int32_t>(3.5), 4);
  EXPECT_EQ(RoundToInt<int32_t>(-2.5), -2);
  // The half rounds up to the even 2147483648, which is one above the maximum and is then clamped.
  EXPECT_EQ(RoundToInt<int32_t>(2147483647.5), INT32_MAX);
  EXPECT_EQ(RoundToInt<int32_t>(kNaN), 0);
  EXPECT_EQ(RoundToInt<int64_t>(-1e30), INT64_MIN);
}

TEST(SaturatingCastTest, IntegerSumsAndProductsClampInsteadOfWrapping) {
  struct Case {
    int64_t a, b, sum, product;
  };
  // INT64_MIN times -1 would be 2^63, one above the maximum. In the fourth row INT64_MAX / 2 + 1
  // is 2^62, so doubling it gives 2^63 as well, while its sum still fits.
  const Case cases[] = {
      {2, 3, 5, 6},
      {INT64_MAX, 1, INT64_MAX, INT64_MAX},
      {INT64_MIN, -1, INT64_MIN, INT64_MAX},
      {INT64_MAX / 2 + 1, 2, INT64_MAX / 2 + 3, INT64_MAX},
      {-(INT64_MAX / 2) - 2, 2, -(INT64_MAX / 2), INT64_MIN},
      {INT64_MIN, INT64_MIN, INT64_MIN, INT64_MAX},
      {0, INT64_MIN, INT64_MIN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(SaturatingMultiply(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
  EXPECT_EQ(SaturatingAdd<int32_t>(INT32_MAX, 5), INT32_MAX);
  // The true product is -2^32, which would wrap to 0 in 32 bits; the sign of the result decides
  // which limit is taken.
  EXPECT_EQ(SaturatingMultiply<int32_t>(-65536, 65536), INT32_MIN);
}

}  // namespace
}  // namespace vyk::library
