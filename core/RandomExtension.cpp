/*
 * Scales both bounds to hundredths, draws an integer and scales back: bounds 0.5 and 0.75 draw 50
 * to 74, giving 0.50 to 0.74.
 */
#include "core/RandomExtension.h"

#include "core/SaturatingCast.h"

#include <cmath>
#include <limits>

namespace vyk::library {

float RandomExtension::Next(VykRandom& pGenerator, float pMin, float pMax) {
  const int32_t lo = SaturatingCast<int32_t>(pMin * 100.0f);
  const int32_t hi = SaturatingCast<int32_t>(pMax * 100.0f);
  return static_cast<float>(pGenerator.Range(lo, hi)) / 100.0f;
}

}  // namespace vyk::library
