/*
 * Does integer 2D point arithmetic, hashing and text conversion. The operators for adding,
 * subtracting and integer scaling go through unsigned values and back, so overflow wraps modulo
 * 2^32 instead of being undefined. Parsing cuts one slice per coordinate and gives a point only
 * when both slices are valid integers.
 */
#include "core/Point2D.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/SaturatingCast.h"

namespace vyk::library {

namespace {

int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

// Division and remainder that stay defined for INT_MIN / -1 (wrapping as the
// hardware's two's complement would give, instead of trapping).
int32_t Div(int32_t a, int32_t b) {
  // Negates in unsigned arithmetic, so -2147483648 / -1 gives -2147483648 again. A zero divisor is
  // not handled here; callers must rule it out.
  if (b == -1) return Wrap(0u - U(a));
  return a / b;
}
int32_t Rem(int32_t a, int32_t b) {
  if (b == -1) return 0;
  return a % b;
}

std::string Coordinate(int32_t v) {
  // Widened to 64 bits because -2147483648 has no positive int32_t counterpart. The sign comes on
  // top of the three digits: -7 gives "-007", 7 gives "007".
  if (v < 0) return fmt::format("-{:03}", -static_cast<int64_t>(v));
  return fmt::format("{:03}", v);
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal integer with optional surrounding white space and a leading sign.
std::optional<int32_t> ParseInteger(std::string_view s) {
  size_t i = 0;
  size_t end = s.size();
  while (i < end && IsWhite(s[i])) ++i;
  while (end > i && IsWhite(s[end - 1])) --end;
  if (i == end) return std::nullopt;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') {
    negative = s[i] == '-';
    ++i;
  }
  if (i == end) return std::nullopt;
  int64_t value = 0;
  for (; i < end; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    value = value * 10 + (s[i] - '0');
    // Checked at each digit so a long run cannot overflow value. The limit is one above the
    // int32_t maximum to admit -2147483648; the check after negation rejects +2147483648.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<int32_t> ReadSlice(std::string_view pText, std::string_view::size_type pFound) {
  // Without the delimiter, the slice starts at index 0.
  const size_t start = pFound == std::string_view::npos ? 0 : pFound + 1;
  if (start + Point2D::COORD_STRING_PADDING > pText.size()) return std::nullopt;
  return ParseInteger(pText.substr(start, Point2D::COORD_STRING_PADDING));
}

}  // namespace

const Point2D Point2D::zero{0, 0};

int32_t Point2D::MagnitudeSquared() const { return Wrap(U(x) * U(x) + U(y) * U(y)); }

float Point2D::Magnitude() const {
  const float xx = static_cast<float>(Wrap(U(x) * U(x)));
  const float yy = static_cast<float>(Wrap(U(y) * U(y)));
  // Adding as floats keeps the sum from wrapping: for (40000, 40000) each square, 1600000000, fits
  // int32_t but their sum does not.
  return std::sqrt(xx + yy);
}

// Distinct points can collide: (1, 0) and (0, 65536) both give 65536.
int32_t Point2D::GetHashCode() const { return Wrap((U(x) << 16) + U(y)); }

std::string Point2D::ToString() const { return "[" + Coordinate(x) + "," + Coordinate(y) + "]"; }

std::optional<Point2D> Point2D::TryParseFromString(std::string_view pText) {
  const auto px = ReadSlice(pText, pText.find('['));
  const auto py = ReadSlice(pText, pText.find(','));
  if (!px || !py) return std::nullopt;
  return Point2D(*px, *py);
}

Point2D operator+(const Point2D& a, const Point2D& b) { return {Wrap(U(a.x) + U(b.x)), Wrap(U(a.y) + U(b.y))}; }
Point2D operator-(const Point2D& a, const Point2D& b) { return {Wrap(U(a.x) - U(b.x)), Wrap(U(a.y) - U(b.y))}; }
Point2D operator*(const Point2D& a, int32_t k) { return {Wrap(U(a.x) * U(k)), Wrap(U(a.y) * U(k))}; }
Point2D operator*(const Point2D& a, float f) {
  return {SaturatingCast<int32_t>(static_cast<float>(a.x) * f), SaturatingCast<int32_t>(static_cast<float>(a.y) * f)};
}
Point2D operator/(const Point2D& a, int32_t k) { return {Div(a.x, k), Div(a.y, k)}; }
Point2D operator/(int32_t k, const Point2D& a) { return {Div(k, a.x), Div(k, a.y)}; }
Point2D operator%(const Point2D& a, int32_t k) { return {Rem(a.x, k), Rem(a.y, k)}; }
Point2D operator%(int32_t k, const Point2D& a) { return {Rem(k, a.x), Rem(k, a.y)}; }

}  // namespace vyk::library
