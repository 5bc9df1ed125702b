#pragma once
// AshveldSharedRandom: the classic published 48-bit linear congruential
// generator, bit for bit.
//
// State modulo 2^48, multiplier 0x5DEECE66D, addend 11. Users rebuild things
// from stored seeds (bounty missions, static mission enemies, the scripts'
// shared game logic), so every step, every bit drawn and every conversion is
// part of the contract: any party that runs the same generator on the same seed
// draws the same numbers. A 32-bit seed is widened with its sign by the caller.
//
// NextDouble consumes exactly two steps, NextInt at least one.
// Range(int start, int end) includes both ends.
//
// No lock: one thread at a time (the main thread or the owning script run).

#include <cstdint>

#include "core/IRandom.h"

namespace vyk::library {

class AshveldSharedRandom : public IRandom {
 public:
  static constexpr uint64_t MULTIPLIER = 0x5DEECE66DULL;
  static constexpr uint64_t ADDEND = 0xBULL;
  static constexpr uint64_t MASK = (1ULL << 48) - 1;
  static constexpr double DOUBLE_UNIT = 0x1.0p-53;

  explicit AshveldSharedRandom(uint64_t pSeed);

  // The generator state (only its low 48 bits are ever set).
  uint64_t State() const { return seed; }

  // A double in [0, 1) with 53 random bits (two steps).
  double NextDouble();
  // An integer in [0, n); n < 1 is an ArgumentError "n must be positive, was: [n]".
  int32_t NextInt(int32_t n);

  float value() override;
  // start + NextInt(end - start + 1): both ends can be drawn.
  int32_t Range(int32_t start, int32_t end) override;
  float Range(float start, float end) override;
  double Range(double start, double end);

  // Script-facing: start + (end - start) * NextDouble.
  double RandomRange(double start, double end);
  // Script-facing: both ends truncated towards zero to 32-bit integers, then Range.
  double RandomRangeInt(double start, double end);

  // A non-negative integer below 2^31 - 1 made from one NextDouble (two steps).
  int32_t Next() override;

 protected:
  // The core step: the top `bits` bits (1 to 32) of the new state. Other counts are an
  // ArgumentError "bits must be from 1 to 32, was: [bits]" and leave the state as it was.
  uint32_t Next(int bits);

 private:
  uint64_t seed;
};

}  // namespace vyk::library
