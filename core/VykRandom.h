#pragma once
// VykRandom: the general seedable generator (decorations, replay channels,
// probability trees not driven by scripts).
//
// It repeats its sequence for a given seed within this program; no other party
// draws from it, so its numbers need not match anything outside. Default() is
// the process-wide instance on the fixed seed 195948557, made on first use.
// Range(int start, int end) draws from [start, end): end is never drawn;
// start == end gives start; start > end is an ArgumentError.
//
// No lock: one thread at a time (Default() belongs to the main thread).

#include <cstdint>
#include <random>

#include "core/IRandom.h"

namespace vyk::library {

class VykRandom : public IRandom {
 public:
  static constexpr int32_t DEFAULT_SEED = 195948557;

  explicit VykRandom(int32_t pSeed);

  static VykRandom& Default();

  // Starts the sequence again from the given seed.
  void SetSeed(int32_t pSeed);

  // The next double in [0, 1) as single precision (which may round up to 1).
  float value() override;
  int32_t Range(int32_t start, int32_t end) override;
  // start + (end - start) * d: the difference in single precision, the rest in
  // double precision, the result in single precision.
  float Range(float start, float end) override;
  // A non-negative integer below 2^31 - 1.
  int32_t Next() override;

  // The next double in [0, 1) with 53 random bits.
  double NextDouble();

 private:
  std::mt19937_64 rand;
};

}  // namespace vyk::library
