#pragma once
// RandomExtension: a draw in hundredths from a VykRandom.
//
// Next(generator, min, max): lo = trunc(min * 100), hi = trunc(max * 100); the
// result is an integer of [lo, hi) divided by 100 in single precision, so a
// multiple of 0.01 from lo / 100 up to, not including, hi / 100. lo == hi gives
// lo / 100; lo > hi is an ArgumentError.

#include "core/VykRandom.h"

namespace vyk::library {

struct RandomExtension {
  static float Next(VykRandom& pGenerator, float pMin, float pMax);
};

}  // namespace vyk::library
