/*
 * Draws repeatable pseudo-random numbers by moving a 48-bit state one multiply-and-add step at a
 * time and keeping the top bits. The range methods reduce to NextInt or NextDouble, and both go
 * through the protected Next(bits), the one place where the state moves. Later results depend on
 * how many steps came before, so adding or dropping a draw shifts all that follow.
 */
#include "core/AshveldSharedRandom.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/SaturatingCast.h"

#include "core/CollectionErrors.h"

namespace vyk::library {

namespace {
// a - b + 1 in wrapping 32-bit arithmetic (the generator's own rule).
int32_t SpanOf(int32_t start, int32_t end) {
  // From 3 to 7 gives 5; from 5 to 3 gives -1, which NextInt then refuses.
  return static_cast<int32_t>(static_cast<uint32_t>(end) - static_cast<uint32_t>(start) + 1u);
}
}  // namespace

AshveldSharedRandom::AshveldSharedRandom(uint64_t pSeed) : seed((pSeed ^ MULTIPLIER) & MASK) {}

uint32_t AshveldSharedRandom::Next(int bits) {
  // Scripts reach this step with numbers of their own: refused before the state moves.
  if (bits < 1 || bits > 32) throw ArgumentError(fmt::format("bits must be from 1 to 32, was: [{}]", bits));
  // The 64-bit product may wrap without harm, since the mask keeps only the low 48 bits.
  seed = (seed * MULTIPLIER + ADDEND) & MASK;
  return static_cast<uint32_t>(seed >> (48 - bits));
}

double AshveldSharedRandom::NextDouble() {
  // Two statements fix which draw becomes the high part; inside one expression the order would be
  // open.
  const uint64_t a = Next(26);
  const uint64_t b = Next(27);
  return static_cast<double>((a << 27) + b) * DOUBLE_UNIT;
}

int32_t AshveldSharedRandom::NextInt(int32_t n) {
  if (n < 1) throw ArgumentError(fmt::format("n must be positive, was: [{}]", n));
  if ((n & (n - 1)) == 0) {
    // For n = 8 this is the top three of the 31 bits; n = 1 gives 0 but still takes a step.
    return static_cast<int32_t>((static_cast<int64_t>(n) * static_cast<int64_t>(Next(31))) >> 31);
  }
  while (true) {
    const int32_t bits = static_cast<int32_t>(Next(31));
    // For n = 3 the draw 2147483646 has val 0 and a sum of 2^31, which wraps negative: the
    // incomplete last group is redrawn, so no remainder is favoured.
    const int32_t val = bits % n;
    // bits - val + (n - 1) overflowing to a negative number rejects the draw.
    const int32_t check =
        static_cast<int32_t>(static_cast<uint32_t>(bits) - static_cast<uint32_t>(val) + static_cast<uint32_t>(n - 1));
    if (check >= 0) return val;
  }
}

float AshveldSharedRandom::value() { return static_cast<float>(NextDouble()); }

int32_t AshveldSharedRandom::Range(int32_t start, int32_t end) {
  return static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(NextInt(SpanOf(start, end))));
}

float AshveldSharedRandom::Range(float start, float end) {
  const float difference = end - start;
  // The difference is rounded to float before widening; subtracting in double could change the
  // result.
  return static_cast<float>(static_cast<double>(difference) * NextDouble() + static_cast<double>(start));
}

double AshveldSharedRandom::Range(double start, double end) { return (end - start) * NextDouble() + start; }

double AshveldSharedRandom::RandomRange(double start, double end) { return start + (end - start) * NextDouble(); }

double AshveldSharedRandom::RandomRangeInt(double start, double end) {
  const int32_t a = SaturatingCast<int32_t>(start);
  const int32_t b = SaturatingCast<int32_t>(end);
  return static_cast<double>(Range(a, b));
}

int32_t AshveldSharedRandom::Next() {
  // Two steps, as every party's integer draw takes; scaled onto [0, 2^31 - 1).
  const double d = NextDouble();
  return static_cast<int32_t>(d * 2147483647.0);
}

}  // namespace vyk::library
