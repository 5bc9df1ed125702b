/*
 * Every draw takes its bits from one Mersenne Twister engine, so the order of calls decides which
 * number each caller gets.
 */
#include "core/VykRandom.h"

#include <fmt/format.h>

#include "core/CollectionErrors.h"

namespace vyk::library {

VykRandom::VykRandom(int32_t pSeed) { SetSeed(pSeed); }

VykRandom& VykRandom::Default() {
  static VykRandom instance(DEFAULT_SEED);
  return instance;
}

// Widening through uint32_t avoids sign extension: seed -1 becomes 4294967295.
void VykRandom::SetSeed(int32_t pSeed) { rand.seed(static_cast<uint64_t>(static_cast<uint32_t>(pSeed))); }

// The shift keeps the top 53 bits, so the largest result is (2^53 - 1) / 2^53, still below 1.
double VykRandom::NextDouble() { return static_cast<double>(rand() >> 11) * 0x1.0p-53; }

float VykRandom::value() { return static_cast<float>(NextDouble()); }

int32_t VykRandom::Range(int32_t start, int32_t end) {
  if (start > end) {
    throw ArgumentError(fmt::format("'minValue' cannot be greater than maxValue ({} > {}).", start, end));
  }
  // Returns without drawing, so the sequence does not advance.
  if (start == end) return start;
  // Computed in 64 bits because the full int32 span, 4294967295, overflows int32_t.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(end) - start);
  std::uniform_int_distribution<uint64_t> distribution(0, span - 1);
  return static_cast<int32_t>(static_cast<int64_t>(start) + static_cast<int64_t>(distribution(rand)));
}

float VykRandom::Range(float start, float end) {
  const float difference = end - start;
  const double d = NextDouble();
  return static_cast<float>(static_cast<double>(start) + static_cast<double>(difference) * d);
}

int32_t VykRandom::Next() {
  std::uniform_int_distribution<int32_t> distribution(0, 2147483646);
  return distribution(rand);
}

}  // namespace vyk::library
