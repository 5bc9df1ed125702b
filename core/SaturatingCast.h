#pragma once
// The one place where floating-point values become integers.
//
// SaturatingCast<I>(x): truncates toward zero like a C# cast of an in-range value, and is
// defined for every input: NaN gives 0, values below the range of I (and -infinity) give
// I's minimum, values above it (and +infinity) give I's maximum. A plain static_cast of an
// out-of-range float is undefined behaviour in C++; nothing in the program uses one.
//
// RoundToEven(x): Math.Round, rounding to the nearest integer with halves going to the even
// one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). It does not depend on the floating-point rounding
// mode. NaN and infinities are returned unchanged.
//
// RoundToInt<I>(x): RoundToEven then SaturatingCast (Mathf.RoundToInt-style rounding).
//
// Range-checked conversions that must fail instead of saturating (Convert.ToInt32 and the
// like) live in Value.h.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace vyk::library {

template <std::integral I, std::floating_point F>
constexpr I SaturatingCast(F value) noexcept {
  if (value != value) return 0;  // NaN
  // 2^digits is exact in every floating type, so the bounds below are exact: the in-range
  // values are those in (lowest - 1, 2^digits), and truncation maps them into I.
  constexpr F upper = static_cast<F>(static_cast<std::uintmax_t>(1) << (std::numeric_limits<I>::digits - 1)) * F(2);
  if (value >= upper) return std::numeric_limits<I>::max();
  if constexpr (std::is_signed_v<I>) {
    constexpr F lower = -upper;  // exactly I's minimum
    if (value <= lower) return std::numeric_limits<I>::min();
  } else {
    if (value <= F(0)) return 0;
  }
  return static_cast<I>(value);
}

template <std::floating_point F>
inline F RoundToEven(F value) noexcept {
  if (!std::isfinite(value)) return value;
  F floor = std::floor(value);
  // Exact for every finite value: floor differs from value by less than 1 and has the same
  // exponent or less.
  F diff = value - floor;
  F result;
  if (diff > F(0.5)) {
    result = floor + F(1);
  } else if (diff < F(0.5)) {
    result = floor;
  } else {
    // A half: go to the even neighbour.
    result = std::fmod(floor, F(2)) == F(0) ? floor : floor + F(1);
  }
  // Values in [-0.5, 0) round to negative zero, as Math.Round does.
  return std::copysign(result, value);
}

template <std::integral I, std::floating_point F>
inline I RoundToInt(F value) noexcept {
  return SaturatingCast<I>(RoundToEven(value));
}

// SaturatingAdd(a, b) / SaturatingMultiply(a, b): the sum / product of two integers of one type,
// clamped to the type's range instead of wrapping.
template <std::integral I>
constexpr I SaturatingAdd(I a, I b) noexcept {
  I sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
}

template <std::integral I>
constexpr I SaturatingMultiply(I a, I b) noexcept {
  I product{};
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) == (b < 0) ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
}

}  // namespace vyk::library
