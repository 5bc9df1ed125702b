/*
 * Pins the exact text, hash and arithmetic results of an integer point, then checks the rectangle,
 * serializable point and tag that go with it. Formatting and parsing have separate tables because
 * they are not inverses: the parser reads three characters per coordinate, while the formatter may
 * write more. Several expected values fix what happens at the edge of 32 bits, where integer
 * results wrap but a float product saturates.
 */
#include "core/Point2D.h"

#include <limits>
#include <optional>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "core/Rectangle.h"
#include "core/SerializablePoint2D.h"
#include "core/Tag.h"

namespace vyk::library {
namespace {

TEST(Point2DText, ToStringPadsEachCoordinateToThreeDigits) {
  struct Case {
    Point2D p;
    const char* text;
  };
  // Padding counts digits and leaves out the sign, so -5 becomes "-005" with four characters.
  // Longer numbers are written whole.
  const Case cases[] = {
      {{0, 0}, "[000,000]"},       {{5, 12}, "[005,012]"},   {{1234, 7}, "[1234,007]"},
      {{-5, 0}, "[-005,000]"},     {{-5, 10}, "[-005,010]"}, {{999, -1000}, "[999,-1000]"},
      {{std::numeric_limits<int32_t>::min(), 1}, "[-2147483648,001]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.p.ToString(), c.text);
}

TEST(Point2DText, TryParseReadsThreeCharacterSlices) {
  struct Case {
    const char* text;
    std::optional<Point2D> expected;
  };
  // The x slice is the three characters after "[", and the y slice the three after ",". So
  // "[-005,010]" gives the x text "-00", which is 0, and "[1234,007]" gives "123". White space
  // around a number is accepted, but not inside it, as in "1 2".
  const Case cases[] = {
      {"[012,345]", Point2D(12, 345)},
      {"[ 12,345]", Point2D(12, 345)},
      {"[12,345]", std::nullopt},  // x text is "12,"
      {"[-005,010]", Point2D(0, 10)},
      {"[1234,007]", Point2D(123, 7)},
      {"123", Point2D(123, 123)},  // no "[" and no ",": both from the first three characters
      {"[-05,+07]", Point2D(-5, 7)},
      {"[012,34]", std::nullopt},  // y slice too short
      {"[01", std::nullopt},
      {"", std::nullopt},
      {"[ab1,001]", std::nullopt},
      {"[   ,001]", std::nullopt},
      {"[ -1,1 2]", std::nullopt},
      {"x[7  ,\t8 ]", Point2D(7, 8)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Point2D::TryParseFromString(c.text), c.expected) << c.text;
  }
  // The round trip holds for 0 to 999, where each coordinate takes exactly three characters: 7
  // gives "[007,992]".
  for (int x : {0, 7, 999}) {
    Point2D p(x, 999 - x);
    EXPECT_EQ(Point2D::TryParseFromString(p.ToString()), p);
  }
}

TEST(Point2DValue, HashEqualityAndZero) {
  // The hash is x * 65536 + y in wrapping 32-bit arithmetic, here 65536 + 2.
  EXPECT_EQ(Point2D(1, 2).GetHashCode(), 65538);
  EXPECT_EQ(Point2D(-1, 0).GetHashCode(), -65536);
  EXPECT_EQ(Point2D(0x10000, 3).GetHashCode(), 3);  // the shift wraps
  EXPECT_EQ(Point2D(0x7FFF, 0x7FFFFFFF).GetHashCode(), static_cast<int32_t>(0x7FFF0000u + 0x7FFFFFFFu));
  EXPECT_EQ(Point2D::zero, Point2D(0, 0));
  EXPECT_NE(Point2D(1, 2), Point2D(2, 1));
  std::unordered_set<Point2D> set{{1, 2}, {1, 2}, {2, 1}};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(TypeNameOf<Point2D>(), "VYK.Library.Point2D");
}

TEST(Point2DValue, Arithmetic) {
  EXPECT_EQ(Point2D(7, 3) * 0.5f, Point2D(3, 1));
  // -3.5 is cut toward zero to -3, not rounded down to -4; integer division below does the same.
  EXPECT_EQ(Point2D(-7, 3) * 0.5f, Point2D(-3, 1));
  EXPECT_EQ(0.5f * Point2D(-7, 3), Point2D(-3, 1));
  EXPECT_EQ(Point2D(-7, 3) / 2, Point2D(-3, 1));
  EXPECT_EQ(Point2D(-7, 3) % 2, Point2D(-1, 1));
  // With the number on the left, each coordinate is a divisor: 7 / 2 = 3 and 7 / -3 = -2.
  EXPECT_EQ(7 / Point2D(2, -3), Point2D(3, -2));
  EXPECT_EQ(-7 % Point2D(2, 3), Point2D(-1, -1));
  EXPECT_EQ(Point2D(2, 3) * 4, Point2D(8, 12));
  EXPECT_EQ(4 * Point2D(2, 3), Point2D(8, 12));
  EXPECT_EQ(Point2D(1, 2) + Point2D(3, 4), Point2D(4, 6));
  EXPECT_EQ(Point2D(1, 2) - Point2D(3, 4), Point2D(-2, -2));
  const int32_t max = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(Point2D(max, 0) + Point2D(1, 0), Point2D(std::numeric_limits<int32_t>::min(), 0));
  // The true quotient, 2147483648, does not fit in 32 bits, so x wraps back to the minimum.
  EXPECT_EQ(Point2D(std::numeric_limits<int32_t>::min(), 1) / -1, Point2D(std::numeric_limits<int32_t>::min(), -1));
  EXPECT_EQ(Point2D(max, 0) * 4.0f, Point2D(max, 0));  // saturates, never undefined
  EXPECT_EQ(Point2D(3, 4).MagnitudeSquared(), 25);
  EXPECT_FLOAT_EQ(Point2D(3, 4).Magnitude(), 5.0f);
  // 50000 squared is 2500000000, which wraps to -1794967296.
  EXPECT_EQ(Point2D(50000, 0).MagnitudeSquared(), static_cast<int32_t>(2500000000u));
}

TEST(RectangleValue, ContainsIsHalfOpen) {
  Rectangle r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains({9, 4}));
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_FALSE(r.Contains({10, 4}));
  EXPECT_FALSE(r.Contains({9, 5}));
  EXPECT_FALSE(r.Contains({-1, 0}));
  // Emptiness follows from width times height, so one zero side is enough.
  EXPECT_TRUE(Rectangle(0, 0, 0, 7).IsEmpty());
  EXPECT_TRUE(Rectangle(3, 3, 7, 0).IsEmpty());
  EXPECT_FALSE(r.IsEmpty());
  EXPECT_TRUE(Rectangle(0, 0, 0x10000, 0x10000).IsEmpty());  // the 32-bit product wraps to 0
  EXPECT_EQ(Rectangle(1, 2, 10, 5).ToString(), "[TopLeft=[001,002], Size=[010,005]]");
  Rectangle c(Point2D(1, 2), Point2D(3, 4));
  // Corners add the full size: x is 1 + 3 = 4, one past the last column that Contains accepts. The
  // bottom has the larger y, 2 + 4 = 6.
  EXPECT_EQ(c.TopRight(), Point2D(4, 2));
  EXPECT_EQ(c.BottomLeft(), Point2D(1, 6));
  EXPECT_EQ(c.BottomRight(), Point2D(4, 6));
  EXPECT_EQ(c, Rectangle(1, 2, 3, 4));
  EXPECT_NE(c, Rectangle(1, 2, 3, 5));
}

TEST(SmallValues, SerializablePointAndTag) {
  // Both conversions are implicit, so a point can be assigned in either direction.
  SerializablePoint2D s = Point2D(-3, 9);
  Point2D back = s;
  EXPECT_EQ(back, Point2D(-3, 9));
  EXPECT_EQ(s.x, -3);

  EXPECT_EQ(Tag("n", "v"), Tag("n", "v"));
  EXPECT_EQ(Tag("n", std::nullopt), Tag("n", std::nullopt));
  EXPECT_NE(Tag("n", std::nullopt), Tag("n", ""));
  EXPECT_NE(Tag("n", "v"), Tag("N", "v"));
  EXPECT_EQ(Tag("a", "b").ToString(), "[Tag: Name=a, Value=b]");
}

}  // namespace
}  // namespace vyk::library
