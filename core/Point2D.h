#pragma once
// Point2D: the integer point of the whole program (map tiles, grid cells, slots).
//
// A value type of two signed 32-bit coordinates. Arithmetic wraps on overflow
// (it is done on unsigned values). Its hash, (x << 16) + y with 32-bit
// wrap-around, is part of the contract: other code uses it as a key and as a
// seed, so (1, 2) always hashes to 65538.
//
// Text form: "[" + x + "," + y + "]", each coordinate with at least three digits,
// zero-padded, the minus sign before the padding: (5, 12) -> "[005,012]",
// (-5, 0) -> "[-005,000]". TryParseFromString reads the three characters after
// the first "[" and the three after the first ","; it round-trips only
// coordinates 0 to 999, which is what coordinate labels hold.
//
// Division and remainder by zero are outside the contract (a caller error).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/TypeName.h"

namespace vyk::library {

struct Point2D {
  static constexpr int32_t COORD_STRING_PADDING = 3;
  static const Point2D zero;

  int32_t x = 0;
  int32_t y = 0;

  constexpr Point2D() = default;
  constexpr Point2D(int32_t pX, int32_t pY) : x(pX), y(pY) {}

  // x*x + y*y in wrapping 32-bit arithmetic.
  int32_t MagnitudeSquared() const;
  // sqrt(float(x*x) + float(y*y)), each square formed in wrapping 32-bit arithmetic.
  float Magnitude() const;

  bool Equals(const Point2D& pOther) const { return x == pOther.x && y == pOther.y; }
  friend bool operator==(const Point2D& a, const Point2D& b) { return a.Equals(b); }

  int32_t GetHashCode() const;
  std::string ToString() const;
  static std::optional<Point2D> TryParseFromString(std::string_view pText);

  friend Point2D operator+(const Point2D& a, const Point2D& b);
  friend Point2D operator-(const Point2D& a, const Point2D& b);
  friend Point2D operator*(const Point2D& a, int32_t k);
  friend Point2D operator*(int32_t k, const Point2D& a) { return a * k; }
  // Each coordinate converted to float, multiplied, truncated towards zero.
  friend Point2D operator*(const Point2D& a, float f);
  friend Point2D operator*(float f, const Point2D& a) { return a * f; }
  friend Point2D operator/(const Point2D& a, int32_t k);
  friend Point2D operator/(int32_t k, const Point2D& a);
  friend Point2D operator%(const Point2D& a, int32_t k);
  friend Point2D operator%(int32_t k, const Point2D& a);
};

VYK_TYPE_NAME(Point2D, "VYK.Library.Point2D")

}  // namespace vyk::library

template <>
struct std::hash<vyk::library::Point2D> {
  size_t operator()(const vyk::library::Point2D& p) const noexcept {
    return static_cast<size_t>(static_cast<uint32_t>(p.GetHashCode()));
  }
};
